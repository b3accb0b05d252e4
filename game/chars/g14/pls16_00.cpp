/* Character 0x16's entrance: the lid it knocks away (it flies off, bounces, lands and fades)
   and the hole it leaps out of (it fades once its animation has played). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_00_main, OBJ_PLS16_00, kind);
}

// Landing height, read afresh from the owner at each call. When chr_fighter gives null it falls
// back to the object's own height, so pls16_00_lid_fall counts as landed on its first frame.
static f32 floor_of(const Work* wk)
{
    const PlayerWork* o = chr_fighter(wk->owner);
    return o ? o->floor_y : wk->pos[1];
}

/* ---- the lid ---------------------------------------------------------------------------- */
static void pls16_00_lid_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    // 254 becomes -2 as a signed byte; the hole uses 2 in the same bucket.
    wk->sort_key = static_cast<s8>(254);
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_LID);
}
static void pls16_00_lid_move(Work* wk)
{
    if (!(ef_char_move(wk) & 0x80)) return;
    wk->routine_no[0]++;
    // The side is chosen from the facing before it is flipped below; flipping first would send the
    // lid the other way, at the other speed.
    wk->spd[0] = wk->facing ? 2.5f : -3.3333333f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 17.142857f;
    wk->acc[1] = -0.5357143f;
    wk->facing ^= 1;
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_LID + 1);
    pl_se_req(wk, 47);
}
static void pls16_00_lid_fall(Work* wk)
{
    ef_char_move(wk);
    chr_motion(wk);
    // Reaching the floor exactly counts as landed here, while the second landing needs the lid
    // strictly below it.
    if (wk->pos[1] > floor_of(wk)) return;
    wk->routine_no[0]++;
    wk->pos[1] = floor_of(wk);
    // Only the vertical speed is renewed: the sideways drift and the pull of -0.5357143 carry on,
    // so the rise is spent after about 16 frames (8.571428 / 0.5357143).
    wk->spd[1] = 8.571428f; /* a bounce */
    pl_voice_req(wk, 30);
}
static void pls16_00_lid_land(Work* wk)
{
    ef_char_move(wk);
    chr_motion(wk);
    if (!(wk->pos[1] < floor_of(wk))) return;
    wk->routine_no[0]++;
    wk->pos[1] = floor_of(wk);
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_LID + 2);
    pl_voice_req(wk, 30);
}
// chr_motion is no longer called, so the lid rests where it landed. From an alpha of 1.0 the fade
// takes about 84 frames.
static void pls16_00_lid_fade(Work* wk)
{
    ef_char_move(wk);
    wk->spr.alpha -= 0.012f;
    if (wk->spr.alpha <= 0.0f) chr_obj_end(wk);
}
// Indexed by routine_no[0], which the lid's steps advance by one, so the row order is the
// sequence.
static WorkFn* const pls16_00_lid_jmp[] = {
    pls16_00_lid_init, /* 0 */
    pls16_00_lid_move, /* 1 */
    pls16_00_lid_fall, /* 2 */
    pls16_00_lid_land, /* 3 */
    pls16_00_lid_fade, /* 4 */
    chr_obj_end,       /* 5 */
    chr_obj_free,      /* 6 */
};

/* ---- the hole ----------------------------------------------------------------------------- */
static void pls16_00_hole_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    wk->sort_key = 2;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = floor_of(wk);
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_HOLE);
}
// Both phases share row 1 of the table, with routine_no[1] telling them apart. The fade starts the
// frame after the animation's end, holds its last picture and takes about 20 frames.
static void pls16_00_hole_move(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        if (!(ef_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = 1;
        wk->spr.alpha = 1.0f;
        return;
    }
    wk->spr.alpha -= 0.05f;
    if (wk->spr.alpha <= 0.0f) chr_obj_end(wk);
}
static WorkFn* const pls16_00_hole_jmp[] = {
    pls16_00_hole_init, /* 0 */
    pls16_00_hole_move, /* 1 */
    chr_obj_end,        /* 2 */
    chr_obj_free,       /* 3 */
};

void pls16_00_main(Work* wk)
{
    // Tested first because the steps read wk->owner without a check of their own.
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    // Any kind other than the hole runs as the lid.
    if (wk->param == PLS16_00_HOLE)
        CHR_PICK(pls16_00_hole_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else
        CHR_PICK(pls16_00_lid_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
