/* Character 0x09's move file: its handler table, its commands and the order it checks them
   in, the per-frame hook (the ice fist's end, the palette glitter and the footstep frost),
   its normal attacks with their ice shots and the ice fist on its punches, launcher, dashes,
   entrance, win poses, throws with their frost and team slots, then its special moves and
   the hail hyper in their special-move order. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl09.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl09 {
static s32 pl09_main(PlayerWork* p);
static s32 pl09_com_ck(PlayerWork* p);
static s32 pl09_atck_set(PlayerWork* p);
static s32 pl09_atck(PlayerWork* p);
static s32 pl09_dash(PlayerWork* p);
static s32 pl09_noki(PlayerWork* p);
static s32 pl09_appear(PlayerWork* p);
static s32 pl09_win(PlayerWork* p);
static s32 pl09_sp_atck(PlayerWork* p);
static PlayerWork* pl09_catch_ck(PlayerWork* p);
static void pl09_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl09_catch(PlayerWork* p);
static void pl09_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl09_delay_ck(PlayerWork* p);
static s32 pl09_t_kick(PlayerWork* p);
static s32 pl09_upper(PlayerWork* p);
static s32 pl09_sp_unison(PlayerWork* p);
static s32 pl09_sp_assist(PlayerWork* p);
static s32 pl09_sp_zero(PlayerWork* p);

static PlTblFn* const pl09_tbl[PLT_USED] = {
    PLT_FN(pl09_main),      /*  0 */
    PLT_FN(pl09_com_ck),    /*  1 */
    PLT_FN(pl09_atck_set),  /*  2 */
    PLT_FN(pl09_atck),      /*  3 */
    PLT_FN(pl09_dash),      /*  4 */
    PLT_FN(pl09_noki),      /*  5 */
    PLT_FN(pl09_appear),    /*  6 */
    PLT_FN(pl09_win),       /*  7 */
    PLT_FN(pl09_sp_atck),   /*  8 */
    PLT_FN(pl09_catch_ck),  /*  9 */
    PLT_FN(pl09_catch_set), /* 10 */
    PLT_FN(pl09_catch),     /* 11 */
    PLT_FN(pl09_hold),      /* 12 */
    PLT_FN(pl09_delay_ck),  /* 13 */
    PLT_FN(pl09_t_kick),    /* 14 */
    PLT_FN(pl09_upper),     /* 15 */
    PLT_FN(pl09_sp_unison), /* 16 pl09_sp_unison */
    PLT_FN(pl09_sp_unison), /* 17 pl09_sp_gattai: the same */
    PLT_FN(pl09_sp_assist), /* 18 */
    PLT_FN(pl09_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_avalanche = com_nml(3, 0, SP_AVALANCHE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_beam = com_nml(3, COM_GROUND, SP_BEAM, {C_D, C_DF, C_F, C_P});
static constexpr auto com_jbeam = com_nml(3, COM_AIR, SP_JBEAM, {C_D, C_DF, C_F, C_P});
static constexpr auto com_fist = com_nml(3, COM_GROUND, SP_FIST, {C_D, C_DB, C_B, C_P});
static constexpr auto com_arctic =
    com_nml(3, COM_ALL | COM_HYPER, SP_ARCTIC, {C_D, C_DF, C_F, C_P});
static_assert(sizeof com_avalanche == 16 && sizeof com_arctic == 16);
enum { ST_AVALANCHE, ST_BEAM, ST_JBEAM, ST_FIST, ST_ARCTIC };

/* One ice fist at a time. */
static s32 fist_cond(PlayerWork* p)
{
    return local(p)->fist ? CK_REFUSE : CK_GO;
}
/* In a normal jump once, as the others; a super jump allows it again, its count only rising. */
static s32 arctic_cond(PlayerWork* p)
{
    if (p->posture != 2) return CK_GO;
    if (!p->sjump && p->air_act_used) return CK_REFUSE;
    p->air_act_used++;
    return CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_arctic, ST_ARCTIC, SP_ARCTIC, SP_ARCTIC, ACT_HYPER, 1, 0, arctic_cond},
    {com_nml_ck, &com_fist, ST_FIST, SP_FIST, SP_FIST, ACT_SPECIAL, 0, ROW_SW_SET, fist_cond},
    {com_nml_ck, &com_avalanche, ST_AVALANCHE, SP_AVALANCHE, SP_AVALANCHE, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_beam, ST_BEAM, SP_BEAM, SP_BEAM, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jbeam, ST_JBEAM, SP_JBEAM, SP_JBEAM, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_arctic, ST_ARCTIC, SP_ARCTIC, SP_ARCTIC, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL09_SET_CMD, PL09_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
/* The snapback (sp 6): its flash on the first cue of frame byte 0 (the colour reset with
   it; a later cue is left for the freeze's frame jump), the small shot on the signal. */
static s32 snap_flash(Work* w)
{
    if (!w->frame.jump || w->routine_no[3]) return 0;
    w->frame.jump = 0;
    pl_color_set(static_cast<PlayerWork*>(w), 0);
    return 1;
}
static void snap_cue(PlayerWork* p)
{
    if (chr_sig(p)) shl09_00_set(p, SHOT_SNAPBACK);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL09_ATCK_SNAPBACK,
                             PL09_SET_CMD,
                             PL09_CMD_SNAPBACK,
                             {73.33333f, 102.85714f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             snap_flash,
                             snap_cue};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void punch_step(PlayerWork* p);
static void sp_heavy_step(PlayerWork* p);
static void sk_heavy_step(PlayerWork* p);
static void jp_heavy_step(PlayerWork* p);

/* The heavy jump punch and kick with down held. */
static const ChrNmlLever nml_lever[] = {
    {NML_JUMP, 0, 2, C_D, {PL09_SET_JUMP_P, PL09_J_DOWN, PL09_ATCK_JP_DOWN, HP_TBL, 0, 0, nullptr}},
    {NML_JUMP, 1, 2, C_D, {PL09_SET_JUMP_K, PL09_J_DOWN, PL09_ATCK_JK_DOWN, HK_TBL, 0, 0, nullptr}},
};

static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_STAND][0][0].move = punch_step;
    t.row[NML_STAND][0][1].move = punch_step;
    t.row[NML_STAND][0][2].move = sp_heavy_step;
    t.row[NML_STAND][1][2].move = sk_heavy_step;
    t.row[NML_CROUCH][0][0].move = punch_step;
    t.row[NML_CROUCH][0][1].move = punch_step;
    t.row[NML_JUMP][0][0].move = punch_step;
    t.row[NML_JUMP][0][1].move = punch_step;
    t.row[NML_JUMP][0][2].move = jp_heavy_step;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL09_SET_CMD, PL09_CMD_UPPER, PL09_ATCK_UPPER, 0x16, 5};

static const u8 win_ko_no[3] = {0, 1, 2};
static const u8 win_type_no[5] = {4, 4, 3, 4, 4};

/* By assist_type. */
static const ChrTeam unison_team = {{SP_ARCTIC, SP_ARCTIC, SP_ARCTIC}, {0xFF, 0xFF, 0xFF}};
static const ChrTeam assist_team = {{0xFF, 0xFF, 0xFF}, {SP_BEAM, SP_AVALANCHE, SP_BEAM}};
static const ChrTeam zero_team = {{0xFF, 0xFF, 0xFF}, {SP_BEAM, SP_AVALANCHE, SP_AVALANCHE}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       PL_GRAVITY,   PL09_ATCK_T_KICK,
                                PL09_SET_CMD, PL09_CMD_T_KICK, PL09_SET_CMD, PL09_CMD_T_KICK_LAND};

static void sp_avalanche(PlayerWork* p);
static void sp_beam(PlayerWork* p);
static void sp_arctic(PlayerWork* p);
static void sp_fist(PlayerWork* p);
static void sp_jbeam(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

static ChrFn* const _pl_sp_tbl[SP_COUNT] = {
    sp_avalanche, /* 0 */
    sp_beam,      /* 1 */
    sp_arctic,    /* 2 */
    sp_fist,      /* 3 */
    sp_jbeam,     /* 4 */
    sp_chouhatsu, /* 5 */
    sp_snapback,  /* 6 */
};

/* ---- the per-frame hook -------------------------------------------------------------------- */

enum { GLITTER_STEPS = 7, GLITTER_ROW = 24, GLITTER_T = 4 };

/* The palette steps through seven shades every 4 frames, then rests on the first for 20 to 67
   frames. */
static void glitter(PlayerWork* p)
{
    Local* l = local(p);
    l->glitter_t = (u8)(l->glitter_t - 1);
    if ((s8)l->glitter_t > 0) return;
    l->glitter_t = GLITTER_T;
    if (++l->glitter >= GLITTER_STEPS) {
        l->glitter = 0;
        l->glitter_t = (u8)(l->glitter_t + Rnd() % 48 + 16);
    }
    ef_color_set(p, 0, p->col_no * GLITTER_STEPS + GLITTER_ROW + l->glitter, 1);
}

/* The walks' action flags 1-4 are the footsteps' frost variants 0-3. */
static void footstep(PlayerWork* p)
{
    if (p->anim_set != PL09_SET_WALK) return;
    if (p->anim_no != PL09_WALK_FWD && p->anim_no != PL09_WALK_BACK) return;
    if (!p->frame.flag) return;
    pls09_01_set(p, p->frame.flag - 1);
    p->frame.flag = 0;
}

static s32 pl09_main(PlayerWork* p)
{
    Local* l = local(p);
    l->frame_byte = 0;
    if (l->fist && l->charges == 0) l->fist = 0;
    glitter(p);
    footstep(p);
    return 0;
}

static s32 pl09_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static PlayerWork* pl09_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The ice fist rides on the punches while it is on. */
static void punch_ef(PlayerWork* p)
{
    if (local(p)->fist) shl09_04_set(p);
}

static s32 pl09_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    if (p->act != ACT_NML_ATCK || p->atck_kick) return 0;
    const u8 set = p->anim_set, no = p->anim_no;
    if (set == PL09_SET_CROUCH_P && no == 2) {
        shl09_00_set(p, SHOT_CROUCH_HP);
        shl09_00_set(p, SHOT_CROUCH_HP + 1);
        return 0;
    }
    if (set == PL09_SET_JUMP_P && no == PL09_J_DOWN) return 0;
    if (set != PL09_SET_STAND_P && set != PL09_SET_CROUCH_P && set != PL09_SET_JUMP_P) return 0;
    punch_ef(p);
    if (set == PL09_SET_JUMP_P && no == 0) shl09_00_set(p, SHOT_JUMP_LP);
    return 0;
}

static s32 pl09_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* A punch's own boxes strike with attack class 0 while the ice fist strikes for it. */
static void fist_guard(PlayerWork* p)
{
    if (local(p)->fist) p->throw_safe = 1;
}
static void punch_step(PlayerWork* p)
{
    fist_guard(p);
    chr_nml_plain(p);
}
static void sp_heavy_step(PlayerWork* p)
{
    fist_guard(p);
    if (chr_sig(p) && !local(p)->fist) shl09_00_set(p, SHOT_STAND_HP);
    chr_nml_plain(p);
}
static void sk_heavy_step(PlayerWork* p)
{
    if (chr_sig(p)) shl09_00_set(p, SHOT_STAND_HK);
    chr_nml_plain(p);
}
static void jp_heavy_step(PlayerWork* p)
{
    fist_guard(p);
    if (chr_sig(p)) shl09_00_set(p, SHOT_JUMP_HP);
    chr_nml_plain(p);
}

static s32 pl09_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes, entrance, win poses ----------------------------------------------------------- */

enum { DA_WAIT, DA_RUN, DA_STOP };
/* The run starts on the action flag (the animation's end stands for it), runs 17 frames, then
   slides slower to the end of the stop's animation. */
static s32 pl09_dash(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case DA_WAIT:
        if (!chr_wait_flag_step(p)) return 0;
        p->routine_no[2] = DA_RUN;
        p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, 16.666666f);
        p->timer = 16;
        [[fallthrough]];
    case DA_RUN:
        chr_motion(p);
        pl_char_move(p);
        if (--p->timer >= 0) return 0;
        p->routine_no[2] = DA_STOP;
        p->spd[0] = chr_fwd(p, 6.6666665f);
        pl_char_set(p, PL09_SET_DASH, PL09_DASH_STOP);
        [[fallthrough]];
    default:
        chr_motion(p);
        chr_play_stand(p);
        return 0;
    }
}

