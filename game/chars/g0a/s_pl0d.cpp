/* Character 0x0D's move file: its handler table, the permanent armour and the steering of the
   charges (slot 0), its commands and the order it checks them in, normal attacks, launcher,
   dashes, entrance, win poses, tag-in kick, throws and team slots, then its special moves,
   its hyper combos and the snapback in their special-move order. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl0d.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl0d {
static s32 pl0d_main(PlayerWork* p);
static s32 pl0d_com_ck(PlayerWork* p);
static s32 pl0d_atck_set(PlayerWork* p);
static s32 pl0d_atck(PlayerWork* p);
static s32 pl0d_dash(PlayerWork* p);
static s32 pl0d_noki(PlayerWork* p);
static s32 pl0d_appear(PlayerWork* p);
static s32 pl0d_win(PlayerWork* p);
static s32 pl0d_sp_atck(PlayerWork* p);
static PlayerWork* pl0d_catch_ck(PlayerWork* p);
static void pl0d_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl0d_catch(PlayerWork* p);
static void pl0d_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl0d_delay_ck(PlayerWork* p);
static s32 pl0d_t_kick(PlayerWork* p);
static s32 pl0d_upper(PlayerWork* p);
static s32 pl0d_sp_unison(PlayerWork* p);
static s32 pl0d_sp_assist(PlayerWork* p);
static s32 pl0d_sp_zero(PlayerWork* p);

// The position in this table is the slot number, so each entry has to stay at its index. Slots 16
// and 17 share one handler, and slots 20 to 27 are null for this character.
static PlTblFn* const pl0d_tbl[PLT_USED] = {
    PLT_FN(pl0d_main),      /*  0 */
    PLT_FN(pl0d_com_ck),    /*  1 */
    PLT_FN(pl0d_atck_set),  /*  2 */
    PLT_FN(pl0d_atck),      /*  3 */
    PLT_FN(pl0d_dash),      /*  4 */
    PLT_FN(pl0d_noki),      /*  5 */
    PLT_FN(pl0d_appear),    /*  6 */
    PLT_FN(pl0d_win),       /*  7 */
    PLT_FN(pl0d_sp_atck),   /*  8 */
    PLT_FN(pl0d_catch_ck),  /*  9 */
    PLT_FN(pl0d_catch_set), /* 10 */
    PLT_FN(pl0d_catch),     /* 11 */
    PLT_FN(pl0d_hold),      /* 12 */
    PLT_FN(pl0d_delay_ck),  /* 13 */
    PLT_FN(pl0d_t_kick),    /* 14 */
    PLT_FN(pl0d_upper),     /* 15 */
    PLT_FN(pl0d_sp_unison), /* 16 */
    PLT_FN(pl0d_sp_unison), /* 17 pl0d_sp_gattai: the same */
    PLT_FN(pl0d_sp_assist), /* 18 */
    PLT_FN(pl0d_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* Design units to the fight's: x 5/3, y 15/7. */
constexpr f32 KX = 1.6666666f;
// Values written in design units are multiplied on use, x by KX and y by KY. A forward speed of 12
// becomes about 20 and an upward speed of 14 about 30. Mixing the two factors would change the
// angle of a move.
constexpr f32 KY = 2.142857f;

/* The variant bytes of the player: a charge's follow-up kick (also the crush's dive
   direction), its direction, the throw's lever bits, the follow-up request. */
static u8& fu_kick(PlayerWork* p)
{
    // The charges keep 0 (light) or 1 (heavy) here, while the crush keeps a dive direction of 0 to
    // 2. The crush writes it when the dive starts and reads it again for the bounce, so nothing
    // between those two steps may overwrite it.
    return p->param;
}
static u8& fu_dir(PlayerWork* p)
{
    return p->param2;
}
static u8& fu_req(PlayerWork* p)
{
    return p->param3;
}

/* Speeds of a record in design units, forward and up positive. */
struct Spd {
    f32 x, ax, y, ay;
};
// The x pair goes through chr_fwd, so one record serves both facings; the y pair does not depend
// on facing. All four values are overwritten, so a record must hold an explicit 0 where no motion
// is wanted.
static void spd_set(PlayerWork* p, const Spd& s)
{
    p->spd[0] = chr_fwd(p, s.x * KX);
    p->acc[0] = chr_fwd(p, s.ax * KX);
    p->spd[1] = s.y * KY;
    p->acc[1] = s.ay * KY;
}

/* ---- upkeep: the armour, the charges' steering, the crush's wall freedom ------------------ */

static void charge_lever_ck(PlayerWork* p);
static void crush_timer(PlayerWork* p);

static s32 pl0d_main(PlayerWork* p)
{
    // Written again on every call and under no condition, so the armour does not depend on which
    // move is running.
    p->armor_time = 2;
    charge_lever_ck(p);
    crush_timer(p);
    return 0;
}
} /* namespace pl0d */

using namespace pl0d;

// Defined between two openings of the inner namespace, so that code outside can call it while the
// table and the handlers stay static to this character.
void pl0d_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl0d_tbl);
}

namespace pl0d {
/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k + 1. */
static constexpr auto com_charge = com_tame(40, COM_GROUND, SP_CHARGE, {C_B, C_F, C_K});
static constexpr auto com_ucharge = com_tame(40, COM_GROUND, SP_UCHARGE, {C_D, C_U, C_K});
static constexpr auto com_slam = com_nml(3, COM_GROUND, SP_SLAM, {C_D, C_DF, C_F, C_P});
static constexpr auto com_tornado =
    com_nml(5, COM_GROUND, SP_TORNADO, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_crush =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_CRUSH, {C_D, C_DB, C_B, C_P});
// The same motion and button as the slam. What tells the two apart is COM_ALL | COM_HYPER, and the
// hyper rows are listed ahead of the specials in com_list.
static constexpr auto com_wave =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_WAVE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_quake =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_QUAKE, {C_D, C_DF, C_F, C_K});
// The sizes fit eight bytes plus two for each input: 3 inputs give 14, 4 give 16 and 6 give 20. A
// change to the layout of a definition stops the build here.
static_assert(sizeof com_charge == 14 && sizeof com_slam == 16 && sizeof com_tornado == 20);
enum { ST_CHARGE = 1, ST_UCHARGE, ST_SLAM, ST_TORNADO, ST_CRUSH, ST_WAVE, ST_QUAKE };

// Both pl0d_com_ck and pl0d_delay_ck use these rows, so a hyper combo added here reaches the two
// of them. The air number repeats the ground number in all three rows.
static const ChrComRow hyper_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_crush, ST_CRUSH, SP_CRUSH, SP_CRUSH, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_wave, ST_WAVE, SP_WAVE, SP_WAVE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_quake, ST_QUAKE, SP_QUAKE, SP_QUAKE, ACT_HYPER, 1, 0, nullptr},
};
// The special rows stand alone instead of in one array because each is reached through its own
// function in com_tail. That is what lets charge_ck do extra work around its row check.
static const ChrComRow charge_row = {com_tame_ck, &com_charge, ST_CHARGE,  SP_CHARGE, SP_CHARGE,
                                     ACT_SPECIAL, 0,           ROW_SW_SET, nullptr};
