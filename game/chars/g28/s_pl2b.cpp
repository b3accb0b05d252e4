/* Character 0x2B's move file: its handler table, its commands and the order it checks them
   in, its tables, the throws, then its special moves in their special-move order. Its
   ordinary moves run on the kit's templates with its own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2b.h"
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
namespace pl2b {
// Gives one fighter its behaviour through a table of handlers that pl2b_tbl_set hands to a
// PlayerWork, which carries the state between calls. The command check turns lever and button
// input into an sp_no, and pl2b_sp_atck then runs the entry of pl_sp_tbl with that number. Longer
// moves are small state machines: routine_no[2] picks the phase and routine_no[3] the step inside
// it, so a move has to begin with both at zero. Throws pick their handlers by throw_attr, written
// once a catch succeeds. The companion moves and the dragging catch also keep state in the
// character's Local area.
static s32 pl2b_main(PlayerWork* p);
static s32 pl2b_com_ck(PlayerWork* p);
static s32 pl2b_atck_set(PlayerWork* p);
static s32 pl2b_atck(PlayerWork* p);
static s32 pl2b_dash(PlayerWork* p);
static s32 pl2b_noki(PlayerWork* p);
static s32 pl2b_appear(PlayerWork* p);
static s32 pl2b_win(PlayerWork* p);
static s32 pl2b_sp_atck(PlayerWork* p);
static PlayerWork* pl2b_catch_ck(PlayerWork* p);
static void pl2b_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl2b_catch(PlayerWork* p);
static void pl2b_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl2b_delay_ck(PlayerWork* p);
static s32 pl2b_t_kick(PlayerWork* p);
static s32 pl2b_upper(PlayerWork* p);
static s32 pl2b_sp_unison(PlayerWork* p);
static s32 pl2b_sp_gattai(PlayerWork* p);
static s32 pl2b_sp_assist(PlayerWork* p);
static s32 pl2b_sp_zero(PlayerWork* p);

// The slot number is the handler's meaning, so entries cannot be moved. The handlers differ in
// arguments and result but are stored as one type through PLT_FN, so the compiler will not notice
// one placed in the wrong slot.
static PlTblFn* const pl2b_tbl[PLT_USED] = {
    PLT_FN(pl2b_main),      /*  0 */
    PLT_FN(pl2b_com_ck),    /*  1 */
    PLT_FN(pl2b_atck_set),  /*  2 */
    PLT_FN(pl2b_atck),      /*  3 */
    PLT_FN(pl2b_dash),      /*  4 */
    PLT_FN(pl2b_noki),      /*  5 */
    PLT_FN(pl2b_appear),    /*  6 */
    PLT_FN(pl2b_win),       /*  7 */
    PLT_FN(pl2b_sp_atck),   /*  8 */
    PLT_FN(pl2b_catch_ck),  /*  9 */
    PLT_FN(pl2b_catch_set), /* 10 */
    PLT_FN(pl2b_catch),     /* 11 */
    PLT_FN(pl2b_hold),      /* 12 */
    PLT_FN(pl2b_delay_ck),  /* 13 */
    PLT_FN(pl2b_t_kick),    /* 14 */
    PLT_FN(pl2b_upper),     /* 15 */
    PLT_FN(pl2b_sp_unison), /* 16 */
    PLT_FN(pl2b_sp_gattai), /* 17 */
    PLT_FN(pl2b_sp_assist), /* 18 */
    PLT_FN(pl2b_sp_zero),   /* 19 */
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
static constexpr u16 HYPER_FLAGS = COM_ALL | COM_GROUND | COM_HYPER;
// The first number counts the directions before the button: 3 for D, DF, F and 5 for the longer
// half turns. It has to agree with the list.
static constexpr auto com_berserk = com_nml(3, COM_GROUND, SP_BERSERK, {C_D, C_DF, C_F, C_P});
static constexpr auto com_birdie =
    com_nml(5, COM_GROUND, SP_BIRDIE, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_fang = com_nml(5, COM_GROUND, SP_FANG, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_hbirdie =
    com_nml(5, HYPER_FLAGS, SP_HBIRDIE, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_clawx = com_nml(3, HYPER_FLAGS, SP_CLAWX, {C_D, C_DF, C_F, C_P});
static constexpr auto com_dravik = com_nml(3, HYPER_FLAGS, SP_DRAVIK, {C_F, C_D, C_DF, C_P});
// The sizes tie the definitions to a fixed layout: six inputs give 20 bytes and four give 16, so
// two more inputs cost 4 bytes.
static_assert(sizeof com_birdie == 20 && sizeof com_fang == 20 && sizeof com_hbirdie == 20);
static_assert(sizeof com_berserk == 16 && sizeof com_clawx == 16 && sizeof com_dravik == 16);
// These states are numbered apart from sp_no and start at 1. The grab, for instance, is 4 here
// while its handler sits in slot 2 of pl_sp_tbl, so the two columns of a command row must not be
// swapped.
enum {
    ST_BERSERK = 1,
    ST_BIRDIE = 2,
    ST_HBIRDIE = 3,
    ST_FANG = 4,
    ST_CLAWX = 5,
    ST_DRAVIK = 6,
};

/* One companion at a time: its calls are refused while it lives. */
static s32 birdie_cond(PlayerWork* p)
{
    // Both the special and the hyper companion go through this flag, and hbirdie_move also polls
    // it to know when its hyper may end.
    return local(p)->birdie_on ? CK_REFUSE : CK_GO;
}

// Order matters because inputs overlap. The hypers stand above the specials with the same
// directions, as clawx and berserk share D, DF, F and a punch. The dravik row comes before clawx,
// so F, D, DF, F with the punch, which contains both motions, is tried as dravik first.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_dravik, ST_DRAVIK, SP_DRAVIK, SP_DRAVIK, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_clawx, ST_CLAWX, SP_CLAWX, SP_CLAWX, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_hbirdie, ST_HBIRDIE, SP_HBIRDIE, SP_HBIRDIE, ACT_HYPER, 1, ROW_SW_SET,
     birdie_cond},
    {com_nml_ck, &com_fang, ST_FANG, SP_FANG, SP_FANG, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_birdie, ST_BIRDIE, SP_BIRDIE, SP_BIRDIE, ACT_SPECIAL, 0, ROW_SW_SET,
     birdie_cond},
    {com_nml_ck, &com_berserk, ST_BERSERK, SP_BERSERK, SP_BERSERK, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
};

/* Offered while the point's hyper runs: the first that matches. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_clawx, ST_CLAWX, SP_CLAWX, SP_CLAWX, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hbirdie, ST_HBIRDIE, SP_HBIRDIE, SP_HBIRDIE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_dravik, ST_DRAVIK, SP_DRAVIK, SP_DRAVIK, ACT_HYPER, 1, 0, nullptr},
};

// One record serves both sides of the move: snapback_ck reads it to accept the input and
// sp_snapback reads it to run the attack, so a change here reaches both.
static const ChrSnap snap = {SP_SNAPBACK,
                             PL2B_ATCK_SNAPBACK,
                             PL2B_SET_SPEC,
                             PL2B_SP_SNAPBACK,
                             {26.666666f, 188.57143f},
                             0.0f,
                             0,
                             0,
                             nullptr,
                             nullptr,
                             0x16};
// Only the input check reads this record. The move itself, sp_chouhatsu, names the same animation
// set and number again, so a change of animation has to be made in both places.
static const ChrTaunt taunt = {SP_CHOUHATSU, PL2B_SET_CMD, PL2B_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck};

// Both counts come from the arrays' sizes, so a row or tail check can be added without touching
// this line.
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

/* The chains: the super jump holds the jump's rows. */
static constexpr ChainSet chain = chr_chain_set(chr_rows_up, chr_rows_sj, chr_rows_sj);

/* The table form; the light and heavy standing punches hit a second time on the flag. */
static constexpr ChrNmlTbl nml_make()
{
    // Starts from the kit's standard table bound to this character's chains, then overwrites just
    // two cells. Every other ordinary move therefore follows the template.
    ChrNmlTbl t = chr_nml_std(&chain);
    t.row[NML_STAND][0][0].atck2 = PL2B_ATCK_STAND_P2_L;
    t.row[NML_STAND][0][2].atck2 = PL2B_ATCK_STAND_P2_H;
    return t;
}
// pl2b_atck_set and pl2b_atck both read this table, so the attack that is started and the one that
// is carried on come from the same rows.
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL2B_SET_CMD, PL2B_CMD_UPPER, PL2B_ATCK_UPPER, 0x16, 5, 1};

/* The dash: a run held until the take-off's flag clears, then a slower run braking to its
   animation's end. The back dash: a hop. */
static const ChrDash dash = {15.833333f,    0.0f,           12, 10.0f,   -0.41666666f,
                             PL2B_SET_DASH, PL2B_DASH_STOP, 1,  DASH_END};
static const ChrHop noki = {
    -15.833333f,   0.3125f, 6.428571f,      -0.5357143f,   HOP_START_HELD, 0,
    HOP_KEEP_ANIM, 0,       HOP_LAND_STAND, PL2B_SET_DASH, PL2B_NOKI_LAND, HOP_NO_DUST};

// Declared ahead because pl_sp_tbl below is built from them. The rush fills two slots there, 0 and
// 6, so either sp_no runs the same code.
static void sp_berserk(PlayerWork* p);
static void sp_birdie(PlayerWork* p);
static void sp_fang(PlayerWork* p);
static void sp_clawx(PlayerWork* p);
static void sp_hbirdie(PlayerWork* p);
static void sp_dravik(PlayerWork* p);
static void sp_crouch_hp(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);

/* By sp_no. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_berserk,   /* 0 */
    sp_birdie,    /* 1 */
    sp_fang,      /* 2 */
    sp_clawx,     /* 3 */
    sp_hbirdie,   /* 4 */
    sp_dravik,    /* 5 */
    sp_berserk,   /* 6 */
    sp_crouch_hp, /* 7 */
    sp_snapback,  /* 8 */
    sp_chouhatsu, /* 9 */
};

