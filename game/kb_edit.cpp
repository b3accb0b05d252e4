/* The text editor: the caller's line loaded as fixed text, keys from port D's keyboard or
   the on-screen keyboard turned into characters and commands, the composition with its
   romaji and conversion steps, and the line built for display and copied back. */
#include "game/kbd.h"

#include "game/disp.h"
#include "game/font.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"

#include <cstring>

namespace GAME_NS {
// Mode state. kana, kana_kind and romaji hold the chosen input, and kb_func_key derives the low
// bits of mode from them, so code that changes one of the three must call it before translating
// another key.
GAME_VAR KbWork kb_w;
// The line being edited: entries ch[0] to ch[len - 1] with cur as the insertion point. Entries
// without KBC_FIXED form the composition, and bytes carries the text's size from edit to edit.
GAME_VAR KbEdit kb_edit;
// The on-screen keyboard's grid and selection. key_col, key_row and key_w are filled by
// kb_key_init and read by both the movement code and kb_disp.
GAME_VAR KbKey kb_key;

/* [layout][text, keyboard, indicator] {x, y, z} */
static const f32 kb_pos_tbl[2][3][3] = {
    {{80, 100, 13.5f}, {80, 200, 13.5f}, {460, 430, 13.5f}},
    {{80, 100, 10.9f}, {80, 200, 10.9f}, {460, 430, 10.9f}},
};

/* the on-screen keys wider than one cell: key, first column, width */
static const u8 kb_wide_tbl[10][3] = {
    {2, 2, 2},   {3, 4, 2},  {4, 6, 2},  {5, 8, 2},  {6, 10, 1},
    {39, 13, 2}, {70, 0, 4}, {71, 4, 4}, {72, 8, 3}, {73, 11, 3},
};

/* HID -> command, the same in every table */
static const struct {
    u8 hid;
    s32 cmd;
} kb_cmd_tbl[] = {
    {40, 100000}, {41, 100001}, {42, 100002},  {43, 100003},  {44, 100004},  {53, 100005},
    {57, 100006}, {70, 100019}, {71, 100020},  {72, 100021},  {73, 100022},  {74, 100023},
    {75, 100024}, {76, 100025}, {77, 100026},  {78, 100027},  {79, 100028},  {80, 100029},
    {81, 100030}, {82, 100031}, {101, 100032}, {136, 100033}, {138, 100034}, {139, 100035},
};

/* HID -> the signs of the Japanese layout: plain, Shift, Caps, Shift+Caps (0 none) */
static const struct {
    u8 hid;
    char c[4];
} kb_sign_tbl[] = {
    {45, {'-', '=', '-', '='}},   {46, {'^', '~', '^', '~'}}, {47, {'@', '`', '@', '`'}},
    {48, {'[', '{', '[', '{'}},   {49, {0, '|', '\\', 0}},    {50, {']', '}', ']', '}'}},
    {51, {';', '+', ';', '+'}},   {52, {':', '*', ':', '*'}}, {54, {',', '<', ',', '<'}},
    {55, {'.', '>', '.', '>'}},   {56, {'/', '?', '/', '?'}}, {135, {'\\', '_', '_', '_'}},
    {137, {'\\', '|', '|', '|'}},
};
// Indexed by hid - 30, so HID 31 gives the double quote and HID 39, the 0 key, gives the tilde.
static const char kb_shift_digit[] = "!\"#$%&'()~"; /* HID 30-39 with Shift */

/* HID -> kana of the JIS layout: plain (Shift and Caps alike), other */
static const struct {
    u8 hid;
    u16 kana[2];
} kb_hard_kana_tbl[] = {
    {4, {0x82BF, 0x82BF}},   /* ちち */
    {5, {0x82B1, 0x82B1}},   /* ここ */
    {6, {0x82BB, 0x82BB}},   /* そそ */
    {7, {0x82B5, 0x82B5}},   /* しし */
    {8, {0x82A2, 0x82A1}},   /* いぃ */
    {9, {0x82CD, 0x82CD}},   /* はは */
    {10, {0x82AB, 0x82AB}},  /* きき */
    {11, {0x82AD, 0x82AD}},  /* くく */
    {12, {0x82C9, 0x82C9}},  /* にに */
    {13, {0x82DC, 0x82DC}},  /* まま */
    {14, {0x82CC, 0x82CC}},  /* のの */
    {15, {0x82E8, 0x82E8}},  /* りり */
    {16, {0x82E0, 0x82E0}},  /* もも */
    {17, {0x82DD, 0x82DD}},  /* みみ */
    {18, {0x82E7, 0x82E7}},  /* らら */
    {19, {0x82B9, 0x8177}},  /* せ『 */
    {20, {0x82BD, 0x82BD}},  /* たた */
    {21, {0x82B7, 0x82B7}},  /* すす */
    {22, {0x82C6, 0x82C6}},  /* とと */
    {23, {0x82A9, 0x82A9}},  /* かか */
    {24, {0x82C8, 0x82C8}},  /* なな */
    {25, {0x82D0, 0x82D0}},  /* ひひ */
    {26, {0x82C4, 0x82C4}},  /* てて */
    {27, {0x82B3, 0x82B3}},  /* ささ */
    {28, {0x82F1, 0x82F1}},  /* んん */
    {29, {0x82C2, 0x82C1}},  /* つっ */
    {30, {0x82CA, 0x82CA}},  /* ぬぬ */
    {31, {0x82D3, 0x82D3}},  /* ふふ */
    {32, {0x82A0, 0x829F}},  /* あぁ */
    {33, {0x82A4, 0x82A3}},  /* うぅ */
    {34, {0x82A6, 0x82A5}},  /* えぇ */
    {35, {0x82A8, 0x82A7}},  /* おぉ */
    {36, {0x82E2, 0x82E1}},  /* やゃ */
    {37, {0x82E4, 0x82E3}},  /* ゆゅ */
    {38, {0x82E6, 0x82E5}},  /* よょ */
    {39, {0x82ED, 0x82F0}},  /* わを */
    {45, {0x82D9, 0x8192}},  /* ほ￡ */
    {46, {0x82D6, 0x8158}},  /* へ々 */
    {47, {0x814A, 0x8191}},  /* ゛￠ */
    {48, {0x814B, 0x8175}},  /* ゜「 */
    {49, {0x815B, 0x81CA}},  /* ー￢ */
    {50, {0x82DE, 0x8176}},  /* む」 */
    {51, {0x82EA, 0x8178}},  /* れ』 */
    {52, {0x82AF, 0x8396}},  /* けヶ */
    {54, {0x82CB, 0x8141}},  /* ね、 */
    {55, {0x82E9, 0x8142}},  /* る。 */
    {56, {0x82DF, 0x8145}},  /* め・ */
    {135, {0x82EB, 0x8162}}, /* ろ｜ */
    {137, {0x815B, 0x81CA}}, /* ー￢ */
};
/* on-screen key -> kana, from key 11; 0 for the keys without one */
static const u16 kb_soft_kana_str[KB_KEYS - 11] = {
    0x82A0, 0x82A2, 0x82A4, 0x82A6, 0x82A8, 0x82C8, 0x82C9, 0x82CA,
    0x82CB, 0x82CC, 0x82E7, 0x82E8, 0x82E9, 0x82EA, 0x82EB, /* 11: あいうえおなにぬねのらりるれろ */
    0x82A9, 0x82AB, 0x82AD, 0x82AF, 0x82B1, 0x82CD, 0x82D0, 0x82D3,
    0x82D6, 0x82D9, 0x82ED, 0x82F0, 0x82F1, /* 26: かきくけこはひふへほわをん */
    0,                                      /* 39 */
    0x82B3, 0x82B5, 0x82B7, 0x82B9, 0x82BB, 0x82DC, 0x82DD, 0x82DE,
    0x82DF, 0x82E0, 0x815B, 0x8149, 0x8148, 0x8175, 0x8176, /* 40: さしすせそまみむめもー！？「」 */
    0x82BD, 0x82BF, 0x82C2, 0x82C4, 0x82C6, 0x82E2, 0x82E4, 0x82E6,
    0x814A, 0x814B, 0x8141, 0x8142, 0x8160, 0x8177, 0x8178, /* 55: たちつてとやゆよ゛゜、。～『』 */
};

/* on-screen keys 11-69: Latin lower and upper case (0: the small/large key) */
static const char kb_soft_code0[] = "1234567890@,.;:abcdefghij/~_\0klmnopqrst^&$[]uvwxyz+-*=|\\#{}";
static const char kb_soft_code1[] = "1234567890@,.;:ABCDEFGHIJ/~_\0KLMNOPQRST^!?<>UVWXYZ+-*=%'\"()";
// Keys 11-69 are 59 characters plus the closing zero. The zero inside each string holds key 39's
// place at index 28, so dropping it would shift each later key by one.
static_assert(sizeof kb_soft_code0 == 60 && sizeof kb_soft_code1 == 60);

/* commands of the on-screen control keys, by key; 0 none */
static s32 kb_soft_cmd(s32 key)
{
    // Indexed by key number. Key 6 is the gap in the top row and has no command, so
    // kb_soft_code_get ends up returning 0 for it.
    static const s32 row0[11] = {100047, 100048, 100038, 100039, 100040, 100041,
                                 0,      100029, 100028, 100031, 100030};
    if (key < 11) return row0[key];
    switch (key) {
    case 39:
        return 100037;
    case 70:
        return 100004;
    case 71:
    case 74:
        return 100000;
    case 72:
        return 100025;
    case 73:
        return 100002;
    }
    return 0;
}

/* The full-width form of a single-byte character, the grave accent given its curly form. */
static u16 kb_wide(u8 c)
{
    return c == '`' ? 0x8165 : ascii_to_sjis(c);
}

// Hiragana to katakana when the mode asks for it. The offset grows by one from 0x82DE because
// Shift-JIS skips trail byte 0x7F: 0x82DD becomes 0x837E, and 0x82DE becomes 0x8380. Marks and
// punctuation lie outside both ranges and pass unchanged.
static u16 kb_kata(u16 c)
{
    if (!(kb_w.mode & KBM_KATA)) return c;
    if (c >= 0x829F && c <= 0x82DD) return (u16)(c + 0xA1);
    if (c >= 0x82DE && c <= 0x82F1) return (u16)(c + 0xA2);
    return c;
}

// Counts characters, not bytes. Bytes 0xA0-0xDF are single-byte half-width forms in Shift-JIS, so
// they count as one each, while the two lead-byte ranges consume a pair.
s32 sjis_strlen(const char* s)
{
    s32 n = 0;
    for (s32 i = 0; s[i]; n++) {
        const u8 c = (u8)s[i];
        if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) {
            if (!s[i + 1]) break; /* a lead byte with nothing after it ends the text */
            i += 2;
        } else {
            i++;
        }
    }
    return n;
}