static const ChrComRow ucharge_row = {com_tame_ck, &com_ucharge, ST_UCHARGE,
                                      SP_UCHARGE,  SP_UCHARGE,   ACT_SPECIAL,
                                      0,           ROW_SW_SET,   nullptr};
static const ChrComRow slam_row = {com_nml_ck,  &com_slam, ST_SLAM,    SP_SLAM, SP_SLAM,
                                   ACT_SPECIAL, 0,         ROW_SW_SET, nullptr};
static const ChrComRow tornado_row = {com_nml_ck, &com_tornado, ST_TORNADO,
                                      SP_TORNADO, SP_TORNADO,   ACT_SPECIAL,
                                      0,          ROW_SW_SET,   nullptr};

/* The charge keeps routine byte 2 off the point (a member that starts it elsewhere). */
static s32 charge_ck(PlayerWork* p)
{
    // Read before the row check, since a successful check may rewrite it. Off the point the old
    // value is put back, because it selects the half of the move: 0 runs charge_ground, anything
    // else charge_air.
    const u8 rb2 = p->routine_no[2];
    if (!chr_row_ck(p, &charge_row)) return 0;
    if (p->team_pos != 0) p->routine_no[2] = rb2;
    return 1;
}
static s32 ucharge_ck(PlayerWork* p)
{
    return chr_row_ck(p, &ucharge_row);
}
static s32 slam_ck(PlayerWork* p)
{
    return chr_row_ck(p, &slam_row);
}
static s32 tornado_ck(PlayerWork* p)
{
    return chr_row_ck(p, &tornado_row);
}

