/* Character 0x03's move file: its handler table, its commands and the order it checks them
   in, its tables, then its special moves and hyper combos in their special-move order, its
   ordinary moves, throws and the local-area set-up. Most moves name the formation its bats
   fly (Local::bat_mode) every frame; the special dispatch clears it first. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl03.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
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
namespace pl03 {
static s32 pl03_main(PlayerWork* p);
static s32 pl03_com_ck(PlayerWork* p);
static s32 pl03_atck_set(PlayerWork* p);
static s32 pl03_atck(PlayerWork* p);
static s32 pl03_dash(PlayerWork* p);
static s32 pl03_noki(PlayerWork* p);
static s32 pl03_appear(PlayerWork* p);
static s32 pl03_win(PlayerWork* p);
static s32 pl03_sp_atck(PlayerWork* p);
static PlayerWork* pl03_catch_ck(PlayerWork* p);
static void pl03_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl03_catch(PlayerWork* p);
static void pl03_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl03_delay_ck(PlayerWork* p);
static s32 pl03_t_kick(PlayerWork* p);
static s32 pl03_upper(PlayerWork* p);
static s32 pl03_sp_unison(PlayerWork* p);
static s32 pl03_sp_assist(PlayerWork* p);
static s32 pl03_sp_zero(PlayerWork* p);
static s32 pl03_air_dash(PlayerWork* p);
static s32 pl03_tlocal_init(PlayerWork* p);

static PlTblFn* const pl03_tbl[PLT_USED] = {
    PLT_FN(pl03_main),        /*  0 */
    PLT_FN(pl03_com_ck),      /*  1 */
    PLT_FN(pl03_atck_set),    /*  2 */
    PLT_FN(pl03_atck),        /*  3 */
    PLT_FN(pl03_dash),        /*  4 */
    PLT_FN(pl03_noki),        /*  5 */
    PLT_FN(pl03_appear),      /*  6 */
    PLT_FN(pl03_win),         /*  7 */
    PLT_FN(pl03_sp_atck),     /*  8 */
    PLT_FN(pl03_catch_ck),    /*  9 */
    PLT_FN(pl03_catch_set),   /* 10 */
    PLT_FN(pl03_catch),       /* 11 */
    PLT_FN(pl03_hold),        /* 12 */
    PLT_FN(pl03_delay_ck),    /* 13 */
    PLT_FN(pl03_t_kick),      /* 14 */
    PLT_FN(pl03_upper),       /* 15 */
    PLT_FN(pl03_sp_unison),   /* 16 pl03_sp_unison */
    PLT_FN(pl03_sp_unison),   /* 17 pl03_sp_gattai: the same */
    PLT_FN(pl03_sp_assist),   /* 18 */
    PLT_FN(pl03_sp_zero),     /* 19 */
    nullptr,                  /* 20 */
    PLT_FN(pl03_air_dash),    /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl03_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------
   Each definition names its command state; state 10 is the air dash's. */
static constexpr auto com_soul = com_nml(3, COM_GROUND, SP_SOUL, {C_D, C_DF, C_F, C_P});
static constexpr auto com_jsoul = com_nml(3, COM_AIR, SP_SOUL, {C_D, C_DF, C_F, C_P});
static constexpr auto com_blade = com_nml(3, COM_GROUND, SP_BLADE, {C_F, C_D, C_DF, C_P});
static constexpr auto com_jblade = com_nml(3, COM_AIR, SP_BLADE, {C_F, C_D, C_DF, C_P});
static constexpr auto com_vector =
    com_nml(5, COM_GROUND, SP_VECTOR, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_shower =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SHOWER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_silhouette =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SILHOUETTE, {C_F, C_D, C_DF, C_P});
static constexpr auto com_illusion =
    com_nml(3, COM_ALL | COM_HYPER, SP_ILLUSION, {C_D, C_DF, C_F, C_K});
static constexpr auto com_shell = com_nml(3, COM_AIR, SP_SHELL, {C_D, C_DB, C_B, C_K});
static_assert(sizeof com_vector == 20 && sizeof com_shell == 16);
enum {
    ST_SOUL = 1,
    ST_JSOUL = 2,
    ST_BLADE = 3,
    ST_JBLADE = 4,
    ST_VECTOR = 5,
    ST_SHOWER = 6,
    ST_SILHOUETTE = 7,
    ST_ILLUSION = 8,
    ST_SHELL = 9,
    ST_AIR_DASH = 10,
};

/* One soul fist on screen at a time. */
static s32 soul_cond(PlayerWork* p)
{
    return local(p)->soul_on ? CK_REFUSE : CK_GO;
}
/* The air fist and blade need height. */
static s32 air_high_cond(PlayerWork* p)
{
    return p->pos[1] < p->floor_y + 137.14285f ? CK_REFUSE : CK_GO;
}
/* The illusion in the air is its air form, once a normal jump. */
static s32 illusion_cond(PlayerWork* p)
{
    const bool air = p->posture == 2;
    if (air && !p->sjump && p->air_act_used) return CK_REFUSE;
    p->param = air ? 1 : 0;
    return CK_GO;
}
/* A delayed illusion is always the ground form. */
static s32 illusion_delay_cond(PlayerWork* p)
{
    p->param = 0;
    return CK_GO;
}

/* The hypers. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_silhouette, ST_SILHOUETTE, SP_SILHOUETTE, SP_SILHOUETTE, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_illusion, ST_ILLUSION, SP_ILLUSION, SP_ILLUSION, ACT_HYPER, 1,
     ROW_ONCE_A_JUMP, illusion_cond},
    {com_nml_ck, &com_shower, ST_SHOWER, SP_SHOWER, SP_SHOWER, ACT_HYPER, 1, 0, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_silhouette, ST_SILHOUETTE, SP_SILHOUETTE, SP_SILHOUETTE, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_illusion, ST_ILLUSION, SP_ILLUSION, SP_ILLUSION, ACT_HYPER, 1, 0,
     illusion_delay_cond},
    {com_nml_ck, &com_shower, ST_SHOWER, SP_SHOWER, SP_SHOWER, ACT_HYPER, 1, 0, nullptr},
};
/* The specials, in their order; the air fist and blade share their ground forms' numbers and
   start their air variant (routine byte 2 = 1). */
static const ChrComRow jblade_row = {
    com_nml_ck,   &com_jblade, ST_JBLADE, SP_BLADE,
    SP_BLADE,     ACT_SPECIAL, 0,         ROW_SW_SET | ROW_ONCE_A_JUMP,
    air_high_cond};
static const ChrComRow blade_row = {com_nml_ck,  &com_blade, ST_BLADE,   SP_BLADE, SP_BLADE,
                                    ACT_SPECIAL, 0,          ROW_SW_SET, nullptr};
static const ChrComRow jsoul_row = {
    com_nml_ck,   &com_jsoul,  ST_JSOUL, SP_SOUL,
    SP_SOUL,      ACT_SPECIAL, 0,        ROW_SW_SET | ROW_ONCE_A_JUMP,
    air_high_cond};
static const ChrComRow soul_row = {com_nml_ck,  &com_soul, ST_SOUL,    SP_SOUL,  SP_SOUL,
                                   ACT_SPECIAL, 0,         ROW_SW_SET, soul_cond};
static const ChrComRow vector_row = {com_nml_ck,  &com_vector, ST_VECTOR,  SP_VECTOR, SP_VECTOR,
                                     ACT_SPECIAL, 0,           ROW_SW_SET, nullptr};
static const ChrComRow shell_row = {com_nml_ck, &com_shell,  ST_SHELL, SP_SHELL,
                                    SP_SHELL,   ACT_SPECIAL, 0,        ROW_SW_SET | ROW_ONCE_A_JUMP,
                                    nullptr};

static s32 air_variant(PlayerWork* p, const ChrComRow* r)
{
    if (!chr_row_ck(p, r)) return 0;
    p->routine_no[2] = 1;
    return 1;
}
static s32 jblade_ck(PlayerWork* p)
{
    return air_variant(p, &jblade_row);
}
static s32 blade_ck(PlayerWork* p)
{
    return chr_row_ck(p, &blade_row);
}
static s32 jsoul_ck(PlayerWork* p)
{
    return air_variant(p, &jsoul_row);
}
static s32 soul_ck(PlayerWork* p)
{
    return chr_row_ck(p, &soul_row);
}
static s32 vector_ck(PlayerWork* p)
{
    return chr_row_ck(p, &vector_row);
}
static s32 shell_ck(PlayerWork* p)
{
    return chr_row_ck(p, &shell_row);
}

