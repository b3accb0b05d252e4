/* Character 0x0B's move file: its handler table, the shield's link and request, the
   per-frame guard upkeep and the two shield hooks, its commands and the order it checks them
   in, normal attacks by the shield's state, launcher, dashes, throws, tag-in kick, snapback,
   then its special moves, its hyper combos, and its entrances and poses. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl0b.h"
#include "game/ef_dust.h"
#include "game/effect.h"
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

namespace GAME_NS {
namespace pl0b {
/* ---- the shield's link and request -------------------------------------------------------- */

ChrLink shield_link(const Local* l)
{
    ChrLink k{};
    // Pointer and generation are handed on as a pair, since the generation kept beside the pointer
    // is what ties the link to one particular shield. Copy or change both together.
    k.wk = l->shield_ptr;
    k.gen = l->shield_gen;
    return k;
}
Work* shield_get(const Local* l)
{
    // The link is rebuilt from Local on every call, so nobody keeps a bare shield pointer from one
    // frame to the next. The result can be null, and callers test it before they use it.
    const ChrLink k = shield_link(l);
    return chr_link_get(&k);
}
/* With no shield living nothing would carry a request out and give it back: it is taken and
   nothing changes. */
s32 shield_req(Local* l, u8 state, u8 kind)
{
    // A standing request wins: its state is returned and neither byte is overwritten. The 0
    // returned further on means only that nothing stood in the way, for it comes back both when
    // the bytes were written and when there is no shield.
    if (l->shield_req_state) return l->shield_req_state;
    if (!shield_get(l)) return 0;
    // A request with state 0, as the charge makes with kind 1, changes the kind alone and leaves
    // the shield in hand. A nonzero state, as the slash's 1, makes shield_in_hand false from this
    // moment.
    l->shield_req_state = state;
    l->shield_req_kind = kind;
    return 0;
}
// Only the request byte is looked at, not the shield itself. A fighter with no shield therefore
// counts as having it in hand, because the places that raise the byte first look for a shield with
// shield_get.
static bool shield_in_hand(PlayerWork* p)
{
    return local(p)->shield_req_state == 0;
}
static bool var_counter(const PlayerWork* p)
{
    // Under this team move the ground slash, the charge and the multi-hit moves take other attack
    // numbers. Each of them asks again whenever it starts an attack, so nothing is remembered from
    // the start of the move.
    return p->team_move == 3;
}
/* Starts attack n. */
static void atck_start(PlayerWork* p, u32 n)
{
    chr_arm(p, static_cast<u8>(n));
}

static s32 pl0b_main(PlayerWork* p);
static s32 pl0b_com_ck(PlayerWork* p);
static s32 pl0b_atck_set(PlayerWork* p);
static s32 pl0b_atck(PlayerWork* p);
static s32 pl0b_dash(PlayerWork* p);
static s32 pl0b_noki(PlayerWork* p);
static s32 pl0b_appear(PlayerWork* p);
static s32 pl0b_win(PlayerWork* p);
static s32 pl0b_sp_atck(PlayerWork* p);
static PlayerWork* pl0b_catch_ck(PlayerWork* p);
static void pl0b_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl0b_catch(PlayerWork* p);
static void pl0b_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl0b_delay_ck(PlayerWork* p);
static s32 pl0b_t_kick(PlayerWork* p);
static s32 pl0b_upper(PlayerWork* p);
static s32 pl0b_sp_unison(PlayerWork* p);
static s32 pl0b_sp_assist(PlayerWork* p);
static s32 pl0b_sp_zero(PlayerWork* p);
static s32 pl0b_tlocal_init(PlayerWork* p);

// The position in the table is the meaning of an entry, so a handler may not be moved or left out;
// an unused slot stays as nullptr to keep the later ones in place. The last two functions named
// here are also callable from outside the namespace.
static PlTblFn* const pl0b_tbl[PLT_USED] = {
    PLT_FN(pl0b_main),            /*  0 */
    PLT_FN(pl0b_com_ck),          /*  1 */
    PLT_FN(pl0b_atck_set),        /*  2 */
    PLT_FN(pl0b_atck),            /*  3 */
    PLT_FN(pl0b_dash),            /*  4 */
    PLT_FN(pl0b_noki),            /*  5 */
    PLT_FN(pl0b_appear),          /*  6 */
    PLT_FN(pl0b_win),             /*  7 */
    PLT_FN(pl0b_sp_atck),         /*  8 */
    PLT_FN(pl0b_catch_ck),        /*  9 */
    PLT_FN(pl0b_catch_set),       /* 10 */
    PLT_FN(pl0b_catch),           /* 11 */
    PLT_FN(pl0b_hold),            /* 12 */
    PLT_FN(pl0b_delay_ck),        /* 13 */
    PLT_FN(pl0b_t_kick),          /* 14 */
    PLT_FN(pl0b_upper),           /* 15 */
    PLT_FN(pl0b_sp_unison),       /* 16 */
    PLT_FN(pl0b_sp_unison),       /* 17 pl0b_sp_gattai: the same */
    PLT_FN(pl0b_sp_assist),       /* 18 */
    PLT_FN(pl0b_sp_zero),         /* 19 */
    nullptr,                      /* 20 */
    nullptr,                      /* 21 */
    nullptr,                      /* 22 */
    PLT_FN(pl0b_tlocal_init),     /* 23 */
    PLT_FN(pl0b_shield_look),     /* 24 */
    PLT_FN(pl0b_shield_guard_ck), /* 25 */
    nullptr,                      /* 26 */
    nullptr,                      /* 27 */
};

/* ---- upkeep and the shield hooks ----------------------------------------------------------- */

/* The shot guard lasts while a charge keeps its dash frames flagged. */
static s32 pl0b_main(PlayerWork* p)
{
    Local* l = local(p);
    if (!l->shield_guard) return 0;
    // Both guard values, 1 from the charge and -1 from the hyper charge, last only while this
    // holds. The charge also clears its guard when its dash ends, but the hyper charge never does,
    // so for it this test is what ends the guard. It also covers a dash broken off before its own
    // code could clear anything.
    if (p->routine_no[1] == 0 && (p->act == ACT_SPECIAL || p->act == ACT_HYPER) && p->frame.flag)
        return 0;
    l->shield_guard = 0;
    return 0;
}

/* The shield's link and request bytes survive; the rest is cleared. */
static s32 pl0b_tlocal_init(PlayerWork* p)
{
    // These are byte offsets into Local, in two runs, 0 to 3 and 12 to 16. If a field of Local is
    // moved or resized, the list must follow, or a clear would wipe the link while the shield
    // still lives.
    static const u8 keep[] = {0, 1, 2, 3, 12, 13, 14, 15, 16};
    std_tlocal_clr(p, keep, sizeof keep);
    return 0;
}
} /* namespace pl0b */

using namespace pl0b;

void pl0b_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl0b_tbl);
}

/* While a called-back shield still flies, the standing fighter looks at it. */
s32 pl0b_shield_look(PlayerWork* p)
{
    // The kind is tested before local(p), because another character's local bytes have a different
    // layout and would be misread as this one's.
    if (p->kind != 0x0B) return 0;
    Local* l = local(p);
    if (l->shield_req_state || !l->shield_now) return 0;
    const Work* s = shield_get(l);
    if (!s) return 0;
    // The line between the two poses lies 102.85714 above the fighter's own height. With the
    // fighter at 0, a shield at 110 makes him look up and one at 100 gets the level look.
    const bool up = p->pos[1] + 102.85714f <= s->pos[1];
    pl_char_set(p, PL0B_SET_CMD, up ? PL0B_CMD_LOOK_UP : PL0B_CMD_LOOK);
    return 1;
}

/* During a charge dash the held shield takes shots, each slowing the dash. */
s32 pl0b_shield_guard_ck(PlayerWork* p, Work* a)
{
    // As in pl0b_shield_look, the kind must be right before Local is read. A call with no
    // attacking work is answered with 0, not taken.
    if (p->kind != 0x0B || !a) return 0;
    Local* l = local(p);
    // All three must hold: the shield in hand, an attack with bit 1 or 2 set in its first hit
    // class byte, and a guard switched on by one of the charge dashes.
    if (l->shield_req_state || !(a->hit_class[0] & 0x06) || !l->shield_guard) return 0;
    f32 div = 2.0f;
    // The sign tells the two dashes apart. The plain charge (1) lets through attacks whose record
    // has bit 0x20 in its third byte and loses three quarters of its speed per shot; the hyper
    // charge (-1) takes those too and loses only half.
    if (l->shield_guard > 0) {
        const u8* r = a->atck_rec;
        if (r && (r[2] & 0x20)) return 0;
        div = 4.0f;
    }
    // The slowing has a bottom. A hyper dash at 18.3 goes to about 9.2 and then about 4.6 if shots
    // follow at once; the next one finds it within 5 either way and sets it to 5 forward without
    // braking. Shots can thus never bring the dash to a stop. The test covers both signs because
    // speed is negative when facing the other way.
    if (p->spd[0] >= -5.0f && p->spd[0] <= 5.0f) {
        p->spd[0] = chr_fwd(p, 5.0f);
        p->acc[0] = 0.0f;
    } else {
        p->spd[0] /= div;
    }
    return 1;
}

