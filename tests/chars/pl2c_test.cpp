// Character 0x2C on the toolkit's move data: its commands from the pad and the CPU, the air and
// orb refusals, the flight's time and its end put off by a special, the grav orbs (four, too
// few, a catch, the lever's step, a victim mashing free, a tag-out), the counter stance, the
// hypers' pillars and bolts, a hyper refused its flash, the throw tables and the beam pieces,
// by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2c;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB, UF = C_UF;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL2C_SET_SPEC, H = PL2C_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// In the air at height y over the floor, of a normal jump.
void airborne(PlayerWork* p, f32 y = 300.0f)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + y;
    p->spd[1] = 2.0f;
    p->acc[1] = 0.0f;
    p->air_atck = 0x11;
    p->sjump = 0;
    pl_char_set(p, 1, 9);
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, sp == SP_SHOCK || sp == SP_TEMPEST ? ACT_HYPER : ACT_SPECIAL);
    };
}
void close_by(PlayerWork* p, f32 d = 60.0f)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? d : -d);
}
void untouchable(PlayerWork*)
{
    pl_work[1].strike_safe = 255;
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
int made(const MoveRecorder& r, u16 id, u8 list)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.made(id, list);
    return n;
}
int frames_in(const MoveRecorder& r, u8 act, u8 ph)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == act && m.rb[2] == ph;
    return n;
}
const Local& loc(const MoveRec& m)
{
    return *reinterpret_cast<const Local*>(m.local);
}
// The live records of a routine.
std::vector<Work*> live(WorkFn* fn)
{
    std::vector<Work*> v;
    for (int l = 0; l < WORK_LIST_MAX; l++)
        for (Work* wk = work_top[l]; wk; wk = wk->next)
            if (wk->routine.get() == fn) v.push_back(wk);
    return v;
}
void pool_left(int n)
{
    while (work_rest_cnt > n) ASSERT_NE(work_get(nullptr, 13, 1), nullptr);
}
} // namespace