/* The snapback (sp 14): its flash on the move's first signal, a sound on each frame byte 11
   asks for. */
static void snap_cue(PlayerWork* p)
{
    if (p->frame.trigger) pl_se_req(p, 22);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL03_ATCK_SNAPBACK,
                             PL03_SET_SPEC,
                             PL03_SP_SNAPBACK,
                             {-53.333332f, 137.14285f},
                             0.0f,
                             SNAP_COLOR | SNAP_END_FIRST,
                             0,
                             chr_sig,
                             snap_cue};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL03_SET_CMD, PL03_CMD_TAUNT};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
}
static ChrTailFn* const com_tail[] = {jblade_ck, blade_ck,    jsoul_ck,     soul_ck,    vector_ck,
                                      shell_ck,  snapback_ck, chouhatsu_ck, air_dash_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void crouch_lp_move(PlayerWork* p);
static void stand_hk_move(PlayerWork* p);
static void jump_hk_dive(PlayerWork* p);

/* The normal attacks: animation set and number, attack number, chain table, phase, flags,
   its own step (null: the plain one). */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_CROUCH,
     0,
     2,
     C_B,
     {PL03_SET_CROUCH_P, PL03_CROUCH_P_BACK, PL03_ATCK_CROUCH_BACK, HP_TBL, 0, 0, nullptr}},
    {NML_STAND,
     1,
     2,
     C_F,
     {PL03_SET_STAND_K, PL03_STAND_K_HOP, PL03_ATCK_HOP, HK_TBL, 1, 0, stand_hk_move}},
    {NML_JUMP,
     1,
     2,
     C_D,
     {PL03_SET_JUMP_K, PL03_JUMP_K_DIVE, PL03_ATCK_DIVE, HK_TBL, 2, NML_STOP, jump_hk_dive}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.row[NML_CROUCH][0][0].move = crouch_lp_move;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL03_SET_CMD, PL03_CMD_UPPER, PL03_ATCK_UPPER, 22, 5};

/* Throws: by posture and heavy button the kind; a crouching press never throws, a kick only
   on the ground. */
static const ChrThrowCk throw_ck[] = {
    /* posture, kick, kind, least height */
    {0, 0, 0, 0.0f}, /* heavy punch */
    {0, 1, 3, 0.0f}, /* heavy kick: the bat chain */
    {2, 0, 2, 0.0f}, /* air heavy punch */
};
enum { KIND_P, KIND_VECTOR, KIND_AIR, KIND_K, KIND_ILL, KIND_ILL2, KINDS };
static const ChrThrowTbl throws = {
    throw_ck, sizeof throw_ck / sizeof throw_ck[0], nullptr, 0, {-53.333332f, 137.14285f}, 0.0f};

/* By assist_type: the team super and combined super's move; the assist's; the variable
   counter's. */
static const ChrTeam team = {{SP_SILHOUETTE, SP_SHOWER, SP_SILHOUETTE},
                             {SP_BLADE, SP_SOUL, SP_SOUL}};
static const ChrTeam team_zero = {{0xFF, 0xFF, 0xFF}, {SP_BLADE, SP_SOUL, SP_BLADE}};

/* Rising blade speeds by sw_lv: x speed, x acceleration (for facing +x), y speed, y
   acceleration. */
struct BladeSpd {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const BladeSpd blade_spd[2] = {
    {7.5f, -0.41666666f, 10.714285f, -0.7366071f},      /* light */
    {18.333332f, -0.5729166f, 27.857141f, -0.8705357f}, /* heavy */
};
static const BladeSpd jblade_spd[2] = {
    {7.5f, -0.41666666f, 10.714285f, -0.7366071f}, /* light */
    {10.0f, -0.20833333f, 21.42857f, -0.8035714f}, /* heavy */
};

/* Palette numbers by the colour number: the entrance, the shower's glow, the win pose. */
static const u8 appear_color[6] = {66, 75, 84, 93, 102, 111};
static const u8 sp_color[6] = {48, 51, 54, 57, 60, 63};
static const u8 win_color[6] = {120, 121, 122, 123, 124, 125};

/* The air dash by the lever's row (none, down, up), 16.16 design values for facing -x: x
   speed, x acceleration, y speed, y acceleration. */
static const s32 _air_dash_spd[3][4] = {
    {-622592, 0, 0, -20480},          /* none */
    {-262144, -8192, -819200, 43008}, /* down */
    {-458752, 4096, 753664, -45056},  /* up */
};

/* The win pose of a knock-out by the pick: pose, the bats' mode. */
static const u8 _win_pose[16][2] = {
    {0, BAT_FLOAT}, {0, BAT_FLOAT}, {0, BAT_FLOAT}, {0, BAT_FLOAT}, /*  0-3 */
    {1, BAT_WIN},   {1, BAT_WIN},   {2, BAT_WIN},   {2, BAT_WIN},   /*  4-7 */
    {3, BAT_WIN},   {3, BAT_WIN},   {4, BAT_WIN},   {4, BAT_WIN},   /*  8-11 */
    {5, BAT_WIN},   {5, BAT_WIN},   {5, BAT_WIN},   {5, BAT_WIN},   /* 12-15 */
};

/* The illusion's hit marks by its step: two offsets {x, y} in 1/256 design units. */
static const s16 _illusion_hit_ofs[6][2][2] = {
    {{-48, 64}, {-112, 32}}, /* 0 */
    {{-48, 32}, {-112, 64}}, /* 1 */
    {{-32, 64}, {-112, 32}}, /* 2 */
    {{0, 32}, {-64, 64}},    /* 3 */
    {{-16, 32}, {64, 64}},   /* 4 */
    {{0, 64}, {112, 32}},    /* 5 */
};

static void sp_soul(PlayerWork* p);
static void sp_blade(PlayerWork* p);
static void sp_vector(PlayerWork* p);
static void sp_illusion(PlayerWork* p);
static void sp_shower(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_silhouette(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_shell(PlayerWork* p);

/* By sp_no; the numbers no command gives play the soul fist. */
static ChrFn* const _pl_sp_tbl[SP_MAX] = {
    sp_soul,       /*  0 */
    sp_soul,       /*  1 */
    sp_blade,      /*  2 */
    sp_vector,     /*  3 */
    sp_soul,       /*  4 */
    sp_soul,       /*  5 */
    sp_illusion,   /*  6 */
    sp_shower,     /*  7 */
    sp_chouhatsu,  /*  8 */
    sp_silhouette, /*  9 */
    sp_soul,       /* 10 */
    sp_soul,       /* 11 */
    sp_soul,       /* 12 */
    sp_soul,       /* 13 */
    sp_snapback,   /* 14 */
    sp_shell,      /* 15 */
};

/* ---- shared steps -------------------------------------------------------------------------- */

u8 col_no(const Work* p)
{
    return p->col_no < 6 ? p->col_no : 0;
}

void pal_row_set(Work* p, s32 row, s32 pal)
{
    ef_color_set(p, row, pal, 1);
}

static void bat(PlayerWork* p, u8 mode)
{
    local(p)->bat_mode = mode;
}

/* ---- the handlers -------------------------------------------------------------------------- */

/* Every frame: the palette a hyper held comes back; the dash's voice and the air dash's flag
   lapse once their move is left. */
static s32 pl03_main(PlayerWork* p)
{
    Local* l = local(p);
    const bool in_move = p->routine_no[1] == 0 && (p->act == ACT_SPECIAL || p->act == ACT_HYPER);
    if (!in_move && l->pal_hold && --l->pal_hold == 0) pl_color_set(p, 0);
    if (l->dash_voice) {
        const bool dashing =
            p->routine_no[1] == 0 &&
            (p->act == ACT_DASH || p->act == ACT_BACK_DASH || p->act == ACT_AIR_DASH ||
             (p->act == ACT_HYPER && p->sp_no == SP_ILLUSION));
        if (dashing) return 0;
        l->dash_voice = 0;
        pl_voice_req(p, 43);
    }
    if (l->air_dash && !(p->routine_no[1] == 0 && p->act == ACT_AIR_DASH)) l->air_dash = 0;
    return 0;
}

static s32 pl03_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* A jump attack brakes a running air dash first, even when the allowance then refuses it. */
static void air_dash_brake(PlayerWork* p)
{
    Local* l = local(p);
    if (!l->air_dash) return;
    l->air_dash = 0;
    if (p->spd[1] > 0.0f) p->spd[1] = 0.0f;
    p->acc[0] = 0.0f;
    p->acc[1] = PL_GRAVITY;
}

static s32 pl03_atck_set(PlayerWork* p)
{
    const bool jump = p->atck_type == 1 || p->atck_type == 2;
    if (jump) air_dash_brake(p);
    chr_atck_set(p, &nml_tbl);
    if (jump && p->act == ACT_NML_ATCK && p->routine_no[2] == 2) p->sjump = 0; /* the dive */
    return 0;
}

static s32 pl03_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The crouching light punch hits a second time on its signal. */
static void crouch_lp_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) chr_arm(p, PL03_ATCK_CROUCH_LP2);
    if (moved & 0x80) chr_neutral(p);
}

/* The hop kick: a start, a hop re-armed by each attack number its frames carry, a landing. */
static void stand_hk_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    switch (p->routine_no[3]) {
    case 0:
        if (!(moved & 0x80)) return;
        p->routine_no[3] = 1;
        p->posture = 2;
        p->acc[0] = 0.0f;
        p->spd[1] = 4.285714f;
        p->acc[1] = -0.3348214f;
        p->spd[0] = chr_obj_fwd(p, 3.3333333f);
        pl_char_set(p, PL03_SET_STAND_K, PL03_STAND_K_HOP_AIR);
        return;
    case 1:
        if (p->frame.flag) {
            chr_arm(p, p->frame.flag);
            p->frame.flag = 0;
        }
        if (!(moved & 0x80)) return;
        p->routine_no[3] = 2;
        chr_land(p, 0);
        pl_char_set(p, PL03_SET_STAND_K, PL03_STAND_K_HOP_LAND);
        return;
    default:
        if (moved & 0x80) pl_stand_ret(p);
        return;
    }
}

