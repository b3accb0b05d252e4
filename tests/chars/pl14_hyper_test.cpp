// Character 0x14's hypers on the toolkit's move data: the rain's hits, its fall and its parts;
// the ride's sizes, its jump-on and its strikes, and the ride going on without its shot; the
// giant's growth, its forced shrink, its rush's length and the fixed cycle, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl14.h"
#include "game/fade.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl14_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl14;
using namespace pl14_util;

// The rain's main shot, or null.
Work* rain_main()
{
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        if (wk->obj_id == OBJ_SHL14_01 && wk->param == 0 && !chr_obj_ended(wk)) return wk;
    return nullptr;
}
int rain_parts()
{
    int n = 0;
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        n += wk->obj_id == OBJ_SHL14_01 && wk->param != 0 && !chr_obj_ended(wk);
    return n;
}

// The rain comes down behind its owner with its twelve parts and strikes an opponent standing
// under it.
TEST(Pl14Rain, StrikesTheOpponentUnderIt)
{
    int parts_seen = 0, hits = 0;
    MoveCase c{.what = "rain",
               .frames = 260,
               .setup = started(SP_TENCHI),
               .each = [&](PlayerWork*, const MoveRecorder&) {
                   Work* m = rain_main();
                   if (!m || m->routine_no[1] != 1) return;
                   parts_seen = std::max(parts_seen, rain_parts());
                   hits = m->timer2;
                   foe()->pos[0] = m->pos[0];
               }};
    run_move_case(0x14, c);
    EXPECT_EQ(parts_seen, RAIN_PARTS);
    EXPECT_GE(hits, 1);
}

// Each hit halves the rain's fall and disarms it and its parts until its hit pause (shared
// with the owner) runs out; then all are armed again together, the fifth time with its own
// attack; after the fifth hit none.
TEST(Pl14Rain, FiveHitsAtMostEachHalvingItsFall)
{
    FightOpts o;
    o.chars[0] = 0x14;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    started(SP_TENCHI)(p);
    Work* m = nullptr;
    for (int k = 0; k < 200 && !(m = rain_main(), m && m->routine_no[1] == 1); k++) {
        foe()->pos[0] = p->pos[0] + 2000.0f; /* out of the way */
        fh_frame();
    }
    ASSERT_NE(m, nullptr);
    for (int hit = 1; hit <= 5; hit++) {
        SCOPED_TRACE(hit);
        m->pos[1] = p->floor_y + 900.0f;
        const f32 spd = m->spd[1];
        m->hit_flag = 0x80;
        m->catch_cnt = 3;
        fh_frame();
        EXPECT_FLOAT_EQ(m->spd[1], spd * 0.5f + m->acc[1]);
        EXPECT_EQ(m->timer2, hit);
        EXPECT_EQ(m->hit_class[0], 0);
        EXPECT_EQ(p->catch_cnt, 3) << "the owner holds with it";
        for (int n = 0; n < 3; n++) {
            m->pos[1] = p->floor_y + 900.0f;
            fh_frame();
        }
        const bool armed = hit < 5;
        EXPECT_EQ(m->hit_class[0], armed ? 0x42 : 0);
        if (!armed) {
            /* Nor does it take part in the hits any more. */
            bool registered = false;
            for (int side = 0; side < 2; side++)
                for (int k = 0; k < hit_work_cnt[2 + side]; k++) /* the frame's, kept */
                    registered = registered || hit_work_w[side][k].get() == m;
            EXPECT_FALSE(registered);
            continue;
        }
        const u8 want = hit == 4 ? PL14_ATCK_RAIN_LAST : PL14_ATCK_RAIN;
        EXPECT_EQ(m->atck_no, want);
        EXPECT_EQ(p->atck_no, want);
        int parts = 0;
        for (Work* wk = work_top[1]; wk; wk = wk->next)
            if (wk->obj_id == OBJ_SHL14_01 && wk->param != 0 && !chr_obj_ended(wk)) {
                parts++;
                EXPECT_EQ(wk->atck_no, want);
                EXPECT_EQ(wk->hit_class[0], 0x42);
            }
        EXPECT_EQ(parts, RAIN_PARTS);
    }
}
// A part whose main shot's record is taken again by another object ends; none follows the new
// record.
TEST(Pl14Rain, APartOfAMainShotGoneEnds)
{
    FightOpts o;
    o.chars[0] = 0x14;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    started(SP_TENCHI)(p);
    Work* m = nullptr;
    for (int k = 0; k < 200 && !(m = rain_main(), m && m->routine_no[1] == 1); k++) fh_frame();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(rain_parts(), RAIN_PARTS);
    ASSERT_TRUE(retake(m, 5000.0f, 1));
    fh_frame();
    EXPECT_EQ(rain_parts(), 0);
}

