// The ropes and the air web swing of characters 0x0C and 0x0E on owner doubles: the rope's
// segments keeping their lengths from the tip while the fighter swings and hangs from it,
// aimed either way; the swing's releases (the edge ahead before the step byte, the angle
// leaving the swing's range for both facings), its fall and the rope's blinking end; the rope
// freed at once when the fighter leaves the air dash; a swing whose rope the pool refused
// falling to the floor; the swing special's rope growing a segment a frame, attached, let go.
#include "game/chars/common/chr_obj.h"
#include "game/pl_act.h"
#include "game/system.h"
#include "game/work.h"
#include "tests/chars/web_double.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

namespace home {
namespace {
using namespace web;

PlayerWork* me()
{
    return &pl_work[0];
}
u16 rope_id(const PlayerWork* p)
{
    return p->kind == 0x0E ? u16{pl0e::OBJ_PLS0E_05} : u16{pl0c::OBJ_PLS0C_06};
}
s8 released(PlayerWork* p)
{
    return p->kind == 0x0E ? pl0e::local(p)->swing_release : pl0c::local(p)->swing_release;
}
const f32* hand(PlayerWork* p)
{
    return p->kind == 0x0E ? &pl0e::local(p)->hand_x : &pl0c::local(p)->hand_x;
}
void swing(PlayerWork* p)
{
    return p->kind == 0x0E ? pl0e::pl0e_web_swing(p) : pl0c::pl0c_web_swing(p);
}
// The fighter in the air, facing face, its air dash just started.
void air_dash(PlayerWork* p, u8 face, f32 height = 200.0f)
{
    p->face = face;
    p->facing = face;
    p->pos[1] = p->floor_y + height;
    p->posture = 2;
    pl_act_set(p, ACT_AIR_DASH);
}
// Each object hangs from the one after it (the tip by its hanging offset), and the fighter's
// hand from the head.
void expect_hanging(PlayerWork* p, const std::vector<Work*>& rope, f32 tip_dy)
{
    ASSERT_GE(rope.size(), 2u);
    f32 a[2], b[2];
    for (size_t k = 0; k + 1 < rope.size(); k++) {
        seg_tail(rope[k], a);
        if (k + 2 == rope.size()) {
            b[0] = rope[k + 1]->pos[0];
            b[1] = rope[k + 1]->pos[1] + tip_dy;
        } else {
            seg_head(rope[k + 1], b);
        }
        EXPECT_NEAR(a[0], b[0], 1e-3) << k;
        EXPECT_NEAR(a[1], b[1], 1e-3) << k;
    }
    seg_head(rope[0], a);
    EXPECT_NEAR(a[0], p->pos[0] + hand(p)[0], 1e-3);
    EXPECT_NEAR(a[1], p->pos[1] + hand(p)[1], 1e-3);
}
} // namespace

// While the fighter swings the rope keeps its tip where it was shot and every segment's
// length, however the fighter moved: the fighter hangs from the head, its web angle the
// head's; the same facing either way.
TEST(WebRope, SwingKeepsTheLengthsAndPullsTheFighter)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}})
        for (u8 face : {u8{0}, u8{1}}) {
            SCOPED_TRACE(testing::Message() << "chr " << int(chr) << " face " << int(face));
            ASSERT_TRUE(start(chr));
            PlayerWork* p = me();
            air_dash(p, face);
            fh_frame();
            std::vector<Work*> rope = line_of(rope_id(p));
            ASSERT_EQ(rope.size(), 8u);
            const f32 tip[2] = {rope.back()->pos[0], rope.back()->pos[1]};
            const f32 x0 = p->pos[0];
            int hung = 0;
            for (int f = 0; f < 40 && p->routine_no[2] == 1; f++) {
                fh_frame();
                if (p->routine_no[2] != 1) break;
                rope = line_of(rope_id(p));
                ASSERT_EQ(rope.size(), 8u);
                EXPECT_FLOAT_EQ(rope.back()->pos[0], tip[0]) << "the tip stays";
                EXPECT_FLOAT_EQ(rope.back()->pos[1], tip[1]);
                expect_hanging(p, rope, -4.285714f);
                EXPECT_EQ(p->dir, rope[0]->dir);
                hung++;
            }
            EXPECT_GT(hung, 2);
            EXPECT_EQ(p->pos[0] < x0, face == 0) << "swung forward";
        }
}