/* The speeds by strength (light, heavy), toward the facing side. */
static const f32 berserk_spd[2][2] = {{30.0f, 0.0f}, {43.333332f, 0.0f}};
// Only the forward part of the leap depends on strength. With the rise of 25.714285 and the pull
// of 1.3392857 set in fang_jump, the climb takes about 19 steps and the whole flight about 38, so
// the light leap covers roughly 190 units and the heavy one roughly 450.
static const f32 fang_spd[2] = {5.0f, 11.666666f};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl2b_main(PlayerWork*)
{
    return 0;
}

static s32 pl2b_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl2b_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl2b_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static s32 pl2b_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

static s32 pl2b_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

/* One of two entrances at random; on the second the companion walks past. */
static s32 pl2b_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        // One random bit drives both the choice of animation (0 or 1) and param (1 or 2). Param 2
        // is the entrance that also calls for the companion.
        const u8 bit = Rnd() & 1;
        p->routine_no[2] = 1;
        p->param = static_cast<u8>(bit + 1);
        p->disp_on = 1;
        pl_char_set(p, PL2B_SET_APPEAR, bit);
        if (p->param == 2) pls2b_06_set(p, 2);
        return 0;
    }
    // Bit 0x80 of pl_char_move's result marks the end of the animation, here and in the moves
    // below. Until then the entrance stays in this step.
    if (!(pl_char_move(p) & 0x80)) return 0;
    p->routine_no[1]++;
    pl_char_set(p, 0, 0);
    return 0;
}

/* The win poses. A knock-out won alone on the side, when the match allows the long poses,
   brings the companion: running in (pose 0) or to the side (pose 1, which waits for its
   signal in bit 7 of param2 before its last part); the pose holds the round while it runs. */