// Each special and hyper from its motion and from the CPU's request: the move, its attack
// and its animation by strength.
TEST(Pl2cCommands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
    };
    const std::vector<Row> rows = {
        {"disrupt light", motion({B, DB, D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_DISRUPT,
         48, S, PL2C_SP_DISRUPT_L},
        {"disrupt heavy", motion({B, DB, D, DF, F}, HP), -1, 0, false, 0, ACT_SPECIAL, SP_DISRUPT,
         50, S, PL2C_SP_DISRUPT_H},
        {"air disrupt", motion({B, DB, D, DF, F}, HP), -1, 0, true, 0, ACT_SPECIAL, SP_DISRUPT, 50,
         S, PL2C_SP_DISRUPT_H},
        {"grav", motion({F, DF, D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_GRAV, 51, S,
         PL2C_SP_GRAV},
        {"shock", motion({D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_SHOCK, 52, H,
         PL2C_HY_SHOCK},
        {"tempest", motion({D, DF, F}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_TEMPEST, 53, H,
         PL2C_HY_TEMPEST},
        {"air tempest", motion({D, DF, F}, LK | HK), -1, 0, true, 1, ACT_HYPER, SP_TEMPEST, 53, H,
         PL2C_HY_TEMPEST},
        {"flight", motion({D, DB, B}, LK | HK), -1, 0, false, 0, ACT_SPECIAL, SP_FLY, 0xFF,
         PL2C_SET_FLY, 0},
        {"jblast", motion({U, UF, F}, LP), -1, 0, true, 0, ACT_SPECIAL, SP_JBLAST, 54, S,
         PL2C_SP_JBLAST},
        {"field", motion({B, DB, D, DF, F}, HK), -1, 0, false, 0, ACT_SPECIAL, SP_FIELD, 0xFF, S,
         PL2C_SP_FIELD},
        {"CPU disrupt heavy",
         {},
         SP_DISRUPT,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_DISRUPT,
         50,
         S,
         PL2C_SP_DISRUPT_H},
        {"CPU disrupt, strength byte 7: light",
         {},
         SP_DISRUPT,
         7,
         false,
         0,
         ACT_SPECIAL,
         SP_DISRUPT,
         48,
         S,
         PL2C_SP_DISRUPT_L},
        {"CPU grav", {}, SP_GRAV, 0, false, 0, ACT_SPECIAL, SP_GRAV, 51, S, PL2C_SP_GRAV},
        {"CPU shock", {}, SP_SHOCK, 0, false, 1, ACT_HYPER, SP_SHOCK, 52, H, PL2C_HY_SHOCK},
        {"CPU tempest", {}, SP_TEMPEST, 0, false, 1, ACT_HYPER, SP_TEMPEST, 53, H, PL2C_HY_TEMPEST},
        {"CPU flight", {}, SP_FLY, 0, false, 0, ACT_SPECIAL, SP_FLY, 0xFF, PL2C_SET_FLY, 0},
        {"CPU jblast", {}, SP_JBLAST, 1, true, 0, ACT_SPECIAL, SP_JBLAST, 54, S, PL2C_SP_JBLAST},
        {"CPU field", {}, SP_FIELD, 1, false, 0, ACT_SPECIAL, SP_FIELD, 0xFF, S, PL2C_SP_FIELD},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .cpu_sp = w.cpu,
                   .cpu_strength = w.strength,
                   .cpu_air = w.air && w.cpu >= 0,
                   .frames = static_cast<u32>(w.pad.size() + 24)};
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            untouchable(p);
            if (w.air && w.cpu < 0) airborne(p);
        };
        const MoveRecorder r = run_move_case(0x2C, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        if (w.atck != 0xFF) {
            EXPECT_EQ(m.atck_no, w.atck);
        }
    }
}

// What each check refuses: the air moves on the ground, the ground moves in the air, the
// hypers without gauge, a second air move in a normal jump, the grav while an orb lives.
TEST(Pl2cCommands, Refusals)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
    };
    const auto air = [](PlayerWork* p) { airborne(p); };
    const std::vector<Row> rows = {
        {"field in the air", motion({B, DB, D, DF, F}, LK), air},
        {"shock in the air", motion({D, DF, F}, LP | HP),
         [](PlayerWork* p) {
             airborne(p);
             vs_sys_work.gauge_lv[0] = 1;
         }},
        {"shock without gauge", motion({D, DF, F}, LP | HP), gauge(0)},
        {"tempest without gauge", motion({D, DF, F}, LK | HK), gauge(0)},
        {"air tempest after an air move", motion({D, DF, F}, LK | HK),
         [](PlayerWork* p) {
             airborne(p);
             p->air_act_used = 1;
             vs_sys_work.gauge_lv[0] = 1;
         }},
        {"air disrupt after an air move", motion({B, DB, D, DF, F}, LP),
         [](PlayerWork* p) {
             airborne(p);
             p->air_act_used = 1;
         }},
        {"grav while an orb lives", motion({F, DF, D, DB, B}, LK),
         [](PlayerWork* p) { local(p)->grav_bits = 0x04; }},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
        EXPECT_EQ(r.first_act(ACT_HYPER), -1);
    }
    // A CPU's request for the jblast or the field where the move is not allowed.
    for (const auto& [sp, air] : {std::pair<u8, bool>{SP_JBLAST, false}, {SP_FIELD, true}}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "CPU", .cpu_sp = sp, .cpu_air = air, .frames = 24};
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
    }
}

// The numbers no command gives (5, 9-11) stand at once.
TEST(Pl2cCommands, TheSpareNumbersStand)
{
    for (u8 sp : {5, 9, 10, 11}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "spare", .frames = 3, .setup = started(sp)};
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_EQ(r.recs()[0].act, ACT_STAND);
        for (u16 id : {OBJ_SHOT, OBJ_BOLT, OBJ_PILLAR, OBJ_ORB}) EXPECT_EQ(made(r, id, 1), 0);
    }
}

// The flight lasts 600 frames of play; run out during a special it ends on the first frame
// after the special; the command again ends it at once.
TEST(Pl2cFlight, ItsTimeAndItsEnds)
{
    {
        SCOPED_TRACE("600 frames");
        int flying = 0;
        MoveCase c{.what = "flight", .frames = 700};
        c.setup = [](PlayerWork* p) {
            untouchable(p);
            started(SP_FLY)(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) { flying += p->fly != 0; };
        const MoveRecorder r = run_move_case(0x2C, c);
        /* 600 counts, two of them on the frame the take-off hands over to the flight, whose
           action change runs the fighter's step again. */
        EXPECT_EQ(flying, FLY_TIME - 1);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    {
        SCOPED_TRACE("run out during a disrupt");
        int special_end = -1, fly_end = -1, frame = 0;
        bool ended_in_special = false;
        MoveCase c{.what = "flight and disrupt", .frames = 120};
        c.setup = [](PlayerWork* p) {
            untouchable(p);
            started(SP_FLY)(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            frame++;
            if (frame == 30) {
                local(p)->fly_time = 3;
                started(SP_DISRUPT)(p);
            }
            if (frame > 30 && special_end < 0 && r.last().act != ACT_SPECIAL) special_end = frame;
            if (frame > 30 && fly_end < 0 && !p->fly) fly_end = frame;
            if (!p->fly && p->act == ACT_SPECIAL && frame > 30) ended_in_special = true;
        };
        run_move_case(0x2C, c);
        /* The special hands back to the flight, and the step that runs again on that change
           ends it. */
        ASSERT_GT(special_end, 33);
        EXPECT_EQ(fly_end, special_end);
        EXPECT_FALSE(ended_in_special);
    }
    {
        SCOPED_TRACE("the command again");
        int frame = 0, off = -1;
        MoveCase c{.what = "flight twice", .frames = 60};
        c.setup = [](PlayerWork* p) {
            untouchable(p);
            started(SP_FLY)(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (++frame == 30) started(SP_FLY)(p);
            if (frame >= 30 && off < 0 && !p->fly) off = frame;
        };
        run_move_case(0x2C, c);
        EXPECT_EQ(off, 31);
    }
}

// A jump attack in flight is never refused and spends nothing of the jump's allowance; out of
// flight a spent allowance refuses it and a left one is spent.
TEST(Pl2cFlight, JumpAttacksWithoutLimit)
{
    struct Row {
        const char* what;
        u8 fly, air_atck, type;
        bool starts;
        u8 left;
    } rows[] = {
        {"flying, none left", 0xFF, 0x00, 1, true, 0x00},
        {"flying, both left", 0xFF, 0x11, 1, true, 0x11},
        {"flying, super jump", 0xFF, 0x00, 2, true, 0x00},
        {"falling, none left", 0, 0x00, 1, false, 0x00},
        {"falling, both left", 0, 0x11, 1, true, 0x10},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool done = false, started = false;
        u8 left = 0xFF;
        MoveCase c{.what = w.what, .frames = 2};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (done) return;
            done = true;
            pl_act_set(p, ACT_NML_ATCK);
            p->atck_type = w.type;
            p->posture = 2;
            p->pos[1] = p->floor_y + 300.0f;
            p->sjump = w.type == 2;
            p->atck_kick = 0;
            p->strength = 0;
            p->air_atck = w.air_atck;
            p->fly = w.fly;
            p->atck_no = 99;
            pl_tbl_call(p, PLT_ATCK_SET);
            started = p->act == ACT_NML_ATCK && p->atck_no != 99;
            left = p->air_atck;
        };
        run_move_case(0x2C, c);
        EXPECT_EQ(started, w.starts);
        EXPECT_EQ(left, w.left);
    }
}

// The grav's orbs: four that home once out; with three (the pool's last records) none homes
// and the move waits its 60 frames; a catch ends the wait and carries the victim until it is
// thrown with the release's attack, or until it mashes free; the owner tagged out leaves the
// new member's byte alone.
TEST(Pl2cGrav, TheOrbs)
{
    {
        SCOPED_TRACE("four orbs, no catch");
        int homing = 0, wait = 0;
        MoveCase c{.what = "four", .cpu_sp = SP_GRAV, .frames = 160};
        c.setup = untouchable;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            for (const MoveObj& o : r.last().objs) homing += o.obj_id == OBJ_ORB && o.rb[1] == 2;
            wait += r.last().act == ACT_SPECIAL && r.last().rb[2] == 2;
        };
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_EQ(made(r, OBJ_ORB, 1), 4);
        EXPECT_GT(homing, 4 * 20);
        EXPECT_EQ(wait, 61);
        EXPECT_EQ(loc(r.last()).grav_bits, 0);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    {
        SCOPED_TRACE("three orbs");
        int frame = 0, bits_clear = -1, made_at = -1, homing = 0;
        MoveCase c{.what = "three", .cpu_sp = SP_GRAV, .frames = 160};
        c.setup = untouchable;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            frame++;
            if (r.last().act == ACT_SPECIAL && r.last().rb[2] == 1) pool_left(3);
            if (made_at < 0 && r.last().made(OBJ_ORB, 1)) made_at = frame;
            if (made_at > 0 && bits_clear < 0 && local(p)->grav_bits == 0) bits_clear = frame;
            for (const MoveObj& o : r.last().objs) homing += o.obj_id == OBJ_ORB && o.rb[1] == 2;
        };
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_EQ(made(r, OBJ_ORB, 1), 3);
        EXPECT_EQ(homing, 0);
        EXPECT_EQ(bits_clear, made_at + 1);
        EXPECT_EQ(frames_in(r, ACT_SPECIAL, 2), 61);
    }
    {
        SCOPED_TRACE("a catch, thrown at the hold's end");
        int wait = 0, held = 0;
        u8 release_atck = 0;
        MoveCase c{.what = "catch", .cpu_sp = SP_GRAV, .cpu_strength = 1, .frames = 200};
        c.setup = [](PlayerWork* p) { close_by(p, 200.0f); };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            wait += r.last().act == ACT_SPECIAL && r.last().rb[2] == 2;
            const PlayerWork* v = &pl_work[1];
            held += v->throw_kind == 6;
            if (v->throw_kind == 1 && !release_atck) release_atck = v->atck_no;
        };
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_LT(wait, 61);
        EXPECT_GT(held, 30);
        EXPECT_EQ(release_atck, PL2C_ATCK_ORB_RELEASE);
        EXPECT_EQ(loc(r.last()).grav_bits, 0);
    }
    {
        SCOPED_TRACE("the victim mashes free");
        int held = 0;
        MoveCase c{.what = "mash", .cpu_sp = SP_GRAV, .cpu_strength = 1, .frames = 200};
        bool mashing = false;
        c.setup = [](PlayerWork* p) { close_by(p, 200.0f); };
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            held += pl_work[1].throw_kind == 6;
            if (held && !mashing) {
                mashing = true;
                std::vector<u16> v;
                for (int k = 0; k < 80; k++)
                    v.insert(v.end(), {0x0400 | 0x0200 | 0x0040, 0x0800 | 0x0100 | 0x0020});
                fh_script(1, v);
            }
        };
        run_move_case(0x2C, c);
        EXPECT_GT(held, 0);
        EXPECT_LT(held, 30);
    }
    {
        SCOPED_TRACE("tagged out");
        int frame = 0;
        MoveCase c{.what = "tag", .cpu_sp = SP_GRAV, .frames = 120};
        c.setup = untouchable;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            frame++;
            if (p->kind == 0x2C && r.last().made(OBJ_ORB, 1)) {
                p->kind = 0x27; /* another character takes the record */
                p->tlocal[LOCAL_GRAV_BITS] = 0x55;
            }
        };
        run_move_case(0x2C, c);
        EXPECT_EQ(pl_work[0].tlocal[LOCAL_GRAV_BITS], 0x55);
        EXPECT_TRUE(live(shl2c_03_main).empty());
    }
}

