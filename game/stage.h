/* The stage of a fight: its set-up by stage number (light, background, fog and which
   background objects run), and what the background objects of the nine stage designs
   share: the stage record, the object record on list 5, keyframe paths over 28-byte keys,
   the degree conversion and the walks that bend a model's vertices or shift its texture
   coordinates from a rest model onto the shown one. Each design's creators are declared
   here and defined in its own file (stg00.cpp .. stg08.cpp). */
#pragma once
#include "game/ef_com.h"
#include "game/obj_uv.h"

namespace GAME_NS {
enum {
    STAGE_MAX = 17, /* stage numbers 0x00-0x10 */
    STAGE_LIST = 5, /* the list of the background objects */
    STAGE_DESIGNS = 9,
};

struct StageWork {     /* 12 bytes */
    /*0x00*/ u8 count; /* object lists run since the fight was set up */
    /*0x01*/ u8 mover; /* the step of the stage's fog mover */
    /*0x02*/ u8 pad[2];
    /*0x04*/ s32 level; /* the stage event level: on stage 8, 1 and 2 as the match goes on */
    /*0x08*/ f32 one;   /* 1.0 from the set-up */
};
static_assert(sizeof(StageWork) == 12 && offsetof(StageWork, level) == 4);

extern StageWork stage_work;

/* ---- set-up ---- */

/* A creator makes one stage object (or a few) on list 5; null when the pool had none. */
typedef Work* StageFn();

void stage_set();
void stage_frame();
void stage_obj_set();
void stage_back_set();
void stage_fog_set();
void stage_move();
void stage00_move();
void stage04_move();
/* The stage number the set-up uses: stage_no, or stage 0x00 for a number past the build's
   last stage (0x10 at home, where the select screen holds "random" 17 before a choice;
   0x08 in the cabinet), logged once. */
s32 stage_no_get();

/* ---- the stage-object helpers ---- */

/* A key of a keyframe path: the time from the path's start in frames, the position, and
   the x, y and z angles in degrees. */
struct StgKey { /* 28 bytes */
    /*0x00*/ f32 time;
    /*0x04*/ f32 pos[3];
    /*0x10*/ f32 ang[3];
};
static_assert(sizeof(StgKey) == 28);

/* The weights of uniform quadratic B-spline blending at t (0 <= t <= 1). */
void spline_weight(f32* w0, f32* w1, f32* w2, f32 t);
/* Degrees as a 16-bit angle: integer part of (degrees x 65536 / 360 + 0.5), AND 0xFFFF. */
s32 stg_deg_ang(f32 deg);
/* The path's place at key k (1 <= k, k + 1 < count) and frame f of its segment: keys
   k - 1 and k + 1 are control points. pos and rot may be null. */
void stg_path_get(const StgKey* key, s32 count, s32 k, s32 f, f32* pos, s32* rot);
/* One frame of a path object: the key index in timer2 (starting at 1), the frame in the
   segment in timer (starting at 0). Sets the position and the three rotation angles, then
   counts the frame; returns 1 when the segment ended and the key index moved on (what
   follows past the last usable key is the caller's), 0 otherwise, -1 when the key index is
   outside the path (nothing is changed). */
s32 stg_path_move(Work* wk, const StgKey* key, s32 count);
template <s32 N> s32 stg_path_move(Work* wk, const StgKey (&key)[N])
{
    return stg_path_move(wk, key, N);
}

/* A stage object: a record appended to list 5 with the routine given, null when the pool
   refuses. */
Work* stg_work_get(WorkFn* routine);
/* The record's model and position (pos may be null), shown, with the display flags. */
void stg_obj_init(Work* wk, s32 model, u32 flags, const f32* pos);
/* A stage object with its routine, shown at the origin with the display flags and model n
   (none for a negative n); null when the pool refuses. */
Work* stg_obj_make(WorkFn* routine, s32 model, u32 flags);

/* The walk of a rest model onto its shown model, vertex by vertex in step: obj_uv_pos_get,
   obj_uv_nrm_get and obj_uv_get read the rest vertex, obj_uv_pos_put and obj_uv_put write
   the shown one. The walk covers only the vertices where the two models agree in layout
   (a pair that differs stops where they part; the shorter one ends it), and none at all
   when either model is missing. */
s32 stg_walk_begin(void* rest, void* shown);
/* 0 while there is a vertex, -1 at the end. */
s32 stg_walk_next();
/* Bends every vertex: fn(i, p) changes the rest position p (three floats) of the vertex of
   running number i; the result is written to the shown model, changed or not. */
template <class F> void stg_bend_walk(void* rest, void* shown, F fn)
{
    stg_walk_begin(rest, shown);
    for (s32 i = 0; stg_walk_next() == 0; i++) {
        f32 p[3];
        obj_uv_pos_get(p);
        fn(i, p);
        obj_uv_pos_put(p);
    }
}
/* Shifts every vertex's texture coordinates: fn(i, u, v) changes the rest u and v. */
template <class F> void stg_uv_walk(void* rest, void* shown, F fn)
{
    stg_walk_begin(rest, shown);
    for (s32 i = 0; stg_walk_next() == 0; i++) {
        f32 u, v;
        obj_uv_get(&u, &v);
        fn(i, &u, &v);
        obj_uv_put(&u, &v);
    }
}

/* ---- the creators of the nine designs ---- */

/* design 00 (stages 0x00, 0x09) */
Work* set00_00_set();
Work* set00_01_set();
Work* set00_02_set();
Work* set00_03_set();
Work* set00_04_set();
/* design 01 (stages 0x01, 0x0A) */
Work* set01_00_set();
Work* set01_01_set();
Work* set01_02_set();
Work* set01_03_set();
Work* set01_04_set();
Work* set01_05_set();
/* design 02 (stages 0x02, 0x0B) */
Work* set02_00_set();
Work* set02_02_set();
Work* set02_03_set();
Work* set02_04_set();
Work* set02_05_set();
Work* set02_06_set();
Work* set02_07_set();
/* design 03 (stages 0x03, 0x0C) */
/* The morph block of the stage's figure in the stage's model file, 0 on a stage without. */
u32 set03_morph_adrs();
Work* set03_00_set();
Work* set03_01_set();
Work* set03_02_set();
Work* set03_03_set();
Work* set03_04_set();
Work* set03_05_set();
Work* set03_06_set();
Work* set03_07_set();
Work* set03_09_set();
/* design 04 (stages 0x04, 0x0D) */
Work* set04_00_set();
Work* set04_01_set();
Work* set04_02_set();
Work* set04_03_set();
Work* set04_04_set();
Work* set04_05_set();
Work* set04_06_set();
/* Walks a flowing surface's rest model to its shown one, moving each vertex's v by dv. */
void set04_uv_walk(Work* wk, f32 dv);
/* The second flowing surface's frame. */
void set04_06_main(Work* wk);
Work* set04_07_set();
/* design 05 (stages 0x05, 0x0E) */
Work* set05_00_set();
Work* set05_01_set();
Work* set05_03_set();
Work* set05_04_set();
Work* set05_05_set();
Work* set05_06_set();
/* design 06 (stages 0x06, 0x0F) */
Work* set06_00_set();
Work* set06_01_set();
Work* set06_02_set();
/* The time the clock prop shows: the build's own clock, hour 0-23 and minute 0-59. */
void set06_02_time(s32* hour, s32* minute);
Work* set06_04_set();
/* design 07 (stages 0x07, 0x10) */
Work* set07_00_set();
Work* set07_01_set();
Work* set07_02_set();
/* design 08 (stage 0x08) and its extras on other designs */
Work* set08_00_set();
Work* set08_01_set();
Work* set08_02_set();
Work* set08_03_set();
Work* set08_04_set();
Work* set08_05_set();
Work* set08_06_set();
Work* set08_07_set();
Work* set08_08_set();
Work* set08_0a_set();
Work* set08_0b_set();
/* The x where the line from the camera eye through breakable block n (0-3) of stage 8
   meets the plane z = 0, and the block's height. */
void set08_00_cross_get(f32* x, f32* height, s32 n);
} /* namespace GAME_NS */
