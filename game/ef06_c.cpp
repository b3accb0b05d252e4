/* The home build's choice of the backdrop's colours: with the match's hyper-colour rule on,
   the match's own index decides; otherwise look 4. */
#include "game/ef_hyper.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
void ef06_c_main(Work* wk)
{
    const bool hyper = Sys->hyper_col_flag ? vs_sys_work.hyper_col != 0 : (Sys->hyper_bg & 15) == 4;
    if (hyper)
        ef06_c_hyper(wk);
    else
        ef06_c_back(wk);
}
} /* namespace GAME_NS */
