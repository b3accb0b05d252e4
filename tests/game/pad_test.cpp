// The pads: the host's input bits through the console's controller record back into the
// game's switch word, the stick's sectors, key repeat, the fight's button configuration, the
// decide and cancel checks and the card-slot cursor.
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vms.h"
#include "platform/frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {
struct Pads : ::testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(sw_work, 0, sizeof sw_work);
        memset(pl_work, 0, sizeof pl_work);
        memset(&vms_work, 0, sizeof vms_work);
        *host_input() = HostInput{};
        pdInitPeripheral(0, nullptr, nullptr);
        net_play_flag = 0;
        net_side = 0;
        sys_set_init(2); // the default button assignments
    }
    void TearDown() override { *host_input() = HostInput{}; }
};

TEST_F(Pads, HostBitsComeBackAsTheSwitchWord)
{
    // Every bit of the host's input word but the service bit has its switch bit of the same
    // value: the controller map and the pad read undo each other.
    const u32 bits[] = {0x8000, 0x2000, 0x1000, 0x0800, 0x0400, 0x0200,
                        0x0100, 0x0080, 0x0040, 0x0020, 0x0010};
    std::vector<u32> words(std::begin(bits), std::end(bits));
    words.push_back(0xBFF0); // all of them
    words.push_back(0x0C00); // left and right together
    for (int pad = 0; pad < 2; pad++) {
        for (u32 w : words) {
            SetUp();
            host_input()->buttons[pad] = w | 0x4000; // the service bit has no pad bit
            pad_read();
            EXPECT_EQ(sw_work[pad].now, w) << pad << " " << std::hex << w;
            EXPECT_EQ(sw_work[pad].trigger, w);
            EXPECT_EQ(sw_work[pad ^ 1].now, 0);
            EXPECT_EQ(sw_work[pad].trigger_r, (w & 0x0010) ? 255 : 0);
            EXPECT_EQ(sw_work[pad].trigger_l, (w & 0x0080) ? 255 : 0);
            pad_read();
            EXPECT_EQ(sw_work[pad].trigger, 0);
            host_input()->buttons[pad] = 0;
            pad_read();
            EXPECT_EQ(sw_work[pad].release, w);
        }
    }
    // Network play brings its own inputs; port D has no keyboard.
    kbd_now = kbd_on = 0x40;
    net_play_flag = 1;
    host_input()->buttons[0] = 0x8000;
    pad_read();
    EXPECT_EQ(sw_work[0].now, 0);
    EXPECT_EQ(kbd_now | kbd_on, 0);
    EXPECT_EQ(static_cast<const KbdData*>(kbd_data), nullptr);
}

TEST_F(Pads, StickSectorsWhenNoDirectionIsHeld)
{
    static const PdPeripheralInfo pad_info = {1, {}};
    struct Case {
        s16 x, y;
        u32 on; // pad bits held
        u16 now;
    } cases[] = {
        {0, 100, 0, 0x1000},
        {100, 0, 0, 0x0400},
        {0, -100, 0, 0x2000},
        {-100, 0, 0, 0x0800},
        {71, 71, 0, 0x1400},
        {71, -71, 0, 0x2400},
        {-71, -71, 0, 0x2800},
        {-71, 71, 0, 0x1800},
        {-20, 100, 0, 0x1000},
        {70, 0, 0, 0},
        {80, 0, 0, 0},
        {81, 0, 0, 0x0400}, // beyond 80 only
        {0, 100, 0x0010, 0x2000},
        {100, 0, 0x0004, 0x0440}, // the pad's own
    };
    for (const Case& c : cases) {
        PdPeripheral p{};
        p.info = &pad_info;
        p.x1 = c.x;
        p.y1 = c.y;
        p.on = c.on;
        SwWork sw{};
        pad_sw_set(&sw, &p);
        EXPECT_EQ(sw.now, c.now) << c.x << "," << c.y;
        EXPECT_EQ(sw.analog_x, c.x);
        EXPECT_EQ(sw.analog_y, c.y);
    }
    PdPeripheral none{}; // no device: nothing held
    none.on = 0x0008;
    none.x1 = 100;
    SwWork sw{};
    sw.now = 0x8000;
    pad_sw_set(&sw, &none);
    EXPECT_EQ(sw.now, 0);
    EXPECT_EQ(sw.analog_x, 0);
    EXPECT_EQ(sw.release, 0x8000);
}

