/* Character 0x3A's move file: its handler table, its commands and the order it checks them
   in, its tables, the main handler (the cooldown, the armour's timer, the low-vitality
   smoke, the tackle's window), the ordinary moves, the throws, then its special and hyper
   moves by the move table that the assist type picks a row of. The moves send the
   character's companion pieces and shots (shl3a_00-04) and its effects (pls3a_00-03). */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl3a.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_combo.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_main.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace GAME_NS {
namespace pl3a {
static s32 pl3a_main(PlayerWork* p);
static s32 pl3a_com_ck(PlayerWork* p);
static s32 pl3a_atck_set(PlayerWork* p);
static s32 pl3a_atck(PlayerWork* p);
static s32 pl3a_dash(PlayerWork* p);
static s32 pl3a_noki(PlayerWork* p);
static s32 pl3a_appear(PlayerWork* p);
static s32 pl3a_win(PlayerWork* p);
static s32 pl3a_sp_atck(PlayerWork* p);
static PlayerWork* pl3a_catch_ck(PlayerWork* p);
static void pl3a_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl3a_catch(PlayerWork* p);
static void pl3a_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl3a_delay_ck(PlayerWork* p);
static s32 pl3a_t_kick(PlayerWork* p);
static s32 pl3a_upper(PlayerWork* p);
static s32 pl3a_sp_unison(PlayerWork* p);
static s32 pl3a_sp_assist(PlayerWork* p);

static PlTblFn* const pl3a_tbl[PLT_USED] = {
    PLT_FN(pl3a_main),      /*  0 */
    PLT_FN(pl3a_com_ck),    /*  1 */
    PLT_FN(pl3a_atck_set),  /*  2 */
    PLT_FN(pl3a_atck),      /*  3 */
    PLT_FN(pl3a_dash),      /*  4 */
    PLT_FN(pl3a_noki),      /*  5 */
    PLT_FN(pl3a_appear),    /*  6 */
    PLT_FN(pl3a_win),       /*  7 */
    PLT_FN(pl3a_sp_atck),   /*  8 */
    PLT_FN(pl3a_catch_ck),  /*  9 */
    PLT_FN(pl3a_catch_set), /* 10 */
    PLT_FN(pl3a_catch),     /* 11 */
    PLT_FN(pl3a_hold),      /* 12 */
    PLT_FN(pl3a_delay_ck),  /* 13 */
    PLT_FN(pl3a_t_kick),    /* 14 */
    PLT_FN(pl3a_upper),     /* 15 */
    PLT_FN(pl3a_sp_unison), /* 16 */
    PLT_FN(pl3a_sp_unison), /* 17: the combined super as the team super */
    PLT_FN(pl3a_sp_assist), /* 18 */
    PLT_FN(pl3a_sp_assist), /* 19: the partner's entry attack as the assist */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    PLT_FN(pl3a_ko_set),    /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr u16 HYPER_FLAGS = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr u16 C_START = 0x8000;
static constexpr auto com_fire = com_nml(3, 0, SP_FIRE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_engo = com_nml(3, COM_GROUND, SP_ENGO, {C_D, C_DB, C_B, C_P});
static constexpr auto com_lunch = com_nml(3, HYPER_FLAGS, SP_LUNCH, {C_D, C_DF, C_F, C_P});
static constexpr auto com_king = com_nml(3, HYPER_FLAGS, SP_KING, {C_D, C_DF, C_F, C_K});
static constexpr auto com_engo_k = com_nml(3, COM_GROUND, SP_ENGO_K, {C_D, C_DB, C_B, C_K});
/* The start button is no attack button: the last step takes any change of it. */
static constexpr auto com_plane =
    com_nml(3, COM_GROUND | COM_NOW, SP_PLANE, {C_D, C_DF, C_F, C_START});
static constexpr auto com_bull = com_nml(3, COM_GROUND, SP_BULL, {C_D, C_DF, C_F, C_K});
enum {
    ST_FIRE = 2,
    ST_ENGO = 3,
    ST_LUNCH = 4,
    ST_KING = 5,
    ST_ENGO_K = 6,
    ST_BULL = 7,
    ST_PLANE = 8,
};

/* The engos and the lunch wait for the pieces on the screen (the cooldown they keep up). */
static s32 cooled(PlayerWork* p)
{
    return local(p)->com_wait <= 0;
}
static s32 engo_cond(PlayerWork* p)
{
    return cooled(p) ? CK_GO : CK_REFUSE;
}
static s32 lunch_cond(PlayerWork* p)
{
    if (!cooled(p)) return CK_REFUSE;
    p->disp_on = 1;
    return CK_GO;
}
static void armor_on(PlayerWork* p, s32 time)
{
    p->armor = 0x80;
    pl_words(p)->armor_time = time;
}
static s32 king_cond(PlayerWork* p)
{
    p->disp_on = 1;
    armor_on(p, 10);
    return CK_GO;
}
static s32 lunch_delay_cond(PlayerWork* p)
{
    p->disp_on = 1;
    return CK_GO;
}
static s32 king_delay_cond(PlayerWork* p)
{
    p->disp_on = 1;
    armor_on(p, 60);
    return CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_lunch, ST_LUNCH, SP_LUNCH, SP_LUNCH, ACT_HYPER, 1, 0, lunch_cond},
    {com_nml_ck, &com_king, ST_KING, SP_KING, SP_KING, ACT_HYPER, 1, 0, king_cond},
    {com_nml_ck, &com_plane, ST_PLANE, SP_PLANE, SP_PLANE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_fire, ST_FIRE, SP_FIRE, SP_FIRE, ACT_SPECIAL, 0, ROW_SW_SET | ROW_ONCE_A_JUMP,
     nullptr},
    {com_nml_ck, &com_bull, ST_BULL, SP_BULL, SP_BULL, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_engo_k, ST_ENGO_K, SP_ENGO_K, SP_ENGO_K, ACT_SPECIAL, 0, ROW_SW_SET,
     engo_cond},
    {com_nml_ck, &com_engo, ST_ENGO, SP_ENGO, SP_ENGO, ACT_SPECIAL, 0, ROW_SW_SET, engo_cond},
};

/* Offered while the point's hyper runs. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_lunch, ST_LUNCH, SP_LUNCH, SP_LUNCH, ACT_HYPER, 1, 0, lunch_delay_cond},
    {com_nml_ck, &com_king, ST_KING, SP_KING, SP_KING, ACT_HYPER, 1, 0, king_delay_cond},
};

/* The snapback: crouching, the flash on any flag, then steps forward on frame byte 11. */
static void snap_step(PlayerWork* p)
{
    if (p->routine_no[2] == 2 && p->frame.trigger) p->pos[0] += chr_obj_fwd(p, 6.6666665f);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL3A_ATCK_SNAPBACK,
                             PL3A_SET_HYPER,
                             PL3A_HY_SNAPBACK,
                             {-46.666668f, 34.285713f},
                             0.0f,
                             SNAP_CROUCH,
                             0,
                             nullptr,
                             snap_step,
                             0,
                             0xFF};
/* The taunt, or the tackle inside its window (the window then spent). */
static u8 taunt_pick(PlayerWork* p)
{
    Local* l = local(p);
    if (l->tackle_time <= 0) return SP_CHOUHATSU;
    l->tackle_time = 0;
    return SP_TACKLE;
}
static const ChrTaunt taunt = {SP_CHOUHATSU, PL3A_SET_CMD, 0, 0, taunt_pick};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */
static void nml_step(PlayerWork* p);
/* The table form without sounds; the ground rows scatter particles on their flags and step
   forward on frame byte 11. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++) {
                t.row[st][k][s].flags = NML_NO_SE;
                if (st != NML_JUMP) t.row[st][k][s].move = nml_step;
            }
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrTeam team = {{SP_LUNCH, SP_RKING, SP_LUNCH},
                             {SP_ENGO, SP_FIRE, SP_FIRE},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_LIGHT}};

/* Throws by posture x 2 + the button kind: a standing punch the ground throw (1), an
   airborne punch the air throw (2). */
static const u32 catch_tbl[8] = {1, 0, 0, 0, 2, 0, 0, 0};

/* The bull charge by the strength. */
static const u8 bull_atck[2] = {PL3A_ATCK_BULL, PL3A_ATCK_BULL + 3};
static const s16 bull_hits[2] = {3, 5};
static const f32 bull_spd[2][2] = {{3.3333333f, -0.052083332f}, {10.0f, -0.15625f}};

/* The lunch hyper's piece counts by variety (40 in all; the sixteenth unused). */
static const u8 lunch_cnt_tbl[16] = {5, 4, 5, 4, 5, 4, 2, 1, 1, 1, 2, 1, 2, 2, 1, 0};
static_assert(sizeof lunch_cnt_tbl == sizeof(Local::lunch_cnt));

/* ---- the common steps ---------------------------------------------------------------------- */
void pl3a_stand_ret(PlayerWork* p)
{
    pl_words(p)->armor_time = 0;
    p->armor = 0;
    chr_stand_stop(p);
}
/* One step of the animation; at its end the fighter stands (1). */
static s32 play_stand(PlayerWork* p)
{
    if (!ended(pl_char_move(p))) return 0;
    pl3a_stand_ret(p);
    return 1;
}
/* A particle a frame byte names (kind byte - 1), the byte consumed. */
static void part_set(PlayerWork* p, u8* b)
{
    if (!*b) return;
    shl3a_03_set(p, *b - 1);
    *b = 0;
}
/* Landing: the floor above y. */
static s32 land_ck(PlayerWork* p)
{
    if (!(p->floor_y > p->pos[1])) return 0;
    chr_land(p, 0, LAND_STOP);
    return 1;
}

/* ---- the main handler ---------------------------------------------------------------------- */
static s32 pl3a_main(PlayerWork* p)
{
    Local* l = local(p);
    PlWords* w = pl_words(p);
    if (l->com_wait > 0) l->com_wait--;
    if (p->catch_cnt == 0 && w->armor_time > 0 && --w->armor_time == 0) p->armor = 0;
    /* Tried again every frame until the pool gives a record. */
    if (p->vital <= 31 && !w->low_vit && pls3a_02_set(p, 4)) w->low_vit = 1;
    if (l->tackle_time > 0) l->tackle_time--;
    const PlayerWork* o = p->opp;
    const HitWork* h = hit_w(p);
    if (o && o->kind == 0x10 && o->col_no == p->col_no && p->routine_no[1] == 0 && p->act == 14 &&
        p->act_old == 31 && h && h->dm_atck_no == 63)
        l->tackle_time = 120;
    return 0;
}

/* ---- the handlers -------------------------------------------------------------------------- */
static s32 pl3a_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static s32 pl3a_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    if (p->atck_type == 0 || p->atck_type == 3) {
        part_set(p, &p->frame.flag);
        part_set(p, &p->frame.jump);
    }
    return 0;
}
static s32 pl3a_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}
static void nml_step(PlayerWork* p)
{
    if (play_stand(p)) return;
    part_set(p, &p->frame.flag);
    if (p->frame.trigger) p->pos[0] += chr_obj_fwd(p, 6.6666665f);
}
static s32 pl3a_upper(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_brake_set(p);
        pl_gauge_add(p, 5);
        p->posture = 0;
        chr_arm(p, PL3A_ATCK_UPPER);
        pl_char_set(p, PL3A_SET_CMD, 1);
    }
    if (p->atck_type == 3) pl_smoke_set(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (play_stand(p)) return 0;
    part_set(p, &p->frame.flag);
    return 0;
}
/* The dashes: 30 frames at a fixed speed. The forward dash only sets out on its first
   frame; the back dash moves on it already. */
static void dash_frame(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer <= 0) pl3a_stand_ret(p);
}
static s32 pl3a_dash(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer = 30;
        chr_speeds_clr(p);
        p->spd[0] = p->face ? 10.833333f : -10.833333f;
        return 0;
    }
    dash_frame(p);
    return 0;
}
static s32 pl3a_noki(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer = 30;
        p->spd[0] = chr_obj_fwd(p, -10.833333f);
        p->acc[0] = 0.0f;
    }
    pl_char_move(p);
    chr_motion_x(p);
    if (--p->timer <= 0) pl3a_stand_ret(p);
    return 0;
}
/* The entrance: standing with the running figure, or dropping from above; in a mirror
   match side 0 stands and side 1 drops. */
