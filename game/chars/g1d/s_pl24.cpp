/* Character 0x24's move file: its handler table, its commands and the order it checks them
   in, its tables, the dashes, the entrance with its palette and cloak, the win poses with the
   figure, the seven throws, the team slots, then its special moves and hyper combos in their
   special-move order: the rising knee, the flying lunge, the hopping punch, the tumbling grab,
   the counter stance, the gliding hyper, the air dive kick, the air lunge, the rebounding
   dives and the rising hyper. Its ordinary moves run on the kit's templates with its own
   tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl20_atck.h"
#include "game/chars/g1d/pl24.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"

#include <algorithm>
#include <cmath>

namespace GAME_NS {
namespace pl24 {
static s32 pl24_main(PlayerWork* p);
static s32 pl24_com_ck(PlayerWork* p);
static s32 pl24_atck_set(PlayerWork* p);
static s32 pl24_atck(PlayerWork* p);
static s32 pl24_dash(PlayerWork* p);
static s32 pl24_noki(PlayerWork* p);
static s32 pl24_appear(PlayerWork* p);
static s32 pl24_win(PlayerWork* p);
static s32 pl24_sp_atck(PlayerWork* p);
static PlayerWork* pl24_catch_ck(PlayerWork* p);
static void pl24_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl24_catch(PlayerWork* p);
static void pl24_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl24_delay_ck(PlayerWork* p);
static s32 pl24_t_kick(PlayerWork* p);
static s32 pl24_upper(PlayerWork* p);
static s32 pl24_sp_unison(PlayerWork* p);
static s32 pl24_sp_assist(PlayerWork* p);

static PlTblFn* const pl24_tbl[PLT_USED] = {
    PLT_FN(pl24_main),      /*  0 */
    PLT_FN(pl24_com_ck),    /*  1 */
    PLT_FN(pl24_atck_set),  /*  2 */
    PLT_FN(pl24_atck),      /*  3 */
    PLT_FN(pl24_dash),      /*  4 */
    PLT_FN(pl24_noki),      /*  5 */
    PLT_FN(pl24_appear),    /*  6 */
    PLT_FN(pl24_win),       /*  7 */
    PLT_FN(pl24_sp_atck),   /*  8 */
    PLT_FN(pl24_catch_ck),  /*  9 */
    PLT_FN(pl24_catch_set), /* 10 */
    PLT_FN(pl24_catch),     /* 11 */
    PLT_FN(pl24_hold),      /* 12 */
    PLT_FN(pl24_delay_ck),  /* 13 */
    PLT_FN(pl24_t_kick),    /* 14 */
    PLT_FN(pl24_upper),     /* 15 */
    PLT_FN(pl24_sp_unison), /* 16 pl24_sp_unison */
    PLT_FN(pl24_sp_unison), /* 17 pl24_sp_gattai: the same */
    PLT_FN(pl24_sp_assist), /* 18 pl24_sp_assist */
    PLT_FN(pl24_sp_assist), /* 19 pl24_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

static s32 pl24_main(PlayerWork*)
{
    return 0;
}

/* ---- shared steps -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);
/* The speeds of a row toward the facing side (x) and up (y). */
struct SpdRow {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static void spd_set(PlayerWork* p, const SpdRow& r)
{
    p->spd[0] = chr_fwd(p, r.spd_x);
    p->acc[0] = chr_fwd(p, r.acc_x);
    p->spd[1] = r.spd_y;
    p->acc[1] = r.acc_y;
}
/* x by its speed; a speed that would turn backward stops at 0 instead. */
static void motion_x_stop(PlayerWork* p)
{
    p->pos[0] += p->spd[0];
    const f32 next = p->spd[0] + p->acc[0];
    if (chr_reversed(p->spd[0], next) || (p->spd[0] == 0.0f && next != 0.0f))
        p->spd[0] = p->acc[0] = 0.0f;
    else
        p->spd[0] = next;
}
/* The motion of the specials' flights: x stopping at 0, then y. */
static void motion_stop(PlayerWork* p)
{
    motion_x_stop(p);
    chr_motion_y(p);
}
/* Speeds to 0 and standing again at the animation's end. */
static void end_stand(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
/* A landing that crouches at its end, then stands. */
static void land_crouch(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->posture = 1;
    pl_stand_ret(p);
}
/* Every frame of a grab: throwing, safe from strikes, no pushing. */
static void throw_flags(PlayerWork* p)
{
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
}
/* The opponent's point member, or null. */
static PlayerWork* opp_of(PlayerWork* p)
{
    return p->opp.get();
}

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_smasher =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SMASHER, {C_D, C_DF, C_F, C_K});
static constexpr auto com_killerbee =
    com_nml(3, COM_ALL | COM_HYPER, SP_KILLERBEE, {C_D, C_DB, C_B, C_P});
static constexpr auto com_shaft =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SHAFT, {C_D, C_DB, C_B, C_K});
static constexpr auto com_revenge =
    com_nml(5, COM_GROUND, SP_REVENGE, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_spike = com_nml(3, COM_GROUND, SP_SPIKE, {C_F, C_D, C_DF, C_K});
static constexpr auto com_arrow = com_nml(3, COM_GROUND, SP_ARROW, {C_D, C_DF, C_F, C_K});
static constexpr auto com_drill = com_nml(3, COM_AIR, SP_DRILL, {C_D, C_DF, C_F, C_K});
static constexpr auto com_knuckle = com_nml(3, COM_GROUND, SP_KNUCKLE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_strike = com_nml(3, COM_AIR, SP_STRIKE, {C_D, C_DB, C_B, C_K});
static constexpr auto com_hooligan = com_nml(3, COM_GROUND, SP_HOOLIGAN, {C_D, C_DB, C_B, C_K});
static_assert(sizeof com_spike == 16 && sizeof com_revenge == 20);
enum {
    ST_SPIKE = 1,
    ST_ARROW = 2,
    ST_DRILL = 3,
    ST_KNUCKLE = 4,
    ST_HOOLIGAN = 5,
    ST_REVENGE = 6,
    ST_STRIKE = 7,
    ST_SMASHER = 8,
    ST_KILLERBEE = 9,
    ST_SHAFT = 10,
};

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_smasher, ST_SMASHER, SP_SMASHER, SP_SMASHER, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_killerbee, ST_KILLERBEE, SP_KILLERBEE, SP_KILLERBEE, ACT_HYPER, 1,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_shaft, ST_SHAFT, SP_SHAFT, SP_SHAFT, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_revenge, ST_REVENGE, SP_REVENGE, SP_REVENGE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_spike, ST_SPIKE, SP_SPIKE, SP_SPIKE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_arrow, ST_ARROW, SP_ARROW, SP_ARROW, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_drill, ST_DRILL, SP_DRILL, SP_DRILL, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_knuckle, ST_KNUCKLE, SP_KNUCKLE, SP_KNUCKLE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_strike, ST_STRIKE, SP_STRIKE, SP_STRIKE, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_hooligan, ST_HOOLIGAN, SP_HOOLIGAN, SP_HOOLIGAN, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
};

/* Offered while the point's hyper runs: the first that matches; the killerbee in the air
   too. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_killerbee, ST_KILLERBEE, SP_KILLERBEE, SP_KILLERBEE, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_smasher, ST_SMASHER, SP_SMASHER, SP_SMASHER, ACT_HYPER, 1, ROW_GROUND,
     nullptr},
    {com_nml_ck, &com_shaft, ST_SHAFT, SP_SHAFT, SP_SHAFT, ACT_HYPER, 1, ROW_GROUND, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,
                             PL24_ATCK_SNAPBACK,
                             PL24_SET_SPEC,
                             PL24_SP_SNAPBACK,
                             {25.0f, 162.85713f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             nullptr,
                             nullptr,
                             22,
                             0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL24_SET_CMD, PL24_CMD_TAUNT,
                               TAUNT_END_CLR | TAUNT_FLOOR};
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

static s32 pl24_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl24_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     1,
     2,
     C_B,
     {PL24_SET_STAND_K, PL24_STAND_BACK_HK, PL24_ATCK_BACK_HK, HK_TBL, 0, 0, nullptr}},
};
/* The table form; the standing punches are numbers 3-5 of set 7 with attacks 18-20, the
   medium standing kick number 4 with attack 22, the jump attacks 3-5 (a straight-up jump's
   0-2), and the heavy standing punch sounds as a medium one. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (u8 s = 0; s < 3; s++) {
        ChrNml& p = t.row[NML_STAND][0][s];
        p.no = static_cast<u8>(PL24_STAND_P + s);
        p.atck = static_cast<u8>(PL24_ATCK_STAND_P + s);
        for (u8 k = 0; k < 2; k++) t.row[NML_JUMP][k][s].no = static_cast<u8>(PL24_JUMP_DIAG + s);
    }
    t.row[NML_STAND][0][2].flags = NML_NO_SE;
    t.row[NML_STAND][1][1].no = PL24_STAND_MK;
    t.row[NML_STAND][1][1].atck = PL24_ATCK_STAND_MK;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The set-up is 0x20's; a jump counts as straight up by direction 255 alone. */
static const pl20::NmlAtck nml_atck = {&nml_tbl, PL24_JUMP_DIAG, pl20::UP_255};
static s32 pl24_atck_set(PlayerWork* p)
{
    return pl20::nml_atck_set(p, &nml_atck);
}
static s32 pl24_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL24_SET_CMD, PL24_CMD_UPPER, PL24_ATCK_UPPER, 22, 5, 0};
static s32 pl24_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------- */

