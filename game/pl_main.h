/* The six fighters' records and the players' share of the frame. */
#pragma once
#include "game/em.h"
#include "game/entry.h"
#include "game/pl_com.h"
#include "game/work.h"

namespace GAME_NS {
enum { PL_MAX = 6, PL_CLEAR_SIZE = 1212 };

struct PlTbl;

/* A fighter: the Work header, then the engine's fields, cleared up to and including the
   CPU state by pl_work_clear; the tail after it (select choices, score, the character
   data) survives the clear. */
struct PlayerWork : Work { /* 1444 bytes */
    /*0x1D0*/ u8 act;      /* PlAction */
    /*0x1D1*/ u8 act_old;  /* set by act_st_set */
    /*0x1D2*/ u8 face;     /* 1 faces +x */
    /*0x1D3*/ s8 jump_dir; /* 0 forward, 1 back, -1 straight up */
    /*0x1D4*/ u8 air_act_used;
    /*0x1D5*/ u8 wall_jump_cnt;
    /*0x1D6*/ u8 air_atck; /* 0x11 at take-off */
    /*0x1D7*/ u8 jump_hit;
    /*0x1D8*/ u8 sjump_cnt;
    /*0x1D9*/ u8 air_jump; /* bits 0-6 jumps made, bit 7 up released */
    /*0x1DA*/ u8 rise_flags[2];
    /*0x1DC*/ u8 ko;
    /*0x1DD*/ u8 guard_back_req;
    /*0x1DE*/ u8 guard_stun;
    /*0x1DF*/ u8 dizzy_mark;
    /*0x1E0*/ u8 dizzy_guard;
    /*0x1E1*/ u8 stun_res; /* 80 at set-up */
    /*0x1E2*/ u8 stun_res_wait;
    /*0x1E3*/ u8 stun;
    /*0x1E4*/ s16 dizzy_time;
    /*0x1E6*/ s16 down_time;
    /*0x1E8*/ u8 strength; /* 0 light, 2 heavy, or the chain entry */
    /*0x1E9*/ u8 sp_no;
    /*0x1EA*/ u8 throwing;
    /*0x1EB*/ u8 recover_time;
    /*0x1EC*/ u8 throw_safe;
    /*0x1ED*/ u8 strike_safe;
    /*0x1EE*/ u8 counter_banner;
    /*0x1EF*/ u8 atck_lock;
    /*0x1F0*/ u8 guard_lock;
    /*0x1F1*/ u8 team_lock;
    /*0x1F2*/ u8 sp_lock;
    /*0x1F3*/ u8 input_lock;
    /*0x1F4*/ u8 wall_off;
    /*0x1F5*/ u8 push_off;
    /*0x1F6*/ u8 throw_kind;
    /*0x1F7*/ u8 throw_attr;
    /*0x1F8*/ u8 win_hold;
    /*0x1F9*/ u8 posture; /* 0 standing, 1 crouching, 2 airborne, 3 lying */
    /*0x1FA*/ u16 atck_lever;
    /*0x1FC*/ u8 sjump;    /* 0 none, 1 rising, 2 falling */
    /*0x1FD*/ u8 wall_hit; /* 1 right limit, 2 left limit */
    /*0x1FE*/ u8 atck_kick;
    /*0x1FF*/ u8 atck_type; /* 0 ground, 1 jump, 2 super jump, 3 dash */
    /*0x200*/ u8 speed_up;
    /*0x201*/ u8 fly;
    /*0x202*/ u8 armor; /* bit 7 while armour is active */
    /*0x203*/ u8 float_stance;
    /*0x204*/ u8 weight;   /* weight class */
    /*0x205*/ u8 slot;     /* member x 2 + side */
    /*0x206*/ u8 hit_ok;   /* 0x80: may be hit */
    /*0x207*/ u8 catch_ok; /* 0x80: may be thrown */
    /*0x208*/ f32 float_y;
    /*0x20C*/ Cptr<PlayerWork> opp; /* the other side's point member */
    /*0x210*/ u8 land_cnt;
    /*0x211*/ u8 guard_cnt;
    /*0x212*/ u8 snap; /* forced switch under way: the camera stops */
    /*0x213*/ u8 pb0;
    /*0x214*/ Cptr<u8> guard_back_ptr;
    /*0x218*/ f32 blow_spd[2];
    /*0x220*/ s16 esc_time;
    /*0x222*/ u8 recover_cnt;
    /*0x223*/ u8 wall_flag;
    /*0x224*/ u8 stage_end_flag;
    /*0x225*/ u8 elem_now, elem_old;
    /*0x227*/ u8 elem_rep; /* element statuses started on this fighter */
    /* The damage state: the reaction of the last hit and its recovery rules. */
    /*0x228*/ u8 dm_kind;          /* the reaction kind 0-24 */
    /*0x229*/ u8 dm_angle;         /* blow angle step 0-31 */
    /*0x22A*/ u8 dm_power;         /* push and blow power 0-15 */
    /*0x22B*/ u8 dm_guard_rule;    /* the attack record's guard byte */
    /*0x22C*/ u8 dm_hit_bits;      /* bits 0-2 element, 4-6 reaction height */
    /*0x22D*/ u8 dm_recover_delay; /* frames before an air recovery */
    /*0x22E*/ u8 dm_hit_word;
    /*0x22F*/ u8 dm_no_recover;
    /*0x230*/ u8 ukemi;        /* ground-recovery window: > 0 open, 0xFF requested */
    /*0x231*/ u8 assist_hits;  /* hits taken from assist partners in this combo */
    /*0x232*/ u8 snap_partner; /* the team position a snapback forces in */
    /*0x233*/ u8 refill_time;  /* training refill delay */
    /*0x234*/ s16 vital_prev;  /* vitality before the last damage, for the HUD */
    /*0x236*/ s16 vital_lost;
    /*0x238*/ u8 atck_rate, def_rate; /* 1/32, 0 none; set by character moves */
    /*0x23A*/ u8 caught_pose;         /* the thrown pose, 0xFF none */
    /*0x23B*/ u8 dm_rest[5];          /* free: damage and reactions */
    /*0x240*/ u8 catch_lock;
    /*0x241*/ u8 juggle;
    /*0x242*/ u8 fly_lever;
    /*0x243*/ u8 bob[2]; /* counter, index into bob_tbl */
    /*0x245*/ u8 char_time;
    /*0x246*/ u8 sp_window;
    /*0x247*/ u8 stop_bits; /* super-move freeze bits set by this fighter */
    /*0x248*/ u8 stop_time;
    /*0x249*/ u8 pb1[3];
    /*0x24C*/ f32 contact[2];
    /*0x254*/ u8 change; /* pending team change */
    /*0x255*/ u8 team_move;
    /*0x256*/ u8 change_step;
    /*0x257*/ u8 partner_no;
    /*0x258*/ u8 sp_no_keep;
    /*0x259*/ u8 team_cnt;
    /*0x25A*/ s16 mash, mash_reload;
    /*0x25E*/ u8 pb2[2];
    /*0x260*/ f32 base_scale[3];
    /*0x26C*/ f32 dist; /* to the nearest edge of the opponent's boxes */
    /*0x270*/ u8 call_req;
    /*0x271*/ u8 stand_req;
    /*0x272*/ u8 jump_moved;
    /*0x273*/ u8 pb3;
    /*0x274*/ s16 partner_busy;
    /*0x276*/ u8 pb4[2];
    /*0x278*/ u8 tlocal[128]; /* the character's own area */
    /*0x2F8*/ u8 edge_time;
    /*0x2F9*/ u8 prio_bias;
    /*0x2FA*/ u8 hyper_show, hyper_show_time;
    /*0x2FC*/ u8 gattai_bits;
    /*0x2FD*/ u8 pb5[3];
    /* The input words: held now and one to three frames ago, newly pressed, and the
       facing-mirrored copies of now, previous and newly pressed (0x0800 forward). */
    /*0x300*/ u16 sw_now, sw_old, sw_old2, sw_old3, sw_new;
    /*0x30A*/ u16 sw_mnow, sw_mold, sw_mnew;
    /*0x310*/ u16 buf_now, buf_new; /* collected during hit stop */
    /*0x314*/ ComState eng_com[2];  /* the engine's own commands */
    /*0x324*/ ComState com_st[13];  /* the character's commands */
    /*0x38C*/ s16 armor_time;
    /*0x38E*/ s16 atck_up_time, def_up_time;
    /*0x392*/ u8 atck_up, def_up; /* multipliers in 1/32 */
    /*0x394*/ s16 speed_time[2];
    /*0x398*/ u8 freeze_move, freeze_move_time;
    /*0x39A*/ u8 armor_on;
    /*0x39B*/ u8 drain_wait;
    /*0x39C*/ Cptr<u8> chain_tbl;
    /*0x3A0*/ u8 delay_time, delay_on;
    /*0x3A2*/ u8 pb6[2];
    /*0x3A4*/ Cptr<s16> gauge_val;
    /*0x3A8*/ Cptr<u8> gauge_lv;
    /*0x3AC*/ u8 gauge_gain;
    /*0x3AD*/ u8 team_pos; /* 0 on point */
    /*0x3AE*/ u8 member;   /* 0-2 */
    /*0x3AF*/ u8 lead_mark;
    /*0x3B0*/ u32 char_bit;  /* 1 << character number for 0x00-0x1F, else 0 */
    /*0x3B4*/ u32 char_bit2; /* 1 << (character number - 32) for 0x20-0x3A */
    /*0x3B8*/ f32 floor_y;
    /*0x3BC*/ s16 vital; /* 144 at most */
    /*0x3BE*/ s16 vital_red;
    /*0x3C0*/ s16 red_wait;
    /*0x3C2*/ u16 sw_raw_old;        /* the mapped input word of the previous frame */
    /*0x3C4*/ u16 sw_trg;            /* its newly pressed bits */
    /*0x3C6*/ u16 sw_rel;            /* its newly released bits */
    /*0x3C8*/ Cptr<const PlTbl> tbl; /* the handler table */
    /*0x3CC*/ Cptr<Work> catch_cur;  /* the record held now (a passed throw, an effect's grab) */
    /*0x3D0*/ u32 status;            /* 0x01000000 | 0x02000000: a boss form with a further form */
    /*0x3D4*/ u8 win_wait;           /* the win pose's delay, 4 at round end */
    /*0x3D5*/ u8 round_sec;          /* timer counts lived through on point */
    /*0x3D6*/ u8 eng_rest[6];        /* free: the frame flow and set-up */

