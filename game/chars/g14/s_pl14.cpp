/* Character 0x14's move file: its handler table, its commands and the order it checks them
   in, normal attacks, launcher, dashes, entrance, win poses, tag-in kick, throws (the gourd
   among them), air dash and team slots, then its special moves (the spinning shots, the mash
   rush, the rising hit, the crawl, the gourd grab, the run round the screen's edges and the
   healing peach) and its hyper combos (the rain, the ridden shot and the giant, steered or
   driven by its fixed cycle) in their special-move order. Its companion, effects and shots
   are in their own files. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/g14/pl14.h"
#include "game/ef_com.h"
#include "game/ef_dust.h"
#include "game/fade.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
namespace pl14 {
static s32 pl14_main(PlayerWork* p);
static s32 pl14_com_ck(PlayerWork* p);
static s32 pl14_atck_set(PlayerWork* p);
static s32 pl14_atck(PlayerWork* p);
static s32 pl14_dash(PlayerWork* p);
static s32 pl14_noki(PlayerWork* p);
static s32 pl14_appear(PlayerWork* p);
static s32 pl14_win(PlayerWork* p);
static s32 pl14_sp_atck(PlayerWork* p);
static PlayerWork* pl14_catch_ck(PlayerWork* p);
static void pl14_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl14_catch(PlayerWork* p);
static void pl14_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl14_delay_ck(PlayerWork* p);
static s32 pl14_t_kick(PlayerWork* p);
static s32 pl14_upper(PlayerWork* p);
static s32 pl14_sp_unison(PlayerWork* p);
static s32 pl14_sp_assist(PlayerWork* p);
static s32 pl14_sp_zero(PlayerWork* p);
static s32 pl14_air_dash(PlayerWork* p);
static s32 pl14_tlocal_init(PlayerWork* p);

static PlTblFn* const pl14_tbl[PLT_USED] = {
    PLT_FN(pl14_main),        /*  0 */
    PLT_FN(pl14_com_ck),      /*  1 */
    PLT_FN(pl14_atck_set),    /*  2 */
    PLT_FN(pl14_atck),        /*  3 */
    PLT_FN(pl14_dash),        /*  4 */
    PLT_FN(pl14_noki),        /*  5 */
    PLT_FN(pl14_appear),      /*  6 */
    PLT_FN(pl14_win),         /*  7 */
    PLT_FN(pl14_sp_atck),     /*  8 */
    PLT_FN(pl14_catch_ck),    /*  9 */
    PLT_FN(pl14_catch_set),   /* 10 */
    PLT_FN(pl14_catch),       /* 11 */
    PLT_FN(pl14_hold),        /* 12 */
    PLT_FN(pl14_delay_ck),    /* 13 */
    PLT_FN(pl14_t_kick),      /* 14 */
    PLT_FN(pl14_upper),       /* 15 */
    PLT_FN(pl14_sp_unison),   /* 16 */
    PLT_FN(pl14_sp_unison),   /* 17 pl14_sp_gattai: the same */
    PLT_FN(pl14_sp_assist),   /* 18 */
    PLT_FN(pl14_sp_zero),     /* 19 */
    nullptr,                  /* 20 */
    PLT_FN(pl14_air_dash),    /* 21: every frame of the air dash (action 26) */
    nullptr,                  /* 22 */
    PLT_FN(pl14_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* Outside the hyper combos the armour is off and the giant's and the gourd's sizes and turns
   are undone, except on a fighter the gourd holds; in a hyper combo the armour goes off only
   between hit pauses (the giant sets it again each frame). */
static s32 pl14_main(PlayerWork* p)
{
    if (p->act != ACT_HYPER) {
        p->armor = 0;
        if (p->act != ACT_CAUGHT || p->throw_attr != 0xC3) {
            p->scale[0] = p->scale[1] = 1.0f;
            p->rot[2] = 0;
        }
    } else if (p->catch_cnt == 0) {
        p->armor = 0;
    }
    return 0;
}
} /* namespace pl14 */

using namespace pl14;

void pl14_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl14_tbl);
}

