/* Character 0x37's move file: its handler table, its commands and the order it checks them
   in, its tables, the main handler (the automatic shed), its normals and ordinary moves, the
   throws, then its special moves in their special-move order. Its ordinary moves run on the
   kit's templates with its own tables where the kit has one. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl37.h"
#include "game/ef_com.h"
#include "game/ef_dust.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_main.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl37 {
static s32 pl37_main(PlayerWork* p);
static s32 pl37_com_ck(PlayerWork* p);
static s32 pl37_atck_set(PlayerWork* p);
static s32 pl37_atck(PlayerWork* p);
static s32 pl37_dash(PlayerWork* p);
static s32 pl37_noki(PlayerWork* p);
static s32 pl37_appear(PlayerWork* p);
static s32 pl37_win(PlayerWork* p);
static s32 pl37_sp_atck(PlayerWork* p);
static PlayerWork* pl37_catch_ck(PlayerWork* p);
static void pl37_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl37_catch(PlayerWork* p);
static void pl37_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl37_delay_ck(PlayerWork* p);
static s32 pl37_t_kick(PlayerWork* p);
static s32 pl37_upper(PlayerWork* p);
static s32 pl37_sp_unison(PlayerWork* p);
static s32 pl37_sp_assist(PlayerWork* p);
static s32 pl37_sp_zero(PlayerWork* p);
static void pl37_tlocal_init(PlayerWork* p);

static PlTblFn* const pl37_tbl[PLT_USED] = {
    PLT_FN(pl37_main),        /*  0 */
    PLT_FN(pl37_com_ck),      /*  1 */
    PLT_FN(pl37_atck_set),    /*  2 */
    PLT_FN(pl37_atck),        /*  3 */
    PLT_FN(pl37_dash),        /*  4 */
    PLT_FN(pl37_noki),        /*  5 */
    PLT_FN(pl37_appear),      /*  6 */
    PLT_FN(pl37_win),         /*  7 */
    PLT_FN(pl37_sp_atck),     /*  8 */
    PLT_FN(pl37_catch_ck),    /*  9 */
    PLT_FN(pl37_catch_set),   /* 10 */
    PLT_FN(pl37_catch),       /* 11 */
    PLT_FN(pl37_hold),        /* 12 */
    PLT_FN(pl37_delay_ck),    /* 13 */
    PLT_FN(pl37_t_kick),      /* 14 */
    PLT_FN(pl37_upper),       /* 15 */
    PLT_FN(pl37_sp_unison),   /* 16 */
    PLT_FN(pl37_sp_unison),   /* 17: the combined super's member as a team super's */
    PLT_FN(pl37_sp_assist),   /* 18 */
    PLT_FN(pl37_sp_zero),     /* 19 */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl37_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* An x value of the move's own, given for a fighter facing left (negative forward): toward
   the facing side. */
static f32 fx(const PlayerWork* p, f32 v)
{
    return chr_fwd(p, -v);
}
/* The screen edge in front of the fighter touched (wall_hit 1 the right limit, 2 the left),
   by the fighter or by the victim it carries ahead of it, which the edge holds first. */
static bool edge_front(const PlayerWork* p)
{
    const u8 bit = p->face ? 1 : 2;
    const PlayerWork* v = p->throwing ? chr_victim(const_cast<PlayerWork*>(p)) : nullptr;
    return (p->wall_hit & bit) || (v && (v->wall_hit & bit));
}
static bool edge_back(const PlayerWork* p)
{
    return (p->wall_hit & (p->face ? 2 : 1)) != 0;
}
/* A frame signal that also ends with the animation, so that a phase the data never signals
   goes on: the bits of mask in the action flag (cleared when clear is set). */
static bool sig_end(PlayerWork* p, u8 moved, u8 mask, bool clear)
{
    if (p->frame.flag & mask) {
        if (clear) p->frame.flag = static_cast<u8>(p->frame.flag & ~mask);
        return true;
    }
    return (moved & 0x80) != 0;
}
/* The first frame's count of a phase, read signed. */
static s16 flag_count(const PlayerWork* p)
{
    return static_cast<s8>(p->frame.flag);
}
/* ---- commands ------------------------------------------------------------------------------ */
static constexpr u16 HYPER_FLAGS = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_typhoon = com_tame(40, COM_GROUND, SP_TYPHOON, {C_B, C_F, C_P});
static constexpr auto com_dynamite = com_tame(40, COM_GROUND, SP_DYNAMITE, {C_D, C_U, C_P});
static constexpr auto com_vulcan =
    com_nml(3, HYPER_FLAGS, SP_VULCAN, {C_D, C_DB, C_B, C_LP | C_HP});
