/* Character 0x1D's move file: its handler table (slots 0, 9, 23, 24 and 25 are character
   0x1C's, whose local area and objects 0x1D shares), its commands and the order it checks
   them in, its colour scripts on 0x1C's colour routine, its ordinary moves on the kit's
   templates with their own steps (the heavy punch's creep, the heavy crouching kick's slide,
   the three entrances with their figures, the ten win poses, the two throws), then its special
   moves in their special-move order: the buster, the flower, the item moves and the item call,
   the two steered hypers (the drill machine, the beat's flight with its guns) and the beam
   hyper with its companions, sparkles, beam and missiles. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g1d/pl1d.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1d {
using pl1c::airborne;
using pl1c::beam_hyper;
using pl1c::BeamHyper;
using pl1c::color_apply;
using pl1c::color_move;
using pl1c::color_start;
using pl1c::ColRec;
using pl1c::item_cond;
using pl1c::item_sel_ball_cond;
using pl1c::item_sel_rec;
using pl1c::item_sel_shield_cond;
using pl1c::item_sel_tornado_cond;
using pl1c::partner_ck;
using pl1c::pls1c_00_set;
using pl1c::pls1c_04_set;
using pl1c::pls1c_07_set;
using pl1c::pls1c_07_set2;
using pl1c::Sched;
using pl1c::SCHED_END;
using pl1c::sp_run;
using pl1c::SPM_INIT;
using pl1c::SpRow;
using pl1c::SR_AIR;
using pl1c::SR_CLEAR;
using pl1c::SR_COLOUR;
using pl1c::SR_KEEP;
using pl1c::SR_SP_EF;
using pl1c::SR_STAND;

static s32 pl1d_com_ck(PlayerWork* p);
static s32 pl1d_atck_set(PlayerWork* p);
static s32 pl1d_atck(PlayerWork* p);
static s32 pl1d_dash(PlayerWork* p);
static s32 pl1d_noki(PlayerWork* p);
static s32 pl1d_appear(PlayerWork* p);
static s32 pl1d_win(PlayerWork* p);
static s32 pl1d_sp_atck(PlayerWork* p);
static void pl1d_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl1d_catch(PlayerWork* p);
static void pl1d_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl1d_delay_ck(PlayerWork* p);
static s32 pl1d_t_kick(PlayerWork* p);
static s32 pl1d_upper(PlayerWork* p);
static s32 pl1d_sp_unison(PlayerWork* p);
static s32 pl1d_sp_assist(PlayerWork* p);
static s32 pl1d_sp_zero(PlayerWork* p);

static PlTblFn* const pl1d_tbl[PLT_USED] = {
    PLT_FN(pl1c::pl1c_main),        /*  0 pl1d_main: 0x1C's */
    PLT_FN(pl1d_com_ck),            /*  1 */
    PLT_FN(pl1d_atck_set),          /*  2 */
    PLT_FN(pl1d_atck),              /*  3 */
    PLT_FN(pl1d_dash),              /*  4 */
    PLT_FN(pl1d_noki),              /*  5 */
    PLT_FN(pl1d_appear),            /*  6 */
    PLT_FN(pl1d_win),               /*  7 */
    PLT_FN(pl1d_sp_atck),           /*  8 */
    PLT_FN(pl1c::pl1c_catch_ck),    /*  9 pl1d_catch_ck: 0x1C's */
    PLT_FN(pl1d_catch_set),         /* 10 */
    PLT_FN(pl1d_catch),             /* 11 */
    PLT_FN(pl1d_hold),              /* 12 */
    PLT_FN(pl1d_delay_ck),          /* 13 */
    PLT_FN(pl1d_t_kick),            /* 14 */
    PLT_FN(pl1d_upper),             /* 15 */
    PLT_FN(pl1d_sp_unison),         /* 16 */
    PLT_FN(pl1d_sp_unison),         /* 17 pl1d_sp_gattai: the same */
    PLT_FN(pl1d_sp_assist),         /* 18 */
    PLT_FN(pl1d_sp_zero),           /* 19 */
    nullptr,                        /* 20 */
    nullptr,                        /* 21 */
    nullptr,                        /* 22 */
    PLT_FN(pl1c::pl1c_tlocal_init), /* 23 pl1d_tlocal_init: 0x1C's, the item kind kept */
    PLT_FN(pl1d_shot_end),          /* 24 */
    PLT_FN(pl1d_item_end),          /* 25 */
    nullptr,                        /* 26 */
    nullptr,                        /* 27 */
};
} /* namespace pl1d */

using namespace pl1d;

void pl1d_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1d_tbl);
}

/* Hooks 24 and 25 are 0x1C's: the steered hyper's timer (a drill absorbs the hit for 8 of its
   frames, a beat ends and the hit lands) and the held shield (one hit absorbed). */
s32 pl1d_shot_end(PlayerWork* p)
{
    return pl1c_shot_end(p);
}
s32 pl1d_item_end(PlayerWork* p)
{
    return pl1c_item_end(p);
}

