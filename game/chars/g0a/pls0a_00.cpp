/* Character 0x0A's landing puffs of the fly-in entrance: kind 0 at the touchdown on the
   fighter, kind 1 on each flag of the landing animation a little in front and above it, a
   darker palette. Each lives while the fighter plays the animation it was made in. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0a.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0a {
static void pls0a_00_init(Work* wk);
static void pls0a_00_move(Work* wk);
static void (*const pls0a_00_jmp[])(Work*) = {
    pls0a_00_init, /* 0 */
    pls0a_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls0a_00_set(PlayerWork* p, s32 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls0a_00_main, OBJ_PLS0A_00, static_cast<u8>(kind & 1));
}

void pls0a_00_main(Work* wk)
{
    CHR_PICK(pls0a_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls0a_00_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->sort_key = -1;
    f32 ox = 0.0f, oy = 0.0f;
    if (wk->param == 1) {
        ox = (o->facing ? -15.0f : 15.0f) + static_cast<f32>(Rnd() & 7);
        oy = 37.0f + static_cast<f32>(Rnd() & 7);
        wk->pal_no = static_cast<s16>(wk->pal_no - 3);
    }
    wk->pos[0] = o->pos[0] + ox * 1.6666666f;
    wk->pos[1] = o->pos[1] + oy * 2.142857f;
    wk->pos[2] = o->pos[2];
    ef_char_set(wk, PL0A_SET_EF, PL0A_EF_LAND + wk->param);
}

static void pls0a_00_move(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    if (!chr_obj_same_anim(wk) || (ef_char_move(wk) & 0x80)) chr_obj_end(wk);
}
} /* namespace pl0a */
} /* namespace GAME_NS */
