// Input bindings: parsing, writing, the replacement rules, gamepad slots and the frame's
// input record.
#include "platform/frame.h"
#include "tests/ui/ui_util.h"

namespace {
// Action numbers as input_bindings and input_set take them, with player 0 being the file's "p1".
// The plain 6 and 9 below are the same kind of number.
constexpr int UP = 0, DOWN = 1, B1 = 4, B2 = 5, START = 10, COIN = 11;

std::string names(int player, int action)
{
    std::string out;
    const Binding* b = input_bindings(player, action);
    // A list ends at its first BIND_NONE. A full list has no such mark, so the slot count ends the
    // loop instead.
    for (int i = 0; i < INPUT_SLOTS && b[i].kind != BIND_NONE; ++i) {
        char text[96];
        out += (out.empty() ? "" : ", ") + std::string(binding_name(b[i], text, sizeof text));
    }
    return out;
}

// A keyboard held in an array indexed by scancode. Keys stay down between calls of read(), and
// each call stands for one frame, so a test can hold a key over many frames.
struct Keys {
    bool down[SDL_SCANCODE_COUNT] = {};
    HostInput read()
    {
        HostInput in{};
        input_read_keys(&in, down, SDL_SCANCODE_COUNT);
        return in;
    }
};

using Input = UiTest;
} // namespace

TEST(InputParse, Cases)
{
    struct Case {
        std::string value;
        std::string parsed; // the bindings' texts joined by ", "
    };
    // 4 + 64 = 68 characters in one entry: it is dropped, and key:B after it must still be found.
    const std::string long_name = "key:" + std::string(64, 'x');
    // Unknown or empty names are skipped without taking a slot, and so is "none": seven entries of
    // it still leave room for key:Q. Of seven good keys the seventh, G, is dropped. A comma can
    // itself be a key's name or end one, so "key:,, " is the comma key followed by a separator.
    const Case cases[] = {
        {"key:A, pad:b", "key:A, pad:b"},
        {"key:Nosuchkey, pad:b", "pad:b"},
        {"none", ""},
        {"key:, pad:", ""},
        {long_name + ", key:B", "key:B"},
        {"key:A, key:B, key:C, key:D, key:E, key:F, key:G",
         "key:A, key:B, key:C, key:D, key:E, key:F"},
        {"none, none, none, none, none, none, key:Q", "key:Q"},
        {"pad:lefty-, pad:righttrigger+", "pad:lefty-, pad:righttrigger+"},
        {"pad:lefty, pad:nobutton+", ""},
        {"key:,, key:Keypad ,, pad:a", "key:,, key:Keypad ,, pad:a"},
        {"foo:A,key:B", ""},
    };
    for (const Case& c : cases) {
        Binding b[INPUT_SLOTS];
        int n = input_parse(c.value.c_str(), b);
        std::string got;
        for (int i = 0; i < n; ++i) {
            char text[96];
            got += (got.empty() ? "" : ", ") + std::string(binding_name(b[i], text, sizeof text));
        }
        EXPECT_EQ(got, c.parsed) << c.value;
        // Six bindings fill the array and leave no place for the end mark; b[6] would lie outside
        // it.
        if (n < INPUT_SLOTS) {
            EXPECT_EQ(b[n].kind, BIND_NONE);
        }
    }
}

TEST_F(Input, DefaultsOfBothPlayers)
{
    EXPECT_EQ(names(0, UP), "key:Up, pad:dpup, pad:lefty-");
    EXPECT_EQ(names(1, UP), "key:I, pad:dpup, pad:lefty-");
    EXPECT_EQ(names(0, 6), "key:D, pad:rightshoulder, pad:leftshoulder");
    EXPECT_EQ(names(1, 9), "key:H, pad:righttrigger+, pad:lefttrigger+");
    EXPECT_EQ(names(0, COIN), "key:5, pad:back");
    // Player 2 has no coin key by default, only Back on his own gamepad.
    EXPECT_EQ(names(1, COIN), "pad:back");
}