namespace pl14 {
/* ---- shared steps -------------------------------------------------------------------------- */

typedef void SpFn(PlayerWork* p, Local* l);

static bool airborne(const PlayerWork* p)
{
    return p->posture == 2;
}
/* The animation's step; at its end the fighter is back to neutral (1). */
static bool play_neutral(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return false;
    chr_neutral(p);
    return true;
}
/* A flag in the team-hyper side mask: the side's members are in a team hyper. */
static bool team_hyper(const PlayerWork* p)
{
    return (vs_sys_work.team_sides >> (p->side & 1)) & 1;
}
/* The object a move holds, or null once it was freed or its record taken again. */
static Work* held(Local* l)
{
    return chr_link_get(&l->held);
}

/* ---- commands ------------------------------------------------------------------------------
   The command states by the definitions: 0-6 in this order, 7 the air dash's double tap, 8
   the giant, 9 the wall run. */
static constexpr auto com_shienbu = com_nml(3, 0, SP_SHIENBU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_fuusetsu = com_renda(4, 0x000A, SP_FUUSETSU, {C_P});
static constexpr auto com_seiten = com_nml(3, 0, SP_SEITEN, {C_F, C_D, C_DF, C_P});
static constexpr auto com_hofuku =
    com_nml(5, COM_FRAME | COM_GROUND, SP_HOFUKU, {C_B, C_DB, C_D, C_DF, C_F, C_K});
static constexpr auto com_tenchi =
    com_nml(3, COM_ALL | COM_HYPER, SP_TENCHI, {C_D, C_DF, C_F, C_P});
static constexpr auto com_hisago =
    com_nml(5, COM_GROUND, SP_HISAGO, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_pow =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_POW, {C_D, C_DF, C_F, C_K});
static constexpr auto com_enou =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_ENOU, {C_D, C_DB, C_B, C_P});
static constexpr auto com_wall = com_nml(3, COM_GROUND, SP_WALL, {C_D, C_DB, C_B, C_K});
static_assert(sizeof com_shienbu == 16 && sizeof com_fuusetsu == 10 && sizeof com_hofuku == 20);
enum {
    ST_SHIENBU = 0,
    ST_FUUSETSU = 1,
    ST_SEITEN = 2,
    ST_HOFUKU = 3,
    ST_TENCHI = 4,
    ST_HISAGO = 5,
    ST_POW = 6,
    ST_AIR_DASH = 7,
    ST_ENOU = 8,
    ST_WALL = 9,
};

/* In the air of a normal jump: once a jump. */
static bool air_once(PlayerWork* p)
{
    if (!airborne(p) || p->sjump) return true;
    if (p->air_act_used) return false;
    p->air_act_used = 1;
    return true;
}
/* One volley at a time; in the air the jump's special is spent before the volley is looked
   at. */
static s32 shienbu_cond(PlayerWork* p)
{
    if (!air_once(p)) return CK_REFUSE;
    return local(p)->shienbu_cnt ? CK_REFUSE : CK_GO;
}
static s32 fuusetsu_cond(PlayerWork* p)
{
    return sp_ok_ck(p) ? CK_GO : CK_REFUSE;
}
/* The giant: its timer set, and a CPU's giant the one its fixed cycle drives. */
static s32 enou_cond(PlayerWork* p)
{
    if (!air_once(p)) return CK_REFUSE;
    com_sw_set(p, pl_com_st(p, ST_ENOU));
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = SP_ENOU;
    act_st_set(p, ACT_HYPER);
    local(p)->giant_time = 240;
    if (p->cpu) p->sp_no = SP_ENOU_AUTO;
    return CK_SWALLOW;
}
static s32 enou_delay_cond(PlayerWork* p)
{
    local(p)->giant_time = 240;
    return CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_tenchi, ST_TENCHI, SP_TENCHI, SP_TENCHI, ACT_HYPER, 1,
     ROW_SW_SET | ROW_ONCE_ANY_JUMP, nullptr},
    {com_nml_ck, &com_pow, ST_POW, SP_POW, SP_POW, ACT_HYPER, 1, ROW_SW_SET | ROW_ONCE_A_JUMP,
     nullptr},
    {com_nml_ck, &com_enou, ST_ENOU, SP_ENOU, SP_ENOU, ACT_HYPER, 1, 0, enou_cond},
    {com_nml_ck, &com_seiten, ST_SEITEN, SP_SEITEN, SP_SEITEN, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_shienbu, ST_SHIENBU, SP_SHIENBU, SP_SHIENBU, ACT_SPECIAL, 0, ROW_SW_SET,
     shienbu_cond},
    {com_renda_ck, &com_fuusetsu, ST_FUUSETSU, SP_FUUSETSU, SP_FUUSETSU, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, fuusetsu_cond},
    {com_nml_ck, &com_hofuku, ST_HOFUKU, SP_HOFUKU, SP_HOFUKU, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_hisago, ST_HISAGO, SP_HISAGO, SP_HISAGO, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_wall, ST_WALL, SP_WALL, SP_WALL, ACT_SPECIAL, 0, ROW_SW_SET | ROW_ONCE_A_JUMP,
     nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_tenchi, ST_TENCHI, SP_TENCHI, SP_TENCHI, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_pow, ST_POW, SP_POW, SP_POW, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_enou, ST_ENOU, SP_ENOU, SP_ENOU, ACT_HYPER, 1, 0, enou_delay_cond},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL14_SET_WIN, PL14_WIN_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static const ChrSnap snap = {SP_SNAPBACK,      PL14_ATCK_SNAPBACK, PL14_SET_SPEC,
                             PL14_SP_SNAPBACK, {0.0f, 102.85714f}, 0.0f};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
}
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck, air_dash_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl14_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl14_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* A step forward by the frame's action flag. */
static void step_move(PlayerWork* p)
{
    if (play_neutral(p)) return;
    chr_step_flag(p);
}
/* The heavy standing kick: the step, and a frame naming an attack arms the kick again. */
static void stand_hk_move(PlayerWork* p)
{
    if (play_neutral(p)) return;
    chr_step_flag(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        chr_arm(p, 5);
    }
}
/* The heavy jump punch: its frame's attack byte 1 arms it again, 2 its second attack. */
static void jump_hp_move(PlayerWork* p)
{
    if (play_neutral(p)) return;
    const u8 t = p->frame.trigger;
    if (!t) return;
    p->frame.trigger = 0;
    if (t == 1) chr_arm(p, 14);
    if (t == 2) chr_arm(p, PL14_ATCK_JHP2);
}
static const ChrNmlLever nml_levers[] = {
    /* stance, kick, strength, the lever held, the attack */
    {NML_STAND,
     0,
     2,
     C_F,
     {PL14_SET_STAND_P, PL14_STAND_HP_FWD, PL14_ATCK_HP_FWD, HP_TBL, 0, 0, step_move}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.lever = nml_levers;
    t.levers = 1;
    t.row[NML_STAND][0][1].atck2 = PL14_ATCK_MP2;
    t.row[NML_STAND][0][2].move = step_move;
    t.row[NML_CROUCH][0][2].move = step_move;
    t.row[NML_STAND][1][1].atck2 = PL14_ATCK_MK2;
    t.row[NML_STAND][1][2].move = stand_hk_move;
    t.row[NML_JUMP][0][2].move = jump_hp_move;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

/* The companion's colour flash after the standing punches, the medium standing kick and the
   light jump punch; the heavy standing punch's flashes unless the lever held it forward. */
static s32 pl14_atck_set(PlayerWork* p)
{
    const u16 armed = vs_sys_work.atck_cnt[p->side & 1];
    chr_atck_set(p, &nml_tbl);
    if (vs_sys_work.atck_cnt[p->side & 1] == armed) return 0; /* a jump attack refused */
    const u8 set = p->anim_set, no = p->anim_no;
    if (set == PL14_SET_STAND_P || (set == PL14_SET_STAND_K && no == 1) ||
        (set == PL14_SET_JUMP_P && no == 0))
        pls14_02_set(p, 0, B2_COL);
    if (set == PL14_SET_STAND_P && no == 2) {
        pls14_01_set(p, PL14_EF_FLASH_A, B1_FLASH);
        pls14_01_set(p, PL14_EF_FLASH_B, B1_FLASH);
    }
    return 0;
}
static s32 pl14_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL14_SET_CMD, PL14_CMD_UPPER, PL14_ATCK_UPPER, 22, 5};
static s32 pl14_upper(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    chr_upper(p, &upper);
    if (first) pls14_02_set(p, 0, B2_COL);
    return 0;
}

/* ---- dashes -------------------------------------------------------------------------------- */

/* The dash: no timer, the animation's flags pace it (its end standing for a flag the data
   never gives): the take-off jumps 26.666666 forward into the run, the stop slides on at
   1.6666666 to the animation's end. */
static const ChrDash dash = {.spd = 15.833333f,
                             .acc = 0.0f,
                             .time = 0,
                             .stop_spd = 1.6666666f,
                             .stop_acc = 0.0f,
                             .stop_set = 0,
                             .stop_no = 0,
                             .wait_flag = 0,
                             .rule = DASH_START_STEP | DASH_RUN_STEP | DASH_END | DASH_END_ALL |
                                     DASH_STOP_SAME,
                             .start_x = 26.666666f};
static s32 pl14_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash, a hop: the take-off while its flag holds (its end standing for the clear
   flag), the hop to the floor at once, then the landing's animation with a slide set that it
   never moves by. Back by the shown facing. */
static const ChrHop noki = {.spd_x = -15.833333f,
                            .acc_x = 0.3125f,
                            .spd_y = 6.4285712f,
                            .acc_y = -0.5357143f,
                            .start = HOP_START_HELD,
                            .first_time = 0,
                            .air_set = HOP_KEEP_ANIM,
                            .air_no = 0,
                            .land = HOP_LAND_PLAY,
                            .land_set = PL14_SET_DASH,
                            .land_no = PL14_NOKI_LAND,
                            .rule = HOP_AIR_NOW | HOP_SHOWN | HOP_NO_DUST | HOP_LAND_X,
                            .land_se = 0,
                            .land_spd_x = -4.1666665f,
                            .land_acc_x = 0.32552081f,
                            .air_time = 16};
static s32 pl14_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

/* ---- entrance ------------------------------------------------------------------------------
   A flight in from off the screen on its cloud, out past the other side, back to the place
   it started from, a hop down and the landing. */
enum { AP_INIT, AP_IN, AP_OUT, AP_BACK, AP_JUMP, AP_FALL, AP_LAND };
static void appear_fly(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    p->frame.flag = 0;
}
static s32 pl14_appear(PlayerWork* p)
{
    Local* l = local(p);
    const bool right = p->side & 1;
    switch (p->routine_no[2]) {
    case AP_INIT: {
        p->routine_no[2]++;
        p->disp_on = 1;
        l->appear_x = p->pos[0];
        p->pos[1] += 205.71428f;
        p->spd[1] = -8.5714283f;
        p->acc[1] = 0.3348214f;
        p->pos[0] += right ? 320.0f : -320.0f;
        p->facing = right ? 0 : 1;
        p->spd[0] = right ? -13.333333f : 13.333333f;
        p->acc[0] = 0.0f;
        pl_char_set(p, PL14_SET_DASH, PL14_AIR_DASH);
        if (Work* c = pls14_01_set(p, PL14_EF_CLOUD, B1_CLOUD)) {
            c->spd[0] = -p->spd[0];
            c->acc[0] = p->acc[0];
            c->spd[1] = p->spd[1];
            c->acc[1] = p->acc[1];
            c->facing = p->facing;
        }
        return 0;
    }
    case AP_IN:
        appear_fly(p);
        if (!scr_in_ck(p)) return 0;
        p->routine_no[2]++;
        pl_voice_req(p, 30);
        return 0;
    case AP_OUT:
        appear_fly(p);
        if (scr_in_ck(p)) return 0;
        p->routine_no[2]++;
        p->spd[1] = -12.857142f;
        p->acc[1] = 0.06696428f;
        pl_voice_req(p, 30);
        p->facing = right ? 1 : 0;
        p->spd[0] = right ? 20.0f : -20.0f;
        p->acc[0] = 0.0f;
        return 0;
    case AP_BACK:
        appear_fly(p);
        if (right ? p->pos[0] < l->appear_x : p->pos[0] > l->appear_x) return 0;
        p->pos[0] = l->appear_x;
        p->pos[1] += 68.57143f;
        p->routine_no[2]++;
        pl_char_set(p, PL14_SET_JUMP, PL14_AP_LAND);
        return 0;
    case AP_JUMP:
        pl_char_move(p);
        p->routine_no[2]++;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 10.714285f;
        p->acc[1] = -0.60267854f;
        return 0;
    case AP_FALL:
        chr_motion(p);
        pl_char_move(p);
        if (p->pos[1] > p->floor_y) return 0;
        p->routine_no[2]++;
        chr_land(p, 0, LAND_BARE);
        pl_char_set(p, PL14_SET_JUMP, PL14_AP_STAND);
        pl_land_ef_set(p);
        pl_voice_req(p, 10);
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

/* ---- win poses ----------------------------------------------------------------------------- */

static void win_ko_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    if (pl_be_cnt(p) >= 2) {
        pl_char_set(p, PL14_SET_WIN, static_cast<u32>(PL14_WIN_KO3 - (Rnd() & 1)));
        return;
    }
    switch (Rnd() & 3) {
    case 0:
        pl_char_set(p, PL14_SET_WIN, PL14_WIN_KO0);
        pls14_01_set(p, PL14_EF_WIN_A, B1_POW);
        return;
    case 1:
        pl_char_set(p, PL14_SET_WIN, PL14_WIN_KO1);
        pls14_01_set(p, PL14_EF_WIN_B, B1_WIN);
        return;
    case 2:
        pl_char_set(p, PL14_SET_WIN, PL14_WIN_KO2);
        return;
    default:
        pl_char_set(p, PL14_SET_WIN, PL14_WIN_KO3);
        return;
    }
}
static void win_ko_move(PlayerWork* p)
{
    pl_char_move(p);
}
static void win_ko_still(PlayerWork*) {}
static ChrFn* const win_ko_jmp[4] = {win_ko_init, win_ko_move, win_ko_still, win_ko_still};
static void win_time_ko(PlayerWork* p)
{
    CHR_PICK_DATA(win_ko_jmp, p->routine_no[2], win_ko_move)(p);
}
static void lose_time_ko(PlayerWork* p)
{
    chr_pose(p, PL14_SET_WIN, PL14_WIN_LOSE_KO);
}
static void win_time(PlayerWork* p)
{
    chr_pose(p, PL14_SET_WIN, PL14_WIN_TIME);
}
static void lose_time(PlayerWork* p)
{
    chr_pose(p, PL14_SET_WIN, PL14_WIN_LOSE);
}
static ChrFn* const win_jmp[5] = {win_time_ko, lose_time_ko, win_time, lose_time, lose_time};
static s32 pl14_win(PlayerWork* p)
{
    if (pl_win_end_ck(p)) {
        pl_color_set(p, 0);
        pl_stand_ret(p);
        return 0;
    }
    CHR_PICK_DATA(win_jmp, p->param, win_time)(p);
    return 0;
}

static const ChrTKick t_kick = {30.0f,        4.2857141f,      -0.8035714f,  PL14_ATCK_T_KICK,
                                PL14_SET_CMD, PL14_CMD_T_KICK, PL14_SET_CMD, PL14_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static s32 pl14_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P = 0, TH_K = 1, TH_AIR_P = 2, TH_GOURD = 3, TH_KINDS = 4 };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR_P, 0.0f},
};
/* A crouch does not throw; lying counts as standing. */
static PlayerWork* pl14_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static void nml_p_set(PlayerWork* p)
{
    scr_excep_set(p, SCR_MODE_KEEP, 6);
    p->posture = 2;
    pl_char_set(p, PL14_SET_THROW, PL14_TH_P);
}
/* A forward kick throw turns the thrower round first. */
static void nml_k_set(PlayerWork* p)
{
    if (p->dir & 0x02) {
        chr_turn(p, TURN_SHOWN);
    }
    scr_excep_set(p, SCR_MODE_KEEP, 7);
    pl_char_set(p, PL14_SET_THROW, PL14_TH_K);
    pl_voice_req(p, 4);
}
static void jump_p_set(PlayerWork* p)
{
    scr_excep_set(p, SCR_MODE_KEEP, 6);
    p->posture = 2;
    pl_char_set(p, PL14_SET_THROW, PL14_TH_AIR_P);
    pl_voice_req(p, 3);
}
static void sp_set(PlayerWork* p)
{
    scr_excep_set(p, 5, 5);
}
static ChrFn* const catch_set_jmp[TH_KINDS] = {nml_p_set, nml_k_set, jump_p_set, sp_set};
/* Every kind: its impact, the hit pause and the throw's gauge; a kind past the table sets
   nothing up. */
