// Character 0x01 on the toolkit's move data, in both forms: its command lists, lariats, normal
// attacks, dash, throws, grabs and their mash counts, the hypers, the form change, the flame
// and the banish strike's hit object, by case tables of pad input or CPU requests.
#include "game/chars/common/chr_move.h"
#include "game/chars/g00/pl01.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace home {
namespace {
using namespace pl01;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB, UB = C_UB, UF = C_UF;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK, PA = IN_PA;

// A motion: each lever held two frames, the button pressed with the last one; then nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
u32 press_at(size_t levers)
{
    return static_cast<u32>(2 * levers - 1);
}
std::vector<u16> cat(std::vector<u16> a, const std::vector<u16>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<u16> hold(u16 w, u32 n)
{
    return std::vector<u16>(n, w);
}
// A full turn of the lever through its diagonals, forward round to up, the button pressed
// with the up: the up of the turn starts a jump, whose take-off still stands on the floor.
std::vector<u16> turn(u16 button, u32 rest = 1)
{
    std::vector<u16> w = {F, F, DF, DF, D, D, DB, DB, B, B, UB, static_cast<u16>(U | button)};
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
constexpr u32 TURN_AT = 11;

using SetFn = std::function<void(PlayerWork*)>;
SetFn gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
void mecha_form(PlayerWork* p)
{
    p->armor |= MECHA;
}
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
SetFn all(std::vector<SetFn> s)
{
    return [s](PlayerWork* p) {
        for (const SetFn& f : s)
            if (f) f(p);
    };
}
// In the air at height y, moving up (or down) at vy, of a normal jump (or a super jump).
SetFn airborne(f32 y, f32 vy, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = y;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
// The fighter's objects of an id on list 1.
const MoveObj* obj_of(const MoveRec& r, u16 id)
{
    for (const MoveObj& o : r.objs)
        if (o.list == 1 && o.obj_id == id) return &o;
    return nullptr;
}
} // namespace

// The command lists by form: each motion to its move in the form that has it, the next
// check or a normal attack in the form that does not; the hypers by gauge; the lariats by
// buttons together; rotations pass through their diagonals.
TEST(Pl01Commands, EachMotionByForm)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u32 at;
        u8 gauge;
        s32 sp[2];  // sp_no by form (normal, mecha), -1 none
        s32 act[2]; // the action there
    };
    const u32 m3 = press_at(3);
    const u32 rot = TURN_AT;
    const Row rows[] = {
        {"forward, down, down-forward and punch: the banish strike",
         motion({F, D, DF}, LP),
         m3,
         0,
         {SP_BANISH, -1},
         {ACT_SPECIAL, ACT_NML_ATCK}},
        {"down, down-forward, forward and punch: the flame breath",
         motion({D, DF, F}, HP),
         m3,
         0,
         {-1, SP_VODKA},
         {ACT_NML_ATCK, ACT_SPECIAL}},
        {"forward, down, down-forward and kick: the leap",
         motion({F, D, DF}, LK),
         m3,
         0,
         {SP_RUSSIAN, SP_RUSSIAN},
         {ACT_SPECIAL, ACT_SPECIAL}},
        {"half circle back to forward and kick: the powerbomb",
         motion({B, DB, D, DF, F}, HK),
         press_at(5),
         0,
         {SP_POWERBOMB, SP_POWERBOMB},
         {ACT_SPECIAL, ACT_SPECIAL}},
        {"a full turn and punch: the spinning grab",
         turn(LP),
         rot,
         0,
         {SP_SCREW, SP_SCREW},
         {ACT_SPECIAL, ACT_SPECIAL}},
        {"a full turn and both punches, a level: the running grab",
         turn(LP | HP),
         rot,
         1,
         {SP_FAB, SP_FAB},
         {ACT_HYPER, ACT_HYPER}},
        {"a full turn and both punches, no gauge: the spinning grab, the lariat refused with "
         "up held; armoured the lariat, which tests the attack's lever",
         turn(LP | HP),
         rot,
         0,
         {SP_SCREW, SP_LARIAT},
         {ACT_SPECIAL, ACT_SPECIAL}},
        {"a full turn and both kicks, three levels: the spinning hyper, or the rising one",
         turn(LK | HK),
         rot,
         3,
         {SP_UAB, SP_BLIZZARD},
         {ACT_HYPER, ACT_HYPER}},
        {"a full turn and both kicks, a level: the rising hyper only armoured; else the down "
         "and up of the turn make a super jump",
         turn(LK | HK),
         rot,
         1,
         {-1, SP_BLIZZARD},
         {ACT_SJUMP, ACT_HYPER}},
        {"back, down, down-back and light kick, a level: the form change",
         motion({B, D, DB}, LK),
         m3,
         1,
         {SP_IRON, SP_IRON},
         {ACT_HYPER, ACT_HYPER}},
        {"both punches together: the lariat",
         {LP | HP, 0},
         0,
         0,
         {SP_LARIAT, SP_LARIAT},
         {ACT_SPECIAL, ACT_SPECIAL}},
        {"both kicks together: the double lariat",
         {LK | HK, 0},
         0,
         0,
         {SP_QLARIAT, SP_QLARIAT},
         {ACT_SPECIAL, ACT_SPECIAL}},
        {"both punches with up held: no lariat (normal form); the mecha form tests the "
         "attack's lever",
         {U | LP | HP, 0},
         0,
         0,
         {-1, SP_LARIAT},
         {ACT_JUMP, ACT_SPECIAL}},
        {"the taunt",
         {LK, LK | IN_START, LK},
         1,
         0,
         {SP_CHOUHATSU, SP_CHOUHATSU},
         {ACT_SPECIAL, ACT_SPECIAL}},
        {"down, down-forward, forward and a partner button, a level: the snapback",
         motion({D, DF, F}, PA),
         m3,
         1,
         {SP_SNAPBACK, SP_SNAPBACK},
         {ACT_HYPER, ACT_HYPER}},
    };
    for (const Row& w : rows)
        for (int form = 0; form < 2; form++) {
            const std::string what = std::string(w.what) + (form ? " (mecha)" : " (normal)");
            MoveCase c{.what = what,
                       .pad = w.pad,
                       .at = w.at,
                       .act = w.act[form],
                       .sp_no = w.sp[form],
                       .setup = all({gauge(w.gauge), form ? SetFn(mecha_form) : SetFn()})};
            if (w.sp[form] < 0) c.sp_no = -1;
            run_move_cases(0x01, {c});
        }
}

// The CPU asks by move number, in the form whose list has the move; a request for 0 starts
// the lariat, though the command throw carries 0 too and the opponent is in reach.
TEST(Pl01Commands, TheCpuAsksByMoveNumberInItsForm)
{
    struct Row {
        u8 sp;
        u8 gauge;
        bool in[2]; // started in the normal, the mecha form
        u8 act;
    };
    const Row rows[] = {
        {SP_LARIAT, 0, {true, true}, ACT_SPECIAL},    {SP_QLARIAT, 0, {true, true}, ACT_SPECIAL},
        {SP_BANISH, 0, {true, false}, ACT_SPECIAL},   {SP_SCREW, 0, {true, true}, ACT_SPECIAL},
        {SP_POWERBOMB, 0, {true, true}, ACT_SPECIAL}, {SP_FAB, 1, {true, true}, ACT_HYPER},
        {SP_RUSSIAN, 0, {true, true}, ACT_SPECIAL},   {SP_UAB, 3, {true, false}, ACT_HYPER},
        {SP_IRON, 1, {true, true}, ACT_HYPER},        {SP_VODKA, 0, {false, true}, ACT_SPECIAL},
        {SP_BLIZZARD, 1, {false, true}, ACT_HYPER},
    };
    for (const Row& w : rows)
        for (int form = 0; form < 2; form++) {
            MoveCase c{.what = "sp " + std::to_string(w.sp) + (form ? " mecha" : " normal"),
                       .cpu_sp = w.sp,
                       .cpu_strength = 1,
                       .frames = 8,
                       .setup =
                           all({gauge(w.gauge), close_by, form ? SetFn(mecha_form) : SetFn()})};
            const bool in = w.in[form];
            c.check = [w, in](const MoveRecorder& r) {
                const int k = r.first_act(w.act);
                if (!in) {
                    EXPECT_LT(k, 0) << "not in this form";
                    EXPECT_LT(r.first_act(ACT_CATCH), 0);
                    return;
                }
                ASSERT_GE(k, 0);
                EXPECT_EQ(r.recs()[k].sp_no, w.sp);
                EXPECT_LT(r.first_act(ACT_CATCH), 0) << "no command throw";
            };
            run_move_cases(0x01, {c});
        }
}

// The lariats: once a normal jump in the air, any number in a super jump; none in the air
// armoured; an air lariat drifts forward without a lever and back with back held; a lariat
// on the ground follows the lever on its flagged frames.
TEST(Pl01Lariats, AirOncePerJumpDriftAndForm)
{
    const std::vector<MoveCase> cases = {
        {.what = "in the air: the air lariat, forward",
         .pad = {LP | HP, 0},
         .at = 1,
         .act = ACT_SPECIAL,
         .sp_no = SP_LARIAT,
         .setup = airborne(300.0f, 2.0f),
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_EQ(r.recs()[1].rb[2], 1) << "the air phases";
                 EXPECT_EQ(r.recs()[1].anim_no, PL01_SP_ALARIAT);
                 EXPECT_FLOAT_EQ(r.recs()[1].spd[0], 3.3333333f) << "facing +x, no lever";
                 EXPECT_EQ(r.recs()[1].air_act_used, 1);
             }},
        {.what = "in the air holding back: it drifts back",
         .pad = {B | LK | HK, B},
         .at = 1,
         .act = ACT_SPECIAL,
         .sp_no = SP_QLARIAT,
         .setup = airborne(300.0f, 2.0f),
         .check = [](const MoveRecorder& r) { EXPECT_FLOAT_EQ(r.recs()[1].spd[0], -2.5f); }},
        {.what = "once a normal jump: refused, and the jump goes on",
         .pad = {LP | HP, 0},
         .at = 1,
         .act = ACT_JUMP_AIR,
         .setup = all({airborne(300.0f, 2.0f), [](PlayerWork* p) { p->air_act_used = 1; }})},
        {.what = "a super jump has no limit",
         .pad = {LP | HP, 0},
         .at = 1,
         .act = ACT_SPECIAL,
         .sp_no = SP_LARIAT,
         .setup = all({airborne(300.0f, 2.0f, true), [](PlayerWork* p) { p->air_act_used = 1; }})},
        {.what = "armoured: none in the air (the jump's attack comes)",
         .pad = {LP | HP, 0},
         .at = 1,
         .act = ACT_NML_ATCK,
         .setup = all({mecha_form, airborne(300.0f, 2.0f)})},
        {.what = "on the ground the spin follows the lever on its flagged frames",
         .pad = cat({LP | HP}, hold(F, 30)),
         .frames = 30,
         .check =
             [](const MoveRecorder& r) {
                 bool moved = false;
                 for (const MoveRec& m : r.recs()) {
                     if (m.act != ACT_SPECIAL || m.rb[3] != 1) continue;
                     if (m.flag)
                         moved = moved || m.spd[0] == 3.3333333f;
                     else
                         EXPECT_EQ(m.spd[0], 0.0f) << m.frame;
                 }
                 EXPECT_TRUE(moved) << "toward the held lever";
                 EXPECT_GE(r.last().frame, 0u);
             }},
    };
    run_move_cases(0x01, cases);
}

