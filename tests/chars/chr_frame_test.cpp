// The move-set frame on the kit, on a test character with the reference values (the
// table-form normals with a second hit, the check's gate and an air-dash tail, the hop dash
// and the run dash, the special launcher and the special tag-in kick, the win poses by
// nlRand with their palette step, the taunt's start, the snapback on any flag, the throw
// set-up that faces the pair), and its robustness rows.
#include "game/chars/common/chr_move.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_dat.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/std_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
using fx::FX_CHR;

constexpr u16 F = C_F, B = C_B, D = C_D, U = C_U;
constexpr u16 LP = IN_LP, HP = IN_HP, HK = IN_HK;

// ---- the test character -----------------------------------------------------------------
enum { SP_T_KICK = 0, SP_CARD = 1, SP_TAUNT = 6, SP_UPPER = 15, SP_SNAPBACK = 16, SP_COUNT = 17 };
// The robustness rows run the dashes and the throws as special moves of these numbers (the
// sweep follows a special move from its start to its end).
enum { SP_HOP = 2, SP_HOP_BACK = 3, SP_RUN = 4, SP_THROW_P = 5, SP_THROW_K = 7 };
enum { SET_DASH = 2, SET_THROW = 15, SET_WIN = 19, SET_CMD = 20, SET_SPEC = 21 };
enum { ST_CARD = 1, ST_PAIR = 2 };
enum { ATCK_SP = 40 };

constexpr auto com_card = com_nml(3, COM_GROUND, SP_CARD, {C_D, C_DF, C_F, C_P});
constexpr auto com_pair = com_sw(SP_CARD, {C_P});

// Both punches start the card on the ground only: in the air they are the air dash's.
s32 pair_cond(PlayerWork* p)
{
    return p->posture == 2 ? CK_REFUSE : CK_GO;
}
const ChrComRow com_rows[] = {
    {com_nml_ck, &com_card, ST_CARD, SP_CARD, SP_CARD, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {chr_sw_now_ck, &com_pair, ST_PAIR, SP_CARD, SP_CARD, ACT_SPECIAL, 0, 0, pair_cond},
};

u8 gate_now = GATE_ALL;
u8 fr_gate(PlayerWork*)
{
    return gate_now;
}

extern const ChrSnap snap;
extern const ChrTaunt taunt;
// The air dash's tail: how often it fired, and whether the snapback's check ran after it in
// the same chain.
u32 dashes, snap_after_dash;
bool dash_now;
s32 air_dash_ck(PlayerWork* p)
{
    dash_now = pl_air_dash_sw_ck(p) != 0;
    dashes += dash_now;
    return dash_now;
}
s32 snapback_ck(PlayerWork* p)
{
    snap_after_dash += dash_now;
    return chr_snapback_ck(p, &snap);
}
s32 taunt_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
ChrTailFn* const com_tail[] = {air_dash_ck, snapback_ck, taunt_ck};
const ChrComList com_list = {com_rows, 2, com_tail, 3, fr_gate};

constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.row[NML_STAND][0][1].atck2 = 25; /* the medium standing punch hits twice */
    return t;
}
const ChrNmlTbl nml_tbl = nml_make();

const ChrHop hop = {15.833333f, -0.3125f,      6.428571f, -0.535714f,     HOP_START_HELD,
                    0,          HOP_KEEP_ANIM, 0,         HOP_LAND_STAND, SET_DASH,
                    2,          HOP_NO_DUST,   0x34};
const ChrHop hop_back = {-15.833333f, 0.3125f,       6.428571f, -0.535714f,     HOP_START_HELD,
                         0,           HOP_KEEP_ANIM, 0,         HOP_LAND_STAND, SET_DASH,
                         3,           HOP_NO_DUST,   0x34};
const ChrDash run = {10.0f, 0.0f, 1, 6.6666665f, 0.0f, SET_DASH, 2, 1, DASH_END};
bool run_form = false; /* the dash slot plays the run in place of the hop */

const ChrUpper upper = {SET_CMD, 5, 75, 0x16, 5, 0};
const ChrTKick t_kick = {30.0f, 4.285714f, -0.803571f, 51,      SET_CMD,
                         2,     SET_CMD,   3,          nullptr, TK_DUST};
ChrTKick sp_t_kick_make()
{
    ChrTKick k = t_kick;
    k.spd_y = 0.267857f;
    k.sp = 1;
    return k;
}
const ChrTKick sp_t_kick_rec = sp_t_kick_make();
const ChrSpUpper sp_upper_rec = {SET_SPEC, 21, 8, 76};
const u8 win_ko[2] = {0, 1};
const u8 win_tbl[5] = {0, 3, 2, 3, 3};
const ChrWin win = {SET_WIN, win_ko, 2, win_tbl, 5, WIN_NL_RAND | WIN_KO_COLOR};
const ChrTaunt taunt = {SP_TAUNT, SET_CMD, 4, TAUNT_FLOOR};
const ChrSnap snap = {SP_SNAPBACK,
                      74,
                      SET_SPEC,
                      22,
                      {-26.666666f, 171.42857f},
                      0.0f,
                      SNAP_COLOR | SNAP_END_FIRST,
                      0,
                      nullptr,
                      nullptr,
                      0,
                      0xFF};
