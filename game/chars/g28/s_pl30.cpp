/* Character 0x30's move file: its handler table, its eight commands in the order it checks
   them, its tables, the ordinary moves (the normals with the heavy crouching kick's burrow,
   the dashes, the throws, the entrance and the win poses), then its special moves in their
   special-move order: the ground and air heads on their chain (the head drives these from
   the grab on), the limb, the two hypers, the burrow and the counters, and its own air dash
   in slot 21. It has no special launcher or special tag-in kick. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl30.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl30 {
// These names are declared ahead of their bodies so that the handler table can stand first. From
// that table control goes to the move code through routine_no[2], the phase, and for some moves
// routine_no[3].
static s32 pl30_main(PlayerWork* p);
static s32 pl30_com_ck(PlayerWork* p);
static s32 pl30_atck_set(PlayerWork* p);
static s32 pl30_atck(PlayerWork* p);
static s32 pl30_dash(PlayerWork* p);
static s32 pl30_noki(PlayerWork* p);
static s32 pl30_appear(PlayerWork* p);
static s32 pl30_win(PlayerWork* p);
static s32 pl30_sp_atck(PlayerWork* p);
static PlayerWork* pl30_catch_ck(PlayerWork* p);
static void pl30_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl30_catch(PlayerWork* p);
static void pl30_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl30_delay_ck(PlayerWork* p);
static s32 pl30_t_kick(PlayerWork* p);
static s32 pl30_upper(PlayerWork* p);
static s32 pl30_sp_unison(PlayerWork* p);
static s32 pl30_sp_assist(PlayerWork* p);
static s32 pl30_sp_zero(PlayerWork* p);
static s32 pl30_air_dash(PlayerWork* p);

// A handler's position is its slot number, so a new one must replace the entry at its own index
// and never be inserted between two others. pl30_tbl_set hands the whole array over.
static PlTblFn* const pl30_tbl[PLT_USED] = {
    PLT_FN(pl30_main),      /*  0 */
    PLT_FN(pl30_com_ck),    /*  1 */
    PLT_FN(pl30_atck_set),  /*  2 */
    PLT_FN(pl30_atck),      /*  3 */
    PLT_FN(pl30_dash),      /*  4 */
    PLT_FN(pl30_noki),      /*  5 */
    PLT_FN(pl30_appear),    /*  6 */
    PLT_FN(pl30_win),       /*  7 */
    PLT_FN(pl30_sp_atck),   /*  8 */
    PLT_FN(pl30_catch_ck),  /*  9 */
    PLT_FN(pl30_catch_set), /* 10 */
    PLT_FN(pl30_catch),     /* 11 */
    PLT_FN(pl30_hold),      /* 12 */
    PLT_FN(pl30_delay_ck),  /* 13 */
    PLT_FN(pl30_t_kick),    /* 14 */
    PLT_FN(pl30_upper),     /* 15 */
    PLT_FN(pl30_sp_unison), /* 16 pl30_sp_unison */
    PLT_FN(pl30_sp_unison), /* 17 pl30_sp_gattai: the same */
    PLT_FN(pl30_sp_assist), /* 18 */
    PLT_FN(pl30_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    PLT_FN(pl30_air_dash),  /* 21: every frame of the air dash */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
constexpr u16 HYPER_AIR = COM_ALL | COM_AIR | COM_HYPER;
// Lever motion of the ground hyper: down, down-back, back, then punch. The air hyper takes the
// same inputs and differs in its flags and its number.
static constexpr auto com_destroyer = com_nml(3, HYPER_GROUND, SP_DESTROYER, {C_D, C_DB, C_B, C_P});
static constexpr auto com_jdestroyer = com_nml(3, HYPER_AIR, SP_JDESTROYER, {C_D, C_DB, C_B, C_P});
// This form and the plain one below share their inputs and differ in the COM_ALL flag. They also
// need separate recogniser states, since each follows the same motion on its own.
static constexpr auto com_coil2 = com_nml(3, COM_ALL, SP_COIL2, {C_D, C_DF, C_F, C_P});
static constexpr auto com_coil = com_nml(3, 0, SP_COIL, {C_D, C_DF, C_F, C_P});
static constexpr auto com_jcoil2 = com_nml(3, COM_ALL | COM_AIR, SP_JCOIL2, {C_D, C_DF, C_F, C_K});
static constexpr auto com_jcoil = com_nml(3, COM_AIR, SP_JCOIL, {C_D, C_DF, C_F, C_K});
static constexpr auto com_strike2 =
    com_nml(3, COM_ALL | COM_GROUND, SP_STRIKE2, {C_D, C_DF, C_F, C_K});
static constexpr auto com_strike = com_nml(3, COM_GROUND, SP_STRIKE, {C_D, C_DF, C_F, C_K});
// Stops the build if a command definition changes size.
static_assert(sizeof com_destroyer == 16);
// Each value picks one recogniser state through pl_com_st, so no two commands may share a number.
// The air dash has a state here too, though it is checked from the tail and not from a row.
enum {
    ST_DESTROYER = 0,
    ST_COIL = 1,
    ST_JCOIL = 2,
    ST_STRIKE = 3,
    ST_AIR_DASH = 4,
    ST_COIL2 = 5,
    ST_JDESTROYER = 6,
    ST_JCOIL2 = 7,
    ST_STRIKE2 = 8,
};

/* The strength rules: the buttons give the strength (a CPU's script its byte), which the
   conditions turn into the move's variant 0-4 in sw_lv. */
static void sw_from(PlayerWork* p, u8 st, u8 heavy, u8 light)
{
    com_sw_set(p, pl_com_st(p, st));
    // The caller names the variant for each strength. With heavy 1 and light 2, a nonzero
    // chr_sw_lv stores 1 and a zero one stores 2.
    p->sw_lv = chr_sw_lv(p) ? heavy : light;
}
/* A normal jump's air special is spent once a jump. */
static s32 once_a_jump(PlayerWork* p)
{
    // Off the air posture, or in a super jump, the special passes and the flag is left alone, so
    // neither case is limited to one use here.
    if (p->posture != 2 || p->sjump) return CK_GO;
    if (p->air_act_used) return CK_REFUSE;
    // The test also spends the use, so it must run once for an accepted command: a second call in
    // the same normal jump is refused.
    p->air_act_used = 1;
    return CK_GO;
}
// No variant is set here, because the air hyper writes sw_lv itself when it reaches the head
// throw.
static s32 jdestroyer_cond(PlayerWork* p)
{
    return once_a_jump(p);
}
// Variant 0 on the ground gives animation 0 and attack 51. In the air the same row starts the air
// head, where variant 0 gives animation 20 and attack 51.
static s32 coil2_cond(PlayerWork* p)
{
    if (once_a_jump(p) != CK_GO) return CK_REFUSE;
    p->sw_lv = 0;
    return CK_GO;
}
// Heavy gives variant 1 and light variant 2. On the ground these are animations 2 and 4 with
// attacks 52 and 53; in the air, animations 22 and 24 with the same attacks.
static s32 coil_cond(PlayerWork* p)
{
    if (once_a_jump(p) != CK_GO) return CK_REFUSE;
    sw_from(p, ST_COIL, 1, 2);
    return CK_GO;
}
// Variant 4 exists in the air tables alone: animation 28, attack 55. The ground tables have three
// entries, so this value must not reach sp_coil.
static s32 jcoil2_cond(PlayerWork* p)
{
    if (once_a_jump(p) != CK_GO) return CK_REFUSE;
    p->sw_lv = 4;
    return CK_GO;
}
// Heavy gives variant 3 (animation 26, attack 54) and light variant 2 (animation 24, attack 53).
static s32 jcoil_cond(PlayerWork* p)
{
    if (once_a_jump(p) != CK_GO) return CK_REFUSE;
    sw_from(p, ST_JCOIL, 3, 2);
    return CK_GO;
}
// Variant 2 is the last row of strike_tbl. The once-a-jump test is not needed, as both limb
// commands carry COM_GROUND.
static s32 strike2_cond(PlayerWork* p)
{
    p->sw_lv = 2;
    return CK_GO;
}
// Heavy takes row 1 of strike_tbl (animation 43, attack 58) and light row 0 (animation 44, attack
// 57).
static s32 strike_cond(PlayerWork* p)
{
    sw_from(p, ST_STRIKE, 1, 0);
    return CK_GO;
}

// Order matters, since rows are tried from the top. Each COM_ALL form stands before the plain form
// with the same inputs, and the hypers stand before the specials. The two sp_no columns let one
// punch motion start the ground head or the air head.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_destroyer, ST_DESTROYER, SP_DESTROYER, SP_DESTROYER, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_jdestroyer, ST_JDESTROYER, SP_JDESTROYER, SP_JDESTROYER, ACT_HYPER, 1, 0,
     jdestroyer_cond},
    {com_nml_ck, &com_coil2, ST_COIL2, SP_COIL, SP_JCOIL, ACT_SPECIAL, 0, 0, coil2_cond},
    {com_nml_ck, &com_coil, ST_COIL, SP_COIL, SP_JCOIL, ACT_SPECIAL, 0, 0, coil_cond},
    {com_nml_ck, &com_jcoil2, ST_JCOIL2, SP_JCOIL, SP_JCOIL, ACT_SPECIAL, 0, 0, jcoil2_cond},
    {com_nml_ck, &com_jcoil, ST_JCOIL, SP_JCOIL, SP_JCOIL, ACT_SPECIAL, 0, 0, jcoil_cond},
    {com_nml_ck, &com_strike2, ST_STRIKE2, SP_STRIKE, SP_STRIKE, ACT_SPECIAL, 0, 0, strike2_cond},
    {com_nml_ck, &com_strike, ST_STRIKE, SP_STRIKE, SP_STRIKE, ACT_SPECIAL, 0, 0, strike_cond},
};
// The delayed check accepts the ground hyper alone. It uses the same definition and recogniser
// state as the main list, so motion progress is common to both.
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_destroyer, ST_DESTROYER, SP_DESTROYER, SP_DESTROYER, ACT_HYPER, 1, 0,
     nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL30_ATCK_SNAPBACK,
                             .set = PL30_SET_SPEC,
                             .no = PL30_SP_SNAPBACK,
                             .ofs = {95.0f, 60.0f},
                             .step = 0.0f,
                             .flash_mask = 0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL30_SET_SPEC, PL30_SP_TAUNT, TAUNT_END_CLR};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
