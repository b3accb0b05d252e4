/* Character 0x07's move file: its handler table, its commands and the order it checks them
   in (the drill a button pair with the raw lever, no motion), the speed-up's hook, its
   normal attacks with their follow-ups, slide and dive kick, the launcher, dashes, entrance,
   win poses, the three hold-and-mash throws and the team slots; then its special moves and
   hypers in their special-move order. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g00/pl07.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl07 {
static s32 pl07_com_ck(PlayerWork* p);
static s32 pl07_atck_set(PlayerWork* p);
static s32 pl07_atck(PlayerWork* p);
static s32 pl07_sp_atck(PlayerWork* p);
static s32 pl07_catch(PlayerWork* p);
static PlayerWork* pl07_delay_ck(PlayerWork* p);
static s32 pl07_sp_unison(PlayerWork* p);
static s32 pl07_sp_assist(PlayerWork* p);

static PlTblFn* const pl07_tbl[PLT_USED] = {
    PLT_FN(pl07_main),      /*  0 */
    PLT_FN(pl07_com_ck),    /*  1 */
    PLT_FN(pl07_atck_set),  /*  2 */
    PLT_FN(pl07_atck),      /*  3 */
    PLT_FN(pl07_dash),      /*  4 */
    PLT_FN(pl07_noki),      /*  5 */
    PLT_FN(pl07_appear),    /*  6 */
    PLT_FN(pl07_win),       /*  7 */
    PLT_FN(pl07_sp_atck),   /*  8 */
    PLT_FN(pl07_catch_ck),  /*  9 */
    PLT_FN(pl07_catch_set), /* 10 */
    PLT_FN(pl07_catch),     /* 11 */
    PLT_FN(pl07_hold),      /* 12 */
    PLT_FN(pl07_delay_ck),  /* 13 */
    PLT_FN(pl07_t_kick),    /* 14 */
    PLT_FN(pl07_upper),     /* 15 */
    PLT_FN(pl07_sp_unison), /* 16 pl07_sp_unison */
    PLT_FN(pl07_sp_unison), /* 17 pl07_sp_gattai: the same */
    PLT_FN(pl07_sp_assist), /* 18 pl07_sp_assist */
    PLT_FN(pl07_sp_assist), /* 19 pl07_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

static constexpr f32 X_UNIT = 1.6666666f; /* design units to screen units */
static constexpr f32 Y_UNIT = 2.142857f;

/* The screen edge ahead: right (1) facing +x, left (2) facing -x. */
static bool wall_ahead(const PlayerWork* p)
{
    return p->wall_hit && p->wall_hit != (1u << (p->face & 1));
}
static bool anim_end(u8 moved)
{
    return (moved & 0x80) != 0;
}
/* A phase that waits for bits of the action flag: the bits shown (consumed), or all of them
   when the animation ends without them, which stands for a signal the data never gives. */
static u8 sig_bits(Work* w, u8 bits, u8 moved)
{
    const u8 got = w->frame.flag & bits;
    if (got) {
        w->frame.flag = static_cast<u8>(w->frame.flag & ~got);
        return got;
    }
    return anim_end(moved) ? bits : 0;
}

/* ---- commands ------------------------------------------------------------------------------
   Each definition names the command state it uses; the order of the rows is the order of the
   checks. */
static constexpr auto com_tornado = com_nml(3, COM_GROUND, SP_TORNADO, {C_F, C_D, C_DF, C_P});
static constexpr auto com_barrage = com_nml(3, COM_GROUND, SP_BARRAGE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_slash = com_nml(3, COM_GROUND, SP_SLASH, {C_D, C_DB, C_B, C_P});
static constexpr auto com_dravik_x =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_DRAVIK_X, {C_F, C_D, C_DF, C_P});
static constexpr auto com_barrage_x =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_BARRAGE_X, {C_D, C_DF, C_F, C_P});
static constexpr auto com_fatal = com_nml(3, COM_ALL | COM_HYPER, SP_FATAL, {C_F, C_D, C_DF, C_K});
static constexpr auto com_charge =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_CHARGE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_drill = com_sw(SP_DRILL, {IN_HP | IN_LK});
enum {
    ST_TORNADO = 1,
    ST_BARRAGE = 3,
    ST_SLASH = 4,
    ST_DRAVIK_X = 5,
    ST_BARRAGE_X = 6,
    ST_FATAL = 7,
    ST_CHARGE = 8,
};

/* Drill directions + 1 by the raw lever's nibble (bit 0 right, 1 left, 2 down, 3 up), 0
   refused: on the ground, then in the air. */
const u8 drill_stick_tbl[32] = {
    0, 3, 7, 0, 0, 0, 0, 0, 1, 2, 8, 0, 0, 0, 0, 0, /* ground */
    0, 3, 7, 0, 5, 4, 6, 0, 1, 2, 8, 0, 0, 0, 0, 0, /* air */
};
const u8 drill_next_tbl[16] = {0, 3, 7, 0, 0, 0, 0, 0, 1, 2, 8, 0, 0, 0, 0, 0};
const u8 drill_air_next_tbl[32] = {
    0, 3, 0, 0, 5, 4, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, /* facing -x */
    0, 0, 7, 0, 5, 0, 6, 0, 1, 0, 8, 0, 0, 0, 0, 0, /* facing +x */
};
/* The facing of each direction, clockwise from straight up. */
const u8 drill_dir_tbl[8] = {0, 1, 1, 1, 0, 0, 0, 0};

/* The rising claw's speeds (16.16: x speed and acceleration, y speed and acceleration, a
   negative x forward) by strength: the take-off, then each further rise. */
const s32 tornado_spd_tbl0[2][4] = {
    {-4 * 65536, 16384, 8 * 65536, 12288},
    {-12 * 65536, 16384, 8 * 65536, 12288},
};
const s32 tornado_spd_tbl1[2][4] = {
    {0, 32768, 5 * 65536 + 32768, -32768},
    {0, 2 * 65536, 13 * 65536 + 32768, -65536},
};

const Steps steps07 = {
    drill_stick_tbl,
    drill_next_tbl,
    drill_air_next_tbl,
    drill_dir_tbl,
    tornado_spd_tbl0,
    tornado_spd_tbl1,
    {{0.0f, 21.42857f}, {0.0f, 27.857141f}},
    PL07_SET_JUMP,
    PL07_SET_SPEC,
    PL07_SET_HYPER,
    PL07_SP_BARRAGE,
    PL07_SP_BARRAGE_END,
    PL07_ATCK_DIVE,
    PL07_ATCK_TORNADO,
    PL07_ATCK_DRILL,
    PL07_ATCK_SWING,
    PL07_ATCK_DRAVIK,
    PL07_ATCK_BARRAGE_X,
    PL07_ATCK_BARRAGE_X_END,
    PL07_ATCK_BARRAGE_X_TEAM,
    STEPS_DRILL_COMBO | STEPS_BARRAGE_LV,
};

/* The raw lever's nibble: a human's buttons held now, a CPU's request with left and right
   swapped from facing-relative when it faces +x. */
static u32 raw_lever(const PlayerWork* p)
{
    u16 lever = p->cpu ? p->req_lever : p->sw_now;
    if (p->cpu && p->face == 1)
        lever =
            static_cast<u16>((lever & ~0x0C00) | ((lever & 0x0400) << 1) | ((lever & 0x0800) >> 1));
    return (lever >> 10) & 15;
}

/* Heavy punch and light kick together, once a trip through the air, with a lever that the
   drill accepts (none: straight forward). No command state and no com_sw_set. */
s32 drill_try(PlayerWork* p, const u8* com, ComState* st, const Steps& s)
{
    if (local(p)->drill_air) return 0;
    if (!chr_sw_now_ck(p, com, st) || !sp_ok_ck(p)) return 0;
    u32 d = raw_lever(p);
    if (!d) d = 2u - (p->face & 1);
    u8 e;
    if (p->posture != 2) {
        e = s.drill_stick_tbl[d];
        if (!e || ((d >> (p->face & 1)) & 1)) return 0;
    } else {
        e = s.drill_stick_tbl[d + 16];
        if (!e) return 0;
    }
    p->dir = static_cast<u8>(e - 1);
    p->sw_lv = 1;
    return 1;
}

static s32 drill_ck(PlayerWork* p, const u8* com, ComState* st)
{
    return drill_try(p, com, st, steps07);
}

/* In a normal jump the leaping slashes come only before the air special is used (they do
   not use it themselves). */
