// The kit's object steps on the fight harness, over animations of a test character laid in
// the test: the owner checks (a changed character frees at once and leaves the new
// character's bytes, a changed animation ends by number or by number and set), the guard byte
// as a live count over three objects, the overlay layer's step with every overlay number, and
// the toolkit's looks of their own; the segmented beam on a test character's row (its growth,
// a piece not there, one connection a frame, a head freed and retaken, a short pool).
#include "game/chars/common/chr_beam.h"
#include "game/chars/common/chr_obj.h"
#include "game/hit.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace home {
namespace {
constexpr u8 SET_OV = 23, SET_BEAM = 24, BEAM_POSE_SET = 4, BEAM_POSE = 6;
constexpr f32 BEAM_GAP = 40.0f;

void kit_data(u8 chr, PlDatOpts& d)
{
    if (chr != 0x00 && chr != 0x02) return; // side 0's point member and the one standing by
    MoveData m;
    m.anim(SET_OV, 1, {{.time = 5}, {.time = 1}, {.time = 1}});
    m.anim(SET_OV, 2, {{.time = 5}, {.time = 1}});
    for (u32 n = 0; n < 4 * 3; n++) m.anim(SET_BEAM, n, {{.time = 3}, {.time = 3}});
    move_data_apply(m, &d);
}

u8 check_by;
s32 checked;
void owner_checked(Work* wk)
{
    checked = chr_owner_ck(wk, check_by);
}

struct KitObj : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    void SetUp() override
    {
        FightOpts o;
        o.data = kit_data;
        ASSERT_TRUE(fh_start(o));
    }
    Work* make(WorkFn* fn)
    {
        Work* w = chr_obj_set(p, nullptr, 1, 0, fn, 0x4242, 0);
        EXPECT_NE(w, nullptr);
        return w;
    }
};
} // namespace

// A changed character frees the record in the call itself, its guard byte (now the new
// character's) untouched; a changed animation ends the object and lets its byte go: by number
// only a number counts, by number and set either; by the fight, an owner out of it.
TEST_F(KitObj, TheOwnerChecksFreeOrEnd)
{
    const u8 kind = p->kind;
    check_by = OWNER_SET;
    Work* w = make(owner_checked);
    chr_guard_set(w, 5);
    const u16 gen = work_gen[w - work_buff];
    const s16 rest = work_rest_cnt;
    p->kind = static_cast<u8>(kind + 1);
    p->tlocal[5] = 0x5A; // the new character's byte
    owner_checked(w);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(work_rest_cnt, rest + 1) << "freed at once";
    EXPECT_NE(work_gen[w - work_buff], gen);
    EXPECT_EQ(p->tlocal[5], 0x5A) << "the new character's byte kept";
    p->kind = kind;

    struct Row {
        u8 by;
        bool set_changes, no_changes, ends;
        u8 owner_rb0 = 1; // the owner's routine byte 0: 2 and 3 out of the fight
    };
    const Row rows[] = {
        {OWNER_CHAR, true, true, false},      {OWNER_NO, true, false, false},
        {OWNER_NO, false, true, true},        {OWNER_SET, true, false, true},
        {OWNER_SET, false, true, true},       {OWNER_SET, false, false, false},
        {OWNER_FIGHT, true, true, false},     {OWNER_FIGHT, false, false, true, 2},
        {OWNER_FIGHT, false, false, true, 3}, {OWNER_CHAR, false, false, false, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << int(r.by) << r.set_changes << r.no_changes << int(r.owner_rb0));
        p->anim_set = 4;
        p->anim_no = 6;
        check_by = r.by;
        w = make(owner_checked);
        chr_guard_set(w, 5);
        p->anim_set = static_cast<u8>(4 + r.set_changes);
        p->anim_no = static_cast<u8>(6 + r.no_changes);
        p->routine_no[0] = r.owner_rb0;
        owner_checked(w);
        p->routine_no[0] = 1;
        EXPECT_EQ(checked, r.ends ? 1 : 0);
        EXPECT_EQ(chr_obj_ended(w), r.ends);
        EXPECT_EQ(p->tlocal[5], r.ends ? 0 : 1);
        chr_obj_end(w);
        fh_frame();
    }
}

void obj_idle(Work*) {}