static void win_init(PlayerWork* p)
{
    p->routine_no[2]++;
    switch (p->param) {
    case 0:
        // The remainder gives 0, 1 or 2, with 0 slightly favoured: of the sixteen values, six give
        // 0 and five each give 1 and 2. Value 2 plays pose 0 without the companion, since 2 & 1 is
        // 0 and the test below skips the call.
        p->param2 = static_cast<u8>((Rnd() & 15) % 3);
        if (vs_sys_work.win_flag == 0 || pl_be_cnt(p) > 1) {
            // Turning param into 2 moves the short pose onto win_move's plain path, which only
            // plays the animation and leaves win_wait alone.
            p->param = 2;
            p->param2 = 0;
            pl_char_set(p, PL2B_SET_WIN, PL2B_WIN_0);
            return;
        }
        pl_char_set(p, PL2B_SET_WIN, p->param2 & 1);
        if (p->param2 != 2) {
            p->win_wait = 0xFF;
            pls2b_06_set(p, p->param2);
        }
        return;
    case 2:
        p->param2 = 0;
        pl_char_set(p, PL2B_SET_WIN, PL2B_WIN_0);
        return;
    case 1:
    case 3:
    case 4:
        pl_char_set(p, PL2B_SET_WIN, PL2B_WIN_3);
        return;
    default:
        pl_char_set(p, PL2B_SET_WIN, PL2B_WIN_0);
        return;
    }
}
static void win_move(PlayerWork* p)
{
    if (p->act == ACT_WIN && pl_win_end_ck(p)) {
        pl_stand_ret(p);
        return;
    }
    // These poses need no companion and no voice timing, so the animation is simply advanced.
    if (p->param >= 1 && p->param <= 4) {
        pl_char_move(p);
        return;
    }
    // A larger param stays on the pose win_init gave it, as no animation step is made for it here.
    if (p->param > 4) return;
    // The mask drops the signal bit, so variant 1 is recognised both before and after the signal.
    // Win_wait is written again on each call, and variant 2, which has no companion, leaves it as
    // it is.
    if ((p->param2 & 0x7F) != 2) p->win_wait = 0xFF;
    if ((p->param2 & 0x7F) == 1) {
        pl_char_move(p);
        if (p->param2 & 0x80) {
            // The value 3 leaves the waiting branch for good: the mask no longer gives 1, so the
            // last part is started once and later calls run on to the common path below, still
            // holding win_wait.
            p->param2 = 3;
            pl_voice_req(p, 17);
            pl_char_set(p, PL2B_SET_WIN, PL2B_WIN_2);
        }
        return;
    }
    if (p->frame.trigger) {
        // Cleared before the voice is asked for, so a frame shown over several calls speaks once.
        p->frame.trigger = 0;
        pl_voice_req(p, p->param2 == 2 ? 16 : 15);
    }
    pl_char_move(p);
}
static ChrFn* const win_jmp[] = {win_init, win_move};
static s32 pl2b_win(PlayerWork* p)
{
    CHR_PICK(win_jmp, p->routine_no[2], win_move)(p);
    return 0;
}

static s32 pl2b_sp_atck(PlayerWork* p)
{
    // The phase counters belong to the chosen move. An sp_no without an entry falls back to
    // chr_neutral.
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl2b_delay_ck(PlayerWork* p)
{
    // Unlike com_rows, this list holds only hypers and puts clawx ahead of dravik, so an input
    // that fits both becomes clawx here.
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* The tag-in kick: down and forward until it is well below the floor's line, then a landing
   that stands after six ends of its animation. */
static s32 pl2b_t_kick(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->posture = 2;
        pl_color_set(p, 0);
        p->spd[0] = chr_fwd(p, 30.0f);
        p->spd[1] = -9.642857f;
        // With no acceleration the kick follows a straight line, 30 across for 9.642857 down on
        // each step.
        p->acc[0] = p->acc[1] = 0.0f;
        chr_arm(p, PL2B_ATCK_T_KICK);
        pl_char_set(p, PL2B_SET_CMD, PL2B_CMD_T_KICK);
        return 0;
    case 1:
        chr_motion(p);
        pl_char_move(p);
        // Measured from the floor's line, 85.71428 is passed on the ninth step, as 9 times
        // 9.642857 is about 86.8.
        if (!(p->pos[1] < p->floor_y - 85.71428f)) return 0;
        p->routine_no[2] = 2;
        chr_land(p, 0, LAND_STOP);
        p->timer = 6;
        pl_char_set(p, PL2B_SET_CMD, PL2B_CMD_T_KICK_LAND);
        return 0;
    default:
        // The count drops only when the animation ends, because the right side of the test is
        // skipped on other calls. Six here means six full plays and not six frames.
        if ((pl_char_move(p) & 0x80) && --p->timer <= 0) pl_stand_ret(p);
        return 0;
    }
}

static s32 pl2b_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static void team_clr(PlayerWork* p)
{
    // Leftover phase numbers from the interrupted action would make the new move skip its opening,
    // so the team entries clear them before the action is set.
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
}
/* A team super's member: the companion for the partner kinds, the rush hyper otherwise. */
static s32 pl2b_sp_unison(PlayerWork* p)
{
    team_clr(p);
    // Assist kinds 1 and 2 get the companion hyper and any other value gets clawx, so sp_no is
    // written in all cases.
    p->sp_no = (p->assist_type == 1 || p->assist_type == 2) ? SP_HBIRDIE : SP_CLAWX;
    act_st_set(p, ACT_HYPER);
    return 0;
}
static s32 pl2b_sp_gattai(PlayerWork* p)
{
    team_clr(p);
    // Differs from the unison entry for kinds above 2: neither branch is taken and the sp_no
    // already there is kept.
    if (p->assist_type == 0)
        p->sp_no = SP_CLAWX;
    else if (p->assist_type <= 2)
        p->sp_no = SP_HBIRDIE;
    act_st_set(p, ACT_HYPER);
    return 0;
}
/* The assists: the rush heavy, the companion light, the crouching punch; the entry's
   specials all heavy. Another kind keeps both. */
static void assist_set(PlayerWork* p, bool zero)
{
    static const u8 sp[3] = {SP_BERSERK, SP_BIRDIE, SP_CROUCH_HP};
    static const u8 lv[3] = {1, 0, 1};
    team_clr(p);
    // Guards the two three-entry tables. For kind 1, a normal assist gives the companion at level
    // 0, while the entry version gives it at level 1.
    if (p->assist_type < 3) {
        p->sp_no = sp[p->assist_type];
        p->sw_lv = p->strength = zero ? 1 : lv[p->assist_type];
    }
    act_st_set(p, ACT_SPECIAL);
}
static s32 pl2b_sp_assist(PlayerWork* p)
{
    assist_set(p, false);
    return 0;
}
static s32 pl2b_sp_zero(PlayerWork* p)
{
    assist_set(p, true);
    return 0;
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_GROUND = 0, TH_AIR = 1, TH_FANG = 2, TH_KINDS = 3 };

/* A heavy punch with the lever to a side: standing, or in the air high enough. */
static PlayerWork* pl2b_catch_ck(PlayerWork* p)
{
    // Takes bits 10 and 11 of the lever as a number from 0 to 3. With only bit 11 set, 0x800 >> 10
    // gives 2, forward. It is written even when no throw follows.
    p->dir = static_cast<u8>((p->atck_lever >> 10) & 3); /* 1 back, 2 forward */
    if (!p->heavy_sw || p->atck_kick != 0 || !p->dir) return nullptr;
    if (p->posture == 0) {
        PlayerWork* v = pl_catch_ck(p);
        // The kind is recorded only after a victim is found, so a failed try leaves the earlier
        // throw_attr in place. pl2b_catch_set and pl2b_catch depend on this value.
        if (v) p->throw_attr = TH_GROUND;
        return v;
    }
    if (p->posture == 2 && p->pos[1] >= p->floor_y + 106.666664f) {
        PlayerWork* v = pl_catch_ck(p);
        if (v) p->throw_attr = TH_AIR;
        return v;
    }
    return nullptr;
}

static void nml_catch_set(PlayerWork* p)
{
    static const f32 ofs[2] = {-106.666664f, 235.71428f};
    // Only the forward throw turns the thrower first. Both directions then share the same
    // animations and the same release in nml_catch.
    if (p->atck_lever & C_F) {
        chr_turn(p, TURN_SHOWN);
    }
    nage_hit_set(p, ofs);
    p->catch_cnt = 10;
    p->routine_no[2] = p->routine_no[3] = 0;
    pl_char_set(p, PL2B_SET_THROW, PL2B_TH_GROUND);
}
static void jump_catch_set(PlayerWork* p)
{
    static const f32 ofs[2] = {-80.0f, 274.28571f};
    nage_hit_set(p, ofs);
    p->catch_cnt = 10;
    p->routine_no[2] = p->routine_no[3] = 0;
    pl_char_set(p, PL2B_SET_THROW, PL2B_TH_AIR);
}
// The leaping grab sets its own speeds, animation and screen effect in fang_fly, so its kind has
// nothing to add here.
static void dummy_catch_set(PlayerWork*) {}
static ChrFn* const catch_set_jmp[TH_KINDS] = {nml_catch_set, jump_catch_set, dummy_catch_set};

static void pl2b_catch_set(PlayerWork* p, PlayerWork*)
{
    // The screen effect begun here has to be ended by the throw: nml_catch does so at the release
    // and jump_catch at the slam.
    scr_excep_set(p, 5, 5);
    catch_gauge_add(p);
    // The mask removes the two upper bits that the leaping grab adds. Its 0xC2 becomes 2, which is
    // TH_FANG, and stays inside the table.
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, dummy_catch_set)(p);
}