namespace pl1d {
/* ---- the colour scripts ---------------------------------------------------------------------
   (frames, layer, palette, rows, step): a step other than 1 ends the script and names the
   entry it goes on at. The first six entries of col_00 are single palette settings. */
static const ColRec col_00[12] = {
    {1, 2, 56, 1, 1}, {1, 2, 0, 1, 1}, {1, 0, 7, 1, 1},  {1, 0, 2, 1, 1},
    {1, 0, 0, 1, 1},  {1, 0, 0, 1, 1}, {4, 0, 10, 1, 1}, {4, 0, 9, 1, 1},
    {4, 0, 8, 1, 1},  {4, 0, 7, 1, 1}, {4, 0, 6, 1, 1},  {16, 0, 5, 1, 0},
};
static const ColRec col_01[5] = {
    {4, 0, 9, 1, 1}, {4, 0, 8, 1, 1}, {4, 0, 7, 1, 1}, {4, 0, 6, 1, 1}, {3, 0, 5, 1, 0},
};
static const ColRec col_02[9] = {
    {4, 0, 2, 1, 1}, {4, 0, 3, 1, 1}, {4, 0, 4, 1, 1}, {4, 0, 5, 1, 1},  {4, 0, 6, 1, 1},
    {4, 0, 7, 1, 1}, {4, 0, 8, 1, 1}, {4, 0, 9, 1, 1}, {8, 0, 10, 1, 0},
};
static const ColRec col_03[15] = {
    {0, 0, 6, 1, 1},  {0, 1, 15, 1, 1}, {4, 2, 24, 1, 1}, {0, 0, 7, 1, 1},  {0, 1, 16, 1, 1},
    {4, 2, 25, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 17, 1, 1}, {4, 2, 26, 1, 1}, {0, 0, 9, 1, 1},
    {0, 1, 18, 1, 1}, {4, 2, 27, 1, 1}, {0, 0, 10, 1, 1}, {0, 1, 19, 1, 1}, {16, 2, 28, 1, -2},
};
static const ColRec col_04[16] = {
    {3, 0, 10, 1, 1}, {3, 0, 9, 1, 1}, {3, 0, 8, 1, 1}, {3, 0, 7, 1, 1},
    {3, 0, 6, 1, 1},  {3, 0, 5, 1, 1}, {3, 0, 4, 1, 1}, {3, 0, 3, 1, 1},
    {3, 0, 2, 1, 1},  {3, 0, 3, 1, 1}, {3, 0, 4, 1, 1}, {3, 0, 5, 1, 1},
    {3, 0, 6, 1, 1},  {3, 0, 7, 1, 1}, {3, 0, 8, 1, 1}, {3, 0, 9, 1, -15},
};
static const ColRec col_05[16] = {
    {3, 0, 3, 1, 1}, {3, 0, 4, 1, 1}, {3, 0, 5, 1, 1}, {3, 0, 6, 1, 1},
    {3, 0, 7, 1, 1}, {3, 0, 8, 1, 1}, {3, 0, 9, 1, 1}, {3, 0, 10, 1, 1},
    {3, 0, 9, 1, 1}, {3, 0, 8, 1, 1}, {3, 0, 7, 1, 1}, {3, 0, 6, 1, 1},
    {3, 0, 5, 1, 1}, {3, 0, 4, 1, 1}, {3, 0, 3, 1, 1}, {3, 0, 2, 1, -15},
};
static const ColRec col_06[18] = {
    {0, 0, 10, 1, 1}, {0, 1, 19, 1, 1}, {10, 2, 28, 1, 1},   {0, 0, 9, 1, 1},  {0, 1, 18, 1, 1},
    {3, 2, 27, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 17, 1, 1},    {3, 2, 26, 1, 1}, {0, 0, 7, 1, 1},
    {0, 1, 16, 1, 1}, {3, 2, 25, 1, 1}, {0, 0, 6, 1, 1},     {0, 1, 15, 1, 1}, {3, 2, 24, 1, 1},
    {0, 0, 5, 1, 1},  {0, 1, 14, 1, 1}, {255, 2, 23, 1, -2},
};
static const ColRec col_07[10] = {
    {0, 0, 6, 1, 1},  {4, 1, 15, 1, 1}, {0, 0, 7, 1, 1},  {4, 1, 16, 1, 1}, {0, 0, 8, 1, 1},
    {4, 1, 17, 1, 1}, {0, 0, 9, 1, 1},  {4, 1, 18, 1, 1}, {0, 0, 10, 1, 1}, {16, 1, 19, 1, -1},
};
static const ColRec col_08[18] = {
    {0, 0, 10, 1, 1}, {0, 1, 55, 1, 1}, {4, 2, 84, 1, 1},   {0, 0, 9, 1, 1},  {0, 1, 54, 1, 1},
    {4, 2, 83, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 54, 1, 1},   {4, 2, 82, 1, 1}, {0, 0, 7, 1, 1},
    {0, 1, 52, 1, 1}, {4, 2, 81, 1, 1}, {0, 0, 6, 1, 1},    {0, 1, 51, 1, 1}, {4, 2, 80, 1, 1},
    {0, 0, 6, 1, 1},  {0, 1, 50, 1, 1}, {255, 2, 0, 1, -2},
};
static const ColRec col_09[15] = {
    {0, 0, 6, 1, 1},  {0, 1, 51, 1, 1}, {3, 2, 80, 1, 1}, {0, 0, 7, 1, 1},  {0, 1, 52, 1, 1},
    {3, 2, 81, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 53, 1, 1}, {3, 2, 82, 1, 1}, {0, 0, 9, 1, 1},
    {0, 1, 54, 1, 1}, {3, 2, 83, 1, 1}, {0, 0, 10, 1, 1}, {0, 1, 55, 1, 1}, {14, 2, 84, 1, -2},
};
static const ColRec col_16[5] = {
    {1, 0, 10, 1, 1}, {1, 0, 9, 1, 1}, {1, 0, 8, 1, 1}, {1, 0, 7, 1, 1}, {1, 0, 6, 1, 0},
};
static const ColRec col_17[6] = {
    {4, 0, 5, 1, 1}, {4, 0, 6, 1, 1}, {4, 0, 7, 1, 1},
    {4, 0, 8, 1, 1}, {4, 0, 9, 1, 1}, {4, 0, 10, 1, 0},
};
static const ColRec col_18[6] = {
    {4, 0, 10, 1, 1}, {4, 0, 9, 1, 1}, {4, 0, 8, 1, 1},
    {4, 0, 7, 1, 1},  {4, 0, 6, 1, 1}, {4, 0, 5, 1, 0},
};
/* Scripts 10-15 are 0x1C's 11-16. */
static constexpr const ColRec* col_10 = pl1c::col_11;
static constexpr const ColRec* col_11 = pl1c::col_12;
static constexpr const ColRec* col_12 = pl1c::col_13;
static constexpr const ColRec* col_13 = pl1c::col_14;
static constexpr const ColRec* col_14 = pl1c::col_15;
static constexpr const ColRec* col_15 = pl1c::col_16.rec;
const ColRec* const col_tbl[COL_SCRIPTS] = {
    col_00, col_01, col_02, col_03, col_04, col_05, col_06, col_07, col_08, col_09,
    col_10, col_11, col_12, col_13, col_14, col_15, col_16, col_17, col_18,
};

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_buster = com_nml(3, 0, SP_BUSTER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_flower = com_nml(3, 0, SP_FLOWER, {C_F, C_D, C_DF, C_P});
static constexpr auto com_drill =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_DRILL, {C_D, C_DF, C_F, C_K});
static constexpr auto com_beat =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_BEAT, {C_D, C_DB, C_B, C_K});
static constexpr auto com_item = com_nml(3, 0, SP_ITEM, {C_D, C_DB, C_B, C_P});
static constexpr auto com_hyper_tullo =
    com_nml(3, COM_ALL | COM_HYPER, SP_TULLO, {C_D, C_DF, C_F, C_P});
