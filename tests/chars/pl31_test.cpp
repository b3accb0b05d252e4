// Character 0x31 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals, the swords (summon, launch, loss, the angle frame, each manner by both facings,
// stick, drop and shake), the teleport's places, the modes with their times and palettes,
// and the transformed grabs and the held throw, by case tables.
#include "game/chars/g28/pl31.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl31;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    w.push_back(0);
    return w;
}
void started(PlayerWork* p, u8 sp, u8 act)
{
    p->sp_no = sp;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, act);
}
void noop(Work*) {}
void leave_free(s16 n)
{
    while (work_rest_cnt > n) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = noop;
    }
}
int first_sp(const MoveRecorder& r)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_SPECIAL || m.act == ACT_HYPER) return m.sp_no;
    return -1;
}
const Local& loc(const MoveRec& m)
{
    return *reinterpret_cast<const Local*>(m.local);
}
// Six swords out, each in its slot.
void swords_out(PlayerWork* p)
{
    for (u8 i = 0; i < SWORDS; i++) {
        local(p)->sword_on[i] = 1;
        shl31_00_set(p, 0, i);
    }
}
const MoveObj* sword(const MoveRec& m, u8 slot, u16 id = OBJ_SWORD)
{
    for (const MoveObj& o : m.objs)
        if (o.obj_id == id && o.list == 1 && o.param2 == slot) return &o;
    return nullptr;
}
} // namespace

// Each special and hyper from its command and from the CPU (its request 10 the power mode),
// with the refusals: the mode hypers below their levels and while transformed, the summon
// with six slots full and the shot with none (the jump's allowance left unspent), a ground
// teleport with heavy kick.
TEST(Pl31Commands, FromThePadAndTheCpuWithTheRefusals)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 gauge;
        std::function<void(PlayerWork*)> state;
        s32 sp; // -1 nothing started
        bool air = false;
    };
    auto full = [](PlayerWork* p) {
        for (u8& on : local(p)->sword_on) on = 1;
    };
    auto one = [](PlayerWork* p) { local(p)->sword_on[3] = 1; };
    auto metamor = [](PlayerWork* p) {
        local(p)->metamor_on = 1;
        local(p)->glow_mode = GLOW_METAMOR;
        local(p)->glow_time = 400;
    };
    const std::vector<u16> sword = motion({F, DF, D, DB, B}, LP);
    const std::vector<Row> rows = {
        {"sword", sword, -1, 0, nullptr, SP_SWORD},
        {"sword refused with six slots full", sword, -1, 0, full, -1},
        {"tobashi", motion({D, DF, F}, HK), -1, 0, one, SP_TOBASHI},
        {"tobashi refused with no sword", motion({D, DF, F}, HK), -1, 0, nullptr, -1},
        {"tele", motion({D, DB, B}, LK), -1, 0, nullptr, SP_TELE},
        {"ground tele refused with heavy kick", motion({D, DB, B}, HK), -1, 0, nullptr, -1},
        {"grapple", motion({F, D, DF}, HP), -1, 0, nullptr, SP_GRAPPLE},
        {"metamor at level 3", motion({D, DB, B}, LP | HP), -1, 3, nullptr, SP_METAMOR},
        {"metamor refused at level 2", motion({D, DB, B}, LP | HP), -1, 2, nullptr, -1},
        {"stampede", motion({D, DF, F}, LP | HP), -1, 1, nullptr, SP_STAMPEDE},
        {"power", motion({D, DF, F}, LK | HK), -1, 1, nullptr, SP_POWER},
        {"speed", motion({D, DB, B}, LK | HK), -1, 1, nullptr, SP_SPEED},
        {"power refused at level 0", motion({D, DF, F}, LK | HK), -1, 0, nullptr, -1},
        {"power refused transformed", motion({D, DF, F}, LK | HK), -1, 1, metamor, -1},
        {"speed refused transformed", motion({D, DB, B}, LK | HK), -1, 1, metamor, -1},
        {"metamor refused transformed", motion({D, DB, B}, LP | HP), -1, 3, metamor, -1},
        {"stampede refused transformed", motion({D, DF, F}, LP | HP), -1, 1, metamor, -1},
        {"cpu sword", {}, SP_SWORD, 0, nullptr, SP_SWORD},
        {"cpu tobashi", {}, SP_TOBASHI, 0, one, SP_TOBASHI},
        {"cpu tele", {}, SP_TELE, 0, nullptr, SP_TELE},
        {"cpu grapple", {}, SP_GRAPPLE, 0, nullptr, SP_GRAPPLE},
        {"cpu metamor", {}, SP_METAMOR, 3, nullptr, SP_METAMOR},
        {"cpu 10 is the power mode", {}, SP_POWER, 1, nullptr, SP_POWER},
        {"cpu stampede", {}, SP_STAMPEDE, 1, nullptr, SP_STAMPEDE},
        {"cpu air sword refused full", {}, SP_SWORD, 0, full, -1, true},
        {"cpu air tobashi refused empty", {}, SP_TOBASHI, 0, nullptr, -1, true},
        {"cpu air sword", {}, SP_SWORD, 0, nullptr, SP_SWORD, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_air = w.air;
        }
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.state) w.state(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (w.state && p->act != ACT_SPECIAL && p->act != ACT_HYPER) w.state(p);
        };
        const MoveRecorder r = run_move_case(0x31, c);
        EXPECT_EQ(first_sp(r), w.sp);
        if (w.air && w.sp < 0) {
            for (const MoveRec& m : r.recs())
                if (m.posture == 2) {
                    EXPECT_EQ(m.air_act_used, 0) << "the allowance left";
                }
        }
    }
}