enum { NOKI_WAIT, NOKI_JUMP, NOKI_LAND, NOKI_END };
enum { NOKI_LAND_FLAG = 6 };
/* A hop backward from the action flag; after the landing it slides on until its animation
   flags 6, the animation's end standing for a flag the data never gives. */
static s32 pl09_noki(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case NOKI_WAIT:
        if (!chr_wait_flag_step(p)) return 0;
        p->routine_no[2] = NOKI_JUMP;
        p->spd[0] = chr_fwd(p, -13.333333f);
        p->acc[0] = 0.0f;
        p->spd[1] = 6.4285712f;
        p->acc[1] = -0.5357143f;
        [[fallthrough]];
    case NOKI_JUMP:
        chr_motion(p);
        pl_char_move(p);
        if (p->floor_y < p->pos[1]) return 0;
        p->routine_no[2] = NOKI_LAND;
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        p->spd[0] = chr_fwd(p, -6.6666665f);
        p->acc[0] = p->spd[1] = p->acc[1] = 0.0f;
        [[fallthrough]];
    case NOKI_LAND: {
        chr_motion(p);
        const u8 moved = pl_char_move(p);
        if (p->frame.flag == NOKI_LAND_FLAG)
            p->frame.flag = 0;
        else if (!(moved & 0x80))
            return 0;
        p->routine_no[2] = NOKI_END;
        return 0;
    }
    default:
        chr_play_stand(p);
        return 0;
    }
}