// The air swing as the fight plays it, a table of cases on the doubles: the rope made whole on
// the first frame and kept while the fighter swings, then let go and blinking; the fighter
// leaving the air dash freeing it at once; a refused rope: none, the fighter down on the floor.
TEST(WebRope, SwingCases)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}}) {
        SCOPED_TRACE(static_cast<int>(chr));
        const u16 id = chr == 0x0E ? u16{pl0e::OBJ_PLS0E_05} : u16{pl0c::OBJ_PLS0C_06};
        auto dash = [](PlayerWork* p) {
            install(p);
            air_dash(p, p->face);
        };
        std::vector<MoveCase> cases;
        MoveCase swing{"swings and lets go"};
        swing.frames = 120;
        swing.at = 1;
        swing.act = ACT_AIR_DASH;
        swing.setup = dash;
        swing.check = [id](const MoveRecorder& r) {
            EXPECT_EQ(r.recs()[0].count(id, 3), 8) << "made whole";
            int frames_on = 0;
            bool released = false;
            for (const MoveRec& m : r.recs()) {
                frames_on += m.count(id, 3) == 8;
                released = released || m.rb[2] == 2;
            }
            EXPECT_TRUE(released);
            EXPECT_GT(frames_on, 3);
            EXPECT_EQ(r.last().count(id, 3), 0) << "freed";
            EXPECT_NE(r.last().act, ACT_AIR_DASH);
        };
        cases.push_back(swing);
        MoveCase left{"left the air dash"};
        left.frames = 6;
        left.setup = dash;
        left.each = [](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == 3) p->act = ACT_FALL;
        };
        left.check = [id](const MoveRecorder& r) {
            EXPECT_EQ(r.recs()[2].count(id, 3), 8);
            EXPECT_EQ(r.recs()[4].count(id, 3), 0) << "freed at once, no blink";
        };
        cases.push_back(left);
        MoveCase refused{"a refused rope"};
        refused.frames = 200;
        refused.setup = [dash](PlayerWork* p) {
            leave_free(0);
            dash(p);
        };
        refused.check = [id](const MoveRecorder& r) {
            for (const MoveRec& m : r.recs()) EXPECT_EQ(m.count(id), 0);
            EXPECT_EQ(r.recs()[0].rb[2], 2) << "let go at once";
            EXPECT_NE(r.last().act, ACT_AIR_DASH);
            EXPECT_NE(r.last().posture, 2) << "down on the floor";
        };
        cases.push_back(refused);
        run_move_cases(chr, cases, fight_of(chr));
    }
}

// The swing's releases, on its own step with the rope made: the screen edge ahead releases at
// once, the step byte not yet clear; the edge behind does not; past the wait, an angle outside
// 0-3 and 24-31 releases, for both facings.
TEST(WebRope, SwingReleases)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}})
        for (u8 face : {u8{0}, u8{1}}) {
            SCOPED_TRACE(testing::Message() << "chr " << int(chr) << " face " << int(face));
            const u8 ahead = face ? 1 : 2, behind = face ? 2 : 1; // wall_hit bits
            for (u8 wall : {ahead, behind}) {
                ASSERT_TRUE(start(chr));
                PlayerWork* p = me();
                air_dash(p, face);
                fh_frame();
                ASSERT_EQ(p->routine_no[2], 1);
                ASSERT_NE(p->frame.jump, 0) << "the step byte holds the swing";
                p->wall_hit = wall;
                swing(p);
                EXPECT_EQ(p->routine_no[2], wall == ahead ? 2 : 1);
                EXPECT_EQ(released(p), wall == ahead ? -1 : 0);
                EXPECT_EQ(p->routine_no[3], 0) << "no swing started";
            }
            for (u8 a = 0; a < 32; a++) {
                ASSERT_TRUE(start(chr));
                PlayerWork* p = me();
                air_dash(p, face);
                fh_frame();
                p->routine_no[3] = 1;
                p->wall_hit = 0;
                p->dir = a;
                swing(p);
                const bool out = a > 3 && a < 24;
                EXPECT_EQ(p->routine_no[2], out ? 2 : 1) << int(a);
            }
        }
}

