// Boss form 0x1A on the toolkit's move data: its script machine (the range classes, the level,
// rate and time tables, the command reader with its lock, the wait and walk timings), its own
// fight frame (the hit classes by the immunity timers, the timers kept through hit stop), each
// special started by a script command with the objects it makes, the win pose's choice by
// distance, the hit sparks' limit, the body box's registration and the defeat sequence, by case
// tables.
#include "game/chars/g14/pl1a.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1a;

struct Pl1a : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    PlayerWork* o = &pl_work[1];
    void SetUp() override
    {
        FightOpts f;
        f.chars = {0x1A, 0x01, 0x02, 0x03, 0x04, 0x05};
        f.draw = false;
        ASSERT_TRUE(fh_start(f));
        ASSERT_EQ(p->kind, 0x1A);
    }
    // The CPU runs an event script of its own from its next frame, the level held.
    void script(const u8* s)
    {
        CpuState& c = cpu_of(p);
        c.mode = 2;
        c.state = 0;
        c.lock = 1;
        c.event = s;
        p->cpu = 1;
    }
    int live(u8 list, WorkFn* routine, s32 param = -1)
    {
        int n = 0;
        for (Work* w = work_top[list]; w; w = w->next)
            if (w->routine.get() == routine && w->owner.get() == p &&
                (param < 0 || w->param == param))
                n++;
        return n;
    }
};

// The range class by the opponent's distance in front (negative) or behind, in the boss's
// scale, for both facings.
TEST_F(Pl1a, RangeClassesByDistanceAndFacing)
{
    struct Row {
        f32 a;
        u8 want;
    } rows[] = {{-410, 3}, {-399, 2}, {-321, 2}, {-319, 1}, {-227, 1}, {-226, 0},
                {-134, 0}, {-133, 4}, {0, 4},    {160, 4},  {161, 5}};
    for (u8 face : {0, 1})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::to_string(r.a) + (face ? " facing +x" : " facing -x"));
            p->facing = face;
            p->pos[0] = 100.0f;
            const f32 s = p->scale[0];
            o->pos[0] = p->pos[0] + (face ? -r.a : r.a) * s;
            EXPECT_EQ(em_range(p), r.want);
        }
}

// The dynamic difficulty's top 12 values choose the time row and the rate entry.
TEST_F(Pl1a, TimeRowAndRateEntryByTheDynamicDifficulty)
{
    struct Row {
        s16 level;
        s32 time;
        int rate; // of a table that is 32 at entry 3 only
    } rows[] = {{0, 0, 0},  {20, 0, 0}, {23, 0, 1}, {24, 1, 0},
                {28, 2, 0}, {31, 2, 0}, {35, 2, 1}, {40, 2, 0}};
    static const u8 tbl[12] = {0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        cpu_level_work.level = r.level;
        EXPECT_EQ(cpu_time_lv(), r.time);
        for (int i = 0; i < 8; i++) EXPECT_EQ(cpu_rate_ck(tbl), r.rate);
    }
}

// The level: the higher of the vitality difference's and the round timer's; kept under the
// lock.
TEST_F(Pl1a, LevelByVitalityAndTimerKeptUnderTheLock)
{
    struct Row {
        s16 mine, theirs;
        u8 time, lock, before, want;
        s32 changed;
    } rows[] = {
        {144, 144, 99, 0, 0, 2, 1}, {144, 0, 99, 0, 0, 1, 1}, {0, 144, 99, 0, 0, 3, 1},
        {144, 144, 0, 0, 0, 3, 1},  {144, 0, 25, 0, 1, 2, 1}, {144, 0, 99, 0, 1, 1, 0},
        {0, 144, 99, 1, 1, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.mine) + " " + std::to_string(r.theirs) + " " +
                     std::to_string(r.time));
        CpuState& c = cpu_of(p);
        p->vital = r.mine;
        o->vital = r.theirs;
        vs_sys_work.time_sec = r.time;
        c.lock = r.lock;
        c.level = r.before;
        EXPECT_EQ(cpu_lv_ck(p), r.changed);
        EXPECT_EQ(c.level, r.want);
    }
}

