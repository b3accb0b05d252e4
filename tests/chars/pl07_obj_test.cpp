// Character 0x07's entry points and throws driven directly: the shots' guard of three free
// records (made in pairs or not at all), the effect on a full pool and past its kinds, the
// grab's last blow placed by the held victim's box or at the owner's height when it holds
// no fighter; the throws' steps picked by even flags only, the hold ended by the victim's
// escape count, and the slam turning the characters whose pose faces the other way.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl07.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_data.h"

#include <gtest/gtest.h>

#include <functional>

namespace home {
namespace {
using namespace pl07;

// Starts a fight with character 0x07 in the first slot. A given change edits a copy of the
// toolkit's move data just before it is applied, so a test can alter single frames without
// building a whole set. With no change the data hook stays unset.
bool start07(std::function<void(MoveData&)> change = nullptr)
{
    FightOpts o;
    o.chars[0] = 0x07;
    if (change)
        o.data = [change](u8 ch, PlDatOpts& d) {
            // The hook receives the character it is loading data for; without this check the
            // edited 0x07 moves would be applied to the other fighter as well.
            if (ch != 0x07) return;
            MoveData m = move_data_of(0x07);
            change(m);
            move_data_apply(m, &d);
        };
    return fh_start(o);
}
// Uses up work records until n are left, and does nothing if there are already n or fewer. The
// records are not given back, so the tests call start07 again before the next pool size. The break
// keeps the loop from spinning when the pool yields no record.
void leave_free(s16 n)
{
    while (work_rest_cnt > n)
        if (!work_get(nullptr, 13, 1)) break;
}
// Counts the records in list 1 that have this obj_id, have not ended and belong to the first
// player. The owner test keeps the other fighter's objects out of the count.
int live(u16 obj_id)
{
    int n = 0;
    for (const Work* wk = work_top[1]; wk; wk = wk->next)
        if (!chr_obj_ended(wk))
            if (wk->obj_id == obj_id && wk->owner.get() == static_cast<Work*>(&pl_work[0])) n++;
    return n;
}

TEST(Pl07Objects, ShotsComeInPairsOnlyWithThreeFreeRecords)
{
    struct Row {
        const char* what;
        std::function<s32(PlayerWork*)> set;
        u16 obj_id;
    };
    // The setters share one signature through the lambdas; the flurry swing's extra argument is
    // fixed at 1, so the same pool sizes run against all three.
    const Row rows[] = {
        {"flurry swing", [](PlayerWork* p) { return shl07_00_set(p, 1); }, OBJ_SHL07_00},
        {"last blow", [](PlayerWork* p) { return shl07_01_set(p); }, OBJ_SHL07_01},
        {"leaping slash", [](PlayerWork* p) { return shl07_02_set(p); }, OBJ_SHL07_02},
    };
    for (const Row& w : rows)
        for (s16 free_left : {0, 2, 3, 20}) {
            SCOPED_TRACE(::testing::Message() << w.what << ", " << free_left << " free");
            ASSERT_TRUE(start07());
            leave_free(free_left);
            const s32 got = w.set(&pl_work[0]);
            EXPECT_EQ(got, free_left >= 3 ? 1 : 0);
            // The slash bodies make up to four parts each, as many as the pool gives.
            const int want = free_left < 3              ? 0
                             : w.obj_id == OBJ_SHL07_02 ? (free_left >= 10 ? 10 : 3)
                                                        : 2;
            // Checked before a frame runs, because the setter makes just the two bodies. The slash
            // adds its parts in its first frame: with 3 free, the pair leaves one record for one
            // part, 3 in all; with 20 free, both get four parts, 2 + 8 = 10.
            EXPECT_EQ(live(w.obj_id), free_left < 3 ? 0 : 2) << "made";
            fh_frame();
            EXPECT_EQ(live(w.obj_id), want) << "after their first frame";
        }
}

TEST(Pl07Objects, TheEffectOnAFullPoolAndPastItsKinds)
{
    ASSERT_TRUE(start07());
    leave_free(0);
    EXPECT_EQ(pls07_00_set(&pl_work[0], 1), nullptr);
    // A new start is needed here because leave_free(0) emptied the pool. Kind 9 still gets a
    // record from the setter; it is the object's own routine that ends it within the two frames.
    ASSERT_TRUE(start07());
    Work* wk = pls07_00_set(&pl_work[0], 9);
    ASSERT_NE(wk, nullptr);
    EXPECT_EQ(wk->obj_id, OBJ_PLS07_00);
    fh_frames(2);
    EXPECT_EQ(live(OBJ_PLS07_00), 0) << "a kind past 7 ends at once";
}

TEST(Pl07Objects, TheLastBlowAtTheVictimsBoxOrTheOwnersHeight)
{
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "a victim held" : "no fighter held");
        ASSERT_TRUE(start07());
        PlayerWork* p = &pl_work[0];
        PlayerWork* v = &pl_work[1];
        v->box_top = 40;
        // The unheld case stores a plain work record, not null, so the shot has to tell a fighter
        // from another kind of work before using a box.
        local(p)->victim = held ? static_cast<Work*>(v) : work_get(nullptr, 13, 1);
        ASSERT_EQ(shl07_01_set(p), 1);
        fh_frame();
        int seen = 0;
        for (const Work* wk = work_top[1]; wk; wk = wk->next)
            if (!chr_obj_ended(wk))
                if (wk->obj_id == OBJ_SHL07_01) {
                    seen++;
                    // With box_top 40 the blow stands at half the box, 20 design units, times
                    // 2.142857, about 42.86 above the owner's height. With no fighter held it
                    // stands at the owner's height itself.
                    EXPECT_FLOAT_EQ(wk->pos[1], p->pos[1] + (held ? 20 * 2.142857f : 0.0f));
                    EXPECT_EQ(wk->atck_no, PL07_ATCK_DRAVIK_LAST);
                }
        // Without this count the loop would pass when no blow was found.
        EXPECT_EQ(seen, 2);
    }
}

