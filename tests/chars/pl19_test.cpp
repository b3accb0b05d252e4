// Boss form 0x19 on the toolkit's move data: its commands from the pad and the CPU, each
// special's phases and objects, the beam and the blast by the strength byte, the storm's 80
// shots, the glow's pulse, the hit sparks' limit, the bubble's hold, the win kinds, the beam's
// segments outliving their master, and the knock-out fade into form 0x1A (on the boss match),
// by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl19.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/system.h"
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
using namespace pl19;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL19_SET_SPEC;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
auto started(u8 sp, u8 lv = 0)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, sp == SP_STORM ? ACT_HYPER : ACT_SPECIAL);
    };
}
std::vector<u8> phases(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[2])) v.push_back(m.rb[2]);
    return v;
}
int made(const MoveRecorder& r, u16 id, int list)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.made(id, list);
    return n;
}
std::vector<Work*> live(u8 list, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* w = work_top[list]; w; w = w->next)
        if (w->routine.get() == routine) v.push_back(w);
    return v;
}
} // namespace

// Each special and the storm from its motion and from the CPU.
TEST(Pl19Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        u8 act, sp, set, no;
    };
    const std::vector<Row> rows = {
        {"bubble", motion({D, DB, B}, LK), -1, 0, ACT_SPECIAL, SP_BUBBLE, PL19_SET_BUBBLE,
         PL19_BUBBLE_START},
        {"storm", motion({D, DB, B}, LP), -1, 0, ACT_HYPER, SP_STORM, S, PL19_SP_STORM_START},
        {"beam light", motion({D, DF, F}, LP), -1, 0, ACT_SPECIAL, SP_BEAM, S, PL19_SP_BEAM},
        {"beam heavy", motion({D, DF, F}, HP), -1, 1, ACT_SPECIAL, SP_BEAM, S, PL19_SP_BEAM + 1},
        {"blast light", motion({D, DF, F}, LK), -1, 0, ACT_SPECIAL, SP_BLAST, S, PL19_SP_BLAST},
        {"blast heavy", motion({D, DF, F}, HK), -1, 1, ACT_SPECIAL, SP_BLAST, S, PL19_SP_BLAST_H},
        {"CPU bubble",
         {},
         SP_BUBBLE,
         0,
         ACT_SPECIAL,
         SP_BUBBLE,
         PL19_SET_BUBBLE,
         PL19_BUBBLE_START},
        {"CPU storm", {}, SP_STORM, 0, ACT_HYPER, SP_STORM, S, PL19_SP_STORM_START},
        {"CPU beam heavy", {}, SP_BEAM, 1, ACT_SPECIAL, SP_BEAM, S, PL19_SP_BEAM + 1},
        {"CPU blast", {}, SP_BLAST, 0, ACT_SPECIAL, SP_BLAST, S, PL19_SP_BLAST},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 30};
        c.setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 3; };
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
        }
        const MoveRecorder r = run_move_case(0x19, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_GE(m.rb[2], 1) << "its first phase ran in the frame it started";
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        if (w.sp != SP_BUBBLE) {
            EXPECT_EQ(m.sw_lv, w.strength);
        }
    }
}

