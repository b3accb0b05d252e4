/* Character 0x1F's move file: its handler table, its commands and the order it checks them
   in, its tables, the normals, entrance, win poses and throws, then its special moves in
   their special-move order. Its launcher, dashes, tag-in kick, delayed hypers and team slots
   run on the kit with its own tables; it has no air dash, wall jump or local set-up. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl1f.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl1f {
static s32 pl1f_main(PlayerWork* p);
static s32 pl1f_com_ck(PlayerWork* p);
static s32 pl1f_atck_set(PlayerWork* p);
static s32 pl1f_atck(PlayerWork* p);
static s32 pl1f_dash(PlayerWork* p);
static s32 pl1f_noki(PlayerWork* p);
static s32 pl1f_appear(PlayerWork* p);
static s32 pl1f_win(PlayerWork* p);
static s32 pl1f_sp_atck(PlayerWork* p);
static PlayerWork* pl1f_catch_ck(PlayerWork* p);
static void pl1f_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl1f_catch(PlayerWork* p);
static void pl1f_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl1f_delay_ck(PlayerWork* p);
static s32 pl1f_t_kick(PlayerWork* p);
static s32 pl1f_upper(PlayerWork* p);
static s32 pl1f_sp_unison(PlayerWork* p);
static s32 pl1f_sp_assist(PlayerWork* p);

static PlTblFn* const pl1f_tbl[PLT_USED] = {
    PLT_FN(pl1f_main),      /*  0 */
    PLT_FN(pl1f_com_ck),    /*  1 */
    PLT_FN(pl1f_atck_set),  /*  2 */
    PLT_FN(pl1f_atck),      /*  3 */
    PLT_FN(pl1f_dash),      /*  4 */
    PLT_FN(pl1f_noki),      /*  5 */
    PLT_FN(pl1f_appear),    /*  6 */
    PLT_FN(pl1f_win),       /*  7 */
    PLT_FN(pl1f_sp_atck),   /*  8 */
    PLT_FN(pl1f_catch_ck),  /*  9 */
    PLT_FN(pl1f_catch_set), /* 10 */
    PLT_FN(pl1f_catch),     /* 11 */
    PLT_FN(pl1f_hold),      /* 12 */
    PLT_FN(pl1f_delay_ck),  /* 13 */
    PLT_FN(pl1f_t_kick),    /* 14 */
    PLT_FN(pl1f_upper),     /* 15 */
    PLT_FN(pl1f_sp_unison), /* 16 pl1f_sp_unison */
    PLT_FN(pl1f_sp_unison), /* 17 pl1f_sp_gattai: the same */
    PLT_FN(pl1f_sp_assist), /* 18 pl1f_sp_assist */
    PLT_FN(pl1f_sp_assist), /* 19 pl1f_sp_zero: the same */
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
static constexpr u16 HYPER_FLAGS = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_memory =
    com_nml(5, HYPER_FLAGS, SP_MEMORY, {C_B, C_DB, C_D, C_DF, C_F, C_K});
static constexpr auto com_hunting = com_nml(3, HYPER_FLAGS, SP_HUNTING, {C_D, C_DF, C_F, C_P});
static constexpr auto com_apple =
    com_nml(5, HYPER_FLAGS, SP_APPLE, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_shyness = com_nml(3, COM_GROUND, SP_SHYNESS, {C_D, C_DB, C_B, C_P});
static constexpr auto com_cheer = com_nml(3, COM_GROUND, SP_CHEER, {C_F, C_D, C_DF, C_P});
static constexpr auto com_cheer_k = com_nml(3, 0, SP_CHEER_K, {C_F, C_D, C_DF, C_K});
static constexpr auto com_missile = com_tame(40, COM_GROUND, SP_MISSILE, {C_B, C_F, C_P});
static constexpr auto com_happy = com_tame(40, COM_GROUND, SP_HAPPY, {C_B, C_F, C_K});
static constexpr auto com_missile_j = com_tame(40, COM_GROUND, SP_MISSILE_J, {C_D, C_U, C_P});
static constexpr auto com_tellme = com_nml(3, COM_ALL | COM_GROUND, SP_TELLME, {C_D, 0, C_D, C_K});
/* The command states; the delayed checks read hunting on state 0 and memory on state 1. */
enum {
    ST_MEMORY = 0,
    ST_HUNTING = 1,
    ST_APPLE = 2,
    ST_SHYNESS = 4,
    ST_CHEER = 6,
    ST_MISSILE = 7,
    ST_HAPPY = 8,
    ST_MISSILE_J = 9,
    ST_TELLME = 10,
    ST_CHEER_K = 11,
};

/* The missile moves are refused while a missile of this fighter flies. */
static s32 missile_cond(PlayerWork* p)
{
    return local(p)->missile ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_memory, ST_MEMORY, SP_MEMORY, SP_MEMORY, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hunting, ST_HUNTING, SP_HUNTING, SP_HUNTING, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_apple, ST_APPLE, SP_APPLE, SP_APPLE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_shyness, ST_SHYNESS, SP_SHYNESS, SP_SHYNESS, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_cheer, ST_CHEER, SP_CHEER, SP_CHEER, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_cheer_k, ST_CHEER_K, SP_CHEER_K, SP_CHEER_K, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_tame_ck, &com_missile, ST_MISSILE, SP_MISSILE, SP_MISSILE, ACT_SPECIAL, 0, ROW_SW_SET,
     missile_cond},
    {com_tame_ck, &com_happy, ST_HAPPY, SP_HAPPY, SP_HAPPY, ACT_SPECIAL, 0, ROW_SW_SET,
     missile_cond},
    {com_tame_ck, &com_missile_j, ST_MISSILE_J, SP_MISSILE_J, SP_MISSILE_J, ACT_SPECIAL, 0,
     ROW_SW_SET, missile_cond},
    {com_nml_ck, &com_tellme, ST_TELLME, SP_TELLME, SP_TELLME, ACT_SPECIAL, 0, 0, nullptr},
};

