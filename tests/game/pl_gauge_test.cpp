// The side super gauge, the power-ups and the armour on the fight harness's fighters:
// level-ups across 144 units, the double-gauge rule, spending and losses below 0, the gains
// of one hit for both sides, the exclusive power-ups, and armour absorbing hits up to its
// limit, forgetting them, shaking and breaking.
#include "game/flow.h"
#include "game/pause.h"
#include "game/pl_act.h"
#include "game/pl_gauge.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace home {
namespace {

// An attack record as the hit code hands it over (console RAM addresses only, so static).
u8 rec[32];

struct Gauge : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    PlayerWork* o = &pl_work[1];

    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        std::memset(rec, 0, sizeof rec);
    }
    void set(PlayerWork* w, int lv, int val)
    {
        *w->gauge_lv = static_cast<u8>(lv);
        *w->gauge_val = static_cast<s16>(val);
    }
};

TEST_F(Gauge, LevelsAcross144)
{
    struct Case {
        int lv, val, n, lv2, val2;
    };
    const Case cases[] = {
        {0, 0, 144, 0, 144},  // a full level's units do not yet rise
        {0, 100, 50, 1, 6},   // past 144: one level up, the rest kept
        {3, 144, 1, 4, 1},    //
        {4, 140, 10, 5, 0},   // level 5 is full: the value is held at 0
        {5, 0, 50, 5, 0},     // further gains change nothing
        {5, 30, 10, 5, 0},    //
        {1, 10, -20, 0, 134}, // a loss takes a level back
        {2, 0, -144, 1, 0},   //
        {0, 10, -20, 0, 0},   // at level 0 the value stops at 0
        {1, 10, -200, 0, 0},  // more than a level: empty
        {2, 50, 0, 2, 50},    // nothing for 0
    };
    for (const Case& c : cases) {
        set(p, c.lv, c.val);
        gauge_add(p, c.n);
        EXPECT_EQ(*p->gauge_lv, c.lv2) << c.lv << " " << c.val << " " << c.n;
        EXPECT_EQ(*p->gauge_val, c.val2) << c.lv << " " << c.val << " " << c.n;
    }
}

TEST_F(Gauge, TheSideSharesOneGaugeAndGainsOnlyInTheFight)
{
    set(p, 1, 20);
    set(o, 0, 0);
    gauge_add(&pl_work[2], 30); // side 0's second member
    EXPECT_EQ(*p->gauge_val, 50);
    EXPECT_EQ(*o->gauge_val, 0);

    vs_sys_work.state = 5; // the round is over: gains stop, losses still count
    gauge_add(p, 30);
    EXPECT_EQ(*p->gauge_val, 50);
    gauge_add(p, -10);
    EXPECT_EQ(*p->gauge_val, 40);
}

TEST_F(Gauge, TheVariableCounterPartnerGainsNothing)
{
    set(p, 1, 20);
    p->team_move = 3;
    gauge_add(p, -10); // not hit this frame: nothing at all
    EXPECT_EQ(*p->gauge_val, 20);
    p->struck = 1;
    gauge_add(p, 30); // hit: still no gain
    EXPECT_EQ(*p->gauge_val, 20);
    gauge_add(p, -10); // but a loss counts
    EXPECT_EQ(*p->gauge_val, 10);
}

TEST_F(Gauge, DoubleGaugeDoublesGainsAndLosses)
{
    // The network game's rule byte 5 is the double gauge.
    net_rule_init();
    net_rule_work.rule[5] = 1;
    net_rule_set();
    ASSERT_EQ(Sys->rule_g, 1);
    set(p, 0, 100);
    gauge_add(p, 30); // 60: past 144
    EXPECT_EQ(*p->gauge_lv, 1);
    EXPECT_EQ(*p->gauge_val, 16);
    gauge_add(p, -10); // 20 lost
    EXPECT_EQ(*p->gauge_lv, 0);
    EXPECT_EQ(*p->gauge_val, 140);
    catch_gauge_add(p); // a throw's 8, doubled
    EXPECT_EQ(*p->gauge_lv, 1);
    EXPECT_EQ(*p->gauge_val, 12);
}

