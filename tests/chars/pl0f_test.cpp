// Character 0x0F on the toolkit's move data: its commands from the pad and the CPU with the
// air rule, the flight and its timer, the photons' table, the array's volleys, the shield's
// ring, the cage and the flame with an exhausted pool or a shot frame that never comes, the
// cage's hold, the beam's stop, the dive kick and the win poses, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl0f;

// Levers and buttons are bit masks: the tests OR them into one pad word, as in LP | HP for both
// punches pressed together.
constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// Each lever takes two words, the button is ORed into the very last lever word, and `rest` zero
// words follow. So {D, DF, F} with HP gives D D DF DF F F|HP 0, seven words with the button at
// index 5. The lever list must not be empty, since back() on an empty vector is undefined.
std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// A straight jump held for `up` frames, then the words.
std::vector<u16> jumped(u32 up, std::vector<u16> then)
{
    // The up words only lead in to the motion, so they shift its button: after 8 of them the
    // button of a three-lever motion sits at index 13 instead of 5.
    std::vector<u16> w(up, U);
    w.insert(w.end(), then.begin(), then.end());
    return w;
}
auto gauge(u8 lv)
{
    // The level is captured by value, because the returned function runs as a case's setup after
    // gauge() itself has returned.
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The move started by hand (action 21 or 29 by its number).
auto started(u8 sp, u8 lv = 0)
{
    // The level of 3 is written on every call, so a test that needs another gauge must set it
    // after calling this. The move number, strength and cleared routine steps are in place before
    // act_st_set begins the action.
    return [sp, lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        // The hypers are picked by a range of numbers, which holds only while SP_ARRAY, the cage
        // and SP_FLAME stay next to each other. Any other number, flight and the shield among
        // them, starts as a special.
        act_st_set(p, (sp >= SP_ARRAY && sp <= SP_FLAME) ? ACT_HYPER : ACT_SPECIAL);
    };
}
// Puts the player in flight 200 above the floor with a full timer. It overwrites height, timer and
// action, so a test calls it first and then writes its own height or remaining time, or starts a
// move on top of it.
void flying(PlayerWork* p)
{
    p->fly = 1;
    p->posture = 2;
    p->pos[1] = p->floor_y + 200.0f;
    local(p)->fly_time = FLY_TIME;
    pl_act_set(p, ACT_FLY);
}
const Local& loc(const MoveRec& r)
{
    // This is a view of the bytes kept in the record, not a copy, so the record must outlive the
    // reference. As each record carries its own bytes, the tests can follow a field of Local frame
    // by frame.
    return *reinterpret_cast<const Local*>(r.local);
}
// A routine that does nothing: the records taken by fill_pool neither act nor end themselves, so
// they stay occupied while the move runs.
void idle(Work*) {}
// Takes records until no more than `free` are left; with 0 it drains the pool, and if fewer are
// already left it takes none.
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        // Without this exit the loop would never end if work_get refused a record while the count
        // was still above `free`.
        if (!wk) break;
        wk->routine = idle;
    }
}
// Counts creations rather than objects: `made` marks the frame an object appeared, so one that
// lives 50 frames still counts once. A negative param matches every argument, and objects outside
// list 1 are ignored.
int made(const MoveRecorder& r, u16 id, int param = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.list == 1 && (param < 0 || o.param == param)) n++;
    return n;
}
} // namespace

