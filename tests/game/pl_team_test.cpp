// Team play in the fight harness: the characters' team-move slots are stand-ins that log
// their calls, installed in the fighters' handler blocks as a character's code would fill
// them. Tags, the next member after a knock-out, assists, snapbacks, team and delayed super
// moves, and the super-move start paying its gauge only once its effect exists.
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/pl_team.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace home {
namespace {

std::string g_log;

// An entry is the handler slot, a colon, the member's slot and a space, such as "18:2 ". A search
// for "18:" finds the handler run by anyone; adding the member's slot narrows it to one fighter.
void log_call(int slot, PlayerWork* p)
{
    g_log += std::to_string(slot) + ":" + std::to_string(p->slot) + " ";
}
// Goes back to standing at once, so the steps that follow the attack are reached without a
// character's own move having to play out.
s32 log_t_kick(PlayerWork* p)
{
    log_call(PLT_T_KICK, p);
    pl_stand_ret(p);
    return 0;
}
s32 log_gattai(PlayerWork* p)
{
    log_call(PLT_SP_GATTAI, p);
    pl_stand_ret(p);
    return 0;
}
s32 log_assist(PlayerWork* p)
{
    log_call(PLT_SP_ASSIST, p);
    pl_stand_ret(p);
    return 0;
}
s32 log_zero(PlayerWork* p)
{
    log_call(PLT_SP_ZERO, p);
    pl_stand_ret(p);
    return 0;
}
// The team super's command: the character starts it through the team flash.
s32 log_unison(PlayerWork* p)
{
    // Unlike the other move handlers this one does not return to standing: it starts the flash,
    // whose freeze the team super test then looks for in stop_bits.
    log_call(PLT_SP_UNISON, p);
    static const f32 ofs[2] = {10.0f, 20.0f};
    team_hyper_flash(p, ofs);
    return 0;
}
PlayerWork* log_delay_ck(PlayerWork* p)
{
    log_call(PLT_DELAY_CK, p);
    return p;
}

class Team : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        fh_frames(2);
        // Entries left by an earlier case would satisfy the next case's searches, so the log is
        // emptied on every SetUp.
        g_log.clear();
        for (PlayerWork& p : pl_work) {
            PlTbl& t = pl_tbl_buff[p.slot % PL_MAX];
            // The slots hold plain void (*)() pointers while the handlers have other signatures,
            // one of them returning a PlayerWork*. A caller has to cast each slot back to its
            // handler's real type before the call.
            t.slot[PLT_T_KICK] = reinterpret_cast<void (*)()>(&log_t_kick);
            t.slot[PLT_SP_GATTAI] = reinterpret_cast<void (*)()>(&log_gattai);
            t.slot[PLT_SP_ASSIST] = reinterpret_cast<void (*)()>(&log_assist);
            t.slot[PLT_SP_ZERO] = reinterpret_cast<void (*)()>(&log_zero);
            t.slot[PLT_SP_UNISON] = reinterpret_cast<void (*)()>(&log_unison);
            t.slot[PLT_DELAY_CK] = reinterpret_cast<void (*)()>(&log_delay_ck);
        }
        fh_script(0, {0});
        fh_script(1, {0});
    }
    // Vitality with no red part to recover off the field.
    static void set_vital(PlayerWork* p, s16 v) { p->vital = p->vital_red = v; }
    // Reads the team order as it is now: after a tag at(0, 0) is the member that came in. Side 1,
    // position 2 is entry 5.
    PlayerWork* at(int side, int pos) { return vs_sys_work.team[side * 3 + pos]; }
    // Gives a reference, so tests can set the levels as well as read them. A fighter with its own
    // gauge pointer uses that; otherwise the level is the one kept for its side.
    u8& level(PlayerWork* p)
    {
        return p->gauge_lv ? *p->gauge_lv : vs_sys_work.gauge_lv[p->side & 1];
    }
    // Frames until the predicate holds; false after the limit.
    template <class F> bool run_until(F f, int limit = 300)
    {
        // The predicate is polled before each frame, so one that already holds costs no frame, and
        // a limit of 4 means at most 4 frames and 5 polls. Some tests rely on the single poll per
        // frame to count frames inside the predicate.
        for (int i = 0; i < limit; i++) {
            if (f()) return true;
            fh_frame();
        }
        return f();
    }
};

