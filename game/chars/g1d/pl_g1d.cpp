/* Characters 0x24 and 0x25: each binds the stand-in's handler table, with the hooks
   the engine calls by character number answering as a character without them would, and its
   round-start companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"
#include "game/pl_char.h"

namespace GAME_NS {
/* Its colours are the normal ones. */
void pl25_dm_color(PlayerWork*) {}

static PlTblFn* const pl25_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl25_dm_color), /* 24 */
    nullptr,               /* 25 */
    nullptr,               /* 26 */
    nullptr,               /* 27 */
};

void pl24_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl25_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl25_tbl);
}

} /* namespace GAME_NS */
