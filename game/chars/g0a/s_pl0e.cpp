/* Character 0x0E's move file: its handler table, the web hyper's blink upkeep, its commands
   and the order it checks them in, normal attacks, launcher, dashes, throws, tag-in kick,
   team slots, taunt and snapback, then its special moves (the claw leap, the rush, the web
   throw, the heavy assist strike), its hyper combos (the web, the bite chain), and its
   entrance and poses. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/pl0e_dat.h"
#include "game/effect.h"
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
#include "game/work.h"

namespace GAME_NS {
namespace pl0e {
// These are declared ahead of their bodies because the handler table just below has to name every
// one of them.
static s32 pl0e_main(PlayerWork* p);
static s32 pl0e_com_ck(PlayerWork* p);
static s32 pl0e_atck_set(PlayerWork* p);
static s32 pl0e_atck(PlayerWork* p);
static s32 pl0e_dash(PlayerWork* p);
static s32 pl0e_noki(PlayerWork* p);
static s32 pl0e_appear(PlayerWork* p);
static s32 pl0e_win(PlayerWork* p);
static s32 pl0e_sp_atck(PlayerWork* p);
static PlayerWork* pl0e_catch_ck(PlayerWork* p);
static void pl0e_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl0e_catch(PlayerWork* p);
static void pl0e_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl0e_delay_ck(PlayerWork* p);
static s32 pl0e_t_kick(PlayerWork* p);
static s32 pl0e_upper(PlayerWork* p);
static s32 pl0e_sp_unison(PlayerWork* p);
static s32 pl0e_sp_assist(PlayerWork* p);

// A handler's place in this table is its meaning: the slot number beside it is what a caller asks
// for, so a row added or dropped in the middle would shift every later handler onto the wrong job.
// An unused slot stays as a null entry to hold its place.
static PlTblFn* const pl0e_tbl[PLT_USED] = {
    PLT_FN(pl0e_main),      /*  0 */
    PLT_FN(pl0e_com_ck),    /*  1 */
    PLT_FN(pl0e_atck_set),  /*  2 */
    PLT_FN(pl0e_atck),      /*  3 */
    PLT_FN(pl0e_dash),      /*  4 */
    PLT_FN(pl0e_noki),      /*  5 */
    PLT_FN(pl0e_appear),    /*  6 */
    PLT_FN(pl0e_win),       /*  7 */
    PLT_FN(pl0e_sp_atck),   /*  8 */
    PLT_FN(pl0e_catch_ck),  /*  9 */
    PLT_FN(pl0e_catch_set), /* 10 */
    PLT_FN(pl0e_catch),     /* 11 */
    PLT_FN(pl0e_hold),      /* 12 */
    PLT_FN(pl0e_delay_ck),  /* 13 */
    PLT_FN(pl0e_t_kick),    /* 14 */
    PLT_FN(pl0e_upper),     /* 15 */
    PLT_FN(pl0e_sp_unison), /* 16 */
    PLT_FN(pl0e_sp_unison), /* 17 pl0e_sp_gattai: the same */
    PLT_FN(pl0e_sp_assist), /* 18 */
    PLT_FN(pl0e_sp_assist), /* 19 pl0e_sp_zero: the same */
    nullptr,                /* 20 */
    PLT_FN(pl0e_web_swing), /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* The web hyper's blink lasts one frame: the colour goes back. */
static s32 pl0e_main(PlayerWork* p)
{
    // Any nonzero mark counts. web_rise writes 1 when it starts and 0xFF on the frame its flash
    // ends, and the next call after either one clears the mark and puts colour 0 back.
    Local* l = local(p);
    if (!l->web_blink) return 0;
    l->web_blink = 0;
    pl_color_set(p, 0);
    return 0;
}
} /* namespace pl0e */

using namespace pl0e;

void pl0e_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl0e_tbl);
}

namespace pl0e {
// Each value is a row number in pl_sp_tbl, where pl0e_sp_atck looks up p->sp_no, so changing a
// number here means moving its row there. SP_COUNT is that table's length.
enum {
    SP_FANG = 0,
    SP_CHOUHATSU = 5,
    SP_GAMMA = 6,
    SP_SNAPBACK = 7,
    SP_COUNT = 8,
};

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_fang = com_nml(3, 0, SP_FANG, {C_D, C_DF, C_F, C_P});
static constexpr auto com_rush = com_nml(3, COM_GROUND, SP_RUSH, {C_D, C_DF, C_F, C_K});
static constexpr auto com_webthrow =
    com_nml(5, COM_GROUND, SP_WEBTHROW, {C_F, C_DF, C_D, C_DB, C_B, C_P});
// This is com_fang's motion with the same punch, and com_bite repeats com_rush's with a kick. Only
// the COM_ALL and COM_HYPER flags tell the hypers from the special moves, which is why their place
// in com_rows matters.
static constexpr auto com_web =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_WEB, {C_D, C_DF, C_F, C_P});
static constexpr auto com_bite =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_BITE, {C_D, C_DF, C_F, C_K});
// The sizes pin the layout of a command definition: four steps give 16 bytes and six give 20,
// which fits an eight-byte head followed by two bytes a step.
static_assert(sizeof com_fang == 16 && sizeof com_webthrow == 20);
enum { ST_FANG = 1, ST_RUSH = 2, ST_WEBTHROW = 3, ST_WEB = 4, ST_BITE = 5, ST_AIR_DASH = 13 };

