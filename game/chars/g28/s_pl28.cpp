/* Character 0x28's move file: its handler table, its commands and the order it checks them
   in, normal attacks, launcher, hop dashes, entrance, win poses, tag-in kick, throws and team
   slots, then its special moves (the card on the ground and in the air, the trick card, the
   slash that leaps or slides, the wall strike and the wall escape) and its hyper combos (the
   royal card rain and the wall hail, backward and forward) in their special-move order. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g28/pl28.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/em.h"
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

namespace GAME_NS {
namespace pl28 {
static s32 pl28_main(PlayerWork* p);
static s32 pl28_com_ck(PlayerWork* p);
static s32 pl28_atck_set(PlayerWork* p);
static s32 pl28_atck(PlayerWork* p);
static s32 pl28_dash(PlayerWork* p);
static s32 pl28_noki(PlayerWork* p);
static s32 pl28_appear(PlayerWork* p);
static s32 pl28_win(PlayerWork* p);
static s32 pl28_sp_atck(PlayerWork* p);
static PlayerWork* pl28_catch_ck(PlayerWork* p);
static void pl28_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl28_catch(PlayerWork* p);
static void pl28_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl28_delay_ck(PlayerWork* p);
static s32 pl28_t_kick(PlayerWork* p);
static s32 pl28_upper(PlayerWork* p);
static s32 pl28_sp_unison(PlayerWork* p);
static s32 pl28_sp_assist(PlayerWork* p);

static PlTblFn* const pl28_tbl[PLT_USED] = {
    PLT_FN(pl28_main),      /*  0 */
    PLT_FN(pl28_com_ck),    /*  1 */
    PLT_FN(pl28_atck_set),  /*  2 */
    PLT_FN(pl28_atck),      /*  3 */
    PLT_FN(pl28_dash),      /*  4 */
    PLT_FN(pl28_noki),      /*  5 */
    PLT_FN(pl28_appear),    /*  6 */
    PLT_FN(pl28_win),       /*  7 */
    PLT_FN(pl28_sp_atck),   /*  8 */
    PLT_FN(pl28_catch_ck),  /*  9 */
    PLT_FN(pl28_catch_set), /* 10 */
    PLT_FN(pl28_catch),     /* 11 */
    PLT_FN(pl28_hold),      /* 12 */
    PLT_FN(pl28_delay_ck),  /* 13 */
    PLT_FN(pl28_t_kick),    /* 14 */
    PLT_FN(pl28_upper),     /* 15 */
    PLT_FN(pl28_sp_unison), /* 16 */
    PLT_FN(pl28_sp_unison), /* 17 pl28_sp_gattai: the same */
    PLT_FN(pl28_sp_assist), /* 18 */
    PLT_FN(pl28_sp_assist), /* 19 pl28_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* Nothing runs in slot 0. */
static s32 pl28_main(PlayerWork*)
{
    return 0;
}
} /* namespace pl28 */

using namespace pl28;

void pl28_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl28_tbl);
}

namespace pl28 {
/* ---- shared steps -------------------------------------------------------------------------- */

/* The ground reset: no motion, standing on the floor, facing the opponent. */
static void sp_ground(PlayerWork* p)
{
    chr_land(p, 0, LAND_STOP);
    pl_dir_set(p);
}
/* x toward +x when the fighter faces right. */
static bool faces_right(const PlayerWork* p)
{
    return p->face != 0;
}
/* The wall in the facing direction: bit 0 the right limit, bit 1 the left. */
static bool wall_ahead(const PlayerWork* p)
{
    return (p->wall_hit & (faces_right(p) ? 1 : 2)) != 0;
}
/* The lever held back: a CPU's by its request, a person's by the mirrored word. */
static bool lever_back(const PlayerWork* p)
{
    return ((p->cpu ? p->atck_lever : p->sw_mnow) & IN_BACK) != 0;
}
static s32 ended(u8 moved)
{
    return (moved & 0x80) != 0;
}
/* The landing of the wall moves: no motion, on the floor, the landing animation and dust. */
static void wall_land_set(PlayerWork* p)
{
    chr_land(p, 0);
    pl_se_req(p, 0x34);
    pl_char_set(p, PL28_SET_JUMP, PL28_JUMP_LAND);
}
/* The hypers keep their flash state and background alive every frame they run. */
static void hyper_keep(PlayerWork* p)
{
    p->delay_time = 2;
    p->hyper_show_time = 5;
}
/* The fighter's own words over lw (the engine leaves a fighter's lw alone). */
struct PlWords {        /* 4 bytes */
    /*0x0*/ f32 save_x; /* the entrance's landing x */
};
static PlWords* own_w(PlayerWork* p)
{
    return chr_lw<PlWords>(p);
}
static void glow_set(PlayerWork* p, u8 pose)
{
    if (Work* g = shl28_00_set(p, K_GLOW)) card_w(g)->pose = pose;
}

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
enum {
    ST_CARD,
    ST_JCARD,
    ST_TRICK,
    ST_SLASH,
    ST_SLASH2,
    ST_STRIKE,
    ST_ESCAPE,
    ST_ROYAL,
    ST_EXPLOSION,
    ST_EXPLOSION_F
};
static constexpr auto com_card = com_nml(3, COM_GROUND, SP_CARD, {C_D, C_DF, C_F, C_P});
static constexpr auto com_jcard = com_nml(3, COM_AIR, SP_JCARD, {C_D, C_DF, C_F, C_P});
static constexpr auto com_trick = com_nml(3, COM_GROUND, SP_TRICK, {C_D, C_DB, C_B, C_P});
static constexpr auto com_slash = com_nml(3, COM_GROUND, SP_SLASH, {C_F, C_D, C_DF, C_P});
static constexpr auto com_slash2 =
    com_nml(3, COM_ALL | COM_GROUND, SP_SLASH2, {C_F, C_D, C_DF, C_HP | C_LK});
static constexpr auto com_strike = com_tame(40, COM_GROUND, SP_STRIKE, {C_D, C_U, C_K});
static constexpr auto com_escape = com_tame(40, COM_GROUND, SP_ESCAPE, {C_D, C_U, C_P});
static constexpr auto com_royal =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_ROYAL, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_explosion =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_EXPLOSION, {C_D, C_DB, C_B, C_LK | C_HK});
static constexpr auto com_explosion_f =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_EXPLOSION_F, {C_D, C_DF, C_F, C_LK | C_HK});
static_assert(sizeof com_card == 16 && sizeof com_strike == 14 && sizeof com_escape == 14);

