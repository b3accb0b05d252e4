/* Character 0x26's move file: its handler table, its ten commands and the order it checks
   them in, its tables, the ordinary moves, the throws, then its special moves (the flight
   among them) and its hypers in their special-move order. The flight is the one state that
   outlives a move: the command again or its time ends it with a fall, any other special or
   hyper that starts ends it where the fighter is. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl26.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl26 {
static s32 pl26_main(PlayerWork* p);
static s32 pl26_com_ck(PlayerWork* p);
static s32 pl26_atck_set(PlayerWork* p);
static s32 pl26_atck(PlayerWork* p);
static s32 pl26_dash(PlayerWork* p);
static s32 pl26_noki(PlayerWork* p);
static s32 pl26_appear(PlayerWork* p);
static s32 pl26_win(PlayerWork* p);
static s32 pl26_sp_atck(PlayerWork* p);
static PlayerWork* pl26_catch_ck(PlayerWork* p);
static void pl26_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl26_catch(PlayerWork* p);
static void pl26_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl26_delay_ck(PlayerWork* p);
static s32 pl26_t_kick(PlayerWork* p);
static s32 pl26_upper(PlayerWork* p);
static s32 pl26_sp_unison(PlayerWork* p);
static s32 pl26_sp_assist(PlayerWork* p);

static PlTblFn* const pl26_tbl[PLT_USED] = {
    PLT_FN(pl26_main),      /*  0 */
    PLT_FN(pl26_com_ck),    /*  1 */
    PLT_FN(pl26_atck_set),  /*  2 */
    PLT_FN(pl26_atck),      /*  3 */
    PLT_FN(pl26_dash),      /*  4 */
    PLT_FN(pl26_noki),      /*  5 */
    PLT_FN(pl26_appear),    /*  6 */
    PLT_FN(pl26_win),       /*  7 */
    PLT_FN(pl26_sp_atck),   /*  8 */
    PLT_FN(pl26_catch_ck),  /*  9 */
    PLT_FN(pl26_catch_set), /* 10 */
    PLT_FN(pl26_catch),     /* 11 */
    PLT_FN(pl26_hold),      /* 12 */
    PLT_FN(pl26_delay_ck),  /* 13 */
    PLT_FN(pl26_t_kick),    /* 14 */
    PLT_FN(pl26_upper),     /* 15 */
    PLT_FN(pl26_sp_unison), /* 16 pl26_sp_unison */
    PLT_FN(pl26_sp_unison), /* 17 pl26_sp_gattai: the same */
    PLT_FN(pl26_sp_assist), /* 18 pl26_sp_assist */
    PLT_FN(pl26_sp_assist), /* 19 pl26_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21: no air dash */
    nullptr,                /* 22: no wall jump */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- the flight's ends ---------------------------------------------------------------------- */

/* Out of the flight where the fighter is, no jump state: a move takes over. */
static void fly_stop(PlayerWork* p)
{
    p->fly = 0;
    p->spd[0] = p->acc[0] = p->spd[1] = 0.0f;
    p->acc[1] = -0.8035714f;
}
/* Out of the flight with a fall from where the fighter is. */
static void fly_end(PlayerWork* p)
{
    fly_stop(p);
    pl_jump_ret(p);
}

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_shot = com_nml(5, COM_GROUND, SP_SHOT, {C_B, C_DB, C_D, C_DF, C_F, C_P});
static constexpr auto com_field =
    com_nml(5, COM_GROUND, SP_FIELD, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_knee = com_nml(5, 0, SP_KNEE, {C_B, C_DB, C_D, C_DF, C_F, C_K});
static constexpr auto com_warp = com_nml(3, 0, SP_WARP, {C_F, C_D, C_DF, C_P | C_K});
static constexpr auto com_head = com_tame(32, 0, SP_HEAD, {C_D, C_U, C_K});
static constexpr auto com_skull = com_tame(32, 0, SP_SKULL, {C_D, C_U, C_P});
static constexpr auto com_crusher =
    com_nml(3, COM_ALL | COM_HYPER, SP_CRUSHER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_nightmare = com_nml(3, HYPER_GROUND, SP_NIGHTMARE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_fly = com_nml(3, COM_ALL, SP_FLY, {C_D, C_DB, C_B, C_K});
static constexpr auto com_explosion =
    com_nml(5, HYPER_GROUND, SP_EXPLOSION, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static_assert(sizeof com_shot == 20 && sizeof com_warp == 16 && sizeof com_head == 14);
/* Each command its own state, in the order of the definitions above. */
enum {
    ST_SHOT = 1,
    ST_FIELD = 2,
    ST_KNEE = 3,
    ST_WARP = 4,
    ST_HEAD = 5,
    ST_SKULL = 6,
    ST_CRUSHER = 7,
    ST_NIGHTMARE = 8,
    ST_FLY = 9,
    ST_EXPLOSION = 10,
};

/* In a normal jump a move of the air rule may be started once: the flag is set as it
   starts. Checked in the row's own condition so that a refusal leaves the flight alone. */
static bool air_rule(PlayerWork* p)
{
    if (p->posture != 2 || p->sjump) return true;
    if (p->air_act_used) return false;
    p->air_act_used = 1;
    return true;
}
/* The last step of every check that starts a move other than the flight and the explosion. */
static s32 go(PlayerWork* p)
{
    if (p->fly) fly_stop(p);
    return CK_GO;
}
static s32 shot_cond(PlayerWork* p)
{
    return local(p)->shot_on ? CK_REFUSE : go(p);
}
static s32 field_cond(PlayerWork* p)
{
    return local(p)->field_on ? CK_REFUSE : go(p);
}
static s32 air_cond(PlayerWork* p)
{
    return air_rule(p) ? go(p) : CK_REFUSE;
}
static s32 plain_cond(PlayerWork* p)
{
    return go(p);
}
/* Head and skull: not for a flying CPU; the start in the air noted for the set-up. */
static s32 head_cond(PlayerWork* p)
{
    if (!air_rule(p) || (p->cpu && p->fly)) return CK_REFUSE;
    local(p)->air_start = p->posture == 2;
    return go(p);
}
/* The skull is always heavy. */
static s32 skull_cond(PlayerWork* p)
{
    if (!air_rule(p) || (p->cpu && p->fly)) return CK_REFUSE;
    p->strength = p->sw_lv = 1;
    local(p)->air_start = p->posture == 2;
    return go(p);
}

constexpr u8 SW = ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_explosion, ST_EXPLOSION, SP_EXPLOSION, SP_EXPLOSION, ACT_HYPER, 1, SW,
     nullptr},
    {com_nml_ck, &com_fly, ST_FLY, SP_FLY, SP_FLY, ACT_SPECIAL, 0, SW, nullptr},
    {com_nml_ck, &com_crusher, ST_CRUSHER, SP_CRUSHER, SP_CRUSHER, ACT_HYPER, 1, SW | ROW_AIR_PHASE,
     air_cond},
    {com_nml_ck, &com_shot, ST_SHOT, SP_SHOT, SP_SHOT, ACT_SPECIAL, 0, SW, shot_cond},
    {com_nml_ck, &com_nightmare, ST_NIGHTMARE, SP_NIGHTMARE, SP_NIGHTMARE, ACT_HYPER, 1, SW,
     plain_cond},
    {com_nml_ck, &com_knee, ST_KNEE, SP_KNEE, SP_KNEE, ACT_SPECIAL, 0, SW | ROW_AIR_PHASE,
     air_cond},
    {com_nml_ck, &com_warp, ST_WARP, SP_WARP, SP_WARP, ACT_HYPER, 0, SW, air_cond},
    {com_tame_ck, &com_head, ST_HEAD, SP_HEAD, SP_HEAD, ACT_SPECIAL, 0, SW, head_cond},
    {com_tame_ck, &com_skull, ST_SKULL, SP_SKULL, SP_SKULL, ACT_SPECIAL, 0, 0, skull_cond},
    {com_nml_ck, &com_field, ST_FIELD, SP_FIELD, SP_FIELD, ACT_SPECIAL, 0, SW, field_cond},
};

/* The crusher enters only beside a partner on the ground and not flying. */
static s32 delay_crusher_cond(PlayerWork* p)
{
    return p->fly ? CK_REFUSE : CK_GO;
}
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_explosion, ST_EXPLOSION, SP_EXPLOSION, SP_EXPLOSION, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_crusher, ST_CRUSHER, SP_CRUSHER, SP_CRUSHER, ACT_HYPER, 1, ROW_GROUND,
     delay_crusher_cond},
    {com_nml_ck, &com_nightmare, ST_NIGHTMARE, SP_NIGHTMARE, SP_NIGHTMARE, ACT_HYPER, 1, 0,
     nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL26_ATCK_SNAPBACK,
                             .set = PL26_SET_SPEC,
                             .no = PL26_SP_SNAPBACK,
                             .ofs = {1.6666666f, 49.285713f},
                             .step = 0.0f,
                             .rule = SNAP_COLOR,
                             .sig_se = 22};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL26_SET_SPEC, PL26_SP_TAUNT};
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