// Hands the common check this command's own recogniser state, because the air dash has no row to
// name one.
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, air_dash_ck, chouhatsu_ck};
// Both counts come from the arrays themselves, so adding a row or a tail check needs no second
// edit.
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */
/* The head's variant: its animation, attack and miss animation. */
static const u8 coil_no_tbl[3] = {0, 2, 4};
static const u8 coil_atck_tbl[3] = {51, 52, 53};
// Indexed by the variant, which is also what coil_no holds until a slam starts. After that coil_no
// holds a slam code and must not be used here.
static const u8 coil_miss_tbl[3] = {1, 3, 5};
/* The slam code by the lever bits (bit 0 back, 1 forward, 2 down, 3 up). */
static const u8 coil_lever_tbl[16] = {4, 4, 4, 4, 6, 6, 12, 4, 0, 2, 10, 4, 4, 4, 4, 4};
/* By slam code / 2: the slam and its recovery. */
static const u8 coil_act_tbl[7] = {8, 10, 12, 14, 14, 16, 18};
// Each recovery is the animation after its slam. Code 6 gives index 3: slam 14, recovery 15. Codes
// 4 and 6 differ but share both animations.
static const u8 coil_end_tbl[7] = {9, 11, 13, 15, 15, 17, 19};
// Five entries, because the kick commands in the air add variants 3 and 4 to the three that the
// punch commands give.
static const u8 jcoil_no_tbl[5] = {20, 22, 24, 26, 28};
static const u8 jcoil_atck_tbl[5] = {51, 52, 53, 54, 55};
static const u8 jcoil_miss_tbl[5] = {21, 23, 25, 27, 29};
// Differs from the ground table at index 4, down alone: code 8 instead of 6. That code gives index
// 4 in the next two tables, slam 54 and recovery 55.
static const u8 jcoil_lever_tbl[16] = {4, 4, 4, 4, 8, 6, 12, 4, 0, 2, 10, 4, 4, 4, 4, 4};
static const u8 jcoil_act_tbl[7] = {30, 32, 34, 36, 54, 38, 40};
static const u8 jcoil_end_tbl[7] = {31, 33, 35, 37, 55, 39, 41};
/* The limb by variant: its animation, the limb's direction, its attack. */
struct StrikeRow {
    u8 no, dir, atck;
};
// Variant 0 returns on the ground. Variants 1 and 2 return through the air, which strike_ret_set
// and the end of the limb's return decide from the same number.
static const StrikeRow strike_tbl[3] = {{44, 192, 57}, {43, 224, 58}, {42, 0, 59}};
static const u8 strike_ret_tbl[3] = {47, 46, 45};
static const u8 strike_pull_tbl[3] = {50, 49, 48};
static const u8 strike_back_tbl[5] = {53, 52, 51, 0, 0};

static void crouch_hp_move(PlayerWork* p);
static void jump_hp_move(PlayerWork* p);
static void crouch_hk_move(PlayerWork* p);
// Starts from the standard normals and changes just the rows that need it. The indices are stance,
// punch or kick, then strength, so [NML_CROUCH][1][2] is the heavy crouching kick. Being
// constexpr, the table can be built at compile time.
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_STAND][0][2].flags = NML_NO_SE;
    t.row[NML_STAND][1][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][1].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][2].move = crouch_hp_move;
    t.row[NML_CROUCH][1][2].move = crouch_hk_move;
    t.row[NML_JUMP][0][0].flags = NML_NO_SE;
    t.row[NML_JUMP][0][2].flags = NML_NO_SE;
    t.row[NML_JUMP][0][2].move = jump_hp_move;
    return t;
}
// pl30_atck_set compares row addresses within this object, so setting up an attack and running it
// must both use this one table.
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {.set = PL30_SET_CMD,
                               .no = PL30_CMD_UPPER,
                               .atck = PL30_ATCK_UPPER,
                               .se = 0x15,
                               .gauge = 5,
                               .posture = 0};