const ChrTeam team = {{5, 5, 5}, {1, 3, SP_UPPER}, {TEAM_HEAVY, TEAM_LIGHT, TEAM_HEAVY}};

const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, 0, 0.0f},
    {0, 1, 1, 0.0f},
    {2, 1, 2, 137.14285f},
};
const ChrThrow throw_kinds[3] = {
    {SET_THROW, 0, 30, 0, {-90.0f, 154.28571f}},
    {SET_THROW, 1, 31, 0, {-60.0f, 120.0f}},
    {SET_THROW, 2, 32, THR_AIR, {36.666664f, 377.14285f}},
};
const ChrThrowTbl throws = {throw_cks, 3, throw_kinds, 3, {0.0f, 0.0f}, 0.0f, THR_SET_FACE};

void sp_t_kick(PlayerWork* p)
{
    chr_t_kick(p, &sp_t_kick_rec);
}
void sp_card(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_sp_stand_set(p);
        chr_arm(p, ATCK_SP);
        pl_char_set(p, SET_SPEC, 1);
        return;
    }
    chr_play_stand(p);
}
void sp_taunt(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}
void sp_upper(PlayerWork* p)
{
    chr_sp_upper(p, &sp_upper_rec);
}
void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
void sp_hop(PlayerWork* p)
{
    chr_hop(p, p->sp_no == SP_HOP ? &hop : &hop_back);
}
void sp_run(PlayerWork* p)
{
    chr_dash(p, &run);
}
void sp_throw(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        PlayerWork* v = &pl_work[1];
        p->routine_no[2] = 1;
        p->catch_partner = v;
        p->throw_attr = p->sp_no == SP_THROW_P ? 0 : 1;
        p->dir = 1;
        chr_catch_set(p, v, &throws);
        return;
    }
    chr_catch(p, &throws);
}
ChrFn* const sp_tbl[SP_COUNT] = {
    sp_t_kick,   /* 0 */
    sp_card,     /* 1 */
    sp_hop,      /* 2 */
    sp_hop,      /* 3 */
    sp_run,      /* 4 */
    sp_throw,    /* 5 */
    sp_taunt,    /* 6 */
    sp_throw,    /* 7 */
    chr_neutral, /* 8 */
    chr_neutral, /* 9 */
    chr_neutral, /* 10 */
    chr_neutral, /* 11 */
    chr_neutral, /* 12 */
    chr_neutral, /* 13 */
    chr_neutral, /* 14 */
    sp_upper,    /* 15 */
    sp_snapback, /* 16 */
};

s32 fr_main(PlayerWork*)
{
    return 0;
}
s32 fr_com_ck(PlayerWork* p)
{
    dash_now = false;
    return chr_com_ck(p, &com_list);
}
s32 fr_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
s32 fr_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}
s32 fr_dash(PlayerWork* p)
{
    return run_form ? chr_dash(p, &run) : chr_hop(p, &hop);
}
s32 fr_noki(PlayerWork* p)
{
    return chr_hop(p, &hop_back);
}
s32 fr_appear(PlayerWork* p)
{
    return chr_appear(p, 18, 0);
}
s32 fr_win(PlayerWork* p)
{
    return chr_win(p, &win);
}
s32 fr_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
PlayerWork* fr_catch_ck(PlayerWork* p)
{
    return chr_catch_ck(p, &throws);
}
void fr_catch_set(PlayerWork* p, PlayerWork* v)
{
    chr_catch_set(p, v, &throws);
}
s32 fr_catch(PlayerWork* p)
{
    return chr_catch(p, &throws);
}
void fr_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}
PlayerWork* fr_delay_ck(PlayerWork*)
{
    return nullptr;
}
s32 fr_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}
s32 fr_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}
s32 fr_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
s32 fr_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
PlTblFn* const fr_tbl[PLT_USED] = {
    PLT_FN(fr_main),
    PLT_FN(fr_com_ck),
    PLT_FN(fr_atck_set),
    PLT_FN(fr_atck),
    PLT_FN(fr_dash),
    PLT_FN(fr_noki),
    PLT_FN(fr_appear),
    PLT_FN(fr_win),
    PLT_FN(fr_sp_atck),
    PLT_FN(fr_catch_ck),
    PLT_FN(fr_catch_set),
    PLT_FN(fr_catch),
    PLT_FN(fr_hold),
    PLT_FN(fr_delay_ck),
    PLT_FN(fr_t_kick),
    PLT_FN(fr_upper),
    PLT_FN(fr_sp_unison),
    PLT_FN(fr_sp_unison),
    PLT_FN(fr_sp_assist),
    PLT_FN(fr_sp_assist),
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

void install(PlayerWork* p)
{
    pl_tbl_copy(p, fr_tbl);
    gate_now = GATE_ALL;
    run_form = false;
    dashes = snap_after_dash = 0;
}

// The fixture's frames (its hit-box sets, the grab box among them), then the character's.
void fr_data(MoveData& m)
{
    fx::data(m);
    const MoveFrame plain{.time = 3};
    m.anim(SET_DASH, 0, {{.time = 2, .flag = 1}, {.time = 2, .flag = 1}, {.time = 2}, plain});
    m.anim(SET_DASH, 1, {{.time = 2, .flag = 1}, {.time = 2, .flag = 1}, {.time = 2}, plain});
    m.anim(SET_DASH, 2, {plain, plain, plain});
    m.anim(SET_DASH, 3, {plain, plain, plain});
    for (u32 set = 7; set <= 12; set++)
        for (u32 no = 0; no < 3; no++) m.anim(set, no, {plain, {.time = 3, .flag = 1}, plain});
    for (u32 no = 0; no < 4; no++)
        m.anim(SET_WIN, no, {{.time = 2}, {.time = 2, .trigger = 3}, {.time = 30}});
    m.anim(SET_CMD, 2, {{.time = 90}});
    m.anim(SET_CMD, 3, {plain, plain});
    m.anim(SET_CMD, 4, {plain, plain});
    m.anim(SET_CMD, 5, {plain, plain});
    m.anim(SET_SPEC, 1, {plain, plain});
    m.anim(SET_SPEC, 21, {plain, plain, plain});
    m.anim(SET_SPEC, 22, {plain, {.time = 2, .flag = 1}, plain});
    for (u32 no = 0; no < 3; no++) m.anim(SET_THROW, no, {plain, {.time = 3, .flag = 1}, plain});
}

MoveCase with(MoveCase c)
{
    auto own_setup = c.setup;
    c.setup = [own_setup](PlayerWork* p) {
        install(p);
        if (own_setup) own_setup(p);
    };
    auto own_data = c.data;
    c.data = [own_data](MoveData& m) {
        fr_data(m);
        if (own_data) own_data(m);
    };
    return c;
}
void data_hook(u8 chr, PlDatOpts& o)
{
    if (chr != FX_CHR) return;
    MoveData m;
    fr_data(m);
    move_data_apply(m, &o);
}
PlayerWork* fr_start()
{
    FightOpts o;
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
u32 sounds_of(const MoveRecorder& r, u32 no)
{
    u32 n = 0;
    for (const MoveRec& m : r.recs())
        for (u32 s : m.sounds) n += (s >> 16) == no && (s & 0xFF00) == 0x3C00;
    return n;
}
std::vector<MoveRec> frames_of(const MoveRecorder& r, u8 act)
{
    std::vector<MoveRec> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act) v.push_back(m);
    return v;
}
} // namespace

