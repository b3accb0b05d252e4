// The kit's phase idioms on a fighter of the fight harness, its animation driven by hand: a
// waiting phase's signal, a spin's turns with and without the second signal or by frame
// markers, the re-arm by markers against two budgets and from the attack a frame names, and
// the fighter a record is.
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/data_block.h"
#include "game/hit.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/game/ef_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace home {
namespace {
// Frames a phase ran until want answered 1, at most 40.
template <class F> int until(F want)
{
    for (int k = 1; k <= 40; k++)
        if (want()) return k;
    return -1;
}
} // namespace

// The flag shown fires at once (and is consumed); without one the animation plays on and its
// end stands for the signal. Character 0x00's standing animation: three frames of 1, 2 and 3.
TEST(ChrPhase, AWaitEndsOnTheFlagOrTheAnimationsEnd)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    pl_char_set(p, 0, 0);
    const u32 at = p->frame_ptr.addr();
    const u8 time = p->frame.time;
    p->frame.flag = 5;
    EXPECT_EQ(chr_wait_flag_step(p), 1);
    EXPECT_EQ(p->frame.flag, 0) << "consumed";
    EXPECT_EQ(p->frame_ptr.addr(), at) << "the animation did not step";
    EXPECT_EQ(p->frame.time, time);
    pl_char_set(p, 0, 0);
    const int n = until([&] {
        p->frame.flag = 0; // a frame without the signal
        return chr_wait_flag_step(p);
    });
    EXPECT_EQ(n, 1 + 2 + 3) << "the loop's end";
}

// The wait on another byte of the frame: frame byte 0 or the attack byte fires at once (that
// byte consumed, the others left); without it the animation plays on and its end stands for it.
TEST(ChrPhase, TheWaitOnANamedByte)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        bool trigger;
        u8 v;
    };
    for (const Row& r : {Row{false, 3}, Row{true, 9}}) {
        SCOPED_TRACE(r.trigger ? "trigger" : "jump");
        pl_char_set(p, 0, 0);
        u8* byte = r.trigger ? &p->frame.trigger : &p->frame.jump;
        u8* other = r.trigger ? &p->frame.jump : &p->frame.trigger;
        const u8 moved = pl_char_move(p);
        p->frame.flag = 1;
        *other = 4;
        *byte = r.v;
        EXPECT_EQ(chr_sig_or_end(byte, moved), 1);
        EXPECT_EQ(*byte, 0) << "consumed";
        EXPECT_EQ(*other, 4);
        EXPECT_EQ(p->frame.flag, 1) << "the action flag left";
        pl_char_set(p, 0, 0);
        const int n = until([&] {
            *byte = 0; // a frame without it
            return chr_sig_or_end(byte, pl_char_move(p));
        });
        EXPECT_EQ(n, 1 + 2 + 3) << "the animation's end";
    }
}

// Each wait that its animation's end closes in place of its signal logs a data fault; one
// closed by its signal logs none, nor does a hold that the end of its animation lets go.
TEST(ChrPhase, AWaitClosedByItsEndIsADataFault)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        const char* name;
        // One frame of the wait, its signal shown or not.
        s32 (*wait)(PlayerWork*, bool sig);
        int faults;
    };
    const Row rows[] = {
        {"step",
         [](PlayerWork* w, bool sig) {
             w->frame.flag = sig;
             return chr_wait_flag_step(w);
         },
         1},
        {"moved",
         [](PlayerWork* w, bool sig) {
             const u8 moved = pl_char_move(w);
             w->frame.flag = sig;
             return chr_wait_flag(w, moved);
         },
         1},
        {"clear first",
         [](PlayerWork* w, bool sig) {
             w->frame.flag = !sig;
             return chr_wait_flag_clear(w, true);
         },
         1},
        {"byte",
         [](PlayerWork* w, bool sig) {
             const u8 moved = pl_char_move(w);
             w->frame.trigger = sig;
             return chr_sig_or_end(&w->frame.trigger, moved);
         },
         1},
        {"held",
         [](PlayerWork* w, bool sig) {
             const u8 moved = pl_char_move(w);
             w->frame.flag = !sig;
             return chr_flag_held(w, moved) ? 0 : 1;
         },
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        data_fault_reset();
        testing::internal::CaptureStderr();
        pl_char_set(p, 0, 0);
        EXPECT_EQ(r.wait(p, true), 1) << "the signal shown";
        pl_char_set(p, 0, 0);
        EXPECT_EQ(until([&] { return r.wait(p, false); }), 1 + 2 + 3);
        const std::vector<std::string> lines =
            data_fault_lines(testing::internal::GetCapturedStderr());
        ASSERT_EQ(static_cast<int>(lines.size()), r.faults);
        if (r.faults) EXPECT_NE(lines[0].find("without its signal"), std::string::npos);
    }
}

