/* Character 0x20's normal-attack set-up (handler slot 2), which character 0x24 plays with its
   own table: on the ground the table's attack, the heavy standing punch with sound 21; in a
   normal jump the attack while the button's nibble of air_atck is left, that nibble spent; in
   a super jump the attack without the test. A straight-up jump plays the jump attack's number
   less the first diagonal one. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
namespace pl20 {
/* What makes a jump straight up: 0x20 takes any negative direction, 0x24 the direction 255. */
enum : u8 { UP_NEGATIVE = 0, UP_255 = 1 };
struct NmlAtck {
    const ChrNmlTbl* tbl;
    u8 diag; /* the first diagonal jump attack's number */
    u8 up;   /* UP_ */
};
s32 nml_atck_set(PlayerWork* p, const NmlAtck* a);
} /* namespace pl20 */
} /* namespace GAME_NS */
