// The standard move handlers and the kit's steps for them, on the fixture character
// (std_fixture.h): the command chain in its order, the normal and jump attacks, the dashes
// by frame, the entrance, the win poses, the throws by kind, the launcher, the tag-in kick,
// the team slots, the local area's set-up, the taunt and the snapback.
#include "game/chars/common/chr_std.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/chars/std_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace fx;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr f32 X = 1.6666666f;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
u32 press_at(size_t levers)
{
    return static_cast<u32>(2 * levers - 1);
}
std::function<void(PlayerWork*)> gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// A fight of the fixture: the table in side 0's point, its data laid, no frame run yet.
PlayerWork* fx_start(FightOpts o = {})
{
    o.chars[0] = FX_CHR;
    o.data = data_hook;
    if (!fh_start(o)) return nullptr;
    install(&pl_work[0]);
    return &pl_work[0];
}
f32 fwd_of(u8 face, f32 x)
{
    return face ? x : -x;
}
// The opponent out of reach, so that nothing pushes the fighter.
void far_away(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 500.0f : -500.0f);
}
// The player-effect sounds of number no the record heard.
u32 sounds_of(const MoveRecorder& r, u32 no)
{
    u32 n = 0;
    for (const MoveRec& m : r.recs())
        for (u32 s : m.sounds) n += (s >> 16) == no && (s & 0xFF00) == 0x3C00;
    return n;
}
u32 made_of(const MoveRecorder& r, u16 id)
{
    u32 n = 0;
    for (const MoveRec& m : r.recs()) n += m.made(id);
    return n;
}
} // namespace

// The chain in its order: each command starts its move; a hyper whose gauge is empty starts
// nothing and leaves its command state as the matcher left it, and the later row that the
// same input makes (the plain rush, the creature of a kick, the zombie) runs; a row whose own
// condition refuses lets the chain go on; the tails start the taunt and, with a gauge, the
// snapback, and without one nothing.
TEST(ChrStdChain, EachRowInItsOrder)
{
    struct Row {
        const char* what;
        std::vector<u16> levers;
        u16 button;
        u8 lv;
        s32 act, sp;
        bool zombie_out = false;
    };
    const Row rows[] = {
        {"return", {F, DF, D, DB, B}, LP, 0, ACT_SPECIAL, SP_RETURN},
        {"grenade", {F, D, DF}, HP, 0, ACT_SPECIAL, SP_GRENADE},
        {"hyper rush", {D, DF, F}, LP | HP, 1, ACT_HYPER, SP_HSTARS},
        {"hyper rush, no gauge: the rush", {D, DF, F}, LP | HP, 0, ACT_SPECIAL, SP_STARS},
        {"tyrant", {D, DB, B}, LK | HK, 1, ACT_HYPER, SP_TYRANT},
        {"tyrant, no gauge: the zombie", {D, DB, B}, LK | HK, 0, ACT_SPECIAL, SP_ZOMBIE},
        {"tyrant, no gauge, the zombie out: nothing", {D, DB, B}, LK | HK, 0, -1, -1, true},
        {"rockets", {D, DF, F}, LK | HK, 1, ACT_HYPER, SP_ROCKET},
        {"rockets, no gauge: the cerberus", {D, DF, F}, LK | HK, 0, ACT_SPECIAL, SP_CERBERUS},
        {"rush", {D, DF, F}, HP, 0, ACT_SPECIAL, SP_STARS},
        {"cerberus", {D, DF, F}, LK, 0, ACT_SPECIAL, SP_CERBERUS},
        {"crow", {D, DF, F}, HK, 0, ACT_SPECIAL, SP_CROW},
    };
    ComState with_gauge{}, without{};
    for (const Row& row : rows) {
        const u8 lv = row.lv;
        const bool out = row.zombie_out;
        MoveCase c = with({.what = row.what,
                           .pad = motion(row.levers, row.button),
                           .at = press_at(row.levers.size()),
                           .setup = [lv, out](PlayerWork* p) {
                               vs_sys_work.gauge_lv[0] = lv;
                               p->tlocal[LOCAL_ZOMBIE] = out;
                           }});
        c.act = row.act >= 0 ? row.act : -1;
        c.sp_no = row.sp;
        const u32 at = c.at;
        const std::string what = row.what;
        c.each = [&, at, what](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() != at + 1) return;
            if (row.act < 0) {
                EXPECT_NE(p->act, ACT_SPECIAL) << what;
            }
            if (what == "hyper rush") with_gauge = *pl_com_st(p, ST_HSTARS);
            if (what == "hyper rush, no gauge: the rush") without = *pl_com_st(p, ST_HSTARS);
        };
        run_move_cases(FX_CHR, {c});
    }
    EXPECT_EQ(std::memcmp(&with_gauge, &without, sizeof with_gauge), 0)
        << "the empty gauge leaves the state as the matcher left it";

    run_move_cases(
        FX_CHR,
        {with({.what = "taunt",
               .cpu_sp = SP_CHOUHATSU,
               .frames = 12,
               .check =
                   [](const MoveRecorder& r) {
                       const int k = r.first_act(ACT_SPECIAL);
                       ASSERT_GE(k, 0);
                       EXPECT_EQ(r.recs()[k].sp_no, SP_CHOUHATSU);
                   }}),
         with({.what = "snapback",
               .cpu_sp = REQ_SNAPBACK,
               .frames = 12,
               .setup = gauge(1),
               .check =
                   [](const MoveRecorder& r) {
                       const int k = r.first_act(ACT_HYPER);
                       ASSERT_GE(k, 0);
                       EXPECT_EQ(r.recs()[k].sp_no, SP_SNAPBACK);
                   }}),
         with({.what = "snapback, no gauge: nothing",
               .cpu_sp = REQ_SNAPBACK,
               .frames = 12,
               .setup = gauge(0),
               .check = [](const MoveRecorder& r) { EXPECT_LT(r.first_act(ACT_HYPER), 0); }})});
}

