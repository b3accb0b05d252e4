// Character 0x08 on the toolkit's move data: its commands from the pad and the CPU in their
// check order, the aimed and vanish dashes by lever (their direction numbers, attacks,
// animations and speeds), the levelling on the floor and the one re-aim, the vanish's corners
// with the pool full or short, the homing volleys, the one blast on screen and its kinds, the
// spin's re-arming, follow-ups and restart, the heavy standing kicks by lever, the throws and
// the translucent palette rows, by case tables.
#include "game/chars/g00/pl08.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/cpu_banks.h"
#include "tests/fixtures/cpu_script.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace home {
namespace {
using namespace pl08;

constexpr u16 U = C_U, D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB, UF = C_UF, UB = C_UB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// A motion: each lever held two frames, the button pressed with the last one; then `rest`
// frames of `after`.
std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
    return w;
}
constexpr u32 AT3 = 5, AT5 = 9;
std::function<void(PlayerWork*)> gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
void close_by(PlayerWork* p, f32 d = 60.0f)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? d : -d);
}
// A CPU request with the lever byte of the script's request (facing-relative).
void cpu_lever_request(u8 sp, u8 strength, u8 kind, u16 lever)
{
    CpuScript s;
    s.op(17).u8_(sp).u8_(0).u8_(kind).u8_(strength).u8_(static_cast<u8>(lever >> 8));
    s.wait(250).wait(250).exit();
    CpuNormBank norm;
    norm.rate = cpu_rate(32);
    norm.rows.fill(cpu_pick(0));
    norm.scripts = {s};
    CpuBanks banks;
    banks.norm = banks.next = norm;
    banks.answer.resize(4);
    cpu_place(0, banks);
}
std::vector<const Work*> live(u16 id, u8 list, const PlayerWork* p)
{
    std::vector<const Work*> v;
    for (const Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == id) v.push_back(wk);
    return v;
}
// Takes records from the pool until n are left.
void pool_leave(s16 n)
{
    while (work_rest_cnt > n)
        if (!work_get(nullptr, 13, 1)) break;
}
// The speed of a direction as the move file's formula gives it (for a fighter facing +x).
std::pair<f32, f32> dir_speed(u8 ang)
{
    PlayerWork w{};
    w.dir = ang;
    f32 x, y;
    sp_spd_set(&w, 1000, &x, &y);
    return {-x, y};
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
} // namespace

