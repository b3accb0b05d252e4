/* Character 0x13's move file: its handler table, its commands and the order it checks them
   in, normal attacks, launcher, hop dashes, entrance, win poses, tag-in kick, throws and team
   slots, then its special moves (the redirectable flying dash, the hovering shot, the rising
   column, the grabbing arm, the thrown grab and the power object) and its hyper combos (the
   hyper dash, the waving shots, the summoned rusher and the trap with its guessing game) in
   their special-move order. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl13.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/fade.h"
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

namespace GAME_NS {
namespace pl13 {
static s32 pl13_main(PlayerWork* p);
static s32 pl13_com_ck(PlayerWork* p);
static s32 pl13_atck_set(PlayerWork* p);
static s32 pl13_atck(PlayerWork* p);
static s32 pl13_dash(PlayerWork* p);
static s32 pl13_noki(PlayerWork* p);
static s32 pl13_appear(PlayerWork* p);
static s32 pl13_win(PlayerWork* p);
static s32 pl13_sp_atck(PlayerWork* p);
static PlayerWork* pl13_catch_ck(PlayerWork* p);
static void pl13_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl13_catch(PlayerWork* p);
static void pl13_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl13_delay_ck(PlayerWork* p);
static s32 pl13_t_kick(PlayerWork* p);
static s32 pl13_upper(PlayerWork* p);
static s32 pl13_sp_unison(PlayerWork* p);
static s32 pl13_sp_assist(PlayerWork* p);
static s32 pl13_sp_zero(PlayerWork* p);

// A slot's position is its meaning, so an entry keeps its place and unused slots stay null instead
// of closing up. The handlers differ in signature: pl13_catch_ck and pl13_delay_ck return a
// PlayerWork*, while pl13_catch_set and pl13_hold take a second fighter and return nothing. A slot
// therefore also fixes the type its handler must be called with.
static PlTblFn* const pl13_tbl[PLT_USED] = {
    PLT_FN(pl13_main),      /*  0 */
    PLT_FN(pl13_com_ck),    /*  1 */
    PLT_FN(pl13_atck_set),  /*  2 */
    PLT_FN(pl13_atck),      /*  3 */
    PLT_FN(pl13_dash),      /*  4 */
    PLT_FN(pl13_noki),      /*  5 */
    PLT_FN(pl13_appear),    /*  6 */
    PLT_FN(pl13_win),       /*  7 */
    PLT_FN(pl13_sp_atck),   /*  8 */
    PLT_FN(pl13_catch_ck),  /*  9 */
    PLT_FN(pl13_catch_set), /* 10 */
    PLT_FN(pl13_catch),     /* 11 */
    PLT_FN(pl13_hold),      /* 12 */
    PLT_FN(pl13_delay_ck),  /* 13 */
    PLT_FN(pl13_t_kick),    /* 14 */
    PLT_FN(pl13_upper),     /* 15 */
    PLT_FN(pl13_sp_unison), /* 16 */
    PLT_FN(pl13_sp_unison), /* 17 pl13_sp_gattai: the same */
    PLT_FN(pl13_sp_assist), /* 18 */
    PLT_FN(pl13_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* Nothing runs in slot 0. */
static s32 pl13_main(PlayerWork*)
{
    return 0;
}
} /* namespace pl13 */

using namespace pl13;

// The one function here with external linkage. The handlers are static, so they are reached
// through the table this copies into the fighter.
void pl13_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl13_tbl);
}

