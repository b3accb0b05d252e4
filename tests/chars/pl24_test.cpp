// Character 0x24 on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the counter's five steps, the killerbee on the ground and once a normal jump in
// the air), the punch throw's swapped lever, the tumbling grab's kinds, its miss into the
// slide and nothing against a lying opponent, the counter stance's two counters, its end and
// the engine's parry, the killerbee's dives (five connections then the grab, the fall, the
// first aim, up held), the win poses with and without 0x26 about, the figure and the cloak,
// by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl24.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl24;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL24_SET_SPEC, H = PL24_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// In the air at height y (over the floor), moving up at vy, of a normal or super jump.
auto airborne(f32 y, f32 vy, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
PlayerWork* foe()
{
    return &pl_work[1];
}
void close_by(PlayerWork* p, f32 d = 60.0f)
{
    foe()->pos[0] = p->pos[0] + (p->face ? d : -d);
}
void untouchable(PlayerWork*)
{
    foe()->strike_safe = 255;
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
bool phase_seen(const MoveRecorder& r, u8 act, u8 phase)
{
    for (const MoveRec& m : r.recs())
        if (m.act == act && m.rb[2] == phase) return true;
    return false;
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// The random generator's state at which the next Rnd () & 3 is n.
void rnd_next(u32 n)
{
    for (int k = 0; k < 4096; k++) {
        const u8 hi = rnd_hi, lo = rnd_lo;
        if ((static_cast<u32>(Rnd()) & 3) == n) {
            rnd_hi = hi;
            rnd_lo = lo;
            return;
        }
    }
    ADD_FAILURE() << "no state gives " << n;
}
} // namespace

// Each special and hyper from its motion, and from the CPU: the strength by the button (two
// buttons at once heavy), a
// hyper with an empty gauge falling through to the special of its motion, the killerbee in the
// air once a normal jump (any number of times in a super jump), the air moves only in the air.
TEST(Pl24Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
        std::function<void(PlayerWork*)> setup = nullptr;
    };
    const auto used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const std::vector<Row> rows = {
        {"spike light", motion({F, D, DF}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_SPIKE, 48, S, 0},
        {"spike heavy", motion({F, D, DF}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_SPIKE, 50, S, 2},
        {"arrow heavy", motion({D, DF, F}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_ARROW, 53, S, 6},
        {"knuckle light", motion({D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_KNUCKLE, 54, S,
         8},
        {"knuckle heavy", motion({D, DF, F}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_KNUCKLE, 56, S,
         10},
        {"hooligan heavy", motion({D, DB, B}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_HOOLIGAN, 63, S,
         11},
        {"revenge: five steps", motion({F, DF, D, DB, B}, HP), -1, 1, false, 0, ACT_SPECIAL,
         SP_REVENGE, 0xFF, S, PL24_SP_REVENGE_H},
        {"revenge's last three steps: the knuckle's motion backward has no move",
         motion({D, DB, B}, LP), -1, 0, false, 0, 0xFF, 0, 0, 0, 0},
        {"strike in the air", motion({D, DB, B}, LK), -1, 0, true, 0, ACT_SPECIAL, SP_STRIKE, 71, S,
         24},
        {"drill in the air", motion({D, DF, F}, HK), -1, 1, true, 0, ACT_SPECIAL, SP_DRILL, 69, S,
         21},
        {"drill again in a normal jump: none", motion({D, DF, F}, HK), -1, 1, true, 0, 0xFF, 0, 0,
         0, 0, used(false)},
        {"smasher", motion({D, DF, F}, LK | HK), -1, 1, false, 1, ACT_HYPER, SP_SMASHER, 64, S, 15},
        {"smasher without gauge: a heavy arrow", motion({D, DF, F}, LK | HK), -1, 1, false, 0,
         ACT_SPECIAL, SP_ARROW, 53, S, 6},
        {"shaft", motion({D, DB, B}, LK | HK), -1, 1, false, 1, ACT_HYPER, SP_SHAFT, 98, H, 15},
        {"killerbee", motion({D, DB, B}, LP | HP), -1, 1, false, 1, ACT_HYPER, SP_KILLERBEE, 78, H,
         12},
        {"killerbee in a normal jump", motion({D, DB, B}, LP | HP), -1, 1, true, 1, ACT_HYPER,
         SP_KILLERBEE, 78, H, 12},
        {"killerbee again in a normal jump: none", motion({D, DB, B}, LP | HP), -1, 0, true, 1,
         0xFF, 0, 0, 0, 0, used(false)},
        {"killerbee again in a super jump", motion({D, DB, B}, LP | HP), -1, 1, true, 1, ACT_HYPER,
         SP_KILLERBEE, 78, H, 12, used(true)},
        {"CPU spike heavy", {}, SP_SPIKE, 1, false, 0, ACT_SPECIAL, SP_SPIKE, 50, S, 2},
        {"CPU arrow light", {}, SP_ARROW, 0, false, 0, ACT_SPECIAL, SP_ARROW, 51, S, 6},
        {"CPU hooligan", {}, SP_HOOLIGAN, 0, false, 0, ACT_SPECIAL, SP_HOOLIGAN, 61, S, 11},
        {"CPU revenge light",
         {},
         SP_REVENGE,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_REVENGE,
         0xFF,
         S,
         PL24_SP_REVENGE},
        {"CPU strength byte 7 plays light",
         {},
         SP_KNUCKLE,
         7,
         false,
         0,
         ACT_SPECIAL,
         SP_KNUCKLE,
         54,
         S,
         8},
        {"CPU strike in the air", {}, SP_STRIKE, 1, true, 0, ACT_SPECIAL, SP_STRIKE, 73, S, 26},
        {"CPU smasher", {}, SP_SMASHER, 0, false, 1, ACT_HYPER, SP_SMASHER, 64, S, 15},
        {"CPU killerbee", {}, SP_KILLERBEE, 0, false, 1, ACT_HYPER, SP_KILLERBEE, 78, H, 12},
        {"CPU shaft", {}, SP_SHAFT, 0, false, 1, ACT_HYPER, SP_SHAFT, 98, H, 15},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            untouchable(p);
            if (w.setup)
                w.setup(p);
            else if (w.air && w.cpu < 0)
                airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x24, c);
        if (w.act == 0xFF) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        if (w.atck != 0xFF) {
            EXPECT_EQ(m.atck_no, w.atck);
        }
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// The punch throw swaps the lever's two sideways bits before its set-up reads them: forward is
// The jump attacks: a jump straight up (direction 255 alone) plays numbers 0-2 of its set, any
// other direction 3-5.
TEST(Pl24Normals, AJumpIsStraightUpByDirection255Alone)
{
    const struct {
        const char* what;
        u16 press;
        s8 dir;
        u8 set, no;
    } rows[] = {
        {"straight up", LP, -1, 11, 0},
        {"forward", LP, 0, 11, 3},
        {"back, a kick", HK, 1, 12, 5},
        {"direction 254: not straight up", LP, -2, 11, 3},
    };
    for (const auto& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {w.press, 0}, .frames = 10};
        c.setup = [&](PlayerWork* p) {
            untouchable(p);
            airborne(300.0f, 0.0f)(p);
            p->jump_dir = w.dir;
        };
        const MoveRecorder r = run_move_case(0x24, c);
        const int k = r.first_act(ACT_NML_ATCK);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].anim_set, w.set);
        EXPECT_EQ(r.recs()[k].anim_no, w.no);
    }
}

// recorded as a back throw (no turn), back as a forward one (the thrower turns round).
TEST(Pl24Throws, ThePunchThrowSwapsTheLever)
{
    for (const u16 lever : {F, B}) {
        SCOPED_TRACE(lever == F ? "forward" : "back");
        s32 dir = -1, face = -1;
        u8 face0 = 0;
        MoveCase c{.what = "punch throw",
                   .pad = {0, static_cast<u16>(lever | HP), 0},
                   .frames = 12,
                   .setup =
                       [&](PlayerWork* p) {
                           close_by(p, 50.0f);
                           face0 = p->face;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           if (dir < 0 && p->act == ACT_CATCH) {
                               dir = p->dir & 3;
                               face = p->face;
                           }
                       }};
        const MoveRecorder r = run_move_case(0x24, c);
        const int k = r.first_act(ACT_CATCH);
        ASSERT_GE(k, 0) << "a throw";
        EXPECT_EQ(r.recs()[k].throw_attr & 0x3F, 5);
        EXPECT_EQ(dir, lever == F ? 1 : 2) << "the bits swapped";
        EXPECT_EQ(face != face0, lever == B) << "the turn by the swapped bit";
    }
}

namespace {

constexpr f32 HOOL_DIST = 220.0f;
// The tumbling grab asked for by the CPU (a punch: the grab's button), the opponent close.
MoveCase hooligan_case(std::string what, std::function<void(PlayerWork*)> foe_set)
{
    return MoveCase{.what = std::move(what),
                    .cpu_sp = SP_HOOLIGAN,
                    .cpu_strength = 0,
                    .frames = 90,
                    .setup = [](PlayerWork* p) { close_by(p, HOOL_DIST); },
                    .each =
                        [foe_set](PlayerWork* p, const MoveRecorder&) {
                            if (p->act == ACT_SPECIAL) foe_set(foe());
                        }};
}
u8 grab_kind(const MoveRecorder& r)
{
    const int k = r.first_act(ACT_CATCH);
    return k < 0 ? 0 : r.recs()[k].throw_attr;
}
} // namespace

// The grab's kind by the victim: low (0xC4) for a crouching one, high (0xC3) for one in the
// air, for a standing one low while the fighter is no higher than half the victim's height
// above its feet; nothing at all against a lying opponent.
TEST(Pl24Hooligan, TheGrabsKindByTheVictim)
{
    struct Row {
        std::string what;
        std::function<void(PlayerWork*)> foe_set;
        u8 kind;
    };
    const std::vector<Row> rows = {
        {"crouching", [](PlayerWork* v) { v->posture = 1; }, 0xC4},
        {"airborne", [](PlayerWork* v) { v->posture = 2; }, 0xC3},
        {"standing on the floor", [](PlayerWork* v) { v->posture = 0; }, 0xC3},
        {"standing, half its height above the fighter",
         [](PlayerWork* v) {
             v->posture = 0;
             v->scale[1] = 8.0f;
         },
         0xC4},
        {"lying: no grab", [](PlayerWork* v) { v->posture = 3; }, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const MoveRecorder r = run_move_case(0x24, hooligan_case(w.what, w.foe_set));
        EXPECT_EQ(grab_kind(r), w.kind);
        if (!w.kind) {
            EXPECT_TRUE(played(r, S, PL24_SP_HOOLIGAN_STOP)) << "it lands and stops";
        }
    }
}

// A player's punch in the grab window with nobody to grab misses, lands (a hop's landing) and
// ends through the slide kick's phases; a kick in the window starts the slide kick at once.
TEST(Pl24Hooligan, AMissEndsThroughTheSlide)
{
    for (const u16 press : {LP, LK}) {
        SCOPED_TRACE(press == LP ? "punch: the miss" : "kick: the slide");
        std::vector<u16> pad = motion({D, DB, B}, HK);
        for (int k = 0; k < 8; k++) pad.push_back(0);
        pad.push_back(press);
        pad.push_back(0);
        MoveCase c{.what = "miss", .pad = pad, .frames = 160, .setup = [](PlayerWork* p) {
                       close_by(p, 600.0f);
                   }};
        const MoveRecorder r = run_move_case(0x24, c);
        EXPECT_EQ(phase_seen(r, ACT_SPECIAL, 5), press == LP) << "the miss";
        for (u8 ph : {6, 7, 8}) EXPECT_TRUE(phase_seen(r, ACT_SPECIAL, ph)) << int(ph);
        EXPECT_EQ(played(r, S, PL24_SP_SLIDE), press == LK) << "the slide's own animation";
        EXPECT_TRUE(played(r, S, PL24_SP_SLIDE_LAND));
        EXPECT_EQ(r.last().act, ACT_STAND) << "standing at the end";
    }
}

// The counter stance: the engine's parry bit held while it waits; an attack recorded against
// it (the engine writes the attack's flags over the bit) turns a heavy one into the low
// counter and a light one into the rising knee; with none the stance ends on its flag-0 frame.
TEST(Pl24Revenge, TheCountersAndTheEnd)
{
    struct Row {
        std::string what;
        u8 lv;
        bool struck;
        u8 no, atck;
    };
    const std::vector<Row> rows = {
        {"heavy, struck: the low counter", 1, true, PL24_SP_REVENGE_LOW, PL24_ATCK_REVENGE_LOW},
        {"light, struck: the rising knee", 0, true, PL24_SP_REVENGE_KNEE, PL24_ATCK_REVENGE_KNEE},
        {"no attack: the stance ends", 0, false, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool parry = false, all_parry = true;
        int stance = 0;
        MoveCase c{.what = w.what,
                   .cpu_sp = SP_REVENGE,
                   .cpu_strength = w.lv,
                   .frames = 120,
                   .setup = untouchable,
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       if (p->act != ACT_SPECIAL || p->routine_no[2] != 2) return;
                       HitWork* h = hit_w(p);
                       ASSERT_NE(h, nullptr);
                       parry = (h->flag2 & HIT_FLAG2_PARRY) != 0;
                       all_parry = all_parry && parry;
                       if (w.struck && ++stance == 10) h->flag2 = 0x0001;
                   }};
        const MoveRecorder r = run_move_case(0x24, c);
        EXPECT_TRUE(parry || w.struck) << "the parry bit while it waits";
        EXPECT_TRUE(phase_seen(r, ACT_SPECIAL, 2)) << "the stance";
        if (w.struck) {
            EXPECT_TRUE(played(r, S, w.no));
            bool armed = false;
            for (const MoveRec& m : r.recs()) armed = armed || m.atck_no == w.atck;
            EXPECT_TRUE(armed);
        } else {
            EXPECT_TRUE(all_parry);
            EXPECT_FALSE(played(r, S, PL24_SP_REVENGE_LOW));
            EXPECT_FALSE(played(r, S, PL24_SP_REVENGE_KNEE));
            EXPECT_EQ(hit_w(&pl_work[0])->flag2 & HIT_FLAG2_PARRY, 0) << "the bit cleared";
        }
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

namespace {
// The opponent held in the air at height y over the floor, rising at 0 (juggled, not falling).
void hold_in_air(PlayerWork* v, f32 y)
{
    v->pos[1] = v->floor_y + y;
    v->spd[1] = v->acc[1] = 0.0f;
}
// The killerbee asked for by the CPU with a bar of gauge, the opponent ahead.
MoveCase killerbee_case(std::string what, u32 frames = 400)
{
    return MoveCase{.what = std::move(what),
                    .cpu_sp = SP_KILLERBEE,
                    .frames = frames,
                    .setup = [](PlayerWork* p) {
                        vs_sys_work.gauge_lv[0] = 1;
                        close_by(p, 650.0f);
                    }};
}
} // namespace

// Five counted connections, then the grab (kind 6, both escapes closed), the lift, the drop
// and the throw; the player held to the screen on each surface.
TEST(Pl24Killerbee, FiveConnectionsThenTheGrab)
{
    MoveCase c = killerbee_case("five");
    std::vector<u8> left;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        hold_in_air(foe(), 250.0f);
        if (p->act == ACT_HYPER && (left.empty() || left.back() != local(p)->kb_left))
            left.push_back(local(p)->kb_left);
    };
    const MoveRecorder r = run_move_case(0x24, c);
    EXPECT_EQ(left, (std::vector<u8>{5, 4, 3, 2, 1, 0})) << "five connections counted";
    bool grab = false;
    for (const MoveRec& m : r.recs()) grab = grab || (m.act == ACT_HYPER && m.throw_attr == 0xC6);
    EXPECT_TRUE(grab);
    for (u8 ph : {5, 7, 8, 9, 10}) EXPECT_TRUE(phase_seen(r, ACT_HYPER, ph)) << int(ph);
    EXPECT_FALSE(phase_seen(r, ACT_HYPER, 12)) << "no fall";
}

namespace {
// The direction of each dive: the direction byte in the dives, each time it changes.
std::function<void(PlayerWork*, const MoveRecorder&)> dive_dirs(std::vector<u8>* dirs)
{
    return [dirs](PlayerWork* p, const MoveRecorder&) {
        if (p->act != ACT_HYPER || p->routine_no[2] != 4) return;
        if (dirs->empty() || dirs->back() != p->dir) dirs->push_back(p->dir);
    };
}
} // namespace

// A first connection the engine will not let it grab (the victim lying) ends the move in the
// fall and the miss, nothing counted.
TEST(Pl24Killerbee, AConnectionThatCannotBeGrabbedFalls)
{
    MoveCase c = killerbee_case("no grab");
    std::vector<u8> left;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        hold_in_air(foe(), 250.0f);
        if (p->act == ACT_HYPER && p->routine_no[2] == 4 && p->hit_flag) foe()->posture = 3;
        if (p->act == ACT_HYPER) left.push_back(local(p)->kb_left);
    };
    const MoveRecorder r = run_move_case(0x24, c);
    EXPECT_TRUE(phase_seen(r, ACT_HYPER, 12)) << "the fall";
    EXPECT_TRUE(played(r, H, PL24_HY_KB_MISS));
    EXPECT_FALSE(phase_seen(r, ACT_HYPER, 5)) << "no grab";
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), 5) << "nothing counted";
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// The first dive: a player holding up (or down) dives at the steepest direction allowed, 11
// facing right, 21 facing left; without it the dive aims at the opponent (held in the air
// ahead) within three steps of level.
TEST(Pl24Killerbee, UpHeldAtTheFirstDive)
{
    struct Row {
        std::string what;
        bool left;
        u16 hold;
        u8 dir;
    };
    const std::vector<Row> rows = {
        {"facing right, up", false, U, 11},
        {"facing left, up", true, U, 21},
        {"facing left, down", true, D, 21},
        {"facing right, nothing held: at the opponent", false, 0, 9},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = motion({D, DB, B}, LP | HP);
        pad.push_back(w.hold);
        std::vector<u8> dirs;
        const auto record = dive_dirs(&dirs);
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 120,
                   .setup =
                       [&](PlayerWork* p) {
                           vs_sys_work.gauge_lv[0] = 1;
                           close_by(p, w.left ? -500.0f : 500.0f);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           hold_in_air(foe(), 250.0f);
                           record(p, r);
                       }};
        run_move_case(0x24, c);
        ASSERT_FALSE(dirs.empty()) << "a dive";
        EXPECT_EQ(dirs[0], w.dir);
    }
}

// The first aim holds no surface and no direction yet: with the reflection's conditions met
// (a contact, the opponent high, near and rising) it aims at the opponent all the same.
TEST(Pl24Killerbee, TheFirstAimAimsAtTheOpponent)
{
    MoveCase c = killerbee_case("first aim", 120);
    std::vector<u8> dirs;
    const auto record = dive_dirs(&dirs);
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        record(p, r);
        if (p->act != ACT_HYPER || p->routine_no[2] != 3) return;
        foe()->pos[0] = p->pos[0] + 200.0f;
        foe()->pos[1] = p->pos[1] - 50.0f;
        foe()->spd[1] = foe()->acc[1] = 0.0f;
        p->hit_flag = HIT_RES_HIT;
    };
    chr_past_clr();
    run_move_case(0x24, c);
    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs[0], 9) << "toward the opponent, a little below level";
    EXPECT_EQ(chr_past_cnt(false), 0u);
}

namespace {
// A won (or lost, drawn) fight's pose: win kind `kind`, the random pick 3 where it draws one,
// the side's other members out, the long poses allowed by `flag`.
MoveCase win_case(std::string what, u8 kind, bool flag, u32 frames = 120)
{
    return MoveCase{
        .what = std::move(what), .frames = frames, .setup = [kind, flag](PlayerWork* p) {
            vs_sys_work.state = 8;
            vs_sys_work.win_flag = flag ? 1 : 0;
            vs_sys_work.members[0] = 1;
            close_by(p, 200.0f);
            p->routine_no[1] = p->routine_no[2] = 0;
            pl_act_set(p, ACT_WIN);
            p->param = kind;
            rnd_next(3);
        }};
}
int figures(const MoveRecorder& r)
{
    return r.last().count(OBJ_ID, 3);
}
} // namespace

// The win poses by the win kind, character 0x26 as the opponent's point or among either
// side's second and third members, and the long poses' flag: facing a point 0x26 the pose that
// turns to it; the figure only with the flag and, for a knock-out, no 0x26 behind either point;
// every other case pose 0. Two members still fighting always give a knock-out pose 0.
TEST(Pl24Win, ThePosesByKindOpponentAndFlag)
{
    struct Row {
        std::string what;
        u8 kind;
        int slot26; // the slot of the 0x26, -1 none
        bool flag;
        bool figure;
        u8 no; // the pose played first (0/0 for the figure's turn)
        u8 members = 1;
    };
    const std::vector<Row> rows = {
        {"KO, no 0x26, flag", 0, -1, true, true, PL24_STAND_FACE},
        {"KO, no 0x26, no flag", 0, -1, false, false, PL24_WIN_0},
        {"KO, point 0x26", 0, 1, true, false, PL24_WIN_KO_FACE},
        {"KO, 0x26 the opponent's second", 0, 3, true, false, PL24_WIN_0},
        {"KO, 0x26 the opponent's third", 0, 5, true, false, PL24_WIN_0},
        {"KO, 0x26 its own second", 0, 2, true, false, PL24_WIN_0},
        {"KO, two members fighting", 0, -1, true, false, PL24_WIN_0, 2},
        {"time, no 0x26, flag", 2, -1, true, true, PL24_STAND_FACE},
        {"time, 0x26 the opponent's second: the figure still", 2, 3, true, true, PL24_STAND_FACE},
        {"time, point 0x26", 2, 1, true, false, PL24_WIN_TIME_FACE},
        {"time, no flag", 2, -1, false, false, PL24_WIN_0},
        {"lost by KO", 1, -1, true, false, PL24_LOSE},
        {"draw", 4, -1, true, false, PL24_DRAW},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts f;
        if (w.slot26 >= 0) f.chars[w.slot26] = 0x26;
        MoveCase c = win_case(w.what, w.kind, w.flag);
        const auto base = c.setup;
        const u8 members = w.members;
        c.setup = [base, members](PlayerWork* p) {
            base(p);
            vs_sys_work.members[0] = members;
        };
        const MoveRecorder r = run_move_case(0x24, c, f);
        ASSERT_FALSE(r.recs().empty());
        const MoveRec& m = r.recs()[0];
        EXPECT_EQ(m.act, ACT_WIN);
        EXPECT_EQ(m.anim_set, w.figure ? PL24_SET_STAND : PL24_SET_WIN);
        EXPECT_EQ(m.anim_no, w.no);
        EXPECT_EQ(figures(r) > 0, w.figure);
        if (w.figure) {
            EXPECT_EQ(r.last().anim_set, PL24_SET_WIN) << "the final pose once the figure stands";
            EXPECT_EQ(r.last().anim_no, w.kind == 2 ? PL24_WIN_TIME_FACE : PL24_WIN_KO_FACE);
            EXPECT_EQ(loc(r.last()).figure_up, 1);
        }
    }
}

// The figure pose holds the win (its hold count kept full); the figure rises beside the
// fighter facing it, bobs, and nothing ends it: a fighter that leaves the win pose leaves it
// standing.
TEST(Pl24Win, TheFigureStandsOnceMade)
{
    int frame = 0;
    bool hold = true;
    MoveCase c = win_case("figure", 0, true, 200);
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (++frame < 150) {
            if (frame > 1) hold = hold && p->win_hold == 255;
        } else if (frame == 150) {
            pl_stand_ret(p);
        }
    };
    const MoveRecorder r = run_move_case(0x24, c);
    EXPECT_TRUE(hold);
    const MoveRec& at = r.recs()[100];
    ASSERT_EQ(at.count(OBJ_ID, 3), 1);
    for (const MoveObj& o : at.objs)
        if (o.obj_id == OBJ_ID) {
            EXPECT_NE(o.facing, at.face) << "it faces the fighter";
            EXPECT_TRUE(o.shown);
        }
    EXPECT_EQ(r.recs()[149].count(OBJ_ID, 3), 1);
    EXPECT_EQ(r.last().count(OBJ_ID, 3), 1) << "kept past the pose";
}

// The entrance: its palette row by the colour number; the cloak thrown on its bit-7 flag
// waits shown where it fell for the fighter's next flagged frame, then flies back and up and
// blinks out; without that frame it flies once the entrance ends.
TEST(Pl24Appear, TheCloakAndThePalette)
{
    for (const bool later_flag : {true, false}) {
        SCOPED_TRACE(later_flag ? "a later flag" : "no later flag");
        int waited = 0, flew_at = -1, frame = 0;
        bool palette = false;
        MoveCase c{.what = "appear",
                   .frames = 200,
                   .setup = [](PlayerWork* p) { p->col_no = 2; },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           frame++;
                           if (p->pal_no >= 0 && p->pal_no < COL_WORK_MAX &&
                               col_work[p->pal_no].col[1] == appear_color[2][1])
                               palette = true;
                           for (const MoveObj& o : r.last().objs) {
                               if (o.obj_id != OBJ_ID) continue;
                               if (o.rb[1] == 0) waited++;
                               if (o.rb[1] == 1 && flew_at < 0) {
                                   flew_at = frame;
                                   EXPECT_GT(o.spd[1], 0.0f) << "it flies up";
                               }
                           }
                       }};
        if (!later_flag)
            c.data = [](MoveData& m) {
                m.anim(PL24_SET_APPEAR, 0,
                       {MoveFrame{.time = 10}, MoveFrame{.time = 10, .flag = 0x80},
                        MoveFrame{.time = 30}});
            };
        const MoveRecorder r = run_move_case(0x24, c, FightOpts{.entrance = true});
        EXPECT_TRUE(palette) << "the entrance palette";
        EXPECT_GT(waited, 0) << "it waits shown";
        EXPECT_GT(flew_at, 0) << "it flies";
        EXPECT_EQ(r.last().count(OBJ_ID, 3), 0) << "gone after its flight";
    }
}
} // namespace home
