/* Character 0x0D's layers: extra animations of its own data over or under the fighter (the
   heavy jump punch's glow, the entrance's dust, the air throw's flash, the charges' trail).
   Nine modes of four kinds; kinds 1, 3 and 4 live while the owner plays the animation it
   played at their making, kind 2 stays where it was made and plays its animation out. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0d.h"

namespace GAME_NS {
namespace pl0d {
/* The kind of each mode. */
enum { KIND_GLOW = 1, KIND_DUST = 2, KIND_FLASH = 3, KIND_TRAIL = 4 };
static const u8 pls0d_00_jmp[9] = {KIND_GLOW,  KIND_GLOW, KIND_DUST, KIND_DUST, KIND_FLASH,
                                   KIND_TRAIL, KIND_DUST, KIND_DUST, KIND_DUST};
/* Kind 4 by its variant: {mirrored, animation number}. */
static const u8 pls0d_00_d_tbl[4][2] = {{0, 5}, {0, 6}, {0, 7}, {1, 7}};

enum { PH_INIT, PH_SYNC };

Work* pls0d_00_set(PlayerWork* p, u8 mode, u8 layer)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls0d_00_main, OBJ_PLS0D_00, mode);
    if (!wk) return nullptr;
    wk->param2 = layer;
    return wk;
}

static u8 kind_of(const Work* wk)
{
    return CHR_ROW(pls0d_00_jmp, wk->param);
}

static void pls0d_00_sync(Work* wk)
{
    const Work* o = wk->owner;
    const u8 kind = kind_of(wk);
    if (kind != KIND_DUST && !chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (kind != KIND_DUST) {
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
    }
    wk->prio_bucket = kind == KIND_FLASH ? 7 : o->prio_bucket;
    const u8 moved = pl_char_move(wk);
    if (kind != KIND_TRAIL && (moved & 0x80)) chr_obj_end(wk);
}

static void pls0d_00_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    const bool first = wk->param2 == 0;
    u8 no = 0;
    switch (kind_of(wk)) {
    case KIND_GLOW:
        no = first ? PL0D_LY_GLOW : PL0D_LY_GLOW + 1;
        wk->sort_key = first ? 1 : -1;
        wk->facing = o->facing;
        break;
    case KIND_DUST:
        no = first ? PL0D_LY_DUST : PL0D_LY_DUST + 1;
        wk->sort_key = first ? -1 : 1;
        for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
        wk->facing = o->facing ? 0 : 1;
        break;
    case KIND_FLASH:
        no = PL0D_LY_FLASH;
        wk->sort_key = 1;
        wk->facing = o->facing;
        break;
    default: {
        const u8* d = CHR_ROW(pls0d_00_d_tbl, wk->param2);
        no = d[1];
        wk->sort_key = -1;
        wk->facing = d[0] ? (o->facing ? 0 : 1) : o->facing;
        break;
    }
    }
    pl_char_set(wk, PL0D_SET_LAYER, no);
    pls0d_00_sync(wk);
}

void pls0d_00_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case PH_INIT:
        pls0d_00_init(wk);
        return;
    case PH_SYNC:
        pls0d_00_sync(wk);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl0d */
} /* namespace GAME_NS */