TEST_F(Team, ATagBringsThePartnerInWithItsEntryAttackAndThePointHopsOff)
{
    PlayerWork* p = at(0, 0);
    PlayerWork* r = at(0, 1);
    ASSERT_FALSE(r->be_flag) << "partners wait off the field";
    p->partner_no = 1;
    p->change_step = CHG_TAG;
    pl_act_set(p, ACT_CHANGE);
    fh_frames(16);
    EXPECT_FALSE(r->be_flag) << "the partner comes only after the 16-frame pose";
    // With the 16 frames already run, the partner has to appear by frame 20.
    ASSERT_TRUE(run_until([&] { return r->be_flag != 0; }, 4));
    EXPECT_EQ(at(0, 0), r);
    EXPECT_EQ(at(0, 1), p);
    EXPECT_EQ(r->team_move, 1);
    EXPECT_TRUE(run_until(
        [&] { return g_log.find("14:" + std::to_string(r->slot)) != std::string::npos; }, 3))
        << g_log;
    EXPECT_EQ(p->red_wait, 300);
    // The HUD objects of the old point, so that the one its leaving starts shows.
    auto hud_of = [&] {
        std::vector<const Work*> v;
        for (const Work& wk : work_buff)
            if (wk.be_flag && wk.list_no == 11 && wk.owner.get() == p) v.push_back(&wk);
        return v;
    };
    std::vector<const Work*> before = hud_of();
    ASSERT_TRUE(run_until(
        [&] {
            // The snapshot is renewed on each poll while the old point is still on the field and
            // stops once it has left. What hud_of finds beyond it was therefore started in the
            // very frame of leaving.
            if (p->be_flag) before = hud_of();
            return p->be_flag == 0;
        },
        400))
        << "the old point leaves";
    EXPECT_FALSE(p->disp_on);
    EXPECT_EQ(p->team_pos, 1);
    int marks = 0;
    for (const Work* wk : hud_of())
        if (std::find(before.begin(), before.end(), wk) == before.end() && wk->param2 == 1) marks++;
    EXPECT_EQ(marks, 1) << "the HUD marks the member that left at its new team position";
    EXPECT_EQ(vs_sys_work.members[0], 1) << "one member on the field";
}