// The hypers stand ahead of the special moves whose motions they share, web before fang and bite
// before rush. Put lower down, a hyper's input would meet the plainer command first. The two
// hypers ask for 1 in the gauge column and the special moves for 0.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_web, ST_WEB, SP_WEB, SP_WEB, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_bite, ST_BITE, SP_BITE, SP_BITE, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_webthrow, ST_WEBTHROW, SP_WEBTHROW, SP_WEBTHROW, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_fang, ST_FANG, SP_FANG, SP_FANG, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_rush, ST_RUSH, SP_RUSH, SP_RUSH, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
// Just the two hypers can be used here. They keep the definitions, state numbers and gauge cost
// they have in com_rows, but carry rule 0 in place of ROW_SW_SET.
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_web, ST_WEB, SP_WEB, SP_WEB, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_bite, ST_BITE, SP_BITE, SP_BITE, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL0E_SET_CMD, PL0E_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
// One record serves both halves of the snapback: snapback_ck reads it to accept the input and
// sp_snapback reads it to play the move, so an edit here changes both together.
static const ChrSnap snap = {SP_SNAPBACK,
                             PL0E_ATCK_SNAPBACK,
                             PL0E_SET_SPEC,
                             PL0E_SP_SNAPBACK,
                             {-23.333332f, 171.42856f},
                             0.0f,
                             0,
                             0,
                             nullptr,
                             nullptr,
                             0x16,
                             0x01};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
}
// These checks are whole functions instead of rows in the table. com_list hands them to chr_com_ck
// beside the rows, each list with a count taken from its own size, so an added entry is counted
// without further edits.
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck, air_dash_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl0e_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl0e_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */
/* The standing kicks' second hits: a frame that names an attack arms the kick's own. */
static void mk_move(PlayerWork* p)
{
    chr_nml_rehit(p, PL0E_ATCK_MK2);
}
static void hk_move(PlayerWork* p)
{
    chr_nml_rehit(p, PL0E_ATCK_HK2);
}
/* The heavy jump attacks: a frame that names an attack arms that one. */
static void jump_heavy_move(PlayerWork* p)
{
    // Bit 0x80 in pl_char_move's result is the end of the animation, here and in the moves below.
    // The early return keeps a finished jump attack from arming one more hit after pl_jump_ret has
    // taken over.
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    chr_trigger_arm(p, 0);
}

// The table is the standard one with four move functions replaced. The indexes read as posture,
// punch (0) or kick (1), then strength, with the heavy attack at 2; rows not named here keep the
// standard behaviour.
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light_kick);
    t.row[NML_STAND][1][1].move = mk_move;
    t.row[NML_STAND][1][2].move = hk_move;
    t.row[NML_JUMP][0][2].move = jump_heavy_move;
    t.row[NML_JUMP][1][2].move = jump_heavy_move;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* A jump attack is never refused: a punch takes one from the punch allowance while it lasts,
   a kick takes nothing. */
static s32 pl0e_atck_set(PlayerWork* p)
{
    // Types 1 and 2 are the jump attacks, and they start directly. Every other type goes through
    // chr_atck_set, which may apply its own conditions first.
    if (p->atck_type != 1 && p->atck_type != 2) return chr_atck_set(p, &nml_tbl);
    chr_nml_start(p, &nml_tbl, chr_nml_row(p, &nml_tbl));
    // The punch allowance is the low four bits of air_atck. Subtracting only while they are
    // nonzero means the borrow can't reach the high bits: 0x21 becomes 0x20, and 0x20 then stays
    // as it is while the punch still comes out.
    if (!p->atck_kick && (p->air_atck & 0x0F)) p->air_atck = static_cast<u8>(p->air_atck - 1);
    return 0;
}
static s32 pl0e_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL0E_SET_CMD, PL0E_CMD_UPPER, PL0E_ATCK_UPPER, 0x15, 5, 0};
static s32 pl0e_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes --------------------------------------------------------------------------------
   The dash is a braking run of 24 frames once the start-up's flag is clear, on the second
   timer, standing at its end; the back dash brakes for 24 frames from its first, then plays
   its stop unmoving. Run speed, braking, frames; stop speed, braking, animation; wait; rule. */
static const ChrDash dash_tbl[2] = {
    {15.833333f, -0.3125f, 24, 0.0f, 0.0f, 0, 0, 1, DASH_TIMER2 | DASH_RUN_STAND},
    {-15.833333f, 0.4017857f, 24, 0.0f, 0.4017857f, PL0E_SET_DASH, PL0E_NOKI_STOP, 0,
     DASH_RUN_NOW | DASH_STOP_ACC | DASH_END | DASH_END_HOLD | DASH_END_CLR},
};
// Braking doesn't bring the run to rest: 24 frames at 0.3125 take 7.5 off the starting 15.83, so
// about 8.33 is left when the run ends and the character stands.
static s32 pl0e_dash(PlayerWork* p)
{
    return chr_dash(p, &dash_tbl[0]);
}
// The signs are reversed because this run goes backward: 24 frames at 0.4017857 bring -15.83 up to
// about -6.19. The stop then begins from its own speed of 0, which is why it does not slide.
static s32 pl0e_noki(PlayerWork* p)
{
    return chr_dash(p, &dash_tbl[1]);
}

/* ---- throws ---------------------------------------------------------------------------------
   A punch throws on the ground (kind 0, the web wrap) and in the air (kind 2), a kick only on
   the ground (kind 1); a crouch never throws. Kind 3 is the web throw's grab (0xC3). */
