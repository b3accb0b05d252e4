/* The match record: the round rules keep it, the player engine, the CPU opponent, the
   effects, the stage objects and the characters read it. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct VsSysWork {          /* 192 bytes */
    /*0x00*/ u8 state;      /* the round's phase, 0-9 */
    /*0x01*/ u8 ctrl;       /* 0x01 fight, 0x02 round over, 0x04 no commands, 0x08 no throws */
    /*0x02*/ u8 first_hit;  /* 0x80 | the side that landed the round's first attack */
    /*0x03*/ u8 time_over;  /* the round ended on time */
    /*0x04*/ u8 move_again; /* one bit per slot */
    /*0x05*/ u8 act_flag;   /* set by pl_act_set: move the fighter once more */
    /*0x06*/ u8 freeze;     /* the frame's super-move freeze */
    /*0x07*/ u8 ko_atck_no; /* the last knock-out's attack number */
    /*0x08*/ Cptr<const u8> ko_atck; /* its attack record */
    /*0x0C*/ Cptr<PlayerWork> ko_by; /* its attacker */
    /*0x10*/ u16 fight_time;         /* displayed frames of the fight phase */
    /*0x12*/ s16 timer;              /* the phase timer */
    /*0x14*/ s16 timer2;             /* the end wait's slow-motion length */
    /*0x16*/ u8 pad16[2];
    /*0x18*/ Cptr<PlayerWork> team[6]; /* side x 3 + team position */
    /*0x30*/ u8 speed_step;            /* an extra logic frame every so many frames, 0 never */
    /*0x31*/ u8 speed_cnt;
    /*0x32*/ u8 speed_frame; /* 0xFF during the extra frame */
    /*0x33*/ u8 land_flag;   /* a landing dust this frame */
    /*0x34*/ u8 members[2];  /* active members per side */
    /*0x36*/ u8 ko_cnt[2];   /* members knocked out per side this match */
    /*0x38*/ u8 team_sides;  /* sides in a team move: their input is ignored */
    /*0x39*/ u8 team_sides2;
    /*0x3A*/ u8 slow_step; /* 0-15 */
    /*0x3B*/ u8 pad3b;
    /*0x3C*/ u16 slow_mask; /* frames of the 16-step cycle that stand still */
    /*0x3E*/ s8 winner;     /* 0 or 1, -1 a draw */
    /*0x3F*/ u8 win_cancel; /* the winner ended the win pose with Start */
    /*0x40*/ u8 time_sec;   /* the round timer in counts */
    /*0x41*/ u8 time_frame; /* logic frames left of the count */
    /*0x42*/ u8 team_flags[2];
    /*0x44*/ u8 char_flag; /* shared by some characters' effect objects */
    /*0x45*/ u8 round_no;  /* rounds finished in this match */
    /*0x46*/ u8 decided;   /* the match is decided */
    /*0x47*/ u8 stage;     /* 8 is the final boss's stage */
    /*0x48*/ u8 dm_byte;   /* the CPU rate level: nothing raises it */
    /*0x49*/ u8 push_byte; /* one bit per slot: fighters pushed apart this frame */
    /*0x4A*/ s16 gauge[2]; /* super gauge per side */
    /*0x4E*/ u8 gauge_lv[2];
    /*0x50*/ u8 hit_mark_cnt; /* live hit marks */
    /*0x51*/ u8 wall_flag;    /* a wall dust this frame */
    /*0x52*/ u8 ovl_stop;     /* the characters' overlay layers stand still while set */
    /*0x53*/ u8 pad53;
    /*0x54*/ u32 finish_score;    /* BCD finish bonus, low word */
    /*0x58*/ u32 finish_score_hi; /* BCD, high word: always 0 */
                                  /* The combo and hit-counter fields. */
    /*0x5C*/ s16 combo_cnt[2];    /* per side: hits of the running combo */
    /*0x60*/ s16 hit_cnt[2];      /* per side: hits shown by the hit counter */
    /*0x64*/ u8 combo_rest[2];
    /*0x66*/ u8 hyper_flag;    /* the player engine's super-move start byte */
    /*0x67*/ u8 burst_cnt;     /* live bursts */
    /*0x68*/ s16 max_combo[2]; /* per side: the longest combo of the match */
    /*0x6C*/ u8 ending_wait;   /* the ending countdown runs */
    /*0x6D*/ u8 ending_cnt;
    /*0x6E*/ u8 time_left; /* the round timer for the CPU: it runs with the clock stopped too */
    /*0x6F*/ u8 time_frame2;
    /*0x70*/ u8 act_byte;
    /*0x71*/ u8 single_slot[2];  /* one-on-one rule: the slot that fights per side */
    /*0x73*/ u8 finish_kind;     /* how the last round ended, 0-6 */
    /*0x74*/ u32 combo_bonus[2]; /* per side: the last combo bonus of more than 2 hits, BCD */
    /*0x7C*/ u8 side_hits[2];    /* hits landed per side, 255 at most */
    /*0x7E*/ u8 chain_lv[2];     /* per side: the super-move level, 0-3 */
    /*0x80*/ u8 match_rest;
    /* Here on the record survives from match to match. */
    /*0x81*/ u8 no_loss_wins[2]; /* per side: won matches in a row without losing a member */
    /*0x83*/ s8 win_streak[2];   /* per side: two-player wins in a row, 0-99 */
    /*0x85*/ u8 hyper_col;       /* non-zero: the backdrop cycles under the hyper-colour flag */
    /*0x86*/ u16 atck_cnt[2];    /* per side: attacks armed, raised by each arming */
    /*0x8A*/ u8 win_flag;        /* 1 from the round end: the long and team win poses */
    /*0x8B*/ u8 rest2[192 - 0x8B];
};
static_assert(sizeof(VsSysWork) == 192);
static_assert(offsetof(VsSysWork, ko_atck) == 0x08 && offsetof(VsSysWork, team) == 0x18);
static_assert(offsetof(VsSysWork, slow_mask) == 0x3C && offsetof(VsSysWork, gauge) == 0x4A);
static_assert(offsetof(VsSysWork, finish_score) == 0x54 && offsetof(VsSysWork, hyper_flag) == 0x66);
static_assert(offsetof(VsSysWork, finish_kind) == 0x73 &&
              offsetof(VsSysWork, no_loss_wins) == 0x81);
