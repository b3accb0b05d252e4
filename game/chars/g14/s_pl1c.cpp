/* Character 0x1C's move file: its handler table with the local area's set-up and the two
   damage hooks (the steered hyper's timer, the item shield), its commands and the order it
   checks them in, the colour sequences' routine that its objects and character 0x1D run too,
   its ordinary moves on the kit's templates with their own steps (the heavy punches' shots,
   the hop dashes, the entrance beam, the win poses with their companions, the throws), then
   its special moves in their special-move order: the charged shot, the rising punch, the item moves
   and the item call, and the beam hyper and the two steered hypers (the last
   four on the steps 0x1D shares, s_pl1c_sp.cpp and s_pl1c_st.cpp). */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/g14/pl1c.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cmath>

namespace GAME_NS {
namespace pl1c {
static s32 pl1c_com_ck(PlayerWork* p);
static s32 pl1c_atck_set(PlayerWork* p);
static s32 pl1c_atck(PlayerWork* p);
static s32 pl1c_dash(PlayerWork* p);
static s32 pl1c_noki(PlayerWork* p);
static s32 pl1c_appear(PlayerWork* p);
static s32 pl1c_win(PlayerWork* p);
static s32 pl1c_sp_atck(PlayerWork* p);
static void pl1c_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl1c_catch(PlayerWork* p);
static void pl1c_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl1c_delay_ck(PlayerWork* p);
static s32 pl1c_t_kick(PlayerWork* p);
static s32 pl1c_upper(PlayerWork* p);
static s32 pl1c_sp_unison(PlayerWork* p);
static s32 pl1c_sp_assist(PlayerWork* p);
static s32 pl1c_sp_zero(PlayerWork* p);

static PlTblFn* const pl1c_tbl[PLT_USED] = {
    PLT_FN(pl1c_main),        /*  0 */
    PLT_FN(pl1c_com_ck),      /*  1 */
    PLT_FN(pl1c_atck_set),    /*  2 */
    PLT_FN(pl1c_atck),        /*  3 */
    PLT_FN(pl1c_dash),        /*  4 */
    PLT_FN(pl1c_noki),        /*  5 */
    PLT_FN(pl1c_appear),      /*  6 */
    PLT_FN(pl1c_win),         /*  7 */
    PLT_FN(pl1c_sp_atck),     /*  8 */
    PLT_FN(pl1c_catch_ck),    /*  9 */
    PLT_FN(pl1c_catch_set),   /* 10 */
    PLT_FN(pl1c_catch),       /* 11 */
    PLT_FN(pl1c_hold),        /* 12 */
    PLT_FN(pl1c_delay_ck),    /* 13 */
    PLT_FN(pl1c_t_kick),      /* 14 */
    PLT_FN(pl1c_upper),       /* 15 */
    PLT_FN(pl1c_sp_unison),   /* 16 */
    PLT_FN(pl1c_sp_unison),   /* 17 pl1c_sp_gattai: the same */
    PLT_FN(pl1c_sp_assist),   /* 18 */
    PLT_FN(pl1c_sp_zero),     /* 19 */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl1c_tlocal_init), /* 23 */
    PLT_FN(pl1c_shot_end),    /* 24 */
    PLT_FN(pl1c_item_end),    /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};
} /* namespace pl1c */

using namespace pl1c;

void pl1c_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1c_tbl);
}

/* Hook 24, before any guard test: a hit while the steered hyper's timer runs. In the beat it
   ends the steering and lands (0); in the drill it takes 8 frames off the timer, never below
   1, and is taken as an armour block (1). */
s32 pl1c_shot_end(PlayerWork* p)
{
    Local* l = local(p);
    if (l->steer_time == 0) return 0;
    if (p->sp_no == SP_BEAT) {
        l->steer_time = 0;
        l->hyper_mark = MARK_NONE;
        l->signal = 0xFF;
        p->fly = 0;
        return 0;
    }
    l->steer_time = l->steer_time > 9 ? static_cast<u16>(l->steer_time - 8) : 1;
    return 1;
}

/* Hook 25, an unguarded hit in the free state: the circling shield takes it, once. */
s32 pl1c_item_end(PlayerWork* p)
{
    Local* l = local(p);
    if (!l->shield) return 0;
    l->shield = 0;
    if (l->shake < 0xFF) l->shake++;
    p->catch_cnt = static_cast<u8>(p->catch_cnt + 6);
    return 1;
}

