/* Character 0x29's move file: its handler table, its five commands and the order it checks
   them in, its tables, the ordinary moves, the win poses, the throws, then its special moves
   and its hyper in their special-move order. The armour never runs out: the per-frame handler
   renews it. The power-up outlives its move: armed, it boosts the next attack until that
   attack connects or leaves its active frames, the palette cycling meanwhile. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl29.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl29 {
static s32 pl29_main(PlayerWork* p);
static s32 pl29_com_ck(PlayerWork* p);
static s32 pl29_atck_set(PlayerWork* p);
static s32 pl29_atck(PlayerWork* p);
static s32 pl29_dash(PlayerWork* p);
static s32 pl29_noki(PlayerWork* p);
static s32 pl29_appear(PlayerWork* p);
static s32 pl29_win(PlayerWork* p);
static s32 pl29_sp_atck(PlayerWork* p);
static PlayerWork* pl29_catch_ck(PlayerWork* p);
static void pl29_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl29_catch(PlayerWork* p);
static void pl29_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl29_delay_ck(PlayerWork* p);
static s32 pl29_t_kick(PlayerWork* p);
static s32 pl29_upper(PlayerWork* p);
static s32 pl29_sp_unison(PlayerWork* p);
static s32 pl29_sp_assist(PlayerWork* p);
static s32 pl29_sp_zero(PlayerWork* p);

static PlTblFn* const pl29_tbl[PLT_USED] = {
    PLT_FN(pl29_main),      /*  0 */
    PLT_FN(pl29_com_ck),    /*  1 */
    PLT_FN(pl29_atck_set),  /*  2 */
    PLT_FN(pl29_atck),      /*  3 */
    PLT_FN(pl29_dash),      /*  4 */
    PLT_FN(pl29_noki),      /*  5 */
    PLT_FN(pl29_appear),    /*  6 */
    PLT_FN(pl29_win),       /*  7 */
    PLT_FN(pl29_sp_atck),   /*  8 */
    PLT_FN(pl29_catch_ck),  /*  9 */
    PLT_FN(pl29_catch_set), /* 10 */
    PLT_FN(pl29_catch),     /* 11 */
    PLT_FN(pl29_hold),      /* 12 */
    PLT_FN(pl29_delay_ck),  /* 13 */
    PLT_FN(pl29_t_kick),    /* 14 */
    PLT_FN(pl29_upper),     /* 15 */
    PLT_FN(pl29_sp_unison), /* 16 pl29_sp_unison */
    PLT_FN(pl29_sp_unison), /* 17 pl29_sp_gattai: the same */
    PLT_FN(pl29_sp_assist), /* 18 */
    PLT_FN(pl29_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_quake = com_nml(3, COM_GROUND, SP_QUAKE, {C_F, C_DF, C_D, C_P});
static constexpr auto com_headcrush =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_HEADCRUSH, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_powerup =
    com_nml(3, COM_ALL | COM_GROUND, SP_POWERUP, {C_F, C_D, C_DF, C_LP | C_HP});
static constexpr auto com_punch =
    com_nml(5, COM_GROUND, SP_PUNCH, {C_B, C_DB, C_D, C_DF, C_F, C_P});
static constexpr auto com_press = com_nml(5, 0, SP_PRESS, {C_B, C_DB, C_D, C_DF, C_F, C_K});
static_assert(sizeof com_quake == 16 && sizeof com_punch == 20);
/* Each command its own state, in the order of the definitions above. */
enum { ST_QUAKE = 1, ST_HEADCRUSH = 2, ST_POWERUP = 3, ST_PUNCH = 4, ST_PRESS = 5 };

static s32 quake_cond(PlayerWork* p)
{
    pl_gauge_add(p, 5);
    return CK_GO;
}
static s32 gauge10_cond(PlayerWork* p)
{
    pl_gauge_add(p, 10);
    return CK_GO;
}

constexpr u8 SW = ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_powerup, ST_POWERUP, SP_POWERUP, SP_POWERUP, ACT_SPECIAL, 0, SW, nullptr},
    {com_nml_ck, &com_headcrush, ST_HEADCRUSH, SP_HEADCRUSH, SP_HEADCRUSH, ACT_HYPER, 1, SW,
     nullptr},
    {com_nml_ck, &com_quake, ST_QUAKE, SP_QUAKE, SP_QUAKE, ACT_SPECIAL, 0, SW, quake_cond},
    {com_nml_ck, &com_press, ST_PRESS, SP_PRESS, SP_PRESS, ACT_SPECIAL, 0, SW, gauge10_cond},
    {com_nml_ck, &com_punch, ST_PUNCH, SP_PUNCH, SP_PUNCH, ACT_SPECIAL, 0, SW, gauge10_cond},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_headcrush, ST_HEADCRUSH, SP_HEADCRUSH, SP_HEADCRUSH, ACT_HYPER, 1, 0,
     nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL29_ATCK_SNAPBACK,
                             .set = PL29_SET_SPEC,
                             .no = PL29_SP_SNAPBACK,
                             .ofs = {90.0f, 180.0f},
                             .step = 0.0f};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL29_SET_SPEC, PL29_SP_TAUNT};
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

