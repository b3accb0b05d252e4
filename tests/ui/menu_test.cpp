// The host menu: a session driven by synthetic events, the settings rows, the gamepad
// shortcut and the stick, and its picture.
#include "tests/ui/ui_util.h"

#include <cstring>

namespace {
using Menu = UiTest;

// Drops the result of menu_event, which is 1 when the menu took the event; tests that check it
// call menu_event themselves.
void send(const SDL_Event& ev)
{
    menu_event(&ev);
}

// Sends separate first presses, not repeats, and no releases. The bindings store the scancode, so
// both codes must name the same key.
void key(SDL_Keycode k, SDL_Scancode s, int times = 1)
{
    for (int i = 0; i < times; ++i) send(key_down(k, s));
}

void down(int times = 1)
{
    key(SDLK_DOWN, SDL_SCANCODE_DOWN, times);
}
void right()
{
    key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
}
void left()
{
    key(SDLK_LEFT, SDL_SCANCODE_LEFT);
}
void enter()
{
    key(SDLK_RETURN, SDL_SCANCODE_RETURN);
}
void escape()
{
    key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
}
void open_menu()
{
    key(SDLK_F1, SDL_SCANCODE_F1);
}

// The row's text for the player shown, copied into a string before the local buffer goes.
std::string value(int row)
{
    char text[256];
    return menu_value(row, text, sizeof text);
}

// Goes down only, and relies on the cursor wrapping from the last row to row 0. The menu must be
// open and the row one the cursor stops at, or the loop does not end.
void go_to(int row)
{
    while (menu_view().row != row) down();
}
} // namespace

TEST_F(Menu, SessionRebindsAKeyAndSavesIt)
{
    SDL_Event f1 = key_down(SDLK_F1, SDL_SCANCODE_F1);
    EXPECT_EQ(menu_event(&f1), 1);
    ASSERT_TRUE(menu_is_open());
    down(4);
    // Binding rows have the numbers of their actions, so row 4 is b1.
    EXPECT_EQ(value(4), "A, PAD X");
    enter();
    EXPECT_TRUE(menu_view().waiting);
    // While the menu waits, a key is bound instead of working as a command. Q replaces the key A
    // and goes behind the gamepad binding that stays.
    key(SDLK_Q, SDL_SCANCODE_Q);
    EXPECT_FALSE(menu_view().waiting);
    EXPECT_EQ(value(4), "PAD X, Q");
    // Escape while waiting changes nothing; the next one closes.
    down();
    enter();
    escape();
    EXPECT_TRUE(menu_is_open());
    EXPECT_EQ(value(5), "S, PAD Y");
    escape();
    EXPECT_FALSE(menu_is_open());
    // Closing the menu saves. The folder had no file, so the new one starts with the heading line,
    // and b1 is the only action that differs from its defaults.
    EXPECT_EQ(cfg(), "# where each mode's data is (arcade=, dc=), the mode to start in when both "
                     "are found, and the settings\np1 b1 = pad:x, key:Q\n");

    // Empties the configuration in memory and reads the file again; input_init then sets the
    // defaults and puts the file's bindings over them. Q can now come only from the saved line.
    config_clear();
    config_load();
    input_init();
    open_menu();
    EXPECT_EQ(value(4), "PAD X, Q");
}

TEST_F(Menu, OnlyItsOwnKeysOpenItAndQuitPassesThrough)
{
    // An F1 press marked as a repeat does not open the menu.
    SDL_Event ev = key_down(SDLK_F1, SDL_SCANCODE_F1, true);
    EXPECT_EQ(menu_event(&ev), 0);
    ev = key_down(SDLK_A, SDL_SCANCODE_A);
    EXPECT_EQ(menu_event(&ev), 0);
    open_menu();
    // The same press of A as before, now taken because the menu is open.
    EXPECT_EQ(menu_event(&ev), 1);
    ev = SDL_Event{};
    ev.type = SDL_EVENT_QUIT;
    // Even the open menu leaves the quit event to its caller.
    EXPECT_EQ(menu_event(&ev), 0);
}