/* The strike takes the buttons' strength only out of the heavy crouching punch (attack 8);
   otherwise the strength of the last normal or command stays. */
static s32 strike_cond(PlayerWork* p)
{
    if (p->atck_no == 8) com_sw_set(p, pl_com_st(p, ST_STRIKE));
    return CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_explosion, ST_EXPLOSION, SP_EXPLOSION, SP_EXPLOSION, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_explosion_f, ST_EXPLOSION_F, SP_EXPLOSION_F, SP_EXPLOSION_F, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_slash2, ST_SLASH2, SP_SLASH2, SP_SLASH2, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_slash, ST_SLASH, SP_SLASH, SP_SLASH, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_trick, ST_TRICK, SP_TRICK, SP_TRICK, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_royal, ST_ROYAL, SP_ROYAL, SP_ROYAL, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_card, ST_CARD, SP_CARD, SP_CARD, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jcard, ST_JCARD, SP_JCARD, SP_JCARD, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_tame_ck, &com_strike, ST_STRIKE, SP_STRIKE, SP_STRIKE, ACT_SPECIAL, 0, 0, strike_cond},
    {com_tame_ck, &com_escape, ST_ESCAPE, SP_ESCAPE, SP_ESCAPE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_explosion, ST_EXPLOSION, SP_EXPLOSION, SP_EXPLOSION, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_explosion_f, ST_EXPLOSION_F, SP_EXPLOSION_F, SP_EXPLOSION_F, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_royal, ST_ROYAL, SP_ROYAL, SP_ROYAL, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL28_ATCK_SNAPBACK,
                             .set = PL28_SET_SPEC,
                             .no = PL28_SP_SNAPBACK,
                             .ofs = {-26.666666f, 171.42857f},
                             .step = 0.0f,
                             .rule = SNAP_COLOR | SNAP_END_FIRST,
                             .flash_mask = 0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL28_SET_CMD, PL28_CMD_TAUNT, TAUNT_FLOOR};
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

static s32 pl28_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl28_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The table form with the chains where a heavy punch goes on to the heavy kick, alike on the
   ground and in both jumps; the medium standing punch hits again on its flagged frame. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.row[NML_STAND][0][1].atck2 = PL28_ATCK_STAND_P2;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl28_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
static s32 pl28_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL28_SET_CMD, PL28_CMD_UPPER, PL28_ATCK_UPPER, 0x16, 5, 0};
static s32 pl28_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------- */

static const ChrHop dash_hop = {
    15.833333f, -0.3125f,       6.428571f,     -0.535714f,     HOP_START_HELD, 0,   HOP_KEEP_ANIM,
    0,          HOP_LAND_STAND, PL28_SET_DASH, PL28_DASH_LAND, HOP_NO_DUST,    0x34};
static const ChrHop noki_hop = {
    -15.833333f, 0.3125f,        6.428571f,     -0.535714f,     HOP_START_HELD, 0,   HOP_KEEP_ANIM,
    0,           HOP_LAND_STAND, PL28_SET_DASH, PL28_NOKI_LAND, HOP_NO_DUST,    0x34};
static s32 pl28_dash(PlayerWork* p)
{
    return chr_hop(p, &dash_hop);
}
static s32 pl28_noki(PlayerWork* p)
{
    return chr_hop(p, &noki_hop);
}

/* The entrance: hidden until the match is under way, a leap in from behind with the card
   shower, the fall pose after 24 frames, the landing where the fighter was set. */