static void crouch_mp_move(PlayerWork* p);

/* The command normal: the standing heavy punch with forward held. */
static const ChrNmlLever nml_levers[] = {
    {NML_STAND,
     0,
     2,
     C_F,
     {PL29_SET_CMD, PL29_CMD_FWD_HP, PL29_ATCK_FWD_HP, HP_TBL, 0, 0, nullptr}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light);
    t.row[NML_CROUCH][0][1].move = crouch_mp_move;
    t.lever = nml_levers;
    t.levers = 1;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {.set = PL29_SET_CMD,
                               .no = PL29_CMD_UPPER,
                               .atck = PL29_ATCK_UPPER,
                               .se = 0x16,
                               .gauge = 5,
                               .posture = 0};

/* The run: the take-off held by its flag, 10.0 for one frame, then the stop at 6.6666665 to
   its animation's end. The back dash: a low hop that lands still moving and slides to the
   end of its landing. */
static const ChrDash dash = {10.0f,         0.0f,           1, 6.6666665f, 0.0f,
                             PL29_SET_DASH, PL29_DASH_STOP, 1, DASH_END};
static const ChrHop noki = {
    -11.666666f, 0.104166664f, 0.8333333f,    -0.15625f,      HOP_START_HELD, 0, HOP_KEEP_ANIM,
    0,           HOP_LAND_END, PL29_SET_DASH, PL29_NOKI_LAND, HOP_NO_DUST};

/* By assist_type: the team super's hyper, the assist's and the variable counter's specials. */
static const ChrTeam team = {{SP_HEADCRUSH, SP_HEADCRUSH, SP_HEADCRUSH},
                             {SP_QUAKE, SP_PUNCH, SP_PRESS},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};
static const ChrTeam zero = {{SP_HEADCRUSH, SP_HEADCRUSH, SP_HEADCRUSH},
                             {SP_QUAKE, SP_PUNCH, SP_PRESS},
                             {TEAM_HEAVY, TEAM_HEAVY, TEAM_HEAVY}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.803571f,   PL29_ATCK_T_KICK,
                                PL29_SET_CMD, PL29_CMD_T_KICK, PL29_SET_CMD, PL29_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};

/* The charging punch's speed and the body press's speeds (x, y) by strength. */
static const f32 punch_spd[2] = {0.0f, 20.0f};
static const f32 press_spd[2][2] = {{3.3333333f, 30.0f}, {8.333333f, 38.571426f}};
const u8 headcrush_hit_tbl[5] = {0, 10, 14, 18, 24};
static const u8 headcrush_flash_tbl[4] = {0, 0, 0, 1};
/* The knock-out win's pose by Sys->frame_cnt & 3, the second row once the walk-outs are
   allowed (win_flag). */
static const u8 win_type_tbl[8] = {6, 7, 6, 7, 0, 1, 6, 7};
/* The throw's impact by kind. */
static const f32 catch_ofs[PL29_TH_KINDS][2] = {
    {-133.33333f, 308.57141f}, {-133.33333f, 308.57141f}, {36.666664f, 377.14285f}};

u8 headcrush_target(u8 presses)
{
    u8 k = 0;
    for (u8 i = 0; i < 5; i++)
        if (headcrush_hit_tbl[i] <= presses) k = i;
    return static_cast<u8>(3 + k);
}

static void sp_quake(PlayerWork* p);
static void sp_headcrush(PlayerWork* p);
static void sp_powerup(PlayerWork* p);
static void sp_punch(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_press(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

/* By sp_no. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_quake,     /* 0 */
    sp_headcrush, /* 1 */
    sp_powerup,   /* 2 */
    sp_punch,     /* 3 */
    sp_chouhatsu, /* 4 */
    pl_stand_ret, /* 5 */
    pl_stand_ret, /* 6 */
    sp_press,     /* 7 */
    pl_stand_ret, /* 8 */
    sp_snapback,  /* 9 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static void power_end(PlayerWork* p)
{
    Local* l = local(p);
    l->power_arm = l->power_on = 0;
    p->atck_rate = 0;
    pl_color_set(p, 0);
}
/* The powered state's frame: a contact takes the boost off and marks it connected; the
   palette steps through its eight rows. */
static void power_run(PlayerWork* p)
{
    Local* l = local(p);
    if (p->hit_flag) {
        p->atck_rate = 0;
        l->power_hit = 0xFF;
    }
    l->power_col = static_cast<u8>((l->power_col + 1) & 7);
    ef_color_set(p, 0, p->col_no * 10 + l->power_col + 2, 1);
}

static s32 pl29_main(PlayerWork* p)
{
    Local* l = local(p);
    if (l->crush_on && !(p->anim_set == PL29_SET_HYPER && p->anim_no == PL29_HY_CRUSH)) {
        l->crush_on = 0;
        pl_color_set(p, 0);
    }
    p->armor_time = 2;
    if (!l->power_on) {
        if (!l->power_arm) return 0;
        l->power_on = 1;
        p->hit_flag = 0;
        l->power_hit = 0;
        l->power_col = 0;
        if (p->vital > 0) power_run(p);
        return 0;
    }
    if (p->vital <= 0 || (!l->power_arm && (l->power_hit || p->frame.cancel <= 31))) {
        power_end(p);
        return 0;
    }
    power_run(p);
    return 0;
}

static s32 pl29_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* Any attack disarms the power-up; the command normal makes its flash. */
static s32 pl29_atck_set(PlayerWork* p)
{
    local(p)->power_arm = 0;
    chr_atck_set(p, &nml_tbl);
    if (p->anim_set == PL29_SET_CMD && p->anim_no == PL29_CMD_FWD_HP) pls29_00_set(p, EF_FLASH);
    return 0;
}

static s32 pl29_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The crouching medium punch's second hit, with a light shake. */
static void crouch_mp_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (!chr_sig(p)) return;
    chr_arm(p, PL29_ATCK_CROUCH_MP2);
    scr_quake_set(1);
}

static s32 pl29_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash's hop on the kit's phases; the landing starts the slide, which plays the
   landing to its end. */
static void noki_air(PlayerWork* p)
{
    chr_hop_air(p, &noki);
    if (p->routine_no[2] != 4) return;
    p->spd[0] = chr_fwd(p, -6.6666665f);
    p->acc[0] = 0.0f;
}
static void noki_land(PlayerWork* p)
{
    chr_motion_x(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
static s32 pl29_noki(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        chr_hop_init(p, &noki);
        break;
    case 1:
        chr_hop_start(p, &noki);
        break;
    case 2:
        chr_hop_first(p, &noki);
        break;
    case 3:
        noki_air(p);
        break;
    case 4:
        noki_land(p);
        break;
    default:
        chr_index_fault("noki_jmp", p->routine_no[2], 5, true);
        noki_land(p);
        break;
    }
    return 0;
}

/* The entrance: its animation for 60 frames, then the engine's flow. */
static s32 pl29_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        p->timer = 60;
        pl_char_set(p, PL29_SET_APPEAR, 0);
        return 0;
    }
    pl_char_move(p);
    if (p->timer > 0 && --p->timer == 0) p->routine_no[1]++;
    return 0;
}

/* ---- the win poses ----------------------------------------------------------------------------
   The engine's win kind is rewritten at the first call into a pose of win_jmp; every later
   call plays it until pl_win_end_ck ends it. */
static void win_ko(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_obj_fwd(p, 3.3333333f);
        pl_char_set(p, PL29_SET_STAND, PL29_WALK);
        return;
    case 1:
        chr_motion_x(p);
        pl_char_move(p);
        if (!vs_sys_work.push_byte) return;
        chr_arm(p, PL29_ATCK_WALK);
        p->routine_no[3]++;
        pl_char_set(p, PL29_SET_STAND_K, PL29_WALK_ATCK);
        return;
    case 2: {
        const u8 moved = pl_char_move(p);
        if (chr_sig(p)) scr_quake_set(1);
        if (!(moved & 0x80)) return;
        p->routine_no[3]++;
        pl_char_set(p, PL29_SET_WIN, PL29_WIN_WALK_END);
        return;
    }
    default:
        pl_char_move(p);
        return;
    }
}
static void win_pose_run(PlayerWork* p, u8 no, bool ef)
{
    if (p->routine_no[3] == 0) {
        p->timer = 60;
        p->routine_no[3] = 1;
        pl_char_set(p, PL29_SET_WIN, no);
    }
    pl_char_move(p);
    if (ef && chr_sig(p)) pls29_00_set(p, EF_SHINE);
}
static void win_pose(PlayerWork* p)
{
    win_pose_run(p, PL29_WIN_POSE, false);
}
static void win_pose_ef(PlayerWork* p)
{
    win_pose_run(p, PL29_WIN_POSE_EF, true);
}
static void win_move(PlayerWork* p)
{
    pl_char_move(p);
}
static ChrFn* const win_jmp[8] = {win_ko,   win_ko,   win_move, win_move,
                                  win_move, win_move, win_pose, win_pose_ef};