/* vs_round_init clears the match region: everything up to the 13 bytes after finish_kind. */
constexpr size_t VS_MATCH_END = offsetof(VsSysWork, finish_kind) + 1 + 13;
static_assert(VS_MATCH_END == offsetof(VsSysWork, no_loss_wins));

extern VsSysWork vs_sys_work;
extern Cptr<VsSysWork> vs_sys_w;

void vs_sys_init();
} /* namespace GAME_NS */

namespace GAME_NS {
enum {
    VS_INIT,
    VS_WAIT,
    VS_APPEAR,
    VS_READY,
    VS_FIGHT,
    VS_END_WAIT,
    VS_WIN,
    VS_BOSS,
    VS_BONUS,
    VS_EXIT,
};
/* Finish kinds, also the index of the play points. */
enum {
    FINISH_NORMAL,
    FINISH_SUPER,
    FINISH_TEAM,
    FINISH_CHAIN,
    FINISH_TIME,
    FINISH_DOUBLE_KO,
    FINISH_TIME_DRAW,
};
enum : u32 { PL_ST_BOSS_NEXT = 0x03000000, PL_ST_WIN_CK = 0x07000000 };

void vs_round_init();
void vs_sys_move();
s32 ko_ck(VsSysWork* vs);
void time_over_ck(VsSysWork* vs);
void round_time_init();
void time_frame_set(VsSysWork* vs);
/* vs_judge_rule: a side's total that the knock-out and the time-over results compare */
s32 side_total(const VsSysWork* vs, s32 side);
/* vs_judge_rule: a second of the round on the clock */
void round_sec_down(VsSysWork* vs);
s32 round_time_ck(VsSysWork* vs);
void round_end_set(VsSysWork* vs);
void win_cnt_set(VsSysWork* vs);
void win_pts_add(s32 kind);
/* Each build's own: the points a decided round grants, and the boss fight's music for its
   later forms. */
void round_pts_add(s32 kind);
void boss_stream_set(const VsSysWork* vs);
/* vs_judge_rule: a round the player won against a boss form that has a further one */
void boss_round_on(VsSysWork* vs);
void win_mes_set();
void vs_rule_set(VsSysWork* vs);
void pl_round_end_clr(PlayerWork* p);
s32 pl_end_wait_ck(const PlayerWork* p);
void pl_stand_all();
s32 pl_win_end_ck(PlayerWork* p);
u8 side_flag_get(s32 kind);
void side_flag_clr();
u8 land_flag_get();
u8 wall_flag_get();

/* The CPU level's perfect-round call (game/em_level.cpp). */
void cpu_level_perfect();
} /* namespace GAME_NS */
