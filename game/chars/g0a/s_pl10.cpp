/* Character 0x10's move file: its handler table, its commands and the order it checks them
   in, normal attacks with the re-hits, the paired flames, the charged kick and the steered
   crouching kick, launcher, dashes and the repeatable air dash, entrance, win and lose poses
   with the win scene, throws, team slots and tag-in kick, then its special moves and its
   hyper combos in their special-move order. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl10.h"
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

namespace GAME_NS {
namespace pl10 {
static s32 pl10_main(PlayerWork* p);
static s32 pl10_com_ck(PlayerWork* p);
static s32 pl10_atck_set(PlayerWork* p);
static s32 pl10_atck(PlayerWork* p);
static s32 pl10_dash(PlayerWork* p);
static s32 pl10_noki(PlayerWork* p);
static s32 pl10_appear(PlayerWork* p);
static s32 pl10_win(PlayerWork* p);
static s32 pl10_sp_atck(PlayerWork* p);
static PlayerWork* pl10_catch_ck(PlayerWork* p);
static void pl10_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl10_catch(PlayerWork* p);
static void pl10_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl10_delay_ck(PlayerWork* p);
static s32 pl10_t_kick(PlayerWork* p);
static s32 pl10_upper(PlayerWork* p);
static s32 pl10_sp_unison(PlayerWork* p);
static s32 pl10_sp_assist(PlayerWork* p);
static s32 pl10_sp_zero(PlayerWork* p);
static s32 pl10_air_dash(PlayerWork* p);
static s32 pl10_tlocal_init(PlayerWork* p);

static PlTblFn* const pl10_tbl[PLT_USED] = {
    PLT_FN(pl10_main),        /*  0 */
    PLT_FN(pl10_com_ck),      /*  1 */
    PLT_FN(pl10_atck_set),    /*  2 */
    PLT_FN(pl10_atck),        /*  3 */
    PLT_FN(pl10_dash),        /*  4 */
    PLT_FN(pl10_noki),        /*  5 */
    PLT_FN(pl10_appear),      /*  6 */
    PLT_FN(pl10_win),         /*  7 */
    PLT_FN(pl10_sp_atck),     /*  8 */
    PLT_FN(pl10_catch_ck),    /*  9 */
    PLT_FN(pl10_catch_set),   /* 10 */
    PLT_FN(pl10_catch),       /* 11 */
    PLT_FN(pl10_hold),        /* 12 */
    PLT_FN(pl10_delay_ck),    /* 13 */
    PLT_FN(pl10_t_kick),      /* 14 */
    PLT_FN(pl10_upper),       /* 15 */
    PLT_FN(pl10_sp_unison),   /* 16 */
    PLT_FN(pl10_sp_unison),   /* 17 pl10_sp_gattai: the same */
    PLT_FN(pl10_sp_assist),   /* 18 */
    PLT_FN(pl10_sp_zero),     /* 19 */
    nullptr,                  /* 20 */
    PLT_FN(pl10_air_dash),    /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl10_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

static s32 pl10_main(PlayerWork*)
{
    return 0;
}
} /* namespace pl10 */

using namespace pl10;

void pl10_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl10_tbl);
}

namespace pl10 {
/* ---- the frame's own steps ------------------------------------------------------------------ */

/* The frame's x step (bytes 14-15, signed, backward positive), applied once. */
static void step_x(PlayerWork* p)
{
    const s16 s = static_cast<s16>(p->frame.unused | (p->frame.obj << 8));
    if (!s) return;
    p->pos[0] -= chr_fwd(p, s * KX);
    p->frame.unused = p->frame.obj = 0;
}
/* The settling step of a special's start: facing the opponent, palette 0, no motion, standing
   on the floor. */
static void settle(PlayerWork* p)
{
    chr_sp_stand_set(p);
    pl_color_set(p, 0);
}
/* The palette flicker of the flames: two frames of the palette, two of the overlay row. */
static void flame_flicker(PlayerWork* p)
{
    p->timer2++;
    if (p->timer2 & 2)
        pl_color_set(p, 0);
    else
        ef_color_set(p, 3, 3, 1);
}
/* The flames' pair on a flagged frame: the first flag and every 10 after. */
static void flame_step(PlayerWork* p, s32 kind)
{
    if (!p->frame.flag) return;
    if (--p->timer < 1) {
        shl10_00_set(p, kind);
        shl10_00_set(p, kind + 1);
        p->timer = 10;
    }
    flame_flicker(p);
}
/* A phase left on a frame's byte that the overlays read after it (left as it is), or on the
   animation's end, which stands for a signal the data never gives. */
static bool seen_or_end(u8 byte, u8 moved)
{
    return byte != 0 || (moved & 0x80) != 0;
}
/* Stands at the animation's end (1), else the frame's x step. */
static s32 ground_step(PlayerWork* p, u8 moved)
{
    if (moved & 0x80) {
        pl_stand_ret(p);
        return 1;
    }
    step_x(p);
    return 0;
}

/* ---- commands ------------------------------------------------------------------------------
   Definition k uses command state k; the air dash state 13. */
static constexpr auto com_strike = com_nml(3, 0, SP_STRIKE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_beacon = com_nml(3, COM_GROUND, SP_BEACON, {C_D, C_DF, C_F, C_P});
static constexpr auto com_minnik = com_nml(3, COM_GROUND, SP_MINNIK, {C_F, C_D, C_DF, C_P});
static constexpr auto com_king =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_KING, {C_D, C_DB, C_B, C_P});
static constexpr auto com_lunch =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_LUNCH, {C_D, C_DF, C_F, C_P});
static_assert(sizeof com_strike == 16 && sizeof com_lunch == 16);
enum { ST_STRIKE, ST_BEACON, ST_MINNIK, ST_KING, ST_LUNCH, ST_AIR_DASH = 13 };