// ---- normal attacks ---------------------------------------------------------------------

// The table form gives the per-button numbers: by stance and button the set (stand punch 7,
// stand kick 8, crouch 9 and 10, jump 11 and 12), the strength its number, attack numbers
// 0-17 in sixes by stance, the button's chain row and the sounds 0x14-0x16.
TEST(ChrFrame, TheTableFormIsThePerButtonNumbers)
{
    constexpr ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    const u8 sets[NML_STANCES][2] = {{7, 8}, {9, 10}, {11, 12}};
    const u8 base[NML_STANCES][2] = {{0, 3}, {6, 9}, {12, 15}};
    const u8 chain[2][3] = {{LP_TBL, MP_TBL, HP_TBL}, {LK_TBL, MK_TBL, HK_TBL}};
    for (int st = 0; st < NML_STANCES; st++)
        for (int k = 0; k < 2; k++)
            for (int s = 0; s < 3; s++) {
                SCOPED_TRACE(testing::Message() << st << " " << k << " " << s);
                const ChrNml& n = t.row[st][k][s];
                EXPECT_EQ(n.set, sets[st][k]);
                EXPECT_EQ(n.no, s);
                EXPECT_EQ(n.atck, base[st][k] + s);
                EXPECT_EQ(n.chain, chain[k][s]);
                EXPECT_EQ(n.phase | n.flags, 0);
                EXPECT_EQ(n.move, nullptr);
                EXPECT_EQ(n.atck2, NML_NO_ATCK2);
            }
    EXPECT_EQ(t.chain, &chr_chain_up_sj);
    EXPECT_EQ(t.levers, 0);
    EXPECT_EQ(t.se[0], 0x14);
    EXPECT_EQ(t.se[1], 0x15);
    EXPECT_EQ(t.se[2], 0x16);
}

// Through a fight: a press starts the row's animation, attack and sound, with the chain
// table of its stance: a jump's from the j_ set, a super jump's from the sj_ set.
TEST(ChrFrame, APressPlaysItsTableRow)
{
    const ChainSet& cs = chr_chain_up_sj;
    auto jump = [](std::vector<u16> take_off, u16 button) {
        std::vector<u16> w = take_off;
        for (int k = 0; k < 8; k++) w.push_back(0);
        w.push_back(button);
        w.push_back(0);
        return w;
    };
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 set, no, atck, se;
        const u8* chain;
    };
    const Row rows[] = {
        {"stand light punch", {LP, 0}, 7, 0, 0, 0x14, cs.gr[LP_TBL].to},
        {"crouch heavy kick", {static_cast<u16>(D | HK), D}, 10, 2, 11, 0x16, cs.gr[HK_TBL].to},
        {"jump light kick", jump({U, U}, IN_LK), 12, 0, 15, 0x14, cs.j[LK_TBL].to},
        {"super jump heavy punch", jump({D, D, U, U}, HP), 11, 2, 14, 0x16, cs.sj[HP_TBL].to},
    };
    for (const Row& row : rows) {
        const u8* chain = nullptr;
        MoveCase c{.what = row.what, .pad = row.pad, .frames = 20};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_NML_ATCK && !chain) chain = p->chain_tbl;
        };
        c.check = [&](const MoveRecorder& r) {
            const int k = r.first_act(ACT_NML_ATCK);
            ASSERT_GE(k, 0);
            const MoveRec& m = r.recs()[k];
            EXPECT_EQ(m.anim_set, row.set);
            EXPECT_EQ(m.anim_no, row.no);
            EXPECT_EQ(m.atck_no, row.atck);
            EXPECT_EQ(sounds_of(r, row.se), 1u);
            EXPECT_EQ(chain, row.chain);
        };
        run_move_cases(FX_CHR, {with(c)});
    }
}