/* The pose of a knock-out win: a standing one when the defeated point player has the status
   that forbids the walk-out, else by the frame counter and the match's flag. */
static u8 win_ko_kind(PlayerWork* p)
{
    const PlayerWork* o = p->opp.get();
    if (o && (o->status & 0x04000000)) return 6;
    const u32 i = (Sys->frame_cnt & 3) + 4 * (vs_sys_work.win_flag ? 1 : 0);
    return CHR_ROW(win_type_tbl, i);
}
static s32 pl29_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        pl_color_set(p, 0);
        switch (p->param) {
        case 0:
            p->param = win_ko_kind(p);
            break;
        case 1:
            p->param = 2;
            pl_char_set(p, PL29_SET_WIN, PL29_WIN_LOSE_KO);
            break;
        case 2:
        case 3:
            if (vs_sys_work.winner == (p->side & 1)) {
                p->param = 7;
            } else {
                p->param = 5;
                pl_char_set(p, PL29_SET_WIN, PL29_WIN_LOSE);
            }
            break;
        case 4:
            p->param = 3;
            pl_char_set(p, PL29_SET_WIN, PL29_WIN_LOSE);
            break;
        default:
            break;
        }
        return 0;
    }
    CHR_PICK_DATA(win_jmp, p->param, win_pose)(p);
    chr_win_end(p);
    return 0;
}