// The summon fills every empty slot on its signal; a new light punch in neutral sends the
// lowest sword alone straight ahead; leaving the neutral routine drops every following sword
// and clears its slot.
TEST(Pl31Swords, SummonLaunchAndLoss)
{
    {
        MoveCase c{.what = "summon", .frames = 40};
        c.setup = [](PlayerWork* p) {
            local(p)->sword_on[2] = 1;
            shl31_00_set(p, 0, 2);
            started(p, SP_SWORD, ACT_SPECIAL);
        };
        const MoveRecorder r = run_move_case(0x31, c);
        EXPECT_EQ(r.last().count(OBJ_SWORD, 1), 6);
        int made = 0;
        for (size_t i = 1; i < r.recs().size(); i++) made += r.recs()[i].made(OBJ_SWORD, 1);
        EXPECT_EQ(made, 5) << "only the empty slots";
        for (u8 on : loc(r.last()).sword_on) EXPECT_EQ(on, 1);
    }
    {
        MoveCase c{.what = "launch", .pad = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, LP, 0}, .frames = 30};
        c.setup = [](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
            swords_out(p);
        };
        const MoveRecorder r = run_move_case(0x31, c);
        const MoveRec& m = r.last();
        EXPECT_EQ(loc(m).sword_on[0], 0);
        for (int i = 1; i < SWORDS; i++) EXPECT_EQ(loc(m).sword_on[i], 1) << i;
        const MoveObj* s0 = sword(m, 0);
        const MoveObj* s1 = sword(m, 1);
        ASSERT_TRUE(s0 && s1);
        EXPECT_EQ(s0->rb[1], 2) << "flying";
        EXPECT_EQ(s1->rb[1], 1) << "following";
        EXPECT_NEAR(std::fabs(s0->spd[0]), 7.0f * 5.0f / 3.0f, 0.01f);
        EXPECT_NEAR(s0->spd[1], 0.0f, 0.01f);
    }
    {
        // A throw takes the fighter out of its neutral routine.
        MoveCase c{.what = "loss", .pad = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, F | HP, 0}, .frames = 30};
        c.setup = [](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 50.0f : -50.0f);
            swords_out(p);
        };
        const MoveRecorder r = run_move_case(0x31, c);
        int thrown = -1;
        for (size_t i = 0; i < r.recs().size(); i++)
            if (r.recs()[i].throwing) {
                thrown = static_cast<int>(i);
                break;
            }
        ASSERT_GE(thrown, 0);
        for (u8 on : loc(r.recs()[thrown + 2]).sword_on) EXPECT_EQ(on, 0);
        int dropped = 0;
        for (const MoveObj& o : r.recs()[thrown + 2].objs)
            dropped += o.obj_id == OBJ_SWORD && o.rb[0] == 2;
        EXPECT_EQ(dropped, 6) << "every sword drops";
    }
}