static_assert(sizeof com_buster == 16);
enum {
    ST_BUSTER,
    ST_FLOWER,
    ST_DRILL,
    ST_BEAT,
    ST_ITEM,
    ST_TULLO,
    ST_SEL_BALL,
    ST_SEL_TORNADO,
    ST_SEL_SHIELD,
};
static_assert(+ST_ITEM == +pl1c::ST_ITEM_USE && +ST_SEL_BALL == +pl1c::ST_ITEM_SEL_B &&
                  +ST_SEL_TORNADO == +pl1c::ST_ITEM_SEL_T && +ST_SEL_SHIELD == +pl1c::ST_ITEM_SEL_S,
              "the item rows' command states");

/* Three flowers may live at once in the air; on the ground none may. */
static s32 flower_cond(PlayerWork* p)
{
    const u8 n = local(p)->flower;
    return (airborne(p) ? n > 2 : n != 0) ? CK_REFUSE : CK_GO;
}
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hyper_tullo, ST_TULLO, SP_TULLO, SP_TULLO, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     pl1c::hyper_air_cond},
    {com_nml_ck, &com_drill, ST_DRILL, SP_DRILL, SP_DRILL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_beat, ST_BEAT, SP_BEAT, SP_BEAT, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_buster, ST_BUSTER, SP_BUSTER, SP_BUSTER, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_flower, ST_FLOWER, SP_FLOWER, SP_FLOWER, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, flower_cond},
    {com_nml_ck, &com_item, ST_ITEM, SP_ITEM, SP_ITEM, ACT_SPECIAL, 0, 0, item_cond},
    /* 0x1C's item calls */
    {item_sel_rec, &pl1c::com_item_sel_ball, ST_SEL_BALL, SP_ITEM_SEL, SP_ITEM_SEL, ACT_SPECIAL, 0,
     0, item_sel_ball_cond},
    {item_sel_rec, &pl1c::com_item_sel_tornado, ST_SEL_TORNADO, SP_ITEM_SEL, SP_ITEM_SEL,
     ACT_SPECIAL, 0, 0, item_sel_tornado_cond},
    {item_sel_rec, &pl1c::com_item_sel_shield, ST_SEL_SHIELD, SP_ITEM_SEL, SP_ITEM_SEL, ACT_SPECIAL,
     0, 0, item_sel_shield_cond},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hyper_tullo, ST_TULLO, SP_TULLO, SP_TULLO, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_drill, ST_DRILL, SP_DRILL, SP_DRILL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_beat, ST_BEAT, SP_BEAT, SP_BEAT, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,
                             PL1D_ATCK_SNAPBACK,
                             PL1D_SET_SPEC,
                             PL1D_SP_SNAPBACK,
                             {35.0f, 102.85714f},
                             0.0f,
                             0,
                             0,
                             nullptr,
                             nullptr,
                             0,
                             0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL1D_SET_CMD, PL1D_CMD_TAUNT};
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