static s32 fatal_cond(PlayerWork* p)
{
    return (p->posture == 2 && !p->sjump && p->air_act_used) ? CK_REFUSE : CK_GO;
}
static s32 charge_cond(PlayerWork* p)
{
    return p->speed_up ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_dravik_x, ST_DRAVIK_X, SP_DRAVIK_X, SP_DRAVIK_X, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_barrage_x, ST_BARRAGE_X, SP_BARRAGE_X, SP_BARRAGE_X, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_fatal, ST_FATAL, SP_FATAL, SP_FATAL, ACT_HYPER, 1, ROW_SW_SET, fatal_cond},
    {com_nml_ck, &com_tornado, ST_TORNADO, SP_TORNADO, SP_TORNADO, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_barrage, ST_BARRAGE, SP_BARRAGE, SP_BARRAGE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {drill_ck, &com_drill, 0, SP_DRILL, SP_DRILL, ACT_SPECIAL, 0, 0, nullptr},
    {com_nml_ck, &com_charge, ST_CHARGE, SP_CHARGE, SP_CHARGE, ACT_HYPER, 1, ROW_SW_SET,
     charge_cond},
    {com_nml_ck, &com_slash, ST_SLASH, SP_SLASH, SP_SLASH, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};

static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_dravik_x, ST_DRAVIK_X, SP_DRAVIK_X, SP_DRAVIK_X, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_barrage_x, ST_BARRAGE_X, SP_BARRAGE_X, SP_BARRAGE_X, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_fatal, ST_FATAL, SP_FATAL, SP_FATAL, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL07_SET_CMD, PL07_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
/* The snapback (sp 8), crouching: a voice and its claw on bit 0 of the action flag, the
   flash on bit 1. */
static void snap_cue(PlayerWork* p)
{
    if (!(p->frame.flag & 1)) return;
    p->frame.flag &= static_cast<u8>(~1);
    pl_voice_req(p, 32);
    pls07_00_set(p, EF_STAND_HP);
}
static s32 snap_flash(Work* w)
{
    if (!(w->frame.flag & 2) || w->routine_no[3]) return 0;
    w->frame.flag &= static_cast<u8>(~2);
    return 1;
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL07_ATCK_SNAPBACK,
                             PL07_SET_SPEC,
                             PL07_SP_SNAPBACK,
                             {-106.666664f, 102.85714f},
                             0.0f,
                             SNAP_CROUCH | SNAP_CUE_FIRST,
                             0,
                             snap_flash,
                             snap_cue};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
ChrTailFn* const com_tail07[PL07_TAILS] = {chouhatsu_ck, snapback_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail07,
                                    PL07_TAILS};

/* ---- tables -------------------------------------------------------------------------------- */

static void mp_step(PlayerWork* p);
static void jmp_step(PlayerWork* p);

const ChrNmlLever nml_lever07[PL07_LEVERS] = {
    {NML_CROUCH,
     0,
     2,
     C_F,
     {PL07_SET_CROUCH_P, PL07_NML_SLIDE, PL07_ATCK_SLIDE, HP_TBL, 1, NML_NO_SE | NML_STOP, slide}},
};

static const ChrNmlTbl nml_tbl = pl07_nml(mp_step, jmp_step);

/* A team super or combined super is the long flurry (type 0) or the leaping slashes; an
   assist the heavy flurry, the heavy rising claw or the level drill forward. */
static const ChrTeam team = {{SP_BARRAGE_X, SP_FATAL, SP_FATAL},
                             {SP_BARRAGE, SP_TORNADO, SP_DRILL}};

static const ChrTKick t_kick = {30.0f,         4.2857141f,     -0.8035714f,   PL07_ATCK_T_KICK,
                                PL07_SET_SPEC, PL07_SP_T_KICK, PL07_SET_SPEC, PL07_SP_T_KICK_LAND};

/* ---- the handlers -------------------------------------------------------------------------- */

/* The speed-up scales the player's own hits to 24/32; the drill's air use lasts until the
   player is off the air. */
s32 pl07_main(PlayerWork* p)
{
    p->atck_rate = p->speed_up ? 24 : 0;
    if (p->posture != 2) local(p)->drill_air = 0;
    return 0;
}

static s32 pl07_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static PlayerWork* pl07_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* What the rows leave to the start: the punches' voice, the medium punch's follow-up mark,
   the heavy crouching punch's step forward, and the dive kick high enough above the floor. */
static s32 pl07_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    if (p->act != ACT_NML_ATCK) return 0;
    const u8 set = p->anim_set, no = p->anim_no;
    const bool punch =
        set == PL07_SET_STAND_P || set == PL07_SET_CROUCH_P || set == PL07_SET_JUMP_P;
    const bool slide_on = set == PL07_SET_CROUCH_P && no == PL07_NML_SLIDE;
    if (punch && !slide_on) pl_voice_req(p, 30 + (no < 3 ? no : 2));
    if (set == PL07_SET_STAND_P && no == 1) p->param = 0;
    if (set == PL07_SET_CROUCH_P && no == 2) {
        p->spd[0] = chr_fwd(p, 5.0f);
        p->acc[0] = 0.0f;
    }
    dive_set(p, steps07);
    return 0;
}

/* The heavy jump kick with down held high enough above the floor is the dive kick. */
void dive_set(PlayerWork* p, const Steps& s)
{
    if (p->anim_set != PL07_SET_JUMP_K || p->anim_no != 2 || !(p->atck_lever & C_D) ||
        !(p->pos[1] - p->floor_y > 240.0f))
        return;
    p->routine_no[2] = 1;
    p->air_atck &= 0x0F;
    p->sjump = 0;
    chr_speeds_clr(p);
    chr_arm(p, s.atck_dive);
    pl_char_set(p, PL07_SET_JUMP_K, PL07_NML_DIVE);
}

/* The dive kick (routine byte 2 from 1): a wait for its signal, a straight dive that
   rebounds off what it touches, the landing. */
static void dive_land_set(PlayerWork* p, const Steps& s)
{
    p->routine_no[2] = 3;
    chr_land(p, 0);
    pl_char_set(p, s.set_jump, PL07_JUMP_DIVE_LAND);
}
void dive(PlayerWork* p, const Steps& s)
{
    switch (p->routine_no[2]) {
    case 1: {
        pl_jump_move(p);
        const u8 moved = pl_char_move(p);
        if (p->pos[1] < p->floor_y) {
            dive_land_set(p, s);
            break;
        }
        if (!sig_bits(p, 0xFF, moved)) break;
        p->routine_no[2] = 2;
        const f32* v = s.dive_spd[p->atck_type == 2 ? 1 : 0];
        p->spd[0] = chr_fwd(p, v[0]);
        p->spd[1] = -v[1];
        p->acc[0] = p->acc[1] = 0.0f;
        break;
    }
    case 2: {
        pl_jump_move(p);
        pl_char_move(p);
        if (p->hit_flag) {
            p->spd[0] = chr_fwd(p, -5.833333f);
            p->acc[0] = 0.0f;
            p->spd[1] = 15.0f;
            p->acc[1] = -1.0714285f;
            p->jump_dir = -1;
            const u8 face = p->face;
            const s16 facing = p->facing;
            pl_jump_ret(p);
            p->face = face;
            p->facing = facing;
            break;
        }
        if (p->pos[1] < p->floor_y) dive_land_set(p, s);
        break;
    }
    default:
        chr_play_stand(p);
        break;
    }
}

/* The jump kicks start at routine byte 2 = 0: a later one is the dive's. */
static s32 pl07_atck(PlayerWork* p)
{
    if (p->atck_kick && (p->atck_type == 1 || p->atck_type == 2) && p->routine_no[2] >= 1) {
        dive(p, steps07);
        return 0;
    }
    return chr_atck(p, &nml_tbl);
}

/* A follow-up on a flagged frame: the light button pressed now or during the hit-stop. */
static bool follow_press(PlayerWork* p, u16 button)
{
    if (!p->frame.flag || pl_turn_ck(p)) return false;
    if (!((p->sw_new | p->buf_new) & button)) return false;
    p->buf_new = 0;
    return true;
}
/* A normal's second hit: its attack armed, the gauge's share and the second animation of
   the set. */