/* The run: once the take-off's flag is clear, 16 frames, then its animation out, braking. */
static const ChrDash dash = {
    13.333333f, -0.3125f, 16, 0.0f, 0.0f, PL30_SET_DASH, 0, 1, DASH_RUN_OUT | DASH_RUN_BRAKE};

// The unison and assist handlers pass this same table to the common code. The variable counter
// does not use it and has its own list in pl30_sp_zero.
static const ChrTeam team = {{SP_DESTROYER, SP_DESTROYER, SP_DESTROYER},
                             {SP_COIL, SP_STRIKE, SP_BURROW},
                             {TEAM_STR2, TEAM_HEAVY, TEAM_LIGHT}};

static const ChrTKick t_kick = {
    33.333332f,      0.0f,         -0.7366071f,          PL30_ATCK_T_KICK, PL30_SET_CMD,
    PL30_CMD_T_KICK, PL30_SET_CMD, PL30_CMD_T_KICK_LAND, nullptr,          0};

static void sp_destroyer(PlayerWork* p);
static void sp_coil(PlayerWork* p);
static void sp_jcoil(PlayerWork* p);
static void sp_strike(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_burrow(PlayerWork* p);
static void sp_jdestroyer(PlayerWork* p);
static void sp_counter_a(PlayerWork* p);
static void sp_counter_g(PlayerWork* p);

/* By sp_no; the numbers no command of this character starts repeat the head and limb. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_destroyer,  /*  0 */
    sp_coil,       /*  1 */
    sp_coil,       /*  2 */
    sp_jcoil,      /*  3 */
    sp_strike,     /*  4 */
    sp_coil,       /*  5 */
    sp_chouhatsu,  /*  6 */
    sp_snapback,   /*  7 */
    sp_coil,       /*  8 */
    sp_burrow,     /*  9 */
    sp_jdestroyer, /* 10 */
    sp_counter_a,  /* 11 */
    sp_counter_g,  /* 12 */
    sp_coil,       /* 13 */
    sp_jcoil,      /* 14 */
    sp_strike,     /* 15 */
};

/* ---- the handlers -------------------------------------------------------------------------- */
static s32 pl30_main(PlayerWork*)
{
    // This slot adds nothing of the character's own and reports 0.
    return 0;
}
static s32 pl30_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static s32 pl30_atck_set(PlayerWork* p)
{
    // The common setup must run first: it settles the act and the row that the next test looks at.
    chr_atck_set(p, &nml_tbl);
    if (p->act == ACT_NML_ATCK && chr_nml_row(p, &nml_tbl) == &nml_tbl.row[NML_CROUCH][1][2]) {
        // crouch_hk_move reads this byte as its phase and the timer as its wait, so both are set
        // before its first frame. The two low horizontal lever bits go to the burrow: back alone
        // gives 1, forward alone 2, neither 0.
        p->routine_no[2] = 0;
        /* The burrow ends the wait; with none made there is nothing to wait for. */
        p->timer =
            shl30_02_set(p, G_BURROW_KICK, static_cast<u8>((p->atck_lever >> 10) & 3)) ? 256 : 0;
    }
    return 0;
}
static s32 pl30_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}
/* A second hit: a frame that names one (its byte cleared) arms the attack again. */
static void rehit_move(PlayerWork* p, u8 atck)
{
    chr_nml_rehit(p, atck);
}
static void crouch_hp_move(PlayerWork* p)
{
    // Runs on each frame of the move, so that the second attack is armed on whichever frame names
    // it.
    rehit_move(p, PL30_ATCK_CROUCH_HP2);
}
static void jump_hp_move(PlayerWork* p)
{
    rehit_move(p, PL30_ATCK_JUMP_HP2);
}
/* The heavy crouching kick waits in its animation for its burrow to come up (256 frames at
   most), then plays its end. */
static void crouch_hk_move(PlayerWork* p)
{
    // Phase 1 plays the ending to a stand. Phase 0 is the wait.
    if (p->routine_no[2] != 0) {
        chr_play_stand(p);
        return;
    }
    pl_char_move(p);
    // A timer of 0 falls straight through to the ending, whether the burrow cleared it, the count
    // ran out or no burrow was made. From 256, the decrement runs on 256 frames and the ending is
    // set on the next.
    if (p->timer != 0) {
        p->timer--;
        return;
    }
    p->routine_no[2] = 1;
    pl_char_set(p, PL30_SET_CMD, PL30_CMD_CROUCH_HK_END);
}
static s32 pl30_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
/* The back dash: a hop away once the take-off's flag is clear, its landing to its end. */
static void noki_init(PlayerWork* p)
{
    // The take-off frames stay in place, since no speed is given before the flag clears.
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = 1;
    p->spd[0] = chr_fwd(p, -10.0f);
    p->acc[0] = 0.0f;
    // The rise of 8.571428 against a pull of 0.8035714 is used up after about 10.7 frames, so the
    // hop is back at its starting height in about 21.
    p->spd[1] = 8.571428f;
    p->acc[1] = -0.8035714f;
}
static void noki_air(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    // Standing exactly at floor height counts as landed. Only a position above it keeps the hop
    // going.
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2] = 2;
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL30_SET_DASH, PL30_NOKI_LAND);
}
static void noki_land(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const noki_jmp[] = {noki_init, noki_air, noki_land};
static s32 pl30_noki(PlayerWork* p)
{
    // A phase past the table ends the back dash in a stand instead of reading beyond the array.
    CHR_PICK(noki_jmp, p->routine_no[2], pl_stand_ret)(p);
    return 0;
}

/* ---- the entrance: two columns rise once the match is under way ---------------------------- */
static void appear_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    p->disp_on = 1;
    // Each colour choice owns a block of four palettes: col_no 2 starts at 8. The second part
    // takes palette 24 whatever the choice.
    ef_color_set(p, 0, p->col_no * 4, 1);
    ef_color_set(p, 1, 24, 1);
    pl_char_set(p, PL30_SET_APPEAR, PL30_AP_STAND);
}
static void appear_wait(PlayerWork* p)
{
    pl_char_move(p);
    // The pose keeps animating but makes no column until the match state reaches 2, and the phase
    // change then keeps the pair from being made again.
    if (vs_sys_work.state < 2) return;
    p->routine_no[2] = 2;
    shl30_02_set(p, G_COLUMN, 0);
    shl30_02_set(p, G_COLUMN, 1);
    pl_voice_req(p, 31);
}
static void appear_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    // The flag is read as signed. A positive value picks a palette within the colour's block, so
    // flag 1 with col_no 2 gives 9, and a negative one sets the normal colours again. Either way
    // it is cleared, so one animation frame acts once.
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f > 0) {
        ef_color_set(p, 0, f + p->col_no * 4, 1);
        p->frame.flag = 0;
    } else if (f < 0) {
        pl_color_set(p, 0);
        p->frame.flag = 0;
    }
    // The end of the animation moves the outer routine on, which closes the entrance.
    if (moved & 0x80) p->routine_no[1]++;
}
// Reached for a phase outside the table, so the entrance moves on instead of stalling.
static void appear_over(PlayerWork* p)
{
    p->routine_no[1]++;
}
static ChrFn* const appear_jmp[] = {appear_init, appear_wait, appear_move};
static s32 pl30_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_over)(p);
    return 0;
}