static void mp_move(PlayerWork* p);
static void crouch_mp_move(PlayerWork* p);
static void crouch_hp_move(PlayerWork* p);
static void stand_hk_move(PlayerWork* p);
static void crouch_hk_move(PlayerWork* p);
static void jump_mp_move(PlayerWork* p);
static void jump_hp_move(PlayerWork* p);

/* The table form; the heavy standing punch has no sound, the heavy crouching kick the heavy
   one (its voice is the move's). */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_STAND][0][2].flags = NML_NO_SE;
    t.row[NML_STAND][0][1].move = mp_move;
    t.row[NML_CROUCH][0][1].move = crouch_mp_move;
    t.row[NML_CROUCH][0][2].move = crouch_hp_move;
    t.row[NML_STAND][1][2].move = stand_hk_move;
    t.row[NML_CROUCH][1][2].move = crouch_hk_move;
    t.row[NML_JUMP][0][1].move = jump_mp_move;
    t.row[NML_JUMP][0][2].move = jump_hp_move;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static void upper_cue(PlayerWork* p)
{
    if (chr_sig(p)) pls26_00_set(p, 1);
}
static const ChrUpper upper = {.set = PL26_SET_CMD,
                               .no = PL26_CMD_UPPER,
                               .atck = PL26_ATCK_UPPER,
                               .se = 22,
                               .gauge = 5,
                               .posture = 0,
                               .cue = upper_cue};

/* The dashes: the take-off held by its flag, a run of 28 frames counted below 0, then the
   stop to its animation's end, moving on every frame (the dash) or never, its speeds kept to
   the stand (the back dash). */
static const ChrDash dash = {15.833333f,     -0.3125f, 29,
                             1.6666666f,     0.0f,     PL26_SET_DASH,
                             PL26_DASH_STOP, 1,        DASH_END | DASH_END_ALL};
static const ChrDash noki = {-15.833333f,    0.3125f, 29,
                             0.0f,           0.3125f, PL26_SET_DASH,
                             PL26_NOKI_STOP, 1,       DASH_END | DASH_END_HOLD | DASH_STOP_ACC};

/* By assist_type: the team super and combined super's hyper, the assist's special (heavy). */
static const ChrTeam team = {{SP_CRUSHER, SP_CRUSHER, SP_NIGHTMARE}, {SP_SHOT, SP_FIELD, SP_KNEE}};

static void t_kick_land_sig(PlayerWork*) {}
static const ChrTKick t_kick = {
    30.0f,           4.285714f,    -0.8035714f,          PL26_ATCK_T_KICK, PL26_SET_CMD,
    PL26_CMD_T_KICK, PL26_SET_CMD, PL26_CMD_T_KICK_LAND, t_kick_land_sig,  TK_DUST};