static const ChrTaunt taunt = {SP_CHOUHATSU, PL0D_SET_CMD, PL0D_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
// Both the command check and the move itself read this record, so the snapback that is accepted
// and the one that is played share the same values.
static const ChrSnap snap = {SP_SNAPBACK,
                             PL0D_ATCK_SNAPBACK,
                             PL0D_SET_SPEC,
                             PL0D_SP_SNAPBACK,
                             {-67.0f, 118.0f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             nullptr,
                             nullptr,
                             0};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
// The order matters, as chr_com_ck is given these as a list: the two charges come first, then the
// slam and the command throw, then the snapback, with the taunt last.
static ChrTailFn* const com_tail[] = {charge_ck,  ucharge_ck,  slam_ck,
                                      tornado_ck, snapback_ck, chouhatsu_ck};
static const ChrComList com_list = {hyper_rows, sizeof hyper_rows / sizeof hyper_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl0d_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl0d_delay_ck(PlayerWork* p)
{
    // Just the hyper rows are passed, so the specials, the snapback and the taunt are not offered
    // through this slot.
    return chr_delay_ck(p, hyper_rows, sizeof hyper_rows / sizeof hyper_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

static constexpr ChainSet pl0d_chain = chr_chain_set(chr_rows_light, chr_rows_up, chr_rows_sj);

/* The heavy crouching punch's second hit on its action flag. */
static void crouch_hp_move(PlayerWork* p)
{
    // A true result means the move has ended and the fighter stands again, so the second hit is
    // not armed on a finished attack.
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) chr_arm(p, PL0D_ATCK_HP2);
}
/* The heavy jump punch hangs on its action flag: no x motion, a small lift, and its two
   glowing layers. */
static void jump_hp_move(PlayerWork* p)
{
    chr_nml_plain(p);
    // chr_nml_plain may already have ended the attack in this frame, so the action is tested again
    // before the speeds are touched. Without the test a late flag could lift a fighter who has
    // left the attack.
    if (p->act != ACT_NML_ATCK || !chr_sig(p)) return;
    p->spd[0] = p->acc[0] = 0.0f;
    // The lift of 3 against a pull of 0.375 reaches zero after 3 / 0.375 = 8 steps, after which
    // the fighter sinks.
    p->spd[1] = 3.0f * KY;
    p->acc[1] = -0.375f * KY;
    pls0d_00_set(p, 0, 0);
    pls0d_00_set(p, 0, 1);
}

/* The light and medium rows sound; the heavy ones and the medium crouching ones do not. */
#define NML(set, no, atck, chain, flags, move)                                                     \
    {                                                                                              \
        set, no, atck, chain, 0, flags, move                                                       \
    }
// Rows are ordered by posture, then punch or kick, then strength, and the attack number follows as
// 6 x posture + 3 x kick + strength. The crouching heavy punch is 6 + 0 + 2 = 8. Two rows carry
// their own move function; the others leave it null.
static const ChrNmlTbl nml_tbl = {
    {
        {{NML(PL0D_SET_STAND_P, 0, 0, LP_TBL, 0, nullptr),
          NML(PL0D_SET_STAND_P, 1, 1, MP_TBL, 0, nullptr),
          NML(PL0D_SET_STAND_P, 2, 2, HP_TBL, NML_NO_SE, nullptr)},
         {NML(PL0D_SET_STAND_K, 0, 3, LK_TBL, 0, nullptr),
          NML(PL0D_SET_STAND_K, 1, 4, MK_TBL, 0, nullptr),
          NML(PL0D_SET_STAND_K, 2, 5, HK_TBL, NML_NO_SE, nullptr)}},
        {{NML(PL0D_SET_CROUCH_P, 0, 6, LP_TBL, 0, nullptr),
          NML(PL0D_SET_CROUCH_P, 1, 7, MP_TBL, NML_NO_SE, nullptr),
          NML(PL0D_SET_CROUCH_P, 2, 8, HP_TBL, NML_NO_SE, crouch_hp_move)},
         {NML(PL0D_SET_CROUCH_K, 0, 9, LK_TBL, 0, nullptr),
          NML(PL0D_SET_CROUCH_K, 1, 10, MK_TBL, NML_NO_SE, nullptr),
          NML(PL0D_SET_CROUCH_K, 2, 11, HK_TBL, NML_NO_SE, nullptr)}},
        {{NML(PL0D_SET_JUMP_P, 0, 12, LP_TBL, 0, nullptr),
          NML(PL0D_SET_JUMP_P, 1, 13, MP_TBL, 0, nullptr),
          NML(PL0D_SET_JUMP_P, 2, 14, HP_TBL, NML_NO_SE, jump_hp_move)},
         {NML(PL0D_SET_JUMP_K, 0, 15, LK_TBL, 0, nullptr),
          NML(PL0D_SET_JUMP_K, 1, 16, MK_TBL, 0, nullptr),
          NML(PL0D_SET_JUMP_K, 2, 17, HK_TBL, NML_NO_SE, nullptr)}},
    },
    nullptr,
    0,
    &pl0d_chain,
    {0x14, 0x15, 0x15},
};
#undef NML

/* A super jump's attack takes from the allowance too (a normal jump's the kit took). */
static s32 pl0d_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    // The shared set-up runs first, and the allowance is charged only if the fighter is now in a
    // normal attack of the super jump type. A request that started nothing costs nothing.
    if (p->atck_type != 2 || p->act != ACT_NML_ATCK) return 0;
    // The allowance packs two counters in one byte, kicks in the high four bits and punches in the
    // low four. From 0x21 a kick leaves 0x11 and a punch then 0x10. The tests for zero stop a
    // borrow: another punch taken from 0x10 would give 0x0F and corrupt both counters.
    if (p->atck_kick && (p->air_atck & 0xF0)) p->air_atck = static_cast<u8>(p->air_atck - 0x10);
    if (!p->atck_kick && (p->air_atck & 0x0F)) p->air_atck = static_cast<u8>(p->air_atck - 0x01);
    return 0;
}
static s32 pl0d_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The launcher: the punch crouches and hits twice, the kick stands. */
static void upper_p_cue(PlayerWork* p)
{
    // The second hit is the attack number right after the first, so the two must stay neighbours
    // in the attack list. The kick's record has no such cue.
    if (chr_sig(p)) chr_arm(p, PL0D_ATCK_UPPER_P + 1);
}
static const ChrUpper upper_p = {PL0D_SET_CMD, PL0D_CMD_UPPER_P, PL0D_ATCK_UPPER_P, 0, 5, 1, 0, 0,
                                 upper_p_cue};
static const ChrUpper upper_k = {PL0D_SET_CMD, PL0D_CMD_UPPER_K, PL0D_ATCK_UPPER_K, 0, 5, 0};
static s32 pl0d_upper(PlayerWork* p)
{
    // The button kind alone picks the record; the two differ in animation, attack number and cue.
    return chr_upper(p, p->atck_kick ? &upper_k : &upper_p);
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------- */

/* The hop: the take-off while the action flag is set, a low hop forward to the floor, the
   slide braking to a stop, the end's animation. */
static const ChrHop dash = {8.0f * KX,      -0.28125f * KX,
                            1.0f * KY,      -0.125f * KY,
                            HOP_START_HELD, 0,
                            HOP_KEEP_ANIM,  0,
                            HOP_LAND_HALT,  PL0D_SET_DASH,
                            PL0D_DASH_END,  HOP_NEXT | HOP_NO_DUST};
// On the record's numbers the hop rises for 1 / 0.125 = 8 frames and is back at the floor after
// about 16. By then the forward speed of 8 has lost about 4.5 to the braking, which leaves about
// 3.5 for the slide.
static s32 pl0d_dash(PlayerWork* p)
{
    return chr_hop(p, &dash);
}

/* The back dash slides back until its animation ends, then slides on in the end's animation
   until its action flag. */
static const ChrDash noki = {-7.5f * KX,
                             0.0f,
                             0,
                             0.0f,
                             0.0f,
                             PL0D_SET_DASH,
                             PL0D_NOKI_END,
                             0,
                             DASH_RUN_NOW | DASH_RUN_END | DASH_END | DASH_END_SIG | DASH_STOP_ACC |
                                 DASH_END_CLR};
static s32 pl0d_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

enum { AP_INIT, AP_FALL, AP_MOVE };
/* The drop from above: a quake and the dust layers at the touchdown. */
static s32 pl0d_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case AP_INIT:
        // The start position has to be set before this runs, because the drop is measured from it:
        // 224 x KY is about 480 above. Starting at 4 and gaining 0.25 a frame, the fall takes
        // about 29 frames.
        p->routine_no[2] = AP_FALL;
        p->disp_on = 1;
        p->pos[1] += 224.0f * KY;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = -4.0f * KY;
        p->acc[1] = -0.25f * KY;
        pl_char_set(p, PL0D_SET_APPEAR, PL0D_AP_FALL);
        return 0;
    case AP_FALL:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return 0;
        p->routine_no[2] = AP_MOVE;
        // The last step usually ends below the floor, so the height is set to it exactly and the
        // speeds are cleared before the landing animation starts. The floor test must come after
        // the motion for this to work.
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
        scr_quake_set(3);
        pl_char_set(p, PL0D_SET_APPEAR, PL0D_AP_LAND);
        pls0d_00_set(p, 2, 0);
        pls0d_00_set(p, 2, 1);
        return 0;
    default:
        // Bit 0x80 of the result marks the end of the animation. Moving routine byte 1 on is how
        // the entrance hands control to the next stage.
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

/* The win kinds: a knock-out win picks one of two poses, a time-over win the first, the
   others the lose pose. */
static void win_ko(PlayerWork* p, const ChrStdWin* w)
{
    // The pose is drawn at random once. Routine byte 2 then keeps later frames from drawing again,
    // which would restart the animation or switch the pose.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, w->set, Rnd() & 1);
        return;
    }
    pl_char_move(p);
}
static void win_time(PlayerWork* p, const ChrStdWin* w)
{
    chr_pose(p, w->set, 0);
}
static ChrWinFn* const win_jmp[5] = {win_ko, std_lose_time_ko, win_time, std_lose_time_ko,
                                     std_lose_time_ko};
static const ChrStdWin win = {PL0D_SET_WIN, 2, {0, 0, 0, 0}, {0, 0, 0, 0}, win_jmp, 5};
static s32 pl0d_win(PlayerWork* p)
{
    return std_win(p, &win);
}

static const ChrTKick t_kick = {18.0f * KX,   -0.125f * KY,    -0.375f * KY, PL0D_ATCK_T_KICK,
                                PL0D_SET_CMD, PL0D_CMD_T_KICK, PL0D_SET_CMD, PL0D_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static s32 pl0d_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_GROUND, TH_AIR, TH_TORNADO, TH_KINDS };
/* The command throw's kind: kind 2 with both of the engine's escape checks off. */
enum : u8 { TH_TORNADO_ATTR = 0xC2 };
// The command throw has no row here, since it is not started by a plain throw input but by
// sp_tornado on contact. Both rows have 0 in the kick column.
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_GROUND, 0.0f},
    {2, 0, TH_AIR, 0.0f},
};
static PlayerWork* pl0d_catch_ck(PlayerWork* p)
{
    // Posture 1 has no row in throw_cks, so it is turned away before the shared check.
    if (p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static void catch_ground_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {-143.0f, 79.0f};
    if (p->dir & 2) {
        chr_turn(p, TURN_SHOWN);
    }
    p->catch_cnt = 10;
    pl_char_set(p, PL0D_SET_THROW, 0);
    chr_speeds_clr(p);
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
}
static void catch_air_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {-89.0f, 125.0f};
    pl_char_set(p, PL0D_SET_THROW, 1);
    chr_speeds_clr(p);
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
}
static void catch_tornado_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {-143.0f, 79.0f};
    scr_excep_set(p, 5, 5);
    // Throw animations 0 and 1 belong to the ground and air throws, so the command throw takes 2
    // for the light and 3 for the heavy version.
    pl_char_set(p, PL0D_SET_THROW, 2u + chr_sw_lv(p));
    chr_speeds_clr(p);
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
}
// Used when the kind has no entry in the table, so that an unexpected value starts nothing instead
// of reading past the end.
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {catch_ground_set, catch_air_set,
                                                   catch_tornado_set};
