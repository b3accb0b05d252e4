/* Character 0x17's move file: its handler table, the trap's held kick and the time flip's
   lock (slot 0), its commands and the order it checks them in (the taunt before the
   snapback), the beam level both beams grow by, the normal attacks with the repeating heavy
   punch and the portal punches, launcher, dashes, entrance, win poses, tag-in kick, the kick
   throws and the electric grab's hold, team slots, then its special moves (the electric grab,
   the rising blade, the chain beam, the dash with its shock wave, the trap) and its hyper
   combos (the hyper chain beam and the time flip's grab beam) in their special-move order.
   The starts that choose their hit data are in s_pl17_hit.cpp. Slot 23 is empty: the engine
   clears the whole local area whenever it prepares it. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/g14/pl17.h"
#include "game/ef_dust.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

#include <cmath>

namespace GAME_NS {
namespace pl17 {
static s32 pl17_main(PlayerWork* p);
static s32 pl17_com_ck(PlayerWork* p);
static s32 pl17_atck_set(PlayerWork* p);
static s32 pl17_atck(PlayerWork* p);
static s32 pl17_dash(PlayerWork* p);
static s32 pl17_noki(PlayerWork* p);
static s32 pl17_appear(PlayerWork* p);
static s32 pl17_win(PlayerWork* p);
static s32 pl17_sp_atck(PlayerWork* p);
static PlayerWork* pl17_catch_ck(PlayerWork* p);
static void pl17_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl17_catch(PlayerWork* p);
static void pl17_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl17_delay_ck(PlayerWork* p);
static s32 pl17_t_kick(PlayerWork* p);
static s32 pl17_upper(PlayerWork* p);
static s32 pl17_sp_unison(PlayerWork* p);
static s32 pl17_sp_assist(PlayerWork* p);
static s32 pl17_sp_zero(PlayerWork* p);

static PlTblFn* const pl17_tbl[PLT_USED] = {
    PLT_FN(pl17_main),      /*  0 */
    PLT_FN(pl17_com_ck),    /*  1 */
    PLT_FN(pl17_atck_set),  /*  2 */
    PLT_FN(pl17_atck),      /*  3 */
    PLT_FN(pl17_dash),      /*  4 */
    PLT_FN(pl17_noki),      /*  5 */
    PLT_FN(pl17_appear),    /*  6 */
    PLT_FN(pl17_win),       /*  7 */
    PLT_FN(pl17_sp_atck),   /*  8 */
    PLT_FN(pl17_catch_ck),  /*  9 */
    PLT_FN(pl17_catch_set), /* 10 */
    PLT_FN(pl17_catch),     /* 11 */
    PLT_FN(pl17_hold),      /* 12 */
    PLT_FN(pl17_delay_ck),  /* 13 */
    PLT_FN(pl17_t_kick),    /* 14 */
    PLT_FN(pl17_upper),     /* 15 */
    PLT_FN(pl17_sp_unison), /* 16 */
    PLT_FN(pl17_sp_unison), /* 17 pl17_sp_gattai: the same */
    PLT_FN(pl17_sp_assist), /* 18 */
    PLT_FN(pl17_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine clears the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

static bool airborne(const PlayerWork* p)
{
    return p->posture == 2;
}
} /* namespace pl17 */

using namespace pl17;

void pl17_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl17_tbl);
}

