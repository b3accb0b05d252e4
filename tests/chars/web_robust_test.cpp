// Robustness rows of the webs on owner doubles: every action flag, step byte and frame attack
// byte at the hand points, the glide and the air swing; every owner angle at the lines; the
// pool at 0, 1, 4 and 11 free records when lines, balls and the web hyper are made; victims
// of every character for the cocoons and the wraps and of every slot for the marks. No read
// past a table (the sanitizer build), every angle within its 32 steps, every line and shot
// ending with its owner's move, the records that filled the pool untouched. The short form
// (test_short_form) takes test_sweep's values.
#include "game/chars/common/chr_obj.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/work.h"
#include "tests/chars/web_double.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace home {
namespace {
using namespace web;

PlayerWork* me()
{
    return &pl_work[0];
}
// The records taken to fill the pool, as they were.
struct Fillers {
    std::vector<std::pair<Work*, u16>> taken;
    void fill(s16 n)
    {
        while (work_rest_cnt > n) {
            Work* wk = work_get(nullptr, 13, 1);
            if (!wk) break;
            taken.push_back({wk, work_gen[wk - work_buff]});
        }
    }
    bool untouched() const
    {
        for (const auto& [wk, gen] : taken)
            if (work_gen[wk - work_buff] != gen || wk->list_no != 13) return false;
        return true;
    }
};
// Every live object of the webs' ids of both characters on lists 1 and 3.
int web_objects()
{
    int n = 0;
    for (u8 list : {u8{1}, u8{3}})
        for (Work* wk = work_top[list]; wk; wk = wk->next)
            if (!chr_obj_ended(wk) && (wk->obj_id >> 8 == 0x0C || wk->obj_id >> 8 == 0x0E)) n++;
    return n;
}
bool angles_in_range()
{
    for (u8 list : {u8{1}, u8{3}})
        for (Work* wk = work_top[list]; wk; wk = wk->next)
            if (!chr_obj_ended(wk) && (wk->obj_id >> 8 == 0x0C || wk->obj_id >> 8 == 0x0E) &&
                (wk->dir >= 32 || !std::isfinite(wk->pos[0]) || !std::isfinite(wk->pos[1])))
                return false;
    return true;
}
} // namespace

// The hand points and the glide at every byte: a point of the table or (0, 0), an angle within
// its turn.
TEST(WebRobust, HandPointsAndGlideEveryByte)
{
    u32 runs = 0;
    for (u32 v : test_sweep(0, 255))
        for (u8 time : {u8{0}, u8{1}, u8{255}})
            for (f32 seed : {0.0f, 31.0f, 127.0f}) {
                PlayerWork p{};
                p.frame.flag = static_cast<u8>(v);
                p.frame.trigger = static_cast<u8>(v);
                p.frame.time = time;
                p.face = static_cast<u8>(v & 1);
                f32 h[2];
                for (auto hand : {web_hand_0c, web_hand_0e}) {
                    hand(&p, h);
                    EXPECT_LE(std::abs(h[0]), 168 * 1.6666666f); // the tables' largest value
                    EXPECT_LE(std::abs(h[1]), 168 * 2.142857f);
                }
                f32 g[3] = {seed, seed, 0.0f};
                for (int k = 0; k < 4; k++) {
                    web_glide(&p, g);
                    ASSERT_GE(g[1], 0.0f) << v;
                    ASSERT_LT(g[1], 32.0f) << v;
                    ASSERT_LT(p.dir, 32) << v;
                }
                runs++;
            }
    printf("hand points and glide: %u runs\n", runs);
}