    /* Fields of the actions: the Work's attack and partner state, kept here until the hit
       and team code lay out the Work's spare words. */
    /*0x3DC*/ Cptr<PlayerWork> at_pl;   /* the fighter of the last hit received */
    /*0x3E0*/ Cptr<PlayerWork> partner; /* the partner the spare waiting action watches */
    /*0x3E4*/ s16 down_val;             /* lying time the damage code asks for */
    /*0x3E6*/ u8 heavy_sw;              /* the current attack uses a heavy button */
    /*0x3E7*/ u8 gain_class;            /* gauge gain class 0-3 of the attack */
    /*0x3E8*/ u8 em_req;                /* the CPU's requests: bit 1 an air jump */
    /*0x3E9*/ u8 act_rest[3];           /* free: actions and movement */

    /* The CPU opponent's move request, read by the command checks in place of input. */
    /*0x3EC*/ u8 req_flag; /* a request is pending this frame */
    /*0x3ED*/ s8 req_move; /* the requested move number */
    /*0x3EE*/ u8 req_strength;
    /*0x3EF*/ u8 req_kind; /* 0 punch, 1 kick; bit 7 a held button */
    /*0x3F0*/ u16 req_lever;
    /*0x3F2*/ u16 hold_word;  /* buttons held for a hold-and-release move */
    /*0x3F4*/ ComState vc_st; /* the variable counter's recogniser */

