// Input bindings: the keyboard and two gamepads to the two players' arcade controls, kept
// in "zelt.cfg", and the frame's input record built from them.
#include "host/input_sdl.h"

#include "host/config.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// An entry is a four-character prefix, "key:" or "pad:", and a name of 1 to 63 characters.
constexpr int ENTRY_MIN = 5;
constexpr int ENTRY_MAX = 67;
// The longest value input_save writes, in characters, well under CONFIG_VALUE_MAX.
constexpr size_t SAVE_MAX = 240;
// About half of an axis's signed 16-bit range. The comparison is strict, so a reading of 16384 is
// not held and 16385 is.
constexpr s16 AXIS_HELD = 0x4000;

struct Action {
    const char* name;
    u32 bit;
    const char* label;
};
// The index is the action number used throughout, so the order must match both default tables and
// INPUT_COIN. The coin has no bit because it is reported in the record's own coin word.
constexpr Action ACTIONS[INPUT_ACTIONS] = {
    {"up", 0x2000, "UP"},          // 0
    {"down", 0x1000, "DOWN"},      // 1
    {"left", 0x0800, "LEFT"},      // 2
    {"right", 0x0400, "RIGHT"},    // 3
    {"b1", 0x0200, "LIGHT PUNCH"}, // 4
    {"b2", 0x0100, "HEAVY PUNCH"}, // 5
    {"b3", 0x0080, "ASSIST 1"},    // 6
    {"b4", 0x0040, "LIGHT KICK"},  // 7
    {"b5", 0x0020, "HEAVY KICK"},  // 8
    {"b6", 0x0010, "ASSIST 2"},    // 9
    {"start", 0x8000, "START"},    // 10
    {"coin", 0, "COIN"},           // 11
};

constexpr Binding key(SDL_Scancode s)
{
    return {BIND_KEY, 0, static_cast<u16>(s)};
}
constexpr Binding button(SDL_GamepadButton b)
{
    return {BIND_BUTTON, 0, static_cast<u16>(b)};
}
constexpr Binding axis(SDL_GamepadAxis a, int dir)
{
    return {BIND_AXIS, static_cast<s8>(dir), static_cast<u16>(a)};
}
constexpr Binding NONE{};

// Each player's key, then the gamepad entries both players share.
constexpr Binding KEY_DEFAULTS[2][INPUT_ACTIONS] = {
    {key(SDL_SCANCODE_UP), key(SDL_SCANCODE_DOWN), key(SDL_SCANCODE_LEFT), key(SDL_SCANCODE_RIGHT),
     key(SDL_SCANCODE_A), key(SDL_SCANCODE_S), key(SDL_SCANCODE_D), key(SDL_SCANCODE_Z),
     key(SDL_SCANCODE_X), key(SDL_SCANCODE_C), key(SDL_SCANCODE_1), key(SDL_SCANCODE_5)},
    {key(SDL_SCANCODE_I), key(SDL_SCANCODE_K), key(SDL_SCANCODE_J), key(SDL_SCANCODE_L),
     key(SDL_SCANCODE_R), key(SDL_SCANCODE_T), key(SDL_SCANCODE_Y), key(SDL_SCANCODE_F),
     key(SDL_SCANCODE_G), key(SDL_SCANCODE_H), key(SDL_SCANCODE_2), NONE},
};
// Rows follow ACTIONS. Opposite directions share one axis and differ only in the sign, so a stick
// cannot hold both at once.
constexpr Binding PAD_DEFAULTS[INPUT_ACTIONS][2] = {
    {button(SDL_GAMEPAD_BUTTON_DPAD_UP), axis(SDL_GAMEPAD_AXIS_LEFTY, -1)},
    {button(SDL_GAMEPAD_BUTTON_DPAD_DOWN), axis(SDL_GAMEPAD_AXIS_LEFTY, +1)},
    {button(SDL_GAMEPAD_BUTTON_DPAD_LEFT), axis(SDL_GAMEPAD_AXIS_LEFTX, -1)},
    {button(SDL_GAMEPAD_BUTTON_DPAD_RIGHT), axis(SDL_GAMEPAD_AXIS_LEFTX, +1)},
    {button(SDL_GAMEPAD_BUTTON_WEST), NONE},
    {button(SDL_GAMEPAD_BUTTON_NORTH), NONE},
    {button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER), button(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER)},
    {button(SDL_GAMEPAD_BUTTON_SOUTH), NONE},
    {button(SDL_GAMEPAD_BUTTON_EAST), NONE},
    {axis(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, +1), axis(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, +1)},
    {button(SDL_GAMEPAD_BUTTON_START), NONE},
    {button(SDL_GAMEPAD_BUTTON_BACK), NONE},
};

