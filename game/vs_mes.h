/* The texts of the fight: the three flying round messages and their ghosts, the eight
   result banners, the winner's bonus screen and the small texts printed over the fight
   every frame (win streaks, the new-hero tag, the score and its clock, the fighters' names
   in one-on-one play and the training damage figures). */
#pragma once
#include "game/work.h"

namespace GAME_NS {
/* One glyph of a letter list, drawn by the banner drawer from left to right. */
struct LetterEntry {      /* 8 bytes */
    /*0x00*/ u8 col;      /* colour + 1, 0 the model's colour; 0xFF ends the list */
    /*0x01*/ u8 digit;    /* 0xFF a fixed glyph, otherwise the next place of the digit buffer */
    /*0x02*/ u8 scale;    /* scale index, 0 none */
    /*0x03*/ u8 glyph;    /* glyph model; a digit place draws glyph + its digit */
    /*0x04*/ f32 advance; /* added to x before the glyph */
};
static_assert(sizeof(LetterEntry) == 8);

enum {
    VS_MSG_ROUND = 0, /* round start */
    VS_MSG_FIGHT = 1, /* fight start */
    VS_MSG_KO = 2,
    VS_RES_DRAW = 0,
    VS_RES_DOUBLE_KO = 1,
    VS_RES_TIME_OVER = 2,
    VS_RES_PERFECT = 3, /* opens the bonus screen when it ends */
    VS_RES_WIN = 4,     /* the human side won */
    VS_RES_LOSE = 5,
    VS_RES_1P_WIN = 6, /* two players: side 0 won */
    VS_RES_2P_WIN = 7,
    VS_RES_NOW = 0x80, /* the banner ends at once */
    BONUS_LINE_MAX = 7,
    BONUS_DIGIT_MAX = 9,
    DIGIT_BLANK = 0xFF,
    PL_NAME_MAX = 59,
    VS_RES_OBJ_ID = 7, /* the object ids of a result banner and a bonus line */
    VS_LINE_OBJ_ID = 8,
};
static_assert(sizeof(LetterEntry) == 8 && offsetof(LetterEntry, advance) == 4,
              "the banner drawer reads letter lists as its own glyph records");

/* The banner and bonus-line fields of their Work records, read by the banner drawer:
   the letter list in lw[0] (wk_letters), the value in lw[1] (high BCD word, the count or
   the frames) and lw[2] (low BCD word), the digit buffer in the bytes of ext. */
const LetterEntry* wk_letters(const Work* wk);
u8* wk_digits(Work* wk);
void wk_value_set(Work* wk, u32 value, u32 low);

extern const LetterEntry* const vs_res_spr_tbl[8];
extern const LetterEntry* const bonus_line_tbl[BONUS_LINE_MAX];
extern const char* const* const pl_name_tbl[4];

Work* vs_msg_set(s32 kind);
Work* vs_msg_ghost_set(Work* msg);
void vs_msg_main(Work* wk);
void vs_msg_ghost_main(Work* wk);
Work* vs_res_set(s32 kind);
void vs_res_main(Work* wk);
void vs_res_end(Work* wk);
void bonus_screen_set(s32 two_players);
Work* bonus_line_set(Work* prev, s32 index);
void bonus_line_main(Work* wk);
void bonus_score(Work* line);
void bonus_count(Work* line);
void bonus_time(Work* line);
void vazir_level_disp();
/* vs_level_com: the two sides' win streaks in versus play, and a side's streak */
void vs_wins_disp(s32 row);
void pl_wins_disp(s32 side, s32 row);
void training_disp();
void training_dm_disp(s32 side);
} /* namespace GAME_NS */
