/*
 * Builds a small stand-alone character out of the shared chr_ and std_ routines, so that they can
 * be run on data known in full. The fx_ handlers mostly pass the fighter on with one of the
 * constant tables here, and fx_tbl gathers them by slot. install puts that table on a fighter,
 * while data writes the hit sets and animations whose flags and triggers the handlers wait for. A
 * case wrapped by with gets both, ahead of its own hooks; data_hook gives the data alone, for
 * FX_CHR. The numbers in the tables and in data must be changed together.
 */
#include "tests/chars/std_fixture.h"

#include "game/chars/common/chr_obj.h"
#include "game/pl_act.h"
#include "game/pl_guard.h"
#include "game/pl_tbl.h"
#include "game/sound.h"

namespace home {
namespace fx {
namespace {
// ---- commands: the check order, each command on its own state ------------------------------
constexpr auto com_cerberus = com_nml(3, COM_GROUND, SP_CERBERUS, {C_D, C_DF, C_F, C_LK});
constexpr auto com_crow = com_nml(3, COM_GROUND, SP_CROW, {C_D, C_DF, C_F, C_HK});
constexpr auto com_zombie = com_nml(3, COM_GROUND, SP_ZOMBIE, {C_D, C_DB, C_B, C_K});
constexpr auto com_return = com_nml(5, COM_GROUND, SP_RETURN, {C_F, C_DF, C_D, C_DB, C_B, C_P});
// COM_GROUND is left out, unlike the other specials here, because this one may also be asked for
// in the air, where stars_cond limits it.
constexpr auto com_stars = com_nml(3, 0, SP_STARS, {C_D, C_DF, C_F, C_P});
constexpr auto com_grenade = com_nml(3, COM_GROUND, SP_GRENADE, {C_F, C_D, C_DF, C_P});
// Directions and button are those of com_stars; only the flags and the place in com_rows tell the
// two apart.
constexpr auto com_hstars = com_nml(3, COM_ALL | COM_HYPER, SP_HSTARS, {C_D, C_DF, C_F, C_P});
constexpr auto com_tyrant =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_TYRANT, {C_D, C_DB, C_B, C_K});
constexpr auto com_rocket =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_ROCKET, {C_D, C_DF, C_F, C_K});

// In the air the hyper rush goes a second time only in a super jump; the rush once a jump,
// super jumps too.
s32 hstars_cond(PlayerWork* p)
{
    // Posture 2 is the only one the limit applies to; in the others the command passes and the
    // count is left alone.
    if (p->posture != 2) return CK_GO;
    // The count is shared with stars_cond. In a plain jump the first request finds 0, goes and
    // leaves 1, so the next is refused; with sjump set a count of 1, from either move, does not
    // refuse it.
    if (p->air_act_used && !p->sjump) return CK_REFUSE;
    p->air_act_used++;
    return CK_GO;
}
s32 stars_cond(PlayerWork* p)
{
    if (p->posture != 2) return CK_GO;
    // A hyper rush earlier in the same jump refuses this too, since both moves use air_act_used,
    // and here sjump makes no exception.
    if (p->air_act_used) return CK_REFUSE;
    p->air_act_used = 1;
    return CK_GO;
}
s32 zombie_cond(PlayerWork* p)
{
    // Any value but 0 in this slot refuses the command. The same slot is listed in tlocal_keep.
    return p->tlocal[LOCAL_ZOMBIE] ? CK_REFUSE : CK_GO;
}

// Order matters where motions overlap: hstars stands before stars, tyrant before zombie, and
// rocket before cerberus and crow, each pair sharing its directions. Keep a hyper above the
// special whose motion it repeats.
const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_return, ST_RETURN, SP_RETURN, SP_RETURN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_grenade, ST_GRENADE, SP_GRENADE, SP_GRENADE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_hstars, ST_HSTARS, SP_HSTARS, SP_HSTARS, ACT_HYPER, 1,
     ROW_SW_SET | ROW_AIR_PHASE, hstars_cond},
    {com_nml_ck, &com_tyrant, ST_TYRANT, SP_TYRANT, SP_TYRANT, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_rocket, ST_ROCKET, SP_ROCKET, SP_ROCKET, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_stars, ST_STARS, SP_STARS, SP_STARS, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_AIR_PHASE, stars_cond},
    {com_nml_ck, &com_zombie, ST_ZOMBIE, SP_ZOMBIE, SP_ZOMBIE, ACT_SPECIAL, 0, ROW_SW_SET,
     zombie_cond},
    {com_nml_ck, &com_cerberus, ST_CERBERUS, SP_CERBERUS, SP_CERBERUS, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_crow, ST_CROW, SP_CROW, SP_CROW, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
// The aerial hyper only on the ground; the tyrant's strength from its buttons.
const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hstars, ST_HSTARS, SP_HSTARS, SP_HSTARS, ACT_HYPER, 1, ROW_GROUND, nullptr},
    {com_nml_ck, &com_tyrant, ST_TYRANT, SP_TYRANT, SP_TYRANT, ACT_HYPER, 1, ROW_DELAY_SW, nullptr},
    {com_nml_ck, &com_rocket, ST_ROCKET, SP_ROCKET, SP_ROCKET, ACT_HYPER, 1, 0, nullptr},
};

