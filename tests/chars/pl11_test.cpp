// Character 0x11 on the toolkit's move data: its commands from the pad and the CPU with their
// out bytes, the stars charge, the counter and its throw, the rushes, the grenade, the heal,
// the volley and the tyrant, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl11.h"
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

#include <array>
#include <vector>

namespace home {
namespace {
using namespace pl11;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 hold = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(hold);
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
auto started(u8 sp, u8 lv = 0)
{
    return [sp, lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, (sp >= SP_HSTARS && sp <= SP_ROCKET) ? ACT_HYPER : ACT_SPECIAL);
    };
}
void idle(Work*) {}
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
int made(const MoveRecorder& r, u16 id, int param = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.list == 1 && (param < 0 || o.param == param)) n++;
    return n;
}
void no_special(const MoveRecorder& r)
{
    EXPECT_LT(r.first_act(ACT_SPECIAL), 0);
    EXPECT_LT(r.first_act(ACT_HYPER), 0);
}
} // namespace

TEST(Pl11Commands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and the light kick: the cerberus",
         .pad = motion({D, DF, F}, LK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_CERBERUS},
        {.what = "quarter circle forward and the heavy kick: the crow",
         .pad = motion({D, DF, F}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_CROW},
        {.what = "quarter circle back and a kick: the zombie",
         .pad = motion({D, DB, B}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_ZOMBIE,
         .sw_lv = 1},
        {.what = "half circle back and a punch: the counter",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_RETURN},
        {.what = "forward, down, down-forward and a punch: the grenade",
         .pad = motion({F, D, DF}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_GRENADE,
         .sw_lv = 1},
        {.what = "quarter circle forward and the light punch: the rush at once",
         .pad = motion({D, DF, F}, LP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_STARS,
         .sw_lv = 0},
        {.what = "quarter circle forward and both punches: the hyper rush",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_HSTARS,
         .setup = gauge(1)},
        {.what = "quarter circle back and both kicks: the tyrant",
         .pad = motion({D, DB, B}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_TYRANT,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both kicks: the volley",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_ROCKET,
         .setup = gauge(1)},
        {.what = "the volley without gauge: the cerberus, checked before the crow",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_CERBERUS,
         .setup = gauge(0)},
        {.what = "a second zombie while one is out: refused",
         .pad = motion({D, DB, B}, HK),
         .frames = 10,
         .setup = [](PlayerWork* p) { local(p)->zombie_out = 1; },
         .check = no_special},
        {.what = "a second cerberus while one is out: refused",
         .pad = motion({D, DF, F}, LK),
         .frames = 10,
         .setup = [](PlayerWork* p) { local(p)->cerberus_out = 1; },
         .check = no_special},
        {.what = "a second crow while one is out: refused",
         .pad = motion({D, DF, F}, HK),
         .frames = 10,
         .setup = [](PlayerWork* p) { local(p)->crow_out = 1; },
         .check = no_special},
        {.what = "a second tyrant while one is out: the volley's row is not its command",
         .pad = motion({D, DB, B}, LK | HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_ZOMBIE,
         .setup =
             [](PlayerWork* p) {
                 vs_sys_work.gauge_lv[0] = 1;
                 local(p)->tyrant_out = 1;
             }},
        {.what = "the CPU asks for the counter",
         .cpu_sp = SP_RETURN,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the volley",
         .cpu_sp = SP_ROCKET,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
    };
    run_move_cases(0x11, cases);
}

// The heavy rush command only charges: the chain goes on into the heavy punch. Held, the
// charge takes a level a 101 frames, up to 48; the release starts the rush with its level,
// unless a special may not start then; a hyper command drops the charge.
TEST(Pl11Stars, TheChargeByTheHeavyPunch)
{
    {
        MoveCase c{.what = "the heavy command",
                   .pad = motion({D, DF, F}, HP, 3, HP),
                   .frames = 8,
                   .check = [](const MoveRecorder& r) {
                       EXPECT_EQ(loc(r.last()).charge_on, 1);
                       EXPECT_EQ(r.last().act, ACT_NML_ATCK) << "the chain went on";
                       EXPECT_LT(r.first_act(ACT_SPECIAL), 0);
                   }};
        run_move_case(0x11, c);
    }
    struct Row {
        const char* what;
        u32 held;  // frames the heavy punch is down with the charge under way
        s8 lv0;    // the level before
        s8 lv;     // the level at the release
        bool hurt; // in the damage mode at the release
    };
    const Row rows[] = {
        {"released at once", 1, 0, 0, false},
        {"held 100 frames", 100, 0, 0, false},
        {"held 101 frames: one level", 101, 0, 1, false},
        {"held 202 frames: two levels", 202, 0, 2, false},
        {"at 48 the level stays", 202, 47, 48, false},
        {"released in the damage mode: lost", 30, 0, 0, true},
    };
    /* The button is down first while the heavy punch it starts plays out; the charge is
       made pending once the fighter stands. */
    constexpr u32 PRE = 40;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad(PRE + w.held, HP);
        pad.push_back(0);
        s8 lv = -1;
        int rush_at = -1;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = static_cast<u32>(pad.size() + 10),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       Local* l = local(p);
                       if (r.recs().size() == PRE) {
                           ASSERT_EQ(p->act, 0);
                           l->charge_on = 1;
                           l->charge_lv = w.lv0;
                       }
                       if (w.hurt && l->charge_on && r.recs().size() + 1 == pad.size())
                           p->routine_no[1] = 3;
                       if (rush_at < 0 && r.last().act == ACT_SPECIAL) {
                           rush_at = static_cast<int>(r.recs().size()) - 1;
                           lv = l->charge_lv;
                       }
                       if (l->charge_on) {
                           EXPECT_LE(l->charge_cnt, CHARGE_FRAMES);
                       }
                   }};
        const MoveRecorder r = run_move_case(0x11, c);
        EXPECT_EQ(loc(r.last()).charge_on, 0);
        if (w.hurt) {
            EXPECT_LT(rush_at, 0);
            continue;
        }
        EXPECT_EQ(rush_at, static_cast<int>(PRE + w.held)) << "on the release";
        EXPECT_EQ(lv, w.lv);
        EXPECT_EQ(r.recs()[rush_at].sw_lv, 1) << "heavy";
    }
    {
        MoveCase c{.what = "a hyper command during the charge drops it",
                   .pad =
                       [] {
                           std::vector<u16> w = motion({D, DF, F}, HP, 3, HP);
                           for (u16 l : {D, DF, F}) w.insert(w.end(), {u16(l | HP), u16(l | HP)});
                           w.back() |= LK | HK;
                           w.insert(w.end(), 10, 0);
                           return w;
                       }(),
                   .frames = 30,
                   .setup = gauge(1),
                   .check =
                       [](const MoveRecorder& r) {
                           const int h = r.first_act(ACT_HYPER);
                           ASSERT_GE(h, 0);
                           EXPECT_EQ(loc(r.recs()[h]).charge_on, 0);
                           EXPECT_LT(r.first_act(ACT_SPECIAL), 0) << "no rush at the release";
                       }};
        run_move_case(0x11, c);
    }
}

namespace {
// The charge's marker (the effect kind 13) living in a record, nullptr when none.
const MoveObj* marker(const MoveRec& m)
{
    for (const MoveObj& o : m.objs)
        if (o.obj_id == OBJ_PLS11_00 && o.list == 3 && o.param == PLS11_CHARGE) return &o;
    return nullptr;
}
bool voiced(const MoveRec& m, u32 n)
{
    for (u32 s : m.sounds)
        if (((s >> 16) & 0xFF) == n) return true;
    return false;
}
} // namespace

// The marker the heavy command starts sits over the charging fighter (137 up while it
// stands) and ends with voice 0x27 on the frame the rush starts, or the frame the charge is
// dropped; it sounds nowhere else.
TEST(Pl11Stars, TheMarkerEndsWithItsVoice)
{
    struct Row {
        const char* what;
        bool hyper; // a hyper command drops the charge; else the heavy punch is released
    };
    for (const Row w : {Row{"released: the rush", false}, Row{"dropped by a hyper", true}}) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = motion({D, DF, F}, HP, 60, HP);
        if (w.hyper) {
            for (u16 l : {D, DF, F}) pad.insert(pad.end(), {u16(l | HP), u16(l | HP)});
            pad.back() |= LK | HK;
        }
        pad.insert(pad.end(), 20, 0);
        MoveCase c{
            .what = w.what, .pad = pad, .frames = static_cast<u32>(pad.size()), .setup = gauge(1)};
        const MoveRecorder r = run_move_case(0x11, c);
        const int end = r.first_act(w.hyper ? ACT_HYPER : ACT_SPECIAL);
        ASSERT_GT(end, 0);
        const auto& recs = r.recs();
        ASSERT_NE(marker(recs[end - 1]), nullptr) << "alive up to the frame";
        EXPECT_EQ(marker(recs[end]), nullptr);
        int voices = 0, stood = 0;
        for (size_t i = 0; i < recs.size(); i++) {
            voices += voiced(recs[i], 0x27);
            const MoveObj* m = marker(recs[i]);
            if (m && recs[i].act == 0 && recs[i].posture == 0) {
                stood++;
                EXPECT_FLOAT_EQ(m->pos[0], recs[i].pos[0]) << i;
                EXPECT_FLOAT_EQ(m->pos[1], recs[i].pos[1] + 137.14285f) << i;
            }
        }
        EXPECT_TRUE(voiced(recs[end], 0x27));
        EXPECT_EQ(voices, 1);
        EXPECT_GT(stood, 0);
    }
}

namespace {
// Side 1's point close in front of side 0's.
void near_foe(PlayerWork* p, f32 d = 50.0f)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? d : -d);
}
// Side 1 punches from frame `at` of the case on.
auto foe_punches(u32 at)
{
    return [at](PlayerWork*, const MoveRecorder& r) {
        if (r.recs().size() == at) fh_script(1, {IN_HP, 0});
    };
}
} // namespace

