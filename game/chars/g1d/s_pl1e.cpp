/* Character 0x1E's move file: its handler table, its commands and the order it checks them
   in, its tables, the throws, then its special moves in their special-move order. Built on
   character 0x27's frame: the hadou, the uppercut, the air spinning kick, the air hadou, the
   rush of the rising-uppercut hyper and the hop-back throw run on 0x27's routines with this
   character's row. It has no air uppercut and no forward dash special; it has two teleports,
   a dive kick, a command throw and a three-level grab entered by a button sequence. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl1e.h"
#include "game/chars/g1d/pl1e_shungoku.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_combo.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

#include <cstring>

namespace GAME_NS {
namespace pl1e {
static s32 pl1e_main(PlayerWork* p);
static s32 pl1e_com_ck(PlayerWork* p);
static s32 pl1e_atck_set(PlayerWork* p);
static s32 pl1e_atck(PlayerWork* p);
static s32 pl1e_dash(PlayerWork* p);
static s32 pl1e_noki(PlayerWork* p);
static s32 pl1e_appear(PlayerWork* p);
static s32 pl1e_win(PlayerWork* p);
static s32 pl1e_sp_atck(PlayerWork* p);
static PlayerWork* pl1e_catch_ck(PlayerWork* p);
static void pl1e_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl1e_catch(PlayerWork* p);
static void pl1e_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl1e_delay_ck(PlayerWork* p);
static s32 pl1e_t_kick(PlayerWork* p);
static s32 pl1e_upper(PlayerWork* p);
static s32 pl1e_sp_unison(PlayerWork* p);
static s32 pl1e_sp_assist(PlayerWork* p);

static PlTblFn* const pl1e_tbl[PLT_USED] = {
    PLT_FN(pl1e_main),      /*  0 */
    PLT_FN(pl1e_com_ck),    /*  1 */
    PLT_FN(pl1e_atck_set),  /*  2 */
    PLT_FN(pl1e_atck),      /*  3 */
    PLT_FN(pl1e_dash),      /*  4 */
    PLT_FN(pl1e_noki),      /*  5 */
    PLT_FN(pl1e_appear),    /*  6 */
    PLT_FN(pl1e_win),       /*  7 */
    PLT_FN(pl1e_sp_atck),   /*  8 */
    PLT_FN(pl1e_catch_ck),  /*  9 */
    PLT_FN(pl1e_catch_set), /* 10 */
    PLT_FN(pl1e_catch),     /* 11 */
    PLT_FN(pl1e_hold),      /* 12 */
    PLT_FN(pl1e_delay_ck),  /* 13 */
    PLT_FN(pl1e_t_kick),    /* 14 */
    PLT_FN(pl1e_upper),     /* 15 */
    PLT_FN(pl1e_sp_unison), /* 16 pl1e_sp_unison */
    PLT_FN(pl1e_sp_unison), /* 17 pl1e_sp_gattai: the same */
    PLT_FN(pl1e_sp_assist), /* 18 pl1e_sp_assist */
    PLT_FN(pl1e_sp_assist), /* 19 pl1e_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_hadou = com_nml(3, COM_GROUND, SP_HADOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shouryuu = com_nml(3, COM_GROUND, SP_SHOURYUU, {C_F, C_D, C_DF, C_P});
static constexpr auto com_tatsumaki = com_nml(3, COM_GROUND, SP_TATSU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_jtatsumaki = com_nml(3, COM_AIR, SP_JTATSU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_zankuu = com_nml(3, COM_AIR, SP_ZANKUU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_ashura =
    com_nml(3, COM_GROUND, SP_ASHURA, {C_F, C_D, C_DF, u16(C_P | C_K)});
static constexpr auto com_ashura_b =
    com_nml(3, COM_GROUND, SP_ASHURA_B, {C_B, C_D, C_DB, u16(C_P | C_K)});
static constexpr auto com_kuujin = com_nml(3, COM_AIR, SP_KUUJIN, {C_D, C_DF, C_F, C_K});
static constexpr auto com_gou_hadou =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_GOU_HADOU, {C_D, C_DB, C_B, C_P});
static constexpr auto com_gou_shouryuu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_GOU_SHOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_tenma =
    com_nml(3, COM_ALL | COM_AIR | COM_HYPER, SP_TENMA, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shungoku =
    com_seq(4, COM_GROUND | COM_HYPER, SP_SHUNGOKU, {C_LP, C_LP, C_F, C_LK, C_HP});
/* Move number 0, the hadou's: a CPU asking for the hadou throws when it can. */
static constexpr auto com_catch =
    com_nml(5, COM_GROUND, SP_HADOU, {C_F, C_DF, C_D, C_DB, C_B, C_HK});
static constexpr auto com_gou_rasen =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_GOU_RASEN, {C_D, C_DF, C_F, C_K});
static_assert(sizeof com_shungoku == 18 && sizeof com_catch == 20 && sizeof com_hadou == 16);
enum {
    ST_HADOU = 0,
    ST_SHOURYUU = 1,
    ST_TATSU = 2,
    ST_JTATSU = 3,
    ST_ZANKUU = 4,
    ST_GOU_HADOU = 5,
    ST_ASHURA = 6,
    ST_ASHURA_B = 7,
    ST_TENMA = 8,
    ST_SHUNGOKU = 9,
    ST_GOU_SHOU = 10,
    ST_KUUJIN = 11,
    ST_CATCH = 12,
    ST_GOU_RASEN = 13, /* the 14th: a tag change leaves a half-entered motion as it was */
};