/* Offered while the point's hyper runs, in this order; hunting and memory on each other's
   states of the direct checks. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hunting, ST_MEMORY, SP_HUNTING, SP_HUNTING, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_memory, ST_HUNTING, SP_MEMORY, SP_MEMORY, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_apple, ST_APPLE, SP_APPLE, SP_APPLE, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,       PL1F_ATCK_SNAPBACK,   PL1F_SET_CMD,
                             PL1F_CMD_SNAPBACK, {-30.0f, 171.42856f}, 0.0f};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL1F_SET_CMD, PL1F_CMD_TAUNT};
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

/* The command normals the lever held at the press gives: the hop of the heavy punch with the
   lever to either side, the lunge of the heavy kick forward, the low heavy kick back. They
   chain into nothing but the kicks' own. */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND, 0, 2, C_F, {PL1F_SET_STAND_P, PL1F_NML_HOP, PL1F_ATCK_HOP, HP_TBL, 1, 0, nullptr}},
    {NML_STAND, 0, 2, C_B, {PL1F_SET_STAND_P, PL1F_NML_HOP, PL1F_ATCK_HOP, HP_TBL, 1, 0, nullptr}},
    {NML_STAND,
     1,
     2,
     C_F,
     {PL1F_SET_STAND_K, PL1F_NML_LUNGE, PL1F_ATCK_LUNGE, HK_TBL, 1, 0, nullptr}},
    {NML_CROUCH,
     1,
     2,
     C_B,
     {PL1F_SET_CROUCH_K, PL1F_NML_CROUCH_BACK_HK, PL1F_ATCK_CROUCH_BACK_HK, HK_TBL, 0, 0, nullptr}},
};
/* The table form with the kit's chains of a light or medium punch into a kick; the jump
   attacks are numbers 3-5 of their sets. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_kick);
    for (u8 k = 0; k < 2; k++)
        for (u8 s = 0; s < 3; s++) t.row[NML_JUMP][k][s].no = static_cast<u8>(PL1F_NML_JUMP + s);
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();
/* The dash attack: a standing heavy punch from a dash with the lever to a side. */
static const ChrNml dash_atck = {PL1F_SET_CMD, PL1F_CMD_DASH_ATCK, PL1F_ATCK_DASH, HP_TBL, 2, 0,
                                 nullptr};

static const ChrUpper upper = {PL1F_SET_CMD, PL1F_CMD_UPPER, PL1F_ATCK_UPPER, 21, 5, 0};

/* The dashes: 24 frames of the run, then 9 slower with the run's animation playing on. */
static const ChrDash dash = {10.0f, -0.078125f, 24, 4.1666665f,     -0.28645831f,
                             2,     0,          0,  DASH_STOP_SAME, 9};
static const ChrDash noki = {-8.333333f, 0.065104164f,   24, -4.1666665f, 0.28645831f, 2, 1,
                             0,          DASH_STOP_SAME, 9};

/* By assist_type: the team super's and the combined super's move, the assist's (heavy). */
static const ChrTeam team = {{SP_HUNTING, SP_HUNTING, SP_HUNTING},
                             {SP_MISSILE, SP_CHEER, SP_SHYNESS}};

static const ChrTKick t_kick = {30.0f,        4.2857141f,      -0.8035714f,  PL1F_ATCK_T_KICK,
                                PL1F_SET_CMD, PL1F_CMD_T_KICK, PL1F_SET_CMD, PL1F_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};

/* The knock-out pose at random while no button picks one. */
static const u8 win_tbl[8] = {0, 0, 1, 0, 3, 3, 1, 3};

/* The shyness dash by strength: {speed x, acceleration x} for display facing 0. */
struct SpdAcc {
    f32 spd, acc;
};
static const SpdAcc shyness_spd[2] = {{-10.0f, 1.607143f}, {-16.66667f, 2.678571f}};

static void sp_memory(PlayerWork* p);
static void sp_hunting(PlayerWork* p);
static void sp02(PlayerWork* p);
static void sp_apple(PlayerWork* p);
static void sp_shyness(PlayerWork* p);
static void sp_cheer(PlayerWork* p);
static void sp_missile(PlayerWork* p);
static void sp_happy(PlayerWork* p);
static void sp_missile_j(PlayerWork* p);
static void sp_tellme(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);

/* By sp_no; number 2 has no move (no command gives it). */
static ChrFn* const sp_atck_jmp[SP_MOVES] = {
    sp_memory,    /*  0 */
    sp_hunting,   /*  1 */
    sp02,         /*  2 */
    sp_apple,     /*  3 */
    sp_shyness,   /*  4 */
    sp_cheer,     /*  5 the punch cheer */
    sp_missile,   /*  6 */
    sp_happy,     /*  7 */
    sp_missile_j, /*  8 */
    sp_tellme,    /*  9 */
    sp_snapback,  /* 10 */
    sp_chouhatsu, /* 11 */
    sp_cheer,     /* 12 the kick cheer */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl1f_main(PlayerWork*)
{
    return 0;
}

static s32 pl1f_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl1f_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, sp02)(p);
    return 0;
}

static PlayerWork* pl1f_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl1f_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl1f_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl1f_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl1f_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static s32 pl1f_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

static s32 pl1f_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* ---- shared steps ---------------------------------------------------------------------------- */

/* The start of most specials and hypers: the voice, no motion, on the floor out of any super
   jump, facing the opponent, the palette reset and the start flash. */
static void super_ground_set(PlayerWork* p)
{
    pl_voice_req(p, 43);
    chr_speeds_clr(p);
    p->sjump = 0;
    chr_land(p, 0, LAND_BARE);
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
}

/* The hyper's flash and its gauge level; 0 when it made nothing (the move ended). */
static s32 hyper_flash(PlayerWork* p)
{
    return chr_hyper_start(p, 0.0f, 162.85713f, 1);
}

/* x toward the display facing. */
static f32 dfwd(const PlayerWork* p, f32 x)
{
    return chr_obj_fwd(p, x);
}

/* The victim of a catch is hit by p: its attack record, the damage and one more of p's combo. */
static void catch_hit(PlayerWork* p, PlayerWork* v, u8 atck)
{
    chr_catch_blow(p, v, atck);
    combo_add(v, p, 1);
}

/* A hold whose victim is gone (freed, or taken by another throw): the hyper released, the
   camera back, standing. */
static void catch_lost(PlayerWork* p)
{
    chr_hyper_close(p);
    p->throwing = 0;
    scr_excep_clr();
    if (p->posture == 2) p->pos[1] = p->floor_y;
    p->posture = 0;
    chr_stand_stop(p);
}

/* Places p at catch point no of its catch data against v (no wall check), the frame's own
   point put back after. */
static void place_at(PlayerWork* p, PlayerWork* v, s8 no, bool wall)
{
    const s8 keep = p->frame.hold[0];
    p->frame.hold[0] = no;
    if (wall)
        catch_em_pos_set1(p, v);
    else
        catch_em_pos_set0(p, v);
    p->frame.hold[0] = keep;
}

/* ---- normal attacks ---------------------------------------------------------------------------
 */

static bool is_anim(const Work* w, u8 set, u8 no)
{
    return w->anim_set == set && w->anim_no == no;
}

/* The objects some normals throw as they start. */
static void nml_obj(PlayerWork* p)
{
    if (is_anim(p, PL1F_SET_STAND_K, 2))
        shl1f_00_set(p, 0);
    else if (is_anim(p, PL1F_SET_STAND_K, PL1F_NML_LUNGE))
        pls1f_03_set(p, PLS03_LUNGE);
    else if (is_anim(p, PL1F_SET_CROUCH_K, PL1F_NML_CROUCH_BACK_HK))
        shl1f_00_set(p, 1);
    else if (is_anim(p, PL1F_SET_JUMP_K, PL1F_NML_JUMP + 2))
        shl1f_00_set(p, 2);
}
static void nml_start(PlayerWork* p)
{
    chr_nml_start(p, &nml_tbl, chr_nml_row(p, &nml_tbl));
    nml_obj(p);
}
static void nml_atck(PlayerWork* p)
{
    pl_brake_set(p);
    nml_start(p);
}
/* A jump attack takes one of its button's count of the jump (one punch, one kick a normal
   jump; a super jump tests none but counts them down all the same). */