static s32 pl09_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        p->facing = 0;
        pl_char_set(p, PL09_SET_APPEAR, 0);
        pls09_00_set(p);
        return 0;
    }
    if (!(pl_char_move(p) & 0x80)) return 0;
    p->routine_no[1]++;
    p->facing = p->face;
    return 0;
}

/* Pose 2 with two members of the side out; else by the engine's param, or a random KO pose
   with its effect for the first two. */
static s32 pl09_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        u32 no;
        if (pl_be_cnt(p) > 1) {
            no = PL09_WIN_TWO_OUT;
        } else if (p->param) {
            no = CHR_ROW(win_type_no, p->param);
        } else {
            const u8 i = (u8)(Rnd() % 3);
            p->timer = i;
            no = win_ko_no[i];
            if (i < 2) pls09_03_set(p, i);
        }
        pl_char_set(p, PL09_SET_WIN, no);
        return 0;
    }
    return chr_win_move(p);
}

static s32 pl09_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static s32 pl09_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl09_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
static s32 pl09_sp_assist(PlayerWork* p)
{
    chr_sp_assist(p, &assist_team);
    p->strength = p->sw_lv = 0;
    return 0;
}
static s32 pl09_sp_zero(PlayerWork* p)
{
    chr_sp_assist(p, &zero_team);
    p->strength = p->sw_lv = 0;
    return 0;
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR, TH_KINDS };
/* A standing heavy punch (kind 0) or kick (kind 1), an air heavy punch above the least height
   (kind 2); a crouching press never throws. */