// The angle frame draws the sword along its direction: frame f shows 2f steps, mirrored
// (32 - 2f); turning round its centre it is drawn along the turn (a quarter ahead of its
// place: +8 when mirrored, where it turns toward +x, else -8). Over the 32 directions, both
// facings.
TEST(Pl31Swords, TheAngleFrameDrawsTheSwordAlongItsFlight)
{
    for (int mirrored = 0; mirrored < 2; mirrored++)
        for (u8 dir = 0; dir < 32; dir += 2) {
            SCOPED_TRACE(testing::Message() << "dir " << int(dir) << " mirrored " << mirrored);
            auto drawn = [&](u8 f) { return mirrored ? (32 - 2 * f) & 31 : (2 * f) & 31; };
            EXPECT_EQ(drawn(sword_frame(dir, mirrored)), dir);
            EXPECT_EQ(drawn(sword_turn_frame(dir, mirrored)), (dir + (mirrored ? 8 : -8)) & 31);
        }
}

// Each manner of the shot by both facings: straight ahead (the orbiting place left along its
// own direction for heavy kick), round a centre drifting ahead (light punch) or upward (heavy
// punch), and the widening curve (light kick); a facing mirrors x.
TEST(Pl31Swords, EachMannerByBothFacings)
{
    struct Row {
        std::string what;
        u8 strength, kind;
        u8 manner;
    } rows[] = {
        {"light punch: orbit ahead", 0, 0, 1},
        {"heavy punch: orbit up", 1, 0, 1},
        {"light kick: curve", 0, 1, 2},
        {"heavy kick: out", 1, 1, 3},
    };
    for (const Row& w : rows)
        for (int side = 0; side < 2; side++) {
            SCOPED_TRACE(w.what + (side ? " facing -x" : " facing +x"));
            MoveCase c{.what = w.what, .frames = 70};
            c.cpu_sp = SP_TOBASHI;
            c.cpu_strength = w.strength;
            c.cpu_kind = w.kind;
            f32 sign = 1.0f;
            c.setup = [&](PlayerWork* p) {
                // The opponent far off on the side the fighter is to face.
                const f32 d = side ? -1200.0f : 1200.0f;
                p->pos[0] = side ? 900.0f : -900.0f;
                pl_work[1].pos[0] = p->pos[0] + d;
                pl_dir_set(p);
                sign = side ? -1.0f : 1.0f;
                swords_out(p);
            };
            const MoveRecorder r = run_move_case(0x31, c);
            // Slot 1's sword (direction 24 facing -x, 8 facing +x: level with the centre).
            std::vector<const MoveObj*> fly;
            for (const MoveRec& m : r.recs())
                if (const MoveObj* s = sword(m, 1); s && s->rb[1] == 2 && s->rb[0] == 1)
                    fly.push_back(s);
            ASSERT_GE(fly.size(), 34u);
            EXPECT_EQ(fly[0]->rb[1], 2);
            const size_t n = w.manner == 1 ? 32 : 16; // a whole turn round the centre
            const f32 vx = (fly[n]->pos[0] - fly[0]->pos[0]) / n * sign;
            const f32 vy = (fly[n]->pos[1] - fly[0]->pos[1]) / n;
            switch (w.manner) {
            case 1:
                if (w.strength == 0) {
                    EXPECT_NEAR(vx, 10.0f, 3.0f) << "the centre drifts 10 ahead";
                } else {
                    EXPECT_NEAR(vy, 13.0f, 3.0f) << "the centre drifts 13 up";
                    EXPECT_NEAR(vx, 0.0f, 4.0f);
                }
                break;
            case 2: {
                // Round the launch point, ever wider.
                const f32 x0 = fly[0]->pos[0], y0 = fly[0]->pos[1];
                (void)x0;
                (void)y0;
                f32 r0 = 0, r1 = 0, ymin = 1e9f, ymax = -1e9f;
                for (size_t i = 0; i < fly.size() && i < 40; i++) {
                    ymin = std::min(ymin, fly[i]->pos[1]);
                    ymax = std::max(ymax, fly[i]->pos[1]);
                }
                r0 = std::fabs(fly[1]->spd[0]) + std::fabs(fly[1]->spd[1]);
                r1 = std::fabs(fly[30]->spd[0]) + std::fabs(fly[30]->spd[1]);
                EXPECT_GT(ymax - ymin, 150.0f) << "it circles";
                EXPECT_LT(r0, r1) << "wider";
                break;
            }
            case 3:
                EXPECT_NEAR(vx, 7.0f * 5.0f / 3.0f, 0.1f) << "straight out of slot 1's place";
                EXPECT_NEAR(vy, 0.0f, 0.1f);
                break;
            }
        }
}

