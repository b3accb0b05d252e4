/* The screens' model files and their textures, shared by both builds' screen loads. A model
   file (a head, the model pointers, the models and a table of texture descriptors) lies at a
   fixed address, built for it or moved there by obj_file_reloc; its textures are registered
   from a common-texture offset. No file is trusted: a model file whose pointers, models or
   texture table do not lie inside it is refused and its screen draws without it. The packed
   pictures a screen unpacks stay inside the area they are unpacked to. */
#include "game/tex_load.h"

#include "game/am_load.h"
#include "game/pl_char.h"
#include "game/system.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR Cptr<ModelFile> obj_stg, obj_efky, obj_dm00, obj_dm01, obj_dm02, obj_dm04, obj_dm05,
    obj_dm06, obj_dm07, obj_dm08, obj_dm09, obj_dm0a, obj_dm0b, obj_dm0c, obj_dm0d, obj_dm0f,
    obj_dm10, obj_dm11, obj_dm12;
GAME_VAR u32 obj_col_buff[4];

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

static void wr32(u8* p, u32 v)
{
    memcpy(p, &v, 4);
}

static u16 rd16(const u8* p)
{
    u16 v;
    memcpy(&v, p, 2);
    return v;
}

static u32 adrs_of(const void* p)
{
    return Cptr<void>::narrow(p);
}

/* What is wrong with the model file of size bytes at f whose addresses are off by d (0 for
   a file in place), or null when it is whole: the model table, each model with its groups
   and the texture table lie inside it, the texture table ends inside it and no group names
   a texture past that end. *tex_cnt gets the number of textures. */
static const char* model_file_bad(const u8* f, u32 size, u32 d, u32* tex_cnt)
{
    const u64 base = adrs_of(f), end = base + size;
    if (size < 16) return "it is shorter than its head";
    const s32 cnt = (s32)rd32(f + 4);
    if (cnt < 0 || 16 + 4 * (u64)cnt > size) return "its model count passes the file";
    const u64 tbl = (u32)(rd32(f + 8) + d);
    if (tbl < base || tbl >= end) return "its texture table lies outside the file";
    u32 n = 0;
    for (u64 t = tbl;; t += 16, n++) {
        if (t + 2 > end) return "its texture table has no end";
        if (rd16(CADDR(u8, t)) == 0) break;
        if (t + 16 > end) return "its texture table has no end";
    }
    for (s32 i = 0; i < cnt; i++) {
        const u64 m = (u32)(rd32(f + 16 + 4 * i) + d);
        if (m < base || m + 24 > end) return "a model lies outside the file";
        if (m & 3) return "a model lies off a word boundary";
        if ((s32)rd32(CADDR(u8, m)) < 0) continue; /* a model the library skips */
        for (u64 g = m + 24;;) {
            if (g + 4 > end) return "the groups of a model pass the file";
            const u8* gp = CADDR(u8, g);
            if (rd32(gp) == 0) break;
            if (g + 80 > end) return "the groups of a model pass the file";
            const s32 tex = (s32)rd32(gp + 32);
            if (tex >= 0 && (u32)tex >= n) return "a group names a texture past the table";
            g += 80 + (u64)rd32(gp + 76);
        }
    }
    *tex_cnt = n;
    return nullptr;
}

/* A model file refused: named by the disc file read there when that is known. */
static void model_file_log(u32 adrs, const char* why)
{
    u32 start = 0;
    if (const char* name = load_name_of(adrs, &start); name && start == adrs)
        host_log("load: the model file %s (at %08X): %s", name, adrs, why);
    else
        host_log("load: the model file at %08X: %s", adrs, why);
}

