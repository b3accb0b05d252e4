/* Character 0x05's move file: its handler table, its commands and the order it checks them
   in, its tables, its normal attacks with the slide, its dashes, throws, entrance and win
   poses, then its special moves and hypers in their special-move order. Most of its specials
   call up allies; the moves here keep the local bytes through which the command checks know
   of them. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g00/pl05.h"
#include "game/ef_dust.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_fly.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {
namespace pl05 {
static s32 pl05_main(PlayerWork* p);
static s32 pl05_com_ck(PlayerWork* p);
static s32 pl05_atck_set(PlayerWork* p);
static s32 pl05_atck(PlayerWork* p);
static s32 pl05_dash(PlayerWork* p);
static s32 pl05_noki(PlayerWork* p);
static s32 pl05_appear(PlayerWork* p);
static s32 pl05_win(PlayerWork* p);
static s32 pl05_sp_atck(PlayerWork* p);
static PlayerWork* pl05_catch_ck(PlayerWork* p);
static void pl05_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl05_catch(PlayerWork* p);
static void pl05_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl05_delay_ck(PlayerWork* p);
static s32 pl05_t_kick(PlayerWork* p);
static s32 pl05_upper(PlayerWork* p);
static s32 pl05_sp_unison(PlayerWork* p);
static s32 pl05_sp_assist(PlayerWork* p);
static s32 pl05_tlocal_init(PlayerWork* p);

static PlTblFn* const pl05_tbl[PLT_USED] = {
    PLT_FN(pl05_main),        /*  0 */
    PLT_FN(pl05_com_ck),      /*  1 */
    PLT_FN(pl05_atck_set),    /*  2 */
    PLT_FN(pl05_atck),        /*  3 */
    PLT_FN(pl05_dash),        /*  4 */
    PLT_FN(pl05_noki),        /*  5 */
    PLT_FN(pl05_appear),      /*  6 */
    PLT_FN(pl05_win),         /*  7 */
    PLT_FN(pl05_sp_atck),     /*  8 */
    PLT_FN(pl05_catch_ck),    /*  9 */
    PLT_FN(pl05_catch_set),   /* 10 */
    PLT_FN(pl05_catch),       /* 11 */
    PLT_FN(pl05_hold),        /* 12 */
    PLT_FN(pl05_delay_ck),    /* 13 */
    PLT_FN(pl05_t_kick),      /* 14 */
    PLT_FN(pl05_upper),       /* 15 */
    PLT_FN(pl05_sp_unison),   /* 16 pl05_sp_unison */
    PLT_FN(pl05_sp_unison),   /* 17 pl05_sp_gattai: the same */
    PLT_FN(pl05_sp_assist),   /* 18 pl05_sp_assist */
    PLT_FN(pl05_sp_assist),   /* 19 pl05_sp_zero: the same */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl05_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------
   Each definition names the command state it uses; the order of the rows is the order of the
   checks. */
static constexpr auto com_murakumo = com_nml(3, COM_GROUND, SP_MURAKUMO, {C_D, C_DF, C_F, C_P});
static constexpr auto com_jexcalibur =
    com_nml(3, COM_AIR, SP_JEXCALIBUR, {C_D, C_DF, C_F, IN_ATCK});
static constexpr auto com_gram = com_nml(3, COM_GROUND, SP_GRAM, {C_F, C_D, C_DF, C_P});
static constexpr auto com_lgram = com_nml(3, COM_GROUND, SP_LGRAM, {C_F, C_D, C_DF, C_K});
static constexpr auto com_jgram = com_nml(3, COM_AIR, SP_JGRAM, {C_F, C_D, C_DF, C_P});
static constexpr auto com_vajra = com_nml(3, COM_GROUND, SP_VAJRA, {C_D, C_DB, C_B, C_K});
static constexpr auto com_warp = com_nml(3, COM_GROUND, SP_WARP, {C_B, C_D, C_DB, IN_ATCK});
static constexpr auto com_formation_a =
    com_nml(3, COM_GROUND, SP_FORMATION_A, {C_D, C_DF, C_F, C_K});
static constexpr auto com_formation_b = com_tame(32, 0, SP_FORMATION_B, {C_B, C_F, C_P});
static constexpr auto com_formation_c = com_tame(32, COM_GROUND, SP_FORMATION_C, {C_B, C_F, C_K});
static constexpr auto com_kabe = com_nml(3, COM_GROUND, SP_KABE, {C_D, C_DB, C_B, C_P});
static constexpr auto com_ragnarok =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_RAGNAROK, {C_F, C_D, C_DF, C_P});
static constexpr auto com_legion =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_LEGION, {C_D, C_DF, C_F, C_K});
static constexpr auto com_ouroboros =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_OUROBOROS, {C_D, C_DF, C_F, C_P});
enum {
    ST_FORMATION_B = 0,
    ST_RAGNAROK = 1,
    ST_LEGION = 2,
    ST_OUROBOROS = 3,
    ST_GRAM = 4,
    ST_LGRAM = 5,
    ST_JGRAM = 6,
    ST_WARP = 7,
    ST_KABE = 8,
    ST_MURAKUMO = 9,
    ST_FORMATION_A = 10,
    ST_JEXCALIBUR = 11,
    ST_VAJRA = 12,
    ST_FORMATION_C = 13,
};

/* No hyper command while the shield is out. */
static s32 no_shield(PlayerWork* p)
{
    return local(p)->shield ? CK_REFUSE : CK_GO;
}
/* One bird at a time. */
static s32 no_bird(PlayerWork* p)
{
    return local(p)->bird ? CK_REFUSE : CK_GO;
}
/* The charge and punch either calls up the stand-by soldier or orders it to fire: in the air
   only the order, and neither while an order is pending. */
static s32 formation_b_cond(PlayerWork* p)
{
    const Local* l = local(p);
    u8 sp;
    if (p->posture == 2) {
        if (!l->standby || l->fire) return CK_REFUSE;
        sp = SP_FORMATION_B_SHOT;
    } else if (!l->standby) {
        sp = SP_FORMATION_B;
    } else if (!l->fire) {
        sp = SP_FORMATION_B_SHOT;
    } else {
        return CK_REFUSE;
    }
    com_sw_set(p, pl_com_st(p, ST_FORMATION_B));
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = sp;
    act_st_set(p, ACT_SPECIAL);
    return CK_SWALLOW;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_ragnarok, ST_RAGNAROK, SP_RAGNAROK, SP_RAGNAROK, ACT_HYPER, 1, ROW_SW_SET,
     no_shield},
    {com_nml_ck, &com_legion, ST_LEGION, SP_LEGION, SP_LEGION, ACT_HYPER, 1, ROW_SW_SET, no_shield},
    {com_nml_ck, &com_ouroboros, ST_OUROBOROS, SP_OUROBOROS, SP_OUROBOROS, ACT_HYPER, 1, ROW_SW_SET,
     no_shield},
    {com_nml_ck, &com_gram, ST_GRAM, SP_GRAM, SP_GRAM, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_lgram, ST_LGRAM, SP_LGRAM, SP_LGRAM, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jgram, ST_JGRAM, SP_JGRAM, SP_JGRAM, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_warp, ST_WARP, SP_WARP, SP_WARP, ACT_HYPER, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_kabe, ST_KABE, SP_KABE, SP_KABE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_murakumo, ST_MURAKUMO, SP_MURAKUMO, SP_MURAKUMO, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_formation_a, ST_FORMATION_A, SP_FORMATION_A, SP_FORMATION_A, ACT_SPECIAL, 0,
     ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jexcalibur, ST_JEXCALIBUR, SP_JEXCALIBUR, SP_JEXCALIBUR, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_vajra, ST_VAJRA, SP_VAJRA, SP_VAJRA, ACT_HYPER, 0, ROW_SW_SET, nullptr},
    {com_tame_ck, &com_formation_c, ST_FORMATION_C, SP_FORMATION_C, SP_FORMATION_C, ACT_SPECIAL, 0,
     ROW_SW_SET, no_bird},
    {com_tame_ck, &com_formation_b, ST_FORMATION_B, SP_FORMATION_B, SP_FORMATION_B, ACT_SPECIAL, 0,
     0, formation_b_cond},
};