// A release lets the rope blink (shown on odd frames) for its countdown, hanging from its tip,
// then frees it; the fighter falls and lands or jumps out.
TEST(WebRope, ReleaseBlinksThenFrees)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}}) {
        SCOPED_TRACE(static_cast<int>(chr));
        ASSERT_TRUE(start(chr));
        PlayerWork* p = me();
        air_dash(p, 0);
        fh_frame();
        fh_frame();
        p->wall_hit = 2; /* the edge ahead */
        fh_frame();
        p->wall_hit = 0;
        ASSERT_EQ(released(p), -1);
        int frames = 0;
        while (!line_of(rope_id(p)).empty() && frames < 40) {
            fh_frame();
            frames++;
            const std::vector<Work*> rope = line_of(rope_id(p));
            if (rope.empty() || p->act != ACT_AIR_DASH) break;
            for (Work* wk : rope) EXPECT_EQ(wk->disp_on, sys_work.frame_cnt & 1);
        }
        EXPECT_LE(frames, 10);
        for (int f = 0; f < 200 && p->act == ACT_AIR_DASH; f++) fh_frame();
        EXPECT_NE(p->act, ACT_AIR_DASH);
        EXPECT_TRUE(live(3, rope_id(p)).empty());
    }
}

// The fighter leaving the air dash (hit, landing) frees the rope at once, without the blink;
// a swing whose rope the pool refused lets go at once and falls to the floor.
TEST(WebRope, LeftOrRefusedRopes)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}}) {
        SCOPED_TRACE(static_cast<int>(chr));
        ASSERT_TRUE(start(chr));
        PlayerWork* p = me();
        air_dash(p, 1);
        fh_frame();
        fh_frame();
        ASSERT_EQ(line_of(rope_id(p)).size(), 8u);
        p->act = ACT_FALL;
        fh_frame();
        EXPECT_TRUE(line_of(rope_id(p)).empty()) << "freed without the countdown";
        EXPECT_EQ(released(p), 0);

        for (s16 free : {s16{0}, s16{1}, s16{8}}) {
            SCOPED_TRACE(free);
            ASSERT_TRUE(start(chr));
            p = me();
            leave_free(free);
            air_dash(p, 0, 120.0f);
            fh_frame();
            EXPECT_TRUE(live(3, rope_id(p)).empty());
            EXPECT_EQ(p->routine_no[2], 2) << "let go at once";
            for (int f = 0; f < 300 && (p->act == ACT_AIR_DASH || p->posture == 2); f++) fh_frame();
            EXPECT_NE(p->act, ACT_AIR_DASH);
            EXPECT_NE(p->posture, 2);
            EXPECT_FLOAT_EQ(p->pos[1], p->floor_y) << "on the floor";
        }
    }
}

// The swing special's rope: hidden at first, one more segment a frame from the hand, the tip
// flying; whole, it is attached (swing_hook 1, the tip's second animation) and the fighter
// hangs from it; let go (swing_hook 2) it blinks through its countdown of 16, then is freed.
TEST(WebRope, SwingSpecialRopeGrowsAndLetsGo)
{
    ASSERT_TRUE(start(0x0C));
    PlayerWork* p = me();
    p->pos[1] = p->floor_y + 150.0f;
    auto hold = [](PlayerWork* q) {
        hold_special(q, pl0c::SP_SWING);
        q->anim_set = 21;
        q->frame.flag = 3;
        pl0c::web_hand_set(q);
    };
    hold(p);
    pl0c::local(p)->swing_hook = 0;
    ASSERT_EQ(pl0c::pls0c_04_set(p, 8, 0), 8);
    std::vector<int> shown;
    std::vector<u8> tip_anim;
    for (int f = 0; f < 10; f++) {
        hold(p);
        fh_frame();
        const std::vector<Work*> rope = line_of(pl0c::OBJ_PLS0C_04);
        ASSERT_EQ(rope.size(), 8u);
        int n = 0;
        for (Work* wk : rope) n += wk->disp_on != 0;
        shown.push_back(n);
        tip_anim.push_back(rope.back()->disp_on ? rope.back()->anim_no : 0);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8}));
    EXPECT_EQ(pl0c::local(p)->swing_hook, 1);
    EXPECT_EQ(tip_anim.back(), 20) << "attached";
    hold(p);
    p->pos[0] += 30.0f;
    fh_frame();
    expect_hanging(p, line_of(pl0c::OBJ_PLS0C_04), 8.571428f);
    pl0c::local(p)->swing_hook = 2;
    int frames = 0;
    for (; frames < 30 && !line_of(pl0c::OBJ_PLS0C_04).empty(); frames++) {
        hold(p);
        fh_frame();
    }
    EXPECT_EQ(frames, 17) << "the frame that sees it let go, then the countdown's 16";
}
} // namespace home
