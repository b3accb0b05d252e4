/* The arcade build's object matrices: the cabinet's screen has no squeeze option. */
#include "game/disp.h"

namespace GAME_NS {
void obj_calc(Work* wk, int list)
{
    obj_matrix_set(wk, list, false);
}
} /* namespace GAME_NS */
