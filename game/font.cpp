/* The glyph files, the glyph cache and its uploads: a character is built from its glyph
   record into a 32x32 texture slot of the bank being drawn, uploaded once after the frame's
   text, and the banks flip so the presented frame's textures never change under it. */
#include "game/font.h"
#include "game/am_load.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR FontWork* font_w;
static GAME_VAR s32 font_size[2]; /* bytes each glyph file read */

static const s32 font_rows_tbl[4] = {18, 20, 24, 26};
static const s32 font_bytes_tbl[4] = {5, 5, 6, 7};

/* shades for pixel values 0-3, 1555 */
const u16 font_col_tbl[FONT_COLS][4] = {
    {0x0000, 0xD28C, 0xE314, 0xF39C}, {0x0000, 0xD294, 0xB18C, 0x9084},
    {0x0000, 0xD000, 0xE000, 0xF000}, {0x0000, 0x818C, 0x8294, 0x839C},
    {0x0000, 0xB180, 0xD280, 0xF380}, {0x0000, 0xB0C0, 0xD140, 0xF1C0},
    {0x8000, 0xB18C, 0xD294, 0xF39C}, {0x8000, 0xB000, 0xD000, 0xF000},
    {0x8000, 0x818C, 0x8294, 0x839C}, {0x8000, 0xB180, 0xD280, 0xF380},
    {0x8000, 0xB0C0, 0xD140, 0xF1C0},
};

static const NlTexDesc font_thd = {32, 32, 0x0900, FONT_ZERO_ADRS, 0}; /* rectangle, 1555 */
;

static u8* ram_at(u32 adrs)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(adrs));
}

void font_init()
{
    font_w = reinterpret_cast<FontWork*>(ram_at(FONT_WORK_ADRS));
    memset(font_w, 0, sizeof *font_w);
    font_file_load(FONT0_ADRS, 0);
    font_file_load(FONT1_ADRS, 1);
    memset(ram_at(FONT_ZERO_ADRS), 0, 2048);
    for (int n = FONT_TEX; n < FONT_TEX + 2 * FONT_SLOTS; n++) {
        nlSetCommonTextureOffset(n);
        nlSpriteLoadTextureOnce(&font_thd, nullptr, 0);
    }
    nlSetCommonTextureOffset(0);
    memset(font_w->code, 0, sizeof font_w->code);
    memset(font_w->flag, 0, sizeof font_w->flag);
    font_w->search[0] = font_w->search[1] = 0;
    font_w->bank = 0;
    log_clear();
}

void font_exit()
{
    for (int n = FONT_TEX; n < FONT_TEX + 2 * FONT_SLOTS; n++) {
        nlSetCommonTextureOffset(n);
        nlSpriteFreeTextureOnce(&font_thd, 0);
    }
    nlSetCommonTextureOffset(0);
}

/* The work area keeps two fonts; the tables know four, of which only 0 and 1 are read. */
void font_file_load(u32 adrs, s32 font)
{
    font &= 3;
    if (font > 1) return;
    font_w->rows[font] = font_rows_tbl[font];
    font_w->bytes[font] = font_bytes_tbl[font];
    font_w->stride[font] = font_rows_tbl[font] * font_bytes_tbl[font] + 16;
    font_w->adrs[font] = adrs;
    font_size[font] = 0;
    const s32 size = file_load(705 + font, ram_at(adrs), 0);
    font_size[font] = size > 0 ? size : 0;
}

/* The cell index of a Shift-JIS code, or -1 when the code names no cell. */
s32 font_sjis_index(u16 code)
{
    const int lead = code >> 8, trail = code & 0xFF;
    if (sjis_1byte_ck((u8)lead) || trail < 0x40 || trail == 0x7F || trail > 0xFC) return -1;
    const u16 jis = syBtFntSjis2Jis(code);
    const int hi = jis >> 8, lo = jis & 0xFF;
    if (hi < 0x21 || hi > 0x7E || lo < 0x21 || lo > 0x7E) return -1;
    return (hi - 0x21) * 94 + (lo - 0x21);
}

