// Character 0x03 on the toolkit's move data: its commands and specials by pad and CPU, its
// bats over a cycle of the owner's states, the bat shower and its beam, the silhouette's
// pillars, the illusion on the ground and in the air, the kick throw's bat chain, the win
// poses, a hyper refused at its flash and the phases whose signal the data never gives.
#include "game/chars/common/chr_move.h"
#include "game/chars/g00/pl03.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl03;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK, PA = IN_PA;
constexpr f32 X = 1.6666666f, Y = 2.142857f;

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
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
// Hanging in the air at h above the floor, in a normal jump (or a super jump) whose air dash
// is used (the blade's motion taps forward twice).
std::function<void(PlayerWork*)> airborne(f32 h, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + h;
        p->spd[1] = p->acc[1] = 0.0f;
        p->wall_jump_cnt = 1;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
const Local* loc(const MoveRec& r)
{
    return reinterpret_cast<const Local*>(r.local);
}
// The fighter's objects of an id on a list that have not reached their end.
std::vector<const MoveObj*> objs_of(const MoveRec& r, u16 id, int list)
{
    std::vector<const MoveObj*> v;
    for (const MoveObj& o : r.objs)
        if (o.obj_id == id && o.list == list && o.rb[0] <= 1) v.push_back(&o);
    return v;
}
// The live records of the fighter's objects of an id on a list, now.
std::vector<Work*> live(u16 id, int list, const Work* owner = &pl_work[0])
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->obj_id == id && wk->owner.get() == owner) v.push_back(wk);
    return v;
}
Work* bat(int i)
{
    for (Work* wk : live(OBJ_BAT, 4))
        if (wk->param2 == i) return wk;
    return nullptr;
}
BatWords* bwords(Work* wk)
{
    return chr_lw<BatWords>(wk);
}
} // namespace