// Each list in bind is packed: live bindings first, then BIND_NONE to the end. count and
// input_bindings' callers rely on this, so every change must keep it. An open gamepad in pad is
// owned here and closed by close_pad or input_reset.
struct State {
    Binding bind[2][INPUT_ACTIONS][INPUT_SLOTS];
    SDL_Gamepad* pad[2];
    bool coin_latch;
};
State s_state;

// The direction counts only for an axis, where it tells left from right on the same code.
bool same(Binding a, Binding b)
{
    return a.kind == b.kind && a.code == b.code && (a.kind != BIND_AXIS || a.dir == b.dir);
}

bool is_pad(Binding b)
{
    return b.kind == BIND_BUTTON || b.kind == BIND_AXIS;
}

int count(const Binding* list)
{
    int n = 0;
    while (n < INPUT_SLOTS && list[n].kind != BIND_NONE) ++n;
    return n;
}

// At most one key and two gamepad entries are written, so the result fits INPUT_SLOTS. Empty table
// cells are skipped to leave no gap.
void default_list(int player, int action, Binding out[INPUT_SLOTS])
{
    int n = 0;
    for (int i = 0; i < INPUT_SLOTS; ++i) out[i] = NONE;
    if (KEY_DEFAULTS[player][action].kind != BIND_NONE) out[n++] = KEY_DEFAULTS[player][action];
    for (const Binding& b : PAD_DEFAULTS[action])
        if (b.kind != BIND_NONE) out[n++] = b;
}

// Keeps the bindings that pass, closing up the gaps.
template <typename Keep> void filter(Binding* list, Keep keep)
{
    int n = 0;
    // Works in place: n is never ahead of i, so no entry is overwritten before it has been read.
    for (int i = 0; i < INPUT_SLOTS; ++i)
        if (list[i].kind != BIND_NONE && keep(list[i])) list[n++] = list[i];
    for (; n < INPUT_SLOTS; ++n) list[n] = NONE;
}

// Reads one "key:" or "pad:" entry through SDL's own name tables. On failure out is left
// untouched.
bool parse_entry(const std::string& e, Binding* out)
{
    // The minimum also guarantees that name holds at least one character, which name.back() below
    // needs.
    if (e.size() < ENTRY_MIN || e.size() > ENTRY_MAX) return false;
    std::string name = e.substr(4);
    if (e.compare(0, 4, "key:") == 0) {
        SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
        if (s == SDL_SCANCODE_UNKNOWN) return false;
        *out = key(s);
        return true;
    }
    if (e.compare(0, 4, "pad:") != 0) return false;
    char last = name.back();
    // A trailing sign marks an axis with its direction: "pad:leftx-" becomes the axis leftx with
    // dir -1. Without a sign the name is looked up as a button.
    if (last == '+' || last == '-') {
        name.pop_back();
        SDL_GamepadAxis a = SDL_GetGamepadAxisFromString(name.c_str());
        if (a == SDL_GAMEPAD_AXIS_INVALID) return false;
        *out = axis(a, last == '+' ? 1 : -1);
        return true;
    }
    SDL_GamepadButton b = SDL_GetGamepadButtonFromString(name.c_str());
    if (b == SDL_GAMEPAD_BUTTON_INVALID) return false;
    *out = button(b);
    return true;
}