namespace pl17 {
/* ---- shared steps ---------------------------------------------------------------------------- */

void sp_stand_set(PlayerWork* p)
{
    p->posture = 0;
    chr_speeds_clr(p);
    pl_dir_set(p);
    pl_color_set(p, 1);
    pl_sp_ef_set(p);
}

/* An air special keeps a little of the jump's motion. */
void air_start(PlayerWork* p)
{
    pl_dir_set(p);
    pl_color_set(p, 0);
    chr_air_hang(p);
}

void sp_gauge_add(PlayerWork* p)
{
    if (p->team_move != 3) pl_gauge_add(p, 5);
}

void brake_move(PlayerWork* p)
{
    p->pos[0] += p->spd[0];
    const f32 s = p->spd[0] + p->acc[0];
    if (s * p->acc[0] >= 0.0f)
        p->spd[0] = p->acc[0] = 0.0f;
    else
        p->spd[0] = s;
}

/* The landing stop: below the floor the fighter is put on it with no motion; its posture is
   left as it is. 1 when it landed. */
static s32 land_ck(PlayerWork* p)
{
    if (!(p->floor_y > p->pos[1])) return 0;
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->pos[1] = p->floor_y;
    return 1;
}
static void neutral(PlayerWork* p)
{
    if (airborne(p))
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}

/* ---- upkeep ---------------------------------------------------------------------------------- */

static s32 pl17_main(PlayerWork* p)
{
    Local* l = local(p);
    l->trap_kick &= p->sw_now;
    if (l->flip_lock) l->flip_lock = l->flip_lock - 1 < 0 ? 0 : l->flip_lock - 1;
    return 0;
}

/* ---- commands -------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_hviper =
    com_nml(3, COM_ALL | COM_HYPER, SP_HVIPER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_timeflip =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_TIMEFLIP, {C_D, C_DF, C_F, C_K});
static constexpr auto com_psimitar = com_nml(3, COM_GROUND, SP_PSIMITAR, {C_F, C_D, C_DF, C_P});
static constexpr auto com_viper = com_nml(3, 0, SP_VIPER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_crackdown = com_nml(3, COM_GROUND, SP_CRACKDOWN, {C_D, C_DF, C_F, C_K});
static constexpr auto com_electrap = com_nml(3, 0, SP_ELECTRAP, {C_D, C_DB, C_B, C_K});
static constexpr auto com_psycharge =
    com_nml(5, COM_GROUND, SP_PSYCHARGE, {C_F, C_DF, C_D, C_DB, C_B, C_P});
enum { ST_HVIPER, ST_TIMEFLIP, ST_PSIMITAR, ST_VIPER, ST_CRACKDOWN, ST_ELECTRAP, ST_PSYCHARGE };

/* The air limit: once a normal jump, as many as it likes in a super jump; it runs before the
   gauge and the flags are looked at, so that a refused aerial hyper still spends the jump's. */
static bool jump_com_ck(PlayerWork* p)
{
    if (!airborne(p) || p->sjump) return true;
    if (p->air_act_used) return false;
    p->air_act_used = 1;
    return true;
}
static s32 hviper_cond(PlayerWork* p)
{
    Local* l = local(p);
    if (!jump_com_ck(p) || chr_gauge_lv(p) < 1 || l->flip_shot) return CK_REFUSE;
    l->beam_lv = l->beam_lv_time = 0;
    return CK_GO;
}
static s32 timeflip_cond(PlayerWork* p)
{
    Local* l = local(p);
    if (!jump_com_ck(p) || chr_gauge_lv(p) < 1 || l->flip_shot || l->flip_lock) return CK_REFUSE;
    l->flip_lock = 1;
    p->team_lock = 2;
    return CK_GO;
}
static s32 viper_cond(PlayerWork* p)
{
    if (!jump_com_ck(p)) return CK_REFUSE;
    Local* l = local(p);
    l->beam_lv = l->beam_lv_time = 0;
    return CK_GO;
}
static s32 electrap_cond(PlayerWork* p)
{
    Local* l = local(p);
    if (!jump_com_ck(p) || l->trap_on) return CK_REFUSE;
    l->trap_kick = p->sw_now & C_K;
    l->trap_free = 0;
    return CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hviper, ST_HVIPER, SP_HVIPER, SP_HVIPER, ACT_HYPER, 0, ROW_SW_SET,
     hviper_cond},
    {com_nml_ck, &com_timeflip, ST_TIMEFLIP, SP_TIMEFLIP, SP_TIMEFLIP, ACT_HYPER, 0, ROW_SW_SET,
     timeflip_cond},
    {com_nml_ck, &com_psycharge, ST_PSYCHARGE, SP_PSYCHARGE, SP_PSYCHARGE, ACT_SPECIAL, 0, 0,
     nullptr},
    {com_nml_ck, &com_psimitar, ST_PSIMITAR, SP_PSIMITAR, SP_PSIMITAR, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_viper, ST_VIPER, SP_VIPER, SP_VIPER, ACT_SPECIAL, 0, ROW_SW_SET, viper_cond},
    {com_nml_ck, &com_crackdown, ST_CRACKDOWN, SP_CRACKDOWN, SP_CRACKDOWN, ACT_SPECIAL, 0,
     ROW_SW_SET, nullptr},
    {com_nml_ck, &com_electrap, ST_ELECTRAP, SP_ELECTRAP, SP_ELECTRAP, ACT_SPECIAL, 0, ROW_SW_SET,
     electrap_cond},
};
/* A delayed hyper chains in without the flags the commands look at. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hviper, ST_HVIPER, SP_HVIPER, SP_HVIPER, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_timeflip, ST_TIMEFLIP, SP_TIMEFLIP, SP_TIMEFLIP, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL17_SET_CMD, PL17_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    if (!chr_taunt_ck(p, &taunt)) return 0;
    local(p)->taunt_cnt = 0;
    return 1;
}
/* The snapback's flash on the action flag 15. */
static s32 snap_flash(Work* w)
{
    if (w->frame.flag != 15) return 0;
    w->frame.flag = 0;
    return 1;
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL17_ATCK_SNAPBACK,
                             PL17_SET_SPEC,
                             PL17_SP_SNAPBACK,
                             {26.666666f, 85.71428f},
                             0.0f,
                             SNAP_END_FIRST,
                             0,
                             snap_flash};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl17_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl17_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- the beam level ---------------------------------------------------------------------------
   Both beams grow while the punches are pressed (a CPU and a team hyper draw for it); each
   level falls alone a while after its last rise. The point member alone keeps it. */