static s32 pl1d_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl1d_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks -------------------------------------------------------------------------
   The kit's table on the kit's chains; the heavy ground kicks silent, the heavy jump kick with
   up held a kick of its own. */
static bool nml_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return false;
    chr_neutral(p);
    return true;
}
/* The heavy standing punch creeps forward while its frames hold the action flag. */
static void hp_stand_move(PlayerWork* p)
{
    if (nml_end(p)) return;
    if (p->routine_no[2] == 0 && p->frame.flag) {
        p->routine_no[2] = 1;
        p->spd[0] = chr_fwd(p, KX);
        p->acc[0] = 0.0f;
    } else if (p->routine_no[2] == 1 && !p->frame.flag) {
        p->routine_no[2] = 2;
        p->spd[0] = 0.0f;
    }
}
/* The heavy crouching kick slides from its flag, smoking as it goes. */
static void hk_crouch_move(PlayerWork* p)
{
    if (nml_end(p)) return;
    if (p->routine_no[2] == 0) {
        if (!chr_sig(p)) return;
        p->routine_no[2] = 1;
        p->spd[0] = chr_fwd(p, 10.833333f);
        p->acc[0] = chr_fwd(p, -0.41666666f);
    }
    if (p->spd[0] != 0.0f) pl_smoke_set2(p, 7);
}
static const ChrNmlLever nml_lever[] = {
    {NML_JUMP,
     1,
     2,
     C_U,
     {PL1D_SET_JUMP_K, PL1D_JUMP_K_UP, PL1D_ATCK_JUMP_K_UP, HK_TBL, 0, 0, nullptr}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_STAND][1][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][1][2].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = hp_stand_move;
    t.row[NML_CROUCH][1][2].move = hk_crouch_move;
    t.lever = nml_lever;
    t.levers = 1;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl1d_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
static s32 pl1d_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL1D_SET_CMD, PL1D_CMD_UPPER, PL1D_ATCK_UPPER, 0, 5, 0};
static s32 pl1d_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- the hop dashes: the take-off until its flag, a low hop to the floor, a landing that
   slides until its first flag ---- */
static const ChrHop dash_hop = {
    10.0f,         -0.15625f, 4.285714f,    -0.2678571f,   HOP_START_FLAG, 0,
    HOP_KEEP_ANIM, 0,         HOP_LAND_END, PL1D_SET_DASH, PL1D_DASH_LAND, HOP_NO_DUST};
static const ChrHop noki_hop = {
    -10.0f,        0.20833333f, 4.285714f,    -0.2678571f,   HOP_START_FLAG, 0,
    HOP_KEEP_ANIM, 0,           HOP_LAND_END, PL1D_SET_DASH, PL1D_NOKI_LAND, HOP_NO_DUST};
static s32 pl1d_dash(PlayerWork* p)
{
    return chr_hop(p, &dash_hop);
}
static s32 pl1d_noki(PlayerWork* p)
{
    return chr_hop(p, &noki_hop);
}