// Neither the dash check nor a tail that starts nothing ends the chain: with both punches
// and up newly pressed after a down, one call of the chain asks for the dash and the super
// jump, and answers the super jump's check.
TEST(ChrStdChain, TheDashAndTheSuperJumpBothRun)
{
    PlayerWork* p = fx_start();
    ASSERT_NE(p, nullptr);
    fh_frame();
    ComState* dash = &p->eng_com[ENG_DASH];
    ComState* sj = &p->eng_com[ENG_SJUMP];
    dash->result = sj->result = 0;
    sj->phase = 1; /* a down within the window */
    sj->timer = 10;
    p->sw_new = IN_LP | IN_HP | IN_UP;
    EXPECT_EQ(pl_tbl_call(p, PLT_COM_CK), 1);
    EXPECT_EQ(dash->result, 1) << "the dash asked for";
    EXPECT_EQ(sj->result, 2) << "the super jump asked for";
    EXPECT_NE(p->act, ACT_SPECIAL);
    EXPECT_NE(p->act, ACT_HYPER);
}

namespace {
s32 always(PlayerWork*, const u8*, ComState*)
{
    return 1;
}
} // namespace

// A delayed-hyper row takes its buttons' strength when its rule says so, and only then; the
// first row that matches with its gauge is the delayed hyper, a row for the ground alone is
// passed over in the air.
TEST(ChrStdChain, ADelayedRowTakesItsStrength)
{
    PlayerWork* p = fx_start();
    ASSERT_NE(p, nullptr);
    vs_sys_work.gauge_lv[0] = 1;
    const ChrComRow rows[] = {
        {always, nullptr, 3, 20, 20, ACT_HYPER, 1, ROW_GROUND, nullptr},
        {always, nullptr, 4, 21, 21, ACT_HYPER, 1, ROW_DELAY_SW, nullptr},
    };
    struct Case {
        u8 posture;
        u16 buttons;
        u8 sw_before;
        u8 sp, sw_lv;
    };
    const Case cases[] = {
        {0, IN_HP, 0, 20, 0}, // the ground row: the strength as it was
        {2, IN_HP, 0, 21, 1}, // in the air the next row: heavy from its buttons
        {2, IN_LK, 1, 21, 0}, // light
        {2, IN_LP, 1, 21, 0},
    };
    for (const Case& c : cases) {
        p->posture = c.posture;
        p->sw_lv = c.sw_before;
        pl_com_st(p, 4)->buttons = c.buttons;
        p->sp_no_keep = 0;
        EXPECT_EQ(chr_delay_ck(p, rows, 2), p);
        EXPECT_EQ(p->sp_no_keep, c.sp) << int(c.posture);
        EXPECT_EQ(p->sw_lv, c.sw_lv) << std::hex << c.buttons;
    }
    p->posture = 0;
    vs_sys_work.gauge_lv[0] = 0;
    EXPECT_EQ(chr_delay_ck(p, rows, 2), nullptr) << "no gauge";
}

// The normal and jump attacks as one table: by stance, button and strength the set, the
// number, the attack, the sound and the chain table (the jump's or, in a super jump, the
// super jump's); a jump allows one punch and one kick, a super jump any.
TEST(ChrStdNormals, ByStanceButtonAndStrength)
{
    PlayerWork* p = fx_start();
    ASSERT_NE(p, nullptr);
    struct Row {
        u8 type, posture, sjump, kick, strength;
        u8 set, atck;
        const ChainTbl* chain;
    };
    const Row rows[] = {
        {0, 0, 0, 0, 0, 7, 0, &chain.gr[LP_TBL]},   {0, 0, 0, 0, 2, 7, 2, &chain.gr[HP_TBL]},
        {0, 0, 0, 1, 1, 8, 4, &chain.gr[MK_TBL]},   {0, 1, 0, 0, 1, 9, 7, &chain.gr[MP_TBL]},
        {0, 1, 0, 1, 2, 10, 11, &chain.gr[HK_TBL]}, {3, 0, 0, 1, 0, 8, 3, &chain.gr[LK_TBL]},
        {1, 2, 0, 0, 0, 11, 12, &chain.j[LP_TBL]},  {1, 2, 0, 1, 2, 12, 17, &chain.j[HK_TBL]},
        {2, 2, 1, 0, 1, 11, 13, &chain.sj[MP_TBL]}, {2, 2, 1, 1, 1, 12, 16, &chain.sj[MK_TBL]},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "type " << int(r.type) << " posture " << int(r.posture) << " kick "
                     << int(r.kick) << " strength " << int(r.strength));
        pl_act_set(p, ACT_NML_ATCK);
        p->atck_type = r.type;
        p->posture = r.posture;
        p->sjump = r.sjump;
        p->atck_kick = r.kick;
        p->strength = r.strength;
        p->air_atck = 0x11;
        move_sound_log().clear();
        pl_tbl_call(p, PLT_ATCK_SET);
        EXPECT_EQ(p->anim_set, r.set);
        EXPECT_EQ(p->anim_no, r.strength);
        EXPECT_EQ(p->atck_no, r.atck);
        EXPECT_EQ(p->chain_tbl.get(), r.chain->to);
        const std::vector<u32>& s = move_sound_log();
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.back() >> 16, 0x14u + r.strength) << "the swing";
        if (r.type == 1) {
            EXPECT_EQ(p->air_atck, r.kick ? 0x01 : 0x10) << "one of its kind";
        }
        if (r.type == 2) {
            EXPECT_EQ(p->air_atck, 0x11) << "a super jump counts none";
        }
    }
    // A second jump punch in the same jump does not start: the jump goes on.
    pl_act_set(p, ACT_NML_ATCK);
    p->atck_type = 1;
    p->posture = 2;
    p->pos[1] = p->floor_y + 200.0f;
    p->sjump = 0;
    p->atck_kick = 0;
    p->air_atck = 0x10;
    p->atck_no = 99;
    pl_tbl_call(p, PLT_ATCK_SET);
    EXPECT_EQ(p->atck_no, 99) << "no attack armed";
    EXPECT_NE(p->act, ACT_NML_ATCK);
}

