// Combos and the score on two hand-built fighters (p side 0, o side 1) and p's partner q:
// the counts over hit sequences with the uncounted hits, assist and shot hits and the
// limit of 999; the first attack by a hit and by a throw; the combo's end when the victim
// recovers, with its bonus; the air-combo stages; BCD additions with carries and the
// score's limit; the hit score and the end-of-match bonuses.
#include "game/pl_act.h"
#include "game/pl_combo.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/game/fighter_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {

struct Combo : FighterRig {
    PlayerWork* q = nullptr; // side 0, member 1
    AttackRecord rec{};

    void SetUp() override
    {
        rig_setup(25, false);
        q = fighter(2, 200.0f, 1);
        q->opp = o;
        vs_sys_work.team[1] = q;
        for (ComboWork& c : combo_work) c = {};
        combo_bonus_off = 0;
        sys_work.players = 1;
        rec = {};
        rec.damage = 10;
    }
    void TearDown() override { combo_bonus_off = 0; }
    // The score of side s as its digits: high word then low word.
    static u64 score(int s)
    {
        return (static_cast<u64>(pl_work[s].score[1]) << 32) | pl_work[s].score[0];
    }
};

// One step of a sequence: who hits (0 p, 2 q, 6 a shot of q) and how.
enum Way { HIT2, HIT, ADD, SET };
struct Step {
    int by;
    Way way;
    u8 flags, hits; // record bytes 18 and 24
    int n;          // for ADD and SET
};

TEST_F(Combo, CountsOverHitSequences)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int p_cnt, q_cnt, dm_hits, side_cnt, side_hits, max_combo;
    };
    const Case cases[] = {
        {"three hits",
         {{0, HIT2, 0, 0, 0}, {0, HIT2, 0, 0, 0}, {0, HIT2, 0, 0, 0}},
         3,
         0,
         3,
         3,
         3,
         3},
        {"uncounted hit", {{0, HIT2, 0x10, 0, 0}, {0, HIT2, 0, 0, 0}}, 1, 0, 1, 1, 1, 1},
        {"multi-hit record", {{0, HIT2, 0, 5, 0}, {0, HIT2, 0, 1, 0}}, 2, 0, 2, 2, 6, 2},
        {"assist partner",
         {{0, HIT2, 0, 0, 0}, {2, HIT2, 0, 0, 0}, {6, HIT2, 0, 0, 0}},
         1,
         2,
         3,
         3,
         3,
         3},
        {"hits without record", {{0, HIT, 0, 0, 0}, {2, HIT, 0, 0, 0}}, 1, 1, 2, 2, 2, 2},
        {"add and set",
         {{0, HIT2, 0, 0, 0}, {0, ADD, 0, 0, 4}, {2, SET, 0, 0, 3}},
         5,
         3,
         3,
         8,
         8,
         8},
        {"limit",
         {{0, ADD, 0, 0, 990}, {0, HIT2, 0, 20, 0}, {0, ADD, 0, 0, 20}},
         999,
         0,
         999,
         999,
         999,
         999},
        {"set past limit", {{0, SET, 0, 0, 5000}}, 999, 0, 999, 999, 999, 999},
    };
    for (const Case& c : cases) {
        SetUp();
        Work shot{};
        shot.pl_slot = 2;
        for (const Step& s : c.steps) {
            Work* a = s.by == 6 ? &shot : static_cast<Work*>(&pl_work[s.by]);
            rec.flags = s.flags;
            rec.hits = s.hits;
            if (s.way == HIT2) combo_hit2(o, a, &rec);
            if (s.way == HIT) combo_hit(o, a);
            if (s.way == ADD) combo_add(o, &pl_work[s.by], s.n);
            if (s.way == SET) combo_set(o, &pl_work[s.by], s.n);
        }
        EXPECT_EQ(p->combo_cnt, c.p_cnt) << c.name;
        EXPECT_EQ(q->combo_cnt, c.q_cnt) << c.name;
        EXPECT_EQ(o->dm_hits, c.dm_hits) << c.name;
        EXPECT_EQ(o->dm_scale_cnt, c.dm_hits) << c.name;
        EXPECT_EQ(vs_sys_work.combo_cnt[0], c.side_cnt) << c.name;
        EXPECT_EQ(vs_sys_work.hit_cnt[0], c.side_hits) << c.name;
        EXPECT_EQ(vs_sys_work.max_combo[0], c.max_combo) << c.name;
        EXPECT_EQ(combo_w(p)->combo_best, c.p_cnt) << c.name;
        EXPECT_EQ(pl_combo_cnt(p), c.p_cnt) << c.name;
        EXPECT_EQ(vs_sys_work.combo_cnt[1], 0) << c.name;
    }
}