// The reader: lock and unlock go on reading, a command stops it, the end returns to the normal
// script with the events and the lock cleared.
TEST_F(Pl1a, CommandReaderLockAndEnd)
{
    CpuState& c = cpu_of(p);
    static const u8 s1[] = {7, 4, 10, 0, 8, 0, 5, 99};
    const u8* cur = cpu_cmd_read(p, s1);
    EXPECT_EQ(cur, s1 + 4);
    EXPECT_EQ(c.lock, 1);
    EXPECT_EQ(c.kind, 3);
    EXPECT_EQ(c.cnt, 10);
    cur = cpu_cmd_read(p, cur);
    EXPECT_EQ(c.lock, 0);
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.kind_old, 3);
    EXPECT_EQ(c.cnt, 5);
    c.ev_done = 3;
    c.lock = 1;
    c.mode = 2;
    c.state = 2;
    cur = cpu_cmd_read(p, cur);
    EXPECT_EQ(cur, s1 + 8);
    EXPECT_EQ(c.mode, 0);
    EXPECT_EQ(c.state, 0);
    EXPECT_EQ(c.ev_done, 0u);
    EXPECT_EQ(c.lock, 0);
}

// A trace of (frame, lever, move) of a short script: a wait of 3 reads the special 3 frames
// after it; the glide presses toward the facing's front (raw 0x0800 facing -x, 0x0400 facing
// +x) from its second frame.
TEST_F(Pl1a, ScriptTraceOfWaitSpecialAndWalk)
{
    struct Row {
        u8 face;
        u16 lever;
    } rows[] = {{0, 0x0800}, {1, 0x0400}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.face);
        SetUp();
        static const u8 s[] = {0, 3, 2, 4, 1, 2, 99};
        script(s);
        p->face = p->facing = r.face;
        vs_sys_work.state = 4;
        struct Tr {
            int frame;
            u16 lever;
            s32 move;
        };
        std::vector<Tr> got;
        for (int f = 1; f <= 6; f++) {
            cpu_ctrl(p);
            got.push_back({f, p->req_lever, p->req_flag ? p->req_move : -1});
        }
        const std::vector<Tr> want = {{1, 0, -1}, {2, 0, -1}, {3, 0, -1},
                                      {4, 0, 4},  {5, 0, -1}, {6, 0, -1}};
        for (size_t i = 0; i < want.size(); i++) {
            SCOPED_TRACE(want[i].frame);
            EXPECT_EQ(got[i].lever, want[i].lever);
            EXPECT_EQ(got[i].move, want[i].move);
        }
        // Frame 5 saw the boss standing again: frame 6 read the walk, frame 7 presses.
        cpu_ctrl(p);
        EXPECT_EQ(p->req_lever, r.lever);
    }
}

// A walk that never reaches its steady phase presses 480 frames, then stops; the script goes on.
TEST_F(Pl1a, AWalkNeverSteadyStopsAfter480Frames)
{
    static const u8 s[] = {1, 5, 0, 50, 99};
    script(s);
    vs_sys_work.state = 4;
    int pressed = 0;
    for (int f = 0; f < 500; f++) {
        cpu_ctrl(p);
        if (p->req_lever) pressed++;
    }
    EXPECT_EQ(pressed, 480);
    EXPECT_EQ(cpu_of(p).kind, 0) << "the wait after the walk was read";
}

// Through hit stop the timers are kept and the input collected; after it they count. The hit
// classes follow the immunity timers.
TEST_F(Pl1a, FightFrameTimersAndHitClasses)
{
    p->catch_cnt = 3;
    p->sp_lock = p->strike_safe = 5;
    p->throw_safe = 0;
    p->sw_raw = 0x0200;
    p->buf_now = 0;
    pl1a_ctrl(p);
    EXPECT_EQ(p->catch_cnt, 2);
    EXPECT_EQ(p->sp_lock, 5);
    EXPECT_EQ(p->strike_safe, 5);
    EXPECT_EQ(p->buf_now & 0x0200, 0x0200);
    EXPECT_EQ(p->hit_class[0], 0x80);
    EXPECT_EQ(p->hit_class[1], 0) << "damage immunity";
    p->catch_cnt = 0;
    p->strike_safe = 1;
    p->throw_safe = 2;
    pl1a_ctrl(p);
    EXPECT_EQ(p->sp_lock, 4);
    EXPECT_EQ(p->strike_safe, 0);
    EXPECT_EQ(p->hit_class[0], 0) << "hit immunity";
    EXPECT_EQ(p->hit_class[1], 0x80);
}