static const ChrThrowCk throw_ck[] = {
    /* posture, kick, kind, least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
static const ChrThrowTbl throws = {
    throw_ck, sizeof throw_ck / sizeof throw_ck[0], nullptr, 0, {0.0f, 0.0f}, 0.0f};

static PlayerWork* pl09_catch_ck(PlayerWork* p)
{
    return chr_catch_ck(p, &throws);
}

/* The victim's height in the grip, for the characters whose pose needs one of its own. */
struct VictimY {
    u8 chr;
    f32 y;
};
static const VictimY p_victim_y[] = {
    {0x3A, 122.14285f},
    {0x1C, 25.714285f},
    {0x1D, 55.714283f},
    {0x16, 30.0f},
};
static const VictimY k_victim_y[] = {
    {0x3A, 122.14285f}, {0x1C, 30.0f}, {0x1D, 66.428566f},
    {0x16, 30.0f},      {0x39, 45.0f}, {0x07, 45.0f},
};
static bool is_char(const PlayerWork* v, u8 chr)
{
    return chr < 32 ? (v->char_bit >> chr) & 1 : (v->char_bit2 >> (chr - 32)) & 1;
}
template <size_t N> static void victim_y_set(PlayerWork* v, const VictimY (&tbl)[N])
{
    for (const VictimY& e : tbl)
        if (is_char(v, e.chr)) {
            v->pos[1] = e.y;
            return;
        }
}

/* A ground throw's hold: the camera on the pair, the victim at its character's height, the
   hit mark's offset, the hold's count and the gauge. */
template <size_t N>
static void ground_catch_set(PlayerWork* p, PlayerWork* v, s32 cam, const VictimY (&ys)[N],
                             const f32* ofs)
{
    scr_excep_set(p, cam, cam);
    victim_y_set(v, ys);
    nage_hit_set(p, ofs);
    p->catch_cnt = 10;
    catch_gauge_add(p);
}

static void pl09_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 ofs[2] = {-75.0f, 171.42856f};
    static const f32 air_ofs[2] = {-75.0f, 177.85713f};
    switch (p->throw_attr & 0x3F) {
    case TH_P:
        ground_catch_set(p, v, 6, p_victim_y, ofs);
        pl_char_set(p, PL09_SET_THROW, PL09_TH_P);
        pls09_05_set(p);
        return;
    case TH_K:
        ground_catch_set(p, v, 5, k_victim_y, ofs);
        p->routine_no[2] = 0;
        pl_char_set(p, PL09_SET_THROW, PL09_TH_K);
        return;
    case TH_AIR:
        scr_excep_set(p, 6, 6);
        nage_hit_set(p, air_ofs);
        p->catch_cnt = 10;
        chr_speeds_clr(p);
        catch_gauge_add(p);
        pl_char_set(p, PL09_SET_THROW, PL09_TH_AIR);
        pls09_05_set(p);
        return;
    default:
        return; /* no throw of this character: pl09_catch lets go */
    }
}