// The heavy crouching punch steps forward by its frames' flags (x 1.6666666) as it plays.
TEST(ChrStdNormals, TheHeavyCrouchingPunchStepsByItsFlags)
{
    MoveCase c = with({.what = "crouching heavy punch",
                       .pad = {D, D, D, D | HP, D},
                       .frames = 12,
                       .data = [](MoveData& m) {
                           m.anim(9, 2, {{.time = 2}, {.time = 2, .flag = 6}, {.time = 6}});
                       }});
    c.check = [](const MoveRecorder& r) {
        const int k = r.first_act(ACT_NML_ATCK);
        ASSERT_GE(k, 0);
        const MoveRec& a = r.recs()[k];
        EXPECT_EQ(a.anim_set, 9);
        f32 moved = 0.0f;
        for (size_t i = k + 1; i < r.recs().size() && r.recs()[i].act == ACT_NML_ATCK; i++)
            moved += r.recs()[i].pos[0] - r.recs()[i - 1].pos[0];
        EXPECT_NEAR(moved, fwd_of(a.face, 6 * X), 0.01f);
    };
    run_move_cases(FX_CHR, {c});
}

namespace {
// The record's frames of an action from its first, while it lasts.
std::vector<MoveRec> frames_of(const MoveRecorder& r, u8 act)
{
    std::vector<MoveRec> v;
    const int k = r.first_act(act);
    for (size_t i = k < 0 ? r.recs().size() : static_cast<size_t>(k);
         i < r.recs().size() && r.recs()[i].act == act; i++)
        v.push_back(r.recs()[i]);
    return v;
}
size_t phase_cnt(const std::vector<MoveRec>& v, u8 rb2)
{
    size_t n = 0;
    for (const MoveRec& m : v) n += m.rb[2] == rb2;
    return n;
}
} // namespace

// The dashes by frame. The dash: its first frame only sets the run (no motion), the run
// brakes for its timer's 14 frames, then plays its animation out, then the stop (its own
// speed and animation) moves on the frames whose action flag is clear and ends with its
// animation. The back dash: 4 frames of its run, then its stop, moving while the flag is
// set. Every frame of the action after its first moves by its speed (the speed then gains
// its acceleration) or stands still.
TEST(ChrStdDash, ByFrame)
{
    struct Row {
        const char* what;
        u16 lever;
        u8 act;
        const ChrDash* d;
        size_t run, run_out;
        bool flagged; // the stop moves on flagged frames
    };
    const Row rows[] = {
        {"dash", F, ACT_DASH, &dash, 14, 5, false},
        {"back dash", B, ACT_BACK_DASH, &noki, 4, 0, true},
    };
    for (const Row& row : rows) {
        MoveCase c = with({.what = row.what, .pad = {row.lever, 0, row.lever, 0}, .frames = 60});
        c.check = [&](const MoveRecorder& r) {
            const std::vector<MoveRec> v = frames_of(r, row.act);
            ASSERT_GT(v.size(), 3u) << row.what;
            const MoveRec& first = v[0];
            EXPECT_EQ(first.rb[2], 2);
            EXPECT_FLOAT_EQ(first.spd[0], fwd_of(first.face, row.d->spd));
            EXPECT_FLOAT_EQ(first.acc[0], fwd_of(first.face, row.d->acc));
            EXPECT_EQ(phase_cnt(v, 2), row.run) << "the first frame, the timer's but its last";
            EXPECT_EQ(phase_cnt(v, 4), row.run_out) << "the run's animation to its end";
            EXPECT_EQ(phase_cnt(v, 3), 0u) << "no stop on a reversal";
            size_t stop = 0;
            while (stop < v.size() && v[stop].rb[2] != 5) stop++;
            ASSERT_LT(stop, v.size()) << "the stop";
            EXPECT_EQ(v[stop].anim_set, SET_DASH);
            EXPECT_EQ(v[stop].anim_no, row.d->stop_no);
            EXPECT_FLOAT_EQ(v[stop].spd[0], fwd_of(first.face, row.d->stop_spd));
            size_t moved = 0, still = 0;
            for (size_t i = stop + 1; i < v.size(); i++) {
                const bool moves = v[i].spd[0] != v[i - 1].spd[0];
                EXPECT_EQ(moves, (v[i - 1].flag != 0) == row.flagged) << row.what << " frame " << i;
                (moves ? moved : still)++;
            }
            EXPECT_GT(moved, 0u);
            EXPECT_GT(still, 0u);
            EXPECT_NE(r.last().act, row.act) << "ended with the stop's animation";
            EXPECT_LT(v.size(), 50u);
        };
        run_move_cases(FX_CHR, {c});
    }
}

// A dash whose run waits for a clear action flag, whose stop keeps the run's speed and brakes
// harder, and whose stop steps its animation before it moves: motion on the frames the step
// shows clear, none on the frame its animation ends.
TEST(ChrStdDash, AStopThatKeepsItsSpeedAndStepsFirst)
{
    const ChrDash d = {15.833333f, -0.3125f,    25,
                       0.0f,       -0.5208333f, SET_DASH,
                       2,          1,           DASH_STOP_ACC | DASH_END | DASH_END_STEP};
    PlayerWork* p = fx_start();
    ASSERT_NE(p, nullptr);
    fh_frame();
    far_away(p);
    anim_patch(p, SET_DASH, 0, {1}, 1); /* the take-off flagged to its end */
    pl_act_set(p, ACT_DASH);
    std::vector<u8> rb2;
    for (int f = 0; f < 100 && p->act == ACT_DASH; f++) {
        const u8 phase = p->routine_no[2];
        const f32 spd = p->spd[0], x = p->pos[0];
        chr_dash(p, &d);
        rb2.push_back(p->routine_no[2]);
        if (phase == 2 && p->routine_no[2] == 5) {
            EXPECT_FLOAT_EQ(p->spd[0], spd + fwd_of(p->face, d.acc)) << "the run's speed kept";
            EXPECT_FLOAT_EQ(p->acc[0], fwd_of(p->face, d.stop_acc));
            EXPECT_EQ(p->anim_no, 2);
        }
        if (phase != 5) continue;
        const bool moved = p->pos[0] != x;
        if (p->act != ACT_DASH) {
            EXPECT_FALSE(moved) << "the end's frame";
        } else {
            EXPECT_EQ(moved, p->frame.flag == 0) << "frame " << f;
        }
    }
    EXPECT_NE(p->act, ACT_DASH) << "ended with its animation";
    ASSERT_FALSE(rb2.empty());
    EXPECT_EQ(rb2[0], 1) << "the run waits while the take-off is flagged";
    size_t run = 0;
    for (u8 b : rb2) run += b == 2;
    EXPECT_EQ(run, 25u) << "the run's first frame, then the timer's but its last";
}

