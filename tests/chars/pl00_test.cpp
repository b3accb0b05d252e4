// Character 0x00 on the toolkit's move data: its command order, normal attacks, dashes,
// throws, team slots, win pose, fireballs and overlay, by case tables of pad input or CPU
// requests.
#include "game/chars/common/chr_move.h"
#include "game/chars/g00/pl00.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "tests/chars/pl00_cases.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl00;

using namespace pl00_cases;
} // namespace

// The check order: hypers by gauge before specials, a motion holding another's ending
// before it, a refused fireball falling through to a later check, the low air kick
// swallowed, once a normal jump, and the super jump after a dash.
TEST(Pl00Commands, TheChecksInTheirOrder)
{
    // Pad words and records share one index, so `at` names both the frame whose input presses the
    // button and the record compared with the row. The five-step motion below needs its own
    // press_at(5).
    const u32 at = press_at(3);
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and punch: the fireball",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_HADOU,
         .sw_lv = 0},
        {.what = "heavy punch: a heavy fireball",
         .pad = motion({D, DF, F}, HP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_HADOU,
         .sw_lv = 1},
        {.what = "the uppercut's motion ends in the fireball's: the uppercut comes first",
         .pad = motion({D, DF, F, D, DF}, LP),
         .at = press_at(5),
         .act = ACT_SPECIAL,
         .sp_no = SP_SHOURYU},
        {.what = "a fireball on screen: refused, the snapback later in the chain starts",
         .pad = motion({D, DF, F}, LP | PA),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_SNAPBACK,
         .setup = [](PlayerWork* p) { local(p)->shot_on = 1; }},
        {.what = "a fireball on screen and no other command: a normal attack",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_NML_ATCK,
         .setup = [](PlayerWork* p) { local(p)->shot_on = 1; }},
        {.what = "both punches, no gauge: the fireball",
         .pad = motion({D, DF, F}, LP | HP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_HADOU,
         .setup = gauge(0)},
        {.what = "both punches, a level: the beam",
         .pad = motion({D, DF, F}, LP | HP),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_SHINKUU,
         .setup = gauge(1)},
        {.what = "uppercut motion, both punches, two levels: the uppercut",
         .pad = motion({F, D, DF}, LP | HP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_SHOURYU,
         .setup = gauge(2)},
        {.what = "three levels: the uppercut hyper",
         .pad = motion({F, D, DF}, LP | HP),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_SHIN_SHOURYU,
         .setup = gauge(3)},
        {.what = "both kicks back, a level: the spinning-kick hyper",
         .pad = motion({D, DB, B}, LK | HK),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_SHINKUU_TATSU,
         .setup = gauge(1)},
        {.what = "quarter circle back and kick: the spinning kick",
         .pad = motion({D, DB, B}, LK),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_TATSU},
        {.what = "in the air: the air fireball",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_JHADOU,
         .setup = airborne(300.0f, 2.0f)},
        {.what = "high in the air: the air spinning kick",
         .pad = motion({D, DB, B}, LK),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_JTATSU,
         .setup = airborne(300.0f, 2.0f)},
        {.what = "falling low: the air spinning kick is swallowed (the jump kick comes)",
         .pad = motion({D, DB, B}, LK),
         .at = at,
         .act = ACT_NML_ATCK,
         .setup = airborne(90.0f, -0.5f)},
        {.what = "once a normal jump: refused, and the jump goes on",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_JUMP_AIR,
         .setup =
             [](PlayerWork* p) {
                 // Height and speed are those of the air fireball row above, which does start. The
                 // used flag is therefore the one difference that can turn the result into
                 // ACT_JUMP_AIR.
                 airborne(300.0f, 2.0f)(p);
                 p->air_act_used = 1;
             }},
        {.what = "a super jump has no limit",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_JHADOU,
         .setup =
             [](PlayerWork* p) {
                 // The third argument makes this a super jump. The flag is set exactly as in the
                 // row before, so a start here shows that the limit is not applied to super jumps.
                 airborne(300.0f, 2.0f, true)(p);
                 p->air_act_used = 1;
             }},
        {.what = "a super jump out of a dash",
         .pad = cat(cat({F, 0, F}, hold(F, 6)), {D, U, U}),
         .at = 11,
         .act = ACT_SJUMP},
    };
    // The last row's pad counts out as F, 0, F on frames 0 to 2, six held frames on 3 to 8, D on 9
    // and U on 10 and 11. Its check at 11 thus reads the second frame of up, straight after the
    // dash.
    run_move_cases(0x00, cases);
}

// The CPU asks by move number: each special and hyper starts with the stored strength.
TEST(Pl00Commands, TheCpuAsksByMoveNumber)
{
    // These rows give no `at`: a CPU request has no press frame to point to, so the checks look
    // for the act in the records instead.
    std::vector<MoveCase> cases;
    for (u8 sp : {SP_HADOU, SP_SHOURYU, SP_TATSU}) {
        // sp is captured by value because the checks run from run_move_cases at the end of the
        // test, after this loop variable is gone.
        cases.push_back({.what = "special " + std::to_string(sp),
                         .cpu_sp = sp,
                         .cpu_strength = 1,
                         .frames = 8,
                         .check = [sp](const MoveRecorder& r) {
                             // first_act gives -1 when the act never came. The assertion has to
                             // stop the check there, since the next lines use k as an index.
                             const int k = r.first_act(ACT_SPECIAL);
                             ASSERT_GE(k, 0);
                             EXPECT_EQ(r.recs()[k].sp_no, sp);
                             // The requested strength 1 must arrive unchanged in sw_lv, where the
                             // pad rows show 1 for a heavy punch and 0 for a light one.
                             EXPECT_EQ(r.recs()[k].sw_lv, 1);
                         }});
    }
    // The level is part of the set-up because the beam is a hyper: with no gauge, the pad test's
    // same motion gives the plain fireball instead.
    cases.push_back({.what = "the beam with a level",
                     .cpu_sp = SP_SHINKUU,
                     .frames = 8,
                     .setup = gauge(1),
                     .check = [](const MoveRecorder& r) {
                         const int k = r.first_act(ACT_HYPER);
                         ASSERT_GE(k, 0);
                         EXPECT_EQ(r.recs()[k].sp_no, SP_SHINKUU);
                     }});
    // This row runs 40 frames where the others take 8, as the fighter has to jump before the move
    // can start.
    cases.push_back({.what = "the air fireball in a jump",
                     .cpu_sp = SP_JHADOU,
                     .cpu_air = true,
                     .frames = 40,
                     .check = [](const MoveRecorder& r) {
                         const int k = r.first_act(ACT_SPECIAL);
                         ASSERT_GE(k, 0);
                         EXPECT_EQ(r.recs()[k].sp_no, SP_JHADOU);
                         // Posture 2 is the airborne one. Checking it on the starting frame tells
                         // the air fireball begun in the jump from a start on the ground.
                         EXPECT_EQ(r.recs()[k].posture, 2);
                     }});
    run_move_cases(0x00, cases);
}

// A normal attack's row: its animation and attack number on the frame it starts.
struct NmlWant {
    const char* what;
    // The words fed from frame 0. The test appends a neutral frame, so a row lists just the press
    // itself.
    std::vector<u16> pad;
    // All three are compared with record 0, so an attack that started a frame late would fail even
    // with the right animation.
    u8 set, no, atck;
    // Left null, the fighter keeps the standing start of the fixture; the ground rows rely on that
    // and leave the field out.
    std::function<void(PlayerWork*)> setup = nullptr;
};

// Stance x button x strength x lever, each on its first frame.
TEST(Pl00Normals, StanceButtonStrengthAndLever)
{
    // The plain attacks are numbered in threes by stance and button, plus the strength: standing
    // punch 0, standing kick 3, crouching punch 6, crouching kick 9, jumping punch 12, jumping
    // kick 15. A jumping heavy kick with up is thus 15 + 2 = 17. The command attacks 18, 20 and 25
    // lie outside that series, while the jumping light kick keeps its plain number 15 though its
    // animation comes from the command set.
    const NmlWant rows[] = {
        {"stand light punch", {LP}, PL00_SET_STAND_P, 0, 0},
        {"stand heavy punch", {HP}, PL00_SET_STAND_P, 2, 2},
        {"stand light kick", {LK}, PL00_SET_STAND_K, 0, 3},
        {"stand heavy kick", {HK}, PL00_SET_STAND_K, 2, 5},
        {"forward heavy punch", {F | HP}, PL00_SET_CMD, PL00_CMD_FWD_HP, 18},
        {"forward heavy kick", {F | HK}, PL00_SET_CMD, PL00_CMD_FWD_HK, 20},
        {"forward light punch is the plain one", {F | LP}, PL00_SET_STAND_P, 0, 0},
        {"crouch light punch", {D | LP}, PL00_SET_CROUCH_P, 0, 6},
        {"crouch heavy punch", {D | HP}, PL00_SET_CROUCH_P, 2, 8},
        {"crouch light kick", {D | LK}, PL00_SET_CROUCH_K, 0, 9},
        {"crouch heavy kick", {D | HK}, PL00_SET_CROUCH_K, 2, 11},
        {"jump light punch", {LP}, PL00_SET_JUMP_P, 0, 12, airborne(300.0f, 2.0f)},
        {"jump heavy punch", {HP}, PL00_SET_JUMP_P, 2, 14, airborne(300.0f, 2.0f)},
        {"jump light kick", {LK}, PL00_SET_CMD, PL00_CMD_JUMP_LK, 15, airborne(300.0f, 2.0f)},
        {"jump heavy kick", {HK}, PL00_SET_CMD, PL00_CMD_JUMP_HK, 25, airborne(300.0f, 2.0f)},
        {"jump heavy kick with up", {U | HK}, PL00_SET_JUMP_K, 2, 17, airborne(300.0f, 2.0f)},
        {"super jump heavy punch", {HP}, PL00_SET_JUMP_P, 2, 14, airborne(300.0f, 2.0f, true)},
    };
    for (const NmlWant& w : rows) {
        // The case is checked at frame 0, the frame of the press itself, so no start-up delay is
        // tolerated.
        MoveCase c{.what = w.what, .pad = cat(w.pad, {0}), .at = 0, .act = ACT_NML_ATCK};
        c.setup = w.setup;
        // Holding w by reference works because the case is run inside this same iteration, while
        // the row is still alive.
        c.check = [&w](const MoveRecorder& r) {
            EXPECT_EQ(r.recs()[0].anim_set, w.set) << w.what;
            EXPECT_EQ(r.recs()[0].anim_no, w.no) << w.what;
            EXPECT_EQ(r.recs()[0].atck_no, w.atck) << w.what;
        };
        run_move_cases(0x00, {c});
    }
}

namespace {
// Whether some frame played set/no with attack atck.
bool played(const MoveRecorder& r, u8 set, u8 no, u8 atck)
{
    // The act is compared along with the animation, so a frame of some other act that happens to
    // show the same set and number does not count as the attack.
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_NML_ATCK && m.anim_set == set && m.anim_no == no && m.atck_no == atck)
            return true;
    return false;
}
// A light punch, then another press on frame at.
std::vector<u16> chain_pad(u16 second, u32 at = 5)
{
    // With the default 5 the words are LP, four neutral frames, the second press on frame 5 and a
    // neutral frame, seven in all. `at` must be at least 1, because w[0] is written into the part
    // this line creates; at 1 the second press follows without a release between.
    std::vector<u16> w(at, 0);
    w[0] = LP;
    w.push_back(second);
    w.push_back(0);
    return w;
}
} // namespace