// An object's owner for its phase: the fighter while the object is in its init or move phase
// (the owner's own phase past the fight only by OWNER_FIGHT); past the move phase, or with an
// owner that is no fighter, the object ends and there is none. OBJ_OWNER_ONLY gives the
// fighter in any phase of the object, OBJ_OWNER_KEEP leaves an object of no fighter unended;
// neither lifts the check by `by`.
TEST_F(KitObj, TheOwnerForAnObjectsPhase)
{
    struct Row {
        u8 by, rule, rb0, owner_rb0;
        bool fighter_owner, gives, ends;
    };
    const u8 ONLY = OBJ_OWNER_ONLY, KEEP = OBJ_OWNER_KEEP, BOTH = ONLY | KEEP;
    const Row rows[] = {
        {OWNER_CHAR, 0, 0, 1, true, true, false},
        {OWNER_CHAR, 0, 1, 1, true, true, false},
        {OWNER_CHAR, 0, 2, 1, true, false, true},
        {OWNER_CHAR, 0, 1, 2, true, true, false},
        {OWNER_FIGHT, 0, 1, 2, true, false, true},
        {OWNER_FIGHT, 0, 1, 1, true, true, false},
        {OWNER_CHAR, 0, 1, 1, false, false, true},
        // the owner only: any phase of the object
        {OWNER_CHAR, ONLY, 2, 1, true, true, false},
        {OWNER_CHAR, ONLY, 5, 1, true, true, false},
        {OWNER_CHAR, ONLY, 1, 1, false, false, true},
        {OWNER_FIGHT, ONLY, 2, 2, true, false, true},
        // an owner that is no fighter kept
        {OWNER_CHAR, KEEP, 1, 1, false, false, false},
        {OWNER_CHAR, KEEP, 2, 1, true, false, true},
        {OWNER_CHAR, BOTH, 2, 1, true, true, false},
        {OWNER_CHAR, BOTH, 2, 1, false, false, false},
        {OWNER_FIGHT, BOTH, 1, 2, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.by) << int(r.rule) << int(r.rb0)
                                        << int(r.owner_rb0) << r.fighter_owner);
        Work* w = make(obj_idle);
        Work* x = r.fighter_owner ? w : chr_obj_set(w, nullptr, 1, 0, obj_idle, 0x4243, 0);
        ASSERT_NE(x, nullptr);
        x->routine_no[0] = r.rb0;
        p->routine_no[0] = r.owner_rb0;
        PlayerWork* o = chr_obj_owner(x, r.by, r.rule);
        p->routine_no[0] = 1;
        EXPECT_EQ(o, r.gives ? p : nullptr);
        EXPECT_EQ(chr_obj_ended(x), r.ends);
        chr_obj_end(x);
        chr_obj_end(w);
        fh_frame();
    }
}

// An object that follows a linked record, then its owner: the record while it lives and the
// owner stays its character; the record gone ends the object (whatever the owner), an owner
// become another character frees it at once.
TEST_F(KitObj, ALinkedRecordThenTheOwner)
{
    struct Row {
        const char* what;
        bool gone, other_char;
        bool gives, ended, freed;
    };
    const Row rows[] = {
        {"both there", false, false, true, false, false},
        {"the record gone", true, false, false, true, false},
        {"the owner another character", false, true, false, false, true},
        {"the record gone and the owner another character", true, true, false, true, false},
    };
    const u8 kind = p->kind;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Work* maker = make(obj_idle);
        Work* x = make(obj_idle);
        ChrLink l{};
        chr_link_set(&l, maker);
        if (r.gone) work_free(maker);
        const u16 gen = work_gen[x - work_buff];
        if (r.other_char) p->kind = static_cast<u8>(kind + 1);
        Work* at = chr_obj_link_owner(x, &l);
        p->kind = kind;
        EXPECT_EQ(at, r.gives ? maker : nullptr);
        EXPECT_EQ(work_gen[x - work_buff] != gen, r.freed);
        if (!r.freed) {
            EXPECT_EQ(chr_obj_ended(x), r.ended);
            chr_obj_end(x);
        }
        if (!r.gone) chr_obj_end(maker);
        fh_frame();
    }
}

// An object's init on its owner: a fighter owner is the one given and the record takes it on
// (its move phase next, shown, the owner's side); any other owner ends the object unshown.
TEST_F(KitObj, AnObjectsInitTakesOnItsFighterOwner)
{
    for (bool fighter_owner : {true, false}) {
        SCOPED_TRACE(fighter_owner);
        p->side = 1;
        Work* w = make(obj_idle);
        Work* x = fighter_owner ? w : chr_obj_set(w, nullptr, 1, 0, obj_idle, 0x4243, 0);
        ASSERT_NE(x, nullptr);
        x->side = 0;
        x->disp_on = 0;
        PlayerWork* o = chr_obj_take(x);
        EXPECT_EQ(o, fighter_owner ? p : nullptr);
        EXPECT_EQ(chr_obj_ended(x), !fighter_owner);
        EXPECT_EQ(x->routine_no[0], fighter_owner ? 1 : 3);
        EXPECT_EQ(x->disp_on, fighter_owner ? 1 : 0);
        if (fighter_owner) EXPECT_EQ(x->side, 1);
        chr_obj_end(x);
        chr_obj_end(w);
        fh_frame();
    }
}

// An object's main over its routine byte 0: the init, and the move in the same frame or, with
// OBJ_RUN_WAIT, from the next; an owner out of the fight ends it before its move with
// OBJ_RUN_FIGHT and not without; an owner become another character frees it unrun.
namespace {
int run_inits, run_moves;
u8 run_rule;
void run_init(Work* wk, PlayerWork*)
{
    run_inits++;
    wk->routine_no[0] = 1;
}
void run_move(Work*, PlayerWork*)
{
    run_moves++;
}
void run_main(Work* wk)
{
    chr_obj_run(wk, run_init, run_move, run_rule);
}
} // namespace
TEST_F(KitObj, AnObjectRunsItsInitAndMoveTillItsOwnerLeaves)
{
    struct Row {
        u8 rule;
        int moves_first; // moves on the init's frame
        bool ends_out;   // ended by an owner out of the fight
    };
    const Row rows[] = {{0, 1, false},
                        {OBJ_RUN_WAIT, 0, false},
                        {OBJ_RUN_FIGHT, 1, true},
                        {OBJ_RUN_FIGHT | OBJ_RUN_WAIT, 0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.rule));
        run_rule = r.rule;
        run_inits = run_moves = 0;
        Work* w = make(run_main);
        run_main(w);
        EXPECT_EQ(run_inits, 1);
        EXPECT_EQ(run_moves, r.moves_first);
        run_main(w);
        EXPECT_EQ(run_moves, r.moves_first + 1);
        p->routine_no[0] = 2;
        run_main(w);
        p->routine_no[0] = 1;
        EXPECT_EQ(run_moves, r.moves_first + (r.ends_out ? 1 : 2));
        EXPECT_EQ(chr_obj_ended(w), r.ends_out);
        EXPECT_EQ(run_inits, 1);
        chr_obj_end(w);
        fh_frame();
    }
    run_rule = 0;
    run_inits = run_moves = 0;
    Work* w = make(run_main);
    const u16 gen = work_gen[w - work_buff];
    const u8 kind = p->kind;
    p->kind = static_cast<u8>(kind + 1);
    run_main(w);
    p->kind = kind;
    EXPECT_EQ(run_inits + run_moves, 0);
    EXPECT_NE(work_gen[w - work_buff], gen) << "freed at once";
}

