// The round messages' flights frame by frame against their three points, the result
// banners' come-hold-go by kind, the bonus screen's lines, digit buffers and skip, and the
// texts queued over the fight.
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/pl_combo.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_mes.h"
#include "game/vs_sys.h"
#include "sound/aica.h"
#include "tests/game/sound_requests.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
struct VsMes : ::testing::Test {
    // The tests also call this by hand between table rows, so it has to put back the globals that
    // an earlier row may have changed, including the pool and the text queue.
    void SetUp() override
    {
        // Sys is a pointer, and the tests write their settings through it, so it is aimed at the
        // cleared block before anything else runs.
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        memset(&flash_work, 0, sizeof flash_work);
        memset(sw_work, 0, sizeof sw_work);
        memset(pl_work, 0, sizeof pl_work);
        memset(combo_work, 0, sizeof combo_work);
        pause_work = {};
        vs_sys_w = &vs_sys_work;
        // Rebuilding the pool empties the object lists. Records left by an earlier row would
        // otherwise be counted by list_of().
        work_buff_init();
        SysTransReset();
    }
};

// Walks one object list in link order and keeps the records whose routine is fn, or the whole list
// when fn is null. The pointers still refer to pool records, so a later move may free what they
// point to.
std::vector<Work*> list_of(int l, WorkFn* fn = nullptr)
{
    std::vector<Work*> v;
    for (Work* w = work_top[l]; w; w = w->next)
        if (!fn || w->routine.get() == fn) v.push_back(w);
    return v;
}

// The figures of the three flights: (x, z) of points 0-2 and the hold frames.
struct Flight {
    f32 x[3], z[3];
    // wait is the number of frames before the message shows, where 0 means it shows on its first
    // move. ghosts tells whether the message leaves fading copies behind while it flies.
    s32 wait, hold;
    bool ghosts;
};
const Flight flights[3] = {
    {{-32.06f, -1.33f, 10.98f}, {-21.99f, -8.75f, -3.0f}, 80, 30, true},
    {{32.33f, 1.14f, -11.18f}, {-21.99f, -7.45f, -1.7f}, 0, 30, true},
    {{0, 0, 0}, {0, -4.6f, 0}, 0, 60, false},
};