// A chain needs contact and a frame that allows it (byte 10 bit 5 clear); two buttons
// together take the heavy kick's entry.
TEST(Pl00Normals, ChainsByContactAndTheFramesBit)
{
    // The second press is a light punch again, yet a chain shows as number 1 and attack 1, the
    // next strength up. The row without contact leaves out close_by and is otherwise the same as
    // the first, so distance alone decides between them.
    run_move_cases(
        0x00,
        {
            {.what = "light punch into light punch on contact: the medium punch",
             .pad = chain_pad(LP),
             .frames = 30,
             .setup = close_by,
             .check =
                 [](const MoveRecorder& r) { EXPECT_TRUE(played(r, PL00_SET_STAND_P, 1, 1)); }},
            {.what = "without contact no chain",
             .pad = chain_pad(LP),
             .frames = 30,
             .check =
                 [](const MoveRecorder& r) { EXPECT_FALSE(played(r, PL00_SET_STAND_P, 1, 1)); }},
            {.what = "byte 10 bit 5 forbids it",
             .pad = chain_pad(LP),
             .frames = 30,
             .setup = close_by,
             .check =
                 [](const MoveRecorder& r) { EXPECT_FALSE(played(r, PL00_SET_STAND_P, 1, 1)); },
             .data =
                 [](MoveData& m) {
                     // 0x20 is bit 5. It is set on all frames of the light punch, so wherever the
                     // second press lands the current frame forbids the chain. The animation must
                     // exist in the data, as the result of find is used directly.
                     for (MoveFrame& f : m.find(PL00_SET_STAND_P, 0)->frames) f.cancel |= 0x20;
                 }},
            {.what = "light punch and heavy kick together: the heavy kick's entry",
             .pad = chain_pad(LP | HK),
             .frames = 30,
             .setup = close_by,
             .check =
                 [](const MoveRecorder& r) {
                     // The kick's entry is set K, number 2, attack 5. Pairing the punch button
                     // with the kick's strength would give the heavy punch, set P, 2, 2, which the
                     // next line rules out.
                     EXPECT_TRUE(played(r, PL00_SET_STAND_K, 2, 5));
                     EXPECT_FALSE(played(r, PL00_SET_STAND_P, 2, 2));
                 }},
        });
}

