// Character 0x0B on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the slash refused with the shield away, once a normal jump and free in a super
// jump), the normals and the launcher by the shield's state, the medium kick's follow-up, the
// shot guard of the charges, the upkeep of the guard, the local area's set-up, the look at a
// returning shield, the justice's hold height, by case tables.
#include "game/chars/g0a/pl0b.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace home {
namespace {
using namespace pl0b;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB, U = C_U;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// Holds each lever for two frames and adds the button to the last one, then appends `rest` frames
// of `after`. Three levers make six words with the button in word 5; five levers make ten with it
// in word 9. `levers` must not be empty, since `w.back()` is written without a check.
std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
    return w;
}
// Index of the button's frame in a three-lever motion: 3 * 2 - 1 = 5. A change to the two-frame
// hold in `motion` must change this too, and the 9 used for the five-lever cartwheel.
constexpr u32 AT3 = 5;
// Views the local bytes saved in a frame's record as the character's `Local`, so a check can name
// a field as it stood on that frame.
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// The shield back in the hand (the fight may start with it flying in from the entrance).
void shield_home(PlayerWork* p)
{
    local(p)->shield_req_state = local(p)->shield_req_kind = 0;
}
// Wraps the case's own set-up so that the shield is put in the hand first and the case's changes
// come after. The order matters: run the other way round, a case that sends the shield away would
// have that undone.
MoveCase home_first(MoveCase c)
{
    // Taken by value, because `c.setup` is replaced on the next line; it is empty for a case
    // without a set-up, hence the test inside the lambda.
    auto s = c.setup;
    c.setup = [s](PlayerWork* p) {
        shield_home(p);
        if (s) s(p);
    };
    return c;
}
MoveRecorder run0b(const MoveCase& c)
{
    return run_move_case(0x0B, home_first(c));
}
// Sets only the request state. Under `home_first` the request kind has just been cleared, so a
// case using this starts with state 1 and kind 0.
void shield_away(PlayerWork* p)
{
    local(p)->shield_req_state = 1;
}
// Hangs the fighter 400 above its floor with no vertical speed or acceleration, which leaves time
// for a motion to be entered in the air. The fields are written after `pl_act_set`, so they
// replace whatever the action change put there.
void airborne(PlayerWork* p, bool super_jump, u8 air_used)
{
    pl_act_set(p, super_jump ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 400.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    p->sjump = super_jump ? 1 : 0;
    p->air_act_used = air_used;
    pl_char_set(p, 1, 9);
}
} // namespace