namespace pl1c {
/* ---- the colour sequences -------------------------------------------------------------------
   Records back to back; a step leads from a record to the next one the table holds. The
   routine passes at most a table's worth of 0-frame records in one start, so that no table
   of the code's loops in a frame. */
enum { COL_PASS_MAX = 64 };

ColRun col_run(PlayerWork* p)
{
    Local* l = local(p);
    return {&l->col_hold, &l->col_last, &l->col};
}
ColRun col_run(ColWords* w)
{
    return {&w->hold, &w->last, &w->next};
}

void color_apply(Work* pal, const ColRec* rec)
{
    ef_color_set(pal, rec->row, pal->col_no * 87 + rec->set, rec->rows);
}

void color_start(Work* pal, ColRun r, const ColRec* rec)
{
    color_apply(pal, rec);
    for (u32 n = 0; rec->frames == 0 && n < COL_PASS_MAX; n++) {
        rec += rec->step;
        color_apply(pal, rec);
    }
    *r.hold = rec->frames ? rec->frames : 1;
    *r.last = rec->step != 1;
    *r.next = rec + rec->step;
}

s32 color_move(Work* pal, ColRun r)
{
    if (*r.hold) (*r.hold)--;
    if (*r.hold) return 1;
    const ColRec* next = *r.next;
    if (!next) return 0; /* never started */
    const s32 more = *r.last ? 0 : 1;
    color_start(pal, r, next);
    return more;
}

void color_start(PlayerWork* p, const ColRec* rec)
{
    color_start(p, col_run(p), rec);
}
s32 color_move(PlayerWork* p)
{
    return color_move(p, col_run(p));
}

/* The character's sequences: (frames, first row, set, rows, step). */
static const ColRec col_00[6] = {
    {1, 2, 56, 1, 1}, /* 0 the entrance */
    {1, 2, 0, 1, 1},  /* 1 the win poses */
    {1, 0, 7, 1, 1},  /* 2 the shine */
    {1, 0, 70, 1, 1}, /* 3 */
    {1, 1, 61, 1, 1}, /* 4 */
    {1, 2, 76, 1, 1}, /* 5 */
};
static const ColRec col_01[6] = {
    {4, 0, 10, 1, 1}, {4, 0, 9, 1, 1}, {4, 0, 8, 1, 1},
    {4, 0, 7, 1, 1},  {4, 0, 6, 1, 1}, {16, 0, 5, 1, 0},
};
static const ColRec col_02[5] = {
    {4, 0, 9, 1, 1}, {4, 0, 8, 1, 1}, {4, 0, 7, 1, 1}, {4, 0, 6, 1, 1}, {3, 0, 5, 1, 0},
};
static const ColRec col_03[9] = {
    {4, 0, 2, 1, 1}, {4, 0, 3, 1, 1}, {4, 0, 4, 1, 1}, {4, 0, 5, 1, 1},  {4, 0, 6, 1, 1},
    {4, 0, 7, 1, 1}, {4, 0, 8, 1, 1}, {4, 0, 9, 1, 1}, {8, 0, 10, 1, 0},
};
static const ColRec col_17[5] = {
    {1, 0, 10, 1, 1}, {1, 0, 9, 1, 1}, {1, 0, 8, 1, 1}, {1, 0, 7, 1, 1}, {1, 0, 6, 1, 0},
};
/* The hypers'. */
static const ColRec col_04[15] = {
    {0, 0, 6, 1, 1},  {0, 1, 15, 1, 1}, {4, 2, 24, 1, 1}, {0, 0, 7, 1, 1},  {0, 1, 16, 1, 1},
    {4, 2, 25, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 17, 1, 1}, {4, 2, 26, 1, 1}, {0, 0, 9, 1, 1},
    {0, 1, 18, 1, 1}, {4, 2, 27, 1, 1}, {0, 0, 10, 1, 1}, {0, 1, 19, 1, 1}, {16, 2, 28, 1, -2},
};
/* Rows 0 and 1 up through 67-75 and 58-66 and back down, round again. */
struct Col05 {
    ColRec rec[32];
};
static constexpr Col05 col_05_make()
{
    Col05 c{};
    for (u32 k = 0; k < 16; k++) {
        const u8 i = static_cast<u8>(k < 9 ? k : 16 - k);
        c.rec[2 * k] = {0, 0, static_cast<u8>(67 + i), 1, 1};
        c.rec[2 * k + 1] = {3, 1, static_cast<u8>(58 + i), 1, 1};
    }
    c.rec[31].step = -31;
    return c;
}
static constexpr Col05 col_05 = col_05_make();
static constexpr const Col05& col_06 = col_05;
static const ColRec col_07[18] = {
    {0, 0, 10, 1, 1}, {0, 1, 19, 1, 1}, {10, 2, 28, 1, 1},   {0, 0, 9, 1, 1},  {0, 1, 18, 1, 1},
    {3, 2, 27, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 17, 1, 1},    {3, 2, 26, 1, 1}, {0, 0, 7, 1, 1},
    {0, 1, 16, 1, 1}, {3, 2, 25, 1, 1}, {0, 0, 6, 1, 1},     {0, 1, 15, 1, 1}, {3, 2, 24, 1, 1},
    {0, 0, 5, 1, 1},  {0, 1, 14, 1, 1}, {255, 2, 23, 1, -2},
};
static const ColRec col_08[10] = {
    {0, 0, 6, 1, 1},  {4, 1, 15, 1, 1}, {0, 0, 7, 1, 1},  {4, 1, 16, 1, 1}, {0, 0, 8, 1, 1},
    {4, 1, 17, 1, 1}, {0, 0, 9, 1, 1},  {4, 1, 18, 1, 1}, {0, 0, 10, 1, 1}, {16, 1, 19, 1, -1},
};
static const ColRec col_09[18] = {
    {0, 0, 10, 1, 1}, {0, 1, 55, 1, 1}, {4, 2, 84, 1, 1},   {0, 0, 9, 1, 1},  {0, 1, 54, 1, 1},
    {4, 2, 83, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 54, 1, 1},   {4, 2, 82, 1, 1}, {0, 0, 7, 1, 1},
    {0, 1, 52, 1, 1}, {4, 2, 81, 1, 1}, {0, 0, 6, 1, 1},    {0, 1, 51, 1, 1}, {4, 2, 80, 1, 1},
    {0, 0, 6, 1, 1},  {0, 1, 50, 1, 1}, {255, 2, 0, 1, -2},
};
static const ColRec col_10[15] = {
    {0, 0, 6, 1, 1},  {0, 1, 51, 1, 1}, {3, 2, 80, 1, 1}, {0, 0, 7, 1, 1},  {0, 1, 52, 1, 1},
    {3, 2, 81, 1, 1}, {0, 0, 8, 1, 1},  {0, 1, 53, 1, 1}, {3, 2, 82, 1, 1}, {0, 0, 9, 1, 1},
    {0, 1, 54, 1, 1}, {3, 2, 83, 1, 1}, {0, 0, 10, 1, 1}, {0, 1, 55, 1, 1}, {14, 2, 84, 1, -2},
};
const ColRec col_11[12] = {
    {0, 0, 10, 1, 1}, {10, 1, 19, 1, 1}, {0, 0, 9, 1, 1}, {3, 1, 18, 1, 1},
    {0, 0, 8, 1, 1},  {3, 1, 17, 1, 1},  {0, 0, 7, 1, 1}, {3, 1, 16, 1, 1},
    {0, 0, 6, 1, 1},  {3, 1, 15, 1, 1},  {0, 0, 5, 1, 1}, {255, 1, 14, 1, -1},
};
const ColRec col_12[10] = {
    {0, 0, 6, 1, 1},  {4, 2, 24, 1, 1}, {0, 0, 7, 1, 1},  {4, 2, 25, 1, 1}, {0, 0, 8, 1, 1},
    {4, 2, 26, 1, 1}, {0, 0, 9, 1, 1},  {4, 2, 27, 1, 1}, {0, 0, 10, 1, 1}, {16, 2, 28, 1, -1},
};
const ColRec col_13[12] = {
    {0, 0, 10, 1, 1}, {4, 2, 37, 1, 1}, {0, 0, 9, 1, 1}, {4, 2, 36, 1, 1},
    {0, 0, 8, 1, 1},  {4, 2, 35, 1, 1}, {0, 0, 7, 1, 1}, {4, 2, 34, 1, 1},
    {0, 0, 6, 1, 1},  {4, 2, 33, 1, 1}, {0, 0, 5, 1, 1}, {255, 2, 32, 1, -1},
};
const ColRec col_14[10] = {
    {0, 0, 6, 1, 1},  {3, 2, 33, 1, 1}, {0, 0, 7, 1, 1},  {3, 2, 34, 1, 1}, {0, 0, 8, 1, 1},
    {3, 2, 35, 1, 1}, {0, 0, 9, 1, 1},  {3, 2, 36, 1, 1}, {0, 0, 10, 1, 1}, {14, 2, 37, 1, -1},
};
const ColRec col_15[12] = {
    {0, 0, 10, 1, 1}, {10, 2, 28, 1, 1}, {0, 0, 9, 1, 1}, {3, 2, 27, 1, 1},
    {0, 0, 8, 1, 1},  {3, 2, 26, 1, 1},  {0, 0, 7, 1, 1}, {3, 2, 25, 1, 1},
    {0, 0, 6, 1, 1},  {3, 2, 24, 1, 1},  {0, 0, 5, 1, 1}, {255, 2, 23, 1, -1},
};
/* For s = 2 ... 10, then 9 ... 3: rows 0 and 1 at once, row 2 a frame; then round again. */
static constexpr Col16 col_16_make()
{
    Col16 c{};
    for (u32 k = 0; k < 16; k++) {
        const u8 n = static_cast<u8>(k < 9 ? 2 + k : 18 - k);
        c.rec[3 * k] = {0, 0, n, 1, 1};
        c.rec[3 * k + 1] = {0, 1, n, 1, 1};
        c.rec[3 * k + 2] = {1, 2, n, 1, 1};
    }
    c.rec[47].step = -47;
    return c;
}
constexpr Col16 col_16 = col_16_make();

/* Record n of col_00 applied once. */
static void color_set(PlayerWork* p, u32 n)
{
    color_apply(p, &CHR_ROW(col_00, n));
}

s32 partner_ck(PlayerWork* p, u8 chr)
{
    const u32 side = p->side & 1;
    for (u32 i = 0; i < 3; i++) {
        const PlayerWork* m = vs_sys_work.team[side * 3 + i];
        if (m && m != p && m->kind == chr) return 1;
    }
    return 0;
}

/* ---- slot 0 and the local area --------------------------------------------------------------
   The steering timer counts outside the hit pause; a shield block's pause shakes the player
   and its first frame without pause ends the shake. */
static const s16 shake_tbl[4] = {4, -4, 4, -4};

s32 pl1c_main(PlayerWork* p)
{
    Local* l = local(p);
    if (p->catch_cnt == 0) {
        if (l->steer_time) l->steer_time--;
        l->shake = 0;
    } else if (l->shake) {
        p->pos[0] += shake_tbl[Sys->frame_cnt & 3] * KX;
    }
    return 0;
}

void pl1c_tlocal_init(PlayerWork* p)
{
    static const u8 keep[] = {LOC_ITEM};
    std_tlocal_clr(p, keep, sizeof keep);
}

/* The buster's hold (command state 0): a charge is not carried into a hyper combo or a win
   pose. */
static void hold_clr(PlayerWork* p)
{
    p->com_st[0] = {};
}

/* A move's standing start: facing the opponent, the palette, no motion, on the floor. */
static void stand_set(PlayerWork* p)
{
    pl_dir_set(p);
    pl_color_set(p, 0);
    chr_speeds_clr(p);
    p->pos[1] = p->floor_y;
}

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_buster = com_hold(88, 0, SP_BUSTER, {C_HP});
static constexpr auto com_upper = com_nml(3, 0, SP_UPPER, {C_F, C_D, C_DF, C_P});
static constexpr auto com_drill =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_DRILL, {C_D, C_DF, C_F, C_K});
static constexpr auto com_beat = com_nml(3, COM_ALL | COM_HYPER, SP_BEAT, {C_D, C_DB, C_B, C_K});
static constexpr auto com_item = com_nml(3, 0, SP_ITEM, {C_D, C_DF, C_F, C_P});
static constexpr auto com_hyper_brask =
    com_nml(3, COM_ALL | COM_HYPER, SP_BRASK, {C_D, C_DF, C_F, C_P});
