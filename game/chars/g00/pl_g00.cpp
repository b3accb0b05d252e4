/* Character 0x09: binds the stand-in's handler table. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"

namespace GAME_NS {
void pl09_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

} /* namespace GAME_NS */