/* The ASCII code of a HID key by Shift and Caps (0 none). */
static u8 kb_hard_ascii(s32 hid, s32 shift, s32 caps)
{
    // t is the column of kb_sign_tbl: 0 plain, 1 Shift, 2 Caps, 3 both. Letters are upper case for
    // 1 and 2, so Shift with Caps gives lower case again.
    const s32 t = (shift ? 1 : 0) + (caps ? 2 : 0);
    if (hid >= 4 && hid <= 29) return (u8)((t == 1 || t == 2 ? 'A' : 'a') + hid - 4);
    // Caps has no effect on the digit row; Shift alone picks the sign.
    if (hid >= 30 && hid <= 39)
        return (u8)(shift ? kb_shift_digit[hid - 30] : "1234567890"[hid - 30]);
    for (const auto& s : kb_sign_tbl)
        if (s.hid == hid) return (u8)s.c[t];
    return 0;
}

// Translates a hardware key by the current mode, in a fixed order: commands, function keys, kana,
// then ASCII. A kana mode falls through to ASCII for a key with no kana, and 0 means the key does
// nothing.
s32 kb_code_get(s32 hid)
{
    for (const auto& c : kb_cmd_tbl)
        if (c.hid == hid) return c.cmd;
    // The twelve function keys run on in order, so HID 58 gives 100007 and HID 69 gives 100018.
    if (hid >= 58 && hid <= 69) return 100007 + hid - 58;
    const s32 shift = kb_w.mode & KBM_SHIFT, caps = kb_w.mode & KBM_CAPS;
    if (!(kb_w.mode & KBM_LATIN)) {
        for (const auto& k : kb_hard_kana_tbl)
            if (k.hid == hid) return kb_kata(k.kana[!shift != !caps]);
    }
    const u8 a = kb_hard_ascii(hid, shift, caps);
    if (!a) return 0;
    if (!(kb_w.mode & KBM_WIDE)) return a;
    /* the full-width Caps entries of the two backslash keys are the yen sign, not their
       ASCII _ and | */
    if ((hid == 135 || hid == 137) && caps && !shift) return 0x818F;
    return kb_wide(a);
}

