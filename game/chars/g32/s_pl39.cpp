/* Character 0x39's move file: its handler table, its commands and the order it checks them
   in (the drill a button pair with the raw lever, no motion), the speed-up's hook, its
   normal attacks with the repeatable jabs, the lunge and the dive kick, the launcher, dashes,
   entrance, win poses, the three hold throws and the team slots; then its special moves and
   hypers in their special-move order. It is a variant of character 0x07: where a step is
   0x07's it plays that step with its own row of tables, sets and attacks (steps39), and it
   makes 0x07's slash effect and claw shots. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl39.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl39 {
using pl07::Steps;
using pl07::Throws;

static s32 pl39_com_ck(PlayerWork* p);
static s32 pl39_atck_set(PlayerWork* p);
static s32 pl39_atck(PlayerWork* p);
static s32 pl39_sp_atck(PlayerWork* p);
static s32 pl39_catch(PlayerWork* p);
static PlayerWork* pl39_delay_ck(PlayerWork* p);
static s32 pl39_sp_unison(PlayerWork* p);
static s32 pl39_sp_assist(PlayerWork* p);

/* The speed-up's hook, the dashes, the entrance, the win poses, the throw check and set-up,
   the hook of being thrown, the tag-in kick and the launcher are character 0x07's own
   handlers. */
static PlTblFn* const pl39_tbl[PLT_USED] = {
    PLT_FN(pl07::pl07_main),      /*  0 pl39_main */
    PLT_FN(pl39_com_ck),          /*  1 */
    PLT_FN(pl39_atck_set),        /*  2 */
    PLT_FN(pl39_atck),            /*  3 */
    PLT_FN(pl07::pl07_dash),      /*  4 pl39_dash */
    PLT_FN(pl07::pl07_noki),      /*  5 pl39_noki */
    PLT_FN(pl07::pl07_appear),    /*  6 pl39_appear */
    PLT_FN(pl07::pl07_win),       /*  7 pl39_win */
    PLT_FN(pl39_sp_atck),         /*  8 */
    PLT_FN(pl07::pl07_catch_ck),  /*  9 pl39_catch_ck */
    PLT_FN(pl07::pl07_catch_set), /* 10 pl39_catch_set */
    PLT_FN(pl39_catch),           /* 11 */
    PLT_FN(pl07::pl07_hold),      /* 12 pl39_hold */
    PLT_FN(pl39_delay_ck),        /* 13 */
    PLT_FN(pl07::pl07_t_kick),    /* 14 pl39_t_kick */
    PLT_FN(pl07::pl07_upper),     /* 15 pl39_upper */
    PLT_FN(pl39_sp_unison),       /* 16 pl39_sp_unison */
    PLT_FN(pl39_sp_unison),       /* 17 pl39_sp_gattai: the same */
    PLT_FN(pl39_sp_assist),       /* 18 pl39_sp_assist */
    PLT_FN(pl39_sp_assist),       /* 19 pl39_sp_zero: the same */
    nullptr,                      /* 20 */
    nullptr,                      /* 21 */
    nullptr,                      /* 22 */
    nullptr,                      /* 23 */
    nullptr,                      /* 24 */
    nullptr,                      /* 25 */
    nullptr,                      /* 26 */
    nullptr,                      /* 27 */
};

/* ---- the row of 0x07's steps ---------------------------------------------------------------
   0x07's drill directions and rising-spin speeds, with numbers of its own. Its presses are
   punches held or buffered; its barrage starts and closes on one number whatever the
   strength; a drill that strikes always falls in the drill's own pose. */
static const Steps steps39 = {
    pl07::drill_stick_tbl,
    pl07::drill_next_tbl,
    pl07::drill_air_next_tbl,
    pl07::drill_dir_tbl,
    pl07::tornado_spd_tbl0,
    pl07::tornado_spd_tbl1,
    {{11.785713f, 21.428572f}, {15.0f, 25.714285f}},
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
    pl07::STEPS_PRESS_HELD,
};

/* ---- commands ------------------------------------------------------------------------------
   Each definition names the command state it uses; the order of the rows is the order of the
   checks. The rising spin goes on the ground or in the air. */
static constexpr auto com_tornado = com_nml(3, 0, SP_TORNADO, {C_F, C_D, C_DF, C_P});
static constexpr auto com_berserker = com_nml(3, COM_GROUND, SP_BERSERKER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_dravik_x =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_DRAVIK_X, {C_F, C_D, C_DF, C_P});
static constexpr auto com_berserker_x =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_BERSERKER_X, {C_D, C_DF, C_F, C_P});
static constexpr auto com_drill = com_sw(SP_DRILL, {IN_HP | IN_LK});
enum {
    ST_TORNADO = 1,
    ST_BERSERKER = 3,
    ST_DRAVIK_X = 5,
    ST_BERSERKER_X = 6,
};