static constexpr auto com_vekkra =
    com_nml(3, HYPER_FLAGS, SP_VEKKRA, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_cyclone =
    com_nml(3, HYPER_FLAGS, SP_CYCLONE, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_crush =
    com_nml(5, COM_GROUND, SP_CRUSH, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static_assert(sizeof com_typhoon == 14 && sizeof com_crush == 20);
enum { ST_TYPHOON, ST_DYNAMITE, ST_VULCAN, ST_VEKKRA, ST_CYCLONE, ST_CRUSH };

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_vulcan, ST_VULCAN, SP_VULCAN, SP_VULCAN, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_vekkra, ST_VEKKRA, SP_VEKKRA, SP_VEKKRA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_cyclone, ST_CYCLONE, SP_CYCLONE, SP_CYCLONE, ACT_HYPER, 1, 0, nullptr},
    {com_tame_ck, &com_typhoon, ST_TYPHOON, SP_TYPHOON, SP_TYPHOON, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_tame_ck, &com_dynamite, ST_DYNAMITE, SP_DYNAMITE, SP_DYNAMITE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_crush, ST_CRUSH, SP_CRUSH, SP_CRUSH, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_vulcan, ST_VULCAN, SP_VULCAN, SP_VULCAN, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_vekkra, ST_VEKKRA, SP_VEKKRA, SP_VEKKRA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_cyclone, ST_CYCLONE, SP_CYCLONE, SP_CYCLONE, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,
                             PL37_ATCK_SNAPBACK,
                             PL37_SET_SPEC,
                             PL37_SP_SNAPBACK,
                             {61.666664f, 117.85714f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             nullptr,
                             nullptr,
                             0,
                             0x01};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL37_SET_CMD, PL37_CMD_TAUNT, TAUNT_FLOOR};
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

static void stand_lk_move(PlayerWork* p);
static void stand_hp_move(PlayerWork* p);
static void stand_mk_move(PlayerWork* p);
static void stand_hk_move(PlayerWork* p);
static void crouch_mk_move(PlayerWork* p);
static void crouch_hk_move(PlayerWork* p);
static void jump_mk_move(PlayerWork* p);
static void jump_hk_move(PlayerWork* p);

static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light);
    t.row[NML_STAND][1][0].move = stand_lk_move;
    t.row[NML_STAND][0][2].move = stand_hp_move;
    t.row[NML_STAND][1][1].move = stand_mk_move;
    t.row[NML_STAND][1][1].flags = NML_NO_SE;
    t.row[NML_STAND][1][2].move = stand_hk_move;
    t.row[NML_CROUCH][1][1].move = crouch_mk_move;
    t.row[NML_CROUCH][1][1].flags = NML_NO_SE;
    t.row[NML_CROUCH][1][2].move = crouch_hk_move;
    t.row[NML_CROUCH][1][2].flags = NML_NO_SE;
    t.row[NML_JUMP][1][1].move = jump_mk_move;
    t.row[NML_JUMP][1][2].move = jump_hk_move;
    t.row[NML_JUMP][1][2].flags = NML_NO_SE;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The run: held while the take-off's flag is set, a timed run, then a stop that stands at
   its animation's end. The back dash: a hop, then a landing slide braked to a stop. */
static const ChrDash dash = {16.666666f,     -0.338542f, 14,
                             9.166666f,      -0.273438f, PL37_SET_DASH,
                             PL37_DASH_STOP, 1,          DASH_END | DASH_STOP_ACC};
static const ChrHop noki = {-15.833333f,
                            0.3125f,
                            6.428571f,
                            -0.535714f,
                            HOP_START_HELD,
                            0,
                            HOP_KEEP_ANIM,
                            0,
                            HOP_LAND_BRAKE,
                            PL37_SET_DASH,
                            PL37_NOKI_LAND,
                            0,
                            0};

static void t_kick_land(PlayerWork* p)
{
    pls37_00_set(p, 5, 0);
}
static const ChrTKick t_kick = {30.0f,        0.267857f,       -0.803571f,   PL37_ATCK_T_KICK,
                                PL37_SET_CMD, PL37_CMD_T_KICK, PL37_SET_CMD, PL37_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST,         0.0f,         0.0f,
                                t_kick_land};

/* The team slots: the spin grab or the machine for a team super; the rush, the dynamite
   and the punch for an assist (the rush light) and for a variable counter (all heavy). */
static const ChrTeam team = {{SP_CYCLONE, SP_VEKKRA, SP_VEKKRA},
                             {SP_TYPHOON, SP_DYNAMITE, SP_PUNCH},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};
static const ChrTeam team_zero = {{SP_CYCLONE, SP_VEKKRA, SP_VEKKRA},
                                  {SP_TYPHOON, SP_DYNAMITE, SP_PUNCH},
                                  {TEAM_HEAVY, TEAM_HEAVY, TEAM_HEAVY}};

/* The rush's speed and acceleration by strength (x 5/3 of design units). */
static const f32 typhoon_spd_tbl[2][2] = {{-8.333333f, 0.15625f}, {-18.333333f, 0.3125f}};
/* The taunt's colours by charge level, by a frame count & 3. */
static const u8 chouhatsu_color_tbl[4][4] = {
    {0, 0, 0, 0}, {1, 2, 1, 2}, {3, 4, 3, 4}, {5, 5, 5, 5}};

static void sp_typhoon(PlayerWork* p);
static void sp_dynamite(PlayerWork* p);
static void sp_vulcan(PlayerWork* p);
static void sp_vekkra(PlayerWork* p);
static void sp_cyclone(PlayerWork* p);
static void sp_crush(PlayerWork* p);
static void sp_shine(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_punch(PlayerWork* p);

/* By sp_no; 6 is the rush again (nothing asks for it but a CPU script). */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_typhoon,   /* 0 */
    sp_dynamite,  /* 1 */
    sp_vulcan,    /* 2 */
    sp_vekkra,    /* 3 */
    sp_cyclone,   /* 4 */
    sp_crush,     /* 5 */
    sp_typhoon,   /* 6 */
    sp_shine,     /* 7 */
    sp_chouhatsu, /* 8 */
    sp_snapback,  /* 9 */
    sp_punch,     /* 10 */
};

/* ---- the main handler ---------------------------------------------------------------------- */

/* The automatic shed, once a fight: the point at 50 or less vitality, on its feet, where a
   special may start, outside the round's end states. The match's per-player byte the shed
   also looks at is taken as met. */
static bool shed_ok(PlayerWork* p, const Local* l)
{
    if (l->shed_over || l->shed || p->vital > 50) return false;
    if (!sp_ok_ck(p)) return false;
    if (p->posture == 2 || p->posture == 3) return false;
    if (vs_sys_work.state == 5 || vs_sys_work.state == 6) return false;
    return p->team_pos == 0;
}
static s32 pl37_main(PlayerWork* p)
{
    Local* l = local(p);
    if (!shed_ok(p, l)) return 0;
    l->shed = 1;
    l->pulse_step = 0;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = SP_SHINE;
    act_st_set(p, ACT_HYPER);
    pls37_00_set2(p, 16, 0);
    return 0;
}

/* All but shed, which the shed state's object keeps. */
static void pl37_tlocal_init(PlayerWork* p)
{
    static const u8 keep[] = {LOCAL_SHED};
    std_tlocal_clr(p, keep, sizeof keep);
}

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl37_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl37_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl37_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The normals' own phases (the engine's step has moved the fighter already). */
static void stand_lk_move(PlayerWork* p)
{
    if (p->frame.flag) {
        p->pos[0] += fx(p, static_cast<s8>(p->frame.flag));
        p->frame.flag = 0;
    }
    chr_nml_plain(p);
}

static void stand_hp_move(PlayerWork* p)
{
    pl_smoke_set(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 0x01) {
        p->spd[0] = fx(p, -16.666666f);
        p->acc[0] = fx(p, 0.833359f);
    }
    if (p->frame.flag & 0x02) pls37_00_set(p, 9, 2);
    p->frame.flag = 0;
    if (p->spd[0] * p->acc[0] > 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    if (moved & 0x80) {
        p->pos[0] += chr_fwd(p, 66.666664f);
        pl_stand_ret(p);
    }
}

/* The hop of the medium kicks and the kick launcher: the take-off on the action flag, sparks
   and a second attack on the hop's bits, standing at the landing. */
static void hop_land(PlayerWork* p)
{
    if (p->pos[1] > p->floor_y) return;
    p->pos[1] = p->floor_y;
    chr_stand_stop(p);
}
static void hop_bits(PlayerWork* p, u8 ef1, u8 ef2, u8 atck)
{
    const u8 f = p->frame.flag;
    if (f & 0x02) pls37_00_set(p, 9, ef1);
    if (f & 0x04) pls37_00_set(p, 9, ef2);
    if (f & 0x08) chr_arm(p, atck);
    p->frame.flag = 0;
}
static void stand_mk_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 0) {
        if (!sig_end(p, moved, 0xFF, true)) return;
        p->routine_no[3] = 1;
        p->spd[0] = fx(p, -9.583333f);
        p->acc[0] = fx(p, 0.104167f);
        p->spd[1] = 11.785714f;
        p->acc[1] = -0.636161f;
        return;
    }
    hop_bits(p, 8, 9, PL37_ATCK_STAND_MK2);
    hop_land(p);
}
/* The crouching medium kick's and the launcher's hop; the start leaves the flag, so that the
   same frame's hop bits act too. */
static void kick_hop(PlayerWork* p, u8 atck)
{
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 0) {
        if (!sig_end(p, moved, 0xFF, false)) return;
        p->routine_no[3] = 1;
        p->spd[0] = fx(p, -6.25f);
        p->acc[0] = fx(p, 0.104167f);
        p->spd[1] = 16.071428f;
        p->acc[1] = -0.904018f;
    }
    hop_bits(p, 0, 1, atck);
    hop_land(p);
}
static void crouch_mk_move(PlayerWork* p)
{
    kick_hop(p, PL37_ATCK_CROUCH_MK2);
}

/* A slide's last phase: the dust, then standing still at the animation's end. */
static void slide_end(PlayerWork* p)
{
    pl_smoke_set(p);
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}

/* The standing heavy kick: a jump, a dive on the flag, a slide on the landing. */
static void stand_hk_move(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        p->spd[0] = fx(p, -6.25f);
        p->acc[0] = fx(p, 0.104167f);
        p->spd[1] = 20.357141f;
        p->acc[1] = -1.037946f;
        [[fallthrough]];
    case 1: {
        const u8 moved = pl_char_move(p);
        if (!sig_end(p, moved, 0xFF, false)) return;
        p->routine_no[3] = 2;
        p->spd[0] = fx(p, -15.0f);
        p->acc[0] = fx(p, 0.104167f);
        p->spd[1] = -9.642857f;
        p->acc[1] = -0.133929f;
        return;
    }
    case 2:
        pl_char_move(p);
        if (p->pos[1] > p->floor_y) return;
        chr_floor_hold(p);
        p->spd[0] = fx(p, -9.166666f);
        p->acc[0] = fx(p, 0.273438f);
        pl_char_set(p, PL37_SET_STAND_K, PL37_STAND_HK_LAND);
        p->routine_no[3] = 3;
        return;
    default:
        slide_end(p);
        return;
    }
}

/* The crouching heavy kick: a slide of 25 frames from the flag, then its end. */
static void crouch_hk_move(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        pl_voice_req(p, 28);
        pl_se_req(p, 0x16);
        p->routine_no[3] = 1;
        [[fallthrough]];
    case 1: {
        const u8 moved = pl_char_move(p);
        if (!sig_end(p, moved, 0xFF, false)) return;
        p->routine_no[3] = 2;
        p->spd[0] = fx(p, -15.0f);
        p->acc[0] = fx(p, 0.442708f);
        p->timer = 24;
        return;
    }
    case 2:
        pl_smoke_set(p);
        pl_char_move(p);
        if (p->timer-- > 0) return;
        pl_char_set(p, PL37_SET_CROUCH_K, PL37_CROUCH_HK_END);
        p->routine_no[3] = 3;
        return;
    default:
        slide_end(p);
        return;
    }
}

