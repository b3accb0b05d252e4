// The host's overlay menu and the 5x7 font every host screen draws with. While the menu is
// open the game is paused; the user binds each player's controls, switches the renderer,
// picks the picture preset and the sprite filter.
#include "host/menu_sdl.h"

#include "graphics/rd.h"
#include "host/config.h"
#include "host/input_sdl.h"
#include "host/main_sdl.h"

#include <SDL3/SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
struct Glyph {
    char c;
    u8 col[5]; // one byte a column, bit 0 the top row
};
// The digits, the upper-case letters and 23 signs; anything else draws nothing.
constexpr Glyph FONT[] = {
    {'0', {0x3E, 0x51, 0x49, 0x45, 0x3E}},  {'1', {0x00, 0x42, 0x7F, 0x40, 0x00}},
    {'2', {0x42, 0x61, 0x51, 0x49, 0x46}},  {'3', {0x21, 0x41, 0x45, 0x4B, 0x31}},
    {'4', {0x18, 0x14, 0x12, 0x7F, 0x10}},  {'5', {0x27, 0x45, 0x45, 0x45, 0x39}},
    {'6', {0x3C, 0x4A, 0x49, 0x49, 0x30}},  {'7', {0x01, 0x71, 0x09, 0x05, 0x03}},
    {'8', {0x36, 0x49, 0x49, 0x49, 0x36}},  {'9', {0x06, 0x49, 0x49, 0x29, 0x1E}},
    {'A', {0x7E, 0x11, 0x11, 0x11, 0x7E}},  {'B', {0x7F, 0x49, 0x49, 0x49, 0x36}},
    {'C', {0x3E, 0x41, 0x41, 0x41, 0x22}},  {'D', {0x7F, 0x41, 0x41, 0x22, 0x1C}},
    {'E', {0x7F, 0x49, 0x49, 0x49, 0x41}},  {'F', {0x7F, 0x09, 0x09, 0x09, 0x01}},
    {'G', {0x3E, 0x41, 0x49, 0x49, 0x7A}},  {'H', {0x7F, 0x08, 0x08, 0x08, 0x7F}},
    {'I', {0x00, 0x41, 0x7F, 0x41, 0x00}},  {'J', {0x20, 0x40, 0x41, 0x3F, 0x01}},
    {'K', {0x7F, 0x08, 0x14, 0x22, 0x41}},  {'L', {0x7F, 0x40, 0x40, 0x40, 0x40}},
    {'M', {0x7F, 0x02, 0x0C, 0x02, 0x7F}},  {'N', {0x7F, 0x04, 0x08, 0x10, 0x7F}},
    {'O', {0x3E, 0x41, 0x41, 0x41, 0x3E}},  {'P', {0x7F, 0x09, 0x09, 0x09, 0x06}},
    {'Q', {0x3E, 0x41, 0x51, 0x21, 0x5E}},  {'R', {0x7F, 0x09, 0x19, 0x29, 0x46}},
    {'S', {0x46, 0x49, 0x49, 0x49, 0x31}},  {'T', {0x01, 0x01, 0x7F, 0x01, 0x01}},
    {'U', {0x3F, 0x40, 0x40, 0x40, 0x3F}},  {'V', {0x1F, 0x20, 0x40, 0x20, 0x1F}},
    {'W', {0x3F, 0x40, 0x38, 0x40, 0x3F}},  {'X', {0x63, 0x14, 0x08, 0x14, 0x63}},
    {'Y', {0x07, 0x08, 0x70, 0x08, 0x07}},  {'Z', {0x61, 0x51, 0x49, 0x45, 0x43}},
    {'-', {0x08, 0x08, 0x08, 0x08, 0x08}},  {'+', {0x08, 0x08, 0x3E, 0x08, 0x08}},
    {':', {0x00, 0x36, 0x36, 0x00, 0x00}},  {'.', {0x00, 0x60, 0x60, 0x00, 0x00}},
    {',', {0x00, 0x50, 0x30, 0x00, 0x00}},  {'/', {0x20, 0x10, 0x08, 0x04, 0x02}},
    {'(', {0x00, 0x1C, 0x22, 0x41, 0x00}},  {')', {0x00, 0x41, 0x22, 0x1C, 0x00}},
    {'<', {0x08, 0x14, 0x22, 0x41, 0x00}},  {'>', {0x00, 0x41, 0x22, 0x14, 0x08}},
    {'?', {0x02, 0x01, 0x51, 0x09, 0x06}},  {'!', {0x00, 0x00, 0x5F, 0x00, 0x00}},
    {'=', {0x14, 0x14, 0x14, 0x14, 0x14}},  {'_', {0x40, 0x40, 0x40, 0x40, 0x40}},
    {'[', {0x00, 0x7F, 0x41, 0x41, 0x00}},  {']', {0x00, 0x41, 0x41, 0x7F, 0x00}},
    {'\'', {0x00, 0x00, 0x07, 0x00, 0x00}}, {';', {0x00, 0x56, 0x36, 0x00, 0x00}},
    {'*', {0x14, 0x08, 0x3E, 0x08, 0x14}},  {'#', {0x14, 0x7F, 0x14, 0x7F, 0x14}},
    {'\\', {0x02, 0x04, 0x08, 0x10, 0x20}}, {'"', {0x00, 0x07, 0x00, 0x07, 0x00}},
    {'&', {0x36, 0x49, 0x55, 0x22, 0x50}},
};
static_assert(sizeof FONT / sizeof FONT[0] == 59);

