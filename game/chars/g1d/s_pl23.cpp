/* Character 0x23's move file: its handler table, its commands and the order it checks them
   in, its tables, the dashes, the entrances, the win poses and the throws, then its special
   moves in their special-move order. It has no air dash, wall jump or local-area set-up.
   Three of its commands end on the start bit (0x8000) in place of a button: the two tumbles
   and the taunt hyper densetsu; its taunt may also be played while rising in the air. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl23.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pad.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl23 {
static s32 pl23_main(PlayerWork* p);
static s32 pl23_com_ck(PlayerWork* p);
static s32 pl23_atck_set(PlayerWork* p);
static s32 pl23_atck(PlayerWork* p);
static s32 pl23_dash(PlayerWork* p);
static s32 pl23_noki(PlayerWork* p);
static s32 pl23_appear(PlayerWork* p);
static s32 pl23_win(PlayerWork* p);
static s32 pl23_sp_atck(PlayerWork* p);
static PlayerWork* pl23_catch_ck(PlayerWork* p);
static void pl23_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl23_catch(PlayerWork* p);
static void pl23_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl23_delay_ck(PlayerWork* p);
static s32 pl23_t_kick(PlayerWork* p);
static s32 pl23_upper(PlayerWork* p);
static s32 pl23_sp_unison(PlayerWork* p);
static s32 pl23_sp_assist(PlayerWork* p);
static s32 pl23_sp_zero(PlayerWork* p);

static PlTblFn* const pl23_tbl[PLT_USED] = {
    PLT_FN(pl23_main),      /*  0 */
    PLT_FN(pl23_com_ck),    /*  1 */
    PLT_FN(pl23_atck_set),  /*  2 */
    PLT_FN(pl23_atck),      /*  3 */
    PLT_FN(pl23_dash),      /*  4 */
    PLT_FN(pl23_noki),      /*  5 */
    PLT_FN(pl23_appear),    /*  6 */
    PLT_FN(pl23_win),       /*  7 */
    PLT_FN(pl23_sp_atck),   /*  8 */
    PLT_FN(pl23_catch_ck),  /*  9 */
    PLT_FN(pl23_catch_set), /* 10 */
    PLT_FN(pl23_catch),     /* 11 */
    PLT_FN(pl23_hold),      /* 12 */
    PLT_FN(pl23_delay_ck),  /* 13 */
    PLT_FN(pl23_t_kick),    /* 14 */
    PLT_FN(pl23_upper),     /* 15 */
    PLT_FN(pl23_sp_unison), /* 16 pl23_sp_unison */
    PLT_FN(pl23_sp_unison), /* 17 pl23_sp_gattai: the same */
    PLT_FN(pl23_sp_assist), /* 18 */
    PLT_FN(pl23_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21: no air dash */
    nullptr,                /* 22: no wall jump */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 C_START = 0x8000;
constexpr u16 HYPER_BOTH = COM_ALL | COM_GROUND | COM_HYPER;
/* A sequence of four new presses, then light punch. */
static constexpr auto com_otoko =
    com_seq(4, COM_GROUND | COM_HYPER, SP_OTOKO, {C_HP, C_LK, C_B, C_LP, C_LP});
static constexpr auto com_shinkuu = com_nml(3, HYPER_BOTH, SP_SHINKUU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_rekka = com_nml(3, HYPER_BOTH, SP_REKKA, {C_D, C_DF, C_F, C_K});
static constexpr auto com_buraiken = com_nml(3, HYPER_BOTH, SP_BURAIKEN, {C_D, C_DB, C_B, C_K});
static constexpr auto com_kouryuu = com_nml(3, COM_GROUND, SP_KOURYUU, {C_F, C_D, C_DF, C_P});
/* The start bit without the button-timing test. */
static constexpr auto com_densetsu = com_nml(6, COM_NOW | COM_GROUND | COM_HYPER, SP_DENSETSU,
                                             {C_D, C_DF, C_F, C_D, C_DF, C_F, C_START});
static constexpr auto com_zenten =
    com_nml(3, COM_NOW | COM_GROUND, SP_ZENTEN, {C_D, C_DF, C_F, C_START});
static constexpr auto com_kouten =
    com_nml(3, COM_NOW | COM_GROUND, SP_KOUTEN, {C_D, C_DB, C_B, C_START});
static constexpr auto com_gadou = com_nml(3, COM_GROUND, SP_GADOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_danku = com_nml(3, COM_GROUND, SP_DANKU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_jdanku = com_nml(3, COM_AIR, SP_JDANKU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_sign = com_nml(3, COM_GROUND, SP_SIGN, {C_D, C_DF, C_F, C_K});
/* The air buraiken's definition, which no check reads: move 12 starts only when a caller sets
   the number itself. */
[[maybe_unused]] static constexpr auto com_jburaiken =
    com_nml(3, COM_ALL | COM_AIR | COM_HYPER, SP_JBURAIKEN, {C_D, C_DB, C_B, C_K});
static_assert(sizeof com_otoko == 18 && sizeof com_densetsu == 22 && sizeof com_gadou == 16);
enum {
    ST_GADOU = 0,
    ST_KOURYUU = 1,
    ST_DANKU = 2,
    ST_SHINKUU = 3,
    ST_REKKA = 4,
    ST_BURAIKEN = 5,
    ST_ZENTEN = 6,
    ST_KOUTEN = 7,
    ST_DENSETSU = 8,
    ST_OTOKO = 9,
    ST_SIGN = 10,
    ST_JDANKU = 11,
};

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_seq_ck, &com_otoko, ST_OTOKO, SP_OTOKO, SP_OTOKO, ACT_HYPER, 3, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_shinkuu, ST_SHINKUU, SP_SHINKUU, SP_SHINKUU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_rekka, ST_REKKA, SP_REKKA, SP_REKKA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_buraiken, ST_BURAIKEN, SP_BURAIKEN, SP_BURAIKEN, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_kouryuu, ST_KOURYUU, SP_KOURYUU, SP_KOURYUU, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_densetsu, ST_DENSETSU, SP_DENSETSU, SP_DENSETSU, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_zenten, ST_ZENTEN, SP_ZENTEN, SP_ZENTEN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_kouten, ST_KOUTEN, SP_KOUTEN, SP_KOUTEN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_gadou, ST_GADOU, SP_GADOU, SP_GADOU, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_danku, ST_DANKU, SP_DANKU, SP_DANKU, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jdanku, ST_JDANKU, SP_JDANKU, SP_JDANKU, ACT_SPECIAL, 0,
     ROW_ONCE_ANY_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_sign, ST_SIGN, SP_SIGN, SP_SIGN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};

/* Offered while the point's hyper runs: the first that matches. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_shinkuu, ST_SHINKUU, SP_SHINKUU, SP_SHINKUU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_rekka, ST_REKKA, SP_REKKA, SP_REKKA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_buraiken, ST_BURAIKEN, SP_BURAIKEN, SP_BURAIKEN, ACT_HYPER, 1, 0, nullptr},
    {com_seq_ck, &com_otoko, ST_OTOKO, SP_OTOKO, SP_OTOKO, ACT_HYPER, 3, 0, nullptr},
    {com_nml_ck, &com_densetsu, ST_DENSETSU, SP_DENSETSU, SP_DENSETSU, ACT_HYPER, 1, 0, nullptr},
};

/* The snapback flashes on any action flag. */
static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL23_ATCK_SNAPBACK,
                             .set = PL23_SET_SPEC,
                             .no = PL23_SP_SNAPBACK,
                             .ofs = {-106.666664f, 154.28571f},
                             .step = 0.0f,
                             .rule = SNAP_COLOR,
                             .flash_mask = 0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL23_SET_SPEC, PL23_SP_CHOUHATSU};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void stand_k_move(PlayerWork* p);

/* The table form with the shared chains (a light attack goes on to a medium or heavy one, a
   medium one to a heavy one); the light and medium standing kicks hit again on each frame
   that names an attack. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_STAND][1][0].move = stand_k_move;
    t.row[NML_STAND][1][1].move = stand_k_move;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL23_SET_CMD, PL23_CMD_UPPER, PL23_ATCK_UPPER, 22, 5};

/* The dashes: the start held by its flag, a run of 20 (16) frames, its animation played out,
   then the second, slower motion to the stop animation's end. */
static const ChrDash dash = {10.833333f,
                             -0.20833333f,
                             20,
                             2.5f,
                             -0.20833333f,
                             PL23_SET_DASH,
                             PL23_DASH_STOP,
                             1,
                             DASH_RUN_OUT | DASH_END | DASH_END_ALL | DASH_END_CLR};
static const ChrDash noki = {
    -12.5f,         0.3125f,     16,
    -2.5f,          0.20833333f, PL23_SET_DASH,
    PL23_NOKI_STOP, 1,           DASH_RUN_OUT | DASH_END | DASH_END_HOLD | DASH_END_CLR};

/* Win poses of set 19: won by a knock-out, pose nlRand () & 1; else by param (lost by KO,
   won on time, lost on time, draw). */
static const u8 win_ko_tbl[2] = {1, 0};
static const u8 win_tbl[5] = {PL23_WIN_KO, PL23_WIN_LOSE, PL23_WIN_TIME, PL23_WIN_LOSE,
                              PL23_WIN_LOSE};
static const ChrWin win = {PL23_SET_WIN, win_ko_tbl, 2, win_tbl, 5, WIN_NL_RAND};

/* By assist_type: the team super and combined super's hyper, the assist's and the variable
   counter's special; each heavy. */
static const ChrTeam team = {{SP_SHINKUU, SP_REKKA, SP_BURAIKEN}, {SP_GADOU, SP_KOURYUU, SP_SIGN}};
static const ChrTeam zero = {{SP_SHINKUU, SP_REKKA, SP_BURAIKEN}, {SP_GADOU, SP_KOURYUU, SP_DANKU}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.8035714f,  PL23_ATCK_T_KICK,
                                PL23_SET_CMD, PL23_CMD_T_KICK, PL23_SET_CMD, PL23_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};

static void sp_gadou(PlayerWork* p);
static void sp_kouryuu(PlayerWork* p);
static void sp_danku(PlayerWork* p);
static void sp_shinkuu(PlayerWork* p);
static void sp_rekka(PlayerWork* p);
static void sp_buraiken(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_zenten(PlayerWork* p);
static void sp_kouten(PlayerWork* p);
static void sp_densetsu(PlayerWork* p);
static void sp_jburaiken(PlayerWork* p);
static void sp_jdanku(PlayerWork* p);
static void sp_sign(PlayerWork* p);
static void sp_otoko(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

/* By sp_no; the spare numbers play the gadou. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_gadou,     /*  0 */
    sp_kouryuu,   /*  1 */
    sp_danku,     /*  2 */
    sp_shinkuu,   /*  3 */
    sp_rekka,     /*  4 */
    sp_buraiken,  /*  5 */
    sp_gadou,     /*  6 */
    sp_gadou,     /*  7 */
    sp_chouhatsu, /*  8 */
    sp_zenten,    /*  9 */
    sp_kouten,    /* 10 */
    sp_densetsu,  /* 11 */
    sp_jburaiken, /* 12 */
    sp_jdanku,    /* 13 */
    sp_sign,      /* 14 */
    sp_gadou,     /* 15 */
    sp_otoko,     /* 16 */
    sp_snapback,  /* 17 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl23_main(PlayerWork*)
{
    return 0;
}

static s32 pl23_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl23_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl23_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The light and medium standing kicks: each frame that names an attack (byte 11) arms it. */
static void stand_k_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    chr_trigger_arm(p, 0);
}

/* The dash moves on through its stop to the stop's animation's end; the back dash's stop
   stands still until then. */
static s32 pl23_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
/* The back dash runs its first frame of the run in the frame its start ends. */
static s32 pl23_noki(PlayerWork* p)
{
    const u8 before = p->routine_no[2];
    chr_dash(p, &noki);
    if (before < 2 && p->routine_no[2] == 2) chr_dash_move(p, &noki);
    return 0;
}

/* ---- the entrances --------------------------------------------------------------------------
   The drop when a player (not the CPU) holds button 1 (the pad's raw 0x0200) as the round
   starts, else the walk; param2 keeps the choice, routine byte 3 the start. Each ends by
   moving routine byte 1 on. */
enum { APPEAR_WALK = 0, APPEAR_DROP = 1 };
enum { SW_B1 = 0x0200 };

static void appear_over(PlayerWork* p)
{
    p->routine_no[1]++;
    p->routine_no[2] = 0;
}

/* The walk: in from 64 design units back, walking until its flag (or its animation's end),
   then its pose for 60 frames. */
static void walk_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->disp_on = 1;
    chr_speeds_clr(p);
    pl_char_set(p, PL23_SET_APPEAR, PL23_APPEAR_WALK);
    p->pos[0] -= chr_fwd(p, 106.666664f);
    p->spd[0] = chr_fwd(p, 3.3333333f);
}
static void walk_move(PlayerWork* p)
{
    chr_motion_x(p);
    if (chr_wait_flag(p, pl_char_move(p))) p->routine_no[2]++;
}
static void walk_stop(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->timer = 60;
    pl_char_set(p, PL23_SET_APPEAR, PL23_APPEAR_POSE);
}
static void walk_pose(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer <= 0) appear_over(p);
}
static ChrFn* const appear_walk_jmp[] = {walk_init, walk_move, walk_stop, walk_pose};

/* The drop: falling in from high above and behind, landing with a quake and two pieces, lying
   120 frames, then getting up. */
static void drop_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->disp_on = 1;
    p->pos[0] -= chr_fwd(p, 126.666664f);
    p->spd[0] = chr_fwd(p, 10.0f);
    p->acc[0] = chr_fwd(p, -0.104166664f);
    p->pos[1] += 514.2857f;
    p->spd[1] = -8.571428f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL23_SET_EFFECT, PL23_EF_DROP);
}
static void drop_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    p->pos[0] -= chr_fwd(p, 106.666664f);
    scr_quake_set(3);
    pl_se_req(p, 73);
    pls23_00_set(p, EF_PIECE, 0);
    pls23_00_set(p, EF_PIECE, 1);
    pl_char_set(p, PL23_SET_DOWN, PL23_DOWN_DROP);
}
static void drop_land(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->timer = 120;
    pl_char_set(p, PL23_SET_DOWN, PL23_DOWN_LIE);
}
static void drop_down(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL23_SET_GETUP, PL23_GETUP);
}
static void drop_getup(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    appear_over(p);
    chr_speeds_clr(p);
}
static ChrFn* const appear_drop_jmp[] = {drop_init, drop_fall, drop_land, drop_down, drop_getup};