static void jump_mk_move(PlayerWork* p)
{
    if (p->frame.flag & 0x02) {
        p->frame.flag = 0;
        pls37_00_set(p, 9, 5);
    }
    chr_nml_plain(p);
}

/* The jump heavy kick: with down held high enough, the dive, hitting up to three times. The
   kick clears the super jump and the kick allowance. */
static void jump_hk_move(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        p->sjump = 0;
        p->air_atck &= 0x0F;
        if ((p->atck_lever & C_D) && p->pos[1] > p->floor_y + 137.14285f) {
            p->routine_no[2] = 1;
            p->timer = 2;
            p->timer2 = 2;
            chr_arm(p, PL37_ATCK_DIVE);
            pl_char_set(p, PL37_SET_CMD, PL37_CMD_DIVE);
        } else {
            p->routine_no[2] = 0;
        }
    }
    const u8 moved = pl_char_move(p);
    if (p->routine_no[2] == 0) {
        hop_bits(p, 6, 7, PL37_ATCK_JUMP_HK2);
    } else {
        if (p->frame.flag & 0x01) {
            p->frame.flag = 0;
            p->spd[0] = fx(p, -11.666666f);
            p->spd[1] = -12.857142f;
            p->acc[0] = p->acc[1] = 0.0f;
        }
        if (p->hit_flag && p->timer2-- <= 0) {
            p->timer2 = 2;
            if (p->timer > 0) {
                p->timer--;
                chr_arm(p, PL37_ATCK_DIVE);
            }
        }
    }
    if (moved & 0x80) chr_neutral(p);
}

static s32 pl37_dash(PlayerWork* p)
{
    if (p->routine_no[2] == 0 && p->routine_no[3] == 0) pl_voice_req(p, 3);
    return chr_dash(p, &dash);
}

static s32 pl37_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

/* The entrance: riding the machine in from behind and above, a wait, then the pilot jumps
   off onto the x the fight gave it while the machine flies away. */
static s32 pl37_appear(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        l->land_x = static_cast<s16>(p->pos[0]);
        l->appear_on = 1;
        l->jump_off = 0;
        p->disp_on = 1;
        p->pos[0] -= chr_fwd(p, 173.33333f);
        p->pos[1] += 480.0f;
        p->acc[0] = p->acc[1] = 0.0f;
        p->spd[1] = -5.357142f;
        p->spd[0] = chr_fwd(p, 4.479167f);
        pl_char_set(p, PL37_SET_APPEAR, PL37_APPEAR_FALL);
        pls37_00_set(p, 0, 0);
        return 0;
    case 1:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y + 205.71428f) return 0;
        p->pos[1] = p->floor_y + 205.71428f;
        p->routine_no[2] = 2;
        p->timer = 64;
        return 0;
    case 2:
        pl_char_move(p);
        if (--p->timer > 0) return 0;
        p->routine_no[2] = 3;
        p->spd[0] = chr_fwd(p, -0.573934f);
        p->acc[0] = chr_fwd(p, -0.039063f);
        p->spd[1] = 16.339285f;
        p->acc[1] = -0.904018f;
        pl_char_set(p, PL37_SET_APPEAR, PL37_APPEAR_JUMP);
        return 0;
    case 3: {
        const u8 moved = pl_char_move(p);
        /* Held while bit 0 lasts; the animation's end stands for its clearing. */
        if ((p->frame.flag & 0x01) && !(moved & 0x80)) return 0;
        if (p->frame.flag & 0x02) {
            p->frame.flag = static_cast<u8>(p->frame.flag & ~0x02);
            l->jump_off = 1;
        }
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return 0;
        l->jump_off = 1;
        p->pos[1] = p->floor_y;
        p->pos[0] = l->land_x;
        chr_speeds_clr(p);
        pl_land_ef_set(p);
        pl_char_set(p, PL37_SET_JUMP, PL37_JUMP_LAND);
        p->routine_no[2] = 4;
        return 0;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) return 0;
        l->appear_on = 0;
        p->routine_no[1]++;
        return 0;
    }
}

/* The win poses by the win kind; a won knock-out picks its pose by the button held on the raw
   pad word, or at random, never the walk against the final boss's forms. */
static u8 win_pick(PlayerWork* p)
{
    const PlayerWork* o = p->opp;
    if (o && o->kind >= 0x18 && o->kind <= 0x1A) return Rnd() & 1;
    const u8 held = p->cpu ? 0 : chr_win_held(p); /* the punches 5 and 6, the partner 7 */
    if (held >= 5 && held <= 7) return static_cast<u8>(held - 5);
    const u8 r = Rnd() & 3;
    return r >= 2 ? 2 : r;
}
static void win_ko(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->param2 = win_pick(p);
        switch (p->param2) {
        case 0:
            pl_char_set(p, PL37_SET_WIN, PL37_WIN_0);
            p->timer = 60;
            break;
        case 1:
            pl_char_set(p, PL37_SET_WIN, PL37_WIN_LEAP);
            break;
        default:
            pl_char_set(p, 0, 2);
            p->spd[0] = fx(p, -5.0f);
            p->acc[0] = 0.0f;
            break;
        }
        return;
    }
    switch (p->param2) {
    case 0:
        p->timer--;
        pl_char_move(p);
        return;
    case 1:
        if (p->routine_no[3] == 0) {
            if (p->frame.flag) {
                p->routine_no[3] = 1;
                p->posture = 2;
                p->sjump = 0;
                p->air_act_used = p->wall_jump_cnt = p->air_jump = 0;
                p->air_atck = 0x11;
                p->timer = 32;
                p->spd[0] = fx(p, -10.0f);
                p->acc[0] = fx(p, 0.208333f);
                p->spd[1] = 8.571428f;
                p->acc[1] = -0.267857f;
            }
            pl_char_move(p);
            return;
        }
        if (p->routine_no[3] == 1) {
            if (p->timer-- <= 0) {
                p->routine_no[3] = 2;
                return;
            }
            pl_char_move(p);
            chr_motion(p);
        }
        return;
    default:
        if (p->routine_no[3] == 0) {
            pl_char_move(p);
            chr_motion_x(p);
            if (p->dist <= 53.333332f) {
                p->routine_no[3] = 1;
                chr_speeds_clr(p);
                pl_char_set(p, PL37_SET_WIN, PL37_WIN_WALK_END);
            }
            return;
        }
        pl_char_move(p);
        return;
    }
}
static void win_time(PlayerWork* p, u8 no)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL37_SET_WIN, no);
        return;
    }
    pl_char_move(p);
}
static s32 pl37_win(PlayerWork* p)
{
    if (pl_win_end_ck(p)) {
        chr_neutral(p);
        return 0;
    }
    switch (p->param) {
    case 0:
        win_ko(p);
        return 0;
    case 2:
        win_time(p, PL37_WIN_0);
        return 0;
    default:
        win_time(p, PL37_WIN_TIME_LOSE);
        return 0;
    }
}

static s32 pl37_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl37_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl37_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* The launchers: a punch lunges, a kick hops on the kick hop's steps. */
static s32 pl37_upper(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        pl_brake_set(p);
        pl_gauge_add(p, 5);
        if (p->atck_kick == 0) {
            p->routine_no[2] = 1;
            p->posture = 0;
            chr_arm(p, PL37_ATCK_UPPER_P);
            pl_char_set(p, PL37_SET_CMD, PL37_CMD_UPPER_P);
            pl_se_req(p, 0x15);
        } else {
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            p->posture = 1;
            chr_arm(p, PL37_ATCK_UPPER_K);
            pl_char_set(p, PL37_SET_CMD, PL37_CMD_UPPER_K);
        }
        return 0;
    }
    if (p->atck_type == 3) pl_smoke_set(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (p->routine_no[2] == 1) {
        chr_play_stand(p);
        return 0;
    }
    kick_hop(p, PL37_ATCK_UPPER_HOP);
    return 0;
}

