/* What the battle effects and the stage objects share. The model lookup keeps, for each of
   the three model files they draw from, what the check found when the file was placed: a
   file is trusted no further than its table, so a model number past the count or an entry
   that points outside the file or off a word boundary gives no model, and the effect that
   asked runs on without drawing. */
#include "game/ef_com.h"

#include "game/am_load.h"
#include "game/vs_sys.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
struct EfModelTbl {                /* 152 bytes */
    /*0x00*/ Cptr<ModelFile> file; /* the file the check saw */
    /*0x04*/ u32 size;             /* bytes read there; 0 unknown */
    /*0x08*/ s32 cnt;              /* models the lookup hands out */
    /*0x0C*/ u32 cnt_word;         /* the count word the check read */
    /*0x10*/ u8 logged;            /* a refusal was logged since the check */
    /*0x11*/ u8 pad[7];
    /*0x18*/ u32 bad[EF_TBL_MODELS / 32]; /* entries refused by the check */
};
static_assert(sizeof(EfModelTbl) == 0x18 + EF_TBL_MODELS / 8);

static GAME_VAR EfModelTbl ef_model_tbl[EF_TBL_MAX];

static const char* const ef_tbl_name[EF_TBL_MAX] = {"effect", "stage", "round-message"};

static Cptr<ModelFile>* ef_tbl_file(s32 tbl)
{
    switch (tbl) {
    case EF_TBL_EFKY:
        return &obj_efky;
    case EF_TBL_STG:
        return &obj_stg;
    default:
        return &obj_dm00;
    }
}

static u32 ef_rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

/* The effect models whose texture coordinates the effects rewrite from a copy: the first
   of each pair from the second, walking both in step. */
static const u16 ef_uv_pair_tbl[][2] = {
    {25, 26},   {29, 30},   {80, 81}, {86, 87}, {99, 103},  {101, 102}, {104, 105},
    {106, 107}, {167, 168}, {71, 72}, {74, 75}, {165, 166}, {77, 78},   {79, 140},
};

/* 1 when the models at a and b (inside [lo, hi)) have the same groups, strips and vertex
   records, so that a walk over one steps over the other. */
static bool ef_layout_same(u64 a, u64 b, u64 lo, u64 hi)
{
    auto in = [&](u64 p, u64 n) { return p >= lo && p + n <= hi; };
    u64 ga = a + 24, gb = b + 24;
    for (;;) {
        if (!in(ga, 4) || !in(gb, 4)) return false;
        const u32 pa = ef_rd32(CADDR(u8, ga)), pb = ef_rd32(CADDR(u8, gb));
        if (pa == 0 || pb == 0) return pa == pb;
        if (!in(ga, 80) || !in(gb, 80)) return false;
        const u32 size = ef_rd32(CADDR(u8, ga + 76));
        if (size != ef_rd32(CADDR(u8, gb + 76)) || !in(ga + 80, size) || !in(gb + 80, size))
            return false;
        const u64 end = ga + 80 + size;
        for (u64 p = ga + 80, d = gb - ga; p + 8 <= end;) {
            const u32 flag = ef_rd32(CADDR(u8, p)), cnt = ef_rd32(CADDR(u8, p + 4));
            if (flag != ef_rd32(CADDR(u8, p + d)) || cnt != ef_rd32(CADDR(u8, p + d + 4)))
                return false;
            if ((s32)flag <= 0 || (s32)cnt < 0) break;
            u64 n = flag & 0x10 ? cnt : (u64)cnt * 3;
            for (p += 8; n > 0 && p + 8 <= end; n--) {
                const u32 w = ef_rd32(CADDR(u8, p));
                if ((w & 1) != (ef_rd32(CADDR(u8, p + d)) & 1)) return false;
                p += w & 1 ? 32 : 8;
            }
            if (n > 0 || p > end) return false;
        }
        ga = end;
        gb += 80 + size;
    }
}

void ef_model_table_check(s32 tbl, const ModelFile* file, u32 size)
{
    if (tbl < 0 || tbl >= EF_TBL_MAX) return;
    EfModelTbl& t = ef_model_tbl[tbl];
    memset(&t, 0, sizeof t);
    t.file = const_cast<ModelFile*>(file);
    t.size = size;
    if (!file) return;
    const u8* f = reinterpret_cast<const u8*>(file);
    const u64 base = Cptr<void>::narrow(f);
    const u64 end = size ? base + size : 0;
    t.cnt_word = ef_rd32(f + 4);
    s32 cnt = (s32)t.cnt_word;
    if (cnt < 0) cnt = 0;
    if (end && 16 + 4 * (u64)cnt > size) cnt = size < 16 ? 0 : (s32)((size - 16) / 4);
    if (cnt > EF_TBL_MODELS) cnt = EF_TBL_MODELS;
    t.cnt = cnt;
    s32 bad = 0, first = -1;
    for (s32 i = 0; i < cnt; i++) {
        const u64 m = ef_rd32(f + 16 + 4 * i);
        const bool ok = (m & 3) == 0 && (!end || (m >= base + 16 && m + 24 <= end));
        if (ok) continue;
        t.bad[i >> 5] |= 1u << (i & 31);
        if (first < 0) first = i;
        bad++;
    }
    if (bad)
        host_log("models: %d entries of the %s model table at %08X (the first %d) lie outside "
                 "the file or off a word boundary",
                 bad, ef_tbl_name[tbl], (u32)base, first);
    if (tbl != EF_TBL_EFKY || !end) return;
    /* A copy pair of two layouts would walk one model past the other: neither is used. */
    for (const u16* pr : ef_uv_pair_tbl) {
        const s32 a = pr[0], b = pr[1];
        if (a >= cnt || b >= cnt || (t.bad[a >> 5] & 1u << (a & 31)) ||
            (t.bad[b >> 5] & 1u << (b & 31)))
            continue;
        if (ef_layout_same(ef_rd32(f + 16 + 4 * a), ef_rd32(f + 16 + 4 * b), base, end)) continue;
        t.bad[a >> 5] |= 1u << (a & 31);
        t.bad[b >> 5] |= 1u << (b & 31);
        host_log("models: the effect models %d and %d differ in layout; neither is drawn", a, b);
    }
}