static s32 pl3a_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0: {
        if (!chr_appear_shown(p)) return 0;
        const PlayerWork* o = p->opp;
        const u32 choice = o && o->kind == 0x3A ? (p->side & 1u) : (Rnd() & 1u);
        if (choice) {
            p->routine_no[2] = 1;
            p->posture = 2;
            p->pos[1] += 548.5714f;
            p->spd[1] = 0.0f;
            p->acc[1] = -0.401786f;
            pl_char_set(p, PL3A_SET_APPEAR, PL3A_APPEAR_FALL);
        } else {
            p->routine_no[2] = 2;
            p->posture = 0;
            pls3a_00_set(p, 0);
            pl_char_set(p, PL3A_SET_APPEAR, PL3A_APPEAR_STAND);
        }
        return 0;
    }
    case 1:
        pl_char_move(p);
        chr_motion_y(p);
        if (!land_ck(p)) return 0;
        p->routine_no[2] = 2;
        scr_quake_set(1);
        pl_se_req(p, 44);
        pl_land_ef_set(p);
        pl_char_set(p, PL3A_SET_APPEAR, PL3A_APPEAR_LAND);
        return 0;
    default:
        if (ended(pl_char_move(p))) p->routine_no[1]++;
        return 0;
    }
}
/* The win poses: won 19/0, or on time at random the fly-off (19/1), which walks off the
   screen and comes back the other way with a plane; lost 19/2. */