enum { AP_INIT, AP_WAIT, AP_JUMP, AP_END };
static s32 pl28_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case AP_INIT:
        p->disp_on = 0;
        if (vs_sys_work.state <= 1) return 0;
        p->routine_no[2] = AP_WAIT;
        p->timer = 30;
        p->timer2 = 24;
        p->spd[1] = 19.285713f;
        p->acc[1] = -0.803571f;
        own_w(p)->save_x = p->pos[0];
        if (faces_right(p)) {
            p->spd[0] = 5.0f;
            p->pos[0] -= 245.0f;
        } else {
            p->spd[0] = -5.0f;
            p->pos[0] += 245.0f;
        }
        p->acc[0] = 0.0f;
        pl_char_set(p, PL28_SET_APPEAR, PL28_AP_JUMP);
        shl28_00_set(p, K_SHOWER);
        return 0;
    case AP_WAIT:
        p->disp_on = 0;
        if (--p->timer > 0) return 0;
        p->routine_no[2] = AP_JUMP;
        p->routine_no[3] = 0;
        p->disp_on = 1;
        return 0;
    case AP_JUMP:
        pl_char_move(p);
        chr_motion(p);
        if (p->routine_no[3] == 0) {
            if (--p->timer2 <= 0) {
                p->routine_no[3] = 1;
                pl_char_set(p, PL28_SET_APPEAR, PL28_AP_FALL);
            }
            return 0;
        }
        if (p->pos[1] > p->floor_y) return 0;
        p->routine_no[2] = AP_END;
        p->pos[1] = p->floor_y;
        p->pos[0] = own_w(p)->save_x;
        chr_speeds_clr(p);
        pl_char_set(p, PL28_SET_APPEAR, PL28_AP_LAND);
        pl_se_req(p, 0x34);
        return 0;
    default:
        if (ended(pl_char_move(p))) p->routine_no[1]++;
        return 0;
    }
}

/* Win poses of set 19: a knock-out by nlRand's bit 0 (set: pose 0) with its palette step;
   else by param (lost by KO, won on time, lost on time, draw). */
static const u8 win_ko_tbl[2] = {PL28_WIN_KO0, PL28_WIN_KO1};
static const u8 win_tbl[5] = {PL28_WIN_KO0, PL28_WIN_LOSE, PL28_WIN_TIME, PL28_WIN_LOSE,
                              PL28_WIN_LOSE};
static const ChrWin win = {PL28_SET_WIN, win_ko_tbl, 2, win_tbl, 5, WIN_NL_RAND | WIN_KO_COLOR};
static s32 pl28_win(PlayerWork* p)
{
    return chr_win(p, &win);
}

static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.803571f,   PL28_ATCK_T_KICK,
                                PL28_SET_CMD, PL28_CMD_T_KICK, PL28_SET_CMD, PL28_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static constexpr ChrTKick sp_t_kick_make()
{
    ChrTKick k = t_kick;
    k.spd_y = 0.267857f;
    k.sp = 1;
    return k;
}
static const ChrTKick sp_t_kick_rec = sp_t_kick_make();
static s32 pl28_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 1, TH_AIR, 0.0f},
};
static const ChrThrow throw_kinds[TH_KINDS] = {
    {PL28_SET_THROW, PL28_TH_P, PL28_ATCK_THROW_P, 0, {-110.0f, 171.42857f}},
    {PL28_SET_THROW, PL28_TH_K, PL28_ATCK_THROW_K, 0, {-93.333328f, 137.14285f}},
    {PL28_SET_THROW, PL28_TH_AIR, PL28_ATCK_THROW_AIR, 0, {-85.0f, 92.142853f}},
};
static const ChrThrowTbl throws = {throw_cks,    3,    throw_kinds, TH_KINDS,
                                   {0.0f, 0.0f}, 0.0f, THR_SET_FACE};
/* A crouch does not throw. */
static PlayerWork* pl28_catch_ck(PlayerWork* p)
{
    if (p->posture == 1 || p->posture == 3) return nullptr;
    return chr_catch_ck(p, &throws);
}
static void pl28_catch_set(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = 0;
    chr_catch_set(p, v, &throws);
    switch (p->throw_attr & 0x3F) {
    case TH_P:
        glow_set(p, POSE_THROW);
        return;
    case TH_K:
        p->air_act_used = 1;
        return;
    default:
        return;
    }
}

/* The victim's state at a throw's blow or release. */
static void victim_set(PlayerWork* p, PlayerWork* v, u8 kind, u8 atck)
{
    chr_throw_mark(p, v, kind, atck);
    v->catch_partner = p;
}

/* Kind 0: the punch throw; the victim flashes while the frame names a colour. */
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (ended(pl_char_move(p))) {
        pl_stand_ret(p);
        return;
    }
    if (!v) return;
    if (p->frame.trigger) pl_color_set(v, 6);
    if (chr_cue(p)) {
        pl_se_req(p, 0x4F);
    }
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f > 0) {
        p->frame.flag = 0;
        victim_set(p, v, 14, PL28_ATCK_THROW_P);
    } else if (f < 0) {
        p->frame.flag = 0;
        static const f32 mark[2] = {-161.66666f, 107.14285f};
        hit_mark_set(p, mark, 0);
        hit_se_req(v, 0);
    }
}

