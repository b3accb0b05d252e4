// Damage, guard and vitality on the fight harness's fighters with hand-written attack records
// in the attacker's table: the scaling formula as a table, a hit and a knock-out through
// pl_damage, the guard rules, chip damage, the resting partners' red recovery, the training
// refill and the drain, and the marks.
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/pl_damage.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/game/char_data.h"
#include "tests/game/ef_probe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace home {
namespace {

// The tests here put two fighters through the damage code and check what it leaves in their work
// records. SetUp starts a fight, makes the scale factors neutral and clears one attack record
// inside the attacker's own table. A test then edits that record or the fighters, calls hit() to
// fill the defender's hit work and run pl_damage, and reads back vitality, reaction and counters.
// Other tests call the scaling, throw, recovery, drain or mark functions directly. The state is
// global, so table-driven tests call SetUp again for each row that needs a fresh fight, and
// TearDown clears the rule switches.
struct Damage : ::testing::Test {
    PlayerWork* a = &pl_work[0]; // side 0, the attacker
    PlayerWork* d = &pl_work[1]; // side 1, the defender
    AttackRecord* r = nullptr;   // attack number 5 of a's table

    void SetUp() override
    {
        FightOpts opts;
        opts.chars = {0x00, 0x00, 0x02, 0x03, 0x04, 0x05}; // both point members: rate 32/32
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        sys_work.damage_level = 1; // 32/32
        sys_work.training = 0;
        dm_training_guard = 0;
        a->handicap = d->handicap = 2; // 32/32
        a->cpu = d->cpu = 0;
        // The cast comes before the addition, so 5 counts whole records, not bytes. The pointer
        // has to be taken after fh_start, and it aims into the attacker's live table, so whatever
        // a test writes through r is what pl_damage finds for atck_no 5.
        r = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
        // Zeroing the record gives a plain blow: guard class 0, no flags, kind 0 and no stun
        // values of its own. Tests set just the fields they are about.
        std::memset(r, 0, sizeof *r);
        r->damage = 20;
        r->angle = 4;
        r->power = 6;
        r->mark = 0x80; // no hit mark unless a case asks for one
        a->atck_no = 5;
        // The attacker stands on the left and the defender on the right, 100 units apart. The
        // facing expectations and the contact point's numbers both build on these positions.
        a->pos[0] = -50.0f;
        d->pos[0] = 50.0f;
        a->face = a->facing = 1;
        d->face = d->facing = 0;
        for (PlayerWork* p : {a, d}) {
            // A full 144 keeps the low-vitality scaling out of play, which the formula table shows
            // starting somewhere at or below 36.
            p->vital = p->vital_red = 144;
            p->routine_no[1] = p->routine_no[2] = 0;
            p->act = ACT_STAND;
            p->posture = 0;
            p->ko = 0;
            p->catch_cnt = 0;
            p->stun_res = 80;
        }
        ef_calls_clear();
        data_fault_reset();
    }
    void TearDown() override
    {
        // The rule switches are cleared here and not in SetUp, so a test that calls SetUp in a
        // loop must write the rules it varies on each pass.
        sys_work.rule_h = sys_work.rule_i = sys_work.rule_j = sys_work.rule_k = 0;
        sys_work.rule_l = sys_work.rule_m = sys_work.training = 0;
        dm_training_guard = 0;
    }
    // What the hit detection leaves on d before it hands the hit over.
    void hit()
    {
        // The attack number and facings are read from the fighters at this moment, so a test must
        // change atck_no or face before calling hit(). Nothing is restored afterwards: a second
        // call strikes the defender with the vitality and reaction the first one left.
        HitWork* h = hit_w(d);
        h->dm_wk = a;
        h->dm_pl = a;
        h->dm_atck_no = a->atck_no;
        h->face_at = a->face;
        h->face_own = d->face;
        d->at_pl = a;
        pl_damage(d);
    }
    static int calls(const char* name)
    {
        int n = 0;
        for (int i = 0; i < ef_call_cnt && i < EF_CALL_MAX; i++)
            n += !strcmp(ef_calls[i].name, name);
        return n;
    }
    // The hidden super-move timers of the knock-out kind (3) that d owns.
    int ko_timers() const
    {
        // A timer counts when d owns it, its param is 3 and it is not displayed. Checking the
        // owner keeps the other fighter's work on the same list out of the total.
        int n = 0;
        for (Work* wk = work_top[4]; wk; wk = wk->next)
            n += wk->owner == d && wk->param == 3 && !wk->disp_on;
        return n;
    }
};

// ---- the scaling formula ----------------------------------------------------------------------

TEST_F(Damage, TheScalingFormulaAsATable)
{
    // The initialisers are positional, so field order matters. The level, handicap and CPU fields
    // change factors out of 32, while a zero in the four rate fields means no change rather than a
    // factor of zero.
    struct Case {
        const char* what;
        s32 n, hits;
        u8 guard, flags, chain_lv;
        s16 vital;
        u8 level, handicap, o_cpu, d_cpu, team_cnt, d_pos, atck_rate, atck_up, def_rate, def_up;
        s32 want;
    };
    // Defaults: 32/32 everywhere, so the damage goes through unchanged.
    const Case cases[] = {
        {"plain", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 100},
        {"third hit", 100, 3, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 100},
        {"fourth hit 30/32", 100, 4, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 93},
        {"eighth hit 16/32", 100, 8, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 50},
        {"sixteenth 1/32", 100, 16, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3},
        {"capped at 19", 100, 400, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3},
        {"never below 1", 20, 16, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"no scaling flag", 100, 16, 0, 0x08, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 100},
        {"super level 0: row 1", 100, 10, 0x20, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 75},
        {"super level 1: row 1", 100, 10, 0x20, 0, 1, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 75},
        {"super level 2: row 2", 100, 10, 0x20, 0, 2, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 50},
        {"super level 3: row 3", 100, 0, 0x20, 0, 3, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 75},
        {"defender off point +2", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 106},
        {"vitality 19: 20/32", 100, 0, 0, 0, 0, 19, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 62},
        {"vitality 36: 24/32", 100, 0, 0, 0, 0, 36, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 75},
        {"vitality 37: full", 100, 0, 0, 0, 0, 37, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 100},
        {"damage setting 0", 100, 0, 0, 0, 0, 144, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 50},
        {"damage setting 3", 100, 0, 0, 0, 0, 144, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 200},
        {"damage setting 5", 100, 0, 0, 0, 0, 144, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 118},
        {"handicap 0", 100, 0, 0, 0, 0, 144, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
        {"handicap 4", 100, 0, 0, 0, 0, 144, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 200},
        {"CPU attacker 24/32", 100, 0, 0, 0, 0, 144, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 75},
        {"CPU defender 24/32", 100, 0, 0, 0, 0, 144, 1, 2, 0, 1, 0, 0, 0, 0, 0, 0, 75},
        {"two CPUs", 100, 0, 0, 0, 0, 144, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 56},
        {"team super 7/8", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 2, 0, 0, 0, 0, 0, 87},
        {"one-member team super", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 100},
        {"attack rate", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 48, 0, 0, 0, 150},
        {"attack power-up", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 16, 0, 0, 50},
        {"the rate wins", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 48, 16, 0, 0, 150},
        {"defence rate", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 16, 64, 50},
        {"defence power-up", 100, 0, 0, 0, 0, 144, 1, 2, 0, 0, 0, 0, 0, 0, 0, 64, 200},
        {"floor after the rates", 1, 16, 0, 0, 0, 19, 0, 0, 1, 1, 2, 0, 0, 0, 8, 0, 1},
    };
    // Each pass writes every input the table varies, so no row inherits from the one before and
    // SetUp is not needed again. Fractions are dropped at each step: two CPU fighters give 100 x
    // 24/32 = 75, then 75 x 24/32 = 56.25, so 56.
    for (const Case& c : cases) {
        AttackRecord rec{};
        rec.guard = c.guard;
        rec.flags = c.flags;
        vs_sys_work.chain_lv[0] = c.chain_lv;
        d->vital = c.vital;
        sys_work.damage_level = c.level;
        a->handicap = c.handicap;
        a->cpu = c.o_cpu;
        d->cpu = c.d_cpu;
        a->team_cnt = c.team_cnt;
        d->team_pos = c.d_pos;
        a->atck_rate = c.atck_rate;
        a->atck_up = c.atck_up;
        d->def_rate = c.def_rate;
        d->def_up = c.def_up;
        // dm_calc_hits takes the hit count as an argument. Four hits give 100 x 30/32 = 93.75,
        // hence 93; sixteen give 20 x 1/32, which would be 0 and is held at 1.
        EXPECT_EQ(dm_calc_hits(d, a, &rec, c.n, c.hits), c.want) << c.what;
    }
    // The defender's own multiplier and the combo count the fighter keeps.
    AttackRecord rec{};
    // The loop leaves the last row's values behind, a mix of CPU, handicap and rate settings, so
    // they are put back to neutral before dm_calc is tried.
    sys_work.damage_level = 1;
    a->handicap = 2;
    a->cpu = d->cpu = 0;
    a->team_cnt = d->team_pos = a->atck_rate = a->atck_up = d->def_rate = d->def_up = 0;
    d->vital = 144;
    // The multiplier comes from the defender's kind: 100 x 44/32 = 137.5, cut to 137.
    d->kind = 0x1D; // 44/32
    EXPECT_EQ(dm_calc(d, a, &rec, 100), 137);
    d->kind = 0x00;
    // dm_calc reads the hit count from the defender instead of taking it as an argument. A count
    // of 8 gives 16/32 and so 50, the same as the table's eighth-hit row.
    d->dm_scale_cnt = 8;
    EXPECT_EQ(dm_calc(d, a, &rec, 100), 50);
    d->dm_scale_cnt = 0;
}

// ---- hits ----------------------------------------------------------------------------------

TEST_F(Damage, AHitTakesScaledDamageRedVitalityAndTheDamageState)
{
    // The record fields get distinct values where possible, so a field copied into the wrong
    // damage field on the defender shows up as a wrong number.
    r->kind = 1;
    r->hit_stop = 7;
    r->elem = 0x12;
    r->guard = 0x40;
    r->air_recover = 9;
    r->keep = 0x33;
    r->mark = 3;
    hit();
    EXPECT_EQ(d->vital, 124);
    // With 20 damage, three quarters is 15, so the red part goes from 144 to 129 while the
    // vitality itself drops to 124. The 5 points between them can be recovered.
    EXPECT_EQ(d->vital_red, 129); // a point member loses 3/4 of the damage from the red part
    EXPECT_EQ(d->vital_lost, 20);
    // Attacker and defender both get the record's hit_stop, so the two freeze for the same 7
    // frames.
    EXPECT_EQ(d->catch_cnt, 7);
    EXPECT_EQ(a->catch_cnt, 7);
    EXPECT_EQ(d->dm_kind, 1);
    EXPECT_EQ(d->dm_angle, 4);
    EXPECT_EQ(d->dm_power, 6);
    EXPECT_EQ(d->dm_hit_bits, 0x12);
    EXPECT_EQ(d->dm_guard_rule, 0x40);
    EXPECT_EQ(d->dm_recover_delay, 9);
    EXPECT_EQ(d->dm_hit_word, 0x33);
    EXPECT_EQ(d->routine_no[1], 3);
    EXPECT_EQ(d->act, ACT_DAMAGE);
    EXPECT_EQ(d->face, 0); // toward the attacker on its left
    EXPECT_EQ(d->ko, 0);
    EXPECT_EQ(d->stun_res_wait, 60);
    EXPECT_EQ(vs_sys_work.side_hits[0], 1);
    // Mark type 3: a heavy mark's master and its four parts on list 8, no sparks.
    EXPECT_EQ(work_cnt[8], 5);
    ASSERT_NE(work_top[8].get(), nullptr);
    EXPECT_EQ(work_top[8]->disp_flags, 0x181u);
    EXPECT_EQ(vs_sys_work.hit_mark_cnt, 1);

    // The red-vitality rules and a partner's hit.
    struct Case {
        u8 rule_j, rule_l, team_pos;
        s16 red;
    };
    // With 20 damage the red part either stays at 144, loses the full 20 for 124, or loses 15 for
    // 129. rule_j at 1 keeps it, rule_j at 2 or rule_l takes the whole amount, and a defender off
    // point keeps it.
    for (const Case& c : {Case{1, 0, 0, 144}, Case{2, 0, 0, 124}, Case{0, 1, 0, 124},
                          Case{0, 0, 1, 144}, Case{0, 0, 0, 129}}) {
        sys_work.rule_j = c.rule_j;
        sys_work.rule_l = c.rule_l;
        d->team_pos = c.team_pos;
        d->vital = d->vital_red = 144;
        // dm_red_set is called on its own, so the expected value depends on the rules and team
        // position alone and not on the rest of a hit.
        dm_red_set(d, 20);
        EXPECT_EQ(d->vital_red, c.red) << int(c.rule_j) << int(c.rule_l) << int(c.team_pos);
    }
}

// An index beyond the table must fall back to kind 0 instead of reading past its end. The message
// is expected once for three different bad kinds, so the log is limited by source and not by kind.
TEST_F(Damage, RecordKindsPastTheReactionTableAreKindZeroLoggedOnce)
{
    testing::internal::CaptureStderr();
    for (u8 k : {22, 31, 27}) {
        r->kind = k;
        // The reaction state is cleared between blows so each bad kind starts from a fighter that
        // is not already in damage.
        d->routine_no[1] = 0;
        hit();
        EXPECT_EQ(d->dm_kind, 0) << int(k);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log_lines(log, "damage: "), 1) << log;
    // Kind 21 is inside the table: a blow without ground recovery.
    r->kind = 21;
    hit();
    // The record's kind 21 is stored as 2, so the kind on the defender is a translated value and
    // need not equal the record's. Clearing ukemi is what marks the blow as not recoverable.
    EXPECT_EQ(d->dm_kind, 2);
    EXPECT_EQ(d->ukemi, 0);
}

// The bound comes from the data block that holds the table, not from a stored record count. A
// number outside it must leave vitality and reaction untouched, and two such hits produce one log
// line.
TEST_F(Damage, AnAttackNumberPastTheTableDoesNothing)
{
    // The attacker's table seen two records before its block ends: number 2 is past it.
    const u32 end = data_block(a->atck_tbl.addr()).end;
    // With the table starting two records before the block's end, numbers 0 and 1 fit and number 2
    // would begin exactly at the end. That is the first number to be refused. The pointer r still
    // refers to the old table.
    a->atck_tbl = ram(end - 2 * sizeof(AttackRecord));
    a->atck_no = 2;
    testing::internal::CaptureStderr();
    hit();
    hit();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d->vital, 144);
    EXPECT_EQ(d->routine_no[1], 0);
    EXPECT_EQ(log_lines(log, "hit: "), 1) << log;
    // Number 1 is the last record that fits, so it must still be accepted. The test does not write
    // that record, so it checks that vitality fell and not by how much.
    a->atck_no = 1;
    hit();
    EXPECT_LT(d->vital, 144);
}

// A blow of kind 1 that empties the vitality is turned into kind 2 at angle 30, with power 12 in
// state 4 and 8 in state 6. A record that is already kind 2 keeps its own angle 4 and power 6.
TEST_F(Damage, AKnockOutBlowsAwayAtAngle30)
{
    struct Case {
        const char* what;
        u8 state, kind;
        s16 vital;
        u8 angle, power;
    };
    for (const Case& c :
         {Case{"in the round", 4, 1, 10, 30, 12}, Case{"after the round", 6, 1, 0, 30, 8},
          Case{"a blow keeps its own", 4, 2, 10, 4, 6}}) {
        // A knock-out changes vitality, ko, the reaction and the side's count, so each row needs a
        // newly started fight.
        SetUp();
        vs_sys_work.state = c.state;
        r->kind = c.kind;
        // The 3 is chosen to differ from the 10 expected below, which shows that a knock-out
        // replaces the record's hit stop on both fighters.
        r->hit_stop = 3;
        d->vital = d->vital_red = c.vital;
        hit();
        EXPECT_EQ(d->vital, 0) << c.what;
        EXPECT_EQ(d->vital_red, 0) << c.what;
        EXPECT_EQ(d->dm_kind, 2) << c.what;
        EXPECT_EQ(d->dm_angle, c.angle) << c.what;
        EXPECT_EQ(d->dm_power, c.power) << c.what;
        // The knock-out's 10 is reloaded by the blow's own set-up.
        EXPECT_EQ(d->recover_cnt, r->air_recover ? r->air_recover : 16) << c.what;
        EXPECT_EQ(d->ko, 0xFF) << c.what;
        EXPECT_EQ(d->catch_cnt, 10) << c.what;
        EXPECT_EQ(a->catch_cnt, 10) << c.what;
        EXPECT_EQ(d->act, ACT_DAMAGE) << c.what;
    }
    // In the round the knock-out is requested once: the side's count and the effect.
    SetUp();
    d->vital = 5;
    hit();
    EXPECT_EQ(vs_sys_work.ko_cnt[1], 1);
    EXPECT_EQ(vs_sys_work.ko_by.get(), a);
    EXPECT_EQ(vs_sys_work.ko_atck_no, 5);
    EXPECT_EQ(ko_timers(), 1) << "the knock-out's super-move timer";
    // The second blow lands on a fighter already knocked out. The count must stay at 1, or a
    // further hit on a falling fighter would be counted as another knock-out.
    hit();
    EXPECT_EQ(vs_sys_work.ko_cnt[1], 1);

    // The effect for a side's first two knock-outs, not its third; under the one-on-one rule
    // for any fighter but the side's single one.
    struct Ko {
        u8 before, rule_m, single;
        int effects;
    };
    // The count before the blow decides: 0 and 1 give the effect, 2 does not. Under rule_m the
    // count no longer matters, as 5 still gives it, and a match with single_slot suppresses it.
    for (const Ko& c :
         {Ko{0, 0, 0, 1}, Ko{1, 0, 0, 1}, Ko{2, 0, 0, 0}, Ko{5, 1, 0, 1}, Ko{0, 1, 1, 0}}) {
        SetUp();
        vs_sys_work.ko_cnt[1] = c.before;
        sys_work.rule_m = c.rule_m;
        // Flipping one bit of the slot number gives a value that cannot equal d's own slot, so d
        // is not taken for the single fighter.
        vs_sys_work.single_slot[1] = c.single ? d->slot : (u8)(d->slot ^ 2);
        d->vital = 5;
        hit();
        // The count goes up in each row, including those without the effect, so counting and
        // showing the knock-out are separate decisions.
        EXPECT_EQ(vs_sys_work.ko_cnt[1], c.before + 1);
        EXPECT_EQ(ko_timers(), c.effects) << int(c.before) << " " << int(c.rule_m);
    }
}

// Record flag 0x20 and training each hold the vitality at 1 where 20 damage on 5 would empty it.
// The last row has neither and serves as the control that does knock out.
TEST_F(Damage, SomeHitsAndTrainingNeverKnockOut)
{
    struct Case {
        u8 flags, training;
        s16 vital;
    };
    for (const Case& c : {Case{0x20, 0, 1}, Case{0, 1, 1}, Case{0, 0, 0}}) {
        SetUp();
        r->flags = c.flags;
        sys_work.training = c.training;
        d->vital = 5;
        // The red part starts below the vitality on purpose. When the blow leaves 1 point, the red
        // part must be raised to 1 as well, because it may not be lower than the vitality.
        d->vital_red = 0;
        hit();
        EXPECT_EQ(d->vital, c.vital) << int(c.flags) << int(c.training);
        EXPECT_EQ(d->ko != 0, c.vital == 0);
        if (c.vital) {
            EXPECT_EQ(d->vital_red, 1);
        }
    }
}

// ---- guard -----------------------------------------------------------------------------------

TEST_F(Damage, GuardRulesHighLowAndUnblockable)
{
    struct Case {
        const char* what;
        u8 guard, posture;
        bool down, guarded;
    };
    // High blows (0x02) are judged by posture, so holding down while still standing guards them.
    // Low blows (0x04) accept a held down even in standing posture. Both bits together, 0x06,
    // match neither rule and cannot be guarded.
    const Case cases[] = {
        {"mid standing", 0x00, 0, false, true},   {"mid crouching", 0x00, 1, true, true},
        {"high standing", 0x02, 0, false, true},  {"high crouching", 0x02, 1, true, false},
        {"high, down only", 0x02, 0, true, true}, {"low standing", 0x04, 0, false, false},
        {"low crouching", 0x04, 1, true, true},   {"low, down held", 0x04, 0, true, true},
        {"unblockable", 0x08, 0, false, false},   {"other rule", 0x06, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        r->guard = c.guard;
        r->damage = 10; // a normal move without the chip flag: no chip
        d->act = ACT_GUARD;
        d->posture = c.posture;
        d->sw_mnow = c.down ? 0x1000 : 0;
        hit();
        // As no chip is dealt, full vitality means the blow was guarded and any loss means it was
        // taken.
        EXPECT_EQ(d->vital == 144, c.guarded) << c.what;
        EXPECT_EQ((d->struck & 0x80) != 0, c.guarded) << c.what;
        // A guarded blow leaves the defender out of the damage routine, while a taken one moves it
        // to routine 3.
        EXPECT_EQ(d->routine_no[1], c.guarded ? 0 : 3) << c.what;
        EXPECT_EQ(ef_guard_marks(), c.guarded ? 1 : 0) << c.what;
        if (c.guarded) {
            EXPECT_EQ(d->act, ACT_GUARD) << c.what;
            EXPECT_EQ(d->guard_stun, 18) << c.what;
            EXPECT_EQ(d->guard_back_req, 20) << c.what;
            EXPECT_EQ(a->hit_flag & 1, 1) << c.what;
        }
    }
    // Not in a guard action: only the auto guard of the training and the atck_lock.
    SetUp();
    r->damage = 0;
    // The automatic guards need the attacker's frame to carry 0x80. The rows further down use 0x10
    // instead and the same guards then refuse.
    a->frame.cancel = 0x80; // an attacking frame
    d->atck_lock = 10;
    hit();
    EXPECT_EQ(d->struck & 0x80, 0x80);
    SetUp();
    a->frame.cancel = 0x80;
    d->atck_lock = 0;
    // Here the lock is 0, so mode 2 has to produce the guard without help from atck_lock.
    dm_training_guard = 2;
    hit();
    EXPECT_EQ(d->struck & 0x80, 0x80);
    EXPECT_EQ(d->vital, 144);

    // Neither the auto guard nor training's always-guard takes an unguardable blow, nor
    // one of an attacker not yet in its attacking frames.
    const struct {
        const char* what;
        u8 lock, mode, guard, cancel;
    } refused[] = {
        {"auto guard, unguardable", 10, 0, 0x08, 0x80},
        {"always-guard, unguardable", 0, 2, 0x08, 0x80},
        {"auto guard, not yet attacking", 10, 0, 0, 0x10},
        {"always-guard, not yet attacking", 0, 2, 0, 0x10},
    };
    // The defender takes the full 20 in each row, 144 to 124, because one of the two conditions
    // for an automatic guard fails: the record is unguardable or the attacker's frame lacks 0x80.
    for (const auto& c : refused) {
        SetUp();
        r->guard = c.guard;
        a->frame.cancel = c.cancel;
        d->atck_lock = c.lock;
        dm_training_guard = c.mode;
        hit();
        EXPECT_EQ(d->vital, 124) << c.what;
    }

    // Training guard mode 1: a hit taken locks d's attacks for 63 frames, so it guards
    // the next blows by itself; the other modes leave the lock alone.
    for (const u8 mode : {0, 1, 2}) {
        SetUp();
        dm_training_guard = mode;
        d->atck_lock = 0;
        hit();
        // The blow has to land first, since the lock is set by a hit taken. Without this check a
        // guarded blow would make the zero expected for modes 0 and 2 meaningless.
        ASSERT_EQ(d->vital, 124) << int(mode);
        EXPECT_EQ(d->atck_lock, mode == 1 ? 63 : 0) << int(mode);
    }
}

// The record's elem picks the stun and the push list: 0x10 gives 11 frames, 0x20 gives 14, 0x30
// and 0x40 give 18. With elem 0 the stun is 18 and power picks the list, whose first step is 8 for
// power 12 and 6 for power 5. A guard_stun of 25 in the record is used as it stands.
TEST_F(Damage, GuardStunAndPushListsByHeightAndPower)
{
    struct Case {
        u8 elem, power, guard_stun;
        u8 stun;
        u8 first_step;
    };
    for (const Case& c : {Case{0x10, 0, 0, 11, 6}, Case{0x20, 0, 0, 14, 6}, Case{0x30, 0, 0, 18, 8},
                          Case{0x40, 0, 0, 18, 10}, Case{0x00, 12, 0, 18, 8},
                          Case{0x00, 5, 0, 18, 6}, Case{0x08, 0, 25, 25, 11}}) {
        SetUp();
        r->damage = 0;
        r->elem = c.elem;
        r->power = c.power;
        r->guard_stun = c.guard_stun;
        d->act = ACT_GUARD;
        hit();
        EXPECT_EQ(d->guard_stun, c.stun) << int(c.elem) << " " << int(c.power);
        // The pointer is checked with ASSERT because the next line reads through it. A missing
        // list then ends the test instead of crashing it.
        ASSERT_TRUE(d->guard_back_ptr);
        EXPECT_EQ(d->guard_back_ptr.get()[0], c.first_step) << int(c.elem) << " " << int(c.power);
    }
}

// Chip is an eighth of the scaled damage, 40 / 8 = 5, so 144 becomes 139, and rule_k at 2 doubles
// it for 134. A record whose guard byte has 0x10 or 0x20 chips by itself; with neither bit the
// attacker's atck_flag must hold 0x100.
TEST_F(Damage, ChipDamageOnAndOff)
{
    struct Case {
        const char* what;
        u8 guard, flags;
        u16 aflag;
        u8 chip_rule, training;
        s16 vital, want;
    };
    // 40 damage scales to 40: the chip is 5.
    const Case cases[] = {
        {"a special chips", 0x10, 0, 0, 0, 0, 144, 139},
        {"a super chips", 0x20, 0, 0, 0, 0, 144, 139},
        {"double chip rule", 0x10, 0, 0, 2, 0, 144, 134},
        {"no chip rule", 0x10, 0, 0, 1, 0, 144, 144},
        {"the record says no chip", 0x10, 0x02, 0, 0, 0, 144, 144},
        {"a normal move without the chip flag", 0x00, 0, 0, 0, 0, 144, 144},
        {"a normal move with it", 0x00, 0, 0x100, 0, 0, 144, 139},
        {"a normal move leaves the last point", 0x00, 0, 0x100, 0, 0, 1, 1},
        {"but a larger chip than the vitality left takes it", 0x00, 0, 0x100, 0, 0, 3, 0},
        {"a special chips out", 0x10, 0, 0, 0, 0, 3, 0},
        {"not in training", 0x10, 0, 0, 0, 1, 3, 1},
        {"not with the record's keep flag", 0x10, 0x20, 0, 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        r->damage = 40;
        r->guard = c.guard;
        r->flags = c.flags;
        // The chip flag belongs to the attacker's hit work, not to the record, so it is set on a.
        // It is cleared again after the hit so that it does not depend on SetUp to keep it from
        // the next row.
        hit_w(a)->atck_flag = c.aflag;
        sys_work.rule_k = c.chip_rule;
        sys_work.training = c.training;
        d->vital = c.vital;
        d->act = ACT_GUARD;
        hit();
        hit_w(a)->atck_flag = 0;
        EXPECT_EQ(d->vital, c.want) << c.what;
        if (c.want == 0) {
            EXPECT_EQ(vs_sys_work.ko_cnt[1], 1) << c.what;
            EXPECT_EQ(d->routine_no[1], 3) << c.what; // the guard gives way to the knock-out
        }
    }
}

// catch_damage is called with the thrower but takes the attack number from the victim and looks it
// up in the thrower's table. It raises a power of 4 to 11 and leaves 13 alone. catch_hit_set2 is
// called with the victim, takes the record from its atck_rec and leaves the power unchanged.
TEST_F(Damage, AThrowHitTakesTheThrowersRecordOfTheVictimsAttackNumber)
{
    struct Case {
        const char* what;
        u8 kind, power;
        s16 vital;
        bool raise;
        u8 want_kind, want_power;
    };
    for (const Case& c : {Case{"a thrown kind 21 cannot recover", 21, 4, 144, true, 2, 11},
                          Case{"power above 10 kept", 1, 13, 144, true, 1, 13},
                          Case{"the second form keeps the power", 1, 4, 144, false, 1, 4},
                          Case{"a knock-out", 1, 4, 10, true, 1, 11}}) {
        SetUp();
        r->kind = c.kind;
        r->power = c.power;
        r->damage = 20;
        d->vital = d->vital_red = c.vital;
        // The throw code finds the other fighter through this link, so both directions are set
        // before either function is called.
        d->catch_partner = a; // each the other's throw partner
        a->catch_partner = d;
        d->atck_no = 5;
        // A value other than 0 is needed to see that kind 21 clears ukemi and the other kinds
        // leave it alone.
        d->ukemi = 30;
        if (c.raise) {
            catch_damage(a);
        } else {
            d->atck_rec = reinterpret_cast<const u8*>(r);
            catch_hit_set2(d);
        }
        EXPECT_EQ(d->vital, c.vital > 20 ? c.vital - 20 : 0) << c.what;
        EXPECT_EQ(d->dm_kind, c.want_kind) << c.what;
        EXPECT_EQ(d->dm_power, c.want_power) << c.what;
        EXPECT_EQ(d->ukemi, c.kind == 21 ? 0 : 30) << c.what;
        EXPECT_EQ(d->ko, c.vital <= 20 ? 0xFF : 0) << c.what;
        EXPECT_EQ(hit_w(d)->dm_pl.get(), a) << c.what;
        EXPECT_EQ(d->routine_no[1], 0) << c.what; // the throw's own code sets the reaction
        EXPECT_EQ(work_cnt[8], 0) << c.what << ": no hit mark";
    }
    // A fighter knocked out by its own attack is blown backward from itself.
    SetUp();
    // The fighter's own table supplies the record this time, so r is moved to record 7 of d's
    // table and atck_no is set to match. The damage of 50 exceeds the vitality of 30.
    r = reinterpret_cast<AttackRecord*>(d->atck_tbl.get()) + 7;
    std::memset(r, 0, sizeof *r);
    r->damage = 50;
    d->atck_no = 7;
    d->vital = 30;
    dm_ko_self(d);
    EXPECT_EQ(d->vital, 0);
    EXPECT_EQ(d->ko, 0xFF);
    // The attacker's facing is stored as the opposite of the fighter's own, as if an opponent
    // stood in front of it, and that sends it backward.
    EXPECT_EQ(hit_w(d)->face_at, d->face ^ 1);
    EXPECT_EQ(d->routine_no[1], 3);
    EXPECT_EQ(d->act, ACT_DAMAGE);
    EXPECT_EQ(d->ukemi, 0);
}

// For a character with this char_bit, a blow adds to armor_dmg instead of starting a reaction
// while vitality remains. A boss_armor_dm other than 0 is used ahead of armor_dm, 9 over 7. A blow
// that would empty the vitality leaves 1 in the air, but on the ground it clears armor_dmg and
// starts routine 3.
TEST_F(Damage, TheBossFormsCollectArmourDamageAndSlideOnlyWhenDown)
{
    struct Case {
        const char* what;
        u8 armor_dm, boss_armor_dm, posture;
        s16 vital;
        u8 want_dmg, want_mode;
    };
    for (const Case& c : {Case{"standing: no reaction", 7, 0, 0, 144, 7, 0},
                          Case{"the boss byte first", 7, 9, 0, 144, 9, 0},
                          Case{"airborne at 0 keeps 1", 7, 0, 2, 10, 7, 0},
                          Case{"knocked out: the slide", 7, 0, 0, 10, 0, 3}}) {
        SetUp();
        d->char_bit = 1u << 0x18;
        d->armor_dmg = 0;
        d->armor_reset = 40;
        r->armor_dm = c.armor_dm;
        r->boss_armor_dm = c.boss_armor_dm;
        r->damage = 20;
        d->posture = c.posture;
        d->vital = c.vital;
        hit();
        EXPECT_EQ(d->armor_dmg, c.want_dmg) << c.what;
        // The reset time is reloaded from armor_reset on each blow, including the one that knocks
        // out.
        EXPECT_EQ(d->armor_reset_time, 40) << c.what;
        EXPECT_EQ(d->routine_no[1], c.want_mode) << c.what;
        if (c.posture == 2) {
            EXPECT_EQ(d->vital, 1) << c.what;
        }
        if (c.want_mode == 3) {
            EXPECT_EQ(d->ko, 0xFF) << c.what;
            EXPECT_EQ(d->act, ACT_DAMAGE) << c.what;
            EXPECT_EQ(d->posture, 0) << c.what;
        }
    }
}

// ---- vitality per frame
// --------------------------------------------------------------------------

TEST_F(Damage, RestingPartnersRecoverRedVitalityOnePointEvery51Frames)
{
    PlayerWork* q = &pl_work[2]; // side 0, resting
    auto rest = [&](s16 wait, s16 busy) {
        q->be_flag = 0;
        q->vital = 100;
        q->vital_red = 110;
        q->red_wait = wait;
        q->partner_busy = busy;
    };
    // One pass stands for one frame, with recovery first and the timers after it. A counter that
    // reaches 0 therefore takes effect on the following frame, which is why a wait of 3 gives its
    // first point on frame 4.
    auto frames = [](int n) {
        for (int i = 0; i < n; i++) {
            vital_red_recover();
            vital_red_timer();
        }
    };
    rest(3, 0);
    frames(3);
    EXPECT_EQ(q->vital, 100);
    frames(1);
    EXPECT_EQ(q->vital, 101);
    // The wait reads 50 at the end of the frame that gave a point. It needs 50 more frames to
    // reach 0 and the point comes on the one after, making a period of 51.
    EXPECT_EQ(q->red_wait, 50);
    frames(50);
    EXPECT_EQ(q->vital, 101);
    frames(1);
    EXPECT_EQ(q->vital, 102);
    // This is time enough for 20 points, but only 8 remain between 102 and 110, so the red part
    // has to stop the recovery.
    frames(51 * 20);
    EXPECT_EQ(q->vital, 110); // never past the red part

    // A busy partner waits for its counter; the rules and the freeze stop the recovery.
    rest(0, 5);
    frames(5);
    EXPECT_EQ(q->partner_busy, 0);
    EXPECT_EQ(q->vital, 100);
    frames(1);
    EXPECT_EQ(q->vital, 101);
    for (u8* rule : {&sys_work.rule_h, &sys_work.rule_l}) {
        // With both counters at 0 the first frame would give a point, so ten frames without one
        // show that the rule blocks recovery.
        rest(0, 0);
        *rule = 1;
        frames(10);
        EXPECT_EQ(q->vital, 100);
        *rule = 0;
    }
    rest(0, 0);
    vs_sys_work.freeze = 1;
    frames(10);
    vs_sys_work.freeze = 0;
    EXPECT_EQ(q->vital, 100);
}

// The hit loads refill_time with 50. The next 48 calls of vital_drain_move change nothing and the
// 49th adds the first 2 points: 144 - 30 = 114, then 116 and 118. The remaining 26 points take 13
// calls, and the rest of the 100 show that it stops at 144.
TEST_F(Damage, TrainingRefillsTwoAFrameAfter50FramesWithoutDamage)
{
    sys_work.training = 1;
    r->damage = 30;
    hit();
    EXPECT_EQ(d->refill_time, 50);
    const s16 v = d->vital;
    // The hit left the fighter in routine 3, where the refill does not run, as the last part of
    // this test shows. Clearing it lets the countdown start.
    d->routine_no[1] = 0; // recovered
    for (int i = 0; i < 48; i++) vital_drain_move();
    EXPECT_EQ(d->vital, v);
    vital_drain_move();
    EXPECT_EQ(d->vital, v + 2);
    vital_drain_move();
    EXPECT_EQ(d->vital, v + 4);
    for (int i = 0; i < 100; i++) vital_drain_move();
    EXPECT_EQ(d->vital, 144);
    EXPECT_EQ(d->vital_red, 144);
    // In damage the refill waits.
    d->refill_time = 50;
    d->vital = 100;
    d->routine_no[1] = 3;
    for (int i = 0; i < 100; i++) vital_drain_move();
    EXPECT_EQ(d->vital, 100);
}

// A wait of 0 takes a point at once and reloads the wait with 100. The next 100 calls count it
// down and the 101st takes the next point. The drain stops at 1, so it cannot knock anyone out.
TEST_F(Damage, TheDrainRuleTakesAPointEvery101FramesDownToOne)
{
    sys_work.rule_i = 1;
    d->drain_wait = 0;
    d->vital = d->vital_red = 3;
    vital_drain_move();
    EXPECT_EQ(d->vital, 2);
    EXPECT_EQ(d->drain_wait, 100);
    for (int i = 0; i < 100; i++) vital_drain_move();
    EXPECT_EQ(d->vital, 2);
    vital_drain_move();
    EXPECT_EQ(d->vital, 1);
    for (int i = 0; i < 500; i++) vital_drain_move();
    EXPECT_EQ(d->vital, 1);
    // The red part started at 3 as well and has been brought down with the vitality, so the
    // drained points cannot be recovered.
    EXPECT_EQ(d->vital_red, 1);
}

// Gains stop at the red part and at 144, losses stop at 0, or at 1 in training. The call has no
// effect outside state 4 or on a fighter already at 0, so it cannot revive one.
TEST_F(Damage, VitalityCallsOfTheCharacters)
{
    struct Case {
        const char* what;
        s16 vital, red;
        s32 n;
        u8 state, training;
        s16 want;
    };
    for (const Case& c : {Case{"adds up to the red part", 100, 110, 20, 4, 0, 110},
                          Case{"and to 144", 140, 144, 20, 4, 0, 144},
                          Case{"takes, at least 0", 10, 10, -20, 4, 0, 0},
                          Case{"in training at least 1", 10, 10, -20, 4, 1, 1},
                          Case{"not outside the round", 100, 110, 20, 6, 0, 100},
                          Case{"not without vitality", 0, 110, 20, 4, 0, 0}}) {
        SetUp();
        d->vital = c.vital;
        d->vital_red = c.red;
        vs_sys_work.state = c.state;
        sys_work.training = c.training;
        vital_add(d, c.n);
        EXPECT_EQ(d->vital, c.want) << c.what;
        EXPECT_EQ(d->ko, 0) << c.what; // vital_add never knocks out
    }
    SetUp();
    d->vital = 10;
    // vital_add_dmg2 stops at 1 and pulls the red part down to match, where hold_damage with the
    // same amount goes to 0 and carries out the knock-out.
    vital_add_dmg2(d, -50);
    EXPECT_EQ(d->vital, 1);
    EXPECT_EQ(d->vital_red, 1);
    hold_damage(d, -50);
    EXPECT_EQ(d->vital, 0);
    EXPECT_EQ(d->ko, 0xFF);
    EXPECT_EQ(vs_sys_work.ko_cnt[1], 1);
}

// Under rule_l the struck fighter's vitality and red part are copied to its partners. When it
// falls, the partners get the same knock-out as a struck fighter would: kind 2 at angle 30.
TEST_F(Damage, SharedVitalityKnocksOutTheWholeSide)
{
    sys_work.rule_l = 1;
    // Odd indexes of pl_work are side 1, so 3 and 5 are the partners of d at index 1.
    PlayerWork* m1 = &pl_work[3];
    PlayerWork* m2 = &pl_work[5];
    for (PlayerWork* m : {m1, m2}) {
        m->vital = m->vital_red = 144;
        m->be_flag = 1;
        m->ko = 0;
        m->routine_no[1] = 0;
    }
    r->damage = 30;
    hit();
    EXPECT_EQ(m1->vital, d->vital);
    EXPECT_EQ(m2->vital_red, d->vital_red);
    EXPECT_EQ(m1->ko, 0);
    d->vital = 5;
    hit();
    for (PlayerWork* m : {m1, m2}) {
        EXPECT_EQ(m->vital, 0);
        EXPECT_EQ(m->ko, 0xFF);
        EXPECT_EQ(m->dm_kind, 2);
        EXPECT_EQ(m->dm_angle, 30);
        EXPECT_EQ(m->act, ACT_DAMAGE);
    }
}

// ---- marks ---------------------------------------------------------------------------------

TEST_F(Damage, TheKnockOutShakeStepsEveryTwoFrames)
{
    d->routine_no[1] = 3;
    d->facing = 0;
    const f32 x = d->pos[0];
    std::string steps;
    for (u8 t = 0; t < 8; t++) {
        // The shake moves the position itself, so it is put back before each step. Each sign then
        // shows the direction of a single call and not a running total.
        d->pos[0] = x;
        d->catch_cnt = t;
        dm_ko_shake(d);
        steps += d->pos[0] > x ? '+' : '-';
    }
    // Bit 1 of catch_cnt chooses the direction: counts 0 and 1 go left, 2 and 3 go right. Facing
    // the other way mirrors this, and outside routine 3 nothing moves.
    EXPECT_EQ(steps, "--++--++");
    d->facing = 1;
    d->catch_cnt = 2;
    d->pos[0] = x;
    dm_ko_shake(d);
    EXPECT_LT(d->pos[0], x);
    d->routine_no[1] = 0;
    d->pos[0] = x;
    dm_ko_shake(d);
    EXPECT_EQ(d->pos[0], x);
}

// The point lies halfway between the attacker's near edge and the defender's near edge. Here the
// attacker's right edge is -50 + 33.3 + 10 = -6.7 and the defender's left edge is 50 - 10 = 40, so
// x is about 16.7. The depth is taken from the defender.
TEST_F(Damage, TheContactPointIsBetweenTheFacingEdges)
{
    // a's attack box 10: centre x -50 + 20 x 5/3, half width 6 x 5/3; d's body box 20 at its
    // own position, half width 6 x 5/3.
    auto* ab = reinterpret_cast<HitBox*>(a->box_tbl.get());
    auto* db = reinterpret_cast<HitBox*>(d->box_tbl.get());
    // SetUp turned the attacker the other way. Facing 0 leaves the box's x offset unmirrored, so
    // the 20 counts to the right, toward the defender.
    a->facing = 0;
    d->facing = 0;
    a->scale[0] = a->scale[1] = d->scale[0] = d->scale[1] = 1.0f;
    a->pos[1] = d->pos[1] = 0.0f;
    ab[10] = {20, 6, 0, 6};
    db[20] = {0, 6, 0, 6};
    hit_w(a)->atck_box = 10;
    hit_w(d)->body_box = 20;
    f32 pos[3];
    hit_pos_get(d, a, pos);
    const f32 u = 1.6666666f;
    const f32 a_right = -50.0f + 20 * u + 6 * u, d_left = 50.0f - 6 * u;
    EXPECT_NEAR(pos[0], (a_right + d_left) / 2, 1e-3);
    EXPECT_NEAR(pos[1], 0.0f, 1e-3);
    EXPECT_EQ(pos[2], d->pos[2]);

    clash_mark_set(a, d);
    // The whole of list 8 is counted, so the figure also depends on hit_pos_get having added no
    // mark of its own.
    EXPECT_EQ(work_cnt[8], 6) << "the clash's five parts and its ring";
}

} // namespace
} // namespace home