TEST_F(Gauge, SpendingLevelsStopsAtZero)
{
    set(p, 3, 77);
    pl_gauge_sub(p, 2);
    EXPECT_EQ(*p->gauge_lv, 1);
    EXPECT_EQ(*p->gauge_val, 77);
    pl_gauge_sub(p, 3); // more levels than held: level 0, the value unchanged
    EXPECT_EQ(*p->gauge_lv, 0);
    EXPECT_EQ(*p->gauge_val, 77);
}

TEST_F(Gauge, SpeedUpHoldsTheGaugeOfFourCharacters)
{
    struct Case {
        u8 chr;
        bool held;
    };
    const Case cases[] = {{0x07, true}, {0x0A, true}, {0x31, true}, {0x39, true}, {0x08, false}};
    for (const Case& c : cases) {
        set(p, 0, 0);
        p->char_bit = c.chr < 32 ? 1u << c.chr : 0;
        p->char_bit2 = c.chr >= 32 ? 1u << (c.chr - 32) : 0;
        p->speed_up = 1;
        pl_gauge_add(p, 10);
        EXPECT_EQ(*p->gauge_val, c.held ? 0 : 10) << int(c.chr);
        p->speed_up = 0;
        pl_gauge_add(p, 10);
        EXPECT_EQ(*p->gauge_val, c.held ? 10 : 20) << int(c.chr);
    }
    // Held in the normal and throwing modes only, not while thrown or in damage.
    p->char_bit = 1u << 0x07;
    p->char_bit2 = 0;
    p->speed_up = 1;
    const int held_by_mode[4] = {1, 1, 0, 0};
    for (int mode = 0; mode < 4; mode++) {
        set(p, 0, 0);
        p->routine_no[1] = static_cast<u8>(mode);
        pl_gauge_add(p, 10);
        EXPECT_EQ(*p->gauge_val, held_by_mode[mode] ? 0 : 10) << mode;
    }
    p->routine_no[1] = 0;
    p->speed_up = 0;
}

TEST(GaugeGain, AttackerGainByComboAndAtLeastOne)
{
    struct Case {
        int base, combo, gain;
    };
    const Case cases[] = {
        {8, 0, 8},   {8, 1, 8},  {8, 2, 7},  {8, 4, 4},
        {8, 5, 2},   {8, 10, 1}, {8, 30, 1}, // the eleventh hit on: base/32, at least 1
        {64, 10, 2}, {1, 3, 1},              // below 32 units: 1
        {-8, 0, -8}, {-1, 9, -1}             // a negative base keeps its sign
    };
    for (const Case& c : cases)
        EXPECT_EQ(gauge_atck_gain(c.base, c.combo, 0), c.gain) << c.base << " " << c.combo;

    // Every entry of the combo table (a base of 64 shows each one), for every character:
    // the character table is 32 throughout.
    const int combo64[11] = {64, 64, 60, 56, 32, 16, 8, 4, 2, 2, 2};
    for (int chr = 0; chr <= CHAR_LAST; chr++)
        for (int combo = 0; combo <= 10; combo++)
            EXPECT_EQ(gauge_atck_gain(64, combo, chr), combo64[combo]) << chr << " " << combo;
}

