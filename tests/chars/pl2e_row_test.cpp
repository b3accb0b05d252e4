// Character 0x2E's moves on a sibling's row: the same moves run with another character's
// animations, attacks, voices, creators, effect kinds and departures (the entrance's voice
// and silent landing, the kick throw without its quake, a plain crouching heavy punch), on
// 0x2E's move data renumbered as the sibling's.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2e.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"
#include "tests/fixtures/move_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2e;

// The creators the moves called, as "what kind variant".
std::vector<std::string> s_calls;
Work* logged(const char* what, s32 kind, s32 variant, Work* wk)
{
    char b[32];
    std::snprintf(b, sizeof b, "%s %d %d", what, kind, variant);
    s_calls.push_back(b);
    return wk;
}

// The sibling's barrel: its own animations over the shared body.
const Shl2eBarrelRow sib_barrel_row = {24, 25, 212.14285f};
void sib_barrel_main(Work* wk)
{
    shl2e_03_body(wk, &sib_barrel_row);
}
Work* sib_barrel(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 2, 0, sib_barrel_main, 0x3303, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return logged("barrel", kind, variant, wk);
}
Work* sib_shot(PlayerWork* p, s32 k, s32 v)
{
    return logged("shot", k, v, shl2e_05_set(p, k, v));
}
Work* sib_blast(PlayerWork* p, s32 k, s32 v)
{
    return logged("blast", k, v, shl2e_01_set(p, k, v));
}
Work* sib_bomb(PlayerWork* p, s32 k, s32 v)
{
    return logged("bomb", k, v, shl2e_02_set(p, k, v));
}
Work* sib_cannon(PlayerWork* p, s32 k, s32 v)
{
    return logged("cannon", k, v, shl2e_06_set(p, k, v));
}
Work* sib_effect(PlayerWork* p, s32 k, s32 v)
{
    return logged("effect", k, v, pls2e_00_make(p, k, v));
}

const ChrSnap sib_snap = {.sp = SP_SNAPBACK,
                          .atck = 0x47,
                          .set = PL2E_SET_SPEC,
                          .no = 12,
                          .ofs = {0.0f, 126.42857f},
                          .step = 0.0f};
extern const Pl2eRow sib_row;
// The normals as 0x2E's but a plain crouching heavy punch (attack 8, no beam) and the
// standing heavy kick's blast by the sibling's creator.
void sib_stand_hk(PlayerWork* p)
{
    nml_blast(p, &sib_row, 4);
}
const ChrNmlTbl sib_nml = [] {
    ChrNmlTbl t = *pl2e_row.nml;
    t.row[NML_STAND][1][2].move = sib_stand_hk;
    t.row[NML_CROUCH][0][2].atck = 8;
    t.row[NML_CROUCH][0][2].move = nullptr;
    return t;
}();
const Pl2eRow sib_row = {
    .nml = &sib_nml,
    .dive = pl2e_row.dive,
    .dash = pl2e_row.dash,
    .noki = pl2e_row.noki,
    .snap = &sib_snap,
    .taunt = pl2e_row.taunt,
    .shot = sib_shot,
    .blast = sib_blast,
    .bomb = sib_bomb,
    .barrel = sib_barrel,
    .cannon = sib_cannon,
    .effect = sib_effect,
    .ef_appear = EF_APPEAR,
    .ef_appear_gr = EF_APPEAR_GROUND,
    .ef_fly = EF_NONE,
    .ef_fly_gr = EF_NONE,
    .ef_bomb = EF_NONE,
    .atck_repulsor = 0x33,
    .atck_bomb = PL2E_ATCK_BOMB,
    .atck_proton = PL2E_ATCK_PROTON,
    .no_repulsor = 6,
    .no_repulsor_shot = 8,
    .no_repulsor_end = 9,
    .no_bomb = 10,
    .no_bomb_j = 11,
    .no_snap_end = 13,
    .no_proton = PL2E_HY_PROTON,
    .no_proton_fire = PL2E_HY_PROTON_FIRE,
    .no_proton_end = PL2E_HY_PROTON_END,
    .voice_repulsor = 0x15,
    .voice_stand = 10,
    .land_se = 0,
    .throw_quake = 0,
    .crouch_hp_beam = 0,
};

