// The software renderer's frame: the switches, the worker pool and its two phases, the
// timing report and the debug outputs (frame log, texture images, frame dump).
#include "graphics/rd_soft.h"

#include "graphics/rd_soft_raster.h"
#include "platform/env.h"
#include "platform/file.h"
#include "platform/log.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __linux__
#include <sched.h>
#include <sys/mman.h>
#endif

using namespace rdsoft;

namespace {

// Draws a frame on the calling thread plus a pool of threads that starts with the first frame.
// rd_end_frame copies the switches into g_ctx, makes room for the triangle records, then runs
// phase 0 and phase 1, each ending only when every worker has finished. This state belongs to the
// calling thread; the pool threads read it only after being woken by a semaphore. The log and dump
// helpers read the same rd_frame before it is drawn. rd_soft_stop undoes the pool and the buffers,
// and the next frame builds them again.
struct State {
    Worker workers[MAX_WORKERS];
    int nworkers; // 0 until the first frame
    SDL_Semaphore* done;
    bool quit;
    int maxsetups;
    u32 log_calls, dump_calls;
    int time_on = -1;
    int timed;
    double time_sum, time_max;
    bool count_on;
    u64 counted; // frames drawn while counting
};
State s_state;

// Room for a frame's per-triangle records, on huge pages where the system gives them: the
// bands read the set-up records in no order of address, and on small pages nearly every
// record read costs a page walk.
void* alloc_records(size_t bytes)
{
    constexpr size_t PAGE = size_t{2} << 20;
    // Rounded up to whole 2 MiB pages, as aligned_alloc wants a multiple of the alignment:
    // 3,000,000 bytes become 4,194,304.
    const size_t n = (bytes + PAGE - 1) / PAGE * PAGE;
    void* p = aligned_alloc(PAGE, n);
#ifdef __linux__
    // Only a hint, so its result is ignored: if it is refused the memory still works on small
    // pages.
    if (p) madvise(p, n, MADV_HUGEPAGE);
#endif
    return p;
}

int worker_main(void* arg)
{
    Worker& wk = *static_cast<Worker*>(arg);
    for (;;) {
        // Each worker sleeps on a semaphore of its own, so one signal wakes exactly that worker
        // for one phase.
        SDL_WaitSemaphore(static_cast<SDL_Semaphore*>(wk.sem));
        // Tested after the wake-up and before any work, so rd_soft_stop can end the thread with a
        // plain signal.
        if (s_state.quit) break;
        work(wk);
        SDL_SignalSemaphore(s_state.done);
    }
    return 0;
}

void run_phase(int p)
{
    // Set before the signals, which publish it to the other threads.
    g_ctx.phase = p;
    for (int i = 1; i < s_state.nworkers; ++i)
        SDL_SignalSemaphore(static_cast<SDL_Semaphore*>(s_state.workers[i].sem));
    // The calling thread is worker 0 and takes its share instead of sleeping. With one worker both
    // loops are empty and the whole phase runs here.
    work(s_state.workers[0]);
    // One wait for each thread woken. The order in which they finish doesn't matter, but all must
    // be back before the next phase or before g_ctx changes.
    for (int i = 1; i < s_state.nworkers; ++i) SDL_WaitSemaphore(s_state.done);
}

} // namespace

int rd_soft_default_workers()
{
    // More workers than the process can run on only queue behind one another: the count is
    // that of the CPUs this process may use, which a container or taskset can make fewer than
    // the machine has.
    int n = SDL_GetNumLogicalCPUCores();
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails where the machine has more CPUs than the set can hold; the count from SDL
    // then stands.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int usable = CPU_COUNT(&set);
        if (usable > 0 && usable < n) n = usable;
    }
#endif
    return n < 1 ? 1 : n;
}