// A human's lever turns a homing orb one step of 32 every 17 frames toward the lever's
// direction; a CPU's does not.
TEST(Pl2cGrav, TheLeverStep)
{
    for (bool cpu : {false, true}) {
        SCOPED_TRACE(cpu ? "CPU" : "human");
        std::vector<std::pair<int, u8>> dirs; // frames into the flight, direction
        Work* orb = nullptr;
        int fly = 0;
        MoveCase c{.what = "lever", .pad = {U}, .frames = 120};
        c.setup = [&](PlayerWork* p) {
            untouchable(p);
            started(SP_GRAV)(p);
            p->cpu = cpu;
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (!orb)
                for (Work* w : live(shl2c_03_main))
                    if (w->param == 0) orb = w;
            if (orb && orb->routine.get() == shl2c_03_main && orb->routine_no[1] == 2)
                dirs.push_back({fly++, orb->dir});
        };
        run_move_case(0x2C, c);
        ASSERT_GT(dirs.size(), 20u);
        const u8 d0 = dirs[0].second;
        int changes = 0, first = -1;
        for (size_t i = 1; i < dirs.size(); i++)
            if (dirs[i].second != dirs[i - 1].second) {
                changes++;
                if (first < 0) first = dirs[i].first;
            }
        if (cpu) {
            EXPECT_EQ(changes, 0);
            continue;
        }
        /* Up (0) from toward +x (8): the way round is 24, a step down. */
        EXPECT_EQ(d0, 8);
        EXPECT_EQ(first, 17);
        EXPECT_EQ(dirs[17].second, 7);
        EXPECT_EQ(changes, 1);
    }
}