/* One robot at a time. */
static s32 minnik_cond(PlayerWork* p)
{
    return local(p)->minnik_cnt ? CK_REFUSE : CK_GO;
}
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_king, ST_KING, SP_KING, SP_KING, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_lunch, ST_LUNCH, SP_LUNCH, SP_LUNCH, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_minnik, ST_MINNIK, SP_MINNIK, SP_MINNIK, ACT_SPECIAL, 0, ROW_SW_SET,
     minnik_cond},
    {com_nml_ck, &com_beacon, ST_BEACON, SP_BEACON, SP_BEACON, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_strike, ST_STRIKE, SP_STRIKE, SP_STRIKE, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_lunch, ST_LUNCH, SP_LUNCH, SP_LUNCH, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_king, ST_KING, SP_KING, SP_KING, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL10_SET_CMD, PL10_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static const ChrSnap snap = {SP_SNAPBACK,      PL10_ATCK_SNAPBACK,        PL10_SET_SPEC,
                             PL10_SP_SNAPBACK, {-33.333332f, 102.85714f}, 0.0f,
                             SNAP_COLOR};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
/* The air dash and the dash run for their effect: the super jump's check answers. */
static s32 air_dash_fx(PlayerWork* p)
{
    pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
    return 0;
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck, air_dash_fx};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl10_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl10_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

static void stand_p_move(PlayerWork* p);
static void crouch_p_move(PlayerWork* p);
static void stand_k_move(PlayerWork* p);
static void crouch_k_move(PlayerWork* p);
static void jump_k_move(PlayerWork* p);

/* The standard rows; the medium crouching punch and medium standing kick sound nothing. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light);
    for (u32 s = 0; s < 3; s++) {
        t.row[NML_STAND][0][s].move = stand_p_move;
        t.row[NML_CROUCH][0][s].move = crouch_p_move;
        t.row[NML_STAND][1][s].move = stand_k_move;
        t.row[NML_CROUCH][1][s].move = crouch_k_move;
        t.row[NML_JUMP][1][s].move = jump_k_move;
    }
    t.row[NML_CROUCH][0][1].flags = NML_NO_SE;
    t.row[NML_STAND][1][1].flags = NML_NO_SE;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl10_atck_set(PlayerWork* p)
{
    const s32 r = chr_atck_set(p, &nml_tbl);
    if (p->atck_type == 1 || p->atck_type == 2) p->acc[1] = PL_GRAVITY;
    return r;
}
static s32 pl10_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The medium and heavy standing punches hit again at each flagged frame. */
static void stand_p_move(PlayerWork* p)
{
    if (ground_step(p, pl_char_move(p))) return;
    if (p->strength == 0 || !chr_sig(p)) return;
    chr_arm(p, static_cast<u8>(p->strength == 1 ? 1 : 2));
}
/* The medium crouching punch's paired flames with the flicker; the heavy one's overlay at its
   first flagged frame. */
static void crouch_p_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) {
        if (p->strength == 1) pl_color_set(p, 0);
        pl_stand_ret(p);
        return;
    }
    step_x(p);
    if (p->strength == 0) return;
    if (p->routine_no[2] == 0) {
        if (!p->frame.flag) return;
        p->routine_no[2] = 1;
        p->timer = 1;
        p->timer2 = 0;
        if (p->strength == 2) {
            pls10_00_set(p, OV_CROUCH_HP);
            return;
        }
    }
    if (p->strength == 1) flame_step(p, 0);
}

enum { CK_ANIM, CK_HOLD, CK_FIRE, CK_END };
/* The light standing kick's re-hits; the medium one's overlay and second hit; the heavy one's
   charged shot, held up to 90 frames while its button is. */