static void p_catch(PlayerWork* p, PlayerWork* v)
{
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    /* Released the punch throw's way, facing away from this player. */
    chr_catch_release(p, v, PL09_ATCK_THROW_P);
    v->throw_kind = 4;
    v->face = (u8)(p->face ^ 1);
    pl_voice_req(p, 32);
    p->pos[1] = p->floor_y;
}

/* The kick throw: the effect from the action flag on, the release on a flag with bit 7. */
static void k_catch(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[2] == 0) {
        if (!p->frame.flag) {
            chr_play_stand(p);
            return;
        }
        p->routine_no[2] = 1;
        pls09_04_set(p);
    }
    if (p->frame.flag & 0x80) {
        p->frame.flag &= 0x0F;
        chr_catch_release(p, v, PL09_ATCK_THROW_K);
        const f32 at[3] = {p->pos[0] + (p->facing ? -31.666666f : 31.666666f), p->pos[1] + 105.0f,
                           p->pos[2]};
        hitmark_set(at, p->facing, 2, 0);
        pl_se_req(p, 1);
        p->pos[1] = p->floor_y;
    }
    chr_play_stand(p);
}

static void air_catch(PlayerWork* p, PlayerWork* v)
{
    if (chr_sig(p)) {
        chr_catch_release(p, v, PL09_ATCK_THROW_AIR);
        pl_voice_req(p, 32);
    }
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}

