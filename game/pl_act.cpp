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

s32 pl_act_set(PlayerWork* p, s32 act)
{
    act_st_set(p, act);
    act_init_jmp[p->act](p);
    return 1;
}

void pl_stand_ret(PlayerWork* p)
{
    pl_act_set(p, ACT_STAND);
}
void pl_stop_stand_ret(PlayerWork* p)
{
    pl_act_set(p, ACT_STAND);
}
void pl_jump_ret(PlayerWork* p)
{
    pl_act_set(p, ACT_JUMP_AIR);
}
void pl_jump_ret2(PlayerWork* p)
{
    pl_act_set(p, ACT_JUMP_AIR);
}
void pl_sjump_ret(PlayerWork* p)
{
    pl_act_set(p, ACT_SJUMP_AIR);
}
s32 pl_walk_ck(PlayerWork*, s32)
{
    return 0;
}
s32 pl_jump_ck(PlayerWork*)
{
    return 0;
}
s32 pl_crouch_ck(PlayerWork*)
{
    return 0;
}
s32 pl_crouch_now_ck(PlayerWork*)
{
    return 0;
}
s32 pl_crouch_end_ck(PlayerWork*)
{
    return 0;
}
s32 pl_stand_ck(PlayerWork*)
{
    return 0;
}
s32 pl_fall_ck(PlayerWork*)
{
    return 0;
}
s32 pl_turn_ck(PlayerWork*)
{
    return 0;
}
s32 pl_nml_atck_ck(PlayerWork*)
{
    return 0;
}
s32 pl_cmd_atck_ck(PlayerWork*)
{
    return 0;
}
s32 pl_air_jump_ck(PlayerWork*)
{
    return 0;
}
s32 jump_atck_ck(PlayerWork*)
{
    return 0;
}
s32 sjump_ck(PlayerWork*)
{
    return 0;
}
void pl_dir_set(PlayerWork*) {}
void pl_at_dir_set(PlayerWork*) {}
void pl_catch_dir_set(PlayerWork*) {}
void nml_atck_set(PlayerWork*) {}
void atck_type_set(PlayerWork*) {}
void pl_atck_gauge_add(PlayerWork*) {}
PlayerWork* pl_tbl_catch_ck(PlayerWork*)
{
    return nullptr;
}
void pl_walk_spd_set(PlayerWork*) {}
void pl_step_spd_set(PlayerWork*) {}
void pl_jump_spd_set(PlayerWork*) {}
void pl_jump_move(PlayerWork*) {}
void pl_sjump_ctrl(PlayerWork*) {}
void pl_fall_limit(PlayerWork*) {}
s32 pl_sjump_top_ck(PlayerWork*)
{
    return 0;
}
void pl_jump_hit_ck(PlayerWork*) {}
void pl_brake_set(PlayerWork*) {}
void pl_brake_stop(PlayerWork*) {}
s32 pl_land_ck(PlayerWork*)
{
    return 0;
}
s32 pl_land_y_ck(PlayerWork*, f32)
{
    return 0;
}
s32 pl_land_ck3(PlayerWork*)
{
    return 0;
}
void pl_land_set(PlayerWork*) {}
void pl_air_set(PlayerWork*) {}
} /* namespace GAME_NS */
