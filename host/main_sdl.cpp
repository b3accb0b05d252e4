// The host program: start-up, the window, the frame loop in which the host and the game
// coroutine take turns, presentation and pacing, screenshots, scripted test runs, shutdown.
#include "host/main_sdl.h"
#include "board/board.h"
#include "graphics/rd.h"
#include "graphics/rd_gpu.h"
#include "graphics/rd_soft.h"
#include "host/bmp.h"
#include "host/config.h"
#include "host/gpu_devices.h"
#include "host/input_sdl.h"
#include "host/menu_sdl.h"
#include "host/restart.h"
#include "host/sdl_audio.h"
#include "host/start.h"
#include "host/test_mode.h"
#include "platform/divzero.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include "sound/snd.h"
#include "vazir/nl_am.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int FRAME_W = 640;
constexpr int FRAME_H = 480;
constexpr int OVERLAY_W = 240;
constexpr int OVERLAY_H = 12;
constexpr u32 START_BACK = 0xFF101830;

struct State {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_GPUDevice* gpu;
    std::string gpu_why; // the device the GPU path was chosen for, and why
    SDL_Texture* screen;
    SDL_Texture* overlay;
    // The GPU path: the window belongs to the device; the uploaded 640x480 picture (menus,
    // start and test screens), the overlay, and the renderer's last picture.
    SDL_GPUTexture* gscreen;
    SDL_GPUTexture* goverlay;
    SDL_GPUTransferBuffer* gscreen_up;
    SDL_GPUTransferBuffer* goverlay_up;
    SDL_GPUTexture* gpic;
    int gpic_w, gpic_h;
    bool show_pic; // show gpic rather than gscreen
    // The fences of the newest command buffer submitted in this frame and in the one before:
    // each stands for everything submitted before it as well.
    SDL_GPUFence* gfence_now;
    SDL_GPUFence* gfence_prev;
    u32 frame[FRAME_W * FRAME_H];
    u32 scratch[FRAME_W * FRAME_H];
    u32 overlay_pixels[OVERLAY_W * OVERLAY_H];
    bool frame_read;

    bool test_run;
    bool shots_only; // a test run that draws only the frames it writes
    bool keep_settings;
    long test_frames;

    bool coin_req, switch_req, restart_req, test_open, quit;
    u32 presented;

    int scaling; // 0 aspect, 1 integer, 2 stretch
    int view_res, view_aa, view_sprites;
    double frame_rate;

    u64 next_frame;
    bool times_on;
    u64 times_start;
    u32 times_frames;
    u64 draw_ticks, present_ticks, game_ticks;
    int stick_dir[2]; // the left stick's last direction per axis, for the test menu

    std::vector<PressEntry> press; // in frame order
    size_t press_next;             // the first entry whose frames have not all passed
    std::vector<u32> shots;
};
State s_state;

const char* const SCALE_NAMES[] = {"aspect", "integer", "stretch"};
const char* const SPRITE_NAMES[] = {"arcade", "sharp", "pixel", "smooth"};

int name_index(const char* value, const char* const* names, int count, int fallback)
{
    if (!value) return fallback;
    for (int i = 0; i < count; ++i)
        if (strcmp(value, names[i]) == 0) return i;
    return fallback;
}

u64 now()
{
    return SDL_GetPerformanceCounter();
}

// ---- presentation ----

void set_scaling()
{
    if (!s_state.renderer) return;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_LETTERBOX;
    if (s_state.scaling == 2) mode = SDL_LOGICAL_PRESENTATION_STRETCH;
    if (s_state.scaling == 1) {
        int w = 0, h = 0;
        SDL_GetRenderOutputSize(s_state.renderer, &w, &h);
        if (w >= FRAME_W && h >= FRAME_H) mode = SDL_LOGICAL_PRESENTATION_INTEGER_SCALE;
    }
    SDL_SetRenderLogicalPresentation(s_state.renderer, FRAME_W, FRAME_H, mode);
}

void pace()
{
    if (s_state.frame_rate <= 0) return;
    u64 freq = SDL_GetPerformanceFrequency();
    u64 period = static_cast<u64>(static_cast<double>(freq) / s_state.frame_rate);
    u64 t = now();
    if (s_state.next_frame == 0 || t > s_state.next_frame + 4 * period) {
        s_state.next_frame = t + period;
        return;
    }
    while (t < s_state.next_frame) {
        u64 ms = (s_state.next_frame - t) * 1000 / freq;
        if (ms > 2) SDL_Delay(static_cast<u32>(ms - 2));
        t = now();
    }
    s_state.next_frame += period;
}

// Submits a command buffer of the GPU path, keeping its fence as the frame's newest.
void gpu_submit(SDL_GPUCommandBuffer* cmd)
{
    SDL_GPUFence* f = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    if (!f) return;
    if (s_state.gfence_now) SDL_ReleaseGPUFence(s_state.gpu, s_state.gfence_now);
    s_state.gfence_now = f;
}