// The commands in their check order, from the pad and from the CPU.
TEST(Pl08Commands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and punch: the blast",
         .pad = motion({D, DF, F}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BLAST,
         .sw_lv = 1},
        {.what = "quarter circle forward and kick: the spin",
         .pad = motion({D, DF, F}, LK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_SPIN,
         .sw_lv = 0},
        {.what = "both punches with a level: the aimed dash",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_THRUST,
         .setup = gauge(1)},
        {.what = "both punches without gauge: the blast",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BLAST,
         .setup = gauge(0)},
        {.what = "both kicks with a level: the rising multi-hit before the aimed dash",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_MAELSTROM,
         .setup = gauge(1)},
        {.what = "quarter circle back and both kicks with a level: the homing shots",
         .pad = motion({D, DB, B}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_BUTTERFLY,
         .sw_lv = 1,
         .setup = gauge(1)},
        {.what = "half circle back and heavy kick: the vanish, corner 3",
         .pad = motion({F, DF, D, DB, B}, HK),
         .at = AT5,
         .act = ACT_HYPER,
         .sp_no = SP_NINJITSU,
         .sw_lv = 3},
        {.what = "half circle back and light punch: corner 0",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = AT5,
         .act = ACT_HYPER,
         .sp_no = SP_NINJITSU,
         .sw_lv = 0},
        {.what = "light punch, back, heavy kick as new presses: the flip leap",
         .pad = {LP, 0, B, 0, HK, 0},
         .at = 4,
         .act = ACT_SPECIAL,
         .sp_no = SP_LEAP,
         .sw_lv = 1},
    };
    run_move_cases(0x08, cases);

    std::vector<MoveCase> cpu;
    for (u8 sp : {SP_BLAST, SP_SPIN, SP_BUTTERFLY, SP_THRUST, SP_NINJITSU, SP_CHOUHATSU,
                  SP_MAELSTROM, SP_LEAP}) {
        const bool hyper =
            sp == SP_BUTTERFLY || sp == SP_THRUST || sp == SP_MAELSTROM || sp == SP_NINJITSU;
        cpu.push_back({.what = "the CPU asks for move " + std::to_string(sp),
                       .cpu_sp = sp,
                       .frames = 6,
                       .setup = gauge(1),
                       .check = [=](const MoveRecorder& r) {
                           bool seen = false;
                           for (const MoveRec& m : r.recs())
                               seen = seen ||
                                      (m.sp_no == sp && m.act == (hyper ? ACT_HYPER : ACT_SPECIAL));
                           EXPECT_TRUE(seen) << "move " << int(sp);
                       }});
    }
    run_move_cases(0x08, cpu);
}

// Lever -> direction number -> attack, animation and speed, for the aimed dash from the pad
// and the vanish's dash from the CPU's stored lever.
TEST(Pl08Dash, AimedAndVanishDashesByLever)
{
    struct Row {
        u16 lever;
        u32 no;
        u8 ang;
        u8 thrust_atck, thrust_anim, nin_atck, nin_anim;
    };
    const Row rows[] = {
        {F, 8, 24, 50, 25, 70, 36}, {U, 2, 0, 52, 23, 72, 34},   {UF, 10, 28, 51, 24, 71, 35},
        {UB, 6, 4, 53, 30, 73, 41}, {B, 4, 8, 54, 29, 74, 40},   {DB, 5, 12, 55, 28, 75, 39},
        {D, 1, 16, 56, 27, 70, 38}, {DF, 9, 20, 57, 26, 77, 37},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.no);
        EXPECT_EQ(lever_no(nullptr, row.lever), row.no);
        const auto [sx, sy] = dir_speed(row.ang);
        // The aimed dash from the air, so that no downward direction meets the floor at once.
        MoveCase th{.what = "aimed dash",
                    .pad = motion({D, DF, F}, LP | HP, 1, row.lever),
                    .frames = 130,
                    .setup = [](PlayerWork* p) {
                        vs_sys_work.gauge_lv[0] = 1;
                        pl_act_set(p, ACT_JUMP_AIR);
                        p->posture = 2;
                        p->pos[1] = p->floor_y + 400.0f;
                        p->spd[1] = p->acc[1] = 0.0f;
                        p->sjump = 1;
                        pl_char_set(p, 1, 9);
                    }};
        const MoveRecorder r = run_move_case(0x08, th);
        int at = -1;
        for (size_t k = 0; k < r.recs().size() && at < 0; k++)
            if (r.recs()[k].act == ACT_HYPER && r.recs()[k].rb[2] == 2) at = static_cast<int>(k);
        ASSERT_GE(at, 0) << "the dash started";
        const MoveRec& m = r.recs()[at];
        EXPECT_EQ(loc(m).dir_no, row.no);
        EXPECT_EQ(m.atck_no, row.thrust_atck);
        EXPECT_EQ(m.anim_no, row.thrust_anim);
        EXPECT_FLOAT_EQ(m.spd[0], m.face ? sx : -sx);
        EXPECT_FLOAT_EQ(m.spd[1], sy);

        // The vanish's dash: the CPU's lever as stored at its request.
        MoveCase nin{.what = "vanish dash", .frames = 120, .setup = [&](PlayerWork*) {
                         cpu_lever_request(SP_NINJITSU, 0, 0, row.lever);
                     }};
        const MoveRecorder n = run_move_case(0x08, nin);
        at = -1;
        for (size_t k = 0; k < n.recs().size() && at < 0; k++)
            if (n.recs()[k].sp_no == SP_NINJITSU && n.recs()[k].rb[2] == 5)
                at = static_cast<int>(k);
        ASSERT_GE(at, 0) << "the vanish dashed";
        const MoveRec& v = n.recs()[at];
        EXPECT_EQ(loc(v).dir_no, row.no);
        EXPECT_EQ(v.atck_no, row.nin_atck);
        EXPECT_EQ(v.anim_no, row.nin_anim);
        EXPECT_FLOAT_EQ(v.spd[0], v.face ? sx : -sx);
        EXPECT_FLOAT_EQ(v.spd[1], sy);
    }
}

