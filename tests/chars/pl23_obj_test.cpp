// Character 0x23's entrances, shots and throws on the toolkit's move data: the drop entrance
// for a player holding button 1 (its pieces bouncing out, none with a full pool), the walk for
// the CPU and for a walk its data never flags; the gadou shot's lives and its end with its
// owner's move; the shinkuu shot's hits, strikes and life; the sign landing, leaving the screen
// or bouncing off what it hits; the throws' releases and the gauge each throw adds twice, by
// case tables.
#include "game/chars/g1d/pl23.h"
#include "game/pad.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl23_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl23_cases;

// The live object of this character of a kind, or null.
Work* obj_of(u8 kind)
{
    for (int l = 1; l <= 4; l++)
        for (Work* wk = work_top[l]; wk; wk = wk->next)
            if (wk->obj_id == OBJ_ID && wk->param == kind && wk->owner.get() == &pl_work[0])
                return wk;
    return nullptr;
}
} // namespace

// The drop when a player holds button 1 as the round starts: the fall, the landing with its
// quake and two pieces (each bouncing three times, then blinking out), lying, getting up; with
// the pool full it lands without pieces and its other steps run as usual. The CPU walks in,
// and so does a player not holding it; a walk whose data never flags its end ends with its
// animation.
TEST(Pl23Entrance, TheDropForAPlayerHoldingButtonOneElseTheWalk)
{
    struct Row {
        const char* what;
        bool cpu, held, full, flagless;
        bool drop;
    } rows[] = {
        {"a player holding button 1", false, true, false, false, true},
        {"the same with the pool full", false, true, true, false, true},
        {"the CPU holding it", true, true, false, false, false},
        {"a player not holding it", false, false, false, false, false},
        {"a walk without its flag", false, false, false, true, false},
    };
    FightOpts o;
    o.entrance = true;
    o.state = VS_APPEAR;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 300};
        if (w.flagless)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(PL23_SET_APPEAR, PL23_APPEAR_WALK)->frames) f.flag = 0;
            };
        c.setup = [&](PlayerWork* p) {
            p->cpu = w.cpu;
            sw_work[p->side & 1].now = w.held ? 0x0200 : 0;
            if (w.full)
                while (work_rest_cnt > 0) work_get(nullptr, 13, 1);
        };
        int ended = -1, quake = -1;
        std::vector<int> bounces;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const int k = static_cast<int>(rec.recs().size()) - 1;
            if (ended < 0 && p->routine_no[1] != 0) ended = k;
            if (quake < 0 && scr_work.quake_no == 3) quake = k;
        };
        const MoveRecorder r = run_move_case(0x23, c, o);
        ASSERT_GE(ended, 0) << "the entrance ended";
        EXPECT_EQ(played(r, E, PL23_EF_DROP), w.drop);
        EXPECT_EQ(played(r, PL23_SET_DOWN, PL23_DOWN_DROP), w.drop);
        EXPECT_EQ(played(r, PL23_SET_GETUP, PL23_GETUP), w.drop);
        EXPECT_EQ(played(r, PL23_SET_APPEAR, PL23_APPEAR_POSE), !w.drop);
        EXPECT_EQ(made(r, EF_PIECE), w.drop && !w.full ? 2 : 0);
        EXPECT_EQ(quake >= 0, w.drop);
        if (!w.drop || w.full) continue;
        // Each piece: three bounces (its fall turned back up), then its blink to the end.
        for (u8 sub = 0; sub < 2; sub++) {
            int ups = 0, gone = -1;
            f32 last = 0.0f;
            const Work* wk = nullptr;
            for (size_t k = 0; k < r.recs().size(); k++)
                for (const MoveObj& ob : r.recs()[k].objs) {
                    if (ob.obj_id != OBJ_ID || ob.param != EF_PIECE || ob.param2 != sub) continue;
                    if (ob.made) wk = ob.wk;
                    if (ob.wk != wk) continue;
                    if (last < 0.0f && ob.spd[1] > 0.0f) ups++;
                    last = ob.spd[1];
                    gone = static_cast<int>(k);
                }
            EXPECT_EQ(ups, 3) << "piece " << int(sub);
            EXPECT_LT(gone, 299) << "piece " << int(sub) << " ended";
        }
    }
}

