/* Character 0x2C's effects of file 1: the dashes' and the slide's after-images, an orb's shadow
   on the floor, the punch throw's blinking flash and the disrupt's three beam pieces, each
   piece placed, scaled and started by a row of pls2c_01_tbl that the fighter's action flag
   names. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2c.h"
#include "game/pl_char.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl2c {
// Runs the small effect objects hung on an owner, which is a fighter or, for the shadow, an orb.
// The kind given at creation is kept in param, and each run goes through two tables: routine_no[0]
// picks the init or move step, then param picks that kind's function. Kinds 0, 1 and 4 share the
// after-image code. The flash and the beam pieces read the owner's current frame on each move and
// end themselves when its action is over, while the images and the shadow end with their own
// animation.
enum { EF_IMAGE0 = 0, EF_IMAGE1 = 1, EF_SHADOW = 2, EF_FLASH = 3, EF_IMAGE4 = 4, EF_BEAM = 5 };

/* By piece and the owner's action flag 1-9: shown, start frame, scale, offset. */
const BeamRow pls2c_01_tbl[BEAM_PIECES][BEAM_FLAGS] = {
    {
        {1, 0, 0, {1.0f, 1.0f}, {773.33331f, 171.42856f}},
        {1, 0, 0, {1.0f, 1.0f}, {773.33331f, 171.42856f}},
        {1, 0, 0, {1.0f, 1.0f}, {773.33331f, 171.42856f}},
        {1, 0, 2, {1.0f, 1.0f}, {706.66663f, 171.42856f}},
        {1, 0, 4, {1.0f, 1.0f}, {480.0f, 175.71428f}},
        {1, 0, 4, {1.0f, 0.6f}, {480.0f, 175.71428f}},
        {1, 0, 4, {1.0f, 0.3f}, {480.0f, 175.71428f}},
        {1, 0, 4, {1.0f, 1.5f}, {586.66663f, 175.71428f}},
        {1, 0, 4, {1.0f, 1.0f}, {586.66663f, 175.71428f}},
    },
    {
        {1, 0, 1, {15.0f, 1.0f}, {533.33331f, 171.42856f}},
        {1, 0, 1, {15.0f, 1.0f}, {533.33331f, 171.42856f}},
        {1, 0, 1, {15.0f, 1.0f}, {533.33331f, 171.42856f}},
        {1, 0, 3, {4.0f, 1.0f}, {600.0f, 171.42856f}},
        {1, 0, 5, {1.0f, 1.0f}, {453.33331f, 175.71428f}},
        {1, 0, 5, {1.0f, 0.6f}, {453.33331f, 175.71428f}},
        {1, 0, 5, {1.0f, 0.3f}, {453.33331f, 175.71428f}},
        {1, 0, 5, {4.1f, 1.5f}, {506.66666f, 175.71428f}},
        {1, 0, 5, {4.1f, 1.0f}, {506.66666f, 175.71428f}},
    },
    {
        {0, 0, 0, {1.0f, 1.0f}, {0.0f, 171.42856f}},
        {0, 0, 0, {1.0f, 1.0f}, {0.0f, 171.42856f}},
        {0, 0, 0, {1.0f, 1.0f}, {0.0f, 171.42856f}},
        {0, 0, 0, {1.0f, 1.0f}, {0.0f, 171.42856f}},
        {1, 0, 6, {1.0f, 1.0f}, {133.33333f, 175.71428f}},
        {1, 0, 6, {1.0f, 0.6f}, {133.33333f, 175.71428f}},
        {1, 0, 6, {1.0f, 0.3f}, {133.33333f, 175.71428f}},
        {1, 0, 6, {1.0f, 1.5f}, {133.33333f, 175.71428f}},
        {1, 0, 6, {1.0f, 1.0f}, {133.33333f, 175.71428f}},
    },
};

/* Only flags 1-9 name a row of the piece; another hides it. */
const BeamRow* beam_row(u32 piece, u32 flag)
{
    // Flag 0 must go out first, since flag - 1 would wrap on an unsigned value. Flag 4, for
    // example, reads row 3.
    if (piece >= BEAM_PIECES || flag == 0) return nullptr;
    return CHR_ROW_OR_NONE(pls2c_01_tbl[piece], flag - 1);
}

Work* pls2c_01_set(Work* owner, u8 kind)
{
    return chr_obj_set(owner, nullptr, 3, 0, pls2c_01_main, OBJ_EF1, kind);
}
Work* pls2c_01_set2(Work* owner, u8 kind, u8 piece)
{
    Work* wk = pls2c_01_set(owner, kind);
    // Only beam_move reads param2, as the first index of pls2c_01_tbl.
    if (wk) wk->param2 = piece;
    return wk;
}