s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};
// The row count follows com_rows by itself, but the 2 is written by hand and must change with
// com_tail.
const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail, 2};

// ---- normal attacks: the heavy crouching punch steps on its flags ---------------------------
void crouch_hp_move(PlayerWork* p)
{
    chr_step_flag(p);
    chr_nml_plain(p);
}

// ---- the specials: one pose each, its attack renewed by its frames ---------------------------
void sp_pose(PlayerWork* p)
{
    // Step 0 runs once: it sets the pose, arms the attack and starts the animation, then returns,
    // so playing begins on the next call. Without the change to 1 the move would start afresh on
    // every call.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_sp_stand_set(p);
        pl_sp_ef_set(p);
        // One number picks both attack and animation: sp_no 4 arms ATCK_SP + 4 and plays animation
        // 4 of SET_SPEC. A new pose move therefore needs an entry in each.
        chr_arm(p, static_cast<u8>(ATCK_SP + p->sp_no));
        pl_char_set(p, SET_SPEC, p->sp_no);
        return;
    }
    chr_play_stand(p);
    // Renews the attack on frames that carry a trigger; data puts trigger 2 on the middle frame of
    // each pose animation.
    chr_trigger_arm(p, 0);
}
void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}
void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}
// Indexed by sp_no, so the rows must stay in the order of the SP_ numbers.
ChrFn* const pl_sp_tbl[SP_COUNT] = {
    sp_pose,      /* 0 cerberus */
    sp_pose,      /* 1 crow */
    sp_pose,      /* 2 zombie */
    sp_pose,      /* 3 return */
    sp_pose,      /* 4 stars */
    sp_pose,      /* 5 grenade */
    sp_pose,      /* 6 hstars */
    sp_pose,      /* 7 tyrant */
    sp_pose,      /* 8 rocket */
    sp_pose,      /* 9 heal */
    sp_chouhatsu, /* 10 */
    sp_snapback,  /* 11 */
};

// ---- objects: the entrance's and the win's, each a few frames on list 3 ---------------------
void obj_main(Work* wk)
{
    // The first call only sets up. The count then runs 5, 4, 3, 2, 1, 0 and the object ends on the
    // sixth call after it, provided routine_no[0] has left 0; while it is 0 the timer is filled
    // again.
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->timer = 6;
        return;
    }
    if (--wk->timer <= 0) chr_obj_end(wk);
}
void appear_obj(PlayerWork* p)
{
    // The comparison turns timer2 into 0 or 1, so the object is told only whether it was set, not
    // its value.
    chr_obj_set(p, nullptr, 3, 0, obj_main, OBJ_APPEAR, p->timer2 != 0);
}
void win_shot(PlayerWork* p)
{
    // A frame lasts several ticks, so the flag is cleared as soon as it is used; otherwise the
    // same frame would make an object on each tick.
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        chr_obj_set(p, nullptr, 3, 0, obj_main, OBJ_WIN_SHOT, 0);
        pl_se_req(p, 73);
    } else if (p->frame.flag == 2) {
        p->frame.flag = 0;
        chr_obj_set(p, nullptr, 3, 0, obj_main, OBJ_WIN, 0);
    }
}
const ChrStdAppear appear = {SET_APPEAR, appear_obj};

