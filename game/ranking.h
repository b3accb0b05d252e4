/* The three ranking tables and the ranking screen of the game and of the attract; and the
   staff credits after the final boss. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
struct RankEntry {         /* 24 bytes, kept on the memory card */
    /*0x00*/ u8 place;     /* 1-21 */
    /*0x01*/ u8 chr[3];    /* the three members */
    /*0x04*/ u8 assist[3]; /* their assist types */
    /*0x07*/ u8 ending;
    /*0x08*/ u8 wins;
    /*0x09*/ u8 time[3];   /* minutes, seconds, hundredths */
    /*0x0C*/ u8 name[4];   /* font codes */
    /*0x10*/ u32 score[2]; /* BCD: low word, high word */
};
static_assert(sizeof(RankEntry) == 24);

enum {
    RANK_ENTRY_MAX = 21, /* 20 places shown and one below them */
    RANK_OUT = 20,       /* the index of a team below the shown places */
    RANK_FONT_MAX = 42,  /* the highest font code of a name: anything but a letter or sign */
    RANK_FONT_STAR = 42, /* the "*" of a name not entered yet */
    RANK_SCREEN_TIME = 540,
};

extern RankEntry rank_score[RANK_ENTRY_MAX], rank_win[RANK_ENTRY_MAX], rank_sa[RANK_ENTRY_MAX];
/* The letters a name not entered yet ("***") takes. */
extern const u8 rank_name_default[3];

/* The font code of a character code: "A"-"Z" 0-25, "." 26, "," 27, "0"-"9" 28-37, "!" 38,
   "?" 39, "@" 40, space 41, anything else 42. */
u8 rank_chr_code(s32 c);
/* The table of kind 0 score, 1 wins, 2 score attack (others: the score table). */
RankEntry* rank_table(s32 kind);

/* The defaults of a table: its places, teams, times, scores and the names of the list. */
void rank_def_set(RankEntry* table, const char* const* names);
/* The places, characters, name codes, digits and times of a table are in range. */
bool rank_table_ok(const RankEntry* table);
/* The table a team's score enters (rank_data: each build's tables). */
RankEntry* rank_score_table();

/* rank_data_init is declared in flow.h. */
void rank_name_def(RankEntry* table);
void rank_name_chk();
void rank_entry(s32 record);
void vs_rank_entry(s32 record);
/* The score rank of a side's member-0 record after rank_entry: 0 first place, -1 none. */
s32 rank_no_get(s32 side);
/* A table loaded from a card holding a place, character or name code out of range takes
   the defaults. */
void rank_load_check();

void RankingMain();
void RankDemoMain();
void rank_disp_set();
/* Each build's set-ups of the game's and the attract's ranking (rank_screen), and what they
   share: the scene up to its frames, the marks of a place, the scene's light and rows, and
   the attract's team from a table's top entry. */
void ranking_init();
void rank_demo_init();
void rank_scene_set();
void rank_mark_place(s32 index);
void rank_scene_light();
void rank_demo_team(s32 kind);
/* The team's record the screen is about (the side-1 flag's side) and its place index in
   the table shown (RANK_OUT below the places). */
struct PlayerWork;
PlayerWork& rank_pl();
s32 rank_index();
Work* rank_bg_set(s32 pos);
Work* rank_frame_set(s32 pos);
Work* rank_mark_set(s32 pos, s32 row);
Work* rank_page_set(s32 index, s32 kind);

/* ---- the staff credits ---- */
extern const u8 staff_data[];
extern const u32 staff_data_size;
extern const u8 staff_pic_tbl[];
Work* staff_chr_set(s32 code, f32 x, f32 speed);
Work* staff_pic_set(s32 sprite, s32 motion);
Work* logo_set();
Work* logo_flash_set();
Work* logo3_set();
void staff_skip();
void staff_exit();
/* Each build's credits (staff_data): the text and the pictures' schedule above, the rights
   notice's phase, the music stream, and the screen offset of the letters and pictures. */
void staff_copyright();
s32 staff_stream();
f32 staff_ofs_x();
f32 staff_ofs_y();
} /* namespace GAME_NS */