// On the ground a down-forward dash turns level forward; a press in the last 9 frames of the
// first dash re-aims it once (the held button asks again, in vain); a re-aimed dash that is
// guarded ends at once.
TEST(Pl08Dash, LevelledReAimedOnceAndGuarded)
{
    // The dash's frames: each step of its count (the hit stops and the flash hold it).
    // and the least count the re-aimed dash reached.
    int steps = 0;
    u16 last = 0, second_min = 0xFFFF;
    auto count_steps = [&](PlayerWork* p, const MoveRecorder&) {
        const u16 t = local(p)->dash_t;
        if (p->act != ACT_HYPER || p->sp_no != SP_THRUST || p->routine_no[2] != 2) return;
        if (t != last && t + 1 == last) steps++;
        if (local(p)->reaims == 1) second_min = std::min(second_min, t);
        last = t;
    };
    const std::vector<MoveCase> cases = {
        {.what = "down-forward on the ground: levelled to forward",
         .pad = motion({D, DF, F}, LP | HP, 1, DF),
         .frames = 130,
         .setup = gauge(1),
         .check =
             [](const MoveRecorder& r) {
                 int down = 0;
                 bool level = false;
                 for (const MoveRec& m : r.recs()) {
                     if (m.act != ACT_HYPER || m.rb[2] != 2) continue;
                     if (loc(m).dir_no == 9) down++;
                     if (loc(m).dir_no == 8 && m.anim_no == 25 && m.atck_no == 50) level = true;
                     EXPECT_GE(m.pos[1], 0.0f) << "never below the floor";
                 }
                 EXPECT_TRUE(level) << "the forward dash's animation and attack";
                 EXPECT_EQ(down, 1) << "levelled on its first step on the floor";
             }},
        {.what = "a button held through the dash: one re-aim, then the hop back",
         .pad = motion({D, DF, F}, LP | HP, 1, F | LP),
         .frames = 260,
         .setup =
             [&](PlayerWork*) {
                 steps = 0;
                 last = 0;
                 second_min = 0xFFFF;
             },
         .check =
             [&](const MoveRecorder& r) {
                 int again = 0, prev = -1;
                 bool hop = false;
                 for (const MoveRec& m : r.recs()) {
                     if (m.act == ACT_HYPER && m.anim_set == PL08_SET_SPEC &&
                         m.anim_no == PL08_SP_THRUST_AGAIN && prev != PL08_SP_THRUST_AGAIN)
                         again++;
                     hop = hop || (m.act == ACT_HYPER && m.rb[2] == 4);
                     prev = m.anim_no;
                 }
                 EXPECT_EQ(again, 1);
                 EXPECT_EQ(steps, 44 + 29) << "a first dash of 45 frames, a second of 30";
                 EXPECT_EQ(second_min, 1);
                 EXPECT_TRUE(hop);
             },
         .each = count_steps},
        {.what = "guarded in the re-aimed dash: the hop back at once",
         .pad = motion({D, DF, F}, LP | HP, 1, F | LP),
         .frames = 260,
         .setup =
             [&](PlayerWork*) {
                 steps = 0;
                 last = 0;
                 second_min = 0xFFFF;
             },
         .check =
             [&](const MoveRecorder& r) {
                 bool hop = false;
                 for (const MoveRec& m : r.recs())
                     hop = hop || (m.act == ACT_HYPER && m.rb[2] == 4);
                 EXPECT_TRUE(hop);
                 EXPECT_EQ(second_min, 30) << "the second dash ended on its first, guarded frame";
             },
         .each =
             [&](PlayerWork* p, const MoveRecorder& r) {
                 count_steps(p, r);
                 if (p->act == ACT_HYPER && local(p)->reaims == 1 && p->routine_no[2] == 2)
                     p->hit_flag |= 1;
             }},
    };
    run_move_cases(0x08, cases);
}