static const u8 beam_lv_time[4] = {60, 10, 8, 4};
static void beam_lv_ck(PlayerWork* p, Local* l)
{
    if (p->team_pos != 0) return;
    if (l->beam_lv_time == 0) {
        if (l->beam_lv > 0) l->beam_lv--;
        l->beam_lv_time = CHR_ROW(beam_lv_time, static_cast<u32>(l->beam_lv));
    }
    l->beam_lv_time--;
    bool up;
    if (p->cpu)
        up = (Rnd() & 7) == 0;
    else if (vs_sys_work.team_sides)
        up = (Rnd() & 1) == 1;
    else
        up = (p->sw_new & C_P) != 0;
    if (!up) return;
    if (l->beam_lv <= 2) l->beam_lv++;
    l->beam_lv_time = CHR_ROW(beam_lv_time, static_cast<u32>(l->beam_lv));
}

/* ---- normal attacks, launcher, dashes ------------------------------------------------------- */

/* The heavy standing punch: a fist from a portal on flag 2, its pieces on flag 3, and on flag
   4 the punch again while heavy punch was pressed (at most three times); its recovery waits on
   flag 5 by the repeats made. */
static const s16 hp_time_tbl[5] = {8, 15, 16, 31, 32};
enum { HP_INIT, HP_LOOP, HP_END };
static bool hp_recover(PlayerWork* p, u8 moved)
{
    if (p->frame.flag != 5 && !(moved & 0x80)) return false;
    if (--p->timer < 0 || (moved & 0x80)) pl_stand_ret(p);
    return true;
}
static void hp_loop(PlayerWork* p, Local* l)
{
    const u8 moved = pl_char_move(p);
    if (hp_recover(p, moved)) return;
    if (p->sw_mnew & IN_HP) l->hp_press++;
    switch (p->frame.flag) {
    case 2:
        p->frame.flag = 0;
        shl17_06_set(p, SHL17_06_STAND);
        pls17_06_set(p, 0);
        pl_se_req(p, 36);
        return;
    case 3:
        p->frame.flag = 0;
        pls17_06_set(p, 3);
        return;
    case 4:
        p->frame.flag = 0;
        if (l->hp_repeat > 2) {
            p->routine_no[3] = HP_END;
            p->timer = CHR_ROW(hp_time_tbl, static_cast<u32>(l->hp_repeat));
            return;
        }
        if (p->cpu ? (Rnd() & 1) == 1 : l->hp_press > 0) {
            pl_char_set(p, PL17_SET_STAND_P, PL17_HP_REPEAT);
            l->hp_repeat++;
        }
        l->hp_press = 0;
        p->timer = CHR_ROW(hp_time_tbl, static_cast<u32>(l->hp_repeat));
        return;
    default:
        return;
    }
}
static void hp_move(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[3]) {
    case HP_INIT:
        p->routine_no[3] = HP_LOOP;
        l->hp_press = l->hp_repeat = 0;
        p->timer = 0;
        hp_loop(p, l);
        return;
    case HP_LOOP:
        hp_loop(p, l);
        return;
    default:
        hp_recover(p, pl_char_move(p));
        return;
    }
}
static void crouch_hp_move(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (p->frame.flag == 2) {
        p->frame.flag = 0;
        shl17_06_set(p, SHL17_06_CROUCH);
        pls17_06_set(p, 1);
    } else if (p->frame.flag == 3) {
        p->frame.flag = 0;
        pls17_06_set(p, 4);
    }
}
static void jump_hp_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (p->frame.flag == 2) {
        p->frame.flag = 0;
        shl17_06_set(p, SHL17_06_JUMP);
        pls17_06_set(p, 2);
        p->spd[1] = 8.333333f;
        p->acc[1] = -1.5625f;
    } else if (p->frame.flag == 3) {
        p->frame.flag = 0;
        pls17_06_set(p, 5);
    }
}
/* The heavy standing kick with the lever forward: it stops on flags 1 and 4 (left set), steps
   on 2 and 3 with dust on 3. */