namespace {
void start_workers()
{
    build_argb16();
    // Unset or negative picks the default, 0 and 1 both mean no extra threads, and larger values
    // are capped at the size of the workers array.
    long want = host_env_long("ZELT_RDTHREADS", -1);
    if (want < 0) want = rd_soft_default_workers();
    if (want > MAX_WORKERS) want = MAX_WORKERS;
    if (const char* q = getenv("ZELT_RDQUALITY")) rd_quality(q);
    s_state.quit = false;
    s_state.done = SDL_CreateSemaphore(0);
    s_state.workers[0].index = 0;
    s_state.nworkers = 1;
    // Without the done semaphore nobody could wait for the threads, so the frame is drawn by
    // worker 0 alone.
    if (want < 2 || !s_state.done) return;
    for (int i = 1; i < want; ++i) {
        Worker& wk = s_state.workers[i];
        wk.index = i;
        wk.sem = SDL_CreateSemaphore(0);
        // A failure here or below isn't fatal: the pool keeps the workers it has. If creation
        // fails at i = 3, nworkers stays 3, for workers 0, 1 and 2.
        if (!wk.sem) break;
        wk.thread = SDL_CreateThread(worker_main, "render", &wk);
        if (!wk.thread) {
            // rd_soft_stop only visits threads below nworkers, so this semaphore has to be
            // released here.
            SDL_DestroySemaphore(static_cast<SDL_Semaphore*>(wk.sem));
            wk.sem = nullptr;
            break;
        }
        // Counted only once the thread exists, since run_phase waits for a signal from each
        // counted worker.
        s_state.nworkers++;
    }
}

// A comma-separated list of frame numbers that holds n.
bool listed(const char* list, u32 n)
{
    for (const char* p = list; p && *p;) {
        char* end;
        unsigned long v = strtoul(p, &end, 10);
        // The end != p test keeps an entry without digits from passing as 0. In "3,x,12" the
        // middle entry is passed over and 12 is still found.
        if (end != p && v == n) return true;
        p = strchr(p, ',');
        if (p) ++p;
    }
    return false;
}

// Writes level 0 as two files, because a PPM has no alpha: colour goes to the PPM and alpha to a
// grey PGM. The names hold the state number, so a state met again in the log rewrites its own
// files.
void write_tex_images(int state, const TexInfo& t)
{
    char name[64];
    const int w = t.w[0], h = t.h[0];
    snprintf(name, sizeof name, "tex_%d.ppm", state);
    if (FILE* f = host_fopen_write(name)) {
        fprintf(f, "P%d %d %d 255\n", 6, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The colour is in the low 24 bits and alpha in the top 8: 80FF4020 gives 255, 64,
                // 32 here and 128 in the alpha image.
                u32 c = texel_argb(t, 0, x, y);
                u8 rgb[3] = {static_cast<u8>(c >> 16), static_cast<u8>(c >> 8), static_cast<u8>(c)};
                fwrite(rgb, 1, 3, f);
            }
        fclose(f);
    }
    snprintf(name, sizeof name, "tex_%d_a.pgm", state);
    if (FILE* f = host_fopen_write(name)) {
        fprintf(f, "P%d %d %d 255\n", 5, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) fputc(static_cast<int>(texel_argb(t, 0, x, y) >> 24), f);
        fclose(f);
    }
}

void write_log(FILE* f)
{
    fprintf(f, "fog colour %08X density %g table", rd_fog.color, rd_fog.density);
    for (f32 v : rd_fog.table) fprintf(f, " %.2f", v);
    const RdVertex* bg = rd_frame->background;
    fprintf(f, "\nbackground %08X %08X %08X z %g\n", bg[0].base, bg[1].base, bg[2].base, bg[0].w);
    // -1 means no pixel is chosen. Otherwise it is a row-major index, so "10,2" gives 2 * SCREEN_W
    // + 10; text that doesn't parse or lies off the screen leaves -1.
    g_ctx.dbg_pix = -1;
    if (const char* p = getenv("ZELT_RDPIX")) {
        int x, y;
        if (sscanf(p, "%d,%d", &x, &y) == 2 && x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H)
            g_ctx.dbg_pix = y * SCREEN_W + x;
    }
    const bool tex_images = getenv("ZELT_RDTEX") != nullptr;
    const long vtx = host_env_long("ZELT_RDVTX", -1);
    const RdFrame& fr = *rd_frame;
    for (int l = 0; l < RD_LISTS; ++l) {
        const RdList& list = fr.lists[l];
        for (int i = 0; i < list.count;) {
            // Neighbouring triangles with the same state share one log line, n being the length of
            // the run. A state that returns later in the list gets a new line.
            const int si = list.tris[i].state;
            int n = 1;
            while (i + n < list.count && list.tris[i + n].state == si) ++n;
            // A state number past the table would index outside fr.states and g_state_info, so the
            // whole run is skipped.
            if (si >= fr.state_count) {
                i += n;
                continue;
            }
            const RdState& st = fr.states[si];
            const TexInfo* t = g_state_info[si].tex;
            // The limits start inside out, so the first vertex replaces them all. The z range is
            // taken from w.
            f32 x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
            for (int k = i; k < i + n; ++k)
                for (const RdVertex& v : list.tris[k].v) {
                    x0 = std::min(x0, v.x);
                    y0 = std::min(y0, v.y);
                    x1 = std::max(x1, v.x);
                    y1 = std::max(y1, v.y);
                    z0 = std::min(z0, v.w);
                    z1 = std::max(z1, v.w);
                }
            // Colours and texture coordinates are logged for the run's first vertex only, as a
            // sample.
            const RdVertex& v0 = list.tris[i].v[0];
            fprintf(f,
                    "L%d tri%d st%d n%d dep%d zw%d bl%d/%d sh%d ua%d ta%d bi%d of%d fl%d fog%d "
                    "cull%d uv%d mipd%d pal%d tex%p %dx%d f%d lv%d | %.0f,%.0f-%.0f,%.0f z "
                    "%g..%g base %08X ofs %08X uv %.3f,%.3f\n",
                    l, i, si, n, st.depth_cmp, st.depth_write, st.src_blend, st.dst_blend,
                    st.shading, st.use_alpha, st.tex_alpha, st.filter, st.offset, st.flat, st.fog,
                    st.cull, st.uv_mode, st.mip_adjust, st.palette_base,
                    t ? static_cast<const void*>(t->entry) : nullptr, t ? t->entry->width : 0,
                    t ? t->entry->height : 0, t ? t->entry->format : -1, t ? t->entry->levels : 0,
                    x0, y0, x1, y1, z0, z1, v0.base, v0.offset, v0.u, v0.v);
            if (tex_images && t) write_tex_images(si, *t);
            // The default of -1 matches no state, so vertices are listed only on request.
            if (vtx == si)
                for (int k = i; k < i + n; ++k) {
                    const RdVertex* v = list.tris[k].v;
                    fprintf(f, "  %.1f,%.1f %.3f,%.3f  %.1f,%.1f %.3f,%.3f  %.1f,%.1f %.3f,%.3f\n",
                            v[0].x, v[0].y, v[0].u, v[0].v, v[1].x, v[1].y, v[1].u, v[1].v, v[2].x,
                            v[2].y, v[2].u, v[2].v);
                }
            i += n;
        }
    }
}

// Little-endian field writers for the frame dump.
struct Out {
    // A reference, so the vector must outlive the writer.
    std::vector<u8>& b;
    void u8_(u32 v) { b.push_back(static_cast<u8>(v)); }
    void u16_(u32 v)
    {
        u8_(v);
        u8_(v >> 8);
    }
    // Built from the narrower writers, low half first, whatever the host's byte order: 12345678
    // hex is appended as 78 56 34 12.
    void u32_(u32 v)
    {
        u16_(v);
        u16_(v >> 16);
    }
    // Stores the bit pattern, so the value survives exactly: 1.0 is 3F800000 and goes out as 00 00
    // 80 3F.
    void f32_(f32 v) { u32_(std::bit_cast<u32>(v)); }
    // Seven fields of four bytes, 28 in all. A reader of the dump depends on this order.
    void vertex(const RdVertex& v)
    {
        f32_(v.x);
        f32_(v.y);
        f32_(v.w);
        f32_(v.u);
        f32_(v.v);
        u32_(v.base);
        u32_(v.offset);
    }
    // Sixteen single bytes, then 4 + 2 + 2, make 24 bytes. The padding is written too, and each
    // field is cut to the width of its writer.
    void state(const RdState& s)
    {
        u8_(s.list);
        u8_(s.depth_cmp);
        u8_(s.depth_write);
        u8_(s.src_blend);
        u8_(s.dst_blend);
        u8_(s.shading);
        u8_(s.use_alpha);
        u8_(s.tex_alpha);
        u8_(s.filter);
        u8_(s.offset);
        u8_(s.flat);
        u8_(s.fog);
        u8_(s.uv_mode);
        u8_(s.mip_adjust);
        u8_(s.cull);
        u8_(s.pad0);
        u32_(s.texture);
        u16_(s.palette_base);
        u16_(s.pad1);
    }
};

// The entry of a state's texture, bounded, or null.
const NlTexEntry* dump_entry(const RdState& st)
{
    // Texture numbers start at 1, with 0 for none: number 1 is nl_tex[0], and NL_TEX_ENTRIES is
    // the last valid one.
    if (st.texture == 0 || st.texture > static_cast<u32>(NL_TEX_ENTRIES)) return nullptr;
    const NlTexEntry& e = nl_tex[st.texture - 1];
    // The size limits bound how many texels write_dump will read for an entry.
    if (!e.texels || e.width <= 0 || e.height <= 0 || e.width > 1024 || e.height > 1024)
        return nullptr;
    return &e;
}

// Collects the dump in memory and writes it in one go. The counts come ahead of the records they
// describe, so the file can be read from front to back.
void write_dump(u32 call)
{
    char name[64];
    snprintf(name, sizeof name, "rdframe_%u.bin", call);
    FILE* f = host_fopen_write(name);
    if (!f) return;
    const RdFrame& fr = *rd_frame;
    std::vector<u8> buf;
    Out o{buf};
    buf.insert(buf.end(), {'R', 'D', 'F', '1'});
    for (const RdList& l : fr.lists) o.u32_(static_cast<u32>(l.count));
    o.u32_(static_cast<u32>(fr.state_count));
    for (const RdList& l : fr.lists)
        for (int i = 0; i < l.count; ++i) {
            const RdTri& t = l.tris[i];
            // A triangle takes 2 + 1 + 1 bytes and three vertices of 28, so 88.
            o.u16_(t.state);
            o.u8_(t.link);
            o.u8_(t.sized);
            for (const RdVertex& v : t.v) o.vertex(v);
        }
    for (const RdVertex& v : fr.background) o.vertex(v);
    for (f32 v : rd_fog.table) o.f32_(v);
    o.u32_(rd_fog.color);
    o.f32_(rd_fog.density);
    for (u32 c : rd_palette) o.u32_(c);
    // Textures numbered in order of first use; a texture shared by states is written once.
    int* used = static_cast<int*>(host_try_malloc(sizeof(int) * (fr.state_count + 1)));
    int ntex = 0;
    for (int i = 0; i < fr.state_count; ++i) {
        const RdState& st = fr.states[i];
        o.state(st);
        // Stays -1, stored as FFFFFFFF, for a state whose texture can't be dumped.
        int num = -1;
        if (const NlTexEntry* e = used ? dump_entry(st) : nullptr) {
            const int idx = static_cast<int>(st.texture - 1);
            // States using entries 7, 3 and 7 get the numbers 0, 1 and 0, and used ends as 7, 3.
            // That is the order in which the textures follow.
            for (int k = 0; k < ntex && num < 0; ++k)
                if (used[k] == idx) num = k;
            if (num < 0) {
                num = ntex;
                used[ntex++] = idx;
            }
            (void)e;
        }
        o.u32_(static_cast<u32>(num));
    }
    o.u32_(static_cast<u32>(ntex));
    for (int k = 0; k < ntex; ++k) {
        const NlTexEntry& e = nl_tex[used[k]];
        // levels counts the smaller images beyond the base, so levels + 1 images are written. The
        // clamp keeps e.level[l - 1] within its array.
        const int levels = std::clamp(e.levels, 0, NL_TEX_MAX_LEVELS);
        o.u32_(e.width);
        o.u32_(e.height);
        o.u32_(e.format);
        o.u32_(levels);
        // Formats 5 and 6 take one byte a texel, the others two.
        const size_t bpp = (e.format == 5 || e.format == 6) ? 1 : 2;
        const u8* base = static_cast<const u8*>(e.texels);
        size_t off = 0;
        // Each side halves per level but never drops below 1: 16x4 goes on as 8x2, 4x1, 2x1.
        for (int l = 0; l <= levels; ++l) {
            const size_t n =
                static_cast<size_t>(std::max(1, e.width >> l)) * std::max(1, e.height >> l) * bpp;
            const u8* p = l == 0 ? base : static_cast<const u8*>(e.level[l - 1]);
            // A level without a pointer of its own is read from behind the base image, as if all
            // levels were packed together. At two bytes a texel, level 2 of a 16x4 texture is at
            // 128 + 32 = 160.
            if (!p) p = base + off;
            buf.insert(buf.end(), p, p + n);
            off += n;
        }
    }
    free(used);
    fwrite(buf.data(), 1, buf.size(), f);
    fclose(f);
}

} // namespace

