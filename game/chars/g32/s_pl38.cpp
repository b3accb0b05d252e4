/* Character 0x38's move file: its handler table, its commands and the order it checks them
   in, its tables, the main handler (the shot gate counted down), the idle hooks, the throws,
   then its special moves in their special-move order. One rule ties its moves together: while
   a gated shot lives (a strike, a throw prop, the warriors: each keeps shot_live at 2), the
   moves that would release another (both hypers, both strikes, the random punch throws) are
   refused. Its ordinary moves run on the kit's templates with its own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl38.h"
#include "game/chars/g32/pl38_hold.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_main.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl38 {
static s32 pl38_main(PlayerWork* p);
static s32 pl38_com_ck(PlayerWork* p);
static s32 pl38_atck_set(PlayerWork* p);
static s32 pl38_atck(PlayerWork* p);
static s32 pl38_dash(PlayerWork* p);
static s32 pl38_noki(PlayerWork* p);
static s32 pl38_appear(PlayerWork* p);
static s32 pl38_win(PlayerWork* p);
static s32 pl38_sp_atck(PlayerWork* p);
static PlayerWork* pl38_catch_ck(PlayerWork* p);
static s32 pl38_catch(PlayerWork* p);
static void pl38_hold(PlayerWork* p, PlayerWork* v);
static s32 pl38_t_kick(PlayerWork* p);
static s32 pl38_upper(PlayerWork* p);
static s32 pl38_sp_unison(PlayerWork* p);
static s32 pl38_sp_assist(PlayerWork* p);
} /* namespace pl38 */

static PlTblFn* const pl38_tbl[PLT_USED] = {
    PLT_FN(pl38::pl38_main),      /*  0 */
    PLT_FN(pl38::pl38_com_ck),    /*  1 */
    PLT_FN(pl38::pl38_atck_set),  /*  2 */
    PLT_FN(pl38::pl38_atck),      /*  3 */
    PLT_FN(pl38::pl38_dash),      /*  4 */
    PLT_FN(pl38::pl38_noki),      /*  5 */
    PLT_FN(pl38::pl38_appear),    /*  6 */
    PLT_FN(pl38::pl38_win),       /*  7 */
    PLT_FN(pl38::pl38_sp_atck),   /*  8 */
    PLT_FN(pl38::pl38_catch_ck),  /*  9 */
    PLT_FN(pl38::pl38_catch_set), /* 10 */
    PLT_FN(pl38::pl38_catch),     /* 11 */
    PLT_FN(pl38::pl38_hold),      /* 12 */
    PLT_FN(pl38::pl38_delay_ck),  /* 13 */
    PLT_FN(pl38::pl38_t_kick),    /* 14 */
    PLT_FN(pl38::pl38_upper),     /* 15 */
    PLT_FN(pl38::pl38_sp_unison), /* 16 */
    PLT_FN(pl38::pl38_sp_unison), /* 17: the combined super's member as a team super's */
    PLT_FN(pl38::pl38_sp_assist), /* 18 */
    PLT_FN(pl38::pl38_sp_assist), /* 19: the variable counter as the assist */
    nullptr,                      /* 20 */
    nullptr,                      /* 21 */
    nullptr,                      /* 22 */
    nullptr,                      /* 23: no local set-up of its own */
    PLT_FN(pl38_char_rnd_set),    /* 24 */
    PLT_FN(pl38_char_rnd_set_2),  /* 25 */
    PLT_FN(pl38_char_rnd_set_3),  /* 26 */
    nullptr,                      /* 27 */
};