/* Kind 1: the kick throw: a hop onto the victim, the struggle of at most 60 frames with its
   stomps, the release, the hop back off. */
enum { NK_JUMP, NK_LAND, NK_HOLD, NK_THROW, NK_FALL };
static void nml_k_release(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = NK_THROW;
    scr_excep_y_clr();
    victim_set(p, v, 3, PL28_ATCK_THROW_K);
}
static void nml_k_stomp(PlayerWork* p, PlayerWork* v)
{
    victim_set(p, v, v->throw_kind, PL28_ATCK_STOMP);
    catch_damage(p);
    const f32 pos[3] = {p->pos[0] + chr_obj_fwd(p, 26.666666f), p->pos[1] + 17.142857f, p->pos[2]};
    hitmark_set(pos, p->facing, 1, 0);
    hit_se_req(v, 0);
    pl_voice_req(p, 3);
}
static void nml_k_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case NK_JUMP:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = NK_LAND;
        p->spd[1] = 8.571428f;
        p->acc[1] = -1.0714285f;
        p->spd[0] = chr_fwd(p, 6.6666665f);
        p->acc[0] = 0.0f;
        return;
    case NK_LAND:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] >= p->floor_y) return;
        p->routine_no[2] = NK_HOLD;
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
        if (v) {
            v->pos[1] = v->floor_y;
            hold_renda_set(v, 30);
        }
        p->timer = 60;
        scr_excep_set(p, 13, 6);
        catch_renda_set(p, 3);
        pl_char_set(p, PL28_SET_THROW, PL28_TH_K_HOLD);
        return;
    case NK_HOLD: {
        if (!v) {
            std_catch_none(p);
            return;
        }
        const u8 moved = pl_char_move(p);
        p->timer--;
        bool rush = p->timer <= 0;
        if (!rush) {
            if (catch_renda_ck(p)) p->frame.time = 1;
            rush = hold_renda_ck(v) != 0;
        }
        if (rush) {
            /* The fast-forward: at most one pass through the animation to its release frame,
               the stomps passed over doing no damage; the animation's end stands for a
               release the data never gives. */
            u8 m = moved;
            for (u32 i = 0; i < 256 && static_cast<s8>(p->frame.flag) <= 0 && !ended(m); i++) {
                p->frame.time = 1;
                m = pl_char_move(p);
            }
            p->frame.flag = 0;
            nml_k_release(p, v);
            return;
        }
        const s8 f = static_cast<s8>(p->frame.flag);
        if (f < 0) {
            p->frame.flag = 0;
            nml_k_stomp(p, v);
        } else if (f > 0 || ended(moved)) {
            p->frame.flag = 0;
            nml_k_release(p, v);
        }
        return;
    }
    case NK_THROW:
        p->routine_no[2] = NK_FALL;
        p->spd[1] = 23.571428f;
        p->acc[1] = -0.9375f;
        p->spd[0] = chr_fwd(p, -4.1666665f);
        p->acc[0] = 0.0f;
        p->posture = 2;
        scr_excep_clr();
        pl_char_set(p, PL28_SET_THROW, PL28_TH_K_THROW);
        return;
    default:
        pl_jump_move(p);
        if (ended(pl_char_move(p))) {
            p->jump_dir = 1;
            pl_jump_ret(p);
        } else if (pl_land_ck(p)) {
            pl_land_set(p);
        }
        return;
    }
}

/* Kind 2: the air kick throw: the blow at the frame's jump byte, then the fall. */
static void jump_k_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (p->routine_no[2] == 0) {
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 1;
        if (v) {
            const f32 pos[3] = {p->pos[0] + chr_fwd(p, 53.333332f), p->pos[1] + 171.42856f,
                                p->pos[2]};
            hitmark_set(pos, p->facing, 1, 0);
            hit_se_req(v, 0);
            victim_set(p, v, 1, PL28_ATCK_THROW_AIR);
        }
        p->spd[1] = 23.571428f;
        p->acc[1] = -0.9375f;
        p->spd[0] = chr_fwd(p, -4.1666665f);
        return;
    }
    pl_jump_move(p);
    if (pl_land_ck(p)) {
        pl_land_set(p);
        return;
    }
    if (ended(pl_char_move(p))) {
        p->jump_dir = 1;
        pl_jump_ret(p);
    }
}

/* The holds: the kick throw's keeps the victim under the feet while the frame names a colour. */
static void hold_k(PlayerWork* p, PlayerWork* v)
{
    if (p->frame.trigger)
        catch_em_pos_set0(p, v);
    else
        catch_pos_set(p, v);
}
static void hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_k_catch};
static ChrHoldFn* const hold_jmp[TH_KINDS] = {hold, hold_k, hold};
static const ChrStdThrow std_throws = {throw_cks, 3,        nullptr,  0,
                                       catch_jmp, TH_KINDS, hold_jmp, TH_KINDS};
