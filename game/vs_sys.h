/* The match record shared by the round rules, the player engine, the effects and the
   characters. The round rules lay out its fields; the spine names the few it touches. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct VsSysWork {     /* 512 bytes: two halves of 256 */
    /*0x000*/ u8 ctrl; /* 0x01 fight, 0x02 round over, 0x04 no commands, 0x08 no throws */
    /*0x001*/ u8 state;
    /*0x002*/ u8 stage;
    /*0x003*/ u8 round_no;
    /*0x004*/ u8 stop;      /* the frame's freeze mask */
    /*0x005*/ u8 slow_step; /* 0-15 */
    /*0x006*/ u16 slow_mask;
    /*0x008*/ u8 hit_mark_cnt;
    /*0x009*/ u8 burst_cnt;
    /*0x00A*/ u8 land_flag;
    /*0x00B*/ u8 wall_flag;
    /*0x00C*/ Cptr<PlayerWork> team[6]; /* side x 3 + team position */
    /*0x024*/ u8 hyper_flag;            /* the player engine's super-move start byte */
    /*0x025*/ u8 repeat;                /* set by pl_act_set: move the fighter once more */
    /*0x026*/ u8 move_again;            /* one bit per slot */
    /*0x027*/ u8 team_hyper;            /* sides in a team super move */
    /*0x028*/ u8 be_cnt[2];             /* active members per side */
    /*0x02A*/ u8 lead[2];               /* the lead member's slot per side */
    /*0x02C*/ s16 gauge[2];             /* super gauge per side */
    /*0x030*/ u8 gauge_lv[2];
    /*0x032*/ s8 winner;        /* 0 or 1, -1 a draw */
    /*0x033*/ u8 win_cancel;    /* the winner ended the win pose with Start */
    /*0x034*/ u8 keep_pos;      /* a new round keeps the fighters where they stood */
    /*0x035*/ s8 win_streak[2]; /* per side: wins in a row of its member 0 */
    /*0x037*/ u8 vb0;
    /*0x038*/ s16 side_w[2][2]; /* per side: two words cleared at each round start */
    /*0x040*/ u8 finish;        /* the round's finish byte */
    /*0x041*/ u8 chain_bits[2]; /* super moves chained per side */
    /*0x043*/ u8 chain_cnt[2];
    /*0x045*/ u8 chain_lv[2];
    /*0x047*/ u8 vb1;
    /* The damage code's match fields. */
    /*0x048*/ u8 ko_cnt[2];           /* knock-outs per side this round */
    /*0x04A*/ u8 dm_byte;             /* the CPU rate level: nothing raises it */
    /*0x04B*/ u8 ko_atck_no;          /* the last knock-out's attack number */
    /*0x04C*/ Cptr<const u8> ko_atck; /* its attack record */
    /*0x050*/ Cptr<PlayerWork> ko_by; /* its attacker */
    /*0x054*/ u8 single_slot[2];      /* one-on-one rule: the slot that fights per side */
    /*0x056*/ u8 side_hits[2];        /* hits landed per side, 255 at most */
    /*0x058*/ u8 rest[8];
    /*0x060*/ u8 push_bits; /* one bit per slot: fighters pushed apart this frame */
    /*0x061*/ u8 guard_rest[7];
    /*0x068*/ u8 throw_rest[8];
    /* The combo counts and the score bonuses. */
    /*0x070*/ u8 first_hit;       /* 0x80 | the side that landed the round's first attack */
    /*0x071*/ u8 time_sec;        /* the round timer in counts */
    /*0x072*/ u8 no_loss_wins[2]; /* per side: won matches in a row without losing a member */
    /*0x074*/ s16 combo_cnt[2];   /* per side: hits of the running combo */
    /*0x078*/ s16 hit_cnt[2];     /* per side: hits shown by the hit counter */
    /*0x07C*/ s16 max_combo[2];   /* per side: the longest combo of the match */
    /*0x080*/ u32 combo_bonus[2]; /* per side: the last combo bonus of more than 2 hits, BCD */
    /*0x088*/ u8 combo_rest[8];
    /*0x090*/ u8 rest2[512 - 0x90 - 14];
    /* The team-move code's fields. */
    /*0x1F2*/ u8 team_sides2;   /* sides with an assist partner active */
    /*0x1F3*/ u8 team_flags[2]; /* per side: the team positions joined in the team move */
    /*0x1F5*/ u8 vb3;
    /* The match sequence's fields of the round rules. */
    /*0x1F6*/ u16 fight_time; /* displayed frames of the fight phase */
    /*0x1F8*/ s16 timer;
    /*0x1FA*/ u8 speed_step;  /* one extra logic frame every speed_step displayed frames */
    /*0x1FB*/ u8 speed_cnt;   /* displayed frames to the next extra logic frame */
    /*0x1FC*/ u8 speed_frame; /* 0xFF during the extra logic frame */
    /*0x1FD*/ u8 time_over;
    /*0x1FE*/ u8 decided; /* 1 once the match is decided */
    /*0x1FF*/ u8 vb2;
};
static_assert(sizeof(VsSysWork) == 512);
static_assert(offsetof(VsSysWork, first_hit) == 0x070 && offsetof(VsSysWork, rest2) == 0x090);

extern VsSysWork vs_sys_work;
extern Cptr<VsSysWork> vs_sys_w;

void vs_sys_init();
} /* namespace GAME_NS */