// The counter: a blow meeting the stance in its window answers with the counter blow and its
// throw (two blows, one more for each punch pressed within 12 frames, six at most); a window
// that closes unhit ends in the stance's recovery.
TEST(Pl11Counter, TheWindowAndTheThrow)
{
    struct Row {
        const char* what;
        u32 foe_at;   // the frame the opponent punches (0 never)
        u32 presses;  // punch presses during the throw, each while it waits for one
        bool counter; // the counter blow comes
        int blows;    // the throw's blows (-1 not checked)
        u8 last_atck; // the opponent's last attack number
    };
    const Row rows[] = {
        {"unhit: the window closes", 0, 0, false, -1, 0},
        {"a punch in the window, no press", 8, 0, true, 2, PL11_ATCK_COUNTER_LET},
        {"two presses in time", 8, 2, true, 4, PL11_ATCK_COUNTER_LET},
        {"presses on and on: six more at most, then the last blow", 8, 12, true, 8,
         PL11_ATCK_COUNTER_END},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int blows = 0, presses = 0;
        u8 last_atck = 0, seen = 0;
        bool parry = false;
        MoveCase c{.what = w.what, .frames = 260, .setup = [&](PlayerWork* p) {
                       near_foe(p);
                       started(SP_RETURN)(p);
                   }};
        /* The next frame's word: a press while the throw waits for one. */
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (w.foe_at) foe_punches(w.foe_at)(p, r);
            parry = parry || (hit_w(p)->flag2 & HIT_FLAG2_PARRY);
            if (p->act == ACT_CATCH && p->param2 != seen) {
                seen = p->param2;
                blows++;
            }
            const PlayerWork* v = &pl_work[1];
            if (v->atck_no >= PL11_ATCK_COUNTER_HIT && v->atck_no <= PL11_ATCK_COUNTER_END)
                last_atck = v->atck_no;
            const size_t k = r.recs().size();
            c.pad.resize(k + 1, 0);
            const bool press = p->act == ACT_CATCH && p->routine_no[2] == 3 &&
                               presses < static_cast<int>(w.presses) && k % 4 == 0;
            c.pad.back() = press ? LP : 0;
            if (press) presses++;
        };
        const MoveRecorder r = run_move_case(0x11, c);
        EXPECT_TRUE(parry) << "the stance's bit is set in the window";
        bool counter = false;
        for (const MoveRec& m : r.recs())
            counter = counter || (m.anim_set == PL11_SET_SPEC && m.anim_no == PL11_SP_RETURN_ATCK);
        EXPECT_EQ(counter, w.counter);
        if (w.blows >= 0) {
            EXPECT_EQ(blows, w.blows);
        }
        if (w.last_atck) {
            EXPECT_EQ(last_atck, w.last_atck);
        }
        EXPECT_NE(r.last().act, ACT_SPECIAL) << "over";
    }
}