// ---- throws: the frames of each kind, released on the flag ----------------------------------
void nml_catch(PlayerWork* p)
{
    // There may be no victim. The test skips the release then, but the animation still moves on,
    // and bit 0x80 of its result leads to std_catch_none, so the throw can finish either way.
    PlayerWork* v = chr_victim(p);
    if (v && chr_sig(p)) chr_catch_release(p, v, ATCK_THROW, 1, 2);
    if (pl_char_move(p) & 0x80) std_catch_none(p);
}
void sp_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    // Differs from nml_catch only in the release: the bare form, the next attack number and other
    // arguments.
    if (v && chr_sig(p)) chr_catch_release_bare(p, v, ATCK_THROW + 1, 3, 0);
    if (pl_char_move(p) & 0x80) std_catch_none(p);
}
// Only kinds 0 and 1 can come from this check. Kinds 2 to 4 in the tables below are the ones
// handled by sp_catch.
const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, 0, 0.0f},
    {2, 0, 1, 137.14285f},
};
// Rows run parallel to catch_jmp and hold_jmp, one for each kind. A new kind needs an entry in all
// three and new counts in throws.
const ChrStdCatchSet catch_sets[5] = {
    /* camera, animation, rule, impact, the victim's heights */
    {6,
     SET_THROW,
     0,
     CS_GAUGE | CS_BODY_Y | CS_POS1,
     {-90.0f, 154.28571f},
     {128.57143f, 42.857143f}},
    {6, SET_THROW, 0, CS_GAUGE | CS_POS1, {-90.0f, 154.28571f}, {0.0f, 0.0f}},
    {5, SET_THROW, 1, CS_POS, {-126.666664f, 132.85713f}, {0.0f, 0.0f}},
    {5, SET_THROW, 1, CS_POS, {-126.666664f, 132.85713f}, {0.0f, 0.0f}},
    {5, SET_THROW, 1, CS_POS, {-126.666664f, 132.85713f}, {0.0f, 0.0f}},
};
ChrFn* const catch_jmp[5] = {nml_catch, nml_catch, sp_catch, sp_catch, sp_catch};
ChrHoldFn* const hold_jmp[5] = {std_hold_nml, std_hold_nml, std_hold_none, std_hold_none,
                                std_hold_none};

// ---- the handler table -----------------------------------------------------------------------
s32 fx_main(PlayerWork*)
{
    return 0;
}
s32 fx_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
s32 fx_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
s32 fx_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}
s32 fx_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
s32 fx_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}
s32 fx_appear(PlayerWork* p)
{
    return std_appear(p, &appear);
}
s32 fx_win(PlayerWork* p)
{
    return std_win(p, &win);
}
s32 fx_sp_atck(PlayerWork* p)
{
    // sp_no is used as an index, so the pick is given chr_neutral to fall back on rather than
    // calling through whatever lies beyond the table.
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
PlayerWork* fx_catch_ck(PlayerWork* p)
{
    return std_catch_ck(p, &throws);
}
void fx_catch_set(PlayerWork* p, PlayerWork* v)
{
    std_catch_set(p, v, &throws);
}
s32 fx_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
void fx_hold(PlayerWork* p, PlayerWork* v)
{
    std_hold(p, v, &throws);
}
PlayerWork* fx_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}
s32 fx_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}
s32 fx_upper(PlayerWork* p)
{
    // The pointer is read at each call, so a definition put in upper_now takes effect from the
    // next call on.
    return chr_upper(p, upper_now);
}
s32 fx_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
s32 fx_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
s32 fx_sp_zero(PlayerWork* p)
{
    // Runs the assist routine again with another table: zero differs from team only in holding 1
    // where team holds 9.
    return chr_sp_assist(p, &zero);
}
const u8 tlocal_keep[] = {LOCAL_ZOMBIE};
s32 fx_tlocal_init(PlayerWork* p)
{
    // The sizeof serves as a count because the elements are single bytes; a wider element type
    // would break it.
    std_tlocal_clr(p, tlocal_keep, sizeof tlocal_keep);
    return 0;
}