static void jump_atck_take(PlayerWork* p)
{
    if (p->atck_kick) {
        if (p->air_atck & 0xF0) p->air_atck = static_cast<u8>(p->air_atck - 0x10);
    } else if (p->air_atck & 0x0F) {
        p->air_atck = static_cast<u8>(p->air_atck - 0x01);
    }
}
static void jump_atck_ck(PlayerWork* p)
{
    if (!chr_jump_atck_ck(p)) {
        pl_jump_ret2(p); /* the jump goes on */
        return;
    }
    nml_start(p);
    jump_atck_take(p);
}
static void jump_atck(PlayerWork* p)
{
    nml_start(p);
    jump_atck_take(p);
}
/* From a dash: the heavy punch with the lever to a side is the dash attack, which keeps the
   dash's speed and brakes twice as hard, in the air. */
static void nml_atck_dash(PlayerWork* p)
{
    if (p->atck_kick || p->strength != 2 || p->posture == 1 || !(p->atck_lever & (C_F | C_B))) {
        nml_atck(p);
        return;
    }
    chr_nml_start(p, &nml_tbl, &dash_atck);
    p->acc[0] *= 2.0f;
    p->gain_class = 2;
    p->posture = 2;
}
static ChrFn* const atck_set_jmp[4] = {nml_atck, jump_atck_ck, jump_atck, nml_atck_dash};

static s32 pl1f_atck_set(PlayerWork* p)
{
    pl_color_set(p, 0);
    CHR_PICK(atck_set_jmp, p->atck_type, nml_atck)(p);
    return 0;
}

/* The heavy punch's later hits: bit 0 of the flag re-arms its first attack, bit 1 arms the
   second (the flag consumed). */
static void heavy_rehit(PlayerWork* p, u8 first, u8 second)
{
    if (p->frame.flag & 0x01) {
        p->frame.flag = 0;
        chr_arm(p, first);
    } else if (p->frame.flag & 0x02) {
        p->frame.flag = 0;
        chr_arm(p, second);
    }
}

/* Back on the floor at the end of a command normal's motion. */
static void motion_end(PlayerWork* p)
{
    p->routine_no[2] = p->routine_no[3] = 0;
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
}

/* The heavy punch's hop: up and to the lever's side while the flag is set. */
static void hop_move(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        if (!p->frame.flag) return;
        p->routine_no[3] = 1;
        const bool back = (p->atck_lever & C_B) != 0;
        p->spd[1] = 6.4285712f;
        p->acc[1] = -0.5357143f;
        p->spd[0] = dfwd(p, back ? -8.333333f : 8.333333f);
        p->acc[0] = dfwd(p, back ? 0.15625f : -0.15625f);
        return;
    }
    if (!p->frame.flag) motion_end(p);
}

/* The heavy kick's lunge: forward while the flag is set, rising once on a flag of 2. */
static void lunge_move(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        if (!p->frame.flag) return;
        p->routine_no[3] = 1;
        p->spd[0] = dfwd(p, 13.333333f);
        p->acc[0] = dfwd(p, -0.78125f);
        return;
    }
    if (p->frame.flag == 2) {
        p->frame.flag = 1;
        p->spd[1] = 8.571428f;
        p->acc[1] = -1.0714285f;
    } else if (!p->frame.flag) {
        motion_end(p);
    }
}

/* One frame of a normal's own step: the animation, its end, then what its frames signal. */
static void nml_step(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        /* A motion the data never ended lands where it stands. */
        if (p->routine_no[2] == 1 && p->routine_no[3] == 1) motion_end(p);
        chr_neutral(p);
        return;
    }
    if (p->routine_no[2] == 1) {
        if (p->anim_set == PL1F_SET_STAND_P)
            hop_move(p);
        else
            lunge_move(p);
    } else if (is_anim(p, PL1F_SET_STAND_P, 2)) {
        heavy_rehit(p, PL1F_ATCK_STAND_HP, PL1F_ATCK_STAND_HP2);
    } else if (is_anim(p, PL1F_SET_CROUCH_P, 2)) {
        heavy_rehit(p, PL1F_ATCK_CROUCH_HP, PL1F_ATCK_CROUCH_HP2);
    } else if (is_anim(p, PL1F_SET_JUMP_P, PL1F_NML_JUMP + 2)) {
        if (chr_sig(p)) chr_arm(p, PL1F_ATCK_JUMP_HP);
    }
}
static void nml_move(PlayerWork* p)
{
    chr_motion(p);
    pl_brake_stop(p);
    nml_step(p);
}
/* The dash attack slides to a stop as its braking turns the speed. */
static void dash_atck_move(PlayerWork* p)
{
    chr_motion(p);
    if (chr_braked(p->acc[0], p->spd[0])) p->spd[0] = p->acc[0] = 0.0f;
    chr_play_stand(p);
}
static void nml_move_dash(PlayerWork* p)
{
    pl_smoke_set(p);
    if (p->routine_no[2] == 2)
        dash_atck_move(p);
    else
        nml_move(p);
}
static void jump_move(PlayerWork* p)
{
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    nml_step(p);
    if (pl_land_ck(p)) pl_land_set(p);
}
static void sjump_move(PlayerWork* p)
{
    pl_jump_hit_ck(p);
    pl_sjump_ctrl(p);
    jump_move(p);
}
static ChrFn* const atck_jmp[4] = {nml_move, jump_move, sjump_move, nml_move_dash};

static s32 pl1f_atck(PlayerWork* p)
{
    CHR_PICK(atck_jmp, p->atck_type, nml_move)(p);
    return 0;
}

/* ---- the entrance ---------------------------------------------------------------------------- */

/* It walks in from 128 units behind its place, then stands. acc[0] keeps the place. */
static void appear_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->disp_on = 1;
    p->acc[0] = p->pos[0];
    p->pos[0] += p->facing ? -213.33333f : 213.33333f;
    p->spd[0] = p->facing ? 5.0f : -5.0f;
    pl_char_set(p, PL1F_SET_APPEAR, PL1F_APPEAR);
}
static void appear_move(PlayerWork* p)
{
    p->pos[0] += p->spd[0];
    pl_char_move(p);
    const f32 d = p->pos[0] - p->acc[0];
    if (d > -8.333333f && d < 8.333333f) {
        p->pos[0] = p->acc[0];
        p->spd[0] = p->acc[0] = 0.0f;
        p->routine_no[1]++;
        pl_char_set(p, 0, 0);
    }
}
static ChrFn* const appear_jmp[2] = {appear_init, appear_move};

