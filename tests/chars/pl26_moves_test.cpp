// Character 0x26's hypers and objects on the toolkit's move data: the crusher's hit budget with
// and without rapid presses, a nightmare that ends before its kicks taking its clones with it,
// the teleport's three decoys, the explosion's end releasing the hyper, and a tag while the
// shot flies leaving the new character's bytes alone, by case tables.
#include "game/chars/g1d/pl26.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl26;

auto started(u8 sp, u8 act, u8 gauge = 1)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge;
        p->sp_no = sp;
        p->sw_lv = p->strength = 0;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
int live(const MoveRec& m, u16 id, int list, int param = -1)
{
    int n = 0;
    for (const MoveObj& o : m.objs)
        n += o.obj_id == id && o.list == list && (param < 0 || o.param == param);
    return n;
}
} // namespace

// The rush's budget: 7 hits without presses, 10 at most with a press every other frame (two
// presses a raise); a contact each frame re-arms on the second.
TEST(Pl26Hypers, TheCrushersHitBudget)
{
    struct Row {
        std::string what;
        bool mash;
        int hits;
    } rows[] = {{"unmashed", false, 7}, {"mashed", true, 10}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 120};
        c.setup = [](PlayerWork* p) {
            started(SP_CRUSHER, ACT_HYPER)(p);
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
        };
        if (w.mash)
            for (int k = 0; k < 120; k++) c.pad.push_back(k & 1 ? IN_LP : 0);
        else
            c.pad = {0};
        int armed = 0;
        u16 last = 0;
        bool rush = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const u16 now = vs_sys_work.atck_cnt[0];
            if (rush && p->atck_no == PL26_ATCK_CRUSHER) armed += static_cast<u16>(now - last);
            last = now;
            rush = p->act == ACT_HYPER && p->sp_no == SP_CRUSHER && p->routine_no[3] == 3;
            if (rush) p->hit_flag = 1; // a contact every frame
        };
        run_move_case(0x26, c);
        EXPECT_EQ(armed + 1, w.hits) << "the first arming and the re-arms";
    }
}

// A nightmare that ends before its kicks (byte 12 still 0) takes its clones with it; once the
// kicks have started they play on.
TEST(Pl26Hypers, TheClonesOfANightmareThatEndedEarly)
{
    struct Row {
        std::string what;
        bool kicks;
        bool clones_left;
    } rows[] = {{"ended before its kicks", false, false}, {"its kicks started", true, true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 40};
        c.setup = started(SP_NIGHTMARE, ACT_HYPER);
        int made_at = -1, frame = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            frame++;
            if (made_at < 0 && live(r.last(), OBJ_CLONE, 2) == 2) {
                made_at = frame;
                if (w.kicks) local(p)->kick_on = 1;
                pl_stand_ret(p);
            }
        };
        const MoveRecorder r = run_move_case(0x26, c);
        ASSERT_GT(made_at, 0) << "no clones";
        const int left = live(r.recs()[made_at + 2], OBJ_CLONE, 2);
        EXPECT_EQ(left > 0, w.clones_left) << left;
    }
}

// Three decoys appear with the fighter at the places it did not take; the fourth record frees
// itself. The places lie past the screen's edge: the wall clamp holds the fighter, and the
// decoys on its side stand where it stands, the others as far on the camera's other side.
TEST(Pl26Specials, TheTeleportsDecoys)
{
    for (u8 d = 0; d < 4; d++) {
        SCOPED_TRACE(static_cast<int>(d));
        MoveCase c{.what = "warp", .frames = 60};
        c.setup = [d](PlayerWork* p) {
            started(SP_WARP, ACT_HYPER, 0)(p);
            p->atck_kick = d >> 1;
            p->sw_lv = p->strength = d & 1;
        };
        int most = 0, shown = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            most = std::max(most, live(r.last(), OBJ_EFFECT, 3, EF_WARP));
            if (!p->disp_on || shown) return;
            const f32 eye = scr_work.eye[0];
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id != OBJ_EFFECT || o.param != EF_WARP || !o.shown) continue;
                shown++;
                EXPECT_NE(o.param2, d) << "no decoy at the place taken";
                if ((o.param2 & 1) == (d & 1)) {
                    EXPECT_FLOAT_EQ(o.pos[0], p->pos[0]) << "on the fighter's side";
                } else {
                    EXPECT_NEAR((o.pos[0] + p->pos[0]) / 2.0f, eye, 32.0f) << "mirrored";
                }
                EXPECT_EQ(o.facing, (o.param2 & 1) ? 0 : 1);
            }
        };
        run_move_case(0x26, c);
        EXPECT_EQ(most, 3);
        EXPECT_EQ(shown, 3) << "shown with the fighter";
    }
}

