/* Character 0x09's ice-fist aura: at the hand that the owner's frame names (frame byte 11)
   while the ice fist is on, hidden on frames without a hand, outside the fighting sets and
   while the owner is hidden; it ends with the fist. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl09.h"

namespace GAME_NS {
namespace pl09 {
static void pls09_02_init(Work* wk);
static void pls09_02_move(Work* wk);
static void (*const pls09_02_jmp[])(Work*) = {
    pls09_02_init, /* 0 */
    pls09_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

enum { AURA_SET_LAST = 6 };

Work* pls09_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls09_02_main, OBJ_PLS09_02, 0);
}

void pls09_02_main(Work* wk)
{
    CHR_PICK(pls09_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls09_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->prio_bucket = 0;
    pl_char_set(wk, PL09_SET_CMD, PL09_CMD_AURA);
    pls09_02_move(wk);
}

static void pls09_02_move(Work* wk)
{
    Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
    if (!local(o)->fist) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    if (const u32 n = hand_no(o->frame.trigger)) {
        const HandOfs& h = hand_ofs(n);
        const f32 x = h.x * 1.6666666f;
        wk->disp_on = 1;
        wk->pos[0] = o->pos[0] + (o->facing ? -x : x);
        wk->pos[1] = o->pos[1] - h.y * 2.142857f;
    }
    if (o->anim_set > AURA_SET_LAST || !o->disp_on) wk->disp_on = 0;
}
} /* namespace pl09 */
} /* namespace GAME_NS */
