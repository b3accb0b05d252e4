// Shared by the host interface tests: a fresh folder with an empty configuration, SDL's
// gamepads with virtual gamepads, synthetic events, and pictures checked by Pillow.
#pragma once
#include "host/config.h"
#include "host/input_sdl.h"
#include "host/main_sdl.h"
#include "host/menu_sdl.h"
#include "tests/support/test_util.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

extern int g_test_gpu_possible;

// Each test in a folder of its own (where a test run keeps "zelt.cfg"), with default
// bindings, no gamepads and the menu closed.
struct UiTest : ::testing::Test {
    TempDir dir;
    std::string old_cwd;
    void SetUp() override;
    void TearDown() override;
    std::string cfg() const { return read_file(dir.file("zelt.cfg")); }
};

// A virtual gamepad with every standard button and axis; detached with the object.
class VirtualPad {
  public:
    explicit VirtualPad(const char* name);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    SDL_JoystickID id() const { return m_id; }
    void button(SDL_GamepadButton b, bool down);
    void axis(SDL_GamepadAxis a, s16 value);

  private:
    SDL_JoystickID m_id;
    SDL_Joystick* m_joy;
};

// Pumps SDL's events and hands each to input_event; gives them.
std::vector<SDL_Event> pump();

SDL_Event key_down(SDL_Keycode key, SDL_Scancode scancode, bool repeat = false);
SDL_Event button_down(SDL_JoystickID pad, SDL_GamepadButton b);
SDL_Event axis_motion(SDL_JoystickID pad, SDL_GamepadAxis a, s16 value);

// Compares a 640x480 picture with the reference PNG in tests/ui; with ZELT_UI_REF_WRITE set
// the reference is written instead and the test fails (to be reviewed before it is committed).
void expect_picture(const std::vector<u32>& pixels, const std::string& ref_name,
                    const std::string& scratch_dir);
