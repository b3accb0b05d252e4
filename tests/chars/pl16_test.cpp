// Character 0x16 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals and air rules, the bone's one-at-a-time rule, variants and strikes, the ricochet's
// leap, wall kick and dive, the darts' pool, aim and hits, the layers' seek, the ride throw,
// the stinger's steps and box, a hyper the pool refuses, and the win poses, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace home {
namespace {
using namespace pl16;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL16_SET_SPEC, H = PL16_SET_HYPER;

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
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, sp == SP_STINGER || sp == SP_BURST ? ACT_HYPER : ACT_SPECIAL);
    };
}
PlayerWork* foe()
{
    return &pl_work[1];
}
// The opponent dx in front of the fighter.
void foe_at(PlayerWork* p, f32 dx)
{
    foe()->pos[0] = p->pos[0] + (p->face ? dx : -dx);
}
// The live records of the fighter's objects with id on list.
std::vector<Work*> objs(const PlayerWork* p, u16 id, u8 list)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == id &&
            !chr_obj_ended(wk))
            v.push_back(wk);
    return v;
}
int made(const MoveRecorder& r, u16 id, u8 list)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.list == list) n++;
    return n;
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
void idle(Work*) {}
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
} // namespace

// Each special and hyper from its motion and posture, and from the CPU; a hyper motion with an
// empty gauge falls through to the special of the same motion.
TEST(Pl16Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no, rb2;
    };
    const std::vector<Row> rows = {
        {"bone light", motion({D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_BONE, 0x30, S, 0,
         1},
        {"bone heavy", motion({D, DF, F}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_BONE, 0x30, S, 1,
         1},
        {"air bone heavy", motion({D, DF, F}, HP), -1, 1, true, 0, ACT_SPECIAL, SP_BONE, 0x30, S,
         PL16_SP_JBONE + 1, 1},
        {"spine", motion({F, D, DF}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_SPINE, 0x31, S,
         PL16_SP_SPINE, 1},
        {"ricochet light", motion({D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_RICOCHET, 0x36,
         S, PL16_SP_RICOCHET, 1},
        {"ricochet heavy", motion({D, DB, B}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_RICOCHET, 0x37,
         S, PL16_SP_RICOCHET + 1, 1},
        {"ride", motion({F, DF, D, DB, B}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_RIDE, 0x47, S,
         PL16_SP_RIDE, 0},
        {"air ride", motion({F, DF, D, DB, B}, LP), -1, 0, true, 0, ACT_SPECIAL, SP_RIDE, 0x47, S,
         PL16_SP_JRIDE, 1},
        {"stinger", motion({D, DF, F}, LP | HP), -1, 1, false, 1, ACT_HYPER, SP_STINGER, 0x43, H,
         PL16_HY_STINGER, 1},
        {"burst", motion({D, DB, B}, LP | HP), -1, 1, false, 1, ACT_HYPER, SP_BURST, 0x3E, H,
         PL16_HY_BURST, 0},
        {"air burst", motion({D, DB, B}, LP | HP), -1, 1, true, 1, ACT_HYPER, SP_BURST, 0x3E, H,
         PL16_HY_BURST, 1},
        {"stinger without gauge: a heavy bone", motion({D, DF, F}, LP | HP), -1, 1, false, 0,
         ACT_SPECIAL, SP_BONE, 0x30, S, 1, 1},
        {"CPU bone heavy", {}, SP_BONE, 1, false, 0, ACT_SPECIAL, SP_BONE, 0x30, S, 1, 1},
        {"CPU air bone", {}, SP_BONE, 0, true, 0, ACT_SPECIAL, SP_BONE, 0x30, S, PL16_SP_JBONE, 1},
        {"CPU spine", {}, SP_SPINE, 0, false, 0, ACT_SPECIAL, SP_SPINE, 0x31, S, PL16_SP_SPINE, 1},
        {"CPU ricochet heavy",
         {},
         SP_RICOCHET,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_RICOCHET,
         0x37,
         S,
         PL16_SP_RICOCHET + 1,
         1},
        {"CPU ride", {}, SP_RIDE, 0, false, 0, ACT_SPECIAL, SP_RIDE, 0x47, S, PL16_SP_RIDE, 0},
        {"CPU air ride", {}, SP_RIDE, 0, true, 0, ACT_SPECIAL, SP_RIDE, 0x47, S, PL16_SP_JRIDE, 1},
        {"CPU stinger",
         {},
         SP_STINGER,
         0,
         false,
         1,
         ACT_HYPER,
         SP_STINGER,
         0x43,
         H,
         PL16_HY_STINGER,
         1},
        {"CPU burst", {}, SP_BURST, 0, false, 1, ACT_HYPER, SP_BURST, 0x3E, H, PL16_HY_BURST, 0},
        {"CPU air burst", {}, SP_BURST, 0, true, 1, ACT_HYPER, SP_BURST, 0x3E, H, PL16_HY_BURST, 1},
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
            if (w.air && w.cpu < 0) airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x16, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        EXPECT_EQ(m.rb[2], w.rb2) << "the air version or the first phase";
    }
}

// The refusals in the check order and the air rule: one bone at a time; in a normal jump one
// air bone, ride or burst, any number in a super jump; the spine and the stinger only on the
// ground.
TEST(Pl16Commands, RefusalsAndTheAirRule)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp; // the move started, -1 none
    };
    const auto bone_out = [](PlayerWork* p) { local(p)->bone_out = 1; };
    const auto used = [](bool super) {
        return [super](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const std::vector<Row> rows = {
        {"bone", motion({D, DF, F}, LP), nullptr, SP_BONE},
        {"bone while one lives: refused", motion({D, DF, F}, LP), bone_out, -1},
        {"air bone while one lives: refused", motion({D, DF, F}, LP),
         [&](PlayerWork* p) {
             airborne(300.0f, 2.0f)(p);
             bone_out(p);
         },
         -1},
        {"air bone after an air move, normal jump", motion({D, DF, F}, LP), used(false), -1},
        {"air bone after an air move, super jump", motion({D, DF, F}, LP), used(true), SP_BONE},
        {"air ride after an air move, normal jump", motion({F, DF, D, DB, B}, LP), used(false), -1},
        {"air ride after an air move, super jump", motion({F, DF, D, DB, B}, LP), used(true),
         SP_RIDE},
        {"air burst after an air move, normal jump", motion({D, DB, B}, LP | HP), used(false), -1},
        {"air burst after an air move, super jump", motion({D, DB, B}, LP | HP), used(true),
         SP_BURST},
        {"spine in the air: none", motion({F, D, DF}, LP), airborne(300.0f, 2.0f), -1},
        {"stinger in the air: the air bone", motion({D, DF, F}, LP | HP),
         [](PlayerWork* p) {
             vs_sys_work.gauge_lv[0] = 1;
             airborne(300.0f, 2.0f)(p);
         },
         SP_BONE},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x16, c);
        int k = r.first_act(ACT_SPECIAL);
        if (k < 0) k = r.first_act(ACT_HYPER);
        if (w.sp < 0) {
            EXPECT_EQ(k, -1);
            continue;
        }
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
    }
}

// The bone's flag (local byte 4) from the shot's start to each of its ends: it fades after
// hanging, it leaves the screen, an air bone lands in its flight; a second command while it
// lives throws nothing, one after it is gone throws again.
TEST(Pl16Bone, OneAtATime)
{
    struct Row {
        const char* what;
        std::function<void(PlayerWork*)> setup;
        bool air;
        bool struck; // it hung and could strike before it ended
    };
    const Row rows[] = {
        {"it hangs, falls and fades", nullptr, false, true},
        {"it leaves the screen", nullptr, false, false},
        {"an air bone lands in its flight", airborne(10.0f, 0.0f), true, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const bool out = std::string(w.what) == "it leaves the screen";
        std::vector<u16> pad = motion({D, DF, F}, HP);
        const std::vector<u16> again = pad;
        // A second command 20 frames later, then one after 200.
        pad.resize(20, 0);
        pad.insert(pad.end(), again.begin(), again.end());
        pad.resize(200, 0);
        pad.insert(pad.end(), again.begin(), again.end());
        MoveCase c{.what = w.what, .pad = pad, .frames = 260, .setup = w.setup};
        std::vector<u8> rb1; /* the bone's sub-phase by frame */
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            u8 b = 0xFF;
            for (Work* wk : objs(p, OBJ_SHL16_00, 1)) {
                b = wk->routine_no[1];
                if (out && b == 0) wk->pos[0] = scr_work.eye[0] + (wk->facing ? 1000.0f : -1000.0f);
            }
            rb1.push_back(b);
        };
        const MoveRecorder r = run_move_case(0x16, c);
        int made_at = -1, gone_at = -1, second = -1;
        for (size_t k = 0; k < r.recs().size(); k++) {
            const MoveRec& m = r.recs()[k];
            if (m.made(OBJ_SHL16_00, 1)) {
                if (made_at < 0)
                    made_at = static_cast<int>(k);
                else if (second < 0)
                    second = static_cast<int>(k);
            }
            if (made_at >= 0 && gone_at < 0 && second < 0 && m.count(OBJ_SHL16_00, 1) == 0)
                gone_at = static_cast<int>(k);
        }
        ASSERT_GE(made_at, 0);
        ASSERT_GT(gone_at, made_at);
        for (int k = made_at; k < gone_at; k++) EXPECT_EQ(loc(r.recs()[k]).bone_out, 1) << k;
        EXPECT_EQ(loc(r.recs()[gone_at]).bone_out, 0);
        if (out)
            EXPECT_LT(second, 200) << "gone at once: the command 20 frames later threw again";
        else
            EXPECT_GT(second, 200) << "the command 20 frames later threw nothing";
        EXPECT_GT(second, gone_at);
        const bool hung =
            std::find(rb1.begin() + made_at, rb1.begin() + gone_at, 1) != rb1.begin() + gone_at;
        EXPECT_EQ(hung, w.struck);
    }
}

// The bone's variant by the thrower's posture and strength (a CPU's strength byte 2 or 3 is
// light), its place and speeds after its first frame of flight, its tilt.
TEST(Pl16Bone, TheVariantsByPostureAndStrength)
{
    struct Row {
        u8 strength;
        bool air;
        u8 variant;
        f32 ofs[2], spd[2], acc_y;
        s32 rot;
    };
    const Row rows[] = {
        {0, false, 0, {51.666664f, 102.85714f}, {16.666666f, -17.142857f}, 2.4107141f, 0},
        {1, false, 1, {96.666664f, 115.71428f}, {15.0f, -12.857142f}, 2.142857f, 0xEE00},
        {0, true, 2, {95.0f, 199.28571f}, {16.666666f, 0.0f}, 0.0f, 0},
        {1, true, 3, {66.666664f, 180.0f}, {15.0f, -12.857142f}, 0.0f, 0x1000},
        {2, false, 0, {51.666664f, 102.85714f}, {16.666666f, -17.142857f}, 2.4107141f, 0},
        {3, true, 2, {95.0f, 199.28571f}, {16.666666f, 0.0f}, 0.0f, 0},
    };
    for (const Row& w : rows) {
        for (bool left : {false, true}) {
            SCOPED_TRACE(testing::Message() << "strength " << int(w.strength) << " air " << w.air
                                            << " facing left " << left);
            f32 at[2] = {};
            bool seen = false;
            MoveCase c{.what = "bone", .frames = 12};
            c.setup = [&](PlayerWork* p) {
                if (left) {
                    std::swap(p->pos[0], foe()->pos[0]);
                    p->face = 0;
                    p->facing = 0;
                }
                if (w.air) airborne(300.0f, 0.0f)(p);
                started(SP_BONE, w.strength)(p);
            };
            c.each = [&](PlayerWork* p, const MoveRecorder&) {
                if (seen) return;
                at[0] = p->pos[0];
                at[1] = p->pos[1];
                for (Work* wk : objs(p, OBJ_SHL16_00, 1)) {
                    seen = true;
                    const f32 dir = p->face ? 1.0f : -1.0f;
                    EXPECT_EQ(wk->param, w.variant);
                    EXPECT_NEAR(wk->pos[0] - at[0], dir * (w.ofs[0] + w.spd[0]), 0.01f);
                    EXPECT_NEAR(wk->pos[1] - at[1], w.ofs[1] + w.spd[1], 0.01f);
                    EXPECT_NEAR(wk->spd[0], dir * w.spd[0], 0.001f);
                    EXPECT_NEAR(wk->spd[1], w.spd[1] + w.acc_y, 0.001f);
                    EXPECT_EQ(wk->rot[2], w.rot);
                    EXPECT_EQ(wk->hit_class[0], 0) << "harmless in its flight";
                }
            };
            run_move_case(0x16, c);
            EXPECT_TRUE(seen);
        }
    }
}

// The hanging bone: each connection re-arms it 8 frames later, the third lets it fall; struck
// by an opposing attack it falls at once, hits left or not; after 60 frames it falls.
TEST(Pl16Bone, TheStrikesWhileItHangs)
{
    struct Row {
        const char* what;
        int connect_every; // frames between connections written into the bone, 0 none
        int struck_at;     // the strike frame it is struck on, -1 never
        int falls_after;   // strike frames before it falls
        int arms;          // arming after its throw
    };
    const Row rows[] = {
        {"no connection: 60 frames", 0, -1, 60, 0},
        {"connecting each time it is armed: three strikes", 1, -1, 3 * 8, 2},
        {"struck with its hits left", 0, 5, 6, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int strike_frames = 0, arms = 0, fell = -1;
        u16 last_cnt = 0;
        std::vector<int> armed_at;
        MoveCase c{.what = w.what, .frames = 160};
        c.setup = [&](PlayerWork* p) {
            started(SP_BONE, 0)(p);
            foe_at(p, -200.0f); /* out of reach */
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            for (Work* wk : objs(p, OBJ_SHL16_00, 1)) {
                if (wk->routine_no[1] == 2 && fell < 0) fell = strike_frames;
                if (wk->routine_no[1] != 1) continue;
                const u16 cnt = vs_sys_work.atck_cnt[0];
                if (strike_frames > 0 && cnt != last_cnt) {
                    arms++;
                    armed_at.push_back(strike_frames);
                }
                last_cnt = cnt;
                if (w.connect_every && !wk->hit_flag) wk->hit_flag = HIT_RES_HIT;
                if (strike_frames == w.struck_at) wk->struck = 1;
                strike_frames++;
            }
        };
        run_move_case(0x16, c);
        EXPECT_EQ(fell, w.falls_after);
        EXPECT_EQ(arms, w.arms);
        for (size_t i = 0; i < armed_at.size(); i++)
            EXPECT_EQ(armed_at[i], 8 * static_cast<int>(i + 1)) << i;
    }
}
// The ricochet's leap: x carried with the camera's eye (by what the eye moved since the last
// frame, kept in local 0) on top of its own speed; the wall kick only while the wall flag is
// set and at 222.85713 over the floor or higher; without the wall it falls and lands.
TEST(Pl16Ricochet, TheLeapAndTheWallKick)
{
    enum Wall { ENGINE, NEVER, ALWAYS };
    struct Row {
        const char* what;
        Wall wall;
        bool kick;
    };
    const Row rows[] = {
        {"the engine's wall: a kick at the screen's edge", ENGINE, true},
        {"no wall flag: it falls and lands", NEVER, false},
        {"a wall flag throughout: the kick at the first frame high enough", ALWAYS, true},
    };
    for (const Row& w : rows) {
        for (u8 lv : {0, 1}) {
            SCOPED_TRACE(testing::Message() << w.what << ", strength " << int(lv));
            MoveCase c{.what = w.what, .frames = 120, .setup = started(SP_RICOCHET, lv)};
            c.each = [&](PlayerWork* p, const MoveRecorder&) {
                if (w.wall == NEVER) p->wall_hit = 0;
                if (w.wall == ALWAYS) p->wall_hit = 1;
            };
            const MoveRecorder r = run_move_case(0x16, c);
            int kick = -1, land = -1;
            f32 drift = 0.0f;
            for (size_t k = 1; k < r.recs().size(); k++) {
                const MoveRec& m = r.recs()[k];
                const MoveRec& b = r.recs()[k - 1];
                if (m.act != ACT_SPECIAL) break;
                if (b.rb[2] == 2 && m.rb[2] == 2) {
                    const f32 moved = loc(m).camera_x - loc(b).camera_x;
                    drift += moved;
                    /* Away from the screen's edge, where the engine holds the fighter. */
                    if (std::fabs(m.pos[0] - loc(m).camera_x) < 280.0f) {
                        EXPECT_NEAR(m.pos[0] - b.pos[0], moved + b.spd[0], 0.01f) << k;
                    }
                    EXPECT_NE(m.face, r.recs()[0].face) << "turned toward the wall";
                }
                if (kick < 0 && m.rb[2] == 3) {
                    kick = static_cast<int>(k);
                    EXPECT_GE(m.pos[1] - 0.0f, b.pos[1]);
                    EXPECT_EQ(m.anim_no, PL16_SP_RICOCHET_TURN + lv);
                    EXPECT_EQ(m.face, r.recs()[0].face) << "turned back";
                }
                if (land < 0 && m.rb[2] == 6) land = static_cast<int>(k);
            }
            EXPECT_GT(std::fabs(drift), 10.0f) << "the camera moved under the leap";
            EXPECT_EQ(kick >= 0, w.kick);
            if (kick >= 0) {
                const MoveRec& m = r.recs()[kick];
                const MoveRec& b = r.recs()[kick - 1];
                const f32 floor = foe()->floor_y;
                if (w.wall == ALWAYS) {
                    EXPECT_LT(b.pos[1] - floor, 222.85713f) << "a frame sooner";
                }
                EXPECT_GE(m.pos[1] - floor, 222.85713f);
            } else {
                ASSERT_GT(land, 0);
                EXPECT_EQ(r.recs()[land].anim_no, PL16_SP_RICOCHET_LAND + lv);
            }
        }
    }
}

// The dive: each connection counts once until the next striking frame re-arms it with the
// next attack; the third springs it back off the victim with the puff; landing first ends it
// at once, its trail with it.
TEST(Pl16Ricochet, TheDivesHitsAndTheSpringBack)
{
    for (u8 lv : {0, 1}) {
        for (bool hits : {true, false}) {
            SCOPED_TRACE(testing::Message() << "strength " << int(lv) << " hits " << hits);
            std::vector<u8> atck;
            MoveCase c{.what = "dive", .frames = 120};
            c.setup = [lv](PlayerWork* p) {
                started(SP_RICOCHET, lv)(p);
                foe()->strike_safe = 255; /* only the connections written below */
            };
            c.each = [&](PlayerWork* p, const MoveRecorder&) {
                if (p->act != ACT_SPECIAL || p->routine_no[2] != 4) return;
                if (atck.empty() || atck.back() != p->atck_no) atck.push_back(p->atck_no);
                if (hits && !p->hit_flag) p->hit_flag = HIT_RES_HIT; /* it connects */
            };
            const MoveRecorder r = run_move_case(0x16, c);
            const u8 base = lv ? PL16_ATCK_DIVE_H : PL16_ATCK_RICOCHET;
            bool spring = false, puff = false, trail_after = false;
            int dive_end = -1;
            for (size_t k = 0; k < r.recs().size(); k++) {
                const MoveRec& m = r.recs()[k];
                if (m.act != ACT_SPECIAL) break;
                if (m.rb[2] == 5) spring = true;
                if (m.made(OBJ_PLS16_02, 3) && spring) puff = true;
                if (dive_end < 0 && k > 0 && r.recs()[k - 1].rb[2] == 4 && m.rb[2] != 4)
                    dive_end = static_cast<int>(k);
                if (m.rb[2] == 4) {
                    EXPECT_EQ(m.face, r.recs()[0].face);
                }
            }
            ASSERT_GT(dive_end, 0);
            const MoveRec& e = r.recs()[dive_end];
            for (const MoveObj& o : e.objs)
                if (o.obj_id == OBJ_PLS16_02 && o.param == PLS16_02_DIVE && o.shown)
                    trail_after = true;
            EXPECT_FALSE(trail_after) << "the trail ends with the dive";
            EXPECT_EQ(spring, hits);
            EXPECT_EQ(puff, hits);
            if (hits) {
                EXPECT_EQ(atck, (std::vector<u8>{base, static_cast<u8>(base + 1),
                                                 static_cast<u8>(base + 2)}));
                EXPECT_EQ(e.anim_no, PL16_SP_RICOCHET_SPRING + lv);
                EXPECT_NEAR(e.spd[0], (e.face ? 1 : -1) * (lv ? -6.6666665f : -3.3333333f) + 0.0f,
                            0.001f);
            } else {
                EXPECT_EQ(atck, std::vector<u8>{base});
                EXPECT_EQ(e.rb[2], 6) << "landed";
                EXPECT_EQ(e.anim_no, PL16_SP_RICOCHET_LAND + lv);
            }
        }
    }
}
namespace {
// A fight with 0x16 standing, the pool left with `free` records for work_get.
PlayerWork* fight(s16 free = 200)
{
    FightOpts f;
    f.chars[0] = 0x16;
    if (!fh_start(f)) return nullptr;
    fill_pool(free);
    return &pl_work[0];
}
// The direction toward a point in 32 steps (0 up, 8 toward +x), by the arc tangent of the
// standard library.
u8 dir_toward(const f32* from, const f32* to)
{
    const double a = std::atan2(double(to[1]) - from[1], double(to[0]) - from[0]);
    s32 a256 = static_cast<s32>(std::lround(a / (2.0 * M_PI) * 256.0)) & 0xFF;
    return static_cast<u8>(((64 - a256) & 0xFF) >> 3);
}
u8 circ(u8 a, u8 b)
{
    const u8 d = (a - b) & 31;
    return d > 16 ? 32 - d : d;
}
} // namespace

// The spread takes sixteen records or as many as the pool gives, stopping at the first
// refusal, and answers the last made (null when none).
TEST(Pl16Darts, AsManyAsThePoolGives)
{
    for (s16 free : {0, 1, 5, 15, 16, 40}) {
        SCOPED_TRACE(free);
        PlayerWork* p = fight(free);
        ASSERT_NE(p, nullptr);
        Work* last = shl16_01_set(p);
        const std::vector<Work*> darts = objs(p, OBJ_SHL16_01, 1);
        const size_t want = std::min<size_t>(free, 16);
        EXPECT_EQ(darts.size(), want);
        if (!want) {
            EXPECT_EQ(last, nullptr);
            continue;
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->param2, want - 1) << "the last made";
        EXPECT_EQ(darts.front(), last) << "each at the list's head";
    }
}

// Each dart turns one step at a time the short way toward where the opponent stood (the
// direction of the real arc tangent), by its turn table's frames, draws its tilt from its
// direction, and once on it turns no more; both facings. Its speed grows by 50 a frame.
TEST(Pl16Darts, EachTurnsTowardItsTarget)
{
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing -x" : "facing +x");
        PlayerWork* p = fight();
        ASSERT_NE(p, nullptr);
        if (left) {
            std::swap(p->pos[0], foe()->pos[0]);
            p->face = 0;
            p->facing = 0;
        }
        p->pos[1] = p->floor_y + 70.0f;
        shl16_01_set(p);
        std::vector<Work*> darts = objs(p, OBJ_SHL16_01, 1);
        ASSERT_EQ(darts.size(), 16u);
        const f32 target[2] = {foe()->pos[0], foe()->pos[1] + 68.571426f};
        struct Seen {
            u8 dir;
            bool on;
            int turns;
            s16 speed;
            u16 gen;
        };
        std::vector<Seen> seen(16);
        for (Work* wk : darts) seen[wk->param2] = {0xFF, false, 0, 0, work_gen[wk - work_buff]};
        int checked = 0;
        for (int f = 0; f < 40; f++) {
            std::vector<std::array<f32, 2>> before(16);
            for (Work* wk : objs(p, OBJ_SHL16_01, 1)) before[wk->param2] = {wk->pos[0], wk->pos[1]};
            fh_frame();
            for (Work* wk : objs(p, OBJ_SHL16_01, 1)) {
                Seen& s = seen[wk->param2];
                const s16 speed =
                    *reinterpret_cast<const s16*>(reinterpret_cast<const u8*>(wk->lw) + 4);
                if (s.dir == 0xFF) {
                    /* Its init ran its first frame: the pieces aiming every frame took a step. */
                    const u8 start = static_cast<u8>(2 * wk->param2);
                    const u8 want = left ? (32 - start) % 32 : start;
                    if (wk->param2 % 4 == 0)
                        EXPECT_LE(circ(wk->dir, want), 1) << int(wk->param2);
                    else
                        EXPECT_EQ(wk->dir, want) << int(wk->param2);
                } else {
                    EXPECT_EQ(speed, s.speed + 50);
                    const u8 want = dir_toward(before[wk->param2].data(), target);
                    const u8 steps = reinterpret_cast<const u8*>(wk->lw)[6];
                    if (wk->dir != s.dir) {
                        /* One step: the short way, but from 15 steps away the other. */
                        EXPECT_FALSE(s.on) << "turned again once on its target";
                        const u8 step = (wk->dir - s.dir) & 31;
                        const u8 d = (want - s.dir) & 31;
                        EXPECT_EQ(step, d < 15 ? 1 : 31) << int(want) << " from " << int(s.dir);
                        const s32 tilt = left ? (8 - wk->dir) * 2048 : (wk->dir + 8) * 2048;
                        EXPECT_EQ(wk->rot[2], tilt & 0xFFFF);
                        s.turns++;
                        checked++;
                    } else if (steps == 0 && !s.on && s.turns < 16) {
                        EXPECT_EQ(wk->dir, want) << "it stopped on its target";
                        s.on = true;
                    }
                }
                s.dir = wk->dir;
                s.speed = speed;
            }
        }
        EXPECT_GT(checked, 16) << "the darts turned";
        for (const Seen& s : seen) EXPECT_LE(s.turns, 16);
    }
}

// The first connection takes a dart to its strike: attacks 63 to 66 on the next four frames,
// one a frame, then none; the other darts fly on aiming with their own words.
TEST(Pl16Darts, TheStrikeAfterTheFirstConnection)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    shl16_01_set(p);
    std::vector<Work*> darts = objs(p, OBJ_SHL16_01, 1);
    ASSERT_EQ(darts.size(), 16u);
    fh_frame();
    for (Work* wk : darts) EXPECT_EQ(wk->atck_no, PL16_ATCK_BURST);
    Work* hit = darts[3];
    hit->hit_flag = HIT_RES_HIT;
    const u8 steps_before = reinterpret_cast<const u8*>(darts[4]->lw)[6];
    std::vector<u8> atck;
    for (int f = 0; f < 8; f++) {
        const u16 cnt = vs_sys_work.atck_cnt[0];
        fh_frame();
        if (f == 0) {
            EXPECT_EQ(hit->routine_no[0], 2) << "to its strike";
            continue;
        }
        atck.push_back(hit->atck_no);
        EXPECT_EQ(vs_sys_work.atck_cnt[0] - cnt, f <= 4 ? 1 : 0) << f;
        for (Work* wk : objs(p, OBJ_SHL16_01, 1))
            if (wk != hit) {
                EXPECT_EQ(wk->routine_no[0], 1);
            }
    }
    EXPECT_EQ(atck, (std::vector<u8>{63, 64, 65, 66, 66, 66, 66}));
    EXPECT_LT(reinterpret_cast<const u8*>(darts[4]->lw)[6], steps_before) << "another dart aims on";
}
// The layers' seek: the spine's four layers show, each frame, their frame that carries the
// fighter's overlay number, and end with the move; a number none of their frames carries (or
// the fighter naming none) ends them in the frame they start, and the flashes of the heavy
// standing punch alike.
TEST(Pl16Layers, TheSeek)
{
    struct Row {
        const char* what;
        u8 sp;     // 0xFF: the heavy standing punch
        u8 number; // the overlay number of the frames they start on, 0 as built
        u16 id;    // the layers' object id and list
        u8 list;
        int made;
        bool shown;
    };
    const Row rows[] = {
        {"the spine's layers as built", SP_SPINE, 0, OBJ_SHL16_02, 1, 4, true},
        {"the spine naming 9", SP_SPINE, 9, OBJ_SHL16_02, 1, 4, false},
        {"the spine naming none", SP_SPINE, 0xFF, OBJ_SHL16_02, 1, 4, false},
        {"the heavy punch's flashes as built", 0xFF, 0, OBJ_PLS16_01, 3, 2, true},
        {"the heavy punch naming 9", 0xFF, 9, OBJ_PLS16_01, 3, 2, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 60};
        if (w.sp == SP_SPINE) {
            c.setup = started(SP_SPINE);
        } else {
            c.pad = {HP, 0};
            c.setup = [](PlayerWork* p) { foe_at(p, 60.0f); };
        }
        if (w.number)
            c.data = [&w](MoveData& m) {
                MoveAnim* a = m.find(w.sp == SP_SPINE ? u32{S} : u32{PL16_SET_STAND_P},
                                     w.sp == SP_SPINE ? PL16_SP_SPINE : 2);
                for (MoveFrame& f : a->frames)
                    f.hold[1] = static_cast<s8>(w.number == 0xFF ? 0 : w.number);
                /* Naming none: the layers' first frames carry 0 as well, which names nothing. */
                if (w.number == 0xFF)
                    for (u32 k = 0; k < 4; k++)
                        m.find(S, PL16_SP_SPINE_LAYER + k)->frames[0].hold[1] = 0;
            };
        bool shown = false, followed = true;
        int live_after = 0, made_n = 0;
        std::vector<std::pair<const Work*, u16>> seen;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            for (Work* wk = work_top[w.list]; wk; wk = wk->next) {
                if (wk->owner.get() != static_cast<Work*>(p) || wk->obj_id != w.id) continue;
                if (w.list == 3 && wk->param == 0) continue; /* the plain flash */
                const std::pair<const Work*, u16> k = {wk, work_gen[wk - work_buff]};
                if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
                seen.push_back(k);
                made_n++;
            }
            for (Work* wk : objs(p, w.id, w.list)) {
                if (w.id == OBJ_PLS16_01 && wk->param == 0) continue; /* the plain flash */
                if (!wk->disp_on) continue;
                shown = true;
                const u8 at =
                    w.id == OBJ_SHL16_02 ? static_cast<u8>(wk->frame.hold[1]) : wk->frame.jump;
                if (at != static_cast<u8>(p->frame.hold[1])) followed = false;
            }
            if (p->act == ACT_STAND || p->act == 0)
                live_after += static_cast<int>(objs(p, w.id, w.list).size());
        };
        run_move_case(0x16, c);
        EXPECT_EQ(made_n, w.made);
        EXPECT_EQ(shown, w.shown);
        EXPECT_TRUE(followed);
        EXPECT_EQ(live_after, 0) << "none outlives the move";
    }
}
// The ride's grab: caught, the victim takes three blows (0x22, 0x22, 0x23 with sounds 4, 4,
// 6), then is let go with 0x24 on the second signal (or at the animation's end when the data
// gives none) as the rider springs off and lands; a guarded ride bounces back instead.
TEST(Pl16Ride, TheRideThrowAndTheBounce)
{
    struct Row {
        const char* what;
        bool guard, no_signal, air;
        bool caught;
    };
    const Row rows[] = {
        {"caught", false, false, false, true},
        {"caught in the air", false, false, true, true},
        {"caught, the throw's animation without its second signal", false, true, false, true},
        {"guarded: the bounce", true, false, false, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&w](PlayerWork* p) {
            if (w.air) airborne(40.0f, 0.0f)(p);
            started(SP_RIDE)(p);
            if (w.air) p->routine_no[2] = 1;
            foe_at(p, w.air ? 200.0f : 150.0f);
            if (w.guard) fh_script(1, {0x0400});
        };
        if (w.no_signal)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(PL16_SET_THROW, PL16_TH_RIDE)->frames)
                    if (f.flag == 0x80) f.flag = 0;
            };
        std::vector<u8> blows;
        int let_at = -1, bound_at = -1, damaged = 0;
        s32 vital = -1;
        u8 kind = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            PlayerWork* v = foe();
            if (p->act == ACT_CATCH && let_at < 0) {
                if (vital >= 0 && v->vital < vital && v->throw_kind != 1) damaged++;
                vital = v->vital;
                if (v->atck_no && (blows.empty() || blows.back() != v->atck_no))
                    blows.push_back(v->atck_no);
                if (v->throw_kind == 1) {
                    let_at = static_cast<int>(r.recs().size()) - 1;
                    kind = v->throw_kind;
                }
            }
            if (bound_at < 0 && p->act == ACT_SPECIAL && p->anim_no == PL16_SP_RIDE_BOUND)
                bound_at = static_cast<int>(r.recs().size()) - 1;
        };
        const MoveRecorder r = run_move_case(0x16, c);
        if (!w.caught) {
            ASSERT_GE(bound_at, 1);
            const MoveRec& b = r.recs()[bound_at];
            const MoveRec& a = r.recs()[bound_at - 1];
            EXPECT_EQ(r.first_act(ACT_CATCH), -1);
            EXPECT_NEAR(b.spd[1], 8.571428f, 0.001f);
            EXPECT_NEAR(b.acc[1], -0.6696428f, 0.001f);
            EXPECT_NEAR(b.spd[0], -0.125f * (a.spd[0] + a.acc[0]), 0.01f);
            continue;
        }
        ASSERT_GE(let_at, 0) << "let go";
        EXPECT_EQ(made(r, OBJ_PLS16_05, 3), 1) << "the grab's effect";
        EXPECT_EQ(blows, (std::vector<u8>{0x22, 0x23, 0x24})) << "the blows, then the release";
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(damaged, 3) << "three blows";
        const MoveRec& l = r.recs()[let_at];
        EXPECT_NEAR(l.spd[0], (l.face ? -1 : 1) * 5.833333f, 0.001f) << "it springs off";
        EXPECT_NEAR(l.spd[1], 12.857142f, 0.001f);
        EXPECT_GE(r.first_act(ACT_STAND, let_at), 0) << "it lands and stands";
    }
}
// The stinger: its step effect takes each marker of the fighter's animation (one step a
// marker, the marker cleared); its box arms 0x42 plus each flag of its own frames, shakes the
// screen once a connection and stands still through the fighter's hit stop; the hyper's marks
// close on the second signal, or at the animation's end when the data gives none.
TEST(Pl16Stinger, TheStepsTheBoxAndTheClose)
{
    for (bool no_signal : {false, true}) {
        SCOPED_TRACE(no_signal ? "no second signal" : "as built");
        MoveCase c{.what = "stinger", .frames = 260};
        c.setup = [](PlayerWork* p) {
            started(SP_STINGER)(p);
            foe_at(p, 50.0f);
        };
        if (no_signal)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(H, PL16_HY_STINGER)->frames)
                    if (f.flag == 0x80) f.flag = 0;
            };
        std::vector<u8> steps, box_atck;
        int quakes = 0, connections = 0, still_checked = 0, closed_at = -1, ended_at = -1;
        u8 box_hit = 0, owner_stop = 0;
        const u8* box_frame = nullptr;
        u8 box_time = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int k = static_cast<int>(r.recs().size()) - 1;
            for (Work* wk : objs(p, OBJ_PLS16_06, 3)) {
                if (steps.empty() || steps.back() != wk->routine_no[0]) {
                    if (!steps.empty()) {
                        EXPECT_EQ(p->frame.jump, 0) << "the marker taken";
                    }
                    steps.push_back(wk->routine_no[0]);
                }
            }
            for (Work* wk : objs(p, OBJ_SHL16_03, 1)) {
                if (box_atck.empty() || box_atck.back() != wk->atck_no)
                    box_atck.push_back(wk->atck_no);
                /* Each arming its own attack: a connection of each. */
                if (wk->hit_flag && wk->atck_no != box_hit) connections++;
                if (wk->hit_flag) box_hit = wk->atck_no;
                if (owner_stop > 1 && box_frame) {
                    EXPECT_EQ(wk->frame_ptr.get(), box_frame) << "still in the hit stop";
                    EXPECT_EQ(wk->frame.time, box_time);
                    still_checked++;
                }
                box_frame = wk->frame_ptr.get();
                box_time = wk->frame.time;
            }
            owner_stop = p->catch_cnt;
            /* A shake of kind 2 asked for this frame (the box's own kind; the shake is
               stopped after each frame so that the next request shows). */
            if (scr_work.quake_no == 2 && !objs(p, OBJ_SHL16_03, 1).empty()) quakes++;
            scr_work.quake_no = 0;
            if (closed_at < 0 && p->act == ACT_HYPER && p->routine_no[2] == 4) {
                closed_at = k;
                EXPECT_EQ(p->delay_time, 0);
                EXPECT_EQ(p->hyper_show_time, 0);
            }
            if (ended_at < 0 && closed_at >= 0 && p->act != ACT_HYPER) ended_at = k;
        };
        run_move_case(0x16, c);
        EXPECT_EQ(steps, (std::vector<u8>{1, 2, 3, 4})) << "one step a marker";
        EXPECT_EQ(box_atck, (std::vector<u8>{0, 0x43, 0x44, 0x45}));
        EXPECT_GT(connections, 0);
        EXPECT_EQ(quakes, connections) << "one shake a connection";
        EXPECT_GT(still_checked, 0);
        EXPECT_GE(closed_at, 0);
        EXPECT_GT(ended_at, closed_at) << "then it ends";
    }
}

