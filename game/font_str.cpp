/* Strings drawn with the glyph cache, one sprite a character, and the text log: a ring of
   10,000 lines with a scrolling view. A lead byte with no second byte ends a string. */
#include "game/font.h"

#include "game/system.h"
#include "game/vms.h"
#include "game/vms_data.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR const char* str_now;
GAME_VAR u16 log_scroll;

/* Bytes of text up to its terminator or a lead byte that has no second byte, at most max. */
static s32 sjis_len(const char* text, s32 max)
{
    s32 n = 0;
    while (n < max && text[n]) {
        if (sjis_1byte_ck((u8)text[n]))
            n++;
        else if (n + 1 < max && text[n + 1])
            n += 2;
        else
            break;
    }
    return n;
}

/* One character in slot of the current bank, taken when it is not cached; -1 when full. */
static s32 str_slot(u16 code, s32 font, s32 col)
{
    s32 s = font_cache_find(code, font, col);
    const s32 b = font_w->bank;
    if (s < 0) {
        s = font_cache_get();
        if (s < 0) return -1;
        font_w->code[b][s] = code;
        font_w->font[b][s] = (u8)font;
        font_w->col[b][s] = (u8)col;
        font_w->flag[b][s] = (u8)((font_w->flag[b][s] | FONT_WAIT) & ~FONT_DONE);
    }
    font_w->flag[b][s] |= FONT_USED;
    return s;
}

static s32 str_spr(s32 slot, s32 font, f32 x, f32 y, f32 z, f32 sx, f32 sy)
{
    const f32 uv = (f32)font_w->rows[font] / 32.0f;
    NlSpriteRec r = {};
    r.texture = FONT_TEX + FONT_SLOTS * font_w->bank + slot;
    r.x = x, r.y = y, r.z = z;
    r.scale_x = sx, r.scale_y = sy;
    r.ua = r.va = 0.0f;
    r.ub = r.vb = uv;
    r.alpha = 1.0f;
    r.mode = -1;
    r.flags = 0x25;
    r.colour = 0;
    return nlSprPut(&r);
}

/* compact: every character from font 0, narrower advances (the log) */
static s32 str_draw(f32 x, f32 y, f32 z, s32 col, const char* text, bool compact)
{
    s32 ret = 0;
    const s32 len = sjis_len(text, 0x7FFFFFFF);
    for (s32 i = 0; i < len;) {
        const u8 c = (u8)text[i];
        const bool one = sjis_1byte_ck(c);
        const u16 code = one ? ascii_to_sjis(c) : (u16)(c << 8 | (u8)text[i + 1]);
        const s32 font = compact || one ? 0 : 1;
        const f32 rows = (f32)font_w->rows[font];
        const s32 s = str_slot(code, font, col);
        if (s < 0) return -1;
        const f32 zz = z + 0.0001f * (f32)i;
        if (!one) {
            ret = str_spr(s, font, x, y, zz, rows / 32.0f, rows / 32.0f);
            x += compact ? rows - 0.4f : rows;
            i += 2;
        } else {
            const f32 sx = compact ? rows * 0.5f / 32.0f : rows / 1.5f / 32.0f;
            ret = str_spr(s, font, x, y, zz, sx, rows / 32.0f);
            x += compact ? rows * 0.5f - 0.2f : rows / 1.5f;
            i += 1;
        }
    }
    return ret;
}

s32 str_put(f32 x, f32 y, f32 z, u32 col, const char* text)
{
    if (col > 10) col = (u32)font_col_get(col);
    str_now = text;
    return str_draw(x + option_w.scr_ofs_x, y + option_w.scr_ofs_y, z, (s32)col, text, false);
}

s32 str_put2(f32 x, f32 y, f32 z, u32 col, const char* text)
{
    if (col > 10) col = 0; /* an entry number; none past the table */
    return str_draw(x + option_w.scr_ofs_x, y + option_w.scr_ofs_y, z, (s32)col, text, true);
}

/* The pen advance of str_put2 over text. */
static f32 str2_width(const char* text)
{
    const f32 rows = (f32)font_w->rows[0];
    f32 w = 0.0f;
    const s32 len = sjis_len(text, 0x7FFFFFFF);
    for (s32 i = 0; i < len;) {
        const bool one = sjis_1byte_ck((u8)text[i]);
        w += one ? rows * 0.5f - 0.2f : rows - 0.4f;
        i += one ? 1 : 2;
    }
    return w;
}