std::string config_key(int player, int action)
{
    return "p" + std::to_string(player + 1) + " " + ACTIONS[action].name;
}

// Multiplying by dir folds both directions into one test: a reading of -20000 with dir -1 gives
// 20000, beyond 16384, while dir +1 gives -20000 and fails. It is done in int because -32768
// negated does not fit 16 bits.
bool axis_beyond(SDL_Gamepad* pad, int a, int dir, int limit)
{
    return static_cast<int>(SDL_GetGamepadAxis(pad, static_cast<SDL_GamepadAxis>(a))) * dir > limit;
}

// Tests one binding against the given keyboard and the player's own gamepad. A missing gamepad, a
// null keyboard or a scancode past numkeys counts as not held.
bool held_with(int player, Binding b, const bool* keys, int numkeys)
{
    SDL_Gamepad* pad = s_state.pad[player];
    switch (b.kind) {
    case BIND_KEY:
        return keys && b.code < numkeys && keys[b.code];
    case BIND_BUTTON:
        return pad && SDL_GetGamepadButton(pad, static_cast<SDL_GamepadButton>(b.code));
    case BIND_AXIS:
        return pad && axis_beyond(pad, b.code, b.dir, AXIS_HELD);
    default:
        return false;
    }
}

void open_pad(SDL_JoystickID id)
{
    // An id that is already open keeps its slot, so a repeated arrival does not take the second
    // player's place as well.
    for (SDL_Gamepad* p : s_state.pad)
        if (p && SDL_GetGamepadID(p) == id) return;
    // The first free slot wins, so a gamepad plugged in after player 1's has gone becomes player
    // 1's, and player 2 keeps theirs. A third gamepad is ignored.
    int slot = !s_state.pad[0] ? 0 : !s_state.pad[1] ? 1 : -1;
    if (slot < 0) return;
    SDL_Gamepad* pad = SDL_OpenGamepad(id);
    if (!pad) {
        host_log("input: gamepad %u could not be opened: %s", static_cast<unsigned>(id),
                 SDL_GetError());
        return;
    }
    s_state.pad[slot] = pad;
    const char* name = SDL_GetGamepadName(pad);
    host_log("player %d: %s", slot + 1, name ? name : "gamepad");
}

void close_pad(SDL_JoystickID id)
{
    for (int i = 0; i < 2; ++i) {
        SDL_Gamepad* p = s_state.pad[i];
        if (!p || SDL_GetGamepadID(p) != id) continue;
        host_log("player %d: controller gone", i + 1);
        SDL_CloseGamepad(p);
        s_state.pad[i] = nullptr;
    }
}
} // namespace

const char* input_action_name(int action)
{
    return ACTIONS[action].name;
}
u32 input_action_bit(int action)
{
    return ACTIONS[action].bit;
}
const char* input_action_label(int action)
{
    return ACTIONS[action].label;
}

// The defaults must come first, since input_load replaces only actions present in the
// configuration and leaves the others as they are.
void input_init()
{
    for (int p = 0; p < 2; ++p)
        for (int a = 0; a < INPUT_ACTIONS; ++a) default_list(p, a, s_state.bind[p][a]);
    const char* db = host_save_path("gamecontrollerdb.txt");
    // Opened once merely to see whether it exists: a missing mapping file is normal and stays
    // silent, while one SDL cannot read is logged. db points into host_save_path's shared buffer,
    // so it must be used before the next call of that function.
    if (FILE* f = fopen(db, "rb")) {
        fclose(f);
        if (SDL_AddGamepadMappingsFromFile(db) < 0)
            host_log("input: %s could not be read: %s", db, SDL_GetError());
    }
    input_load();
}

