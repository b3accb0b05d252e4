/* Character 0x38: what its move file shares with the moves that have a cabinet form of their
   own (s_pl38_hold.cpp and its arcade twin): the command states, the hyper commands, the
   throw kinds and the three handlers those forms hold. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
namespace pl38 {
/* Command states. */
enum {
    ST_SWORD = 0,
    ST_FIRE = 1,
    ST_CORRIDOR = 2,
    ST_JFIRE = 3,
    ST_STORM = 4,
    ST_STRIKE = 5,
    ST_KICK = 6,
    ST_STRIKE_PK = 7,
};
extern const ComRec<4> com_sword;
extern const ComRec<4> com_storm;

/* Throw kinds (throw_attr's low six bits). */
enum { TH_CATCH0 = 0, TH_AIR_P = 1, TH_KICK = 2, TH_CATCH4 = 4, TH_CATCH5 = 5, TH_KINDS = 6 };

/* Handler slot 13: the sword hyper, then the storm, as a delayed hyper; neither looks at the
   shot gate. */
PlayerWork* pl38_delay_ck(PlayerWork* p);
/* Handler slot 10: the set-up of each throw kind. */
void pl38_catch_set(PlayerWork* p, PlayerWork* v);
/* The kick throw's set-up of its mash: the hits to deal (timer) and the frames in which the
   thrower's presses add hits (timer2). */
void nml_k_catch_mash_set(PlayerWork* p);
/* The kick throw's hold: the thrower's presses add hits, the victim's cut them to none; a
   hit a frame that names one (frame.trigger), then the blow once none are left. */
void nml_k_catch_hold(PlayerWork* p, PlayerWork* v);
} /* namespace pl38 */
} /* namespace GAME_NS */