static void pl0d_catch_set(PlayerWork* p, PlayerWork* v)
{
    // The throw starts from step 0 whatever the earlier move left in this byte. The low six bits
    // of the attribute are the kind and the rest are flags, so 0xC2 & 0x3F gives 2, the command
    // throw.
    p->routine_no[2] = 0;
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The releases write the reaction, posture, attack and facing alone (the camera stays). */
static void catch_ground(PlayerWork* p)
{
    // The victim is looked up again on every frame. With none the throw leaves through
    // std_catch_none before its animation is stepped, so nothing below can touch a missing
    // fighter.
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    // The end of the animation is tested before the action flag, so a flag that arrives with the
    // end releases nothing. The exclusive or swaps the facing between 0 and 1 before the fighter
    // returns to standing.
    if (pl_char_move(p) & 0x80) {
        p->facing = static_cast<s16>(p->facing ^ 1);
        pl_stand_ret(p);
        return;
    }
    if (!chr_sig(p)) return;
    chr_catch_release_bare(p, v, PL0D_ATCK_THROW, 11, 2);
    p->atck_no = PL0D_ATCK_THROW;
    chr_turn(p, TURN_FACE);
    catch_se_req(v);
}
static void catch_air(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (p->frame.flag & 0x01) {
        // The two flag bits are separate cues, the effect and the release, and may come in the
        // same frame. Each is cleared alone, so that a frame that stays up does not fire its cue
        // twice and the other cue is kept.
        p->frame.flag &= static_cast<u8>(~0x01);
        pls0d_00_set(p, 4, 0);
    }
    if (p->frame.flag & 0x02) {
        p->frame.flag &= static_cast<u8>(~0x02);
        chr_catch_release_bare(p, v, PL0D_ATCK_THROW + 1, 1, 2);
        p->atck_no = PL0D_ATCK_THROW + 1;
    }
}
static void catch_tornado(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        p->facing = static_cast<s16>(p->facing ^ 1);
        pl_stand_ret(p);
        return;
    }
    const u8 f = p->frame.flag;
    if (!f) return;
    // The whole flag is taken and cleared, and the release happens only if it was exactly 1. A
    // value of 3 would be used up without a release, unlike the bit tests in the air throw.
    p->frame.flag = 0;
    if (f != 1) return;
    // The first two throw attacks belong to the ground and air throws, so the light version uses
    // the third and the heavy one the fourth.
    const u8 atck = static_cast<u8>(PL0D_ATCK_THROW + 2 + chr_sw_lv(p));
    chr_catch_release_bare(p, v, atck, 1, 2);
    p->atck_no = atck;
    chr_turn(p, TURN_FACE);
}
static ChrFn* const catch_jmp[TH_KINDS] = {catch_ground, catch_air, catch_tornado};
static ChrHoldFn* const hold_jmp[TH_KINDS] = {chr_hold, chr_hold, chr_hold};
// There are two input rows but three kinds of throw: the third, the command throw, has its move
// and hold functions here although no row selects it.
static const ChrStdThrow throws = {throw_cks, 2,        nullptr,  0,
                                   catch_jmp, TH_KINDS, hold_jmp, TH_KINDS};
static s32 pl0d_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
static void pl0d_hold(PlayerWork* p, PlayerWork* v)
{
    std_hold(p, v, &throws);
}

/* ---- team slots ---------------------------------------------------------------------------- */

static const ChrTeam unison_team = {{SP_WAVE, SP_CRUSH, SP_QUAKE}, {0xFF, 0xFF, 0xFF}};
// Types 1 and 2 name the same special. What separates them is pl0d_sp_assist, which sends type 2
// straight to the air follow-up.
static const ChrTeam assist_team = {
    {0xFF, 0xFF, 0xFF}, {SP_SLAM, SP_CHARGE, SP_CHARGE}, {TEAM_LIGHT, TEAM_LIGHT, TEAM_LIGHT}};
static const ChrTeam zero_team = {
    {0xFF, 0xFF, 0xFF}, {SP_SLAM, SP_CHARGE, SP_UCHARGE}, {TEAM_LIGHT, TEAM_LIGHT, TEAM_LIGHT}};
static s32 pl0d_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
/* The assist of type 2 enters the charge's air follow-up: heavy kick, forward. */
static s32 pl0d_sp_assist(PlayerWork* p)
{
    chr_sp_assist(p, &assist_team);
    // Written after the shared start so that these values are the ones that stand. Heavy and
    // forward give follow-up index 1 + 2 x 2 = 5, which picks attack 59, animation 9 and the speed
    // record with 8 forward and 10 up.
    if (p->assist_type == 2) {
        p->routine_no[2] = 1;
        fu_kick(p) = 1;
        fu_dir(p) = 2;
    }
    return 0;
}
// Type 2 here is the rising charge begun from its ground part, so the bytes set by pl0d_sp_assist
// are not needed.
static s32 pl0d_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero_team);
}

/* ---- the charges ---------------------------------------------------------------------------- */