// A turn is each second signal; a loop of the animation without one counts as one; a loop
// with one does not count twice. The standing animation loops every 6 frames (frames of 1, 2
// and 3); its frame 1 carries the second signal, or no flag.
TEST(ChrPhase, ASpinCountsItsSecondSignalsOrItsLoops)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    for (bool signal : {true, false}) {
        SCOPED_TRACE(signal ? "with the signal" : "without it");
        pl_char_set(p, 0, 0);
        u8 st = 0;
        std::vector<int> at;
        for (int k = 0; k < 19; k++) {
            const u8 f = p->frame.flag;
            if (f && !(f & 0x80)) p->frame.flag = signal && f == 1 ? 0x80 : 0;
            if (chr_spin_turn(p, &st)) at.push_back(k);
            chr_spin_step(pl_char_move(p), &st);
        }
        // The signal on frame 1 is seen the frame after it shows; a loop's end the frame after
        // the loop.
        EXPECT_EQ(at, signal ? (std::vector<int>{1, 7, 13}) : (std::vector<int>{6, 12, 18}));
    }
}

// A spin that counts frame markers turns on each marker (cleared), a loop without one counting
// as one: the standing animation's frame 1 carries a marker, or nothing.
TEST(ChrPhase, ASpinByMarkersCountsThemOrItsLoops)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "with the marker" : "without it");
        pl_char_set(p, 0, 0);
        u8 st = SPIN_MARK;
        std::vector<int> at;
        for (int k = 0; k < 19; k++) {
            const u8 f = p->frame.flag;
            if (f && !(f & 0x80)) {
                p->frame.flag = 0x80; // a second signal: not this spin's turn
                if (marker && f == 1) p->frame.jump = 7;
            }
            if (chr_spin_turn(p, &st)) at.push_back(k);
            chr_spin_step(pl_char_move(p), &st);
            p->frame.flag &= 0x7F;
        }
        EXPECT_EQ(at, marker ? (std::vector<int>{1, 7, 13}) : (std::vector<int>{6, 12, 18}));
        EXPECT_EQ(p->frame.jump, 0) << "the marker cleared";
    }
}

// The re-arm by frame markers: each row a run of frames, each with the contact since the last
// arming (hit_flag) and the marker, and whether it armed. Light {1, 1} connects once; heavy
// {3, 3} three times clean or three times guarded; a marker without contact always arms; a
// budget at 0 arms nothing and leaves the marker.
TEST(ChrPhase, TheReArmCountsContactsAgainstTwoBudgets)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Step {
        u8 hit, marker;
        bool armed;
    };
    struct Row {
        const char* what;
        u8 left[2];
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"light", {1, 1}, {{0x80, 40, false}, {0, 41, false}}},
        {"heavy, clean",
         {3, 3},
         {{0x80, 40, true}, {0x80, 41, true}, {0x80, 42, false}, {0, 43, false}}},
        {"heavy, guarded", {3, 3}, {{0x81, 40, true}, {0x81, 41, true}, {0x81, 42, false}}},
        {"heavy, one of each", {3, 3}, {{0x80, 40, true}, {0x81, 41, true}, {0x80, 42, true}}},
        {"no contact", {1, 1}, {{0, 40, true}, {0, 41, true}, {0, 42, true}, {0, 0, false}}},
        {"a budget at 0", {0, 3}, {{0, 40, false}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        u8 left[2] = {r.left[0], r.left[1]};
        for (size_t k = 0; k < r.steps.size(); k++) {
            const Step& s = r.steps[k];
            p->atck_no = 0;
            p->hit_flag = s.hit;
            p->frame.jump = s.marker;
            EXPECT_EQ(chr_rehit(p, left), s.armed ? 1 : 0) << k;
            EXPECT_EQ(p->atck_no, s.armed ? s.marker : 0) << k;
            if (s.armed) EXPECT_EQ(p->hit_flag, 0) << k;
            if (!r.left[0]) EXPECT_EQ(p->frame.jump, s.marker) << "left alone";
        }
    }
    // Every marker and contact byte: a budget never grows nor wraps, and an arming is the
    // marker's attack (256 x 256 calls).
    for (u32 m = 0; m < 256; m++)
        for (u32 h = 0; h < 256; h++) {
            u8 left[2] = {2, 2};
            p->frame.jump = static_cast<u8>(m);
            p->hit_flag = static_cast<u8>(h);
            p->atck_no = 0;
            const s32 armed = chr_rehit(p, left);
            ASSERT_LE(left[0], 2);
            ASSERT_LE(left[1], 2);
            ASSERT_EQ(left[0] + left[1], (m && h) ? 3 : 4) << m << " " << h;
            ASSERT_EQ(armed, m != 0);
            ASSERT_EQ(p->atck_no, armed ? m : 0u);
        }
}