TEST_F(VsMes, MessagesFlyInShakeHoldAndLeaveFrameByFrame)
{
    const s32 angles[3] = {60986, 4551, 0};
    for (s32 kind = 0; kind < 3; kind++) {
        SetUp();
        // A winner of -1 would make kind 2 give way to the double-KO banner, so a side is named
        // before the message is made.
        vs_sys_work.winner = 0;
        const Flight& f = flights[kind];
        Work* m = vs_msg_set(kind);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->disp_flags, 5u);
        EXPECT_EQ(m->rot[1], angles[kind]);
        EXPECT_EQ(m->param, kind);
        EXPECT_EQ(m->pos[0], f.x[0]);
        EXPECT_EQ(m->disp_on, 0);
        // The frame on which the message first shows. A wait of 80 gives frame 80, while a wait of
        // 0 still needs one move and gives frame 1.
        const s32 show = f.wait > 0 ? f.wait : 1;
        // The move that frees the message: 15 frames in, the hold, then 14 out. Kind 0 ends at 80
        // + 15 + 30 + 14 = 139, kind 1 at 60 and kind 2 at 90.
        const s32 end = show + 15 + f.hold + 14;
        bool flashed = false;
        for (s32 frame = 1; frame <= end; frame++) {
            work_list_move(11);
            const auto msgs = list_of(11, vs_msg_main);
            // The record is free after this move, so the loop leaves before m is read again.
            if (frame == end) {
                EXPECT_TRUE(msgs.empty()) << kind;
                break;
            }
            ASSERT_EQ(msgs.size(), 1u) << kind << " frame " << frame;
            // j counts frames from the first visible one and is negative during the wait. The
            // phases below are ranges of j: 0 to 14 in, then the hold, then out.
            const s32 j = frame - show;
            f32 x, z;
            if (j < 0) {
                x = f.x[0], z = f.z[0];
            } else if (j < 15) {
                // The way in goes by fifteenths of the distance, but its last frame lands exactly
                // on point 1. For kind 0 the step is 30.73 / 15, about 2.05, so j = 14 would fall
                // short at about -3.38 and is expected at -1.33 instead.
                x = j == 14 ? f.x[1] : f.x[0] + (f.x[1] - f.x[0]) / 15 * (f32)j;
                z = j == 14 ? f.z[1] : f.z[0] + (f.z[1] - f.z[0]) / 15 * (f32)j;
            } else if (j < 15 + f.hold) {
                const s32 h = j - 15;
                // Kinds 0 and 1 shake for the first 15 hold frames: odd frames stand 0.2 to the
                // right and even ones on the point. Kind 0 thus alternates between -1.33 and
                // -1.13, while z stays put.
                x = f.x[1] + (kind < 2 && h <= 14 ? 0.2f * (f32)(h % 2) : 0.0f), z = f.z[1];
            } else {
                // t starts at 0, so the first leaving frame still stands on point 1. The last
                // frame checked has t = 13, and the message is freed before it reaches point 2.
                const s32 t = j - 15 - f.hold;
                x = f.x[1] + (f.x[2] - f.x[1]) / 15 * (f32)t;
                z = f.z[1] + (f.z[2] - f.z[1]) / 15 * (f32)t;
            }
            EXPECT_FLOAT_EQ(m->pos[0], x) << kind << " frame " << frame;
            EXPECT_FLOAT_EQ(m->pos[2], z) << kind << " frame " << frame;
            EXPECT_EQ(m->disp_on, j >= 0) << kind << " frame " << frame;
            // Copies are required only in the two flights. Those made on the way in may still be
            // fading during the hold, so nothing is asked of the list then.
            const bool flying = j >= 0 && (j < 15 || j >= 15 + f.hold);
            const auto ghosts = list_of(11, vs_msg_ghost_main);
            if (f.ghosts && flying) {
                // This must be a fatal check, because back() on an empty vector is undefined.
                ASSERT_FALSE(ghosts.empty()) << kind << " frame " << frame;
                // The newest copy stands where the message stood before this frame's step.
                EXPECT_EQ(ghosts.back()->disp_flags, 5u | 0x20u);
                // A copy starts at 0.5, as the ghost test shows, and has already lost its first
                // tenth here: it was made and moved within the same pass over the list.
                EXPECT_FLOAT_EQ(ghosts.back()->trnsl, 0.4f);
            }
            if (!f.ghosts) {
                EXPECT_TRUE(ghosts.empty()) << kind;
            }
            // The flash block is cleared once seen, and the latch keeps the frame check to the
            // first start. For kind 1 that is j = 15 + 30 - 1 = 44, which is frame 45.
            if (flash_work.kind == 1 && !flashed) {
                flashed = true;
                EXPECT_EQ(kind, 1);
                EXPECT_EQ(j, 15 + f.hold - 1) << "the flash starts as the hold ends";
                memset(&flash_work, 0, sizeof flash_work);
            }
        }
        EXPECT_EQ(flashed, kind == 1);
    }
}

TEST_F(VsMes, AGhostFadesByATenthAndAMessageWaitsOutAFlash)
{
    // The source is a plain local record outside the pool, so list 11 holds nothing but the copy.
    // The copy takes over position, rotation and flags and adds 0x20 to them: 5 becomes 0x25.
    Work src{};
    src.disp_flags = 5;
    src.pos[0] = 3.0f;
    src.rot[1] = 77;
    Work* g = vs_msg_ghost_set(&src);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->disp_flags, 0x25u);
    EXPECT_EQ(g->trnsl, 0.5f);
    EXPECT_EQ(g->pos[0], 3.0f);
    EXPECT_EQ(g->rot[1], 77);
    // The cap of 20 moves stops a ghost that never ends from hanging the run.
    s32 frames = 0;
    while (!list_of(11).empty() && frames < 20) work_list_move(11), frames++;
    // 0.5 less five float tenths is still just above 0.
    EXPECT_EQ(frames, 6);

    SetUp();
    // Kind 1 has no wait of its own, so the flash alone can hold it back. Ten moves under the
    // flash must leave its timer at 0, and the first move after it shows the message.
    Work* m = vs_msg_set(1);
    flash_work.flag = 1;
    for (s32 i = 0; i < 10; i++) work_list_move(11);
    EXPECT_EQ(m->disp_on, 0);
    EXPECT_EQ(m->timer, 0);
    flash_work.flag = 0;
    work_list_move(11);
    EXPECT_EQ(m->disp_on, 1);
}

