// Character 0x2F on the toolkit's move data: its commands from the pad and the CPU, the
// element's table (its level, time, multipliers and armour), its countdown and its clear, the
// stars by element and kind, the thunder's length by presses, the shatter on a frozen fighter,
// the fire pillar's swing, the clones' line and the team super's move by assist_type, by case
// tables.
#include "game/chars/g28/pl2f.h"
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

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2f;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// Each lever for two frames, the button with the last, then a frame of nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    w.push_back(0);
    return w;
}
std::vector<u16> cat(std::vector<u16> a, const std::vector<u16>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
auto started(u8 sp, u8 act, u8 lv = 0)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void idle(Work*) {}
// Takes records until only n are left to work_get.
void leave_free(s16 n)
{
    while (work_rest_cnt > n) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
void elem_set(PlayerWork* p, s32 e, s32 lv = 0, s32 time = 1000)
{
    Local* l = local(p);
    l->elem_act = e;
    l->elem_lv = lv;
    l->elem_time = e ? time : 0;
    l->elem_on = e ? 255 : 0;
}
bool special(const MoveRec& m)
{
    return m.act == ACT_SPECIAL || m.act == ACT_HYPER;
}
int first_sp(const MoveRecorder& r)
{
    for (const MoveRec& m : r.recs())
        if (special(m)) return m.sp_no;
    return -1;
}
bool ran(const MoveRecorder& r, u8 sp)
{
    for (const MoveRec& m : r.recs())
        if (special(m) && m.sp_no == sp) return true;
    return false;
}
const Work* first_obj(const MoveRec& m, u16 id, int list)
{
    for (const MoveObj& o : m.objs)
        if (o.obj_id == id && o.list == list) return o.wk;
    return nullptr;
}
} // namespace

// Each special and hyper from its command and from the CPU: the thunder command by element,
// the rush by four presses of one button, the dash strike only out of the rush, the star
// refused while one flies, the air star hyper only with element 1 (spending the jump's air
// special either way).
TEST(Pl2fCommands, FromThePadAndTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 cpu_kind;
        std::function<void(PlayerWork*)> state;
        s32 sp;        // the first special started, -1 none
        s32 also = -1; // a special the case must run later
    };
    auto el = [](s32 e) { return [e](PlayerWork* p) { elem_set(p, e); }; };
    auto flying = [](PlayerWork* p) { local(p)->shot_wait = 2; };
    const std::vector<u16> raimei = motion({D, DF, F}, LK | HK);
    const std::vector<u16> rush = motion({F, D, DF}, LP);
    const std::vector<Row> rows = {
        {"star", motion({D, DF, F}, LP), -1, 0, nullptr, SP_SHURIKEN},
        {"star refused while one flies", motion({D, DF, F}, LP), -1, 0, flying, -1},
        {"rush", rush, -1, 0, nullptr, SP_RAPID},
        {"four light punches", {LP, 0, LP, 0, LP, 0, LP, 0}, -1, 0, nullptr, SP_RAPID},
        {"light and heavy punches mixed", {LP, 0, HP, 0, LP, 0, HP, 0}, -1, 0, nullptr, -1},
        {"thunder, no element", raimei, -1, 0, nullptr, SP_RAIMEI},
        {"thunder, element 1", raimei, -1, 0, el(1), SP_RAIMEI},
        {"thunder, element 2: ice", raimei, -1, 0, el(2), SP_HYOUGA},
        {"thunder, element 3: fire", raimei, -1, 0, el(3), SP_HOMURA},
        {"star hyper", motion({D, DF, F}, LP | HP), -1, 0, nullptr, SP_HSHURIKEN},
        {"element by punch", motion({D, DB, B}, LP), -1, 0, nullptr, SP_ELEM_P},
        {"element by kick", motion({D, DB, B}, HK), -1, 0, nullptr, SP_ELEM_K},
        {"dash strike out of the rush", cat(rush, {0, 0, F, F, 0, F, 0}), -1, 0, nullptr, SP_RAPID,
         SP_DASH},
        {"no dash strike alone", {F, F, 0, F, 0}, -1, 0, nullptr, -1},
        {"cpu star", {}, SP_SHURIKEN, 0, nullptr, SP_SHURIKEN},
        {"cpu thunder", {}, SP_RAIMEI, 1, nullptr, SP_RAIMEI},
        {"cpu thunder with element 2", {}, SP_RAIMEI, 1, el(2), SP_HYOUGA},
        {"cpu rush", {}, SP_RAPID, 0, nullptr, SP_RAPID},
        {"cpu dash strike refused outside the rush", {}, SP_DASH, 0, nullptr, -1},
        {"cpu star hyper", {}, SP_HSHURIKEN, 0, nullptr, SP_HSHURIKEN},
        {"cpu element by kick", {}, SP_ELEM_K, 1, nullptr, SP_ELEM_K},
        {"cpu element by punch", {}, SP_ELEM_P, 0, nullptr, SP_ELEM_P},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 90};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_kind = w.cpu_kind;
        }
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 300.0f : -300.0f);
            if (w.state) w.state(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (w.state && !special(MoveRec{.act = p->act})) w.state(p);
        };
        const MoveRecorder r = run_move_case(0x2F, c);
        EXPECT_EQ(first_sp(r), w.sp);
        if (w.also >= 0) {
            EXPECT_TRUE(ran(r, static_cast<u8>(w.also)));
        }
    }
}

