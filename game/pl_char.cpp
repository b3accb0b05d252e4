/* The animation-script player, the fighters' palette effects and the game's two LZ
   decoders. Scripts and palettes come from the characters' data files: every offset they
   hold is checked against the block it lies in before it is followed. */
#include "game/pl_char.h"

#include "game/chars/chars.h"
#include "game/data_block.h"
#include "game/pl_dat.h"
#include "game/pl_main.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
const u8 col_no_tbl[8] = {0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x10, 0x18};

enum {
    CHAR_FRAME = sizeof(CharFrame),
    EF_FRAME = sizeof(EfCharFrame),
    ZERO_STEP_MAX = 256, /* frames of duration 0 one step passes at most */
    HIT_REC = 16,
};
static_assert(CHAR_FRAME == 20 && EF_FRAME == 8);

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

static u32 adrs_of(const void* p)
{
    return Cptr<const void>::narrow(p);
}

/* ---- animation scripts ------------------------------------------------------------------ */

/* An animation block: its first byte and how many bytes of it may be read. */
struct AnimBlock {
    const u8* base;
    u32 len;
};

static AnimBlock anim_block(const Work* w)
{
    const u32 a = w->anim_data.addr();
    const DataBlock b = data_block(a);
    return {w->anim_data.get(), b.end - a};
}

/* Whether n bytes at p lie inside the block. */
static bool anim_in(const AnimBlock& b, const u8* p, u32 n)
{
    if (!b.base || !p || p < b.base) return false;
    return (u64)(p - b.base) + n <= b.len;
}

/* The frame list of an animation, or null (logged) when the tables point outside the
   block. */
static const u8* anim_list(const Work* w, const AnimBlock& b, u32 set, u32 no, u32 rec)
{
    static const char* const bad = "anim: an animation lies outside its animation block";
    const u64 at = (u64)w->anim_base + 4ull * set;
    if (!b.base || at + 4 > b.len) {
        data_fault(bad, adrs_of(b.base));
        return nullptr;
    }
    const u64 tbl = (u64)rd32(b.base + at) + 4ull * no;
    if (tbl + 4 > b.len) {
        data_fault(bad, adrs_of(b.base));
        return nullptr;
    }
    const u32 list = rd32(b.base + tbl);
    if ((u64)list + rec > b.len) {
        data_fault(bad, adrs_of(b.base));
        return nullptr;
    }
    return b.base + list;
}

/* The record after the current frame: the next slot, or where the slot's offset points when
   the frame's end byte has bit 7 (then *wrap is set). Null (logged) when either lies
   outside the block. */
static const u8* anim_next(const Work* w, const AnimBlock& b, u32 rec, bool* wrap)
{
    static const char* const bad = "anim: a script runs outside its animation block";
    const u8* p = w->frame_ptr;
    if (!p) return nullptr; /* a refused script shows no frame */
    if (!anim_in(b, p, rec)) {
        data_fault(bad, adrs_of(b.base));
        return nullptr;
    }
    const u8* n = p + rec;
    if (w->frame.end & 0x80) {
        *wrap = true;
        if (!anim_in(b, n, 4)) {
            data_fault(bad, adrs_of(b.base));
            return nullptr;
        }
        const u32 to = rd32(n);
        if ((u64)to + rec > b.len) {
            data_fault(bad, adrs_of(b.base));
            return nullptr;
        }
        return b.base + to;
    }
    if (!anim_in(b, n, rec)) {
        data_fault(bad, adrs_of(b.base));
        return nullptr;
    }
    return n;
}

static void frame_load(Work* w, const u8* p, u32 rec)
{
    if (rec == CHAR_FRAME) {
        memcpy(&w->frame, p, CHAR_FRAME);
    } else {
        memcpy(&w->frame, p, EF_FRAME);
        memset(reinterpret_cast<u8*>(&w->frame) + EF_FRAME, 0, CHAR_FRAME - EF_FRAME);
    }
    w->frame_ptr = const_cast<u8*>(p);
}

