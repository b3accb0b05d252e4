/* Character 0x05's after-image: a still copy of the fighter's frame at the moment it was
   made, left behind by the fast moves. It lives its life in frames, frozen while the
   fighter's hit-stop lasts and gone at once when the fighter is struck. The blink byte is
   param2. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl05 {
static void pls05_02_init(Work* wk);
static void pls05_02_move(Work* wk);
static void (*const pls05_02_jmp[])(Work*) = {
    pls05_02_init, /* 0 */
    pls05_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls05_02_set(PlayerWork* p, s32 blink, s32 life)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls05_02_main, OBJ_PLS05_02, 0);
    if (!wk) return nullptr;
    wk->param2 = (u8)blink;
    wk->timer = (s16)life;
    return wk;
}

void pls05_02_main(Work* wk)
{
    CHR_PICK(pls05_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls05_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->pos[2] = wk->owner->pos[2];
    pls05_02_move(wk);
}

/* The image never steps its animation: it keeps the frame it copied. */
static void pls05_02_move(Work* wk)
{
    const Work* o = wk->owner;
    if (o->list_no == 0) {
        if (o->struck) {
            chr_obj_end(wk);
            return;
        }
        if (o->catch_cnt) return;
    }
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = wk->param2 ? (sys_work.frame_cnt & 1) : 1;
}
} /* namespace pl05 */
} /* namespace GAME_NS */
