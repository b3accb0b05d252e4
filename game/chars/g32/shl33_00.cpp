/* Character 0x33's straight beam: 0x2E's segmented beam on this character's row. The head
   sits at the hand (standing or in the air) and strikes with the special's strength; a
   segment a frame flies out 50 units a frame, every fourth of class 0x42. Head and segments
   end once the owner leaves its special set or its routine byte 1 is set; the owner's
   beam_stop closes them. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl33.h"

namespace GAME_NS {
namespace pl33 {
const pl2e::Shl2eBeamRow shl33_00_row = {
    .head = {{12.0f, 80.0f}, {23.0f, 82.0f}, {0.0f, 0.0f}},
    .life_set = PL2E_SET_SPEC,
    .end_on_r_no1 = 1,
    .head_atck = 0x35,
    .part_atck = PL33_ATCK_BEAM_SP,
    .by_str = 1,
    .ext = 13,
    .voice_start = 0x23,
    .voice_end = 0x2B,
};

Work* shl33_00_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl33_00_main, OBJ_BEAM, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant & 1);
    return wk;
}

void shl33_00_main(Work* wk)
{
    pl2e::shl2e_00_body(wk, &shl33_00_row);
}
} /* namespace pl33 */
} /* namespace GAME_NS */
