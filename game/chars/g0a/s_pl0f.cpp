/* Character 0x0F's move file: its handler table, the flight timer (slot 0), its commands and
   the order it checks them in, normal attacks with the flight-aware jump attacks and the dive
   kick, launcher, dashes, entrance, win poses, tag-in kick, throws and team slots, then its
   special moves, the flight, its hyper combos and the snapback in their special-move order. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl0f.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_fly.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

#include <cmath>

namespace GAME_NS {
namespace pl0f {
static s32 pl0f_main(PlayerWork* p);
static s32 pl0f_com_ck(PlayerWork* p);
static s32 pl0f_atck_set(PlayerWork* p);
static s32 pl0f_atck(PlayerWork* p);
static s32 pl0f_dash(PlayerWork* p);
static s32 pl0f_noki(PlayerWork* p);
static s32 pl0f_appear(PlayerWork* p);
static s32 pl0f_win(PlayerWork* p);
static s32 pl0f_sp_atck(PlayerWork* p);
static PlayerWork* pl0f_catch_ck(PlayerWork* p);
static void pl0f_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl0f_catch(PlayerWork* p);
static void pl0f_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl0f_delay_ck(PlayerWork* p);
static s32 pl0f_t_kick(PlayerWork* p);
static s32 pl0f_upper(PlayerWork* p);
static s32 pl0f_sp_unison(PlayerWork* p);
static s32 pl0f_sp_assist(PlayerWork* p);

static PlTblFn* const pl0f_tbl[PLT_USED] = {
    PLT_FN(pl0f_main),      /*  0 */
    PLT_FN(pl0f_com_ck),    /*  1 */
    PLT_FN(pl0f_atck_set),  /*  2 */
    PLT_FN(pl0f_atck),      /*  3 */
    PLT_FN(pl0f_dash),      /*  4 */
    PLT_FN(pl0f_noki),      /*  5 */
    PLT_FN(pl0f_appear),    /*  6 */
    PLT_FN(pl0f_win),       /*  7 */
    PLT_FN(pl0f_sp_atck),   /*  8 */
    PLT_FN(pl0f_catch_ck),  /*  9 */
    PLT_FN(pl0f_catch_set), /* 10 */
    PLT_FN(pl0f_catch),     /* 11 */
    PLT_FN(pl0f_hold),      /* 12 */
    PLT_FN(pl0f_delay_ck),  /* 13 */
    PLT_FN(pl0f_t_kick),    /* 14 */
    PLT_FN(pl0f_upper),     /* 15 */
    PLT_FN(pl0f_sp_unison), /* 16 */
    PLT_FN(pl0f_sp_unison), /* 17 pl0f_sp_gattai: the same */
    PLT_FN(pl0f_sp_assist), /* 18 */
    PLT_FN(pl0f_sp_assist), /* 19 pl0f_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* Flight off: the flag, then the engine's end of it (no motion, falling). */
static void fly_off(PlayerWork* p)
{
    p->fly = 0;
    fly_end(p);
}

/* The air specials' vertical motion: none while flying; never below the floor. */
static void air_move(PlayerWork* p)
{
    if (!p->fly) chr_motion_y(p);
    if (p->pos[1] < p->floor_y) p->pos[1] = p->floor_y;
}

/* ---- upkeep: the flight timer -------------------------------------------------------------- */

/* While flying and no entrance runs: frames of flight count down; the last one waits for a
   hyper's end, ends a special at once and ends anything else. */
static s32 pl0f_main(PlayerWork* p)
{
    if (!p->fly || p->routine_no[1] != 0) return 0;
    Local* l = local(p);
    if (l->fly_time > 1) {
        l->fly_time--;
        return 0;
    }
    if (p->act == ACT_HYPER) {
        l->fly_time = 1;
        return 0;
    }
    l->fly_time = 0;
    fly_off(p);
    return 0;
}
} /* namespace pl0f */

using namespace pl0f;

void pl0f_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl0f_tbl);
}

