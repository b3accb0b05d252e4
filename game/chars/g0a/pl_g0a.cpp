/* Characters 0x0C-0x13: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, and its
   round-start companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/g0a/pl10.h"
#include "game/chars/standin/pl_standin.h"

namespace GAME_NS {
/* No special state. */
s32 pl12_free_ck(PlayerWork*)
{
    return 0;
}

/* Character 0x10's effects and shots not built yet: they make nothing, so that its moves go on as
   they do when the pool has none. */
namespace pl10 {
Work* pls10_00_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* pls10_00_lunch_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* pls10_01_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* pls10_05_burst_set(PlayerWork*, const f32*, s32, s32)
{
    return nullptr;
}
Work* shl10_02_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* shl10_04_set(PlayerWork*, s32)
{
    return nullptr;
}
} /* namespace pl10 */

static PlTblFn* const pl12_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl12_free_ck), /* 24 */
    nullptr,              /* 25 */
    nullptr,              /* 26 */
    nullptr,              /* 27 */
};

void pl11_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl12_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl12_tbl);
}

void pl13_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

} /* namespace GAME_NS */