TEST_F(VsMes, KnockOutMessageOnADrawGivesWayToTheDoubleKoBanner)
{
    vs_sys_work.winner = -1;
    vs_msg_set(2);
    // Only list 11 is moved, so the banner found in list 12 has been made but has not yet run its
    // own init.
    work_list_move(11);
    EXPECT_TRUE(list_of(11).empty());
    const auto b = list_of(12);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->param, 1);
    EXPECT_EQ(b[0]->obj_id, 7);
}

// The announcer's calls, from the menu bank's requests.
struct Announcer : MenuBankCalls {
    Announcer()
    {
        start();
        Sys->phase = 96;
    }
    // Stopping in the destructor ends the recording even when a fatal check leaves the test early.
    ~Announcer() { stop(); }
};

using Calls = std::vector<u32>;

TEST_F(VsMes, AnnouncerCallsOfMessagesBannersAndTheBonusScreen)
{
    Announcer na;
    // The round call is 6, 7 or 8 by the next random number, asked for on creation.
    for (s32 draw = 0; draw < 6; draw++) {
        // The same random sequence is played twice. The first pass skips draw numbers and reads
        // the next one to predict the call, and the second rewinds and skips again so that
        // vs_msg_set() draws that same number.
        rnd_init();
        for (s32 i = 0; i < draw; i++) Rnd();
        // The remainder is 0, 1 or 2, which gives calls 6 to 8.
        const u32 want = 6 + Rnd() % 3;
        rnd_init();
        for (s32 i = 0; i < draw; i++) Rnd();
        vs_msg_set(0);
        EXPECT_EQ(na.take(), Calls{want}) << draw;
    }
    SetUp();
    vs_msg_set(1);
    EXPECT_EQ(na.take(), Calls{9}) << "fight start";

    // The knock-out calls when it shows, or, on a draw, leaves the call to the double-KO
    // banner.
    struct Ko {
        s8 winner;
        // The calls expected at three moments: when the message is made, when list 11 moves, and
        // when list 12 moves. On a draw the first two are empty and the banner asks for 42.
        Calls at_set, at_show, banner;
    } kos[] = {{0, {}, {40}, {}}, {1, {}, {40}, {}}, {-1, {}, {}, {42}}};
    for (const Ko& c : kos) {
        SetUp();
        vs_sys_work.winner = c.winner;
        vs_msg_set(2);
        // The cast makes a failure print the winner as a number, since an s8 would be printed as a
        // character.
        EXPECT_EQ(na.take(), c.at_set) << (int)c.winner;
        // Lists 11 and 12 are moved separately, so a call can be pinned on the message or on the
        // banner.
        work_list_move(11);
        EXPECT_EQ(na.take(), c.at_show) << (int)c.winner;
        work_list_move(12);
        EXPECT_EQ(na.take(), c.banner) << (int)c.winner;
    }

    // Each banner calls as its init runs, after any flash; 6 and 7 are silent.
    const Calls banner_calls[8] = {{41}, {42}, {43}, {44}, {45}, {46}, {}, {}};
    for (s32 kind = 0; kind < 8; kind++) {
        SetUp();
        // Unlike the round call, a banner asks for nothing when made. Taking the calls here proves
        // that, and also leaves the record empty for the next step.
        vs_res_set(kind);
        EXPECT_EQ(na.take(), Calls{}) << kind;
        flash_work.flag = 1;
        work_list_move(12);
        EXPECT_EQ(na.take(), Calls{}) << kind << " waits for the flash";
        flash_work.flag = 0;
        work_list_move(12);
        EXPECT_EQ(na.take(), banner_calls[kind]) << kind;
        work_list_move(12);
        EXPECT_EQ(na.take(), Calls{}) << kind << " calls once";
    }

    SetUp();
    Sys->vs_play = 1;
    // The call is expected straight after creation, with no list moved.
    bonus_screen_set(1);
    EXPECT_EQ(na.take(), Calls{63}) << "the bonus screen";
}