namespace pl0f {
/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k + 1. */
static constexpr auto com_plasma = com_nml(3, 0, SP_PLASMA, {C_D, C_DF, C_F, C_P});
static constexpr auto com_photon = com_nml(5, 0, SP_PHOTON, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_shield =
    com_nml(5, COM_GROUND, SP_SHIELD, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_array =
    com_nml(5, COM_ALL | COM_HYPER, SP_ARRAY, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_cage =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_CAGE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_flame =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_FLAME, {C_D, C_DF, C_F, C_K});
static constexpr auto com_fly = com_nml(3, COM_ALL, SP_FLY, {C_D, C_DB, C_B, C_K});
static_assert(sizeof com_plasma == 16 && sizeof com_photon == 20 && sizeof com_fly == 16);
enum { ST_PLASMA = 1, ST_PHOTON, ST_SHIELD, ST_ARRAY, ST_CAGE, ST_FLAME, ST_FLY };

/* The array's air rule comes before its gauge test: a normal jump's try spends the jump's air
   move even without a level. */
static s32 array_cond(PlayerWork* p)
{
    if (p->posture == 2 && !p->sjump) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    return chr_gauge_lv(p) >= 1 ? CK_GO : CK_REFUSE;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_array, ST_ARRAY, SP_ARRAY, SP_ARRAY, ACT_HYPER, 0, 0, array_cond},
    {com_nml_ck, &com_cage, ST_CAGE, SP_CAGE, SP_CAGE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_flame, ST_FLAME, SP_FLAME, SP_FLAME, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_fly, ST_FLY, SP_FLY, SP_FLY, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_plasma, ST_PLASMA, SP_PLASMA, SP_PLASMA, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_photon, ST_PHOTON, SP_PHOTON, SP_PHOTON, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_shield, ST_SHIELD, SP_SHIELD, SP_SHIELD, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_array, ST_ARRAY, SP_ARRAY, SP_ARRAY, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_cage, ST_CAGE, SP_CAGE, SP_CAGE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_flame, ST_FLAME, SP_FLAME, SP_FLAME, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL0F_SET_CMD, PL0F_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL0F_ATCK_SNAPBACK,
                             PL0F_SET_SPEC,
                             PL0F_SP_SNAPBACK,
                             {33.0f, 74.0f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             nullptr,
                             nullptr,
                             0,
                             0xFF};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {pl_air_dash_sw_ck, snapback_ck, chouhatsu_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl0f_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl0f_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

static void jump_hp_move(PlayerWork* p);
static void dive_move(PlayerWork* p);

/* The standard rows; the heavy ones sound nothing but the heavy crouching kick, the jump
   punches only the light one; the heavy standing kick hits twice. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_air_kick);
    for (u32 st = 0; st < NML_STANCES; st++)
        for (u32 k = 0; k < 2; k++) t.row[st][k][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][1][2].flags = NML_SE_HEAVY;
    t.row[NML_JUMP][0][1].flags = NML_NO_SE;
    t.row[NML_STAND][1][2].atck2 = PL0F_ATCK_HK2;
    t.row[NML_JUMP][0][2].move = jump_hp_move;
    t.row[NML_JUMP][1][2].move = dive_move;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

/* A jump attack's start: out of a flight pose the fighter faces the opponent, then drops
   straight down (not flying) or keeps an eighth of its motion (flying). */
static void jump_atck_start(PlayerWork* p)
{
    chr_fly_atck_start(p, PL0F_SET_FLY);
    chr_nml_start(p, &nml_tbl, chr_nml_row(p, &nml_tbl));
    chr_jump_atck_spend(p);
    if (p->strength != 2) return;
    if (!p->atck_kick) {
        p->routine_no[2] = 2;
        local(p)->beam_stop = 0;
        return;
    }
    /* The dive kick: out of flight and the super jump, no kick left; high with the lever
       down, else low. */
    p->fly = 0;
    p->sjump = 0;
    p->air_atck &= 0x0F;
    const bool high = (p->atck_lever & C_D) && p->pos[1] - p->floor_y > 64.0f * KY;
    if (high) {
        pl_char_set(p, PL0F_SET_JUMP_K, PL0F_JK_DIVE);
        chr_arm(p, PL0F_ATCK_DIVE_HI);
        p->routine_no[2] = 2;
    } else {
        pl_char_set(p, PL0F_SET_CMD, PL0F_CMD_DIVE_LOW);
        chr_arm(p, PL0F_ATCK_DIVE_LO);
        p->routine_no[2] = 1;
    }
    chr_speeds_clr(p);
    p->routine_no[3] = 0;
}

/* A normal jump's attack needs its allowance unless flying; a super jump's none. */
static s32 pl0f_atck_set(PlayerWork* p)
{
    if (p->atck_type != 1 && p->atck_type != 2) return chr_atck_set(p, &nml_tbl);
    if (chr_jump_atck_ok(p)) jump_atck_start(p);
    return 0;
}

/* A jump attack's frame: while flying an air dash first (the attack ends there), the super
   jump's slow-down and control unless flying, then the jump's motion, the attack's step and
   the landing. The dive kick moves itself once it dives. */
static s32 pl0f_atck(PlayerWork* p)
{
    if (p->atck_type != 1 && p->atck_type != 2) return chr_atck(p, &nml_tbl);
    if (p->fly && pl_air_dash_sw_ck(p)) return 0;
    if (p->atck_type == 2 && !p->fly) {
        pl_jump_hit_ck(p);
        pl_sjump_ctrl(p);
    }
    const ChrNml* n = chr_nml_row(p, &nml_tbl);
    const bool dive = n->move == dive_move && p->routine_no[2] != 0;
    if (!dive) {
        pl_jump_move(p);
        pl_sjump_top_ck(p);
    }
    if (n->move)
        n->move(p);
    else
        chr_nml_plain(p);
    if (p->act == ACT_NML_ATCK && pl_land_ck(p)) pl_land_set(p);
    return 0;
}

/* The heavy jump punch: its beam on bit 0 of the action flag, its stop on bit 1. */
static void jump_hp_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (p->frame.flag & 0x01) {
        p->frame.flag &= static_cast<u8>(~0x01);
        shl0f_04_set(p, 0, 0);
    }
    if (p->frame.flag & 0x02) {
        p->frame.flag &= static_cast<u8>(~0x02);
        local(p)->beam_stop = 1;
    }
}

/* The dive kick by version (routine byte 2: 1 low, 2 high): the dive at the action flag, the
   rebound off a hit, back to the jump at the end. */
struct Dive {
    f32 x, ax, y, ay; /* the dive: forward and down */
    f32 bx, bax;      /* the rebound: back */
    u8 rebound_no;
};
static const Dive dive_tbl[2] = {
    {4.0f, 0.03125f, 1.25f, 0.015625f, 4.0f, 0.125f, PL0F_CMD_REBOUND},
    {2.5f, 0.015625f, 2.25f, 0.03125f, 2.0f, 0.0625f, PL0F_CMD_REBOUND + 1},
};
enum { DV_INIT, DV_MOVE, DV_END };
static void dive_move(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        chr_nml_plain(p);
        return;
    }
    const Dive& d = CHR_ROW(dive_tbl, p->routine_no[2] - 1u);
    const f32 fwd = p->facing ? 1.0f : -1.0f;
    switch (p->routine_no[3]) {
    case DV_INIT:
        pl_char_move(p);
        if (!chr_sig(p)) return;
        p->routine_no[3] = DV_MOVE;
        p->spd[0] = fwd * d.x * KX;
        p->acc[0] = -fwd * d.ax * KX;
        p->spd[1] = -d.y * KY;
        p->acc[1] = -d.ay * KY;
        return;
    case DV_MOVE:
        chr_motion(p);
        pl_char_move(p);
        if (p->wall_hit & (p->facing ? 1 : 2)) {
            pl_jump_ret(p);
            return;
        }
        if (!p->hit_flag) return;
        p->routine_no[3] = DV_END;
        p->pos[1] += 16.0f * KY;
        pl_char_set(p, PL0F_SET_CMD, d.rebound_no);
        p->spd[0] = -fwd * d.bx * KX;
        p->acc[0] = fwd * d.bax * KX;
        p->spd[1] = 8.0f * KY;
        p->acc[1] = PL_GRAVITY;
        return;
    default:
        chr_motion(p);
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
        return;
    }
}

/* The launchers stand. */
static const ChrUpper upper_p = {PL0F_SET_CMD, PL0F_CMD_UPPER_P, PL0F_ATCK_UPPER_P, 0x16, 5, 0};
static const ChrUpper upper_k = {PL0F_SET_CMD, PL0F_CMD_UPPER_K, PL0F_ATCK_UPPER_K, 0x15, 5, 0};
static s32 pl0f_upper(PlayerWork* p)
{
    return chr_upper(p, p->atck_kick ? &upper_k : &upper_p);
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------- */

static const ChrHop dash_hop = {
    10.0f * KX, -0.15625f * KX, 3.0f * KY,     -0.25f * KY,   HOP_START_HELD, 0, HOP_KEEP_ANIM,
    0,          HOP_LAND_STAND, PL0F_SET_DASH, PL0F_DASH_LAND};
static const ChrHop noki_hop = {
    -12.0f * KX, 0.1875f * KX,   3.0f * KY,     -0.25f * KY,   HOP_START_HELD, 0, HOP_KEEP_ANIM,
    0,           HOP_LAND_STAND, PL0F_SET_DASH, PL0F_NOKI_LAND};
static s32 pl0f_dash(PlayerWork* p)
{
    return chr_hop(p, &dash_hop);
}
static s32 pl0f_noki(PlayerWork* p)
{
    return chr_hop(p, &noki_hop);
}

enum { AP_INIT, AP_WAIT, AP_WAIT_COLOR };
/* One of two entrances by Rnd; the second flashes the palette. */
static s32 pl0f_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case AP_INIT:
        p->disp_on = 1;
        if (Rnd() & 1) {
            p->routine_no[2] = AP_WAIT_COLOR;
            pl_char_set(p, PL0F_SET_APPEAR, 1);
            ef_color_set(p, 0, p->col_no * 28, 3);
        } else {
            p->routine_no[2] = AP_WAIT;
            pl_char_set(p, PL0F_SET_APPEAR, 0);
        }
        return 0;
    default:
        if (!(pl_char_move(p) & 0x80)) return 0;
        p->routine_no[1]++;
        pl_color_set(p, 0);
        return 0;
    }
}

/* The knock-out win: the pose by the buttons held (a human's, on the raw pad word) or Rnd;
   the companions' pose against the final boss's forms; the walk-up alone on screen, the team
   pose with two. */
enum { KO_WALK = 0, KO_PAIR = 1, KO_TEAM = 2 };
static u8& ko_pose(PlayerWork* p)
{
    return p->param2;
}
static void win_ko(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        u8 pick = static_cast<u8>(Rnd() & 1);
        const u8 held = p->cpu ? 0 : chr_win_held(p); /* the light punch 5, the heavy 6 */
        if (held == 5 || held == 6) pick = static_cast<u8>(held - 5);
        PlayerWork* o = p->opp;
        const bool boss = o && o->kind >= 0x18 && o->kind <= 0x1A;
        if (pl_be_cnt(p) >= 2) {
            ko_pose(p) = KO_TEAM;
            pl_char_set(p, PL0F_SET_WIN, PL0F_WIN_POSE);
            pl_voice_req(p, 0x10);
        } else if (boss || pick == 1) {
            ko_pose(p) = KO_PAIR;
            p->facing = 0;
            pl_char_set(p, PL0F_SET_WIN, PL0F_WIN_PAIR);
            ef_color_set(p, 3, p->col_no * 28 + 3, 1);
            pls0f_00_set(p, PLS0F_PAIR, 0);
            pls0f_00_set(p, PLS0F_PAIR, 1);
        } else {
            ko_pose(p) = KO_WALK;
            pl_char_set(p, 0, 2);
            p->spd[0] = (p->facing ? 3.0f : -3.0f) * KX;
            p->acc[0] = 0.0f;
        }
        return;
    }
    pl_char_move(p);
    if (ko_pose(p) != KO_WALK || p->anim_set != 0) return;
    chr_motion_x(p);
    PlayerWork* o = p->opp;
    if (o && std::fabs(p->pos[0] - o->pos[0]) > 64.0f * KX) return;
    p->spd[0] = 0.0f;
    pl_char_set(p, PL0F_SET_WIN, PL0F_WIN_POSE);
    for (u8 v = 0; v < 4; v++) pls0f_00_set(p, PLS0F_PROP, v);
    pl_voice_req(p, 0x10);
}
/* The other kinds play one pose. */
static s32 pl0f_win(PlayerWork* p)
{
    if (pl_win_end_ck(p)) {
        pl_color_set(p, 0);
        pl_stand_ret(p);
        return 0;
    }
    switch (p->param) {
    case 0:
        win_ko(p);
        return 0;
    case 2:
        chr_pose(p, PL0F_SET_WIN, PL0F_WIN_POSE);
        return 0;
    default:
        chr_pose(p, PL0F_SET_WIN, PL0F_WIN_LOSE);
        return 0;
    }
}

static const ChrTKick t_kick = {18.0f * KX,   -0.125f * KY,    PL_GRAVITY,   PL0F_ATCK_T_KICK,
                                PL0F_SET_CMD, PL0F_CMD_T_KICK, PL0F_SET_CMD, PL0F_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static s32 pl0f_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR_P, TH_AIR_K, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR_P, 0.0f},
    {2, 1, TH_AIR_K, 0.0f},
};
/* Neither a crouch nor posture 3 throws. */
static PlayerWork* pl0f_catch_ck(PlayerWork* p)
{
    if (p->posture == 1 || p->posture == 3) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static const u8 catch_no[TH_KINDS] = {PL0F_TH_P, PL0F_TH_K, PL0F_TH_AIR_P, PL0F_TH_AIR_K};
static void pl0f_catch_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2][2] = {{-143.0f, 86.0f}, {-143.0f, 69.0f}};
    p->routine_no[2] = 0;
    const u32 k = p->throw_attr & 0x3F;
    if (k >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", k, TH_KINDS, false);
        return;
    }
    chr_back_turn(p);
    p->catch_cnt = 10;
    pl_char_set(p, PL0F_SET_THROW, catch_no[k]);
    chr_speeds_clr(p);
    nage_hit_set(p, ofs[k >= TH_AIR_P]);
    catch_gauge_add(p);
}