TEST_F(Pads, EachPadBitGivesItsSwitchBit)
{
    // The console pad's own bits, not the host's: the round trip above would pass with both
    // ends of the map wrong alike.
    static const PdPeripheralInfo pad_info = {1, {}};
    const struct {
        u32 pad;
        u16 sw;
    } cases[] = {
        {0x00010, 0x2000}, {0x00020, 0x1000}, {0x00040, 0x0800}, {0x00080, 0x0400},
        {0x000C0, 0x0C00}, {0x00008, 0x8000}, {0x00400, 0x0200}, {0x00200, 0x0100},
        {0x20000, 0x0080}, {0x00100, 0x0080}, {0x00004, 0x0040}, {0x00002, 0x0020},
        {0x10000, 0x0010}, {0x00001, 0x0010},
    };
    for (const auto& c : cases) {
        PdPeripheral p{};
        p.info = &pad_info;
        p.on = c.pad;
        SwWork sw{};
        pad_sw_set(&sw, &p);
        EXPECT_EQ(sw.now, c.sw) << std::hex << c.pad;
    }
}

TEST_F(Pads, RepeatAt36ThenEverySix)
{
    std::vector<int> fired;
    host_input()->buttons[0] = 0x0040;
    for (int f = 0; f < 60; f++) {
        pad_read();
        key_repeat(0);
        if (sw_work[0].repeat) {
            EXPECT_EQ(sw_work[0].repeat, 0x0040);
            fired.push_back(f);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{36, 42, 48, 54}));
    host_input()->buttons[0] = 0x0050; // a change starts the wait again
    fired.clear();
    for (int f = 0; f < 40; f++) {
        pad_read();
        key_repeat(0);
        if (sw_work[0].repeat) fired.push_back(f);
    }
    EXPECT_EQ(fired, (std::vector<int>{36}));
}

TEST_F(Pads, ButtonConfigurationWithEveryAssignment)
{
    const u16 button_bit[6] = {0x0200, 0x0100, 0x0040, 0x0020, 0x0080, 0x0010};
    const u16 func_bits[12] = {0x0200, 0x0100, 0x0040, 0x0020, 0x0080, 0x0010,
                               0x0300, 0x0060, 0x0240, 0x0120, 0x0090, 0x8040};
    for (int side = 0; side < 2; side++) {
        for (int b = 0; b < 6; b++) {
            for (u16 f = 0; f < 14; f++) { // 12 and 13 are past the table
                SetUp();
                option_w.button[side][b] = f;
                // start and the directions pass; 0x4000 is no button of the fight
                sw_work[side].now = button_bit[b] | 0x8000 | 0x2000 | 0x4000;
                pl_sw_config();
                const u16 want = 0x8000 | 0x2000 | func_bits[f < 12 ? f : b];
                for (int i = side; i < PL_MAX; i += 2) {
                    EXPECT_EQ(pl_work[i].sw_raw, want) << side << " " << b << " " << f;
                    EXPECT_EQ(pl_work[i].sw_trg, want);
                }
                EXPECT_EQ(pl_work[side ^ 1].sw_raw, 0);
                pl_sw_config();
                EXPECT_EQ(pl_work[side].sw_trg, 0);
                EXPECT_EQ(pl_work[side].sw_raw_old, want);
                sw_work[side].now = 0;
                pl_sw_config();
                EXPECT_EQ(pl_work[side + 4].sw_rel, want);
            }
        }
    }
}