// An init that says whether to move at once: its first move follows in the same frame only
// when it says so and left routine byte 0 at the move phase; else from the next frame.
namespace {
s32 ask_say;
u8 ask_rb0;
s32 ask_init(Work* wk, PlayerWork*)
{
    run_inits++;
    wk->routine_no[0] = ask_rb0;
    return ask_say;
}
void ask_main(Work* wk)
{
    chr_obj_run(wk, ask_init, run_move, OBJ_RUN_WAIT);
}
} // namespace
TEST_F(KitObj, AnInitSaysWhetherItsMoveFollowsAtOnce)
{
    struct Row {
        s32 say;
        u8 rb0; // routine byte 0 the init leaves
        int moves_first;
    };
    const Row rows[] = {{1, 1, 1}, {0, 1, 0}, {1, 2, 0}, {1, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.say << " " << int(r.rb0));
        ask_say = r.say;
        ask_rb0 = r.rb0;
        run_inits = run_moves = 0;
        Work* w = make(ask_main);
        ask_main(w);
        EXPECT_EQ(run_inits, 1);
        EXPECT_EQ(run_moves, r.moves_first);
        chr_obj_end(w);
        fh_frame();
    }
}

// An object's landing: at or below the floor (by rule only below) it stands on it (1), its y
// speed and acceleration stopped by rule and kept without it; else nothing changes (0).
TEST_F(KitObj, AnObjectLandsAtOrBelowTheFloor)
{
    struct Row {
        f32 y;
        u8 rule;
        s32 lands;
        f32 want_y, want_spd;
    };
    const Row rows[] = {
        {40.5f, OBJ_LAND_STOP_Y, 0, 40.5f, -3.0f},
        {40.0f, OBJ_LAND_STOP_Y, 1, 40.0f, 0.0f},
        {12.0f, OBJ_LAND_STOP_Y, 1, 40.0f, 0.0f},
        {12.0f, OBJ_LAND_BARE, 1, 40.0f, -3.0f},
        {40.5f, OBJ_LAND_BARE, 0, 40.5f, -3.0f},
        {40.0f, OBJ_LAND_STOP_Y | OBJ_LAND_BELOW, 0, 40.0f, -3.0f},
        {12.0f, OBJ_LAND_STOP_Y | OBJ_LAND_BELOW, 1, 40.0f, 0.0f},
        {12.0f, OBJ_LAND_BELOW, 1, 40.0f, -3.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.y << " rule " << int(r.rule));
        Work* w = make(owner_checked);
        w->pos[1] = r.y;
        w->spd[1] = -3.0f;
        w->acc[1] = -0.5f;
        w->spd[0] = 2.0f;
        EXPECT_EQ(chr_obj_land(w, 40.0f, r.rule), r.lands);
        EXPECT_EQ(w->pos[1], r.want_y);
        EXPECT_EQ(w->spd[1], r.want_spd);
        EXPECT_EQ(w->acc[1], r.want_spd == 0.0f ? 0.0f : -0.5f);
        EXPECT_EQ(w->spd[0], 2.0f) << "x untouched";
        chr_obj_end(w);
        fh_frame();
    }
}

// The live count: three objects take it to 3; each way out (the end phase, an owner's changed
// animation, a second release) takes one at most, never below 0; an owner become another
// character keeps its bytes, the count included.
TEST_F(KitObj, TheLiveCountOverThreeObjects)
{
    check_by = OWNER_NO;
    p->tlocal[9] = 0;
    Work* w[3];
    for (Work*& x : w) {
        x = make(owner_checked);
        chr_count_set(x, 9);
    }
    EXPECT_EQ(p->tlocal[9], 3);
    chr_obj_end(w[0]);
    EXPECT_EQ(p->tlocal[9], 2);
    chr_obj_end(w[0]);
    chr_guard_release(w[0]);
    EXPECT_EQ(p->tlocal[9], 2) << "once an object";
    p->anim_no++;
    owner_checked(w[1]);
    EXPECT_EQ(p->tlocal[9], 1);
    p->tlocal[9] = 0; // a count the character cleared
    chr_obj_end(w[2]);
    EXPECT_EQ(p->tlocal[9], 0) << "never below 0";

    Work* x = make(owner_checked);
    chr_count_set(x, 9);
    EXPECT_EQ(p->tlocal[9], 1);
    Work* y = make(owner_checked);
    p->kind++;
    owner_checked(x);
    EXPECT_EQ(p->tlocal[9], 1) << "the new character's byte";
    chr_count_set(y, 9);
    EXPECT_EQ(p->tlocal[9], 1) << "an object of the character before writes nothing";
    p->kind--;
}