static void sp_shot(PlayerWork* p);
static void sp_knee(PlayerWork* p);
static void sp_warp(PlayerWork* p);
static void sp_head(PlayerWork* p);
static void sp_skull(PlayerWork* p);
static void sp_nightmare(PlayerWork* p);
static void sp_crusher(PlayerWork* p);
static void sp_field(PlayerWork* p);
static void sp_fly(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_explosion(PlayerWork* p);

/* By sp_no; the numbers without a move of their own play the shot. */
static ChrFn* const sp_atck_jmp[SP_MOVES] = {
    sp_shot,      /*  0 */
    sp_knee,      /*  1 */
    sp_warp,      /*  2 */
    sp_head,      /*  3 */
    sp_skull,     /*  4 */
    sp_nightmare, /*  5 */
    sp_crusher,   /*  6 */
    sp_field,     /*  7 */
    sp_shot,      /*  8 */
    sp_fly,       /*  9 */
    sp_shot,      /* 10 */
    sp_chouhatsu, /* 11 */
    sp_shot,      /* 12 */
    sp_shot,      /* 13 */
    sp_snapback,  /* 14 */
    sp_explosion, /* 15 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static bool landed(const PlayerWork* p)
{
    return p->pos[1] <= p->floor_y;
}
/* A landing on the floor in posture, with dust, and the animation of set 21. */
static void land_on(PlayerWork* p, u8 posture, u8 no)
{
    chr_land(p, posture);
    pl_char_set(p, PL26_SET_SPEC, no);
}
/* Voice 3 on the first frame of an attack with a contact. */
static void hit_voice(PlayerWork* p)
{
    if (!p->hit_flag || local(p)->voiced) return;
    local(p)->voiced = 1;
    pl_voice_req(p, 3);
}

/* The head's bounce: its rising attack striking a guarding fighter or one in damage ends the
   hit stop at once; then the flight's time, which runs while no throw or damage holds the
   fighter. */
static s32 pl26_main(PlayerWork* p)
{
    if (p->atck_no == PL26_ATCK_HEAD && p->catch_cnt && p->hit_flag && p->routine_no[1] == 0) {
        HitWork* h = hit_w(p);
        Work* t = h ? h->hit_wk.get() : nullptr;
        if (t && t->list_no == 0) {
            PlayerWork* o = static_cast<PlayerWork*>(t);
            if (o->act == ACT_GUARD || o->routine_no[1] == 3) {
                p->catch_cnt = 0;
                pl_char_set(p, PL26_SET_SPEC, PL26_SP_HEAD_BOUND);
                return 0;
            }
        }
    }
    if (p->fly && p->routine_no[1] == 0) {
        Local* l = local(p);
        l->fly_time = static_cast<s16>(l->fly_time - 1);
        if (l->fly_time < 0 && p->act != ACT_SPECIAL && p->act != ACT_HYPER) fly_end(p);
    }
    return 0;
}

static s32 pl26_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* While flying a jump attack is never refused and spends nothing. */
static s32 pl26_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl, ATCK_SET_FLY);
    const ChrNml* n = chr_nml_row(p, &nml_tbl);
    if (n == &nml_tbl.row[NML_CROUCH][1][2]) p->gain_class = 1;
    if (n == &nml_tbl.row[NML_CROUCH][0][2] || n == &nml_tbl.row[NML_STAND][1][2])
        local(p)->voiced = 0;
    return 0;
}

/* A flying fighter's jump attack: the flight moves it, the attack only plays. */
static s32 pl26_atck(PlayerWork* p)
{
    if (!p->fly || (p->atck_type != 1 && p->atck_type != 2)) return chr_atck(p, &nml_tbl);
    if (p->atck_type == 1) pl_sjump_top_ck(p);
    const ChrNml* n = chr_nml_row(p, &nml_tbl);
    if (n->move)
        n->move(p);
    else if (pl_char_move(p) & 0x80)
        chr_neutral(p);
    if (pl_land_ck(p)) pl_land_set(p);
    return 0;
}

/* An effect on the action flag; at the end neutral. */
static void nml_ef(PlayerWork* p, u8 variant)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (chr_sig(p)) pls26_00_set(p, variant);
}
static void mp_move(PlayerWork* p)
{
    nml_ef(p, 0);
}
static void crouch_mp_move(PlayerWork* p)
{
    nml_ef(p, 2);
}
static void crouch_hp_move(PlayerWork* p)
{
    hit_voice(p);
    nml_ef(p, 3);
}
static void jump_mp_move(PlayerWork* p)
{
    nml_ef(p, 4);
}
static void jump_hp_move(PlayerWork* p)
{
    nml_ef(p, 5);
}
/* The second hit on the frame's overlay cue. */
static void stand_hk_move(PlayerWork* p)
{
    hit_voice(p);
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        chr_arm(p, PL26_ATCK_STAND_K2);
    }
}
/* The slide: under way on the overlay cue, stopped on cue 2; the animation's end stands for
   either cue the data leaves out. */
static void crouch_hk_move(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        const u8 moved = pl_char_move(p);
        if (moved & 0x80) {
            chr_neutral(p);
            return;
        }
        if (!p->frame.hold[1]) return;
        p->routine_no[2] = 1;
        p->spd[0] = chr_fwd(p, 14.166666f);
        p->acc[0] = chr_fwd(p, -0.7291666f);
        return;
    }
    pl_smoke_set(p);
    if (p->frame.hold[1] == 2) {
        p->frame.hold[1] = 0;
        p->spd[0] = p->acc[0] = 0.0f;
    }
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}

/* Dash smoke: the dash's on every frame, the back dash's through its run. */
static s32 pl26_dash(PlayerWork* p)
{
    pl_smoke_set(p);
    return chr_dash(p, &dash);
}
static s32 pl26_noki(PlayerWork* p)
{
    if (p->routine_no[2] == 2) pl_smoke_set(p);
    return chr_dash(p, &noki);
}

/* ---- the entrance: a drop from high above, a slow fall, a ring at the landing ---------------- */
static void appear_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_voice_req(p, 22);
    p->disp_on = 0;
    p->pos[1] = p->floor_y + 171.42856f;
    pl_char_set(p, PL26_SET_APPEAR, PL26_APPEAR_START);
}
static void appear_start(PlayerWork* p)
{
    p->disp_on = 1;
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) pl_color_set(p, 0);
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[1] = -1.875f;
    pl_char_set(p, PL26_SET_APPEAR, PL26_APPEAR_FALL);
}
static void appear_fall(PlayerWork* p)
{
    chr_motion_y(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y + 51.42857f) return;
    p->routine_no[2]++;
    pls26_00_set(p, 13);
}
static void appear_fall_low(PlayerWork* p)
{
    chr_motion_y(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL26_SET_APPEAR, PL26_APPEAR_LAND);
    p->routine_no[2]++;
}
static void appear_land(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
}
static void appear_over(PlayerWork* p)
{
    p->routine_no[1]++;
}
static ChrFn* const appear_jmp[] = {appear_init, appear_start, appear_fall, appear_fall_low,
                                    appear_land};
static s32 pl26_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_over)(p);
    return 0;
}

/* ---- the win poses --------------------------------------------------------------------------
   A knock-out win picks its pose by the system frame counter; pose 2 vanishes and floats
   back in, held (win_hold 255) so that start cannot end it meanwhile. */