TEST_F(VsMes, MessagesAndBannersAreSkippedWhenThePoolIsFull)
{
    // Takes records until none is left. They do not go to list 12, which is why that list can be
    // checked for emptiness at the end.
    while (work_get(nullptr, 0, 1)) {
    }
    EXPECT_EQ(vs_msg_set(0), nullptr);
    EXPECT_EQ(vs_res_set(2), nullptr);
    EXPECT_EQ(bonus_line_set(nullptr, 0), nullptr);
    // The screen setter's result is not looked at, so its behaviour on a full pool is judged by
    // the list alone.
    bonus_screen_set(0);
    EXPECT_TRUE(list_of(12).empty());
}

TEST_F(VsMes, BannersComeFortyUnitsHoldSixtyFramesAndGoBack)
{
    // Widths by kind. A banner is centred by starting half its width left of the middle, so 77
    // gives x = -38.5.
    const f32 widths[8] = {77, 78, 70, 54, 57, 58, 47, 49};
    for (s32 kind = 0; kind < 8; kind++) {
        SetUp();
        // Two-player play makes the perfect banner open the three-line bonus screen. Without it
        // four lines come, as the next test shows.
        Sys->vs_play = 1;
        // The extra bit 0x40 must not reach param: 0x43 is still kind 3.
        Work* b = vs_res_set(kind | 0x40);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->param, kind) << "the kind's low four bits";
        EXPECT_EQ(b->obj_id, 7);
        EXPECT_EQ(b->disp_flags, 0u);
        flash_work.flag = 1;
        // This move is spent waiting for the flash and does not count, so frame 1 below is the
        // first one after the flash has gone.
        work_list_move(12);
        EXPECT_EQ(b->disp_on, 0) << "init waits for the flash";
        flash_work.flag = 0;
        // Twelve frames out, sixty held and eleven seen on the way back; the 84th move frees the
        // banner. Frame 1 stands at about -3.33, frames 12 to 72 at -40, and frame 83 at about
        // -3.33 again.
        for (s32 frame = 1; frame <= 84; frame++) {
            work_list_move(12);
            if (frame == 84) break;
            f32 z;
            if (frame <= 12)
                z = -40.0f / 12 * (f32)frame;
            else if (frame <= 72)
                z = -40.0f;
            else
                z = -40.0f + 40.0f / 12 * (f32)(frame - 72);
            ASSERT_EQ(list_of(12).size(), 1u) << kind << " frame " << frame;
            // The formula here and the banner's own arithmetic may round differently, hence the
            // small tolerance.
            EXPECT_NEAR(b->pos[2], z, 1e-4) << kind << " frame " << frame;
            EXPECT_EQ(b->pos[0], -0.5f * widths[kind]);
            EXPECT_EQ(b->pos[1], -6.25f);
            EXPECT_EQ(b->disp_on, 1);
            EXPECT_EQ(wk_letters(b), vs_res_spr_tbl[kind]);
        }
        const auto left = list_of(12);
        if (kind == 3) {
            EXPECT_EQ(left.size(), 3u) << "perfect opens the two-player bonus screen";
        } else {
            EXPECT_TRUE(left.empty()) << kind;
        }
    }
}

TEST_F(VsMes, ABannerEndedAtOnceLeavesNothingButPerfectsBonusScreen)
{
    // Bit 0x80 ends the banner at once, so the null result here does not mean a full pool. Kind 3
    // still opens its bonus screen on the way, with four lines because vs_play is 0.
    EXPECT_EQ(vs_res_set(0x81), nullptr);
    EXPECT_TRUE(list_of(12).empty());
    EXPECT_EQ(vs_res_set(0x83), nullptr);
    const auto lines = list_of(12);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->param, 0);
}

// Copies the first n bytes of the digit buffer without checking its size, so n must fit what was
// built: 9 for a score, 3 for a count and 5 for a time.
std::vector<int> digits(Work* w, int n)
{
    const u8* d = wk_digits(w);
    return std::vector<int>(d, d + n);
}