namespace pl0b {
/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_hstars =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_HSTARS, {C_F, C_D, C_DF, C_P});
// The slash uses the same four inputs, and the hyper charge and the charge are paired in the same
// way, as are both stars. Flags alone tell the hyper version from the special, so the order of
// com_rows matters.
static constexpr auto com_justice =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_JUSTICE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_hcharge =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_HCHARGE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_stars = com_nml(3, COM_GROUND, SP_STARS, {C_F, C_D, C_DF, C_P});
// The only definition without COM_GROUND, which is why sp_slash alone among the specials has
// separate air attacks and animations.
static constexpr auto com_slash = com_nml(3, 0, SP_SLASH, {C_D, C_DF, C_F, C_P});
static constexpr auto com_cartwheel =
    com_nml(5, COM_GROUND, SP_CARTWHEEL, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_charge = com_nml(3, COM_GROUND, SP_CHARGE, {C_D, C_DF, C_F, C_K});
// The size follows the number of inputs: four make 16 bytes, and the cartwheel's two more make 20.
// The assertion stops the build if the layout of a definition shifts.
static_assert(sizeof com_hstars == 16 && sizeof com_cartwheel == 20);
// The numbers must stay in step with the definitions above. Both row tables use them, so a hyper
// combo has the same command state in com_rows and in delay_rows.
enum { ST_HSTARS, ST_JUSTICE, ST_HCHARGE, ST_STARS, ST_SLASH, ST_CARTWHEEL, ST_CHARGE };

/* The hyper stars' strength is heavy. */
static s32 hstars_cond(PlayerWork* p)
{
    // The row carries no ROW_SW_SET, unlike the specials, so both the button level and the
    // strength are written here by hand.
    p->sw_lv = 2;
    p->strength = 2;
    return CK_GO;
}
/* The slash needs the shield in hand. */
static s32 slash_cond(PlayerWork* p)
{
    // Refusing here keeps the move from starting at all. Once running, sp_slash throws the shield
    // by raising the request state, which cannot be done while an earlier request still stands.
    return shield_in_hand(p) ? CK_GO : CK_REFUSE;
}
/* The cartwheel locks out new specials while it tumbles. */
static s32 cartwheel_cond(PlayerWork* p)
{
    // sp_cartwheel writes the same value again on each of its frames, so the lock set here only
    // has to bridge the time until the move first runs.
    p->sp_lock = 3;
    return CK_GO;
}

// The hyper combos stand ahead of the specials that share their inputs. Put the other way round,
// the special would get first claim on the same motion. The three hypers ask for 1 gauge and the
// specials for none, and the slash alone is limited to once a jump.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hstars, ST_HSTARS, SP_HSTARS, SP_HSTARS, ACT_HYPER, 1, 0, hstars_cond},
    {com_nml_ck, &com_justice, ST_JUSTICE, SP_JUSTICE, SP_JUSTICE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hcharge, ST_HCHARGE, SP_HCHARGE, SP_HCHARGE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_stars, ST_STARS, SP_STARS, SP_STARS, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_slash, ST_SLASH, SP_SLASH, SP_SLASH, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, slash_cond},
    {com_nml_ck, &com_cartwheel, ST_CARTWHEEL, SP_CARTWHEEL, SP_CARTWHEEL, ACT_SPECIAL, 0,
     ROW_SW_SET, cartwheel_cond},
    {com_nml_ck, &com_charge, ST_CHARGE, SP_CHARGE, SP_CHARGE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
// Only hyper combos can follow in a delayed chain, and they carry no condition of their own here.
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hstars, ST_HSTARS, SP_HSTARS, SP_HSTARS, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_justice, ST_JUSTICE, SP_JUSTICE, SP_JUSTICE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hcharge, ST_HCHARGE, SP_HCHARGE, SP_HCHARGE, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL0B_SET_CMD, PL0B_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
// The command check and sp_snapback both read this one row, so the move that is recognised and the
// move that is played cannot drift apart.
static const ChrSnap snap = {SP_SNAPBACK,
                             PL0B_ATCK_SNAPBACK,
                             PL0B_SET_SPEC,
                             PL0B_SP_SNAPBACK,
                             {26.666666f, 102.85714f},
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
// These two have no row in com_rows. They are separate checks in a list of their own, the snapback
// before the taunt.
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl0b_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl0b_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

static void stand_kick_move(PlayerWork* p);

/* The jump heavy kick by the lever: down first, then up. */
static const ChrNmlLever nml_lever[] = {
    {NML_JUMP, 1, 2, C_D, {PL0B_SET_JUMP_K, 3, 30, HK_TBL, 0, 0, nullptr}},
    {NML_JUMP, 1, 2, C_U, {PL0B_SET_JUMP_K, 4, 31, HK_TBL, 0, 0, nullptr}},
};

// The kicks are the same with or without the shield. Macros let both halves of nml_tbl spell them
// once, and they are undefined after the table. The medium standing kick is the one normal with a
// move function of its own, stand_kick_move.
#define NML_KICKS                                                                                  \
    {                                                                                              \
        {PL0B_SET_STAND_K, 0, 3, LK_TBL, 0, 0, nullptr},                                           \
            {PL0B_SET_STAND_K, 1, 4, MK_TBL, 0, 0, stand_kick_move},                               \
        {                                                                                          \
            PL0B_SET_STAND_K, 2, 5, HK_TBL, 0, 0, nullptr                                          \
        }                                                                                          \
    }
#define NML_CROUCH_KICKS                                                                           \
    {                                                                                              \
        {PL0B_SET_CROUCH_K, 0, 9, LK_TBL, 0, 0, nullptr},                                          \
            {PL0B_SET_CROUCH_K, 1, 10, MK_TBL, 0, 0, nullptr},                                     \
        {                                                                                          \
            PL0B_SET_CROUCH_K, 2, 11, HK_TBL, 0, 0, nullptr                                        \
        }                                                                                          \
    }
#define NML_JUMP_KICKS                                                                             \
    {                                                                                              \
        {PL0B_SET_JUMP_K, 0, 15, LK_TBL, 0, 0, nullptr},                                           \
            {PL0B_SET_JUMP_K, 1, 16, MK_TBL, 0, 0, nullptr},                                       \
        {                                                                                          \
            PL0B_SET_JUMP_K, 2, 17, HK_TBL, 0, 0, nullptr                                          \
        }                                                                                          \
    }

/* By shield_req_state: the shield in hand, then away. */
static const ChrNmlTbl nml_tbl[2] = {
    {{
         {{{PL0B_SET_STAND_P, 0, 0, LP_TBL, 0, 0, nullptr},
           {PL0B_SET_STAND_P, 1, 18, MP_TBL, 0, 0, nullptr},
           {PL0B_SET_STAND_P, 4, 19, HP_TBL, 0, 0, nullptr}},
          NML_KICKS},
         {{{PL0B_SET_CROUCH_P, 0, 20, LP_TBL, 0, 0, nullptr},
           {PL0B_SET_CROUCH_P, 4, 21, MP_TBL, 0, 0, nullptr},
           {PL0B_SET_CROUCH_P, 5, 22, HP_TBL, 0, 0, nullptr}},
          NML_CROUCH_KICKS},
         {{{PL0B_SET_JUMP_P, 0, 12, LP_TBL, 0, 0, nullptr},
           {PL0B_SET_JUMP_P, 1, 13, MP_TBL, 0, 0, nullptr},
           {PL0B_SET_JUMP_P, 7, 24, HP_TBL, 0, 0, nullptr}},
          NML_JUMP_KICKS},
     },
     nml_lever,
     sizeof nml_lever / sizeof nml_lever[0],
     &chr_chain_up,
     {0x14, 0x15, 0x16}},
    {{
         {{{PL0B_SET_STAND_P, 0, 0, LP_TBL, 0, 0, nullptr},
           {PL0B_SET_STAND_P, 1, 1, MP_TBL, 0, 0, nullptr},
           {PL0B_SET_STAND_P, 2, 2, HP_TBL, 0, 0, nullptr}},
          NML_KICKS},
         {{{PL0B_SET_CROUCH_P, 0, 6, LP_TBL, 0, 0, nullptr},
           {PL0B_SET_CROUCH_P, 1, 7, MP_TBL, 0, 0, nullptr},
           {PL0B_SET_CROUCH_P, 2, 8, HP_TBL, 0, 0, nullptr}},
          NML_CROUCH_KICKS},
         {{{PL0B_SET_JUMP_P, 0, 12, LP_TBL, 0, 0, nullptr},
           {PL0B_SET_JUMP_P, 1, 13, MP_TBL, 0, 0, nullptr},
           {PL0B_SET_JUMP_P, 2, 14, HP_TBL, 0, 0, nullptr}},
          NML_JUMP_KICKS},
     },
     nml_lever,
     sizeof nml_lever / sizeof nml_lever[0],
     &chr_chain_up,
     {0x14, 0x15, 0x16}},
};
#undef NML_KICKS
#undef NML_CROUCH_KICKS
#undef NML_JUMP_KICKS

static const ChrNmlTbl* nml_now(PlayerWork* p)
{
    // Row 0 is for the shield in hand. Some attacks differ only in the attack number: the medium
    // standing punch plays animation 1 in both rows but starts attack 18 with the shield and 1
    // without. Others, like the heavy standing punch, change the animation too, 4 against 2.
    return &nml_tbl[shield_in_hand(p) ? 0 : 1];
}
static s32 pl0b_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, nml_now(p));
}
static s32 pl0b_atck(PlayerWork* p)
{
    return chr_atck(p, nml_now(p));
}

/* The medium standing kick offers one follow-up to a light kick pressed now or in the
   hit-stop. */
static void stand_kick_move(PlayerWork* p)
{
    // Plays the kick and ends it; on the frame it ends, nothing more may be set, or the follow-up
    // would start on a fighter who is already standing.
    if (chr_play_stand(p)) return;
    // routine_no[2] is the mark that the follow-up was already used, which makes it one per kick.
    // The frame flag opens the window in which it is accepted.
    if (p->routine_no[2] || !p->frame.flag) return;
    if (!((p->sw_new | p->buf_new) & C_LK)) return;
    // The buffered press is used up here; left in place, it could be read a second time by a later
    // check.
    p->buf_new = 0;
    p->routine_no[2] = 1;
    pl_char_set(p, PL0B_SET_STAND_K, 4);
    pl_se_req(p, 0x15);
    atck_start(p, PL0B_ATCK_MK2);
}

/* The launcher by the shield's state. */
static const ChrUpper upper_tbl[2] = {
    {PL0B_SET_CMD, PL0B_CMD_UPPER + 1, PL0B_ATCK_UPPER + 1, 0x16, 5},
    {PL0B_SET_CMD, PL0B_CMD_UPPER, PL0B_ATCK_UPPER, 0x16, 5},
};
static s32 pl0b_upper(PlayerWork* p)
{
    // The choice is made on the first frame only and kept in param2. If the shield leaves or
    // returns during the launcher, the move still finishes with the row it started with.
    if (p->routine_no[2] == 0) p->param2 = shield_in_hand(p) ? 0 : 1;
    return chr_upper(p, &CHR_ROW(upper_tbl, p->param2));
}

/* ---- dashes -------------------------------------------------------------------------------- */

/* The run starts once the action flag is clear (the animation's end stands for it), brakes
   for 17 frames and to its animation's end, then the stop stands to the end of its own. */
static const ChrDash dash = {.spd = 15.833333f,
                             .acc = -0.3645833f,
                             .time = 17,
                             .stop_spd = 0.0f,
                             .stop_acc = -0.3645833f,
                             .stop_set = PL0B_SET_DASH,
                             .stop_no = 2,
                             .wait_flag = 1,
                             .rule = DASH_RUN_OUT | DASH_STOP_ACC | DASH_END | DASH_END_HOLD |
                                     DASH_END_CLR};
static s32 pl0b_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

// The phases run in this order without going back: ground steps, take-off, flight and landing
// slide.
enum { NOKI_INIT, NOKI_STEP, NOKI_JUMP, NOKI_FALL, NOKI_LAND };
/* The back dash jumps by the steps its frames flag; a phase whose signal the data never
   gives ends with its animation. */
static s32 pl0b_noki(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case NOKI_INIT:
        p->routine_no[2] = NOKI_STEP;
        p->spd[1] = p->acc[1] = 0.0f;
        // These speeds do not move the fighter during the steps, since NOKI_STEP never calls
        // chr_motion; there he travels only by the fixed distances below, and the speeds are set
        // afresh at take-off.
        p->spd[0] = chr_fwd(p, -13.333333f);
        p->acc[0] = chr_fwd(p, -0.1041667f);
        [[fallthrough]];
    case NOKI_STEP: {
        const u8 moved = pl_char_move(p);
        // Each flagged frame moves him once. A flag of 0x01 takes him back 133.3 and stays in this
        // phase; one with bit 0x80 takes him back 80 and goes on to the take-off. Clearing the
        // flag keeps a frame that is shown for several ticks from stepping him again.
        if (p->frame.flag) {
            f32 step = 133.33333f;
            if (p->frame.flag & 0x80) {
                p->routine_no[2] = NOKI_JUMP;
                step = 80.0f;
            }
            p->frame.flag = 0;
            p->pos[0] += chr_fwd(p, -step);
        } else if (moved & 0x80) {
            // An animation that ends without the 0x80 signal goes on to the take-off without the
            // last 80 step, so the move cannot hang here.
            p->routine_no[2] = NOKI_JUMP;
        }
        return 0;
    }
    case NOKI_JUMP: {
        const u8 moved = pl_char_move(p);
        if (!p->frame.flag && !(moved & 0x80)) return 0;
        p->frame.flag = 0;
        // The first frame of flight is worked out by hand. He moves by the launch speeds,
        // 13.333333 back and 9.642857 up, and the stored speeds are already one frame further:
        // 9.642857 less 2.142857 gives the 7.5 written below, and 13.333333 less 0.8333333 gives
        // 12.5. From the next frame chr_motion carries on from there.
        p->acc[1] = -2.142857f;
        p->acc[0] = chr_fwd(p, 0.8333333f);
        p->routine_no[2] = NOKI_FALL;
        p->pos[0] += chr_fwd(p, -13.333333f);
        p->spd[0] = chr_fwd(p, -(13.333333f - 0.8333333f));
        p->pos[1] += 9.642857f;
        p->spd[1] = 7.4999995f;
        return 0;
    }
    case NOKI_FALL:
        chr_motion(p);
        pl_char_move(p);
        // The landing is tested after the motion, and reaching the floor exactly counts as landed.
        if (p->pos[1] > p->floor_y) return 0;
        chr_floor_hold(p);
        pl_char_set(p, PL0B_SET_DASH, 3);
        p->pos[0] += chr_fwd(p, -53.333332f);
        // The slide loses 0.41666666 of its 5.8333333 per frame, so it lasts about 14 frames.
        p->spd[0] = chr_fwd(p, -5.8333333f);
        p->acc[0] = chr_fwd(p, 0.41666666f);
        p->routine_no[2] = NOKI_LAND;
        return 0;
    default:
        // The brake keeps pulling forward, so motion is applied only while the speed still points
        // backward. Without this test he would come to rest and then drift toward the opponent.
        if (chr_fwd(p, p->spd[0]) < 0.0f) chr_motion(p);
        chr_play_stand(p);
        return 0;
    }
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR, TH_KINDS = 5 };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 0.0f},
};
// Indexed directly by the throw kind, so the rows must keep the order TH_P, TH_K, TH_AIR.
static const ChrStdCatchSet catch_sets[3] = {
    {5, PL0B_SET_THROW, 0, CS_GAUGE, {-53.333332f, 137.14285f}, {0.0f, 0.0f}},
    {5, PL0B_SET_THROW, 1, CS_GAUGE, {-106.666664f, 137.14285f}, {0.0f, 0.0f}},
    {5, PL0B_SET_THROW, 2, CS_GAUGE, {-80.0f, 137.14285f}, {0.0f, 0.0f}},
};

