/* Character 0x1E's overlay layer: its end (hidden, its record given back) and its free
   phase. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
void pls1e_00_end(Work* wk)
{
    chr_obj_end(wk);
}

void pls1e_00_free(Work* wk)
{
    chr_obj_free(wk);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