/* ---- the tag-in kick ----------------------------------------------------------------------- */
static const ChrTKick t_kick = {30.0f,        0.2678571f,      -0.8035714f,  PL1D_ATCK_T_KICK,
                                PL1D_SET_CMD, PL1D_CMD_T_KICK, PL1D_SET_CMD, PL1D_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static s32 pl1d_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- the entrances: carried in on a figure, dropped off one, or standing beside one ---------
   The entrance keeps the starting x in speed z and stands there when it ends. */
enum { AP_RIDE, AP_DROP, AP_STAND, AP_KINDS };
static const u8 appear_type_tbl[4] = {AP_RIDE, AP_RIDE, AP_DROP, AP_STAND};

static void appear_end(PlayerWork* p)
{
    p->pos[0] = p->spd[2];
    chr_speeds_clr(p);
    p->spd[2] = 0.0f;
    p->routine_no[1]++;
    p->routine_no[2] = 0;
}
/* The entrance's fall: 1 at the floor. */
static bool appear_fall(PlayerWork* p)
{
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return false;
    chr_floor_hold(p);
    return true;
}

/* The figure rides in from the far side carrying the player, who jumps down. */
static void appear_ride(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        p->timer = 93;
        p->face = (p->side & 1) ? 1 : 0;
        p->facing = p->face;
        p->pos[0] += (p->side & 1) ? -616.6666f : 616.6666f;
        p->pos[1] = p->floor_y;
        pls1c_07_set(p, 11);
        pl_char_set(p, PL1D_SET_APPEAR, PL1D_AP_RIDE);
        return;
    case 1:
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[3]++;
        chr_turn(p, TURN_SHOWN);
        p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL1D_SET_APPEAR, PL1D_AP_RIDE_FALL);
        return;
    case 2:
        pl_char_move(p);
        if (!appear_fall(p)) return;
        p->routine_no[3]++;
        pl_char_set(p, PL1D_SET_APPEAR, PL1D_AP_RIDE_LAND);
        return;
    default:
        if (pl_char_move(p) & 0x80) appear_end(p);
        return;
    }
}
/* A figure lowers the player from above, who flips off it backwards and lands. */
static void appear_drop(PlayerWork* p)
{
    const f32 out = (p->side & 1) ? 1.0f : -1.0f;
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        p->timer = 38;
        p->pos[0] += out * 160.0f;
        p->face = (p->side & 1) ? 0 : 1;
        p->facing = p->face;
        p->pos[1] = p->floor_y + 274.2857f;
        pls1c_07_set(p, 12);
        pl_char_set(p, PL1D_SET_APPEAR, PL1D_AP_DROP);
        return;
    case 1:
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[3]++;
        p->timer = 16;
        p->pos[0] += out * 20.0f;
        p->spd[0] = -out * 3.3333333f;
        p->pos[1] -= 107.14285f;
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.8035714f;
        chr_turn(p, TURN_SHOWN);
        pl_char_set(p, PL1D_SET_APPEAR, PL1D_AP_DROP_FLY);
        return;
    case 2:
        chr_motion(p);
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[3]++;
        chr_turn(p, TURN_SHOWN);
        pl_char_set(p, PL1D_SET_APPEAR, PL1D_AP_DROP_FALL);
        return;
    case 3:
        pl_char_move(p);
        if (!appear_fall(p)) return;
        p->routine_no[3]++;
        pl_land_ef_set(p);
        pl_char_set(p, PL1D_SET_APPEAR, PL1D_AP_DROP_LAND);
        return;
    default:
        if (pl_char_move(p) & 0x80) appear_end(p);
        return;
    }
}
/* A figure stands in front of the player, who kicks and poses. */
static void appear_stand(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        p->timer = 64;
        pls1c_07_set(p, 13);
        pl_char_set(p, PL1D_SET_STAND, 0);
        return;
    case 1:
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[3]++;
        pl_char_set(p, PL1D_SET_STAND_K, PL1D_STAND_K_HEAVY);
        return;
    case 2:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3]++;
        pl_char_set(p, PL1D_SET_CMD, PL1D_CMD_TAUNT);
        return;
    default:
        if (pl_char_move(p) & 0x80) appear_end(p);
        return;
    }
}
static ChrFn* const appear_jmp[AP_KINDS] = {
    appear_ride,  /* 0 */
    appear_drop,  /* 1 */
    appear_stand, /* 2 */
};
static s32 pl1d_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->disp_on = 1;
        p->param = appear_type_tbl[Rnd() & 3];
        chr_speeds_clr(p);
        p->spd[2] = p->pos[0];
    }
    CHR_PICK(appear_jmp, p->param, appear_stand)(p);
    return 0;
}

/* ---- the win and lose poses ---------------------------------------------------------------
   The kind of a knock-out win by the raw buttons held, else drawn; the long kinds only where
   the match allows them. A figure joins kinds 6, 8, 9 and 10 and signals the player's next
   pose by clearing its timer; those kinds hold the pose (win_hold 255), so that the match's
   win phase ends them. With a 0x1C team-mate, who has poses of its own with those figures,
   kinds 8-10 play kind 5. */
enum : u16 { LONG_KINDS = 1u << 6 | 1u << 8 | 1u << 9 | 1u << 10 };

static void win_time_ko(PlayerWork* p)
{
    chr_win_stand(p, PL1D_SET_WIN, PL1D_WIN_KO);
    pl_char_move(p);
}
static void lose_time_ko(PlayerWork* p)
{
    chr_win_stand(p, PL1D_SET_WIN, PL1D_WIN_LOSE);
    pl_char_move(p);
}
static void win_held(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        pl_color_set(p, 0);
        pl_char_set(p, PL1D_SET_WIN, PL1D_WIN_HELD);
    }
    pl_char_move(p);
}
/* A figure pose's start: the timer the figure clears, the figure, the standing animation. */
static void fig_start(PlayerWork* p, u8 fig)
{
    p->routine_no[3] = 1;
    p->timer = 1;
    pl_color_set(p, 0);
    pls1c_07_set(p, fig);
    pl_char_set(p, PL1D_SET_STAND, 0);
}
/* The pose waits for the figure's signal, then plays no; 1 when it started it. */
static bool fig_wait(PlayerWork* p, u8 set, u8 no)
{
    if (p->timer) {
        pl_char_move(p);
        return false;
    }
    p->routine_no[3]++;
    pl_char_set(p, set, no);
    return true;
}
static bool as_held(PlayerWork* p)
{
    if (p->routine_no[3] != 0 || !partner_ck(p, 0x1C)) return false;
    p->param = 5;
    win_held(p);
    return true;
}