// A second hit arms its attack once, on its flagged frame, the flag consumed; a row without
// one leaves the attack and the flag alone.
TEST(ChrFrame, ASecondHitOnItsFlaggedFrameOnce)
{
    for (u8 strength : {1, 0}) {
        u16 cnt0 = 0;
        std::vector<u8> flags;
        MoveCase c{.what = strength ? "medium" : "light", .frames = 12};
        c.setup = [&, strength](PlayerWork* p) {
            install(p);
            p->strength = strength;
            p->atck_kick = 0;
            p->posture = 0;
            p->atck_type = 0;
            cnt0 = vs_sys_work.atck_cnt[0];
            nml_atck_set(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            flags.push_back(p->act == ACT_NML_ATCK ? p->frame.flag : 0);
        };
        c.check = [&, strength](const MoveRecorder& r) {
            const std::vector<MoveRec>& v = r.recs();
            ASSERT_GE(v.size(), 6u);
            EXPECT_EQ(v[0].atck_no, strength);
            size_t armed = 0, flagged = 0;
            for (size_t i = 1; i < v.size(); i++) {
                armed += v[i].atck_no != v[i - 1].atck_no;
                flagged += flags[i] != 0;
            }
            EXPECT_EQ(armed, strength ? 1u : 0u);
            EXPECT_EQ(v.back().atck_no, strength ? 25 : 0);
            EXPECT_EQ(flagged, strength ? 0u : 3u) << "the flag consumed, or left";
            EXPECT_EQ(static_cast<u16>(vs_sys_work.atck_cnt[0] - cnt0), strength ? 2 : 1);
        };
        run_move_cases(FX_CHR, {with(c)});
    }
}

// ---- the command check ------------------------------------------------------------------
namespace {
u32 rows_tried, tails_tried;
s32 counted(PlayerWork*, const u8*, ComState*)
{
    rows_tried++;
    return 0;
}
s32 counted_tail(PlayerWork*)
{
    tails_tried++;
    return 0;
}
} // namespace

// The gate's four answers: the whole chain; the team super's check skipped (a request for it
// goes unanswered); the rows and tails skipped too (an assist and the super jump still
// answer); nothing at all (the slot answers 0, the super jump is not looked at).
TEST(ChrFrame, TheGateOfTheCheck)
{
    static const ChrComRow row = {counted, nullptr, 1, 1, 1, ACT_SPECIAL, 0, 0, nullptr};
    static ChrTailFn* const tail[] = {counted_tail};
    struct Row {
        u8 gate;
        s32 req; /* a CPU request, 0 none */
        bool sjump;
        s32 answer;
        bool combi;
        u32 rows, tails;
    };
    const Row rows[] = {
        {GATE_ALL, REQ_V_COMBI, false, 1, true, 0, 0},
        {GATE_ALL, 0, true, 1, false, 1, 1},
        {GATE_NO_COMBI, REQ_V_COMBI, false, 0, false, 1, 1},
        {GATE_TEAM, REQ_V_COMBI, false, 0, false, 0, 0},
        {GATE_TEAM, REQ_ASSIST, false, 1, false, 0, 0},
        {GATE_TEAM, 0, true, 1, false, 0, 0},
        {GATE_NONE, REQ_ASSIST, true, 0, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "gate " << int(r.gate) << " request " << r.req);
        PlayerWork* p = fr_start();
        ASSERT_NE(p, nullptr);
        fh_frame();
        vs_sys_work.gauge_lv[0] = 1;
        gate_now = r.gate;
        const ChrComList l = {&row, 1, tail, 1, fr_gate};
        rows_tried = tails_tried = 0;
        p->change = 0;
        p->cpu = r.req != 0;
        p->req_flag = r.req != 0;
        p->req_move = static_cast<u8>(r.req);
        ComState* sj = &p->eng_com[ENG_SJUMP];
        sj->result = 0;
        if (r.sjump) {
            sj->phase = 1; /* a down within the window */
            sj->timer = 10;
            p->sw_new = IN_UP;
        }
        EXPECT_EQ(chr_com_ck(p, &l) != 0, r.answer != 0);
        EXPECT_EQ(p->change == 4, r.combi) << "the team super";
        EXPECT_EQ(rows_tried, r.rows);
        EXPECT_EQ(tails_tried, r.tails);
        EXPECT_EQ(sj->result == 2, r.sjump && r.gate != GATE_NONE) << "the super jump";
        p->cpu = p->req_flag = 0;
    }
}

// An air dash is a tail between the rows and the snapback: both punches on the ground start
// the row's move; in a jump the row refuses them and the air dash takes them, ending the
// chain before the snapback's check.
TEST(ChrFrame, AnAirDashTailAfterTheRows)
{
    std::vector<u16> jump = {U, U, U};
    for (int k = 0; k < 14; k++) jump.push_back(0);
    jump.push_back(static_cast<u16>(LP | HP));
    jump.push_back(0);
    MoveCase air{.what = "in the air", .pad = jump, .frames = 30};
    air.check = [&](const MoveRecorder& r) {
        EXPECT_GE(r.first_act(ACT_AIR_DASH), 0) << "the air dash";
        EXPECT_LT(r.first_act(ACT_SPECIAL), 0) << "not the row's move";
        EXPECT_EQ(dashes, 1u) << "by the tail";
        EXPECT_EQ(snap_after_dash, 0u) << "the chain ends there";
    };
    MoveCase ground{.what = "on the ground",
                    .pad = {static_cast<u16>(LP | HP), 0},
                    .frames = 4,
                    .act = ACT_SPECIAL,
                    .sp_no = SP_CARD};
    run_move_cases(FX_CHR, {with(air), with(ground)});
}

// ---- dashes -----------------------------------------------------------------------------

// The hop dash frame by frame: the take-off while its flag is set (or to its end when every
// frame is flagged), the hop at its speeds, the position moving by the old speed, the landing
// on the floor with its own animation and sound 0x34 and no dust, standing still to its end.
TEST(ChrFrame, TheHopDashByFrame)
{
    struct Row {
        const char* what;
        u16 lever;
        u8 act;
        const ChrHop* h;
        u8 land_no;
        bool all_flagged;
        size_t take_off; /* frames before the hop */
        bool room_behind;
    };
    const Row rows[] = {
        {"dash", F, ACT_DASH, &hop, 2, false, 4, false},
        {"back dash", B, ACT_BACK_DASH, &hop_back, 3, false, 4, true},
        {"dash, every take-off frame flagged", F, ACT_DASH, &hop, 2, true, 9, false},
    };
    for (const Row& row : rows) {
        MoveCase c{.what = row.what, .pad = {row.lever, 0, row.lever, 0}, .frames = 80};
        c.setup = [&row](PlayerWork* p) {
            install(p);
            p->weight = 0;
            p->armor = 0;
            if (!row.room_behind) return;
            // Room behind for the back dash: the pair close by, nearer the stage's far end.
            p->pos[0] += fwd_of(p->face, 200.0f);
            pl_work[1].pos[0] = p->pos[0] + fwd_of(p->face, 50.0f);
        };
        if (row.all_flagged)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(SET_DASH, 0)->frames) f.flag = 1;
            };
        c.check = [&](const MoveRecorder& r) {
            const std::vector<MoveRec> v = frames_of(r, row.act);
            ASSERT_GT(v.size(), 10u);
            size_t hop_at = 0;
            while (hop_at < v.size() && v[hop_at].rb[2] != 3) hop_at++;
            ASSERT_LT(hop_at, v.size());
            EXPECT_GE(hop_at + 1, row.take_off - 1);
            EXPECT_LE(hop_at, row.take_off) << "the take-off";
            const MoveRec& h = v[hop_at];
            const u8 face = h.face;
            EXPECT_FLOAT_EQ(h.spd[0], fwd_of(face, row.h->spd_x));
            EXPECT_FLOAT_EQ(h.acc[0], fwd_of(face, row.h->acc_x));
            EXPECT_FLOAT_EQ(h.spd[1], 6.428571f);
            EXPECT_FLOAT_EQ(h.acc[1], -0.535714f);
            size_t land = hop_at + 1;
            for (; land < v.size() && v[land].rb[2] == 3; land++) {
                EXPECT_FLOAT_EQ(v[land].pos[0], v[land - 1].pos[0] + v[land - 1].spd[0]);
                EXPECT_FLOAT_EQ(v[land].spd[0], v[land - 1].spd[0] + v[land - 1].acc[0]);
            }
            ASSERT_LT(land, v.size());
            EXPECT_EQ(v[land].rb[2], 4);
            EXPECT_EQ(v[land].anim_set, SET_DASH);
            EXPECT_EQ(v[land].anim_no, row.land_no);
            EXPECT_FLOAT_EQ(v[land].pos[1], pl_work[0].floor_y);
            for (size_t i = land + 1; i < v.size(); i++)
                EXPECT_FLOAT_EQ(v[i].pos[0], v[land].pos[0]) << "the landing stands still";
            EXPECT_EQ(sounds_of(r, 0x34), 1u) << "the landing's sound, no dust";
            EXPECT_EQ(r.recs().back().act, ACT_STAND);
            EXPECT_EQ(r.recs().back().spd[0], 0.0f);
        };
        run_move_cases(FX_CHR, {with(c)});
    }
}