static void pl14_catch_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {-53.333332f, 171.42857f};
    const u32 k = p->throw_attr & 0x3F;
    if (k >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", k, TH_KINDS, false);
        return;
    }
    nage_hit_set(p, ofs);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    catch_set_jmp[k](p);
}

/* The punch throws: the lift (flag 1 strikes, flag 2 lets go, the animation's end standing for
   a flag 2 the data never gives), the fall and the landing. */
enum { PC_LIFT, PC_FALL, PC_END };
static void p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case PC_LIFT: {
        const u8 moved = pl_char_move(p);
        if (p->frame.flag == 1) {
            p->frame.flag = 3;
            if (v) chr_catch_blow(p, v, PL14_ATCK_THROW, CATCH_BLOW_LINK_KEPT);
            static const f32 mark[2] = {0.0f, 0.0f};
            hit_mark_set(p, mark, 1);
            pl_se_req(p, 14);
        }
        if (p->frame.flag != 2 && !(moved & 0x80)) return;
        p->routine_no[2] = PC_FALL;
        if (v) {
            chr_throw_mark(p, v, 1, PL14_ATCK_THROWN);
            v->face = static_cast<u8>(p->face ^ 1);
            v->facing = v->face;
        }
        scr_excep_clr();
        pls14_02_set(p, PL14_EF_LIFT, B2_MOVE0);
        p->pos[0] += chr_obj_fwd(p, -106.666664f);
        p->pos[1] -= 154.28571f;
        p->spd[1] = 11.785714f;
        p->acc[1] = -0.9040178f;
        return;
    }
    case PC_FALL:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[2] = PC_END;
        chr_land(p, 0);
        pl_char_set(p, PL14_SET_THROW, PL14_TH_P_LAND);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}
/* The kick throw lets go at the frame naming an attack. */
static void k_catch(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (!p->frame.trigger) return;
    p->frame.trigger = 0;
    if (PlayerWork* v = chr_victim(p)) {
        chr_throw_mark(p, v, 16, PL14_ATCK_K_THROW);
        v->face = p->face;
        v->facing = v->face;
    }
}

/* The gourd: the victim flies to its mouth in 24 frames, shrinking and turning, is swallowed,
   and is fired out by the firing effect's flag. */
enum { GC_INIT, GC_SPIN, GC_DROP, GC_SHOT, GC_HIT, GC_END };
/* The victim shown again whole, hit by the thrower and let go. */
static void gourd_out(PlayerWork* p, PlayerWork* v, u8 atck)
{
    v->disp_on = 1;
    v->scale[0] = v->scale[1] = 1.0f;
    chr_throw_mark(p, v, 1, atck, atck ? 0 : THROW_MARK_ATCK_KEPT);
}
static void gourd_fire(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = GC_END;
    pl_char_set(p, PL14_SET_SPEC, PL14_SP_GOURD_FIRE);
    if (v) gourd_out(p, v, PL14_ATCK_GOURD_SHOT);
    scr_excep_y_clr();
    pl_voice_req(p, 43);
    const f32 at[3] = {p->pos[0] + chr_obj_fwd(p, 186.66666f), p->pos[1] + 80.0f, p->pos[2]};
    burst_pos_set(at, 1);
    pl_se_req(p, 73);
    scr_excep_set(p, SCR_MODE_KEEP, 7);
}
static void sp_catch(PlayerWork* p)
{
    Local* l = local(p);
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case GC_INIT: {
        p->routine_no[2] = GC_SPIN;
        pl_char_move(p);
        p->frame.jump = 0;
        p->timer = 24;
        if (!v) return;
        f32 was[3];
        memcpy(was, v->pos, sizeof was);
        catch_pos_set(p, v);
        const f32 to[2] = {v->pos[0], v->pos[1]};
        memcpy(v->pos, was, sizeof was);
        v->spd[0] = (to[0] - v->pos[0]) / 24.0f;
        v->acc[0] = 0.0f;
        v->acc[1] = -1.0714285f;
        v->spd[1] = (to[1] - v->pos[1]) / 24.0f + 12.857142f;
        return;
    }
    case GC_SPIN:
        if (v) {
            v->rot[2] += 0x2000;
            v->scale[0] -= 0.041666668f;
            v->scale[1] -= 0.041666668f;
            chr_motion(v);
        }
        pl_char_move(p);
        if (!count_down(&p->timer)) return;
        p->routine_no[2] = GC_DROP;
        if (v) {
            v->disp_on = 0;
            v->frame.shadow = 0xFF;
        }
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_GOURD);
        return;
    case GC_DROP:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = GC_SHOT;
        if (p->facing && p->pos[0] > scr_work.right - 213.33333f) p->facing = 0;
        if (!p->facing && p->pos[0] < scr_work.left + 213.33333f) p->facing = 1;
        if (v) v->pos[0] = p->pos[0] + chr_obj_fwd(p, 186.66666f);
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_GOURD_AIM);
        return;
    case GC_SHOT: {
        /* The firing effect at the flag (the animation's end standing for it). */
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = GC_HIT;
        Work* e = pls14_01_set(p, PL14_EF_GOURD_FIRE, B1_GOURD_FIRE);
        chr_link_set(&l->held, e);
        if (e) return;
        if (v) gourd_out(p, v, 0);
        scr_excep_clr();
        pl_stand_ret(p);
        return;
    }
    case GC_HIT: {
        pl_char_move(p);
        /* The effect ends at its animation's end whether or not a frame raised its flag: once
           it is gone the victim is fired out as on the flag. */
        Work* e = held(l);
        if (e && !e->frame.flag) return;
        gourd_fire(p, v);
        return;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        scr_excep_set(p, SCR_MODE_KEEP, 0);
        pl_stand_ret(p);
        return;
    }
}
static ChrFn* const catch_jmp[TH_KINDS] = {p_catch, k_catch, p_catch, sp_catch};
static s32 pl14_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, std_catch_none)(p);
    return 0;
}

static void p_hold(PlayerWork* p, PlayerWork* v)
{
    catch_em_pos_set0(p, v);
}
static void k_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static ChrHoldFn* const hold_jmp[TH_KINDS] = {p_hold, k_hold, p_hold, std_hold_none};
static void pl14_hold(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(hold_jmp, v->throw_attr & 0x3F, std_hold_none)(p, v);
}

/* ---- air dash ------------------------------------------------------------------------------
   A level dash on its cloud, back for direction bit 0; its flag (the animation's end standing
   for it, and left for the cloud to read) ends the start. */