// Frame byte 11 names the attack: it is cleared, the attack armed (no contact, one more of the
// side's) with the reaction flags given; a 0 arms nothing.
TEST(ChrPhase, TheFramesAttackByteArmsOnce)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    p->hit_flag = 0x80;
    p->frame.trigger = 82;
    const u16 n = vs_sys_work.atck_cnt[0];
    EXPECT_EQ(chr_trigger_arm(p, 0x0010), 1);
    EXPECT_EQ(p->atck_no, 82);
    EXPECT_EQ(p->hit_flag, 0);
    EXPECT_EQ(hit_w(p)->atck_flag, 0x0010);
    EXPECT_EQ(p->frame.trigger, 0);
    EXPECT_EQ(vs_sys_work.atck_cnt[0], n + 1);
    EXPECT_EQ(chr_trigger_arm(p, 0), 0) << "once";
    EXPECT_EQ(vs_sys_work.atck_cnt[0], n + 1);

    EXPECT_EQ(chr_fighter(&pl_work[3]), &pl_work[3]);
    Work* wk = work_get(nullptr, 1, 0);
    ASSERT_NE(wk, nullptr);
    EXPECT_EQ(chr_fighter(wk), nullptr);
    EXPECT_EQ(chr_fighter(nullptr), nullptr);
}

// A normal that hits again: each frame that names an attack arms the move's own attack anew
// (the byte consumed), a frame naming none arms nothing; at the animation's end the fighter is
// back to neutral.
TEST(ChrPhase, ANormalHitsAgainOnEachNamedFrame)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    pl_char_set(p, 0, 0);
    pl_char_move(p); // into the second frame, of 2
    p->atck_no = 0;
    p->frame.trigger = 9;
    const u16 n = vs_sys_work.atck_cnt[0];
    chr_nml_rehit(p, 42);
    EXPECT_EQ(p->atck_no, 42) << "the move's own attack, not the one named";
    EXPECT_EQ(p->frame.trigger, 0);
    EXPECT_EQ(vs_sys_work.atck_cnt[0], n + 1);
    p->atck_no = 0;
    chr_nml_rehit(p, 42);
    EXPECT_EQ(p->atck_no, 0) << "no attack named";
    EXPECT_EQ(vs_sys_work.atck_cnt[0], n + 1);
    p->routine_no[1] = 7;
    const int k = until([&] {
        chr_nml_rehit(p, 42);
        return p->routine_no[1] != 7;
    });
    EXPECT_GT(k, 0) << "neutral at the animation's end";
}

// A turn-about flips face; the plain form shows the new facing, the shown form flips the shown
// facing by itself, so that one held apart from face (a spin's, an entrance's) stays apart, and
// the face form (a throw's release) leaves the shown facing as it was.
TEST(ChrPhase, ATurnAboutAndItsShownFacing)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        u8 rule, face, facing;
        u8 face_after;
        s16 facing_after;
    };
    for (const Row& r :
         {Row{TURN_SET, 1, 1, 0, 0}, Row{TURN_SET, 0, 0, 1, 1}, Row{TURN_SET, 1, 0, 0, 0},
          Row{TURN_SHOWN, 1, 1, 0, 0}, Row{TURN_SHOWN, 1, 0, 0, 1}, Row{TURN_SHOWN, 0, 1, 1, 0},
          Row{TURN_FACE, 1, 1, 0, 1}, Row{TURN_FACE, 0, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << int(r.rule) << " " << int(r.face) << int(r.facing));
        p->face = r.face;
        p->facing = r.facing;
        chr_turn(p, r.rule);
        EXPECT_EQ(p->face, r.face_after);
        EXPECT_EQ(p->facing, r.facing_after);
    }
}

