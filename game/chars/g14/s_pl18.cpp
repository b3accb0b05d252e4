/* Boss form 0x18's move file, the final boss's first form: its handler table, its commands
   and the order it checks them in, the twelve normal attacks by the strength byte (which form
   0x19 plays too), then its special moves in their special-move order: the fist, the thunder
   hyper, the three homing balls, the pillar hyper with its mashable hold, the change into the
   next form, the sweep that strikes the stage's blocks, and the rush. The form has no throws,
   launcher, dashes, taunt or snapback; the engine calls slot 24 when it is knocked out on the
   ground, and the transformation also plays at the end of a round the form did not win. */
#include "game/chars/common/chr_move.h"
#include "game/chars/g14/pl18.h"
#include "game/ef_dust.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/stage.h"
#include "game/vs_sys.h"

#include <cmath>

namespace GAME_NS {
namespace pl18 {
static s32 pl18_main(PlayerWork* p);
static s32 pl18_com_ck(PlayerWork* p);
static s32 pl18_dash(PlayerWork* p);
static s32 pl18_appear(PlayerWork* p);
static s32 pl18_win(PlayerWork* p);
static s32 pl18_sp_atck(PlayerWork* p);
static PlayerWork* pl18_catch_ck(PlayerWork* p);
static void pl18_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl18_catch(PlayerWork* p);
static void pl18_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl18_delay_ck(PlayerWork* p);
static s32 pl18_t_kick(PlayerWork* p);
static s32 pl18_sp_unison(PlayerWork* p);
static s32 pl18_sp_assist(PlayerWork* p);

static PlTblFn* const pl18_tbl[PLT_USED] = {
    PLT_FN(pl18_main),      /*  0 */
    PLT_FN(pl18_com_ck),    /*  1 */
    PLT_FN(boss_atck_set),  /*  2 pl18_atck_set */
    PLT_FN(boss_atck),      /*  3 pl18_atck */
    PLT_FN(pl18_dash),      /*  4 */
    PLT_FN(pl18_dash),      /*  5 pl18_noki: the same */
    PLT_FN(pl18_appear),    /*  6 */
    PLT_FN(pl18_win),       /*  7 */
    PLT_FN(pl18_sp_atck),   /*  8 */
    PLT_FN(pl18_catch_ck),  /*  9 */
    PLT_FN(pl18_catch_set), /* 10 */
    PLT_FN(pl18_catch),     /* 11 */
    PLT_FN(pl18_hold),      /* 12 */
    PLT_FN(pl18_delay_ck),  /* 13 */
    PLT_FN(pl18_t_kick),    /* 14 */
    nullptr,                /* 15: no launcher */
    PLT_FN(pl18_sp_unison), /* 16 */
    PLT_FN(pl18_sp_unison), /* 17 pl18_sp_gattai: the same */
    PLT_FN(pl18_sp_assist), /* 18 */
    PLT_FN(pl18_sp_assist), /* 19 pl18_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    PLT_FN(pl18_change),    /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};
} /* namespace pl18 */

using namespace pl18;

/* The form carries the status bit of a form with a further form, which the match rules read
   when it is knocked out. */
void pl18_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl18_tbl);
    p->status |= 0x01000000;
}

/* Slot 24: the damage code's knock-out on the ground starts the change. */
void pl18_change(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = SP_CHANGE;
    act_st_set(p, ACT_SPECIAL);
}

namespace pl18 {
/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. No gauge is asked here: a hyper's
   definition carries the matcher's own test. */
static constexpr auto com_sweep = com_nml(3, COM_GROUND, SP_SWEEP, {C_D, C_DB, C_B, C_P});
static constexpr auto com_punch = com_nml(3, COM_GROUND, SP_PUNCH, {C_D, C_DF, C_F, C_P});
static constexpr auto com_thunder =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_THUNDER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_ball = com_nml(3, COM_GROUND, SP_BALL, {C_D, C_DB, C_B, C_K});
static constexpr auto com_rush = com_nml(3, COM_GROUND, SP_RUSH, {C_D, C_DF, C_F, C_K});
static constexpr auto com_pillar =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_PILLAR, {C_D, C_DF, C_F, C_K});
static_assert(sizeof com_sweep == 16 && sizeof com_pillar == 16);
enum { ST_SWEEP, ST_PUNCH, ST_THUNDER, ST_BALL, ST_PILLAR, ST_RUSH };

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_thunder, ST_THUNDER, SP_THUNDER, SP_THUNDER, ACT_HYPER, 0, 0, nullptr},
    {com_nml_ck, &com_pillar, ST_PILLAR, SP_PILLAR, SP_PILLAR, ACT_HYPER, 0, 0, nullptr},
    {com_nml_ck, &com_punch, ST_PUNCH, SP_PUNCH, SP_PUNCH, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_sweep, ST_SWEEP, SP_SWEEP, SP_SWEEP, ACT_SPECIAL, 0, 0, nullptr},
    {com_nml_ck, &com_rush, ST_RUSH, SP_RUSH, SP_RUSH, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_ball, ST_BALL, SP_BALL, SP_BALL, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], nullptr, 0};

