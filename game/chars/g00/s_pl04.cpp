/* Character 0x04's move file: its handler table, its commands and the order it checks them
   in, its tables, its normal attacks with the two jump-kick specials, its dashes, entrance
   and win pose, then its special moves and hypers in their special-move order. It has no
   normal throw (its only throw is the mummy grab) and keeps nothing in its local area. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"
#include "game/obj_sub.h"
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
namespace pl04 {
static s32 pl04_main(PlayerWork* p);
static s32 pl04_com_ck(PlayerWork* p);
static s32 pl04_atck_set(PlayerWork* p);
static s32 pl04_atck(PlayerWork* p);
static s32 pl04_dash(PlayerWork* p);
static s32 pl04_noki(PlayerWork* p);
static s32 pl04_appear(PlayerWork* p);
static s32 pl04_win(PlayerWork* p);
static s32 pl04_sp_atck(PlayerWork* p);
static PlayerWork* pl04_catch_ck(PlayerWork* p);
static void pl04_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl04_catch(PlayerWork* p);
static void pl04_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl04_delay_ck(PlayerWork* p);
static s32 pl04_t_kick(PlayerWork* p);
static s32 pl04_upper(PlayerWork* p);
static s32 pl04_sp_unison(PlayerWork* p);
static s32 pl04_sp_assist(PlayerWork* p);

/* Slots 20-27 are empty: the air dash is the engine's own action. */
static PlTblFn* const pl04_tbl[PLT_USED] = {
    PLT_FN(pl04_main),      /*  0 */
    PLT_FN(pl04_com_ck),    /*  1 */
    PLT_FN(pl04_atck_set),  /*  2 */
    PLT_FN(pl04_atck),      /*  3 */
    PLT_FN(pl04_dash),      /*  4 */
    PLT_FN(pl04_noki),      /*  5 */
    PLT_FN(pl04_appear),    /*  6 */
    PLT_FN(pl04_win),       /*  7 */
    PLT_FN(pl04_sp_atck),   /*  8 */
    PLT_FN(pl04_catch_ck),  /*  9 */
    PLT_FN(pl04_catch_set), /* 10 */
    PLT_FN(pl04_catch),     /* 11 */
    PLT_FN(pl04_hold),      /* 12 */
    PLT_FN(pl04_delay_ck),  /* 13 */
    PLT_FN(pl04_t_kick),    /* 14 */
    PLT_FN(pl04_upper),     /* 15 */
    PLT_FN(pl04_sp_unison), /* 16 pl04_sp_unison */
    PLT_FN(pl04_sp_unison), /* 17 pl04_sp_gattai: the same */
    PLT_FN(pl04_sp_assist), /* 18 pl04_sp_assist */
    PLT_FN(pl04_sp_assist), /* 19 pl04_sp_zero: the same */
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
   Definition k in this order uses command state k + 1 (state 0 is not used). */
static constexpr auto com_coffin = com_nml(3, 0, SP_COFFIN, {C_D, 0, C_D, IN_ATCK});
static constexpr auto com_judgement = com_nml(3, COM_AIR, SP_JUDGEMENT, {C_D, C_DF, C_F, C_K});
static constexpr auto com_cobra = com_nml(2, 0, SP_COBRA, {C_B, C_F, C_P});
static constexpr auto com_mummy = com_nml(3, 0, SP_MUMMY, {C_D, C_DF, C_F, C_P});
static constexpr auto com_magic = com_seq(4, COM_HYPER, SP_MAGIC, {C_HK, C_LP, C_D, C_LK, C_HP});
static constexpr auto com_cobras = com_nml(2, COM_ALL | COM_HYPER, SP_COBRAS, {C_B, C_F, C_P});
static constexpr auto com_illusion =
    com_seq(4, COM_GROUND | COM_HYPER, SP_ILLUSION, {C_LP, C_LP, C_F, C_LK, C_HP});
static constexpr auto com_coffins = com_nml(3, COM_ALL | COM_HYPER, SP_COFFINS, {C_D, 0, C_D, C_P});
enum {
    ST_COFFIN = 1,
    ST_JUDGEMENT,
    ST_COBRA,
    ST_MUMMY,
    ST_MAGIC,
    ST_COBRAS,
    ST_ILLUSION,
    ST_COFFINS,
};

/* The coffin's button index: light punch 0, heavy punch 1, light kick 2, heavy kick 3. */
static s32 coffin_cond(PlayerWork* p)
{
    com_sw_set(p, pl_com_st(p, ST_COFFIN));
    p->sw_lv = (u8)(p->sw_lv + 2 * p->atck_kick);
    return CK_GO;
}

/* In the air of a normal jump each row starts once a jump; a super jump repeats them. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_seq_ck, &com_magic, ST_MAGIC, SP_MAGIC, SP_MAGIC, ACT_HYPER, 1, ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_cobras, ST_COBRAS, SP_COBRAS, SP_COBRAS, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     nullptr},
    {com_seq_ck, &com_illusion, ST_ILLUSION, SP_ILLUSION, SP_ILLUSION, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_coffins, ST_COFFINS, SP_COFFINS, SP_COFFINS, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     nullptr},
    {com_nml_ck, &com_coffin, ST_COFFIN, SP_COFFIN, SP_COFFIN, ACT_SPECIAL, 0, ROW_ONCE_A_JUMP,
     coffin_cond},
    {com_nml_ck, &com_judgement, ST_JUDGEMENT, SP_JUDGEMENT, SP_JUDGEMENT, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_mummy, ST_MUMMY, SP_MUMMY, SP_MUMMY, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_cobra, ST_COBRA, SP_COBRA, SP_COBRA, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
};

/* Offered while the point's hyper runs. */
static const ChrComRow delay_rows[] = {
    {com_seq_ck, &com_magic, ST_MAGIC, SP_MAGIC, SP_MAGIC, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_cobras, ST_COBRAS, SP_COBRAS, SP_COBRAS, ACT_HYPER, 1, 0, nullptr},
    {com_seq_ck, &com_illusion, ST_ILLUSION, SP_ILLUSION, SP_ILLUSION, ACT_HYPER, 1, 0, nullptr},
    {com_seq_ck, &com_coffins, ST_COFFINS, SP_COFFINS, SP_COFFINS, ACT_HYPER, 1, 0, nullptr},
};

/* The engine's air dash: both punches (unless the frame bars it) or a double tap, on the
   command state after the record's 13. */
static s32 air_dash_ck(PlayerWork* p)
{
    if (p->frame.cancel != 0x80 && pl_air_dash_sw_ck(p)) return 1;
    return pl_air_dash_ck(p, pl_com_st(p, COM_ST_REC));
}
/* The snapback (sp 8): a sound at its start and on each cue. */
static void snap_cue(PlayerWork* p)
{
    if (chr_cue(p)) pl_se_req(p, 0x16);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL04_ATCK_SNAPBACK,
                             PL04_SET_CMD,
                             PL04_CMD_SNAPBACK,
                             {0.0f, 137.14285f},
                             0.0f,
                             0,
                             0x16,
                             chr_sig,
                             snap_cue};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static const ChrTaunt taunt = {SP_CHOUHATSU, PL04_SET_CMD, PL04_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {air_dash_ck, snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void crouch_punch_move(PlayerWork* p);
static void jump_punch_move(PlayerWork* p);
static void jump_kick(PlayerWork* p);

/* Jump-kick phases (routine byte 2). */
enum { JK_NML, JK_DROP_START, JK_DROP_FALL, JK_DIVE_START, JK_DIVE_FALL, JK_LAND };

/* The lever at a jump kick's press picks the drop kick (down held: down first) or the dive
   kick (forward alone); up-forward keeps the plain kick of the jump (set, no, atck: the super
   jump's are its own). */
#define KICK_LEVERS(s, set, no, atck)                                                              \
    {NML_JUMP,                                                                                     \
     1,                                                                                            \
     s,                                                                                            \
     C_D | C_F,                                                                                    \
     {PL04_SET_CMD, PL04_CMD_DROP_SIDE, 21, HK_TBL, JK_DROP_START, NML_NO_SE | NML_STOP,           \
      jump_kick}},                                                                                 \
        {NML_JUMP,                                                                                 \
         1,                                                                                        \
         s,                                                                                        \
         C_D | C_B,                                                                                \
         {PL04_SET_CMD, PL04_CMD_DROP_SIDE, 21, HK_TBL, JK_DROP_START, NML_NO_SE | NML_STOP,       \
          jump_kick}},                                                                             \
        {NML_JUMP,                                                                                 \
         1,                                                                                        \
         s,                                                                                        \
         C_D,                                                                                      \
         {PL04_SET_CMD, PL04_CMD_DROP, 20, HK_TBL, JK_DROP_START, NML_NO_SE | NML_STOP,            \
          jump_kick}},                                                                             \
        {NML_JUMP, 1, s, C_U | C_F, {set, no, atck, LK_TBL + s, 0, 0, jump_kick}},                 \
    {                                                                                              \
        NML_JUMP, 1, s, C_F,                                                                       \
        {                                                                                          \
            PL04_SET_CMD, PL04_CMD_DIVE, 25, HK_TBL, JK_DIVE_START, NML_NO_SE | NML_STOP,          \
                jump_kick                                                                          \
        }                                                                                          \
    }

static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     1,
     0,
     C_B,
     {PL04_SET_CMD, PL04_CMD_BACK_LK, 18, MK_TBL, 0, NML_NO_SE, nullptr, NML_NO_ATCK2, 1}},
    KICK_LEVERS(0, PL04_SET_JUMP_K, 0, 15),
    KICK_LEVERS(1, PL04_SET_JUMP_K, 1, 16),
    KICK_LEVERS(2, PL04_SET_JUMP_K, 2, 17),
};
static const ChrNmlLever sj_lever[] = {
    KICK_LEVERS(0, PL04_SET_CMD, PL04_CMD_SJ_KICK, 22),
    KICK_LEVERS(1, PL04_SET_CMD, PL04_CMD_SJ_KICK + 1, 23),
    KICK_LEVERS(2, PL04_SET_CMD, PL04_CMD_SJ_KICK + 2, 24),
};
#undef KICK_LEVERS

/* The punches crouching and in the air have steps of their own, the jump kicks one step; the
   super jump kicks their own animations and attacks. */
static constexpr ChrNmlTbl nml_make(bool sj)
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_kick);
    for (u8 s = 0; s < 3; s++) {
        t.row[NML_CROUCH][0][s].move = crouch_punch_move;
        t.row[NML_JUMP][0][s].move = jump_punch_move;
        ChrNml& k = t.row[NML_JUMP][1][s];
        k.move = jump_kick;
        if (!sj) continue;
        k.set = PL04_SET_CMD;
        k.no = static_cast<u8>(PL04_CMD_SJ_KICK + s);
        k.atck = static_cast<u8>(22 + s);
    }
    t.lever = sj ? sj_lever : nml_lever;
    t.levers = sj ? sizeof sj_lever / sizeof sj_lever[0] : sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make(false);