// Draws rd_frame into frame. All of g_ctx is filled in while the pool sleeps, so the workers see
// fixed settings for the whole frame.
void rd_end_frame(u32* frame, int pitch)
{
    const u64 t0 = SDL_GetPerformanceCounter();
    // Comes before the switches are copied from rd_q, because start_workers may call rd_quality.
    if (s_state.nworkers == 0) start_workers();
    g_ctx.nworkers = s_state.nworkers;
    g_ctx.stats = s_state.count_on;
    g_ctx.fast = rd_q.fast;
    g_ctx.nofog = rd_q.nofog;
    g_ctx.nosort = rd_q.nosort;
    g_ctx.scale = rd_q.half ? 2 : 1;
    g_ctx.draw_w = SCREEN_W / g_ctx.scale;
    g_ctx.draw_h = SCREEN_H / g_ctx.scale;
    prepare_states();

    const u32 log_call = ++s_state.log_calls;
    FILE* log = nullptr;
    // Frames are numbered from 1, so the default of -1 never matches.
    if (host_env_long("ZELT_RDLOG", -1) == static_cast<long>(log_call)) {
        log = host_fopen_write("rdlog.txt");
        if (log) write_log(log);
    }
    // The file stays open through both phases so that drawing can add to it, and the pointer is
    // cleared again after the close.
    g_ctx.dbg_log = log;
    const u32 dump_call = ++s_state.dump_calls;
    if (listed(getenv("ZELT_RDSAVE"), dump_call)) write_dump(dump_call);

    const RdFrame& fr = *rd_frame;
    const int total = fr.lists[0].count + fr.lists[1].count + fr.lists[2].count;
    bool drawn = true;
    // The buffers only grow. Their old contents belong to an earlier frame, so nothing is copied
    // across.
    if (total > s_state.maxsetups) {
        void* p = alloc_records(sizeof(Setup) * static_cast<size_t>(total));
        void* q = p ? alloc_records(sizeof(Hot) * static_cast<size_t>(total)) : nullptr;
        // The old pair is freed only when both new buffers exist. On failure it stays, still
        // matching maxsetups, and this frame is left undrawn; a later, smaller frame can use it.
        if (q) {
            free(g_ctx.setups);
            free(g_ctx.hot);
            g_ctx.setups = static_cast<Setup*>(p);
            g_ctx.hot = static_cast<Hot*>(q);
            s_state.maxsetups = total;
        } else {
            free(p);
            drawn = false;
        }
    }
    if (drawn) {
        g_ctx.ntotal = total;
        g_ctx.out = frame;
        g_ctx.out_pitch = pitch;
        g_ctx.fog_on = 0;
        // One nonzero entry in the table is enough to turn fog on.
        for (f32 v : rd_fog.table) g_ctx.fog_on |= v != 0;
        for (int i = 0; i < 3; ++i) {
            g_ctx.background[i] = fr.background[i];
            // Positions are halved to suit the half-size drawing area, x = 640 becoming 320; the
            // other vertex fields stay as they are.
            if (g_ctx.scale != 1) {
                g_ctx.background[i].x /= g_ctx.scale;
                g_ctx.background[i].y /= g_ctx.scale;
            }
        }
        prepare_background();
        g_ctx.workers = s_state.workers;
        run_phase(0);
        // Must be zero before the workers wake for phase 1. Relaxed order is enough, since the
        // semaphore signals that follow order the store before their work.
        g_ctx.next_band.store(0, std::memory_order_relaxed);
        run_phase(1);
        // Adds 1 only while counting is on, so the total matches the frames the workers gathered
        // figures for.
        s_state.counted += g_ctx.stats;
    }
    if (log) fclose(log);
    g_ctx.dbg_log = nullptr;
    if (!drawn) return;

    // -1 means the environment hasn't been looked at; the answer is then kept until rd_soft_reset.
    if (s_state.time_on < 0) s_state.time_on = getenv("ZELT_RDTIME") != nullptr;
    if (s_state.time_on) {
        // Counts from the top of the call, so pool start-up, the log and the dump are included. An
        // undrawn frame returned above and isn't timed.
        const double ms = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        s_state.time_sum += ms;
        s_state.time_max = std::max(s_state.time_max, ms);
        // Reports the mean and the worst of 300 frames, then starts afresh, so one slow frame
        // affects one report only.
        if (++s_state.timed == 300) {
            fprintf(stderr, "render: %.2f ms a frame, at most %.2f (%d workers)\n",
                    s_state.time_sum / 300, s_state.time_max, s_state.nworkers);
            s_state.timed = 0;
            s_state.time_sum = s_state.time_max = 0;
        }
    }
}