namespace pl13 {
/* ---- shared steps -------------------------------------------------------------------------- */

/* A move's common start: no motion, standing on the floor facing the opponent, palette 0, the
   start effect. */
static void sp_common(PlayerWork* p)
{
    chr_sp_stand_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
}
/* A timer that counts down: 1 on the frame it was already 0. */
static bool count_out(s16* t)
{
    // The value 0 is tested before the decrement, so a timer set to 16 gives 16 false returns and
    // the first true on the 17th call. Once out it is not written again, and further calls keep
    // returning true until a new value is set. A negative timer counts as out.
    if (*t <= 0) return true;
    (*t)--;
    return false;
}
/* One step of the animation; at its end the fighter stands. */
static void play_stand(PlayerWork* p)
{
    chr_play_stand(p);
}

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_schwarz = com_nml(3, 0, SP_SCHWARZ, {C_D, C_DF, C_F, C_P});
// Three input sequences are used twice: down to back with a kick here and in com_mille, down to
// front with a punch in com_schwarz and com_flammeile, and down to front with a kick in
// com_sublimation and com_paretonnre. The order of com_rows settles which move of a pair is looked
// at first.
static constexpr auto com_fantome = com_nml(3, COM_GROUND, SP_FANTOME, {C_D, C_DB, C_B, C_K});
static constexpr auto com_sublimation =
    com_nml(3, COM_GROUND, SP_SUBLIMATION, {C_D, C_DF, C_F, C_K});
static constexpr auto com_flammeile =
    com_nml(3, COM_ALL | COM_HYPER, SP_FLAMMEILE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_mille =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_MILLE, {C_D, C_DB, C_B, C_K});
static constexpr auto com_paretonnre =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_PARETONNRE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_rafale =
    com_nml(5, COM_GROUND, SP_RAFALE, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_magie =
    com_seq(4, COM_GROUND | COM_HYPER, SP_MAGIE, {C_HK, C_LP, C_D, C_LK, C_HP});
// A definition grows by two bytes for each input: four inputs take 16 bytes, five take 18 and six
// take 20. The assertion stops the build if the layout of either builder's result drifts from
// that.
static_assert(sizeof com_schwarz == 16 && sizeof com_magie == 18 && sizeof com_rafale == 20);
enum {
    ST_SCHWARZ,
    ST_FANTOME,
    ST_SUBLIMATION,
    ST_FLAMMEILE,
    ST_MILLE,
    ST_PARETONNRE,
    ST_RAFALE,
    ST_MAGIE
};

// The mille value blocks two moves: this hyper, and the hovering shot through fantome_cond. The
// row in delay_rows has no condition and does not ask it.
static s32 mille_cond(PlayerWork* p)
{
    return local(p)->mille ? CK_REFUSE : CK_GO;
}
/* In the air the jump's air move is spent before the gauge is looked at. */
static s32 flammeile_cond(PlayerWork* p)
{
    if (p->posture == 2) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    // The gauge level is tested here because this move's row in com_rows asks for 0. Its row in
    // delay_rows asks for 1 and names no condition, so it neither needs this test nor spends the
    // jump's air move.
    return chr_gauge_lv(p) >= 1 ? CK_GO : CK_REFUSE;
}
static s32 sublimation_cond(PlayerWork* p)
{
    return local(p)->sublimation ? CK_REFUSE : CK_GO;
}
static s32 fantome_cond(PlayerWork* p)
{
    const Local* l = local(p);
    return (l->fantome || l->mille) ? CK_REFUSE : CK_GO;
}

// The hypers stand above the specials that share their inputs: paretonnre above sublimation, mille
// above fantome, flammeile above schwarz. Put below, a hyper would be looked at after the simpler
// move that the same inputs satisfy. The ground and air move numbers are equal in all eight rows,
// so a move that works in both places tells them apart itself by posture.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_rafale, ST_RAFALE, SP_RAFALE, SP_RAFALE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_paretonnre, ST_PARETONNRE, SP_PARETONNRE, SP_PARETONNRE, ACT_HYPER, 1,
     ROW_ONCE_A_JUMP, nullptr},
    {com_seq_ck, &com_magie, ST_MAGIE, SP_MAGIE, SP_MAGIE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_mille, ST_MILLE, SP_MILLE, SP_MILLE, ACT_HYPER, 1, 0, mille_cond},
    {com_nml_ck, &com_flammeile, ST_FLAMMEILE, SP_FLAMMEILE, SP_FLAMMEILE, ACT_HYPER, 0, 0,
     flammeile_cond},
    {com_nml_ck, &com_sublimation, ST_SUBLIMATION, SP_SUBLIMATION, SP_SUBLIMATION, ACT_SPECIAL, 0,
     ROW_SW_SET, sublimation_cond},
    {com_nml_ck, &com_schwarz, ST_SCHWARZ, SP_SCHWARZ, SP_SCHWARZ, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_ANY_JUMP, nullptr},
    {com_nml_ck, &com_fantome, ST_FANTOME, SP_FANTOME, SP_FANTOME, ACT_SPECIAL, 0, ROW_SW_SET,
     fantome_cond},
};
// The four hypers alone, each at gauge 1 with no rule and no condition. They use the same
// definitions and command states as com_rows, so a change to a command reaches both lists.
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_paretonnre, ST_PARETONNRE, SP_PARETONNRE, SP_PARETONNRE, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_flammeile, ST_FLAMMEILE, SP_FLAMMEILE, SP_FLAMMEILE, ACT_HYPER, 1, 0,
     nullptr},
    {com_seq_ck, &com_magie, ST_MAGIE, SP_MAGIE, SP_MAGIE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_mille, ST_MILLE, SP_MILLE, SP_MILLE, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL13_SET_SPEC, PL13_SP_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
// Both the command check and the move itself, sp_snapback, read this one record, so the input test
// and the attack it leads to cannot disagree.
static const ChrSnap snap = {SP_SNAPBACK,
                             PL13_ATCK_SNAPBACK,
                             PL13_SET_CMD,
                             PL13_CMD_SNAPBACK,
                             {53.333332f, 137.14285f},
                             0.0f,
                             0,
                             0,
                             nullptr,
                             nullptr,
                             26};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
// These two checks travel beside the rows in com_list, snapback first. Both counts come from
// sizeof, so an entry added to either array needs no other change.
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl13_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl13_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The heavy standing and jumping kicks sound 22 at their first step. */
static void heavy_kick_move(PlayerWork* p)
{
    // Routine byte 3 works as a latch: this function runs every frame of the kick, and without the
    // latch the sound would be asked for again on each of them. The rows that use it carry
    // NML_NO_SE, which leaves the sound to this function.
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        pl_se_req(p, 22);
    }
    chr_nml_plain(p);
}
/* The medium standing kick's second hit at its flag. */
static constexpr ChrNmlTbl nml_make()
{
    // The standard table is taken whole and only the differing cells are changed. The indices are
    // stance, punch or kick, then strength, so [1][2] is a heavy kick and [1][1] a medium one.
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.se[2] = 26;
    // The crouching heavy kick is given the no-sound flag but keeps its standard move, unlike the
    // standing and jumping ones, which get heavy_kick_move below.
    t.row[NML_CROUCH][1][2].flags = NML_NO_SE;
    for (u32 st : {NML_STAND, NML_JUMP}) {
        t.row[st][1][2].flags = NML_NO_SE;
        t.row[st][1][2].move = heavy_kick_move;
    }
    t.row[NML_STAND][1][1].atck2 = PL13_ATCK_MK2;
    return t;
}
// Built at compile time and read by both pl13_atck_set and pl13_atck, so the attack that was set
// and the attack being stepped use the same rows.
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl13_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
static s32 pl13_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The launcher: only a kick starts its own attack and pays its gauge. */
static s32 pl13_upper(PlayerWork* p)
{
    // The setup runs once, and the steps below it run on this first frame too. Routine byte 2 is
    // raised whether or not a kick was used.
    if (p->routine_no[2] == 0) {
        pl_brake_set(p);
        p->routine_no[2] = 1;
        // Without a kick, neither the attack nor the animation is touched, and the steps below
        // carry on with whatever was already set.
        if (p->atck_kick) {
            pl_gauge_add(p, 5);
            chr_arm(p, PL13_ATCK_UPPER);
            p->posture = 0;
            pl_se_req(p, 22);
            pl_char_set(p, PL13_SET_CMD, PL13_CMD_UPPER);
        }
    }
    if (p->atck_type == 3) pl_smoke_set(p);
    chr_motion(p);
    pl_brake_stop(p);
    play_stand(p);
    return 0;
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------- */

/* The hops' rules: no posture, the flight's animation held on flagged frames, the landing
   below the floor with every speed cleared and no dust. */
enum : u16 {
    HOP_DASH_RULE =
        HOP_NEXT | HOP_FIRST_BRAKE | HOP_AIR_HOLD | HOP_LAND_BELOW | HOP_LAND_CLR | HOP_NO_DUST
};
/* A hop: the take-off until its flag (its end standing for it), 18 frames of flight, then a
   harder braking and the fall to the floor, the landing's animation held on its flagged
   frames. The back dash is the same hop backward. */
static const ChrHop dash = {
    15.833333f,     -0.3125f,       6.4285712f,    -0.5357143f, HOP_START_STEP, 19, PL13_SET_DASH,
    PL13_DASH_FALL, HOP_LAND_STAND, HOP_KEEP_ANIM, 0,           HOP_DASH_RULE};
static const ChrHop noki = {
    -15.833333f,    0.3125f,        6.4285712f,    -0.5357143f, HOP_START_STEP, 19, PL13_SET_DASH,
    PL13_NOKI_FALL, HOP_LAND_STAND, HOP_KEEP_ANIM, 0,           HOP_DASH_RULE};
static s32 pl13_dash(PlayerWork* p)
{
    return chr_hop(p, &dash);
}
static s32 pl13_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

/* The entrance: its effect, then the impact and its sound at flag 1. */
static s32 pl13_appear(PlayerWork* p)
{
    // The first call only sets the scene up and returns, so the animation is not stepped and no
    // flag is looked at until the next frame.
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        p->disp_on = 1;
        pls13_00_set(p, PLS_APPEAR);
        pl_char_set(p, PL13_SET_APPEAR, 0);
        return 0;
    }
    if (p->frame.flag == 1) {
        // Clearing the flag makes the impact happen once; left set, it would be taken again on the
        // next call if the animation were still on that frame.
        p->frame.flag = 0;
        static const f32 mark[2] = {80.0f, 34.285713f};
        hit_mark_set(p, mark, 2);
        pl_se_req(p, 2);
    }
    // Bit 0x80 of the result marks the animation's end. Raising routine byte 1 moves on the outer
    // step, which is how the entrance reports that it is done.
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    return 0;
}

/* The win kind from the buttons held, else drawn; always the plain win with two members out. */
static const u8 win_type_tbl[16] = {5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8, 9, 10, 10, 10};
static u8 win_type_set(PlayerWork* p)
{
    // Kind 5 leads to win_time_ko, which creates no extra objects. In win_type_tbl the kinds 5, 6
    // and 7 fill eight of the sixteen places and share that pose, and 8, 9 and 10 fill the other
    // eight and share win_scene.
    if (pl_be_cnt(p) > 1) return 5;
    return chr_win_type(p, win_type_tbl);
}
static void win_time_ko(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3]++;
        pl_dir_set(p);
        pl_char_set(p, PL13_SET_WIN, PL13_WIN_TIME);
        return;
    }
    pl_char_move(p);
}
static void lose_time_ko(PlayerWork* p)
{
    // The shared helper gets the losing pose's animation and has the frame to itself while it
    // returns nonzero; the animation is stepped here on the other frames.
    if (chr_win_stand(p, PL13_SET_WIN, PL13_WIN_LOSE)) return;
    pl_char_move(p);
}
/* The win scene: its pieces at flag 1. */
static void win_scene(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3]++;
        pl_dir_set(p);
        pl_char_set(p, PL13_SET_WIN, PL13_WIN_SCENE);
        return;
    }
    pl_char_move(p);
    // Any other flag value is left alone. The two pieces are created together, and the clear below
    // keeps them from being created twice.
    if (p->frame.flag != 1) return;
    p->frame.flag = 0;
    pls13_00_set(p, PLS_T14);
    pls13_00_set(p, PLS_T10);
}
static ChrFn* const win_type_jmp[11] = {win_time_ko,  lose_time_ko, win_time_ko, lose_time_ko,
                                        lose_time_ko, win_time_ko,  win_time_ko, win_time_ko,
                                        win_scene,    win_scene,    win_scene};
static s32 pl13_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        // A param of 0 means that no kind has been chosen yet; one set beforehand is kept. The
        // drawing table holds 5 to 10, so the losing poses at 1, 3 and 4 have to come in through
        // param.
        if (p->param == 0) p->param = win_type_set(p);
    }
    if (chr_win_end(p)) return 0;
    // The index covers the eleven entries 0 to 10, with win_time_ko given as the fallback pose.
    CHR_PICK_DATA(win_type_jmp, p->param, win_time_ko)(p);
    return 0;
}