// An air spin's push: on in the way the fighter moves whatever its face, forward (by face) only
// from a standstill, the x acceleration gone.
TEST(ChrPhase, AnAirPushGoesTheWayItMoves)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        u8 face;
        f32 spd, spd_after;
    };
    for (const Row& r : {Row{1, 3.0f, 5.5f}, Row{0, 3.0f, 5.5f}, Row{1, -3.0f, -5.5f},
                         Row{0, 0.0f, -2.5f}, Row{1, 0.0f, 2.5f}}) {
        SCOPED_TRACE(testing::Message() << int(r.face) << " " << r.spd);
        p->face = r.face;
        p->spd[0] = r.spd;
        p->acc[0] = 0.5f;
        chr_push_x(p, 2.5f);
        EXPECT_FLOAT_EQ(p->spd[0], r.spd_after);
        EXPECT_EQ(p->acc[0], 0.0f);
    }
}

// A landing by its rule, from the air with motion on both axes: on the floor in the posture
// asked, and only the motion and the dust the rule names gone or laid.
TEST(ChrPhase, ALandingByItsRule)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        u8 posture, rule;
        bool x_kept, y_kept, dust;
    };
    for (const Row& r :
         {Row{0, LAND_STOP | LAND_DUST, false, false, true},
          Row{1, LAND_STOP | LAND_DUST, false, false, true}, Row{0, LAND_BARE, true, true, false},
          Row{1, LAND_STOP, false, false, false}, Row{0, LAND_STOP_Y, true, false, false},
          Row{0, LAND_STOP_Y | LAND_DUST, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << int(r.posture) << " rule " << int(r.rule));
        p->posture = 2;
        p->pos[1] = p->floor_y + 50.0f;
        p->spd[0] = 3.0f, p->acc[0] = 0.5f, p->spd[1] = -4.0f, p->acc[1] = -1.0f;
        const int puffs = ef_land_puffs(15);
        chr_land(p, r.posture, r.rule);
        EXPECT_EQ(p->pos[1], p->floor_y);
        EXPECT_EQ(p->posture, r.posture);
        EXPECT_EQ(p->spd[0], r.x_kept ? 3.0f : 0.0f);
        EXPECT_EQ(p->acc[0], r.x_kept ? 0.5f : 0.0f);
        EXPECT_EQ(p->spd[1], r.y_kept ? -4.0f : 0.0f);
        EXPECT_EQ(p->acc[1], r.y_kept ? -1.0f : 0.0f);
        EXPECT_EQ(ef_land_puffs(15) - puffs, r.dust ? 6 : 0);
    }
}

// A move begun in a jump: airborne it falls by the jump's speed, held at the floor with its
// speed kept; on the ground nothing moves.
TEST(ChrPhase, AJumpsMotionAboveTheFloor)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        u8 posture;
        f32 above, want_above, want_spd;
    };
    for (const Row& r :
         {Row{2, 50.0f, 40.0f, -11.0f}, Row{2, 5.0f, 0.0f, -11.0f}, Row{0, 50.0f, 50.0f, -10.0f}}) {
        SCOPED_TRACE(testing::Message() << int(r.posture) << " at " << r.above);
        p->posture = r.posture;
        p->jump_moved = 0;
        p->pos[1] = p->floor_y + r.above;
        p->spd[0] = p->acc[0] = 0.0f, p->spd[1] = -10.0f, p->acc[1] = -1.0f;
        chr_jump_floor(p);
        EXPECT_FLOAT_EQ(p->pos[1], p->floor_y + r.want_above);
        EXPECT_EQ(p->spd[1], r.want_spd);
    }
}