// A hyper whose flash the pool cannot make ends at its flash; made or not, it pays
// one level.
TEST(Pl16Hypers, AFlashThePoolRefusesEndsPaid)
{
    struct Row {
        const char* what;
        u8 sp;
        bool air;
    };
    const Row rows[] = {
        {"stinger", SP_STINGER, false}, {"burst", SP_BURST, false}, {"air burst", SP_BURST, true}};
    for (const Row& w : rows) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << w.what << (full ? ", the pool full" : ""));
            MoveCase c{.what = w.what, .frames = 120};
            c.setup = [&w, full](PlayerWork* p) {
                if (w.air) airborne(200.0f, 0.0f)(p);
                started(w.sp)(p);
                if (w.air) p->routine_no[2] = 1;
                if (full) /* the records held back too */
                    while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
            };
            const MoveRecorder r = run_move_case(0x16, c);
            EXPECT_EQ(vs_sys_work.gauge_lv[0], 2) << "paid, the flash made or not";
            EXPECT_EQ(made(r, OBJ_SHL16_03, 1) + made(r, OBJ_SHL16_01, 1) > 0, !full);
            int out = -1;
            for (size_t k = 0; k < r.recs().size(); k++)
                if (r.recs()[k].act != ACT_HYPER) {
                    out = static_cast<int>(k);
                    break;
                }
            if (full) {
                ASSERT_GE(out, 0);
                EXPECT_LT(out, 30) << "ended at its flash";
            }
        }
    }
}

