// Character 0x02 on the toolkit's move data: its commands from the pad and the CPU, its
// normal attacks by distance and exact lever, its lever attacks, dash and hop, throws, team
// slots, win poses and ordinary moves, by case tables of pad input or CPU requests.
#include "game/chars/common/chr_move.h"
#include "game/chars/g00/pl02.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "tests/chars/pl02_util.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl02;
using namespace pl02_util;

void no_hyper(const MoveRecorder& r)
{
    for (const MoveRec& m : r.recs()) EXPECT_NE(m.act, ACT_HYPER);
}
} // namespace

// The check order from the pad: the charges of 40 frames (39 refused: the fighter's first
// crouching frame is checked twice, as every frame that changes the action is), the air
// somersault by its height and once a jump of either kind, the hypers by gauge, and a charge
// shot refused while one is on screen letting the chain go on to the rising kick.
TEST(Pl02Commands, FromThePad)
{
    const std::vector<MoveCase> cases = {
        charge_case("back 40 frames, forward and light punch: the charge shot", B, 40, F, LP,
                    ACT_SPECIAL, SP_SONIC, 0),
        charge_case("... heavy punch: heavy", B, 40, F, HP, ACT_SPECIAL, SP_SONIC, 1),
        charge_case("back 39 frames: a normal attack", B, 39, F, LP, ACT_NML_ATCK),
        charge_case("down-back charges back too", DB, 40, F, LP, ACT_SPECIAL, SP_SONIC, 0),
        charge_case("down 39 frames, up and light kick: the rising kick", D, 39, U, LK, ACT_SPECIAL,
                    SP_SMR, 0),
        charge_case("... heavy kick: heavy", D, 39, U, HK, ACT_SPECIAL, SP_SMR, 1),
        charge_case("down 38 frames: no rising kick", D, 38, U, LK, -1, -1, -1,
                    [](const MoveRecorder& r) {
                        for (const MoveRec& m : r.recs()) EXPECT_NE(m.act, ACT_SPECIAL);
                    }),
        {.what = "down, up and a kick at 112.1 over the floor: the air somersault",
         .pad = motion({D, U}, LK),
         .at = press_at(2),
         .act = ACT_SPECIAL,
         .sp_no = SP_JSMR,
         .setup = airborne(112.1f, 2.0f, false, false, press_at(2))},
        {.what = "... at 111.9: refused, the jump kick comes",
         .pad = motion({D, U}, LK),
         .at = press_at(2),
         .act = ACT_NML_ATCK,
         .setup = airborne(111.9f, 2.0f, false, false, press_at(2))},
        {.what = "... once a normal jump: refused, and the jump goes on",
         .pad = motion({D, U}, LK),
         .at = press_at(2),
         .act = ACT_JUMP_AIR,
         .setup = airborne(300.0f, 2.0f, false, true)},
        {.what = "... and once a super jump: refused, the jump kick comes",
         .pad = motion({D, U}, LK),
         .at = press_at(2),
         .act = ACT_NML_ATCK,
         .setup = airborne(300.0f, 2.0f, true, true)},
        {.what = "the air somersault uses the jump's special",
         .pad = motion({D, U}, LK),
         .at = press_at(2),
         .act = ACT_SPECIAL,
         .setup = airborne(300.0f, 2.0f),
         .check = [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[press_at(2)].air_act_used, 1); }},
        {.what = "both kicks back, a level: the rush, heavy",
         .pad = motion({D, DB, B}, LK | HK),
         .at = press_at(3),
         .act = ACT_HYPER,
         .sp_no = SP_STRIKE,
         .sw_lv = 1,
         .setup = gauge(1)},
        {.what = "... no gauge: no hyper",
         .pad = motion({D, DB, B}, LK | HK),
         .at = press_at(3),
         .setup = gauge(0),
         .check = no_hyper},
        {.what = "both punches forward, a level: the whirlwind",
         .pad = motion({D, DF, F}, LP | HP),
         .at = press_at(3),
         .act = ACT_HYPER,
         .sp_no = SP_HURRICANE,
         .setup = gauge(1)},
        {.what = "... no gauge: no hyper",
         .pad = motion({D, DF, F}, LP | HP),
         .at = press_at(3),
         .setup = gauge(0),
         .check = no_hyper},
        {.what = "both kicks forward in the air, a level: the air grab",
         .pad = motion({D, DF, F}, LK | HK),
         .at = press_at(3),
         .act = ACT_HYPER,
         .sp_no = SP_CROSSFIRE,
         .setup = both(gauge(1), airborne(300.0f, 2.0f))},
        {.what = "... after the normal jump's air special: refused, the jump goes on",
         .pad = motion({D, DF, F}, LK | HK),
         .at = press_at(3),
         .act = ACT_JUMP_AIR,
         .setup = both(gauge(1), airborne(300.0f, 2.0f, false, true))},
        {.what = "... after a super jump's: the air grab",
         .pad = motion({D, DF, F}, LK | HK),
         .at = press_at(3),
         .act = ACT_HYPER,
         .sp_no = SP_CROSSFIRE,
         .setup = both(gauge(1), airborne(300.0f, 2.0f, true, true)),
         .check = [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[press_at(3)].air_act_used, 1); }},
        {.what = "... on the ground: the whirlwind's motion with kicks is no hyper",
         .pad = motion({D, DF, F}, LK | HK),
         .at = press_at(3),
         .setup = gauge(1),
         .check = no_hyper},
        {.what = "a shot on screen: the charge shot refused, the rising kick later in the chain",
         .pad = cat(hold(DB, 40), {F, C_UF | LP | HK, 0}),
         .at = 41,
         .act = ACT_SPECIAL,
         .sp_no = SP_SMR,
         .setup = [](PlayerWork* p) { local(p)->shot_on = 1; }},
        {.what = "no shot on screen: the same input throws it",
         .pad = cat(hold(DB, 40), {F, C_UF | LP | HK, 0}),
         .at = 41,
         .act = ACT_SPECIAL,
         .sp_no = SP_SONIC},
    };
    run_move_cases(0x02, cases);
}