// Back-pressure on the GPU path: a frame's GPU work starts only once the device has finished
// the frame before last, so at most one frame waits on the device while the next is built,
// however fast the game runs and whether or not the frame is shown (an unpaced test run, a
// test run that shows only its screenshots, a minimised window). Without it, every frame
// queued holds its command buffers and the cycled copies of the transfer buffers.
void gpu_next_frame()
{
    if (s_state.gfence_prev) {
        if (!SDL_WaitForGPUFences(s_state.gpu, true, &s_state.gfence_prev, 1))
            host_log("gpu: waiting for a frame failed: %s", SDL_GetError());
        SDL_ReleaseGPUFence(s_state.gpu, s_state.gfence_prev);
    }
    s_state.gfence_prev = s_state.gfence_now;
    s_state.gfence_now = nullptr;
}

void gpu_release_fences(SDL_GPUDevice* dev)
{
    for (SDL_GPUFence** f : {&s_state.gfence_now, &s_state.gfence_prev}) {
        if (*f) SDL_ReleaseGPUFence(dev, *f);
        *f = nullptr;
    }
}

// Shows through the device's swapchain: the picture blitted into the presentation
// rectangle (the rest cleared), the overlay over it.
void show_gpu()
{
    SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_state.gpu);
    if (!cmd) {
        pace();
        return;
    }
    SDL_GPUTexture* sw = nullptr;
    Uint32 sw_w = 0, sw_h = 0;
    if (SDL_WaitAndAcquireGPUSwapchainTexture(cmd, s_state.window, &sw, &sw_w, &sw_h) && sw) {
        SDL_GPUTexture* src = s_state.show_pic ? s_state.gpic : s_state.gscreen;
        const int w = s_state.show_pic ? s_state.gpic_w : FRAME_W;
        const int h = s_state.show_pic ? s_state.gpic_h : FRAME_H;
        const ViewRect r =
            view_rect(static_cast<int>(sw_w), static_cast<int>(sw_h), s_state.scaling);
        if (src && w > 0 && h > 0 && r.w >= 1 && r.h >= 1) {
            SDL_GPUBlitInfo b{};
            b.source.texture = src;
            b.source.w = static_cast<Uint32>(w);
            b.source.h = static_cast<Uint32>(h);
            b.destination.texture = sw;
            b.destination.x = static_cast<Uint32>(r.x);
            b.destination.y = static_cast<Uint32>(r.y);
            b.destination.w = static_cast<Uint32>(r.w);
            b.destination.h = static_cast<Uint32>(r.h);
            b.load_op = SDL_GPU_LOADOP_CLEAR;
            b.clear_color = {0, 0, 0, 1};
            b.filter = SDL_GPU_FILTER_NEAREST;
            SDL_BlitGPUTexture(cmd, &b);
            if (s_state.times_on && s_state.goverlay) {
                const float k = r.w / FRAME_W, kh = r.h / FRAME_H;
                b.source.texture = s_state.goverlay;
                b.source.w = OVERLAY_W;
                b.source.h = OVERLAY_H;
                b.destination.x = static_cast<Uint32>(r.x + 4 * k);
                b.destination.y = static_cast<Uint32>(r.y + 4 * kh);
                b.destination.w = static_cast<Uint32>(SDL_max(1.0f, OVERLAY_W * k));
                b.destination.h = static_cast<Uint32>(SDL_max(1.0f, OVERLAY_H * kh));
                b.load_op = SDL_GPU_LOADOP_LOAD;
                SDL_BlitGPUTexture(cmd, &b);
            }
        } else {
            SDL_GPUColorTargetInfo ct{};
            ct.texture = sw;
            ct.clear_color = {0, 0, 0, 1};
            ct.load_op = SDL_GPU_LOADOP_CLEAR;
            ct.store_op = SDL_GPU_STOREOP_STORE;
            if (SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, &ct, 1, nullptr))
                SDL_EndGPURenderPass(pass);
        }
    }
    pace();
    gpu_submit(cmd);
}

// Copies an ARGB picture into a GPU texture of the same size.
void gpu_upload(SDL_GPUTexture* tex, SDL_GPUTransferBuffer* up, const u32* pixels, int w, int h)
{
    if (!tex || !up) return;
    void* map = SDL_MapGPUTransferBuffer(s_state.gpu, up, true);
    if (!map) return;
    memcpy(map, pixels, static_cast<size_t>(w) * h * 4);
    SDL_UnmapGPUTransferBuffer(s_state.gpu, up);
    SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_state.gpu);
    if (!cmd) return;
    SDL_GPUCopyPass* cp = SDL_BeginGPUCopyPass(cmd);
    SDL_GPUTextureTransferInfo src{up, 0, static_cast<Uint32>(w), static_cast<Uint32>(h)};
    SDL_GPUTextureRegion dst{};
    dst.texture = tex;
    dst.w = static_cast<Uint32>(w);
    dst.h = static_cast<Uint32>(h);
    dst.d = 1;
    SDL_UploadToGPUTexture(cp, &src, &dst, true);
    SDL_EndGPUCopyPass(cp);
    gpu_submit(cmd);
}