static void second_hit(PlayerWork* p, u8 atck, u32 set)
{
    chr_arm(p, atck);
    pl_atck_gauge_add(p);
    pl_char_set(p, set, PL07_NML_SECOND);
}
static void mp_step(PlayerWork* p)
{
    if (follow_press(p, IN_LP)) {
        pl_voice_req(p, 31);
        second_hit(p, PL07_ATCK_MP2, PL07_SET_STAND_P);
        return;
    }
    chr_nml_plain(p);
}
void mk_step(PlayerWork* p)
{
    if (follow_press(p, IN_LK)) {
        pl_se_req(p, 21);
        second_hit(p, PL07_ATCK_MK2, PL07_SET_STAND_K);
        return;
    }
    chr_nml_plain(p);
}
void hp_step(PlayerWork* p)
{
    if (chr_sig(p)) pls07_00_set(p, EF_STAND_HP);
    chr_nml_plain(p);
}
void cmp_step(PlayerWork* p)
{
    if (chr_sig(p)) pls07_00_set(p, EF_CROUCH_MP);
    chr_nml_plain(p);
}
/* The heavy crouching punch steps on while its flag lacks bit 1 and stops on bit 0. */
void chp_step(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    if (!(f & 2)) {
        chr_motion_x(p);
    }
    if (f & 1) {
        p->spd[0] = p->acc[0] = 0.0f;
        pl_voice_req(p, 32);
        pls07_00_set(p, EF_CROUCH_HP);
    }
    chr_nml_plain(p);
}
void chk_step(PlayerWork* p)
{
    p->pos[0] += chr_fwd(p, static_cast<s8>(p->frame.jump) * X_UNIT);
    chr_nml_plain(p);
}
/* The slide: its run on bit 0, its stop a step further on bit 1. */
void slide(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    if (f & 1) {
        p->frame.flag &= static_cast<u8>(~1);
        p->spd[0] = chr_fwd(p, 7.9166665f);
        p->acc[0] = chr_fwd(p, -0.15625f);
        pl_se_req(p, 41);
    }
    chr_motion_x(p);
    if (f & 2) {
        p->frame.flag &= static_cast<u8>(~2);
        p->spd[0] = p->acc[0] = 0.0f;
        p->pos[0] += chr_fwd(p, 53.333332f);
    }
    chr_nml_plain(p);
}
void jp_step(PlayerWork* p)
{
    if (chr_sig(p)) pls07_00_set(p, EF_JUMP_P);
    chr_nml_plain(p);
}
/* The medium jump punch's second hit, only in a super jump. */
static void jmp_step(PlayerWork* p)
{
    if (p->sjump && p->anim_no == 1 && p->frame.flag && ((p->sw_new | p->buf_new) & IN_LP)) {
        p->buf_new = 0;
        pl_voice_req(p, 31);
        second_hit(p, PL07_ATCK_JMP2, PL07_SET_JUMP_P);
        return;
    }
    chr_nml_plain(p);
}
void jhk_step(PlayerWork* p)
{
    if (chr_sig(p)) pl_se_req(p, 22);
    chr_nml_plain(p);
}

/* The launcher stands. */
static const ChrUpper upper = {PL07_SET_CMD, PL07_CMD_UPPER, PL07_ATCK_UPPER, 22, 5, 0};
s32 pl07_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* The forward dash: 24 frames after the start-up, faster under the speed-up, back to the
   plain speed when the speed-up ends mid-dash. */
s32 pl07_dash(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->param = p->speed_up;
        p->timer = 24;
        p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, p->speed_up ? 26.666666f : 16.666666f);
    }
    if (!chr_wait_flag_clear(p)) return 0;
    if (p->param && !p->speed_up) {
        p->param = 0;
        p->spd[0] = chr_fwd(p, 16.666666f);
    }
    chr_motion(p);
    if (--p->timer <= 0) pl_stand_ret(p);
    return 0;
}

/* The back dash: a hop back once the start-up's flag clears, longer and lower under the
   speed-up. */
s32 pl07_noki(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0: {
        if (!chr_wait_flag_clear(p)) break;
        p->routine_no[2] = 1;
        const f32 s = p->facing ? 1.0f : -1.0f;
        p->spd[0] = s * (p->speed_up ? -25.0f : -20.0f);
        p->acc[0] = s * 0.8035714f;
        p->spd[1] = p->speed_up ? 6.6666665f : 5.0f;
        p->acc[1] = p->speed_up ? -0.8035714f : -0.5357143f;
        break;
    }
    case 1:
        chr_motion(p);
        pl_char_move(p);
        if (p->floor_y < p->pos[1]) break;
        p->routine_no[2] = 2;
        chr_land(p, 0, LAND_BARE);
        [[fallthrough]];
    default:
        chr_play_stand(p);
        break;
    }
    return 0;
}

/* The entrance: hidden until the round is under way, a leap in from the player's own side,
   the landing, then the fight. */
s32 pl07_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_appear_shown(p)) return 0;
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        [[fallthrough]];
    case 1:
        switch (p->routine_no[3]) {
        case 0:
            p->routine_no[3] = 1;
            p->posture = 2;
            p->timer = 32;
            p->spd[1] = 21.42857f;
            p->acc[1] = -0.6696428f;
            p->pos[0] += (p->side & 1) ? 213.33333f : -213.33333f;
            p->spd[0] = (p->side & 1) ? -3.3333333f : 3.3333333f;
            p->acc[0] = 0.0f;
            pl_char_set(p, PL07_SET_APPEAR, 0);
            [[fallthrough]];
        case 1:
            chr_motion(p);
            pl_char_move(p);
            if (--p->timer != 0) {
                p->routine_no[3] = 2;
                pl_char_set(p, PL07_SET_APPEAR, 1);
            }
            break;
        default:
            chr_motion(p);
            pl_char_move(p);
            if (!pl_land_ck(p)) break;
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            p->pos[0] -= p->spd[0];
            p->posture = 0;
            pl_char_set(p, PL07_SET_APPEAR, 2);
            break;
        }
        break;
    default:
        if (!anim_end(pl_char_move(p))) break;
        p->routine_no[1]++;
        pl_char_set(p, 0, 0);
        break;
    }
    return 0;
}

/* The win poses by param: 0 and 2 one of two by the frame counter's bit, 1, 3 and 4 the third;
   the first variant steps back on its flags, the second makes its claw effect. */
s32 pl07_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (p->param == 0 || p->param == 2) {
            p->param2 = static_cast<u8>(Sys->frame_cnt & 1);
            pl_char_set(p, PL07_SET_WIN, p->param2);
        } else if (p->param <= 4) {
            pl_char_set(p, PL07_SET_WIN, 2);
        }
        return 0;
    }
    if (p->act == ACT_WIN && chr_win_end(p)) return 1;
    const u8 param = p->param;
    if (param == 1 || param == 3 || param > 4) {
        pl_char_move(p);
        return 0;
    }
    const u8 moved = pl_char_move(p);
    if (p->param2 == 1) {
        if (chr_sig(p)) pls07_00_set(p, EF_WIN);
        if (anim_end(moved)) {
            p->param = 4;
            pl_char_set(p, 0, 0);
        }
        return 0;
    }
    const s8 step = static_cast<s8>(p->frame.jump);
    if (chr_sig(p)) p->pos[0] -= chr_fwd(p, step);
    return 0;
}

static s32 pl07_sp_atck(PlayerWork* p);

s32 pl07_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl07_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
/* The assist drill flies level forward. */
static s32 pl07_sp_assist(PlayerWork* p)
{
    const s32 r = chr_sp_assist(p, &team);
    if (p->assist_type == 2) p->dir = p->face ? 2 : 6;
    return r;
}

/* ---- throws --------------------------------------------------------------------------------
   Each is a hold: the thrower grips and strikes while its animation loops and mash presses
   speed it up, until the victim's escape count runs out; the final animation throws. The
   animation's action flag, an even number, picks the frame's step. */

PlayerWork* pl07_catch_ck(PlayerWork* p)
{
    if (p->speed_up || p->posture == 1 || !p->heavy_sw) return nullptr;
    if (!(p->atck_lever & (C_F | C_B))) return nullptr;
    u8 kind;
    if (p->atck_kick) {
        if (p->posture == 2) return nullptr;
        kind = TH_K;
    } else {
        kind = p->posture == 2 ? TH_AIR : TH_P;
    }
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = kind;
    return v;
}

void pl07_catch_set(PlayerWork* p, PlayerWork* v)
{
    catch_gauge_add(p);
    p->strike_safe = 3;
    local(p)->throw_st = 0;
    local(p)->throw_loops = 0;
    if (v) {
        v->face = static_cast<u8>((p->facing ^ 1) & 1);
        v->facing = v->face;
        hold_renda_set(v, 56);
    }
    catch_renda_set(p, 2);
    switch (p->throw_attr & 0x3F) {
    case TH_P:
        scr_excep_set(p, 6, 6);
        pl_char_set(p, PL07_SET_THROW, PL07_TH_P);
        break;
    case TH_K:
        if (v) v->timer = 0;
        scr_excep_set(p, 5, 5);
        pl_char_set(p, PL07_SET_THROW, PL07_TH_K);
        break;
    default:
        scr_excep_set(p, 5, 5);
        pl_char_set(p, PL07_SET_THROW, PL07_TH_AIR);
        break;
    }
}

