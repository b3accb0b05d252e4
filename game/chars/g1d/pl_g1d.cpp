/* Character 0x26: it binds the stand-in's handler table, with the hooks the engine calls by
   character number answering as a character without them would, and its round-start
   companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"
#include "game/pl_char.h"

namespace GAME_NS {
void pl26_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

} /* namespace GAME_NS */