static const ChrTKick t_kick = {30.0f,        4.2857141f,      -0.8035714f,  PL13_ATCK_T_KICK,
                                PL13_SET_CMD, PL13_CMD_T_KICK, PL13_SET_CMD, PL13_CMD_T_KICK_LAND};
static s32 pl13_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_NML, TH_JUMP, TH_KINDS };
// The kind a row names later picks the entry in catch_set_jmp and in catch_jmp, so those two
// arrays must keep the order of the TH_ values. Punch and kick lead to the same throw in both
// postures, and the air rows ask for a height of at least 137.14285.
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
    {0, 1, TH_NML, 0.0f},
    {2, 0, TH_JUMP, 137.14285f},
    {2, 1, TH_JUMP, 137.14285f},
};
/* A crouch does not throw. */
static PlayerWork* pl13_catch_ck(PlayerWork* p)
{
    if (p->posture == 1 || p->posture == 3) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static const f32 catch_ofs[2] = {-83.33333f, 158.57143f};
/* A throw toward the back turns the thrower round first. */
static void nml_p_set(PlayerWork* p, PlayerWork*)
{
    chr_back_turn(p);
    p->catch_cnt = 10;
    nage_hit_set(p, catch_ofs);
    catch_gauge_add(p);
    pl_char_set(p, PL13_SET_THROW, PL13_TH_P);
}
static void jump_p_set(PlayerWork* p, PlayerWork*)
{
    chr_back_turn(p);
    nage_hit_set(p, catch_ofs);
    p->catch_cnt = 10;
    // The jump's sideways motion stops dead while its vertical speed is halved, so the pair hangs
    // briefly before it falls. Rising at 8 becomes 4, and with 0.8035714 taken off each frame the
    // speed turns downward on the fifth.
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] *= 0.5f;
    p->acc[1] = -0.8035714f;
    catch_gauge_add(p);
    pl_char_set(p, PL13_SET_THROW, PL13_TH_AIR);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {nml_p_set, jump_p_set};
static void pl13_catch_set(PlayerWork* p, PlayerWork* v)
{
    // The throw's phase byte starts from 0 whichever kind follows, so nothing is carried over from
    // the move before.
    p->routine_no[2] = 0;
    // The low six bits of throw_attr hold the kind and the two above them are masked off: 0x41
    // gives 1, the air throw. For a kind outside the table the fallback is an empty function, so
    // no throw is set up.
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The release at flag 1: the victim thrown away (caught kind 1) with the throw's attack. */
static void catch_release(PlayerWork* p, PlayerWork* v, const f32* mark, u8 atck, bool air)
{
    hit_mark_set(p, mark, 2);
    pl_se_req(p, 2);
    // The flag is used up here, so the victim is released once even if the animation stays on this
    // frame.
    p->frame.flag = 0;
    chr_hit_by(v, p);
    // In the air the victim takes the thrower's facing and its face is left as it was. On the
    // ground the thrower's facing is brought back in line with its face and the victim is turned
    // the opposite way, so face 1 for the thrower gives 0 for the victim.
    if (air) {
        v->facing = p->facing;
    } else {
        p->facing = p->face;
        v->face = static_cast<u8>(p->face ^ 1);
        v->facing = static_cast<s16>(v->face);
    }
    // The attack number goes on the victim, not on the thrower, together with the way it is
    // thrown.
    v->atck_no = atck;
    v->throw_kind = 1;
    scr_excep_set(p, 0, 0);
}
static void nml_p_catch(PlayerWork* p)
{
    static const f32 mark[2] = {-160.0f, 154.28571f};
    PlayerWork* v = chr_victim(p);
    // Both the flag and a victim are needed. With no victim the release is skipped, but the
    // animation still runs to its end, so the thrower is not left stuck in the throw.
    if (p->frame.flag == 1 && v) catch_release(p, v, mark, PL13_ATCK_THROW, false);
    play_stand(p);
}
static void jump_p_catch(PlayerWork* p)
{
    static const f32 mark[2] = {-106.666664f, 102.85714f};
    PlayerWork* v = chr_victim(p);
    if (p->frame.flag == 1 && v) catch_release(p, v, mark, PL13_ATCK_AIR_THROW, true);
    // This throw ends in the air, so the fighter goes back to the jump instead of standing as
    // nml_p_catch does.
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, jump_p_catch};
static void hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static ChrHoldFn* const hold_jmp[3] = {hold, hold, std_hold_none};
// The counts 4 and 3 are written by hand and must follow throw_cks and hold_jmp if rows are added.
// hold_jmp has one entry more than there are kinds, and that last one is std_hold_none.
static const ChrStdThrow throws = {throw_cks, 4, nullptr, 0, catch_jmp, TH_KINDS, hold_jmp, 3};
static s32 pl13_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
static void pl13_hold(PlayerWork* p, PlayerWork* v)
{
    std_hold(p, v, &throws);
}

/* ---- team slots ---------------------------------------------------------------------------- */

static const ChrTeam unison_team = {{SP_PARETONNRE, SP_MILLE, SP_FLAMMEILE_TEAM},
                                    {TEAM_KEEP, TEAM_KEEP, TEAM_KEEP}};
static const ChrTeam assist_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                    {SP_SUBLIMATION, SP_THROW, SP_POWER},
                                    {TEAM_LIGHT, TEAM_LIGHT, TEAM_HEAVY}};
// Played through chr_sp_assist like the assist list. When SP_SCHWARZ runs with team_move at 3 it
// becomes a single-hit dash that cannot be turned.
static const ChrTeam zero_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                  {SP_SUBLIMATION, SP_SCHWARZ, SP_SUBLIMATION},
                                  {TEAM_LIGHT, TEAM_HEAVY, TEAM_LIGHT}};
static s32 pl13_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
static s32 pl13_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &assist_team);
}
static s32 pl13_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero_team);
}

/* ---- the dashes ---------------------------------------------------------------------------- */

/* A direction row: speeds by the four raw lever bits (0x0400 toward +x, 0x0800 toward -x,
   0x1000 down, 0x2000 up), whether it may be taken, the facing it sets (-1 keeps it) and the
   dash's animation variant. */
struct DashRow {
    // Speed and acceleration for x, then for y, in the order the rows below are written and
    // dash_spd_set copies them.
    f32 sx, ax, sy, ay;
    u8 ok;
    // Signed so that -1 can mean "keep the present facing", which the straight up and straight
    // down rows use.
    s8 face;
    u8 var;
};
// The index is the lever's four bits, so 1 is +x, 2 is -x, 4 down, 8 up and 9 up with +x. The
// centre and every mix holding opposite directions stay empty, with ok at 0. A diagonal's parts
// are two thirds of the straight speeds: 17.5 gives 11.67 and 22.5 gives 15. The braking is
// slight: 30 frames take about 0.2 off the 17.5.
static const DashRow schwarz_spd[16] = {
    {},
    {17.5f, -0.0065104165f, 0.0f, 0.0f, 1, 1, 0},
    {-17.5f, 0.0065104165f, 0.0f, 0.0f, 1, 0, 0},
    {},
    {0.0f, 0.0f, -22.5f, 0.0f, 1, -1, 2},
    {11.666666f, 0.0f, -15.0f, 0.0f, 1, 1, 1},
    {-11.666666f, 0.0f, -15.0f, 0.0f, 1, 0, 1},
    {},
    {0.0f, 0.0f, 22.5f, -0.0083705354f, 1, -1, 4},
    {11.666666f, -0.0065104165f, 15.0f, -0.0083705354f, 1, 1, 3},
    {-11.666666f, 0.0065104165f, 15.0f, -0.0083705354f, 1, 0, 3},
    {},
    {},
    {},
    {},
    {},
};
// The same layout as schwarz_spd with faster rows: 22.5 sideways against 17.5 and about 28.9 up or
// down against 22.5. The accelerations are unchanged.
static const DashRow flammeile_spd[16] = {
    {},
    {22.5f, -0.0065104165f, 0.0f, 0.0f, 1, 1, 0},
    {-22.5f, 0.0065104165f, 0.0f, 0.0f, 1, 0, 0},
    {},
    {0.0f, 0.0f, -28.92857f, 0.0f, 1, -1, 2},
    {15.0f, 0.0f, -19.285713f, 0.0f, 1, 1, 1},
    {-15.0f, 0.0f, -19.285713f, 0.0f, 1, 0, 1},
    {},
    {0.0f, 0.0f, 28.92857f, -0.0083705354f, 1, -1, 4},
    {15.0f, -0.0065104165f, 19.285713f, -0.0083705354f, 1, 1, 3},
    {-15.0f, 0.0065104165f, 19.285713f, -0.0083705354f, 1, 0, 3},
    {},
    {},
    {},
    {},
    {},
};
/* The CPU's steering: a direction index by the opponent's direction in 32 sectors, the first
   straight up, turning toward +x. */
