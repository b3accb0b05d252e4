/* The fighters' actions: each action stands still for now. */
#include "game/pl_act.h"

namespace GAME_NS {
static void act_none(PlayerWork*) {}

#define ACT_NONE_35                                                                                \
    act_none, act_none, act_none, act_none, act_none, act_none, act_none, act_none, act_none,      \
        act_none, act_none, act_none, act_none, act_none, act_none, act_none, act_none, act_none,  \
        act_none, act_none, act_none, act_none, act_none, act_none, act_none, act_none, act_none,  \
        act_none, act_none, act_none, act_none, act_none, act_none, act_none, act_none
PlFn* const act_main_jmp[ACT_MAX] = {ACT_NONE_35};
PlFn* const act_init_jmp[ACT_MAX] = {ACT_NONE_35};

void act_st_set(PlayerWork* p, s32 act)
{
    p->act_old = p->act;
    p->act = (u8)act;
}

void pl_act_set(PlayerWork* p, s32 act)
{
    act_st_set(p, act);
    act_init_jmp[p->act](p);
}
} /* namespace GAME_NS */
