/* The arcade build's choice of the backdrop's colours: look 4 alone cycles them. */
#include "game/ef_hyper.h"
#include "game/system.h"

namespace GAME_NS {
void ef06_c_main(Work* wk)
{
    if ((Sys->hyper_bg & 15) == 4)
        ef06_c_hyper(wk);
    else
        ef06_c_back(wk);
}
} /* namespace GAME_NS */