static void stand_k_move(PlayerWork* p)
{
    if (p->strength == 0) {
        if (ground_step(p, pl_char_move(p))) return;
        if (chr_sig(p)) chr_arm(p, PL10_ATCK_LK2);
        return;
    }
    if (p->strength == 1) {
        if (ground_step(p, pl_char_move(p))) return;
        if (p->routine_no[2] == 0 && p->frame.flag) {
            p->routine_no[2] = 1;
            pls10_00_set(p, OV_STAND_MK);
        }
        if (chr_cue(p)) chr_arm(p, 4);
        return;
    }
    const bool held = (p->sw_now & 0x20) != 0;
    if (!held) p->routine_no[3] = 1;
    if (p->routine_no[2] == CK_HOLD) {
        if (--p->timer > 0 && held) return;
        p->routine_no[2] = CK_FIRE;
    }
    const u8 moved = pl_char_move(p);
    if (ground_step(p, moved)) return;
    if (p->routine_no[2] == CK_END || !chr_sig(p)) return;
    if (p->routine_no[2] == CK_ANIM) {
        if (p->routine_no[3]) {
            p->routine_no[2] = CK_FIRE;
        } else {
            p->routine_no[2] = CK_HOLD;
            p->timer = 90;
        }
        return;
    }
    p->routine_no[2] = CK_END;
    pl_se_req(p, 23);
    shl10_02_set(p, 0);
}
/* The light crouching kick's re-hits; the heavy one steered by the lever (not the CPU's) with
   its spark rings every 16 frames. */
static void crouch_k_move(PlayerWork* p)
{
    if (ground_step(p, pl_char_move(p))) return;
    if (p->strength == 0) {
        if (chr_sig(p)) chr_arm(p, 9);
        return;
    }
    if (p->strength != 2) return;
    if (!p->cpu) {
        if (p->sw_mnow & IN_FORWARD)
            p->pos[0] += chr_fwd(p, 5.0f);
        else if (p->sw_mnow & IN_BACK)
            p->pos[0] -= chr_fwd(p, 4.1666665f);
    }
    if ((Sys->frame_cnt & 15) == 0) pls10_05_burst_set(p->pos, p->facing, 0);
}
/* The light and medium jump kicks hit again at each flagged frame. */
static void jump_k_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (p->strength < 2 && chr_sig(p)) chr_arm(p, static_cast<u8>(15 + p->strength));
}

/* ---- launcher, dashes, air dash ------------------------------------------------------------ */

static void upper_cue(PlayerWork* p)
{
    if (p->routine_no[3] || !p->frame.flag) return;
    p->routine_no[3] = 1;
    pls10_00_set(p, OV_UPPER);
}
static const ChrUpper upper = {PL10_SET_CMD, PL10_CMD_UPPER, PL10_ATCK_UPPER, 0, 5, 1, 0, 0,
                               upper_cue};
static s32 pl10_upper(PlayerWork* p)
{
    if (p->routine_no[2] == 0) p->routine_no[3] = 0;
    return chr_upper(p, &upper);
}

/* The dash and the back dash: the take-off held while its frame is flagged (the animation's
   end stands for the flag clearing), the run, the stop braking until its flag stops it. The
   back dash arcs low, lands on the floor and smokes through its stop. */
static const ChrDash dash = {13.333333f,
                             0.0f,
                             20,
                             0.0f,
                             -0.26041666f,
                             PL10_SET_DASH,
                             PL10_DASH_STOP,
                             1,
                             DASH_STOP_ACC | DASH_END | DASH_END_SIG};
static const ChrDash noki = {.spd = -13.333333f,
                             .acc = 0.0f,
                             .time = 20,
                             .stop_spd = 0.0f,
                             .stop_acc = 0.26041666f,
                             .stop_set = PL10_SET_DASH,
                             .stop_no = PL10_NOKI_FALL,
                             .wait_flag = 1,
                             .rule = DASH_STOP_ACC | DASH_END | DASH_END_SIG | DASH_FLOOR |
                                     DASH_END_SMOKE,
                             .spd_y = 4.285714f,
                             .acc_y = -0.5357143f};
static s32 pl10_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
static s32 pl10_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

enum { AD_INIT, AD_MOVE, AD_END };
/* The air dash, again and again in one jump: its length the dash animation's first frame
   byte 0. */
static s32 pl10_air_dash(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case AD_INIT:
        p->routine_no[2] = AD_MOVE;
        p->wall_jump_cnt = 0;
        chr_speeds_clr(p);
        pl_char_set(p, PL10_SET_DASH, PL10_AIR_DASH);
        p->timer = p->frame.jump & 0x7F;
        [[fallthrough]];
    case AD_MOVE:
        pl_char_move(p);
        chr_motion(p);
        if (chr_sig(p)) p->spd[0] = chr_fwd(p, 13.333333f);
        if (--p->timer >= 1) return 0;
        p->routine_no[2] = AD_END;
        p->acc[0] = chr_fwd(p, -0.26041666f);
        p->acc[1] = PL_GRAVITY;
        pl_char_set(p, PL10_SET_DASH, PL10_AIR_DASH_END);
        return 0;
    default:
        chr_motion(p);
        if (pl_char_move(p) & 0x80) {
            pl_jump_ret(p);
            return 0;
        }
        if (chr_sig(p)) p->spd[0] = p->acc[0] = 0.0f;
        return 0;
    }
}

/* ---- entrance ------------------------------------------------------------------------------ */

enum { AP_INIT, AP_MOVE, AP_STOP, AP_END };
/* A run in from off screen, the brake and the pose; the start x kept in timer2's place (the
   entrance's own word). */