// The explosion's shot ends on every path with byte 13 set, and the hyper with it; with no
// opponent in reach it flies off the screen.
TEST(Pl26Hypers, TheExplosionsEndReleasesTheHyper)
{
    MoveCase c{.what = "explosion", .frames = 200};
    c.setup = [](PlayerWork* p) {
        started(SP_EXPLOSION, ACT_HYPER)(p);
        pl_work[1].strike_safe = 255;
    };
    bool shot = false;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        shot = shot || live(r.last(), OBJ_SHOT, 1, 2) > 0;
    };
    const MoveRecorder r = run_move_case(0x26, c);
    EXPECT_TRUE(shot);
    EXPECT_NE(r.last().act, ACT_HYPER) << "the hyper ended";
    EXPECT_EQ(r.last().local[LOCAL_EXP_END], 1);
    EXPECT_EQ(live(r.last(), OBJ_SHOT, 1), 0);
}

// A tag while the shot flies: the shot goes at once, and the new character's byte 0 is left
// as it is.
TEST(Pl26Specials, ATagDuringAShotLeavesTheNewCharactersBytes)
{
    MoveCase c{.what = "shot", .frames = 40};
    c.setup = started(SP_SHOT, ACT_SPECIAL, 0);
    int tagged = -1, frame = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        frame++;
        if (tagged < 0 && live(r.last(), OBJ_SHOT, 1) == 1) {
            EXPECT_EQ(local(p)->shot_on, 1) << "the shot's flag while it flies";
            tagged = frame;
            p->kind = 0x27; // another character's record now
            p->tlocal[0] = 0x5A;
        }
    };
    const MoveRecorder r = run_move_case(0x26, c);
    ASSERT_GT(tagged, 0) << "no shot";
    EXPECT_EQ(live(r.recs()[tagged], OBJ_SHOT, 1), 0) << "freed at once";
    EXPECT_EQ(r.last().local[0], 0x5A);
}

// The shot starts 26.666666 units to the right of the owner whichever way the owner faces (the
// offset is not mirrored), and flies the way the owner faces.
TEST(Pl26Specials, TheShotsOffsetIsNotMirrored)
{
    for (u8 face : {1, 0}) {
        SCOPED_TRACE(static_cast<int>(face));
        MoveCase c{.what = "shot", .frames = 20};
        c.setup = [face](PlayerWork* p) {
            started(SP_SHOT, ACT_SPECIAL, 0)(p);
            p->face = face;
            p->facing = face;
            pl_work[1].pos[0] = p->pos[0] + (face ? 300.0f : -300.0f);
        };
        bool seen = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            for (const MoveObj& o : r.last().objs) {
                if (seen || o.obj_id != OBJ_SHOT || o.list != 1 || !o.made) continue;
                seen = true;
                EXPECT_NEAR(o.pos[0] - p->pos[0], 26.666666f, 1.0f);
                EXPECT_EQ(o.spd[0] > 0.0f, face == 1);
            }
        };
        run_move_case(0x26, c);
        EXPECT_TRUE(seen);
    }
}

// The head's jump is aimed at the opponent's head by its posture, at least 144 design units up
// when the target is above, its own (negative) height when below.
TEST(Pl26Specials, TheHeadsTargetHeight)
{
    struct Row {
        std::string what;
        u8 posture; // the opponent's
        f32 opp_y;  // over the floor
        f32 own_y;  // the fighter's, over the floor (in the air when above it)
        f32 h;      // the target height
    } rows[] = {
        {"standing: raised to 144 units", 0, 0.0f, 0.0f, 308.5714f},
        {"crouching: raised to 144 units", 1, 0.0f, 0.0f, 308.5714f},
        {"airborne high", 2, 200.0f, 0.0f, 474.2857f},
        {"standing, far below", 0, 0.0f, 500.0f, -294.28572f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 1};
        c.setup = [&](PlayerWork* p) {
            PlayerWork* o = &pl_work[1];
            o->posture = w.posture;
            o->pos[1] = o->floor_y + w.opp_y;
            if (w.own_y > 0.0f) {
                p->posture = 2;
                p->pos[1] = p->floor_y + w.own_y;
                local(p)->air_start = 1;
            }
            started(SP_HEAD, ACT_SPECIAL, 0)(p);
        };
        const MoveRecorder r = run_move_case(0x26, c);
        EXPECT_NEAR(r.recs()[0].spd[1], w.h * 0.03125f + 12.857142f, 0.01f);
    }
}

