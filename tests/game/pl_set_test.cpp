// Player set-up: the records cleared and bound to the handler tables of every character
// number, select bytes past the roster refused, start positions and facing, round restarts
// with and without the keep-position byte, the final boss's form changes, the winning
// line-up, and every character's entrance and win pose under the round rules.
#include "game/chars/chars.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace home {
namespace {
FightOpts quiet()
{
    FightOpts opts;
    opts.draw = false;
    return opts;
}

bool filled(const PlayerWork* p, int slot)
{
    return pl_tbl_entry(p, slot) != nullptr;
}

TEST(PlSet, EveryCharacterNumberBindsAHandlerTable)
{
    ASSERT_TRUE(fh_start(quiet()));
    PlayerWork* p = &pl_work[2];
    // Each of the 59 numbers binds its own code: no two bind the same handler table, as they
    // would if one fell back on a common one (twins may share a handler, not all of them).
    std::map<std::vector<void*>, int> tables;
    for (int c = 0; c <= CHAR_LAST; c++) {
        p->char_sel = static_cast<u8>(c);
        pl_work_init(p);
        std::vector<void*> tbl;
        for (int s = 0; s < PLT_USED; s++) tbl.push_back(pl_tbl_entry(p, s));
        const auto [at, fresh] = tables.emplace(tbl, c);
        EXPECT_TRUE(fresh) << std::hex << c << " binds the table of " << at->second;
    }
    EXPECT_EQ(tables.size(), 59u);
    for (int c = 0; c <= CHAR_LAST; c++) {
        p->char_sel = static_cast<u8>(c);
        pl_work_init(p);
        EXPECT_EQ(p->kind, c);
        EXPECT_EQ(p->tbl.get(), &pl_tbl_buff[2]);
        for (int s = 0; s <= PLT_HOLD; s++) EXPECT_TRUE(filled(p, s)) << c << " slot " << s;
        for (int s : {20, 27, 28, 29, 30, 31}) EXPECT_FALSE(filled(p, s)) << c << " slot " << s;
        EXPECT_EQ(filled(p, PLT_UPPER), c != 0x18 && c != 0x19 && c != 0x1A) << c;
        EXPECT_EQ(p->char_bit, c < 32 ? 1u << c : 0u) << c;
        EXPECT_EQ(p->char_bit2, c >= 32 ? 1u << (c - 32) : 0u) << c;
        EXPECT_EQ(p->weight, weight_tbl[c]);
        EXPECT_EQ(p->float_stance, c == 0x2A || c == 0x2C) << c;
    }
}

TEST(PlSet, HooksReachedByCharacterNumberAreFilled)
{
    struct Case {
        u8 chr;
        bool s24, s25, s26;
    };
    const Case cases[] = {
        {0x00, 0, 0, 0}, {0x01, 1, 0, 0}, {0x0A, 1, 0, 0}, {0x0B, 1, 1, 0},
        {0x12, 1, 0, 0}, {0x18, 1, 0, 0}, {0x19, 1, 0, 0}, {0x1A, 1, 0, 0},
        {0x1C, 1, 1, 0}, {0x1D, 1, 1, 0}, {0x22, 1, 1, 1}, {0x25, 1, 0, 0},
        {0x2A, 1, 0, 0}, {0x32, 1, 0, 0}, {0x38, 1, 1, 1}, {0x3A, 1, 0, 0},
    };
    ASSERT_TRUE(fh_start(quiet()));
    PlayerWork* p = &pl_work[0];
    for (const Case& c : cases) {
        p->char_sel = c.chr;
        pl_work_init(p);
        EXPECT_EQ(filled(p, PLT_HOOK0), c.s24) << std::hex << int(c.chr);
        EXPECT_EQ(filled(p, PLT_HOOK1), c.s25) << std::hex << int(c.chr);
        EXPECT_EQ(filled(p, PLT_HOOK2), c.s26) << std::hex << int(c.chr);
    }
    // Character 0x1A fills nothing past slot 12 but its own frame routine.
    p->char_sel = 0x1A;
    pl_work_init(p);
    for (int s = PLT_DELAY_CK; s < PLT_SIZE; s++)
        EXPECT_EQ(filled(p, s), s == PLT_HOOK0) << "slot " << s;
    EXPECT_EQ(pl_tbl_entry(p, PLT_HOOK0), reinterpret_cast<void*>(pl1a_ctrl));
}

TEST(PlSet, TheDashHooksOfCharacter22PlayTheEnginesDashAnimations)
{
    ASSERT_TRUE(fh_start(quiet()));
    PlayerWork* p = &pl_work[0];
    p->char_sel = 0x22;
    pl_work_init(p);
    pl_tbl_call(p, PLT_HOOK1);
    EXPECT_EQ(p->anim_set, 2);
    EXPECT_EQ(p->anim_no, 0);
    pl_tbl_call(p, PLT_HOOK2);
    EXPECT_EQ(p->anim_set, 2);
    EXPECT_EQ(p->anim_no, 1);
}

TEST(PlSet, SelectBytesPastTheRosterBindCharacterZeroAndLogOnce)
{
    ASSERT_TRUE(fh_start(quiet()));
    PlayerWork* p = &pl_work[1];
    testing::internal::CaptureStderr();
    for (int c = 0x3B; c <= 0xFF; c++) {
        p->char_sel = static_cast<u8>(c);
        p->col_sel = 0;
        pl_work_init(p);
        ASSERT_EQ(p->kind, 0) << c;
        EXPECT_EQ(p->char_bit, 1u);
        pl_restart_set(p); // the palette-row count is read by the select byte too
        EXPECT_EQ(p->pal_rows, col_cnt_tbl[0]);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    size_t n = 0;
    for (size_t at = 0; (at = log.find("players: character number", at)) != std::string::npos; at++)
        n++;
    EXPECT_LE(n, 1u) << log; // once per run of the program
}

TEST(PlSet, TheClearKeepsTheTailAndNamesEachRecord)
{
    ASSERT_TRUE(fh_start(quiet()));
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork& p = pl_work[i];
        memset(static_cast<void*>(&p), 0x5A, sizeof p);
        p.cpu = i == 1;
        p.win_cnt = static_cast<u8>(7 + i);
    }
    pl_work_clear();
    for (int i = 0; i < PL_MAX; i++) {
        const PlayerWork& p = pl_work[i];
        EXPECT_EQ(p.slot, i);
        EXPECT_EQ(p.side, i & 1);
        EXPECT_EQ(p.team_pos, i / 2);
        EXPECT_EQ(p.member, i / 2);
        EXPECT_EQ(p.act, 0);
        EXPECT_EQ(reinterpret_cast<const u8*>(&p.em)[127], 0) << "the CPU state is cleared";
        EXPECT_EQ(p.assist_type, 0x5A) << "the tail survives";
        EXPECT_EQ(p.char_sel, 0x5A);
        EXPECT_EQ(p.score[0], 0x5A5A5A5Au);
    }
    EXPECT_EQ(vs_sys_work.win_streak[0], 7);
    EXPECT_EQ(vs_sys_work.win_streak[1], 0) << "side 1's member 0 is CPU-controlled";
}

TEST(PlSet, BothSidesStartFacingEachOther)
{
    ASSERT_TRUE(fh_start(quiet()));
    for (int i = 0; i < PL_MAX; i++) {
        const PlayerWork& p = pl_work[i];
        const int side = i & 1;
        EXPECT_FLOAT_EQ(p.pos[0], side ? 213.333328f : -213.333328f) << i;
        EXPECT_EQ(p.pos[1], 0.0f);
        EXPECT_EQ(p.pos[2], side ? 2.0f : 0.0f);
        EXPECT_EQ(p.face, side ^ 1) << i;
        EXPECT_EQ(p.facing, side ^ 1) << i;
        EXPECT_EQ(p.be_flag, i < 2) << i;
        EXPECT_EQ(p.disp_on, i < 2) << i;
        EXPECT_EQ(p.prio_bucket, i + 1) << i;
        EXPECT_EQ(p.opp.get(), &pl_work[side ^ 1]) << i;
        EXPECT_EQ(p.gauge_val.get(), &vs_sys_work.gauge[side]);
        EXPECT_EQ(p.vital, VITAL_MAX);
        EXPECT_EQ(p.stun_res, STUN_RES);
        EXPECT_EQ(p.hit_ok, 0x80) << i;
    }
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 1);
    EXPECT_EQ(vs_sys_work.team[0].get(), &pl_work[0]);
    EXPECT_EQ(vs_sys_work.team[3].get(), &pl_work[1]);
    EXPECT_EQ(vs_sys_work.team[5].get(), &pl_work[5]);
}

