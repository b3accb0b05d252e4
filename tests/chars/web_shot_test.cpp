// The web shots of characters 0x0C and 0x0E on owner doubles, each as a table of cases: the
// web ball's cocoon held 18 or 62 frames, shortened by mashing, refused for a member already
// held, opened by a hit with the member marked and its next cocoon holding 0 frames, an air
// ball vanishing on the floor; the line tips catching (the grab line made from the hand),
// missing and flying on as balls; the grab box taking only a player its attack 99 struck; the
// rush web's tip box following its web; the web hyper refused at 4 free records, catching or
// drawing back; the bite chain's links and budget; the wrapping web mashed free.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/work.h"
#include "tests/chars/web_double.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace home {
namespace {
using namespace web;

PlayerWork* me()
{
    return &pl_work[0];
}
PlayerWork* foe()
{
    return &pl_work[1];
}
// The opponent where a shot of the fighter will be: dx forward of the fighter, dy up.
void foe_at(f32 dx, f32 dy)
{
    PlayerWork* p = me();
    PlayerWork* v = foe();
    v->pos[0] = p->pos[0] + chr_fwd(p, dx);
    v->pos[1] = p->floor_y + dy;
    v->floor_y = p->floor_y;
}
// Runs frames until done holds (at most n); the frames run.
int run_until(int n, const std::function<bool()>& done, const std::function<void()>& each = nullptr)
{
    int f = 0;
    for (; f < n && !done(); f++) {
        if (each) each();
        fh_frame();
    }
    return f;
}
} // namespace

// The web ball: a ground ball cocoons the opponent in its path and holds it hidden for its
// hold (18 light, 62 heavy: the frames until it counts below 0), 4 or 8 frames of it a frame
// once the opponent has mashed free; then the member byte is clear, the opponent back on its
// feet, the scraps out.
TEST(WebShot, WebBallHoldAndMash)
{
    struct Case {
        u8 strength;
        bool mash;
        int hold; // frames in the hold phase
    };
    for (const Case c :
         {Case{0, false, 19}, Case{1, false, 63}, Case{0, true, 5}, Case{1, true, 8}}) {
        SCOPED_TRACE(testing::Message()
                     << "strength " << int(c.strength) << (c.mash ? " mash" : ""));
        ASSERT_TRUE(start(0x0C));
        PlayerWork* p = me();
        PlayerWork* v = foe();
        foe_at(120.0f, 0.0f);
        p->sw_lv = c.strength;
        Work* ball = pl0c::shl0c_00_set(p, 0);
        ASSERT_TRUE(ball);
        const u16 gen = work_gen[ball - work_buff];
        auto alive = [&] { return work_gen[ball - work_buff] == gen && !chr_obj_ended(ball); };
        fh_frame();
        EXPECT_EQ(pl0c::local(p)->web_ball_out, 1);
        run_until(60, [&] { return !alive() || ball->routine_no[1] != 0; });
        ASSERT_TRUE(alive());
        ASSERT_EQ(ball->routine_no[1], 1) << "caught";
        EXPECT_EQ(ball->timer, c.strength ? 62 : 18);
        EXPECT_EQ(pl0c::local(p)->web_ball_out, 0);
        EXPECT_EQ(pl0c::local(p)->web_mark[v->slot >> 1], pl0c::MARK_HELD);
        EXPECT_EQ(v->throw_kind, 6);
        run_until(30, [&] { return !alive() || ball->routine_no[1] != 1; });
        ASSERT_EQ(ball->routine_no[1], 2) << "the wrap closed";
        int held = 0;
        run_until(
            100, [&] { return !alive() || ball->routine_no[1] != 2; },
            [&] {
                held++;
                EXPECT_EQ(v->disp_on, 0);
                if (c.mash) v->mash = 0;
            });
        EXPECT_EQ(held, c.hold);
        EXPECT_EQ(pl0c::local(p)->web_mark[v->slot >> 1], 0);
        EXPECT_EQ(live(3, pl0c::OBJ_PLS0C_00).size(), 8u) << "the scraps";
        fh_frame();
        EXPECT_FALSE(alive());
        EXPECT_EQ(v->disp_on, 1);
    }
}