static s32 pl29_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, pl_stand_ret)(p);
    return 0;
}

static PlayerWork* pl29_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* The tag-in kick; its landing plays to its end and leaves the frame's flag as it is. */
static s32 pl29_t_kick(PlayerWork* p)
{
    if (p->routine_no[2] != 2) return chr_t_kick(p, &t_kick);
    if (!(pl_char_move(p) & 0x80)) return 0;
    pl_color_set(p, 0);
    pl_stop_stand_ret(p);
    return 0;
}

static s32 pl29_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl29_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl29_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static s32 pl29_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero);
}

/* ---- throws: a heavy button with a horizontal lever; in the air only the punch --------------- */
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, PL29_TH_P, 0.0f}, {0, 1, PL29_TH_K, 0.0f},   {1, 0, PL29_TH_P, 0.0f},
    {1, 1, PL29_TH_K, 0.0f}, {2, 0, PL29_TH_AIR, 0.0f},
};
static PlayerWork* pl29_catch_ck(PlayerWork* p)
{
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* The thrower turns round unless forward is held; the victim faces it. */
static void pl29_catch_set(PlayerWork* p, PlayerWork* v)
{
    scr_excep_set(p, 5, 5);
    if (!(p->atck_lever & 0x0800)) {
        chr_turn(p);
    }
    if (v) {
        v->face = static_cast<u8>(p->face ^ 1);
        v->facing = static_cast<s16>(v->face);
    }
    p->routine_no[2] = 0;
    local(p)->power_hit = 0xFF;
    const u8 kind = p->throw_attr & 0x3F;
    if (kind < PL29_TH_KINDS) pl_char_set(p, PL29_SET_THROW, kind);
}

/* The victim thrown with reaction and attack, turned the thrower's other way. */
static void throw_let(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck)
{
    chr_let_go(p, v, reaction, atck);
    v->face = static_cast<u8>(p->face ^ 1);
    v->facing = static_cast<s16>(v->face);
    scr_excep_clr();
}
static void catch_kick(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && v) {
        throw_let(p, v, 2, PL29_ATCK_THROW_K);
        catch_se_req(v);
    }
    if (moved & 0x80) pl_stand_ret(p);
}
static void catch_punch(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f && v) {
        if (f > 0) {
            chr_hit_by(v, p);
            v->atck_no = PL29_ATCK_THROW_P;
        } else {
            throw_let(p, v, 1, PL29_ATCK_THROW_P2);
        }
        catch_damage(p);
        hit_se_req(v, 2);
        const f32 at[3] = {p->pos[0] + chr_obj_fwd(p, 171.66666f), p->pos[1] + 182.14285f,
                           p->pos[2]};
        hitmark_set(at, p->face, 2, 0);
    }
    if (f) p->frame.flag = 0;
    if (moved & 0x80) pl_stand_ret(p);
}
static void catch_air(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag && v) throw_let(p, v, 1, PL29_ATCK_THROW_AIR);
    if (moved & 0x80) pl_jump_ret(p);
}
typedef void CatchFn(PlayerWork* p, PlayerWork* v);
static CatchFn* const catch_jmp[PL29_TH_KINDS] = {catch_kick, catch_punch, catch_air};
static void catch_none(PlayerWork* p, PlayerWork*)
{
    p->throwing = 0;
    chr_neutral(p);
}
static s32 pl29_catch(PlayerWork* p)
{
    p->throwing = 1;
    const u8 kind = p->throw_attr & 0x3F;
    if (p->routine_no[2] == 0) {
        if (kind < PL29_TH_KINDS) nage_hit_set(p, catch_ofs[kind]);
        catch_gauge_add(p);
        p->catch_cnt = 10;
        local(p)->power_arm = 0;
        p->routine_no[2]++;
    }
    CHR_PICK_DATA(catch_jmp, kind, catch_none)(p, chr_victim(p));
    return 0;
}