/* ---- the win poses: the KO win's effects on odd frames ------------------------------------- */
static void win_ko(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        // The low bit of the frame counter chooses the version. Here routine_no[3] is 0 for the
        // plain pose, 1 while waiting to make the effects, 3 while they run, 2 to ask for the
        // second pose and 4 once that has begun.
        p->routine_no[3] = (sys_work.frame_cnt & 1) ? 1 : 0;
        pl_char_set(p, PL30_SET_WIN, p->routine_no[3] ? PL30_WIN_KO : PL30_WIN_KO_PLAIN);
        return;
    }
    pl_char_move(p);
    // State 1 is left at once, so the two effects are requested a single time even if the signal
    // comes again.
    if (p->routine_no[3] == 1 && chr_sig(p)) {
        shl30_02_set(p, G_WIN, 0);
        shl30_02_set(p, G_WIN, 1);
        /* With no effect made, nothing would move the pose on. */
        if (!chr_obj_find(1, shl30_02_main, p))
            p->routine_no[3] = 2;
        else
            p->routine_no[3] = 3;
    }
    // Tested after the effect step, so when no effect could be made the second pose starts on this
    // same frame. Moving on to 4 keeps it from being restarted on each later frame.
    if (p->routine_no[3] == 2) {
        p->routine_no[3] = 4;
        pl_char_set(p, PL30_SET_WIN, PL30_WIN_KO_2);
    }
}
static void win_time(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL30_SET_WIN, PL30_WIN_TIME);
        return;
    }
    pl_char_move(p);
}
static void win_lose(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL30_SET_WIN, PL30_WIN_LOSE);
        return;
    }
    pl_char_move(p);
    // The two effects hang on different marks in the animation, the signal and the trigger.
    if (chr_sig(p)) shl30_02_set(p, G_LOSE, 0);
    // Cleared before use, so a trigger that stays over several frames makes one effect.
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        shl30_02_set(p, G_LOSE, 1);
    }
}
// Picked by param: entries 1, 3 and 4 share the losing pose, and a number outside the table falls
// back to the time win.
static ChrFn* const win_jmp[] = {win_ko, win_lose, win_time, win_lose, win_lose};
static s32 pl30_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    CHR_PICK_DATA(win_jmp, p->param, win_time)(p);
    return 0;
}

static s32 pl30_sp_atck(PlayerWork* p)
{
    // A number outside the table returns the fighter to neutral.
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
static PlayerWork* pl30_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}
static s32 pl30_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}
static s32 pl30_upper(PlayerWork* p)
{
    const s32 r = chr_upper(p, &upper);
    // Tested after the common code has run, so a frame on which that code leaves the normal attack
    // makes no smoke.
    if (p->atck_type == 3 && p->act == ACT_NML_ATCK) pl_smoke_set(p);
    return r;
}
static s32 pl30_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl30_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
/* The variable counter: the air counter, the limb heavy, the ground counter. */
static s32 pl30_sp_zero(PlayerWork* p)
{
    static const u8 sp[3] = {SP_COUNTER_A, SP_STRIKE, SP_COUNTER_G};
    // The special moves start from phase 0, so bytes left by the interrupted action would drop the
    // counter into the middle of its move.
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    const u8 t = p->assist_type;
    // A type of 3 or more leaves sp_no as it was.
    if (t < 3) p->sp_no = sp[t];
    // The limb reads its variant from sw_lv, and no command condition has set it on this path.
    // Type 1 therefore uses row 1 of strike_tbl, animation 43.
    if (t == 1) p->sw_lv = p->strength = 1;
    act_st_set(p, ACT_SPECIAL);
    return 0;
}

/* ---- throws: the heavy buttons with a horizontal lever; the heavy punch in the air --------- */
enum { TH_KICK = 1, TH_PUNCH = 2, TH_AIR = 3, TH_KINDS = 4 };
static PlayerWork* pl30_catch_ck(PlayerWork* p)
{
    // Cheap refusals come before the search for a victim: crouching, no horizontal lever, or a
    // light button. In the air the kick is refused as well.
    if (p->posture == 1 || !(p->atck_lever & (C_F | C_B)) || p->strength == 0) return nullptr;
    if (p->posture == 2 && p->atck_kick) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return nullptr;
    // Keeps the four lever bits from the moment of the grab. catch_frame later reads bit 0, back,
    // to decide who turns, whatever the lever does in between.
    p->dir = static_cast<u8>((p->atck_lever >> 10) & 15);
    p->throw_attr = p->posture == 2 ? TH_AIR : p->atck_kick ? TH_KICK : TH_PUNCH;
    return v;
}
static void pl30_catch_set(PlayerWork* p, PlayerWork* v)
{
    catch_gauge_add(p);
    // The victim is made to face the thrower: facing 0 gives the victim 1, and 1 gives 0.
    v->face = static_cast<u8>((p->facing ^ 1) & 1);
    v->facing = static_cast<s16>(v->face);
    p->catch_cnt = 10;
    p->routine_no[2] = p->routine_no[3] = 0;
    // The mask drops the top two bits. The head's hold value 192 becomes 0, which pl30_catch
    // rejects as no throw of this kind.
    const u8 kind = p->throw_attr & 0x3F;
    scr_excep_set(p, 5, 5);
    if (kind == TH_AIR) {
        // The air throw gets a fresh hop before it falls. From a super jump the sideways speed and
        // its change are halved; from a normal jump they carry over in full.
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.8035714f;
        if (p->sjump) {
            p->spd[0] *= 0.5f;
            p->acc[0] *= 0.5f;
        }
        static const f32 ofs[2] = {-106.66666f, 171.42856f};
        nage_hit_set(p, ofs);
        pl_char_set(p, PL30_SET_THROW, PL30_TH_AIR);
        return;
    }
    // A ground throw must not slide, so all motion is stopped and the thrower set on the floor
    // before the animation starts.
    chr_speeds_clr(p);
    p->acc[0] = p->acc[1] = 0.0f;
    chr_land(p, 0, LAND_BARE);
    static const f32 ofs[2] = {-213.33333f, 137.14285f};
    nage_hit_set(p, ofs);
    pl_char_set(p, PL30_SET_THROW, kind == TH_KICK ? PL30_TH_K : PL30_TH_P);
}
/* The throw's frames after its step: the end, the turn on the action flag, the release on
   the frame that names the victim's attack. */