// The commands by pad and by CPU request in one table: the special and hyper each starts,
// the strength, the ground or air variant; the motions that share endings; the air moves'
// height and once-a-jump rules; the gauge the hypers need.
TEST(Pl03Commands, PadAndCpuInOneTable)
{
    const u32 at = press_at(3);
    const f32 high = 137.14285f;
    auto variant = [](u8 rb2) {
        return [rb2](const MoveRecorder& r) {
            const int k = r.first_act(ACT_SPECIAL);
            ASSERT_GE(k, 0);
            EXPECT_EQ(r.recs()[k].rb[2], rb2);
        };
    };
    auto cpu_first = [](u8 act, u8 sp, u8 sw_lv) {
        return [=](const MoveRecorder& r) {
            const int k = r.first_act(act);
            ASSERT_GE(k, 0);
            EXPECT_EQ(r.recs()[k].sp_no, sp);
            EXPECT_EQ(r.recs()[k].sw_lv, sw_lv);
        };
    };
    // The air variant (routine byte 2 = 1) started in the air.
    auto cpu_air_first = [](u8 sp) {
        return [=](const MoveRecorder& r) {
            const int k = r.first_act(ACT_SPECIAL);
            ASSERT_GE(k, 0);
            EXPECT_EQ(r.recs()[k].sp_no, sp);
            EXPECT_EQ(r.recs()[k].posture, 2);
            EXPECT_EQ(r.recs()[k].rb[2], 1);
        };
    };
    const std::vector<MoveCase> cases = {
        {.what = "down, down-forward, forward, punch: the soul fist",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_SOUL,
         .sw_lv = 0,
         .check = variant(0)},
        {.what = "heavy punch: the heavy soul fist",
         .pad = motion({D, DF, F}, HP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_SOUL,
         .sw_lv = 1},
        {.what = "forward, down, down-forward, punch: the rising blade",
         .pad = motion({F, D, DF}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_BLADE,
         .check = variant(0)},
        {.what = "the five-step motion: the vector grab",
         .pad = motion({F, DF, D, DB, B}, HP),
         .at = press_at(5),
         .act = ACT_SPECIAL,
         .sp_no = SP_VECTOR,
         .sw_lv = 1},
        {.what = "a soul fist on screen: refused, a normal attack instead",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_NML_ATCK,
         .setup = [](PlayerWork* p) { local(p)->soul_on = 1; }},
        {.what = "in the air a little above the height: the air soul fist",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_SOUL,
         .setup = airborne(high + 3.0f),
         .check = variant(1)},
        {.what = "a little below it: the jump attack",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_NML_ATCK,
         .setup = airborne(high - 3.0f)},
        {.what = "the air blade above the height",
         .pad = motion({F, D, DF}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_BLADE,
         .setup = airborne(high + 3.0f),
         .check = variant(1)},
        {.what = "the air blade below it: the jump attack",
         .pad = motion({F, D, DF}, LP),
         .at = at,
         .act = ACT_NML_ATCK,
         .setup = airborne(high - 3.0f)},
        {.what = "once a normal jump: refused, and the jump goes on",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_JUMP_AIR,
         .setup =
             [=](PlayerWork* p) {
                 airborne(300.0f)(p);
                 p->air_act_used = 1;
             }},
        {.what = "a super jump has no limit",
         .pad = motion({D, DF, F}, LP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_SOUL,
         .setup =
             [=](PlayerWork* p) {
                 airborne(300.0f, true)(p);
                 p->air_act_used = 1;
             }},
        {.what = "the shell kick low in the air (no height rule)",
         .pad = motion({D, DB, B}, LK),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_SHELL,
         .setup = airborne(40.0f)},
        {.what = "both punches with a level: the shower",
         .pad = motion({D, DF, F}, LP | HP),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_SHOWER,
         .setup = gauge(1)},
        {.what = "both punches without one: the soul fist",
         .pad = motion({D, DF, F}, LP | HP),
         .at = at,
         .act = ACT_SPECIAL,
         .sp_no = SP_SOUL,
         .setup = gauge(0)},
        {.what = "the blade's motion with both punches and a level: the silhouette",
         .pad = motion({F, D, DF}, LP | HP),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_SILHOUETTE,
         .setup = gauge(1)},
        {.what = "both kicks with a level: the illusion, the ground form",
         .pad = motion({D, DF, F}, LK | HK),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_ILLUSION,
         .setup = gauge(1),
         .check = [](const MoveRecorder&) { EXPECT_EQ(pl_work[0].param, 0); }},
        {.what = "in the air: the air form",
         .pad = motion({D, DF, F}, LK | HK),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_ILLUSION,
         .setup =
             [=](PlayerWork* p) {
                 airborne(300.0f)(p);
                 vs_sys_work.gauge_lv[0] = 1;
             },
         .check = [](const MoveRecorder&) { EXPECT_EQ(pl_work[0].param, 1); }},
        {.what = "a partner button on the motion with a level: the snapback",
         .pad = motion({D, DF, F}, PA),
         .at = at,
         .act = ACT_HYPER,
         .sp_no = SP_SNAPBACK,
         .setup = gauge(1)},
        {.what = "start with light kick held: the taunt",
         .pad = {LK, LK | IN_START, LK},
         .frames = 3,
         .at = 1,
         .act = ACT_SPECIAL,
         .sp_no = SP_CHOUHATSU},
        {.what = "forward twice in the air: the air dash",
         .pad = {F, 0, F, 0},
         .at = 2,
         .act = ACT_AIR_DASH,
         .setup =
             [](PlayerWork* p) {
                 airborne(300.0f)(p);
                 p->wall_jump_cnt = 0;
             }},
        {.what = "CPU: the soul fist, heavy",
         .cpu_sp = SP_SOUL,
         .cpu_strength = 1,
         .frames = 8,
         .check = cpu_first(ACT_SPECIAL, SP_SOUL, 1)},
        {.what = "CPU: the blade",
         .cpu_sp = SP_BLADE,
         .cpu_strength = 1,
         .frames = 8,
         .check = cpu_first(ACT_SPECIAL, SP_BLADE, 1)},
        {.what = "CPU: the soul fist in a jump, above its least height",
         .cpu_sp = SP_SOUL,
         .cpu_strength = 1,
         .cpu_air = true,
         .cpu_air_wait = 16,
         .frames = 40,
         .check = cpu_air_first(SP_SOUL)},
        {.what = "CPU: the blade in a jump, above its least height",
         .cpu_sp = SP_BLADE,
         .cpu_air = true,
         .cpu_air_wait = 16,
         .frames = 40,
         .check = cpu_air_first(SP_BLADE)},
        {.what = "CPU: the soul fist asked for low in a jump is refused",
         .cpu_sp = SP_SOUL,
         .cpu_air = true,
         .cpu_air_wait = 4,
         .frames = 12,
         .check = [](const MoveRecorder& r) { EXPECT_LT(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "CPU: the vector grab",
         .cpu_sp = SP_VECTOR,
         .frames = 8,
         .check = cpu_first(ACT_SPECIAL, SP_VECTOR, 0)},
        {.what = "CPU: the shell kick in a jump",
         .cpu_sp = SP_SHELL,
         .cpu_kind = 1,
         .cpu_air = true,
         .frames = 40,
         .check = cpu_first(ACT_SPECIAL, SP_SHELL, 0)},
        {.what = "CPU: the shower with a level",
         .cpu_sp = SP_SHOWER,
         .frames = 8,
         .setup = gauge(1),
         .check = cpu_first(ACT_HYPER, SP_SHOWER, 0)},
        {.what = "CPU: the silhouette with a level",
         .cpu_sp = SP_SILHOUETTE,
         .frames = 8,
         .setup = gauge(1),
         .check = cpu_first(ACT_HYPER, SP_SILHOUETTE, 0)},
        {.what = "CPU: the illusion with a level",
         .cpu_sp = SP_ILLUSION,
         .frames = 8,
         .setup = gauge(1),
         .check = cpu_first(ACT_HYPER, SP_ILLUSION, 0)},
    };
    run_move_cases(0x03, cases);
}

// Only the ground soul fist locks the next ground one: its byte lives with the shot and goes
// with it; an air fist never sets it, and its end frees it too.
TEST(Pl03Soul, TheGroundFistsLockAndTheAirFistsNone)
{
    MoveCase g{.what = "ground", .pad = motion({D, DF, F}, LP), .frames = 140};
    g.setup = [](PlayerWork*) { pl_work[1].strike_safe = 255; }; // it flies off the screen
    MoveRecorder r = run_move_case(0x03, g);
    int made = -1, gone = -1;
    for (const MoveRec& m : r.recs()) {
        const bool shot = !objs_of(m, OBJ_GATHER, 1).empty();
        if (shot && made < 0) made = static_cast<int>(m.frame);
        if (made >= 0 && !shot && gone < 0) gone = static_cast<int>(m.frame);
        if (shot) {
            EXPECT_EQ(loc(m)->soul_on, 1) << m.frame;
        }
    }
    ASSERT_GE(made, 0);
    ASSERT_GT(gone, made) << "it left the screen";
    EXPECT_EQ(loc(r.recs()[gone])->soul_on, 0);
    const MoveObj* s = objs_of(r.recs()[made], OBJ_GATHER, 1)[0];
    EXPECT_FLOAT_EQ(s->pos[0], r.recs()[made].pos[0] + 53.333332f);
    EXPECT_FLOAT_EQ(s->pos[1], r.recs()[made].pos[1] + 102.85714f);
    EXPECT_FLOAT_EQ(s->spd[0], 5.0f * X);

    MoveCase a{.what = "air", .pad = motion({D, DF, F}, HP), .frames = 60};
    a.setup = airborne(300.0f);
    r = run_move_case(0x03, a);
    bool seen = false;
    for (const MoveRec& m : r.recs()) {
        for (const MoveObj* o : objs_of(m, OBJ_GATHER, 1)) {
            if (!seen) {
                EXPECT_FLOAT_EQ(o->spd[0], 3.5f * X) << "heavy";
                EXPECT_FLOAT_EQ(o->spd[1], -3.5f * Y) << "down";
            }
            seen = true;
        }
        EXPECT_EQ(loc(m)->soul_on, 0) << m.frame;
    }
    EXPECT_TRUE(seen);
}

// The shell kick hits again on its flags only after contact: three hits at most (attacks
// 23, 24, 25), one when it whiffs.
TEST(Pl03Shell, ThreeHitsAtMost)
{
    for (const bool contact : {true, false}) {
        SCOPED_TRACE(contact ? "contact" : "whiff");
        MoveCase c{.what = "shell", .pad = motion({D, DB, B}, LK), .frames = 40};
        c.setup = [contact](PlayerWork* p) {
            airborne(200.0f)(p);
            PlayerWork* o = &pl_work[1];
            if (contact) {
                pl_act_set(o, ACT_JUMP_AIR);
                o->posture = 2;
                o->pos[1] = p->pos[1];
                o->spd[1] = 2.0f;
                o->acc[1] = 0.0f;
                close_by(p);
            } else {
                o->strike_safe = 255;
            }
        };
        const MoveRecorder r = run_move_case(0x03, c);
        std::vector<u8> armed;
        for (const MoveRec& m : r.recs())
            if (m.act == ACT_SPECIAL && m.sp_no == SP_SHELL &&
                (armed.empty() || armed.back() != m.atck_no))
                armed.push_back(m.atck_no);
        const std::vector<u8> want = contact ? std::vector<u8>{23, 24, 25} : std::vector<u8>{23};
        EXPECT_EQ(armed, want);
    }
}

// The air dash's row is bits 12-13 of the lever word: down row 1, up row 2, neither row 0,
// and up and down together read as neither.
TEST(Pl03AirDash, TheLeversRow)
{
    struct Row {
        u16 lever;
        u8 no;
        f32 spd_y;
    } rows[] = {
        {0, PL03_AIR_DASH + 1, 0.0f},
        {0x1000, PL03_AIR_DASH + 2, -819200 * Y / 65536},
        {0x2000, PL03_AIR_DASH + 3, 753664 * Y / 65536},
        {0x3000, PL03_AIR_DASH + 1, 0.0f},
    };
    for (const Row& w : rows) {
        FightOpts o;
        o.chars[0] = 0x03;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        airborne(300.0f)(p);
        pl_act_set(p, ACT_AIR_DASH);
        p->routine_no[2] = 0;
        p->sw_mnow = w.lever;
        for (int k = 0; k < 20 && p->routine_no[2] < 2; k++) pl_tbl_call(p, PLT_AIR_MOVE);
        EXPECT_EQ(p->anim_no, w.no) << w.lever;
        EXPECT_FLOAT_EQ(p->spd[1], w.spd_y) << w.lever;
        EXPECT_EQ(local(p)->dash_voice, 1);
        EXPECT_EQ(local(p)->air_dash, 1);
    }
}

namespace {
// A fight of 0x03 with its moves, its standing frames naming the stop's marker (byte 17) for
// their first 20 frames, its taunt's second frame the float's cue (byte 11).
bool bat_fight(bool entrance)
{
    FightOpts o;
    o.chars[0] = 0x03;
    o.entrance = entrance;
    o.data = [](u8 chr, PlDatOpts& d) {
        if (chr != 0x03) return;
        MoveData m = move_data_of(0x03);
        MoveFrame stop, stand;
        stop.time = 20;
        stop.hold[1] = 1;
        stand.time = 20;
        m.anim(0, 0, {stop, stand});
        m.anim(0, 4, {stop, stand}); // the stand after a walk
        m.find(PL03_SET_CMD, PL03_CMD_TAUNT)->frames[1].trigger = 1;
        move_data_apply(m, &d);
    };
    return fh_start(o);
}
void frame_with(u16 rel)
{
    const PlayerWork* p = &pl_work[0];
    u16 w = rel;
    if (p->face && (rel & 0x0C00))
        w = static_cast<u16>((rel & ~0x0C00) | ((rel & 0x0800) ? 0x0400 : 0x0800));
    fh_script(0, {w});
    fh_frame();
}
u8 mode_of(int i)
{
    Work* b = bat(i);
    return b ? bwords(b)->mode : 0xEE;
}
// Frames until bat 0 flies the mode (at most n), -1 when it never does.
int frames_to_mode(u8 mode, int n, u16 rel = 0)
{
    for (int k = 0; k < n; k++) {
        if (mode_of(0) == mode && bwords(bat(0))->prev == mode) return k;
        frame_with(rel);
    }
    return -1;
}
} // namespace

// The eight bats over a cycle of their owner's states: the entrance's spots and flight, the
// stand's rise (bats 4-7 hidden), the walk's paths, the stop behind the owner until its
// marker clears, the crouch, the get-up's spots by the owner's flag (a flag past the table
// keeps them in place), the soul fist's spots by its marker, the taunt's float, the win's
// flight, the silhouette's shadow and flight. A change of formation costs a frame; an owner
// hidden hides them all; the local-area set-up keeps their mode.
TEST(Pl03Bats, FormationsOverTheOwnersCycle)
{
    ASSERT_TRUE(bat_fight(true));
    PlayerWork* p = &pl_work[0];
    ASSERT_EQ(live(OBJ_BAT, 4).size(), 8u);
    // The entrance: each bat on its spot, shown while it waits for the owner's signal.
    frame_with(0);
    frame_with(0);
    static const s16 spot[8][3] = {
        {1024, -2048, -2}, {2560, -1024, -2}, {4608, -1280, -2}, {4864, 256, -2},
        {0, 0, 2},         {4096, -2560, 2},  {1024, -2304, 2},  {-2304, -3072, 2},
    };
    const f32 mx = p->facing ? 1.0f : -1.0f;
    for (int i = 0; i < 8; i++) {
        Work* b = bat(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(bwords(b)->mode, BAT_APPEAR) << i;
        EXPECT_FLOAT_EQ(b->pos[0], p->pos[0] + mx * spot[i][0] * X / 256) << i;
        EXPECT_FLOAT_EQ(b->pos[1], p->pos[1] + spot[i][1] * Y / 256) << i;
        EXPECT_EQ(b->sort_key, spot[i][2]) << i;
        EXPECT_EQ(b->disp_on, 1) << i;
    }
    // The owner's signal sends them flying: bat 0 moves by its speed plus its acceleration.
    for (int k = 0; k < 40 && bat(0)->routine_no[2] == 0; k++) frame_with(0);
    Work* b0 = bat(0);
    ASSERT_EQ(b0->routine_no[2], 1) << "flying";
    const f32 x0 = b0->pos[0], vx = b0->spd[0], ax = b0->acc[0], jx = bwords(b0)->jerk[0];
    frame_with(0);
    EXPECT_FLOAT_EQ(b0->pos[0], x0 + vx + ax - jx);
    EXPECT_FLOAT_EQ(vx, mx * -39321 * X / 65536) << "its flight record, for the owner's facing";

    // Out of the entrance: the stand, in which bats 4-7 never show and 0-3 rise.
    ASSERT_GE(frames_to_mode(BAT_STAND, 200), 0);
    bool hidden = true;
    int rose = 0;
    for (int k = 0; k < 160; k++) {
        const f32 y = bat(1)->pos[1];
        frame_with(0);
        for (int i = 4; i < 8; i++) hidden = hidden && !bat(i)->disp_on;
        if (bat(1)->disp_on && bat(1)->pos[1] > y) rose++;
    }
    EXPECT_TRUE(hidden) << "bats 4-7";
    EXPECT_GT(rose, 50) << "bat 1 rises while shown";

    // The walk: one frame hidden at the change, then bat 0 on its path (base -22, 77 and the
    // path's first entry's dy of 2), for an owner facing +x.
    ASSERT_EQ(p->face, 1);
    frame_with(F);
    ASSERT_EQ(p->act, ACT_WALK);
    frame_with(F);
    EXPECT_EQ(mode_of(0), BAT_WALK);
    EXPECT_EQ(bat(0)->routine_no[1], 0) << "the change costs a frame";
    frame_with(F);
    frame_with(F);
    EXPECT_FLOAT_EQ(bat(0)->pos[0], p->pos[0] - 22 * X + 0 * X);
    EXPECT_FLOAT_EQ(bat(0)->pos[1], p->pos[1] + 77 * Y + 2 * Y);
    EXPECT_EQ(bat(0)->disp_on, 1);
    for (int k = 0; k < 30; k++) frame_with(F);
    // Let go: the stop at once, behind the owner, until the standing frames' marker clears.
    frame_with(0);
    frame_with(0);
    ASSERT_EQ(p->act, ACT_STAND);
    EXPECT_EQ(mode_of(0), BAT_STOP);
    EXPECT_FLOAT_EQ(bat(0)->pos[0], p->pos[0] - 4096 * X / 256);
    EXPECT_FLOAT_EQ(bat(0)->pos[1], p->pos[1] + 10240 * Y / 256);
    const int stop_ends = frames_to_mode(BAT_STAND, 60);
    EXPECT_GE(stop_ends, 10) << "the stop lasts while the marker is set";

    // The crouch.
    EXPECT_GE(frames_to_mode(BAT_CROUCH, 20, D), 0);
    // The get-up: spots by the owner's flag; a flag past the 9 rows keeps the place.
    pl_act_set(p, ACT_GET_UP);
    ASSERT_GE(frames_to_mode(BAT_GETUP, 4), 0);
    frame_with(0);
    frame_with(0);
    const u8 row = p->frame.flag;
    ASSERT_EQ(p->act, ACT_GET_UP);
    ASSERT_LT(row, 3);
    static const s16 col0[3][2] = {{-28, 28}, {-13, 1}, {-15, 24}}; /* bat 0's spots */
    EXPECT_FLOAT_EQ(bat(0)->pos[0], p->pos[0] + (p->facing ? 1 : -1) * col0[row][0] * X)
        << int(row) << " face " << int(p->facing) << " " << bat(0)->param2 << " " << p->pos[0];
    EXPECT_FLOAT_EQ(bat(0)->pos[1], p->pos[1] + col0[row][1] * Y) << int(row);
    p->frame.flag = 20;
    const f32 gx = bat(0)->pos[0], gy = bat(0)->pos[1];
    testing::internal::CaptureStderr();
    bat(0)->routine_no[0] = 1;
    pls03_02_main(bat(0));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bat(0)->pos[0], gx);
    EXPECT_EQ(bat(0)->pos[1], gy);
    EXPECT_NE(log.find("_pls03_02_pos indexed by 20 of 9"), std::string::npos) << log;

    // The soul fist: the bats at the spots of its marker (byte 17 the frame number here),
    // mirrored for the owner facing +x.
    pl_stand_ret(p);
    for (int k = 0; k < 30; k++) frame_with(0);
    const std::vector<u16> soul = motion({D, DF, F}, LP, 0);
    for (u16 w : soul) frame_with(w);
    int seen = 0;
    for (int k = 0; k < 30 && p->act == ACT_SPECIAL; k++) {
        frame_with(0);
        const u8 m = static_cast<u8>(p->frame.hold[1]);
        if (mode_of(0) != BAT_SOUL || !bat(0)->disp_on || m != 2) continue;
        EXPECT_FLOAT_EQ(bat(0)->pos[0], p->pos[0] - 72 * X);
        EXPECT_FLOAT_EQ(bat(0)->pos[1], p->pos[1] + 64 * Y);
        EXPECT_FLOAT_EQ(bat(2)->pos[0], p->pos[0] + 16 * X);
        EXPECT_EQ(bat(0)->facing, 1);
        seen++;
    }
    EXPECT_GT(seen, 0) << "marker 2 was shown";
    // The light fist's number is the standing one's: the bats leave once the owner stands.
    for (int k = 0; k < 30 && p->act == ACT_SPECIAL; k++) frame_with(0);
    ASSERT_EQ(p->anim_no, 0);
    frame_with(0);
    frame_with(0);
    EXPECT_NE(mode_of(0), BAT_SOUL);

    // The taunt: the float beside the owner on the frames its byte 11 flags.
    for (int k = 0; k < 40 && p->act != ACT_STAND; k++) frame_with(0);
    frame_with(LK);
    frame_with(LK | IN_START);
    bool floated = false;
    for (int k = 0; k < 80 && p->act == ACT_SPECIAL; k++) {
        frame_with(LK);
        if (mode_of(0) == BAT_FLOAT && bat(0)->disp_on) {
            EXPECT_FLOAT_EQ(bat(0)->pos[0], p->pos[0] - 25 * X);
            EXPECT_FLOAT_EQ(bat(0)->pos[1], p->pos[1] + 23 * Y);
            EXPECT_NE(p->frame.trigger, 0);
            floated = true;
        }
    }
    EXPECT_TRUE(floated);

    // The owner hidden: every bat hidden.
    for (int k = 0; k < 120 && p->act != ACT_STAND; k++) frame_with(0);
    p->disp_on = 0;
    frame_with(0);
    for (int i = 0; i < 8; i++) EXPECT_EQ(bat(i)->disp_on, 0) << i;
    p->disp_on = 1;

    // The local-area set-up keeps the mode byte.
    memset(p->tlocal, 0x5A, sizeof p->tlocal);
    local(p)->bat_mode = BAT_WIN;
    pl_tlocal_init(p);
    EXPECT_EQ(local(p)->bat_mode, BAT_WIN);
    EXPECT_EQ(local(p)->soul_on, 0);
    local(p)->bat_mode = 0;

    // A win pose with heavy punch held (pose 1): all eight fly out from above the owner.
    vs_sys_work.state = VS_WIN;
    vs_sys_work.winner = 0;
    p->sw_now = HP;
    fh_script(0, {HP});
    pl_act_set(p, ACT_WIN);
    ASSERT_GE(frames_to_mode(BAT_WIN, 8, HP), 0);
    frame_with(HP); // the formation's start
    frame_with(HP);
    for (int i = 0; i < 8; i++) EXPECT_EQ(bat(i)->disp_on, 1) << i;
    for (int k = 0; k < 70; k++) frame_with(HP);
    EXPECT_EQ(bat(5)->routine_no[1], 2) << "homing after the flight";
    EXPECT_EQ(bat(5)->disp_on, 1);

    // The silhouette: bat 0 the shadow at the owner, bats 1-4 shown, 5-7 hidden.
    vs_sys_work.state = VS_FIGHT;
    pl_stand_ret(p);
    for (int k = 0; k < 10; k++) frame_with(0);
    vs_sys_work.gauge_lv[0] = 1;
    for (u16 w : motion({F, D, DF}, LP | HP, 0)) frame_with(w);
    ASSERT_EQ(p->sp_no, SP_SILHOUETTE);
    ASSERT_GE(frames_to_mode(BAT_SILHOUETTE, 6), 0);
    bool shadow = false, rest = true;
    for (int k = 0; k < 60 && p->act == ACT_HYPER; k++) {
        frame_with(0);
        if (bat(0)->disp_on) {
            shadow = true;
            EXPECT_EQ(bat(0)->pos[0], p->pos[0]);
            EXPECT_EQ(bat(0)->anim_no, PL03_EF_SHADOW);
        }
        for (int i = 5; i < 8; i++) rest = rest && !bat(i)->disp_on;
    }
    EXPECT_TRUE(shadow);
    EXPECT_TRUE(rest) << "bats 5-7 hidden";
    EXPECT_EQ(bat(2)->disp_on, 1);
}

namespace {
// The beam's pieces this frame, head first, each with the piece it is placed from.
struct Piece {
    Work* wk;
    u8 kind;
};
std::vector<Work*> beam(u8 head_kind = 0)
{
    std::vector<Work*> v;
    for (Work* wk : live(OBJ_CHAIN, 1))
        if (wk->routine_no[0] <= 1 && (head_kind == 0 ? wk->param < 3 : wk->param >= 3))
            v.push_back(wk);
    std::sort(v.begin(), v.end(), [](Work* a, Work* b) { return a->pos[0] < b->pos[0]; });
    return v;
}
// A shower: its command with a level, then n frames of input after it.
MoveRecorder shower(u32 n, std::function<u16(u32)> pad = nullptr,
                    std::function<void(PlayerWork*, const MoveRecorder&)> each = nullptr,
                    bool cpu = false)
{
    MoveCase c{.what = "shower", .frames = n};
    if (cpu) {
        c.cpu_sp = SP_SHOWER;
    } else {
        c.pad = motion({D, DF, F}, LP | HP, 0);
        for (u32 k = 0; k < n; k++) c.pad.push_back(pad ? pad(k) : 0);
    }
    c.setup = [](PlayerWork*) {
        vs_sys_work.gauge_lv[0] = 1;
        pl_work[1].strike_safe = 255;
    };
    c.each = each;
    return run_move_case(0x03, c);
}
// Frames the firing (routine byte 2 = 3) lasted.
int firing(const MoveRecorder& r)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == ACT_HYPER && m.rb[2] == 3;
    return n;
}
} // namespace

// The shower beam grows a segment on each of its head's byte-0 frames: each new one next to
// the head, the older ones and the tail shoved outward, each piece placed from the next
// newer; all vanish and end with the owner's move.
TEST(Pl03Shower, TheBeamsRingGrowsFromItsHead)
{
    std::vector<std::vector<f32>> rings;
    shower(200, nullptr, [&](PlayerWork* p, const MoveRecorder&) {
        const std::vector<Work*> b = beam();
        if (b.empty() || b[0]->routine_no[1] != 0) return;
        std::vector<f32> xs;
        for (Work* wk : b) xs.push_back(wk->pos[0] - p->pos[0]);
        if (rings.empty() || rings.back().size() != xs.size()) rings.push_back(xs);
    });
    ASSERT_GE(rings.size(), 4u) << "the head, the tail and growing segments";
    // The head and tail alone, then one segment more at each step.
    for (size_t n = 0; n < rings.size(); n++) {
        const std::vector<f32>& xs = rings[n];
        ASSERT_EQ(xs.size(), n + 2) << n;
        EXPECT_FLOAT_EQ(xs[0], 146.66666f) << "the head at its offset";
        if (n == 0) {
            EXPECT_FLOAT_EQ(xs[1] - xs[0], 133.33333f) << "the tail from the head";
            continue;
        }
        EXPECT_FLOAT_EQ(xs[1] - xs[0], 160.0f) << "the newest segment from the head";
        for (size_t k = 2; k + 1 < xs.size(); k++) EXPECT_FLOAT_EQ(xs[k] - xs[k - 1], 105.0f) << k;
        EXPECT_FLOAT_EQ(xs.back() - xs[xs.size() - 2], 80.0f) << "the tail from a segment";
    }
    // The pieces vanish when the owner's animation changes, and end.
    EXPECT_EQ(live(OBJ_CHAIN, 1).size(), 0u);
    EXPECT_EQ(pl_work[0].act, ACT_STAND);
}

// The firing lasts 70 frames; each mashed frame adds one, ten at most; a CPU never adds any.
// It starts only once the side's freeze has let go.
TEST(Pl03Shower, MashingAndTheFreeze)
{
    std::vector<u8> freeze;
    const MoveRecorder plain = shower(220, nullptr, [&](PlayerWork*, const MoveRecorder& r) {
        freeze.push_back(vs_sys_work.freeze);
        (void)r;
    });
    EXPECT_EQ(firing(plain), 70);
    int first = -1;
    for (size_t k = 0; k < plain.recs().size() && first < 0; k++)
        if (plain.recs()[k].rb[2] == 3) first = static_cast<int>(k);
    ASSERT_GT(first, 0);
    EXPECT_EQ(freeze[first] & 1, 0) << "fired with the side's freeze off";
    bool froze = false;
    for (int k = 0; k < first; k++) froze = froze || (freeze[k] & 1);
    EXPECT_TRUE(froze) << "the flash froze the fight before";

    const MoveRecorder mashed = shower(240, [](u32 k) { return (k & 1) ? LP : 0; });
    EXPECT_EQ(firing(mashed), 80);
    const MoveRecorder cpu = shower(240, nullptr, nullptr, true);
    EXPECT_EQ(firing(cpu), 70);
}

// A segment follows its parent only while that record is the one it was made from: a head
// freed and taken again at once leaves its newest segment ending, and the older ones after
// it, one a frame.
TEST(Pl03Shower, ASegmentWhoseParentWasTakenAgainEnds)
{
    int retaken = -1, ended = -1;
    size_t before = 0;
    shower(200, nullptr, [&](PlayerWork*, const MoveRecorder& r) {
        const std::vector<Work*> b = beam();
        if (retaken < 0 && b.size() >= 4 && b[0]->routine_no[1] == 0) {
            Work* head = b[0];
            before = b.size() - 1;
            work_free(head);
            // The pool hands records out in the order they were freed: take it back.
            std::vector<Work*> others;
            Work* again = nullptr;
            while ((again = work_get2(nullptr, 1, 0)) && again != head) others.push_back(again);
            for (Work* wk : others) work_free(wk);
            ASSERT_EQ(again, head) << "the record taken again";
            again->routine = +[](Work*) {}; // a stranger in the head's place
            again->routine_no[0] = 1;
            retaken = static_cast<int>(r.recs().size());
            return;
        }
        if (retaken >= 0 && ended < 0 && beam().empty()) ended = static_cast<int>(r.recs().size());
    });
    ASSERT_GT(retaken, 0);
    ASSERT_GT(ended, retaken);
    EXPECT_LE(static_cast<size_t>(ended - retaken), before + 1) << "one a frame at most";
}

// The silhouette's pillars march out 48 units apart, each counted while it lives; the hyper
// waits for the count to come back to 0. A pillar struck as it rises stops and vanishes.
TEST(Pl03Pillars, TheCountAndAStruckPillar)
{
    MoveCase c{.what = "silhouette", .pad = motion({F, D, DF}, LP | HP), .frames = 220};
    c.setup = [](PlayerWork*) {
        vs_sys_work.gauge_lv[0] = 1;
        pl_work[1].strike_safe = 255;
    };
    std::vector<f32> xs;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        for (Work* wk : live(OBJ_BAT, 1)) {
            const f32 x = wk->pos[0] - p->pos[0];
            if (wk->routine_no[0] == 1 && std::find(xs.begin(), xs.end(), x) == xs.end())
                xs.push_back(x);
        }
    };
    MoveRecorder r = run_move_case(0x03, c);
    int most = 0;
    for (const MoveRec& m : r.recs()) most = std::max<int>(most, loc(m)->pillars);
    EXPECT_GE(most, 2);
    ASSERT_EQ(xs.size(), 5u);
    for (size_t k = 0; k < 5; k++) EXPECT_FLOAT_EQ(xs[k], 80.0f * (k + 1)) << k;
    EXPECT_EQ(loc(r.last())->pillars, 0);
    EXPECT_EQ(r.last().act, ACT_STAND) << "the hyper ended after its pillars";

    // Struck while rising: it stops at once.
    bool struck = false;
    c.each = [&struck](PlayerWork*, const MoveRecorder&) {
        for (Work* wk : live(OBJ_BAT, 1))
            if (!struck && wk->param == 0 && wk->routine_no[1] == 1) {
                struck = true;
                wk->struck = 1;
            }
    };
    r = run_move_case(0x03, c);
    bool stopped = false;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.list == 1 && o.obj_id == OBJ_BAT && o.param == 0 && o.rb[1] == 2) {
                stopped = true;
                EXPECT_LT(o.pos[1], 200.0f) << "it did not rise on";
            }
    EXPECT_TRUE(stopped);
}

namespace {
// The illusion with a level against the opponent standing 200 in front.
MoveCase illusion_case(bool air, std::function<void(PlayerWork*)> more = nullptr)
{
    MoveCase c{.what = air ? "air illusion" : "illusion",
               .pad = motion({D, DF, F}, LK | HK),
               .frames = 320};
    c.setup = [air, more](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 2;
        PlayerWork* o = &pl_work[1];
        o->pos[0] = p->pos[0] + 200.0f;
        if (air) {
            airborne(200.0f)(p);
            pl_act_set(o, ACT_JUMP_AIR);
            o->posture = 2;
            o->pos[1] = p->pos[1];
            o->spd[1] = o->acc[1] = 0.0f;
        }
        if (more) more(p);
    };
    return c;
}
bool phase_seen(const MoveRecorder& r, u8 rb2, u8 rb3)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_HYPER && m.sp_no == SP_ILLUSION && m.rb[2] == rb2 && m.rb[3] == rb3)
            return true;
    return false;
}
} // namespace

// The illusion's rush grabs the opponent it strikes clean; the image appears mirrored across
// the opponent, the hits launch it, the fighter chases and drops it; on the ground and in
// the air.
TEST(Pl03Illusion, TheGrabTheImageAndTheHits)
{
    for (const bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        MoveCase c = illusion_case(air);
        bool mirrored = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            for (Work* im : live(OBJ_FIGURE, 1)) {
                if (im->routine_no[0] != 1 || im->routine_no[1] > 3) continue;
                const PlayerWork* v = local(p)->held;
                ASSERT_EQ(v, &pl_work[1]);
                if (im->routine_no[1] == 1 || im->routine_no[1] == 2) {
                    EXPECT_FLOAT_EQ(im->pos[0], 2 * v->pos[0] - p->pos[0]);
                }
                EXPECT_NE(im->facing, p->facing) << "it faces the fighter";
                mirrored = true;
            }
        };
        const MoveRecorder r = run_move_case(0x03, c);
        EXPECT_TRUE(phase_seen(r, 2, 0)) << "the hold";
        EXPECT_TRUE(phase_seen(r, 2, 1)) << "the hits";
        EXPECT_TRUE(mirrored);
        EXPECT_LT(pl_work[1].vital, VITAL_MAX) << "the hits' damage";
        EXPECT_EQ(r.last().act, ACT_STAND) << "it ended";
        EXPECT_EQ(live(OBJ_FIGURE, 1).size(), 0u) << "the image ended with it";
        int flashes = 0;
        for (const MoveRec& m : r.recs()) flashes += m.made(OBJ_FLASH, 3);
        EXPECT_GE(flashes, 2);
    }
    // The ground form rises to catch the launched opponent and drops it.
    const MoveRecorder r = run_move_case(0x03, illusion_case(false));
    EXPECT_TRUE(phase_seen(r, 2, 3)) << "the chase";
    EXPECT_TRUE(phase_seen(r, 2, 4)) << "the air hits";
    EXPECT_TRUE(phase_seen(r, 2, 7)) << "the landing";
}