// In a normal jump the air star hyper takes the jump's air special before its element test:
// refused without element 1, the special is spent all the same.
TEST(Pl2fCommands, TheAirStarHyperSpendsTheJumpsAirSpecial)
{
    for (s32 e : {0, 1}) {
        SCOPED_TRACE(e);
        MoveCase c{.what = "air star hyper", .pad = motion({D, DF, F}, LP | HP), .frames = 12};
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            elem_set(p, e);
            pl_act_set(p, ACT_JUMP_AIR);
            p->posture = 2;
            p->pos[1] = p->floor_y + 300.0f;
            p->spd[1] = p->acc[1] = 0.0f;
            p->air_atck = 0x11;
            p->sjump = 0;
        };
        c.each = [](PlayerWork* p, const MoveRecorder&) {
            if (!special(MoveRec{.act = p->act})) {
                p->pos[1] = p->floor_y + 300.0f;
                p->spd[1] = p->acc[1] = 0.0f;
            }
        };
        const MoveRecorder r = run_move_case(0x2F, c);
        EXPECT_EQ(first_sp(r), e == 1 ? SP_HSHURIKEN : -1);
        EXPECT_EQ(r.last().air_act_used, 1) << "the air special spent either way";
    }
}

// The element hyper: the element by the command and the strength, the level raised by the
// same element again, the time 1152 or (renewing) at least 576, the multipliers by level and
// element, the armour for element 2; no element when the start is refused.
TEST(Pl2fElement, TheTable)
{
    struct Row {
        std::string what;
        s32 old, old_lv, old_time;
        u8 sp, lv;
        bool refuse;
        s32 elem, elem_lv, time; // after the set
        u8 atck_rate, def_rate;
        s32 armor; // the armour byte
        s16 armor_time;
    };
    const std::vector<Row> rows = {
        {"punch: element 1", 0, 0, 0, SP_ELEM_P, 0, false, 1, 0, 1152, 16, 40, 0, 0},
        {"light kick: element 2", 0, 0, 0, SP_ELEM_K, 0, false, 2, 0, 1152, 16, 16, -1, 1152},
        {"heavy kick: element 3", 0, 0, 0, SP_ELEM_K, 1, false, 3, 0, 1152, 40, 48, 0, 0},
        {"element 1 again, short: 576", 1, 0, 100, SP_ELEM_P, 0, false, 1, 1, 576, 24, 40, 0, 0},
        {"element 1 again, long: kept", 1, 1, 900, SP_ELEM_P, 0, false, 1, 2, 900, 24, 32, 0, 0},
        {"element 1 at level 2 stays 2", 1, 2, 900, SP_ELEM_P, 0, false, 1, 2, 900, 24, 32, 0, 0},
        {"element 2 at level 2: the flag", 2, 1, 100, SP_ELEM_K, 0, false, 2, 2, 576, 32, 16, 1, 0},
        {"another element: level 0", 3, 2, 500, SP_ELEM_P, 0, false, 1, 0, 1152, 16, 40, 0, 0},
        {"start refused: no element", 0, 0, 0, SP_ELEM_P, 0, true, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 20};
        bool got = false;
        s32 elem = -1, lv = -1, time = -1;
        u8 ar = 0, dr = 0, armor = 0;
        s16 armor_time = 0;
        c.setup = [&](PlayerWork* p) {
            elem_set(p, w.old, w.old_lv, w.old_time);
            started(w.sp, ACT_HYPER, w.lv)(p);
            if (w.refuse) {
                leave_free(0);
                while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
            }
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (got || (p->act == ACT_HYPER && p->routine_no[2] < 2)) return;
            got = true;
            const Local* l = local(p);
            elem = l->elem_act;
            lv = l->elem_lv;
            time = l->elem_time;
            ar = p->atck_rate;
            dr = p->def_rate;
            armor = p->armor;
            armor_time = p->armor_time;
        };
        run_move_case(0x2F, c);
        ASSERT_TRUE(got);
        EXPECT_EQ(elem, w.elem);
        EXPECT_EQ(lv, w.elem_lv);
        // The frames before the set count a kept time down.
        EXPECT_GE(time, w.time - 5);
        EXPECT_LE(time, w.time);
        EXPECT_EQ(ar, w.atck_rate);
        EXPECT_EQ(dr, w.def_rate);
        if (w.armor >= 0) {
            EXPECT_EQ(armor, w.armor);
        }
        if (w.armor_time) {
            EXPECT_GE(armor_time, w.armor_time - 2);
        }
    }
}

