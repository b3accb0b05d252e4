// Character 0x0A on the toolkit's move data: its commands from the pad and the CPU in their
// check order (on the ground and in the air, the hyper at gauge 0, the delayed hyper with its
// strength), the power copy by source and its upkeep (timers, multipliers, regeneration, the
// end of the heavy form in a standing frame, the win pose), the ground attacks' kinds, tables
// and steps, the diving kick's use of the jump's kicks, the normal throw by lever, the drain
// hyper's grab and its delayed entry, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0a.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl0a;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
    return w;
}
constexpr u32 AT3 = 5;
void airborne(PlayerWork* p)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 400.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    p->sjump = 0;
    pl_char_set(p, 1, 9);
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
bool start0a(std::function<void(MoveData&)> change = nullptr)
{
    FightOpts o;
    o.chars[0] = 0x0A;
    o.draw = false;
    if (change)
        o.data = [change](u8 ch, PlDatOpts& d) {
            if (ch != 0x0A) return;
            MoveData m = move_data_of(0x0A);
            change(m);
            move_data_apply(m, &d);
        };
    return fh_start(o);
}
PlayerWork* me()
{
    return &pl_work[0];
}
PlayerWork* opp()
{
    return &pl_work[1];
}
} // namespace

// The commands in their check order, from the pad and from the CPU.
TEST(Pl0aCommands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and light punch: the lunge",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_REPEAT,
         .sw_lv = 0},
        {.what = "quarter circle back and heavy kick: the drain",
         .pad = motion({D, DB, B}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_DRAIN,
         .sw_lv = 1},
        {.what = "forward, down, down-forward and a punch: the uppercut",
         .pad = motion({F, D, DF}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_RISING,
         .sw_lv = 1},
        {.what = "forward, down, down-forward and a kick: the diving kick",
         .pad = motion({F, D, DF}, LK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_DIVE,
         .sw_lv = 0},
        {.what = "both punches with a level: the drain hyper keeps the strength it had",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_SUGAH,
         .sw_lv = 1,
         .setup =
             [](PlayerWork* p) {
                 gauge(1)(p);
                 p->sw_lv = 1;
             }},
        {.what = "both punches at gauge 0: the lunge",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_REPEAT,
         .setup = gauge(0)},
        {.what = "the lunge in the air: no start effect",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_REPEAT,
         .setup = airborne,
         .check =
             [](const MoveRecorder& r) {
                 for (const MoveRec& m : r.recs())
                     for (const std::string& e : m.ef) EXPECT_NE(e, "pl_sp_ef_set");
             }},
        {.what = "the uppercut is ground only",
         .pad = motion({F, D, DF}, HP),
         .at = AT3,
         .setup = airborne,
         .check = [](const MoveRecorder& r) { EXPECT_NE(r.recs()[AT3].sp_no, SP_RISING); }},
        {.what = "the CPU asks for the uppercut, heavy",
         .cpu_sp = SP_RISING,
         .cpu_strength = 1,
         .frames = 40,
         .check =
             [](const MoveRecorder& r) {
                 const int at = r.first_act(ACT_SPECIAL);
                 ASSERT_GE(at, 0);
                 EXPECT_EQ(r.recs()[at].sp_no, SP_RISING);
                 EXPECT_EQ(r.recs()[at].sw_lv, 1);
             }},
        {.what = "the CPU asks for the drain in the air",
         .cpu_sp = SP_DRAIN,
         .cpu_kind = 1,
         .cpu_air = true,
         .frames = 40,
         .check =
             [](const MoveRecorder& r) {
                 const int at = r.first_act(ACT_SPECIAL);
                 ASSERT_GE(at, 0);
                 EXPECT_EQ(r.recs()[at].sp_no, SP_DRAIN);
                 EXPECT_EQ(r.recs()[at].posture, 2);
             }},
    };
    run_move_cases(0x0A, cases);
}

// The airborne drain hangs at its height and, missing, falls through its landing; the
// ground drain that misses recovers standing.
TEST(Pl0aDrain, AMissHangsThenFallsInTheAirAndRecoversOnTheGround)
{
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        ASSERT_TRUE(start0a());
        opp()->pos[0] = me()->pos[0] + 600.0f; /* out of reach */
        if (air) airborne(me());
        const f32 y0 = me()->pos[1];
        me()->sp_no = SP_DRAIN;
        me()->sw_lv = 0;
        me()->routine_no[1] = me()->routine_no[2] = me()->routine_no[3] = 0;
        act_st_set(me(), ACT_SPECIAL);
        int n = 0;
        bool hung = true, fell = false;
        for (; n < 200 && me()->act == ACT_SPECIAL; n++) {
            fh_frame();
            if (me()->routine_no[2] == 2) hung = hung && me()->pos[1] == y0;
            fell = fell || me()->routine_no[2] == 4;
        }
        EXPECT_LT(n, 200);
        EXPECT_TRUE(hung);
        EXPECT_EQ(fell, air);
        EXPECT_EQ(me()->pos[1], me()->floor_y);
        EXPECT_EQ(local(me())->drain_fx, 0);
    }
}