enum { TH_P, TH_K, TH_AIR, TH_WEB, TH_KINDS = 5 };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 0.0f},
};
// Rows are indexed by throw kind and there are just three, so pl0e_catch_set has to turn away
// kinds 3 and 4 before it reads this table.
static const ChrStdCatchSet catch_sets[3] = {
    {5, PL0E_SET_THROW, PL0E_TH_P, CS_GAUGE, {-146.66666f, 188.57143f}, {0.0f, 0.0f}},
    {5, PL0E_SET_THROW, PL0E_TH_K, CS_GAUGE, {-173.33333f, 188.57143f}, {0.0f, 0.0f}},
    {5, PL0E_SET_THROW, PL0E_TH_AIR, CS_GAUGE, {-173.33333f, 222.85713f}, {0.0f, 0.0f}},
};

static PlayerWork* pl0e_catch_ck(PlayerWork* p)
{
    // A null result means no throw. Besides not crouching, the player must be holding the lever in
    // one of the two directions in mask 0x0C00, so a button pressed with the lever at rest stays a
    // normal attack.
    if (p->posture == 1 || !(p->atck_lever & 0x0C00)) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static void pl0e_catch_set(PlayerWork* p, PlayerWork* v)
{
    // The kind is the low six bits; the top two are flags. The web throw's 0xC3 therefore gives
    // kind 3, which passes the range check and leaves at the next test.
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false);
        return;
    }
    if (kind > TH_AIR) return; /* the grabs set nothing up here */
    // The slam turns the thrower when the lever is forward, the two punch throws when it is back.
    // The turn comes before the row is applied, so std_catch_set_row already works with the new
    // facing.
    if (p->atck_lever & (kind == TH_K ? C_F : C_B)) {
        chr_turn(p, TURN_SHOWN);
    }
    std_catch_set_row(p, v, &catch_sets[kind]);
    // Both bytes must start at 0, because ground_catch_flag and jump_p_catch treat step 0 as their
    // set-up frame.
    p->routine_no[2] = p->routine_no[3] = 0;
}

// The dust takes its x and z from the victim but its height from the floor, so it lies on the
// ground even when the body is held above it.
static void slam_dust(const PlayerWork* v)
{
    const f32 at[3] = {v->pos[0], v->floor_y, v->pos[2]};
    land_dust_set(at, v->side);
}
static void throw_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    pl_dir_set(p);
    pl_stand_ret(p);
}

/* The ground throws' frames up to the flag: no motion at the start, throw_end once past it.
   1 on the frame of the flag (routine byte 2 then 2). */
static s32 ground_catch_flag(PlayerWork* p)
{
    // The result is 1 on a single call, so a caller can put its blow right after the test without
    // a guard of its own. Byte 2 goes from 0 to 1 to 2; the set-up call also plays its first
    // frame, and once at 2 this function finishes the throw by itself.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
    }
    if (p->routine_no[2] > 1) {
        throw_end(p);
        return 0;
    }
    // The end of the animation counts as the flag, so an animation that never raises one still
    // reaches the blow instead of holding the victim forever.
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return 0;
    p->routine_no[2] = 2;
    return 1;
}

/* Kind 0: the victim wrapped in the web, or thrown away once it has no vitality left. */
static void nml_p_catch(PlayerWork* p)
{
    if (!ground_catch_flag(p)) return;
    PlayerWork* v = chr_victim(p);
    if (!v) {
        scr_excep_clr();
        // pl0e_catch sets throwing again before every call, so a throw that breaks off here has to
        // clear it by hand before standing.
        p->throwing = 0;
        pl_stand_ret(p);
        return;
    }
    chr_catch_blow(p, v, PL0E_ATCK_THROW);
    // Vitality is read after the blow, so what the blow leaves decides the outcome: a victim still
    // above 0 is wrapped, and one at 0 or less is sent off facing the thrower, with posture 2 for
    // the air.
    if (v->vital <= 0) {
        pl_dir_set(p);
        v->throw_kind = 1;
        // The exclusive or with 1 gives the opposite side: a thrower on 0 leaves the victim on 1,
        // and the reverse.
        v->face = static_cast<u8>(p->face ^ 1);
        v->facing = static_cast<s16>(p->facing ^ 1);
        v->posture = 2;
        scr_excep_clr();
        p->throwing = 0;
        pl_stand_ret(p);
        return;
    }
    pls0e_04_set(p, v, WRAP_WEB);
    pls0e_04_set(p, v, WRAP_PIECE);
    scr_excep_clr();
}

/* Kind 1: the slam to the floor. */
static void nml_k_catch(PlayerWork* p)
{
    if (!ground_catch_flag(p)) return;
    PlayerWork* v = chr_victim(p);
    // With no victim the slam just restores the screen. Byte 2 is already 2, so the next calls
    // play the rest of the animation and throw_end stands the character up.
    if (!v) {
        scr_excep_clr();
        return;
    }
    // The attack number is the base plus the throw kind: the wrap uses PL0E_ATCK_THROW itself, the
    // slam adds 1 and the air throw adds 2, so the three must stay next to each other in that
    // order.
    chr_catch_release(p, v, PL0E_ATCK_THROW + 1, 11, 2);
    v->face = p->face;
    v->facing = p->facing;
    slam_dust(v);
    catch_se_req(p);
    scr_quake_set(1);
}