static s32 pl1f_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_move)(p);
    return 0;
}

/* ---- win poses ----------------------------------------------------------------------------- */

/* The knock-out pose: the buttons held on the raw pad word name one while the match allows
   the long poses (a heavy punch 1, both punches 3, a light kick over the punches 0; a heavy
   kick 1, both kicks 3), else one at random; pose 1 holds while it plays, its companion coming
   on each flag. */
static u8 win_pose_pick(PlayerWork* p)
{
    if (!vs_sys_work.win_flag) return 0;
    const u16 b = p->sw_raw;
    if (!(b & (C_LP | C_HP | C_LK | C_HK))) return win_tbl[Rnd() & 7];
    u8 pose = 0;
    if (b & C_HP) pose = (b & C_LP) ? 3 : 1;
    if (b & C_LK) pose = 0;
    if (b & C_HK) pose = (b & C_LK) ? 3 : 1;
    return pose;
}
static void win_ko(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = win_pose_pick(p);
        pl_char_set(p, PL1F_SET_WIN, p->routine_no[3]);
        p->timer = 0;
        ef_color_set(p, 3, 11, 1);
        return;
    }
    pl_char_move(p);
    if (p->routine_no[3] != PL1F_WIN_POSE_HOLD) return;
    p->win_wait = 255;
    if (p->timer > 0 && --p->timer == 0) pl_voice_req(p, 19);
    if (chr_sig(p)) {
        p->timer = 60;
        pls1f_03_set(p, PLS03_WIN);
    }
}
static void win_time_pose(PlayerWork* p, u8 no)
{
    chr_pose(p, PL1F_SET_WIN, no);
}
static void lose_time_ko(PlayerWork* p)
{
    win_time_pose(p, PL1F_WIN_LOSE);
}
static void win_time(PlayerWork* p)
{
    win_time_pose(p, PL1F_WIN_TIME);
}
static void draw_time(PlayerWork* p)
{
    win_time_pose(p, PL1F_WIN_DRAW);
}
/* By the win kind. */
static ChrFn* const win_jmp[5] = {win_ko, lose_time_ko, win_time, lose_time_ko, draw_time};

static s32 pl1f_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 0;
    CHR_PICK_DATA(win_jmp, p->param, draw_time)(p);
    return 0;
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_GROUND, TH_AIR };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_GROUND, 0.0f},
    {2, 0, TH_AIR, 0.0f},
};
/* The heavy punch with the lever to a side, standing or in the air; a crouch never throws. */
static PlayerWork* pl1f_catch_ck(PlayerWork* p)
{
    if (p->posture != 0 && p->posture != 2) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* The thrower turns round with the lever back; the victim faces it. */
static void pl1f_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 ofs_air[2] = {-61.666664f, 109.28571f};
    static const f32 ofs_ground[2] = {-26.666666f, 175.71428f};
    const bool air = (p->throw_attr & 0x3F) == TH_AIR;
    p->routine_no[2] = p->routine_no[3] = 0;
    if (!(p->atck_lever & C_F)) {
        chr_turn(p, TURN_SHOWN);
    }
    v->facing = static_cast<s16>(p->facing ^ 1);
    v->face = static_cast<u8>(v->facing);
    catch_gauge_add(p);
    p->catch_cnt = 10;
    if (!air && (v->char_bit2 & (1u << (0x3A - 0x20)))) v->pos[1] = p->floor_y + 102.85714f;
    scr_excep_set(p, 6, 6);
    nage_hit_set(p, air ? ofs_air : ofs_ground);
    pl_char_set(p, PL1F_SET_THROW, PL1F_TH_CATCH);
}

/* The wait for the throw's flag (or the animation's end): its effect comes on. */
static void catch_wait(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = 1;
    pls1f_03_set(p, PLS03_THROW);
}
/* The throw: its marks on the flags, the victim thrown away at the animation's end, the
   thrower hopping after it. */
static void catch_throw(PlayerWork* p)
{
    static const f32 catch_mark[2] = {45.0f, 145.71428f};
    static const f32 mark[2] = {45.0f, 154.2857f};
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 0x01) {
        p->frame.flag = 0;
        catch_hit_mark_set(p, catch_mark);
    } else if (p->frame.flag & 0x02) {
        p->frame.flag = 0;
        pl_se_req(p, 6);
        hit_mark_set(p, mark, 9);
    }
    if (!(moved & 0x80)) return;
    scr_excep_set(p, 0, 0);
    p->routine_no[2] = 2;
    p->spd[0] = chr_fwd(p, 2.9166665f);
    p->acc[0] = 0.0f;
    p->spd[1] = 10.714285f;
    p->acc[1] = -0.6696428f;
    if (PlayerWork* v = chr_victim(p)) chr_throw_mark(p, v, 1, PL1F_ATCK_THROW);
    pl_char_set(p, PL1F_SET_THROW, PL1F_TH_FALL);
}
static void catch_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (!(p->spd[1] < 0.0f) || !(p->pos[1] < p->floor_y)) return;
    p->pos[1] = p->floor_y;
    fall_se_req(p);
    pl_stand_ret(p);
}
static ChrFn* const catch_jmp[3] = {catch_wait, catch_throw, catch_fall};

static s32 pl1f_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK(catch_jmp, p->routine_no[2], std_catch_none)(p);
    return 0;
}

/* The holds by the victim's kind: a throw's victim at the thrower's point; memory and the
   apple's victims placed by their moves, the apple's playing its pose to its last frame. */
static void hold(PlayerWork* p, PlayerWork* v)
{
    catch_em_pos_set1(p, v);
}
static void hold_none(PlayerWork*, PlayerWork*) {}
static void hold_wait(PlayerWork*, PlayerWork* v)
{
    if (!v->timer) return;
    pl_char_move(v);
    if (v->frame.end & 0x80) v->timer = 0;
}
typedef void HoldFn(PlayerWork* p, PlayerWork* v);
static HoldFn* const hold_jmp[6] = {hold, hold, hold_none, hold_wait, hold_none, hold_none};

static void pl1f_hold(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(hold_jmp, v->throw_attr & 0x3Fu, hold_none)(p, v);
}

/* ---- special moves -------------------------------------------------------------------------- */

/* ---- memory (sp 0): a charging catch, two series of strikes, a lift and a throw to the floor */

enum {
    MEM_INIT,
    MEM_FLASH,
    MEM_WAIT,
    MEM_DASH,
    MEM_BACK,
    MEM_MISS,
    MEM_CATCH,
    MEM_JUMP,
    MEM_FALL,
    MEM_END
};
static void memory_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2] = MEM_FLASH;
    p->timer = 15;
    super_ground_set(p);
    chr_arm(p, PL1F_ATCK_MEMORY);
    if (HitWork* h = hit_w(p)) h->atck_flag |= 0x0200;
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY);
}
static void memory_flash(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->routine_no[2] = MEM_WAIT;
    hyper_flash(p);
}
static void memory_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (p->timer == 15) {
        pls1f_03_set(p, PLS03_MEMORY_DASH);
        ef_color_set(p, 3, 2, 1);
    }
    if (--p->timer >= 0) return;
    p->routine_no[2] = MEM_DASH;
    p->timer = 15;
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_DASH);
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = dfwd(p, 13.333333f);
    p->acc[0] = dfwd(p, -0.10416666f);
}
/* The dash: a miss after its 16 frames; a contact catches what can be caught, else bounces
   back off it. */