// A sword that hits the opponent unguarded shakes at its x for 21 frames; struck in its
// flight it drops under gravity and sticks in the floor. A shake whose
// struck record is freed meanwhile keeps its last x.
TEST(Pl31Swords, StickDropAndShake)
{
    struct Row {
        std::string what;
        bool guard;
    } rows[] = {{"a clean hit shakes", false}, {"struck in flight it drops", true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, LP, 0}, .frames = 80};
        c.setup = [&](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 200.0f : -200.0f);
            // One sword, level with the opponent's body.
            local(p)->sword_on[3] = 1;
            shl31_00_set(p, 0, 3);
        };
        std::vector<f32> opp_x;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            opp_x.push_back(pl_work[1].pos[0]);
            // Struck in its flight by an attack.
            if (w.guard)
                for (Work* o = work_top[1]; o; o = o->next)
                    if (o->owner.get() == p && o->obj_id == OBJ_SWORD && o->routine_no[1] == 2 &&
                        o->routine_no[0] == 1)
                        o->struck = 1;
        };
        const MoveRecorder r = run_move_case(0x31, c);
        int ended = -1;
        for (size_t i = 0; i < r.recs().size(); i++)
            if (const MoveObj* s = sword(r.recs()[i], 3); s && s->rb[0] == 2) {
                ended = static_cast<int>(i);
                break;
            }
        ASSERT_GE(ended, 0) << "it struck";
        ASSERT_LT(ended + 4, static_cast<int>(r.recs().size()));
        const MoveObj* s = sword(r.recs()[ended + 3], 3);
        ASSERT_TRUE(s);
        if (!w.guard) {
            EXPECT_NEAR(s->pos[0], opp_x[ended + 3], 3.0f) << "at the victim's x";
            int life = 0;
            for (size_t i = ended; i < r.recs().size(); i++)
                life += sword(r.recs()[i], 3) != nullptr;
            EXPECT_GE(life, 21);
            EXPECT_LE(life, 23);
        } else {
            EXPECT_LT(s->spd[1], 0.0f) << "falling";
            bool stuck = false;
            for (size_t i = ended; i < r.recs().size(); i++)
                if (const MoveObj* t = sword(r.recs()[i], 3))
                    stuck |= t->anim_set == PL31_SET_OBJ && t->anim_no == PL31_OB_STICK;
            EXPECT_TRUE(stuck) << "in the floor at last";
        }
    }
    // The struck record freed during the shake: the sword stays where it was.
    {
        MoveCase c{.what = "a freed shot", .frames = 30};
        Work* shot = nullptr;
        Work* sw = nullptr;
        c.setup = [&](PlayerWork* p) {
            shot = work_get(nullptr, 1, 1);
            shot->routine = noop;
            shot->pos[0] = p->pos[0] + 100.0f;
            local(p)->sword_on[0] = 1;
            sw = shl31_00_set(p, 0, 0);
        };
        int frame = 0;
        f32 x_then = 0.0f;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            ++frame;
            if (frame == 3) {
                chr_link_set(&chr_lw<SwordWords>(sw)->hit, shot);
                sw->routine_no[0] = 2;
                sw->routine_no[2] = 2;
                sw->routine_no[3] = 0;
            }
            if (frame == 6) {
                x_then = sw->pos[0];
                EXPECT_NEAR(x_then, shot->pos[0], 2.0f) << "at the shot";
                work_free(shot);
                // Its record taken again and moved elsewhere by its next user.
                Work* again = work_get(nullptr, 1, 1);
                if (again) again->routine = noop;
                shot->pos[0] = x_then + 500.0f;
            }
            if (frame == 10) {
                EXPECT_NEAR(sw->pos[0], x_then, 2.0f) << "its last x kept";
            }
        };
        run_move_case(0x31, c);
    }
}