// A dash whose frames all keep the action flag set still ends: the run plays out and the stop
// ends with its animation, never moving.
TEST(ChrStdDash, EveryFrameFlaggedEnds)
{
    MoveCase c =
        with({.what = "flagged dash", .pad = {F, 0, F, 0}, .frames = 80, .data = [](MoveData& m) {
                  for (u32 n : {0u, 2u})
                      for (MoveFrame& f : m.find(SET_DASH, n)->frames) f.flag = 1;
              }});
    c.check = [](const MoveRecorder& r) {
        const std::vector<MoveRec> v = frames_of(r, ACT_DASH);
        ASSERT_FALSE(v.empty());
        EXPECT_LT(v.size(), 50u);
        EXPECT_NE(r.last().act, ACT_DASH);
        for (size_t i = 1; i < v.size(); i++)
            if (v[i].rb[2] == 5 && v[i - 1].rb[2] == 5) {
                EXPECT_EQ(v[i].spd[0], v[i - 1].spd[0]) << "the stop never moves";
            }
    };
    run_move_cases(FX_CHR, {c});
}

// The entrance: one of its two animations by nlRand (kept in the second timer), the
// character's object on its flag (told which animation), routine byte 1 on at the end.
TEST(ChrStdAppear, ItsAnimationItsObjectAndItsEnd)
{
    FightOpts o;
    o.entrance = true;
    o.state = VS_APPEAR;
    s16 pick = -1;
    bool ended = false;
    MoveCase c = with({.what = "entrance", .frames = 30});
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() == 1) pick = p->timer2;
        ended = ended || p->routine_no[1] != 0;
    };
    c.check = [&](const MoveRecorder& r) {
        ASSERT_TRUE(pick == 0 || pick == 1) << pick;
        const MoveRec& first = r.recs()[0];
        EXPECT_EQ(first.anim_set, SET_APPEAR);
        EXPECT_EQ(first.anim_no, pick);
        EXPECT_EQ(made_of(r, OBJ_APPEAR), 1u);
        for (const MoveRec& m : r.recs())
            for (const MoveObj& ob : m.objs)
                if (ob.obj_id == OBJ_APPEAR && ob.made) {
                    EXPECT_EQ(ob.param, pick != 0);
                }
        EXPECT_TRUE(ended);
    };
    run_move_cases(FX_CHR, {c}, o);
}

namespace {
// The fighter in its win pose of kind `kind`, the match in its win poses with the long poses
// allowed or not, the side's members counted and the frame counter as given; the pose's
// first frame run through the handler.
PlayerWork* win_start(u8 kind, bool flag, u8 members, u32 frame, bool fresh = true)
{
    PlayerWork* p = fresh ? fx_start() : &pl_work[0];
    if (!p) return nullptr;
    vs_sys_work.state = VS_WIN;
    vs_sys_work.winner = 0;
    vs_sys_work.win_flag = flag;
    vs_sys_work.members[0] = members;
    Sys->frame_cnt = frame;
    pl_act_set(p, ACT_WIN);
    p->param = kind;
    pl_tbl_call(p, PLT_WIN);
    return p;
}
} // namespace

// A won knock-out's pose by the frame counter's low two bits: from the long poses' table while
// they are allowed, else from the other; with two or more members counted, pose 2. Each pose
// its phase: 0 and 2 only play, 1 is the shot.
TEST(ChrStdWin, ThePoseByTheFrameCounterTheLongPosesAndTheMembers)
{
    const u8 phase[3] = {WIN_KO_MOVE, WIN_KO_SHOT, WIN_KO_MOVE_E};
    ASSERT_NE(fx_start(), nullptr);
    for (u32 n = 0; n < 8; n++)
        for (bool flag : {false, true})
            for (u8 members : {1, 2, 3}) {
                const u8 want = members >= 2 ? 2 : flag ? win.tbl0[n & 3] : win.tbl1[n & 3];
                for (u8 kind : {0, 2}) {
                    PlayerWork* p = win_start(kind, flag, members, n, false);
                    ASSERT_NE(p, nullptr);
                    SCOPED_TRACE(testing::Message()
                                 << "frame " << n << " long " << flag << " members " << int(members)
                                 << " kind " << int(kind));
                    EXPECT_EQ(p->anim_set, SET_WIN);
                    EXPECT_EQ(p->anim_no, want);
                    EXPECT_EQ(p->routine_no[2], phase[want]);
                }
            }
}

// The lose poses (kinds 1, 3, 4) play their own animation; a kind past the table plays pose
// 0 and says so once.
TEST(ChrStdWin, TheLosePosesAndAKindPastTheTable)
{
    for (u8 kind : {1, 3, 4}) {
        PlayerWork* p = win_start(kind, true, 1, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->anim_no, win.lose_no) << int(kind);
        EXPECT_EQ(p->routine_no[2], 1);
    }
    testing::internal::CaptureStderr();
    for (u8 kind : {5, 200}) {
        PlayerWork* p = win_start(kind, true, 1, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->anim_no, 0) << int(kind);
        EXPECT_EQ(p->routine_no[2], WIN_KO_MOVE);
        pl_tbl_call(p, PLT_WIN);
        EXPECT_EQ(p->act, ACT_WIN) << "it plays on";
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("chars: win_jmp indexed by 5 of 5"), std::string::npos) << log;
}

