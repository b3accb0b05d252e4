/* Character 0x31's effects: the entrance's two layers rising with it out of the floor, the
   KO win's effect on the pose, and the transformation's flash. Each plays while its owner
   plays the animation it was made in (the entrance's by its own timer). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl31.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl31 {
typedef void ObjFn(Work* wk);

/* The entrance: sub 0 shown at once, sub 1 from its second animation; sub 1 hides for the
   last. */
static void appear_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    const PlayerWork* op = chr_owner(wk);
    wk->sort_key = wk->param2 == 1 ? 1 : -1;
    wk->disp_on = wk->param2 == 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = op ? op->floor_y : o->pos[1];
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL31_SET_OBJ, PL31_OB_APPEAR);
}
static void appear_move(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    switch (wk->routine_no[1]) {
    case 0:
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1]++;
        wk->disp_on = 1;
        pl_char_set(wk, PL31_SET_OBJ, PL31_OB_APPEAR_A + (wk->param2 == 1 ? 1u : 0u));
        wk->timer = 90;
        return;
    case 1:
        pl_char_move(wk);
        if (wk->timer-- > 0) return;
        wk->routine_no[1]++;
        if (wk->param2 == 1) wk->disp_on = 0;
        pl_char_set(wk, PL31_SET_OBJ, PL31_OB_APPEAR_END);
        return;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
    }
}

/* The KO win: at a fixed offset from the owner, its x by the owner's facing. */
static void win_move(Work* wk);
static void win_init(Work* wk)
{
    chr_obj_init(wk);
    wk->spd[0] = chr_obj_fwd(wk, 11.666666f);
    wk->spd[1] = 184.2857f;
    wk->pos[0] = wk->owner->pos[0] + wk->spd[0];
    wk->pos[1] = wk->owner->pos[1] + wk->spd[1];
    pl_char_set(wk, PL31_SET_OBJ, PL31_OB_WIN);
    win_move(wk);
}
static void win_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
    wk->prio_bucket = o->prio_bucket;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* The transformation's flash: 16 frames on the owner. */
static void metamor_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = 1;
    wk->pos[2] = wk->owner->pos[2];
    pl_char_set(wk, PL31_SET_OBJ, PL31_OB_METAMOR);
    wk->timer = 16;
}
static void metamor_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    pl_char_move(wk);
    if (--wk->timer <= 0) chr_obj_end(wk);
}

static ObjFn* const appear_jmp[] = {appear_init, appear_move, chr_obj_end, chr_obj_end};
static ObjFn* const win_jmp[] = {win_init, win_move, chr_obj_end, chr_obj_end};
static ObjFn* const metamor_jmp[] = {metamor_init, metamor_move, chr_obj_end, chr_obj_end};
static void pls31_00_appear(Work* wk)
{
    CHR_PICK(appear_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void pls31_00_win(Work* wk)
{
    CHR_PICK(win_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void pls31_00_metamor(Work* wk)
{
    CHR_PICK(metamor_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static ObjFn* const pls31_00_kind_jmp[EF_KINDS] = {pls31_00_appear, pls31_00_win, pls31_00_metamor};

void pls31_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK_DATA(pls31_00_kind_jmp, wk->param, chr_obj_end)(wk);
}

static Work* ef_set(PlayerWork* p, u8 list, u8 kind, u8 sub)
{
    Work* wk = chr_obj_set(p, nullptr, list, 1, pls31_00_main, OBJ_EFFECT, kind);
    if (wk) wk->param2 = sub;
    return wk;
}
Work* pls31_00_set(PlayerWork* p, u8 kind, u8 sub)
{
    return ef_set(p, 3, kind, sub);
}
Work* pls31_00_set2(PlayerWork* p, u8 kind, u8 sub)
{
    return ef_set(p, 4, kind, sub);
}
} /* namespace pl31 */
} /* namespace GAME_NS */