// Each special's phases in order, the objects it makes and its end: standing again, or for the
// knock-out fade hidden in action 23 lying down.
TEST(Pl19Specials, EachRunsItsPhasesMakesItsObjectsAndEnds)
{
    struct Row {
        const char* what;
        u8 sp;
        std::vector<u8> phases;
        std::vector<std::array<int, 3>> objs; // {id, list, made}
        u8 end_act;
    } rows[] = {
        {"bubble", SP_BUBBLE, {1, 2, 3, 4, 5, 6, 7}, {{OBJ_BUBBLE, 1, 3}}, ACT_STAND},
        {"storm", SP_STORM, {1, 2, 3, 4, 5}, {{OBJ_SHARD, 1, 80}, {OBJ_EFFECT, 3, 7}}, ACT_STAND},
        {"beam", SP_BEAM, {1, 2, 3, 4, 5}, {{OBJ_BEAM, 1, 1}, {OBJ_EFFECT, 3, 2}}, ACT_STAND},
        {"blast", SP_BLAST, {1, 2, 3}, {{OBJ_BLAST, 1, 1}}, ACT_STAND},
        {"change", SP_CHANGE, {1, 2}, {}, ACT_DOWN},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 400, .setup = started(w.sp)};
        const MoveRecorder r = run_move_case(0x19, c);
        EXPECT_EQ(phases(r, r.recs()[0].act), w.phases);
        for (const auto& o : w.objs) {
            EXPECT_EQ(made(r, static_cast<u16>(o[0]), o[1]), o[2]) << std::hex << o[0];
        }
        EXPECT_EQ(r.last().act, w.end_act);
        if (w.end_act == ACT_DOWN) {
            EXPECT_EQ(r.last().posture, 3);
            EXPECT_EQ(pl_work[0].disp_on, 0);
        }
    }
}

} // namespace home
namespace home {
namespace {
using namespace pl19;

// The beam and the blast by the strength byte: light 0, heavy 1, and a CPU's byte past 1 as
// light: the attack, the animation, the beam's hold (60 or 90 frames), the blast's object.
TEST(Pl19Specials, TheBeamAndTheBlastByTheStrengthByte)
{
    for (u8 s : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(s));
        const u8 lv = s == 1 ? 1 : 0;
        MoveCase beam{.what = "beam", .cpu_sp = SP_BEAM, .cpu_strength = s, .frames = 200};
        const MoveRecorder r = run_move_case(0x19, beam);
        const int k = r.first_act(ACT_SPECIAL);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].atck_no, PL19_ATCK_BEAM + lv);
        EXPECT_EQ(r.recs()[k].anim_no, PL19_SP_BEAM + lv);
        int hold = 0;
        for (const MoveRec& m : r.recs()) hold += m.act == ACT_SPECIAL && m.rb[2] == 4;
        EXPECT_NEAR(hold, lv ? 90 : 60, 13) << "the hold, a CPU's mashes aside";
        EXPECT_EQ(made(r, OBJ_EFFECT, 3), lv ? 3 : 2) << "the heavy beam's glow";

        std::vector<u8> blasts;
        MoveCase blast{.what = "blast", .cpu_sp = SP_BLAST, .cpu_strength = s, .frames = 80};
        blast.each = [&](PlayerWork*, const MoveRecorder& q) {
            for (const MoveObj& o : q.last().objs)
                if (o.made && o.obj_id == OBJ_BLAST && o.list == 1) blasts.push_back(o.param);
        };
        const MoveRecorder b = run_move_case(0x19, blast);
        const int j = b.first_act(ACT_SPECIAL);
        ASSERT_GE(j, 0);
        EXPECT_EQ(b.recs()[j].atck_no, PL19_ATCK_BLAST + lv);
        EXPECT_EQ(b.recs()[j].anim_no, lv ? PL19_SP_BLAST_H : PL19_SP_BLAST);
        EXPECT_EQ(blasts, std::vector<u8>{lv});
    }
}

// The storm's 80 shards as the table gives them: four with directions 24-30 a frame apart, an
// 8-frame pause, then twelve with directions 0-22 a frame apart, five times (a fighter facing
// +x throws each mirrored, 32 less it).
TEST(Pl19Specials, TheStormsEightyShots)
{
    std::vector<std::pair<u32, u8>> want;
    u32 t = 0;
    for (int k = 0; k < 5; k++) {
        for (u8 d : {24, 26, 28}) want.push_back({t++, d});
        want.push_back({t, 30});
        t += 8;
        for (u8 d = 0; d <= 22; d += 2) want.push_back({t++, d});
    }
    std::vector<std::pair<u32, u8>> got;
    u32 run = 0; // frames the game ran (the hyper's freeze stands still)
    MoveCase c{.what = "storm", .frames = 400, .setup = started(SP_STORM)};
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (!vs_sys_work.freeze) run++;
        for (const MoveObj& o : r.last().objs)
            if (o.made && o.obj_id == OBJ_SHARD && o.list == 1) {
                const Work* w = o.wk;
                const u8 d = p->facing ? static_cast<u8>((32 - w->dir) & 31) : w->dir;
                got.push_back({run, d});
            }
    };
    run_move_case(0x19, c);
    ASSERT_EQ(got.size(), 80u);
    const u32 first = got[0].first;
    for (auto& g : got) g.first -= first;
    EXPECT_EQ(got, want);
}