/* A teleport needs both punches or both kicks together; its motion then fires none of the
   hypers that share it. A CPU's request stands for the buttons. */
static s32 ashura_cond(PlayerWork* p)
{
    if (!p->cpu && !sw_on_ck(p, C_P, nullptr) && !sw_on_ck(p, C_K, nullptr)) return CK_REFUSE;
    for (u8 st : {ST_GOU_HADOU, ST_GOU_SHOU, ST_GOU_RASEN})
        memset(pl_com_st(p, st), 0, sizeof(ComState));
    return CK_GO;
}
/* The half circle throws a victim in reach and ends the chain; with none the chain goes on. */
static s32 catch_com_cond(PlayerWork* p)
{
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return CK_REFUSE;
    p->throw_attr = 0xC4;
    pl_catch_set(p, v);
    return CK_SWALLOW;
}
/* The hadou is refused while this fighter's ground shot is on screen. */
static s32 hadou_cond(PlayerWork* p)
{
    return local(p)->shot_on ? CK_REFUSE : CK_GO;
}
/* Both air moves below 102.85714 over the floor: the spin refused when falling (the chain
   goes on); the dive refused rising or falling, after it spent the jump's air special. */
constexpr f32 AIR_LOW = 102.85714f;
static s32 jtatsu_cond(PlayerWork* p)
{
    return p->spd[1] < 0.0f && p->pos[1] - p->floor_y < AIR_LOW ? CK_REFUSE : CK_GO;
}
static s32 kuujin_cond(PlayerWork* p)
{
    if (p->posture == 2 && !p->sjump) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    return p->pos[1] - p->floor_y < AIR_LOW ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_seq_ck, &com_shungoku, ST_SHUNGOKU, SP_SHUNGOKU, SP_SHUNGOKU, ACT_HYPER, 3, 0, nullptr},
    {com_nml_ck, &com_ashura, ST_ASHURA, SP_ASHURA, SP_ASHURA, ACT_SPECIAL, 0, ROW_SW_SET,
     ashura_cond},
    {com_nml_ck, &com_ashura_b, ST_ASHURA_B, SP_ASHURA_B, SP_ASHURA_B, ACT_SPECIAL, 0, ROW_SW_SET,
     ashura_cond},
    {com_nml_ck, &com_gou_shouryuu, ST_GOU_SHOU, SP_GOU_SHOU, SP_GOU_SHOU, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_shouryuu, ST_SHOURYUU, SP_SHOURYUU, SP_SHOURYUU, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_gou_hadou, ST_GOU_HADOU, SP_GOU_HADOU, SP_GOU_HADOU, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_tenma, ST_TENMA, SP_TENMA, SP_TENMA, ACT_HYPER, 1, ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_catch, ST_CATCH, SP_HADOU, SP_HADOU, ACT_SPECIAL, 0, 0, catch_com_cond},
    {com_nml_ck, &com_zankuu, ST_ZANKUU, SP_ZANKUU, SP_ZANKUU, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_hadou, ST_HADOU, SP_HADOU, SP_HADOU, ACT_SPECIAL, 0, ROW_SW_SET, hadou_cond},
    {com_nml_ck, &com_tatsumaki, ST_TATSU, SP_TATSU, SP_TATSU, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jtatsumaki, ST_JTATSU, SP_JTATSU, SP_JTATSU, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, jtatsu_cond},
    {com_nml_ck, &com_kuujin, ST_KUUJIN, SP_KUUJIN, SP_KUUJIN, ACT_SPECIAL, 0, ROW_SW_SET,
     kuujin_cond},
    {com_nml_ck, &com_gou_rasen, ST_GOU_RASEN, SP_GOU_RASEN, SP_GOU_RASEN, ACT_HYPER, 1, 0,
     nullptr},
};

/* Offered while the point's hyper runs: the first that matches. */
static const ChrComRow delay_rows[] = {
    {com_seq_ck, &com_shungoku, ST_SHUNGOKU, SP_SHUNGOKU, SP_SHUNGOKU, ACT_HYPER, 3, 0, nullptr},
    {com_nml_ck, &com_gou_hadou, ST_GOU_HADOU, SP_GOU_HADOU, SP_GOU_HADOU, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_gou_shouryuu, ST_GOU_SHOU, SP_GOU_SHOU, SP_GOU_SHOU, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_gou_rasen, ST_GOU_RASEN, SP_GOU_RASEN, SP_GOU_RASEN, ACT_HYPER, 1, 0,
     nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,       PL1E_ATCK_SNAPBACK,       PL1E_SET_CMD,
                             PL1E_CMD_SNAPBACK, {38.333332f, 203.57143f}, 3.3333333f,
                             SNAP_COLOR};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL1E_SET_CMD, PL1E_CMD_TAUNT};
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

static void hop_move(PlayerWork* p);