/* The dash: held while the action flag is set, then 29 frames at a constant speed; the
   frame its timer runs out stands. */
static const ChrDash dash = {
    16.666666f, 0.0f, 30, 0.0f, 0.0f, 0, 0, 1, DASH_RUN_COUNT | DASH_RUN_STAND};
static s32 pl24_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash: a long step back on the frames whose flag is clear, a short one on the
   others, until the animation ends. */
static void noki_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return;
    }
    p->spd[0] = chr_fwd(p, p->frame.flag ? -3.3333333f : -13.333333f) + p->acc[0];
    p->pos[0] += p->spd[0];
    chr_motion_y(p);
}
static void noki_start(PlayerWork* p)
{
    p->routine_no[2] = 1;
    chr_speeds_clr(p);
    noki_move(p);
}
static ChrFn* const noki_jmp[] = {noki_start, noki_move};
static s32 pl24_noki(PlayerWork* p)
{
    CHR_PICK(noki_jmp, p->routine_no[2], pl_stand_ret)(p);
    return 0;
}

/* The entrance palettes by the colour number: each colour choice's body tones, lightened,
   in the player's first palette row. */
const u16 appear_color[6][16] = {
    {0x0000, 0xFFEE, 0xFFDC, 0xFEC9, 0xFDB8, 0xFCA7, 0xFB96, 0xFA85, 0xF974, 0xFEEF, 0xFCCE, 0xFAAC,
     0xF88A, 0xF668, 0xFFFF, 0xF333},
    {0x0000, 0xFEEF, 0xFDDF, 0xFCCF, 0xFBBE, 0xFAAD, 0xF99C, 0xF88B, 0xF77A, 0xFEFF, 0xFCEE, 0xFADD,
     0xF8BC, 0xF69A, 0xFFFF, 0xF333},
    {0x0000, 0xFEFE, 0xFDFD, 0xFCEC, 0xFBDB, 0xFACA, 0xF9B9, 0xF8A8, 0xF797, 0xFFFE, 0xFEEC, 0xFDDA,
     0xFCC8, 0xFBB6, 0xFFFF, 0xF333},
    {0x0000, 0xFFFE, 0xFFFC, 0xFFEA, 0xFED8, 0xFDC7, 0xFCB6, 0xFBA5, 0xFA94, 0xFFEE, 0xFEDD, 0xFDCB,
     0xFCBA, 0xFBA8, 0xFFFF, 0xF333},
    {0x0000, 0xFEEE, 0xFDDD, 0xFCCC, 0xFBBB, 0xFAAA, 0xF999, 0xF888, 0xF777, 0xFFEE, 0xFEDD, 0xFDCC,
     0xFCBB, 0xFBAA, 0xFFFF, 0xF333},
    {0x0000, 0xFFEF, 0xFFDE, 0xFECD, 0xFDBC, 0xFCAB, 0xFB9A, 0xFA89, 0xF978, 0xFFFF, 0xFEEE, 0xFDDD,
     0xFCCC, 0xFBBB, 0xFFFF, 0xF333},
};
/* The entrance palette: the row of the colour number into the player's palette record,
   marked changed; a colour number past the table takes row 0. */
static void appear_color_set(PlayerWork* p)
{
    const s32 r = p->pal_no;
    if (r < 0 || r >= COL_WORK_MAX) return;
    const u16(&row)[16] = CHR_ROW(appear_color, p->col_no);
    for (u32 i = 0; i < 16; i++) col_work[r].col[i] = row[i];
    col_work[r].flag = 1;
}
static s32 pl24_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        appear_color_set(p);
        pl_char_set(p, PL24_SET_APPEAR, 0);
        return 0;
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    if (p->frame.flag & 0x80) {
        p->frame.flag = 0;
        pls24_00_set(p, EF_CLOAK);
    }
    return 0;
}

/* The win poses. A knock-out win picks its pose at random (pose 0 while a second member of
   the side still fights); facing a point opponent of 0x26 it turns to it, and the figure
   pose stands a figure beside it (only where the match allows the long poses and neither
   side has 0x26 behind its point), holding the pose until the round's end. */