TEST(Pl0fCommands, FromThePadAndTheCpu)
{
    // Where a case has `at`, it is the index of the pad word with the button: 5 after three levers
    // of two words each, 9 after five. The CPU rows have no such word, so they only ask that the
    // action is reached somewhere within 30 frames.
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and a punch: the plasma",
         .pad = motion({D, DF, F}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_PLASMA,
         .sw_lv = 1},
        {.what = "half circle back and a punch: the photons",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_PHOTON,
         .sw_lv = 0},
        {.what = "half circle back and a kick: the shield",
         .pad = motion({F, DF, D, DB, B}, HK),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_SHIELD,
         .sw_lv = 1},
        {.what = "half circle back and both punches: the array",
         .pad = motion({F, DF, D, DB, B}, LP | HP),
         .at = 9,
         .act = ACT_HYPER,
         .sp_no = SP_ARRAY,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both punches: the cage",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_CAGE,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both kicks: the flame",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_FLAME,
         .setup = gauge(1)},
        {.what = "quarter circle back and both kicks: flight",
         .pad = motion({D, DB, B}, LK | HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_FLY},
        {.what = "the cage without gauge: the plasma",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_PLASMA,
         .setup = gauge(0)},
        {.what = "the CPU asks for the shield",
         .cpu_sp = SP_SHIELD,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for flight",
         .cpu_sp = SP_FLY,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the flame",
         .cpu_sp = SP_FLAME,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
    };
    run_move_cases(0x0F, cases);
}

// In a normal jump one plasma, photon or array a jump: the second try is refused, and an
// array without gauge spends the jump's air move all the same.
TEST(Pl0fCommands, OneAirMoveAJump)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 lv;
        bool used_before; // the jump's air move already spent
        bool starts;
    };
    // Both motions are put behind 8 words of up, so their button words fall at index 13 for the
    // plasma and 17 for the array.
    const std::vector<u16> plasma = motion({D, DF, F}, LP);
    const std::vector<u16> array = motion({F, DF, D, DB, B}, LP | HP);
    const Row rows[] = {
        {"an air plasma", jumped(8, plasma), 0, false, true},
        {"a second air plasma", jumped(8, plasma), 0, true, false},
        {"an air photon after one", jumped(8, motion({F, DF, D, DB, B}, LP)), 0, true, false},
        {"an air array", jumped(8, array), 1, false, true},
        {"an air array without gauge", jumped(8, array), 0, false, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        // These gather over the whole run, as the action may show on one frame only. The local
        // `started` hides the helper of that name inside the loop, so the setup here uses gauge()
        // and the move can come only from the pad.
        bool started = false, used = false;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = gauge(w.lv),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       // Marks the air move as spent on every airborne frame until a special is
                       // under way, so the flag is already set when the motion's button arrives.
                       // Before take-off the posture is not 2 and nothing is written.
                       if (w.used_before && p->posture == 2 && p->act != ACT_SPECIAL)
                           p->air_act_used = 1;
                       // Either action counts as a start. The array without gauge therefore must
                       // not turn into a photon either, unlike the cage, which falls back to the
                       // plasma.
                       started =
                           started || r.last().act == ACT_SPECIAL || r.last().act == ACT_HYPER;
                       used = used || p->air_act_used;
                   }};
        run_move_case(0x0F, c);
        EXPECT_EQ(started, w.starts);
        EXPECT_TRUE(used) << "the air move is spent";
    }
}