// The ride: its size by Rnd () & 7 (24 three times in eight, 20 three times, 16 twice) with
// its effect kind; the jump on the shot lasts 46 frames; the rider's three steps strike the
// one inside once each.
TEST(Pl14Ride, SizesJumpAndStrikes)
{
    static const u8 size_of[8] = {24, 24, 24, 20, 20, 20, 16, 16};
    for (u8 k = 0; k < 8; k++) {
        SCOPED_TRACE(int(k));
        int jump = 0, strikes = 0;
        s16 vital = 0;
        u8 size = 0, ef = 0;
        MoveCase c{.what = "ride",
                   .frames = 400,
                   .setup =
                       [&](PlayerWork* p) {
                           near_foe(p, 120.0f);
                           started(SP_POW)(p);
                           vital = foe()->vital;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           if (p->act != ACT_HYPER) return;
                           /* Rnd's next answer is k. */
                           if (p->routine_no[2] <= 1) {
                               rnd_hi = 0;
                               rnd_lo = k;
                           }
                           if (p->routine_no[2] > 1 && !size) {
                               size = p->param;
                               ef = p->param2;
                           }
                           jump += p->routine_no[2] == 4;
                           /* The frames that strike while the shot holds the opponent, and its
                              last. */
                           for (Work* wk = work_top[1]; wk; wk = wk->next)
                               if (wk->obj_id == OBJ_SHL14_02 && foe()->vital < vital &&
                                   (wk->routine_no[1] == 2 || wk->routine_no[1] == 3))
                                   strikes++;
                           vital = foe()->vital;
                       }};
        run_move_case(0x14, c);
        EXPECT_EQ(size, size_of[k]);
        EXPECT_EQ(ef, size == 24 ? 18 : size == 20 ? 17 : 16);
        EXPECT_EQ(jump, 46);
        EXPECT_EQ(strikes, 3) << "one a ride step";
    }
}

// The ridden shot freed while the rider waits, its record taken again by another object: the
// rider stands, and never reads the new record.
TEST(Pl14Ride, TheShotGoneMidWait)
{
    bool cut = false, reused = false;
    int stood = -1;
    MoveCase c{.what = "ride",
               .frames = 300,
               .setup =
                   [](PlayerWork* p) {
                       near_foe(p, 2000.0f);
                       started(SP_POW)(p);
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder& r) {
                       if (!cut && p->act == ACT_HYPER && p->routine_no[2] == 2) {
                           for (Work* wk = work_top[1]; wk; wk = wk->next)
                               if (wk->obj_id == OBJ_SHL14_02) {
                                   const u16 gen = work_gen[wk - work_buff];
                                   chr_obj_end(wk);
                                   cut = true;
                                   /* Freed once the freeze of the flash lets its list run. */
                                   for (int n = 0; n < 200 && work_gen[wk - work_buff] == gen; n++)
                                       fh_frame();
                                   /* The new holder looks shown and ready to be ridden. */
                                   while (Work* w = work_get2(nullptr, 13, 1)) {
                                       w->routine = idle;
                                       w->disp_on = 1;
                                       w->routine_no[0] = 1;
                                       w->routine_no[1] = 2;
                                       reused = reused || w == wk;
                                   }
                                   break;
                               }
                       }
                       if (cut && stood < 0 && p->act != ACT_HYPER)
                           stood = static_cast<int>(r.recs().size());
                       EXPECT_NE(p->routine_no[2] == 4 && p->act == ACT_HYPER, true)
                           << "no jump onto another record";
                   }};
    run_move_case(0x14, c);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(reused);
    EXPECT_GT(stood, 0) << "the move stands";
}

