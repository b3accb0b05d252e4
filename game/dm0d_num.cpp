/* The lobby's number and text routines: numbers with thousands commas in a fixed field,
   packed decimal, a number read back from an edited text, and ASCII widened to full width. */
#include "game/font.h"
#include "game/net.h"

#include <cstring>

namespace GAME_NS {
enum { NUM_CAP = 9999999 }; /* the largest number the lobby's screens show */

/* Right-aligned in 9 characters of spaces, with a comma after the third and the sixth digit
   when more digits follow; negative values show as 0. */
void num_comma_str(char* out, s32 value)
{
    u32 v = value < 0 ? 0 : value > NUM_CAP ? (u32)NUM_CAP : (u32)value;
    memset(out, ' ', 9);
    out[9] = 0;
    for (s32 i = 8, digits = 0; i >= 0; digits++) {
        if (digits == 3 || digits == 6) out[i--] = ',';
        out[i--] = (char)('0' + v % 10);
        v /= 10;
        if (v == 0) break;
    }
}

s32 num_comma_set(f32 x, f32 y, f32 z, u32 col, s32 value)
{
    char s[10];
    num_comma_str(s, value);
    return str_put(x, y, z, col, s);
}

u32 num_bcd_get(u32 value)
{
    u32 bcd = 0;
    for (s32 shift = 0; shift < 32 && value; shift += 4, value /= 10) bcd |= (value % 10) << shift;
    return bcd;
}

/* Read from the right: commas are skipped and spaces count as 0; anything else that is not
   a digit makes it -1. A number past what the screens show stops there. */
s32 str_num_get(const char* text)
{
    s64 value = 0, place = 1;
    bool capped = false;
    for (s32 i = (s32)strlen(text) - 1; i >= 0; i--) {
        const u8 c = (u8)text[i];
        if (c == ',') continue;
        if (c != ' ' && (c < '0' || c > '9')) return -1;
        const s32 d = c == ' ' ? 0 : c - '0';
        if (place > NUM_CAP)
            capped |= d != 0;
        else
            value += d * place;
        if (place <= NUM_CAP) place *= 10;
    }
    return capped || value > NUM_CAP ? NUM_CAP : (s32)value;
}

/* At most n bytes of ASCII, up to a 0, as full-width characters into out (2n + 1 bytes);
   the caret, grave accent and tilde, and any byte that is not printable ASCII, become
   full-width spaces. */
void str_wide_set(char* out, const char* in, s32 n)
{
    s32 o = 0;
    for (s32 i = 0; i < n && in[i]; i++) {
        const u8 c = (u8)in[i];
        u16 w = 0x8140;
        if (c >= 0x20 && c <= 0x7E && c != '^' && c != '`' && c != '~') w = ascii_to_sjis(c);
        out[o++] = (char)(w >> 8);
        out[o++] = (char)w;
    }
    out[o] = 0;
}
} /* namespace GAME_NS */