namespace {
// What a grab did to its victim (side 1's point), frame by frame.
struct GrabSeen {
    u8 kind = 0;                             // the thrower's throw_attr once it held
    int held_at = -1;                        // the first frame the victim was caught
    std::vector<std::pair<u8, u8>> releases; // (throw_kind, atck_no) as each began
    u8 rate = 0;                             // the highest atck_rate of the thrower
    std::vector<u16> flash;                  // colours the drop's flash wrote (row 0)
    int started_at = -1;                     // the move's first frame
    int done_at = -1;                        // back to neutral after it
};
GrabSeen watch_grab(MoveCase c)
{
    GrabSeen g;
    u8 was = 0;
    const auto before = c.each;
    c.each = [&g, &was, before](PlayerWork* p, const MoveRecorder& r) {
        if (before) before(p, r);
        const PlayerWork* v = &pl_work[1];
        const int k = static_cast<int>(r.last().frame);
        if (v->act == ACT_CAUGHT && g.held_at < 0) {
            g.held_at = k;
            g.kind = p->throw_attr;
        }
        if (v->throw_kind != was && v->throw_kind)
            g.releases.push_back({v->throw_kind, v->atck_no});
        was = v->throw_kind;
        g.rate = std::max(g.rate, p->atck_rate);
        const u16 c1 = col_work[p->pal_no].col[1];
        if ((c1 & 0xF000) == 0x8000 && (g.flash.empty() || g.flash.back() != c1))
            g.flash.push_back(c1);
        const bool moving = p->act == ACT_SPECIAL || p->act == ACT_HYPER || p->act == ACT_CATCH;
        if (moving && g.started_at < 0) g.started_at = k;
        if (g.done_at < 0 && g.started_at >= 0 && !moving) g.done_at = k;
    };
    run_move_case(0x01, c);
    return g;
}
// The lever mashed: a new direction every frame.
std::vector<u16> mashed(std::vector<u16> command, u32 n = 420)
{
    for (u32 k = 0; k < n; k++) command.push_back(k & 1 ? F : B);
    return command;
}
// The colour a drop's flash writes: special row 8 + src (past the one colour row of the
// file's special block), entry 1.
u16 flash_colour(s32 src)
{
    return static_cast<u16>(0x8000 | (8 + src) << 4 | 1);
}
} // namespace