TEST_F(Gauge, OneHitGivesBothSidesTheirGains)
{
    struct Case {
        u8 kind, gain_byte, own; // r[2], r[14]; the attacker's gauge_gain byte
        int d_gain, a_gain;
    };
    const Case cases[] = {
        {0x00, 6, 0x00, 6, 6},     // a normal attack: the attacker's byte for both
        {0x00, 0, 0x00, 0, 1},     // a byte of 0 counts 1 for the attacker
        {0x00, 6, 0x05, 5, 5},     // the record's own amount
        {0x10, 6, 0x00, 8, 8},     // a special move
        {0x40, 6, 0x00, 8, 8},     // ... by either of its bits
        {0x20, 6, 0x05, 1, 0},     // a super move: 1 for the defender only
        {0x00, 6, 0x45, 5, 0},     // bit 0x40: the attacker gains nothing
        {0x00, 0xF8, 0x00, 0, -8}, // a negative byte: the attacker loses
        {0x00, 0xF8, 0x40, 0, 0},  // ... unless bit 0x40 is set
    };
    for (const Case& c : cases) {
        set(p, 1, 50);
        set(o, 1, 50);
        rec[2] = c.kind;
        rec[14] = c.own;
        o->atck_rec = rec;
        o->at_pl = p;
        p->gauge_gain = c.gain_byte;
        dm_gauge_add(o);
        EXPECT_EQ(*o->gauge_val, 50 + c.d_gain) << int(c.kind) << " " << int(c.own);
        EXPECT_EQ(*p->gauge_val, 50 + c.a_gain) << int(c.kind) << " " << int(c.own);
    }
}

TEST_F(Gauge, PowerUpsAreExclusive)
{
    atck_plus_set(p, 300, 40);
    EXPECT_EQ(p->atck_up_time, 300);
    EXPECT_EQ(p->atck_up, 40);
    speed_up_set(p, 200); // a speed-up ends a running attack-up
    EXPECT_EQ(p->speed_time[1], 200);
    EXPECT_EQ(p->speed_up, 1);
    EXPECT_EQ(p->atck_up_time, 0);
    EXPECT_EQ(p->atck_up, 0);
    def_plus_set(p, 100, 24);
    EXPECT_EQ(p->def_up_time, 100);
    EXPECT_EQ(p->def_up, 24);
    EXPECT_EQ(p->speed_time[1], 0);
    EXPECT_EQ(p->speed_up, 0);
    atck_plus_set(p, 50, 48);
    EXPECT_EQ(p->def_up_time, 0);
    EXPECT_EQ(p->def_up, 0);
    atck_plus_set(p, 0, 48); // 0 frames ends it
    EXPECT_EQ(p->atck_up, 0);
    EXPECT_EQ(p->atck_up_time, 0);

    // The fighter's frame counts a power-up down and ends it.
    def_plus_set(p, 3, 24);
    fh_frames(3);
    EXPECT_EQ(p->def_up_time, 0);
    EXPECT_EQ(p->def_up, 0);
}

struct Armor : Gauge {};

TEST_F(Armor, DefaultsByCharacterOrFromTheCall)
{
    struct Case {
        u8 chr, reset, limit;
    };
    const Case cases[] = {
        {0x00, 50, 60}, {0x18, 40, 100}, {0x19, 40, 100}, {0x1A, 40, 140}, {0x3A, 50, 60}};
    for (const Case& c : cases) {
        p->kind = c.chr;
        p->armor_dmg = 9;
        p->armor_phase = 1;
        armor_set(p, 120, 0, 0);
        EXPECT_EQ(p->armor_time, 120);
        EXPECT_EQ(p->armor_reset, c.reset) << int(c.chr);
        EXPECT_EQ(p->armor_limit, c.limit) << int(c.chr);
        EXPECT_EQ(p->armor_dmg, 0);
        EXPECT_EQ(p->armor_phase, 0);
    }
    armor_set(p, 10, 0, 30);
    EXPECT_EQ(p->armor_reset, 0);
    EXPECT_EQ(p->armor_limit, 30);
}