static s32 pl10_appear(PlayerWork* p)
{
    const bool side1 = (p->slot & 1) != 0;
    switch (p->routine_no[2]) {
    case AP_INIT:
        p->routine_no[2] = AP_MOVE;
        p->disp_on = 1;
        chr_lw<f32>(p)[0] = p->pos[0];
        p->pos[0] += side1 ? 426.66666f : -426.66666f;
        p->spd[0] = side1 ? -10.0f : 10.0f;
        p->acc[0] = 0.0f;
        p->pos[1] = p->floor_y;
        p->timer = 30;
        pl_char_set(p, PL10_SET_APPEAR, PL10_AP_RUN);
        return 0;
    case AP_MOVE:
        chr_motion_x(p);
        if (--p->timer < 1) {
            p->routine_no[2] = AP_STOP;
            p->acc[0] = side1 ? 0.41666666f : -0.41666666f;
            pl_char_set(p, PL10_SET_APPEAR, PL10_AP_STOP);
            pl_voice_req(p, 10);
        }
        pl_char_move(p);
        return 0;
    case AP_STOP:
        chr_motion_x(p);
        if (p->acc[0] * p->spd[0] > 0.0f) {
            p->routine_no[2] = AP_END;
            p->pos[0] = chr_lw<f32>(p)[0];
            p->spd[0] = p->acc[0] = 0.0f;
            pl_char_set(p, PL10_SET_APPEAR, PL10_AP_END);
        }
        pl_char_move(p);
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

/* ---- win and lose poses -------------------------------------------------------------------- */

static const u16 win_type_tbl[16] = {5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8, 9, 10, 10, 10};
/* The knock-out win's kind: by the buttons held on the raw pad word, else by Rnd; the scene
   only while the long poses are allowed and at most one member is out. */
static u8 win_type_ck(PlayerWork* p)
{
    u8 k = chr_win_type(p, win_type_tbl, WT_LOW_FIRST);
    if (!vs_sys_work.win_flag && k >= 8) k = 5;
    if (pl_be_cnt(p) > 1) k = 5;
    return k;
}

static void pose_floor(PlayerWork* p)
{
    pl_color_set(p, 0);
    chr_land(p, 0, LAND_STOP);
    p->sjump = 0;
}
static void win_time_ko(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        pose_floor(p);
        pl_char_set(p, PL10_SET_WIN, PL10_WIN_POSE);
    }
    pl_char_move(p);
}
enum { LS_INIT, LS_MOVE, LS_END };
static void lose_time_ko(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case LS_INIT: {
        p->routine_no[3] = LS_MOVE;
        pose_floor(p);
        ef_color_set(p, 5, 1, 1);
        const f32 at[3] = {p->pos[0], p->floor_y + 85.71428f, p->pos[2]};
        burst_set(p, at, 1, 8);
        pl_se_req(p, 74);
        pl_char_set(p, PL10_SET_WIN, PL10_WIN_LOSE);
        return;
    }
    case LS_MOVE:
        pl_char_move(p);
        if (p->frame.flag) return;
        p->routine_no[3] = LS_END;
        for (s32 v = 0; v <= 8; v++) pls10_01_set(p, v);
        pls10_01_set(p, 10);
        pls10_01_set(p, 11);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
enum { SC_INIT, SC_WALK, SC_STOP_SET, SC_MOVE, SC_WAIT, SC_END, SC_KEEP };
/* The win scene: a walk to the screen's middle, the pose, ten runners and the last poses, the
   pose held for good. */
static void win_scene(PlayerWork* p)
{
    p->push_off = 1;
    if (p->routine_no[3] >= SC_STOP_SET) p->win_hold = 255;
    switch (p->routine_no[3]) {
    case SC_INIT:
        p->routine_no[3] = SC_WALK;
        pose_floor(p);
        ef_color_set(p, 5, 0, 1);
        pl_char_set(p, PL10_SET_WALK, PL10_WALK_SCENE);
        [[fallthrough]];
    case SC_WALK: {
        const f32 goal = p->facing ? scr_work.left + 320.0f : scr_work.right - 320.0f;
        const bool past = p->facing ? p->pos[0] >= goal : p->pos[0] <= goal;
        if (!past) {
            p->pos[0] += p->facing ? 6.6666665f : -6.6666665f;
            pl_char_move(p);
            return;
        }
        p->routine_no[3] = SC_STOP_SET;
        p->win_hold = 255;
        [[fallthrough]];
    }
    case SC_STOP_SET:
        p->routine_no[3] = SC_MOVE;
        chr_speeds_clr(p);
        pls10_00_set(p, OV_SCENE);
        pl_char_set(p, PL10_SET_WIN, PL10_WIN_SCENE);
        return;
    case SC_MOVE:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3] = SC_WAIT;
        p->timer = 60;
        for (s32 i = 0; i < 10; i++) pls10_04_set(p, i);
        return;
    case SC_WAIT:
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[3] = SC_END;
        pl_char_set(p, PL10_SET_WIN, PL10_WIN_SCENE_END);
        return;
    case SC_END:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3] = SC_KEEP;
        pl_char_set(p, PL10_SET_SCENE, PL10_SCENE_KEEP);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static void win_none(PlayerWork* p)
{
    win_time_ko(p);
}
static void (*const win_type_jmp[11])(PlayerWork*) = {
    win_time_ko, lose_time_ko, win_time_ko, lose_time_ko, lose_time_ko, win_time_ko,
    win_time_ko, win_time_ko,  win_scene,   win_scene,    win_scene,
};
static s32 pl10_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        if (p->param == 0) p->param = win_type_ck(p);
    }
    if (chr_win_end(p)) return 0;
    CHR_PICK_DATA(win_type_jmp, p->param, win_none)(p);
    return 0;
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_NML, TH_AIR, TH_CMD, TH_NML2, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
};
/* A heavy punch with a direction: on the ground a throw of kind 0, in the air (above 64) of
   kind 1; a crouch throws nothing. */
