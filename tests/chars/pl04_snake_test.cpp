// Character 0x04's cobras and curse form on the toolkit's move data: snakes sent by the
// buttons (each once while it is out, again once back) or at random every eighth frame for
// the CPU, their segments' frames, the window closed by its end or its 0xFF; the curse form
// drawing and walking a cursed opponent.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_dm.h"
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

constexpr u16 B = C_B, F = C_F;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// The cobras' command (a level given), then `then` repeated.
std::vector<u16> cobras_then(std::vector<u16> then, u32 times)
{
    std::vector<u16> w = {B, B, F, static_cast<u16>(F | LP | HP), 0};
    for (u32 k = 0; k < times; k++) w.insert(w.end(), then.begin(), then.end());
    w.push_back(0);
    return w;
}
// Nothing while the hyper's flash holds the window shut, then b pressed and held.
std::vector<u16> after_flash(u16 b)
{
    std::vector<u16> w(60, 0);
    w.insert(w.end(), 60, b);
    return w;
}
std::vector<const Work*> heads(const PlayerWork* p)
{
    std::vector<const Work*> v;
    for (const Work* w = work_top[1]; w; w = w->next)
        if (w->obj_id == OBJ_SHL04_03 && w->param == 0 && w->owner.get() == p &&
            w->routine_no[0] == 1)
            v.push_back(w);
    return v;
}
int snakes(const PlayerWork* p, u8 kind)
{
    int n = 0;
    for (const Work* w = work_top[1]; w; w = w->next)
        if (w->obj_id == OBJ_SHL04_03 && w->param == kind && w->owner.get() == p &&
            w->routine_no[0] < 2)
            n++;
    return n;
}

struct SnakeLog {
    int sent[4] = {};         // heads seen coming out, by snake number
    int twice = 0;            // a snake number out twice at once
    int most = 0;             // the most heads out at once
    int segments = 0;         // the most segments seen at once
    int after_end = 0;        // snakes alive two frames after the hyper ended
    int left_at = -1;         // the frame the hyper ended
    bool was_out[4] = {};     // out on the frame before
    std::set<u32> sent_phase; // frame counter mod 8 on the frames heads came out
};
std::function<void(PlayerWork*, const MoveRecorder&)> snake_log(SnakeLog& l)
{
    return [&l](PlayerWork* p, const MoveRecorder& r) {
        const int n = static_cast<int>(r.recs().size()) - 1;
        int out[4] = {};
        for (const Work* h : heads(p)) out[h->param2 & 3]++;
        for (int k = 0; k < 4; k++) {
            if (out[k] > 1) l.twice++;
            if (out[k] && !l.was_out[k]) {
                l.sent[k]++;
                l.sent_phase.insert(Sys->frame_cnt & 7);
            }
            l.was_out[k] = out[k] != 0;
        }
        l.most = std::max(l.most, out[0] + out[1] + out[2] + out[3]);
        l.segments = std::max(l.segments, snakes(p, 1));
        if (p->act == ACT_HYPER) return;
        if (l.left_at < 0 && n > 10) l.left_at = n;
        if (l.left_at >= 0 && n >= l.left_at + 2) l.after_end += snakes(p, 0) + snakes(p, 1);
    };
}

// The buttons send their snakes: each only while it is not out, again once it came back;
// the window's 0xFF ends the hyper and every snake with it, one level paid.
TEST(Pl04Cobras, ButtonsSendEachSnakeOnceAtATime)
{
    SnakeLog once, all;
    std::vector<MoveCase> cases = {
        {.what = "light punch every 10 frames: snake 0 out, back, out again",
         .pad = cobras_then({LP, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 17),
         .frames = 260,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [&once](const MoveRecorder&) {
                 EXPECT_GE(once.sent[0], 2) << "re-sent after it came back";
                 EXPECT_EQ(once.sent[1] + once.sent[2] + once.sent[3], 0);
                 EXPECT_EQ(once.twice, 0) << "never out twice";
                 EXPECT_GT(once.segments, 0) << "its body";
                 EXPECT_GE(once.left_at, 0) << "the window's end closed the hyper";
                 EXPECT_EQ(once.after_end, 0) << "the snakes end with it";
                 EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "one level paid";
             },
         .each = snake_log(once)},
        {.what = "all four buttons pressed at once, then held: four snakes, each sent once",
         .pad = cobras_then(after_flash(static_cast<u16>(LP | HP | LK | HK)), 1),
         .frames = 120,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [&all](const MoveRecorder&) {
                 for (int k = 0; k < 4; k++) EXPECT_EQ(all.sent[k], 1) << "snake " << k;
                 EXPECT_EQ(all.most, 4) << "all four out at once";
             },
         .each = snake_log(all)},
    };
    run_move_cases(0x04, cases);
}

// The CPU's window sends snakes only on every eighth frame; with no 0xFF in the data the
// animation's end closes the window.
TEST(Pl04Cobras, CpuSendsOnEveryEighthFrameAndTheEndCloses)
{
    SnakeLog cpu;
    MoveCase c = {
        .what = "CPU, the window without its 0xFF",
        .cpu_sp = SP_COBRAS,
        .frames = 400,
        .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
        .check =
            [&cpu](const MoveRecorder&) {
                int n = 0;
                for (int k : cpu.sent) n += k;
                EXPECT_GT(n, 0) << "snakes sent";
                EXPECT_EQ(cpu.sent_phase.size(), 1u) << "one phase of eight";
                EXPECT_GE(cpu.left_at, 0) << "ended";
            },
        .data = [](MoveData& m) { m.find(PL04_SET_HYPER, PL04_HY_COBRAS)->frames[3].flag = 1; },
        .each = snake_log(cpu)};
    run_move_cases(0x04, {c});
}

// A segment shows the frame its head's flag names less one, kept within its animation: a
// flag of 0 (the frame before the list) and one past its frames both show frame 0.
TEST(Pl04Cobras, SegmentFrameStaysInItsAnimation)
{
    for (u8 flag : {u8(0), u8(2), u8(200)}) {
        int seen = 0;
        u32 want = 0;
        MoveCase c = {.what = "head flag " + std::to_string(flag),
                      .pad = cobras_then(after_flash(LP), 1),
                      .frames = 100,
                      .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; }};
        c.data = [flag](MoveData& m) {
            for (MoveFrame& f : m.find(PL04_SET_HYPER, PL04_HY_SNAKE)->frames) f.flag = flag;
            for (MoveFrame& f : m.find(PL04_SET_HYPER, PL04_HY_SNAKE_WAIT)->frames) f.flag = flag;
        };
        c.each = [&, flag](PlayerWork* p, const MoveRecorder&) {
            for (const Work* w = work_top[1]; w; w = w->next)
                if (w->obj_id == OBJ_SHL04_03 && w->param == 1 && w->owner.get() == p &&
                    w->routine_no[0] == 1) {
                    Work tmp = *w;
                    pl_char_set2(&tmp, PL04_SET_HYPER, PL04_HY_SNAKE_BODY, flag == 2 ? 1 : 0);
                    want = tmp.frame_ptr.addr();
                    EXPECT_EQ(w->frame_ptr.addr(), want) << "flag " << int(flag);
                    seen++;
                }
        };
        run_move_cases(0x04, {c});
        EXPECT_GT(seen, 0) << "flag " << int(flag);
    }
}