const u8* glyph(char c)
{
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : FONT)
        if (g.c == c) return g.col;
    return nullptr;
}

constexpr int STICK_LIMIT = 24000;
constexpr u32 WHITE = 0xFFFFFFFF;
constexpr u32 YELLOW = 0xFFFFE040;
constexpr u32 GREY = 0xFFA0A0A0;
const char* const GPU_NOTE = "THE GPU COULD NOT START";

struct Preset {
    const char* name;
    const char* resolution;
    const char* aa;
};
constexpr Preset GPU_PRESETS[] = {
    {"auto", "auto", "1"},                 // 0
    {"auto, aa 2x", "auto", "2"},          // 1
    {"auto, aa 3x", "auto", "3"},          // 2
    {"auto, aa 4x", "auto", "4"},          // 3
    {"the arcade's 640 by 480", "1", "1"}, // 4
};
const char* const SOFT_PRESETS[] = {"exact", "fast", "fast+half"};
const char* const SPRITE_FILTERS[] = {"sharp", "smooth", "pixel", "arcade"};
const char* const BUTTON_NAMES[] = {"A",     "B",     "X",       "Y",       "BACK",
                                    "GUIDE", "START", "L STICK", "R STICK", "LB",
                                    "RB",    "D-UP",  "D-DOWN",  "D-LEFT",  "D-RIGHT"};
const char* const AXIS_NAMES[][2] = {
    {"STICK LEFT", "STICK RIGHT"},     // left x
    {"STICK UP", "STICK DOWN"},        // left y
    {"R STICK LEFT", "R STICK RIGHT"}, // right x
    {"R STICK UP", "R STICK DOWN"},    // right y
    {"LT", "LT"},                      // left trigger
    {"RT", "RT"},                      // right trigger
};

struct State {
    bool open;
    int player;
    int row;
    bool waiting;
    const char* note;
    int stick[2]; // the left stick's last direction per axis
};
State s_state;

int find(const char* value, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (value && strcmp(value, names[i]) == 0) return i;
    return -1;
}

const char* or_default(const char* value, const char* fallback)
{
    return value ? value : fallback;
}

