// Character 0x35 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals, the normals' volleys and their serial, the teleport steps, the hypers' shot
// counts and their refusal, the swarm's holds and escapes, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl35;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
PlayerWork* foe()
{
    return &pl_work[1];
}
void far_off(PlayerWork* p)
{
    foe()->pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
}
void close_by(PlayerWork* p)
{
    foe()->pos[0] = p->pos[0] + (p->face ? 110.0f : -110.0f);
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
int made(const MoveRecorder& r, u16 id, int list, int param = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            n += o.made && o.obj_id == id && o.list == list && (param < 0 || o.param == param);
    return n;
}
int sounds(const MoveRec& m, u32 no)
{
    int n = 0;
    for (u32 s : m.sounds) n += (s >> 16) == no && (s & 0xFF00) == 0x3C00;
    return n;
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
// A normal attack started by hand: stance 0 standing, 1 crouching, 2 in a jump.
std::function<void(PlayerWork*)> normal(u8 stance, u8 kick, u8 strength)
{
    return [=](PlayerWork* p) {
        close_by(p);
        p->strength = strength;
        p->atck_kick = kick;
        p->heavy_sw = strength == 2;
        p->posture = stance;
        p->atck_type = stance == 2 ? 1 : 0;
        if (stance == 2) {
            p->pos[1] = p->floor_y + 300.0f;
            p->spd[1] = 0.0f;
            p->acc[1] = -0.2f;
            p->air_atck = 0x11;
        }
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_NML_ATCK);
        pl_tbl_call(p, PLT_ATCK_SET);
    };
}
} // namespace

// Each special and hyper from its motion and from the CPU; the dash takes nothing; judgement
// once a normal jump, free in a super jump.
TEST(Pl35Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 gauge;
        s32 act; // -1: no special nor hyper
        u8 sp, lv;
        std::function<void(PlayerWork*)> setup = nullptr;
        bool air = false;
    };
    const auto in_dash = [](PlayerWork* p) {
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_DASH);
        pl_char_set(p, PL35_SET_DASH, PL35_DASH);
    };
    const auto used = [](PlayerWork* p) { p->air_act_used = 1; };
    const auto used_sj = [](PlayerWork* p) {
        p->air_act_used = 1;
        p->sjump = 1;
    };
    const std::vector<Row> rows = {
        {"thunder light", motion({B, DB, D, DF, F}, LP), -1, 0, ACT_SPECIAL, SP_THUNDER, 0},
        {"thunder heavy", motion({B, DB, D, DF, F}, HP), -1, 0, ACT_SPECIAL, SP_THUNDER, 1},
        {"inferno", motion({F, DF, D, DB, B}, HP), -1, 0, ACT_SPECIAL, SP_INFERNO, 1},
        {"heart beam", motion({D, DF, F}, LP | HP), -1, 1, ACT_HYPER, SP_HEART, 0},
        {"armageddon", motion({D, DF, F}, LK | HK), -1, 1, ACT_HYPER, SP_ARMAGEDDON, 0},
        {"judgement", motion({D, DB, B}, LP | HP), -1, 1, ACT_HYPER, SP_JUDGEMENT, 0},
        {"heart beam at gauge 0", motion({D, DF, F}, LP | HP), -1, 0, -1, 0, 0},
        {"a hyper in the dash is lost", motion({D, DF, F}, LP | HP), -1, 1, -1, 0, 0, in_dash},
        {"CPU thunder", {}, SP_THUNDER, 0, ACT_SPECIAL, SP_THUNDER, 0},
        {"CPU inferno", {}, SP_INFERNO, 0, ACT_SPECIAL, SP_INFERNO, 0},
        {"CPU heart beam", {}, SP_HEART, 1, ACT_HYPER, SP_HEART, 0},
        {"CPU armageddon", {}, SP_ARMAGEDDON, 1, ACT_HYPER, SP_ARMAGEDDON, 0},
        {"CPU judgement in a jump", {}, SP_JUDGEMENT, 1, ACT_HYPER, SP_JUDGEMENT, 0, nullptr, true},
        {"CPU judgement, the jump's air move used", {}, SP_JUDGEMENT, 1, -1, 0, 0, used, true},
        {"CPU judgement in a super jump, used",
         {},
         SP_JUDGEMENT,
         1,
         ACT_HYPER,
         SP_JUDGEMENT,
         0,
         used_sj,
         true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            far_off(p);
            if (w.setup && !w.air) w.setup(p);
        };
        if (w.air && w.setup) {
            c.each = [&w](PlayerWork* p, const MoveRecorder&) {
                if (p->posture == 2 && p->act != ACT_HYPER) w.setup(p);
            };
        }
        const MoveRecorder r = run_move_case(0x35, c);
        if (w.act < 0) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(static_cast<u8>(w.act));
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        EXPECT_EQ(r.recs()[k].sw_lv, w.lv);
    }
}