static s32 pl37_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl37_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static s32 pl37_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &team_zero);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_KICK = 0, TH_PUNCH = 1, TH_CRUSH = 2, TH_AIR = 3, TH_CYCLONE = 4, TH_KINDS = 5 };

/* A heavy button with the lever to a side: standing a punch or a kick, in the air a punch (at
   any height); a crouch never throws. */
static PlayerWork* pl37_catch_ck(PlayerWork* p)
{
    const u8 kind2 = (p->atck_lever >> 10) & 3;
    if (!kind2 || chr_sw_lv(p) != 1) return nullptr;
    if (p->posture == 0) {
        PlayerWork* v = pl_catch_ck(p);
        if (v) p->throw_attr = p->atck_kick ? TH_KICK : TH_PUNCH;
        return v;
    }
    if (p->posture == 2 && p->atck_kick == 0) {
        PlayerWork* v = pl_catch_ck(p);
        if (v) p->throw_attr = TH_AIR;
        return v;
    }
    return nullptr;
}

/* A lever back turns the thrower round (not the victim). */
static void lever_turn(PlayerWork* p)
{
    if (p->atck_lever & C_B) {
        chr_turn(p);
    }
}
static void catch_common(PlayerWork* p)
{
    catch_gauge_add(p);
    p->catch_cnt = 10;
}
static void pl37_catch_set(PlayerWork* p, PlayerWork* v)
{
    Local* l = local(p);
    p->routine_no[2] = p->routine_no[3] = 0;
    switch (p->throw_attr & 0x3F) {
    case TH_KICK: {
        static const f32 ofs[3] = {-85.0f, 53.571426f, 0.0f};
        catch_common(p);
        lever_turn(p);
        pl_char_set(p, PL37_SET_THROW, PL37_TH_KICK);
        chr_speeds_clr(p);
        nage_hit_set(p, ofs);
        hold_renda_set(v, 16);
        catch_renda_set(p, 1);
        p->timer = 48;
        pl_char_move(p);
        v->pos[1] = v->floor_y;
        return;
    }
    case TH_PUNCH:
    case TH_AIR: {
        static const f32 ofs_p[3] = {-20.0f, 180.0f, 0.0f};
        static const f32 ofs_a[3] = {-20.0f, 184.28571f, 0.0f};
        const bool air = (p->throw_attr & 0x3F) == TH_AIR;
        catch_common(p);
        if (!air) lever_turn(p);
        pl_char_set(p, PL37_SET_THROW, air ? PL37_TH_AIR : PL37_TH_PUNCH);
        p->spd[1] = p->acc[1] = 0.0f;
        l->throw_slam = 0;
        p->spd[0] = fx(p, -15.0f);
        p->acc[0] = fx(p, -0.208333f);
        nage_hit_set(p, air ? ofs_a : ofs_p);
        return;
    }
    case TH_CRUSH: {
        static const f32 ofs[3] = {-106.666664f, 102.85714f, 0.0f};
        catch_common(p);
        pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH);
        chr_speeds_clr(p);
        nage_hit_set(p, ofs);
        scr_excep_set(p, 1, 1);
        return;
    }
    default:
        return;
    }
}

/* A release: the victim hit by the thrower with attack atck and the reaction kind (0xFF: its
   reaction left as it is). */
static void release(PlayerWork* p, PlayerWork* v, u8 atck, u8 kind, bool turn)
{
    chr_throw_mark(p, v, kind, atck, kind == 0xFF ? THROW_MARK_KIND_KEPT : 0);
    p->atck_no = atck;
    if (turn) v->face = p->face ^ 1;
}

static void throw_stand(PlayerWork* p)
{
    p->throwing = 0;
    pl_stand_ret(p);
}
/* A throw's fall after its hop: moving on unflagged frames (the animation's end stands for
   the clearing) until the floor, then still on it with landing dust and the landing
   animation no; 1 on the landing. */
static bool throw_land(PlayerWork* p, u8 moved, u32 no)
{
    if (chr_flag_held(p, moved)) return false;
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return false;
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
    pl_char_set(p, PL37_SET_THROW, no);
    pl_land_ef_set(p);
    return true;
}

/* The kick throw: pounding on each flag, faster while the thrower mashes, until its time is
   out or the victim mashed free; then a hop back. */
static void nml_k_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0: {
        pl_char_move(p);
        if (catch_renda_ck(p)) p->frame.time = 1;
        if (v && hold_renda_ck(v)) p->timer = 0;
        if (chr_sig(p)) {
            static const f32 mark[2] = {-43.333332f, 27.857141f};
            catch_hit_mark_set(p, mark);
            hit_se_req(p, 2);
            if (v) release(p, v, PL37_ATCK_KICK_THROW, 0xFF, true);
            catch_damage(p);
            p->catch_cnt = 8;
        }
        if (p->timer-- > 0) return;
        if (v) release(p, v, PL37_ATCK_KICK_THROW, 3, false);
        p->spd[0] = fx(p, 7.916667f);
        p->acc[0] = fx(p, -0.052083f);
        p->spd[1] = 11.785714f;
        p->acc[1] = -0.636161f;
        pl_char_set(p, PL37_SET_THROW, PL37_TH_KICK_FLY);
        p->routine_no[2] = 1;
        return;
    }
    case 1: {
        const u8 moved = pl_char_move(p);
        /* The fall moves on unflagged frames; the animation's end stands for the clearing. */
        if (throw_land(p, moved, PL37_TH_KICK_LAND)) p->routine_no[2] = 2;
        return;
    }
    default:
        if (pl_char_move(p) & 0x80) throw_stand(p);
        return;
    }
}

/* The punch throws: carried forward to the screen edge, or until the machine has come in
   from the edge in front; then the slam and a hop back. */
static void punch_catch(PlayerWork* p, bool air)
{
    Local* l = local(p);
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0: {
        const u8 moved = pl_char_move(p);
        if (!sig_end(p, moved, 0xFF, false)) return;
        p->routine_no[2] = 1;
        pls37_00_set(p, 15, 0);
        return;
    }
    case 1: {
        pl_char_move(p);
        chr_motion_x(p);
        const bool at_edge =
            edge_front(p) || (p->face ? p->pos[0] >= scr_work.right : p->pos[0] <= scr_work.left);
        if (at_edge) l->throw_slam = 1;
        if (!l->throw_slam) return;
        if (v) release(p, v, air ? PL37_ATCK_AIR_THROW : PL37_ATCK_PUNCH_THROW, 1, true);
        p->catch_cnt = 8;
        scr_quake_set(3);
        pl_voice_req(p, 30);
        p->routine_no[2] = 2;
        return;
    }
    case 2:
        p->spd[0] = fx(p, 9.583333f);
        p->acc[0] = fx(p, -0.052083f);
        p->spd[1] = 11.785714f;
        p->acc[1] = -0.636161f;
        pl_char_set(p, PL37_SET_THROW, air ? PL37_TH_AIR_JUMP : PL37_TH_PUNCH_JUMP);
        if (air) p->timer = 32;
        p->routine_no[2] = 3;
        return;
    case 3: {
        const u8 moved = pl_char_move(p);
        if (air) {
            chr_motion(p);
            if (p->timer-- > 0) return;
            p->throwing = 0;
            pl_jump_ret(p);
            return;
        }
        if (throw_land(p, moved, PL37_TH_PUNCH_LAND)) p->routine_no[2] = 4;
        return;
    }
    default:
        if (pl_char_move(p) & 0x80) throw_stand(p);
        return;
    }
}
static void nml_p_catch(PlayerWork* p)
{
    punch_catch(p, false);
}
static void jump_p_catch(PlayerWork* p)
{
    punch_catch(p, true);
}

/* The crush throw: a run to the wall in front, up it, across the top, down the back wall,
   back to the front wall and the throw. While on the walls the edge clamp leaves the
   thrower alone. */
