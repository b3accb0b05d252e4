/* Character 0x0B's effects on its owner and its shield, eleven kinds: the win pose's partner
   (0), the shield's glint on the ground (1), the win confetti (2), the raised shield's flash
   (3), the charge's after-images (4), the ground marker and its child (5), the hyper stars'
   flash (6), an unused kind (7), the charge's flash (8), the hyper charge's flashes (9) and the
   thrown shield's hit sparks (10). Kinds 4, 6, 8 and 9 live while the owner plays the
   animation it played at their making; kinds 1, 3 and 5 while the shield (or the marker) stays
   in the state they belong to. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0b.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0b {
/* An effect's own words. */
struct FxWords {           /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's: the owner's animation at the making */
    /*0x4*/ ChrLink parent;
};
// The kit's words stay at the front and the link follows at 4; a new word goes after the link and
// changes both numbers here.
static_assert(sizeof(FxWords) == 12 && offsetof(FxWords, parent) == 4);

// Each value is the param of the object and the row in both jump tables below, so a new kind needs
// its place in all three.
enum {
    WIN_JOIN,
    GROUND,
    WIN_CROSS,
    WIN_SHIELD,
    CHARGE_DASH,
    MARK,
    HSTARS,
    T7,
    CHARGE,
    HCHARGE,
    HIT,
};
// FX_KINDS sizes the jump tables; were it larger than this list, the rows past the end would be
// null pointers.
static_assert(HIT + 1 == FX_KINDS);
// The names are the low byte in hex: 0xFE read as a signed byte is -2.
enum : s8 { SORT_FE = -2, SORT_FF = -1, SORT_FB = -5 };

static u8& kind(Work* wk)
{
    return wk->param;
}
// Returned by reference so that fx_set can write it after the object is made; the kind's init and
// move read it from there.
static u8& variant(Work* wk)
{
    return wk->param2;
}
/* The parent while it lives, else null. */
static Work* parent(Work* wk)
{
    return chr_link_get(&chr_lw<FxWords>(wk)->parent);
}
/* The parent while it is in its move phase. */
static Work* parent_moving(Work* wk)
{
    Work* s = parent(wk);
    // A parent still in its init or already ending counts as gone here. The kinds that call this
    // end themselves on null, so they don't outlast the shield or marker they are drawn on.
    return s && s->routine_no[0] == 1 ? s : nullptr;
}
static bool shield_in(Work* s, u8 st, u8 sb)
{
    return s->wb[0] == st && s->wb[1] == sb;
}

// Tests x alone, with both screen edges counted as inside; an object above or below the screen
// stays shown.
static void disp_ck(Work* wk)
{
    wk->disp_on = wk->pos[0] >= scr_work.left && wk->pos[0] <= scr_work.right;
}
/* The owner's place plus the offset kept in the speed fields. */
static void follow(Work* wk)
{
    // The speed fields hold an offset here, so a kind that uses this must not also call
    // chr_motion. The offset is added as it stands: its x has to be given its sign by fwd
    // beforehand.
    const Work* o = wk->owner;
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
}
static void take_parent(Work* wk, const Work* s)
{
    wk->facing = s->facing;
    wk->pos[0] = s->pos[0];
    wk->pos[1] = s->pos[1];
}
// Turns a forward distance into a signed x by facing bit 0. A distance of 53.3 gives +53.3 with
// the bit set and -53.3 without it. It reads the effect's own facing, so that has to be current.
static f32 fwd(const Work* wk, f32 x)
{
    return (wk->facing & 1) ? x : -x;
}

/* ---- 0: the win pose's partner ------------------------------------------------------------ */