/* The victim lands on its side of the floor: dust there, its pad's vibration, the throw's
   sound and the camera's quake. */
static void throw_slam(PlayerWork* p, PlayerWork* v)
{
    // Reads the victim at once, so callers must have checked that there is one.
    const f32 at[3] = {v->pos[0], v->floor_y, v->pos[2]};
    land_dust_set(at, v->side);
    catch_se_req(p);
    scr_quake_set(2);
}

static void nml_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->timer = 0;
        chr_speeds_clr(p);
        // Falls on into the hold so the animation already advances on the first call.
        [[fallthrough]];
    case 1:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = 2;
        pls2b_05_set(p, 0);
        pl_char_set(p, PL2B_SET_THROW, PL2B_TH_GROUND_THROW);
        return;
    default:
        // The end is tested before the flags, so the slam and release bits have to sit on earlier
        // frames of this animation.
        if (pl_char_move(p) & 0x80) {
            p->throwing = 0;
            pl_stand_ret(p);
            return;
        }
        if (!v) return;
        // Bit 2 is the slam while the victim is still held, and bit 1 the release. Each is cleared
        // when taken so that it acts once, and a frame carrying both lands the blow before letting
        // go.
        if (p->frame.jump & 0x02) {
            p->frame.jump &= static_cast<u8>(~0x02);
            throw_slam(p, v);
            chr_catch_blow(p, v, PL2B_ATCK_THROW_G_HIT);
        }
        if (p->frame.jump & 0x01) {
            p->frame.jump &= static_cast<u8>(~0x01);
            chr_let_go(p, v, 1, PL2B_ATCK_THROW_G);
            // Flipping the lowest bit makes the victim face opposite to the thrower's facing. Both
            // of the victim's direction fields are kept equal.
            v->facing = static_cast<s16>(p->facing ^ 1);
            v->face = static_cast<u8>(v->facing);
            scr_excep_clr();
        }
        return;
    }
}

static void jump_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        chr_speeds_clr(p);
        pls2b_05_set(p, 1);
        [[fallthrough]];
    case 1:
        switch (p->routine_no[3]) {
        case 0: /* the hold */
            if (!(pl_char_move(p) & 0x80)) return;
            p->routine_no[3] = 1;
            // Only the vertical acceleration is set, since chr_speeds_clr at the start of the
            // throw already cleared the horizontal one. The fall speeds up from 9.642857 by
            // 1.0714285 a step.
            p->spd[0] = 0.0f;
            p->spd[1] = -9.642857f;
            p->acc[1] = -1.0714285f;
            pl_char_set(p, PL2B_SET_THROW, PL2B_TH_AIR_FALL);
            return;
        case 1: /* the fall */
            pl_char_move(p);
            // A frame with a jump value keeps the pair at its present height, so the animation
            // decides when the drop starts.
            if (p->frame.jump == 0) chr_motion_y(p);
            if (!(p->pos[1] < p->floor_y)) return;
            // A lost victim skips the slam and release but not the rest, so the thrower still
            // bounces and the screen effect is still cleared.
            if (v) {
                throw_slam(p, v);
                chr_let_go(p, v, 2, PL2B_ATCK_THROW_AIR);
                v->facing = p->facing;
                v->face = p->face;
            }
            scr_excep_clr();
            p->routine_no[3] = 2;
            // Starting the hop from exactly the floor matters, because the landing test below is
            // strict and would otherwise be met early. The speed of 12.857142 loses 0.8035714 a
            // step: 16 steps up, about 32 in all, drifting some 133 units backward.
            p->pos[1] = p->floor_y;
            p->spd[1] = 12.857142f;
            p->acc[1] = -0.8035714f;
            p->spd[0] = chr_fwd(p, -4.1666665f);
            pl_char_set(p, PL2B_SET_THROW, PL2B_TH_AIR_LAND);
            return;
        default: /* the hop back to the floor */
            pl_char_move(p);
            if (p->frame.jump == 0) chr_motion(p);
            if (!(p->pos[1] < p->floor_y)) return;
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            chr_land(p, 0, LAND_BARE);
            pl_char_set(p, PL2B_SET_JUMP, PL2B_JUMP_LAND);
            pl_land_ef_set(p);
            return;
        }
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        p->throwing = 0;
        chr_stand_stop(p);
        return;
    }
}

static void dummy_catch(PlayerWork* p)
{
    // A kind with no throw of its own ends here at once, with the throwing mark removed and the
    // fighter back to standing.
    p->throwing = 0;
    pl_stand_ret(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_catch, jump_catch, dummy_catch};

static s32 pl2b_catch(PlayerWork* p)
{
    // Set before the handler runs, since the handler clears it on its last step. Setting it
    // afterwards would leave the mark on after the throw had ended.
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, dummy_catch)(p);
    return 0;
}

/* The held fighter: kept off the walls for the throws, placed alone for the grab. */
static void hold(PlayerWork* p, PlayerWork* v)
{
    v->wall_off = 2;
    catch_pos_set(p, v);
}
static void fang_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static void hold_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const hold_jmp[TH_KINDS] = {hold, hold, fang_hold};