// Each fighting special from its script command: its action and number, the objects it makes,
// and standing again.
TEST_F(Pl1a, EachSpecialFromItsScriptCommand)
{
    struct Row {
        const char* what;
        u8 sp, act;
        u8 kind; // shl1a_00 kind counted
        int min, max;
    } rows[] = {
        {"storm", SP_STORM, ACT_HYPER, SH_SPRAY, 10, 19},
        {"stomp", SP_STOMP, ACT_SPECIAL, 0xFF, 0, 0},
        {"jump", SP_JUMP, ACT_SPECIAL, SH_SPOT, 10, 10},
        {"wave", SP_WAVE, ACT_SPECIAL, SH_WAVE, 1, 1},
        {"spray", SP_SPRAY, ACT_SPECIAL, SH_SPRAY, 3, 6},
        {"blast", SP_BLAST, ACT_SPECIAL, SH_BLAST, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        vs_sys_work.gauge_lv[0] = 3;
        static u8 s[5]; // a cursor holds a 32-bit address: static storage
        const u8 src[5] = {2, r.sp, 0, 200, 99};
        std::copy(src, src + 5, s);
        script(s);
        int made = 0, frames = 0;
        bool started = false, ended = false;
        std::vector<Work*> seen;
        for (; frames < 600 && !ended; frames++) {
            fh_frame();
            if (p->act == r.act && p->sp_no == r.sp) started = true;
            if (started && p->act == ACT_STAND) ended = true;
            for (Work* w = work_top[1]; w; w = w->next)
                if (w->routine.get() == shl1a_00_main && w->param == r.kind &&
                    std::find(seen.begin(), seen.end(), w) == seen.end()) {
                    seen.push_back(w);
                    made++;
                }
        }
        EXPECT_TRUE(started);
        EXPECT_TRUE(ended) << "standing again within 600 frames";
        if (r.kind != 0xFF) {
            EXPECT_GE(made, r.min);
            EXPECT_LE(made, r.max);
        }
    }
}

// The shots a special makes, in order, as (kind, argument), and the frames it ran; each frame
// runs `each` first.
struct Made {
    std::vector<std::pair<u8, u8>> shots;
    int frames = 0;
};
Made run_special(Pl1a& t, u8 sp, const std::function<void(PlayerWork*)>& each = nullptr)
{
    static u8 s[5];
    const u8 src[5] = {2, sp, 0, 200, 99};
    std::copy(src, src + 5, s);
    vs_sys_work.gauge_lv[0] = 3;
    t.script(s);
    Made m;
    std::vector<Work*> seen;
    bool started = false;
    for (; m.frames < 800; m.frames++) {
        if (each) each(t.p);
        fh_frame();
        if (t.p->act == ACT_SPECIAL || t.p->act == ACT_HYPER) started = true;
        for (Work* w = work_top[1]; w; w = w->next)
            if (w->routine.get() == shl1a_00_main && w->parent.get() == nullptr &&
                std::find(seen.begin(), seen.end(), w) == seen.end()) {
                seen.push_back(w);
                m.shots.push_back({w->param, w->param2});
            }
        if (started && t.p->act == ACT_STAND) break;
    }
    return m;
}

// The storm: its clinging storm first, then numbered sprays 9 down to 0, each after a
// decorative one (0x80-0x82), twenty shots in all; the spray: three hitting sprays at the
// three heights in turn with decorative ones between; the volley: 14 spots, 1, 1, 2 in turn.
TEST_F(Pl1a, StormSprayAndVolleyArgumentSequences)
{
    {
        const Made m = run_special(*this, SP_STORM);
        ASSERT_EQ(m.shots.size(), 20u);
        EXPECT_EQ(m.shots[0], (std::pair<u8, u8>{SH_STORM, 0}));
        for (size_t i = 1; i < m.shots.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m.shots[i].first, SH_SPRAY);
            if (i % 2 == 1)
                EXPECT_EQ(m.shots[i].second, 10 - (i + 1) / 2) << "numbered";
            else
                EXPECT_GE(m.shots[i].second, 0x80) << "decorative";
        }
    }
    {
        SetUp();
        const Made m = run_special(*this, SP_SPRAY);
        std::vector<u8> hitting;
        for (const auto& [k, a] : m.shots) {
            EXPECT_EQ(k, SH_SPRAY);
            if (a < 0x80) hitting.push_back(a);
        }
        ASSERT_EQ(hitting.size(), 3u);
        for (size_t i = 1; i < 3; i++) EXPECT_EQ(hitting[i], (hitting[i - 1] + 1) % 3);
    }
    {
        SetUp();
        const Made m = run_special(*this, SP_JUMP);
        std::vector<u8> kinds;
        for (const auto& [k, a] : m.shots) kinds.push_back(k);
        const std::vector<u8> want = {1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1};
        EXPECT_EQ(kinds, want);
    }
}