/* Offered while the point's hyper runs: the shield bars only its own. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_ragnarok, ST_RAGNAROK, SP_RAGNAROK, SP_RAGNAROK, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_legion, ST_LEGION, SP_LEGION, SP_LEGION, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_ouroboros, ST_OUROBOROS, SP_OUROBOROS, SP_OUROBOROS, ACT_HYPER, 1, 0,
     no_shield},
};

/* The snapback (sp 22): its flash on bit 0 of frame byte 11, a voice on bit 1; either
   clears the byte. */
static s32 snap_flash(Work* w)
{
    if (!(w->frame.trigger & 1)) return 0;
    w->frame.trigger = 0;
    return 1;
}
static void snap_cue(PlayerWork* p)
{
    if (!(p->frame.trigger & 2)) return;
    p->frame.trigger = 0;
    pl_voice_req(p, 30);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL05_ATCK_SNAPBACK,
                             PL05_SET_SPEC,
                             PL05_SP_SNAPBACK,
                             {-21.666666f, 197.14285f},
                             0.0f,
                             SNAP_END_FIRST,
                             0,
                             snap_flash,
                             snap_cue};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static const ChrTaunt taunt = {SP_CHOUHATSU, PL05_SET_CMD, PL05_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void heavy_step(PlayerWork* p);
static void crouch_kick(PlayerWork* p);
static void slide(PlayerWork* p);

/* The heavy crouching kick with forward held is the slide. It and the plain heavy crouching
   kick take the medium gauge class. */
static const ChrNmlLever nml_lever[] = {
    {NML_CROUCH,
     1,
     2,
     C_F,
     {PL05_SET_CROUCH_K, PL05_CK_SLIDE, PL05_ATCK_SLIDE, HK_TBL, 0, NML_NO_SE, slide, NML_NO_ATCK2,
      1}},
};

/* Strengths 1 and 2 play a voice in place of the sound (NML_NO_SE; the start adds it). */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    for (auto& stance : t.row)
        for (auto& button : stance)
            for (int s = 1; s < 3; s++) button[s].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = heavy_step;
    t.row[NML_STAND][1][2].move = heavy_step;
    t.row[NML_CROUCH][1][2] = {PL05_SET_CROUCH_K, 2,           11,           HK_TBL, 0,
                               NML_NO_SE,         crouch_kick, NML_NO_ATCK2, 1};
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    t.se[0] = 0x14;
    t.se[1] = 0x14;
    t.se[2] = 0x14;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrTeam team = {{SP_LEGION, SP_LEGION, SP_LEGION},
                             {SP_MURAKUMO, SP_VAJRA, SP_FORMATION_A}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       PL_GRAVITY,   PL05_ATCK_T_KICK,
                                PL05_SET_CMD, PL05_CMD_T_KICK, PL05_SET_CMD, PL05_CMD_T_KICK_LAND};

/* The air rush's speed, x forward then y, by kick x 2 + strength. */
static const f32 rush_spd[4][2] = {
    {10.0f, 25.714285f},      /* punch light */
    {23.333332f, 4.285714f},  /* punch heavy */
    {10.0f, -25.714285f},     /* kick light */
    {23.333332f, -4.285714f}, /* kick heavy */
};

static void sp_murakumo(PlayerWork* p);
static void sp_warp(PlayerWork* p);
static void sp_ouroboros(PlayerWork* p);
static void sp_gram(PlayerWork* p);
static void sp_lgram(PlayerWork* p);
static void sp_jgram(PlayerWork* p);
static void sp_kabe(PlayerWork* p);
static void sp_formation_a(PlayerWork* p);
static void sp_legion(PlayerWork* p);
static void sp_jexcalibur(PlayerWork* p);
static void sp_ragnarok(PlayerWork* p);
static void sp_vajra(PlayerWork* p);
static void sp_formation_c(PlayerWork* p);
static void sp_formation_b(PlayerWork* p);
static void sp_formation_b_shot(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

static ChrFn* const _pl_sp_tbl[SP_COUNT] = {
    sp_murakumo,         /*  0 */
    sp_murakumo,         /*  1 */
    sp_murakumo,         /*  2 */
    sp_warp,             /*  3 */
    sp_ouroboros,        /*  4 */
    sp_gram,             /*  5 */
    sp_lgram,            /*  6 */
    sp_jgram,            /*  7 */
    sp_kabe,             /*  8 */
    sp_formation_a,      /*  9 */
    sp_legion,           /* 10 */
    sp_jexcalibur,       /* 11 */
    sp_ragnarok,         /* 12 */
    sp_vajra,            /* 13 */
    sp_formation_c,      /* 14 */
    sp_formation_b,      /* 15 */
    sp_formation_b_shot, /* 16 */
    sp_chouhatsu,        /* 17 */
    sp_murakumo,         /* 18 */
    sp_murakumo,         /* 19 */
    sp_murakumo,         /* 20 */
    sp_murakumo,         /* 21 */
    sp_snapback,         /* 22 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl05_main(PlayerWork*)
{
    return 0;
}

static s32 pl05_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* What the rows leave to the start: the voice of strengths 1 and 2 (the slide none), and the
   heavy crouching kick's choice of the slide kept in dir (1 the slide). */
static s32 pl05_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    if (p->act != ACT_NML_ATCK) return 0;
    const bool slide_on = p->anim_set == PL05_SET_CROUCH_K && p->anim_no == PL05_CK_SLIDE;
    if (p->anim_set == PL05_SET_CROUCH_K && (p->anim_no == 2 || slide_on))
        p->dir = slide_on ? 1 : 0;
    if (!slide_on && p->strength >= 1) pl_voice_req(p, 30);
    return 0;
}

static s32 pl05_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The heavy standing normals step forward by the signed action flag of each flagged frame. */
static void heavy_step(PlayerWork* p)
{
    const s8 step = static_cast<s8>(p->frame.flag);
    if (step) {
        p->frame.flag = 0;
        p->pos[0] += chr_fwd(p, step * 1.6666666f);
    }
    chr_nml_plain(p);
}
static void crouch_kick(PlayerWork* p)
{
    chr_nml_plain(p);
}

/* The slide (routine byte 3): 32 frames braking, dust every third frame that has no flag,
   then its end. */
static void slide(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        p->timer = 32;
        p->spd[0] = chr_fwd(p, 13.333333f);
        p->acc[0] = chr_fwd(p, -0.20833333f);
        break;
    case 1:
        pl_char_move(p);
        if (!p->frame.flag) pl_smoke_set2(p, 3); /* every third frame of the clock */
        if (--p->timer <= 0) {
            p->routine_no[3] = 2;
            chr_speeds_clr(p);
            pl_char_set(p, PL05_SET_CROUCH_K, PL05_CK_SLIDE_END);
        }
        break;
    default:
        chr_nml_plain(p);
        break;
    }
}

static const ChrUpper upper = {PL05_SET_CMD, PL05_CMD_UPPER, PL05_ATCK_UPPER, 0, 5, 1, 30};
static s32 pl05_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* The forward dash: a braking run of 14 frames, its animation's end, then a slower stop
   that moves (with dust) only on its flagged frames. */
static const ChrDash dash = {15.833333f,
                             -0.3125f,
                             14,
                             6.6666665f,
                             -0.20833333f,
                             PL05_SET_DASH,
                             2,
                             0,
                             DASH_INIT_ONCE | DASH_RUN_OUT | DASH_END_FLAG | DASH_END_DUST,
                             0,
                             6};
static s32 pl05_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash: its first frame steps the animation and sets a braking run backward, which
   plays its animation to the end; the stop's animation then plays standing still, the run's
   speeds kept. */
static const ChrDash noki = {
    -16.666666f, 0.3125f, 0,
    0.0f,        0.3125f, PL05_SET_DASH,
    3,           0,       DASH_INIT_ONCE | DASH_RUN_END | DASH_STOP_ACC | DASH_END | DASH_END_HOLD};
static s32 pl05_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* The entrance, one of three scenes by a random draw (half the time the first): a fly-in
   with a bird, a bird scene, or a ride in on a soldier. Each scene runs by routine byte 3
   and ends the entrance with its last animation. The start place is kept in the area. */
static const u16 appear_type[4] = {0, 0, 1, 2};

static void start_keep(PlayerWork* p)
{
    const f32 xy[2] = {p->pos[0], p->pos[1]};
    memcpy(local(p)->start, xy, sizeof xy);
}
static void start_get(PlayerWork* p, f32 xy[2])
{
    memcpy(xy, local(p)->start, 2 * sizeof(f32));
}
static void appear_end(PlayerWork* p, u8 moved)
{
    if (moved & 0x80) p->routine_no[1]++;
}

/* Scene 0: flies in from behind and above, a bird with it, then a jump to the start. */
static void appear0(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        start_keep(p);
        p->pos[0] -= chr_fwd(p, 320.0f);
        p->pos[1] += 171.42856f;
        p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, 13.333333f);
        p->spd[1] = -1.0714285f;
        p->timer = 32;
        pl_char_set(p, PL05_SET_APPEAR, 0);
        break;
    case 1: {
        pl_char_move(p);
        chr_motion(p);
        if (--p->timer > 0) break;
        p->routine_no[3] = 2;
        f32 start[2];
        start_get(p, start);
        p->spd[0] = (start[0] - p->pos[0]) * 0.03125f;
        p->acc[0] = 0.0f;
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.6696428f;
        p->timer = 32;
        shl05_03_set(p, BIRD_ENTRANCE);
        pl_char_set(p, PL05_SET_APPEAR, 1);
        break;
    }
    case 2: {
        pl_char_move(p);
        chr_motion(p);
        if (--p->timer > 0) break;
        p->routine_no[3] = 3;
        f32 start[2];
        start_get(p, start);
        p->pos[0] = start[0];
        p->spd[0] = p->acc[0] = 0.0f;
        break;
    }
    case 3:
        chr_motion_y(p);
        if (p->pos[1] >= p->floor_y) break;
        p->routine_no[3] = 4;
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        pl_char_set(p, PL05_SET_JUMP, PL05_JUMP_LAND);
        break;
    default:
        appear_end(p, pl_char_move(p));
        break;
    }
}