/* Heavy punch and light kick together, once a trip through the air, with a lever that the
   drill accepts (none: straight forward). No command state and no com_sw_set. */
static s32 drill_ck(PlayerWork* p, const u8* com, ComState* st)
{
    return pl07::drill_try(p, com, st, steps39);
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_dravik_x, ST_DRAVIK_X, SP_DRAVIK_X, SP_DRAVIK_X, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_berserker_x, ST_BERSERKER_X, SP_BERSERKER_X, SP_BERSERKER_X, ACT_HYPER, 1,
     ROW_SW_SET, nullptr},
    {com_nml_ck, &com_tornado, ST_TORNADO, SP_TORNADO, SP_TORNADO, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_berserker, ST_BERSERKER, SP_BERSERKER, SP_BERSERKER, ACT_SPECIAL, 0,
     ROW_SW_SET, nullptr},
    {drill_ck, &com_drill, 0, SP_DRILL, SP_DRILL, ACT_SPECIAL, 0, 0, nullptr},
};

static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_dravik_x, ST_DRAVIK_X, SP_DRAVIK_X, SP_DRAVIK_X, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_berserker_x, ST_BERSERKER_X, SP_BERSERKER_X, SP_BERSERKER_X, ACT_HYPER, 1, 0,
     nullptr},
};

/* The taunt and the snapback are 0x07's. */
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0],
                                    pl07::com_tail07, pl07::PL07_TAILS};

static s32 pl39_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static PlayerWork* pl39_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The jabs repeat on a hit with the light punch pressed now or during the hit-stop: on the
   flag 1 the second jab, on another flag the first again. The jump's only in a super jump. */
static bool jab_press(PlayerWork* p)
{
    if (!p->frame.flag || !p->hit_flag || !((p->sw_new | p->buf_new) & IN_LP)) return false;
    p->buf_new = 0;
    pl_atck_gauge_add(p);
    pl_voice_req(p, 31);
    return true;
}
static void mp_step(PlayerWork* p)
{
    if (!(p->frame.flag && pl_turn_ck(p)) && jab_press(p)) {
        const bool second = p->frame.flag == 1;
        chr_arm(p, second ? PL07_ATCK_MP2 : 1);
        pl_char_set(p, PL07_SET_STAND_P, second ? PL07_NML_SECOND : 1);
        return;
    }
    chr_nml_plain(p);
}
static void jmp_step(PlayerWork* p)
{
    if (p->sjump && jab_press(p)) {
        const bool second = p->frame.flag == 1;
        chr_arm(p, second ? PL07_ATCK_JMP2 : 13);
        pl_char_set(p, PL07_SET_JUMP_P, second ? PL07_NML_SECOND : 1);
        return;
    }
    chr_nml_plain(p);
}

static const ChrNmlTbl nml_tbl = pl07::pl07_nml(mp_step, jmp_step);

/* What the rows leave to the start: the punches' voice, the heavy crouching punch's step
   forward, and the dive kick high enough above the floor. */
static s32 pl39_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    if (p->act != ACT_NML_ATCK) return 0;
    const u8 set = p->anim_set, no = p->anim_no;
    const bool punch =
        set == PL07_SET_STAND_P || set == PL07_SET_CROUCH_P || set == PL07_SET_JUMP_P;
    const bool lunge = set == PL07_SET_CROUCH_P && no == PL07_NML_SLIDE;
    if (punch && !lunge) pl_voice_req(p, 30 + (no < 3 ? no : 2));
    if (set == PL07_SET_CROUCH_P && no == 2) {
        p->spd[0] = chr_fwd(p, 5.0f);
        p->acc[0] = 0.0f;
    }
    pl07::dive_set(p, steps39);
    return 0;
}

/* The jump kicks start at routine byte 2 = 0: a later one is the dive's. */
static s32 pl39_atck(PlayerWork* p)
{
    if (p->atck_kick && (p->atck_type == 1 || p->atck_type == 2) && p->routine_no[2] >= 1) {
        pl07::dive(p, steps39);
        return 0;
    }
    return chr_atck(p, &nml_tbl);
}

/* A team super or combined super is the hyper barrage; an assist and a variable counter one
   of the three assist moves, heavy. */
static const ChrTeam team = {{SP_BERSERKER_X, SP_BERSERKER_X, SP_BERSERKER_X},
                             {SP_STAND_HP, SP_STAND_HK, SP_SLIDE}};
static s32 pl39_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl39_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws --------------------------------------------------------------------------------
   0x07's holds over 0x39's tables: the kick throw's slam places both fighters and keeps the
   victim's attack, the air throw leaps forward. */