// The grenade: it leaves the hand at the throw's frame (the throw's end standing for a frame
// that never comes), then explodes on the floor, on contact or by the punch button: let go
// within its first 10 frames it flies on to age 28, let go later it explodes at once, held it
// explodes at 60. The pose holds until it went off.
TEST(Pl11Grenade, TheButtonDecidesTheBlast)
{
    struct Row {
        const char* what;
        u32 up;       // the frame of the move the button goes up (0 never)
        int age;      // frames of flight at the blast (-1 not checked)
        bool at_once; // it explodes on the frame after the release
        bool no_flag; // the throw's frame names no flag
    };
    const Row rows[] = {
        {"let go early: age 29", 9, 29, false, false},
        {"held: age 60", 0, 60, false, false},
        {"let go late: at once", 30, -1, true, false},
        {"no throw frame: out at the throw's end, held: age 60", 0, 60, false, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad(w.up ? w.up : 200, LP);
        pad.push_back(0);
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 140,
                   .setup =
                       [&](PlayerWork* p) {
                           near_foe(p, -300.0f);
                           started(SP_GRENADE, 0)(p);
                       },
                   .data =
                       [&](MoveData& m) {
                           if (w.no_flag)
                               m.find(PL11_SET_SPEC, PL11_SP_GRENADE)->frames[1].flag = 0;
                       }};
        const MoveRecorder r = run_move_case(0x11, c);
        int fly = -1, blast = -1, done = -1;
        const auto& rs = r.recs();
        for (size_t k = 0; k < rs.size(); k++) {
            for (const MoveObj& o : rs[k].objs) {
                if (o.obj_id != OBJ_SHL11_02 || o.list != 1) continue;
                if (fly < 0 && o.rb[0] == 1 && o.rb[1] == 1) fly = static_cast<int>(k);
                if (blast < 0 && o.rb[1] == 2) blast = static_cast<int>(k);
            }
            if (done < 0 && loc(rs[k]).grenade_done) done = static_cast<int>(k);
        }
        ASSERT_GE(fly, 0);
        ASSERT_GE(blast, 0);
        EXPECT_EQ(done, blast) << "the done byte on the blast";
        if (w.age >= 0) {
            EXPECT_EQ(blast - fly, w.age);
        }
        if (w.at_once) {
            EXPECT_EQ(blast, static_cast<int>(w.up));
        }
        if (w.no_flag) {
            EXPECT_GE(fly, 18) << "not before the throw's end";
        }
        const int end = r.first_act(0, blast);
        EXPECT_GT(end, blast) << "the pose held until the blast";
    }
    {
        MoveCase c{
            .what = "no work: done at once, no wait", .frames = 60, .setup = [](PlayerWork* p) {
                started(SP_GRENADE, 1)(p);
                fill_pool(0);
            }};
        const MoveRecorder r = run_move_case(0x11, c);
        EXPECT_EQ(loc(r.recs()[0]).grenade_done, 1);
        EXPECT_GE(r.first_act(0), 0);
        EXPECT_LT(r.first_act(0), 40);
    }
    {
        /* A second grenade thrown while the first still flies: both fly. */
        MoveCase c{.what = "two in flight",
                   .pad = std::vector<u16>(200, LP),
                   .frames = 50,
                   .setup =
                       [](PlayerWork* p) {
                           near_foe(p, -300.0f);
                           started(SP_GRENADE, 0)(p);
                       },
                   .each =
                       [](PlayerWork* p, const MoveRecorder& r) {
                           if (r.recs().size() == 22) started(SP_GRENADE, 0)(p);
                       }};
        const MoveRecorder r = run_move_case(0x11, c);
        int most = 0;
        for (const MoveRec& m : r.recs()) most = std::max(most, m.count(OBJ_SHL11_02, 1));
        EXPECT_EQ(most, 2);
    }
}