// A member another ball holds is not caught again: the ball vanishes. A member struck out of a
// cocoon is marked (bit 7), and the next cocoon that catches it while it still reels holds it
// 0 frames and clears the mark; once the member is out of damage, the owner clears the mark
// itself.
TEST(WebShot, WebBallMarks)
{
    ASSERT_TRUE(start(0x0C));
    PlayerWork* p = me();
    PlayerWork* v = foe();
    foe_at(120.0f, 0.0f);
    pl0c::local(p)->web_mark[v->slot >> 1] = pl0c::MARK_HELD;
    Work* ball = pl0c::shl0c_00_set(p, 0);
    ASSERT_TRUE(ball);
    run_until(60, [&] { return ball->routine_no[1] != 0; });
    EXPECT_EQ(ball->routine_no[1], 4) << "vanished";
    EXPECT_EQ(pl0c::local(p)->web_ball_out, 0);
    EXPECT_NE(v->throw_kind, 6);

    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(start(0x0C));
        p = me();
        v = foe();
        foe_at(120.0f, 0.0f);
        if (round == 1) pl0c::local(p)->web_mark[v->slot >> 1] = pl0c::MARK_BROKEN;
        ball = pl0c::shl0c_00_set(p, 0);
        ASSERT_TRUE(ball);
        // The member of round 1 reels from the strike that broke it out until the ball lands.
        run_until(
            60, [&] { return ball->routine_no[1] != 0; },
            [&] {
                if (round == 1) v->routine_no[1] = 3;
            });
        ASSERT_EQ(ball->routine_no[1], 1);
        if (round == 1) {
            EXPECT_EQ(ball->timer, 0) << "held 0 frames";
            EXPECT_EQ(pl0c::local(p)->web_mark[v->slot >> 1], pl0c::MARK_HELD) << "mark cleared";
            continue;
        }
        run_until(30, [&] { return ball->routine_no[1] != 1; });
        ASSERT_EQ(ball->routine_no[1], 2);
        /* struck in its damage while held */
        v->struck = 1;
        v->routine_no[1] = 3;
        ball->routine(ball);
        EXPECT_EQ(ball->timer, -1) << "the hold ends at once";
        EXPECT_EQ(ball->routine_no[1], 3);
        EXPECT_EQ(pl0c::local(p)->web_mark[v->slot >> 1], pl0c::MARK_BROKEN);
    }

    ASSERT_TRUE(start(0x0C));
    p = me();
    v = foe();
    pl0c::local(p)->web_mark[v->slot >> 1] = pl0c::MARK_BROKEN;
    v->routine_no[1] = 3;
    fh_frame();
    EXPECT_EQ(pl0c::local(p)->web_mark[v->slot >> 1], pl0c::MARK_BROKEN) << "kept while it reels";
    v->routine_no[1] = 0;
    fh_frame();
    EXPECT_EQ(pl0c::local(p)->web_mark[v->slot >> 1], 0) << "out of damage: cleared";
}

// An air ball that meets nobody vanishes at 64.28571 above the floor, placed on it.
TEST(WebShot, AirBallVanishesOnTheFloor)
{
    ASSERT_TRUE(start(0x0C));
    PlayerWork* p = me();
    foe()->strike_safe = 0xFF;
    foe_at(-300.0f, 0.0f);
    Work* ball = pl0c::shl0c_00_set(p, 1);
    ASSERT_TRUE(ball);
    f32 last = 0.0f;
    run_until(
        60, [&] { return ball->routine_no[1] != 0; }, [&] { last = ball->pos[1]; });
    EXPECT_EQ(ball->routine_no[1], 4);
    EXPECT_EQ(ball->anim_no, 5);
    EXPECT_FLOAT_EQ(ball->pos[1], p->floor_y);
    EXPECT_GE(last, p->floor_y + 64.28571f) << "the frame before, above the line";
}