/* Scene 1: standing while a bird scene plays beside, then the pose. */
static void appear1(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        shl05_03_set(p, BIRD_SCENE1);
        p->timer = 24;
        pl_char_set(p, 0, 0);
        break;
    case 1:
        pl_char_move(p);
        if (--p->timer > 0) break;
        p->routine_no[3] = 2;
        pl_char_set(p, PL05_SET_APPEAR, 3);
        break;
    default:
        appear_end(p, pl_char_move(p));
        break;
    }
}

/* Scene 2: carried in backward from ahead on a soldier, then a jump off onto the start. */
static void appear2(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        start_keep(p);
        local(p)->riding = 1;
        p->pos[0] += chr_fwd(p, 640.0f);
        chr_turn(p);
        shl05_02_set(p, SOLDIER_MOUNT);
        p->timer = 48;
        pl_char_set(p, PL05_SET_CROUCH_K, PL05_CK_RIDE);
        break;
    case 1:
        if (--p->timer > 0) break;
        p->routine_no[3] = 2;
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_WARP);
        break;
    case 2: {
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[3] = 3;
        chr_turn(p);
        local(p)->riding = 0;
        f32 start[2];
        start_get(p, start);
        p->pos[0] = start[0];
        p->pos[1] = start[1];
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_WARP_IN);
        break;
    }
    case 3:
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[3] = 4;
        pl_char_set(p, PL05_SET_JUMP, PL05_JUMP_LAND);
        break;
    default:
        appear_end(p, pl_char_move(p));
        break;
    }
}
static ChrFn* const appear_move_jmp[3] = {appear0, appear1, appear2};

static s32 pl05_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        p->routine_no[3] = 0;
        p->timer2 = (s16)appear_type[(u32)nlRand() & 3];
    }
    CHR_PICK(appear_move_jmp, (u32)p->timer2, appear0)(p);
    return 0;
}

/* The win and lose poses by param: won by a knock-out (the pose by the button a human holds,
   else at random; the last of a side takes pose 1; pose 0 calls a bird down beside it, pose 3
   leaps high as a bird passes), lost (the player hidden behind the lose effect), won on time,
   lost on time, lost. The button is read on the raw pad word: the round's end cuts sw_mnow. */
static const u8 win_pose0[4] = {0, 1, 2, 3};
static const u8 win_pose1[4] = {3, 1, 2, 3};
static const u8 win_ko_no[4] = {0, 1, 2, 4};
static u8 ko_choice(PlayerWork* p)
{
    if (!p->cpu) {
        static const u16 btn[4] = {IN_LP, IN_HP, IN_LK, IN_HK};
        for (u8 i = 0; i < 4; i++)
            if (p->sw_raw & btn[i]) return i;
    }
    return Rnd() & 3;
}
/* The z angle is a 16-bit one. */
static void half_turn(PlayerWork* p)
{
    p->rot[2] = (p->rot[2] + 0x8000) & 0xFFFF;
}
static void win_ko3(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        pl_char_move(p);
        if (p->frame.flag) break;
        p->routine_no[3] = 1;
        p->posture = 2;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 12.857142f;
        p->acc[1] = 0.0f;
        break;
    case 1:
        p->pos[1] += p->spd[1];
        pl_char_move(p);
        if (!chr_sig(p)) break;
        p->routine_no[3] = 2;
        half_turn(p);
        p->pos[1] += 291.42856f;
        break;
    case 2:
        p->pos[1] += p->spd[1];
        pl_char_move(p);
        if (p->pos[1] < p->floor_y + 1225.7142f) break;
        p->routine_no[3] = 3;
        half_turn(p);
        p->pos[1] = p->floor_y + 1032.857f;
        shl05_03_set(p, BIRD_WIN3);
        pl_char_set(p, PL05_SET_WIN, 5);
        break;
    default:
        pl_char_move(p);
        break;
    }
}
static s32 pl05_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    const u8 param = p->param;
    const bool lose = param == 1 || param == 3 || param >= 4;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        if (lose) {
            p->disp_on = 0;
            pls05_01_set(p);
            pl_char_set(p, PL05_SET_WIN, 3);
            return 0;
        }
        if (param == 2) {
            pl_char_set(p, PL05_SET_WIN, 2);
            return 0;
        }
        const u8 choice = ko_choice(p);
        const u8 pose =
            vs_sys_work.win_flag ? CHR_ROW(win_pose0, choice) : CHR_ROW(win_pose1, choice);
        p->timer = pl_be_cnt(p) == 1 ? 1 : pose;
        if (p->timer == 0) shl05_03_set(p, BIRD_WIN0);
        pl_char_set(p, PL05_SET_WIN, CHR_ROW(win_ko_no, (u32)p->timer));
        return 0;
    }
    if (lose) p->disp_on = 0;
    if (param == 0 && p->timer == 3)
        win_ko3(p);
    else
        pl_char_move(p);
    return 0;
}

static s32 pl05_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static s32 pl05_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* A team super or combined super is always the soldier waves; the assists take the heavy
   strength. */
static s32 pl05_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl05_sp_assist(PlayerWork* p)
{
    const s32 r = chr_sp_assist(p, &team);
    p->sw_lv = 1;
    return r;
}

static PlayerWork* pl05_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* The area is zeroed when a member comes in, at the win pose and in a damage reaction; late
   in the match the stand-by soldier's mark survives. */
static s32 pl05_tlocal_init(PlayerWork* p)
{
    const u8 standby = vs_sys_work.state >= 5 ? local(p)->standby : 0;
    memset(p->tlocal, 0, sizeof p->tlocal);
    local(p)->standby = standby;
    return 0;
}

/* ---- throws -------------------------------------------------------------------------------- */

/* A standing heavy kick (kind 0) or heavy punch (kind 3), an air heavy punch above the least
   height (kind 1); a crouching press never throws. */
static const ChrThrowCk throw_ck[] = {
    /* posture, kick, kind, least height */
    {0, 1, 0, 0.0f},
    {0, 0, 3, 0.0f},
    {2, 0, 1, 137.14285f},
};
static const ChrThrowTbl throws = {
    throw_ck, sizeof throw_ck / sizeof throw_ck[0], nullptr, 0, {0.0f, 0.0f}, 0.0f};