void* ef_model_get(s32 tbl, s32 n)
{
    if (tbl < 0 || tbl >= EF_TBL_MAX) return nullptr;
    const ModelFile* file = *ef_tbl_file(tbl);
    if (!file) return nullptr;
    EfModelTbl& t = ef_model_tbl[tbl];
    const u8* f = reinterpret_cast<const u8*>(file);
    /* A file put there by other means, or another file over the checked one, is checked
       when first used. */
    if (t.file.get() != file || t.cnt_word != ef_rd32(f + 4))
        ef_model_table_check(tbl, file, load_size_get(Cptr<void>::narrow(f)));
    const char* why = nullptr;
    u32 m = 0;
    if (n < 0 || n >= t.cnt) {
        why = "past its count";
    } else {
        m = ef_rd32(f + 16 + 4 * n);
        const u64 base = Cptr<void>::narrow(f);
        if ((t.bad[n >> 5] & 1u << (n & 31)) || (m & 3) ||
            (t.size && (m < base + 16 || (u64)m + 24 > base + t.size)))
            why = "a bad entry";
    }
    if (!why) return CADDR(void, m);
    if (!t.logged) {
        t.logged = 1;
        host_log("models: no model %d in the %s model file (%d models): %s", n, ef_tbl_name[tbl],
                 t.cnt, why);
    }
    return nullptr;
}

void* efky_obj(s32 n)
{
    return ef_model_get(EF_TBL_EFKY, n);
}

void* stg_obj(s32 n)
{
    return ef_model_get(EF_TBL_STG, n);
}

void* dm00_obj(s32 n)
{
    return ef_model_get(EF_TBL_DM00, n);
}

s32 ef_model_no(s32 tbl, const void* model)
{
    if (!model || tbl < 0 || tbl >= EF_TBL_MAX) return -1;
    const ModelFile* file = *ef_tbl_file(tbl);
    const EfModelTbl& t = ef_model_tbl[tbl];
    if (!file || t.file.get() != file) return -1;
    const u32 a = Cptr<void>::narrow(model);
    for (s32 i = 0; i < t.cnt; i++)
        if (ef_rd32(reinterpret_cast<const u8*>(file) + 16 + 4 * i) == a) return i;
    return -1;
}

f32 get_motion(const MotionKey* tbl, s32 n, u8* cursor, s32 frame)
{
    if (n <= 0) return 0.0f;
    const s32 c = *cursor;
    if (c + 1 >= n) return tbl[n - 1].value;
    const MotionKey& k0 = tbl[c];
    const MotionKey& k1 = tbl[c + 1];
    if (frame >= k1.frame) {
        (*cursor)++;
        return k1.value;
    }
    return (f32)(frame - k0.frame) * (k1.value - k0.value) / (f32)(k1.frame - k0.frame) + k0.value;
}

s32 ef_deg_ang(f32 deg)
{
    /* The degrees keep their fraction: an interpolated angle turns smoothly. */
    return (s32)(deg * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

Work* ef_work_get(u8 list, WorkFn* routine, bool reserve)
{
    Work* wk = reserve ? work_get2(nullptr, list, 1) : work_get(nullptr, list, 1);
    if (!wk) return nullptr;
    wk->routine = routine;
    return wk;
}

Work* ef_child_get(Work* master, WorkFn* routine)
{
    Work* wk = ef_work_get(master->list_no, routine);
    if (!wk) return nullptr;
    wk->parent_matrix = &master->matrix;
    wk->disp_on = 1;
    return wk;
}

void ef_fade_set(Work* wk, f32 f)
{
    wk->fade_col[0] = wk->fade_col[1] = wk->fade_col[2] = f;
}

void ef_scale_set(Work* wk, f32 x, f32 y, f32 z)
{
    wk->scale[0] = x;
    wk->scale[1] = y;
    wk->scale[2] = z;
}

s32 hit_mark_cnt_get()
{
    return (s8)vs_sys_work.hit_mark_cnt;
}

void hit_mark_cnt_add(s32 d)
{
    vs_sys_work.hit_mark_cnt = (u8)(vs_sys_work.hit_mark_cnt + d);
}

s32 burst_cnt_get()
{
    return (s8)vs_sys_work.burst_cnt;
}

void burst_cnt_add(s32 d)
{
    vs_sys_work.burst_cnt = (u8)(vs_sys_work.burst_cnt + d);
}
} /* namespace GAME_NS */