TEST_F(Combo, NewComboRestartsTheVictimsHudValues)
{
    o->vital = 100;
    o->vital_prev = 7;
    o->vital_lost = 30;
    rec.flags = 0x10; // an uncounted hit still opens the combo's HUD values
    combo_hit2(o, p, &rec);
    EXPECT_EQ(o->vital_prev, 100);
    EXPECT_EQ(o->vital_lost, 0);
    EXPECT_EQ(combo_w(o)->combo_vital, 100);
    EXPECT_EQ(o->dm_hits, 0);
    EXPECT_EQ(vs_sys_work.hit_cnt[0], 0);

    rec.flags = 0;
    combo_hit2(o, p, &rec);
    o->vital = 80;
    o->vital_lost = 20;
    combo_hit2(o, p, &rec); // inside the combo: kept
    EXPECT_EQ(o->vital_prev, 100);
    EXPECT_EQ(o->vital_lost, 20);
    EXPECT_EQ(combo_w(o)->combo_vital, 100);
    EXPECT_EQ(combo_w(o)->dm_hits_old, 1);
}

TEST_F(Combo, BestCombosKeptOnlyWhileTheRoundIsOn)
{
    combo_add(o, p, 4);
    vs_sys_work.state = 6;
    combo_add(o, p, 4);
    EXPECT_EQ(p->combo_cnt, 8);
    EXPECT_EQ(combo_w(p)->combo_best, 4);
    EXPECT_EQ(vs_sys_work.max_combo[0], 4);
}

TEST_F(Combo, FirstAttack)
{
    combo_hit(o, p); // throws and character hits give no first attack by themselves
    EXPECT_EQ(vs_sys_work.first_hit, 0);
    EXPECT_EQ(score(0), 0u);

    combo_hit2(p, o, &rec); // side 1 hits first
    EXPECT_EQ(vs_sys_work.first_hit, 0x81);
    EXPECT_EQ(score(1), 0x1000000u);
    combo_hit2(o, p, &rec);
    EXPECT_EQ(vs_sys_work.first_hit, 0x81);
    EXPECT_EQ(score(0), 0u);
    EXPECT_EQ(score(1), 0x1000000u);

    // A throw: the thrown fighter's thrower gets it, once, into its side's member-0 record.
    vs_sys_work.first_hit = 0;
    pl_work[1].score[0] = 0;
    o->catch_partner = q;
    first_atck_catch(o);
    EXPECT_EQ(vs_sys_work.first_hit, 0x80);
    EXPECT_EQ(score(0), 0x1000000u);
    EXPECT_EQ(q->score[0], 0u);
    first_atck_catch(o);
    EXPECT_EQ(score(0), 0x1000000u);
    p->catch_partner = nullptr;
    vs_sys_work.first_hit = 0;
    first_atck_catch(p); // nobody holds it
    EXPECT_EQ(vs_sys_work.first_hit, 0);
}