// The on-screen counterpart of kb_code_get. Control keys are answered first, which also takes key
// 39 out before its zero entries in the kana and Latin tables are looked up.
s32 kb_soft_code_get(s32 key)
{
    if (key < 0 || key >= KB_KEYS) return 0;
    if (const s32 c = kb_soft_cmd(key)) return c;
    if (key < 11 || key >= 70) return 0;
    if (!(kb_w.mode & KBM_LATIN) && kb_soft_kana_str[key - 11])
        return kb_kata(kb_soft_kana_str[key - 11]);
    // True when exactly one of Shift and Caps is set, so the two cancel each other.
    const s32 upper = !(kb_w.mode & KBM_SHIFT) != !(kb_w.mode & KBM_CAPS);
    const u8 a = (u8)(upper ? kb_soft_code1 : kb_soft_code0)[key - 11];
    if (!a) return 0;
    return (kb_w.mode & KBM_WIDE) ? kb_wide(a) : a;
}

/* ---- the text ---- */

static s32 kb_size(const KbChar& c)
{
    // Size in bytes of the stored text, not in pixels; kb_width gives the pixels.
    return (c.flag & KBC_DOUBLE) ? 2 : 1;
}

/* The composition's first entry, -1 when there is none, and its end. */
static s32 kb_comp_start()
{
    for (s32 i = 0; i < kb_edit.len; i++)
        if (!(kb_edit.ch[i].flag & KBC_FIXED)) return i;
    return -1;
}

// s must be a valid index, so callers rule out the -1 of kb_comp_start first. The run stops at the
// next fixed entry or at the end of the text.
static s32 kb_comp_end(s32 s)
{
    while (s < kb_edit.len && !(kb_edit.ch[s].flag & KBC_FIXED)) s++;
    return s;
}

static s32 kb_comp_bytes()
{
    const s32 s = kb_comp_start();
    if (s < 0) return 0;
    s32 n = 0;
    for (s32 i = s, e = kb_comp_end(s); i < e; i++) n += kb_size(kb_edit.ch[i]);
    return n;
}

/* Entries [at, at + n) removed, the tail moved down. */
static void kb_remove(s32 at, s32 n)
{
    // Moves entries only: the caller adjusts cur and bytes, and must keep at + n within len. The
    // vacated places at the end are zeroed.
    KbEdit& e = kb_edit;
    if (n <= 0) return;
    memmove(&e.ch[at], &e.ch[at + n], sizeof(KbChar) * (size_t)(e.len - at - n));
    e.len = (s16)(e.len - n);
    memset(&e.ch[e.len], 0, sizeof(KbChar) * (size_t)n);
}

// Forgets the conversion but leaves the entries and the yomi, kouho and rest strings alone. With
// ready back at 0, the next kb_henkan_start asks the engine afresh.
static void kb_conv_clear()
{
    KbEdit& e = kb_edit;
    e.read_bytes = e.converting = e.ready = e.cand_bytes = 0;
    e.cand_cnt = e.cand_no = 0;
    e.step = 0;
    e.seg_start = e.seg_end = e.seg_len = 0;
}

// Puts one character at the cursor and returns 1, or returns 0 with nothing changed when the
// composition, the text or the entry array is full.
s32 kb_char_ins(u16 code)
{
    KbEdit& e = kb_edit;
    // At the end of the text there is nothing to write over, so the character is added even in
    // overwrite mode.
    const s32 insert = (kb_w.mode & KBM_INSERT) || e.cur >= e.len;
    if (kb_comp_bytes() > KB_COMP_MAX || e.bytes > KB_TEXT_MAX) return 0;
    if (insert && e.len >= KB_CHARS) return 0;
    KbChar c = {};
    // A space is fixed at once and so never becomes part of a composition. With kana enabled it is
    // the full-width space and takes two bytes.
    if (code == 0x20) {
        c.flag = kb_w.kana ? (KBC_DOUBLE | KBC_FIXED) : (KBC_SINGLE | KBC_FIXED);
        c.code = kb_w.kana ? 0x8140 : 0x20;
    } else if ((kb_w.mode & (KBM_ROMAJI | KBM_WIDE)) == KBM_WIDE) {
        c.flag = KBC_DOUBLE;
        c.code = code;
    } else {
        // In romaji input the letter stays unfixed and marked, waiting for kb_kouho to turn it
        // into kana. Without romaji or full-width input it is plain fixed text.
        c.flag = (kb_w.mode & KBM_ROMAJI) ? (KBC_SINGLE | KBC_ROMAJI) : (KBC_SINGLE | KBC_FIXED);
        c.code = code & 0xFF;
    }
    if (insert) {
        memmove(&e.ch[e.cur + 1], &e.ch[e.cur], sizeof(KbChar) * (size_t)(e.len - e.cur));
        e.len++;
    } else {
        e.bytes = (s16)(e.bytes - kb_size(e.ch[e.cur])); /* the character written over */
    }
    e.ch[e.cur] = c;
    e.bytes = (s16)(e.bytes + kb_size(c));
    e.cur++;
    return 1;
}

/* Enter: 1 when there is nothing to commit; else the composition becomes fixed text. */
static s32 kb_enter()
{
    // A return of 1 travels through kb_cmd to kb_main and ends the editing. With a composition
    // open the same key only commits it, so finishing then takes a second Enter.
    KbEdit& e = kb_edit;
    if (e.len == 0 || kb_comp_start() < 0) return 1;
    // Entries before the cursor are fixed here; the loop at the end fixes those from the cursor on
    // and carries the cursor past them.
    for (s32 i = 0; i < e.cur; i++) e.ch[i].flag |= KBC_FIXED;
    /* the text's bytes counted afresh: a conversion shows its candidate in place of the
       reading, which the count still holds */
    s32 bytes = 0;
    for (s32 i = 0; i < e.len; i++) bytes += kb_size(e.ch[i]);
    e.bytes = (s16)bytes;
    kb_conv_clear();
    e.comp_bytes = 0;
    while (e.cur < e.len && !(e.ch[e.cur].flag & KBC_FIXED)) e.ch[e.cur++].flag |= KBC_FIXED;
    return 0;
}

// Drops the whole composition, converted or not, and puts the cursor where it began. The bytes are
// recounted because a shown candidate can differ in size from the reading that was counted.
static void kb_escape()
{
    KbEdit& e = kb_edit;
    const s32 s = kb_comp_start();
    if (s < 0) return;
    kb_remove(s, kb_comp_end(s) - s);
    e.cur = (s16)s;
    s32 bytes = 0;
    for (s32 i = 0; i < e.len; i++) bytes += kb_size(e.ch[i]);
    e.bytes = (s16)bytes;
    kb_conv_clear();
}