static void pl29_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}

/* ---- special moves -----------------------------------------------------------------------------
 */

/* A special's standing start: the power-up disarmed, on the floor, facing the opponent, the
   palette back, the start flash. */
static void sp_stand(PlayerWork* p)
{
    local(p)->power_arm = 0;
    chr_land(p, 0, LAND_BARE);
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
}

/* The quake: the crack and a row of pillars on its flag (or its animation's end). */
static void quake_init(PlayerWork* p)
{
    p->routine_no[2]++;
    sp_stand(p);
    chr_arm(p, PL29_ATCK_QUAKE);
    pl_char_set(p, PL29_SET_SPEC, PL29_SP_QUAKE + 2 * chr_sw_lv(p));
}
static void quake_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    scr_quake_set(3);
    const u8 heavy = chr_sw_lv(p);
    p->timer = heavy ? 56 : 46;
    shl29_00_set(p, SH_CRACK, 0);
    for (u8 i = 0; i <= (heavy ? 4 : 2); i++) shl29_00_set(p, SH_PILLAR, i);
    p->sp_window = 16;
}
static void quake_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL29_SET_SPEC, PL29_SP_QUAKE_END);
}
static void quake_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const quake_jmp[] = {quake_init, quake_move, quake_wait, quake_end};
static void sp_quake(PlayerWork* p)
{
    CHR_PICK(quake_jmp, p->routine_no[2], pl_stand_ret)(p);
}