// The run dash by timer and animation: after the take-off 10.0 toward the facing side for
// one frame, then 6.6666665 with the stop's animation to its end; a take-off flagged on
// every frame runs at its end.
TEST(ChrFrame, TheRunDashByTimerAndAnimation)
{
    for (bool all_flagged : {false, true}) {
        MoveCase c{.what = all_flagged ? "every frame flagged" : "the data's flags",
                   .pad = {F, 0, F, 0},
                   .frames = 60};
        c.setup = [](PlayerWork* p) {
            install(p);
            run_form = true;
        };
        if (all_flagged)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(SET_DASH, 0)->frames) f.flag = 1;
            };
        c.check = [&](const MoveRecorder& r) {
            const std::vector<MoveRec> v = frames_of(r, ACT_DASH);
            size_t k = 0;
            while (k < v.size() && v[k].rb[2] < 2) k++;
            ASSERT_LT(k + 2, v.size());
            EXPECT_LE(k, all_flagged ? 9u : 4u) << "the take-off";
            EXPECT_GE(k + 1, all_flagged ? 8u : 3u);
            EXPECT_FLOAT_EQ(v[k].spd[0], fwd_of(v[k].face, 10.0f));
            EXPECT_EQ(v[k + 1].rb[2], 5) << "one frame of the run";
            EXPECT_FLOAT_EQ(v[k + 1].spd[0], fwd_of(v[k].face, 6.6666665f));
            EXPECT_EQ(v[k + 1].anim_set, SET_DASH);
            EXPECT_EQ(v[k + 1].anim_no, 2);
            EXPECT_FLOAT_EQ(v[k + 2].pos[0], v[k + 1].pos[0] + v[k + 1].spd[0]);
            EXPECT_EQ(r.recs().back().act, ACT_STAND);
        };
        run_move_cases(FX_CHR, {with(c)});
    }
}