s32 obj_file_reloc(void* file, u32 tex_base, u32 size)
{
    /* Textures from a file that was read empty: its read said so. */
    if (load_empty(tex_base)) return 0;
    u8* f = static_cast<u8*>(file);
    const u32 base = adrs_of(f);
    u32 n = 0;
    const u32 d = f && size >= 16 ? base - (rd32(f) - 16) : 0;
    const char* why = f ? model_file_bad(f, size, d, &n) : "there is none";
    u8* tex = why ? nullptr : CADDR(u8, rd32(f + 8) + d);
    const u32 move = n ? tex_base - rd32(tex + 8) : 0;
    /* The textures' data must lie in their own file when what was read there is known. */
    const u32 tex_size = load_size_get(tex_base);
    for (u32 k = 0; !why && tex_size && k < n; k++) {
        const u8* e = tex + 16 * k;
        const u32 src = rd32(e + 8) + move;
        const u32 need = nl_tex_source_size((rd32(e + 4) >> 8) & 0xFF, rd16(e), rd16(e + 2));
        if (src - tex_base >= tex_size || (u64)(src - tex_base) + need > tex_size)
            why = "a texture lies outside its texture file";
    }
    if (why) {
        model_file_log(base, why);
        return 0;
    }
    wr32(f, base + 16);
    wr32(f + 8, rd32(f + 8) + d);
    const s32 cnt = (s32)rd32(f + 4);
    for (s32 i = 0; i < cnt; i++) wr32(f + 16 + 4 * i, rd32(f + 16 + 4 * i) + d);
    for (u32 k = 0; k < n; k++) wr32(tex + 16 * k + 8, rd32(tex + 16 * k + 8) + move);
    return 1;
}

/* The model file at adrs when it lies there whole (built for there or moved there), else
   null (logged). *tex_cnt gets its number of textures. */
u8* obj_file_get(u32 adrs, u32* tex_cnt)
{
    u8* f = CADDR(u8, adrs);
    const u32 size = load_size_get(adrs);
    const char* why = size == 0              ? "nothing was read there"
                      : size < 16            ? "it is shorter than its head"
                      : rd32(f) != adrs + 16 ? "it was built for another address"
                                             : model_file_bad(f, size, 0, tex_cnt);
    if (!why) return f;
    model_file_log(adrs, why);
    return nullptr;
}

void* obj_model(const ModelFile* file, s32 n)
{
    if (!file || n < 0 || n >= file->model_cnt) return nullptr;
    return CADDR(void, rd32(reinterpret_cast<const u8*>(file) + 16 + 4 * n));
}

void obj_tex_load(s32 offset, Cptr<ModelFile>* list, void* file)
{
    u32 n = 0;
    u8* f = obj_file_get(adrs_of(file), &n);
    *list = reinterpret_cast<ModelFile*>(f);
    if (!f) return;
    nlSetCommonTextureOffset(offset);
    const ModelFile* mf = *list;
    for (s32 i = 0; i < mf->model_cnt; i++)
        nlObjPutLoadTexture(obj_model(mf, i), CADDR(const NlTexDesc, mf->tex_tbl));
}

/* A screen's model file at adrs registered, its textures' data read to tex: a texture file
   that was read empty (its read said so) leaves nothing registered and the list null. */
void obj_tex_reg(s32 offset, Cptr<ModelFile>* list, u32 adrs, u32 tex)
{
    if (load_empty(tex)) {
        *list = nullptr;
        return;
    }
    obj_tex_load(offset, list, CADDR(void, adrs));
}

/* Texture n of the model file at adrs, or null when the file or the texture is not there. */
NlTexDesc* obj_model_tex(u32 adrs, s32 n)
{
    u32 cnt = 0;
    u8* f = obj_file_get(adrs, &cnt);
    if (!f || n < 0 || (u32)n >= cnt) return nullptr;
    return CADDR(NlTexDesc, rd32(f + 8) + 16 * (u32)n);
}

/* Unpacks avail bytes of word LZ at src to dst, no further than dst's area nor into src;
   the bytes written, 0 (logged) when the data is bad. */
u32 tex_unpack(u32 src, u32 avail, u32 dst, const char* what)
{
    if (load_empty(src)) return 0; /* its read said so */
    u32 end = load_area_end(dst);
    if (src > dst && src < end) end = src;
    const u32 n = lz_unpack16(CADDR(const void, src), CADDR(void, dst), end - dst, avail);
    if (!n) host_log("load: %s does not unpack", what);
    return n;
}

void obj_tex_unpack(s32 n, const void* src, u32 avail, void* file)
{
    if (const NlTexDesc* t = obj_model_tex(adrs_of(file), n))
        tex_unpack(adrs_of(src), avail, t->source, "a texture's picture");
}

/* The packed material colour of a group, as the library packs a colour vector. */
static u32 col_pack(const u8* g)
{
    u32 c = 0;
    for (int k = 0; k < 4; k++) {
        f32 v;
        memcpy(&v, g + 44 + 4 * k, 4);
        const u32 b = v >= 1.0f ? 255 : v > 0.0f ? (u32)(v * 255.0f + 0.5f) : 0;
        c = c << 8 | b;
    }
    return c;
}