enum { AD_INIT, AD_START, AD_MOVE, AD_END };
static s32 pl14_air_dash(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case AD_INIT: {
        p->routine_no[2] = AD_START;
        p->timer = 16;
        p->acc[1] = -0.8035714f;
        p->spd[1] = 0.0f;
        const f32 back = (p->dir & 1) ? -1.0f : 1.0f;
        p->spd[0] = chr_obj_fwd(p, back * 15.833333f);
        p->acc[0] = chr_obj_fwd(p, -back * 0.3125f);
        pl_char_set(p, PL14_SET_DASH, (p->dir & 1) ? PL14_AIR_DASH_BACK : PL14_AIR_DASH);
        if (Work* c = pls14_01_set(p, PL14_EF_CLOUD, B1_CLOUD)) {
            c->spd[0] = p->spd[0];
            c->facing = p->facing;
            c->dir = p->dir;
        }
        pl_voice_req(p, 30);
        pl_voice_req(p, 23);
        p->sp_lock = 10;
        p->atck_lock = 10;
        return 0;
    }
    case AD_START:
        if (pl_char_move(p) & 0x80 || p->frame.flag) p->routine_no[2] = AD_MOVE;
        return 0;
    case AD_MOVE:
        pl_char_move(p);
        chr_motion_x(p);
        if (!count_down(&p->timer)) return 0;
        p->routine_no[2] = AD_END;
        p->acc[0] = 0.0f;
        return 0;
    default:
        chr_motion_x(p);
        if (!(pl_char_move(p) & 0x80)) return 0;
        pl_dir_set(p);
        pl_jump_ret(p);
        return 0;
    }
}

/* ---- team slots and the local area --------------------------------------------------------- */

static const ChrTeam unison_team = {{SP_ENOU_AUTO, SP_ENOU_AUTO, SP_TENCHI},
                                    {TEAM_KEEP, TEAM_KEEP, TEAM_KEEP}};
static const ChrTeam assist_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                    {SP_PEACH, SP_SHIENBU, SP_SEITEN},
                                    {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};
static const ChrTeam zero_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                  {SP_FUUSETSU, SP_SHIENBU, SP_SEITEN},
                                  {TEAM_LIGHT, TEAM_LIGHT, TEAM_LIGHT}};
static s32 pl14_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
static s32 pl14_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &assist_team);
}
static s32 pl14_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero_team);
}

/* The area cleared but the live shienbu count. */
static const u8 tlocal_keep[] = {LOC_SHIENBU_CNT, LOC_SHIENBU_CNT + 1};
static s32 pl14_tlocal_init(PlayerWork* p)
{
    std_tlocal_clr(p, tlocal_keep, sizeof tlocal_keep);
    return 0;
}

/* ---- shienbu: the spinning shots ----------------------------------------------------------- */

static void sp_shienbu(PlayerWork* p, Local*)
{
    chr_jump_floor(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        chr_arm(p, PL14_ATCK_SHIENBU);
        if (airborne(p)) {
            chr_air_hang(p);
            pl_char_set(p, PL14_SET_SPEC, PL14_SP_SHIENBU_AIR);
            return;
        }
        chr_land(p, 0, LAND_BARE);
        pl_sp_ef_set(p);
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_SHIENBU);
        pl_color_set(p, 0);
        return;
    }
    if (play_neutral(p)) return;
    if (!chr_sig(p)) return;
    /* The thrower that lets the three shots go, and a puff. */
    pls14_01_set(p, PL14_EF_SHIENBU, B1_SHIENBU);
    pls14_02_set(p, PL14_EF_PUFF, B2_PUFF);
}

/* ---- fuusetsu: the mash rush --------------------------------------------------------------- */

enum { FU_INIT, FU_MOVE, FU_END };
static void sp_fuusetsu(PlayerWork* p, Local*)
{
    chr_jump_floor(p);
    switch (p->routine_no[2]) {
    case FU_INIT:
        p->routine_no[2]++;
        p->timer = 24;
        p->timer2 = 30;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        p->spd[0] = chr_fwd(p, 0.8333333f);
        p->acc[0] = 0.0f;
        if (airborne(p)) {
            chr_air_hang(p);
            chr_arm(p, PL14_ATCK_FUUSETSU);
            pl_char_set(p, PL14_SET_SPEC, PL14_SP_FUUSETSU_AIR);
        } else {
            p->posture = 0;
            pl_sp_ef_set(p);
            chr_arm(p, PL14_ATCK_FUUSETSU);
            pl_char_set(p, PL14_SET_SPEC, PL14_SP_FUUSETSU);
        }
        pl_color_set(p, 0);
        return;
    case FU_MOVE:
        chr_motion_x(p);
        pl_char_move(p);
        if (p->frame.trigger) {
            p->frame.trigger = 0;
            chr_arm(p, PL14_ATCK_FUUSETSU);
        }
        /* Each new press in the first 30 frames lengthens the rush by 2. */
        if (p->timer2 > 0) {
            p->timer2--;
            if (sw_renda_ck(p)) p->timer += 2;
        }
        if (--p->timer >= 0) return;
        p->routine_no[2]++;
        pl_char_set(p, PL14_SET_SPEC,
                    airborne(p) ? PL14_SP_FUUSETSU_AIR_END : PL14_SP_FUUSETSU_END);
        return;
    default:
        chr_motion_x(p);
        chr_arm(p, chr_sw_lv(p));
        if (play_neutral(p)) return;
        chr_sig(p);
        return;
    }
}

/* ---- seiten: the rising hit ---------------------------------------------------------------- */

enum { SE_INIT, SE_MOVE, SE_JUMP };
static void sp_seiten(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case SE_INIT:
        p->routine_no[2]++;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        p->timer = 0;
        chr_arm(p, PL14_ATCK_SEITEN);
        if (airborne(p)) {
            p->routine_no[2]++; /* no ground step */
            pl_char_set(p, PL14_SET_SPEC, lv ? PL14_SP_SEITEN_H_AIR : PL14_SP_SEITEN_AIR);
        } else {
            pl_air_set(p);
            pl_char_set(p, PL14_SET_SPEC, lv ? PL14_SP_SEITEN_H : PL14_SP_SEITEN);
            pl_sp_ef_set(p);
        }
        p->spd[0] = p->acc[0] = 0.0f;
        if (lv) {
            p->spd[1] = 34.285713f;
            p->acc[1] = -1.3392856f;
            p->spd[0] = chr_obj_fwd(p, 4.583333f);
        } else {
            p->spd[1] = 20.357141f;
            p->acc[1] = -0.9040178f;
            p->spd[0] = chr_obj_fwd(p, 3.3333333f);
        }
        pl_color_set(p, 0);
        return;
    case SE_MOVE:
        /* The take-off at the flag (the animation's end standing for it). */
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        p->pos[0] += chr_fwd(p, 86.666664f);
        return;
    default:
        chr_motion(p);
        pl_char_move(p);
        /* One more hit a connection: the light one hits twice at most, the heavy three. */
        if (p->timer != lv + 1 && p->hit_flag) {
            p->timer++;
            if (p->timer < lv + 2) chr_arm(p, PL14_ATCK_SEITEN2);
        }
        if (p->pos[1] > p->floor_y) return;
        chr_land(p, 0);
        pl_stand_ret(p);
        return;
    }
}

/* ---- hofuku: the crawl --------------------------------------------------------------------- */

enum { HO_INIT, HO_MOVE, HO_END };
static void sp_hofuku(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case HO_INIT:
        p->routine_no[2]++;
        p->timer = chr_sw_lv(p) ? 40 : 30;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        chr_land(p, 0, LAND_BARE);
        chr_arm(p, chr_sw_lv(p));
        chr_speeds_clr(p);
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_HOFUKU);
        p->spd[0] = chr_obj_fwd(p, 7.083333f);
        p->sp_lock = 10;
        p->atck_lock = 10;
        return;
    case HO_MOVE:
        /* A held attack button cancels the crawl into a normal attack. */
        if ((p->sw_mnow & IN_ATCK) && pl_nml_atck_ck(p)) return;
        chr_motion_x(p);
        pl_char_move(p);
        p->push_off = 2;
        if (!count_down(&p->timer)) return;
        p->routine_no[2]++;
        chr_speeds_clr(p);
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_HOFUKU_END);
        return;
    default:
        p->push_off = 2;
        if (!(pl_char_move(p) & 0x80)) return;
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        pl_stand_ret(p);
        return;
    }
}

/* ---- hisago: the gourd grab ---------------------------------------------------------------- */