// ---- the launcher's and the tag-in kick's special forms ----------------------------------

// The special launcher (an assist's move): its animation and attack 8, a variable counter's
// 76; standing at its end.
TEST(ChrFrame, TheSpecialLauncher)
{
    for (u8 team_move : {0, 3}) {
        MoveCase c{.what = team_move ? "a variable counter" : "an assist", .frames = 14};
        c.setup = [team_move](PlayerWork* p) {
            install(p);
            p->assist_type = 2;
            pl_tbl_call(p, PLT_SP_ASSIST);
            p->team_move = team_move;
        };
        c.check = [team_move](const MoveRecorder& r) {
            const MoveRec& m = r.recs()[0];
            EXPECT_EQ(m.act, ACT_SPECIAL);
            EXPECT_EQ(m.sp_no, SP_UPPER);
            EXPECT_EQ(m.anim_set, SET_SPEC);
            EXPECT_EQ(m.anim_no, 21);
            EXPECT_EQ(m.atck_no, team_move == 3 ? 76 : 8);
            EXPECT_EQ(r.recs().back().act, ACT_STAND);
        };
        run_move_cases(FX_CHR, {with(c)});
    }
}

// The special tag-in kick leaves the colour as it is at its start and its end; the plain one
// resets it.
TEST(ChrFrame, TheSpecialTagInKickCallsNoPalette)
{
    PlayerWork* p = fr_start();
    ASSERT_NE(p, nullptr);
    const s16 own = col_no_tbl[p->slot & 7];
    const s16 other = static_cast<s16>(own + 8);
    p->pal_no = other;
    pl_tbl_call(p, PLT_T_KICK);
    EXPECT_EQ(p->pal_no, own) << "the plain kick";

    MoveCase c{.what = "the special kick", .frames = 120};
    c.setup = [other](PlayerWork* p) {
        install(p);
        p->pal_no = other;
        p->sp_no = SP_T_KICK;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
    c.data = [](MoveData& m) { m.anim(SET_CMD, 2, {{.time = 12}}); };
    c.each = [other](PlayerWork* p, const MoveRecorder&) { EXPECT_EQ(p->pal_no, other); };
    c.check = [](const MoveRecorder& r) {
        EXPECT_FLOAT_EQ(r.recs()[0].spd[1], 0.267857f);
        EXPECT_EQ(r.recs()[0].atck_no, 51);
        bool landed = false;
        for (const MoveRec& m : r.recs())
            landed = landed || (m.anim_set == SET_CMD && m.anim_no == 3);
        EXPECT_TRUE(landed);
        EXPECT_NE(r.recs().back().act, ACT_SPECIAL) << "ended";
    };
    run_move_cases(FX_CHR, {with(c)});
}

// ---- the win poses, the taunt, the snapback ---------------------------------------------
namespace {
PlayerWork* win_start(PlayerWork* p, u8 kind)
{
    vs_sys_work.state = VS_WIN;
    vs_sys_work.winner = 0;
    vs_sys_work.members[0] = 1;
    pl_act_set(p, ACT_WIN);
    p->param = kind;
    pl_tbl_call(p, PLT_WIN);
    return p;
}
} // namespace

// A knock-out win's pose by nlRand's bit 0 (set: pose 0), one draw a pose; the others by
// their kind.
TEST(ChrFrame, WinPosesByNlRand)
{
    PlayerWork* p = fr_start();
    ASSERT_NE(p, nullptr);
    for (u32 seed : {1u, 2u, 3u, 4u, 5u}) {
        nlRandomSeed(seed);
        const int bit = nlRand() & 1;
        const int next = nlRand();
        nlRandomSeed(seed);
        win_start(p, 0);
        EXPECT_EQ(p->anim_no, bit ? 0 : 1) << seed;
        EXPECT_EQ(nlRand(), next) << "one draw";
    }
    const u8 want[5] = {0, 3, 2, 3, 3};
    for (u8 kind = 1; kind < 5; kind++) {
        win_start(p, kind);
        EXPECT_EQ(p->anim_no, want[kind]) << int(kind);
    }
}

// The knock-out pose's palette step: on a frame naming a colour, row 2 takes special row
// col_no x 5 + trigger - 1, the byte cleared; a time win leaves it. pl_win_end_ck cuts the
// pose at once.
TEST(ChrFrame, TheWinPalettesStepAndItsEnd)
{
    struct Row {
        u8 kind, col_no;
        bool step;
    };
    const Row rows[] = {{0, 0, true}, {0, 1, true}, {2, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(row.kind) << " colour " << int(row.col_no));
        u16 want[16] = {}, sentinel[16];
        for (int k = 0; k < 16; k++) sentinel[k] = static_cast<u16>(0x7A00 + k);
        bool stepped = false;
        u8 trigger_left = 0xFF;
        MoveCase c{.what = "win", .frames = 8};
        c.setup = [&](PlayerWork* p) {
            install(p);
            p->col_no = row.col_no;
            const u32 src = row.col_no * 5u + 3u - 1u;
            const u8* pal =
                p->pal_data.get() + p->pal_rows * PLDAT_PAL_COLOUR + PLDAT_PAL_SPECIAL + 32 * src;
            memcpy(want, pal, sizeof want);
            memcpy(col_work[p->pal_no + 2].col, sentinel, sizeof sentinel);
            win_start(p, row.kind);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == 3) trigger_left = p->frame.trigger;
            stepped = stepped || memcmp(col_work[p->pal_no + 2].col, sentinel, 32) != 0;
        };
        c.check = [&](const MoveRecorder&) {
            EXPECT_EQ(stepped, row.step);
            EXPECT_EQ(trigger_left, row.step ? 0 : 3);
            if (row.step) {
                EXPECT_EQ(memcmp(col_work[pl_work[0].pal_no + 2].col, want, 32), 0);
            }
        };
        run_move_cases(FX_CHR, {with(c)});
    }
    PlayerWork* p = fr_start();
    ASSERT_NE(p, nullptr);
    win_start(p, 0);
    vs_sys_work.state = VS_END_WAIT;
    pl_tbl_call(p, PLT_WIN);
    EXPECT_EQ(p->act, ACT_STAND) << "cut by the pose's end";
}