namespace pl38 {
/* ---- commands ------------------------------------------------------------------------------ */
static constexpr u16 HYPER_FLAGS = COM_ALL | COM_GROUND | COM_HYPER;
const ComRec<4> com_sword = com_nml(3, HYPER_FLAGS, 0, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_fire = com_nml(3, COM_GROUND, 1, {C_D, C_DF, C_F, C_P});
static constexpr auto com_corridor = com_nml(3, COM_GROUND, 2, {C_D, C_DB, C_B, C_P});
static constexpr auto com_jfire = com_nml(3, COM_AIR, 4, {C_D, C_DF, C_F, C_P});
const ComRec<4> com_storm = com_nml(3, HYPER_FLAGS, 6, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_strike = com_nml(3, COM_GROUND, 8, {C_D, C_DF, C_F, C_K});
static constexpr auto com_strike_pk =
    com_nml(3, COM_ALL | COM_GROUND, 8, {C_D, C_DF, C_F, C_HP | C_LK});
static constexpr auto com_kick = com_nml(3, COM_GROUND, 12, {C_D, C_DB, C_B, C_K});

/* The gate: no gated shot alive (nor in its last two frames). */
static s32 gate_cond(PlayerWork* p)
{
    return local(p)->shot_live ? CK_REFUSE : CK_GO;
}

/* The strikes start themselves: their kind is the command's strength (or 2 for the punch and
   kick), a CPU's the button kind it asked with, so that a CPU never makes the third. */
static s32 strike_start(PlayerWork* p, u8 st, u16 pk)
{
    if (local(p)->shot_live) return CK_REFUSE;
    com_sw_set(p, pl_com_st(p, st));
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = SP_STRIKE;
    act_st_set(p, ACT_SPECIAL);
    local(p)->strike_kind = p->cpu ? static_cast<u16>(p->atck_kick & 1) : pk ? 2 : chr_sw_lv(p);
    return CK_SWALLOW;
}
static s32 strike_cond(PlayerWork* p)
{
    return strike_start(p, ST_STRIKE, 0);
}
static s32 strike_pk_cond(PlayerWork* p)
{
    return strike_start(p, ST_STRIKE_PK, 1);
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_storm, ST_STORM, SP_STORM, SP_STORM, ACT_HYPER, 1, 0, gate_cond},
    {com_nml_ck, &com_corridor, ST_CORRIDOR, SP_CORRIDOR, SP_CORRIDOR, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_sword, ST_SWORD, SP_SWORD, SP_SWORD, ACT_HYPER, 1, 0, gate_cond},
    {com_nml_ck, &com_strike_pk, ST_STRIKE_PK, SP_STRIKE, SP_STRIKE, ACT_SPECIAL, 0, 0,
     strike_pk_cond},
    {com_nml_ck, &com_strike, ST_STRIKE, SP_STRIKE, SP_STRIKE, ACT_SPECIAL, 0, 0, strike_cond},
    {com_nml_ck, &com_fire, ST_FIRE, SP_FIRE, SP_FIRE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jfire, ST_JFIRE, SP_J_FIRE, SP_J_FIRE, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_kick, ST_KICK, SP_KICK, SP_KICK, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};

/* The snapback lunges on its frames' jump byte and flashes on any action flag. */
static void snap_cue(PlayerWork* p)
{
    if (!chr_cue(p)) return;
    p->pos[0] += chr_obj_fwd(p, 53.333332f);
}
static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL38_ATCK_SNAPBACK,
                             .set = PL38_SET_SPEC,
                             .no = PL38_SP_SNAPBACK,
                             .ofs = {0.0f, 171.42856f},
                             .step = 0.0f,
                             .rule = SNAP_COLOR,
                             .cue = snap_cue,
                             .flash_mask = 0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL38_SET_CMD, PL38_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void punch_move(PlayerWork* p);
static void kick_move(PlayerWork* p);

/* The table form: the standing heavy kick is attack 25 and hops, the standing heavy punch
   lunges; neither heavy punch has a swing sound. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_sj_up);
    t.row[NML_STAND][0][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][2].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = punch_move;
    t.row[NML_STAND][1][2].move = kick_move;
    t.row[NML_STAND][1][2].atck = PL38_ATCK_STAND_HK;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {.set = PL38_SET_CMD,
                               .no = PL38_CMD_UPPER,
                               .atck = PL38_ATCK_UPPER,
                               .se = 0x15,
                               .gauge = 5,
                               .posture = 1};

/* The dash: held while the take-off flags, 10 frames of run, then a stop to its animation's
   end; the back dash runs to its animation's end. Both stops brake to a standstill. */
static const ChrDash dash = {.spd = 15.833333f,
                             .acc = -0.3125f,
                             .time = 10,
                             .stop_spd = 0.0f,
                             .stop_acc = -0.625f,
                             .stop_set = PL38_SET_DASH,
                             .stop_no = PL38_DASH_STOP,
                             .wait_flag = 1,
                             .rule = DASH_STOP_ACC | DASH_END | DASH_END_BRAKE};
static const ChrDash noki = {.spd = -15.833333f,
                             .acc = 0.3125f,
                             .time = 1,
                             .stop_spd = 0.0f,
                             .stop_acc = 1.4583333f,
                             .stop_set = PL38_SET_DASH,
                             .stop_no = PL38_NOKI_STOP,
                             .wait_flag = 1,
                             .rule = DASH_RUN_OUT | DASH_STOP_ACC | DASH_END | DASH_END_BRAKE};

static void t_kick_end(PlayerWork* p)
{
    pl_color_set(p, 0);
}
static const ChrTKick t_kick = {.spd_x = 30.0f,
                                .spd_y = -0.26785713f,
                                .acc_y = -0.8035714f,
                                .atck = PL38_ATCK_T_KICK,
                                .set = PL38_SET_CMD,
                                .no = PL38_CMD_T_KICK,
                                .land_set = PL38_SET_CMD,
                                .land_no = PL38_CMD_T_KICK_LAND,
                                .rule = TK_DUST,
                                .land = t_kick_end};

/* The team slots: the sword hyper for a team super; the fire, the corridor and the rising
   kick for an assist, all heavy. */
static const ChrTeam team = {{SP_SWORD, SP_SWORD, SP_SWORD}, {SP_FIRE, SP_CORRIDOR, SP_KICK}};

/* The rising kick's speeds by strength: spd_x, acc_x (for display facing 0), spd_y, acc_y. */
static const f32 kick_spd[2][4] = {
    {-16.666666f, 0.8333333f, 3.2142856f, -0.20089285f}, /* light */
    {-16.666666f, 0.8333333f, 5.3571424f, -0.20089285f}, /* heavy */
};
static const f32 kick_fall_spd[2][4] = {
    {-18.333332f, 0.41666666f, 2.142857f, -0.13392857f}, /* light */
    {-23.333332f, 0.41666666f, 4.285714f, -0.20089285f}, /* heavy */
};

/* The ground punch throw by catch_sel: the throw kind, the pose of set 15, the prop's shot
   kind (0 none) and the voice. */
static const u16 catch_no_tbl[4] = {0, 4, 5, 5};
static const u16 catch_char_tbl[4] = {PL38_TH_CATCH0, PL38_TH_CATCH4, PL38_TH_CATCH5,
                                      PL38_TH_CATCH5};
static const u16 catch_eff_tbl[4] = {0, SH_CATCH_H, SH_CATCH_X, SH_CATCH_X};
static const u32 catch_voice_tbl[4] = {8, 7, 9, 9};

/* The idles of set 0, four a row, by Rnd & 3: after a stand ending on flag 1-3, after a walk
   by its direction, at the stand's start by the frame's flag. */
static const u8 char_rnd_tbl[3][4] = {
    {0x0D, 0x0D, 0x0E, 0x0F}, {0x10, 0x10, 0x11, 0x12}, {0x13, 0x13, 0x14, 0x15}};
static const u8 char_rnd_tbl_2[2][4] = {{0x16, 0x16, 0x17, 0x18}, {0x19, 0x19, 0x1A, 0x1B}};
static const u8 char_rnd_tbl_3[2][4] = {{0x10, 0x10, 0x11, 0x12}, {0x13, 0x13, 0x14, 0x15}};

static void sp_sword(PlayerWork* p);
static void sp_fire(PlayerWork* p);
static void sp_corridor(PlayerWork* p);
static void sp_storm(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_strike(PlayerWork* p);
static void sp_kick(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

/* By sp_no: 3, 5 and 9-11 have no command and lead to the sword hyper. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_sword,     /*  0 */
    sp_fire,      /*  1 */
    sp_corridor,  /*  2 */
    sp_sword,     /*  3 */
    sp_fire,      /*  4 */
    sp_sword,     /*  5 */
    sp_storm,     /*  6 */
    sp_chouhatsu, /*  7 */
    sp_strike,    /*  8 */
    sp_sword,     /*  9 */
    sp_sword,     /* 10 */
    sp_sword,     /* 11 */
    sp_kick,      /* 12 */
    sp_snapback,  /* 13 */
};

/* ---- the shared steps ---------------------------------------------------------------------- */

void spd_set(PlayerWork* p, const f32* row)
{
    const f32 s = p->facing ? -1.0f : 1.0f;
    p->spd[0] = row[0] * s;
    p->acc[0] = row[1] * s;
    p->spd[1] = row[2];
    p->acc[1] = row[3];
    p->posture = 2;
}

void catch_ret(PlayerWork* p)
{
    p->throwing = 0;
    chr_neutral(p);
}

PlayerWork* partner_get(s32 side, s32 index)
{
    if (side < 0 || side > 1 || index < 0 || index > 2) return nullptr;
    PlayerWork* t = vs_sys_work.team[side * 3 + index];
    if (!t || !t->be_flag || t->routine_no[1] != 3) return nullptr;
    if (!t->opp || t->opp->kind != 0x38) return nullptr;
    return t;
}

/* ---- the main handler ---------------------------------------------------------------------- */

static s32 pl38_main(PlayerWork* p)
{
    Local* l = local(p);
    if (l->shot_live) l->shot_live--;
    return 0;
}

static s32 pl38_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl38_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl38_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The standing heavy punch lunges on its frame's jump byte. */
static void punch_move(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (chr_cue(p)) {
        p->pos[0] += chr_obj_fwd(p, 53.333332f);
    }
}

/* The standing heavy kick: once its take-off's flag clears, a hop forward; the landing plays
   8/2 from its seventh frame. */
static void kick_move(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, 6.6666665f);
        p->acc[0] = chr_fwd(p, -0.41666666f);
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.8035714f;
        return;
    case 1:
        pl_char_move(p);
        if (!pl_land_ck3(p)) return;
        p->posture = 0;
        p->routine_no[3] = 2;
        chr_speeds_clr(p);
        chr_char_set2(p, PL38_SET_STAND_K, PL38_HK_LAND, PL38_HK_LAND_FRAME);
        pl_land_ef_set(p);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

static s32 pl38_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
static s32 pl38_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

static s32 pl38_t_kick(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        pl_color_set(p, 0);
        p->posture = 2;
    }
    return chr_t_kick(p, &t_kick);
}

static s32 pl38_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl38_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl38_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static s32 pl38_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

/* ---- the entrance -------------------------------------------------------------------------- */

/* The colour step of every frame after the start. */
static void appear_color(PlayerWork* p)
{
    p->timer = static_cast<s16>((p->timer + 1) & 3);
    ef_color_set(p, 1, p->timer, 1);
}
static void appear_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->disp_on = 1;
    if (p->cpu || (p->sw_now & 0x0060)) {
        pl_char_set(p, PL38_SET_APPEAR, PL38_AP_CPU);
        ef_color_set(p, 2, p->col_no * 2 + 6, 1);
    } else {
        pl_char_set(p, PL38_SET_APPEAR, PL38_AP_START);
        ef_color_set(p, 2, p->col_no * 2 + 5, 1);
    }
}
static void appear_wait(PlayerWork* p)
{
    if (vs_sys_work.state <= 1) return;
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag) p->frame.trigger = 0;
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2]++;
    pls38_00_set(p);
    p->timer = -1;
}
/* The script's last child moves the entrance on; one that was never made (a refused script
   or child) or never flags leaves it waiting, so the entrance also goes on once neither the
   script nor a last child of this fighter lives. */