// Flight: the command's rise into the engine's flight; 480 frames of it; the command again
// ends it at once; the last frame waits for a hyper's end and cuts a special short.
TEST(Pl0fFlight, TheTimerAndTheCommand)
{
    {
        // Flight is off at this start, so the command takes the rise; the block with flying()
        // ahead of started() covers the same command while flight is on.
        MoveCase c{.what = "the fly command", .frames = 40, .setup = started(SP_FLY)};
        const MoveRecorder r = run_move_case(0x0F, c);
        EXPECT_EQ(loc(r.recs()[0]).fly_time, FLY_TIME);
        EXPECT_GT(r.first_act(ACT_FLY), 0) << "the rise hands over to the engine's flight";
    }
    {
        MoveCase c{.what = "in flight", .frames = 500, .setup = flying};
        const MoveRecorder r = run_move_case(0x0F, c);
        const auto& rs = r.recs();
        // Stays -1 if no record shows a running timer, which then fails the comparison below.
        int last_fly = -1;
        for (size_t k = 0; k < rs.size(); k++)
            if (loc(rs[k]).fly_time) last_fly = static_cast<int>(k);
        // The timer loses one on the first frame already, so record 0 shows 479, record 478 shows
        // 1 and record 479, the 480th, shows 0. The last nonzero index is thus 480 - 2.
        EXPECT_EQ(last_fly, FLY_TIME - 2) << "the 480th frame from the start ends it";
        EXPECT_NE(rs.back().act, ACT_FLY);
    }
    {
        // The order matters: flying() sets the action to ACT_FLY, so calling it second would
        // replace the move that started() had just begun.
        MoveCase c{.what = "the fly command while flying", .frames = 3, .setup = [](PlayerWork* p) {
                       flying(p);
                       started(SP_FLY)(p);
                   }};
        const MoveRecorder r = run_move_case(0x0F, c);
        EXPECT_NE(r.recs()[0].act, ACT_SPECIAL) << "flight ends at once";
        // Gravity is back on the very first record, so the player begins to fall at once instead
        // of hanging where flight ended.
        EXPECT_NEAR(r.recs()[0].acc[1], PL_GRAVITY, 1e-5f);
    }
    struct Row {
        const char* what;
        u8 sp;
        u8 act_at_end; // the action on the frame after the timer ran out
    };
    const Row rows[] = {
        {"out during the array: the hyper goes on", SP_ARRAY, ACT_HYPER},
        {"out during the air plasma: the special ends", SP_PLASMA, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200, .setup = [&](PlayerWork* p) {
                       flying(p);
                       // Written after flying(), which fills the timer. From 4 the records show 3,
                       // 2 and 1, and record 3 is the first on which the timer could reach 0.
                       local(p)->fly_time = 4;
                       started(w.sp)(p);
                   }};
        const MoveRecorder r = run_move_case(0x0F, c);
        const auto& rs = r.recs();
        // A row with 0 names no action to expect; it only demands that the special is gone by
        // record 5, two frames after the timer could first reach 0.
        if (w.act_at_end)
            EXPECT_EQ(rs[5].act, w.act_at_end);
        else
            EXPECT_NE(rs[5].act, ACT_SPECIAL);
        if (w.sp == SP_ARRAY) {
            // The timer is held at 1 for as long as the hyper lasts, because reaching 0 is what
            // ends flight. By record 5 a free count from 4 would have been over.
            EXPECT_EQ(loc(rs[5]).fly_time, 1);
            int after = -1;
            for (size_t k = 0; k < rs.size(); k++)
                if (rs[k].act != ACT_HYPER) {
                    after = static_cast<int>(k);
                    break;
                }
            // Also guards the index below: if the hyper never ended, `after` is still -1 and the
            // assertion stops the test before rs[after] is read.
            ASSERT_GT(after, 5);
            EXPECT_EQ(loc(rs[after]).fly_time, 0) << "ends the frame after the hyper";
        }
        for (const MoveRec& m : rs) EXPECT_GE(m.pos[1], 0.0f);
    }
}

// Air specials while flying neither fall nor sink; not flying, they drift down.
TEST(Pl0fFlight, AirSpecialsHangWhileFlying)
{
    for (bool fly : {true, false}) {
        SCOPED_TRACE(fly ? "flying" : "jumping");
        MoveCase c{.what = "air plasma", .frames = 40, .setup = [&](PlayerWork* p) {
                       flying(p);
                       // Only this flag differs between the two runs; the height, the timer and
                       // the falling speed are the same, so the drift can come from nothing else.
                       p->fly = fly;
                       // The player is given a fall before the move starts. The flying run must
                       // cancel both speed and gravity to keep its height exactly, while the
                       // jumping run merely has to end lower.
                       p->spd[1] = -4.0f;
                       p->acc[1] = PL_GRAVITY;
                       started(SP_PLASMA)(p);
                   }};
        const MoveRecorder r = run_move_case(0x0F, c);
        const f32 y0 = r.recs()[0].pos[1];
        const f32 y1 = r.recs()[30].pos[1];
        if (fly)
            EXPECT_EQ(y1, y0);
        else
            EXPECT_LT(y1, y0);
    }
}

