// Character 0x0A's objects from their entry points on the fight harness: the after-images
// made every 4 frames of their generator and none during hit-stop, a generator whose record
// was freed and taken again, a dive's generator stopping at the landing; the overlay layer by
// the fighter's overlay number, paused, one per member after a second set-up; the shot's kinds
// and life; the drain hyper's grab, refused and caught.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0a.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0a;

bool start0a()
{
    FightOpts o;
    o.chars[0] = 0x0A;
    o.draw = false;
    return fh_start(o);
}
PlayerWork* me()
{
    return &pl_work[0];
}
std::vector<Work*> live(u8 list, u16 obj_id, int param = -1)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (!chr_obj_ended(wk) && wk->obj_id == obj_id && (param < 0 || wk->param == param))
            v.push_back(wk);
    return v;
}
// The fighter held in one frame of a standing animation, the images kept alive.
void hold_still(PlayerWork* p)
{
    p->frame.time = 100;
    local(p)->drain_fx = 4;
}
} // namespace

// Images at generator frames 4, 8, 12 ..., none made or aged during hit-stop.
TEST(Pl0aImages, EveryFourFramesAndNoneInHitStop)
{
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    hold_still(p);
    ASSERT_TRUE(pls0a_02_set(p, IMAGE_DRAIN));
    std::vector<u32> made;
    size_t have = 0;
    for (u32 n = 1; n <= 13; n++) {
        hold_still(p);
        fh_frame();
        const size_t now = live(3, OBJ_PLS0A_02, 1).size();
        if (now > have) made.push_back(n);
        have = now;
    }
    EXPECT_EQ(made, (std::vector<u32>{4, 8, 12}));
    /* hit-stop: nothing made, nothing ages */
    Work* img = live(3, OBJ_PLS0A_02, 1).front();
    const u16 life = reinterpret_cast<const u16*>(img->lw)[6];
    for (int n = 0; n < 10; n++) {
        hold_still(p);
        p->catch_cnt = 5;
        fh_frame();
    }
    EXPECT_EQ(live(3, OBJ_PLS0A_02, 1).size(), have);
    EXPECT_EQ(reinterpret_cast<const u16*>(img->lw)[6], life);
    /* drain_fx out: all end */
    p->catch_cnt = 0;
    local(p)->drain_fx = 0;
    fh_frame();
    EXPECT_TRUE(live(3, OBJ_PLS0A_02).empty());
}

// An image whose generator's record was freed and taken again by another object ends.
TEST(Pl0aImages, AGeneratorFreedAndRetakenEndsItsImages)
{
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    hold_still(p);
    Work* gen = pls0a_02_set(p, IMAGE_DRAIN);
    ASSERT_TRUE(gen);
    for (int n = 0; n < 5; n++) {
        hold_still(p);
        fh_frame();
    }
    ASSERT_EQ(live(3, OBJ_PLS0A_02, 1).size(), 1u);
    /* freed and taken again by another object: its generation raised twice, the record
       live and no longer a generator */
    work_gen[gen - work_buff] = static_cast<u16>(work_gen[gen - work_buff] + 2);
    gen->obj_id = 0x0001;
    gen->routine = chr_obj_free;
    hold_still(p);
    fh_frame();
    EXPECT_TRUE(live(3, OBJ_PLS0A_02, 1).empty());
}

// A dive's generator stops making images once the fighter has landed.
TEST(Pl0aImages, ALandedDiveMakesNoMore)
{
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    p->posture = 2;
    hold_still(p);
    ASSERT_TRUE(pls0a_02_set(p, IMAGE_DIVE));
    for (int n = 0; n < 4; n++) {
        hold_still(p);
        fh_frame();
    }
    const size_t have = live(3, OBJ_PLS0A_02, 1).size();
    EXPECT_EQ(have, 1u);
    p->posture = 0;
    for (int n = 0; n < 12; n++) {
        hold_still(p);
        fh_frame();
    }
    EXPECT_EQ(live(3, OBJ_PLS0A_02, 1).size(), have);
}