/* Kind 2: down with the victim, the slam, and a leap back off it. */
static void jump_p_catch(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        // The fall opens with a short lift: 4.29 upward less 1.61 a frame is still about 1.07
        // after two frames and about -0.54 after three. No sideways speed is given, so the pair
        // drops straight down.
        p->spd[1] = 4.2857141f;
        p->acc[1] = -1.6071428f;
        p->spd[0] = p->acc[0] = 0.0f;
        [[fallthrough]];
    case 1:
        if (p->routine_no[3] == 0) {
            pl_char_move(p);
            chr_motion_y(p);
            // Height grows upward, and standing exactly on floor_y still counts as airborne. Only
            // a position below it ends the fall, and the slam then waits for the landing animation
            // to finish.
            if (p->pos[1] >= p->floor_y) return;
            p->routine_no[3] = 1;
            chr_land(p, 0, LAND_STOP_Y);
            pl_char_set(p, PL0E_SET_THROW, PL0E_TH_AIR_LAND);
            return;
        }
        if (!(pl_char_move(p) & 0x80)) return;
        if (PlayerWork* v = chr_victim(p)) {
            chr_catch_release(p, v, PL0E_ATCK_THROW + 2, 2, 2);
            v->face = p->face;
            v->facing = p->facing;
            slam_dust(v);
            catch_se_req(p);
            scr_quake_set(2);
        } else {
            scr_excep_clr();
        }
        // The leap back follows whether or not a victim was found, so a broken throw still leaves
        // the air throw by its normal way out.
        p->routine_no[2] = 2;
        p->routine_no[3] = 0;
        p->posture = 2;
        // Forward speed is negative here, so the character drifts backward while the small
        // positive acceleration slows it. Rising at 18.75 against 0.87 a frame, the leap peaks
        // after about 21 frames.
        p->spd[0] = chr_fwd(p, -5.0f);
        p->acc[0] = chr_fwd(p, 0.0390625f);
        p->spd[1] = 18.75f;
        p->acc[1] = -0.87053567f;
        pl_char_set(p, PL0E_SET_THROW, PL0E_TH_AIR_BACK);
        return;
    default:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] >= p->floor_y) return;
        chr_land(p, 0, LAND_STOP);
        pl_stand_ret(p);
        return;
    }
}

static void catch_dummy(PlayerWork*) {}
// Kinds 3 and 4 do nothing here. For the web throw, sp_webthrow runs the catch from its own steps
// and only borrows the kind number.
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_p_catch, catch_dummy,
                                           catch_dummy};
static s32 pl0e_catch(PlayerWork* p)
{
    // This is set before the handler runs, not after, so that a handler which ends the throw can
    // clear it and have that last.
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, catch_dummy)(p);
    return 0;
}

static void hold_pos(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
/* The web throw's victim: the line's holder places it until the slams start. */
static void hold_web(PlayerWork* p, PlayerWork* v)
{
    // The step tested is the victim's, not the thrower's. While it is 0 this sets only wall_off
    // and leaves the position alone, so two owners never place the victim in the same frame.
    if (v->routine_no[2] == 0) {
        v->wall_off = 2;
        return;
    }
    catch_pos_set(p, v);
}
// The row comes from the victim's throw_attr, so a catch must write the kind on the victim as well
// as on the thrower, as webthrow_wait does. std_hold_none is the fallback for a kind without a
// row.
static ChrHoldFn* const hold_jmp[4] = {hold_pos, hold_pos, hold_pos, hold_web};
static void pl0e_hold(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(hold_jmp, v->throw_attr & 0x3F, std_hold_none)(p, v);
}

/* ---- tag-in kick and team slots -------------------------------------------------------------- */

static void t_kick_land(PlayerWork* p)
{
    // The last argument picks the variant of this effect: 2 for the tag-in landing, 1 for the
    // taunt and 0 for the web throw's release.
    pls0e_06_set(p, 2);
}
static const ChrTKick t_kick = {30.0f,        0.20833333f,
                                -0.8035714f,  PL0E_ATCK_T_KICK,
                                PL0E_SET_CMD, PL0E_CMD_T_KICK,
                                PL0E_SET_CMD, PL0E_CMD_T_KICK_LAND,
                                nullptr,      0,
                                0.0f,         0.0f,
                                t_kick_land};
static s32 pl0e_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* The bite for every team hyper; an assist by type: the claw leap and the rush light, the
   heavy strike heavy. */
static const ChrTeam team = {{SP_BITE, SP_BITE, SP_BITE},
                             {SP_FANG, SP_RUSH, SP_GAMMA},
                             {TEAM_LIGHT, TEAM_LIGHT, TEAM_HEAVY}};
static s32 pl0e_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl0e_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- special moves -----------------------------------------------------------------------------
 */

static bool below_floor(const PlayerWork* p)
{
    // The comparison is strict, so a move still exactly at floor height carries on and lands only
    // once it has passed through.
    return p->pos[1] < p->floor_y;
}

/* The claw leap: the start attack until it connects, then the frames' own attacks. */
static const f32 fang_spd[2][2][2] = {
    {{6.6666665f, 12.857142f}, {16.666666f, 21.42857f}}, /* ground: light, heavy */
    {{5.0f, 2.142857f}, {13.333333f, 15.0f}},            /* air */
};
enum { FANG_INIT, FANG_JUMP, FANG_MOVE, FANG_LAND };
// Byte 2 steps from set-up through the wind-up and the flight to the landing. The strength is read
// on every call and used to index two-entry speed rows and to offset animation numbers, so it must
// be 0 or 1.
static void sp_fang(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case FANG_INIT:
        p->routine_no[2] = FANG_JUMP;
        // This timer is a flag and not a count: 1 means the start attack has not connected yet.
        // FANG_MOVE clears it on the first hit.
        p->timer = 1;
        chr_speeds_clr(p);
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        if (p->posture == 2) {
            chr_arm(p, PL0E_ATCK_FANG_AIR);
            pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_FANG_AIR + lv);
        } else {
            chr_land(p, 0, LAND_BARE);
            pl_sp_ef_set(p);
            chr_arm(p, PL0E_ATCK_FANG);
            pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_FANG + lv);
        }
        return;
    case FANG_JUMP: {
        const u8 moved = pl_char_move(p);
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[2] = FANG_MOVE;
        // The posture is read before pl_air_set puts the character in the air, since the speed row
        // and the first effect depend on where the leap began.
        const bool air = p->posture == 2;
        if (!air) pls0e_00_set(p, 1, 0);
        p->pos[0] += chr_fwd(p, 53.333332f);
        // Gravity is the same for all four versions, so upward speed alone sets the height. From
        // the ground the light leap rises for 12.86 / 1.607 = 8 frames and the heavy one for about
        // 13; in the air the light one peaks after little more than 1.
        p->spd[0] = chr_fwd(p, fang_spd[air][lv][0]);
        p->spd[1] = fang_spd[air][lv][1];
        p->acc[0] = 0.0f;
        p->acc[1] = -1.6071428f;
        pls0e_00_set(p, 0, 0);
        pl_voice_req(p, 0x14);
        pl_air_set(p);
        return;
    }
    case FANG_MOVE:
        p->push_off = 2;
        pl_char_move(p);
        if (p->timer) {
            if (p->hit_flag & HIT_RES_HIT) {
                p->timer = 0;
                // The frame's trigger is dropped on the frame of the hit, so an attack it named
                // while the start attack was still out is not armed on the next call. Arming
                // begins with triggers loaded after the hit.
                p->frame.trigger = 0;
            }
        } else {
            chr_trigger_arm(p, 0);
        }
        chr_motion(p);
        if (!below_floor(p)) return;
        p->routine_no[2] = FANG_LAND;
        chr_land(p, 1, LAND_STOP);
        p->push_off = 0;
        pl_land_ef_set(p);
        pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_FANG_LAND);
        return;
    default:
        // The signal is read only while the landing is still playing; once chr_play_stand reports
        // the move over, nothing more may be started from it.
        if (chr_play_stand(p)) return;
        if (chr_sig(p)) pls0e_00_set(p, 1, 0);
        return;
    }
}

