// The CPU opponent's script commands on the fight harness: each opcode's pad words, move
// requests and hold words frame by frame, the conditions on both sides of their thresholds,
// the box and threat tests against hand-placed boxes, and the opcodes whose skip length
// differs from the bytes they take when they run.
#include "game/em.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_guard.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/cpu_script.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace home {
namespace {

constexpr int CPU = 1; // the CPU fighter's slot (side 1's point)
constexpr f32 UX = 1.6666666f, UY = 2.142857f;

// Both point fighters apart in the middle, standing; the CPU side's banks hold one normal
// script (bank 0 script 0, picked at every row) and jump script 0 (a stop). Both fighters
// are character 0x00: it has the engine's dash, back dash and jumps, and its heavy punch
// takes a few frames to come out.
bool start(const std::vector<u8>& script, const std::vector<u8>& answer = {})
{
    FightOpts opts;
    opts.chars[CPU] = 0x00;
    if (!fh_start(opts)) return false;
    nlRandomSeed(7);
    fh_frames(2);
    CpuBanks b;
    for (CpuPick& r : b.norm.rows) r = cpu_pick(0);
    b.norm.scripts = {script};
    b.next.rows = b.norm.rows;
    b.next.scripts = {CpuScript().stop().reset()};
    b.jump = {CpuScript().stop()};
    if (!answer.empty()) b.answer = {CpuEventEntry{cpu_rate(32), cpu_pick(0), {answer}}};
    pl_work[0].pos[0] = -100.0f;
    pl_work[CPU].pos[0] = 100.0f;
    cpu_place(CPU, b);
    return true;
}

PlayerWork& cpu()
{
    return pl_work[CPU];
}
EmState& st()
{
    return em_of(&cpu());
}
// Absolute lever bits of the CPU fighter's forward and back.
u16 fwd()
{
    return cpu().face == 1 ? 0x0400 : 0x0800;
}
u16 back()
{
    return cpu().face == 1 ? 0x0800 : 0x0400;
}

// ---- opcodes, frame by frame ---------------------------------------------------------------

struct Out {
    u16 pad;
    s16 req = -1;  // the requested move, -1 none
    s16 hold = -1; // the hold word, -1 not checked
    s16 act = -1;  // the action, -1 not checked
};
struct OpCase {
    const char* name;
    std::function<std::vector<u8>()> script;
    std::function<std::vector<Out>()> want; // built after the set-up (facing known)
    std::function<void()> setup = [] {};
};

// The CPU fighter in flight, 100 over the floor.
void fly()
{
    pl_act_set(&cpu(), ACT_FLY);
    cpu().pos[1] = 100.0f;
}

TEST(EmCmd, OpcodesFrameByFrame)
{
    const std::vector<OpCase> cases = {
        {"punch heavy", [] { return CpuScript().punch(1).reset(); },
         [] {
             return std::vector<Out>{{0x0100}, {0}};
         }},
        {"kick light", [] { return CpuScript().kick(0).reset(); },
         [] {
             return std::vector<Out>{{0x0040}, {0}};
         }},
        {"punch releases a held button", [] { return CpuScript().punch(1).reset(); },
         [] {
             return std::vector<Out>{{0, -1, 0}};
         },
         [] { cpu().hold_word = 0x0100; }},
        {"kick releases a held button", [] { return CpuScript().kick(1).reset(); },
         [] {
             return std::vector<Out>{{0, -1, 0x0100}};
         },
         [] { cpu().hold_word = 0x0120; }},
        {"btn_hold punch side", [] { return CpuScript().op(74).u8_(1).stop(); },
         [] {
             return std::vector<Out>{{0x0100, -1, 0x0100}, {0, -1, 0x0100}};
         }},
        {"btn_hold kick side partner", [] { return CpuScript().op(75).u8_(2).stop(); },
         [] {
             return std::vector<Out>{{0x0010, -1, 0x0010}};
         }},
        {"nag_vflip_adj: heavy punch forward",
         [] { return CpuScript().op(43).u8_(0).u8_(8).reset(); },
         [] { return std::vector<Out>{{(u16)(fwd() | 0x0100)}}; }},
        {"nag_vflip_adj2: heavy kick back", [] { return CpuScript().op(44).u8_(1).u8_(4).reset(); },
         [] { return std::vector<Out>{{(u16)(back() | 0x0020)}}; }},
        {"nag_vflip_adj3: light punch down",
         [] { return CpuScript().op(57).u8_(0).u8_(0x10).reset(); },
         [] { return std::vector<Out>{{0x1200}}; }},
        {"nag_vflip_adj4: heavy kick up",
         [] { return CpuScript().op(58).u8_(1).u8_(0x20).reset(); },
         [] { return std::vector<Out>{{0x2020}}; }},
        // A started action moves the fighter a second time in the frame: the machine runs
        // again and its next command (the stop) leaves the pad word empty. The jump leaves
        // the floor after its take-off frame.
        {"jump forward", [] { return CpuScript().op(13).u8_(0).stop(); },
         [] {
             return std::vector<Out>{{0, -1, -1, ACT_JUMP}, {0, -1, -1, ACT_JUMP_AIR}};
         }},
        {"super jump straight up", [] { return CpuScript().op(16).u8_(255).stop(); },
         [] {
             return std::vector<Out>{{0, -1, -1, ACT_SJUMP}};
         }},
        {"super jump refused in the air", [] { return CpuScript().op(27).u8_(0).stop(); },
         [] {
             return std::vector<Out>{{0, -1, -1, ACT_JUMP_AIR}};
         },
         [] { pl_act_set(&cpu(), ACT_JUMP_AIR); }},
        {"walk forward", [] { return CpuScript().op(1).u16_(100).stop(); },
         [] {
             return std::vector<Out>{{fwd()}, {fwd()}, {fwd()}};
         }},
        {"walk back", [] { return CpuScript().op(2).u16_(100).stop(); },
         [] {
             return std::vector<Out>{{back()}, {back()}, {back()}};
         }},
        {"dash forward", [] { return CpuScript().op(18).u16_(100).stop(); },
         [] {
             return std::vector<Out>{{0, -1, -1, ACT_DASH}};
         }},
        {"back dash", [] { return CpuScript().op(19).u16_(100).stop(); },
         [] {
             return std::vector<Out>{{0, -1, -1, ACT_BACK_DASH}};
         }},
        {"back dash at the back wall does nothing",
         [] { return CpuScript().op(19).u16_(100).punch(1).reset(); },
         [] { return std::vector<Out>{{0x0100}}; },
         [] { cpu().wall_hit = cpu().face == 1 ? 2 : 1; }},
        {"walk_f2 takes three bytes and the frame",
         [] { return CpuScript().op(50).u16_(0x0B01).punch(1).reset(); },
         [] {
             return std::vector<Out>{{0}, {0x0100}};
         }},
        {"wait 0 goes on at once", [] { return CpuScript().wait(0).punch(1).reset(); },
         [] { return std::vector<Out>{{0x0100}}; }},
        {"wait 2 ends two frames later", [] { return CpuScript().wait(2).punch(1).reset(); },
         [] {
             return std::vector<Out>{{0}, {0}, {0x0100}};
         }},
        {"crouch holds down", [] { return CpuScript().op(6).wait(3).reset(); },
         [] {
             return std::vector<Out>{{0x1000}, {0x1000}, {0x1000}};
         }},
        {"guard without an attack does nothing",
         [] { return CpuScript().op(26).u8_(10).punch(1).reset(); },
         [] { return std::vector<Out>{{0x0100}}; }},
        {"special move request",
         [] {
             return CpuScript().op(17).raw({5, 0, 1, 1, 8}).stop();
         },
         [] {
             return std::vector<Out>{{fwd(), 5}};
         }},
        {"tag request", [] { return CpuScript().op(68).stop(); },
         [] {
             return std::vector<Out>{{0, REQ_CHANGE}};
         }},
        {"team super request", [] { return CpuScript().op(69).stop(); },
         [] {
             return std::vector<Out>{{0, REQ_V_COMBI}};
         }},
        {"assist request", [] { return CpuScript().op(72).stop(); },
         [] {
             return std::vector<Out>{{0, REQ_ASSIST}};
         }},
        {"snapback request", [] { return CpuScript().op(77).stop(); },
         [] {
             return std::vector<Out>{{0, REQ_SNAPBACK}};
         }},
        {"walk_rnd: a row past the table walks nothing",
         [] { return CpuScript().op(38).u8_(9).punch(1).reset(); },
         [] { return std::vector<Out>{{0x0100}}; }},
        {"walk_rnd never walks back", [] { return CpuScript().op(38).u8_(4).punch(1).reset(); },
         [] { return std::vector<Out>{{0x0100}}; },
         [] { cpu().pos[0] = pl_work[0].pos[0] + 20.0f; }},
        {"walk_dist walks back to the distance", [] { return CpuScript().op(49).u16_(200).stop(); },
         [] {
             return std::vector<Out>{{back(), -1, -1, ACT_WALK}, {back()}};
         },
         [] { cpu().pos[0] = pl_work[0].pos[0] + 60.0f; }},
        {"cmd_stop ends the frame", [] { return CpuScript().stop().punch(1).reset(); },
         [] {
             return std::vector<Out>{{0}, {0x0100}};
         }},
        {"nop ends the frame", [] { return CpuScript().op(79).punch(1).reset(); },
         [] {
             return std::vector<Out>{{0}, {0x0100}};
         }},
        {"dummy and endif go on",
         [] { return CpuScript().dummy().endif().op(73).punch(1).reset(); },
         [] { return std::vector<Out>{{0x0100}}; }},
        {"air_jump asks for a double jump", [] { return CpuScript().op(21).u8_(8).stop(); },
         [] { return std::vector<Out>{{0}}; }},
        // The approach walks and the flight are allowed only in flight. Character 0x00 has
        // no flight of its own: set flying, it falls into a plain jump on its first frame.
        {"walk_em2 waits on the ground", [] { return CpuScript().op(63).u16_(30).u8_(1).stop(); },
         [] {
             return std::vector<Out>{{0}, {0}};
         }},
        {"walk_em2 holds forward and up while the action lasts",
         [] { return CpuScript().op(63).u16_(30).u8_(1).punch(1).reset(); },
         [] {
             return std::vector<Out>{{(u16)(fwd() | 0x2000), -1, -1, ACT_JUMP_AIR}, {0x0100}};
         },
         fly},
        {"walk_pos holds toward the point whatever the action",
         [] { return CpuScript().op(64).u16_(30).u8_(0).punch(1).reset(); },
         [] {
             return std::vector<Out>{{fwd()}, {fwd()}, {fwd()}};
         },
         fly},
        {"walk_pos_y steers up toward an opponent far below",
         [] { return CpuScript().op(66).u16_(30).u16_(0).punch(1).reset(); },
         [] {
             return std::vector<Out>{{(u16)(fwd() | 0x2000)}, {0x0100}};
         },
         fly},
        {"walk_pos_y level with the opponent's height",
         [] { return CpuScript().op(66).u16_(30).u16_(0xFFD1).punch(1).reset(); },
         [] { return std::vector<Out>{{fwd()}}; }, fly},
        {"walk_pos_y steers down below the height",
         [] { return CpuScript().op(66).u16_(30).u16_(0xFF9C).punch(1).reset(); },
         [] { return std::vector<Out>{{(u16)(fwd() | 0x1000)}}; }, fly},
        // 30 design units are 50 in x; the air dash covers about 15.8 a frame.
        {"fly dashes through the air for the distance",
         [] { return CpuScript().op(65).u8_(0).u16_(30).punch(1).reset(); },
         [] {
             return std::vector<Out>{{0, -1, -1, ACT_AIR_DASH}, {0}, {0}, {0}, {0x0100}};
         },
         fly},
        {"fly waits on the ground", [] { return CpuScript().op(65).u8_(0).u16_(30).stop(); },
         [] {
             return std::vector<Out>{{0, -1, -1, ACT_STAND}, {0}};
         }},
        {"if_catch out of reach skips its block",
         [] { return CpuScript().op(105).punch(1).endif().kick(1).reset(); },
         [] { return std::vector<Out>{{0x0020}}; }},
        // The throw checks want a heavy button: the condition presses it for them, whatever
        // the last attack's button was.
        {"if_catch in reach runs its block",
         [] { return CpuScript().op(105).punch(1).endif().kick(1).reset(); },
         [] { return std::vector<Out>{{0x0100}}; },
         [] {
             pl_work[0].pos[0] = cpu().pos[0] - 30.0f;
             cpu().heavy_sw = 0;
         }},
    };
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(c.script()));
        c.setup();
        const std::vector<Out> want = c.want();
        for (size_t f = 0; f < want.size(); f++) {
            SCOPED_TRACE(f);
            fh_frame();
            EXPECT_EQ(cpu().sw_raw, want[f].pad);
            if (want[f].req >= 0) {
                EXPECT_EQ(cpu().req_flag, 1);
                EXPECT_EQ(cpu().req_move, (s8)want[f].req);
            } else {
                EXPECT_EQ(cpu().req_flag, 0);
            }
            if (want[f].hold >= 0) {
                EXPECT_EQ(cpu().hold_word, want[f].hold);
            }
            if (want[f].act >= 0) {
                EXPECT_EQ(cpu().act, want[f].act);
            }
        }
    }
}