// A shot's launch: at the owner's place and depth plus the row's offset, at the row's speeds
// with no acceleration, both x mirrored for an owner of display facing 1; struck and striking
// as a shot, its attack armed, the row's animation of the set started.
TEST_F(KitObj, AShotLaunchesByItsRowAndTheOwnersFacing)
{
    const ChrShotRow row = {{-6, 2}, {-96, 113}, 1, 3};
    for (u8 facing : {0, 1}) {
        SCOPED_TRACE(int(facing));
        const f32 mx = facing ? -1.0f : 1.0f;
        p->facing = facing;
        p->pos[0] = 300.0f;
        p->pos[1] = 50.0f;
        p->pos[2] = 7.0f;
        Work* w = make(owner_checked);
        chr_obj_init(w);
        w->acc[0] = w->acc[1] = w->acc[2] = w->spd[2] = 1.0f;
        chr_shot_launch(w, &row, SET_OV);
        EXPECT_FLOAT_EQ(w->pos[0], 300.0f - 96.0f * mx);
        EXPECT_FLOAT_EQ(w->pos[1], 50.0f + 113.0f);
        EXPECT_FLOAT_EQ(w->pos[2], 7.0f);
        EXPECT_FLOAT_EQ(w->spd[0], -6.0f * mx);
        EXPECT_FLOAT_EQ(w->spd[1], 2.0f);
        for (f32 v : {w->spd[2], w->acc[0], w->acc[1], w->acc[2]}) EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(w->hit_class[0], 0x42);
        EXPECT_EQ(w->hit_class[1], 0x42);
        EXPECT_EQ(w->atck_no, 3);
        EXPECT_EQ(w->anim_set, SET_OV);
        EXPECT_EQ(w->anim_no, 1);
        chr_obj_end(w);
    }
}

// A two-variant shot's start: row sw_lv + 2 x variant of its four, its box and bucket; an
// owner that has gone on to another animation (by number or by set) ends it unseen, launched
// by no row.
TEST_F(KitObj, AShotStartsOnItsRowOrEndsUnseen)
{
    static const ChrShotRow rows[4] = {
        {{-1, 0}, {0, 0}, 1, 11},
        {{-2, 0}, {0, 0}, 1, 12},
        {{-3, 0}, {0, 0}, 2, 13},
        {{-4, 0}, {0, 0}, 2, 14},
    };
    struct Row {
        u8 sw_lv, param, set_ofs, no_ofs;
        s32 started;
        u8 atck;
    } const cases[] = {
        {0, 0, 0, 0, 1, 11}, {1, 0, 0, 0, 1, 12}, {0, 1, 0, 0, 1, 13},
        {1, 1, 0, 0, 1, 14}, {1, 5, 0, 0, 1, 14}, /* any variant but 0 is the air shot */
        {0, 0, 0, 1, 0, 0},  {1, 1, 1, 0, 0, 0},
    };
    p->facing = 0;
    for (const Row& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sw_lv) << " " << int(c.param) << " "
                                        << int(c.set_ofs) << int(c.no_ofs));
        p->sw_lv = c.sw_lv;
        Work* w = chr_obj_set(p, nullptr, 1, 0, owner_checked, 0x4242, c.param);
        ASSERT_NE(w, nullptr);
        p->anim_set = static_cast<u8>(p->anim_set + c.set_ofs);
        p->anim_no = static_cast<u8>(p->anim_no + c.no_ofs);
        w->atck_no = 0;
        EXPECT_EQ(chr_shot_start(w, rows, SET_OV), c.started);
        EXPECT_EQ(w->box_top, 32);
        EXPECT_EQ(w->box_bottom, 32);
        EXPECT_EQ(w->box_front, 36);
        EXPECT_EQ(w->box_back, 36);
        EXPECT_EQ(w->prio_bucket, 11);
        EXPECT_EQ(w->atck_no, c.atck);
        if (c.started) {
            EXPECT_EQ(w->routine_no[0], 1);
            EXPECT_EQ(w->disp_on, 1);
            EXPECT_FLOAT_EQ(w->spd[0], -static_cast<f32>(c.atck - 10));
        } else {
            EXPECT_EQ(w->routine_no[0], 2);
            EXPECT_EQ(w->disp_on, 0);
        }
        p->anim_set = static_cast<u8>(p->anim_set - c.set_ofs);
        p->anim_no = static_cast<u8>(p->anim_no - c.no_ofs);
        chr_obj_end(w);
    }
}