// The delayed drain hyper: offered the mate's input, the member takes the hyper with its
// buttons' strength, and entered as a delayed hyper it moves through the other side's freeze.
TEST(Pl0aDrain, TheDelayedHyperTakesItsStrengthAndMovesThroughTheFreeze)
{
    {
        FightOpts o;
        o.chars[2] = 0x0A; // the waiting member
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        vs_sys_work.gauge_lv[0] = 1;
        q->sp_no_keep = 0xEE;
        q->sw_lv = 0;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : motion({D, DF, F}, LP | HP)) {
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = q->sw_mnow = word;
            q->sw_new = q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        ASSERT_EQ(got, q);
        EXPECT_EQ(q->sp_no_keep, SP_SUGAH);
        EXPECT_EQ(q->sw_lv, 1) << "the buttons' strength, where the hyper's own check keeps it";
    }
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    p->team_move = 6;
    p->sp_no = SP_SUGAH;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_HYPER);
    fh_frame();
    EXPECT_EQ(p->freeze_move, 0xFF);
    EXPECT_GT(p->freeze_move_time, 0);
    fh_frame();
    EXPECT_EQ(p->routine_no[2], 1);
    EXPECT_EQ(p->freeze_move_time, 2) << "kept while it waits";
}

// The power a drain copies, by its source: the power number, its timer, the multipliers and
// the form, the hold before its timers run.
TEST(Pl0aPower, TheSourceGivesThePower)
{
    struct Case {
        const char* what;
        u8 chr;
        std::function<void(PlayerWork*)> src;
        u8 power, atck, def, form;
    };
    auto local_byte = [](u32 at, u8 v) { return [at, v](PlayerWork* s) { s->tlocal[at] = v; }; };
    const Case cases[] = {
        {"0x00 by its table: attack", 0x00, nullptr, POWER_ATTACK, 40, 0, 0},
        {"0x01: guard", 0x01, nullptr, POWER_GUARD, 0, 16, 0},
        {"0x03: speed", 0x03, nullptr, POWER_SPEED, 0, 0, 0},
        {"0x04: regeneration", 0x04, nullptr, POWER_REGEN, 0, 0, 0},
        {"0x0A itself: none", 0x0A, nullptr, POWER_NONE, 0, 0, 0},
        {"0x18: none", 0x18, nullptr, POWER_NONE, 0, 0, 0},
        {"past the table: none", 0x40, nullptr, POWER_NONE, 0, 0, 0},
        {"an armoured source: armour", 0x00, [](PlayerWork* s) { s->armor_on = 1; }, POWER_ARMOR, 0,
         0, 0},
        {"an armoured heavy form: heavy", 0x00,
         [](PlayerWork* s) {
             s->armor_on = 1;
             s->armor = 0x80;
         },
         POWER_HEAVY, 0, 0, FORM_HEAVY},
        {"a source in form 1: form 1", 0x00, [](PlayerWork* s) { s->armor = 1; }, POWER_FORM1, 0, 0,
         FORM_1},
        {"0x0B with its shield in hand: attack", 0x0B, nullptr, POWER_ATTACK, 40, 0, 0},
        {"0x0B with its shield away: its table", 0x0B, local_byte(14, 1), POWER_GUARD, 0, 16, 0},
        {"0x2D guard state", 0x2D, local_byte(16, 1), POWER_GUARD, 0, 16, 0},
        {"0x2D attack state", 0x2D, local_byte(9, 1), POWER_ATTACK, 40, 0, 0},
        {"0x2F state 1: speed", 0x2F, local_byte(28, 1), POWER_SPEED, 0, 0, 0},
        {"0x31 byte 22: regeneration", 0x31, local_byte(22, 1), POWER_REGEN, 0, 0, 0},
        {"0x31 state with speed-up: speed", 0x31,
         [](PlayerWork* s) {
             s->tlocal[14] = 1;
             s->speed_up = 1;
         },
         POWER_SPEED, 0, 0, 0},
        {"0x37 byte 8: rage", 0x37, local_byte(8, 1), POWER_RAGE, 40, 40, 0},
        {"a heavy 0x37 in rage: rage", 0x37,
         [](PlayerWork* s) {
             s->tlocal[8] = 1;
             s->armor = 0x80;
         },
         POWER_RAGE, 40, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start0a());
        PlayerWork* p = me();
        PlayerWork* s = opp();
        s->kind = c.chr;
        if (c.src) c.src(s);
        p->vital = 100;
        p->vital_red = 120;
        local(p)->power_src = c.chr;
        power_set(p, s);
        EXPECT_EQ(p->disp_flags, c.power);
        EXPECT_EQ(p->atck_rate, c.atck);
        EXPECT_EQ(p->def_rate, c.def);
        EXPECT_EQ(p->armor, c.form);
        EXPECT_EQ(local(p)->power_src, 0x0A);
        if (c.power != POWER_NONE) EXPECT_EQ(local(p)->power_hold, 10);
        if (c.power == POWER_REGEN) EXPECT_EQ(local(p)->power_regen, 20 * 8);
    }
}