/* A script that cannot start shows nothing and ends at its first step. */
static void frame_blank(Work* w)
{
    memset(&w->frame, 0, sizeof w->frame);
    w->frame.cell = -1;
    w->frame.time = 1;
    w->frame_ptr = nullptr;
}

void pl_hit_rec_set(Work* w, u32 no)
{
    const u32 t = w->hit_tbl.addr();
    if (!t) {
        w->hit_ptr = nullptr; /* an object without hit data */
        return;
    }
    const DataBlock b = data_block(t);
    const u64 at = (u64)HIT_REC * no;
    if (at + HIT_REC > b.end - t) {
        data_fault("anim: a frame names hit data outside its block", b.start);
        w->hit_ptr = w->hit_tbl;
        return;
    }
    w->hit_ptr = w->hit_tbl.get() + at;
}

/* The hit data of the frame shown. */
static void frame_hit_set(Work* w)
{
    pl_hit_rec_set(w, w->frame.hit_no);
}

/* A fighter frame starts showing. */
static void frame_show(Work* w, bool sound)
{
    frame_hit_set(w);
    w->spr_tr_no = w->frame.tr_no;
    w->se_byte = w->frame.se;
    if (sound && w->frame.se) cg_se_req(w);
}

/* Passes the frames of duration 0 from the one loaded; 0x80 when an end marker was
   followed. *moved tells whether another frame was loaded. A script cut by its block keeps
   the frame it shows for one more step and answers 0x80. */
static u8 anim_skip(Work* w, const AnimBlock& b, u32 rec, bool* moved)
{
    u8 r = 0;
    for (s32 steps = 0; w->frame.time == 0; steps++) {
        if (steps >= ZERO_STEP_MAX) {
            data_fault("anim: a script loops through frames of no duration", adrs_of(b.base));
            w->frame.time = 1;
            break;
        }
        bool wrap = false;
        const u8* n = anim_next(w, b, rec, &wrap);
        if (wrap) r = 0x80;
        if (!n) {
            w->frame.time = 1;
            return 0x80;
        }
        frame_load(w, n, rec);
        *moved = true;
    }
    return r;
}

static bool anim_start(Work* w, u32 set, u32 no, u32 frame, u32 rec)
{
    w->anim_set = (u8)set;
    w->anim_no = (u8)no;
    const AnimBlock b = anim_block(w);
    const u8* list = anim_list(w, b, set, no, rec);
    const u8* p = list ? list + (u64)rec * frame : nullptr;
    if (!p || !anim_in(b, p, rec)) {
        if (list)
            data_fault("anim: an animation lies outside its animation block", adrs_of(b.base));
        frame_blank(w);
        return false;
    }
    frame_load(w, p, rec);
    bool moved = false;
    anim_skip(w, b, rec, &moved);
    return true;
}

void pl_char_set(Work* w, u32 set, u32 no)
{
    if (anim_start(w, set, no, 0, CHAR_FRAME)) frame_show(w, true);
}

void pl_char_set2(Work* w, u32 set, u32 no, u32 frame)
{
    if (anim_start(w, set, no, frame, CHAR_FRAME)) frame_show(w, false);
}

u32 anim_frame_cnt(const Work* w, u32 set, u32 no, bool ef)
{
    const u32 rec = ef ? EF_FRAME : CHAR_FRAME;
    const AnimBlock b = anim_block(w);
    const u8* list = anim_list(w, b, set, no, rec);
    if (!list) return 0;
    for (u32 n = 0; n < 256; n++) {
        const u8* p = list + (u64)rec * n;
        if (!anim_in(b, p, rec)) return n;
        if (p[3] & 0x80) return n + 1;
    }
    return 256;
}