/* The dive kick: it hangs until bit 0 of its signal (or its animation's end), dives, rebounds
   off a contact or lands. */
static void jump_hk_dive(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    switch (p->routine_no[3]) {
    case 0:
        if (!(p->frame.flag & 1) && !(moved & 0x80)) return;
        p->frame.flag &= (u8)~1;
        p->routine_no[3] = 1;
        p->spd[1] = -25.714285f;
        return;
    case 1:
        if (p->hit_flag) {
            p->spd[0] = chr_fwd(p, -5.833333f);
            p->acc[0] = 0.0f;
            p->spd[1] = 15.0f;
            p->acc[1] = -1.0714285f;
            p->jump_dir = 1;
            pl_jump_ret2(p);
            return;
        }
        if (!(p->floor_y > p->pos[1])) return;
        p->routine_no[3] = 2;
        chr_land(p, 0);
        pl_char_set(p, PL03_SET_JUMP, PL03_JUMP_LAND);
        return;
    default:
        if (moved & 0x80) pl_stand_ret(p);
        return;
    }
}

/* The dashes: a run that waits out the take-off frames, a brake, a stop; their end calls the
   dash's voice. */
static void dash_go(PlayerWork* p, f32 spd)
{
    p->routine_no[2] = 1;
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->timer = 16;
    p->spd[0] = chr_fwd(p, spd);
    local(p)->dash_voice = 1;
    pl_voice_req(p, 31);
}
static void dash_init(PlayerWork* p)
{
    /* The take-off frames carry the action flag; the animation's end stands for their end. */
    const u8 moved = pl_char_move(p);
    if (p->frame.flag && !(moved & 0x80)) return;
    dash_go(p, 13.333333f);
}
static void noki_init(PlayerWork* p)
{
    dash_go(p, -11.666666f);
}
static void dash_brake(PlayerWork* p, f32 acc, u8 no)
{
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    p->routine_no[2] = 2;
    p->acc[0] = chr_fwd(p, acc);
    pl_char_set(p, PL03_SET_DASH, no);
}
static void dash_move(PlayerWork* p)
{
    dash_brake(p, -0.8333333f, PL03_DASH_STOP);
}
static void noki_move(PlayerWork* p)
{
    dash_brake(p, 0.8333333f, PL03_NOKI_STOP);
}
static void dash_end(PlayerWork* p)
{
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_speeds_clr(p);
    local(p)->dash_voice = 0;
    pl_voice_req(p, 43);
    pl_stand_ret(p);
}
static ChrFn* const dash_jmp[] = {dash_init, dash_move, dash_end};
static ChrFn* const noki_jmp[] = {noki_init, noki_move, dash_end};

static s32 pl03_dash(PlayerWork* p)
{
    CHR_PICK(dash_jmp, p->routine_no[2], dash_end)(p);
    return 0;
}

static s32 pl03_noki(PlayerWork* p)
{
    CHR_PICK(noki_jmp, p->routine_no[2], dash_end)(p);
    return 0;
}

/* The air dash (slot 21, every frame of action 26): a start, then a flight by the lever's
   row. */
static void air_dash_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->sp_lock = p->atck_lock = 10;
    local(p)->air_dash = 1;
    local(p)->dash_lever = p->atck_lever;
    pl_char_set(p, PL03_SET_DASH, PL03_AIR_DASH);
}
/* Bits 12-13 of the lever word: down row 1, up row 2; both or neither row 0, as the engine
   reads a lever held both ways. */
static u32 air_dash_row(u16 lever)
{
    switch (lever & 0x3000) {
    case 0x1000:
        return 1;
    case 0x2000:
        return 2;
    default:
        return 0;
    }
}
static void air_dash_start(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 2;
    Local* l = local(p);
    l->dash_voice = 1;
    pl_voice_req(p, 31);
    p->timer = 32;
    const u32 row = air_dash_row(p->cpu ? l->dash_lever : p->sw_mnow);
    const s32* s = _air_dash_spd[row];
    const f32 mx = p->facing ? -1.0f : 1.0f;
    p->spd[0] = mx * s[0] * (PL_X_UNIT / 65536.0f);
    p->acc[0] = mx * s[1] * (PL_X_UNIT / 65536.0f);
    p->spd[1] = s[2] * (PL_Y_UNIT / 65536.0f);
    p->acc[1] = s[3] * (PL_Y_UNIT / 65536.0f);
    pl_char_set(p, PL03_SET_DASH, PL03_AIR_DASH + 1 + row);
}
static void air_dash_move(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion_x(p);
    const f32 vy = p->spd[1];
    p->spd[1] += p->acc[1];
    p->pos[1] = p->pos[1] + vy > p->floor_y ? p->pos[1] + vy : p->floor_y;
    if (--p->timer > 0) return;
    p->acc[0] = 0.0f;
    Local* l = local(p);
    l->dash_voice = l->air_dash = 0;
    pl_voice_req(p, 43);
    pl_jump_ret(p);
}
static ChrFn* const air_dash_jmp[] = {air_dash_init, air_dash_start, air_dash_move};

static s32 pl03_air_dash(PlayerWork* p)
{
    CHR_PICK(air_dash_jmp, p->routine_no[2], pl_jump_ret)(p);
    return 0;
}

/* The entrance: its figure falls in beside it while its palette glows. */
static void appear_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->disp_on = 1;
    pls03_03_set(p, 0);
    pal_row_set(p, 2, CHR_ROW(appear_color, col_no(p)));
    pl_char_set(p, PL03_SET_APPEAR, 0);
}
static void appear_wait(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 2;
    p->timer = 32;
    pl_char_set(p, PL03_SET_APPEAR, 1);
}
/* Each frame with byte 0 set (or each end of the animation, which stands for it) shows the
   next glow and counts one. */
