/* Character 0x25's brast blast: the frei blast's twin, higher and nearer its owner, with its
   own attacks and animations. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl25.h"

namespace GAME_NS {
namespace pl25 {
const BlastRow shl25_03_row = {
    {63.333332f, 180.0f}, {PL25_ATCK_BRAST, PL25_ATCK_BRAST_HEAVY}, PL25_CMD_BRAST};

void shl25_03_main(Work* wk)
{
    blast_main(wk, shl25_03_row);
}

Work* shl25_03_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl25_03_main, OBJ_SHL25_03, 0);
}
} /* namespace pl25 */
} /* namespace GAME_NS */