// A throw driven by its handler slots on data whose frames carry the given flags.
struct Throw {
    PlayerWork* p;
    PlayerWork* v;
};
// Sets the act first, then the partner, kind and, for kind 2, an airborne posture 200 above the
// floor, and calls the set-up slot last so that it runs with all of them in place.
Throw throw_start(u8 kind)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    pl_act_set(p, ACT_CATCH);
    p->catch_partner = v;
    p->throw_attr = kind;
    if (kind == 2) {
        p->posture = 2;
        p->pos[1] = p->floor_y + 200.0f;
    }
    pl_tbl_call_pair(p, PLT_CATCH_SET, v);
    return {p, v};
}

TEST(Pl07Throws, OnlyEvenFlagsPickASteps)
{
    struct Row {
        u8 kind, flag;
        bool strikes;
    };
    // An even flag is needed but not enough: 200 picks nothing for kind 0, and 18 strikes for kind
    // 1 but not for kind 0, so each kind has its own range of steps.
    const Row rows[] = {
        {0, 16, true},  {0, 17, false}, {0, 3, false},   {0, 200, false},
        {0, 18, false}, {1, 18, true},  {1, 19, false},  {1, 20, false},
        {2, 12, true},  {2, 13, false}, {2, 255, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(w.kind) << " flag " << int(w.flag));
        ASSERT_TRUE(start07([&](MoveData& m) {
            // Each kind's animation is number kind * 2, so kind 1 edits animation 2. All flags are
            // cleared first, leaving the row's flag on frame 0 as the only one that can pick a
            // step.
            for (MoveFrame& f : m.find(PL07_SET_THROW, w.kind * 2)->frames) f.flag = 0;
            m.find(PL07_SET_THROW, w.kind * 2)->frames[0].flag = w.flag;
        }));
        Throw t = throw_start(w.kind);
        t.v->mash = 30000; // the victim never escapes here
        bool struck = false;
        int n = 0;
        for (; n < 400 && t.p->act == ACT_CATCH; n++) {
            pl_tbl_call(t.p, PLT_CATCH);
            // Latched over the whole throw, since throw_st may have moved on from 1 by the time
            // the loop stops.
            struck = struck || local(t.p)->throw_st == 1;
        }
        EXPECT_EQ(struck, w.strikes);
        if (!w.strikes) {
            EXPECT_NE(t.p->act, ACT_CATCH) << "no hold: the throw ends";
        }
    }
}