static void appear_change(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    const u8 base = CHR_ROW(appear_color, col_no(p));
    const bool sig = p->frame.jump != 0;
    if (!sig && !(moved & 0x80)) return;
    p->frame.jump = 0;
    if (p->timer == 0) {
        pal_row_set(p, 0, base + 4);
        p->routine_no[2] = 3;
        pl_char_set(p, PL03_SET_APPEAR, 2);
        return;
    }
    pal_row_set(p, 0, base + p->frame.trigger);
    p->timer--;
}
static void appear_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[1]++;
        pl_color_set(p, 0);
        return;
    }
    const u8 b = p->frame.jump;
    if (!b) return;
    p->frame.jump = 0;
    if (b == 0x60)
        pl_color_set(p, 0);
    else
        pal_row_set(p, 0, CHR_ROW(appear_color, col_no(p)) + b);
}
static ChrFn* const appear_jmp[] = {appear_init, appear_wait, appear_change, appear_end};

static s32 pl03_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_end)(p);
    return 0;
}

/* ---- win poses ---------------------------------------------------------------------------- */

static void win_pose_set(PlayerWork* p, u32 i)
{
    const u8* w = CHR_ROW(_win_pose, i);
    p->param2 = w[0];
    bat(p, w[1]);
    pl_char_set(p, PL03_SET_WIN, w[0]);
    if (w[0] == 5) pls03_03_set(p, 2);
}
/* A knock-out's pose by the button held on the raw pad word; the random pick gives poses 0-2
   only, and all of them when the round's knock-out flag is set and one member of the side is
   out. */
static void win_ko_init(PlayerWork* p)
{
    static const u8 held_pose[5] = {0, 4, 6, 8, 10}; /* light punch ... heavy kick */
    const u8 k = chr_win_held(p);
    const u32 r = (u32)nlRand() + (Sys->frame_cnt & 0xFF);
    const bool all = vs_sys_work.win_flag && pl_be_cnt(p) == 1;
    u32 i;
    if (k >= 5 && k <= 9)
        i = held_pose[k - 5];
    else if (k == 10) /* the second partner button alone */
        i = all ? 12 : r & 7;
    else
        i = all ? r & 15 : r & 7;
    win_pose_set(p, i);
}
static void win_time(PlayerWork* p)
{
    bat(p, BAT_DRIFT);
    pl_char_set(p, PL03_SET_WIN, PL03_WIN_TIME);
}
static void lose_time_ko(PlayerWork* p)
{
    bat(p, BAT_DRIFT);
    pl_char_set(p, PL03_SET_WIN, PL03_WIN_LOSE);
}
/* By param: won by KO, lost by KO, won on time, lost on time, no winner. */
static ChrFn* const win_init_jmp[5] = {win_ko_init, lose_time_ko, win_time, lose_time_ko,
                                       lose_time_ko};

static bool win_over(PlayerWork* p)
{
    if (!pl_win_end_ck(p)) return false;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
    return true;
}
static void win_pose_move(PlayerWork* p)
{
    if (!win_over(p)) pl_char_move(p);
}
static void win_float_move(PlayerWork* p)
{
    if (win_over(p)) return;
    if (p->routine_no[3] == 0) {
        if (p->frame.trigger) p->pos[1] += 1.0714285f;
        if (pl_char_move(p) & 0x80) p->routine_no[3] = 1;
        return;
    }
    pl_char_move(p);
}
/* Pose 5 never counts out. */
static void win_change_move(PlayerWork* p)
{
    p->win_wait = 255;
    pl_win_end_ck(p);
    pl_char_move(p);
    if (chr_sig(p)) pal_row_set(p, 0, CHR_ROW(win_color, col_no(p)));
}
/* By the knock-out's pose. */
static ChrFn* const win_ko_jmp[6] = {win_float_move, win_pose_move, win_pose_move,
                                     win_pose_move,  win_pose_move, win_change_move};
static void win_ko_move(PlayerWork* p)
{
    CHR_PICK(win_ko_jmp, p->param2, win_pose_move)(p);
}
static ChrFn* const win_move_jmp[5] = {win_ko_move, win_pose_move, win_pose_move, win_pose_move,
                                       win_pose_move};

static s32 pl03_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        CHR_PICK(win_init_jmp, p->param, lose_time_ko)(p);
        return 0;
    }
    CHR_PICK(win_move_jmp, p->param, win_pose_move)(p);
    return 0;
}

static s32 pl03_sp_atck(PlayerWork* p)
{
    bat(p, BAT_NONE);
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

/* ---- throws ------------------------------------------------------------------------------- */

static PlayerWork* pl03_catch_ck(PlayerWork* p)
{
    return chr_catch_ck(p, &throws);
}

/* With back held the punch and kick throws turn the thrower round. */
static void throw_start(PlayerWork* p, bool turn, u8 no)
{
    if (turn && (p->dir & 1)) chr_turn(p);
    p->catch_cnt = 10;
    p->routine_no[2] = 0;
    scr_excep_set(p, 5, 5);
    nage_hit_set(p, throws.hit_ofs);
    catch_gauge_add(p);
    pl_char_set(p, PL03_SET_THROW, no);
}
static void nml_p_set(PlayerWork* p)
{
    throw_start(p, true, PL03_THROW_P);
}
static void vector_set(PlayerWork* p)
{
    p->catch_cnt = 10;
    p->routine_no[2] = 0;
    nage_hit_set(p, throws.hit_ofs);
    pl_char_set(p, PL03_SET_THROW, PL03_THROW_VECTOR);
}
static void jump_p_set(PlayerWork* p)
{
    throw_start(p, false, PL03_THROW_AIR);
}
static void nml_k_set(PlayerWork* p)
{
    throw_start(p, true, PL03_THROW_K);
    local(p)->chain_free = 0;
}
static void catch_dummy(PlayerWork*) {}
static ChrFn* const catch_set_jmp[KINDS] = {nml_p_set, vector_set,  jump_p_set,
                                            nml_k_set, catch_dummy, catch_dummy};

static void pl03_catch_set(PlayerWork* p, PlayerWork*)
{
    CHR_PICK(catch_set_jmp, p->throw_attr & 0x3F, catch_dummy)(p);
}

/* The punch throw lets go on its signal. */
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (v && chr_sig(p)) {
        chr_catch_release(p, v, PL03_ATCK_THROW_P);
        catch_se_req(p);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->facing ^= 1;
    pl_stand_ret(p);
}

/* The vector grab: a flight up with the victim, a fall the lever can hurry, a leave. */
static void vector_catch_fly(PlayerWork* p);
static void vector_catch_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->acc[0] = 0.0f;
    p->spd[1] = 17.142857f;
    p->acc[1] = -0.2678571f;
    p->spd[0] = chr_obj_fwd(p, 3.3333333f);
    p->timer = 90;
    vector_catch_fly(p);
}
static void vector_catch_fly(PlayerWork* p)
{
    pl_char_move(p);
    if (!p->frame.flag) chr_motion(p);
    if (p->spd[1] < 0.0f) {
        p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_obj_fwd(p, 0.8333333f);
        p->spd[1] = 1.0714285f;
    }
    if (--p->timer > 0) return;
    p->routine_no[2] = 2;
    p->spd[0] = chr_obj_fwd(p, -6.6666665f);
    p->acc[0] = chr_obj_fwd(p, 0.104166664f);
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.53571427f;
    local(p)->dash_voice = 0;
    pl_voice_req(p, 43);
    pl_char_set(p, PL03_SET_THROW, PL03_THROW_VECTOR_FLY);
}
static void vector_catch_fall(PlayerWork* p)
{
    pl_char_move(p);
    const f32 before = p->spd[0];
    chr_motion(p);
    if (chr_reversed(before, p->spd[0])) p->spd[0] = p->acc[0] = 0.0f;
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        pl_se_req(p, 22);
    }
    if (p->frame.flag && lever_gacha_ck(p)) {
        p->frame.flag = 0;
        if (!p->cpu)
            p->frame.time = 1;
        else if (p->frame.time > 1)
            p->frame.time--;
    }
    if (!pl_land_ck(p)) return;
    p->routine_no[2] = 3;
    pl_char_set(p, PL03_SET_THROW, PL03_THROW_VECTOR_LAND);
}
static void vector_catch_leave(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 4;
    p->acc[0] = 0.0f;
    p->spd[1] = 21.42857f;
    p->acc[1] = -1.0714285f;
    p->spd[0] = chr_obj_fwd(p, -10.0f);
    pl_char_set(p, PL03_SET_THROW, PL03_THROW_VECTOR_LEAVE);
    if (PlayerWork* v = chr_victim(p)) {
        chr_let_go(p, v, 2, PL03_ATCK_VECTOR);
        v->face = p->face ^ 1;
    }
    scr_excep_set(p, 0, 0);
    catch_se_req(p);
}
static void vector_catch_land(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (pl_land_ck(p)) pl_land_set(p);
}
static ChrFn* const vector_catch_jmp[] = {vector_catch_init, vector_catch_fly, vector_catch_fall,
                                          vector_catch_leave, vector_catch_land};