enum { WIN_INIT, WIN_MOVE, WIN_MOVE_E };
static bool is_26(const PlayerWork* p)
{
    return p && p->kind == 0x26;
}
/* 0x26 among the second and third members of either side. */
static bool backs_26()
{
    for (u32 side = 0; side < 2; side++)
        for (u32 m = 1; m < 3; m++)
            if (pl_work[m * 2 + side].kind == 0x26) return true;
    return false;
}
static void win_pose(PlayerWork* p, u8 pose)
{
    pl_char_set(p, PL24_SET_WIN, pose);
}
/* The figure's set-up: 60 frames before the final pose, turned to the screen's centre. */
static bool win_e_set(PlayerWork* p)
{
    if (!pls24_00_set(p, EF_FIGURE)) return false;
    p->routine_no[2] = WIN_MOVE_E;
    p->timer2 = 60;
    local(p)->figure_up = 0;
    p->face = p->pos[0] < scr_work.eye[0] ? 1 : 0;
    p->facing = static_cast<s16>(p->face);
    pl_char_set(p, PL24_SET_STAND, PL24_STAND_FACE);
    return true;
}
static void win_ko_init(PlayerWork* p)
{
    p->routine_no[2] = WIN_MOVE;
    p->timer2 = 0;
    p->timer = static_cast<s16>(Rnd() & 3);
    if (pl_be_cnt(p) > 1) {
        p->timer = 0;
        win_pose(p, PL24_WIN_0);
        return;
    }
    switch (p->timer) {
    case 1:
        win_pose(p, PL24_WIN_3);
        return;
    case 2:
        win_pose(p, PL24_WIN_2);
        return;
    case 3:
        if (is_26(opp_of(p))) {
            pl_dir_set(p);
            win_pose(p, PL24_WIN_KO_FACE);
            return;
        }
        if (!backs_26() && vs_sys_work.win_flag && win_e_set(p)) return;
        break;
    default:
        break;
    }
    win_pose(p, PL24_WIN_0);
}
static void win_time_init(PlayerWork* p)
{
    p->routine_no[2] = WIN_MOVE;
    p->timer2 = 0;
    if (is_26(opp_of(p))) {
        pl_dir_set(p);
        win_pose(p, PL24_WIN_TIME_FACE);
        return;
    }
    if (vs_sys_work.win_flag && win_e_set(p)) return;
    win_pose(p, PL24_WIN_0);
}
/* The figure pose holds; 60 frames on, once the figure stands, its final animation. */
static void win_ko_move_e(PlayerWork* p)
{
    p->win_hold = 255;
    if (p->timer2 > 0 && --p->timer2 == 0 && local(p)->figure_up) {
        win_pose(p, p->param == 2 ? PL24_WIN_TIME_FACE : PL24_WIN_KO_FACE);
        return;
    }
    pl_char_move(p);
}
/* A win pose by routine byte 2: its own start, the figure pose's hold, else the pose plays. */
static void win_run(PlayerWork* p, ChrFn* init)
{
    switch (p->routine_no[2]) {
    case WIN_INIT:
        init(p);
        return;
    case WIN_MOVE_E:
        win_ko_move_e(p);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static void win_ko(PlayerWork* p)
{
    win_run(p, win_ko_init);
}
static void win_time(PlayerWork* p)
{
    win_run(p, win_time_init);
}
static void lose_time_ko(PlayerWork* p)
{
    chr_pose(p, PL24_SET_WIN, PL24_LOSE);
}
static void draw_time(PlayerWork* p)
{
    chr_pose(p, PL24_SET_WIN, PL24_DRAW);
}
static ChrFn* const win_jmp[5] = {win_ko, lose_time_ko, win_time, lose_time_ko, draw_time};
static s32 pl24_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 0;
    CHR_PICK_DATA(win_jmp, p->param, draw_time)(p);
    return 0;
}

static const ChrTKick t_kick = {26.666666f,   0.0f,
                                -0.53571427f, PL24_ATCK_T_KICK,
                                PL24_SET_CMD, PL24_CMD_T_KICK,
                                PL24_SET_CMD, PL24_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST,
                                0.0f,         102.85714f};
static s32 pl24_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_K, TH_AIR_K, TH_AIR_P, TH_HOOL_H, TH_HOOL_L, TH_P, TH_KB, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR_P, 137.14285f},
    {2, 1, TH_AIR_K, 137.14285f},
};
/* A throw needs the lever to a side and the heavy button; a crouch never throws. The punch
   throws swap the two direction bits. */
static PlayerWork* pl24_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    PlayerWork* v = chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
    if (!v) return nullptr;
    const u8 kind = p->throw_attr & 0x3F;
    if (kind == TH_P || kind == TH_AIR_P)
        p->dir = static_cast<u8>((p->dir & ~3u) | ((p->dir & 1) << 1) | ((p->dir >> 1) & 1));
    return v;
}

/* The thrower turns round, the victim taking its old facing; else the victim faces it. */
static void face_set(PlayerWork* p, PlayerWork* v, bool turn)
{
    const u8 old = p->face;
    if (turn) {
        chr_turn(p);
        v->face = old;
    } else {
        v->face = static_cast<u8>(p->face ^ 1);
    }
    v->facing = static_cast<s16>(v->face);
}
static void hit_set(PlayerWork* p, f32 ox, f32 oy)
{
    const f32 ofs[2] = {ox, oy};
    nage_hit_set(p, ofs);
    p->catch_cnt = 10;
}
static void k_set(PlayerWork* p, PlayerWork* v)
{
    face_set(p, v, !(p->dir & 1));
    catch_gauge_add(p);
    hit_set(p, -80.0f, 184.28572f);
    pl_char_set(p, PL24_SET_THROW, TH_K);
}
static void air_k_set(PlayerWork* p, PlayerWork* v)
{
    face_set(p, v, !(p->dir & 1));
    catch_gauge_add(p);
    hit_set(p, -50.0f, 158.57143f);
    p->spd[0] = chr_fwd(p, -3.3333333f);
    p->acc[0] = 0.0f;
    p->spd[1] = -4.285714f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL24_SET_THROW, TH_AIR_K);
}
static void air_p_set(PlayerWork* p, PlayerWork* v)
{
    face_set(p, v, (p->dir & 2) != 0);
    catch_gauge_add(p);
    hit_set(p, 11.666666f, 229.28571f);
    p->spd[1] = 0.0f;
    pl_char_set(p, PL24_SET_THROW, TH_AIR_P);
}
static void hool_h_set(PlayerWork* p, PlayerWork* v)
{
    face_set(p, v, true);
    catch_gauge_add(p);
    hit_set(p, -80.0f, 184.28572f);
    p->pos[1] = p->floor_y;
    pl_char_set(p, PL24_SET_THROW, TH_HOOL_H);
}
static void hool_l_set(PlayerWork* p, PlayerWork* v)
{
    face_set(p, v, false);
    catch_gauge_add(p);
    hit_set(p, -43.333332f, 75.0f);
    spd_set(p, {6.6666665f, 0.0f, 8.571428f, -0.8035714f});
    pl_char_set(p, PL24_SET_THROW, TH_HOOL_L);
}
static void p_set(PlayerWork* p, PlayerWork* v)
{
    face_set(p, v, (p->dir & 2) != 0);
    catch_gauge_add(p);
    pl_char_set(p, PL24_SET_THROW, TH_P);
}
/* The killerbee's grab: no gauge and no hit pause of its own. */
static void kb_set(PlayerWork* p, PlayerWork* v)
{
    face_set(p, v, false);
    const f32 ofs[2] = {-43.333332f, 75.0f};
    nage_hit_set(p, ofs);
    p->timer = 16;
    spd_set(p, {1.6666666f, 0.0f, 34.285713f, -0.8035714f});
    pl_char_set(p, PL24_SET_THROW, TH_KB);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {k_set,      air_k_set, air_p_set, hool_h_set,
                                                   hool_l_set, p_set,     kb_set};
static void pl24_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

static void hop_set(PlayerWork* p, f32 spd_x, f32 spd_y)
{
    spd_set(p, {spd_x, 0.0f, spd_y, -0.8035714f});
}

/* The kick throw and the high grab: a jump back with the victim, the landing, the throw and
   a hop. */
enum { KC_START, KC_JUMP, KC_THROW, KC_HOP, KC_END };
static void k_catch_start(PlayerWork* p, PlayerWork*)
{
    if (!p->routine_no[3]) {
        p->routine_no[3] = 1;
        return;
    }
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = KC_JUMP;
    scr_excep_set(p, 5, 5);
    spd_set(p, {-3.3333333f, 0.0f, 17.142857f, -1.6071428f});
}
static void k_catch_jump(PlayerWork* p, PlayerWork*)
{
    if (p->frame.flag) pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] > 0.0f || p->pos[1] > p->floor_y) return;
    p->routine_no[2] = KC_THROW;
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
    scr_excep_set(p, 0, 0);
}
static void throw_on_flag(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck, f32 hop_y)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_throw_mark(p, v, reaction, atck);
    hop_set(p, 3.3333333f, hop_y);
    pl_dir_set(p);
    scr_quake_set(2);
}
static void k_catch_throw(PlayerWork* p, PlayerWork* v)
{
    throw_on_flag(p, v, 3, PL24_ATCK_THROW_K, 8.571428f);
}
static void hool_h_catch_throw(PlayerWork* p, PlayerWork* v)
{
    throw_on_flag(p, v, 3, PL24_ATCK_HOOLIGAN_H, 12.857142f);
}
static void catch_hop(PlayerWork* p, PlayerWork*)
{
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
}
static void catch_end(PlayerWork* p, PlayerWork*)
{
    end_stand(p);
}
static ChrHoldFn* const k_catch_jmp[] = {k_catch_start, k_catch_jump, k_catch_throw, catch_hop,
                                         catch_end};
