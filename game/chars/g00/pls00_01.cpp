/* Character 0x00's muzzle flash of the beam: two layers on list 3 (the front one in bucket 11,
   the back one in bucket 0) at the fighter's hands, set off from the fighter in the air, that
   play while the fighter's frames name the beam's overlay numbers (5, 8) and end with them.
   The routine points pls00_01_ofs_p at the object's own offset pair before each call. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"

namespace GAME_NS {
namespace pl00 {
/* The object's words: the kit's, then its offset from the fighter. */
struct FlashWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ f32 ofs[2]; /* x (added toward +x when the fighter faces +x), y */
};
static_assert(sizeof(FlashWords) == 12 && offsetof(FlashWords, ofs) == 4);

GAME_VAR static Cptr<f32> pls00_01_ofs_p;

static void pls00_01_init(Work* wk);
static void pls00_01_move(Work* wk);
static void (*const pls00_01_jmp[])(Work*) = {
    pls00_01_init, /* 0 */
    pls00_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls00_01_set(PlayerWork* p, u8 air)
{
    Work* wk = nullptr;
    for (u8 layer = 0; layer < 2; layer++) {
        wk = chr_obj_set(p, nullptr, 3, 0, pls00_01_main, 0x0001, air);
        if (!wk) return nullptr;
        wk->param2 = layer;
    }
    return wk;
}

void pls00_01_main(Work* wk)
{
    pls00_01_ofs_p = chr_lw<FlashWords>(wk)->ofs;
    CHR_PICK(pls00_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls00_01_pos_set(Work* wk)
{
    const Work* o = wk->owner;
    const f32* ofs = pls00_01_ofs_p;
    wk->pos[0] = o->facing ? o->pos[0] + ofs[0] : o->pos[0] - ofs[0];
    wk->pos[1] = o->pos[1] + ofs[1];
    wk->pos[2] = o->pos[2];
}

static void pls00_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = wk->param2 == 0 ? 11 : 0;
    wk->timer = 0;
    f32* ofs = pls00_01_ofs_p;
    ofs[0] = wk->param ? -30.0f : 0.0f;
    ofs[1] = wk->param ? 34.285713f : 0.0f;
    pls00_01_pos_set(wk);
    pl_char_set(wk, PL00_SET_OVERLAY, PL00_OV_FLASH + 2 * (wk->param2 ? 1 : 0));
}

static void pls00_01_move(Work* wk)
{
    pls00_01_pos_set(wk);
    const u8 n = (u8)wk->owner->frame.hold[1];
    if (n == PL00_OV_BEAM || n == PL00_OV_BEAM_AIR) {
        pl_char_move(wk);
        return;
    }
    chr_obj_end(wk);
}
} /* namespace pl00 */
} /* namespace GAME_NS */