// The grabs: caught, each of its releases with its reaction and attack record; the lever
// mashed through the hold raises the last hit, the damage rate (32 + count / 2, at most 42,
// 39 and 40) and the drops' palette flash; a grab that reaches nobody ends in its own
// phase.
TEST(Pl01Grabs, CaughtWhiffedAndMashed)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        SetFn setup;
        u8 kind;                            // 0: whiffed
        std::vector<std::pair<u8, u8>> rel; // the releases
        u8 rate;
        std::vector<u16> flash;
    };
    const SetFn near = close_by, lv1 = gauge(1), lv3 = gauge(3);
    // The leap takes only a victim in the air: one hanging where its reach comes by.
    const SetFn leap_reach = [](PlayerWork* p) {
        PlayerWork* v = &pl_work[1];
        pl_act_set(v, ACT_JUMP_AIR);
        v->posture = 2;
        v->pos[0] = p->pos[0] + (p->face ? 130.0f : -130.0f);
        v->pos[1] = 100.0f;
        v->spd[0] = v->spd[1] = v->acc[0] = v->acc[1] = 0.0f;
    };
    const std::vector<u16> pb = motion({B, DB, D, DF, F}, LK, 1);
    const Row rows[] = {
        {"spinning grab", turn(LP), near, K_SCREW, {{2, 37}}, 32, {}},
        {"spinning grab, heavy", turn(HP), near, K_SCREW, {{2, 38}}, 32, {}},
        {"spinning grab mashed: the rate at most 42",
         mashed(turn(LP)),
         near,
         K_SCREW,
         {{2, 37}},
         42,
         {}},
        {"spinning grab whiffed", turn(LP), nullptr, 0, {}, 0, {}},
        {"powerbomb: the dash grab", pb, near, K_PB_DASH, {{2, 65}}, 0, {}},
        {"powerbomb: the run grab",
         pb,
         [](PlayerWork* p) { pl_work[1].pos[0] = p->pos[0] + (p->face ? 200.0f : -200.0f); },
         K_PB_RUN,
         {{2, 67}},
         0,
         {}},
        {"powerbomb whiffed: the run stops", pb, nullptr, 0, {}, 0, {}},
        {"leap", motion({F, D, DF}, LK), leap_reach, K_RUSSIAN, {{1, 59}}, 0, {}},
        {"leap whiffed: a plain jump", motion({F, D, DF}, LK), nullptr, 0, {}, 0, {}},
        {"running grab", turn(LP | HP), all({near, lv1}), K_FAB, {{17, 71}, {2, 76}}, 32, {}},
        {"running grab mashed: (9, 79), the rate at most 39, the flash",
         mashed(turn(LP | HP)),
         all({near, lv1}),
         K_FAB,
         {{17, 71}, {9, 79}},
         39,
         {flash_colour(14), flash_colour(14 + 1), flash_colour(14 + 2)}},
        {"running grab mashed armoured: the mecha palette's flash, then the mecha palette",
         mashed(turn(LP | HP)),
         all({near, lv1, mecha_form}),
         K_FAB,
         {{17, 71}, {9, 79}},
         39,
         {flash_colour(32), flash_colour(32 + 1), flash_colour(32 + 2), flash_colour(8)}},
        {"running grab whiffed", turn(LP | HP), lv1, 0, {}, 0, {}},
        {"spinning hyper", turn(LK | HK), all({near, lv3}), K_UAB, {{17, 83}, {2, 84}}, 32, {}},
        {"spinning hyper mashed: (9, 87), the rate at most 40, the flash",
         mashed(turn(LK | HK)),
         all({near, lv3}),
         K_UAB,
         {{17, 83}, {9, 87}},
         40,
         {flash_colour(14), flash_colour(14 + 1), flash_colour(14 + 2)}},
        {"spinning hyper whiffed", turn(LK | HK), lv3, 0, {}, 0, {}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const GrabSeen g =
            watch_grab(MoveCase{.what = w.what, .pad = w.pad, .frames = 700, .setup = w.setup});
        EXPECT_EQ(g.kind, w.kind);
        EXPECT_EQ(g.held_at >= 0, w.kind != 0);
        EXPECT_EQ(g.releases, w.rel);
        EXPECT_EQ(g.rate, w.rate);
        EXPECT_EQ(g.flash, w.flash);
        EXPECT_GT(g.done_at, 0) << "back to neutral";
        EXPECT_EQ(vs_sys_work.gauge_lv[0] < 3 || w.kind != K_UAB, true);
    }
}

// A victim thrown up that stays higher than the thrower can reach (launched high by its
// data) leaves the thrower landing: the move ends as its end phase does, the victim not
// caught again.
TEST(Pl01Grabs, AVictimStayingHigherEndsTheMoveOnTheLanding)
{
    for (u16 buttons : {u16(LP | HP), u16(LK | HK)}) {
        SCOPED_TRACE(buttons);
        MoveCase c{.what = "launched high",
                   .pad = turn(buttons),
                   .frames = 600,
                   .setup = all({close_by, gauge(3)}),
                   .data = [](MoveData& m) {
                       for (u32 n : {u32(PL01_ATCK_FAB_UP), u32(PL01_ATCK_UAB_LAND + 3)}) {
                           PlDatAtck r = pldat_atck(0x01, n);
                           r[8] = 0;
                           r[9] = 15;
                           m.atck(n, r);
                       }
                   }};
        const GrabSeen g = watch_grab(c);
        ASSERT_EQ(g.releases.size(), 1u) << "only the throw up";
        EXPECT_EQ(g.releases[0].first, 17);
        ASSERT_GT(g.done_at, 0) << "the thrower did not fall through the floor";
        const MoveRecorder r = run_move_case(0x01, c);
        const MoveRec& end = r.recs()[g.done_at];
        EXPECT_FLOAT_EQ(end.pos[1], 0.0f) << "on the floor";
        EXPECT_EQ(r.recs()[g.done_at - 1].rb[3], buttons == (LP | HP) ? 8 : 12) << "the catch";
    }
}

namespace {
// The opponent in the air, close in front, hanging there.
void hanging_close(PlayerWork* p)
{
    PlayerWork* v = &pl_work[1];
    pl_act_set(v, ACT_JUMP_AIR);
    v->posture = 2;
    v->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
    v->pos[1] = p->pos[1];
    v->spd[0] = v->spd[1] = v->acc[0] = v->acc[1] = 0.0f;
}
} // namespace