// Large dust clouds (the curse's) alive on the effect list.
int curse_dust()
{
    int n = 0;
    for (const Work* w = work_top[7]; w; w = w->next)
        if (w->scale[0] == 2.0f && w->scale[1] == 2.0f) n++;
    return n;
}
// This character's voices among the sounds of the frame (bank 0x04 on either side).
int pl04_voices(const std::vector<u32>& sounds)
{
    int n = 0;
    for (u32 c : sounds)
        if (((c >> 8) & 0xFF) == 0x04) n++;
    return n;
}

// The curse form on the opponent, cursed by this character or by another: the opponent
// hidden and drawn by the form from set 23, walked by the form's step alone, three dust
// clouds at the start and three at the end; this character's voices only when it cursed.
TEST(Pl04Curse, FormDrawsAndWalksTheVictim)
{
    for (bool by_04 : {true, false}) {
        SCOPED_TRACE(by_04 ? "cursed by 0x04" : "cursed by another character");
        const Work* form = nullptr;
        int walked = 0, hidden = 0, ended = 0, voices = 0, dust_rises = 0, last_dust = 0;
        bool walk_over = false;
        f32 last_x = 0.0f;
        MoveCase c = {.what = "walking back", .frames = 330};
        c.setup = [&](PlayerWork* p) {
            PlayerWork* d = &pl_work[1];
            PlayerWork* by = p;
            if (!by_04)
                for (PlayerWork& o : pl_work)
                    if (&o != d && o.kind != 0x04) by = &o;
            ASSERT_EQ(by->kind == 0x04, by_04);
            HitWork* h = hit_w(d);
            h->dm_wk = by;
            h->dm_pl = by;
            d->at_pl = by;
            d->routine_no[1] = 3;
            d->routine_no[2] = d->routine_no[3] = 0;
            act_st_set(d, ACT_DAMAGE);
            move_sound_log().clear();
            dm_react_set(d, by, 20);
            voices += pl04_voices(move_sound_log());
            last_dust = curse_dust();
            dust_rises += last_dust >= 3;
            d->cpu = 1; /* the engine's curse walks a CPU back */
            last_x = d->pos[0];
        };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            PlayerWork* d = &pl_work[1];
            voices += pl04_voices(r.last().sounds);
            const int dust = curse_dust();
            if (dust >= last_dust + 3) dust_rises++;
            last_dust = dust;
            const Work* f = nullptr;
            for (const Work* w = work_top[1]; w; w = w->next)
                if (w->obj_id == OBJ_SHL04_04 && w->owner.get() == d && w->routine_no[0] == 1)
                    f = w;
            if (f) {
                form = f;
                if (d->disp_on == 0) hidden++;
                EXPECT_EQ(f->anim_set, PL04_SET_CURSE);
                /* the first stretch of walking, before the screen's edge holds it */
                if ((walked && d->routine_no[2] != 6) || d->wall_hit) walk_over = true;
                if (d->routine_no[2] == 6 && !walk_over && d->pos[0] != last_x) {
                    const f32 step = std::fabs(d->pos[0] - last_x);
                    EXPECT_NEAR(step, 2.5f, 0.01f) << "the form's step alone";
                    walked++;
                }
            } else if (form) {
                ended++;
            }
            last_x = d->pos[0];
        };
        c.check = [&](const MoveRecorder&) {
            EXPECT_NE(form, nullptr) << "a curse form";
            EXPECT_GT(hidden, 200);
            EXPECT_GT(walked, 20) << "walked";
            EXPECT_GT(ended, 0) << "the form ended with the curse";
            EXPECT_EQ(dust_rises, 2) << "dust at the start and at the end";
            if (by_04)
                EXPECT_GE(voices, 2) << "its voices at the start";
            else
                EXPECT_EQ(voices, 0) << "no voice of 0x04's";
        };
        run_move_cases(0x04, {c});
    }
}

} // namespace
} // namespace home