// The position is the slot number, so an entry must never be moved or dropped without a nullptr in
// its place. PLT_FN hides that some handlers return a pointer or nothing, or take a second
// fighter; whoever calls a slot must use the handler's real signature.
PlTblFn* const fx_tbl[PLT_USED] = {
    PLT_FN(fx_main),        /*  0 */
    PLT_FN(fx_com_ck),      /*  1 */
    PLT_FN(fx_atck_set),    /*  2 */
    PLT_FN(fx_atck),        /*  3 */
    PLT_FN(fx_dash),        /*  4 */
    PLT_FN(fx_noki),        /*  5 */
    PLT_FN(fx_appear),      /*  6 */
    PLT_FN(fx_win),         /*  7 */
    PLT_FN(fx_sp_atck),     /*  8 */
    PLT_FN(fx_catch_ck),    /*  9 */
    PLT_FN(fx_catch_set),   /* 10 */
    PLT_FN(fx_catch),       /* 11 */
    PLT_FN(fx_hold),        /* 12 */
    PLT_FN(fx_delay_ck),    /* 13 */
    PLT_FN(fx_t_kick),      /* 14 */
    PLT_FN(fx_upper),       /* 15 */
    PLT_FN(fx_sp_unison),   /* 16 */
    PLT_FN(fx_sp_unison),   /* 17 */
    PLT_FN(fx_sp_assist),   /* 18 */
    PLT_FN(fx_sp_zero),     /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    PLT_FN(fx_tlocal_init), /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

// Expands to three strengths with consecutive animation, attack and chain numbers; move2 goes to
// the third alone. NML(9, 6, LP_TBL, crouch_hp_move) gives set 9 animations 0 to 2, attacks 6 to 8
// and chains LP_TBL to LP_TBL + 2, with crouch_hp_move on attack 8.
#define NML(set, base, chain0, move2)                                                              \
    {                                                                                              \
        {set, 0, base, chain0, 0, 0, nullptr}, {set, 1, base + 1, chain0 + 1, 0, 0, nullptr},      \
        {                                                                                          \
            set, 2, base + 2, chain0 + 2, 0, 0, move2                                              \
        }                                                                                          \
    }
} // namespace

// The chain tables, by the new press (light punch, heavy punch, light kick, heavy kick).
const ChainSet chain = {
    {{{0x01, 0x02, 0x00, 0x02}},
     {{0xFF, 0x02, 0x01, 0x02}},
     {{0xFF, 0xFF, 0xFF, 0x02}},
     {{0x01, 0x02, 0x01, 0x02}},
     {{0xFF, 0x02, 0xFF, 0x02}},
     {{0xFF, 0xFF, 0xFF, 0xFF}}},
    {{{0x01, 0x02, 0x01, 0x02}},
     {{0xFF, 0x02, 0xFF, 0x02}},
     {{0xFF, 0xFF, 0xFF, 0xFF}},
     {{0x01, 0x02, 0x01, 0x02}},
     {{0xFF, 0x02, 0xFF, 0x02}},
     {{0xFF, 0xFF, 0xFF, 0xFF}}},
    {{{0x01, 0x02, 0x00, 0x02}},
     {{0xFF, 0x02, 0x01, 0x02}},
     {{0xFF, 0xFF, 0xFF, 0x02}},
     {{0x01, 0x02, 0x01, 0x02}},
     {{0xFF, 0x02, 0xFF, 0x02}},
     {{0xFF, 0xFF, 0xFF, 0xFF}}},
};