// The line tips of both characters: a catch makes the grab line from the hand and hands the
// victim to the throw; a member a web ball holds is missed by 0x0C's; a throw left before the
// tip connects lets it fly on as a ball at the strength's speed.
TEST(WebShot, LineTips)
{
    struct Case {
        const char* what;
        u8 chr, strength;
        bool held;  // 0x0C's web-ball mark on the victim
        bool leave; // the fighter leaves the special move at once
        s8 state;   // webthrow_state at the end
        u8 phase;   // the tip's routine byte 1 (0 line, 1 ball, 2 vanish), or 9 freed
    };
    const Case cases[] = {
        {"0C catch", 0x0C, 0, false, false, 1, 9},
        {"0C held member", 0x0C, 0, true, false, -1, 2},
        {"0C ball", 0x0C, 1, false, true, -1, 1},
        {"0E catch", 0x0E, 1, false, false, 1, 9},
        {"0E ball", 0x0E, 2, false, true, -1, 1},
        {"0E held mark ignored", 0x0E, 0, true, false, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start(c.chr));
        PlayerWork* p = me();
        PlayerWork* v = foe();
        const bool e = c.chr == 0x0E;
        auto hold = [&] {
            hold_special(p, e ? u8{pl0e::SP_WEBTHROW} : u8{pl0c::SP_WEBTHROW});
            p->frame.flag = 0;
            if (e)
                pl0e::webthrow_ofs_set(p);
            else
                pl0c::web_hand_set(p);
        };
        hold();
        const f32* h = e ? &pl0e::local(p)->hand_x : &pl0c::local(p)->hand_x;
        foe_at(std::abs(h[0]), h[1] - 60.0f);
        if (c.held) p->tlocal[1 + (v->slot >> 1)] = pl0c::MARK_HELD;
        p->sw_lv = c.strength;
        Work* tip = e ? pl0e::shl0e_03_set(p) : pl0c::shl0c_01_set(p);
        ASSERT_TRUE(tip);
        const u16 gen = work_gen[tip - work_buff];
        auto alive = [&] { return work_gen[tip - work_buff] == gen && !chr_obj_ended(tip); };
        if (c.leave) {
            fh_frame();
            p->act = ACT_STAND;
        }
        run_until(
            40, [&] { return !alive() || tip->routine_no[0] > 1 || tip->routine_no[1] != 0; },
            [&] {
                if (!c.leave) hold();
            });
        s8* st = reinterpret_cast<s8*>(&p->tlocal[e ? 6 : 7]);
        EXPECT_EQ(*st, c.state);
        if (c.phase == 9) {
            EXPECT_EQ(tip->routine_no[0], 2) << "freed";
            EXPECT_EQ(p->throw_attr, e ? 0xC3 : 0xC4);
            EXPECT_EQ(v->catch_partner.get(), p);
            hold();
            fh_frame();
            EXPECT_EQ(line_of(e ? u16{pl0e::OBJ_PLS0E_03} : u16{pl0c::OBJ_PLS0C_02}).size(),
                      e ? 10u : 12u);
        } else {
            EXPECT_EQ(tip->routine_no[1], c.phase);
        }
        if (c.phase == 1) {
            static const f32 spd[3][2] = {{13.333333f, 0}, {10.0f, 7.9166665f}, {0, 13.333333f}};
            EXPECT_FLOAT_EQ(std::abs(tip->spd[0]), spd[c.strength][0]);
            EXPECT_FLOAT_EQ(tip->spd[1], spd[c.strength][1]);
        }
    }
}

// The grab box takes only a player its own attack 99 struck last; another last attack, or
// none, misses. Either way its close plays out and it ends.
TEST(WebShot, GrabBoxTakesOnlyItsOwnAttack)
{
    for (int other : {0, 1, 2}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(start(0x0C));
        PlayerWork* p = me();
        PlayerWork* v = foe();
        foe_at(83.0f, 40.0f);
        if (other == 2) v->strike_safe = 0xFF;
        Work* box = pl0c::shl0c_02_set(p);
        ASSERT_TRUE(box);
        run_until(
            40, [&] { return box->routine_no[1] != 0; },
            [&] {
                if (other == 1 && (box->hit_flag & 0x80))
                    if (HitWork* hv = hit_w(v)) hv->dm_atck_no = 98;
            });
        ASSERT_EQ(box->routine_no[1], 1);
        EXPECT_EQ(pl0c::local(p)->hweb_state, other ? -1 : 1);
        EXPECT_EQ(p->throwing, other ? 0 : 1);
        EXPECT_EQ(v->catch_partner.get() == p, other == 0);
        run_until(40, [&] { return chr_obj_ended(box); });
        EXPECT_TRUE(chr_obj_ended(box));
    }
}

