/* Character 0x2B's cross slash piece: hidden until the last slash lands a clean hit, then
   placed on the struck fighter on every such frame. The first of the pair (part 0) plays a second
   animation after its first; an end during the owner's hit pause is passed over. It ends with the
   slash. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/hit.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl2b {
Work* pls2b_04_set(PlayerWork* p, u8 facing, u8 part)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls2b_04_main, OBJ_SLASH, facing);
    if (wk) wk->param2 = part;
    return wk;
}

static void pls2b_04_init(Work* wk)
{
    chr_obj_init(wk);
    wk->facing = wk->param ? 1 : 0;
    wk->prio_bucket = wk->param2 ? 12 : 11;
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_SLASH + (wk->param2 ? 1 : 0));
    wk->disp_on = 0;
}

static void pls2b_04_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[1] != 0 || o->act != ACT_HYPER || o->sp_no != SP_CLAWX) {
        chr_obj_end(wk);
        return;
    }
    if (o->hit_flag && !(o->hit_flag & 1)) {
        HitWork* h = hit_w(o);
        if (Work* v = h ? static_cast<Work*>(h->hit_wk) : nullptr) {
            wk->disp_on = 1;
            wk->pos[0] = v->pos[0] + (wk->facing ? -26.666666f : 26.666666f);
            wk->pos[1] = v->pos[1] + 68.57143f;
        }
    }
    if (wk->disp_on) pls2b_02_play(wk, o, PL2B_EF_SLASH_END);
}
static WorkFn* const pls2b_04_jmp[] = {pls2b_04_init, pls2b_04_move};

void pls2b_04_main(Work* wk)
{
    CHR_PICK(pls2b_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
