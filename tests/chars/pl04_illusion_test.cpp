// Character 0x04's illusion on the toolkit's move data: the rise off the screen, the 32-frame
// scale-in, the 180-frame hover held near the screen's centre, the partners' strikes on the
// player's requests (by button for a player, every eighth game frame for the CPU), the early
// end once the round is over, the fall with its quake, and a refused start.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace home {
namespace {
using namespace pl04;

constexpr u16 F = C_F;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
enum { RISE = 2, APPEAR = 3, FLY = 4, FALL = 6, LAND = 7 };
enum { P_STRIKE = 3, P_BACK = 4 };

// The illusion's sequence, nothing through the flash's freeze, then `then` repeated.
std::vector<u16> illusion_then(std::vector<u16> then, u32 times)
{
    std::vector<u16> w;
    for (u16 x : {LP, LP, F, LK, HP}) w.insert(w.end(), {x, 0});
    w.insert(w.end(), 90, 0);
    for (u32 k = 0; k < times; k++) w.insert(w.end(), then.begin(), then.end());
    w.push_back(0);
    return w;
}

struct IllLog {
    int frames[8] = {};          // frames seen in each phase
    bool scale_one = false;      // scales exactly 1.0 on the first hover frame
    bool vanished = false;       // scales 0 on the frame it left the top
    f32 grow_first = -1.0f;      // the scale one frame later
    f32 reach = 0.0f;            // the most the hover drifted from the screen's centre
    f32 last_off = 99.0f;        // its drift on the last hover frame
    int partners_flying = 0;     // most partners alive at once while hovering
    int partners_after = 0;      // partners alive once the fall began
    bool struck[2] = {};         // partner k seen winding up
    bool armed[2] = {};          // partner k seen striking with an attack armed
    std::set<u32> request_phase; // game frame mod 8 on frames with a request
    bool quake = false;          // quake 3 asked on the landing
    int fly_left = -1;           // hover frames left when the flight ended
    std::function<void(PlayerWork*)> also = nullptr;
};
std::function<void(PlayerWork*, const MoveRecorder&)> ill_log(IllLog& l)
{
    return [&l](PlayerWork* p, const MoveRecorder&) {
        if (l.also) l.also(p);
        if (p->act != ACT_HYPER || p->sp_no != SP_ILLUSION) return;
        const u8 ph = p->routine_no[2] & 7;
        l.frames[ph]++;
        int alive = 0;
        for (const Work* w = work_top[1]; w; w = w->next) {
            if (w->obj_id != OBJ_SHL04_05 || w->owner.get() != p || w->routine_no[0] != 1) continue;
            alive++;
            const int k = w->param & 1;
            if (w->routine_no[2] == P_STRIKE) l.struck[k] = true;
            if (w->routine_no[2] == P_BACK && w->atck_no >= 72 && w->atck_no <= 76)
                l.armed[k] = true;
        }
        if (ph == APPEAR || ph == FLY) {
            const f32 off = std::fabs(p->pos[0] - (scr_work.left + scr_work.right) * 0.5f);
            l.reach = std::max(l.reach, off);
            l.last_off = off;
            l.partners_flying = std::max(l.partners_flying, alive);
        }
        if (ph == APPEAR && l.frames[APPEAR] == 1) l.vanished = p->scale[0] == 0.0f;
        if (ph == APPEAR && l.frames[APPEAR] == 2) l.grow_first = p->scale[0];
        if (ph == FLY && l.frames[FLY] == 1) l.scale_one = p->scale[0] == 1.0f;
        if (ph == FLY && p->dir) l.request_phase.insert(Sys->game_frame & 7);
        if (ph > FLY) {
            l.partners_after += alive;
            if (l.fly_left < 0) l.fly_left = p->timer;
        }
        if (ph == LAND && l.frames[LAND] == 1) l.quake = scr_work.quake_no == 3;
    };
}

// A player's illusion: rise, scale-in, a full hover near the centre, partners striking on
// the buttons (light punch and light kick partner 1's, the heavy ones partner 0's), the fall
// with its quake, one level paid.
TEST(Pl04Illusion, HoverPartnersAndFall)
{
    IllLog rel, held;
    auto whole = [](const IllLog& l) {
        EXPECT_GT(l.frames[RISE], 0) << "rose";
        EXPECT_EQ(l.frames[APPEAR], 32) << "the scale-in";
        EXPECT_TRUE(l.vanished) << "gone at the top";
        EXPECT_NEAR(l.grow_first, 0.03125f, 1e-6f);
        EXPECT_TRUE(l.scale_one) << "scales exactly 1.0 for the hover";
        EXPECT_EQ(l.frames[FLY], 180) << "the hover";
        EXPECT_LE(l.reach, 26.666666f + 0.001f) << "near the centre";
        EXPECT_EQ(l.partners_flying, 2);
        EXPECT_EQ(l.partners_after, 0) << "the partners end with the flight";
        EXPECT_GT(l.frames[FALL], 0);
        EXPECT_TRUE(l.quake) << "quake 3 on landing";
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "one level paid";
    };
    std::vector<u16> buttons = {LP, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                HP, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<MoveCase> cases = {
        {.what = "lever released, the four buttons in turn",
         .pad = illusion_then(buttons, 5),
         .frames = 460,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [&](const MoveRecorder& r) {
                 whole(rel);
                 EXPECT_LE(rel.last_off, 1.6666666f + 0.001f) << "back at the centre";
                 for (int k = 0; k < 2; k++) {
                     EXPECT_TRUE(rel.struck[k]) << "partner " << k << " wound up";
                     EXPECT_TRUE(rel.armed[k]) << "partner " << k << " struck";
                 }
                 EXPECT_NE(r.last().act, ACT_HYPER) << "over";
             },
         .each = ill_log(rel)},
        {.what = "lever held to one side throughout",
         .pad = illusion_then({F}, 400),
         .frames = 460,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [&](const MoveRecorder&) {
                 whole(held);
                 EXPECT_NEAR(held.reach, 26.666666f, 0.001f) << "drifted to the cap";
                 EXPECT_FALSE(held.struck[0] || held.struck[1]) << "no request, no strike";
             },
         .each = ill_log(held)},
    };
    run_move_cases(0x04, cases);
}

// A request for the other partner sends a partner on its way home back to the start of its
// 16-frame approach; its own request winds it up.
TEST(Pl04Illusion, ARequestForTheOtherPartnerRestartsTheWayHome)
{
    int restarted = 0, seen = 0;
    u8 was[2] = {};
    s16 was_t[2] = {};
    std::vector<u16> w = {HP};
    w.insert(w.end(), 13, 0);
    for (int k = 0; k < 3; k++) w.insert(w.end(), {LP, 0, 0, 0});
    w.insert(w.end(), 30, 0);
    MoveCase c = {.what = "heavy punch, then light punches while partner 0 flies home",
                  .pad = illusion_then(w, 3),
                  .frames = 460,
                  .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; }};
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (p->act != ACT_HYPER || p->sp_no != SP_ILLUSION || p->routine_no[2] != FLY) return;
        for (const Work* q = work_top[1]; q; q = q->next) {
            if (q->obj_id != OBJ_SHL04_05 || q->owner.get() != p || q->routine_no[0] != 1) continue;
            const int k = q->param & 1;
            if (k == 0 && p->dir == 1 && was[0] == 1 && was_t[0] < 15) {
                seen++;
                EXPECT_EQ(q->routine_no[2], 1) << "still on its way home";
                if (q->timer == 15) restarted++;
            }
            if (k == 1 && p->dir == 1 && was[1] == 2) {
                EXPECT_EQ(q->routine_no[2], P_STRIKE) << "its own request";
            }
            was[k] = q->routine_no[2];
            was_t[k] = q->timer;
        }
    };
    c.check = [&](const MoveRecorder&) {
        EXPECT_GT(seen, 0) << "a light punch came while partner 0 flew home";
        EXPECT_EQ(restarted, seen) << "each restarted its approach";
    };
    run_move_cases(0x04, {c});
}