static const u8 win_pose0[8] = {0, 0, 0, 1, 1, 1, 2, 2};
static const u8 win_pose1[8] = {0, 0, 0, 0, 1, 1, 1, 1};
enum { WK_INIT, WK_MOVE, WK_MOVE_E, WK_MOVE_2, WK_VANISH, WK_WAIT, WK_APPEAR, WK_FLOAT };

static void win_ko_init(PlayerWork* p)
{
    const u8 pose = (vs_sys_work.decided ? win_pose0 : win_pose1)[Sys->frame_cnt & 7];
    p->timer = pose;
    if (pose == 0) {
        p->routine_no[2] = WK_MOVE;
        p->timer2 = 60;
        pl_char_set(p, PL26_SET_WIN, PL26_WIN_0);
    } else if (pose == 1) {
        p->routine_no[2] = WK_MOVE_2;
        pl_char_set(p, PL26_SET_WIN, PL26_WIN_1);
    } else {
        p->routine_no[2] = WK_VANISH;
        pl_char_set(p, PL26_SET_SPEC, PL26_WIN_VANISH);
    }
}
static void win_ko_move(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer2 > 0) return;
    p->routine_no[2] = WK_MOVE_E;
    p->timer2 = 60;
    pl_char_set(p, PL26_SET_WIN, PL26_WIN_FLOAT);
}
static void win_ko_play(PlayerWork* p)
{
    pl_char_move(p);
}
static void win_ko_vanish(PlayerWork* p)
{
    p->win_hold = 255;
    chr_sig(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->timer2 = 10;
    p->disp_on = 0;
    p->push_off = 1;
}
static void win_ko_wait(PlayerWork* p)
{
    p->win_hold = 255;
    p->disp_on = 0;
    p->push_off = 1;
    if (--p->timer2 >= 0) return;
    p->routine_no[2]++;
    p->disp_on = 1;
    p->pos[1] = p->floor_y + 137.14285f;
    pl_char_set(p, PL26_SET_SPEC, PL26_WIN_APPEAR);
}
static void win_ko_appear(PlayerWork* p)
{
    p->win_hold = 255;
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) pl_color_set(p, 0);
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    p->timer2 = 16;
    p->spd[1] = 2.142857f;
    pl_voice_req(p, 15);
    pl_char_set(p, PL26_SET_WIN, PL26_WIN_FLOAT);
}
static void win_ko_float(PlayerWork* p)
{
    p->win_hold = 255;
    p->pos[1] += p->spd[1];
    pl_char_move(p);
    if (--p->timer2 > 0) return;
    p->timer2 = 16;
    p->spd[1] = -p->spd[1];
}
static ChrFn* const win_ko_jmp[] = {win_ko_init,   win_ko_move, win_ko_play,   win_ko_play,
                                    win_ko_vanish, win_ko_wait, win_ko_appear, win_ko_float};
static void win_time_ko(PlayerWork* p)
{
    CHR_PICK(win_ko_jmp, p->routine_no[2], win_ko_play)(p);
}
static void lose_time_ko(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL26_SET_WIN, PL26_WIN_LOSE);
    }
    pl_char_move(p);
}
static ChrFn* const win_jmp[] = {win_time_ko, lose_time_ko, win_time_ko, lose_time_ko,
                                 lose_time_ko};
static s32 pl26_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    CHR_PICK_DATA(win_jmp, p->param, win_time_ko)(p);
    return 0;
}

static s32 pl26_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl26_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl26_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl26_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl26_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl26_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws: heavy punch only, on the ground or high in the air --------------------------------
 */
enum { TH_NML, TH_AIR, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
static PlayerWork* pl26_catch_ck(PlayerWork* p)
{
    if (p->posture == 1 || p->atck_kick) return nullptr;
    if (p->posture == 2 && !(p->pos[1] > 137.14285f)) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* The victim faces the thrower; the ground throw turns round with forward held, the air
   throw with back, the victim then taking the thrower's former facing. */
static void pl26_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    v->face = static_cast<u8>(p->face ^ 1);
    v->facing = static_cast<s16>(v->face);
    catch_gauge_add(p);
    p->routine_no[2] = p->routine_no[3] = 0;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false);
        return;
    }
    p->catch_cnt = 10;
    const u8 bit = kind == TH_NML ? 2 : 1;
    if (p->dir & bit) {
        const u8 was = p->face;
        chr_turn(p);
        v->face = was;
        v->facing = static_cast<s16>(was);
    }
    static const f32 ofs[TH_KINDS][2] = {{-120.0f, 171.42857f}, {53.333332f, 274.2857f}};
    nage_hit_set(p, ofs[kind]);
    pl_char_set(p, PL26_SET_THROW, kind == TH_NML ? PL26_TH_NML : PL26_TH_AIR);
}

/* The victim let go once (routine byte 3 notes it): on its flag, or at the animation's end,
   which stands for a flag the data leaves out. */
static void release(PlayerWork* p, u8 atck)
{
    if (p->routine_no[3]) return;
    p->routine_no[3] = 1;
    if (PlayerWork* v = chr_victim(p)) chr_let_go(p, v, 1, atck);
}
static void nml_catch(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        chr_turn(p);
    }
    if (chr_sig(p)) release(p, PL26_ATCK_THROW);
    if (!(moved & 0x80)) return;
    release(p, PL26_ATCK_THROW);
    pl_stand_ret(p);
}
static void jump_catch(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag == 2) {
        p->frame.flag = 0;
        pls26_00_set(p, 5);
    } else if (p->frame.flag == 1) {
        p->frame.flag = 0;
        release(p, PL26_ATCK_THROW_AIR);
    }
    if (!(moved & 0x80)) return;
    release(p, PL26_ATCK_THROW_AIR);
    pl_jump_ret(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_catch, jump_catch};
static s32 pl26_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, chr_neutral)(p);
    return 0;
}

static void pl26_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -----------------------------------------------------------------------------
 */

/* A special's standing start: facing the opponent, on the floor, no motion. */
static void stand_start(PlayerWork* p)
{
    pl_dir_set(p);
    chr_land(p, 0, LAND_STOP);
}