static const ChrNmlTbl sj_tbl = nml_make(true);

static const ChrUpper upper = {PL04_SET_CMD, PL04_CMD_UPPER, PL04_ATCK_UPPER, 0x16, 5};

static const ChrTeam team = {{SP_COBRAS, SP_ILLUSION, SP_COFFINS}, {SP_COBRA, SP_MUMMY, SP_COFFIN}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       PL_GRAVITY,   PL04_ATCK_T_KICK,
                                PL04_SET_CMD, PL04_CMD_T_KICK, PL04_SET_CMD, PL04_CMD_T_KICK_LAND};

/* Design-space x distances ahead of the player, by the coffin's button index and by the
   coffins hyper's count (its entry 0 not read). */
static const u16 pl04_coffin_x_tbl[4] = {96, 160, 224, 288};
static const u16 pl04_coffins_x_tbl[8] = {160, 256, 112, 192, 96, 256, 144, 224};
static constexpr f32 DESIGN_X = 1.6666666f;

static void sp_coffin(PlayerWork* p);
static void sp_judgement(PlayerWork* p);
static void sp_cobra(PlayerWork* p);
static void sp_mummy(PlayerWork* p);
static void sp_magic(PlayerWork* p);
static void sp_cobras(PlayerWork* p);
static void sp_illusion(PlayerWork* p);
static void sp_coffins(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);

