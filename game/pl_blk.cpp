/* The blocks of a character's data told by their shapes. Each block lies from its header
   offset to the next higher one (the last to the end; of two at one offset the earlier entry
   is empty), and fits what it may hold when:
   - hit-box sets: every box number (the low 13 bits of each of a set's eight words) is one
     of the boxes' block;
   - boxes: at least 256 records of 8 bytes, no half size negative;
   - palettes: the six colour choices;
   - attacks: 128 records of 28 bytes, blow angles (byte 8) below 32, powers (byte 9) below 16;
   - throw positions: 1024 bytes for each of the 59 victims;
   - animations: the set table at anim_base, set 0's animation table and its first animation
     inside the block;
   - sprite frames and tiles: a table of offsets counted from its start that ends where the
     lowest of them points, every offset landing inside the block; a frame's cells inside it,
     naming tiles of the tile table; a tile's stored size at least 1 x 1 and its visible size
     no larger;
   - shield frame records: whatever the block holds, or no block at all (an entry outside
     the data), as every character but 0x0B has;
   - CPU banks: anything.
   This program's order is tried first; otherwise every order of the blocks that do not keep
   their entries is tried, and only a single one that fits is taken. Nothing is read past a
   block. */
#include "game/pl_blk.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
GAME_VAR PlBlkSlot pl_blk_tbl[PL_MAX];

static const char* const blk_name_tbl[PLDAT_COUNT] = {
    "the hit-box sets",         /* PLDAT_HITSET */
    "the boxes",                /* PLDAT_BOX */
    "the palettes",             /* PLDAT_PAL */
    "the attacks",              /* PLDAT_ATCK */
    "the throw positions",      /* PLDAT_THROW */
    "the animations",           /* PLDAT_ANIM */
    "the sprite frames",        /* PLDAT_FRAME */
    "the sprite tiles",         /* PLDAT_TILE */
    "the shield frame records", /* PLDAT_SHIELD */
    "CPU bank 0",               /* PLDAT_CPU0 */
    "CPU bank 1",
    "CPU bank 2",
    "CPU bank 3",
    "CPU bank 4",
};

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

static u32 rd16(const u8* p)
{
    return (u32)p[0] | (u32)p[1] << 8;
}

namespace {
struct Blk {
    const u8* p;
    u32 len;
    bool in; /* its offset lies in the data */
};

/* The search's state: the blocks by entry, what fits where (-1 not yet known). */
struct Find {
    const PlBlkHead* h;
    Blk blk[PLDAT_COUNT];
    s8 fit[PLDAT_COUNT][PLDAT_COUNT];   /* [block - first][entry] */
    s8 sets[PLDAT_COUNT][PLDAT_COUNT];  /* hit-box sets at [entry] naming boxes of [entry] */
    s8 cells[PLDAT_COUNT][PLDAT_COUNT]; /* frames at [entry] naming tiles of [entry] */
    u8 ent[PLDAT_COUNT];                /* the order being tried: entry of block - first */
    u8 used[PLDAT_COUNT];
    u8 got[PLDAT_COUNT]; /* the first order that fits */
    u32 differ;          /* blocks whose entries differ between the orders that fit */
    u32 fits;
};
} // namespace

/* The entries of a table of offsets counted from its start that ends where the lowest of
   them points; 0 when one of them lands outside the block or in the table. */
static u32 tbl_count(const Blk& b)
{
    if (b.len < 4) return 0;
    u32 low = rd32(b.p), n = 0;
    while (4 * n < low) {
        if (4 * n + 4 > b.len) return 0;
        const u32 o = rd32(b.p + 4 * n);
        if (o < 4 * (n + 1) || o >= b.len) return 0;
        if (o < low) low = o;
        n++;
    }
    return 4 * n == low ? n : 0;
}

static bool boxes_fit(const Blk& b)
{
    if (b.len < PLDAT_BOX_MIN * PLDAT_BOX_SIZE) return false;
    for (u32 at = 0; at + PLDAT_BOX_SIZE <= b.len; at += PLDAT_BOX_SIZE)
        if ((s16)rd16(b.p + at + 2) < 0 || (s16)rd16(b.p + at + 6) < 0) return false;
    return true;
}