// The taunt starts on the floor, standing, with no motion.
TEST(ChrFrame, TheTauntsStart)
{
    PlayerWork* p = fr_start();
    ASSERT_NE(p, nullptr);
    p->pos[1] = p->floor_y + 60.0f;
    p->posture = 1;
    p->spd[0] = 3.0f;
    p->acc[1] = -1.0f;
    p->sp_no = SP_TAUNT;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_SPECIAL);
    pl_tbl_call(p, PLT_SP_ATCK);
    EXPECT_FLOAT_EQ(p->pos[1], p->floor_y);
    EXPECT_EQ(p->posture, 0);
    EXPECT_EQ(p->spd[0], 0.0f);
    EXPECT_EQ(p->acc[1], 0.0f);
    EXPECT_EQ(p->anim_set, SET_CMD);
    EXPECT_EQ(p->anim_no, 4);
}

// The snapback flashes on any flag, bit 7 or not, and once a move: a flagged frame the
// animation loops back to spends one level only.
TEST(ChrFrame, TheSnapbackOnAnyFlagOnce)
{
    struct Row {
        const char* what;
        std::vector<MoveFrame> frames;
        bool every; /* the flag shown again on every frame, as a looping frame would */
    };
    const Row rows[] = {
        {"flag 1", {{.time = 2}, {.time = 2, .flag = 1}, {.time = 2}}, false},
        {"flag 0x40", {{.time = 2}, {.time = 2, .flag = 0x40}, {.time = 2}}, false},
        {"a flag on every frame", {{.time = 2}, {.time = 2, .flag = 1}, {.time = 2}}, false},
    };
    for (const Row& row : rows) {
        MoveCase c{.what = row.what, .cpu_sp = REQ_SNAPBACK, .frames = 90};
        c.setup = [](PlayerWork* p) {
            install(p);
            vs_sys_work.gauge_lv[0] = 3;
        };
        c.data = [&](MoveData& m) { m.anim(SET_SPEC, 22, row.frames); };
        if (row.every)
            c.each = [](PlayerWork* p, const MoveRecorder&) {
                if (p->act == ACT_HYPER) p->frame.flag = 1;
            };
        c.check = [&](const MoveRecorder& r) {
            ASSERT_GE(r.first_act(ACT_HYPER), 0);
            EXPECT_EQ(vs_sys_work.gauge_lv[0], 2) << "one flash";
            EXPECT_NE(r.recs().back().act, ACT_HYPER) << "standing again";
        };
        run_move_cases(FX_CHR, {with(c)});
    }
}

// ---- throws -----------------------------------------------------------------------------