    /* The armour's hit state. */
    /*0x3FC*/ f32 armor_push[2]; /* the push of an absorbed hit: speed, acceleration */
    /*0x404*/ u8 armor_reset;    /* frames without a hit that forget the collected damage */
    /*0x405*/ u8 armor_limit;    /* the damage absorbed before the armour breaks */
    /*0x406*/ u8 armor_dmg;      /* the damage collected */
    /*0x407*/ u8 armor_phase;    /* 0 waiting, 1 shaking */
    /*0x408*/ u8 armor_push_time;
    /*0x409*/ u8 armor_reset_time;
    /*0x40A*/ u8 gauge_rest[2];
    /* The damage code's fields. */
    /*0x40C*/ s16 dm_last; /* the last damage taken, for the HUD */
    /*0x40E*/ u8 dm_lie;   /* lying and hit by an attack that stands it up */
    /*0x40F*/ u8 dm_b[7];
    /* The damage reactions' fields. */
    /*0x416*/ u8 dm_quick;      /* a hit while lying: the fighter rises at once on landing */
    /*0x417*/ u8 dm_spark_cnt;  /* sparks still to come of an electric shock */
    /*0x418*/ f32 dm_push[2];   /* a blow's push: speed, acceleration (the wall hand-off) */
    /*0x420*/ u8 dm_curse_time; /* frames left of a cursed fighter's ground attack */
    /*0x421*/ u8 dm_rest2;      /* free: damage reactions */
    /*0x422*/ u8 later[8];      /* free: combat, team play */
                                /* The thrown states' own bytes. */
    /*0x42A*/ u8 fall_pose;     /* the falling pose of a thrown flight is set */
    /*0x42B*/ u8 shock_wait;    /* frames counted by the shock throw */
    /*0x42C*/ u8 catch_rest[6]; /* free: throws */
    /* The combo state: the combo this fighter deals and the one it takes. */
    /*0x432*/ s16 combo_cnt;    /* hits of the combo it is dealing, 999 at most */
    /*0x434*/ s16 dm_hits;      /* hits taken in the current combo */
    /*0x436*/ s16 dm_scale_cnt; /* the hit count that scales the damage taken */
    /*0x438*/ u16 combo_kind;   /* 0x01 air combo qualified, 0x10 special, 0x20 super used */
    /*0x43A*/ u8 combo_mark;    /* 0xFF while a combo runs against it */
    /*0x43B*/ u8 air_finish;    /* air-combo finishers made */