TEST_F(Menu, RowsWrapAndSidewaysSwitchesThePlayer)
{
    open_menu();
    // Up from row 0 goes to the last row, and down from there comes back.
    key(SDLK_UP, SDL_SCANCODE_UP);
    EXPECT_EQ(menu_view().row, MENU_DONE);
    down();
    EXPECT_EQ(menu_view().row, 0);
    right();
    EXPECT_EQ(menu_view().player, 1);
    EXPECT_EQ(value(0), "I, PAD D-UP, PAD STICK UP");
    left();
    EXPECT_EQ(menu_view().player, 0);
    send(key_down(SDLK_DOWN, SDL_SCANCODE_DOWN, true)); // repeats count for directions
    EXPECT_EQ(menu_view().row, 1);
    go_to(MENU_DONE);
    send(key_down(SDLK_RETURN, SDL_SCANCODE_RETURN, true)); // a repeat does not confirm
    EXPECT_TRUE(menu_is_open());
    enter();
    EXPECT_FALSE(menu_is_open());
    EXPECT_EQ(cfg(), ""); // nothing differs: nothing written
}

TEST_F(Menu, GamepadInputBindsForTheShownPlayer)
{
    testing::internal::CaptureStderr();
    VirtualPad pad("pad one");
    pump();
    testing::internal::GetCapturedStderr();
    open_menu();
    right(); // player 2
    down(4);
    // The only pad belongs to player 1, yet what it binds goes to player 2, whose bindings are
    // shown. This first press confirms the row; the next one is the binding.
    send(button_down(pad.id(), SDL_GAMEPAD_BUTTON_SOUTH));
    EXPECT_TRUE(menu_view().waiting);
    send(button_down(pad.id(), SDL_GAMEPAD_BUTTON_LEFT_SHOULDER));
    EXPECT_EQ(value(4), "R, PAD LB");
    // b3 has both shoulder buttons by default, so it keeps RB when b1 takes LB.
    EXPECT_EQ(value(6), "Y, PAD RB"); // taken from assist 1
    down();
    enter();
    // 20000 would count as a held direction in the game, where the limit is 16384, but binding
    // asks for more, so that a slightly moved stick is not bound.
    send(axis_motion(pad.id(), SDL_GAMEPAD_AXIS_LEFTY, 20000)); // not far enough
    EXPECT_TRUE(menu_view().waiting);
    send(axis_motion(pad.id(), SDL_GAMEPAD_AXIS_RIGHTX, -30000));
    EXPECT_EQ(value(5), "T, PAD R STICK LEFT");
    // Resets this row only: b1 keeps LB, as the saved file shows.
    send(button_down(pad.id(), SDL_GAMEPAD_BUTTON_WEST)); // X: back to the defaults
    EXPECT_EQ(value(5), "T, PAD Y");
    send(button_down(pad.id(), SDL_GAMEPAD_BUTTON_EAST));
    EXPECT_FALSE(menu_is_open());
    EXPECT_NE(cfg().find("p2 b1 = key:R, pad:leftshoulder\n"), std::string::npos) << cfg();
    EXPECT_NE(cfg().find("p2 b3 = key:Y, pad:rightshoulder\n"), std::string::npos) << cfg();
    // b2 is back at its defaults and player 1 was never changed, so neither is written.
    EXPECT_EQ(cfg().find("p1 "), std::string::npos) << cfg();
}

TEST_F(Menu, DeleteAndSetToDefault)
{
    input_set(0, 0, {BIND_KEY, 0, SDL_SCANCODE_W});
    // X is the default key of action 8, which loses it here.
    input_set(0, 1, {BIND_KEY, 0, SDL_SCANCODE_X});
    open_menu();
    EXPECT_EQ(value(0), "PAD D-UP, PAD STICK UP, W");
    key(SDLK_DELETE, SDL_SCANCODE_DELETE);
    // Delete resets one row. Action 8 does not get X back until all the defaults are set below,
    // since X still belongs to down.
    EXPECT_EQ(value(0), "Up, PAD D-UP, PAD STICK UP");
    EXPECT_EQ(value(8), "PAD B"); // X went to down
    go_to(MENU_DEFAULTS);
    enter();
    EXPECT_EQ(value(1), "Down, PAD D-DOWN, PAD STICK DOWN");
    EXPECT_EQ(value(8), "X, PAD B");
}

