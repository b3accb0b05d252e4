/* Character 0x0C's overlay layer: made at the fighter's set-up, it plays the overlay
   animation the fighter's frames name, restarted each frame at the frame the fighter's
   signed action flag gives, and plays out by itself once they name none. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/pl_char.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0c {
struct OvlWords { /* 5 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 playing; /* 1 while an overlay animation runs */
};
static_assert(sizeof(OvlWords) == 5 && offsetof(OvlWords, playing) == 4);

static void ovl_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    chr_lw<OvlWords>(wk)->playing = 0;
}
static void ovl_move(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP);
    if (!o) return;
    OvlWords* w = chr_lw<OvlWords>(wk);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(o->sort_key - 4);
    wk->facing = o->facing;
    const u8 n = o->frame.hold[1];
    if (n) {
        wk->disp_on = o->disp_on;
        for (int k = 0; k < 3; k++) wk->pos[k] = o->pos[k];
        w->playing = 1;
        const s8 at = static_cast<s8>(o->frame.flag);
        chr_char_set2(wk, PL0C_SET_WEB, n + 38u, at < 0 ? 0u : static_cast<u32>(at));
        return;
    }
    if (!w->playing) return;
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->disp_on = 0;
    w->playing = 0;
}

static void (*const pls0c_01_jmp[])(Work*) = {
    ovl_init,     /* 0 */
    ovl_move,     /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};
void pls0c_01_main(Work* wk)
{
    CHR_PICK(pls0c_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl0c */

/* A member set up twice (the demo's start does) keeps its one layer. */
Work* pls0c_01_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl0c::pls0c_01_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 1, pl0c::pls0c_01_main, pl0c::OBJ_PLS0C_01, 0);
}
} /* namespace GAME_NS */