static s32 pl28_catch(PlayerWork* p)
{
    return std_catch(p, &std_throws);
}
/* By the thrower's kind. */
static void pl28_hold(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(hold_jmp, p->throw_attr & 0x3Fu, std_hold_none)(p, v);
}

/* ---- team slots ---------------------------------------------------------------------------- */

static const ChrTeam team = {{SP_ROYAL, SP_ROYAL, SP_ROYAL},
                             {SP_CARD, SP_SLASH, SP_CROUCH_HP},
                             {TEAM_HEAVY, TEAM_LIGHT, TEAM_HEAVY}};
static s32 pl28_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl28_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- specials ------------------------------------------------------------------------------ */

/* The card, on the ground (sp_no 1) and in the air (9): the hand glow, then the card thrown
   on the flagged frame. The air card almost stops the jump and falls on at its end. */
static void sp_card(PlayerWork* p)
{
    const bool air = p->sp_no == SP_JCARD;
    chr_jump_floor(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (!air) sp_ground(p);
        p->timer = 0;
        chr_arm(p, p->team_move == 3 ? PL28_ATCK_CARD_VC : PL28_ATCK_CARD);
        const u8 lv = chr_sw_lv(p);
        if (air) {
            p->spd[0] /= 26.666666f;
            p->spd[1] /= 17.142857f;
            p->acc[1] /= 137.14285f;
            p->acc[0] = 0.0f;
            pl_char_set(p, PL28_SET_SPEC, PL28_SP_JCARD + 2u * lv);
        } else {
            pl_char_set(p, PL28_SET_SPEC, PL28_SP_CARD + 2u * lv);
        }
        if (Work* g = shl28_00_set(p, K_GLOW)) {
            card_w(g)->pose = air ? POSE_AIR : POSE_CARD;
            pl_gauge_add(p, 5);
            if (!air) pl_sp_ef_set(p);
        }
        return;
    }
    if (ended(pl_char_move(p))) {
        if (air) {
            p->spd[1] = p->acc[1] = 0.0f;
            pl_jump_ret(p);
        } else {
            pl_stand_ret(p);
        }
        return;
    }
    if (!chr_sig(p)) return;
    if (Work* c = shl28_00_set(p, K_CARD)) {
        card_w(c)->card_mode = air ? CARD_AIR : CARD_GROUND;
        if (!air) shl28_00_set(p, K_FLASH);
    }
}

/* The trick: a card that rises and falls as a trap. */
static void sp_trick(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        p->timer = 0;
        chr_arm(p, PL28_ATCK_CARD);
        pl_char_set(p, PL28_SET_SPEC, PL28_SP_TRICK + 2u * chr_sw_lv(p));
        glow_set(p, POSE_TRICK);
        pl_gauge_add(p, 5);
        pl_sp_ef_set(p);
        return;
    }
    if (ended(pl_char_move(p))) {
        pl_stand_ret(p);
        return;
    }
    if (!chr_sig(p)) return;
    if (Work* c = shl28_00_set(p, K_CARD)) card_w(c)->card_mode = CARD_TRICK;
}

/* The slash: a light one slides, a heavy one leaps and lands sliding; the two-button one
   slides with its own attack. The slide's attacks come from the frame's trigger byte, its
   steps from the action flag. */
static const u8 slash_atck[3] = {PL28_ATCK_SLASH, PL28_ATCK_SLASH + 1, PL28_ATCK_SLIDE2};
static const u8 slash_slide_atck[7] = {53, 53, 55, 56, 58, 59, 60};
static void slash_slide_spd(PlayerWork* p)
{
    p->spd[0] = chr_fwd(p, 13.333333f);
    p->acc[0] = 0.0f;
}
static void slash_slide_acc(PlayerWork* p)
{
    p->acc[0] = chr_fwd(p, -3.3333333f);
}
static void slash_slide_stop(PlayerWork* p)
{
    p->spd[0] = p->acc[0] = 0.0f;
}
static void slash_slide_none(PlayerWork*) {}
static ChrFn* const slash_slide_jmp[4] = {slash_slide_none, slash_slide_spd, slash_slide_acc,
                                          slash_slide_stop};