static void appear_init(PlayerWork* p)
{
    p->routine_no[3] = 1;
    const bool held = (sw_work[p->side & 1].now & SW_B1) != 0;
    p->param2 = !p->cpu && held ? APPEAR_DROP : APPEAR_WALK;
}
static void appear_main(PlayerWork* p)
{
    if (p->param2 == APPEAR_DROP)
        CHR_PICK(appear_drop_jmp, p->routine_no[2], appear_over)(p);
    else
        CHR_PICK(appear_walk_jmp, p->routine_no[2], appear_over)(p);
}
static ChrFn* const appear_jmp[] = {appear_init, appear_main};
static s32 pl23_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[3], appear_over)(p);
    return 0;
}

/* The knock-out win takes no signal of its pose. */
static s32 pl23_win(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    if (chr_win(p, &win)) return 1;
    if (!first && p->param == 0) chr_sig(p);
    return 0;
}

static s32 pl23_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl23_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl23_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl23_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* A team super's member and the joining partner play their hyper heavy. */
static s32 pl23_sp_unison(PlayerWork* p)
{
    p->strength = p->sw_lv = 1;
    return chr_sp_unison(p, &team);
}

static s32 pl23_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static s32 pl23_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero);
}

/* ---- throws -------------------------------------------------------------------------------- */

