/* Character 0x1E's hyper beam on the kit's: a head that holds its place 117 design units
   before the fighter's hands and 53 up, unseen, and 12 pieces after it, 32 design units
   apart, that grow one every two frames while the fighter holds its beam pose (22/8), cycle
   the glow steps 1-7 then 5-7 of set 25, hit first with 85 and again as each hit stop runs
   out (86, 86, 85) and fade from step 4 when the pose or the beam's time ends. */
#include "game/chars/common/chr_beam.h"
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
static const ChrBeam shl1e_01_beam = {
    .ofs = {{195.0f, 113.571426f}, {195.0f, 113.571426f}},
    .head_shows = 0,
    .parts = CHR_BEAM_PARTS,
    .gap = 53.333332f,
    .grow = 2,
    .step_time = 2,
    .steps = PL1E_BEAM_STEPS,
    .cycle = 5,
    .fade = 4,
    .set = PL1E_SET_BEAM,
    .pose_set = PL1E_SET_HYPER,
    .pose = {PL1E_HY_GOU_HADOU_FIRE, 0xFF},
    .atck_first = PL1E_ATCK_BEAM,
    .atck = {PL1E_ATCK_BEAM2, PL1E_ATCK_BEAM2, PL1E_ATCK_BEAM},
    .voice = 0xFF,
};
static_assert(PL1E_BEAM_FORMS == 3);

Work* shl1e_01_set(PlayerWork* p, u8 variant)
{
    return chr_beam_set(&shl1e_01_beam, p, variant, shl1e_01_main, OBJ_BEAM);
}

void shl1e_01_main(Work* wk)
{
    chr_beam_main(wk, &shl1e_01_beam);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