// The dashes' speeds frame by frame: the run brakes from its speed for its timer, the stop
// from a slower one until it reverses, then neutral.
TEST(Pl00Dashes, SpeedsByFrame)
{
    // The dash's run waits for its take-off frame; the back dash moves on its first frame.
    struct Want {
        const char* what;
        // Fed as tap, neutral, tap, neutral: the release between the two presses is what makes it
        // a double tap.
        u16 tap;
        // Speed before any braking and the change added per frame. Their signs are opposite in
        // both rows, so the run slows down: the dash goes from 13.33 to about 10.34 on its 24th
        // frame.
        f32 spd, acc;
        int time;
        // The stop does not carry on from the run's last speed but starts anew from this one, for
        // example 4.17 after about 10.34 in the dash.
        f32 stop, stop_acc;
        // How many braking steps the first moving frame already contains. With 0 the dash is first
        // seen at its full 13.33; with 1 the back dash is first seen at -18.33 + 0.34, about
        // -17.99.
        int first_move;
    } rows[] = {
        {"dash", F, 13.333333f, -0.13020833f, 24, 4.1666665f, -0.33854166f, 0},
        {"back dash", B, -18.333332f, 0.33854166f, 20, -4.1666665f, 0.33854166f, 1},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {w.tap, 0, w.tap, 0}, .frames = 90};
        const MoveRecorder r = run_move_case(0x00, c);
        const std::vector<MoveRec>& m = r.recs();
        size_t k = 0;
        // Finds the first dash frame that really moves, passing over the frames the dash spends
        // waiting at speed 0. The range test relies on the dash acts being numbered together, from
        // ACT_DASH to ACT_BACK_DASH. If none moves, k ends at m.size() and the assertion below
        // fails.
        while (k < m.size() &&
               !(m[k].act >= ACT_DASH && m[k].act <= ACT_BACK_DASH && m[k].spd[0] != 0.0f))
            k++;
        // Sixty records after the start cover the run and the stop, so the fixed indexes below
        // stay inside the recording.
        ASSERT_LT(k + 60, m.size());
        // The fighter faces +x: forward is +x.
        const int f = w.first_move;
        // t counts recorded frames and t + f counts braking steps. The back dash, whose first step
        // is already spent, is therefore compared over 19 frames and the dash over 24.
        for (int t = 0; t + f < w.time; t++)
            EXPECT_NEAR(m[k + t].spd[0], w.spd + (t + f) * w.acc, 1e-4) << t;
        // First frame of the stop: k + 24 for the dash, k + 19 for the back dash.
        const size_t s = k + w.time - f;
        EXPECT_FLOAT_EQ(m[s].spd[0], w.stop) << "the stop";
        EXPECT_NEAR(m[s + 1].spd[0], w.stop + w.stop_acc, 1e-5);
        // Follows the stop for as long as its act lasts, to find its end without a fixed length.
        // For the dash 4.1667 - 12 * 0.3385 is still about 0.10 and one more step would be
        // negative, so the stop lasts 13 frames.
        size_t end = s;
        while (end < m.size() && m[end].act == m[s].act) end++;
        ASSERT_LT(end, m.size());
        EXPECT_EQ(m[end].act, ACT_STAND) << "back to neutral on the frame the speed reverses";
        // Multiplying by the stop's starting speed cancels the direction, so the same two lines
        // serve both dashes: the last frame still moves the stop's way, and one step more would
        // bring it to zero or past it.
        EXPECT_GT(m[end - 1].spd[0] * w.stop, 0.0f);
        EXPECT_LE((m[end - 1].spd[0] + w.stop_acc) * w.stop, 0.0f);
    }
}

