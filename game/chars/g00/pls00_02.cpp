/* Character 0x00's whirl around the spinning-kick hyper's spin: three objects on list 3 on
   the floor under the fighter, the centre one on its x and two 48 design units to a side, of
   which the last turns about every frame, so that it shows on both sides. They play while
   the fighter spins (22/1) and end with the spin. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"

namespace GAME_NS {
namespace pl00 {
constexpr f32 WHIRL_SIDE = 80.0f;

static void pls00_02_init(Work* wk);
static void pls00_02_move(Work* wk);
static void (*const pls00_02_jmp[])(Work*) = {
    pls00_02_init, /* 0 */
    pls00_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

/* By the object (param): whether it stands to a side (param2). */
static const u8 pls00_02_side[3] = {0, 1, 1};

Work* pls00_02_set(PlayerWork* p)
{
    Work* wk = nullptr;
    for (u8 i = 0; i < 3; i++) {
        wk = chr_obj_set(p, nullptr, 3, 0, pls00_02_main, 0x0002, i);
        if (!wk) return nullptr;
        wk->param2 = pls00_02_side[i];
    }
    return wk;
}

void pls00_02_main(Work* wk)
{
    CHR_PICK(pls00_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls00_02_pos_set(Work* wk)
{
    const PlayerWork* p = static_cast<const PlayerWork*>(wk->owner.get());
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->floor_y;
    wk->pos[2] = p->pos[2];
    if (wk->param == 2) wk->facing = wk->facing ? 0 : 1;
    if (wk->param2) wk->pos[0] += wk->facing ? -WHIRL_SIDE : WHIRL_SIDE;
}

static void pls00_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    pls00_02_pos_set(wk);
    pl_char_set(wk, PL00_SET_OVERLAY, wk->param == 0 ? PL00_OV_WHIRL_CENTRE : PL00_OV_WHIRL);
}

static void pls00_02_move(Work* wk)
{
    pls00_02_pos_set(wk);
    const Work* o = wk->owner;
    if (o->anim_set == PL00_SET_HYPER && o->anim_no == PL00_HY_TATSU_SPIN) {
        pl_char_move(wk);
        return;
    }
    chr_obj_end(wk);
}
} /* namespace pl00 */
} /* namespace GAME_NS */