static void win_join_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->sort_key = SORT_FE;
    wk->timer = 40;
    // With facing bit 0 set, s is -1: the partner starts 800 units to the right of the owner and
    // moves left towards it, gaining speed. The other facing mirrors this.
    const f32 s = (wk->facing & 1) ? -1.0f : 1.0f;
    wk->spd[0] = s * 3.3333333f;
    wk->acc[0] = s * 0.2083333f;
    wk->pos[0] = o->pos[0] - s * 800.0f;
    wk->pos[1] = o->pos[1] + 480.0f;
    // The upward acceleration cancels the fall in 32 steps: 4.2857 / 0.13393 = 32.
    wk->spd[1] = -4.2857141f;
    wk->acc[1] = 0.13392857f;
    wk->disp_on = 0;
    wk->routine_no[1] = 0;
    pl_char_set(wk, PL0B_SET_WIN, 8);
}
// Runs through five steps in routine byte 1: a hidden wait, the flight in, a second flight
// animation, a braking stretch, and a last animation at the owner's place until the timer runs
// out.
static void win_join_move(Work* wk)
{
    switch (wk->routine_no[1]) {
    case 0:
        // From 40, the first 39 calls return here and the 40th shows the partner; its motion
        // begins one call later.
        if (--wk->timer > 0) return;
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        return;
    case 1:
        // Bit 0x80 of the result is taken as the end of the animation, here and in the other moves
        // of these effects.
        if (pl_char_move(wk) & 0x80) {
            // The vertical acceleration is dropped with the first animation, so whatever vertical
            // speed is left stays constant from here on.
            wk->acc[1] = 0.0f;
            wk->routine_no[1] = 2;
            pl_char_set(wk, PL0B_SET_WIN, 9);
        }
        chr_motion(wk);
        return;
    case 2:
        if (pl_char_move(wk) & 0x80) {
            wk->routine_no[1] = 3;
            // Opposite in sign to the entry acceleration, and stronger (0.26 against 0.21), so it
            // works against the speed gained on the way in.
            wk->acc[0] = (wk->facing & 1) ? 0.2604167f : -0.2604167f;
            wk->timer = 48;
            pl_char_set(wk, PL0B_SET_WIN, 10);
        }
        chr_motion(wk);
        return;
    case 3:
        if (--wk->timer <= 0) {
            const Work* o = wk->owner;
            wk->routine_no[1] = 4;
            // The flight need not end exactly on the owner, so the position is taken over
            // outright. The last step no longer calls chr_motion, which keeps the partner there.
            wk->pos[0] = o->pos[0];
            wk->pos[1] = o->pos[1];
            wk->timer = 768;
            pl_char_set(wk, PL0B_SET_WIN, 11);
        }
        pl_char_move(wk);
        chr_motion(wk);
        return;
    default:
        if (--wk->timer <= 0) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        return;
    }
}

/* ---- 1: the glint of the shield on the ground ----------------------------------------------- */

static void ground_show_set(Work* wk, const Work* s)
{
    take_parent(wk, s);
    wk->sort_key = SORT_FE;
    pl_char_set(wk, PL0B_SET_SHIELD, 27);
}
static void ground_init(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[1] = 0;
    // Zero makes the first move start the glint at once; the 180 frame wait applies between later
    // plays.
    wk->timer = 0;
    // Without a parent no animation is set; that does no harm, as the first move then ends the
    // object before it plays one.
    if (const Work* s = parent(wk)) ground_show_set(wk, s);
}
// Alternates between waiting (routine byte 1 at 0) and playing (1). The shield's state is checked
// before either, so the glint also ends in the middle of a wait.
static void ground_move(Work* wk)
{
    Work* s = parent_moving(wk);
    if (!s || !shield_in(s, 1, 0)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        wk->disp_on = 0;
        if (wk->timer > 0) {
            wk->timer--;
            return;
        }
        wk->routine_no[1] = 1;
        // Set at the start of a play but counted only while waiting: after the animation ends, 180
        // calls pass hidden and the next one shows the glint again.
        wk->timer = 180;
        ground_show_set(wk, s);
        disp_ck(wk);
        return;
    }
    take_parent(wk, s);
    if (pl_char_move(wk) & 0x80) {
        wk->routine_no[1] = 0;
        wk->disp_on = 0;
        return;
    }
    disp_ck(wk);
}