// The set-up faces the pair: the victim turned toward the thrower, a back lever turning both;
// the kind's own impact; the hit pause 10; the kind's animation; the camera left as it is.
TEST(ChrFrame, TheThrowSetUpFacesThePair)
{
    struct Row {
        u8 kind, dir, face;
    };
    const Row rows[] = {{0, 2, 1}, {0, 1, 1}, {1, 2, 0}, {1, 1, 0}, {2, 2, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << int(row.kind) << " lever " << int(row.dir)
                                        << " face " << int(row.face));
        PlayerWork* p = fr_start();
        ASSERT_NE(p, nullptr);
        PlayerWork* v = &pl_work[1];
        p->face = row.face;
        p->facing = row.face;
        v->face = row.face;
        v->facing = row.face;
        p->throw_attr = row.kind;
        p->dir = row.dir;
        scr_work.x_mode = 2;
        scr_work.y_mode = 3;
        pl_tbl_call_pair(p, PLT_CATCH_SET, v);
        const u8 back = row.dir & 1;
        EXPECT_EQ(p->face, row.face ^ back);
        EXPECT_EQ(p->facing, row.face ^ back);
        EXPECT_EQ(v->face, row.face ^ back ^ 1);
        EXPECT_EQ(v->facing, row.face ^ back ^ 1);
        EXPECT_EQ(p->catch_cnt, 10);
        EXPECT_EQ(p->anim_set, SET_THROW);
        EXPECT_EQ(p->anim_no, row.kind);
        EXPECT_EQ(scr_work.x_mode, 2) << "no camera call";
        EXPECT_EQ(scr_work.y_mode, 3);
        const f32* ofs = throw_kinds[row.kind].hit_ofs;
        const f32 x = p->facing ? p->pos[0] - ofs[0] : p->pos[0] + ofs[0];
        int sparks = 0;
        for (Work* w = work_top[7]; w; w = w->next.get())
            sparks += w->be_flag && w->pos[0] == x && w->pos[1] == p->pos[1] + ofs[1];
        EXPECT_GT(sparks, 0) << "the impact at the kind's offset";
    }
}

// A crouching fighter never throws: no row of its posture; standing, the heavy punch with a
// lever throws the opponent close by.
TEST(ChrFrame, ACrouchNeverThrows)
{
    for (u8 posture : {0, 1}) {
        PlayerWork* p = fr_start();
        ASSERT_NE(p, nullptr);
        fh_frame();
        PlayerWork* v = &pl_work[1];
        v->pos[0] = p->pos[0] + (p->face ? 40.0f : -40.0f);
        v->pos[1] = p->pos[1];
        fh_frame();
        p->posture = posture;
        p->atck_lever = IN_FORWARD;
        p->heavy_sw = 1;
        p->atck_kick = 0;
        EXPECT_EQ(pl_tbl_call_pl(p, PLT_CATCH_CK) != nullptr, posture == 0) << int(posture);
    }
}

// ---- robustness -------------------------------------------------------------------------
namespace {
RobustRow fr_row(const char* what, u8 sp, std::vector<std::pair<u32, u32>> anims,
                 std::function<void(PlayerWork*)> setup = nullptr)
{
    RobustRow r;
    r.what = what;
    r.chr = FX_CHR;
    r.sp = sp;
    r.anims = std::move(anims);
    r.strength_too = true;
    r.setup = [setup](PlayerWork* p) {
        install(p);
        if (setup) setup(p);
    };
    return r;
}
// A row the set-up starts: the special move sp on the ground, playing its first animation
// (as the engine starts a dash's), the opponent close by.
RobustRow started_row(const char* what, u8 sp, std::vector<std::pair<u32, u32>> anims)
{
    const std::pair<u32, u32> first = anims[0];
    return fr_row(what, sp, std::move(anims), [sp, first](PlayerWork* p) {
        pl_work[1].pos[0] = p->pos[0] + fwd_of(p->face, 40.0f);
        pl_char_set(p, first.first, first.second);
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    });
}
std::vector<RobustRow> robust_rows()
{
    std::vector<RobustRow> v;
    v.push_back(started_row("hop dash", SP_HOP, {{SET_DASH, 0}, {SET_DASH, 2}}));
    v.push_back(started_row("hop back dash", SP_HOP_BACK, {{SET_DASH, 1}, {SET_DASH, 3}}));
    v.push_back(started_row("run dash", SP_RUN, {{SET_DASH, 0}, {SET_DASH, 2}}));
    v.push_back(started_row("punch throw", SP_THROW_P, {{SET_THROW, 0}}));
    v.push_back(started_row("kick throw", SP_THROW_K, {{SET_THROW, 1}}));
    v.push_back(fr_row("taunt", SP_TAUNT, {{SET_CMD, 4}}));
    RobustRow snap_row = fr_row("snapback", REQ_SNAPBACK, {{SET_SPEC, 22}});
    snap_row.gauge = 1;
    v.push_back(snap_row);
    return v;
}
} // namespace

// Each row: every move ends within 2000 frames whatever bytes 0, 1, 10, 11, 16 and 17 (each
// at 0-255) and the strength hold, with 0, 2, 7 or 13 records left free, and the data as
// built looks nothing up past a table.
struct ChrFrameRobust : ::testing::TestWithParam<RobustRow> {};
TEST_P(ChrFrameRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    expect_robust(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Rows, ChrFrameRobust, ::testing::ValuesIn(robust_rows()),
                         [](const ::testing::TestParamInfo<RobustRow>& i) {
                             std::string n = i.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

} // namespace home