static void catch_frame(PlayerWork* p, u8 moved, u8 kind)
{
    // The end is handled first and leaves at once, so no turn or release can follow the return to
    // neutral.
    if (moved & 0x80) {
        chr_neutral(p);
        return;
    }
    // For the kick throw, back turns the victim and any other lever turns the thrower. For the
    // other throws, back turns the thrower and nobody turns otherwise.
    if (chr_sig(p)) {
        const bool back = p->dir & 1;
        if (kind == TH_KICK) {
            if (!back) {
                chr_turn(p);
            } else if (PlayerWork* v = chr_victim(p)) {
                chr_turn(v, TURN_FACE);
            }
        } else if (back) {
            chr_turn(p);
        }
    }
    // A nonzero trigger is itself the attack number given to the victim. It is cleared afterwards
    // even if no victim is found, so the release is tried once.
    if (!p->frame.trigger) return;
    if (PlayerWork* v = chr_victim(p)) {
        v->throw_kind = kind == TH_KICK ? 1 : 11;
        v->atck_no = p->frame.trigger;
        v->at_pl = p;
        if (kind != TH_KICK) catch_se_req(v);
    }
    p->frame.trigger = 0;
    scr_excep_clr();
}
static s32 pl30_catch(PlayerWork* p)
{
    p->throwing = 1;
    const u8 kind = p->throw_attr & 0x3F;
    // Guards against a stale or foreign throw_attr: the fault is reported and the fighter freed
    // instead of being left in a throw without an end.
    if (kind >= TH_KINDS || kind == 0) {
        chr_index_fault("catch_jmp", kind, TH_KINDS, false);
        chr_neutral(p);
        return 0;
    }
    // Ground throws come here from their first frame, the air throw once it has landed. Until then
    // its turn is handled below and its release is not looked at.
    if (kind != TH_AIR || p->routine_no[3] == 1) {
        catch_frame(p, pl_char_move(p), kind);
        return 0;
    }
    /* The air throw falls, turning on a positive flag, held on a negative one. */
    const s8 f = static_cast<s8>(p->frame.flag);
    // Clearing the positive flag keeps the turn from being repeated while the same frame stays up.
    if (f > 0) {
        p->frame.flag = 0;
        chr_turn(p);
    }
    // A negative flag stops the animation but not the fall, so the pose holds until the floor is
    // reached however long the drop takes.
    if (f >= 0) pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return 0;
    chr_land(p, 0, LAND_BARE);
    p->routine_no[3] = 1;
    return 0;
}
/* The held player: placed by the thrower, unless the head holds it (throw kind 192 on either
   side of the grab: the head places it itself). */
static void pl30_hold(PlayerWork* p, PlayerWork* v)
{
    if (v->throw_attr == 192 || p->throw_attr == 192) return;
    catch_pos_set(p, v);
}

/* ---- special moves ------------------------------------------------------------------------- */
/* The head specials' common start of the head: made on the throw's flag, or the miss. */
static void head_throw(PlayerWork* p)
{
    // Waits for the throw's frame, with the animation's end standing in for a flag that never
    // comes.
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    if (shl30_01_set(p)) {
        // Used by the head specials and the air hyper, so both must keep the same phase numbers:
        // the next phase waits for the head, and COIL_MISS is the recovery.
        p->routine_no[2]++;
        pl_voice_req(p, 32);
    } else {
        p->routine_no[2] = COIL_MISS;
    }
}
/* A slam by the lever: its code, its animation, the head reads code and button. */
static void coil_act(PlayerWork* p, u8 button, bool air)
{
    Local* l = local(p);
    scr_excep_set(p, 5, 5);
    // Lever bits 10 to 13 become an index of 0 to 15. On the ground, down alone is 4, which gives
    // code 6 and slam animation 14.
    const u32 lever = (p->sw_mnow >> 10) & 15;
    u8 code = air ? CHR_ROW(jcoil_lever_tbl, lever) : CHR_ROW(coil_lever_tbl, lever);
    // This team move always slams with code 10, animation 16, so the lever has no say.
    if (!air && p->team_move == 8) code = 10;
    // Codes 10 and 12 have one version, so the button is dropped and punch and kick give the same
    // slam.
    if (code >= 10) button = 0;
    p->param = button;
    // From here coil_no holds the slam code and no longer the variant. coil_end_set and coil_end
    // depend on that.
    l->coil_no = code;
    l->slam_over = 0;
    pl_char_set(p, PL30_SET_SPEC,
                air ? CHR_ROW(jcoil_act_tbl, code / 2) : CHR_ROW(coil_act_tbl, code / 2));
    p->routine_no[2] = COIL_ACT;
    // The first step is taken on the frame of the switch. In the air a second one follows.
    pl_char_move(p);
    if (air) pl_char_move(p);
}
static void air_fall(PlayerWork* p)
{
    // A height below the floor is pulled back to it and all motion stopped, but the phase is
    // unchanged, so the move goes on at floor level.
    pl_brake_stop(p);
    chr_motion(p);
    if (p->pos[1] < p->floor_y) {
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
        p->acc[0] = p->acc[1] = 0.0f;
    }
}
/* The hold: a lever and a button slam, a button alone drains. */
static void coil_hold(PlayerWork* p, bool air)
{
    // No input is read for this team move: the slam starts on the first frame of the hold.
    if (!air && p->team_move == 8) {
        coil_act(p, 0, air);
        return;
    }
    const u16 nw = p->sw_mnew;
    // The lever has to be held, while the button must be newly pressed. Punch is tested first, so
    // it wins when both are pressed together.
    if (p->sw_mnow & 0x3C00) {
        if (nw & C_P) {
            coil_act(p, 0, air);
            return;
        }
        if (nw & C_K) {
            coil_act(p, 1, air);
            return;
        }
    } else if (nw & (C_P | C_K)) {
        // Without a lever, punch starts the health drain and kick the gauge drain. Again punch
        // wins if both are new.
        const bool punch = nw & C_P;
        p->routine_no[2] = punch ? COIL_DRAIN_HP : COIL_DRAIN_GAUGE;
        pl_voice_req(p, punch ? 23 : 22);
    }
    pl_char_move(p);
}
static void coil_pull(PlayerWork* p, bool air)
{
    // A drain can still be turned into a slam by lever and button, but a button alone does nothing
    // more. After coil_act the animation takes one further step below, unlike in coil_hold, which
    // returns.
    if (p->sw_mnow & 0x3C00) {
        if (p->sw_mnew & C_P)
            coil_act(p, 0, air);
        else if (p->sw_mnew & C_K)
            coil_act(p, 1, air);
    }
    pl_char_move(p);
}
static void coil_miss(PlayerWork* p, bool air)
{
    p->routine_no[2]++;
    p->hit_class[1] = 0x80;
    p->strike_safe = 0;
    if (!air) p->sp_lock = 0;
    // No slam has begun on this path, so coil_no is still the variant: ground variant 1 gives miss
    // animation 3.
    const u8 v = static_cast<u8>(local(p)->coil_no);
    pl_char_set(p, PL30_SET_SPEC, air ? CHR_ROW(jcoil_miss_tbl, v) : CHR_ROW(coil_miss_tbl, v));
}
static void coil_end_set(PlayerWork* p, bool air)
{
    p->hit_class[1] = 0x80;
    p->strike_safe = 0;
    if (!air) p->sp_lock = 0;
    // Slam codes are even, so half the code is the table index. Code 10 gives 5: recovery 17 on
    // the ground, 39 in the air.
    const u8 c = static_cast<u8>(local(p)->coil_no / 2);
    pl_char_set(p, PL30_SET_SPEC, air ? CHR_ROW(jcoil_end_tbl, c) : CHR_ROW(coil_end_tbl, c));
    p->routine_no[2]++;
}
static void coil_end(PlayerWork* p, bool air)
{
    if (!(pl_char_move(p) & 0x80)) return;
    scr_excep_clr();
    // Full gravity has to be put back, because the start of the air head cut it to a sixteenth.
    if (air) p->acc[1] = -0.8035714f;
    // Codes 0 to 8 end with the fighter turned round. Codes 10 and 12 keep the facing.
    if (local(p)->coil_no <= 9) chr_turn(p);
    if (air)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}