// The CPU asks on every eighth game frame only; both partners answer in time.
TEST(Pl04Illusion, CpuRequestsEveryEighthGameFrame)
{
    IllLog cpu;
    MoveCase c = {.what = "CPU",
                  .cpu_sp = SP_ILLUSION,
                  .frames = 460,
                  .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
                  .check =
                      [&](const MoveRecorder&) {
                          EXPECT_EQ(cpu.frames[FLY], 180);
                          EXPECT_EQ(cpu.request_phase, std::set<u32>{0u});
                          EXPECT_TRUE(cpu.struck[0] && cpu.struck[1]);
                      },
                  .each = ill_log(cpu)};
    run_move_cases(0x04, {c});
}

// The hover ends early once the round is over; a rise whose animation has no flagged frame
// still climbs, one step at each of its ends; a refused start ends the hyper, paid.
TEST(Pl04Illusion, EarlyEndUnflaggedRiseAndRefusedStart)
{
    IllLog early, bare, refused;
    early.also = [&early](PlayerWork*) {
        if (early.frames[FLY] == 20) vs_sys_work.state = 5;
    };
    refused.also = [](PlayerWork* p) {
        if (p->act == ACT_HYPER && p->routine_no[2] == 1)
            while (work_get2(nullptr, 13, 1)) {
            }
    };
    std::vector<MoveCase> cases = {
        {.what = "the round over 20 frames into the hover",
         .cpu_sp = SP_ILLUSION,
         .frames = 300,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [&](const MoveRecorder&) {
                 EXPECT_EQ(early.frames[FLY], 21) << "ended the next frame";
                 EXPECT_EQ(early.partners_after, 0);
                 EXPECT_GT(early.frames[FALL], 0) << "fell";
             },
         .each = ill_log(early)},
        {.what = "no flagged frame in the rise's animation",
         .cpu_sp = SP_ILLUSION,
         .frames = 1500,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [&](const MoveRecorder& r) {
                 EXPECT_EQ(bare.frames[FLY], 180) << "reached the top and hovered";
                 EXPECT_NE(r.last().act, ACT_HYPER);
             },
         .data =
             [](MoveData& m) {
                 for (MoveFrame& f : m.find(PL04_SET_HYPER, PL04_HY_ILLUSION)->frames) f.flag = 0;
             },
         .each = ill_log(bare)},
        {.what = "the flash refused: ended, paid",
         .cpu_sp = SP_ILLUSION,
         .frames = 200,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [&](const MoveRecorder& r) {
                 EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
                 EXPECT_EQ(refused.frames[RISE], 0);
                 EXPECT_NE(r.last().act, ACT_HYPER);
             },
         .each = ill_log(refused)},
    };
    run_move_cases(0x04, cases);
}

} // namespace
} // namespace home