// The vanish: with 4 records free the player stands at its button's corner when it
// reappears and the decoys at the table's next corners; with 1 only the true copy; with none
// the player reappears where it vanished; a copy whose animation lacks its flagged frame
// still lets the player reappear.
TEST(Pl08Vanish, CornersByButtonAndPool)
{
    const f32 cx[4] = {-213.33333f, 213.33333f, -213.33333f, 213.33333f};
    const f32 cy[4] = {274.28571f, 274.28571f, 0.0f, 0.0f};
    const u8 next[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    struct Row {
        u8 strength, kind;
        s16 free;
        bool flagless;
        s32 decoys; /* -1: the copies are gone by then */
    };
    const Row rows[] = {
        {0, 0, 4, false, 3}, {1, 0, 4, false, 3}, {0, 1, 4, false, 3}, {1, 1, 4, false, 3},
        {1, 0, 2, false, 1}, {0, 1, 1, false, 0}, {1, 1, 0, false, 0}, {2, 0, 4, true, -1},
    };
    for (const Row& row : rows) {
        const u32 corner = row.strength + 2u * row.kind;
        SCOPED_TRACE(corner);
        SCOPED_TRACE(row.free);
        bool filled = false, seen = false;
        f32 gone_x = 0.0f;
        MoveCase c{.what = "vanish",
                   .cpu_sp = SP_NINJITSU,
                   .cpu_strength = row.strength,
                   .cpu_kind = row.kind,
                   .frames = 300,
                   .data =
                       [&](MoveData& m) {
                           if (row.flagless)
                               m.anim(PL08_SET_SPEC, PL08_SP_COPY, {MoveFrame{}, MoveFrame{}});
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           if (p->act != ACT_HYPER || p->sp_no != SP_NINJITSU) return;
                           if (p->routine_no[2] == 2 && !filled) {
                               filled = true;
                               gone_x = p->pos[0];
                               pool_leave(row.free);
                           }
                           if (p->routine_no[2] != 4 || seen) return;
                           seen = true;
                           EXPECT_EQ(p->disp_on, 1);
                           const std::vector<const Work*> copies = live(OBJ_PLS08_00, 3, p);
                           if (row.decoys < 0) return;
                           if (row.free == 0) {
                               EXPECT_TRUE(copies.empty());
                               EXPECT_FLOAT_EQ(p->pos[0], gone_x) << "reappears where it vanished";
                               return;
                           }
                           ASSERT_EQ(copies.size(), static_cast<size_t>(row.decoys + 1));
                           const Work* t = copies.back(); /* made first: last on its list */
                           EXPECT_EQ(t->param, COPY_TRUE);
                           EXPECT_FLOAT_EQ(p->pos[0], t->pos[0]);
                           EXPECT_FLOAT_EQ(p->pos[1], cy[corner]);
                           for (size_t k = 0; k < static_cast<size_t>(row.decoys); k++) {
                               const Work* d = copies[copies.size() - 2 - k];
                               const u8 want = next[corner][k];
                               EXPECT_EQ(d->param, COPY_DECOY);
                               EXPECT_NEAR(d->pos[0] - t->pos[0], cx[want] - cx[corner], 0.01f);
                               EXPECT_FLOAT_EQ(d->pos[1], cy[want]);
                           }
                       }};
        const MoveRecorder r = run_move_case(0x08, c);
        EXPECT_TRUE(seen) << "the player reappeared";
        EXPECT_NE(r.last().act, ACT_HYPER) << "the move ended";
    }
}

// The homing-shot hyper: four shots every 11 frames while it lasts (its count set to 12 and
// fired again once it is down to 1), the first volley at
// level 4 and the second at level 0; a shot turns a sixteenth every third frame, gains a
// level each quarter-turn up to 8, and flies out straight at the hyper's end.
TEST(Pl08Homing, VolleysTurnsLevelsAndFlyOut)
{
    auto speed = [](const Work* w) {
        return std::hypot(w->spd[0] / 0.016666666f, w->spd[1] / 0.017142857f);
    };
    std::map<u32, std::vector<u32>> made_at; /* frame -> shots made */
    std::vector<std::pair<u8, f32>> track;   /* the first shot's direction and speed */
    const Work* first = nullptr;
    std::vector<f32> volley_speed;
    bool out_straight = true, flew_out = false;
    f32 out_spd[2] = {};
    MoveCase c{.what = "homing",
               .cpu_sp = SP_BUTTERFLY,
               .frames = 240,
               .setup = gauge(1),
               .each = [&](PlayerWork* p, const MoveRecorder& r) {
                   for (const MoveObj& o : r.last().objs)
                       if (o.made && o.obj_id == OBJ_SHL08_01 && o.list == 1) {
                           made_at[r.last().frame].push_back(0);
                           if (made_at.size() <= 2 && made_at[r.last().frame].size() == 1)
                               volley_speed.push_back(speed(o.wk));
                           if (!first) first = o.wk;
                       }
                   if (!first) return;
                   const std::vector<const Work*> shots = live(OBJ_SHL08_01, 1, p);
                   if (std::find(shots.begin(), shots.end(), first) == shots.end()) return;
                   if (first->routine_no[0] == 2) {
                       if (!flew_out) {
                           out_spd[0] = first->spd[0];
                           out_spd[1] = first->spd[1];
                       }
                       flew_out = true;
                       out_straight = out_straight && first->spd[0] == out_spd[0] &&
                                      first->spd[1] == out_spd[1];
                       return;
                   }
                   track.push_back({first->dir, speed(first)});
               }};
    run_move_case(0x08, c);
    ASSERT_GE(made_at.size(), 6u);
    u32 prev = 0;
    for (const auto& [frame, v] : made_at) {
        EXPECT_EQ(v.size(), 4u) << "frame " << frame;
        if (prev) {
            EXPECT_EQ(frame - prev, 11u);
        }
        prev = frame;
    }
    EXPECT_EQ(made_at.size(), 8u) << "80 frames of volleys";
    ASSERT_EQ(volley_speed.size(), 2u);
    EXPECT_NEAR(volley_speed[0], 800.0f, 1.0f);
    EXPECT_NEAR(volley_speed[1], 400.0f, 1.0f);
    // Turns every third frame by 2 (32nds), the speed up a level on each multiple of 4.
    u32 turns = 0;
    f32 top = 0.0f;
    for (size_t k = 1; k < track.size(); k++) {
        const int d = (track[k].first - track[k - 1].first) & 31;
        if (d == 0) continue;
        EXPECT_TRUE(d == 2 || d == 30) << k;
        turns++;
        if (track[k].first % 4 == 0) {
            EXPECT_GT(track[k].second, track[k - 1].second - 0.5f);
        }
        top = std::max(top, track[k].second);
    }
    EXPECT_GT(turns, 10u);
    EXPECT_NEAR(top, 1200.0f, 1.0f) << "level 8 at most";
    EXPECT_TRUE(flew_out);
    EXPECT_TRUE(out_straight);
}

// The blast: one on screen (a second motion with a kick too goes on to the spin); the shot's
// kind by strength and air, its animation and end animation.
TEST(Pl08Blast, OneOnScreenKindsAndEnds)
{
    const std::vector<MoveCase> cases = {
        {.what = "a second blast while the first is out: the spin",
         .pad =
             [] {
                 std::vector<u16> w = motion({D, DF, F}, HP, 1);
                 std::vector<u16> again = motion({D, DF, F}, HP | LK, 1);
                 w.insert(w.end(), 16, 0);
                 w.insert(w.end(), again.begin(), again.end());
                 return w;
             }(),
         .frames = 40,
         .check =
             [](const MoveRecorder& r) {
                 bool blast = false, spin = false;
                 for (const MoveRec& m : r.recs()) {
                     blast = blast || (m.act == ACT_SPECIAL && m.sp_no == SP_BLAST);
                     if (m.act == ACT_SPECIAL && m.sp_no == SP_SPIN) {
                         spin = true;
                         EXPECT_EQ(loc(m).blast, 1) << "the shot is still out";
                     }
                 }
                 EXPECT_TRUE(blast);
                 EXPECT_TRUE(spin);
             },
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 if (p->act != ACT_SPECIAL) pl_work[1].pos[0] = p->pos[0] + 2000.0f;
             }},
    };
    run_move_cases(0x08, cases);

    // The downward kinds end near the floor with their end animation; the level kinds, hitting
    // nothing, fly off the screen and are freed without it. Either way the owner may throw
    // again.
    struct Row {
        u8 strength;
        bool air;
        u8 kind;
        s32 end_no; /* -1 none */
    };
    for (const Row& row :
         {Row{0, false, 0, 8}, Row{1, false, 1, -1}, Row{0, true, 3, 8}, Row{1, true, 4, -1}}) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        MoveCase c{.what = "blast kind",
                   .cpu_sp = SP_BLAST,
                   .cpu_strength = row.strength,
                   .cpu_air = row.air,
                   .frames = 150,
                   .each = [](PlayerWork* p, const MoveRecorder&) {
                       pl_work[1].pos[0] = p->pos[0] - 300.0f;
                   }};
        const MoveRecorder r = run_move_case(0x08, c);
        bool made = false, ended = false;
        f32 low = 1e9f;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_SHL08_00 || o.list != 1) continue;
                if (o.made) {
                    made = true;
                    EXPECT_EQ(o.param, row.kind);
                    EXPECT_EQ(o.anim_no, PL08_SP_SHOT + row.kind);
                }
                if (o.rb[0] == 2 && o.rb[1] == 1) {
                    ended = true;
                    EXPECT_EQ(o.anim_no, row.end_no);
                }
                if (o.rb[0] == 1) low = std::min(low, o.pos[1]);
            }
        EXPECT_TRUE(made);
        EXPECT_EQ(ended, row.end_no >= 0) << "the end animation";
        if (row.end_no >= 0) {
            EXPECT_GE(low, 51.42857f - 7.0f);
        }
        EXPECT_EQ(loc(r.last()).blast, 0) << "free to throw again";
        EXPECT_EQ(r.last().count(OBJ_SHL08_00, 1), 0);
    }
}