// The sibling's handlers over the shared moves.
template <auto F> auto sib(PlayerWork* p)
{
    return F(p, &sib_row);
}
void sib_sp_atck(PlayerWork* p)
{
    static ChrFn* const tbl[] = {
        sib<sp_repulsor>,  /* 0 */
        sib<sp_proton>,    /* 1 */
        chr_neutral,       /* 2 */
        sib<sp_bomb>,      /* 3 */
        sib<sp_chouhatsu>, /* 4 */
        sib<sp_fly>,       /* 5 */
        chr_neutral,       /* 6 */
        chr_neutral,       /* 7 */
        sib<sp_snapback>,  /* 8 */
    };
    CHR_PICK(tbl, p->sp_no, chr_neutral)(p);
}
s32 sib_sp_atck_slot(PlayerWork* p)
{
    sib_sp_atck(p);
    return 0;
}
void use_sibling(PlayerWork* p)
{
    PlTbl* t = const_cast<PlTbl*>(p->tbl.get());
    t->slot[PLT_ATCK_SET] = PLT_FN(sib<pl2e_atck_set>);
    t->slot[PLT_ATCK] = PLT_FN(sib<pl2e_atck>);
    t->slot[PLT_DASH] = PLT_FN(sib<pl2e_dash>);
    t->slot[PLT_NOKI] = PLT_FN(sib<pl2e_noki>);
    t->slot[PLT_APPEAR] = PLT_FN(sib<pl2e_appear>);
    t->slot[PLT_SP_ATCK] = PLT_FN(sib_sp_atck_slot);
    t->slot[PLT_CATCH] = PLT_FN(sib<pl2e_catch>);
}
// The sibling's data: 0x2E's specials and barrel under the sibling's numbers.
void copy_anim(MoveData& m, u32 set, u32 from, u32 to)
{
    MoveAnim a = *m.find(set, from);
    a.no = to;
    if (MoveAnim* old = m.find(set, to))
        *old = a;
    else
        m.anims.push_back(a);
}
void sib_data(MoveData& m)
{
    for (u32 n = 6; n <= 13; n++) copy_anim(m, PL2E_SET_SPEC, n + 6, n);
    copy_anim(m, PL2E_SET_OBJ, PL2E_OB_BARREL_DOWN, 24);
    copy_anim(m, PL2E_SET_OBJ, PL2E_OB_BARREL_UP, 25);
}

auto started(u8 sp, u8 lv = 0, u8 act = ACT_SPECIAL)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void aloft(PlayerWork* p)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 300.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    p->air_atck = 0x11;
    pl_char_set(p, 1, 9);
}
void entrance(PlayerWork* p)
{
    p->routine_no[0] = p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
}
// The kick throw on the opponent, set up through its slot.
void kick_throw(PlayerWork* p)
{
    PlayerWork* v = &pl_work[1];
    v->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
    pl_act_set(p, ACT_CATCH);
    pl_act_set(v, ACT_CAUGHT);
    p->catch_partner = v;
    v->catch_partner = p;
    p->throw_attr = v->throw_attr = 0;
    p->routine_no[1] = 1; // the throwing and thrown modes
    v->routine_no[1] = 2;
    p->routine_no[2] = p->routine_no[3] = 0;
    pl_tbl_call_pair(p, PLT_CATCH_SET, v);
}