/* The rush hyper: the flash, then an accelerating rush whose hit target the presses raise. */
static void headcrush_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    Local* l = local(p);
    l->power_arm = 0;
    l->crush_on = 1;
    l->crush_flash = 0;
    l->crush_time = 80;
    l->crush_hits = 0;
    p->timer2 = 0;
    /* the palette first: the turn and the flash do not touch it */
    pl_color_set(p, 0);
    chr_hyper_init(p, PL29_ATCK_CRUSH, PL29_SET_HYPER, PL29_HY_CRUSH,
                   HYI_FACE | HYI_FLASH | HYI_FLOOR);
}
/* The flash once (routine byte 3 marks it): a flag held on every frame must not pay again, nor
   hold the rush back. The rush's signal, or the animation's end, starts the rush; one that
   comes before the flash fires the flash first, so that the rush is always paid. */
static s32 headcrush_flash(PlayerWork* p)
{
    p->routine_no[3] = 1;
    if (chr_hyper_start(p, 0.0f, 205.71428f, 1)) return 1;
    local(p)->crush_on = 0;
    return 0;
}
static void headcrush_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    if ((p->frame.flag & 0x02) && !p->routine_no[3]) {
        p->frame.flag = 0;
        headcrush_flash(p);
        return;
    }
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    if (!p->routine_no[3] && !headcrush_flash(p)) return;
    p->routine_no[2]++;
    p->timer = 0;
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 13.333333f);
    p->acc[0] = chr_fwd(p, 0.41666666f);
    pls29_00_set(p, EF_AURA);
}
static void headcrush_finish(PlayerWork* p)
{
    chr_hyper_close(p);
    p->routine_no[2]++;
    chr_arm(p, PL29_ATCK_CRUSH_END);
    scr_quake_set(3);
    pl_color_set(p, 0);
    pl_char_set(p, PL29_SET_HYPER, PL29_HY_CRUSH_END);
}
static void headcrush_rush(PlayerWork* p)
{
    Local* l = local(p);
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion_x(p);
    l->crush_flash = static_cast<u8>((l->crush_flash + 1) & 3);
    if (const u8 v = headcrush_flash_tbl[l->crush_flash])
        ef_color_set(p, 0, p->col_no * 10 + v, 1);
    else
        pl_color_set(p, 0);
    if (p->hit_flag) {
        if (p->timer > 0) p->timer--;
        if (p->timer == 0) {
            p->timer = 8;
            p->hit_flag = 0;
            l->crush_hits++;
        }
    }
    if (sw_renda_ck(p) && p->timer2 < 255) p->timer2++;
    const PlayerWork* o = p->opp.get();
    const bool wall = l->crush_hits == 0 && (p->wall_hit & (p->face ? 1 : 2));
    const bool done = l->crush_hits >= headcrush_target(static_cast<u8>(p->timer2));
    const bool out = o && o->vital <= 0;
    if (l->crush_time > 0) l->crush_time--;
    if (wall || done || out || l->crush_time == 0) headcrush_finish(p);
}
static void headcrush_end(PlayerWork* p)
{
    if (p->hit_flag & 1) p->spd[0] = 0.0f;
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->pos[0] += p->spd[0];
    if (!(pl_char_move(p) & 0x80)) return;
    local(p)->crush_on = 0;
    pl_stand_ret(p);
}
static ChrFn* const headcrush_jmp[] = {headcrush_init, headcrush_start, headcrush_rush,
                                       headcrush_end};
static void sp_headcrush(PlayerWork* p)
{
    CHR_PICK(headcrush_jmp, p->routine_no[2], pl_stand_ret)(p);
}

/* The power-up: armed at once, 50 frames whatever the animation. */
static void powerup_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    Local* l = local(p);
    l->power_time = 50;
    l->power_arm = 1;
    p->posture = 0;
    p->atck_rate = 48;
    pl_dir_set(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL29_SET_SPEC, PL29_SP_POWERUP);
}
static void powerup_move(PlayerWork* p)
{
    pl_char_move(p);
    Local* l = local(p);
    if (l->power_time > 0) l->power_time--;
    if (l->power_time == 0) pl_stand_ret(p);
}
static ChrFn* const powerup_jmp[] = {powerup_init, powerup_move};
static void sp_powerup(PlayerWork* p)
{
    CHR_PICK(powerup_jmp, p->routine_no[2], pl_stand_ret)(p);
}