static void hk_fwd_move(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    switch (p->frame.flag) {
    case 1:
    case 4:
        chr_speeds_clr(p);
        break;
    case 2:
        p->frame.flag = 0;
        p->spd[0] = chr_fwd(p, 2.0f);
        break;
    case 3: {
        p->frame.flag = 0;
        p->spd[0] = chr_fwd(p, 0.4f);
        static const f32 dust[2] = {52.0f, 0.0f};
        dust_ofs_set(p, dust, 1.0f, 1.0f);
        break;
    }
    default:
        break;
    }
    chr_motion_x(p);
}
static const ChrNmlLever nml_lever[] = {
    {NML_STAND,
     1,
     2,
     C_F,
     {PL17_SET_STAND_K, PL17_HK_FORWARD, PL17_ATCK_HK_FORWARD, HK_TBL, 0, NML_NO_SE, hk_fwd_move}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (auto& stance : t.row)
        for (auto& kind : stance)
            for (ChrNml& n : kind) n.flags |= NML_NO_SE;
    t.row[NML_STAND][0][2].move = hp_move;
    t.row[NML_CROUCH][0][2].move = crouch_hp_move;
    t.row[NML_JUMP][0][2].move = jump_hp_move;
    t.lever = nml_lever;
    t.levers = 1;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl17_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
static s32 pl17_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL17_SET_CMD, PL17_CMD_UPPER, PL17_ATCK_UPPER, 21, 5, 0};
static s32 pl17_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* The dash brakes to a stop (the brake never turns it round); its run waits for the
   take-off's flag to clear, lays its dust and runs in that frame. The back dash runs in its
   first frame, after a step of its own, then slides to its stop's end. Run speed, braking,
   frames; stop speed, braking, animation; wait; rule. */
static const ChrDash dash_tbl[2] = {
    {18.333332f, -0.625f, 12, 0.0f, -0.625f, PL17_SET_DASH, PL17_DASH_STOP, 1,
     DASH_RUN_NOW | DASH_RUN_DUST | DASH_BRAKE | DASH_STOP_ACC | DASH_END | DASH_END_ALL |
         DASH_END_CLR},
    {-9.166666f, 0.0f, 8, 0.0f, 0.20833333f, PL17_SET_DASH, PL17_NOKI_STOP, 0,
     DASH_STOP_ACC | DASH_END | DASH_END_ALL | DASH_END_CLR},
};
static s32 pl17_dash(PlayerWork* p)
{
    return chr_dash(p, &dash_tbl[0]);
}
static s32 pl17_noki(PlayerWork* p)
{
    return chr_dash(p, &dash_tbl[1]);
}

/* ---- entrance, win poses, tag-in kick, team slots --------------------------------------------
   Two entrances by Rnd: the plain one, and a fall out of a portal's sign that fades in. Each
   steps on the player's param. */
enum { AP_INIT, AP_MOVE };
static void appear_00(PlayerWork* p)
{
    if (p->param == 0) {
        p->param = 1;
        p->disp_on = 1;
        pl_char_set(p, PL17_SET_APPEAR, 0);
        pl_voice_req(p, 10);
        return;
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
}
enum { A1_INIT, A1_FADE, A1_FALL, A1_LAND };
static void appear_01(PlayerWork* p)
{
    switch (p->param) {
    case A1_INIT:
        p->param = A1_FADE;
        p->disp_on = 1;
        pl_char_set(p, PL17_SET_APPEAR, 1);
        p->trnsl = 0.2f;
        p->pos[1] += 100.0f;
        p->posture = 2;
        pls17_04_set(p, PLS17_04_APPEAR);
        return;
    case A1_FADE: {
        const u8 moved = pl_char_move(p);
        if (p->frame.flag == 2 || (moved & 0x80)) {
            p->frame.flag = 0;
            p->param = A1_FALL;
            p->trnsl = 1.0f;
            p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
            p->acc[1] = PL_GRAVITY;
        }
        if (p->frame.flag == 3) p->trnsl += 0.016f;
        return;
    }
    case A1_FALL:
        pl_char_move(p);
        chr_motion_y(p);
        if (!(p->floor_y > p->pos[1])) return;
        p->param = A1_LAND;
        chr_speeds_clr(p);
        p->pos[1] = p->floor_y;
        pl_char_set(p, PL17_SET_LAND, PL17_LAND);
        land_ef_set(p->pos, 0);
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[1]++;
        p->trnsl = 1.0f;
        chr_speeds_clr(p);
        chr_land(p, 0, LAND_BARE);
        return;
    }
}
static ChrFn* const appear_move_jmp[2] = {appear_00, appear_01};
static s32 pl17_appear(PlayerWork* p)
{
    if (p->routine_no[2] == AP_INIT) {
        p->routine_no[2] = AP_MOVE;
        p->routine_no[3] = Rnd() & 1;
    }
    CHR_PICK(appear_move_jmp, p->routine_no[3] & 1u, appear_00)(p);
    return 0;
}

/* The win kind: the first button held, else drawn. */
static const u8 win_type_tbl[16] = {5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10};
/* Poses 0 and 1 ask the win's end themselves too. */
static void win_00(PlayerWork* p)
{
    chr_win_stand(p, PL17_SET_WIN, PL17_WIN_0, WS_COLOR_KEEP);
    if (chr_win_move(p)) return;
    if (chr_sig(p)) pl_voice_req(p, 16);
}
static void win_01(PlayerWork* p)
{
    chr_win_stand(p, PL17_SET_WIN, PL17_WIN_1, WS_COLOR_KEEP);
    chr_win_move(p);
}
static void win_02(PlayerWork* p)
{
    chr_win_stand(p, PL17_SET_WIN, PL17_WIN_2, WS_COLOR_KEEP);
    pl_char_move(p);
}
static ChrFn* const win_jmp[11] = {win_00, win_00, win_00, win_02, win_02, win_01,
                                   win_01, win_01, win_00, win_00, win_00};
static s32 pl17_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 0;
    if (p->param == 0) p->param = chr_win_type(p, win_type_tbl);
    CHR_PICK_DATA(win_jmp, p->param, win_00)(p);
    return 0;
}

static void t_kick_land(PlayerWork* p)
{
    pl_voice_req(p, 13);
}
static const ChrTKick t_kick = {30.0f,        4.285714f,
                                -0.8035714f,  PL17_ATCK_T_KICK,
                                PL17_SET_CMD, PL17_CMD_T_KICK,
                                PL17_SET_CMD, PL17_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST,
                                0.0f,         0.0f,
                                t_kick_land,  1};
static s32 pl17_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static const ChrTeam team = {{SP_HVIPER, SP_HVIPER, SP_HVIPER},
                             {SP_VIPER, SP_PSIMITAR, SP_ELECTRAP},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_LIGHT}};