/* A throw needs the lever to a side, a stance that is not a crouch and the heavy button. */
static PlayerWork* pl0b_catch_ck(PlayerWork* p)
{
    // A null answer means that no throw is made. This test comes first because the rows do not
    // look at the lever, and they have no entry for posture 1.
    if (!(p->atck_lever & 0x0C00) || p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static void pl0b_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    // The kind sits in the low six bits of throw_attr. 0 to 2 are real throws, 3 and 4 are
    // accepted and do nothing, and 5 or more is reported as an index fault.
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false);
        return;
    }
    if (kind > TH_AIR) return; /* the dummies set nothing up */
    // Holding forward turns him before the catch row is applied, so the victim is set up against
    // the facing he has after the turn.
    if (p->atck_lever & C_F) {
        chr_turn(p, TURN_SHOWN);
    }
    // Back to 0 so that pl0b_catch sees its first frame and clears the speeds left from before the
    // throw.
    p->routine_no[2] = 0;
    std_catch_set_row(p, v, &catch_sets[kind]);
}

static const u8 throw_atck[3] = {PL0B_ATCK_THROW, PL0B_ATCK_THROW + 1, PL0B_ATCK_THROW + 2};
static s32 pl0b_catch(PlayerWork* p)
{
    // Marked anew on each frame of the throw. The branch for a missing victim or a kind without a
    // throw has to take the mark back before it leaves.
    p->throwing = 1;
    const u8 kind = p->throw_attr & 0x3F;
    PlayerWork* v = chr_victim(p);
    if (kind > TH_AIR || !v) {
        p->throwing = 0;
        std_catch_none(p);
        return 0;
    }
    if (p->routine_no[2] == 0) {
        chr_speeds_clr(p);
        p->routine_no[2] = 1;
    }
    // At the end the facing bit is flipped and he returns to a jump or to standing, depending on
    // where the throw was made. The release below belongs to an earlier frame, so this part must
    // not expect to do it.
    if (pl_char_move(p) & 0x80) {
        p->facing = static_cast<s16>(p->facing ^ 1);
        if (kind == TH_AIR)
            pl_jump_ret(p);
        else
            pl_stand_ret(p);
        return 0;
    }
    // Nothing is let go until the animation gives its signal. The kind was checked to be at most
    // TH_AIR above, which keeps the index into throw_atck within its three entries.
    if (!chr_sig(p)) return 0;
    chr_catch_release(p, v, throw_atck[kind], kind == TH_P ? 11 : 1, 2);
    chr_turn(p, TURN_FACE);
    if (kind == TH_P) catch_se_req(p);
    if (kind == TH_AIR) {
        static const f32 mark[2] = {0.0f, 199.28571f};
        catch_hit_mark_set(p, mark);
        pl_se_req(p, 1);
    }
    return 0;
}
static void pl0b_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- tag-in kick and team slots ------------------------------------------------------------ */