// The CPU asks by move number: each special and hyper starts with the stored strength; the
// rush starts heavy whatever it asked; a strength byte past light and heavy plays the light
// move.
TEST(Pl02Commands, FromTheCpu)
{
    struct Want {
        const char* what;
        u8 sp, strength;
        bool air;
        u8 gauge;
        u8 act, sw_lv;
    } rows[] = {
        {"charge shot, heavy", SP_SONIC, 1, false, 0, ACT_SPECIAL, 1},
        {"rising kick, light", SP_SMR, 0, false, 0, ACT_SPECIAL, 0},
        {"air somersault, heavy", SP_JSMR, 1, true, 0, ACT_SPECIAL, 1},
        {"rush asked light", SP_STRIKE, 0, false, 1, ACT_HYPER, 1},
        {"whirlwind", SP_HURRICANE, 0, false, 1, ACT_HYPER, 0},
        {"air grab", SP_CROSSFIRE, 1, true, 1, ACT_HYPER, 1},
    };
    for (const Want& w : rows) {
        MoveCase c{.what = w.what,
                   .cpu_sp = w.sp,
                   .cpu_strength = w.strength,
                   .cpu_kind = 1,
                   .cpu_air = w.air,
                   .frames = 60,
                   .setup = gauge(w.gauge)};
        c.check = [w](const MoveRecorder& r) {
            const int k = r.first_act(w.act);
            ASSERT_GE(k, 0) << w.what;
            EXPECT_EQ(r.recs()[k].sp_no, w.sp) << w.what;
            EXPECT_EQ(r.recs()[k].sw_lv, w.sw_lv) << w.what;
        };
        run_move_cases(0x02, {c});
    }
    // Strength 7: the light animation, and one log line.
    testing::internal::CaptureStderr();
    MoveCase c{.what = "strength 7", .cpu_sp = SP_SONIC, .cpu_strength = 7, .frames = 12};
    const MoveRecorder r = run_move_case(0x02, c);
    const std::string log = testing::internal::GetCapturedStderr();
    const int k = r.first_act(ACT_SPECIAL);
    ASSERT_GE(k, 0);
    EXPECT_EQ(r.recs()[k].anim_no, PL02_SPC_SONIC);
    EXPECT_NE(log.find("sw_lv indexed by 7"), std::string::npos) << log;
}

namespace {
// A normal attack on the frame it starts: its animation, attack, chain table (by its bytes)
// and sound; the strength it runs with (a lever attack's mark).
constexpr std::array<u8, 4> CH_L = {0x01, 0x02, 0x01, 0x02}, CH_M = {0xFF, 0x02, 0xFF, 0x02},
                            CH_H = {0xFF, 0xFF, 0xFF, 0xFF};
struct NmlWant {
    const char* what;
    std::vector<u16> pad;
    u8 set, no, atck;
    std::array<u8, 4> chain;
    u8 se;
    SetupFn setup = nullptr;
    u8 strength = 0xFF; // 0xFF: the button's
};
constexpr f32 NEAR = 106.666664f, FAR = 106.7f;
} // namespace