// Shows the screen picture (software path, or the uploaded picture on the GPU path) or the
// GPU renderer's frame, with the overlay; paces and presents.
void show()
{
    if (s_state.gpu) {
        show_gpu();
        return;
    }
    SDL_Renderer* r = s_state.renderer;
    if (!r) {
        pace();
        return;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (s_state.screen) SDL_RenderTexture(r, s_state.screen, nullptr, nullptr);
    if (s_state.times_on && s_state.overlay) {
        SDL_FRect dst{4, 4, OVERLAY_W, OVERLAY_H};
        SDL_RenderTexture(r, s_state.overlay, nullptr, &dst);
    }
    pace();
    SDL_RenderPresent(r);
}

void upload(const u32* pixels)
{
    if (s_state.gpu) {
        // The picture begins a frame of its own (a menu, test or start screen).
        gpu_next_frame();
        gpu_upload(s_state.gscreen, s_state.gscreen_up, pixels, FRAME_W, FRAME_H);
        s_state.show_pic = false;
        return;
    }
    if (s_state.screen) SDL_UpdateTexture(s_state.screen, nullptr, pixels, FRAME_W * 4);
}

void update_overlay()
{
    u64 t = now();
    u64 freq = SDL_GetPerformanceFrequency();
    if (s_state.times_start == 0) {
        s_state.draw_ticks = s_state.present_ticks = s_state.game_ticks = 0;
        s_state.times_frames = 0;
        s_state.times_start = t;
        return;
    }
    if (t - s_state.times_start < freq / 2 || s_state.times_frames == 0) return;
    double frames = s_state.times_frames;
    char line[96];
    snprintf(line, sizeof line, "GAME %5.1f MS  DRAW %5.1f MS  %5.1f FPS",
             s_state.game_ticks * 1000.0 / freq / frames,
             s_state.draw_ticks * 1000.0 / freq / frames,
             freq * frames / static_cast<double>(t - s_state.times_start));
    s_state.draw_ticks = s_state.present_ticks = s_state.game_ticks = 0;
    s_state.times_frames = 0;
    s_state.times_start = t;
    for (u32& p : s_state.overlay_pixels) p = 0xA0000000;
    menu_text(s_state.overlay_pixels, OVERLAY_W, OVERLAY_H, 3, 2, line, 0xFFFFFFFF, 1);
    if (s_state.overlay)
        SDL_UpdateTexture(s_state.overlay, nullptr, s_state.overlay_pixels, OVERLAY_W * 4);
    if (s_state.gpu)
        gpu_upload(s_state.goverlay, s_state.goverlay_up, s_state.overlay_pixels, OVERLAY_W,
                   OVERLAY_H);
}

bool shot_wanted(u32 frame)
{
    for (u32 n : s_state.shots)
        if (n == frame) return true;
    return false;
}

void write_shot()
{
    if (!shot_wanted(s_state.presented)) return;
    char name[64];
    snprintf(name, sizeof name, "shot_%u.bmp", s_state.presented);
    const char* path = host_save_path(name);
    bool ok;
    if (s_state.gpu && getenv("ZELT_SHOTVIEW")) {
        int w = 0, h = 0;
        rd_gpu_frame_size(&w, &h);
        std::vector<u32> view(static_cast<size_t>(w) * h);
        ok = rd_gpu_read_view(view.data()) && save_bmp(path, view.data(), w, h);
    } else {
        if (s_state.gpu && !s_state.frame_read) s_state.frame_read = rd_gpu_read(s_state.frame);
        ok = save_bmp(path, s_state.frame, FRAME_W, FRAME_H);
    }
    if (!ok) host_log("screenshot: could not write %s", path);
}

// ---- renderer ----

void release_gpu_pictures(SDL_GPUDevice* dev)
{
    if (s_state.gscreen) SDL_ReleaseGPUTexture(dev, s_state.gscreen);
    if (s_state.goverlay) SDL_ReleaseGPUTexture(dev, s_state.goverlay);
    if (s_state.gscreen_up) SDL_ReleaseGPUTransferBuffer(dev, s_state.gscreen_up);
    if (s_state.goverlay_up) SDL_ReleaseGPUTransferBuffer(dev, s_state.goverlay_up);
    s_state.gscreen = s_state.goverlay = nullptr;
    s_state.gscreen_up = s_state.goverlay_up = nullptr;
    s_state.gpic = nullptr;
    s_state.show_pic = false;
}

// The uploaded pictures of the GPU path: 640x480 and the overlay, ARGB in memory order.
bool make_gpu_pictures(SDL_GPUDevice* dev)
{
    SDL_GPUTextureCreateInfo ti{};
    ti.type = SDL_GPU_TEXTURETYPE_2D;
    ti.format = SDL_GPU_TEXTUREFORMAT_B8G8R8A8_UNORM;
    ti.usage = SDL_GPU_TEXTUREUSAGE_SAMPLER;
    ti.layer_count_or_depth = 1;
    ti.num_levels = 1;
    ti.width = FRAME_W;
    ti.height = FRAME_H;
    s_state.gscreen = SDL_CreateGPUTexture(dev, &ti);
    ti.width = OVERLAY_W;
    ti.height = OVERLAY_H;
    s_state.goverlay = SDL_CreateGPUTexture(dev, &ti);
    SDL_GPUTransferBufferCreateInfo bi{};
    bi.usage = SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD;
    bi.size = FRAME_W * FRAME_H * 4;
    s_state.gscreen_up = SDL_CreateGPUTransferBuffer(dev, &bi);
    bi.size = OVERLAY_W * OVERLAY_H * 4;
    s_state.goverlay_up = SDL_CreateGPUTransferBuffer(dev, &bi);
    s_state.gpic = nullptr;
    s_state.show_pic = false;
    return s_state.gscreen && s_state.goverlay && s_state.gscreen_up && s_state.goverlay_up;
}

void destroy_renderer()
{
    if (s_state.overlay) SDL_DestroyTexture(s_state.overlay);
    if (s_state.screen) SDL_DestroyTexture(s_state.screen);
    if (s_state.renderer) SDL_DestroyRenderer(s_state.renderer);
    s_state.overlay = s_state.screen = nullptr;
    s_state.renderer = nullptr;
    if (s_state.gpu) {
        gpu_release_fences(s_state.gpu);
        release_gpu_pictures(s_state.gpu);
        SDL_ReleaseWindowFromGPUDevice(s_state.gpu, s_state.window);
        rd_gpu_quit();
        SDL_DestroyGPUDevice(s_state.gpu);
        s_state.gpu = nullptr;
    }
}

bool try_gpu()
{
    // The renderer's shaders are built as SPIR-V only: a device must take that form.
    const SDL_GPUShaderFormat formats = SDL_GPU_SHADERFORMAT_SPIRV;
    const char* drivers[] = {"vulkan", nullptr};
    for (const char* driver : drivers) {
        SDL_GPUDevice* dev = SDL_CreateGPUDevice(formats, false, driver);
        if (!dev) continue;
        // The window is claimed first: where it has no surface for the device, that is what
        // fails, and it fails at once, before the renderer's pipelines are built.
        if (SDL_ClaimWindowForGPUDevice(dev, s_state.window)) {
            if (rd_gpu_init(dev) && make_gpu_pictures(dev)) {
                s_state.gpu = dev;
                host_log("renderer: gpu (%s%s%s)", SDL_GetGPUDeviceDriver(dev),
                         s_state.gpu_why.empty() ? "" : ", ", s_state.gpu_why.c_str());
                return true;
            }
            release_gpu_pictures(dev);
            rd_gpu_quit();
            SDL_ReleaseWindowFromGPUDevice(dev, s_state.window);
        }
        SDL_DestroyGPUDevice(dev);
    }
    return false;
}

bool make_renderer(bool gpu)
{
    if (gpu) {
        // The swapchain presents with vertical sync; the scaling is applied at each show.
        if (try_gpu()) return true;
        host_log("renderer: no gpu (%s), soft", SDL_GetError());
    }
    if (!s_state.renderer) s_state.renderer = SDL_CreateRenderer(s_state.window, nullptr);
    if (!s_state.renderer) return false;
    // An unpaced run (ZELT_FPS=0, a test run's default) must not wait for the display either.
    SDL_SetRenderVSync(s_state.renderer, s_state.frame_rate > 0 ? 1 : 0);
    s_state.screen = SDL_CreateTexture(s_state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, FRAME_W, FRAME_H);
    if (s_state.screen) SDL_SetTextureScaleMode(s_state.screen, SDL_SCALEMODE_NEAREST);
    s_state.overlay = SDL_CreateTexture(s_state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, OVERLAY_W, OVERLAY_H);
    if (s_state.overlay) {
        SDL_SetTextureBlendMode(s_state.overlay, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(s_state.overlay, SDL_SCALEMODE_NEAREST);
    }
    set_scaling();
    return s_state.screen != nullptr;
}

// The renderer the program starts with: the log says which, on what device and why.
bool want_gpu()
{
    const char* r = config_get("renderer");
    if (r && strcmp(r, "soft") != 0 && strcmp(r, "gpu") != 0) r = nullptr;
    // A test run without a setting draws in software and need not ask the loader.
    const std::vector<GpuDevice> devices =
        s_state.test_run && !r ? std::vector<GpuDevice>() : gpu_devices();
    const RendererChoice c = renderer_choice(r, s_state.test_run, devices);
    if (!c.gpu)
        host_log("renderer: soft (%s)", c.why.c_str());
    else
        s_state.gpu_why = c.why;
    return c.gpu;
}

bool open_window()
{
    int w = 0, h = 0;
    SDL_Rect r{};
    const bool usable = SDL_GetDisplayUsableBounds(SDL_GetPrimaryDisplay(), &r);
    // A test run takes no window settings; a saved size never passes the display's room.
    const char* saved = s_state.test_run ? nullptr : config_get("window");
    if (!window_size(saved, usable ? r.w : 0, usable ? r.h : 0, &w, &h)) {
        if (usable) {
            int n = SDL_min(r.w * 9 / 6400, r.h * 9 / 4800);
            if (n < 1) n = 1;
            w = n * FRAME_W;
            h = n * FRAME_H;
        } else {
            w = 1280;
            h = 960;
        }
    }
    SDL_WindowFlags flags = SDL_WINDOW_RESIZABLE;
    const char* fs = config_get("fullscreen");
    if (fs && strcmp(fs, "yes") == 0 && !s_state.test_run) flags |= SDL_WINDOW_FULLSCREEN;
    s_state.scaling = name_index(config_get("scale"), SCALE_NAMES, 3, 0);
    s_state.window = SDL_CreateWindow(game_title(), w, h, flags);
    if (!s_state.window) return false;
    SDL_SetWindowMinimumSize(s_state.window, 320, 240);
    return make_renderer(want_gpu());
}

// ---- events ----

// Keeps the window's full-screen state as SDL reports it: a change asked for may be refused
// or come later (without a window manager it may never come), so the request is not what
// is saved.
void save_fullscreen()
{
    if (!s_state.keep_settings || !s_state.window) return;
    const char* now = (SDL_GetWindowFlags(s_state.window) & SDL_WINDOW_FULLSCREEN) ? "yes" : "no";
    const char* old = config_get("fullscreen");
    if (!old || strcmp(old, now) != 0) config_set("fullscreen", now);
}

// The window events that change what is kept.
void window_event(const SDL_Event& ev)
{
    if (ev.type == SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED) set_scaling();
    if (ev.type == SDL_EVENT_WINDOW_ENTER_FULLSCREEN ||
        ev.type == SDL_EVENT_WINDOW_LEAVE_FULLSCREEN)
        save_fullscreen();
}

// F3, F10, F11 and Alt+Enter; true when the key was one of them.
bool window_key(const SDL_KeyboardEvent& k)
{
    if (k.repeat) return false;
    if (k.key == SDLK_F3) {
        s_state.times_on = !s_state.times_on;
        s_state.times_start = 0;
        return true;
    }
    if (k.key == SDLK_F10) {
        s_state.scaling = (s_state.scaling + 1) % 3;
        set_scaling();
        if (s_state.keep_settings) config_set("scale", SCALE_NAMES[s_state.scaling]);
        return true;
    }
    if (k.key == SDLK_F11 || (k.key == SDLK_RETURN && (k.mod & SDL_KMOD_ALT))) {
        bool full = (SDL_GetWindowFlags(s_state.window) & SDL_WINDOW_FULLSCREEN) == 0;
        SDL_SetWindowFullscreen(s_state.window, full);
        SDL_SyncWindow(s_state.window);
        save_fullscreen();
        return true;
    }
    return false;
}

// The test menu's key bits for one event.
int test_bits(const SDL_Event& ev)
{
    switch (ev.type) {
    case SDL_EVENT_KEY_DOWN:
        switch (ev.key.key) {
        case SDLK_UP:
            return 1;
        case SDLK_DOWN:
            return 2;
        case SDLK_LEFT:
            return 4;
        case SDLK_RIGHT:
            return 8;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ev.key.repeat ? 0 : 0x10;
        case SDLK_ESCAPE:
        case SDLK_F2:
            return ev.key.repeat ? 0 : 0x20;
        default:
            return 0;
        }
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        switch (ev.gbutton.button) {
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            return 1;
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            return 2;
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
            return 4;
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
            return 8;
        case SDL_GAMEPAD_BUTTON_SOUTH:
            return 0x10;
        case SDL_GAMEPAD_BUTTON_EAST:
            return 0x20;
        default:
            return 0;
        }
    case SDL_EVENT_GAMEPAD_AXIS_MOTION: {
        int axis = ev.gaxis.axis == SDL_GAMEPAD_AXIS_LEFTX   ? 0
                   : ev.gaxis.axis == SDL_GAMEPAD_AXIS_LEFTY ? 1
                                                             : -1;
        if (axis < 0) return 0;
        int v = ev.gaxis.value;
        int dir = v > 24000 ? 1 : v < -24000 ? -1 : 0;
        if (dir == s_state.stick_dir[axis]) return 0;
        s_state.stick_dir[axis] = dir;
        if (dir == 0) return 0;
        return axis == 0 ? (dir < 0 ? 4 : 8) : (dir < 0 ? 1 : 2);
    }
    default:
        return 0;
    }
}

void handle_events()
{
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_EVENT_QUIT) {
            s_state.quit = true;
            continue;
        }
        if (s_state.test_run) continue;
        input_event(&ev);
        window_event(ev);
        if (ev.type == SDL_EVENT_KEY_DOWN && window_key(ev.key)) continue;
        if (s_state.test_open) {
            int r = test_mode_keys(test_bits(ev));
            if (r != 0) {
                s_state.test_open = false;
                if (r == 2) s_state.restart_req = true;
            }
            continue;
        }
        if (ev.type == SDL_EVENT_KEY_DOWN && ev.key.key == SDLK_F2 && !ev.key.repeat &&
            !menu_is_open() && !game_is_home()) {
            test_mode_open("ENTER", "ESC");
            s_state.test_open = true;
            continue;
        }
        if (menu_event(&ev)) continue;
        if (ev.type == SDL_EVENT_KEY_DOWN && ev.key.key == SDLK_ESCAPE) s_state.quit = true;
        if (ev.type == SDL_EVENT_KEY_DOWN && ev.key.key == SDLK_F9 && !ev.key.repeat)
            s_state.switch_req = true;
    }
}

