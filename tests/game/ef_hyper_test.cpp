// The super-move effects as objects of a fight: the timer by kind (when the freeze ends,
// who gets hit-stop and protection, the knock-out's slow motion, the ending's fades and win
// pose), the start flash and the waves, the backdrop's looks and children, the round finish
// and its music rule; bad effect model files. The figures are the effects' own tables
// worked out by hand; the toolkit's 512 effect models are placed as the fight's loader
// places them.
#include "game/disp.h"
#include "game/ef_hyper.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/obj_uv.h"
#include "game/pl_act.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/obj_recorder.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {

// SetUp fills the 256 bytes from this address with 0xA5 and guard_ok() looks for a change, so a
// write past the end of the effect model area fails a test instead of going unseen.
constexpr u32 EFKY_AREA_END = 0x0CF00000;

// The number is used as a host address unchanged, so the memory has to be mapped there before the
// pointer is used; SetUp therefore starts the fight first.
u8* ram(u32 a)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(a));
}

// The search resumes one character past the start of each match, so overlapping matches count too:
// "aa" in "aaa" gives 2.
int count_of(const std::string& log, const std::string& what)
{
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

// Many tests call SetUp() again for each row of a table, to begin every case from a fresh fight.
// That call reads p anew and empties the lists, so no Work pointer taken before it may be used
// after it.
struct EfHyper : ::testing::Test {
    PlayerWork* p = nullptr; // side 0's point member, the owner
    std::string log;

    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        // The fight's own objects go too, so a list holds just what the test makes. The tests rely
        // on this when they read an empty list 4 as "the timer is gone".
        for (int l = 4; l <= 11; l++) work_list_kill(l);
        nlRandomSeed(1);
        // The pattern has to be written before the models are placed, or it would cover up an
        // overrun made by the loader.
        memset(ram(EFKY_AREA_END), 0xA5, 256); // guard bytes past the effect area
        place({});
        p = vs_sys_work.team[0];
        Sys->hyper_bg = 0;
        Sys->cut_flag = 0;
        Sys->hyper_col_flag = 0;
        vs_sys_work.hyper_col = 0;
        vs_sys_work.freeze = 0;
        vs_sys_work.slow_mask = 0;
    }
    // Sys outlives the test, and a cut flag left set would remove the effects of whichever test
    // runs next.
    void TearDown() override { Sys->cut_flag = 0; }
    // The loader's messages are caught in log, which is replaced on each call. The capture is
    // closed again before the return, so a test may open its own afterwards.
    void place(const EfkyOpts& s)
    {
        testing::internal::CaptureStderr();
        efky_place(s);
        log = testing::internal::GetCapturedStderr();
    }
    bool guard_ok() const
    {
        for (u32 i = 0; i < 256; ++i)
            if (ram(EFKY_AREA_END)[i] != 0xA5) return false;
        return true;
    }
    // The team array holds three members a side in one row, so member(1, 2) is team[5].
    static PlayerWork* member(int side, int i) { return vs_sys_work.team[side * 3 + i]; }
    // One frame of the freeze as the fight's loop sees it: the freeze flag from the sides'
    // freeze bits, then the companion list.
    static void timer_frame()
    {
        // The freeze lasts while either point member still has a bit set. The flag is taken before
        // the list moves, so each object on list 4 runs with the freeze as it stood at the start
        // of the frame.
        vs_sys_work.freeze = member(0, 0)->stop_bits | member(1, 0)->stop_bits;
        work_list_move(4);
    }
    static void move(int list, int frames = 1)
    {
        for (int i = 0; i < frames; i++) work_list_move(list);
    }
    // Gives the objects of a list in link order, where -3 stands for every model. The pointers
    // last only as long as the objects, so the tests ask again after a move that may free one.
    static std::vector<Work*> on(int list, s32 model = -3)
    {
        std::vector<Work*> v;
        for (Work* wk = work_top[list]; wk; wk = wk->next)
            if (model == -3 || ef_model_no(EF_TBL_EFKY, wk->model) == model) v.push_back(wk);
        return v;
    }
};

// ---- the timer ---------------------------------------------------------------------------------