TEST_F(Armor, AbsorbsBelowTheLimitAndBreaksAtIt)
{
    armor_set(p, 600, 0, 0); // 50 frames, limit 60
    p->atck_rec = rec;
    rec[15] = 25;
    EXPECT_EQ(armor_ck(p), 0);
    EXPECT_EQ(armor_ck(p), 0);
    EXPECT_EQ(p->armor_dmg, 50);
    EXPECT_EQ(p->armor_reset_time, 50);
    rec[15] = 10; // 60: at the limit the armour breaks
    p->armor_push[0] = 3.0f;
    EXPECT_EQ(armor_ck(p), 1);
    EXPECT_EQ(p->armor_dmg, 0);
    EXPECT_EQ(p->armor_push[0], 0.0f);
    rec[15] = 59;
    EXPECT_EQ(armor_ck(p), 0); // collected afresh
}

TEST_F(Armor, HitsGoThroughOutsideTheNormalStance)
{
    armor_set(p, 600, 0, 0);
    p->atck_rec = rec;
    rec[15] = 1;
    p->posture = 2; // airborne
    EXPECT_EQ(armor_ck(p), 1);
    p->posture = 3; // lying
    EXPECT_EQ(armor_ck(p), 1);
    p->posture = 0;
    p->act = 12; // dizzy
    EXPECT_EQ(armor_ck(p), 1);
    p->act = ACT_STAND;
    p->vital = 0;
    EXPECT_EQ(armor_ck(p), 1);
    p->vital = 100;
    p->routine_no[1] = 3; // in a damage reaction
    EXPECT_EQ(armor_ck(p), 1);
    p->routine_no[1] = 0;
    EXPECT_EQ(armor_ck(p), 0);
    EXPECT_EQ(p->armor_dmg, 1);
}

TEST_F(Armor, FiftyFramesWithoutAHitForgetTheDamage)
{
    armor_set(p, 600, 0, 0);
    p->atck_rec = rec;
    rec[15] = 40;
    ASSERT_EQ(armor_ck(p), 0);
    p->struck = 0;
    for (int f = 0; f < 49; f++) armor_move(p);
    EXPECT_EQ(p->armor_dmg, 40);
    armor_move(p);
    EXPECT_EQ(p->armor_dmg, 0);
    rec[15] = 40; // a fresh 40 is absorbed again
    EXPECT_EQ(armor_ck(p), 0);
}

TEST_F(Armor, AnAbsorbedHitShakesTheFighterThroughTheHitStop)
{
    armor_set(p, 600, 0, 0);
    p->struck = 5;
    p->catch_cnt = 0;
    Sys->frame_cnt = 0; // the shake is +4 design units on even frames, -4 on odd ones
    const f32 x0 = p->pos[0];
    armor_move(p);
    EXPECT_EQ(p->armor_phase, 1);
    EXPECT_EQ(p->catch_cnt, 6);
    EXPECT_NEAR(p->pos[0] - x0, 4 * 1.6666666f, 1e-4f);
    Sys->frame_cnt = 1;
    const f32 x1 = p->pos[0];
    armor_move(p);
    EXPECT_NEAR(p->pos[0] - x1, -4 * 1.6666666f, 1e-4f);
    int frames = 0;
    while (p->armor_phase == 1 && frames < 20) {
        p->catch_cnt--;
        armor_move(p);
        frames++;
    }
    EXPECT_EQ(p->armor_phase, 0);
    EXPECT_EQ(p->catch_cnt, 0);
    EXPECT_EQ(frames, 6);
}