TEST_F(Input, BindingAKeyReplacesKeysOnlyAndLeavesOtherActions)
{
    // A is the default key of player 1's b1. Binding it to b2 takes it from b1, which keeps pad:x,
    // and replaces b2's own key; the new binding goes to the end of the list.
    input_set(0, B2, {BIND_KEY, 0, SDL_SCANCODE_A});
    EXPECT_EQ(names(0, B1), "pad:x");
    EXPECT_EQ(names(0, B2), "pad:y, key:A");
    EXPECT_EQ(names(1, B1), "key:R, pad:x"); // the other player keeps his

    // A gamepad binding replaces the action's gamepad bindings, not its key.
    input_set(0, UP, {BIND_BUTTON, 0, SDL_GAMEPAD_BUTTON_NORTH});
    // The north button is pad:y. It replaces both dpup and lefty- here, and b2, which had it until
    // now, is left with its key.
    EXPECT_EQ(names(0, UP), "key:Up, pad:y");
    EXPECT_EQ(names(0, B2), "key:A");

    // With all six slots taken the new binding replaces the sixth.
    write_file("zelt.cfg", "p1 start = pad:a, pad:b, pad:x, pad:y, pad:back, pad:guide\n");
    // config_load reads the file and input_load takes the bindings from what was read, so a newly
    // written file needs both, in this order.
    config_load();
    input_load();
    input_set(0, START, {BIND_KEY, 0, SDL_SCANCODE_Q});
    EXPECT_EQ(names(0, START), "pad:a, pad:b, pad:x, pad:y, pad:back, key:Q");
}

TEST_F(Input, SavingWritesChangesAndKnownKeysOnly)
{
    write_file("zelt.cfg", "p1 b1 = none\np2 down = key:K, pad:dpdown, pad:lefty+\n");
    config_load();
    input_load();
    // "none" is a stored choice: the action has no binding and does not fall back to its defaults.
    EXPECT_EQ(names(0, B1), "");
    EXPECT_EQ(names(1, DOWN), "key:K, pad:dpdown, pad:lefty+");

    input_set(0, UP, {BIND_KEY, 0, SDL_SCANCODE_W});
    input_save(0);
    input_save(1);
    // The two lines that were there keep their place and text, and the changed action is added
    // behind them. Actions that still have their defaults get no line.
    EXPECT_EQ(cfg(), "p1 b1 = none\n"
                     "p2 down = key:K, pad:dpdown, pad:lefty+\n"
                     "p1 up = pad:dpup, pad:lefty-, key:W\n");

    // Read back at the next start; a deleted line gives the defaults again.
    config_clear();
    input_init();
    config_load();
    input_load();
    EXPECT_EQ(names(0, UP), "pad:dpup, pad:lefty-, key:W");
    // The same file without its "p1 b1 = none" line. The configuration in memory is cleared before
    // loading, so that b1's answer comes from this file alone.
    write_file("zelt.cfg", "p1 up = pad:dpup, pad:lefty-, key:W\n");
    config_clear();
    config_load();
    input_init();
    EXPECT_EQ(names(0, B1), "key:A, pad:x");
}

TEST_F(Input, KeysSetTheirPlayersBits)
{
    Keys k;
    k.down[SDL_SCANCODE_A] = k.down[SDL_SCANCODE_UP] = true; // player 1: b1, up
    k.down[SDL_SCANCODE_2] = true;                           // player 2: start
    HostInput in = k.read();
    // 0x2000 for up and 0x0200 for b1 in one word.
    EXPECT_EQ(in.buttons[0], 0x2200u);
    EXPECT_EQ(in.buttons[1], 0x8000u);
    EXPECT_EQ(in.coin, 0u);
    EXPECT_EQ(in.test, 0u);
}

TEST_F(Input, HeldCoinGivesOneCoin)
{
    Keys k;
    k.down[SDL_SCANCODE_5] = true;
    int coins = 0;
    // The first read gives 1 and the other 29 give 0, although the key is down in all of them.
    for (int f = 0; f < 30; ++f) coins += k.read().coin;
    EXPECT_EQ(coins, 1);
    k.down[SDL_SCANCODE_5] = false;
    // This read sees the key up; only after that does the next press count as a new coin.
    EXPECT_EQ(k.read().coin, 0u);
    k.down[SDL_SCANCODE_5] = true;
    EXPECT_EQ(k.read().coin, 1u);
}