static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     0,
     2,
     C_F,
     {PL1E_SET_CMD, PL1E_CMD_FWD_HP, PL1E_ATCK_FWD_HP, HP_TBL, 1, NML_STEP, nullptr,
      PL1E_ATCK_FWD_HP2}},
    {NML_STAND,
     1,
     2,
     C_F,
     {PL1E_SET_CMD, PL1E_CMD_HOP, PL1E_ATCK_HOP, HK_TBL, 1, NML_STOP, hop_move}},
    {NML_JUMP, 1, 1, C_U, {PL1E_SET_JUMP_K, 1, PL1E_ATCK_JUMP_UK_M, MK_TBL, 0, 0, nullptr}},
    {NML_JUMP, 1, 2, C_U, {PL1E_SET_JUMP_K, 2, PL1E_ATCK_JUMP_UK_H, HK_TBL, 0, 0, nullptr}},
};
/* The table form; the jump kicks are of set 20, the medium standing kick hits a second time
   on each action flag. Its chains are the shared ones: a light attack goes on to a medium or
   heavy one, a medium one to a heavy one. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (u8 s = 0; s < 3; s++) {
        ChrNml& k = t.row[NML_JUMP][1][s];
        k.set = PL1E_SET_CMD;
        k.no = static_cast<u8>(PL1E_CMD_JUMP_K + s);
        k.atck = static_cast<u8>(PL1E_ATCK_JUMP_K + s);
    }
    t.row[NML_STAND][1][1].atck2 = PL1E_ATCK_STAND_K2;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL1E_SET_CMD, PL1E_CMD_UPPER, PL1E_ATCK_UPPER, 22, 5};

/* Win poses of set 19: won by a knock-out at random (pose 1 with its effects); else by param
   (lost by KO, won on time, lost on time, draw). */
static const u8 win_ko_tbl[4] = {0, 1, 2, 1};
static const u8 win_tbl[5] = {4, 4, 3, 4, 4};
static const ChrWin win = {PL1E_SET_WIN, win_ko_tbl, 4, win_tbl, 5};
enum { WIN_KO_EFFECT_POSE = 1 };

/* By assist_type: the team super and combined super's move, the assist's move. */
static const ChrTeam team = {{SP_GOU_HADOU, SP_GOU_SHOU, SP_GOU_RASEN},
                             {SP_HADOU, SP_SHOURYUU, SP_TATSU}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.8035714f,  PL1E_ATCK_T_KICK,
                                PL1E_SET_CMD, PL1E_CMD_T_KICK, PL1E_SET_CMD, PL1E_CMD_T_KICK_LAND};

static void sp_hadou(PlayerWork* p);
static void sp_shouryuu(PlayerWork* p);
static void sp_tatsu(PlayerWork* p);
static void sp_jtatsu(PlayerWork* p);
static void sp_zankuu(PlayerWork* p);
static void sp_tenma(PlayerWork* p);
static void sp_ashura(PlayerWork* p);
static void sp_ashura_b(PlayerWork* p);
static void sp_shungoku(PlayerWork* p);
static void sp_gou_shou(PlayerWork* p);
static void sp_gou_hadou(PlayerWork* p);
static void sp_kuujin(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_gou_rasen(PlayerWork* p);

/* By sp_no; the numbers no command gives play the ground hadou. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_hadou,     /*  0 */
    sp_shouryuu,  /*  1 */
    sp_tatsu,     /*  2 */
    sp_jtatsu,    /*  3 */
    sp_zankuu,    /*  4 */
    sp_tenma,     /*  5 */
    sp_ashura,    /*  6 */
    sp_ashura_b,  /*  7 */
    sp_shungoku,  /*  8 */
    sp_hadou,     /*  9 */
    sp_hadou,     /* 10 */
    sp_gou_shou,  /* 11 */
    sp_hadou,     /* 12 */
    sp_gou_hadou, /* 13 */
    sp_kuujin,    /* 14 */
    sp_chouhatsu, /* 15 */
    sp_snapback,  /* 16 */
    sp_gou_rasen, /* 17 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl1e_main(PlayerWork*)
{
    return 0;
}

static s32 pl1e_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl1e_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl1e_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The overhead hop (the forward heavy kick): the hop on the first action flag (or the
   animation's end), the landing on the floor, its own landing animation, and the opponent
   kept from throwing for 5 frames after it. The engine's step moves it by its speeds.
   Routine byte 3 keeps its phase. */
static void hop_move(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = 1;
        p->posture = 2;
        p->spd[0] = chr_fwd(p, 6.6666665f);
        p->acc[0] = 0.0f;
        p->spd[1] = 9.107142f;
        p->acc[1] = -0.75334817f;
        return;
    case 1:
        pl_char_move(p);
        if (!pl_land_y_ck(p, p->floor_y)) return;
        p->routine_no[3] = 2;
        chr_land(p, 0);
        pl_char_set(p, PL1E_SET_CMD, PL1E_CMD_HOP_LAND);
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        if (PlayerWork* o = p->opp) o->throw_safe = 5;
        pl_stand_ret(p);
        return;
    }
}

/* The dash glides forward, braking to a stop, then plays its end; the back dash glides back
   the same way after its take-off is held. */
static void dash_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 20.0f);
    p->acc[0] = chr_fwd(p, -0.625f);
}
static void dash_move(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (!chr_braked(p->acc[0], p->spd[0])) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    p->pos[1] = p->floor_y;
    pl_char_set(p, PL1E_SET_DASH, PL1E_DASH_END);
}
static void dash_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const dash_jmp[] = {dash_start, dash_move, dash_end};
static s32 pl1e_dash(PlayerWork* p)
{
    CHR_PICK(dash_jmp, p->routine_no[2], chr_neutral)(p);
    return 0;
}