static void memory_dash(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    if (!p->hit_flag) {
        if (--p->timer >= 0) return;
        p->routine_no[2] = MEM_MISS;
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_MISS);
        chr_hyper_close(p);
        return;
    }
    HitWork* h = hit_w(p);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    if (v && pl_sp_catch_ck(p)) {
        scr_excep_set(p, 13, 7);
        p->routine_no[2] = MEM_CATCH;
        p->timer = 47;
        p->timer2 = 0;
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_CATCH);
        p->throw_attr = 0xC2;
        pl_sp_catch_set(p, v);
    } else {
        chr_hyper_close(p);
        p->posture = 2;
        p->routine_no[2] = MEM_BACK;
        p->spd[0] = dfwd(p, -1.6666666f);
        p->acc[0] = dfwd(p, 0.0065104165f);
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.53571427f;
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_BACK);
    }
    p->catch_cnt = 10;
}
static void memory_back(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (!(p->pos[1] < p->floor_y)) return;
    chr_land(p, 0);
    pl_stand_ret(p);
}
static void memory_miss(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
/* A hold's frame: the hyper kept, the throw held, p not to be struck. The victim, or null
   when it is gone (the move then ended). */
static PlayerWork* hold_frame(PlayerWork* p)
{
    chr_hyper_keep(p);
    PlayerWork* v = chr_victim(p);
    if (!v) {
        catch_lost(p);
        return nullptr;
    }
    p->throwing = 1;
    p->strike_safe = 2;
    return v;
}
/* The strikes on the flags (a random mark in the first series, a fixed one in the second),
   then the second series with its effect, then the lift. */
static void memory_catch(PlayerWork* p)
{
    static const f32 mark1[2] = {-123.33333f, 120.0f};
    static const f32 mark2[2] = {-60.0f, 120.0f};
    PlayerWork* v = hold_frame(p);
    if (!v) return;
    pl_char_move(p);
    Local* l = local(p);
    if (--p->timer >= 0) {
        if (chr_sig(p)) {
            catch_hit(p, v, p->timer2 ? PL1F_ATCK_MEMORY_HIT2 : PL1F_ATCK_MEMORY_HIT);
            if (p->timer2)
                hit_mark_set(p, mark2, 3);
            else
                hit_mark_set(p, mark1, 9 + (Rnd() & 7));
        }
    } else if (p->timer2 == 0) {
        p->timer = 63;
        p->timer2 = 1;
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_CATCH2);
        pls1f_03_set(p, PLS03_MEMORY);
        l->memory = 33;
    } else {
        l->memory = 34;
        p->routine_no[2] = MEM_JUMP;
        p->timer = 63;
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_JUMP);
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 6.4285712f;
        p->acc[1] = -0.066964284f;
    }
    catch_pos_set(p, v);
}
/* The lift while the flag is set; the throw on a flag's second signal (or the animation's
   end, which stands for it): p springs back, the victim flies toward where p stands and down
   to its floor. */
static void memory_jump(PlayerWork* p)
{
    PlayerWork* v = hold_frame(p);
    if (!v) return;
    const u8 moved = pl_char_move(p);
    if (p->frame.flag) chr_motion(p);
    if (!(p->frame.flag & 0x80) && !(moved & 0x80)) {
        catch_pos_set(p, v);
        return;
    }
    local(p)->memory = 35;
    p->frame.flag = 0;
    p->routine_no[2] = MEM_FALL;
    p->spd[0] = dfwd(p, -3.3333333f);
    p->acc[0] = dfwd(p, 0.052083332f);
    p->spd[1] = 4.2857141f;
    p->acc[1] = -0.26785713f;
    chr_speeds_clr(v);
    v->spd[0] = (p->pos[0] - v->pos[0]) * 0.0625f;
    v->spd[1] = (v->floor_y - v->pos[1]) * 0.125f;
}
/* Both fall; the victim hides where it lands; p's landing deals the last blow and lets go. */
static void memory_fall(PlayerWork* p)
{
    PlayerWork* v = hold_frame(p);
    if (!v) return;
    pl_char_move(p);
    chr_motion(p);
    chr_motion(v);
    if (v->pos[1] < v->floor_y) {
        chr_speeds_clr(v);
        v->pos[1] = v->floor_y;
        v->disp_on = 0;
    }
    if (!(p->pos[1] < p->floor_y)) return;
    chr_hyper_close(p);
    p->pos[1] = p->floor_y;
    p->routine_no[2] = MEM_END;
    p->timer = 36;
    pl_land_ef_set(p);
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_END);
    combo_add(v, p, 1);
    v->throw_kind = 16;
    v->atck_no = PL1F_ATCK_MEMORY_END;
    p->atck_no = PL1F_ATCK_MEMORY_END;
    v->pos[1] = p->floor_y + 51.42857f;
    v->disp_on = 1;
    catch_damage(p);
    local(p)->memory = 36;
    scr_excep_clr();
}
static void memory_end(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer < 0) pl_stand_ret(p);
}
static ChrFn* const memory_jmp[] = {
    memory_init,  /* 0 */
    memory_flash, /* 1 */
    memory_wait,  /* 2 */
    memory_dash,  /* 3 */
    memory_back,  /* 4 */
    memory_miss,  /* 5 */
    memory_catch, /* 6 */
    memory_jump,  /* 7 */
    memory_fall,  /* 8 */
    memory_end,   /* 9 */
};
static void sp_memory(PlayerWork* p)
{
    CHR_PICK(memory_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- hunting (sp 1, also the team hyper): four attackers in pairs on the flags, 128 frames
   of the wait and the shots together */

enum { HUNT_INIT, HUNT_FLASH, HUNT_WAIT, HUNT_SHOT, HUNT_END };
static void hunting_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2] = HUNT_FLASH;
    p->timer = 128;
    super_ground_set(p);
    ef_color_set(p, 7, p->col_no + 3, 1);
    chr_arm(p, PL1F_ATCK_HUNTING);
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_HUNTING);
    pls1f_00_set(p, PLS00_HUNT_BACK, 0);
}
static void hunting_flash(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->routine_no[2] = HUNT_WAIT;
    hyper_flash(p);
}
static void hunting_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->timer--;
    const s32 sig = chr_sig(p);
    const u8 moved = pl_char_move(p);
    if (!sig && !(moved & 0x80)) return;
    p->routine_no[2] = HUNT_SHOT;
    pls1f_00_set(p, PLS00_HUNT_RISE, 0);
}
static void hunting_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (--p->timer >= 0) {
        if (p->frame.flag == 1) {
            p->frame.flag = 0;
            shl1f_02_set(p, 0);
            shl1f_02_set(p, 3);
        } else if (p->frame.flag == 2) {
            p->frame.flag = 0;
            shl1f_02_set(p, 1);
            shl1f_02_set(p, 2);
        }
    } else {
        p->routine_no[2] = HUNT_END;
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_HUNTING_END);
        pls1f_00_set(p, PLS00_HUNT_FALL, 0);
        chr_hyper_close(p);
    }
    pl_char_move(p);
}
static void hunting_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const hunting_jmp[] = {
    hunting_init,  /* 0 */
    hunting_flash, /* 1 */
    hunting_wait,  /* 2 */
    hunting_shot,  /* 3 */
    hunting_end,   /* 4 */
};
static void sp_hunting(PlayerWork* p)
{
    CHR_PICK(hunting_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- number 2: no move; back to the jump or to standing at once */

static void sp02(PlayerWork* p)
{
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        chr_stand_stop(p);
}

/* ---- apple (sp 3): a dash and a grab, a juggle on the flags, then a leap over the victim and
   five dishes thrown at it; a miss throws scraps at nothing */

enum { AP_INIT, AP_DASH, AP_GRAB, AP_CATCH, AP_HIT, AP_DISH, AP_END, AP_MISS };
enum { AP_JUMP, AP_HOP, AP_BOUNCE, AP_FALL, AP_KEEP };
/* The characters a grab turns round. */
static const u32 APPLE_TURN_BITS = 1u << 0x04 | 1u << 0x0C | 1u << 0x1C | 1u << 0x1F;

static void apple_init(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        chr_delay_freeze(p);
        p->routine_no[3] = 1;
        super_ground_set(p);
        p->acc[0] = 0.0f;
        p->spd[0] = dfwd(p, 5.0f);
        chr_arm(p, PL1F_ATCK_APPLE);
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE);
        return;
    }
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = AP_DASH;
    p->routine_no[3] = 0;
    hyper_flash(p);
}
static void apple_dash(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = AP_GRAB;
    p->timer = 24;
    p->acc[0] = dfwd(p, -0.20833333f);
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_GRAB);
}
/* The grab takes the victim: the jump toward the landing point its catch point 32 gives, the
   victim held in its pose. */