/* ---- tables -------------------------------------------------------------------------------- */

struct NmlRow {
    u8 set, no, atck;
};
/* The normal attacks by the strength byte 0-11 (no sound, no chain table). */
static const NmlRow nml_tbl[12] = {
    {PL18_SET_CROUCH_P, 0, 6},                                                        /*  0 */
    {PL18_SET_CROUCH_P, 1, 7},                                                        /*  1 */
    {PL18_SET_CROUCH_P, 2, 8},                                                        /*  2 */
    {PL18_SET_CROUCH_K, 0, 9},                                                        /*  3 */
    {PL18_SET_CROUCH_K, 1, 10}, {PL18_SET_CROUCH_K, 2, 11}, {PL18_SET_STAND_P, 0, 0}, /*  6 */
    {PL18_SET_STAND_P, 1, 1},   {PL18_SET_STAND_P, 2, 2},   {PL18_SET_STAND_K, 0, 3}, /*  9 */
    {PL18_SET_STAND_K, 1, 4},   {PL18_SET_STAND_K, 2, 5},
};
/* The jump attacks by the strength byte: 0-5 and 6-11 alike. */
static const NmlRow jump_tbl[12] = {
    {PL18_SET_JUMP_P, 0, 12}, {PL18_SET_JUMP_P, 1, 13}, {PL18_SET_JUMP_P, 2, 14}, /* 0-2 */
    {PL18_SET_JUMP_K, 0, 15}, {PL18_SET_JUMP_K, 1, 16}, {PL18_SET_JUMP_K, 2, 17}, /* 3-5 */
    {PL18_SET_JUMP_P, 0, 12}, {PL18_SET_JUMP_P, 1, 13}, {PL18_SET_JUMP_P, 2, 14}, /* 6-8 */
    {PL18_SET_JUMP_K, 0, 15}, {PL18_SET_JUMP_K, 1, 16}, {PL18_SET_JUMP_K, 2, 17}, /* 9-11 */
};

/* Thrown from the shown facing; the colour reset at the start only. */
static const ChrTKick t_kick = {.spd_x = 30.0f,
                                .spd_y = 0.26785713f,
                                .acc_y = -0.8035714f,
                                .atck = PL18_ATCK_T_KICK,
                                .set = PL18_SET_CMD,
                                .no = PL18_CMD_T_KICK,
                                .land_set = PL18_SET_CMD,
                                .land_no = PL18_CMD_T_KICK_LAND,
                                .rule = TK_SHOWN | TK_END_COLOR};

static void sp_punch(PlayerWork* p);
static void sp_thunder(PlayerWork* p);
static void sp_ball(PlayerWork* p);
static void sp_pillar(PlayerWork* p);
static void sp_change(PlayerWork* p);
static void sp_sweep(PlayerWork* p);
static void sp_rush(PlayerWork* p);

/* By sp_no. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_punch,   /* 0 */
    sp_thunder, /* 1 */
    sp_ball,    /* 2 */
    sp_pillar,  /* 3 */
    sp_change,  /* 4 */
    sp_sweep,   /* 5 */
    sp_rush,    /* 6 */
};

/* ---- the shared steps ---------------------------------------------------------------------- */