static s32 pl09_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    const u8 kind = p->throw_attr & 0x3F;
    if (!v || kind >= TH_KINDS) {
        p->throwing = 0;
        scr_excep_clr();
        chr_neutral(p);
        return 0;
    }
    p->throwing = 1;
    if (kind == TH_P)
        p_catch(p, v);
    else if (kind == TH_K)
        k_catch(p, v);
    else
        air_catch(p, v);
    return 0;
}

/* The kick and air throws grip the victim from the thrower's place while frame byte 0 says so. */
static void pl09_hold(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = v->throw_attr & 0x3F;
    if (kind != TH_P && kind < TH_KINDS && p->frame.jump)
        catch_em_pos_set0(p, v);
    else
        catch_pos_set(p, v);
}

/* ---- special moves ------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p);

static void air_slow(PlayerWork* p)
{
    chr_motion_scale(p, 0.125f, 0.125f, 0.125f);
}
/* At the floor the fighter stands on it, still; its posture is the move's. */
static void floor_hold(PlayerWork* p)
{
    if (p->pos[1] > p->floor_y) return;
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
}
static void fall_step(PlayerWork* p)
{
    chr_motion(p);
    floor_hold(p);
}

/* The falling ice block (sp 0): the block leaves on the signal, variants 0-1 on the ground and
   2-3 in the air. */