static void crush_c_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    const u8 moved = pl_char_move(p);
    switch (p->routine_no[2]) {
    case 0:
        if (!sig_end(p, moved, 0xFF, false)) return;
        p->routine_no[2] = 1;
        p->spd[0] = chr_fwd(p, 26.666666f);
        scr_quake_set(3);
        pls37_00_set(p, 8, 0);
        pl_se_req(p, 41);
        return;
    case 1:
        chr_motion_x(p);
        if (!edge_front(p)) return;
        p->routine_no[2] = 2;
        p->wall_off = 3;
        p->spd[1] = 30.0f;
        pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH_UP);
        scr_quake_set(3);
        pl_se_req(p, 47);
        pls37_00_set(p, 8, 1);
        return;
    case 2:
        p->wall_off = 3;
        chr_motion_y(p);
        if (p->pos[1] < scr_work.top) return;
        p->routine_no[2] = 3;
        p->pos[1] = p->floor_y + 480.0f;
        p->spd[1] = p->acc[1] = 0.0f;
        pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH_TOP);
        p->spd[0] = chr_fwd(p, -26.666666f);
        scr_quake_set(3);
        pl_se_req(p, 47);
        pls37_00_set(p, 8, 2);
        return;
    case 3:
        chr_motion_x(p);
        if (!edge_back(p)) return;
        p->routine_no[2] = 4;
        p->wall_off = 3;
        p->spd[0] = 0.0f;
        p->spd[1] = -30.0f;
        pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH_DOWN);
        scr_quake_set(3);
        pl_se_req(p, 47);
        pls37_00_set(p, 8, 3);
        return;
    case 4:
        p->wall_off = 3;
        chr_motion_y(p);
        if (p->pos[1] > p->floor_y) return;
        p->pos[1] = p->floor_y;
        p->spd[1] = 0.0f;
        p->routine_no[2] = 5;
        pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH_STOP);
        p->spd[0] = chr_fwd(p, 26.666666f);
        scr_quake_set(3);
        pl_se_req(p, 47);
        pls37_00_set(p, 8, 0);
        return;
    case 5:
        chr_motion_x(p);
        if (!edge_front(p)) return;
        p->routine_no[2] = 6;
        chr_speeds_clr(p);
        pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH_THROW);
        pl_se_req(p, 47);
        return;
    case 6:
        if (!(moved & 0x80)) return;
        if (v) release(p, v, PL37_ATCK_CRUSH_THROW, 1, false);
        scr_quake_set(3);
        pl_se_req(p, 48);
        p->routine_no[2] = 7;
        pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH_FALL);
        p->spd[0] = fx(p, 9.583333f);
        p->acc[0] = fx(p, -0.052083f);
        p->spd[1] = 11.785714f;
        p->acc[1] = -0.636161f;
        scr_excep_set(p, 0, 0);
        return;
    case 7:
        p->push_off = 1;
        if (throw_land(p, moved, PL37_TH_CRUSH_LAND)) p->routine_no[2] = 8;
        return;
    default:
        if (moved & 0x80) throw_stand(p);
        return;
    }
}
static void cyclone_c_catch(PlayerWork*) {}
static void catch_none(PlayerWork* p)
{
    if (p->posture == 2) {
        p->throwing = 0;
        pl_jump_ret(p);
        return;
    }
    throw_stand(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_k_catch, nml_p_catch, crush_c_catch, jump_p_catch,
                                           cyclone_c_catch};

static s32 pl37_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, catch_none)(p);
    return 0;
}

/* The thrown fighter of the spin hold: a swing to and fro, a rise, then the drop. */
static void em_y_ck(PlayerWork* v)
{
    if (v->pos[1] > v->floor_y + 548.5714f) v->pos[1] = v->floor_y + 548.5714f;
}
static void em_x_ck(PlayerWork* v, Local* l)
{
    if (l->swing_dir == 0 && v->pos[0] > l->swing_x) {
        v->spd[0] = -l->swing_spd;
        v->acc[0] = -v->acc[0];
        l->swing_dir = 1;
    }
    if (l->swing_dir == 1 && v->pos[0] < l->swing_x) {
        v->spd[0] = l->swing_spd;
        v->acc[0] = -v->acc[0];
        l->swing_dir = 0;
    }
}
static void em_init(PlayerWork* p, PlayerWork* v, Local* l)
{
    (void)p;
    v->spd[0] = -40.0f;
    v->acc[0] = 13.333333f;
    v->spd[1] = 4.285714f;
    v->acc[1] = 0.008371f;
    l->swing_dir = 0;
    l->swing_x = static_cast<s16>(v->pos[0]);
    l->swing_spd = v->spd[0];
    l->swing_cnt = 32;
    pl_char_set(v, PL37_SET_DAMAGE, PL37_SWING);
    v->routine_no[2]++;
}
static void em_swing(PlayerWork* p, PlayerWork* v, Local* l)
{
    v->frame.time = 1;
    pl_char_move(v);
    chr_motion(v);
    em_y_ck(v);
    em_x_ck(v, l);
    if (l->swing_cnt == 0 || --l->swing_cnt == 0) {
        l->swing_cnt = 32;
        v->prio_bucket = static_cast<s8>(p->prio_bucket + 1);
        v->routine_no[2]++;
    }
}
static void em_rise(PlayerWork* p, PlayerWork* v, Local* l)
{
    v->frame.time = 1;
    pl_char_move(v);
    v->pos[0] = p->pos[0];
    chr_motion_y(v);
    em_y_ck(v);
    if (l->swing_cnt-- != 0) return;
    v->routine_no[2]++;
    v->spd[0] = v->acc[0] = v->acc[1] = 0.0f;
    v->spd[1] = 17.142857f;
    v->pos[0] = p->pos[0];
    v->pos[1] -= 34.285713f;
}
static void em_drop(PlayerWork* p, PlayerWork* v, Local*)
{
    pl_char_move(v);
    v->pos[0] = p->pos[0];
    em_y_ck(v);
}
static void em_none(PlayerWork*, PlayerWork*, Local*) {}
typedef void EmFn(PlayerWork* p, PlayerWork* v, Local* l);
static EmFn* const cyclone_em_jmp[4] = {em_init, em_swing, em_rise, em_drop};

/* Places the thrown fighter each frame. The spin hold's steps are picked by the victim's
   routine byte 2, which the engine's thrown states write too: a value past the table does
   nothing that frame. */
static void pl37_hold(PlayerWork* p, PlayerWork* v)
{
    switch (p->throw_attr & 0x3F) {
    case TH_KICK:
        catch_em_pos_set1(p, v);
        return;
    case TH_CYCLONE:
        CHR_PICK_DATA(cyclone_em_jmp, v->routine_no[2], em_none)(p, v, local(p));
        return;
    default:
        catch_pos_set(p, v);
        return;
    }
}

/* ---- the special moves --------------------------------------------------------------------- */

/* The specials' standing opening: facing the opponent, the colour reset, the start flash, at
   rest on the floor. */
static void sp_open(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
    chr_land(p, 0, LAND_STOP);
}
/* A hyper's first phase: the special's opening with the delayed hyper's freeze, the attack
   armed and the animation started; the phase byte given moves on. */
static void hyper_open(PlayerWork* p, u8 atck, u8 no, u8* phase)
{
    (*phase)++;
    pl_color_set(p, 0);
    chr_hyper_init(p, atck, PL37_SET_HYPER, no, HYI_GROUND);
}

/* The hyper steps: the delayed-hyper freeze at the start, kept every frame (the window too in
   the start phase), dropped just before the flash; closed on the last active frame. */
static void hyper_hold(PlayerWork* p, bool start)
{
    chr_hyper_keep(p);
    if (start) chr_freeze_keep(p);
}
static s32 hyper_go(PlayerWork* p, f32 ox, f32 oy)
{
    chr_freeze_clr(p);
    return chr_hyper_start(p, ox, oy, 1);
}

/* The typhoon: a charged rush that hits again every 8 frames after a hit, alternating two
   attacks, until the edge in front or its count runs out. The counts come from the first
   frames' flags, read signed; one at or below 0 ends its phase at its first test. */