const ComRec<4> com_item_sel_ball = com_nml(3, COM_GROUND, SP_ITEM_SEL, {C_D, C_DF, C_F, C_K});
const ComRec<4> com_item_sel_tornado = com_nml(3, COM_GROUND, SP_ITEM_SEL, {C_F, C_D, C_DF, C_K});
const ComRec<4> com_item_sel_shield = com_nml(3, COM_GROUND, SP_ITEM_SEL, {C_D, C_DB, C_B, C_K});
static_assert(sizeof com_buster == 10 && sizeof com_upper == 16 && sizeof com_item_sel_ball == 16);
enum {
    ST_BUSTER,
    ST_UPPER,
    ST_DRILL,
    ST_BEAT,
    ST_ITEM,
    ST_BRASK,
    ST_ITEM_SEL_BALL,
    ST_ITEM_SEL_TORNADO,
    ST_ITEM_SEL_SHIELD,
};

static_assert(+ST_ITEM == +ST_ITEM_USE && +ST_ITEM_SEL_BALL == +ST_ITEM_SEL_B &&
                  +ST_ITEM_SEL_TORNADO == +ST_ITEM_SEL_T && +ST_ITEM_SEL_SHIELD == +ST_ITEM_SEL_S,
              "the item rows' command states");

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hyper_brask, ST_BRASK, SP_BRASK, SP_BRASK, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     hyper_air_cond},
    {com_nml_ck, &com_drill, ST_DRILL, SP_DRILL, SP_DRILL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_beat, ST_BEAT, SP_BEAT, SP_BEAT, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     hyper_air_cond},
    {com_hold_ck, &com_buster, ST_BUSTER, SP_BUSTER, SP_BUSTER, ACT_SPECIAL, 0, ROW_ONCE_A_JUMP,
     nullptr},
    {com_nml_ck, &com_upper, ST_UPPER, SP_UPPER, SP_UPPER, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_item, ST_ITEM, SP_ITEM, SP_ITEM, ACT_SPECIAL, 0, 0, item_cond},
    {item_sel_rec, &com_item_sel_tornado, ST_ITEM_SEL_TORNADO, SP_ITEM_SEL, SP_ITEM_SEL,
     ACT_SPECIAL, 0, 0, item_sel_tornado_cond},
    {item_sel_rec, &com_item_sel_ball, ST_ITEM_SEL_BALL, SP_ITEM_SEL, SP_ITEM_SEL, ACT_SPECIAL, 0,
     0, item_sel_ball_cond},
    {item_sel_rec, &com_item_sel_shield, ST_ITEM_SEL_SHIELD, SP_ITEM_SEL, SP_ITEM_SEL, ACT_SPECIAL,
     0, 0, item_sel_shield_cond},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hyper_brask, ST_BRASK, SP_BRASK, SP_BRASK, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_drill, ST_DRILL, SP_DRILL, SP_DRILL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_beat, ST_BEAT, SP_BEAT, SP_BEAT, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,
                             PL1C_ATCK_SNAPBACK,
                             PL1C_SET_SPEC,
                             PL1C_SP_SNAPBACK,
                             {-58.333332f, 85.71428f},
                             0.0f,
                             SNAP_COLOR | SNAP_END_FIRST,
                             0,
                             nullptr,
                             nullptr,
                             0,
                             0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL1C_SET_CMD, PL1C_CMD_TAUNT};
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