/* The rush: the ground web runs out and back; rush_state says when it is home. */
enum { RUSH_INIT, RUSH_SHOT, RUSH_WAIT, RUSH_END };
// The character and the ground web meet only through l->rush_state. It is cleared to 0 at the
// start, and RUSH_WAIT holds the pose until it reads -1.
static void sp_rush(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case RUSH_INIT:
        p->routine_no[2] = RUSH_SHOT;
        chr_land(p, 0, LAND_BARE);
        l->rush_state = 0;
        pl_dir_set(p);
        pl_sp_ef_set(p);
        chr_speeds_clr(p);
        chr_arm(p, PL0E_ATCK_RUSH);
        pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_RUSH + lv);
        return;
    case RUSH_SHOT: {
        const u8 moved = pl_char_move(p);
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[2] = RUSH_WAIT;
        pl_gauge_add(p, 5);
        // The wait has no time limit, so when no web could be made the state is set to -1 here;
        // otherwise the character would stand waiting for something that never comes home.
        if (!pls0e_01_set(p)) l->rush_state = -1;
        return;
    }
    case RUSH_WAIT:
        pl_char_move(p);
        if (l->rush_state != -1) return;
        p->routine_no[2] = RUSH_END;
        pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_RUSH_END + lv);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The web throw: the line out; on a catch one slam, or two while the thrower's mash is
   pending at the end of the first; the release throws the victim away with the web. */
