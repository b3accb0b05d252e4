/* The kit's throws: handler slots 9 to 12 on a character's ChrThrowTbl, and the steps of a
   throw that a character writes itself: the victim held, hit by the thrower and let go. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* The fighter a thrower holds (its throw partner), or null. */
PlayerWork* chr_victim(PlayerWork* p);
/* Handler slots 9 to 12: the check by posture and heavy button, the set-up, the throw's
   frames (the release on the action flag), the hold. */
PlayerWork* chr_catch_ck(PlayerWork* p, const ChrThrowTbl* t);
void chr_catch_set(PlayerWork* p, PlayerWork* v, const ChrThrowTbl* t);
s32 chr_catch(PlayerWork* p, const ChrThrowTbl* t);
void chr_hold(PlayerWork* p, PlayerWork* v);
/* The victim's hit is the thrower's: the work that damaged it and its attacker. */
void chr_hit_by(PlayerWork* v, PlayerWork* p);
/* The victim let go: hit by the thrower, with its reaction (throw_kind), in the air, with the
   attack record atck. */
void chr_let_go(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck);
/* The release of a throw: the victim let go with reaction 1 (blown away), the camera back to
   its resting modes, the victim facing the thrower's way. */
void chr_catch_release(PlayerWork* p, PlayerWork* v, u8 atck);
} /* namespace GAME_NS */