// Stance x button x strength x lever (exactly back or forward; down-back is neither) x
// distance (106.666664 is near, beyond it far), each on the frame it starts.
TEST(Pl02Normals, StanceButtonLeverAndDistance)
{
    const NmlWant rows[] = {
        {"stand light punch near",
         {LP},
         PL02_SET_STAND_P,
         PL02_SP_NEAR_LP,
         0,
         CH_L,
         20,
         at_distance(NEAR)},
        {"stand light punch far",
         {LP},
         PL02_SET_STAND_P,
         PL02_SP_FAR_LP,
         66,
         CH_L,
         20,
         at_distance(FAR)},
        {"stand heavy punch", {HP}, PL02_SET_STAND_P, PL02_SP_HP, 2, CH_H, 22},
        {"forward heavy punch", {F | HP}, PL02_SET_STAND_P, PL02_SP_FWD_HP, 18, CH_H, 22},
        {"back heavy punch", {B | HP}, PL02_SET_STAND_P, PL02_SP_BACK_HP, 68, CH_H, 22},
        {"up-back heavy punch is the plain one",
         {C_UB | HP},
         PL02_SET_STAND_P,
         PL02_SP_HP,
         2,
         CH_H,
         22},
        {"stand light kick near",
         {LK},
         PL02_SET_STAND_K,
         PL02_SK_NEAR_LK,
         3,
         CH_L,
         20,
         at_distance(NEAR)},
        {"stand light kick far",
         {LK},
         PL02_SET_STAND_K,
         PL02_SK_FAR_LK,
         69,
         CH_L,
         20,
         at_distance(FAR)},
        {"back light kick near: the hop kick",
         {B | LK},
         PL02_SET_STAND_K,
         PL02_SK_HOP,
         20,
         CH_L,
         20,
         at_distance(NEAR),
         0x61},
        {"back light kick far: the hop kick",
         {B | LK},
         PL02_SET_STAND_K,
         PL02_SK_HOP,
         20,
         CH_L,
         20,
         at_distance(300.0f),
         0x61},
        {"forward light kick is the plain one",
         {F | LK},
         PL02_SET_STAND_K,
         PL02_SK_FAR_LK,
         69,
         CH_L,
         20},
        {"stand heavy kick near",
         {HK},
         PL02_SET_STAND_K,
         PL02_SK_NEAR_HK,
         5,
         CH_H,
         22,
         at_distance(NEAR)},
        {"stand heavy kick far",
         {HK},
         PL02_SET_STAND_K,
         PL02_SK_FAR_HK,
         71,
         CH_H,
         22,
         at_distance(FAR)},
        {"back heavy kick: the slide",
         {B | HK},
         PL02_SET_STAND_K,
         PL02_SK_SLIDE,
         19,
         CH_H,
         22,
         nullptr,
         0x60},
        {"forward heavy kick", {F | HK}, PL02_SET_STAND_K, PL02_SK_FWD_HK, 21, CH_H, 22},
        {"up-forward heavy kick is the plain one",
         {C_UF | HK},
         PL02_SET_STAND_K,
         PL02_SK_FAR_HK,
         71,
         CH_H,
         22},
        {"crouch light punch", {D, D, D, D | LP}, PL02_SET_CROUCH_P, 0, 6, CH_L, 20},
        {"crouch heavy punch", {D, D, D, D | HP}, PL02_SET_CROUCH_P, 2, 8, CH_H, 22},
        {"crouch light kick", {D, D, D, D | LK}, PL02_SET_CROUCH_K, 0, 9, CH_L, 20},
        {"crouch heavy kick", {D, D, D, D | HK}, PL02_SET_CROUCH_K, 2, 11, CH_H, 22},
        {"jump light punch", {LP}, PL02_SET_JUMP_P, 0, 12, CH_L, 20, airborne(300.0f, 2.0f)},
        {"jump heavy punch", {HP}, PL02_SET_JUMP_P, 2, 14, CH_H, 22, airborne(300.0f, 2.0f)},
        {"jump heavy punch with up",
         {U | HP},
         PL02_SET_JUMP_P,
         PL02_JP_UP_HP,
         14,
         CH_H,
         22,
         airborne(300.0f, 2.0f)},
        {"jump light kick",
         {LK},
         PL02_SET_JUMP_K,
         PL02_JK_LK,
         15,
         CH_L,
         20,
         airborne(300.0f, 2.0f)},
        {"jump light kick with up",
         {U | LK},
         PL02_SET_JUMP_K,
         PL02_JK_UP_LK,
         15,
         CH_L,
         20,
         airborne(300.0f, 2.0f)},
        {"jump heavy kick", {HK}, PL02_SET_JUMP_K, 2, 17, CH_H, 22, airborne(300.0f, 2.0f)},
        {"jump heavy kick with up",
         {U | HK},
         PL02_SET_JUMP_K,
         PL02_JK_UP_HK,
         17,
         CH_H,
         22,
         airborne(300.0f, 2.0f)},
        {"super jump light kick with up: the super jump's table",
         {U | LK},
         PL02_SET_JUMP_K,
         PL02_JK_UP_LK,
         15,
         CH_L,
         20,
         airborne(300.0f, 2.0f, true)},
    };
    for (const NmlWant& w : rows) {
        const u32 at = static_cast<u32>(w.pad.size() - 1);
        MoveCase c{.what = w.what, .pad = cat(w.pad, {0}), .at = at, .act = ACT_NML_ATCK};
        c.setup = w.setup;
        std::array<u8, 4> chain{};
        c.each = [&chain, at](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == at + 1 && p->chain_tbl)
                for (int i = 0; i < 4; i++) chain[i] = p->chain_tbl.get()[i];
        };
        c.check = [&w, &chain, at](const MoveRecorder& r) {
            const MoveRec& m = r.recs()[at];
            EXPECT_EQ(m.anim_set, w.set) << w.what;
            EXPECT_EQ(m.anim_no, w.no) << w.what;
            EXPECT_EQ(m.atck_no, w.atck) << w.what;
            EXPECT_EQ(chain, w.chain) << w.what;
            EXPECT_TRUE(has_sound(m, w.se)) << w.what;
            if (w.strength != 0xFF) {
                EXPECT_EQ(m.strength, w.strength) << w.what;
            }
        };
        run_move_cases(0x02, {c});
    }
}