int gpu_preset()
{
    const char* res = or_default(config_get("resolution"), "auto");
    const char* aa = or_default(config_get("aa"), "1");
    for (int i = 0; i < 5; ++i)
        if (strcmp(res, GPU_PRESETS[i].resolution) == 0 && strcmp(aa, GPU_PRESETS[i].aa) == 0)
            return i;
    return -1;
}

void toggle_renderer()
{
    int want = !renderer_gpu();
    int got = renderer_set_gpu(want);
    config_set("renderer", got ? "gpu" : "soft");
    s_state.note = got != want ? GPU_NOTE : nullptr;
}

void step_preset(int d)
{
    if (renderer_gpu()) {
        int i = gpu_preset();
        i = i < 0 ? 0 : (i + d + 5) % 5;
        config_set("resolution", GPU_PRESETS[i].resolution);
        config_set("aa", GPU_PRESETS[i].aa);
    } else {
        int i = find(or_default(config_get("render"), "exact"), SOFT_PRESETS, 3);
        i = i < 0 ? 0 : (i + d + 3) % 3;
        config_set("render", SOFT_PRESETS[i]);
        rd_quality(config_get("render"));
    }
    view_settings_read();
}

void step_sprites(int d)
{
    int i = find(config_get("sprites"), SPRITE_FILTERS, 4);
    if (i < 0) i = 0;
    config_set("sprites", SPRITE_FILTERS[(i + d + 4) % 4]);
    view_settings_read();
}

void open_for(int player)
{
    s_state.open = true;
    s_state.player = player;
    s_state.row = 0;
    s_state.waiting = false;
    s_state.stick[0] = s_state.stick[1] = 0;
}

void close_menu()
{
    s_state.open = false;
    s_state.waiting = false;
    input_save(0);
    input_save(1);
}

void move_row(int d)
{
    s_state.row = (s_state.row + d + MENU_ROWS) % MENU_ROWS;
}

void sideways(int d)
{
    switch (s_state.row) {
    case MENU_RENDERER:
        toggle_renderer();
        break;
    case MENU_PICTURE:
        step_preset(d);
        break;
    case MENU_SPRITES:
        step_sprites(d);
        break;
    default:
        s_state.player ^= 1;
        break;
    }
}

void confirm()
{
    int row = s_state.row;
    if (row < INPUT_ACTIONS)
        s_state.waiting = true;
    else if (row == MENU_RENDERER)
        toggle_renderer();
    else if (row == MENU_PICTURE)
        step_preset(1);
    else if (row == MENU_SPRITES)
        step_sprites(1);
    else if (row == MENU_DEFAULTS)
        for (int a = 0; a < INPUT_ACTIONS; ++a) input_defaults(s_state.player, a);
    else
        close_menu();
}

void bind(Binding b)
{
    input_set(s_state.player, s_state.row, b);
    s_state.waiting = false;
}

// An input while waiting for one to bind.
void waiting_event(const SDL_Event& ev)
{
    if (ev.type == SDL_EVENT_KEY_DOWN && !ev.key.repeat) {
        if (ev.key.key == SDLK_ESCAPE)
            s_state.waiting = false;
        else
            bind({BIND_KEY, 0, static_cast<u16>(ev.key.scancode)});
    } else if (ev.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        bind({BIND_BUTTON, 0, ev.gbutton.button});
    } else if (ev.type == SDL_EVENT_GAMEPAD_AXIS_MOTION) {
        int v = ev.gaxis.value;
        if (v > -STICK_LIMIT && v < STICK_LIMIT) return;
        int dir = v > 0 ? 1 : -1;
        bind({BIND_AXIS, static_cast<s8>(dir), ev.gaxis.axis});
        // The stick that was just bound does not also move the cursor on its way back.
        if (ev.gaxis.axis <= SDL_GAMEPAD_AXIS_LEFTY) s_state.stick[ev.gaxis.axis] = dir;
    }
}