// The overlay layer: shown for overlay numbers 1-31 alone, stepping unless paused; a second
// set-up of the member makes no second layer.
TEST(Pl0aOverlay, ShownByTheOverlayNumberPausedAndOnePerMember)
{
    ASSERT_TRUE(start0a());
    PlayerWork* p = me();
    ASSERT_EQ(live(3, OBJ_PLS0A_01).size(), 1u) << "made at round start";
    EXPECT_EQ(pls0a_01_set(p), nullptr);
    EXPECT_EQ(live(3, OBJ_PLS0A_01).size(), 1u);
    Work* ovl = live(3, OBJ_PLS0A_01).front();
    struct Case {
        s8 n;
        bool shown;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{31, true}, Case{32, false},
                         Case{64, false}, Case{-1, false}}) {
        SCOPED_TRACE(static_cast<int>(c.n));
        p->frame.hold[1] = c.n;
        p->frame.time = 100;
        fh_frame();
        EXPECT_EQ(ovl->disp_on != 0, c.shown);
        if (c.shown) EXPECT_EQ(ovl->anim_no, static_cast<u8>(c.n));
    }
    p->frame.hold[1] = 3;
    p->frame.time = 100;
    fh_frame();
    const u8 t = ovl->frame.time;
    vs_sys_work.ovl_stop = 1;
    p->frame.time = 100;
    fh_frame();
    EXPECT_EQ(ovl->frame.time, t) << "paused";
    vs_sys_work.ovl_stop = 0;
    p->frame.time = 100;
    fh_frame();
    EXPECT_NE(ovl->frame.time, t);
}

// The shot: 32 frames; the taunt's kind hits, the others do not; the drains' kind starts at
// twice the speed.
TEST(Pl0aShot, KindsAndLife)
{
    for (s32 kind = 0; kind < SHOT_KINDS; kind++) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(start0a());
        Work* wk = shl0a_00_set(me(), -34.0f, 95.0f, kind);
        ASSERT_TRUE(wk);
        fh_frame();
        EXPECT_EQ(wk->param2 == 0, kind == SHOT_TAUNT || kind == 3);
        EXPECT_EQ(wk->timer, kind == SHOT_DRAIN ? 200 : 100);
        int n = 1;
        for (; n < 40 && !chr_obj_ended(wk) && wk->obj_id == OBJ_SHL0A_00; n++) fh_frame();
        EXPECT_EQ(n, 33) << "its first frame and 32 moves";
    }
}

// The drain hyper: a dash whose hit the grab test refuses misses at once; a caught victim is
// lifted, drained (the power taken) and let go with attack 36.
TEST(Pl0aSugah, RefusedOrCaught)
{
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "caught");
        ASSERT_TRUE(start0a());
        PlayerWork* p = me();
        PlayerWork* v = &pl_work[1];
        v->kind = 0x00;
        v->pos[0] = p->pos[0] + (p->face ? 150.0f : -150.0f);
        vs_sys_work.gauge_lv[0] = 1;
        p->sp_no = SP_SUGAH;
        p->team_move = 3;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_HYPER);
        bool caught = false, missed = false, released = false;
        for (int n = 0; n < 600 && p->act == ACT_HYPER; n++) {
            if (refuse) v->team_pos = 1; /* not its team's point: refused */
            fh_frame();
            caught = caught || v->act == ACT_CAUGHT;
            missed = missed || p->routine_no[2] == 6;
            released = released || (caught && v->throw_kind == 1 && v->atck_no == PL0A_ATCK_SUGAH);
        }
        EXPECT_NE(p->act, ACT_HYPER) << "ended";
        if (refuse) {
            EXPECT_TRUE(missed);
            EXPECT_FALSE(caught);
        } else {
            EXPECT_TRUE(caught);
            EXPECT_TRUE(released);
            EXPECT_EQ(p->disp_flags, POWER_ATTACK) << "0x00's power";
        }
    }
}
} // namespace home