// The spin: re-armed on each change of its flag while its hits last (none once they are
// spent), at most two kick follow-ups, one heavy restart.
TEST(Pl08Spin, ReArmFollowUpsAndRestart)
{
    auto arms = [](const MoveRecorder& r) {
        int n = 0;
        u8 prev = 0;
        for (const MoveRec& m : r.recs()) {
            if (m.act == ACT_SPECIAL && m.sp_no == SP_SPIN && m.atck_no != prev) n++;
            prev = m.atck_no;
        }
        return n;
    };
    const std::vector<MoveCase> cases = {
        {.what = "light spin: 64 and 65 by its alternating flag",
         .pad = motion({D, DF, F}, LK),
         .frames = 20,
         .check = [&](const MoveRecorder& r) { EXPECT_GE(arms(r), 4); }},
        {.what = "its hits spent: armed once",
         .pad = motion({D, DF, F}, LK),
         .frames = 20,
         .check = [&](const MoveRecorder& r) { EXPECT_EQ(arms(r), 1); },
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 if (p->act == ACT_SPECIAL) local(p)->spin_hits = 0;
             }},
        {.what = "a flag past the attack table's end: nothing new armed",
         .pad = motion({D, DF, F}, LK),
         .frames = 20,
         .check = [&](const MoveRecorder& r) { EXPECT_EQ(arms(r), 1); },
         .data =
             [](MoveData& m) {
                 std::vector<MoveFrame> v;
                 for (int i = 0; i < 8; i++) {
                     MoveFrame f;
                     f.time = 3;
                     f.flag = (i & 1) ? 6 : 0;
                     v.push_back(f);
                 }
                 m.anim(PL08_SET_SPEC, PL08_SP_SPIN, v);
             }},
        {.what = "kicks pressed again and again: two follow-ups, no more",
         .pad =
             [] {
                 std::vector<u16> w = motion({D, DF, F}, LK, 0);
                 for (int k = 0; k < 20; k++) w.insert(w.end(), {0, LK, 0, HK});
                 return w;
             }(),
         .frames = 80,
         .check =
             [](const MoveRecorder& r) {
                 std::vector<u8> seq;
                 for (const MoveRec& m : r.recs())
                     if (m.act == ACT_SPECIAL && m.anim_set == PL08_SET_SPEC &&
                         (seq.empty() || seq.back() != m.anim_no) && m.anim_no >= PL08_SP_SPIN &&
                         m.anim_no <= PL08_SP_SPIN + 2)
                         seq.push_back(m.anim_no);
                 EXPECT_EQ(seq, (std::vector<u8>{11, 12, 13}));
             }},
        {.what = "a heavy spin with a punch held: one restart",
         .pad = motion({D, DF, F}, HK, 60, HP),
         .frames = 80,
         .check =
             [](const MoveRecorder& r) {
                 int restarts = 0;
                 for (size_t k = 1; k < r.recs().size(); k++) {
                     const MoveRec &a = r.recs()[k - 1], &b = r.recs()[k];
                     if (b.act == ACT_SPECIAL && b.sp_no == SP_SPIN && a.act == ACT_SPECIAL &&
                         b.spd[1] > a.spd[1] + 5.0f)
                         restarts++;
                 }
                 EXPECT_EQ(restarts, 1);
             }},
    };
    run_move_cases(0x08, cases);
}