static s32 pl1c_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl1c_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */
/* Each step plays the animation and stands (or falls) at its end; its addition acts on the
   frame's action flag (consumed). */
static bool nml_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return false;
    chr_neutral(p);
    return true;
}
/* The medium punches lunge, carried by the normal attack's motion. */
static void mp_move(PlayerWork* p)
{
    if (nml_end(p) || !chr_sig(p)) return;
    p->spd[0] = chr_fwd(p, 5.0f);
    p->acc[0] = chr_fwd(p, -0.3125f);
}
/* The heavy punches fire the small buster shot with its flash. */
static void hp_shot(PlayerWork* p, u8 kind)
{
    if (nml_end(p) || !chr_sig(p)) return;
    shl1c_00_set(p, kind);
    pls1c_00_set(p, static_cast<u8>(EF_PUNCH + kind));
}
static void hp_stand_move(PlayerWork* p)
{
    hp_shot(p, 0);
}
static void hp_crouch_move(PlayerWork* p)
{
    hp_shot(p, 1);
}
static void hp_jump_move(PlayerWork* p)
{
    hp_shot(p, 2);
}
/* The medium standing kick steps forward at its first flag. */
static void mk_stand_move(PlayerWork* p)
{
    if (nml_end(p) || p->routine_no[2] != 0 || !chr_sig(p)) return;
    p->routine_no[2] = 1;
    p->pos[0] += chr_fwd(p, 53.333332f);
}
/* The heavy crouching kick slides from its first flag. */
static void hk_crouch_move(PlayerWork* p)
{
    if (nml_end(p) || p->routine_no[2] != 0 || !chr_sig(p)) return;
    p->routine_no[2] = 1;
    p->spd[0] = chr_fwd(p, 14.166666f);
    p->acc[0] = chr_fwd(p, -0.41666666f);
}
/* The table form; the heavy attacks are silent but for the heavy jump kick. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_air_kick);
    for (u32 st = 0; st < NML_STANCES; st++)
        for (u32 k = 0; k < 2; k++) t.row[st][k][2].flags = NML_NO_SE;
    t.row[NML_JUMP][1][2].flags = 0;
    t.row[NML_STAND][0][1].move = mp_move;
    t.row[NML_CROUCH][0][1].move = mp_move;
    t.row[NML_STAND][0][2].move = hp_stand_move;
    t.row[NML_CROUCH][0][2].move = hp_crouch_move;
    t.row[NML_JUMP][0][2].move = hp_jump_move;
    t.row[NML_STAND][1][1].move = mk_stand_move;
    t.row[NML_CROUCH][1][2].move = hk_crouch_move;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl1c_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
static s32 pl1c_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL1C_SET_CMD, PL1C_CMD_UPPER, PL1C_ATCK_UPPER, 0, 5};
static s32 pl1c_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- the hop dashes -------------------------------------------------------------------------
   The take-off until its flag (its end standing for it), a hop to the floor with the posture
   left standing, then a landing that slides until its flag stops it. */
static const ChrHop dash_hop = {13.333333f,     -0.26041666f,
                                6.428571f,      -0.5357143f,
                                HOP_START_STEP, 0,
                                HOP_KEEP_ANIM,  0,
                                HOP_LAND_STEP,  PL1C_SET_DASH,
                                PL1C_DASH_LAND, HOP_NEXT | HOP_NO_DUST | HOP_LAND_SIG};
static const ChrHop noki_hop = {-12.5f,         0.234375f,
                                5.357142f,      -0.5357143f,
                                HOP_START_STEP, 0,
                                HOP_KEEP_ANIM,  0,
                                HOP_LAND_STEP,  PL1C_SET_DASH,
                                PL1C_NOKI_LAND, HOP_NEXT | HOP_NO_DUST | HOP_LAND_SIG};
static s32 pl1c_dash(PlayerWork* p)
{
    return chr_hop(p, &dash_hop);
}
static s32 pl1c_noki(PlayerWork* p)
{
    return chr_hop(p, &noki_hop);
}

/* ---- the tag-in kick ----------------------------------------------------------------------- */

static const ChrTKick t_kick = {30.0f,        0.2678571f,      -0.8035714f,  PL1C_ATCK_T_KICK,
                                PL1C_SET_CMD, PL1C_CMD_T_KICK, PL1C_SET_CMD, PL1C_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static s32 pl1c_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- the entrance: a beam from above --------------------------------------------------------
   The player falls in through its beam (eight parts under a head), lands with a flash and
   fades its colour in. */
enum { AP_INIT, AP_WAIT, AP_FALL, AP_LAND, AP_COLOR, AP_END, AP_PHASES };
enum { BEAM_PARTS = 8 };

static void appear_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->disp_on = 1;
    p->timer = 16;
    p->pos[1] = p->floor_y + 426.66666f;
    p->spd[1] = -17.142857f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL1C_SET_APPEAR, PL1C_AP_FALL);
    color_set(p, 0);
    Work* part[BEAM_PARTS];
    for (u8 i = 0; i < BEAM_PARTS; i++) part[i] = pls1c_01_set(p, static_cast<u8>(i + 1));
    Work* head = pls1c_01_set(p, 0);
    for (Work* w : part)
        if (w) pls1c_01_head(w, head);
}
static void appear_wait(PlayerWork* p)
{
    chr_motion_y(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_voice_req(p, 33);
}
static void appear_fall(PlayerWork* p)
{
    chr_motion_y(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_floor_hold(p);
    p->timer = 34;
    color_start(p, col_01);
    pls1c_00_set(p, EF_APPEAR_LAND);
    pl_char_move(p);
}
static void appear_land(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL1C_SET_APPEAR, PL1C_AP_END);
}
static void appear_color(PlayerWork* p)
{
    if (!color_move(p)) p->routine_no[2]++;
}
static void appear_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
}
static ChrFn* const appear_jmp[AP_PHASES] = {
    appear_init,  /* 0 */
    appear_wait,  /* 1 */
    appear_fall,  /* 2 */
    appear_land,  /* 3 */
    appear_color, /* 4 */
    appear_end,   /* 5 */
};
static s32 pl1c_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_end)(p);
    return 0;
}