/* The figure walks up; the turn's pose holds from its flag. */
static void win_turn(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        fig_start(p, 6);
        return;
    case 1:
        fig_wait(p, PL1D_SET_WIN, PL1D_WIN_TURN);
        return;
    case 2:
        pl_char_move(p);
        if (p->frame.flag) p->routine_no[3]++;
        return;
    default:
        p->win_hold = 255;
        pl_char_move(p);
        return;
    }
}
/* The pose colours in on its flag, and back out. */
static void win_pose(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        pl_color_set(p, 0);
        pl_char_set(p, PL1D_SET_WIN, PL1D_WIN_POSE);
        return;
    case 1:
        pl_char_move(p);
        if (!chr_sig(p)) return;
        p->routine_no[3]++;
        color_start(p, col_17);
        return;
    case 2:
        pl_char_move(p);
        if (color_move(p)) return;
        p->routine_no[3]++;
        color_start(p, col_18);
        return;
    default:
        pl_char_move(p);
        color_move(p);
        return;
    }
}
/* A figure drops in: the shine on its first signal, a stand at its end, the held pose on the
   figure's second signal. */
static void win_shine(PlayerWork* p)
{
    if (as_held(p)) return;
    p->win_hold = 255;
    switch (p->routine_no[3]) {
    case 0:
        fig_start(p, 8);
        ef_color_set(p, 7, p->col_no * 87 + 57, 1);
        return;
    case 1:
        fig_wait(p, PL1D_SET_WIN, PL1D_WIN_SHINE);
        return;
    case 2:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3]++;
        p->timer = 1;
        pl_char_set(p, PL1D_SET_STAND, 0);
        return;
    case 3:
        fig_wait(p, PL1D_SET_WIN, PL1D_WIN_HELD);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
/* A figure floats down (9) or walks up (10) and the player poses with it. */
static void win_tullo_run(PlayerWork* p, u8 fig, u8 set, u8 no)
{
    if (as_held(p)) return;
    p->win_hold = 255;
    switch (p->routine_no[3]) {
    case 0:
        fig_start(p, fig);
        if (fig == 9) ef_color_set(p, 1, p->col_no * 87 + 85, 1);
        ef_color_set(p, 2, p->col_no * 87 + (fig == 9 ? 32 : 85), 1);
        return;
    case 1:
        fig_wait(p, set, no);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static void win_tullo(PlayerWork* p)
{
    win_tullo_run(p, 9, PL1D_SET_WIN, PL1D_WIN_TULLO);
}
static void win_tullo_2(PlayerWork* p)
{
    win_tullo_run(p, 10, PL1D_SET_WIN2, 0);
}

static ChrFn* const win_type_jmp[11] = {
    win_time_ko,  /* 0 */
    lose_time_ko, /* 1 */
    win_time_ko,  /* 2 */
    lose_time_ko, /* 3 */
    lose_time_ko, /* 4 */
    win_held,     /* 5 */
    win_turn,     /* 6 */
    win_pose,     /* 7 */
    win_shine,    /* 8 */
    win_tullo,    /* 9 */
    win_tullo_2,  /* 10 */
};
static s32 pl1d_win(PlayerWork* p)
{
    p->com_st[0] = {};
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (p->param == 0) p->param = pl1c::win_type_set(p, LONG_KINDS);
    }
    if (chr_win_end(p)) return 0;
    CHR_PICK_DATA(win_type_jmp, p->param, win_held)(p);
    return 0;
}

/* ---- throws ---------------------------------------------------------------------------------
   The checks are 0x1C's. The ground throw turns the thrower for a back lever; the air throw
   too, and falls straight with its victim. */
enum { TH_NML, TH_JUMP, TH_KINDS };
static const f32 catch_ofs[2] = {-73.33333f, 107.14285f};
static void catch_set_end(PlayerWork* p, u8 no)
{
    catch_gauge_add(p);
    pl_char_set(p, PL1D_SET_THROW, no);
}
static void nml_set(PlayerWork* p, PlayerWork*)
{
    chr_back_turn(p);
    nage_hit_set(p, catch_ofs);
    p->catch_cnt = 10;
    catch_set_end(p, PL1D_TH_NML);
}
/* quirk: the air throw's set-up gives a forward or backward speed and a light gravity, then
   stops the pair in x and halves the rising speed (of 0) before any frame moves; only the
   fall's gravity is left, so the throw drops straight whatever the jump was. */
static void jump_set(PlayerWork* p, PlayerWork*)
{
    chr_back_turn(p);
    nage_hit_set(p, catch_ofs);
    p->catch_cnt = 10;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 0.0f;
    p->acc[1] = -0.8035714f;
    catch_set_end(p, PL1D_TH_AIR);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {nml_set, jump_set};
static void pl1d_catch_set(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = 0;
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}
/* The ground throw: 0x1C's release, then standing. */
static void nml_catch(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        pl1c::pl1c_throw_release(p, PL1D_ATCK_THROW);
        return;
    }
    chr_play_stand(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_catch, pl1c::pl1c_jump_catch};
static const ChrStdThrow throws = {nullptr, 0, nullptr, 0, catch_jmp, TH_KINDS, nullptr, 0};
static s32 pl1d_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
static void pl1d_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- team slots ---------------------------------------------------------------------------- */
static const ChrTeam unison_team = {{SP_TULLO, SP_TULLO, SP_TULLO},
                                    {TEAM_KEEP, TEAM_KEEP, TEAM_KEEP}};
static const ChrTeam assist_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                    {SP_BUSTER, SP_FLOWER, SP_FLOWER},
                                    {TEAM_KEEP, TEAM_HEAVY, TEAM_HEAVY}};
static const ChrTeam zero_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                  {SP_BUSTER, SP_FLOWER, SP_BUSTER},
                                  {TEAM_KEEP, TEAM_HEAVY, TEAM_KEEP}};
static s32 pl1d_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
/* A partner's buster fires standing, at no charge of its own. */
static s32 pl1d_sp_assist(PlayerWork* p)
{
    return pl1c::pl1c_team_assist(p, &assist_team, false);
}
static s32 pl1d_sp_zero(PlayerWork* p)
{
    return pl1c::pl1c_team_assist(p, &zero_team, false);
}

/* ---- the special moves' steps: rows of 0x1C's routine (s_pl1c_sp.cpp) ---- */
/* A move with a ground and an air version (routine byte 2): an airborne start takes the air
   one. */
static void sp_two(PlayerWork* p, const SpRow* ground, const SpRow* air)
{
    if (p->routine_no[3] == SPM_INIT && p->routine_no[2] == 0 && airborne(p)) p->routine_no[2] = 1;
    sp_run(p, p->routine_no[2] ? air : ground);
}

/* ---- 0, 1 the buster ---- */
static void buster_shot(PlayerWork* p, u8 ef, u8 shot)
{
    color_start(p, col_01);
    pls1c_00_set(p, ef);
    pl1c::shl1c_00_set(p, shot);
}
static void buster_stand_shot(PlayerWork* p)
{
    buster_shot(p, pl1c::EF_BUSTER, 3);
}
static void buster_air_shot(PlayerWork* p)
{
    buster_shot(p, pl1c::EF_BUSTER + 2, 4);
}
static const SpRow buster_stand = {PL1D_SP_BUSTER,       PL1D_ATCK_BUSTER, 5, 1,
                                   SR_SP_EF | SR_COLOUR, buster_stand_shot};
static const SpRow buster_air = {PL1D_SP_BUSTER_AIR, PL1D_ATCK_BUSTER_AIR, 5, 1,
                                 SR_AIR | SR_COLOUR, buster_air_shot};
static void sp_buster(PlayerWork* p)
{
    sp_two(p, &buster_stand, &buster_air);
}

/* ---- 2 the flower: thrown by strength, two more variants in the air ---- */
static void flower_shot(PlayerWork* p)
{
    shl1d_00_set(p, chr_sw_lv(p));
}
static void flower_air_shot(PlayerWork* p)
{
    shl1d_00_set(p, static_cast<u8>(chr_sw_lv(p) + 2));
}
static const SpRow flower_ground = {PL1D_SP_FLOWER, PL1D_ATCK_FLOWER,    10,
                                    SR_KEEP,        SR_SP_EF | SR_CLEAR, flower_shot};
static const SpRow flower_air = {PL1D_SP_FLOWER_AIR, PL1D_ATCK_FLOWER_AIR, 10, SR_KEEP,
                                 SR_AIR | SR_CLEAR,  flower_air_shot};
static void sp_flower(PlayerWork* p)
{
    if (p->routine_no[2] == 0 && p->routine_no[3] == SPM_INIT) {
        pl_color_set(p, 0);
        pl_color_trans(p, 6, 0, 2);
    }
    sp_two(p, &flower_ground, &flower_air);
}

/* ---- 3 the taunt ---- */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_sp_stand_set(p);
        pl_color_set(p, 1);
        pl_char_set(p, PL1D_SET_CMD, PL1D_CMD_TAUNT);
        return;
    }
    chr_play_stand(p);
}