static bool atcks_fit(const Blk& b)
{
    if (b.len < PLDAT_ATCK_COUNT * PLDAT_ATCK_SIZE) return false;
    for (u32 n = 0; n < PLDAT_ATCK_COUNT; n++) {
        const u8* r = b.p + PLDAT_ATCK_SIZE * n;
        if (r[8] >= PLDAT_ATCK_ANGLES || r[9] >= PLDAT_ATCK_POWERS) return false;
    }
    return true;
}

static bool anims_fit(const Blk& b, u32 anim_base)
{
    if (b.len < anim_base + 4) return false;
    const u32 set = rd32(b.p + anim_base);
    if (set > b.len - 4) return false;
    return rd32(b.p + set) < b.len;
}

static bool tiles_fit(const Blk& b)
{
    const u32 n = tbl_count(b);
    if (n == 0) return false;
    for (u32 t = 0; t < n; t++) {
        const u32 o = rd32(b.p + 4 * t);
        if (o > b.len - 4) return false;
        const u8* d = b.p + o;
        if (d[2] == 0 || d[3] == 0 || d[0] > d[2] || d[1] > d[3]) return false;
    }
    return true;
}

/* Whether each set's box numbers fall inside a box block of len bytes. */
static bool sets_fit(const Blk& s, u32 box_len)
{
    const u32 boxes = box_len / PLDAT_BOX_SIZE;
    for (u32 at = 0; at + 2 <= s.len - s.len % PLDAT_HITSET_SIZE; at += 2)
        if ((rd16(s.p + at) & 0x1FFF) >= boxes) return false;
    return true;
}

/* Whether the frame records lie inside their block and name tiles of a tile table of tiles
   entries. */
static bool frames_fit(const Blk& b, u32 tiles)
{
    const u32 n = tbl_count(b);
    if (n == 0) return false;
    for (u32 f = 0; f < n; f++) {
        const u32 o = rd32(b.p + 4 * f);
        if (o > b.len - 2) return false;
        const u32 cells = rd16(b.p + o);
        if (cells > (b.len - o - 2) / 8) return false;
        for (u32 j = 0; j < cells; j++)
            if (rd16(b.p + o + 2 + 8 * j + 6) >= tiles) return false;
    }
    return true;
}

/* Whether block m (a PlDatBlock) may lie at entry e, by its own bytes alone. */
static bool blk_fits(Find& s, u32 m, u32 e)
{
    s8& r = s.fit[m - s.h->first][e];
    if (r >= 0) return r;
    const Blk& b = s.blk[e];
    bool ok = b.in || m == PLDAT_SHIELD;
    if (ok) switch (m) {
        case PLDAT_BOX:
            ok = boxes_fit(b);
            break;
        case PLDAT_PAL:
            ok = b.len >= PLDAT_COLOURS * PLDAT_PAL_COLOUR;
            break;
        case PLDAT_ATCK:
            ok = atcks_fit(b);
            break;
        case PLDAT_THROW:
            ok = b.len >= PLDAT_THROW_COUNT * PLDAT_THROW_SIZE;
            break;
        case PLDAT_ANIM:
            ok = anims_fit(b, s.h->anim_base);
            break;
        case PLDAT_FRAME:
            ok = tbl_count(b) != 0;
            break; /* its tiles: blk_cross */
        case PLDAT_TILE:
            ok = tiles_fit(b);
            break;
        default:
            break; /* hit-box sets (their boxes: blk_cross), shield records, CPU banks */
        }
    r = ok ? 1 : 0;
    return ok;
}

/* Whether the hit-box sets and the frames of the order being tried name boxes and tiles that
   their blocks hold. */
