/* Character 0x09's kick-throw effect: on the thrower, showing the frame that the low four
   bits of the thrower's action flag name each time they change; it ends when the flag is 0
   or the thrower plays another animation. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl09.h"

namespace GAME_NS {
namespace pl09 {
static void pls09_04_init(Work* wk);
static void pls09_04_move(Work* wk);
static void (*const pls09_04_jmp[])(Work*) = {
    pls09_04_init, /* 0 */
    pls09_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls09_04_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls09_04_main, OBJ_PLS09_04, 0);
    if (wk) wk->timer = (s16)(p->anim_set << 8 | p->anim_no);
    return wk;
}

void pls09_04_main(Work* wk)
{
    CHR_PICK(pls09_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls09_04_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 15;
    wk->param2 = 0xFF; /* the last step shown */
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    pls09_04_move(wk);
}

static void pls09_04_move(Work* wk)
{
    const Work* o = wk->owner;
    const u8 n = o->frame.flag & 0x0F;
    if (n && n != wk->param2) {
        wk->param2 = n;
        chr_char_set2(wk, PL09_SET_OBJ, PL09_OBJ_THROW_K, n - 1u);
    }
    if (!o->frame.flag || (u16)wk->timer != (u16)(o->anim_set << 8 | o->anim_no)) chr_obj_end(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