static PlayerWork* pl05_catch_ck(PlayerWork* p)
{
    return chr_catch_ck(p, &throws);
}

static void release(PlayerWork* p, PlayerWork* v, u8 atck)
{
    chr_let_go(p, v, 1, atck);
    scr_excep_set(p, 0, 0);
}

static void pl05_catch_set(PlayerWork* p, PlayerWork*)
{
    scr_excep_set(p, 5, 5);
    catch_gauge_add(p);
    switch (p->throw_attr & 0x3F) {
    case 1: {
        p->catch_cnt = 10;
        const f32 ofs[2] = {-71.666664f, 137.14285f};
        nage_hit_set(p, ofs);
        pl_char_set(p, PL05_SET_THROW, PL05_TH_AIR);
        break;
    }
    case 3: {
        if (!(p->dir & 1)) {
            chr_turn(p);
        }
        p->catch_cnt = 10;
        const f32 ofs[2] = {-96.666664f, 128.57143f};
        nage_hit_set(p, ofs);
        pl_voice_req(p, 5);
        pl_char_set(p, PL05_SET_THROW, PL05_TH_P);
        break;
    }
    default:
        pl_char_set(p, PL05_SET_THROW, PL05_TH_K_JUMP);
        break;
    }
}

/* Landing from a throw: on the floor with a quake and dust behind. */
static bool throw_land(PlayerWork* p)
{
    chr_motion_y(p);
    if (p->pos[1] > p->floor_y) return false;
    chr_land(p, 0, LAND_BARE);
    scr_quake_set(3);
    const f32 at[3] = {p->pos[0] - chr_fwd(p, 8.0f), p->pos[1], p->pos[2]};
    land_dust_set(at, 0);
    catch_se_req(p);
    return true;
}

typedef void CatchFn(PlayerWork* p, PlayerWork* v);

/* The kick throw (kind 0): a leap to the victim's far side in 16 frames, a hop, the landing,
   the release on the signal. */
static void k_init(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = 1;
    chr_speeds_clr(p);
    chr_speeds_clr(v);
    const f32 x = p->pos[0], y = p->pos[1];
    catch_em_pos_set0(p, v);
    const f32 tx = p->pos[0], ty = p->pos[1];
    p->pos[0] = x;
    p->pos[1] = y;
    p->spd[0] = (tx - x) * 0.0625f;
    p->spd[1] = (ty - y) * 0.0625f + 8.571428f;
    p->acc[1] = -0.53571427f;
    p->timer = 16;
}
static void k_start(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    p->routine_no[2] = 2;
    p->spd[0] = chr_fwd(p, 6.6666665f);
    p->acc[0] = 0.0f;
    p->spd[1] = 6.428571f;
    p->acc[1] = PL_GRAVITY;
    p->catch_cnt = 10;
    const f32 ofs[2] = {20.0f, 115.71428f};
    nage_hit_set(p, ofs);
    pl_char_set(p, PL05_SET_THROW, PL05_TH_K_RISE);
}
static void k_jump(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!chr_floor_snap(p)) return;
    p->routine_no[2] = 3;
    pl_char_set(p, PL05_SET_THROW, PL05_TH_K_LAND);
}
static void k_throw(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if ((chr_sig(p) || (moved & 0x80)) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        release(p, v, PL05_ATCK_THROW_K);
    }
    if (!(moved & 0x80)) return;
    chr_stand_stop(p);
}
static CatchFn* const k_jmp[] = {k_init, k_start, k_jump, k_throw};

/* The air punch throw (kind 1): a plunge on the signal, the landing's quake, the release,
   then a back run. */
static void a_start(PlayerWork* p, PlayerWork*)
{
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2] = 1;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -17.142857f;
    p->acc[1] = PL_GRAVITY;
}
static void a_fall(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    if (!throw_land(p)) return;
    p->routine_no[2] = 2;
    pl_char_set(p, PL05_SET_THROW, PL05_TH_AIR_LAND);
}
static void a_land(PlayerWork* p, PlayerWork* v)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 3;
    release(p, v, PL05_ATCK_THROW_AIR);
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, -13.333333f);
    p->acc[0] = chr_fwd(p, 0.20833333f);
    pl_char_set(p, PL05_SET_DASH, 1);
}
static void a_back(PlayerWork* p, PlayerWork*)
{
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 4;
    chr_speeds_clr(p);
    pl_char_set(p, PL05_SET_DASH, 3);
}
static void a_end(PlayerWork* p, PlayerWork*)
{
    chr_play_stand(p);
}
static CatchFn* const a_jmp[] = {a_start, a_fall, a_land, a_back, a_end};

/* The punch throw (kind 3): a leap up with the victim, a turn in the air, the plunge and its
   quake, the release and a run out. */
static void p_start(PlayerWork* p, PlayerWork*)
{
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2] = 1;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 34.285713f;
    p->acc[1] = -1.0714285f;
}
static void p_up(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] > 0.0f) return;
    p->routine_no[2] = 2;
    pl_char_set(p, PL05_SET_THROW, PL05_TH_P_AIR);
}
static void p_air(PlayerWork* p, PlayerWork*)
{
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2] = 3;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -21.42857f;
    p->acc[1] = -1.0714285f;
}
static void p_fall(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    if (!throw_land(p)) return;
    p->routine_no[2] = 4;
    pl_char_set(p, PL05_SET_THROW, PL05_TH_P_FALL);
}
static void p_land(PlayerWork* p, PlayerWork* v)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 5;
    release(p, v, PL05_ATCK_THROW_P);
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 13.333333f);
    p->acc[0] = chr_fwd(p, 0.20833333f);
    pl_char_set(p, PL05_SET_THROW, PL05_TH_P_LAND);
}
static void p_end(PlayerWork* p, PlayerWork*)
{
    if (!p->frame.flag) chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
static CatchFn* const p_jmp[] = {p_start, p_up, p_air, p_fall, p_land, p_end};

static void catch_out(PlayerWork* p, PlayerWork*)
{
    p->throwing = 0;
    scr_excep_set(p, 0, 0);
    chr_neutral(p);
}

static s32 pl05_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        catch_out(p, v);
        return 0;
    }
    switch (p->throw_attr & 0x3F) {
    case 1:
        CHR_PICK(a_jmp, p->routine_no[2], catch_out)(p, v);
        break;
    case 3:
        CHR_PICK(p_jmp, p->routine_no[2], catch_out)(p, v);
        break;
    default:
        CHR_PICK(k_jmp, p->routine_no[2], catch_out)(p, v);
        break;
    }
    return 0;
}

static void pl05_hold(PlayerWork* p, PlayerWork* v)
{
    switch (p->throw_attr & 0x3F) {
    case 0:
        if (p->routine_no[2] > 1) catch_pos_set(p, v);
        break;
    case 1:
        if (p->routine_no[2] != 0)
            catch_pos_set(p, v);
        else
            catch_em_pos_set1(p, v);
        break;
    default:
        catch_pos_set(p, v);
        break;
    }
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p);

/* A ground special's first phase: facing, the flash and the gauge, on the floor with no
   vertical motion, its animation of set 21. */
static void sp_ground(PlayerWork* p, s32 gauge, u8 no)
{
    p->routine_no[2]++;
    chr_sp_start(p, gauge, true);
    p->spd[1] = p->acc[1] = 0.0f;
    pl_char_set(p, PL05_SET_SPEC, no);
}

/* An after-image every ninth call, the first at once from a zero count. */
static void shadow_set(PlayerWork* p)
{
    Local* l = local(p);
    if (l->shadow) {
        l->shadow--;
        return;
    }
    l->shadow = 8;
    pls05_02_set(p, 1, 12);
}

/* The dash cut (sp 0; 1, 2 and 18-21 the same): a braking dash on the frames without a
   flag, then the cut that slides only on its flagged frames. */