/* The twelve rows: no sound and no chain table. */
static void nml_atck(PlayerWork* p)
{
    pl_brake_set(p);
    const NmlRow& r = CHR_ROW(nml_tbl, p->strength);
    p->chain_tbl = nullptr;
    p->routine_no[2] = p->routine_no[3] = 0;
    chr_arm(p, r.atck);
    pl_char_set(p, r.set, r.no);
}
/* A jump attack spends the button's share of the jump's allowance. */
static void jump_atck(PlayerWork* p)
{
    const NmlRow& r = CHR_ROW(jump_tbl, p->strength);
    p->chain_tbl = nullptr;
    p->routine_no[2] = p->routine_no[3] = 0;
    chr_arm(p, r.atck);
    pl_char_set(p, r.set, r.no);
    if (!p->atck_kick) {
        if (p->air_atck & 0x0F) p->air_atck = static_cast<u8>(p->air_atck - 0x01);
    } else if (p->air_atck > 0x0F) {
        p->air_atck = static_cast<u8>(p->air_atck - 0x10);
    }
}
static void jump_atck_ck(PlayerWork* p)
{
    if (!chr_jump_atck_ck(p)) {
        pl_jump_ret2(p); /* the jump goes on */
        return;
    }
    jump_atck(p);
}
/* By atck_type: ground, normal jump, super jump, dash. */
static ChrFn* const atck_set_jmp[4] = {nml_atck, jump_atck_ck, jump_atck, nml_atck};

static void nml_move(PlayerWork* p)
{
    chr_motion(p);
    pl_brake_stop(p);
    chr_play_stand(p);
}
static void jump_move(PlayerWork* p)
{
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
    if (pl_land_ck(p)) pl_land_set(p);
}
static void sjump_move(PlayerWork* p)
{
    pl_jump_hit_ck(p);
    pl_sjump_ctrl(p);
    jump_move(p);
}
static ChrFn* const atck_jmp[4] = {nml_move, jump_move, sjump_move, nml_move};

s32 boss_atck_set(PlayerWork* p)
{
    CHR_PICK(atck_set_jmp, p->atck_type, nml_atck)(p);
    return 0;
}

s32 boss_atck(PlayerWork* p)
{
    CHR_PICK(atck_jmp, p->atck_type, nml_move)(p);
    return 0;
}

s32 boss_t_kick(PlayerWork* p, u8 atck)
{
    ChrTKick k = t_kick;
    k.atck = atck;
    return chr_t_kick(p, &k);
}

void boss_sp_init(PlayerWork* p, s32 colour)
{
    p->routine_no[2]++;
    chr_sp_stand_set(p, 0);
    pl_color_set(p, colour);
}

void boss_round_ck(PlayerWork* p)
{
    const VsSysWork& vs = vs_sys_work;
    if (vs.state > 4 && vs.winner != static_cast<s8>(p->side & 1) && p->routine_no[1] == 0 &&
        p->act == ACT_STAND) {
        pl_act_set(p, ACT_SPECIAL);
        p->sp_no = SP_CHANGE;
    }
    if (p->vital <= 0) p->push_off = 1;
}

/* The frame's x step, once: added for display facing 0, subtracted for 1. */
static void frame_step(PlayerWork* p)
{
    const s16 s = frame_x_step(p->frame);
    if (!s) return;
    const f32 d = static_cast<f32>(s) * 1.6666666f;
    p->pos[0] += p->facing ? -d : d;
    u8* b = reinterpret_cast<u8*>(&p->frame) + PL18_FRAME_STEP;
    b[0] = b[1] = 0;
}
bool sig_kept(u8 byte, u8 moved)
{
    return byte != 0 || (moved & 0x80);
}

/* The hit shake: a struck form shakes and flashes through its hit stop. */
static void shake(PlayerWork* p)
{
    f32 d = (p->catch_cnt & 1) ? -4.0f : 4.0f;
    if (p->facing) d = -d;
    p->pos[0] += d * 1.6666666f;
    if (p->catch_cnt & 1) return;
    p->pal_ofs = 1;
    p->pal_no = static_cast<s16>(p->pal_no + 4);
}
void boss_hit_shake(PlayerWork* p, void (*shake)(PlayerWork* p), bool fade_clr)
{
    p->pal_ofs = 0xFF;
    p->pal_no = col_no_tbl[p->slot & 7];
    if (!p->armor_phase) {
        if (p->catch_cnt) {
            if (p->routine_no[1] == 0 && p->struck) {
                p->armor_phase = 1;
                shake(p);
            }
        } else if (p->armor_reset_time && --p->armor_reset_time == 0) {
            p->armor_dmg = 0;
        }
        return;
    }
    if (!p->catch_cnt) {
        p->armor_phase = 0;
        if (fade_clr) p->fade_col[0] = 0.0f;
        return;
    }
    shake(p);
}

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl18_main(PlayerWork* p)
{
    boss_hit_shake(p, shake, false);
    boss_round_ck(p);
    return 0;
}