TEST_F(VsMes, DigitBuffersOfScoresCountsAndTimes)
{
    // The byte for a blank place in front of the first digit shown.
    const int B = 0xFF;
    // One record serves all the rows, so a builder that failed to write its blanks would show
    // digits of the row before.
    Work w{};
    // A score is a pair of words whose hex digits are its decimal digits. The low word fills the
    // last eight places and the high word the first. A high word of 0x12 does not fit one place
    // and shows as 9, and a zero score keeps its last 0.
    struct Score {
        u32 high, low;
        std::vector<int> want;
    } scores[] = {
        {0, 0x12345, {B, B, B, B, 1, 2, 3, 4, 5}},
        {0, 0, {B, B, B, B, B, B, B, B, 0}},
        {3, 0x00001000, {3, 0, 0, 0, 0, 1, 0, 0, 0}},
        {0x12, 0x99999999, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {0, 0x10000000, {B, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Score& c : scores) {
        wk_value_set(&w, c.high, c.low);
        bonus_score(&w);
        EXPECT_EQ(digits(&w, 9), c.want) << std::hex << c.high << ":" << c.low;
    }
    // Counts blank their leading places but keep the last digit, and stop at 999, so 1500 shows as
    // 999.
    struct Count {
        s32 n;
        std::vector<int> want;
    } counts[] = {
        {0, {B, B, 0}}, {7, {B, B, 7}}, {42, {B, 4, 2}}, {999, {9, 9, 9}}, {1500, {9, 9, 9}}};
    for (const Count& c : counts) {
        wk_value_set(&w, (u32)c.n, 0);
        bonus_count(&w);
        EXPECT_EQ(digits(&w, 3), c.want) << c.n;
    }
    // Frames at 60 a second become one minute digit, two of seconds and two of hundredths, with no
    // blanks. 4000 is one minute, 6 seconds and 40 frames; 40 / 60 is cut to 66. From 36000 up the
    // time stays at 9 59 99.
    struct Time {
        s32 f;
        std::vector<int> want;
    } times[] = {{0, {0, 0, 0, 0, 0}},        {4000, {1, 0, 6, 6, 6}},  {35999, {9, 5, 9, 9, 8}},
                 {36000, {9, 5, 9, 9, 9}},    {65535, {9, 5, 9, 9, 9}}, {59, {0, 0, 0, 9, 8}},
                 {3600 + 30, {1, 0, 0, 5, 0}}};
    for (const Time& c : times) {
        wk_value_set(&w, (u32)c.f, 0);
        bonus_time(&w);
        EXPECT_EQ(digits(&w, 5), c.want) << c.f;
    }
}

struct LineSeen {
    int param;
    f32 y;
};

TEST_F(VsMes, OnePlayerBonusLinesCarryTheWinnersBonusesAndTheirDelays)
{
    vs_sys_work.winner = 0;
    vs_sys_work.time_sec = 45;
    // Slots alternate between the sides, so side 0's three members are 0, 2 and 4.
    for (s32 m = 0; m < 3; m++) pl_work[m * 2].vital = 144;
    bonus_screen_set(0);
    const auto lines = list_of(12);
    ASSERT_EQ(lines.size(), 4u);
    const LineSeen want[4] = {{0, 10.0f}, {1, 5.0f}, {2, 0.0f}, {3, -10.0f}};
    for (s32 i = 0; i < 4; i++) {
        EXPECT_EQ(lines[i]->param, want[i].param);
        EXPECT_EQ(lines[i]->pos[1], want[i].y);
        EXPECT_EQ(lines[i]->pos[2], -40.0f);
        EXPECT_EQ(lines[i]->obj_id, 8);
        EXPECT_EQ(lines[i]->param2, i == 0) << "the last line made leads";
        EXPECT_EQ(lines[i]->parent.get(), i < 3 ? lines[i + 1] : nullptr);
    }
    // Each line's digits are its bonus; the total was added to the winner's score.
    u32 h, l;
    // The expected digits go through the same builder as the lines, so the bonus rules need not be
    // repeated here.
    Work ref{};
    vital_bonus(&h, &l);
    wk_value_set(&ref, h, l);
    bonus_score(&ref);
    EXPECT_EQ(digits(lines[0], 9), digits(&ref, 9));
    time_bonus(&h, &l);
    wk_value_set(&ref, h, l);
    bonus_score(&ref);
    EXPECT_EQ(digits(lines[1], 9), digits(&ref, 9));
    EXPECT_NE(pl_work[0].score[0] | pl_work[0].score[1], 0u);
    // score[0] is the low word and score[1] the high one, while wk_value_set() takes the high word
    // first. The score began at 0, so it now equals the total on the last line.
    wk_value_set(&ref, pl_work[0].score[1], pl_work[0].score[0]);
    bonus_score(&ref);
    EXPECT_EQ(digits(lines[3], 9), digits(&ref, 9));

    // Lines show after 0, 4, 8, 12 frames; the leader frees them all after 120.
    std::vector<int> shown_at(4, 0);
    s32 frame = 0;
    while (!list_of(12).empty() && frame < 200) {
        work_list_move(12);
        frame++;
        // be_flag is tested as well because the move just made may have freed the record.
        for (s32 i = 0; i < 4; i++)
            if (!shown_at[i] && lines[i]->disp_on && lines[i]->be_flag) shown_at[i] = frame;
        if (frame == 1) {
            EXPECT_EQ(wk_letters(lines[0]), bonus_line_tbl[0]);
        }
    }
    EXPECT_EQ(shown_at, (std::vector<int>{1, 4, 8, 12}));
    EXPECT_EQ(frame, 120);
}

TEST_F(VsMes, TwoPlayerBonusLinesAndTheAttackButtonSkip)
{
    struct Case {
        const char* what;
        u8 players;
        // The held buttons of the two ports. A button shows the lines at once and cuts the stay
        // from 120 frames to 30, provided its player is in the players bits. The row for a side
        // not joined holds 0x0360, the four buttons of the other rows together, and still changes
        // nothing.
        u16 pad[2];
        std::vector<int> shown_at;
        int gone;
    } cases[] = {
        {"no button", 3, {0, 0}, {1, 4, 8}, 120},
        {"player 1 holds A", 1, {0x0040, 0}, {1, 1, 1}, 30},
        {"player 2 holds a shoulder button", 3, {0, 0x0200}, {1, 1, 1}, 30},
        {"player 1 holds C", 1, {0x0020, 0}, {1, 1, 1}, 30},
        {"player 2 holds the other shoulder button", 3, {0, 0x0100}, {1, 1, 1}, 30},
        {"a side not joined holds a button", 1, {0, 0x0360}, {1, 4, 8}, 120},
        {"start is not an attack button", 3, {0x0008, 0x0008}, {1, 4, 8}, 120},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->players = c.players;
        vs_sys_work.winner = 1;
        vs_sys_work.fight_time = 4000;
        // The records are stored under index 1, the winner's side; the lines must read that side
        // and not side 0, whose values are 0.
        vs_sys_work.max_combo[1] = 42;
        vs_sys_work.win_streak[1] = 7;
        bonus_screen_set(1);
        const auto lines = list_of(12);
        ASSERT_EQ(lines.size(), 3u);
        const LineSeen want[3] = {{4, 10.0f}, {5, 5.0f}, {6, 0.0f}};
        for (s32 i = 0; i < 3; i++) {
            EXPECT_EQ(lines[i]->param, want[i].param) << c.what;
            EXPECT_EQ(lines[i]->pos[1], want[i].y) << c.what;
        }
        const int B = 0xFF;
        EXPECT_EQ(digits(lines[0], 3), (std::vector<int>{B, B, 7}));
        EXPECT_EQ(digits(lines[1], 3), (std::vector<int>{B, 4, 2}));
        EXPECT_EQ(digits(lines[2], 5), (std::vector<int>{1, 0, 6, 6, 6}));
        // The pads are set after SetUp(), which clears them.
        sw_work[0].now = c.pad[0];
        sw_work[1].now = c.pad[1];
        std::vector<int> shown_at(3, 0);
        int frame = 0;
        while (!list_of(12).empty() && frame < 200) {
            work_list_move(12);
            frame++;
            for (s32 i = 0; i < 3; i++)
                if (!shown_at[i] && lines[i]->disp_on && lines[i]->be_flag) shown_at[i] = frame;
        }
        EXPECT_EQ(shown_at, c.shown_at) << c.what;
        EXPECT_EQ(frame, c.gone) << c.what;
    }
}

TEST_F(VsMes, ABonusScreenShortOfRecordsMakesTheFirstLinesAndTheLastLeads)
{
    while (work_rest_cnt > 2) work_get(nullptr, 0, 1);
    bonus_screen_set(0);
    const auto lines = list_of(12);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->param, 2);
    EXPECT_EQ(lines[1]->param, 3);
    EXPECT_EQ(lines[0]->param2, 1);
    EXPECT_EQ(lines[1]->param2, 0);
    // The leader, line 2, shows after its 8 frames and stays 120 - 8 frames from then.
    s32 frame = 0;
    while (!list_of(12).empty() && frame < 200) work_list_move(12), frame++;
    EXPECT_EQ(frame, 119);
}

struct Text {
    int x, y, col;
    std::string text;
    // Comparing whole vectors needs this. The text is held as a string, so contents are compared
    // and not addresses.
    bool operator==(const Text&) const = default;
};

// Copies the queue in the order it was filled, so the expected lists below check order as well as
// content.
std::vector<Text> texts()
{
    std::vector<Text> v;
    for (s32 i = 0; i < str_cnt; i++)
        v.push_back({str_buf[i].x, str_buf[i].y, str_buf[i].col, str_buf[i].text});
    return v;
}

// The test library finds this by its argument's namespace and uses it to print a readable text
// when a comparison fails.
void PrintTo(const Text& t, std::ostream* os)
{
    *os << "(" << t.x << "," << t.y << "," << t.col << ",\"" << t.text << "\")";
}

TEST_F(VsMes, FightTextsBySideModeAndState)
{
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer. It runs after
        // SetUp(), so it sets just the fields that differ from zero.
        void (*set)();
        std::vector<Text> want;
    } cases[] = {
        {"one player, side 0, streak and score",
         [] {
             // human_sides is a bit per side: 1 is side 0 and 2 is side 1. The score prints its
             // hex digits, padded with blanks to eight places.
             Sys->human_sides = 1;
             vs_sys_work.win_streak[0] = 3;
             pl_work[0].score[0] = 0x1234;
         },
         {{9, 20, 0x13, "WINS  3"}, {45, 20, 0x15, "    1234"}}},
        {"one player, side 1, a high word",
         [] {
             // A nonzero high word gets its own text nine columns to the left, and the low word is
             // then filled with zeros instead of blanks. A streak of 0 shows no text in one-player
             // play.
             Sys->human_sides = 2;
             pl_work[1].score[1] = 0x12;
             pl_work[1].score[0] = 0x5;
         },
         {{117, 20, 0x15, " 12"}, {126, 20, 0x15, "00000005"}}},
        {"one player, side 0, a high word",
         [] {
             Sys->human_sides = 1;
             pl_work[0].score[1] = 0x12;
             pl_work[0].score[0] = 0x5;
         },
         {{36, 20, 0x15, " 12"}, {45, 20, 0x15, "00000005"}}},
        {"score attack clock on the other half",
         [] {
             Sys->human_sides = 1;
             Sys->game_mode = 7;
             // 7530 frames are 2 minutes, 5 seconds and 30 frames, and 30 / 60 of a second is 50
             // hundredths. The score still shows as 0 on the player's own half.
             pl_work[0].play_clock = 3600 * 2 + 60 * 5 + 30;
         },
         {{45, 20, 0x15, "       0"}, {126, 20, 0x15, "02`05'50"}}},
        {"score attack clock of side 1 on the left",
         [] {
             Sys->human_sides = 2;
             Sys->game_mode = 7;
             pl_work[1].play_clock = 59;
         },
         {{126, 20, 0x15, "       0"}, {45, 20, 0x15, "00`00'98"}}},
        {"two players before the fight: new heroes",
         [] {
             Sys->vs_play = 1;
             vs_sys_work.state = 3;
         },
         {{42, 20, 0x13, "NEW HERO"}, {93, 20, 0x13, "NEW HERO"}}},
        {"two players in the fight, nothing decided: new heroes",
         [] {
             Sys->vs_play = 1;
             vs_sys_work.state = 4;
         },
         {{42, 20, 0x13, "NEW HERO"}, {93, 20, 0x13, "NEW HERO"}}},
        {"two players, a streak and a decided match",
         [] {
             Sys->vs_play = 1;
             // Once the match is decided, a side without a streak shows nothing, where the
             // undecided row above still gives it a text.
             vs_sys_work.state = 4;
             vs_sys_work.win_streak[1] = 12;
             vs_sys_work.decided = 1;
         },
         {{96, 20, 0x13, "WINS 12"}}},
        {"two players after the fight", [] { Sys->vs_play = 1, vs_sys_work.state = 5; }, {}},
        {"one-on-one names, export region",
         [] {
             Sys->vs_play = 1;
             vs_sys_work.state = 6;
             Sys->rule_m = 1;
             Sys->region = 1;
             // The names come through single_slot: slots 2 and 5 hold kinds 3 and 58. In this
             // region side 0 reads row 2 of the table and side 1 row 3.
             vs_sys_work.single_slot[0] = 2;
             vs_sys_work.single_slot[1] = 5;
             pl_work[2].kind = 3;
             pl_work[5].kind = 58;
         },
         {{6, 45, 0x37, pl_name_tbl[2][3]}, {105, 45, 0x37, pl_name_tbl[3][58]}}},
        {"state 9", [] { Sys->vs_play = 1, vs_sys_work.state = 9; }, {}},
        {"a flash", [] { Sys->vs_play = 1, flash_work.flag = 1; }, {}},
        {"training", [] { Sys->vs_play = 1, Sys->training = 1; }, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->hud_row = 20;
        c.set();
        vazir_level_disp();
        EXPECT_EQ(texts(), c.want) << c.what;
    }
}

TEST_F(VsMes, TrainingFiguresOfThePointMembers)
{
    PlayerWork* p0 = &pl_work[0];
    PlayerWork* p1 = &pl_work[1];
    p0->side = 0, p1->side = 1;
    // The figures are read from the members on point, team[0] for side 0 and team[3] for side 1,
    // so both pointers must be set.
    vs_sys_work.team[0] = p0;
    vs_sys_work.team[3] = p1;
    p1->dm_last = 17;
    p1->vital = 100;
    // The total is the vital kept from the combo's start less the present one: 140 - 100 = 40. The
    // combo count beside it belongs to the other side, the one attacking.
    combo_w(p1)->combo_vital = 140;
    vs_sys_work.max_combo[0] = 6;
    Sys->hud_row = 10;
    Sys->training_dm = 1;
    vs_sys_work.state = 4;
    // Bit 0 asks for the damage side 1 has taken, drawn from column 108; bit 1 asks for side 0's,
    // drawn from column 6.
    pause_work.sides = 1;
    training_disp();
    const std::vector<Text> want = {
        {108, 35, 0x34, "DAMAGE"}, {144, 35, 0x38, " 17"},       {108, 40, 0x35, "TOTAL DAMAGE"},
        {144, 40, 0x38, " 40"},    {108, 45, 0x37, "MAX COMBO"}, {144, 45, 0x38, "  6"},
    };
    EXPECT_EQ(texts(), want);

    struct Off {
        const char* what;
        u8 state, dm, sides;
        // The number of texts queued: three labels and three figures for a side, so 6 for one side
        // and 12 for both.
        size_t n;
    } offs[] = {{"both sides", 4, 1, 3, 12},
                {"state 5", 5, 1, 3, 0},
                {"display off", 4, 0, 3, 0},
                {"side 0 only", 4, 1, 2, 6}};
    for (const Off& c : offs) {
        // Without this the texts of the row before would still be counted.
        SysTransReset();
        vs_sys_work.state = c.state;
        Sys->training_dm = c.dm;
        pause_work.sides = c.sides;
        training_disp();
        EXPECT_EQ((size_t)str_cnt, c.n) << c.what;
    }
    SysTransReset();
    pause_work.sides = 2;
    vs_sys_work.state = 4;
    Sys->training_dm = 1;
    training_disp();
    // The count is checked first so that entry 0 is known to belong to this call.
    ASSERT_EQ(str_cnt, 6);
    EXPECT_EQ(str_buf[0].x, 6) << "side 0's labels at column 6";
}
} // namespace
} // namespace home