static const f32 charge_spd[2] = {10.0f, 12.0f};
// Frames of the dash for light and heavy. With a braking of 0.0625 a frame, 16 frames from speed
// 10 cover about 152 design units and 36 frames from speed 12 about 392.
static const s16 charge_time[2] = {16, 36};
// Indexed by fu_index, the kick plus twice the direction. A heavy kick with back is 1 + 2 x 1 = 3,
// so it uses attack 56 and, in the next table, animation 7.
static const u8 charge_a_atck[6] = {51, 53, 54, 56, 57, 59};
static const u8 charge_a_char[6] = {4, 5, 6, 7, 8, 9};
// Indexed by direction alone, so the kick's strength changes the attack and the animation but not
// the flight. The rising charge's table below has a record for both strengths.
static const Spd charge_a_spd[3] = {
    {0.0f, 0.0f, 12.0f, -0.28125f},    /* neutral */
    {-8.0f, 0.125f, 12.0f, -0.28125f}, /* back */
    {8.0f, -0.125f, 10.0f, -0.28125f}, /* forward */
};
static const Spd ucharge_spd[2] = {
    {2.0f, -0.125f, 8.0f, -0.21875f},
    {4.0f, -0.125f, 14.0f, -0.21875f},
};
static const s16 ucharge_time[2] = {16, 32};
static const u8 ucharge_a_atck[6] = {70, 72, 73, 75, 76, 78};
static const u8 ucharge_a_char[6] = {16, 17, 18, 19, 20, 21};
static const Spd ucharge_a_spd[6] = {
    {6.0f, -0.125f, 0.0f, 0.0f},        /* forward, light */
    {10.0f, -0.125f, 0.0f, 0.0f},       /* forward, heavy */
    {6.0f, -0.125f, 8.0f, -0.28125f},   /* diagonal, light */
    {10.0f, -0.125f, 14.0f, -0.28125f}, /* diagonal, heavy */
    {0.0f, 0.0f, 8.0f, -0.28125f},      /* up, light */
    {0.0f, 0.0f, 14.0f, -0.28125f},     /* up, heavy */
};
static const s16 ucharge_a_time[2] = {16, 32};
// The effect number follows the direction of flight: forward takes the 0 of the ground charge,
// straight up the 1 of the rising charge, and the diagonal takes 3.
static const u8 ucharge_a_eff[3] = {0, 3, 1};
/* By the lever's four bits (back 1, forward 2, down 4, up 8). */
static const u8 charge_dir_tbl[16] = {0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 0, 0, 0};
// Gives 0 for forward, 1 for the diagonal and 2 for straight up. Lever value 10 (up and forward)
// gives 1, and 6 (down and forward) gives 0. Neutral, back, up and down alone all give 2, so a
// kick without forward goes straight up.
static const u8 ucharge_dir_tbl[16] = {2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 1, 0, 0, 0, 0, 0};
/* A CPU's choice by its request's button byte: {kick, direction}. */
static const u8 charge_com_tbl[10][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2},
                                         {1, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

enum { CG_INIT, CG_START, CG_MOVE, CG_END };
enum { CA_INIT, CA_START, CA_MOVE, CA_FALL, CA_LAND, CA_END };

/* The follow-up's steering, every frame of a charge's start and dash: a human's new kick
   with the lever asks for one frame; a CPU point asks on every frame; a guarded charge asks
   for nothing. */
static void charge_lever_ck(PlayerWork* p)
{
    // Three gates: a charge must be running, still in its ground part, and in its start or dash.
    // Once a follow-up has set routine byte 2, its kick and direction can no longer change, which
    // the later steps rely on.
    if (p->sp_no != SP_CHARGE && p->sp_no != SP_UCHARGE) return;
    if (p->routine_no[2] != 0) return;
    if (p->routine_no[3] != CG_START && p->routine_no[3] != CG_MOVE) return;
    if (!p->cpu) {
        const u16 kick = p->sw_mnew & C_K;
        if (kick) {
            // The light kick wins if it is among the buttons pressed in this frame, so light and
            // heavy together count as light.
            fu_kick(p) = (kick & C_LK) ? 0 : 1;
            const u32 lever = (p->sw_mnow >> 10) & 15;
            fu_dir(p) = p->sp_no == SP_CHARGE ? charge_dir_tbl[lever] : ucharge_dir_tbl[lever];
            fu_req(p) = 1;
        } else {
            // The request is dropped on the next frame without a new kick. A press made while
            // timer2 still runs is therefore not stored, and the player has to press again.
            fu_req(p) = 0;
        }
    } else if (p->team_pos == 0) {
        // One table serves both charges, but the direction means different things: {1, 2} is a
        // heavy forward kick after the ground charge and a heavy kick straight up after the rising
        // one. A CPU member off the point keeps the request cleared by charge_init.
        const u8* c = CHR_ROW(charge_com_tbl, p->req_kind);
        fu_kick(p) = c[0];
        fu_dir(p) = c[1];
        fu_req(p) = 1;
    }
    // This comes last so that a guarded hit cancels the request of a human and of a CPU alike.
    if (p->hit_flag & 0x01) fu_req(p) = 0;
}

/* The ground parts' start: the gauge, the standing start, the attack and animation. */
static void charge_init(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[3] = CG_START;
    // Clears whatever an earlier move left in the shared byte, which could otherwise start a
    // follow-up nobody asked for.
    fu_req(p) = 0;
    pl_gauge_add(p, 5);
    chr_sp_stand_set(p, SP_STAND_PAL | SP_STAND_FLASH);
    chr_arm(p, atck);
    pl_char_set(p, PL0D_SET_SPEC, no);
}
static void charge_voice(PlayerWork* p)
{
    pl_voice_req(p, 0x14);
    pl_voice_req(p, 0x20);
}
/* The dash's frame: 1 when the follow-up starts next frame. */
static s32 charge_follow_ck(PlayerWork* p)
{
    // The wait has to run out before a request counts. With timer2 at 8 the first eight frames of
    // the dash count it down and the ninth is the first that can accept; the rising charge starts
    // at 4 and accepts from the fifth.
    if (p->timer2 == 0 && fu_req(p)) {
        p->routine_no[2] = 1;
        p->routine_no[3] = CA_INIT;
        return 1;
    }
    if (p->timer2 > 0) p->timer2--;
    return 0;
}

static void charge_ground(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[3]) {
    case CG_INIT:
        // The light version uses the base attack number and the heavy one the base plus 2. The
        // case falls through so that the animation is already stepped in the frame the move
        // starts.
        charge_init(p, static_cast<u8>(PL0D_ATCK_CHARGE + 2 * lv), PL0D_SP_CHARGE + lv);
        [[fallthrough]];
    case CG_START:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = CG_MOVE;
        p->spd[0] = chr_fwd(p, charge_spd[lv] * KX);
        p->acc[0] = chr_fwd(p, -0.0625f * KX);
        p->timer = charge_time[lv];
        p->timer2 = 8;
        charge_voice(p);
        pls0d_00_set(p, 5, 0);
        return;
    case CG_MOVE:
        pl_char_move(p);
        chr_motion_x(p);
        // Returning at once protects the routine bytes just written. If the dash's timer ran out
        // in the same frame, the lines below would replace CA_INIT with CG_END and the follow-up
        // would skip its own start.
        if (charge_follow_ck(p)) return;
        if (--p->timer > 0) return;
        p->routine_no[3] = CG_END;
        pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_CHARGE_END + lv);
        p->spd[0] = chr_fwd(p, 4.0f * KX);
        p->acc[0] = chr_fwd(p, -0.125f * KX);
        return;
    default: {
        /* The braking once, then a slide until the flag; the animation's end stands. */
        chr_motion_x(p);
        // chr_motion_x has already used the acceleration once, so clearing it leaves a steady
        // slide: 4 less 0.125 is 3.875 design units a frame until the flag stops it.
        p->acc[0] = 0.0f;
        const u8 moved = pl_char_move(p);
        if (chr_sig(p)) p->spd[0] = 0.0f;
        if (moved & 0x80) {
            chr_stand_stop(p);
        }
        return;
    }
    }
}