// The team slots: the assist types to thunder (light), inferno and the gamma (heavy); the
// team supers to judgement, armageddon and the heart beam.
TEST(Pl35Commands, TheTeamSlotsByAssistType)
{
    struct Row {
        u8 type, assist_sp, assist_lv, unison_sp;
    };
    const Row rows[] = {
        {0, SP_THUNDER, 0, SP_JUDGEMENT},
        {1, SP_INFERNO, 1, SP_ARMAGEDDON},
        {2, SP_GAMMA, 1, SP_HEART},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(static_cast<int>(w.type));
        FightOpts o;
        o.chars[0] = 0x35;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        p->assist_type = w.type;
        pl_tbl_call(p, PLT_SP_ASSIST);
        EXPECT_EQ(p->act, ACT_SPECIAL);
        EXPECT_EQ(p->sp_no, w.assist_sp);
        EXPECT_EQ(p->sw_lv, w.assist_lv);
        pl_tbl_call(p, PLT_SP_UNISON);
        EXPECT_EQ(p->act, ACT_HYPER);
        EXPECT_EQ(p->sp_no, w.unison_sp);
    }
}

// Each normal that sends shots out: its kinds and indexes, and whether it starts a swarm (the
// serial moves on once); the crouching heavy punch's 0x81 trio joins the first.
TEST(Pl35Volleys, TheNormalsShotsByButtonAndStance)
{
    struct Row {
        std::string what;
        u8 stance, kick, strength;
        u8 kind;
        int n;      // shots made
        int serial; // the serial's step
    };
    const std::vector<Row> rows = {
        {"stand medium punch", 0, 0, 1, 6, 1, 0},  {"stand heavy punch", 0, 0, 2, 0, 5, 1},
        {"crouch medium punch", 1, 0, 1, 7, 1, 0}, {"crouch heavy punch", 1, 0, 2, 1, 6, 1},
        {"stand heavy kick", 0, 1, 2, 3, 6, 1},    {"crouch heavy kick", 1, 1, 2, 4, 1, 1},
        {"jump medium punch", 2, 0, 1, 8, 1, 0},   {"jump heavy punch", 2, 0, 2, 2, 3, 1},
        {"jump heavy kick", 2, 1, 2, 5, 5, 1},     {"stand light punch", 0, 0, 0, 0, 0, 0},
        {"stand medium kick", 0, 1, 1, 0, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 30};
        c.setup = normal(w.stance, w.kick, w.strength);
        const MoveRecorder r = run_move_case(0x35, c);
        // The crouching heavy kick's creature adds its eight pieces when it holds.
        EXPECT_EQ(made(r, OBJ_SWARM, 1) - made(r, OBJ_SWARM, 1, 9), w.n);
        EXPECT_EQ(made(r, OBJ_SWARM, 1, w.kind), w.n);
        std::vector<int> idx;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                if (o.made && o.obj_id == OBJ_SWARM && o.param == w.kind) idx.push_back(o.param2);
        for (size_t i = 0; i < idx.size(); i++)
            EXPECT_EQ(idx[i], static_cast<int>(w.kind == 1 ? i % 3 : i));
        EXPECT_EQ(static_cast<u8>(loc(r.last()).volley_no - loc(r.recs()[0]).volley_no), w.serial);
    }
}

