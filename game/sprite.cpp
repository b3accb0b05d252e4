/* The sprite layer and the palette store.

   A character's sprite data are a frame table (u32 offsets from the table to frame records:
   a u16 cell count, then per cell s16 x step, s16 y step, u16 flags, u16 tile number) and a
   tile table (u32 offsets from the table to tiles: visible width and height, stored width
   and height in 8-pixel units, then the byte-LZ packed 4-bit pixels, stored w x h x 32
   bytes in the twiddled order). Each frame the cells of the displayed objects are unpacked
   into 32 x 32 textures of one tile page while the other page is drawn; a fighter's frames
   may instead be loaded once into a sprite set of its slot. Every offset, count and size of
   the data is checked against its block and the unpack area before it is used. */
#include "game/sprite.h"

#include "game/data_block.h"
#include "game/disp.h"
#include "game/system.h"

#include <cmath>
#include <cstring>

namespace GAME_NS {
GAME_VAR ColWork col_work[COL_WORK_MAX];
GAME_VAR u8 sprite_keep_flag, tex_req_flag, tex_req_no;
GAME_VAR u8 spr_layer_b[3];
GAME_VAR s32 spr_frame_cnt, tile_load_top, tile_disp_top, tile_cnt;
GAME_VAR TileRec tile_buff[2 * TILE_PAGE];
GAME_VAR s32 spr_list_type;
GAME_VAR u32 spr_attr;
GAME_VAR s16 spr_set_tex_cnt[PL_MAX];
GAME_VAR s32 spr_set_size[PL_MAX];
/* The frames of each slot's set that hold all their cells. */
static GAME_VAR s32 spr_set_frames[PL_MAX];
static GAME_VAR u16 cell_no_buff[SPR_SET_TEX];
static GAME_VAR u16 col_send_buff[COL_WORK_MAX][16];

enum {
    TILE_ENTRIES = 2 * TILE_PAGE,
    TEX_4BPP = 0x0502,    /* 4-bit palette indices, twiddled */
    SPR_TEX_LIST = 0xC00, /* the tile pages' descriptors in the unpack area */
};

static const f32 prio_z_tbl[PRIO_MAX] = {15, 17, 19, 21, 23, 25, 27, 29,
                                         10, 11, 12, 13, 30, 31, 32, 33};

static u16 rd16(const u8* p)
{
    u16 v;
    memcpy(&v, p, 2);
    return v;
}

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

/* ---- the sprite data -------------------------------------------------------------------- */

/* One cell of a frame record with its tile. */
struct SprCell {
    s16 dx, dy;
    u16 flags, tile;
    u8 vis_w, vis_h, w, h; /* 8-pixel units */
    const u8* packed;
    u32 avail; /* packed bytes up to the end of the tile table's block */
};

/* The cells of one frame, read one by one. */
struct FrameWalk {
    const u8* cell;
    u32 n, k;
    u32 block; /* the frame table's block, for the log */
    const u8* tiles;
    u32 tiles_len, tiles_block;
};

/* Bytes of a tile's unpacked pixels. */
static u32 tile_bytes(const SprCell& c)
{
    return 32u * c.w * c.h;
}

/* false (logged) when the frame lies outside its table; a count of cells past the table's
   block is cut to the cells it holds. */
static bool frame_walk(const Work* wk, u32 no, FrameWalk* fw)
{
    static const char* const bad = "sprite: a frame lies outside its frame table";
    const u8* tbl = wk->frame_tbl;
    const DataBlock b = data_block(wk->frame_tbl.addr());
    const u32 len = b.end - wk->frame_tbl.addr();
    fw->n = fw->k = 0;
    fw->block = b.start;
    if (!tbl || 4ull * no + 4 > len) {
        data_fault(bad, b.start);
        return false;
    }
    const u32 off = rd32(tbl + 4 * no);
    if ((u64)off + 2 > len) {
        data_fault(bad, b.start);
        return false;
    }
    u32 n = rd16(tbl + off);
    const u32 fit = (len - off - 2) / 8;
    if (n > fit) {
        data_fault("sprite: a frame's cells run past its frame table", b.start);
        n = fit;
    }
    fw->cell = tbl + off + 2;
    fw->n = n;
    const DataBlock t = data_block(wk->tile_tbl.addr());
    fw->tiles = wk->tile_tbl;
    fw->tiles_len = t.end - wk->tile_tbl.addr();
    fw->tiles_block = t.start;
    return true;
}

/* The next cell whose tile lies inside its tile table; false after the last. */
static bool frame_next(FrameWalk* fw, SprCell* c)
{
    static const char* const bad = "sprite: a cell names a tile outside its tile table";
    while (fw->k < fw->n) {
        const u8* p = fw->cell + 8 * fw->k++;
        c->dx = (s16)rd16(p);
        c->dy = (s16)rd16(p + 2);
        c->flags = rd16(p + 4);
        c->tile = rd16(p + 6);
        if (!fw->tiles || 4ull * c->tile + 4 > fw->tiles_len) {
            data_fault(bad, fw->tiles_block);
            continue;
        }
        const u32 off = rd32(fw->tiles + 4 * c->tile);
        if ((u64)off + 4 > fw->tiles_len) {
            data_fault(bad, fw->tiles_block);
            continue;
        }
        const u8* h = fw->tiles + off;
        c->vis_w = h[0];
        c->vis_h = h[1];
        c->w = h[2];
        c->h = h[3];
        if (!c->w || !c->h) {
            data_fault("sprite: a tile has no pixels", fw->tiles_block);
            continue;
        }
        c->packed = h + 4;
        c->avail = fw->tiles_len - off - 4;
        return true;
    }
    return false;
}

/* Unpacks a cell's pixels; broken packed data leave the cell's bytes 0 (transparent). */
static void tile_unpack(const FrameWalk& fw, const SprCell& c, u32 dst)
{
    const u32 n = tile_bytes(c);
    u8* out = CADDR(u8, dst);
    if (lz_unpack(c.packed, n, out, c.avail) != n) {
        data_fault("sprite: a tile's packed pixels are broken", fw.tiles_block);
        memset(out, 0, n);
    }
}

/* The palette row of a cell. */
static s32 cell_pal(const Work* wk, const SprCell& c)
{
    return ((wk->pal_ofs ? wk->pal_no : 0) + (c.flags >> 4)) & 63;
}

/* How a cell's pixels divide into textures. The stored pixels are a twiddled rectangle of
   square groups along its longer side; each texture is one aligned square of the size that
   the shorter side allows, and its s * s / 2 bytes lie together in the twiddled order. */
struct TileShape {
    u32 size;  /* 8, 16 or 32 */
    u32 n;     /* textures */
    u32 rows;  /* of the cell */
    u32 group; /* textures along a group's side */
    bool side; /* groups side by side (the cell is wider than high), else stacked */
};

static TileShape tile_shape(u32 w, u32 h)
{
    const auto px = [](u32 u) -> u32 { return u >= 4 ? 32 : u >= 2 ? 16 : 8; };
    TileShape t;
    t.side = h < w;
    t.size = px(t.side ? h : w);
    t.rows = h * 8 / t.size;
    t.group = t.side ? t.rows : w * 8 / t.size;
    t.n = 32 * w * h / (t.size * t.size / 2);
    return t;
}

/* The bits 0, 2, 4 ... of i packed together. */
static u32 even_bits(u32 i)
{
    u32 r = 0;
    for (u32 b = 0; i >> (2 * b); b++) r |= ((i >> (2 * b)) & 1) << b;
    return r;
}

/* Column and row (from the top) of texture j of a cell: in the twiddled order within its
   group, the row taking the low bit. */
static void tile_place(const TileShape& t, u32 j, u32* col, u32* row)
{
    const u32 g2 = t.group * t.group;
    const u32 grp = j / g2, i = j % g2;
    const u32 r = even_bits(i), c = even_bits(i >> 1);
    *col = t.side ? grp * t.group + c : c;
    *row = t.side ? r : grp * t.group + r;
}

/* ---- set-up and the palette upload -------------------------------------------------------- */

void sprite_init()
{
    data_fault_reset();
    if (sprite_keep_flag) return;
    spr_frame_cnt = 0;
    tile_load_top = TILE_PAGE_A;
    tile_disp_top = TILE_PAGE_B;
    tile_cnt = 0;
    memset(tile_buff, 0, sizeof tile_buff);
    /* The palette list of the tile entries (all row 0), then their descriptors. */
    memset(CADDR(void, SPR_UNPACK_ADRS), 0, 4 * TILE_ENTRIES);
    NlTexDesc* d = CADDR(NlTexDesc, SPR_UNPACK_ADRS + SPR_TEX_LIST);
    for (int i = 0; i < TILE_ENTRIES; i++) d[i] = {32, 32, TEX_4BPP, SPR_UNPACK_ADRS, 0};
    memset(&d[TILE_ENTRIES], 0xFF, sizeof d[0]);
    nlSetCommonTextureOffset(TILE_PAGE_A);
    nlSpriteLoadTexture(d, CADDR(const s32, SPR_UNPACK_ADRS));
    nlSetCommonTextureOffset(0);
    spr_list_type = 2;
    spr_attr = 0x400;
}

void col_set(const u16* colours, s32 first, s32 n)
{
    for (s32 i = 0; i < n && first + i < COL_WORK_MAX; i++) {
        if (first + i < 0) continue;
        memcpy(col_work[first + i].col, colours + 16 * i, sizeof col_work[0].col);
        col_work[first + i].flag = 1;
    }
}

/* A colour at half brightness, its alpha kept. */
static u16 col_half(u16 k)
{
    return (u16)((k & 0xF000) | ((k >> 1) & 0x0770) | ((k >> 1) & 7));
}

void col_send()
{
    if (!Sys->task_skip && !Sys->pause_flag) spr_frame_cnt++;
    const s32 k = Sys->task_skip + spr_frame_cnt;
    tile_load_top = (k & 1) ? TILE_PAGE_B : TILE_PAGE_A;
    tile_disp_top = (k & 1) ? TILE_PAGE_A : TILE_PAGE_B;
    Sys->spr_cnt = 0;
    memcpy(prio_z, prio_z_tbl, sizeof prio_z);
    tile_cnt = 0;
    nlSetCommonTextureOffset(0);
    for (s32 i = 0; i < COL_WORK_MAX; i++) {
        ColWork& c = col_work[i];
        if (!c.flag) continue;
        u16* out = col_send_buff[i];
        for (int j = 0; j < 16; j++) out[j] = c.flag == 2 ? col_half(c.col[j]) : c.col[j];
        c.flag = 0;
        nlSetPaletteData(c.pal_no * 16, out, c.count < 0 ? 0 : c.count < 16 ? c.count : 16);
    }
}

/* ---- the tile pages --------------------------------------------------------------------- */

/* A cell that finds the page full closes it for the frame: an object whose cells were not
   all filled must not draw the textures that a later object would put in their places. */
static void tile_page_close()
{
    for (s32 i = tile_cnt; i < TILE_PAGE; i++) tile_buff[i] = TileRec{};
    tile_cnt = TILE_PAGE;
}

static const char* const unpack_full = "sprite: a frame's tiles unpack past the unpack area";

s32 sprite_tex_set(Work* wk)
{
    const s32 ref = wk->frame.cell;
    if (ref == -1 || (ref & 0x8000)) return tile_cnt;
    wk->spr.texture = tile_cnt;
    FrameWalk fw;
    if (!frame_walk(wk, (u32)ref & 0x7FFF, &fw)) return tile_cnt;
    u32 pos = 0;
    SprCell c;
    while (frame_next(&fw, &c)) {
        const u32 bytes = tile_bytes(c);
        if (pos + bytes > SPR_UNPACK_SIZE) {
            data_fault(unpack_full, fw.tiles_block);
            break;
        }
        const TileShape t = tile_shape(c.w, c.h);
        if (tile_cnt + (s32)t.n > TILE_PAGE) {
            tile_page_close();
            return -1;
        }
        tile_unpack(fw, c, SPR_UNPACK_ADRS + pos);
        const s32 pal = cell_pal(wk, c);
        for (u32 j = 0; j < t.n; j++) {
            const s32 e = tile_load_top + tile_cnt + (s32)j;
            nlSpriteChangePalette(e, pal);
            nlCommonTextureReloadA(e, SPR_UNPACK_ADRS + pos + j * (t.size * t.size / 2));
            u32 col, row;
            tile_place(t, j, &col, &row);
            tile_buff[tile_cnt + (s32)j] = {(u8)t.size, (u8)(t.n - 1), (u8)col, (u8)(t.rows - row)};
        }
        tile_cnt += (s32)t.n;
        pos += bytes;
    }
    return tile_cnt;
}

/* ---- drawing ---------------------------------------------------------------------------- */

/* Where an object's cells are placed from: the base point, the running offsets and the
   turn of the whole object. */
struct SprOrigin {
    f32 bx, by, rx, ry, co, si;
    u16 rot;
    bool mir;
};

static SprOrigin spr_origin(const Work* wk)
{
    const NlSpriteRec& o = wk->spr;
    SprOrigin g{};
    g.mir = o.flags != 0;
    g.bx = floorf(o.x);
    g.by = floorf(o.y);
    g.co = 1.0f;
    if (o.rotation) {
        f32 px = (s16)wk->spr_pivot[0];
        const f32 py = (s16)wk->spr_pivot[1];
        if (g.mir) px = -px;
        g.bx += px * o.scale_x;
        g.by += py * o.scale_y;
        g.rx = -px;
        g.ry = -py;
        g.rot = g.mir ? (u16)-o.rotation : o.rotation;
        g.co = nlCos(g.rot);
        g.si = nlSin(g.rot);
    }
    return g;
}

/* Puts the sprite at the offset (dx, dy) from the base, turned with the object. */
static void spr_at(const Work* wk, const SprOrigin& g, f32 dx, f32 dy, NlSpriteRec* s)
{
    const f32 x = dx * wk->spr.scale_x, y = dy * wk->spr.scale_y;
    s->x = g.bx + g.co * x + g.si * y;
    s->y = g.by - g.si * x + g.co * y;
}

static NlSpriteRec spr_rec(const Work* wk, const SprOrigin& g)
{
    NlSpriteRec s{};
    s.z = wk->spr.z;
    s.rotation = g.rot;
    s.alpha = wk->spr.alpha;
    s.mode = spr_list_type;
    s.colour = 0xFFFFFFFF;
    return s;
}

/* The running offsets step to a cell. */
static void spr_step(SprOrigin* g, const SprCell& c)
{
    g->rx += g->mir ? c.dx : -c.dx;
    g->ry -= c.dy;
}

s32 sprite_put(Work* wk)
{
    FrameWalk fw;
    if (!frame_walk(wk, (u32)wk->frame.cell & 0x7FFF, &fw)) return 0;
    SprOrigin g = spr_origin(wk);
    NlSpriteRec s = spr_rec(wk, g);
    s32 base = wk->spr.texture, drawn = 0;
    u32 pos = 0;
    SprCell c;
    while (frame_next(&fw, &c)) {
        const u32 bytes = tile_bytes(c);
        if (pos + bytes > SPR_UNPACK_SIZE) break; /* as sprite_tex_set cut the frame */
        pos += bytes;
        if (base < 0 || base >= TILE_PAGE) return -1;
        const TileRec& head = tile_buff[base];
        const s32 n = head.count + 1;
        if (!head.size || base + n > TILE_PAGE) return -1;
        const f32 sz = head.size, gs = sz / 32.0f;
        s.scale_x = gs * wk->spr.scale_x;
        s.scale_y = gs * wk->spr.scale_y;
        s.ua = 0;
        s.ub = gs;
        s.va = 1 - gs;
        s.vb = 1;
        u32 flags = spr_attr | (g.mir ? 0x0F : 0x0D);
        f32 href = 0, vref = 0;
        spr_step(&g, c);
        if (c.flags & 0x4000) {
            flags = spr_attr | (g.mir ? 0x27 : 0x25);
            s.va = 0;
            s.vb = gs;
            vref = c.vis_h * 8.0f;
        }
        const bool b15 = c.flags & 0x8000;
        if (b15) href = c.vis_w * 8.0f - sz;
        if (b15 != g.mir) {
            flags |= 0x10;
            s.ua = 1 - gs;
            s.ub = 1;
        }
        s.flags = flags;
        for (s32 k = 0; k < n; k++) {
            const TileRec& r = tile_buff[base + k];
            const f32 cx = r.col * sz, ry = r.row * sz;
            const f32 dx = ((flags & 0x10) ? href - cx : cx - href) + g.rx;
            const f32 dy = g.ry + ((flags & 0x20) ? vref - ry : ry - vref);
            spr_at(wk, g, dx, dy, &s);
            s.texture = tile_disp_top + base + k;
            s.z += 0.001f;
            nlSprPut(&s);
            drawn++;
        }
        base += n;
    }
    return drawn;
}

/* ---- sprite sets ------------------------------------------------------------------------ */

static SprSet* spr_set_of(const PlayerWork* p)
{
    return reinterpret_cast<SprSet*>(p->spr_buff.get());
}

s32 sprite_set_load(PlayerWork* p, s32 slot)
{
    SprSet* set = spr_set_of(p);
    if (slot < 0 || slot >= PL_MAX || !set) return 0;
    s32 frames = p->kind < 0x3B ? (s16)rd16(CADDR(u8, SPR_FRAME_CNT_ADRS + 2 * p->kind)) : 0;
    if (frames < 0) frames = 0;
    if (frames > SPR_SET_FRAMES) {
        data_fault("sprite: a character has more frames than a sprite set holds",
                   data_block(p->frame_tbl.addr()).start);
        frames = SPR_SET_FRAMES;
    }
    u32 tex = 0, cells = 0, pos = 0;
    s32 done = 0;
    for (s32 f = 0; f < frames; f++) {
        const u32 tex0 = tex, cells0 = cells, pos0 = pos;
        const char* full = nullptr;
        set->frame_top[f] = (u16)cells;
        FrameWalk fw;
        frame_walk(p, (u32)f, &fw);
        SprCell c;
        while (!full && frame_next(&fw, &c)) {
            if (cells >= SPR_SET_CELLS) {
                full = "sprite: a sprite set needs more than 2048 cells";
                break;
            }
            u32 t = 0;
            while (t < tex && cell_no_buff[t] != c.tile) t++;
            if (t == tex) {
                const u32 bytes = tile_bytes(c);
                if (tex >= SPR_SET_TEX) {
                    full = "sprite: a sprite set needs more than 256 textures";
                    break;
                }
                if (pos + bytes > SPR_UNPACK_SIZE) {
                    full = "sprite: a sprite set unpacks past the unpack area";
                    break;
                }
                cell_no_buff[tex] = c.tile;
                set->pal[tex] = cell_pal(p, c);
                set->desc[tex] = {(u16)(c.w * 8), (u16)(c.h * 8), TEX_4BPP, SPR_UNPACK_ADRS + pos,
                                  0};
                tile_unpack(fw, c, SPR_UNPACK_ADRS + pos);
                pos += bytes;
                tex++;
            }
            set->cell_tex[cells++] = (u8)t;
        }
        if (full) {
            /* The set ends before this frame. */
            data_fault(full, fw.block);
            tex = tex0;
            cells = cells0;
            pos = pos0;
            break;
        }
        done = f + 1;
    }
    memset(&set->desc[tex], 0xFF, sizeof set->desc[0]);
    nlSetCommonTextureOffset(slot * SPR_SET_TEX + SPR_SET_TOP);
    nlSpriteLoadTexture(set->desc, set->pal);
    nlSetCommonTextureOffset(0);
    spr_set_tex_cnt[slot] = (s16)tex;
    spr_set_size[slot] = (s32)pos;
    spr_set_frames[slot] = done;
    return (s32)pos;
}

void sprite_set_free(PlayerWork* p, s32 slot)
{
    SprSet* set = spr_set_of(p);
    if (slot < 0 || slot >= PL_MAX || !set || spr_set_tex_cnt[slot] <= 0) return;
    nlSetCommonTextureOffset(slot * SPR_SET_TEX + SPR_SET_TOP);
    nlSpriteFreeTexture(set->desc);
    nlSetCommonTextureOffset(0);
    spr_set_tex_cnt[slot] = 0;
    spr_set_frames[slot] = 0;
}

s32 sprite_set_put(Work* wk)
{
    const s32 slot = wk->pl_slot;
    if (slot >= PL_MAX) return -1;
    const SprSet* set = spr_set_of(&pl_work[slot]);
    const u32 frame = (u32)wk->frame.cell & 0x1FF;
    if (!set || (s32)frame >= spr_set_frames[slot]) return 0;
    FrameWalk fw;
    if (!frame_walk(wk, frame, &fw)) return 0;
    SprOrigin g = spr_origin(wk);
    NlSpriteRec s = spr_rec(wk, g);
    u32 ci = set->frame_top[frame];
    s32 drawn = 0;
    SprCell c;
    while (ci < SPR_SET_CELLS && frame_next(&fw, &c)) {
        const u32 t = set->cell_tex[ci++];
        if ((s32)t >= spr_set_tex_cnt[slot]) break;
        const f32 eu = (f32)c.vis_w / c.w, ev = (f32)c.vis_h / c.h;
        s.scale_x = eu * wk->spr.scale_x;
        s.scale_y = ev * wk->spr.scale_y;
        s.ua = 0;
        s.ub = eu;
        s.va = 0;
        s.vb = ev;
        u32 flags = spr_attr | (g.mir ? 7 : 5);
        if (c.flags & 0x4000) {
            flags = spr_attr | (g.mir ? 0x27 : 0x25);
            s.va = 1 - ev;
            s.vb = 1;
        }
        if (((c.flags & 0x8000) != 0) != g.mir) {
            flags |= 0x10;
            s.ua = 1 - eu;
            s.ub = 1;
        }
        s.flags = flags;
        spr_step(&g, c);
        spr_at(wk, g, g.rx, g.ry, &s);
        s.texture = slot * SPR_SET_TEX + SPR_SET_TOP + (s32)t;
        s.z += 0.001f;
        nlSprPut(&s);
        drawn++;
    }
    return drawn;
}

s32 sprite_disp(Work* wk)
{
    const s32 ref = wk->frame.cell;
    if (ref == -1) return 0;
    return (ref & 0x8000) ? sprite_set_put(wk) : sprite_put(wk);
}

} /* namespace GAME_NS */