static ChrHoldFn* const hool_h_catch_jmp[] = {k_catch_start, k_catch_jump, hool_h_catch_throw,
                                              catch_hop, catch_end};

/* The air kick throw and the low grab: the fall with the victim, the throw and a hop. */
static void air_fall(PlayerWork* p, bool low)
{
    if (!p->frame.flag) pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->pos[1] = p->floor_y;
    if (low) p->posture = 0;
    if (!chr_sig(p)) return;
    if (low) catch_se_req(p);
    chr_speeds_clr(p);
    p->routine_no[2]++;
}
static void air_k_catch_fall(PlayerWork* p, PlayerWork*)
{
    air_fall(p, false);
}
static void air_k_catch_throw(PlayerWork* p, PlayerWork* v)
{
    throw_on_flag(p, v, 3, PL24_ATCK_THROW_AIR_K, 8.571428f);
}
static ChrHoldFn* const air_k_catch_jmp[] = {air_k_catch_fall, air_k_catch_throw, catch_hop,
                                             catch_end};
static void hool_l_catch_fall(PlayerWork* p, PlayerWork*)
{
    air_fall(p, true);
}
static void hool_l_catch_throw(PlayerWork* p, PlayerWork* v)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_throw_mark(p, v, 2, PL24_ATCK_HOOLIGAN_L);
    hop_set(p, -6.6666665f, 8.571428f);
}
static void hool_l_catch_hop(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 0);
    pl_char_set(p, PL24_SET_JUMP, PL24_JUMP_HOP_LAND);
}
static void hool_l_catch_end(PlayerWork* p, PlayerWork*)
{
    chr_nml_plain(p);
}
static ChrHoldFn* const hool_l_catch_jmp[] = {hool_l_catch_fall, hool_l_catch_throw,
                                              hool_l_catch_hop, hool_l_catch_end};

/* The air punch throw: the victim let go on the flag; the thrower falls or lands on. Routine
   byte 3 notes the release. */
static void air_p_catch(PlayerWork* p, PlayerWork* v)
{
    chr_motion(p);
    if (p->pos[1] <= p->floor_y) {
        chr_land(p, 0, LAND_BARE);
        if (p->routine_no[3]) {
            chr_stand_stop(p);
            return;
        }
    } else if (p->routine_no[3]) {
        chr_neutral(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (!chr_sig(p)) return;
    p->routine_no[3] = 1;
    chr_throw_mark(p, v, 1, PL24_ATCK_THROW_AIR_P);
}
static ChrHoldFn* const air_p_catch_jmp[] = {air_p_catch};

/* The punch throw: an impact on each frame that names one, the victim let go on the flag. */
static void p_catch(PlayerWork* p, PlayerWork* v)
{
    if (chr_play_stand(p)) return;
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        hit_set(p, 53.333332f, 120.0f);
    }
    if (!chr_sig(p)) return;
    chr_throw_mark(p, v, 2, PL24_ATCK_THROW_P);
    catch_se_req(p);
}
static ChrHoldFn* const p_catch_jmp[] = {p_catch, catch_end};

static void k_catch(PlayerWork* p)
{
    std_catch_frames(p, k_catch_jmp);
}
static void air_k_catch(PlayerWork* p)
{
    std_catch_frames(p, air_k_catch_jmp);
}
static void air_p_catch_run(PlayerWork* p)
{
    std_catch_frames(p, air_p_catch_jmp);
}
static void hool_h_catch(PlayerWork* p)
{
    std_catch_frames(p, hool_h_catch_jmp);
}
static void hool_l_catch(PlayerWork* p)
{
    std_catch_frames(p, hool_l_catch_jmp);
}
static void p_catch_run(PlayerWork* p)
{
    std_catch_frames(p, p_catch_jmp);
}

/* The holds by the thrower's frame parameter: 1 the pair held at the thrower's place, 2 the
   thrower kept above its floor; the other throws hold the pair while it is set. */
static void k_hold(PlayerWork* p, PlayerWork* v)
{
    switch (p->frame.trigger) {
    case 1:
        catch_em_pos_set0(p, v);
        return;
    case 2:
        if (p->pos[1] < p->floor_y) p->pos[1] = p->floor_y;
        catch_pos_set(p, v);
        return;
    default:
        catch_pos_set(p, v);
        return;
    }
}
static void hold(PlayerWork* p, PlayerWork* v)
{
    if (p->frame.trigger)
        catch_em_pos_set0(p, v);
    else
        catch_pos_set(p, v);
}
static ChrFn* const catch_jmp[TH_KINDS] = {k_catch,      air_k_catch, air_p_catch_run, hool_h_catch,
                                           hool_l_catch, p_catch_run, k_catch};
static ChrHoldFn* const hold_jmp[TH_KINDS] = {k_hold, hold, hold, k_hold, hold, hold, hold};
static const ChrStdThrow throws = {throw_cks, 4,        nullptr,  0,
                                   catch_jmp, TH_KINDS, hold_jmp, TH_KINDS};
static s32 pl24_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
static void pl24_hold(PlayerWork* p, PlayerWork* v)
{
    std_hold(p, v, &throws);
}

/* ---- team slots ---------------------------------------------------------------------------- */

/* By assist_type: the team supers' smasher or killerbee (the strength left as it is), the
   assist's spike, arrow or knuckle (heavy). */
static const ChrTeam team = {{SP_SMASHER, SP_SMASHER, SP_KILLERBEE},
                             {SP_SPIKE, SP_ARROW, SP_KNUCKLE}};
static s32 pl24_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl24_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- special moves ------------------------------------------------------------------------- */

/* A strength's row: light 0, heavy 1 (a CPU's other byte as light). */
template <class T> static const T& lv_row(const T (&tbl)[2], PlayerWork* p)
{
    return tbl[chr_sw_lv(p)];
}
/* A light or heavy attack or animation: base, or base + 2 for heavy. */
static u8 by_lv(PlayerWork* p, u8 base)
{
    return static_cast<u8>(base + 2 * chr_sw_lv(p));
}
/* A mechanical special's first steps: facing the opponent, on the floor with no motion. */
static void sp_ground_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_land(p, 0, LAND_STOP);
}

