/* The fighters' actions: their numbers, the two routine tables and the calls that change
   the action. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
enum PlAction {
    ACT_STAND = 0,
    ACT_WALK = 1,
    ACT_JUMP = 2,
    ACT_JUMP_AIR = 3,
    ACT_LAND = 4,
    ACT_CROUCH = 5,
    ACT_CROUCHING = 6,
    ACT_STAND_UP = 7,
    ACT_TURN = 8,
    ACT_CROUCH_TURN = 9,
    ACT_DASH = 10,
    ACT_BACK_DASH = 11,
    ACT_DIZZY = 12,
    ACT_SJUMP = 13,
    ACT_SJUMP_AIR = 14,
    ACT_AIR_RECOVER = 15,
    ACT_FALL = 16,
    ACT_GET_UP = 17,
    ACT_GUARD = 18,
    ACT_AIR_GUARD = 19,
    ACT_NML_ATCK = 20,
    ACT_SPECIAL = 21,
    ACT_WIN = 22,
    ACT_DOWN = 23,
    ACT_FLY = 24,
    ACT_WALL_JUMP = 25,
    ACT_AIR_DASH = 26,
    ACT_ESCAPE = 27,
    ACT_CHANGE = 28,
    ACT_HYPER = 29,
    ACT_CATCH = 30,
    ACT_CAUGHT = 31,
    ACT_DAMAGE = 32,
    ACT_33 = 33,
    ACT_CMD_ATCK = 34,
    ACT_MAX = 35,
};

typedef void PlFn(PlayerWork* p);

/* Indexed by act: the per-frame routine and the set-up run once by pl_act_set. */
extern PlFn* const act_main_jmp[ACT_MAX];
extern PlFn* const act_init_jmp[ACT_MAX];

void act_st_set(PlayerWork* p, s32 act);
void pl_act_set(PlayerWork* p, s32 act);
} /* namespace GAME_NS */