/* Kind 3 is the otoko's catch (0xC3), which no check gives. */
enum { TH_P, TH_AIR, TH_K, TH_OTOKO, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
/* A kind's set-up: the lever (dir: 1 back, 2 forward) that turns the thrower round, the
   impact, the thrower's animation. */
struct CatchSet {
    u8 turn;
    f32 ofs[2];
    u8 no;
};
static const CatchSet catch_set_tbl[3] = {
    {2, {-53.333332f, 171.42857f}, PL23_TH_P},  /* nml_p_set */
    {2, {53.333332f, 171.42857f}, PL23_TH_AIR}, /* jump_p_set */
    {1, {-80.0f, 171.42857f}, PL23_TH_K},       /* nml_k_set */
};

/* A throw needs the lever to a side and the heavy button; a crouch never throws. */
static PlayerWork* pl23_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* quirk: the throw's gauge is added before the kind's set-up and again inside it, so a throw
   gains twice what the others do; kept as the game has it. */
static void pl23_catch_set(PlayerWork* p, PlayerWork*)
{
    catch_gauge_add(p);
    const u8 kind = p->throw_attr & 0x3F;
    if (kind == TH_OTOKO) {
        pl_char_set(p, PL23_SET_THROW, PL23_TH_OTOKO);
        return;
    }
    const CatchSet* s = CHR_ROW_OR_NONE(catch_set_tbl, kind);
    if (!s) return; /* nothing set up: the throw lets go */
    p->catch_cnt = 10;
    if (p->dir & s->turn) {
        chr_turn(p, TURN_SHOWN);
    }
    nage_hit_set(p, s->ofs);
    catch_gauge_add(p);
    pl_char_set(p, PL23_SET_THROW, s->no);
    if (kind == TH_AIR) {
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.8035714f;
        if (p->sjump) {
            p->spd[0] *= 0.5f;
            p->acc[0] *= 0.5f;
        }
    }
}

/* The victim let go: struck by the thrower with its reaction and attack, facing the
   thrower's way, the camera back to its resting modes. */
static void throw_let(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck)
{
    chr_catch_release(p, v, atck, reaction, v->posture);
}

typedef void CatchFn(PlayerWork* p, PlayerWork* v);
static void nml_p_catch(PlayerWork* p, PlayerWork* v)
{
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) throw_let(p, v, 1, PL23_ATCK_THROW_P);
}
/* The air throw falls to the floor (its frame held while the flag has bit 7), lands, then
   slams the victim on the flag. Routine byte 3 keeps the part. */
