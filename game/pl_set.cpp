/* Player set-up: the six records cleared for a match, bound to their characters and
   handler tables, restarted for each round, switched between the final boss's forms and
   lined up for the winning pose; the per-character tables. */
#include "game/chars/chars.h"
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_combo.h"
#include "game/pl_main.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "platform/log.h"

#include <array>
#include <cstring>
#include <utility>

namespace GAME_NS {
GAME_VAR PlTbl pl_tbl_buff[PL_MAX];
// Set at the first bad number, so the log gets one line however often pl_char_no meets another.
static GAME_VAR u8 char_sel_logged;
GAME_VAR PlSetSideWork pl_set_side;

// Screen units per design unit: a start 128 design units from the centre is 128 * 5 / 3 = 213.33.
static constexpr f32 DESIGN_X = 5.0f / 3.0f, DESIGN_Y = 15.0f / 7.0f;

/* Every character number has code of its own: a number left out of this table does not
   compile (the check after it), so no character falls back on another's handlers. The list
   takes its length from its entries and the check counts them: a check of each entry
   against null would not fold in the sanitizer builds, which keep every null check. */
static constexpr auto tbl_set_list = std::to_array<PlTblSetFn*>({
    pl00_tbl_set, pl01_tbl_set, pl02_tbl_set, pl03_tbl_set, pl04_tbl_set, /* 0x00 */
    pl05_tbl_set, pl06_tbl_set, pl07_tbl_set, pl08_tbl_set, pl09_tbl_set, /* 0x05 */
    pl0a_tbl_set, pl0b_tbl_set, pl0c_tbl_set, pl0d_tbl_set, pl0e_tbl_set, /* 0x0A */
    pl0f_tbl_set, pl10_tbl_set, pl11_tbl_set, pl12_tbl_set, pl13_tbl_set, /* 0x0F */
    pl14_tbl_set, pl15_tbl_set, pl16_tbl_set, pl17_tbl_set, pl18_tbl_set, /* 0x14 */
    pl19_tbl_set, pl1a_tbl_set, pl1b_tbl_set, pl1c_tbl_set, pl1d_tbl_set, /* 0x19 */
    pl1e_tbl_set, pl1f_tbl_set, pl20_tbl_set, pl21_tbl_set, pl22_tbl_set, /* 0x1E */
    pl23_tbl_set, pl24_tbl_set, pl25_tbl_set, pl26_tbl_set, pl27_tbl_set, /* 0x23 */
    pl28_tbl_set, pl29_tbl_set, pl2a_tbl_set, pl2b_tbl_set, pl2c_tbl_set, /* 0x28 */
    pl2d_tbl_set, pl2e_tbl_set, pl2f_tbl_set, pl30_tbl_set, pl31_tbl_set, /* 0x2D */
    pl32_tbl_set, pl33_tbl_set, pl34_tbl_set, pl35_tbl_set, pl36_tbl_set, /* 0x32 */
    pl37_tbl_set, pl38_tbl_set, pl39_tbl_set, pl3a_tbl_set,               /* 0x37 */
});
static_assert(tbl_set_list.size() == CHAR_LAST + 1,
              "a character number without its own table-setting function");
constexpr std::array<PlTblSetFn*, CHAR_LAST + 1> tbl_set_jmp = tbl_set_list;

/* Weight class: 3 for most, heavier classes shake the screen on landing. */
const u8 weight_tbl[CHAR_LAST + 1] = {
    3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 6, 3, 3, /* 0x00 */
    3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 2, 3, 3, 3, 3, /* 0x10 */
    3, 3, 3, 3, 2, 3, 3, 3, 3, 7, 3, 3, 3, 3, 3, 3, /* 0x20 */
    3, 3, 3, 3, 7, 7, 3, 3, 3, 3, 0,                /* 0x30 */
};

/* Collision-box half sizes in design units (top, bottom, front, back): one neutral row
   for every character until the characters bring their own. */
#define SIZE_ROW                                                                                   \
    {                                                                                              \
        48, 48, 20, 20                                                                             \
    }
#define SIZE_ROWS8 SIZE_ROW, SIZE_ROW, SIZE_ROW, SIZE_ROW, SIZE_ROW, SIZE_ROW, SIZE_ROW, SIZE_ROW
const u8 pl_size_tbl[CHAR_LAST + 1][4] = {
    SIZE_ROWS8, SIZE_ROWS8, SIZE_ROWS8, SIZE_ROWS8, /* 0x00-0x1F */
    SIZE_ROWS8, SIZE_ROWS8, SIZE_ROWS8,             /* 0x20-0x37 */
    SIZE_ROW,   SIZE_ROW,   SIZE_ROW,               /* 0x38-0x3A */
};
#undef SIZE_ROWS8
#undef SIZE_ROW

/* Draw-priority bias (halved): neutral for every character. */
const u8 prio_ofs_tbl[CHAR_LAST + 1] = {};

/* Palette rows per palette: one for every character. */
const u8 col_cnt_tbl[CHAR_LAST + 1] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, /* 0x00 */
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, /* 0x14 */
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,    /* 0x28 */
};