// The shot pose holds itself (its hold count 255 on every frame) and makes its objects on
// its two flags, the first with its sound; a plain pose leaves the count to the engine.
TEST(ChrStdWin, TheShotPoseHoldsAndMakesItsObjects)
{
    for (u32 frame : {1u, 0u}) {
        std::vector<u8> holds;
        MoveCase c = with({.what = frame ? "the shot" : "pose 0", .frames = 20});
        c.setup = [frame](PlayerWork* p) {
            install(p);
            vs_sys_work.state = VS_WIN;
            vs_sys_work.winner = 0;
            vs_sys_work.win_flag = 1;
            vs_sys_work.members[0] = 1;
            Sys->frame_cnt = frame - 1; /* the frame's own count is one more */
            pl_act_set(p, ACT_WIN);
            p->param = 0;
            p->win_hold = 10;
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) { holds.push_back(p->win_hold); };
        const MoveRecorder r = run_move_case(FX_CHR, c);
        ASSERT_EQ(holds.size(), 20u);
        EXPECT_EQ(r.recs()[0].anim_no, frame ? 1 : 0);
        if (frame) {
            for (size_t i = 1; i < holds.size(); i++) EXPECT_EQ(holds[i], 255) << i;
            EXPECT_EQ(made_of(r, OBJ_WIN_SHOT), 1u);
            EXPECT_EQ(made_of(r, OBJ_WIN), 1u);
            EXPECT_EQ(sounds_of(r, 73), 1u);
        } else {
            for (u8 h : holds) EXPECT_NE(h, 255);
            EXPECT_EQ(made_of(r, OBJ_WIN_SHOT), 0u);
        }
    }
}

namespace {
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
void both_airborne(PlayerWork* p, f32 h)
{
    for (PlayerWork* w : {p, &pl_work[1]}) {
        pl_act_set(w, ACT_JUMP_AIR);
        w->posture = 2;
        w->pos[1] = w->floor_y + h;
        w->spd[1] = w->acc[1] = 0.0f;
        w->air_atck = 0x11;
    }
    close_by(p);
}
struct Throw {
    PlayerWork* p;
    PlayerWork* v;
    f32 at[2][2]; // the thrower's and the victim's x and y before the set-up
};
// A throw of kind `kind` linked and its set-up called through its handler slot.
Throw throw_start(u8 kind)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    close_by(p);
    pl_act_set(p, ACT_CATCH);
    pl_act_set(v, ACT_CAUGHT);
    p->catch_partner = v;
    v->catch_partner = p;
    p->throw_attr = v->throw_attr = kind;
    p->routine_no[2] = p->routine_no[3] = 0;
    const Throw t = {p, v, {{p->pos[0], p->pos[1]}, {v->pos[0], v->pos[1]}}};
    pl_tbl_call_pair(p, PLT_CATCH_SET, v);
    return t;
}
} // namespace

// The throw checks: a heavy punch with the lever forward or back throws a standing opponent
// close by (kind 0, the lever's direction in dir), in the air above the least height too
// (kind 1); a kick, a light punch, no lever, a crouch or a low jump starts the attack instead.
TEST(ChrStdThrow, ByPostureLeverAndStrength)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u32 at;
        s32 act;
        s32 kind, dir;
        f32 air = 0.0f;
    };
    const Row rows[] = {
        {"forward heavy punch", {F | HP, 0}, 0, ACT_CATCH, 0, 2},
        {"back heavy punch", {B | HP, 0}, 0, ACT_CATCH, 0, 1},
        {"forward heavy kick", {F | HK, 0}, 0, ACT_NML_ATCK, -1, -1},
        {"forward light punch", {F | LP, 0}, 0, ACT_NML_ATCK, -1, -1},
        {"heavy punch, no lever", {HP, 0}, 0, ACT_NML_ATCK, -1, -1},
        {"crouching", {D, D, D, D, DB | HP, 0}, 4, ACT_NML_ATCK, -1, -1},
        {"in the air, high", {F | HP, 0}, 0, ACT_CATCH, 1, 2, 200.0f},
        {"in the air, low", {F | HP, 0}, 0, ACT_NML_ATCK, -1, -1, 100.0f},
    };
    for (const Row& row : rows) {
        u8 dir = 0;
        const f32 air = row.air;
        MoveCase c = with({.what = row.what,
                           .pad = row.pad,
                           .at = row.at,
                           .act = row.act,
                           .setup = [air](PlayerWork* p) {
                               if (air > 0.0f)
                                   both_airborne(p, air);
                               else
                                   close_by(p);
                           }});
        const u32 at = row.at;
        c.each = [&dir, at](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == at + 1) dir = p->dir;
        };
        c.check = [&](const MoveRecorder& r) {
            if (row.kind < 0) return;
            EXPECT_EQ(r.recs()[row.at].throw_attr, row.kind) << row.what;
            EXPECT_EQ(dir, row.dir) << row.what;
        };
        run_move_cases(FX_CHR, {c});
    }
}