u32 anim_frame_in(const Work* w, u32 set, u32 no, u32 frame, bool ef)
{
    return frame < anim_frame_cnt(w, set, no, ef) ? frame : 0;
}

s32 anim_frame_no(const Work* w)
{
    if (!w->frame_ptr) return -1;
    const AnimBlock b = anim_block(w);
    const u8* list = anim_list(w, b, w->anim_set, w->anim_no, CHAR_FRAME);
    const u8* p = w->frame_ptr;
    if (!list || p < list || (p - list) % CHAR_FRAME) return -1;
    const u32 n = static_cast<u32>((p - list) / CHAR_FRAME);
    return n < anim_frame_cnt(w, w->anim_set, w->anim_no, false) ? static_cast<s32>(n) : -1;
}

u8 pl_char_move(Work* w)
{
    if (--w->frame.time != 0) return 0;
    bool moved = false;
    const u8 r = anim_skip(w, anim_block(w), CHAR_FRAME, &moved);
    if (moved) frame_show(w, true);
    return r;
}

void ef_char_set(Work* w, u32 set, u32 no)
{
    anim_start(w, set, no, 0, EF_FRAME);
}

void ef_char_set2(Work* w, u32 set, u32 no, u32 frame)
{
    anim_start(w, set, no, frame, EF_FRAME);
}

u8 ef_char_move(Work* w)
{
    if (--w->frame.time != 0) return 0;
    bool moved = false;
    return anim_skip(w, anim_block(w), EF_FRAME, &moved);
}

void pl_frame_jump(Work* w)
{
    const u8 m = w->frame.jump;
    if (!(m & 0x80)) return;
    const u32 at = w->frame_ptr.addr();
    pl_char_move(w);
    if (!at) return;
    const AnimBlock b = anim_block(w);
    const u32 base = adrs_of(b.base);
    u32 n;
    if (m & 0x40) {
        /* A forward jump counts bytes: one that is no whole number of frames would read the
           middle of a frame as one. */
        const u32 by = (m * 4u) & 0xFF;
        if (by % CHAR_FRAME) {
            data_fault("anim: a frame jump lands inside a frame", base);
            return;
        }
        n = at + by;
    } else if (m & 0x0F) {
        n = at - ((m & 0x0Fu) - 1) * CHAR_FRAME;
    } else {
        return;
    }
    if (!b.base || n < base || (u64)(n - base) + CHAR_FRAME > b.len) {
        data_fault("anim: a frame jump leaves its animation block", base);
        return;
    }
    frame_load(w, b.base + (n - base), CHAR_FRAME);
    w->frame.time++;
    pl_char_move(w);
}

/* ---- palettes --------------------------------------------------------------------------- */

enum { PAL_ROWS = 8, ROW_BYTES = 32 };

/* The 16 colours at byte ofs of the object's palette data, or null (logged) when they lie
   past its palette block. */
static const u8* pal_src(const Work* w, u32 ofs)
{
    const u32 a = w->pal_data.addr();
    const DataBlock b = data_block(a);
    if ((u64)ofs + ROW_BYTES > b.end - a) {
        data_fault("palette: a palette row lies past the palette data", b.start);
        return nullptr;
    }
    return w->pal_data.get() + ofs;
}

/* Record k of the object's palette rows in col_work, or null past the store. */
static ColWork* pal_rec(const Work* w, s32 k)
{
    const s32 i = w->pal_no + k;
    return i >= 0 && i < COL_WORK_MAX ? &col_work[i] : nullptr;
}

/* Rows 0..7: the first n get the colours from ofs on, every row is flagged 1. */
static void pl_col_copy(const Work* w, u32 ofs, s32 n)
{
    for (s32 k = 0; k < PAL_ROWS; k++) {
        ColWork* r = pal_rec(w, k);
        if (!r) continue;
        if (k < n)
            if (const u8* c = pal_src(w, ofs + ROW_BYTES * (u32)k)) memcpy(r->col, c, ROW_BYTES);
        r->flag = 1;
    }
}