static const ChrTeam zero = {{SP_HVIPER, SP_HVIPER, SP_HVIPER},
                             {SP_VIPER, SP_PSIMITAR, SP_CRACKDOWN},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};
static s32 pl17_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl17_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
static s32 pl17_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero);
}

/* ---- throws -----------------------------------------------------------------------------------
   The kick throws (kinds 0 and 1) and the electric grab's throw (kind 2, made by the
   special). */
enum { TH_K, TH_NONE, TH_PSY, TH_KINDS };
static PlayerWork* pl17_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr; /* crouching never throws */
    const bool air = airborne(p);
    p->dir = static_cast<u8>((p->atck_lever >> 10) & (air ? 7 : 3)); /* the air's with down */
    if (!p->dir || !p->atck_kick || !p->heavy_sw) return nullptr;
    if (air && !(p->pos[1] > 137.14285f)) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = TH_K;
    return v;
}
static void nml_k_set(PlayerWork* p, PlayerWork*)
{
    if (p->atck_lever & C_F) {
        chr_turn(p, TURN_SHOWN);
    }
    static const f32 ofs[2] = {-83.33333f, 147.85713f};
    nage_hit_set(p, ofs);
    scr_excep_set(p, 5, 5);
    chr_speeds_clr(p);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    pl_char_set(p, PL17_SET_THROW, airborne(p) ? PL17_TH_K_AIR : PL17_TH_K);
}
static void psycharge_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {-123.33333f, 162.85713f};
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
    p->catch_cnt = 10;
    pl_char_set(p, PL17_SET_THROW, PL17_TH_PSY);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {nml_k_set, nml_k_set, psycharge_set};
static void pl17_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3Fu, catch_set_none)(p, v);
}

/* The kick throw: a frame's byte 11 steps the thrower back; the flag lets the victim fly off,
   then a frame marker ends the throw (the animation's end stands for either). */
static void nml_k_catch(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.trigger) {
        p->pos[0] -= chr_fwd(p, p->frame.trigger * KX);
        p->frame.trigger = 0;
    }
    if (p->routine_no[2] == 0) {
        if (!chr_wait_flag(p, moved)) return;
        p->routine_no[2] = 1;
        if (airborne(p)) p->acc[1] = PL_GRAVITY;
        if (PlayerWork* v = chr_victim(p)) {
            chr_throw_mark(p, v, 1, PL17_ATCK_THROW);
            v->face = p->face;
        }
        scr_excep_set(p, 0, 0);
        return;
    }
    if (chr_sig_or_end(&p->frame.jump, moved)) neutral(p);
}
static void no_catch(PlayerWork*) {}

/* The electric grab's throw: shocks on bit 3 of the flag, the bursting point on 2, its hold
   flash on frame byte 17 = 15, the victim blown away on another flag, the stand on 4 (or at the
   animation's end). */