static void murakumo_init(PlayerWork* p)
{
    u8 atck;
    if (p->team_move == 3)
        atck = PL05_ATCK_MURAKUMO_TEAM;
    else if (p->sp_no != SP_MURAKUMO)
        atck = PL05_ATCK_MURAKUMO_ALT;
    else
        atck = chr_sw_lv(p) ? PL05_ATCK_MURAKUMO_H : PL05_ATCK_MURAKUMO;
    sp_ground(p, 10, PL05_SP_MURAKUMO);
    chr_arm(p, atck);
    local(p)->shadow = 0;
    p->spd[0] = chr_fwd(p, 16.666666f);
    p->acc[0] = chr_fwd(p, -0.3125f);
    p->timer = chr_sw_lv(p) ? 12 : 1;
}
static void murakumo_dash(PlayerWork* p)
{
    if (!chr_wait_flag_clear(p)) return;
    chr_motion(p);
    shadow_set(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 10.0f);
    p->acc[0] = chr_fwd(p, -0.20833333f);
    pl_char_set(p, PL05_SET_SPEC, PL05_SP_MURAKUMO_CUT);
}
static void murakumo_slash(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (!p->frame.flag) return;
    chr_motion(p);
    shadow_set(p);
}
static PhaseFn* const murakumo_jmp[] = {murakumo_init, murakumo_dash, murakumo_slash};
static void sp_murakumo(PlayerWork* p)
{
    CHR_PICK(murakumo_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The uppercuts (sp 5 standing, 6 from a crouch): a wind-up of a timer, then the rise by
   strength. */
struct Gram {
    u8 atck, start_no, rise_no, posture;
    s16 time;
};
static const Gram gram = {PL05_ATCK_GRAM, PL05_SP_GRAM, PL05_SP_GRAM + 1, 0, 15};
static const Gram lgram = {PL05_ATCK_LGRAM, PL05_SP_LGRAM, PL05_SP_LGRAM + 1, 1, 13};
static void gram_run(PlayerWork* p, const Gram* g)
{
    switch (p->routine_no[2]) {
    case 0:
        chr_arm(p, (u8)(g->atck + 2 * chr_sw_lv(p)));
        sp_ground(p, 8, g->start_no);
        p->posture = g->posture;
        p->timer = g->time;
        break;
    case 1:
        pl_char_move(p);
        if (--p->timer > 0) break;
        p->routine_no[2] = 2;
        pl_char_set(p, PL05_SET_SPEC, g->rise_no + 2 * chr_sw_lv(p));
        break;
    default:
        chr_play_stand(p);
        break;
    }
}
static void sp_gram(PlayerWork* p)
{
    gram_run(p, &gram);
}
static void sp_lgram(PlayerWork* p)
{
    gram_run(p, &lgram);
}

/* The air uppercut (sp 7): the jump slowed to a quarter, held at the floor. */
static void jgram_motion(PlayerWork* p)
{
    chr_motion(p);
    chr_floor_hold(p);
}
static void sp_jgram(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        chr_arm(p, (u8)(PL05_ATCK_LGRAM + 2 * chr_sw_lv(p)));
        pl_gauge_add(p, 8);
        pl_dir_set(p);
        p->posture = 2;
        chr_motion_scale(p, 0.25f, 0.25f);
        p->timer = 14;
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_JGRAM);
        break;
    case 1:
        pl_char_move(p);
        jgram_motion(p);
        if (--p->timer > 0) break;
        p->routine_no[2] = 2;
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_JGRAM + 1 + 2 * chr_sw_lv(p));
        break;
    default:
        jgram_motion(p);
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
        break;
    }
}

/* The air rush (sp 11): a stop in the air, then a rush of 32 frames re-armed on each signal
   (five times), ended by a guard, by armour, by the wall ahead or by its time; the floor
   lands it at once. */
enum { JX_INIT, JX_START, JX_RUSH, JX_FALL, JX_LAND };
static void jex_land(PlayerWork* p)
{
    p->routine_no[2] = JX_LAND;
    chr_land(p, 0);
    pl_char_set(p, PL05_SET_SPEC, PL05_SP_JEX_LAND);
}
static void jex_fall(PlayerWork* p)
{
    p->routine_no[2] = JX_FALL;
    p->spd[0] *= 0.125f;
    p->spd[1] = 0.0f;
    p->acc[1] = PL_GRAVITY;
    pl_char_set(p, PL05_SET_SPEC, PL05_SP_JEX_FALL);
}
/* Only a fighter's armour stops the rush: a shot's record has no armour byte. */
static bool touched_armour(PlayerWork* p)
{
    const HitWork* h = hit_w(p);
    if (!h) return false;
    const PlayerWork* t = chr_fighter(h->hit_wk);
    return t && (t->armor & 0x80);
}
static void sp_jexcalibur(PlayerWork* p)
{
    Local* l = local(p);
    const u8 lv = chr_sw_lv(p);
    const u8 kick = p->atck_kick ? 1 : 0;
    switch (p->routine_no[2]) {
    case JX_INIT:
        p->routine_no[2] = JX_START;
        pl_gauge_add(p, 10);
        pl_dir_set(p);
        chr_speeds_clr(p);
        p->posture = 2;
        l->rearm = 5;
        chr_arm(p, (u8)((kick ? PL05_ATCK_JEX_K : PL05_ATCK_JEX_P) + 2 * lv));
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_JEX + 2 * lv);
        break;
    case JX_START: {
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[2] = JX_RUSH;
        p->acc[0] = p->acc[1] = 0.0f;
        p->timer = 32;
        const f32* s = rush_spd[2 * kick + lv];
        p->spd[0] = chr_fwd(p, s[0]);
        p->spd[1] = s[1];
        pl_voice_req(p, 6);
        p->anim_no = kick ? PL05_SP_JEX_KICK : PL05_SP_JEX_PUNCH;
        pl_char_set(p, PL05_SET_SPEC, p->anim_no + 2 * lv);
        break;
    }
    case JX_RUSH: {
        chr_motion(p);
        pl_char_move(p);
        shadow_set(p);
        if (chr_sig(p) && l->rearm > 0) {
            l->rearm--;
            p->push_off = 16;
            chr_arm(p, p->atck_no);
        }
        const u8 hf = p->hit_flag;
        if ((hf & 0x11) || (hf && touched_armour(p))) {
            jex_fall(p);
            break;
        }
        /* The limit ahead: right (1) facing +x, left (2) facing -x. */
        if (p->wall_hit == (p->face ? 1 : 2)) {
            jex_fall(p);
            break;
        }
        if (p->pos[1] <= p->floor_y) {
            jex_land(p);
            break;
        }
        if (--p->timer <= 0) jex_fall(p);
        break;
    }
    case JX_FALL:
        chr_motion(p);
        pl_char_move(p);
        if (p->pos[1] <= p->floor_y) jex_land(p);
        break;
    default:
        chr_play_stand(p);
        break;
    }
}

/* The summons: the move plays its animation and calls on its signal (soldier a variant,
   or the bomber). keep_vy: the start leaves the vertical speed as it was (formation a). */
enum { CALL_BIRD = 0x100 };
static void summon_run(PlayerWork* p, u8 atck, s32 gauge, u8 no, s32 soldier, bool keep_vy = false)
{
    if (p->routine_no[2] == 0) {
        const f32 vy = p->spd[1], ay = p->acc[1];
        chr_arm(p, atck);
        sp_ground(p, gauge, no);
        if (keep_vy) p->spd[1] = vy, p->acc[1] = ay;
        return;
    }
    if (chr_sig(p) && soldier >= 0) {
        if (soldier == CALL_BIRD)
            shl05_03_set(p, BIRD_BOMBER);
        else
            shl05_02_set(p, soldier);
    }
    chr_play_stand(p);
}
static void sp_formation_a(PlayerWork* p)
{
    const bool heavy = chr_sw_lv(p);
    u8 atck = heavy ? PL05_ATCK_FORM_A_H : PL05_ATCK_FORM_A;
    if (p->team_move == 3) atck = PL05_ATCK_FORM_A_TEAM;
    summon_run(p, atck, 8, PL05_SP_FORMATION_A, heavy ? SOLDIER_DIVE : SOLDIER_RUN, true);
}
static void sp_formation_b(PlayerWork* p)
{
    summon_run(p, PL05_ATCK_FORM_B, 4, PL05_SP_FORMATION_B, SOLDIER_STANDBY);
}
static void sp_formation_c(PlayerWork* p)
{
    summon_run(p, PL05_ATCK_FORM_C, 5, PL05_SP_FORMATION_C, CALL_BIRD);
}