// The heavy standing kick by the lever: in place, the back flip (off the ground and down
// again) and the forward hop; lighter kicks never move; the throws by button and lever.
TEST(Pl08Normals, HeavyKicksAndThrows)
{
    struct Row {
        const char* what;
        u16 lever, button;
        u8 anim, atck;
        bool leaves;
    };
    const Row rows[] = {
        {"heavy kick", 0, HK, 2, 5, false},
        {"back and heavy kick: the flip", B, HK, PL08_SK_BACK, PL08_ATCK_SK_BACK, true},
        {"forward and heavy kick: the hop", F, HK, PL08_SK_FWD, PL08_ATCK_SK_FWD, true},
        {"back and light kick", B, LK, 0, 3, false},
    };
    for (const Row& row : rows) {
        MoveCase c{.what = row.what,
                   .pad = {row.lever, static_cast<u16>(row.lever | row.button), 0},
                   .frames = 90,
                   .setup = [](PlayerWork* p) { close_by(p, 600.0f); },
                   .check =
                       [&](const MoveRecorder& r) {
                           bool started = false, up = false;
                           for (const MoveRec& m : r.recs()) {
                               if (m.act == ACT_NML_ATCK && m.anim_set == PL08_SET_STAND_K &&
                                   m.anim_no == row.anim && m.atck_no == row.atck)
                                   started = true;
                               up = up || m.pos[1] > 1.0f;
                           }
                           EXPECT_TRUE(started) << row.what;
                           EXPECT_EQ(up, row.leaves) << row.what;
                           EXPECT_LE(r.last().pos[1], 0.0f) << "back on the floor";
                           EXPECT_NE(r.last().act, ACT_NML_ATCK) << "ended";
                       }};
        const MoveRecorder r = run_move_case(0x08, c);
        c.check(r);
    }

    struct Throw {
        const char* what;
        u16 lever, button;
        s32 kind;    /* -1 no throw */
        bool turned; /* the thrower faces away at the set-up */
    };
    const Throw throws[] = {
        {"forward and light punch: a normal", F, LP, -1, false},
        {"forward and heavy kick: the kick throw turning round", F, HK, 0, true},
        {"back and heavy kick: the kick throw without turning", B, HK, 0, false},
        {"forward and heavy punch: the punch throw", F, HP, 1, false},
        {"back and heavy punch: the punch throw turning round", B, HP, 1, true},
    };
    for (const Throw& t : throws) {
        u8 face0 = 0;
        MoveCase c{.what = t.what,
                   .pad = {t.lever, static_cast<u16>(t.lever | t.button), 0},
                   .frames = 4,
                   .setup =
                       [&](PlayerWork* p) {
                           close_by(p, 50.0f);
                           face0 = p->face;
                       },
                   .check =
                       [&](const MoveRecorder& r) {
                           int at = -1;
                           for (size_t k = 0; k < r.recs().size() && at < 0; k++)
                               if (r.recs()[k].throwing) at = static_cast<int>(k);
                           if (t.kind < 0) {
                               EXPECT_EQ(at, -1) << t.what;
                               return;
                           }
                           ASSERT_GE(at, 0) << t.what;
                           const MoveRec& m = r.recs()[at];
                           EXPECT_EQ(m.throw_attr & 0x3F, t.kind) << t.what;
                           EXPECT_EQ(m.anim_no, t.kind == 0 ? PL08_TH_K : PL08_TH_P) << t.what;
                           EXPECT_EQ(m.face != face0, t.turned) << t.what;
                       }};
        const MoveRecorder r = run_move_case(0x08, c);
        c.check(r);
    }
}