static PlayerWork* pl10_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    if (p->posture != 2) return chr_catch_ck_rows(p, throw_cks, 1);
    p->dir = static_cast<u8>((p->atck_lever >> 10) & 7);
    if (!p->dir || p->atck_kick || !p->heavy_sw || !(p->pos[1] > 137.14285f)) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = TH_AIR;
    return v;
}

static const f32 nml_ofs[2] = {-126.66666f, 90.0f};
static const f32 air_ofs[2] = {-101.66666f, 124.28571f};
static void nml_p_set(PlayerWork* p, PlayerWork*)
{
    chr_back_turn(p);
    catch_gauge_add(p);
    pl_char_set(p, PL10_SET_THROW, PL10_TH_P);
}
static void jump_p_set(PlayerWork* p, PlayerWork*)
{
    chr_back_turn(p);
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] *= 0.5f;
    p->acc[1] = PL_GRAVITY;
    catch_gauge_add(p);
    pl_char_set(p, PL10_SET_THROW, PL10_TH_AIR);
}
static void throw_set(PlayerWork* p, PlayerWork*)
{
    p->catch_cnt = 10;
    nage_hit_set(p, nml_ofs);
    pl_char_set(p, PL10_SET_THROW, PL10_TH_CMD_HIT);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {nml_p_set, jump_p_set, throw_set, nml_p_set};
static void pl10_catch_set(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = 0;
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The release: the victim hit by the thrower, blown away facing the other way. */
static void release(PlayerWork* p, PlayerWork* v, u8 atck)
{
    chr_catch_release(p, v, atck, 1, 2);
    v->face = static_cast<u8>(p->face ^ 1);
}
/* The impact on a frame whose second flag is 1. */
static void impact(PlayerWork* p, const f32* ofs)
{
    if (p->frame.jump != 1) return;
    p->frame.jump = 0;
    p->catch_cnt = 10;
    nage_hit_set(p, ofs);
}
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (chr_play_stand(p)) return;
    impact(p, nml_ofs);
    if (p->frame.flag != 1) return;
    p->frame.flag = 0;
    release(p, v, PL10_ATCK_THROW);
}
enum { JP_THROW, JP_FALL };
static void jump_p_catch(PlayerWork* p)
{
    if (p->routine_no[2] == JP_FALL) {
        chr_motion_floor(p);
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
        return;
    }
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    chr_motion_floor(p);
    const u8 moved = pl_char_move(p);
    impact(p, air_ofs);
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2] = JP_FALL;
    release(p, v, PL10_ATCK_THROW + 1);
    if (p->frame.unused == 0 && p->frame.obj == 0) pl_jump_ret(p);
}
static void throw_throw(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) release(p, v, PL10_ATCK_THROW + 2);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, jump_p_catch, throw_throw, nml_p_catch};
static s32 pl10_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, std_catch_none)(p);
    return 0;
}
/* Held at the catch position of the thrower's frame, unless the victim's kind is 3. */
static void pl10_hold(PlayerWork* p, PlayerWork* v)
{
    if (static_cast<s8>(v->throw_attr << 2) >> 2 == TH_NML2) return;
    catch_pos_set(p, v);
}

/* ---- team slots, tag-in kick, the local area ------------------------------------------------ */

static const ChrTeam unison_team = {{SP_LUNCH, SP_KING, SP_KING}, {0xFF, 0xFF, 0xFF}};
static const ChrTeam assist_team = {
    {0xFF, 0xFF, 0xFF}, {SP_THROW, SP_KICK, SP_FIRE}, {TEAM_KEEP, TEAM_KEEP, TEAM_KEEP}};
static const ChrTeam zero_team = {
    {0xFF, 0xFF, 0xFF}, {SP_STRIKE, SP_KICK, SP_FIRE}, {TEAM_HEAVY, TEAM_KEEP, TEAM_KEEP}};
static s32 pl10_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
static s32 pl10_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &assist_team);
}
static s32 pl10_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero_team);
}

