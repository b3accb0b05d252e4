// The fighters' frame: the side moved first, second moves on an action change and on the
// move-again bits, the input words and their mirrored copies, the draw keys, the super-move
// freeze; and one picture of two fighters drawn by the software renderer.
#include "game/chars/chars.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdlib>
#include <string>

namespace home {
namespace {
std::string s_moves;
int s_repeat_slot = -1, s_again_by = -1, s_again_slot = -1;

// Slot 0 (main) of every fighter in the tests: notes the slot, and may ask for a repeat or
// set another fighter's move-again bit.
s32 note_main(PlayerWork* p)
{
    s_moves += std::to_string(p->slot);
    if (p->slot == s_repeat_slot) {
        s_repeat_slot = -1;
        vs_sys_work.act_flag = 1;
    }
    if (p->slot == s_again_by) {
        s_again_by = -1;
        vs_sys_work.move_again |= static_cast<u8>(1 << s_again_slot);
    }
    return 0;
}

struct PlFrame : ::testing::Test {
    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        for (PlTbl& t : pl_tbl_buff) t.slot[PLT_MAIN] = PLT_FN(note_main);
        s_moves.clear();
        s_repeat_slot = s_again_by = s_again_slot = -1;
    }
};

TEST_F(PlFrame, TheSideMovedFirstAlternatesEveryFrame)
{
    for (PlayerWork* p : {&pl_work[2], &pl_work[3]}) { // two members a side, fighting
        p->be_flag = 1;
        p->routine_no[0] = 1;
    }
    std::string seen;
    for (int f = 0; f < 4; f++) {
        s_moves.clear();
        fh_frame();
        seen += s_moves + " ";
    }
    // frame_cnt 1, 2, 3, 4: the side of its low bit first, positions 0 then 1.
    EXPECT_EQ(seen, "1302 0213 1302 0213 ");
}

TEST_F(PlFrame, AnActionChangeMovesAgainAndMoveAgainBitsAThirdTime)
{
    Sys->frame_cnt = 1; // side 0 first this frame
    s_repeat_slot = 0;  // slot 0 changes its action in its move
    fh_frame();
    EXPECT_EQ(s_moves, "001") << "slot 0 twice, slot 1 once";

    s_moves.clear();
    Sys->frame_cnt = 1;
    s_repeat_slot = 0;
    s_again_by = 1, s_again_slot = 0; // slot 1 throws slot 0: its bit is set again
    fh_frame();
    EXPECT_EQ(s_moves, "0010") << "the third move only through the move-again bit";

    s_moves.clear();
    Sys->frame_cnt = 1;
    s_again_by = 0, s_again_slot = 1; // set before slot 1 moved: its own move clears it
    fh_frame();
    EXPECT_EQ(s_moves, "01");
}

TEST_F(PlFrame, InputWordsAndTheirMirroredCopies)
{
    struct Case {
        u16 old_raw, raw;
        u8 face;
        u16 now, mnow, mnew, mold;
    };
    const Case cases[] = {
        {0x0000, 0x0800, 0, 0x0800, 0x0800, 0x0800, 0x0000}, // facing left: as they are
        {0x0000, 0x0800, 1, 0x0800, 0x0400, 0x0400, 0x0000}, // facing right: exchanged
        {0x0400, 0x0600, 1, 0x0600, 0x0A00, 0x0200, 0x0800},
        {0x0000, 0x0C00, 1, 0x0C00, 0x0000, 0x0000, 0x0000}, // both held facing right
        {0x0000, 0x0C00, 0, 0x0C00, 0x0C00, 0x0C00, 0x0000}, // both held facing left
        {0x0000, 0xFFFF, 1, 0xBFF0, 0xB3F0, 0xB3F0, 0x0000}, // every bit: service, nibble off
        {0xFFFF, 0xFFFF, 0, 0xBFF0, 0xBFF0, 0x0000, 0xBFF0},
        {0x4000, 0x200F, 1, 0x2000, 0x2000, 0x2000, 0x0000},
    };
    int i = 0;
    for (const Case& c : cases) {
        PlayerWork* p = &pl_work[0];
        p->sw_now = 0;
        p->sw_raw = c.old_raw;
        p->face = c.face;
        pl_sw_set(p);
        const u16 old_now = p->sw_now;
        p->sw_raw = c.raw;
        pl_sw_set(p);
        EXPECT_EQ(p->sw_now, c.now) << i;
        EXPECT_EQ(p->sw_old, old_now) << i;
        EXPECT_EQ(p->sw_new, static_cast<u16>(c.now & ~old_now)) << i;
        EXPECT_EQ(p->sw_mnow, c.mnow) << i;
        EXPECT_EQ(p->sw_mnew, c.mnew) << i;
        EXPECT_EQ(p->sw_mold, c.mold) << i;
        i++;
    }
}

TEST_F(PlFrame, TheOlderInputWordsShiftOneAFrame)
{
    PlayerWork* p = &pl_work[0];
    for (u16 raw : {0x0010, 0x0020, 0x0040, 0x0080}) {
        p->sw_raw = raw;
        pl_sw_set(p);
    }
    EXPECT_EQ(p->sw_old, 0x0040);
    EXPECT_EQ(p->sw_old2, 0x0020);
    EXPECT_EQ(p->sw_old3, 0x0010);
}

TEST_F(PlFrame, RoundControlMasksTheWorkingWords)
{
    struct Case {
        u8 ctrl, team_hyper;
        u16 now, nw, mnow;
    };
    const Case cases[] = {
        {0x01, 0, 0xA600, 0xA600, 0xA600}, // running: the word as held (facing left)
        {0x02, 0, 0x8000, 0x0000, 0x0000}, // round over: start only
        {0x01, 1, 0x8000, 0x0000, 0x0000}, // the side's team super move
        {0x04, 0, 0x0400, 0x0400, 0x0400}, // commands off: horizontals only
    };
    fh_script(0, {0xA600});
    int i = 0;
    for (const Case& c : cases) {
        vs_sys_work.ctrl = c.ctrl;
        vs_sys_work.team_sides = c.team_hyper;
        PlayerWork* p = &pl_work[0];
        p->team_move = c.team_hyper ? 4 : 0; // the leader of a team super move
        p->team_cnt = c.team_hyper;
        p->face = 0;
        p->sw_now = 0;
        fh_frame();
        EXPECT_EQ(p->sw_now, c.now) << i;
        EXPECT_EQ(p->sw_new, c.nw) << i;
        EXPECT_EQ(p->sw_mnow, c.mnow) << i;
        i++;
    }
}

TEST_F(PlFrame, EveryInputBitSetForHundredsOfFrames)
{
    for (PlayerWork& p : pl_work) {
        p.be_flag = 1;
        p.routine_no[0] = 1;
    }
    fh_script(0, {0xFFFF});
    fh_script(1, {0xFFFF});
    fh_frames(300);
    for (int i : {0, 1}) {
        EXPECT_EQ(pl_work[i].sw_now, 0xBFF0) << i;
        EXPECT_EQ(pl_work[i].sw_new, 0) << i;
    }
    // The fighters jump and cross over meanwhile: facing right, both horizontals cancel.
    for (int i : {0, 1}) {
        const u16 mnow = pl_work[i].face ? 0xB3F0 : 0xBFF0;
        EXPECT_EQ(pl_work[i].sw_mnow, mnow) << i << " faces " << (int)pl_work[i].face;
    }
}

// Lists of fighters for pl_prio_set, linked as the move lists are.
void link(std::initializer_list<PlayerWork*> l)
{
    PlayerWork* prev = nullptr;
    for (PlayerWork* p : l) {
        p->next = nullptr;
        if (prev) prev->next = p;
        prev = p;
    }
}

TEST_F(PlFrame, DrawKeysSortAsUnsignedBytesAndEqualKeysPutTheHigherSlotFirst)
{
    for (PlayerWork& p : pl_work) {
        p.team_pos = 0;
        p.side = 0;
        p.act = ACT_STAND;
        p.frame.prio = 10;
        p.prio_bias = 0;
        p.posture = 0;
    }
    pl_work[4].act = ACT_SPECIAL; // 10 + 32
    pl_work[5].act = ACT_GUARD;   // 10 - 32: 234 as a byte, the highest key
    pl_work[3].posture = 2;       // 10 + 8
    pl_work[0].prio_bias = 12;    // 10 - 12: 254
    link({&pl_work[0], &pl_work[1], &pl_work[2], &pl_work[3], &pl_work[4], &pl_work[5]});
    pl_prio_set(&pl_work[0], nullptr);
    // Keys: slot 1 and 2 equal (10): 2 first. Order 2, 1, 3, 4, 5, 0.
    const s8 want[PL_MAX] = {1, 5, 6, 4, 3, 2};
    for (int i = 0; i < PL_MAX; i++) EXPECT_EQ(pl_work[i].prio_bucket, want[i]) << i;
}

TEST_F(PlFrame, DrawKeysWeighTeamPositionSideAttackAirAndFightMode)
{
    for (PlayerWork& p : pl_work) {
        p.team_pos = 0;
        p.side = 0;
        p.act = ACT_STAND;
        p.frame.prio = 100;
        p.prio_bias = 0;
        p.posture = 0;
        p.routine_no[1] = 0;
    }
    pl_work[0].team_pos = 2;       // 100 + 2 * 5 = 110
    pl_work[1].side = 1;           // 100 - 1 = 99
    pl_work[2].act = ACT_NML_ATCK; // 100 + 16 = 116
    pl_work[3].routine_no[1] = 1;  // throwing: 100 - 8 = 92
    pl_work[4].routine_no[1] = 2;  // thrown: 100 - 16 = 84
    pl_work[5].posture = 2;        // airborne: 100 + 8 = 108
    link({&pl_work[0], &pl_work[1], &pl_work[2], &pl_work[3], &pl_work[4], &pl_work[5]});
    pl_prio_set(&pl_work[0], nullptr);
    // Order 4, 3, 1, 5, 0, 2 from bucket 6 down.
    const s8 want[PL_MAX] = {2, 4, 1, 5, 6, 3};
    for (int i = 0; i < PL_MAX; i++) EXPECT_EQ(pl_work[i].prio_bucket, want[i]) << i;
}

TEST_F(PlFrame, AThrownFighterKeepsItsSideOfTheThrower)
{
    struct Case {
        s8 prev_t, prev_k; // buckets of the frame before
        s8 t, k;           // buckets after the sort
    };
    // The thrower k has the lower key (act 0, key 0); the victim t being thrown gets -16.
    const Case cases[] = {
        {6, 5, 6, 5}, // was in front and sorts in front: kept
        {5, 6, 5, 6}, // was behind: exchanged to stay behind
        {4, 3, 6, 5}, // in front by buckets of any value
    };
    int i = 0;
    for (const Case& c : cases) {
        PlayerWork* k = &pl_work[0];
        PlayerWork* t = &pl_work[1];
        for (PlayerWork* p : {k, t}) {
            p->team_pos = 0;
            p->side = 0;
            p->frame.prio = 40;
            p->prio_bias = 0;
            p->act = ACT_STAND;
            p->posture = 0;
        }
        k->routine_no[1] = 1;
        t->routine_no[1] = 2;
        k->act = ACT_CATCH;
        t->act = ACT_CAUGHT;
        t->catch_partner = k;
        k->prio_bucket = c.prev_k;
        t->prio_bucket = c.prev_t;
        link({k});
        link({t});
        pl_prio_set(k, t);
        // Keys: k 40 - 8 = 32, t 40 - 16 = 24: t sorts first (bucket 6), k 5.
        EXPECT_EQ(t->prio_bucket, c.t) << i;
        EXPECT_EQ(k->prio_bucket, c.k) << i;
        i++;
    }
}

TEST_F(PlFrame, ASuperMoveFreezeEndsWithin256Frames)
{
    PlayerWork* p = &pl_work[0];
    p->act = ACT_HYPER;
    hyper_stop_set(p);
    EXPECT_EQ(vs_sys_work.freeze, 1);
    int frames = 0;
    while (vs_sys_work.freeze || frames == 0) {
        s_moves.clear();
        fh_frame();
        if (!vs_sys_work.freeze) break;
        EXPECT_EQ(s_moves, "") << "frame " << frames << ": nobody runs a fight frame";
        if (++frames > 300) break;
    }
    EXPECT_LE(frames, 256);
    EXPECT_GE(frames, 250);
    EXPECT_EQ(p->stop_bits, 0);
    s_moves.clear();
    fh_frame();
    EXPECT_EQ(s_moves.size(), 2u) << "both fight again";
}

TEST_F(PlFrame, AFreezeGoesOnOnlyThroughATeamChangeOrASuperMove)
{
    struct Case {
        u8 act, mode;
        bool goes_on;
    } const cases[] = {
        {ACT_HYPER, 0, true},  {ACT_CHANGE, 0, true}, {ACT_SPECIAL, 0, false},
        {ACT_STAND, 0, false}, {ACT_HYPER, 1, false},
    };
    PlayerWork* p = &pl_work[0];
    for (const Case& c : cases) {
        p->stop_bits = 1;
        p->stop_time = 0;
        p->act = c.act;
        p->routine_no[1] = c.mode;
        pl_hyper_stop_ck(p);
        EXPECT_EQ(p->stop_bits, c.goes_on ? 1 : 0) << int(c.act) << " " << int(c.mode);
    }
}

TEST_F(PlFrame, TheFreezerMovesDuringItsOwnFreezeOnlyWhenAllowed)
{
    PlayerWork* p = &pl_work[0];
    p->act = ACT_HYPER;
    hyper_stop_set(p);
    p->freeze_move = 0xFF;
    fh_frame();
    // Its move may change the action and so run once more; nobody else moves.
    ASSERT_FALSE(s_moves.empty());
    EXPECT_EQ(s_moves.find_first_not_of('0'), std::string::npos) << s_moves;
}

TEST_F(PlFrame, WithBothSidesFrozenNobodyMoves)
{
    pl_work[0].stop_bits = 1;
    pl_work[1].stop_bits = 2;
    pl_work[0].act = pl_work[1].act = ACT_HYPER;
    pl_work[0].freeze_move = pl_work[1].freeze_move = 0xFF;
    for (int f = 0; f < 3; f++) fh_frame();
    EXPECT_EQ(s_moves, "");
}

TEST_F(PlFrame, SlowMotionHoldsTheFightersOnTheMarkedSteps)
{
    // After a knock-out every other step of the 16-step cycle stands still.
    vs_sys_work.slow_mask = 0x5555;
    std::string seen;
    for (u8 step = 0; step < 4; step++) {
        vs_sys_work.slow_step = step;
        Sys->frame_cnt = 0; // side 0 first
        s_moves.clear();
        pl_work_move();
        seen += s_moves + " ";
    }
    EXPECT_EQ(seen, " 01  01 ");
}

TEST_F(PlFrame, AFighterWhoseOpponentHoldsFreezeBitsStands)
{
    // Even one allowed to move in its own side's freeze stands while the opponent's bits are
    // set.
    PlayerWork* p = &pl_work[0];
    pl_work[1].stop_bits = 1;
    vs_sys_work.freeze = 1;
    p->freeze_move = 0xFF;
    player_move(p);
    EXPECT_EQ(s_moves, "");
    pl_work[1].stop_bits = 0;
    player_move(p);
    EXPECT_EQ(s_moves, "0");
}

TEST_F(PlFrame, AFightFrameCountsDownTheFightersTimers)
{
    PlayerWork* p = &pl_work[0];
    u8 PlayerWork::*const counters[] = {
        &PlayerWork::char_time,  &PlayerWork::strike_safe,    &PlayerWork::recover_time,
        &PlayerWork::catch_lock, &PlayerWork::throw_safe,     &PlayerWork::dizzy_guard,
        &PlayerWork::atck_lock,  &PlayerWork::counter_banner, &PlayerWork::guard_lock,
        &PlayerWork::team_lock,  &PlayerWork::sp_lock,        &PlayerWork::input_lock,
        &PlayerWork::sp_window,  &PlayerWork::wall_off,       &PlayerWork::edge_time,
    };
    for (u8 PlayerWork::*c : counters) p->*c = 3;
    p->down_time = 3;
    // Timers that end a state on reaching 0.
    p->hyper_show_time = 1, p->hyper_show = 2;
    p->atck_up_time = 1, p->atck_up = 40;
    p->def_up_time = 1, p->def_up = 40;
    p->freeze_move_time = 1, p->freeze_move = 0xFF;
    p->delay_time = 1, p->delay_on = 0xFF;
    p->speed_time[0] = 0, p->speed_time[1] = 2; // either timer keeps the speed-up
    p->stun_res_wait = 1, p->stun_res = 10;     // the dizzy resistance comes back
    player_move(p);
    int i = 0;
    for (u8 PlayerWork::*c : counters) EXPECT_EQ(p->*c, 2) << "counter " << i++;
    EXPECT_EQ(p->down_time, 2);
    EXPECT_EQ(p->hyper_show, 0);
    EXPECT_EQ(p->atck_up, 0);
    EXPECT_EQ(p->def_up, 0);
    EXPECT_EQ(p->freeze_move, 0);
    EXPECT_EQ(p->delay_on, 0);
    EXPECT_EQ(p->speed_time[1], 1);
    EXPECT_EQ(p->speed_up, 1);
    EXPECT_EQ(p->stun_res, 80);
}

TEST_F(PlFrame, HitStopCollectsThePressesAndHoldsTheTimers)
{
    PlayerWork* p = &pl_work[0];
    p->catch_cnt = 2;
    p->strike_safe = p->wall_off = 5;
    p->sw_raw = 0x0020; // heavy kick pressed in the stop
    player_move(p);
    EXPECT_EQ(p->catch_cnt, 1);
    EXPECT_EQ(p->buf_now, 0x0020);
    EXPECT_EQ(p->buf_new, 0x0020);
    EXPECT_EQ(p->strike_safe, 5);
    EXPECT_EQ(p->wall_off, 5);
    // A thrower held in the stop is marked as throwing.
    p->routine_no[1] = 1;
    p->throwing = 0;
    player_move(p);
    EXPECT_EQ(p->throwing, 1);
}

TEST_F(PlFrame, TheFrameEndsWithTheMayBeHitFlagOfTheFightMode)
{
    struct Case {
        u8 mode, throw_kind, strike_safe, hit_ok;
    } const cases[] = {
        {0, 0, 0, 0x80}, {0, 0, 3, 0},    // strike protection
        {1, 0, 0, 0},                     // throwing
        {2, 0, 0, 0},    {2, 1, 0, 0x80}, // thrown: only throw kind 0 is out of reach
    };
    PlayerWork* p = &pl_work[0];
    for (const Case& c : cases) {
        p->catch_cnt = 2; // in hit stop the fight mode's routine waits
        p->routine_no[1] = c.mode;
        p->throw_kind = c.throw_kind;
        p->strike_safe = c.strike_safe;
        player_move(p);
        EXPECT_EQ(p->hit_ok, c.hit_ok)
            << int(c.mode) << " " << int(c.throw_kind) << " " << int(c.strike_safe);
    }
}

TEST_F(PlFrame, TheScreenEdgeHoldsUnlessTheOpponentIsCarriedToTheStageEnd)
{
    PlayerWork* p = &pl_work[0];
    for (u8 carried : {1, 0}) {
        p->pos[0] = scr_work.eye[0] + 2000.0f;
        p->vital = 0; // the stage-end step leaves a fighter without vitality where it is
        p->catch_cnt = 2;
        pl_work[1].stage_end_flag = carried;
        player_move(p);
        if (carried)
            EXPECT_EQ(p->pos[0], scr_work.eye[0] + 2000.0f);
        else
            EXPECT_LT(p->pos[0], scr_work.eye[0] + 1000.0f);
    }
}

TEST_F(PlFrame, GroundActionsClearTheJuggleCount)
{
    struct Case {
        u8 act;
        bool keeps;
    } const cases[] = {
        {ACT_STAND, false},    {ACT_JUMP_AIR, true}, {ACT_FALL, false},
        {ACT_AIR_GUARD, true}, {ACT_DOWN, true},
    };
    PlayerWork* p = &pl_work[0];
    for (const Case& c : cases) {
        p->act = c.act;
        p->pos[1] = p->floor_y + 300.0f;
        p->juggle = 2;
        pl_normal(p);
        EXPECT_EQ(p->juggle, c.keeps ? 2 : 0) << "action " << int(c.act);
    }
}

TEST_F(PlFrame, TheLastBossFormRunsItsOwnFrameRoutine)
{
    PlayerWork* p = &pl_work[1];
    p->char_sel = 0x1A;
    pl_work_init(p);
    pl_tbl_buff[1].slot[PLT_MAIN] = PLT_FN(note_main);
    ASSERT_EQ(pl_tbl_entry(p, PLT_HOOK0), reinterpret_cast<void*>(pl1a_ctrl));
    p->strike_safe = 3;
    fh_frame();
    EXPECT_EQ(s_moves.find('1'), std::string::npos) << "its own main, not through slot 0";
    f32 glide = 0.0f;
    std::memcpy(&glide, p->tlocal + 4, sizeof glide);
    EXPECT_EQ(glide, 1.0f) << "its own main ran: the glide fraction";
    EXPECT_EQ(p->strike_safe, 2);
    EXPECT_EQ(p->hit_ok, 0);
}

// ---- the picture -----------------------------------------------------------------------

std::string here(const char* name)
{
    const std::string dir = test_source_dir(__FILE__);
    return dir + "/" + name;
}

// Both points standing four frames into the fight, each drawn by the cell its own move data
// gives its standing frame: 0x00 the formula's, 0x05 the one frame its data holds each
// animation it does not give to.
TEST(PlPicture, TwoFightersMatchTheGoldenPicture)
{
    FightOpts opts;
    opts.chars = {0x00, 0x05, 0x02, 0x03, 0x04, 0x01};
    ASSERT_TRUE(fh_start(opts));
    fh_frames(3);
    fh_frame(true);
    const std::vector<u32> frame = fh_picture();
    constexpr int W = 640, H = 480;
    expect_golden(frame.data(), 640, W, H, here("golden/fighters.png"));
}
} // namespace
} // namespace home