// Every kind 0-63 through slots 10 to 12: the five of the table set up their camera, pause
// and animation, throw, and hold (the normal throws place the pair once the throw is past its
// first phases, the special ones place nothing); past the table nothing is set up, the throw
// returns to neutral and the hold places nothing, each table said once.
TEST(ChrStdThrow, EveryKindThroughItsSlots)
{
    PlayerWork* p = fx_start();
    ASSERT_NE(p, nullptr);
    fh_frame();
    PlayerWork* v = &pl_work[1];
    const f32 p_at = p->pos[0], v_at = v->pos[0];
    testing::internal::CaptureStderr();
    for (u32 kind = 0; kind < 64; kind++) {
        SCOPED_TRACE(kind);
        p->pos[0] = p_at;
        v->pos[0] = v_at;
        scr_work.x_mode = scr_work.y_mode = 0;
        p->catch_cnt = 0;
        p->anim_set = 0;
        const Throw t = throw_start(static_cast<u8>(kind));
        const bool known = kind < 5;
        EXPECT_EQ(scr_work.x_mode, !known ? 0 : kind < 2 ? 6 : 5);
        EXPECT_EQ(t.p->catch_cnt, kind < 2 ? 10 : 0);
        if (known) {
            EXPECT_EQ(t.p->anim_set, SET_THROW);
            EXPECT_EQ(t.p->anim_no, kind < 2 ? 0 : 1);
            EXPECT_EQ(t.p->pos[0], t.at[0][0]) << "the thrower where it was";
            EXPECT_EQ(t.p->pos[1], t.at[0][1]);
            if (kind >= 2) {
                EXPECT_EQ(t.v->pos[0], t.at[1][0]) << "the victim where it was";
                EXPECT_EQ(t.v->pos[1], t.at[1][1]);
            }
        } else {
            EXPECT_NE(t.p->anim_set, SET_THROW);
        }
        pl_tbl_call(t.p, PLT_CATCH);
        EXPECT_EQ(t.p->throwing, known ? 1 : 0);
        EXPECT_EQ(t.p->act, known ? ACT_CATCH : ACT_STAND);
        for (u8 rb2 : {1, 2}) {
            t.p->routine_no[2] = rb2;
            const f32 at[2] = {t.p->pos[0], t.v->pos[0]};
            pl_tbl_call_pair(t.p, PLT_HOLD, t.v);
            const bool placed = t.p->pos[0] != at[0] || t.v->pos[0] != at[1];
            EXPECT_EQ(placed, kind < 2 && rb2 > 1) << "rb2 " << int(rb2);
        }
    }
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* name : {"catch_set_jmp", "catch_jmp", "hold_jmp"}) {
        const std::string line = std::string("chars: ") + name + " indexed by 5 of 5";
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}

// The victim's height at a normal throw's set-up by its body flags: the first flag's bit
// 0x04 lifts it the most, else the second's bit 0x20; the air throw leaves it.
TEST(ChrStdThrow, TheVictimsHeightByItsBodyFlags)
{
    struct Row {
        u8 kind;
        u32 bit, bit2;
        f32 lift; // above its floor, -1 unchanged
    };
    const Row rows[] = {
        {0, 0x04, 0, 128.57143f}, {0, 0, 0x20, 42.857143f}, {0, 0x04, 0x20, 128.57143f},
        {0, 0x10, 0x10, -1.0f},   {1, 0x04, 0x20, -1.0f},
    };
    for (const Row& r : rows) {
        ASSERT_NE(fx_start(), nullptr);
        PlayerWork* v = &pl_work[1];
        v->char_bit = r.bit;
        v->char_bit2 = r.bit2;
        v->pos[1] = v->floor_y + 7.0f;
        throw_start(r.kind);
        EXPECT_FLOAT_EQ(v->pos[1], v->floor_y + (r.lift < 0.0f ? 7.0f : r.lift))
            << int(r.kind) << " " << std::hex << r.bit << " " << r.bit2;
    }
}

// The two releases on the throw's flag: the normal throw's hits the victim by the thrower
// (the attacker and the hit's work), with its reaction, posture, attack and facing, and puts
// the camera back; the special throw's names no attacker and leaves the camera as it is.
TEST(ChrStdThrow, BothReleases)
{
    for (u8 kind : {0, 2}) {
        ASSERT_NE(fx_start(), nullptr);
        fh_frame();
        const Throw t = throw_start(kind);
        t.v->at_pl = nullptr;
        if (HitWork* h = hit_w(t.v)) h->dm_wk = nullptr;
        t.v->face = static_cast<u8>(t.p->face ^ 1);
        const u8 cam = scr_work.x_mode;
        for (int k = 0; k < 10 && !t.v->throw_kind; k++) pl_tbl_call(t.p, PLT_CATCH);
        ASSERT_NE(t.v->throw_kind, 0) << int(kind);
        EXPECT_EQ(t.v->face, t.p->face);
        if (kind == 0) {
            EXPECT_EQ(t.v->throw_kind, 1);
            EXPECT_EQ(t.v->posture, 2);
            EXPECT_EQ(t.v->atck_no, ATCK_THROW);
            EXPECT_EQ(t.v->at_pl.get(), t.p);
            EXPECT_EQ(hit_w(t.v)->dm_wk.get(), static_cast<Work*>(t.p));
            EXPECT_EQ(scr_work.x_mode, 0);
        } else {
            EXPECT_EQ(t.v->throw_kind, 3);
            EXPECT_EQ(t.v->posture, 0);
            EXPECT_EQ(t.v->atck_no, ATCK_THROW + 1);
            EXPECT_EQ(t.v->at_pl.get(), nullptr);
            EXPECT_EQ(hit_w(t.v)->dm_wk.get(), nullptr);
            EXPECT_EQ(scr_work.x_mode, cam);
            EXPECT_EQ(cam, 5);
        }
    }
}

namespace {
const ChrUpper upper_stand = {SET_CMD, CMD_UPPER, 120, 0, 5, 0, 0, 0, chr_step_byte};
} // namespace