// Lines of both characters at every owner angle and hand row, with the pool at 0, 1, 4 and 11
// free records and plenty: made or refused as the pool allows, their angles within the turn,
// all gone once the owner's move is over; the filling records untouched.
TEST(WebRobust, LinesAtEveryAngleAndPool)
{
    u32 runs = 0, made = 0;
    for (u8 chr : {u8{0x0C}, u8{0x0E}})
        for (s16 pool : {s16{0}, s16{1}, s16{4}, s16{11}, s16{60}}) {
            SCOPED_TRACE(testing::Message() << "chr " << int(chr) << " pool " << pool);
            ASSERT_TRUE(start(chr));
            PlayerWork* p = me();
            Fillers f;
            f.fill(pool);
            const bool e = chr == 0x0E;
            for (u32 v : test_sweep(0, 255)) {
                auto hold = [&] {
                    hold_special(p, e ? u8{pl0e::SP_WEBTHROW} : u8{pl0c::SP_WEBTHROW});
                    p->anim_set = 21;
                    p->dir = static_cast<u8>(v);
                    p->frame.flag = static_cast<u8>(v);
                    p->frame.trigger = static_cast<u8>(v);
                    if (e) {
                        pl0e::local(p)->webthrow_state = 0;
                        pl0e::webthrow_ofs_set(p);
                    } else {
                        pl0c::local(p)->webthrow_state = 0;
                        pl0c::local(p)->swing_hook = 0;
                        pl0c::web_hand_set(p);
                    }
                };
                hold();
                const s32 n = e ? pl0e::pls0e_03_set(p, 10, v & 3, v & 15)
                                : pl0c::pls0c_02_set(p, 12, v & 3, v & 15);
                const s32 r = e ? 0 : pl0c::pls0c_04_set(p, 8, v & 3);
                made += (n > 0) + (r > 0);
                EXPECT_EQ(n > 0, pool > (e ? 10 : 12)) << v;
                for (int k = 0; k < 12; k++) {
                    hold();
                    fh_frame();
                    ASSERT_TRUE(angles_in_range()) << v;
                }
                /* the move over: the throw missed, another action */
                if (e)
                    pl0e::local(p)->webthrow_state = -1;
                else
                    pl0c::local(p)->webthrow_state = -1;
                p->act = ACT_STAND;
                fh_frame();
                fh_frame();
                ASSERT_EQ(web_objects(), 0) << v;
                runs++;
            }
            EXPECT_TRUE(f.untouched());
        }
    printf("lines: %u runs, %u lines made\n", runs, made);
}

// The air swing with its animation's step byte, action flag and attack byte at every value (the
// two characters in turn) and the pool at 0, 1, 8 and 11 in turn: it ends within 600 frames, the
// rope gone, the fighter on the floor or falling out of it.
TEST(WebRobust, SwingEveryFrameByte)
{
    u32 runs = 0, worst = 0;
    const s16 pools[] = {0, 1, 8, 11};
    u32 i = 0;
    for (u32 v : test_sweep(0, 255))
        for (u8 chr : {u8{0x0C}, u8{0x0E}}) {
            if ((v ^ chr) & 1) continue; /* the two characters take the values in turn */
            SCOPED_TRACE(testing::Message() << "chr " << int(chr) << " value " << v);
            ASSERT_TRUE(start(chr));
            PlayerWork* p = me();
            anim_patch(p, 20, chr == 0x0E ? 3 : 0, {0, 1, 11}, static_cast<u8>(v));
            Fillers f;
            f.fill(pools[i++ % 4]);
            p->pos[1] = p->floor_y + 200.0f;
            p->posture = 2;
            pl_act_set(p, ACT_AIR_DASH);
            u32 n = 0;
            for (; n < 600 && p->act == ACT_AIR_DASH; n++) {
                fh_frame();
                ASSERT_TRUE(angles_in_range());
            }
            fh_frame();
            EXPECT_NE(p->act, ACT_AIR_DASH);
            EXPECT_EQ(web_objects(), 0);
            EXPECT_TRUE(f.untouched());
            worst = std::max(worst, n);
            runs++;
        }
    printf("air swing: %u runs, the longest %u frames\n", runs, worst);
}

