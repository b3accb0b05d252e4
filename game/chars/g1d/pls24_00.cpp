/* Character 0x24's effect objects (list 3): the cloak it throws off in its entrance, which
   flies back and blinks out, and the figure that rises beside it in one of its win poses and
   bobs there. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl24.h"
#include "game/pl_char.h"
#include "game/system.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl24 {
static void pls24_00_cloak(Work* wk);
static void pls24_00_molgar(Work* wk);
static void (*const pls24_00_jmp[])(Work*) = {pls24_00_cloak, pls24_00_molgar};

void pls24_00_main(Work* wk)
{
    CHR_PICK_DATA(pls24_00_jmp, wk->param, chr_obj_end)(wk);
}

Work* pls24_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls24_00_main, OBJ_ID, kind);
}

/* ---- the cloak ---------------------------------------------------------------------------- */
static void cloak_init(Work* wk);
static void cloak_move(Work* wk);
static void (*const cloak_jmp[])(Work*) = {cloak_init, cloak_move, chr_obj_end, chr_obj_free};
static void pls24_00_cloak(Work* wk)
{
    CHR_PICK(cloak_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void cloak_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->prio_bucket = 0;
    wk->facing = o->facing;
    for (u32 i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    ef_char_set(wk, PL24_SET_EFFECT, PL24_EF_CLOAK);
}
/* The owner has left its entrance (its animation over, or the fight begun). */
static bool owner_past_entrance(const Work* o)
{
    return o->routine_no[0] != 0 || o->routine_no[1] != 0;
}
static void cloak_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[1] == 0) {
        /* Shown where it fell until the owner's frame flags the throw; the end of the
           entrance stands for a flag that never comes. */
        const Work* o = wk->owner;
        if (!o->frame.flag && !owner_past_entrance(o)) return;
        wk->routine_no[1] = 1;
        wk->timer2 = 60;
        wk->spd[0] = chr_obj_fwd(wk, -3.3333333f);
        wk->acc[0] = 0.0f;
        wk->spd[1] = 12.857142f;
        wk->acc[1] = -0.53571427f;
    }
    ef_char_move(wk);
    chr_motion(wk);
    if (--wk->timer2 < 0) {
        chr_obj_end(wk);
        return;
    }
    /* Blinking out in its last 40 frames, the two sides' cloaks in opposite frames. */
    wk->disp_on = wk->timer2 > 40 ? 1 : static_cast<u8>((Sys->frame_cnt & 1) ^ (wk->side & 1));
}

/* ---- the figure --------------------------------------------------------------------------- */
static void molgar_init(Work* wk);
static void molgar_move(Work* wk);
static void (*const molgar_jmp[])(Work*) = {molgar_init, molgar_move, chr_obj_end, chr_obj_free};
static void pls24_00_molgar(Work* wk)
{
    CHR_PICK(molgar_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void molgar_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->facing = static_cast<s16>(o->facing ^ 1);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 213.33333f);
    wk->pos[1] = o->floor_y + 34.285713f;
    wk->pos[2] = o->pos[2];
    wk->disp_on = 0;
    ef_char_set(wk, PL24_SET_EFFECT, PL24_EF_FIGURE);
}
/* It rises, tells the owner it stands (local byte 15), then bobs over 32 frames; nothing
   ends it (the pose that made it never ends by itself), so it stands till its list is
   cleared. */
static void molgar_move(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY)) return;
    wk->disp_on = 1;
    if (wk->routine_no[1] == 0) {
        if (!(ef_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = 1;
        if (u8* up = chr_owner_local(wk, LOCAL_FIGURE_UP)) *up = 1;
        wk->timer2 = 1;
        wk->timer = 1;
        wk->dir = 0;
        return;
    }
    ef_char_move(wk);
    wk->pos[1] += nlSin(((40 - wk->dir) * 2048) & 0xFFFF) * 4.285714f;
    if (--wk->timer <= 0) {
        wk->dir++;
        wk->timer = wk->timer2;
    }
}
} /* namespace pl24 */
} /* namespace GAME_NS */