static void apple_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 mark_ofs[2] = {133.33333f, 17.142857f};
    scr_excep_set(p, 13, 1);
    p->routine_no[2] = AP_CATCH;
    p->frame.flag = 0;
    p->timer2 = 0;
    p->throw_attr = v->throw_attr = 0xC3;
    pl_sp_catch_set(p, v);
    Local* l = local(p);
    l->dish = 0;
    p->catch_cnt = 10;
    const f32 at[3] = {p->pos[0] + dfwd(p, mark_ofs[0]), p->pos[1] + mark_ofs[1], p->pos[2]};
    hitmark_set(at, p->facing, 2, 0);

    const f32 x = p->pos[0], y = p->pos[1];
    place_at(p, v, 32, false);
    l->land_y = p->pos[1];
    const f32 tx = p->pos[0], ty = p->pos[1];
    p->spd[0] = (tx - x) / 40.0f;
    p->acc[0] = 0.0f;
    p->spd[1] = (ty - y) / 40.0f + 16.071428f;
    p->acc[1] = -0.8035714f;
    p->timer = 40;
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_JUMP);
    p->pos[0] = x;
    p->pos[1] = y;
    p->frame.hold[0] = 0;

    v->timer = 1;
    v->pos[1] = v->floor_y;
    pl_char_set(v, PL1F_SET_CAUGHT, PL1F_CAUGHT_APPLE);
    if ((v->char_bit & APPLE_TURN_BITS) || (v->char_bit2 & 1u)) {
        chr_turn(v);
    }
    chr_catch_blow(p, v, PL1F_ATCK_APPLE);
    hit_se_req(v, 3);
}
static void apple_grab(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (chr_braked(p->acc[0], p->spd[0])) chr_speeds_clr(p);
    if (--p->timer < 0) {
        chr_hyper_close(p);
        p->routine_no[2] = AP_MISS;
        p->timer = 4;
        return;
    }
    if (PlayerWork* v = pl_catch_ck(p)) apple_catch_set(p, v);
}
static void apple_catch(PlayerWork* p)
{
    if (!hold_frame(p)) return;
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = AP_HIT;
    p->routine_no[3] = 0;
}

/* A blow of the juggle: its attack record and damage, its sound, one more hit of the combo,
   its mark from p (or from the victim). */
static void apple_blow(PlayerWork* p, PlayerWork* v, const f32* ofs, bool on_victim, s32 se)
{
    catch_hit(p, v, PL1F_ATCK_APPLE_HIT);
    hit_se_req(v, se);
    hit_mark_set(on_victim ? static_cast<Work*>(v) : p, ofs, 3);
}
static const f32 apple_mark[2] = {-53.333332f, 34.285713f};

typedef void ApFn(PlayerWork* p, PlayerWork* v);
static void apple_jump(PlayerWork* p, PlayerWork* v)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->timer-- > 1) return;
    p->routine_no[3] = AP_HOP;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 8.571428f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_HOP);
    place_at(p, v, 34, false);
    apple_blow(p, v, apple_mark, false, 3);
}
static void apple_hop(PlayerWork* p, PlayerWork* v)
{
    chr_motion(p);
    pl_char_move(p);
    const f32 land = local(p)->land_y;
    if (!(p->spd[1] < 0.0f) || !(p->pos[1] < land)) return;
    p->pos[1] = land;
    p->timer = 96;
    p->spd[0] = p->spd[1] = 0.0f;
    p->acc[0] = 0.0f;
    p->acc[1] = -1.875f;
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_BOUNCE);
    pl_char_move(p);
    p->routine_no[3] = AP_BOUNCE;
    apple_blow(p, v, apple_mark, false, 1);
}
/* Bounced up on each flag while the flag gives no second signal; the victim takes the pose
   of the frame's catch point where it is. */
static void apple_bounce(PlayerWork* p, PlayerWork* v)
{
    static const f32 mark[2] = {0.0f, 51.42857f};
    if (pl_char_move(p) & 0x80) {
        p->routine_no[3] = AP_FALL;
        p->frame.hold[0] = 33;
    } else if (!(p->frame.flag & 0x80)) {
        if (chr_sig(p)) {
            p->spd[1] += 10.714285f;
            apple_blow(p, v, mark, true, 1);
        }
        chr_motion(p);
    }
    const f32 vx = v->pos[0], vy = v->pos[1];
    catch_pos_set(p, v);
    v->pos[0] = vx;
    v->pos[1] = vy;
}
static void apple_fall(PlayerWork* p, PlayerWork* v)
{
    pl_char_move(p);
    chr_motion(p);
    const f32 land = local(p)->land_y;
    if (!(p->pos[1] < land)) return;
    p->pos[1] = land;
    place_at(p, v, 33, true);
    p->frame.hold[0] = 0;
    p->timer = 96;
    chr_speeds_clr(p);
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_KEEP);
    pl_char_move(p);
    p->routine_no[3] = AP_KEEP;
}
/* The hold's last blows on the flags; then the leap to where the dishes are thrown from:
   over the victim, or back to the near side when the stage's end it faces is close. */