static void appear_move(PlayerWork* p)
{
    appear_color(p);
    pl_char_move(p);
    if (!pls38_00_wait_ck(p)) p->routine_no[2] = 3;
}
static void appear_next(PlayerWork* p)
{
    appear_color(p);
    p->routine_no[2]++;
    pl_char_set(p, PL38_SET_APPEAR, PL38_AP_NEXT);
    pl_color_set(p, 0);
}
static void appear_end(PlayerWork* p)
{
    appear_color(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[1]++;
    pl_char_set(p, PL38_SET_STAND, 0);
    pl_color_set(p, 0);
}
static ChrFn* const appear_jmp[] = {appear_init, appear_wait, appear_move, appear_next, appear_end};
static void appear_out(PlayerWork* p)
{
    p->routine_no[1]++;
}
static s32 pl38_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_out)(p);
    return 0;
}

/* ---- the win poses ------------------------------------------------------------------------- */

/* A loss or a draw 19/3; a win picks its pose: pose 1 (with the mark) half the time and
   always after a hyper, else 0 or 2. */
static s32 pl38_win(PlayerWork* p)
{
    const bool lost = (p->param & 0xFD) != 0;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (lost) {
            chr_speeds_clr(p);
            pl_char_set(p, PL38_SET_WIN, PL38_LOSE);
            return 0;
        }
        u8 pose = PL38_WIN1;
        if ((Rnd() & 1) && p->sp_no != SP_STORM && p->sp_no != SP_SWORD)
            pose = (Rnd() & 1) ? PL38_WIN2 : PL38_WIN0;
        p->routine_no[3] = pose;
        pl_char_set(p, PL38_SET_WIN, pose);
        if (pose == PL38_WIN1) Shl38_set(p, SH_MARK, 0);
        return 0;
    }
    if (chr_win_move(p)) return 0;
    if (lost || !chr_sig(p)) return 0;
    if (p->routine_no[3] == PL38_WIN0) Shl38_01_set(p, 0, 2);
    if (p->routine_no[3] == PL38_WIN2) Shl38_01_set(p, 0, 4);
    return 0;
}