// The heal restores the first-chosen member of its team: a healer that is that member heals
// itself, by 10 or 20 by the frame counter's bit; a target its box never meets is a miss.
TEST(Pl11Heal, MemberZero)
{
    for (bool reach : {true, false}) {
        SCOPED_TRACE(reach ? "met" : "never met");
        MoveCase c{.what = "heal",
                   .frames = 200,
                   .setup =
                       [](PlayerWork* p) {
                           p->vital = 60;
                           started(SP_HEAL)(p);
                       },
                   .data =
                       [&](MoveData& m) {
                           if (reach) return;
                           for (u32 v = 0; v < 2; v++)
                               for (MoveFrame& f : m.find(PL11_SET_SPEC, PL11_SP_HEAL + v)->frames)
                                   f.hit = 0; /* the standing set: no attack box */
                       }};
        const MoveRecorder r = run_move_case(0x11, c);
        const PlayerWork* p = &pl_work[0];
        bool hit = false, miss = false;
        for (const MoveRec& m : r.recs()) {
            hit = hit || (m.anim_set == PL11_SET_SPEC && m.anim_no >= PL11_SP_HEAL_HIT &&
                          m.anim_no < PL11_SP_HEAL_MISS);
            miss = miss || (m.anim_set == PL11_SET_SPEC && m.anim_no >= PL11_SP_HEAL_MISS &&
                            m.anim_no < PL11_SP_SNAPBACK);
        }
        EXPECT_EQ(hit, reach);
        EXPECT_EQ(miss, !reach);
        if (reach)
            EXPECT_TRUE(p->vital == 70 || p->vital == 80) << p->vital;
        else
            EXPECT_EQ(p->vital, 60);
        EXPECT_NE(r.last().act, ACT_SPECIAL);
    }
}