static void vector_catch(PlayerWork* p)
{
    CHR_PICK(vector_catch_jmp, p->routine_no[2], vector_catch_land)(p);
}

/* The air throw: a drop with the victim, a slam, a leap off and a landing. */
static void jump_p_catch_drop(PlayerWork* p);
static void jump_p_catch_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->spd[1] = -8.571428f;
    p->acc[1] = -1.0714285f;
    jump_p_catch_drop(p);
}
/* It steps down on the frames whose byte 0 asks for it; once the animation has ended (which
   stands for that byte) on every frame. */
static void jump_p_catch_drop(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) p->routine_no[3] = 1;
    if (!p->frame.jump && !p->routine_no[3]) return;
    chr_motion_y(p);
    if (p->pos[1] > p->floor_y) return;
    p->pos[1] = p->floor_y;
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    pl_char_set(p, PL03_SET_THROW, PL03_THROW_AIR_SLAM);
}
static void jump_p_catch_throw(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 3;
    p->pos[1] = p->floor_y;
    scr_excep_set(p, 0, 0);
    p->face = (u8)(p->facing & 1);
    if (PlayerWork* v = chr_victim(p)) {
        chr_let_go(p, v, 2, PL03_ATCK_THROW_AIR);
        v->face = p->face ^ 1;
        v->facing = v->face;
    }
    p->acc[0] = 0.0f;
    p->spd[1] = 17.142857f;
    p->acc[1] = -0.5357143f;
    p->spd[0] = chr_obj_fwd(p, -10.0f);
    pl_char_set(p, PL03_SET_JUMP, PL03_JUMP_LEAP);
    catch_se_req(p);
}
static void jump_p_catch_land(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_BARE);
    p->routine_no[2] = 4;
    chr_speeds_clr(p);
    pl_char_set(p, PL03_SET_JUMP, PL03_JUMP_LAND2);
}
static void jump_p_catch_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const jump_p_catch_jmp[] = {jump_p_catch_init, jump_p_catch_drop, jump_p_catch_throw,
                                          jump_p_catch_land, jump_p_catch_end};
static void jump_p_catch(PlayerWork* p)
{
    CHR_PICK(jump_p_catch_jmp, p->routine_no[2], jump_p_catch_end)(p);
}

/* The kick throw hands its victim to the bat chain, which sets routine byte 2 to the miss
   when it is done; a thrower whose chain is gone goes on to it too. */
static void nml_k_catch_start(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        Work* c = pls03_01_set(p);
        PlayerWork* v = chr_victim(p);
        if (!c || !v) {
            scr_excep_set(p, 0, 0);
            pl_stand_ret(p);
            return;
        }
        pl_catch_pass(v, c);
    }
    if (moved & 0x80) p->routine_no[2] = 1;
}
static void nml_k_catch_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (!chr_obj_find(3, pls03_01_main, p)) p->routine_no[2] = 2;
}
static void nml_k_catch_miss(PlayerWork* p)
{
    p->routine_no[2] = 3;
    pl_char_set(p, PL03_SET_CMD, PL03_CMD_K_MISS);
}
static void nml_k_catch_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    scr_excep_set(p, 0, 0);
    pl_stand_ret(p);
}
static ChrFn* const nml_k_catch_jmp[] = {nml_k_catch_start, nml_k_catch_wait, nml_k_catch_miss,
                                         nml_k_catch_end};
static void nml_k_catch(PlayerWork* p)
{
    CHR_PICK(nml_k_catch_jmp, p->routine_no[2], nml_k_catch_end)(p);
}

static void illusion_catch(PlayerWork* p)
{
    pl_stand_ret(p);
}
static ChrFn* const catch_jmp[KINDS] = {nml_p_catch, vector_catch,   jump_p_catch,
                                        nml_k_catch, illusion_catch, illusion_catch};

static s32 pl03_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK(catch_jmp, p->throw_attr & 0x3F, illusion_catch)(p);
    return 0;
}

/* The victim held, by the thrower's kind and the thrower's frame bytes 0 and 17. */
static void pl03_hold(PlayerWork* p, PlayerWork* v)
{
    const bool b0 = p->frame.jump != 0;
    switch (p->throw_attr & 0x3F) {
    case KIND_P:
    case KIND_VECTOR:
        catch_pos_set(p, v);
        break;
    case KIND_AIR:
        /* The drop's end stands for its step byte (routine byte 3): the victim goes down
           with the thrower instead of holding it up. */
        if (!p->frame.hold[1]) break;
        if (b0 || (p->routine_no[2] == 1 && p->routine_no[3]))
            catch_pos_set(p, v);
        else
            catch_em_pos_set0(p, v);
        break;
    case KIND_K:
        if (!b0) catch_pos_set(p, v);
        break;
    case KIND_ILL2:
        if (b0)
            catch_em_pos_set0(p, v);
        else
            catch_pos_set(p, v);
        break;
    default: /* kind 4 holds nothing; others are no throw of this character */
        break;
    }
}

static PlayerWork* pl03_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* The tag-in kick: a leap in, a landing with dust. */
static const ChrTKick t_kick = {30.0f,        4.285714f,
                                PL_GRAVITY,   PL03_ATCK_T_KICK,
                                PL03_SET_CMD, PL03_CMD_T_KICK,
                                PL03_SET_CMD, PL03_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST | TK_LAND_MOVE_FIRST};
static s32 pl03_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl03_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl03_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl03_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static s32 pl03_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &team_zero);
}

/* The area is zeroed when a member comes in, at the win pose and in a damage reaction; the
   bats' mode survives. */
static s32 pl03_tlocal_init(PlayerWork* p)
{
    const u8 mode = local(p)->bat_mode;
    memset(p->tlocal, 0, sizeof p->tlocal);
    local(p)->bat_mode = mode;
    return 0;
}

/* ---- special moves ------------------------------------------------------------------------ */