/* The follow-ups' shared end: the fall once the air's animation has stepped, the landing,
   the end. */
static void charge_fall(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) return;
    p->routine_no[3] = CA_LAND;
    // What is left of the dash is dropped, so the fighter falls straight down from rest at 0.375 a
    // frame. charge_land can therefore move y alone.
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->acc[1] = -0.375f * KY;
    p->sjump = 2;
    pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_FALL);
}
static void charge_land(PlayerWork* p)
{
    chr_motion_y(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[3] = CA_END;
    chr_land(p, 0, LAND_STOP_Y | LAND_DUST);
    pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_LAND);
}
static void charge_end(PlayerWork* p)
{
    if (chr_play_stand(p)) chr_speeds_clr(p);
}

/* The air parts after their start: the timed dash, the fall, the landing, the end. */
static void charge_air_tail(PlayerWork* p)
{
    // Nothing here looks at a new request, so one follow-up cannot lead to another.
    switch (p->routine_no[3]) {
    case CA_MOVE:
        pl_char_move(p);
        chr_motion(p);
        // The motion of the frame is done before the count, so a timer of 30 gives thirty frames
        // of flight, the last of them also starting the closing animation.
        if (--p->timer > 0) return;
        p->routine_no[3] = CA_FALL;
        pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_AIR_END);
        return;
    case CA_FALL:
        charge_fall(p);
        return;
    case CA_LAND:
        charge_land(p);
        return;
    default:
        charge_end(p);
        return;
    }
}

/* The follow-up's index: the kick and 2 x the direction. */
static u32 fu_index(PlayerWork* p)
{
    // Runs from 0 to 5, light kicks even and heavy kicks odd. For the rising charge, heavy and
    // straight up is 1 + 2 x 2 = 5: attack 78, animation 21 and the speed record with 14 up.
    return fu_kick(p) + 2u * fu_dir(p);
}

/* An air follow-up's start: the gauge, no motion (by rule out of the ground's posture into
   the air), its attack and animation by the kick and direction pressed. */
static void air_fu_init(PlayerWork* p, const u8 (&atck)[6], const u8 (&no)[6], bool air)
{
    p->routine_no[3] = CA_START;
    pl_gauge_add(p, 5);
    // With the speeds cleared the fighter hangs in place through the start, until the caller sets
    // the follow-up's speeds on the animation's flag.
    chr_speeds_clr(p);
    // True for the ground charge, which is still on the floor. The rising charge passes false
    // because it entered the air at the start of its dash.
    if (air) pl_air_set(p);
    const u32 i = fu_index(p);
    chr_arm(p, CHR_ROW(atck, i));
    pl_char_set(p, PL0D_SET_SPEC, CHR_ROW(no, i));
}
static void charge_air(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case CA_INIT:
        air_fu_init(p, charge_a_atck, charge_a_char, true);
        [[fallthrough]];
    case CA_START:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = CA_MOVE;
        p->posture = 2;
        p->timer = 30;
        spd_set(p, CHR_ROW(charge_a_spd, fu_dir(p)));
        charge_voice(p);
        pls0d_00_set(p, 5, static_cast<u8>(fu_dir(p) + 1));
        return;
    default:
        charge_air_tail(p);
        return;
    }
}

// One signature for the whole special-move table. The local work is passed to each move, though
// the crush is the one that uses it.
typedef void SpFn(PlayerWork* p, Local* l);
static void sp_charge(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0)
        charge_ground(p);
    else
        charge_air(p);
}

// These values must stay in step with the two lists above. charge_lever_ck tests START and MOVE by
// the ground charge's names (1 and 2), and charge_fall and charge_land write the air part's LAND
// and END (4 and 5) for this move too.
enum { UG_INIT, UG_START, UG_MOVE, UG_FALL, UG_LAND, UG_END };
static void ucharge_ground(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[3]) {
    case UG_INIT:
        charge_init(p, static_cast<u8>(PL0D_ATCK_UCHARGE + 2 * lv), PL0D_SP_UCHARGE + lv);
        [[fallthrough]];
    case UG_START:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = UG_MOVE;
        pl_air_set(p);
        spd_set(p, ucharge_spd[lv]);
        p->timer = ucharge_time[lv];
        p->timer2 = 4;
        charge_voice(p);
        pls0d_00_set(p, 5, 1);
        return;
    case UG_MOVE:
        pl_char_move(p);
        chr_motion(p);
        if (charge_follow_ck(p)) return;
        if (--p->timer > 0) return;
        p->routine_no[3] = UG_FALL;
        pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_AIR_END);
        // By now the braking has used up the forward speed: 2 - 16 x 0.125 and 4 - 32 x 0.125 are
        // both 0. The upward speed still left, 4.5 or 7 design units, is what the next step's
        // single frame of motion carries.
        p->spd[0] *= 0.25f;
        p->acc[0] *= 0.25f;
        return;
    case UG_FALL:
        /* One more frame of motion (the timer at 0 marks it), then the charge's fall. */
        if (p->timer == 0) {
            chr_motion(p);
            // The dash always leaves this timer at 0, so 1 is free to mean that the extra frame
            // has been spent.
            p->timer = 1;
            return;
        }
        charge_fall(p);
        return;
    case UG_LAND:
        charge_land(p);
        return;
    default:
        charge_end(p);
        return;
    }
}

static void ucharge_air(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case CA_INIT:
        air_fu_init(p, ucharge_a_atck, ucharge_a_char, false);
        [[fallthrough]];
    case CA_START:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = CA_MOVE;
        // The flight time depends on the kick's strength alone, while the speeds depend on
        // strength and direction together.
        p->timer = CHR_ROW(ucharge_a_time, fu_kick(p));
        spd_set(p, CHR_ROW(ucharge_a_spd, fu_index(p)));
        charge_voice(p);
        pls0d_00_set(p, 5, CHR_ROW(ucharge_a_eff, fu_dir(p)));
        return;
    default:
        charge_air_tail(p);
        return;
    }
}

static void sp_ucharge(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0)
        ucharge_ground(p);
    else
        ucharge_air(p);
}

/* ---- the slam and the command throw ---------------------------------------------------------- */

static void sp_slam(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_gauge_add(p, 5);
        chr_sp_stand_set(p, SP_STAND_PAL | SP_STAND_FLASH);
        chr_arm(p, PL0D_ATCK_SLAM);
        // The button strength picks the animation; the attack number is the same for both.
        pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_SLAM + chr_sw_lv(p));
    }
    if (chr_play_stand(p)) return;
    if (!(p->frame.flag & 0x02)) return;
    // Clearing the flag makes one shot per cue. The end of the animation is tested above, so a cue
    // arriving with it makes none.
    p->frame.flag = 0;
    shl0d_01_set(p, SHL0D_01_SLAM, 0);
}