// Call it between frames, when the threads are asleep. The counting switch, the frame numbers and
// the timing figures are kept.
void rd_soft_stop()
{
    // Set before the signals, so a woken thread leaves its loop instead of working.
    s_state.quit = true;
    for (int i = 1; i < s_state.nworkers; ++i) {
        Worker& wk = s_state.workers[i];
        SDL_SignalSemaphore(static_cast<SDL_Semaphore*>(wk.sem));
        // The thread must have ended before the semaphore it waits on is destroyed.
        SDL_WaitThread(static_cast<SDL_Thread*>(wk.thread), nullptr);
        SDL_DestroySemaphore(static_cast<SDL_Semaphore*>(wk.sem));
    }
    // Goes over all slots, as worker 0 has buffers but no thread; freeing null in unused slots
    // does nothing. Clearing the slot also drops statistics not yet fetched.
    for (Worker& wk : s_state.workers) {
        free(wk.frags);
        free(wk.sorted);
        wk = Worker{};
    }
    if (s_state.done) SDL_DestroySemaphore(s_state.done);
    s_state.done = nullptr;
    // Zero makes the next rd_end_frame start the pool again.
    s_state.nworkers = 0;
    s_state.quit = false;
    free(g_ctx.setups);
    g_ctx.setups = nullptr;
    free(g_ctx.hot);
    g_ctx.hot = nullptr;
    // Has to return to 0 with the buffers gone, or the next frame would skip the allocation and
    // use null.
    s_state.maxsetups = 0;
    texcopy_free_all();
}