namespace {
// The opponent in the air at y, as the fighter is.
void both_airborne(PlayerWork* p, f32 y)
{
    // Speed 0 keeps the fighter near y when the throw's height is tested on the first frame.
    airborne(y, 0.0f)(p);
    PlayerWork* o = &pl_work[1];
    // The act comes first so that the posture, height and speeds written after it are the ones
    // that stand, whatever setting the act changed.
    pl_act_set(o, ACT_JUMP_AIR);
    o->posture = 2;
    o->pos[1] = y;
    o->spd[1] = o->acc[1] = 0.0f;
    close_by(p);
}
} // namespace

// Throws: heavy buttons with a horizontal lever close by; not a light button, nor without a
// lever, nor crouching; in the air only above the height. The victim is let go on the
// throw's signal with the throw's attack record.
TEST(Pl00Throws, ByButtonLeverPostureAndHeight)
{
    // The rows work as pairs that differ in one condition: the first and the far one differ just
    // by close_by, and the two air rows by height, 200 against 120, with the limit between them.
    // The crouching row holds down for four frames so the fighter is already low when the button
    // comes on frame 4. throw_attr tells the throws apart: 1 punch, 0 kick, 2 air.
    run_move_cases(
        0x00,
        {
            {.what = "forward heavy punch: the punch throw",
             .pad = {F | HP, 0},
             .at = 0,
             .act = ACT_CATCH,
             .setup = close_by,
             .check = [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[0].throw_attr, 1); }},
            {.what = "back heavy kick: the kick throw",
             .pad = {B | HK, 0},
             .at = 0,
             .act = ACT_CATCH,
             .setup = close_by,
             .check = [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[0].throw_attr, 0); }},
            {.what = "a light button: the normal attack",
             .pad = {F | LP, 0},
             .at = 0,
             .act = ACT_NML_ATCK,
             .setup = close_by},
            {.what = "no lever: the normal attack",
             .pad = {HP, 0},
             .at = 0,
             .act = ACT_NML_ATCK,
             .setup = close_by},
            {.what = "crouching: the crouching attack",
             .pad = {D, D, D, D, DB | HP, 0},
             .at = 4,
             .act = ACT_NML_ATCK,
             .setup = close_by,
             .check =
                 [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[4].anim_set, PL00_SET_CROUCH_P); }},
            {.what = "far: the normal attack", .pad = {F | HP, 0}, .at = 0, .act = ACT_NML_ATCK},
            {.what = "in the air above the height: the air throw",
             .pad = {F | HK, 0},
             .at = 0,
             .act = ACT_CATCH,
             .setup = [](PlayerWork* p) { both_airborne(p, 200.0f); },
             .check = [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[0].throw_attr, 2); }},
            {.what = "in the air below it: the jump kick",
             .pad = {F | HK, 0},
             .at = 0,
             .act = ACT_NML_ATCK,
             .setup = [](PlayerWork* p) { both_airborne(p, 120.0f); }},
        });

    // The punch throw let go: the victim blown away with attack record 33.
    MoveCase c{.what = "release", .pad = {F | HP, 0}, .frames = 40, .setup = close_by};
    // The expectations below read pl_work as the run left it, so they must come before another
    // fight is started.
    const MoveRecorder r = run_move_case(0x00, c);
    const PlayerWork* v = &pl_work[1];
    EXPECT_EQ(v->atck_no, PL00_ATCK_THROW_P);
    // Both links must lead back to the thrower: at_pl as the attacking player and dm_wk as the
    // work that dealt the damage. hit_w takes a non-const pointer, hence the cast; nothing is
    // changed through it.
    EXPECT_EQ(v->at_pl.get(), &pl_work[0]);
    EXPECT_EQ(hit_w(const_cast<PlayerWork*>(v))->dm_wk.get(), static_cast<Work*>(&pl_work[0]));
    EXPECT_LT(v->vital, VITAL_MAX) << "the throw's damage";
    EXPECT_NE(r.first_act(ACT_STAND, 1), -1) << "the thrower stands again";
}