/* A glyph index the file does not hold (or -1) builds the blank glyph. */
void font_char_make(s32 index, u16* stage, s32 font, s32 col)
{
    if (font < 0 || font > 1) return;
    const s32 rows = font_w->rows[font], bytes = font_w->bytes[font];
    if (rows <= 0) return;
    if (col < 0 || col >= FONT_COLS) col = 0;
    const u16* shade = font_col_tbl[col];
    const s32 stride = font_w->stride[font];
    const u8* rec = nullptr;
    if (index >= 0 && (s64)index * stride + stride <= font_size[font])
        rec = ram_at(font_w->adrs[font]) + (s64)index * stride + 16;
    for (s32 r = 0; r < rows; r++)
        for (s32 b = 0; b < bytes; b++) {
            const u8 v = rec ? rec[r * bytes + b] : 0;
            for (s32 p = 0; p < 4; p++) stage[r * 32 + b * 4 + p] = shade[(v >> (6 - 2 * p)) & 3];
        }
}

s32 font_cache_find(u16 code, s32 font, s32 col)
{
    const s32 b = font_w->bank;
    for (s32 s = 0; s < FONT_SLOTS; s++)
        if (font_w->code[b][s] == code && font_w->font[b][s] == font && font_w->col[b][s] == col)
            return s;
    return -1;
}

/* A free slot, or one uploaded and not drawn this frame; -1 when every slot is taken. */
s32 font_cache_get()
{
    const s32 b = font_w->bank, start = font_w->search[b];
    for (s32 i = 0; i < FONT_SLOTS; i++) {
        const s32 s = (start + i) % FONT_SLOTS;
        const u8 f = font_w->flag[b][s];
        if (font_w->code[b][s] == 0 || ((f & FONT_DONE) && !(f & FONT_USED))) {
            font_w->search[b] = (start + 1) % FONT_SLOTS;
            return s;
        }
    }
    return -1;
}

void font_trans()
{
    const s32 b = font_w->bank;
    nlSetCommonTextureOffset(0);
    for (s32 s = 0; s < FONT_SLOTS; s++) {
        u8& f = font_w->flag[b][s];
        if (!(f & FONT_WAIT)) continue;
        font_char_make(font_sjis_index(font_w->code[b][s]), font_w->stage, font_w->font[b][s],
                       font_w->col[b][s]);
        nlCommonTextureReloadA(FONT_TEX + FONT_SLOTS * b + s, Cptr<void>::narrow(font_w->stage));
        f = (u8)((f | FONT_DONE) & ~FONT_WAIT);
    }
    for (s32 s = 0; s < FONT_SLOTS; s++) font_w->flag[b][s] &= (u8)~FONT_USED;
    font_w->bank = b ^ 1;
}

s32 font_col_get(u32 argb)
{
    static const u32 tbl[] = {0xFFFFFFFF, 0xFF000000, 0xFFFF0A0A,
                              0xFF0AFFFF, 0xFFFFFF0A, 0xFFFFA00A};
    for (s32 i = 0; i < 6; i++)
        if (tbl[i] == argb) return i;
    return 0;
}

/* full-width forms of 0x20-0x7E */
static const u16 ascii_sjis_tbl[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196, 0x817B,
    0x8143, 0x817C, 0x8144, 0x815E, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x8260, 0x8261, 0x8262,
    0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277, 0x8278, 0x8279, 0x816D,
    0x818F, 0x816E, 0x814F, 0x8151, 0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293,
    0x8294, 0x8295, 0x8296, 0x8297, 0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160,
};

u16 ascii_to_sjis(u8 c)
{
    return c >= 0x20 && c <= 0x7E ? ascii_sjis_tbl[c - 0x20] : 0x8140;
}

s32 sjis_1byte_ck(u8 c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xDF);
}
} /* namespace GAME_NS */