static bool blk_cross(Find& s)
{
    const u32 first = s.h->first, last = first + s.h->cnt;
    if (first <= PLDAT_HITSET && PLDAT_BOX < last) {
        const u32 hs = s.ent[PLDAT_HITSET - first], bx = s.ent[PLDAT_BOX - first];
        s8& r = s.sets[hs][bx];
        if (r < 0) r = sets_fit(s.blk[hs], s.blk[bx].len) ? 1 : 0;
        if (!r) return false;
    }
    if (first <= PLDAT_FRAME && PLDAT_TILE < last) {
        const u32 fr = s.ent[PLDAT_FRAME - first], tl = s.ent[PLDAT_TILE - first];
        s8& r = s.cells[fr][tl];
        if (r < 0) r = frames_fit(s.blk[fr], tbl_count(s.blk[tl])) ? 1 : 0;
        if (!r) return false;
    }
    return true;
}

/* Tries every order of the blocks from block k on that do not keep their entries. */
static void blk_try(Find& s, u32 k)
{
    const PlBlkHead& h = *s.h;
    if (k == h.cnt) {
        if (!blk_cross(s)) return;
        if (s.fits++ == 0) memcpy(s.got, s.ent, sizeof s.got);
        for (u32 i = 0; i < h.cnt; i++)
            if (s.ent[i] != s.got[i]) s.differ |= 1u << (h.first + i);
        return;
    }
    if (h.fixed >> (h.first + k) & 1) {
        s.ent[k] = (u8)k;
        if (blk_fits(s, h.first + k, k)) blk_try(s, k + 1);
        return;
    }
    for (u32 e = 0; e < h.cnt; e++) {
        if (s.used[e] || (h.fixed >> (h.first + e) & 1) || !blk_fits(s, h.first + k, e)) continue;
        s.used[e] = 1;
        s.ent[k] = (u8)e;
        blk_try(s, k + 1);
        s.used[e] = 0;
    }
}

static const char OUTSIDE[] = "a block lies outside";

/* What is wrong with the blocks in this program's order, or null; the length and range
   checks first, in the order they are told, then the boxes and tiles named. */
static const char* own_fault(Find& s)
{
    const struct {
        u8 blk;
        u32 least;        /* the length that is not short */
        const char* why;  /* shorter */
        const char* what; /* long enough: its records' values are out of range */
    } fault_tbl[] = {
        {PLDAT_BOX, PLDAT_BOX_MIN * PLDAT_BOX_SIZE, "it has too few boxes",
         "its boxes hold values out of range"},
        {PLDAT_PAL, PLDAT_COLOURS * PLDAT_PAL_COLOUR, "its palettes are short", nullptr},
        {PLDAT_ATCK, PLDAT_ATCK_COUNT * PLDAT_ATCK_SIZE, "its attacks are short",
         "its attacks hold values out of range"},
        {PLDAT_THROW, PLDAT_THROW_COUNT * PLDAT_THROW_SIZE, "its throws are short", nullptr},
        {PLDAT_ANIM, s.h->anim_base + 4, "its animations are short",
         "its animation set table does not hold together"},
        {PLDAT_TILE, 0, nullptr, "its sprite tile table does not hold together"},
        {PLDAT_FRAME, 0, nullptr, "its sprite frame table does not hold together"},
    };
    const PlBlkHead& h = *s.h;
    for (const auto& c : fault_tbl) {
        const u32 e = c.blk - h.first;
        if (c.blk < h.first || e >= h.cnt || blk_fits(s, c.blk, e)) continue;
        if (!s.blk[e].in) return OUTSIDE;
        return s.blk[e].len < c.least ? c.why : c.what;
    }
    for (u32 i = 0; i < h.cnt; i++) {
        s.ent[i] = (u8)i;
        if (!blk_fits(s, h.first + i, i)) return OUTSIDE;
    }
    if (!blk_cross(s)) {
        const u32 hs = PLDAT_HITSET - h.first;
        if (h.first <= PLDAT_HITSET && PLDAT_BOX < h.first + h.cnt && s.sets[hs][hs + 1] == 0)
            return "its hit-box sets name boxes it does not have";
        return "its sprite frames name tiles it does not have";
    }
    return nullptr;
}

static void add(char* buf, u32 size, const char* text)
{
    const size_t n = strlen(buf);
    if (n + 1 < size) snprintf(buf + n, size - n, "%s", text);
}