// The win poses: a won knock-out plays the emblem pose (0) or pose 1 at random while the long
// poses are allowed, else pose 1, and pose 1 with two or more members out; a won time-out
// pose 1; the lose kinds pose 2. The emblem pose holds itself and throws the emblem at its
// flag: it flies 16 frames toward the camera's centre, spinning and growing, then stands large
// with its voice and a shake of strength 3.
TEST(Pl16Win, ThePosesAndTheEmblem)
{
    struct Row {
        const char* what;
        u8 kind, flag, members;
        bool random; // pose 0 or 1 by the random numbers
        u8 no;       // else this pose
    };
    const Row rows[] = {
        {"knock-out, long poses allowed", 0, 1, 1, true, 0},
        {"knock-out, long poses not allowed", 0, 0, 1, false, PL16_WIN_POSE},
        {"knock-out, two members out", 0, 1, 2, false, PL16_WIN_POSE},
        {"time-out win", 2, 1, 1, false, PL16_WIN_POSE},
        {"lost", 1, 1, 1, false, PL16_WIN_LOSE},
        {"draw", 4, 1, 1, false, PL16_WIN_LOSE},
    };
    for (const Row& w : rows) {
        bool seen[2] = {false, false};
        for (u8 seed = 0; seed < 16; seed++) {
            SCOPED_TRACE(testing::Message() << w.what << ", seed " << int(seed));
            MoveCase c{.what = w.what, .frames = 80};
            c.setup = [&w, seed](PlayerWork* p) {
                vs_sys_work.state = VS_WIN;
                vs_sys_work.winner = 0;
                vs_sys_work.win_flag = w.flag;
                vs_sys_work.members[0] = w.members;
                rnd_lo = static_cast<u8>(rnd_lo + seed);
                pl_act_set(p, ACT_WIN);
                p->param = w.kind;
            };
            f32 spin0 = 0.0f, eye = 0.0f, bottom = 0.0f;
            int fly = 0, stay_at = -1;
            c.each = [&](PlayerWork* p, const MoveRecorder& r) {
                /* The camera the emblem saw: as it stood after the last frame. */
                const f32 eye_was = eye, bottom_was = bottom;
                eye = scr_work.eye[0];
                bottom = scr_work.bottom;
                for (Work* wk : objs(p, OBJ_PLS16_08, 3)) {
                    if (wk->routine_no[1] == 0) {
                        if (fly == 0) spin0 = static_cast<f32>(wk->rot[2]);
                        fly++;
                        EXPECT_EQ(p->win_hold, 255);
                    } else if (stay_at < 0) {
                        stay_at = static_cast<int>(r.recs().size());
                        EXPECT_FLOAT_EQ(wk->scale[0], 1.5f);
                        EXPECT_FLOAT_EQ(wk->pos[0], eye_was + (wk->facing ? 600.0f : -600.0f));
                        EXPECT_FLOAT_EQ(wk->pos[1], bottom_was + 360.0f);
                        EXPECT_EQ(scr_work.quake_no, 3);
                    }
                }
            };
            const MoveRecorder r = run_move_case(0x16, c);
            const MoveRec& m = r.recs()[1];
            ASSERT_EQ(m.anim_set, PL16_SET_WIN);
            const bool emblem = made(r, OBJ_PLS16_08, 3) > 0;
            if (!w.random) {
                EXPECT_EQ(m.anim_no, w.no);
                EXPECT_FALSE(emblem);
                continue;
            }
            ASSERT_LE(m.anim_no, 1);
            seen[m.anim_no] = true;
            EXPECT_EQ(emblem, m.anim_no == PL16_WIN_EMBLEM);
            if (emblem) {
                EXPECT_EQ(fly, 17) << "its first frame and 16 of flight";
                EXPECT_GE(stay_at, 0);
                (void)spin0;
            }
        }
        if (w.random) {
            EXPECT_TRUE(seen[0] && seen[1]) << w.what << ": both poses drawn";
        }
    }
}
// The ground throw: forward or back with the heavy punch; back turns the thrower round and
// gives the victim its former facing; the victim let go on the release's flag with 0x20;
// the throw's effect shows the frame its frame byte 11 names (one more than the frame) and
// ends on the first frame naming none, or a negative byte.
TEST(Pl16Throws, TheGroundThrowAndItsEffect)
{
    struct Row {
        const char* what;
        u16 lever;
        s8 cut; // the throw's frame 3 names this (0 as built)
        int effect_frames;
    };
    const Row rows[] = {
        {"forward", F, 0, 4},
        {"back", B, 0, 4},
        {"a negative byte on frame 3", F, -16, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {static_cast<u16>(w.lever | HP), 0}, .frames = 80};
        u8 face0 = 0;
        c.setup = [&](PlayerWork* p) {
            foe_at(p, 40.0f);
            face0 = p->face;
        };
        if (w.cut)
            c.data = [&w](MoveData& m) {
                m.find(PL16_SET_THROW, PL16_TH_NML)->frames[2].trigger = static_cast<u8>(w.cut);
            };
        std::vector<u32> shown; /* the effect's frame by the thrower's byte */
        bool frames_match = true;
        u8 let = 0;
        bool first = true;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            for (Work* wk : objs(p, OBJ_PLS16_03, 3)) {
                /* Its first frame is its set-up: the thrower's look, no effect yet. */
                if (std::exchange(first, false)) continue;
                const s8 t = static_cast<s8>(p->frame.trigger);
                if (t > 0) {
                    const u32 f = (wk->frame_ptr.addr() - wk->anim_data.addr());
                    if (shown.empty() || shown.back() != f) shown.push_back(f);
                    if (wk->anim_no != PL16_EF_THROW) frames_match = false;
                }
            }
            if (!let && foe()->throw_kind == 1) let = foe()->atck_no;
        };
        const MoveRecorder r = run_move_case(0x16, c);
        const int k = r.first_act(ACT_CATCH);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].throw_attr & 0x3F, 0);
        EXPECT_EQ(made(r, OBJ_PLS16_03, 3), 1);
        EXPECT_TRUE(frames_match);
        EXPECT_EQ(static_cast<int>(shown.size()), w.effect_frames) << "one frame each byte";
        for (size_t i = 1; i < shown.size(); i++) EXPECT_EQ(shown[i] - shown[i - 1], 8u);
        EXPECT_EQ(let, PL16_ATCK_THROW);
        const bool back = w.lever == B;
        EXPECT_EQ(r.recs()[k].face, back ? face0 ^ 1 : face0);
    }
}

