/* The seats of a running game: join-in, continue, name entry and game over, kept in the first
   player record of each side; and the presentation and the interlude of the match flow. */
#pragma once
#include "game/game.h"
#include "game/ranking.h"

namespace GAME_NS {
struct PlayerWork;
struct Work;

enum {
    ENTRY_WAIT = 0,
    ENTRY_PLAY = 1,
    ENTRY_CONT = 2,
    ENTRY_NAME = 3,
    ENTRY_OVER = 4,
    RANK_NONE = 20, /* not in a ranking table */
    LETTER_MAX = 46,
    LETTER_SPACE = 42,
    LETTER_EMPTY = 43, /* "_": a place not entered yet */
    LETTER_BACK = 44,
    LETTER_END = 45,
};

struct EntryWork {        /* 48 bytes, in the player record's tail */
    /*0x00*/ u8 step;     /* ENTRY_WAIT ... ENTRY_OVER */
    /*0x01*/ u8 sub_step; /* while playing */
    /*0x02*/ u8 pos;      /* name: 0-2 letters, 3 the end/back choice, 4 decide, 5 done */
    /*0x03*/ u8 blink_on; /* the cursor is shown */
    /*0x04*/ s16 timer;   /* continue count, name time limit, game-over wait */
    /*0x06*/ s16 timer2;  /* frames of the continue number, name idle limit */
    /*0x08*/ u16 blink_cnt;
    /*0x0A*/ u8 side_bit; /* 1 side 0, 2 side 1 */
    /*0x0B*/ u8 flag;     /* 1 after entry_init */
    /*0x0C*/ u32 mask;    /* bit i: name letter i entered */
    /*0x10*/ u8 rec_no;   /* the player record 0-5 */
    /*0x11*/ u8 b11[3];
    /*0x14*/ u32 cont_cnt; /* low 4 bits: continues used, 9 at most */
    /*0x18*/ u8 name[4];   /* letter codes; byte 3 the end/back cursor */
    /*0x1C*/ u8 rank;      /* the better of the two, RANK_NONE when neither */
    /*0x1D*/ u8 score_rank;
    /*0x1E*/ u8 win_rank;
    /*0x1F*/ u8 b1f;
    /*0x20*/ u32 match[4]; /* unlock words won in this play */
};
static_assert(sizeof(EntryWork) == 48);

extern const char* const letter_tbl[LETTER_MAX];
extern const u8 name_ng_tbl[20][3];
extern const u8 name_rep_tbl[4][3];

struct SwWork;

void entry_move(PlayerWork* p);
void entry_init(PlayerWork* p);
void entry_start(PlayerWork* p);
void cont_add(PlayerWork* p);
void name_init(PlayerWork* p);
void name_blink(PlayerWork* p);
void game_over_set(PlayerWork* p);
/* A seat's side (0 or 1), its pad, and of two columns the one of its side. */
s32 entry_side(const PlayerWork* p);
const SwWork& entry_pad(const PlayerWork* p);
s32 entry_col(const PlayerWork* p, s32 x0, s32 x1);
/* Each build's seat rules (entry_rule): the empty seat, what the start of a continue
   countdown keeps, and the countdown's frames; their texts' colour, the buttons that speed
   the countdown, its count, the frames of each number and the number from which it is sped
   up. */
enum {
    SEAT_COL = 11,
    SEAT_SW_ATCK = 0x03F0,
    SEAT_CONT_COUNT = 10,
    SEAT_CONT_FRAMES = 120,
    SEAT_CONT_FAST = 7,
};
void entry_wait(PlayerWork* p);
void entry_cont_begin(PlayerWork* p);
void entry_cont(PlayerWork* p);
/* The shared frame of the continue countdown (false: nothing more this frame), and the
   countdown's end, to the initials. */
bool entry_cont_tick(PlayerWork* p);
void entry_cont_out(PlayerWork* p);

/* The presentation before a match and the loading interlude of a joining side. */
void StartDemoMain();
void Sound_Heart();
/* The interlude's steps of each build, and its screen time and the frames its objects move
   before it counts. */
enum { HEART_TIME = 300, HEART_WAIT = 5 };
void heart_init();
void heart_move();
void heart_end();
/* sound_heart_load: each build's loads and music of the interlude */
void heart_load_stop();
void heart_music();
void heart_load_start();
void heart_done();
void heart_load_end();
void team_order_set();
Work* st_demo_ef0_set();
Work* st_demo_ef1_set(s32 portrait);
Work* st_demo_ef2_set(s32 letter, s32 layer);
Work* st_demo_ef3_set(s32 kind, f32 x, f32 y, f32 z);
Work* sound_heart_ef0_set();
Work* sound_heart_ef1_set(s32 band);
/* Model editing in step with an untouched source model of the same layout: every vertex of
   dst takes src's position with z rippled by y^2 x sin(phase + 20 x vertex number, degrees)
   x 0.02 (obj_uv_drift, in obj_uv, moves the texture coordinates). */
void obj_ripple(void* src, void* dst, s32 phase);

/* What the continue and game-over screens of each build do apart (cont_start): the
   continue screen skipped to the game over, its music (and the next fight's load at home),
   and the game-over screen's music. */
bool cont_skip_ck();
void cont_music();
void over_music();
/* The continue and game-over screens' objects (null when the pool is full). */
Work* cont_ef0_set();
Work* cont_ef1_set();
Work* over_ef0_set();
Work* over_ef1_set(s32 row);

} /* namespace GAME_NS */