/* Keeps the material colour (the first group's) of the list's first four models. */
void obj_col_get(const ModelFile* list)
{
    for (s32 i = 0; i < 4; i++) {
        const u8* m = static_cast<const u8*>(obj_model(list, i));
        obj_col_buff[i] = m && rd32(m + 24) != 0 ? col_pack(m + 24) : 0xFFFFFFFFu;
    }
}

/* Gives every group of a model the kept colour n. */
void obj_col_set(void* model, s32 n)
{
    GAME_ASSERT(n >= 0 && n < 4);
    if (!model || n < 0 || n >= 4) return;
    const u32 c = obj_col_buff[n];
    const u64 ma = adrs_of(model);
    if ((s32)rd32(static_cast<u8*>(model)) < 0) return;
    for (u64 g = ma + 24; g + 80 <= MAIN_RAM_TOP && rd32(CADDR(u8, g)) != 0;) {
        u8* gp = CADDR(u8, g);
        for (int k = 0; k < 4; k++) {
            const f32 v = (f32)((c >> (24 - 8 * k)) & 0xFF) / 255.0f;
            memcpy(gp + 44 + 4 * k, &v, 4);
        }
        g += 80 + (u64)rd32(gp + 76);
    }
}

/* Picture k of a player's face-picture set: a table of u32 offsets from the set's start,
   all inside the file that was put there. *avail gets the bytes from the picture to the
   file's end. */
u32 face_pic_get(const PlayerWork* p, s32 k, u32* avail)
{
    const u8* set = p->pic_set;
    if (!set) return 0;
    u32 size = load_size_get(adrs_of(set));
    if (size > FACE_SIZE) size = FACE_SIZE;
    const u32 off = size >= 4 * (u32)(k + 1) ? rd32(set + 4 * k) : 0;
    if (off < 4 * (u32)(k + 1) || off >= size) {
        host_log("load: face picture %d of player %d lies outside its set", k, p->slot);
        return 0;
    }
    *avail = size - off;
    return adrs_of(set) + off;
}

/* Where each player slot's pictures sit among the gauge's and the presentation's textures,
   and the face row a player's entry byte picks. */
const u8 pl_pic_pos[PL_MAX] = {0, 3, 1, 4, 2, 5};
const u8 pl_pic_tbl[3] = {1, 0, 3};

void gauge_face_set(u32 pol, const char* what)
{
    constexpr u32 UNPACK_ADRS = 0x0CE60000;
    for (s32 i = 0; i < PL_MAX; i++) {
        const PlayerWork* p = &pl_work[i];
        const u8 c = p->kind;
        const s32 k = Sys->region && (c == 0x10 || c == 0x1C || c == 0x1E || c == 0x1F ||
                                      c == 0x21 || c == 0x26 || c == 0x3A)
                          ? 3
                          : 0;
        u32 avail = 0;
        const u32 src = face_pic_get(p, k, &avail);
        if (!src || !tex_unpack(src, avail, UNPACK_ADRS, what)) continue;
        const u32 row = pl_pic_tbl[p->entry_st < 3 ? p->entry_st : 0];
        face_row_set(obj_model_tex(pol, pl_pic_pos[i]), UNPACK_ADRS + 2048 * row);
        face_row_set(obj_model_tex(pol, pl_pic_pos[i] + PL_MAX), UNPACK_ADRS + 0x1000);
    }
}

/* Copies 2048 bytes of the unpacked face picture into a texture's data. */
void face_row_set(const NlTexDesc* t, u32 src)
{
    if (!t || t->source < 0x0C000000 || (u64)t->source + 2048 > load_area_end(t->source)) return;
    memmove(CADDR(void, t->source), CADDR(const void, src), 2048);
}

void obj_list_clear()
{
    Cptr<ModelFile>* const lists[] = {
        &obj_stg,  &obj_efky, &obj_dm00, &obj_dm01, &obj_dm02, &obj_dm04, &obj_dm05,
        &obj_dm06, &obj_dm07, &obj_dm08, &obj_dm09, &obj_dm0a, &obj_dm0b, &obj_dm0c,
        &obj_dm0d, &obj_dm0f, &obj_dm10, &obj_dm11, &obj_dm12,
    };
    for (Cptr<ModelFile>* l : lists) *l = nullptr;
}
} /* namespace GAME_NS */
