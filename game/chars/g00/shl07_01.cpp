/* Character 0x07's last blow of the dash-grab: a pair of shots at the height of the held
   victim's box, both hits on their first frame, the first of them on every frame. Another
   character makes them too: an owner that holds no fighter has them at its own height. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl07.h"
#include "game/hit.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl07 {
static void shl07_01_init(Work* wk);
static void shl07_01_move(Work* wk);
static void (*const shl07_01_jmp[])(Work*) = {
    shl07_01_init, /* 0 */
    shl07_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl07_01_main(Work* wk)
{
    CHR_PICK(shl07_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl07_01_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    const u8 i = wk->param & 1;
    wk->hit_class[0] = wk->hit_class[1] = 0x40;
    wk->prio_bucket = i ? 12 : 11;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (const PlayerWork* v = chr_fighter(local(o)->victim))
        wk->pos[1] += (v->box_top >> 1) * 2.142857f;
    chr_arm(wk, PL07_ATCK_DRAVIK_LAST);
    hit_work_set(wk);
    pl_char_set(wk, PL07_SET_SHOT, PL07_SH_LAST + i);
}

static void shl07_01_move(Work* wk)
{
    if (vs_sys_work.freeze) return;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if ((wk->param & 1) == 0) hit_work_set(wk);
}
} /* namespace pl07 */

s32 shl07_01_set(PlayerWork* p)
{
    if (work_rest_cnt < 3) return 0;
    for (u8 i = 0; i < 2; i++)
        chr_obj_set(p, nullptr, 1, 1, pl07::shl07_01_main, pl07::OBJ_SHL07_01, i);
    return 1;
}
} /* namespace GAME_NS */