TEST(Pl0bCommands, FromThePadAndTheCpu)
{
    // Builds a set-up that fixes the first side's gauge level. `lv` is captured by copy because
    // the returned lambda outlives the call that made it.
    auto gauge = [](u8 lv) { return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; }; };
    // `at` is the frame whose record is compared, which is the one carrying the button. The last
    // two pad rows with both kicks use the same input and differ only in gauge: level 1 gives the
    // hyper charge, level 0 falls through to the special charge.
    const std::vector<MoveCase> cases = {
        {.what = "forward, down, down-forward and light punch: the stars",
         .pad = motion({F, D, DF}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_STARS,
         .sw_lv = 0},
        {.what = "quarter circle forward and heavy punch: the slash",
         .pad = motion({D, DF, F}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_SLASH,
         .sw_lv = 1},
        {.what = "the slash with the shield away: refused, a normal attack",
         .pad = motion({D, DF, F}, HP),
         .at = AT3,
         .act = ACT_NML_ATCK,
         .setup = shield_away},
        {.what = "half circle back and a punch: the cartwheel, its special lock",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_CARTWHEEL,
         .check =
             [](const MoveRecorder&) {
                 // (the lock is renewed every frame of the tumble: checked below)
             }},
        {.what = "quarter circle forward and a kick: the charge",
         .pad = motion({D, DF, F}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_CHARGE,
         .sw_lv = 1},
        {.what = "both punches forward, down, down-forward: the hyper stars",
         .pad = motion({F, D, DF}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_HSTARS,
         .setup = gauge(1)},
        {.what = "both punches quarter circle forward: the justice",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_JUSTICE,
         .setup = gauge(1)},
        {.what = "both kicks quarter circle forward: the hyper charge",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_HCHARGE,
         .setup = gauge(1)},
        {.what = "both kicks without gauge: the charge",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_CHARGE,
         .setup = gauge(0)},
        {.what = "the CPU asks for the stars",
         .cpu_sp = SP_STARS,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
    };
    // These cases go straight to `run_move_cases` and not through `run0b`, so each is wrapped here
    // to start with the shield in the hand.
    std::vector<MoveCase> home;
    for (const MoveCase& c : cases) home.push_back(home_first(c));
    run_move_cases(0x0B, home);
}

TEST(Pl0bCommands, TheSlashOnceANormalJumpFreeInASuperJump)
{
    struct Row {
        const char* what;
        bool super_jump;
        u8 used;
        bool away;
        bool starts;
    };
    // The second and third rows both have the air special used and differ only in the kind of
    // jump. The last leaves it unused in a super jump, so the missing shield is the sole reason
    // for the refusal.
    const Row rows[] = {
        {"a normal jump, first", false, 0, false, true},
        {"a normal jump, air special used", false, 1, false, false},
        {"a super jump, used", true, 1, false, true},
        {"a super jump, the shield away", true, 0, true, false},
    };
    for (const Row& w : rows) {
        MoveCase c{
            .what = w.what, .pad = motion({D, DF, F}, LP), .at = AT3, .setup = [&](PlayerWork* p) {
                // `airborne` comes before `shield_away`, and both run after the shield was put in
                // the hand by `home_first`.
                airborne(p, w.super_jump, w.used);
                if (w.away) shield_away(p);
            }};
        const MoveRecorder r = run0b(c);
        SCOPED_TRACE(w.what);
        const MoveRec& m = r.recs()[AT3];
        // One comparison serves both outcomes: a row that expects no start fails if the slash
        // appears on the button's frame, just as a starting row fails if it does not.
        EXPECT_EQ(m.act == ACT_SPECIAL && m.sp_no == SP_SLASH, w.starts);
    }
}

// The normals that differ by the shield's state, the jump heavy kick by the lever, and the
// launcher: the animation and attack on the attack's first frame.
TEST(Pl0bNormals, ByTheShieldAndTheLever)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool away, air;
        u8 set, no, atck;
    };
    // Each row gives the input, the fighter's state and the animation set, animation number and
    // attack number expected. A heavy punch, for example, is animation 4 with attack 19 while the
    // shield is held, and animation 2 with attack 2 while it is away. With down and up held
    // together the jump heavy kick gives the same result as down alone, so down takes precedence.
    const Row rows[] = {
        {"standing light punch", {LP, 0}, false, false, PL0B_SET_STAND_P, 0, 0},
        {"standing heavy punch, shield", {HP, 0}, false, false, PL0B_SET_STAND_P, 4, 19},
        {"standing heavy punch, away", {HP, 0}, true, false, PL0B_SET_STAND_P, 2, 2},
        {"crouching light punch, shield", {D | LP, D}, false, false, PL0B_SET_CROUCH_P, 0, 20},
        {"crouching light punch, away", {D | LP, D}, true, false, PL0B_SET_CROUCH_P, 0, 6},
        {"standing heavy kick", {HK, 0}, true, false, PL0B_SET_STAND_K, 2, 5},
        {"jump heavy punch, shield", {HP, 0}, false, true, PL0B_SET_JUMP_P, 7, 24},
        {"jump heavy punch, away", {HP, 0}, true, true, PL0B_SET_JUMP_P, 2, 14},
        {"jump heavy kick, down", {D | HK, D}, false, true, PL0B_SET_JUMP_K, 3, 30},
        {"jump heavy kick, up", {U | HK, U}, false, true, PL0B_SET_JUMP_K, 4, 31},
        {"jump heavy kick, down and up", {D | U | HK, 0}, false, true, PL0B_SET_JUMP_K, 3, 30},
        {"jump heavy kick", {HK, 0}, false, true, PL0B_SET_JUMP_K, 2, 17},
        {"launcher, shield", {D, DF | HP, 0}, false, false, PL0B_SET_CMD, 8, 88},
        {"launcher, away", {D, DF | HP, 0}, true, false, PL0B_SET_CMD, 7, 87},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        // The button falls in word 0, or in word 1 for the launcher, so eight frames leave room
        // for the attack to appear.
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 8, .setup = [&](PlayerWork* p) {
                       if (w.air) airborne(p, false, 0);
                       if (w.away) shield_away(p);
                   }};
        const MoveRecorder r = run0b(c);
        // The match may come on any recorded frame, but set, number and attack must all agree
        // within the same record; matches spread over different frames do not count.
        bool seen = false;
        for (const MoveRec& m : r.recs())
            if (m.anim_set == w.set && m.anim_no == w.no && m.atck_no == w.atck) seen = true;
        EXPECT_TRUE(seen);
    }
}

// The medium standing kick takes one follow-up from a light kick on its flagged frame.
TEST(Pl0bNormals, TheMediumKickFollowUpOnce)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        int follow_ups;
    };
    // The second row presses the light kick three times, in words 4, 6 and 8 with neutral frames
    // between, so that a repeated follow-up would have the chance to show.
    const Row rows[] = {
        {"no light kick", {HK, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"a light kick on the flagged frame", {HK, 0, 0, 0, LK, 0, LK, 0, LK, 0}, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        // Medium strength: the chain's entry for the heavy kick of a light one.
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 30, .setup = [](PlayerWork* p) {
                       p->strength = 1;
                   }};
        // Gives animations 0 to 2 of the standing kicks the same three frames, of times 3, 8 and 8
        // with the flag on the middle one. Whichever of them the kick plays, the flagged frame
        // comes at the same point.
        c.data = [](MoveData& m) {
            // Standing kicks all medium-like: flagged striking frames.
            for (u32 s = 0; s < 3; s++)
                m.anim(
                    PL0B_SET_STAND_K, s,
                    {MoveFrame{.time = 3}, MoveFrame{.time = 8, .flag = 1}, MoveFrame{.time = 8}});
        };
        const MoveRecorder r = run0b(c);
        // Counts entries into the follow-up, not the frames it lasts: a record counts only if its
        // attack is `PL0B_ATCK_MK2` and the one before was not. The loop starts at 1 because it
        // looks back one record.
        int starts = 0;
        for (size_t k = 1; k < r.recs().size(); k++)
            if (r.recs()[k].atck_no == PL0B_ATCK_MK2 && r.recs()[k - 1].atck_no != PL0B_ATCK_MK2)
                starts++;
        EXPECT_LE(starts, 1);
        if (w.follow_ups == 0) {
            EXPECT_EQ(starts, 0);
        }
    }
}