// Team slots by assist_type: the team and combined supers, the assist and the variable
// counter's move.
TEST(Pl00Team, SlotsByAssistType)
{
    // No pad input is played here. The fight is started just to have a valid player, and the slots
    // are called directly.
    FightOpts o;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    // Indexed by assist_type. The team and the combined super share one table, as the assist and
    // the variable counter share the next.
    const u8 unison[3] = {SP_SHINKUU, SP_SHINKUU, SP_SHINKUU_TATSU};
    const u8 assist[3] = {SP_SHOURYU, SP_HADOU, SP_TATSU};
    for (u8 t = 0; t < 3; t++) {
        for (s32 slot : {PLT_SP_UNISON, PLT_SP_GATTAI}) {
            p->assist_type = t;
            // A value that is not 0 is planted so the check for 0 after the call proves that the
            // slot itself restarts the step.
            p->routine_no[2] = 5;
            pl_tbl_call(p, slot);
            EXPECT_EQ(p->sp_no, unison[t]) << int(t);
            EXPECT_EQ(p->act, ACT_HYPER);
            EXPECT_EQ(p->routine_no[2], 0);
        }
        for (s32 slot : {PLT_SP_ASSIST, PLT_SP_ZERO}) {
            p->assist_type = t;
            // Cleared first for the same reason: the 1 found afterwards has to come from the slot.
            p->sw_lv = 0;
            pl_tbl_call(p, slot);
            EXPECT_EQ(p->sp_no, assist[t]) << int(t);
            EXPECT_EQ(p->act, ACT_SPECIAL);
            EXPECT_EQ(p->sw_lv, 1) << "heavy";
        }
    }
    // 7 lies past the three types. The planted sp_no must survive the call, which shows that an
    // unknown type picks no move from the table.
    p->assist_type = 7;
    p->sp_no = 4;
    pl_tbl_call(p, PLT_SP_UNISON);
    EXPECT_EQ(p->sp_no, 4) << "another type keeps sp_no";
}

// The win pose by param; a knock-out's at random; a param past the table takes pose 0.
TEST(Pl00Win, PoseByParam)
{
    FightOpts o;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    // Picked by the low three bits of the random byte. Poses 1, 2 and 6 stand twice among the
    // eight entries and 0 and 3 once; a draw ending in binary 100, for instance, is index 4 and
    // gives pose 6.
    const u8 ko[8] = {0, 1, 2, 3, 6, 1, 2, 6};
    // Entry 0 is a filler, since param 0 goes through the knock-out table above.
    const u8 by_param[5] = {0, 4, 0, 4, 4};
    for (u8 param = 0; param < 6; param++) {
        // The step is set back each time round, so that the call chooses a pose afresh instead of
        // going on with the one before.
        p->routine_no[2] = 0;
        p->param = param;
        // Draws the number the win code is about to draw, then puts both halves of the generator's
        // state back. The forecast holds as long as the pose is chosen with the first draw after
        // this point.
        const u8 hi = rnd_hi, lo = rnd_lo;
        const u8 r = Rnd();
        rnd_hi = hi, rnd_lo = lo;
        // The output is captured around this one call, so a message can be tied to its param. The
        // last check wants win_tbl named for param 5 and absent for 0 to 4.
        testing::internal::CaptureStderr();
        pl_tbl_call(p, PLT_WIN);
        const std::string log = testing::internal::GetCapturedStderr();
        const u8 want = param == 0 ? ko[r & 7] : param < 5 ? by_param[param] : 0;
        EXPECT_EQ(p->anim_set, PL00_SET_WIN);
        EXPECT_EQ(p->anim_no, want) << int(param);
        EXPECT_EQ(log.find("win_tbl") != std::string::npos, param == 5) << log;
    }
}

namespace {
// Returns the first match, or null if the frame has no shot. The pointer leads into the record, so
// it lives no longer than the recorder that holds it.
const MoveObj* shot_of(const MoveRec& r)
{
    for (const MoveObj& o : r.objs)
        if (o.list == 1 && o.obj_id == 0x0000) return &o;
    return nullptr;
}
// The overlay has the same id 0x0000 as the shot; the list number, 4 against 1, is what tells them
// apart.
const MoveObj* overlay_of(const MoveRec& r)
{
    for (const MoveObj& o : r.objs)
        if (o.list == 4 && o.obj_id == 0x0000) return &o;
    return nullptr;
}
} // namespace