TEST_F(Team, AKnockedOutPointIsReplacedByTheNextLivingMember)
{
    struct Case {
        bool m1_alive, m2_alive;
        int enters; // the old team position of the member that comes in, -1 none
        int ko_pos; // where the knocked-out member goes
    };
    // The knocked-out member goes behind the living ones but ahead of a member already out. With
    // both partners alive the first enters, the second moves up to 1 and the old point takes 2;
    // with only one alive the old point takes 1, whichever partner enters. With none alive the
    // order stays.
    const Case cases[] = {
        {true, true, 1, 2},
        {true, false, 1, 1},
        {false, true, 2, 1},
        {false, false, -1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerWork* p = at(0, 0);
        PlayerWork* m1 = at(0, 1);
        PlayerWork* m2 = at(0, 2);
        set_vital(m1, c.m1_alive ? VITAL_MAX : 0);
        set_vital(m2, c.m2_alive ? VITAL_MAX : 0);
        set_vital(p, 0);
        pl_act_set(p, ACT_DOWN);
        // The checks at 50 and 70 frames lie on either side of the 60-frame wait.
        fh_frames(50);
        EXPECT_EQ(at(0, 0), p) << "the knocked-out point lies 60 frames first";
        fh_frames(20);
        // With nobody left to enter, the knocked-out point itself is expected to keep position 0.
        PlayerWork* in = c.enters == 1 ? m1 : c.enters == 2 ? m2 : p;
        EXPECT_EQ(at(0, 0), in) << c.m1_alive << c.m2_alive;
        EXPECT_EQ(p->team_pos, c.ko_pos) << c.m1_alive << c.m2_alive;
        if (c.enters < 0) continue;
        EXPECT_TRUE(in->be_flag);
        EXPECT_EQ(in->team_move, 2);
        EXPECT_FALSE(p->be_flag);
        EXPECT_TRUE(run_until([&] { return in->act == ACT_STAND && in->pos[1] <= in->floor_y; }))
            << "the member drops in and stands";
    }
}

TEST_F(Team, AnAssistNeedsALivingFreePartnerAndAttacksOnlyWhileThePointIsFree)
{
    struct Case {
        s16 vital, busy;
        u8 point_routine; // routine 1 of the point when the assist lands: 2 thrown
        bool enters, attacks;
    };
    // Being busy or out of vitality refuses the entry itself, while a thrown point lets the
    // partner in and only suppresses its attack.
    const Case cases[] = {
        {VITAL_MAX, 0, 0, true, true},
        {VITAL_MAX, 0, 2, true, false},
        {VITAL_MAX, 120, 0, false, false},
        {0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerWork* p = at(0, 0);
        PlayerWork* r = at(0, 2);
        set_vital(r, c.vital);
        r->partner_busy = c.busy;
        p->partner_no = 2;
        p->call_req = 1;
        team_change_ck();
        EXPECT_EQ(r->be_flag != 0, c.enters) << c.vital << " " << c.busy;
        // The request is used up even when it is refused, so it does not stay pending for a later
        // frame.
        EXPECT_EQ(p->call_req, 0);
        if (!c.enters) {
            EXPECT_EQ(p->act, ACT_STAND) << "the requester stays in its action";
            continue;
        }
        EXPECT_EQ(r->team_move, 8);
        EXPECT_EQ(r->change_step, CHG_ASSIST);
        EXPECT_EQ(vs_sys_work.team_flags[0], 1u << 2);
        fh_frame();
        EXPECT_EQ(vs_sys_work.team_sides2 & 1, 1) << "the side's assist bit";
        // Waits for the falling part of the entry, so that the point's routine is forced only
        // shortly before the landing.
        ASSERT_TRUE(run_until([&] { return r->routine_no[2] == 1 && r->spd[1] < 0; }, 40));
        // The thrown point moves after the assist in the frame: it is held thrown as the
        // assist lands.
        ASSERT_TRUE(run_until(
            [&] {
                // Written on every poll, and so again before each frame, because the point's own
                // movement may change the routine in between.
                p->routine_no[1] = c.point_routine;
                return r->act != ACT_CHANGE;
            },
            60));
        EXPECT_EQ(g_log.find("18:") != std::string::npos, c.attacks) << g_log;
        // Releases the point from the forced routine before the assist's exit is followed.
        p->routine_no[1] = 0;
        // Back in neutral the assist closes with its 40-frame pose and leaves the field.
        ASSERT_TRUE(run_until([&] { return r->change_step == CHG_ASSIST_END; }, 120));
        int pose = 0;
        // The comma expression adds one for each poll that still finds the closing step and then
        // yields false, so pose ends as the number of frames spent in it.
        ASSERT_TRUE(run_until([&] { return r->change_step != CHG_ASSIST_END || (pose++, false); }));
        EXPECT_NEAR(pose, 40, 1) << "the closing pose";
        ASSERT_TRUE(run_until([&] { return r->be_flag == 0; }, 600));
        EXPECT_EQ(vs_sys_work.team_sides2 & 1, 0);
        EXPECT_EQ(at(0, 0), p) << "the point stays";
    }
}

TEST_F(Team, ATeamSuperCostsOneLevelPerMemberAndThePartnersJoinOneAfterAnother)
{
    struct Case {
        bool m2_alive;
        int cost;
    };
    // The cost follows the living members, not the requested team_cnt of 3: from 5 levels a full
    // team leaves 2, and a team with one member out leaves 3.
    for (const Case c : {Case{true, 3}, Case{false, 2}}) {
        SetUp();
        PlayerWork* p = at(0, 0);
        set_vital(at(0, 2), c.m2_alive ? VITAL_MAX : 0);
        level(p) = 5;
        p->team_cnt = 3;
        p->change = 4;
        team_change_ck();
        EXPECT_EQ(p->team_move, 4);
        EXPECT_NE(p->stop_bits, 0) << "the team flash freezes the fight";
        EXPECT_EQ(p->change, 5) << "the partners are asked in";
        // The change takes two calls: the first leaves change at 5, and the second brings the
        // partners in, corrects team_cnt and has the levels paid.
        team_change_ck();
        EXPECT_EQ(p->team_cnt, c.cost);
        EXPECT_EQ(level(p), 5 - c.cost) << c.m2_alive;
        EXPECT_TRUE(at(0, 1)->be_flag);
        EXPECT_EQ(at(0, 1)->team_move, 5);
        EXPECT_EQ(at(0, 2)->be_flag != 0, c.m2_alive);
        fh_frame();
        EXPECT_EQ(vs_sys_work.team_sides & 1, 1);
        ASSERT_TRUE(run_until([&] { return g_log.find("17:") != std::string::npos; }, 120));
        if (c.m2_alive) {
            const std::string a = "17:" + std::to_string(at(0, 1)->slot);
            const std::string b = "17:" + std::to_string(at(0, 2)->slot);
            // Counting starts on the poll that first saw a partner's entry, so later is the number
            // of frames from that entry to the second partner's.
            int later = 0;
            ASSERT_TRUE(run_until(
                [&] { return g_log.find(b) != std::string::npos || (later++, false); }, 60));
            EXPECT_LT(g_log.find(a), g_log.find(b)) << "the second partner starts later";
            EXPECT_EQ(later, 10) << "frames between the partners' parts";
        }
    }
}

TEST_F(Team, ADelayedSuperChainsThePartnerInWhileThePointLeaves)
{
    PlayerWork* p = at(0, 0);
    PlayerWork* q = at(0, 1);
    level(p) = 3;
    p->routine_no[1] = 0;
    act_st_set(p, ACT_HYPER);
    p->delay_on = 0xFF;
    pl_delay_hyper_ck(p);
    EXPECT_EQ(p->change, 6);
    EXPECT_EQ(p->partner_no, 1);
    team_change_ck();
    EXPECT_EQ(at(0, 0), q);
    EXPECT_EQ(q->team_move, 6);
    EXPECT_EQ(q->change_step, CHG_HYPER);
    EXPECT_EQ(p->act, ACT_CHANGE);
    EXPECT_EQ(p->change_step, CHG_OUT);
    EXPECT_EQ(p->team_pos, 2) << "the living third member moves up to position 1";
    // Set while the partner is still entering: the kept number has to become its sp_no when it
    // reaches ACT_HYPER.
    q->sp_no_keep = 7;
    ASSERT_TRUE(run_until([&] { return q->act == ACT_HYPER; }, 120));
    EXPECT_EQ(q->sp_no, 7);

    // A victim the leaving point still holds in a throw of kind 0 flies off knocked out.
    SetUp();
    // The first part exchanged the point, so p is read again from the freshly started team.
    p = at(0, 0);
    PlayerWork* held = at(1, 0);
    // Builds the hold by hand: the victim is in the thrown routine and names the leaving point as
    // its catcher.
    held->routine_no[1] = 2;
    held->catch_partner = p;
    held->throw_kind = 0;
    act_st_set(p, ACT_HYPER);
    p->delay_on = 0xFF;
    pl_delay_hyper_ck(p);
    team_change_ck();
    EXPECT_EQ(held->dm_kind, 22) << "the away knock-out";

    // A partner that is busy does not chain.
    SetUp();
    p = at(0, 0);
    at(0, 1)->partner_busy = 30;
    act_st_set(p, ACT_HYPER);
    pl_delay_hyper_ck(p);
    EXPECT_EQ(p->change, 0);
}

TEST_F(Team, ASnapbackWhoseChosenPartnerIsOutBringsTheOther)
{
    struct Case {
        bool m1_alive, m2_alive;
        int enters; // old position of the member forced in, 0 none
    };
    // The second case asks for partner 1, who is out, and gets partner 2. With both out nobody is
    // forced in and the point stays.
    const Case cases[] = {{true, true, 1}, {false, true, 2}, {false, false, 0}};
    for (const Case& c : cases) {
        SetUp();
        PlayerWork* p = at(0, 0);
        // Kept from before the change, so m[c.enters] still means the member's old position.
        PlayerWork* m[3] = {p, at(0, 1), at(0, 2)};
        set_vital(m[1], c.m1_alive ? VITAL_MAX : 0);
        set_vital(m[2], c.m2_alive ? VITAL_MAX : 0);
        p->partner_no = 1;
        p->change = 9;
        team_change_ck();
        EXPECT_EQ(at(0, 0), m[c.enters]);
        if (!c.enters) continue;
        EXPECT_FALSE(p->be_flag);
        // A snapback is a plain exchange: the old point takes the position of the member that came
        // in. With both partners alive it goes to 1, where a knocked-out point would go to 2.
        EXPECT_EQ(p->team_pos, c.enters);
        EXPECT_EQ(m[c.enters]->team_move, 2);
    }
}

// Each start that pays does so before it makes its effect: an exhausted pool starts no freeze
// but the levels are spent.
TEST_F(Team, TheSuperMoveStartPaysBeforeItMakesItsEffect)
{
    struct Case {
        const char* name;
        s32 (*start)(PlayerWork*);
        int cost;
    };
    // The captureless lambdas bring the differing argument lists to one function pointer type. The
    // first two starts are given their cost as the last argument; the other two take none and cost
    // 1.
    const Case cases[] = {
        {"pl_hyper_flash", [](PlayerWork* p) { return pl_hyper_flash(p, nullptr, 2); }, 2},
        {"pl_hyper_start", [](PlayerWork* p) { return pl_hyper_start(p, nullptr, 1); }, 1},
        {"pl_hyper_scr_flash", [](PlayerWork* p) { return pl_hyper_scr_flash(p); }, 1},
        {"pl_snap_flash", [](PlayerWork* p) { return pl_snap_flash(p, nullptr); }, 1},
    };
    for (const Case& c : cases)
        for (bool exhausted : {false, true}) {
            SetUp();
            PlayerWork* p = at(0, 0);
            level(p) = 3;
            std::vector<Work*> taken;
            // Takes work objects until work_get2 returns null, which leaves none for the effect.
            // The loop is skipped altogether in the normal case.
            while (exhausted)
                if (Work* w = work_get2(nullptr, 5, 1))
                    taken.push_back(w);
                else
                    break;
            EXPECT_EQ(c.start(p), exhausted ? 0 : 1) << c.name;
            // The same levels are expected in both passes: pl_hyper_flash goes from 3 to 1 whether
            // or not its effect could be made.
            EXPECT_EQ(level(p), 3 - c.cost) << c.name << exhausted;
            EXPECT_EQ(p->stop_bits != 0, !exhausted) << c.name << exhausted;
            // The objects are held only for the checks above and go back to the pool before the
            // next case.
            for (Work* w : taken) work_free(w);
            if (exhausted) continue;
            // The effect ends the freeze after its time.
            ASSERT_TRUE(run_until([&] { return p->stop_bits == 0; }, 60)) << c.name;
        }
}

TEST_F(Team, TheSuperMoveSoundFollowsTheShowOfEveryMember)
{
    PlayerWork* p = at(1, 0);
    // A cost of 0 lets the start succeed without any gauge being set up.
    ASSERT_TRUE(pl_hyper_flash(p, nullptr, 0));
    EXPECT_EQ(vs_sys_work.hyper_flag, 0x11);
    hyper_bg_se_ck();
    EXPECT_EQ(vs_sys_work.hyper_flag, 0x11) << "the show still runs";
    // Ends the show by hand instead of running its frames; the next check then clears the flag.
    p->hyper_show_time = 0;
    hyper_bg_se_ck();
    EXPECT_EQ(vs_sys_work.hyper_flag, 0);
}

} // namespace
} // namespace home