static ChrFn* const _pl_sp_tbl[SP_COUNT] = {
    sp_coffin,    /* 0 */
    sp_judgement, /* 1 */
    sp_cobra,     /* 2 */
    sp_mummy,     /* 3 */
    sp_magic,     /* 4 */
    sp_cobras,    /* 5 */
    sp_illusion,  /* 6 */
    sp_coffins,   /* 7 */
    sp_snapback,  /* 8 */
    sp_chouhatsu, /* 9 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl04_main(PlayerWork*)
{
    return 0;
}

static s32 pl04_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static const ChrNmlTbl* nml_of(const PlayerWork* p)
{
    return p->atck_type == 2 ? &sj_tbl : &nml_tbl;
}

/* What the rows leave to the start: the command normal's sound, the standing
   heavy kick's slide by the lever, and a drop or dive kick ending the jump's kicks and its
   super-jump rules. */
static s32 pl04_atck_set(PlayerWork* p)
{
    chr_atck_set(p, nml_of(p));
    if (p->act != ACT_NML_ATCK) return 0;
    if (p->anim_set == PL04_SET_CMD && p->anim_no == PL04_CMD_BACK_LK) {
        pl_se_req(p, 0x15);
    } else if (p->anim_set == PL04_SET_STAND_K && p->anim_no == 2) {
        f32 s = 0.0f;
        if (p->atck_lever & C_F)
            s = 1.0f;
        else if (p->atck_lever & C_B)
            s = -1.0f;
        p->spd[0] = chr_fwd(p, 1.6666666f * s);
        p->acc[0] = chr_fwd(p, -0.01953125f * s);
    } else if (p->anim_set == PL04_SET_CMD &&
               (p->anim_no == PL04_CMD_DROP || p->anim_no == PL04_CMD_DROP_SIDE ||
                p->anim_no == PL04_CMD_DIVE)) {
        p->air_atck &= 0x0F;
        p->sjump = 0;
    }
    return 0;
}

static s32 pl04_atck(PlayerWork* p)
{
    return chr_atck(p, nml_of(p));
}

/* A crouching punch strikes again on every signal of its animation. */
static void crouch_punch_move(PlayerWork* p)
{
    if (chr_sig(p)) chr_arm(p, 7);
    chr_nml_plain(p);
}

static void fall_restore(PlayerWork* p)
{
    if (p->acc[1] == 0.0f) p->acc[1] = PL_GRAVITY;
}
static void jump_punch_move(PlayerWork* p)
{
    fall_restore(p);
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}

/* The jump kicks: the plain kick, the drop kick's wait and fall, the dive kick's wait and
   glide, then the fall to the landing that the jump's step makes. */
static void jump_kick_nml(PlayerWork* p)
{
    jump_punch_move(p);
}
static void kick_fall_set(PlayerWork* p)
{
    p->routine_no[2] = JK_LAND;
    chr_speeds_clr(p);
    p->acc[1] = PL_GRAVITY;
    pl_char_set(p, PL04_SET_JUMP, 9);
}
static void drop_start(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = JK_DROP_FALL;
    if (p->anim_no == PL04_CMD_DROP_SIDE) {
        p->spd[0] = chr_fwd(p, 5.833333f);
        p->spd[1] = -7.5f;
    } else {
        p->spd[1] = -8.571428f;
    }
}
static void kick_fall(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) kick_fall_set(p);
}
static void dive_start(PlayerWork* p)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = JK_DIVE_FALL;
    p->spd[0] = chr_fwd(p, 10.0f);
    p->acc[0] = chr_fwd(p, -0.625f);
}
static void kick_land(PlayerWork* p)
{
    pl_char_move(p);
}
static ChrFn* const jump_kick_jmp[] = {jump_kick_nml, drop_start, kick_fall,
                                       dive_start,    kick_fall,  kick_land};