/* The shot: the effect on the overlay's bit 0, the shot on the action flag. */
static void shot_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_arm(p, chr_sw_lv(p) ? PL26_ATCK_SHOT_H : PL26_ATCK_SHOT);
    pl_gauge_add(p, 5);
    stand_start(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_SHOT);
}
static void shot_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.hold[1] & 1) {
        p->frame.hold[1] = static_cast<s8>(p->frame.hold[1] & ~1);
        pls26_00_set(p, 6);
    }
    if (chr_sig(p)) shl26_00_set(p, 0);
    if (moved & 0x80) pl_stand_ret(p);
}
static ChrFn* const shot_jmp[] = {shot_init, shot_move};
static void sp_shot(PlayerWork* p)
{
    CHR_PICK(shot_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The flying knee, on the ground and from the air; a variable counter's attacks are its own. */
struct KneeSpd {
    f32 x, ax, y, ay;
};
static const KneeSpd knee_g_spd[2] = {{12.5f, 0.3125f, 4.285714f, -0.8035714f},
                                      {20.0f, 0.3125f, 6.428571f, -0.8035714f}};
static const KneeSpd knee_j_spd[2] = {{12.5f, 0.3125f, 1.0714285f, -1.0714285f},
                                      {20.0f, 0.3125f, 1.0714285f, -1.0714285f}};
static void knee_spd_set(PlayerWork* p, const KneeSpd& s)
{
    p->spd[0] = chr_fwd(p, s.x);
    p->acc[0] = chr_fwd(p, -s.ax);
    p->spd[1] = s.y;
    p->acc[1] = s.ay;
}
static void knee_g_init(PlayerWork* p)
{
    p->routine_no[3]++;
    pl_gauge_add(p, 10);
    stand_start(p);
    chr_arm(p, p->team_move == 3 ? PL26_ATCK_KNEE_VC
                                 : (chr_sw_lv(p) ? PL26_ATCK_KNEE_H : PL26_ATCK_KNEE));
    pl_sp_ef_set(p);
    local(p)->voiced = 0;
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_KNEE_G);
}
/* The take-off on the overlay cue; the animation's end stands for it. */
static void knee_g_jump(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.hold[1] && !(moved & 0x80)) return;
    p->routine_no[3]++;
    pl_air_set(p);
    p->frame.hold[1] = 0;
    knee_spd_set(p, CHR_ROW(knee_g_spd, chr_sw_lv(p)));
}
static void knee_move(PlayerWork* p, u8 atck, u8 land_no)
{
    chr_motion(p);
    pl_char_move(p);
    hit_voice(p);
    if (chr_sig(p)) chr_arm(p, atck);
    if (!landed(p)) return;
    p->routine_no[3]++;
    land_on(p, 0, land_no);
}
static void knee_g_move(PlayerWork* p)
{
    knee_move(p,
              p->team_move == 3 ? PL26_ATCK_KNEE_VC + 1
                                : (chr_sw_lv(p) ? PL26_ATCK_KNEE_H + 1 : PL26_ATCK_KNEE + 1),
              PL26_SP_KNEE_G_END);
}
static void knee_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static void knee_j_init(PlayerWork* p)
{
    p->routine_no[3]++;
    chr_arm(p, PL26_ATCK_KNEE);
    pl_gauge_add(p, 10);
    pl_dir_set(p);
    local(p)->voiced = 0;
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_KNEE_J);
}
/* Hanging in the air until the overlay cue (or the animation's end). */
static void knee_j_jump(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.hold[1] && !(moved & 0x80)) return;
    p->routine_no[3]++;
    p->frame.hold[1] = 0;
    knee_spd_set(p, CHR_ROW(knee_j_spd, chr_sw_lv(p)));
}
static void knee_j_move(PlayerWork* p)
{
    knee_move(p, chr_sw_lv(p) ? PL26_ATCK_KNEE_J_H : PL26_ATCK_KNEE_J, PL26_SP_KNEE_J_END);
}
static ChrFn* const knee_g_jmp[] = {knee_g_init, knee_g_jump, knee_g_move, knee_end};
static ChrFn* const knee_j_jmp[] = {knee_j_init, knee_j_jump, knee_j_move, knee_end};
static void sp_knee(PlayerWork* p)
{
    if (p->routine_no[2] == 0)
        CHR_PICK(knee_g_jmp, p->routine_no[3], chr_stand_stop)(p);
    else
        CHR_PICK(knee_j_jmp, p->routine_no[3], chr_neutral)(p);
}

/* The teleport: gone for 20 frames, back at one of four places by the button: left or right
   of the camera, high or level with the opponent. */
static const f32 warp_pos[4][2] = {
    {-213.33333f, 205.71428f}, {1013.3333f, 205.71428f}, {-213.33333f, 0.0f}, {1013.3333f, 0.0f}};
static void warp_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->routine_no[3] = static_cast<u8>(((p->atck_kick & 1) * 2 + (p->cpu ? 0 : chr_sw_lv(p))) & 3);
    pl_gauge_add(p, 2);
    pl_dir_set(p);
    chr_speeds_clr(p);
    if (p->posture != 2) pl_sp_ef_set(p);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_WARP);
}
static void warp_vanish(PlayerWork* p)
{
    chr_sig(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->timer = 20;
    p->disp_on = 0;
    p->push_off = 1;
    pl_voice_req(p, 27);
    pls26_00_warp_set(p);
}
static void warp_wait(PlayerWork* p)
{
    p->disp_on = 0;
    p->push_off = 1;
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    p->disp_on = 1;
    const u8 d = p->routine_no[3] & 3;
    PlayerWork* o = p->opp.get();
    p->pos[0] = scr_work.eye[0] + warp_pos[d][0] - 320.0f;
    p->pos[1] = (o ? o->pos[1] : p->floor_y) + warp_pos[d][1];
    if (p->pos[1] > p->floor_y) {
        p->posture = 2;
        p->air_act_used = 0;
        p->wall_jump_cnt = 0;
        p->air_jump = 0;
        p->air_atck = 0x11;
    } else {
        chr_land(p, 0, LAND_BARE);
    }
    pl_voice_req(p, 28);
    p->face = (d & 1) ? 0 : 1;
    p->facing = static_cast<s16>(p->face);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_WARP_APPEAR);
}
static void warp_appear(PlayerWork* p)
{
    if (chr_sig(p)) pl_color_set(p, 0);
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        chr_stand_stop(p);
}
static ChrFn* const warp_jmp[] = {warp_init, warp_vanish, warp_wait, warp_appear};
static void sp_warp(PlayerWork* p)
{
    CHR_PICK(warp_jmp, p->routine_no[2], chr_neutral)(p);
}