s32 pl_blk_find(const PlBlkHead& h, PlBlkFound* f)
{
    GAME_ASSERT(h.cnt <= PLDAT_COUNT && h.first + h.cnt <= PLDAT_COUNT);
    memset(f, 0, sizeof *f);
    const u32 head = 4 * h.cnt;
    if (h.size < head) {
        snprintf(f->why, sizeof f->why, "it is shorter than its head");
        return PLBLK_NONE;
    }
    Find s;
    memset(&s, 0, sizeof s);
    memset(s.fit, -1, sizeof s.fit);
    memset(s.sets, -1, sizeof s.sets);
    memset(s.cells, -1, sizeof s.cells);
    s.h = &h;
    /* Only the shield records may be absent, and only one block can hold them. */
    u32 outside = 0;
    const bool shield = h.first <= PLDAT_SHIELD && PLDAT_SHIELD < h.first + h.cnt;
    u32 ofs[PLDAT_COUNT];
    for (u32 e = 0; e < h.cnt; e++) {
        ofs[e] = rd32(h.data + 4 * e);
        s.blk[e].in = ofs[e] >= head && ofs[e] <= h.size;
        if (!s.blk[e].in && (!shield || (h.fixed >> (h.first + e) & 1) || ++outside > 1)) {
            snprintf(f->why, sizeof f->why, "a block lies outside %s", h.outside);
            return PLBLK_NONE;
        }
    }
    for (u32 e = 0; e < h.cnt; e++) {
        Blk& b = s.blk[e];
        b.p = h.data + (b.in ? ofs[e] : 0);
        b.len = b.in ? h.size - ofs[e] : 0;
        for (u32 k = 0; b.in && k < h.cnt; k++)
            if (s.blk[k].in &&
                ((ofs[k] > ofs[e] && ofs[k] - ofs[e] < b.len) || (k > e && ofs[k] == ofs[e])))
                b.len = ofs[k] - ofs[e];
    }
    s32 fit = PLBLK_OWN;
    if (const char* why = own_fault(s)) {
        blk_try(s, 0);
        if (s.fits != 1) {
            if (s.fits == 0) {
                if (why == OUTSIDE)
                    snprintf(f->why, sizeof f->why, "%s %s", OUTSIDE, h.outside);
                else
                    snprintf(f->why, sizeof f->why, "%s", why);
                add(f->why, sizeof f->why, ", and no other order of its blocks fits");
                return PLBLK_NONE;
            }
            snprintf(f->why, sizeof f->why, "it cannot be told which of its blocks hold");
            const u32 all = (u32)__builtin_popcount(s.differ);
            u32 named = 0;
            for (u32 m = h.first; m < h.first + h.cnt; m++)
                if (s.differ >> m & 1) {
                    add(f->why, sizeof f->why, !named ? " " : named + 1 < all ? ", " : " and ");
                    add(f->why, sizeof f->why, blk_name_tbl[m]);
                    named++;
                }
            return PLBLK_MANY;
        }
        memcpy(s.ent, s.got, sizeof s.ent);
        fit = PLBLK_MOVED;
    }
    u32 named = 0;
    for (u32 k = 0; k < h.cnt; k++) {
        const u32 e = s.ent[k];
        f->ent[h.first + k] = (u8)e;
        f->ofs[h.first + k] = s.blk[e].in ? ofs[e] : 0;
        f->len[h.first + k] = s.blk[e].len;
        if (e == k || !s.blk[e].in) continue;
        char part[64];
        snprintf(part, sizeof part, "%sentry %u holds %s", named++ ? ", " : "", e,
                 blk_name_tbl[h.first + k]);
        add(f->why, sizeof f->why, part);
    }
    return fit;
}

void pl_blk_set(s32 slot, u32 base, const PlBlkHead& h, const PlBlkFound& f)
{
    GAME_ASSERT(slot >= 0 && slot < PL_MAX);
    PlBlkSlot& t = pl_blk_tbl[(u32)slot % PL_MAX];
    for (u32 m = h.first; m < h.first + h.cnt; m++) {
        t.adrs[m] = f.len[m] || f.ofs[m] ? base + f.ofs[m] : 0;
        t.len[m] = f.len[m];
    }
}
} /* namespace GAME_NS */