enum { WT_INIT, WT_MOVE, WT_END };
enum { WT_SHOT, WT_WAIT, WT_THROW, WT_RELEASE };
// Every way out of the throw without a release comes through here. Clearing byte 3 and moving byte
// 2 to WT_END leaves sp_webthrow with just the recovery to play.
static void webthrow_recover(PlayerWork* p)
{
    p->routine_no[2] = WT_END;
    p->routine_no[3] = 0;
    pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_WEBTHROW_END + chr_sw_lv(p));
}
static void webthrow_shot(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    if (!chr_sig_or_end(&p->frame.jump, moved)) return;
    p->routine_no[3] = WT_WAIT;
    // This is the longest the line may stay out with no result, counted down once a call by
    // webthrow_wait.
    p->timer2 = 360;
    p->sp_window = 16;
    pl_gauge_add(p, 5);
    shl0e_03_set(p);
    webthrow_ofs_set(p);
}
static void webthrow_wait(PlayerWork* p, Local* l)
{
    pl_char_move(p);
    webthrow_ofs_set(p);
    // The victim is looked up only when the state reports a catch, so an old victim can't be taken
    // for a new one while the line is still out.
    PlayerWork* v = l->webthrow_state > 0 ? chr_victim(p) : nullptr;
    if (v) {
        p->routine_no[3] = WT_THROW;
        p->throwing = 1;
        p->throw_attr = 0xC0 | TH_WEB;
        p->sp_lock = 3;
        // Both timers change meaning here. From now on timer means a second slam is pending and
        // timer2 that it has been used, so what is left of the 360 must go, or the first slam
        // would pass for the second.
        p->timer = p->timer2 = 0;
        v->wall_off = 2;
        v->throw_attr = 0xC0 | TH_WEB;
        hold_renda_set(v, 35);
        catch_renda_set(p, 20);
        scr_excep_set(p, 0, 5);
        pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_SLAM);
        webthrow_ofs_set(p);
        webthrow_ang_set(p);
        return;
    }
    if (p->timer2 > 0) p->timer2--;
    // A nonzero state ends the wait at once, including a catch whose victim could not be found. At
    // 0 the wait runs until timer2 is spent, on the 360th call.
    if (l->webthrow_state != 0 || p->timer2 <= 0) webthrow_recover(p);
}
static void webthrow_throw(PlayerWork* p, Local* l)
{
    p->throwing = 1;
    p->sp_lock = 3;
    webthrow_ang_set(p);
    PlayerWork* v = chr_victim(p);
    if (!v) {
        l->webthrow_state = -1;
        scr_excep_clr();
        webthrow_recover(p);
        return;
    }
    // A cue frame ends the call after the blow: the mash checks and the animation wait for the
    // next call. The pending flag picks between the two slam attacks.
    if (chr_cue(p)) {
        chr_catch_blow(p, v, p->timer == 0 ? PL0E_ATCK_SLAM : PL0E_ATCK_SLAM2);
        slam_dust(v);
        catch_se_req(p);
        scr_quake_set(1);
        return;
    }
    // The victim's mash cancels a pending second slam and is then set up again. It is checked
    // before the thrower's, so if both succeed in one call the flag goes 1, 0, 1 and the thrower
    // keeps the slam.
    if (hold_renda_ck(v)) {
        p->timer = 0;
        hold_renda_set(v, 35);
    }
    if (p->timer == 0 && catch_renda_ck(p)) {
        p->timer = 1;
        catch_renda_set(p, 20);
    }
    if (pl_char_move(p) & 0x80) {
        // At most two slams can happen. With (timer, timer2) at (1, 0) the pair becomes (0, 1) and
        // the slam plays again; at its end timer2 is 1, so the release follows whatever has been
        // mashed since.
        if (p->timer == 0 || p->timer2 != 0) {
            p->routine_no[3] = WT_RELEASE;
            v->routine_no[2]++;
            l->webthrow_state = -1;
            pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_RELEASE);
        } else {
            p->timer = 0;
            p->timer2 = 1;
            pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_SLAM);
        }
    }
    webthrow_ofs_set(p);
}
static void webthrow_release(PlayerWork* p, Local*)
{
    p->throwing = 1;
    webthrow_ang_set(p);
    const u8 moved = pl_char_move(p);
    // The state changes and the screen reset below happen with or without a victim, so losing one
    // during the release still leads to a normal recovery.
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2] = WT_END;
    p->routine_no[3] = 0;
    p->sp_lock = 1;
    if (PlayerWork* v = chr_victim(p)) {
        chr_let_go(p, v, 1, PL0E_ATCK_RELEASE);
        v->face = p->face;
        v->routine_no[2] = 0;
        v->wall_hit = 0;
    }
    scr_excep_clr();
    pls0e_06_set(p, 0);
}
typedef void SpFn(PlayerWork* p, Local* l);
static void webthrow_over(PlayerWork* p, Local*)
{
    webthrow_recover(p);
}
static SpFn* const webthrow_move_jmp[4] = {webthrow_shot, webthrow_wait, webthrow_throw,
                                           webthrow_release};
static void sp_webthrow(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case WT_INIT: {
        const u8 lv = chr_sw_lv(p);
        p->routine_no[2] = WT_MOVE;
        p->routine_no[3] = WT_SHOT;
        chr_land(p, 0, LAND_BARE);
        p->timer = 0;
        // The starting direction is 28 for the heavy version and 24 for the light. The glide's
        // target and current angle both start from it with a step of 0, so the line starts out
        // with no turn in progress.
        p->dir = lv ? 28 : 24;
        l->webthrow_state = 0;
        l->glide_target = l->glide_angle = p->dir;
        l->glide_step = 0.0f;
        chr_arm(p, static_cast<u8>(PL0E_ATCK_WEBTHROW + lv));
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_WEBTHROW + lv);
        return;
    }
    case WT_MOVE:
        CHR_PICK(webthrow_move_jmp, p->routine_no[3], webthrow_over)(p, l);
        return;
    default:
        throw_end(p);
        return;
    }
}

/* The heavy assist strike. */
static void sp_gamma(PlayerWork* p, Local*)
{
    // This strike has a single version: it reads no button strength and adds nothing to the gauge.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_BARE);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        chr_speeds_clr(p);
        chr_arm(p, PL0E_ATCK_GAMMA);
        pl_char_set(p, PL0E_SET_SPEC, PL0E_SP_GAMMA);
        return;
    }
    chr_play_stand(p);
}

/* ---- hyper combos ------------------------------------------------------------------------------
 */

/* The web hyper: up to the screen's centre, the web shot down, the dive and the bite, the
   fall; a web that missed falls back from the air. */
