/* Character 0x15's third effect file: taiyou's rise and fall. It stands at the growing player,
   lifted to the heights its owner's frames name (frame byte 15), flies off the top of the
   screen, waits there and falls back onto the player as the hyper ends. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl15.h"

namespace GAME_NS {
namespace pl15 {
/* Heights 1-3 in 8.8 fixed point, in design units (index 0 is never read). */
static const u16 pls15_02_y_tbl[4] = {0x0000, 0x2000, 0x2A00, 0x4300};

Work* pls15_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls15_02_main, PLS15_02, 0);
}

enum { RS_HOLD, RS_UP, RS_WAIT, RS_FALL };
static void rise_init(Work* wk, PlayerWork*)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = wk->owner->pos[i];
    ef_char_set(wk, PL15_SET_EFFECT, PL15_EF_RISE);
}
static void rise_move(Work* wk, PlayerWork* o)
{
    if (o->routine_no[1] != 0 || o->act != ACT_HYPER) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case RS_HOLD: {
        ef_char_move(wk);
        const u8 h = o->frame.obj;
        if (h >= 1 && h <= 3) {
            wk->pos[1] = o->pos[1] + pls15_02_y_tbl[h] * 2.142857f / 256.0f;
        } else if (h == 4) {
            wk->routine_no[1] = RS_UP;
            wk->spd[1] = 34.285713f;
            wk->acc[1] = 0.26785713f;
        } /* 0, and heights past the table: nothing */
        return;
    }
    case RS_UP:
        ef_char_move(wk);
        chr_motion_y(wk);
        if (wk->pos[1] <= 1131.4286f) return;
        wk->routine_no[1] = RS_WAIT;
        wk->disp_on = 0;
        return;
    case RS_WAIT:
        if (o->routine_no[2] != 2) return; /* taiyou's end */
        wk->routine_no[1] = RS_FALL;
        wk->disp_on = 1;
        wk->timer = 21;
        wk->acc[1] = -1.0714285f;
        wk->spd[1] = (o->pos[1] - wk->pos[1]) / 21.0f + 11.25f;
        return;
    default:
        ef_char_move(wk);
        chr_motion_y(wk);
        if (wk->timer-- < 2) chr_obj_end(wk);
        return;
    }
}

void pls15_02_main(Work* wk)
{
    chr_obj_run(wk, rise_init, rise_move, OBJ_RUN_WAIT);
}
} /* namespace pl15 */
} /* namespace GAME_NS */