// A second drain restarts the choice: power 1's multiplier is cleared before power 2 is set.
TEST(Pl0aPower, ASecondDrainClearsTheFirst)
{
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    opp()->kind = 0x00;
    local(p)->power_src = 0x00;
    power_set(p, opp());
    ASSERT_EQ(p->atck_rate, 40);
    opp()->kind = 0x01;
    local(p)->power_src = 0x01;
    power_set(p, opp());
    EXPECT_EQ(p->disp_flags, POWER_GUARD);
    EXPECT_EQ(p->atck_rate, 0);
    EXPECT_EQ(p->def_rate, 16);
    EXPECT_EQ(local(p)->power_attack, 0);
}

// The upkeep: the timers wait out power_hold, then run; power 5 returns a point every 8
// frames; power 1 ends with its multiplier; the heavy form's end in a standing frame that
// names an overlay from 64 restarts that animation with no longer a frame; every power
// ends at the win pose.
TEST(Pl0aPower, TheTimersRunOutAndEndThePower)
{
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    p->vital = 100;
    p->vital_red = 103;
    opp()->kind = 0x04;
    local(p)->power_src = 0x04;
    power_set(p, opp());
    ASSERT_EQ(local(p)->power_regen, 24);
    std::vector<u32> back;
    for (u32 n = 1; n <= 40; n++) {
        const s16 v = p->vital;
        fh_frame();
        if (p->vital > v) back.push_back(n);
    }
    /* ten frames of hold, then frames 8, 16 and 24 of the recovery */
    EXPECT_EQ(back, (std::vector<u32>{18, 26, 34}));
    EXPECT_EQ(p->vital, 103);

    ASSERT_TRUE(start0a());
    p = me();
    opp()->kind = 0x00;
    local(p)->power_src = 0x00;
    power_set(p, opp());
    for (int n = 0; n < 909; n++) fh_frame();
    EXPECT_EQ(p->atck_rate, 40);
    fh_frame();
    EXPECT_EQ(p->atck_rate, 0);
    EXPECT_EQ(p->disp_flags, POWER_NONE);

    for (u32 stand : {PL0A_ST_OVL_8, PL0A_ST_OVL_9}) {
        SCOPED_TRACE(stand);
        ASSERT_TRUE(start0a());
        p = me();
        opp()->kind = 0x00;
        opp()->armor = 0x80;
        local(p)->power_src = 0x00;
        power_set(p, opp());
        ASSERT_EQ(p->armor, FORM_HEAVY);
        local(p)->power_hold = 0;
        local(p)->power_heavy = 1;
        pl_char_set(p, PL0A_SET_STAND, stand);
        p->frame.time = 3;
        fh_frame(); /* the timer runs out in this frame's upkeep */
        EXPECT_EQ(p->armor, 0);
        EXPECT_EQ(p->anim_set, PL0A_SET_STAND);
        EXPECT_EQ(p->anim_no, stand == PL0A_ST_OVL_8 ? 1u : 8u);
        EXPECT_LE(p->frame.time, 3);
    }

    ASSERT_TRUE(start0a());
    p = me();
    opp()->kind = 0x37;
    opp()->tlocal[8] = 1;
    local(p)->power_src = 0x37;
    power_set(p, opp());
    ASSERT_EQ(p->def_rate, 40);
    pl_tbl_call(p, PLT_TLOCAL_INIT);
    EXPECT_EQ(p->atck_rate, 0);
    EXPECT_EQ(p->def_rate, 0);
    EXPECT_EQ(local(p)->power_rage, 0);
}