// No throw while an orb lives.
TEST(Pl2cThrows, RefusedWhileAnOrbLives)
{
    for (u8 bits : {0, 1}) {
        SCOPED_TRACE(int(bits));
        MoveCase c{.what = "throw", .pad = {static_cast<u16>(F | HP), 0}, .frames = 10};
        c.setup = [bits](PlayerWork* p) {
            close_by(p);
            local(p)->grav_bits = bits;
        };
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_EQ(r.first_act(ACT_CATCH) >= 0, bits == 0);
    }
}

// The throw tables by the lever nibble (back, forward, down, up).
TEST(Pl2cThrows, TheTablesByTheLever)
{
    for (u32 n = 0; n < 16; n++) {
        SCOPED_TRACE(n);
        const bool up = n & 8, down = n & 4, back = n & 1;
        EXPECT_EQ(catch_tbl0[n], up && !back ? 33 : 32);
        EXPECT_EQ(catch_tbl1[n], up ? (back ? 53 : 52) : down ? 54 : 53);
        EXPECT_EQ(catch_tbl2[n], up ? PL2C_TH_K_UP : down ? PL2C_TH_K_DOWN : PL2C_TH_K_NML);
    }
}

// The counter stance: a clash clears the parry and the stance answers, light with its counter,
// heavy with the grab and its pillar; without one it ends after 20 (light) or 16 (heavy)
// frames.
TEST(Pl2cField, ClashAndTimeOut)
{
    struct Row {
        const char* what;
        u8 lv;
        bool clash;
        int wait; // frames in the wait, -1 not checked
        bool counter, grab;
    } rows[] = {
        {"light, no clash", 0, false, 20, false, false},
        {"heavy, no clash", 1, false, 16, false, false},
        {"light, a clash", 0, true, -1, true, false},
        {"heavy, a clash", 1, true, -1, false, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool cleared = false;
        u8 atck = 0;
        MoveCase c{.what = w.what, .frames = 120, .setup = started(SP_FIELD, w.lv)};
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (w.clash && !cleared && r.last().rb[2] == 2) {
                hit_w(p)->flag2 &= 0x7F; /* as the engine's clash does */
                cleared = true;
            }
            if (p->atck_no == 55 || p->atck_no == 56) atck = p->atck_no;
        };
        const MoveRecorder r = run_move_case(0x2C, c);
        if (w.wait >= 0) {
            EXPECT_EQ(frames_in(r, ACT_SPECIAL, 2), w.wait);
        }
        EXPECT_EQ(played(r, S, PL2C_SP_FIELD_END), !w.clash);
        EXPECT_EQ(played(r, S, PL2C_SP_FIELD_COUNTER), w.counter);
        EXPECT_EQ(played(r, H, PL2C_HY_FIELD_THROW), w.grab);
        EXPECT_EQ(made(r, OBJ_PILLAR, 1), w.grab ? 1 : 0);
        EXPECT_EQ(atck, w.counter ? 55 : w.grab ? 56 : 0);
        EXPECT_FALSE(hit_w(&pl_work[0])->flag2 & 0x80);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The shock: three controllers; a column's segments strike only on their frame of the
// controller's cycle, so no controller registers more than one segment a frame and every
// striking index takes its turn.
TEST(Pl2cHypers, ShockOneSegmentAFrame)
{
    int most = 0, frames_hit = 0;
    MoveCase c{.what = "shock", .frames = 260, .setup = started(SP_SHOCK)};
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        int n = 0;
        for (int i = 0; i < hit_work_cnt[2]; i++) {
            const Work* w = hit_work_w[0][i];
            if (w && w->obj_id == OBJ_BOLT && w->param == 2) n++;
        }
        most = std::max(most, n);
        frames_hit += n > 0;
    };
    const MoveRecorder r = run_move_case(0x2C, c);
    EXPECT_EQ(made(r, OBJ_PILLAR, 1), 3);
    /* Thirteen segments a column; a controller that moves off the screen makes no more. */
    EXPECT_EQ(made(r, OBJ_BOLT, 1) % 13, 0);
    EXPECT_GE(made(r, OBJ_BOLT, 1), 3 * 2 * 13);
    EXPECT_LE(most, 3);
    EXPECT_GT(frames_hit, 20);
    EXPECT_EQ(r.last().act, ACT_STAND);
    EXPECT_TRUE(live(shl2c_02_main).empty());
}

// The tempest: a bolt every 2 frames of its 96 (47), each flying off after its wait; a bolt
// that strikes flies on.
TEST(Pl2cHypers, TempestBolts)
{
    MoveCase c{.what = "tempest", .frames = 260, .setup = started(SP_TEMPEST)};
    c.setup = [](PlayerWork* p) {
        started(SP_TEMPEST)(p);
        close_by(p, 150.0f);
    };
    int flew_on = 0;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        for (const MoveObj& o : r.last().objs)
            flew_on += o.obj_id == OBJ_BOLT && o.list == 1 && o.hit_flag && o.rb[1] == 3;
    };
    const MoveRecorder r = run_move_case(0x2C, c);
    EXPECT_EQ(made(r, OBJ_BOLT, 1), 47);
    EXPECT_GT(flew_on, 0);
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// A hyper whose flash makes nothing (no record left for its effect) ends there, its level paid,
// with nothing made.
TEST(Pl2cHypers, ARefusedFlashEndsTheHyperPaid)
{
    for (u8 sp : {SP_SHOCK, SP_TEMPEST}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "refused", .frames = 60};
        c.setup = [sp](PlayerWork* p) {
            started(sp, 0, 1)(p);
            while (work_get2(nullptr, 13, 1)) {
            }
        };
        const MoveRecorder r = run_move_case(0x2C, c);
        EXPECT_EQ(made(r, OBJ_PILLAR, 1) + made(r, OBJ_BOLT, 1), 0);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_LT(r.first_act(ACT_STAND), 12);
    }
}

