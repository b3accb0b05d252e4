/* Character 0x1C's hyper beam: the beam routine of character 0x1D's on a row of its own. The
   head sits far in front of the owner and high, lives while the owner plays the beam's pose
   or its held pose, makes its far end in its own set-up and shows its frames, as the
   segments do, by the frame counter's parity. */
#include "game/chars/g14/pl1c.h"
#include "game/chars/g1d/pl1d.h"

namespace GAME_NS {
namespace pl1c {
static const pl1d::BeamRow shl1c_05_row = {
    {64, 64, 32, 32},
    1.01f,
    {PL1C_HY_BRASK_MAIN, PL1C_HY_BEAM_KEEP, 0xFF, 0xFF},
    {183.33333f, 246.42856f},
    1,
    {106.666664f, 106.666664f},
    53.333332f,
    PL1C_HY_BEAM,
    {PL1C_HY_BEAM, PL1C_HY_BEAM},
    1,
    {{2, 3}, {4, 5}}, /* shl1c_05_char0, shl1c_05_char1 */
    OBJ_SHL1C_05,
    shl1c_05_main,
};

Work* shl1c_05_set(PlayerWork* p)
{
    return pl1d::beam_set(p, &shl1c_05_row);
}
void shl1c_05_main(Work* wk)
{
    pl1d::beam_main(wk, &shl1c_05_row);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
