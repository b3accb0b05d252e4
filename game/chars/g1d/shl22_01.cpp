/* Character 0x22's long beam on the kit's: a head that holds its place 117 design units
   before the fighter's hands and 53 up, unseen, and 12 segments after it, 32 design units
   apart, that grow one every two frames while the fighter holds its beam pose (22/12), cycle
   the stages 1-7 then 5-7 of set 25, hit first with 85 and again as each hit stop runs out
   (86, 86, 85) and fade from stage 4 when the pose or the beam's time ends. */
#include "game/chars/common/chr_beam.h"
#include "game/chars/g1d/pl22.h"

namespace GAME_NS {
namespace pl22 {
static const ChrBeam shl22_01_beam = {
    .ofs = {{195.0f, 113.57143f}, {195.0f, 113.57143f}},
    .head_shows = 0,
    .parts = CHR_BEAM_PARTS,
    .gap = 53.333332f,
    .grow = 2,
    .step_time = 2,
    .steps = PL22_BEAM_STAGES,
    .cycle = 5,
    .fade = 4,
    .set = PL22_SET_BEAM,
    .pose_set = PL22_SET_HYPER,
    .pose = {PL22_HY_DSHINKUU, 0xFF},
    .atck_first = PL22_ATCK_BEAM,
    .atck = {PL22_ATCK_BEAM2, PL22_ATCK_BEAM2, PL22_ATCK_BEAM},
    .voice = 0xFF,
};
static_assert(PL22_BEAM_FORMS == 3);

Work* shl22_01_set(PlayerWork* p)
{
    return chr_beam_set(&shl22_01_beam, p, 0, shl22_01_main, OBJ_BEAM);
}

void shl22_01_main(Work* wk)
{
    chr_beam_main(wk, &shl22_01_beam);
}
} /* namespace pl22 */
} /* namespace GAME_NS */