enum { TN_INIT, TN_MOVE, TN_END };
static void sp_tornado(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case TN_INIT:
        p->routine_no[2] = TN_MOVE;
        pl_gauge_add(p, 5);
        chr_sp_stand_set(p, SP_STAND_PAL | SP_STAND_FLASH);
        chr_arm(p, PL0D_ATCK_TORNADO);
        pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_TORNADO + chr_sw_lv(p));
        [[fallthrough]];
    case TN_MOVE: {
        // Reaching the end of the animation here means that nobody was caught, so the move plays
        // its miss animation and then stands.
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = TN_END;
            pl_char_set(p, PL0D_SET_SPEC, PL0D_SP_TORNADO_MISS + chr_sw_lv(p));
            return;
        }
        if (!pl_sp_catch_ck(p)) return;
        const HitWork* h = hit_w(p);
        // Contact may not be with a fighter, and there may be no hit work at all. In both cases v
        // is null and the move simply goes on, so a later frame can still catch.
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (!v) return;
        // The attribute is written before the throw starts because the set-up slot reads the kind
        // from it. The routine bytes are cleared so that the throw begins at its first step, and
        // the victim is stopped before being held.
        p->throw_attr = TH_TORNADO_ATTR;
        p->routine_no[2] = p->routine_no[3] = 0;
        chr_speeds_clr(v);
        pl_catch_set(p, v);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

/* ---- taunt and snapback ---------------------------------------------------------------------- */

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_sp_stand_set(p);
        pl_color_set(p, 0);
        pl_char_set(p, PL0D_SET_CMD, PL0D_CMD_TAUNT);
        return;
    }
    chr_play_stand(p);
}

static void sp_snapback(PlayerWork* p, Local*)
{
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos ---------------------------------------------------------------------------- */

/* The common start. */
static void hyper_init(PlayerWork* p, u8 atck, u8 no, bool ground)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    // The height is saved because chr_sp_stand_set can move the fighter to the floor. The crush
    // passes false and gets its height back, so it starts from where it was; the wave and the
    // quake stay on the floor.
    const f32 y = p->pos[1];
    chr_sp_stand_set(p, SP_STAND_PAL | SP_STAND_FLASH);
    if (!ground) p->pos[1] = y;
    chr_arm(p, atck);
    pl_char_set(p, PL0D_SET_HYPER, no);
}
/* The start's frame: 1 once the flash came and the move goes on, 0 while it waits or when the
   move ended. bit0: the wave's and the quake's flash is bit 0 of the flag alone. */
static s32 hyper_flash(PlayerWork* p, bool bit0, f32 ox, f32 oy)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    // The end of the animation also lets the move go on, so a start whose animation never raises
    // the flag does not hang.
    bool go = moved & 0x80;
    if (bit0) {
        if (p->frame.flag & 0x01) {
            // Just this bit is removed. The wave's shot comes on bit 1 of the same flag, and
            // clearing the whole flag could lose it.
            p->frame.flag &= static_cast<u8>(~0x01);
            go = true;
        }
    } else if (chr_sig(p)) {
        go = true;
    }
    if (!go) return 0;
    // The step is moved on before chr_hyper_start is called. Its result is passed back, and only
    // the crush uses it.
    p->routine_no[2]++;
    return chr_hyper_start(p, ox, oy, 1);
}

/* The wave's and the quake's move: their shot on a flag bit, a quake with it. */
static void floor_shot_move(PlayerWork* p, u8 bit, void (*shot)(PlayerWork* p))
{
    chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) {
        // The hyper state is closed before the fighter stands, and the end is tested first, so no
        // shot is made on the last frame.
        chr_hyper_close(p);
        chr_stand_stop(p);
        return;
    }
    if (!(p->frame.flag & bit)) return;
    p->frame.flag &= static_cast<u8>(~bit);
    shot(p);
    scr_quake_set(3);
}
static void wave_shot(PlayerWork* p)
{
    shl0d_01_set(p, SHL0D_01_WAVE, 0);
}
static void quake_shot(PlayerWork* p)
{
    shl0d_02_set(p, SHL0D_02_QUAKE, 0);
}

static void sp_wave(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        hyper_init(p, PL0D_ATCK_WAVE, PL0D_HY_WAVE, true);
        [[fallthrough]];
    case 1:
        hyper_flash(p, true, -8.0f, 140.0f);
        return;
    default:
        floor_shot_move(p, 0x02, wave_shot);
        return;
    }
}
static void sp_quake(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        hyper_init(p, PL0D_ATCK_QUAKE, PL0D_HY_QUAKE, true);
        [[fallthrough]];
    case 1:
        hyper_flash(p, true, 57.0f, 122.0f);
        return;
    default:
        // The quake's flash and its shot both use bit 0. hyper_flash clears the bit when it takes
        // the flash, so the next time it appears it means the shot.
        floor_shot_move(p, 0x01, quake_shot);
        return;
    }
}

/* The crush, by routine byte 2. */
enum { CR_INIT, CR_START, CR_JUMP, CR_RISE, CR_TURN, CR_FALL, CR_BOUND, CR_LAND, CR_END };
enum { DIVE_FWD, DIVE_BACK, DIVE_DOWN };
/* The dive's x speed by direction (design units, forward positive), and the bounce's. */
static const f32 dive_spd[3] = {4.0f, -4.0f, 0.0f};
// The bounce goes against the dive at half its speed: a forward dive at 4 bounces back at 2, and a
// dive straight down bounces straight up.
static const f32 bound_spd[3] = {-2.0f, 2.0f, 0.0f};

/* The dive's direction: the lever, else the opponent's side beyond 32, else down. */
static u8 dive_dir(PlayerWork* p)
{
    // Forward and back are tested before down, so a diagonal counts as sideways. Up alone matches
    // none of the three and falls through to the opponent's position.
    const u16 lever = p->sw_mnow;
    if (lever & C_F) return DIVE_FWD;
    if (lever & C_B) return DIVE_BACK;
    if (lever & C_D) return DIVE_DOWN;
    const PlayerWork* o = p->opp;
    if (o) {
        // chr_fwd makes the distance positive toward the facing side. The limit of 32 design units
        // is about 53.3 here: an opponent 60 ahead gives a forward dive, one 40 ahead a dive
        // straight down.
        const f32 d = chr_fwd(p, o->pos[0] - p->pos[0]);
        if (d >= 32.0f * KX) return DIVE_FWD;
        if (d <= -32.0f * KX) return DIVE_BACK;
    }
    return DIVE_DOWN;
}

