// Input bindings: the keyboard and two gamepads to the two players' arcade controls, kept
// in "zelt.cfg", and the frame's input record built from them.
#pragma once
#include "platform/frame.h"

union SDL_Event;
struct SDL_Gamepad;

constexpr int INPUT_ACTIONS = 12; // up, down, left, right, b1-b6, start, coin
constexpr int INPUT_COIN = 11;
constexpr int INPUT_SLOTS = 6; // bindings an action holds

enum BindKind : u8 { BIND_NONE, BIND_KEY, BIND_BUTTON, BIND_AXIS };

struct Binding {
    u8 kind;  // BindKind
    s8 dir;   // -1 or +1 for an axis
    u16 code; // scancode, gamepad button or gamepad axis
};

// Configuration name, bit in the button word (0 for the coin) and menu label of an action.
const char* input_action_name(int action);
u32 input_action_bit(int action);
const char* input_action_label(int action);

// Every action to its defaults, the gamepad mappings beside the program, then input_load.
void input_init();
// Replaces each action's bindings whose "p%d %s" key is in the configuration.
void input_load();
// Writes the player's actions that differ from their defaults, or whose keys are present.
void input_save(int player);
void input_set(int player, int action, Binding b);
void input_defaults(int player, int action);
// The action's bindings; the first BIND_NONE ends the list.
const Binding* input_bindings(int player, int action);
// The text of one binding as written to the configuration.
const char* binding_name(Binding b, char* buffer, int size);
// Parses a configuration value into out; gives the number of bindings. With refused, the
// first entry that names no key, button or axis is kept there (size bytes; "" when none).
int input_parse(const char* value, Binding out[INPUT_SLOTS], char* refused = nullptr, int size = 0);

// Gamepad arrival and removal.
void input_event(const SDL_Event* ev);
// Adds the held actions to the record's button words and sets its coin word.
void input_read(HostInput* in);
// The same with a given keyboard state (numkeys entries indexed by scancode).
void input_read_keys(HostInput* in, const bool* keys, int numkeys);
bool input_held(int player, Binding b);
SDL_Gamepad* input_pad(int player);
// 0 or 1 for the player whose gamepad has that joystick id, else -1.
int input_pad_player(u32 id);
// Whether that player's gamepad holds Back and the right shoulder together.
bool input_menu_combo(int player);
// Closes both gamepads and forgets the coin latch (tests).
void input_reset();