TEST_F(EfHyper, NormalKindsEndTheFreezeAndHandOutHitStopAndProtection)
{
    // Each row is one timer kind with the protection it leaves on the owner. The end frame and the
    // opponents' hit-stop are the same for all four, so they stand in the checks and not in the
    // table.
    struct Case {
        s32 kind;
        int protect; // the owner's throw and strike protection, -1 left alone
    } cases[] = {{0, 12}, {4, 30}, {5, 12}, {6, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        hyper_stop_set(p);
        // A start value of 3 differs from 12 and 30, so "set to the same number" cannot be
        // mistaken for "left alone", which is what kind 6 has to show.
        p->throw_safe = p->strike_safe = 3;
        p->hit_class[1] = 0x80;
        member(1, 0)->be_flag = 1;
        member(1, 1)->be_flag = 0; // waiting off screen: no hit-stop
        member(1, 2)->be_flag = 1;
        member(1, 2)->routine_no[1] = 2; // being thrown: none either
        // Cleared by hand so that the 10 found later can only have come from the timer.
        for (int i = 0; i < 3; i++) member(1, i)->catch_cnt = 0;
        ASSERT_NE(hyper_ef_set(p, c.kind), nullptr);
        int end = -1;
        // The limit of 60 makes a timer that never ends fail with end at -1 instead of hanging the
        // test.
        for (int f = 1; f <= 60 && end < 0; f++) {
            timer_frame();
            if (!p->stop_bits) end = f;
        }
        EXPECT_EQ(end, 46) << "its first frame, then 45 of the freeze";
        EXPECT_EQ(member(1, 0)->catch_cnt, 10);
        EXPECT_EQ(member(1, 1)->catch_cnt, 0);
        EXPECT_EQ(member(1, 2)->catch_cnt, 0);
        EXPECT_EQ(member(0, 1)->catch_cnt, 0) << "the owner's side gets none";
        EXPECT_EQ(p->throw_safe, c.protect < 0 ? 3 : c.protect);
        EXPECT_EQ(p->strike_safe, c.protect < 0 ? 3 : c.protect);
        // The kinds that give protection also clear this hit class, while kind 6 leaves the 0x80
        // set above.
        EXPECT_EQ(p->hit_class[1], c.protect < 0 ? 0x80 : 0);
        timer_frame();
        timer_frame();
        EXPECT_EQ(work_top[4].get(), nullptr) << "end and free follow";
    }
}

// Hit-stop and protection belong to the timer's own end of the freeze. When the owner's stop bits
// vanish early, the timer must notice, free itself and hand out neither.
TEST_F(EfHyper, AFreezeClearedFromOutsideEndsWithNothingGiven)
{
    for (s32 kind : {0, 1, 2, 4, 5, 6}) {
        SCOPED_TRACE(kind);
        SetUp();
        hyper_stop_set(p);
        member(1, 0)->catch_cnt = 0;
        p->throw_safe = 0;
        ASSERT_NE(hyper_ef_set(p, kind), nullptr);
        // Five frames are well short of the earliest normal end, so the timer is still counting
        // when the bits are cleared.
        for (int f = 0; f < 5; f++) timer_frame();
        p->stop_bits = 0; // cleared by something else
        for (int f = 0; f < 3; f++) timer_frame();
        EXPECT_EQ(work_top[4].get(), nullptr);
        EXPECT_EQ(member(1, 0)->catch_cnt, 0);
        EXPECT_EQ(p->throw_safe, 0);
    }
}

// The count does not begin while freeze_move is set. At its end the owner's side gets a hit-stop
// of 1, and an opponent gets 10 only if its routine says it is being damaged.
TEST_F(EfHyper, LevelUpCountsOnceTheOwnerStopsMoving)
{
    hyper_stop_set(p);
    p->freeze_move = 0xFF;
    for (int i = 0; i < 2; i++) member(0, i)->be_flag = member(1, i)->be_flag = 1;
    member(1, 0)->routine_no[1] = 3; // damaged: hit-stop 10
    member(1, 1)->routine_no[1] = 0; // standing: none
    for (int i = 0; i < 3; i++) member(0, i)->catch_cnt = member(1, i)->catch_cnt = 0;
    ASSERT_NE(hyper_ef_set(p, HYPER_EF_LVUP), nullptr);
    int end = -1;
    for (int f = 1; f <= 80 && end < 0; f++) {
        // Cleared before the tenth move, so frame 10 is the first to see it clear and the end
        // falls on 10 + 21 = 31.
        if (f == 10) p->freeze_move = 0;
        timer_frame();
        if (!p->stop_bits) end = f;
    }
    EXPECT_EQ(end, 10 + 21) << "21 frames after the one that saw freeze_move clear";
    EXPECT_EQ(p->catch_cnt, 1);
    EXPECT_EQ(member(0, 1)->catch_cnt, 1);
    EXPECT_EQ(member(1, 0)->catch_cnt, 10);
    EXPECT_EQ(member(1, 1)->catch_cnt, 0);
    EXPECT_EQ(p->throw_safe, 12);
    EXPECT_EQ(p->strike_safe, 12);
}

TEST_F(EfHyper, SecondKindGivesTheCameraBackAfterTwentyFrames)
{
    hyper_stop_set(p);
    scr_work.x_mode = 2;
    scr_work.y_mode = 3;
    // The 9s match neither live mode, so the frame in which the pair turns to 2 and 3 is the frame
    // in which the timer copied the live camera modes over.
    scr_work.freeze_x_mode = scr_work.freeze_y_mode = 9;
    ASSERT_NE(hyper_ef_set(p, HYPER_EF_SECOND), nullptr);
    int saved = -1, end = -1;
    for (int f = 1; f <= 80 && end < 0; f++) {
        timer_frame();
        if (saved < 0 && scr_work.freeze_x_mode == 2 && scr_work.freeze_y_mode == 3) saved = f;
        if (!p->stop_bits) end = f;
    }
    // One first frame and 20 of waiting give 21; the freeze itself goes on for 21 more, to 42.
    EXPECT_EQ(saved, 21);
    EXPECT_EQ(end, 42) << "its first frame, 20 and then 21 more";
}

// The slow motion needs both conditions: the owner's vitality at 0 and no heavy blow flag. The
// other two rows break one condition each and must never show the mask.
TEST_F(EfHyper, KnockOutSlowMotionOnlyWithoutVitalityOrAHeavyBlow)
{
    struct Case {
        s16 vital;
        u8 heavy;
        int slow; // moves the mask stays on
    } cases[] = {{0, 0, 65}, {10, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vital << " " << int(c.heavy));
        SetUp();
        p->vital = c.vital;
        p->stage_end_flag = c.heavy;
        ASSERT_NE(hyper_ef_set(p, HYPER_EF_KO), nullptr);
        int slow = 0;
        for (int f = 0; f < 100; f++) {
            // The list is moved directly here, past the fight loop that would hold it on masked
            // frames, so the mask is seen for the bare count of 65 and not for twice that.
            move(4);
            slow += vs_sys_work.slow_mask == 0xAAAA;
        }
        EXPECT_EQ(slow, c.slow);
        EXPECT_EQ(vs_sys_work.slow_mask, 0);
        EXPECT_EQ(work_top[4].get(), nullptr);
    }
}

// The timer object lives on list 4, with the fighters' own objects, which the slow-motion
// mask holds on every other fight frame: its 65 moves take 130 fight frames, so the knock-out
// plays at half speed for twice its count.
TEST_F(EfHyper, KnockOutSlowMotionLastsTwiceItsCountInFightFrames)
{
    p->vital = 0;
    ASSERT_NE(hyper_ef_set(p, HYPER_EF_KO), nullptr);
    int slow = 0, moves = 0;
    // Runs until slow motion has been seen and is over again. The test for slow == 0 keeps the
    // loop going before the mask first appears, and 300 is the way out if it never does.
    for (int f = 0; f < 300 && (slow == 0 || vs_sys_work.slow_mask); f++) {
        // Step and mask are read before the frame runs, since they decide whether this frame holds
        // the timer, and the frame may change both. 0xAAAA has its odd bits set, so step 1 is held
        // and step 2 runs.
        const u8 step = vs_sys_work.slow_step;
        const bool held = (vs_sys_work.slow_mask >> (step & 15)) & 1;
        fh_frame();
        // Frames that end without the mask are not counted, among them the one in which the timer
        // takes it off.
        if (vs_sys_work.slow_mask != 0xAAAA) continue;
        slow++;
        moves += !held;
    }
    EXPECT_EQ(moves, 65) << "the timer's own count";
    EXPECT_EQ(slow, 130) << "fight frames of slow motion";
    EXPECT_EQ(vs_sys_work.slow_mask, 0);
}

TEST_F(EfHyper, EndingWhitesOutLinesUpTheWinnersAndWhitesBackIn)
{
    vs_sys_work.winner = 0;
    // A partner with no vitality serves as the probe: the step that lines up the winners raises it
    // to 1, which dates the win pose.
    PlayerWork* out = member(0, 1);
    out->vital = 0;
    ASSERT_NE(hyper_ef_set(p, HYPER_EF_ENDING), nullptr);
    int white = -1, pose = -1, back = -1;
    for (int f = 1; f <= 100; f++) {
        // With the active flag cleared before each move, a fade found active afterwards was
        // started in that very frame. This gives the white-out on frame 1, the pose on 53 and the
        // way back on 94.
        fade_work.active = 0;
        move(4);
        if (fade_work.active && fade_work.dir == 1) white = f;
        if (fade_work.active && fade_work.dir == 0) back = f;
        if (pose < 0 && out->vital == 1) pose = f;
        if (fade_work.active) {
            EXPECT_EQ(fade_work.color, 0xFFFFFFFFu);
            EXPECT_EQ(fade_work.total, 32);
        }
    }
    EXPECT_EQ(white, 1);
    EXPECT_EQ(pose - white, 52);
    EXPECT_EQ(back - pose, 41);
    EXPECT_EQ(work_top[4].get(), nullptr);
}

TEST_F(EfHyper, TimerKindsPastSevenMakeNothingAndAnEmptyPoolStillPays)
{
    EXPECT_EQ(hyper_ef_set(p, 8), nullptr);
    EXPECT_EQ(hyper_ef_set(p, -1), nullptr);
    EXPECT_EQ(work_top[4].get(), nullptr);
    // With the pool empty the start makes no effect and no freeze, but the show, the sound
    // byte and the levels are already spent: each start pays before it makes its effect.
    std::vector<Work*> held;
    while (Work* w = work_get2(nullptr, 13, 1)) held.push_back(w);
    // The pool has just been drained into held, so from here on any request for an object gets
    // null.
    const f32 ofs[2] = {0, 100};
    struct Row {
        const char* what;
        // The starts take different parameters. Lambdas that capture nothing turn into plain
        // function pointers, so all five fit one signature.
        s32 (*start)(PlayerWork*, const f32*);
        u8 gauge; // levels left of 3
        u8 show;  // hyper_show, 0 untouched
    } rows[] = {
        {"the start, one level",
         [](PlayerWork* q, const f32* o) { return pl_hyper_start(q, o, 1); }, 2, 1},
        {"the flash, two levels",
         [](PlayerWork* q, const f32* o) { return pl_hyper_flash(q, o, 2); }, 1, 1},
        {"the flash that pays nothing", pl_hyper_flash3, 3, 1},
        {"the variable counter's", [](PlayerWork* q, const f32*) { return pl_hyper_scr_flash(q); },
         2, 0},
        {"the snapback's", pl_snap_flash, 2, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        // Every row starts from the same untouched state with 3 levels in the gauge, so what one
        // start spends does not carry over to the next.
        p->team_move = 0;
        p->hyper_show = p->hyper_show_time = 0;
        p->stop_bits = 0;
        vs_sys_work.hyper_flag = 0;
        *p->gauge_val = 300;
        *p->gauge_lv = 3;
        EXPECT_EQ(w.start(p, ofs), 0);
        EXPECT_EQ(*p->gauge_lv, w.gauge);
        EXPECT_EQ(p->stop_bits, 0) << "no freeze";
        EXPECT_EQ(p->hyper_show, w.show);
        EXPECT_EQ(p->hyper_show_time, w.show ? 16 : 0);
        // The flag holds the side times 16 plus the show number. The owner here is on side 0, so a
        // show of 1 gives 1; on side 1 it would give 17.
        EXPECT_EQ(vs_sys_work.hyper_flag, w.show ? (p->side & 1) * 16 + w.show : 0);
        EXPECT_EQ(work_top[4].get(), nullptr) << "no effect";
    }
    // The drained objects go back to the pool, which the tests that follow share.
    for (Work* w : held) work_free(w);
}

// ---- the flash and the waves -------------------------------------------------------------------

TEST_F(EfHyper, SparksMeetAtThePointThenRingAndGlow)
{
    // The point has a different value on each axis, so a spark that aims at the wrong coordinate
    // stays visibly away from it.
    const f32 at[3] = {100.0f, 150.0f, 20.0f};
    hyper_flash_set(at);
    int ring = -1, glow = -1;
    for (int f = 1; f <= 20; f++) {
        move(8);
        const std::vector<Work*> sparks = on(8, -3);
        int n = 0;
        f32 far = 0.0f;
        for (Work* w : sparks) {
            const s32 m = ef_model_no(EF_TBL_EFKY, w->model);
            // Models 44 to 56 are the 13 sparks. The ring (42) and the glow (43) share the list
            // and must not enter the count or the distance.
            if (m < 44 || m > 56) continue;
            EXPECT_EQ(w->disp_flags, 0x401u);
            ++n;
            // Keeps the distance of the farthest spark, so one small value in frame 15 proves that
            // all of them have arrived.
            far =
                std::max(far, std::hypot(w->pos[0] - at[0], w->pos[1] - at[1], w->pos[2] - at[2]));
        }
        if (f <= 15) {
            EXPECT_EQ(n, 13) << f;
        }
        if (f == 15) {
            EXPECT_LT(far, 0.01f) << "all 13 meet at the point";
        }
        if (f == 14) {
            EXPECT_GT(far, 20.0f);
        }
        if (f == 16) {
            EXPECT_EQ(n, 0) << "freed in their 16th frame";
        }
        if (ring < 0 && !on(8, 42).empty()) ring = f;
        if (glow < 0 && !on(8, 43).empty()) glow = f;
    }
    EXPECT_EQ(ring, 17) << "16 frames after the sparks";
    EXPECT_EQ(glow, 18);
}

// The ring is checked by differences between frames, so its absolute start matters little: from
// 0.5 the scale goes to 0.9, 1.26 and 1.58, each step 0.04 smaller than the one before.
TEST_F(EfHyper, TheRingGrowsByASpeedThatFallsEachFrame)
{
    const f32 at[3] = {100.0f, 150.0f, 20.0f};
    hyper_flash_set(at);
    std::vector<std::array<f32, 3>> seen; // scale x, x moved, fade red
    for (int f = 1; f <= 40; f++) {
        move(8);
        const std::vector<Work*> r = on(8, 42);
        if (!r.empty()) seen.push_back({r[0]->scale[0], r[0]->pos[0] - at[0], r[0]->fade_col[0]});
    }
    // The loop below compares three samples at a time, so with too few it would pass without
    // checking anything.
    ASSERT_GE(seen.size(), 8u);
    // Speed 0.4 with acceleration -0.04: the growth of each frame is 0.04 less than the last;
    // the x moves by the same amount; the fade drops by 0.1.
    for (size_t i = 2; i < seen.size(); i++) {
        const f32 d0 = seen[i - 1][0] - seen[i - 2][0], d1 = seen[i][0] - seen[i - 1][0];
        EXPECT_NEAR(d1 - d0, -0.04f, 1e-4f) << i;
        EXPECT_NEAR(seen[i][1] - seen[i - 1][1], d1, 1e-4f) << i;
        EXPECT_NEAR(seen[i][2] - seen[i - 1][2], -0.1f, 1e-4f) << i;
    }
    const f32 first = seen[0][0] - 0.5f; // 0 or the first frame's 0.4
    EXPECT_TRUE(std::fabs(first) < 1e-4f || std::fabs(first - 0.4f) < 1e-4f) << first;
}

TEST_F(EfHyper, TheCutFlagMidFlashRemovesSparksAndRingAndNoGlowFollows)
{
    // Frame 5 catches the sparks in flight, and frame 17 is the one in which the ring would first
    // appear.
    for (int cut_at : {5, 17}) {
        SCOPED_TRACE(cut_at);
        SetUp();
        const f32 at[3] = {0.0f, 100.0f, 0.0f};
        hyper_flash_set(at);
        bool glow = false;
        for (int f = 1; f <= 30; f++) {
            // The flag goes up before the move, so the list must already be empty at the end of
            // that same frame.
            if (f == cut_at) Sys->cut_flag = 1;
            move(8);
            glow = glow || !on(8, 43).empty();
            if (f >= cut_at) {
                EXPECT_TRUE(on(8).empty()) << f;
            }
        }
        EXPECT_FALSE(glow);
        Sys->cut_flag = 0;
    }
}

// Each of the four waves has its own model number, which is how its life is counted and its place
// checked while it is on the list.
TEST_F(EfHyper, WavesLiveByTheirTablesAtTheOffsetPoint)
{
    p->facing = 1;
    const f32 ofs[2] = {30.0f, 80.0f};
    hyper_wave_start(p, ofs);
    struct Life {
        s32 model;
        int frames = 0;
    } life[] = {{57}, {58}, {59}, {60}};
    // Thirty frames outlast the longest wave, which lives 20, so a wave that stays too long raises
    // its count instead of being cut off by the loop.
    for (int f = 1; f <= 30; f++) {
        move(8);
        for (Life& l : life) {
            const std::vector<Work*> w = on(8, l.model);
            if (w.empty()) continue;
            l.frames++;
            EXPECT_FLOAT_EQ(w[0]->pos[0], p->pos[0] - 30.0f) << "facing 1 subtracts";
            EXPECT_FLOAT_EQ(w[0]->pos[1], p->pos[1] + 80.0f);
            EXPECT_EQ(w[0]->disp_flags, 0x411u);
        }
    }
    // Each counts its last frame as the one it is freed in.
    EXPECT_EQ(life[0].frames, 19);
    EXPECT_EQ(life[1].frames, 9);
    EXPECT_EQ(life[2].frames, 19);
    EXPECT_EQ(life[3].frames, 20);
}

TEST_F(EfHyper, WavesGrowShrinkTurnAndBrightenByTheirTables)
{
    const f32 ofs[2] = {0.0f, 0.0f};
    hyper_wave_start(p, ofs);
    // A row gives a wave's state after so many moves, summed from its steps. For model 58 the
    // scale grows four times by 0.572 to 3.288 and then shrinks five times by 0.308, which leaves
    // 1.748 in frame 9.
    struct Row {
        s32 model;
        int frame; // frames moved
        f32 scale, fade;
        s32 zrot;
    } rows[] = {
        {57, 7, 1 + 7 * 0.062f, 1.0f, 0},                    // 0: grows 7 frames
        {57, 19, 1 + 7 * 0.062f - 12 * 0.042f, 1.0f, 0},     // then shrinks
        {58, 3, 1 + 3 * 0.572f, 1.5f, 3 * 819},              // 1: counts by 2, +0.5 to 6
        {58, 4, 1 + 4 * 0.572f, 1.5f, 4 * 819},              // turns every frame
        {58, 9, 1 + 4 * 0.572f - 5 * 0.308f, 1.5f, 9 * 819}, //
        {59, 6, 1 + 6 * 0.428f, 3.0f, 0},                    // 2: +0.5 while at most 6
        {59, 19, 1 + 7 * 0.428f - 12 * 0.23f, 3.0f, 0},      //
        {60, 19, 1 + 19 * 0.45f, 19 * 0.2f, 0},              // 3: +0.2 while below 20
        {60, 20, 1 + 20 * 0.45f, 19 * 0.2f, 0},              //
    };
    for (int f = 1; f <= 20; f++) {
        move(8);
        for (const Row& r : rows) {
            if (r.frame != f) continue;
            SCOPED_TRACE(testing::Message() << "model " << r.model << " frame " << f);
            const std::vector<Work*> w = on(8, r.model);
            ASSERT_EQ(w.size(), 1u);
            EXPECT_NEAR(w[0]->scale[0], r.scale, 1e-4f);
            EXPECT_NEAR(w[0]->scale[1], r.scale, 1e-4f);
            EXPECT_EQ(w[0]->scale[2], 1.0f);
            EXPECT_NEAR(w[0]->fade_col[0], r.fade, 1e-4f);
            // Angles count 65536 to the turn, and only the low 16 bits are compared. Nine steps of
            // 819 make 7371.
            EXPECT_EQ(w[0]->rot[2] & 0xFFFF, r.zrot);
        }
    }
}

// The glow first shows 18 frames after the flash is set, so 40 moves see it from start to end.
TEST_F(EfHyper, TheGlowGrowsAndFadesFor15Frames)
{
    const f32 at[3] = {0.0f, 100.0f, 0.0f};
    hyper_flash_set(at);
    std::vector<std::pair<f32, f32>> seen; // scale, fade
    for (int f = 1; f <= 40; f++) {
        move(8);
        const std::vector<Work*> g = on(8, 43);
        if (!g.empty()) seen.emplace_back(g[0]->scale[0], g[0]->fade_col[0]);
    }
    ASSERT_GE(seen.size(), 14u);
    // Fourteen sightings are enough and 15 the most allowed; one more would mean that the glow
    // outlived its count.
    ASSERT_LE(seen.size(), 15u);
    for (size_t i = 1; i < seen.size(); i++) {
        EXPECT_NEAR(seen[i].first - seen[i - 1].first, 0.02f, 1e-5f) << i;
        EXPECT_NEAR(seen[i].second - seen[i - 1].second, -0.05f, 1e-5f) << i;
    }
}

// ---- the backdrop ------------------------------------------------------------------------------

struct EfBg : EfHyper {
    Work* bg[3] = {}; // kinds 1, 2, 0
    // Makes a new backdrop on an emptied list 6 and finds its three objects again, so a test that
    // calls SetUp() for each case also gets fresh bg pointers.
    void SetUp() override
    {
        EfHyper::SetUp();
        work_list_kill(6);
        ASSERT_NE(hyper_bg_set(), nullptr);
        // The objects are told apart by model number, so their order on the list does not matter.
        for (Work* wk = work_top[6]; wk; wk = wk->next) {
            const s32 m = ef_model_no(EF_TBL_EFKY, wk->model);
            if (m == 71) bg[0] = wk;
            if (m == 74) bg[1] = wk;
            if (m == 73) bg[2] = wk;
        }
        ASSERT_TRUE(bg[0] && bg[1] && bg[2]);
    }
    // Taking the array by reference lets a call pass a braced list of three values. Each channel
    // may differ by 1e-4, for the rounding of stepped colours.
    static bool col_is(const Work* w, const f32 (&c)[3])
    {
        for (int k = 0; k < 3; k++)
            if (std::fabs(w->fade_col[k] - c[k]) > 1e-4f) return false;
        return true;
    }
};

TEST_F(EfBg, ModeOneHidesInAFreezeAndResetsItsCycle)
{
    // Thirty frames at mode 4 bring the colour cycle well under way, so the reset checked below
    // has something to undo.
    Sys->hyper_bg = 4;
    move(6, 30);
    EXPECT_TRUE(bg[2]->disp_on);
    // 0x11 is the same look asked for by side 1, and the freeze must hide it just as it hides mode
    // 1.
    for (u8 mode : {1, 0x11}) {
        Sys->hyper_bg = mode;
        vs_sys_work.freeze = 1;
        move(6);
        for (Work* w : bg) {
            EXPECT_FALSE(w->disp_on) << int(mode);
            EXPECT_TRUE(col_is(w, {0, 0, 1}));
            EXPECT_EQ(w->routine_no[3], 0);
        }
        // The mode is still set, so the backdrop has to return by itself once the freeze is over.
        vs_sys_work.freeze = 0;
        move(6);
        EXPECT_TRUE(bg[2]->disp_on);
    }
    Sys->hyper_bg = 0;
    move(6);
    for (Work* w : bg) EXPECT_FALSE(w->disp_on);
}

// A cycling look shows green at frame 20, red at 41, blue at 62 and green again at 83, samples
// that lie 21 frames apart. A steady look shows the same colour at every sample.
TEST_F(EfBg, LooksByModeAndTheHyperColourFlag)
{
    struct Case {
        u8 mode;
        u8 flag, index; // the hyper-colour flag and the match's index
        std::vector<std::pair<int, std::array<f32, 3>>> at; // frame: colour of the kind-0 backdrop
    } cases[] = {
        {4, 0, 0, {{20, {0, 1, 0}}, {41, {1, 0, 0}}, {62, {0, 0, 1}}, {83, {0, 1, 0}}}},
        {0x14, 0, 0, {{20, {0, 1, 0}}, {41, {1, 0, 0}}, {62, {0, 0, 1}}}},
        {3, 0, 0, {{20, {1, 0, 0}}, {60, {1, 0, 0}}}},
        {2, 0, 0, {{20, {0, 1, 0}}}},
        {1, 0, 0, {{20, {0, 0, 1}}}},
        {0x11, 0, 0, {{20, {0, 0, 1}}}},
        {4, 1, 0, {{20, {0, 0, 1}}, {60, {0, 0, 1}}}}, // the flag without the index: steady
        {2, 1, 1, {{20, {0, 1, 0}}, {41, {1, 0, 0}}}}, // the index cycles any mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.flag) << int(c.index));
        // The call clears the mode, the flag and the index, so the case's own values have to be
        // written after it.
        SetUp();
        Sys->hyper_bg = c.mode;
        Sys->hyper_col_flag = c.flag;
        vs_sys_work.hyper_col = c.index;
        // The loop ends only when every sample has been met, so the frames in a row have to be
        // above 0 and in rising order; one out of order would never be reached.
        size_t next = 0;
        for (int f = 1; next < c.at.size(); f++) {
            move(6);
            if (f != c.at[next].first) continue;
            const auto& want = c.at[next].second;
            for (int k = 0; k < 3; k++) EXPECT_NEAR(bg[2]->fade_col[k], want[k], 1e-4f) << f;
            next++;
        }
    }
}

TEST_F(EfBg, ChildrenAreCappedAndEndWithTheBackdrop)
{
    Sys->hyper_bg = 4;
    size_t most_a = 0, most_x = 0, most_y = 0;
    for (int f = 0; f < 400; f++) {
        // List 6 moves first because the backdrop on it makes the particles of list 8, which then
        // take their first step in the same frame.
        move(6);
        move(8);
        const size_t a = on(6, 165).size();
        const size_t x = on(8, 76).size();
        // A particle y changes between models 77 and 79 as its picture runs, so both numbers have
        // to be added to count them all.
        const size_t y = on(8, 77).size() + on(8, 79).size();
        most_a = std::max(most_a, a);
        most_x = std::max(most_x, x);
        most_y = std::max(most_y, y);
        // The backdrop keeps its number of living streaks a in this byte. It has to match the list
        // in every frame, or the cap of 2 would be held against a wrong number.
        EXPECT_EQ((size_t)bg[0]->routine_no[1], a);
    }
    EXPECT_EQ(most_a, 2u);
    EXPECT_EQ(most_x, 3u);
    EXPECT_EQ(most_y, 3u);
    EXPECT_EQ(on(6, 157).size(), 1u) << "one streak b all along";
    // Mode 1 and a freeze: particles x end in their next frame, streaks a soon after.
    Sys->hyper_bg = 1;
    vs_sys_work.freeze = 1;
    move(6);
    move(8);
    EXPECT_EQ(bg[1]->routine_no[1], 0) << "each particle x ends in its next frame";
    move(8, 2);
    EXPECT_EQ(on(8, 76).size(), 0u);
    move(6, 3);
    EXPECT_EQ(on(6, 165).size(), 0u);
    EXPECT_EQ(bg[0]->routine_no[1], 0);
    EXPECT_EQ(bg[1]->routine_no[1], 0);
}

TEST_F(EfBg, HidingClearsTheStreakDelaySoTheNextStreakComesAtOnce)
{
    Sys->hyper_bg = 2;
    // Ten frames are far less than the delay between two streaks, so a second one can only come
    // early if hiding the backdrop clears that delay.
    move(6, 10); // one streak a, the next 31 frames away
    ASSERT_EQ(on(6, 165).size(), 1u);
    Work* b = on(6, 157)[0];
    EXPECT_TRUE(b->disp_on);
    Sys->hyper_bg = 0;
    move(6);
    EXPECT_FALSE(b->disp_on) << "streak b follows the backdrop";
    Sys->hyper_bg = 2;
    move(6);
    EXPECT_TRUE(b->disp_on);
    // This reaches the cap of two: the first streak is still fading when the new one is made.
    EXPECT_EQ(bg[0]->routine_no[1], 2) << "a streak a at once beside the one that is going";
    EXPECT_EQ(on(6, 165).size(), 2u);
}

TEST_F(EfBg, ParticleYStepsItsPictureEveryFifthFrameAndFadesInItsLastEight)
{
    Sys->hyper_bg = 3; // a steady red: the particle's red stays 1 until its last frames
    move(6);
    std::vector<Work*> y = on(8, 77);
    ASSERT_EQ(y.size(), 1u);
    Work* w = y[0];
    EXPECT_EQ(w->scale[0], 4.0f);
    EXPECT_EQ(w->scale[1], 4.0f);
    EXPECT_EQ(w->scale[2], 1.0f);
    // The first move only runs the init, so the start depth is read after it and k counts the
    // frames of flight alone.
    move(8); // init
    const f32 z0 = w->pos[2];
    for (int k = 1; k <= 160; k++) {
        move(8);
        SCOPED_TRACE(k);
        ASSERT_EQ(w->routine_no[0], 1);
        // Speed -90 less 10 a frame.
        EXPECT_NEAR(w->pos[2], z0 - 90.0f * k - 10.0f * (k * (k + 1) / 2), 1e-2f);
        // A picture lasts five frames and there are 16 of them, so step 15 ends at k = 79. At 80
        // the step returns to 0 and the model changes to 79 for the second half.
        EXPECT_EQ(w->timer, (k / 5) % 16) << "the picture step";
        EXPECT_EQ(ef_model_no(EF_TBL_EFKY, w->model), k >= 80 && k < 160 ? 79 : 77);
        // The last eight frames take 0.125 each: 0.875 at k = 153 and 0 at k = 160.
        const f32 red = k <= 152 ? 1.0f : 1.0f - static_cast<f32>(k - 152) * 0.125f;
        EXPECT_FLOAT_EQ(w->fade_col[0], red);
    }
    move(8);
    // The object has ended but is not freed yet, so w can still be read here.
    EXPECT_EQ(w->routine_no[0], 2) << "ended after 160 frames";
}

TEST_F(EfBg, StreakAFadesInHoldsAndFadesOutAndParticleXFallsAway)
{
    Sys->hyper_bg = 2;
    move(6);
    std::vector<Work*> a = on(6, 165), x = on(8, 76);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(x.size(), 1u);
    Work *sa = a[0], *px = x[0];
    EXPECT_EQ(px->pos[2], 900.0f);
    move(8); // the particle's init (the streak's ran in the frame that made it)
    f32 last = sa->trnsl;
    // The 61 frames are 21 steps up by 0.05, 19 frames held at 1 and 21 steps down.
    for (int t = 0; t <= 60; t++) {
        SCOPED_TRACE(t);
        move(6);
        if (t <= 20) {
            EXPECT_NEAR(sa->trnsl - last, 0.05f, 1e-5f);
        } else if (t < 40) {
            EXPECT_EQ(sa->trnsl, 1.0f);
        } else {
            EXPECT_NEAR(sa->trnsl - last, -0.05f, 1e-5f);
        }
        last = sa->trnsl;
        // The particle lives for only 30 frames, so list 8 stops moving here while the streak goes
        // on. Its depth is 790 after the first frame and -6750 after the last.
        if (t < 30) {
            move(8);
            const int k = t + 1; // speed -100 less 10 a frame, for 30 frames
            EXPECT_NEAR(px->pos[2], 900.0f - 100.0f * k - 10.0f * (k * (k + 1) / 2), 1e-2f);
        }
    }
    EXPECT_EQ(sa->routine_no[0], 2) << "61 frames of fading";
}

// Plus or minus (r mod m), plus for an odd r.
f32 pm(int r, int m)
{
    // The sign comes from the whole draw and the size from the remainder: with m = 1500, r = 1501
    // gives 1 and r = 1502 gives -2.
    return static_cast<f32>(r & 1 ? r % m : -(r % m));
}

TEST_F(EfBg, ChildrenTakeTheirPlacesFromTheNextDraws)
{
    // The next seven draws are read ahead and the generator's state is put back, so the objects
    // made below get the very same numbers.
    const u32 seed = nl_random_next;
    int r[7];
    for (int& v : r) v = nlRand();
    nl_random_next = seed;
    Sys->hyper_bg = 2;
    move(6); // kind 1 makes a streak a, kind 2 a particle x then a particle y; the streak's init
    // List 8 is not moved here, so both particles still stand where they were made. The order of
    // the draws is part of the check: an extra draw in between would shift every later place.
    Work *px = on(8, 76).at(0), *py = on(8, 77).at(0), *sa = on(6, 165).at(0);
    EXPECT_EQ(px->pos[0], pm(r[0], 1500));
    EXPECT_EQ(px->pos[1], pm(r[1], 240) + scr_work.center_y);
    EXPECT_EQ(px->pos[2], 900.0f);
    // The turn is checked only as one of two half turns; the draw before r[3] is tied to no exact
    // value here.
    EXPECT_TRUE(py->rot[1] == 0 || py->rot[1] == 0x8000);
    // One draw gives both side and distance, which keeps the particle at least 3000 from the
    // middle: 7 gives 3007 and 8 gives -3008.
    EXPECT_EQ(py->pos[0], (r[3] & 1 ? 1.0f : -1.0f) * static_cast<f32>(3000 + r[3] % 6000));
    EXPECT_EQ(py->pos[1], pm(r[4], 1000) + 1000.0f);
    EXPECT_EQ(py->pos[2], pm(r[5], 2400) - 1600.0f);
    EXPECT_EQ(sa->pos[0], pm(r[6], 4000));
}

TEST_F(EfBg, ParticlesSettleOnTheLookOfASideRequest)
{
    // Side 1's request 0x11 is look 1: the particles' first colour, not a row past the table.
    Sys->hyper_bg = 0x11;
    move(6);
    move(8, 2);
    std::vector<Work*> x = on(8, 76);
    ASSERT_FALSE(x.empty());
    // Twenty more frames let the colour settle, and at 22 in all the particle is still inside its
    // life of 30.
    move(8, 20);
    EXPECT_NEAR(x[0]->fade_col[0], 0.50980395f, 1e-4f);
    EXPECT_NEAR(x[0]->fade_col[1], 0.50980395f, 1e-4f);
    EXPECT_NEAR(x[0]->fade_col[2], 1.0f, 1e-4f);
}

TEST_F(EfBg, TexturesSlideOneTurnInFortyAndOneSixtyFrames)
{
    Sys->hyper_bg = 4;
    // The starting coordinates are taken from the placed models before the first move, since
    // sliding changes them in place.
    const std::pair<f32, f32> a0 = efky_model_uv(72), b0 = efky_model_uv(75);
    struct Slide {
        Work* w;
        f32 v0;
        f32 step;
        int period;
    } slides[] = {{bg[0], a0.second, 0.025f, 40}, {bg[1], b0.second, 0.0062500001f, 160}};
    // With 170 frames both textures are seen past their wrap, the slow one once and the fast one
    // four times.
    for (int f = 1; f <= 170; f++) {
        move(6);
        for (const Slide& s : slides) {
            obj_uv_begin(s.w->model, s.w->model);
            ASSERT_EQ(obj_uv_next(), 0);
            f32 u, v;
            obj_uv_get(&u, &v);
            // The slide starts one whole turn up and comes down: the first texture is at v0 +
            // 0.975 in frame 1 and back at v0 + 1 in frame 40, because 40 steps of 0.025 make one
            // turn.
            const f32 want = s.v0 + 1.0f - (f32)(f % s.period) * s.step;
            EXPECT_NEAR(v, want, 1e-3f) << f;
        }
    }
}

// ---- the round finish --------------------------------------------------------------------------

struct EfFinish : EfHyper {
    // Returns null once the object has been freed, which is how the tests measure its life.
    Work* find(s32 model) const
    {
        const std::vector<Work*> v = on(9, model);
        return v.empty() ? nullptr : v[0];
    }
};

TEST_F(EfFinish, ObjectsFlyAtAFixedScreenHeightAndEndOnTheirFrames)
{
    vs_sys_work.stage = 0;
    finish_ef_set();
    Work* a = find(238);
    Work* c = find(240);
    ASSERT_TRUE(a && find(239) && c);
    // Object b hangs on a's matrix, so its own position and angles are relative to a.
    EXPECT_EQ(find(239)->parent_matrix.get(), &a->matrix);
    f32 y0 = 0;
    int life_a = 0, life_b = 0, life_c = 0;
    f32 z_prev = a->pos[2];
    for (int f = 1; f <= 200; f++) {
        move(9);
        if (Work* w = find(238)) {
            life_a++;
            f32 s[2];
            // The depth changes by hundreds in a frame, so a constant height on screen means that
            // the world height is worked out afresh for each new depth.
            get_2d_pos(w->pos, s);
            if (f == 1) y0 = s[1];
            EXPECT_NEAR(s[1], y0, 0.05f) << f;
            const f32 dz = w->pos[2] - z_prev;
            z_prev = w->pos[2];
            // Still for 11 frames, then steps of 25 frames, the last at 1000.
            const f32 want = f <= 11 ? 0 : f <= 36 ? 200 : f <= 61 ? 400 : f <= 161 ? -1 : 1000;
            if (want >= 0) {
                EXPECT_FLOAT_EQ(dz, want) << f;
            }
        }
        if (find(239)) life_b++;
        if (Work* w = find(240)) {
            life_c++;
            if (f <= 80) {
                EXPECT_FLOAT_EQ(w->trnsl, 1.0f) << f;
            }
        }
    }
    EXPECT_EQ(life_a, 186);
    EXPECT_EQ(life_b, 136);
    EXPECT_EQ(life_c, 150);
}

// Each object's frame by its counter c (the frame it runs on is c + 1): a's depth step, b's depth
// and z-angle steps on a, c's translucency, and the eye x both follow. a passes the eye on its
// way, so its x angle turns half round there.
TEST_F(EfFinish, EachStretchMovesByItsOwnStep)
{
    // Each stretch after the first lasts 25 frames. Together they carry a 180000 forward, from
    // -100000 to 80000, which takes it through the eye.
    struct AStep {
        s32 from, to;
        f32 dz;
    } a_steps[] = {{0, 10, 0},      {11, 35, 200},    {36, 60, 400},    {61, 85, 800},
                   {86, 110, 1200}, {111, 135, 1600}, {136, 160, 2000}, {161, 185, 1000}};
    // The depth steps take 5000 off b's lead of 60000, and the angle steps add up to 98300, just
    // short of one and a half turns.
    struct BStep {
        s32 from, to;
        f32 dz;
        s32 drz;
    } b_steps[] = {{0, 10, 0, 0},        {11, 35, 400, 437},  {36, 60, 0, 728},
                   {61, 85, -600, 1893}, {86, 110, 600, 874}, {111, 135, -600, 0}};
    vs_sys_work.stage = 0;
    finish_ef_set();
    Work* a = find(238);
    Work* b = find(239);
    Work* c = find(240);
    ASSERT_TRUE(a && b && c);
    EXPECT_FLOAT_EQ(a->pos[2], -100000.0f);
    EXPECT_FLOAT_EQ(b->pos[2], 60000.0f) << "b rides on a, 60000 nearer";
    EXPECT_FLOAT_EQ(c->pos[2], -40000.0f);
    EXPECT_EQ(a->disp_flags, 0xBu);
    EXPECT_EQ(b->disp_flags, 0xBu);
    EXPECT_EQ(c->disp_flags, 0x2Bu) << "c alone is translucent";
    bool passed = false;
    for (s32 cnt = 0; cnt < 186; cnt++) {
        SCOPED_TRACE(cnt);
        // The eye moves in every frame, so an object that took its x only once would fall behind
        // and fail.
        scr_work.eye[0] = 10.0f * cnt;
        const f32 az = a->pos[2], bz = b->pos[2], trnsl = c->trnsl;
        const s32 brz = b->rot[2];
        const bool c_on = cnt < 150, b_on = cnt < 136;
        move(9);
        for (const AStep& s : a_steps)
            if (cnt >= s.from && cnt <= s.to) EXPECT_FLOAT_EQ(a->pos[2] - az, s.dz);
        EXPECT_FLOAT_EQ(a->pos[0], 10.0f * cnt) << "a takes the eye x every frame";
        const f32 d = scr_work.eye[2] - a->pos[2];
        // By similar triangles, the middle of the screen lies this far above or below the eye at
        // distance d. At d equal to the eye's z this is exactly center_y - eye y, and behind the
        // eye the sign turns over.
        const f32 h = (scr_work.center_y - scr_work.eye[1]) * d / scr_work.eye[2];
        EXPECT_NEAR(a->pos[1], scr_work.eye[1] + h, 0.01f);
        s32 want = (s32)lround(std::atan2(h, d) * 65536.0 / (2 * M_PI));
        if (d < 0) want += 0x8000;
        // Brings the difference into -0x8000 to 0x7FFF, so angles on either side of zero count as
        // close: 0xFFFF against 1 gives -2, not 65534.
        const s32 diff = (((a->rot[0] - want) % 0x10000) + 0x18000) % 0x10000 - 0x8000;
        EXPECT_LE(std::abs(diff), 16) << "the x angle toward the eye";
        passed |= d < 0;
        if (b_on) {
            for (const BStep& s : b_steps)
                if (cnt >= s.from && cnt <= s.to) {
                    EXPECT_FLOAT_EQ(b->pos[2] - bz, s.dz);
                    EXPECT_EQ((b->rot[2] - brz) & 0xFFFF, s.drz);
                }
        }
        if (c_on) {
            EXPECT_FLOAT_EQ(c->pos[0], 10.0f * cnt) << "c takes the eye x every frame";
            // Object c fades over its last 70 frames, from 80 to 149, by 1/70 each.
            EXPECT_NEAR(trnsl - c->trnsl, cnt >= 80 ? 0.014285714f : 0.0f, 1e-6f);
        }
        if (cnt == 149) {
            EXPECT_NEAR(c->trnsl, 0.0f, 1e-4f) << "c is gone to nothing by its last frame";
        }
    }
    EXPECT_TRUE(passed) << "a flies past the eye";
}

// The music goes on only at stage 8, without the finish flag and before round number 2. Each of
// the three conditions is broken by a row of its own.
TEST_F(EfFinish, MusicRuleByStageFinishFlagAndRound)
{
    struct Case {
        u8 stage, flag, round;
        bool fades;
    } cases[] = {{8, 0, 0, false}, {8, 0, 1, false}, {8, 0, 2, true},
                 {8, 1, 0, true},  {3, 0, 0, true},  {0, 1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stage) << " " << int(c.flag) << int(c.round));
        SetUp();
        vs_sys_work.stage = c.stage;
        Sys->finish_flag = c.flag;
        vs_sys_work.round_no = c.round;
        // Cleared before the start and again after it, so each value read was written by the step
        // being watched: -1000 for the way out, then a positive step for the way back.
        snd_w.fade_step = 0;
        finish_ef_set();
        EXPECT_EQ(snd_w.fade_step, c.fades ? -1000.0f : 0.0f);
        snd_w.fade_step = 0;
        int in = -1;
        for (int f = 1; f <= 200 && in < 0; f++) {
            move(9);
            if (snd_w.fade_step != 0) in = f;
        }
        // Object a lives for 186 frames, and the music returns in the frame after that.
        EXPECT_EQ(in, c.fades ? 187 : -1) << "a's end brings it back over 60 frames";
        if (c.fades) {
            EXPECT_FLOAT_EQ(snd_w.fade_step, (f32)game_div(1000, 60));
        }
        // SetUp() does not itself clear this flag, so it is put back here for the cases and tests
        // that follow.
        Sys->finish_flag = 0;
    }
}

TEST_F(EfFinish, WithoutObjectATheMusicGoesOutAndStaysOut)
{
    vs_sys_work.stage = 0;
    std::vector<Work*> held;
    while (Work* w = work_get2(nullptr, 13, 1)) held.push_back(w);
    snd_w.fade_step = 0;
    finish_ef_set();
    EXPECT_EQ(snd_w.fade_step, -1000.0f) << "the fade-out does not wait for object a";
    EXPECT_EQ(work_top[9].get(), nullptr) << "and nothing is left to bring the music back";
    for (Work* w : held) work_free(w);
}

// ---- bad effect model files --------------------------------------------------------------------

TEST_F(EfHyper, ShortOrMismatchedModelFilesDrawNothingAndEveryTimerStillEnds)
{
    // Forty models stop short of every effect model that the tests above look for, the lowest of
    // which is 42.
    EfkyOpts shorty;
    shorty.models = 40;
    shorty.short_file = true;
    EfkyOpts pair;
    pair.three_verts = {75};
    for (const EfkyOpts& s : {shorty, pair}) {
        SetUp();
        // Goes over the sound models that SetUp() has just placed. It has to return before the
        // capture below begins, since googletest allows one capture of stderr at a time.
        place(s);
        testing::internal::CaptureStderr();
        hyper_stop_set(p);
        ASSERT_NE(hyper_ef_set(p, 0), nullptr);
        const f32 at[3] = {0, 100, 0};
        hyper_flash_set(at);
        hyper_wave_start(p, nullptr);
        work_list_kill(6);
        hyper_bg_set();
        Sys->hyper_bg = 4;
        vs_sys_work.stage = 0;
        finish_ef_set();
        int end = -1;
        // All the effects run side by side for 200 frames, longer than the finish needs, so each
        // must reach its end without usable models.
        for (int f = 1; f <= 200; f++) {
            timer_frame();
            move(6);
            move(8);
            move(9);
            if (end < 0 && !p->stop_bits) end = f;
        }
        log += testing::internal::GetCapturedStderr();
        // The same frame as with sound files, since the timer counts frames and does not wait for
        // anything drawn.
        EXPECT_EQ(end, 46);
        EXPECT_EQ(work_top[9].get(), nullptr) << "the finish ends on its frame";
        EXPECT_FLOAT_EQ(snd_w.fade_step, (f32)game_div(1000, 60)) << "and brings the music back";
        // At most two messages for the whole run show that a bad file is reported when it is met
        // and not again in every frame.
        EXPECT_LE(count_of(log, "models:"), 2) << log;
        EXPECT_TRUE(guard_ok());
        Sys->hyper_bg = 0;
    }
}

// ---- drawn -------------------------------------------------------------------------------------

// A fight drawn by the software renderer: the point fighter of side starts a super move (a team
// super move when team is set, its partners jumping in one after the other on their own move
// data) over the backdrop at mode 4, and frames later the fighters, the backdrop and the flash
// are drawn.
std::vector<u32> hyper_start_picture(int side, bool team, int frames)
{
    FightOpts opts;
    opts.chars = {0x00, 0x05, 0x02, 0x03, 0x04, 0x01};
    EXPECT_TRUE(fh_start(opts));
    for (int l = 4; l <= 11; l++) work_list_kill(l);
    efky_place();
    EXPECT_TRUE(dm00_place());
    // The seed is set after everything is placed and before the backdrop is made, so the random
    // places in the picture come out the same in each run.
    nlRandomSeed(1);
    Sys->cut_flag = 0;
    hyper_bg_set();
    PlayerWork* p = vs_sys_work.team[side * 3];
    // The fighter stands on the far side of the screen from its cut-ins, which would otherwise
    // lie under its flash.
    p->pos[0] = side == 0 ? 120.0f : -120.0f;
    p->team_move = team ? 4 : 0;
    p->act = ACT_HYPER;
    if (team) {
        p->team_cnt = 3;
        // One bit for each of the three members, to go with the team count of 3.
        p->gattai_bits = 7;
    }
    const f32 ofs[2] = {-40.0f, 130.0f};
    // A return of 1 means that the start made its effect; with no object to be had it returns 0.
    EXPECT_EQ(pl_hyper_start(p, ofs, 1), 1);
    // All frames but the last run undrawn: for 14 frames, 13 here and one drawn below.
    fh_frames(frames - 1);
    fh_frame(true);
    stage_obj2_disp();
    far_obj_disp();
    front_disp();
    // The picture is taken before the model table is cleared, as the drawing above still needs
    // those models.
    std::vector<u32> frame = fh_picture();
    // The pointer and the table's check are global, so both are cleared to keep later tests off
    // the models placed here.
    obj_dm00 = nullptr;
    ef_model_table_check(EF_TBL_DM00, nullptr, 0);
    return frame;
}

TEST(EfHyperDrawn, SuperMoveStartsOfEachSideAndATeamSuperMatchTheirPictures)
{
    // The reference pictures are found beside this source file, whatever directory the test is
    // started from.
    const std::string dir = test_source_dir(__FILE__);
    struct Case {
        int side;
        bool team;
        const char* png;
    } cases[] = {
        {0, false, "ef_hyper_side0"}, {1, false, "ef_hyper_side1"}, {0, true, "ef_hyper_team"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        const std::vector<u32> frame = hyper_start_picture(c.side, c.team, 14);
        expect_golden(frame.data(), 640, 640, 480, dir + "/golden/" + c.png + ".png");
    }
}

} // namespace
} // namespace home