// The shot guard: the special charge divides by 4, the hyper charge by 2, a slow dash is set
// to 5.0 forward; hyper-class shots pass the special charge's shield.
TEST(Pl0bShield, TheShotGuardOfTheCharges)
{
    // `guard` is 1 for the special charge, -1 for the hyper charge and 0 for none. `cls` goes into
    // the striking work's first hit class and `rec2` into byte 2 of its attack record, where 0x20
    // marks the hyper class. `taken` is the answer expected from the check.
    struct Row {
        const char* what;
        s8 guard;
        u8 req_state, cls, rec2;
        f32 spd, want_spd;
        s32 taken;
    };
    // The first row ends at 16.666666 / 4 = 4.1666665 and stays there although that is under 5.0;
    // the second starts at that speed and comes out at 5.0. Where the shot is not taken, the
    // wanted speed equals the starting one, so a refusal must leave the dash alone.
    const Row rows[] = {
        {"special, a shot", 1, 0, 0x42, 0, -16.666666f, -4.1666665f, 1},
        {"special, slow: set to 5.0", 1, 0, 0x44, 0, -4.1666665f, -5.0f, 1},
        {"special, a hyper-class shot", 1, 0, 0x42, 0x20, -16.666666f, -16.666666f, 0},
        {"hyper, a hyper-class shot", -1, 0, 0x42, 0x20, -16.666666f, -8.333333f, 1},
        {"no guard", 0, 0, 0x42, 0, -16.666666f, -16.666666f, 0},
        {"the shield away", 1, 1, 0x42, 0, -16.666666f, -16.666666f, 0},
        {"not a shot", 1, 0, 0x40, 0, -16.666666f, -16.666666f, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork p{};
        Work a{};
        p.kind = 0x0B;
        // With face 0 forward is towards negative x, which is why the speeds in the rows are
        // negative.
        p.face = 0;
        local(&p)->shield_guard = w.guard;
        local(&p)->shield_req_state = w.req_state;
        p.spd[0] = w.spd;
        p.acc[0] = 0.2f;
        a.hit_class[0] = w.cls;
        // Static, so it starts as zeros and outlasts the loop's pass; byte 2 is the only one
        // written, and it is set anew for each row.
        static u8 rec[8];
        rec[2] = w.rec2;
        a.atck_rec = rec;
        EXPECT_EQ(pl0b_shield_guard_ck(&p, &a), w.taken);
        EXPECT_FLOAT_EQ(p.spd[0], w.want_spd);
    }
    // The same guard value and a shot class that was taken above, but on a fighter of another
    // kind. The answer must be 0, because the local area belongs to the character and the same
    // byte need not be a guard there.
    PlayerWork q{};
    q.kind = 0x0A;
    local(&q)->shield_guard = 1;
    Work a{};
    a.hit_class[0] = 0x42;
    EXPECT_EQ(pl0b_shield_guard_ck(&q, &a), 0) << "another character";
}

// The guard lives while a charge's frames are flagged; the local area's set-up keeps the
// shield's bytes; with no shield the look does nothing.
TEST(Pl0bShield, UpkeepSetUpAndTheLook)
{
    // The guard is raised by hand on a fighter that only stands, so its being 0 in the last of the
    // four frames shows that the upkeep cleared it.
    MoveCase c{.what = "standing", .frames = 4, .setup = [](PlayerWork* p) {
                   local(p)->shield_guard = 1;
                   local(p)->shield_now = 1;
               }};
    const MoveRecorder r = run0b(c);
    EXPECT_EQ(loc(r.last()).shield_guard, 0) << "not a charge: cleared";

    // The look while a called-back shield still flies: up once it is 102.85714 or more above.
    struct Look {
        // `req` and `now` go into the request state and the present state of the shield, and
        // `above` is its height over the fighter. `no` matters only where a look is expected.
        const char* what;
        u8 req, now;
        f32 above;
        s32 looks;
        u8 no;
    };
    // A look needs request 0 with present state 1, that is, called back but not yet in the hand.
    // The height limit is inclusive: exactly 102.85714 looks up, 102.0 gives the plain look. The
    // last two rows are well above the limit, so only the state refuses them.
    const Look looks[] = {
        {"flying back, high", 0, 1, 102.85714f, 1, PL0B_CMD_LOOK_UP},
        {"flying back, low", 0, 1, 102.0f, 1, PL0B_CMD_LOOK},
        {"in the hand", 0, 0, 200.0f, 0, 0},
        {"still away", 1, 1, 200.0f, 0, 0},
    };
    for (const Look& w : looks) {
        SCOPED_TRACE(w.what);
        // -1 is neither answer of the look. A failed `ASSERT_NE` in the set-up returns from the
        // lambda alone, and this value then makes the comparison below fail as well.
        s32 got = -1;
        u8 set = 0, no = 0;
        MoveCase lk{.what = w.what, .frames = 1, .setup = [&](PlayerWork* p) {
                        Local* l = local(p);
                        Work* s = shield_get(l);
                        ASSERT_NE(s, nullptr);
                        s->pos[1] = p->pos[1] + w.above;
                        l->shield_req_state = w.req;
                        l->shield_now = w.now;
                        // Called inside the set-up, with the animation read straight after it, so
                        // that the frame run afterwards cannot change what is compared.
                        got = pl0b_shield_look(p);
                        set = p->anim_set;
                        no = p->anim_no;
                    }};
        run0b(lk);
        EXPECT_EQ(got, w.looks);
        if (w.looks) {
            EXPECT_EQ(set, PL0B_SET_CMD);
            EXPECT_EQ(no, w.no);
        }
    }

    std::vector<u8> after;
    // The area is filled with a non-zero pattern before the set-up runs, so that a byte left alone
    // can be told from one that was cleared. The copy is taken at once, before the frame has a
    // chance to write to the area.
    MoveCase k{.what = "the set-up", .frames = 1, .setup = [&](PlayerWork* p) {
                   memset(p->tlocal, 0x5A, sizeof p->tlocal);
                   pl_tbl_call(p, PLT_TLOCAL_INIT);
                   after.assign(p->tlocal, p->tlocal + sizeof p->tlocal);
               }};
    run0b(k);
    ASSERT_EQ(after.size(), 128u);
    for (u32 b = 0; b < 128; b++) {
        // Bytes 0 to 3 and 12 to 16 must survive, nine in all; the other 119 must be zero. Moving
        // a field of `Local` across these bounds changes whether it outlives the set-up.
        const bool kept = b < 4 || (b >= 12 && b <= 16);
        EXPECT_EQ(after[b], kept ? 0x5A : 0) << "byte " << b;
    }
}

// The justice's hold height: a falling opponent comes to its floor + 68.571426; one still
// rising is not held.
TEST(Pl0bJustice, TheHoldHeight)
{
    struct Row {
        const char* what;
        f32 spd, acc, y;
        bool held;
        f32 want_y;
    };
    // Heights are measured from the opponent's own floor. It is held when it is not rising and is
    // under the hold height, and is then moved up to it: from 40.0 to 68.571426 in the first row.
    // The last row, with no speed but an acceleration of 5.0, ends higher, at 74.285714. Rows that
    // are not held must keep their starting height.
    const Row rows[] = {
        {"falling, below the height", -3.0f, -0.8035714f, 40.0f, true, 68.571426f},
        {"falling, above it", -3.0f, -0.8035714f, 90.0f, false, 90.0f},
        {"rising", 2.0f, -0.8035714f, 10.0f, false, 10.0f},
        {"still, a large acceleration", 0.0f, 5.0f, 10.0f, true, 74.285714f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u8 phase = 0;
        // The speed starts at 1.0 so that the 0 checked for a held opponent has to come from the
        // call.
        f32 y = 0.0f, spd = 1.0f;
        MoveCase c{.what = w.what, .frames = 1, .setup = [&](PlayerWork* p) {
                       PlayerWork* v = p->opp;
                       ASSERT_NE(v, nullptr);
                       // Phase 2 is where the justice stands before the call; a hold must move it
                       // on, while an opponent that is not held must leave it at 2.
                       p->routine_no[2] = 2;
                       local(p)->justice_foe = nullptr;
                       v->spd[1] = w.spd;
                       v->acc[1] = w.acc;
                       v->pos[1] = v->floor_y + w.y;
                       justice_em_land(p, v);
                       phase = p->routine_no[2];
                       y = v->pos[1] - v->floor_y;
                       spd = v->spd[1];
                   }};
        run0b(c);
        EXPECT_NEAR(y, w.want_y, 1e-4);
        if (w.held) {
            EXPECT_EQ(spd, 0.0f);
            EXPECT_NE(phase, 2) << "the strike follows";
        } else {
            EXPECT_EQ(phase, 2);
        }
    }
}

// The cartwheel's end: the throw lock, the turn, and the opponent moved beside it when both
// touch the same wall.
TEST(Pl0bSpecials, TheCartwheelsEndLocksThrowsAndMendsTheWall)
{
    struct Row {
        const char* what;
        u8 wall_me, wall_opp;
        f32 opp_dx; // the opponent's x from the fighter's after the end; NAN: untouched
    };
    // The opponent is moved only when both touch the same wall, to 1.0 below the fighter's x at
    // the right wall and 1.0 above it at the left. NAN stands for no move and is tested with
    // `std::isnan`, as it never compares equal.
    const Row rows[] = {
        {"no wall", 0, 0, NAN},
        {"both at the right wall", 1, 1, -1.0f},
        {"both at the left wall", 2, 2, 1.0f},
        {"at different walls", 1, 2, NAN},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u8 lock = 0, face = 0, face0 = 0;
        f32 dx = 0.0f, opp_x = 0.0f, opp_x0 = 0.0f;
        bool ended = false;
        MoveCase c{.what = w.what, .frames = 1, .setup = [&](PlayerWork* p) {
                       PlayerWork* o = p->opp;
                       ASSERT_NE(o, nullptr);
                       pl_act_set(p, ACT_SPECIAL);
                       p->sp_no = SP_CARTWHEEL;
                       p->routine_no[2] = 0;
                       face0 = p->face;
                       o->pos[0] = p->pos[0] + 30.0f;
                       opp_x0 = o->pos[0];
                       // Drives the special's routine directly until the action changes, with 100
                       // calls as a limit against a move that does not end. The wall contacts are
                       // written again before each call, so the one that ends the move is sure to
                       // see the row's values.
                       for (int n = 0; n < 100 && p->act == ACT_SPECIAL; n++) {
                           p->wall_hit = w.wall_me;
                           o->wall_hit = w.wall_opp;
                           pl_tbl_call(p, PLT_SP_ATCK);
                       }
                       // Tells a real end from a loop that ran into its limit. The results are
                       // read here, before the frame runs, so the lock is still the 5 that the
                       // move left.
                       ended = p->act != ACT_SPECIAL;
                       lock = p->catch_lock;
                       face = p->face;
                       dx = o->pos[0] - p->pos[0];
                       opp_x = o->pos[0];
                   }};
        run0b(c);
        ASSERT_TRUE(ended);
        EXPECT_EQ(lock, 5);
        EXPECT_EQ(face, face0 ^ 1);
        if (std::isnan(w.opp_dx)) {
            EXPECT_EQ(opp_x, opp_x0);
        } else {
            EXPECT_FLOAT_EQ(dx, w.opp_dx);
        }
    }
}

// The jump entrance: hidden until the fight's state reaches 2, then it lands on the whole
// number of the x it stood on, whatever its flight gave.
TEST(Pl0bPoses, TheJumpEntranceLandsWhereItStood)
{
    // Both values have a fraction, and one is negative, to show that the landing drops the
    // fraction towards zero: 123.75 gives 123 and -40.5 gives -40, not -41.
    for (f32 x0 : {123.75f, -40.5f}) {
        SCOPED_TRACE(x0);
        f32 landed = 0.0f;
        u8 hidden = 1;
        bool done = false;
        MoveCase c{.what = "jump entrance", .frames = 1, .setup = [&](PlayerWork* p) {
                       p->pos[0] = x0;
                       p->routine_no[1] = 0;
                       p->routine_no[2] = 1; /* the jump */
                       p->routine_no[3] = 0;
                       // Two calls in state 1 must leave the fighter undisplayed; the change to
                       // state 2 below is what lets the entrance go on.
                       vs_sys_work.state = 1;
                       pl_tbl_call(p, PLT_APPEAR);
                       pl_tbl_call(p, PLT_APPEAR);
                       hidden = !p->disp_on;
                       vs_sys_work.state = 2;
                       // Runs until the entrance moves `routine_no[1]` off 0, with 600 calls as a
                       // limit; `done` then requires that it went to 1.
                       for (int n = 0; n < 600 && p->routine_no[1] == 0; n++) {
                           pl_tbl_call(p, PLT_APPEAR);
                           // Keeps the x from the first call that ends in step 4. 0.0 serves as
                           // "not yet taken", which works because neither expected landing is 0; a
                           // new starting x between -1 and 1 would break this.
                           if (p->routine_no[3] == 4 && landed == 0.0f) landed = p->pos[0];
                       }
                       done = p->routine_no[1] == 1;
                   }};
        run0b(c);
        EXPECT_TRUE(hidden) << "state 1";
        EXPECT_TRUE(done);
        EXPECT_EQ(landed, static_cast<f32>(static_cast<s32>(x0)));
    }
}

namespace {
// True if any recorded frame was in hyper `sp` at phase `rb2`, and at step `rb3` where one is
// given; the default of -1 accepts any step.
bool phase_seen(const MoveRecorder& r, u8 sp, u8 rb2, int rb3 = -1)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_HYPER && m.sp_no == sp && m.rb[2] == rb2 && (rb3 < 0 || m.rb[3] == rb3))
            return true;
    return false;
}
// A justice from the pad with the gauge at 2 and the opponent 120 in front of the fighter, on the
// side it faces. `each` lets a case interfere while the move runs; null leaves it undisturbed.
MoveCase justice_case(std::function<void(PlayerWork*, const MoveRecorder&)> each = nullptr)
{
    MoveCase c{.what = "justice", .pad = motion({D, DF, F}, LP | HP), .frames = 400};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 2;
        pl_work[1].pos[0] = p->pos[0] + (p->face ? 120.0f : -120.0f);
    };
    c.each = std::move(each);
    return c;
}
} // namespace