    /*0x43C*/ EmState em; /* the CPU opponent's state */
                          /* The tail survives pl_work_clear. */
    /*0x4BC*/ u8 assist_type;
    /*0x4BD*/ u8 entry_st; /* 2 at game start */
    /*0x4BE*/ u8 tb[2];
    /*0x4C0*/ u32 score[2]; /* BCD */
    /*0x4C8*/ u16 sw_raw;   /* the mapped input word: pad buttons through the configuration */
    /*0x4CA*/ u8 cpu;
    /*0x4CB*/ u8 char_sel;
    /*0x4CC*/ u8 col_sel;
    /*0x4CD*/ u8 win_cnt;
    /*0x4CE*/ u8 speed_sel;
    /*0x4CF*/ u8 sel_slot;
    /*0x4D0*/ u32 beaten[2];
    /*0x4D8*/ u8 best_streak, match_no_pl, team_order, load_slot;
    /*0x4DC*/ u32 saved_score[2];
    /*0x4E4*/ u8 vs_wins, vs_losses, vs_draws;
    /*0x4E7*/ u8 data_no; /* the character-data slot 0-5 */
    /*0x4E8*/ u32 play_clock;
    /*0x4EC*/ u8 entry_b[16];     /* the entry code's fields */
    /*0x4FC*/ Cptr<u8> data_base; /* the character data file */
    /*0x500*/ u32 data_size;      /* its length as read */
    /*0x504*/ Cptr<u8> throw_tbl;
    /*0x508*/ Cptr<u8> em_bank[5]; /* the CPU opponent's script banks */
    /*0x51C*/ Cptr<u8> spr_buff;   /* the slot's sprite-set record */
    /*0x520*/ Cptr<u8> pic_set;    /* the face-picture set */
    /*0x524*/ u8 handicap;         /* 0-4, set at select */
    /*0x525*/ u8 stage_row;        /* 0-3: the row of the stage list of this arcade run */
    /*0x526*/ s16 level_pt;        /* records 0 and 1: the side's CPU level points of this game */
    /*0x528*/ EntryWork entry;     /* the seat of side 0 or 1 (records 0 and 1) */
    /*0x558*/ u8 card_mes;         /* records 0 and 1: the select's card message (arcade) */
    /*0x559*/ u8 card_mes_timer;   /* its frames left */
    /*0x55A*/ u8 tail_rest[74];
};
static_assert(sizeof(PlayerWork) == 1444);
static_assert(offsetof(PlayerWork, assist_type) == PL_CLEAR_SIZE);
static_assert(offsetof(PlayerWork, speed_sel) == 0x4CE && offsetof(PlayerWork, beaten) == 0x4D0 &&
              offsetof(PlayerWork, saved_score) == 0x4DC &&
              offsetof(PlayerWork, play_clock) == 0x4E8 &&
              offsetof(PlayerWork, handicap) == 0x524 && offsetof(PlayerWork, entry) == 0x528);
static_assert(offsetof(PlayerWork, tlocal) == 0x278 && offsetof(PlayerWork, com_st) == 0x324);
static_assert(offsetof(PlayerWork, req_flag) == 0x3EC &&
              offsetof(PlayerWork, armor_push) == 0x3FC && offsetof(PlayerWork, dm_last) == 0x40C);
static_assert(offsetof(PlayerWork, dm_push) == 0x418 && offsetof(PlayerWork, later) == 0x422 &&
              offsetof(PlayerWork, fall_pose) == 0x42A &&
              offsetof(PlayerWork, combo_cnt) == 0x432 && offsetof(PlayerWork, em) == 0x43C);
static_assert(offsetof(PlayerWork, dm_kind) == 0x228 && offsetof(PlayerWork, catch_lock) == 0x240 &&
              offsetof(PlayerWork, at_pl) == 0x3DC);

/* The drawing block: what an effect object copies whole from its owner (the parent
   matrix, draw flags, local words and the sprite and animation state). */
constexpr u32 DRAW_BLOCK_FIRST = offsetof(Work, parent_matrix);
constexpr u32 DRAW_BLOCK_SIZE = offsetof(Work, work_no2) - DRAW_BLOCK_FIRST;
static_assert(DRAW_BLOCK_SIZE == 192);

enum {
    SW_MASK = 0xBFF0, /* the input words keep neither the service bit nor the low nibble */
    SW_FORWARD = 0x0800,
    SW_BACK = 0x0400,
    SW_LEVER_X = 0x0C00,
    SW_START = 0x8000,
    CHAR_LAST = 0x3A, /* the highest character number */
    VITAL_MAX = 144,
    STUN_RES = 80,
};

extern PlayerWork pl_work[PL_MAX];
extern Cptr<u16> side_sw_adrs[2]; /* the input words of players 0 and 1 */
/* The move lists of the frame: fighters not being thrown, and those being thrown, linked
   through next. */
extern Cptr<PlayerWork> pl_list_top, pl_list_end, pl_list2_top, pl_list2_end;

/* The frame flow. */
void pl_work_move();
void pl_list_set();
void player_move(PlayerWork* p);
void pl_move_appear(PlayerWork* p);
void pl_move_fight(PlayerWork* p);
/* Steps 2 on of the fight frame: what a character that runs its own frame calls. */
void pl_move_fight_main(PlayerWork* p);
void pl_normal(PlayerWork* p);
void pl_sw_set(PlayerWork* p);
void pl_wait_com_ck(PlayerWork* p);
void team_w_set();
void pl_prio_set(PlayerWork* list1, PlayerWork* list2);
void pl_work_disp();
void pl_hit_work_set();
void pl_hit_class_set(PlayerWork* p);
/* The super-move freeze. */
void hyper_stop_set(PlayerWork* p);
void pl_hyper_stop_ck(PlayerWork* p);
void pl_hyper_stop_clr(PlayerWork* p);

/* Set-up: clearing, binding, restarts, the boss forms and the final line-up. */
void pl_work_clear();
void pl_work_clear_1p();
void pl_work_clear_2p();
void pl_init();
void pl_work_set(PlayerWork* p);
void pl_work_init(PlayerWork* p);
void pl_restart();
/* The round restart's own bytes. */
struct PlSetSideWork {
    /*0x0*/ s16 side_w[2][2]; /* per side: two words cleared at each round start */
    /*0x8*/ u8 keep_pos;      /* a new round keeps the fighters where they stood */
};
extern PlSetSideWork pl_set_side;
void pl_restart_set(PlayerWork* p);
void pl_boss_change(s32 second);
void boss_change_set(PlayerWork* p, s32 second);
void pl_win_team_set();
void pl_tlocal_init(PlayerWork* p);
void tlocal_clear(PlayerWork* p);
void pl_char_init(PlayerWork* p);
s32 pl_be_cnt(const PlayerWork* p);
/* The character number a select byte binds: above CHAR_LAST it is refused (0, logged once). */
u8 pl_char_no(u8 sel);

/* Per-character tables, indexed by character number. */
extern const u8 weight_tbl[CHAR_LAST + 1];
extern const u8 pl_size_tbl[CHAR_LAST + 1][4];
extern const u8 prio_ofs_tbl[CHAR_LAST + 1];
extern const u8 col_cnt_tbl[CHAR_LAST + 1];
extern const f32 pl_start_pos_tbl[2][3];
extern const u8 act_23a_tbl[35];

/* The fight frame's steps of the team play, pushes and walls, vitality, CPU level, armour and
   hit work, run by the player and match code (pl_team, pl_guard, pl_damage, pl_dm,
   em_level, pl_gauge, hit). */
void team_hyper_ck();
void team_end_ck_all();
void team_change_ck();
void hyper_bg_se_ck();
void pl_push_ck();
void vital_red_recover();
void vital_red_timer();
void vital_drain_move();
void cpu_level_set();
void gauge_auto_add();
void pl_em_dist_set(PlayerWork* p);
void pl_delay_hyper_ck(PlayerWork* p);
void pl_stage_end_ck(PlayerWork* p);
void pl_renda_ck(PlayerWork* p);
void dm_ko_shake(PlayerWork* p);
void pl_dm_move(PlayerWork* p);
void pl_wall_ck(PlayerWork* p);
void pl_wall_wide_ck(PlayerWork* p);
void armor_init(PlayerWork* p);
void armor_move(PlayerWork* p);
void armor_back_move(PlayerWork* p);
void hit_work_set(Work* wk);
/* 1 when the win pose must end now: a further round has begun (the match state is 5 or
   lower), or the fighter holds Start. */
s32 pl_win_end_ck(PlayerWork* p);
} /* namespace GAME_NS */