// A flying shot's checks: a connection or a strike (either hit result) starts its burst,
// lets its guard byte go and, with SHOT_HIT_STOP alone, stops it; a shot off the screen in x
// ends (its byte let go too); one on the screen with no hit goes on to its step untouched.
TEST_F(KitObj, AFlyingShotBurstsOnAHitAndEndsOffTheScreen)
{
    struct Row {
        const char* what;
        u8 hit_flag, struck, rule;
        bool off;
        s32 stopped;
        u8 routine;
        bool stood, burst, gone;
    } const cases[] = {
        {"flying", 0, 0, 0, false, 0, 1, false, false, false},
        {"flying, stop rule", 0, 0, SHOT_HIT_STOP, false, 0, 1, false, false, false},
        {"connected", 1, 0, 0, false, 1, 2, false, true, false},
        {"struck", 0, 1, 0, false, 1, 2, false, true, false},
        {"struck, stop rule", 0, 1, SHOT_HIT_STOP, false, 1, 2, true, true, false},
        {"connected off the screen: the burst", 1, 0, 0, true, 1, 2, false, true, false},
        {"off the screen", 0, 0, SHOT_HIT_STOP, true, 1, 3, false, false, true},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.what);
        Work* w = make(owner_checked);
        chr_obj_init(w);
        chr_guard_set(w, 6);
        pl_char_set(w, SET_OV, 1);
        w->pos[0] = c.off ? scr_work.eye[0] + 5000.0f : scr_work.eye[0];
        w->pos[1] = p->pos[1] + 100.0f;
        w->spd[0] = 5.0f;
        w->acc[1] = -1.0f;
        w->hit_flag = c.hit_flag;
        w->struck = c.struck;
        EXPECT_EQ(chr_shot_hit_ck(w, SET_OV, 2, c.rule), c.stopped);
        EXPECT_EQ(w->routine_no[0], c.routine);
        EXPECT_EQ(w->spd[0], c.stood ? 0.0f : 5.0f);
        EXPECT_EQ(w->acc[1], c.stood ? 0.0f : -1.0f);
        EXPECT_EQ(w->anim_no, c.burst ? 2 : 1);
        EXPECT_EQ(chr_obj_ended(w), c.gone ? 1 : 0);
        EXPECT_EQ(p->tlocal[6], c.stopped ? 0 : 1) << "the guard byte";
        chr_obj_end(w);
        p->tlocal[6] = 0;
    }
}

// A shot's fly, by its rules: on the screen with no hit it moves (in x only with SHOT_FLY_X),
// plays and is registered; a hit or a strike turns it to its burst (stopped first with
// SHOT_FLY_STOP alone); with SHOT_FLY_LIFE its counter runs down and at 0 halves its speeds
// and accelerations and bursts, before which a hit comes; off the screen it ends, before a
// hit. Every way out lets the guard byte go.
TEST_F(KitObj, AShotFliesByItsRulesTillItBurstsOrLeaves)
{
    constexpr f32 X = 4.0f, Y = 2.0f, AX = 1.0f, AY = -1.0f;
    struct Row {
        const char* what;
        u8 rule, hit_flag, struck;
        bool off;
        s16 life;
        u8 routine0, routine1;
        f32 dx, dy, spd_x, spd_y, acc_x, acc_y;
        s16 life_left;
        bool burst, registered;
    } const cases[] = {
        {"flies", 0, 0, 0, false, 1, 1, 0, X, Y, X + AX, Y + AY, AX, AY, 1, false, true},
        {"flies in x only", SHOT_FLY_X, 0, 0, false, 1, 1, 0, X, 0, X + AX, Y, AX, AY, 1, false,
         true},
        {"connected", SHOT_FLY_X, 1, 0, false, 1, 1, 1, 0, 0, X, Y, AX, AY, 1, true, false},
        {"struck", 0, 0, 1, false, 1, 1, 1, 0, 0, X, Y, AX, AY, 1, true, false},
        {"struck, stopped", SHOT_FLY_STOP, 0, 1, false, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, true, false},
        {"flying, stop rule", SHOT_FLY_STOP, 0, 0, false, 1, 1, 0, X, Y, X + AX, Y + AY, AX, AY, 1,
         false, true},
        {"life left", SHOT_FLY_LIFE, 0, 0, false, 2, 1, 0, X, Y, X + AX, Y + AY, AX, AY, 1, false,
         true},
        {"life out: halved", SHOT_FLY_LIFE, 0, 0, false, 1, 1, 1, 0, 0, X / 2, Y / 2, AX / 2,
         AY / 2, 0, true, false},
        {"life out, connected: stopped", SHOT_FLY_LIFE | SHOT_FLY_STOP, 1, 0, false, 1, 1, 1, 0, 0,
         0, 0, 0, 0, 1, true, false},
        {"off the screen", SHOT_FLY_LIFE, 0, 0, true, 1, 2, 0, 0, 0, X, Y, AX, AY, 1, false, false},
        {"off the screen, connected", SHOT_FLY_STOP, 1, 0, true, 1, 2, 0, 0, 0, X, Y, AX, AY, 1,
         false, false},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.what);
        Work* w = make(owner_checked);
        chr_obj_init(w);
        chr_guard_set(w, 6);
        pl_char_set(w, SET_OV, 1);
        w->routine_no[1] = 0;
        const f32 x = c.off ? scr_work.eye[0] + 5000.0f : scr_work.eye[0];
        const f32 y = p->pos[1] + 100.0f;
        w->pos[0] = x;
        w->pos[1] = y;
        w->spd[0] = X;
        w->spd[1] = Y;
        w->acc[0] = AX;
        w->acc[1] = AY;
        w->timer2 = c.life;
        w->hit_flag = c.hit_flag;
        w->struck = c.struck;
        const u8 side = w->side & 1, before = hit_work_cnt[side];
        chr_shot_fly(w, SET_OV, 2, c.rule);
        EXPECT_EQ(w->routine_no[0], c.routine0);
        EXPECT_EQ(w->routine_no[1], c.routine1);
        EXPECT_FLOAT_EQ(w->pos[0], x + c.dx);
        EXPECT_FLOAT_EQ(w->pos[1], y + c.dy);
        EXPECT_FLOAT_EQ(w->spd[0], c.spd_x);
        EXPECT_FLOAT_EQ(w->spd[1], c.spd_y);
        EXPECT_FLOAT_EQ(w->acc[0], c.acc_x);
        EXPECT_FLOAT_EQ(w->acc[1], c.acc_y);
        EXPECT_EQ(w->timer2, c.life_left);
        EXPECT_EQ(w->anim_no, c.burst ? 2 : 1);
        EXPECT_EQ(w->struck, 0);
        EXPECT_EQ(hit_work_cnt[side], before + (c.registered ? 1 : 0));
        const bool out = c.burst || c.routine0 == 2;
        EXPECT_EQ(p->tlocal[6], out ? 0 : 1) << "the guard byte";
        if (c.registered) hit_work_cnt[side] = before;
        chr_obj_end(w);
        p->tlocal[6] = 0;
    }
}