/* ---- the rising knee (and the counter's knee) ---- */
struct SpikeSpd {
    f32 spd_x, acc_x, spd_y;
};
static const SpikeSpd spike_spd_tbl[2] = {
    {20.0f, -2.0833333f, 23.571428f},      /* light */
    {33.333332f, -2.0833333f, 42.857143f}, /* heavy */
};
enum { SPIKE_INIT, SPIKE_START, SPIKE_UP, SPIKE_FALL, SPIKE_LAND };
/* The bounce-off on contact: back and up, one phase further toward the fall. */
static void spike_hit(PlayerWork* p)
{
    p->routine_no[2]++;
    p->posture = 2;
    spd_set(p, {-2.5f, 0.0f, 17.142857f, -0.8035714f});
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SPIKE_BOUNCE);
}
static void spike_init(PlayerWork* p)
{
    sp_ground_init(p);
    chr_arm(p, by_lv(p, PL24_ATCK_SPIKE));
    pl_gauge_add(p, 10);
    pl_voice_req(p, 23);
    pl_sp_ef_set(p);
    pl_char_set(p, PL24_SET_SPEC, by_lv(p, PL24_SP_SPIKE));
}
/* The knee's take-off on its flag, with the motion given. */
static void knee_start(PlayerWork* p, const SpikeSpd& s)
{
    if (p->hit_flag) {
        spike_hit(p);
        return;
    }
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_air_set(p);
    spd_set(p, {s.spd_x, s.acc_x, s.spd_y, -1.3392857f});
}
static void spike_start(PlayerWork* p)
{
    knee_start(p, lv_row(spike_spd_tbl, p));
}
static void spike_up(PlayerWork* p)
{
    pl_char_move(p);
    motion_stop(p);
    if (p->hit_flag) {
        spike_hit(p);
        return;
    }
    if (p->spd[1] > 0.0f) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SPIKE_TOP);
}
static void spike_fall(PlayerWork* p)
{
    motion_stop(p);
    pl_char_move(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SPIKE_LAND);
}
static void spike_land(PlayerWork* p)
{
    land_crouch(p);
}
static ChrFn* const spike_jmp[] = {spike_init, spike_start, spike_up, spike_fall, spike_land};
static void sp_spike(PlayerWork* p)
{
    CHR_PICK(spike_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the flying lunge (and the air lunge's leap) ---- */
struct ArrowSpd {
    f32 spd_x, acc_y;
};
static const ArrowSpd arrow_spd_tbl[2] = {{13.333333f, -0.53571427f}, {20.0f, -0.13392857f}};
static const f32 arrow_acc_tbl[2] = {-1.5625f, -2.5f};
static void arrow_jump(PlayerWork* p)
{
    const ArrowSpd& s = lv_row(arrow_spd_tbl, p);
    p->pos[1] += 34.285713f;
    p->posture = 2;
    spd_set(p, {s.spd_x, 0.0f, 0.0f, s.acc_y});
}
static void arrow_init(PlayerWork* p)
{
    sp_ground_init(p);
    chr_arm(p, by_lv(p, PL24_ATCK_ARROW));
    pl_gauge_add(p, 10);
    pl_voice_req(p, 22);
    pl_sp_ef_set(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_ARROW);
}
static void arrow_start(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    arrow_jump(p);
}
static void arrow_move(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP_Y);
    p->acc[0] = chr_fwd(p, lv_row(arrow_acc_tbl, p));
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_ARROW_LAND);
}
/* The slide until braking stops it. */
static void slide_stop(PlayerWork* p)
{
    chr_motion_x(p);
    if (chr_fwd(p, p->spd[0]) > 0.0f) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
}
static ChrFn* const arrow_jmp[] = {arrow_init, arrow_start, arrow_move, slide_stop, end_stand};
static void sp_arrow(PlayerWork* p)
{
    CHR_PICK(arrow_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the hopping punch ---- */
static const f32 knuckle_spd_tbl[2][2] = {{6.6666665f, 4.285714f}, {10.0f, 6.428571f}};
static void knuckle_init(PlayerWork* p)
{
    sp_ground_init(p);
    chr_arm(p, by_lv(p, PL24_ATCK_KNUCKLE));
    pl_gauge_add(p, 10);
    pl_sp_ef_set(p);
    pl_char_set(p, PL24_SET_SPEC, by_lv(p, PL24_SP_KNUCKLE));
}
static void knuckle_start(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_air_set(p);
    const f32* s = lv_row(knuckle_spd_tbl, p);
    spd_set(p, {s[0], 0.0f, s[1], -0.8035714f});
}
static void knuckle_jump(PlayerWork* p)
{
    if (!p->frame.flag) pl_char_move(p);
    chr_motion(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    p->spd[1] = p->acc[1] = 0.0f;
}
/* The landing's second attack on its flag. */
static void knuckle_land(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) chr_arm(p, by_lv(p, PL24_ATCK_KNUCKLE2));
    if (!(moved & 0x80)) return;
    chr_stand_stop(p);
}
static ChrFn* const knuckle_jmp[] = {knuckle_init, knuckle_start, knuckle_jump, knuckle_land};
static void sp_knuckle(PlayerWork* p)
{
    CHR_PICK(knuckle_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the tumbling grab ---- */
static const f32 hooligan_spd_tbl[2][2] = {{3.3333333f, 19.285713f}, {10.0f, 15.0f}};
static const f32 hooligan_acc_tbl[2] = {-0.20833333f, -0.625f};
enum {
    HOOL_INIT,
    HOOL_START,
    HOOL_JUMP,
    HOOL_STOP,
    HOOL_END,
    HOOL_MISS,
    HOOL_KICK_START,
    HOOL_KICK_FALL,
    HOOL_KICK_LAND
};
static void hooligan_init(PlayerWork* p)
{
    sp_ground_init(p);
    chr_arm(p, by_lv(p, PL24_ATCK_HOOLIGAN));
    pl_gauge_add(p, 10);
    pl_sp_ef_set(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_HOOLIGAN);
}
static void hooligan_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_air_set(p);
    const f32* s = lv_row(hooligan_spd_tbl, p);
    spd_set(p, {s[0], 0.0f, s[1], -0.8035714f});
}
static void hooligan_land(PlayerWork* p)
{
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2] = HOOL_STOP;
    chr_land(p, 0, LAND_STOP_Y);
    p->acc[0] = chr_fwd(p, lv_row(hooligan_acc_tbl, p));
    pl_land_ef_set(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_HOOLIGAN_STOP);
}
/* The grab's kind by the victim: low for a crouching one, high for one in the air; a
   standing one by the thrower's height against half the victim's. */
static u8 hooligan_kind(const PlayerWork* p, const PlayerWork* v)
{
    if (v->posture == 1) return 0xC4;
    if (v->posture == 2) return 0xC3;
    const f32 half = v->box_top * v->scale[1] * (15.0f / 7.0f) * 0.5f;
    return p->pos[1] <= v->pos[1] + half ? 0xC4 : 0xC3;
}
static void hooligan_jump(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->routine_no[3] == 0) {
        if (!p->frame.flag) {
            hooligan_land(p);
            return;
        }
        p->routine_no[3] = 1;
        p->pos[1] += 102.85714f; /* the grab window opens */
    }
    const PlayerWork* o = opp_of(p);
    if (o && o->posture == 3) {
        hooligan_land(p);
        return;
    }
    if (!p->cpu) {
        if (p->sw_mnew & C_K) {
            p->routine_no[2] = HOOL_KICK_START;
            chr_arm(p, PL24_ATCK_SLIDE);
            p->pos[1] = std::max(p->floor_y, p->pos[1] - 85.71428f);
            pl_char_set(p, PL24_SET_SPEC, PL24_SP_SLIDE);
            return;
        }
        if (!(p->sw_mnew & C_P)) {
            hooligan_land(p);
            return;
        }
    } else if (p->atck_kick) {
        hooligan_land(p);
        return;
    }
    if (PlayerWork* v = pl_catch_ck2(p)) {
        p->throw_attr = hooligan_kind(p, v);
        pl_catch_set(p, v);
        return;
    }
    if (p->cpu) {
        hooligan_land(p);
        return;
    }
    p->routine_no[2] = HOOL_MISS;
    p->pos[1] -= 102.85714f;
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_HOOLIGAN_MISS);
}
static void hooligan_stop(PlayerWork* p)
{
    if (!p->frame.flag) pl_char_move(p);
    slide_stop(p);
}
/* A missed grab lands, then ends through the slide kick. */
static void hooligan_miss(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL24_SET_JUMP, PL24_JUMP_HOP_LAND);
}
static void hooligan_kick_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    spd_set(p, {10.0f, 0.0f, -19.285713f, 0.0f});
}
static void hooligan_kick_fall(PlayerWork* p)
{
    pl_char_move(p);
    motion_stop(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SLIDE_LAND);
}
static ChrFn* const hooligan_jmp[] = {
    hooligan_init,       /* 0 */
    hooligan_start,      /* 1 */
    hooligan_jump,       /* 2 */
    hooligan_stop,       /* 3 */
    end_stand,           /* 4 */
    hooligan_miss,       /* 5 */
    hooligan_kick_start, /* 6 */
    hooligan_kick_fall,  /* 7 */
    land_crouch,         /* 8 */
};
static void sp_hooligan(PlayerWork* p)
{
    CHR_PICK(hooligan_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the taunt ---- */
static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

/* ---- the counter stance ----
   The stance arms the engine's parry (bit 7 of the received-attack flags) and cycles its
   colours; an attack guarded or taken writes its own flags there, which turns the stance into
   the counter: heavy a low strike, light the rising knee. */
enum {
    REV_INIT,
    REV_START,
    REV_COUNTER,
    REV_END,
    REV_KNEE,
    REV_UP,
    REV_FALL,
    REV_LAND,
};
static void revenge_init(PlayerWork* p)
{
    sp_ground_init(p);
    pl_gauge_add(p, 10);
    pl_sp_ef_set(p);
    pl_char_set(p, PL24_SET_SPEC, chr_sw_lv(p) ? PL24_SP_REVENGE_H : PL24_SP_REVENGE);
}
static void revenge_start(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    if (HitWork* h = hit_w(p)) h->flag2 = HIT_FLAG2_PARRY;
    p->timer = 1;
    p->timer2 = 8;
}
/* The colour row of the stance: colour choice x 9 + the counter, which runs 8 to 0 and back
   one step a frame (timer: 1 stepping down). */
static void revenge_color(PlayerWork* p)
{
    ef_color_set(p, 0, p->col_no * 9 + p->timer2, 1);
    if (p->timer) {
        if (--p->timer2 <= 0) p->timer = 0;
    } else if (++p->timer2 >= 8) {
        p->timer = 1;
    }
}
static void revenge_counter(PlayerWork* p)
{
    revenge_color(p);
    const u8 moved = pl_char_move(p);
    HitWork* h = hit_w(p);
    if (!h || (h->flag2 & HIT_FLAG2_PARRY)) {
        if (h && chr_flag_held(p, moved)) return;
        if (h) h->flag2 = 0;
        pl_color_set(p, 0);
        p->routine_no[2] = REV_END;
        return;
    }
    pl_color_set(p, 0);
    if (chr_sw_lv(p)) {
        p->routine_no[2] = REV_END;
        p->posture = 1;
        chr_arm(p, PL24_ATCK_REVENGE_LOW);
        pl_char_set(p, PL24_SET_SPEC, PL24_SP_REVENGE_LOW);
        return;
    }
    p->routine_no[2] = REV_KNEE;
    chr_arm(p, PL24_ATCK_REVENGE_KNEE);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_REVENGE_KNEE);
}
static void revenge_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static void revenge_spike(PlayerWork* p)
{
    knee_start(p, {33.333332f, -2.0833333f, 42.857143f});
}
static ChrFn* const revenge_jmp[] = {
    revenge_init,    /* 0 */
    revenge_start,   /* 1 */
    revenge_counter, /* 2 */
    revenge_end,     /* 3 */
    revenge_spike,   /* 4 */
    spike_up,        /* 5 */
    spike_fall,      /* 6 */
    spike_land,      /* 7 */
};
static void sp_revenge(PlayerWork* p)
{
    CHR_PICK(revenge_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the gliding hyper ---- */
static void smasher_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    sp_ground_init(p);
    chr_arm(p, PL24_ATCK_SMASHER);
    pl_sp_ef_set(p);
    pl_color_set(p, 0);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SMASHER);
}
static void smasher_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -8.333333f, 42.857143f, 1);
}
static void smasher_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->posture = 2;
    p->pos[1] += 34.285713f;
    spd_set(p, {20.0f, 0.0f, 0.0f, -0.13392857f});
}
static void smasher_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        chr_arm(p, PL24_ATCK_SMASHER);
    }
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP_Y);
    chr_arm(p, PL24_ATCK_SMASHER_UP);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SMASHER_UP);
}
static void smasher_up(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->posture = 2;
    spd_set(p, {33.333332f, -2.0833333f, 42.857143f, -1.3392857f});
}
/* The rise re-armed on every frame that names its parameter. */
static void smasher_air(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (p->frame.trigger) chr_arm(p, PL24_ATCK_SMASHER_UP);
    motion_stop(p);
    if (p->spd[1] > 0.0f) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    chr_hyper_close(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SMASHER_TOP);
}
static void smasher_fall(PlayerWork* p)
{
    motion_stop(p);
    pl_char_move(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_SMASHER_LAND);
}
static ChrFn* const smasher_jmp[] = {smasher_init, smasher_wait, smasher_start, smasher_move,
                                     smasher_up,   smasher_air,  smasher_fall,  end_stand};