/* ---- throws -------------------------------------------------------------------------------- */

/* A heavy button with the lever to a side, standing or in the air; a kick only standing. The
   ground punch picks one of the random throws, the kick throw while a gated shot lives. */
static PlayerWork* pl38_catch_ck(PlayerWork* p)
{
    if (p->posture != 0 && p->posture != 2) return nullptr;
    Local* l = local(p);
    l->catch_sw = p->atck_lever;
    if (!(p->atck_lever & 0x0C00) || !p->heavy_sw) return nullptr;
    const bool air = p->posture == 2;
    if (p->atck_kick && air) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return nullptr;
    if (p->atck_kick) {
        p->throw_attr = TH_KICK;
    } else if (air) {
        p->throw_attr = TH_AIR_P;
    } else if (l->shot_live) {
        p->throw_attr = TH_KICK;
    } else {
        l->catch_sel = static_cast<s8>(Rnd() & 3);
        p->throw_attr = static_cast<u8>(catch_no_tbl[l->catch_sel]);
    }
    return v;
}

/* Both fighters turned round, each shown as it now faces. */
static void swap_facings(PlayerWork* p, PlayerWork* v)
{
    chr_turn(p);
    chr_turn(v);
}
void pl38_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 ofs[2] = {-95.0f, 137.14285f};
    Local* l = local(p);
    catch_gauge_add(p);
    v->face = p->face ^ 1;
    v->facing = p->face;
    p->catch_cnt = 10;
    const u32 sel = static_cast<u32>(l->catch_sel) & 3;
    switch (p->throw_attr & 0x3F) {
    case TH_AIR_P:
        scr_excep_set(p, 5, 5);
        if (!(l->catch_sw & C_B)) swap_facings(p, v);
        nage_hit_set(p, ofs);
        pl_char_set(p, PL38_SET_THROW, PL38_TH_AIR_P);
        return;
    case TH_KICK:
        if (!(l->catch_sw & C_F)) swap_facings(p, v);
        v->face = p->face ^ 1;
        nage_hit_set(p, ofs);
        pl_char_set(p, PL38_SET_THROW, PL38_TH_KICK);
        Shl38_set(p, SH_MARK, 0);
        nml_k_catch_mash_set(p);
        hold_renda_set(v, 7);
        catch_renda_set(p, 4);
        return;
    case TH_CATCH0:
    case 3:
    case TH_CATCH4:
    case TH_CATCH5:
        if (l->catch_sw & C_B) swap_facings(p, v);
        nage_hit_set(p, ofs);
        pl_char_set(p, PL38_SET_THROW, catch_char_tbl[sel]);
        if (catch_eff_tbl[sel]) Shl38_set(p, catch_eff_tbl[sel], 0);
        Shl38_set(p, SH_THROW, 0);
        pl_voice_req(p, static_cast<s32>(catch_voice_tbl[sel]));
        return;
    default:
        return;
    }
}