// The common init takes its look from the owner, or from the work it is given (a web's scraps
// take their creator's): the drawing state, side, character, slot, scale, strength, bucket and
// sort byte, the routine moved on and the object shown; nothing of the other.
TEST_F(KitObj, TheInitTakesItsLookFromTheOwnerOrTheGivenWork)
{
    Work* src = make([](Work*) {});
    src->side = 1;
    src->kind = 0x33;
    src->pl_slot = 4;
    src->scale[0] = 2.0f;
    src->scale[1] = 3.0f;
    src->scale[2] = 4.0f;
    src->sw_lv = 2;
    src->prio_bucket = 7;
    src->sort_key = -9;
    std::memset(reinterpret_cast<u8*>(src) + SPRITE_BLOCK_FIRST, 0x5C, SPRITE_BLOCK_SIZE);
    for (const bool from_src : {false, true}) {
        SCOPED_TRACE(from_src ? "from the given work" : "from the owner");
        Work* w = make([](Work*) {});
        w->disp_on = 0;
        if (from_src)
            chr_obj_init_from(w, src);
        else
            chr_obj_init(w);
        const Work* look = from_src ? src : static_cast<const Work*>(p);
        EXPECT_EQ(w->routine_no[0], 1);
        EXPECT_EQ(w->disp_on, 1);
        EXPECT_EQ(w->side, look->side);
        EXPECT_EQ(w->kind, look->kind);
        EXPECT_EQ(w->pl_slot, look->pl_slot);
        for (int i = 0; i < 3; i++) EXPECT_EQ(w->scale[i], look->scale[i]) << i;
        EXPECT_EQ(w->sw_lv, look->sw_lv);
        EXPECT_EQ(w->prio_bucket, look->prio_bucket);
        EXPECT_EQ(w->sort_key, look->sort_key);
        const auto* wb = reinterpret_cast<const u8*>(w);
        const auto* lb = reinterpret_cast<const u8*>(look);
        for (u32 i = SPRITE_BLOCK_FIRST; i < SPRITE_BLOCK_FIRST + SPRITE_BLOCK_SIZE; i++) {
            if (i != offsetof(Work, disp_on)) {
                ASSERT_EQ(wb[i], lb[i]) << "sprite block byte " << i;
            }
        }
        EXPECT_EQ(w->owner, static_cast<Work*>(p)) << "the owner stays";
        chr_obj_end(w);
    }
    chr_obj_end(src);
}

// The overlay: a number starts its animation, plays on while it stays, restarts on a change,
// hides at 0, and after a 0 in play starts again from the first frame; hidden with the owner.
// Then every overlay number: shown exactly while it is non-zero (256 steps).
TEST_F(KitObj, TheOverlayFollowsTheOwnersNumber)
{
    Work* w = make([](Work*) {});
    chr_obj_init(w);
    w->timer = 0;
    p->disp_on = 1;
    p->be_flag = 1;
    p->pos[0] = 77.0f;
    auto step = [&](u8 n) {
        p->frame.hold[1] = n;
        chr_overlay(w, SET_OV);
        return w->frame_ptr.addr();
    };
    const u32 first1 = step(1);
    EXPECT_EQ(w->anim_no, 1);
    EXPECT_EQ(w->disp_on, 1);
    EXPECT_EQ(w->pos[0], 77.0f);
    for (int k = 0; k < 5; k++) step(1);
    EXPECT_NE(w->frame_ptr.addr(), first1) << "played on";
    const u32 first2 = step(2);
    EXPECT_EQ(w->anim_no, 2);
    step(2);
    step(0);
    EXPECT_EQ(w->disp_on, 0) << "hidden at 0";
    EXPECT_EQ(step(2), first2) << "from its first frame again";
    p->disp_on = 0;
    step(2);
    EXPECT_EQ(w->disp_on, 0) << "hidden with the owner";
    p->disp_on = 1;
    for (u32 n = 0; n < 256; n++) {
        step(static_cast<u8>(n));
        ASSERT_EQ(w->disp_on, n != 0) << n;
    }
    work_free(w);
}
} // namespace home