// The heavy jump kick strikes again on flag 1 and leaves the attack in the air once its
// animation ends after a bit-7 frame; without that frame it lasts until the landing.
TEST(Pl08Normals, HeavyJumpKickEndRule)
{
    for (bool second : {true, false}) {
        SCOPED_TRACE(second);
        MoveCase c{.what = "heavy jump kick",
                   .pad = {HK, 0},
                   .frames = 120,
                   .setup =
                       [](PlayerWork* p) {
                           pl_act_set(p, ACT_JUMP_AIR);
                           p->posture = 2;
                           p->pos[1] = p->floor_y + 500.0f;
                           p->spd[1] = 0.0f;
                           p->acc[1] = -0.8035714f;
                           p->air_atck = 0x11;
                           p->sjump = 0;
                           pl_char_set(p, 1, 9);
                           pl_work[1].pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
                       },
                   .data =
                       [second](MoveData& m) {
                           if (second) return;
                           MoveAnim* a = m.find(PL08_SET_JUMP_K, 2);
                           for (MoveFrame& f : a->frames) f.flag &= 0x7F;
                       }};
        const MoveRecorder r = run_move_case(0x08, c);
        bool rearmed = false, left_in_air = false, landed_in_attack = false;
        for (size_t k = 1; k < r.recs().size(); k++) {
            const MoveRec &a = r.recs()[k - 1], &b = r.recs()[k];
            rearmed = rearmed || (b.act == ACT_NML_ATCK && b.atck_no == PL08_ATCK_JK_HEAVY);
            if (a.act == ACT_NML_ATCK && b.act != ACT_NML_ATCK) {
                left_in_air = b.pos[1] > 1.0f;
                landed_in_attack = a.pos[1] <= 1.0f || b.pos[1] <= 1.0f;
            }
        }
        EXPECT_TRUE(rearmed);
        EXPECT_EQ(left_in_air, second);
        EXPECT_EQ(landed_in_attack, !second);
    }
}