/* The charging punch: a charge on its flag, the impact at the charge's end, a light shake on
   each cue of the follow-through. */
static void punch_init(PlayerWork* p)
{
    sp_stand(p);
    p->routine_no[2]++;
    chr_speeds_clr(p);
    const u8 s = chr_sw_lv(p);
    chr_arm(p, p->team_move == 3 ? PL29_ATCK_PUNCH_VC : PL29_ATCK_PUNCH + 2 * s);
    pl_char_set(p, PL29_SET_SPEC, PL29_SP_PUNCH + 2 * s);
}
static void punch_start(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, punch_spd[chr_sw_lv(p)]);
    p->acc[0] = 0.0f;
}
static void punch_dash(PlayerWork* p)
{
    chr_motion_x(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pls29_00_set(p, EF_IMPACT);
    chr_speeds_clr(p);
    pl_char_set(p, PL29_SET_SPEC, PL29_SP_PUNCH_END + 2 * chr_sw_lv(p));
}
static void punch_end(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (!chr_cue(p)) return;
    scr_quake_set(1);
}
static ChrFn* const punch_jmp[] = {punch_init, punch_start, punch_dash, punch_end};
static void sp_punch(PlayerWork* p)
{
    CHR_PICK(punch_jmp, p->routine_no[2], pl_stand_ret)(p);
}

/* The body press: from the ground, or from the air at its animation's second frame; a jump,
   then a landing crouched on a hit, lying otherwise. */
static void press_init(PlayerWork* p)
{
    p->routine_no[2]++;
    local(p)->power_arm = 0;
    pl_dir_set(p);
    const u8 s = chr_sw_lv(p);
    if (p->posture == 2) {
        chr_char_set2(p, PL29_SET_SPEC, PL29_SP_PRESS + 2 * s, 1);
    } else {
        pl_sp_ef_set(p);
        pl_char_set(p, PL29_SET_SPEC, PL29_SP_PRESS + 2 * s);
    }
    chr_arm(p, s ? PL29_ATCK_PRESS_H : PL29_ATCK_PRESS);
}
static void press_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_air_set(p);
    const f32* v = press_spd[chr_sw_lv(p)];
    p->spd[1] = v[1];
    p->acc[1] = -2.142857f;
    p->spd[0] = chr_fwd(p, v[0]);
    p->acc[0] = chr_fwd(p, -0.0083705354f);
}
static void press_jump(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] > 0.0f) return;
    if (p->pos[1] + 68.571426f > p->floor_y) return;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
    scr_quake_set(3);
    pl_land_ef_set(p);
    const u8 s = chr_sw_lv(p);
    if (p->hit_flag) {
        p->posture = 1;
        pl_char_set(p, PL29_SET_SPEC, PL29_SP_PRESS_HIT + 2 * s);
    } else {
        p->posture = 3;
        pl_char_set(p, PL29_SET_SPEC, PL29_SP_PRESS_MISS + 2 * s);
    }
}
static void press_land(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const press_jmp[] = {press_init, press_start, press_jump, press_land};
static void sp_press(PlayerWork* p)
{
    CHR_PICK(press_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt: 60 frames whatever its animation's length, a shine on each flag. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer = 60;
        chr_speeds_clr(p);
        p->pos[1] = p->floor_y;
        pl_dir_set(p);
        pl_char_set(p, PL29_SET_SPEC, PL29_SP_TAUNT);
    }
    pl_char_move(p);
    if (chr_sig(p)) pls29_00_set(p, EF_SHINE);
    if (--p->timer > 0) return;
    pl_stand_ret(p);
}

/* The snapback: one phase, the flash once on the first flag. */
static void sp_snapback(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_STOP);
        pl_color_set(p, 0);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        chr_arm(p, PL29_ATCK_SNAPBACK);
        pl_char_set(p, PL29_SET_SPEC, PL29_SP_SNAPBACK);
        pls29_00_set(p, EF_FLASH);
    }
    if (chr_play_stand(p)) return;
    if (p->routine_no[2] != 1 || !chr_sig(p)) return;
    p->routine_no[2] = 2;
    chr_snap_start(p, snap.ofs[0], snap.ofs[1]);
}
} /* namespace pl29 */

void pl29_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl29::pl29_tbl);
}
} /* namespace GAME_NS */