TEST(PlSet, ABindZeroesTheCharactersOwnArea)
{
    FightOpts o = quiet();
    o.chars[3] = 0x05; // a character without a local-area set-up of its own
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[3];
    memset(p->tlocal, 0xEE, sizeof p->tlocal);
    pl_work_init(p);
    for (u8 b : p->tlocal) ASSERT_EQ(b, 0);
    memset(p->tlocal, 0xEE, sizeof p->tlocal);
    pl_tlocal_init(p); // slot 23 empty: zeroed
    for (u8 b : p->tlocal) ASSERT_EQ(b, 0);
}

TEST(PlSet, RestartsPutFightersBackUnlessPositionsAreKept)
{
    for (u8 keep : {0, 1}) {
        ASSERT_TRUE(fh_start(quiet()));
        for (PlayerWork& p : pl_work) {
            p.pos[0] = 17.0f;
            p.floor_y = 3.0f;
            p.vital = 9;
            p.ko = 1;
            p.stun = 5;
        }
        pl_set_side.side_w[1][0] = 99;
        pl_set_side.keep_pos = keep;
        pl_restart();
        for (int i = 0; i < PL_MAX; i++) {
            const PlayerWork& p = pl_work[i];
            if (keep)
                EXPECT_EQ(p.pos[0], 17.0f) << i;
            else
                EXPECT_FLOAT_EQ(p.pos[0], (i & 1) ? 213.333328f : -213.333328f) << i;
            EXPECT_EQ(p.floor_y, keep ? 3.0f : 0.0f);
            EXPECT_EQ(p.vital, VITAL_MAX);
            EXPECT_EQ(p.ko, 0);
            EXPECT_EQ(p.stun, 0);
            EXPECT_EQ(p.pal_no, col_no_tbl[i]);
            EXPECT_EQ(p.spr_reload, 0xFF);
        }
        EXPECT_EQ(pl_set_side.side_w[1][0], 0);
    }
}