static void k_slam(PlayerWork* p, PlayerWork* v)
{
    scr_excep_set(p, 6, 6);
    p->frame.flag = 6;
    v->timer = 1;
    v->pos[1] = v->floor_y;
    pl_char_set(v, 13, 9);
    catch_pos_set(p, v);
    pl07::hit_by(p, v);
    catch_damage(p);
    pl_se_req(p, 5);
    pl_voice_req(p, 3);
    pl07::mark(p, -160.0f, 34.285713f);
}
static void a_leap_init(PlayerWork* p, PlayerWork* v)
{
    pl07::a_leap_init(p, v);
    p->spd[0] = chr_fwd(p, 5.0f);
}

static pl07::ThrowStep* const nml_p_catch_jmp[] = {
    pl07::grip,         pl07::follow,  pl07::p_throw,     pl07::th_none,    pl07::p_chase,
    pl07::p_glide_init, pl07::p_glide, pl07::grip_ground, pl07::p_hold_hit,
};
static pl07::ThrowStep* const nml_k_catch_jmp[] = {
    pl07::grip,        pl07::k_follow, pl07::k_jump, pl07::th_none, k_slam,
    pl07::k_leap_init, pl07::k_leap,   pl07::k_jump, pl07::k_leap,  pl07::k_hold_hit,
};
static pl07::ThrowStep* const jump_p_catch_jmp[] = {
    pl07::a_grip, pl07::follow,     a_leap_init,        pl07::th_none, pl07::a_chase,
    pl07::a_leap, pl07::a_hold_hit, pl07::a_leap_start, pl07::a_hit,
};
static const Throws throws39 = {{nml_p_catch_jmp, nml_k_catch_jmp, jump_p_catch_jmp},
                                {9, 10, 9},
                                {"nml_p_catch_jmp", "nml_k_catch_jmp", "jump_p_catch_jmp"}};
static_assert(sizeof nml_p_catch_jmp / sizeof nml_p_catch_jmp[0] == 9 &&
              sizeof nml_k_catch_jmp / sizeof nml_k_catch_jmp[0] == 10 &&
              sizeof jump_p_catch_jmp / sizeof jump_p_catch_jmp[0] == 9);

static s32 pl39_catch(PlayerWork* p)
{
    return pl07::catch_run(p, throws39);
}

/* ---- special moves -------------------------------------------------------------------------- */
typedef void PhaseFn(PlayerWork* p);

static void sp_tornado(PlayerWork* p)
{
    pl07::sp_tornado(p, steps39);
}
static void sp_drill(PlayerWork* p)
{
    pl07::sp_drill(p, steps39);
}
static void sp_berserker(PlayerWork* p)
{
    pl07::sp_barrage(p, steps39);
}
static void sp_dravik_x(PlayerWork* p)
{
    pl07::sp_dravik_x(p, steps39);
}
static void sp_berserker_x(PlayerWork* p)
{
    pl07::sp_barrage_x(p, steps39);
}

/* The assist moves (sp 10-12): a standing start on the floor, still, facing the opponent
   with the start flash, then the move to its animation's end. */
static void assist_init(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
    chr_land(p, 0, LAND_STOP);
    chr_arm(p, atck);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL07_SET_CMD, no);
}
static void sp_stand_hp(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        assist_init(p, PL39_ATCK_STAND_HP, PL39_CMD_STAND_HP);
        pl_voice_req(p, 32);
        return;
    }
    pl07::hp_step(p);
}
static void sp_stand_hk(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        assist_init(p, PL39_ATCK_STAND_HK, PL39_CMD_STAND_HK);
        pl_se_req(p, 22);
        return;
    }
    chr_nml_plain(p);
}
/* The lunge: its run on bit 0, its stop a step further on bit 1. */
static void sp_slide(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        assist_init(p, PL39_ATCK_SLIDE, PL39_CMD_SLIDE);
        return;
    }
    pl07::slide(p);
}

static PhaseFn* const sp_atck_jmp[SP_COUNT] = {
    sp_tornado,         /* 0 */
    sp_drill,           /* 1 */
    sp_berserker,       /* 2 */
    chr_neutral,        /* 3 no move */
    sp_dravik_x,        /* 4 */
    sp_berserker_x,     /* 5 */
    chr_neutral,        /* 6 no move */
    chr_neutral,        /* 7 no move */
    pl07::sp_snapback,  /* 8 */
    pl07::sp_chouhatsu, /* 9 */
    sp_stand_hp,        /* 10 */
    sp_stand_hk,        /* 11 */
    sp_slide,           /* 12 */
};

static s32 pl39_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl39 */

void pl39_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl39::pl39_tbl);
}
} /* namespace GAME_NS */