void key_event(const SDL_KeyboardEvent& k)
{
    switch (k.key) {
    case SDLK_UP:
        move_row(-1);
        break;
    case SDLK_DOWN:
        move_row(1);
        break;
    case SDLK_LEFT:
        sideways(-1);
        break;
    case SDLK_RIGHT:
        sideways(1);
        break;
    case SDLK_DELETE:
    case SDLK_BACKSPACE:
        if (s_state.row < INPUT_ACTIONS) input_defaults(s_state.player, s_state.row);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!k.repeat) confirm();
        break;
    case SDLK_ESCAPE:
    case SDLK_F1:
        if (!k.repeat) close_menu();
        break;
    default:
        break;
    }
}

void button_event(u8 button)
{
    switch (button) {
    case SDL_GAMEPAD_BUTTON_DPAD_UP:
        move_row(-1);
        break;
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
        move_row(1);
        break;
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
        sideways(-1);
        break;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
        sideways(1);
        break;
    case SDL_GAMEPAD_BUTTON_SOUTH:
        confirm();
        break;
    case SDL_GAMEPAD_BUTTON_WEST:
        if (s_state.row < INPUT_ACTIONS) input_defaults(s_state.player, s_state.row);
        break;
    case SDL_GAMEPAD_BUTTON_EAST:
        close_menu();
        break;
    default:
        break;
    }
}

// The left stick counts once as it passes the limit and again only after coming back.
void stick_event(const SDL_GamepadAxisEvent& a)
{
    if (a.axis > SDL_GAMEPAD_AXIS_LEFTY) return;
    int dir = a.value > STICK_LIMIT ? 1 : a.value < -STICK_LIMIT ? -1 : 0;
    if (dir == s_state.stick[a.axis]) return;
    s_state.stick[a.axis] = dir;
    if (dir == 0) return;
    if (a.axis == SDL_GAMEPAD_AXIS_LEFTY)
        move_row(dir);
    else
        sideways(dir);
}

std::string pad_name(Binding b)
{
    char text[96];
    if (b.kind == BIND_BUTTON && b.code < 15) return std::string("PAD ") + BUTTON_NAMES[b.code];
    if (b.kind == BIND_AXIS && b.code < 6)
        return std::string("PAD ") + AXIS_NAMES[b.code][b.dir > 0 ? 1 : 0];
    return binding_name(b, text, sizeof text);
}

std::string action_value(int action)
{
    std::string out;
    const Binding* list = input_bindings(s_state.player, action);
    for (int i = 0; i < INPUT_SLOTS && list[i].kind != BIND_NONE; ++i) {
        if (!out.empty()) out += ", ";
        if (list[i].kind == BIND_KEY) {
            const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(list[i].code));
            char text[96];
            out += name && *name ? name : binding_name(list[i], text, sizeof text);
        } else {
            out += pad_name(list[i]);
        }
    }
    return out.empty() ? "-" : out;
}

std::string setting_value(int row)
{
    std::string v;
    bool gpu = renderer_gpu();
    if (row == MENU_RENDERER) {
        v = gpu ? "GPU" : "SOFT";
        if (s_state.note) v = v + "  " + s_state.note;
    } else if (row == MENU_PICTURE) {
        int i = gpu_preset();
        v = !gpu    ? or_default(config_get("render"), "exact")
            : i < 0 ? "as zelt.cfg sets it"
                    : GPU_PRESETS[i].name;
    } else {
        v = or_default(config_get("sprites"), "sharp");
        if (!gpu) v += "  (GPU ONLY)";
    }
    for (char& c : v) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return "< " + v + " >";
}

// A line of 12-pixel cells, drawn while each cell ends 16 pixels inside the right edge.
void line(u32* pixels, int width, int height, int x, int y, const std::string& text, u32 colour)
{
    char one[2] = {0, 0};
    for (char c : text) {
        if (x + 11 >= width - 16) break;
        one[0] = c;
        menu_text(pixels, width, height, x, y, one, colour, 2);
        x += 12;
    }
}