// The gadou shot is active 4 frames light and 16 heavy, then spent; struck or connecting, it
// bursts and its owner takes its hit stop; once its owner plays another animation it is gone
// that frame, without a burst.
TEST(Pl23Shots, TheGadouShotsLivesAndItsEndWithItsOwner)
{
    struct Row {
        const char* what;
        u8 lv;
        bool close, cut;
        int active; // frames it moved
        u8 burst;   // the animation of its end, 0 none
    } rows[] = {
        {"light", 0, false, false, 4, PL23_EF_SHOT_SPENT},
        {"heavy", 1, false, false, 16, PL23_EF_SHOT_SPENT},
        {"heavy connecting", 1, true, false, -1, PL23_EF_SHOT_BURST},
        {"heavy, its owner's move cut short", 1, false, true, -1, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 60};
        c.setup = [&](PlayerWork* p) {
            if (w.close)
                at_front(p, 120.0f);
            else
                far_off(p);
            started(SP_GADOU, w.lv)(p);
        };
        int moved = 0, gone_at = -1, cut_at = -1;
        bool stop_matched = false, burst_seen = false;
        u8 stop = 0;
        f32 x = 0.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const int k = static_cast<int>(rec.recs().size()) - 1;
            Work* s = obj_of(SHOT_GADOU);
            if (!s) {
                if (cut_at >= 0 && gone_at < 0) gone_at = k;
                return;
            }
            if (s->routine_no[1] == 1) {
                if (x != 0.0f && s->pos[0] != x) moved++;
                x = s->pos[0];
            }
            if (s->routine_no[1] == 2 && !burst_seen) {
                burst_seen = true;
                stop = s->catch_cnt;
                stop_matched = p->catch_cnt == s->catch_cnt;
            }
            if (w.cut && cut_at < 0 && moved == 2) {
                pl_char_set(p, PL23_SET_DOWN, PL23_DOWN_LIE); /* another animation */
                cut_at = k;
            }
            if (cut_at >= 0 && gone_at < 0 && !s->disp_on) gone_at = k;
        };
        const MoveRecorder r = run_move_case(0x23, c);
        if (w.active >= 0) EXPECT_EQ(moved, w.active);
        if (w.burst) {
            bool seen = false;
            for (const MoveRec& m : r.recs())
                for (const MoveObj& ob : m.objs)
                    seen =
                        seen || (ob.obj_id == OBJ_ID && ob.anim_set == E && ob.anim_no == w.burst);
            EXPECT_TRUE(seen) << "its end's animation";
        }
        if (w.close) {
            EXPECT_TRUE(stop_matched) << "the owner took the shot's hit stop";
            EXPECT_GT(stop, 0);
        }
        if (w.cut) {
            EXPECT_EQ(gone_at, cut_at + 1) << "gone in the frame the owner played on";
            EXPECT_FALSE(burst_seen);
        }
    }
}
// The shinkuu shot deals up to eight hits, pausing 4 frames after each, and bursts at the
// eighth; struck once by an opposing attack it flies on, struck twice it bursts; untouched it
// bursts after 60 frames of flight. (The contacts and strikes are written into the shot as the
// hit check would write them.)
TEST(Pl23Shots, TheShinkuuShotsHitsStrikesAndLife)
{
    struct Row {
        const char* what;
        int hits, strikes;
        bool bursts;
    } rows[] = {
        {"seven hits", 7, 0, false},  {"eight hits", 8, 0, true}, {"struck once", 0, 1, false},
        {"struck twice", 0, 2, true}, {"untouched", 0, 0, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [](PlayerWork* p) {
            far_off(p);
            started(SP_SHINKUU, 0, 1)(p);
        };
        int hits = 0, strikes = 0, moves = 0, pause = 0, burst_after = -1;
        bool paused_right = true;
        f32 x = 0.0f;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            Work* s = obj_of(SHOT_SHINKUU);
            if (!s || burst_after >= 0) return;
            if (x != 0.0f && s->pos[0] != x) moves++;
            x = s->pos[0];
            if (s->routine_no[1] == 2) {
                burst_after = moves;
                return;
            }
            if (s->catch_cnt) {
                pause++;
                return;
            }
            if (pause) paused_right = paused_right && pause == 4;
            pause = 0;
            // A contact, or a strike, on each frame of flight while the row has them to give.
            if (moves && hits < w.hits) {
                s->hit_flag = 0x80;
                hits++;
            } else if (moves && strikes < w.strikes) {
                s->struck = 1;
                strikes++;
            }
        };
        const MoveRecorder r = run_move_case(0x23, c);
        ASSERT_EQ(made(r, SHOT_SHINKUU), 1);
        ASSERT_GE(burst_after, 0) << "it burst";
        if (w.bursts && (w.hits || w.strikes))
            EXPECT_LT(burst_after, 20) << "at its last hit or strike";
        else
            EXPECT_EQ(burst_after, 60) << "after 60 frames of flight";
        if (w.hits) EXPECT_TRUE(paused_right) << "4 frames after each hit";
    }
}

