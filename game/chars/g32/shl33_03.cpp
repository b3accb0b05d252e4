/* Character 0x33's cannon barrel: 0x2E's barrel on this character's animations. Kind 0 slams
   down from above onto the shoulder and tells the owner it is down (proton_ready); kind 1 is
   the glow rising as it lifts off. Both end once the owner leaves its hyper set. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl33.h"

namespace GAME_NS {
namespace pl33 {
const pl2e::Shl2eBarrelRow shl33_03_row = {PL33_OB_BARREL_DOWN, PL33_OB_BARREL_UP, 212.14285f};

Work* shl33_03_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 2, 0, shl33_03_main, OBJ_BARREL, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

void shl33_03_main(Work* wk)
{
    pl2e::shl2e_03_body(wk, &shl33_03_row);
}
} /* namespace pl33 */
} /* namespace GAME_NS */