/* The grab's hit mark and sound at the victim's body. */
static void catch_eff_set(PlayerWork* p, PlayerWork* v)
{
    const f32 at[3] = {v->pos[0] + chr_obj_fwd(p, 90.0f), v->pos[1] + 285.0f, v->pos[2]};
    hitmark_set(at, p->face, 2, 0);
    hit_se_req(v, 0);
}
/* 1 while v is held by a 0x38 with reaction k. */
static bool held_as(const PlayerWork* v, u8 k)
{
    return v->routine_no[1] == 2 && v->at_pl && v->at_pl->kind == 0x38 && v->throw_kind == k;
}
/* The toss: the victim handed to the engine's reaction k with attack a, its throw restarted. */
static void toss(PlayerWork* p, PlayerWork* v, u8 k, u8 a)
{
    p->routine_no[2]++;
    chr_throw_mark(p, v, k, a);
    v->throw_attr = 3;
    v->routine_no[2] = v->routine_no[3] = 0;
    v->catch_cnt = 10;
}

typedef void CatchFn(PlayerWork* p, PlayerWork* v);
static void catch0(PlayerWork* p, PlayerWork* v)
{
    switch (p->routine_no[2]) {
    case 0: {
        if (!chr_sig_or_end(&p->frame.trigger, pl_char_move(p))) return;
        p->routine_no[2]++;
        chr_throw_mark(p, v, 18, PL38_ATCK_CATCH);
        const f32 at[3] = {p->pos[0] + 90.0f, p->pos[1] + 285.0f, p->pos[2]};
        hitmark_set(at, p->face, 2, 0);
        hit_se_req(v, 0);
        return;
    }
    case 1:
        if (!held_as(v, 18)) {
            catch_ret(p);
            return;
        }
        if (!(v->pos[1] > 342.85712f)) return;
        toss(p, v, 19, PL38_ATCK_CATCH0);
        Shl38_set(p, SH_CATCH_L, 0);
        return;
    default:
        if (pl_char_move(p) & 0x80) catch_ret(p);
        return;
    }
}
/* The throw ends at the animation's end, grab or not. */
static void catch4(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        chr_throw_mark(p, v, 1, PL38_ATCK_CATCH);
        catch_eff_set(p, v);
    }
    if (!(moved & 0x80)) return;
    chr_stand_stop(p);
}
/* The toss of kind 5 waits for the victim to rise while held; a victim taken away ends the
   throw as kind 0's does, where it would wait for good. */
static void catch5(PlayerWork* p, PlayerWork* v)
{
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_sig_or_end(&p->frame.trigger, pl_char_move(p))) return;
        p->routine_no[2]++;
        chr_throw_mark(p, v, 18, PL38_ATCK_CATCH);
        catch_eff_set(p, v);
        return;
    case 1: {
        if (!held_as(v, 18)) {
            catch_ret(p);
            return;
        }
        if (!(v->pos[1] > 411.42856f)) return;
        toss(p, v, 9, PL38_ATCK_CATCH5);
        pl_se_req(p, 0x49);
        const f32 at[3] = {v->pos[0], v->pos[1] + 34.285713f, v->pos[2]};
        burst_set(v, at, 1, 249);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}
static void jump_p(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (p->routine_no[2] == 0) {
        if (!chr_sig_or_end(&p->frame.trigger, moved)) return;
        p->routine_no[2] = 1;
        chr_throw_mark(p, v, 1, PL38_ATCK_AIR_P);
        v->facing ^= 1;
        return;
    }
    if (!(moved & 0x80)) return;
    chr_speeds_clr(p);
    catch_ret(p);
}
static void nml_k_catch(PlayerWork* p, PlayerWork* v)
{
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        v->elem_now = v->elem_old = 3;
        dm00_04_set(v);
        return;
    case 1:
        nml_k_catch_hold(p, v);
        return;
    default: {
        const u8 moved = pl_char_move(p);
        if (moved & 0x80) {
            catch_ret(p);
            return;
        }
        if (chr_cue(p)) {
            chr_throw_mark(p, v, 10, PL38_ATCK_KICK_END);
        }
        if (chr_sig(p)) {
            const f32 at[3] = {p->pos[0] + chr_obj_fwd(p, 85.0f), p->pos[1] + 240.0f, p->pos[2]};
            hitmark_set(at, p->face, 2, 0);
        }
        return;
    }
    }
}
static CatchFn* const catch_jmp[TH_KINDS] = {catch0, jump_p, nml_k_catch, catch0, catch4, catch5};
static void catch_none(PlayerWork* p, PlayerWork*)
{
    catch_ret(p);
}

static s32 pl38_catch(PlayerWork* p)
{
    p->throwing = 1;
    PlayerWork* v = chr_victim(p);
    if (!v) {
        catch_ret(p);
        return 0;
    }
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, catch_none)(p, v);
    return 0;
}

static void pl38_hold(PlayerWork*, PlayerWork* v)
{
    if (PlayerWork* t = chr_victim(v)) catch_pos_set(t, v);
}

/* ---- the special moves --------------------------------------------------------------------- */

/* The sword hyper: the warriors at the start, the flash on the flag, then on the next flag
   the chain and the hyper sword; a refused chain or sword ends the hyper at once. */
