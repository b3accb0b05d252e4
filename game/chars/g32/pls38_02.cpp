/* Character 0x38's shock sparks: made by the engine's shock state on a fighter this
   character's first punch throw tossed, each drawn with the thrower's animation data at a
   random place on the victim, while the victim stays in the shock's first two phases. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl38.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

#include <cstring>

namespace GAME_NS {
namespace pl38 {
/* Offsets on a victim of display facing 0 (x mirrored otherwise), by Rnd & 7, each drawn
   on its own. */
static const f32 pls38_02_x_tbl[8] = {21.666666f, -1.6666666f, 46.666668f, 3.3333333f,
                                      3.3333333f, -23.333334f, 23.333334f, -36.666668f};
static const f32 pls38_02_y_tbl[8] = {171.42856f, 156.42857f, 143.57143f, 137.14285f,
                                      100.71429f, 83.57143f,  53.57143f,  30.0f};

void pls38_02_main(Work* wk)
{
    PlayerWork* q = chr_owner(wk);
    PlayerWork* t = q ? chr_fighter(q->at_pl) : nullptr;
    if (!q || !t || wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        /* The thrower's look on the victim's record. */
        wk->owner = t;
        chr_obj_init(wk);
        wk->owner = q;
        wk->routine_no[0] = 1;
        wk->routine_no[1] = 0;
        pl_char_set(wk, PL38_SET_MARK, PL38_MK_SPARK);
        wk->sort_key = -8;
    }
    wk->prio_bucket = t->prio_bucket;
    pl_char_move(wk);
    if (wk->frame.flag) hit_se_req(t, 4);
    if (q->routine_no[1] == 2 && q->throw_kind == 19 && q->routine_no[2] <= 1) {
        if (wk->routine_no[1] == 0) {
            const f32 x = pls38_02_x_tbl[Rnd() & 7];
            wk->pos[0] = q->pos[0] + (q->facing ? -x : x);
            wk->pos[1] = q->pos[1] + pls38_02_y_tbl[Rnd() & 7];
            wk->routine_no[1]++;
        }
        return;
    }
    wk->routine_no[0]++;
}
} /* namespace pl38 */

/* The engine passes its remaining count & 3, which the spark does not read. */
Work* pls38_02_set(PlayerWork* v, s32 value)
{
    Work* wk =
        chr_obj_set(v, nullptr, 3, 0, pl38::pls38_02_main, pl38::OBJ_SPARK, static_cast<u8>(value));
    if (!wk) return nullptr;
    if (const Work* t = v->at_pl) wk->kind = t->kind;
    return wk;
}
} /* namespace GAME_NS */