static s32 pl18_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* No dash and no back dash. */
static s32 pl18_dash(PlayerWork* p)
{
    pl_stand_ret(p);
    return 0;
}

/* The entrance: hidden while the 26 pieces fly in, then shown with its voice and faded in,
   its animation to the end. */
static s32 pl18_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        p->disp_on = 0;
        p->spr.alpha = 0.0f;
        p->timer = 140;
        if (vs_sys_work.stage == 8) halo_ef_set(p);
        for (u8 i = 0; i < PIECES; i++) pls18_01_set(p, i);
        pl_char_set(p, PL18_SET_APPEAR, 0);
        return 0;
    case 1:
        if (--p->timer > 0) return 0;
        p->routine_no[2]++;
        p->disp_on = 1;
        pl_voice_req(p, 4);
        return 0;
    case 2:
        p->spr.alpha += 0.05f;
        if (p->spr.alpha < 1.0f) return 0;
        p->spr.alpha = 1.0f;
        p->routine_no[2]++;
        return 0;
    case 3:
        if (chr_sig_or_end(&p->frame.flag, pl_char_move(p))) p->routine_no[2]++;
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

/* The win poses: won (by a knock-out or on time) the pose with its two effects; lost or
   drawn, the change. */
static void win_time_ko(PlayerWork* p);
static void lose_time_ko(PlayerWork* p);
static void (*const win_type_jmp[5])(PlayerWork*) = {
    win_time_ko,  /* 0 won by a knock-out */
    lose_time_ko, /* 1 */
    win_time_ko,  /* 2 won on time */
    lose_time_ko, /* 3 */
    lose_time_ko, /* 4 */
};
static s32 pl18_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) p->routine_no[2]++;
    CHR_PICK_DATA(win_type_jmp, p->param, lose_time_ko)(p);
    return 0;
}
static void win_time_ko(PlayerWork* p)
{
    chr_win_stand(p, PL18_SET_WIN, 0);
    if (chr_win_move(p)) return;
    if (p->routine_no[3] == 1) {
        if (!p->frame.flag) return;
        p->routine_no[3]++;
        pls18_00_set(p, EF_T3);
    } else if (p->routine_no[3] == 2) {
        if (!p->frame.shadow) return;
        p->routine_no[3]++;
        pls18_00_set(p, EF_T16);
    }
}
static void lose_time_ko(PlayerWork* p)
{
    pl_act_set(p, ACT_SPECIAL);
    p->sp_no = SP_CHANGE;
    pl18_sp_atck(p);
}

static s32 pl18_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

/* No throws: nobody is caught, and a caught opponent is only kept in place. */
static PlayerWork* pl18_catch_ck(PlayerWork*)
{
    return nullptr;
}
static void pl18_catch_set(PlayerWork*, PlayerWork*) {}
static s32 pl18_catch(PlayerWork*)
{
    return 0;
}
static void pl18_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}

static PlayerWork* pl18_delay_ck(PlayerWork*)
{
    return nullptr;
}

static s32 pl18_t_kick(PlayerWork* p)
{
    return boss_t_kick(p, PL18_ATCK_T_KICK);
}

/* A team super's member plays the fist in the hyper state; an assist the heavy fist. */
static s32 pl18_sp_unison(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    if (p->assist_type < 3) p->sp_no = SP_PUNCH;
    act_st_set(p, ACT_HYPER);
    return 0;
}
static s32 pl18_sp_assist(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    if (p->assist_type < 3) {
        p->sp_no = SP_PUNCH;
        p->sw_lv = 1;
    }
    act_st_set(p, ACT_SPECIAL);
    return 0;
}