static void win_time_ko(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        scr_excep_set(p, 1, 0);
        p->routine_no[3] = vs_sys_work.time_over ? (Rnd() & 1) : 0;
        pl_char_set(p, PL3A_SET_WIN, p->routine_no[3]);
    }
    pl_char_move(p);
    if (p->routine_no[3] == 0) return;
    p->wall_off = p->push_off = 2;
    if (chr_sig(p)) {
        shl3a_02_set(p, 0);
    }
    if (p->frame.jump) p->pos[0] += p->facing ? 10.0f : -10.0f;
    if (!scr_in_x_ck(p)) {
        p->facing ^= 1;
        const u8 r = Rnd() & 1;
        pl_char_set(p, PL3A_SET_WIN, PL3A_WIN_FLY + r);
        shl3a_02_set(p, r);
    }
}
static void lose_time_ko(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL3A_SET_WIN, PL3A_LOSE);
    }
    pl_char_move(p);
}
static ChrFn* const win_jmp[5] = {win_time_ko, lose_time_ko, win_time_ko, lose_time_ko,
                                  lose_time_ko};
static s32 pl3a_win(PlayerWork* p)
{
    if (pl_win_end_ck(p)) {
        scr_excep_clr();
        pl3a_stand_ret(p);
        return 0;
    }
    CHR_PICK_DATA(win_jmp, p->param, lose_time_ko)(p);
    return 0;
}
static PlayerWork* pl3a_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}
/* The tag-in kick: in from above at 30 forward, standing after the landing's pose. */
static s32 pl3a_t_kick(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        pl_color_set(p, 0);
        p->posture = 2;
        p->pos[1] += 137.14285f;
        p->spd[0] = p->face ? 30.0f : -30.0f;
        p->spd[1] = -0.26785713f;
        p->acc[0] = 0.0f;
        p->acc[1] = -0.8035714f;
        chr_arm(p, PL3A_ATCK_T_KICK);
        pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_T_KICK);
        return 0;
    case 1:
        chr_motion(p);
        if (!pl_land_ck(p)) return 0;
        p->routine_no[2] = 2;
        p->frame.time = 1;
        pl_land_ef_set(p);
        pl_char_move(p);
        return 0;
    default:
        if (ended(pl_char_move(p))) pl_stop_stand_ret(p);
        return 0;
    }
}
static s32 pl3a_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl3a_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */
enum { TH_GROUND = 0, TH_AIR = 1 };
/* A heavy punch with the lever to a side, standing (the ground throw) or in the air. */
static PlayerWork* pl3a_catch_ck(PlayerWork* p)
{
    const u32 k = CHR_ROW(catch_tbl, p->posture * 2u + (p->atck_kick ? 1u : 0u));
    const u16 lever = p->atck_lever & 0x0C00;
    if (!k || !lever) return nullptr;
    p->dir = static_cast<u8>(lever >> 10);
    if (!p->heavy_sw) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = static_cast<u8>(k - 1);
    return v;
}
/* The victim posed where the frame shown puts it, the thrower left where it stands. */
static void pose_victim(PlayerWork* p, PlayerWork* v)
{
    f32 at[3];
    std::memcpy(at, p->pos, sizeof at);
    catch_em_pos_set0(p, v);
    std::memcpy(p->pos, at, sizeof at);
}
static void pl3a_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 ofs[2] = {-13.333333f, 34.285713f};
    nage_hit_set(p, ofs);
    scr_excep_set(p, 5, 5);
    pl_char_set(p, PL3A_SET_THROW, p->throw_attr & 63);
    pose_victim(p, v);
    catch_gauge_add(p);
    if ((p->throw_attr & 63) == TH_GROUND) pls3a_00_set(p, 1);
}
static void catch_end(PlayerWork* p)
{
    p->throwing = 0;
    pl3a_stand_ret(p);
}
/* The leap to throw position 3: speeds that reach it in frames frames, with a rise; the
   victim posed at position 1. */