static void psycharge_catch_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    PlayerWork* v = chr_victim(p);
    PlayerWork* e = p->opp;
    if (p->frame.flag & 0x08) {
        p->frame.flag = 0;
        if (v) {
            chr_hit_by(v, p);
            v->atck_no = PL17_ATCK_PSY_HIT;
        }
        if (e) {
            e->elem_now = e->elem_old = 3;
            dm00_04_set(e);
        }
        catch_damage(p);
    }
    if (p->frame.flag == 2) {
        const f32 at[3] = {p->pos[0] + chr_fwd(p, 140.0f), p->pos[1] + 204.0f, p->pos[2]};
        pls17_03_set(p, PLS17_03_POINT);
        burst_set(p, at, 1, 0x91);
        p->frame.flag = 0;
        if (e) thunder_spark_set(e);
    }
    if (static_cast<u8>(p->frame.hold[1]) == 15) {
        p->frame.hold[1] = 0;
        p->frame.flag = 0;
        pls17_03_set(p, PLS17_03_BURST);
    }
    if (p->frame.flag == 4 || (moved & 0x80)) {
        p->frame.flag = 0;
        pls17_03_set(p, PLS17_03_HOLD);
        pl_stand_ret(p);
        return;
    }
    if (p->frame.flag) {
        scr_excep_set(p, 0, 0);
        p->frame.flag = 0;
        if (v) {
            chr_throw_mark(p, v, 1, PL17_ATCK_PSY_LET);
        }
    }
}
static void psycharge_catch(PlayerWork* p)
{
    if (p->routine_no[2] == 0) p->routine_no[2] = 1;
    psycharge_catch_move(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_k_catch, no_catch, psycharge_catch};
static s32 pl17_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3Fu, std_catch_none)(p);
    return 0;
}
/* Every kind: the victim at its thrower's throw position. */
static void pl17_hold(PlayerWork*, PlayerWork* v)
{
    if (PlayerWork* t = chr_victim(v)) catch_pos_set(t, v);
}

/* ---- special moves --------------------------------------------------------------------------- */

/* hviper: the start (s_pl17_hit.cpp), the flash, the hyper chain while the pose holds 136
   frames, the end. */
enum { HV_INIT, HV_MOVE, HV_WAIT, HV_END };
static void hviper_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    chr_motion(p);
    land_ck(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        if (!chr_hyper_start(p, -104.0f, 255.0f, 1)) return;
    }
    if (!(moved & 0x80)) return;
    p->routine_no[2] = HV_WAIT;
    const bool air = airborne(p);
    if (!air) p->posture = 0;
    /* The layer keeps the pose it was made in. */
    pl_char_set(p, PL17_SET_HYPER, air ? PL17_HY_VIPER_AIR_POSE : PL17_HY_VIPER_POSE);
    pls17_01_set(p, air ? 1 : 0);
    shl17_03_set(p);
    p->timer2 = 135;
}
static void sp_hviper(PlayerWork* p, Local* l)
{
    beam_lv_ck(p, l);
    switch (p->routine_no[2]) {
    case HV_INIT:
        hviper_init(p, l);
        hviper_move(p);
        return;
    case HV_MOVE:
        hviper_move(p);
        return;
    case HV_WAIT:
        pl_char_move(p);
        chr_motion(p);
        land_ck(p);
        chr_hyper_keep(p);
        if (--p->timer2 >= 0) return;
        p->routine_no[2] = HV_END;
        if (airborne(p)) {
            pl_char_set(p, PL17_SET_HYPER, PL17_HY_VIPER_AIR_END);
            p->acc[1] = PL_GRAVITY;
        } else {
            pl_char_set(p, PL17_SET_HYPER, PL17_HY_VIPER_END);
        }
        return;
    default:
        chr_hyper_close(p);
        chr_motion(p);
        if (!airborne(p)) {
            land_ck(p);
            if (!chr_play_stand(p)) return;
        } else {
            pl_char_move(p);
            if (!land_ck(p)) return;
            pl_jump_ret(p);
        }
        p->lw[0] = 0;
        return;
    }
}

/* timeflip: the pose holds while the time-flip shot has not caught, missed or ended (the
   shot clears the wait flag); the gate behind the player makes the shot when it has opened.
   A gate or a shot the pool had no room for lets the pose end as well. */
enum { TF_INIT, TF_MOVE };
static void sp_timeflip(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] == TF_INIT) {
        p->routine_no[2] = TF_MOVE;
        p->routine_no[3] = 0;
        sp_stand_set(p);
        pl_char_set(p, PL17_SET_HYPER, PL17_HY_FLIP);
        chr_arm(p, PL17_ATCK_FLIP);
        chr_delay_freeze(p);
        pl_voice_req(p, 23);
        l->flip_wait = 1;
        return;
    }
    chr_hyper_keep(p);
    if (p->routine_no[3] == 0) chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    if (l->flip_wait == 0 || (p->routine_no[3] && !chr_link_get(&l->gate) && !l->flip_shot)) {
        l->flip_wait = 0;
        pl_stand_ret(p);
        return;
    }
    if (p->frame.flag == 2) {
        chr_freeze_clr(p);
        p->frame.flag = 0;
    }
    /* One flash a time flip (a pose that loops must not pay again); the animation's end
       stands for a flash the data never flags. */
    if (p->frame.flag == 1 || ((moved & 0x80) && p->routine_no[3] == 0)) {
        p->frame.flag = 0;
        if (p->routine_no[3]) return;
        const u8 keep = p->freeze_move;
        if (!chr_hyper_start(p, -16.666666f, 210.0f, 1)) {
            l->flip_wait = 0;
            return;
        }
        p->freeze_move = keep;
        chr_freeze_keep(p);
        p->routine_no[3] = 1;
        chr_link_set(&l->gate, pls17_04_set(p, PLS17_04_GATE));
        pls17_04_set(p, PLS17_04_SIGN);
    }
}