enum { WEB_RISE, WEB_ATCK, WEB_END };
// Byte 2 selects the phase through web_jmp and byte 3 the step within it. These are web_rise's
// steps and the next list is web_atck's; web_end reads byte 3 as 1 while falling and 0 once
// landed.
enum { WEB_INIT, WEB_FLASH, WEB_FLY };
enum { WEB_SHOT, WEB_WAIT, WEB_AIM, WEB_DIVE, WEB_BITE, WEB_FALL };
static void web_miss(PlayerWork* p, Local* l)
{
    chr_hyper_close(p);
    p->routine_no[2] = WEB_END;
    p->routine_no[3] = 1;
    l->web_hold = 0;
    scr_excep_set(p, 0, 13);
    chr_speeds_clr(p);
    // Gravity is set after the speeds are cleared, so the character drops straight down from rest.
    p->acc[1] = -0.9375f;
    pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_FALL);
}
static void web_rise(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case WEB_INIT:
        p->routine_no[3] = WEB_FLASH;
        chr_delay_freeze(p);
        chr_land(p, 0, LAND_BARE);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        chr_speeds_clr(p);
        chr_arm(p, PL0E_ATCK_WEB);
        scr_excep_set(p, 1, 13);
        // The distance to the middle of the screen is split over the 16 frames that timer counts.
        // With edges at 0 and 640 and the character at 160, that is (320 - 160) / 16 = 10 a frame.
        // The flash step does not move the character, so the figure still holds when the flight
        // starts.
        p->spd[0] = ((scr_work.left + scr_work.right) * 0.5f - p->pos[0]) / 16.0f;
        p->acc[0] = 0.0f;
        // The climb is matched to the same 16 frames: 16 times 0.8035714 is 12.857142, so the
        // upward speed is used up just as the centre is reached.
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.8035714f;
        p->timer = 16;
        p->timer2 = 0;
        l->web_catch = 0;
        l->web_blink = 1;
        pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_WEB);
        return;
    case WEB_FLASH: {
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        const u8 moved = pl_char_move(p);
        if (chr_flag_held(p, moved)) {
            // The low bit of timer2 flips on each held frame, giving colours 8, 1, 8, 1 and so on
            // until the flag lets go.
            const bool was = p->timer2 & 1;
            p->timer2 = static_cast<s16>(p->timer2 ^ 1);
            pl_color_set(p, was ? 1 : 8);
            return;
        }
        p->routine_no[3] = WEB_FLY;
        p->posture = 2;
        l->web_blink = 0xFF;
        pl_color_set(p, 1);
        return;
    }
    default:
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        p->push_off = 2;
        pl_char_move(p);
        chr_motion(p);
        if (--p->timer > 0) return;
        chr_freeze_clr(p);
        p->routine_no[2] = WEB_ATCK;
        p->routine_no[3] = WEB_SHOT;
        p->frame.time = 1;
        chr_speeds_clr(p);
        chr_hyper_start(p, -28.333332f, 147.85713f, 1);
        return;
    }
}
static void web_atck(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    switch (p->routine_no[3]) {
    case WEB_SHOT: {
        const u8 moved = pl_char_move(p);
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[3] = WEB_WAIT;
        l->web_hold = 1;
        /* a web the pool refused is a miss */
        if (!shl0e_01_set(p)) l->web_catch = -1;
        return;
    }
    case WEB_WAIT:
        // The pose is frozen while the web is out, as this step never advances the animation. A
        // negative web_catch is a miss, a positive one a catch, and 0 keeps waiting.
        if (l->web_catch < 0) {
            web_miss(p, l);
            return;
        }
        if (l->web_catch > 0) p->routine_no[3] = WEB_AIM;
        return;
    case WEB_AIM: {
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3] = WEB_DIVE;
        p->timer = 8;
        pl_dir_set(p);
        // The fighter the web caught is the target, with the opponent as a substitute. If there is
        // neither, the speeds stay at 0 and the dive runs its 8 frames on the spot.
        const PlayerWork* v = chr_fighter(l->caught);
        if (!v) v = p->opp;
        chr_speeds_clr(p);
        if (v) {
            // The dive aims 53.33 short of the target and covers the gap in the 8 frames set in
            // timer. A target 200 ahead gives (200 - 53.33) / 8, about 18.33 a frame. pl_dir_set
            // has already run, so the short side is judged from the new facing.
            p->spd[0] = (v->pos[0] + chr_fwd(p, -53.333332f) - p->pos[0]) / 8.0f;
            p->spd[1] = (v->pos[1] - p->pos[1]) / 8.0f;
        }
        pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_AIM);
        return;
    }
    case WEB_DIVE:
        p->push_off = 2;
        pl_char_move(p);
        chr_motion(p);
        if (--p->timer > 0) return;
        p->routine_no[3] = WEB_BITE;
        chr_arm(p, PL0E_ATCK_WEB_BITE);
        pl_dir_set(p);
        pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_BITE);
        return;
    case WEB_BITE: {
        const u8 moved = pl_char_move(p);
        if (p->frame.trigger) {
            // The first frame that names an attack is also the test of the bite armed after the
            // dive: if that bite has not hit by then, the rest is dropped and the character falls
            // as after a missed web.
            if (!(p->hit_flag & HIT_RES_HIT)) {
                web_miss(p, l);
                return;
            }
            chr_trigger_arm(p, 0x10);
        }
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[3] = WEB_FALL;
        scr_excep_set(p, 0, 13);
        p->acc[0] = 0.0f;
        p->spd[1] = 4.2857141f;
        p->acc[1] = -0.9375f;
        p->spd[0] = chr_fwd(p, 10.0f);
        p->pos[0] += chr_fwd(p, -53.333332f);
        pls0e_00_set(p, 0, 0); /* ended by its own check before it is drawn */
        return;
    }
    default:
        p->push_off = 2;
        pl_char_move(p);
        chr_trigger_arm(p, 0);
        chr_motion(p);
        if (!below_floor(p)) return;
        chr_hyper_close(p);
        p->routine_no[2] = WEB_END;
        // Byte 3 is 0 because the landing has already happened here, so web_end goes straight to
        // playing it out; web_miss leaves 1 to get the fall first.
        p->routine_no[3] = 0;
        chr_land(p, 1, LAND_BARE);
        l->web_hold = 0;
        pls0e_00_set(p, 1, 0);
        pl_land_ef_set(p);
        pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_LAND);
        return;
    }
}
static void web_end(PlayerWork* p, Local*)
{
    if (p->routine_no[3] == 0) {
        chr_play_stand(p);
        return;
    }
    pl_char_move(p);
    chr_motion(p);
    if (!below_floor(p)) return;
    // This takes the step from 1 to 0, so the following calls play the landing animation and then
    // stand.
    p->routine_no[3]--;
    chr_land(p, 0);
    pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_FALL_LAND);
}
static SpFn* const web_jmp[3] = {web_rise, web_atck, web_end};
static void sp_web(PlayerWork* p, Local* l)
{
    CHR_PICK(web_jmp, p->routine_no[2], web_end)(p, l);
}