// A new swarm's serial ends every creature of the one before at its next frame.
TEST(Pl35Volleys, ANewSwarmEndsTheLastOne)
{
    MoveCase c{.what = "serial", .frames = 12};
    c.setup = [](PlayerWork* p) {
        normal(0, 0, 2)(p);
        far_off(p);
    };
    c.each = [](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() == 8) shot_init(p);
    };
    const MoveRecorder r = run_move_case(0x35, c);
    int alive7 = 0, alive9 = 0;
    for (const MoveObj& o : r.recs()[6].objs) alive7 += o.obj_id == OBJ_SWARM && o.rb[0] == 1;
    for (const MoveObj& o : r.recs()[8].objs) alive9 += o.obj_id == OBJ_SWARM && o.rb[0] == 1;
    EXPECT_EQ(alive7, 5);
    EXPECT_EQ(alive9, 0);
}

// The teleport steps: each row of the step table moves the fighter by its distance once;
// a step past the table moves nothing; a bare 0x80 keeps the fighters unpushed.
TEST(Pl35Steps, EachStepByItsRow)
{
    const f32 dist[11] = {0.0f,        240.0f,  53.333332f,  186.666656f, 26.666666f, -205.0f,
                          -53.333332f, -205.0f, -26.666666f, -240.0f,     205.0f};
    for (u8 i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 127}) {
        SCOPED_TRACE(static_cast<int>(i));
        MoveCase c{.what = "step", .frames = 40};
        c.data = [i](MoveData& m) {
            for (MoveAnim& a : m.anims) {
                if (a.set != PL35_SET_DASH) continue;
                for (MoveFrame& f : a.frames) f.flag = 0;
                if (a.no == PL35_DASH) a.frames[2].flag = static_cast<u8>(0x80 | i);
            }
        };
        f32 x0 = 0.0f;
        const f32 want = i < 11 ? dist[i] : 0.0f;
        c.setup = [&x0, want](PlayerWork* p) {
            // Room for the step on either side.
            const f32 sx = p->face ? 1.0f : -1.0f;
            if (want < 0.0f) p->pos[0] += sx * 260.0f;
            foe()->pos[0] = p->pos[0] + (p->face ? 1.0f : -1.0f) * (want > 0.0f ? 420.0f : 150.0f);
            x0 = p->pos[0];
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_DASH);
            pl_char_set(p, PL35_SET_DASH, PL35_DASH);
        };
        const MoveRecorder r = run_move_case(0x35, c);
        const f32 moved = (r.last().pos[0] - x0) * (r.last().face ? 1.0f : -1.0f);
        EXPECT_NEAR(moved, want, 0.01f);
        EXPECT_NE(r.last().act, ACT_DASH) << "the dash ended";
    }
}

// Frames flagged 0x80 keep the fighters from being pushed apart: against an opponent standing
// inside it the fighter holds its place while its take-off is flagged, and is pushed off
// without the flag.
TEST(Pl35Steps, AFlaggedFrameKeepsTheFightersUnpushed)
{
    for (u8 flag : {0x80, 0x00}) {
        SCOPED_TRACE(static_cast<int>(flag));
        MoveCase c{.what = "unpushed", .frames = 6};
        c.data = [flag](MoveData& m) {
            for (MoveAnim& a : m.anims)
                if (a.set == PL35_SET_DASH && a.no == PL35_NOKI)
                    a.frames = std::vector<MoveFrame>(1, MoveFrame{.time = 30, .flag = flag});
        };
        f32 x0 = 0.0f;
        c.setup = [&x0](PlayerWork* p) {
            foe()->pos[0] = p->pos[0] + (p->face ? 10.0f : -10.0f);
            x0 = p->pos[0];
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_BACK_DASH);
            pl_char_set(p, PL35_SET_DASH, PL35_NOKI);
        };
        const MoveRecorder r = run_move_case(0x35, c);
        if (flag) {
            EXPECT_EQ(r.last().pos[0], x0);
        } else {
            EXPECT_NE(r.last().pos[0], x0);
        }
    }
}