// The launcher by its record: the worked example's crouches, sounds and steps forward by its
// frames' action flag; a standing one without a sound steps by frame byte 0. Each arms its
// attack, adds its gauge and ends standing.
TEST(ChrStdUpper, ByPostureAndStep)
{
    struct Row {
        const char* what;
        const ChrUpper* u;
        u8 posture;
        f32 step;
        u32 swings;
    };
    const Row rows[] = {
        {"crouching, by the flag", &upper, 1, 6 * X, 1},
        {"standing, by frame byte 0", &upper_stand, 0, 4 * X, 0},
    };
    for (const Row& row : rows) {
        const ChrUpper* u = row.u;
        s16 gauge_before = 0;
        MoveCase c =
            with({.what = row.what,
                  .frames = 14,
                  .setup =
                      [u, &gauge_before](PlayerWork* p) {
                          upper_now = u;
                          far_away(p);
                          gauge_before = vs_sys_work.gauge[0];
                          pl_act_set(p, ACT_CMD_ATCK);
                      },
                  .data =
                      [](MoveData& m) {
                          m.anim(SET_CMD, CMD_UPPER,
                                 {{.time = 3}, {.time = 3, .flag = 6, .step = 4}, {.time = 3}});
                      }});
        c.check = [&](const MoveRecorder& r) {
            const std::vector<MoveRec> v = frames_of(r, ACT_CMD_ATCK);
            ASSERT_FALSE(v.empty());
            EXPECT_EQ(v[0].posture, row.posture);
            EXPECT_EQ(v[0].anim_set, SET_CMD);
            EXPECT_EQ(v[0].anim_no, CMD_UPPER);
            EXPECT_EQ(v[0].atck_no, u->atck);
            EXPECT_NEAR(v.back().pos[0] - v[0].pos[0], fwd_of(v[0].face, row.step), 0.01f);
            EXPECT_EQ(sounds_of(r, 22), row.swings);
            EXPECT_NE(r.last().act, ACT_CMD_ATCK);
            EXPECT_GT(vs_sys_work.gauge[0], gauge_before);
        };
        run_move_cases(FX_CHR, {c});
    }
}

namespace {
s32 landed;
void on_land(PlayerWork*)
{
    landed++;
}
} // namespace

// The tag-in kick: lifted at its start, flying at its speeds with its attack; at the landing
// its dust and the character's own landing work; the landing's frame that names an attack
// arms it (the byte then cleared); the fighter stands at the end.
TEST(ChrStdTKick, ItsLiftDustLandingAndReArming)
{
    ChrTKick k = t_kick;
    k.land = on_land;
    ASSERT_NE(fx_start(), nullptr);
    PlayerWork* p = &pl_work[0];
    fh_frame();
    far_away(p);
    const f32 y0 = p->pos[1];
    p->routine_no[2] = 0;
    landed = 0;
    pl_act_set(p, ACT_CHANGE);
    chr_t_kick(p, &k);
    EXPECT_FLOAT_EQ(p->pos[1], y0 + 137.14285f);
    EXPECT_FLOAT_EQ(p->spd[0], fwd_of(p->face, 30.0f));
    EXPECT_EQ(p->atck_no, ATCK_T_KICK);
    EXPECT_EQ(p->posture, 2);
    auto dust_cnt = [] {
        u32 n = 0;
        for (const Work* wk = work_top[7]; wk; wk = wk->next) n++;
        return n;
    };
    const u32 dust_before = dust_cnt();
    for (int f = 0; f < 200 && p->routine_no[2] < 2; f++) chr_t_kick(p, &k);
    ASSERT_EQ(p->routine_no[2], 2) << "landed";
    EXPECT_GT(dust_cnt(), dust_before) << "the landing's dust";
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(p->anim_no, CMD_T_KICK_LAND);
    bool armed = false;
    for (int f = 0; f < 12; f++) {
        chr_t_kick(p, &k);
        if (!armed && p->atck_no == 5) {
            armed = true;
            EXPECT_EQ(p->frame.trigger, 0) << "the byte cleared";
        }
    }
    EXPECT_TRUE(armed) << "the landing's attack";
    EXPECT_EQ(landed, 1);
    EXPECT_NE(p->act, ACT_CHANGE) << "standing";
}

// The tag-in kick's x by the facing side (face) or, in the shown-facing form, by the shown
// facing; the colour reset at its start, and at its end unless the form keeps it.
TEST(ChrStdTKick, TheShownFacingAndTheColourAtTheEnd)
{
    struct Row {
        u8 rule, face, facing;
        f32 spd, acc;
        bool end_reset;
    };
    const Row rows[] = {
        {0, 1, 0, 30.0f, -0.5f, true},
        {0, 0, 1, -30.0f, 0.5f, true},
        {TK_SHOWN, 1, 0, -30.0f, 0.5f, true},
        {TK_SHOWN, 0, 1, 30.0f, -0.5f, true},
        {TK_END_COLOR, 1, 1, 30.0f, -0.5f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "rule " << int(row.rule) << " face " << int(row.face)
                                          << " facing " << int(row.facing));
        ChrTKick k = t_kick;
        k.rule = static_cast<u8>(row.rule | TK_DUST);
        k.acc_x = -0.5f;
        ASSERT_NE(fx_start(), nullptr);
        PlayerWork* p = &pl_work[0];
        fh_frame();
        far_away(p);
        p->face = row.face;
        p->facing = row.facing;
        const s16 own = col_no_tbl[p->slot & 7];
        const s16 other = static_cast<s16>(own + 8);
        p->pal_no = other;
        p->routine_no[2] = 0;
        pl_act_set(p, ACT_CHANGE);
        chr_t_kick(p, &k);
        EXPECT_FLOAT_EQ(p->spd[0], row.spd);
        EXPECT_FLOAT_EQ(p->acc[0], row.acc);
        EXPECT_EQ(p->pal_no, own) << "the start";
        p->pal_no = other;
        for (int f = 0; f < 300 && p->act == ACT_CHANGE; f++) chr_t_kick(p, &k);
        ASSERT_NE(p->act, ACT_CHANGE) << "ended";
        EXPECT_EQ(p->pal_no, row.end_reset ? own : other) << "the end";
    }
}