static const u8 flammeile_auto_tbl[32] = {8, 8, 9, 9, 9, 9, 9, 1, 1, 1, 5,  5,  5,  5,  5,  4,
                                          4, 4, 6, 6, 6, 6, 6, 2, 2, 2, 10, 10, 10, 10, 10, 8};

static u8 lever_index(const PlayerWork* p)
{
    // Bits 10 to 13 become the row number. 0x0400 alone gives 1, and 0x2400, up with +x, gives 9.
    // The mask keeps the result inside the sixteen rows.
    return static_cast<u8>((p->sw_now >> 10) & 15);
}
static void dash_spd_set(PlayerWork* p, const DashRow& r)
{
    p->spd[0] = r.sx;
    p->acc[0] = r.ax;
    p->spd[1] = r.sy;
    p->acc[1] = r.ay;
}
static void dash_trails(PlayerWork* p)
{
    shl13_00_set(p, SHL_TRAIL_MID);
    shl13_00_set(p, SHL_TRAIL_FRONT);
    shl13_00_set(p, SHL_TRAIL_BACK);
}
/* The flight's ceiling: at most 102.85714 below the fight area's. */
static void dash_ceiling(PlayerWork* p)
{
    const f32 top = scr_work.height_limit - 102.85714f;
    // Only the position is held back. The speed is kept, so a dash going diagonally up slides
    // along the ceiling for the rest of its flight.
    if (p->pos[1] > top) p->pos[1] = top;
}
static bool punch_new(const PlayerWork* p)
{
    // A punch buffered earlier counts as well as one pressed on this frame. That is why both
    // dashes clear buf_new as a flight begins: an old press would otherwise turn them at once.
    return ((p->sw_new | p->buf_new) & C_P) != 0;
}
/* A turn into row r: the turn's phase, its animation and after-images. */
static void dash_turn_set(PlayerWork* p, const DashRow& r, u8 set, u8 no)
{
    // Both dashes share these helpers, so DASH_TURN and the plain 4 and 5 used below must agree
    // with the turn, fall and land phases in the SW_ and FM_ lists alike.
    p->routine_no[2] = DASH_TURN;
    p->timer = 30;
    // This counts the turns taken, and the limits in schwarz_next and flammeile_next compare
    // against it. The timer above gives each new leg a fresh 30 frames.
    p->timer2++;
    // The new speeds are stored now but not used yet: the turn phases do not call chr_motion, so
    // the fighter hangs in place until the flight resumes.
    dash_spd_set(p, r);
    // Kept through the turn so that its last frame can choose the flight animation that suits the
    // new direction.
    p->routine_no[3] = r.var;
    if (r.face >= 0) {
        p->face = static_cast<u8>(r.face);
        p->facing = r.face;
    }
    pls13_00_set(p, PLS_TURN_HALF);
    pls13_00_set(p, PLS_TURN);
    p->rot[2] = 0;
    pl_char_set(p, set, no);
}
/* The end of a dash's flight: the fall, or the landing below the floor. */
static bool dash_land_ck(PlayerWork* p, u8 set, u8 land_no)
{
    // Exactly at floor height is still flying, which lets a level dash skim the floor. Callers
    // move the fighter first, so the frame that crosses the floor is the frame that lands; a true
    // result tells them to stop there.
    if (p->pos[1] >= p->floor_y) return false;
    p->routine_no[2] = 5;
    pl_color_set(p, 0);
    chr_speeds_clr(p);
    p->pos[1] = p->floor_y;
    pl_land_ef_set(p);
    pl_char_set(p, set, land_no);
    return true;
}
// Only the vertical acceleration is replaced; the flight's speeds carry over. A dash that ends
// while rising at about 22 therefore goes on rising for some 22 frames before it comes down. The
// height above the floor, more or less than 66.666664, picks the falling animation.
static void dash_fall_set(PlayerWork* p, u8 set, u8 high_no, u8 low_no)
{
    p->routine_no[2] = 4;
    pl_color_set(p, 0);
    p->acc[1] = -1.0f;
    pl_char_set(p, set, p->pos[1] > p->floor_y + 66.666664f ? high_no : low_no);
}
static void dash_fall(PlayerWork* p, u8 set, u8 land_no)
{
    // Tested before the motion, unlike in dash_land_ck, so the fall is noticed to have ended on
    // the frame after it crosses the floor.
    if (p->pos[1] < p->floor_y) {
        p->routine_no[2] = 5;
        chr_speeds_clr(p);
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        pl_char_set(p, set, land_no);
        return;
    }
    chr_motion(p);
    pl_char_move(p);
}

typedef void SpFn(PlayerWork* p, Local* l);

enum { SW_INIT, SW_START, SW_FLY, SW_TURN, SW_FALL, SW_LAND };
static void schwarz_next(PlayerWork* p)
{
    // Allows two turns, at counts 0 and 1. The team version starts the count at 3 and so gets
    // none.
    if (p->timer2 > 1) return;
    const u8 i = lever_index(p);
    const DashRow& r = CHR_ROW(schwarz_spd, i);
    // With the lever at the centre or holding opposite directions nothing is changed, and the
    // buffered punch is not cleared, so it can still serve if a direction follows.
    if (!r.ok) return;
    p->param3 = i;
    dash_turn_set(p, r, PL13_SET_SPEC, PL13_SP_SCHWARZ_TURN);
}
static void sp_schwarz(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case SW_INIT: {
        p->routine_no[2] = SW_START;
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        pl_color_set(p, 0);
        pl_char_set(p, PL13_SET_SPEC, PL13_SP_SCHWARZ);
        // The higher strength from the ground goes diagonally up, row 9 or 10. From the air, or at
        // other strengths, the dash starts level on row 1 or 2, toward where the fighter faces.
        const bool high = chr_sw_lv(p) == 1 && p->posture != 2;
        u8 i = p->face ? 1 : 2;
        if (high) i = p->face ? 9 : 10;
        if (p->posture != 2) pl_sp_ef_set(p);
        p->param3 = i;
        dash_spd_set(p, CHR_ROW(schwarz_spd, i));
        p->timer = 30;
        p->timer2 = 0;
        l->schwarz_hits = 0;
        l->schwarz_wait = 0;
        // Starting both counters at 3 shuts off the tests further down: the hit test wants 1 or
        // less and the turn test 1 or less. The team counter thus keeps one attack and one
        // straight line.
        if (p->team_move == 3) {
            chr_arm(p, PL13_ATCK_COUNTER);
            l->schwarz_hits = 3;
            p->timer2 = 3;
        } else {
            chr_arm(p, PL13_ATCK_SCHWARZ);
        }
        return;
    }
    case SW_START:
        // Marks the jump's air move as spent, which flammeile_cond then refuses on.
        p->air_act_used = 1;
        if (last_frame(p)) {
            p->routine_no[2] = SW_FLY;
            ef_color_set(p, 0, 1, 1);
            pl_char_set(p, PL13_SET_SPEC, PL13_SP_SCHWARZ_FLY);
            p->routine_no[3] = 0;
            // From the ground the fighter is lifted 21.42857 off the floor, so the flight starts
            // clear of the landing test. The strength is asked again under the same posture test
            // as in SW_INIT, so variant 3 goes with the diagonal row chosen there.
            if (p->posture != 2) {
                pl_air_set(p);
                p->pos[1] = p->floor_y + 21.42857f;
                if (chr_sw_lv(p) == 1) {
                    pl_char_set(p, PL13_SET_SPEC, PL13_SP_SCHWARZ_HIGH);
                    p->routine_no[3] = 3;
                    p->pos[0] += chr_fwd(p, 133.33333f);
                }
            }
            p->buf_new = 0;
            pl_se_req(p, 75);
            dash_trails(p);
        }
        pl_char_move(p);
        return;
    case SW_FLY:
        dash_ceiling(p);
        p->push_off = 2;
        // A pause of four frames after a hit. It returns before the motion and the timer, so the
        // fighter hangs still and the pause does not shorten the flight.
        if (l->schwarz_wait) {
            l->schwarz_wait--;
            return;
        }
        // The first hit arms the second attack and the next hit arms the third; then the count is
        // 2 and no more follow, giving three attacks a leg. The frame that arms still moves, and
        // the pause starts on the next one.
        if (p->hit_flag && l->schwarz_hits <= 1) {
            chr_arm(p, static_cast<u8>(PL13_ATCK_SCHWARZ + 1 + l->schwarz_hits));
            l->schwarz_hits++;
            l->schwarz_wait = 4;
        }
        chr_motion(p);
        pl_char_move(p);
        // Landing is tested before the timer, so a dash that reaches the floor on its last frame
        // lands instead of being given a fall.
        if (dash_land_ck(p, PL13_SET_SPEC, PL13_SP_SCHWARZ_LAND)) return;
        if (--p->timer <= 0) {
            dash_fall_set(p, PL13_SET_SPEC, PL13_SP_SCHWARZ_FALL, PL13_SP_SCHWARZ_LOW);
            return;
        }
        // Flag 1 marks the animation frames on which a turn is refused.
        if (p->frame.flag != 1 && punch_new(p)) schwarz_next(p);
        return;
    case SW_TURN:
        p->push_off = 2;
        if (last_frame(p)) {
            p->routine_no[2] = SW_FLY;
            p->buf_new = 0;
            // Every leg starts with its hit count and attack renewed, so it can strike three times
            // again.
            l->schwarz_hits = 0;
            l->schwarz_wait = 0;
            chr_arm(p, PL13_ATCK_SCHWARZ);
            dash_trails(p);
            pl_se_req(p, 75);
            // The remainder keeps the variant within the five flight animations that follow
            // PL13_SP_SCHWARZ_FLY.
            pl_char_set(p, PL13_SET_SPEC, PL13_SP_SCHWARZ_FLY + p->routine_no[3] % 5u);
        }
        pl_char_move(p);
        return;
    case SW_FALL:
        dash_fall(p, PL13_SET_SPEC, PL13_SP_SCHWARZ_LAND);
        return;
    default:
        // The landing drops leftover buffered input and puts posture and rotation back to neutral
        // before the fighter stands.
        p->buf_new = 0;
        p->posture = 0;
        p->rot[2] = 0;
        play_stand(p);
        return;
    }
}