enum { SL_INIT, SL_START, SL_JUMP, SL_SLIDE };
static void sp_slash(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case SL_INIT:
        pl_voice_req(p, 0x16);
        sp_ground(p);
        pl_gauge_add(p, 8);
        pl_sp_ef_set(p);
        if (p->sp_no == SP_SLASH2) {
            chr_arm(p, PL28_ATCK_SLIDE2);
            p->routine_no[2] = SL_SLIDE;
            pl_char_set(p, PL28_SET_SPEC, PL28_SP_SLIDE2);
            return;
        }
        {
            const u8 lv = chr_sw_lv(p);
            chr_arm(p, p->team_move == 3 ? u8{PL28_ATCK_SLASH_VC} : CHR_ROW(slash_atck, lv));
            if (lv == 0) {
                p->routine_no[2] = SL_SLIDE;
                pl_char_set(p, PL28_SET_SPEC, PL28_SP_SLIDE);
            } else {
                p->routine_no[2] = SL_START;
                pl_char_set(p, PL28_SET_SPEC, PL28_SP_SLASH_LEAP);
            }
        }
        return;
    case SL_START:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2] = SL_JUMP;
        p->acc[0] = 0.0f;
        p->spd[0] = chr_fwd(p, 5.0f);
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.9375f;
        pl_air_set(p);
        return;
    case SL_JUMP:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] >= p->floor_y) return;
        p->routine_no[2] = SL_SLIDE;
        chr_land(p, 0, LAND_STOP_Y | LAND_DUST);
        pl_char_set(p, PL28_SET_SPEC, PL28_SP_SLASH_LAND);
        return;
    default:
        if (ended(pl_char_move(p))) {
            chr_stand_stop(p);
            return;
        }
        if (p->frame.trigger) {
            if (const u8* a = CHR_ROW_OR_NONE(slash_slide_atck, p->frame.trigger)) chr_arm(p, *a);
            p->frame.trigger = 0;
        }
        if (p->frame.flag) {
            if (ChrFn* const* f = CHR_ROW_OR_NONE(slash_slide_jmp, p->frame.flag)) (*f)(p);
            p->frame.flag = 0;
        }
        chr_motion(p);
        if (chr_braked(p->acc[0], p->spd[0])) p->spd[0] = p->acc[0] = 0.0f;
        return;
    }
}

/* The strike (sp_no 4) and the escape (7, 11-13): a leap to the screen edge (the one behind
   with the lever back), a cling to the wall, one more leap when asked, then the strike's
   fall along a fixed direction or the escape's dive at the opponent. Routine byte 2: 0 init,
   1 the take-off, 2 the leap, 3 the cling, 4 the fall or dive, 5 the landing. The first timer
   counts the extra leaps left (then, in the dive, that the dive attack started). */
static const u8 strike_dir[4] = {18, 20, 14, 12};
enum { WL_INIT, WL_START, WL_JUMP, WL_WALL, WL_FALL, WL_END };
static void strike_jump_set(PlayerWork* p)
{
    p->routine_no[2] = WL_START;
    pl_gauge_add(p, 0);
    sp_ground(p);
    p->timer = 1;
    pl_sp_ef_set(p);
    if (lever_back(p)) chr_turn(p);
    p->spd[1] = 17.142857f;
    p->acc[1] = -0.535714f;
    const f32 target = faces_right(p) ? scr_work.eye[0] + 640.0f : scr_work.eye[0] - 746.66669f;
    p->spd[0] = (target - p->pos[0]) / 20.0f;
    p->acc[0] = 0.0f;
    p->timer2 = 20;
    pl_char_set(p, PL28_SET_SPEC, PL28_SP_STRIKE);
}
static void wall_jump(PlayerWork* p, bool escape)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] < p->floor_y) {
        p->routine_no[2] = WL_END;
        wall_land_set(p);
        return;
    }
    if (--p->timer2 >= 0) return;
    p->timer2 = -1;
    if (!wall_ahead(p)) {
        if (escape) scr_excep_set(p, 1, 13);
        return;
    }
    p->routine_no[2] = WL_WALL;
    chr_speeds_clr(p);
    pl_char_set(p, PL28_SET_SPEC, PL28_SP_CLING);
    scr_excep_set(p, 1, 13);
    pl_se_req(p, 0x34);
}
static void wall_cling(PlayerWork* p, bool escape)
{
    if (!ended(pl_char_move(p))) return;
    p->routine_no[2] = WL_FALL;
    scr_excep_x_clr();
    const bool was_right = faces_right(p);
    chr_turn(p);
    if (escape) pl_char_set(p, PL28_SET_SPEC, PL28_SP_LEAP2);
    const bool again = p->cpu ? p->atck_kick != 0 : (p->sw_mnow & IN_BACK) != 0;
    if (p->timer && again) {
        p->timer--;
        p->routine_no[2] = WL_JUMP;
        p->spd[1] = 21.428571f;
        p->acc[1] = -0.535714f;
        p->spd[0] = was_right ? -31.601562f : 31.601562f;
        p->acc[0] = 0.0f;
        if (!escape) pl_char_set(p, PL28_SET_SPEC, PL28_SP_LEAP2);
        return;
    }
    p->timer = 0;
    chr_speeds_clr(p);
    if (!escape) {
        const u8 lv = chr_sw_lv(p);
        p->dir = CHR_ROW(strike_dir, faces_right(p) ? 2u + lv : lv);
        pl_char_set(p, PL28_SET_SPEC, PL28_SP_STRIKE_FALL);
        return;
    }
    const PlayerWork* o = p->opp;
    const f32 ox = o ? o->pos[0] : p->pos[0];
    p->spd[0] = (ox - p->pos[0]) / 26.666666f;
    p->acc[0] = -p->spd[0] / 53.333332f;
    p->spd[1] = 17.142857f;
    p->acc[1] = -1.0714285f;
}
static void strike_fall(PlayerWork* p)
{
    pl_char_move(p);
    dir_move(p, 2000);
    if (!pl_land_ck(p)) return;
    p->routine_no[2] = WL_END;
    wall_land_set(p);
}
/* The dive: braking to a stop, steered by the lever; its attack once, a person's on a punch,
   a CPU's when the attack would reach an opponent in the air or while it still rises. */
