/* The text editor's drawing: the text field, its cursor and composition marks, and either
   the on-screen keyboard with its key tops or the small mode indicator, all from the two
   512-pixel keyboard sheets. */
#include "game/kbd.h"

#include "graphics/nl_sprite.h"

#include <cmath>

namespace GAME_NS {
/* sprites of the sheets */
enum {
    KS_FIELD,
    KS_CURSOR,
    KS_LINE,
    KS_CONV,
    KS_KEY = 4,   /* + width - 1 */
    KS_LIT = 8,   /* + width - 1 */
    KS_GREY = 12, /* + width - 1 */
    KS_ALT = 16,
    KS_FRAME = 17,    /* + width - 1 */
    KS_PUSH = 21,     /* + width - 1 */
    KS_KANA_ON = 25,  /* on, off */
    KS_MODE = 27,     /* hiragana, katakana, lower, upper */
    KS_INPUT = 31,    /* romaji, kana */
    KS_TOP = 33,      /* key tops of the keys the four pages share: keys 0-10 and 70-74 */
    KS_TOP_CONV = 49, /* Space with kana enabled */
    KS_MAX
};

/* sheet (0: 2128, 1: 2129), u0, v0, u1, v1 in pixels */
static const u16 kb_spr_tbl[KS_MAX][5] = {
    {0, 0, 0, 464, 32},   /* field */
    {0, 464, 0, 468, 24}, /* cursor */
    {0, 468, 0, 500, 4},  /* underline */
    {0, 468, 4, 500, 28}, /* conversion */
    {0, 0, 32, 32, 64},      {0, 32, 32, 96, 64},     {0, 96, 32, 192, 64},
    {0, 192, 32, 320, 64},   {0, 0, 64, 32, 96},      {0, 32, 64, 96, 96},
    {0, 96, 64, 192, 96},    {0, 192, 64, 320, 96},   {0, 0, 96, 32, 128},
    {0, 32, 96, 96, 128},    {0, 96, 96, 192, 128},   {0, 192, 96, 320, 128},
    {0, 320, 32, 352, 64}, /* alternate */
    {0, 0, 128, 32, 160},    {0, 32, 128, 96, 160},   {0, 96, 128, 192, 160},
    {0, 192, 128, 320, 160}, {0, 0, 160, 32, 192},    {0, 32, 160, 96, 192},
    {0, 96, 160, 192, 192},  {0, 192, 160, 320, 192}, {0, 0, 192, 32, 224},
    {0, 32, 192, 64, 224}, /* kana on, off */
    {0, 64, 192, 96, 224},   {0, 96, 192, 128, 224},  {0, 128, 192, 160, 224},
    {0, 160, 192, 192, 224}, {0, 192, 192, 224, 224}, {0, 224, 192, 256, 224}, /* romaji, kana */
    {0, 0, 224, 32, 256},    {0, 32, 224, 64, 256},   {0, 64, 224, 128, 256},
    {0, 128, 224, 192, 256}, {0, 192, 224, 256, 256}, {0, 256, 224, 320, 256},
    {0, 320, 224, 352, 256}, {0, 352, 224, 384, 256}, {0, 384, 224, 416, 256},
    {0, 416, 224, 448, 256}, {0, 448, 224, 480, 256}, /* keys 0-10 */
    {0, 0, 256, 128, 288},   {0, 128, 256, 256, 288}, {0, 256, 256, 352, 288},
    {0, 352, 256, 448, 288}, {0, 448, 256, 480, 288}, /* keys 70-74 */
    {0, 0, 288, 128, 320},                            /* conversion */
};

/* the mode keys' backgrounds */
static const u8 kb_alt_keys[10] = {11, 16, 21, 26, 31, 36, 40, 45, 55, 60};

static void kb_spr_put(const u16* s, f32 x, f32 y, f32 z, f32 sx, f32 alpha)
{
    NlSpriteRec r = {};
    r.texture = KB_TEX + s[0];
    r.x = x, r.y = y, r.z = z;
    r.scale_x = (f32)(s[3] - s[1]) / 512.0f * sx;
    r.scale_y = (f32)(s[4] - s[2]) / 512.0f;
    r.ua = (f32)s[1] / 512.0f, r.va = (f32)s[2] / 512.0f;
    r.ub = (f32)s[3] / 512.0f, r.vb = (f32)s[4] / 512.0f;
    r.alpha = alpha;
    r.mode = -1;
    r.flags = 0x25;
    nlSprPut(&r);
}

static void kb_spr_set(s32 no, f32 x, f32 y, f32 z)
{
    kb_spr_put(kb_spr_tbl[no], x, y, z, 1.0f, 1.0f);
}

/* The page of key tops: 0 hiragana, 1 katakana, 2 lower, 3 upper case. */
static s32 kb_page()
{
    if (kb_w.kana_kind == 1) return 0;
    if (kb_w.kana_kind == 2) return 1;
    return (kb_w.mode & KBM_CAPS) ? 3 : 2;
}

/* A key's top: the shared control labels on the first sheet, the character keys' labels of
   each page in a band of 128 pixels on the second. */
static void kb_top_set(s32 key, f32 x, f32 y, f32 z)
{
    if (key <= 10) {
        kb_spr_set(KS_TOP + key, x, y, z);
    } else if (key >= 70) {
        kb_spr_set(key == 70 && kb_w.kana ? KS_TOP_CONV : KS_TOP + 11 + key - 70, x, y, z);
    } else {
        const s32 i = key - 11, p = kb_page();
        const u16 s[5] = {1, (u16)(i % 16 * 32), (u16)(p * 128 + i / 16 * 32),
                          (u16)(i % 16 * 32 + 32), (u16)(p * 128 + i / 16 * 32 + 32)};
        kb_spr_put(s, x, y, z, 1.0f, 1.0f);
    }
}

static s32 kb_key_bg(s32 key)
{
    const s32 w = kb_key.key_w[key] < 1 ? 1 : kb_key.key_w[key] > 4 ? 4 : kb_key.key_w[key];
    s32 bg = KS_KEY + w - 1;
    const s32 lit = KS_LIT + w - 1, grey = KS_GREY + w - 1;
    const s32 no_kana = !(kb_w.mask & KBM_WIDE);
    switch (key) {
    case 0:
        bg = kb_w.kana ? lit : no_kana ? grey : bg;
        break;
    case 1:
        bg = !kb_w.kana ? lit : (kb_w.mask & KBM_KANA_LOCK) ? grey : bg;
        break;
    case 2:
        bg = kb_w.kana_kind == 1 ? lit : no_kana ? grey : bg;
        break;
    case 3:
        bg = kb_w.kana_kind == 2 ? lit : no_kana ? grey : bg;
        break;
    case 4:
        bg = (!kb_w.kana_kind && !(kb_w.mode & KBM_CAPS)) ? lit : bg;
        break;
    case 5:
        bg = (!kb_w.kana_kind && (kb_w.mode & KBM_CAPS)) ? lit : bg;
        break;
    }
    if (kb_w.kana_kind)
        for (u8 a : kb_alt_keys)
            if (a == key) bg = KS_ALT;
    return bg;
}

void kb_disp()
{
    KbEdit& e = kb_edit;
    const f32* t = kb_w.pos[0];
    kb_spr_set(KS_FIELD, t[0], t[1], t[2]);
    /* the cursor blinks from full, restarting when it moves */
    if (e.blink_pos != e.cur) {
        e.blink_pos = e.cur;
        e.blink_phase = 0;
    }
    const f32 cx = t[0] + 12.0f * e.view_single + 20.0f * e.view_double - 10.0f;
    const f32 a = 0.5f + 0.5f * std::cos((f32)e.blink_phase * 3.14159265f / 180.0f);
    kb_spr_put(kb_spr_tbl[KS_CURSOR], cx, t[1] + 4.0f, t[2] - 0.2f, 1.0f, a);
    e.blink_phase = (s16)((e.blink_phase + 9) % 360);
    /* the composition in view */
    s32 first = -1, width = 0, x = 0;
    for (s32 i = e.scroll, w = 0; i < e.len && w < 440; i++) {
        const s32 cw = (e.ch[i].flag & KBC_DOUBLE) ? 20 : 12;
        if (!(e.ch[i].flag & KBC_FIXED)) {
            if (first < 0) first = i, x = w;
            width += cw;
        }
        w += cw;
    }
    if (first >= 0) {
        const f32 s = (f32)width / 32.0f;
        kb_spr_put(kb_spr_tbl[KS_LINE], t[0] + 8.0f + x, t[1] - 2.0f, t[2] - 0.3f, s, 1.0f);
        if (e.converting)
            kb_spr_put(kb_spr_tbl[KS_CONV], t[0] + 8.0f + x, t[1] + 4.0f, t[2] - 0.3f, s, 0.5f);
    }
    const f32* k = kb_w.pos[1];
    if (kb_w.soft_disp) {
        for (s32 i = 0; i < KB_KEYS; i++) {
            if (i == 6) continue; /* the gap */
            const f32 x0 = k[0] + 32.0f * kb_key.key_col[i], y0 = k[1] + 32.0f * kb_key.key_row[i];
            kb_spr_set(kb_key_bg(i), x0, y0, k[2]);
            kb_top_set(i, x0, y0, k[2] - 0.1f);
        }
        const s32 c = kb_key.key < KB_KEYS ? kb_key.key : 0;
        const s32 w = kb_key.key_w[c] < 1 ? 1 : kb_key.key_w[c] > 4 ? 4 : kb_key.key_w[c];
        kb_spr_set((kb_key.pressed == c ? KS_PUSH : KS_FRAME) + w - 1,
                   k[0] + 32.0f * kb_key.key_col[c], k[1] + 32.0f * kb_key.key_row[c], k[2] - 0.2f);
    } else {
        const f32* m = kb_w.pos[2];
        kb_spr_set(KS_KANA_ON + (kb_w.kana ? 0 : 1), m[0], m[1], m[2]);
        kb_spr_set(KS_MODE + kb_page(), m[0] + 32.0f, m[1], m[2]);
        if (kb_w.kana) kb_spr_set(KS_INPUT + (kb_w.romaji ? 0 : 1), m[0] + 64.0f, m[1], m[2]);
    }
}
} /* namespace GAME_NS */