TEST_F(Pads, DecideAndCancel)
{
    pad_read();
    struct Case {
        u8 mode;
        u16 trg[2];
        u16 kbd;
        s32 decide, decide_kbd, cancel;
    } cases[] = {
        {0, {0x0040, 0}, 0, 1, 1, 0}, {0, {0, 0x0040}, 0, 1, 1, 0},
        {0, {0x0010, 0}, 0, 0, 0, 0}, // the host's pads report no C or Z button
        {0, {0, 0x0020}, 0, 0, 0, 1}, {0, {0, 0}, 0x40, 0, 1, 0},
        {5, {0, 0x0040}, 0, 0, 0, 0}, // network: only the local pad counts
        {5, {0, 0x0020}, 0, 0, 0, 0}, {5, {0x0060, 0}, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Sys->game_mode = c.mode;
        sw_work[0].trigger = c.trg[0];
        sw_work[1].trigger = c.trg[1];
        kbd_on = c.kbd;
        EXPECT_EQ(decide_ck(), c.decide) << std::hex << c.trg[0] << " " << c.trg[1];
        EXPECT_EQ(decide_kbd_ck(), c.decide_kbd);
        EXPECT_EQ(cancel_ck(), c.cancel);
        EXPECT_EQ(decide_cancel_ck(), c.decide || c.cancel);
    }
    kbd_on = 0;

    // A pad that reports a C or a Z button decides with 0x0010 too.
    static const PdPeripheralInfo pad_info = {1, {}};
    static PdPeripheral cz[2];
    for (u32 support : {0x001u, 0x100u, 0x000u}) {
        for (int pad = 0; pad < 2; pad++) {
            cz[pad] = PdPeripheral{};
            cz[pad].info = &pad_info;
            cz[pad].support = support;
            port_peri[pad] = &cz[pad];
        }
        Sys->game_mode = 0;
        sw_work[0].trigger = 0;
        sw_work[1].trigger = 0x0010;
        EXPECT_EQ(decide_sw_get(1), support ? 0x50 : 0x40) << support;
        EXPECT_EQ(decide_ck(), support ? 1 : 0) << support;
    }
    port_peri[0] = port_peri[1] = nullptr;
}

TEST_F(Pads, CardSlotCursor)
{
    struct Case {
        u32 cards;
        s32 cursor;
        u16 trg;
        s32 to;
    } cases[] = {
        {0x21, 0, 0x0400, 5},   // right to the empty 2: the right row finds 5
        {0x05, 0, 0x0400, 2},   // right onto a card
        {0x03, 0, 0x1000, 1},   // down to the other socket
        {0x03, 1, 0x2000, 0},   // up from the second socket
        {0x41, 0, 0x0800, 6},   // left wraps
        {0x01, 6, 0x0400, 0},   // right wraps onto a card
        {0x00, 3, 0x0400, 3},   // no card anywhere: the slot itself
        {0x80, 2, 0, 7},        // nothing held: the nearest card
        {0x04, 2, 0, 2},        //
        {0xFF, -1, 0x0400, -1}, // no drive selected: nothing moves
    };
    for (const Case& c : cases) {
        vms_work.drive_mask = c.cards;
        vms_work.selected = c.cursor;
        vms_port_move(c.trg);
        EXPECT_EQ(vms_work.selected, c.to) << c.cards << " " << c.cursor;
    }
    // Every search row: with cards in entries k-7 of the row only, the search takes entry k.
    // The slot the move lands on is left empty unless it is entry k itself.
    const struct {
        u16 trg;
        const char* rows[8];
    } tables[] = {
        {0,
         {"12345670", "03254761", "03415672", "12504673", "25603714", "34712065", "74523016",
          "65432107"}},
        {0x2000,
         {"76325410", "67234501", "10547632", "01456723", "76321054", "67230145", "54321076",
          "45230167"}},
        {0x1000,
         {"32547610", "23456701", "10547632", "01456723", "32761054", "23016745", "54321076",
          "45230167"}},
        {0x0400,
         {"46357120", "57246031", "65730142", "74621053", "75012364", "64103275", "24713506",
          "35602417"}},
        {0x0800,
         {"42753106", "53642017", "13456720", "02547631", "01357642", "10246753", "20351764",
          "31240675"}},
    };
    for (const auto& t : tables) {
        for (int slot = 0; slot < 8; slot++) {
            const s32 to = (t.trg & 0x3000)   ? ((slot & 1) ? (slot - 1) & 7 : (slot + 1) & 7)
                           : (t.trg & 0x0800) ? (slot + 6) & 7
                           : (t.trg & 0x0400) ? (slot + 2) & 7
                                              : slot;
            for (int k = 0; k < 8; k++) {
                const char* row = t.rows[slot];
                u32 cards = 0;
                for (int j = k; j < 8; j++) cards |= 1u << (row[j] - '0');
                if (to != row[k] - '0') cards &= ~(1u << to);
                vms_work.drive_mask = cards;
                vms_work.selected = slot;
                vms_port_move(t.trg);
                EXPECT_EQ(vms_work.selected, row[k] - '0')
                    << std::hex << t.trg << " slot " << slot << " entry " << k;
            }
        }
    }

    vms_work.drive_mask = 0x24;
    EXPECT_EQ(vms_port_first(), 1);
    EXPECT_EQ(vms_work.selected, 2) << "the lowest card";
    vms_work.card_used = 1;
    vms_work.kept = 5;
    EXPECT_EQ(vms_port_first(), 1);
    EXPECT_EQ(vms_work.selected, 5) << "the kept drive";
    vms_work.kept = 4;
    EXPECT_EQ(vms_port_first(), 1);
    EXPECT_EQ(vms_work.selected, 2);
    for (u32 mask : {0u, 0xFFFFFFFFu}) { // empty, and pending while a drive is mounted
        vms_work.drive_mask = mask;
        vms_work.selected = 3;
        EXPECT_EQ(vms_port_first(), 0) << mask;
        EXPECT_EQ(vms_work.selected, -1) << mask;
    }
}
} // namespace
} // namespace home