/* Head and skull: a jump aimed at the opponent's head, reached in 32 frames. */
static f32 target_speed_y(PlayerWork* p, const PlayerWork* o)
{
    const f32 add = o->posture == 2 ? 274.2857f : o->posture == 1 ? 102.85714f : 205.71428f;
    f32 h = o->pos[1] - p->pos[1] + add;
    if (h > 0.0f && h < 308.5714f) h = 308.5714f;
    return h * 0.03125f + 12.857142f;
}
/* The punch held for a dive: a human's raw punch bits; a CPU's button kind 1, as its
   script gives it. */
static bool punch_held(const PlayerWork* p)
{
    return p->cpu ? p->atck_kick == 1 : (p->sw_now & C_P) != 0;
}
static bool high_falling(const PlayerWork* p)
{
    return p->pos[1] - p->floor_y > 137.14285f;
}
/* The raw lever: screen left and right. */
enum { RAW_LEFT = 0x0800, RAW_RIGHT = 0x0400 };

static void head_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_gauge_add(p, 10);
    pl_dir_set(p);
    chr_speeds_clr(p);
    PlayerWork* o = p->opp.get();
    if (o) {
        p->spd[0] = (o->pos[0] - p->pos[0]) * 0.03125f;
        p->spd[1] = target_speed_y(p, o);
    }
    p->acc[1] = -1.2053571f;
    p->timer = 0;
    if (local(p)->air_start) {
        p->timer = 5;
        p->acc[1] = -1.0714285f;
    }
    if (p->posture != 2) pl_sp_ef_set(p);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_HEAD);
    pl_char_move(p);
}
static void head_wait(PlayerWork* p)
{
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    if (p->posture != 2) pl_air_set(p);
}
static void head_rise(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->spd[1] >= 0.0f) return;
    p->routine_no[2]++;
    chr_arm(p, PL26_ATCK_HEAD);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_HEAD_FALL);
}
enum { HEAD_END = 8 };
static void head_fall(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (!landed(p)) {
        if (p->hit_flag) p->routine_no[2]++;
        return;
    }
    p->routine_no[2] = HEAD_END;
    land_on(p, 1, PL26_SP_HEAD_END);
}
/* The bounce goes back from the facing; a human's raw lever turns the facing first. */
static void head_bound(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_dir_set(p);
    if (!p->cpu && (p->sw_now & RAW_LEFT)) {
        p->face = 0;
    } else if (!p->cpu && (p->sw_now & RAW_RIGHT)) {
        p->face = 1;
    }
    p->facing = static_cast<s16>(p->face);
    p->spd[0] = p->face ? -6.6666665f : 6.6666665f;
    p->acc[0] = p->face ? 0.20833333f : -0.20833333f;
    p->spd[1] = 21.428572f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_HEAD_AIR);
}
static void head_air(PlayerWork* p)
{
    if (high_falling(p) && p->spd[1] < 0.0f && punch_held(p)) {
        p->routine_no[2]++;
        p->timer = 10;
        return;
    }
    chr_motion(p);
    pl_char_move(p);
    if (!landed(p)) {
        if (!p->cpu && (p->sw_now & RAW_LEFT)) p->spd[0] = -5.0f;
        if (!p->cpu && (p->sw_now & RAW_RIGHT)) p->spd[0] = 5.0f;
        return;
    }
    p->routine_no[2] = HEAD_END;
    land_on(p, 1, PL26_SP_HEAD_END);
}
static void head_dive_wait(PlayerWork* p)
{
    if (--p->timer != 0) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    chr_arm(p, PL26_ATCK_HEAD_DIVE);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_HEAD_DIVE);
}
/* A dive: its trail on each overlay cue while in the air. */
static bool dive_trail(PlayerWork* p)
{
    if (landed(p)) return false;
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        pls26_00_set(p, 7);
    }
    return true;
}
static void head_dive(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (dive_trail(p)) return;
    p->routine_no[2]++;
    land_on(p, 1, PL26_SP_HEAD_END);
}
static void head_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static ChrFn* const head_jmp[] = {head_init, head_wait,      head_rise, head_fall, head_bound,
                                  head_air,  head_dive_wait, head_dive, head_end};
static void sp_head(PlayerWork* p)
{
    CHR_PICK(head_jmp, p->routine_no[2], chr_stand_stop)(p);
}