// The volley: seven rockets on the shot phase's flags, variants 0-3 in turn, and the last one
// marked; the recoil ends standing. With no work the move plays on without them.
TEST(Pl11Hypers, TheRocketVolley)
{
    for (s16 free : {-1, 0}) {
        SCOPED_TRACE(free < 0 ? "a pool" : "no work");
        MoveCase c{.what = "volley", .frames = 260, .setup = [&](PlayerWork* p) {
                       started(SP_ROCKET)(p);
                       if (free >= 0) fill_pool(free);
                   }};
        const MoveRecorder r = run_move_case(0x11, c);
        std::vector<u8> vars;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_SHL11_02 && o.made && o.list == 1) vars.push_back(o.param2);
        if (free < 0) {
            const std::vector<u8> want = {0, 1, 2, 3, 0, 1, 2, 0x83};
            EXPECT_EQ(vars, want);
        } else {
            EXPECT_TRUE(vars.empty());
        }
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 2) << "one level";
        EXPECT_NE(r.last().act, ACT_HYPER);
        EXPECT_EQ(r.last().posture, 0);
    }
}

namespace {
// The tyrant's run with the foe in its reach: the shot command pressed once the series are
// over (when `shot`), the local bytes and the companion's phases recorded.
struct TyrantRun {
    std::vector<s8> catches, series;
    int bursts_at = -1, shot_made = 0, end = -1;
    u8 lv_end = 0;
};
TyrantRun tyrant_run(bool shot,
                     std::function<void(PlayerWork*, const MoveRecorder&)> more = nullptr)
{
    TyrantRun t;
    MoveCase c{.what = "tyrant", .frames = 600, .setup = [](PlayerWork* p) {
                   near_foe(p, 266.0f);
                   started(SP_TYRANT)(p);
               }};
    const std::vector<u16> cmd = motion({D, DF, F}, LK, 1);
    size_t cmd_from = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const Local* l = local(p);
        if (t.catches.empty() || t.catches.back() != l->tyrant_catch)
            t.catches.push_back(l->tyrant_catch);
        if (t.series.empty() || t.series.back() != l->tyrant_series)
            t.series.push_back(l->tyrant_series);
        const size_t k = r.recs().size();
        if (shot && p->act == ACT_HYPER && p->routine_no[2] == 8 && !cmd_from) cmd_from = k;
        c.pad.resize(k + 1, 0);
        if (cmd_from && k - cmd_from < cmd.size()) c.pad.back() = cmd[k - cmd_from];
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id == OBJ_SHL11_03 && o.param == 1 && o.rb[1] == 12 && t.bursts_at < 0)
                t.bursts_at = static_cast<int>(k);
            if (o.obj_id == OBJ_SHL11_02 && o.made && o.param == SHL11_02_TYRANT_SHOT)
                t.shot_made++;
        }
        if (more) more(p, r);
        /* Where the last series left the creature depends on how far the victim flew: it is
           put back in front of the player, in the shot's path, for its wait. */
        for (const MoveObj& o : r.last().objs)
            if (o.obj_id == OBJ_SHL11_03 && o.param == 1 && o.rb[1] == 10) {
                Work* wk = const_cast<Work*>(o.wk);
                wk->pos[0] = p->pos[0] + (p->face ? 300.0f : -300.0f);
                wk->pos[1] = p->floor_y;
            }
    };
    const MoveRecorder r = run_move_case(0x11, c);
    t.end = r.first_act(0, 1);
    t.lv_end = vs_sys_work.gauge_lv[0];
    return t;
}
} // namespace

