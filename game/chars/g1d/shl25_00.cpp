/* Character 0x25's fire shot: it flies straight at a speed by strength until it leaves the
   screen or strikes or is struck, then plays its burst. While it lives its owner's local byte
   6 is set and the fire is refused; every way out clears it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl25.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl25 {
static const f32 fire_spd[2] = {4.1666665f, 7.5f}; /* light, heavy */

static void shl25_00_move(Work* wk)
{
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        wk->struck = 0;
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL25_SET_CMD, PL25_CMD_FIRE_HIT);
        return;
    }
    wk->pos[0] += wk->spd[0];
    hit_work_set(wk);
    pl_char_move(wk);
}
static void shl25_00_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->box_front = wk->box_back = 64;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->prio_bucket = 11;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 120.0f);
    wk->pos[1] = o->pos[1] + 115.71428f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(o, fire_spd[chr_sw_lv(wk)]);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    chr_guard_set(wk, LOCAL_FIRE_ON);
    pl_char_set(wk, PL25_SET_CMD, PL25_CMD_FIRE);
    chr_arm(wk, PL25_ATCK_FIRE);
    shl25_00_move(wk);
}
static WorkFn* const shl25_00_jmp[] = {
    shl25_00_init, /* 0 */
    shl25_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl25_00_main(Work* wk)
{
    CHR_PICK(shl25_00_jmp, wk->routine_no[0], chr_obj_free)(wk);
}

Work* shl25_00_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl25_00_main, 0, 0);
}
} /* namespace pl25 */
} /* namespace GAME_NS */