// The team slots by assist_type: the team supers' hyper, the assist's and the variable
// counter's special (the spin with its restart allowance).
TEST(Pl08Team, SlotsByAssistType)
{
    FightOpts o;
    o.chars[0] = 0x08;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    struct Row {
        s32 slot;
        u8 type, sp, act;
        bool restart;
    };
    const Row rows[] = {
        {PLT_SP_UNISON, 0, SP_MAELSTROM, ACT_HYPER, false},
        {PLT_SP_UNISON, 1, SP_BUTTERFLY, ACT_HYPER, false},
        {PLT_SP_GATTAI, 2, SP_THRUST, ACT_HYPER, false},
        {PLT_SP_ASSIST, 0, SP_SPIN, ACT_SPECIAL, true},
        {PLT_SP_ASSIST, 1, SP_BLAST, ACT_SPECIAL, false},
        {PLT_SP_ASSIST, 2, SP_BLAST, ACT_SPECIAL, false},
        {PLT_SP_ZERO, 0, SP_SPIN, ACT_SPECIAL, true},
        {PLT_SP_ZERO, 1, SP_BLAST, ACT_SPECIAL, false},
        {PLT_SP_ZERO, 2, SP_SPIN, ACT_SPECIAL, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.slot * 10 + r.type);
        p->assist_type = r.type;
        p->sw_lv = 0;
        p->routine_no[2] = 5;
        local(p)->spin_restart = 0;
        pl_tbl_call(p, r.slot);
        EXPECT_EQ(p->sp_no, r.sp);
        EXPECT_EQ(p->act, r.act);
        EXPECT_EQ(p->sw_lv, 1);
        EXPECT_EQ(p->routine_no[2], 0);
        EXPECT_EQ(local(p)->spin_restart, r.restart ? 1 : 0);
    }
}

// The two palette rows after the player's own are made translucent once: colours 1-15 get
// 0xC in their top bits, colour 0 is untouched; once the first colour has them, the rows are
// left alone.
TEST(Pl08Palette, TranslucentRowsMadeOnce)
{
    u16 before[2][16] = {};
    int frame = 0;
    MoveCase c{.what = "rows",
               .frames = 3,
               .setup =
                   [&](PlayerWork* p) {
                       for (int r = 0; r < 2; r++) {
                           ColWork& w = col_work[p->pal_no + 1 + r];
                           for (int k = 0; k < 16; k++) w.col[k] = static_cast<u16>(0x1234 + k);
                           memcpy(before[r], w.col, sizeof before[r]);
                       }
                       local(p)->shadow = 0;
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       EXPECT_EQ(local(p)->shadow, 1);
                       for (int r = 0; r < 2; r++) {
                           ColWork& w = col_work[p->pal_no + 1 + r];
                           EXPECT_EQ(w.col[0], before[r][0]);
                           for (int k = 1; k < 16; k++) {
                               const u16 want =
                                   k == 5 && frame > 0 ? 0x0ABC : (before[r][k] & 0x0FFF) | 0xC000;
                               EXPECT_EQ(w.col[k], want) << r << " " << k;
                           }
                           w.col[5] = 0x0ABC; /* not made again */
                       }
                       frame++;
                   }};
    run_move_case(0x08, c);
}

} // namespace home