/* ---- 4, 5 the steered hypers, on 0x1C's routines: the drill calls a figure of its own and
   brakes its lunge toward +x whatever the facing; the beat's wait lets a joined team move's
   freeze window run out ---- */
static const pl1c::SteerRows drill_rows = {col_07, col_08, col_09,
                                           col_10, 3,      pl1c::STR_FREEZE_KEEP};
static const pl1c::SteerRows beat_rows = {col_11, col_12, col_13, col_14, 1, 0};
static_assert(+PL1D_HY_DRILL == +PL1C_HY_DRILL && +PL1D_HY_BEAT == +PL1C_HY_BEAT &&
                  +PL1D_ATCK_DRILL == +PL1C_ATCK_DRILL && +PL1D_ATCK_BEAT == +PL1C_ATCK_BEAT,
              "the steered hypers' first animations and attacks are 0x1C's");
static void sp_drill(PlayerWork* p)
{
    pl1c::sp_drill(p, &drill_rows);
}
static void sp_beat(PlayerWork* p)
{
    pl1c::sp_beat(p, &beat_rows);
}

/* ---- 6 the item move: by the item held, the ball, the tornado or the shield (made, or
   thrown while it is held); 12 the item call ---- */
static const pl1c::ItemRows item_rows = {
    {{PL1D_SP_BALL, PL1D_ATCK_BALL, 5, 1, SR_SP_EF | SR_STAND, pl1c::item_ball_shot},
     {PL1D_SP_TORNADO, PL1D_ATCK_ITEM, 5, 1, SR_SP_EF | SR_STAND, pl1c::item_tornado_shot},
     {PL1D_SP_SHIELD, PL1D_ATCK_ITEM, 5, 1, SR_SP_EF | SR_STAND, pl1c::item_shield_shot}},
    {PL1D_SP_THROW, PL1D_ATCK_SHIELD_THROW, 5, 1, SR_SP_EF | SR_STAND, pl1c::item_throw_shot},
    {PL1D_SP_THROW_AIR, PL1D_ATCK_SHIELD_THROW, 5, 1, SR_AIR, pl1c::item_throw_shot},
    {PL1D_SP_ITEM_SEL, SR_KEEP, 0, 1, SR_SP_EF, pl1c::item_sel_shot},
};
static void sp_item(PlayerWork* p)
{
    pl1c::sp_item(p, &item_rows);
}
static void sp_item_sel(PlayerWork* p)
{
    pl1c::sp_item_sel(p, &item_rows);
}