/* ---- special moves ------------------------------------------------------------------------- */

/* A gauge-feeding special's first frame: its set-up, 5 for the gauge, its attack and its
   animation, an effect of its own (with) and then the start flash. */
static void sp_open(PlayerWork* p, u8 atck, u8 no, bool with = false, u8 ef = 0)
{
    boss_sp_init(p, 0);
    pl_gauge_add(p, 5);
    chr_arm(p, atck);
    pl_char_set(p, PL18_SET_SPEC, no);
    if (with) pls18_00_set(p, ef);
    pl_sp_ef_set(p);
}

/* The fist: the shot follows the punch's frames (their action flag is left for it). */
static void sp_punch(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        sp_open(p, PL18_ATCK_PUNCH, PL18_SP_PUNCH);
        [[fallthrough]];
    case 1:
        if (sig_kept(p->frame.flag, pl_char_move(p))) {
            p->routine_no[2] = 2;
            shl18_02_set(p, p, chr_sw_lv(p));
        }
        frame_step(p);
        return;
    default:
        if (chr_play_stand(p)) return;
        frame_step(p);
        return;
    }
}

/* The thunder: the flash on the flag, then a bolt on every odd frame count of a flagged
   frame. */
static void sp_thunder(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        sp_open(p, PL18_ATCK_THUNDER, PL18_SP_THUNDER);
        [[fallthrough]];
    case 1:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        chr_hyper_start(p, -103.33333f, 432.85712f, 1);
        return;
    default:
        if (chr_play_stand(p)) return;
        if (!p->frame.flag) return;
        p->hyper_show_time = 5;
        if (p->frame.time & 1) shl18_00_set_all(p, 0, 0);
        return;
    }
}

/* The balls: three shots, one on each flag, straight, up and down. */
static void sp_ball(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        sp_open(p, PL18_ATCK_BALL, PL18_SP_BALL, true, EF_BALL);
        [[fallthrough]];
    case 1:
    case 2:
    case 3:
        if (chr_sig_or_end(&p->frame.flag, pl_char_move(p))) {
            const u8 dir = static_cast<u8>(p->routine_no[2] - 1);
            p->routine_no[2]++;
            shl18_01_set(p, dir);
        }
        frame_step(p);
        return;
    default:
        if (chr_play_stand(p)) return;
        frame_step(p);
        return;
    }
}

/* The pillar: its three pillars on the second flag, the flash, the beam and its two effects,
   then the hold, which each mash makes a frame longer while the allowance lasts (12 for a
   CPU, 24 for a player). */