static void hyper_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
}
static void sword_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_color_set(p, 0);
    chr_sp_stand_set(p);
    chr_arm(p, PL38_ATCK_SWORD);
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_SWORD);
    pl_sp_ef_set(p);
    if (p->team_move != 5) Shl38_01_set(p, 0, 0);
}
static void sword_wait(PlayerWork* p)
{
    hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -10.0f, 282.85715f, 1);
}
static void sword_shot(PlayerWork* p)
{
    hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->param2 = p->frame.flag;
    if (Shl38_02_set(p) && pls38_01_sword_set(p)) {
        pl_voice_req(p, 16);
        return;
    }
    pl_stand_ret(p);
}
static void sword_end(PlayerWork* p)
{
    hyper_keep(p);
    if (chr_play_stand(p)) return;
    if (static_cast<s8>(p->frame.flag) != static_cast<s8>(p->param2)) {
        p->hit_flag = 0;
        p->param2 = p->frame.flag;
    }
    if (p->frame.trigger & 0x02) {
        p->frame.trigger &= static_cast<u8>(~0x02);
        Shl38_set(p, SH_DUST, 0);
        chr_hyper_close(p);
    }
}
static ChrFn* const sword_jmp[] = {sword_init, sword_wait, sword_shot, sword_end};
static void sp_sword(PlayerWork* p)
{
    CHR_PICK(sword_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The fire, on the ground or in the air, where the fighter never sinks below its floor. */
static void fire_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_color_set(p, 0);
    if (p->posture != 2) {
        chr_sp_stand_set(p);
        chr_arm(p, lv ? PL38_ATCK_FIRE_H : PL38_ATCK_FIRE_L);
        pl_char_set(p, PL38_SET_SPEC, PL38_SP_FIRE + lv * 2);
        pl_sp_ef_set(p);
    } else {
        pl_dir_set(p);
        chr_arm(p, lv ? PL38_ATCK_J_FIRE_H : PL38_ATCK_J_FIRE_L);
        chr_air_hang(p);
        pl_char_set(p, PL38_SET_SPEC, PL38_SP_J_FIRE + lv * 2);
    }
    pl_gauge_add(p, 5);
}
static void fire_move(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->sp_window = 16;
    Shl38_set(p, p->posture == 2 ? SH_J_FIRE : SH_FIRE, 0);
}
static ChrFn* const fire_jmp[] = {fire_init, fire_move, chr_nml_plain};
static void sp_fire(PlayerWork* p)
{
    chr_jump_floor(p);
    CHR_PICK(fire_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The flash of the corridor and the storm: the palette every second frame until the next
   flag. 1 when it ended. */
static s32 flash_ck(PlayerWork* p)
{
    Local* l = local(p);
    if (chr_sig(p)) {
        p->routine_no[2]++;
        pl_color_set(p, 0);
        return 1;
    }
    if (--l->sp_time < 0) {
        l->sp_time = static_cast<s8>(l->flash_time);
        l->sub_time ^= 1;
        if (l->sub_time & 1)
            ef_color_set(p, 0, 4, 1);
        else
            pl_color_set(p, 0);
    }
    return 0;
}
static void flash_set(PlayerWork* p)
{
    Local* l = local(p);
    p->routine_no[2]++;
    l->flash_time = 1;
    l->sp_time = 1;
    l->launch_cnt = 0;
    l->sub_time = 0;
    Shl38_set(p, SH_CORRIDOR, 0);
    Shl38_set(p, SH_MARK, 0);
}

static void corridor_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_color_set(p, 0);
    chr_sp_stand_set(p);
    pl_gauge_add(p, 5);
    chr_arm(p, lv ? PL38_ATCK_CORRIDOR_H : PL38_ATCK_CORRIDOR_L);
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_CORRIDOR + lv * 2);
    pl_sp_ef_set(p);
}
static void corridor_move(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    scr_quake_set(1);
    flash_set(p);
}
static void corridor_flash(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    /* Data with no closing flag closes at the animation's end. */
    if (!flash_ck(p) && (moved & 0x80)) {
        p->routine_no[2]++;
        pl_color_set(p, 0);
    }
}
static void sp_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const corridor_jmp[] = {corridor_init, corridor_move, corridor_flash, sp_end};
static void sp_corridor(PlayerWork* p)
{
    CHR_PICK(corridor_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the storm hyper ----------------------------------------------------------------------- */

/* The launch's hit check after each frame of the launch and the fall: a clean hit on a
   player counts and re-arms up to five hits; a guarded one, or one on a non-player or an
   armoured player, refuses the launch. */
static void storm_hit(PlayerWork* p, Local* l)
{
    if (!p->hit_flag || l->sub_time) return;
    Work* t = hit_w(p) ? hit_w(p)->hit_wk.get() : nullptr;
    PlayerWork* tp = t ? chr_fighter(t) : nullptr;
    if (!tp || (p->hit_flag & 0x11) || (tp->armor & 0x80)) {
        l->sword_sw = -1;
        l->sub_time = -1;
        return;
    }
    if (++l->launch_cnt <= 4)
        chr_arm(p, PL38_ATCK_STORM);
    else
        l->sub_time = -1;
    l->sword_sw = 1;
    l->launch_ok = 0xFF;
}
/* The x-stop rule: a speed whose whole part changes sign stops. */
static void storm_x_move(PlayerWork* p)
{
    const s32 before = static_cast<s32>(p->spd[0]);
    chr_motion(p);
    const s32 now = static_cast<s32>(p->spd[0]);
    if ((before < 0) != (now < 0)) p->spd[0] = p->acc[0] = 0.0f;
}
/* The opponent the storm walks to: the first of the opposing side's three in the damage
   state facing a 0x38, or null when none or not the point. */
static PlayerWork* storm_target(PlayerWork* p)
{
    if (!p->opp) return nullptr;
    for (s32 i = 0; i < 3; i++) {
        PlayerWork* t = partner_get(p->opp->side, i);
        if (!t) continue;
        return t->team_pos == 0 ? t : nullptr;
    }
    return nullptr;
}
static void storm_give_up(PlayerWork* p)
{
    chr_hyper_close(p);
    pl_stand_ret(p);
}

static void storm_init(PlayerWork* p)
{
    Local* l = local(p);
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_color_set(p, 0);
    chr_sp_stand_set(p);
    chr_arm(p, PL38_ATCK_STORM);
    l->launch_ok = 0;
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_STORM);
    scr_excep_set(p, 1, 0);
    l->launch_cnt = 0;
    l->sub_time = 0;
    pl_sp_ef_set(p);
}
static void storm_freeze(PlayerWork* p)
{
    hyper_keep(p);
    chr_freeze_keep(p);
}
static void storm_wait(PlayerWork* p)
{
    storm_freeze(p);
    if (!chr_sig_or_end(&p->frame.jump, pl_char_move(p))) return;
    Shl38_01_set(p, 0, 1);
    p->routine_no[2]++;
    local(p)->sp_time = 16;
}
static void storm_shot(PlayerWork* p)
{
    storm_freeze(p);
    pl_char_move(p);
    if (--local(p)->sp_time >= 0) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 0.0f, 171.42856f, 1);
}
static void storm_rush(PlayerWork* p)
{
    hyper_keep(p);
    p->routine_no[2]++;
    p->spd[0] = chr_obj_fwd(p, 26.666666f);
    p->acc[0] = chr_obj_fwd(p, -0.41666666f);
    p->spd[1] = p->acc[1] = 0.0f;
    local(p)->sp_time = 12;
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_STORM_RUSH);
}
static void storm_move(PlayerWork* p)
{
    hyper_keep(p);
    pl_char_move(p);
    storm_x_move(p);
    const bool touch = (vs_sys_work.push_byte >> (p->slot & 7)) & 1;
    if (!touch && --local(p)->sp_time >= 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_STORM_JUMP);
}
static void storm_jump(PlayerWork* p)
{
    hyper_keep(p);
    const u8 m1 = pl_char_move(p);
    storm_x_move(p);
    const u8 m2 = pl_char_move(p);
    /* A launch whose data never flags takes off at its animation's end. */
    if (p->frame.flag || ((m1 | m2) & 0x80)) {
        p->routine_no[2]++;
        p->posture = 2;
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.8035714f;
    }
    storm_hit(p, local(p));
}
static void storm_fall(PlayerWork* p)
{
    Local* l = local(p);
    hyper_keep(p);
    const f32 before = p->spd[0];
    chr_motion(p);
    if (p->spd[0] * before < 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    pl_char_move(p);
    if (p->pos[1] < p->floor_y) {
        if (!l->launch_ok) chr_hyper_close(p);
        p->routine_no[2]++;
        chr_land(p, 0);
        pl_char_set(p, PL38_SET_JUMP, PL38_JUMP_LAND);
    }
    storm_hit(p, l);
}
static void storm_land(PlayerWork* p)
{
    Local* l = local(p);
    if (l->launch_ok) hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (!l->launch_ok) {
        storm_give_up(p);
        return;
    }
    p->routine_no[2]++;
    l->sword_sw = 0;
    PlayerWork* t = storm_target(p);
    if (!t) {
        storm_give_up(p);
        return;
    }
    p->spd[0] = (t->pos[0] - p->pos[0]) * 0.03125f;
    p->acc[0] = 0.0f;
    p->facing = p->face = p->spd[0] >= 0.0f ? 1 : 0;
    l->sub_time = 31;
    l->sp_time = 57;
    pl_char_set(p, PL38_SET_STAND, PL38_STAND_WALK);
}
static void storm_walk(PlayerWork* p)
{
    hyper_keep(p);
    pl_char_move(p);
    chr_motion_x(p);
    if (--local(p)->sub_time >= 0) return;
    p->routine_no[2]++;
    pl38_char_rnd_set_3(p);
}
static void storm_meet(PlayerWork* p)
{
    if (!storm_target(p)) {
        storm_give_up(p);
        return;
    }
    hyper_keep(p);
    pl_char_move(p);
    if (--local(p)->sp_time >= 0) return;
    p->routine_no[2]++;
    chr_arm(p, PL38_ATCK_STORM_LAST);
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_STORM_LAST);
}
static void storm_flash(PlayerWork* p)
{
    hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->frame.flag = 0;
    scr_quake_set(3);
    scr_excep_set(p, 13, 7);
    flash_set(p);
}
static void storm_flash_keep(PlayerWork* p)
{
    hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (!flash_ck(p) && (moved & 0x80)) {
        p->routine_no[2]++;
        pl_color_set(p, 0);
    }
}
static void storm_last(PlayerWork* p)
{
    hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    chr_hyper_close(p);
    Work* t = hit_w(p) ? hit_w(p)->hit_wk.get() : nullptr;
    if (PlayerWork* tp = t ? chr_fighter(t) : nullptr) tp->ukemi = 0;
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_STORM_END);
    Shl38_01_set(p, 0, 2);
}
static void storm_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        pl_se_req(p, 0x3A);
        pl_stand_ret(p);
        return;
    }
    if (!chr_sig(p)) return;
    pl_se_req(p, 0x4A);
    const f32 at[3] = {p->pos[0], p->pos[1] + 34.285713f, p->pos[2]};
    burst_set(p, at, 3, 890);
    scr_excep_clr();
}
static ChrFn* const storm_jmp[] = {
    storm_init,       /*  0 */
    storm_wait,       /*  1 */
    storm_shot,       /*  2 */
    storm_rush,       /*  3 */
    storm_move,       /*  4 */
    storm_jump,       /*  5 the launch */
    storm_fall,       /*  6 */
    storm_land,       /*  7 */
    storm_walk,       /*  8 */
    storm_meet,       /*  9 */
    storm_flash,      /* 10 */
    storm_flash_keep, /* 11 */
    storm_last,       /* 12 */
    storm_end,        /* 13 */
};
static void sp_storm(PlayerWork* p)
{
    CHR_PICK(storm_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt: its palette by the frames' flags. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_sp_stand_set(p);
        pl_char_set(p, PL38_SET_CMD, PL38_CMD_TAUNT);
    }
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    if (p->frame.trigger)
        pl_color_set(p, 0);
    else
        ef_color_set(p, 0, p->col_no * 2 + 6, 1);
}