static void pl_col_flag(const Work* w, s32 flag)
{
    for (s32 k = 0; k < PAL_ROWS; k++)
        if (ColWork* r = pal_rec(w, k)) r->flag = flag;
}

/* The rows past the colour choices where the armour and form palettes begin. */
static u32 pal_extra(const Work* w)
{
    return (w->pal_rows + 6u) * PLDAT_PAL_COLOUR;
}

/* Where the fighter's colours come from: its colour choice, or a form's own rows. */
static u32 pl_col_adrs(const PlayerWork* p)
{
    const u32 c = p->col_no;
    switch (p->kind) {
    case 0x01:
        if (p->armor & 0x80) return pal_extra(p) + (c + 8) * ROW_BYTES;
        break;
    case 0x14:
        if (p->armor & 0x80) return pal_extra(p) + (c + 6) * ROW_BYTES;
        break;
    case 0x22:
        if (p->disp_flags) return pal_extra(p) + (c + 20) * ROW_BYTES;
        break;
    case 0x37:
        if (pl37_shed_ck(p)) return pal_extra(p) + c * 192;
        break;
    }
    return c * PLDAT_PAL_COLOUR;
}

/* Special palette row n (from row 48). */
static u32 pal_special(s32 n)
{
    return PLDAT_PAL_SPECIAL + ROW_BYTES * (u32)n;
}

static void pl_col_flash(const Work* w, u16 colour)
{
    for (s32 k = 0; k < w->pal_rows && k < PAL_ROWS; k++) {
        ColWork* r = pal_rec(w, k);
        if (!r) continue;
        for (s32 i = 1; i < 16; i++) r->col[i] = colour;
        r->flag = 1;
    }
}

void pl_color_set(PlayerWork* p, s32 type)
{
    const s32 rows = p->pal_rows;
    const s32 f = (s32)(Sys->frame_cnt & 1);
    switch (type) {
    case 1: {
        p->pal_no = col_no_tbl[p->slot & 7];
        s32 n = rows;
        if (p->kind == 0x14 || p->kind == 0x1C || p->kind == 0x1D) n += 2;
        if (p->kind == 0x2D) n += 1;
        pl_col_copy(p, pl_col_adrs(p), n);
        break;
    }
    case 2:
        pl_col_flag(p, 2);
        break;
    case 3:
        if (p->kind == 0x14 && (p->armor & 0x80)) {
            pl_col_copy(p, pal_extra(p) + (p->col_no + 14u) * ROW_BYTES, rows);
            break;
        }
        pl_col_copy(p, pal_special((2 * 3 - 6 + f) * rows), rows);
        break;
    case 4:
    case 5:
    case 6:
        pl_col_copy(p, pal_special((2 * type - 6 + f) * rows), rows);
        break;
    case 7:
        pl_col_copy(p, pal_special((f ? 5 : 3) * rows), rows);
        break;
    case 8:
        pl_col_flash(p, 0xFFFF);
        break;
    case 9:
        pl_col_flash(p, 0xFF00);
        break;
    case 10:
        pl_col_flag(p, 1);
        break;
    default: {
        p->pal_no = col_no_tbl[p->slot & 7];
        const u32 own = p->col_no * PLDAT_PAL_COLOUR;
        pl_col_copy(p, pl_col_adrs(p), 1);
        for (s32 k = 1; k < PAL_ROWS; k++) {
            ColWork* r = pal_rec(p, k);
            if (!r) continue;
            if (const u8* c = pal_src(p, own + ROW_BYTES * (u32)k)) memcpy(r->col, c, ROW_BYTES);
            r->flag = 1;
        }
        break;
    }
    }
}