// Sets 7 stand punch, 8 stand kick, 9 crouch punch, 10 crouch kick, 11 jump punch, 12 jump
// kick; attack numbers 0-17.
const ChrNmlTbl nml_tbl = {
    {
        {NML(7, 0, LP_TBL, nullptr), NML(8, 3, LK_TBL, nullptr)},
        {NML(9, 6, LP_TBL, crouch_hp_move), NML(10, 9, LK_TBL, nullptr)},
        {NML(11, 12, LP_TBL, nullptr), NML(12, 15, LK_TBL, nullptr)},
    },
    nullptr,
    0,
    &chain,
    {0x14, 0x15, 0x16},
};
#undef NML

const ChrDash dash = {15.833333f,
                      -0.3125f,
                      14,
                      6.6666665f,
                      -0.20833333f,
                      SET_DASH,
                      2,
                      0,
                      DASH_INIT_ONCE | DASH_RUN_OUT | DASH_END};
// Goes through chr_dash like dash, with the signs of the speeds turned round and DASH_END_FLAG in
// place of DASH_RUN_OUT and DASH_END. Its animation, SET_DASH 3, is the one that data flags on
// both the first and the last frame.
const ChrDash noki = {-21.666666f,
                      0.104166664f,
                      4,
                      -13.333333f,
                      0.41666666f,
                      SET_DASH,
                      3,
                      0,
                      DASH_INIT_ONCE | DASH_END_FLAG};
const ChrUpper upper = {SET_CMD, CMD_UPPER, ATCK_UPPER, 22, 5, 1, 0, 0, chr_step_flag};
// The one table pointer here that can be changed while running; install sets it back so that a
// swap made for one case does not reach the next.
const ChrUpper* upper_now = &upper;
const ChrTKick t_kick = {
    30.0f,      4.2857141f, -0.8035714f,     ATCK_T_KICK, SET_CMD,
    CMD_T_KICK, SET_CMD,    CMD_T_KICK_LAND, nullptr,     TK_DUST | TK_LAND_MOVE_FIRST | TK_TRIGGER,
    0.0f,       137.14285f};
const ChrTeam team = {{8, 6, 8}, {9, 4, 5}};
const ChrTeam zero = {{8, 6, 8}, {1, 4, 5}};
ChrWinFn* const win_jmp[5] = {std_win_time_ko, std_lose_time_ko, std_win_time_ko, std_lose_time_ko,
                              std_lose_time_ko};
const ChrStdWin win = {SET_WIN, 3, {0, 1, 2, 0}, {0, 2, 0, 2}, win_jmp, 5, nullptr, win_shot};
const ChrSnap snap = {SP_SNAPBACK, ATCK_SNAPBACK, SET_SPEC, SPEC_SNAPBACK, {0.0f, 53.571426f},
                      0.0f,        SNAP_COLOR,    0,        nullptr,       nullptr,
                      22};
const ChrTaunt taunt = {SP_CHOUHATSU, SET_CMD, CMD_TAUNT, TAUNT_END_CLR};
// The counts are written by hand and must match the lengths of the four arrays.
const ChrStdThrow throws = {throw_cks, 2, catch_sets, 5, catch_jmp, 5, hold_jmp, 5};

void install(PlayerWork* p)
{
    pl_tbl_copy(p, fx_tbl);
    upper_now = &upper;
}