enum { HI_INIT, HI_MOVE, HI_END };
static void hisago_end_set(PlayerWork* p)
{
    p->routine_no[2] = HI_END;
    pl_char_set(p, PL14_SET_SPEC, PL14_SP_HISAGO_END);
    pls14_02_set(p, PL14_EF_RISE, B2_RISE);
}
static void sp_hisago(PlayerWork* p, Local*)
{
    chr_jump_floor(p);
    switch (p->routine_no[2]) {
    case HI_INIT:
        p->routine_no[2]++;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        p->pos[1] = p->floor_y;
        chr_arm(p, PL14_ATCK_HISAGO);
        p->timer = 60;
        pl_char_set(p, PL14_SET_THROW, PL14_TH_HISAGO);
        pls14_01_set(p, PL14_EF_GOURD, B1_GOURD);
        pl_sp_ef_set(p);
        return;
    case HI_MOVE: {
        pl_char_move(p);
        if (p->hit_flag) {
            HitWork* h = hit_w(p);
            PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
            if (v && pl_sp_catch_ck(p)) {
                p->throwing = 1;
                p->throw_attr = 0xC3;
                pl_catch_set(p, v);
                return;
            }
            hisago_end_set(p);
            return;
        }
        if (count_down(&p->timer)) hisago_end_set(p);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

/* ---- wall: the run round the screen's edges ------------------------------------------------
   Toward the run is the right edge while the display facing is set, else the left; the
   first edge is climbed, the top crossed and the other edge run down. */
enum {
    WL_INIT,
    WL_RUN,
    WL_WALL,
    WL_CLIMB,
    WL_CEIL,
    WL_CROSS,
    WL_WALL2,
    WL_DOWN,
    WL_LAND,
    WL_JUMP,
    WL_FALL
};
static f32 edge(const PlayerWork* p, bool far)
{
    const bool right = (p->facing != 0) != far;
    return right ? scr_work.right : scr_work.left;
}
/* x within d of the edge toward the run (far: the other one). */
static bool near_edge(const PlayerWork* p, bool far, f32 d)
{
    const bool right = (p->facing != 0) != far;
    return right ? p->pos[0] >= scr_work.right - d : p->pos[0] <= scr_work.left + d;
}
/* d inside an edge. */
static f32 inside(const PlayerWork* p, bool far, f32 d)
{
    const bool right = (p->facing != 0) != far;
    return right ? edge(p, far) - d : edge(p, far) + d;
}
static void wall_spin(PlayerWork* p, Local* l)
{
    l->wall_angle = static_cast<s16>(l->wall_angle - 0x800);
    p->rot[2] = l->wall_angle;
}
/* The dive off the wall: toward the middle of the screen, the wall's attack still armed. */
static void wall_dive(PlayerWork* p)
{
    scr_excep_set(p, 0, 0);
    p->rot[2] = 0;
    p->routine_no[2] = WL_JUMP;
    p->face = p->pos[0] <= scr_work.left + 320.0f ? 1 : 0;
    p->facing = p->face;
    pl_char_set(p, PL14_SET_SPEC, PL14_SP_WALL_DIVE);
    p->acc[0] = p->acc[1] = 0.0f;
    p->spd[1] = -16.071428f;
    p->spd[0] = chr_fwd(p, 20.833332f);
    pl_se_req(p, 21);
}
/* 1 when the fighter left the wall: a CPU dives once its timer runs out; a human well above
   the floor drops on a punch (as from a super jump) or dives on a kick. */
static bool wall_off_ck(PlayerWork* p)
{
    if (p->cpu) {
        if (--p->timer >= 0) return false;
        wall_dive(p);
        return true;
    }
    if (p->pos[1] <= p->floor_y + 137.14285f) return false;
    if (p->sw_new & C_P) {
        scr_excep_set(p, 0, 0);
        p->rot[2] = 0;
        chr_speeds_clr(p);
        if (p->routine_no[2] == WL_CROSS) p->pos[1] -= 102.85714f;
        pl_dir_set(p);
        p->sjump = 2;
        pl_jump_ret(p);
        return true;
    }
    if (!(p->sw_new & C_K)) return false;
    wall_dive(p);
    return true;
}
static void wall_land_at(PlayerWork* p)
{
    chr_land(p, 0);
    pl_stand_ret(p);
}
static void sp_wall(PlayerWork* p, Local* l)
{
    const u8 ph = p->routine_no[2];
    if (ph <= WL_LAND) scr_excep_set(p, 1, 7);
    if (ph >= WL_RUN && ph <= WL_WALL2) p->push_off = 2;
    /* On the edges themselves: the engine's wall, 35 inside them, held off meanwhile. */
    if (ph >= WL_RUN && ph <= WL_LAND) p->wall_off = 2;
    switch (ph) {
    case WL_INIT:
        p->routine_no[2]++;
        pl_dir_set(p);
        p->facing ^= 1; /* away from the opponent */
        pl_gauge_add(p, 5);
        chr_land(p, 0, LAND_BARE);
        chr_arm(p, PL14_ATCK_WALL);
        pl_char_set(p, PL14_SET_STAND, PL14_WALL_RUN);
        p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_obj_fwd(p, 12.5f);
        p->spd[1] = 13.928571f; /* for the climb */
        return;
    case WL_RUN:
        chr_motion_x(p);
        pl_char_move(p);
        if (!near_edge(p, false, 106.666664f)) return;
        p->routine_no[2]++;
        l->wall_angle = 0;
        p->timer = 20;
        pl_voice_req(p, 3);
        return;
    case WL_WALL:
        wall_spin(p, l);
        chr_motion_x(p);
        pl_char_move(p);
        if (!near_edge(p, false, 40.0f)) return;
        p->pos[0] = inside(p, false, 3.3333333f);
        p->pos[1] += 34.285713f;
        p->routine_no[2]++;
        p->rot[2] = 0;
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_WALL_CLIMB);
        pl_air_set(p);
        return;
    case WL_CLIMB:
        chr_motion_y(p);
        pl_char_move(p);
        if (wall_off_ck(p)) return;
        if (p->pos[1] < scr_work.top - 137.14285f) return;
        p->routine_no[2]++;
        l->wall_angle = 0;
        pl_voice_req(p, 3);
        return;
    case WL_CEIL:
        wall_spin(p, l);
        chr_motion_y(p);
        pl_char_move(p);
        if (wall_off_ck(p)) return;
        if (p->pos[1] < scr_work.top - 51.42857f) return;
        p->pos[1] = scr_work.top;
        p->pos[0] = inside(p, false, 40.0f);
        p->spd[0] = -p->spd[0];
        p->routine_no[2]++;
        p->rot[2] = 0;
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_WALL_CROSS);
        return;
    case WL_CROSS:
        chr_motion_x(p);
        pl_char_move(p);
        if (wall_off_ck(p)) return;
        if (!near_edge(p, true, 106.666664f)) return;
        p->routine_no[2]++;
        l->wall_angle = 0;
        pl_voice_req(p, 3);
        return;
    case WL_WALL2:
        wall_spin(p, l);
        chr_motion_x(p);
        pl_char_move(p);
        if (wall_off_ck(p)) return;
        if (!near_edge(p, true, 40.0f)) return;
        p->pos[0] = inside(p, true, 3.3333333f);
        p->pos[1] -= 51.42857f;
        p->spd[1] = -p->spd[1];
        p->wall_hit = 0;
        p->rot[2] = 0;
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_WALL_DOWN);
        l->wall_angle = 0;
        p->routine_no[2]++;
        return;
    case WL_DOWN:
        chr_motion_y(p);
        pl_char_move(p);
        if (wall_off_ck(p)) return;
        if (p->pos[1] <= p->floor_y + 102.85714f) p->routine_no[2]++;
        return;
    case WL_LAND:
        wall_spin(p, l);
        chr_motion_y(p);
        pl_char_move(p);
        if (wall_off_ck(p)) return;
        if (p->pos[1] > p->floor_y + 51.42857f) return;
        chr_land(p, 0, LAND_BARE);
        l->wall_angle = 0;
        p->rot[2] = 0;
        pl_voice_req(p, 3);
        scr_excep_set(p, 0, 0);
        pl_stand_ret(p);
        return;
    case WL_JUMP:
        chr_motion(p);
        if (pl_char_move(p) & 0x80) p->routine_no[2] = WL_FALL;
        if (p->pos[1] <= p->floor_y) wall_land_at(p);
        return;
    default:
        chr_motion(p);
        if (p->pos[1] <= p->floor_y) wall_land_at(p);
        return;
    }
}

/* ---- peach: the healing item (an assist's move) -------------------------------------------- */

enum { PE_INIT, PE_WAIT, PE_MOVE, PE_HIT, PE_END };
static void sp_peach(PlayerWork* p, Local* l)
{
    chr_jump_floor(p);
    switch (p->routine_no[2]) {
    case PE_INIT: {
        p->routine_no[2]++;
        p->timer = 120;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        pl_sp_ef_set(p);
        chr_land(p, 0, LAND_BARE);
        chr_arm(p, chr_sw_lv(p));
        p->frame.flag = 0;
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_PEACH);
        Work* s = shl14_03_set(p, 0);
        chr_link_set(&l->held, s);
        if (!s) pl_stand_ret(p);
        return;
    }
    case PE_WAIT: {
        /* The peach gone, or its record taken again, counts as ended early. */
        const Work* s = held(l);
        if (!s || s->routine_no[0] > 1) {
            p->routine_no[2] = PE_END;
            p->timer = 30;
            pl_se_req(p, 42);
            return;
        }
        pl_char_move(p);
        if (count_down(&p->timer)) p->routine_no[2]++;
        return;
    }
    case PE_MOVE:
        pl_char_move(p);
        p->routine_no[2]++;
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_PEACH_EAT);
        return;
    case PE_HIT:
        if (chr_play_stand(p)) return;
        if (p->frame.flag != 2) return;
        p->frame.flag = 0;
        vital_add_dmg(p, 20);
        puff_ef_set(p, 4);
        pl_voice_req(p, 31);
        pl_se_req(p, 42);
        return;
    default:
        pl_char_move(p);
        if (count_down(&p->timer)) pl_stand_ret(p);
        return;
    }
}

/* ---- taunt and snapback -------------------------------------------------------------------- */

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    chr_sp_taunt(p, &taunt);
}