// The element's time runs by frames of play: held in hit stop, at its end the multipliers and
// armour are gone (the level stays); element 2 at levels 0-1 renews the armour each frame;
// the engine's clear of the local area (the win pose's) clears the element and its fields; the
// palette shimmers only while an element runs.
TEST(Pl2fElement, ItsCountdownAndItsClear)
{
    struct Row {
        std::string what;
        s32 e, lv, time;
        bool hit_stop, clear;
        s32 time_after; // after 10 frames
        s32 elem_after;
        s16 armor_time_least;
    } rows[] = {
        {"runs", 1, 0, 100, false, false, 90, 1, 0},
        {"held in hit stop", 1, 0, 100, true, false, 100, 1, 0},
        {"ends", 1, 1, 5, false, false, 0, 0, 0},
        {"element 2 renews its armour", 2, 0, 100, false, false, 90, 2, 1},
        {"the local area's clear", 3, 2, 500, false, true, 0, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 10};
        s32 time = -1, elem = -1, lv = -1, shimmer = -1;
        u8 ar = 0xEE;
        s16 armor_time = 0;
        c.setup = [&](PlayerWork* p) {
            elem_set(p, w.e, w.lv, w.time);
            p->atck_rate = 24;
            p->def_rate = 16;
            p->armor_time = 0;
            if (w.hit_stop) p->catch_cnt = 5;
            if (w.clear) pl_tlocal_init(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (w.hit_stop) p->catch_cnt = 5;
            const Local* l = local(p);
            time = l->elem_time;
            elem = l->elem_act;
            lv = l->elem_lv;
            shimmer = l->flash_cnt;
            ar = p->atck_rate;
            armor_time = p->armor_time;
        };
        run_move_case(0x2F, c);
        EXPECT_EQ(time, w.time_after);
        EXPECT_EQ(elem, w.elem_after);
        if (w.elem_after == 0) {
            EXPECT_EQ(ar, 0) << "the multiplier gone";
            EXPECT_EQ(lv, w.clear ? 0 : w.lv) << "the level stays at the end, not at the clear";
        }
        if (w.clear) {
            EXPECT_EQ(shimmer, 0) << "no shimmer without an element";
        }
        EXPECT_GE(armor_time, w.armor_time_least);
    }
}

// The stars by kind and element: life, hits before they stop, the first attack, the speed.
TEST(Pl2fStars, ByKindAndElement)
{
    struct Row {
        u8 kind, lv;
        s32 e;
        s16 life;
        u8 hits, atck;
        f32 spd;
    };
    const std::vector<Row> rows = {
        {0, 0, 0, 56, 6, 62, 10.833333f},  {0, 1, 0, 48, 6, 62, 13.333333f},
        {0, 0, 1, 56, 1, 48, 16.25f},      {0, 0, 2, 224, 3, 49, 10.833333f},
        {0, 1, 2, 192, 3, 49, 13.333333f}, {0, 0, 3, 56, 6, 50, 10.833333f / 0.75f},
        {1, 0, 0, 64, 6, 52, 10.0f},       {2, 0, 1, 64, 5, 66, 20.0f},
        {3, 0, 2, 256, 5, 67, 10.0f},      {1, 0, 3, 64, 12, 68, 13.333333f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(w.kind) << " element " << w.e << " strength " << int(w.lv));
        MoveCase c{.what = "star", .frames = 2};
        const Work* star = nullptr;
        s16 life = 0;
        u8 hits = 0, atck = 0;
        f32 spd = 0.0f;
        c.setup = [&](PlayerWork* p) {
            elem_set(p, w.e);
            p->sw_lv = w.lv;
            shl2f_00_set(p, w.kind);
        };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            if (star) return;
            star = first_obj(r.last(), OBJ_STAR, 1);
            if (!star) return;
            life = star->timer;
            hits = star->param2;
            atck = star->atck_no;
            spd = star->spd[0];
        };
        run_move_case(0x2F, c);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(life, w.life);
        EXPECT_EQ(hits, w.hits);
        EXPECT_EQ(atck, w.atck);
        EXPECT_NEAR(std::fabs(spd), w.spd, 1e-4f);
    }
}

