/* Character 0x01's banish hit object: made at the strike's second step, it rides on the
   fighter and carries the strike's attack boxes while the fighter plays the animation it
   was made in. During the fighter's hit stop it keeps its boxes and stands still. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl01.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl01 {
static void shl01_00_init(Work* wk);
static void shl01_00_move(Work* wk);
static void (*const shl01_00_jmp[])(Work*) = {
    shl01_00_init, /* 0 */
    shl01_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};
enum { SORT_FRONT = -2 }; /* 254: in front of its bucket's others */

Work* shl01_00_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl01_00_main, 0x0100, 0);
    if (wk) wk->param2 = 0;
    return wk;
}

void shl01_00_main(Work* wk)
{
    wk->struck = 0;
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(shl01_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl01_00_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->timer2 = o->anim_no;
    wk->sort_key = SORT_FRONT;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    pl_char_set(wk, PL01_SET_OBJ, 0);
    chr_arm(wk, (u8)(PL01_ATCK_BANISH + chr_sw_lv(wk)));
}

static void shl01_00_move(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->sort_key = SORT_FRONT;
    if (chr_obj_same_anim(wk)) {
        if (o->catch_cnt) {
            hit_work_set(wk);
            return;
        }
        if (!(pl_char_move(wk) & 0x80)) {
            hit_work_set(wk);
            return;
        }
    }
    wk->routine_no[0]++;
    wk->disp_on = 0;
}
} /* namespace pl01 */
} /* namespace GAME_NS */