static void sp_snapback(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        chr_snapback_init(p, &snap);
        pl_color_set(p, 0);
        return;
    case 1:
        pl_char_move(p);
        p->routine_no[2]++;
        pl_char_set(p, PL14_SET_SPEC, PL14_SP_SNAPBACK_HIT);
        pls14_01_set(p, PL14_EF_FLASH_A, B1_FLASH);
        pls14_01_set(p, PL14_EF_FLASH_B, B1_FLASH);
        return;
    default:
        if (chr_play_stand(p)) return;
        chr_step_flag(p);
        if (p->frame.jump != 1) return;
        p->frame.jump = 0;
        /* Once a snapback: a frame jump back during its freeze must not freeze it again. */
        if (p->routine_no[3]) return;
        p->routine_no[3] = 1;
        chr_snap_start(p, snap.ofs[0], snap.ofs[1]);
        return;
    }
}

/* ---- tenchi: the rain ---------------------------------------------------------------------- */

enum { TE_INIT, TE_MOVE, TE_END };
static void sp_tenchi(PlayerWork* p, Local*)
{
    chr_jump_floor(p);
    switch (p->routine_no[2]) {
    case TE_INIT:
        pl_color_set(p, 0);
        chr_delay_freeze(p);
        p->routine_no[2]++;
        if (airborne(p)) chr_air_hang(p);
        pl_dir_set(p);
        chr_arm(p, PL14_ATCK_TENCHI);
        if (p->posture == 0) {
            pl_sp_ef_set(p);
            pl_char_set(p, PL14_SET_HYPER, PL14_HY_TENCHI);
        } else {
            pl_char_set(p, PL14_SET_HYPER, PL14_HY_TENCHI_AIR);
        }
        return;
    case TE_MOVE: {
        chr_freeze_keep(p);
        if (pl_char_move(p) & 0x80) return;
        p->routine_no[2]++;
        const bool air = airborne(p);
        pl_char_set(p, PL14_SET_HYPER, air ? PL14_HY_TENCHI_AIR_FALL : PL14_HY_TENCHI_FALL);
        chr_hyper_start(p, 0.0f, air ? 94.285713f : 51.42857f, 1);
        return;
    }
    default:
        chr_hyper_keep(p);
        if (pl_char_move(p) & 0x80) {
            chr_hyper_close(p);
            if (p->posture != 0)
                pl_jump_ret(p);
            else
                pl_stand_ret(p);
            return;
        }
        if (chr_sig(p)) shl14_01_set(p, 0);
        return;
    }
}

/* ---- pow: the ridden shot ------------------------------------------------------------------ */

/* The ride's size by Rnd () & 7: 24 three times in eight, 20 three times, 16 twice. */
static const u8 pow_ride_tbl[8] = {24, 24, 24, 20, 20, 20, 16, 16};
enum {
    PW_INIT,
    PW_SHOT,
    PW_WAIT,
    PW_RIDE_CK,
    PW_JUMP,
    PW_RIDE,
    PW_RIDE2,
    PW_RIDE3,
    PW_OFF,
    PW_SLIDE,
    PW_HOP,
    PW_FALL,
    PW_END
};
static u8 pow_ef(u8 size)
{
    return size == 24 ? 18 : size == 20 ? 17 : 16;
}
static void pow_jump_on(PlayerWork* p, const Work* s)
{
    p->routine_no[2] = PW_JUMP;
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_POW_JUMP);
    p->acc[1] = -0.9040178f;
    p->spd[1] = (s->pos[1] - p->pos[1] + 222.85713f) / 46.0f + 20.357141f;
    p->spd[0] = (s->pos[0] + chr_obj_fwd(p, -53.333332f) - p->pos[0]) / 46.0f;
    p->timer = 46;
}
/* A ride step's end on the shot: the fighter placed on it, the shot's timer one step on. 0
   when the shot is gone (the move then ends). */
static Work* pow_shot_get(PlayerWork* p, Local* l)
{
    Work* s = held(l);
    if (!s) pl_stand_ret(p);
    return s;
}
static void pow_ride_ef(PlayerWork* p, u8 kind)
{
    pls14_01_set(p, kind, B1_POW);
}
static void sp_pow(PlayerWork* p, Local* l)
{
    chr_jump_floor(p);
    p->prio_bucket = 8;
    const u8 size = p->param;
    switch (p->routine_no[2]) {
    case PW_INIT:
        chr_delay_freeze(p);
        p->routine_no[2]++;
        pl_dir_set(p);
        chr_speeds_clr(p);
        p->spr_ofs[0] = p->spr_ofs[1] = 0;
        p->pos[1] = p->floor_y;
        chr_arm(p, PL14_ATCK_POW);
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_POW);
        pl_sp_ef_set(p);
        return;
    case PW_SHOT: {
        chr_freeze_keep(p);
        /* The shot at the flag (the animation's end standing for it). */
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->param = CHR_ROW(pow_ride_tbl, Rnd() & 7);
        p->param2 = pow_ef(p->param);
        Work* s = shl14_02_set(p, p->param);
        chr_link_set(&l->held, s);
        if (!s) {
            pl_stand_ret(p);
            return;
        }
        p->routine_no[2]++;
        chr_hyper_start(p, 0.0f, 126.428566f, 1);
        return;
    }
    case PW_WAIT:
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2]++;
        p->timer = 180;
        return;
    case PW_RIDE_CK: {
        chr_hyper_keep(p);
        /* A shot freed, or its record taken again, is no longer shown. */
        const Work* s = held(l);
        if (!s || !s->disp_on || count_down(&p->timer)) {
            pl_stand_ret(p);
            return;
        }
        if (s->routine_no[0] == 1 &&
            ((s->routine_no[1] == 1 && s->routine_no[2] != 0) || s->routine_no[1] == 2))
            pow_jump_on(p, s);
        return;
    }
    case PW_JUMP:
        chr_hyper_keep(p);
        pl_char_move(p);
        chr_motion(p);
        if (!count_down(&p->timer)) return;
        p->routine_no[2]++;
        p->timer = 10;
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_POW_RIDE);
        return;
    case PW_RIDE:
        chr_hyper_keep(p);
        if (!count_down(&p->timer)) return;
        p->routine_no[2]++;
        p->rot[2] = 0xE000;
        if (size == 20) {
            p->pos[1] -= 17.142857f;
            pow_ride_ef(p, 17);
        } else if (size == 24) {
            pow_ride_ef(p, 18);
        } else {
            p->pos[1] -= 8.571428f;
            pow_ride_ef(p, 16);
        }
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_POW_RIDE2);
        return;
    case PW_RIDE2: {
        chr_hyper_keep(p);
        p->rot[2] = 0xE000;
        if (!(pl_char_move(p) & 0x80)) return;
        Work* s = pow_shot_get(p, l);
        if (!s) return;
        p->frame.flag = 0;
        p->routine_no[2]++;
        p->rot[2] = 0x4000;
        p->pos[0] = s->pos[0] + chr_obj_fwd(p, 106.666664f);
        s->timer--;
        p->pos[1] = s->pos[1] + (size == 20 ? 137.14285f : 154.28571f);
        pow_ride_ef(p, pow_ef(size));
        return;
    }
    case PW_RIDE3: {
        chr_hyper_keep(p);
        p->rot[2] = 0x4000;
        if (!(pl_char_move(p) & 0x80)) return;
        Work* s = pow_shot_get(p, l);
        if (!s) return;
        p->frame.flag = 0;
        p->routine_no[2]++;
        p->rot[2] = 0;
        s->timer--;
        p->pos[0] = s->pos[0] + chr_obj_fwd(p, -13.333333f);
        p->pos[1] = s->pos[1] + 137.14285f;
        pow_ride_ef(p, p->param2);
        return;
    }
    case PW_OFF: {
        chr_hyper_keep(p);
        if (!(pl_char_move(p) & 0x80)) return;
        Work* s = pow_shot_get(p, l);
        if (!s) return;
        chr_hyper_close(p);
        p->frame.flag = 0;
        p->routine_no[2]++;
        p->spd[0] = chr_obj_fwd(p, -8.035714f);
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_POW_OFF);
        s->timer--;
        p->pos[1] = p->floor_y;
        return;
    }
    case PW_SLIDE:
        chr_motion_x(p);
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2]++;
        p->pos[1] = p->floor_y;
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_POW_SLIDE);
        pl_land_ef_set(p);
        chr_speeds_clr(p);
        return;
    case PW_HOP:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2]++;
        p->spd[1] = 10.178571f;
        p->acc[1] = -0.4520089f;
        p->spd[0] = chr_obj_fwd(p, -4.1666665f);
        pl_char_set(p, PL14_SET_JUMP, PL14_HOP);
        return;
    case PW_FALL:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[2]++;
        chr_land(p, 0);
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_POW_END);
        p->timer = 20;
        scr_excep_set(p, 0, 0);
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        pl_color_set(p, 0);
        pl_stand_ret(p);
        return;
    }
}

/* ---- enou: the giant ----------------------------------------------------------------------- */

/* The giant's upkeep: armoured (no guard, the heavy body's walk), not to be thrown, and no
   combo held against it. */