// The beam pieces: flags 1-9 name a row of the piece; 0 and 10 none. On the toolkit's disrupt
// the three pieces follow its flags and end with it.
TEST(Pl2cObjects, BeamPiecesByTheFlag)
{
    for (u32 piece = 0; piece < BEAM_PIECES; piece++)
        for (u32 flag = 0; flag <= 10; flag++) {
            SCOPED_TRACE(piece * 100 + flag);
            const BeamRow* row = beam_row(piece, flag);
            if (flag == 0 || flag == 10) {
                EXPECT_EQ(row, nullptr);
                continue;
            }
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row, &pls2c_01_tbl[piece][flag - 1]);
        }
    int shown_max = 0;
    MoveCase c{.what = "disrupt", .frames = 40, .setup = started(SP_DISRUPT, 1)};
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        int n = 0;
        for (const MoveObj& o : r.last().objs) n += o.obj_id == OBJ_EF1 && o.list == 3 && o.shown;
        shown_max = std::max(shown_max, n);
    };
    const MoveRecorder r = run_move_case(0x2C, c);
    EXPECT_EQ(made(r, OBJ_EF1, 3), 3);
    EXPECT_EQ(made(r, OBJ_SHOT, 1), 1);
    EXPECT_EQ(shown_max, 3);
    EXPECT_TRUE(live(pls2c_01_main).empty());
}
// The round-start layer plays 27/(n - 1) for the overlay number n its fighter's frame names,
// from 1 to the effects of set 27; 0 and the numbers past them hide it.
TEST(Pl2cObjects, TheRoundStartLayerByTheOverlayNumber)
{
    for (int n : {0, 1, 2, int(PL2C_EF_ANIMS), PL2C_EF_ANIMS + 1, 255}) {
        SCOPED_TRACE(int(n));
        MoveCase c{.what = "layer", .frames = 3};
        c.data = [n](MoveData& m) {
            for (MoveFrame& f : m.find(0, 0)->frames) f.hold[1] = static_cast<u8>(n);
        };
        run_move_case(0x2C, c);
        const std::vector<Work*> layer = live(pls2c_00_main);
        ASSERT_EQ(layer.size(), 1u);
        const bool shown = n >= 1 && n <= PL2C_EF_ANIMS;
        EXPECT_EQ(layer[0]->disp_on != 0, shown);
        if (shown) {
            EXPECT_EQ(layer[0]->anim_no, n - 1);
        }
    }
}
} // namespace home