// Steps understood by kb_henkan: 1 next candidate, 2 previous, 3 shorter segment, 4 longer
// segment, 5 segment back to its reading, 6 whole composition back to its reading. When no
// conversion is running the step is ignored and one is started.
static void kb_step(s32 step)
{
    kb_edit.step = (u8)step;
    kb_henkan();
}

/* Starts a conversion or steps it: next (1) or previous (2) candidate. */
static void kb_conv(s32 step)
{
    kb_step(kb_edit.converting ? step : 0);
}

/* ゛ and ゜ on the character before the cursor */
static void kb_dakuten(u16 code)
{
    KbEdit& e = kb_edit;
    if (e.cur == 0) return;
    u16& c = e.ch[e.cur - 1].code;
    if (!(e.ch[e.cur - 1].flag & KBC_DOUBLE)) return;
    // The table holds hiragana only, so katakana are looked up by their hiragana twin: 0x834A less
    // 0xA1 is 0x82A9. The offset is added back to the result, giving 0x834B for the voiced form.
    const u16 h = (c >= 0x8340 && c <= 0x8396) ? (u16)(c >= 0x8380 ? c - 0xA2 : c - 0xA1) : c;
    const s32 off = (c >= 0x8340) ? c - h : 0; /* katakana keep their offset */
    // Order matters: entries from index 15 on are the five that also take the half-voiced mark.
    static const u16 dak_tbl[] = {0x82A9, 0x82AB, 0x82AD, 0x82AF, 0x82B1, 0x82B3, 0x82B5,
                                  0x82B7, 0x82B9, 0x82BB, 0x82BD, 0x82BF, 0x82C2, 0x82C4,
                                  0x82C6, 0x82CD, 0x82D0, 0x82D3, 0x82D6, 0x82D9};
    // Its voiced form does not follow directly after it as the others' do, so it is set by hand.
    if (code == 0x814A && c == 0x8345) { /* ウ */
        c = 0x8394;
        return;
    }
    for (s32 i = 0; i < (s32)(sizeof dak_tbl / sizeof dak_tbl[0]); i++) {
        if (h != dak_tbl[i]) continue;
        // The voiced form is the next code and the half-voiced the one after: 0x82CD gives 0x82CE
        // or 0x82CF. A mark that does not fit the character changes nothing and is not inserted
        // either.
        if (code == 0x814A)
            c = (u16)(h + 1 + off);
        else if (i >= 15)
            c = (u16)(h + 2 + off);
        return;
    }
}

/* small/large kana before the cursor */
static void kb_small()
{
    static const u16 pair_tbl[][2] = {
        {0x82A0, 0x829F}, {0x82A2, 0x82A1}, {0x82A4, 0x82A3}, {0x82A6, 0x82A5}, {0x82A8, 0x82A7},
        {0x82C2, 0x82C1}, {0x82E2, 0x82E1}, {0x82E4, 0x82E3}, {0x82E6, 0x82E5}, {0x82ED, 0x82EC},
        {0x8341, 0x8340}, {0x8343, 0x8342}, {0x8345, 0x8344}, {0x8347, 0x8346}, {0x8349, 0x8348},
        {0x8363, 0x8362}, {0x8384, 0x8383}, {0x8386, 0x8385}, {0x8388, 0x8387}, {0x838F, 0x838E},
        {0x834A, 0x8395}, {0x8350, 0x8396},
    }; /* large, small: あいうえおつやゆよわ, アイウエオツヤユヨワ, カ ヵ, ケ ヶ */
    KbEdit& e = kb_edit;
    if (e.cur == 0) return;
    u16& c = e.ch[e.cur - 1].code;
    for (const auto& p : pair_tbl) {
        // Both directions are tried on each pair, so pressing the key twice restores the
        // character. Both forms take two bytes, so the byte count stays right.
        if (c == p[0]) {
            c = p[1];
            return;
        }
        if (c == p[1]) {
            c = p[0];
            return;
        }
    }
}

// Carries out one translated key, either a character code or a command. Returns nonzero when
// editing is to end, which comes from kb_enter finding nothing left to commit.
s32 kb_cmd(s32 code)
{
    KbEdit& e = kb_edit;
    if (code == 0) return 0;
    // Anything outside the command range is a character. Typing during a conversion first commits
    // the shown candidate, so the new character starts a fresh composition after it.
    if (code < KB_CMD || code > KB_CMD + 49) {
        if (e.converting && kb_comp_start() >= 0) kb_enter();
        if (code == 0x814A || code == 0x814B)
            kb_dakuten((u16)code);
        else
            kb_char_ins((u16)code);
        return 0;
    }
    const s32 comp = kb_comp_start() >= 0;
    switch (code) {
    case 100000:
    case 100042:
    case 100045:
        return kb_enter();
    case 100001:
        kb_escape();
        break;
    case 100002:
        // Step 6 puts the reading back using the segment bounds, so they may be cleared only
        // afterwards. The reading then stays as an open composition that can be edited.
        if (e.converting) {
            kb_step(6);
            kb_conv_clear();
        } else {
            const s32 s = kb_comp_start();
            // With a composition open, the cursor cannot delete past its start into fixed text.
            if (e.cur > (s < 0 ? 0 : s)) {
                e.cur--;
                e.bytes = (s16)(e.bytes - kb_size(e.ch[e.cur]));
                kb_remove(e.cur, 1);
            }
        }
        break;
    case 100004:
        if (!comp && !e.converting)
            kb_char_ins(0x20);
        else
            kb_conv((kb_w.mode & KBM_SHIFT) ? 2 : 1);
        break;
    case 100025:
        if (e.converting || e.cur >= e.len) break;
        // Fixed text behind an open composition cannot be deleted until the composition is
        // committed or dropped.
        if ((e.ch[e.cur].flag & KBC_FIXED) && comp) break;
        e.bytes = (s16)(e.bytes - kb_size(e.ch[e.cur]));
        kb_remove(e.cur, 1);
        break;
    case 100028:
        // While converting, right lengthens the segment and left shortens it; otherwise they move
        // the cursor, which is held within an open composition.
        if (e.converting)
            kb_step(4);
        else if (e.cur < e.len && !(comp && (e.ch[e.cur].flag & KBC_FIXED)))
            e.cur++;
        break;
    case 100029:
        if (e.converting) {
            kb_step(3);
        } else {
            const s32 s = kb_comp_start();
            if (e.cur > (s < 0 ? 0 : s)) e.cur--;
        }
        break;
    case 100030:
        kb_conv(1);
        break;
    case 100031:
        kb_conv(2);
        break;
    case 100034:
        // Starts a conversion, or repeats the last step while one is running.
        kb_step(e.converting ? e.step : 0);
        break;
    case 100035:
        if (comp) {
            if (e.converting)
                kb_step(5);
            else
                kb_enter();
        }
        break;
    case 100037:
        kb_small();
        break;
    case 100038:
    case 100039:
        // Available only where the mask allows full-width text. The kind comes from the code:
        // 100038 gives 1, hiragana, and 100039 gives 2, katakana.
        if (kb_w.mask & KBM_WIDE) {
            kb_w.kana = 1;
            kb_w.romaji = 0;
            kb_w.kana_kind = (u8)(code - 100037);
            kb_func_key();
        }
        break;
    case 100040:
    case 100041:
        // Clears the case and kana bits in one go, leaving the two commands to differ only in bit
        // 0x40. kb_func_key then settles the low bits according to whether kana is enabled.
        kb_w.mode = (u16)((kb_w.mode & ~0x53) | (code == 100040 ? 0x02 : 0x42));
        kb_w.kana_kind = 0;
        kb_func_key();
        break;
    case 100043:
        // One pad button with two uses: the previous candidate while something is being composed,
        // else the backspace command.
        if (comp || e.converting)
            kb_conv(2);
        else
            kb_cmd(100002);
        na_req(4);
        break;
    case 100044:
        if (comp || e.converting) {
            kb_conv(1);
            na_req(4);
        }
        break;
    case 100047:
        if (kb_w.mask & KBM_WIDE) {
            kb_w.kana = 1;
            kb_func_key();
        }
        break;
    case 100048:
        // Kana cannot be turned off under the lock. The composition is committed before the fields
        // change.
        if (!(kb_w.mask & KBM_KANA_LOCK)) {
            kb_enter();
            kb_w.kana = 0;
            kb_w.kana_kind = 0;
            kb_func_key();
        }
        break;
    }
    return 0;
}