static void sp_smasher(PlayerWork* p)
{
    CHR_PICK(smasher_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the air dive kick ---- */
static const SpdRow strike_spd_tbl[2] = {{10.0f, 0.0f, -19.285713f, 0.0f},
                                         {16.666666f, 0.0f, -25.714285f, 0.0f}};
static void strike_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_arm(p, by_lv(p, PL24_ATCK_STRIKE));
    pl_gauge_add(p, 10);
    pl_char_set(p, PL24_SET_SPEC, by_lv(p, PL24_SP_STRIKE));
}
static void strike_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    spd_set(p, lv_row(strike_spd_tbl, p));
}
static void strike_fall(PlayerWork* p)
{
    pl_char_move(p);
    motion_stop(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_STRIKE_LAND);
}
static ChrFn* const strike_jmp[] = {strike_init, strike_start, strike_fall, land_crouch};
static void sp_strike(PlayerWork* p)
{
    CHR_PICK(strike_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the air lunge: the lunge's leap from the air, ending at the height it started ---- */
static void drill_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_arm(p, by_lv(p, PL24_ATCK_DRILL));
    pl_gauge_add(p, 10);
    chr_speeds_clr(p);
    l->drill_y = p->pos[1];
    pl_voice_req(p, 22);
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_DRILL);
}
static void drill_start(PlayerWork* p, Local*)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    arrow_jump(p);
}
static void drill_move(PlayerWork* p, Local* l)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > l->drill_y && p->pos[1] > p->floor_y) return;
    if (p->pos[1] <= p->floor_y) {
        chr_land(p, 0, LAND_BARE);
    }
    p->routine_no[2]++;
    p->spd[0] *= 0.5f;
    p->spd[1] = 0.0f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL24_SET_SPEC, PL24_SP_DRILL_FALL);
}
static void drill_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL24_SET_JUMP, PL24_JUMP_LAND);
}
static void drill_land(PlayerWork* p, Local*)
{
    end_stand(p);
}
static PhaseFn* const drill_jmp[] = {drill_init, drill_start, drill_move, drill_fall, drill_land};
static void sp_drill(PlayerWork* p)
{
    CHR_PICK(drill_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the snapback ---- */
static void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}

/* ---- the rising hyper ---- */
static void shaft_arm(PlayerWork* p, u8 atck, u16 flags)
{
    chr_arm(p, atck);
    if (HitWork* h = hit_w(p)) h->atck_flag = flags;
}
static void shaft_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    sp_ground_init(p);
    chr_arm(p, PL24_ATCK_SHAFT);
    pl_sp_ef_set(p);
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_SHAFT);
}
static void shaft_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 30.0f, 120.0f, 1);
}
static void shaft_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        shaft_arm(p, PL24_ATCK_SHAFT, 0x10);
    }
    if (!chr_wait_flag(p, moved)) return;
    p->routine_no[2]++;
    p->posture = 2;
    p->spd[1] = 34.285713f;
    p->acc[1] = -0.8035714f;
}
/* The rise: each new press cuts the frame shown to one frame, so mashing hurries the hits. */
static void shaft_up(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (sw_renda_ck(p)) p->frame.time = 1;
    pl_char_move(p);
    chr_motion_y(p);
    if (p->spd[1] <= 4.285714f) {
        p->routine_no[2]++;
        chr_hyper_close(p);
        p->acc[1] = -0.06696428f;
        p->timer = 0;
        shaft_arm(p, PL24_ATCK_SHAFT_TOP, 0);
        pl_char_set(p, PL24_SET_HYPER, PL24_HY_SHAFT_TOP);
        return;
    }
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        shaft_arm(p, PL24_ATCK_SHAFT_UP, 0x10);
    }
}
/* The top at half speed. */
static void shaft_top(PlayerWork* p)
{
    if (p->timer == 0) pl_char_move(p);
    p->timer ^= 1;
    chr_motion_y(p);
    if (p->spd[1] > 2.142857f) return;
    p->routine_no[2]++;
    p->acc[1] = -0.73660713f;
}
static void shaft_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion_y(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_SHAFT_LAND);
}
static ChrFn* const shaft_jmp[] = {shaft_init, shaft_wait, shaft_start, shaft_up,
                                   shaft_top,  shaft_fall, end_stand};