static void apple_keep(PlayerWork* p, PlayerWork* v)
{
    pl_char_move(p);
    if (--p->timer >= 0) {
        catch_pos_set(p, v);
        if (p->frame.flag & 0x01) {
            p->frame.flag = 0;
            apple_blow(p, v, apple_mark, false, 1);
        }
        return;
    }
    chr_hyper_close(p);
    scr_excep_clr();
    pl_voice_req(p, 43);
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_LEAP);
    p->routine_no[2] = AP_DISH;
    p->routine_no[3] = 0;
    p->timer2 = 0;
    p->frame.hold[0] = 33;
    const f32 vx = v->pos[0];
    catch_pos_set(p, v);
    v->pos[0] = vx;
    v->pos[1] = v->floor_y;
    f32 aim;
    if (p->facing) {
        if (p->pos[0] > scr_work.limit_right - 160.0f) {
            aim = v->pos[0] - 253.33333f;
        } else {
            p->face = 0;
            p->facing = 0;
            aim = v->pos[0] + 253.33333f;
        }
    } else if (p->pos[0] < scr_work.limit_left + 160.0f) {
        aim = v->pos[0] + 253.33333f;
    } else {
        p->face = 1;
        p->facing = 1;
        aim = v->pos[0] - 253.33333f;
    }
    p->spd[0] = (aim - p->pos[0]) / 48.0f;
    p->acc[0] = 0.0f;
    p->spd[1] = (p->pos[1] - p->floor_y) / 48.0f + 19.285713f;
    p->acc[1] = -0.8035714f;
    p->timer = 24;
}
static ApFn* const apple_hit_jmp[] = {
    apple_jump,   /* 0 */
    apple_hop,    /* 1 */
    apple_bounce, /* 2 */
    apple_fall,   /* 3 */
    apple_keep,   /* 4 */
};
static void apple_hit_none(PlayerWork* p, PlayerWork*)
{
    catch_lost(p);
}
static void apple_hit(PlayerWork* p)
{
    PlayerWork* v = hold_frame(p);
    if (!v) return;
    CHR_PICK(apple_hit_jmp, p->routine_no[3], apple_hit_none)(p, v);
}
/* The leap and the volley: five dishes, the first 25 frames after the leap, then one every 3
   frames; each arrival is a blow, the last a harder one that ends the move. A dish the pool
   refused or that left early never arrives: once every dish is thrown, the arrival that
   leaves none in flight counts as the last, and with none in flight and none arriving the
   move ends as if the last had come. */
static void apple_dish(PlayerWork* p)
{
    p->throwing = 1;
    p->strike_safe = 2;
    chr_motion(p);
    pl_char_move(p);
    if (p->pos[1] < p->floor_y) {
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        chr_speeds_clr(p);
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_DISH);
    }
    if (p->timer2 <= 4 && --p->timer < 0) {
        p->timer = 2;
        shl1f_03_set2(p, 0, static_cast<u8>(p->timer2));
        p->timer2++;
    }
    Local* l = local(p);
    s32 r = l->dish;
    if (p->timer2 > 4 && r >= 0 && shl1f_03_flying(p) == 0) r = -1;
    if (r == 0) return;
    l->dish = 0;
    PlayerWork* v = chr_victim(p);
    u8 atck = PL1F_ATCK_APPLE_DISH;
    if (r > 0) {
        scr_quake_set(1);
    } else {
        p->routine_no[2] = AP_END;
        p->routine_no[3] = 0;
        p->timer = 32;
        pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY_END);
        scr_quake_set(2);
        atck = PL1F_ATCK_APPLE_LAST;
        if (v) v->throw_kind = 16;
    }
    if (v) catch_hit(p, v, atck);
}
static void apple_end(PlayerWork* p)
{
    chr_play_stand(p);
}
/* The miss: a scrap thrown at nothing on each flag, for five loops of the grab's animation. */
static void apple_miss(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 0x01) {
        p->frame.flag = 0;
        shl1f_03_set(p, 1);
    }
    if (!(moved & 0x80) || --p->timer >= 0) return;
    p->routine_no[2] = AP_END;
    pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_APPLE_MISS);
}
static ChrFn* const apple_jmp[] = {
    apple_init,  /* 0 */
    apple_dash,  /* 1 */
    apple_grab,  /* 2 */
    apple_catch, /* 3 */
    apple_hit,   /* 4 */
    apple_dish,  /* 5 */
    apple_end,   /* 6 */
    apple_miss,  /* 7 */
};
static void sp_apple(PlayerWork* p)
{
    CHR_PICK(apple_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- shyness (sp 4): a start, then a dash moving only on its flagged frames */

static void shyness_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    super_ground_set(p);
    pl_gauge_add(p, 5);
    chr_arm(p, PL1F_ATCK_SHYNESS);
    pl_char_set(p, PL1F_SET_SPEC, PL1F_SP_SHYNESS);
    pl_se_req(p, 23);
}
static void shyness_start(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 2;
    pl_char_set(p, PL1F_SET_SPEC, PL1F_SP_SHYNESS_DASH);
    p->spd[1] = p->acc[1] = 0.0f;
    const SpdAcc& s = shyness_spd[chr_sw_lv(p)];
    p->spd[0] = p->facing ? -s.spd : s.spd;
    p->acc[0] = p->facing ? -s.acc : s.acc;
}
static void shyness_dash(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return;
    }
    if (p->frame.flag) p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    chr_motion_y(p);
}
static ChrFn* const shyness_jmp[] = {
    shyness_init,   /* 0 */
    shyness_start,  /* 1 */
    shyness_dash,   /* 2 */
    chr_stand_stop, /* 3 */
    chr_stand_stop, /* 4 */
};
static void sp_shyness(PlayerWork* p)
{
    CHR_PICK(shyness_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* ---- cheer (sp 5 with a punch, 12 with a kick, on the ground or in the air): the spark on a
   flag of 2, held until the spark has finished */

static bool cheer_kick(const PlayerWork* p)
{
    return p->sp_no == SP_CHEER_K;
}
static void cheer_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->timer = 5;
    pl_color_set(p, 0);
    pl_gauge_add(p, 5);
    const u8 lv = chr_sw_lv(p);
    if (cheer_kick(p) && p->posture == 2) {
        chr_air_hang(p);
        pl_voice_req(p, 43);
        pl_dir_set(p);
    } else {
        super_ground_set(p);
    }
    if (cheer_kick(p)) {
        chr_arm(p, PL1F_ATCK_CHEER_K);
        pl_char_set(p, PL1F_SET_SPEC, PL1F_SP_CHEER_K + lv);
    } else {
        chr_arm(p, PL1F_ATCK_CHEER);
        pl_char_set(p, PL1F_SET_SPEC, PL1F_SP_CHEER + lv);
    }
}
static void cheer_wait(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag != 2 && !(moved & 0x80)) return;
    p->frame.flag = 0;
    p->sp_window = 16;
    Local* l = local(p);
    l->spark = shl1f_00_spark_set(p, cheer_kick(p) ? 1 : 0, 0) ? 0 : 1;
    p->routine_no[2] = 2;
}
static void cheer_keep(PlayerWork* p)
{
    pl_char_move(p);
    if (!local(p)->spark) return;
    p->routine_no[2] = 3;
    const u8 lv = chr_sw_lv(p);
    pl_char_set(p, PL1F_SET_SPEC,
                cheer_kick(p) ? PL1F_SP_CHEER_K_END + lv : PL1F_SP_CHEER_END + lv);
}
static void cheer_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        chr_stand_stop(p);
}
static ChrFn* const cheer_jmp[] = {
    cheer_init, /* 0 */
    cheer_wait, /* 1 */
    cheer_keep, /* 2 */
    cheer_end,  /* 3 */
};
static void sp_cheer(PlayerWork* p)
{
    chr_jump_floor(p);
    CHR_PICK(cheer_jmp, p->routine_no[2], cheer_end)(p);
}