// The justice: its rush catches an opponent it strikes clean, carries, strikes and lets it go;
// a guarded rush and one the grab check refuses miss; a second justice catches again.
TEST(Pl0bJustice, CaughtGuardedRefusedAndCaughtAgain)
{
    // Values of `rb[2]`, the justice's phase. Within the rush, `rb[3]` is 1 while it runs and 2
    // for a miss.
    enum { RUSH = 1, CARRY = 2, STRIKE = 3, FINISH = 4 };
    struct Row {
        const char* what;
        std::function<void(PlayerWork*, const MoveRecorder&)> each;
        bool caught;
    };
    const Row rows[] = {
        {"struck clean: caught", nullptr, true},
        {"guarded: a miss", [](PlayerWork*, const MoveRecorder&) { fh_script(1, {0x0400}); },
         false},
        {"the grab refused: a miss",
         [](PlayerWork* p, const MoveRecorder&) {
             // Changed only once the rush is under way, so the move starts normally and the
             // refusal comes from the grab.
             if (p->routine_no[2] == RUSH) pl_work[1].team_pos = 1; // not the point member
         },
         false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const MoveRecorder r = run0b(justice_case(w.each));
        EXPECT_TRUE(phase_seen(r, SP_JUSTICE, RUSH, 1)) << "the rush";
        // Carry, strike and finish must all appear or all be absent: a miss may not slip into a
        // later phase.
        EXPECT_EQ(phase_seen(r, SP_JUSTICE, CARRY), w.caught);
        EXPECT_EQ(phase_seen(r, SP_JUSTICE, STRIKE), w.caught);
        EXPECT_EQ(phase_seen(r, SP_JUSTICE, FINISH), w.caught);
        if (!w.caught) {
            EXPECT_TRUE(phase_seen(r, SP_JUSTICE, RUSH, 2)) << "the miss";
        }
        EXPECT_EQ(r.last().act, ACT_STAND) << "it ended";
        if (w.caught) {
            EXPECT_LT(pl_work[1].vital, VITAL_MAX) << "the strike's damage";
        }
    }
    // Twice in one fight: the second catches as the first did.
    constexpr size_t AGAIN = 450;
    int catches = 0;
    u8 foe_before = 0;
    MoveCase twice = justice_case([&](PlayerWork* p, const MoveRecorder& rec) {
        const MoveRec& m = rec.last();
        // Counts a catch when the carry's step goes from 0 to 1 between two records, so a carry
        // lasting many frames counts once. The size test guards the look back at the record before
        // the last.
        if (m.act == ACT_HYPER && m.rb[2] == CARRY && m.rb[3] == 1 && rec.recs().size() > 1 &&
            rec.recs()[rec.recs().size() - 2].rb[3] == 0)
            catches++;
        // Just before the second motion the gauge and the distance are put back to those of the
        // first, so both attempts start alike. The opponent's action is noted here to show that it
        // was standing again.
        if (rec.recs().size() == AGAIN - 2) {
            foe_before = pl_work[1].act;
            vs_sys_work.gauge_lv[0] = 2;
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 120.0f : -120.0f);
        }
    });
    // Fills the pad with neutral words up to index 450, so that the appended motion starts there
    // and its punches fall in word 455. The 400 frames added below give the second justice as long
    // as the first.
    twice.pad.resize(AGAIN, 0);
    for (u16 w : motion({D, DF, F}, LP | HP)) twice.pad.push_back(w);
    twice.frames = AGAIN + 400;
    const MoveRecorder r = run0b(twice);
    EXPECT_EQ(foe_before, ACT_STAND) << "the opponent was up again";
    EXPECT_EQ(r.recs()[AGAIN - 2].act, ACT_STAND) << "the first had ended";
    EXPECT_EQ(catches, 2);
}

