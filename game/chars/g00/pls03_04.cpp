/* Character 0x03's illusion flashes on list 3: one effect animation at the fighter (kinds 0
   and 2) or at its mirror image (kinds 1 and 3), gone when it ends. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl03.h"

namespace GAME_NS {
namespace pl03 {
/* A flash's own words: where its image stood when it asked for it. */
struct FlashWords { /* 20 bytes over lw */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ f32 pos[3];
    /*0x10*/ s16 facing;
    /*0x12*/ u8 pad[2];
};
static_assert(sizeof(FlashWords) == 20);

static void pls03_04_init(Work* wk)
{
    chr_obj_init(wk);
    const FlashWords* f = chr_lw<FlashWords>(wk);
    const bool image = wk->param & 1;
    wk->facing = image ? f->facing : wk->owner->facing;
    for (int i = 0; i < 3; i++) wk->pos[i] = image ? f->pos[i] : wk->owner->pos[i];
    ef_char_set(wk, PL03_SET_EF, wk->param < 2 ? PL03_EF_FLASH : PL03_EF_FLASH2);
}
static void pls03_04_move(Work* wk)
{
    wk->sort_key = -4;
    if (!(ef_char_move(wk) & 0x80)) return;
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}
static void (*const pls03_04_jmp[])(Work*) = {
    pls03_04_init, /* 0 */
    pls03_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls03_04_main(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(pls03_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* At the fighter: kind 0 or 2. */
Work* pls03_04_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls03_04_main, OBJ_FLASH, (u8)(kind & 2));
}

/* At the image: kind 1 or 3, its owner the image's. The image's place is taken now, as the
   image may be gone by the flash's first frame. */
Work* pls03_04_double_set(Work* parent, u8 kind)
{
    Work* wk =
        chr_obj_set(parent->owner, nullptr, 3, 0, pls03_04_main, OBJ_FLASH, (u8)((kind & 2) | 1));
    if (!wk) return nullptr;
    FlashWords* f = chr_lw<FlashWords>(wk);
    for (int i = 0; i < 3; i++) f->pos[i] = parent->pos[i];
    f->facing = parent->facing;
    return wk;
}
} /* namespace pl03 */
} /* namespace GAME_NS */