void data(MoveData& m)
{
    // Standing and walking frames carry the grab box (box 11, bit 15); attacking frames the
    // fist too.
    PlDatHitSet neutral;
    // The value is 0x800B, above what an s16 can hold as a positive number, hence the cast; it is
    // stored as -32757 with bit 15 and the 11 both intact.
    neutral.atck2 = static_cast<s16>(0x8000 | 11);
    neutral.body[0] = 1;
    neutral.body[1] = 2;
    neutral.body[2] = 3;
    neutral.catch1 = 5;
    // Starts as a copy, so the body boxes and catch1 stay the same; only the attack boxes change,
    // and clearing atck2 takes the grab box away.
    PlDatHitSet fist = neutral;
    fist.atck1 = 10;
    fist.atck2 = 0;
    m.hitsets = {neutral, fist};
    // Sets 0 and 1 keep their places and 2 to 15 become neutral, so every set number below 16 has
    // usable boxes.
    m.hitsets.resize(16, neutral);
    const MoveFrame plain{.time = 2};
    m.anim(SET_DASH, 0, std::vector<MoveFrame>(10, plain));
    m.anim(SET_DASH, 1, std::vector<MoveFrame>(4, plain));
    m.anim(SET_DASH, 2, {{.time = 3}, {.time = 3, .flag = 1}, {.time = 3}});
    m.anim(SET_DASH, 3, {{.time = 3, .flag = 1}, {.time = 3}, {.time = 3, .flag = 1}});
    for (u32 n : {0u, 1u})
        m.anim(SET_APPEAR, n, {{.time = 4}, {.time = 4, .flag = 1}, {.time = 4}});
    for (u32 n : {0u, 2u, 3u}) m.anim(SET_WIN, n, {{.time = 4}, {.time = 4}, {.time = 4}});
    // The only win animation with flags: 1 and then 2, the order in which win_shot makes its two
    // objects.
    m.anim(SET_WIN, 1, {{.time = 4}, {.time = 4, .flag = 1}, {.time = 4, .flag = 2}, {.time = 4}});
    m.anim(SET_CMD, CMD_T_KICK, {{.time = 90}});
    m.anim(SET_CMD, CMD_T_KICK_LAND,
           {{.time = 3}, {.time = 3, .flag = 1, .trigger = 5}, {.time = 3}});
    m.anim(SET_CMD, CMD_TAUNT, {{.time = 4}, {.time = 4}});
    m.anim(SET_CMD, CMD_UPPER, {{.time = 3}, {.time = 3, .flag = 6}, {.time = 3}});
    // Ten animations for the ten sp_pose rows of pl_sp_tbl, since sp_pose uses sp_no as the
    // animation number.
    for (u32 n = 0; n < 10; n++)
        m.anim(SET_SPEC, n, {{.time = 3}, {.time = 3, .trigger = 2}, {.time = 3}});
    m.anim(SET_SPEC, SPEC_SNAPBACK,
           {{.time = 2}, {.time = 2, .flag = 1}, {.time = 2, .flag = 2}, {.time = 2}});
    // The flag on the middle frame is the release that nml_catch and sp_catch wait for, so it must
    // come before the animation ends.
    for (u32 n : {0u, 1u}) m.anim(SET_THROW, n, {{.time = 3}, {.time = 3, .flag = 1}, {.time = 3}});
}

MoveCase with(MoveCase c)
{
    // The case's own hook is copied out before c.setup is replaced, and the wrapper holds that
    // copy by value because c does not outlive the call. An empty hook is skipped. install goes
    // first, so the case's setup can still change a handler or upper_now.
    auto own_setup = c.setup;
    c.setup = [own_setup](PlayerWork* p) {
        install(p);
        if (own_setup) own_setup(p);
    };
    // Same order for the data: the shared sets are in place when the case's own hook runs, so it
    // can add to them or change them.
    auto own_data = c.data;
    c.data = [own_data](MoveData& m) {
        data(m);
        if (own_data) own_data(m);
    };
    return c;
}

void data_hook(u8 chr, PlDatOpts& o)
{
    // Any other character's data passes through untouched.
    if (chr != FX_CHR) return;
    MoveData m;
    data(m);
    move_data_apply(m, &o);
}
} // namespace fx
} // namespace home