/* The end of a throw: standing, or back to the jump in the air. */
static void throw_end(PlayerWork* p, bool air)
{
    if (air)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}
/* The release writes the reaction, posture, attack and facing alone. */
static void release(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction)
{
    chr_catch_release_bare(p, v, atck, reaction, 2);
    v->face = static_cast<u8>(p->face ^ 1);
    p->atck_no = atck;
}
enum { PT_THROW, PT_WAIT, PT_END };
/* The punch throws: the release at the flag (its end standing for it), 30 frames' wait, the
   end's animation. */
static void catch_p(PlayerWork* p, bool air)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case PT_THROW: {
        if (!v) {
            std_catch_none(p);
            return;
        }
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = PT_WAIT;
        release(p, v, static_cast<u8>(air ? PL0F_ATCK_THROW_P + 2 : PL0F_ATCK_THROW_P), 1);
        p->timer = 30;
        pls0f_00_set(p, PLS0F_THROW, air ? 1 : 0);
        pl_voice_req(p, 0x22);
        return;
    }
    case PT_WAIT:
        if (p->timer > 0) {
            p->timer--;
            return;
        }
        p->routine_no[2] = PT_END;
        pl_char_set(p, PL0F_SET_THROW, air ? PL0F_TH_AIR_P_END : PL0F_TH_P_END);
        return;
    default:
        if (pl_char_move(p) & 0x80) throw_end(p, air);
        return;
    }
}
/* The kick throws: the release at the flag, the end at the animation's end. */
static void catch_k(PlayerWork* p, bool air)
{
    PlayerWork* v = chr_victim(p);
    if (pl_char_move(p) & 0x80) {
        throw_end(p, air);
        return;
    }
    if (!v || p->routine_no[2] != 0 || !chr_sig(p)) return;
    p->routine_no[2] = 1;
    release(p, v, static_cast<u8>(PL0F_ATCK_THROW_P + (air ? 3 : 1)), air ? 1 : 11);
    if (!air) catch_se_req(v);
}
static void catch_ground_p(PlayerWork* p)
{
    catch_p(p, false);
}
static void catch_air_p(PlayerWork* p)
{
    catch_p(p, true);
}
static void catch_ground_k(PlayerWork* p)
{
    catch_k(p, false);
}
static void catch_air_k(PlayerWork* p)
{
    catch_k(p, true);
}
static ChrFn* const catch_jmp[TH_KINDS] = {catch_ground_p, catch_ground_k, catch_air_p,
                                           catch_air_k};