static void avalanche_move(PlayerWork* p)
{
    if (p->posture == 2) {
        chr_motion(p);
        if (p->pos[1] <= p->floor_y) {
            chr_land(p, 0);
        }
    }
    if (chr_sig(p)) shl09_02_set(p, chr_sw_lv(p) + p->timer2);
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->posture == 2) {
        p->acc[1] = PL_GRAVITY;
        pl_jump_ret(p);
    } else {
        pl_stand_ret(p);
    }
}
static void avalanche_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    if (p->posture != 2) {
        chr_arm(p, (u8)(PL09_ATCK_AVALANCHE + chr_sw_lv(p)));
        pl_gauge_add(p, 5);
        p->pos[1] = p->floor_y;
        pl_sp_ef_set(p);
        chr_speeds_clr(p);
        p->timer2 = 0;
    } else {
        chr_arm(p, (u8)(PL09_ATCK_AVALANCHE_AIR + chr_sw_lv(p)));
        pl_gauge_add(p, 5);
        air_slow(p);
        p->timer2 = 2;
    }
    pl_char_set(p, PL09_SET_SPEC, PL09_SP_AVALANCHE);
    avalanche_move(p);
}
static PhaseFn* const avalanche_jmp[] = {avalanche_init, avalanche_move};
static void sp_avalanche(PlayerWork* p)
{
    CHR_PICK(avalanche_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The ground beam (sp 1): 40 frames from its start, the beam on the signal. */
static void beam_wait(PlayerWork* p)
{
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL09_SET_SPEC, PL09_SP_BEAM_END + chr_sw_lv(p));
        return;
    }
    pl_char_move(p);
    if (chr_sig(p)) shl09_03_set(p, chr_sw_lv(p));
}
static void beam_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_land(p, 0, LAND_BARE);
    pl_sp_ef_set(p);
    chr_arm(p, (u8)(PL09_ATCK_BEAM + chr_sw_lv(p)));
    pl_gauge_add(p, 5);
    pl_char_set(p, PL09_SET_SPEC, PL09_SP_BEAM + chr_sw_lv(p));
    p->timer = 40;
    chr_speeds_clr(p);
    beam_wait(p);
}
static void beam_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static PhaseFn* const beam_jmp[] = {beam_init, beam_wait, beam_end};
static void sp_beam(PlayerWork* p)
{
    CHR_PICK(beam_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The air beam (sp 4): diagonal, variants 2 heavy and 3 light; the player drifts down and
   stands on the floor when it gets there. */
static void jbeam_wait(PlayerWork* p)
{
    const bool heavy = chr_sw_lv(p) == 1;
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL09_SET_SPEC, heavy ? PL09_SP_JBEAM_END_H : PL09_SP_JBEAM_END_H + 1);
        return;
    }
    pl_char_move(p);
    fall_step(p);
    if (chr_sig(p)) shl09_03_set(p, heavy ? 2 : 3);
}
static void jbeam_init(PlayerWork* p)
{
    const bool heavy = chr_sw_lv(p) == 1;
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_air_set(p);
    chr_arm(p, (u8)(PL09_ATCK_JBEAM + chr_sw_lv(p)));
    pl_gauge_add(p, 5);
    pl_char_set(p, PL09_SET_SPEC, heavy ? PL09_SP_JBEAM_H : PL09_SP_JBEAM_H + 1);
    air_slow(p);
    p->timer = 40;
    jbeam_wait(p);
}
static void jbeam_end(PlayerWork* p)
{
    fall_step(p);
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static PhaseFn* const jbeam_jmp[] = {jbeam_init, jbeam_wait, jbeam_end};
static void sp_jbeam(PlayerWork* p)
{
    CHR_PICK(jbeam_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The ice fist (sp 3): three charges and the aura at the animation's end. */
enum { FIST_CHARGES = 3 };
static void fist_move(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    Local* l = local(p);
    l->charges = FIST_CHARGES;
    l->fist = 1;
    pls09_02_set(p);
    pl_stand_ret(p);
}
static void fist_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_land(p, 0, LAND_BARE);
    pl_gauge_add(p, 5);
    pl_sp_ef_set(p);
    pl_char_set(p, PL09_SET_SPEC, PL09_SP_FIST);
    fist_move(p);
}
static PhaseFn* const fist_jmp[] = {fist_init, fist_move};
static void sp_fist(PlayerWork* p)
{
    CHR_PICK(fist_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The hail (sp 2): the flash on the signal, the icicle generators on the keep's signal; each
   mash press while its 31 lasts keeps the hail a frame longer. */
enum { ARCTIC_KEEP_MAX = 30 };
static void arctic_start(PlayerWork* p);
static void arctic_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_arm(p, PL09_ATCK_AVALANCHE);
    pl_dir_set(p);
    if (p->posture == 2) {
        pl_char_set(p, PL09_SET_HYPER, PL09_HY_START + 1);
        air_slow(p);
    } else {
        pl_char_set(p, PL09_SET_HYPER, PL09_HY_START);
        chr_land(p, 0, LAND_STOP);
        pl_sp_ef_set(p);
    }
    p->timer = 104;
    p->timer2 = ARCTIC_KEEP_MAX;
    arctic_start(p);
}
static void arctic_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const s32 sig = chr_wait_flag_step(p);
    fall_step(p);
    if (!sig) return;
    p->routine_no[2]++;
    pl_color_set(p, 0);
    if (p->posture == 2)
        chr_hyper_start(p, 0.0f, 270.0f, 1);
    else
        chr_hyper_start(p, 10.0f, 267.85715f, 1);
}
static void arctic_set(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->routine_no[2]++;
    fall_step(p);
    pl_char_set(p, PL09_SET_HYPER, p->posture == 2 ? PL09_HY_KEEP + 1 : PL09_HY_KEEP);
}
static void arctic_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    fall_step(p);
    if (chr_sig(p)) shl09_01_set(p);
    if (p->timer2 >= 0 && sw_renda_ck(p)) {
        p->timer2--;
        p->timer++;
    }
    if (--p->timer > 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    const u32 at = p->frame.jump;
    p->timer = 60;
    chr_char_set2(p, PL09_SET_HYPER, p->posture == 2 ? PL09_HY_END + 1 : PL09_HY_END, at);
}
static void arctic_end(PlayerWork* p)
{
    pl_char_move(p);
    fall_step(p);
    if (--p->timer <= 0) chr_neutral(p);
}
static PhaseFn* const arctic_jmp[] = {arctic_init, arctic_start, arctic_set, arctic_keep,
                                      arctic_end};
static void sp_arctic(PlayerWork* p)
{
    CHR_PICK(arctic_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt (sp 5). */
static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
} /* namespace pl09 */

void pl09_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl09::pl09_tbl);
}
} /* namespace GAME_NS */
