/* Character 0x33's effects, three kinds on list 3 run by 0x2E's effect bodies: the entrance's
   flying and ground companions (the ground one drawn in front) and the beam's muzzle flash
   at the hand, standing or in the air, which ends once the owner's animation changes or its
   beam_stop is set. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl33.h"

namespace GAME_NS {
namespace pl33 {
const pl2e::Pls2eRow pls33_00_row = {
    .kinds = EF_KINDS,
    .ground_order = 1,
    .flashes = 2,
    .flash = {{12, 80}, {23, 82}, {0, 0}},
};

Work* pls33_00_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls33_00_main, OBJ_EFFECT, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

void pls33_00_main(Work* wk)
{
    pl2e::pls2e_00_body(wk, &pls33_00_row);
}
} /* namespace pl33 */
} /* namespace GAME_NS */