// Rebuilds the low four bits of mode from kana, kana_kind and romaji and keeps the bits above
// them. For example, mode 0x06 with hiragana and romaji just turned off becomes 0x08.
void kb_func_key()
{
    u16& m = kb_w.mode;
    if (!kb_w.kana) {
        m = (u16)((m & ~0x0D) | 0x02);
        // A composition cannot stay open without kana, so it is committed here.
        if (kb_comp_start() >= 0) kb_enter();
    } else if (kb_w.kana_kind == 0) {
        m = (u16)((m & ~0x05) | 0x0A);
    } else if (kb_w.kana_kind == 1) {
        m = kb_w.romaji ? (u16)((m & ~0x09) | 0x06) : (u16)((m & ~0x07) | 0x08);
    } else {
        m = kb_w.romaji ? (u16)((m & ~0x08) | 0x07) : (u16)((m & ~0x06) | 0x09);
    }
}

/* ---- conversion ---- */

/* Entries [from, to) replaced by text as unfixed characters; -1, with nothing changed, when
   the result would pass 80 entries or grow past 156 bytes. Else the text's characters. */
static s32 kb_replace(s32 from, s32 to, const char* text)
{
    KbEdit& e = kb_edit;
    // The new characters are gathered here first, so a refusal can return before the line is
    // touched.
    KbChar tmp[KB_CHARS];
    s32 n = 0, nb = 0;
    for (s32 i = 0; text[i]; n++) {
        if (n >= KB_CHARS) return -1;
        const u8 c = (u8)text[i];
        if (c >= 0x80 && text[i + 1]) {
            tmp[n] = {KBC_DOUBLE, 0, (u16)(c << 8 | (u8)text[i + 1])};
            i += 2, nb += 2;
        } else {
            tmp[n] = {KBC_SINGLE, 0, c};
            i++, nb++;
        }
    }
    s32 old_b = 0, all_b = 0;
    for (s32 i = 0; i < e.len; i++) {
        all_b += kb_size(e.ch[i]);
        if (i >= from && i < to) old_b += kb_size(e.ch[i]);
    }
    const s32 len = e.len - (to - from) + n;
    const s32 bytes = all_b - old_b + nb;
    // A text already over the byte limit may still be replaced by one that is no larger. With 10
    // entries, replacing 3 by 2 gives a length of 9.
    if (len > KB_CHARS || (bytes > KB_TEXT_MAX && bytes > all_b)) return -1;
    // The tail must move before the new entries are copied in, or a longer replacement would
    // overwrite it. e.bytes is not updated here; kb_enter and kb_escape recount it.
    memmove(&e.ch[from + n], &e.ch[to], sizeof(KbChar) * (size_t)(e.len - to));
    memcpy(&e.ch[from], tmp, sizeof(KbChar) * (size_t)n);
    if (len < e.len) memset(&e.ch[len], 0, sizeof(KbChar) * (size_t)(e.len - len));
    e.len = (s16)len;
    return n;
}

// Collects the composition starting at s into yomi as the reading and asks the engine for the
// first candidate. When the engine offers none, converting goes back to 0 and the line stays as
// typed.
static void kb_henkan_start(s32 s)
{
    KbEdit& e = kb_edit;
    const s32 end = kb_comp_end(s);
    s32 o = 0;
    // Leaves room for a two-byte character and the terminator on each pass.
    for (s32 i = s; i < end && o + 2 < KB_BUF; i++) {
        const KbChar& c = e.ch[i];
        if (c.flag & KBC_DOUBLE) e.yomi[o++] = (char)(c.code >> 8);
        e.yomi[o++] = (char)c.code;
    }
    e.yomi[o] = 0;
    e.read_bytes = (u8)o;
    e.seg_start = (s16)s;
    e.seg_end = (s16)end;
    e.seg_len = (s16)(end - s);
    e.step = 0;
    e.converting = 1;
    if (!e.ready) {
        const s32 n = ask_first(e.yomi, e.kouho, e.rest);
        if (n < 1) {
            e.converting = 0;
            return;
        }
        e.ready = 1;
        e.cand_cnt = n;
        e.cand_no = 1;
    }
}

