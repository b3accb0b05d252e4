/* Character 0x3A's running figure: a companion that runs off from the fighter at its
   entrance (kind 0, with a shadow) and at its ground throw (kind 1), until the fighter
   plays another animation set or the figure leaves the screen. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl3a.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/shadow.h"

namespace GAME_NS {
namespace pl3a {
/* By kind: the start's offset and the speed, both in whole screen units. */
static const f32 pls3a_00_ofs_tbl[2][2] = {{-11.666667f, 6.6666665f}, {33.333332f, 10.0f}};

Work* pls3a_00_set(PlayerWork* p, s32 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls3a_00_main, OBJ_FIRE, static_cast<u8>(kind & 1));
}

static void pls3a_00_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    ef_char_move(wk);
    wk->frame.shadow = 26;
    if (!wk->frame.flag) {
        chr_motion_x(wk);
    }
    if (wk->owner->anim_set != k->set || !scr_in_x_ck(wk)) {
        wk->be_flag = 0;
        chr_obj_end(wk);
    }
}
static void pls3a_00_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 8;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    chr_speeds_clr(wk);
    const f32* t = pls3a_00_ofs_tbl[wk->param];
    const f32 dx = static_cast<f32>(static_cast<s32>(t[0]));
    const f32 v = static_cast<f32>(static_cast<s32>(t[1]));
    wk->pos[0] += wk->facing ? -dx : dx;
    wk->spd[0] = wk->facing ? -v : v;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    ef_char_set(wk, PL3A_SET_EF, PL3A_EF_RUNNER + wk->param);
    if (wk->param == 0) {
        wk->be_flag = 1;
        wk->frame.shadow = 26;
        pl_shadow_set(wk);
    }
    pls3a_00_move(wk);
}
static WorkFn* const pls3a_00_jmp[] = {pls3a_00_init, pls3a_00_move};

void pls3a_00_main(Work* wk)
{
    CHR_PICK(pls3a_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

} /* namespace pl3a */
} /* namespace GAME_NS */