// Cocoons and wraps round victims of every character (and numbers past the tables), and balls
// meeting members of every slot of the other side: each hold ends, the member byte clear, the
// victim shown again.
TEST(WebRobust, VictimsOfEveryCharacterAndSlot)
{
    u32 balls = 0, caught = 0, wraps = 0;
    std::vector<u32> chars = test_sweep(0, 63); /* the tables' 64 rows */
    for (u32 c : {64u, 127u, 128u, 255u}) chars.push_back(c);
    for (u32 c : chars) {
        SCOPED_TRACE(testing::Message() << "character " << c);
        ASSERT_TRUE(start(0x0C));
        PlayerWork* p = me();
        const int slot = 1 + 2 * static_cast<int>(c % 3);
        PlayerWork* v = &pl_work[slot];
        v->kind = static_cast<u8>(c);
        v->pos[0] = p->pos[0] + (p->face ? 120.0f : -120.0f);
        v->pos[1] = p->floor_y;
        v->disp_on = 1;
        p->sw_lv = static_cast<u8>(c & 1);
        Work* ball = pl0c::shl0c_00_set(p, 0);
        ASSERT_TRUE(ball);
        const u16 gen = work_gen[ball - work_buff];
        bool held = false;
        for (int n = 0; n < 200 && web_objects() > 0; n++) {
            fh_frame();
            held = held || (work_gen[ball - work_buff] == gen && ball->routine_no[1] == 2);
        }
        EXPECT_EQ(web_objects(), 0);
        for (int m = 0; m < 3; m++) EXPECT_EQ(pl0c::local(p)->web_mark[m] & pl0c::MARK_HELD, 0);
        EXPECT_EQ(v->disp_on, 1);
        balls++;
        caught += held;

        ASSERT_TRUE(start(0x0E));
        p = me();
        PlayerWork* w = catch_victim(p);
        ASSERT_TRUE(w);
        w->kind = static_cast<u8>(c);
        ASSERT_TRUE(pl0e::pls0e_04_set(p, w, pl0e::WRAP_WEB));
        for (int n = 0; n < 200 && web_objects() > 0; n++) fh_frame();
        EXPECT_EQ(web_objects(), 0);
        EXPECT_EQ(w->disp_on, 1);
        wraps++;
    }
    EXPECT_GT(caught, 0u);
    printf("victims: %u balls (%u caught), %u wraps\n", balls, caught, wraps);
}

// Balls and the web hyper with the pool at 0, 1, 4 and 11: made only with a record (the hyper
// with more than four), and every one ending with its owner's move.
TEST(WebRobust, ShotsAtEveryPool)
{
    for (s16 pool : {s16{0}, s16{1}, s16{4}, s16{11}}) {
        SCOPED_TRACE(pool);
        ASSERT_TRUE(start(0x0C));
        PlayerWork* p = me();
        Fillers f;
        f.fill(pool);
        EXPECT_EQ(pl0c::shl0c_00_set(p, 1) != nullptr, pool > 0);
        for (int n = 0; n < 200 && web_objects() > 0; n++) fh_frame();
        EXPECT_EQ(web_objects(), 0);
        EXPECT_TRUE(f.untouched());

        ASSERT_TRUE(start(0x0E));
        p = me();
        Fillers g;
        g.fill(pool);
        hold_special(p, pl0e::SP_WEB, ACT_HYPER);
        pl0e::local(p)->web_hold = 1;
        EXPECT_EQ(pl0e::shl0e_01_set(p), pool > 4 ? 4 : 0);
        for (int n = 0; n < 5; n++) {
            hold_special(p, pl0e::SP_WEB, ACT_HYPER);
            fh_frame();
        }
        p->act = ACT_STAND;
        fh_frame();
        fh_frame();
        EXPECT_EQ(web_objects(), 0) << "ended with the hyper";
        EXPECT_TRUE(g.untouched());
    }
}
} // namespace home
