/* What the battle effects and the stage objects share: the model lookup over the loaded
   effect, stage and round-message model files, motion tables, the degree conversion, the
   making of effect objects and their children, and the match record's live counts. */
#pragma once
#include "game/tex_load.h"
#include "game/work.h"

namespace GAME_NS {
/* The model files the lookup knows. */
enum {
    EF_TBL_EFKY, /* obj_efky: the common effect models */
    EF_TBL_STG,  /* obj_stg: the current stage's models */
    EF_TBL_DM00, /* obj_dm00: the round-message models */
    EF_TBL_MAX,
};
enum { EF_TBL_MODELS = 1024 }; /* entries the check looks at; those past it are refused */

/* Checks the model table of a file just placed at file (size bytes read there, 0 when not
   known): the count, each entry inside the file, on a word boundary, with room for a model
   head. Entries that fail are refused by the lookup from then on; one log line names them.
   Called by TexLoad each time it places one of the three files. */
void ef_model_table_check(s32 tbl, const ModelFile* file, u32 size);
/* Model n of a table, or null: no file, n past the count, or an entry the check refused.
   Each table logs its first refusal after being placed. A null model draws nothing; the
   object that holds it runs on. */
void* ef_model_get(s32 tbl, s32 n);
void* efky_obj(s32 n);
void* stg_obj(s32 n);
void* dm00_obj(s32 n);
/* The table's model number of a model pointer, or -1 (for the tests' recorder). */
s32 ef_model_no(s32 tbl, const void* model);

/* A motion table key: from frame on, the value moves toward the next key's value. */
struct MotionKey { /* 8 bytes */
    /*0x0*/ s32 frame;
    /*0x4*/ f32 value;
};
static_assert(sizeof(MotionKey) == 8);

/* The value of a motion table of n keys at frame: linear between the key under *cursor
   and the next, the cursor stepping once frame reaches the next key; the last key's value
   holds past it. */
f32 get_motion(const MotionKey* tbl, s32 n, u8* cursor, s32 frame);
template <s32 N> f32 get_motion(const MotionKey (&tbl)[N], u8* cursor, s32 frame)
{
    return get_motion(tbl, N, cursor, frame);
}

/* Degrees as a 16-bit angle: degrees x 65536 / 360 + 0.5, truncated, AND 0xFFFF. */
s32 ef_deg_ang(f32 deg);

/* An effect record from the pool, appended to list (work_get, or work_get2 with reserve
   set), with the routine given, null when the pool refuses. */
Work* ef_work_get(u8 list, WorkFn* routine, bool reserve = false);
/* A shown child on the master's list, drawn from the master's matrix. */
Work* ef_child_get(Work* master, WorkFn* routine);
void ef_fade_set(Work* wk, f32 f); /* all three fade colours */
void ef_scale_set(Work* wk, f32 x, f32 y, f32 z);

/* The live hit-mark and burst counts of the match record, read as signed bytes. */
s32 hit_mark_cnt_get();
void hit_mark_cnt_add(s32 d);
s32 burst_cnt_get();
void burst_cnt_add(s32 d);

/* The hit-mark family and the flashes. */
Work* hitmark_set(const f32* pos, s32 facing, s32 type, s32 arg);
Work* hitmark_set1(const f32* pos, s32 facing, s32 type, s32 arg);
Work* hit_mark_set(Work* obj, const f32* ofs, s32 type);
Work* hit_mark_set1(Work* obj, const f32* ofs, s32 type);
Work* catch_hit_mark_set(Work* p, const f32* ofs);
Work* hit_mark_burst_set(const f32* pos, s32 type, s32 arg, u8 list);
Work* hit_burst_set(const f32* pos, s32 unused, u8 list);
Work* puff_set(Work* obj, s32 kind);
Work* puff_ef_set(Work* obj, s32 kind);
} /* namespace GAME_NS */
