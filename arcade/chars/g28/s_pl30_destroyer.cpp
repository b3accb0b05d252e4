/* Character 0x30: the ground hyper's first phase in the cabinet. It starts without choosing
   its hit data: the attack armed before, its contact and the side's attack count stay. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl30.h"
#include "game/pl_guard.h"

namespace GAME_NS {
namespace pl30 {
void destroyer_init(PlayerWork* p)
{
    p->hyper_show_time = 5;
    if (p->team_move == 6) {
        p->delay_on = 0xFF;
        p->delay_time = 16;
    }
    p->routine_no[2]++;
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL30_SET_HYPER, PL30_HY_DESTROYER);
}
} /* namespace pl30 */
} /* namespace GAME_NS */