// The giant: scale y the first step of 0.02 from 0.5 past 1.0, x exactly 1.0; once the fight
// is over it shrinks (its timer -1) unless a screen flash shows.
TEST(Pl14Giant, TheGrowthAndTheForcedShrink)
{
    f32 want = 0.5f;
    while (want <= 1.0f) want += 0.02f;
    f32 sx = 0.0f, sy = 0.0f;
    MoveCase c{.what = "grow",
               .frames = 200,
               .setup = started(SP_ENOU),
               .each = [&](PlayerWork* p, const MoveRecorder&) {
                   if (p->act == ACT_HYPER && p->routine_no[2] == EN_GROW &&
                       p->routine_no[3] == 3 && sy == 0.0f) {
                       sx = p->scale[0];
                       sy = p->scale[1];
                   }
               }};
    run_move_case(0x14, c);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, want);
    EXPECT_GT(sy, 1.0f);

    for (bool flash : {false, true}) {
        SCOPED_TRACE(flash ? "a flash shows" : "no flash");
        int shrink_at = -1, over_at = -1;
        s16 time = 0;
        MoveCase d{.what = "over",
                   .frames = 300,
                   .setup = started(SP_ENOU),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       const int k = static_cast<int>(r.recs().size());
                       if (over_at < 0 && p->routine_no[2] == EN_STAND) {
                           over_at = k;
                           vs_sys_work.state = 5;
                       }
                       if (over_at >= 0 && flash) flash_work.flag = 1;
                       if (over_at >= 0 && shrink_at < 0 && p->routine_no[2] == EN_SHRINK) {
                           shrink_at = k;
                           time = local(p)->giant_time;
                       }
                   }};
        run_move_case(0x14, d);
        ASSERT_GT(over_at, 0);
        if (flash) {
            EXPECT_LT(shrink_at, 0) << "the flash holds it";
            continue;
        }
        EXPECT_EQ(shrink_at, over_at + 1);
        EXPECT_EQ(time, -1);
    }
}

// The giant's rush: 60 frames, 150 while a kick is held.
TEST(Pl14Giant, TheRushsLength)
{
    int stand_at = -1;
    MoveCase grow{.what = "grow",
                  .frames = 400,
                  .setup = started(SP_ENOU),
                  .each = [&](PlayerWork* p, const MoveRecorder& r) {
                      if (stand_at < 0 && p->act == ACT_HYPER && p->routine_no[2] == EN_STAND)
                          stand_at = static_cast<int>(r.recs().size());
                  }};
    run_move_case(0x14, grow);
    ASSERT_GT(stand_at, 0);
    auto rush = [&](u16 held) {
        int n = 0;
        std::vector<u16> pad(static_cast<size_t>(stand_at + 2), 0);
        pad.push_back(LK);
        pad.push_back(held);
        MoveCase c{.what = "rush",
                   .pad = pad,
                   .frames = 600,
                   .setup = started(SP_ENOU),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       n += p->act == ACT_HYPER && p->routine_no[2] == EN_RUSH;
                   }};
        run_move_case(0x14, c);
        return n;
    };
    const int short_rush = rush(0), long_rush = rush(LK);
    EXPECT_EQ(long_rush - short_rush, 90);
    EXPECT_EQ(short_rush, 62) << "the start's frame, then frames 0 to 60";
}
// The CPU's giant (the fixed cycle): grown, its rush runs the nine-entry cycle of animations
// until its timer runs out, then it shrinks; it never walks, turns, punches or strikes.
TEST(Pl14Giant, TheFixedCycle)
{
    std::vector<u8> anims;
    bool steered = false;
    MoveCase c{.what = "auto",
               .cpu_sp = SP_ENOU,
               .frames = 600,
               .setup = gauge(1),
               .each = [&](PlayerWork* p, const MoveRecorder&) {
                   if (p->act != ACT_HYPER) return;
                   EXPECT_EQ(p->sp_no, SP_ENOU_AUTO);
                   steered = steered ||
                             (p->anim_set == PL14_SET_HYPER &&
                              (p->anim_no == PL14_HY_ENOU_WALK || p->anim_no == PL14_HY_ENOU_TURN ||
                               p->anim_no == PL14_HY_ENOU_PUNCH));
                   if (p->routine_no[2] != EA_RUSH || p->anim_set != PL14_SET_HYPER) return;
                   if (anims.empty() || anims.back() != p->anim_no) anims.push_back(p->anim_no);
               }};
    const MoveRecorder r = run_move_case(0x14, c);
    EXPECT_FALSE(steered);
    const std::vector<u8> cycle = {41, 43, 44, 43, 41, 39, 38, 39, 41, 43, 44};
    ASSERT_GE(anims.size(), 3u);
    ASSERT_EQ(anims[0], PL14_HY_ENOU_RUSH_START);
    for (size_t k = 1; k < anims.size() && k - 1 < cycle.size(); k++) {
        EXPECT_EQ(anims[k], cycle[k - 1]) << k;
    }
    EXPECT_GE(r.first_act(0, 20), 0) << "it shrank and stood";
}
} // namespace
} // namespace home
