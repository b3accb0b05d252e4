/* Characters 0x32-0x3A: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, its round-start
   companions making nothing, and the effects the engine starts for it making nothing and
   recording their calls (the call record of game/effect.h). Each character's header, its
   local area, is taken in here until its move file lands. */
#include "game/chars/chars.h"
#include "game/chars/g32/pl38.h"
#include "game/chars/standin/pl_standin.h"
#include "game/effect.h"

namespace GAME_NS {
static void call_rec(const char* name, PlayerWork* p, s32 arg)
{
    if (ef_call_cnt >= EF_CALL_MAX) return;
    ef_calls[ef_call_cnt++] = EfCall{name, {p ? p->slot : -1, arg, 0, 0}};
}

/* No idle animation. */
void pl38_char_rnd_set(PlayerWork*) {}

/* No idle animation. */
void pl38_char_rnd_set_2(PlayerWork*) {}

/* No idle animation. */
void pl38_char_rnd_set_3(PlayerWork*) {}

Work* pls38_01_set(PlayerWork*)
{
    return nullptr;
}

/* Recorded as (slot, value). */
Work* pls38_02_set(PlayerWork* v, s32 value)
{
    call_rec("pls38_02_set", v, value);
    return nullptr;
}

static PlTblFn* const pl38_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl38_char_rnd_set),   /* 24 */
    PLT_FN(pl38_char_rnd_set_2), /* 25 */
    PLT_FN(pl38_char_rnd_set_3), /* 26 */
    nullptr,                     /* 27 */
};

void pl38_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl38_tbl);
}

} /* namespace GAME_NS */