// ---- screens ----

void draw_test_screen()
{
    for (u32& p : s_state.scratch) p = 0xFF000000;
    const TestScreen* ts = test_mode_screen();
    for (int row = 0; row < TEST_ROWS; ++row)
        for (int col = 0; col < TEST_COLS; ++col) {
            int i = row * TEST_COLS + col;
            char c[2] = {ts->text[i], 0};
            if (c[0] == ' ' || c[0] == 0) continue;
            menu_text(s_state.scratch, FRAME_W, FRAME_H, 3 + 16 * col, 1 + 16 * row, c,
                      ts->colour[i] | 0xFF000000, 2);
        }
    upload(s_state.scratch);
    show();
}

void draw_menu_screen()
{
    if (s_state.gpu && !s_state.frame_read) s_state.frame_read = rd_gpu_read(s_state.frame);
    memcpy(s_state.scratch, s_state.frame, sizeof s_state.frame);
    menu_draw(s_state.scratch, FRAME_W, FRAME_H);
    upload(s_state.scratch);
    show();
}

// Draws text lines of at most 100 characters (cut at the last blank when there is one),
// 12 pixels apart, from y; gives the y below the last line.
int draw_lines(const char* text, int y, u32 colour)
{
    std::string rest(text);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string line = rest.substr(0, nl);
        rest = nl == std::string::npos ? "" : rest.substr(nl + 1);
        do {
            std::string part = line;
            if (part.size() > 100) {
                size_t cut = part.rfind(' ', 100);
                part = line.substr(0, cut == std::string::npos || cut == 0 ? 100 : cut);
            }
            line = line.substr(part.size());
            if (!line.empty() && line[0] == ' ') line.erase(0, 1);
            menu_text(s_state.frame, FRAME_W, FRAME_H, 16, y, part.c_str(), colour, 1);
            y += 12;
        } while (!line.empty());
    }
    return y;
}