// The entrance: the lid on its first frame, the hole as the fighter leaps out, then the
// landing hands the entrance back to the engine; the taunt's effect at its flag.
TEST(Pl16Effects, TheEntranceAndTheTaunt)
{
    FightOpts f;
    f.entrance = true;
    f.state = VS_APPEAR;
    MoveCase c{.what = "entrance", .frames = 120};
    int lid = -1, hole = -1, landed = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const int k = static_cast<int>(r.recs().size()) - 1;
        for (Work* wk : objs(p, OBJ_PLS16_00, 3)) {
            if (wk->param == PLS16_00_LID && lid < 0) lid = k;
            if (wk->param == PLS16_00_HOLE && hole < 0) {
                hole = k;
                EXPECT_EQ(p->anim_no, PL16_APPEAR_JUMP);
                EXPECT_FLOAT_EQ(wk->pos[1], p->floor_y);
            }
        }
        if (landed < 0 && hole >= 0 && p->routine_no[1] != 0) landed = k;
    };
    run_move_case(0x16, c, f);
    EXPECT_EQ(lid, 0);
    EXPECT_GT(hole, lid);
    EXPECT_GT(landed, hole);

    MoveCase t{.what = "taunt", .frames = 40, .setup = started(SP_CHOUHATSU)};
    const MoveRecorder r = run_move_case(0x16, t);
    EXPECT_EQ(made(r, OBJ_PLS16_07, 3), 1);
    EXPECT_GE(r.first_act(ACT_STAND, 1), 0) << "it stands at the end";
}
} // namespace home