void hit_by(PlayerWork* p, PlayerWork* v)
{
    chr_hit_by(v, p);
}
void mark(PlayerWork* p, f32 x, f32 y)
{
    const f32 ofs[2] = {x, y};
    hit_mark_set(p, ofs, 2);
}
static void nage(PlayerWork* p, f32 x, f32 y)
{
    const f32 ofs[2] = {x, y};
    nage_hit_set(p, ofs);
    p->catch_cnt = 10;
}
/* Where catch_em_pos_set1 would put the thrower, the thrower left where it is. */
static void em_pos(PlayerWork* p, PlayerWork* v, f32* t)
{
    const f32 x = p->pos[0], y = p->pos[1];
    catch_em_pos_set1(p, v);
    t[0] = p->pos[0];
    t[1] = p->pos[1];
    p->pos[0] = x;
    p->pos[1] = y;
}
static void hold_start(PlayerWork* p, PlayerWork* v, u8 atck)
{
    p->frame.flag = 0;
    local(p)->throw_st = 1;
    catch_pos_set(p, v);
    chr_catch_blow(p, v, atck);
}

void th_none(PlayerWork*, PlayerWork*) {}
void grip(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
void follow(PlayerWork* p, PlayerWork* v)
{
    catch_em_pos_set1(p, v);
}
void grip_ground(PlayerWork* p, PlayerWork* v)
{
    scr_excep_set(p, 5, 5);
    p->pos[1] = p->floor_y;
    grip(p, v);
}

/* The punch throw. */
void p_hold_hit(PlayerWork* p, PlayerWork* v)
{
    hold_start(p, v, PL07_ATCK_HOLD_P);
    mark(p, 80.0f, 34.285713f);
    pl_se_req(p, 5);
}
void p_throw(PlayerWork* p, PlayerWork* v)
{
    p->frame.flag = 6;
    hit_by(p, v);
    v->throw_kind = 1;
    v->face = p->face;
    v->atck_no = PL07_ATCK_THROW_P;
    v->posture = 2;
    scr_excep_clr();
}
void p_chase(PlayerWork* p, PlayerWork* v)
{
    scr_excep_set(p, 6, 6);
    v->pos[1] = v->floor_y;
    f32 t[2];
    em_pos(p, v, t);
    bool far = false;
    for (int i = 0; i < 2; i++) {
        const s32 h = static_cast<s32>((t[i] - p->pos[i]) * 0.5f + 1.0f);
        if (h < 0 || h > 2) far = true;
    }
    for (int i = 0; i < 2; i++) p->pos[i] = far ? p->pos[i] + (t[i] - p->pos[i]) * 0.5f : t[i];
    if (far) p->frame.time = 8;
}
void p_glide(PlayerWork* p, PlayerWork*)
{
    chr_motion(p);
    if (--p->timer >= 0) return;
    p->frame.time = 1;
    nage(p, 26.666666f, 68.57143f);
    scr_excep_set(p, 1, 1);
}
void p_glide_init(PlayerWork* p, PlayerWork* v)
{
    p->frame.flag = 12;
    f32 t[2];
    em_pos(p, v, t);
    for (int i = 0; i < 2; i++) {
        p->spd[i] = (t[i] - p->pos[i]) / 16.0f;
        p->acc[i] = 0.0f;
    }
    p->timer = 16;
    p_glide(p, v);
}
static ThrowStep* const nml_p_catch_jmp[] = {
    grip, follow, p_throw, th_none, p_chase, p_glide_init, p_glide, grip_ground, p_hold_hit,
};

/* The kick throw. */
void k_hold_hit(PlayerWork* p, PlayerWork* v)
{
    hold_start(p, v, PL07_ATCK_HOLD_K);
    pl_voice_req(p, 3);
    pl_se_req(p, 2);
    mark(p, -80.0f, 17.142857f);
}
void k_follow(PlayerWork* p, PlayerWork* v)
{
    follow(p, v);
    v->timer ^= 1;
}
void k_jump(PlayerWork* p, PlayerWork* v)
{
    scr_excep_clr();
    p->frame.flag = 16;
    p->spd[0] = chr_fwd(p, -13.333333f);
    p->acc[0] = 0.0f;
    p->spd[1] = 8.571428f;
    p->acc[1] = -0.5357143f;
    hit_by(p, v);
    v->throw_kind = 2;
    v->face = static_cast<u8>(p->face ^ 1);
    v->atck_no = PL07_ATCK_THROW_K;
    pl_se_req(p, 2);
    pl_voice_req(p, 4);
    mark(p, -106.666664f, 34.285713f);
    catch_se_req(p);
}
/* Characters whose slam pose faces the other way: 0x04, 0x0C, 0x1C, 0x1F, 0x20. */
static bool slam_turns(const PlayerWork* v)
{
    const u32 low = (1u << 0x04) | (1u << 0x0C) | (1u << 0x1C) | (1u << 0x1F);
    return (v->char_bit & low) || (v->char_bit2 & 1u);
}
void k_slam(PlayerWork* p, PlayerWork* v)
{
    scr_excep_set(p, 6, 6);
    p->frame.flag = 6;
    v->timer = 1;
    v->pos[1] = v->floor_y;
    pl_char_set(v, 13, 9);
    if (slam_turns(v)) {
        chr_turn(v);
    }
    chr_catch_blow(p, v, PL07_ATCK_SLAM);
    pl_se_req(p, 5);
    pl_voice_req(p, 3);
    mark(p, -160.0f, 34.285713f);
}
void k_leap(PlayerWork* p, PlayerWork* v)
{
    p->prio_bucket = static_cast<s8>(v->prio_bucket - 1);
    chr_motion(p);
    if (p->pos[1] >= p->floor_y) return;
    p->pos[1] = p->floor_y;
    p->pos[0] += p->spd[0];
    p->frame.time = 1;
    if (p->frame.flag != 12) return;
    scr_excep_set(p, 1, 1);
    nage(p, 0.0f, 0.0f);
    pl_voice_req(p, 3);
}
void k_leap_init(PlayerWork* p, PlayerWork* v)
{
    p->frame.flag = 12;
    p->spd[0] = (v->pos[0] - p->pos[0]) / 32.0f;
    p->acc[0] = 0.0f;
    p->spd[1] = 8.571428f;
    p->acc[1] = -0.53571427f;
    p->pos[0] -= 4.0f * p->spd[0];
    k_leap(p, v);
}
static ThrowStep* const nml_k_catch_jmp[] = {
    grip, k_follow, k_jump, th_none, k_slam, k_leap_init, k_leap, k_jump, k_leap, k_hold_hit,
};

/* The air throw. Its leap goes toward +x whichever way the thrower faces. */
void a_grip(PlayerWork* p, PlayerWork* v)
{
    grip(p, v);
    scr_excep_set(p, 1, 1);
}
void a_hold_hit(PlayerWork* p, PlayerWork* v)
{
    hold_start(p, v, PL07_ATCK_HOLD_AIR);
    pl_se_req(p, 5);
    mark(p, -80.0f, 17.142857f);
}
void a_leap_init(PlayerWork* p, PlayerWork* v)
{
    p->frame.flag = 14;
    p->spd[0] = 5.0f;
    p->acc[0] = 0.0f;
    p->spd[1] = 10.714285f;
    p->acc[1] = -0.6696428f;
    pls07_00_set(p, EF_AIR_THROW);
    hit_by(p, v);
    v->throw_kind = 1;
    v->face = static_cast<u8>(p->face ^ 1);
    v->atck_no = PL07_ATCK_THROW_AIR;
    v->posture = 2;
}
void a_chase(PlayerWork* p, PlayerWork* v)
{
    scr_excep_set(p, 6, 6);
    f32 t[2];
    em_pos(p, v, t);
    if (static_cast<s32>(p->pos[0]) == static_cast<s32>(t[0]) &&
        static_cast<s32>(p->pos[1]) == static_cast<s32>(t[1]))
        return;
    for (int i = 0; i < 2; i++) p->pos[i] += (t[i] - p->pos[i]) * 0.5f;
    p->frame.time = 8;
}
void a_leap(PlayerWork* p, PlayerWork*)
{
    chr_motion(p);
}
void a_leap_start(PlayerWork* p, PlayerWork* v)
{
    p->frame.flag = 10;
    pl_se_req(p, 5);
    scr_excep_clr();
    a_leap(p, v);
}
void a_hit(PlayerWork* p, PlayerWork* v)
{
    p->frame.flag = 2;
    nage(p, -26.666666f, 68.571426f);
    follow(p, v);
}
static ThrowStep* const jump_p_catch_jmp[] = {
    a_grip, follow, a_leap_init, th_none, a_chase, a_leap, a_hold_hit, a_leap_start, a_hit,
};

/* The step of the frame's flag: an even number within the kind's table, else none. */
static ThrowStep* throw_step(ThrowStep* const* tbl, u32 n, u8 flag, const char* name)
{
    if ((flag & 1) || flag / 2u >= n) {
        chr_index_fault(name, flag, 2 * n, false);
        return th_none;
    }
    return tbl[flag / 2u];
}

static void throw_end(PlayerWork* p, u8 kind)
{
    p->hit_class[1] = 128;
    p->strike_safe = 0;
    p->throwing = 0;
    switch (kind) {
    case TH_P:
        chr_turn(p);
        pl_stand_ret(p);
        break;
    case TH_K:
        pl_land_set(p);
        break;
    default:
        pl_jump_ret(p);
        break;
    }
}

s32 catch_run(PlayerWork* p, const Throws& t)
{
    PlayerWork* v = chr_victim(p);
    const u8 kind = p->throw_attr & 0x3F;
    if (!v || kind > TH_AIR) {
        p->throwing = 0;
        scr_excep_clr();
        chr_neutral(p);
        return 0;
    }
    Local* l = local(p);
    p->throwing = 1;
    p->strike_safe = 3;
    const u8 moved = pl_char_move(p);
    bool final_set = false;
    if (l->throw_st == 1) {
        if (catch_renda_ck(p)) p->frame.time = 1;
        v->mash = static_cast<s16>(v->mash - 1);
        if (hold_renda_ck(v)) {
            l->throw_st = 0xFF;
            final_set = true;
            pl_char_set(p, PL07_SET_THROW, static_cast<u8>(kind * 2 + 1));
        }
    }
    if (anim_end(moved) && !final_set) {
        /* A kick throw whose animation loops twice with no hold strike has data without one:
           it ends as the other kinds do. */
        if (kind == TH_K && l->throw_st == 0 && ++l->throw_loops >= 2) l->throw_st = 0xFF;
        if (kind == TH_K ? l->throw_st == 0xFF : l->throw_st != 1) {
            throw_end(p, kind);
            return 0;
        }
    }
    throw_step(t.tbl[kind], t.n[kind], p->frame.flag, t.name[kind])(p, v);
    return 0;
}

static const Throws throws07 = {{nml_p_catch_jmp, nml_k_catch_jmp, jump_p_catch_jmp},
                                {9, 10, 9},
                                {"nml_p_catch_jmp", "nml_k_catch_jmp", "jump_p_catch_jmp"}};
static s32 pl07_catch(PlayerWork* p)
{
    return catch_run(p, throws07);
}

/* On the held victim: the kick throw's slam pose plays on. */
void pl07_hold(PlayerWork*, PlayerWork* v)
{
    if (v && (v->throw_attr & 0x3F) == TH_K && v->timer) pl_char_move(v);
}

/* ---- special moves -------------------------------------------------------------------------- */
typedef void PhaseFn(PlayerWork* p);

/* A special's standing start: on the floor, still, facing the opponent with the start flash. */
static void sp_ground(PlayerWork* p, u8 atck, s32 gauge, u8 set, u8 no)
{
    chr_land(p, 0, LAND_STOP);
    chr_arm(p, atck);
    chr_sp_start(p, gauge, true);
    pl_char_set(p, set, no);
}
/* A CPU on point mashes on every mash frame; a human with a punch pressed now (or held, for a
   row with STEPS_PRESS_HELD) or during the hit-stop. */
static bool mash_press(PlayerWork* p, const Steps& s)
{
    if (p->cpu) return p->team_pos == 0;
    const u16 sw = (s.flags & STEPS_PRESS_HELD) ? p->sw_now : p->sw_new;
    if (!((sw | p->buf_new) & C_P)) return false;
    p->buf_new = 0;
    return true;
}

/* The rising claw (sp 0): rises again for each mashed rise, 3 light, 5 heavy. */

static void tornado_spd_set(PlayerWork* p, u32 row, const Steps& s)
{
    const s32* e = ((row & 1) ? s.tornado_spd_tbl1 : s.tornado_spd_tbl0)[chr_sw_lv(p)];
    const f32 sx = p->face == 1 ? -1.0f : 1.0f;
    p->spd[0] = sx * (e[0] * X_UNIT / 65536.0f);
    p->acc[0] = sx * (e[1] * X_UNIT / 65536.0f);
    p->spd[1] = e[2] * Y_UNIT / 65536.0f;
    p->acc[1] = e[3] * Y_UNIT / 65536.0f;
}
static void tornado_hit_ck(PlayerWork* p, const Steps& s)
{
    const u8 t = p->frame.trigger;
    if (!t) return;
    p->frame.trigger = 0;
    chr_arm(p, static_cast<u8>(t + chr_sw_lv(p) * 2 + s.atck_tornado));
}
static void tornado_sw_ck(PlayerWork* p, const Steps& s)
{
    if (!p->frame.jump) return;
    if (mash_press(p, s)) p->timer = 1;
}
static void tornado_last_set(PlayerWork* p, const Steps& s)
{
    p->routine_no[3] = 3;
    chr_arm(p, s.atck_tornado);
    pl_char_set(p, s.set_spec, PL07_SP_TORNADO_LAST);
}
/* The rise: x and y by their speeds, the horizontal acceleration only braking. */
static void tornado_rise(PlayerWork* p)
{
    chr_motion(p);
    if (p->spd[0] * p->acc[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
}
void sp_tornado(PlayerWork* p, const Steps& s)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->air_act_used = 1;
        p->sjump = 0;
        p->wall_jump_cnt = 0;
        p->strike_safe = 4;
        p->timer = 0;
        p->timer2 = static_cast<s16>(chr_sw_lv(p) * 2 + 3);
        if (p->posture != 2) {
            sp_ground(p, static_cast<u8>(chr_sw_lv(p) * 2 + s.atck_tornado + 1), 5, s.set_spec,
                      PL07_SP_TORNADO);
            break;
        }
        /* In the air (a command that allows it): where it is, without the start flash. */
        chr_speeds_clr(p);
        chr_arm(p, static_cast<u8>(chr_sw_lv(p) * 2 + s.atck_tornado + 1));
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        pl_char_set(p, s.set_spec, PL07_SP_TORNADO);
        break;
    case 1: {
        if (p->routine_no[3] == 0) {
            chr_motion(p);
            const u8 moved = pl_char_move(p);
            if (sig_bits(p, 0xFF, moved)) {
                p->routine_no[3] = 1;
                if (p->posture != 2) pl_air_set(p);
                tornado_spd_set(p, 0, s);
                pl_voice_req(p, 31);
            }
            tornado_hit_ck(p, s);
            tornado_sw_ck(p, s);
            break;
        }
        tornado_rise(p);
        const u8 moved = pl_char_move(p);
        if (p->routine_no[3] == 3) {
            if (p->spd[1] >= 0.0f) break;
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            p->hit_flag = 1;
            p->acc[1] = -1.2053571f;
            pl_char_set(p, s.set_spec, PL07_SP_TORNADO_FALL);
            break;
        }
        if (!anim_end(moved)) {
            tornado_hit_ck(p, s);
            tornado_sw_ck(p, s);
            break;
        }
        if (p->routine_no[3] == 1) {
            p->routine_no[3] = 2;
            tornado_spd_set(p, 1, s);
            pl_voice_req(p, 31);
            if (!p->timer) {
                tornado_last_set(p, s);
                break;
            }
            p->param = 1;
            p->timer = 0;
            p->timer2--;
            pl_char_set(p, s.set_spec, PL07_SP_TORNADO + 1);
            break;
        }
        pl_voice_req(p, 31);
        if (p->timer) {
            p->timer = 0;
            p->timer2--;
            if (p->timer2 > 0) {
                p->spd[1] += 10.714285f;
                p->param ^= 1;
                pl_char_set(p, s.set_spec, PL07_SP_TORNADO + 1 + (p->param & 1));
                break;
            }
        }
        tornado_last_set(p, s);
        break;
    }
    default:
        if (p->routine_no[3] == 0) {
            chr_motion_y(p);
            pl_char_move(p);
            if (p->pos[1] >= p->floor_y) break;
            p->routine_no[3] = 1;
            chr_land(p, 0, LAND_BARE);
            pl_char_set(p, s.set_spec, PL07_SP_TORNADO_LAND + chr_sw_lv(p));
            pl_land_ef_set(p);
            break;
        }
        chr_play_stand(p);
        break;
    }
}

/* The drill (sp 1): flies one of eight ways, rebounds off what it touches, re-aims when a
   button is held through its landing or its touch of the wall. */
static void drill_hit_set(PlayerWork* p, const Steps& s)
{
    chr_arm(p, static_cast<u8>((p->dir & 7) + s.atck_drill));
    local(p)->combo_cnt = p->air_finish;
}
/* The flight's speed along its line and its braking, in single precision in this order. */
static void drill_spd_set(PlayerWork* p)
{
    chr_speeds_clr(p);
    const s16 a = static_cast<s16>((10 - (p->dir & 7)) * 8192);
    const f32 c = nlCos(a), s = nlSin(a);
    p->spd[0] = c * 166400.0f * 1000.0f / 100000.0f / 256.0f * 1.6666666f;
    p->spd[1] = 166400.0f * s * 1000.0f / 125000.0f / 256.0f * 2.142857f;
    p->acc[0] = -(c * 307200.0f * 1000.0f / 100000.0f / 256.0f * 1.6666666f) / 256.0f;
    p->acc[1] = -(307200.0f * s * 1000.0f / 125000.0f / 256.0f * 2.142857f) / 256.0f;
}
static void drill_dir_set(PlayerWork* p, const Steps& s)
{
    const u8 d = p->dir & 7;
    p->face = s.drill_dir_tbl[d];
    p->facing = p->face;
    const u8 n = d <= 4 ? d : static_cast<u8>(8 - d);
    pl_char_set(p, s.set_spec, PL07_SP_DRILL_FLY + 2 * n);
    pl_voice_req(p, 32);
}
static void drill_fly_set(PlayerWork* p, const Steps& s)
{
    drill_hit_set(p, s);
    drill_spd_set(p);
    drill_dir_set(p, s);
}
static void drill_land_floor(PlayerWork* p)
{
    chr_land(p, 0, LAND_STOP);
    pl_land_set(p);
}
static void drill_fly(PlayerWork* p, const Steps& s)
{
    chr_motion(p);
    Local* l = local(p);
    const u8 d = p->dir & 7;
    if (p->hit_flag) {
        p->routine_no[2] = 2;
        p->routine_no[3] = 0;
        p->spd[0] = -(p->spd[0] * 0.125f);
        if (p->hit_flag & 1) p->spd[0] *= 0.125f;
        p->spd[1] = 18.214285f;
        p->acc[1] = -0.8035714f;
        p->posture = 2;
        pl_dir_set(p);
        if ((s.flags & STEPS_DRILL_COMBO) && p->air_finish != l->combo_cnt) {
            p->routine_no[2] = 3;
            pl_char_set(p, s.set_jump, PL07_JUMP_COMBO);
        } else {
            pl_char_set(p, s.set_spec, PL07_SP_DRILL_HIT);
        }
        return;
    }
    if (wall_ahead(p) && d != 0 && d != 4) {
        p->routine_no[3] = 2;
        pl_char_set(p, s.set_spec, PL07_SP_DRILL_WALL);
        return;
    }
    if (p->pos[1] < p->floor_y) {
        p->routine_no[3] = 1;
        chr_land(p, 1, LAND_BARE);
        pl_dir_set(p);
        pl_char_set(p, s.set_spec, PL07_SP_DRILL_LAND);
        return;
    }
    if (!anim_end(pl_char_move(p))) return;
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    p->acc[1] = -0.8035714f;
    p->posture = 2;
    l->drill_air = 1;
    pl_jump_move(p);
    pl_char_set(p, s.set_spec, static_cast<u8>(p->anim_no + 1));
}
/* Landing (sub 1) and at the wall (sub 2): a button held meanwhile and a lever the tables
   accept fly again; else the drill ends. */
static void drill_rest(PlayerWork* p, const Steps& s)
{
    Local* l = local(p);
    const bool wall = p->routine_no[3] == 2;
    if (!anim_end(pl_char_move(p))) {
        if (p->sw_now & IN_ATCK) l->redrill = 1;
        return;
    }
    const u32 lever = raw_lever(p);
    u8 e = 0;
    if (l->redrill && lever) {
        if (wall)
            e = s.drill_air_next_tbl[lever + 16u * (p->face & 1)];
        else if (!((lever >> (p->face & 1)) & 1))
            e = s.drill_next_tbl[lever];
    }
    if (e) {
        p->dir = static_cast<u8>(e - 1);
        p->posture = 2;
        p->routine_no[3] = 0;
        l->drill_air = 1;
        l->redrill = 0;
        drill_fly_set(p, s);
        if (!wall) pl_sp_ef_set(p);
        return;
    }
    chr_speeds_clr(p);
    if (wall) {
        p->wall_jump_cnt = 1;
        p->jump_dir = -1;
        pl_jump_ret(p);
    } else {
        p->sjump = 0;
        p->posture = 0;
        pl_stand_ret(p);
    }
}
void sp_drill(PlayerWork* p, const Steps& s)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        if (p->routine_no[3] == 0) {
            p->routine_no[3] = 1;
            p->timer = 0;
            p->sw_lv = 1;
            l->drill_air = 0;
            pl_gauge_add(p, 5);
            drill_hit_set(p, s);
            if (p->posture != 2) {
                p->pos[1] = p->floor_y;
                pl_sp_ef_set(p);
                pl_char_set(p, s.set_spec, PL07_SP_DRILL);
            } else {
                pl_char_set(p, s.set_spec, PL07_SP_DRILL + 1);
            }
            break;
        }
        if (!anim_end(pl_char_move(p))) break;
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        l->drill_air = 1;
        pl_air_set(p);
        drill_fly_set(p, s);
        dm00_01_set(p);
        break;
    case 1:
        if (p->routine_no[3] == 0)
            drill_fly(p, s);
        else
            drill_rest(p, s);
        break;
    case 2:
    case 3: {
        chr_motion(p);
        if (p->pos[1] < p->floor_y) {
            drill_land_floor(p);
            break;
        }
        const u8 moved = pl_char_move(p);
        if (p->routine_no[2] == 3 || p->routine_no[3] == 1 || !anim_end(moved)) break;
        p->posture = 2;
        l->drill_air = 1;
        if (!p->hit_flag || (p->hit_flag & 1)) {
            p->routine_no[3] = 1;
            p->air_act_used = 1;
            p->wall_jump_cnt = 1;
            p->sjump = 0;
            p->air_atck = 0;
        } else {
            p->air_act_used = 0;
            p->air_atck = 0x11;
            p->jump_dir = -1;
            pl_jump_ret(p);
        }
        break;
    }
    default:
        chr_neutral(p);
        break;
    }
}

