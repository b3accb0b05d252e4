/* What the stage objects share: the B-spline weights and the keyframe path over 28-byte
   keys, the degree conversion, the making of a stage object, and the walk of a rest model
   onto its shown model. The walk steps each model over its own layout (a 24-byte header,
   groups of an 80-byte header and strips of full and reference vertex records, a 0 word
   ending the chain) and pairs their full vertices in order, so a pair that differs in
   layout is walked only as far as the shorter one, and neither model is ever read or
   written past its own records. */
#include "game/stage.h"

#include "game/am_load.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
void spline_weight(f32* w0, f32* w1, f32* w2, f32 t)
{
    *w0 = (1.0f - t) * (1.0f - t) * 0.5f;
    *w1 = (1.0f - t) * t + 0.5f;
    *w2 = t * t * 0.5f;
}

s32 stg_deg_ang(f32 deg)
{
    return (s32)(deg * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

void stg_path_get(const StgKey* key, s32 count, s32 k, s32 f, f32* pos, s32* rot)
{
    GAME_ASSERT(k >= 1 && k + 1 < count);
    if (k < 1 || k + 1 >= count) return;
    const StgKey &a = key[k - 1], &b = key[k], &c = key[k + 1];
    const f32 d = c.time - b.time;
    const f32 t = d != 0.0f ? (f32)f / d : 0.0f;
    f32 w0, w1, w2;
    spline_weight(&w0, &w1, &w2, t);
    for (int i = 0; i < 3; i++) {
        if (pos) pos[i] = w0 * a.pos[i] + w1 * b.pos[i] + w2 * c.pos[i];
        if (rot) rot[i] = stg_deg_ang(w0 * a.ang[i] + w1 * b.ang[i] + w2 * c.ang[i]);
    }
}

s32 stg_path_move(Work* wk, const StgKey* key, s32 count)
{
    const s32 k = wk->timer2;
    GAME_ASSERT(k >= 1 && k + 1 < count);
    if (k < 1 || k + 1 >= count) return -1;
    stg_path_get(key, count, k, wk->timer, wk->pos, wk->rot);
    const f32 d = key[k + 1].time - key[k].time;
    wk->timer++;
    if ((f32)wk->timer < d) return 0;
    wk->timer = 0;
    wk->timer2++;
    return 1;
}

Work* stg_work_get(WorkFn* routine)
{
    Work* wk = work_get(nullptr, STAGE_LIST, 1);
    if (!wk) return nullptr;
    wk->routine = routine;
    return wk;
}

void stg_obj_init(Work* wk, s32 model, u32 flags, const f32* pos)
{
    wk->model = stg_obj(model);
    wk->disp_flags = flags;
    wk->disp_on = 1;
    if (pos)
        for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
}

Work* stg_obj_make(WorkFn* routine, s32 model, u32 flags)
{
    Work* wk = stg_work_get(routine);
    if (!wk) return nullptr;
    if (model >= 0) {
        stg_obj_init(wk, model, flags, nullptr);
    } else {
        wk->disp_flags = flags;
        wk->disp_on = 1;
    }
    return wk;
}

/* ---- the walk ---- */

enum {
    GROUP_HEAD = 80,
    FULL_VTX = 32, /* 8 words, bit 0 of the first set */
    REF_VTX = 8,   /* 2 words: bit 0 clear */
    STRIP_MARK = 0x10,
    WALK_LOG_MAX = 16,
};
static constexpr u64 RAM_BASE = 0x0C000000;

/* One model's place in its walk. */
struct StgCursor {    /* 20 bytes */
    /*0x00*/ u32 p;   /* the next record */
    /*0x04*/ u32 end; /* the end of the current group's data; 0 before the first group */
    /*0x08*/ s32 num; /* records in the current strip */
    /*0x0C*/ s32 cnt; /* records of it passed */
    /*0x10*/ u8 in;   /* inside a strip */
    /*0x11*/ u8 stop; /* ended */
    /*0x12*/ u8 pad[2];
};
static_assert(sizeof(StgCursor) == 20);

static GAME_VAR StgCursor stg_cur[2];
static GAME_VAR s32 stg_walk_logs;

static bool ram_ok(u64 a, u64 n)
{
    return a >= RAM_BASE && a <= MAIN_RAM_TOP && n <= MAIN_RAM_TOP - a;
}
static u32 rd32(u64 a)
{
    u32 v;
    memcpy(&v, CADDR(const void, a), 4);
    return v;
}

static u32 stg_cut(StgCursor& c, const char* why)
{
    if (stg_walk_logs < WALK_LOG_MAX) {
        stg_walk_logs++;
        host_log("stage: a stage model %s at %08X; its walk stops there", why, c.p);
    }
    c.stop = 1;
    return 0;
}

/* The next full vertex of a model: its address, or 0 at the end. */
static u32 stg_cursor_next(StgCursor& c)
{
    if (c.stop) return 0;
    for (;;) {
        const u32 p = c.p;
        if (!c.in) {
            if (!ram_ok(p, 4)) return stg_cut(c, "runs past main RAM");
            const s32 w = (s32)rd32(p);
            if (w == 0) {
                c.stop = 1;
                return 0;
            }
            if (w < 0) { /* a group's pcw */
                if (!ram_ok(p, GROUP_HEAD) || !ram_ok(p + GROUP_HEAD, rd32(p + 76)))
                    return stg_cut(c, "has a group past main RAM");
                c.end = p + GROUP_HEAD + rd32(p + 76);
                c.p = p + GROUP_HEAD;
                continue;
            }
            if (!c.end || (u64)p + 8 > c.end) return stg_cut(c, "has no end word");
            const s32 count = (s32)rd32(p + 4);
            if (count < 0) return stg_cut(c, "has a strip of a negative count");
            const u64 num = w & STRIP_MARK ? (u64)count : (u64)count * 3;
            c.num = num > 0x7FFFFFFF ? 0x7FFFFFFF : (s32)num;
            c.cnt = 0;
            c.in = 1;
            c.p = p + 8;
            continue;
        }
        if (c.cnt >= c.num) {
            c.in = 0;
            continue;
        }
        if ((u64)p + REF_VTX > c.end) return stg_cut(c, "has a strip past its group");
        c.cnt++;
        if (!(rd32(p) & 1)) {
            c.p = p + REF_VTX;
            continue;
        }
        if ((u64)p + FULL_VTX > c.end) return stg_cut(c, "has a strip past its group");
        c.p = p + FULL_VTX;
        return p;
    }
}

static void stg_cursor_begin(StgCursor& c, const void* model)
{
    c = StgCursor{};
    if (!model) {
        c.stop = 1;
        return;
    }
    c.p = Cptr<const void>::narrow(model) + 24;
}

s32 stg_walk_begin(void* rest, void* shown)
{
    stg_cursor_begin(stg_cur[0], rest);
    stg_cursor_begin(stg_cur[1], shown);
    if (!rest || !shown) stg_cur[0].stop = stg_cur[1].stop = 1;
    uv_src = uv_dst = nullptr;
    return 0;
}

s32 stg_walk_next()
{
    const u32 a = stg_cursor_next(stg_cur[0]);
    const u32 b = a ? stg_cursor_next(stg_cur[1]) : 0;
    if (!a || !b) {
        stg_cur[0].stop = stg_cur[1].stop = 1;
        uv_src = uv_dst = nullptr;
        return -1;
    }
    uv_src = Cptr<u32>::from_addr(a);
    uv_dst = Cptr<u32>::from_addr(b);
    return 0;
}
} /* namespace GAME_NS */
