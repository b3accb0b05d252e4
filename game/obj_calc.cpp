/* The home build's object matrices: under the 4:3 squeeze of its video option the 2-D
   layer's objects are pressed to 0.93 of their height. */
#include "game/disp.h"
#include "game/system.h"

namespace GAME_NS {
void obj_calc(Work* wk, int list)
{
    obj_matrix_set(wk, list, list == 11 && option_w.video == 1);
}
} /* namespace GAME_NS */
