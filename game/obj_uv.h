/* Walking and editing a model's vertices and materials in place: texture coordinates that
   move, rippling surfaces, tinted materials, saved and restored material words. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
/* The walk over a source and a destination model of the same layout, in step. */
extern Cptr<u32> uv_src_top, uv_dst_top; /* where the next search starts */
extern Cptr<u32> uv_src, uv_dst;         /* the current full vertex of each */
extern s32 uv_in;                        /* inside a strip */
extern s32 uv_cnt;                       /* records passed in the strip */
extern s32 uv_num;                       /* records in the strip */

s32 obj_uv_begin(void* src, void* dst);
/* 0 with the next full vertex current, -1 at the end of the model. */
s32 obj_uv_next();
void obj_uv_pos_get(f32* out);
void obj_uv_nrm_get(f32* out);
void obj_uv_get(f32* u, f32* v);
void obj_uv_pos_put(const f32* p);
void obj_uv_nrm_put(const f32* n);
void obj_uv_put(const f32* u, const f32* v);
void obj_uv_col_put(const u32* color);
void obj_vtx_count(void* model, s32* count);

/* Every vertex of dst takes src's texture coordinates moved by (du, dv); nothing when either
   model is missing. */
void obj_uv_drift(void* src, void* dst, f32 du, f32 dv);

void obj_uv_clear(void* model);
void obj_mat_count(void* model, s32* count);
void obj_mat_save(const void* model, u32* out);
void obj_mat_load(void* model, const u32* in);
void obj_argb_set(void* model, f32 a, f32 r, f32 g, f32 b);
} /* namespace GAME_NS */