TEST_F(Menu, RendererToggleAndItsNote)
{
    open_menu();
    go_to(MENU_RENDERER);
    EXPECT_EQ(value(MENU_RENDERER), "< SOFT >");
    enter();
    // The GPU was tried and refused: the row stays on SOFT with a note, and the configuration says
    // "soft" too.
    EXPECT_EQ(value(MENU_RENDERER), "< SOFT  THE GPU COULD NOT START >");
    EXPECT_STREQ(config_get("renderer"), "soft");
    // From here on the GPU can start; SetUp turns this off again for the next test.
    g_test_gpu_possible = 1;
    right();
    EXPECT_EQ(value(MENU_RENDERER), "< GPU >");
    EXPECT_STREQ(config_get("renderer"), "gpu");
    left();
    EXPECT_EQ(value(MENU_RENDERER), "< SOFT >");
    EXPECT_STREQ(config_get("renderer"), "soft");
}

TEST_F(Menu, SoftwarePicturePresetsAndSprites)
{
    open_menu();
    EXPECT_EQ(value(MENU_PICTURE), "< EXACT >");
    EXPECT_EQ(value(MENU_SPRITES), "< SHARP  (GPU ONLY) >");
    go_to(MENU_PICTURE);
    // From "exact", three steps to the right go round all the presets and end where they began.
    const char* const steps[] = {"fast", "fast+half", "exact"};
    for (const char* s : steps) {
        right();
        EXPECT_STREQ(config_get("render"), s);
    }
    left();
    EXPECT_STREQ(config_get("render"), "fast+half");
    EXPECT_EQ(value(MENU_PICTURE), "< FAST+HALF >");
    // A value that is no preset: the step to the right leads to "exact".
    config_set("render", "nofog");
    right();
    EXPECT_STREQ(config_get("render"), "exact");

    down();
    const char* const filters[] = {"smooth", "pixel", "arcade", "sharp"};
    for (const char* f : filters) {
        enter();
        EXPECT_STREQ(config_get("sprites"), f);
    }
    // An unknown filter counts as "sharp", so one step to the left wraps round to "arcade".
    config_set("sprites", "blurry");
    left();
    EXPECT_STREQ(config_get("sprites"), "arcade");
}

TEST_F(Menu, GpuPicturePresets)
{
    g_test_gpu_possible = 1;
    renderer_set_gpu(1);
    // Resolution 2 with aa 1 matches no preset, so the row says that the file sets it. The first
    // step to the right leaves that for AUTO.
    config_set("resolution", "2");
    config_set("aa", "1");
    open_menu();
    EXPECT_EQ(value(MENU_PICTURE), "< AS ZELT.CFG SETS IT >");
    EXPECT_EQ(value(MENU_SPRITES), "< SHARP >");
    go_to(MENU_PICTURE);
    right();
    EXPECT_STREQ(config_get("resolution"), "auto");
    EXPECT_STREQ(config_get("aa"), "1");
    EXPECT_EQ(value(MENU_PICTURE), "< AUTO >");
    right();
    EXPECT_EQ(value(MENU_PICTURE), "< AUTO, AA 2X >");
    // Two steps back from AUTO, AA 2X: first AUTO, then the arcade's size.
    left();
    left();
    EXPECT_EQ(value(MENU_PICTURE), "< THE ARCADE'S 640 BY 480 >");
    EXPECT_STREQ(config_get("resolution"), "1");
    EXPECT_STREQ(config_get("aa"), "1");
    renderer_set_gpu(0);
}

TEST_F(Menu, GamepadShortcutAndStick)
{
    testing::internal::CaptureStderr();
    VirtualPad one("one"), two("two");
    pump();
    testing::internal::GetCapturedStderr();
    SDL_Event ev = button_down(two.id(), SDL_GAMEPAD_BUTTON_BACK);
    EXPECT_EQ(menu_event(&ev), 0); // Back alone
    // The event sent below names one button only, so the pad itself must hold both for the
    // shortcut to be seen.
    two.button(SDL_GAMEPAD_BUTTON_BACK, true);
    two.button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, true);
    ev = button_down(two.id(), SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
    EXPECT_EQ(menu_event(&ev), 1);
    ASSERT_TRUE(menu_is_open());
    // The menu opens on the player whose pad asked for it.
    EXPECT_EQ(menu_view().player, 1);

    // The stick counts once past 24000 and again only after coming back inside.
    const s16 ys[] = {24000, 24001, 32000, 0, -30000, -10, 30000};
    // 24000 does nothing, 24001 moves to row 1, and 32000 is the same push. 0 frees the stick,
    // -30000 moves up to row 0, -10 frees it again, and 30000 moves to row 1. The events come from
    // the other pad, which steers the menu as well.
    const int rows[] = {0, 1, 1, 1, 0, 0, 1};
    for (size_t i = 0; i < std::size(ys); ++i) {
        send(axis_motion(one.id(), SDL_GAMEPAD_AXIS_LEFTY, ys[i]));
        EXPECT_EQ(menu_view().row, rows[i]) << i;
    }
    // The vertical axis is still pushed at 30000; the horizontal one counts on its own.
    send(axis_motion(one.id(), SDL_GAMEPAD_AXIS_LEFTX, -30000));
    EXPECT_EQ(menu_view().player, 0);
}