static void noki_move(PlayerWork* p);
static void noki_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, -20.0f);
    p->acc[0] = chr_fwd(p, 0.625f);
    pl_char_set(p, PL1E_SET_DASH, PL1E_NOKI);
}
static void noki_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->frame.flag = 0;
    p->routine_no[2]++;
    noki_move(p);
}
static void noki_move(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (!chr_braked(p->acc[0], p->spd[0])) return;
    p->routine_no[2]++;
    pl_char_set(p, PL1E_SET_DASH, PL1E_NOKI_STOP);
}
static ChrFn* const noki_jmp[] = {noki_init, noki_start, noki_move, dash_end};
static s32 pl1e_noki(PlayerWork* p)
{
    CHR_PICK(noki_jmp, p->routine_no[2], chr_neutral)(p);
    return 0;
}

/* The entrance makes its effect on each action flag. */
static s32 pl1e_appear(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    chr_appear(p, PL1E_SET_APPEAR, 0);
    if (!first && chr_sig(p)) pls1e_03_set(p, EF_APPEAR);
    return 0;
}

/* The knock-out's pose 1 makes its effect on each action flag; no voice. */
static s32 pl1e_win(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    if (chr_win(p, &win)) return 1;
    if (!first && p->param == 0 && p->anim_set == PL1E_SET_WIN &&
        p->anim_no == WIN_KO_EFFECT_POSE && chr_sig(p))
        pls1e_03_set(p, EF_WIN);
    return 0;
}

static s32 pl1e_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl1e_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl1e_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl1e_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl1e_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl1e_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