static const ChrTKick t_kick = {30.0f,        0.26785713f,     -0.8035714f,  PL0B_ATCK_T_KICK,
                                PL0B_SET_CMD, PL0B_CMD_T_KICK, PL0B_SET_CMD, PL0B_CMD_T_KICK_LAND};
static s32 pl0b_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static const ChrTeam unison_team = {{SP_HSTARS, SP_HSTARS, SP_HSTARS}, {0xFF, 0xFF, 0xFF}};
// The unison, assist and zero handlers all read this one row, so an edit here changes all three.
static const ChrTeam assist_team = {{SP_HCHARGE, SP_HSTARS, SP_HCHARGE},
                                    {SP_SLASH, SP_STARS, SP_CHARGE},
                                    {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};
static s32 pl0b_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &assist_team);
}
static s32 pl0b_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &assist_team);
}
static s32 pl0b_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &assist_team);
}

/* ---- special moves -------------------------------------------------------------------------- */

/* A multi-hit move: each flagged frame starts the attack its flag names until one connects. */
static void sp_hit_set(PlayerWork* p, Local* l)
{
    // hits_left is the number of hits still allowed, and 0 ends the move's attacks for good. It is
    // set with bit 7 on top, as in the stars' 0x81, to mark that no attack was started yet.
    if (!l->hits_left) return;
    const u8 n = p->frame.flag & 0x7F;
    if (!n) return;
    // Only the attack number is removed, so one flagged frame starts one attack. Bit 7 must
    // survive because sp_stars reads it afterwards as its airborne signal.
    p->frame.flag &= 0x80;
    // The mark has to go before the count is compared as a signed byte: 0x81 less one is 0x80,
    // which is negative.
    l->hits_left &= 0x7F;
    // A hit is paid for when the next attack is due. With 0x81, a frame flagged 2 starts
    // PL0B_ATCK_HIT + 2 and leaves 1. If that attack has connected when a frame flagged 3 comes,
    // the count drops to 0 and nothing starts; if it missed, attack 3 gets its try.
    if (p->hit_flag & 0x80) {
        if (static_cast<s8>(--l->hits_left) <= 0) {
            l->hits_left = 0;
            return;
        }
    }
    // The counter's numbers follow the shield: with n at 2 it starts attack 37 with the shield in
    // hand and 29 without.
    if (var_counter(p))
        atck_start(p, (shield_in_hand(p) ? 35u : 27u) + n);
    else
        atck_start(p, PL0B_ATCK_HIT + n);
}

static void sp_slash(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    // Read anew on every call, so the start, the ending and the shield's request all follow the
    // posture he has at that moment.
    const bool air = p->posture == 2;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_gauge_add(p, 5);
        if (air) {
            atck_start(p, 72 + lv);
            pl_dir_set(p);
            // A jump's speed is cut to a small part before the air slash plays, so that he nearly
            // hangs in place while throwing.
            chr_motion_scale(p, 0.125f, 0.125f);
            // The ground animations come first in the set and the air ones follow two places
            // later, each picked by the button level.
            pl_char_set(p, PL0B_SET_SPEC, PL0B_SP_SLASH + lv + 2);
        } else {
            atck_start(p, var_counter(p) ? PL0B_ATCK_SLASH : PL0B_ATCK_SLASH + lv);
            chr_sp_stand_set(p, SP_STAND_FLASH);
            pl_char_set(p, PL0B_SET_SPEC, PL0B_SP_SLASH + lv);
        }
        return;
    }
    if (pl_char_move(p) & 0x80) {
        if (air) {
            // The air slash ends with a small lift and a mild fall before he goes back to the jump
            // state, taking over from the slowed motion of the move.
            p->spd[1] += 2.142857f;
            p->acc[1] = -0.5357143f;
            pl_jump_ret(p);
        } else {
            pl_stand_ret(p);
        }
        return;
    }
    pl_brake_stop(p);
    chr_motion(p);
    // An air slash started low could sink through the floor, because the move has no landing of
    // its own. He is held at floor height until the animation ends.
    if (p->pos[1] < p->floor_y) {
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
    }
    // The throw of the shield waits for the frame's jump signal. Once the request is in,
    // shield_in_hand is false and this part is not reached again during the move.
    if (!shield_in_hand(p) || !p->frame.jump) return;
    p->frame.jump = 0;
    // The shield flies only if the slash itself has touched nothing. The kind tells it how: on the
    // ground 1 for level 0 and 2 above it, in the air 6 and 4. The voice is played in either case.
    if (p->hit_flag == 0) shield_req(l, 1, air ? (lv ? 4 : 6) : (lv ? 2 : 1));
    pl_voice_req(p, 0x1E);
}