// A guarded rush rebounds; so does a clean hit the grab check refuses; a grab whose image
// the pool cannot give runs its hold out and lets the victim drop.
TEST(Pl03Illusion, ReboundsAndAnImageThePoolRefuses)
{
    MoveCase guard = illusion_case(false, [](PlayerWork*) {});
    guard.each = [](PlayerWork*, const MoveRecorder&) {
        fh_script(1, {0x0400}); // side 1 holds back: it guards
    };
    MoveRecorder r = run_move_case(0x03, guard);
    EXPECT_TRUE(phase_seen(r, 1, 1)) << "the rebound";
    EXPECT_FALSE(phase_seen(r, 2, 0)) << "no grab";

    MoveCase refused = illusion_case(false);
    refused.each = [](PlayerWork* p, const MoveRecorder&) {
        if (p->routine_no[2] == 1) pl_work[1].team_pos = 1; // not the point member: no grab
    };
    r = run_move_case(0x03, refused);
    EXPECT_TRUE(phase_seen(r, 1, 1)) << "the rebound";
    EXPECT_FALSE(phase_seen(r, 2, 0));

    // The pool left empty once the rush runs: no image, the hold runs out, the victim drops.
    std::vector<Work*> filled;
    MoveCase full = illusion_case(false);
    full.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (p->routine_no[2] == 1)
            while (Work* wk = work_get(nullptr, 13, 1)) filled.push_back(wk);
    };
    r = run_move_case(0x03, full);
    EXPECT_TRUE(phase_seen(r, 2, 0)) << "grabbed";
    EXPECT_FALSE(phase_seen(r, 2, 1)) << "no hits without the image";
    EXPECT_EQ(live(OBJ_FIGURE, 1).size(), 0u);
    EXPECT_NE(pl_work[1].act, ACT_CAUGHT) << "the victim let go";
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// The kick throw mid-screen hands the victim to the bat chain, which carries it to the edge,
// lets it go and retracts; at an edge it lets go at once, without a link; when the owner
// moves on mid-chain the chain unwinds without touching the victim or the owner.
TEST(Pl03KickThrow, TheBatChain)
{
    // Mid-screen, or with the view held so that its edge on the victim's side lies just
    // inside the victim's place in the throw: the first placing clamps it there.
    auto run = [](bool edge, std::function<void(PlayerWork*, const MoveRecorder&)> each) {
        MoveCase c{.what = "kick throw", .pad = {F | HK, 0}, .frames = 160};
        c.setup = [](PlayerWork* p) {
            p->pos[0] = -200.0f;
            close_by(p);
        };
        c.each = [edge, each = std::move(each), eye = 0.0f](PlayerWork* p,
                                                            const MoveRecorder& rec) mutable {
            const f32 vx = pl_work[1].pos[0];
            if (rec.last().frame == 0) eye = vx > p->pos[0] ? vx - 287.0f : vx + 287.0f;
            if (edge) scr_work.eye[0] = eye;
            each(p, rec);
        };
        return run_move_case(0x03, c);
    };
    int links = 0;
    u8 released_at_edge = 0;
    MoveRecorder r = run(false, [&](PlayerWork*, const MoveRecorder& rec) {
        links = std::max(links, static_cast<int>(objs_of(rec.last(), OBJ_CHAIN, 3).size()) - 1);
        if (pl_work[1].throw_kind == 1 && !released_at_edge)
            released_at_edge = pl_work[1].wall_hit ? 1 : 2;
    });
    EXPECT_GE(links, 3) << "links were added";
    EXPECT_EQ(released_at_edge, 1) << "let go at the screen's edge";
    EXPECT_EQ(pl_work[1].atck_no, PL03_ATCK_CHAIN);
    EXPECT_EQ(live(OBJ_CHAIN, 3).size(), 0u) << "retracted and gone";
    bool miss = false;
    for (const MoveRec& m : r.recs())
        miss = miss || (m.act == ACT_CATCH && m.anim_set == PL03_SET_CMD);
    EXPECT_TRUE(miss) << "the holder's end hands the thrower its miss phase";
    EXPECT_EQ(r.last().act, ACT_STAND);

    // Against the edge: let go at once, no link.
    links = 0;
    r = run(true, [&](PlayerWork*, const MoveRecorder& rec) {
        links = std::max(links, static_cast<int>(objs_of(rec.last(), OBJ_CHAIN, 3).size()) - 1);
    });
    ASSERT_GE(r.first_act(ACT_CATCH), 0);
    EXPECT_EQ(links, 0);
    EXPECT_EQ(pl_work[1].atck_no, PL03_ATCK_CHAIN) << "let go";

    // The owner moved on mid-chain: the chain ends, the victim is not let go by it, the
    // owner's phase is not written.
    bool moved_on = false;
    u8 rb2_after = 0xEE;
    r = run(false, [&](PlayerWork* p, const MoveRecorder& rec) {
        if (!moved_on && objs_of(rec.last(), OBJ_CHAIN, 3).size() >= 3) {
            moved_on = true;
            pl_stand_ret(p);
            p->routine_no[2] = 7;
            return;
        }
        if (moved_on && rb2_after == 0xEE) rb2_after = p->routine_no[2];
    });
    ASSERT_TRUE(moved_on);
    EXPECT_EQ(live(OBJ_CHAIN, 3).size(), 0u);
    EXPECT_NE(pl_work[1].atck_no, PL03_ATCK_CHAIN) << "the chain did not let it go";
    EXPECT_NE(rb2_after, 2) << "nor set the owner's phase";
}