static void typhoon_wait(PlayerWork* p);
static void typhoon_init(PlayerWork* p)
{
    Local* l = local(p);
    const u8 k = chr_sw_lv(p);
    sp_open(p);
    pl_gauge_add(p, 5);
    l->rehit_time = l->rehit_wait = l->rush_on = l->rehit_alt = 0;
    chr_arm(p, static_cast<u8>(PL37_ATCK_TYPHOON + 2 * k));
    pl_char_set(p, PL37_SET_SPEC, PL37_SP_TYPHOON + k);
    p->timer = flag_count(p);
    typhoon_wait(p);
}
static void typhoon_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    const u8 k = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_char_set(p, PL37_SET_SPEC, PL37_SP_TYPHOON_DASH + k);
    p->timer = flag_count(p);
    const f32* s = CHR_ROW(typhoon_spd_tbl, k);
    p->spd[0] = fx(p, s[0]);
    p->acc[0] = fx(p, s[1]);
}
static void typhoon_stop(PlayerWork* p, Local* l, u8 k)
{
    p->routine_no[2]++;
    l->rush_on = 0;
    pl_char_set(p, PL37_SET_SPEC, PL37_SP_TYPHOON_END + k);
    pls37_00_set(p, 1, 0);
}
static void typhoon_dash(PlayerWork* p)
{
    Local* l = local(p);
    const u8 k = chr_sw_lv(p);
    /* A flagged frame holds the rush where it is (the animation's end stands for the
       clearing); its count runs on, so that data flagged on every frame still ends it. */
    if (chr_flag_held(p, pl_char_move(p))) {
        if (p->timer-- <= 0) typhoon_stop(p, l, k);
        return;
    }
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        l->rush_on = 1;
        pls37_00_set(p, 7, 0);
    }
    if (l->rehit_time && --l->rehit_time == 0) {
        l->rehit_wait = 0;
        const bool alt = l->rehit_alt;
        l->rehit_alt ^= 1;
        chr_arm(p, static_cast<u8>((alt ? PL37_ATCK_TYPHOON2 : PL37_ATCK_TYPHOON) + 2 * k));
    }
    if (p->hit_flag && !l->rehit_wait) {
        l->rehit_wait = 1;
        l->rehit_time = 8;
    }
    chr_motion_x(p);
    if (!edge_front(p) && p->timer-- > 0) return;
    typhoon_stop(p, l, k);
}
static void sp_end_stand(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
static ChrFn* const typhoon_jmp[] = {typhoon_init, typhoon_wait, typhoon_dash, sp_end_stand};
static void sp_typhoon(PlayerWork* p)
{
    CHR_PICK(typhoon_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The flash colours' step: one every 5 frames, up to the fifth; none while shed. */
static void flash_step(PlayerWork* p, Local* l)
{
    if (l->shed) return;
    if (l->flash_gap) {
        l->flash_gap--;
        return;
    }
    l->flash_gap = 4;
    ef_color_set(p, 0, p->col_no * 6 + 36 + l->flash_step, 1);
    if (l->flash_step <= 3) l->flash_step++;
}

/* The dynamite: ten sparks fanned out on the frame that names them, the flash steps while
   the frames say so. */
static void dynamite_move(PlayerWork* p);
static void dynamite_init(PlayerWork* p)
{
    const u8 k = chr_sw_lv(p);
    sp_open(p);
    pl_gauge_add(p, 5);
    p->posture = 1;
    chr_arm(p, static_cast<u8>(PL37_ATCK_DYNAMITE + 2 * k));
    pl_char_set(p, PL37_SET_SPEC, PL37_SP_DYNAMITE + k);
    p->timer = 16;
    dynamite_move(p);
}
static void dynamite_move(PlayerWork* p)
{
    Local* l = local(p);
    const u8 moved = pl_char_move(p);
    u8& f = p->frame.flag;
    if (f & 0x01) {
        f &= static_cast<u8>(~0x01);
        if (!l->shed) ef_color_set(p, 0, p->col_no * 6 + 41, 1);
        pls37_00_set(p, 2, 0);
    }
    if (f & 0x02) {
        f &= static_cast<u8>(~0x02);
        pl_color_set(p, 0);
        pls37_00_set(p, 3, 0);
    }
    if (f & 0x10) {
        f &= static_cast<u8>(~0x10);
        for (s32 i = 0; i < 10; i++) shl37_00_set(p, 0, i);
    }
    if (f & 0x08) {
        f &= static_cast<u8>(~0x08);
        l->flash_step = l->flash_gap = 0;
        pls37_00_set(p, 6, 0);
    }
    /* Bit 2 stays: it steps the flash and counts on every frame it lasts. The animation's
       end stands for data that never gives it. */
    if (!(f & 0x04) && !(moved & 0x80)) return;
    flash_step(p, l);
    if (--p->timer > 0 && !(moved & 0x80)) return;
    p->routine_no[2]++;
    pl_color_set(p, 0);
    pl_char_set(p, PL37_SET_SPEC, PL37_SP_DYNAMITE_END + chr_sw_lv(p));
}
static void dynamite_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const dynamite_jmp[] = {dynamite_init, dynamite_move, dynamite_end};
static void sp_dynamite(PlayerWork* p)
{
    CHR_PICK(dynamite_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The crush: a running grab; a fighter it reaches goes up the walls with it. */
static void crush_move(PlayerWork* p);
static void crush_init(PlayerWork* p)
{
    sp_open(p);
    pl_gauge_add(p, 5);
    p->spd[0] = fx(p, -13.333333f);
    p->acc[0] = fx(p, 0.625f);
    chr_arm(p, PL37_ATCK_CRUSH);
    pl_char_set(p, PL37_SET_THROW, PL37_TH_CRUSH_RUN);
    crush_move(p);
}
static void crush_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 0x01) chr_motion_x(p);
    if ((p->frame.flag & 0x02) || (moved & 0x80)) {
        chr_speeds_clr(p);
        p->routine_no[2]++;
        return;
    }
    if (!pl_sp_catch_ck(p)) return;
    PlayerWork* v = chr_fighter(hit_w(p) ? hit_w(p)->hit_wk.get() : nullptr);
    if (!v) return;
    chr_speeds_clr(v);
    p->throw_attr = 0xC2;
    v->routine_no[2] = v->routine_no[3] = 0;
    pl_catch_set(p, v);
}
static ChrFn* const crush_jmp[] = {crush_init, crush_move, dynamite_end};
static void sp_crush(PlayerWork* p)
{
    CHR_PICK(crush_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the gunfire vehicle ------------------------------------------------------------------- */

/* The vehicle's rounds on the super's count: bullets every other frame, sparks every fourth,
   flames every eighth once a hit connected. */
static void vulcan_bullets(PlayerWork* p)
{
    if ((p->timer & 1) == 0) shl37_01_set2(p, 2, 0);
    if ((p->timer & 15) == 0) pl_voice_req(p, 31);
}
static void vulcan_flames(PlayerWork* p, Local* l)
{
    if ((p->timer & 7) != 0) return;
    shl37_01_set2(p, 7, l->flame_alt);
    l->flame_alt ^= 1;
}
static void vulcan_sparks(PlayerWork* p, Local* l)
{
    if (l->flame_on)
        vulcan_flames(p, l);
    else if ((p->timer & 3) == 0)
        shl37_01_set2(p, 3, 0);
}
/* A connecting hit: a clean hit on the opposing point, which is in its damage state. */
static bool vulcan_stand_ck(PlayerWork* p)
{
    if (!p->hit_flag || (p->hit_flag & 0x11)) return false;
    const HitWork* h = hit_w(p);
    const Work* t = h ? h->hit_wk.get() : nullptr;
    const PlayerWork* v = t && t->list_no == 0 ? static_cast<const PlayerWork*>(t) : nullptr;
    return v && v->team_pos == 0 && !(v->status & 0x07000000) && v->routine_no[1] == 3;
}
/* A hyper whose vehicle or machine the pool refused: it stands, at the next frame when the
   refusal came on its first (so that the hyper is seen to have started). */
static void hyper_refused(PlayerWork* p, u8 quit, bool first)
{
    chr_hyper_close(p);
    if (first) {
        p->routine_no[2] = quit;
        return;
    }
    pl_stand_ret(p);
}
static void hyper_quit(PlayerWork* p)
{
    pl_stand_ret(p);
}
enum { VULCAN_QUIT = 3, VEKKRA_QUIT = 6 };
static void vulcan_try(PlayerWork* p, bool first)
{
    Local* l = local(p);
    hyper_hold(p, true);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 0x02) {
        p->frame.flag = static_cast<u8>(p->frame.flag & ~0x02);
        pls37_00_set2(p, 13, 0);
    }
    if (!sig_end(p, moved, 0x01, false)) return;
    p->routine_no[2]++;
    if (!hyper_go(p, -5.0f, 186.42856f)) return;
    Work* v = shl37_01_set(p, 0, 0);
    chr_link_set(&l->vehicle, v);
    if (!v) {
        hyper_refused(p, VULCAN_QUIT, first);
        return;
    }
    l->ride_on = 1;
    scr_excep_set(p, 1, 1);
    p->timer = 80;
}
static void vulcan_start(PlayerWork* p)
{
    vulcan_try(p, false);
}
static void vulcan_init(PlayerWork* p)
{
    Local* l = local(p);
    hyper_open(p, PL37_ATCK_VULCAN, PL37_HY_VULCAN, &p->routine_no[2]);
    l->ride_on = l->hit_branch = l->rehit_time = l->rehit_wait = 0;
    l->burn_on = l->flame_on = l->flame_alt = 0;
    vulcan_try(p, true);
}
static void miss_rise(PlayerWork* p, Local* l)
{
    p->timer--;
    vulcan_bullets(p);
    if (vulcan_stand_ck(p)) l->flame_on = 1;
    vulcan_sparks(p, l);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    l->return_x = static_cast<s16>(p->pos[0]);
    p->spd[1] = 17.142857f;
    p->acc[1] = -0.267857f;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_UP);
}
static void miss_up(PlayerWork* p, Local* l)
{
    p->timer--;
    vulcan_bullets(p);
    if (vulcan_stand_ck(p)) l->flame_on = 1;
    vulcan_sparks(p, l);
    if (!p->frame.flag) chr_motion_y(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_RIDE);
    chr_speeds_clr(p);
}
static void miss_ride(PlayerWork* p, Local* l)
{
    p->timer--;
    vulcan_bullets(p);
    if (vulcan_stand_ck(p)) l->flame_on = 1;
    vulcan_sparks(p, l);
    if (const Work* v = chr_link_get(&l->vehicle)) {
        p->pos[0] = v->pos[0];
        p->pos[1] = v->pos[1];
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->disp_on = 0;
}
static void miss_fire(PlayerWork* p, Local* l)
{
    vulcan_bullets(p);
    if ((p->timer & 3) == 0) shl37_01_set2(p, 3, 0);
    if (vulcan_stand_ck(p)) {
        l->hit_branch = 1;
        p->routine_no[3] = 0;
        l->flame_on = 1;
        p->timer = 100;
        return;
    }
    if (--p->timer > 0) return;
    p->routine_no[3]++;
    p->disp_on = 1;
    l->ride_on = 0;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_FALL);
}
static void miss_fall(PlayerWork* p, Local* l)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->pos[0] = l->return_x;
    p->pos[1] = p->floor_y;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_END);
    chr_hyper_close(p);
}
static void miss_end(PlayerWork* p, Local*)
{
    p->frame.flag = 0;
    chr_play_stand(p);
}
static void burn_init(PlayerWork* p, Local* l)
{
    static const u8 parts[6][2] = {{4, 0}, {5, 0}, {6, 0}, {6, 1}, {8, 0}, {8, 1}};
    p->disp_on = 0;
    l->burn_on = 1;
    for (const auto& k : parts) shl37_01_set2(p, k[0], k[1]);
    ef_color_set(p, 0, p->col_no * 3 + 72, 3);
    p->timer = 96;
    p->routine_no[3]++;
}
static void burn(PlayerWork* p, Local* l)
{
    vulcan_bullets(p);
    vulcan_flames(p, l);
    if (--p->timer > 0) return;
    p->routine_no[3]++;
    l->ride_on = l->burn_on = 0;
    p->disp_on = 1;
    pl_color_set(p, 0);
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_FALL);
}
static void burn_fall(PlayerWork* p, Local* l)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_BURN_END);
    p->pos[0] = l->return_x;
    p->pos[1] = p->floor_y;
    chr_hyper_close(p);
}
static void vulcan_none(PlayerWork* p, Local*)
{
    chr_hyper_close(p);
    pl_stand_ret(p);
}
typedef void VulcanFn(PlayerWork* p, Local* l);
static VulcanFn* const vulcan_miss_jmp[] = {miss_rise, miss_up,   miss_ride,
                                            miss_fire, miss_fall, miss_end};