/* ---- the win and lose poses -----------------------------------------------------------------
   The win kind of a knock-out win by the buttons held, else drawn; the long kinds only where
   the match allows them. The buttons and the lever are read on the raw pad word: the round's
   end cuts sw_now to the start button. The poses with a figure wait for it to clear the player's
   timer. */
static const u16 type_tbl[16] = {5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8, 9, 10, 10, 10};
static const u8 pose_tbl[32] = {9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  10, 10, 10, 10, 10,
                                10, 10, 10, 10, 10, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};

u8 win_type_set(PlayerWork* p, u16 long_kinds)
{
    u8 kind = chr_win_type(p, type_tbl, WT_LOW_FIRST);
    if (!vs_sys_work.win_flag && (long_kinds >> kind & 1)) kind = 5;
    return kind;
}

/* The poses' colour row 7 of the win palette. */
static void win_color(PlayerWork* p, u32 set)
{
    ef_color_set(p, 7, p->col_no * 87 + static_cast<s32>(set), 1);
}

static void win_time_ko(PlayerWork* p)
{
    if (chr_win_stand(p, PL1C_SET_WIN, PL1C_WIN_KO)) color_set(p, 1);
    pl_char_move(p);
}

/* The lost pose fades its colour out, then the player bursts into its pieces. */
static void lose_time_ko(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        chr_win_stand(p, PL1C_SET_WIN, PL1C_WIN_LOSE);
        color_start(p, col_03);
        color_move(p);
        [[fallthrough]];
    case 1:
        if (color_move(p)) return;
        p->routine_no[3]++;
        pls1c_06_start(p);
        pl_char_move(p);
        return;
    default:
        return;
    }
}

static void win_held(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3]++;
        pl_color_set(p, 0);
        win_color(p, 57);
        color_set(p, 1);
        pl_char_set(p, PL1C_SET_WIN, PL1C_WIN_HELD);
    }
    pl_char_move(p);
}

/* The companion runs in; coming from behind, it turns the player about (its second timer),
   and it arrives when it clears the timer. */
enum { WT_INIT, WT_WAIT, WT_BACK, WT_BACK_WAIT, WT_POSE, WT_END };
static void win_turn_pose_set(PlayerWork* p)
{
    p->routine_no[3] = WT_POSE;
    pl_char_set(p, PL1C_SET_WIN, PL1C_WIN_TURN);
}
static void win_turn(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case WT_INIT:
        p->routine_no[3]++;
        p->timer = 1;
        p->timer2 = 0;
        pl_char_set(p, PL1C_SET_STAND, 0);
        return;
    case WT_WAIT:
        if (p->timer2) {
            chr_turn(p, TURN_SHOWN);
            pl_char_set(p, PL1C_SET_TURN, 0);
            p->routine_no[3] = WT_BACK;
            return;
        }
        if (p->timer == 0) {
            win_turn_pose_set(p);
            return;
        }
        pl_char_move(p);
        return;
    case WT_BACK:
        if (p->timer == 0) {
            win_turn_pose_set(p);
            return;
        }
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3]++;
        pl_char_set(p, PL1C_SET_STAND, 0);
        return;
    case WT_BACK_WAIT:
        if (p->timer == 0) {
            win_turn_pose_set(p);
            return;
        }
        pl_char_move(p);
        return;
    case WT_POSE:
        pl_char_move(p);
        if (!p->frame.flag) return;
        p->routine_no[3]++;
        p->win_hold = 255;
        return;
    default:
        p->win_hold = 255;
        pl_char_move(p);
        return;
    }
}

static void win_pose(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        pl_color_set(p, 0);
        win_color(p, 57);
        pl_char_set(p, PL1C_SET_WIN, PL1C_WIN_POSE);
        return;
    case 1: {
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3]++;
        const u16 raw = p->sw_raw;
        const u8 pose = (raw & 0x2000)   ? 10
                        : (raw & 0x0800) ? 9
                        : (raw & 0x0400) ? 11
                                         : pose_tbl[Rnd() & 31];
        pl_char_set(p, PL1C_SET_WIN, pose);
        return;
    }
    case 2:
        pl_char_move(p);
        if (p->frame.flag) p->routine_no[3]++;
        return;
    default:
        pl_char_move(p);
        return;
    }
}

enum { WS_INIT, WS_WAIT, WS_COLOR, WS_MOVE, WS_END };
static void win_shine(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case WS_INIT:
        pl_color_set(p, 0);
        win_color(p, 57);
        if (!((p->sw_raw & 0x0200) || (Rnd() & 0xF0) == 0)) {
            p->routine_no[3] = WS_END;
            pl_char_set(p, PL1C_SET_WIN, PL1C_WIN_SHINE);
            pl_char_move(p);
            return;
        }
        p->routine_no[3] = WS_WAIT;
        pl_char_set(p, PL1C_SET_WIN, PL1C_WIN_SHINE_LONG);
        [[fallthrough]];
    case WS_WAIT:
        pl_char_move(p);
        if (!p->frame.flag) return;
        p->routine_no[3]++;
        color_start(p, col_17);
        return;
    case WS_COLOR:
        if (color_move(p)) return;
        p->routine_no[3]++;
        pl_color_set(p, 1);
        pl_char_move(p);
        return;
    case WS_MOVE:
        pl_char_move(p);
        if (p->frame.flag & 0x80) {
            p->routine_no[3]++;
            pl_color_set(p, 1);
        } else if (p->frame.flag == 0) {
            pl_color_set(p, 1);
        } else {
            color_set(p, 2);
        }
        return;
    default:
        pl_char_move(p);
        return;
    }
}