/* Start position by side: x, y, z. */
const f32 pl_start_pos_tbl[2][3] = {
    {-213.333328f, 0.0f, 0.0f},
    {213.333328f, 0.0f, 2.0f},
};

/* Winning line-up: x offsets of team positions 0, 1, 2 in 1/256 design units. */
static const s32 win_pos[3] = {0, -32512, 32512};

u8 pl_char_no(u8 sel)
{
    if (sel <= CHAR_LAST) return sel;
    if (!char_sel_logged) {
        char_sel_logged = 1;
        host_log("players: character number %02X out of range, character 00 bound", sel);
    }
    return 0;
}

// p->tbl must point at the fighter's own block before this runs: the copy writes through it,
// casting away the const that the field carries.
void pl_tbl_copy(PlayerWork* p, PlTblFn* const tbl[PLT_USED])
{
    PlTbl* t = const_cast<PlTbl*>(p->tbl.get());
    for (s32 i = 0; i < PLT_USED; i++) t->slot[i] = tbl[i];
    for (s32 i = PLT_USED; i < PLT_SIZE; i++) t->slot[i] = nullptr;
}

static PlayerWork* team_at(s32 side, s32 pos)
{
    return vs_sys_work.team[side * 3 + pos];
}

/* ---- clearing --------------------------------------------------------------------------- */

static void work_clear_side(s32 side)
{
    // Member m of a side sits in slot m * 2 + side and begins at the team position of the same
    // number.
    for (s32 m = 0; m < 3; m++) {
        const s32 slot = m * 2 + side;
        PlayerWork* p = &pl_work[slot];
        memset(static_cast<void*>(p), 0, PL_CLEAR_SIZE);
        com_eng_clr(p); /* the command states kept beside the record */
        // Written after the memset, so that the clear cannot wipe the record's identity.
        p->slot = p->pl_slot = (u8)slot;
        combo_work_clear(p);
        p->team_pos = p->member = (u8)m;
        p->side = (u8)side;
    }
    const PlayerWork& lead = pl_work[side];
    vs_sys_work.win_streak[side] = lead.cpu ? 0 : (s8)lead.win_cnt;
}

void pl_work_clear_1p()
{
    work_clear_side(0);
}

void pl_work_clear_2p()
{
    work_clear_side(1);
}

void pl_work_clear()
{
    pl_work_clear_1p();
    pl_work_clear_2p();
}

/* ---- binding ---------------------------------------------------------------------------- */

void pl_init()
{
    /* The team table follows the team positions that the clear (or the select) left. */
    team_w_set();
    chr_fault_clr();
    for (s32 side = 0; side < 2; side++)
        for (s32 pos = 0; pos < 3; pos++) {
            PlayerWork* p = team_at(side, pos);
            // Only position 0 starts active and drawn; the other two wait off the field.
            p->be_flag = pos == 0;
            if (pos == 0 && Sys->rule_m) {
                p->lead_mark = 1;
                vs_sys_work.single_slot[side] = p->slot;
            }
            p->disp_on = p->be_flag;
            pl_char_set(p, 0, 0);
            // Bound before pl_work_set, because the character's table function called from there
            // may fill the block through p->tbl.
            p->tbl = &pl_tbl_buff[p->slot % PL_MAX];
            pl_work_set(p);
            p->opp = team_at(side ^ 1, 0);
        }
    pl_mark_init();
}