/* ---- 2: the win confetti -------------------------------------------------------------------- */

/* Speed x, acceleration x, speed y, acceleration y: design units, 8 fraction bits. */
static const s16 pls0b_00_win_cross_tbl[16][4] = {
    {0x380, 0x30, 0x300, 0x20}, {0x300, 0x40, 0x380, 0x20}, {0x300, 0x50, 0x200, 0x30},
    {0x300, 0x60, 0x200, 0x30}, {0x480, 0x30, 0x100, 0x40}, {0x400, 0x40, 0x100, 0x40},
    {0x400, 0x50, 0x180, 0x60}, {0x400, 0x60, 0x100, 0x60}, {0x180, 0x30, 0x400, 0x20},
    {0x180, 0x40, 0x280, 0x20}, {0x180, 0x50, 0x200, 0x30}, {0x200, 0x60, 0x200, 0x30},
    {0x280, 0x30, 0x100, 0x40}, {0x200, 0x40, 0x100, 0x40}, {0x200, 0x50, 0x180, 0x60},
    {0x200, 0x60, 0x100, 0x60},
};
static void win_cross_init(Work* wk)
{
    const PlayerWork* o = static_cast<const PlayerWork*>(wk->owner.get());
    wk->sort_key = SORT_FE;
    // The mask must match the table's 16 rows.
    const s16* r = pls0b_00_win_cross_tbl[nlRand() & 15];
    // Removes the 8 fraction bits and scales design units to world units. Row 0 gives 0x380 / 256
    // = 3.5, times 1.6667 = 5.83 in x, and 3 times 2.1429 = 6.43 in y.
    wk->spd[0] = r[0] * 1.6666666f / 256.0f;
    wk->acc[0] = r[1] * 1.6666666f / 256.0f;
    wk->spd[1] = r[2] * 2.142857f / 256.0f;
    wk->acc[1] = r[3] * 2.142857f / 256.0f;
    // Starts just outside the edge behind its facing, so that it crosses the screen forwards; for
    // the leftward case both speed and acceleration change sign, or the piece would slow down and
    // turn.
    if (wk->facing & 1) {
        wk->pos[0] = scr_work.left - 26.666666f;
    } else {
        wk->pos[0] = scr_work.right + 26.666666f;
        wk->spd[0] = -wk->spd[0];
        wk->acc[0] = -wk->acc[0];
    }
    // The random part takes off 0 to 272.1, so the start height runs from 171.4 above the floor to
    // 100.7 below it.
    wk->pos[1] = o->floor_y + 171.42856f - static_cast<f32>(nlRand() & 0x7F) * 2.142857f;
    pl_char_set(wk, PL0B_SET_SHIELD, 29);
}
static void win_cross_move(Work* wk)
{
    if (wk->pos[1] > scr_work.top + 102.85714f) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    const f32 d = wk->pos[0] - wk->owner->pos[0];
    // Reports to the owner while the piece is 80 units or more away on either side. The byte is
    // reached by its offset in Local and may be null, in which case nothing is written; nearer
    // pieces leave it as it is, and nothing here clears it.
    if (d >= 80.0f || d <= -80.0f)
        if (u8* b = chr_owner_local(wk, offsetof(Local, cross_ready))) *b = 1;
    pl_char_move(wk);
    disp_ck(wk);
}

/* ---- 3: the raised shield's flash ----------------------------------------------------------- */

static void win_shield_init(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[1] = 0;
    pl_char_set(wk, PL0B_SET_SHIELD, 30);
}
// Every condition must hold on each frame: a moving parent, a nonzero variant, the shield's state
// and a flagged owner frame. The first frame that misses one ends the flash for good, as does the
// end of its animation.
static void win_shield_move(Work* wk)
{
    Work* s = parent_moving(wk);
    if (s && variant(wk) && shield_in(s, 0, 2) && wk->owner->frame.flag) {
        // Replaces the owner's bucket set in pls0b_00_main, so that the flash is sorted with the
        // shield and two steps from it.
        wk->prio_bucket = s->prio_bucket;
        wk->sort_key = static_cast<s8>(s->sort_key - 2);
        wk->pos[0] = s->pos[0];
        wk->pos[1] = s->pos[1];
        wk->disp_on = 1;
        if (!(pl_char_move(wk) & 0x80)) return;
    }
    wk->disp_on = 0;
    chr_obj_end(wk);
}