static ChrHoldFn* const hold_jmp[TH_KINDS] = {chr_hold, chr_hold, chr_hold, chr_hold};
static const ChrStdThrow throws = {throw_cks, TH_KINDS, nullptr,  0,
                                   catch_jmp, TH_KINDS, hold_jmp, TH_KINDS};
static s32 pl0f_catch(PlayerWork* p)
{
    p->throwing = 1;
    std_catch(p, &throws);
    return 0;
}
static void pl0f_hold(PlayerWork* p, PlayerWork* v)
{
    p->throwing = 1;
    std_hold(p, v, &throws);
}

/* ---- team slots ---------------------------------------------------------------------------- */

static const ChrTeam team = {{SP_ARRAY, SP_FLAME, SP_CAGE},
                             {SP_PHOTON, SP_SHIELD, SP_PLASMA},
                             {TEAM_LIGHT, TEAM_LIGHT, TEAM_LIGHT}};
static s32 pl0f_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl0f_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- specials ------------------------------------------------------------------------------ */

typedef void SpFn(PlayerWork* p, Local* l);

/* The air specials' start: facing, airborne, palette 0, almost hanging in the air. */
static void air_sp_init(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[3]++;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    p->posture = 2;
    pl_color_set(p, 0);
    chr_air_hang(p);
    chr_arm(p, atck);
    pl_char_set(p, PL0F_SET_SPEC, no);
}
static void ground_sp_init(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[3]++;
    pl_gauge_add(p, 5);
    chr_sp_stand_set(p, SP_STAND_PAL | SP_STAND_FLASH);
    chr_arm(p, atck);
    pl_char_set(p, PL0F_SET_SPEC, no);
}
static void plasma_shots(PlayerWork* p, u8 arg)
{
    shl0f_03_set(p, SHL0F_03_FLASH, arg);
    shl0f_03_set(p, SHL0F_03_SHOT, arg);
    p->sp_window = 16;
}
static u8 sw_lv(PlayerWork* p)
{
    return chr_sw_lv(p);
}