// The rush web's tip box strikes where its web is, following it every frame, and ends, its tip
// ended for the rush (rush_state 1), once the web is gone, the rush over, its animation run out
// (its first frame and 12 more), or its web off the screen or gone before its first frame.
TEST(WebShot, RushBoxFollowsItsWeb)
{
    struct Case {
        const char* what;
        int cut;    // the frame the web or the rush ends, -1 none
        bool rush;  // the rush ends rather than the web
        f32 dx;     // the web forward of the fighter
        int frames; // the frames the box lives
    };
    for (const Case c :
         {Case{"the web gone", 3, false, 60.0f, 4}, Case{"the rush over", 5, true, 60.0f, 6},
          Case{"its animation run out", -1, false, 60.0f, 13},
          Case{"its web off the screen", -1, false, 2000.0f, 1},
          Case{"its web gone before its first frame", 0, false, 60.0f, 1}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start(0x0E));
        PlayerWork* p = me();
        foe()->strike_safe = 0xFF;
        foe_at(-300.0f, 0.0f);
        auto hold = [&] { hold_special(p, pl0e::SP_RUSH); };
        hold();
        pl0e::local(p)->rush_state = 0;
        Work* web = chr_obj_set(
            p, nullptr, 1, 0, [](Work*) {}, 0x0001, 0);
        ASSERT_TRUE(web);
        web->pos[0] = p->pos[0] + chr_fwd(p, c.dx);
        web->pos[1] = p->floor_y + 40.0f;
        Work* box = pl0e::shl0e_00_set(web, p);
        ASSERT_TRUE(box);
        const u16 gen = work_gen[box - work_buff];
        auto alive = [&] { return work_gen[box - work_buff] == gen && !chr_obj_ended(box); };
        int f = 0;
        for (; f < 40 && alive(); f++) {
            if (f == c.cut) {
                if (c.rush)
                    p->act = ACT_STAND;
                else
                    chr_obj_end(web);
            }
            if (!c.rush || f < c.cut) hold();
            web->pos[0] += 3.0f; /* the web moves on; the box follows a frame behind */
            const f32 at = web->pos[0];
            fh_frame();
            if (alive() && f > 0) {
                EXPECT_EQ(box->pos[0], at) << f;
            }
        }
        EXPECT_EQ(f, c.frames);
        EXPECT_EQ(pl0e::local(p)->rush_state, 1);
    }
}

// The web hyper asks for its four parts only with more than four records free.
TEST(WebShot, WebHyperNeedsMoreThanFourFree)
{
    for (s16 free : {s16{0}, s16{4}, s16{5}, s16{11}}) {
        SCOPED_TRACE(free);
        ASSERT_TRUE(start(0x0E));
        PlayerWork* p = me();
        leave_free(free);
        const s32 n = pl0e::shl0e_01_set(p);
        EXPECT_EQ(n, free > 4 ? 4 : 0);
        EXPECT_EQ(static_cast<s32>(live(1, pl0e::OBJ_SHL0E_01).size()), n);
    }
}

// The web hyper's parts over the fighter: one that strikes nobody draws back once its
// animation is out, the others with it; one whose attack 55 strikes the opponent wraps it and
// the parts stay out while the web holds on, drawing back once it lets go. Either way the
// parts end back, web_catch -1.
TEST(WebShot, WebHyperCatchesAndDrawsBack)
{
    for (bool foe_there : {false, true}) {
        SCOPED_TRACE(foe_there ? "the opponent under the web" : "nobody");
        ASSERT_TRUE(start(0x0E));
        PlayerWork* p = me();
        PlayerWork* v = foe();
        if (foe_there)
            foe_at(0.0f, 160.0f);
        else
            v->strike_safe = 0xFF, foe_at(-300.0f, 0.0f);
        auto hold = [&] { hold_special(p, pl0e::SP_WEB, ACT_HYPER); };
        hold();
        pl0e::Local* l = pl0e::local(p);
        l->web_catch = 0;
        l->web_hold = 1;
        ASSERT_EQ(pl0e::shl0e_01_set(p), 4);
        int caught_at = -1, out = 0;
        u8 kind = 0;
        size_t wraps = 0;
        auto wrap_count = [] {
            return live(1, pl0e::OBJ_PLS0E_04).size() + live(3, pl0e::OBJ_PLS0E_04).size();
        };
        const int let_go = 40;
        for (int f = 0; f < 120 && !live(1, pl0e::OBJ_SHL0E_01).empty(); f++) {
            if (f == let_go && l->web_catch == 1) l->web_hold = 0;
            hold();
            fh_frame();
            if (caught_at < 0 && l->web_catch == 1)
                caught_at = f, kind = v->throw_kind, wraps = wrap_count();
            out = f + 1;
        }
        EXPECT_TRUE(live(1, pl0e::OBJ_SHL0E_01).empty());
        EXPECT_EQ(l->web_catch, -1);
        EXPECT_EQ(l->web_hold, 0);
        if (foe_there) {
            ASSERT_GE(caught_at, 0) << "caught";
            EXPECT_EQ(l->caught.get(), v);
            EXPECT_EQ(kind, 12);
            EXPECT_EQ(wraps, 1u) << "wrapped";
            EXPECT_EQ(wrap_count(), 0u) << "the wrap gone with the hold";
            EXPECT_GT(out, let_go) << "out while the web held on";
        } else {
            EXPECT_EQ(caught_at, -1);
            EXPECT_LT(out, let_go) << "back once its animation is out";
        }
    }
}