TEST_F(Combo, EndsWhenTheVictimRecoversWithItsBonus)
{
    struct Case {
        int hits;
        u32 bonus; // the score the combo's end adds
        u32 shown; // the side's last combo bonus
        bool bonus_off;
    };
    const Case cases[] = {
        {1, 0, 0, false},
        {2, 0x4000, 0, false},        // 2 x 2 x 1000, not kept for the banner
        {3, 0x9000, 0x9, false},      //
        {10, 0x100000, 0x100, false}, // 100,000
        {999, 0x98001000, 0x998001, false},
        {10, 0, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        vs_sys_work.first_hit = 0x80; // no first-attack score in the way
        combo_bonus_off = c.bonus_off;
        rec.guard = 0x10;
        for (int i = 0; i < c.hits; i++) combo_hit2(o, p, &rec);
        o->combo_mark = 0xFF;
        o->dizzy_mark = 0xFF;
        o->assist_hits = 2;
        p->air_finish = 1;
        combo_w(p)->combo_stage = 8;
        pl_act_set(o, 0); // back to standing: the combo against it ends
        EXPECT_EQ(pl_work[0].score[0], c.bonus) << c.hits;
        EXPECT_EQ(pl_work[0].score[1], c.hits == 999 ? 0x9u : 0u) << c.hits;
        EXPECT_EQ(vs_sys_work.combo_bonus[0], c.shown) << c.hits;
        EXPECT_EQ(vs_sys_work.combo_cnt[0], 0) << c.hits;
        EXPECT_EQ(vs_sys_work.hit_cnt[0], 0) << c.hits;
        EXPECT_EQ(o->dm_hits + o->dm_scale_cnt + o->combo_mark + o->dizzy_mark + o->assist_hits, 0);
        EXPECT_EQ(p->combo_cnt, 0) << c.hits;
        EXPECT_EQ(p->combo_kind, 0) << c.hits;
        EXPECT_EQ(p->air_finish, 0) << c.hits;
        EXPECT_EQ(combo_w(p)->combo_stage, 0) << c.hits;
        EXPECT_EQ(combo_w(p)->combo_stage_old, 8) << c.hits;
        EXPECT_EQ(combo_w(p)->combo_stage_all, 0) << c.hits;
        EXPECT_EQ(combo_w(p)->combo_best, c.hits) << c.hits;
        EXPECT_EQ(vs_sys_work.max_combo[0], c.hits) << c.hits;
    }
}

TEST_F(Combo, EndsOnlyWhenTheWholeSideIsOutOfIt)
{
    vs_sys_work.first_hit = 0x80;
    PlayerWork* o2 = fighter(3, 900.0f, 0); // the victim's partner, caught in the same combo
    for (int i = 0; i < 4; i++) combo_hit2(i & 1 ? o2 : o, p, &rec);
    o->combo_mark = o2->combo_mark = 0xFF;

    combo_reset(o);
    EXPECT_EQ(o->dm_hits, 0);
    EXPECT_EQ(vs_sys_work.combo_cnt[0], 4);
    EXPECT_EQ(p->combo_cnt, 4);
    EXPECT_EQ(score(0), 0u);

    pl_combo_ck(p); // the attacker's own recovery closes nothing of it
    EXPECT_EQ(vs_sys_work.combo_cnt[0], 4);

    combo_reset(o2);
    EXPECT_EQ(vs_sys_work.combo_cnt[0], 0);
    EXPECT_EQ(p->combo_cnt, 0);
    EXPECT_EQ(score(0), 0x16000u); // 4 x 4 x 1000
    combo_reset(o2);               // nothing left to close
    EXPECT_EQ(score(0), 0x16000u);
}

TEST_F(Combo, StagesAndAirCombo)
{
    struct Case {
        u8 p_posture, o_posture, guard, kind; // attacker, victim, record byte 2, combo kind before
        u8 stage, kind_after;
    };
    const Case cases[] = {
        {0, 0, 0x00, 0x00, 8, 0x00},  // ground normal attack
        {0, 2, 0x10, 0x00, 0, 0x10},  // a special gains its bit
        {2, 0, 0x40, 0x00, 1, 0x00},  // airborne, neither special nor normal
        {2, 2, 0x00, 0x00, 13, 0x00}, // airborne on airborne: without bit 0, no 2
        {2, 2, 0x20, 0x01, 7, 0x21},  // a super in the air
        {2, 0, 0x00, 0x01, 11, 0x01},
    };
    for (const Case& c : cases) {
        SetUp();
        p->posture = c.p_posture;
        o->posture = c.o_posture;
        p->combo_kind = c.kind;
        rec.guard = c.guard;
        combo_hit2(o, p, &rec);
        EXPECT_EQ(combo_w(p)->combo_stage, c.stage) << int(c.guard) << " " << int(c.kind);
        EXPECT_EQ(combo_w(p)->combo_stage_all, c.stage);
        EXPECT_EQ(p->combo_kind, c.kind_after) << int(c.guard) << " " << int(c.kind);
        if (c.guard & 0x30) {
            EXPECT_EQ(combo_w(p)->combo_kind_old, c.kind);
        }
    }

    // Qualifying needs the three stage bits together and more than 2 hits. In a super jump
    // (after a launcher) the third air hit on an airborne victim qualifies; in a normal
    // jump the combo never does; a ground hit in between keeps what the combo gathered.
    struct Air {
        u8 sjump;
        int hits;
        u8 stage_all, kind;
    };
    const Air air[] = {{1, 2, 0x0F, 0x00}, {1, 3, 0x0F, 0x01}, {0, 5, 0x0D, 0x00}};
    for (const Air& c : air) {
        SetUp();
        p->posture = o->posture = 2;
        p->sjump = c.sjump;
        for (int i = 0; i < c.hits; i++) combo_hit2(o, p, &rec);
        EXPECT_EQ(combo_w(p)->combo_stage_all, c.stage_all) << c.hits;
        EXPECT_EQ(p->combo_kind, c.kind) << int(c.sjump) << " " << c.hits;
    }
    SetUp();
    p->posture = o->posture = 2;
    p->sjump = 1;
    combo_hit2(o, p, &rec);
    p->posture = o->posture = 0; // landed, hits on the ground, then up again
    p->sjump = 0;
    combo_hit2(o, p, &rec);
    EXPECT_EQ(combo_w(p)->combo_stage, 8);
    EXPECT_EQ(combo_w(p)->combo_stage_old, 15);
    EXPECT_EQ(combo_w(p)->combo_stage_all, 0x0F);
    combo_hit2(o, p, &rec);
    EXPECT_EQ(p->combo_kind, 0x01);
    combo_reset(o); // the combo's end clears the qualification
    EXPECT_EQ(p->combo_kind, 0x00);
}

TEST_F(Combo, DamageScalingClearedForTheOpponents)
{
    PlayerWork* o2 = fighter(3, 900.0f, 0);
    o->dm_scale_cnt = 5;
    o2->dm_scale_cnt = 3;
    q->dm_scale_cnt = 4;
    combo_dm_clr(p);
    EXPECT_EQ(o->dm_scale_cnt, 0);
    EXPECT_EQ(o2->dm_scale_cnt, 0);
    EXPECT_EQ(q->dm_scale_cnt, 4);
}

TEST(Bcd, BytesWithCarry)
{
    struct Case {
        u8 a, b, carry_in, sum, carry_out;
    };
    const Case cases[] = {
        {0x00, 0x00, 0, 0x00, 0}, {0x12, 0x34, 0, 0x46, 0}, {0x09, 0x01, 0, 0x10, 0},
        {0x45, 0x55, 0, 0x00, 1}, {0x99, 0x01, 0, 0x00, 1}, {0x99, 0x99, 1, 0x99, 1},
        {0x50, 0x49, 1, 0x00, 1}, {0x98, 0x00, 1, 0x99, 0}, {0x90, 0x10, 0, 0x00, 1},
    };
    for (const Case& c : cases) {
        bcd_carry = c.carry_in;
        EXPECT_EQ(bcd_add(c.a, c.b), c.sum) << std::hex << int(c.a) << " " << int(c.b);
        EXPECT_EQ(bcd_carry, c.carry_out) << std::hex << int(c.a) << " " << int(c.b);
    }
    const std::pair<u32, u32> conv[] = {
        {0, 0}, {7, 7}, {10, 0x10}, {432, 0x432}, {998001, 0x998001}};
    for (auto [n, bcd] : conv) EXPECT_EQ(bcd_conv(n), bcd) << n;
}

TEST(Bcd, ScoreCarriesAndLimit)
{
    struct Case {
        u32 hi, lo, add_hi, add_lo, want_hi, want_lo;
    };
    const Case cases[] = {
        {0x0, 0x00000000, 0x0, 0x1000000, 0x0, 0x01000000},
        {0x0, 0x00009999, 0x0, 0x1, 0x0, 0x00010000},          // through the bytes
        {0x0, 0x99999999, 0x0, 0x1, 0x1, 0x00000000},          // into the high word
        {0x12, 0x50000000, 0x3, 0x60000000, 0x16, 0x10000000}, //
        {0x998, 0x99999999, 0x0, 0x1, 0x999, 0x00000000},      // 99,900,000,000 is allowed
        {0x999, 0x00000000, 0x0, 0x99999999, 0x999, 0x99999999},
        {0x999, 0x99999999, 0x0, 0x1, 0x999, 0x99999999}, // stops at eleven nines
        {0x990, 0x0, 0x10, 0x0, 0x999, 0x99999999},       //
        {0x999, 0x0, 0x99999999, 0x0, 0x999, 0x99999999}, // a carry past the high word
    };
    for (const Case& c : cases) {
        u32 s[2] = {c.lo, c.hi};
        score_bcd_add(s, c.add_hi, c.add_lo);
        EXPECT_EQ(s[1], c.want_hi) << std::hex << c.hi << ":" << c.lo;
        EXPECT_EQ(s[0], c.want_lo) << std::hex << c.hi << ":" << c.lo;
    }
}

TEST_F(Combo, ScoreGoesToTheSidesFirstRecord)
{
    score_add(q, 0, 0x700000);
    EXPECT_EQ(score(0), 0x700000u);
    EXPECT_EQ(q->score[0], 0u);
    sys_work.players = 3; // two human players: nobody scores
    score_add(p, 0, 0x700000);
    score_add(o, 0, 0x700000);
    EXPECT_EQ(score(0), 0x700000u);
    EXPECT_EQ(score(1), 0u);

    sys_work.players = 1;
    const std::pair<u8, u32> hit[] = {{0, 0x100},   {4, 0x100},   {10, 0x200},  {24, 0x500},
                                      {49, 0x3000}, {50, 0x5000}, {255, 0x5000}};
    for (auto [damage, points] : hit) {
        o->score[0] = 0;
        rec.damage = damage;
        hit_score_add(o, &rec);
        EXPECT_EQ(o->score[0], points) << int(damage);
    }
}

TEST_F(Combo, EveryEntryOfTheScoreTables)
{
    // The hit score by min(damage / 5, 10), the time bonus by min(time left / 10, 9) and the
    // no-KO bonus by the won matches without a loss (capped at 4), both in millions.
    const u32 hit[11] = {0x100,  0x100,  0x200,  0x300,  0x500, 0x1000,
                         0x1500, 0x2000, 0x2500, 0x3000, 0x5000};
    for (int i = 0; i < 11; i++) {
        o->score[0] = 0;
        rec.damage = static_cast<u8>(i * 5 + 4);
        hit_score_add(o, &rec);
        EXPECT_EQ(o->score[0], hit[i]) << i;
    }
    const u32 millions[10] = {0x0, 0x1, 0x3, 0x5, 0x10, 0x20, 0x40, 0x60, 0x80, 0x100};
    for (int i = 0; i < 10; i++) {
        vs_sys_work.time_sec = static_cast<u8>(i * 10 + 9);
        u32 hi, lo;
        time_bonus(&hi, &lo);
        EXPECT_EQ(hi, millions[i] >> 8) << i;
        EXPECT_EQ(lo, millions[i] << 24) << i;
    }
    const u32 no_ko[5] = {0x0, 0x30, 0x60, 0x90, 0x100};
    vs_sys_work.winner = 0;
    for (int i = 0; i < 6; i++) {
        vs_sys_work.no_loss_wins[0] = static_cast<u8>(i);
        u32 hi, lo;
        no_ko_bonus(&hi, &lo);
        EXPECT_EQ(hi, no_ko[i < 4 ? i : 4] >> 8) << i;
        EXPECT_EQ(lo, no_ko[i < 4 ? i : 4] << 24) << i;
    }
}

TEST_F(Combo, EndOfMatchBonuses)
{
    struct Case {
        s8 winner;
        s16 v0, v1, v2;
        u8 time, no_loss;
        u32 vital_hi, vital_lo, time_hi, time_lo, ko_hi, ko_lo;
    };
    const Case cases[] = {
        // A full team: (600 + 900) x 100,000; 99 counts: 100,000,000.
        {1, 144, 144, 144, 99, 0, 0x1, 0x50000000, 0x1, 0x0, 0x0, 0x0},
        // 216 of 432: 300 + 300 for the one full member; 35 counts: 5,000,000.
        {0, 144, 72, 0, 35, 2, 0x0, 0x60000000, 0x0, 0x05000000, 0x0, 0x60000000},
        {0, 1, 0, 0, 9, 7, 0x0, 0x100000, 0x0, 0x0, 0x1, 0x0}, // 1 x 200 / 144 = 1: 100,000
        {1, 0, 0, 0, 200, 4, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0},    // a timer read as negative
        {-1, 144, 144, 144, 50, 3, 0x0, 0x0, 0x0, 0x20000000, 0x0, 0x0}, // a draw
    };
    for (const Case& c : cases) {
        SetUp();
        const int w = c.winner < 0 ? 0 : c.winner;
        vs_sys_work.winner = c.winner;
        pl_work[w].vital = c.v0;
        pl_work[w + 2].vital = c.v1;
        pl_work[w + 4].vital = c.v2;
        vs_sys_work.time_sec = c.time;
        vs_sys_work.no_loss_wins[w] = c.no_loss;
        u32 hi, lo;
        vital_bonus(&hi, &lo);
        EXPECT_EQ(hi, c.vital_hi) << int(c.v0) << " " << int(c.v1) << " " << int(c.v2);
        EXPECT_EQ(lo, c.vital_lo) << int(c.v0) << " " << int(c.v1) << " " << int(c.v2);
        time_bonus(&hi, &lo);
        EXPECT_EQ(hi, c.time_hi) << int(c.time);
        EXPECT_EQ(lo, c.time_lo) << int(c.time);
        no_ko_bonus(&hi, &lo);
        EXPECT_EQ(hi, c.ko_hi) << int(c.no_loss);
        EXPECT_EQ(lo, c.ko_lo) << int(c.no_loss);
    }

    // The sum, in BCD, added to the winner's score.
    SetUp();
    vs_sys_work.winner = 1;
    pl_work[1].vital = pl_work[3].vital = pl_work[5].vital = 144;
    vs_sys_work.time_sec = 99;
    vs_sys_work.no_loss_wins[1] = 4;
    pl_work[1].score[0] = 0x50000000;
    u32 hi, lo;
    bonus_add(&hi, &lo);
    EXPECT_EQ(hi, 0x3u); // 150,000,000 + 100,000,000 + 100,000,000
    EXPECT_EQ(lo, 0x50000000u);
    EXPECT_EQ(score(1), 0x400000000u);
    EXPECT_EQ(score(0), 0u);
}

} // namespace
} // namespace home