// Shows what is missing until the data is found (1), the user quits (0) or asks again and
// nothing needs telling any more (-1: end without a message).
int start_screen(int argc, char** argv)
{
    for (;;) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_EVENT_QUIT) return 0;
            window_event(ev);
            if (ev.type != SDL_EVENT_KEY_DOWN) continue;
            if (window_key(ev.key)) continue;
            if (ev.key.key == SDLK_ESCAPE) return 0;
            if ((ev.key.key == SDLK_RETURN || ev.key.key == SDLK_KP_ENTER) && !ev.key.repeat) {
                if (pick_game(argc, argv)) return 1;
                if (!pick_message()[0]) return -1;
            }
        }
        for (u32& p : s_state.frame) p = START_BACK;
        menu_text(s_state.frame, FRAME_W, FRAME_H, 16, 16, "ZORVAN VS. BRENIX 2", 0xFFFFE040, 1);
        int y = draw_lines(pick_message(), 28, 0xFFFFFFFF);
        if (const char* warnings = config_warnings(); warnings[0])
            y = draw_lines(warnings, y + 12, 0xFFFFC080) + 12;
        menu_text(s_state.frame, FRAME_W, FRAME_H, 16, y, "ENTER: LOOK AGAIN    ESCAPE: QUIT",
                  0xFFA0A0A0, 1);
        upload(s_state.frame);
        show();
    }
}