// Standing with the lever down-back (as on the frame a crouch would begin): the plain heavy
// punch and kick.
TEST(Pl02Normals, DownBackIsNeitherBackNorForward)
{
    ASSERT_TRUE(fh_start(own_fight()));
    PlayerWork* p = &pl_work[0];
    ASSERT_NE(p->opp.get(), nullptr);
    opp_at(p, 300.0f);
    for (u8 kick = 0; kick < 2; kick++) {
        pl_act_set(p, ACT_STAND);
        p->posture = 0;
        p->atck_type = 0;
        p->atck_kick = kick;
        p->strength = 2;
        p->sw_lv = 1;
        p->atck_lever = DB;
        nml_atck_set(p);
        EXPECT_EQ(p->anim_set, kick ? PL02_SET_STAND_K : PL02_SET_STAND_P);
        EXPECT_EQ(p->anim_no, kick ? (u32)PL02_SK_FAR_HK : (u32)PL02_SP_HP);
        EXPECT_EQ(p->strength, 2) << "no lever attack";
    }
}

// A light punch chained into light punch on contact is the medium punch; the crouching heavy
// kick hits a second time on its signal with the heavy sound.
TEST(Pl02Normals, MediumPunchAndTheCrouchingKicksSecondHit)
{
    MoveCase c{.what = "light punch, light punch on contact",
               .pad = {LP, 0, 0, 0, 0, LP, 0},
               .frames = 30,
               .setup = at_distance(60.0f)};
    MoveRecorder r = run_move_case(0x02, c);
    EXPECT_GE(first_anim(r, PL02_SET_STAND_P, PL02_SP_MP), 0);
    for (const MoveRec& m : r.recs())
        if (m.anim_set == PL02_SET_STAND_P && m.anim_no == PL02_SP_MP) {
            EXPECT_EQ(m.atck_no, 67);
            break;
        }

    c = {.what = "crouching heavy kick", .pad = {D, D, D, D | HK, D}, .frames = 40};
    r = run_move_case(0x02, c);
    int second = -1;
    for (size_t k = 3; k < r.recs().size() && second < 0; k++)
        if (r.recs()[k].atck_no == PL02_ATCK_CROUCH_HK2) second = static_cast<int>(k);
    ASSERT_GT(second, 3);
    EXPECT_EQ(r.recs()[second].anim_set, PL02_SET_CROUCH_K);
    EXPECT_TRUE(has_sound(r.recs()[second], 22));
    EXPECT_EQ(r.recs()[second - 1].atck_no, 11);
}

// The lever attacks: the slide takes off on its signal at 5.4166665 forward, in the air
// posture, and stops on the next; the hop kick flies at 6.6666665 forward and 6.4285712 up
// under gravity, lands on its landing animation with dust, and stands.
TEST(Pl02Normals, TheLeverAttacksMoveOnTheirSignals)
{
    MoveCase c{.what = "slide", .pad = {B | HK, 0}, .frames = 40};
    MoveRecorder r = run_move_case(0x02, c);
    int off = -1;
    for (size_t k = 0; k < r.recs().size() && off < 0; k++)
        if (r.recs()[k].posture == 2) off = static_cast<int>(k);
    ASSERT_GT(off, 0);
    const MoveRec& o = r.recs()[off];
    EXPECT_EQ(o.anim_no, PL02_SK_SLIDE);
    EXPECT_FLOAT_EQ(o.spd[0], 5.4166665f) << "facing +x";
    EXPECT_FLOAT_EQ(o.spd[1], 0.0f);
    EXPECT_FLOAT_EQ(r.recs()[off + 1].pos[0], o.pos[0] + 5.4166665f);
    int stop = -1;
    for (size_t k = off; k < r.recs().size() && stop < 0; k++)
        if (r.recs()[k].spd[0] == 0.0f) stop = static_cast<int>(k);
    ASSERT_GT(stop, off) << "the next signal stops it";
    EXPECT_EQ(r.recs()[stop].act, ACT_NML_ATCK);
    EXPECT_GE(r.first_act(ACT_STAND, stop), 0) << "it stands at the end";

    c = {.what = "hop kick", .pad = {B | LK, 0}, .frames = 60};
    r = run_move_case(0x02, c);
    int up = -1;
    for (size_t k = 0; k < r.recs().size() && up < 0; k++)
        if (r.recs()[k].spd[1] != 0.0f) up = static_cast<int>(k);
    ASSERT_GT(up, 0);
    EXPECT_FLOAT_EQ(r.recs()[up].spd[0], 6.6666665f);
    EXPECT_FLOAT_EQ(r.recs()[up].spd[1], 6.4285712f);
    EXPECT_FLOAT_EQ(r.recs()[up + 1].spd[1], 6.4285712f - 0.8035714f);
    const int land = first_anim(r, PL02_SET_STAND_K, PL02_SK_HOP_LAND, up);
    ASSERT_GT(land, up);
    EXPECT_FLOAT_EQ(r.recs()[land].pos[1], 0.0f);
    EXPECT_FLOAT_EQ(r.recs()[land].spd[0], 0.0f);
    EXPECT_GE(r.first_act(ACT_STAND, land), 0);
}