TEST(Pl07Throws, TheHoldEndsWithTheEscapeCountAndTheSlamTurns)
{
    struct Row {
        u8 chr;
        bool turns;
    };
    const Row rows[] = {{0x04, true}, {0x0C, true},  {0x1F, true},
                        {0x20, true}, {0x05, false}, {0x07, false}};
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << "victim 0x" << std::hex << int(w.chr));
        ASSERT_TRUE(start07());
        Throw t = throw_start(1);
        // The victim stays the same fighter and only its character bits change. Numbers below 32
        // go in char_bit, the rest in char_bit2: 0x1F is bit 31 of the first, 0x20 bit 0 of the
        // second. The split also avoids a shift by 32 or more.
        t.v->char_bit = w.chr < 32 ? 1u << w.chr : 0;
        t.v->char_bit2 = w.chr >= 32 ? 1u << (w.chr - 32) : 0;
        int hold_frames = 0, end_at = -1;
        u8 face_before = 0xFF;
        bool slam = false;
        for (int n = 0; n < 400 && t.p->act == ACT_CATCH; n++) {
            if (local(t.p)->throw_st == 1) {
                hold_frames++;
                // Caps the count at 5 without raising a lower one, so the hold must end within the
                // six frames checked below.
                t.v->mash = static_cast<s16>(std::min<int>(t.v->mash, 5));
            }
            // Read before the call, so that a turn made during the same call still shows as a
            // difference.
            const u8 f = t.v->face;
            pl_tbl_call(t.p, PLT_CATCH);
            if (end_at < 0 && local(t.p)->throw_st == 0xFF) {
                end_at = n;
                face_before = f;
            }
            // The slam: the victim's animation 13/9 on its first frame.
            if (end_at >= 0 && t.v->anim_set == 13 && t.v->anim_no == 9 && face_before != 0xFF) {
                EXPECT_EQ(t.v->face != face_before, w.turns);
                // 0xFF marks the comparison as done, so later frames of the same animation are not
                // compared again.
                face_before = 0xFF;
                slam = true;
            }
        }
        EXPECT_GT(end_at, 0) << "the hold ended";
        EXPECT_TRUE(slam) << "the slam came";
        EXPECT_LE(hold_frames, 6) << "within the escape count";
        EXPECT_NE(t.p->act, ACT_CATCH) << "the throw ended";
    }
}
} // namespace
} // namespace home

