/* The text editor of the home build: one line of Latin or Japanese text typed on port D's
   keyboard or on an on-screen keyboard steered with the pad, with a composition area,
   romaji-to-kana and kana-to-kanji conversion by a conversion engine, and its drawing. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
enum {
    KB_CHARS = 80,     /* character entries of the text */
    KB_BUF = 160,      /* each of the engine's buffers */
    KB_TEXT_MAX = 156, /* bytes the text may hold */
    KB_COMP_MAX = 35,  /* bytes the composition may hold before it refuses more */
    KB_KEYS = 75,
    KB_COLS = 15,
    KB_ROWS = 6,
    KB_CMD = 100000, /* codes from here to KB_CMD + 49 are commands */
    KB_NO_KANA = 100049,
    KB_TEX = 2128, /* the keyboard sheet: 2128 and 2129 */
};

/* mode bits */
enum {
    KBM_KATA = 0x0001,
    KBM_LATIN = 0x0002,
    KBM_ROMAJI = 0x0004,
    KBM_WIDE = 0x0008,
    KBM_SHIFT = 0x0010,
    KBM_ALT = 0x0020,
    KBM_CAPS = 0x0040,
    KBM_INSERT = 0x0080,
    KBM_KANA_LOCK = 0x0100, /* in the allowed mask: kana input stays on */
    KBM_MASKED = 0x0200,
};

/* character entry flags */
enum { KBC_SINGLE = 0x01, KBC_DOUBLE = 0x02, KBC_FIXED = 0x10, KBC_ROMAJI = 0x20 };

struct KbParam {          /* 16 bytes: the caller's request */
    /*0x00*/ s16 max_len; /* bytes of the caller's buffer, without its 0 */
    /*0x02*/ u16 mode;    /* mode bits to start with */
    /*0x04*/ u16 mask;    /* mode bits the user may reach */
    /*0x06*/ u16 pad;
    /*0x08*/ Cptr<char> buf;     /* zero-terminated text, edited and written back; may be null */
    /*0x0C*/ u8 layout, pad2[3]; /* row of the position table */
};
static_assert(sizeof(KbParam) == 16);

struct KbWork { /* 64 bytes: the editor */
    /*0x00*/ s16 rep_int, rep_cnt, rep_delay;
    /*0x06*/ u16 mode, mask;
    /*0x0A*/ u8 old_key[6];                         /* the previous report's codes */
    /*0x10*/ u8 new_key[6];                         /* codes new in this report */
    /*0x16*/ u8 soft_disp, kana, kana_kind, romaji; /* kana kind: 0 Latin, 1 hiragana, 2 katakana */
    /*0x1A*/ u8 soft_old; /* the on-screen keyboard was shown last frame */
    /*0x1B*/ u8 new_cnt;
    /*0x1C*/ f32 pos[3][3]; /* text field, keyboard, mode indicator */
};
static_assert(sizeof(KbWork) == 64);

struct KbChar { /* 4 bytes: one character of the text */
    /*0x00*/ u8 flag, spare;
    /*0x02*/ u16 code; /* a single byte or a two-byte code, lead byte high */
};
static_assert(sizeof(KbChar) == 4);

struct KbEdit { /* 0x3B0 bytes: the text */
    /*0x000*/ s16 max_len, pad;
    /*0x004*/ Cptr<char> buf;
    /*0x008*/ s16 len, cur, bytes, scroll; /* entries, cursor entry, bytes, first entry shown */
    /*0x010*/ u8 view_single, view_double; /* shown before the cursor */
    /*0x012*/ s16 blink_pos, blink_phase;
    /*0x016*/ u16 pad2;
    /*0x018*/ KbChar ch[KB_CHARS];
    /*0x158*/ u8 read_bytes, converting, ready, cand_bytes;
    /*0x15C*/ s32 cand_cnt, cand_no; /* the number counts from 1; 255 shows the reading */
    /*0x164*/ u8 step, pad3;
    /*0x166*/ s16 seg_start, seg_end, seg_len;
    /*0x16C*/ u8 comp_bytes, pad4[3];
    /*0x170*/ char yomi[KB_BUF];  /* the reading being converted */
    /*0x210*/ char kouho[KB_BUF]; /* the current segment's candidate */
    /*0x2B0*/ char rest[KB_BUF];  /* the reading after the segment */
    /*0x350*/ char line[96];      /* the display line */
};
static_assert(sizeof(KbEdit) == 0x3B0);
static_assert(offsetof(KbEdit, ch) == 0x18 && offsetof(KbEdit, yomi) == 0x170);

struct KbKey { /* 236 bytes: the on-screen keyboard */
    /*0x00*/ u8 col, row, old_col, old_row;
    /*0x04*/ u8 key, old_key, pressed, flash; /* pressed 99: none */
    /*0x08*/ u8 key_col[KB_KEYS], key_row[KB_KEYS], key_w[KB_KEYS];
    /*0xE9*/ u8 pad[3];
};
static_assert(sizeof(KbKey) == 236);

extern KbWork kb_w;
extern KbEdit kb_edit;
extern KbKey kb_key;

/* kb_edit */
void kb_init(const KbParam* prm);
s32 kb_main();
u16 kb_pad_get(s32 pads);
s32 sjis_strlen(const char* s);
s32 kb_code_get(s32 hid);
s32 kb_soft_code_get(s32 key);
s32 kb_cmd(s32 code);
s32 kb_char_ins(u16 code);
void kb_str_make(s32 copy);
void kb_kouho();
void kb_henkan();
void kb_func_key();

/* kb_disp */
void kb_disp();

/* kb_ask: the conversion engine; the buffers are the editor's 160-byte ones */
void ask_reset();
s32 ask_roma_kata(const char* roma, char* out, s32 n);
s32 ask_roma_hira(const char* roma, char* out, s32 n);
s32 ask_first(const char* yomi, char* kouho, char* rest);
void ask_next(char* kouho, char* rest);
void ask_prev(char* kouho, char* rest);
void ask_yomi(char* kouho, char* rest);
s32 ask_shorter(char* kouho, char* rest);
s32 ask_longer(char* kouho, char* rest);
s32 ask_seg_yomi(char* kouho, char* rest);
} /* namespace GAME_NS */