/* The order to fire (sp 16): a fire request and a hyper window on each unflagged frame. */
static void sp_formation_b_shot(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_arm(p, PL05_ATCK_FORM_B);
        pl_gauge_add(p, 4);
        pl_dir_set(p);
        if (p->posture != 2) {
            chr_land(p, 1, LAND_BARE);
            pl_sp_ef_set(p);
            pl_char_set(p, PL05_SET_SPEC, PL05_SP_B_SHOT);
        } else {
            pl_char_set(p, PL05_SET_SPEC, PL05_SP_B_SHOT_AIR);
        }
        return;
    }
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag) {
        local(p)->fire = 1;
        p->sp_window = 16;
    }
    if (!(moved & 0x80)) return;
    if (p->posture == 2) {
        p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
        p->acc[1] = PL_GRAVITY;
        pl_jump_ret(p);
    } else {
        p->posture = 0;
        pl_stand_ret(p);
    }
}

/* The teleport (sp 3): out, in at a screen edge by the button (light left, heavy right) and
   high or low by punch or kick; a punch falls as from a jump, a kick lands. */
static void sp_warp(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        sp_ground(p, 4, PL05_SP_WARP);
        break;
    case 1:
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[2] = 2;
        p->air_atck = 0x11;
        pl_air_set(p);
        p->pos[1] += p->atck_kick ? 68.57143f : 274.2857f;
        p->pos[0] = scr_work.eye[0] - 320.0f + (chr_sw_lv(p) ? 746.6666f : 0.0f);
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_WARP_IN);
        break;
    case 2:
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[2] = 3;
        p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
        p->acc[1] = PL_GRAVITY;
        if (!p->atck_kick) {
            pl_jump_ret(p);
            break;
        }
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_WARP_FALL);
        break;
    case 3:
        chr_motion(p);
        pl_char_move(p);
        if (!chr_floor_snap(p)) break;
        p->routine_no[2] = 4;
        pl_char_set(p, PL05_SET_JUMP, 3);
        break;
    default:
        chr_play_stand(p);
        break;
    }
}

/* The leap off the screen and the dive (sp 13): a wind-up, a leap away with three leapers,
   out of sight, three divers at its mark (the opponent from a variable counter, else a point
   by strength) and it in above them, the dive and the landing. */
static void sp_vajra(PlayerWork* p)
{
    const bool on_opp = p->team_move == 3 || p->team_move == 8;
    switch (p->routine_no[2]) {
    case 0:
        chr_arm(p, p->team_move == 3 ? PL05_ATCK_VAJRA_TEAM : PL05_ATCK_VAJRA);
        sp_ground(p, 13, PL05_SP_VAJRA);
        p->timer = 15;
        break;
    case 1:
        pl_char_move(p);
        if (--p->timer > 0) break;
        p->routine_no[2] = 2;
        pl_air_set(p);
        p->push_off = 2;
        p->wall_off = 2;
        p->timer2 = 8;
        shl05_05_set(p, LEAP_UP);
        p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, 6.6666665f);
        p->spd[1] = 21.42857f;
        pl_voice_req(p, 6);
        pl_se_req(p, 50);
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_VAJRA_JUMP);
        break;
    case 2:
        p->push_off = 2;
        p->wall_off = 2;
        if (--p->timer2 <= 0) {
            p->routine_no[2] = 3;
            pl_char_set(p, PL05_SET_SPEC, PL05_SP_VAJRA_OUT);
            break;
        }
        pl_char_move(p);
        chr_motion(p);
        break;
    case 3:
        p->wall_off = 2;
        chr_motion(p);
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[2] = 4;
        if (on_opp && p->opp)
            p->pos[0] = p->opp->pos[0];
        else
            p->pos[0] = scr_work.eye[0] - 320.0f + (chr_sw_lv(p) ? 640.0f : 213.33333f);
        p->pos[1] = p->floor_y;
        shl05_05_set(p, LEAP_DIVE);
        p->pos[0] -= chr_fwd(p, 133.33333f);
        p->pos[1] += 342.85712f;
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_VAJRA_IN);
        break;
    case 4:
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[2] = 5;
        p->spd[0] = chr_fwd(p, 6.6666665f);
        p->spd[1] = -21.42857f;
        pl_voice_req(p, 4);
        pl_se_req(p, 75);
        pl_char_set(p, PL05_SET_SPEC, PL05_SP_VAJRA_DIVE);
        break;
    case 5:
        pl_char_move(p);
        chr_motion(p);
        if (!chr_floor_snap(p)) break;
        p->routine_no[2] = 6;
        chr_speeds_clr(p);
        pl_char_set(p, PL05_SET_JUMP, 3);
        break;
    default:
        chr_play_stand(p);
        break;
    }
}

/* ---- the wall cling (sp 8) ------------------------------------------------------------- */

/* A leap back to the screen edge behind, a cling there, and eight wall actions chosen by the
   lever and buttons (routine byte 3 the action's phase, timer2 the action). */
enum { KB_INIT, KB_JUMP, KB_STICK, KB_WALL };
enum { ST_WAIT, ST_UP, ST_DOWN, ST_PUNCH, ST_KICK, ST_DASH, ST_SLIDE, ST_OFF };
enum { CLING_T = 300, CLING_AGAIN_T = 240, KABE_FLY_T = 32, LEAP_WIN = 15 };
/* Frames a leap across may fly past its count looking for the far edge before the fighter
   drops. */
enum { LEAP_LOST_T = 96 };
static constexpr f32 WALL_X = 333.33334f;
static const f32 kick_spd[2] = {10.0f, 21.666666f};
static constexpr u16 IN_LEVER = 0x3C00, IN_PUNCH = 0x0300, IN_KICK = 0x0060;

/* Camera modes while on a wall: held, unless the opponent's point is the one that needs the
   wide view. */
static void wall_camera(PlayerWork* p, s32 alt)
{
    const bool wide = p->opp && p->opp->kind == 0x1A;
    scr_excep_set(p, wide ? 1 : 0, wide ? alt : 0);
}
/* The leap detector: back, then forward within the next 14 frames. */
static s32 pl05_kdash_ck(PlayerWork* p, Local* l)
{
    if (l->leap_st == 0) {
        if (p->sw_mnew & C_B) {
            l->leap_st = 1;
            l->leap_win = LEAP_WIN;
        }
        return 0;
    }
    if (--l->leap_win == 0) {
        l->leap_st = 0;
        return 0;
    }
    if (!(p->sw_mnew & C_F)) return 0;
    l->leap_st = 0;
    return 1;
}
static void sp_stick_end(PlayerWork* p, Local* l)
{
    l->cling_up = 0;
    l->on_wall = 0;
    p->air_atck = 0;
    p->air_act_used = 1;
    scr_excep_set(p, 0, 0);
    p->spd[0] = p->acc[0] = 0.0f;
    pl_jump_ret(p);
}
static void sp_stick_chg(PlayerWork* p, Local* l, u8 action)
{
    if (l->cling_up || l->leaps == 0) {
        sp_stick_end(p, l);
        return;
    }
    p->timer2 = action;
    p->routine_no[3] = 0;
}
/* The choice of wait, up and down: 1 when the action changed (or the fighter left), 2 when
   the held lever climbs on. */