// Starts a conversion or applies e.step to the running one, then writes the candidate and the
// unconverted rest back into the line. Each pass replaces the range from seg_start to seg_end, so
// seg_end must follow the length of what is shown.
void kb_henkan()
{
    KbEdit& e = kb_edit;
    const s32 s = kb_comp_start();
    if (s < 0) return;
    if (!e.converting) {
        kb_henkan_start(s);
        if (!e.converting) return;
    } else {
        const s32 next = e.step == 1;
        s32 r;
        switch (e.step) {
        case 1:
        case 2:
            // Stepping beyond either end of the list shows the reading and sets cand_no to 255.
            // With 3 candidates, next goes 1, 2, 3, then the reading; after that the engine alone
            // keeps the place until a new segment resets the number.
            if (e.cand_no != 255 && (next ? e.cand_no >= e.cand_cnt : e.cand_no <= 1)) {
                ask_yomi(e.kouho, e.rest);
                e.cand_no = 255;
                break;
            }
            if (e.cand_no != 255) e.cand_no += next ? 1 : -1;
            if (next)
                ask_next(e.kouho, e.rest);
            else
                ask_prev(e.kouho, e.rest);
            break;
        case 3:
        case 4:
            r = e.step == 3 ? ask_shorter(e.kouho, e.rest) : ask_longer(e.kouho, e.rest);
            // A zero means the engine gave no new candidates, so the count and number stay as they
            // are.
            if (r) {
                e.cand_cnt = r;
                e.cand_no = 1;
            }
            break;
        case 5: {
            r = ask_seg_yomi(e.kouho, e.rest);
            if (r > 0) {
                e.cand_cnt = r;
                e.cand_no = 1;
            }
            /* the segment's characters, taken from the start of the reading */
            s32 n = sjis_strlen(e.kouho), b = 0;
            // Walks as many characters as the engine's segment has and adds up their bytes: three
            // two-byte characters give b = 6.
            while (n-- > 0 && e.yomi[b] && b + 2 < KB_BUF)
                b += ((u8)e.yomi[b] >= 0x80 && e.yomi[b + 1]) ? 2 : 1;
            memcpy(e.kouho, e.yomi, (size_t)b);
            e.kouho[b] = 0;
            break;
        }
        case 6:
            memcpy(e.kouho, e.yomi, KB_BUF);
            e.kouho[KB_BUF - 1] = 0;
            // The reading covers the whole composition, so no rest may be added after it.
            e.rest[0] = 0;
            break;
        }
    }
    // Both strings are ended by force before strlen reads them. Each then holds at most KB_BUF - 1
    // bytes, so the two joined fit text with their terminator.
    e.kouho[KB_BUF - 1] = e.rest[KB_BUF - 1] = 0;
    char text[2 * KB_BUF];
    const size_t kl = strlen(e.kouho), rl = strlen(e.rest);
    memcpy(text, e.kouho, kl);
    memcpy(text + kl, e.rest, rl + 1);
    const s32 n = kb_replace(e.seg_start, e.seg_end, text);
    if (n < 0) return;
    e.seg_end = (s16)(e.seg_start + n);
    e.seg_len = (s16)sjis_strlen(e.kouho);
    // The cursor sits after the segment being converted, not after the rest.
    e.cur = (s16)(e.seg_start + e.seg_len);
    if (e.cur > e.len) e.cur = e.len;
    e.cand_bytes = (u8)(kl + rl);
}

/* The romaji waiting before the cursor become kana once they spell them whole. */
void kb_kouho()
{
    // Runs each time kb_str_make does. It looks back from the cursor over entries marked as romaji
    // and hands them to the engine as one group.
    KbEdit& e = kb_edit;
    if (!(kb_w.mode & KBM_ROMAJI)) return;
    s32 s = e.cur;
    while (s > 0 && (e.ch[s - 1].flag & KBC_ROMAJI)) s--;
    const s32 n = e.cur - s;
    if (n == 0) return;
    char roma[KB_CHARS], out[KB_BUF];
    for (s32 i = 0; i < n; i++) roma[i] = (char)e.ch[s + i].code;
    // A lone n may still begin another syllable, so it waits for the next letter.
    if (n == 1 && (roma[0] == 'n' || roma[0] == 'N')) return;
    out[0] = 0;
    const s32 r =
        (kb_w.mode & KBM_KATA) ? ask_roma_kata(roma, out, n) : ask_roma_hira(roma, out, n);
    out[KB_BUF - 1] = 0;
    if (r != 0) return;
    // Each kana is two bytes. For "kya", n is 3 and k is 2: two entries are overwritten, one is
    // removed, the cursor moves back by 1 and the bytes grow by 1.
    const s32 k = (s32)strlen(out) / 2;
    if (k > n || k == 0) return; /* an engine writing more kana than letters is refused */
    for (s32 i = 0; i < k; i++)
        e.ch[s + i] = {KBC_DOUBLE, 0, (u16)((u8)out[2 * i] << 8 | (u8)out[2 * i + 1])};
    kb_remove(s + k, n - k);
    e.cur = (s16)(e.cur - (n - k));
    e.bytes = (s16)(e.bytes + 2 * k - n);
}

/* ---- display line and copy-out ---- */

static s32 kb_width(const KbChar& c)
{
    // Pixel widths on the text field. kb_disp uses the same 20 and 12 to place the cursor and the
    // underline, so they must change together.
    return (c.flag & KBC_DOUBLE) ? 20 : 12;
}

// With copy set, writes the text to the caller's buffer; otherwise builds e.line, the part in
// view. Pending romaji are turned into kana first in both cases.
void kb_str_make(s32 copy)
{
    KbEdit& e = kb_edit;
    kb_kouho();
    if (copy) {
        char* buf = e.buf;
        if (!buf) return;
        s32 o = 0;
        for (s32 i = 0; i < e.len; i++) {
            const KbChar& c = e.ch[i];
            const s32 sz = kb_size(c);
            // A two-byte character that does not fit whole is left out. The terminator can land at
            // index max_len, so the caller's buffer needs max_len + 1 bytes.
            if (o + sz > e.max_len) break;
            if (sz == 2) buf[o++] = (char)(c.code >> 8);
            buf[o++] = (char)c.code;
        }
        buf[o] = 0;
        return;
    }
    const s32 last = e.cur - 2;
    // Scrolls back when the cursor has moved left, keeping at least one character before it in
    // view when there is one.
    if (e.scroll > (last < 0 ? 0 : last)) e.scroll = (s16)(last < 0 ? 0 : last);
    s32 sum = 0;
    // Drops characters from the left while those up to the last but one before the cursor reach
    // 440 pixels. With 40 double characters and the cursor at the end, scroll becomes 18: entries
    // 18 to 38 take 420 pixels, and entry 39 is the last one shown.
    for (s32 i = e.scroll; i <= last; i++) {
        sum += kb_width(e.ch[i]);
        if (sum >= 440) sum -= kb_width(e.ch[e.scroll++]);
    }
    s32 o = 0, w = 0;
    e.view_single = e.view_double = 0;
    // The three bytes kept free are for a double character and the terminator.
    for (s32 i = e.scroll; i < e.len && w < 440 && o + 3 <= (s32)sizeof e.line; i++) {
        const KbChar& c = e.ch[i];
        if (c.flag & KBC_DOUBLE) {
            e.line[o++] = (char)(c.code >> 8);
            e.line[o++] = (char)c.code;
            if (i < e.cur) e.view_double++;
        } else {
            // Masked input shows an asterisk for each single-byte character; the stored code is
            // untouched. The two counts of characters before the cursor give kb_disp its position.
            e.line[o++] = (kb_w.mode & KBM_MASKED) ? '*' : (char)c.code;
            if (i < e.cur) e.view_single++;
        }
        w += kb_width(c);
    }
    e.line[o] = 0;
}