/* The stars: rows by strength, design units (x forward). */
struct StarsRow {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const StarsRow stars_rise_tbl[4] = {
    {4.0f, -0.5f, 10.0f, -0.5f},
    {11.0f, -0.5f, 18.0f, -0.5f},
    {2.0f, 0.0625f, 10.0f, 0.375f},
    {2.0f, 0.0625f, 10.0f, 0.375f},
};
// The sideways values here replace the speed of the rise, but the upward value is added to what is
// left of it, so these are pushes downward and not complete fall speeds.
static const StarsRow stars_fall_tbl[4] = {
    {0.0f, 0.0f, -5.0f, -0.40625f},
    {0.0f, 0.0f, -8.0f, -0.40625f},
    {0.0f, 0.0f, -4.0f, -0.375f},
    {0.0f, 0.0f, -4.0f, -0.375f},
};
enum { STARS_RISE_INIT, STARS_RISE, STARS_FALL, STARS_LAND };
static void sp_stars(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    if (p->routine_no[2] == 0) {
        // The shield's state is kept here as 2 or 1 and picks the rising animation. The landing
        // asks shield_in_hand again, so it fits the state at that later time.
        p->routine_no[2] = shield_in_hand(p) ? 2 : 1;
        p->routine_no[3] = STARS_RISE_INIT;
        pl_gauge_add(p, 5);
        atck_start(p, PL0B_ATCK_STARS);
        chr_sp_stand_set(p, SP_STAND_FLASH);
    }
    switch (p->routine_no[3]) {
    case STARS_RISE_INIT:
        p->routine_no[3] = STARS_RISE;
        pl_brake_set(p);
        // One hit for the whole move, with the fresh mark of sp_hit_set on top. It has to be set
        // before the call below, since the first frame may already carry an attack.
        l->hits_left = 0x81;
        pl_char_set(p, PL0B_SET_SPEC, (p->routine_no[2] == 2 ? 9u : 5u) + lv);
        sp_hit_set(p, l);
        return;
    case STARS_RISE: {
        const u8 moved = pl_char_move(p);
        sp_hit_set(p, l);
        // Still on the ground: he brakes until a frame shows bit 7 or the animation ends, and only
        // then takes off. A posture of 2 skips all this on the later frames of the rise.
        if (p->posture != 2) {
            if (!(p->frame.flag & 0x80) && !(moved & 0x80)) {
                chr_motion(p);
                pl_brake_stop(p);
                return;
            }
            const StarsRow& r = CHR_ROW(stars_rise_tbl, p->strength & 3);
            pl_air_set(p);
            p->pos[0] += chr_fwd(p, 80.0f);
            // The rows are scaled by 1.6666666 sideways and 2.142857 upward. Strength 1 leaves the
            // ground at 11 times 1.6666666, about 18.3 forward, and 18 times 2.142857, about 38.6
            // upward.
            p->spd[0] = chr_fwd(p, r.spd_x * 1.6666666f);
            p->acc[0] = chr_fwd(p, r.acc_x * 1.6666666f);
            p->spd[1] = r.spd_y * 2.142857f;
            p->acc[1] = r.acc_y * 2.142857f;
            if (moved & 0x80) p->frame.flag = 0x80; /* the end stands for the rising frames */
        }
        /* Airborne while the flag keeps bit 7; the animation's end stands for its clearing. */
        if ((p->frame.flag & 0x80) && !(moved & 0x80)) {
            chr_motion(p);
            return;
        }
        const StarsRow& f = CHR_ROW(stars_fall_tbl, p->strength & 3);
        p->routine_no[3] = STARS_FALL;
        p->spd[0] = chr_fwd(p, f.spd_x * 1.6666666f);
        p->acc[0] = chr_fwd(p, f.acc_x * 1.6666666f);
        // For strength 1 this takes about 17.1 off the remaining rise. If he is still climbing
        // faster than that, he goes on upward for a while under the new, weaker pull.
        p->spd[1] += f.spd_y * 2.142857f;
        p->acc[1] = f.acc_y * 2.142857f;
        // Going straight on gives this frame its chr_motion call, which the branch above makes
        // only when it returns early.
        [[fallthrough]];
    }
    case STARS_FALL:
        pl_char_move(p);
        chr_motion(p);
        if (!pl_land_ck(p)) return;
        p->routine_no[3] = STARS_LAND;
        pl_char_set(p, PL0B_SET_SPEC, (shield_in_hand(p) ? 11u : 7u) + lv);
        pl_land_ef_set(p);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

static void sp_cartwheel(PlayerWork* p, Local*)
{
    p->sp_lock = 3;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        p->spd[0] = chr_fwd(p, 8.333333f);
        pl_gauge_add(p, 4);
        pl_char_set(p, PL0B_SET_SPEC, PL0B_SP_CARTWHEEL);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) {
        // Set on each frame of the tumble so that he can pass the opponent; it is not set on the
        // ending frame, when he is turned to face him again.
        p->push_off = 1;
        chr_motion(p);
        return;
    }
    p->catch_lock = 5;
    chr_turn(p, TURN_FACE);
    PlayerWork* o = p->opp;
    // If both ended against the same wall, the opponent is placed one unit to one side, chosen by
    // the wall, so the two do not stand on the same x. With the fighter at 300 and wall 2, the
    // opponent goes to 301.
    if (o && p->wall_hit && p->wall_hit == o->wall_hit) {
        if (p->wall_hit == 1) o->pos[0] = p->pos[0] - 1.0f;
        if (p->wall_hit == 2) o->pos[0] = p->pos[0] + 1.0f;
    }
    pl_stand_ret(p);
}

enum { CHARGE_START, CHARGE_WAIT, CHARGE_DASH, CHARGE_STOP };
// Shared by the charge and the hyper charge. From 5 forward with 0.1041667 lost per frame, the
// slide would take 48 frames to run out.
static void charge_stop_set(PlayerWork* p)
{
    p->spd[0] = chr_fwd(p, 5.0f);
    p->acc[0] = chr_fwd(p, -0.1041667f);
    p->spd[1] = p->acc[1] = 0.0f;
}
// Also used by both charges. Any button level above 0 gives the faster dash, and the speed goes
// down by 0.2083333 per frame from the start.
static void charge_dash_set(PlayerWork* p)
{
    p->spd[0] = chr_fwd(p, chr_sw_lv(p) ? 18.333332f : 16.666666f);
    p->acc[0] = chr_fwd(p, -0.2083333f);
    p->spd[1] = p->acc[1] = 0.0f;
}
static void sp_charge(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_gauge_add(p, 10);
        chr_sp_stand_set(p, SP_STAND_FLASH);
        // The state asked for is 0, so the shield stays in hand and only its kind changes. An
        // answer of 0 raises routine_no[2] to 2, which is what later allows the guard; with the
        // shield away it stays at 1 and the dash has none.
        if (shield_req(l, 0, 1) == 0) p->routine_no[2] = 2;
        p->routine_no[3] = CHARGE_START;
    }
    switch (p->routine_no[3]) {
    case CHARGE_START:
        p->routine_no[3] = CHARGE_WAIT;
        pl_brake_set(p);
        pl_char_set(p, PL0B_SET_SPEC, PL0B_SP_CHARGE + lv);
        // The windup attacks are +0 and +1 and the dash attacks +2 and +3, by button level. The
        // counter always takes the level 1 number of each pair.
        atck_start(p, var_counter(p) ? PL0B_ATCK_CHARGE + 1 : PL0B_ATCK_CHARGE + lv);
        pls0b_00_set(p, 8, 0);
        return;
    case CHARGE_WAIT: {
        const u8 moved = pl_char_move(p);
        if (!p->frame.flag && !(moved & 0x80)) {
            chr_motion(p);
            pl_brake_stop(p);
            return;
        }
        p->routine_no[3] = CHARGE_DASH;
        // Speeds, effects and the dash attack are set before going on, so the first frame of the
        // dash is already played in this same call.
        charge_dash_set(p);
        for (u8 v = 0; v < 3; v++) pls0b_00_set(p, 4, v);
        atck_start(p, var_counter(p) ? PL0B_ATCK_CHARGE + 3 : PL0B_ATCK_CHARGE + 2 + lv);
        [[fallthrough]];
    }
    case CHARGE_DASH: {
        // Written again on each dash frame, because pl0b_main takes the guard away on any frame
        // that does not carry the flag.
        if (p->routine_no[2] == 2) l->shield_guard = 1;
        /* The dash runs while its frames are flagged; the animation's end stands for the
           flag's clearing. */
        const u8 moved = pl_char_move(p);
        if (p->frame.flag && !(moved & 0x80)) {
            chr_motion(p);
            return;
        }
        p->routine_no[3] = CHARGE_STOP;
        l->shield_guard = 0;
        charge_stop_set(p);
        return;
    }
    default:
        if (chr_play_stand(p)) return;
        chr_motion(p);
        return;
    }
}

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        // The mirror bit is cleared and a separate animation is chosen by side, so the taunt is
        // never drawn flipped. The normal facing comes back for the closing animation.
        p->facing = static_cast<s16>(p->facing & ~1);
        pl_char_set(p, PL0B_SET_CMD, p->face ? PL0B_CMD_TAUNT + 1 : PL0B_CMD_TAUNT);
        pl_voice_req(p, 0x21);
        return;
    case 1:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = 2;
        p->facing = p->face;
        pl_char_set(p, PL0B_SET_CMD, PL0B_CMD_TAUNT + 2);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

static void sp_snapback(PlayerWork* p, Local*)
{
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos --------------------------------------------------------------------------- */

/* The ready phases by routine byte 3: the start animation, then the flash. 0 while it waits,
   1 once the flash came and the move goes on, 2 when the move ended. */
static s32 hyper_ready(PlayerWork* p, u8 no, u8 first_atck, f32 ox, f32 oy)
{
    // routine_no[3] is 0 only on the first call, so the freeze, the effects and the animation are
    // set once. The hyper and the freeze are then renewed on each call while the animation runs.
    if (p->routine_no[3] == 0) {
        chr_delay_freeze(p);
        p->routine_no[3] = 1;
        chr_sp_stand_set(p, SP_STAND_FLASH);
        // The hyper stars pass 0 and start their attack themselves after the flash; the other two
        // start theirs here, at the beginning of the windup.
        if (first_atck) {
            pl_sp_ef_set(p);
            atck_start(p, first_atck);
        }
        pl_char_set(p, PL0B_SET_HYPER, no);
    }
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!(pl_char_move(p) & 0x80)) return 0;
    // The move is put at the first step of its main phase before the flash is started. Callers
    // rely on this: sp_justice ignores the answer because routine_no[2] already stands at JU_RUSH.
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    return chr_hyper_start(p, ox, oy, 1) ? 1 : 2;
}

enum { HS_START, HS_RISE, HS_FLY, HS_FALL, HS_LAND };
static void hstars_hit_set(PlayerWork* p)
{
    // Unlike sp_hit_set this has no limit on hits: every frame with a number in its low four bits
    // starts an attack, whether or not the last one connected. The upper four bits stay as they
    // are.
    const u8 n = p->frame.flag & 0x0F;
    if (!n) return;
    p->frame.flag &= 0xF0;
    atck_start(p, PL0B_ATCK_HSTARS + n);
}
static void hstars_spd_set(PlayerWork* p)
{
    // The rush loses 0.8333333 per frame from 18.333332 and would stand still after 22 frames.
    p->spd[0] = chr_fwd(p, 18.333332f);
    p->acc[0] = chr_fwd(p, -0.8333333f);
    p->spd[1] = p->acc[1] = 0.0f;
}
static void sp_hstars(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] == 0) {
        // Only an answer of 1 starts the attack, since 2 means the move is already over.
        if (hyper_ready(p, PL0B_HY_HSTARS_START, 0, 26.666666f, 102.85714f) == 1) atck_start(p, 80);
        return;
    }
    // The hyper is renewed up to the end of the flight; HS_FLY closes it as it moves on to the
    // fall, after which it must not be renewed.
    if (p->routine_no[3] < HS_FALL) chr_hyper_keep(p);
    switch (p->routine_no[3]) {
    case HS_START:
        p->routine_no[3] = HS_RISE;
        l->hits_left = 0x87;
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_HSTARS);
        // Only this first frame goes through sp_hit_set and its count. The later ones use
        // hstars_hit_set.
        sp_hit_set(p, l);
        hstars_spd_set(p);
        pls0b_00_set(p, 6, 0);
        return;
    case HS_RISE: {
        const u8 moved = pl_char_move(p);
        hstars_hit_set(p);
        u8 step = p->frame.jump;
        if (moved & 0x80) step = 3; /* the end stands for the take-off */
        // The frame's jump value steers the rush: 1 starts the speed afresh, 2 lets it run on, 3
        // takes off, and any other value leaves him in place.
        if (step == 3) {
            p->routine_no[3] = HS_FLY;
            p->frame.jump = 0;
            p->posture = 2;
            p->pos[0] += chr_fwd(p, 80.0f);
            p->spd[0] = chr_fwd(p, 6.6666665f);
            p->acc[0] = 0.0f;
            p->spd[1] = 38.571426f;
            // The pull is upward here, so he climbs faster and faster until the flight ends.
            p->acc[1] = 1.0714285f;
            return;
        }
        if (step == 1) {
            // Changed to 2 so that a frame shown for several ticks does not put the speed back to
            // full each time.
            p->frame.jump = 2;
            hstars_spd_set(p);
        }
        if (step == 1 || step == 2) {
            // The brake is applied first and the move made with the new speed, so the first frame
            // covers 17.5 and not 18.3. If braking would turn the speed around, he stops and stays
            // stopped.
            const f32 s = p->spd[0] + p->acc[0];
            if (chr_reversed(p->spd[0], s)) {
                p->spd[0] = p->acc[0] = 0.0f;
            } else {
                p->spd[0] = s;
            }
            p->pos[0] += p->spd[0];
        }
        return;
    }
    case HS_FLY: {
        const u8 moved = pl_char_move(p);
        hstars_hit_set(p);
        // The flight ends on the jump signal or the end of the animation, or by touching the
        // ground, which is taken here as the floor height without its fraction.
        if (p->frame.jump != 3 && !(moved & 0x80)) {
            chr_motion(p);
            const f32 ground = static_cast<f32>(static_cast<s32>(p->floor_y));
            if (p->pos[1] > ground) return;
            p->pos[1] = ground;
        }
        chr_hyper_close(p);
        p->routine_no[3] = HS_FALL;
        p->spd[0] = p->acc[0] = 0.0f;
        // A last small rise: at 1.0714285 lost per frame, the speed of 8.571428 is used up in 8
        // frames and he then falls.
        p->spd[1] = 8.571428f;
        p->acc[1] = -1.0714285f;
        return;
    }
    case HS_FALL:
        pl_char_move(p);
        chr_motion(p);
        if (!pl_land_ck(p)) return;
        p->routine_no[3] = HS_LAND;
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_HSTARS + 1);
        pl_land_ef_set(p);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The justice's own steps, by routine byte 2: the ready, rush, carry, strike and finish. */