TEST_F(Input, GamepadSlotsArrivalAndRemoval)
{
    testing::internal::CaptureStderr();
    // Held by pointer so that it can be detached in the middle of the test, while the other pads
    // stay.
    auto first = std::make_unique<VirtualPad>("first pad");
    VirtualPad second("second pad"), third("third pad");
    // Slots are given out when input_event gets the arrival events, which pump passes on.
    pump();
    ASSERT_NE(input_pad(0), nullptr);
    EXPECT_EQ(input_pad_player(first->id()), 0);
    EXPECT_EQ(input_pad_player(second.id()), 1);
    // Both players have a pad already, so the third belongs to nobody.
    EXPECT_EQ(input_pad_player(third.id()), -1);

    // The id is copied first, since the object is gone when it is asked for below.
    SDL_JoystickID gone = first->id();
    first.reset();
    pump();
    EXPECT_EQ(input_pad(0), nullptr);
    EXPECT_EQ(input_pad_player(gone), -1);
    // The second pad stays with player 2 and does not move up.
    EXPECT_EQ(input_pad_player(second.id()), 1);

    VirtualPad fourth("fourth pad");
    pump();
    // The free slot goes to the pad that arrives now. The third, connected all along, did not get
    // it when the first left, and the log has no line for it.
    EXPECT_EQ(input_pad_player(fourth.id()), 0);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "player 1: first pad\nplayer 2: second pad\nplayer 1: controller gone\n"
                   "player 1: fourth pad\n");
}

TEST_F(Input, GamepadButtonsAndAxesReadOnlyTheirOwnPlayer)
{
    testing::internal::CaptureStderr();
    VirtualPad one("one"), two("two");
    pump();
    // Ends the capture and drops the text, which only keeps the arrival messages out of the test's
    // output.
    testing::internal::GetCapturedStderr();
    Keys k;
    one.button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    EXPECT_EQ(k.read().buttons[0], 0x0040u); // b4 on player 1's pad
    EXPECT_EQ(k.read().buttons[1], 0u);
    one.button(SDL_GAMEPAD_BUTTON_SOUTH, false);

    struct Case {
        s16 value;
        u32 bits;
    };
    // The stick counts only beyond 16384 either way: 16384 gives nothing, 16385 gives down
    // (0x1000) and -16385 gives up (0x2000).
    const Case cases[] = {{16384, 0},       {16385, 0x1000}, {-16384, 0},
                          {-16385, 0x2000}, {32767, 0x1000}, {-32768, 0x2000}};
    for (const Case& c : cases) {
        two.axis(SDL_GAMEPAD_AXIS_LEFTY, c.value);
        HostInput in = k.read();
        EXPECT_EQ(in.buttons[1], c.bits) << c.value;
        EXPECT_EQ(in.buttons[0], 0u);
    }
}

TEST_F(Input, MenuShortcutInsertsNoCoin)
{
    testing::internal::CaptureStderr();
    VirtualPad pad("pad");
    pump();
    testing::internal::GetCapturedStderr();
    Keys k;
    pad.button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, true);
    pad.button(SDL_GAMEPAD_BUTTON_BACK, true);
    // The buttons are read from SDL's current state: no event has been passed to input_event since
    // they went down.
    EXPECT_TRUE(input_menu_combo(0));
    EXPECT_EQ(k.read().coin, 0u);
    pad.button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, false);
    EXPECT_EQ(k.read().coin, 0u); // Back still held: the same press
    pad.button(SDL_GAMEPAD_BUTTON_BACK, false);
    // The result is not needed, but the read is: it sees Back released, so the press below is a
    // new one.
    k.read();
    pad.button(SDL_GAMEPAD_BUTTON_BACK, true);
    EXPECT_EQ(k.read().coin, 1u); // Back alone is the coin
}

TEST_F(Input, GamepadMappingsBesideTheProgram)
{
    const char* guid = "03000000aaaa0000bbbb000001000000";
    // SetUp has made the test's folder the current one, so the file lands there. SDL uses only
    // mappings for the platform it runs on, so this line counts on Linux alone.
    write_file("gamecontrollerdb.txt", "# mappings\n" + std::string(guid) +
                                           ",Shelf Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n");
    // Run again because the call in SetUp came before the file existed.
    input_init();
    char* mapping = SDL_GetGamepadMappingForGUID(SDL_StringToGUID(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Shelf Pad"), std::string::npos);
    SDL_free(mapping);
}
