/* Characters 0x14-0x1C: each plays its own moves now (its move file binds its handler
   table), so no stand-in binding is left here. */
#include "game/chars/chars.h"