// The glow on colours 10-14 of the first row: alpha 12 at once, then one step every 5 frames
// down to 7, up to 15, down again.
TEST(Pl19Main, TheGlowPulsesBetween7And15)
{
    std::vector<std::pair<u32, u16>> steps; // frame, colour 10's alpha where it changed
    MoveCase c{.what = "glow", .frames = 120};
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const ColWork& row = col_work[p->pal_no];
        const u16 a = static_cast<u16>(row.col[10] >> 12);
        for (int i = 11; i <= 14; i++) EXPECT_EQ(row.col[i] >> 12, a) << "the five alike";
        if (steps.empty() || steps.back().second != a) steps.push_back({r.last().frame, a});
    };
    run_move_case(0x19, c);
    std::vector<u16> alphas;
    for (size_t i = 0; i < steps.size(); i++) {
        alphas.push_back(steps[i].second);
        if (i >= 2) {
            EXPECT_EQ(steps[i].first - steps[i - 1].first, 5u) << i;
        }
    }
    const std::vector<u16> want = {12, 11, 10, 9, 8, 7, 8, 9, 10, 11, 12, 13, 14, 15, 14, 13};
    ASSERT_GE(alphas.size(), want.size());
    alphas.resize(want.size());
    EXPECT_EQ(alphas, want);
}

// The damage code's sparks: at most five live, counted in local byte 3; the count is back to
// 0 once they have played; another character's record never counts.
TEST(Pl19Objects, AtMostFiveHitSparks)
{
    FightOpts o;
    o.chars[1] = 0x19;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[1];
    const f32 at[3] = {10.0f, 120.0f, 0.0f};
    int n = 0;
    for (int i = 0; i < 7; i++) n += pls19_00_set2(p, at, i % 3) != nullptr;
    EXPECT_EQ(n, 5);
    EXPECT_EQ(local(p)->spark_cnt, 5);
    fh_frame();
    for (Work* w = work_top[4]; w; w = w->next)
        if (w->obj_id == OBJ_EFFECT) {
            EXPECT_EQ(w->pos[0], at[0]);
            EXPECT_EQ(w->pos[1], at[1]);
        }
    fh_frames(30);
    EXPECT_EQ(local(p)->spark_cnt, 0);
    EXPECT_NE(pls19_00_set2(p, at, 0), nullptr) << "made again once they have gone";
}

// The knock-out win's kind by the button held (light punch 5, heavy punch 6, partner 7, light
// kick 8, heavy kick 9, the second partner button 10), the flying kinds 8-10 only with the
// match's win-pose flag; a won time-over keeps its kind, a loss changes the form.
TEST(Pl19Main, TheWinKindsByTheButtonHeld)
{
    struct Row {
        u16 held;
        u8 param, flag, kind;
    } rows[] = {
        {0x0200, 0, 1, 5}, {0x0100, 0, 1, 6}, {0x0080, 0, 1, 7},
        {0x0040, 0, 1, 8}, {0x0020, 0, 1, 9}, {0x0010, 0, 1, 10},
        {0x0010, 0, 0, 5}, {0x0040, 0, 0, 5}, {0x0200, 2, 1, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.held);
        FightOpts o;
        o.chars[0] = 0x19;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        vs_sys_work.win_flag = w.flag;
        p->sw_now = w.held;
        p->param = w.param;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        pl_tbl_call(p, PLT_WIN);
        EXPECT_EQ(p->param, w.kind);
    }
}

// The bubble swallows the opponent it touches and holds it 180 frames, 3 less for each mash
// the held player makes; then lets it go standing.
TEST(Pl19Shots, TheBubblesHoldShortenedByMashes)
{
    auto hold = [](bool mash) {
        int frames = 0;
        bool caught = false, released = false;
        MoveCase c{.what = "bubble", .frames = 500, .setup = started(SP_BUBBLE)};
        c.setup = [](PlayerWork* p) {
            started(SP_BUBBLE)(p);
            pl_work[1].pos[0] = scr_work.eye[0]; // where the first bubble rises
        };
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            PlayerWork* v = &pl_work[1];
            fh_script(1, {static_cast<u16>(mash && (frames & 1) ? IN_LP : 0)});
            bool held = false;
            for (Work* w : live(1, shl19_00_main)) held |= w->routine_no[1] == 3;
            if (held) {
                caught = true;
                frames++;
                EXPECT_EQ(v->throw_kind, 6);
                EXPECT_EQ(v->throw_attr, 0xC0);
            } else if (caught && !released) {
                released = true;
                EXPECT_EQ(v->atck_lock, 8) << "let go";
                EXPECT_EQ(v->throw_kind, 0);
            }
        };
        run_move_case(0x19, c);
        EXPECT_TRUE(caught);
        EXPECT_TRUE(released);
        return frames;
    };
    const int still = hold(false);
    EXPECT_NEAR(still, 181, 2);
    const int mashed = hold(true);
    EXPECT_LT(mashed, still - 30) << "each mash takes 3 frames more";
}