/* The flurry (sp 2): two swings, two more for each mash before the first claw's swing. */
static void barrage_finish(PlayerWork* p, const Steps& s)
{
    p->routine_no[2] = 3;
    p->routine_no[3] = 0;
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, s.set_spec,
                s.sp_barrage_end + ((s.flags & STEPS_BARRAGE_LV) ? chr_sw_lv(p) : 0));
}
void sp_barrage(PlayerWork* p, const Steps& s)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->timer = static_cast<s16>(lv * 4 + 4);
        p->timer2 = 0;
        p->param = 0;
        sp_ground(p, s.atck_swing, 5, s.set_spec,
                  s.sp_barrage + ((s.flags & STEPS_BARRAGE_LV) ? lv : 0));
        break;
    case 1: {
        chr_motion(p);
        if (p->frame.flag) p->spd[0] = chr_fwd(p, 10.833333f);
        if (!anim_end(pl_char_move(p))) break;
        p->routine_no[2] = 2;
        pls07_00_set(p, EF_DASH);
        shl07_00_set(p, 0);
        pl_char_set(p, s.set_spec, PL07_SP_BARRAGE_SWING + lv);
        pl_voice_req(p, 31);
        break;
    }
    case 2: {
        chr_motion(p);
        if (wall_ahead(p)) {
            barrage_finish(p, s);
            break;
        }
        if (!anim_end(pl_char_move(p))) {
            if (static_cast<s8>(p->param) <= 0 && p->timer >= 2 && mash_press(p, s))
                p->param = 0xFF;
            break;
        }
        if (--p->timer <= 0) {
            barrage_finish(p, s);
            break;
        }
        const s16 was = p->timer2;
        p->timer2 ^= 1;
        if (was == 0) {
            if (p->param) {
                p->param = p->timer == 1 ? 1 : 0;
            } else {
                p->timer = 1;
                p->param = 1;
            }
        }
        shl07_00_set(p, p->timer2);
        pl_char_set(p, s.set_spec, PL07_SP_BARRAGE_SWING + (p->timer2 & 1) * 3 + lv);
        pl_voice_req(p, 31);
        break;
    }
    default:
        chr_play_stand(p);
        break;
    }
}