enum { JU_READY, JU_RUSH, JU_CARRY, JU_STRIKE, JU_FINISH };
// Forward shifts for the throw in justice_finish, picked by the frame flag's low bits and kept in
// 256ths. Entry 1 is 6 times 256, which comes to 6 times 1.6666666, or 10 units forward.
static const s16 justice_hit_ofs[6] = {0, 6 * 256, 5 * 256, 4 * 256, 2 * 256, 0};

// Called at the start of each frame of the carry, strike and finish, and on the frame the catch is
// made, so these marks hold without a gap while he has the foe.
static void justice_hold(PlayerWork* p)
{
    p->throwing = 1;
    p->hit_ok = 0;
    p->push_off = 2;
}
static void justice_miss(PlayerWork* p)
{
    chr_hyper_close(p);
    // routine_no[2] stays at JU_RUSH, so step 2 leads into the last branch of justice_rush, which
    // slides him to the end of the animation.
    p->routine_no[3] = 2;
    chr_speeds_clr(p);
    p->spd[0] = chr_fwd(p, 4.1666665f);
    pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_JUSTICE + 2);
}
static PlayerWork* justice_target(PlayerWork* p)
{
    const HitWork* h = hit_w(p);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}
static void justice_rush(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, 16.666666f);
        p->acc[0] = 0.0f;
        p->spd[1] = 3.2142856f;
        p->acc[1] = -0.33482143f;
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_JUSTICE + 1);
        return;
    case 1: {
        chr_hyper_keep(p);
        if (p->hit_flag & 0x80) {
            // The rush is a low hop, so he is put on the floor before either the catch or the miss
            // goes on.
            p->pos[1] = p->floor_y;
            PlayerWork* v = justice_target(p);
            // The catch needs a connected hit with no low bits set, a fighter as its target and
            // the consent of pl_sp_catch_ck. If one fails, the hit still ends the rush as a miss.
            if (!(p->hit_flag & 0x7F) && v && pl_sp_catch_ck(p)) {
                // The foe is remembered in Local because the later steps need him even when he is
                // no longer held; each of them looks him up again through chr_fighter.
                l->justice_foe = v;
                p->routine_no[2] = JU_CARRY;
                p->routine_no[3] = 0;
                p->throw_attr = 0xC5;
                pl_sp_catch_set(p, v);
                justice_hold(p);
                chr_let_go(p, v, 0x11, PL0B_ATCK_JUSTICE);
                v->facing = p->facing;
                return;
            }
            justice_miss(p);
            return;
        }
        const u8 moved = pl_char_move(p);
        // Flagged frames play without motion, and the hop moves only on the others. Landing
        // without a hit is a miss.
        if (p->frame.flag) {
            if (moved & 0x80) justice_miss(p); /* the end stands for the flag's clearing */
            return;
        }
        chr_motion(p);
        if (pl_land_ck(p)) justice_miss(p);
        return;
    }
    default:
        chr_motion(p);
        chr_play_stand(p);
        return;
    }
}

static void justice_carry(PlayerWork* p, Local* l)
{
    justice_hold(p);
    PlayerWork* v = chr_fighter(l->justice_foe);
    if (!v) {
        pl_stand_ret(p);
        return;
    }
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        // The side is read before the turn, as the turn may change it. The carry speed is written
        // as a plain left or right value from that old side and not through chr_fwd.
        const bool was0 = (p->facing & 1) == 0;
        chr_turn(p, TURN_SHOWN);
        chr_speeds_clr(p);
        p->spd[0] = was0 ? -10.0f : 10.0f;
        v->ukemi = 0;
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_JUSTICE + 2);
        return;
    }
    // Step 1 carries him along until the animation ends, and step 2 only waits. justice_em_land is
    // called in both, and nothing in this function itself moves on to the strike.
    if (p->routine_no[3] == 1) {
        chr_motion(p);
        if (pl_char_move(p) & 0x80) p->routine_no[3] = 2;
    }
    justice_em_land(p, v);
}

static void justice_strike(PlayerWork* p, Local* l)
{
    justice_hold(p);
    PlayerWork* v = chr_fighter(l->justice_foe);
    if (!v) {
        pl_stand_ret(p);
        return;
    }
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_JUSTICE + 3);
        p->throw_attr = 0xC5;
        pl_ef_catch_set(p, v);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = JU_FINISH;
        p->routine_no[3] = 0;
        return;
    }
    if (!p->frame.jump) return;
    // Each jump value on a frame is one blow, and its number is added to PL0B_ATCK_JUSTICE. It is
    // cleared at once so that the blow lands only once however long the frame is shown.
    const u8 atck = static_cast<u8>(p->frame.jump + PL0B_ATCK_JUSTICE);
    p->frame.jump = 0;
    chr_catch_blow(p, v, atck, CATCH_BLOW_BOTH);
    static const f32 mark[2] = {-80.0f, 137.14285f};
    catch_hit_mark_set(p, mark);
    combo_hit(v, p);
    // The trigger holds the sound's number plus one, so 0 can mean no sound.
    if (p->frame.trigger) {
        hit_se_req(p, p->frame.trigger - 1);
        p->frame.trigger = 0;
    }
}

// Lets the strike begin at once when called from outside this namespace. routine_no[3] must be 0
// by then, or the set-up of animation and catch is passed over.
void justice_strike_now(PlayerWork* p)
{
    justice_strike(p, local(p));
}

static void justice_let(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction)
{
    chr_let_go(p, v, reaction, atck);
    // The foe takes over the fighter's face before the fighter himself is turned.
    v->face = p->face;
    chr_turn(p, TURN_FACE);
}