static void giant_keep(PlayerWork* p)
{
    p->armor |= 0x80;
    p->throw_safe = 2;
    combo_reset(p);
}
static void giant_flicker(PlayerWork* p)
{
    if (Sys->frame_cnt & 1)
        pl_color_set(p, 8);
    else
        ef_color_set(p, 0, p->col_no + 6, 1);
}
static void giant_scale(PlayerWork* p, Local* l, f32 d)
{
    l->giant_sx += d;
    l->giant_sy += d;
    p->scale[0] = l->giant_sx;
    p->scale[1] = l->giant_sy;
}
static void giant_colors(PlayerWork* p)
{
    ef_color_set(p, 0, p->col_no + 6, 1);
    ef_color_set(p, 2, 12, 2);
}
/* The giant timer's count: during the fight or a screen flash one frame less, past the fight
   at once -1; 1 once it is no longer above 0. */
static bool giant_count(Local* l)
{
    if (vs_sys_work.state <= 4 || flash_flag_get())
        l->giant_time--;
    else
        l->giant_time = -1;
    return l->giant_time <= 0;
}

static void enou_grow_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    scr_excep_set(p, SCR_MODE_KEEP, 6);
    p->routine_no[3]++;
    l->giant_time = 240;
    pl_dir_set(p);
    p->pos[1] = p->floor_y;
    chr_arm(p, PL14_ATCK_ENOU);
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_GROW);
    l->giant_phase = 15;
    pl_sp_ef_set(p);
    pl_voice_req(p, 20);
    chr_hyper_start(p, 0.0f, 137.14285f, 1);
}
static void enou_grow_wait(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    l->giant_sx = l->giant_sy = 0.5f;
    p->scale[0] = p->scale[1] = 0.5f;
    p->pos[1] = p->floor_y;
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_GROW_UP);
    if (!team_hyper(p)) pls14_02_set(p, 0, B2_AURA);
    giant_colors(p);
    pl_voice_req(p, 34);
    pl_se_req(p, 53);
    giant_keep(p);
}
/* Steps of 0.02 from 0.5: y keeps the first value past 1.0, x is set to 1.0 exactly. */
static void enou_grow_up(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    giant_flicker(p);
    if ((Sys->frame_cnt & 7) == 0) scr_quake_set(2);
    giant_scale(p, l, 0.02f);
    if (l->giant_sy > 1.0f) {
        l->giant_sx = p->scale[0] = 1.0f;
        p->routine_no[3]++;
        l->giant_phase = 30;
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_GROWN);
        pl_color_set(p, 0);
        giant_colors(p);
        pl_voice_req(p, 37);
    }
    giant_keep(p);
}
static void enou_stand_set(PlayerWork* p)
{
    p->routine_no[2] = EN_STAND;
    p->routine_no[3] = 0;
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_STAND);
}
static void enou_grow_end(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (count_down(&l->giant_phase)) {
        p->routine_no[2]++;
        p->routine_no[3] = 0;
        l->giant_time = 240;
        Timer_Gauge_Set(p, &l->giant_time, 6);
        enou_stand_set(p);
    }
    giant_keep(p);
}
static SpFn* const enou_grow_jmp[4] = {enou_grow_init, enou_grow_wait, enou_grow_up, enou_grow_end};
static void enou_grow(PlayerWork* p, Local* l)
{
    CHR_PICK(enou_grow_jmp, p->routine_no[3], enou_grow_end)(p, l);
}

/* The giant's attacks on a new press: the light punch its punch, the heavy one its strike,
   either kick the rush. */
static bool enou_atck_ck(PlayerWork* p)
{
    const u16 n = p->sw_new;
    if (n & IN_LP) {
        p->routine_no[3] = 3;
        chr_speeds_clr(p);
        chr_arm(p, PL14_ATCK_ENOU_PUNCH);
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_PUNCH);
    } else if (n & IN_HP) {
        p->routine_no[3] = 4;
        chr_speeds_clr(p);
        chr_arm(p, PL14_ATCK_ENOU_KICK);
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_KICK);
    } else if (n & C_K) {
        p->routine_no[2] = EN_RUSH;
        p->routine_no[3] = 0;
        p->timer2 = 0;
        chr_speeds_clr(p);
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_RUSH_START);
        pl_voice_req(p, 37);
        pl_se_req(p, 76);
        return true;
    } else {
        return false;
    }
    scr_quake_set(1);
    pl_voice_req(p, 37);
    return true;
}
/* A walk on a left or right lever (held; with news set, newly pressed), back when the lever
   points away from the facing. */
static bool enou_walk_ck(PlayerWork* p, bool news)
{
    const u16 w = news ? p->sw_mnew : p->sw_now;
    if (!(w & 0x0C00)) return false;
    p->routine_no[3] = 1;
    chr_speeds_clr(p);
    p->sjump = 0;
    p->posture = 0;
    p->dir = (p->sw_mnow & C_B) ? 1 : 0;
    pl_char_set(p, PL14_SET_HYPER, static_cast<u32>(PL14_HY_ENOU_WALK + p->dir));
    p->spd[0] = chr_obj_fwd(p, p->dir ? -5.625f : 5.625f);
    return true;
}
/* A turn once the opponent is behind by more than 23.333332. */
static bool enou_turn_ck(PlayerWork* p)
{
    const PlayerWork* o = p->opp;
    if (!o) return false;
    if (!((!p->face && p->pos[0] <= o->pos[0] - 23.333332f) ||
          (p->face && p->pos[0] > o->pos[0] + 23.333332f)))
        return false;
    p->posture = 0;
    chr_speeds_clr(p);
    p->routine_no[2] = EN_STAND;
    p->routine_no[3] = 2;
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_TURN);
    return true;
}
static void enou_wait(PlayerWork* p)
{
    if (enou_atck_ck(p) || enou_walk_ck(p, false) || enou_turn_ck(p)) return;
    pl_char_move(p);
}
static void enou_walk(PlayerWork* p)
{
    if (enou_atck_ck(p) || enou_turn_ck(p)) return;
    if (!(p->sw_now & 0x0C00)) {
        enou_stand_set(p);
        return;
    }
    pl_char_move(p);
    switch (p->frame.flag) {
    case 0:
        chr_motion_x(p);
        return;
    case 1: /* a footstep */
        p->frame.flag = 2;
        scr_quake_set(1);
        pl_se_req(p, 53);
        return;
    default:
        return;
    }
}
static void enou_turn(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    enou_stand_set(p);
    pl_dir_set(p);
}
/* The punch and the strike: their blow effects at flag 1, a step forward at flag 2. */
static void enou_blow(PlayerWork* p, const u8* kinds, u32 n, f32 step)
{
    if (pl_char_move(p) & 0x80) {
        enou_stand_set(p);
        return;
    }
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        for (u32 i = 0; i < n; i++) pls14_01_set(p, kinds[i], B1_GIANT);
    } else if (p->frame.flag == 2) {
        p->frame.flag = 0;
        p->pos[0] += chr_obj_fwd(p, step);
    }
}
static void enou_punch(PlayerWork* p)
{
    static const u8 kinds[3] = {PL14_EF_PUNCH_A, PL14_EF_PUNCH_A + 1, PL14_EF_PUNCH_A + 2};
    enou_blow(p, kinds, 3, 26.666666f);
}
static void enou_kick(PlayerWork* p)
{
    static const u8 kinds[2] = {PL14_EF_KICK_A, PL14_EF_KICK_A + 1};
    enou_blow(p, kinds, 2, 66.666664f);
}
static ChrFn* const enou_stand_jmp[5] = {enou_wait, enou_walk, enou_turn, enou_punch, enou_kick};
static void enou_stand(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    CHR_PICK(enou_stand_jmp, p->routine_no[3], enou_wait)(p);
    giant_keep(p);
}

/* The rush: steered by the lever (up and down as the lever-and-buttons word holds them). */
static bool lever_up(const PlayerWork* p)
{
    return p->sw_now & C_U;
}
static bool lever_down(const PlayerWork* p)
{
    return p->sw_now & C_D;
}
static void rush_set(PlayerWork* p, u8 rb3, u8 no)
{
    p->routine_no[3] = rb3;
    pl_char_set(p, PL14_SET_HYPER, no);
}
enum { RU_INIT, RU_MID, RU_UP, RU_DOWN, RU_TOP, RU_BOTTOM };
/* At each rush animation's end the lever picks the next: up, down, else the row's own (a
   state of RU_NONE: that lever is not looked at). The rise from the middle goes on to the
   top only for the lever straight up. */