static void skull_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    chr_speeds_clr(p);
    if (PlayerWork* o = p->opp.get()) {
        const f32 d = o->pos[0] - p->pos[0];
        p->spd[0] = (d >= 0.0f ? d + 20.0f : d - 20.0f) * 0.03125f;
        p->spd[1] = target_speed_y(p, o);
    }
    p->acc[1] = -0.9375f;
    p->timer = local(p)->air_start ? 5 : 0;
    if (p->posture != 2) pl_sp_ef_set(p);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_SKULL);
}
enum { SKULL_END = 4 };
static void skull_jump(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (high_falling(p) && punch_held(p)) {
        p->routine_no[2]++;
        chr_arm(p, PL26_ATCK_SKULL);
        pl_dir_set(p);
        p->spd[0] = chr_fwd(p, -13.333333f);
        p->acc[0] = chr_fwd(p, 0.625f);
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL26_SET_SPEC, PL26_SP_SKULL_DIVE);
    }
    if (!landed(p)) return;
    p->routine_no[2] = SKULL_END;
    land_on(p, 1, PL26_SP_SKULL_END);
}
static void skull_dive(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (dive_trail(p)) {
        if (!p->cpu && (p->sw_now & RAW_LEFT)) p->spd[0] = -6.6666665f;
        if (!p->cpu && (p->sw_now & RAW_RIGHT)) p->spd[0] = 6.6666665f;
        return;
    }
    p->routine_no[2]++;
    chr_land(p, 1, LAND_DUST);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_SKULL_END);
}
static ChrFn* const skull_jmp[] = {skull_init, head_wait, skull_jump, skull_dive, head_end};
static void sp_skull(PlayerWork* p)
{
    CHR_PICK(skull_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The field: its head made on the overlay cue. */
static void field_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_arm(p, PL26_ATCK_FIELD);
    pl_gauge_add(p, 8);
    stand_start(p);
    pl_sp_ef_set(p);
    pl_voice_req(p, 24);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_FIELD);
}
static void field_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        shl26_00_field_set(p, 0);
    }
    if (moved & 0x80) pl_stand_ret(p);
}
static ChrFn* const field_jmp[] = {field_init, field_move};
static void sp_field(PlayerWork* p)
{
    CHR_PICK(field_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The flight: a rise, then the engine's flight action; the command again ends it. */
static void fly_init(PlayerWork* p)
{
    if (p->fly) {
        fly_end(p);
        return;
    }
    p->routine_no[2]++;
    if (p->posture != 2) {
        pl_sp_ef_set(p);
        pl_air_set(p);
    }
    pl_gauge_add(p, 2);
    p->fly = 1;
    p->sjump = 0;
    local(p)->fly_time = FLY_TIME;
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.26785713f;
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, PL26_SET_FLY, 0);
}
static void fly_rise(PlayerWork* p)
{
    chr_motion(p);
    chr_play_stand(p);
}
static ChrFn* const fly_jmp[] = {fly_init, fly_rise};
static void sp_fly(PlayerWork* p)
{
    CHR_PICK(fly_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt: 60 frames whatever its animation's length. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer = 60;
        pl_char_set(p, PL26_SET_SPEC, PL26_SP_TAUNT);
    }
    pl_char_move(p);
    if (--p->timer > 0) return;
    chr_stand_stop(p);
}

/* ---- hypers -------------------------------------------------------------------------------------
   Each phase renews the hyper (chr_hyper_keep); the phases before the freeze keep a delayed
   hyper's hold on the world too (chr_freeze_keep). */
static void keep_before(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* The nightmare: a vanish, two clones, two jump kicks and a charge. */
static void nm_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    stand_start(p);
    pl_voice_req(p, 22);
    pl_sp_ef_set(p);
    local(p)->kick_on = 0;
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_NIGHTMARE);
}
static void nm_flash(PlayerWork* p)
{
    keep_before(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag == 2) p->frame.flag = 0;
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    p->timer = 2;
    p->disp_on = 0;
    p->push_off = 1;
}
static void nm_flash_wait(PlayerWork* p)
{
    keep_before(p);
    p->disp_on = 0;
    p->push_off = 1;
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    p->disp_on = 1;
    shl26_01_set(p);
    pl_dir_set(p);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_NM_READY);
}
static void nm_ready(PlayerWork* p)
{
    keep_before(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) pl_color_set(p, 0);
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    if (!chr_hyper_start(p, -93.333336f, 171.42857f, 1)) return;
    p->strike_safe = 10;
}
static void nm_kick_init(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->routine_no[2]++;
    p->timer = 4;
    stand_start(p);
    chr_arm(p, PL26_ATCK_NM);
    local(p)->kick_on = 1;
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_NM_KICK);
}
/* The take-off on the overlay cue (left for the kick to read), or the animation's end. */
static void nm_kick_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (--p->timer >= 0) return;
    const u8 moved = pl_char_move(p);
    if (!p->frame.hold[1] && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->posture = 2;
    p->spd[0] = chr_fwd(p, 13.333333f);
    p->acc[0] = chr_fwd(p, -0.3125f);
    p->spd[1] = 6.428571f;
    p->acc[1] = -0.8035714f;
}
/* One attack on each action flag, and once more the frame after if it connected. */
static void nm_hits(PlayerWork* p, u8 atck)
{
    Local* l = local(p);
    if (chr_sig(p)) {
        chr_arm(p, atck);
        l->rearm = 1;
        return;
    }
    l->rearm = static_cast<u8>(l->rearm - 1);
    if (l->rearm == 0 && p->hit_flag) chr_arm(p, atck);
}
static void nm_kick1(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    nm_hits(p, PL26_ATCK_NM);
    if (!landed(p)) return;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    chr_arm(p, PL26_ATCK_NM);
    p->spd[0] = chr_fwd(p, 21.666666f);
    p->acc[0] = chr_fwd(p, -0.3125f);
    p->spd[1] = 6.428571f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_NM_KICK2);
}
static void nm_kick2(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    nm_hits(p, PL26_ATCK_NM);
    if (!landed(p)) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL26_SET_SPEC, PL26_SP_NM_CRUSH);
}
/* The charge on the overlay cue, or the animation's end. */
static void nm_crush_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (!p->frame.hold[1] && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->frame.hold[1] = 0;
    chr_arm(p, PL26_ATCK_NM);
    local(p)->rearm = 2;
    p->spd[0] = chr_fwd(p, 23.333332f);
    p->acc[0] = chr_fwd(p, -0.8333333f);
    p->spd[1] = p->acc[1] = 0.0f;
    pl_se_req(p, 41);
}
static void nm_crush(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (p->frame.hold[1] == 2) {
        chr_hyper_close(p);
        p->frame.hold[1] = 0;
        p->spd[0] = p->acc[0] = 0.0f;
    }
    pl_smoke_set(p);
    chr_motion(p);
    if (pl_char_move(p) & 0x80) {
        chr_hyper_close(p);
        chr_stand_stop(p);
        return;
    }
    Local* l = local(p);
    l->rearm = static_cast<u8>(l->rearm - 1);
    if (l->rearm == 0 && p->hit_flag) chr_arm(p, PL26_ATCK_NM_CRUSH);
}
static ChrFn* const nightmare_jmp[] = {nm_init,       nm_flash,     nm_flash_wait, nm_ready,
                                       nm_kick_init,  nm_kick_wait, nm_kick1,      nm_kick2,
                                       nm_crush_wait, nm_crush};
