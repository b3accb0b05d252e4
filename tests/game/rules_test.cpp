// The fight's rules followed from where they are set to where they act, on the fight harness:
// a launcher cancelled into a super jump from the pad, and a hit on a fighter in the air; the
// CPU's counter and push guard after the guarded hits its script counts; an assist refused
// once the combo's victim has taken an assist hit; the network game's double gauge; the
// heavy-blow flag that raises the match's wall flag; and a straight-up blow that keeps no
// sideways speed from a moving attacker.
#include "game/em.h"
#include "game/flow.h"
#include "game/hit.h"
#include "game/pause.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/cpu_script.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {

enum : u16 {
    LP = 0x0200,
    HP = 0x0100,
    PA = 0x0080,
    RAW_RIGHT = 0x0800,
    RAW_LEFT = 0x0400,
    DOWN = 0x1000,
    UP = 0x2000
};

AttackRecord* rec(PlayerWork* p, u32 n)
{
    return reinterpret_cast<AttackRecord*>(p->atck_tbl.get() + n * sizeof(AttackRecord));
}
// The raw lever word toward the fighter's opponent.
u16 forward_word(const PlayerWork* p)
{
    return p->pos[0] < p->opp->pos[0] ? RAW_LEFT : RAW_RIGHT;
}
void set_slot(PlayerWork* p, int slot, void* fn)
{
    pl_tbl_buff[p->slot % PL_MAX].slot[slot] = reinterpret_cast<void (*)()>(fn);
}

// A launcher as a character's slot 15 plays it: its own attack record and the heavy punch's
// pose, back to standing at the end.
constexpr u32 LAUNCH_REC = 20;
s32 launcher(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->atck_no = LAUNCH_REC;
        pl_char_set(p, 7, 1);
        return 0;
    }
    if (pl_char_move(p) & 0x80) pl_stand_ret(p);
    return 0;
}

struct Rules : ::testing::Test {
    PlayerWork* a = nullptr; // side 0's point fighter
    PlayerWork* d = nullptr; // side 1's

    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        fh_frames(2);
        a = vs_sys_work.team[0];
        d = vs_sys_work.team[3];
    }
    static bool neutral(const PlayerWork* p)
    {
        return p->routine_no[1] == 0 && p->act == ACT_STAND && p->catch_cnt == 0 &&
               p->pos[1] <= p->floor_y;
    }
    // Both point fighters in neutral 90 apart in the middle of the screen.
    bool face_off()
    {
        for (int f = 0; f < 900 && !(neutral(a) && neutral(d)); f++) {
            fh_script(0, {0});
            fh_script(1, {0});
            fh_frame();
        }
        a->pos[0] = -45.0f;
        d->pos[0] = 45.0f;
        for (int f = 0; f < 120 && !(neutral(a) && neutral(d)); f++) fh_frame();
        return neutral(a) && neutral(d);
    }
    // Frames until d is hit (damage mode) or guards; false after the limit.
    bool until_struck(int limit = 60)
    {
        for (int f = 0; f < limit; f++) {
            fh_frame();
            if (d->routine_no[1] == 3 || (d->act == ACT_GUARD && d->guard_stun)) return true;
        }
        return false;
    }
    // Once the attacker's hit stop is over: down, then up. True when the attacker went from
    // the attack straight into a super jump.
    bool down_up_cancels(u8 attack_act)
    {
        for (int f = 0; f < 30 && a->catch_cnt; f++) fh_frame();
        fh_script(0, {DOWN, UP, 0});
        u8 last = a->act;
        for (int f = 0; f < 10; f++) {
            fh_frame();
            if (last == attack_act && a->act == ACT_SJUMP) return true;
            last = a->act;
        }
        return false;
    }
};

// The launcher: down-forward and heavy punch starts it; down then up while it plays cancels it
// into a super jump when its attack record carries the launcher flag.
TEST_F(Rules, ALauncherCancelsIntoASuperJumpFromThePad)
{
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "a launcher" : "an attack without the launcher flag");
        SetUp();
        set_slot(a, PLT_UPPER, reinterpret_cast<void*>(&launcher));
        *rec(a, LAUNCH_REC) = *rec(a, 0); // a slide: the victim stays on the ground
        rec(a, LAUNCH_REC)->flags = flag ? ATR_LAUNCHER : 0;
        ASSERT_TRUE(face_off());
        const u16 df = static_cast<u16>(DOWN | forward_word(a));
        fh_script(0, {df, static_cast<u16>(df | HP), 0});
        ASSERT_TRUE(until_struck());
        ASSERT_EQ(a->act, ACT_CMD_ATCK);
        ASSERT_EQ(d->posture, 0) << "the victim slides on the ground";
        EXPECT_EQ(down_up_cancels(ACT_CMD_ATCK), flag);
    }
}