/* ---- the other specials -------------------------------------------------------------------- */

static void sp_init(PlayerWork* p, u8 atck, u8 set, u8 no)
{
    // Raises the phase from 0 to 1, so the moves that start through here keep their next step at
    // 1. The animation is set last, after sp_common has put the fighter on the floor.
    p->routine_no[2]++;
    chr_arm(p, atck);
    pl_gauge_add(p, 5);
    sp_common(p);
    pl_char_set(p, set, no);
}

/* The hovering shot's caster once the cast's flag clears. */
static void sp_fantome(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        sp_init(p, PL13_ATCK_FANTOME, PL13_SET_SPEC, PL13_SP_FANTOME);
        return;
    case 1: {
        const u8 moved = pl_char_move(p);
        // Flags 1 to 127 hold the shot back; 0, or a value from 0x80 up, which is negative as a
        // signed byte, lets it go. The cast's animation must therefore carry a holding flag from
        // its first step, or the shot leaves at once.
        if (static_cast<s8>(p->frame.flag) > 0 && chr_flag_held(p, moved)) return;
        p->routine_no[2] = 2;
        p->frame.flag = 0;
        shl13_00_set(p, SHL_FANTOME);
        return;
    }
    default:
        play_stand(p);
        return;
    }
}

static void sp_sublimation(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        sp_init(p, PL13_ATCK_SUBLIMATION, PL13_SET_SPEC, PL13_SP_SUBLIMATION);
        p->param3 = 0;
        return;
    case 1:
        // The animation's end counts as the signal too, so the column still comes out if the flag
        // is missed.
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        shl13_00_set(p, SHL_SUBLIMATION);
        pls13_00_set(p, PLS_SUBLIMATION);
        // The column's pose is held for 16 counted frames before the closing animation.
        p->timer = 16;
        return;
    case 2:
        pl_char_move(p);
        if (!count_out(&p->timer)) return;
        p->routine_no[2] = 3;
        pl_char_set(p, PL13_SET_SPEC, PL13_SP_SUBLIMATION_END);
        return;
    default:
        play_stand(p);
        return;
    }
}

/* The thrown grab's phases from its wait (routine byte 2 = first): a flag's sound while it
   waits, the throw at its flag (its end standing for it), the end. */
static void throw_phases(PlayerWork* p, u8 first)
{
    // Works relative to first so that two moves can share it: sp_throw passes 1 and sp_rafale
    // passes 7, and phases 7, 8 and 9 then act as 0, 1 and 2. The caller sets the timer
    // beforehand.
    switch (p->routine_no[2] - first) {
    case 0:
        if (chr_sig(p)) {
            pl_se_req(p, 22);
        }
        pl_char_move(p);
        if (!count_out(&p->timer)) return;
        p->routine_no[2]++;
        pl_char_set(p, PL13_SET_SPEC, PL13_SP_THROW_SHOT);
        return;
    case 1:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        shl13_00_set(p, SHL_THROW);
        return;
    default:
        play_stand(p);
        return;
    }
}

// RF_THROW_WAIT must stay last: throw_phases counts on from it through two further phases that
// have no names here, and a new name placed after it would take one of their numbers.
enum { RF_INIT, RF_SHOT, RF_BACK, RF_CATCH, RF_HIT, RF_END, RF_THROW_INIT, RF_THROW_WAIT };
static void sp_rafale(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case RF_INIT:
        pl_gauge_add(p, 5);
        // The higher strength becomes the thrown grab. The function calls itself so that its setup
        // runs on this same frame, and the null Local is harmless because this move does not use
        // that argument.
        if (chr_sw_lv(p) == 1) {
            p->routine_no[2] = RF_THROW_INIT;
            sp_rafale(p, nullptr);
            return;
        }
        p->routine_no[2] = RF_SHOT;
        p->param3 = 0;
        p->timer = 0;
        sp_common(p);
        pl_char_set(p, PL13_SET_SPEC, PL13_SP_RAFALE);
        return;
    case RF_SHOT:
        // Cleared before the arm is sent out, so one arm comes from this frame however long it
        // lasts.
        if (p->frame.flag == 0x70) {
            p->frame.flag = 0;
            shl13_00_set(p, SHL_RAFALE);
        }
        // A nonzero param3 cuts the reach short and also chooses which of the pull-back animations
        // follows. If the reach plays to its end with param3 still 0, the plain one is used.
        if (p->param3) {
            p->routine_no[2] = RF_BACK;
            pl_char_set(p, PL13_SET_SPEC, PL13_SP_RAFALE_BACK + p->param3);
        } else if (last_frame(p)) {
            p->routine_no[2] = RF_BACK;
            pl_char_set(p, PL13_SET_SPEC, PL13_SP_RAFALE_BACK);
        }
        pl_char_move(p);
        return;
    case RF_BACK:
        if (last_frame(p)) {
            // The catch goes on only with param3 set and the timer still at the 0 it was given at
            // the start. Nothing caught, or a nonzero timer, leads straight to the ending.
            if (p->param3 == 0 || p->timer != 0) {
                p->routine_no[2] = RF_END;
                pl_char_set(p, PL13_SET_SPEC, PL13_SP_RAFALE_END);
            } else {
                p->routine_no[2] = RF_CATCH;
                pl_char_set(p, PL13_SET_SPEC, PL13_SP_RAFALE_CATCH);
            }
        }
        pl_char_move(p);
        return;
    case RF_CATCH:
        if (last_frame(p)) {
            p->routine_no[2] = RF_HIT;
            pl_char_set(p, PL13_SET_SPEC, PL13_SP_RAFALE_HIT);
        }
        pl_char_move(p);
        return;
    case RF_HIT:
        // The throwing object is made at this flag while the hit animation is still running; the
        // end of that animation then starts the last phase.
        if (p->frame.flag == 14) {
            p->frame.flag = 0;
            shl13_00_set(p, SHL_RAFALE_THROW);
        }
        if (last_frame(p)) {
            p->routine_no[2] = RF_END;
            pl_char_set(p, PL13_SET_SPEC, PL13_SP_RAFALE_THROW);
        }
        pl_char_move(p);
        return;
    case RF_END:
        play_stand(p);
        return;
    case RF_THROW_INIT:
        p->routine_no[2] = RF_THROW_WAIT;
        chr_arm(p, PL13_ATCK_THROWN);
        pl_gauge_add(p, 5);
        p->timer = 24;
        sp_common(p);
        pl_char_set(p, PL13_SET_SPEC, PL13_SP_THROW);
        return;
    default:
        throw_phases(p, RF_THROW_WAIT);
        return;
    }
}