// A storm whose animation ends before its tenth numbered spray stands again with fewer.
TEST_F(Pl1a, AStormWhoseAnimationEndsFirstFiresFewer)
{
    const Made m = run_special(*this, SP_STORM, [](PlayerWork* p) {
        if (p->act == ACT_HYPER && p->routine_no[2] == 2 && p->timer == 10) p->timer = 100;
    });
    EXPECT_LT(m.frames, 800);
    EXPECT_GT(m.shots.size(), 1u);
    int numbered = 0;
    for (const auto& [k, a] : m.shots) numbered += k == SH_SPRAY && a < 0x80;
    EXPECT_LT(numbered, 100);
    EXPECT_EQ(p->act, ACT_STAND);
}

// The stomp whose body keeps connecting strikes five times: attack 50 four times, then 51.
TEST_F(Pl1a, StompStrikesFiveTimes)
{
    std::vector<u8> armed;
    bool hit = false;
    run_special(*this, SP_STOMP, [&](PlayerWork* q) {
        if (q->act != ACT_SPECIAL) return;
        if (armed.empty() || (hit && q->hit_flag == 0)) armed.push_back(q->atck_no);
        hit = q->routine_no[2] == 2;
        if (hit) q->hit_flag = 0x80;
    });
    const std::vector<u8> want = {50, 50, 50, 50, 51};
    EXPECT_EQ(armed, want);
}

// The wave raises a column of seven pieces right behind it, each stacked on the record in front;
// a piece shows its animation's first frame while the wave's overlay number is 0 (and strikes
// only then), frame n - 1 for n; the column ends with the wave, and a piece whose record in
// front is no longer its wave or a piece of it ends at once.
TEST_F(Pl1a, TheWaveColumnFollowsItsWaveAndEndsWithIt)
{
    const f32 at[3] = {300.0f, p->floor_y - 40.0f, 0.0f};
    Work* wave = shl1a_00_pos_set(p, at, SH_WAVE, 0);
    ASSERT_NE(wave, nullptr);
    auto column = [&] {
        std::vector<Work*> v;
        for (Work* w = wave->next;
             w && w->routine.get() == shl1a_00_main && w->param == SH_WAVE_PART; w = w->next)
            v.push_back(w);
        return v;
    };
    bool seen0 = false, seen1 = false;
    for (int f = 0; f < 24; f++) {
        fh_frame();
        ASSERT_EQ(wave->routine_no[0], 1) << "the wave plays on";
        const std::vector<Work*> c = column();
        if (c.size() != 7) continue;
        const u8 n = static_cast<u8>(wave->frame.hold[1]);
        for (size_t i = 0; i < c.size(); i++) {
            const Work* front = i == 0 ? wave : c[i - 1];
            EXPECT_GT(c[i]->pos[1], front->pos[1]) << "stacked above the record in front";
            EXPECT_EQ(c[i]->param2, n);
        }
        if (n == 0) {
            seen0 = true;
            EXPECT_EQ(c[0]->anim_no, PL1A_SH_WAVE_PART);
            bool reg = false;
            // The frame's registrations, kept as the previous frame's after the hit check.
            for (int i = 0; i < hit_work_cnt[2 + (c[0]->side & 1)]; i++)
                reg |= hit_work_w[c[0]->side & 1][i].get() == c[0];
            EXPECT_TRUE(reg) << "strikes at n = 0";
        } else {
            seen1 = true;
        }
    }
    EXPECT_TRUE(seen0);
    EXPECT_TRUE(seen1);
    const std::vector<Work*> c = column();
    ASSERT_EQ(c.size(), 7u);
    // The wave's record freed and taken again by another object: the pieces end.
    work_free(wave);
    fh_frame();
    fh_frame();
    EXPECT_EQ(live(1, shl1a_00_main, SH_WAVE_PART), 0);
}