/* The soul fist (sp 1; routine byte 2 its variant, byte 3 its phase). */
static void soul_init(PlayerWork* p)
{
    p->routine_no[3] = 1;
    chr_arm(p, PL03_ATCK_SOUL);
    pl_gauge_add(p, 5);
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_SOUL + chr_sw_lv(p));
}
static void soul_move(PlayerWork* p)
{
    if (chr_sig(p)) {
        if (Work* s = shl03_00_set(p, 0)) {
            chr_guard_set(s, LOCAL_SOUL_ON);
            pl_voice_req(p, 30);
        }
    }
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
static ChrFn* const soul_jmp[] = {soul_init, soul_move};
static void soul(PlayerWork* p)
{
    bat(p, BAT_SOUL);
    CHR_PICK(soul_jmp, p->routine_no[3], chr_neutral)(p);
}

static void jsoul_motion(PlayerWork* p)
{
    chr_motion_floor(p);
}
static void jsoul_init(PlayerWork* p)
{
    p->routine_no[3] = 1;
    chr_arm(p, PL03_ATCK_JSOUL);
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    p->posture = 2;
    chr_motion_scale(p, 0.125f, 0.125f);
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_JSOUL + chr_sw_lv(p));
}
static void jsoul_move(PlayerWork* p)
{
    if (chr_sig(p)) {
        shl03_00_set(p, 1);
        pl_voice_req(p, 30);
    }
    jsoul_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3] = 2;
    bat(p, BAT_NONE);
    p->spd[0] = chr_fwd(p, -1.6666666f);
    p->acc[0] = chr_fwd(p, 0.026041666f);
    p->spd[1] = 7.5f;
    p->acc[1] = -0.4017857f;
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_JSOUL_BACK);
}
static void jsoul_land(PlayerWork* p)
{
    bat(p, BAT_NONE);
    chr_motion(p);
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static ChrFn* const jsoul_jmp[] = {jsoul_init, jsoul_move, jsoul_land};
static void jsoul(PlayerWork* p)
{
    bat(p, BAT_JSOUL);
    CHR_PICK(jsoul_jmp, p->routine_no[3], chr_neutral)(p);
}
static ChrFn* const sp_soul_jmp[] = {soul, jsoul};
static void sp_soul(PlayerWork* p)
{
    CHR_PICK(sp_soul_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The rising blade (sp 2): a rise while the frames flag it, re-armed by their byte 11, a
   fall and a landing; in the air the same without the start flash and the re-hits. */
static void blade_speeds(PlayerWork* p, const BladeSpd& s)
{
    p->spd[0] = chr_fwd(p, s.spd_x);
    p->acc[0] = chr_fwd(p, s.acc_x);
    p->spd[1] = s.spd_y;
    p->acc[1] = s.acc_y;
}
static void blade_init(PlayerWork* p)
{
    p->routine_no[3] = 1;
    chr_arm(p, p->team_move == 3 ? PL03_ATCK_BLADE + 1 : PL03_ATCK_BLADE + chr_sw_lv(p));
    pl_gauge_add(p, 5);
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    blade_speeds(p, CHR_ROW(blade_spd, chr_sw_lv(p)));
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_BLADE + chr_sw_lv(p));
}
static void jblade_init(PlayerWork* p)
{
    p->routine_no[3] = 1;
    chr_arm(p, (u8)(PL03_ATCK_JBLADE + chr_sw_lv(p)));
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    p->posture = 2;
    blade_speeds(p, CHR_ROW(jblade_spd, chr_sw_lv(p)));
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_JBLADE + chr_sw_lv(p));
}
static bool blade_rise_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return false;
    p->routine_no[3] = 2;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -4.285714f;
    p->acc[1] = -1.0714285f;
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_BLADE_FALL);
    return true;
}
static void blade_move(PlayerWork* p)
{
    if (blade_rise_end(p)) return;
    if (p->frame.flag) {
        chr_motion(p);
        if (p->posture != 2) pl_air_set(p);
    }
    if (p->frame.trigger) {
        chr_arm(p, (u8)(PL03_ATCK_BLADE + 1 + p->frame.trigger));
        p->frame.trigger = 0;
    }
}
static void jblade_move(PlayerWork* p)
{
    if (blade_rise_end(p)) return;
    if (!p->frame.flag) return;
    p->posture = 2;
    chr_motion(p);
}
static void blade_fall(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[3] = 3;
    chr_floor_snap(p);
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_BLADE_LAND);
}
static void blade_land(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
static ChrFn* const blade_jmp[] = {blade_init, blade_move, blade_fall, blade_land};
static ChrFn* const jblade_jmp[] = {jblade_init, jblade_move, blade_fall, blade_land};
static void blade(PlayerWork* p)
{
    CHR_PICK(blade_jmp, p->routine_no[3], chr_neutral)(p);
}
static void jblade(PlayerWork* p)
{
    CHR_PICK(jblade_jmp, p->routine_no[3], chr_neutral)(p);
}
static ChrFn* const sp_blade_jmp[] = {blade, jblade};
static void sp_blade(PlayerWork* p)
{
    CHR_PICK(sp_blade_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The vector grab (sp 3): the animation's throw box takes the victim; no attack is armed. */
static void vector_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    pl_gauge_add(p, 5);
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL03_SET_SPEC, PL03_SP_VECTOR);
    local(p)->dash_voice = 1;
}
static void vector_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = 2;
        pl_char_set(p, PL03_SET_SPEC, PL03_SP_VECTOR + 1);
        return;
    }
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return;
    scr_excep_set(p, 5, 5);
    p->throw_attr = 0xC0 | KIND_VECTOR;
    pl_catch_set(p, v);
}
static void vector_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
static ChrFn* const vector_jmp[] = {vector_init, vector_move, vector_end};
static void sp_vector(PlayerWork* p)
{
    CHR_PICK(vector_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The shell kick (sp 15): an air kick that hits again on its signals after contact, three
   hits at most. */
static void shell_init(PlayerWork* p)
{
    local(p)->shell_hits = 0;
    p->routine_no[2] = 1;
    p->sjump = 0;
    p->acc[0] = 0.0f;
    p->spd[1] *= 0.5f;
    p->acc[1] = -0.4017857f;
    pl_se_req(p, 22);
    p->chain_tbl = const_cast<u8*>(chr_chain_up_sj.j[HK_TBL].to);
    p->strength = 2;
    chr_arm(p, PL03_ATCK_SHELL);
    pl_char_set(p, PL03_SET_JUMP_K, PL03_JUMP_K_SHELL);
    if (p->air_atck & 0xF0) p->air_atck = (u8)(p->air_atck - 0x10);
}
static void shell_move(PlayerWork* p)
{
    pl_char_move(p);
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    if (pl_land_ck(p)) {
        pl_land_set(p);
        return;
    }
    Local* l = local(p);
    if (l->shell_hits < 2 && p->hit_flag && chr_sig(p)) {
        chr_arm(p, (u8)(PL03_ATCK_SHELL + 1 + l->shell_hits));
        l->shell_hits++;
    }
}
static ChrFn* const shell_jmp[] = {shell_init, shell_move};
static void sp_shell(PlayerWork* p)
{
    CHR_PICK(shell_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt (sp 8): the figure appears behind, the fighter floats up, hangs, and falls. */
static void chouhatsu_init(PlayerWork* p)
{
    bat(p, BAT_FLOAT);
    p->routine_no[2] = 1;
    pls03_03_set(p, 1);
    p->timer = 60;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 2.142857f;
    p->acc[1] = -0.0669643f;
    pal_row_set(p, 0, CHR_ROW(win_color, col_no(p)));
    pl_char_set(p, PL03_SET_CMD, PL03_CMD_TAUNT);
}
static void chouhatsu_move(PlayerWork* p)
{
    bat(p, BAT_FLOAT);
    if (--p->timer <= 0) {
        bat(p, BAT_NONE);
        pl_color_set(p, 0);
        chr_speeds_clr(p);
        p->acc[1] = PL_GRAVITY;
        p->routine_no[2] = 2;
        p->routine_no[3] = 0;
        pl_char_set(p, PL03_SET_JUMP, PL03_JUMP_FALL);
        return;
    }
    if (!p->frame.jump) {
        chr_motion_y(p);
        if (p->spd[1] < 0.0f) p->spd[1] = p->acc[1] = 0.0f;
    }
    pl_char_move(p);
}
static void chouhatsu_end(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        pl_char_move(p);
        if (p->pos[1] + p->spd[1] >= p->floor_y) {
            chr_motion_y(p);
            return;
        }
        chr_land(p, 0, LAND_STOP_Y | LAND_DUST);
        pl_char_set(p, PL03_SET_JUMP, PL03_JUMP_LAND);
        p->routine_no[3] = 1;
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
static ChrFn* const chouhatsu_jmp[] = {chouhatsu_init, chouhatsu_move, chouhatsu_end};
static void sp_chouhatsu(PlayerWork* p)
{
    CHR_PICK(chouhatsu_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* ---- hyper combos ------------------------------------------------------------------------- */

/* Every frame until the flash: the window and the mark, and a delayed hyper's freeze. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* The bat shower (sp 7): the swarm gathers, the gunner bats orbit through the flash, the
   beam fires once the side's freeze is over, for 70 frames and up to 10 mashed ones. */
static void shower_wait(PlayerWork* p);
static void shower_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    pl_color_set(p, 0);
    p->routine_no[2] = 1;
    chr_arm(p, PL03_ATCK_SHOWER);
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    pls03_00_set(p);
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_SHOWER);
    shower_wait(p);
}
static void shower_wait(PlayerWork* p)
{
    hyper_wait_keep(p);
    local(p)->pal_hold = 6;
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 2;
    local(p)->shower_ext = 10;
    p->timer = 44;
    pls03_00_set2(p);
    if (!chr_hyper_start(p, -13.333333f, 111.42857f, 1)) return;
    /* The fighter keeps moving through its own flash. */
    p->freeze_move = 0xFF;
    p->freeze_move_time = 16;
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_SHOWER_POSE);
}
static void shower_pose(PlayerWork* p)
{
    p->freeze_move_time = 2;
    chr_hyper_keep(p);
    local(p)->pal_hold = 6;
    pl_char_move(p);
    if (p->frame.trigger) pal_row_set(p, 2, CHR_ROW(sp_color, col_no(p)) + p->frame.jump);
    if (p->timer) {
        p->timer--;
        return;
    }
    chr_freeze_clr(p);
    if (vs_sys_work.freeze & (1u << (p->side & 1))) return;
    p->timer = 70;
    p->routine_no[2] = 3;
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_SHOWER_SHOT);
}
static void shower_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    Local* l = local(p);
    l->pal_hold = 6;
    pl_char_move(p);
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        shl03_01_set(p);
        pl_se_req(p, 72);
    }
    if (--p->timer <= 0) {
        chr_hyper_close(p);
        p->routine_no[2] = 4;
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_SHOWER_END);
        return;
    }
    l->steer = 0;
    if (p->cpu) return;
    if (lever_gacha_ck(p)) l->steer = 0xFF;
    if (l->shower_ext && sw_renda_ck(p)) {
        l->shower_ext--;
        p->timer++;
    }
}
static void shower_end(PlayerWork* p)
{
    local(p)->pal_hold = 6;
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
static ChrFn* const shower_jmp[] = {shower_init, shower_wait, shower_pose, shower_shot, shower_end};
static void sp_shower(PlayerWork* p)
{
    CHR_PICK(shower_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The silhouette pillars (sp 9): rows of pillars on the frames byte 0 names, then a wait for
   the last of them. */
static void silhouette_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    pl_color_set(p, 0);
    local(p)->pillars = 0;
    p->sjump = 0;
    chr_hyper_init(p, PL03_ATCK_PILLAR, PL03_SET_HYPER, PL03_HY_SIL, HYI_GROUND);
}
/* The flash on the signal; the animation's end stands for one the data never gives. */
static void silhouette_wait(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    hyper_wait_keep(p);
    if (!chr_wait_flag(p, moved)) return;
    chr_freeze_clr(p);
    p->routine_no[2] = 2;
    chr_hyper_start(p, -6.6666665f, 188.57143f, 1);
}
static void silhouette_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = 3;
        chr_hyper_close(p);
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_SIL_KEEP);
        return;
    }
    if (!chr_cue(p)) return;
    if (shl03_02_set(p)) local(p)->pillars++;
}
static void silhouette_keep(PlayerWork* p)
{
    local(p)->pal_hold = 6;
    pl_char_move(p);
    if (local(p)->pillars) return;
    p->routine_no[2] = 4;
    pl_color_set(p, 0);
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_SIL_END);
}
static void silhouette_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
static ChrFn* const silhouette_jmp[] = {silhouette_init, silhouette_wait, silhouette_move,
                                        silhouette_keep, silhouette_end};