static void sp_throw(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        sp_init(p, PL13_ATCK_THROWN, PL13_SET_SPEC, PL13_SP_THROW);
        // Waits 30 frames, against 24 when the same grab comes from sp_rafale. sp_init has already
        // moved the phase to 1, which is the value handed to throw_phases below.
        p->timer = 30;
        return;
    }
    throw_phases(p, 1);
}

static void sp_power(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        // Armed with the rising column's attack number; the power object itself appears at the
        // animation's flag or end.
        sp_init(p, PL13_ATCK_SUBLIMATION, PL13_SET_SPEC, PL13_SP_POWER);
        return;
    case 1:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        shl13_00_set(p, SHL_POWER);
        return;
    default:
        play_stand(p);
        return;
    }
}

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        chr_land(p, 0, LAND_STOP);
        pl_dir_set(p);
        pl_char_set(p, PL13_SET_SPEC, PL13_SP_TAUNT);
        return;
    }
    play_stand(p);
}

static void sp_snapback(PlayerWork* p, Local*)
{
    // Uses the record that snapback_ck tested the command with.
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos ---------------------------------------------------------------------------- */

/* The hyper's flash and its payment, once a move: at its flag 1, or before the move goes on
   without it. 0 when the flash ended the move. */
static s32 hyper_pay(PlayerWork* p, Local* l, f32 ox, f32 oy)
{
    if (l->hyper_paid) return 1;
    // Marked before the call, so a later flag or the end of the animation cannot start the flash
    // and pay a second time. On a 0 result the caller has to return at once, since the move is
    // over.
    l->hyper_paid = 1;
    return chr_hyper_start(p, ox, oy, 1);
}
/* The flag-1 step: the flag cleared and the flash paid. 0 when the flash ended the move. */
static s32 hyper_flag1(PlayerWork* p, Local* l, f32 ox, f32 oy)
{
    // Other flag values pass through untouched with a result of 1, which leaves flag 2 for the
    // hypers that use it as their launch signal.
    if (p->frame.flag != 1) return 1;
    p->frame.flag = 0;
    return hyper_pay(p, l, ox, oy);
}

enum { FM_INIT, FM_START, FM_FLY, FM_TURN, FM_FALL, FM_LAND };
static const f32 flammeile_ofs[2] = {-26.666666f, 137.14285f};

static void flammeile_init(PlayerWork* p, Local* l, u8 atck, s16 time)
{
    p->routine_no[2] = FM_START;
    l->hyper_paid = 0;
    chr_arm(p, atck);
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_char_set(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE);
    // The hyper starts level, toward the fighter's facing, whatever the lever holds; other
    // directions need a turn.
    const u8 i = p->face ? 1 : 2;
    p->param3 = i;
    if (p->posture != 2) pl_sp_ef_set(p);
    ef_color_set(p, 4, 7, 1);
    dash_spd_set(p, CHR_ROW(flammeile_spd, i));
    p->timer = time;
    p->timer2 = 0;
    l->flammeile_hits = 0;
    l->flammeile_wait = 0;
}
/* The start, two animation steps a frame; the flight from its last frame. */
static void flammeile_start(PlayerWork* p, Local* l, bool team)
{
    // The team version refreshes the show time itself where the solo one calls chr_hyper_keep.
    if (team)
        p->hyper_show_time = 5;
    else
        chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    // If this first step ends the animation, flag 1 is not looked at; the last-frame branch below
    // pays instead. Either way the payment comes before the flight starts.
    if (!(moved & 0x80) && !hyper_flag1(p, l, flammeile_ofs[0], flammeile_ofs[1])) return;
    if (last_frame(p)) {
        if (!hyper_pay(p, l, flammeile_ofs[0], flammeile_ofs[1])) return;
        p->routine_no[2] = FM_FLY;
        if (p->posture != 2) {
            p->posture = 2;
            p->pos[1] = p->floor_y + 21.42857f;
        }
        p->routine_no[3] = 0;
        pl_char_set(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE_FLY);
        // Presses made during the start are dropped so they cannot turn the solo dash on its first
        // frame. The team dash has no steering and leaves the buffer alone.
        if (!team) p->buf_new = 0;
        dash_trails(p);
    }
    pl_char_move(p);
}
/* The flight's limits, the after-image at flag 2 and the re-hit pause: 1 while paused. */
static bool flammeile_fly_head(PlayerWork* p, Local* l)
{
    dash_ceiling(p);
    // Near the floor the fighter is raised to 17.142857 before it moves. A level dash then stays
    // clear of the floor, while a straight dive at 28.92857 still passes it in one frame, ending
    // about 11.8 below, so the solo version can land.
    if (p->pos[1] < p->floor_y + 2.1428571f) p->pos[1] = p->floor_y + 17.142857f;
    if (p->frame.flag == 2) {
        p->frame.flag = 0;
        shl13_00_set(p, SHL_FLAMMEILE);
    }
    // The height limits and the after-image above are handled even on a paused frame; the caller's
    // motion, timer and hit test are skipped.
    if (!l->flammeile_wait) return false;
    l->flammeile_wait--;
    return true;
}
static void flammeile_next(PlayerWork* p)
{
    // Counts 0 to 3 may turn, so the hyper has four turns where the plain dash has two.
    if (p->timer2 > 3) return;
    const u8 i = lever_index(p);
    const DashRow& r = CHR_ROW(flammeile_spd, i);
    if (!r.ok) return;
    p->param3 = p->param2 = i;
    dash_turn_set(p, r, PL13_SET_HYPER, PL13_HY_FLAMMEILE_TURN);
}
/* The CPU steers toward its opponent. */
static void flammeile_auto(PlayerWork* p)
{
    if (p->timer2 > 3) return;
    PlayerWork* o = p->opp;
    if (!o) return;
    // The 256 directions fall into 32 sectors of eight. 0x40 gives sector 8, whose entry is 1,
    // level toward +x. The table's entries are all usable rows, so the ok test made for the
    // player's lever is not needed.
    const u32 sector = (static_cast<u32>(caldir_pos_256(p->pos, o->pos)) & 0xFF) >> 3;
    const u8 i = CHR_ROW(flammeile_auto_tbl, sector);
    p->param3 = i;
    // No button is involved, so the CPU turns on the first frame it is allowed to, until its four
    // turns are used.
    dash_turn_set(p, CHR_ROW(flammeile_spd, i), PL13_SET_HYPER, PL13_HY_FLAMMEILE_TURN);
}
static void sp_flammeile(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case FM_INIT:
        flammeile_init(p, l, PL13_ATCK_FLAMMEILE, 30);
        p->param2 = 0;
        return;
    case FM_START:
        flammeile_start(p, l, false);
        return;
    case FM_FLY:
        p->push_off = 2;
        chr_hyper_keep(p);
        // A paused frame ends here, before the timer, so the 30 frames of a leg count moving
        // frames only.
        if (flammeile_fly_head(p, l)) return;
        if (p->hit_flag && l->flammeile_hits <= 1) {
            chr_arm(p, static_cast<u8>(PL13_ATCK_FLAMMEILE + 1 + l->flammeile_hits));
            l->flammeile_hits++;
            l->flammeile_wait = 4;
        }
        chr_motion(p);
        pl_char_move(p);
        if (dash_land_ck(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE_LAND)) return;
        if (--p->timer <= 0) {
            dash_fall_set(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE_FALL, PL13_HY_FLAMMEILE_LOW);
            return;
        }
        if (p->frame.flag == 1) return;
        if (p->cpu)
            flammeile_auto(p);
        else if (punch_new(p))
            flammeile_next(p);
        return;
    case FM_TURN:
        chr_hyper_keep(p);
        if (last_frame(p)) {
            p->buf_new = 0;
            p->routine_no[2] = FM_FLY;
            // As in the plain dash, a new leg gets its three attacks back.
            l->flammeile_hits = 0;
            l->flammeile_wait = 0;
            chr_arm(p, PL13_ATCK_FLAMMEILE);
            pl_voice_req(p, 4);
            ef_color_set(p, 4, 7, 1);
            dash_trails(p);
            pl_char_set(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE_FLY + p->routine_no[3] % 5u);
        }
        pl_char_move(p);
        return;
    case FM_FALL:
        chr_hyper_close(p);
        dash_fall(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE_LAND);
        return;
    default:
        p->buf_new = 0;
        p->rot[2] = 0;
        play_stand(p);
        return;
    }
}