/* ---- the after-images ---- */
static void image_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    // An owner in posture 2 leaves no image: the object ends before it is set up.
    if (o && o->posture == 2) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    // The owner is followed only here, not in play_out, so the image stays behind as the owner
    // moves on.
    chr_obj_follow(wk);
    // The kind is also the animation's offset, so renumbering the enum would change the picture.
    ef_char_set(wk, PL2C_SET_EFFECT, PL2C_EF_IMAGE + wk->param);
}
static void play_out(Work* wk)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* ---- the orb's shadow ---- */
static f32 shadow_floor(Work* wk)
{
    // Two steps up: the shadow's owner is the orb, and the orb's owner is the fighter whose floor
    // is used. Without a fighter the orb's own height serves.
    const Work* orb = wk->owner;
    const PlayerWork* p = chr_fighter(orb->owner);
    return p ? p->floor_y : orb->pos[1];
}
static void shadow_init(Work* wk)
{
    chr_obj_init(wk);
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = shadow_floor(wk);
    wk->pos[2] = wk->owner->pos[2];
    ef_char_set(wk, PL2C_SET_EFFECT, PL2C_EF_SHADOW);
}
static void shadow_move(Work* wk)
{
    // Placed before play_out, which may end the object.
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = shadow_floor(wk);
    play_out(wk);
}

/* ---- the throw flash ---- */
static void flash_place(Work* wk)
{
    const Work* o = wk->owner;
    // The factors 5/3 across and 15/7 up scale the offsets: 120 ahead of the owner and about 248.6
    // above.
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 72.0f * (5.0f / 3.0f));
    wk->pos[1] = o->pos[1] + 116.0f * (15.0f / 7.0f);
    // Shown on even frames only, which makes the blink.
    wk->disp_on = (Sys->frame_cnt & 1) == 0;
}
static void flash_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = static_cast<s8>(0xFC);
    ef_char_set(wk, PL2C_SET_EFFECT, PL2C_EF_FLASH);
    pl_voice_req(wk, 33);
    // Placed at once, so that the first frame already has its position and blink state.
    flash_place(wk);
}
static void flash_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[1] != 1 || !o->frame.jump) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
    flash_place(wk);
}

/* ---- the beam pieces ---- */
static void beam_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    // The timer holds the last flag applied, not a count; 0 means none, so the first nonzero flag
    // counts as a change.
    wk->timer = 0;
}
static void beam_move(Work* wk)
{
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    const bool beam = o->anim_set == PL2C_SET_SPEC &&
                      (o->anim_no == PL2C_SP_DISRUPT_H || o->anim_no == PL2C_SP_DISRUPT_L);
    if (!beam) {
        // Undoes the stretch a table row may have left on the record before it ends.
        wk->scale[0] = wk->scale[1] = 1.0f;
        chr_obj_end(wk);
        return;
    }
    const u8 a = o->frame.flag;
    if (a == 0) {
        wk->disp_on = 0;
        // Forgetting the flag lets the same one start its row afresh after a gap.
        wk->timer = 0;
        return;
    }
    // A row is applied only when the flag changes, so the piece keeps that position until the next
    // change, even if the owner moves. Piece 1 at flag 8 is scaled 4.1 by 1.5 and set about 506.7
    // to the side, plus x when facing is nonzero.
    if (a != wk->timer) {
        wk->timer = a;
        const BeamRow* r = beam_row(wk->param2, a);
        if (!r) {
            wk->disp_on = 0;
            return;
        }
        wk->disp_on = r->shown;
        ef_char_set2(wk, PL2C_SET_EFFECT, PL2C_EF_BEAM, r->k);
        wk->scale[0] = r->scale[0];
        wk->scale[1] = r->scale[1];
        wk->pos[0] = o->pos[0] + (o->facing ? r->ofs[0] : -r->ofs[0]);
        wk->pos[1] = o->pos[1] + r->ofs[1];
        return;
    }
    // Reached only while the flag holds, so a row's start frame is not advanced on the run that
    // sets it.
    if (wk->disp_on) ef_char_move(wk);
}

// Both tables are indexed by param and must keep the enum's order; a kind past their end gets
// chr_obj_end.
static void (*const ef_init_jmp[])(Work*) = {image_init, image_init, shadow_init,
                                             flash_init, image_init, beam_init};
static void (*const ef_move_jmp[])(Work*) = {play_out,   play_out, shadow_move,
                                             flash_move, play_out, beam_move};
static void ef_init(Work* wk)
{
    CHR_PICK(ef_init_jmp, wk->param, chr_obj_end)(wk);
}
static void ef_move(Work* wk)
{
    CHR_PICK(ef_move_jmp, wk->param, chr_obj_end)(wk);
}
static void (*const pls2c_01_jmp[])(Work*) = {
    ef_init,     /* 0 */
    ef_move,     /* 1 */
    chr_obj_end, /* 2 */
};

void pls2c_01_main(Work* wk)
{
    CHR_PICK(pls2c_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2c */
} /* namespace GAME_NS */