// The photons: by argument the offset, the direction (mirrored for a shooter facing +x) and
// the animation, as made by the ground move (0-9) and the air move (10-14).
TEST(Pl0fShots, ThePhotonsTable)
{
    for (u8 sp_air : {0, 1}) {
        SCOPED_TRACE(sp_air ? "air" : "ground");
        MoveCase c{.what = "photons", .frames = 14, .setup = [&](PlayerWork* p) {
                       if (sp_air) {
                           p->posture = 2;
                           p->pos[1] = p->floor_y + 300.0f;
                       }
                       started(SP_PHOTON)(p);
                   }};
        const MoveRecorder r = run_move_case(0x0F, c);
        int n = 0;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_SHL0F_B || !o.made) continue;
                // The work is read after the run has ended, while the animation number comes from
                // the record of the frame it was made on. The run is therefore kept to 14 frames:
                // a work that ended and was handed to another object would give that object's
                // values.
                const Work* wk = o.wk;
                const u8 a = wk->param2;
                // The argument is the row number, so it has to be checked before it indexes the
                // 15-row table.
                ASSERT_LT(a, 15);
                const PhotonRow& row = shl0f_02_tbl[a];
                EXPECT_EQ(a >= 10, sp_air == 1);
                // Directions are 32 steps to the full circle, and negating modulo 32 mirrors them
                // left to right: 19 becomes 13, 2 becomes 30 and 0 stays 0.
                const u8 want = m.face ? static_cast<u8>((-row.dir) & 31) : row.dir;
                EXPECT_EQ(wk->dir, want) << int(a);
                EXPECT_EQ(o.anim_no, row.no) << int(a);
                n++;
            }
        EXPECT_EQ(n, sp_air ? 5 : 10);
    }
    // The loop above compares the shots with the table itself, so a changed table would pass
    // there. These written-out values pin the table's own contents.
    const u8 dirs[15] = {19, 23, 24, 27, 29, 2, 5, 6, 7, 8, 18, 19, 20, 21, 23};
    const u8 nos[15] = {7, 9, 10, 14, 12, 5, 7, 8, 9, 10, 5, 6, 7, 8, 9};
    for (int a = 0; a < 15; a++) {
        EXPECT_EQ(shl0f_02_tbl[a].dir, dirs[a]);
        EXPECT_EQ(shl0f_02_tbl[a].no, nos[a]);
    }
    EXPECT_EQ(shl0f_02_tbl[0].x, -89);
    EXPECT_EQ(shl0f_02_tbl[14].y, 54);
}

// The array's five volleys 11 frames apart, ten photons each on the ground and five in the
// air, over a move phase of 91 frames.
TEST(Pl0fHypers, TheArraysFiveVolleys)
{
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        std::vector<u32> when;
        MoveCase c{.what = "array", .frames = 160, .setup = [&](PlayerWork* p) {
                       if (air) {
                           p->posture = 2;
                           p->pos[1] = p->floor_y + 300.0f;
                       }
                       started(SP_ARRAY)(p);
                   }};
        const MoveRecorder r = run_move_case(0x0F, c);
        // Photons made on one frame form one volley, so each frame with at least one adds a single
        // entry to `when`. The argument filter keeps out photons made by other moves.
        for (const MoveRec& m : r.recs()) {
            int n = 0;
            for (const MoveObj& o : m.objs)
                n += o.obj_id == OBJ_SHL0F_B && o.made && o.param == SHL0F_02_ARRAY;
            if (n) {
                EXPECT_EQ(n, air ? 5 : 10);
                when.push_back(m.frame);
            }
        }
        ASSERT_EQ(when.size(), 5u);
        // Five volleys give four gaps of 11, so the last one comes 44 frames after the first.
        for (size_t k = 1; k < when.size(); k++) EXPECT_EQ(when[k] - when[k - 1], 11u);
    }
}