// walk_em walks up to the distance in front of the opponent, then the next command runs.
TEST(EmCmd, WalkEmStopsAtTheTarget)
{
    ASSERT_TRUE(start(CpuScript().op(14).u16_(30).punch(1).stop()));
    const PlayerWork& o = pl_work[0];
    const f32 t = o.pos[0] + ((f32)o.box_front + 30.0f) * UX * (o.face == 1 ? 1.0f : -1.0f);
    int f = 0;
    for (; f < 170 && cpu().sw_raw != 0x0100; f++) {
        fh_frame();
        if (cpu().sw_raw != 0x0100) {
            ASSERT_EQ(cpu().sw_raw, fwd()) << f;
        }
    }
    ASSERT_EQ(cpu().sw_raw, 0x0100);
    EXPECT_GT(f, 5);
    EXPECT_NEAR(cpu().pos[0], t, 8.0f);
}

// walk_atck and dash_atck close in until the numbered attack would hit, then run their
// block; a wall in front ends the walk and skips the block.
TEST(EmCmd, WalkAtckRunsItsBlockOnceTheAttackWouldHit)
{
    struct Case {
        const char* name;
        u8 op;
        bool wall;
        bool away; // the opponent walks away all the while
        u16 first; // the first pad word after closing in
        u8 act;
    } cases[] = {
        {"walk", 103, false, false, 0x0100, ACT_WALK},
        {"dash", 104, false, false, 0x0100, ACT_DASH},
        // The dash runs its course and stops out of reach.
        {"a dash that ends short", 104, false, true, 0x0020, ACT_DASH},
        {"walk into a wall", 103, true, false, 0x0020, ACT_WALK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(CpuScript().op(c.op).u8_(1).punch(1).endif().kick(1).stop()));
        if (c.away) {
            cpu().pos[0] = 285.0f; // as far apart as the screen lets them
            fh_script(0, {fwd()}); // the CPU's forward is the opponent's back
        }
        if (c.wall) cpu().wall_hit = cpu().face == 1 ? 1 : 2;
        const u16 moving = c.op == 103 && !c.wall ? fwd() : 0; // the dash holds nothing
        const f32 from = cpu().pos[0];
        int f = 0;
        for (; f < 170; f++) {
            fh_frame();
            if (cpu().sw_raw != moving) break;
            ASSERT_EQ(cpu().act, c.act) << f;
        }
        EXPECT_EQ(cpu().sw_raw, c.first) << "after " << f << " frames";
        if (c.wall) {
            EXPECT_LE(f, 1);
        } else {
            EXPECT_GT(f, 3);
            EXPECT_LT(cpu().pos[0], from - 20.0f) << "it closed in";
        }
    }
}