/* Kind 2 no check gives: it is the punch throw's. Kind 4 the half circle's (0xC4). */
enum { TH_K, TH_P, TH_P2, TH_AIR, TH_CMD, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 1, TH_K, 0.0f},
    {0, 0, TH_P, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
static const ChrStdCatchSet catch_sets[TH_KINDS] = {
    {5, PL1E_SET_THROW, PL1E_TH_K, CS_GAUGE, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
    {5, PL1E_SET_THROW, PL1E_TH_P, CS_GAUGE, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
    {5, PL1E_SET_THROW, PL1E_TH_P, CS_GAUGE, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
    {5, PL1E_SET_THROW, PL1E_TH_AIR, CS_GAUGE, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
    {5, PL1E_SET_THROW, PL1E_TH_CMD, 0, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
};

/* A throw needs the lever to a side and the heavy button; a crouch never throws. */
static PlayerWork* pl1e_catch_ck(PlayerWork* p)
{
    if (!(p->atck_lever & (C_F | C_B)) || p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* The ground throws turn round with forward held and stop; the air throw and the half
   circle keep their facing, the half circle stopping and paying its gauge itself. */
static void pl1e_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false);
        return;
    }
    if (kind <= TH_P2) {
        if (p->atck_lever & C_F) {
            chr_turn(p);
        }
        chr_speeds_clr(p);
    }
    if (kind == TH_AIR) p->routine_no[2] = 0;
    if (kind == TH_CMD) {
        chr_speeds_clr(p);
        p->catch_cnt = 10;
        pl_gauge_add(p, 8);
    }
    std_catch_set_row(p, v, &catch_sets[kind]);
}

/* The plain throw: the victim thrown on the flag, standing at the end. */
static void throw_sig(PlayerWork* p, PlayerWork* v, u8 atck)
{
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    p->throwing = 0;
    pl27::ryu_throw_let(p, v, atck);
}
static void nml_k_catch(PlayerWork* p, PlayerWork* v)
{
    throw_sig(p, v, PL1E_ATCK_THROW_K);
}
static void nml_p_catch(PlayerWork* p, PlayerWork* v)
{
    throw_sig(p, v, PL1E_ATCK_THROW_P);
}
/* The air throw: the fall to the floor, its dust on the victim's side, a quake and the
   throw's sound, then the landing's throw on the flag. */
static void jump_k_catch(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[2] == 0) {
        chr_motion(p);
        pl_char_move(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[2] = 1;
        p->pos[1] = p->floor_y;
        const f32 at[3] = {p->pos[0] + chr_fwd(p, 13.333333f), p->floor_y, p->pos[2]};
        land_dust_set(at, v->side);
        scr_quake_set(2);
        catch_se_req(v);
        pl_char_set(p, PL1E_SET_THROW, PL1E_TH_AIR_LAND);
        return;
    }
    throw_sig(p, v, PL1E_ATCK_THROW_AIR);
}
/* The half circle's throw: 0x27's hop back. */
static void catch_com_throw(PlayerWork* p, PlayerWork* v)
{
    pl27::ryu_catch_hop(p, v, PL1E_ATCK_THROW_CMD);
}
static pl27::RyuCatchFn* const catch_jmp[TH_KINDS] = {
    nml_k_catch,     /* 0 */
    nml_p_catch,     /* 1 */
    nml_p_catch,     /* 2 */
    jump_k_catch,    /* 3 */
    catch_com_throw, /* 4 */
};
static s32 pl1e_catch(PlayerWork* p)
{
    return pl27::ryu_catch(p, catch_jmp, TH_KINDS);
}

/* Every kind pins the victim to the thrower (the grab hyper's kind 2 too). */
static void pl1e_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

static void sp_hadou(PlayerWork* p)
{
    pl27::ryu_sp_hadou(p, &ryu_row);
}

static void sp_shouryuu(PlayerWork* p)
{
    pl27::ryu_sp_shouryuu(p, &ryu_row);
}

/* The spinning kick (sp 2): a hop with its tornado made at the top, where the fighter hangs
   sideways spinning for 2 x strength + 2 turns (the second signal, or a loop that gave
   none), re-arming on each positive flag; then 0x27's fall. Routine byte 3 keeps the spin's
   turn state. */
enum { TS_INIT, TS_RISE, TS_SPIN, TS_FALL, TS_LAND };
static void tatsu_hit(PlayerWork* p)
{
    if (chr_sig_pos(p)) chr_arm(p, (u8)(PL1E_ATCK_TATSU + chr_sw_lv(p)));
}
static void tatsu_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_sp_start(p, 8, true);
    chr_arm(p, (u8)(PL1E_ATCK_TATSU + lv));
    p->spd[1] = 6.4285712f;
    p->acc[1] = -0.8035714f;
    pl_air_set(p);
    p->spd[0] = chr_fwd(p, lv ? 6.25f : 4.1666665f);
    p->acc[0] = 0.0f;
    pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_TATSU);
}
/* The top: the first frame whose speed is no longer upward. */
static void tatsu_rise(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (p->spd[1] > 0.0f) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    pls1e_04_set(p, 0);
    p->timer = static_cast<s16>(2 * chr_sw_lv(p) + 1);
    pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_TATSU_SPIN);
    tatsu_hit(p);
}
static void tatsu_spin(PlayerWork* p, Local*)
{
    if (chr_spin_turn(p, &p->routine_no[3]) && --p->timer < 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_TATSU_FALL);
        return;
    }
    chr_motion_x(p);
    chr_spin_step(pl_char_move(p), &p->routine_no[3]);
    tatsu_hit(p);
}
static void tatsu_fall(PlayerWork* p, Local*)
{
    pl27::ryu_tatsu_fall(p, &ryu_row);
}
static void tatsu_land(PlayerWork* p, Local*)
{
    pl27::ryu_land(p, &ryu_row);
}
static PhaseFn* const tatsu_jmp[] = {
    tatsu_init, /* 0 */
    tatsu_rise, /* 1 */
    tatsu_spin, /* 2 */
    tatsu_fall, /* 3 */
    tatsu_land, /* 4 */
};
static void sp_tatsu(PlayerWork* p)
{
    CHR_PICK(tatsu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The air spinning kick (sp 3): 0x27's, with its tornado made at the start. */
static void sp_jtatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) pls1e_04_set(p, 0);
    pl27::ryu_sp_jtatsu(p, &ryu_row);
}

static void sp_zankuu(PlayerWork* p)
{
    pl27::ryu_sp_jhadou(p, &ryu_row);
}

/* ---- the hypers' steps ---------------------------------------------------------------------
   A hyper's init freezes the world for a delayed hyper; its wait keeps the freeze and the
   timers until its flag (or its animation's end) pays and flashes; its active phases keep the
   hyper timers until the one that releases the freeze. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* The air volley (sp 5): the fighter nearly hangs while the hyper flashes and the volley
   starts, then fires a shot every 4 frames from its sixth, nineteen in all, sinking to the
   floor. timer: frames to the next shot; timer2: the volley's frames left. */
enum { TM_INIT, TM_WAIT, TM_SHOT, TM_BEAM, TM_END };
enum { TENMA_FIRST = 6, TENMA_EVERY = 4, TENMA_FRAMES = 80 };
static void tenma_xy_move(PlayerWork* p)
{
    chr_motion(p);
    chr_floor_hold(p);
}
static void tenma_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_air_hang(p, AIR_HANG_Y16);
    chr_arm(p, PL1E_ATCK_TENMA);
    pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_TENMA);
}
static void tenma_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    chr_motion(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -93.33333f, 100.71428f, 1);
}
static void tenma_shot(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->timer = TENMA_FIRST;
    p->timer2 = TENMA_FRAMES;
    pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_TENMA_FIRE);
}
static void tenma_beam(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    tenma_xy_move(p);
    if (--p->timer2 <= 0) {
        p->routine_no[2]++;
        chr_hyper_close(p);
        pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_TENMA_END);
        return;
    }
    if (--p->timer > 0) return;
    p->timer = TENMA_EVERY;
    shl1e_02_set(p);
}
static void tenma_end(PlayerWork* p, Local*)
{
    tenma_xy_move(p);
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static PhaseFn* const tenma_jmp[] = {
    tenma_init, /* 0 */
    tenma_wait, /* 1 */
    tenma_shot, /* 2 */
    tenma_beam, /* 3 */
    tenma_end,  /* 4 */
};
static void sp_tenma(PlayerWork* p)
{
    CHR_PICK(tenma_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The teleports (sp 6 forward, 7 back): facing the opponent and passing through it, an
   afterimage every third frame; the move's markers (signed) set the fighter back or forth at
   once until its flag, then a slide that brakes to a stop or ends at the screen's edge it
   runs into (ahead of the forward one, behind the back one). */
enum { AS_INIT, AS_MOVE, AS_STOP, AS_END };
static void ashura_keep(PlayerWork* p)
{
    pl_dir_set(p);
    if (--p->timer < 0) {
        p->timer = 2;
        pls1e_02_set(p);
    }
    p->push_off = 2;
}
static void ashura_init(PlayerWork* p, bool back)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_gauge_add(p, 2);
    chr_land(p, 0, LAND_BARE);
    p->timer = 0;
    p->spd[1] = p->acc[1] = 0.0f;
    const bool kick = p->atck_kick != 0;
    const f32 spd = kick ? 16.666666f : back ? 23.333332f : 25.0f;
    const f32 acc = kick ? 0.6770833f : 0.78125f;
    p->spd[0] = chr_fwd(p, back ? -spd : spd);
    p->acc[0] = chr_fwd(p, back ? acc : -acc);
    pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_ASHURA);
}
static void ashura_move(PlayerWork* p)
{
    ashura_keep(p);
    const u8 moved = pl_char_move(p);
    if (const s8 m = static_cast<s8>(p->frame.jump)) {
        p->pos[0] += chr_fwd(p, -m * (5.0f / 3.0f));
        p->frame.jump = 0;
    }
    if (chr_wait_flag(p, moved)) p->routine_no[2]++;
}
/* The wall contact a slide runs into: the right limit moving toward +x. Taken by the slide's
   way, not the facing: a forward slide that passes the opponent turns to face it, and its
   edge ahead would then be the one it left. */
static u8 wall_into(const PlayerWork* p)
{
    return p->spd[0] > 0.0f ? 1 : 2;
}
static void ashura_stop(PlayerWork* p)
{
    ashura_keep(p);
    chr_motion(p);
    if (chr_braked(p->acc[0], p->spd[0]) || p->wall_hit == wall_into(p)) {
        p->routine_no[2]++;
        pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_ASHURA_END);
        return;
    }
    pl_char_move(p);
}
static void ashura_run(PlayerWork* p, bool back)
{
    switch (p->routine_no[2]) {
    case AS_INIT:
        ashura_init(p, back);
        return;
    case AS_MOVE:
        ashura_move(p);
        return;
    case AS_STOP:
        ashura_stop(p);
        return;
    case AS_END:
        chr_play_stand(p);
        return;
    default:
        chr_index_fault("ashura_jmp", p->routine_no[2], AS_END + 1, true);
        chr_neutral(p);
        return;
    }
}
static void sp_ashura(PlayerWork* p)
{
    ashura_run(p, false);
}
static void sp_ashura_b(PlayerWork* p)
{
    ashura_run(p, true);
}