// Entries that do not parse are skipped and the rest move up, so out stays packed. A value with no
// valid entry, such as "none", gives 0 and an empty list, which is how an action is stored as
// unbound. Parsing stops once INPUT_SLOTS bindings are found.
int input_parse(const char* value, Binding out[INPUT_SLOTS], char* refused, int size)
{
    for (int i = 0; i < INPUT_SLOTS; ++i) out[i] = NONE;
    if (refused && size > 0) refused[0] = 0;
    std::string v(value);
    int n = 0;
    size_t start = 0;
    while (start <= v.size() && n < INPUT_SLOTS) {
        // Cut only where the next entry begins, so a name holding ", " stays whole.
        size_t cut = start;
        for (;;) {
            cut = v.find(", ", cut);
            if (cut == std::string::npos) break;
            if (v.compare(cut + 2, 4, "key:") == 0 || v.compare(cut + 2, 4, "pad:") == 0) break;
            // Steps past the rejected comma; otherwise find would return the same place and the
            // loop would not end.
            cut += 1;
        }
        std::string entry = v.substr(start, cut == std::string::npos ? cut : cut - start);
        Binding b;
        // Only the first refused entry is kept, and "none" is not reported because it is a valid
        // way to say unbound.
        if (parse_entry(entry, &b))
            out[n++] = b;
        else if (refused && size > 0 && !refused[0] && entry != "none")
            snprintf(refused, size, "%s", entry.c_str());
        if (cut == std::string::npos) break;
        start = cut + 2;
    }
    return n;
}

void input_load()
{
    // A present key replaces the action's whole list, defaults included, instead of adding to it.
    for (int p = 0; p < 2; ++p)
        for (int a = 0; a < INPUT_ACTIONS; ++a)
            if (const char* v = config_get(config_key(p, a).c_str()))
                input_parse(v, s_state.bind[p][a]);
}

// Writes the form parse_entry reads, so a saved binding loads back as the same one. It returns the
// caller's buffer, which lets the call stand inside an expression.
const char* binding_name(Binding b, char* buffer, int size)
{
    const char* name = "";
    switch (b.kind) {
    case BIND_KEY:
        name = SDL_GetScancodeName(static_cast<SDL_Scancode>(b.code));
        snprintf(buffer, size, "key:%s", name ? name : "");
        break;
    case BIND_BUTTON:
        name = SDL_GetGamepadStringForButton(static_cast<SDL_GamepadButton>(b.code));
        snprintf(buffer, size, "pad:%s", name ? name : "");
        break;
    case BIND_AXIS:
        name = SDL_GetGamepadStringForAxis(static_cast<SDL_GamepadAxis>(b.code));
        snprintf(buffer, size, "pad:%s%c", name ? name : "", b.dir < 0 ? '-' : '+');
        break;
    default:
        snprintf(buffer, size, "none");
        break;
    }
    return buffer;
}

void input_save(int player)
{
    for (int a = 0; a < INPUT_ACTIONS; ++a) {
        const Binding* cur = s_state.bind[player][a];
        Binding def[INPUT_SLOTS];
        default_list(player, a, def);
        bool differs = false;
        for (int i = 0; i < INPUT_SLOTS; ++i) differs |= !same(cur[i], def[i]);
        std::string k = config_key(player, a);
        // An action at its defaults is still written when its key is present, or the old value
        // would come back at the next load.
        if (!differs && !config_get(k.c_str())) continue;
        std::string value;
        for (int i = 0; i < count(cur); ++i) {
            char text[96];
            binding_name(cur[i], text, sizeof text);
            // The size the value would reach, with 2 for the ", " before every entry but the
            // first: 10 characters so far and a 5-character entry make 17.
            size_t grown = value.size() + (value.empty() ? 0 : 2) + strlen(text);
            if (grown > SAVE_MAX) break; // whole entries only
            if (!value.empty()) value += ", ";
            value += text;
        }
        // An unbound action needs the word "none": config_get gives null for an empty value, so
        // the defaults would return at the next load.
        config_set(k.c_str(), value.empty() ? "none" : value.c_str());
    }
}