static void sp_shaft(PlayerWork* p)
{
    CHR_PICK(shaft_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the rebounding dives ----
   A leap to the screen's edge behind the fighter, then dives at the opponent that rebound
   from the screen's edges, ceiling and floor until five have connected; then the grab, the
   lift, the drop and the throw. Routine byte 3 is the surface held, the direction byte the
   dive's direction, the second timer the current dive's contact. */
const u8 killerbee_ref_tbl[32][4] = {
    /* ceiling, floor, right edge, left edge */
    {12, 0, 0, 0},  {15, 0, 31, 0}, {15, 0, 31, 0}, {15, 0, 31, 0}, /*  0- 3 */
    {14, 0, 30, 0}, {14, 0, 30, 0}, {13, 0, 30, 0}, {13, 0, 29, 0}, /*  4- 7 */
    {0, 0, 29, 0},  {0, 1, 19, 0},  {0, 1, 18, 0},  {0, 2, 18, 0},  /*  8-11 */
    {0, 2, 18, 0},  {0, 3, 18, 0},  {0, 3, 17, 0},  {0, 3, 17, 0},  /* 12-15 */
    {0, 28, 0, 0},  {0, 31, 0, 15}, {0, 31, 0, 15}, {0, 30, 0, 14}, /* 16-19 */
    {0, 30, 0, 14}, {0, 30, 0, 14}, {0, 29, 0, 13}, {0, 29, 0, 13}, /* 20-23 */
    {0, 0, 0, 12},  {19, 0, 0, 3},  {19, 0, 0, 3},  {19, 0, 0, 3},  /* 24-27 */
    {18, 0, 0, 2},  {18, 0, 0, 2},  {17, 0, 0, 1},  {17, 0, 0, 1},  /* 28-31 */
};
const KbDive killerbee_char_tbl[17] = {
    {3, 74}, {4, 75}, {4, 75}, {5, 76}, {5, 76}, {6, 77},  {6, 77},  {6, 77},  {7, 78},
    {8, 79}, {8, 79}, {8, 79}, {9, 80}, {9, 80}, {10, 81}, {10, 81}, {11, 82},
};
enum {
    KB_INIT,
    KB_WAIT,
    KB_JUMP,
    KB_DIVE_INIT,
    KB_DIVE,
    KB_CATCH,
    KB_KEEP,
    KB_UP,
    KB_DROP,
    KB_THROW,
    KB_HOP,
    KB_END,
    KB_MISS,
    KB_MISS_END,
};
enum { KB_FAR = 9 }; /* the attacks toward the far side of the screen */

/* The dive's attack and animation by its direction, facing its side. */
static void killerbee_atck_set(PlayerWork* p, Local* l)
{
    p->timer2 = 0;
    const u8 d = p->dir & 31;
    const u8 i = d <= 16 ? d : static_cast<u8>(32 - d);
    p->face = d <= 16 ? 1 : 0;
    p->facing = static_cast<s16>(p->face);
    const PlayerWork* o = opp_of(p);
    u8 b = 0;
    if (o && (p->face ? o->pos[0] > scr_work.eye[0] : o->pos[0] <= scr_work.eye[0])) b = KB_FAR;
    const KbDive& k = CHR_ROW(killerbee_char_tbl, i);
    if (l->kb_left)
        chr_arm(p,
                l->kb_left == 1 ? static_cast<u8>(PL24_ATCK_KB_LAST) : static_cast<u8>(k.atck + b));
    pl_char_set(p, PL24_SET_HYPER, k.anim);
}
/* The aim: off the surface held by the reflection table (when the opponent is high and near
   and rising), else at the opponent, the opposite way when that is the direction it had. The
   first aim holds no surface and no direction yet: it aims at the opponent. */
static void killerbee_dir_ck(PlayerWork* p, Local* l)
{
    l->kb_dir_old = p->dir;
    const PlayerWork* o = opp_of(p);
    const u8 surface = p->routine_no[3];
    if (o && p->hit_flag && surface >= KB_CEIL && surface <= KB_LEFT && p->dir < 32 &&
        o->pos[1] > p->floor_y + 171.42856f && std::fabs(o->pos[0] - p->pos[0]) <= 346.66666f &&
        std::fabs(o->pos[1] - p->pos[1]) <= 274.28571f && o->spd[1] >= 0.0f) {
        const s32 d = killerbee_ref_tbl[p->dir][surface - 1] + static_cast<s32>(Rnd() & 3) - 1;
        p->dir = static_cast<u8>(d & 31);
    } else {
        f32 at[3] = {p->pos[0] + chr_fwd(p, 100.0f), p->pos[1], p->pos[2]};
        if (o) {
            at[0] = o->pos[0];
            at[1] = o->pos[1] - (o->spd[1] < 0.0f ? 102.85714f : 0.0f);
        }
        const u32 a = static_cast<u32>(caldir_pos_256(p->pos, at)) & 0xFF;
        u8 d = static_cast<u8>(((a >> 3) + ((a >> 2) & 1)) & 31);
        if (d == l->kb_dir_old) d = static_cast<u8>((d + 16) & 31);
        p->dir = d;
    }
    killerbee_atck_set(p, l);
}
static void killerbee_fall(PlayerWork* p)
{
    p->routine_no[2] = KB_MISS;
    p->posture = 2;
    spd_set(p, {-2.5f, 0.0f, 17.142857f, -0.8035714f});
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_KB_FALL);
}
static void killerbee_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    chr_delay_freeze(p);
    chr_arm(p, PL24_ATCK_KB);
    pl_dir_set(p);
    if (p->posture != 2) {
        pl_sp_ef_set(p);
        chr_land(p, 0, LAND_BARE);
    }
    chr_speeds_clr(p);
    l->kb_left = 5;
    p->timer = 32;
    p->timer2 = 0;
    scr_excep_set(p, 1, p->side == 1 ? 4 : 3);
    pl_color_set(p, 0);
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_KB_START);
}
/* The leap toward the screen's edge behind, arriving in 32 frames. */
static void killerbee_wait(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->frame.time++;
    p->posture = 2;
    const f32 tx = scr_work.eye[0] + (p->face ? -320.0f : 320.0f);
    const f32 ty = scr_work.center_y + 137.14285f;
    p->spd[0] = (tx - p->pos[0]) * 0.03125f;
    p->spd[1] = (ty - p->pos[1]) * 0.03125f;
    p->acc[0] = p->acc[1] = 0.0f;
}
static void killerbee_jump(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] < 0.0f) p->spd[1] = p->acc[1] = 0.0f;
    --p->timer;
    if (p->timer == 28) scr_excep_set(p, 1, 1);
    if (p->timer > 0) return;
    if (!chr_hyper_start(p, 38.333332f, 68.57143f, 1)) return;
    p->routine_no[2]++;
    pl_voice_req(p, 11);
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_KB_EDGE);
}
static void killerbee_dive(PlayerWork* p, Local* l);
static void killerbee_dive_init(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    scr_excep_set(p, 1, 8);
    chr_speeds_clr(p);
    p->dir = 0xFF;
    p->routine_no[3] = KB_FLYING;
    killerbee_dir_ck(p, l);
    /* Within three steps of level toward the facing; a player holding up or down dives at the
       steepest of them. */
    const u8 lo = p->face ? 5 : 21, hi = p->face ? 11 : 27;
    p->dir = std::clamp<u8>(p->dir, lo, hi);
    if (!p->cpu && (p->sw_now & 0x3000)) p->dir = p->face ? 11 : 21;
    killerbee_atck_set(p, l);
    chr_arm(p, PL24_ATCK_KB_START);
    p->routine_no[2]++;
    killerbee_dive(p, l);
}
/* The surface's offsets from the screen, held while the fighter sticks to it. */
static void held_set(PlayerWork* p, Local* l, u8 surface)
{
    p->routine_no[3] = surface;
    l->held_x = scr_work.eye[0] - p->pos[0];
    l->held_y = scr_work.center_y - p->pos[1];
}
static bool kb_ceil(PlayerWork* p, Local* l)
{
    if (p->dir == 24 || p->pos[1] < scr_work.center_y + 102.85715f) return false;
    held_set(p, l, KB_CEIL);
    l->held_y = -137.14285f;
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_KB_CEIL);
    return true;
}
static bool kb_floor(PlayerWork* p, Local* l)
{
    if (p->dir == 8 || (p->pos[1] > p->floor_y && p->pos[1] > scr_work.center_y - 240.0f))
        return false;
    held_set(p, l, KB_FLOOR);
    l->held_y = 240.0f;
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_KB_FLOOR);
    return true;
}
static bool kb_edge(PlayerWork* p, Local* l, u8 surface)
{
    const bool right = surface == KB_RIGHT;
    if (p->dir == (right ? 0 : 16) || !(p->wall_hit & (right ? 0x01 : 0x02))) return false;
    held_set(p, l, surface);
    l->held_x = right ? -320.0f : 320.0f;
    chr_turn(p);
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_KB_EDGE);
    return true;
}
static bool kb_right(PlayerWork* p, Local* l)
{
    return kb_edge(p, l, KB_RIGHT);
}
static bool kb_left(PlayerWork* p, Local* l)
{
    return kb_edge(p, l, KB_LEFT);
}
typedef bool KbSurfFn(PlayerWork* p, Local* l);
static KbSurfFn* const kb_surf_tbl[4][2] = {
    {kb_ceil, kb_right},  /* 0-7 */
    {kb_right, kb_floor}, /* 8-15 */
    {kb_floor, kb_left},  /* 16-23 */
    {kb_left, kb_ceil},   /* 24-31 */
};
/* Stuck to the surface with the moving screen; at the animation's end the next dive while
   the combo goes on, else the fall. */
