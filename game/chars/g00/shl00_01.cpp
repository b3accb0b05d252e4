/* Character 0x00's beam on the kit's: a head that holds its place before the fighter, unseen,
   and 12 pieces after it, 32 design units apart, that grow one every two frames while the
   fighter fires (22/4, 22/6), cycle the glow steps 1-7 then 5-7 of set 25, hit again as each
   hit stop runs out (86, 86, 85) and fade from step 4 when the firing ends, with voice 43. */
#include "game/chars/common/chr_beam.h"
#include "game/chars/g00/pl00.h"

namespace GAME_NS {
namespace pl00 {
static const ChrBeam shl00_01_beam = {
    .ofs = {{195.0f, 113.57143f}, {173.33333f, 154.28571f}},
    .head_shows = 0,
    .parts = BEAM_PARTS,
    .gap = 53.333332f,
    .grow = 2,
    .step_time = 2,
    .steps = PL00_BEAM_STEPS,
    .cycle = 5,
    .fade = 4,
    .set = PL00_SET_BEAM,
    .pose_set = PL00_SET_HYPER,
    .pose = {PL00_HY_SHINKUU, PL00_HY_SHINKUU_AIR},
    .atck_first = PL00_ATCK_BEAM,
    .atck = {PL00_ATCK_BEAM, PL00_ATCK_BEAM, PL00_ATCK_SHINKUU},
    .voice = 43,
};
static_assert(PL00_BEAM_KINDS == 3);

Work* shl00_01_set(PlayerWork* p, u8 air)
{
    return chr_beam_set(&shl00_01_beam, p, air, shl00_01_main, 0x0001);
}

void shl00_01_main(Work* wk)
{
    chr_beam_main(wk, &shl00_01_beam);
}
} /* namespace pl00 */
} /* namespace GAME_NS */