/* ---- opening ---- */

static void kb_key_init()
{
    KbKey& k = kb_key;
    memset(&k, 0, sizeof k);
    s32 col = 0, row = 0;
    for (s32 i = 0; i < KB_KEYS; i++) {
        s32 w = 1;
        for (const auto& t : kb_wide_tbl)
            if (t[0] == i) w = t[2];
        k.key_col[i] = (u8)col;
        k.key_row[i] = (u8)row;
        k.key_w[i] = (u8)w;
        col += w;
        // Keys are laid out in number order, so the widths of a row must add up to exactly
        // KB_COLS. The first columns in kb_wide_tbl are not read here: key 2 lands on column 2
        // and, being two wide, puts key 3 on column 4.
        if (col >= KB_COLS) col = 0, row++;
    }
    // 99 matches no key and stands for none pressed.
    k.pressed = 99;
}

/* The key under a cell of the on-screen keyboard. */
static s32 kb_cell_key(s32 col, s32 row)
{
    for (s32 i = 0; i < KB_KEYS; i++)
        if (kb_key.key_row[i] == row && col >= kb_key.key_col[i] &&
            col < kb_key.key_col[i] + kb_key.key_w[i])
            return i;
    return 0;
}

// Resets all editor state and opens it on the caller's text. prm->buf is kept and written to at
// the end, so it must stay valid for as long as the editor runs.
void kb_init(const KbParam* prm)
{
    KbWork& w = kb_w;
    KbEdit& e = kb_edit;
    memset(&w, 0, sizeof w);
    memset(&e, 0, sizeof e);
    w.rep_int = 4;
    w.rep_delay = 20;
    w.mask = prm->mask;
    w.mode = prm->mode & prm->mask;
    if ((w.mask & KBM_KANA_LOCK) || (w.mode & KBM_WIDE)) {
        w.kana = 1;
        w.mode |= KBM_WIDE;
        w.kana_kind = 1;
        w.romaji = 1;
    } else {
        w.romaji = (w.mode & KBM_ROMAJI) ? 1 : 0;
        w.kana_kind = (w.mode & KBM_LATIN) ? 0 : 1;
    }
    const s32 lay = prm->layout ? 1 : 0;
    for (s32 i = 0; i < 3; i++) {
        w.pos[i][0] = kb_pos_tbl[lay][i][0] + option_w.scr_ofs_x;
        w.pos[i][1] = kb_pos_tbl[lay][i][1] + option_w.scr_ofs_y;
        w.pos[i][2] = kb_pos_tbl[lay][i][2];
    }
    w.soft_disp = 1;
    // Makes the first kb_main frame take the opening branch, which homes the selection and does
    // not act on the pad.
    w.soft_old = 0;
    // Keys already held when the editor opens count as old, so they are not typed as new presses.
    if (const KbdData* k = kbd_data) memcpy(w.old_key, k->key, 6);

    e.max_len = prm->max_len < 0 ? 0 : prm->max_len;
    e.buf = prm->buf;
    e.blink_pos = 99;
    /* the caller's text as fixed characters, within its length and the 80 entries */
    if (const char* b = prm->buf) {
        const s32 max = e.max_len;
        s32 i = 0;
        while (b[i] && i < max && e.len < KB_CHARS) {
            const u8 c = (u8)b[i];
            if (c >= 0x80) {
                if (i + 2 > max || !b[i + 1]) break; /* a lead byte alone ends the text */
                e.ch[e.len++] = {KBC_DOUBLE | KBC_FIXED, 0, (u16)(c << 8 | (u8)b[i + 1])};
                i += 2;
            } else {
                e.ch[e.len++] = {KBC_SINGLE | KBC_FIXED, 0, c};
                i++;
            }
        }
        // i is the number of bytes taken, which is the text's size; the cursor then starts at its
        // end.
        e.bytes = (s16)i;
        e.cur = e.len;
    }
    kb_key_init();
    ask_reset();
}

// Gathers the buttons of the chosen pads, bit 0 for the first and bit 1 for the second; in game
// mode 5 the argument gives way to g_pad. Button 0x0080 is outside the repeat mask, so holding it
// does not run on through the pages.
u16 kb_pad_get(s32 pads)
{
    if (Sys->game_mode == 5) pads = Sys->g_pad;
    u16 w = 0;
    for (s32 p = 0; p < 2; p++)
        if (pads & (1 << p)) w |= sw_work[p].trigger | (sw_work[p].repeat & 0x3F60);
    return w;
}

/* ---- the hardware keyboard ---- */