// The bite chain: each bite makes the next at its flag; bites 0-6 strike while the budget
// lasts, one that may not strike waits hidden and ends the chain (bite_state 1); a connected
// strike takes one from the budget.
TEST(WebShot, BiteChainLinksAndBudget)
{
    struct Case {
        s8 budget;
        u8 first; // the number of the first bite
        bool foe; // the opponent where the first bite strikes
        int strikers;
    };
    for (const Case c : {Case{14, 5, false, 2}, Case{14, 6, false, 1}, Case{14, 7, false, 0},
                         Case{0, 0, false, 0}, Case{1, 0, true, 1}, Case{14, 0, false, -1}}) {
        SCOPED_TRACE(testing::Message() << "budget " << int(c.budget) << " first " << int(c.first));
        ASSERT_TRUE(start(0x0E));
        PlayerWork* p = me();
        if (c.foe)
            foe_at(160.0f, 20.0f);
        else
            foe()->strike_safe = 0xFF, foe_at(-300.0f, 0.0f);
        auto hold = [&] { hold_special(p, pl0e::SP_BITE, ACT_HYPER); };
        hold();
        pl0e::local(p)->bite_hits = c.budget;
        pl0e::local(p)->bite_state = 0;
        ASSERT_TRUE(pl0e::shl0e_02_set(p, c.first, p));
        std::vector<int> numbers, striking;
        run_until(
            300, [&] { return pl0e::local(p)->bite_state != 0; },
            [&] {
                hold();
                for (Work* wk : live(1, pl0e::OBJ_SHL0E_02)) {
                    if (wk->routine_no[0] != 1) continue; /* not yet made up */
                    if (std::find(numbers.begin(), numbers.end(), wk->param) == numbers.end()) {
                        numbers.push_back(wk->param);
                        if (wk->routine_no[1] != 2) striking.push_back(wk->param);
                    }
                }
            });
        EXPECT_EQ(pl0e::local(p)->bite_state, 1) << "the chain ended";
        if (c.strikers >= 0) {
            EXPECT_EQ(static_cast<int>(striking.size()), c.strikers);
        } else { /* as far as the screen lets them */
            EXPECT_GE(striking.size(), 2u);
            EXPECT_LE(striking.size(), 7u);
        }
        ASSERT_FALSE(numbers.empty());
        for (size_t i = 0; i < numbers.size(); i++)
            EXPECT_EQ(numbers[i], static_cast<int>(c.first + i));
        EXPECT_LE(numbers.back(), 7);
        EXPECT_EQ(numbers.size(), striking.size() + 1) << "one that waits ends it";
        if (c.foe) {
            EXPECT_EQ(pl0e::local(p)->bite_hits, 0) << "the strike took the budget";
        }
    }
}

// The wrapping web holds the victim 40 frames (to below 0), 8 frames a mash.
TEST(WebShot, WrapMashedFree)
{
    for (bool mash : {false, true}) {
        SCOPED_TRACE(mash);
        ASSERT_TRUE(start(0x0E));
        PlayerWork* p = me();
        PlayerWork* v = catch_victim(p);
        ASSERT_TRUE(v);
        Work* wrap = pl0e::pls0e_04_set(p, v, pl0e::WRAP_WEB);
        ASSERT_TRUE(wrap);
        run_until(20, [&] { return wrap->routine_no[1] != 0; });
        ASSERT_EQ(wrap->routine_no[1], 1) << "closed";
        EXPECT_EQ(p->catch_cur.get(), wrap);
        int held = 0;
        run_until(
            100, [&] { return chr_obj_ended(wrap); },
            [&] {
                held++;
                if (mash) v->mash = 0;
            });
        EXPECT_EQ(held, mash ? 6 : 41);
        EXPECT_EQ(v->disp_on, 1);
        EXPECT_EQ(v->atck_lock, 8);
        EXPECT_EQ(live(3, pl0e::OBJ_PLS0E_04).size(), 8u) << "the sparks";
    }
}
} // namespace home