static void jump_p_catch(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[3] == 0) {
        if (!(p->frame.flag & 0x80)) pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[3] = 1;
        p->pos[1] = p->floor_y;
        p->frame.flag = 0;
        pl_land_ef_set(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return;
    }
    if (!chr_sig(p)) return;
    throw_let(p, v, 11, PL23_ATCK_THROW_AIR);
    catch_se_req(p);
}
static void nml_k_catch(PlayerWork* p, PlayerWork* v)
{
    static const f32 mark_ofs[2] = {-75.0f, 180.0f};
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    throw_let(p, v, 1, PL23_ATCK_THROW_K);
    chr_turn(v, TURN_FACE);
    catch_hit_mark_set(p, mark_ofs);
    pl_se_req(p, 1);
}
/* The otoko's catch runs in its hyper. */
static void otoko_catch(PlayerWork*, PlayerWork*) {}
static CatchFn* const catch_jmp[TH_KINDS] = {nml_p_catch, jump_p_catch, nml_k_catch, otoko_catch};
static void catch_none(PlayerWork* p, PlayerWork*)
{
    p->throwing = 0;
    pl_stand_ret(p);
}
static s32 pl23_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        catch_none(p, v);
        return 0;
    }
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, catch_none)(p, v);
    return 0;
}

static void pl23_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -------------------------------------------------------------------------- */

/* A landing that plays to its end and stands. */
static void land_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
/* The animation to its end, then standing. */
static void play_stand(PlayerWork* p)
{
    chr_play_stand(p);
}
/* The rising moves' gravity: once the speed falls the fall is faster. */
static void kouryuu_gravity(PlayerWork* p)
{
    chr_motion_y(p);
    if (p->spd[1] * p->acc[1] > 0.0f) p->acc[1] = -1.6071428f;
}
/* A take-off held while the frame's action flag has bit 7 (the animation's end stands for a
   flag the data never clears). */