/* psycharge: the grab's blow; a connection the grab may take turns into its throw (no
   escape), a miss plays out with its flash. */
enum { PC_INIT, PC_MOVE, PC_END };
static void psycharge_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        pl_voice_req(p, 3);
        p->routine_no[2] = PC_END;
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_PSY_MISS);
        return;
    }
    if (!p->hit_flag || !pl_sp_catch_ck(p)) return;
    const HitWork* h = hit_w(p);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    if (!v) return;
    pl_voice_req(p, 5);
    p->throw_attr = 0xC2;
    if (p->opp) p->opp->throw_attr = 0xC2;
    pl_catch_set(p, v);
}
static void sp_psycharge(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case PC_INIT:
        p->routine_no[2] = PC_MOVE;
        sp_stand_set(p);
        chr_arm(p, PL17_ATCK_PSY);
        pl_gauge_add(p, 5);
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_PSY);
        psycharge_move(p);
        return;
    case PC_MOVE:
        psycharge_move(p);
        return;
    default:
        if (chr_play_stand(p)) return;
        if (p->frame.flag == 2) {
            p->frame.flag = 0;
            pls17_03_set(p, PLS17_03_MISS);
        }
        return;
    }
}

/* psimitar: the wind-up, the rise that throws the blade on flag 3, the top, the fall and the
   landing, each by the strength. */
enum { PS_INIT, PS_MOVE, PS_RISE, PS_TOP, PS_FALL, PS_END };
struct Spd2 {
    f32 x, y;
};
static const Spd2 psimitar_spd[2] = {{13.333333f, 21.42857f}, {20.0f, 34.285713f}};
static const Spd2 psimitar_acc[2] = {{-0.7291666f, -1.6071428f}, {-0.7291666f, -1.6071428f}};
static void psimitar_move(PlayerWork* p)
{
    const u8 sw = chr_sw_lv(p);
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = PS_RISE;
        pl_air_set(p);
        p->spd[0] = chr_fwd(p, psimitar_spd[sw].x);
        p->spd[1] = psimitar_spd[sw].y;
        p->acc[0] = chr_fwd(p, psimitar_acc[sw].x);
        p->acc[1] = psimitar_acc[sw].y;
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_BLADE_RISE + sw);
        chr_arm(p, sw ? PL17_ATCK_RISE_H : PL17_ATCK_RISE_L);
    }
    if (static_cast<u8>(p->frame.hold[1]) == 1) {
        p->frame.hold[1] = 0;
        chr_arm(p, sw ? PL17_ATCK_BLADE_H : PL17_ATCK_BLADE_L);
    }
}
static void sp_psimitar(PlayerWork* p, Local* l)
{
    const u8 sw = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case PS_INIT:
        psimitar_init(p, l);
        psimitar_move(p);
        return;
    case PS_MOVE:
        psimitar_move(p);
        return;
    case PS_RISE:
        chr_motion(p);
        pl_char_move(p);
        if (p->frame.flag == 3) {
            p->frame.flag = 0;
            shl17_02_set(p);
        }
        if (!(p->spd[1] < 8.0f)) return;
        p->routine_no[2] = PS_TOP;
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_BLADE_TOP);
        p->spd[0] = p->acc[0] = 0.0f;
        return;
    case PS_TOP:
        chr_motion(p);
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = PS_FALL;
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_BLADE_FALL + sw);
        return;
    case PS_FALL:
        pl_char_move(p);
        chr_motion(p);
        if (!(p->floor_y > p->pos[1])) return;
        p->routine_no[2] = PS_END;
        chr_land(p, 0);
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_BLADE_LAND + sw);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* viper: the start (s_pl17_hit.cpp), the chain beam at the start's end, held 15 or 41
   frames, the end. On the ground or in the air. */
enum { VP_INIT, VP_MOVE, VP_WAIT, VP_END };
static void viper_move(PlayerWork* p)
{
    chr_motion(p);
    land_ck(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = VP_WAIT;
    if (airborne(p)) {
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_VIPER_AIR_POSE);
        pls17_00_set(p, 1);
    } else {
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_VIPER_POSE);
        pls17_00_set(p, 0);
    }
    shl17_00_set(p);
    p->timer2 = chr_sw_lv(p) ? 40 : 14;
    p->sp_window = 16;
}
static void sp_viper(PlayerWork* p, Local* l)
{
    beam_lv_ck(p, l);
    switch (p->routine_no[2]) {
    case VP_INIT:
        viper_init(p, l);
        viper_move(p);
        return;
    case VP_MOVE:
        viper_move(p);
        return;
    case VP_WAIT:
        chr_motion(p);
        land_ck(p);
        pl_char_move(p);
        if (--p->timer2 >= 0) return;
        p->routine_no[2] = VP_END;
        if (airborne(p)) {
            pl_char_set(p, PL17_SET_SPEC, PL17_SP_VIPER_AIR_END);
            p->acc[1] = PL_GRAVITY;
        } else {
            pl_char_set(p, PL17_SET_SPEC, PL17_SP_VIPER_END);
        }
        return;
    default:
        chr_motion(p);
        land_ck(p);
        if (!(pl_char_move(p) & 0x80)) return;
        neutral(p);
        p->lw[0] = 0;
        return;
    }
}