/* Thrown from the shown facing; the colour reset at the start only. */
static const ChrTKick t_kick = {.spd_x = 30.0f,
                                .spd_y = 0.26785713f,
                                .acc_y = PL_GRAVITY,
                                .atck = PL10_ATCK_T_KICK,
                                .set = PL10_SET_CMD,
                                .no = PL10_CMD_T_KICK,
                                .land_set = PL10_SET_CMD,
                                .land_no = PL10_CMD_T_KICK_LAND,
                                .rule = TK_DUST | TK_SHOWN | TK_END_COLOR};
static s32 pl10_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* The area cleared but the group's link and its flag. */
static const u8 tlocal_keep[] = {0, 1, 2, 3, 4, 8, 9};
static s32 pl10_tlocal_init(PlayerWork* p)
{
    std_tlocal_clr(p, tlocal_keep, sizeof tlocal_keep);
    return 0;
}

/* ---- specials ------------------------------------------------------------------------------ */

static const u16 strike_time_tbl[4] = {12, 24, 12, 24};

/* The mash step: a re-hit every 4 frames, each new press 3 frames sooner. */
static void strike_renda(PlayerWork* p)
{
    if (--p->timer2 > 0) {
        if (sw_renda_ck(p)) {
            local(p)->renda = 0;
            p->timer2 = static_cast<s16>(p->timer2 - 3);
        }
        if (p->timer2 > 0) return;
    }
    p->timer2 = 4;
    chr_arm(p, p->posture == 0 ? PL10_ATCK_STRIKE : PL10_ATCK_STRIKE_AIR);
}
/* x by its braking speed: stopped once the speed is 0 or turned. */
static void brake_x(PlayerWork* p)
{
    chr_motion_x(p);
    if (chr_braked(p->acc[0], p->spd[0])) p->spd[0] = p->acc[0] = 0.0f;
}
static void strike_flash(PlayerWork* p, u8 ov)
{
    p->spd[0] = 0.0f;
    p->acc[0] = chr_fwd(p, 3.3333333f);
    pl_se_req(p, 75);
    ef_color_set(p, 5, 4, 1);
    pls10_00_set(p, ov);
}
enum { SK_INIT, SK_START, SK_ACCEL, SK_RUSH, SK_STOP };
static void sp_strike(PlayerWork* p)
{
    if (p->routine_no[3] == SK_INIT && p->posture == 2) p->routine_no[2] = 1;
    const bool air = p->routine_no[2] != 0;
    switch (p->routine_no[3]) {
    case SK_INIT:
        p->routine_no[3] = SK_START;
        p->timer2 = 1;
        local(p)->renda = 0;
        pl_gauge_add(p, 5);
        if (air) {
            pl_dir_set(p);
            pl_color_set(p, 0);
            chr_air_hang(p, AIR_HANG_X8);
            chr_arm(p, PL10_ATCK_STRIKE_AIR);
            pl_char_set(p, PL10_SET_SPEC, PL10_SP_STRIKE_AIR);
        } else {
            settle(p);
            chr_arm(p, PL10_ATCK_STRIKE);
            pl_char_set(p, PL10_SET_SPEC, PL10_SP_STRIKE);
            pl_sp_ef_set(p);
        }
        [[fallthrough]];
    case SK_START: {
        if (air) chr_motion_floor(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[3] = SK_ACCEL;
        strike_flash(p, air ? OV_STRIKE_AIR : OV_STRIKE);
        if (air) p->spd[1] = p->acc[1] = 0.0f;
        strike_renda(p);
        return;
    }
    case SK_ACCEL:
        pl_char_move(p);
        chr_motion_x(p);
        if (chr_fwd(p, p->spd[0]) >= 20.0f) {
            p->routine_no[3] = SK_RUSH;
            p->timer = static_cast<s16>(CHR_ROW(strike_time_tbl, chr_sw_lv(p) + 2u * air));
            p->spd[0] = chr_fwd(p, 20.0f);
            p->acc[0] = 0.0f;
        }
        strike_renda(p);
        return;
    case SK_RUSH:
        chr_motion_x(p);
        pl_char_move(p);
        strike_renda(p);
        if (p->timer == 2) chr_arm(p, air ? PL10_ATCK_STRIKE_AIR_END : PL10_ATCK_STRIKE_END);
        if (--p->timer >= 1) return;
        p->routine_no[3] = SK_STOP;
        if (air) {
            p->acc[0] = chr_fwd(p, -0.8333333f);
            p->acc[1] = PL_GRAVITY;
            pl_char_set(p, PL10_SET_SPEC, PL10_SP_STRIKE_AIR_STOP);
        } else {
            p->acc[0] = chr_fwd(p, -3.3333333f);
            pl_char_set(p, PL10_SET_SPEC, PL10_SP_STRIKE_STOP);
        }
        return;
    default: {
        brake_x(p);
        if (air) {
            p->pos[1] += p->spd[1];
            if (p->pos[1] < p->floor_y) p->pos[1] = p->floor_y;
            p->spd[1] += p->acc[1];
        }
        const u8 moved = pl_char_move(p);
        if (moved & 0x80) {
            pl_color_set(p, 0);
            pl_voice_req(p, 43);
            if (air)
                pl_jump_ret(p);
            else
                pl_stand_ret(p);
            return;
        }
        if (!air) step_x(p);
        return;
    }
    }
}

enum { BC_INIT, BC_WAIT, BC_SHOT, BC_END };
static void sp_beacon(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case BC_INIT:
        p->routine_no[2] = BC_WAIT;
        settle(p);
        pl_gauge_add(p, 5);
        chr_arm(p, PL10_ATCK_BEACON);
        pl_char_set(p, PL10_SET_SPEC, PL10_SP_BEACON + lv);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case BC_WAIT:
        if (!seen_or_end(p->frame.jump, pl_char_move(p))) return;
        p->routine_no[2] = BC_SHOT;
        pls10_00_set(p, lv ? OV_BEAM_RISE : OV_BEAM);
        return;
    case BC_SHOT:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = BC_END;
        pl_voice_req(p, 47);
        pls10_00_set(p, lv ? OV_BEACON_H : OV_BEACON_L);
        shl10_04_set(p, 0);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

enum { MN_INIT, MN_MOVE, MN_END };
static void sp_minnik(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case MN_INIT:
        p->routine_no[2] = MN_MOVE;
        settle(p);
        pl_gauge_add(p, 5);
        chr_arm(p, PL10_ATCK_MINNIK);
        pl_char_set(p, PL10_SET_SPEC, PL10_SP_MINNIK);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case MN_MOVE: {
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = MN_END;
        shl10_01_set(p, chr_sw_lv(p));
        const f32 at[3] = {p->pos[0] + (p->facing ? 133.33333f : -133.33333f), p->pos[1] + 240.0f,
                           p->pos[2]};
        pls10_05_burst_set(at, p->facing, 0);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        settle(p);
        pl_char_set(p, PL10_SET_CMD, PL10_CMD_TAUNT);
        return;
    }
    chr_play_stand(p);
}

/* The snapback: its flash at the first flagged frame, once a move. */
static void sp_snapback(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        pl_color_set(p, 0);
        chr_snapback_init(p, &snap);
        return;
    }
    if (ground_step(p, pl_char_move(p))) return;
    if (!chr_sig(p) || p->routine_no[3]) return;
    p->routine_no[3] = 1;
    chr_snap_start(p, snap.ofs[0], snap.ofs[1]);
}

enum { TW_INIT, TW_CATCH, TW_END };
/* The partner's command throw: the grab at the flagged frame (its end standing for it). */
static void sp_throw(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case TW_INIT:
        p->routine_no[2] = TW_CATCH;
        settle(p);
        pl_char_set(p, PL10_SET_THROW, PL10_TH_CMD);
        [[fallthrough]];
    case TW_CATCH: {
        const u8 moved = pl_char_move(p);
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[2] = TW_END;
        PlayerWork* v = pl_catch_ck(p);
        if (v) {
            p->throw_attr = 0xC2;
            pl_catch_set(p, v);
            return;
        }
        if (moved & 0x80) pl_stand_ret(p);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

enum { KK_INIT, KK_MOVE, KK_END };
static void sp_kick(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case KK_INIT:
        p->routine_no[2] = KK_MOVE;
        settle(p);
        chr_arm(p, PL10_ATCK_KICK);
        pl_char_set(p, PL10_SET_SPEC, PL10_SP_KICK);
        [[fallthrough]];
    case KK_MOVE: {
        const u8 moved = pl_char_move(p);
        if (!seen_or_end(p->frame.flag, moved)) return;
        p->routine_no[2] = KK_END;
        pls10_00_set(p, OV_KICK);
        if (moved & 0x80) pl_stand_ret(p);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

static void sp_fire(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        settle(p);
        p->timer = 1;
        p->timer2 = 0;
        chr_arm(p, PL10_ATCK_FIRE);
        pl_char_set(p, PL10_SET_SPEC, PL10_SP_FIRE);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        pl_color_set(p, 0);
        pl_stand_ret(p);
        return;
    }
    flame_step(p, 2);
}

/* ---- hyper combos ---------------------------------------------------------------------------- */

/* The hypers' start: the freeze kept through a change-in, facing, palette 0, no motion, on the
   floor, the claws off. */
static void hyper_init(PlayerWork* p, u8 atck, u8 no)
{
    chr_delay_freeze(p);
    local(p)->claw_cnt = 0;
    settle(p);
    chr_arm(p, atck);
    pl_char_set(p, PL10_SET_HYPER, no);
}
/* The two counters (and the freeze while it holds) every frame of the hyper. */
static void hyper_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}
static void cam_set(PlayerWork* p)
{
    scr_excep_set(p, SCR_MODE_KEEP, (p->slot & 1) ? 4 : 3);
}

enum { KG_INIT, KG_WAIT, KG_MOVE, KG_END };
/* King: the pose; the group does the hitting. */
static void sp_king(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case KG_INIT:
        p->routine_no[2] = KG_WAIT;
        hyper_init(p, PL10_ATCK_KING, PL10_HY_KING);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case KG_WAIT:
        hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = KG_MOVE;
        cam_set(p);
        chr_hyper_start(p, 20.0f, 231.42857f, 1);
        return;
    case KG_MOVE: {
        chr_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (chr_flag_held(p, moved)) return;
        p->routine_no[2] = KG_END;
        scr_excep_clr();
        chr_hyper_close(p);
        if (moved & 0x80) pl_stand_ret(p);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

/* 40 robots, two frames apart: {kind, frames to the next}, ended by 0xFF. */
static const u8 lunch_shot_tbl[][2] = {
    {2, 2},  {13, 2}, {5, 2},  {6, 2}, {2, 2}, {3, 2}, {5, 2},  {11, 2},   {3, 2}, {4, 2},  {0, 2},
    {4, 2},  {12, 2}, {13, 2}, {1, 2}, {2, 2}, {4, 2}, {5, 2},  {0, 2},    {1, 2}, {3, 2},  {10, 2},
    {0, 2},  {3, 2},  {4, 2},  {1, 2}, {2, 2}, {6, 2}, {7, 2},  {8, 2},    {9, 2}, {10, 2}, {0, 2},
    {14, 2}, {1, 2},  {2, 2},  {0, 2}, {4, 2}, {5, 2}, {12, 2}, {0xFF, 0},
};
enum { LUNCH_ROBOTS = 40 };
static_assert(sizeof lunch_shot_tbl / sizeof lunch_shot_tbl[0] == LUNCH_ROBOTS + 1);
/* 0 while it waits, -1 once the table is out, else the kind of the last robot sent. A robot
   the pool refuses still spends its entry and delay. */
static s32 lunch_shot_set(PlayerWork* p)
{
    if (--p->timer2 != 0) return 0;
    s32 kind = 0;
    for (;;) {
        const u32 i = static_cast<u16>(p->timer);
        const u8(&e)[2] = CHR_ROW(lunch_shot_tbl, i);
        if (e[0] == 0xFF) return -1;
        shl10_03_set(p, e[0], static_cast<s32>(i));
        kind = e[0];
        p->timer2 = e[1];
        p->timer++;
        if (e[1] != 0) return kind;
    }
}
/* A clean hit of the current attack on the other side's point member in its damage. */
static s32 catch_hit_ck(PlayerWork* p)
{
    if (!(p->hit_flag & 0x80) || (p->hit_flag & 0x11) || p->routine_no[1] == 1) return 0;
    HitWork* h = hit_w(p);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    if (!v || v->list_no != 0 || v->at_pl != p || v->team_pos != 0 || v->posture == 3) return 0;
    return v->vital > 0 && v->routine_no[1] == 3;
}
enum { LN_INIT, LN_WAIT, LN_START, LN_OPEN, LN_HIT_WAIT, LN_SHOT, LN_END };
static void sp_lunch(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case LN_INIT:
        p->routine_no[2] = LN_WAIT;
        hyper_init(p, PL10_ATCK_LUNCH, PL10_HY_LUNCH);
        ef_color_set(p, 5, 2, 1);
        l->lunch_shot_cnt = 0;
        pl_sp_ef_set(p);
        [[fallthrough]];
    case LN_WAIT:
        hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = LN_START;
        cam_set(p);
        chr_hyper_start(p, -25.0f, 229.28571f, 1);
        return;
    case LN_START:
        chr_hyper_keep(p);
        if (!seen_or_end(p->frame.jump, pl_char_move(p))) return;
        p->routine_no[2] = LN_OPEN;
        pls10_00_lunch_set(p, OV_LUNCH);
        return;
    case LN_OPEN:
        chr_hyper_keep(p);
        if (!seen_or_end(p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = LN_HIT_WAIT;
        p->timer = 0;
        p->timer2 = 1;
        pl_voice_req(p, 47);
        pls10_00_set(p, OV_BEACON_L);
        return;
    case LN_HIT_WAIT: {
        chr_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (catch_hit_ck(p) || p->team_move == 4 || p->team_move == 5) {
            p->routine_no[2] = LN_SHOT;
            return;
        }
        if (p->frame.flag == 1 && !(moved & 0x80)) return;
        p->routine_no[2] = LN_END;
        scr_excep_clr();
        chr_hyper_close(p);
        return;
    }
    case LN_SHOT:
        chr_hyper_keep(p);
        if (p->frame.flag) pl_char_move(p);
        if (lunch_shot_set(p) >= 0) return;
        p->routine_no[2] = LN_END;
        scr_excep_clr();
        chr_hyper_close(p);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p)
{
    chr_neutral(p);
}
static ChrFn* const pl_sp_tbl[SP_COUNT] = {
    sp_strike,    /* 0 */
    sp_beacon,    /* 1 */
    sp_minnik,    /* 2 */
    sp_chouhatsu, /* 3 */
    sp_king,      /* 4 */
    sp_lunch,     /* 5 */
    sp_snapback,  /* 6 */
    sp_throw,     /* 7 */
    sp_kick,      /* 8 */
    sp_fire,      /* 9 */
};
static s32 pl10_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p);
    return 0;
}
} /* namespace pl10 */
} /* namespace GAME_NS */