static void justice_finish(PlayerWork* p, Local* l)
{
    justice_hold(p);
    // The held victim comes first. After justice_let he may no longer be linked, so the foe
    // remembered from the rush takes his place; the leap in step 4 still needs his position.
    PlayerWork* v = chr_victim(p);
    PlayerWork* foe = chr_fighter(l->justice_foe);
    if (!v) v = foe;
    if (!v) {
        pl_stand_ret(p);
        return;
    }
    switch (p->routine_no[3]) {
    case 0:
        // A foe with no vitality left is not thrown again: he is given a fall and the move ends
        // here.
        if (v->vital <= 0) {
            v->spd[1] = -0.8035714f;
            pl_stand_ret(p);
            return;
        }
        p->routine_no[3] = 1;
        pl_char_set(p, PL0B_SET_THROW, 3);
        p->throw_attr = 0xC3;
        pl_ef_catch_set(p, v);
        combo_hit(v, p);
        // Switched on for the throw and set back to 0 on either way out, the landing in step 4 or
        // the release in step 7. A new exit after this point must do the same.
        scr_excep_set(p, 5, 5);
        v->ukemi = 0;
        return;
    case 1: {
        p->routine_no[3] = 2;
        chr_speeds_clr(p);
        static const f32 mark[2] = {-76.666664f, 199.28571f};
        hit_mark_set(p, mark, 0);
        pl_se_req(p, 0x23);
        [[fallthrough]];
    }
    case 2: {
        if (pl_char_move(p) & 0x80) {
            // The leap: 51.42857 upward with 0.8035714 lost per frame would reach its top after 64
            // frames.
            p->routine_no[3] = 4;
            p->posture = 2;
            p->spd[0] = p->acc[0] = 0.0f;
            p->spd[1] = 51.42857f;
            p->acc[1] = -0.8035714f;
            pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_JUSTICE + 4);
            return;
        }
        if (chr_cue(p)) {
            p->pos[0] += chr_fwd(p, 53.333332f);
        }
        // A flag beyond the six entries gives a null pointer and no shift. Bit 7 is masked off
        // here because it is the signal for the release just below.
        if (const s16* o = CHR_ROW_OR_NONE(justice_hit_ofs, p->frame.flag & 0x7F))
            p->pos[0] += chr_fwd(p, *o * 1.6666666f / 256.0f);
        if (p->frame.flag & 0x80) {
            p->frame.flag = 0;
            justice_let(p, v, 35, 0x11);
        }
        return;
    }
    case 4: {
        const u8 moved = pl_char_move(p);
        if ((p->frame.flag & 0x80) && !(moved & 0x80)) return;
        chr_motion(p);
        if (pl_land_ck(p)) {
            scr_excep_set(p, 0, 0);
            pl_stand_ret(p);
            return;
        }
        const f32 dx = v->pos[0] - p->pos[0];
        // The second catch needs the foe in the air, no more than 106.7 away to either side and
        // more than 68.57 below him. With the fighter at 300, a foe at 220 is caught and one at
        // 240 is not yet. If he lands before that, the move ends with no slam.
        if (v->posture != 2 || dx > 106.666664f || dx < -106.666664f) return;
        if (!(v->pos[1] - p->pos[1] + 68.57143f < 0.0f)) return;
        pl_char_set(p, PL0B_SET_THROW, 4);
        p->throw_attr = 0xC4;
        pl_ef_catch_set(p, v);
        combo_hit(v, p);
        scr_excep_set(p, 5, 5);
        v->ukemi = 0;
        p->routine_no[3] = 5;
        return;
    }
    case 5: {
        p->routine_no[3] = 6;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = -8.571428f;
        p->acc[1] = -2.142857f;
        // Cleared as the mark for the voice in the next step, which is to sound once during the
        // drop.
        p->param = 0;
        static const f32 mark[2] = {0.0f, 57.85714f};
        hit_mark_set(p, mark, 0);
        pl_se_req(p, 0x23);
        [[fallthrough]];
    }
    case 6:
        pl_char_move(p);
        if (!p->frame.flag) chr_motion(p);
        // The impact comes once, as step 7 follows. It is checked before the voice, so a drop that
        // begins close to the floor may land without it.
        if (p->pos[1] <= p->floor_y) {
            p->pos[1] = p->floor_y;
            p->routine_no[3] = 7;
            p->timer = 16;
            chr_catch_blow(p, v, 37);
            combo_hit(v, p);
            scr_quake_set(3);
            const f32 at[2] = {v->pos[0], v->floor_y};
            burst_pos_set(at, 1);
            pl_se_req(p, 0x4A);
            catch_se_req(p);
        } else if (!p->param && p->pos[1] <= p->floor_y + 274.28571f) {
            p->param = 1;
            pl_voice_req(p, 5);
        }
        return;
    case 7:
        // From 16 this returns 16 times, and the release comes on the seventeenth call.
        if (--p->timer >= 0) return;
        p->routine_no[3] = 8;
        p->frame.flag = 0;
        scr_excep_set(p, 0, 0);
        justice_let(p, v, 36, 1);
        // He hops back off the foe; 17.142857 upward at 1.0714285 per frame gives 16 frames to the
        // top.
        p->spd[0] = chr_fwd(p, -13.333333f);
        p->acc[0] = 0.0f;
        p->spd[1] = 17.142857f;
        p->acc[1] = -1.0714285f;
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_JUSTICE + 5);
        return;
    case 8:
        pl_char_move(p);
        chr_motion(p);
        if (!pl_land_ck(p)) return;
        p->routine_no[3] = 9;
        pl_land_ef_set(p);
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_JUSTICE + 6);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

static void sp_justice(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case JU_READY:
        hyper_ready(p, PL0B_HY_JUSTICE, PL0B_ATCK_JUSTICE, 40.0f, 199.28571f);
        return;
    case JU_RUSH:
        justice_rush(p, l);
        return;
    case JU_CARRY:
        justice_carry(p, l);
        return;
    case JU_STRIKE:
        justice_strike(p, l);
        return;
    case JU_FINISH:
        justice_finish(p, l);
        return;
    default: /* never entered */
        pl_stand_ret(p);
        return;
    }
}

enum { HC_START, HC_CHARGE, HC_DASH, HC_STOP, HC_END };
static void sp_hcharge(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] == 0) {
        /* With the shield raised, its table with the shot guard. */
        if (hyper_ready(p, PL0B_HY_HCHARGE + 3, PL0B_ATCK_HCHARGE + 1, -26.666666f, 154.28571f) ==
                1 &&
            shield_req(l, 0, 1) == 0)
            p->routine_no[2] = 2;
        return;
    }
    // The hyper is renewed through the windup, the dash and the stop, but no longer in the closing
    // slide.
    if (p->routine_no[3] < HC_END) chr_hyper_keep(p);
    switch (p->routine_no[3]) {
    case HC_START:
        p->routine_no[3] = HC_CHARGE;
        l->hcharge_hit = 0;
        pl_brake_set(p);
        pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_HCHARGE);
        l->hits_left = 8;
        atck_start(p, PL0B_ATCK_HCHARGE + 1);
        pls0b_00_set3(p, 9, 0);
        pls0b_00_set3(p, 9, 2);
        return;
    case HC_CHARGE: {
        const u8 moved = pl_char_move(p);
        if (!p->frame.flag && !(moved & 0x80)) {
            chr_motion(p);
            pl_brake_stop(p);
            return;
        }
        p->timer = 32;
        p->routine_no[3] = HC_DASH;
        charge_dash_set(p);
        // The frame's jump value chooses the attack, so the animation decides which of the hyper
        // charge's attacks is running at each moment.
        atck_start(p, PL0B_ATCK_HCHARGE + p->frame.jump);
        return;
    }
    case HC_DASH: {
        // The negative value marks the stronger guard in pl0b_shield_guard_ck. As with the charge,
        // it is given only if the shield was in hand when the flash came.
        if (p->routine_no[2] == 2) l->shield_guard = -1;
        pl_char_move(p);
        bool stop = false;
        if (--p->timer < 0) {
            // The dash lasts 32 frames from its timer. Without a single hit it goes straight to
            // the closing animation; with at least one it still gets its final blow.
            if (!l->hcharge_hit) {
                p->routine_no[3] = HC_END;
                pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_HCHARGE + 2);
                chr_motion(p);
                return;
            }
            stop = true;
        } else if (!(p->hit_flag & 0x80)) {
            atck_start(p, PL0B_ATCK_HCHARGE + p->frame.jump);
            chr_motion(p);
            return;
        } else {
            // Eight hits are counted. The first seven leave 7 down to 1 and the dash goes on with
            // a new attack; the eighth leaves 0 and brings the final blow before the time is up.
            l->hcharge_hit = 0xFF;
            if (static_cast<s8>(--l->hits_left) > 0) {
                atck_start(p, PL0B_ATCK_HCHARGE + p->frame.jump);
                chr_motion(p);
                return;
            }
            stop = true;
        }
        if (stop) {
            p->routine_no[3] = HC_STOP;
            pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_HCHARGE + 1);
            atck_start(p, PL0B_ATCK_HCHARGE + p->frame.jump);
            p->frame.jump = 0;
            charge_stop_set(p);
        }
        return;
    }
    case HC_STOP:
        if (pl_char_move(p) & 0x80) {
            chr_hyper_close(p);
            p->routine_no[3] = HC_END;
            pl_char_set(p, PL0B_SET_HYPER, PL0B_HY_HCHARGE + 2);
            // This frame does not reach chr_motion below, so the last step is made by hand, and
            // only then is the speed set for the slide.
            p->pos[0] += p->spd[0];
            p->pos[1] += p->spd[1];
            charge_stop_set(p);
            return;
        }
        chr_motion(p);
        return;
    default:
        if (chr_play_stand(p)) return;
        // He slides only on frames without a flag, which lets the animation hold him in place.
        if (!p->frame.flag) chr_motion(p);
        return;
    }
}