// The teleport's place: the five buttons held (none, LP, HP, LK, HK) with and without down
// give the ten offsets from the opponent, whichever way the fighter faces; a CPU takes 0.
TEST(Pl31Tele, TheButtonsHeldPickThePlace)
{
    static const s16 want[10][2] = {{0, 128}, {-128, 192}, {128, 192}, {-256, 0}, {256, 0},
                                    {0, 128}, {-64, 128},  {64, 128},  {-128, 0}, {128, 0}};
    const u16 buttons[5] = {0, LP, HP, LK, HK};
    for (int side = 0; side < 2; side++)
        for (int down = 0; down < 2; down++)
            for (int b = 0; b < 5; b++) {
                const int idx = b == 0 ? 0 : b + 5 * down;
                SCOPED_TRACE(testing::Message()
                             << "button " << b << " down " << down << " side " << side);
                MoveCase c{.what = "tele", .frames = 40};
                const u16 held = static_cast<u16>(buttons[b] | (down ? D : 0));
                c.pad = std::vector<u16>(40, held);
                c.setup = [&](PlayerWork* p) {
                    pl_work[1].pos[0] = p->pos[0] + (side ? -300.0f : 300.0f);
                    pl_dir_set(p);
                    started(p, SP_TELE, ACT_HYPER);
                    p->sw_lv = 0;
                };
                std::vector<std::array<f32, 2>> opps;
                c.each = [&](PlayerWork*, const MoveRecorder&) {
                    opps.push_back({pl_work[1].pos[0], pl_work[1].pos[1]});
                };
                const MoveRecorder r = run_move_case(0x31, c);
                int in = -1;
                for (size_t i = 0; i < r.recs().size(); i++)
                    if (r.recs()[i].anim_set == PL31_SET_SPEC &&
                        r.recs()[i].anim_no == PL31_SP_TELE_IN) {
                        in = static_cast<int>(i);
                        break;
                    }
                ASSERT_GE(in, 0);
                const MoveRec& m = r.recs()[in];
                const std::array<f32, 2> opp = opps[in];
                // x as far as the screen's edges let the fighter go.
                const f32 dx = m.pos[0] - opp[0], wx = want[idx][0] * 5.0f / 3.0f;
                if (wx == 0.0f) {
                    EXPECT_NEAR(dx, 0.0f, 0.5f);
                } else {
                    EXPECT_GT(dx * wx, 0.0f) << "on its side";
                    EXPECT_LE(std::fabs(dx), std::fabs(wx) + 0.5f);
                }
                EXPECT_NEAR(m.pos[1] - opp[1], want[idx][1] * 15.0f / 7.0f, 0.5f);
            }
}

