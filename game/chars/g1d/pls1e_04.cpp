/* Character 0x1E's tornado: one object on list 3 at the fighter, never mirrored, in bucket 7
   (0 on its frames whose action flag has bit 7: it passes behind the fighter). The spinning
   kicks' (kind 0) plays while the fighter spins (21/6, 8, 9), the rising-tornado hyper's
   while it rises (22/10); each ends with that animation. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
static void pls1e_04_init(Work* wk);
static void pls1e_04_move(Work* wk);
static void (*const pls1e_04_jmp[])(Work*) = {
    pls1e_04_init, /* 0 */
    pls1e_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls1e_04_main(Work* wk)
{
    CHR_PICK(pls1e_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* pls1e_04_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls1e_04_main, OBJ_TORNADO, kind ? 1 : 0);
}

static void pls1e_04_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->facing = 0;
    pl_char_set(wk, PL1E_SET_EFFECT, PL1E_EF_TORNADO);
    pls1e_04_move(wk);
}

/* The fighter's animation the tornado lives with. */
static bool spinning(const Work* o, u8 kind)
{
    if (kind) return o->anim_set == PL1E_SET_HYPER && o->anim_no == PL1E_HY_GOU_RASEN;
    return o->anim_set == PL1E_SET_SPEC &&
           (o->anim_no == PL1E_SP_TATSU_SPIN || o->anim_no == PL1E_SP_JTATSU ||
            o->anim_no == PL1E_SP_JTATSU_SPIN);
}

static void pls1e_04_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->prio_bucket = (wk->frame.flag & 0x80) ? 0 : 7;
    if (!spinning(o, wk->param)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