static void catch_leap(PlayerWork* p, s16 frames, f32 rise)
{
    PlayerWork* v = chr_victim(p);
    p->timer = frames;
    if (!v) return;
    f32 at[3];
    std::memcpy(at, p->pos, sizeof at);
    p->frame.hold[0] = 3;
    catch_em_pos_set0(p, v);
    p->posture = 2;
    p->spd[0] = (p->pos[0] - at[0]) / frames;
    p->acc[0] = 0.0f;
    p->acc[1] = -0.8035714f;
    p->spd[1] = (p->pos[1] - at[1]) / frames + rise;
    p->frame.hold[0] = 1;
    catch_em_pos_set0(p, v);
    std::memcpy(p->pos, at, sizeof at);
}
static void p_catch_jump(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    catch_leap(p, 40, 16.071428f);
}
static void p_catch_rise(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    p->timer--;
    if (p->spd[1] >= 0.0f) return;
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_THROW, 1);
}
static void catch_carry(PlayerWork* p)
{
    chr_motion(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_move(p);
    if (PlayerWork* v = chr_victim(p)) catch_em_pos_set0(p, v);
}
static void catch_throw(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.trigger) {
        static const f32 zero[2] = {0.0f, 0.0f};
        p->frame.trigger = 0;
        catch_hit_mark_set(p, zero);
        pl_se_req(p, 2);
    }
    if (!v || chr_sig_or_end(&p->frame.flag, moved)) {
        p->routine_no[2]++;
        if (v) chr_catch_release(p, v, PL3A_ATCK_RELEASE);
        /* Built as the recoil reads: away from its target, by 1/32 of the distance. */
        const f32 tx = p->facing ? p->pos[0] - 266.66666f : p->pos[0] + 266.66666f;
        p->spd[0] = (p->pos[0] - tx) * 0.03125f;
        p->acc[0] = 0.0f;
        p->spd[1] = (p->pos[1] - p->floor_y) * 0.03125f + 12.857142f;
        p->acc[1] = -0.8035714f;
        p->posture = 2;
        scr_excep_clr();
        return;
    }
    if (p->frame.jump)
        catch_pos_set(p, v);
    else
        catch_em_pos_set0(p, v);
}
static void catch_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (!land_ck(p)) return;
    p->routine_no[2]++;
    pl_land_ef_set(p);
    pl_char_set(p, PL3A_SET_THROW, 2);
}
static void catch_land(PlayerWork* p)
{
    if (ended(pl_char_move(p))) catch_end(p);
}
static void j_catch_init(PlayerWork* p)
{
    p->routine_no[2] = 2;
    catch_leap(p, 20, 8.035714f);
}
static ChrFn* const p_catch_jmp[] = {p_catch_jump, p_catch_rise, catch_carry,
                                     catch_throw,  catch_fall,   catch_land};
static ChrFn* const j_catch_jmp[] = {j_catch_init, j_catch_init, catch_carry,
                                     catch_throw,  catch_fall,   catch_land};
static void p_catch(PlayerWork* p)
{
    CHR_PICK(p_catch_jmp, p->routine_no[2], catch_end)(p);
}
static void j_catch(PlayerWork* p)
{
    CHR_PICK(j_catch_jmp, p->routine_no[2], catch_end)(p);
}
static ChrFn* const catch_jmp[] = {p_catch, j_catch};
static s32 pl3a_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 63u, catch_end)(p);
    return 0;
}
static void pl3a_hold(PlayerWork*, PlayerWork*) {}

/* ---- the special moves --------------------------------------------------------------------- */
static void sp_open(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_land(p, 0, LAND_STOP);
}

/* The fire: the charge at the hand, released early when the button comes up on a frame
   that allows it, else on the release frame; the level is the release frame's byte 11. */