/* The team dash: ten hits at most in 90 frames, no steering, no landing in flight. */
static void sp_flammeile_team(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case FM_INIT:
        flammeile_init(p, l, PL13_ATCK_TEAM, 90);
        return;
    case FM_START:
        flammeile_start(p, l, true);
        return;
    case FM_FLY:
        p->hyper_show_time = 5;
        if (flammeile_fly_head(p, l)) return;
        // The attack armed at the start plus nine more, at counts 0 to 8, make the ten. The 90
        // frames exclude the pauses: nine pauses of four frames can stretch the flight to 126.
        if (p->hit_flag && l->flammeile_hits <= 8) {
            chr_arm(p, PL13_ATCK_TEAM);
            l->flammeile_hits++;
            l->flammeile_wait = 4;
        }
        chr_motion(p);
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->push_off = 2;
        dash_fall_set(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE_FALL, PL13_HY_FLAMMEILE_LOW);
        return;
    case FM_TURN:
        return;
    case FM_FALL:
        chr_hyper_close(p);
        dash_fall(p, PL13_SET_HYPER, PL13_HY_FLAMMEILE_LAND);
        return;
    default:
        p->rot[2] = 0;
        play_stand(p);
        return;
    }
}

static void sp_mille(PlayerWork* p, Local* l)
{
    static const f32 ofs[2] = {13.333333f, 188.57142f};
    switch (p->routine_no[2]) {
    case 0:
        sp_init(p, PL13_ATCK_FANTOME, PL13_SET_HYPER, PL13_HY_MILLE);
        l->hyper_paid = 0;
        return;
    case 1: {
        chr_hyper_keep(p);
        if (!hyper_flag1(p, l, ofs[0], ofs[1])) return;
        // Flag 2 is read before the animation is stepped, because the step may load another
        // frame's flag. The animation's end serves in its place if flag 2 does not come.
        const bool go = p->frame.flag == 2;
        const u8 moved = pl_char_move(p);
        if (!go && !(moved & 0x80)) return;
        // Covers a cast that got here without flag 1. The shots are created after this, so they
        // cannot appear unless the hyper was started.
        if (!hyper_pay(p, l, ofs[0], ofs[1])) return;
        p->routine_no[2] = 2;
        p->sw_lv = 0;
        shl13_00_set(p, SHL_MILLE);
        p->frame.flag = 0;
        return;
    }
    default:
        chr_hyper_keep(p);
        // The hyper is closed when the animation ends, just before the fighter is returned to
        // standing.
        if (!(pl_char_move(p) & 0x80)) return;
        chr_hyper_close(p);
        pl_stand_ret(p);
        return;
    }
}

enum { PT_INIT, PT_SHOT, PT_WAIT, PT_FALL, PT_END };
static void sp_paretonnre(PlayerWork* p, Local* l)
{
    static const f32 ofs[2] = {-40.0f, 137.14285f};
    switch (p->routine_no[2]) {
    case PT_INIT:
        p->routine_no[2] = PT_SHOT;
        l->hyper_paid = 0;
        chr_arm(p, PL13_ATCK_RUSH);
        pl_color_set(p, 0);
        // Clearing the speeds lets the move hang in the air: the shot and wait phases do not call
        // chr_motion, so an airborne caster stays at its height until the fall.
        chr_speeds_clr(p);
        pl_dir_set(p);
        p->param3 = 0;
        p->timer2 = 0;
        l->summon = 0;
        if (p->posture != 2) {
            chr_land(p, 0, LAND_BARE);
            pl_sp_ef_set(p);
        }
        // Paired with the call using 0 and the same 13 when the move ends normally; a new way out
        // of the move needs that second call too.
        scr_excep_set(p, 1, 13);
        pl_char_set(p, PL13_SET_HYPER, PL13_HY_PARETONNRE);
        return;
    case PT_SHOT: {
        chr_hyper_keep(p);
        if (!hyper_flag1(p, l, ofs[0], ofs[1])) return;
        const bool go = p->frame.flag == 2;
        const u8 moved = pl_char_move(p);
        if (!go && !(moved & 0x80)) return;
        if (!hyper_pay(p, l, ofs[0], ofs[1])) return;
        p->routine_no[2] = PT_WAIT;
        p->frame.flag = 0;
        // Set to 1 only if the rusher was really created. The wait lasts as long as this is
        // nonzero, so a refused object ends the wait on its first frame.
        l->summon = shl13_00_set(p, SHL_PARETONNRE) ? 1 : 0;
        return;
    }
    case PT_WAIT:
        chr_hyper_keep(p);
        if (!l->summon) {
            // An airborne caster has to fall and land first. One on the ground goes straight to
            // the ending and keeps the animation it has.
            if (p->posture == 2) {
                p->routine_no[2] = PT_FALL;
                chr_speeds_clr(p);
                p->acc[1] = -0.8035714f;
                pl_char_set(p, PL13_SET_HYPER, PL13_HY_PARETONNRE_FALL);
                return;
            }
            p->routine_no[2] = PT_END;
        }
        // A nonzero flag freezes the pose while the rusher is out.
        if (!p->frame.flag) pl_char_move(p);
        return;
    case PT_FALL:
        chr_hyper_close(p);
        if (p->pos[1] < p->floor_y) {
            p->routine_no[2] = PT_END;
            chr_land(p, 0);
            pl_char_set(p, PL13_SET_HYPER, PL13_HY_PARETONNRE_LAND);
        }
        pl_char_move(p);
        chr_motion(p);
        return;
    default:
        chr_hyper_close(p);
        if (last_frame(p)) {
            scr_excep_set(p, 0, 13);
            pl_stand_ret(p);
            return;
        }
        pl_char_move(p);
        return;
    }
}

/* ---- the trap and its guessing game -------------------------------------------------------- */