// The heart beam's 25 shots and its closing sound four frames after its last frame; the
// judgement's 24 sprays on the ground and in the air; armageddon refused with two records
// free (standing at once, nothing made), run with three.
TEST(Pl35Hypers, ShotCountsAndTheSupersRefusal)
{
    {
        MoveCase c{.what = "heart", .cpu_sp = SP_HEART, .frames = 200};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            far_off(p);
        };
        const MoveRecorder r = run_move_case(0x35, c);
        EXPECT_EQ(made(r, OBJ_RAIN, 1), 25);
        int last = -1, se = -1;
        for (size_t k = 0; k < r.recs().size(); k++) {
            const MoveRec& m = r.recs()[k];
            if (m.act == ACT_HYPER && m.sp_no == SP_HEART && m.rb[2] == 3)
                last = static_cast<int>(k);
            if (sounds(m, 59)) se = static_cast<int>(k);
        }
        ASSERT_GE(last, 0);
        EXPECT_EQ(se, last + 5) << "sound 59 four frames after the beam's last frame";
    }
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "judgement in the air" : "judgement");
        MoveCase c{.what = "judgement", .cpu_sp = SP_JUDGEMENT, .cpu_air = air, .frames = 200};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            far_off(p);
        };
        const MoveRecorder r = run_move_case(0x35, c);
        EXPECT_EQ(made(r, OBJ_SWARM, 1, air ? 11 : 10), 24);
    }
    for (s16 free : {2, 3}) {
        SCOPED_TRACE(free);
        MoveCase c{.what = "armageddon", .cpu_sp = SP_ARMAGEDDON, .frames = 40};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            far_off(p);
        };
        // The pool left that many records in the wait, before its flag.
        c.each = [free](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_HYPER && p->routine_no[2] == 1) fill_pool(free);
        };
        const MoveRecorder r = run_move_case(0x35, c);
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        EXPECT_EQ(made(r, OBJ_SUPER, 1), free == 2 ? 0 : 3);
        bool hyper_left = false;
        for (size_t i = k; i < r.recs().size(); i++) hyper_left |= r.recs()[i].act != ACT_HYPER;
        EXPECT_EQ(hyper_left, free == 2) << "refused: standing at once";
    }
}

namespace {
// A creature's hold and its end, by record.
struct Holder {
    const Work* wk;
    u32 held, held_at; // the frame it began to hold, its place in that frame's list
    s32 gone = -1;     // the frame it let go (its end phase), -1 never
    u8 param2;
};
std::vector<Holder> holders(const MoveRecorder& r)
{
    std::vector<Holder> v;
    for (const MoveRec& m : r.recs())
        for (u32 i = 0; i < m.objs.size(); i++) {
            const MoveObj& o = m.objs[i];
            if (o.obj_id != OBJ_SWARM || o.param == 9) continue;
            Holder* h = nullptr;
            for (Holder& x : v)
                if (x.wk == o.wk) h = &x;
            if (!h && o.rb[0] == 1 && o.rb[1] == 1) {
                v.push_back({o.wk, m.frame, i, -1, o.param2});
                h = &v.back();
            }
            if (h && h->gone < 0 && o.rb[0] != 1) h->gone = static_cast<s32>(m.frame);
        }
    std::stable_sort(v.begin(), v.end(), [](const Holder& a, const Holder& b) {
        return a.held != b.held ? a.held < b.held : a.held_at < b.held_at;
    });
    return v;
}
// The opponent presses a button on every other frame.
void mash(PlayerWork*)
{
    std::vector<u16> w;
    for (int k = 0; k < 200; k++) w.push_back(k & 1 ? 0 : IN_LP);
    fh_script(1, w);
}
} // namespace