struct RowRun {
    std::vector<u8> nos;  // the animation numbers of the set looked at, each once in order
    std::vector<u8> atck; // the attacks armed, each once in order
    std::vector<u8> voices;
    std::vector<u32> sounds;    // every request, in order
    int effects = 0;            // effect records made
    std::vector<u8> barrel_nos; // the sibling's barrel's animations
    u8 quake = 0;
    bool beam = false; // 0x2E's crouching beam made
    std::vector<std::string> calls;
};
void add_once(std::vector<u8>& v, u8 x)
{
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
RowRun run_on(MoveCase c, u8 set, bool sibling)
{
    const auto setup = c.setup;
    c.setup = [setup, sibling](PlayerWork* p) {
        scr_work.quake_no = 0;
        if (sibling) use_sibling(p);
        if (setup) setup(p);
    };
    if (sibling) c.data = sib_data;
    RowRun out;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        const MoveRec& m = r.last();
        if (m.anim_set == set) add_once(out.nos, m.anim_no);
        if (m.atck_no) add_once(out.atck, m.atck_no);
        for (u32 s : m.sounds) {
            add_once(out.voices, static_cast<u8>(s >> 16 & 0xFF));
            out.sounds.push_back(s);
        }
        out.effects += m.made(OBJ_EFFECT, 3);
        for (const MoveObj& o : m.objs) {
            if (o.obj_id == 0x3303) add_once(out.barrel_nos, o.anim_no);
            out.beam |= o.obj_id == OBJ_BEAM && o.list == 1;
        }
        out.quake = std::max(out.quake, scr_work.quake_no);
    };
    s_calls.clear();
    const MoveRecorder r = run_move_case(0x2E, c);
    out.calls = s_calls;
    const u8 act = r.last().act;
    EXPECT_TRUE(act == ACT_STAND || act == ACT_CROUCHING || act == ACT_JUMP_AIR || act == ACT_FLY)
        << c.what << (sibling ? " on the sibling's row" : "") << " ended, act " << int(act)
        << " anim " << int(r.last().anim_set) << "/" << int(r.last().anim_no) << " after "
        << r.recs().size();
    return out;
}
bool has(const std::vector<u8>& v, u8 x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}
} // namespace

// Each move the sibling runs as 0x2E's, on the sibling's row: the animations, attacks, voices
// and creators are the row's; on 0x2E's own row the same case shows 0x2E's.
TEST(Pl2eRows, TheMovesOnASiblingsRow)
{
    using Calls = std::vector<std::string>;
    using Nos = std::vector<u8>;
    struct Row {
        MoveCase c;
        u8 set;
        Nos nos, own_nos; // the animations on the sibling's row, on 0x2E's
        u8 atck, own_atck;
        Calls calls;  // the sibling's creators, in order
        u8 voice = 0; // a voice only the sibling's row asks for
        Nos barrel;   // the sibling's barrel's animations
    };
    auto air_bomb = [](PlayerWork* p) {
        aloft(p);
        started(SP_BOMB, 1)(p);
    };
    const std::vector<Row> rows = {
        {.c = {.what = "repulsor", .frames = 160, .setup = started(SP_REPULSOR, 1)},
         .set = PL2E_SET_SPEC,
         .nos = {7, 8, 9},
         .own_nos = {13, 14, 15},
         .atck = 0x33,
         .own_atck = PL2E_ATCK_REPULSOR,
         .calls = {"blast 0 0", "blast 0 1", "blast 0 2", "blast 0 3"},
         .voice = 0x15},
        {.c = {.what = "bomb", .frames = 60, .setup = started(SP_BOMB, 1)},
         .set = PL2E_SET_SPEC,
         .nos = {10},
         .own_nos = {16},
         .atck = PL2E_ATCK_BOMB,
         .own_atck = PL2E_ATCK_BOMB,
         .calls = {"bomb 0 0", "bomb 0 1"}},
        {.c = {.what = "air bomb: no flashes", .frames = 60, .setup = air_bomb},
         .set = PL2E_SET_SPEC,
         .nos = {11},
         .own_nos = {17},
         .atck = PL2E_ATCK_BOMB,
         .own_atck = PL2E_ATCK_BOMB,
         .calls = {"bomb 0 0", "bomb 0 1"}},
        {.c = {.what = "snapback", .frames = 150, .setup = started(SP_SNAPBACK)},
         .set = PL2E_SET_SPEC,
         .nos = {12, 13},
         .own_nos = {18, 19},
         .atck = 0x47,
         .own_atck = PL2E_ATCK_SNAPBACK,
         .calls = {"shot 1 8"}},
        {.c = {.what = "proton", .frames = 300, .setup = started(SP_PROTON, 0, ACT_HYPER)},
         .set = PL2E_SET_HYPER,
         .nos = {0, 1, 2},
         .own_nos = {0, 1, 2},
         .atck = PL2E_ATCK_PROTON,
         .own_atck = PL2E_ATCK_PROTON,
         .calls = {"barrel 0 0", "cannon 0 0", "barrel 1 0"},
         .barrel = {24, 25}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.c.what);
        const RowRun s = run_on(w.c, w.set, true);
        const RowRun o = run_on(w.c, w.set, false);
        EXPECT_EQ(s.nos, w.nos);
        EXPECT_EQ(o.nos, w.own_nos);
        ASSERT_FALSE(s.atck.empty());
        ASSERT_FALSE(o.atck.empty());
        EXPECT_EQ(s.atck[0], w.atck);
        EXPECT_EQ(o.atck[0], w.own_atck);
        EXPECT_EQ(s.calls, w.calls);
        EXPECT_EQ(s.voices.size(), o.voices.size() + (w.voice ? 1 : 0));
        if (w.voice) {
            EXPECT_TRUE(has(s.voices, w.voice));
            EXPECT_FALSE(has(o.voices, w.voice));
        }
        EXPECT_EQ(s.barrel_nos, w.barrel);
    }
}