static void sp_plasma(PlayerWork* p, Local*)
{
    if (p->posture == 2) p->routine_no[2] = 1;
    if (p->routine_no[2] == 0) {
        if (p->routine_no[3] == 0)
            ground_sp_init(p, static_cast<u8>(PL0F_ATCK_PLASMA + sw_lv(p)), PL0F_SP_PLASMA);
        if (chr_play_stand(p)) return;
        if (chr_sig(p)) plasma_shots(p, 0);
        return;
    }
    switch (p->routine_no[3]) {
    case 0:
        air_sp_init(p, static_cast<u8>(PL0F_ATCK_PLASMA_AIR + sw_lv(p)), PL0F_SP_PLASMA_AIR);
        p->timer = 48;
        [[fallthrough]];
    case 1:
        air_move(p);
        pl_char_move(p);
        if (chr_sig(p)) plasma_shots(p, 1);
        if (--p->timer > 0) return;
        p->routine_no[3] = 2;
        pl_char_set(p, PL0F_SET_SPEC, PL0F_SP_PLASMA_AIR_END);
        return;
    default:
        air_move(p);
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
        return;
    }
}

static void photons(PlayerWork* p, u8 kind, u8 from, u8 to)
{
    for (u8 i = from; i <= to; i++) shl0f_02_set(p, kind, i);
}
static void sp_photon(PlayerWork* p, Local*)
{
    if (p->posture == 2) p->routine_no[2] = 1;
    if (p->routine_no[2] == 0) {
        if (p->routine_no[3] == 0) ground_sp_init(p, PL0F_ATCK_PHOTON, PL0F_SP_PHOTON);
        if (chr_play_stand(p)) return;
        if (chr_sig(p)) photons(p, SHL0F_02_PHOTON, 0, 9);
        return;
    }
    if (p->routine_no[3] == 0)
        air_sp_init(p, static_cast<u8>(PL0F_ATCK_PHOTON_AIR + sw_lv(p)), PL0F_SP_PHOTON_AIR);
    air_move(p);
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (p->frame.flag & 0x01) {
        p->frame.flag &= static_cast<u8>(~0x01);
        photons(p, SHL0F_02_PHOTON, 10, 14);
    }
    if (p->frame.flag & 0x02) {
        p->frame.flag &= static_cast<u8>(~0x02);
        p->acc[1] = PL_GRAVITY;
    }
}