static void jump_kick(PlayerWork* p)
{
    CHR_PICK(jump_kick_jmp, p->routine_no[2], kick_land)(p);
}

/* The dashes: a run of a timer, a braking stop that a human cuts short with the opposite
   lever, then the stop's animation in place (the back dash still sliding). */
struct Dash {
    f32 spd, acc; /* toward the facing side */
    u8 stop_no;   /* the stop's number in set 2 */
    u16 cut;      /* the lever that cuts the stop short */
    u8 slide;     /* the stop's animation keeps moving */
};
static const Dash dash_fwd = {12.5f, -0.078125f, 2, C_B, 0};
static const Dash dash_back = {-8.333333f, 0.0651042f, 3, C_F, 1};

static s32 dash_run(PlayerWork* p, const Dash* d)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->timer = 4;
        p->spd[1] = p->acc[1] = 0.0f;
        p->acc[0] = chr_fwd(p, d->acc);
        p->spd[0] = chr_fwd(p, d->spd);
        chr_motion_x(p);
        break;
    case 1:
        chr_motion(p);
        pl_char_move(p);
        if (--p->timer <= 0) p->routine_no[2] = 2;
        break;
    case 2: {
        chr_motion(p);
        const u8 moved = pl_char_move(p);
        if ((moved & 0x80) || (!p->cpu && (p->sw_mnow & d->cut))) {
            p->routine_no[2] = 3;
            pl_char_set(p, PL04_SET_DASH, d->stop_no);
        }
        break;
    }
    default:
        if (d->slide) chr_motion(p);
        chr_play_stand(p);
        break;
    }
    return 0;
}

static s32 pl04_dash(PlayerWork* p)
{
    return dash_run(p, &dash_fwd);
}

static s32 pl04_noki(PlayerWork* p)
{
    return dash_run(p, &dash_back);
}

/* The entrance: hidden until the round starts, then a fall from above the screen. */
static s32 pl04_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_appear_shown(p)) return 0;
        p->routine_no[2] = 1;
        p->posture = 2;
        p->pos[1] += 531.42853f;
        chr_speeds_clr(p);
        p->spd[1] = -6.4285712f;
        pl_char_set(p, PL04_SET_APPEAR, 0);
        break;
    case 1:
        chr_motion(p);
        if (!pl_land_ck(p)) break;
        p->routine_no[2] = 2;
        pl_se_req(p, 0x2F);
        pl_char_move(p);
        break;
    default:
        if (!(pl_char_move(p) & 0x80)) break;
        p->routine_no[1]++;
        pl_char_set(p, 0, 0);
        break;
    }
    return 0;
}

/* The win poses of set 19 by param: won by a knock-out (with its effect on an odd frame
   when alone on screen), lost, won on time, lost, draw. */
static s32 pl04_win(PlayerWork* p)
{
    static const u8 win_tbl[5] = {0, 5, 4, 5, 6};
    if (chr_win_end(p)) return 1;
    if (p->routine_no[2] != 0) {
        pl_char_move(p);
        return 0;
    }
    p->routine_no[2] = 1;
    u8 no = CHR_ROW(win_tbl, p->param);
    if (no == 0) {
        if ((Sys->game_frame & 1) && pl_be_cnt(p) == 1)
            pls04_01_set(p);
        else
            no = 1;
    }
    pl_char_set(p, PL04_SET_WIN, no);
    return 0;
}

static s32 pl04_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static s32 pl04_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl04_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl04_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl04_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static PlayerWork* pl04_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- the mummy grab's throw ---------------------------------------------------------------- */

/* No normal throw. */
static PlayerWork* pl04_catch_ck(PlayerWork*)
{
    return nullptr;
}

static void pl04_catch_set(PlayerWork* p, PlayerWork*)
{
    if (p->team_move != 8 && p->team_move != 3) scr_excep_set(p, 1, 1);
    catch_gauge_add(p);
    p->timer = 12;
    p->throwing = 1;
    const f32 ofs[2] = {p->spd[2], 0.6110491f};
    nage_hit_set(p, ofs);
    u8 no = PL04_SP_CATCH;
    if (p->posture == 2)
        no = PL04_SP_CATCH_AIR;
    else if (p->team_move == 8)
        no = PL04_SP_CATCH_TEAM;
    pl_char_set(p, PL04_SET_SPEC, no);
}