static void coil_turn(PlayerWork* p, bool air)
{
    const Local* l = local(p);
    // The stored switches must be in place before coil_act, which takes the lever from sw_mnow.
    // This frame's own input is replaced.
    p->sw_mnow = l->catch_sw;
    // Bit 0 of the flag swaps the side, 0 to 1 or 1 to 0, and facing is kept equal to face before
    // the slam is set.
    p->face ^= l->turn_flag & 1;
    p->facing = static_cast<s16>(p->face);
    coil_act(p, static_cast<u8>(l->catch_kind), air);
}
/* The ground head (sp_coil) and the air head (sp_jcoil), one phase list. */
static void coil_run(PlayerWork* p, bool air)
{
    Local* l = local(p);
    // These are written again on each frame of the move, so they hold through every phase,
    // including those that the head sets from outside.
    p->hit_class[0] = 0;
    p->throw_safe = 3;
    if (!air) p->sp_lock = 0;
    const u8 ph = p->routine_no[2];
    // The fighter drifts down while throwing, while the head is out and during the miss recovery.
    // In the other phases this function does not move it.
    if (air && (ph == 1 || ph == 2 || ph == 4)) air_fall(p);
    switch (ph) {
    case 0:
        p->routine_no[2]++;
        if (air) {
            p->air_act_used++;
            p->wall_jump_cnt = 0;
            pl_dir_set(p);
            p->posture = 2;
            // The jump is slowed, not stopped: a speed of 8 becomes 1, and gravity falls to a
            // sixteenth, so the head comes out almost in place.
            p->spd[0] *= 0.125f;
            p->spd[1] *= 0.125f;
            p->acc[1] *= 0.0625f;
        } else {
            chr_sp_stand_set(p);
            p->wall_jump_cnt = 0;
        }
        // Kept here because the miss animation is chosen from it several phases later.
        l->coil_no = p->sw_lv;
        pl_char_set(p, PL30_SET_SPEC,
                    air ? CHR_ROW(jcoil_no_tbl, p->sw_lv) : CHR_ROW(coil_no_tbl, p->sw_lv));
        chr_arm(p, air ? CHR_ROW(jcoil_atck_tbl, p->sw_lv) : CHR_ROW(coil_atck_tbl, p->sw_lv));
        p->buf_new = 0;
        pl_gauge_add(p, 5);
        if (!air) pl_sp_ef_set(p);
        break;
    case 1:
        // Presses are gathered over the whole throw, so a tap between two frames that look at them
        // is not lost. The start clears the buffer so that older presses don't count.
        p->buf_new |= p->sw_mnew & 0x360;
        head_throw(p);
        break;
    // This phase just animates. No line of it moves the phase on: that comes from the head.
    case COIL_WAIT:
        pl_char_move(p);
        break;
    // Setting the phase and then falling through gives the new animation its first step on this
    // same frame.
    case COIL_MISS:
        coil_miss(p, air);
        [[fallthrough]];
    case 4:
        if (!(pl_char_move(p) & 0x80)) break;
        scr_excep_clr();
        // The air version must restore full gravity and drop the slowed drift before it returns to
        // a jump.
        if (air) {
            chr_speeds_clr(p);
            p->acc[0] = 0.0f;
            p->acc[1] = -0.8035714f;
            pl_jump_ret(p);
        } else {
            pl_stand_ret(p);
        }
        break;
    case COIL_HOLD:
        coil_hold(p, air);
        break;
    // The end of the slam is only reported, through slam_over. The phase stays here until it is
    // changed from outside, so the victim's side can finish too.
    case COIL_ACT:
        if (pl_char_move(p) & 0x80) l->slam_over = 1;
        break;
    case COIL_END_SET:
        coil_end_set(p, air);
        [[fallthrough]];
    case 8:
        coil_end(p, air);
        break;
    case COIL_DRAIN_HP:
    case COIL_DRAIN_GAUGE:
        coil_pull(p, air);
        break;
    case COIL_TURN:
        coil_turn(p, air);
        break;
    default:
        chr_index_fault("coil_jmp", ph, 12, true);
        chr_neutral(p);
        break;
    }
}
static void sp_coil(PlayerWork* p)
{
    coil_run(p, false);
}
static void sp_jcoil(PlayerWork* p)
{
    coil_run(p, true);
}

/* The limb: out along its direction, held to the edge, a kick down retracts it, a kick back
   pulls the fighter back to where it started. */