// The departures: the entrance's voice at its stand step and its landing without the fall's
// sound; flight without the take-off's effects; the kick throw without its quake; the
// crouching heavy punch a plain normal.
TEST(Pl2eRows, TheSiblingsDepartures)
{
    MoveCase in{.what = "entrance", .frames = 400, .setup = entrance};
    const RowRun s_in = run_on(in, PL2E_SET_APPEAR, true),
                 o_in = run_on(in, PL2E_SET_APPEAR, false);
    EXPECT_EQ(s_in.nos, o_in.nos) << "the same steps";
    // What one run requested and the other did not, request by request.
    auto minus = [](std::vector<u32> a, const std::vector<u32>& b) {
        for (u32 x : b)
            if (auto i = std::find(a.begin(), a.end(), x); i != a.end()) a.erase(i);
        return a;
    };
    const std::vector<u32> sib_only = minus(s_in.sounds, o_in.sounds);
    ASSERT_EQ(sib_only.size(), 1u);
    EXPECT_EQ(sib_only[0] >> 16 & 0xFF, 10u) << "the stand step's voice";
    EXPECT_FALSE(minus(o_in.sounds, s_in.sounds).empty()) << "the fall's sound";
    EXPECT_EQ(s_in.calls, (std::vector<std::string>{"effect 1 0", "effect 0 0"}));

    MoveCase fly{.what = "fly", .frames = 60, .setup = started(SP_FLY)};
    const RowRun s_fly = run_on(fly, PL2E_SET_FLY, true), o_fly = run_on(fly, PL2E_SET_FLY, false);
    EXPECT_EQ(s_fly.nos, o_fly.nos);
    EXPECT_TRUE(s_fly.calls.empty()) << "no jets, no glow";
    EXPECT_EQ(s_fly.effects, 0);
    EXPECT_EQ(o_fly.effects, 2);

    MoveCase th{.what = "kick throw", .frames = 200, .setup = kick_throw};
    const RowRun s_th = run_on(th, PL2E_SET_THROW, true), o_th = run_on(th, PL2E_SET_THROW, false);
    EXPECT_EQ(s_th.nos, o_th.nos);
    EXPECT_EQ(o_th.quake, 3);
    EXPECT_EQ(s_th.quake, 0);
    EXPECT_EQ(s_th.calls, (std::vector<std::string>{"shot 1 9"}));

    MoveCase chp{
        .what = "crouching heavy punch", .pad = {C_D, C_D, C_D | IN_HP, C_D}, .frames = 150};
    const RowRun s_hp = run_on(chp, PL2E_SET_CROUCH_P, true),
                 o_hp = run_on(chp, PL2E_SET_CROUCH_P, false);
    ASSERT_FALSE(s_hp.atck.empty());
    EXPECT_EQ(s_hp.atck[0], 8);
    EXPECT_FALSE(s_hp.beam);
    EXPECT_TRUE(o_hp.beam);

    MoveCase shk{.what = "standing heavy kick", .pad = {IN_HK, 0}, .frames = 60};
    EXPECT_EQ(run_on(shk, PL2E_SET_STAND_K, true).calls, (std::vector<std::string>{"shot 1 4"}));
}
} // namespace home