/* Bytes of text that fit room, not cutting a two-byte character. */
static s32 sjis_fit(const char* text, s32 room)
{
    return sjis_len(text, room < 0 ? 0 : room);
}

static void log_copy(char* dst, s32 size, const char* src, s32 n)
{
    if (n > size - 1) n = size - 1;
    memcpy(dst, src, (size_t)n);
    memset(dst + n, 0, (size_t)(size - n));
}

/* The first part of a text shares its line with the tag and name; a rest goes on into
   further entries with no name, LOG_TEXT - 1 bytes each. */
void log_add(const char* tag, const char* name, const char* text)
{
    FontWork* w = font_w;
    s32 e = w->log_w;
    log_copy(w->log_tag[e], LOG_TAG, tag, sjis_len(tag, LOG_TAG - 1));
    log_copy(w->log_name[e], LOG_NAME, name, sjis_len(name, LOG_NAME - 1));
    const s32 name_len = (s32)strlen(w->log_name[e]);
    const bool no_tag = w->log_tag[e][0] == 0;
    s32 room = 26 - name_len + (no_tag ? 7 : 0);
    s32 len = sjis_len(text, 0x7FFFFFFF);
    while (len > room) {
        const s32 n = sjis_fit(text, room);
        log_copy(w->log_text[e], LOG_TEXT, text, n);
        log_next();
        e = w->log_w;
        memset(w->log_tag[e], 0, LOG_TAG);
        memset(w->log_name[e], 0, LOG_NAME);
        text += n, len -= n;
        room = LOG_TEXT - 1;
        if (n == 0) break; /* not reached: room holds a character */
    }
    log_copy(w->log_text[e], LOG_TEXT, text, len);
    log_next();
}

void log_next()
{
    FontWork* w = font_w;
    w->log_w = (w->log_w + 1) % LOG_LINES;
    if (w->log_w == w->log_o) {
        const s32 old = w->log_o;
        w->log_o = (w->log_o + 1) % LOG_LINES;
        if (log_scroll && w->log_v == old) w->log_v = w->log_o;
    }
}

void log_clear()
{
    FontWork* w = font_w;
    memset(w->log_tag, 0, sizeof w->log_tag);
    memset(w->log_name, 0, sizeof w->log_name);
    memset(w->log_text, 0, sizeof w->log_text);
    w->log_w = w->log_v = w->log_o = 0;
}

static s32 log_held(s32 from)
{
    return (font_w->log_w - from + LOG_LINES) % LOG_LINES;
}

void log_disp()
{
    FontWork* w = font_w;
    const f32 h = (f32)w->rows[0];
    if (log_scroll) {
        const u16 sw = menu_sw_get(3);
        if ((sw & 0x2000) && w->log_v != w->log_o)
            w->log_v = (w->log_v + LOG_LINES - 1) % LOG_LINES;
        else if ((sw & 0x1000) && log_held(w->log_v) > 18)
            w->log_v = (w->log_v + 1) % LOG_LINES;
    } else {
        w->log_v = log_held(w->log_o) > 17 ? (w->log_w + LOG_LINES - 18) % LOG_LINES : w->log_o;
    }
    const s32 lines = log_held(w->log_v) < 18 ? log_held(w->log_v) : 18;
    for (s32 i = 0; i < lines; i++) {
        const s32 e = (w->log_v + i) % LOG_LINES;
        const f32 y = 87.0f + (f32)i * (h + 0.2f);
        f32 x = 46.0f;
        if (w->log_name[e][0]) {
            if (w->log_tag[e][0]) {
                str_put2(46.0f, y, 15.0f, 8, w->log_tag[e]);
                x = 46.0f + 3.0f * (h - 0.2f);
            }
            const bool own = strncmp(w->log_name[e], (const char*)net_handle, LOG_NAME) == 0;
            str_put2(x, y, 15.0f, own ? 7 : 9, w->log_name[e]);
            x += str2_width(w->log_name[e]);
        }
        str_put2(x, y, 15.0f, 6, " ");
        char text[LOG_TEXT];
        log_copy(text, LOG_TEXT, w->log_text[e], sjis_len(w->log_text[e], LOG_TEXT - 1));
        str_put2(x + h * 0.5f, y, 15.0f, log_scroll ? 8 : 6, text);
    }
}
} /* namespace GAME_NS */