static VulcanFn* const vulcan_hit_jmp[] = {burn_init, burn, burn_fall, miss_end};
static void vulcan_move(PlayerWork* p)
{
    Local* l = local(p);
    if (l->hit_branch) {
        if (p->routine_no[3] < 2) hyper_hold(p, false);
        CHR_PICK(vulcan_hit_jmp, p->routine_no[3], vulcan_none)(p, l);
        return;
    }
    if (p->routine_no[3] < 4) hyper_hold(p, false);
    CHR_PICK(vulcan_miss_jmp, p->routine_no[3], vulcan_none)(p, l);
}
static ChrFn* const vulcan_jmp[] = {vulcan_init, vulcan_start, vulcan_move, hyper_quit};
static void sp_vulcan(PlayerWork* p)
{
    CHR_PICK(vulcan_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the summoned machine ------------------------------------------------------------------ */

static void vekkra_try(PlayerWork* p, bool first)
{
    hyper_hold(p, true);
    const u8 moved = pl_char_move(p);
    p->frame.flag = static_cast<u8>(p->frame.flag & ~0x02);
    if (!sig_end(p, moved, 0x01, true)) return;
    if (!hyper_go(p, 11.666666f, 165.0f)) return;
    if (!shl37_02_set(p, 0, 0)) {
        scr_excep_set(p, 0, 0);
        hyper_refused(p, VEKKRA_QUIT, first);
        return;
    }
    scr_excep_set(p, 1, 1);
    p->timer = 4;
    p->routine_no[2]++;
}
static void vekkra_start(PlayerWork* p)
{
    vekkra_try(p, false);
}
static void vekkra_init(PlayerWork* p)
{
    hyper_open(p, PL37_ATCK_VEKKRA, PL37_HY_VEKKRA, &p->routine_no[2]);
    local(p)->summon_done = 0;
    vekkra_try(p, true);
}
static void vekkra_wait(PlayerWork* p)
{
    hyper_hold(p, false);
    pl_char_move(p);
    if (p->timer-- > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_VEKKRA_DASH);
}
static void vekkra_dash(PlayerWork* p)
{
    hyper_hold(p, false);
    pl_char_move(p);
    chr_motion_x(p);
    p->frame.flag = static_cast<u8>(p->frame.flag & ~0x03);
    if (!local(p)->summon_done) return;
    p->routine_no[2]++;
    p->timer = 12;
}
static void vekkra_hold(PlayerWork* p)
{
    hyper_hold(p, false);
    pl_char_move(p);
    if (p->timer-- > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_VEKKRA_END);
    chr_hyper_close(p);
}
static void vekkra_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->pos[0] += chr_fwd(p, 66.666664f);
    scr_excep_set(p, 0, 0);
    pl_stand_ret(p);
}
static ChrFn* const vekkra_jmp[] = {vekkra_init, vekkra_start, vekkra_wait, vekkra_dash,
                                    vekkra_hold, vekkra_end,   hyper_quit};
static void sp_vekkra(PlayerWork* p)
{
    CHR_PICK(vekkra_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the spin grab ------------------------------------------------------------------------- */

/* The spin's drift: every 17 frames it turns. */
static void cyclone_spin(PlayerWork* p, Local* l)
{
    if (p->timer2-- > 0) return;
    p->timer2 = 16;
    p->spd[0] = l->spin_alt ? -0.104167f : 0.104167f;
    l->spin_alt ^= 1;
}
static void cy_start(PlayerWork* p, Local*);
static void cy_init(PlayerWork* p, Local* l)
{
    hyper_open(p, PL37_ATCK_CYCLONE, PL37_HY_CYCLONE, &p->routine_no[3]);
    l->spin_done = 0;
    l->rush_on = 0;
    cy_start(p, l);
}
static void cy_start(PlayerWork* p, Local*)
{
    hyper_hold(p, true);
    const u8 moved = pl_char_move(p);
    if (!sig_end(p, moved, 0xFF, true)) return;
    p->routine_no[3]++;
    hyper_go(p, 80.0f, 120.0f);
}
static void cy_wait(PlayerWork* p, Local*)
{
    hyper_hold(p, false);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_SPIN);
    p->timer = flag_count(p);
}
static void cy_spin_start(PlayerWork* p, Local* l)
{
    hyper_hold(p, false);
    const u8 moved = pl_char_move(p);
    if (!sig_end(p, moved, 0xFF, true)) return;
    p->routine_no[3]++;
    p->spd[0] = fx(p, -1.666667f);
    shl37_03_set(p, 0, 0);
    shl37_03_set(p, 0, 1);
    shl37_03_set(p, 0, 2);
    shl37_03_set(p, 1, 0);
    l->rush_on = 1;
    p->timer2 = 16;
    l->spin_alt = 0;
}
static void cy_spin_move(PlayerWork* p, Local* l)
{
    hyper_hold(p, false);
    pl_char_move(p);
    chr_motion_x(p);
    cyclone_spin(p, l);
    if ((p->timer & 15) == 0 || p->timer <= 0) {
        chr_arm(p, PL37_ATCK_CYCLONE);
        if (p->timer <= 0) {
            p->routine_no[3]++;
            pl_char_set(p, PL37_SET_HYPER, PL37_HY_SPIN_END);
            l->spin_done = 1;
            l->rush_on = 0;
            chr_hyper_close(p);
            return;
        }
    }
    p->timer--;
    if (!pl_sp_catch_ck(p)) return;
    PlayerWork* v = chr_fighter(hit_w(p) ? hit_w(p)->hit_wk.get() : nullptr);
    if (!v) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->throw_attr = 0xC4;
    pl_sp_catch_set(p, v);
    v->routine_no[2] = 0;
    chr_speeds_clr(v);
    l->spin_mash = 0;
    p->timer = 80;
}
static void cy_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
static void cy_none(PlayerWork* p, Local*)
{
    chr_hyper_close(p);
    pl_stand_ret(p);
}
static VulcanFn* const cyclone_move_jmp[] = {cy_init,       cy_start,     cy_wait,
                                             cy_spin_start, cy_spin_move, cy_end};

/* The hold: the victim swung while the thrower drifts, then the release. A shed thrower
   keeps its shed rate: nothing counts the mashes. */
static void cyclone_hold(PlayerWork* p, Local* l)
{
    hyper_hold(p, false);
    pl_char_move(p);
    chr_motion_x(p);
    cyclone_spin(p, l);
    if (p->timer-- > 0) return;
    p->routine_no[3]++;
    if (PlayerWork* v = chr_victim(p)) {
        release(p, v, PL37_ATCK_CYCLONE_REL, 15, false);
        v->routine_no[2] = 0;
    }
    p->atck_rate = static_cast<u8>(l->shed ? 40 : 32 + l->spin_mash / 4);
    pl_char_set(p, PL37_SET_HYPER, PL37_HY_CYCLONE_THROW);
    pls37_00_set(p, 1, 0);
    l->spin_done = 1;
    chr_speeds_clr(p);
    chr_hyper_close(p);
}
static void cyclone_throw(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) throw_stand(p);
}
static VulcanFn* const cyclone_catch_jmp[] = {cyclone_hold, cyclone_throw};
static void sp_cyclone(PlayerWork* p)
{
    Local* l = local(p);
    if (p->routine_no[2] == 0) {
        CHR_PICK(cyclone_move_jmp, p->routine_no[3], cy_none)(p, l);
        return;
    }
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
    CHR_PICK(cyclone_catch_jmp, p->routine_no[3], cy_none)(p, l);
}

/* ---- the shed, the taunt, the snapback, the punch ------------------------------------------ */

static void shine_start(PlayerWork* p)
{
    p->hyper_show_time = 5;
    const u8 moved = pl_char_move(p);
    if (!sig_end(p, moved, 0xFF, true)) return;
    static const f32 ofs[3] = {8.333333f, 199.28571f, 0.0f};
    p->routine_no[2]++;
    pl_hyper_flash(p, ofs, 0);
    p->timer = 16;
    pl_voice_req(p, 29);
    pl_se_req(p, 80);
}
static void shine_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_color_set(p, 0);
    chr_land(p, 0, LAND_STOP);
    p->atck_rate = 40;
    p->def_rate = 40;
    chr_arm(p, PL37_ATCK_SHINE);
    pl_char_set(p, PL37_SET_CMD, PL37_CMD_SHINE);
    shine_start(p);
}
static void shine_end(PlayerWork* p)
{
    p->hyper_show_time = 5;
    pl_char_move(p);
    if (p->timer-- > 0) return;
    pl_stand_ret(p);
}
static ChrFn* const shine_jmp[] = {shine_init, shine_start, shine_end};
static void sp_shine(PlayerWork* p)
{
    CHR_PICK(shine_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt's charge colour; none while shed or uncharged. */
static void charge_color(PlayerWork* p, Local* l)
{
    if (l->shed || !l->charge_lv) return;
    p->timer2++;
    const u8 c = CHR_ROW(chouhatsu_color_tbl, l->charge_lv)[p->timer2 & 3];
    ef_color_set(p, 0, c + p->col_no * 6 + 90, 1);
}
static void chouhatsu_charge(PlayerWork* p)
{
    Local* l = local(p);
    pl_dir_set(p);
    pl_char_move(p);
    if (chr_sig(p)) {
        chr_arm(p, PL37_ATCK_TAUNT);
    }
    charge_color(p, l);
    if (p->sw_new & 0x0360) l->charge_cnt++;
    if (l->charge_lv == 3 && (p->timer & 15) == 0) {
        const f32 at[3] = {p->pos[0] - chr_fwd(p, 53.333332f), p->pos[1] + 171.42856f, 0.0f};
        one_spark_set(at, p->face ^ 1);
        pl_se_req(p, 75);
    }
    if (p->timer-- != 0) return;
    if (l->charge_cnt > 7) {
        if (l->charge_lv < 3) {
            static const u8 voice[3] = {4, 6, 20};
            pl_char_set(p, PL37_SET_CMD, PL37_CMD_TAUNT_LV + l->charge_lv);
            pl_voice_req(p, voice[l->charge_lv]);
            l->charge_lv++;
        }
        l->charge_cnt = 0;
        p->timer = 60;
        return;
    }
    p->routine_no[2]++;
}
static void chouhatsu_init(PlayerWork* p)
{
    Local* l = local(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_color_set(p, 0);
    chr_land(p, 0, LAND_STOP);
    l->charge_lv = l->charge_cnt = 0;
    p->timer = 60;
    p->timer2 = 0;
    chr_arm(p, PL37_ATCK_TAUNT);
    pl_char_set(p, PL37_SET_CMD, PL37_CMD_TAUNT);
    chouhatsu_charge(p);
    pl_voice_req(p, 45);
}
static void chouhatsu_release(PlayerWork* p)
{
    Local* l = local(p);
    charge_color(p, l);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL37_SET_CMD, PL37_CMD_TAUNT_END);
    l->flash_step = l->flash_gap = 0;
}
static void chouhatsu_end(PlayerWork* p)
{
    flash_step(p, local(p));
    if (!(pl_char_move(p) & 0x80)) return;
    pl_color_set(p, 0);
    pl_stand_ret(p);
}
static ChrFn* const chouhatsu_jmp[] = {chouhatsu_init, chouhatsu_charge, chouhatsu_release,
                                       chouhatsu_end};
static void sp_chouhatsu(PlayerWork* p)
{
    CHR_PICK(chouhatsu_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* The third assist: the standing medium punch. */
static void sp_punch(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_color_set(p, 0);
        pl_sp_ef_set(p);
        chr_arm(p, 1);
        pl_char_set(p, PL37_SET_STAND_P, 1);
        pl_se_req(p, 0x15);
        return;
    }
    chr_play_stand(p);
}
} /* namespace pl37 */

void pl37_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl37::pl37_tbl);
}

s32 pl37_shed_ck(const PlayerWork* p)
{
    return pl37::local(p)->shed ? 1 : 0;
}
} /* namespace GAME_NS */