/* The dash slash (sp 3): a dash of four frames that locks out specials, then braking to a
   stop from half speed by an eighth of it a frame. */
static const s32 slash_spd_tbl[2] = {-20 * 65536, -52 * 65536};
static void slash_dust(PlayerWork* p)
{
    if (Sys->frame_cnt & 1) pl_smoke_set(p);
}
static void sp_slash(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        sp_ground(p, static_cast<u8>(PL07_ATCK_SLASH + lv), 0, PL07_SET_SPEC, PL07_SP_SLASH + lv);
        break;
    case 1:
        switch (p->routine_no[3]) {
        case 0:
            if (!anim_end(pl_char_move(p))) break;
            p->routine_no[3] = 1;
            p->timer = 4;
            p->sp_lock = 3;
            p->spd[0] = chr_fwd(p, -(slash_spd_tbl[lv] * X_UNIT / 65536.0f));
            pl_char_set(p, PL07_SET_SPEC, PL07_SP_SLASH_DASH);
            break;
        case 1:
            if (lv) slash_dust(p);
            p->sp_lock = 3;
            p->push_off = 2;
            chr_motion_x(p);
            pl_char_move(p);
            if (--p->timer > 0) break;
            p->routine_no[3] = 2;
            p->push_off = 0;
            p->acc[0] = p->spd[0] * -0.125f;
            p->spd[0] *= 0.5f;
            pl_char_set(p, PL07_SET_SPEC, PL07_SP_SLASH_STOP);
            pl_voice_req(p, 32);
            break;
        default:
            if (p->spd[0] != 0.0f) {
                slash_dust(p);
                p->sp_lock = 3;
                chr_motion_x(p);
                if (p->spd[0] * p->acc[0] >= 0.0f) {
                    p->sp_lock = 0;
                    p->spd[0] = p->acc[0] = 0.0f;
                }
            }
            if (!anim_end(pl_char_move(p))) break;
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            chr_land(p, 0, LAND_STOP);
            pl_char_set(p, PL07_SET_SPEC, PL07_SP_SLASH_END + lv);
            break;
        }
        break;
    default:
        chr_play_stand(p);
        break;
    }
}

