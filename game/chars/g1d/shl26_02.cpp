/* Character 0x26's crusher body: the invisible part that leads the rush 120 units ahead of
   the owner, the part opposing attacks strike. Made, it stores itself as the owner's body
   link (parent); it ends the moment the owner's animation changes (the rush is over). Its
   strike (hit result 2) is cleared before each frame's phase, so that the owner, who moves
   first, sees the previous frame's. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl26.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl26 {
Work* shl26_02_set(PlayerWork* p, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl26_02_main, OBJ_BODY, variant);
    if (wk) p->parent = wk;
    return wk;
}

static void body_place(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + (o->facing ? 120.0f : -120.0f);
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
}
static void body_init(Work* wk)
{
    chr_obj_init(wk);
    /* The rush's animation, which the owner starts after making the body. */
    ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    k->set = wk->owner->anim_set;
    k->no = wk->owner->anim_no;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->prio_bucket = 0;
    wk->atck_no = 0;
    body_place(wk);
    pl_char_set(wk, PL26_SET_OBJ, PL26_OB_BODY);
}
static void body_move(Work* wk)
{
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->prio_bucket = 0;
    body_place(wk);
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl26_02_jmp[] = {body_init, body_move, chr_obj_end, chr_obj_free};

void shl26_02_main(Work* wk)
{
    wk->struck = 0;
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl26_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl26 */
} /* namespace GAME_NS */