/* count rows from ofs into the records from pal_no + first, each flagged 1. */
static void pal_rows_copy(const Work* w, s32 first, u32 ofs, s32 count)
{
    for (s32 k = 0; k < count; k++) {
        ColWork* r = pal_rec(w, first + k);
        if (!r) continue;
        if (const u8* c = pal_src(w, ofs + ROW_BYTES * (u32)k)) memcpy(r->col, c, ROW_BYTES);
        r->flag = 1;
    }
}

void pl_color_trans(PlayerWork* p, s32 first, s32 src, s32 count)
{
    if (count < 1) return;
    pal_rows_copy(p, first, p->col_no * PLDAT_PAL_COLOUR + ROW_BYTES * (u32)src, count);
}

void ef_color_set(Work* w, s32 first, s32 src, s32 count)
{
    if (count < 1) return;
    pal_rows_copy(w, first, w->pal_rows * PLDAT_PAL_COLOUR + pal_special(src), count);
}

/* ---- the LZ decoders -------------------------------------------------------------------- */

/* The graphics library's cache answers first: 1 means dst already holds the bytes, 2 that it
   wants to compare its result with ours. The cache reads the packed data no further than the
   end of main RAM. */
u32 lz_unpack(const void* src, u32 length, void* dst, u32 avail)
{
    int r = nl_lz_unpack(src, length, dst).first;
    if (r == 1) return length;
    u32 n = lz_unpack_game(src, length, dst, avail);
    if (r == 2 && n == length) nl_lz_check(dst);
    return n;
}

u32 lz_unpack_game(const void* src, u32 length, void* dst, u32 avail)
{
    if (!src || !dst) return 0;
    u32 used = 0;
    if (!nl_lz_decode(static_cast<const u8*>(src), avail, static_cast<u8*>(dst), length, &used))
        return 0;
    return length;
}

/* The next packed word into *w; 0 when the packed data has none left. */
static int lz16_get(const u8* in, u32* ip, u32 words, u16* w)
{
    if (*ip >= words) return 0;
    memcpy(w, in + 2 * *ip, 2);
    (*ip)++;
    return 1;
}

/* Word LZ: a flag word before every 16 items, its bits from 0x8000 down. Flag 0: a literal
   word. Flag 1: a word v; v >= 2048 is a short item of v >> 11 words from v & 0x7FF behind;
   v < 2048 is followed by a count word n and copies n words from v behind. A distance of 0
   writes that many zero words; 0, 0 ends the data. Copies run forward word by word, so they
   may overlap what they write. */
u32 lz_unpack16(const void* src, void* dst, u32 dst_size, u32 avail)
{
    if (!src || !dst) return 0;
    const u8* in = static_cast<const u8*>(src);
    u8* out = static_cast<u8*>(dst);
    const u32 in_words = avail / 2, out_words = dst_size / 2;
    u32 ip = 0, op = 0;
    u16 flags = 0;
    int items = 0;
    for (;;) {
        if (items == 0) {
            if (!lz16_get(in, &ip, in_words, &flags)) return 0;
            items = 16;
        }
        u16 bit = flags & 0x8000;
        flags = (u16)(flags << 1);
        items--;
        u16 v;
        if (!lz16_get(in, &ip, in_words, &v)) return 0;
        if (!bit) {
            if (op >= out_words) return 0;
            memcpy(out + 2 * op++, &v, 2);
            continue;
        }
        u32 dist, n;
        if (v >= 2048) {
            n = v >> 11;
            dist = v & 0x7FF;
        } else {
            u16 count;
            if (!lz16_get(in, &ip, in_words, &count)) return 0;
            if (v == 0 && count == 0) return 2 * op;
            n = count;
            dist = v;
        }
        if (n > out_words - op || dist > op) return 0;
        if (dist == 0) {
            memset(out + 2 * op, 0, 2 * n);
        } else {
            for (u32 k = 0; k < n; k++) memcpy(out + 2 * (op + k), out + 2 * (op + k - dist), 2);
        }
        op += n;
    }
}
} /* namespace GAME_NS */