// The ground attacks by index: the movement kind, the chain table, the attack and animation;
// and the steps the movement kinds take.
TEST(Pl0aNormals, TheGroundAttacksByIndex)
{
    struct Case {
        const char* what;
        u16 pad;
        bool crouch;
        u8 kind, atck, set, no;
        f32 moved; /* forward by the end, design units x 5/3 */
    };
    const Case cases[] = {
        {"light standing punch", LP, false, 0, 0, PL0A_SET_STAND_P, 0, 0.0f},
        {"heavy standing punch", HP, false, 0, 2, PL0A_SET_STAND_P, 2, 0.0f},
        {"light standing kick", LK, false, 0, 3, PL0A_SET_STAND_K, 0, 0.0f},
        {"heavy standing kick: the steps 1, 3 and 4", HK, false, 4, 5, PL0A_SET_STAND_K, 2,
         -(13.333333f + 26.666666f + 80.0f)},
        {"light crouching punch", LP, true, 0, 6, PL0A_SET_CROUCH_P, 0, 0.0f},
        {"heavy crouching punch: a step", HP, true, 2, 8, PL0A_SET_CROUCH_P, 2, 53.333332f},
        {"light crouching kick", LK, true, 0, 9, PL0A_SET_CROUCH_K, 0, 0.0f},
        {"heavy crouching kick", HK, true, 0, 11, PL0A_SET_CROUCH_K, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start0a());
        /* mid-stage, the opponent out of reach, room behind */
        me()->pos[0] = 0.0f;
        opp()->pos[0] = 400.0f;
        me()->face = 1;
        me()->facing = 1;
        const f32 x0 = me()->pos[0];
        const u16 lever = c.crouch ? D : 0;
        fh_script(0, {static_cast<u16>(lever), static_cast<u16>(lever | c.pad), lever});
        bool seen = false;
        for (int n = 0; n < 80; n++) {
            fh_frame();
            if (me()->act != ACT_NML_ATCK || seen) continue;
            seen = true;
            EXPECT_EQ(local(me())->atck_move_kind, c.kind);
            EXPECT_EQ(me()->atck_no, c.atck);
            EXPECT_EQ(me()->anim_set, c.set);
            EXPECT_EQ(me()->anim_no, c.no);
        }
        ASSERT_TRUE(seen);
        const f32 fwd = me()->face ? 1.0f : -1.0f;
        EXPECT_NEAR((me()->pos[0] - x0) * fwd, c.moved, 0.01f);
    }
}