namespace home {
namespace {
// One frame of a drill's flight in direction dir, in the air, with what it meets.
PlayerWork* drill_flying(u8 dir, u8 face)
{
    // Puts the drill straight into its flight step, routine_no 1/0, skipping its start. Vertical
    // speed and both accelerations are zero and the contact flags are cleared, so a test must set
    // its wall or hit after this call.
    PlayerWork* p = &pl_work[0];
    pl_act_set(p, ACT_SPECIAL);
    p->sp_no = SP_DRILL;
    p->dir = dir;
    p->face = face;
    p->facing = face;
    p->posture = 2;
    p->pos[1] = p->floor_y + 300.0f;
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
    p->spd[0] = face ? 5.0f : -5.0f;
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->hit_flag = 0;
    p->wall_hit = 0;
    pl_char_set(p, PL07_SET_SPEC, PL07_SP_DRILL_FLY);
    return p;
}

TEST(Pl07Drill, WhatTheFlightMeets)
{
    struct Row {
        const char* what;
        u8 dir, face, wall_hit, hit_flag, combo;
        u8 rb2, rb3, set, no;
    };
    // Directions run clockwise in eighths from 0, straight up: 2 is right, 4 down, 6 left. Only
    // the diagonal flight into the wall ahead changes step here; the other wall rows keep flying.
    const Row rows[] = {
        {"up-right at the wall ahead", 1, 1, 1, 0, 0, 1, 2, 21, PL07_SP_DRILL_WALL},
        {"straight up at the wall", 0, 1, 1, 0, 0, 1, 0, 21, PL07_SP_DRILL_FLY},
        {"straight down at the wall", 4, 1, 1, 0, 0, 1, 0, 21, PL07_SP_DRILL_FLY},
        {"the wall behind", 6, 1, 2, 0, 0, 1, 0, 21, PL07_SP_DRILL_FLY},
        {"a hit", 2, 1, 0, 0x10, 0, 2, 0, 21, PL07_SP_DRILL_HIT},
        {"a hit that finished an air combo", 2, 1, 0, 0x10, 1, 3, 0, 1, PL07_JUMP_COMBO},
        {"guarded", 2, 1, 0, 0x01, 0, 2, 0, 21, PL07_SP_DRILL_HIT},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start07());
        PlayerWork* p = drill_flying(w.dir, w.face);
        local(p)->combo_cnt = 0;
        p->air_finish = w.combo;
        p->wall_hit = w.wall_hit;
        p->hit_flag = w.hit_flag;
        // Saved before the call because a hit replaces the speed.
        const f32 x_spd = p->spd[0];
        pl_tbl_call(p, PLT_SP_ATCK);
        EXPECT_EQ(p->routine_no[2], w.rb2);
        EXPECT_EQ(p->routine_no[3], w.rb3);
        EXPECT_EQ(p->anim_set, w.set);
        EXPECT_EQ(p->anim_no, w.no);
        if (w.hit_flag) {
            // From a speed of 5, a hit bounces back at 5 * 0.125 = 0.625. A guard, bit 0 of the
            // flag, scales that by 0.125 again, to 0.078125. The upward speed is the same for
            // both.
            const f32 k = (w.hit_flag & 1) ? 0.125f * 0.125f : 0.125f;
            EXPECT_FLOAT_EQ(p->spd[0], -(x_spd * 0.125f) * (k / 0.125f));
            EXPECT_FLOAT_EQ(p->spd[1], 18.214285f);
        }
    }
}

// A button held through the landing or the touch of the wall and a lever the tables take fly
// again; otherwise the drill ends.
TEST(Pl07Drill, ReAimAfterLandingOrAtTheWall)
{
    constexpr u16 R = 0x0400, L = 0x0800, DN = 0x1000, UP = 0x2000;
    struct Row {
        bool wall;
        u8 face;
        u16 lever;
        bool held;
        s32 want; // the new direction, -1 the drill ends
    };
    // From a landing the lever must point the way the fighter faces, level or upward; at the wall
    // it must point away from it or straight down. Facing right, R gives direction 2 after landing
    // but ends the drill at the wall.
    const Row rows[] = {
        {false, 1, UP | R, true, 1}, {false, 1, R, true, 2},       {false, 1, L, true, -1},
        {false, 0, L, true, 6},      {false, 1, DN | R, true, -1}, {false, 1, UP, false, -1},
        {true, 0, R, true, 2},       {true, 0, DN, true, 4},       {true, 1, L | UP, true, 7},
        {true, 1, R, true, -1},      {true, 1, 0, true, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << (w.wall ? "wall" : "landing") << " face "
                                          << int(w.face) << " lever " << w.lever);
        ASSERT_TRUE(start07());
        PlayerWork* p = drill_flying(2, w.face);
        // Step 2 is the wall touch that the flight enters, step 1 the landing. Neither is 0, so
        // the flight test in the loop can only succeed after a new launch.
        p->routine_no[3] = w.wall ? 2 : 1;
        pl_char_set(p, PL07_SET_SPEC, w.wall ? PL07_SP_DRILL_WALL : PL07_SP_DRILL_LAND);
        local(p)->redrill = 0;
        bool flew = false;
        for (int n = 0; n < 60 && p->act == ACT_SPECIAL && !flew; n++) {
            p->sw_now = static_cast<u16>(w.lever | (w.held ? IN_LP : 0));
            pl_tbl_call(p, PLT_SP_ATCK);
            // The loop stops on the frame the flight step returns, so dir is read before the new
            // flight can change it.
            flew = p->routine_no[3] == 0 && p->routine_no[2] == 1;
        }
        EXPECT_EQ(flew, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(p->dir, w.want);
        } else {
            EXPECT_NE(p->act, ACT_SPECIAL) << "the drill ended";
        }
    }
}
} // namespace
} // namespace home