void input_set(int player, int action, Binding b)
{
    // Takes b away from all of this player's actions first, so one key or button does not drive
    // two of them. The other player's lists are not touched.
    for (auto& list : s_state.bind[player]) filter(list, [&](Binding x) { return !same(x, b); });
    Binding* list = s_state.bind[player][action];
    // Drops the action's bindings of b's own sort and keeps the other sort. With key A, pad west
    // and a new key B, the list becomes pad west, key B.
    filter(list, [&](Binding x) { return is_pad(x) != is_pad(b); });
    int n = count(list);
    // A list still full after the filter gives up its last entry to b.
    list[n < INPUT_SLOTS ? n : INPUT_SLOTS - 1] = b;
}

void input_defaults(int player, int action)
{
    default_list(player, action, s_state.bind[player][action]);
}

const Binding* input_bindings(int player, int action)
{
    return s_state.bind[player][action];
}

// Must see SDL's events for gamepads to work: pads are opened only here, on arrival, not by
// input_init.
void input_event(const SDL_Event* ev)
{
    if (ev->type == SDL_EVENT_GAMEPAD_ADDED) open_pad(ev->gdevice.which);
    if (ev->type == SDL_EVENT_GAMEPAD_REMOVED) close_pad(ev->gdevice.which);
}

bool input_held(int player, Binding b)
{
    int numkeys = 0;
    const bool* keys = SDL_GetKeyboardState(&numkeys);
    return held_with(player, b, keys, numkeys);
}

void input_read(HostInput* in)
{
    int numkeys = 0;
    const bool* keys = SDL_GetKeyboardState(&numkeys);
    input_read_keys(in, keys, numkeys);
}

// Button bits are only added, so the caller clears the button words beforehand; the coin word is
// overwritten. Bindings of one action are alternatives: any held one sets its bit.
void input_read_keys(HostInput* in, const bool* keys, int numkeys)
{
    bool coin = false;
    for (int p = 0; p < 2; ++p)
        for (int a = 0; a < INPUT_ACTIONS; ++a) {
            bool any = false;
            for (int i = 0; i < count(s_state.bind[p][a]); ++i)
                any = any || held_with(p, s_state.bind[p][a][i], keys, numkeys);
            if (!any) continue;
            if (a == INPUT_COIN)
                coin = true;
            else
                in->buttons[p] |= ACTIONS[a].bit;
        }
    // The host menu's gamepad shortcut holds Back, which is also a coin.
    if (input_menu_combo(0) || input_menu_combo(1)) s_state.coin_latch = true;
    // Only the change from released to held gives a coin. Held for three frames, it reads 1, 0, 0.
    // The latch is shared, so a second coin counts only after a frame in which neither player
    // holds one.
    in->coin = coin && !s_state.coin_latch ? 1 : 0;
    s_state.coin_latch = coin;
}

SDL_Gamepad* input_pad(int player)
{
    return s_state.pad[player];
}

// The ids are SDL's joystick instance ids, the same ones that gamepad events carry.
int input_pad_player(u32 id)
{
    for (int i = 0; i < 2; ++i)
        if (s_state.pad[i] && SDL_GetGamepadID(s_state.pad[i]) == id) return i;
    return -1;
}

bool input_menu_combo(int player)
{
    SDL_Gamepad* pad = s_state.pad[player];
    return pad && SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_BACK) &&
           SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
}

// The bindings stay as they are; input_init or input_defaults restores those.
void input_reset()
{
    for (SDL_Gamepad*& p : s_state.pad) {
        if (p) SDL_CloseGamepad(p);
        p = nullptr;
    }
    s_state.coin_latch = false;
}