static void fire_land(PlayerWork* p)
{
    if (p->posture == 2 && land_ck(p)) pl_land_ef_set(p);
}
static void fire_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    if (p->posture == 2) {
        chr_air_hang(p);
    } else {
        chr_speeds_clr(p);
        p->posture = 0;
        pl_sp_ef_set(p);
    }
    pl_gauge_add(p, 5);
    chr_arm(p, PL3A_ATCK_RUN);
    pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_FIRE + chr_sw_lv(p));
}
static void fire_release(PlayerWork* p, u8 level)
{
    p->routine_no[2]++;
    p->frame.flag = 0;
    shl3a_00_set(p, chr_sw_lv(p), level);
}
static void fire_move(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    const u8 moved = pl_char_move(p);
    chr_motion(p);
    const u16 button = lv ? 0x0100 : 0x0200;
    if (p->frame.jump && !(p->sw_mnow & button)) {
        const u8 n = p->frame.trigger;
        pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_FIRE_REL + lv);
        fire_release(p, n);
    } else if (p->frame.flag || ended(moved)) {
        fire_release(p, p->frame.trigger);
    }
    fire_land(p);
}
static void fire_end(PlayerWork* p)
{
    chr_motion(p);
    fire_land(p);
    if (!ended(pl_char_move(p))) return;
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        pl3a_stand_ret(p);
}
static ChrFn* const fire_jmp[] = {fire_init, fire_move, fire_end};
static void sp_fire(PlayerWork* p)
{
    CHR_PICK(fire_jmp, p->routine_no[2], pl3a_stand_ret)(p);
}

/* The engos: one piece sent (run, catch, dive or fly), the pose held while its flag is. */
static void sp_engo(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_gauge_add(p, 5);
        chr_speeds_clr(p);
        p->posture = 0;
        p->timer = 60;
        pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_ENGO);
        const u8 lv = chr_sw_lv(p);
        const s32 mode = p->sp_no == SP_ENGO ? (lv ? PM_CATCH : PM_RUN) : (lv ? PM_FLY : PM_DIVE);
        shl3a_01_piece_set(p, mode);
        p->sp_window = 16;
        return;
    }
    /* At the animation's end the pose stands unless the frame's flag holds it; the held
       pose's own wait animation ends it whatever its flag, so that no data holds it for good. */
    const u8 moved = pl_char_move(p);
    if (ended(moved) && (!p->frame.flag || p->anim_no == PL3A_SP_ENGO_WAIT)) {
        pl3a_stand_ret(p);
        return;
    }
    if (--p->timer == 0) pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_ENGO_WAIT);
}
static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}
/* The tackle: a run at the opponent that any new press stops, and the first contact or
   the screen's edge ahead. */
static void sp_tackle(PlayerWork* p)
{
    if (p->routine_no[2] != 0 && lever_sw_renda_ck(p)) {
        pl3a_stand_ret(p);
        return;
    }
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->posture = 0;
        pl_dir_set(p);
        chr_speeds_clr(p);
        p->spd[0] = chr_obj_fwd(p, 6.6666665f);
        chr_arm(p, PL3A_ATCK_RUN);
        pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_TACKLE);
        pls3a_02_set(p, 3);
        return;
    }
    pl_char_move(p);
    chr_motion_x(p);
    if ((vs_sys_work.push_byte & (1u << p->slot)) || (p->wall_hit & (1u << (p->face ^ 1))))
        pl3a_stand_ret(p);
}
/* The plane: sent on the frame's flag; the fighter steps forward at the end. */
static void sp_plane(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_gauge_add(p, 5);
        p->posture = 0;
        chr_arm(p, PL3A_ATCK_PLANE);
        pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_PLANE);
    }
    if (chr_sig(p)) {
        shl3a_02_set(p, 3);
    }
    if (!ended(pl_char_move(p))) return;
    p->pos[0] += chr_obj_fwd(p, 26.666666f);
    pl3a_stand_ret(p);
}
/* The bull charge: a multi-hit run that brakes to a stop; drawn by its body copy when one
   was made. A clean hit skips the wait. */
static void bull_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_arm(p, bull_atck[lv]);
    p->posture = 0;
    p->timer2 = bull_hits[lv];
    p->dir = 0;
    p->spd[0] = bull_spd[lv][0];
    p->acc[0] = bull_spd[lv][1];
    if (pls3a_01_set(p, 0)) {
        p->disp_on = 0;
        pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_BULL);
    } else {
        p->disp_on = 1;
        pl_char_set(p, PL3A_SET_SPEC, PL3A_SP_BULL_OWN);
    }
}
static void bull_roll(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->pos[0] += chr_obj_fwd(p, p->spd[0]);
    p->spd[0] += p->acc[0];
    if (p->spd[0] < 0.0f) {
        if (p->hit_flag && !(p->hit_flag & 0x11)) {
            p->routine_no[2] += 2;
            pl_char_set(p, PL3A_SET_SPEC, p->anim_no + 2u);
        } else {
            p->routine_no[2]++;
            p->timer = 60;
            pl_char_set(p, PL3A_SET_SPEC, p->anim_no + 1u);
        }
    }
    p->dir = static_cast<u8>(p->dir + 32);
    if (p->dir == 0) {
        if (--p->timer2 > 0) chr_arm(p, static_cast<u8>(p->atck_no + 1));
        pl_se_req(p, 75);
    }
}
static void bull_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_SPEC, p->anim_no + 1u);
}
static void bull_end(PlayerWork* p)
{
    if (!ended(pl_char_move(p))) return;
    p->disp_on = 1;
    pl3a_stand_ret(p);
}
static ChrFn* const bull_jmp[] = {bull_init, bull_roll, bull_wait, bull_end};
static void sp_bull(PlayerWork* p)
{
    p->pos[1] = p->floor_y;
    CHR_PICK(bull_jmp, p->routine_no[2], pl3a_stand_ret)(p);
}