// ---- the game frame ----

void build_input()
{
    HostInput& in = *host_input();
    in = HostInput{};
    // A press holds for five frames from its own; the entries are in frame order, so those
    // that have passed are stepped over once and the scan stops at the first still to come.
    const u32 now = s_state.presented;
    const std::vector<PressEntry>& press = s_state.press;
    size_t& next = s_state.press_next;
    while (next < press.size() && press[next].frame <= now && now - press[next].frame >= 5) ++next;
    for (size_t i = next; i < press.size() && press[i].frame <= now; ++i) {
        const PressEntry& e = press[i];
        if (e.bits == PRESS_SWITCH) {
            if (e.frame == s_state.presented) s_state.switch_req = true;
        } else if (e.bits == PRESS_COIN) {
            if (e.frame == s_state.presented) s_state.coin_req = true;
        } else if (s_state.presented >= e.frame && s_state.presented - e.frame < 5) {
            in.buttons[0] |= e.bits;
        }
    }
    if (!s_state.test_run) {
        input_read(&in);
        const bool* keys = SDL_GetKeyboardState(nullptr);
        if (keys && keys[SDL_SCANCODE_9]) in.buttons[0] |= 0x4000;
    }
    if (s_state.coin_req) {
        in.coin = 1;
        s_state.coin_req = false;
    }
}

// The GPU renderer stops for a restart or switch; its last picture goes with it.
void gpu_stop()
{
    rd_gpu_quit();
    s_state.gpic = nullptr;
}

bool after_start()
{
    if (s_state.gpu && !rd_gpu_init(s_state.gpu)) host_log("rd_gpu: could not start again");
    rd_quality(config_get("render"));
    if (s_state.window) SDL_SetWindowTitle(s_state.window, game_title());
    rd_begin_frame();
    return true;
}

