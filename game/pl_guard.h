/* Guarding, the screen edges, the push between fighters and mashing: the guard requests and
   the two guard actions with the push-guard, the screen-edge clamp and the flight ceiling,
   the catch-up after a fighter was carried past the stage end, the push of overlapping
   fighters, the mash counters of holds, throws and stun, and a few small routines. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct ScrWork;

/* The ground push-guard's steps in 1/256 design units, 0 ending it. */
extern const s16 guard_back_tbl[28];
/* Step lists of the damage push that hold only the end marker: pointing a fighter's
   guard_back_ptr at one stops its push. */
extern const u8 guard_back_end[4];
extern const u8 guard_cmd_data[4];
/* Stun mashing's random bonus, by Rnd & 15. */
extern const s8 renda_rnd_tbl[16];

/* Who may guard, and the away direction. */
s32 pl_guard_ok(PlayerWork* p);
s32 pl_guard_dir_ck(PlayerWork* p);
/* 1 when the side opposite to side had an attacking frame out in the last frame. */
s32 em_atck_out_ck(s32 side);

/* The guard requests: 1 when a guard started. */
s32 pl_guard_req_ck(PlayerWork* p);
s32 pl_guard_req_now_ck(PlayerWork* p);
s32 pl_air_guard_req_ck(PlayerWork* p);

/* Action 18, the ground guard: its set-up and its frame. */
void act_guard_init(PlayerWork* p);
void act_guard(PlayerWork* p);
void act_guard_back_init(PlayerWork* p);
/* Action 19, the air guard. */
void act_air_guard_init(PlayerWork* p);
void act_air_guard(PlayerWork* p);

/* Screen and stage (pl_wall_ck, pl_wall_wide_ck and pl_stage_end_ck are in pl_main.h). */
void stage_end_l(PlayerWork* p, PlayerWork* o, const ScrWork* scr);
void stage_end_r(PlayerWork* p, PlayerWork* o, const ScrWork* scr);
/* Drops the lever from every input word for two frames: only the buttons stay. */
void lever_clear(PlayerWork* p);

/* The push of two overlapping fighters (pl_push_ck, once a frame, is in pl_main.h); x are
   the two push-box centres, c the overlap. */
void pl_push(PlayerWork* p, PlayerWork* q);
void push_both(PlayerWork* p, PlayerWork* q, f32 xp, f32 xq, f32 c);
void push_one(PlayerWork* m, PlayerWork* o, f32 xm, f32 xo, f32 c);

/* Mashing: this frame's mash input 0-3, the hold and throw counters. */
s32 renda_get(PlayerWork* p);
s32 hold_renda_set(PlayerWork* p, s32 base);
s32 hold_renda_ck(PlayerWork* p);
s32 hold_renda_move_ck(PlayerWork* p);
s32 catch_renda_set(PlayerWork* p, s32 base);
s32 catch_renda_ck(PlayerWork* p);
/* A blown-away fighter steers its fall with the lever. */
void pl_lever_drift(PlayerWork* p);

/* Distances and the small effect calls. */
s32 pl_far_ck(PlayerWork* p, f32 d);
s32 pl_far_xy_ck(PlayerWork* p, f32 d, f32 h);
void pl_sp_ef_set(PlayerWork* p);
void pl_land_ef_set(PlayerWork* p);
void pl_smoke_set(PlayerWork* p);
void pl_smoke_set2(PlayerWork* p, s32 n);

} /* namespace GAME_NS */
