/* Characters 0x32-0x3A: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, its round-start
   companions making nothing, and the effects the engine starts for it making nothing and
   recording their calls (the call record of game/effect.h). Each character's header, its
   local area, is taken in here until its move file lands. */
#include "game/chars/chars.h"
#include "game/chars/g32/pl33.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl36.h"
#include "game/chars/g32/pl37.h"
#include "game/chars/g32/pl39.h"
#include "game/chars/g32/pl3a.h"
#include "game/chars/standin/pl_standin.h"
#include "game/effect.h"

namespace GAME_NS {
static void call_rec(const char* name, PlayerWork* p, s32 arg)
{
    if (ef_call_cnt >= EF_CALL_MAX) return;
    ef_calls[ef_call_cnt++] = EfCall{name, {p ? p->slot : -1, arg, 0, 0}};
}

/* No knock-out animation. */
void pl3a_ko_set(PlayerWork*) {}

/* Recorded as (slot, kind). */
Work* pls3a_02_set(PlayerWork* p, s32 kind)
{
    call_rec("pls3a_02_set", p, kind);
    return nullptr;
}

static PlTblFn* const pl3a_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl3a_ko_set), /* 24 */
    nullptr,             /* 25 */
    nullptr,             /* 26 */
    nullptr,             /* 27 */
};

void pl33_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl35_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl36_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl37_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl39_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl3a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl3a_tbl);
}

} /* namespace GAME_NS */