/* A hyper's first phase, with no flash shown yet. */
static void hyper_init(PlayerWork* p, u8 atck, u8 no, const Steps& s)
{
    p->routine_no[3] = 1;
    local(p)->flashed = 0;
    chr_hyper_init(p, atck, s.set_hyper, no, HYI_GROUND);
}
/* The flash once a hyper: 0 (the move ended) when it made nothing and paid nothing. */
static s32 hyper_flash(PlayerWork* p, f32 x, f32 y)
{
    Local* l = local(p);
    if (l->flashed) return 1;
    l->flashed = 1;
    return chr_hyper_start(p, x, y, 1);
}
static void hyper_end(PlayerWork* p, u8 no, const Steps& s)
{
    chr_hyper_close(p);
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    pl_char_set(p, s.set_hyper, no);
}

/* The dash-grab (sp 4): a dash in that grabs what it reaches unless guarded; the claws lift
   the victim (unless armoured) and the last blow is the pair of shots. */
static void dravik_x_move(PlayerWork* p, Local* l, const Steps& s)
{
    switch (p->routine_no[3]) {
    case 0:
        chr_hyper_keep(p);
        chr_motion_x(p);
        pl_char_move(p);
        if (wall_ahead(p)) {
            hyper_end(p, PL07_HY_DRAVIK_END, s);
            break;
        }
        if (!p->hit_flag) break;
        if (pl_sp_catch_ck(p)) {
            HitWork* h = hit_w(p);
            PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
            if (v) {
                p->routine_no[3] = 1;
                l->victim = v;
                l->grab_cnt = 0;
                v->pos[0] = p->pos[0] + chr_fwd(p, 100.0f);
                v->pos[1] = p->pos[1];
                v->posture = 0;
                p->spd[0] = p->acc[0] = 0.0f;
                scr_excep_set(p, 8, 8);
                pl_char_set(p, s.set_hyper, PL07_HY_DRAVIK_CATCH);
                break;
            }
        }
        chr_speeds_clr(p);
        hyper_end(p, PL07_HY_DRAVIK_GUARD, s);
        break;
    case 1: {
        chr_hyper_keep(p);
        l->grab_cnt++;
        p->push_off = 2;
        if (!p->hit_flag) {
            pl_stand_ret(p);
            break;
        }
        const u8 moved = pl_char_move(p);
        if (p->frame.flag) {
            chr_arm(p, p->frame.flag);
            p->frame.flag = 0;
            if (p->frame.jump) {
                pl_voice_req(p, p->frame.jump + 29);
                p->frame.jump = 0;
            }
            PlayerWork* v = chr_fighter(l->victim);
            if (v && !(v->armor & 0x80)) v->pos[1] += 4.285714f;
        }
        if (!anim_end(moved)) break;
        p->routine_no[3] = 2;
        p->delay_on = p->delay_time = 0;
        p->hyper_show_time = 5;
        scr_excep_set(p, 0, 0);
        shl07_01_set(p);
        p->pos[0] += chr_fwd(p, 80.0f);
        p->pos[1] += 68.571426f;
        pl_char_set(p, s.set_hyper, PL07_HY_DRAVIK_FLOAT);
        break;
    }
    case 2:
        p->hyper_show_time = 5;
        p->routine_no[3] = 3;
        if (PlayerWork* v = chr_fighter(l->victim)) v->ukemi = 0;
        p->timer = 50;
        p->pos[0] += chr_fwd(p, 80.0f);
        p->spd[0] = chr_fwd(p, 0.8333333f);
        p->pos[1] += 51.42857f;
        p->spd[1] = 1.0714285f;
        p->acc[0] = p->acc[1] = 0.0f;
        [[fallthrough]];
    case 3:
        p->hyper_show_time = 5;
        chr_motion(p);
        pl_char_move(p);
        if (--p->timer > 0) break;
        p->hyper_show = p->hyper_show_time = 0;
        p->routine_no[3] = 4;
        p->spd[0] = chr_fwd(p, 3.3333333f);
        p->spd[1] = 12.857142f;
        p->acc[1] = -1.0714285f;
        chr_char_set2(p, s.set_jump, PL07_JUMP_FALL, 4);
        break;
    default:
        chr_motion(p);
        pl_char_move(p);
        if (p->pos[1] >= p->floor_y) break;
        p->routine_no[2] = 2;
        p->routine_no[3] = 0;
        chr_land(p, 0, LAND_DUST);
        pl_char_set(p, s.set_hyper, PL07_HY_DRAVIK_END);
        break;
    }
}
void sp_dravik_x(PlayerWork* p, const Steps& s)
{
    switch (p->routine_no[2]) {
    case 0:
        switch (p->routine_no[3]) {
        case 0:
            hyper_init(p, s.atck_dravik, PL07_HY_DRAVIK, s);
            break;
        case 1: {
            chr_hyper_keep(p);
            chr_freeze_keep(p);
            const u8 moved = pl_char_move(p);
            if (!sig_bits(p, 2, moved)) break;
            p->routine_no[3] = 2;
            p->frame.flag = 0;
            hyper_flash(p, 3.3333333f, 102.85714f);
            break;
        }
        default: {
            chr_hyper_keep(p);
            const u8 moved = pl_char_move(p);
            if (!sig_bits(p, 1, moved)) break;
            p->routine_no[2] = 1;
            p->routine_no[3] = 0;
            p->spd[0] = chr_fwd(p, 40.0f);
            pls07_00_set(p, EF_DASH);
            break;
        }
        }
        break;
    case 1:
        dravik_x_move(p, local(p), s);
        break;
    default:
        chr_play_stand(p);
        break;
    }
}