// The modes: each hyper's mode, time and palette row, the others' power-ups cleared; a new
// mode replaces the last; the win pose clears it; a flash refused (no record for it) gives no
// mode and ends the move, its levels spent.
TEST(Pl31Modes, TimesPalettesAndReplacement)
{
    struct Row {
        std::string what;
        u8 sp;
        u8 gauge;
        u8 before; // the mode already on
        u8 mode;
        s16 time;
        bool refused = false;
    } rows[] = {
        {"power", SP_POWER, 1, GLOW_NONE, GLOW_POWER, 600},
        {"speed", SP_SPEED, 1, GLOW_NONE, GLOW_SPEED, 600},
        {"metamor", SP_METAMOR, 3, GLOW_NONE, GLOW_METAMOR, 420},
        {"speed replaces power", SP_SPEED, 1, GLOW_POWER, GLOW_SPEED, 600},
        {"power replaces speed", SP_POWER, 1, GLOW_SPEED, GLOW_POWER, 600},
        {"metamor replaces power", SP_METAMOR, 3, GLOW_POWER, GLOW_METAMOR, 420},
        {"power refused flash", SP_POWER, 1, GLOW_NONE, GLOW_NONE, 0, true},
        {"metamor refused flash", SP_METAMOR, 3, GLOW_NONE, GLOW_NONE, 0, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 40};
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.before == GLOW_POWER) {
                local(p)->glow_mode = GLOW_POWER;
                local(p)->glow_time = 300;
                p->atck_up = 40;
                p->atck_up_time = 300;
            } else if (w.before == GLOW_SPEED) {
                local(p)->glow_mode = GLOW_SPEED;
                local(p)->glow_time = 300;
                p->speed_time[0] = 300;
            }
            started(p, w.sp, ACT_HYPER);
        };
        // No record left for the flash.
        if (w.refused)
            c.each = [](PlayerWork*, const MoveRecorder&) {
                while (work_get2(nullptr, 13, 1)) {
                }
            };
        const MoveRecorder r = run_move_case(0x31, c);
        const PlayerWork* p = &pl_work[0];
        const Local& l = loc(r.last());
        EXPECT_EQ(l.glow_mode, w.mode);
        EXPECT_EQ(l.metamor_on, w.mode == GLOW_METAMOR ? 1 : 0);
        if (w.refused) {
            for (const MoveRec& m : r.recs()) EXPECT_EQ(loc(m).glow_mode, GLOW_NONE) << "never";
            EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
            EXPECT_NE(r.last().act, ACT_HYPER) << "the move ended";
            continue;
        }
        EXPECT_LE(vs_sys_work.gauge_lv[0], w.gauge - (w.mode == GLOW_METAMOR ? 3 : 1));
        int on = -1;
        for (size_t i = 0; i < r.recs().size(); i++)
            if (loc(r.recs()[i]).glow_mode == w.mode) {
                on = static_cast<int>(i);
                break;
            }
        ASSERT_GE(on, 0);
        // The time runs on from its start but for the flash's stop (power and speed pause).
        EXPECT_LE(l.glow_time, w.time);
        EXPECT_GE(l.glow_time, w.time - (static_cast<int>(r.recs().size()) - on));
        EXPECT_EQ(p->atck_up_time > 0, w.mode == GLOW_POWER);
        EXPECT_EQ(p->speed_time[0] > 0, w.mode == GLOW_SPEED);
    }
    // The palette steps every 5 frames from the mode's rows; the win pose ends the mode.
    {
        MoveCase c{.what = "win", .frames = 40};
        c.setup = [](PlayerWork* p) {
            local(p)->glow_mode = GLOW_SPEED;
            local(p)->glow_time = 500;
            p->speed_time[0] = p->speed_time[1] = 100;
        };
        std::vector<int> steps;
        int frame = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (frame < 21) steps.push_back(local(p)->glow_step);
            if (frame == 20) {
                EXPECT_EQ(local(p)->glow_time, 500 - 21);
            }
            if (frame == 38) {
                EXPECT_EQ(p->speed_time[1], 0) << "the second speed timer cleared";
                EXPECT_GT(p->speed_time[0], 0) << "the speed mode's own timer runs on";
            }
            if (++frame == 22) {
                p->param = 2;
                vs_sys_work.state = VS_END_WAIT + 1; // the pose held
                pl_act_set(p, ACT_WIN);
            }
        };
        const MoveRecorder r = run_move_case(0x31, c);
        EXPECT_EQ(steps[0], 1);
        EXPECT_EQ(steps[4], 1);
        EXPECT_EQ(steps[5], 2);
        EXPECT_EQ(steps[20], 5);
        EXPECT_EQ(loc(r.last()).glow_mode, GLOW_NONE);
        EXPECT_EQ(loc(r.last()).glow_time, 0);
    }
}

// The transformed rush ends the speed mode on its flash: the mode's own timer cleared, the
// engine's second one left to run.
TEST(Pl31Modes, TheRushClearsTheSpeedModesTimer)
{
    MoveCase c{.what = "hmetamor", .frames = 60};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        local(p)->glow_mode = GLOW_SPEED;
        local(p)->glow_time = 300;
        p->speed_time[0] = p->speed_time[1] = 300;
        started(p, SP_HMETAMOR, ACT_HYPER);
    };
    const MoveRecorder r = run_move_case(0x31, c);
    const PlayerWork* p = &pl_work[0];
    EXPECT_EQ(loc(r.last()).glow_mode, GLOW_NONE);
    EXPECT_EQ(p->speed_time[0], 0);
    EXPECT_GT(p->speed_time[1], 0);
}

