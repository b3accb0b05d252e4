/* The battle effects and the stage as the rest of the game calls them. Each creator is an
   object of its own effect module (ef_*.cpp: the hit marks, flashes, dust, bursts, shocks,
   super-move and damage-status objects). The curse form
   (shl04_04_set) is character 0x04's object, made for any cursed player. */
#pragma once
#include "game/pl_main.h"
#include "game/stage.h"

namespace GAME_NS {
Work* hyper_bg_set();
void finish_ef_set();
Work* hyper_ef_set(PlayerWork* p, s32 kind);
void hyper_flash_set(const f32* pos);
void hyper_wave_start(Work* wk, const f32* ofs);
Work* hitmark_set(const f32* pos, s32 mirror, s32 kind, s32 dir);
void burst_set(Work* owner, const f32* pos, s32 count, u32 flags);
Work* hit_flash_set(const f32* pos);
void clash_ef_set(const f32* pos, s32 mirror);
Work* guard_mark_ef_set(const f32* pos, s32 mirror);
Work* guard_wave_set(const f32* pos, s32 dir);
void land_dust_set(const f32* pos, s32 side);
void land_ef_set(const f32* pos, s32 size);
void slide_dust_set(PlayerWork* p);
void wall_dust_set(PlayerWork* p);
Work* dash_ef_set(PlayerWork* p);
void shock_set(const f32* pos);
void snap_flash_set(const f32* pos);
void sp_ef_set(const f32* pos, s32 dir);
Work* nage_nuke(const f32* pos);
/* The damage-status objects of list 10 (null when the pool refuses). The element statuses
   raise the fighter's element-status count. */
Work* dm00_02_set(PlayerWork* p);
Work* dm00_03_set(PlayerWork* p);
Work* dm00_04_set(PlayerWork* p);
Work* dm00_07_set(PlayerWork* p);
Work* dm00_00_set(PlayerWork* p);
Work* dm00_01_set(PlayerWork* p);
Work* dm00_05_set(PlayerWork* p);
Work* dm00_06_set(PlayerWork* p, Work* other, s32 kind);
Work* dm00_09_set(PlayerWork* p);
Work* dm00_0a_set(PlayerWork* p);
Work* dm08_00_set(s32 kind, s32 value);
/* The element sparks (up to five on the fighter) and the single spark on list 5. */
Work* dm_ef1_set(PlayerWork* p);
Work* dm_ef2_set(PlayerWork* p);
Work* dm_ef3_set(PlayerWork* p);
Work* one_spark_set(const f32* pos, s32 flip);
/* The player markers (made once a fight) and the cut-in pictures of a super-move start. */
Work* pl_mark_init();
void pl_pic_set(void* buf, PlayerWork* p, s32 all);
Work* shl04_04_set(PlayerWork* p);

/* The calls the creators have seen, for the tests. */
struct EfCall {
    const char* name;
    s32 arg[4];
};
enum { EF_CALL_MAX = 64 };
extern EfCall ef_calls[EF_CALL_MAX];
extern s32 ef_call_cnt;
void ef_calls_clear();
} /* namespace GAME_NS */