// An air special's hang: a jump's motion either way keeps a sixteenth of its x speed (an eighth
// with AIR_HANG_X8), an eighth of its y speed (a sixteenth with AIR_HANG_Y16) and a
// sixty-fourth of its gravity (none with AIR_HANG_NO_GRAVITY), and loses its x acceleration.
TEST(ChrPhase, AnAirSpecialNearlyHangs)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        u8 rule;
        f32 spd_x, spd_y, acc_x, acc_y, want_x, want_y, want_acc_y;
    };
    for (const Row& r :
         {Row{0, 8.0f, 12.0f, 0.25f, -0.8f, 0.5f, 1.5f, -0.0125f},
          Row{0, -4.0f, -6.4f, -0.5f, -0.64f, -0.25f, -0.8f, -0.01f},
          Row{AIR_HANG_X8, 8.0f, 12.0f, 0.25f, -0.8f, 1.0f, 1.5f, -0.0125f},
          Row{AIR_HANG_X8, -4.0f, -6.4f, -0.5f, -0.64f, -0.5f, -0.8f, -0.01f},
          Row{AIR_HANG_Y16, 8.0f, 12.0f, 0.25f, -0.8f, 0.5f, 0.75f, -0.0125f},
          Row{AIR_HANG_Y16, -4.0f, -6.4f, -0.5f, -0.64f, -0.25f, -0.4f, -0.01f},
          Row{AIR_HANG_Y16 | AIR_HANG_NO_GRAVITY, 8.0f, 12.0f, 0.25f, -0.8f, 0.5f, 0.75f, 0.0f},
          Row{AIR_HANG_NO_GRAVITY, -4.0f, -6.4f, -0.5f, 0.64f, -0.25f, -0.8f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << int(r.rule) << ": " << r.spd_x << " " << r.spd_y);
        p->posture = 2;
        p->spd[0] = r.spd_x, p->spd[1] = r.spd_y, p->acc[0] = r.acc_x, p->acc[1] = r.acc_y;
        chr_air_hang(p, r.rule);
        EXPECT_FLOAT_EQ(p->spd[0], r.want_x);
        EXPECT_FLOAT_EQ(p->spd[1], r.want_y);
        EXPECT_EQ(p->acc[0], 0.0f);
        EXPECT_FLOAT_EQ(p->acc[1], r.want_acc_y);
    }
}

// The motion scaled by its axes' factors: each axis's speed and acceleration by its own, z
// left as it is unless a factor is given for it.
TEST(ChrPhase, TheMotionScalesByEachAxissFactor)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    const auto set = [p] {
        p->spd[0] = 8.0f, p->spd[1] = -12.0f, p->spd[2] = 4.0f;
        p->acc[0] = 0.5f, p->acc[1] = -0.8f, p->acc[2] = -2.0f;
    };
    set();
    chr_motion_scale(p, 0.125f, 0.5f);
    EXPECT_EQ(p->spd[0], 1.0f);
    EXPECT_EQ(p->acc[0], 0.0625f);
    EXPECT_EQ(p->spd[1], -6.0f);
    EXPECT_EQ(p->acc[1], -0.4f);
    EXPECT_EQ(p->spd[2], 4.0f) << "no factor for z";
    EXPECT_EQ(p->acc[2], -2.0f);
    set();
    chr_motion_scale(p, 0.25f, 0.25f, 0.25f);
    EXPECT_EQ(p->spd[2], 1.0f);
    EXPECT_EQ(p->acc[2], -0.5f);
}

// A jump attack out of the flight's animation: turned to the opponent, its motion an eighth in
// flight and a plain fall out of it; out of any other animation nothing changes.
TEST(ChrPhase, AJumpAttackOutOfTheFlightSlowsOrFalls)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    pl_dir_set(p);
    const u8 toward = p->face;
    constexpr u8 FLY_SET = 7;
    struct Row {
        const char* what;
        u8 set, fly;
        bool turned;
        f32 spd_x, spd_y, acc_x, acc_y;
    } const cases[] = {
        {"flying", FLY_SET, 1, true, 1.0f, -0.5f, 0.0625f, -0.125f},
        {"falling", FLY_SET, 0, true, 0.0f, 0.0f, 0.0f, -0.8035714f},
        {"another animation", 3, 1, false, 8.0f, -4.0f, 0.5f, -1.0f},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.what);
        pl_char_set(p, c.set, 0);
        p->fly = c.fly;
        p->face = p->facing = static_cast<u8>(toward ^ 1);
        p->spd[0] = 8.0f, p->spd[1] = -4.0f, p->acc[0] = 0.5f, p->acc[1] = -1.0f;
        chr_fly_atck_start(p, FLY_SET);
        EXPECT_EQ(p->face, c.turned ? toward : toward ^ 1);
        EXPECT_FLOAT_EQ(p->spd[0], c.spd_x);
        EXPECT_FLOAT_EQ(p->spd[1], c.spd_y);
        EXPECT_FLOAT_EQ(p->acc[0], c.acc_x);
        EXPECT_FLOAT_EQ(p->acc[1], c.acc_y);
    }
    p->fly = 0;
}