// The shield: nine orbs four frames apart, circling until the ring's release, then each
// flies off after its wait.
TEST(Pl0fShots, TheShieldsNineOrbs)
{
    std::vector<u32> when;
    u32 released = 0;
    MoveCase c{.what = "shield", .frames = 120, .setup = started(SP_SHIELD)};
    const MoveRecorder r = run_move_case(0x0F, c);
    for (const MoveRec& m : r.recs()) {
        for (const MoveObj& o : m.objs)
            if (o.obj_id == OBJ_SHL0F_B && o.made) when.push_back(m.frame);
        // Keeps the first frame on which the flag is seen, with 0 meaning not seen yet.
        if (!released && loc(m).shield_release) released = m.frame;
    }
    ASSERT_EQ(when.size(), 9u);
    // Nine orbs give eight gaps of 4 frames: the ring is complete 32 frames after its first orb.
    for (size_t k = 1; k < when.size(); k++) EXPECT_EQ(when[k] - when[k - 1], 4u);
    // The release has to come after the last orb; this also fails when no release was seen, as
    // `released` is then 0.
    ASSERT_GT(released, when.back());
    // An orb's rb[1] is 0 while it circles and 2 once it flies off. Both counts are taken on one
    // frame, 60 after the release, which must lie inside the 120 frames of the run or the count of
    // flying orbs would stay 0.
    int flying = 0, circling_after = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs) {
            if (o.obj_id != OBJ_SHL0F_B) continue;
            if (m.frame < released) EXPECT_EQ(o.rb[1], 0) << "circling";
            if (m.frame == released + 60) {
                flying += o.rb[1] == 2;
                circling_after += o.rb[1] == 0;
            }
        }
    EXPECT_GT(flying, 0);
    EXPECT_EQ(circling_after, 0);
}

// The cage and the flame: with no record free the move ends at once, the gauge spent; with a
// shot frame that never comes the animation's end makes the shot; the flame ends when its
// pillar reports.
TEST(Pl0fHypers, CageAndFlameWithoutTheirShots)
{
    struct Row {
        const char* what;
        u8 sp;
        s16 free; // records left (-1 as many as there are)
        bool no_flag;
    };
    const Row rows[] = {
        {"cage, empty pool", SP_CAGE, 0, false},
        {"flame, empty pool", SP_FLAME, 0, false},
        {"cage, no shot frame", SP_CAGE, -1, true},
        {"flame, no shot frame", SP_FLAME, -1, true},
        {"flame", SP_FLAME, -1, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts f;
        if (w.no_flag) f.data = [](u8 chr, PlDatOpts&) { (void)chr; };
        MoveCase c{.what = w.what,
                   .frames = 400,
                   .setup =
                       [&](PlayerWork* p) {
                           // started() sets the gauge to 3, so the level of 2 must come after it;
                           // the check for 1 at the end then shows that one level went, whether or
                           // not a shot was made. The pool is filled last, once the move has been
                           // set up.
                           started(w.sp)(p);
                           vs_sys_work.gauge_lv[0] = 2;
                           if (w.free >= 0) fill_pool(w.free);
                       },
                   .data =
                       [&](MoveData& m) {
                           if (!w.no_flag) return;
                           const u32 no = w.sp == SP_CAGE ? PL0F_HY_CAGE : PL0F_HY_FLAME;
                           MoveAnim* a = m.find(PL0F_SET_HYPER, no);
                           // Clears the flag that calls for the shot, in the animation of the move
                           // under test. The shot can then come only from the animation's end, and
                           // the row still expects one to be made.
                           a->frames[3].flag = 0;
                       }};
        const MoveRecorder r = run_move_case(0x0F, c);
        // The index of the first record after the opening one that is no longer in the hyper, or
        // -1 if the move is still running when the 400 frames are over.
        const int end = [&] {
            for (size_t k = 1; k < r.recs().size(); k++)
                if (r.recs()[k].act != ACT_HYPER) return static_cast<int>(k);
            return -1;
        }();
        // Must stand beside the limit of 80 below, because a move that never ends gives -1, which
        // would pass that limit.
        EXPECT_GT(end, 0) << "the move ends";
        const u16 id = w.sp == SP_CAGE ? OBJ_SHL0F_A : OBJ_SHL0F_B;
        // Rows that leave the pool alone have free at -1, so they must make a shot; only the rows
        // with 0 must make none.
        EXPECT_EQ(made(r, id) > 0, w.free != 0);
        if (w.free == 0) EXPECT_LT(end, 80) << "at once";
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "one level spent";
    }
}

// The cage holds a player from its first touch until its last blow 59, 91 frames on, and
// tells the move.
TEST(Pl0fShots, TheCageHoldsItsCatch)
{
    u32 hold_at = 0, last_at = 0;
    MoveCase c{.what = "cage", .frames = 260, .setup = [](PlayerWork* p) {
                   started(SP_CAGE)(p);
                   PlayerWork* o = p->opp;
                   o->pos[0] = p->pos[0] + chr_fwd(p, 260.0f);
                   // The opponent's floor is raised together with its position, so 120 is the
                   // ground it stands on, in the path of the cage.
                   o->floor_y = o->pos[1] = 120.0f;
               }};
    const MoveRecorder r = run_move_case(0x0F, c);
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs) {
            if (o.obj_id != OBJ_SHL0F_A || o.list != 1) continue;
            if (o.rb[1] == 1 && !hold_at) hold_at = m.frame;
            // The attack number changes to the one after PL0F_ATCK_CAGE for the last blow, so its
            // first appearance dates that blow.
            if (o.atck_no == PL0F_ATCK_CAGE + 1 && !last_at) last_at = m.frame;
        }
    // Needed before the subtraction: with neither frame found both are 0. If only the last blow is
    // missing, the unsigned difference wraps to a huge number and the next check fails.
    ASSERT_GT(hold_at, 0u) << "the cage caught the opponent";
    EXPECT_EQ(last_at - hold_at, 91u) << "on the frame its timer of 90 was already 0";
    bool done = false;
    // Looks through every record, since the flag need not still be set when the run ends.
    for (const MoveRec& m : r.recs()) done = done || loc(m).cage_done;
    EXPECT_TRUE(done);
}