// A ground fireball flies forward from its offset while the guard byte stays set, and clears
// it when it leaves the screen (past an opponent it cannot hit); the thrower is back to
// standing long before.
TEST(Pl00Fireball, FliesAndClearsItsGuardByte)
{
    MoveCase c{.what = "fireball", .pad = motion({D, DF, F}, LP), .frames = 200};
    // Keeps the opponent from being hit, so the shot passes it and can reach the edge of the
    // screen.
    c.setup = [](PlayerWork*) { pl_work[1].strike_safe = 255; };
    const MoveRecorder r = run_move_case(0x00, c);
    const std::vector<MoveRec>& m = r.recs();
    int made = -1;
    // Stops at the first record in which the shot was made; made stays -1 if there is none, and
    // the assertion then ends the test before it is used as an index.
    for (size_t k = 0; k < m.size() && made < 0; k++)
        if (m[k].made(0x0000, 1)) made = static_cast<int>(k);
    ASSERT_GE(made, 0);
    EXPECT_EQ(m[made].anim_set, PL00_SET_SPEC) << "made during the throw";
    // Its list moves after the fighters: it starts in the frame it was made.
    const MoveRec& first = m[made];
    // The positions below are compared within this one record, so the offsets 96 and 113 hold for
    // the thrower as it stands on the frame of the making, before the shot has travelled.
    const MoveObj* s = shot_of(first);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(first.local[LOCAL_SHOT_ON], 1);
    EXPECT_EQ(s->shown, 1);
    EXPECT_EQ(s->anim_set, PL00_SET_SPEC);
    EXPECT_EQ(s->anim_no, PL00_SP_SHOT);
    EXPECT_FLOAT_EQ(s->pos[0], first.pos[0] + 96.0f) << "in front of a fighter facing +x";
    EXPECT_FLOAT_EQ(s->pos[1], first.pos[1] + 113.0f);
    EXPECT_FLOAT_EQ(s->spd[0], 6.0f);
    const MoveObj* s2 = shot_of(m[made + 1]);
    ASSERT_NE(s2, nullptr);
    // The first 6 units of travel show one frame later, which confirms that the shot was placed on
    // its first frame and not moved as well.
    EXPECT_FLOAT_EQ(s2->pos[0], s->pos[0] + 6.0f);
    int gone = -1;
    // Follows the shot until the first record without it. While rb[0] is 1 the shot is running, so
    // it must be flying and the guard byte set; a frame in another state is not held to that, as
    // the byte may already be cleared there.
    for (size_t k = made; k < m.size() && gone < 0; k++) {
        const MoveObj* f = shot_of(m[k]);
        if (!f)
            gone = static_cast<int>(k);
        else if (f->rb[0] == 1) {
            EXPECT_EQ(f->rb[1], 0) << "flying";
            EXPECT_EQ(m[k].local[LOCAL_SHOT_ON], 1) << k;
        }
    }
    ASSERT_GT(gone, 0) << "it left the screen";
    EXPECT_EQ(m[gone].local[LOCAL_SHOT_ON], 0);
    // The record at `gone` has no shot left to read, so its place is estimated from the steady 6
    // units a frame. It has to come out beyond 320 + 106 = 426.
    EXPECT_GT(s2->pos[0] + 6.0f * (gone - made), 320.0f + 106.0f) << "past the screen's edge";
    EXPECT_EQ(m[gone].act, ACT_STAND);

    // The opponent in its way: it bursts on it, the byte freed at the burst.
    c.setup = nullptr;
    // The same case without the set-up, so the opponent can be hit again. A separate recorder is
    // used because r and the pointers into it belong to the first flight.
    const MoveRecorder h = run_move_case(0x00, c);
    int burst = -1;
    for (size_t k = 0; k < h.recs().size() && burst < 0; k++)
        if (const MoveObj* f = shot_of(h.recs()[k]); f && f->rb[1] == 1)
            burst = static_cast<int>(k);
    // Must be above 0, not just found, because the record before the burst is read two lines down.
    ASSERT_GT(burst, 0);
    EXPECT_EQ(h.recs()[burst].local[LOCAL_SHOT_ON], 0);
    // The byte is still set one frame earlier, which pins its release to the very frame of the
    // burst rather than to the end of the burst's animation.
    EXPECT_EQ(h.recs()[burst - 1].local[LOCAL_SHOT_ON], 1);
    EXPECT_EQ(shot_of(h.recs()[burst])->anim_no, PL00_SP_BURST);
    EXPECT_LT(pl_work[1].vital, VITAL_MAX);
    EXPECT_EQ(h.last().count(0x0000, 1), 0) << "the burst passes";
}

// A thrower hit before the shot's first frame: the shot is never seen, the guard byte never
// set, and another fireball comes at once. Two ground fireballs cannot live together; an air
// one and a ground one can. A fireball touched by another's attack bursts and frees the
// byte.
TEST(Pl00Fireball, CancelledTwoAirAndGroundAndStruck)
{
    const u32 at = press_at(3);
    FightOpts two;
    // The opponent is made the same character so that it can throw the same fireball in the last
    // case; the option applies to all four.
    two.chars[1] = 0x00;
    run_move_cases(
        0x00,
        {
            {.what = "a thrower whose animation changed before the shot's first frame",
             .pad = motion({D, DF, F}, LP, 20),
             .frames = 20,
             .setup =
                 [](PlayerWork* p) {
                     // The shot is made directly, without a throw. The order matters: the
                     // animation has to change after the making and before the shot's first frame,
                     // as the shot gives up when its maker is no longer in the animation it was
                     // made from.
                     shl00_00_set(p, 0);
                     pl_char_set(p, 0, 1); /* as a hit would */
                 },
             .check =
                 [](const MoveRecorder& r) {
                     const MoveRec& m0 = r.recs()[0];
                     // The shot still occupies record 0, hidden and in state 2, and is gone by
                     // record 1. As its guard byte was never set, the pad's own motion can start a
                     // fireball on its press.
                     ASSERT_EQ(m0.count(0x0000, 1), 1);
                     EXPECT_EQ(shot_of(m0)->shown, 0) << "never shown";
                     EXPECT_EQ(shot_of(m0)->rb[0], 2);
                     EXPECT_EQ(m0.local[LOCAL_SHOT_ON], 0);
                     EXPECT_EQ(r.recs()[1].count(0x0000, 1), 0);
                     EXPECT_EQ(r.recs()[press_at(3)].sp_no, SP_HADOU) << "another at once";
                     EXPECT_EQ(r.recs()[press_at(3)].act, ACT_SPECIAL);
                 }},
            {.what = "a second ground fireball while the first flies: refused",
             .pad = cat(motion({D, DF, F}, LP, 25), motion({D, DF, F}, LP, 3)),
             .frames = 40,
             .check =
                 [at](const MoveRecorder& r) {
                     for (const MoveRec& m : r.recs()) EXPECT_LE(m.count(0x0000, 1), 1);
                     // The first motion fills frames 0 to 30, so the second one's button falls on
                     // 31 + at. Refused as a fireball, it comes out as a normal attack.
                     EXPECT_EQ(r.recs()[31 + at].act, ACT_NML_ATCK);
                 }},
            {.what = "an air fireball, then a ground one: both fly",
             .pad = cat(cat(motion({D, DF, F}, LP), hold(0, 45)), motion({D, DF, F}, LP, 20)),
             .frames = 80,
             .setup = airborne(300.0f, 4.0f),
             .check =
                 [](const MoveRecorder& r) {
                     // The highest count in a single frame is what matters: two shots flying one
                     // after the other would give 1.
                     int most = 0;
                     for (const MoveRec& m : r.recs()) most = std::max(most, m.count(0x0000, 1));
                     EXPECT_EQ(most, 2);
                 }},
            {.what = "two fireballs meet and burst",
             .pad = motion({D, DF, F}, LP, 60),
             .frames = 70,
             .setup = [](PlayerWork*) { cpu_request(1, SP_HADOU, 0, 0, false); },
             .check =
                 [](const MoveRecorder& r) {
                     // The opponent's shot is requested in the set-up, ours comes from the pad.
                     // The burst is recognised by rb[1] turning 1.
                     int burst = -1;
                     for (size_t k = 0; k < r.recs().size() && burst < 0; k++)
                         if (const MoveObj* s = shot_of(r.recs()[k]); s && s->rb[1] == 1)
                             burst = static_cast<int>(k);
                     ASSERT_GE(burst, 0) << "ours burst";
                     EXPECT_EQ(r.recs()[burst].local[LOCAL_SHOT_ON], 0) << "the byte freed at once";
                     EXPECT_EQ(shot_of(r.recs()[burst])->anim_no, PL00_SP_BURST);
                     EXPECT_LT(shot_of(r.recs()[burst])->pos[0], 120.0f) << "in the middle";
                     // Full vitality shows that our shot was stopped by the other one and did not
                     // burst on the opponent.
                     EXPECT_EQ(pl_work[1].vital, VITAL_MAX) << "neither reached a fighter";
                 }},
        },
        two);
}