namespace home {
// The toolkit's looks: animations of one set share its look unless one names a look of its
// own; those naming the same look share it, and each such look is a cell apart.
TEST(KitLook, AnAnimationMayNameALookOfItsOwn)
{
    PlDatOpts o = fh_pl_dat_opts(0x11);
    MoveData m;
    for (u32 no = 1; no <= 4; no++) m.anim(SET_OV, no, {{.time = 2}});
    m.find(SET_OV, 3)->look = 1;
    m.find(SET_OV, 4)->look = 1;
    m.anim(SET_OV, 5, {{.time = 2}});
    m.find(SET_OV, 5)->look = 2;
    move_data_apply(m, &o);
    auto cell = [&](u32 no) {
        for (const PlDatAnim& g : o.anim_list)
            if (g.set == SET_OV && g.no == no) {
                s32 c;
                memcpy(&c, &g.frames[0][4], 4);
                return c;
            }
        return -1;
    };
    EXPECT_EQ(cell(1), cell(2)) << "the set's look";
    EXPECT_EQ(cell(3), cell(4)) << "one look named twice";
    EXPECT_NE(cell(1), cell(3));
    EXPECT_NE(cell(3), cell(5));
    EXPECT_NE(cell(1), cell(5));
}
} // namespace home

namespace home {
namespace {
// The test character's beam: 4 glow steps cycling from 2, the fade from 3, attacks 7, 8, 9.
const ChrBeam test_beam = {
    .ofs = {{100.0f, 20.0f}, {60.0f, 50.0f}},
    .head_shows = 0,
    .parts = CHR_BEAM_PARTS,
    .gap = BEAM_GAP,
    .grow = 2,
    .step_time = 2,
    .steps = 4,
    .cycle = 2,
    .fade = 3,
    .set = SET_BEAM,
    .pose_set = BEAM_POSE_SET,
    .pose = {BEAM_POSE, 0xFF},
    .atck_first = 6,
    .atck = {7, 8, 9},
    .voice = 0xFF,
};
void test_beam_main(Work* wk)
{
    chr_beam_main(wk, &test_beam);
}

struct KitBeam : KitObj {
    Work* head = nullptr;
    void SetUp() override
    {
        KitObj::SetUp();
        p = &pl_work[2]; // standing by, it holds the pose it is given
    }
    // The owner holds the firing pose with time left; one frame of the fight.
    void frame()
    {
        p->anim_set = BEAM_POSE_SET;
        p->anim_no = BEAM_POSE;
        p->timer = 100;
        pl_work[1].pos[0] = p->pos[0] - 2000.0f; // nothing to touch
        pl_work[1].strike_safe = 255;
        vs_sys_work.slow_mask = 0; // no held frames
        fh_frame();
    }
    void fire()
    {
        p->face = 1;
        head = chr_beam_set(&test_beam, p, 0, test_beam_main, 0x4243);
        ASSERT_NE(head, nullptr);
    }
    // The live pieces by their place (null where none).
    std::vector<Work*> parts() const
    {
        std::vector<Work*> v(CHR_BEAM_PARTS, nullptr);
        for (Work* wk = work_top[1]; wk; wk = wk->next)
            if (wk->routine.get() == test_beam_main && wk->param == 1)
                v.at(chr_beam_part(wk)->index) = wk;
        return v;
    }
    int shown() const
    {
        int n = 0;
        for (Work* s : parts()) n += s && s->disp_on;
        return n;
    }
    void fill_pool(s16 left)
    {
        while (work_rest_cnt > left) ASSERT_NE(work_get(nullptr, 13, 1), nullptr);
    }
};
} // namespace

// The head's init makes 12 pieces, one a place; a piece more is reached every second frame, so
// the beam stands whole in 24 frames, each piece a gap further toward the owner's facing, the
// one just reached the tip (offset 2), piece 0 the root (0).
TEST_F(KitBeam, TwelvePiecesInTwentyFourFrames)
{
    fire();
    std::vector<int> reached, tips;
    for (int k = 0; k < 30; k++) {
        frame();
        reached.push_back(chr_beam_head(head)->reached);
        int t = 0;
        for (Work* s : parts()) t += s && s->disp_on && chr_beam_part(s)->kind == 2;
        tips.push_back(t);
    }
    for (int k = 0; k < 30; k++) {
        EXPECT_EQ(reached[k], std::min(12, k / 2)) << k;
        if (k) EXPECT_EQ(tips[k], reached[k] < 12 ? 1 : 0) << k;
    }
    EXPECT_EQ(reached[23], 11);
    EXPECT_EQ(reached[24], 12) << "whole on the 24th frame after the first";
    EXPECT_EQ(shown(), 12);
    EXPECT_FLOAT_EQ(head->pos[0], p->pos[0] + 100.0f);
    EXPECT_FLOAT_EQ(head->pos[1], p->pos[1] + 20.0f);
    const std::vector<Work*> v = parts();
    for (u32 n = 0; n < CHR_BEAM_PARTS; n++) {
        ASSERT_NE(v[n], nullptr) << n;
        EXPECT_FLOAT_EQ(v[n]->pos[0], head->pos[0] + n * BEAM_GAP) << n;
        EXPECT_EQ(v[n]->anim_set, SET_BEAM);
        EXPECT_EQ(v[n]->anim_no % 3, n == 0 ? 0 : 1) << n;
        EXPECT_EQ(v[n]->atck_no, 6);
    }
}

// A piece that is not there leaves its place empty: the others keep theirs, the beam still
// reaches 12 and the tip passes over the gap.
TEST_F(KitBeam, APieceNotThereLeavesAGap)
{
    fire();
    frame();
    Work* gone = parts()[5];
    ASSERT_NE(gone, nullptr);
    work_free(gone);
    bool tip_at_gap = false;
    for (int k = 0; k < 26; k++) {
        frame();
        if (chr_beam_head(head)->reached == 5) {
            int t = 0;
            for (Work* s : parts()) t += s && s->disp_on && chr_beam_part(s)->kind == 2;
            tip_at_gap = tip_at_gap || t == 0;
        }
    }
    const std::vector<Work*> v = parts();
    EXPECT_EQ(v[5], nullptr);
    EXPECT_EQ(chr_beam_head(head)->reached, 12);
    EXPECT_EQ(shown(), 11);
    ASSERT_NE(v[6], nullptr);
    EXPECT_FLOAT_EQ(v[6]->pos[0], head->pos[0] + 6 * BEAM_GAP);
    EXPECT_TRUE(tip_at_gap) << "no tip while the gap's place is the beam's end";
}

// Two pieces that connected in one frame: the head counts one connection for the frame, both
// count their own hit stop down, and no piece moving after the first of them registers for
// that frame's checks; a hit stop run out re-arms the row's attacks in turn.
TEST_F(KitBeam, OneConnectionAFrame)
{
    fire();
    for (int k = 0; k < 26; k++) frame();
    std::vector<Work*> v = parts();
    std::vector<Work*> order; // list order: the pieces after the head run in it
    for (Work* wk = head->next; wk && wk->param == 1; wk = wk->next) order.push_back(wk);
    ASSERT_EQ(order.size(), 12u);
    Work* first = order[3];
    Work* second = order[8];
    for (Work* s : {first, second}) {
        s->hit_flag = 0x80;
        s->catch_cnt = 3;
    }
    frame();
    EXPECT_EQ(chr_beam_head(head)->touched, 1);
    EXPECT_EQ(first->catch_cnt, 2);
    EXPECT_EQ(second->catch_cnt, 2);
    std::vector<const Work*> listed;
    for (u32 i = 0; i < hit_work_cnt[2]; i++) listed.push_back(hit_work_w[0][i].get());
    for (size_t i = 0; i < order.size(); i++) {
        const bool in = std::find(listed.begin(), listed.end(), order[i]) != listed.end();
        EXPECT_EQ(in, i < 3) << i;
    }
    // The contact held: each hit stop's end arms 7, 8, 9, then 7 again.
    std::vector<u8> rearmed;
    for (int k = 0; k < 40 && rearmed.size() < 4; k++) {
        frame();
        if (first->hit_flag) continue;
        rearmed.push_back(first->atck_no);
        first->hit_flag = 0x80;
        first->catch_cnt = 2;
    }
    EXPECT_EQ(rearmed, (std::vector<u8>{7, 8, 9, 7}));
    frame();
    EXPECT_EQ(chr_beam_head(head)->touched, 1) << "still touching";
    for (Work* s : v) s->hit_flag = 0;
    frame();
    EXPECT_EQ(chr_beam_head(head)->touched, 0) << "cleared in a frame without contact";
}

// A head freed and its record taken at once by a stranger that looks like a running head: the
// pieces' links fail and they end; the stranger is left as it was.
TEST_F(KitBeam, PiecesEndWhenTheHeadIsFreedAndRetaken)
{
    fire();
    for (int k = 0; k < 10; k++) frame();
    while (work_get2(nullptr, 13, 1)) {
    }
    Work* m = head;
    work_free(m);
    Work* stranger = work_get2(nullptr, 1, 0);
    ASSERT_EQ(stranger, m) << "the same record";
    stranger->routine = [](Work*) {};
    stranger->owner = p;
    stranger->routine_no[0] = 1;
    chr_beam_head(stranger)->reached = 12;
    const std::vector<u8> before(reinterpret_cast<u8*>(stranger),
                                 reinterpret_cast<u8*>(stranger) + sizeof(Work));
    frame();
    for (Work* s : parts()) EXPECT_TRUE(!s || chr_obj_ended(s));
    frame();
    for (Work* s : parts()) EXPECT_EQ(s, nullptr);
    std::vector<u8> now(reinterpret_cast<u8*>(stranger),
                        reinterpret_cast<u8*>(stranger) + sizeof(Work));
    for (size_t i = offsetof(Work, prev); i < offsetof(Work, routine); i++) now[i] = before[i];
    EXPECT_EQ(now, before);
}

// With 0, 1 and 2 records left: no head; a head alone that still grows, fades and ends; a head
// and piece 0. Every record goes back to the pool once the owner leaves the pose.
TEST_F(KitBeam, ZeroOneOrTwoFreeRecords)
{
    for (s16 left : {0, 1, 2}) {
        SCOPED_TRACE(left);
        fh_start({.data = kit_data});
        fill_pool(left);
        const s16 rest = work_rest_cnt;
        p->face = 1;
        head = chr_beam_set(&test_beam, p, 1, test_beam_main, 0x4243);
        EXPECT_EQ(head != nullptr, left > 0);
        if (!head) continue;
        for (int k = 0; k < 30; k++) frame();
        EXPECT_EQ(chr_beam_head(head)->reached, 12);
        EXPECT_FLOAT_EQ(head->pos[0], p->pos[0] + 60.0f);
        const std::vector<Work*> v = parts();
        EXPECT_EQ(v[0] != nullptr, left == 2);
        EXPECT_EQ(std::count(v.begin(), v.end(), nullptr), left == 2 ? 11 : 12);
        EXPECT_EQ(shown(), left == 2 ? 1 : 0);
        p->anim_no = BEAM_POSE + 1; // the fade
        for (int k = 0; k < 20; k++) fh_frame();
        EXPECT_EQ(work_rest_cnt, rest) << "all back";
    }
}
} // namespace home