static void escape_dive(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->acc[0] * p->spd[0] > 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    if (p->sw_now & IN_BACK) p->pos[0] += 6.6666665f;
    if (p->sw_now & IN_FORWARD) p->pos[0] -= 6.6666665f;
    if (p->timer == 0) {
        bool go;
        if (p->cpu) {
            PlayerWork* o = p->opp;
            go = o && (o->posture == 2 || p->spd[1] > 0.0f) &&
                 em_atck_hit_ck(p, o, PL28_ATCK_ESCAPE);
        } else {
            go = (p->sw_new & IN_PUNCH) != 0;
        }
        if (go) {
            p->timer = 1;
            pl_char_set(p, PL28_SET_SPEC, PL28_SP_DIVE);
        }
    }
    if (!pl_land_ck(p)) return;
    p->routine_no[2] = WL_END;
    wall_land_set(p);
}
static void wall_move(PlayerWork* p, bool escape)
{
    switch (p->routine_no[2]) {
    case WL_INIT:
        chr_arm(p, escape ? PL28_ATCK_ESCAPE : PL28_ATCK_STRIKE);
        strike_jump_set(p);
        return;
    case WL_START:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2] = WL_JUMP;
        pl_air_set(p);
        return;
    case WL_JUMP:
        wall_jump(p, escape);
        return;
    case WL_WALL:
        wall_cling(p, escape);
        return;
    case WL_FALL:
        if (escape)
            escape_dive(p);
        else
            strike_fall(p);
        return;
    default:
        if (!ended(pl_char_move(p))) return;
        chr_stand_stop(p);
        return;
    }
}
static void sp_strike(PlayerWork* p)
{
    wall_move(p, false);
}
static void sp_escape(PlayerWork* p)
{
    wall_move(p, true);
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}
static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
static const ChrSpUpper sp_upper = {PL28_SET_SPEC, PL28_SP_UPPER, PL28_ATCK_UPPER_SP,
                                    PL28_ATCK_UPPER_VC};
static void sp_crouch_hp(PlayerWork* p)
{
    chr_sp_upper(p, &sp_upper);
}
static void sp_t_kick(PlayerWork* p)
{
    chr_t_kick(p, &sp_t_kick_rec);
}

/* ---- hyper combos -------------------------------------------------------------------------- */

/* The royal: the glow card on the frame's trigger, the flash on the action flag (or the
   animation's end), then three loops of the animation raining a falling card every second
   frame, the pair of cards over the hand first. The first timer alternates the cards' frames,
   the second counts the loops; the player's dir and param2 step the cards' directions. */
enum { RY_INIT, RY_WAIT, RY_MOVE, RY_END };
static void sp_royal(PlayerWork* p)
{
    Local* l = local(p);
    if (p->routine_no[2] != RY_INIT) hyper_keep(p);
    switch (p->routine_no[2]) {
    case RY_INIT:
        p->routine_no[2] = RY_WAIT;
        chr_delay_freeze(p);
        sp_ground(p);
        chr_arm(p, PL28_ATCK_ROYAL);
        p->timer = 0;
        p->dir = p->param2 = 0;
        p->sw_lv = 1;
        pl_char_set(p, PL28_SET_HYPER, PL28_HY_ROYAL);
        pl_sp_ef_set(p);
        return;
    case RY_WAIT: {
        chr_freeze_keep(p);
        const u8 moved = pl_char_move(p);
        if (static_cast<s8>(p->frame.trigger) > 0) {
            p->frame.trigger = 0;
            l->royal_miss = shl28_00_set(p, K_GLOW_CARD) ? 0 : 1;
        }
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        chr_freeze_clr(p);
        p->routine_no[2] = RY_MOVE;
        p->timer2 = 3;
        glow_set(p, POSE_ROYAL);
        chr_hyper_start(p, 13.333333f, 68.571426f, 1);
        return;
    }
    case RY_MOVE:
        if (ended(pl_char_move(p)) && --p->timer2 <= 0) {
            p->routine_no[2] = RY_END;
            pl_char_set(p, PL28_SET_HYPER, PL28_HY_ROYAL_END);
            if (l->royal_miss) p->frame.time = 8;
        }
        /* Without its glow card the move releases its own pose. */
        if (l->royal_miss && static_cast<s8>(p->frame.trigger) > 0) {
            p->frame.trigger = 0;
            p->frame.time = 8;
        }
        if (--p->timer >= 0) return;
        p->timer = 1;
        if (p->routine_no[3] == 0) {
            p->routine_no[3] = 1;
            for (u8 pose = 0; pose < 2; pose++)
                if (Work* c = shl28_00_set(p, K_ROYAL_PAIR)) card_w(c)->pose = pose;
        }
        if (Work* c = shl28_00_set(p, K_FALL_CARD)) {
            c->dir = p->dir;
            c->param2 = p->param2;
        }
        p->dir = static_cast<u8>((p->dir + 1) & 7);
        p->param2 = static_cast<u8>((p->param2 + 1) & 7);
        return;
    default:
        if (!ended(pl_char_move(p))) return;
        pl_stand_ret(p);
        chr_hyper_close(p);
        return;
    }
}