/* ---- 7, 9-11 the beam hyper, on 0x1C's routine ---- */
enum { EFF_N = 64 };
static constexpr u16 tullo_eff_order[16] = {35, 36, 43, 44, 45, 46, 32, 38,
                                            40, 33, 34, 41, 39, 42, 37, 31};
static constexpr pl1c::SchedTbl<EFF_N> hyper_tullo_eff_tbl =
    pl1c::sched_cycle<EFF_N>(tullo_eff_order, 3);

/* Two short missiles on the beam's flag. */
static void tullo_cue(PlayerWork* p)
{
    shl1d_06_set(p, 4);
    shl1d_06_set(p, 3);
}
static const u8 tullo_figs[3] = {4, 0, 2};
/* quirk: the sparkle schedule goes on while the delay is non-zero, and every delay is 3, so
   all 64 sparkles come in the one frame its counter runs out (none when the burst is over
   before that). */
static const BeamHyper hyper_tullo = {
    tullo_figs,
    3,
    1,
    col_03,
    col_15,
    col_04,
    col_05,
    col_06,
    &col_00[3],
    hyper_tullo_eff_tbl.e,
    EFF_N + 1,
    pl1c::beam_hit_tbl.e, /* 0x1C's */
    pl1c::BEAM_HIT_N + 1,
    shl1d_06_set,
    shl1d_05_set,
    tullo_cue,
};
static_assert(+PL1D_HY_TULLO == +PL1C_HY_BRASK && +PL1D_HY_TULLO_CALL == +PL1C_HY_BRASK_CALL &&
                  +PL1D_HY_TULLO_CALL_AIR == +PL1C_HY_BRASK_CALL_AIR &&
                  +PL1D_HY_TULLO_MAIN == +PL1C_HY_BRASK_MAIN &&
                  +PL1D_HY_TULLO_FINISH == +PL1C_HY_BRASK_FINISH &&
                  +PL1D_HY_TULLO_END == +PL1C_HY_BRASK_END &&
                  +PL1D_HY_TULLO_END_AIR == +PL1C_HY_BRASK_END_AIR &&
                  +MARK_TULLO == +pl1c::MARK_BRASK,
              "the beam hyper's animations and mark are 0x1C's");
static_assert(+PL1D_ATCK_TULLO == +PL1C_ATCK_BRASK && +PL1D_ATCK_BEAM == +PL1C_ATCK_BEAM &&
                  +PL1D_ATCK_BEAM_ODD == +PL1C_ATCK_BEAM_ODD && +PL1D_SET_SPEC == +PL1C_SET_SPEC &&
                  +PL1D_SET_HYPER == +PL1C_SET_HYPER,
              "the shared moves' attacks and sets are 0x1C's");
static void sp_hyper_tullo(PlayerWork* p)
{
    p->com_st[0].phase = 0;
    beam_hyper(p, &hyper_tullo);
}

/* ---- 8 the snapback ---- */
static void sp_snapback(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        chr_snapback_init(p, &snap);
        pl_color_set(p, 1);
        return;
    }
    chr_sp_snapback(p, &snap);
}

/* By sp_no; 1 is the buster, 9-11 the beam hyper. */
static ChrFn* const sp_atck_jmp[SP_COUNT] = {
    sp_buster,      /*  0 */
    sp_buster,      /*  1 */
    sp_flower,      /*  2 */
    sp_chouhatsu,   /*  3 */
    sp_drill,       /*  4 */
    sp_beat,        /*  5 */
    sp_item,        /*  6 */
    sp_hyper_tullo, /*  7 */
    sp_snapback,    /*  8 */
    sp_hyper_tullo, /*  9 */
    sp_hyper_tullo, /* 10 */
    sp_hyper_tullo, /* 11 */
    sp_item_sel,    /* 12 */
};
static s32 pl1d_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl1d */
} /* namespace GAME_NS */