// A creature clings only to a clean hit on a fighter on point who is not a boss form.
TEST(Pl35Swarm, WhatACreatureClingsTo)
{
    struct Row {
        std::string what;
        std::function<void(PlayerWork*)> foe;
        int holds;
    };
    const std::vector<Row> rows = {
        {"a clean hit", nullptr, 3},
        {"a boss form", [](PlayerWork* v) { v->kind = 0x19; }, 0},
        {"off the point", [](PlayerWork* v) { v->team_pos = 1; }, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 40};
        c.setup = [&w](PlayerWork* p) {
            if (w.foe) w.foe(foe());
            normal(1, 0, 2)(p);
        };
        const MoveRecorder r = run_move_case(0x35, c);
        EXPECT_GE(static_cast<int>(holders(r).size()), w.holds);
        if (w.holds == 0) {
            EXPECT_EQ(holders(r).size(), 0u);
        }
        EXPECT_EQ(loc(r.last()).hold_cnt, holders(r).size());
    }
}

// The victim mashes free of the creatures one at a time in their hold order, the first after
// its 5th press, the next ones sooner; orders past the escape table's end take its last
// entry; unmashed, the hold window of 120 frames ends every hold together.
TEST(Pl35Swarm, EscapesInHoldOrderAndTheWindow)
{
    struct Row {
        std::string what;
        bool mash;
        u8 first_order;
        u32 first_min, first_max; // frames from the first hold to the first let-go
    };
    const std::vector<Row> rows = {
        {"mashed", true, 0, 9, 12},
        {"orders past 31", true, 40, 1, 3},
        {"unmashed", false, 0, 119, 121},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 160};
        c.setup = normal(1, 0, 2);
        bool mashing = false, set = false;
        c.each = [&w, &mashing, &set](PlayerWork* p, const MoveRecorder&) {
            if (w.mash && !mashing && local(p)->hold_cnt) {
                mashing = true;
                mash(p);
            }
            // The swarm's first hold order put past the table as its volley starts.
            if (w.first_order && !set && local(p)->volley_no) {
                set = true;
                local(p)->hold_cnt = w.first_order;
                local(p)->link_no = w.first_order;
                local(p)->hold_time = 120; // the first hold of the swarm sets it no more
            }
        };
        const MoveRecorder r = run_move_case(0x35, c);
        const std::vector<Holder> h = holders(r);
        ASSERT_GE(h.size(), 3u);
        for (const Holder& x : h) ASSERT_GE(x.gone, 0) << "every hold ends";
        const u32 first = h[0].held;
        EXPECT_GE(h[0].gone - static_cast<s32>(first), static_cast<s32>(w.first_min));
        EXPECT_LE(h[0].gone - static_cast<s32>(first), static_cast<s32>(w.first_max));
        for (size_t i = 1; i < h.size(); i++) {
            if (w.mash) {
                EXPECT_GT(h[i].gone, h[i - 1].gone) << "one at a time in hold order";
            } else {
                EXPECT_LE(h[i].gone - h[0].gone, 1) << "the window ends them together";
            }
        }
    }
}

// The standing heavy kick's creatures cling where the rows for the victim's character put
// them.
TEST(Pl35Swarm, KickCreaturesClingByTheRows)
{
    const s16 rows[8][2] = {{14, 64}, {-1, 56},  {-21, 68}, {4, 30},
                            {25, 18}, {-16, 39}, {-54, 70}, {-1, 59}};
    MoveCase c{.what = "cling", .frames = 30};
    std::vector<std::array<f32, 3>> foe_at;
    c.setup = normal(0, 1, 2);
    c.each = [&foe_at](PlayerWork*, const MoveRecorder&) {
        foe_at.push_back({foe()->pos[0], foe()->pos[1], foe()->facing ? 1.0f : -1.0f});
    };
    const MoveRecorder r = run_move_case(0x35, c);
    int seen = 0;
    for (size_t k = 1; k < r.recs().size(); k++)
        for (const MoveObj& o : r.recs()[k].objs) {
            if (o.obj_id != OBJ_SWARM || o.param != 3 || o.rb[0] != 1 || o.rb[1] != 1) continue;
            // The frame the victim turned, its new facing comes after the placing.
            if (foe_at[k][2] != foe_at[k - 1][2]) continue;
            const auto& f = foe_at[k];
            const s16* row = rows[o.param2 & 7];
            EXPECT_NEAR(o.pos[0] - f[0], f[2] * row[0] * (5.0f / 3.0f), 0.01f);
            EXPECT_NEAR(o.pos[1] - f[1], row[1] * (15.0f / 7.0f), 0.01f);
            seen++;
        }
    EXPECT_GT(seen, 6);
}