// The tyrant: its companion grabs, strikes the near, far and last series and reports each
// through bytes 10 and 11; the shot command then blows it up with a second level spent.
// Without the command it fails; refused with one free record; its out byte refuses a second.
TEST(Pl11Hypers, TheTyrant)
{
    {
        const TyrantRun t = tyrant_run(true);
        EXPECT_EQ(t.catches, (std::vector<s8>{0, 1}));
        EXPECT_EQ(t.series, (std::vector<s8>{0, 1, 2}));
        EXPECT_EQ(t.shot_made, 1);
        EXPECT_GT(t.bursts_at, 0);
        EXPECT_GT(t.end, 0);
        EXPECT_EQ(t.lv_end, 1) << "two levels";
    }
    {
        const TyrantRun t = tyrant_run(false);
        EXPECT_EQ(t.series, (std::vector<s8>{0, 1, 2, -1}));
        EXPECT_EQ(t.shot_made, 0);
        EXPECT_LT(t.bursts_at, 0);
        EXPECT_EQ(t.lv_end, 2) << "one level";
    }
    {
        MoveCase c{.what = "one free record", .frames = 30, .setup = [](PlayerWork* p) {
                       started(SP_TYRANT)(p);
                       fill_pool(1);
                   }};
        const MoveRecorder r = run_move_case(0x11, c);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 3) << "nothing spent";
        EXPECT_EQ(made(r, OBJ_SHL11_03), 0);
        EXPECT_GE(r.first_act(0), 0);
        EXPECT_LT(r.first_act(0), 3);
    }
    {
        /* The companion taken away before it appears: the move does not wait for good. */
        MoveCase c{.what = "a companion gone early",
                   .frames = 200,
                   .setup = [](PlayerWork* p) { started(SP_TYRANT)(p); },
                   .each =
                       [](PlayerWork* p, const MoveRecorder& r) {
                           if (r.recs().size() != 2) return;
                           for (const MoveObj& o : r.last().objs)
                               if (o.obj_id == OBJ_SHL11_03 && o.param == 1)
                                   chr_obj_end(const_cast<Work*>(o.wk));
                           static_cast<void>(p);
                       }};
        const MoveRecorder r = run_move_case(0x11, c);
        EXPECT_GT(r.first_act(0, 1), 0);
    }
}