/* crackdown: the wind-up (s_pl17_hit.cpp), the dash until its time, the opponent within 90
   or a connection, then the stop that sends the shock wave on flag 2. */
enum { CD_INIT, CD_MOVE, CD_DASH, CD_END };
static void sp_crackdown(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case CD_INIT:
        crackdown_init(p, l);
        crackdown_move(p, l);
        return;
    case CD_MOVE:
        crackdown_move(p, l);
        return;
    case CD_DASH: {
        pl_char_move(p);
        brake_move(p);
        const bool out = --p->timer <= 0;
        const PlayerWork* e = p->opp;
        const bool near = e && std::fabs(e->pos[0] - p->pos[0]) <= 90.0f;
        if (!out && !near && !p->hit_flag) return;
        p->routine_no[2] = CD_END;
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_CRACK_END + chr_sw_lv(p));
        p->spd[0] = chr_fwd(p, 4.0f);
        p->acc[0] = chr_fwd(p, -0.2f);
        return;
    }
    default:
        brake_move(p);
        if (chr_play_stand(p)) return;
        switch (p->frame.flag) {
        case 3:
            p->frame.flag = 0;
            return;
        case 4:
            p->frame.flag = 0;
            p->spd[0] = p->acc[0] = 0.0f;
            return;
        case 2:
            p->frame.flag = 0;
            shl17_04_set(p);
            return;
        default:
            return;
        }
    }
}

/* electrap: the trap on the action flag, its kick held or already let go. */
enum { ET_INIT, ET_MOVE };
static void electrap_move(PlayerWork* p, Local* l)
{
    chr_motion(p);
    land_ck(p);
    if (pl_char_move(p) & 0x80) {
        neutral(p);
        return;
    }
    if (!chr_sig(p)) return;
    l->trap_free = l->trap_kick == 0 ? 1 : 0;
    if (shl17_01_set(p, airborne(p) ? 2 : 0)) l->trap_on = 1;
}
static void sp_electrap(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] == ET_INIT) {
        p->routine_no[2] = ET_MOVE;
        pl_gauge_add(p, 5);
        chr_arm(p, PL17_ATCK_TRAP_SHOCK);
        u8 no = PL17_SP_TRAP;
        if (airborne(p)) {
            air_start(p);
            no = PL17_SP_TRAP_AIR;
        } else {
            sp_stand_set(p);
        }
        pl_char_set(p, PL17_SET_SPEC, no);
        pl_voice_req(p, 5);
    }
    electrap_move(p, l);
}

/* The taunt: its loop again for every start pressed in it (a CPU draws for one). */
enum { CH_INIT, CH_MOVE, CH_LOOP, CH_END };
static void sp_chouhatsu(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case CH_INIT:
        p->routine_no[2] = CH_MOVE;
        chr_sp_stand_set(p);
        pl_char_set(p, PL17_SET_CMD, PL17_CMD_TAUNT);
        [[fallthrough]];
    case CH_MOVE:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = CH_LOOP;
        pl_char_set(p, PL17_SET_CMD, PL17_CMD_TAUNT_LOOP);
        return;
    case CH_LOOP:
        if (p->sw_new & IN_START) l->taunt_cnt++;
        if (!(pl_char_move(p) & 0x80)) return;
        if (p->cpu) l->taunt_cnt = (Rnd() & 1) == 1 ? 1 : 0;
        if (l->taunt_cnt > 0) {
            pl_char_set(p, PL17_SET_CMD, PL17_CMD_TAUNT_LOOP);
        } else {
            p->routine_no[2] = CH_END;
            pl_char_set(p, PL17_SET_CMD, PL17_CMD_TAUNT_END);
        }
        l->taunt_cnt = 0;
        return;
    default:
        chr_play_stand(p);
        return;
    }
}
static void sp_snapback(PlayerWork* p, Local*)
{
    chr_sp_snapback(p, &snap);
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p, Local*)
{
    chr_neutral(p);
}
typedef void SpFn(PlayerWork* p, Local* l);
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_hviper,    /* 0 */
    sp_timeflip,  /* 1 */
    sp_psycharge, /* 2 */
    sp_psimitar,  /* 3 */
    sp_viper,     /* 4 */
    sp_crackdown, /* 5 */
    sp_electrap,  /* 6 */
    sp_chouhatsu, /* 7 */
    sp_snapback,  /* 8 */
};
static s32 pl17_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}
} /* namespace pl17 */
} /* namespace GAME_NS */