/* The bite hyper: the ground web and the chain of bites; it waits for the chain, then 360
   frames, or for the ground web to come home. */
enum { BITE_START, BITE_WAIT, BITE_END };
enum { BITE_INIT, BITE_FLASH, BITE_SHOT };
static void bite_over(PlayerWork* p)
{
    p->routine_no[2] = BITE_END;
    p->routine_no[3] = 0;
    pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_CHAIN_END);
}
static void bite_start(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case BITE_INIT:
        p->routine_no[3] = BITE_FLASH;
        chr_land(p, 0, LAND_BARE);
        p->timer = 0;
        pl_color_set(p, 0);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        // The move needs three free work slots: two for the pls0e_02_set calls below and one for
        // the first bite made later by shl0e_02_set. With fewer it goes straight to its ending,
        // before the freeze begins.
        if (work_rest_cnt < 3) {
            bite_over(p);
            return;
        }
        chr_delay_freeze(p);
        pls0e_02_set(p, 0);
        pls0e_02_set(p, 1);
        l->bite_state = 0;
        l->bite_hits = 14;
        // Team moves 4 and 5 use a separate attack for the chain; every other value gets the
        // ordinary one.
        chr_arm(p, p->team_move == 4 || p->team_move == 5 ? PL0E_ATCK_CHAIN_TEAM : PL0E_ATCK_CHAIN);
        chr_speeds_clr(p);
        pl_char_set(p, PL0E_SET_HYPER, PL0E_HY_CHAIN);
        return;
    case BITE_FLASH: {
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        const u8 moved = pl_char_move(p);
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[3] = BITE_SHOT;
        chr_hyper_start(p, 26.666666f, 205.71428f, 1);
        return;
    }
    default: {
        chr_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[2] = BITE_WAIT;
        p->routine_no[3] = 0;
        p->timer = 360;
        /* a first bite the pool refused ends the chain at once */
        if (!shl0e_02_set(p, 0, p)) l->bite_state = -1;
        return;
    }
    }
}
static void bite_wait(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    // A bite_state of 0 neither counts nor ends the wait. Once it turns positive the 360 frames
    // start to run and the wait ends on the last of them; a negative state ends it at once,
    // whatever is left on the timer.
    if (l->bite_state > 0 && p->timer > 0) p->timer--;
    if (l->bite_state < 0 || (l->bite_state > 0 && p->timer <= 0)) {
        chr_hyper_close(p);
        bite_over(p);
    }
}
static void bite_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static SpFn* const bite_jmp[3] = {bite_start, bite_wait, bite_end};
static void sp_bite(PlayerWork* p, Local* l)
{
    CHR_PICK(bite_jmp, p->routine_no[2], bite_end)(p, l);
}

/* ---- taunt and snapback ------------------------------------------------------------------------
 */

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        chr_land(p, 0, LAND_BARE);
        chr_speeds_clr(p);
        pls0e_06_set(p, 1);
        pl_char_set(p, PL0E_SET_CMD, PL0E_CMD_TAUNT);
        return;
    }
    chr_play_stand(p);
}
static void sp_snapback(PlayerWork* p, Local*)
{
    std_sp_snapback(p, &snap);
}

// This is the fallback for an sp_no with no row in pl_sp_tbl; it returns the character to neutral.
static void sp_none(PlayerWork* p, Local*)
{
    chr_neutral(p);
}
// The rows must follow the SP_ numbers exactly, since the move is picked by p->sp_no alone.
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_fang,      /* 0 */
    sp_rush,      /* 1 */
    sp_webthrow,  /* 2 */
    sp_web,       /* 3 */
    sp_bite,      /* 4 */
    sp_chouhatsu, /* 5 */
    sp_gamma,     /* 6 */
    sp_snapback,  /* 7 */
};
static s32 pl0e_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}

/* ---- entrance and poses ------------------------------------------------------------------------
 */

static s32 pl0e_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_char_set(p, PL0E_SET_APPEAR, 0);
    }
    if (!(pl_char_move(p) & 0x80)) return 0;
    // The entrance hands over by advancing byte 1 when its animation ends, and sets animation 0 of
    // set 0 for what follows.
    p->routine_no[1]++;
    pl_char_set(p, 0, 0);
    return 0;
}

static s32 pl0e_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        // With param 0 or 2 the low bit of a random number picks pose 0 or 1; any other value
        // gives pose 2 every time.
        const bool pick = p->param == 0 || p->param == 2;
        pl_char_set(p, PL0E_SET_WIN, pick ? (Rnd() & 1u) : 2u);
        return 0;
    }
    // Both conditions are needed to stand up again. Under any other act the pose just goes on
    // playing.
    if (p->act == ACT_WIN && pl_win_end_ck(p)) {
        pl_stand_ret(p);
        return 0;
    }
    pl_char_move(p);
    return 0;
}
} /* namespace pl0e */
} /* namespace GAME_NS */