// guard: tried every frame, it does nothing until the opponent's heavy punch is out; the CPU
// guards, lever back, in its first move that sees the attack: the frame the attack came out
// when the CPU moved after its opponent in it, else the next (the sides take turns moving
// first by the frame counter's parity: the two runs start a frame apart to see both). The lock
// keeps the answer events from taking the script over.
TEST(EmCmd, GuardsAnActiveAttack)
{
    bool cpu_first[2] = {};
    for (int lag : {0, 1}) {
        SCOPED_TRACE(lag);
        CpuScript s;
        s.op(35).stop();
        for (int i = 0; i < 30; i++) s.op(26).u8_(6).stop();
        ASSERT_TRUE(start(s.stop()));
        fh_frames(lag);
        fh_script(0, {0x0100, 0});
        int f = 0, out = -1;
        for (; f < 30 && cpu().act != ACT_GUARD; f++) {
            fh_frame();
            if (out < 0 && em_atck_kind(&cpu()) != 0) {
                out = f;
                cpu_first[lag] = (Sys->frame_cnt & 1) == (CPU & 1);
            }
        }
        ASSERT_EQ(cpu().act, ACT_GUARD);
        EXPECT_GT(out, 0) << "the punch takes frames to come out";
        EXPECT_EQ(f - 1, out + (cpu_first[lag] ? 1 : 0)) << "the attack came out in frame " << out;
        EXPECT_EQ(cpu().sw_raw & 0x0C00, back());
    }
    EXPECT_NE(cpu_first[0], cpu_first[1]) << "both move orders seen";
}