static void crush_move(PlayerWork* p, Local* l)
{
    // The start is left out because hyper_flash does this itself, and the steps after the bounce
    // because chr_hyper_close has ended the hyper state by then.
    if (p->routine_no[2] >= CR_JUMP && p->routine_no[2] <= CR_BOUND) chr_hyper_keep(p);
    switch (p->routine_no[2]) {
    case CR_INIT:
        // An earlier crush may have been cut short, so its marks and any wall time left over are
        // cleared before this one starts.
        l->crush_bounced = l->crush_landed = l->crush_wall_free = 0;
        hyper_init(p, PL0D_ATCK_CRUSH, PL0D_HY_CRUSH, false);
        [[fallthrough]];
    case CR_START:
        if (hyper_flash(p, false, 0.0f, 84.0f)) scr_excep_set(p, 7, 7);
        return;
    case CR_JUMP:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[2] = CR_RISE;
        p->posture = 2;
        p->spd[0] = chr_fwd(p, 4.0f * KX);
        p->acc[0] = chr_fwd(p, -0.09375f * KX);
        p->spd[1] = 16.0f * KY;
        // The acceleration points up, so the leap gains speed from 16 to 28 design units over its
        // 24 frames instead of slowing to a peak. The turn step stops it.
        p->acc[1] = 0.5f * KY;
        // Counted down by crush_timer, not by this function. The rise takes 24 of the 70 frames
        // and the turn 10, which leaves about 36 for the dive and what follows.
        l->crush_wall_free = 70;
        p->timer = 24;
        p->timer2 = 3;
        return;
    case CR_RISE:
        pl_char_move(p);
        chr_motion(p);
        if (p->hit_flag == 0) {
            // The second attack comes on the third frame of the rise, and only if the first has
            // touched nothing. Any contact sets timer2 to 0, so the second attack is not armed
            // later in the rise.
            if (p->timer2 > 0 && --p->timer2 == 0) chr_arm(p, PL0D_ATCK_CRUSH + 1);
        } else {
            p->timer2 = 0;
        }
        if (--p->timer > 0) return;
        p->routine_no[2] = CR_TURN;
        chr_speeds_clr(p);
        p->timer = 10;
        return;
    case CR_TURN: {
        if (--p->timer > 0) return;
        p->routine_no[2] = CR_FALL;
        const u8 d = dive_dir(p);
        // Kept in the shared byte because the bounce needs the same direction later, when the
        // lever may have changed. The three dive attacks and the three animations each have to
        // stay in the order of the direction values.
        fu_kick(p) = d;
        chr_arm(p, static_cast<u8>(PL0D_ATCK_CRUSH + 2 + d));
        pl_char_set(p, PL0D_SET_HYPER, PL0D_HY_DIVE + d);
        p->spd[0] = chr_fwd(p, dive_spd[d] * KX);
        p->spd[1] = -8.0f * KY;
        p->acc[1] = -0.375f * KY;
        ef_color_set(p, 2, 1, 1);
        shl0d_00_set(p, SHL0D_00_BOX, 0);
        shl0d_00_set(p, SHL0D_00_SPARK, 0);
        return;
    }
    case CR_FALL:
        p->push_off = 1;
        pl_char_move(p);
        chr_motion(p);
        // The impact is triggered 64 design units, about 137, above the floor. The slowed sink in
        // the next step covers part of that height.
        if (p->pos[1] > p->floor_y + 64.0f * KY) return;
        p->routine_no[2] = CR_BOUND;
        l->crush_landed = 1;
        scr_quake_set(3);
        pl_voice_req(p, 0x1F);
        for (int i = 0; i < 20; i++) shl0d_00_set(p, SHL0D_00_ROCK, 0);
        // For the next 16 frames the dive goes on at a quarter of its x speed and an eighth of its
        // y speed and pull, so the fighter keeps sinking slowly instead of stopping.
        p->spd[0] *= 0.25f;
        p->spd[1] *= 0.125f;
        p->acc[1] *= 0.125f;
        p->timer = 16;
        return;
    case CR_BOUND: {
        chr_motion(p);
        if (--p->timer > 0) return;
        p->routine_no[2] = CR_LAND;
        l->crush_bounced = 1;
        scr_excep_set(p, 0, 0);
        pl_char_set(p, PL0D_SET_HYPER, PL0D_HY_BOUND);
        p->spd[0] = chr_fwd(p, CHR_ROW(bound_spd, fu_kick(p)) * KX);
        p->spd[1] = 8.0f * KY;
        p->acc[1] = -0.5f * KY;
        // The hyper state ends with the bounce, before the fighter has landed, so the landing
        // steps no longer keep it up.
        chr_hyper_close(p);
        return;
    }
    case CR_LAND:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[2] = CR_END;
        chr_land(p, 0);
        pl_char_set(p, PL0D_SET_HYPER, PL0D_HY_LAND);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The crush keeps the fighter 32 inside the screen's edges. */
static void crush_pos_ck(PlayerWork* p)
{
    const f32 m = 32.0f * KX;
    // The crush is allowed past the walls for a time, so this keeps it in view. The margin is
    // about 53.3, and a screen whose left edge is at 100 holds the fighter at 153.3 or more.
    if (p->pos[0] < scr_work.left + m) p->pos[0] = scr_work.left + m;
    if (p->pos[0] > scr_work.right - m) p->pos[0] = scr_work.right - m;
}
static void sp_crush(PlayerWork* p, Local* l)
{
    crush_move(p, l);
    // Comes after the move so that this frame's motion is already included when the position is
    // limited.
    crush_pos_ck(p);
}

/* The wall freedom lasts its frames from the leap while the special-move number is the
   crush's. */
static void crush_timer(PlayerWork* p)
{
    Local* l = local(p);
    // If another move takes over, the count stops where it is and has no effect; the next crush
    // clears it at its start.
    if (p->sp_no != SP_CRUSH || !l->crush_wall_free) return;
    l->crush_wall_free--;
    // Renewed on each counted frame, so the freedom ends soon after the count reaches 0 and needs
    // no separate step to switch it off.
    p->wall_off = 2;
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p, Local*)
{
    // Taken for a special-move number without an entry, so the fighter goes back to neutral
    // instead of staying in a move that has no handler.
    chr_neutral(p);
}
// Indexed by special-move number, so the order has to match the SP_ values. Four numbers (0, 1, 7
// and 8) run the same charge handler, and new moves need both a number and an entry here.
static SpFn* const sp_atck_tbl[SP_COUNT] = {
    sp_charge,    /*  0 */
    sp_charge,    /*  1 */
    sp_slam,      /*  2 */
    sp_crush,     /*  3 */
    sp_tornado,   /*  4 */
    sp_ucharge,   /*  5 */
    sp_wave,      /*  6 */
    sp_charge,    /*  7 */
    sp_charge,    /*  8 */
    sp_chouhatsu, /*  9 */
    sp_quake,     /* 10 */
    sp_snapback,  /* 11 */
};
static s32 pl0d_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}
} /* namespace pl0d */
} /* namespace GAME_NS */