/* The wall hail, backward (sp_no 10) and forward (14): a leap to the screen edge, the hang at
   the wall, the flash, a hail spawner on each flagged frame, the fall. Landing before a wall
   ends it on the ground. */
enum { EX_INIT, EX_WAIT, EX_JUMP, EX_HIT, EX_FALL, EX_END };
static void sp_explosion(PlayerWork* p)
{
    const bool back = p->sp_no == SP_EXPLOSION;
    if (p->routine_no[2] != EX_INIT) hyper_keep(p);
    if (p->routine_no[2] >= EX_WAIT && p->routine_no[2] <= EX_HIT) chr_freeze_keep(p);
    switch (p->routine_no[2]) {
    case EX_INIT: {
        chr_delay_freeze(p);
        p->routine_no[2] = EX_WAIT;
        pl_sp_ef_set(p);
        scr_excep_set(p, 1, 13);
        sp_ground(p);
        chr_arm(p, PL28_ATCK_EXPLOSION);
        if (back) chr_turn(p, TURN_FACE);
        p->facing = p->face;
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.267857f;
        const f32 target =
            faces_right(p) ? scr_work.eye[0] + 746.66669f : scr_work.eye[0] - 746.66669f;
        p->spd[0] = (target - p->pos[0]) / 53.333332f;
        p->acc[0] = 0.0f;
        p->timer = 33;
        pl_char_set(p, PL28_SET_HYPER, back ? PL28_HY_EXPLOSION : PL28_HY_EXPLOSION_F);
        return;
    }
    case EX_WAIT:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->push_off = 35;
        p->routine_no[2] = EX_JUMP;
        pl_air_set(p);
        return;
    case EX_JUMP:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] < p->floor_y) {
            p->routine_no[2] = EX_END;
            chr_land(p, 0, LAND_STOP);
            pl_char_set(p, PL28_SET_JUMP, PL28_JUMP_LAND);
            return;
        }
        if (--p->timer >= 0) return;
        p->timer = -1;
        if (!wall_ahead(p)) return;
        p->routine_no[2] = EX_HIT;
        chr_turn(p);
        chr_speeds_clr(p);
        pl_char_set(p, PL28_SET_HYPER, back ? PL28_HY_HANG : PL28_HY_HANG_F);
        glow_set(p, POSE_AIR);
        return;
    case EX_HIT: {
        const u8 moved = pl_char_move(p);
        if (!(p->frame.flag & 1) && !ended(moved)) return;
        p->routine_no[2] = EX_FALL;
        chr_freeze_clr(p);
        p->frame.flag &= static_cast<u8>(~1u);
        chr_hyper_start(p, -46.666664f, 205.71428f, 1);
        return;
    }
    case EX_FALL: {
        const u8 moved = pl_char_move(p);
        if (p->frame.flag & 1) {
            p->frame.flag &= static_cast<u8>(~1u);
            if (Work* s = shl28_01_set(p, H_SPAWNER)) s->param2 = 0;
        }
        if (!ended(moved)) return;
        chr_hyper_close(p);
        p->air_act_used++;
        pl_jump_ret(p);
        return;
    }
    default:
        if (!ended(pl_char_move(p))) return;
        chr_hyper_close(p);
        chr_stand_stop(p);
        return;
    }
}

/* ---- the special-move table ---------------------------------------------------------------- */

static ChrFn* const sp_atck_jmp[SP_MOVES] = {
    sp_t_kick,    /*  0 */
    sp_card,      /*  1 */
    sp_trick,     /*  2 */
    sp_slash,     /*  3 */
    sp_strike,    /*  4 */
    sp_royal,     /*  5 */
    sp_chouhatsu, /*  6 */
    sp_escape,    /*  7 */
    sp_slash,     /*  8 */
    sp_card,      /*  9 */
    sp_explosion, /* 10 */
    sp_escape,    /* 11 */
    sp_escape,    /* 12 */
    sp_escape,    /* 13 */
    sp_explosion, /* 14 */
    sp_crouch_hp, /* 15 */
    sp_snapback,  /* 16 */
};
static s32 pl28_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl28 */
} /* namespace GAME_NS */