/* ---- the hypers ---------------------------------------------------------------------------- */
/* The start phase's timers: the window, the mark, the freeze of a delayed hyper. */
static void start_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}
static void hyper_open(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[2]++;
    chr_hyper_init(p, atck, PL3A_SET_HYPER, no, HYI_GROUND);
}
static void hyper_end(PlayerWork* p)
{
    play_stand(p);
}

/* The lunch: the line of 40 pieces runs past; 20 frames after the last one passed (2 after
   the last-made one) the pose ends. */
static void lunch_init(PlayerWork* p)
{
    hyper_open(p, PL3A_ATCK_LUNCH, PL3A_HY_LUNCH);
    std::memcpy(local(p)->lunch_cnt, lunch_cnt_tbl, sizeof lunch_cnt_tbl);
}
static void lunch_start(PlayerWork* p)
{
    start_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    p->timer = 240;
    chr_hyper_start(p, 0.0f, 55.714287f, 1);
}
static void lunch_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        shl3a_01_line_set(p);
    }
    if (--p->timer > 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    p->timer = 60;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_LUNCH + 1);
}
static void lunch_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_LUNCH + 2);
}
static ChrFn* const lunch_jmp[] = {lunch_init, lunch_start, lunch_move, lunch_wait, hyper_end};
static void sp_lunch(PlayerWork* p)
{
    CHR_PICK(lunch_jmp, p->routine_no[2], pl3a_stand_ret)(p);
}

/* The burst: 40 pieces bounding and flying out, 10 frames into the loop. */
static void burst_init(PlayerWork* p)
{
    hyper_open(p, PL3A_ATCK_BURST, PL3A_HY_BURST);
    p->timer = 10;
}
static void burst_start(PlayerWork* p)
{
    start_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    p->timer = 120;
    p->timer2 = 10;
    chr_hyper_start(p, 0.0f, 55.714287f, 1);
}
static void burst_loop(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (p->timer2 && --p->timer2 == 0) shl3a_01_burst_set(p);
    if (--p->timer > 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_BURST + 2);
}
static void burst_set(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_BURST + 1);
    burst_loop(p);
}
static ChrFn* const lunch_burst_jmp[] = {burst_init, burst_start, burst_set, burst_loop, hyper_end};
static void sp_lunch_burst(PlayerWork* p)
{
    CHR_PICK(lunch_burst_jmp, p->routine_no[2], pl3a_stand_ret)(p);
}

/* The drop: twelve pieces dropping one after another from the screen's top, then the
   fighter watches until 180 frames are over. */
static void drop_init(PlayerWork* p)
{
    hyper_open(p, PL3A_ATCK_DROP, PL3A_HY_DROP);
    p->timer = 10;
}
static void drop_start(PlayerWork* p)
{
    start_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    if (!chr_hyper_start(p, 0.0f, 55.714287f, 1)) return;
    scr_excep_set(p, 7, 7);
}
static void drop_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    p->timer = 30;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_DROP + 2);
}
static void drop_shot(PlayerWork* p)
{
    p->routine_no[2]++;
    p->timer = 30;
    p->timer2 = 12;
    if (Work* s = shl3a_01_piece_set(p, PM_DROP)) {
        s->pos[0] = p->pos[0] - chr_obj_fwd(p, 53.333332f);
        s->pos[1] = scr_work.top + 68.57143f;
    }
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_DROP + 1);
    drop_wait(p);
}
static void drop_stop(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    p->timer = 180;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_DROP + 3);
}
static void drop_end(PlayerWork* p)
{
    p->timer--;
    if (ended(pl_char_move(p))) {
        scr_excep_clr();
        pl3a_stand_ret(p);
        return;
    }
    if (!chr_cue(p)) return;
    if (p->timer > 0) pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_DROP + 4);
}
static ChrFn* const lunch_drop_jmp[] = {drop_init, drop_start, drop_shot,
                                        drop_wait, drop_stop,  drop_end};
static void sp_lunch_drop(PlayerWork* p)
{
    CHR_PICK(lunch_drop_jmp, p->routine_no[2], pl3a_stand_ret)(p);
}