// The sign thrown light lands and blinks out where it lies (shown on odd counts, 30 frames);
// thrown heavy it leaves the screen and ends there without a blink; striking the opponent it
// bounces up and away, blinking.
TEST(Pl23Shots, TheSignLandsLeavesTheScreenOrBouncesOff)
{
    enum { FLY = 1, BLINK = 2 };
    struct Row {
        const char* what;
        u8 lv;
        f32 dist;
        u8 end_phase; // routine byte 1 at its end
        u8 end_step;  // routine byte 2 at its end
        bool blinks;
    } rows[] = {
        {"light: lands", 0, 600.0f, BLINK, 1, true},
        {"heavy: off the screen", 1, 600.0f, FLY, 0, false},
        {"light, striking the opponent", 0, 150.0f, FLY, 1, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&](PlayerWork* p) {
            at_front(p, w.dist);
            if (w.dist > 300.0f) untouchable(p);
            started(SP_SIGN, w.lv)(p);
        };
        u8 phase = 0, step = 0;
        bool hidden_before_end = false, contact = false;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            Work* s = obj_of(SHOT_SIGN);
            if (!s || s->routine_no[0] != 1) return;
            phase = s->routine_no[1];
            step = s->routine_no[2];
            hidden_before_end = hidden_before_end || !s->disp_on;
            contact = contact || s->hit_flag;
        };
        const MoveRecorder r = run_move_case(0x23, c);
        ASSERT_EQ(made(r, SHOT_SIGN), 1);
        EXPECT_EQ(phase, w.end_phase);
        EXPECT_EQ(step, w.end_step);
        EXPECT_EQ(hidden_before_end, w.blinks);
        EXPECT_EQ(contact, w.dist < 300.0f);
        EXPECT_EQ(obj_of(SHOT_SIGN), nullptr) << "ended";
    }
}

// A throw adds its gauge twice (8 before its set-up and 8 in it), and each kind lets its victim
// go with its reaction and attack: the punch throw (1, 32), the kick throw (1, 34, the victim
// turned round after), the air throw on the landing (11, 33).
TEST(Pl23Throws, TheGaugeTwiceAndEachKindsRelease)
{
    struct Row {
        const char* what;
        u16 press;
        bool air;
        u8 kind, reaction, atck;
    } rows[] = {
        {"punch", F | HP, false, 0, 1, PL23_ATCK_THROW_P},
        {"kick", B | HK, false, 2, 1, PL23_ATCK_THROW_K},
        {"air punch", F | HP, true, 1, 11, PL23_ATCK_THROW_AIR},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {0, w.press, 0}, .frames = 120};
        c.setup = [&](PlayerWork* p) {
            at_front(p, 50.0f);
            vs_sys_work.gauge[0] = 0;
            vs_sys_work.gauge_lv[0] = 0;
            if (!w.air) return;
            airborne(200.0f, 0.0f)(p);
            PlayerWork* o = &pl_work[1];
            pl_act_set(o, ACT_JUMP_AIR);
            o->posture = 2;
            o->pos[1] = o->floor_y + 200.0f;
            o->spd[1] = o->acc[1] = 0.0f;
        };
        s16 gauge_before = 0, gauge_at = -1;
        u8 reaction = 0, atck = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (gauge_at < 0 && p->act == ACT_CATCH) gauge_at = vs_sys_work.gauge[0];
            if (gauge_at < 0) gauge_before = vs_sys_work.gauge[0];
            const PlayerWork* o = &pl_work[1];
            if (!reaction && o->throw_kind) {
                reaction = o->throw_kind;
                atck = o->atck_no;
            }
            (void)rec;
        };
        const MoveRecorder r = run_move_case(0x23, c);
        const int k = r.first_act(ACT_CATCH);
        ASSERT_GE(k, 0) << "thrown";
        EXPECT_EQ(r.recs()[k].throw_attr & 0x3F, w.kind);
        EXPECT_EQ(gauge_at - gauge_before, 16) << "8 twice";
        EXPECT_EQ(reaction, w.reaction);
        EXPECT_EQ(atck, w.atck);
    }
}
} // namespace home