// The thunder lasts 128 frames from its start, one frame more for each frame with a press,
// 30 at most.
TEST(Pl2fHypers, TheThundersLengthByPresses)
{
    auto length = [](int presses) {
        MoveCase c{.what = "thunder", .frames = 260};
        c.pad.assign(60, 0); // past the flash's freeze
        for (int i = 0; i < presses; i++) c.pad.insert(c.pad.end(), {LP, 0});
        c.pad.push_back(0);
        c.setup = started(SP_RAIMEI, ACT_HYPER);
        const MoveRecorder r = run_move_case(0x2F, c);
        int n = 0;
        for (const MoveRec& m : r.recs()) n += m.act == ACT_HYPER && m.rb[2] == 2;
        return n;
    };
    const int none = length(0), some = length(10), many = length(40);
    EXPECT_GE(none, 128);
    EXPECT_EQ(some - none, 10);
    EXPECT_EQ(many - none, 30);
}

// An ice shard's hit on a frozen fighter starts a shatter: a parent laying 18 pieces over 18
// frames on the body while it stays frozen (each shard once); none on a fighter not frozen.
TEST(Pl2fHypers, ShardsOnAFrozenFighterShatter)
{
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        MoveCase c{.what = "shatter", .frames = 60};
        int parents = 0, pieces = 0, hits = 0;
        c.setup = [&](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 150.0f : -150.0f);
            shl2f_04_set(p);
        };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            PlayerWork* v = &pl_work[1];
            if (frozen) {
                v->routine_no[1] = 3;
                v->dm_kind = 9;
                v->elem_now = 0;
            }
            for (const MoveObj& o : r.last().objs) {
                hits += o.obj_id == OBJ_ICE && o.list == 1 && o.hit_flag;
                if (o.obj_id != OBJ_EF_SHATTER || o.list != 3 || !o.made) continue;
                parents += o.param == 1;
                pieces += o.param == 2;
            }
        };
        run_move_case(0x2F, c);
        EXPECT_GT(hits, 0) << "the chain reaches the fighter";
        if (!frozen) {
            EXPECT_EQ(parents + pieces, 0);
            continue;
        }
        EXPECT_GT(parents, 0);
        EXPECT_EQ(pieces, 18 * parents) << "18 pieces a shatter";
    }
}

