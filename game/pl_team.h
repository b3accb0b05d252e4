/* Team play: tags, assists, the next member after a knock-out, the snapback, the variable
   counter, team and delayed super moves, and the presentation that starts every super move
   (gauge cost, flash, freeze, darkened opponents). */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
/* The team-change action's steps (change_step). */
enum ChangeStep {
    CHG_TAG = 0,
    CHG_TAG_AIR = 1,
    CHG_OUT = 2,
    CHG_GATTAI = 3,
    CHG_VCOUNTER = 4,
    CHG_ZERO = 5,
    CHG_OUT2 = 6,
    CHG_ASSIST = 7,
    CHG_HYPER = 8,
    CHG_T_KICK = 9,
    CHG_CALL = 10,
    CHG_ASSIST_END = 11,
    CHG_STEP_MAX = 12,
};

/* The training rule that fills both gauges, kept here until the system record has it. */
extern u8 team_auto_gauge;

/* The frame's team checks. */
void team_change_ck();
void team_hyper_ck();
void team_end_ck(PlayerWork* point, PlayerWork* m1, PlayerWork* m2);
void team_end_ck_all();
void pl_delay_hyper_ck(PlayerWork* p);
void gauge_auto_add();
void hyper_bg_se_ck();
/* act_down's team part: the knocked-out point waits, then the next member comes in. */
void pl_down_team_ck(PlayerWork* p);

/* The change kinds (change_jmp) and the assist. */
void change_tag(PlayerWork* p);
void change_next(PlayerWork* p);
void change_vcounter(PlayerWork* p);
void change_unison(PlayerWork* p);
void change_gattai(PlayerWork* p);
void change_hyper(PlayerWork* p);
void change_snap(PlayerWork* p);
void change_delay(PlayerWork* point);

/* Changing places and the entries. */
void pl_change_set(PlayerWork* in, PlayerWork* out);
void pl_change_out(PlayerWork* p);
void change_in(PlayerWork* p);
void pl_change_in_set(PlayerWork* p);
void pl_change_in_set2(PlayerWork* p);
void pl_assist_in_set(PlayerWork* p);

/* The team-change action (28). */
void act_change(PlayerWork* p);
void act_change_init(PlayerWork* p);

/* The super-move start. offset: two floats added to the fighter's position for the flash,
   x mirrored by the drawn facing. Each answers 1 when the start's effect was made, 0 when
   the pool could not supply it (nothing was paid then). */
s32 pl_hyper_start(PlayerWork* p, const f32* offset, s32 levels);
s32 pl_hyper_flash(PlayerWork* p, const f32* offset, s32 levels);
s32 pl_hyper_flash3(PlayerWork* p, const f32* offset);
s32 pl_hyper_lvup_flash(PlayerWork* p);
s32 pl_hyper_scr_flash(PlayerWork* p);
s32 team_hyper_flash(PlayerWork* p, const f32* offset);
s32 pl_snap_flash(PlayerWork* p, const f32* offset);
} /* namespace GAME_NS */