// A normal attack that has hit a fighter in the air may be cancelled into a super jump; one
// that hit it on the ground may not.
TEST_F(Rules, ANormalThatHitAFighterInTheAirCancelsIntoASuperJump)
{
    for (bool air : {true, false}) {
        SCOPED_TRACE(air ? "the victim jumps" : "the victim stands");
        SetUp();
        rec(a, 0)->flags = 0;
        ASSERT_TRUE(face_off());
        if (air) {
            fh_script(1, {UP});
            for (int f = 0; f < 30 && d->pos[1] <= d->floor_y + 20.0f; f++) fh_frame();
            ASSERT_GT(d->pos[1], d->floor_y + 20.0f);
        }
        fh_script(0, {LP, 0});
        ASSERT_TRUE(until_struck());
        ASSERT_EQ(a->act, ACT_NML_ATCK);
        EXPECT_EQ(d->posture == 2, air);
        EXPECT_EQ(down_up_cancels(ACT_NML_ATCK), air);
    }
}

// The CPU's script asks for a variable counter after n guarded hits (opcode 42) or a push
// guard (opcode 71): each hit the CPU fighter takes counts down, and it answers on the n-th,
// the counter through the fighter's own command check (0x01's, on the kit's, which tries the
// assist, the team change and the variable counter before its specials).
TEST_F(Rules, TheCpuAnswersOnTheGuardedHitItsScriptCounts)
{
    struct Case {
        const char* what;
        u8 opcode, n;
    } cases[] = {{"counter after 2 guarded hits", 42, 2}, {"push guard after 1", 71, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(face_off());
        nlRandomSeed(7);
        // Lock the script (no events), set the count, then guard whenever an attack is out.
        CpuScript s;
        s.op(35).op(c.opcode).u8_(c.n);
        for (int i = 0; i < 40; i++) s.op(26).u8_(250).stop();
        CpuBanks b;
        for (CpuPick& r : b.norm.rows) r = cpu_pick(0);
        b.norm.scripts = {s.stop()};
        b.next.rows = b.norm.rows;
        b.next.scripts = {CpuScript().stop().reset()};
        b.jump = {CpuScript().stop()};
        cpu_place(d->slot, b);
        *d->gauge_lv = 1; // a variable counter takes a level
        for (int f = 0; f < 10 && em_of(d).vc_cnt + em_of(d).pg_cnt == 0; f++) fh_frame();
        ASSERT_EQ(em_of(d).vc_cnt + em_of(d).pg_cnt, c.n + 1) << "the script set its count";
        // Light punches from close range, one after the other: the CPU guards each.
        int guarded = 0, answered_at = 0;
        for (int k = 0; k < 3 && !answered_at; k++) {
            a->pos[0] = d->pos[0] - 90.0f; // back in reach after the guard's push
            fh_script(0, {LP, 0});
            for (int f = 0; f < 30 && !answered_at; f++) {
                const u8 stun = d->guard_stun;
                fh_frame();
                if (d->act == ACT_GUARD && d->guard_stun > stun) guarded++;
                // The counter is the team change; the push guard the guard's push phase.
                const bool answer = c.opcode == 42 ? d->act == ACT_CHANGE
                                                   : d->act == ACT_GUARD && d->routine_no[2] == 3;
                if (answer) answered_at = guarded;
            }
        }
        EXPECT_EQ(answered_at, c.n) << "answered on the guarded hit the script counted";
        if (c.opcode == 71) {
            EXPECT_EQ(em_of(d).pg_cnt, 0) << "the push guard clears its count";
        }
    }
}

// An assist: side 0 taps partner A. The first time the victim of the combo has taken a hit
// from side 0's partner, which refuses every further assist in that combo; once the victim
// has recovered (its combo ended) the tap calls the partner in. The network rules: free
// assists ignore the rule, no assists refuse them all. The tap goes through 0x00's own command
// check.
TEST_F(Rules, AnAssistIsRefusedOnceTheCombosVictimTookAnAssistHit)
{
    struct Case {
        const char* what;
        u8 net_rule;        // the network assist rule byte, 0xFF outside the network game
        bool before, after; // an assist is called before and after the victim recovers
    } cases[] = {
        {"the assist-hit rule", 0xFF, false, true},
        {"free assists", 2, true, true},
        {"no assists", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.net_rule != 0xFF) {
            net_rule_init();
            net_rule_work.rule[15] = c.net_rule;
            net_rule_set();
        }
        ASSERT_TRUE(face_off());
        PlayerWork* partner = vs_sys_work.team[1];
        ASSERT_EQ(partner->team_pos, 1);
        ASSERT_EQ(partner->be_flag, 0) << "off screen";
        // The partner's fist on the victim, as the hit detection hands a hit over.
        partner->atck_no = 0;
        d->struck = 1;
        hit_w(d)->dm_wk = partner;
        pl_hit_ck();
        ASSERT_EQ(d->routine_no[1], 3);
        ASSERT_EQ(d->assist_hits, 1);
        auto tap = [&] {
            fh_script(0, {PA, PA, 0});
            for (int f = 0; f < 4; f++) fh_frame();
            return partner->be_flag != 0;
        };
        EXPECT_EQ(tap(), c.before) << "while the combo runs";
        if (partner->be_flag) continue;
        for (int f = 0; f < 300 && d->routine_no[1] != 0; f++) fh_frame();
        ASSERT_EQ(d->routine_no[1], 0) << "the victim recovered";
        EXPECT_EQ(d->assist_hits, 0) << "its combo is over";
        EXPECT_EQ(tap(), c.after) << "after the combo";
    }
}

// The network game's rule byte 5 is the double gauge: a hit whose record gives 10 raises
// both sides' gauges by 20 in place of 10.
TEST_F(Rules, TheNetworkGamesDoubleGaugeDoublesAHitsGain)
{
    for (u8 rule : {0, 1}) {
        SCOPED_TRACE(int(rule));
        SetUp();
        net_rule_init();
        net_rule_work.rule[5] = rule;
        net_rule_set();
        ASSERT_TRUE(face_off());
        rec(a, 0)->gauge = 10;
        for (int s = 0; s < 2; s++) {
            vs_sys_work.gauge[s] = 0;
            vs_sys_work.gauge_lv[s] = 0;
        }
        fh_script(0, {LP, 0});
        fh_frame(); // the punch starts (with whatever its start gains)
        const s16 before = vs_sys_work.gauge[0];
        ASSERT_TRUE(until_struck());
        ASSERT_EQ(d->routine_no[1], 3);
        EXPECT_EQ(vs_sys_work.gauge[1], rule ? 20 : 10) << "the victim's gain";
        EXPECT_EQ(vs_sys_work.gauge[0] - before, rule ? 20 : 10) << "the attacker's gain";
    }
}

// A blow driven into the screen edge: only a screen-shaking one (the stage-end knock, the
// heavy-blow flag) puts the edge into the match's wall flag, which the breakable wall of
// stage design 06 listens for.
TEST_F(Rules, OnlyAScreenShakingBlowRaisesTheMatchsWallFlag)
{
    for (bool heavy : {true, false}) {
        SCOPED_TRACE(heavy ? "a stage-end knock" : "a plain blow");
        SetUp();
        ASSERT_TRUE(face_off());
        // At the stage's right end, where the camera stops and the screen edge stays put.
        a->pos[0] = 2000.0f;
        d->pos[0] = 2090.0f;
        for (int f = 0; f < 120; f++) fh_frame();
        a->pos[0] = d->pos[0] - 90.0f;
        *rec(a, 0) = *rec(a, 34); // a blow without recovery
        rec(a, 0)->kind = static_cast<u8>(2 | (heavy ? 0x20 : 0));
        rec(a, 0)->angle = 27; // a rising arc away from the attacker
        rec(a, 0)->power = 15;
        vs_sys_work.wall_flag = 0;
        fh_script(0, {LP, 0});
        ASSERT_TRUE(until_struck());
        EXPECT_EQ(d->stage_end_flag, heavy ? 1 : 0);
        for (int f = 0; f < 200 && !d->wall_flag; f++) fh_frame();
        ASSERT_EQ(d->wall_flag, 1) << "the blow reached the edge";
        EXPECT_EQ(vs_sys_work.wall_flag, heavy ? 1 : 0) << "the right edge, or nothing";
    }
}

// The blow speeds come from the console's sine and cosine: straight up and straight down
// have no sideways speed at all, so an attacker's own slow slide (under 1.6666666 a frame)
// is not added to them, as it is to a level blow.
TEST_F(Rules, AStraightBlowTakesNoSidewaysSpeedFromAMovingAttacker)
{
    struct Case {
        u8 angle;
        f32 x; // the blow's x speed
    } cases[] = {
        {0, 0.0f},                           // straight up
        {16, 0.0f},                          // straight down
        {24, 800.0f / 150 * 1.6666666f + 1}, // level away: power 4's 800, and the slide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle));
        SetUp();
        ASSERT_TRUE(face_off());
        *rec(a, 0) = *rec(a, 33); // a blow
        rec(a, 0)->angle = c.angle;
        rec(a, 0)->power = 4;
        rec(a, 0)->flags = 0x04; // power not corrected by the weights
        fh_script(0, {LP, 0});
        bool hit = false;
        for (int f = 0; f < 60 && !hit; f++) {
            a->spd[0] = 1.0f; // sliding forward
            fh_frame();
            hit = d->routine_no[1] == 3;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(d->blow_spd[0], c.x, 1e-4f);
        if (c.x == 0.0f) {
            EXPECT_EQ(d->blow_spd[0], 0.0f) << "exactly";
        }
    }
}

} // namespace
} // namespace home