/* ---- the king mode ------------------------------------------------------------------------- */
static constexpr u16 KING_BUTTONS = 0x0360;
static constexpr f32 KING_NEAR = 266.66666f;
static void face_em(PlayerWork* p)
{
    const PlayerWork* o = p->opp;
    const u8 f = o && o->pos[0] > p->pos[0] ? 1 : 0;
    p->face = f;
    p->facing = f;
}
static bool cpu_hit(const PlayerWork* p)
{
    return p->cpu && p->hit_flag;
}
static void king_stand_set(PlayerWork* p)
{
    p->param = 0;
    p->face = static_cast<u8>(p->facing);
    p->spd[0] = 0.0f;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_KING_STOP);
}
static void king_dash_arm(PlayerWork* p, u8 no)
{
    chr_arm(p, PL3A_ATCK_KING_DASH);
    if (HitWork* h = hit_w(p)) h->atck_flag |= 0x0800;
    pl_char_set(p, PL3A_SET_HYPER, no);
}
static s32 dash_ck(PlayerWork* p)
{
    Local* l = local(p);
    if (l->king_time <= 0) return 0;
    const PlayerWork* o = p->opp;
    if (p->cpu) {
        if (!o || std::abs(o->pos[0] - p->pos[0]) > KING_NEAR) return 0;
    } else if (!((p->sw_new | p->buf_new) & KING_BUTTONS)) {
        return 0;
    }
    p->buf_new = 0;
    p->param = 2;
    l->king_time -= 30;
    p->spd[0] = 0.0f;
    face_em(p);
    p->facing = (p->face && !(p->sw_now & 0x0800)) || (p->sw_now & 0x0400) ? 1 : 0;
    king_dash_arm(p, PL3A_HY_KING_DASH);
    return 1;
}
static void walk_set(PlayerWork* p, f32 v)
{
    p->spd[0] = v;
    pl_char_set(p, PL3A_SET_HYPER,
                (v > 0.0f) == (p->facing != 0) ? PL3A_HY_KING_WALK : PL3A_HY_KING_BACK);
}
static s32 walk_ck(PlayerWork* p)
{
    f32 v = 0.0f;
    if (p->cpu) {
        const PlayerWork* o = p->opp;
        const f32 dx = o ? o->pos[0] - p->pos[0] : 0.0f;
        v = dx > KING_NEAR ? 5.0f : dx < -KING_NEAR ? -5.0f : 0.0f;
    } else {
        v = (p->sw_now & 0x0800) ? -5.0f : (p->sw_now & 0x0400) ? 5.0f : 0.0f;
    }
    if (v == 0.0f) return 0;
    p->param = 1;
    face_em(p);
    walk_set(p, v);
    return 1;
}
static s32 walk_end_ck(PlayerWork* p)
{
    if (p->cpu) return 0;
    const u16 held = p->sw_now & 0x0C00;
    if (!held) {
        p->param = 0;
        face_em(p);
        pl_char_set(p, PL3A_SET_HYPER,
                    (p->sw_mold & 0x0400) ? PL3A_HY_KING_STAND : PL3A_HY_KING_STOP);
        return 1;
    }
    if (held != (p->sw_old & 0x0C00)) walk_set(p, (held & 0x0400) ? 5.0f : -5.0f);
    return 0;
}
static bool crossed(const PlayerWork* p)
{
    const PlayerWork* o = p->opp;
    const u8 f = o && o->pos[0] > p->pos[0] ? 1 : 0;
    return f != p->face;
}
static s32 turn_ck(PlayerWork* p)
{
    if (!crossed(p)) return 0;
    p->param = 0;
    face_em(p);
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_KING_STAND);
    return 1;
}
/* The walk turned round at the step it had reached: the new walk played up to the frame
   whose byte 0 matches the old one's (at most a loop's worth of frames). */
static void walk_turn(PlayerWork* p)
{
    if (!crossed(p)) return;
    face_em(p);
    const u8 mark = p->frame.jump, left = p->frame.time;
    pl_char_set(p, PL3A_SET_HYPER, (p->sw_mnow & 0x0800) ? PL3A_HY_KING_WALK : PL3A_HY_KING_BACK);
    for (int i = 0; i < 32 && p->frame.jump != mark; i++) {
        p->frame.time = 1;
        if (ended(pl_char_move(p))) break;
    }
    p->frame.time = left;
}
static void king_stand(PlayerWork* p)
{
    if (dash_ck(p) || walk_ck(p) || turn_ck(p)) return;
    pl_char_move(p);
}
static void king_walk(PlayerWork* p)
{
    if (dash_ck(p) || walk_end_ck(p)) return;
    walk_turn(p);
    pl_char_move(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        scr_quake_set(1);
    }
    if (!p->frame.flag) chr_motion_x(p);
}
static void king_dash(PlayerWork* p)
{
    Local* l = local(p);
    if (ended(pl_char_move(p))) {
        king_stand_set(p);
        return;
    }
    if (p->frame.flag && l->king_time > 0 &&
        (cpu_hit(p) || ((p->sw_new | p->buf_new) & KING_BUTTONS))) {
        p->frame.flag = 0;
        p->buf_new = 0;
        l->king_time -= 30;
        face_em(p);
        if (p->sw_now & 0x0400)
            p->facing = p->face = 1;
        else if (p->sw_now & 0x0800)
            p->facing = p->face = 0;
        king_dash_arm(p, PL3A_HY_KING_REDASH);
    }
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        scr_quake_set(1);
        const f32 at[3] = {p->pos[0] + (p->facing ? 300.0f : -300.0f), p->pos[1], p->pos[2]};
        land_dust_set(at, -1);
    }
}
static void king_punch(PlayerWork* p)
{
    if (dash_ck(p)) return;
    chr_motion_x(p);
    if (ended(pl_char_move(p))) {
        king_stand_set(p);
        return;
    }
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        chr_arm(p, PL3A_ATCK_KING_PUNCH);
    }
}
static ChrFn* const king_type_jmp[] = {king_stand, king_walk, king_dash, king_punch};