/* The long flurry (sp 5): 17 swings while it dashes, then the last blow. */
static void barrage_x_finish(PlayerWork* p, const Steps& s)
{
    chr_hyper_close(p);
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    chr_speeds_clr(p);
    const bool team_hyper = p->team_move == 4 || p->team_move == 5;
    chr_arm(p, team_hyper ? s.atck_barrage_x_team : s.atck_barrage_x_end);
    pl_char_set(p, s.set_hyper, PL07_HY_BARRAGE_END);
}
void sp_barrage_x(PlayerWork* p, const Steps& s)
{
    switch (p->routine_no[2]) {
    case 0:
        switch (p->routine_no[3]) {
        case 0:
            hyper_init(p, s.atck_barrage_x,
                       (p->team_move == 4 || p->team_move == 5) ? PL07_HY_BARRAGE + 1
                                                                : PL07_HY_BARRAGE,
                       s);
            break;
        case 1: {
            chr_hyper_keep(p);
            chr_freeze_keep(p);
            const u8 moved = pl_char_move(p);
            if (!p->frame.flag && !anim_end(moved)) break;
            p->routine_no[3] = 2;
            if (p->team_move != 5) {
                local(p)->flashed = 1;
                if (!chr_hyper_start(p, -80.0f, 34.285713f, 1)) break;
            }
            break;
        }
        default:
            chr_hyper_keep(p);
            p->routine_no[2] = 1;
            p->routine_no[3] = 0;
            p->timer = 17;
            p->timer2 = 0;
            p->sw_lv = 0;
            p->spd[0] = chr_fwd(p, 8.333333f);
            pls07_00_set(p, EF_DASH);
            shl07_00_set(p, 0);
            pl_voice_req(p, 31);
            pl_char_set(p, s.set_hyper, PL07_HY_BARRAGE_SWING);
            break;
        }
        break;
    case 1: {
        chr_hyper_keep(p);
        chr_motion(p);
        if (p->wall_hit && p->wall_hit == (1u << (p->face & 1))) break;
        if (wall_ahead(p)) {
            barrage_x_finish(p, s);
            break;
        }
        if (!anim_end(pl_char_move(p))) break;
        if (--p->timer <= 0) {
            barrage_x_finish(p, s);
            break;
        }
        p->timer2 ^= 1;
        shl07_00_set(p, p->timer2);
        pl_voice_req(p, 31);
        chr_arm(p, static_cast<u8>((p->timer & 0xFF) + s.atck_barrage_x));
        pl_char_set(p, s.set_hyper, PL07_HY_BARRAGE_SWING + (p->timer2 & 1));
        break;
    }
    default:
        chr_play_stand(p);
        break;
    }
}

/* The leaping slashes (sp 6): a leap, the two slash shots, a fall once the first shot ends
   (at once when the pool had no room for them). */
static const s32 fatal_spd_tbl[2][2] = {{-9 * 65536, 10 * 65536}, {-3 * 65536, 3 * 65536}};
static void fatal_floor(PlayerWork* p)
{
    if (p->pos[1] < p->floor_y) p->spd[1] = 0.0f;
}
static void fatal_jump_set(PlayerWork* p, bool air)
{
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
    p->timer = 8;
    p->timer2 = 0;
    const s32* e = fatal_spd_tbl[air ? 1 : 0];
    const f32 sx = p->face == 1 ? -1.0f : 1.0f;
    p->spd[0] = sx * (e[0] * X_UNIT / 65536.0f);
    p->spd[1] = e[1] * Y_UNIT / 65536.0f;
    p->acc[0] = p->acc[1] = 0.0f;
    p->posture = 2;
}
static void sp_fatal(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        if (p->routine_no[3] == 0) {
            const bool air = p->posture == 2;
            chr_delay_freeze(p);
            p->routine_no[3] = 1;
            l->flashed = 0;
            chr_speeds_clr(p);
            chr_arm(p, PL07_ATCK_FATAL);
            if (air) {
                p->spd[1] = 8.571428f;
                p->acc[1] = -0.6696428f;
                pl_char_set(p, PL07_SET_HYPER, PL07_HY_FATAL + 1);
            } else {
                pl_sp_ef_set(p);
                pl_char_set(p, PL07_SET_HYPER, PL07_HY_FATAL);
            }
            pl_dir_set(p);
            break;
        }
        {
            chr_hyper_keep(p);
            chr_freeze_keep(p);
            chr_motion(p);
            const u8 moved = pl_char_move(p);
            const bool air = p->posture == 2;
            const u8 f = p->frame.flag;
            const f32 ox = air ? -26.666666f : -120.0f, oy = air ? 171.42856f : 111.428566f;
            if (f & 2) {
                p->frame.flag = static_cast<u8>(f & ~2);
                fatal_jump_set(p, air);
                break;
            }
            if (f & 1) p->frame.flag = static_cast<u8>(f & ~1);
            /* The animation's end stands for the signals the data did not give: the flash
               (once) and the leap. */
            if (((f & 1) || anim_end(moved)) && !l->flashed) {
                l->flashed = 1;
                if (!chr_hyper_start(p, ox, oy, 1)) break;
            }
            if (anim_end(moved)) fatal_jump_set(p, air);
        }
        break;
    case 1:
        p->push_off = 1;
        switch (p->routine_no[3]) {
        case 0:
            chr_hyper_keep(p);
            chr_motion(p);
            pl_char_move(p);
            fatal_floor(p);
            if (--p->timer > 0) break;
            p->routine_no[3] = 1;
            chr_air_hang(p, AIR_HANG_Y16 | AIR_HANG_NO_GRAVITY);
            pl_char_set(p, PL07_SET_HYPER, PL07_HY_FATAL_SLASH);
            ef_color_set(p, 2, 0, 1);
            if (!shl07_02_set(p)) p->timer2 = 1; /* no room for the slashes: no wait */
            break;
        case 1:
            chr_hyper_keep(p);
            chr_motion(p);
            pl_char_move(p);
            fatal_floor(p);
            if (!p->timer2) break;
            chr_hyper_close(p);
            p->routine_no[3] = 2;
            p->spd[0] = chr_fwd(p, 4.1666665f);
            p->acc[0] = 0.0f;
            p->spd[1] = 5.3571424f;
            p->acc[1] = -0.9375f;
            chr_char_set2(p, PL07_SET_JUMP, PL07_JUMP_FALL, 8);
            break;
        default:
            chr_motion(p);
            pl_char_move(p);
            if (p->pos[1] >= p->floor_y) break;
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            chr_land(p, 0, LAND_DUST);
            pl_char_set(p, PL07_SET_JUMP, PL07_JUMP_LAND);
            break;
        }
        break;
    default:
        if (!anim_end(pl_char_move(p))) break;
        pl_color_set(p, 0);
        pl_stand_ret(p);
        break;
    }
}

/* The speed-up (sp 7): the plain hyper flash, then 480 frames of the power-up shown on the
   gauge. */
static void sp_charge(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        l->flashed = 0;
        chr_hyper_init(p, PL07_ATCK_CHARGE, PL07_SET_HYPER, PL07_HY_CHARGE, HYI_GROUND);
        break;
    case 1: {
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        const u8 moved = pl_char_move(p);
        const bool end = anim_end(moved);
        if (((p->frame.flag & 1) || end) && !l->flashed) {
            p->frame.flag &= static_cast<u8>(~1);
            l->flashed = 1;
            chr_freeze_clr(p);
            const f32 ofs[2] = {10.0f, 145.71428f};
            pl_hyper_flash(p, ofs, 1);
        }
        if (!(p->frame.flag & 2) && !end) break;
        p->routine_no[2] = 2;
        p->frame.flag ^= 1;
        speed_up_set(p, 480);
        Timer_Gauge_Set(p, &p->speed_time[1], 2);
        break;
    }
    default:
        chr_hyper_keep(p);
        {
            const u8 moved = pl_char_move(p);
            if (p->frame.flag & 2) pls07_00_set(p, EF_CHARGE);
            if (!anim_end(moved)) break;
        }
        chr_hyper_close(p);
        pl_stand_ret(p);
        break;
    }
}

void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* The taunt (sp 9). */
void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_STOP);
        pl_dir_set(p);
        pl_char_set(p, PL07_SET_CMD, PL07_CMD_TAUNT);
        return;
    }
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) pls07_00_set(p, EF_WIN);
    if (anim_end(moved)) pl_stand_ret(p);
}

static void sp_tornado07(PlayerWork* p)
{
    sp_tornado(p, steps07);
}
static void sp_drill07(PlayerWork* p)
{
    sp_drill(p, steps07);
}
static void sp_barrage07(PlayerWork* p)
{
    sp_barrage(p, steps07);
}
static void sp_dravik_x07(PlayerWork* p)
{
    sp_dravik_x(p, steps07);
}
static void sp_barrage_x07(PlayerWork* p)
{
    sp_barrage_x(p, steps07);
}

static PhaseFn* const sp_atck_jmp[SP_COUNT] = {
    sp_tornado07,   /* 0 */
    sp_drill07,     /* 1 */
    sp_barrage07,   /* 2 */
    sp_slash,       /* 3 */
    sp_dravik_x07,  /* 4 */
    sp_barrage_x07, /* 5 */
    sp_fatal,       /* 6 */
    sp_charge,      /* 7 */
    sp_snapback,    /* 8 */
    sp_chouhatsu,   /* 9 */
};

static s32 pl07_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl07 */

void pl07_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl07::pl07_tbl);
}
} /* namespace GAME_NS */