// A jump attack's allowance: only a normal jump out of flight asks for a count of its button
// (the jump goes on without one); the spending takes one from the button's count while it has
// one, and never from the other's.
TEST(ChrPhase, AJumpAttacksAllowanceAndItsSpending)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        const char* what;
        u8 atck_type, fly, kick, air_atck;
        s32 ok;
        u8 spent;
    } const cases[] = {
        {"normal jump, a punch left", 1, 0, 0, 0x21, 1, 0x20},
        {"normal jump, no punch left", 1, 0, 0, 0x20, 0, 0x20},
        {"normal jump, a kick left", 1, 0, 1, 0x21, 1, 0x11},
        {"normal jump, no kick left", 1, 0, 1, 0x01, 0, 0x01},
        {"flying, none left", 1, 1, 0, 0x00, 1, 0x00},
        {"flying, a punch left", 1, 1, 0, 0x12, 1, 0x11},
        {"super jump, none left", 2, 0, 1, 0x0F, 1, 0x0F},
        {"super jump, a kick left", 2, 0, 1, 0x3F, 1, 0x2F},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.what);
        p->atck_type = c.atck_type;
        p->fly = c.fly;
        p->atck_kick = c.kick;
        p->air_atck = c.air_atck;
        p->act = ACT_NML_ATCK;
        EXPECT_EQ(chr_jump_atck_ok(p), c.ok);
        EXPECT_EQ(p->air_atck, c.air_atck) << "the test spends nothing";
        if (!c.ok) EXPECT_NE(p->act, ACT_NML_ATCK) << "the jump goes on";
        chr_jump_atck_spend(p);
        EXPECT_EQ(p->air_atck, c.spent);
    }
    p->fly = 0;
}

// Standing again with no motion left: a fighter sliding on the floor stops and stands.
TEST(ChrPhase, AStopThenStanding)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    p->pos[1] = p->floor_y;
    p->posture = 0;
    p->spd[0] = 3.0f, p->acc[0] = -0.5f, p->spd[2] = 1.0f;
    chr_stand_stop(p);
    EXPECT_EQ(p->act, ACT_STAND);
    for (int i = 0; i < 3; i++) EXPECT_EQ(p->spd[i], 0.0f) << i;
    EXPECT_EQ(p->acc[0], 0.0f);
}

// A special's standing start from a jump: on the floor, still, facing the opponent; by rule the
// own colours back and the start flash.
TEST(ChrPhase, ASpecialsStandingStartByItsRule)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    pl_color_set(p, 0);
    const s16 own = p->pal_no;
    for (u8 rule :
         {u8{0}, u8{SP_STAND_PAL}, u8{SP_STAND_FLASH}, u8{SP_STAND_PAL | SP_STAND_FLASH}}) {
        SCOPED_TRACE(testing::Message() << "rule " << int(rule));
        p->posture = 2, p->sjump = 1, p->pal_no = static_cast<s16>(own + 1);
        p->pos[1] = p->floor_y + 40.0f;
        p->spd[0] = 2.0f, p->spd[1] = 5.0f;
        const int flashes = ef_count(7, [](const Work& w) { return w.disp_flags == 0x415; });
        chr_sp_stand_set(p, rule);
        EXPECT_EQ(p->pos[1], p->floor_y);
        EXPECT_EQ(p->posture, 0);
        EXPECT_EQ(p->sjump, 0);
        EXPECT_EQ(p->spd[0], 0.0f);
        EXPECT_EQ(p->pal_no, (rule & SP_STAND_PAL) ? own : static_cast<s16>(own + 1));
        EXPECT_EQ(ef_count(7, [](const Work& w) { return w.disp_flags == 0x415; }) - flashes,
                  (rule & SP_STAND_FLASH) ? 1 : 0);
    }
}