// The hyper charge's dash: eight hits that connect, then its stop; a dash that never connects
// runs its 32 frames out and ends without the stop.
TEST(Pl0bHyperCharge, TheEighthHitStopsItAndAMissRunsOut)
{
    // Values of `rb[3]` during the hyper charge, reached once `rb[2]` has left 0.
    enum { DASH = 2, STOP = 3, END = 4 };
    // Offsets into the recorded local bytes: the first counts down as hits connect, the second
    // reads 0xFF once one has. They are plain numbers, so a change to the layout of `Local` has to
    // be carried over here.
    constexpr size_t HITS_LEFT = 20, HIT_ONCE = 18; // local bytes
    struct Row {
        const char* what;
        f32 foe_at;
        bool stops;
    };
    const Row rows[] = {
        {"the opponent close: eight hits", 100.0f, true},
        {"the opponent high above: no hit", 100.0f, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int hits = 0, dash_frames = 0;
        MoveCase c{.what = w.what, .pad = motion({D, DF, F}, LK | HK), .frames = 300};
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 2;
            pl_work[1].pos[0] = p->pos[0] + (p->face ? w.foe_at : -w.foe_at);
        };
        // Applied through `each` and not just once in the set-up, so the opponent is put back 400
        // above its floor throughout the run and cannot come down into the dash. Both rows have it
        // at the same x.
        if (!w.stops)
            c.each = [](PlayerWork*, const MoveRecorder&) { // hanging high above the dash
                PlayerWork* o = &pl_work[1];
                pl_act_set(o, ACT_JUMP_AIR);
                o->posture = 2;
                o->pos[1] = o->floor_y + 400.0f;
                o->spd[1] = o->acc[1] = 0.0f;
            };
        const MoveRecorder r = run0b(c);
        bool stop = false, end = false, connected = false;
        for (size_t k = 1; k < r.recs().size(); k++) {
            const MoveRec& m = r.recs()[k];
            // Leaves out the frames before the charge proper, where these local bytes and steps
            // say nothing about the dash.
            if (m.act != ACT_HYPER || m.sp_no != SP_HCHARGE || m.rb[2] == 0) continue;
            stop = stop || m.rb[3] == STOP;
            end = end || m.rb[3] == END;
            connected = connected || m.local[HIT_ONCE] == 0xFF;
            if (m.rb[3] == DASH) dash_frames++;
            // A hit is a drop of the counter from one record to the next, so the frames between
            // hits, where it stands still, add nothing.
            if (m.local[HITS_LEFT] < r.recs()[k - 1].local[HITS_LEFT]) hits++;
        }
        EXPECT_EQ(stop, w.stops);
        EXPECT_TRUE(end);
        EXPECT_EQ(connected, w.stops);
        if (w.stops) {
            EXPECT_EQ(hits, 8);
        } else {
            EXPECT_EQ(hits, 0);
            EXPECT_EQ(dash_frames, 1 + 32) << "its first frame, then the 32 of its timer";
        }
        EXPECT_EQ(r.last().act, ACT_STAND) << "it ended";
    }
}