// The sword volley: three volleys of six, 31 frames apart, the first 11 frames after the
// flash's stop.
TEST(Pl31Hypers, TheVolleysThreeOfSix)
{
    MoveCase c{.what = "stampede", .frames = 160};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 1;
        pl_work[1].pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
        started(p, SP_STAMPEDE, ACT_HYPER);
    };
    const MoveRecorder r = run_move_case(0x31, c);
    int flash = -1;
    std::vector<int> volleys;
    for (size_t i = 0; i < r.recs().size(); i++) {
        const MoveRec& m = r.recs()[i];
        if (flash < 0 && m.rb[2] == 2) flash = static_cast<int>(i);
        if (m.made(OBJ_VOLLEY, 1)) {
            EXPECT_EQ(m.made(OBJ_VOLLEY, 1), 6);
            volleys.push_back(static_cast<int>(i) - flash);
        }
    }
    ASSERT_EQ(volleys.size(), 3u);
    EXPECT_GT(volleys[0], 11) << "after the flash and its stop";
    EXPECT_EQ(volleys[1] - volleys[0], 31);
    EXPECT_EQ(volleys[2] - volleys[1], 31);
}

// Transformed, a punch grabs a standing or an airborne victim into the transformed throw,
// whose blows arm 52, 53 and 54 by the frame's flag; the mode ends with it.
TEST(Pl31Throws, TheTransformedGrabAndItsBlows)
{
    for (int air = 0; air < 2; air++) {
        SCOPED_TRACE(air ? "airborne victim" : "standing victim");
        MoveCase c{.what = "grab", .pad = {LP, 0}, .frames = 90};
        c.setup = [&](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 50.0f : -50.0f);
            if (air) {
                pl_work[1].pos[1] = p->floor_y + 40.0f;
                pl_work[1].posture = 2;
            }
            local(p)->metamor_on = 1;
            local(p)->glow_mode = GLOW_METAMOR;
            local(p)->glow_time = 400;
        };
        const MoveRecorder r = run_move_case(0x31, c);
        bool grabbed = false;
        std::vector<int> atcks;
        for (const MoveRec& m : r.recs()) {
            if (m.act == ACT_HYPER && m.sp_no == SP_METAMOR && m.rb[2] == 1) grabbed = true;
            if (grabbed && m.anim_set == PL31_SET_HYPER && m.anim_no == PL31_HY_THROW &&
                (atcks.empty() || atcks.back() != m.atck_no))
                atcks.push_back(m.atck_no);
        }
        EXPECT_TRUE(grabbed);
        EXPECT_EQ(atcks, (std::vector<int>{52, 53, 54}));
        EXPECT_EQ(loc(r.last()).metamor_on, 0);
        EXPECT_EQ(loc(r.last()).glow_mode, GLOW_NONE);
    }
}

// The held punch throw lasts its 48 frames (and the stops of its set-up and blows); the
// thrower's mashing plays it faster, for more blows; the victim's mashing cuts it short.
TEST(Pl31Throws, TheHeldThrowsMashing)
{
    struct Row {
        std::string what;
        bool thrower, victim;
    } rows[] = {{"held", false, false},
                {"the victim mashes free", false, true},
                {"the thrower mashes", true, false}};
    int held[3] = {}, damage[3] = {};
    for (int k = 0; k < 3; k++) {
        const Row& w = rows[k];
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {static_cast<u16>(F | HP), 0}, .frames = 200};
        std::vector<u16> mash(6, 0);
        for (int i = 0; i < 200; i++) mash.push_back(i & 1 ? 0 : static_cast<u16>(LP | LK));
        if (w.thrower) c.pad = mash, c.pad[0] = static_cast<u16>(F | HP);
        s16 vital0 = 0;
        c.setup = [&](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 50.0f : -50.0f);
            vital0 = pl_work[1].vital;
            if (w.victim) fh_script(1, mash);
        };
        c.each = [&](PlayerWork*, const MoveRecorder&) { damage[k] = vital0 - pl_work[1].vital; };
        const MoveRecorder r = run_move_case(0x31, c);
        for (const MoveRec& m : r.recs())
            held[k] += m.anim_set == PL31_SET_THROW && m.anim_no == PL31_TH_P;
        EXPECT_EQ(r.last().act, ACT_STAND) << "it ends";
    }
    EXPECT_GE(held[0], 48 + 10);
    EXPECT_LT(held[1], held[0]) << "mashed free sooner";
    EXPECT_GT(damage[0], 0);
    EXPECT_GT(damage[2], damage[0]) << "more blows";
}
} // namespace home