static void pl2b_hold(PlayerWork* p, PlayerWork* v)
{
    // The kind is read from v here, while the catch handlers above read it from p. The same mask
    // keeps the index within the table.
    CHR_PICK_DATA(hold_jmp, v->throw_attr & 0x3F, hold_none)(p, v);
}

/* ---- the special moves --------------------------------------------------------------------- */

/* The specials' opening: on the floor at rest (the grab keeps its posture), attack atck
   armed, facing the opponent, the start flash, the gauge, the animation. */
static void sp_open(PlayerWork* p, u8 atck, u8 no, bool posture, s32 gauge)
{
    // The phase moves on here, so an opening that calls this runs once and must not advance
    // routine_no[2] itself.
    p->routine_no[2]++;
    if (posture) p->posture = 0;
    // The height is reset even when the posture is kept, so every move opened here begins on the
    // floor's line.
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
    chr_arm(p, atck);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    if (gauge) pl_gauge_add(p, gauge);
    pl_char_set(p, PL2B_SET_SPEC, no);
}

/* The rush: forward on its flag with its overlay and two sparks, cut short when guarded;
   then a slide, faster after a clean hit. */
static void berserk_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    // Strength is added to both base numbers, so the light and heavy entries have to stay next to
    // each other in the attack and animation lists.
    sp_open(p, static_cast<u8>(PL2B_ATCK_BERSERK + lv), static_cast<u8>(PL2B_SP_BERSERK + lv), true,
            5);
    p->timer = lv ? 32 : 20;
}
static void berserk_move(PlayerWork* p)
{
    p->push_off = 2;
    if (chr_sig(p)) {
        const f32* s = berserk_spd[chr_sw_lv(p)];
        p->spd[0] = chr_fwd(p, s[0]);
        p->acc[0] = chr_fwd(p, s[1]);
        pls2b_01_set(p);
        pls2b_02_set(p, 1, 0);
        pls2b_02_set(p, 1, 1);
    }
    // Bit 0 marks a guarded contact. Setting the count to 1 lets the decrement below reach zero in
    // this same call.
    if (p->hit_flag & 1) p->timer = 1;
    pl_char_move(p);
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        p->push_off = 0;
        // No contact and a guarded one share the slower slide. Against the brake of 0.20833333, a
        // speed of 5 lasts 24 steps and the 8.333333 after a clean hit lasts 40.
        if (p->hit_flag == 0 || (p->hit_flag & 1)) {
            pl_char_set(p, PL2B_SET_SPEC, PL2B_SP_BERSERK_SLIDE);
            p->spd[0] = chr_fwd(p, 5.0f);
        } else {
            pl_char_set(p, PL2B_SET_SPEC, PL2B_SP_BERSERK_HIT);
            p->spd[0] = chr_fwd(p, 8.333333f);
        }
        p->acc[0] = chr_fwd(p, -0.20833333f);
    }
    chr_motion_x(p);
}
static void berserk_end(PlayerWork* p)
{
    chr_motion_x(p);
    // The brake is constant and would start to push the fighter backward once the speed is used
    // up, so both are zeroed at that point. Until then the slide raises smoke.
    if (chr_braked(p->acc[0], p->spd[0]))
        p->spd[0] = p->acc[0] = 0.0f;
    else
        pl_smoke_set(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_land(p, 0, LAND_STOP);
    pl_stand_ret(p);
}
static ChrFn* const berserk_jmp[] = {berserk_init, berserk_move, berserk_end};
static void sp_berserk(PlayerWork* p)
{
    CHR_PICK(berserk_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The companion's call: it comes on the flag. */
static void birdie_init(PlayerWork* p, Local*)
{
    sp_open(p, PL2B_ATCK_BIRDIE, PL2B_SP_BIRDIE, true, 5);
}
static void birdie_move(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    // Tested after the animation step, so a flag on the frame just reached is seen in the same
    // call. The argument 0 asks for the special's companion, where the hyper passes 1.
    if (chr_sig(p)) {
        shl2b_00_set(p, 0);
    }
    if (moved & 0x80) pl_stand_ret(p);
}
// Phase handlers that receive the Local area along with the player. Their tables need the matching
// fallback, chr_neutral_l<Local>.
typedef void LocalFn(PlayerWork* p, Local* l);
static LocalFn* const birdie_jmp[] = {birdie_init, birdie_move};
static void sp_birdie(PlayerWork* p)
{
    CHR_PICK(birdie_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The leaping grab: up on its flag; a clean hit on a fighter it may hold carries it up and
   throws it from the floor; any other contact rebounds; a miss lands. */
static void fang_init(PlayerWork* p)
{
    sp_open(p, PL2B_ATCK_FANG, PL2B_SP_FANG, false, 5);
    p->routine_no[3] = 0;
}
static void fang_jump(PlayerWork* p)
{
    // The leap starts on the frame's flag, or at the animation's end if no flag comes, so the move
    // cannot stay stuck on the ground.
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[3]++;
    pl_air_set(p);
    p->spd[0] = chr_fwd(p, CHR_ROW(fang_spd, chr_sw_lv(p)));
    p->acc[0] = 0.0f;
    p->spd[1] = 25.714285f;
    p->acc[1] = -1.3392857f;
}
static void fang_fly(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    // Contact is looked at before landing, so a hit made on the step that crosses the floor still
    // counts as a hit.
    if (p->hit_flag == 0) {
        if (!(p->pos[1] < p->floor_y)) return;
        p->routine_no[2]++;
        // fang_end reads this step number: 0 means already down and only waiting for the
        // animation, 1 means still in the air after a rebound.
        p->routine_no[3] = 0;
        chr_land(p, 0, LAND_STOP);
        pl_char_set(p, PL2B_SET_JUMP, PL2B_JUMP_LAND);
        pl_land_ef_set(p);
        return;
    }
    HitWork* h = hit_w(p);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    // The catch check is made only for a contact that is a fighter. Anything else hit drops
    // through to the rebound.
    if (v && pl_sp_catch_ck(p)) {
        p->routine_no[3]++;
        p->hit_class[1] = 0;
        p->throw_attr = 0xC0 | TH_FANG;
        p->caught_pose = 255;
        p->throwing = 1;
        p->sp_lock = 3;
        pl_sp_catch_set(p, v);
        p->acc[0] = 0.0f;
        p->spd[1] = 12.857142f;
        p->acc[1] = -1.0714285f;
        p->spd[0] = chr_fwd(p, 5.0f);
        pl_char_set(p, PL2B_SET_THROW, PL2B_TH_FANG_RISE);
        scr_excep_set(p, 5, 5);
        return;
    }
    p->routine_no[2]++;
    p->routine_no[3] = 1;
    // Reverses the flight and keeps an eighth of it: a heavy leap at 11.666666 comes back at about
    // 1.46, a light one at 0.625.
    p->spd[0] *= -0.125f;
    p->spd[1] = 17.142857f;
    p->acc[0] = 0.0f;
    p->acc[1] = -1.0714285f;
    pl_char_set(p, PL2B_SET_SPEC, PL2B_SP_FANG_REBOUND);
}
static void fang_land(PlayerWork* p)
{
    p->sp_lock = 3;
    p->throwing = 1;
    pl_char_move(p);
    chr_motion(p);
    // The downward speed is also required because the catch may happen near or under the floor's
    // line, and the pair must first rise for about 12 steps.
    if (!(p->spd[1] < 0.0f && p->pos[1] < p->floor_y)) return;
    p->routine_no[3]++;
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL2B_SET_THROW, PL2B_TH_FANG_LAND);
    pl_land_ef_set(p);
}
static void fang_throw(PlayerWork* p)
{
    p->sp_lock = 3;
    p->throwing = 1;
    if (!(pl_char_move(p) & 0x80)) return;
    // The victim can be gone by now, so the release is conditional while the screen effect is
    // cleared either way.
    if (PlayerWork* v = chr_victim(p)) chr_let_go(p, v, 1, PL2B_ATCK_FANG_THROW);
    p->dir = p->face ? 7 : 25;
    scr_excep_clr();
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    pl_char_set(p, PL2B_SET_SPEC, PL2B_SP_FANG_THROW);
}
static ChrFn* const fang_move_jmp[] = {fang_jump, fang_fly, fang_land, fang_throw};
static void fang_move(PlayerWork* p)
{
    CHR_PICK(fang_move_jmp, p->routine_no[3], chr_neutral)(p);
}
static void fang_end(PlayerWork* p)
{
    // After a miss or a throw the step is 0 and only the animation remains. The rebound still has
    // to fall and land.
    if (p->routine_no[3] == 0) {
        chr_play_stand(p);
        return;
    }
    pl_char_move(p);
    chr_motion(p);
    if (!(p->spd[1] < 0.0f && p->pos[1] < p->floor_y)) return;
    chr_land(p, 0, LAND_STOP);
    pl_land_set(p);
}
static ChrFn* const fang_jmp[] = {fang_init, fang_move, fang_end};
static void sp_fang(PlayerWork* p)
{
    CHR_PICK(fang_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the hypers' opening ------------------------------------------------------------------- */

struct HyperOpen {
    // atck is the attack the opening starts with, and no is an animation used twice: for the
    // flash, then again from a later frame by hyper_pose_ph.
    u8 atck, no;
    u8 attr; /* the attack's flags after its start, 0 none */
    bool drag;
};
static const HyperOpen clawx_open = {PL2B_ATCK_CLAWX, PL2B_HY_CLAWX, 0x10, false};
static const HyperOpen dravik_open = {PL2B_ATCK_DRAVIK, PL2B_HY_DRAVIK, 0, true};

static void hyper_start_ph(PlayerWork* p, const HyperOpen* h)
{
    p->routine_no[3]++;
    chr_hyper_init(p, h->atck, PL2B_SET_HYPER, h->no, HYI_GROUND);
    // Written after chr_hyper_init because that call starts the attack whose flags are changed.
    // Without a hit work there is nothing to mark.
    if (h->attr)
        if (HitWork* w = hit_w(p)) w->atck_flag = h->attr;
}
/* The flash on its flag (the animation's end stands for a flag the data never gives). */
static void hyper_flash_ph(PlayerWork* p, const HyperOpen* h)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    chr_freeze_clr(p);
    // The step advances before chr_hyper_start, as that call may end the move. A counter changed
    // afterwards would touch the state of whatever action came next.
    p->routine_no[3]++;
    // Leaves no flag from the flash for the later steps, where the same field sets off the leap.
    if (h->drag) p->frame.flag = 0;
    chr_hyper_start(p, 0.0f, 205.71428f, 1);
}
static void hyper_pose_ph(PlayerWork* p, const HyperOpen* h)
{
    chr_hyper_keep(p);
    p->routine_no[3]++;
    chr_char_set2(p, PL2B_SET_HYPER, h->no, PL2B_HY_POSE_FRAME);
}
/* The opening's phases; false once the move ended there (a start that made nothing). */
static bool hyper_open(PlayerWork* p, const HyperOpen* h)
{
    switch (p->routine_no[3]) {
    case 0:
        hyper_start_ph(p, h);
        return true;
    case 1:
        hyper_flash_ph(p, h);
        // A changed act is the sign that the start ended the move. The openings that call this
        // return right after it in any case, so they write nothing over the new state.
        return p->act == ACT_HYPER;
    default:
        hyper_pose_ph(p, h);
        return true;
    }
}

/* ---- the rush hyper ------------------------------------------------------------------------ */

static void clawx_init(PlayerWork* p)
{
    // Steps 0 to 2 belong to the shared opening. Step 3 means the pose is set and the rush can
    // begin.
    if (p->routine_no[3] < 3) {
        hyper_open(p, &clawx_open);
        return;
    }
    chr_hyper_keep(p);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->timer = 20;
    // Counts the rushes that have connected. It also picks the attack in clawx_rush, so it has to
    // start at 0.
    p->timer2 = 0;
    pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_CLAWX_RUSH);
}
static void clawx_out(PlayerWork* p, f32 acc)
{
    chr_hyper_close(p);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->spd[0] = chr_fwd(p, 6.6666665f);
    p->acc[0] = chr_fwd(p, -acc);
    pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_CLAWX_END);
}
static void clawx_rush(PlayerWork* p)
{
    chr_motion_x(p);
    pl_char_move(p);
    if (chr_sig(p)) {
        p->acc[0] = 0.0f;
        p->spd[0] = chr_fwd(p, 63.333332f);
        // The three rushes use three consecutive attack numbers, with timer2 going from 0 to 2.
        chr_arm(p, static_cast<u8>(PL2B_ATCK_CLAWX + p->timer2));
        const u8 k = (p->timer2 & 1) ? 0 : 1;
        pls2b_01_set(p);
        pls2b_02_set(p, k, 0);
        pls2b_02_set(p, k, 1);
    }
    // The result of a rush is judged only when its 20 steps are over, even if the contact came
    // earlier.
    if (--p->timer > 0) return;
    HitWork* h = hit_w(p);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    // The next rush needs a clean hit on a fighter that can be held. A miss, a guard or another
    // target goes to the slide out, where 6.6666665 against 0.41666666 stops in 16 steps.
    if (p->hit_flag == 0 || (p->hit_flag & 1) || !v || !pl_sp_catch_ck(p)) {
        clawx_out(p, 0.41666666f);
        return;
    }
    // The victim is shifted against the facing side and stood on the floor, so the next rush meets
    // it at ground height.
    v->pos[0] += p->face ? -26.666666f : 26.666666f;
    v->pos[1] = p->floor_y;
    v->posture = 0;
    p->routine_no[3]++;
    p->spd[0] = chr_fwd(p, 6.6666665f);
    // This brake uses up the speed in 4 steps and then carries the fighter backward until the
    // animation's flag stops it.
    p->acc[0] = chr_fwd(p, -1.6666666f);
    pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_CLAWX_HIT);
}
static void clawx_hit(PlayerWork* p)
{
    chr_motion_x(p);
    // Applying chr_fwd to a stored speed turns it back into a forward amount, so a negative result
    // means sliding backward on either side.
    if (chr_fwd(p, p->spd[0]) < 0.0f) pl_smoke_set(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 1) {
        p->frame.flag &= static_cast<u8>(~1);
        p->spd[0] = p->acc[0] = 0.0f;
    }
    if (!(moved & 0x80)) return;
    p->timer = 20;
    p->timer2++;
    pl_dir_set(p);
    // The count has just gone up: after the first and second hits it is 1 or 2 and the step
    // returns to the rush, after the third it is 3 and the finishing blow follows.
    if (p->timer2 >= 3) {
        p->routine_no[3]++;
        pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_CLAWX_LAST);
        return;
    }
    p->routine_no[3]--;
    pl_char_set(p, PL2B_SET_HYPER, (p->timer2 & 1) ? PL2B_HY_CLAWX_RUSH : PL2B_HY_CLAWX_RUSH2);
}
static void clawx_last(PlayerWork* p)
{
    chr_motion_x(p);
    pl_char_move(p);
    if (chr_sig(p)) {
        p->acc[0] = 0.0f;
        p->spd[0] = chr_fwd(p, 43.333332f);
        chr_arm(p, PL2B_ATCK_CLAWX_LAST);
        pls2b_01_set(p);
        pls2b_04_set(p, 0, 0);
        pls2b_04_set(p, 0, 1);
        pls2b_04_set(p, 1, 0);
        pls2b_04_set(p, 1, 1);
    }
    if (--p->timer > 0) return;
    // The finish leaves in the same way whether it hit or not. Its brake is half that of a failed
    // rush, so the slide lasts 32 steps.
    clawx_out(p, 0.20833333f);
}
static ChrFn* const clawx_move_jmp[] = {clawx_rush, clawx_hit, clawx_last};
static void clawx_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->push_off = 2;
    CHR_PICK(clawx_move_jmp, p->routine_no[3], chr_neutral)(p);
}
/* The slide out: stopped on the flag, standing at the animation's end. */
static void hyper_slide_end(PlayerWork* p)
{
    chr_motion_x(p);
    if (chr_fwd(p, p->spd[0]) < 0.0f) pl_smoke_set(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        p->spd[0] = p->acc[0] = 0.0f;
    }
    if (moved & 0x80) {
        chr_stand_stop(p);
    }
}
static ChrFn* const clawx_jmp[] = {clawx_init, clawx_move, hyper_slide_end};
static void sp_clawx(PlayerWork* p)
{
    // The closing slide does not set push_off itself, so it is renewed here for all phases but the
    // opening.
    if (p->routine_no[2] > 0) p->push_off = 2;
    CHR_PICK(clawx_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- the hyper companion ------------------------------------------------------------------- */

static void hbirdie_init(PlayerWork* p, Local*)
{
    // This hyper has its own shorter opening, without the pose step: start on the first call, then
    // wait for the flash.
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        chr_hyper_init(p, PL2B_ATCK_HBIRDIE, PL2B_SET_HYPER, PL2B_HY_HBIRDIE, HYI_GROUND);
        return;
    }
    chr_hyper_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->frame.flag = 0;
    chr_hyper_start(p, 0.0f, 205.71428f, 1);
}
/* The companion on the flag; the hyper ends once it has gone (at once when the pool had
   none). */
static void hbirdie_move(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 0) {
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[3] = 1;
        // Returning here leaves birdie_on to be read on the next call, after the companion has had
        // its chance to raise it.
        shl2b_00_set(p, 1);
        return;
    }
    if (l->birdie_on) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_HBIRDIE_END);
}
static void hbirdie_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static LocalFn* const hbirdie_jmp[] = {hbirdie_init, hbirdie_move, hbirdie_end};
static void sp_hbirdie(PlayerWork* p)
{
    CHR_PICK(hbirdie_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the dragging catch -------------------------------------------------------------------- */

static void dravik_init(PlayerWork* p, Local*)
{
    // Unlike the rush hyper, step 3 plays the pose through to its end before the leap.
    if (p->routine_no[3] < 3) {
        hyper_open(p, &dravik_open);
        return;
    }
    chr_hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_DRAVIK_JUMP);
}
static void dravik_out(PlayerWork* p, u8 r3)
{
    // The caller picks where dravik_end begins: 1 for falling back in the air, 2 for a miss
    // already on the floor. Speeds and animation are set after this call.
    chr_hyper_close(p);
    p->routine_no[2]++;
    p->routine_no[3] = r3;
}
/* The leap on its flag; a clean hit on a fighter it may hold catches it before the
   opponent's eyes, a contact it cannot hold falls back, a miss lands. */
static void dravik_jump(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    p->push_off = 2;
    chr_motion(p);
    const u8 moved = pl_char_move(p);
    // The posture test lets the leap start once only, since the animation's end can be reported
    // again in the air. At 21.42857 up against 1.3392857, it climbs for 16 steps.
    if (chr_sig_or_end(&p->frame.flag, moved) && p->posture != 2) {
        p->posture = 2;
        p->spd[0] = chr_fwd(p, 10.0f);
        p->acc[0] = 0.0f;
        p->spd[1] = 21.42857f;
        p->acc[1] = -1.3392857f;
    }
    if (p->hit_flag) {
        HitWork* h = hit_w(p);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (!v || !pl_sp_catch_ck(p)) {
            dravik_out(p, 1);
            p->spd[0] = chr_fwd(p, -3.3333333f);
            p->acc[0] = 0.0f;
            p->spd[1] = 6.428571f;
            p->acc[1] = -0.8035714f;
            p->posture = 2;
            chr_char_set2(p, PL2B_SET_JUMP, PL2B_JUMP_MISS, PL2B_JUMP_MISS_FRAME);
            return;
        }
        p->routine_no[3]++;
        chr_speeds_clr(p);
        // The facing is settled before the victim is placed, because its spot 80 units away is
        // chosen from face.
        pl_dir_set(p);
        v->posture = p->posture = 0;
        v->pos[1] = p->pos[1] = p->floor_y;
        v->pos[0] = p->pos[0] + (p->face ? 80.0f : -80.0f);
        p->spd[0] = chr_fwd(p, 0.20833333f);
        // Remembered so the drag can tell its own victim from other contacts, and the dash can
        // start from its place.
        l->dravik_pl = v;
        const s32 k = p->side ? 3 : 4;
        scr_excep_set(p, k, k);
        pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_DRAVIK_DRAG);
        return;
    }
    // The posture test keeps the wind-up on the ground from counting as a landing.
    if (p->posture == 2 && p->pos[1] < p->floor_y - 34.285713f) {
        dravik_out(p, 2);
        chr_land(p, 0, LAND_STOP);
        pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_DRAVIK_MISS);
    }
}
/* The drag: its hits named by the frames; a contact with anyone but the caught fighter ends
   the move at once. On its flag (or its animation's end) the dash through the victim, with
   the two halves of its slash. */