// The dash runs at 15.833333 braking by 0.20833333 while its frames give no flag, brakes by
// 0.8333333 from its stop animation and stands still on the stop's signal; the hop back takes
// off once its first frame's flag has passed, lands at 5.0 backward braking by 0.20833333,
// and stands.
TEST(Pl02Dashes, TheRunAndTheHop)
{
    MoveCase c{.what = "dash", .pad = {F, 0, F, 0}, .frames = 60};
    MoveRecorder r = run_move_case(0x02, c);
    const std::vector<MoveRec>& m = r.recs();
    int run = -1;
    for (size_t k = 0; k < m.size() && run < 0; k++)
        if (m[k].act == ACT_DASH && m[k].spd[0] != 0.0f) run = static_cast<int>(k);
    ASSERT_GE(run, 0);
    EXPECT_FLOAT_EQ(m[run].spd[0], 15.833333f) << "set, not yet integrated";
    EXPECT_NEAR(m[run + 1].spd[0], 15.833333f - 0.20833333f, 1e-4);
    EXPECT_NEAR(m[run + 1].pos[0], m[run].pos[0] + 15.833333f, 1e-3);
    const int stop = first_anim(r, PL02_SET_DASH, 2, run);
    ASSERT_GT(stop, run);
    EXPECT_NEAR(m[stop + 1].spd[0] - m[stop].spd[0], -0.8333333f, 1e-4);
    int still = -1;
    for (size_t k = stop; k < m.size() && still < 0; k++)
        if (m[k].spd[0] == 0.0f) still = static_cast<int>(k);
    ASSERT_GT(still, stop) << "the stop's signal";
    EXPECT_EQ(m[still].act, ACT_DASH);
    EXPECT_GE(r.first_act(ACT_STAND, still), 0);

    c = {.what = "hop", .pad = {B, 0, B, 0}, .frames = 80};
    r = run_move_case(0x02, c);
    int off = -1;
    for (size_t k = 0; k < r.recs().size() && off < 0; k++)
        if (r.recs()[k].act == ACT_BACK_DASH && r.recs()[k].spd[1] != 0.0f)
            off = static_cast<int>(k);
    ASSERT_GE(off, 0);
    EXPECT_NEAR(r.recs()[off].spd[0], -15.833333f + 0.3125f, 1e-4) << "backward, facing +x";
    EXPECT_NEAR(r.recs()[off].spd[1], 6.4285712f - 0.53571427f, 1e-4);
    const int land = first_anim(r, PL02_SET_DASH, 3, off);
    ASSERT_GT(land, off);
    EXPECT_FLOAT_EQ(r.recs()[land].pos[1], 0.0f);
    EXPECT_FLOAT_EQ(r.recs()[land].spd[0], -5.0f);
    EXPECT_FLOAT_EQ(r.recs()[land + 1].spd[0], -5.0f + 0.20833333f)
        << "slides while the flag lasts";
    EXPECT_GE(r.first_act(ACT_STAND, land), 0);
}

namespace {
// The opponent in the air at y, as the fighter is, close in front.
void both_airborne(PlayerWork* p, f32 y)
{
    airborne(y, 0.0f)(p);
    PlayerWork* o = &pl_work[1];
    pl_act_set(o, ACT_JUMP_AIR);
    o->posture = 2;
    o->pos[1] = y;
    o->spd[1] = o->acc[1] = 0.0f;
    p->pos[0] = 0.0f;
    o->pos[0] = p->face ? 60.0f : -60.0f;
}
} // namespace