void rd_soft_reset()
{
    // Must come first: overwriting the state would lose the thread and semaphore handles.
    // Afterwards frame numbers start from 1 again.
    rd_soft_stop();
    s_state = State{};
}

void rd_soft_count(bool on)
{
    // Takes effect at the next rd_end_frame, which copies it into g_ctx.stats.
    s_state.count_on = on;
}

// Fetches and clears, so each call covers the time since the one before. Call it between frames,
// as the workers' figures are read without a lock.
RdSoftStats rd_soft_counts()
{
    RdSoftStats out{};
    out.frames = s_state.counted;
    for (Worker& wk : s_state.workers) {
        // Nanoseconds to milliseconds, added over the workers: four workers busy for 2 ms each
        // give 8, which can exceed the time that really passed.
        for (int i = 0; i < RD_STAGES; ++i) out.ms[i] += static_cast<double>(wk.st.ns[i]) * 1e-6;
        for (int i = 0; i < RD_COUNTS; ++i) out.n[i] += wk.st.n[i];
        wk.st = WorkerStats{};
    }
    s_state.counted = 0;
    return out;
}

const char* rd_soft_stage_name(int stage)
{
    // Indexed by stage number, so the order must follow that of the ns array in WorkerStats.
    static const char* const NAMES[RD_STAGES] = {"setup",        "binning",       "clear",
                                                 "opaque depth", "opaque colour", "punch-through",
                                                 "translucent",  "resolve",       "output"};
    return stage >= 0 && stage < RD_STAGES ? NAMES[stage] : "?";
}

int rd_soft_workers()
{
    // Includes the calling thread; 0 before the first frame and after rd_soft_stop.
    return s_state.nworkers;
}

void rd_soft_path(int path)
{
    set_span_path(path);
}

int rd_soft_path_max()
{
    return span_path_max();
}