// The beam: the source lays a part a frame until the stop signal or another animation; a part
// outlives its source only to vanish.
TEST(Pl0fShots, TheBeamStops)
{
    for (bool by_signal : {true, false}) {
        SCOPED_TRACE(by_signal ? "the stop signal" : "another animation");
        MoveCase c{.what = "beam",
                   .frames = 40,
                   .setup =
                       [&](PlayerWork* p) {
                           p->posture = 2;
                           p->pos[1] = p->floor_y + 100.0f;
                           // These fields choose the strong jumping punch, so they are filled in
                           // before the attack is set up through the table. Its animation is
                           // number 2 of PL0F_SET_JUMP_P, the one whose flag the second run
                           // clears.
                           p->atck_type = 2;
                           p->atck_kick = 0;
                           p->strength = 2;
                           act_st_set(p, ACT_NML_ATCK);
                           pl_tbl_call(p, PLT_ATCK_SET);
                       },
                   .data =
                       [&](MoveData& m) {
                           // Without this flag the stop signal is not raised, which leaves the
                           // change of animation as the only thing that can end the beam.
                           if (!by_signal) m.find(PL0F_SET_JUMP_P, 2)->frames[3].flag = 0;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           // Called once the eighth record exists, so the change follows record 7;
                           // that is why stop_at below starts from that record's frame.
                           if (!by_signal && r.recs().size() == 8)
                               pl_char_set(p, PL0F_SET_CMD, PL0F_CMD_TAUNT);
                       }};
        const MoveRecorder r = run_move_case(0x0F, c);
        int made_after = 0, alive_end = 0;
        u32 stop_at = r.recs()[7].frame;
        if (by_signal)
            for (const MoveRec& m : r.recs())
                if (loc(m).beam_stop) {
                    stop_at = m.frame;
                    break;
                }
        // One frame of grace is allowed: with the stop on frame 20, a part made on 21 is accepted
        // and one made on 22 is counted.
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_SHL0F_BEAM && o.made && m.frame > stop_at + 1) made_after++;
        for (const MoveObj& o : r.last().objs) alive_end += o.obj_id == OBJ_SHL0F_BEAM && o.shown;
        EXPECT_EQ(made_after, 0) << "no part after the stop";
        EXPECT_EQ(alive_end, 0) << "all vanished";
        // Keeps the two zero checks from passing on a beam that never appeared.
        EXPECT_GT(made(r, OBJ_SHL0F_BEAM), 6);
    }
}