// Throws: heavy buttons with a horizontal lever close by (any of back, forward, down in the
// air), turning the thrower round unless the lever held the kind's bit; not a light button,
// nor without a lever, nor crouching, nor in the air at 137.14285 or below.
TEST(Pl02Throws, ByButtonLeverPostureAndHeight)
{
    struct Row {
        const char* what;
        u16 press;
        SetupFn setup;
        s32 kind; // -1 no throw
        bool turned;
    } rows[] = {
        {"forward heavy punch", F | HP, at_distance(60.0f), 0, true},
        {"back heavy punch", B | HP, at_distance(60.0f), 0, false},
        {"forward heavy kick", F | HK, at_distance(60.0f), 1, false},
        {"back heavy kick", B | HK, at_distance(60.0f), 1, true},
        {"light punch", F | LP, at_distance(60.0f), -1, false},
        {"heavy punch without a lever", HP, at_distance(60.0f), -1, false},
        {"far", F | HP, at_distance(300.0f), -1, false},
        {"air punch forward above the height", F | HP,
         [](PlayerWork* p) { both_airborne(p, 200.0f); }, 2, false},
        {"air kick back", B | HK, [](PlayerWork* p) { both_airborne(p, 200.0f); }, 3, true},
        {"air kick with down alone", D | HK, [](PlayerWork* p) { both_airborne(p, 200.0f); }, 3,
         true},
        {"air punch at 137.14285", F | HP, [](PlayerWork* p) { both_airborne(p, 137.14285f); }, -1,
         false},
    };
    for (const Row& w : rows) {
        MoveCase c{.what = w.what, .pad = {w.press, 0}, .at = 0, .setup = w.setup};
        u8 face_before = 0;
        c.each = [&face_before](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == 1) face_before = p->facing == p->face ? 2 : 3;
        };
        c.act = w.kind >= 0 ? ACT_CATCH : ACT_NML_ATCK;
        c.check = [&w](const MoveRecorder& r) {
            const MoveRec& m = r.recs()[0];
            if (w.kind < 0) return;
            EXPECT_EQ(m.throw_attr, w.kind) << w.what;
            EXPECT_EQ(m.anim_set, PL02_SET_THROW) << w.what;
            EXPECT_EQ(m.anim_no, w.kind) << w.what;
            EXPECT_EQ(m.face, w.turned ? 0 : 1) << w.what << ": facing +x before";
        };
        run_move_cases(0x02, {c});
    }

    // A crouching press never throws.
    MoveCase c{.what = "crouching",
               .pad = {D, D, D, D, DB | HP, 0},
               .at = 4,
               .act = ACT_NML_ATCK,
               .setup = at_distance(60.0f)};
    run_move_cases(0x02, {c});
}

// The releases: the punch throw lands the victim standing, blown away with record 33; the
// kick throw slams it hard (reaction 11) with record 32; the air punch throw lets it go
// facing away; the air kick throw rides it down, its frame held while the flag stays set,
// strikes it on the slam's bit 7 (record 36) and lets it go with record 34.
TEST(Pl02Throws, TheReleases)
{
    struct Row {
        const char* what;
        u16 press;
        bool air;
        u8 atck, reaction, posture; // 0xFF: not seen (the reaction moves at once)
    } rows[] = {
        {"punch throw", F | HP, false, PL02_ATCK_THROW_P, 1, 0},
        {"kick throw", B | HK, false, PL02_ATCK_THROW_K, 11, 0xFF},
        {"air punch throw", F | HP, true, PL02_ATCK_THROW_AIR_P, 1, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {w.press, 0}, .frames = 40};
        c.setup =
            w.air ? SetupFn([](PlayerWork* p) { both_airborne(p, 200.0f); }) : at_distance(60.0f);
        u8 reaction = 0, posture = 0xFF, face = 0xFF, thrower_face = 0xFF;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const PlayerWork* v = &pl_work[1];
            if (v->throw_kind && !reaction) {
                reaction = v->throw_kind;
                posture = v->posture;
                face = v->face;
                thrower_face = p->face;
            }
        };
        run_move_case(0x02, c);
        const PlayerWork* v = &pl_work[1];
        EXPECT_EQ(v->atck_no, w.atck);
        EXPECT_EQ(reaction, w.reaction);
        if (w.posture != 0xFF) {
            EXPECT_EQ(posture, w.posture) << "as it was let go";
        }
        EXPECT_EQ(v->at_pl.get(), &pl_work[0]);
        EXPECT_EQ(face, w.air ? thrower_face ^ 1 : thrower_face);
    }

    // The air kick throw: the fall's long frame set to hold its flag for 30 frames.
    MoveCase c{.what = "air kick throw", .pad = {B | HK, 0}, .frames = 120};
    c.setup = [](PlayerWork* p) {
        both_airborne(p, 200.0f);
        p->acc[1] = PL_GRAVITY;
    };
    c.data = [](MoveData& m) { m.find(PL02_SET_THROW, 3)->frames[0].flag = 1; };
    u32 frame_at = 0;
    int held = 0, struck = -1, let_go = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const int k = static_cast<int>(r.recs().size()) - 1;
        if (p->act == ACT_CATCH && p->anim_no == 3) {
            if (p->frame_ptr.addr() == frame_at) held++;
            frame_at = p->frame_ptr.addr();
        }
        if (struck < 0 && pl_work[1].atck_no == PL02_ATCK_THROW_SLAM) struck = k;
        if (let_go < 0 && pl_work[1].throw_kind) let_go = k;
    };
    const MoveRecorder r = run_move_case(0x02, c);
    const int slam = first_anim(r, PL02_SET_THROW, PL02_THROW_SLAM);
    ASSERT_GT(slam, 0);
    EXPECT_EQ(held + 1, slam) << "the flagged frame held the whole fall";
    EXPECT_FLOAT_EQ(r.recs()[slam].pos[1], 0.0f);
    EXPECT_EQ(r.recs()[slam].posture, 0);
    EXPECT_TRUE(has_sound(r.recs()[slam], 2));
    EXPECT_GT(struck, slam);
    EXPECT_GT(let_go, struck);
    EXPECT_EQ(pl_work[1].atck_no, PL02_ATCK_THROW_AIR_K);
    EXPECT_LT(pl_work[1].vital, VITAL_MAX) << "the slam's damage";
    EXPECT_EQ(r.recs()[slam].rb[3], 1) << "landed below 342.85712";
}