enum { CH_STAY, CH_CHANGED, CH_CLIMB };
static s32 stick_choose(PlayerWork* p, Local* l, u8 cur)
{
    const u16 now = p->sw_mnow;
    if (pl05_kdash_ck(p, l)) {
        sp_stick_chg(p, l, ST_DASH);
        return CH_CHANGED;
    }
    if (now & IN_PUNCH) {
        p->sw_lv = (now & 0x0100) ? 1 : 0;
        sp_stick_chg(p, l, ST_PUNCH);
        return CH_CHANGED;
    }
    if (now & IN_KICK) {
        if (now & C_D) {
            sp_stick_chg(p, l, ST_SLIDE);
        } else {
            p->sw_lv = (now & 0x0020) ? 1 : 0;
            sp_stick_chg(p, l, ST_KICK);
        }
        return CH_CHANGED;
    }
    s32 to = -1;
    bool climb = false;
    switch (cur) {
    case ST_WAIT:
        if (now & C_U)
            to = ST_UP;
        else if (now & C_D)
            to = ST_DOWN;
        else if (now & C_F)
            to = ST_OFF;
        break;
    case ST_UP:
        if (now & C_F)
            to = ST_DOWN;
        else if (now & C_U)
            climb = true;
        else if (!(now & IN_LEVER))
            to = ST_WAIT;
        break;
    default:
        if (now & C_F)
            to = ST_OFF;
        else if (now & C_D)
            climb = true;
        else if (!(now & IN_LEVER))
            to = ST_WAIT;
        break;
    }
    if (to >= 0) {
        sp_stick_chg(p, l, (u8)to);
        return CH_CHANGED;
    }
    return climb ? CH_CLIMB : CH_STAY;
}
/* An action's first phase runs its second in the same frame. */
static bool stick_init_once(PlayerWork* p)
{
    if (p->routine_no[3] != 0) return false;
    p->routine_no[3] = 1;
    return true;
}
static void stick_wait(PlayerWork* p, Local* l)
{
    if (l->cling_up) {
        sp_stick_end(p, l);
        return;
    }
    if (stick_init_once(p)) pl_char_set(p, PL05_SET_CMD, 3);
    stick_choose(p, l, ST_WAIT);
}
static void stick_climb(PlayerWork* p, Local* l, u8 cur)
{
    if (l->cling_up) {
        sp_stick_end(p, l);
        return;
    }
    const bool up = cur == ST_UP;
    if (stick_init_once(p)) {
        p->spd[0] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[1] = up ? 4.285714f : -6.428571f;
        pl_char_set(p, PL05_SET_CMD, up ? 4 : 5);
    }
    if (stick_choose(p, l, cur) != CH_CLIMB) return;
    chr_motion_y(p);
    if (up) {
        const f32 top = p->floor_y + 788.5714f;
        if (p->pos[1] > top) {
            p->pos[1] = top;
            p->spd[1] = p->acc[1] = 0.0f;
        }
    } else {
        chr_floor_hold(p);
        if ((Rnd() & 15) == 0) {
            static const f32 ofs[2] = {-35.0f, 257.14285f};
            for (int k = 0; k < 3; k++) dust_ofs_set(p, ofs, 1.0f, 1.0f);
        }
    }
    pl_char_move(p);
}
static void stick_punch(PlayerWork* p, Local* l)
{
    if (stick_init_once(p)) {
        chr_arm(p, PL05_ATCK_STICK_P);
        pl_char_set(p, PL05_SET_CMD, 9);
        pl_voice_req(p, 30);
    }
    pl05_kdash_ck(p, l);
    if (pl_char_move(p) & 0x80) sp_stick_chg(p, l, ST_WAIT);
}
static void stick_kick(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case 0: {
        p->routine_no[3] = 1;
        const u8 lv = chr_sw_lv(p);
        chr_arm(p, lv ? PL05_ATCK_STICK_K_H : PL05_ATCK_STICK_K);
        l->cling_up = 1;
        p->spd[0] = chr_fwd(p, kick_spd[lv]);
        p->acc[0] = 0.0f;
        p->spd[1] = -19.285713f;
        p->acc[1] = -0.26785713f;
        pl_char_set(p, PL05_SET_CMD, 10 + 2 * lv);
        [[fallthrough]];
    }
    case 1:
        if (!chr_wait_flag_clear(p)) break;
        p->routine_no[3] = 2;
        l->on_wall = 0;
        break;
    case 2:
        pl_char_move(p);
        chr_motion(p);
        if (!chr_floor_snap(p)) break;
        p->routine_no[3] = 3;
        chr_speeds_clr(p);
        pl_char_set(p, PL05_SET_CMD, 13);
        break;
    default:
        chr_play_stand(p);
        break;
    }
}
static void stick_dash(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        l->leaps--;
        pl_char_set(p, PL05_SET_CMD, 7);
        [[fallthrough]];
    case 1: {
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[3] = 2;
        scr_excep_set(p, 1, 1);
        l->on_wall = 0;
        p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
        const f32 target = scr_work.eye[0] + (p->face ? WALL_X : -WALL_X);
        p->spd[0] = (target - p->pos[0]) * 0.03125f;
        l->cling_t = KABE_FLY_T;
        pl_voice_req(p, 6);
        pl_char_set(p, PL05_SET_CMD, 8);
        break;
    }
    case 2: {
        chr_motion(p);
        p->push_off = 1;
        pl_char_move(p);
        const s8 left = (s8)--l->cling_t;
        if (left <= -LEAP_LOST_T) {
            sp_stick_end(p, l);
            break;
        }
        if (left >= 0 || p->wall_hit != (p->face ? 1 : 2)) {
            if (left < 0) l->cling_t = (u8)left;
            break;
        }
        p->routine_no[3] = 3;
        chr_turn(p);
        dm00_00_set(p);
        wall_camera(p, 1);
        l->on_wall = 1;
        pl_char_set(p, PL05_SET_CMD, 6);
        break;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) break;
        l->cling_up = 0;
        p->timer = CLING_AGAIN_T;
        sp_stick_chg(p, l, ST_WAIT);
        break;
    }
}
static void stick_slide(PlayerWork* p, Local* l)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        chr_arm(p, PL05_ATCK_STICK_SLIDE);
        l->cling_t = 28;
        p->spd[1] = -12.857142f;
        p->acc[1] = 0.26785713f;
        pl_char_set(p, PL05_SET_CMD, 14);
    }
    pl05_kdash_ck(p, l);
    if (p->routine_no[3] == 1) {
        pl_char_move(p);
        if (!p->frame.flag) {
            chr_motion_y(p);
            chr_floor_hold(p);
        }
        if (--l->cling_t == 0) {
            p->routine_no[3] = 2;
            pl_char_set(p, PL05_SET_CMD, 15);
        }
        return;
    }
    if (pl_char_move(p) & 0x80) sp_stick_chg(p, l, ST_WAIT);
}
static void stick_off(PlayerWork* p, Local*)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, 5.0f);
        p->acc[0] = 0.0f;
        p->spd[1] = -12.857142f;
        p->acc[1] = -0.26785713f;
        pl_char_set(p, PL05_SET_JUMP, 1);
        [[fallthrough]];
    case 1:
        pl_char_move(p);
        chr_motion(p);
        if (!chr_floor_snap(p)) break;
        p->routine_no[3] = 2;
        chr_speeds_clr(p);
        scr_excep_set(p, 0, 0);
        pl_char_set(p, PL05_SET_JUMP, PL05_JUMP_LAND);
        break;
    default:
        chr_play_stand(p);
        break;
    }
}
static void stick_up(PlayerWork* p, Local* l)
{
    stick_climb(p, l, ST_UP);
}
static void stick_down(PlayerWork* p, Local* l)
{
    stick_climb(p, l, ST_DOWN);
}
static void (*const stick_jmp[])(PlayerWork*, Local*) = {
    stick_wait, stick_up, stick_down, stick_punch, stick_kick, stick_dash, stick_slide, stick_off};