// The win: an opponent 160 to 373.33 ahead (the boss the winner) is thrown, else a win pose by
// the play-time counter's parity; a lost round fades.
TEST_F(Pl1a, WinPoseByDistanceAndParity)
{
    struct Row {
        f32 d;
        u8 kind;
        u32 clock;
        u8 want;
    } rows[] = {
        {159.0f, 0, 0, SP_WIN_VOICE}, {160.0f, 0, 0, SP_THROW},      {373.33333f, 0, 1, SP_THROW},
        {374.0f, 0, 1, SP_WIN},       {-200.0f, 0, 0, SP_WIN_VOICE}, {200.0f, 2, 0, SP_WIN_VOICE},
        {200.0f, 1, 0, SP_FADE},      {200.0f, 4, 1, SP_WIN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.d) + " kind " + std::to_string(r.kind));
        vs_sys_work.winner = static_cast<s8>(r.kind == 4 ? -1 : 0);
        act_side_work.finish = r.kind >= 2 && r.kind < 4 ? 1 : 0;
        p->param = r.kind;
        p->face = 1;
        p->pos[0] = 0.0f;
        o->pos[0] = r.d * p->scale[0];
        Sys->frame_cnt = r.clock;
        pl1a_win(p);
        EXPECT_EQ(p->sp_no, r.want);
        EXPECT_EQ(p->act, ACT_SPECIAL);
    }
}

// At most six hit sparks live; each that ends lets one more be made.
TEST_F(Pl1a, HitSparksStopAtSix)
{
    const f32 at[3] = {0, 100, 0};
    int made = 0;
    for (int i = 0; i < 8; i++) made += pls1a_00_set2(p, at, 1) != nullptr;
    EXPECT_EQ(made, 6);
    EXPECT_EQ(local(p)->spark_cnt, 6);
    fh_frames(30);
    EXPECT_EQ(local(p)->spark_cnt, 0);
    EXPECT_NE(pls1a_00_set2(p, at, 0), nullptr);
}

// The body box registers for hits only while a core flag is up and the glow is exactly 1.
TEST_F(Pl1a, BodyBoxRegistersOnlyWithAFlagAndAWholeGlow)
{
    Work* b = shl1a_01_set(p);
    ASSERT_NE(b, nullptr);
    struct Row {
        u8 dm, hide;
        f32 glide;
        bool want;
    } rows[] = {{0, 0, 1.0f, false}, {1, 0, 1.0f, true}, {0, 1, 1.0f, true}, {1, 1, 0.99f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dm) + std::to_string(r.hide) + std::to_string(r.glide));
        local(p)->dm_on = r.dm;
        local(p)->hide = r.hide;
        local(p)->glide = r.glide;
        p->hit_class[1] = 0x80;
        const u8 s = b->side & 1;
        hit_work_cnt[s] = 0;
        shl1a_01_main(b);
        bool found = false;
        for (int i = 0; i < hit_work_cnt[s]; i++) found |= hit_work_w[s][i].get() == b;
        EXPECT_EQ(found, r.want);
        EXPECT_EQ(b->hit_class[1], 0x45);
    }
}

// The defeat's pieces: a turning piece and six growing ones; the first growing piece, faded,
// sets off the three spreading pieces once.
TEST_F(Pl1a, DefeatSequenceSpreadsOnce)
{
    shl1a_02_set(p);
    EXPECT_EQ(live(5, shl1a_02_main, PC_TURN), 1);
    EXPECT_EQ(live(7, shl1a_02_main, PC_GROW), 6);
    int spread_max = 0, spread_frames = 0;
    for (int f = 0; f < 400; f++) {
        fh_frame();
        const int n = live(7, shl1a_02_main, PC_SPREAD);
        spread_max = std::max(spread_max, n);
        spread_frames += n > 0;
    }
    EXPECT_EQ(spread_max, 3);
    EXPECT_GT(spread_frames, 0);
    EXPECT_EQ(live(7, shl1a_02_main, PC_SPREAD), 0);
    EXPECT_EQ(live(7, shl1a_02_main, PC_GROW), 0);
}
} // namespace
} // namespace home
