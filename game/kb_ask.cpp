/* The built-in conversion engine of the text editor: romaji into hiragana or katakana by a
   rule table, and kana into kanji by a small dictionary, one segment at the reading's start
   with the reading itself and its katakana as the last two candidates. The editor hands it
   its three 160-byte buffers: the reading, the candidate and the rest. */
#include "game/kbd.h"

#include <cstring>

namespace GAME_NS {
static const struct {
    char roma[4];
    char kana[5];
} ask_roma_tbl[] = {
    {"bya", "\x82\xD1\x82\xE1"}, /* びゃ */
    {"byo", "\x82\xD1\x82\xE5"}, /* びょ */
    {"byu", "\x82\xD1\x82\xE3"}, /* びゅ */
    {"cha", "\x82\xBF\x82\xE1"}, /* ちゃ */
    {"chi", "\x82\xBF"},         /* ち */
    {"cho", "\x82\xBF\x82\xE5"}, /* ちょ */
    {"chu", "\x82\xBF\x82\xE3"}, /* ちゅ */
    {"gya", "\x82\xAC\x82\xE1"}, /* ぎゃ */
    {"gyo", "\x82\xAC\x82\xE5"}, /* ぎょ */
    {"gyu", "\x82\xAC\x82\xE3"}, /* ぎゅ */
    {"hya", "\x82\xD0\x82\xE1"}, /* ひゃ */
    {"hyo", "\x82\xD0\x82\xE5"}, /* ひょ */
    {"hyu", "\x82\xD0\x82\xE3"}, /* ひゅ */
    {"kya", "\x82\xAB\x82\xE1"}, /* きゃ */
    {"kyo", "\x82\xAB\x82\xE5"}, /* きょ */
    {"kyu", "\x82\xAB\x82\xE3"}, /* きゅ */
    {"ltu", "\x82\xC1"},         /* っ */
    {"lya", "\x82\xE1"},         /* ゃ */
    {"lyo", "\x82\xE5"},         /* ょ */
    {"lyu", "\x82\xE3"},         /* ゅ */
    {"mya", "\x82\xDD\x82\xE1"}, /* みゃ */
    {"myo", "\x82\xDD\x82\xE5"}, /* みょ */
    {"myu", "\x82\xDD\x82\xE3"}, /* みゅ */
    {"nya", "\x82\xC9\x82\xE1"}, /* にゃ */
    {"nyo", "\x82\xC9\x82\xE5"}, /* にょ */
    {"nyu", "\x82\xC9\x82\xE3"}, /* にゅ */
    {"pya", "\x82\xD2\x82\xE1"}, /* ぴゃ */
    {"pyo", "\x82\xD2\x82\xE5"}, /* ぴょ */
    {"pyu", "\x82\xD2\x82\xE3"}, /* ぴゅ */
    {"rya", "\x82\xE8\x82\xE1"}, /* りゃ */
    {"ryo", "\x82\xE8\x82\xE5"}, /* りょ */
    {"ryu", "\x82\xE8\x82\xE3"}, /* りゅ */
    {"sha", "\x82\xB5\x82\xE1"}, /* しゃ */
    {"shi", "\x82\xB5"},         /* し */
    {"sho", "\x82\xB5\x82\xE5"}, /* しょ */
    {"shu", "\x82\xB5\x82\xE3"}, /* しゅ */
    {"tsu", "\x82\xC2"},         /* つ */
    {"xtu", "\x82\xC1"},         /* っ */
    {"xya", "\x82\xE1"},         /* ゃ */
    {"xyo", "\x82\xE5"},         /* ょ */
    {"xyu", "\x82\xE3"},         /* ゅ */
    {"ba", "\x82\xCE"},          /* ば */
    {"be", "\x82\xD7"},          /* べ */
    {"bi", "\x82\xD1"},          /* び */
    {"bo", "\x82\xDA"},          /* ぼ */
    {"bu", "\x82\xD4"},          /* ぶ */
    {"da", "\x82\xBE"},          /* だ */
    {"de", "\x82\xC5"},          /* で */
    {"di", "\x82\xC0"},          /* ぢ */
    {"do", "\x82\xC7"},          /* ど */
    {"du", "\x82\xC3"},          /* づ */
    {"fu", "\x82\xD3"},          /* ふ */
    {"ga", "\x82\xAA"},          /* が */
    {"ge", "\x82\xB0"},          /* げ */
    {"gi", "\x82\xAC"},          /* ぎ */
    {"go", "\x82\xB2"},          /* ご */
    {"gu", "\x82\xAE"},          /* ぐ */
    {"ha", "\x82\xCD"},          /* は */
    {"he", "\x82\xD6"},          /* へ */
    {"hi", "\x82\xD0"},          /* ひ */
    {"ho", "\x82\xD9"},          /* ほ */
    {"hu", "\x82\xD3"},          /* ふ */
    {"ja", "\x82\xB6\x82\xE1"},  /* じゃ */
    {"ji", "\x82\xB6"},          /* じ */
    {"jo", "\x82\xB6\x82\xE5"},  /* じょ */
    {"ju", "\x82\xB6\x82\xE3"},  /* じゅ */
    {"ka", "\x82\xA9"},          /* か */
    {"ke", "\x82\xAF"},          /* け */
    {"ki", "\x82\xAB"},          /* き */
    {"ko", "\x82\xB1"},          /* こ */
    {"ku", "\x82\xAD"},          /* く */
    {"la", "\x82\x9F"},          /* ぁ */
    {"le", "\x82\xA5"},          /* ぇ */
    {"li", "\x82\xA1"},          /* ぃ */
    {"lo", "\x82\xA7"},          /* ぉ */
    {"lu", "\x82\xA3"},          /* ぅ */
    {"ma", "\x82\xDC"},          /* ま */
    {"me", "\x82\xDF"},          /* め */
    {"mi", "\x82\xDD"},          /* み */
    {"mo", "\x82\xE0"},          /* も */
    {"mu", "\x82\xDE"},          /* む */
    {"n\'", "\x82\xF1"},         /* ん */
    {"na", "\x82\xC8"},          /* な */
    {"ne", "\x82\xCB"},          /* ね */
    {"ni", "\x82\xC9"},          /* に */
    {"nn", "\x82\xF1"},          /* ん */
    {"no", "\x82\xCC"},          /* の */
    {"nu", "\x82\xCA"},          /* ぬ */
    {"pa", "\x82\xCF"},          /* ぱ */
    {"pe", "\x82\xD8"},          /* ぺ */
    {"pi", "\x82\xD2"},          /* ぴ */
    {"po", "\x82\xDB"},          /* ぽ */
    {"pu", "\x82\xD5"},          /* ぷ */
    {"ra", "\x82\xE7"},          /* ら */
    {"re", "\x82\xEA"},          /* れ */
    {"ri", "\x82\xE8"},          /* り */
    {"ro", "\x82\xEB"},          /* ろ */
    {"ru", "\x82\xE9"},          /* る */
    {"sa", "\x82\xB3"},          /* さ */
    {"se", "\x82\xB9"},          /* せ */
    {"si", "\x82\xB5"},          /* し */
    {"so", "\x82\xBB"},          /* そ */
    {"su", "\x82\xB7"},          /* す */
    {"ta", "\x82\xBD"},          /* た */
    {"te", "\x82\xC4"},          /* て */
    {"ti", "\x82\xBF"},          /* ち */
    {"to", "\x82\xC6"},          /* と */
    {"tu", "\x82\xC2"},          /* つ */
    {"wa", "\x82\xED"},          /* わ */
    {"wo", "\x82\xF0"},          /* を */
    {"xa", "\x82\x9F"},          /* ぁ */
    {"xe", "\x82\xA5"},          /* ぇ */
    {"xi", "\x82\xA1"},          /* ぃ */
    {"xo", "\x82\xA7"},          /* ぉ */
    {"xu", "\x82\xA3"},          /* ぅ */
    {"ya", "\x82\xE2"},          /* や */
    {"yo", "\x82\xE6"},          /* よ */
    {"yu", "\x82\xE4"},          /* ゆ */
    {"za", "\x82\xB4"},          /* ざ */
    {"ze", "\x82\xBA"},          /* ぜ */
    {"zi", "\x82\xB6"},          /* じ */
    {"zo", "\x82\xBC"},          /* ぞ */
    {"zu", "\x82\xB8"},          /* ず */
    {"-", "\x81\x5B"},           /* ー */
    {"a", "\x82\xA0"},           /* あ */
    {"e", "\x82\xA6"},           /* え */
    {"i", "\x82\xA2"},           /* い */
    {"o", "\x82\xA8"},           /* お */
    {"u", "\x82\xA4"},           /* う */
};
/* reading -> candidates, each zero-terminated, the list ending with an empty one */
static const struct {
    const char* yomi;
    const char* cand;
} ask_dic_tbl[] = {
    {"\x82\xA9\x82\xF1\x82\xB6", "\x8A\xBF\x8E\x9A\0\x8A\xB4\x82\xB6\0"}, /* かんじ: 漢字 感じ */
    {"\x82\xD6\x82\xF1\x82\xA9\x82\xF1", "\x95\xCF\x8A\xB7\0"},           /* へんかん: 変換 */
    {"\x82\xC9\x82\xD9\x82\xF1", "\x93\xFA\x96\x7B\0\x93\xF1\x96\x7B\0"}, /* にほん: 日本 二本 */
    {"\x82\xC8\x82\xDC\x82\xA6", "\x96\xBC\x91\x4F\0"},                   /* なまえ: 名前 */
    {"\x82\xA9\x82\xC8", "\x89\xBC\x96\xBC\0"},                           /* かな: 仮名 */
    {"\x82\xAB", "\x96\xD8\0\x8B\x43\0"},                                 /* き: 木 気 */
    {"\x82\xD0\x82\xC6", "\x90\x6C\0"},                                   /* ひと: 人 */
    {"\x82\xC9\x82\xE3\x82\xA4\x82\xE8\x82\xE5\x82\xAD",
     "\x93\xFC\x97\xCD\0"}, /* にゅうりょく: 入力 */
};

static GAME_VAR struct {
    char yomi[KB_BUF]; /* the whole reading */
    s32 chars;         /* its characters */
    s32 seg;           /* characters of the segment */
    s32 dic;           /* its dictionary entry, -1 none */
    s32 cnt, no;       /* candidates, current one (-1: the reading) */
} ask_w;

/* Bytes of the first n characters of a reading of two-byte characters. */
static s32 ask_bytes(s32 n)
{
    return 2 * n;
}

static void ask_put(char* dst, const char* src, s32 len)
{
    if (len > KB_BUF - 1) len = KB_BUF - 1;
    memcpy(dst, src, (size_t)len);
    dst[len] = 0;
}

static u16 ask_kata(u16 c)
{
    if (c >= 0x829F && c <= 0x82DD) return (u16)(c + 0xA1);
    if (c >= 0x82DE && c <= 0x82F1) return (u16)(c + 0xA2);
    return c;
}

/* The dictionary's candidate i of entry e, or null past its last. */
static const char* ask_dic_cand(s32 e, s32 i)
{
    const char* c = ask_dic_tbl[e].cand;
    for (; *c && i > 0; i--) c += strlen(c) + 1;
    return *c ? c : nullptr;
}

static void ask_seg_set(s32 seg)
{
    ask_w.seg = seg;
    ask_w.dic = -1;
    const s32 len = ask_bytes(seg);
    for (s32 e = 0; e < (s32)(sizeof ask_dic_tbl / sizeof ask_dic_tbl[0]); e++)
        if ((s32)strlen(ask_dic_tbl[e].yomi) == len &&
            !memcmp(ask_dic_tbl[e].yomi, ask_w.yomi, len))
            ask_w.dic = e;
    s32 n = 0;
    if (ask_w.dic >= 0)
        while (ask_dic_cand(ask_w.dic, n)) n++;
    ask_w.cnt = n + 2;
    ask_w.no = 0;
}

/* The current candidate into kouho, the reading after the segment into rest. */
static void ask_out(char* kouho, char* rest)
{
    const s32 len = ask_bytes(ask_w.seg);
    const s32 ndic = ask_w.cnt - 2;
    if (ask_w.no >= 0 && ask_w.no < ndic) {
        const char* c = ask_dic_cand(ask_w.dic, ask_w.no);
        ask_put(kouho, c, (s32)strlen(c));
    } else if (ask_w.no == ndic + 1) {
        char k[KB_BUF];
        for (s32 i = 0; i < len; i += 2) {
            const u16 c = ask_kata((u16)((u8)ask_w.yomi[i] << 8 | (u8)ask_w.yomi[i + 1]));
            k[i] = (char)(c >> 8), k[i + 1] = (char)c;
        }
        ask_put(kouho, k, len);
    } else {
        ask_put(kouho, ask_w.yomi, len);
    }
    ask_put(rest, ask_w.yomi + len, ask_bytes(ask_w.chars) - len);
}

void ask_reset()
{
    memset(&ask_w, 0, sizeof ask_w);
}

static s32 ask_vowel(char c)
{
    return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

static char ask_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

/* The whole romaji run or nothing: a run that ends in the middle of a syllable (a lone n
   included) is refused and waits for more letters. */
static s32 ask_roma(const char* roma, char* out, s32 n, s32 kata)
{
    static const char XTU[] = "\x82\xC1", NN[] = "\x82\xF1"; /* っ ん */
    s32 o = 0;
    for (s32 i = 0; i < n;) {
        const char c = ask_lower(roma[i]);
        const char d = i + 1 < n ? ask_lower(roma[i + 1]) : 0;
        const char* kana = nullptr;
        s32 used = 1;
        if (c >= 'a' && c <= 'z' && !ask_vowel(c) && c != 'n' && d == c) {
            kana = XTU;
        } else if (c == 'n' && d && !ask_vowel(d) && d != 'y' && d != 'n' && d != '\'') {
            kana = NN;
        } else {
            for (const auto& t : ask_roma_tbl) {
                const s32 l = (s32)strlen(t.roma);
                if (i + l > n) continue;
                s32 k = 0;
                while (k < l && ask_lower(roma[i + k]) == t.roma[k]) k++;
                if (k == l) {
                    kana = t.kana;
                    used = l;
                    break;
                }
            }
        }
        if (!kana) return 1;
        const s32 l = (s32)strlen(kana);
        if (o + l > KB_BUF - 1) return 1;
        for (s32 k = 0; k < l; k += 2) {
            u16 v = (u16)((u8)kana[k] << 8 | (u8)kana[k + 1]);
            if (kata) v = ask_kata(v);
            out[o + k] = (char)(v >> 8), out[o + k + 1] = (char)v;
        }
        o += l;
        i += used;
    }
    out[o] = 0;
    return 0;
}

s32 ask_roma_kata(const char* roma, char* out, s32 n)
{
    return ask_roma(roma, out, n, 1);
}

s32 ask_roma_hira(const char* roma, char* out, s32 n)
{
    return ask_roma(roma, out, n, 0);
}

/* The segment is the longest start of the reading the dictionary knows, else the whole. */
s32 ask_first(const char* yomi, char* kouho, char* rest)
{
    memset(&ask_w, 0, sizeof ask_w);
    s32 len = 0;
    while (len + 1 < KB_BUF - 1 && yomi[len] && yomi[len + 1] && (u8)yomi[len] >= 0x80) len += 2;
    if (len == 0 || yomi[len]) return 0;
    memcpy(ask_w.yomi, yomi, (size_t)len);
    ask_w.chars = len / 2;
    s32 seg = ask_w.chars;
    for (s32 s = ask_w.chars; s > 0; s--) {
        ask_seg_set(s);
        if (ask_w.dic >= 0) {
            seg = s;
            break;
        }
    }
    ask_seg_set(seg);
    ask_out(kouho, rest);
    return ask_w.cnt;
}

void ask_next(char* kouho, char* rest)
{
    if (ask_w.cnt <= 0) return;
    ask_w.no = ask_w.no + 1 >= ask_w.cnt ? 0 : ask_w.no + 1;
    ask_out(kouho, rest);
}

void ask_prev(char* kouho, char* rest)
{
    if (ask_w.cnt <= 0) return;
    ask_w.no = ask_w.no <= 0 ? ask_w.cnt - 1 : ask_w.no - 1;
    ask_out(kouho, rest);
}

void ask_yomi(char* kouho, char* rest)
{
    ask_w.no = -1;
    ask_out(kouho, rest);
}

s32 ask_shorter(char* kouho, char* rest)
{
    if (ask_w.seg <= 1) return 0;
    ask_seg_set(ask_w.seg - 1);
    ask_out(kouho, rest);
    return ask_w.cnt;
}

s32 ask_longer(char* kouho, char* rest)
{
    if (ask_w.seg >= ask_w.chars) return 0;
    ask_seg_set(ask_w.seg + 1);
    ask_out(kouho, rest);
    return ask_w.cnt;
}

s32 ask_seg_yomi(char* kouho, char* rest)
{
    ask_w.no = -1;
    ask_out(kouho, rest);
    return ask_w.cnt;
}
} /* namespace GAME_NS */
