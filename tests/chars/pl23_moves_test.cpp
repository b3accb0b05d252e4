// Character 0x23's moves on the toolkit's move data: the kouryuu's four-cycle, the danku's
// attacks as a variable counter, the buraiken's pull (once, never on a form of the final boss),
// the air buraiken's ten hits with or without contact and without markers, the otoko's catch
// on the ground and its miss of an airborne opponent, by case tables.
#include "game/chars/g1d/pl23.h"
#include "game/pl_act.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl23_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl23_cases;

// The attack numbers a record armed, frame by frame, while its move was in phase ph of act
// (each arming, the same number again too, by the side's attack count).
struct ArmLog {
    std::vector<u8> atck;
    u16 last = 0;
    void take(const PlayerWork* p, bool in)
    {
        const u16 now = vs_sys_work.atck_cnt[0];
        if (in)
            for (u16 k = last; k != now; k++) atck.push_back(p->atck_no);
        last = now;
    }
};
} // namespace

// Each kouryuu counts local byte 1 on, modulo 4: the fourth plays the other animation of its
// strength, white until the rise.
TEST(Pl23Specials, TheKouryuusFourCycle)
{
    struct Row {
        u8 before, lv;
        u8 no;
        bool white;
    } rows[] = {
        {0, 0, PL23_SP_KOURYUU, false},     {1, 0, PL23_SP_KOURYUU, false},
        {2, 1, PL23_SP_KOURYUU + 2, false}, {3, 0, PL23_SP_KOURYUU4, true},
        {3, 1, PL23_SP_KOURYUU4 + 2, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(static_cast<int>(w.before) * 10 + w.lv);
        MoveCase c{.what = "kouryuu", .frames = 12};
        c.setup = [&](PlayerWork* p) {
            local(p)->kouryuu_no = w.before;
            started(SP_KOURYUU, w.lv)(p);
        };
        std::vector<bool> white;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            white.push_back(col_work[p->pal_no].col[1] == 0xFFFF);
        };
        const MoveRecorder r = run_move_case(0x23, c);
        EXPECT_EQ(r.recs()[0].local[offsetof(Local, kouryuu_no)], (w.before + 1) & 3);
        EXPECT_EQ(r.recs()[0].anim_no, w.no);
        EXPECT_EQ(white[0], w.white) << "at the start";
        EXPECT_FALSE(white.back()) << "the colours back once it rises";
        EXPECT_EQ(r.recs()[0].atck_no, w.lv ? PL23_ATCK_KOURYUU_H : PL23_ATCK_KOURYUU_L);
    }
}

// The danku's frames name its attacks; as a variable counter (team move 3) it arms them 28
// higher on the ground, the air danku never does.
TEST(Pl23Specials, TheDankuAsAVariableCounter)
{
    struct Row {
        const char* what;
        u8 sp, lv, team;
        u8 atck;
    } rows[] = {
        {"danku light", SP_DANKU, 0, 0, 58},  {"danku heavy", SP_DANKU, 1, 0, 59},
        {"as a counter", SP_DANKU, 0, 3, 86}, {"heavy as a counter", SP_DANKU, 1, 3, 87},
        {"air danku", SP_JDANKU, 1, 0, 59},   {"air danku in team move 3", SP_JDANKU, 0, 3, 58},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 30};
        c.setup = [&](PlayerWork* p) {
            far_off(p);
            if (w.sp == SP_JDANKU) airborne(400.0f, 0.0f)(p);
            started(w.sp, w.lv)(p);
            p->team_move = w.team;
        };
        ArmLog log;
        c.each = [&](PlayerWork* p, const MoveRecorder&) { log.take(p, p->act == ACT_SPECIAL); };
        run_move_case(0x23, c);
        ASSERT_FALSE(log.atck.empty());
        for (u8 a : log.atck) EXPECT_EQ(a, w.atck);
    }
}

// The buraiken's rush, once it has struck the other side's point fighter, puts that fighter
// 64 design units in front of it, standing on its floor, once a buraiken; a form of the final
// boss is never pulled.
TEST(Pl23Hypers, TheBuraikensPullOnceAndNeverOnABossForm)
{
    enum { RUSH = 2 };
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss form" : "fighter");
        MoveCase c{.what = "buraiken", .frames = 200};
        c.setup = [&](PlayerWork* p) {
            at_front(p, 90.0f);
            if (boss) pl_work[1].char_bit = 1u << 0x19;
            started(SP_BURAIKEN, 0, 1)(p);
        };
        int pulled_at = -1, pulls = 0;
        u8 pulled_before = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const u8 now = local(p)->pulled;
            if (now && !pulled_before) {
                pulls++;
                pulled_at = static_cast<int>(rec.recs().size()) - 1;
                const PlayerWork* o = &pl_work[1];
                EXPECT_NEAR(o->pos[0], p->pos[0] + (p->face ? 106.666664f : -106.666664f), 0.01f);
                EXPECT_EQ(o->pos[1], p->floor_y);
                EXPECT_EQ(o->posture, 0);
            }
            pulled_before = now;
            /* Struck again later, it stays where the rush leaves it. */
            if (pulled_at >= 0 && rec.last().rb[2] == RUSH) {
                pl_work[1].pos[0] = p->pos[0] + (p->face ? 150.0f : -150.0f);
                pl_work[1].strike_safe = 0;
            }
        };
        bool contact = false;
        const auto each = c.each;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            contact = contact || (rec.last().rb[2] == RUSH && p->hit_flag);
            each(p, rec);
        };
        const MoveRecorder r = run_move_case(0x23, c);
        EXPECT_TRUE(contact) << "the rush struck";
        EXPECT_EQ(pulls, boss ? 0 : 1);
        EXPECT_TRUE(played(r, H, PL23_HY_BURAIKEN_END)) << "the finisher";
    }
}