// The normal throws by posture, lever and button, close to the opponent: the kind, or the
// normal attack the press starts instead.
TEST(Pl01Throws, ByPostureLeverAndButton)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u32 at;
        SetFn setup;
        s32 kind; // -1: the normal attack
    };
    const SetFn air = all({airborne(200.0f, 0.0f), hanging_close});
    const Row rows[] = {
        {"forward heavy punch: the punch throw", {F | HP, 0}, 0, close_by, K_NML_P},
        {"back heavy punch: the punch throw, turned about", {B | HP, 0}, 0, close_by, K_NML_P},
        {"forward heavy kick: the kick throw", {F | HK, 0}, 0, close_by, K_NML_K},
        {"forward light punch: no throw", {F | LP, 0}, 0, close_by, -1},
        {"heavy punch without a lever: no throw", {HP, 0}, 0, close_by, -1},
        {"crouching, down-forward heavy kick: the crouching throw",
         {D, D, D, DF | HK, DF},
         3,
         close_by,
         K_CROUCH_K},
        {"crouching, heavy kick without forward: no throw", {D, D, D, D | HK, D}, 3, close_by, -1},
        {"crouching heavy punch: no throw", {D, D, D, D | HP, D}, 3, close_by, -1},
        {"in the air, forward heavy punch: the air throw", {F | HP, 0}, 0, air, K_JUMP_P},
        {"in the air, down heavy punch: the air throw", {D | HP, 0}, 0, air, K_JUMP_P},
        {"in the air, forward heavy kick: never a throw", {F | HK, 0}, 0, air, -1},
        {"forward heavy punch out of reach: the normal attack", {F | HP, 0}, 0, nullptr, -1},
    };
    for (const Row& w : rows) {
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .at = w.at,
                   .act = w.kind < 0 ? ACT_NML_ATCK : ACT_CATCH,
                   .setup = w.setup};
        const s32 kind = w.kind;
        const bool back = w.pad[w.at] & B;
        c.check = [kind, back, &w](const MoveRecorder& r) {
            if (kind < 0) return;
            EXPECT_EQ(r.recs()[w.at].throw_attr, kind) << w.what;
            EXPECT_EQ(pl_work[1].throw_attr, kind) << "copied to the victim";
            if (kind == K_NML_P) {
                EXPECT_EQ(r.recs()[w.at].face, back ? 0 : 1) << "turned about";
            }
        };
        run_move_cases(0x01, {c});
    }
}

// Each throw's release: the victim's reaction and attack record, the thrower back to
// standing (the air throw to its fall); the pummelling holds hit on their signals and throw.
TEST(Pl01Throws, ReleasesAndPummels)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        SetFn setup;
        std::vector<std::pair<u8, u8>> rel;
        u8 hits_35; // the pummel's hits (attack 35 or 36 before the release)
    };
    const Row rows[] = {
        {"punch throw", {F | HP, 0}, close_by, {{2, PL01_ATCK_THROW_P}}, 0},
        {"kick throw: pummels, then throws", {F | HK, 0}, close_by, {{1, PL01_ATCK_THROW_K}}, 1},
        {"crouching throw", {D, D, D, DF | HK, DF, 0}, close_by, {{1, PL01_ATCK_THROW_CK}}, 1},
        {"air throw",
         {F | HP, 0},
         all({airborne(200.0f, 0.0f), hanging_close}),
         {{1, PL01_ATCK_THROW_AIR}},
         0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<std::pair<u8, u8>> rel;
        u8 hits = 0, was = 0, last_atck = 0;
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 200, .setup = w.setup};
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            const PlayerWork* v = &pl_work[1];
            if (v->throw_kind && v->throw_kind != was) rel.push_back({v->throw_kind, v->atck_no});
            if (!v->throw_kind && v->act == ACT_CAUGHT && v->atck_no != last_atck && v->atck_no)
                hits++;
            last_atck = v->atck_no;
            was = v->throw_kind;
        };
        const MoveRecorder r = run_move_case(0x01, c);
        EXPECT_EQ(rel, w.rel);
        EXPECT_EQ(hits, w.hits_35);
        EXPECT_NE(r.last().act, ACT_CATCH) << "the throw ended";
    }
}

// The dash runs into a throw; the thrower picks the kick throw with heavy kick or the slam
// with heavy punch; nobody choosing lets the victim go with reaction 7 on the hold's 61st
// frame. A CPU picks by the parity of nlRand at its first mash.
TEST(Pl01Throws, TheDashThrow)
{
    // The frame the dash's throw begins.
    MoveCase dash{.what = "dash", .pad = {F, 0, F, 0}, .frames = 60, .setup = close_by};
    const MoveRecorder d = run_move_case(0x01, dash);
    const int at = d.first_act(ACT_CATCH);
    ASSERT_GT(at, 0) << "the dash ran into the opponent";
    EXPECT_EQ(d.recs()[at].throw_attr, K_DASH);
    EXPECT_GT(d.first_act(ACT_DASH), 0);

    struct Row {
        const char* what;
        u16 button;
        u8 anim;
        std::pair<u8, u8> rel;
        int rel_frame; // frames into the hold, -1 not checked
    } rows[] = {
        {"heavy kick: the kick throw", HK, PL01_TH_DASH_K, {1, PL01_ATCK_THROW_K}, -1},
        {"heavy punch: the slam", HP, PL01_TH_DASH_END, {2, PL01_ATCK_THROW_P}, -1},
        {"nobody chooses: reaction 7 on the 61st frame", 0, PL01_TH_DASH, {7, 39}, 61},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = {F, 0, F};
        pad.resize(static_cast<size_t>(at) + 1, 0);
        for (int k = 0; k < 10; k++) pad.push_back(w.button);
        pad.push_back(0);
        int released = -1;
        std::pair<u8, u8> rel{};
        MoveCase c{.what = w.what, .pad = pad, .frames = 200, .setup = close_by};
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const PlayerWork* v = &pl_work[1];
            if (released < 0 && v->throw_kind) {
                released = static_cast<int>(r.last().frame);
                rel = {v->throw_kind, v->atck_no};
            }
        };
        const MoveRecorder r = run_move_case(0x01, c);
        bool played = false;
        for (const MoveRec& m : r.recs())
            played = played || (m.anim_set == PL01_SET_GRAB && m.anim_no == w.anim);
        EXPECT_TRUE(played);
        EXPECT_EQ(rel, w.rel);
        if (w.rel_frame >= 0) {
            EXPECT_EQ(released - at, w.rel_frame) << "the 61st frame of the hold";
        }
    }

    // The CPU: the branch by the parity of the first nlRand drawn at its mash.
    for (u32 seed : {1u, 2u, 3u, 4u}) {
        bool odd = false;
        MoveCase c{.what = "cpu", .pad = {F, 0, F, 0}, .frames = 200, .setup = close_by};
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (static_cast<int>(r.last().frame) != at) return;
            p->cpu = 1;
            nlRandomSeed(seed);
            odd = nlRand() & 1;
            nlRandomSeed(seed);
        };
        const MoveRecorder r = run_move_case(0x01, c);
        bool kick = false, slam = false;
        for (const MoveRec& m : r.recs()) {
            kick = kick || (m.anim_set == PL01_SET_GRAB && m.anim_no == PL01_TH_DASH_K);
            slam = slam || (m.anim_set == PL01_SET_GRAB && m.anim_no == PL01_TH_DASH_END);
        }
        EXPECT_EQ(slam, odd) << seed;
        EXPECT_EQ(kick, !odd) << seed;
    }
}