/* A figure walks up and joins the pose: none with a 0x1D team-mate, who has poses of its own
   with these figures. */
static void win_tullo_run(PlayerWork* p, u8 fig, u8 pose, bool second)
{
    if (p->routine_no[3] == 0 && partner_ck(p, 0x1D)) {
        p->param = 5;
        win_held(p);
        return;
    }
    p->win_hold = 255;
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        p->timer = 1;
        pl_color_set(p, 0);
        win_color(p, 57);
        if (second) ef_color_set(p, 2, p->col_no * 87 + 85, 1);
        pls1c_07_set(p, fig);
        pl_char_set(p, PL1C_SET_STAND, 0);
        [[fallthrough]];
    case 1:
        if (p->timer) {
            pl_char_move(p);
            return;
        }
        p->routine_no[3]++;
        pl_char_set(p, PL1C_SET_WIN, pose);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static void win_tullo(PlayerWork* p)
{
    win_tullo_run(p, 5, PL1C_WIN_SHINE, false);
}
static void win_tullo_2(PlayerWork* p)
{
    win_tullo_run(p, 7, PL1C_WIN_TULLO_2, true);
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
static s32 pl1c_win(PlayerWork* p)
{
    hold_clr(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (p->param == 0) p->param = win_type_set(p, 1u << 6 | 1u << 9 | 1u << 10);
    }
    if (chr_win_end(p)) return 0;
    CHR_PICK_DATA(win_type_jmp, p->param, win_held)(p);
    return 0;
}

/* ---- throws ---------------------------------------------------------------------------------
   A heavy punch with the lever to a side throws on the ground; in the air, high enough, with
   the lever to a side or down. */
enum { TH_NML, TH_JUMP, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
};
PlayerWork* pl1c_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    if (p->posture != 2) return chr_catch_ck_rows(p, throw_cks, 1);
    p->dir = static_cast<u8>((p->atck_lever >> 10) & 7); /* 1 back, 2 forward, 4 down */
    if (!p->dir || !p->heavy_sw || p->atck_kick || !(p->pos[1] > 137.14285f)) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = TH_JUMP;
    return v;
}

static const f32 catch_ofs[2] = {-73.33333f, 107.14285f};
/* The set-up's end, on the ground and in the air: a forward throw turns the thrower about. */
static void catch_set_end(PlayerWork* p, u8 no)
{
    if (p->dir & 2) {
        chr_turn(p, TURN_SHOWN);
    }
    nage_hit_set(p, catch_ofs);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    pl_char_set(p, PL1C_SET_THROW, no);
}
static void nml_set(PlayerWork* p, PlayerWork*)
{
    catch_set_end(p, PL1C_TH_NML);
}
static void jump_set(PlayerWork* p, PlayerWork*)
{
    p->spd[0] = p->jump_dir < 0    ? 0.0f
                : p->jump_dir == 0 ? chr_fwd(p, 6.6666665f)
                                   : chr_fwd(p, -6.6666665f);
    p->acc[0] = 0.0f;
    p->spd[1] = 0.0f;
    p->acc[1] = -0.5357143f;
    catch_set_end(p, PL1C_TH_AIR);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {nml_set, jump_set};
static void pl1c_catch_set(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = 0;
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

void pl1c_throw_let(PlayerWork* p, PlayerWork* v, u8 atck)
{
    chr_throw_mark(p, v, 1, atck);
    v->face = static_cast<u8>(p->face ^ 1);
}
void pl1c_throw_release(PlayerWork* p, u8 atck)
{
    const u8 moved = pl_char_move(p);
    if (!((p->frame.flag == 1 && chr_sig(p)) || (moved & 0x80))) return;
    p->routine_no[2]++;
    if (PlayerWork* v = chr_victim(p)) pl1c_throw_let(p, v, atck);
    scr_excep_clr();
    catch_se_req(p);
}
/* The ground throw: the release, then a turn and a step on the next flag. */
static void nml_catch(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        pl1c_throw_release(p, PL1C_ATCK_THROW);
        return;
    }
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    chr_turn(p, TURN_SHOWN);
    p->pos[0] += chr_fwd(p, 26.666666f);
}
void pl1c_jump_catch(PlayerWork* p)
{
    chr_motion_floor(p);
    const u8 moved = pl_char_move(p);
    if (p->routine_no[2] == 0) {
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[2]++;
        if (PlayerWork* v = chr_victim(p)) {
            pl1c_throw_let(p, v, PL1C_ATCK_AIR_THROW);
            v->posture = 2;
        }
        if (p->frame.hold[0] == 0 && p->frame.hold[1] == 0) pl_jump_ret(p);
        return;
    }
    if (moved & 0x80) pl_jump_ret(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_catch, pl1c_jump_catch};
static const ChrStdThrow throws = {nullptr, 0, nullptr, 0, catch_jmp, TH_KINDS, nullptr, 0};
static s32 pl1c_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
/* Every kind holds the victim at the thrower's throw position. */
static void pl1c_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- team slots ---------------------------------------------------------------------------- */

static const ChrTeam unison_team = {{SP_BRASK, SP_BRASK, SP_BRASK},
                                    {TEAM_KEEP, TEAM_KEEP, TEAM_KEEP}};
static const ChrTeam assist_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                    {SP_BUSTER, SP_UPPER, SP_BUSTER},
                                    {TEAM_KEEP, TEAM_HEAVY, TEAM_KEEP}};
static const ChrTeam zero_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                  {SP_BUSTER, SP_UPPER, SP_UPPER},
                                  {TEAM_KEEP, TEAM_HEAVY, TEAM_HEAVY}};
static s32 pl1c_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
s32 pl1c_team_assist(PlayerWork* p, const ChrTeam* t, bool charged)
{
    const s32 r = chr_sp_assist(p, t);
    if (p->assist_type < 3 && p->sp_no == SP_BUSTER) {
        p->posture = 0;
        if (charged) local(p)->charge = 2;
    }
    return r;
}
static s32 pl1c_sp_assist(PlayerWork* p)
{
    return pl1c_team_assist(p, &assist_team, true);
}
static s32 pl1c_sp_zero(PlayerWork* p)
{
    return pl1c_team_assist(p, &zero_team, true);
}

/* ---- special moves ------------------------------------------------------------------------- */

/* ---- 0, 1 the buster: the charged shot, standing, crouching or in the air ---- */
struct Buster {
    u8 no;   /* its animation of set 21 */
    u8 ef;   /* its flash */
    u8 shot; /* the charged shot's kind */
};
static const Buster buster_tbl[3] = {
    {PL1C_SP_BUSTER + 0, EF_BUSTER + 0, 0}, /* standing */
    {PL1C_SP_BUSTER + 1, EF_BUSTER + 1, 1}, /* crouching */
    {PL1C_SP_BUSTER + 2, EF_BUSTER + 2, 2}, /* air */
};
enum { BU_STAND, BU_CROUCH, BU_AIR };
enum { BS_INIT, BS_SHOT, BS_END };

/* The shot on the frame's flag (the animation's end standing for it), with its flash and the
   muzzle's colour. */
static void buster_shot(PlayerWork* p, const Buster* b)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[3]++;
    color_start(p, col_02);
    color_move(p);
    pls1c_00_set(p, b->ef);
    shl1c_01_set(p, b->shot);
}
static void buster_ground(PlayerWork* p, const Buster* b)
{
    switch (p->routine_no[3]) {
    case BS_INIT:
        p->routine_no[3]++;
        stand_set(p);
        chr_arm(p, PL1C_ATCK_BUSTER);
        pl_gauge_add(p, 5);
        pl_char_set(p, PL1C_SET_SPEC, b->no);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case BS_SHOT:
        buster_shot(p, b);
        return;
    default:
        color_move(p);
        chr_play_stand(p);
        return;
    }
}
static void buster_air(PlayerWork* p, const Buster* b)
{
    switch (p->routine_no[3]) {
    case BS_INIT:
        p->routine_no[3]++;
        pl_dir_set(p);
        pl_color_set(p, 0);
        chr_air_hang(p, AIR_HANG_X8);
        pl_gauge_add(p, 5);
        chr_arm(p, PL1C_ATCK_BUSTER_AIR);
        pl_char_set(p, PL1C_SET_SPEC, b->no);
        [[fallthrough]];
    case BS_SHOT:
        chr_motion_floor(p);
        buster_shot(p, b);
        return;
    default:
        chr_motion_floor(p);
        color_move(p);
        if (!(pl_char_move(p) & 0x80)) return;
        p->spd[1] = p->acc[1] = 0.0f;
        pl_jump_ret(p);
        return;
    }
}
static void sp_buster(PlayerWork* p)
{
    if (p->routine_no[2] == BU_STAND && p->routine_no[3] == BS_INIT) {
        if (p->posture == 1) p->routine_no[2] = BU_CROUCH;
        if (p->posture == 2) p->routine_no[2] = BU_AIR;
    }
    const Buster* b = &CHR_ROW(buster_tbl, p->routine_no[2]);
    if (p->routine_no[2] == BU_AIR)
        buster_air(p, b);
    else
        buster_ground(p, b);
}