/* The three-level grab (sp 8), its steps shared with 0x22 (pl1e_grab.h). */
enum { GRAB_RUN = 40, GRAB_CATCH = 16, GRAB_HITS = 64, GRAB_EVERY = 4 };
static const f32 grab_hit_ofs[2] = {-83.33333f, 158.57143f};
static s32& grab_dark(const Shungoku* g)
{
    return (g->flags & SG_FLASH_FLAG) ? flash_work.flag : flash_work.time;
}
/* While the fighter holds its victim: the timers, the hold, no blow nor push on it. */
static void grab_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
}
/* The victim gone (another move took it): the grab ends standing, the dark lifted. */
static PlayerWork* grab_victim(PlayerWork* p, const Shungoku* g)
{
    if (PlayerWork* v = chr_victim(p)) return v;
    p->throwing = 0;
    grab_dark(g) = 0;
    chr_hyper_close(p);
    pl_stand_ret(p);
    return nullptr;
}
static void grab_init(PlayerWork* p, const Shungoku* g)
{
    chr_delay_freeze(p);
    p->routine_no[2] = SG_WAIT;
    chr_speeds_clr(p);
    pl_sp_ef_set(p);
    pl_dir_set(p);
    p->spd[0] = chr_fwd(p, 5.8333333f);
    chr_land(p, 0, LAND_BARE);
    p->timer = GRAB_RUN;
    pl_char_set(p, g->set_hyper, g->hy_start);
}
static void grab_wait(PlayerWork* p, const Shungoku* g)
{
    g->wait_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = SG_START;
    chr_hyper_start(p, g->flash[0], g->flash[1], 3);
}
static void grab_start(PlayerWork* p, const Shungoku* g)
{
    chr_hyper_keep(p);
    p->routine_no[2] = SG_RUN;
    if (g->flags & SG_RUN_ANIM) pl_char_set(p, g->set_hyper, g->hy_run);
}
static void grab_run(PlayerWork* p, const Shungoku* g)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    if (p->wall_hit == (p->face ? 1 : 2) || --p->timer <= 0) {
        chr_hyper_close(p);
        pl_stand_ret(p);
        return;
    }
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return;
    p->routine_no[2] = SG_CATCH;
    scr_excep_set(p, g->excep, g->excep);
    pl_char_set(p, g->set_throw, g->th_grab);
    nage_hit_set(p, grab_hit_ofs);
    p->timer = GRAB_CATCH;
    p->throw_attr = g->throw_attr;
    pl_sp_catch_set(p, v);
    if (g->caught) g->caught(p, v);
}
static void grab_catch(PlayerWork* p, const Shungoku* g)
{
    grab_keep(p);
    if (!grab_victim(p, g)) return;
    if (--p->timer > 0) return;
    p->routine_no[2] = SG_HITS;
    p->timer = GRAB_HITS;
    p->timer2 = GRAB_EVERY;
    pl_char_set(p, g->set_throw, g->th_hits);
    flash_dark_long_set();
    grab_dark(g) = 2;
}
static void grab_hits(PlayerWork* p, const Shungoku* g)
{
    grab_keep(p);
    grab_dark(g) = 2; /* the dark held */
    PlayerWork* v = grab_victim(p, g);
    if (!v) return;
    if (--p->timer2 <= 0) {
        p->timer2 = GRAB_EVERY;
        chr_blow_flash(p, 205.71428f);
    }
    if (--p->timer > 0) return;
    p->routine_no[2] = SG_END;
    chr_hyper_close(p);
    if (g->flags & SG_COMBO_SET)
        combo_set(v, p, g->combo);
    else
        combo_add(v, p, g->combo);
    chr_throw_mark(p, v, 8, g->atck_no);
    v->posture = 0;
    scr_excep_set(p, 0, 0);
    p->timer = GRAB_HITS;
    grab_dark(g) = 0;
    if (g->let_go) g->let_go(p);
}
static void grab_end(PlayerWork* p, const Shungoku* g)
{
    if (g->flags & SG_END_PUSH) p->push_off = 2;
    pl_char_move(p);
    if (--p->timer > 0) return;
    if (PlayerWork* o = p->opp) o->strike_safe = 48;
    pl_stand_ret(p);
}
static void (*const shungoku_jmp[])(PlayerWork*, const Shungoku*) = {
    grab_init,  /* 0 */
    grab_wait,  /* 1 */
    grab_start, /* 2 */
    grab_run,   /* 3 */
    grab_catch, /* 4 */
    grab_hits,  /* 5 */
    grab_end,   /* 6 */
};
void shungoku_main(PlayerWork* p, const Shungoku* g)
{
    CHR_PICK(shungoku_jmp, p->routine_no[2], chr_neutral_l<const Shungoku>)(p, g);
}
static void grab_let_go(PlayerWork* p)
{
    pls1e_03_set(p, EF_GRAB);
}
static const Shungoku shungoku = {PL1E_SET_HYPER,
                                  PL1E_HY_SHUNGOKU,
                                  PL1E_HY_SHUNGOKU_RUN,
                                  PL1E_SET_THROW,
                                  PL1E_TH_GRAB,
                                  PL1E_TH_GRAB_HITS,
                                  5,
                                  0xC2,
                                  14,
                                  PL1E_ATCK_GRAB,
                                  SG_RUN_ANIM | SG_END_PUSH,
                                  {-11.666666f, 197.14285f},
                                  hyper_wait_keep,
                                  nullptr,
                                  grab_let_go};
