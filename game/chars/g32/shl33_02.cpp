/* Character 0x33's bombs: 0x2E's bombs and trails on this character's row. The four trails
   are made whatever the pool holds (each refused one ends the chain), and the explosion is a
   burst followed by 11 frames. The bombs keep the owner's live count from their start to
   their end. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl33.h"

namespace GAME_NS {
namespace pl33 {
const pl2e::Shl2eBombRow shl33_02_row = {
    .pos = {{-6.0f, 81.0f}, {51.0f, 81.0f}},
    .trails_always = 1,
    .burst = 1,
};

Work* shl33_02_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl33_02_main, OBJ_BOMB, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant & 1);
    return wk;
}

void shl33_02_main(Work* wk)
{
    pl2e::shl2e_02_body(wk, &shl33_02_row);
}
} /* namespace pl33 */
} /* namespace GAME_NS */