TEST(PlSet, BossFormsChangeInTheirTeamPosition)
{
    struct Case {
        std::array<u8, 3> team; // side 1's members 0, 1, 2
        s32 second;
        int from, to; // members: the old form and the new
        u8 to_sel;    // the new form's select byte afterwards
    };
    const Case cases[] = {
        {{0x18, 0x19, 0x1A}, 0, 0, 1, 0x19},
        {{0x18, 0x05, 0x19}, 0, 0, 2, 0x19}, // the form two on
        {{0x18, 0x05, 0x06}, 0, 0, 2, 0x19}, // none: the member two on becomes it
        {{0x19, 0x18, 0x1A}, 1, 0, 2, 0x1A},
        {{0x19, 0x1A, 0x18}, 0, -1, -1, 0}, // 0x19 changes only on the second change
    };
    int i = 0;
    for (const Case& c : cases) {
        FightOpts opts = quiet();
        for (int m = 0; m < 3; m++) opts.chars[m * 2 + 1] = c.team[m];
        ASSERT_TRUE(fh_start(opts));
        pl_work[1].pos[0] = 55.0f;
        pl_boss_change(c.second);
        if (c.from < 0) {
            EXPECT_EQ(pl_work[1].be_flag, 1) << i;
            EXPECT_EQ(vs_sys_work.team[3].get(), &pl_work[1]) << i;
            i++;
            continue;
        }
        const PlayerWork& o = pl_work[c.from * 2 + 1];
        const PlayerWork& n = pl_work[c.to * 2 + 1];
        EXPECT_EQ(o.be_flag, 0) << i;
        EXPECT_EQ(o.vital, 0) << i;
        EXPECT_EQ(n.be_flag, 1) << i;
        EXPECT_EQ(n.disp_on, 0) << i;
        EXPECT_EQ(n.vital, VITAL_MAX) << i;
        EXPECT_EQ(n.pos[0], 55.0f) << i;
        EXPECT_EQ(n.team_pos, 0) << i;
        EXPECT_EQ(n.char_sel, c.to_sel) << i;
        EXPECT_EQ(vs_sys_work.team[3].get(), &n) << i;
        EXPECT_EQ(pl_work[0].opp.get(), &n) << i;
        i++;
    }
}