/* The strike: its shot on each flag, by its kind. */
static void sp_strike(PlayerWork* p)
{
    const u16 k = local(p)->strike_kind <= 2 ? local(p)->strike_kind : 0;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_sp_stand_set(p);
        pl_gauge_add(p, 8);
        chr_arm(p, static_cast<u8>(PL38_ATCK_STRIKE + k));
        pl_char_set(p, PL38_SET_SPEC, PL38_SP_STRIKE + k * 2);
        pl_sp_ef_set(p);
        return;
    }
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) Shl38_set(p, SH_STRIKE_L + k, 0);
}

/* The rising kick: a take-off, a rise and a fall on the speed tables by strength, a landing
   on the floor. */
static void kick_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_color_set(p, 0);
    chr_sp_stand_set(p);
    pl_gauge_add(p, 10);
    chr_arm(p, lv ? PL38_ATCK_KICK_H : PL38_ATCK_KICK_L);
    pl_char_set(p, PL38_SET_SPEC, PL38_SP_KICK + lv * 2);
    pl_sp_ef_set(p);
}
static void kick_wait(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    spd_set(p, kick_spd[chr_sw_lv(p)]);
}
/* The rise ends on its flag, or where its data gives none, at its animation's end or once
   the fighter comes down to its floor, so that it never sinks through it. */