const char* const SETTING_LABELS[] = {"RENDERER", "PICTURE", "SPRITES", "SET TO DEFAULT", "DONE"};
} // namespace

int menu_event(const SDL_Event* ev)
{
    if (!s_state.open) {
        if (ev->type == SDL_EVENT_KEY_DOWN && ev->key.key == SDLK_F1 && !ev->key.repeat) {
            open_for(0);
            return 1;
        }
        if (ev->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
            int p = input_pad_player(ev->gbutton.which);
            if (p >= 0 && input_menu_combo(p)) {
                open_for(p);
                return 1;
            }
        }
        return 0;
    }
    if (ev->type == SDL_EVENT_QUIT) return 0;
    if (s_state.waiting) {
        waiting_event(*ev);
        return 1;
    }
    if (ev->type == SDL_EVENT_KEY_DOWN)
        key_event(ev->key);
    else if (ev->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN)
        button_event(ev->gbutton.button);
    else if (ev->type == SDL_EVENT_GAMEPAD_AXIS_MOTION)
        stick_event(ev->gaxis);
    return 1;
}

int menu_active()
{
    return s_state.open;
}

MenuView menu_view()
{
    return {s_state.player, s_state.row, s_state.waiting};
}

const char* menu_value(int row, char* buffer, int size)
{
    std::string v = row < INPUT_ACTIONS   ? action_value(row)
                    : row <= MENU_SPRITES ? setting_value(row)
                                          : "";
    snprintf(buffer, size, "%s", v.c_str());
    return buffer;
}

void menu_draw(u32* pixels, int width, int height)
{
    for (int i = 0; i < width * height; ++i) pixels[i] = ((pixels[i] >> 2) & 0x3F3F3F) | 0xFF000000;
    char text[256];
    snprintf(text, sizeof text, "CONTROLS     < PLAYER %d >", s_state.player + 1);
    line(pixels, width, height, 32, 24, text, WHITE);
    SDL_Gamepad* pad = input_pad(s_state.player);
    const char* name = pad ? SDL_GetGamepadName(pad) : nullptr;
    line(pixels, width, height, 32, 44, pad ? (name ? name : "") : "NO CONTROLLER", GREY);
    for (int row = 0; row < MENU_ROWS; ++row) {
        int y = row < INPUT_ACTIONS ? 84 + 20 * row : 344 + 20 * (row - MENU_RENDERER);
        u32 colour = row == s_state.row ? YELLOW : WHITE;
        const char* label =
            row < INPUT_ACTIONS ? input_action_label(row) : SETTING_LABELS[row - MENU_RENDERER];
        line(pixels, width, height, 32, y, label, colour);
        if (row == s_state.row && s_state.waiting)
            line(pixels, width, height, 188, y, "PRESS A KEY OR BUTTON (ESC: NO CHANGE)", YELLOW);
        else if (row <= MENU_SPRITES)
            line(pixels, width, height, 188, y, menu_value(row, text, sizeof text), colour);
    }
    line(pixels, width, height, 32, 444, "UP/DOWN CHOOSE   LEFT/RIGHT PLAYER OR SETTING", GREY);
    line(pixels, width, height, 32, 464, "ENTER/A SET   DEL/X DEFAULT   ESC/B DONE", GREY);
}

void menu_reset()
{
    s_state = State{};
}

void menu_text(u32* pixels, int width, int height, int x, int y, const char* text, u32 colour,
               int scale)
{
    for (; *text; ++text, x += 6 * scale) {
        const u8* g = glyph(*text);
        if (!g) continue;
        for (int cx = 0; cx < 5; ++cx)
            for (int cy = 0; cy < 7; ++cy) {
                if (!(g[cx] >> cy & 1)) continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) {
                        int px = x + cx * scale + sx, py = y + cy * scale + sy;
                        if (px >= 0 && py >= 0 && px < width && py < height)
                            pixels[py * width + px] = colour;
                    }
            }
    }
}