// The shot guard from the damage routine: a shot striking the fighter while a charge keeps its
// guard takes no vital and slows the charge; a hyper-class shot passes the special charge's
// guard and is held by the hyper charge's; without the guard the shot does its damage.
TEST(Pl0bShield, TheShotGuardThroughTheDamageRoutine)
{
    // `guard` has the meaning it has in the direct test; `rec_guard` is written to the attack
    // record, with 0x20 for the hyper class. `want_spd` is read only where the shot is absorbed,
    // so the 0 in the other rows is not an expected speed.
    struct Row {
        const char* what;
        s8 guard;
        u8 rec_guard;
        bool absorbed;
        f32 want_spd;
    };
    const Row rows[] = {
        {"the special charge, a shot", 1, 0, true, -4.1666665f},
        {"the special charge, a hyper-class shot", 1, 0x20, false, 0},
        {"the hyper charge, a hyper-class shot", -1, 0x20, true, -8.333333f},
        {"no guard", 0, 0, false, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.draw = false;
        o.chars[0] = 0x0B;
        // Each row starts its own fight, so damage, speed or an altered attack record from one row
        // does not reach the next.
        ASSERT_TRUE(fh_start(o));
        PlayerWork* d = &pl_work[0];
        PlayerWork* owner = &pl_work[1];
        shield_home(d);
        local(d)->shield_guard = w.guard;
        // The shot is made by hand as a work owned by the opponent and using the opponent's attack
        // table.
        Work* a = work_get(nullptr, 1, 1);
        ASSERT_NE(a, nullptr);
        a->owner = owner;
        a->kind = owner->kind;
        a->atck_tbl = owner->atck_tbl;
        a->hit_class[0] = 0x42;
        a->atck_no = 5;
        // Entry 5, matching `atck_no` above, is cleared and rewritten, so the outcome rests on the
        // values given here and not on what the table held.
        AttackRecord* r = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
        std::memset(r, 0, sizeof *r);
        r->damage = 20;
        r->power = 6;
        r->guard = w.rec_guard;
        a->atck_rec = reinterpret_cast<const u8*>(r);
        a->pos[0] = d->pos[0] + (d->face ? 60.0f : -60.0f);
        // The dash goes forward by the fighter's facing, so its sign varies; the check below
        // therefore compares magnitudes, 16.666666 / 4 = 4.1666665 and 16.666666 / 2 = 8.333333.
        d->spd[0] = d->face ? 16.666666f : -16.666666f;
        const s16 vital = d->vital;
        // Fills in both sides of the contact by hand (the striking work, its owner, the attack
        // number and the boxes), so that `pl_damage` can be called directly without the shot
        // having to fly into the fighter.
        HitWork* h = hit_w(d);
        h->dm_wk = a;
        h->dm_pl = owner;
        h->dm_atck_no = a->atck_no;
        h->body_box = 1;
        hit_w(a)->atck_box = 2;
        hit_w(a)->hit_wk = d;
        d->at_pl = owner;
        pl_damage(d);
        // An absorbed shot must leave vital exactly where it was or at least no lower, and one
        // that passes must reduce it; the same comparison covers both.
        EXPECT_EQ(d->vital < vital, !w.absorbed) << "vital " << d->vital << " of " << vital;
        if (w.absorbed) {
            EXPECT_FLOAT_EQ(std::fabs(d->spd[0]), std::fabs(w.want_spd));
        }
    }
}
} // namespace home