/* ---- 2 the upper: two steps forward, then a rise up and forward; on the ground or in the
   air, light or heavy ---- */
/* Speeds in design units, 16.16 (x forward when negative); attacks: ground light and heavy,
   air light and heavy. */
static const s32 upper_spd[4][2] = {
    {-4 * 65536, 7 * 65536},
    {-8 * 65536, 11 * 65536},
    {-7 * 65536, 9 * 65536},
    {-10 * 65536, 11 * 65536},
};
static const u16 upper_atck[4] = {PL1C_ATCK_UPPER_L, PL1C_ATCK_UPPER_H, PL1C_ATCK_UPPER_AIR_L,
                                  PL1C_ATCK_UPPER_AIR_H};
enum { UP_GROUND, UP_AIR };
enum { UG_INIT, UG_RISE, UG_STEP, UG_HIT, UG_TOP, UG_FALL, UG_LAND };
enum { UA_INIT, UA_RISE, UA_TOP, UA_FALL, UA_LAND };

/* The speed's sign by its truncated value: -1 or less against 0 or more. */
static bool trunc_flipped(f32 before, f32 now)
{
    const s32 a = static_cast<s32>(before), b = static_cast<s32>(now);
    return (a <= -1 && b >= 0) || (a >= 0 && b <= -1);
}
/* The rise: past its top the fall is faster. */
static void upper_y_move(PlayerWork* p)
{
    const f32 before = p->spd[1];
    p->pos[1] += p->spd[1];
    p->spd[1] += p->acc[1];
    if (trunc_flipped(before, p->spd[1])) p->acc[1] = -1.6071428f;
}
static void upper_start(PlayerWork* p, u32 row, u8 no)
{
    pl_gauge_add(p, 5);
    p->spd[0] = chr_fwd(p, -static_cast<f32>(upper_spd[row][0]) * KX / 65536.0f);
    p->acc[0] = chr_fwd(p, -0.7291666f);
    p->spd[1] = static_cast<f32>(upper_spd[row][1]) * KY / 65536.0f;
    p->acc[1] = -0.9375f;
    chr_arm(p, static_cast<u8>(upper_atck[row]));
    pl_char_set(p, PL1C_SET_SPEC, no);
}
/* The phases that wait for a frame's flag: the animation's end stands for it. */
static bool upper_sig(PlayerWork* p, bool consume)
{
    const u8 moved = pl_char_move(p);
    if (consume) return chr_sig_or_end(&p->frame.flag, moved);
    return p->frame.flag || (moved & 0x80);
}
static void upper_hit_fx(PlayerWork* p)
{
    pls1c_00_set(p, EF_UPPER);
    pl_se_req(p, 75);
}
static bool upper_top(PlayerWork* p)
{
    pl_char_move(p);
    upper_y_move(p);
    const f32 before = p->spd[0];
    chr_motion_x(p);
    return trunc_flipped(before, p->spd[0]);
}
static bool upper_fall(PlayerWork* p, u8 s)
{
    pl_char_move(p);
    upper_y_move(p);
    if (p->pos[1] > p->floor_y) return false;
    chr_land(p, 0, LAND_DUST);
    pl_char_set(p, PL1C_SET_SPEC, static_cast<u32>(PL1C_SP_UPPER_LAND + s));
    return true;
}
static void upper_air(PlayerWork* p, u8 s)
{
    switch (p->routine_no[3]) {
    case UA_INIT:
        p->routine_no[3]++;
        pl_dir_set(p);
        pl_color_set(p, 0);
        chr_speeds_clr(p);
        upper_start(p, 2 + s, static_cast<u8>(PL1C_SP_UPPER_AIR + s));
        [[fallthrough]];
    case UA_RISE:
        if (!upper_sig(p, false)) return;
        p->routine_no[3]++;
        upper_hit_fx(p);
        return;
    case UA_TOP:
        if (upper_top(p)) p->routine_no[3]++;
        return;
    case UA_FALL:
        if (upper_fall(p, s)) p->routine_no[3]++;
        return;
    default:
        chr_play_stand(p);
        return;
    }
}
static void upper_ground(PlayerWork* p, u8 s)
{
    switch (p->routine_no[3]) {
    case UG_INIT:
        if (p->posture == 2) {
            p->routine_no[2] = UP_AIR;
            upper_air(p, s);
            return;
        }
        p->routine_no[3]++;
        stand_set(p);
        p->sjump = 0;
        p->posture = 0;
        upper_start(p, s, static_cast<u8>(PL1C_SP_UPPER + s));
        [[fallthrough]];
    case UG_RISE:
        if (!upper_sig(p, true)) return;
        p->routine_no[3]++;
        p->pos[0] += chr_fwd(p, 13.333333f);
        return;
    case UG_STEP:
        if (!upper_sig(p, true)) return;
        p->routine_no[3]++;
        p->pos[0] += chr_fwd(p, 40.0f);
        return;
    case UG_HIT:
        if (!upper_sig(p, false)) return;
        p->routine_no[3]++;
        pl_air_set(p);
        p->frame.jump = 0;
        pl_sp_ef_set(p);
        upper_hit_fx(p);
        return;
    case UG_TOP:
        if (upper_top(p)) p->routine_no[3]++;
        return;
    case UG_FALL:
        if (upper_fall(p, s)) p->routine_no[3]++;
        return;
    default:
        chr_play_stand(p);
        return;
    }
}
static void sp_upper(PlayerWork* p)
{
    const u8 s = chr_sw_lv(p);
    if (p->routine_no[2] == UP_AIR)
        upper_air(p, s);
    else
        upper_ground(p, s);
}