typedef void CatchFn(PlayerWork* p, PlayerWork* v);
/* The victim waits, is drawn in from the full distance to a quarter of it, is struck on each
   signal, then let go on the end's release frame. */
static void catch_wait(PlayerWork* p, PlayerWork*)
{
    if (--p->timer > 0) return;
    p->routine_no[2] = 1;
    p->timer = 6;
    p->acc[2] = -0.125f * p->spd[2];
}
static void catch_pull(PlayerWork* p, PlayerWork*)
{
    p->spd[2] += p->acc[2];
    if (--p->timer > 0) return;
    p->routine_no[2] = 2;
    p->timer = 4;
}
static void catch_hit(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (chr_cue(p)) {
        pl_se_req(p, 0x17);
    }
    const u8 flag = p->frame.flag;
    if (!flag && !(moved & 0x80)) return;
    const bool air = p->posture == 2;
    chr_catch_blow(p, v, air ? PL04_ATCK_CATCH_AIR : PL04_ATCK_CATCH, CATCH_BLOW_LINK_KEPT);
    p->frame.flag = 0;
    if (--p->timer > 0) return;
    p->routine_no[2] = 3;
    pls04_00_set(p, PLS_GRAB, 0);
    if (flag & 0x80) p->facing ^= 1; /* shown turned round; the facing side stays */
    pl_char_set(p, PL04_SET_SPEC, air ? PL04_SP_CATCH_END_AIR : PL04_SP_CATCH_END);
}
static void catch_end(PlayerWork* p, PlayerWork* v)
{
    if (pl_char_move(p) & 0x80) {
        p->throwing = 0;
        if (p->posture == 2)
            pl_jump_ret(p);
        else
            pl_stop_stand_ret(p);
        return;
    }
    if ((p->frame.flag & 0x3F) != 2) return;
    p->frame.flag &= 0xC0;
    scr_excep_set(p, 0, 0);
    v->face = p->face ^ 1; /* the victim faces the thrower */
    if (p->posture == 2)
        chr_let_go(p, v, 1, PL04_ATCK_RELEASE_AIR);
    else
        chr_throw_mark(p, v, 2, PL04_ATCK_RELEASE);
    catch_se_req(p);
}
static CatchFn* const catch_jmp[] = {catch_wait, catch_pull, catch_hit, catch_end};

static void catch_out(PlayerWork* p, PlayerWork*)
{
    p->throwing = 0;
    chr_neutral(p);
}

static s32 pl04_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        catch_out(p, v);
        return 0;
    }
    p->throwing = 1;
    CHR_PICK(catch_jmp, p->routine_no[2], catch_out)(p, v);
    return 0;
}

/* The victim is shown unless the thrower's frame hides it, and drawn along the pull. */
static void pl04_hold(PlayerWork* p, PlayerWork* v)
{
    v->disp_on = (u8)((u8)p->frame.hold[0] != PL04_HOLD_HIDDEN);
    catch_pos_set(p, v);
    if ((u8)p->frame.hold[1] == PL04_HOLD_WRAP) v->pos[0] += p->spd[2];
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p);

/* A special's first frame: facing the opponent, the gauge; on the ground the start flash,
   in the air a fall from where it stands. */
static bool sp_begin(PlayerWork* p, s32 gauge)
{
    pl_dir_set(p);
    pl_gauge_add(p, gauge);
    if (p->posture != 2) {
        p->posture = 0;
        pl_sp_ef_set(p);
        return false;
    }
    chr_speeds_clr(p);
    p->acc[1] = PL_GRAVITY;
    return true;
}

/* The coffin (sp 0): dropped ahead by its button on the animation's signal; an empty pool
   leaves the signal to try again. */
static void sp_coffin(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        const bool air = sp_begin(p, 5);
        chr_arm(p, air ? PL04_ATCK_COFFIN_AIR : PL04_ATCK_COFFIN);
        pl_char_set(p, PL04_SET_SPEC, air ? PL04_SP_COFFIN_AIR : PL04_SP_COFFIN);
        return;
    }
    if (p->frame.flag) {
        if (Work* c = shl04_00_set(p, COFFIN_ONE)) {
            p->frame.flag = 0;
            c->pos[0] = p->pos[0] + chr_fwd(p, CHR_ROW(pl04_coffin_x_tbl, p->sw_lv) * DESIGN_X);
        }
    }
    chr_nml_plain(p);
}

/* The judgement (sp 1, air only): the ringed shot with its four ring pieces. */
static void sp_judgement(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_gauge_add(p, 2);
        p->posture = 2;
        chr_speeds_clr(p);
        p->acc[1] = PL_GRAVITY;
        chr_arm(p, (u8)(PL04_ATCK_JUDGEMENT + chr_sw_lv(p)));
        pl_char_set(p, PL04_SET_SPEC, PL04_SP_JUDGEMENT + chr_sw_lv(p));
        return;
    }
    if (p->frame.flag) {
        if (Work* s = shl04_01_set(p, SHOT_JUDGEMENT)) {
            p->frame.flag = 0;
            for (s16 t = 0; t < 28; t += 7)
                if (Work* r = pls04_00_set2(s, PLS_RING, 0)) r->timer = t;
        }
    }
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}