static void strike_ret_set(PlayerWork* p)
{
    p->routine_no[2] = STRIKE_RET;
    const u8 v = static_cast<u8>(local(p)->coil_no);
    pl_char_set(p, PL30_SET_SPEC, CHR_ROW(strike_ret_tbl, v));
    // The raised variants come back through the air and need a small lift and gravity. Variant 0
    // stays on the ground and gets neither.
    if (v) {
        p->spd[1] = 0.13392857f;
        p->acc[1] = -0.8035714f;
    }
}
static void sp_strike(PlayerWork* p)
{
    Local* l = local(p);
    const u8 v = static_cast<u8>(l->coil_no);
    switch (p->routine_no[2]) {
    case 0: {
        p->routine_no[2] = 1;
        chr_sp_stand_set(p);
        pl_sp_ef_set(p);
        pl_gauge_add(p, 16);
        p->sjump = p->air_act_used = p->wall_jump_cnt = 0;
        l->strike_back = 0;
        // The starting point is saved before anything moves, since the pull back puts the fighter
        // exactly here.
        for (int i = 0; i < 3; i++) l->strike_pos[i] = p->pos[i];
        l->coil_no = p->sw_lv;
        const StrikeRow& r = CHR_ROW(strike_tbl, p->sw_lv);
        pl_char_set(p, PL30_SET_SPEC, r.no);
        p->dir = r.dir;
        // With team_move 3 just the attack is replaced. Animation and direction still come from
        // the variant's row.
        chr_arm(p, p->team_move == 3 ? static_cast<u8>(PL30_ATCK_STRIKE_VC) : r.atck);
    }
        [[fallthrough]];
    case 1:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) break;
        p->routine_no[2] = 2;
        p->push_off = 2;
        if (v) pl_air_set(p);
        /* Without a limb nothing would pull the fighter back: it stands where it is. */
        if (!shl30_03_set(p)) l->strike_back = 1;
        break;
    case 2: {
        p->push_off = 2;
        // One wall bit counts, chosen by face: 1 when it is set, 2 when it is clear. Touching the
        // other wall does not end the stretch.
        const u8 edge = p->face ? 1 : 2;
        if ((p->wall_hit & edge) || (pl_char_move(p) & 0x80)) {
            strike_ret_set(p);
            break;
        }
        // A fighter with a nonzero team_pos takes no input here, so its limb runs to the edge or
        // to the end of its animation.
        if (p->team_pos != 0 || !(p->sw_mnew & C_K)) break;
        // Down is tested before back, so down-back with kick retracts the limb. Kick with neither
        // lets it go on.
        if (p->sw_mnow & C_D)
            strike_ret_set(p);
        else if (p->sw_mnow & C_B)
            p->routine_no[2] = 5;
        break;
    }
    case 3:
        strike_ret_set(p);
        break;
    case STRIKE_RET:
        chr_motion(p);
        if (!(pl_char_move(p) & 0x80)) break;
        // Variant 0 never left the ground and ends standing. The others end as a super jump.
        if (v == 0) {
            pl_stand_ret(p);
        } else {
            p->air_atck = 0x11;
            pl_sjump_ret(p);
        }
        break;
    case 5:
        p->routine_no[2] = STRIKE_PULL;
        pl_char_set(p, PL30_SET_SPEC, CHR_ROW(strike_pull_tbl, v));
        [[fallthrough]];
    case STRIKE_PULL:
        p->push_off = 2;
        // The pull lasts until strike_back is raised. It is already set when no limb could be
        // made, so the pull then ends on its first frame.
        if (!l->strike_back) {
            pl_char_move(p);
            break;
        }
        p->routine_no[2] = 7;
        pl_char_set(p, PL30_SET_SPEC, CHR_ROW(strike_back_tbl, v));
        // Copies the saved position back as it is, so any error built up along the way is dropped.
        for (int i = 0; i < 3; i++) p->pos[i] = l->strike_pos[i];
        [[fallthrough]];
    case 7:
        if (!(pl_char_move(p) & 0x80)) break;
        chr_land(p, 0, LAND_BARE);
        pl_stand_ret(p);
        break;
    default:
        chr_index_fault("strike_jmp", p->routine_no[2], 8, true);
        chr_neutral(p);
        break;
    }
}

/* The ground hyper: its two attack objects on the flash, kept while the animation's active
   frames run. */
static void destroyer_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    // The phase moves on before the hyper start is tried, so a start that is turned down still
    // plays the animation to its end, without the attack objects.
    p->routine_no[2]++;
    if (!chr_hyper_start(p, 0.0f, 171.42856f, 1)) return;
    shl30_00_set(p);
}
static void destroyer_end(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    // The top three bits must be exactly 100: 0x9F keeps the hyper alive, while 0xA0 closes it.
    if ((p->frame.cancel & 0xE0) == 0x80)
        chr_hyper_keep(p);
    else
        chr_hyper_close(p);
}
static ChrFn* const destroyer_jmp[] = {destroyer_init, destroyer_move, destroyer_end};
static void sp_destroyer(PlayerWork* p)
{
    CHR_PICK(destroyer_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The air hyper: a grabbing dash, then the head at the caught opponent. */
static bool jd_keeps(u8 ph)
{
    // The phases that end the hyper, the miss and the slam's recovery, must stay off this list, or
    // it would be kept and closed on the same frame.
    return ph <= 2 || ph == 5 || ph == 6 || (ph >= 10 && ph <= 12);
}
static void sp_jdestroyer(PlayerWork* p)
{
    Local* l = local(p);
    /* A new air hyper starts with its dash; the check cleared routine byte 2. */
    if (p->routine_no[2] == 0 && p->routine_no[3] == 0) {
        p->routine_no[2] = JD_DASH_INIT;
        p->routine_no[3] = 1;
    }
    const u8 ph = p->routine_no[2];
    if (jd_keeps(ph)) chr_hyper_keep(p);
    switch (ph) {
    case JD_DASH_INIT:
        p->routine_no[2]++;
        pl_dir_set(p);
        chr_speeds_clr(p);
        p->acc[0] = p->acc[1] = 0.0f;
        chr_arm(p, PL30_ATCK_JDASH);
        pl_char_set(p, PL30_SET_HYPER, PL30_HY_DASH);
        break;
    case 10: {
        const u8 moved = pl_char_move(p);
        if (!(p->frame.flag & 1) && !(moved & 0x80)) break;
        p->frame.flag = 0;
        p->routine_no[2]++;
        p->spd[0] = chr_fwd(p, 20.0f);
        // The count is lowered before the test, so 16 lets 16 frames move. At 20 a frame that is a
        // reach of 320 before the dash gives up.
        p->timer = 16;
        chr_hyper_start(p, 0.0f, 171.42856f, 1);
        break;
    }
    case 11:
        if (!p->hit_flag) {
            if (--p->timer < 0) {
                p->routine_no[2] = 13;
                pl_char_set(p, PL30_SET_HYPER, PL30_HY_DASH_END);
                break;
            }
            pl_char_move(p);
            chr_motion(p);
            break;
        }
        // The dash touched but could not hold, so the fighter bounces up and slightly back before
        // recovering.
        if (!pl_sp_catch_ck(p)) {
            p->routine_no[2] = 13;
            p->spd[1] = 12.857142f;
            p->acc[1] = -0.8035714f;
            p->spd[0] = chr_fwd(p, -1.6666666f);
            pl_char_set(p, PL30_SET_HYPER, PL30_HY_DASH_END);
            break;
        }
        p->routine_no[2] = 12;
        pl_char_set(p, PL30_SET_HYPER, PL30_HY_DASH_HIT);
        // The victim is moved to a fixed place in front, 106.67 ahead and 17.14 up, so the hit
        // animation lines up from any contact distance. Either pointer may be null, and then
        // nothing is moved.
        if (HitWork* h = hit_w(p)) {
            if (Work* v = h->hit_wk) {
                v->pos[0] = p->pos[0] + chr_fwd(p, 106.66666f);
                v->pos[1] = p->pos[1] + 17.142857f;
            }
        }
        break;
    case 12:
        // Jumps straight to the head's start, so no frame is lost between the two animations.
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = 0;
            goto init;
        }
        chr_trigger_arm(p, 0);
        break;
    case 13:
        if (pl_char_move(p) & 0x80) {
            p->spd[0] = p->acc[0] = 0.0f;
            // After a dash that missed, the fighter hung still and drops from rest. After a bounce
            // the vertical speed carries on into the jump.
            if (!p->hit_flag) p->spd[1] = 0.0f;
            pl_jump_ret(p);
            break;
        }
        if (p->hit_flag) chr_motion(p);
        break;
    case 0:
    init:
        // The head is always variant 2 here. Its animation lies 4 past the first one and its miss
        // 5 past, as 24 and 25 follow 20 in the air tables.
        p->routine_no[2] = 1;
        l->coil_no = 2;
        p->sw_lv = 2;
        pl_char_set(p, PL30_SET_SPEC, PL30_SP_JCOIL + 4);
        break;
    case 1:
        head_throw(p);
        break;
    case 2:
        pl_char_move(p);
        break;
    case 3:
        chr_hyper_close(p);
        p->routine_no[2]++;
        p->hit_class[1] = 0x80;
        p->strike_safe = 0;
        pl_char_set(p, PL30_SET_SPEC, PL30_SP_JCOIL + 5);
        [[fallthrough]];
    case 4:
        if (!(pl_char_move(p) & 0x80)) break;
        scr_excep_clr();
        chr_speeds_clr(p);
        p->acc[0] = 0.0f;
        p->acc[1] = -0.8035714f;
        pl_jump_ret(p);
        break;
    // No lever or button is read: a grab goes directly into one fixed slam, code 8, with SLAM_AIR
    // in place of the button.
    case COIL_HOLD:
        p->hit_class[0] = 0;
        p->throw_safe = 3;
        scr_excep_set(p, 1, 1);
        p->param = SLAM_AIR;
        l->coil_no = 8;
        l->slam_over = 0;
        pl_char_set(p, PL30_SET_HYPER, PL30_HY_SLAM);
        p->routine_no[2] = COIL_ACT;
        pl_char_move(p);
        break;
    case COIL_ACT:
        p->hit_class[0] = 0;
        p->throw_safe = 3;
        // As in the head specials, the end is just flagged and the next phase is set from outside.
        if (pl_char_move(p) & 0x80) l->slam_over = 1;
        break;
    case COIL_END_SET:
        // The hyper is closed before the recovery starts, and again on each recovery frame.
        chr_hyper_close(p);
        p->hit_class[0] = 0;
        p->throw_safe = 3;
        p->hit_class[1] = 0x80;
        p->strike_safe = 0;
        pl_char_set(p, PL30_SET_HYPER, PL30_HY_END);
        p->routine_no[2]++;
        [[fallthrough]];
    case 8:
        chr_hyper_close(p);
        p->hit_class[0] = 0;
        p->throw_safe = 3;
        if (!(pl_char_move(p) & 0x80)) break;
        scr_excep_clr();
        chr_speeds_clr(p);
        p->acc[0] = p->acc[1] = 0.0f;
        pl_jump_ret(p);
        break;
    case 14:
        break;
    default:
        chr_index_fault("jdestroyer_jmp", ph, 15, true);
        chr_neutral(p);
        break;
    }
}

/* The burrow: its object comes up and clears the wait; with none made it ends at once. */
static void sp_burrow(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_arm(p, PL30_ATCK_BURROW);
        pl_char_set(p, PL30_SET_SPEC, PL30_SP_BURROW);
        // With a burrow the timer starts at -1, and counting down takes it away from 0, so it
        // doesn't end the wait by itself soon. Without one it is 0 and the ending starts on this
        // frame.
        p->timer = shl30_02_set(p, G_BURROW, 1) ? static_cast<s16>(-1) : static_cast<s16>(0);
    }
    if (p->routine_no[3] == 0) {
        /* The animation's end stands for the flag the burrow surfaces on, when the data never
           gives it: the wait would otherwise run its whole count. */
        if (pl_char_move(p) & 0x80) {
            const Work* b = chr_obj_find(1, shl30_02_main, p);
            // The wait is cut at the animation's end if the burrow is gone or still in its first
            // step. One that is further on clears the timer itself.
            if (!b || b->routine_no[1] == 0) p->timer = 0;
        }
        // Checked after the cut above, so a wait ended there moves on within the same frame.
        if (p->timer == 0) {
            p->routine_no[3] = 1;
            pl_char_set(p, PL30_SET_SPEC, PL30_SP_BURROW_END);
        } else {
            p->timer--;
        }
        return;
    }
    chr_play_stand(p);
}
static void counter(PlayerWork* p, u8 no, u8 atck)
{
    // Both counters share this body. Set-up and the first animation step happen on one frame, and
    // the move ends in a stand.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL30_SET_SPEC, no);
        chr_arm(p, atck);
    }
    chr_play_stand(p);
}
static void sp_counter_a(PlayerWork* p)
{
    counter(p, PL30_SP_COUNTER_A, PL30_ATCK_COUNTER_A);
}
static void sp_counter_g(PlayerWork* p)
{
    counter(p, PL30_SP_COUNTER_G, PL30_ATCK_COUNTER_G);
}
static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}
static void sp_snapback(PlayerWork* p)
{
    // Done on the first frame alone and before the common code, which may change the phase.
    if (p->routine_no[2] == 0) chr_sp_stand_set(p);
    chr_sp_snapback(p, &snap);
}