static void sprite_factors(PlayerWork* p)
{
    p->spr.scale_x = DESIGN_X;
    p->spr.scale_y = DESIGN_Y;
    p->spr.alpha = 1.0f;
}

static void start_pos(PlayerWork* p)
{
    const f32* at = pl_start_pos_tbl[p->side & 1];
    for (s32 i = 0; i < 3; i++) p->pos[i] = at[i];
    p->floor_y = at[1];
}

void pl_work_set(PlayerWork* p)
{
    memset(p->routine_no, 0, sizeof p->routine_no);
    p->timer = p->timer2 = 0;
    p->param = p->param2 = 0;
    p->dir = 0;
    memset(p->rot, 0, sizeof p->rot);
    memset(p->spd, 0, sizeof p->spd);
    memset(p->acc, 0, sizeof p->acc);
    memset(&p->disp_flags, 0, 16);
    p->prio_bucket = (s8)(p->slot + 1);
    p->spr_reload = 0xFF;
    start_pos(p);
    sprite_factors(p);
    p->face = (u8)((p->side & 1) ^ 1);
    p->facing = p->face;
    VsSysWork& vs = vs_sys_work;
    // The three members of a side point at one shared gauge, and only the point member resets it,
    // to empty at level 1.
    p->gauge_val = &vs.gauge[p->side & 1];
    p->gauge_lv = &vs.gauge_lv[p->side & 1];
    if (p->team_pos == 0) {
        *p->gauge_val = 0;
        *p->gauge_lv = 1;
    }
    p->gauge_gain = 0;
    em_round_init(p);
    pl_work_init(p);
}

static void char_scale(PlayerWork* p)
{
    f32 sx = 1.0f, sy = 1.0f;
    if (p->kind == 0x18 || p->kind == 0x19) {
        sx = 1.2f;
        sy = 0.93333334f;
    } else if (p->kind == 0x1A) {
        sx = 2.4f;
        sy = 1.8666667f;
    }
    p->scale[0] = sx;
    p->scale[1] = sy;
    p->scale[2] = 1.0f;
}

// Binds a record to the character in char_sel. Everything from act up to gauge_val is zeroed
// first, so a field declared in that range loses its value here, while the gauge_val pointer from
// pl_work_set survives. facing and floor_y must be right beforehand, since face and float_y are
// taken from them.
void pl_work_init(PlayerWork* p)
{
    /* The slot byte lies inside the span the set-up clears; it names the record. */
    const u8 slot = p->slot;
    memset(&p->act, 0, offsetof(PlayerWork, gauge_val) - offsetof(PlayerWork, act));
    p->slot = slot;
    p->hit_flag = p->struck = p->catch_cnt = p->atck_no = 0;
    p->catch_ok = p->hit_ok = 0x80;
    pl_hit_class_set(p);
    p->face = (u8)p->facing;
    p->opp = team_at((p->side & 1) ^ 1, 0);
    // Folded into range here, so kind can index tbl_set_jmp and the per-character arrays below
    // without a further check.
    p->kind = pl_char_no(p->char_sel);
    p->col_no = p->col_sel;
    if (!p->tbl) p->tbl = &pl_tbl_buff[slot % PL_MAX];
    tbl_set_jmp[p->kind](p);
    // Slots 0 to 12 have to be filled for every character; later ones may be empty, which is why
    // pl_tlocal_init tests its slot.
    for (s32 i = 0; i <= PLT_HOLD; i++) GAME_ASSERT(pl_tbl_entry(p, i));
    pl_shadow_set(p);
    p->weight = weight_tbl[p->kind];
    armor_init(p);
    p->box_top = pl_size_tbl[p->kind][0];
    p->box_bottom = pl_size_tbl[p->kind][1];
    p->box_front = pl_size_tbl[p->kind][2];
    p->box_back = pl_size_tbl[p->kind][3];
    p->prio_bias = (u8)(prio_ofs_tbl[p->kind] * 2);
    p->stun_res = STUN_RES;
    // Shifting a 32-bit value by 32 or more is undefined, so the kinds are split over two words:
    // 0x24 gives char_bit 0 and char_bit2 1 << 4.
    p->char_bit = p->kind < 32 ? 1u << p->kind : 0;
    p->char_bit2 = p->kind >= 32 ? 1u << (p->kind - 32) : 0;
    char_scale(p);
    // Drops the 0x80 flag that armoured() tests in the walking and landing code, whatever
    // armor_init left in it.
    p->armor &= 0x7F;
    p->spr.alpha = 1.0f;
    for (s32 i = 0; i < 3; i++) p->base_scale[i] = p->scale[i];
    p->trnsl = 1.0f;
    for (f32& c : p->fade_col) c = 1.0f;
    // 0x1400 is bits 10 and 12 of the second word, so kinds 0x2A and 0x2C float, with the floor
    // height as their float_y.
    p->float_stance = (p->char_bit2 & 0x1400) ? 1 : 0;
    p->float_y = p->float_stance ? p->floor_y : 0.0f;
    tlocal_clear(p);
    // Companions come last: the switch inside needs kind, and they are handed a record whose
    // table, sizes and scale are set.
    pl_char_init(p);
}