// A mirror match of two 0x35: each keeps its own swarm in its own local area; a new swarm of
// one ends its own creatures only.
TEST(Pl35Swarm, AMirrorMatchKeepsEachSwarmApart)
{
    FightOpts fight;
    fight.chars[1] = 0x35;
    MoveCase c{.what = "mirror", .frames = 24};
    c.setup = [](PlayerWork* p) {
        normal(1, 0, 2)(p);
        PlayerWork* q = foe();
        q->pos[0] = p->pos[0] + (p->face ? 400.0f : -400.0f); // out of each other's reach
        q->strength = 2;
        q->atck_kick = 1;
        q->heavy_sw = 1;
        q->posture = 0;
        q->atck_type = 0;
        q->routine_no[1] = q->routine_no[2] = q->routine_no[3] = 0;
        act_st_set(q, ACT_NML_ATCK);
        pl_tbl_call(q, PLT_ATCK_SET);
    };
    std::array<int, 2> before{}, after{};
    const auto count = [](std::array<int, 2>& n) {
        n = {};
        for (Work* wk = work_top[1]; wk; wk = wk->next)
            if (wk->obj_id == OBJ_SWARM && wk->routine_no[0] == 1)
                for (int s = 0; s < 2; s++) n[s] += wk->owner.get() == &pl_work[s];
    };
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() == 20) {
            count(before);
            shot_init(p);
        }
        if (r.recs().size() == 22) count(after);
    };
    run_move_case(0x35, c, fight);
    EXPECT_GT(before[0], 0) << "side 0's punch swarm";
    EXPECT_GT(before[1], 0) << "side 1's kick swarm";
    EXPECT_EQ(after[0], 0) << "side 0's new swarm ended its own creatures";
    EXPECT_EQ(after[1], before[1]) << "side 1's stay";
    EXPECT_EQ(local(&pl_work[0])->volley_no, 2);
    EXPECT_EQ(local(&pl_work[1])->volley_no, 1);
}

// The kick throw (forward and the heavy kick, close): the victim held in element status 3,
// released on a flag of exactly 1 (a 2 before it waits), or at the animation's end when its
// data flags only 2s.
TEST(Pl35Throws, TheKickThrowReleasesOnItsOne)
{
    struct Out {
        int first_two = -1, release = -1;
        bool elem = false;
    };
    const auto run = [](bool ones) {
        Out o;
        MoveCase c{.what = "kick throw", .pad = {static_cast<u16>(F | HK), 0}, .frames = 40};
        if (!ones)
            c.data = [](MoveData& m) {
                for (MoveAnim& a : m.anims)
                    if (a.set == PL35_SET_THROW && a.no == PL35_TH_K)
                        for (MoveFrame& f : a.frames)
                            if (f.flag == 1) f.flag = 2;
            };
        c.setup = [](PlayerWork* p) { foe()->pos[0] = p->pos[0] + (p->face ? 50.0f : -50.0f); };
        c.each = [&o](PlayerWork* p, const MoveRecorder& r) {
            const int k = static_cast<int>(r.recs().size());
            if (o.first_two < 0 && p->anim_set == PL35_SET_THROW && p->frame.flag == 2)
                o.first_two = k;
            if (o.release < 0 && foe()->atck_no == PL35_ATCK_THROW_K) o.release = k;
            if (o.release < 0 && p->act == ACT_CATCH) o.elem |= foe()->elem_now == 3;
        };
        run_move_case(0x35, c);
        return o;
    };
    const Out one = run(true), twos = run(false);
    ASSERT_GE(one.first_two, 0);
    EXPECT_EQ(one.release, one.first_two + 3) << "the 2 waits its three frames, the 1 releases";
    EXPECT_TRUE(one.elem);
    ASSERT_GE(twos.release, 0) << "released at the animation's end";
    EXPECT_GT(twos.release, one.release);
}
} // namespace home