static void sp_silhouette(PlayerWork* p)
{
    bat(p, BAT_SILHOUETTE);
    CHR_PICK(silhouette_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the illusion (sp 6) -------------------------------------------------------------------
   A rush that grabs, a mirror image beyond the victim that strikes with the fighter, a launch
   and a chase; the air form carries the victim through its hits and turns. */

/* Two marks at the row of the step, the hit's sound byte, then the next step. */
static void illusion_hit_ef(PlayerWork* p)
{
    Local* l = local(p);
    const s16(*row)[2] = CHR_ROW(_illusion_hit_ofs, l->hit_ef_step);
    for (int k = 0; k < 2; k++) {
        const f32 ofs[2] = {row[k][0] * (PL_X_UNIT / 256.0f), row[k][1] * (PL_Y_UNIT / 256.0f)};
        catch_hit_mark_set(p, ofs);
    }
    if (p->frame.trigger) {
        if (PlayerWork* v = chr_victim(p)) hit_se_req(v, p->frame.trigger - 1);
        p->frame.trigger = 0;
    }
    switch (l->hit_ef_step) {
    case 0:
        l->hit_ef_step = 1;
        break;
    case 1:
    case 5:
        l->hit_ef_step = 0;
        break;
    case 2:
    case 3:
    case 4:
        l->hit_ef_step++;
        break;
    default:
        break;
    }
}
/* Two hits of attack n on the held victim. */
static void two_hits(PlayerWork* p, PlayerWork* v, u8 n)
{
    chr_catch_blow(p, v, n, CATCH_BLOW_BOTH);
    combo_hit(v, p);
    catch_damage(p);
    combo_hit(v, p);
}
/* The victim launched or dropped by a flag: released with a reaction, two combo hits. */
static void launch(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction)
{
    chr_let_go(p, v, reaction, atck);
    v->facing = p->facing;
    combo_hit(v, p);
    combo_hit(v, p);
}
/* The grab's bytes, kept every frame of the hit phases. */
static void grab_keep(PlayerWork* p)
{
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
}

static void illusion_wait(PlayerWork* p);
static void illusion_init(PlayerWork* p)
{
    const bool ground = p->param == 0;
    p->routine_no[3] = 1;
    pl_color_set(p, 0);
    if (ground) p->sjump = 0;
    chr_hyper_init(p, PL03_ATCK_ILLUSION, PL03_SET_HYPER, ground ? PL03_HY_ILL : PL03_HY_ILL_AIR,
                   ground ? HYI_GROUND : HYI_FACE);
    illusion_wait(p);
}
static void illusion_wait(PlayerWork* p)
{
    hyper_wait_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (!chr_hyper_start(p, -26.666666f, 137.14285f, 1)) return;
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
    p->timer = p->param == 0 ? 40 : 30;
    p->spd[0] = chr_obj_fwd(p, 13.333333f);
    p->acc[0] = chr_obj_fwd(p, -0.104166664f);
    p->posture = 2;
    local(p)->dash_voice = 1;
    pl_char_set(p, PL03_SET_HYPER, p->param == 0 ? PL03_HY_ILL_RUSH : PL03_HY_ILL_AIR_RUSH);
}
static void rush_over(PlayerWork* p)
{
    local(p)->dash_voice = 0;
    pl_voice_req(p, 43);
}
static void illusion_rush(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion_x(p);
    const bool air = p->param != 0;
    if (p->hit_flag & HIT_RES_HIT) {
        rush_over(p);
        const HitWork* h = hit_w(p);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (!(p->hit_flag & 0x7F) && v && pl_sp_catch_ck(p)) {
            Local* l = local(p);
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            scr_excep_set(p, 5, 5);
            if (air)
                v->pos[1] = p->pos[1];
            else
                p->pos[1] = p->floor_y;
            l->held = v;
            l->image_ready = l->hit_ef_step = 0;
            shl03_03_set(p, air ? 1 : 0);
            pl_char_set(p, PL03_SET_HYPER, air ? PL03_HY_ILL_AIR_GRAB : PL03_HY_ILL_GRAB);
            p->throw_attr = 0xC0 | KIND_ILL2;
            pl_sp_catch_set(p, v);
            return;
        }
        if (!air) p->pos[1] = p->floor_y;
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, -3.3333333f);
        p->acc[0] = 0.0f;
        p->spd[1] = 17.142857f;
        p->acc[1] = PL_GRAVITY;
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_BOUND);
        return;
    }
    if (--p->timer > 0) return;
    rush_over(p);
    p->spd[0] *= 0.5f;
    if (!air) {
        p->routine_no[2] = 3;
        p->routine_no[3] = 0;
        p->spd[1] = p->acc[1] = 0.0f;
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_MISS);
        return;
    }
    p->routine_no[3] = 1;
    p->acc[0] = 0.0f;
    p->spd[1] = -2.142857f;
    p->acc[1] = PL_GRAVITY;
    pl_char_set(p, PL03_SET_JUMP, PL03_JUMP_FALL);
}
static void illusion_bound(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[2] = 3;
    p->routine_no[3] = 0;
    chr_speeds_clr(p);
    pl_land_ef_set(p);
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_BOUND_LAND);
}