/* ---- 4: the charge's after-images ----------------------------------------------------------- */

/* x and y offsets (design units, 8 fraction bits) and the animation of set 23. */
static const s16 pls0b_00_charge_dash_tbl[3][3] = {
    {32 * 256, 64 * 256, 32}, {43 * 256, 85 * 256, 33}, {-8 * 256, 26 * 256, 34}};
// Row 0 gives 32 design units, 53.3 forward, and 64 design units, 137.1 up. The table holds units
// times 256 in an s16, so an offset must stay below 128.
static void charge_dash_init(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[1] = 0;
    const s16* r = CHR_ROW(pls0b_00_charge_dash_tbl, variant(wk));
    wk->spd[0] = fwd(wk, r[0] * 1.6666666f / 256.0f);
    wk->spd[1] = r[1] * 2.142857f / 256.0f;
    follow(wk);
    pl_char_set(wk, PL0B_SET_SHIELD, static_cast<u32>(r[2]));
}
/* The kinds on the owner's animation: shown on its flagged frames, ended once it changed. */
static bool owner_anim_ck(Work* wk)
{
    // Hiding comes first, so a caller has to set disp_on again on each frame it wants to be seen.
    // On false the object has already been ended and the caller must return.
    wk->disp_on = 0;
    if (chr_obj_same_anim(wk)) return true;
    chr_obj_end(wk);
    return false;
}
static void charge_dash_move(Work* wk)
{
    // On an unflagged frame the image is hidden and its animation stands still too, as
    // pl_char_move is not reached.
    if (!owner_anim_ck(wk) || !wk->owner->frame.flag) return;
    wk->disp_on = 1;
    follow(wk);
    wk->sort_key = SORT_FF;
    pl_char_move(wk);
}

/* ---- 5: the ground marker ----------------------------------------------------------------- */

static Work* fx_set(Work* owner, Work* parent, u8 list, u8 mode, u8 k, u8 v);
// Variant 0 is the marker on the shield and makes variant 1, a child linked to the marker. The
// child takes the other branch, so the chain stops at two. If no child can be made, the marker
// goes on alone.
static void mark_init(Work* wk)
{
    wk->routine_no[1] = 0;
    wk->disp_on = 0;
    if (variant(wk) == 0) {
        wk->facing = 0;
        pl_char_set(wk, PL0B_SET_SHIELD, wk->side ? 36 : 35);
        fx_set(wk->owner, wk, 3, 2, MARK, 1);
        return;
    }
    pl_char_set(wk, PL0B_SET_SHIELD, wk->side ? 38 : 37);
}
// The marker ends once the shield leaves state 1, 0 or its animation 24; the child watches only
// the marker and ends after it.
static void mark_move(Work* wk)
{
    wk->disp_on = 0;
    Work* s = parent_moving(wk);
    if (!s) {
        chr_obj_end(wk);
        return;
    }
    if (variant(wk) == 0) {
        if (!shield_in(s, 1, 0) || s->anim_set != PL0B_SET_SHIELD || s->anim_no != 24) {
            chr_obj_end(wk);
            return;
        }
        wk->pos[0] = s->pos[0];
        wk->pos[1] = s->pos[1] + 51.42857f;
        wk->sort_key = SORT_FE;
    } else {
        wk->sort_key = SORT_FF;
        wk->pos[0] = s->pos[0];
        // Added to the marker's own 51.4, this puts the child 72.9 above the shield.
        wk->pos[1] = s->pos[1] + 21.42857f;
    }
    pl_char_move(wk);
    disp_ck(wk);
}

