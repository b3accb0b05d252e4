/* Characters 0x0C-0x13: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, and its
   round-start companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"

namespace GAME_NS {
Work* pls10_03_set(PlayerWork*, s32)
{
    return nullptr;
}

void pl10_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

} /* namespace GAME_NS */