/* The hold: the image's appearance starts the hits; without an image the animation runs out
   and the fighter lets go. */
static void illusion_hold(PlayerWork* p, PlayerWork*)
{
    if (local(p)->image_ready) {
        p->routine_no[3] = 1;
        if (p->param == 0) {
            pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_HITS);
            return;
        }
        local(p)->air_carry = 0;
        chr_speeds_clr(p);
        p->spd[1] = 0.5357143f;
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_AIR_HITS);
        return;
    }
    chr_nml_plain(p);
}
/* A flag's hits: N two hits of attack N; the phase's own number launches. */
static bool flag_hits(PlayerWork* p, PlayerWork* v, u8 launch_no)
{
    const u8 n = p->frame.flag;
    if (!n || n == launch_no) return false;
    p->frame.flag = 0;
    if (v) two_hits(p, v, n);
    illusion_hit_ef(p);
    return true;
}
static void illusion_launch(PlayerWork* p, PlayerWork* v)
{
    pls03_04_set(p, 0);
    if (v) launch(p, v, PL03_ATCK_ILL_LAUNCH, 17);
    illusion_hit_ef(p);
}
static void illusion_hits(PlayerWork* p, PlayerWork* v)
{
    if (pl_char_move(p) & 0x80) {
        /* The animation's end stands for a launch the data never gave: a victim still held
           would keep the fighter at its side and the rise would never reach its top. */
        if (v && v->act == ACT_CAUGHT && !v->throw_kind) illusion_launch(p, v);
        local(p)->catch_up = 0;
        p->routine_no[3] = 2;
        p->pos[1] = p->floor_y;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 34.285713f;
        p->acc[1] = -0.5357143f;
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_RISE);
        return;
    }
    if (p->frame.flag == PL03_ATCK_ILL_LAUNCH) {
        p->frame.flag = 0;
        illusion_launch(p, v);
        return;
    }
    flag_hits(p, v, PL03_ATCK_ILL_LAUNCH);
}
static void illusion_rise(PlayerWork* p, PlayerWork*)
{
    chr_motion(p);
    pl_char_move(p);
    const f32 top = p->floor_y + 548.5714f;
    if (p->pos[1] < top) return;
    p->pos[1] = top;
    p->routine_no[3] = 3;
}
static void illusion_catch_up(PlayerWork* p, PlayerWork* v)
{
    if (!v || !(p->pos[1] > v->pos[1])) {
        pl_char_move(p);
        return;
    }
    p->routine_no[3] = 4;
    local(p)->catch_up = 0xFF;
    v->pos[1] = p->pos[1];
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_CATCH);
    p->throw_attr = 0xC0 | KIND_ILL2;
    pl_ef_catch_set(p, v);
}
/* The drop on flag 63; the animation's end stands for a flag the data never gives. */
static void illusion_air_hits(PlayerWork* p, PlayerWork* v)
{
    if (v) v->pos[1] = p->pos[1];
    const u8 moved = pl_char_move(p);
    if (p->frame.flag == PL03_ATCK_ILL_DROP || (moved & 0x80)) {
        p->frame.flag = 0;
        p->routine_no[3] = 5;
        pls03_04_set(p, 2);
        if (v) launch(p, v, PL03_ATCK_ILL_DROP, 1);
        illusion_hit_ef(p);
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_DROP);
        return;
    }
    flag_hits(p, v, PL03_ATCK_ILL_DROP);
}
static void illusion_finish_set(PlayerWork* p)
{
    chr_hyper_close(p);
    p->acc[0] = 0.0f;
    p->spd[1] = -4.285714f;
    p->acc[1] = -1.0714285f;
    p->spd[0] = chr_fwd(p, -3.3333333f);
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_FALL);
}
static void illusion_finish(PlayerWork* p, PlayerWork*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    scr_excep_set(p, 0, 0);
    p->routine_no[3] = 6;
    illusion_finish_set(p);
}
static void illusion_fall(PlayerWork* p, PlayerWork*)
{
    chr_motion(p);
    pl_char_move(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    pl_land_ef_set(p);
    pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_LAND);
}
static void illusion_land(PlayerWork* p, PlayerWork*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
typedef void HitFn(PlayerWork* p, PlayerWork* v);
static HitFn* const illusion_hit_jmp[] = {illusion_hold,     illusion_hits,     illusion_rise,
                                          illusion_catch_up, illusion_air_hits, illusion_finish,
                                          illusion_fall,     illusion_land};

/* The air form's hits: the launch on flag 66 stops carrying the victim. */
static void air_hits(PlayerWork* p, PlayerWork* v)
{
    Local* l = local(p);
    if (pl_char_move(p) & 0x80) {
        p->routine_no[3] = 2;
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_AIR_TURN);
    } else if (p->frame.flag == PL03_ATCK_ILL_AIR_LAUNCH) {
        p->frame.flag = 0;
        if (v) launch(p, v, PL03_ATCK_ILL_AIR_LAUNCH, 17);
        l->air_carry = 0xFF;
        scr_excep_set(p, 12, 12);
        pls03_04_set(p, 0);
        illusion_hit_ef(p);
        return;
    } else {
        flag_hits(p, v, PL03_ATCK_ILL_AIR_LAUNCH);
    }
    chr_motion(p);
    if (v && !l->air_carry) v->pos[1] = p->pos[1];
}
static void air_turn(PlayerWork* p, PlayerWork* v)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[3] = 3;
        scr_excep_set(p, 0, 0);
        p->facing ^= 1;
        pl_char_set(p, PL03_SET_HYPER, PL03_HY_ILL_AIR_FINISH);
        return;
    }
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        if (v) {
            p->throw_attr = 0xC0 | KIND_ILL2;
            pl_ef_catch_set(p, v);
            combo_hit(v, p);
            combo_hit(v, p);
        }
        local(p)->hit_ef_step = 2;
    }
    flag_hits(p, v, 0);
}
static void air_finish(PlayerWork* p, PlayerWork* v)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[3] = 4;
        illusion_finish_set(p);
        return;
    }
    if (!chr_sig(p)) return;
    pls03_04_set(p, 2);
    if (v) launch(p, v, PL03_ATCK_ILL_AIR_DROP, 1);
    illusion_hit_ef(p);
}
static HitFn* const air_hit_jmp[] = {illusion_hold, air_hits,      air_turn,
                                     air_finish,    illusion_fall, illusion_land};

static void illusion_hit(PlayerWork* p)
{
    chr_hyper_keep(p);
    grab_keep(p);
    PlayerWork* v = chr_victim(p);
    if (p->param == 0)
        CHR_PICK(illusion_hit_jmp, p->routine_no[3], illusion_land)(p, v);
    else
        CHR_PICK(air_hit_jmp, p->routine_no[3], illusion_land)(p, v);
}
/* The miss: it slides to a stop. */
static void illusion_end(PlayerWork* p)
{
    const f32 before = p->spd[0];
    chr_motion(p);
    if (chr_reversed(before, p->spd[0])) p->spd[0] = p->acc[0] = 0.0f;
    if (!(pl_char_move(p) & 0x80)) return;
    bat(p, BAT_NONE);
    pl_stand_ret(p);
}
static ChrFn* const illusion_start_jmp[] = {illusion_init, illusion_wait};
static ChrFn* const illusion_dash_jmp[] = {illusion_rush, illusion_bound};
static void illusion_start(PlayerWork* p)
{
    CHR_PICK(illusion_start_jmp, p->routine_no[3], chr_neutral)(p);
}
static void illusion_dash(PlayerWork* p)
{
    CHR_PICK(illusion_dash_jmp, p->routine_no[3], chr_neutral)(p);
}
static ChrFn* const illusion_jmp[] = {illusion_start, illusion_dash, illusion_hit, illusion_end};
static void sp_illusion(PlayerWork* p)
{
    if (p->param > 1) {
        chr_index_fault("sp_illusion_jmp", p->param, 2, false);
        p->param = 0;
    }
    CHR_PICK(illusion_jmp, p->routine_no[2], chr_neutral)(p);
}
} /* namespace pl03 */

void pl03_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl03::pl03_tbl);
}
} /* namespace GAME_NS */