// The command throw: down, down-back, back and light punch close by; up held at its end
// leaves it in a straight-up super jump, else standing.
TEST(Pl01Throws, TheCommandThrowIntoASuperJump)
{
    for (bool up : {true, false}) {
        SCOPED_TRACE(up);
        MoveCase c{.what = "command throw",
                   .pad = cat(motion({D, DB, B}, LP, 0), hold(up ? U : 0, 60)),
                   .frames = 60,
                   .at = press_at(3),
                   .act = ACT_CATCH,
                   .setup = close_by};
        c.check = [up](const MoveRecorder& r) {
            EXPECT_EQ(r.recs()[press_at(3)].throw_attr, K_COM);
            const int after = r.first_act(up ? ACT_SJUMP : ACT_STAND, press_at(3));
            ASSERT_GT(after, 0);
            if (!up) {
                EXPECT_LT(r.first_act(ACT_SJUMP, press_at(3)), 0) << "no super jump";
            }
            if (up) {
                EXPECT_EQ(pl_work[0].jump_dir, -1) << "straight up";
            }
            EXPECT_EQ(pl_work[1].throw_kind, 1);
            EXPECT_EQ(pl_work[1].atck_no, PL01_ATCK_THROW_COM);
        };
        run_move_cases(0x01, {c});
    }
}

// The slam hook: 1 only for character 0x01 thrown after the throws whose thrower already
// sounded the slam on it.
TEST(Pl01Throws, TheSlamHookByTheThrowersAttack)
{
    FightOpts o;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* v = &pl_work[1];
    PlayerWork* t = &pl_work[0];
    v->catch_partner = t;
    const std::vector<u8> yes = {37, 38, 61, 62, 65, 66, 67, 68, 76, 77, 78, 79, 84, 85, 86, 87};
    for (u32 n = 0; n < 256; n++) {
        t->atck_no = static_cast<u8>(n);
        const bool want = std::find(yes.begin(), yes.end(), n) != yes.end();
        v->kind = 0x01;
        EXPECT_EQ(pl01_catch_atck_ck(v), want ? 1 : 0) << n;
        v->kind = 0x00;
        EXPECT_EQ(pl01_catch_atck_ck(v), 0) << n;
    }
    v->kind = 0x01;
    v->catch_partner = nullptr;
    EXPECT_EQ(pl01_catch_atck_ck(v), 0);
    EXPECT_EQ(pl_tbl_entry(&pl_work[1], PLT_HOOK0), reinterpret_cast<void*>(pl01_catch_atck_ck))
        << "slot 24 of character 0x01's table";
}

namespace {
// Row 0's first colour of the fighter's palette.
u16 palette(const PlayerWork* p)
{
    return col_work[p->pal_no].col[1];
}
// Every record of the pool taken, the reserve too: no effect can be made.
void pool_full(PlayerWork*)
{
    while (work_get(nullptr, 13, 1)) {
    }
    while (work_get2(nullptr, 13, 1)) {
    }
}
} // namespace

// The form change: the mecha form, its palette rows and its command list, for a level; done
// again it brings back the normal form, palette and list. A hyper start that could make
// nothing ends the move unpaid and the form kept.
TEST(Pl01Hypers, TheFormChangeBackAndForth)
{
    const std::vector<u16> iron = motion({B, D, DB}, LK, 300);
    MoveCase c{.what = "twice", .pad = cat(iron, iron), .frames = 2 * 310, .setup = gauge(3)};
    std::vector<std::pair<u8, u16>> forms; // (form, palette) first, then standing in a new form
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const bool stand = r.last().act == ACT_STAND;
        if (forms.empty() || (stand && forms.back().first != (p->armor & MECHA)))
            forms.push_back({static_cast<u8>(p->armor & MECHA), palette(p)});
    };
    run_move_case(0x01, c);
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[0], std::make_pair(u8(0), u16(0xF001))) << "colour 0's first row";
    EXPECT_EQ(forms[1], std::make_pair(u8(MECHA), u16(0x8101))) << "the mecha rows";
    EXPECT_EQ(forms[2], std::make_pair(u8(0), u16(0xF001)));
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "a level each";

    run_move_cases(0x01, {{.what = "armoured, the flame's motion is the breath",
                           .pad = cat(iron, motion({D, DF, F}, LP)),
                           .at = static_cast<u32>(iron.size()) + press_at(3),
                           .act = ACT_SPECIAL,
                           .sp_no = SP_VODKA,
                           .setup = gauge(1)},
                          {.what = "a full pool: no flash, the level paid, the form kept",
                           .pad = iron,
                           .frames = 60,
                           .setup = all({gauge(1), pool_full}),
                           .check = [](const MoveRecorder& r) {
                               EXPECT_GE(r.first_act(ACT_HYPER), 0);
                               EXPECT_EQ(r.last().act, ACT_STAND);
                               EXPECT_EQ(vs_sys_work.gauge_lv[0], 0);
                               EXPECT_EQ(pl_work[0].armor & MECHA, 0);
                           }}});
}

// A lever variant of a jump attack started with the floor above the fighter lands it and
// starts no attack; the plain jump attacks and the dive start.
TEST(Pl01Normals, AJumpAttackOverAHigherFloorLands)
{
    struct Row {
        const char* what;
        u8 kick, strength;
        u16 lever;
        bool lands;
    } rows[] = {
        {"up medium punch", 0, 1, U, true},   {"down heavy punch", 0, 2, D, true},
        {"down light kick", 1, 0, D, true},   {"forward heavy punch", 0, 2, F, true},
        {"plain heavy kick", 1, 2, 0, false}, {"the dive", 0, 0, D, false},
    };
    FightOpts o;
    o.chars[0] = 0x01;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        airborne(10.0f, -2.0f)(p);
        p->floor_y = 40.0f;
        p->atck_type = 1;
        p->atck_kick = w.kick;
        p->strength = w.strength;
        p->atck_lever = w.lever;
        p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_NML_ATCK);
        pl_tbl_call(p, PLT_ATCK_SET);
        if (w.lands) {
            EXPECT_EQ(p->act, ACT_LAND);
            EXPECT_FLOAT_EQ(p->pos[1], 40.0f);
            EXPECT_EQ(p->anim_set, 1) << "the landing, no attack";
        } else {
            EXPECT_EQ(p->act, ACT_NML_ATCK);
            EXPECT_TRUE(p->anim_set == PL01_SET_JUMP_P || p->anim_set == PL01_SET_JUMP_K);
        }
    }
}