/* ---- 6: the hyper stars' flash -------------------------------------------------------------- */

/* Offsets by the owner's flag / 16 - 1, design units. */
static const f32 pls0b_00_hstars_tbl[3][2] = {{64.0f, 80.0f}, {64.0f, 117.0f}, {35.0f, 133.0f}};
static void hstars_init(Work* wk)
{
    wk->routine_no[1] = 0;
    wk->disp_on = 0; /* placed by its first flagged frame */
    pl_char_set(wk, PL0B_SET_SHIELD, 40);
}
static void hstars_move(Work* wk)
{
    if (!owner_anim_ck(wk)) return;
    // The flag's upper part picks the row: 16 to 31 the first, 32 to 47 the second, 48 to 63 the
    // third. A flag of 32 gives offsets of 106.7 forward and 250.7 up.
    const u32 row = wk->owner->frame.flag / 16u;
    /* A flag past the rows shows nothing that frame. */
    if (row < 1 || row > 3) return;
    wk->disp_on = 1;
    // Must come before fwd, which signs the offset by this facing; it is worked out anew on each
    // shown frame, so it follows a turn of the owner.
    wk->facing = wk->owner->facing;
    wk->spd[0] = fwd(wk, pls0b_00_hstars_tbl[row - 1][0] * 1.6666666f);
    wk->spd[1] = pls0b_00_hstars_tbl[row - 1][1] * 2.142857f;
    follow(wk);
    wk->sort_key = SORT_FE;
    pl_char_move(wk);
}

/* ---- 7: no effect ------------------------------------------------------------------------------
 */

static void t7(Work*) {}

/* ---- 8: the charge's flash ----------------------------------------------------------------------
 */

static void charge_init(Work* wk)
{
    wk->routine_no[1] = 0;
    wk->disp_on = 0;
    // 83 and 70 design units, scaled by 1.6667 and 2.1429.
    wk->spd[0] = fwd(wk, 138.33333f);
    wk->spd[1] = 150.0f;
    follow(wk);
    pl_char_set(wk, PL0B_SET_SHIELD, 39);
}
static void charge_move(Work* wk)
{
    if (!owner_anim_ck(wk) || !wk->owner->frame.flag) return;
    follow(wk);
    wk->sort_key = SORT_FE;
    pl_char_move(wk);
    // Frames with a nonzero jump value are played but not shown.
    wk->disp_on = wk->frame.jump == 0;
}

/* ---- 9: the hyper charge's flashes ----------------------------------------------------------- */

static void hcharge_init(Work* wk)
{
    wk->routine_no[1] = 0;
    wk->disp_on = 0;
    pl_char_set(wk, PL0B_SET_SHIELD, variant(wk) == 0 ? 41 : 42);
    chr_obj_follow(wk);
}
// Follows the owner's animation at first. When that changes, variant 0 goes over to closing
// animation 43 and plays it to its end at the owner, while the other variants end at once.
static void hcharge_move(Work* wk)
{
    Work* o = wk->owner;
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) {
            wk->disp_on = 0;
            chr_obj_end(wk);
            return;
        }
        chr_obj_follow(wk);
        wk->sort_key = SORT_FE;
        return;
    }
    wk->disp_on = 0;
    if (!chr_obj_same_anim(wk)) {
        if (variant(wk) != 0) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        pl_char_set(wk, PL0B_SET_SHIELD, 43);
        return;
    }
    if (!o->frame.flag) return;
    chr_obj_follow(wk);
    wk->sort_key = variant(wk) == 0 ? SORT_FE : SORT_FB;
    // A freeze holds the animation only; the flash still follows the owner and keeps its
    // visibility up to date.
    if (!vs_sys_work.freeze) pl_char_move(wk);
    // Variants other than 0 are shown only while the owner has a shield object and its request
    // state is 0.
    const bool in_hand = local(o)->shield_req_state == 0 && shield_get(local(o));
    wk->disp_on = wk->frame.jump == 0 && (variant(wk) == 0 || in_hand);
}