static bool flag7_held(const PlayerWork* p, u8 moved)
{
    return (p->frame.flag & 0x80) && !(moved & 0x80);
}
/* A wait for the second signal (bit 7 of the flag, consumed) or the animation's end. */
static bool sig2_or_end(PlayerWork* p, u8 moved)
{
    return chr_sig2(p) || (moved & 0x80);
}
/* A hyper's wait keeps the hyper's timers and a delayed hyper's freeze until its flash. */
static void wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* The gadou (sp 0 and the spare numbers): the shot on the flag (or the animation's end). */
static void gadou_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_sp_start(p, 8, false);
    p->posture = 0;
    const u8 lv = chr_sw_lv(p);
    chr_arm(p, p->team_move == 3 ? u8(PL23_ATCK_GADOU_VC) : u8(PL23_ATCK_GADOU + lv));
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_GADOU);
}
static void gadou_shot(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    shl23_00_set(p, SHOT_GADOU);
}
static ChrFn* const gadou_jmp[] = {gadou_init, gadou_shot, play_stand};
static void sp_gadou(PlayerWork* p)
{
    CHR_PICK(gadou_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The kouryuu (sp 1): a rising attack forward, its every fourth start in its other animation
   and white. */
static const u8 kouryuu_char[4] = {
    PL23_SP_KOURYUU, PL23_SP_KOURYUU + 2,   /* light, heavy */
    PL23_SP_KOURYUU4, PL23_SP_KOURYUU4 + 2, /* every fourth */
};
static void kouryuu_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_sp_start(p, 13, false);
    if (lv) {
        chr_arm(p, p->team_move == 3 ? PL23_ATCK_KOURYUU_VC : PL23_ATCK_KOURYUU_H);
        p->spd[0] = chr_fwd(p, 10.0f);
        p->spd[1] = 34.285713f;
    } else {
        chr_arm(p, PL23_ATCK_KOURYUU_L);
        p->spd[0] = chr_fwd(p, 3.3333333f);
        p->spd[1] = 17.142857f;
    }
    p->acc[0] = chr_fwd(p, -0.5208333f);
    p->acc[1] = -1.0714285f;
    Local* l = local(p);
    l->kouryuu_no = static_cast<u8>((l->kouryuu_no + 1) & 3);
    const bool fourth = l->kouryuu_no == 0;
    pl_char_set(p, PL23_SET_SPEC, kouryuu_char[lv + (fourth ? 2 : 0)]);
    if (fourth) pl_color_set(p, 8);
}
static void kouryuu_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_color_set(p, 0);
    pl_air_set(p);
}
/* The rise until the forward drift turns back. */
static void rise_drift(PlayerWork* p)
{
    kouryuu_gravity(p);
    chr_motion_x(p);
    if (chr_braked(p->acc[0], p->spd[0])) p->routine_no[2]++;
    pl_char_move(p);
}
/* The fall to the floor, its frame held while the flag is set. */
static bool rise_fall(PlayerWork* p)
{
    kouryuu_gravity(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        return true;
    }
    if (!p->frame.flag) pl_char_move(p);
    return false;
}
static void kouryuu_air(PlayerWork* p)
{
    rise_fall(p);
}
static ChrFn* const kouryuu_jmp[] = {
    kouryuu_init,  /* 0 */
    kouryuu_start, /* 1 */
    rise_drift,    /* 2 */
    kouryuu_air,   /* 3 */
    land_end,      /* 4 */
};
static void sp_kouryuu(PlayerWork* p)
{
    CHR_PICK(kouryuu_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The danku (sp 2) and the air danku (sp 13): a hop by danku_spd once the take-off's bit 7
   clears, its hits named by its frames (28 higher as a variable counter, on the ground only),
   landing crouched. */
struct Hop {
    f32 spd_x, acc_x, spd_y, acc_y; /* x facing left (forward is -x) */
};
static const Hop danku_spd[2] = {
    {-6.666667f, 0.0f, 12.857142f, -1.0714285f}, /* light */
    {-8.333333f, 0.0f, 7.5f, -0.33482143f},      /* heavy */
};
enum { DK_LAND = 3 };
static void danku_hop(PlayerWork* p, bool mirror)
{
    const Hop& h = danku_spd[chr_sw_lv(p)];
    const f32 m = mirror ? -1.0f : 1.0f;
    p->spd[0] = m * h.spd_x;
    p->acc[0] = m * h.acc_x;
    p->spd[1] = h.spd_y;
    p->acc[1] = h.acc_y;
}
/* The frame that names an attack arms it, add higher. */
static void trigger_arm_add(PlayerWork* p, u8 add)
{
    const u8 a = p->frame.trigger;
    if (!a) return;
    p->frame.trigger = 0;
    chr_arm(p, static_cast<u8>(a + add));
}
static void danku_land_set(PlayerWork* p)
{
    p->routine_no[2] = DK_LAND;
    chr_land(p, 1, LAND_BARE);
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_DANKU_LAND + 2 * chr_sw_lv(p));
    pl_land_ef_set(p);
}
static void danku_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_sp_start(p, 13, false);
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_DANKU + 2 * chr_sw_lv(p));
}
static void danku_start(PlayerWork* p)
{
    if (flag7_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_air_set(p);
    danku_hop(p, p->face != 0);
}
static void danku_jump(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    trigger_arm_add(p, p->team_move == 3 ? PL23_DANKU_VC_ADD : 0);
    if (p->pos[1] <= p->floor_y) danku_land_set(p);
}
static ChrFn* const danku_jmp[] = {
    danku_init,  /* 0 */
    danku_start, /* 1 */
    danku_jump,  /* 2 */
    land_end,    /* 3 DK_LAND */
};
static void sp_danku(PlayerWork* p)
{
    CHR_PICK(danku_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the hypers' steps ---------------------------------------------------------------------
   A hyper's init freezes the world for a delayed hyper (chr_delay_freeze); its wait keeps the
   freeze and the timers until its flag (or its animation's end) pays and flashes
   (chr_hyper_start, which ends a move that made nothing); its later phases keep the timers
   until the one that closes them. */

/* The shinkuu (sp 3): the shot on the flag after the flash. */
static void shinkuu_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, false);
    pl_color_set(p, 0);
    p->posture = 0;
    chr_arm(p, PL23_ATCK_SHINKUU);
    pl_char_set(p, PL23_SET_HYPER, PL23_HY_SHINKUU);
    p->frame.time = static_cast<u8>(p->frame.time + 8);
}
static void shinkuu_wait(PlayerWork* p)
{
    wait_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 53.333332f, 188.57143f, 1);
}
static void shinkuu_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    shl23_00_set(p, SHOT_SHINKUU);
}
static void shinkuu_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    pl_stand_ret(p);
}
static ChrFn* const shinkuu_jmp[] = {shinkuu_init, shinkuu_wait, shinkuu_shot, shinkuu_end};
static void sp_shinkuu(PlayerWork* p)
{
    CHR_PICK(shinkuu_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The rekka (sp 4): a step forward to its flag, then straight up and a fast fall; its hyper
   timers left to run out by themselves. */
static void rekka_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, false);
    pl_color_set(p, 0);
    chr_speeds_clr(p);
    p->spd[0] = chr_fwd(p, 1.6666666f);
    chr_arm(p, PL23_ATCK_REKKA);
    pl_char_set(p, PL23_SET_HYPER, PL23_HY_REKKA);
}
static void rekka_wait(PlayerWork* p)
{
    wait_keep(p);
    if (!sig2_or_end(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -26.666666f, 102.85714f, 1);
}
static void rekka_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion_x(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_arm(p, PL23_ATCK_REKKA2);
}
static void rekka_up(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 34.285713f;
    p->acc[1] = -1.0714285f;
    pl_air_set(p);
}
static void rekka_air(PlayerWork* p)
{
    chr_motion_y(p);
    if (p->spd[1] < 0.0f) {
        p->acc[1] = -2.142857f;
        p->routine_no[2]++;
    }
    pl_char_move(p);
}
static void rekka_fall(PlayerWork* p)
{
    chr_motion_y(p);
    if (p->pos[1] <= p->floor_y) {
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        p->routine_no[2]++;
        return;
    }
    if (!p->frame.flag) pl_char_move(p);
}
static ChrFn* const rekka_jmp[] = {
    rekka_init, /* 0 */
    rekka_wait, /* 1 */
    rekka_move, /* 2 */
    rekka_up,   /* 3 */
    rekka_air,  /* 4 */
    rekka_fall, /* 5 */
    land_end,   /* 6 */
};
static void sp_rekka(PlayerWork* p)
{
    CHR_PICK(rekka_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The buraiken (sp 5): a rush whose hits its frames name; its first contact with the other
   side's point fighter (not a form of the final boss) pulls that fighter in front, once; the
   finisher rises and falls. */
enum : u32 { BOSS_FORMS = 7u << 0x18 }; /* char_bit of characters 0x18-0x1A */
static void buraiken_pull(PlayerWork* p, Local* l)
{
    if (l->pulled || !p->hit_flag) return;
    const HitWork* h = hit_w(p);
    Work* w = h ? h->hit_wk.get() : nullptr;
    const PlayerWork* v = w && w->list_no == 0 ? chr_fighter(w) : nullptr;
    if (!v || v->team_pos != 0 || (v->char_bit & BOSS_FORMS)) return;
    l->pulled = 1;
    PlayerWork* o = p->opp;
    if (!o) return;
    o->posture = 0;
    o->pos[1] = p->floor_y;
    o->pos[0] = p->pos[0] + chr_fwd(p, 106.666664f);
}
static void buraiken_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, false);
    pl_color_set(p, 0);
    local(p)->pulled = 0;
    chr_arm(p, PL23_ATCK_BURAIKEN);
    pl_char_set(p, PL23_SET_HYPER, PL23_HY_BURAIKEN);
    p->frame.time = static_cast<u8>(p->frame.time + 8);
}
static void buraiken_wait(PlayerWork* p)
{
    wait_keep(p);
    if (!sig2_or_end(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -13.333333f, 158.57143f, 1);
}
static void buraiken_rush(PlayerWork* p)
{
    chr_hyper_keep(p);
    buraiken_pull(p, local(p));
    if (!(pl_char_move(p) & 0x80)) {
        chr_trigger_arm(p, 0);
        return;
    }
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 16.666666f);
    p->acc[0] = chr_fwd(p, -0.7291666f);
    p->spd[1] = 34.285713f;
    p->acc[1] = -1.0714285f;
    chr_arm(p, PL23_ATCK_BURAIKEN_END);
    pl_char_set(p, PL23_SET_HYPER, PL23_HY_BURAIKEN_END);
}
static void buraiken_up(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_air_set(p);
}
static void buraiken_jump(PlayerWork* p)
{
    chr_hyper_keep(p);
    rise_drift(p);
}
static void buraiken_air(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (rise_fall(p)) chr_hyper_close(p);
}
static ChrFn* const buraiken_jmp[] = {
    buraiken_init, /* 0 */
    buraiken_wait, /* 1 */
    buraiken_rush, /* 2 */
    buraiken_up,   /* 3 */
    buraiken_jump, /* 4 */
    buraiken_air,  /* 5 */
    land_end,      /* 6 */
};
static void sp_buraiken(PlayerWork* p)
{
    CHR_PICK(buraiken_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt (sp 8): 72 frames of the pose of its posture, with its gauge; in the air it goes
   on falling until it lands. */
struct Taunt {
    u8 no, gauge;
};
static const Taunt chouhatsu_tbl[3] = {
    {PL23_SP_CHOUHATSU, 24},     /* standing */
    {PL23_SP_CHOUHATSU + 1, 24}, /* crouching */
    {PL23_SP_CHOUHATSU + 2, 8},  /* airborne */
};
enum { TAUNT_FRAMES = 72, TAUNT_AIR = 2 };
static void chouhatsu_init(PlayerWork* p)
{
    const Taunt& t = CHR_ROW(chouhatsu_tbl, p->posture);
    p->timer = TAUNT_FRAMES;
    pl_dir_set(p);
    pl_gauge_add(p, t.gauge);
    pl_char_set(p, PL23_SET_SPEC, t.no);
    if (p->posture == 2) {
        p->routine_no[2] = TAUNT_AIR;
        return;
    }
    p->routine_no[2] = 1;
    chr_speeds_clr(p);
}
static void chouhatsu_move(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer <= 0) pl_stand_ret(p);
}
static void chouhatsu_air(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    p->timer--;
    if (pl_land_ck(p) || p->timer <= 0) pl_jump_ret(p);
}
static ChrFn* const chouhatsu_jmp[] = {chouhatsu_init, chouhatsu_move, chouhatsu_air};
static void sp_chouhatsu(PlayerWork* p)
{
    CHR_PICK(chouhatsu_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The tumbles (sp 9 forward, 10 back): a roll to its flag, on to the next, then 60 frames of
   its end. */
static void roll_init(PlayerWork* p, bool back)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_gauge_add(p, 32);
    p->posture = 0;
    chr_speeds_clr(p);
    p->spd[0] = chr_fwd(p, back ? -3.3333333f : 3.3333333f);
    pl_char_set(p, PL23_SET_SPEC, back ? PL23_SP_KOUTEN : PL23_SP_ZENTEN);
}
static void zenten_init(PlayerWork* p)
{
    roll_init(p, false);
}
static void kouten_init(PlayerWork* p)
{
    roll_init(p, true);
}
static void roll_wait(PlayerWork* p)
{
    if (chr_wait_flag(p, pl_char_move(p))) p->routine_no[2]++;
}
static void roll_move(PlayerWork* p)
{
    chr_motion_x(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->timer = 60;
}
static void roll_end(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer <= 0) chr_stand_stop(p);
}
static ChrFn* const zenten_jmp[] = {zenten_init, roll_wait, roll_move, roll_end};
static ChrFn* const kouten_jmp[] = {kouten_init, roll_wait, roll_move, roll_end};
static void sp_zenten(PlayerWork* p)
{
    CHR_PICK(zenten_jmp, p->routine_no[2], chr_neutral)(p);
}
static void sp_kouten(PlayerWork* p)
{
    CHR_PICK(kouten_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The densetsu (sp 11): after the flash a chain of taunt poses (a tumble, a crouch, a tumble,
   a pose, a tumble, the sign held up 60 frames and put away), then a jump forward that closes
   the hyper. It arms no attack. */
static void densetsu_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    p->posture = 0;
    pl_color_set(p, 0);
    pl_dir_set(p);
    chr_speeds_clr(p);
    p->spd[0] = chr_fwd(p, 3.3333333f);
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_DENSETSU);
}
static void densetsu_wait(PlayerWork* p)
{
    wait_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -26.666666f, 186.42857f, 1);
}
/* A pose step's start: its animation. */
static void den_step(PlayerWork* p, u8 no)
{
    chr_hyper_keep(p);
    p->routine_no[2]++;
    pl_char_set(p, PL23_SET_SPEC, no);
}
/* A pose step to its animation's end. */
static void den_play(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) p->routine_no[2]++;
}
static void densetsu_roll_init(PlayerWork* p)
{
    den_step(p, PL23_SP_ROLL);
}
static void densetsu_roll_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion_x(p);
    if (pl_char_move(p) & 0x80) p->routine_no[2]++;
}
static void densetsu_crouch_init(PlayerWork* p)
{
    den_step(p, PL23_SP_CROUCH);
}
static void densetsu_pose_init(PlayerWork* p)
{
    den_step(p, PL23_SP_POSE);
}
static void densetsu_sign_init(PlayerWork* p)
{
    den_step(p, PL23_SP_DEN_SIGN);
    p->timer = 60;
}
static void densetsu_sign_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL23_SET_SPEC, p->facing ? PL23_SP_DEN_SIGN_R : PL23_SP_DEN_SIGN_L);
}
static void densetsu_jump_init(PlayerWork* p)
{
    chr_hyper_close(p);
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 6.25f);
    p->acc[0] = chr_fwd(p, -0.0390625f);
    p->spd[1] = 20.625f;
    p->acc[1] = -0.9040178f;
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_DEN_JUMP);
}
static void densetsu_jump(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_DEN_LAND);
}
static ChrFn* const densetsu_jmp[18] = {
    densetsu_init,        /*  0 */
    densetsu_wait,        /*  1 */
    densetsu_roll_init,   /*  2 */
    densetsu_roll_move,   /*  3 */
    densetsu_crouch_init, /*  4 */
    den_play,             /*  5 the crouch */
    densetsu_roll_init,   /*  6 */
    densetsu_roll_move,   /*  7 */
    densetsu_pose_init,   /*  8 */
    den_play,             /*  9 the pose */
    densetsu_roll_init,   /* 10 */
    densetsu_roll_move,   /* 11 */
    densetsu_sign_init,   /* 12 */
    densetsu_sign_keep,   /* 13 */
    den_play,             /* 14 the sign put away */
    densetsu_jump_init,   /* 15 */
    densetsu_jump,        /* 16 */
    land_end,             /* 17 */
};
static void sp_densetsu(PlayerWork* p)
{
    CHR_PICK(densetsu_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The air buraiken (sp 12, which only a caller setting the number starts): the fighter hangs
   in the air for ten hits, each armed by a frame marker (a loop of the animation without one
   counts as one, arming nothing), then the finisher; its hyper timers left to run out by
   themselves. Routine byte 3 keeps the count's state. */
enum { JBURAIKEN_HITS = 10 };
static void jburaiken_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_sp_start(p, 0, false);
    chr_arm(p, PL23_ATCK_JBURAIKEN);
    pl_char_set(p, PL23_SET_HYPER, PL23_HY_JBURAIKEN);
    chr_speeds_clr(p);
}
static void jburaiken_wait(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->routine_no[3] = SPIN_MARK;
    pl_air_set(p);
    p->timer = JBURAIKEN_HITS;
    chr_hyper_start(p, -26.666666f, 102.85714f, 1);
}
static void jburaiken_hit(PlayerWork* p)
{
    chr_spin_step(pl_char_move(p), &p->routine_no[3]);
    const u8 mark = p->frame.jump;
    if (!chr_spin_turn(p, &p->routine_no[3])) return;
    if (mark) chr_arm(p, mark);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    chr_arm(p, PL23_ATCK_JBURAIKEN_END);
    pl_char_set(p, PL23_SET_HYPER, PL23_HY_JBURAIKEN_END);
}
static void jburaiken_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->acc[1] = -0.8035714f;
    pl_jump_ret(p);
}
static ChrFn* const jburaiken_jmp[] = {jburaiken_init, jburaiken_wait, jburaiken_hit,
                                       jburaiken_end};
