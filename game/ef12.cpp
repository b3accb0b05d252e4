/* The hit counter and the fight banners; not drawn yet. */
#include "game/flow.h"

namespace GAME_NS {
void ef12_disp(Work*) {}
} /* namespace GAME_NS */
