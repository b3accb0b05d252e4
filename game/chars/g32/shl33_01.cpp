/* Character 0x33's repulsion blasts: 0x2E's four blasts around the fighter on this
   character's row, the last two facing backward, gone the moment the owner leaves its
   special set. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl33.h"

namespace GAME_NS {
namespace pl33 {
const pl2e::Shl2eBlastRow shl33_01_row = {
    .up = {112, 128, 128, 112},
    .no = {{8, 9, 9, 8}, {10, 11, 11, 10}},
    .atck = {0x33, 0x3B, 0x3B, 0x33},
    .life_set = PL2E_SET_SPEC,
};

Work* shl33_01_set(PlayerWork* p, s32 kind, s32 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl33_01_main, OBJ_BLAST, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(index & 3);
    return wk;
}

void shl33_01_main(Work* wk)
{
    pl2e::shl2e_01_body(wk, &shl33_01_row);
}
} /* namespace pl33 */
} /* namespace GAME_NS */
