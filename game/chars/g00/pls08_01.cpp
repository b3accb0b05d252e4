/* Character 0x08's afterimage: a translucent copy of its owner's frame on effect set 27,
   scattered behind a dash (kind 255) or trailing the blast shot (kind 0), drifting until its
   animation ends. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl08.h"
#include "game/obj_sub.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl08 {
static void pls08_01_init(Work* wk);
static void pls08_01_move(Work* wk);
static void (*const pls08_01_jmp[])(Work*) = {
    pls08_01_init, /* 0 */
    pls08_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls08_01_set(Work* owner, s32 kind)
{
    return chr_obj_set(owner, nullptr, 3, 0, pls08_01_main, OBJ_PLS08_01, (u8)kind);
}

void pls08_01_main(Work* wk)
{
    CHR_PICK(pls08_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls08_01_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = o->prio_bucket;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->acc[0] = wk->acc[1] = 0.0f;
    if (wk->param != AFTER_SHOT) {
        wk->prio_bucket = 0;
        wk->pos[1] += (f32)((Rnd() & 63) + 24) * 2.142857f;
        wk->pos[0] += (f32)(Rnd() & 31) * 1.6666666f;
        wk->spd[0] = -o->spd[0];
        wk->spd[1] = -o->spd[1];
    } else {
        wk->pos[1] += (f32)((s32)(Rnd() & 31) - 16) * 2.142857f;
        wk->spd[0] = o->spd[0] * 0.125f;
        wk->spd[1] = o->spd[1] * 0.125f;
    }
    ef_char_set(wk, PL08_SET_EF, (Sys->game_frame & 1) == 0 ? 1 : 0);
    pls08_01_move(wk);
}

static void pls08_01_move(Work* wk)
{
    wk->col_no = wk->owner->col_no;
    chr_motion(wk);
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl08 */
} /* namespace GAME_NS */