enum { SH_INIT, SH_WAIT, SH_SHOT, SH_HOLD, SH_END };
/* The shield: nine orbs four frames apart, then the ring's release. */
static void sp_shield(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case SH_INIT:
        p->routine_no[2] = SH_WAIT;
        pl_gauge_add(p, 5);
        chr_sp_stand_set(p, SP_STAND_PAL | SP_STAND_FLASH);
        chr_arm(p, static_cast<u8>(PL0F_ATCK_SHIELD + sw_lv(p)));
        pl_char_set(p, PL0F_SET_SPEC, PL0F_SP_SHIELD);
        l->shield_release = 0;
        [[fallthrough]];
    case SH_WAIT:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2] = SH_SHOT;
        p->timer = 36;
        p->timer2 = 0;
        pl_voice_req(p, 0x20);
        return;
    case SH_SHOT:
        if ((p->timer & 3) == 0) {
            shl0f_05_set(p, 0, static_cast<u8>(p->timer2));
            p->timer2++;
        }
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[2] = SH_HOLD;
        p->timer = 90;
        l->shield_release = 1;
        return;
    case SH_HOLD:
        if (p->timer == 60) pl_voice_req(p, 0x21);
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[2] = SH_END;
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The fly command: flight on (a rise into the engine's flight), or off when already on. */
static void sp_fly(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] == 0) {
        if (p->fly) {
            fly_off(p);
            return;
        }
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_color_set(p, 0);
        if (p->posture != 2) pl_sp_ef_set(p);
        p->fly = 1;
        l->fly_time = FLY_TIME;
        p->posture = 2;
        p->sjump = 0;
        p->air_act_used = 0;
        p->wall_jump_cnt = 0;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 6.0f * KY;
        p->acc[1] = -0.125f * KY;
        pl_char_set(p, PL0F_SET_FLY, 0);
    }
    chr_motion_y(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->spd[1] = p->acc[1] = 0.0f;
    pl_stand_ret(p);
}