static void sp_shungoku(PlayerWork* p)
{
    shungoku_main(p, &shungoku);
}
/* The rising-uppercut hyper (sp 11): 0x27's rush hyper on this row, with a start phase of its
   own between the flash and the rush. */
enum { GS_START = 2 };
static void gou_shou_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->routine_no[2]++;
    pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_GOU_SHOU_RUSH);
    pl27::ryu_reppa_hit(p, &ryu_row);
}
static void sp_gou_shou(PlayerWork* p)
{
    const u8 n = p->routine_no[2];
    if (n == GS_START) {
        gou_shou_start(p);
        return;
    }
    pl27::ryu_reppa_phase(p, &ryu_row, n < GS_START ? n : static_cast<u8>(n - 1));
}

/* The beam hyper (sp 13): the flash on its flag, the beam and its glow on the next, then 40
   frames of the beam and one more for each press while the presses last (24, 16 for a CPU).
   timer: the beam's frames left. */
enum { GH_INIT, GH_WAIT, GH_START, GH_SHOT, GH_BEAM, GH_END };
enum { BEAM_FRAMES = 40, BEAM_MASH = 24, BEAM_MASH_CPU = 16 };
static void gou_hadou_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_speeds_clr(p);
    chr_sp_start(p, 0, true);
    l->mash_left = p->cpu ? BEAM_MASH_CPU : BEAM_MASH;
    p->timer = BEAM_FRAMES;
    chr_arm(p, PL1E_ATCK_BEAM);
    pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_GOU_HADOU);
}
static void gou_hadou_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 61.666664f, 107.14285f, 1);
}
static void gou_hadou_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    p->routine_no[2]++;
    pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_GOU_HADOU_FIRE);
}
static void gou_hadou_shot(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pls1e_01_set(p);
    shl1e_01_set(p, 0);
}
static void gou_hadou_beam(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (l->mash_left > 0 && sw_renda_ck(p)) {
        l->mash_left--;
        p->timer++;
    }
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    chr_hyper_close(p);
    pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_GOU_HADOU_END);
}
static void gou_hadou_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const gou_hadou_jmp[] = {
    gou_hadou_init,  /* 0 */
    gou_hadou_wait,  /* 1 */
    gou_hadou_start, /* 2 */
    gou_hadou_shot,  /* 3 */
    gou_hadou_beam,  /* 4 */
    gou_hadou_end,   /* 5 */
};
static void sp_gou_hadou(PlayerWork* p)
{
    CHR_PICK(gou_hadou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The dive kick (sp 14): a steep dive forward that pauses while its frames hold the action
   flag (the animation's end ends a pause), its hits from the frame parameter, to the floor
   and its landing. */
static void cg_hit(PlayerWork* p)
{
    chr_trigger_arm(p, 0);
}
static void kuujin_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_gauge_add(p, 10);
    p->acc[0] = p->acc[1] = 0.0f;
    chr_arm(p, PL1E_ATCK_KUUJIN);
    p->spd[0] = chr_fwd(p, 13.333333f);
    p->spd[1] = -17.142857f;
    pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_KUUJIN + lv);
    cg_hit(p);
}
static void kuujin_move(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    if (!chr_flag_held(p, moved)) chr_motion(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_KUUJIN_LAND + chr_sw_lv(p));
    }
    cg_hit(p);
}
static void kuujin_end(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return;
    }
    cg_hit(p);
}
static PhaseFn* const kuujin_jmp[] = {kuujin_init, kuujin_move, kuujin_end};
static void sp_kuujin(PlayerWork* p)
{
    CHR_PICK(kuujin_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The taunt (sp 15) lasts 60 frames, whatever its animation. */
enum { TAUNT_FRAMES = 60 };
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, taunt.set, taunt.no);
        p->timer = TAUNT_FRAMES;
        return;
    }
    pl_char_move(p);
    if (--p->timer <= 0) pl_stand_ret(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* The rising-tornado hyper (sp 17): its flash on flag 2, a steady rise of 45 frames inside its
   tornado re-arming on each flag; the closing blow only when a frame of the rise was in
   contact; the fall and the landing, the hyper timers kept until the floor. timer: the
   rise's frames left; timer2: its frames in contact. */
enum { GR_INIT, GR_WAIT, GR_RISE, GR_LAST, GR_FALL, GR_LAND };
enum { RASEN_RISE = 45 };
static void gou_rasen_hit(PlayerWork* p)
{
    if (chr_sig(p)) chr_arm(p, PL1E_ATCK_GOU_RASEN);
}
static void gou_rasen_fall_set(PlayerWork* p)
{
    pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_TATSU_FALL);
    chr_speeds_clr(p);
    p->acc[1] = -0.8035714f;
}
static void gou_rasen_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 3, true);
    chr_arm(p, PL1E_ATCK_GOU_RASEN);
    pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_GOU_RASEN);
}
static void gou_rasen_wait(PlayerWork* p, Local*)
{
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    /* The animation's end stands for the flag the data never gives. */
    if (p->frame.flag == 2)
        p->frame.flag = 0;
    else if (!(moved & 0x80))
        return;
    p->routine_no[2]++;
    p->timer = RASEN_RISE;
    p->timer2 = 0;
    p->spd[0] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[1] = 17.142857f;
    pl_air_set(p);
    pls1e_04_set(p, 1);
    chr_hyper_start(p, 33.333332f, 85.71428f, 1);
}
static void gou_rasen_rise(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion_y(p);
    pl_char_move(p);
    gou_rasen_hit(p);
    if (p->hit_flag) p->timer2++;
    if (--p->timer > 0) return;
    if (p->timer2) {
        p->routine_no[2]++;
        chr_arm(p, PL1E_ATCK_GOU_RASEN_LAST);
        pl_char_set(p, PL1E_SET_HYPER, PL1E_HY_GOU_RASEN_LAST);
        return;
    }
    p->routine_no[2] += 2;
    gou_rasen_fall_set(p);
}
static void gou_rasen_last(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    gou_rasen_fall_set(p);
}
static void gou_rasen_fall(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion_y(p);
    if (!chr_floor_snap(p)) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    pl_char_set(p, PL1E_SET_SPEC, PL1E_SP_TATSU_LAND);
    chr_hyper_close(p);
}
static void gou_rasen_land(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    pl_stand_ret(p);
}
static PhaseFn* const gou_rasen_jmp[] = {
    gou_rasen_init, /* 0 */
    gou_rasen_wait, /* 1 */
    gou_rasen_rise, /* 2 */
    gou_rasen_last, /* 3 */
    gou_rasen_fall, /* 4 */
    gou_rasen_land, /* 5 */
};
static void sp_gou_rasen(PlayerWork* p)
{
    CHR_PICK(gou_rasen_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the moves on 0x27's routines ----------------------------------------------------------- */

const pl27::RyuRow ryu_row = {
    .set = PL1E_SET_SPEC,
    .shou_no = PL1E_SP_SHOURYUU,
    .shou_atck = PL1E_ATCK_SHOURYUU,
    .shou = {{13.333333f, 17.142857f}, {20.0f, 34.285713f}},
    .shou_acc_x = 0.8333333f,
    .shou_hits = {1, 1, 3, 3},
    /* no air uppercut */
    .jshou_no = 0,
    .jshou_land_no = 0,
    .jshou_fall_no = 0,
    .jshou_atck = 0,
    .jshou = {{0.0f, 0.0f}, {0.0f, 0.0f}},
    .jshou_acc_x = 0.0f,
    .jtatsu_no = PL1E_SP_JTATSU,
    .jtatsu_fall_no = PL1E_SP_JTATSU_FALL,
    .jtatsu_atck = PL1E_ATCK_JTATSU,
    .jtatsu_add = {2.5f, 4.1666665f},
    .jtatsu_turns = {1, 3},
    .land_set = PL1E_SET_JUMP,
    .land_no = PL1E_JUMP_LAND,
    .jhadou_no = PL1E_SP_ZANKUU,
    .jhadou_atck = PL1E_ATCK_JHADOU,
    .reppa_set = PL1E_SET_HYPER,
    .reppa_no = PL1E_HY_GOU_SHOU,
    .reppa_atck = PL1E_ATCK_GOU_SHOU,
    .shot_tbl = shl1e_00_tbl,
    .shot_end_no = PL1E_SP_SHOT_END,
    .jshot_end_no = PL1E_SP_JSHOT_END,
    .shot_id = OBJ_SHOT,
    .shot_main = shl1e_00_main,
    .hadou_no = PL1E_SP_HADOU,
    .hadou_atck = PL1E_ATCK_HADOU,
    .tatsu_land_no = PL1E_SP_TATSU_LAND,
    .shot_life = {0, 0},
    .reppa_ofs = {-25.0f, 100.71428f},
    .reppa_rule = pl27::RUSH_TRIGGER | pl27::RUSH_BRAKE,
};
} /* namespace pl1e */

void pl1e_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1e::pl1e_tbl);
}
} /* namespace GAME_NS */