/* ---- rounds ----------------------------------------------------------------------------- */

static void side_words_clear(const PlayerWork* p)
{
    pl_set_side.side_w[p->side & 1][0] = pl_set_side.side_w[p->side & 1][1] = 0;
}

void pl_restart_set(PlayerWork* p)
{
    p->spr_reload = 0xFF;
    p->pal_no = col_no_tbl[p->slot & 7];
    p->pal_rows = col_cnt_tbl[pl_char_no(p->char_sel)];
    if (!pl_set_side.keep_pos) start_pos(p);
    sprite_factors(p);
    p->vital = p->vital_red = VITAL_MAX;
    p->ko = 0;
    // Has to follow the refill. A boss form that is not the point has no vitality until
    // boss_change_set gives it some, so the team code's alive() passes over it.
    if (p->kind >= 0x18 && p->kind <= 0x1A && p->team_pos != 0) p->vital = p->vital_red = 0;
    side_words_clear(p);
    p->stun_res = STUN_RES;
    p->stun = 0;
}

void pl_restart()
{
    for (PlayerWork& p : pl_work) pl_restart_set(&p);
}

// Searches team_pos in the records instead of reading vs_sys_work.team: boss_change_set swaps
// positions inside a loop, and the table is brought up to date only after that loop.
static PlayerWork* member_at(s32 side, s32 team_pos)
{
    for (s32 m = 0; m < 3; m++) {
        PlayerWork* q = &pl_work[m * 2 + side];
        if (q->team_pos == team_pos) return q;
    }
    return nullptr;
}

// Hands the fight from one boss form to the next: 0x18 to 0x19, or with second set 0x19 to 0x1A.
// The successor is a partner already of that kind, otherwise the member two positions on, whose
// char_sel is rewritten. It takes over the x position with full vitality and trades team positions
// with the old form, which leaves with none. Records off the field or of another kind get only the
// sprite reload.
void boss_change_set(PlayerWork* p, s32 second)
{
    p->spr_reload = 0xFF;
    if (!p->be_flag) return;
    if (!(second ? p->kind == 0x19 : p->kind == 0x18)) return;
    const u8 next = (u8)(p->kind + 1);
    const s32 side = p->side & 1;
    PlayerWork* a = member_at(side, (p->team_pos + 1) % 3);
    PlayerWork* b = member_at(side, (p->team_pos + 2) % 3);
    PlayerWork* q = nullptr;
    if (a && a->kind == next)
        q = a;
    else if (b && b->kind == next)
        q = b;
    else if (b) {
        // Only the selection changes here; kind follows when pl_work_init next reads char_sel.
        b->char_sel = next;
        q = b;
    }
    if (!q) return;
    p->be_flag = p->disp_on = 0;
    p->vital = p->vital_red = 0;
    q->be_flag = 1;
    q->disp_on = 0;
    q->vital = q->vital_red = VITAL_MAX;
    q->pos[0] = p->pos[0];
    memset(q->routine_no, 0, sizeof q->routine_no);
    std::swap(p->team_pos, q->team_pos);
    side_words_clear(q);
    q->stun_res = STUN_RES;
    q->stun = 0;
}