static const f32 magie_ofs[2] = {-26.666666f, 274.28571f};
/* The flag-1 step: the flash and the trap; a trap the pool refused misses at once. */
static s32 magie_trap(PlayerWork* p, Local* l)
{
    p->frame.flag = 0;
    // Once the flash has been paid, this step is finished and the cast simply continues; a second
    // trap is not made.
    if (l->hyper_paid) return 1;
    if (!hyper_pay(p, l, magie_ofs[0], magie_ofs[1])) return 0;
    // The time MG_WAIT will count down, set before the trap is created.
    p->timer = 180;
    if (!shl13_00_set(p, SHL_MAGIE)) {
        p->routine_no[2] = MG_MISS;
        return 0;
    }
    return 1;
}
static void magie_pick_set(PlayerWork* p, bool lp)
{
    // Routine byte 3 holds a drawn 0 or 1, and 1 wins. The light punch keeps it and the light kick
    // flips it, so a drawn 1 wins with the punch and loses with the kick.
    if (!lp) p->routine_no[3] ^= 1;
    // Above level 23 the CPU's guess is made to win whatever was drawn. This has to come after the
    // flip, which would otherwise undo it.
    if (p->cpu && cpu_level_work.level > 23) p->routine_no[3] = 1;
    p->routine_no[2] = MG_PICK_MOVE;
    p->timer = 16;
    shl13_00_set(p, lp ? SHL_MAGIE_LP : SHL_MAGIE_LK);
}
static void magie_pick(PlayerWork* p)
{
    // While the flash is up, neither input nor the time limit is handled.
    if (flash_work.flag) return;
    if (p->cpu) {
        // The guess starts with 180 or 120 on the timer, so the CPU chooses on its first call
        // after any flash.
        if (p->timer != 30) {
            magie_pick_set(p, (Rnd() & 1) == 1);
            return;
        }
    } else if (p->sw_new & IN_LP) {
        magie_pick_set(p, true);
        return;
    } else if (p->sw_new & IN_LK) {
        magie_pick_set(p, false);
        return;
    }
    pl_char_move(p);
    // Letting the time run out ends the game the same way as a wrong guess.
    if (!count_out(&p->timer)) return;
    p->routine_no[2] = MG_END_WAIT;
    p->timer = 10;
    pl_char_set(p, PL13_SET_HYPER, PL13_HY_MAGIE_END);
}
static void magie_result(PlayerWork* p)
{
    // The step before hands over with exactly 10, so this block runs on the first frame of the
    // result and not again while the timer counts down. Changing that 10 means changing this one.
    if (p->timer == 10) {
        if (p->routine_no[3] == 0) {
            // A lost guess leaves the timer at 10, which MG_END_WAIT then counts down.
            p->routine_no[2] = MG_END_WAIT;
            pl_char_set(p, PL13_SET_HYPER, PL13_HY_MAGIE_END);
            return;
        }
        p->param3 = 1;
        p->param2++;
        const f32 at[3] = {p->pos[0] + chr_fwd(p, 400.0f), p->pos[1] + 274.28571f, p->pos[2]};
        burst_set(p, at, 1, 0xC9);
        pl_se_req(p, 73);
        // Each win in a row costs more: 4, 8, 12 and then 16, which is 40 over four rounds.
        if (PlayerWork* o = p->opp) vital_add_dmg2(o, -4 * p->param2);
    }
    if (p->timer > 0) {
        p->timer--;
        pl_char_move(p);
        return;
    }
    // The last round skips the pause that the others take in MG_KEEP.
    if (p->timer2 == 3) {
        p->routine_no[2] = MG_ROUND_END;
        return;
    }
    p->routine_no[2] = MG_KEEP;
    p->timer = 23;
    p->param3 = 0;
    pl_voice_req(p, 16);
}
static void sp_magie(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] != MG_END) chr_hyper_keep(p);
    switch (p->routine_no[2]) {
    case MG_INIT:
        p->routine_no[2] = MG_SHOT;
        l->hyper_paid = 0;
        chr_arm(p, PL13_ATCK_RUSH);
        chr_sp_stand_set(p);
        pl_color_set(p, 0);
        chr_delay_freeze(p);
        pl_sp_ef_set(p);
        p->param3 = p->param2 = 0;
        p->timer = p->timer2 = 0;
        pl_char_set(p, PL13_SET_HYPER, PL13_HY_MAGIE);
        return;
    case MG_SHOT:
        if (p->frame.flag == 1 && !magie_trap(p, l)) return;
        if (last_frame(p)) {
            // Covers an animation that ends without flag 1: the flash and the trap still come
            // before the wait.
            if (!l->hyper_paid && !magie_trap(p, l)) return;
            p->routine_no[2] = MG_WAIT;
        }
        pl_char_move(p);
        return;
    case MG_WAIT:
        // No animation is stepped while the trap is out; the cast's last pose is held until the
        // timer runs out.
        if (!count_out(&p->timer)) return;
        p->routine_no[2] = MG_CATCH;
        p->timer = 120;
        return;
    case MG_CATCH:
        p->routine_no[2] = MG_PICK;
        scr_excep_set(p, 1, 13);
        // The caster is moved to 80 inside the edge behind its back: the left one when its face is
        // 1, toward +x, else the right one.
        p->pos[0] = p->face ? scr_work.left + 80.0f : scr_work.right - 80.0f;
        p->timer = 180;
        shl13_00_set(p, SHL_MAGIE_OBJ);
        // The first round's answer is drawn before any input is read. MG_NEXT draws again for the
        // later rounds.
        p->routine_no[3] = static_cast<u8>(Rnd() & 1);
        pl_voice_req(p, 5);
        pl_char_set(p, PL13_SET_HYPER, PL13_HY_MAGIE_GAME);
        pl_char_move(p);
        return;
    case MG_PICK:
        magie_pick(p);
        return;
    case MG_PICK_MOVE:
    case MG_STRIKE:
        // Both phases share this step, which moves on by adding one, so MG_PICK_MOVE, MG_STRIKE
        // and MG_RESULT must stay consecutive. The first lasts its 16 counts and the second 10,
        // and the result then starts at 10 as magie_result expects.
        if (count_out(&p->timer)) {
            p->routine_no[2]++;
            p->timer = 10;
        }
        pl_char_move(p);
        return;
    case MG_RESULT:
        magie_result(p);
        return;
    case MG_KEEP:
        if (count_out(&p->timer)) {
            p->routine_no[2] = MG_ROUND_END;
            p->timer = 20;
            return;
        }
        if (p->param2 == 0) pl_char_move(p);
        return;
    case MG_ROUND_END:
        if (last_frame(p)) p->routine_no[2] = MG_NEXT;
        pl_char_move(p);
        return;
    case MG_NEXT:
        p->routine_no[3] = static_cast<u8>(Rnd() & 1);
        p->timer = 120;
        // timer2 is the round, 0 to 3, so there are four at most. Arriving here with 3 closes the
        // game through MG_MISS even though every guess was won; otherwise the next round starts
        // with 120 frames to choose in, against 180 for the first.
        if (p->timer2 > 2) {
            p->routine_no[2] = MG_MISS;
        } else {
            p->routine_no[2] = MG_PICK;
            p->timer2++;
            pl_char_set(p, PL13_SET_HYPER,
                        p->timer2 == 3 ? PL13_HY_MAGIE_LAST : PL13_HY_MAGIE_GAME);
        }
        pl_char_move(p);
        return;
    case MG_MISS:
        // Lets the running animation play out before the closing one is set.
        if (last_frame(p)) {
            p->routine_no[2] = MG_END_WAIT;
            p->timer = 10;
            pl_char_set(p, PL13_SET_HYPER, PL13_HY_MAGIE_END);
        }
        pl_char_move(p);
        return;
    case MG_END_WAIT:
        if (count_out(&p->timer)) p->routine_no[2] = MG_END;
        pl_char_move(p);
        return;
    default:
        if (chr_sig(p)) {
            // The winning voice needs param2 at 4, which means all four guesses were right.
            pl_voice_req(p, p->param2 == 4 ? 15 : 12);
        }
        if (last_frame(p)) {
            chr_hyper_close(p);
            // Undoes the call made in MG_CATCH, with the same 13.
            scr_excep_set(p, 0, 13);
            pl_stand_ret(p);
            return;
        }
        pl_char_move(p);
        return;
    }
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p, Local*)
{
    // The fallback for a move number the table does not cover: the fighter goes back to neutral
    // instead of staying in a move with no handler.
    chr_neutral(p);
}
// Indexed by sp_no, so the order must match the SP_ numbers. SP_THROW, SP_POWER and
// SP_FLAMMEILE_TEAM have no command row; they come in through the team lists.
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_schwarz,        /*  0 */
    sp_fantome,        /*  1 */
    sp_sublimation,    /*  2 */
    sp_flammeile,      /*  3 */
    sp_mille,          /*  4 */
    sp_paretonnre,     /*  5 */
    sp_rafale,         /*  6 */
    sp_throw,          /*  7 */
    sp_power,          /*  8 */
    sp_magie,          /*  9 */
    sp_snapback,       /* 10 */
    sp_chouhatsu,      /* 11 */
    sp_flammeile_team, /* 12 */
};
static s32 pl13_sp_atck(PlayerWork* p)
{
    // The fighter's Local is fetched once here and handed to the move, which keeps its counters
    // there between frames.
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}
} /* namespace pl13 */
} /* namespace GAME_NS */