// The air buraiken hangs for ten hits, each armed by a frame marker (its animation marks two
// a loop), whether they connect or not, then arms its finisher; with no markers each loop of
// the animation counts as one, arming nothing. It falls back into the jump at the end.
TEST(Pl23Hypers, TheAirBuraikensTenHits)
{
    enum { HIT = 2 };
    struct Row {
        const char* what;
        bool close;
        bool markers;
    } rows[] = {
        {"nothing in reach", false, true},
        {"the opponent in reach", true, true},
        {"no markers", false, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 400};
        if (!w.markers)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(H, PL23_HY_JBURAIKEN)->frames) f.step = 0;
            };
        c.setup = [&](PlayerWork* p) {
            if (w.close)
                at_front(p, 70.0f);
            else
                far_off(p);
            airborne(20.0f, 0.0f)(p);
            started(SP_JBURAIKEN, 0, 1)(p);
        };
        ArmLog log;
        bool hung = true, contact = false;
        f32 y = -1.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const bool in = rec.recs().size() >= 2 &&
                            rec.recs()[rec.recs().size() - 2].rb[2] == HIT &&
                            rec.recs()[rec.recs().size() - 2].act == ACT_HYPER;
            log.take(p, in);
            if (rec.last().act == ACT_HYPER && rec.last().rb[2] == HIT) {
                if (y < 0.0f) y = p->pos[1];
                hung = hung && p->pos[1] == y;
                contact = contact || p->hit_flag;
            }
        };
        const MoveRecorder r = run_move_case(0x23, c);
        /* The tenth hit and the finisher are armed in one frame. */
        std::vector<u8> want(w.markers ? 9 : 0, PL23_ATCK_JBURAIKEN);
        want.insert(want.end(), w.markers ? 2 : 1, PL23_ATCK_JBURAIKEN_END);
        EXPECT_EQ(log.atck, want);
        EXPECT_TRUE(hung) << "it hangs while it hits";
        EXPECT_EQ(contact, w.close);
        EXPECT_TRUE(played(r, H, PL23_HY_JBURAIKEN_END));
        EXPECT_NE(r.first_act(ACT_JUMP_AIR), -1) << "back into the jump";
    }
}

// The otoko catches the opponent in reach on the ground: its bursts on the hold's flags, then
// the victim thrown (attack 35, reaction 1) and the fighter knocking itself down (attack 36);
// an opponent in the air, though within reach, is not caught: the walk runs out into the miss.
TEST(Pl23Hypers, TheOtokoCatchesOnlyOnTheGround)
{
    enum { MOVE = 2, MISS = 3 };
    struct Row {
        const char* what;
        f32 dist, height;
        bool caught;
    } rows[] = {
        {"in reach on the ground", 90.0f, 0.0f, true},
        {"in reach in the air", 90.0f, 10.0f, false},
        {"out of reach", 600.0f, 0.0f, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&](PlayerWork* p) {
            at_front(p, w.dist);
            PlayerWork* o = &pl_work[1];
            if (w.height > 0.0f) {
                pl_act_set(o, ACT_JUMP_AIR);
                o->posture = 2;
                o->pos[1] = o->floor_y + w.height;
            }
            started(SP_OTOKO, 0, 3)(p);
        };
        u8 released = 0, reaction = 0;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            const PlayerWork* o = &pl_work[1];
            if (w.height > 0.0f && o->act != ACT_CAUGHT) {
                pl_work[1].pos[1] = pl_work[1].floor_y + w.height; /* kept in the air */
                pl_work[1].spd[1] = 0.0f;
            }
            if (o->throw_kind && !released) {
                released = o->atck_no;
                reaction = o->throw_kind;
            }
        };
        const MoveRecorder r = run_move_case(0x23, c);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "three levels spent";
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        bool hold = false;
        for (const MoveRec& m : r.recs())
            hold = hold || (m.act == ACT_HYPER && m.rb[2] == MOVE && m.rb[3] == 1);
        EXPECT_EQ(hold, w.caught);
        EXPECT_EQ(played(r, H, PL23_HY_OTOKO_MISS), !w.caught);
        if (w.caught) {
            EXPECT_EQ(released, PL23_ATCK_OTOKO);
            EXPECT_EQ(reaction, 1);
            EXPECT_NE(r.first_act(ACT_DAMAGE), -1) << "knocked down by its own attack";
        } else {
            EXPECT_EQ(released, 0);
            EXPECT_EQ(r.last().act, ACT_STAND);
        }
    }
}
} // namespace home