static void sp_jburaiken(PlayerWork* p)
{
    CHR_PICK(jburaiken_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The air danku keeps the jump's way: a straight jump hops the way the fighter is shown
   facing, another the way it was moving. */
static void jdanku_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_gauge_add(p, 13);
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_JDANKU + chr_sw_lv(p));
    p->posture = 2;
}
static void jdanku_start(PlayerWork* p)
{
    if (flag7_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    danku_hop(p, p->jump_dir == -1 ? p->facing != 0 : p->spd[0] > 0.0f);
}
static void jdanku_jump(PlayerWork* p)
{
    chr_motion(p);
    if (p->pos[1] <= p->floor_y) {
        danku_land_set(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    chr_trigger_arm(p, 0);
}
static ChrFn* const jdanku_jmp[] = {
    jdanku_init,  /* 0 */
    jdanku_start, /* 1 */
    jdanku_jump,  /* 2 */
    land_end,     /* 3 DK_LAND */
};
static void sp_jdanku(PlayerWork* p)
{
    CHR_PICK(jdanku_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The sign (sp 14): held up 10 frames (light) or 60 (heavy), then thrown by the way the
   fighter is shown facing on the throw's second signal. */
static void sign_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, false);
    p->posture = 0;
    chr_arm(p, PL23_ATCK_SIGN);
    pl_char_set(p, PL23_SET_SPEC, PL23_SP_SIGN + 2 * lv);
    p->timer = lv ? 60 : 10;
}
static void sign_keep(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    const u8 base = p->facing ? PL23_SP_SIGN_THROW_R : PL23_SP_SIGN_THROW_L;
    pl_char_set(p, PL23_SET_SPEC, base + 2 * chr_sw_lv(p));
}
static void sign_throw(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (!chr_sig2(p)) return;
    chr_arm(p, PL23_ATCK_SIGN_SHOT);
    shl23_00_set(p, SHOT_SIGN);
}
static ChrFn* const sign_jmp[] = {sign_init, sign_keep, sign_throw};
static void sp_sign(PlayerWork* p)
{
    CHR_PICK(sign_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The otoko (sp 16): after the three-level flash a walk forward that catches the other side's
   point fighter on the ground (never an airborne one), beats it with bursts and quakes and
   throws it, the fighter then knocking itself down; at the walk's end without a catch, the
   miss. Routine byte 3: 0 the walk, 1 the hold. */
static void otoko_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, false);
    pl_color_set(p, 0);
    p->posture = 0;
    pl_char_set(p, PL23_SET_HYPER, PL23_HY_OTOKO);
}
static void otoko_wait(PlayerWork* p)
{
    wait_keep(p);
    if (!sig2_or_end(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    if (!chr_hyper_start(p, -5.0f, 147.85713f, 3)) return;
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 3.3333333f);
}
static void otoko_reach(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) {
        chr_hyper_close(p);
        p->spd[0] = chr_fwd(p, -0.104166664f);
        pl_char_set(p, PL23_SET_HYPER, PL23_HY_OTOKO_MISS);
        p->routine_no[2]++;
        return;
    }
    if (p->frame.flag) return;
    chr_motion_x(p);
    PlayerWork* v = pl_catch_ck(p);
    const PlayerWork* o = p->opp;
    if (!v || (o && o->posture == 2)) return;
    p->routine_no[3] = 1;
    p->throw_attr = 0xC3;
    pl_sp_catch_set(p, v);
    pl_char_set(p, PL23_SET_THROW, PL23_TH_OTOKO);
}
static void otoko_hold(PlayerWork* p)
{
    /* A hold entered with routine byte 3 at 0 would first make the picture's copy on flag bit
       0 and turn white on bit 1; the walk always sets the byte before the hold runs. */
    if (p->routine_no[3] == 0) {
        if (p->frame.flag & 0x01) pls23_00_set(p, EF_COPY, 0);
        if (p->frame.flag & 0x02) pl_color_set(p, 8);
        p->routine_no[3] = 1;
    }
    chr_hyper_keep(p);
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
    if (!(pl_char_move(p) & 0x80)) {
        if (!(p->frame.flag & 0x02)) return;
        p->frame.flag = static_cast<u8>(p->frame.flag & ~0x02);
        burst_set(p, p->pos, 1, 0x108);
        scr_quake_set(3);
        return;
    }
    if (PlayerWork* v = p->opp) {
        chr_catch_release(p, v, PL23_ATCK_OTOKO, 1, v->posture);
        chr_turn(v, TURN_FACE);
    }
    p->atck_no = PL23_ATCK_OTOKO_SELF;
    p->throwing = 0;
    dm_ko_self(p);
    pl_color_set(p, 0);
}
static ChrFn* const otoko_move_jmp[] = {otoko_reach, otoko_hold};
static void otoko_move(PlayerWork* p)
{
    CHR_PICK_DATA(otoko_move_jmp, p->routine_no[3], otoko_reach)(p);
}
static void otoko_miss(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    chr_stand_stop(p);
}
static ChrFn* const otoko_jmp[] = {otoko_init, otoko_wait, otoko_move, otoko_miss};
static void sp_otoko(PlayerWork* p)
{
    CHR_PICK(otoko_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
} /* namespace pl23 */

void pl23_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl23::pl23_tbl);
}
} /* namespace GAME_NS */
