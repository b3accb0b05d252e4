/* Character 0x17's electric grab flashes: the burst of the shock, the miss, the bursting
   point and the hold flash that the throw's frames step by frame byte 17. Each follows its
   owner and frees itself when the owner becomes another character. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"

namespace GAME_NS {
namespace pl17 {
enum { PH_INIT, PH_MOVE };

Work* pls17_03_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls17_03_main, OBJ_PLS17, 0);
    if (!wk) return nullptr;
    wk->param3 = kind;
    wk->facing = p->facing;
    return wk;
}

static const u8 pls17_03_char[4] = {PL17_EF_PSY, PL17_EF_PSY_MISS, PL17_EF_PSY_BURST,
                                    PL17_EF_PSY_HOLD};

static void burst_move(Work* wk, Work* o)
{
    wk->routine_no[1]++;
    wk->trnsl = (wk->routine_no[1] & 1) ? 1.0f : 0.8f;
    if (ef_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (wk->frame.flag == 2) wk->prio_bucket = o->prio_bucket;
}
static void miss_move(Work* wk, Work*)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void point_move(Work* wk, Work*)
{
    wk->trnsl -= 0.03125f;
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
/* The hold flash lives while the throw does; the throw's byte 17 names its frame, 16 hides
   it. */
static void hold_move(Work* wk, Work* o)
{
    if (o->anim_set != PL17_SET_THROW || o->anim_no != PL17_TH_PSY) {
        chr_obj_end(wk);
        return;
    }
    const u8 v = static_cast<u8>(o->frame.hold[1]);
    if (v == 0) return;
    o->frame.hold[1] = 0;
    if (v == 16) {
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 1;
    chr_ef_char_set2(wk, PL17_SET_EF, PL17_EF_PSY_HOLD, v - 1u);
}
typedef void KindFn(Work* wk, Work* o);
static KindFn* const pls17_03_jmp[4] = {burst_move, miss_move, point_move, hold_move};

void pls17_03_main(Work* wk)
{
    Work* o = wk->owner;
    if (wk->routine_no[0] == PH_INIT) {
        pls17_look(wk);
        wk->prio_bucket = 0;
        ef_char_set(wk, PL17_SET_EF, CHR_ROW(pls17_03_char, wk->param3));
        if (wk->param3 == PLS17_03_POINT) wk->trnsl = 1.0f;
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    CHR_PICK(pls17_03_jmp, wk->param3, miss_move)(wk, o);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