static void sp_pillar(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        l->pillar_renda = static_cast<s8>(p->cpu ? 12 : 24);
        p->timer = 64;
        sp_open(p, PL18_ATCK_PILLAR, PL18_SP_PILLAR);
        [[fallthrough]];
    case 1:
        if (!chr_sig_or_end(&p->frame.shadow, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        for (u8 k = EF_PILLAR; k < EF_PILLAR + 3; k++) pls18_00_pillar_set(p, k);
        return;
    case 2:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 3;
        chr_hyper_start(p, -53.333332f, 214.28571f, 1);
        return;
    case 3:
        p->hyper_show_time = 5;
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 4;
        shl18_03_set(p, 0, 93.33333f, 227.14285f);
        pls18_00_set(p, EF_PILLAR + 3);
        pls18_00_set(p, EF_PILLAR_FRAME);
        return;
    case 4:
        p->hyper_show_time = 5;
        pl_char_move(p);
        /* The allowance falls on each mash; the mashes that find it still at 0 or above add
           their frame. */
        if (l->pillar_renda >= 0 && sw_renda_ck(p) && --l->pillar_renda >= 0) p->timer++;
        if (--p->timer > 0) return;
        p->routine_no[2] = 5;
        pl_char_set(p, PL18_SET_SPEC, PL18_SP_PILLAR_END);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The change: into action 23 at its animation's end (the engine changes the form there),
   shaking the camera on its flags. */
static void sp_change(PlayerWork* p)
{
    p->push_off = 1;
    if (p->routine_no[2] == 0) {
        boss_sp_init(p, 0);
        pl_char_set(p, PL18_SET_SPEC, PL18_SP_CHANGE);
    }
    if (pl_char_move(p) & 0x80) {
        pls18_00_set(p, EF_CHANGE);
        pl_act_set(p, ACT_DOWN);
        return;
    }
    if (!chr_sig(p)) return;
    scr_quake_set(p->frame.shadow ? 3 : 1);
}

/* The sweep's strike of the stage's blocks, each once: blocks 1 and 2 near the sweep's reach,
   0 and 3 a little further. */
static void sweep_blocks(PlayerWork* p)
{
    if (vs_sys_work.stage != 8) return; /* only the boss's stage has blocks */
    Local* l = local(p);
    const f32 x0 = p->pos[0] + (p->facing ? 160.0f : -160.0f);
    const f32 x1 = p->pos[0] + (p->facing ? 186.66666f : -186.66666f);
    for (u8 i = 0; i < 4; i++) {
        if (l->sweep_mask & (1u << i)) continue;
        f32 pos[3] = {0.0f, 0.0f, p->pos[2]};
        set08_00_cross_get(&pos[0], &pos[1], i);
        const f32 at = (i == 1 || i == 2) ? x0 : x1;
        if (std::fabs(pos[0] - at) > 40.0f) continue;
        l->sweep_mask = static_cast<u8>(l->sweep_mask | (1u << i));
        hitmark_set(pos, p->facing, 3, 0);
        shl18_04_set_all(p, pos, i);
    }
}
static void sp_sweep(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        boss_sp_init(p, 0);
        chr_arm(p, PL18_ATCK_SWEEP);
        pl_char_set(p, PL18_SET_SPEC, PL18_SP_SWEEP);
        [[fallthrough]];
    case 1:
        /* The flag is left for the sweep's effect, which plays while it lasts. */
        if (sig_kept(p->frame.flag, pl_char_move(p))) {
            p->routine_no[2] = 2;
            pls18_00_set(p, EF_SWEEP);
        }
        frame_step(p);
        return;
    case 2: {
        const u8 moved = pl_char_move(p);
        if (p->frame.flag != 1 || (moved & 0x80)) {
            p->routine_no[2] = 3;
            sweep_blocks(p);
        }
        frame_step(p);
        return;
    }
    default:
        if (chr_play_stand(p)) return;
        frame_step(p);
        return;
    }
}

/* The rush: a charge re-armed on each flag, 52 and 61 in turn, 58 in its last 5 frames, then
   braking to a stop. */
static void rush_rearm(PlayerWork* p)
{
    p->timer2++;
    chr_arm(p, (p->timer2 & 1) ? PL18_ATCK_RUSH : PL18_ATCK_RUSH_EVEN);
}
static void sp_rush(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->timer2 = 0;
        boss_sp_init(p, 0);
        chr_arm(p, PL18_ATCK_RUSH);
        pl_char_set(p, PL18_SET_SPEC, PL18_SP_RUSH);
        [[fallthrough]];
    case 1:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        p->timer = 60;
        p->spd[0] = chr_fwd(p, 13.333333f);
        return;
    case 2: {
        chr_motion_x(p);
        const u8 moved = pl_char_move(p);
        if (chr_sig(p)) rush_rearm(p);
        /* The second flag is left for the rush's two effects, which play while it lasts. */
        if (!sig_kept(p->frame.shadow, moved)) return;
        p->routine_no[2] = 3;
        pls18_00_set(p, EF_RUSH);
        pls18_00_set(p, EF_RUSH_FRAME);
        return;
    }
    case 3:
        chr_motion(p);
        pl_char_move(p);
        if (chr_sig(p)) {
            if (p->timer > 5)
                rush_rearm(p);
            else
                chr_arm(p, PL18_ATCK_RUSH_LAST);
        }
        if (--p->timer > 0) return;
        p->routine_no[2] = 4;
        p->acc[0] = chr_fwd(p, -0.26041666f);
        pl_char_set(p, PL18_SET_SPEC, PL18_SP_RUSH_END);
        return;
    default:
        chr_motion(p);
        if (chr_play_stand(p)) return;
        if (chr_sig(p)) p->spd[0] = p->acc[0] = 0.0f;
        return;
    }
}
} /* namespace pl18 */
} /* namespace GAME_NS */