static void kick_rise(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    chr_motion(p);
    if (!chr_sig_or_end(&p->frame.flag, moved) && !(p->pos[1] <= p->floor_y)) return;
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_arm(p, lv ? PL38_ATCK_KICK_FALL_H : PL38_ATCK_KICK_FALL_L);
    spd_set(p, kick_fall_spd[lv]);
}
static void kick_fall(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2]++;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL38_SET_JUMP, PL38_JUMP_FALL);
        return;
    }
    chr_motion(p);
}
static void kick_land(PlayerWork* p)
{
    chr_motion(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    p->posture = 0;
    pl_land_ef_set(p);
    pl_char_set(p, PL38_SET_SPEC, PL38_SP_KICK_LAND + chr_sw_lv(p) * 2);
}
static ChrFn* const kick_jmp[] = {kick_init, kick_wait, kick_rise, kick_fall, kick_land, sp_end};
static void sp_kick(PlayerWork* p)
{
    CHR_PICK(kick_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
} /* namespace pl38 */

/* ---- the idle hooks ------------------------------------------------------------------------ */

/* A stand ending on flag 1-3 goes on with an idle of that row; another flag changes nothing
   (the stand animations end on flags 0-3). */
void pl38_char_rnd_set(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    if (f < 1 || f > 3) return;
    pl_char_set(p, PL38_SET_STAND, pl38::char_rnd_tbl[f - 1][Rnd() & 3]);
}

/* A walk's end: the row of its direction, a negative one as 0. */
void pl38_char_rnd_set_2(PlayerWork* p)
{
    const u32 d = p->jump_dir == 1 ? 1 : 0;
    pl_char_set(p, PL38_SET_STAND, pl38::char_rnd_tbl_2[d][Rnd() & 3]);
}

void pl38_char_rnd_set_3(PlayerWork* p)
{
    const u32 row = p->frame.flag ? 1 : 0;
    pl_char_set(p, PL38_SET_STAND, pl38::char_rnd_tbl_3[row][Rnd() & 3]);
}

void pl38_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl38_tbl);
}
} /* namespace GAME_NS */