// Win poses: by the button held; without one the pick gives poses 0-2, all of them (and the
// figure of pose 5 with 0x0010 alone) only with the knock-out flag and one member out.
TEST(Pl03Win, PosesByButtonAndTheKnockOutFlag)
{
    struct Row {
        u16 held;
        u8 flag, out;
        std::vector<u8> poses; // any of these
    } rows[] = {
        {0x0200, 0, 0, {0}},       {0x0100, 0, 0, {1}},  {0x0080, 0, 0, {2}},
        {0x0040, 0, 0, {3}},       {0x0020, 0, 0, {4}},  {0x0010, 1, 1, {5}},
        {0x0010, 0, 0, {0, 1, 2}}, {0, 0, 0, {0, 1, 2}}, {0, 1, 1, {0, 1, 2, 3, 4, 5}},
    };
    for (const Row& w : rows) {
        for (int run = 0; run < 6; run++) {
            FightOpts o;
            o.chars[0] = 0x03;
            o.seed = static_cast<u16>(0x1234 + 77 * run);
            ASSERT_TRUE(fh_start(o));
            PlayerWork* p = &pl_work[0];
            vs_sys_work.state = VS_WIN;
            vs_sys_work.winner = 0;
            vs_sys_work.win_flag = w.flag;
            if (w.out) pl_work[2].be_flag = 0;
            Sys->frame_cnt = static_cast<u32>(31 * run);
            p->sw_raw = w.held;
            const s32 out = pl_be_cnt(p);
            pl_act_set(p, ACT_WIN);
            pl_tbl_call(p, PLT_WIN);
            EXPECT_EQ(p->anim_set, PL03_SET_WIN);
            EXPECT_NE(std::find(w.poses.begin(), w.poses.end(), p->param2), w.poses.end())
                << std::hex << w.held << " pose " << int(p->param2) << " out " << out;
            EXPECT_EQ(local(p)->bat_mode, p->param2 == 0 ? BAT_FLOAT : BAT_WIN);
            size_t figures = 0;
            for (Work* f : live(OBJ_FIGURE, 3)) figures += f->param == 2;
            EXPECT_EQ(figures, p->param2 == 5 ? 1u : 0u) << "the win figure";
        }
    }
}