// A pending mode switch or restart; false when the new start failed.
bool serve_requests()
{
    if (s_state.switch_req) {
        s_state.switch_req = s_state.restart_req = false;
        if (s_state.gpu) gpu_stop();
        if (!switch_game()) return false;
        return after_start();
    }
    if (s_state.restart_req) {
        s_state.restart_req = false;
        if (s_state.gpu) gpu_stop();
        host_restart();
        if (!start_game()) return false;
        return after_start();
    }
    return true;
}

void run_loop()
{
    long frames_run = 0;
    while (!s_state.quit) {
        handle_events();
        if (s_state.quit) break;
        if (s_state.test_open) {
            draw_test_screen();
            continue;
        }
        if (menu_is_open()) {
            draw_menu_screen();
            continue;
        }
        build_input();
        if (!serve_requests()) break;
        u64 t0 = now();
        u64 present0 = s_state.present_ticks;
        u32 presented0 = s_state.presented;
        nla_frame_input();
        vazir_run_frame();
        sdl_audio_frame();
        s_state.game_ticks += (now() - t0) - (s_state.present_ticks - present0);
        // A build whose entry has returned presents nothing; the loop still keeps time.
        if (s_state.presented == presented0) pace();
        ++frames_run;
        if (s_state.test_frames > 0 && frames_run >= s_state.test_frames) break;
    }
}

void shutdown()
{
    if (s_state.keep_settings && s_state.window) {
        SDL_WindowFlags f = SDL_GetWindowFlags(s_state.window);
        if (!(f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
            int w = 0, h = 0;
            SDL_GetWindowSize(s_state.window, &w, &h);
            char size[32];
            snprintf(size, sizeof size, "%dx%d", w, h);
            const char* old = config_get("window");
            if (!old || strcmp(old, size) != 0) config_set("window", size);
        }
    }
    snd_close();
    sdl_audio_close();
    host_stub_report();
    rd_soft_stop(); // the board is not stopped at shutdown, but its render workers are
    destroy_renderer();
    if (s_state.window) SDL_DestroyWindow(s_state.window);
    s_state.window = nullptr;
    SDL_Quit();
}

// 1 after printing the usage when an argument begins with "--" and is neither mode flag.
int command_line_refused(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--", 2) != 0 || strcmp(argv[i], "--arcade") == 0 ||
            strcmp(argv[i], "--dc") == 0)
            continue;
        // A mistyped flag would otherwise be taken as the data's folder.
        const char* slash = argc > 0 && argv[0] ? strrchr(argv[0], '/') : nullptr;
        const char* name = slash ? slash + 1 : argc > 0 && argv[0] ? argv[0] : "zelt";
        fprintf(stderr,
                "%s: %s is not an option\nusage: %s [--arcade | --dc] [FOLDER]  (FOLDER: the "
                "data; without it the folders zelt.cfg, ZELT_ROM and ZELT_DC_DISC name, else "
                "roms/tavok and disc beside the program)\n",
                name, argv[i], name);
        return 1;
    }
    return 0;
}

// Why no window opens, and how to run without one.
void say_no_display()
{
    const char* x = getenv("DISPLAY");
    const char* wl = getenv("WAYLAND_DISPLAY");
    const char* driver = getenv("SDL_VIDEO_DRIVER");
    fprintf(stderr,
            "No display could be opened: DISPLAY (X11, now %s) or WAYLAND_DISPLAY (Wayland, now "
            "%s) names the display to open, SDL_VIDEO_DRIVER (now %s) the kind.\n"
            "Without a display, a test run plays headless: ZELT_FRAMES=600 "
            "SDL_VIDEO_DRIVER=offscreen SDL_AUDIO_DRIVER=dummy runs 600 frames, ZELT_SHOT=600 "
            "keeps the last as shot_600.bmp and ZELT_WAV=out.wav writes the sound.\n",
            x && *x ? x : "unset", wl && *wl ? wl : "unset", driver && *driver ? driver : "unset");
}

double read_frame_rate()
{
    const char* s = getenv("ZELT_FPS");
    double fallback = s_state.test_run ? 0.0 : 60000.0 / 1001.0;
    if (!s) return fallback;
    double v;
    if (!parse_frame_rate(s, &v)) {
        host_log(
            "ZELT_FPS: \"%s\" is not a frame rate of 0 (no pacing) or 1 to 1000; it is ignored", s);
        return fallback;
    }
    return v;
}
} // namespace

// ---- shared with the rest of the host ----

int renderer_gpu()
{
    return s_state.gpu != nullptr;
}

void view_settings_read()
{
    s_state.view_res = 0;
    if (const char* res = config_get("resolution"); res && strcmp(res, "auto") != 0)
        s_state.view_res = SDL_max(0, atoi(res));
    s_state.view_aa = 1;
    if (const char* aa = config_get("aa")) s_state.view_aa = SDL_clamp(atoi(aa), 1, 4);
    s_state.view_sprites = name_index(config_get("sprites"), SPRITE_NAMES, 4, 1);
}