TEST_F(Menu, PictureMatchesTheReference)
{
    input_set(0, 4, {BIND_KEY, 0, SDL_SCANCODE_Q});
    // -1 is the axis direction, here the right stick pushed up. Both changes put bindings other
    // than the defaults into the picture.
    input_set(0, 9, {BIND_AXIS, -1, SDL_GAMEPAD_AXIS_RIGHTY});
    open_menu();
    down(4);
    enter(); // waiting on LIGHT PUNCH
    std::vector<u32> pixels(640 * 480);
    // A background whose red grows to the right and green downwards, each from 0 to 255, so a
    // wrong pixel where it shows through is found too.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            pixels[y * 640 + x] = 0xFF000000u | (x * 255 / 639) << 16 | (y * 255 / 479) << 8 | 0x80;
    menu_draw(pixels.data(), 640, 480);
    expect_picture(pixels, "menu", dir.path());
}

TEST(MenuFont, GlyphsAndScale)
{
    // Lower case draws as upper case, blanks and unknown signs take a cell, scale 2 doubles.
    std::vector<u32> a(60 * 20), b(60 * 20);
    menu_text(a.data(), 60, 20, 0, 0, "a~b", 0xFFFFFFFF, 1);
    menu_text(b.data(), 60, 20, 0, 0, "A B", 0xFFFFFFFF, 1);
    EXPECT_EQ(a, b);
    // One character cell is 6 by 7 pixels, so 12 by 14 at scale 2, where each small pixel becomes
    // a 2 by 2 block.
    std::vector<u32> big(12 * 14), small(6 * 7);
    menu_text(big.data(), 12, 14, 0, 0, "&", 1, 2);
    menu_text(small.data(), 6, 7, 0, 0, "&", 1, 1);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(big[y * 12 + x], small[y / 2 * 6 + x / 2]);
    // Text reaching off a 4x4 picture draws only its part inside: the same pixels as the
    // matching window of a large picture, and nothing around the small one.
    std::vector<u32> whole(40 * 40, 7);
    // At scale 3 the two characters are 36 pixels wide. Starting at 18, they have the same offset
    // to the window at (20, 20) as the start at -2 has to the small picture.
    menu_text(whole.data(), 40, 40, 20 - 2, 20 - 2, "88", 1, 3);
    // 16 words of guard, the 16 pixels of the picture, and 16 more of guard, all 7, so that a
    // write outside the picture shows.
    std::vector<u32> guarded(16 + 4 * 4 + 16, 7);
    u32* tiny = guarded.data() + 16;
    menu_text(tiny, 4, 4, -2, -2, "88", 1, 3);
    // Without this count two empty pictures would also pass as equal.
    int inked = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(tiny[y * 4 + x], whole[(20 + y) * 40 + 20 + x]) << x << "," << y;
            inked += tiny[y * 4 + x] == 1;
        }
    EXPECT_GT(inked, 0) << "the part inside is drawn";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(guarded[i], 7u) << "before the picture, word " << i;
        EXPECT_EQ(guarded[16 + 16 + i], 7u) << "after the picture, word " << i;
    }
    // Wholly outside: the picture keeps every pixel.
    std::vector<u32> before(guarded);
    menu_text(tiny, 4, 4, 100, 100, "88", 1, 3);
    // The text ends at -100 + 36 = -64, left of the picture.
    menu_text(tiny, 4, 4, -100, 2, "88", 1, 3);
    EXPECT_EQ(guarded, before);
}