namespace {
// Whether the flame (of slot 0) registered with the hit detection in the frame just run.
bool flame_registered()
{
    for (u32 k = 0; k < hit_work_cnt[2]; k++) {
        const Work* w = hit_work_w[0][k];
        if (w && w->obj_id == 0x0101) return true;
    }
    return false;
}
struct FlameRun {
    std::string regs; // per frame of the flame: R registered, . not, F fading
    int breath_end = -1;
    u8 flame_end = 0;
};
FlameRun flame_run(u8 strength, std::function<void(MoveData&)> data = nullptr,
                   std::function<void(PlayerWork*, int)> at = nullptr)
{
    FlameRun f;
    MoveCase c{.what = "flame",
               .cpu_sp = SP_VODKA,
               .cpu_strength = strength,
               .frames = 300,
               .setup = mecha_form,
               .data = std::move(data)};
    int born = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const MoveObj* o = obj_of(r.last(), 0x0101);
        const int k = static_cast<int>(r.last().frame);
        if (o && born < 0) born = k;
        if (o) f.regs += o->rb[1] ? 'F' : flame_registered() ? 'R' : '.';
        if (born >= 0 && f.breath_end < 0 && r.last().act != ACT_SPECIAL) f.breath_end = k;
        f.flame_end = local(p)->flame_end;
        if (at && born >= 0) at(p, k - born);
    };
    run_move_case(0x01, c);
    return f;
}
std::string reps(char ch, size_t n)
{
    return std::string(n, ch);
}
// The flame's animation with no flagged frame, or with flags only on the frames it reaches
// on its registering frames once its time is out.
void flame_no_flags(MoveData& m)
{
    m.anim(PL01_SET_CMD, PL01_CMD_FLAME,
           {MoveFrame{.time = 4, .hit = 3}, MoveFrame{.time = 4, .hit = 3}});
}
} // namespace

// The flame registers on each of its first 30 (light) or 60 (heavy) frames, then every other
// frame; it fades at the first flagged frame it reaches once its time is out, or 30 frames
// on at the latest, and the breath ends once it has gone.
TEST(Pl01Flame, TimeThenEveryOtherFrameThenTheFade)
{
    for (u8 s : {0, 1}) {
        SCOPED_TRACE(int(s));
        const size_t t = s ? 60 : 30;
        const FlameRun f = flame_run(s, flame_no_flags);
        std::string want = reps('R', t);
        for (int k = 0; k < 15; k++) want += ".R"; /* 30 frames past the time */
        ASSERT_GE(f.regs.size(), want.size() + 1) << f.regs;
        EXPECT_EQ(f.regs.substr(0, want.size()), want) << "by the limit, its data flagging nothing";
        EXPECT_EQ(f.regs.substr(want.size()).find_first_not_of('F'), std::string::npos) << f.regs;
        EXPECT_EQ(f.flame_end, 1);
        EXPECT_GT(f.breath_end, 0) << "the breath ended";

        // The default data flags every other frame record: the fade starts at the first one
        // past the time.
        const FlameRun g = flame_run(s);
        ASSERT_GT(g.regs.size(), t);
        EXPECT_EQ(g.regs.substr(0, t), reps('R', t));
        const size_t fade = g.regs.find('F');
        ASSERT_NE(fade, std::string::npos);
        EXPECT_LE(fade, t + 8) << g.regs;
        EXPECT_GT(g.breath_end, 0);
    }
}

// Flags reached only on its registering frames past its time (which the fade never saw):
// the fade starts at the first of them all the same, and the breath ends.
TEST(Pl01Flame, FlagsOnTheRegisteringFramesStillFade)
{
    const FlameRun f = flame_run(0, [](MoveData& m) {
        // Frames of 2: past the time (30), one is reached on each registering frame.
        std::vector<MoveFrame> fs;
        fs.push_back(MoveFrame{.time = 1, .hit = 3});
        for (int k = 0; k < 40; k++) fs.push_back(MoveFrame{.time = 2, .flag = 1, .hit = 3});
        m.anim(PL01_SET_CMD, PL01_CMD_FLAME, fs);
    });
    const size_t fade = f.regs.find('F');
    ASSERT_NE(fade, std::string::npos) << f.regs;
    EXPECT_LE(fade, 33u) << f.regs;
    EXPECT_GT(f.breath_end, 0);
    EXPECT_EQ(f.flame_end, 1);
}

// Struck by another attack the flame fades at once; its owner knocked out of the special
// ends it without a fade, and the flame-ended flag is set all the same.
TEST(Pl01Flame, StruckAndTheOwnerKnockedOut)
{
    const FlameRun s = flame_run(1, nullptr, [](PlayerWork*, int k) {
        if (k != 10) return;
        for (Work* w = work_top[1]; w; w = w->next)
            if (w->obj_id == 0x0101) w->struck = 1;
    });
    EXPECT_EQ(s.regs.substr(0, 12), reps('R', 11) + "F") << s.regs;
    EXPECT_GT(s.breath_end, 0);

    const FlameRun k = flame_run(1, nullptr, [](PlayerWork* p, int at) {
        if (at == 10) pl_act_set(p, ACT_STAND);
    });
    EXPECT_EQ(k.regs.find('F'), std::string::npos) << "no fade";
    EXPECT_LE(k.regs.size(), 13u) << k.regs;
    EXPECT_EQ(k.flame_end, 1);
}

// The banish strike's hit object: made at the second step, riding on the fighter; it keeps
// its boxes but stands still during the fighter's hit stop, and ends in the frame after the
// fighter's animation changed.
TEST(Pl01Banish, TheHitObject)
{
    MoveCase c{.what = "banish", .pad = motion({F, D, DF}, LP), .frames = 40};
    const MoveRecorder r = run_move_case(0x01, c);
    int made = -1;
    for (size_t k = 0; k < r.recs().size() && made < 0; k++)
        if (r.recs()[k].made(0x0100, 1)) made = static_cast<int>(k);
    ASSERT_GT(made, 0);
    const MoveObj* o = obj_of(r.recs()[made], 0x0100);
    EXPECT_EQ(o->atck_no, PL01_ATCK_BANISH);
    EXPECT_EQ(o->anim_set, PL01_SET_OBJ);
    EXPECT_FLOAT_EQ(o->pos[0], r.recs()[made].pos[0]);
    EXPECT_EQ(r.last().count(0x0100, 1), 0) << "gone with the strike";

    int changed = -1;
    u32 held_at = 0;
    bool still = true;
    MoveCase h = c;
    h.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const MoveObj* ob = obj_of(rec.last(), 0x0100);
        if (!ob) return;
        const int k = static_cast<int>(rec.last().frame);
        if (ob->made) {
            p->catch_cnt = 6; // a hit stop
            held_at = ob->frame_at;
        } else if (p->catch_cnt) {
            still = still && ob->frame_at == held_at;
        } else if (changed < 0) {
            pl_char_set(p, 0, 0); // as a hit would
            changed = k;
        }
    };
    const MoveRecorder hr = run_move_case(0x01, h);
    EXPECT_TRUE(still) << "no step in the hit stop";
    ASSERT_GT(changed, 0);
    const MoveObj* e = obj_of(hr.recs()[changed + 1], 0x0100);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rb[0], 2) << "ended the frame after";
    EXPECT_EQ(e->shown, 0);
    EXPECT_EQ(hr.recs()[changed + 2].count(0x0100, 1), 0) << "and freed";
}