/* ---- the missiles (sp 6, 7 and 8) */

/* A frame's flag makes the muzzle flash its low bits name. */
static void ef_ck(PlayerWork* p)
{
    if (!p->frame.flag) return;
    const u8 sub = p->frame.flag & 0x7F;
    p->frame.flag = 0;
    pls1f_00_set(p, PLS00_FLASH, sub);
}
/* The missile fired on a flag's second signal (its low bits kept for the flash). */
static void missile_fire(PlayerWork* p, u8 variant)
{
    if (!(p->frame.flag & 0x80)) return;
    p->sp_window = 16;
    p->frame.flag &= 0x7F;
    shl1f_01_set(p, variant);
}
static void missile_move(PlayerWork* p, u8 no, u8 variant)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_gauge_add(p, 5);
        chr_arm(p, PL1F_ATCK_MISSILE);
        pl_char_set(p, PL1F_SET_SPEC, no);
        super_ground_set(p);
        return;
    }
    missile_fire(p, variant);
    ef_ck(p);
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static void sp_missile(PlayerWork* p)
{
    missile_move(p, PL1F_SP_MISSILE, chr_sw_lv(p));
}
static void sp_happy(PlayerWork* p)
{
    if (p->routine_no[2] == 0) p->posture = 0;
    missile_move(p, PL1F_SP_HAPPY, static_cast<u8>(chr_sw_lv(p) + 2));
}

/* The rising missile: a crouch held by the flag, a rise, the shot in the air, the fall. */
static void missile_j_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    pl_gauge_add(p, 5);
    chr_arm(p, PL1F_ATCK_MISSILE);
    pl_char_set(p, PL1F_SET_SPEC, PL1F_SP_MISSILE_J);
    super_ground_set(p);
}
static void missile_j_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = 2;
    pl_air_set(p);
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.53571427f;
}
static void missile_j_up(PlayerWork* p)
{
    chr_motion(p);
    if (chr_wait_flag(p, pl_char_move(p))) p->routine_no[2] = 3;
}
static void missile_j_shot(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if ((p->frame.flag & 0x80) || (moved & 0x80)) {
        p->routine_no[2] = 4;
        p->frame.flag &= 0x7F;
        p->spd[0] = dfwd(p, -1.6666666f);
        p->acc[0] = dfwd(p, 0.026041666f);
        p->spd[1] = 7.5f;
        p->acc[1] = -0.8035714f;
        shl1f_01_set(p, static_cast<u8>(chr_sw_lv(p) + 4));
    }
    ef_ck(p);
}
static void missile_j_fall(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    ef_ck(p);
    if (pl_land_ck(p)) pl_land_set(p);
}
static ChrFn* const missile_j_jmp[] = {
    missile_j_init,  /* 0 */
    missile_j_start, /* 1 */
    missile_j_up,    /* 2 */
    missile_j_shot,  /* 3 */
    missile_j_fall,  /* 4 */
};
static void sp_missile_j(PlayerWork* p)
{
    CHR_PICK(missile_j_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- tellme (sp 9): a low slide of 21 frames, moving on the frames whose flag is clear */

static void tellme_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->timer = 21;
    pl_voice_req(p, 43);
    chr_speeds_clr(p);
    p->sjump = 0;
    p->pos[1] = p->floor_y;
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_gauge_add(p, 5);
    p->spd[0] = dfwd(p, 8.333333f);
    p->push_off = 2;
    p->posture = 1;
    pl_char_set(p, PL1F_SET_SPEC, PL1F_SP_TELLME);
}
static void tellme_move(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer <= 0) {
        p->routine_no[2] = 2;
        p->posture = 0;
        pl_char_set(p, PL1F_SET_SPEC, PL1F_SP_TELLME_END);
        return;
    }
    p->push_off = 2;
    if (!p->frame.flag) chr_motion(p);
}
static void tellme_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static ChrFn* const tellme_jmp[] = {
    tellme_init, /* 0 */
    tellme_move, /* 1 */
    tellme_end,  /* 2 */
};
static void sp_tellme(PlayerWork* p)
{
    CHR_PICK(tellme_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* ---- the snapback (sp 10): a braking step forward, its flash once on a flag */

static void snapback_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
    pl_voice_req(p, 43);
    chr_land(p, 0, LAND_STOP_Y);
    p->spd[0] = chr_fwd(p, 10.0f);
    p->acc[0] = chr_fwd(p, -0.15625f);
    pl_dir_set(p);
    chr_arm(p, snap.atck);
    pl_char_set(p, snap.set, snap.no);
}
static void snapback_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return;
    }
    chr_motion(p);
    /* One flash a snapback: a frame replayed during the freeze it starts must not start
       another. */
    if (chr_sig(p) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        if (!chr_snap_start(p, snap.ofs[0], snap.ofs[1])) return;
        pl_sp_ef_set(p);
    }
    if (chr_braked(p->acc[0], p->spd[0])) chr_speeds_clr(p);
}
static ChrFn* const snapback_jmp[] = {snapback_init, snapback_move};
static void sp_snapback(PlayerWork* p)
{
    CHR_PICK(snapback_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* ---- the taunt (sp 11) */

static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        pl_voice_req(p, 43);
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        pl_char_set(p, taunt.set, taunt.no);
        return;
    }
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}

s32* owner_word(Work* wk, u32 at)
{
    return reinterpret_cast<s32*>(chr_owner_local(wk, at));
}
} /* namespace pl1f */

void pl1f_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1f::pl1f_tbl);
}
} /* namespace GAME_NS */