/* ---- 3 the taunt ---- */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        stand_set(p);
        p->sjump = 0;
        p->posture = 0;
        pl_char_set(p, PL1C_SET_CMD, PL1C_CMD_TAUNT);
        return;
    }
    chr_play_stand(p);
}

/* ---- 4, 5 the steered hypers; they lose a held charge ---- */
static const SteerRows drill_rows = {col_08, col_09,       col_10,
                                     col_11, STEER_NO_FIG, STR_FREEZE_KEEP | STR_BRAKE_BACK};
static const SteerRows beat_rows = {col_12, col_13, col_14, col_15, 1, STR_FREEZE_KEEP};
static void sp_drill(PlayerWork* p)
{
    hold_clr(p);
    pl1c::sp_drill(p, &drill_rows);
}
static void sp_beat(PlayerWork* p)
{
    hold_clr(p);
    pl1c::sp_beat(p, &beat_rows);
}

/* ---- 6 the item move: by the item held, the ball, the tornado or the shield (made, or
   thrown while it is held); 12 the item call ---- */
static const ItemRows item_rows = {
    {{PL1C_SP_ITEM, PL1C_ATCK_BALL, 5, 0, SR_SP_EF | SR_STAND, item_ball_shot},
     {PL1C_SP_TORNADO, PL1C_ATCK_TORNADO, 5, 0, SR_SP_EF | SR_STAND, item_tornado_shot},
     {PL1C_SP_SHIELD, PL1C_ATCK_TORNADO, 5, 0, SR_SP_EF | SR_STAND, item_shield_shot}},
    {PL1C_SP_THROW, PL1C_ATCK_SHIELD, 5, 0, SR_SP_EF | SR_STAND, item_throw_shot},
    {PL1C_SP_THROW_AIR, PL1C_ATCK_SHIELD, 5, 0, SR_AIR, item_throw_shot},
    {PL1C_SP_ITEM_SEL, SR_KEEP, 0, 0, SR_SP_EF, item_sel_shot},
};
static void sp_item(PlayerWork* p)
{
    pl1c::sp_item(p, &item_rows);
}
static void sp_item_sel(PlayerWork* p)
{
    pl1c::sp_item_sel(p, &item_rows);
}

/* ---- 7, 9-11 the beam hyper: two figures, the sparkles three frames apart, the beam, four
   steered missiles on the beam's flag and the rain between; it loses a held charge ---- */
enum { BRASK_EFF_N = 48 };
static constexpr u16 brask_eff_order[16] = {14, 15, 22, 23, 24, 25, 11, 17,
                                            19, 12, 13, 20, 18, 21, 16, 10};
static constexpr SchedTbl<BRASK_EFF_N> hyper_brask_eff_tbl =
    sched_cycle<BRASK_EFF_N>(brask_eff_order, 3);
static constexpr u16 beam_hit_kinds[3] = {0, 1, 2};
constexpr SchedTbl<BEAM_HIT_N> beam_hit_tbl = sched_cycle<BEAM_HIT_N>(beam_hit_kinds, 8);
static void brask_cue(PlayerWork* p)
{
    for (u8 v : {3, 4, 9, 10}) shl1c_06_set(p, v);
}
static const u8 brask_figs[2] = {0, 2};
static const BeamHyper hyper_brask = {
    brask_figs,
    2,
    0,
    col_04,
    col_16.rec,
    col_05.rec,
    col_06.rec,
    col_07,
    &col_00[3],
    hyper_brask_eff_tbl.e,
    BRASK_EFF_N + 1,
    beam_hit_tbl.e,
    BEAM_HIT_N + 1,
    shl1c_06_set,
    shl1c_05_set,
    brask_cue,
};
static void sp_hyper_brask(PlayerWork* p)
{
    hold_clr(p);
    beam_hyper(p, &hyper_brask);
}

/* ---- 8 the snapback ---- */
static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* By sp_no; 1 is the buster, 9-11 the beam hyper. */
static ChrFn* const sp_atck_jmp[SP_COUNT] = {
    sp_buster,      /*  0 */
    sp_buster,      /*  1 */
    sp_upper,       /*  2 */
    sp_chouhatsu,   /*  3 */
    sp_drill,       /*  4 */
    sp_beat,        /*  5 */
    sp_item,        /*  6 */
    sp_hyper_brask, /*  7 */
    sp_snapback,    /*  8 */
    sp_hyper_brask, /*  9 */
    sp_hyper_brask, /* 10 */
    sp_hyper_brask, /* 11 */
    sp_item_sel,    /* 12 */
};
static s32 pl1c_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl1c */
} /* namespace GAME_NS */