TEST_F(Armor, OnlyAHitThisFrameInTheNormalModeWithVitalityStartsTheShake)
{
    struct Case {
        const char* what;
        u8 struck, mode;
        s16 vital;
        bool shakes;
    } cases[] = {
        {"hit this frame", 1, 0, 100, true},
        {"hit-received 63", 63, 0, 100, true},
        {"not hit", 0, 0, 100, false},
        {"hit-received 64", 64, 0, 100, false},
        {"in a damage reaction", 5, 3, 100, false},
        {"throwing", 5, 1, 100, false},
        {"without vitality", 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        armor_set(p, 600, 0, 0);
        p->struck = c.struck;
        p->routine_no[1] = c.mode;
        p->vital = c.vital;
        p->catch_cnt = 0;
        armor_move(p);
        EXPECT_EQ(p->armor_phase, c.shakes ? 1 : 0) << c.what;
        EXPECT_EQ(p->catch_cnt, c.shakes ? 6 : 0) << c.what;
    }
    p->routine_no[1] = 0;
    p->vital = 100;
}

TEST_F(Armor, AnAbsorbedHitKeepsTheDamagePushForFiveFrames)
{
    armor_set(p, 600, 0, 0);
    p->atck_rec = rec;
    p->at_pl = o;
    p->acc[0] = 0.25f; // the fighter's own acceleration survives the push's set-up
    armor_back_set(p, o);
    EXPECT_EQ(p->armor_push_time, 5);
    EXPECT_FLOAT_EQ(p->acc[0], 0.25f);
    const f32 spd = p->armor_push[0], acc = p->armor_push[1];
    // What the damage push gives for the same hit is what the armour keeps.
    dm_back_set(p, o);
    EXPECT_FLOAT_EQ(spd, p->spd[0]);
    EXPECT_FLOAT_EQ(acc, p->acc[0]);
}

TEST_F(Armor, ThePushSlowsToAStopWithinFiveFrames)
{
    p->armor_push[0] = 2.0f;
    p->armor_push[1] = -0.5f;
    p->armor_push_time = 5;
    p->catch_cnt = 0;
    const f32 x0 = p->pos[0];
    for (int f = 0; f < 8; f++) armor_back_move(p);
    EXPECT_FLOAT_EQ(p->pos[0], x0 + 2.0f + 1.5f + 1.0f + 0.5f);
    EXPECT_EQ(p->armor_push[0], 0.0f);

    p->armor_push[0] = 1.0f;
    p->armor_push[1] = 0.0f;
    p->armor_push_time = 5;
    const f32 x1 = p->pos[0];
    for (int f = 0; f < 8; f++) armor_back_move(p);
    EXPECT_FLOAT_EQ(p->pos[0], x1 + 5.0f); // five frames at most
}

TEST_F(Armor, AtTheEdgeBehindThePushMovesTheAttackerBack)
{
    struct Case {
        const char* what;
        u8 p_wall, o_wall;
        bool handed;
    } cases[] = {
        {"the edge behind the fighter", 2, 0, true},
        {"the edge in front of it", 1, 0, false},
        {"the attacker at its own edge", 2, 1, false},
    };
    for (const Case& c : cases) {
        p->face = 1; // facing +x, pushed toward -x: the left limit is behind it
        o->face = 0;
        p->at_pl = o;
        p->wall_hit = c.p_wall;
        o->wall_hit = c.o_wall;
        p->armor_push[0] = -2.0f;
        p->armor_push[1] = 0.5f;
        p->armor_push_time = 5;
        p->catch_cnt = 0;
        const f32 px = p->pos[0], ox = o->pos[0];
        armor_back_move(p);
        EXPECT_FLOAT_EQ(p->pos[0], c.handed ? px : px - 2.0f) << c.what;
        EXPECT_FLOAT_EQ(o->pos[0], c.handed ? ox + 2.0f : ox) << c.what;
        EXPECT_FLOAT_EQ(p->armor_push[0], -1.5f) << c.what;
    }
}

TEST_F(Armor, TheFightersFrameKeepsArmourOnWhileItCounts)
{
    armor_set(p, 3, 0, 0);
    fh_frame();
    EXPECT_EQ(p->armor_on, 1);
    fh_frames(3);
    EXPECT_EQ(p->armor_time, 0);
    EXPECT_EQ(p->armor_on, 0);
    EXPECT_EQ(p->armor_limit, 60);
}

} // namespace
} // namespace home