// Each near and far strike of the series puts a strike effect (kind 12) on the creature: it
// stays on it as the creature moves, and once the creature is gone it stays where
// it was, even when the creature's record is handed to another work.
TEST(Pl11Hypers, TheTyrantsStrikeStaysOnItsCreature)
{
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "the creature gone under a strike" : "the whole series");
        int on = 0, moved = 0, strikes = 0;
        std::array<f32, 2> last{}, made_at{};
        Work* gone = nullptr;
        bool reused = false, fresh = false;
        std::vector<std::array<f32, 2>> left; // the effect's place in each frame after
        tyrant_run(false, [&](PlayerWork*, const MoveRecorder& r) {
            const MoveObj* creature = nullptr;
            const MoveObj* strike = nullptr;
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id == OBJ_SHL11_03 && o.param == 1) creature = &o;
                if (o.obj_id == OBJ_PLS11_00 && o.param == PLS11_TYRANT_ATCK) strike = &o;
            }
            if (gone) {
                if (strike) left.push_back({strike->pos[0], strike->pos[1]});
                /* Whatever takes the records now stands far off. */
                while (Work* w = work_get2(nullptr, 13, 1)) {
                    w->routine = idle;
                    w->pos[0] += 1000.0f;
                    reused = reused || w == gone;
                }
                return;
            }
            const std::array<f32, 2> was = last;
            if (creature) last = {creature->pos[0], creature->pos[1]};
            if (!strike || !creature) return;
            if (strike->made) {
                strikes++;
                fresh = true;
                return;
            }
            /* Placed on its first run, before the creature moves in that frame: it shows
               the creature's place of the frame before. */
            EXPECT_FLOAT_EQ(strike->pos[0], was[0]);
            EXPECT_FLOAT_EQ(strike->pos[1], was[1]);
            on++;
            if (fresh) made_at = was;
            fresh = false;
            if (cut) {
                gone = const_cast<Work*>(creature->wk);
                chr_obj_end(gone);
                left.push_back({strike->pos[0], strike->pos[1]});
            }
            moved += strike->pos[0] != made_at[0] || strike->pos[1] != made_at[1];
        });
        if (!cut) {
            EXPECT_GT(on, 1);
            EXPECT_GE(strikes, 2) << "near and far";
            EXPECT_GT(moved, 0) << "the creature moved under a strike";
            continue;
        }
        ASSERT_NE(gone, nullptr);
        EXPECT_TRUE(reused) << "the creature's record taken again";
        ASSERT_GT(left.size(), 2u) << "the effect outlives the creature";
        for (const auto& at : left) {
            EXPECT_FLOAT_EQ(at[0], left[0][0]);
            EXPECT_FLOAT_EQ(at[1], left[0][1]);
        }
    }
}

// The zombie walks in, grabs a fighter it touches (the victim mashes free or is let go) and
// then leaves; its owner's hyper command sends it off at once; once its owner was thrown it
// can no longer hit or be hit.
TEST(Pl11Zombie, TheGrabAndItsSignals)
{
    struct Row {
        const char* what;
        bool grab;
        bool held; // the owner was thrown at frame 40
        std::function<void(PlayerWork*, const MoveRecorder&)> each;
    };
    const Row rows[] = {
        {"walks up and grabs", true, false, nullptr},
        {"the owner starts a hyper: it leaves", false, false,
         [](PlayerWork* p, const MoveRecorder& r) {
             if (r.recs().size() == 40) {
                 p->routine_no[1] = 0;
                 p->act = ACT_HYPER;
             }
         }},
        {"the owner thrown once: no hits for good", false, true,
         [](PlayerWork* p, const MoveRecorder& r) {
             /* The zombie's frame seen with its owner in the thrown mode once. */
             if (r.recs().size() != 40) return;
             for (const MoveObj& o : r.last().objs)
                 if (o.obj_id == OBJ_SHL11_01 && o.param == 0) {
                     p->routine_no[1] = 2;
                     shl11_01_main(const_cast<Work*>(o.wk));
                     p->routine_no[1] = 0;
                 }
         }},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool grabbed = false, gone = false;
        int seen = 0;
        MoveCase c{.what = w.what,
                   .frames = 500,
                   .setup =
                       [](PlayerWork* p) {
                           near_foe(p, 120.0f);
                           started(SP_ZOMBIE, 0)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (w.each) w.each(p, r);
                           grabbed = grabbed || pl_work[1].throw_kind == 6;
                           bool out = false;
                           for (const MoveObj& o : r.last().objs)
                               if (o.obj_id == OBJ_SHL11_01 && o.param == 0) {
                                   out = true;
                                   seen++;
                                   if (w.held && r.recs().size() > 45) {
                                       EXPECT_EQ(o.wk->hit_class[0], 0);
                                   }
                               }
                           gone = seen && !out;
                       }};
        const MoveRecorder r = run_move_case(0x11, c);
        EXPECT_GT(seen, 0);
        EXPECT_EQ(grabbed, w.grab);
        EXPECT_TRUE(gone) << "it ended";
        EXPECT_EQ(loc(r.last()).zombie_out, 0);
    }
}
} // namespace home