/* ---- 10: the thrown shield's hit sparks ------------------------------------------------------ */

static void hit_move(Work* wk)
{
    // Takes only the draw order from the shield, not its place: the spark stays where it was made.
    // Once the shield is gone, it plays on with the last sort key it had.
    if (const Work* s = parent(wk)) {
        wk->prio_bucket = s->prio_bucket;
        wk->sort_key = static_cast<s8>(s->sort_key - 4);
    }
    wk->disp_on = 1;
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void hit_init(Work* wk)
{
    if (const Work* s = parent(wk)) take_parent(wk, s);
    // The variant is itself the animation number, so anything outside 1 to 6 ends the object
    // before a set is made.
    if (variant(wk) < 1 || variant(wk) > 6) {
        chr_obj_end(wk);
        return;
    }
    ef_char_set(wk, PL0B_SET_SHIELD_EF, variant(wk));
    // Runs the first move at once, so the spark has its draw order and is visible from the frame
    // of its init.
    hit_move(wk);
}

/* ---- the object -------------------------------------------------------------------------------
 */

typedef void FxFn(Work*);
// Indexed by kind, in the order of the enum. Kind 7 has an empty function in both tables, so no
// row is null.
static FxFn* const pls0b_00_init_jmp[FX_KINDS] = {
    win_join_init, ground_init, win_cross_init, win_shield_init, charge_dash_init, mark_init,
    hstars_init,   t7,          charge_init,    hcharge_init,    hit_init,
};
static FxFn* const pls0b_00_move_jmp[FX_KINDS] = {
    win_join_move, ground_move, win_cross_move, win_shield_move, charge_dash_move, mark_move,
    hstars_move,   t7,          charge_move,    hcharge_move,    hit_move,
};

static void pls0b_00_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK(pls0b_00_init_jmp, kind(wk), chr_obj_end)(wk);
}
static void pls0b_00_move(Work* wk)
{
    // The kind field of a Work is not the kind() above, which reads param. Once the owner's no
    // longer matches the effect's, the effect ends before its move can read the owner's data as
    // this character's.
    if (wk->owner->kind != wk->kind) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(pls0b_00_move_jmp, kind(wk), chr_obj_end)(wk);
}
static void (*const pls0b_00_jmp[])(Work*) = {
    pls0b_00_init, /* 0 */
    pls0b_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls0b_00_main(Work* wk)
{
    // Done before the phase runs, so that kinds 3 and 10 can replace it with the shield's bucket.
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(pls0b_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

// The variant, the hidden state and the link are written after the object is made, and the kind's
// init relies on them. A null result means no object was made.
static Work* fx_set(Work* owner, Work* par, u8 list, u8 mode, u8 k, u8 v)
{
    Work* wk = chr_obj_set(owner, par, list, mode, pls0b_00_main, OBJ_PLS0B_00, k);
    if (!wk) return nullptr;
    variant(wk) = v;
    wk->disp_on = 0;
    chr_link_set(&chr_lw<FxWords>(wk)->parent, par);
    return wk;
}

// Links no parent. Kinds 1, 3 and 5 end themselves without a living one, so they have to be made
// through pls0b_00_set2.
Work* pls0b_00_set(PlayerWork* p, u8 k, u8 v)
{
    return fx_set(p, nullptr, 3, 1, k, v);
}
// Differs from pls0b_00_set only in using list 4 instead of 3.
Work* pls0b_00_set3(PlayerWork* p, u8 k, u8 v)
{
    return fx_set(p, nullptr, 4, 1, k, v);
}
Work* pls0b_00_set2(Work* parent, u8 k, u8 v)
{
    // The effect belongs to the parent's owner, not to the parent, as the moves read the fighter's
    // frame and place through wk->owner.
    if (!parent || !parent->owner) return nullptr;
    return fx_set(parent->owner, parent, 3, 1, k, v);
}
} /* namespace pl0b */
} /* namespace GAME_NS */