/* ---- the air dash (slot 21): a rise forward, cut by a new back press, landed on the floor -- */
static void air_dash_end_fall(PlayerWork* p)
{
    // Sideways motion is dropped but the vertical speed is left, so a dash cut while rising still
    // rises a little before it falls.
    p->spd[0] = p->acc[0] = 0.0f;
    p->acc[1] = -0.8035714f;
    pl_jump_ret(p);
}
static s32 pl30_air_dash(PlayerWork* p)
{
    // Tested before the phases, so a new back press cuts the dash at any point, even on its first
    // frame.
    if (p->sw_mnew & C_B) {
        air_dash_end_fall(p);
        return 0;
    }
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->spd[1] = 4.285714f;
        // Half the gravity used elsewhere in these moves. The rise lasts about 10.7 frames, and
        // the dash would be back at its starting height after about 21.
        p->acc[1] = -0.4017857f;
        p->acc[0] = 0.0f;
        p->spd[0] = chr_obj_fwd(p, 13.333333f);
        pl_char_set(p, PL30_SET_DASH, PL30_AIR_DASH);
        [[fallthrough]];
    case 1:
        // The speeds are already set, but nothing moves until the take-off's flag clears, since
        // chr_motion is first called in the next phase.
        if (chr_flag_held(p, pl_char_move(p))) break;
        p->routine_no[2] = 2;
        break;
    case 2: {
        chr_motion(p);
        const u8 moved = pl_char_move(p);
        // Landing is tested before the end of the dash, so on a frame with both the fighter stands
        // up and doesn't go on to the hang.
        if (p->pos[1] <= p->floor_y) {
            chr_land(p, 0);
            pl_stand_ret(p);
            break;
        }
        // Uses the result saved above, because a second pl_char_move would advance the animation
        // twice in one frame.
        if (!chr_sig_or_end(&p->frame.flag, moved)) break;
        p->routine_no[2] = 3;
        p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
        p->acc[1] = -0.8035714f;
        break;
    }
    // The fighter hangs here: gravity is set but not applied until the animation ends and the jump
    // takes over.
    case 3:
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
        break;
    default:
        chr_index_fault("air_dash_jmp", p->routine_no[2], 4, true);
        // Falls back to a jump and not to a stand, since the fighter may be well above the floor.
        pl_jump_ret(p);
        break;
    }
    return 0;
}
} /* namespace pl30 */

// The one function here with outside linkage. The rest is reached through the table that it copies
// into the player's work.
void pl30_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl30::pl30_tbl);
}
} /* namespace GAME_NS */