// A normal attack's row: its animation, attack number and gauge class on its first frame
// (the strength's, but the medium class for the light back punch, dive and down kick).
TEST(Pl01Normals, StanceButtonStrengthAndLever)
{
    struct Want {
        const char* what;
        std::vector<u16> pad;
        u8 set, no, atck, gain;
        SetFn setup = nullptr;
    };
    const SetFn air = airborne(300.0f, 2.0f), sair = airborne(300.0f, 2.0f, true);
    const Want rows[] = {
        {"stand light punch", {LP}, PL01_SET_STAND_P, 0, 0, 0},
        {"stand light punch with back: the turning punch",
         {B | LP},
         PL01_SET_STAND_P,
         PL01_NML_BACK_LP,
         23,
         1},
        {"stand heavy punch", {HP}, PL01_SET_STAND_P, 2, 2, 2},
        {"stand heavy kick", {HK}, PL01_SET_STAND_K, 2, 5, 2},
        {"crouch light punch", {D | LP}, PL01_SET_CROUCH_P, 0, 6, 0},
        {"crouch heavy kick", {D | HK}, PL01_SET_CROUCH_K, 2, 11, 2},
        {"jump light punch", {LP}, PL01_SET_JUMP_P, 0, 12, 0, air},
        {"jump light punch with down: the dive",
         {D | LP},
         PL01_SET_JUMP_P,
         PL01_NML_DIVE,
         21,
         1,
         air},
        {"jump heavy punch with forward",
         {F | HP},
         PL01_SET_JUMP_P,
         PL01_NML_JUMP_FWD_HP,
         18,
         2,
         air},
        {"jump heavy punch with down",
         {D | HP},
         PL01_SET_JUMP_P,
         PL01_NML_JUMP_DOWN_HP,
         20,
         2,
         air},
        {"jump light kick with down", {D | LK}, PL01_SET_JUMP_K, PL01_NML_JUMP_DOWN_LK, 22, 1, air},
        {"jump heavy kick", {HK}, PL01_SET_JUMP_K, 2, 17, 2, air},
        {"super jump heavy punch", {HP}, PL01_SET_JUMP_P, 2, 14, 2, sair},
    };
    for (const Want& w : rows) {
        MoveCase c{.what = w.what, .pad = cat(w.pad, {0}), .at = 0, .act = ACT_NML_ATCK};
        c.setup = w.setup;
        c.check = [&w](const MoveRecorder& r) {
            EXPECT_EQ(r.recs()[0].anim_set, w.set) << w.what;
            EXPECT_EQ(r.recs()[0].anim_no, w.no) << w.what;
            EXPECT_EQ(r.recs()[0].atck_no, w.atck) << w.what;
            EXPECT_EQ(r.recs()[0].gain_class, w.gain) << w.what;
        };
        run_move_cases(0x01, {c});
    }
}