static void dravik_drag(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    chr_motion_x(p);
    const u8 moved = pl_char_move(p);
    if (p->hit_flag) {
        HitWork* h = hit_w(p);
        const Work* hit = h ? static_cast<Work*>(h->hit_wk) : nullptr;
        // A contact with no hit work gives null here, which also differs from the caught fighter
        // and so ends the move.
        if (hit != static_cast<Work*>(l->dravik_pl)) {
            scr_excep_clr();
            pl_stand_ret(p);
            return;
        }
    }
    if (p->frame.trigger) {
        // The trigger's value is the offset of the attack to arm: 2 arms the second one after the
        // base. Clearing it arms each hit once.
        chr_arm(p, static_cast<u8>(p->frame.trigger + PL2B_ATCK_DRAVIK));
        p->frame.trigger = 0;
    }
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->delay_on = p->delay_time = 0;
    // The dash does not call chr_hyper_keep, so it renews this time itself on each call and clears
    // it when its count ends.
    p->hyper_show_time = 5;
    p->routine_no[3]++;
    p->timer = 50;
    p->push_off = 2;
    p->spd[0] = chr_fwd(p, 0.8333333f);
    // Starts the dash from the victim's own position. The creep that follows, 50 steps at
    // 0.8333333, moves about 42 units past it.
    if (PlayerWork* v = l->dravik_pl) p->pos[0] = v->pos[0];
    shl2b_02_set(p, 0);
    shl2b_02_set(p, 1);
}
static void dravik_dash(PlayerWork* p, Local*)
{
    p->hyper_show_time = 5;
    p->push_off = 2;
    chr_motion_x(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[3]++;
    p->timer = 8;
    p->spd[0] = chr_fwd(p, 26.666666f);
    scr_excep_clr();
    p->hyper_show = p->hyper_show_time = 0;
}
static void dravik_slide(PlayerWork* p, Local*)
{
    p->push_off = 2;
    chr_motion_x(p);
    // Eight steps at 26.666666 cover about 213 units. The animation is not advanced here, so the
    // dash's last frame is held.
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->spd[0] = chr_fwd(p, 6.6666665f);
    p->acc[0] = chr_fwd(p, -0.20833333f);
    pl_char_set(p, PL2B_SET_HYPER, PL2B_HY_DRAVIK_END);
}
static LocalFn* const dravik_move_jmp[] = {dravik_jump, dravik_drag, dravik_dash, dravik_slide};
static void dravik_move(PlayerWork* p, Local* l)
{
    CHR_PICK(dravik_move_jmp, p->routine_no[3], chr_neutral_l<Local>)(p, l);
}
static void dravik_end(PlayerWork* p, Local*)
{
    switch (p->routine_no[3]) {
    case 0: {
        chr_motion(p);
        if (chr_fwd(p, p->spd[0]) < 0.0f) pl_smoke_set(p);
        const u8 moved = pl_char_move(p);
        // The flag stops the slide and goes to step 2, which only waits for the animation.
        if (chr_sig(p)) {
            p->routine_no[3] = 2;
            chr_speeds_clr(p);
        } else if (moved & 0x80) {
            /* The slide's end with no flag in its data: it stands there. */
            chr_stand_stop(p);
        }
        return;
    }
    case 1:
        chr_motion(p);
        pl_char_move(p);
        if (!(p->pos[1] < p->floor_y)) return;
        p->routine_no[3]++;
        chr_land(p, 0, LAND_STOP);
        pl_char_set(p, PL2B_SET_JUMP, PL2B_JUMP_LAND);
        pl_land_ef_set(p);
        return;
    default:
        // Reached from a landed miss, a finished fall or the stopped slide. Any speed left is
        // cleared once the fighter stands.
        if (chr_play_stand(p)) chr_speeds_clr(p);
        return;
    }
}
static void dravik_init_l(PlayerWork* p, Local* l)
{
    dravik_init(p, l);
}
static LocalFn* const dravik_jmp[] = {dravik_init_l, dravik_move, dravik_end};
static void sp_dravik(PlayerWork* p)
{
    CHR_PICK(dravik_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the rest ------------------------------------------------------------------------------ */

/* The crouching punch of the assists: a second hit on its flag. */
static void sp_crouch_hp(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        // Passes no gauge, unlike the other specials opened this way.
        sp_open(p, PL2B_ATCK_CROUCH_HP, PL2B_SP_CROUCH_HP, true, 0);
        pl_se_req(p, 0x14);
        return;
    }
    // Read before the animation step, so it answers the flag of the frame set by the previous
    // call.
    if (chr_sig(p)) {
        chr_arm(p, PL2B_ATCK_CROUCH_HP2);
        pl_se_req(p, 0x16);
    }
    chr_play_stand(p);
}

static void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}

/* The taunt: 60 frames of its first part, then its second to the end. */
static void sp_chouhatsu(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_STOP);
        pl_dir_set(p);
        p->timer = 60;
        pl_char_set(p, PL2B_SET_CMD, PL2B_CMD_TAUNT);
        return;
    case 1:
        pl_char_move(p);
        // This count ends the first part, not its animation: the 60th call here brings it to zero
        // and starts the second.
        if (--p->timer > 0) return;
        p->routine_no[2] = 2;
        pl_char_set(p, PL2B_SET_CMD, PL2B_CMD_TAUNT_END);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}
} /* namespace pl2b */

// The one function here visible outside the file. The handlers are static and can be reached only
// through the table it hands over.
void pl2b_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl2b::pl2b_tbl);
}
} /* namespace GAME_NS */
