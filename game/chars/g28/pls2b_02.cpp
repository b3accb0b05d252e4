/* Character 0x2B's rush spark: hidden until the owner's rush lands a clean hit, then shown
   where the struck fighter stands. The first of the pair (part 0) plays a second animation after
   its first; an end that falls during the owner's hit pause is passed over. It ends with the rush.
 */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl2b {
Work* pls2b_02_set(PlayerWork* p, u8 kind, u8 part)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls2b_02_main, OBJ_SPARK, kind);
    if (!wk) return nullptr;
    wk->param2 = part;
    wk->dir = p->act;
    wk->timer = p->sp_no;
    return wk;
}

static u8 spark_no(const Work* wk, u8 part)
{
    return static_cast<u8>(PL2B_EF_SPARK + 3 * (wk->param ? 1 : 0) + part);
}

static void pls2b_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->prio_bucket = 7;
    wk->param3 = 0;
    pl_char_set(wk, PL2B_SET_EFFECT, spark_no(wk, wk->param2 ? 1 : 0));
    wk->disp_on = 0;
}

void pls2b_02_play(Work* wk, const PlayerWork* o, u8 second)
{
    const bool end = (pl_char_move(wk) & 0x80) != 0;
    if (wk->routine_no[1] == 0) {
        if (!end || o->catch_cnt) return;
        if (wk->param2) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL2B_SET_EFFECT, second);
        return;
    }
    if (end) chr_obj_end(wk);
}

static void pls2b_02_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || o->act != wk->dir || o->routine_no[1] != 0 || o->sp_no != wk->timer) {
        chr_obj_end(wk);
        return;
    }
    if (o->hit_flag && !(o->hit_flag & 1) && wk->param3 == 0) {
        HitWork* h = hit_w(o);
        if (Work* v = h ? static_cast<Work*>(h->hit_wk) : nullptr) {
            wk->disp_on = 1;
            wk->param3 = 1;
            wk->pos[0] = v->pos[0];
            wk->pos[1] = v->pos[1];
        }
    }
    if (wk->disp_on) pls2b_02_play(wk, o, spark_no(wk, 2));
}
static WorkFn* const pls2b_02_jmp[] = {pls2b_02_init, pls2b_02_move};

void pls2b_02_main(Work* wk)
{
    CHR_PICK(pls2b_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