void pl_boss_change(s32 second)
{
    // second is fixed for the whole loop, so a partner that already has the next kind fails the
    // kind test when its turn comes, and the boss advances one form per call.
    for (PlayerWork& p : pl_work) boss_change_set(&p, second);
    team_w_set();
}

void pl_win_team_set()
{
    const s8 w = vs_sys_work.winner;
    if (w != 0 && w != 1) return; /* a draw lines nobody up */
    for (s32 i = 0; i < 3; i++) {
        PlayerWork* p = team_at(w, i);
        // A member already on the field is stopped and goes through pl_jump_ret; the others are
        // made active and drawn, standing on their floor.
        if (p->be_flag) {
            p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0;
            pl_jump_ret(p);
        } else {
            p->be_flag = 1;
            p->disp_on = 1;
            p->routine_no[0] = 1;
            p->routine_no[1] = 0;
            p->pos[1] = p->floor_y;
            pl_act_set(p, ACT_STAND);
        }
        if (p->vital == 0) {
            p->vital = p->vital_red = 1;
            p->ko = 0;
        }
        // Centred on the camera: 32512 / 256 * 5 / 3 puts the two partners 211.67 units to its
        // right and left.
        p->pos[0] = scr_work.eye[0] + (f32)win_pos[i] * DESIGN_X / 256.0f;
        if (p->kind == 0x14 || p->kind == 0x3A) p->armor = 0;
        pl_color_set(p, 1);
    }
    PlayerWork* loser = team_at(w ^ 1, 0);
    // The last boss form is put down on its floor at the camera's centre, not drawn and with
    // hit_ok at 0.
    if (loser->kind == 0x1A) {
        loser->routine_no[0] = 1;
        loser->routine_no[1] = 0;
        loser->disp_on = 0;
        pl_act_set(loser, ACT_DOWN);
        loser->pos[0] = scr_work.eye[0];
        loser->pos[1] = loser->floor_y;
        loser->strike_safe = 16;
        loser->hit_ok = 0;
    }
}

/* ---- the character's own area and companions -------------------------------------------- */

void tlocal_clear(PlayerWork* p)
{
    memset(p->tlocal, 0, sizeof p->tlocal);
}

void pl_tlocal_init(PlayerWork* p)
{
    // A character without its own initialiser starts from zeros.
    if (pl_tbl_entry(p, PLT_TLOCAL_INIT))
        pl_tbl_call(p, PLT_TLOCAL_INIT);
    else
        tlocal_clear(p);
}

void pl_char_init(PlayerWork* p)
{
    switch (p->kind) {
    case 0x00:
        pls00_00_set(p);
        break;
    case 0x03:
        pls03_02_set(p);
        break;
    case 0x04:
        pls04_00_set(p, 3, 0);
        pls04_00_set(p, 3, 1);
        shl04_02_set(p, 0);
        break;
    case 0x06:
        pls06_00_set(p, 0);
        break;
    case 0x0A:
        pls0a_01_set(p);
        break;
    case 0x0B:
        shl0b_00_set(p);
        break;
    case 0x0C:
        pls0c_01_set(p);
        break;
    case 0x10:
        pls10_03_set(p, 0);
        break;
    case 0x14:
        pls14_00_set(p, 0);
        break;
    case 0x15:
        pls15_03_set(p);
        break;
    case 0x18:
        pls18_02_set(p);
        break;
    case 0x19:
        pls19_02_set(p);
        break;
    case 0x1C:
        pls1c_02_set(p);
        break;
    case 0x1E:
        pls1e_00_set(p);
        break;
    case 0x1F:
        pls1f_00_set(p, 0, 0);
        pls1f_01_set(p);
        pls1f_02_set(p);
        break;
    case 0x27:
        pls27_00_set(p);
        break;
    case 0x2A:
        pls2a_02_set(p);
        pls2a_03_set(p);
        break;
    case 0x2C:
        pls2c_00_set(p, 0);
        break;
    case 0x38:
        pls38_01_set(p);
        break;
    default:
        break;
    }
}

s32 pl_be_cnt(const PlayerWork* p)
{
    // The count is kept per side, so each member of a team gives the same answer.
    return vs_sys_work.members[p->side & 1];
}
} /* namespace GAME_NS */