/* The cobra strike (sp 2): the strike is its animation's. */
static void sp_cobra(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        const bool air = sp_begin(p, 16);
        const u8 lv = chr_sw_lv(p);
        if (air) {
            chr_arm(p, (u8)(PL04_ATCK_COBRA_AIR + lv));
            pl_char_set(p, PL04_SET_SPEC, PL04_SP_COBRA_AIR + lv);
        } else {
            chr_arm(p, p->team_move == 3 ? (u8)PL04_ATCK_COBRA_TEAM : (u8)(PL04_ATCK_COBRA + lv));
            pl_char_set(p, PL04_SET_SPEC, PL04_SP_COBRA + lv);
        }
        return;
    }
    chr_nml_plain(p);
}

/* The mummy grab (sp 3): the wraps reach out on the signal, then the grab's frames try to
   catch a standing or airborne opponent. */
static void mummy_init(PlayerWork* p)
{
    p->routine_no[2]++;
    const bool air = sp_begin(p, 16);
    const u8 lv = chr_sw_lv(p);
    if (air) p->posture = 2;
    pl_char_set(p, PL04_SET_SPEC, air ? PL04_SP_MUMMY_AIR + lv : PL04_SP_MUMMY + lv);
    p->dir = 0;
    const f32 d = lv ? 346.66666f : 160.0f;
    p->spd[2] = p->facing ? d : -d;
}
static void mummy_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    pls04_00_set(p, PLS_WRAP, 0);
    pls04_00_set(p, PLS_WRAP, 1);
}
static void mummy_catch(PlayerWork* p)
{
    const PlayerWork* o = p->opp;
    if (o && o->posture != 1 && p->frame.flag) {
        if (PlayerWork* v = pl_catch_ck(p)) {
            p->routine_no[2] = 0;
            p->dir = 1;
            p->throw_attr = 0xC0;
            pl_catch_set(p, v);
            return;
        }
    }
    chr_nml_plain(p);
}
static PhaseFn* const mummy_jmp[] = {mummy_init, mummy_move, mummy_catch};
static void sp_mummy(PlayerWork* p)
{
    CHR_PICK(mummy_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- hypers --------------------------------------------------------------------------------- */

/* A hyper's first phase: the delayed hyper's freeze, facing, the flash on the ground or a
   fall in the air, its attack and animation. */
static void hy_init(PlayerWork* p, u8 atck, u8 ground_no, u8 air_no)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    const bool air = p->posture == 2;
    if (air) {
        chr_speeds_clr(p);
        p->acc[1] = PL_GRAVITY;
    } else {
        p->posture = 0;
        pl_sp_ef_set(p);
    }
    chr_arm(p, atck);
    pl_char_set(p, PL04_SET_HYPER, air ? air_no : ground_no);
}
/* The flash phase: 1 when it started the hyper (paid), 0 while it waits or when the start was
   refused (the move has ended). on_flag: it ends on the first signalled frame, else on the
   first frame without one. */
static s32 hy_flash(PlayerWork* p, bool on_flag, f32 ox, f32 oy)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    if (on_flag) {
        if (!chr_wait_flag(p, moved)) return 0;
    } else if (p->frame.flag && !(moved & 0x80)) {
        return 0;
    }
    p->routine_no[2]++;
    return chr_hyper_start(p, ox, oy, 1);
}
static void cue_sound(PlayerWork* p, s32 se)
{
    if (chr_cue(p)) pl_se_req(p, se);
}

/* The magic (sp 4): three homing shots, each fired only after the one before hit a fighter
   within its 96 frames; after the third, a coffin falls on the work it hit. */
static void magic_init(PlayerWork* p)
{
    p->timer = p->timer2 = 0;
    p->parent = nullptr;
    hy_init(p, PL04_ATCK_MAGIC, PL04_HY_MAGIC, PL04_HY_MAGIC_AIR);
}
static void magic_start(PlayerWork* p)
{
    if (hy_flash(p, false, -26.666666f, 274.28571f)) p->hit_flag = 0;
}
/* A shot or drop phase that has waited this many frames for its signal acts as signalled: an
   animation that neither signals nor ends (a frame jump into the middle of a record) must not
   hold the player for good. */
enum { SIGNAL_WAIT_MAX = 120 };

static void magic_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (--p->timer2 >= 0) return;
    if (!chr_wait_flag(p, pl_char_move(p)) && p->timer2 > -SIGNAL_WAIT_MAX) return;
    p->routine_no[2] = 3;
    p->hit_flag = 0;
    p->timer++;
    if (p->timer <= 3) {
        p->timer2 = 96;
        if (Work* s = shl04_01_set(p, p->timer))
            for (s32 k = 0; k < 4; k++) pls04_00_set2(s, PLS_MAGIC_RING, k * 32);
        return;
    }
    chr_hyper_close(p);
    p->timer2 = 0;
    if (Work* c = shl04_00_set(p, COFFIN_MAGIC)) {
        const Work* at = p->parent ? static_cast<Work*>(p->parent) : static_cast<Work*>(p->opp);
        c->pos[0] = at ? at->pos[0] : p->pos[0];
    }
}
static void magic_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (--p->timer2 <= 0) {
        p->routine_no[2] = 4;
        pl_char_set(p, PL04_SET_HYPER, p->posture == 2 ? PL04_HY_MAGIC_END_AIR : PL04_HY_MAGIC_END);
        return;
    }
    if (p->hit_flag) {
        p->routine_no[2] = 2;
        p->timer2 = 43;
    }
}
static PhaseFn* const magic_jmp[] = {magic_init, magic_start, magic_shot, magic_wait,
                                     chr_nml_plain};