static void sp_none(PlayerWork* p, Local*)
{
    chr_neutral(p);
}
typedef void SpFn(PlayerWork* p, Local* l);
// Indexed by sp_no, so the order must follow the SP_ numbers. Slots without a move, and numbers
// that CHR_PICK does not accept, end in sp_none, which puts the fighter back to neutral.
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_slash,     /* 0 */
    sp_stars,     /* 1 */
    sp_cartwheel, /* 2 */
    sp_charge,    /* 3 */
    sp_chouhatsu, /* 4 */
    sp_hstars,    /* 5 */
    sp_justice,   /* 6 */
    sp_none,      /* 7 */
    sp_hcharge,   /* 8 */
    sp_none,      /* 9 */
    sp_none,      /* 10 */
    sp_none,      /* 11 */
    sp_none,      /* 12 */
    sp_none,      /* 13 */
    sp_snapback,  /* 14 */
};
static s32 pl0b_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}

/* ---- entrances and poses --------------------------------------------------------------------- */

static void appear_jump(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case 0:
        // The start position is saved as a whole number, losing its fraction, and its x is put
        // back on landing so that the bounce cannot leave him beside his mark.
        l->appear_x = static_cast<s16>(p->pos[0]);
        l->appear_y = static_cast<s16>(p->pos[1]);
        p->pos[1] += 171.42856f;
        p->pos[0] += p->side ? 132.70833f : -132.70833f;
        // He starts 132.7 outside his mark and comes in at 10.833333 per frame, so he covers that
        // distance in a little over 12 frames.
        p->spd[0] = p->side ? -10.833333f : 10.833333f;
        p->spd[1] = -0.8035714f;
        p->acc[0] = p->acc[1] = 0.0f;
        pl_char_set(p, PL0B_SET_APPEAR, 3);
        pls0b_01_set(p, 0, 0);
        p->routine_no[3] = 1;
        return;
    case 1:
        if (vs_sys_work.state < 2) {
            p->disp_on = 0;
            return;
        }
        p->routine_no[3] = 2;
        p->disp_on = 1;
        [[fallthrough]];
    case 2: {
        chr_motion(p);
        // The flag is read before the animation moves on, so the bounce answers to the frame that
        // was just shown. As a signed byte, both 0 and anything with bit 7 set count as the
        // contact.
        const s8 f = static_cast<s8>(p->frame.flag);
        const u8 moved = pl_char_move(p);
        if (f <= 0 || (moved & 0x80)) {
            p->routine_no[3] = 3;
            // He bounces back at a quarter of his speed: 10.833333 to the right becomes about 2.7
            // to the left.
            p->spd[0] *= -0.25f;
            p->spd[1] = 2.142857f;
            p->acc[1] = -0.4017857f;
        }
        if ((Sys->frame_cnt & 3) == 0) pls0b_01_set(p, 2, 0);
        return;
    }
    case 3:
        // While bit 7 is set he hangs in place, and the flag is cleared by hand when the animation
        // ends so that the fall can begin.
        if (static_cast<s8>(p->frame.flag) < 0) {
            if (!(pl_char_move(p) & 0x80)) return;
            p->frame.flag = 0;
        }
        chr_motion(p);
        if (p->pos[1] > p->floor_y) {
            pl_char_move(p);
            return;
        }
        p->pos[0] = l->appear_x;
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        p->routine_no[3] = 4;
        pl_char_set(p, PL0B_SET_APPEAR, 4);
        return;
    default:
        // Raising routine_no[1] is what reports the entrance as finished; the other entrance ends
        // in the same way.
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return;
    }
}

static void appear_shield(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        if (shield_get(l)) { /* no shield, no flight to wait for */
            l->shield_req_state = 1;
            l->shield_req_kind = 8;
        }
        p->timer = 64;
        pl_char_set(p, PL0B_SET_APPEAR, 0);
        return;
    case 1:
        /* A fight already past the entrance's state does not hold it for good. */
        if (vs_sys_work.state < 2) {
            pl_char_move(p);
            return;
        }
        p->routine_no[3] = 2;
        [[fallthrough]];
    case 2:
        // From 64 this waits 63 times and leaps on the next call.
        if (--p->timer > 0) {
            pl_char_move(p);
            return;
        }
        p->routine_no[3] = 3;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 14.196428f;
        p->acc[1] = -0.5357143f;
        pl_char_set(p, PL0B_SET_APPEAR, 1);
        return;
    case 3: {
        const u8 moved = pl_char_move(p);
        if (static_cast<s8>(p->frame.flag) >= 0 || (moved & 0x80)) chr_motion(p);
        // He leaps from the floor itself, and flagged frames keep him there at first. Only going
        // below the floor counts as landing; a test that took floor height too would end the leap
        // before it began.
        if (p->pos[1] >= p->floor_y) return;
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        p->routine_no[3] = 4;
        pl_char_set(p, PL0B_SET_APPEAR, 2);
        return;
    }
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return;
    }
}

static s32 pl0b_appear(PlayerWork* p)
{
    Local* l = local(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->disp_on = 1;
        // An even random number picks the entrance with the shield, an odd one the jump. The
        // choice stays in routine_no[2] for the rest of the entrance.
        if ((nlRand() & 1) == 0) p->routine_no[2] = 2;
    }
    if (p->routine_no[2] == 1)
        appear_jump(p, l);
    else
        appear_shield(p, l);
    return 0;
}

enum { WIN0, WIN_CROSS, WIN_SHIELD, WIN_TIME, WIN_LOSE, WIN_JOIN, WIN_KINDS };
static void win_ko_set(PlayerWork* p, Local* l)
{
    u8 kind, no;
    // With the winning flag set and a count of 1, the frame counter decides between two special
    // poses, and an ending forces WIN_JOIN. In all other cases a random number picks the shield
    // pose or the plain one.
    if (vs_sys_work.win_flag && pl_be_cnt(p) == 1) {
        if ((Sys->frame_cnt & 1) == 0 || Sys->ending) {
            kind = WIN_JOIN;
            no = 7;
            pls0b_00_set(p, 0, 0);
        } else {
            kind = WIN_CROSS;
            no = 1;
        }
    } else if ((nlRand() & 1) == 0) {
        kind = WIN_SHIELD;
        no = 4;
        shield_req(l, 0, 2);
    } else {
        kind = WIN0;
        no = 0;
    }
    // The kind is kept because pl0b_win treats WIN_JOIN and WIN_CROSS differently on each later
    // frame; the animation number alone is not remembered.
    p->param2 = kind;
    pl_char_set(p, PL0B_SET_WIN, no);
}

static s32 pl0b_win(PlayerWork* p)
{
    Local* l = local(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        switch (p->param) {
        case 0:
            win_ko_set(p, l);
            break;
        case 2:
            p->param2 = WIN_TIME;
            pl_char_set(p, PL0B_SET_WIN, 2);
            break;
        default:
            // Values of 5 and up are reported, but the losing pose is still set, so there is
            // always an animation to play. 1, 3 and 4 take the same pose without a report.
            if (p->param > 4) chr_index_fault("win_set_jmp", p->param, 5, false);
            p->param2 = WIN_LOSE;
            pl_char_set(p, PL0B_SET_WIN, 3);
            break;
        }
    }
    if (p->param2 == WIN_JOIN) {
        // Renewed on each frame, and this pose returns before chr_win_end, so it does not end by
        // the common check.
        p->win_hold = 255;
        pl_win_end_ck(p);
        pl_char_move(p);
        return 0;
    }
    if (chr_win_end(p)) return 0;
    if (p->param2 != WIN_CROSS) {
        pl_char_move(p);
        return 0;
    }
    if ((Sys->frame_cnt & 7) == 0) pls0b_00_set(p, 2, 0);
    switch (p->routine_no[3]) {
    case 0:
        if (!(pl_char_move(p) & 0x80)) {
            // Held at 0 while the opening animation plays, so a ready sign that comes too early is
            // dropped.
            l->cross_ready = 0;
            p->timer = 64;
            return 0;
        }
        p->routine_no[3] = 1;
        [[fallthrough]];
    case 1:
        // Waits for the sign, which nothing in this function raises. The animation is not advanced
        // here, so the pose stands still meanwhile.
        if (!l->cross_ready) return 0;
        p->routine_no[3] = 2;
        pl_char_set(p, PL0B_SET_WIN, 5);
        [[fallthrough]];
    default:
        if (!(pl_char_move(p) & 0x80)) return 0;
        // After animation 5 he takes pose 6 and goes back to waiting. Clearing the sign first
        // means that each new one plays animation 5 once more.
        p->routine_no[3] = 1;
        l->cross_ready = 0;
        pl_char_set(p, PL0B_SET_WIN, 6);
        return 0;
    }
}
} /* namespace pl0b */

} /* namespace GAME_NS */