// The state an opcode leaves after its frame.
TEST(EmCmd, OpcodeSettings)
{
    struct Case {
        const char* name;
        std::vector<u8> script;
        std::function<bool()> ok;
    };
    const std::vector<Case> cases = {
        {"timer_set", CpuScript().timer_set(7).stop(), [] { return st().cond_timer == 7; }},
        {"timer2_set", CpuScript().op(40).u8_(9).stop(), [] { return st().guard_win == 9; }},
        {"unk45f_set", CpuScript().op(42).u8_(2).stop(), [] { return st().vc_cnt == 3; }},
        {"unk4a7_set", CpuScript().op(71).u8_(4).stop(), [] { return st().pg_cnt == 5; }},
        {"lock_set", CpuScript().op(35).stop(), [] { return st().lock == 1; }},
        {"catch_ng_set", CpuScript().op(47).u8_(30).stop(),
         [] { return cpu().throw_safe >= 29 && cpu().catch_ok == 0; }},
        {"air_jump", CpuScript().op(21).u8_(8).stop(),
         [] { return (cpu().em_req & 2) && cpu().jump_dir == 8; }},
        {"sp_cmd_set arms the follow-up",
         CpuScript().op(78).raw({9, 0, 0, 1, 8, 0}).u16_(12).stop(),
         [] { return st().next_delay == 12 && st().next_pos == 1; }},
        {"sp_cmd_set below the gauge level",
         CpuScript().op(78).raw({9, 0, 0, 1, 8, 3}).u16_(12).stop(),
         [] { return st().next_delay == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(c.script));
        vs_sys_work.gauge_lv[1] = 1;
        cpu().gauge_lv = nullptr;
        fh_frame();
        EXPECT_TRUE(c.ok());
    }
}

// ---- skip and run lengths -------------------------------------------------------------------

// A failing condition steps over each command by its table length; running it takes the
// bytes it reads. Operand bytes of 24 (endif) show a skip that stops short.
TEST(EmCmd, SkipAndRunLengths)
{
    struct Case {
        u8 op;
        u32 skip, run;
        std::vector<u8> operands;
    };
    const std::vector<Case> cases = {
        {21, 3, 2, {8, 24}},
        {28, 3, 2, {5, 24}},
        {39, 17, 11, {0, 0, 1, 0, 0, 1, 0, 0, 1, 24, 24, 24, 24, 24, 24, 24}},
        {78, 1, 10, {24, 24, 24, 24, 24, 0, 0, 9}}, // 9, then the stop after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((int)c.op);
        EXPECT_EQ(cmd_size_tbl[c.op], c.skip);
        // Skipped: if_ng is false, the scan goes over the command to the endif.
        CpuScript s = CpuScript().op(121).u16_(0).op(c.op).raw(c.operands);
        s.b.resize(3 + c.skip);
        ASSERT_TRUE(start(s.endif().stop().reset()));
        fh_frame();
        EXPECT_EQ(st().cursor[0].pos, 3 + c.skip + 2);
        // Run.
        ASSERT_TRUE(start(CpuScript().op(c.op).raw(c.operands).stop().reset()));
        fh_frame();
        EXPECT_EQ(st().cursor[0].pos, c.run);
    }
}

// ---- conditions ----------------------------------------------------------------------------

// "if cond; punch heavy; else; kick light; endif": the frame's pad word shows the outcome.
TEST(EmCmd, ConditionsBothSides)
{
    struct Case {
        const char* name;
        std::vector<u8> cond;
        std::function<void()> setup;
        bool want;
    };
    auto vital = [](s16 v) { return [v] { cpu().vital = v; }; };
    auto em_vital = [](s16 v) { return [v] { pl_work[0].vital = v; }; };
    auto none = [] {};
    const std::vector<Case> cases = {
        {"if_vital 200 at full vitality", CpuScript().op(119).u16_(200), none, true},
        {"if_vital 0 at full vitality", CpuScript().op(119).u16_(0), none, false},
        {"if_vital 100 at 72", CpuScript().op(119).u16_(100), vital(72), true},
        {"if_vital 100 at 73", CpuScript().op(119).u16_(100), vital(73), false},
        {"if_em_vital 50 at 36", CpuScript().op(120).u16_(50), em_vital(36), true},
        {"if_em_vital 50 at 37", CpuScript().op(120).u16_(50), em_vital(37), false},
        {"if_level at the level", CpuScript().if_level(12), [] { cpu_level_work.level = 12; },
         true},
        {"if_level above the level", CpuScript().if_level(13), [] { cpu_level_work.level = 12; },
         false},
        {"if_rnd 31", CpuScript().if_rnd(31), none, true},
        {"if_ng", CpuScript().op(121).u16_(200), none, false},
        {"if_ng2", CpuScript().op(122).u16_(200), none, false},
        {"if_tlocal2 equal", CpuScript().op(118).u8_(5), [] { cpu().tlocal[0] = 5; }, true},
        {"if_tlocal2 other", CpuScript().op(118).u8_(6), [] { cpu().tlocal[0] = 5; }, false},
        {"if_em_stance standing", CpuScript().op(116).u8_(0), none, true},
        {"if_em_stance crouching", CpuScript().op(116).u8_(1), none, false},
        {"if_char of a plain character", CpuScript().op(117).u8_(0), none, true},
        {"if_char 1 of a plain character", CpuScript().op(117).u8_(1), none, false},
        {"if_gauge at the level", CpuScript().op(111).u8_(2), [] { vs_sys_work.gauge_lv[1] = 2; },
         true},
        {"if_gauge above the level", CpuScript().op(111).u8_(3),
         [] { vs_sys_work.gauge_lv[1] = 2; }, false},
        {"if_height above, bit 7", CpuScript().op(113).u8_(0x80).u16_(10), none, true},
        {"if_height above, no bit 7", CpuScript().op(113).u8_(0).u16_(10), none, false},
        {"if_height below, no bit 7", CpuScript().op(113).u8_(0).u16_((u16)-10), none, true},
        {"if_height below, bit 7", CpuScript().op(113).u8_(0x80).u16_((u16)-10), none, false},
        {"if_em_jump", CpuScript().op(126).u8_(1), [] { pl_work[0].jump_dir = 1; }, true},
        {"if_em_jump other", CpuScript().op(126).u8_(0), [] { pl_work[0].jump_dir = 1; }, false},
        {"if_team_vital at the sum", CpuScript().op(123).u16_(300),
         [] { pl_work[1].vital = 100, pl_work[3].vital = 100, pl_work[5].vital = 100; }, true},
        {"if_team_vital below the sum", CpuScript().op(123).u16_(290),
         [] { pl_work[1].vital = 100, pl_work[3].vital = 100, pl_work[5].vital = 100; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> s = c.cond;
        const std::vector<u8> rest = CpuScript().punch(1).else_().kick(0).endif().stop();
        s.insert(s.end(), rest.begin(), rest.end());
        ASSERT_TRUE(start(s));
        c.setup();
        fh_frame();
        EXPECT_EQ(cpu().sw_raw, c.want ? 0x0100 : 0x0040);
    }
}

// if_dist against the gap the machine measured: inside and outside the range.
TEST(EmCmd, IfDistAroundTheGap)
{
    for (int side = 0; side < 2; side++) {
        ASSERT_TRUE(start(CpuScript().stop()));
        fh_frame();
        const f32 gap = st().gap;
        const s32 xc = (s32)(gap / UX) + (side ? 20 : 2);
        std::vector<u8> s = CpuScript().op(96).u16_(10).u16_(0).u16_((u16)xc).u16_(0);
        const std::vector<u8> rest = CpuScript().punch(1).else_().kick(0).endif().stop();
        s.insert(s.end(), rest.begin(), rest.end());
        const f32 x0 = pl_work[0].pos[0], x1 = cpu().pos[0];
        ASSERT_TRUE(start(s));
        pl_work[0].pos[0] = x0;
        cpu().pos[0] = x1;
        fh_frame();
        EXPECT_EQ(cpu().sw_raw, side ? 0x0040 : 0x0100) << gap;
    }
}

// ---- boxes ---------------------------------------------------------------------------------

class EmBoxes : public ::testing::Test {
  protected:
    PlayerWork* p = nullptr; // the player (side 1)
    PlayerWork* o = nullptr; // its opponent (side 0)
    HitBoxSet* ps = nullptr;
    HitBoxSet* os = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        p = &pl_work[1];
        o = &pl_work[0];
        for (PlayerWork* q : {p, o}) {
            q->pos[0] = q->pos[1] = 0.0f;
            q->facing = 0;
            q->list_no = 0;
            q->frame.cancel = 0;
        }
        ps = reinterpret_cast<HitBoxSet*>(p->hit_tbl.get());
        os = reinterpret_cast<HitBoxSet*>(o->hit_tbl.get());
        std::memset(ps, 0, sizeof *ps);
        std::memset(os, 0, sizeof *os);
        p->hit_ptr = reinterpret_cast<u8*>(ps);
        o->hit_ptr = reinterpret_cast<u8*>(os);
        hit_work_init();
        data_fault_reset();
    }
    static void box(PlayerWork* q, u32 no, s16 x, s16 hw, s16 y, s16 hh)
    {
        reinterpret_cast<HitBox*>(q->box_tbl.get())[no] = {x, hw, y, hh};
    }
    static AttackRecord* rec(PlayerWork* q, u32 n)
    {
        return reinterpret_cast<AttackRecord*>(q->atck_tbl.get()) + n;
    }
    // The opponent's attack n reaches with box 20 (and none as its second box).
    void attack(u32 n, s16 x, s16 hw, s16 y, s16 hh)
    {
        box(o, 20, x, hw, y, hh);
        *rec(o, n) = {};
        rec(o, n)->reach_box[0] = 20;
        o->atck_no = (u8)n;
    }
    // The opponent registered last frame and attacking now.
    void threat_on()
    {
        hit_work_w[0][0] = o;
        hit_work_cnt[2] = 1;
        o->frame.cancel = 0x80;
    }
};

// box_hit_ck's reach: x by the half widths, y by the half heights (both in x units).
TEST_F(EmBoxes, AttackHitsAtTheEdges)
{
    box(p, 1, 0, 10, 0, 10);
    ps->body[0] = 1;
    struct Case {
        f32 px, py;
        bool hit;
    };
    // hw 10 + 10 design: 33.33 in x; hh 10 + 10: 33.33 in y (the x unit, not the y one).
    const Case cases[] = {
        {33.0f, 0.0f, true},  {34.0f, 0.0f, false},   {0.0f, 33.0f, true},
        {0.0f, 34.0f, false}, {-33.0f, -33.0f, true},
    };
    attack(5, 0, 10, 0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.px + c.py);
        p->pos[0] = c.px;
        p->pos[1] = c.py;
        EXPECT_EQ(em_atck_hit_ck(o, p, 5), c.hit);
    }
    // A body box of no width is never hit.
    box(p, 1, 0, 0, 0, 10);
    p->pos[0] = p->pos[1] = 0.0f;
    EXPECT_FALSE(em_atck_hit_ck(o, p, 5));
}

// A box x offset is mirrored with the work's facing, y by bit 1 of it.
TEST_F(EmBoxes, MirroredBoxes)
{
    box(p, 1, 0, 5, 0, 5);
    ps->body[0] = 1;
    attack(5, 30, 5, 0, 5); // 50 screen units in front
    p->pos[0] = 50.0f;
    EXPECT_TRUE(em_atck_hit_ck(o, p, 5));
    o->facing = 1;
    EXPECT_FALSE(em_atck_hit_ck(o, p, 5));
    p->pos[0] = -50.0f;
    EXPECT_TRUE(em_atck_hit_ck(o, p, 5));
    attack(5, 0, 5, 20, 5); // 42.86 up
    o->facing = 0;
    p->pos[0] = 0.0f;
    p->pos[1] = -20.0f * UY;
    EXPECT_TRUE(em_atck_hit_ck(o, p, 5));
    o->facing = 2;
    EXPECT_FALSE(em_atck_hit_ck(o, p, 5));
}

// Box numbers past the box table are refused, whatever lies behind the table.
TEST_F(EmBoxes, BoxNumbersPastTheTableRefused)
{
    const u32 n = (data_block(p->box_tbl.addr()).end - p->box_tbl.addr()) / 8;
    ASSERT_LT(n, 0x3FFu);
    box(p, 1, 0, 10, 0, 10);
    ps->body[0] = 1;
    attack(5, 0, 10, 0, 10);
    ASSERT_TRUE(em_atck_hit_ck(o, p, 5));
    // The same box just past the table (the next block's bytes overwritten to match).
    box(p, n, 0, 10, 0, 10);
    ps->body[0] = (s16)n;
    EXPECT_FALSE(em_atck_hit_ck(o, p, 5));
    box(o, n, 0, 10, 0, 10);
    ps->body[0] = 1;
    rec(o, 5)->reach_box[0] = 0;
    rec(o, 5)->reach_box[1] = 0;
    EXPECT_FALSE(em_atck_hit_ck(o, p, 5));
    // em_area_ck with 12 bits: the same refusal.
    box(o, 1, 0, 10, 0, 10);
    os->body[0] = 1;
    EXPECT_TRUE(em_area_ck(p, 5, 5, 0, 0));
    os->body[0] = (s16)n;
    EXPECT_FALSE(em_area_ck(p, 5, 5, 0, 0));
}

// em_area_ck: the area around the player against the opponent's body boxes.
TEST_F(EmBoxes, AreaAgainstBodyBoxes)
{
    box(o, 1, 0, 10, 0, 10);
    os->body[0] = 1;
    struct Case {
        f32 ox;
        u32 w, h, ax;
        bool in;
    };
    // The player faces -x (facing 0): an x offset of 30 points to -50.
    const Case cases[] = {
        {-50.0f - 33.0f, 10, 10, 30, true}, {-50.0f - 34.0f, 10, 10, 30, false},
        {-50.0f + 33.0f, 10, 10, 30, true}, {-50.0f + 34.0f, 10, 10, 30, false},
        {-5000.0f, 0, 10, 30, true}, // no width: x always passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ox);
        o->pos[0] = c.ox;
        EXPECT_EQ(em_area_ck(p, c.w, c.h, (s32)c.ax, 0), c.in);
    }
    // y: half heights in the y unit.
    o->pos[0] = 0.0f;
    o->pos[1] = (20.0f * UY) - 1.0f;
    EXPECT_TRUE(em_area_ck(p, 0, 10, 0, 0));
    o->pos[1] = (20.0f * UY) + 1.0f;
    EXPECT_FALSE(em_area_ck(p, 0, 10, 0, 0));
}

// em_atck_area_ck: the opponent's attack boxes of its hit-box set.
TEST_F(EmBoxes, AreaAgainstAttackBoxes)
{
    box(o, 20, 0, 10, 0, 10);
    os->atck1 = 20;
    threat_on();
    o->pos[0] = 33.0f;
    EXPECT_TRUE(em_atck_area_ck(p, 10, 10, 0, 0));
    o->pos[0] = 34.0f;
    EXPECT_FALSE(em_atck_area_ck(p, 10, 10, 0, 0));
    o->pos[0] = 0.0f;
    o->list_no = 2; // neither a fighter, a shot nor an effect
    EXPECT_FALSE(em_atck_area_ck(p, 10, 10, 0, 0));
}

// em_atck_near and em_atck_kind: only active attacks count; one already reaching the body
// stops the search, one still coming is the candidate.
TEST_F(EmBoxes, ThreatsAndAttackKinds)
{
    box(p, 1, 0, 10, 0, 10);
    ps->body[0] = 1;
    attack(5, 0, 10, 0, 10);
    rec(o, 5)->guard = 0x04;
    p->pos[0] = 100.0f; // the attack box's edge at -16.7: still coming from the front
    EXPECT_EQ(em_atck_near(p), nullptr);
    EXPECT_EQ(em_atck_kind(p), 0);
    threat_on();
    EXPECT_EQ(em_atck_near(p), o);
    EXPECT_NEAR(em_of(p).atck_dist, 100.0f + 16.666666f, 0.01f);
    EXPECT_EQ(em_atck_kind(p), 0x05);
    p->pos[0] = -20.0f; // past the attack box's edge and within reach of the body
    EXPECT_EQ(em_atck_near(p), o);
    EXPECT_EQ(em_of(p).atck_dist, 0.0f);
    p->pos[0] = -100.0f; // behind the attack's edge and far from its box: no threat
    EXPECT_EQ(em_atck_near(p), nullptr);
    o->frame.cancel = 0;
    p->pos[0] = 0.0f;
    EXPECT_EQ(em_atck_near(p), nullptr);
}

} // namespace
} // namespace home
