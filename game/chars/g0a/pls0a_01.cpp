/* Character 0x0A's overlay layer: one for each character 0x0A member, made at round start,
   that draws the overlay animation (effect set 27) the fighter's frame names, 1 to 31, at the
   fighter; it shows nothing for other numbers and stands still while the match pauses the
   overlays. It lives with the round. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0a.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl0a {
struct OvlWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 no; /* the overlay it plays */
};
static_assert(sizeof(OvlWords) == 8 && offsetof(OvlWords, no) == 4);

static void pls0a_01_init(Work* wk);
static void pls0a_01_move(Work* wk);
static void (*const pls0a_01_jmp[])(Work*) = {
    pls0a_01_init, /* 0 */
    pls0a_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls0a_01_main(Work* wk)
{
    CHR_PICK(pls0a_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls0a_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    chr_lw<OvlWords>(wk)->no = 0;
    pls0a_01_move(wk);
}

static void pls0a_01_move(Work* wk)
{
    const Work* o = wk->owner;
    OvlWords* w = chr_lw<OvlWords>(wk);
    wk->disp_on = 0;
    const s32 n = o->frame.hold[1];
    if (!o->disp_on || n < 1 || n > PL0A_EF_OVL_LAST) return;
    wk->disp_on = 1;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->facing = o->facing;
    wk->prio_bucket = o->prio_bucket;
    if (n == w->no) {
        if (!vs_sys_work.ovl_stop) ef_char_move(wk);
        return;
    }
    w->no = n;
    ef_char_set(wk, PL0A_SET_EF, static_cast<u32>(n));
}
} /* namespace pl0a */

/* A member set up twice (the demo's start does) keeps its one layer. */
Work* pls0a_01_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl0a::pls0a_01_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl0a::pls0a_01_main, pl0a::OBJ_PLS0A_01, 0);
}
} /* namespace GAME_NS */