// The fire pillar's trail swings within 133.33 either side of the player.
TEST(Pl2fHypers, TheFireSwing)
{
    MoveCase c{.what = "fire", .frames = 160};
    c.setup = started(SP_HOMURA, ACT_HYPER);
    f32 widest = 0.0f;
    int trails = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_TRAIL || o.list != 1 || o.param != 1 || !o.made) continue;
            trails++;
            widest = std::max(widest, std::fabs(o.pos[0] - p->pos[0]));
        }
    };
    run_move_case(0x2F, c);
    EXPECT_GT(trails, 10);
    EXPECT_LE(widest, 133.34f);
    EXPECT_GT(widest, 120.0f);
}

// The clones: five at most, each 8 frames after and 53.33 behind the one before; a clone whose
// creator has ended takes the player's display bucket. With one record or none left there is
// no clone and the move ends at once.
TEST(Pl2fClones, TheLineAndItsCreators)
{
    for (s16 left : {40, 1}) {
        SCOPED_TRACE(left);
        MoveCase c{.what = "clones", .frames = 200};
        int most = 0, lone = 0, frames = 0;
        std::vector<f32> xs;
        c.setup = [&](PlayerWork* p) {
            started(SP_BUSHIN, ACT_SPECIAL)(p);
            leave_free(left);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            frames += p->act == ACT_SPECIAL;
            const int n = r.last().count(OBJ_CLONE, 1);
            most = std::max(most, n);
            for (const MoveObj& o : r.last().objs)
                if (o.obj_id == OBJ_CLONE && o.made) xs.push_back(o.pos[0]);
            // The last clone alone: its creator has ended.
            if (n == 1 && most == 5) {
                lone++;
                for (const MoveObj& o : r.last().objs)
                    if (o.obj_id == OBJ_CLONE) {
                        EXPECT_EQ(o.wk->prio_bucket, p->prio_bucket);
                    }
            }
        };
        run_move_case(0x2F, c);
        if (left <= 1) {
            EXPECT_EQ(most, 0);
            EXPECT_LE(frames, 2);
            continue;
        }
        EXPECT_EQ(most, 5);
        EXPECT_GT(lone, 0) << "the last clone outlives its creator";
        ASSERT_EQ(xs.size(), 5u);
        for (size_t k = 1; k < xs.size(); k++)
            EXPECT_NEAR(std::fabs(xs[k] - xs[k - 1]), 53.333332f, 1e-3f);
    }
}

// The team super's move by assist_type: 0 the rush hyper, 1 the star hyper, 2 the thunder
// command's hyper by element; any other type keeps sp_no (the table holds only these).
TEST(Pl2fTeam, TheTeamSupersMoveByAssistType)
{
    struct Row {
        u8 type;
        s32 e;
        u8 sp;
    };
    const u8 KEEP = 0xEE;
    const std::vector<Row> rows = {{0, 0, SP_HRAPID}, {1, 0, SP_HSHURIKEN}, {2, 0, SP_RAIMEI},
                                   {2, 1, SP_RAIMEI}, {2, 2, SP_HYOUGA},    {2, 3, SP_HOMURA},
                                   {3, 0, KEEP},      {4, 2, KEEP},         {5, 3, KEEP},
                                   {6, 0, KEEP},      {7, 0, KEEP}};
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << "type " << int(w.type) << " element " << w.e);
        MoveCase c{.what = "team", .frames = 1};
        u8 got[2] = {0, 0};
        c.setup = [&](PlayerWork* p) {
            elem_set(p, w.e);
            const u8 type = p->assist_type;
            p->assist_type = w.type;
            for (int slot : {PLT_SP_UNISON, PLT_SP_GATTAI}) {
                p->sp_no = KEEP;
                pl_tbl_call(p, slot);
                got[slot - PLT_SP_UNISON] = p->sp_no;
            }
            p->assist_type = type;
            pl_stand_ret(p);
        };
        run_move_case(0x2F, c);
        EXPECT_EQ(got[0], w.sp);
        EXPECT_EQ(got[1], w.sp);
    }
}
} // namespace home