/* The taunt: 64 frames of its pose. */
static void sp_chouhatsu(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_color_set(p, 0);
        chr_speeds_clr(p);
        if (p->posture != 2) chr_land(p, 0, LAND_BARE);
        pl_char_set(p, PL0F_SET_CMD, PL0F_CMD_TAUNT);
        pl_voice_req(p, 0x10);
        p->timer = 64;
        return;
    }
    pl_char_move(p);
    if (p->timer > 0) {
        p->timer--;
        return;
    }
    pl_stand_ret(p);
}

static void sp_snapback(PlayerWork* p, Local*)
{
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos ---------------------------------------------------------------------------- */

/* The common start: the delayed hyper's freeze, facing, palette 0, no motion; on the ground
   the start effect and the floor. */
static void hyper_init(PlayerWork* p, u8 atck, u8 no, bool ground)
{
    chr_delay_freeze(p);
    const f32 y = p->pos[1];
    if (ground) {
        chr_sp_stand_set(p, SP_STAND_PAL | SP_STAND_FLASH);
    } else {
        pl_dir_set(p);
        pl_color_set(p, 0);
        chr_speeds_clr(p);
        p->posture = 2;
        p->pos[1] = y;
    }
    chr_arm(p, atck);
    pl_char_set(p, PL0F_SET_HYPER, no);
}
/* The start's frame before the flash: 1 once the flash came (its signal, the animation's end
   standing for it) and the move goes on. */
static s32 hyper_flash_ck(PlayerWork* p, u8 moved, u8 bit)
{
    if (p->frame.flag & bit) {
        p->frame.flag &= static_cast<u8>(~(bit | 0x80));
        return 1;
    }
    return (moved & 0x80) ? 1 : 0;
}
static s32 hyper_flash(PlayerWork* p, f32 ox, f32 oy)
{
    return chr_hyper_start(p, ox, oy, 1);
}
/* A hyper that ends at once: standing, its window and mark closed. */
static void hyper_abort(PlayerWork* p)
{
    chr_hyper_close(p);
    chr_speeds_clr(p);
    chr_neutral(p);
}

enum { AR_INIT, AR_START, AR_MOVE, AR_END };
static void sp_array(PlayerWork* p, Local* l)
{
    if (p->posture == 2) p->routine_no[2] = 1;
    const bool air = p->routine_no[2] != 0;
    switch (p->routine_no[3]) {
    case AR_INIT:
        p->routine_no[3] = AR_START;
        if (air)
            hyper_init(p, PL0F_ATCK_ARRAY_AIR, PL0F_HY_ARRAY_AIR, false);
        else
            hyper_init(p, PL0F_ATCK_ARRAY, PL0F_HY_ARRAY, true);
        [[fallthrough]];
    case AR_START: {
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        if (air) air_move(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[3] = AR_MOVE;
        p->timer = 90;
        p->timer2 = 0;
        l->array_volleys = 5;
        if (air)
            hyper_flash(p, -26.0f, 44.0f);
        else
            hyper_flash(p, -40.0f, 96.0f);
        return;
    }
    case AR_MOVE:
        chr_hyper_keep(p);
        if (air) air_move(p);
        if (p->timer == 90) pl_voice_req(p, 0x15);
        pl_char_move(p);
        if (p->timer == 0) {
            p->routine_no[3] = AR_END;
            pl_char_set(p, PL0F_SET_HYPER, air ? PL0F_HY_ARRAY_AIR_END : PL0F_HY_ARRAY_END);
            chr_hyper_close(p);
            return;
        }
        p->timer--;
        if (p->timer2 != 0) {
            p->timer2--;
            return;
        }
        p->timer2 = 10;
        if (!l->array_volleys) return;
        l->array_volleys--;
        if (air)
            photons(p, SHL0F_02_ARRAY, 10, 14);
        else
            photons(p, SHL0F_02_ARRAY, 0, 9);
        pl_voice_req(p, 0x1F);
        return;
    default:
        if (air) air_move(p);
        if (!(pl_char_move(p) & 0x80)) return;
        if (air)
            pl_jump_ret(p);
        else
            pl_stand_ret(p);
        return;
    }
}

enum { CG_INIT, CG_START, CG_MOVE, CG_HOLD, CG_END };
/* routine byte 3 in the cage's and the flame's move: 1 once the shot was made. */
static void sp_cage(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case CG_INIT:
        p->routine_no[2] = CG_START;
        hyper_init(p, PL0F_ATCK_CAGE, PL0F_HY_CAGE, true);
        l->cage_done = l->cage_hit = 0;
        [[fallthrough]];
    case CG_START:
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = CG_MOVE;
        p->routine_no[3] = 0;
        hyper_flash(p, -45.0f, 85.0f);
        return;
    case CG_MOVE: {
        chr_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (p->routine_no[3] == 0 && chr_wait_flag(p, moved)) {
            p->routine_no[3] = 1;
            if (!shl0f_00_set(p, 0, 0)) {
                hyper_abort(p);
                return;
            }
        }
        if (!l->cage_hit && p->hit_flag) {
            pl_char_set(p, PL0F_SET_HYPER, PL0F_HY_CAGE_HIT);
            l->cage_hit = 1;
        }
        if (!l->cage_done) return;
        p->routine_no[2] = CG_HOLD;
        p->timer = 20;
        chr_hyper_close(p);
        return;
    }
    case CG_HOLD:
        pl_char_move(p);
        if (p->timer > 0) {
            p->timer--;
            return;
        }
        pl_char_set(p, PL0F_SET_HYPER, PL0F_HY_CAGE_END);
        p->routine_no[2] = CG_END;
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

enum { FL_INIT, FL_START, FL_MOVE, FL_END };
static void sp_flame(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case FL_INIT:
        p->routine_no[2] = FL_START;
        hyper_init(p, PL0F_ATCK_FLAME, PL0F_HY_FLAME, true);
        l->flame_done = 0;
        [[fallthrough]];
    case FL_START:
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        if (!hyper_flash_ck(p, pl_char_move(p), 0x01)) return;
        p->routine_no[2] = FL_MOVE;
        p->routine_no[3] = 0;
        hyper_flash(p, -16.0f, 85.0f);
        return;
    case FL_MOVE: {
        chr_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (p->routine_no[3] == 0 && hyper_flash_ck(p, moved, 0x02)) {
            p->routine_no[3] = 1;
            if (!shl0f_01_set(p, 0, 0)) {
                hyper_abort(p);
                return;
            }
            pl_se_req(p, 0x4B);
        }
        if (!l->flame_done) return;
        pl_char_set(p, PL0F_SET_HYPER, PL0F_HY_FLAME_END);
        p->routine_no[2] = FL_END;
        chr_hyper_close(p);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p, Local*)
{
    chr_neutral(p);
}
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_plasma,    /* 0 */
    sp_photon,    /* 1 */
    sp_shield,    /* 2 */
    sp_array,     /* 3 */
    sp_cage,      /* 4 */
    sp_flame,     /* 5 */
    sp_chouhatsu, /* 6 */
    sp_snapback,  /* 7 */
    sp_fly,       /* 8 */
};
static s32 pl0f_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}
} /* namespace pl0f */
} /* namespace GAME_NS */