// The dive drops forward on its marker, lands with a quake, and ends standing; the jump's
// kick half of air_atck is spent, the chain table is j_hp_tbl though it began in a super
// jump.
TEST(Pl01Normals, TheDive)
{
    MoveCase c{
        .what = "dive", .pad = {D | LP, 0}, .frames = 80, .setup = airborne(300.0f, 2.0f, true)};
    c.check = [](const MoveRecorder& r) {
        const MoveRec& m0 = r.recs()[0];
        EXPECT_EQ(m0.rb[2], 2);
        EXPECT_EQ(m0.sjump, 0);
        EXPECT_EQ(m0.spd[0], 0.0f) << "from still";
        int drop = -1, land = -1;
        for (const MoveRec& m : r.recs()) {
            if (drop < 0 && m.rb[3] == 1) drop = static_cast<int>(m.frame);
            if (land < 0 && m.anim_no == PL01_NML_DIVE_LAND) land = static_cast<int>(m.frame);
        }
        ASSERT_GT(drop, 0);
        EXPECT_GT(r.recs()[drop].spd[0], 0.0f) << "forward, facing +x";
        EXPECT_LT(r.recs()[drop].spd[1], -17.0f);
        ASSERT_GT(land, drop);
        EXPECT_FLOAT_EQ(r.recs()[land].pos[1], 0.0f);
        EXPECT_EQ(r.recs()[land].posture, 0);
        EXPECT_EQ(r.last().act, ACT_STAND);
    };
    run_move_cases(0x01, {c});
    FightOpts o;
    o.chars[0] = 0x01;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    airborne(300.0f, 2.0f, true)(p);
    p->atck_type = 2;
    p->atck_kick = 0;
    p->strength = 0;
    p->atck_lever = D;
    p->air_atck = 0x11;
    act_st_set(p, ACT_NML_ATCK);
    pl_tbl_call(p, PLT_ATCK_SET);
    EXPECT_EQ(p->air_atck, 0x01) << "the kick half spent";
    const u8 j_hp[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(p->chain_tbl);
    EXPECT_EQ(memcmp(p->chain_tbl.get(), j_hp, 4), 0);
}

// The dash: by form its speed and braking over 30 frames, then its stop; the back dash
// does nothing.
TEST(Pl01Dash, SpeedsByFormAndNoBackDash)
{
    for (int form = 0; form < 2; form++) {
        SCOPED_TRACE(form);
        const f32 spd = form ? 5.8333333f : 10.833333f, acc = form ? -0.104166664f : -0.3125f;
        MoveCase c{.what = "dash",
                   .pad = {F, 0, F, 0},
                   .frames = 60,
                   .setup = form ? SetFn(mecha_form) : SetFn()};
        const MoveRecorder r = run_move_case(0x01, c);
        size_t k = 0;
        while (k < r.recs().size() && !(r.recs()[k].act == ACT_DASH && r.recs()[k].spd[0] != 0.0f))
            k++;
        ASSERT_LT(k + 31, r.recs().size());
        constexpr int DASH_TIME = 30;
        for (int t = 0; t < DASH_TIME; t++)
            EXPECT_NEAR(r.recs()[k + t].spd[0], spd + t * acc, 1e-4) << t;
        EXPECT_EQ(r.recs()[k + DASH_TIME - 1].anim_set, PL01_SET_DASH);
        EXPECT_EQ(r.recs()[k + DASH_TIME].anim_no, PL01_TH_DASH_STOP) << "the stop after 30";
        EXPECT_EQ(r.recs()[k + DASH_TIME].anim_set, PL01_SET_GRAB);
    }
    run_move_cases(0x01, {{.what = "the back dash: standing at once",
                           .pad = {B, 0, B, 0},
                           .frames = 6,
                           .check = [](const MoveRecorder& r) {
                               for (const MoveRec& m : r.recs()) EXPECT_NE(m.act, ACT_BACK_DASH);
                           }}});
}

// The team slots, the win pose by param, the tag-in kick and the launcher, the taunt and
// the snapback.
TEST(Pl01Ordinary, TeamSlotsWinTagInLauncherTauntSnapback)
{
    FightOpts o;
    o.chars[0] = 0x01;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    const u8 assist[3] = {SP_LARIAT, SP_POWERBOMB, SP_RUSSIAN};
    const u8 assist_lv[3] = {1, 0, 1};
    for (u8 t = 0; t < 3; t++) {
        for (s32 slot : {PLT_SP_UNISON, PLT_SP_GATTAI}) {
            p->assist_type = t;
            pl_tbl_call(p, slot);
            EXPECT_EQ(p->sp_no, SP_TEAM);
            EXPECT_EQ(p->act, ACT_HYPER);
        }
        p->assist_type = t;
        pl_tbl_call(p, PLT_SP_ASSIST);
        EXPECT_EQ(p->sp_no, assist[t]);
        EXPECT_EQ(p->sw_lv, assist_lv[t]) << "the assist's powerbomb is light";
        EXPECT_EQ(p->act, ACT_SPECIAL);
        pl_tbl_call(p, PLT_SP_ZERO);
        EXPECT_EQ(p->sp_no, assist[t]);
        EXPECT_EQ(p->sw_lv, 1) << "every variable counter heavy";
    }
    p->assist_type = 7;
    p->sp_no = 4;
    pl_tbl_call(p, PLT_SP_UNISON);
    EXPECT_EQ(p->sp_no, 4) << "another type keeps sp_no";

    // The win poses: won, by the frame counter's parity; lost, the one pose. (The match
    // past its fight: a win pose ends at once while the fight runs.)
    vs_sys_work.state = 8;
    for (u8 param = 0; param < 5; param++)
        for (u32 f = 0; f < 2; f++) {
            Sys->frame_cnt = f;
            pl_act_set(p, ACT_WIN);
            p->param = param;
            pl_tbl_call(p, PLT_WIN);
            const bool won = param == 0 || param == 2;
            EXPECT_EQ(p->anim_set, PL01_SET_WIN);
            EXPECT_EQ(p->anim_no, won ? (f ? 0 : 1) : 2) << int(param) << " " << f;
        }

    vs_sys_work.state = 4;
    p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_WIN);
    EXPECT_EQ(p->act, ACT_STAND) << "the fight runs again";

    // The tag-in kick: a hop speeding up forward, landing with its own landing animation.
    p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->anim_no, PL01_SP_T_KICK);
    EXPECT_EQ(p->atck_no, PL01_ATCK_T_KICK);
    EXPECT_FLOAT_EQ(p->spd[0], 14.166666f);
    EXPECT_FLOAT_EQ(p->acc[0], 0.8333333f);
    p->pos[1] = 30.0f;
    for (int k = 0; k < 40 && p->routine_no[2] == 1; k++) pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->anim_set, PL01_SET_CMD);
    EXPECT_EQ(p->anim_no, PL01_CMD_T_KICK_LAND);
    for (int k = 0; k < 40 && p->act != ACT_STAND; k++) pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->act, ACT_STAND);

    run_move_cases(0x01, {
                             {.what = "down-forward heavy punch: the launcher",
                              .pad = {DF | HP, 0},
                              .frames = 6,
                              .at = 0,
                              .act = ACT_CMD_ATCK,
                              .check =
                                  [](const MoveRecorder& r) {
                                      EXPECT_EQ(r.recs()[0].anim_set, PL01_SET_CMD);
                                      EXPECT_EQ(r.recs()[0].anim_no, PL01_CMD_UPPER);
                                      EXPECT_EQ(r.recs()[0].atck_no, PL01_ATCK_UPPER);
                                      EXPECT_EQ(r.recs()[0].posture, 1);
                                  }},
                             {.what = "the taunt stands still",
                              .pad = {LK, LK | IN_START, LK},
                              .frames = 3,
                              .check =
                                  [](const MoveRecorder& r) {
                                      EXPECT_EQ(r.recs()[2].anim_set, PL01_SET_SPEC);
                                      EXPECT_EQ(r.recs()[2].anim_no, PL01_SP_TAUNT);
                                      EXPECT_EQ(r.recs()[2].spd[0], 0.0f);
                                  }},
                             {.what = "the snapback's flash spends the level",
                              .pad = motion({D, DF, F}, PA, 40),
                              .frames = 40,
                              .setup = gauge(1),
                              .check =
                                  [](const MoveRecorder& r) {
                                      const int k = r.first_act(ACT_HYPER);
                                      ASSERT_GE(k, 0);
                                      EXPECT_EQ(r.recs()[k].sp_no, SP_SNAPBACK);
                                      EXPECT_EQ(r.recs()[k + 1].atck_no, PL01_ATCK_SNAPBACK);
                                      EXPECT_EQ(vs_sys_work.gauge_lv[0], 0);
                                  }},
                         });
}

// The delayed hyper by form: the running grab in both, the spinning one (three levels) in
// the normal form, the rising one in the mecha form; never the form change.
TEST(Pl01Delay, TheMembersCheckByForm)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 gauge;
        bool mecha;
        s32 want;
    } rows[] = {
        {"running grab", turn(LP | HP, 0), 1, false, SP_FAB},
        {"running grab armoured", turn(LP | HP, 0), 1, true, SP_FAB},
        {"spinning hyper", turn(LK | HK, 0), 3, false, SP_UAB},
        {"spinning hyper, a level short", turn(LK | HK, 0), 2, false, -1},
        {"rising hyper", turn(LK | HK, 0), 1, true, SP_BLIZZARD},
        {"form change: never", motion({B, D, DB}, LK, 0), 3, false, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[2] = 0x01; // the waiting member
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        if (w.mecha) q->armor |= MECHA;
        vs_sys_work.gauge_lv[0] = w.gauge;
        q->posture = 0;
        q->sp_no_keep = 0xEE;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : w.pad) {
            const u16 abs = word; // facing +x: forward is the absolute back bit
            const u16 h = abs & 0x0C00;
            u16 a = abs & static_cast<u16>(~0x0C00);
            if (h == 0x0800) a |= 0x0400;
            if (h == 0x0400) a |= 0x0800;
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = a;
            q->sw_mnow = word;
            q->sw_new = static_cast<u16>(a & ~old);
            q->sw_mnew = static_cast<u16>(word & ~q->sw_mold);
            old = a;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        EXPECT_EQ(got != nullptr, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(q->sp_no_keep, w.want);
        }
    }
}

// A CPU's strength byte past light and heavy is taken as light wherever a move indexes a
// table by it, and named once.
TEST(Pl01Commands, ACpuStrengthPastTheTablesIsLight)
{
    testing::internal::CaptureStderr();
    run_move_cases(0x01, {{.what = "banish at strength 7",
                           .cpu_sp = SP_BANISH,
                           .cpu_strength = 7,
                           .frames = 6,
                           .check = [](const MoveRecorder& r) {
                               const int k = r.first_act(ACT_SPECIAL);
                               ASSERT_GE(k, 0);
                               EXPECT_EQ(r.recs()[k].anim_no, PL01_SP_BANISH);
                           }}});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("sw_lv indexed by 7"), std::string::npos) << log;
}

} // namespace home