namespace home {
namespace {
// The dash-grab's dash on the frame it meets the wall ahead, a guard or a grabbable hit; then
// the grab's blows lift the victim unless it is armoured.
TEST(Pl07DashGrab, WallGuardGrabAndLift)
{
    struct Row {
        const char* what;
        u8 wall_hit, hit_flag, armor;
        u8 rb2, rb3, no;
        bool lifted;
    };
    const Row rows[] = {
        {"the wall ahead", 1, 0, 0, 2, 0, PL07_HY_DRAVIK_END, false},
        {"guarded", 0, HIT_RES_HIT | 0x01, 0, 2, 0, PL07_HY_DRAVIK_GUARD, false},
        {"grabbed", 0, HIT_RES_HIT, 0, 1, 1, PL07_HY_DRAVIK_CATCH, true},
        {"grabbed in armour", 0, HIT_RES_HIT, 0x80, 1, 1, PL07_HY_DRAVIK_CATCH, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start07());
        PlayerWork* p = &pl_work[0];
        PlayerWork* v = &pl_work[1];
        pl_act_set(p, ACT_HYPER);
        p->sp_no = SP_DRAVIK_X;
        p->face = p->facing = 1;
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->spd[0] = 40.0f;
        pl_char_set(p, PL07_SET_HYPER, PL07_HY_DRAVIK);
        p->wall_hit = w.wall_hit;
        p->hit_flag = w.hit_flag;
        // Links the two hit records both ways, as a connected hit would; the grab is then expected
        // to store this fighter as its victim.
        hit_w(p)->hit_wk = v;
        hit_w(v)->dm_wk = p;
        v->routine_no[1] = 3;
        v->team_pos = 0;
        v->posture = 0;
        v->armor = w.armor;
        pl_tbl_call(p, PLT_SP_ATCK);
        EXPECT_EQ(p->routine_no[2], w.rb2);
        EXPECT_EQ(p->routine_no[3], w.rb3);
        EXPECT_EQ(p->anim_set, PL07_SET_HYPER);
        EXPECT_EQ(p->anim_no, w.no);
        // Only the grab rows reach step 1. The wall and guard rows hold no victim, so the blows
        // below do not apply to them.
        if (w.rb3 != 1) {
            EXPECT_EQ(p->hyper_show_time, 0) << "the hyper marks end";
            continue;
        }
        EXPECT_EQ(local(p)->victim.get(), static_cast<Work*>(v));
        EXPECT_FLOAT_EQ(v->pos[0], p->pos[0] + 100.0f);
        // Taken after the grab has placed the victim, so that only the lift from the blows is
        // measured.
        const f32 y0 = v->pos[1];
        for (int n = 0; n < 6; n++) {
            // Set again before each call so that every one of the six frames sees a hit, whatever
            // the previous call did to the flag.
            p->hit_flag = HIT_RES_HIT;
            pl_tbl_call(p, PLT_SP_ATCK);
        }
        EXPECT_EQ(v->pos[1] > y0, w.lifted);
        EXPECT_EQ(p->atck_no, 49) << "the blow the flag names";
    }
}
} // namespace
} // namespace home
