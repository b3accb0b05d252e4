/* The guard, burst, dust and shock effects: what the engine and the characters create
   beyond the creators of effect.h, and the helpers the four files share. */
#pragma once
#include "game/ef_com.h"
#include "game/effect.h"

namespace GAME_NS {
/* Guard, push-back, throw escape and the halo. */
Work* guard_mark_ef_set2(const f32* pos, s32 dir);
Work* halo_ef_set(Work* obj);

/* Bursts, dash sparks and the crash. */
enum {
    BURST_BOX = 0x02,   /* at a random point of the owner's box */
    BURST_RSIZE = 0x04, /* 1.0 or 1.5 at random */
    BURST_SMOKE = 0x08,
    BURST_RING = 0x10,  /* last burst of the call only */
    BURST_FLASH = 0x20, /* last burst of the call only */
    BURST_SPARK = 0x40, /* odd bursts only when the call makes several */
    BURST_BIG = 0x100,  /* 1.5 */
    BURST_HUGE = 0x200, /* x10, on list 5 */
    BURST_SMALL = 0x400 /* 0.6 */
};
void burst_pos_set(const f32* pos, s32 big);
void burst_none();
Work* crash_set(Work* obj);

/* Dust. */
void land_big_ef_set(const f32* pos, s32 size);
Work* dust_set(Work* obj, u8 dx, u8 dy, f32 sx, f32 sy);
Work* dust_ofs_set(Work* obj, const f32* ofs, f32 sx, f32 sy);
Work* wall_dust_pos_set(const f32* pos, s32 dir);
Work* rise_a_spawn_set(Work* obj);
Work* rise_b_spawn_set(Work* obj);

/* Shock, snapback, special start and electric sparks. */
void shock_orbs_set(Work* obj);
void thunder_spark_set(PlayerWork* p);
Work* elem3_ef_set(PlayerWork* p);

/* A fresh effect record of a list appended at its tail, shown, with the routine, flags and
   model given; null when the pool refused it. */
Work* ef_work(u8 list, WorkFn* fn, u32 flags, void* model);
} /* namespace GAME_NS */