// Team slots by assist_type: the team and combined supers (the rush heavy), the assist and
// the variable counter's move, heavy; a type past the table keeps the move and strength.
TEST(Pl02Team, SlotsByAssistType)
{
    ASSERT_TRUE(fh_start(own_fight()));
    PlayerWork* p = &pl_work[0];
    const u8 unison[3] = {SP_STRIKE, SP_HURRICANE, SP_HURRICANE};
    const u8 assist[3] = {SP_SMR, SP_SONIC, SP_SONIC};
    const u8 zero[3] = {SP_SMR, SP_SONIC, SP_SMR};
    for (u8 t = 0; t < 4; t++) {
        SCOPED_TRACE(int(t));
        for (s32 slot : {PLT_SP_UNISON, PLT_SP_GATTAI}) {
            p->assist_type = t;
            p->sp_no = 6;
            p->sw_lv = 0;
            p->routine_no[2] = 5;
            pl_tbl_call(p, slot);
            EXPECT_EQ(p->sp_no, t < 3 ? unison[t] : 6);
            EXPECT_EQ(p->sw_lv, t == 0 ? 1 : 0);
            EXPECT_EQ(p->act, ACT_HYPER);
            EXPECT_EQ(p->routine_no[2], 0);
        }
        for (s32 slot : {PLT_SP_ASSIST, PLT_SP_ZERO}) {
            p->assist_type = t;
            p->sp_no = 6;
            p->sw_lv = 0;
            pl_tbl_call(p, slot);
            const u8* want = slot == PLT_SP_ASSIST ? assist : zero;
            EXPECT_EQ(p->sp_no, t < 3 ? want[t] : 6);
            EXPECT_EQ(p->sw_lv, t < 3 ? 1 : 0);
            EXPECT_EQ(p->act, ACT_SPECIAL);
        }
    }
}

// The win poses: every frame on the floor; won by a knock-out a pose of 0-3 at random (the
// number kept in timer), won on time 4, lost 5, a draw 6; a param past the table plays the
// first (one log line).
TEST(Pl02Win, PoseByParam)
{
    FightOpts o = own_fight();
    o.state = VS_END_WAIT + 1; /* the round is over: the pose plays until the next */
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    const u8 by_param[5] = {0xFF, 5, 4, 5, 6};
    for (u8 param = 0; param < 6; param++) {
        p->routine_no[2] = 0;
        p->param = param;
        p->pos[1] = 40.0f;
        const u8 hi = rnd_hi, lo = rnd_lo;
        const u8 r = Rnd();
        rnd_hi = hi, rnd_lo = lo;
        testing::internal::CaptureStderr();
        pl_tbl_call(p, PLT_WIN);
        const std::string log = testing::internal::GetCapturedStderr();
        const u8 want = param == 0 || param == 5 ? r & 3 : by_param[param];
        EXPECT_EQ(p->anim_set, PL02_SET_WIN);
        EXPECT_EQ(p->anim_no, want) << int(param);
        EXPECT_FLOAT_EQ(p->pos[1], p->floor_y);
        EXPECT_EQ(log.find("win_jmp") != std::string::npos, param == 5) << log;
        const u32 at = p->frame_ptr.addr();
        for (int k = 0; k < 31; k++) pl_tbl_call(p, PLT_WIN);
        EXPECT_NE(p->frame_ptr.addr(), at) << "the pose plays on";
        EXPECT_EQ(p->anim_no, want);
    }
    vs_sys_work.state = VS_END_WAIT;
    pl_tbl_call(p, PLT_WIN);
    EXPECT_NE(p->act, ACT_WIN) << "a further round ends the pose";
}