static void sp_nightmare(PlayerWork* p)
{
    CHR_PICK(nightmare_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The crusher: a rush whose hits rapid presses raise, on the ground or in the air. */
struct CrusherRow {
    u8 flash_no, start_no, fly_no;
    f32 ofs[2];
    u8 flash_variant, glow_variant;
    bool air;
};
static const CrusherRow crusher_rows[2] = {
    {PL26_SP_CRUSHER,
     PL26_SP_CRUSHER_START,
     PL26_SP_CRUSHER_FLY,
     {66.666664f, 154.28572f},
     8,
     9,
     false},
    {PL26_SP_CRUSHER_J,
     PL26_SP_CRUSHER_J_START,
     PL26_SP_CRUSHER_J_FLY,
     {13.333333f, 222.85715f},
     10,
     11,
     true},
};
static const CrusherRow& crusher_row(PlayerWork* p)
{
    return crusher_rows[p->routine_no[2] ? 1 : 0];
}
static void crusher_init(PlayerWork* p)
{
    const CrusherRow& r = crusher_row(p);
    chr_delay_freeze(p);
    p->routine_no[3]++;
    pl_dir_set(p);
    Local* l = local(p);
    l->no_raise = l->stall = l->hits = l->presses = 0;
    if (!r.air) {
        chr_land(p, 0, LAND_STOP);
        pl_sp_ef_set(p);
    }
    pl_char_set(p, PL26_SET_SPEC, r.flash_no);
}
static void crusher_flash(PlayerWork* p)
{
    const CrusherRow& r = crusher_row(p);
    keep_before(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    if (!chr_hyper_start(p, r.ofs[0], r.ofs[1], 1)) return;
    pl_char_set(p, PL26_SET_SPEC, r.start_no);
    pls26_00_crusher_flash_set(p, r.flash_variant);
}
static void crusher_start(PlayerWork* p)
{
    const CrusherRow& r = crusher_row(p);
    chr_hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    if (!r.air) p->posture = 2;
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 15.0f);
    chr_arm(p, PL26_ATCK_CRUSHER);
    local(p)->rearm = 2;
    p->timer = 96;
    p->timer2 = 7;
    p->parent = nullptr;
    if (!r.air) ef_color_set(p, 0, 2 * p->col_no, 1);
    pls26_00_set(p, r.glow_variant);
    shl26_02_set(p, 0);
    pl_char_set(p, PL26_SET_SPEC, r.fly_no);
}
static void crusher_end(PlayerWork* p)
{
    const CrusherRow& r = crusher_row(p);
    p->routine_no[3]++;
    chr_hyper_close(p);
    pl_color_set(p, 0);
    if (r.air) {
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL26_SET_SPEC, PL26_SP_CRUSHER_J_END);
    } else {
        pl_land_ef_set(p);
        pl_char_set(p, PL26_SET_SPEC, PL26_SP_CRUSHER_END);
    }
}
/* The body that leads the rush, while it lives. */
static Work* crusher_body(PlayerWork* p)
{
    Work* b = p->parent.get();
    if (!b || b->routine.get() != shl26_02_main || b->owner.get() != p) return nullptr;
    return b;
}
static void crusher_fly(PlayerWork* p)
{
    const CrusherRow& r = crusher_row(p);
    Local* l = local(p);
    chr_hyper_keep(p);
    if (Work* b = crusher_body(p); b && b->struck) {
        p->spd[0] += chr_fwd(p, 1.25f);
        l->stall = 6;
    }
    p->push_off = 1;
    if (p->wall_hit & (p->face ? 1 : 2)) {
        crusher_end(p);
        return;
    }
    if (r.air) {
        PlayerWork* o = p->opp.get();
        if (o && o->vital <= 0 && vs_sys_work.ko_cnt[o->side & 1] <= 2) {
            crusher_end(p);
            return;
        }
    }
    if (l->stall == 0) {
        chr_motion(p);
    } else if (--l->stall == 0) {
        p->acc[0] += chr_fwd(p, 0.104166664f);
        chr_motion(p);
    }
    if (sw_renda_ck(p)) {
        p->frame.time = 1;
        if (++l->presses >= (p->cpu ? 6 : 2)) {
            l->presses = 0;
            if (p->timer2 > 9)
                l->no_raise = 1;
            else if (!l->no_raise)
                p->timer2++;
        }
    }
    pl_char_move(p);
    if (--p->timer < 0) {
        crusher_end(p);
        return;
    }
    if (p->hit_flag) {
        l->rearm = static_cast<u8>(l->rearm - 1);
        if (l->rearm == 0) {
            /* At most 10 contacts, and no more than the budget. */
            if (++l->hits <= 9 && --p->timer2 > 0) {
                chr_arm(p, PL26_ATCK_CRUSHER);
                l->rearm = 2;
            }
        }
    }
}
static void crusher_g_end(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.hold[1]) {
        p->posture = 0;
        p->frame.hold[1] = 0;
    }
    if (moved & 0x80) {
        chr_land(p, 0, LAND_BARE);
        chr_stand_stop(p);
    }
}
static void crusher_j_fall(PlayerWork* p)
{
    chr_motion(p);
    if (landed(p)) {
        pl_jump_ret(p);
        return;
    }
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static ChrFn* const crusher_g_jmp[] = {crusher_init, crusher_flash, crusher_start, crusher_fly,
                                       crusher_g_end};
static ChrFn* const crusher_j_jmp[] = {crusher_init, crusher_flash, crusher_start, crusher_fly,
                                       crusher_j_fall};
static void sp_crusher(PlayerWork* p)
{
    if (p->routine_no[2] == 0)
        CHR_PICK(crusher_g_jmp, p->routine_no[3], chr_stand_stop)(p);
    else
        CHR_PICK(crusher_j_jmp, p->routine_no[3], chr_neutral)(p);
}

/* The explosion: a large shot whose end lets the fighter go. */
static void exp_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    stand_start(p);
    chr_arm(p, PL26_ATCK_EXPLOSION);
    pl_sp_ef_set(p);
    local(p)->exp_end = 0;
    pl_char_set(p, PL26_SET_HYPER, PL26_HY_EXPLOSION);
}
static void exp_flash(PlayerWork* p)
{
    keep_before(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.hold[1] & 1) {
        p->frame.hold[1] = static_cast<s8>(p->frame.hold[1] & ~1);
        pls26_00_set(p, 6);
    }
    if (!chr_sig(p) && !(moved & 0x80)) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 81.666664f, 147.85715f, 1);
}
/* The shot on the action flag (or the animation's end); none made, the hyper ends here. */
static void exp_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (!chr_sig(p) && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->timer = 0;
    if (!shl26_00_set(p, 2)) {
        chr_hyper_close(p);
        chr_stand_stop(p);
    }
}
static void exp_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (p->frame.flag == 0) pl_char_move(p);
    if (p->hit_flag && p->timer == 0) {
        pl_char_set(p, PL26_SET_HYPER, PL26_HY_EXPLOSION_HIT);
        p->frame.flag = 0;
        p->timer = 1;
    }
    if (!local(p)->exp_end) return;
    p->routine_no[2]++;
    chr_hyper_close(p);
}
static void exp_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static ChrFn* const explosion_jmp[] = {exp_init, exp_flash, exp_shot, exp_wait, exp_end};
static void sp_explosion(PlayerWork* p)
{
    CHR_PICK(explosion_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The snapback: the flash once on the flag's bit 0, sound 22 on bit 1. */
static void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}
} /* namespace pl26 */

void pl26_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl26::pl26_tbl);
}
} /* namespace GAME_NS */