// The dive kick: high with the lever down, low otherwise; flight and the super jump off.
TEST(Pl0fNormals, TheDiveKick)
{
    struct Row {
        const char* what;
        f32 height;
        u16 lever;
        u8 set, no, atck;
    };
    // The high kick needs both height and lever; each of the other rows takes away one of the two
    // and must give the low one.
    const Row rows[] = {
        {"high with down", 400.0f, D, PL0F_SET_JUMP_K, PL0F_JK_DIVE, PL0F_ATCK_DIVE_HI},
        {"high without down", 400.0f, 0, PL0F_SET_CMD, PL0F_CMD_DIVE_LOW, PL0F_ATCK_DIVE_LO},
        {"low with down", 60.0f, D, PL0F_SET_CMD, PL0F_CMD_DIVE_LOW, PL0F_ATCK_DIVE_LO},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 3, .setup = [&](PlayerWork* p) {
                       flying(p);
                       // Replaces the 200 that flying() has just set, so it has to follow that
                       // call.
                       p->pos[1] = p->floor_y + w.height;
                       p->atck_type = 1;
                       p->atck_kick = 1;
                       p->strength = 2;
                       p->atck_lever = w.lever;
                       act_st_set(p, ACT_NML_ATCK);
                       pl_tbl_call(p, PLT_ATCK_SET);
                   }};
        const MoveRecorder r = run_move_case(0x0F, c);
        // The first record is enough, as the kick is chosen when the attack is set and not later
        // in the fall.
        const MoveRec& m = r.recs()[0];
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        EXPECT_EQ(m.atck_no, w.atck);
    }
}

// The knock-out win: by the button held, against the boss's forms the companions' pose, the
// walk-up stopping within 64 of the opponent with its four props 8 frames apart.
TEST(Pl0fWin, TheKnockOutPoses)
{
    struct Row {
        const char* what;
        u16 held;
        bool boss;
        u8 pose;
    };
    // The boss row holds light punch, which alone would bring the walk-up, so it shows that the
    // opponent's kind outranks the button.
    const Row rows[] = {
        {"light punch held: the walk-up", LP, false, 0},
        {"heavy punch held: the companions", HP, false, 1},
        {"the boss's form: the companions", LP, true, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {w.held}, .frames = 200, .setup = [&](PlayerWork* p) {
                       vs_sys_work.state = 8;
                       p->param = 0;
                       if (w.boss) p->opp->kind = 0x18;
                       p->opp->pos[0] = p->pos[0] + chr_fwd(p, 400.0f);
                       p->routine_no[1] = p->routine_no[2] = 0;
                       pl_act_set(p, ACT_WIN);
                   }};
        const MoveRecorder r = run_move_case(0x0F, c);
        // Compares two truths, so it works both ways: rows with pose 1 must show the companions'
        // animation on record 2, and the walk-up row must not.
        EXPECT_EQ(r.recs()[2].anim_set == PL0F_SET_WIN && r.recs()[2].anim_no == PL0F_WIN_PAIR,
                  w.pose == 1);
        std::vector<u32> shown;
        // Starts at 1 because each record is compared with the one before. A prop counts on the
        // frame it turns from hidden to shown, and is recognised by its work pointer, so a prop
        // created hidden is dated by its appearance and not by its making.
        for (size_t k = 1; k < r.recs().size(); k++)
            for (const MoveObj& o : r.recs()[k].objs)
                if (o.obj_id == OBJ_PLS0F_00 && o.list == 3 && o.shown &&
                    o.anim_set == PL0F_SET_WIN) {
                    bool seen = false;
                    for (const MoveObj& q : r.recs()[k - 1].objs)
                        seen = seen || (q.wk == o.wk && q.shown);
                    if (!seen) shown.push_back(r.recs()[k].frame);
                }
        if (w.pose == 0) {
            ASSERT_EQ(shown.size(), 4u);
            // With four props the first shown on frame n, the others follow on n + 8, n + 16 and n
            // + 24.
            for (size_t k = 1; k < 4; k++) EXPECT_EQ(shown[k] - shown[k - 1], 8u);
        }
    }
}
} // namespace home