enum { RU_NONE = 0xFF };
struct RushPick {
    u8 up, up_no;
    u8 down, down_no;
    u8 other, other_no;
    u8 up_only; /* the up test wants the lever straight up */
};
static const RushPick enou_rush_tbl[6] = {
    /* up, its animation; down, its animation; neither, its animation; up only */
    {RU_UP, PL14_HY_ENOU_RUSH_UP, RU_DOWN, PL14_HY_ENOU_RUSH_DOWN, RU_MID, PL14_HY_ENOU_RUSH_MID,
     0}, /* 0 the start */
    {RU_UP, PL14_HY_ENOU_RUSH_UP, RU_DOWN, PL14_HY_ENOU_RUSH_DOWN, RU_MID, PL14_HY_ENOU_RUSH_MID,
     0}, /* 1 the middle */
    {RU_TOP, PL14_HY_ENOU_RUSH_TOP, RU_NONE, 0, RU_MID, PL14_HY_ENOU_RUSH_MID, 1}, /* 2 up */
    {RU_NONE, 0, RU_BOTTOM, PL14_HY_ENOU_RUSH_BOTTOM, RU_MID, PL14_HY_ENOU_RUSH_MID,
     0},                                                                          /* 3 down */
    {RU_TOP, PL14_HY_ENOU_RUSH_TOP, RU_NONE, 0, RU_UP, PL14_HY_ENOU_RUSH_UP2, 0}, /* 4 the top */
    {RU_NONE, 0, RU_BOTTOM, PL14_HY_ENOU_RUSH_BOTTOM, RU_DOWN, PL14_HY_ENOU_RUSH_DOWN2,
     0}, /* 5 the bottom */
};
static void enou_rush_pick(PlayerWork* p)
{
    const u8 st = p->routine_no[3];
    if (!(pl_char_move(p) & 0x80)) return;
    if (st == RU_INIT) {
        scr_quake_set(2);
        chr_arm(p, PL14_ATCK_ENOU_RUSH);
    }
    const RushPick& r = CHR_ROW(enou_rush_tbl, st);
    const bool up = r.up_only ? (p->sw_now & IN_LEVER) == C_U : lever_up(p);
    if (r.up != RU_NONE && up)
        rush_set(p, r.up, r.up_no);
    else if (r.down != RU_NONE && lever_down(p))
        rush_set(p, r.down, r.down_no);
    else
        rush_set(p, r.other, r.other_no);
    if (st == RU_INIT) shl14_04_set(p, 0);
}
/* The rush's palette flicker and its dust. */
static void rush_fx(PlayerWork* p)
{
    const s32 c = 2 * p->col_no + ((Sys->frame_cnt & 1) ? 0x15 : 0x14);
    ef_color_set(p, 0, c, 1);
    if ((Sys->frame_cnt & 3) == 0) dust_set(p, 0, 0, 3.8f, 0.4f);
}
/* 60 frames, 150 while a kick is held. */
static void enou_rush(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const s16 limit = (p->sw_now & C_K) ? 150 : 60;
    if (p->timer2 <= limit) {
        p->timer2++;
        enou_rush_pick(p);
        giant_keep(p);
        rush_fx(p);
        return;
    }
    p->timer2 = 10;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    ef_color_set(p, 0, p->col_no + 6, 1);
}
static void enou_rush_end(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (p->routine_no[3] == 0) {
        pl_char_move(p);
        if (--p->timer2 <= 0) {
            p->routine_no[3] = 1;
            pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_RUSH_BACK);
            scr_quake_set(2);
        }
    } else if (pl_char_move(p) & 0x80) {
        enou_stand_set(p);
    }
    giant_keep(p);
}

static void enou_shrink_init(PlayerWork* p, Local* l)
{
    p->routine_no[3]++;
    giant_scale(p, l, -0.02f);
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_SHRINK);
    if (!team_hyper(p)) pls14_02_set(p, 1, B2_AURA);
    pl_voice_req(p, 35);
    pl_se_req(p, 58);
    giant_keep(p);
}
static void enou_shrink_down(PlayerWork* p, Local* l)
{
    giant_scale(p, l, -0.02f);
    giant_flicker(p);
    if (l->giant_sy >= 0.5f) {
        giant_keep(p);
        return;
    }
    l->giant_sx = l->giant_sy = 1.0f;
    p->scale[0] = p->scale[1] = 1.0f;
    p->routine_no[3]++;
    pl_dir_set(p);
    p->pos[1] = p->floor_y;
    p->armor = 0;
    pl_color_set(p, 0);
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_SMALL);
    chr_hyper_close(p);
}
static void enou_shrink_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static SpFn* const enou_shrink_jmp[3] = {enou_shrink_init, enou_shrink_down, enou_shrink_end};
static void enou_shrink(PlayerWork* p, Local* l)
{
    CHR_PICK(enou_shrink_jmp, p->routine_no[3], enou_shrink_end)(p, l);
}

static SpFn* const enou_jmp[5] = {enou_grow, enou_stand, enou_rush, enou_rush_end, enou_shrink};
/* The giant timer counts first; its end, or the fight's, starts the shrink. */
static void sp_enou(PlayerWork* p, Local* l)
{
    if (giant_count(l) && p->routine_no[2] != EN_SHRINK) {
        p->routine_no[2] = EN_SHRINK;
        p->routine_no[3] = 0;
    }
    CHR_PICK(enou_jmp, p->routine_no[2], enou_shrink)(p, l);
}

/* ---- enou_auto: the giant of the fixed cycle (the CPU's and the team moves') --------------- */

static void enou_auto_grow_end(PlayerWork* p, Local* l)
{
    if (p->cpu && !count_down(&l->giant_phase)) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    giant_keep(p);
}
static SpFn* const enou_auto_grow_jmp[4] = {enou_grow_init, enou_grow_wait, enou_grow_up,
                                            enou_auto_grow_end};
static void enou_auto_grow(PlayerWork* p, Local* l)
{
    CHR_PICK(enou_auto_grow_jmp, p->routine_no[3], enou_auto_grow_end)(p, l);
}
static void enou_auto_start(PlayerWork* p, Local* l)
{
    p->routine_no[2] = EA_RUSH;
    p->routine_no[3] = 0;
    l->giant_time = 120;
    if (!team_hyper(p) && p->cpu) {
        l->giant_time = 150;
        Timer_Gauge_Set(p, &l->giant_time, 6);
    }
    pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_RUSH_START);
    pl_se_req(p, 76);
}
/* The cycle after the first: each entry's end starts the next entry's animation, the last
   entry returning to the first. */
static const u8 auto_cycle_tbl[8] = {
    PL14_HY_ENOU_RUSH_DOWN2, PL14_HY_ENOU_RUSH_BOTTOM, PL14_HY_ENOU_RUSH_DOWN2,
    PL14_HY_ENOU_RUSH_MID,   PL14_HY_ENOU_RUSH_UP2,    PL14_HY_ENOU_RUSH_TOP,
    PL14_HY_ENOU_RUSH_UP2,   PL14_HY_ENOU_RUSH_MID,
};
enum { AUTO_RUSH_ENTRIES = 9 };
static void enou_auto_rush_step(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->routine_no[3] == 0) {
        scr_quake_set(2);
        chr_arm(p, PL14_ATCK_ENOU_RUSH);
        rush_set(p, 1, PL14_HY_ENOU_RUSH_MID);
        shl14_04_set(p, 0);
        return;
    }
    const u8 i = p->routine_no[3];
    if (i >= AUTO_RUSH_ENTRIES) {
        chr_index_fault("enou_auto_rush_jmp", i, AUTO_RUSH_ENTRIES, true);
        rush_set(p, 1, PL14_HY_ENOU_RUSH_MID);
        return;
    }
    rush_set(p, static_cast<u8>(i == AUTO_RUSH_ENTRIES - 1 ? 1 : i + 1),
             CHR_ROW(auto_cycle_tbl, i - 1u));
}
static void enou_auto_rush(PlayerWork* p, Local* l)
{
    enou_auto_rush_step(p);
    if (giant_count(l)) {
        p->routine_no[2]++;
        p->routine_no[3] = 0;
        ef_color_set(p, 0, p->col_no + 6, 1);
        pl_char_set(p, PL14_SET_HYPER, PL14_HY_ENOU_RUSH_BACK);
        return;
    }
    rush_fx(p);
}
static void enou_auto_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = EA_SHRINK;
    p->routine_no[3] = 0;
}
/* Entries 2-5 are never entered: a stray phase shrinks. */
static void enou_auto_none(PlayerWork* p, Local*)
{
    p->routine_no[2] = EA_SHRINK;
    p->routine_no[3] = 0;
}
static SpFn* const enou_auto_jmp[9] = {
    enou_auto_grow,  /* 0 */
    enou_auto_start, /* 1 */
    enou_auto_none,  /* 2 */
    enou_auto_none,  /* 3 */
    enou_auto_none,  /* 4 */
    enou_auto_none,  /* 5 */
    enou_auto_rush,  /* 6 */
    enou_auto_end,   /* 7 */
    enou_shrink,     /* 8 */
};
static void sp_enou_auto(PlayerWork* p, Local* l)
{
    p->hyper_show_time = 5;
    if (p->routine_no[2] != EA_GROW && p->routine_no[2] != EA_SHRINK) giant_keep(p);
    CHR_PICK(enou_auto_jmp, p->routine_no[2], enou_shrink)(p, l);
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p, Local*)
{
    chr_neutral(p);
}
static SpFn* const sp_jmp[SP_COUNT] = {
    sp_shienbu,   /*  0 */
    sp_fuusetsu,  /*  1 */
    sp_seiten,    /*  2 */
    sp_hofuku,    /*  3 */
    sp_tenchi,    /*  4 */
    sp_hisago,    /*  5 */
    sp_pow,       /*  6 */
    sp_enou,      /*  7 */
    sp_chouhatsu, /*  8 */
    sp_peach,     /*  9 */
    sp_snapback,  /* 10 */
    sp_wall,      /* 11 */
    sp_enou_auto, /* 12 */
};
static s32 pl14_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_jmp, p->sp_no, sp_none)(p, local(p));
    return 0;
}
} /* namespace pl14 */
} /* namespace GAME_NS */
