/*
 * Gives each interface test a clean start, made-up input and a picture check. The fixture moves
 * the process into the test's folder and resets configuration, bindings and menu, which are shared
 * by the whole process. Input takes two ways: a VirtualPad changes the state SDL itself reports,
 * and pump passes the resulting events to input_event, while the event builders only fill a
 * structure that the test hands on, leaving SDL's state as it was. SetUp must have started SDL
 * before a VirtualPad is made. Pictures go to a BMP file that Pillow compares with the reference.
 */
#include "tests/ui/ui_util.h"

#include "host/bmp.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

void UiTest::SetUp()
{
    // Started once per process; later tests check the kept result.
    static bool s_sdl = SDL_Init(SDL_INIT_GAMEPAD);
    ASSERT_TRUE(s_sdl) << SDL_GetError();
    old_cwd = std::filesystem::current_path();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    config_clear();
    input_reset();
    // Reads bindings from the configuration, so that must be cleared first.
    input_init();
    menu_reset();
    g_test_gpu_possible = 0;
    renderer_set_gpu(0);
}

void UiTest::TearDown()
{
    input_reset();
    menu_reset();
    // The test's pads are gone by now; this takes their removal events out of the queue before the
    // next test.
    pump();
    config_clear();
    ASSERT_EQ(chdir(old_cwd.c_str()), 0);
}

VirtualPad::VirtualPad(const char* name)
{
    SDL_VirtualJoystickDesc d;
    // Clears the structure and sets its size field, so it must come before the other fields are
    // filled.
    SDL_INIT_INTERFACE(&d);
    d.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    d.naxes = SDL_GAMEPAD_AXIS_COUNT;
    d.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    d.name = name;
    m_id = SDL_AttachVirtualJoystick(&d);
    m_joy = m_id ? SDL_OpenJoystick(m_id) : nullptr;
}

VirtualPad::~VirtualPad()
{
    if (m_joy) SDL_CloseJoystick(m_joy);
    if (m_id) SDL_DetachVirtualJoystick(m_id);
}

void VirtualPad::button(SDL_GamepadButton b, bool down)
{
    SDL_SetJoystickVirtualButton(m_joy, b, down);
    // SDL applies the new value only at an update, so a read right after this call sees it.
    SDL_UpdateJoysticks();
}

void VirtualPad::axis(SDL_GamepadAxis a, s16 value)
{
    SDL_SetJoystickVirtualAxis(m_joy, a, value);
    SDL_UpdateJoysticks();
}

std::vector<SDL_Event> pump()
{
    std::vector<SDL_Event> out;
    SDL_UpdateJoysticks();
    SDL_PumpEvents();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        input_event(&ev);
        out.push_back(ev);
    }
    return out;
}

SDL_Event key_down(SDL_Keycode key, SDL_Scancode scancode, bool repeat)
{
    SDL_Event ev{};
    ev.type = SDL_EVENT_KEY_DOWN;
    ev.key.key = key;
    ev.key.scancode = scancode;
    ev.key.repeat = repeat;
    ev.key.down = true;
    return ev;
}

SDL_Event button_down(SDL_JoystickID pad, SDL_GamepadButton b)
{
    SDL_Event ev{};
    ev.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    ev.gbutton.which = pad;
    ev.gbutton.button = static_cast<u8>(b);
    ev.gbutton.down = true;
    return ev;
}

SDL_Event axis_motion(SDL_JoystickID pad, SDL_GamepadAxis a, s16 value)
{
    SDL_Event ev{};
    ev.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    ev.gaxis.which = pad;
    ev.gaxis.axis = static_cast<u8>(a);
    ev.gaxis.value = value;
    return ev;
}

void expect_picture(const std::vector<u32>& pixels, const std::string& ref_name,
                    const std::string& scratch_dir)
{
    std::string bmp = scratch_dir + "/" + ref_name + ".bmp";
    ASSERT_TRUE(save_bmp(bmp.c_str(), pixels.data(), 640, 480));
    std::string ref = std::string(UI_REF_DIR) + "/" + ref_name + ".png";
    if (getenv("ZELT_UI_REF_WRITE")) {
        python("from PIL import Image; Image.open('" + bmp + "').convert('RGB').save('" + ref +
               "', optimize=True)");
        // A run that writes its references proves nothing: review them, run again.
        FAIL() << "rewrote " << ref << "; review it and run again without ZELT_UI_REF_WRITE";
    }
    std::string r = python("from PIL import Image, ImageChops; a = Image.open('" + bmp +
                           "').convert('RGB'); b = Image.open('" + ref +
                           "').convert('RGB'); print(a.size == b.size and "
                           "ImageChops.difference(a, b).getbbox())");
    // Pillow's getbbox gives None when no pixel differs. Both pictures are converted to RGB, so
    // the top byte of a pixel is not compared.
    EXPECT_EQ(r, "None\n") << ref_name << ": the picture differs from " << ref
                           << " (differing box, or False for another size)";
}