// The overlay shows nothing while the owner's frame names 0; the number restarts its
// animation from the first frame when named again after a 0; a hidden owner's overlay hides
// and stands still; a second set-up of the member makes no second overlay.
TEST(Pl00Overlay, NumbersZeroAndRepeated)
{
    MoveCase c{.what = "two fireballs",
               .pad = cat(motion({D, DF, F}, LP, 80), motion({D, DF, F}, LP, 30)),
               .frames = 120};
    MoveRecorder r = run_move_case(0x00, c);
    const std::vector<MoveRec>& m = r.recs();
    // The overlay exists from the first record on and is merely hidden, so the loop below can
    // demand one in each frame.
    ASSERT_NE(overlay_of(m[0]), nullptr);
    EXPECT_EQ(overlay_of(m[0])->shown, 0) << "standing names 0";
    std::vector<u32> starts;
    bool was_shown = false;
    for (const MoveRec& f : m) {
        const MoveObj* o = overlay_of(f);
        ASSERT_NE(o, nullptr);
        // Notes the animation's frame address on each change from hidden to shown. Frames that go
        // on showing it are skipped, so two throws leave two entries.
        if (o->shown && !was_shown) {
            EXPECT_EQ(o->anim_set, PL00_SET_OVERLAY);
            EXPECT_EQ(o->anim_no, 1);
            starts.push_back(o->frame_at);
        }
        was_shown = o->shown;
    }
    // The count is asserted before the entries are read. One entry would mean the overlay never
    // hid between the throws.
    ASSERT_EQ(starts.size(), 2u) << "shown over each throw, hidden between";
    EXPECT_EQ(starts[0], starts[1]) << "from the first frame again";

    MoveCase hidden{.what = "hidden owner", .pad = motion({D, DF, F}, LP, 10), .frames = 12};
    // Hides the owner once a recorded frame shows the special, so the first such record is taken
    // before the hiding and the later ones after it.
    hidden.each = [](PlayerWork* p, const MoveRecorder& rec) {
        if (rec.last().act == ACT_SPECIAL) p->disp_on = 0;
    };
    r = run_move_case(0x00, hidden);
    // 0 stands for no earlier frame of the special. The first one just stores its address; from
    // the second on the overlay must be hidden and its address unchanged.
    u32 frame_at = 0;
    for (const MoveRec& f : r.recs()) {
        if (f.act != ACT_SPECIAL) continue;
        const MoveObj* o = overlay_of(f);
        ASSERT_NE(o, nullptr);
        if (frame_at) {
            EXPECT_EQ(o->shown, 0);
            EXPECT_EQ(o->frame_at, frame_at) << "stands still";
        }
        frame_at = o->frame_at;
    }

    // The fight of the last run is still standing, with the member's overlay in it. The refused
    // set-up gives null, and the walk through list 4 counts just the works owned by this fighter,
    // since others may have their own there.
    EXPECT_EQ(pls00_00_set(&pl_work[0]), nullptr);
    int n = 0;
    for (const Work* wk = work_top[4]; wk; wk = wk->next)
        n += wk->owner.get() == static_cast<Work*>(&pl_work[0]);
    EXPECT_EQ(n, 1);
}