// The launcher, the taunt (on the floor, its voice), the snapback (its flash on the signal
// spends a level, once), the tag-in kick (its landing with dust) and the entrance.
TEST(Pl02Ordinary, LauncherTauntSnapbackTagInKickEntrance)
{
    run_move_cases(0x02,
                   {
                       {.what = "down-forward heavy punch: the launcher",
                        .pad = {DF | HP, 0},
                        .at = 0,
                        .act = ACT_CMD_ATCK,
                        .check =
                            [](const MoveRecorder& r) {
                                EXPECT_EQ(r.recs()[0].anim_set, PL02_SET_CMD);
                                EXPECT_EQ(r.recs()[0].anim_no, PL02_CMD_UPPER);
                                EXPECT_EQ(r.recs()[0].atck_no, PL02_ATCK_UPPER);
                                EXPECT_EQ(r.recs()[0].posture, 1);
                                EXPECT_TRUE(has_sound(r.recs()[0], 22));
                            }},
                       {.what = "start with light kick held: the taunt",
                        .pad = {LK, LK | IN_START, LK},
                        .frames = 3,
                        .at = 1,
                        .act = ACT_SPECIAL,
                        .sp_no = SP_CHOUHATSU,
                        .check =
                            [](const MoveRecorder& r) {
                                EXPECT_EQ(r.recs()[2].anim_set, PL02_SET_CMD);
                                EXPECT_EQ(r.recs()[2].anim_no, PL02_CMD_TAUNT);
                                EXPECT_FLOAT_EQ(r.recs()[2].pos[1], 0.0f);
                            }},
                       {.what = "down, down-forward, forward and a partner button: the snapback",
                        .pad = motion({D, DF, F}, PA, 30),
                        .frames = 36,
                        .at = press_at(3),
                        .act = ACT_HYPER,
                        .sp_no = SP_SNAPBACK,
                        .setup = gauge(2),
                        .check =
                            [](const MoveRecorder& r) {
                                EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "one level for one flash";
                                const MoveRec& m = r.recs()[press_at(3) + 1];
                                EXPECT_EQ(m.atck_no, PL02_ATCK_SNAPBACK);
                                EXPECT_EQ(m.anim_set, PL02_SET_SPEC);
                                EXPECT_EQ(m.anim_no, PL02_SPC_SNAPBACK);
                            }},
                   });

    ASSERT_TRUE(fh_start(own_fight()));
    PlayerWork* p = &pl_work[0];
    p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->anim_set, PL02_SET_CMD);
    EXPECT_EQ(p->anim_no, PL02_CMD_T_KICK);
    EXPECT_EQ(p->atck_no, PL02_ATCK_T_KICK);
    EXPECT_FLOAT_EQ(p->spd[0], p->face ? 30.0f : -30.0f);
    EXPECT_FLOAT_EQ(p->spd[1], 4.2857141f);
    p->pos[1] = 40.0f;
    s16 free_before = 0;
    for (int k = 0; k < 40 && p->routine_no[2] == 1; k++) {
        free_before = work_rest_cnt;
        pl_tbl_call(p, PLT_T_KICK);
    }
    EXPECT_EQ(p->anim_no, PL02_CMD_T_KICK_LAND) << "landed";
    EXPECT_LT(work_rest_cnt, free_before) << "the landing's dust";
    for (int k = 0; k < 40 && p->act != ACT_STAND; k++) pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->act, ACT_STAND);

    p->routine_no[1] = p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_APPEAR);
    EXPECT_EQ(p->anim_set, PL02_SET_APPEAR);
    int k = 0;
    for (; k < 60 && p->routine_no[1] == 0; k++) pl_tbl_call(p, PLT_APPEAR);
    EXPECT_EQ(p->routine_no[1], 1);
    EXPECT_EQ(k, 20) << "the entrance's two frames of 10";
}

// The delayed hyper: the waiting member's check takes the whirlwind, then the air grab, then
// the rush (heavy), each with a level, on the ground or in the air as its command allows.
TEST(Pl02Delay, TheMembersCheckInItsOrder)
{
    struct Row {
        const char* what;
        std::vector<u16> levers;
        u16 button;
        u8 gauge, posture;
        s32 want; // sp_no_keep, -1 none
    } rows[] = {
        {"the whirlwind", {D, DF, F}, LP | HP, 1, 0, SP_HURRICANE},
        {"the air grab", {D, DF, F}, LK | HK, 1, 2, SP_CROSSFIRE},
        {"the air grab's command on the ground", {D, DF, F}, LK | HK, 1, 0, -1},
        {"the rush", {D, DB, B}, LK | HK, 1, 0, SP_STRIKE},
        {"the rush's command in the air", {D, DB, B}, LK | HK, 1, 2, -1},
        {"no gauge", {D, DF, F}, LP | HP, 0, 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o = own_fight();
        o.chars[2] = 0x02; // the waiting member
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        vs_sys_work.gauge_lv[0] = w.gauge;
        q->posture = w.posture;
        if (w.posture == 2) q->pos[1] = 200.0f;
        q->sp_no_keep = 0xEE;
        q->sw_lv = 0;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : motion(w.levers, w.button)) {
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = q->sw_mnow = word;
            q->sw_new = q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        EXPECT_EQ(got != nullptr, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(got, q);
            EXPECT_EQ(q->sp_no_keep, w.want);
            EXPECT_EQ(q->sw_lv, w.want == SP_STRIKE ? 1 : 0);
        }
    }
}

} // namespace home