static void sp_kabe(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case KB_INIT: {
        p->routine_no[2] = KB_JUMP;
        p->routine_no[3] = 0;
        pl_gauge_add(p, 4);
        pl_dir_set(p);
        chr_land(p, 0, LAND_BARE);
        pl_sp_ef_set(p);
        scr_excep_set(p, 1, SCR_MODE_KEEP);
        p->timer = KABE_FLY_T;
        l->cling_up = 0;
        l->on_wall = 0;
        l->leaps = 2;
        const f32 target = scr_work.eye[0] + (p->face ? -WALL_X : WALL_X);
        p->spd[0] = (target - p->pos[0]) * 0.03125f;
        p->acc[0] = 0.0f;
        p->spd[1] = chr_sw_lv(p) ? 21.42857f : 12.857142f;
        p->acc[1] = -0.53571427f;
        pl_char_set(p, PL05_SET_JUMP, PL05_JUMP_KABE);
        break;
    }
    case KB_JUMP: {
        /* the take-off holds on flagged frames; once the animation has ended the flight goes
           on whatever its frames say (routine byte 3 remembers it) */
        if (pl_char_move(p) & 0x80) p->routine_no[3] = 1;
        if (p->frame.flag && !p->routine_no[3]) break;
        pl_air_set(p);
        chr_motion(p);
        if (chr_floor_snap(p)) {
            scr_excep_set(p, 0, 0);
            pl_stand_ret(p);
            break;
        }
        if (--p->timer >= 0 || p->wall_hit != (p->face ? 2 : 1)) break;
        p->routine_no[2] = KB_STICK;
        dm00_00_set(p);
        wall_camera(p, SCR_MODE_KEEP);
        l->on_wall = 1;
        l->leap_st = l->leap_win = 0;
        pl_char_set(p, PL05_SET_CMD, 6);
        break;
    }
    case KB_STICK:
        pl05_kdash_ck(p, l);
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[2] = KB_WALL;
        p->timer = CLING_T;
        p->timer2 = 0;
        p->routine_no[3] = 0;
        break;
    default:
        if (vs_sys_work.state > 4) {
            sp_stick_end(p, l);
            break;
        }
        if (!l->cling_up && --p->timer <= 0) l->cling_up = 1;
        CHR_PICK(stick_jmp, (u32)p->timer2, stick_wait)(p, l);
        break;
    }
}

/* ---- the shield and the soldier waves --------------------------------------------------- */

/* The hypers start on the floor facing the opponent; x's motion is kept, and y's too by the
   legion. */
static constexpr u8 HY_START = HYI_FACE | HYI_FLASH | HYI_FLOOR;
/* The flash phase: 1 on the frame it started the hyper (its signal consumed), 0 while it
   waits or when the start was refused (the move has ended). */
static s32 hy_flash(PlayerWork* p, f32 ox, f32 oy)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return 0;
    p->routine_no[2]++;
    return chr_hyper_start(p, ox, oy, 1);
}

/* The shield (sp 4): raised on the move's signal after the flash (its end if none). */
static void sp_ouroboros(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        chr_hyper_init(p, PL05_ATCK_OUROBOROS, PL05_SET_HYPER, PL05_HY_OUROBOROS,
                       HY_START | HYI_STILL_Y);
        break;
    case 1:
        hy_flash(p, -58.333332f, 147.85713f);
        break;
    default: {
        chr_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (p->routine_no[3] == 0 && chr_wait_flag(p, moved)) {
            p->routine_no[3] = 1;
            chr_hyper_close(p);
            shl05_00_set(p);
        }
        if (moved & 0x80) {
            chr_stand_stop(p);
        }
        break;
    }
    }
}

/* The soldier waves (sp 10): a wave on each signal for 111 frames after the flash, 40
   frames held, then the end. */
enum { LEGION_T = 111, LEGION_KEEP_T = 40 };
static void sp_legion(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        chr_hyper_init(p, PL05_ATCK_LEGION, PL05_SET_HYPER, PL05_HY_LEGION, HY_START);
        break;
    case 1:
        if (hy_flash(p, 25.0f, 199.2857f)) p->timer = LEGION_T;
        break;
    case 2:
        chr_hyper_keep(p);
        pl_char_move(p);
        if (--p->timer <= 0) {
            p->routine_no[2] = 3;
            chr_hyper_close(p);
            p->timer = LEGION_KEEP_T;
        } else if (chr_sig(p)) {
            shl05_02_legion_set(p);
        }
        break;
    case 3:
        pl_char_move(p);
        if (--p->timer > 0) break;
        p->routine_no[2] = 4;
        pl_char_set(p, PL05_SET_HYPER, PL05_HY_LEGION_END);
        break;
    default:
        if (!(pl_char_move(p) & 0x80)) break;
        chr_stand_stop(p);
        break;
    }
}

/* The running grab (sp 12): a dash; what it grabs is thrown up and released to the four
   slashers while the fighter is hidden for 192 frames. A touch that cannot be grabbed ends
   the dash that frame. */
enum { RG_INIT, RG_FLASH, RG_START, RG_DASH, RG_MISS, RG_CATCH, RG_UP, RG_HIDE, RG_END };
enum { RG_DASH_T = 24, RG_UP_T = 12, RG_HIDE_T = 192 };
static void rg_hold(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
}
static void rg_dash(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    if (p->hit_flag) {
        p->timer = 1;
        const HitWork* h = hit_w(p);
        PlayerWork* v = h && pl_sp_catch_ck(p) ? chr_fighter(h->hit_wk) : nullptr;
        if (v) {
            static const f32 impact[2] = {-96.666664f, 128.57143f};
            scr_excep_set(p, 8, 8);
            p->routine_no[2] = RG_CATCH;
            p->throw_attr = 0xC2;
            pl_sp_catch_set(p, v);
            p->catch_cnt = 10;
            nage_hit_set(p, impact);
            pl_voice_req(p, 5);
            pl_char_set(p, PL05_SET_THROW, PL05_TH_P);
            return;
        }
    }
    if (--p->timer > 0) return;
    p->routine_no[2] = RG_MISS;
    chr_hyper_close(p);
    p->spd[0] = chr_fwd(p, 11.666666f);
    p->acc[0] = chr_fwd(p, -0.20833333f);
    pl_char_set(p, PL05_SET_HYPER, PL05_HY_RAGNAROK_MISS);
}
static void rg_release(PlayerWork* p)
{
    if (PlayerWork* v = chr_victim(p)) chr_let_go(p, v, 13, PL05_ATCK_RAGNAROK_REL);
    scr_excep_set(p, 0, 0);
    shl05_04_set(p);
    p->disp_on = 0;
    p->timer = RG_HIDE_T;
    chr_speeds_clr(p);
}
static void sp_ragnarok(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case RG_INIT:
        p->routine_no[2]++;
        chr_hyper_init(p, PL05_ATCK_RAGNAROK, PL05_SET_HYPER, PL05_HY_RAGNAROK,
                       HY_START | HYI_STILL_Y);
        break;
    case RG_FLASH:
        hy_flash(p, -30.0f, 175.71428f);
        break;
    case RG_START:
        chr_hyper_keep(p);
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[2] = RG_DASH;
        p->spd[0] = chr_fwd(p, 13.333333f);
        p->acc[0] = 0.0f;
        p->timer = RG_DASH_T;
        pl_char_set(p, PL05_SET_HYPER, PL05_HY_RAGNAROK_DASH);
        break;
    case RG_DASH:
        rg_dash(p);
        break;
    case RG_MISS:
        chr_hyper_keep(p);
        if (p->frame.flag) {
            chr_motion(p);
            pl_smoke_set2(p, 3);
        }
        chr_play_stand(p);
        break;
    case RG_CATCH: {
        rg_hold(p);
        const u8 moved = pl_char_move(p);
        if (!p->frame.flag && !(moved & 0x80)) break;
        p->routine_no[2] = RG_UP;
        p->spd[0] = p->acc[0] = 0.0f;
        p->timer = RG_UP_T;
        p->spd[1] = 34.285713f;
        p->acc[1] = -0.4017857f;
        break;
    }
    case RG_UP:
        rg_hold(p);
        pl_char_move(p);
        chr_motion(p);
        if (--p->timer > 0) break;
        p->routine_no[2] = RG_HIDE;
        rg_release(p);
        break;
    case RG_HIDE:
        rg_hold(p);
        p->disp_on = 0;
        if (--p->timer > 0) break;
        p->routine_no[2] = RG_END;
        p->disp_on = 1;
        chr_hyper_close(p);
        scr_excep_set(p, 7, 7);
        chr_land(p, 0, LAND_BARE);
        if (!sys_work.voice_alt) pl_voice_req(p, 15);
        pl_char_set(p, PL05_SET_HYPER, PL05_HY_RAGNAROK_END);
        break;
    default:
        p->throwing = 1;
        p->strike_safe = 2;
        p->push_off = 2;
        if (!(pl_char_move(p) & 0x80)) break;
        scr_excep_set(p, 0, 0);
        chr_stand_stop(p);
        break;
    }
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* The taunt (sp 17). */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL05_SET_CMD, PL05_CMD_TAUNT);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    pl_color_set(p, 0);
    chr_stand_stop(p);
}
} /* namespace pl05 */

void pl05_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl05::pl05_tbl);
}
} /* namespace GAME_NS */