// A hyper that closes the freeze its delayed start opened leaves neither the flag nor a count.
TEST(ChrPhase, TheFreezeReleased)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    p->team_move = 6;
    chr_delay_freeze(p);
    ASSERT_EQ(p->freeze_move, 0xFF);
    chr_freeze_clr(p);
    EXPECT_EQ(p->freeze_move, 0);
    EXPECT_EQ(p->freeze_move_time, 0);
}

// A hyper's first phase by its rule, from a jump turned away from the opponent with motion on
// both axes, entered as a delayed hyper and as a plain one: the freeze only for the delayed
// one, and only the motion, the turn, the flash (by the facing it has then), the height and
// the posture the rule names.
TEST(ChrPhase, AHypersFirstPhaseByItsRule)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    pl_dir_set(p);
    const u8 toward = p->face;
    enum { NONE, TOWARD, AWAY };
    struct Row {
        u8 rule;
        bool still_x, still_y, turned;
        int flash;
        bool floor_y, posture0;
    } const cases[] = {
        {0, false, false, false, NONE, false, false},
        {HYI_STILL, true, true, false, NONE, false, false},
        {HYI_STILL_Y, false, true, false, NONE, false, false},
        {HYI_FACE, false, false, true, NONE, false, false},
        {HYI_FACE | HYI_FLASH, false, false, true, TOWARD, false, false},
        {HYI_FACE | HYI_FLASH_FIRST, false, false, true, AWAY, false, false},
        {HYI_FLASH_FIRST, false, false, false, AWAY, false, false},
        {HYI_FLOOR_Y, false, false, false, NONE, true, false},
        {HYI_POSTURE, false, false, false, NONE, false, true},
        {HYI_FLOOR, false, false, false, NONE, true, true},
        {HYI_GROUND, true, true, true, TOWARD, true, true},
    };
    for (const Row& c : cases)
        for (u8 team : {u8{0}, u8{6}}) {
            SCOPED_TRACE(testing::Message()
                         << "rule " << int(c.rule) << " team kind " << int(team));
            p->team_move = team;
            p->freeze_move = p->freeze_move_time = 0;
            p->face = static_cast<u8>(toward ^ 1);
            p->facing = p->face;
            p->posture = 2;
            p->pos[1] = p->floor_y + 40.0f;
            p->spd[0] = 2.0f, p->acc[0] = -0.5f, p->spd[1] = 5.0f, p->acc[1] = -1.0f;
            p->atck_no = 0;
            pl_char_set(p, 7, 1);
            const int toward_flashes = ef_sp_starts(toward),
                      away_flashes = ef_sp_starts(toward ^ 1);
            chr_hyper_init(p, 85, 0, 0, c.rule);
            EXPECT_EQ(p->freeze_move, team == 6 ? 0xFF : 0);
            EXPECT_EQ(p->freeze_move_time, team == 6 ? 16 : 0);
            EXPECT_EQ(p->spd[0], c.still_x ? 0.0f : 2.0f);
            EXPECT_EQ(p->acc[0], c.still_x ? 0.0f : -0.5f);
            EXPECT_EQ(p->spd[1], c.still_y ? 0.0f : 5.0f);
            EXPECT_EQ(p->acc[1], c.still_y ? 0.0f : -1.0f);
            EXPECT_EQ(p->face, c.turned ? toward : toward ^ 1);
            EXPECT_EQ(p->facing, p->face);
            EXPECT_EQ(ef_sp_starts(toward) - toward_flashes, c.flash == TOWARD ? 1 : 0);
            EXPECT_EQ(ef_sp_starts(toward ^ 1) - away_flashes, c.flash == AWAY ? 1 : 0);
            EXPECT_EQ(p->posture, c.posture0 ? 0 : 2);
            EXPECT_EQ(p->pos[1], c.floor_y ? p->floor_y : p->floor_y + 40.0f);
            EXPECT_EQ(p->atck_no, 85);
            EXPECT_EQ(p->anim_set, 0);
            EXPECT_EQ(p->anim_no, 0);
        }
}
} // namespace home