static void king_keep(PlayerWork* p)
{
    p->throw_safe = 2;
    pl_words(p)->armor_time = 3;
    combo_reset(p);
}
static void king_colors(PlayerWork* p)
{
    const s8 b = static_cast<s8>(p->frame.jump);
    if (b > 0)
        ef_color_set(p, 0, p->timer + p->frame.trigger, 1);
    else if (b < 0)
        pl_color_set(p, 1);
}
static void king_init(PlayerWork* p)
{
    hyper_open(p, PL3A_ATCK_KING, PL3A_HY_KING);
    p->timer = static_cast<s16>(p->col_no * 5);
    pls3a_03_set(p);
}
/* The timer's low half shows on the gauge (the word little-endian). */
static s16* king_gauge(Local* l)
{
    static_assert(std::endian::native == std::endian::little);
    return reinterpret_cast<s16*>(&l->king_time);
}
static void king_start(PlayerWork* p)
{
    start_keep(p);
    const u8 moved = pl_char_move(p);
    king_colors(p);
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    Local* l = local(p);
    l->king_time = KING_TIME;
    pl_color_set(p, 1);
    if (!chr_hyper_start(p, 0.0f, 137.14285f, 1)) return;
    Timer_Gauge_Set(p, king_gauge(l), 6);
}
static void king_loop(PlayerWork* p)
{
    chr_hyper_keep(p);
    Local* l = local(p);
    if (!vs_sys_work.time_over && vs_sys_work.state != 5 && --l->king_time > 0) {
        CHR_PICK_DATA(king_type_jmp, p->param, king_stand)(p);
        return;
    }
    chr_hyper_close(p);
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_KING_END);
}
static void king_next(PlayerWork* p)
{
    p->routine_no[2]++;
    p->param = 0;
    p->buf_new = 0;
    king_loop(p);
}
static void king_end(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        pls3a_03_set2(p);
    }
    if (ended(moved)) pl3a_stand_ret(p);
}
static ChrFn* const king_jmp[] = {king_init, king_start, king_next, king_loop, king_end};
static void sp_king(PlayerWork* p)
{
    king_keep(p);
    CHR_PICK(king_jmp, p->routine_no[2], pl3a_stand_ret)(p);
}

/* The team king: a rush along x for 120 frames, twice as far on a frame with a new press. */
static void rking_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->armor = 0x80;
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_land(p, 0, LAND_STOP);
    chr_arm(p, PL3A_ATCK_KING_PUNCH);
    pls3a_03_set(p);
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_KING);
}
static void rking_start(PlayerWork* p)
{
    p->hyper_show_time = 5;
    const u8 moved = pl_char_move(p);
    king_colors(p);
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 0.0f, 34.285713f, 1);
}
static void rking_run(PlayerWork* p)
{
    p->hyper_show_time = 5;
    pl_char_move(p);
    const f32 v = p->spd[1];
    f32 step = v;
    if (sw_renda_ck(p)) {
        step = 2.0f * v;
        pl_char_move(p);
    }
    p->pos[0] += step;
    p->spd[0] = step + p->acc[0];
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        chr_arm(p, PL3A_ATCK_KING_PUNCH);
    }
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_KING_DASH);
    chr_arm(p, PL3A_ATCK_RKING_END);
}
static void rking_set(PlayerWork* p)
{
    p->hyper_show_time = 5;
    if (!ended(pl_char_move(p))) return;
    p->routine_no[2]++;
    p->timer = 120;
    const f32 v = p->facing ? 10.0f : -10.0f;
    /* The run keeps its step in the y fields; the fighter does not move in y. */
    p->spd[1] = p->spd[0] = v;
    p->acc[0] = 0.0f;
    p->acc[1] = 2.0f * v;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_RKING_RUN);
    rking_run(p);
}
static void rking_stop(PlayerWork* p)
{
    if (!ended(pl_char_move(p))) return;
    p->hyper_show_time = p->hyper_show = 0;
    p->routine_no[2]++;
    pl_char_set(p, PL3A_SET_HYPER, PL3A_HY_KING_END);
}
static ChrFn* const rking_jmp[] = {rking_init, rking_start, rking_set,
                                   rking_run,  rking_stop,  king_end};
static void sp_rking(PlayerWork* p)
{
    king_keep(p);
    CHR_PICK(rking_jmp, p->routine_no[2], pl3a_stand_ret)(p);
}

/* By assist type x 11 + sp_no: the groups differ only in the lunch. */
#define PL3A_SP_GROUP(lunch)                                                                       \
    sp_fire, sp_engo, sp_snapback, lunch, sp_chouhatsu, sp_king, sp_rking, sp_engo, sp_plane,      \
        sp_bull, sp_tackle
static ChrFn* const pl_sp_tbl[3 * SP_MOVES] = {
    PL3A_SP_GROUP(sp_lunch),
    PL3A_SP_GROUP(sp_lunch_drop),
    PL3A_SP_GROUP(sp_lunch_burst),
};
#undef PL3A_SP_GROUP
/* An assist type past the three groups (or a number past the moves) stands. */
static s32 pl3a_sp_atck(PlayerWork* p)
{
    CHR_PICK_DATA(pl_sp_tbl, p->assist_type * 11u + p->sp_no, pl3a_stand_ret)(p);
    return 0;
}
} /* namespace pl3a */

/* The knock-out pose: one of three. */
void pl3a_ko_set(PlayerWork* p)
{
    pl_char_set(p, PL3A_SET_KO, PL3A_KO + Rnd() % 3);
}

void pl3a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl3a::pl3a_tbl);
}
} /* namespace GAME_NS */