static void killerbee_surface(PlayerWork* p, Local* l)
{
    p->pos[0] = scr_work.eye[0] - l->held_x;
    p->pos[1] = std::max(p->floor_y, scr_work.center_y - l->held_y);
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->combo_cnt == 0) {
        chr_hyper_close(p);
        killerbee_fall(p);
        return;
    }
    killerbee_dir_ck(p, l);
    p->routine_no[3] = KB_FLYING;
}
static void killerbee_dive(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    p->push_off = 1;
    if (p->routine_no[3] != KB_FLYING) {
        killerbee_surface(p, l);
        return;
    }
    if (p->timer2 == 0 && p->hit_flag) {
        if (!pl_sp_catch_ck(p)) {
            chr_hyper_close(p);
            killerbee_fall(p);
            return;
        }
        p->timer2 = 1;
        if (l->kb_left) l->kb_left--;
    }
    if (l->kb_left == 0) {
        HitWork* h = hit_w(p);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (!v) {
            chr_hyper_close(p);
            killerbee_fall(p);
            return;
        }
        chr_hyper_close(p);
        p->routine_no[2] = KB_CATCH;
        p->routine_no[3] = 0;
        p->throw_attr = 0xC6;
        chr_arm(p, PL24_ATCK_KB_LAST);
        pl_sp_catch_set(p, v);
        v->face = static_cast<u8>(p->face ^ 1);
        v->facing = static_cast<s16>(v->face);
        p->timer = 16;
        spd_set(p, {1.6666666f, 0.0f, 34.285713f, -0.8035714f});
        const f32 ofs[2] = {-43.333332f, 75.0f};
        nage_hit_set(p, ofs);
        p->catch_cnt = 10;
        pl_char_set(p, PL24_SET_THROW, TH_KB);
        return;
    }
    dir_move(p, 2400);
    const auto& tests = kb_surf_tbl[(p->dir & 31) >> 3];
    if (tests[0](p, l) || tests[1](p, l)) killerbee_surface(p, l);
}
/* The grab: held, lifted, dropped and thrown. */
static void killerbee_catch(PlayerWork* p, Local*)
{
    throw_flags(p);
    if (--p->timer >= 0) return;
    p->timer = 8;
    p->routine_no[2]++;
}
static void killerbee_keep(PlayerWork* p, Local*)
{
    throw_flags(p);
    if (!p->frame.flag) pl_char_move(p);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->spd[1] = 8.571428f;
    p->acc[1] = -0.10044643f;
    p->timer = 24;
}
static void killerbee_up(PlayerWork* p, Local*)
{
    throw_flags(p);
    chr_motion(p);
    if (--p->timer != 0) return;
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 3.3333333f);
    p->spd[1] = -17.142857f;
    p->acc[1] = -2.142857f;
}
static void killerbee_drop(PlayerWork* p, Local*)
{
    throw_flags(p);
    const u8 moved = p->frame.flag ? 0 : pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_STOP);
    if (!chr_wait_flag(p, moved)) return;
    catch_se_req(p);
    p->routine_no[2]++;
}
static void killerbee_throw(PlayerWork* p, Local*)
{
    throw_flags(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->posture = 2;
    scr_excep_set(p, 0, 0);
    if (PlayerWork* v = chr_victim(p)) chr_throw_mark(p, v, 2, PL24_ATCK_KILLERBEE_THROW);
    p->throwing = 0;
    hop_set(p, -6.6666665f, 8.571428f);
}
static void killerbee_hop(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL24_SET_JUMP, PL24_JUMP_HOP_LAND);
}
static void killerbee_end(PlayerWork* p, Local*)
{
    chr_nml_plain(p);
}
static void killerbee_miss(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 0);
    pl_char_set(p, PL24_SET_HYPER, PL24_HY_KB_MISS);
}
static void killerbee_miss_end(PlayerWork* p, Local*)
{
    land_crouch(p);
}
static PhaseFn* const killerbee_jmp[] = {
    killerbee_init,      /*  0 */
    killerbee_wait,      /*  1 */
    killerbee_jump,      /*  2 */
    killerbee_dive_init, /*  3 */
    killerbee_dive,      /*  4 */
    killerbee_catch,     /*  5 */
    killerbee_keep,      /*  6 */
    killerbee_up,        /*  7 */
    killerbee_drop,      /*  8 */
    killerbee_throw,     /*  9 */
    killerbee_hop,       /* 10 */
    killerbee_end,       /* 11 */
    killerbee_miss,      /* 12 */
    killerbee_miss_end,  /* 13 */
};
static void sp_killerbee(PlayerWork* p)
{
    CHR_PICK(killerbee_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* By sp_no; the spare numbers play the rising knee. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_spike,     /*  0 */
    sp_arrow,     /*  1 */
    sp_knuckle,   /*  2 */
    sp_hooligan,  /*  3 */
    sp_spike,     /*  4 */
    sp_chouhatsu, /*  5 */
    sp_revenge,   /*  6 */
    sp_smasher,   /*  7 */
    sp_strike,    /*  8 */
    sp_drill,     /*  9 */
    sp_spike,     /* 10 */
    sp_killerbee, /* 11 */
    sp_spike,     /* 12 */
    sp_snapback,  /* 13 */
    sp_shaft,     /* 14 */
};
static s32 pl24_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl24 */

void pl24_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl24::pl24_tbl);
}
} /* namespace GAME_NS */