static void sp_magic(PlayerWork* p)
{
    CHR_PICK(magic_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The cobras (sp 5): while the animation's flag opens the window, the four snakes are sent
   one by one by the four attack buttons, or at random every eighth frame for a CPU or a
   team's member; a snake back at the player may be sent again. A flag of 0xFF, or the
   animation's end, closes the hyper. */
static void cobras_init(PlayerWork* p)
{
    p->timer = 0;
    hy_init(p, PL04_ATCK_COBRAS, PL04_HY_COBRAS, PL04_HY_COBRAS);
}
static void cobras_start(PlayerWork* p)
{
    if (!hy_flash(p, true, -53.333332f, 240.0f)) return;
    p->dir = 0;
    p->timer2 = 0;
}
static bool by_program(const PlayerWork* p)
{
    return p->team_move == 5 || p->team_move == 4 || p->cpu;
}
static void cobras_send(PlayerWork* p, s32 k)
{
    if (p->timer2 & (1 << k)) return;
    if (shl04_03_set(p, 0, k)) p->timer2 = (s16)(p->timer2 | (1 << k));
}
static void cobras_shot(PlayerWork* p)
{
    static const u16 button[4] = {IN_LP, IN_HP, IN_LK, IN_HK};
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    cue_sound(p, 0x30);
    const u8 flag = (u8)p->frame.flag;
    if (moved & 0x80) { /* the window's animation is over: nothing is left to play */
        chr_hyper_close(p);
        chr_neutral(p);
        return;
    }
    if (flag == 0xFF) {
        p->routine_no[2]++;
        chr_hyper_close(p);
        return;
    }
    if (flag == 0) return;
    if (by_program(p)) {
        if (Sys->frame_cnt & 7) return;
        const u32 r = Rnd();
        for (s32 k = 0; k < 4; k++)
            if (r & (1u << k)) cobras_send(p, k);
        return;
    }
    for (s32 k = 0; k < 4; k++)
        if (p->sw_new & button[k]) cobras_send(p, k);
}
static PhaseFn* const cobras_jmp[] = {cobras_init, cobras_start, cobras_shot, chr_nml_plain};
static void sp_cobras(PlayerWork* p)
{
    CHR_PICK(cobras_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The illusion (sp 6): the player rises off the top of the screen, comes back growing and
   hovers for 180 frames near the screen's centre while its two partners strike on its
   requests (parameter byte 2 the request, byte 1 its lever), then falls with a quake. */
static const u8 dir_tbl[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 5, 6, 9, 10};
static constexpr f32 FLY_STEP = 1.6666666f, FLY_REACH = 26.666666f;
enum { ILL_HOVER = 180, ILL_GROW = 32 };

/* The hover's steering: the x offset from the screen's centre (kept in spd x) by the
   unmirrored lever, the height toward a point an eighth up the screen rocked by the angle in
   timer2. */
static void fly_move(PlayerWork* p)
{
    const f32 centre = (scr_work.left + scr_work.right) * 0.5f;
    const u16 lever = p->sw_now;
    f32 off = p->spd[0];
    if (!(lever & 0x3C00)) {
        if (p->pos[0] > centre)
            off -= FLY_STEP;
        else if (p->pos[0] < centre)
            off += FLY_STEP;
    } else if (lever & 0x0400) {
        off += FLY_STEP;
        if (off > FLY_REACH) off = FLY_REACH;
        if (lever & 0x0800) off -= FLY_STEP;
    } else if (lever & 0x0800) {
        off -= FLY_STEP;
        if (off < -FLY_REACH) off = -FLY_REACH;
    }
    p->spd[0] = off;
    p->pos[0] = centre + off;
    const s32 a = (s32)((f32)p->timer2 * 65536.0f / 360.0f + 0.5f);
    const f32 target =
        scr_work.bottom + (scr_work.top - scr_work.bottom) * 0.125f + 10.0f * nlSin(a);
    const f32 dy = target - p->pos[1];
    p->pos[1] += dy > 8.571428f ? 8.571428f : dy < -8.571428f ? -8.571428f : dy;
    p->timer2 = p->timer2 > 353 ? 0 : (s16)(p->timer2 + 6);
}
static void ill_scale(PlayerWork* p, f32 v)
{
    for (s32 i = 0; i < 3; i++) p->scale[i] = v;
}
static void illusion_init(PlayerWork* p)
{
    p->dir = 0;
    p->timer2 = 0;
    hy_init(p, PL04_ATCK_ILLUSION, PL04_HY_ILLUSION, PL04_HY_ILLUSION);
}
static void illusion_start(PlayerWork* p)
{
    if (hy_flash(p, true, -80.0f, 85.71428f)) p->spd[1] = 68.571426f;
}
/* It climbs on its flagged frames; the animation's end counts as one, so an animation
   without flags still carries it off the screen. */
static void illusion_rise(PlayerWork* p)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    cue_sound(p, 0x32);
    p->push_off = 3;
    if (!p->frame.flag && !(moved & 0x80)) return;
    scr_excep_set(p, 7, 7);
    p->pos[1] += p->spd[1];
    if (p->pos[1] <= scr_work.top) return;
    p->routine_no[2]++;
    p->timer = ILL_GROW;
    p->dir = 0xFF;
    ill_scale(p, 0.0f);
    p->facing = 0;
    chr_speeds_clr(p);
    scr_excep_set(p, 0, 0);
    fly_move(p);
    pl_char_set(p, PL04_SET_HYPER, PL04_HY_ILLUSION_FLY);
    pl_voice_req(p, 16);
    shl04_05_set(p, 0);
    shl04_05_set(p, 1);
}
static void illusion_appear(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->push_off = 3;
    ill_scale(p, p->scale[0] + 0.03125f);
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        p->timer = ILL_HOVER;
        ill_scale(p, 1.0f);
    }
    pl_char_move(p);
    fly_move(p);
}
/* The request of this frame: at random every eighth game frame for a CPU or a team's
   member, else by a newly pressed button with the lever held (unmirrored). */
static void illusion_request(PlayerWork* p)
{
    if (by_program(p)) {
        if (Sys->game_frame & 7) return;
        p->dir = (u8)((Rnd() & 3) + 1);
        p->param2 = dir_tbl[Rnd() & 15];
        return;
    }
    static const u16 button[4] = {IN_LP, IN_HP, IN_LK, IN_HK};
    u8 req = 0;
    for (s32 k = 0; k < 4; k++)
        if (p->sw_new & button[k]) req = (u8)(k + 1);
    if (!req) return;
    const u16 l = p->sw_now;
    p->dir = req;
    p->param2 = (u8)(((l & 0x0400) ? 1 : 0) | ((l & 0x0800) ? 2 : 0) | ((l & 0x1000) ? 4 : 0) |
                     ((l & 0x2000) ? 8 : 0));
}
static void illusion_fly(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    fly_move(p);
    p->dir = 0;
    p->push_off = 3;
    illusion_request(p);
    if (--p->timer > 0 && vs_sys_work.state <= 4) return;
    p->routine_no[2]++;
    p->spd[1] = 0.0f;
    p->acc[1] = PL_GRAVITY;
    p->spd[0] = p->acc[0] = 0.0f;
    chr_hyper_close(p);
    pl_dir_set(p);
    pl_char_set(p, PL04_SET_HYPER, PL04_HY_ILLUSION_FALL);
}
static void illusion_next(PlayerWork* p)
{
    p->routine_no[2]++;
}
static void illusion_fall(PlayerWork* p)
{
    chr_motion(p);
    if (p->pos[1] >= p->floor_y) return;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
    scr_quake_set(3);
    pl_se_req(p, 0x2F);
}
static void illusion_land(PlayerWork* p)
{
    chr_play_stand(p);
}
static PhaseFn* const illusion_jmp[] = {illusion_init,   illusion_start, illusion_rise,
                                        illusion_appear, illusion_fly,   illusion_next,
                                        illusion_fall,   illusion_land};
static void sp_illusion(PlayerWork* p)
{
    CHR_PICK(illusion_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The coffins (sp 7): seven coffins, one each signalled frame, at their distances. */
static void coffins_init(PlayerWork* p)
{
    p->timer = p->timer2 = 0;
    hy_init(p, PL04_ATCK_COFFINS, PL04_HY_COFFINS, PL04_HY_COFFINS_AIR);
}
static void coffins_start(PlayerWork* p)
{
    hy_flash(p, false, -53.333332f, 377.14285f);
}
static void coffins_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    cue_sound(p, 0x30);
    if (!p->frame.flag && !(moved & 0x80) && ++p->timer2 < SIGNAL_WAIT_MAX) return;
    p->timer2 = 0;
    p->timer++;
    if (p->timer <= 7) {
        if (Work* c = shl04_00_set(p, COFFIN_HYPER))
            c->pos[0] =
                p->pos[0] + chr_fwd(p, CHR_ROW(pl04_coffins_x_tbl, (u32)p->timer) * DESIGN_X);
        return;
    }
    p->routine_no[2]++;
    chr_hyper_close(p);
    pl_char_set(p, PL04_SET_HYPER, p->posture == 2 ? PL04_HY_COFFINS_END_AIR : PL04_HY_COFFINS_END);
}
static PhaseFn* const coffins_jmp[] = {coffins_init, coffins_start, coffins_shot, chr_nml_plain};
static void sp_coffins(PlayerWork* p)
{
    CHR_PICK(coffins_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* The taunt (sp 9): a voice on each cue. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        p->posture = 0;
        pl_char_set(p, PL04_SET_CMD, PL04_CMD_TAUNT);
        return;
    }
    cue_sound(p, 0x30);
    chr_play_stand(p);
}
} /* namespace pl04 */

void pl04_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl04::pl04_tbl);
}
} /* namespace GAME_NS */