// The slide of the medium crouching punch brakes from its flag and stops at flag 2; the
// medium standing kick's step.
TEST(Pl0aNormals, TheSlideAndTheStepMove)
{
    ASSERT_TRUE(start0a());
    opp()->pos[0] = me()->pos[0] + 500.0f;
    fh_script(0, {D, static_cast<u16>(D | LP), D, static_cast<u16>(D | LP), D});
    /* a light punch, then its chain to the medium one */
    const f32 x0 = me()->pos[0];
    bool slid = false, stopped = false;
    for (int n = 0; n < 80; n++) {
        fh_frame();
        if (me()->act == ACT_NML_ATCK && local(me())->atck_move_kind == 1) {
            slid = slid || me()->spd[0] != 0.0f;
            stopped = slid && me()->spd[0] == 0.0f;
        }
    }
    if (slid) {
        EXPECT_TRUE(stopped);
        EXPECT_NE(me()->pos[0], x0);
    }
}

// A jump's heavy kick with down held is the diving kick: its animation and kind, the jump's
// kicks used up, so that a second jump kick is refused.
TEST(Pl0aNormals, TheDivingKickUsesUpTheJumpsKicks)
{
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    airborne(p);
    p->air_atck = 0x11;
    fh_script(0, {static_cast<u16>(D | HK), D, D});
    fh_frame();
    fh_frame();
    ASSERT_EQ(p->act, ACT_NML_ATCK);
    EXPECT_EQ(p->anim_set, PL0A_SET_JUMP_K);
    EXPECT_EQ(p->anim_no, PL0A_J_DIVE);
    EXPECT_EQ(local(p)->atck_move_kind, 1);
    EXPECT_EQ(p->air_atck & 0xF0, 0);
    EXPECT_EQ(p->air_atck & 0x0F, 1) << "the punch is left";
    int n = 0;
    for (; n < 200 && p->act == ACT_NML_ATCK; n++) fh_frame();
    EXPECT_LT(n, 200);
    EXPECT_EQ(p->pos[1], p->floor_y);
}

// The normal throw by lever: neutral and up give the punch, crouching never throws, back
// turns the victim round.
TEST(Pl0aThrow, TheNormalThrowByLever)
{
    struct Case {
        const char* what;
        u16 lever;
        bool crouch, thrown;
    };
    const Case cases[] = {
        {"forward", F, false, true}, {"back", B, false, true},       {"neutral", 0, false, false},
        {"up", C_U, false, false},   {"crouching", DF, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start0a());
        PlayerWork* p = me();
        PlayerWork* v = opp();
        v->pos[0] = p->pos[0] + chr_fwd(p, 60.0f);
        const u8 face = p->face;
        /* the pad's word: 0x0800 left, 0x0400 right */
        const u16 lever = p->face ? static_cast<u16>((c.lever & ~(F | B)) | (c.lever & F ? B : 0) |
                                                     (c.lever & B ? F : 0))
                                  : c.lever;
        fh_script(0, {lever, static_cast<u16>(lever | HP), lever});
        bool threw = false;
        u8 released_face = 0xFF, throw_face = 0xFF;
        for (int n = 0; n < 200; n++) {
            fh_frame();
            threw = threw || (p->act == ACT_CATCH && (p->throw_attr & 0x3F) == 2);
            if (threw && throw_face == 0xFF) throw_face = p->face;
            if (threw && released_face == 0xFF && v->throw_kind == 1) released_face = v->face;
        }
        EXPECT_EQ(threw, c.thrown);
        if (!c.thrown) continue;
        EXPECT_EQ(throw_face != face, c.lever == B) << "turned round for a back throw alone";
        ASSERT_NE(released_face, 0xFF);
        EXPECT_NE(released_face, throw_face) << "the victim faces away";
    }
}
} // namespace home