// The team slots by assist_type 0-3: the team and joined hypers, the assist and the variable
// counter (each its own numbers, a type past the table keeps the move it had), with their
// strengths: heavy in the worked example, light or kept as another record says.
TEST(ChrStdTeam, BySlotAndAssistType)
{
    PlayerWork* p = fx_start();
    ASSERT_NE(p, nullptr);
    struct Row {
        s32 slot;
        u8 type;
        u8 sp, act, lv;
    };
    const Row rows[] = {
        {PLT_SP_UNISON, 0, 8, ACT_HYPER, 7},   {PLT_SP_UNISON, 1, 6, ACT_HYPER, 7},
        {PLT_SP_GATTAI, 2, 8, ACT_HYPER, 7},   {PLT_SP_GATTAI, 3, 77, ACT_HYPER, 7},
        {PLT_SP_ASSIST, 0, 9, ACT_SPECIAL, 1}, {PLT_SP_ASSIST, 1, 4, ACT_SPECIAL, 1},
        {PLT_SP_ASSIST, 2, 5, ACT_SPECIAL, 1}, {PLT_SP_ASSIST, 3, 77, ACT_SPECIAL, 1},
        {PLT_SP_ZERO, 0, 1, ACT_SPECIAL, 1},   {PLT_SP_ZERO, 1, 4, ACT_SPECIAL, 1},
        {PLT_SP_ZERO, 2, 5, ACT_SPECIAL, 1},
    };
    for (const Row& r : rows) {
        p->assist_type = r.type;
        p->sp_no = 77;
        p->sw_lv = p->strength = 7;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 9;
        pl_tbl_call(p, r.slot);
        EXPECT_EQ(p->sp_no, r.sp) << r.slot << " type " << int(r.type);
        EXPECT_EQ(p->act, r.act);
        EXPECT_EQ(p->sw_lv, r.lv);
        EXPECT_EQ(p->routine_no[1] | p->routine_no[2] | p->routine_no[3], 0);
    }
    // Light, heavy and kept strengths by type.
    ChrTeam mixed = team;
    mixed.lv[0] = TEAM_LIGHT;
    mixed.lv[1] = TEAM_HEAVY;
    mixed.lv[2] = TEAM_KEEP;
    const u8 want[3] = {0, 1, 7};
    for (u8 type = 0; type < 3; type++) {
        p->assist_type = type;
        p->sw_lv = p->strength = 7;
        chr_sp_assist(p, &mixed);
        EXPECT_EQ(p->sw_lv, want[type]) << int(type);
        EXPECT_EQ(p->strength, want[type]);
    }
}

// The local area's set-up clears its 128 bytes but the one it keeps; offsets past the area
// are passed over.
TEST(ChrStdLocal, TheClearKeepsItsBytes)
{
    PlayerWork* p = fx_start();
    ASSERT_NE(p, nullptr);
    for (u32 i = 0; i < sizeof p->tlocal; i++) p->tlocal[i] = static_cast<u8>(i + 1);
    pl_tbl_call(p, PLT_TLOCAL_INIT);
    for (u32 i = 0; i < sizeof p->tlocal; i++)
        EXPECT_EQ(p->tlocal[i], i == LOCAL_ZOMBIE ? LOCAL_ZOMBIE + 1 : 0) << i;
    const u8 keep[] = {0, 127, 128, 255};
    const u8 after = p->vital_red & 0xFF;
    for (u32 i = 0; i < sizeof p->tlocal; i++) p->tlocal[i] = 0x5A;
    std_tlocal_clr(p, keep, sizeof keep);
    EXPECT_EQ(p->tlocal[0], 0x5A);
    EXPECT_EQ(p->tlocal[127], 0x5A);
    EXPECT_EQ(p->tlocal[1], 0);
    EXPECT_EQ(p->vital_red & 0xFF, after) << "nothing past the area";
}

// The taunt ends with its animation at rest: the palette back and no motion.
TEST(ChrStdTaunt, ItsEndRestoresThePaletteAndStops)
{
    MoveCase c = with({.what = "taunt", .cpu_sp = SP_CHOUHATSU, .frames = 20});
    bool moving_at_end = true;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() < 2) return;
        const MoveRec& before = r.recs()[r.recs().size() - 2];
        if (before.act == ACT_SPECIAL && p->act != ACT_SPECIAL)
            moving_at_end = p->spd[0] != 0.0f || p->acc[0] != 0.0f || p->spd[1] != 0.0f;
    };
    c.setup = [](PlayerWork* p) {
        install(p);
        p->spd[0] = 3.0f;
        p->acc[0] = 0.5f;
    };
    c.check = [&](const MoveRecorder& r) {
        ASSERT_GE(r.first_act(ACT_SPECIAL), 0);
        EXPECT_NE(r.last().act, ACT_SPECIAL);
        EXPECT_FALSE(moving_at_end);
    };
    run_move_cases(FX_CHR, {c});
}

// The snapback flashes once whatever its frames say: its flash's bit on three frames (one of
// them with the sound's bit too) spends one gauge level; the sound's bit plays its sound; the
// fighter stands at the end.
TEST(ChrStdSnapback, FlashesOnceAndSoundsOnItsBits)
{
    MoveCase c = with({.what = "snapback",
                       .cpu_sp = REQ_SNAPBACK,
                       .frames = 90,
                       .setup = gauge(2),
                       .data = [](MoveData& m) {
                           m.anim(SET_SPEC, SPEC_SNAPBACK,
                                  {{.time = 2},
                                   {.time = 2, .flag = 1},
                                   {.time = 2, .flag = 3},
                                   {.time = 2, .flag = 1},
                                   {.time = 2}});
                       }});
    c.check = [](const MoveRecorder& r) {
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].sp_no, SP_SNAPBACK);
        EXPECT_EQ(r.recs()[k].atck_no, ATCK_SNAPBACK);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "one flash";
        EXPECT_EQ(sounds_of(r, 22), 1u);
        EXPECT_NE(r.last().act, ACT_HYPER) << "standing again";
    };
    run_move_cases(FX_CHR, {c});
}

} // namespace home