// The beam's segments hold their master as a link: once its record is freed and taken again
// by another object they end, and register no more.
TEST(Pl19Shots, BeamSegmentsEndWithTheirMaster)
{
    bool cut = false;
    int after = -1;
    MoveCase c{.what = "beam", .frames = 200, .setup = started(SP_BEAM)};
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (cut) {
            if (after < 0) {
                after = 0;
                for (Work* w = work_top[1]; w; w = w->next)
                    after += w->obj_id == OBJ_BEAM && !chr_obj_ended(w);
            }
            return;
        }
        if (p->routine_no[2] != 4) return;
        Work* m = nullptr;
        for (Work* w : live(1, shl19_03_main)) m = w;
        ASSERT_NE(m, nullptr);
        cut = true;
        work_free(m);
        std::vector<Work*> others;
        Work* again = nullptr;
        while (Work* t = work_get2(nullptr, 1, 0)) {
            if (t == m) {
                again = t;
                break;
            }
            others.push_back(t);
        }
        for (Work* t : others) work_free(t);
        ASSERT_EQ(again, m);
        again->routine = [](Work*) {};
        again->routine_no[0] = 1;
        again->obj_id = 0;
    };
    run_move_case(0x19, c);
    ASSERT_TRUE(cut);
    EXPECT_EQ(after, 0) << "every segment ended in the frame its link failed";
}

// The knock-out on the ground through the damage code runs slot 24 and the fade into action
// 23; the round change then binds form 0x1A at the same x.
TEST(Pl19Change, AKnockOutFadesIntoTheLastForm)
{
    FightOpts o;
    o.boss = true;
    ASSERT_TRUE(fh_start(o));
    // The first change: form 0x19 in 0x18's place.
    vs_sys_work.team[3]->vital = 0;
    vs_sys_work.winner = 0;
    vs_sys_work.state = VS_BOSS;
    vs_sys_work.timer = 1;
    vs_sys_move();
    PlayerWork* d = vs_sys_work.team[3];
    ASSERT_EQ(d->kind, 0x19);
    vs_sys_work.state = 4;
    d->routine_no[0] = 1; // in the fight, its entrance over
    pl_act_set(d, ACT_STAND);
    PlayerWork* a = &pl_work[0];
    AttackRecord* r = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
    *r = AttackRecord{};
    r->damage = 200;
    r->power = 6;
    a->atck_no = 5;
    d->vital = 1;
    d->pos[0] = -42.0f;
    HitWork* h = hit_w(d);
    h->dm_wk = a;
    h->dm_pl = a;
    h->dm_atck_no = a->atck_no;
    h->body_box = 1;
    hit_w(a)->atck_box = 2;
    hit_w(a)->hit_wk = d;
    d->at_pl = a;
    pl_damage(d);
    EXPECT_EQ(d->act, ACT_SPECIAL);
    EXPECT_EQ(d->sp_no, SP_CHANGE);
    int frames = 0;
    while (d->act != ACT_DOWN && frames++ < 200) fh_frame();
    ASSERT_EQ(d->act, ACT_DOWN);
    EXPECT_EQ(d->disp_on, 0);
    const f32 x = d->pos[0];
    vs_sys_work.winner = 0;
    vs_sys_work.state = VS_BOSS;
    vs_sys_work.timer = 1;
    vs_sys_move();
    EXPECT_EQ(vs_sys_work.team[3]->kind, 0x1A);
    EXPECT_EQ(vs_sys_work.team[3]->pos[0], x);
}
} // namespace
} // namespace home