// The rush ends at the wall in front; in the air it ends once the opponent's point has no
// vitality left (its side not yet all out), and goes on while it has.
TEST(Pl26Hypers, TheCrushersEnds)
{
    struct Row {
        std::string what;
        bool air;
        s16 vital; // the opponent's
        int most;  // frames of the rush at most
        bool wall; // ended at the wall in front
    } rows[] = {
        {"at the wall", false, 100, 95, true},
        {"in the air, the opponent out", true, 0, 1, false},
        {"in the air, the opponent standing", true, 100, 95, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&](PlayerWork* p) {
            if (w.air) {
                pl_act_set(p, ACT_JUMP_AIR);
                p->posture = 2;
                p->pos[1] = p->floor_y + 200.0f;
            }
            started(SP_CRUSHER, ACT_HYPER)(p);
            p->routine_no[2] = w.air;
            PlayerWork* o = &pl_work[1];
            o->pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
            o->strike_safe = 255;
        };
        int rush = 0;
        bool at_wall = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const bool in = p->act == ACT_HYPER && p->sp_no == SP_CRUSHER && p->routine_no[3] == 3;
            if (in) {
                rush++;
                pl_work[1].vital = w.vital;
            }
            if (in || rush == 0) at_wall = (p->wall_hit & (p->face ? 1 : 2)) != 0;
        };
        run_move_case(0x26, c);
        EXPECT_GE(rush, w.air && w.vital == 0 ? 0 : 1);
        EXPECT_LE(rush, w.most);
        if (w.wall) {
            EXPECT_TRUE(at_wall);
        }
    }
}

// An opposing attack that strikes the rush's body stalls the rush for 5 frames and speeds it
// up by 1.25; without a strike it never stands still.
TEST(Pl26Hypers, TheCrusherStallsWhenItsBodyIsStruck)
{
    for (bool strike : {false, true}) {
        SCOPED_TRACE(strike);
        MoveCase c{.what = "crusher", .frames = 120};
        c.setup = [](PlayerWork* p) {
            started(SP_CRUSHER, ACT_HYPER)(p);
            pl_work[1].strike_safe = 255;
        };
        int rush = 0, still = 0;
        f32 x = 0.0f, spd = 0.0f, spd_after = 0.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const bool in = p->act == ACT_HYPER && p->sp_no == SP_CRUSHER && p->routine_no[3] == 3;
            if (!in) return;
            rush++;
            if (rush > 1 && p->pos[0] == x) still++;
            x = p->pos[0];
            if (rush == 3) {
                spd = std::fabs(p->spd[0]);
                Work* b = p->parent.get();
                ASSERT_NE(b, nullptr) << "the body";
                if (strike) b->struck = 1; // seen by the owner's next frame
            }
            if (rush == 4) spd_after = std::fabs(p->spd[0]);
        };
        run_move_case(0x26, c);
        ASSERT_GT(rush, 10);
        EXPECT_EQ(still, strike ? 5 : 0);
        if (strike) {
            EXPECT_NEAR(spd_after - spd, 1.25f, 0.001f);
        }
    }
}

// The explosion that reaches a fighter stays and strikes 13 more times 8 frames apart: 71 and
// 72 by turns, then 73; its end lets the hyper finish.
TEST(Pl26Hypers, TheExplosionsSchedule)
{
    MoveCase c{.what = "explosion", .frames = 240};
    c.setup = [](PlayerWork* p) {
        started(SP_EXPLOSION, ACT_HYPER)(p);
        pl_work[1].pos[0] = p->pos[0] + (p->face ? 400.0f : -400.0f);
    };
    std::vector<int> atck, at;
    int frame = 0;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        frame++;
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_SHOT || o.list != 1 || o.param != 2 || o.rb[1] != 1) continue;
            if (atck.empty() || atck.back() != o.atck_no) {
                atck.push_back(o.atck_no);
                at.push_back(frame);
            }
        }
    };
    const MoveRecorder r = run_move_case(0x26, c);
    const std::vector<int> want = {72, 71, 72, 71, 72, 71, 72, 71, 72, 71, 72, 71, 72, 73};
    EXPECT_EQ(atck, want);
    for (size_t k = 2; k < at.size(); k++) EXPECT_EQ(at[k] - at[k - 1], 8) << k;
    EXPECT_EQ(r.last().local[LOCAL_EXP_END], 1);
    EXPECT_NE(r.last().act, ACT_HYPER);
}
} // namespace home