int renderer_set_gpu(int on)
{
    if ((s_state.gpu != nullptr) == (on != 0)) return renderer_gpu();
    if (s_state.gpu && !s_state.frame_read) rd_gpu_read(s_state.frame);
    destroy_renderer();
    if (!make_renderer(on != 0)) host_log("no renderer: %s", SDL_GetError());
    s_state.frame_read = true;
    return renderer_gpu();
}

namespace {
// The program's present, registered with the platform: nlWaitVSync reaches it there.
void present_frame()
{
    u64 t0 = now();
    // A test run that draws only its screenshots draws and shows no other frame.
    const bool seen = !s_state.shots_only || shot_wanted(s_state.presented + 1);
    if (s_state.gpu) {
        gpu_next_frame();
        // Without a command buffer the previous picture is shown again.
        if (SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_state.gpu)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSizeInPixels(s_state.window, &ww, &wh);
            const ViewRect r = view_rect(ww, wh, s_state.scaling);
            int vw = static_cast<int>(SDL_lroundf(r.w)), vh = static_cast<int>(SDL_lroundf(r.h));
            if (vw < 1 || vh < 1) vw = vh = 0;
            rd_gpu_view(s_state.view_res, s_state.view_aa, vw, vh, s_state.view_sprites);
            SDL_GPUTexture* out = rd_gpu_end_frame(cmd);
            gpu_submit(cmd);
            if (out) {
                s_state.gpic = out;
                rd_gpu_frame_size(&s_state.gpic_w, &s_state.gpic_h);
            }
            s_state.frame_read = false;
        }
        s_state.show_pic = true;
    } else if (!seen) {
        // Nobody sees this frame: its display list is dropped undrawn.
    } else {
        rd_end_frame(s_state.frame, FRAME_W);
        s_state.frame_read = false;
    }
    rd_begin_frame();
    s_state.presented++;
    write_shot();
    if (!s_state.gpu && seen) upload(s_state.frame);
    // The device draws while the next frame's game runs; with the timing overlay on, the
    // frame waits for it here, so that its time counts as drawing and not as the game's.
    if (s_state.gpu && s_state.times_on && s_state.gfence_now)
        SDL_WaitForGPUFences(s_state.gpu, true, &s_state.gfence_now, 1);
    s_state.draw_ticks += now() - t0;
    s_state.times_frames++;
    if (s_state.times_on) update_overlay();
    if (seen) show();
    s_state.present_ticks += now() - t0;
}

void request_quit()
{
    s_state.quit = true;
}
} // namespace

int main(int argc, char** argv)
{
    host_set_present(present_frame);
    host_set_request_quit(request_quit);
    if (command_line_refused(argc, argv)) return 2;
    s_state.test_frames = host_test_frames();
    s_state.test_run = s_state.test_frames >= 0;
    const char* draw = getenv("ZELT_DRAW");
    s_state.shots_only = s_state.test_run && draw && strcmp(draw, "shots") == 0;
    s_state.keep_settings = !s_state.test_run;
    if (!vazir_map_ram()) {
        fprintf(stderr, "could not map main RAM at %08X\n", MAIN_RAM_BASE);
        return 1;
    }
    // The game's own stack is checked when its coroutine is made.
    if (const char* why = host_low_address_problem(nullptr)) {
        fprintf(stderr, "stopped: %s\n", why);
        return 1;
    }
    host_divzero_install();
    s_state.frame_rate = read_frame_rate();
    s_state.press = parse_press(getenv("ZELT_PRESS"));
    std::stable_sort(s_state.press.begin(), s_state.press.end(),
                     [](const PressEntry& a, const PressEntry& b) { return a.frame < b.frame; });
    s_state.press_next = 0;
    s_state.shots = parse_shots(getenv("ZELT_SHOT"));

    SDL_InitFlags init = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (!s_state.test_run) init |= SDL_INIT_GAMEPAD;
    if (!SDL_Init(init)) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        if (!SDL_WasInit(SDL_INIT_VIDEO)) say_no_display();
        return 1;
    }

    if (!pick_game(argc, argv)) {
        if (!pick_message()[0] || s_state.test_run) {
            SDL_Quit();
            return 1;
        }
        if (!open_window()) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ZELT_TITLE, pick_message(), nullptr);
            SDL_Quit();
            return 1;
        }
        int r = start_screen(argc, argv);
        if (r <= 0) {
            shutdown();
            return r == 0 ? 1 : 0;
        }
        SDL_SetWindowTitle(s_state.window, game_title());
    }

    rd_quality(config_get("render"));
    view_settings_read();
    input_init();

    if (!s_state.window && !open_window()) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    if (!s_state.test_run) sdl_audio_open();
    host_keep_start();
    rd_begin_frame();
    if (!start_game()) {
        shutdown();
        return 1;
    }
    run_loop();
    // A home game that stopped on a file of its disc it cannot read goes back to the start
    // screen, which names the file and what is wrong with it; Enter looks again and starts
    // the game anew.
    while (host_refusal()[0]) {
        pick_refused(host_refusal());
        if (s_state.test_run || start_screen(argc, argv) <= 0) break;
        host_clear_refusal();
        host_set_exit_code(0);
        s_state.quit = false;
        s_state.restart_req = true;
        run_loop();
    }
    shutdown();
    return host_exit_code();
}