TEST(PlSet, TheWinnersLineUpAroundTheCameraCentre)
{
    FightOpts opts = quiet();
    ASSERT_TRUE(fh_start(opts));
    scr_work.eye[0] = 100.0f;
    vs_sys_work.winner = 1;
    pl_work[1].vital = 0;
    pl_win_team_set();
    const f32 want[3] = {100.0f, 100.0f - 127.0f * 5.0f / 3.0f, 100.0f + 127.0f * 5.0f / 3.0f};
    for (int m = 0; m < 3; m++) {
        const PlayerWork& p = pl_work[m * 2 + 1];
        EXPECT_EQ(p.be_flag, 1) << m;
        EXPECT_EQ(p.routine_no[0], 1) << m;
        EXPECT_NEAR(p.pos[0], want[m], 1e-3) << m;
    }
    EXPECT_EQ(pl_work[1].vital, 1);
    EXPECT_EQ(pl_work[2].be_flag, 0) << "the loser's partners stay out";

    ASSERT_TRUE(fh_start(opts));
    vs_sys_work.winner = -1; // a draw lines nobody up
    pl_win_team_set();
    EXPECT_EQ(pl_work[3].be_flag, 0);
}

// Every character in turn as side 0's point: its own entrance plays with no hit taken, ends
// by its own code (routine byte 1), waits for the fight state, and the fight begins there with
// the fighter standing toward its opponent.
TEST(PlRound, TheEntranceEndsAndTheFightBeginsAtTheFightState)
{
    for (int c = 0; c <= CHAR_LAST; c++) {
        SCOPED_TRACE(testing::Message() << "character " << std::hex << c);
        FightOpts opts = quiet();
        opts.chars[0] = static_cast<u8>(c);
        opts.entrance = true;
        opts.state = 2;
        ASSERT_TRUE(fh_start(opts));
        PlayerWork* p = &pl_work[0];
        int f = 0;
        for (; f < 900 && p->routine_no[1] == 0; f++) {
            fh_frame();
            ASSERT_EQ(p->hit_ok, 0) << "no hit during the entrance, frame " << f;
        }
        ASSERT_EQ(p->routine_no[1], 1) << "the entrance handler ended";
        fh_frames(5);
        EXPECT_EQ(p->routine_no[0], 0) << "waits for the fight state";
        EXPECT_EQ(p->hit_ok, 0);
        p->face = 0; // turned away: the fight start faces side 0 right, except 0x19 and 0x1A
        vs_sys_work.state = 3;
        fh_frame();
        EXPECT_EQ(p->routine_no[0], 1);
        EXPECT_EQ(p->routine_no[1], 0);
        // 0x19 keeps its back turned and so turns round by its own turn; 0x1A's frame is its
        // own routine.
        EXPECT_EQ(p->act, c == 0x19 ? ACT_TURN : ACT_STAND);
        EXPECT_EQ(p->face, c == 0x1A ? 0 : 1);
        fh_frame();
        EXPECT_EQ(p->hit_ok, 0x80);
    }
}

// Every character's win pose, by its own handler: it plays on while the round rules hold the
// pose (the win state, no Start, or a button other than Start), and it ends with the fighter
// standing once they let it go (Start in the win state, the rules past it). The first call
// starts the pose; the engine reads only the action the handler leaves. The boss's last form
// (0x1A) is left out: its round end is a special move of its own (the throw that carries the
// beaten opponent off, or a pose held to the game's end), which no round rule ends.
TEST(PlRound, TheWinPoseEndsWhenTheRoundRulesSaySo)
{
    struct Case {
        u8 state;
        u16 held;
        bool ends;
    };
    const Case cases[] = {
        {6, 0x0000, false}, {6, 0x0200, false}, {6, 0x8000, true},
        {5, 0x0000, true},  {0, 0x0000, true},
    };
    for (int c = 0; c <= CHAR_LAST; c++) {
        if (c == 0x1A) continue;
        int i = 0;
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "character " << std::hex << c << " case " << i++);
            FightOpts opts = quiet();
            opts.chars[0] = static_cast<u8>(c);
            ASSERT_TRUE(fh_start(opts));
            PlayerWork* p = &pl_work[0];
            vs_sys_work.state = 6;
            vs_sys_work.ctrl = 0x02;
            act_st_set(p, ACT_WIN);
            pl_tbl_call(p, PLT_WIN);
            ASSERT_EQ(p->act, ACT_WIN) << "the pose begins";
            vs_sys_work.state = k.state;
            p->sw_now = k.held;
            for (int f = 0; f < 3 && p->act == ACT_WIN; f++) pl_tbl_call(p, PLT_WIN);
            EXPECT_EQ(p->act, k.ends ? ACT_STAND : ACT_WIN);
            if (k.held == 0x8000) {
                EXPECT_EQ(p->win_hold & 0x80, 0x80);
                EXPECT_EQ(vs_sys_work.ctrl, 0x01);
            }
        }
    }
}
} // namespace
} // namespace home