// A hyper whose flash cannot be made (the pool is full) ends at once and pays nothing.
TEST(Pl03Hyper, ARefusedFlashEndsTheHyperPaid)
{
    MoveCase c{.what = "shower", .pad = motion({D, DF, F}, LP | HP), .frames = 60};
    c.setup = gauge(1);
    bool filled = false;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        // Kept full through the gathering: records the fight frees meanwhile are taken too.
        if (p->act == ACT_HYPER && p->routine_no[2] == 1) {
            filled = true;
            while (work_get2(nullptr, 13, 1)) {
            }
        }
    };
    const MoveRecorder r = run_move_case(0x03, c);
    ASSERT_TRUE(filled);
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
    EXPECT_EQ(r.last().act, ACT_STAND);
    bool posed = false;
    for (const MoveRec& m : r.recs()) posed = posed || (m.act == ACT_HYPER && m.rb[2] >= 2);
    EXPECT_FALSE(posed);
}

// Phases whose only way on is a signal in the data go on at their animation's end when the
// data never gives it: the dash's take-off, the entrance's glow, the air throw's drop, the
// illusion hits' launch and drop, the pillars' vanish.
TEST(Pl03Signals, TheAnimationsEndStandsForAMissingSignal)
{
    // A dash whose take-off frames all carry the flag.
    MoveCase dash{.what = "dash", .pad = {F, 0, F, 0}, .frames = 120};
    dash.data = [](MoveData& m) {
        for (MoveFrame& f : m.find(PL03_SET_DASH, 0)->frames) f.flag = 1;
    };
    MoveRecorder r = run_move_case(0x03, dash);
    ASSERT_GE(r.first_act(ACT_DASH), 0);
    EXPECT_GE(r.first_act(ACT_STAND, r.first_act(ACT_DASH)), 0) << "the dash ran and ended";
    bool voiced = false;
    for (const MoveRec& m : r.recs()) voiced = voiced || loc(m)->dash_voice;
    EXPECT_TRUE(voiced);

    // An entrance whose glow frames name no step.
    FightOpts o;
    o.chars[0] = 0x03;
    o.entrance = true;
    o.data = [](u8 chr, PlDatOpts& d) {
        if (chr != 0x03) return;
        MoveData m = move_data_of(0x03);
        for (MoveFrame& f : m.find(PL03_SET_APPEAR, 1)->frames) f.step = 0;
        move_data_apply(m, &d);
    };
    ASSERT_TRUE(fh_start(o));
    int k = 0;
    for (; k < 600 && pl_work[0].routine_no[0] == 0; k++) fh_frame();
    EXPECT_LT(k, 600) << "the entrance ended";

    // An air throw whose drop frames name no step.
    MoveCase air{.what = "air throw", .pad = {F | HP, 0}, .frames = 200};
    air.setup = [](PlayerWork* p) {
        airborne(200.0f)(p);
        PlayerWork* v = &pl_work[1];
        pl_act_set(v, ACT_JUMP_AIR);
        v->posture = 2;
        v->pos[1] = p->pos[1];
        v->spd[1] = v->acc[1] = 0.0f;
        close_by(p);
    };
    air.data = [](MoveData& m) {
        for (MoveFrame& f : m.find(PL03_SET_THROW, PL03_THROW_AIR)->frames) f.step = 0;
    };
    r = run_move_case(0x03, air);
    ASSERT_GE(r.first_act(ACT_CATCH), 0);
    EXPECT_EQ(r.recs()[r.first_act(ACT_CATCH)].throw_attr, 2);
    EXPECT_EQ(r.last().act, ACT_STAND) << "it dropped, slammed and landed";
    EXPECT_EQ(pl_work[1].atck_no, PL03_ATCK_THROW_AIR);

    // Illusion hits that never give the launch's flag, every frame asking the victim to
    // place its holder (frame byte 0): the hits' end launches the victim, the rise climbs.
    MoveCase ill = illusion_case(false);
    ill.frames = 400;
    ill.data = [](MoveData& m) {
        for (MoveFrame& f : m.find(PL03_SET_HYPER, PL03_HY_ILL_HITS)->frames) {
            if (f.flag == PL03_ATCK_ILL_LAUNCH) f.flag = 0;
            f.step = 1;
        }
    };
    u8 launched = 0;
    ill.each = [&](PlayerWork*, const MoveRecorder&) {
        launched = launched || pl_work[1].atck_no == PL03_ATCK_ILL_LAUNCH;
    };
    r = run_move_case(0x03, ill);
    EXPECT_TRUE(phase_seen(r, 2, 1)) << "the hits ran";
    EXPECT_TRUE(phase_seen(r, 2, 3)) << "the rise reached its top";
    EXPECT_TRUE(launched);
    EXPECT_EQ(r.last().act, ACT_STAND);

    // Hits in the air that never give the drop's flag: their end drops the victim.
    ill = illusion_case(false);
    ill.frames = 400;
    ill.data = [](MoveData& m) {
        for (MoveFrame& f : m.find(PL03_SET_HYPER, PL03_HY_ILL_CATCH)->frames)
            if (f.flag == PL03_ATCK_ILL_DROP) f.flag = 0;
    };
    u8 dropped = 0;
    ill.each = [&](PlayerWork*, const MoveRecorder&) {
        dropped = dropped || pl_work[1].atck_no == PL03_ATCK_ILL_DROP;
    };
    r = run_move_case(0x03, ill);
    EXPECT_TRUE(phase_seen(r, 2, 4)) << "the hits in the air ran";
    EXPECT_TRUE(dropped);
    EXPECT_EQ(r.last().act, ACT_STAND);

    // Pillars whose vanish never flags its end: the vanish's end ends them, and the hyper
    // that waits for them.
    MoveCase sil{.what = "silhouette", .pad = motion({F, D, DF}, LP | HP), .frames = 400};
    sil.setup = gauge(1);
    sil.data = [](MoveData& m) {
        for (MoveFrame& f : m.find(PL03_SET_HYPER, PL03_HY_PILLAR_OFF)->frames) f.flag = 0;
    };
    r = run_move_case(0x03, sil);
    ASSERT_GE(r.first_act(ACT_HYPER), 0);
    EXPECT_EQ(loc(r.last())->pillars, 0);
    EXPECT_EQ(live(OBJ_BAT, 1).size(), 0u) << "no pillar left";
    EXPECT_EQ(r.last().act, ACT_STAND);
}

} // namespace home