// The launcher, the taunt, the snapback (its flash spends a level), the tag-in kick and the
// entrance, each from its table.
TEST(Pl00Ordinary, LauncherTauntSnapbackTagInKickEntrance)
{
    // In the taunt row start is pressed on frame 1 with the kick already held from frame 0; the
    // act is due on frame 1 and its animation is read on frame 2. In the row without gauge the
    // lever is still forward when the button comes, so the refusal leaves a walk.
    run_move_cases(
        0x00, {
                  {.what = "down-forward heavy punch: the launcher",
                   .pad = {DF | HP, 0},
                   .at = 0,
                   .act = ACT_CMD_ATCK,
                   .check =
                       [](const MoveRecorder& r) {
                           EXPECT_EQ(r.recs()[0].anim_set, PL00_SET_CMD);
                           EXPECT_EQ(r.recs()[0].anim_no, PL00_CMD_UPPER);
                           EXPECT_EQ(r.recs()[0].atck_no, PL00_ATCK_UPPER);
                           EXPECT_EQ(r.recs()[0].posture, 1);
                       }},
                  {.what = "start with light kick held: the taunt",
                   .pad = {LK, LK | IN_START, LK},
                   .frames = 3,
                   .at = 1,
                   .act = ACT_SPECIAL,
                   .sp_no = SP_CHOUHATSU,
                   .check =
                       [](const MoveRecorder& r) {
                           EXPECT_EQ(r.recs()[2].anim_set, PL00_SET_CMD);
                           EXPECT_EQ(r.recs()[2].anim_no, PL00_CMD_TAUNT);
                       }},
                  {.what = "down, down-forward, forward and a partner button: the snapback",
                   .pad = motion({D, DF, F}, PA, 20),
                   .frames = 26,
                   .at = press_at(3),
                   .act = ACT_HYPER,
                   .sp_no = SP_SNAPBACK,
                   .setup = gauge(1),
                   .check =
                       [](const MoveRecorder& r) {
                           // The set-up gave one level, so 0 left means that exactly that one was
                           // spent.
                           EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "the flash spent the level";
                           EXPECT_EQ(r.recs()[press_at(3) + 1].atck_no, PL00_ATCK_SNAPBACK);
                       }},
                  {.what = "no gauge: no snapback",
                   .pad = motion({D, DF, F}, PA),
                   .at = press_at(3),
                   .act = ACT_WALK,
                   .setup = gauge(0)},
              });

    FightOpts o;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    // The slot goes by this step number: at 0 the first call sets the animation, attack and speed
    // and moves on to step 1, which the loop below depends on.
    p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->anim_set, PL00_SET_CMD);
    EXPECT_EQ(p->anim_no, PL00_CMD_T_KICK);
    EXPECT_EQ(p->atck_no, PL00_ATCK_T_KICK);
    EXPECT_FLOAT_EQ(p->spd[0], 30.0f);
    // Lifts the fighter so that the kick has a fall to finish. The loop calls the slot while step
    // 1 lasts; its limit of 40 makes a kick that never lands fail the next check instead of
    // hanging the test.
    p->pos[1] = 40.0f;
    for (int k = 0; k < 40 && p->routine_no[2] == 1; k++) pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->anim_no, PL00_CMD_T_KICK_LAND) << "landed";
    for (int k = 0; k < 40 && p->act != ACT_STAND; k++) pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->act, ACT_STAND);

    // The entrance keeps its progress in routine_no[1] too, so both are cleared before its first
    // call.
    p->routine_no[1] = p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_APPEAR);
    EXPECT_EQ(p->anim_set, PL00_SET_APPEAR);
    int k = 0;
    // k counts the calls after the first one until routine_no[1] leaves 0. Two frames of 10 make
    // 20; the limit of 60 ends the loop if the entrance never does.
    for (; k < 60 && p->routine_no[1] == 0; k++) pl_tbl_call(p, PLT_APPEAR);
    EXPECT_EQ(p->routine_no[1], 1);
    EXPECT_EQ(k, 20) << "the entrance's two frames of 10";
}

// The delayed hyper: the waiting member's check takes the first hyper it matches with the
// gauge; the beam not in the air.
TEST(Pl00Delay, TheMembersCheckByGauge)
{
    struct Row {
        const char* what;
        // Played through motion together with the button, one word per call of the member's check.
        std::vector<u16> levers;
        u16 button;
        // The first three rows share one input and differ just here: a level on the ground gives
        // the beam, while no level or posture 2 gives nothing.
        u8 gauge, posture;
        s32 want; // sp_no_keep, -1 none
    } rows[] = {
        {"the beam", {D, DF, F}, LP | HP, 1, 0, SP_SHINKUU},
        {"no gauge", {D, DF, F}, LP | HP, 0, 0, -1},
        {"the beam not in the air", {D, DF, F}, LP | HP, 1, 2, -1},
        {"the uppercut hyper", {F, D, DF}, LP | HP, 3, 0, SP_SHIN_SHOURYU},
        {"the spinning-kick hyper", {D, DB, B}, LK | HK, 1, 0, SP_SHINKUU_TATSU},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[2] = 0x00; // the waiting member
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        vs_sys_work.gauge_lv[0] = w.gauge;
        q->posture = w.posture;
        // Raised to match posture 2, so the posture and the position agree.
        if (w.posture == 2) q->pos[1] = 200.0f;
        // A marker that no row expects, so a right value afterwards must have been written by the
        // check.
        q->sp_no_keep = 0xEE;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : motion(w.levers, w.button)) {
            // The member's input is filled by hand, in the order a frame needs: the old word is
            // saved before the new one replaces it. The new presses are the bits absent before, so
            // going from F to F with both punches gives just the two punches. The second set of
            // words is kept equal to the first.
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = q->sw_mnow = word;
            q->sw_new = q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            // The check runs after each word, since it has to see the lever steps go by and not
            // just the final press. got keeps a match even if a later word gives null.
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        EXPECT_EQ(got != nullptr, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(got, q);
            EXPECT_EQ(q->sp_no_keep, w.want);
        }
    }
}

} // namespace home