static s32 kb_hard_move()
{
    // kbd_data must not be null, which kb_main checks. Modifiers and mode keys are settled before
    // any key is translated, so a key pressed together with Shift already gets its shifted form.
    KbWork& w = kb_w;
    const KbdData* k = kbd_data;
    if (k->key[0] && k->key[0] == w.old_key[0])
        w.rep_cnt++;
    else
        w.rep_cnt = 0;
    w.new_cnt = 0;
    for (u8 c : k->key) {
        if (!c) continue;
        bool seen = false;
        for (u8 o : w.old_key) seen |= (o == c);
        if (c == 1 || !seen) w.new_key[w.new_cnt++] = c;
    }
    if (w.new_cnt) {
        w.soft_disp = 0;
        // Pad use switches romaji off in kb_soft_move; the first key typed after it switches it on
        // again where the mask allows.
        if (w.soft_old && (w.mask & KBM_ROMAJI)) {
            w.romaji = 1;
            kb_func_key();
        }
    }
    const u8 m = k->ctrl;
    // True for either Shift key or both with no other modifier held: 0x22 passes, 0x03 does not.
    // The Alt test works the same way.
    const bool shift = (m & ~0x20) == 0x02 || m == 0x20;
    const bool alt = (m & ~0x40) == 0x04 || m == 0x40;
    w.mode = (u16)(shift ? w.mode | KBM_SHIFT : w.mode & ~KBM_SHIFT);
    w.mode = (u16)(alt ? w.mode | KBM_ALT : w.mode & ~KBM_ALT);
    if (w.new_cnt) {
        const u8 first = w.new_key[0];
        if (first == 57) {
            if (shift)
                w.mode ^= KBM_CAPS;
            else if (w.kana)
                w.kana_kind = 0;
        }
        if (first == 73) w.mode ^= KBM_INSERT;
        const u8* layout = k->layout;
        if (layout && *layout == 1 && (w.mask & KBM_WIDE)) {
            if (first == 53 && !(w.mask & KBM_KANA_LOCK)) {
                // Toggles kana. Since kana is 0 or 1, copying it sets romaji and the hiragana page
                // when turning on and clears both when turning off.
                w.kana ^= 1;
                w.romaji = w.kana;
                w.kana_kind = w.kana;
            }
            if (first == 136 && w.kana) {
                if (alt)
                    w.romaji ^= 1;
                else
                    w.kana_kind = shift ? 2 : 1;
            }
        }
    }
    w.mode &= w.mask;
    kb_func_key();
    s32 r = 0;
    // Only the key in the first slot repeats. With a delay of 20 and an interval of 4 it fires at
    // counts 20, 24, 28 and so on.
    if (w.old_key[0] && w.old_key[0] == k->key[0] && w.rep_cnt >= w.rep_delay &&
        w.rep_cnt % w.rep_int == 0)
        r = kb_cmd(kb_code_get(k->key[0]));
    for (s32 i = 0; i < w.new_cnt && r == 0; i++) r = kb_cmd(kb_code_get(w.new_key[i]));
    // Must come last, since the search for new keys and the repeat test both compare against the
    // previous frame.
    memcpy(w.old_key, k->key, 6);
    return r;
}

/* ---- the on-screen keyboard ---- */

static s32 kb_soft_move(u16 pad)
{
    KbWork& w = kb_w;
    KbKey& k = kb_key;
    if (pad & 0x3C00) {
        s32 col = k.col, row = k.row;
        const s32 old_col = col;
        if (pad & 0x2000) row--;
        if (pad & 0x1000) row++;
        // Steps from the edges of the key rather than the current column, so one press clears a
        // wide key: right from key 70, at column 0 and 4 wide, lands on column 4, key 71.
        if (pad & 0x0800) col = k.key_col[k.key] - 1;
        if (pad & 0x0400) col = k.key_col[k.key] + k.key_w[k.key];
        col = (col + KB_COLS) % KB_COLS;
        row = (row + KB_ROWS) % KB_ROWS;
        if (row == 0 && col == 10) { /* the gap beside the mode keys */
            if (pad & 0x3000)
                row = (pad & 0x2000) ? 5 : 1;
            else
                col = (pad & 0x0800) ? 9 : 11;
        }
        k.old_col = k.col, k.old_row = k.row, k.old_key = k.key;
        k.key = (u8)kb_cell_key(col, row);
        // A sideways move snaps to the key's first column. An up or down move keeps the column, so
        // passing over a wide key leads on in the same column.
        if (col != old_col) col = k.key_col[k.key];
        k.col = (u8)col, k.row = (u8)row;
        na_req(1);
    }
    // The on-screen keys give whole kana, so romaji input is switched off before a key is
    // translated.
    if (w.mode & KBM_ROMAJI) {
        w.mode &= ~KBM_ROMAJI;
        w.romaji = 0;
        kb_func_key();
    }
    // Counts down the 10 frames for which a pressed key is drawn as pushed. The press below comes
    // after it, so a new press gets its full count.
    if (k.flash && --k.flash == 0) k.pressed = 99;
    s32 r = 0;
    if (pad & 0x0040) {
        k.pressed = k.key;
        k.flash = 10;
        r = kb_cmd(kb_soft_code_get(k.key));
        na_req(r ? 2 : 4);
    } else if (pad & 0x0100) {
        r = kb_cmd(100000);
        na_req(r ? 2 : 4);
    } else if (pad & 0x0020) {
        r = kb_cmd(100043);
    } else if (pad & 0x0200) {
        r = kb_cmd(100044);
    } else if (pad & 0x0080) {
        s32 c;
        // Cycles the pages: hiragana, katakana, lower case, upper case and back to hiragana, or
        // between the two cases when full-width text is not allowed.
        if (w.kana_kind == 1)
            c = 100039;
        else if (w.kana_kind == 2)
            c = 100040;
        else if (!(w.mode & KBM_CAPS))
            c = 100041;
        else
            c = (w.mask & KBM_WIDE) ? 100038 : 100040;
        r = kb_cmd(c);
        na_req(4);
    }
    return r;
}

/* ---- one frame ---- */

s32 kb_main()
{
    // Runs one frame and returns 0 while editing goes on, 1 when the text was accepted and -1 when
    // it was accepted empty. The caller's buffer is written only on the frame that ends the
    // editing.
    KbWork& w = kb_w;
    KbEdit& e = kb_edit;
    const u16 pad = kb_pad_get(3);
    // Pad input brings the on-screen keyboard back. kb_hard_move runs afterwards, so a key typed
    // in the same frame hides it again.
    if (!w.soft_disp && (pad & 0x3FF0)) w.soft_disp = 1;
    s32 r = 0;
    if (kbd_data) r = kb_hard_move();
    if (w.soft_disp) {
        if (!w.soft_old) {
            na_req(57);
            kb_key.col = kb_key.row = kb_key.key = 0;
            kb_key.pressed = 99;
            kb_key.flash = 0;
        } else {
            r = kb_soft_move(pad);
        }
    }
    w.soft_old = w.soft_disp;
    e.comp_bytes = (u8)kb_comp_bytes();
    kb_str_make(0);
    if (r) {
        kb_str_make(1);
        const char* buf = e.buf;
        if (buf ? !buf[0] : e.len == 0) r = -1;
    } else {
        // The stored position includes the screen offset for the sprites, and it is taken off
        // again here for str_put. The text lies 0.1 from the field in depth, between it and the
        // cursor at 0.2.
        str_put(w.pos[0][0] - option_w.scr_ofs_x + 8, w.pos[0][1] - option_w.scr_ofs_y + 6,
                w.pos[0][2] - 0.1f, 0xFF000000, e.line);
    }
    SysTransSet(kb_disp);
    return r;
}
} /* namespace GAME_NS */
