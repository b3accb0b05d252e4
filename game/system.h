/* The top of the home build: the system record, the player's settings, the main loop's
   state, the tasks and the game task's steps. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct SysWork {      /* 256 bytes: two halves of 128 */
                      /* First half: cleared by System_Init. */
    /*0x00*/ s8 task; /* 0 start-up, 1 attract, 2 game, 3 home menu */
    /*0x01*/ s8 mode;
    /*0x02*/ s8 step;
    /*0x03*/ s8 sub_step;
    /*0x04*/ u8 sub_step2, sub_step3, sub_step4, sub_step5;
    /*0x08*/ s16 wait_cnt, wait_cnt2, wait_cnt3, wait_cnt4; /* the home screens: cursor, wait */
    /*0x10*/ u32 vbl_cnt;
    /*0x14*/ u32 phase;  /* 32 start-up, 64 attract and menus, 96 a game */
    /*0x18*/ u8 players; /* bit 0 side 0 joined, bit 1 side 1 */
    /*0x19*/ u8 game_on; /* join-in lock */
    /*0x1A*/ u8 task_skip;
    /*0x1B*/ u8 damage_level;
    /*0x1C*/ u32 frame_cnt;
    /*0x20*/ u32 wave_cnt;
    /*0x24*/ u32 spr_cnt;
    /*0x28*/ u8 flash_off;
    /*0x29*/ u8 region; /* 1: the export pictures and files */
    /*0x2A*/ u8 entry_flag;
    /*0x2B*/ u8 demo_mark;
    /*0x2C*/ u8 entry_kind; /* ranking table shown next, modulo 3 */
    /*0x2D*/ u8 no_song;
    /*0x2E*/ u8 demo_flag; /* the attract demo fight runs */
    /*0x2F*/ u8 dbg_sw;
    /*0x30*/ u32 unlock[4];
    /*0x40*/ u8 cbl_ok; /* the video connection check answered 1 */
    /*0x41*/ u8 first_na;
    /*0x42*/ u8 stereo;
    /*0x43*/ u8 demo_sound; /* 0 silent, 1 on, 2 on at volume 95 */
    /*0x44*/ u8 rule_a;     /* continue allowed */
    /*0x45*/ u8 voice_alt;
    /*0x46*/ u8 rule_c;   /* timer speed index */
    /*0x47*/ u8 vms_mode; /* the cabinet memory card: 0 off, 1 one socket a side, 2 two */
    /*0x48*/ u8 vm_write; /* the cabinet may write the cards */
    /*0x49*/ u8 speed_rule;
    /*0x4A*/ u8 play_flag; /* the no-challenger flag */
    /*0x4B*/ u8 open_lv;   /* the cabinet's opening level, 0-4 */
    /*0x4C*/ u8 game_mode; /* 0 arcade, 1 versus, 2 training, 5 network, 7 score attack */
    /*0x4D*/ u8 round_time;
    /*0x4E*/ u8 menu_no;
    /*0x4F*/ u8 difficulty;
    /*0x50*/ u8 pause_quit_flag;
    /*0x51*/ u8 arcade_clear;
    /*0x52*/ u8 rule_g, rule_h, rule_i, rule_j, rule_k, rule_l, rule_m;
    /*0x59*/ u8 last_menu;
    /*0x5A*/ u8 adx_paused;
    /*0x5B*/ u8 reset_b[2];    /* cleared by the soft reset */
    /*0x5D*/ u8 attract_start; /* set by the soft reset */
    /*0x5E*/ u8 pause_flag;    /* the pause menu holds the fight */
    /*0x5F*/ u8 stage_hide;    /* a super-move background hides the stage */
    /*0x60*/ u8 finish_flag;
    /*0x61*/ u8 rank_kind;   /* the ranking screen's table, 0-2 */
    /*0x62*/ u8 key_cfg[30]; /* the home menu's key configuration: each pad's row first */
    /* Second half: the per-game state, cleared by game_init and the demo set-up. */
    /*0x80*/ u8 game_frame;
    /*0x81*/ u8 match_no;
    /*0x82*/ u8 cpu_level; /* the game's CPU difficulty 0-7: the setting, or training's */
    /*0x83*/ u8 human_sides;
    /*0x84*/ u8 sel_sides;
    /*0x85*/ u8 ending;
    /*0x86*/ u8 game_speed;
    /*0x87*/ u8 vs_play;
    /*0x88*/ u8 entering;
    /*0x89*/ u8 entry_b;
    /*0x8A*/ u8 interlude_disp;
    /*0x8B*/ u8 g_pad;
    /*0x8C*/ u32 play_frames;
    /*0x90*/ u8 hyper_bg;
    /*0x91*/ u8 human_sides0;
    /*0x92*/ u8 skip_cpu_sel;
    /*0x93*/ u8 result_side;
    /*0x94*/ u8 ending_ef;
    /*0x95*/ u8 training;
    /*0x96*/ u8 boss_match;
    /*0x97*/ u8 training_dm;
    /*0x98*/ u8 entered;
    /*0x99*/ u8 hud_row;
    /*0x9A*/ u8 net_flags[2];
    /*0x9C*/ u32 pic_base;      /* the select and credit pictures: 0x0C420000 or 0x0C810000 */
    /*0xA0*/ u8 cont_sides;     /* seats counting down a continue, rewritten every frame */
    /*0xA1*/ u8 name_lock;      /* non-zero: the seats' name entry waits */
    /*0xA2*/ u8 cut_flag;       /* a challenger or a network pause cuts the super-move flash */
    /*0xA3*/ u8 hyper_col_flag; /* the backdrop's hyper colours follow the match's index */
    /*0xA4*/ u8 trn_ukemi;      /* training rule: the fighters recover at once */
    /*0xA5*/ u8 trn_tag;        /* training rule: the dummy tags out when low */
    /*0xA6*/ u8 beam_pose;      /* 0x06's win pose may fire its beam only at 0 */
    /*0xA7*/ u8 trn_option;     /* the further option: super moves record no level */
    /*0xA8*/ u8 mes_no;         /* the pad-out and network pause message */
    /*0xA9*/ u8 armor_rule;     /* every fighter keeps its armour processing on */
    /*0xAA*/ u8 net_rule_o;     /* a network rule byte no fight code reads */
    /*0xAB*/ u8 net_flag2;      /* the network rules' further flag */
    /*0xAC*/ u8 no_assist;      /* network rule: no assists */
    /*0xAD*/ u8 free_assist;    /* network rule: free assists */
    /*0xAE*/ u8 game_rest[82];  /* per-game fields of the match flow */
};
static_assert(sizeof(SysWork) == 256);
static_assert(offsetof(SysWork, game_frame) == sizeof(SysWork) / 2);

struct OptionWork { /* 56 bytes, kept on the memory card */
    /*0x00*/ u8 difficulty;
    /*0x01*/ u8 round_time;
    /*0x02*/ u8 damage;
    /*0x03*/ u8 speed;
    /*0x04*/ u8 sound;      /* 1 stereo, 0 mono */
    /*0x05*/ u8 reset_done; /* 1 after a full reset of the settings */
    /*0x06*/ u8 vibration;  /* bit n: side n's pad vibrates */
    /*0x07*/ u8 rule_b;
    /*0x08*/ u8 com_window[2]; /* 0 NORMAL, 1 LONG */
    /*0x0A*/ u8 card_b[6];
    /*0x10*/ f32 scr_ofs_x, scr_ofs_y;
    /*0x18*/ s32 video; /* 1: the 4:3 squeeze of the 2-D layer */
    /*0x1C*/ u8 clr_b[4];
    /*0x20*/ u16 button[2][6]; /* function of X, Y, A, B, L, R */
};
static_assert(sizeof(OptionWork) == 56);

extern SysWork sys_work;
extern Cptr<SysWork> Sys;
extern OptionWork option_w;
extern u8 conf_difficulty, conf_round_time, conf_damage_level, conf_speed_fix, conf_stereo;
extern s32 exit_req, reset_lock, task_wait, vsync_flag, vsync_count;
extern s32 adxt;
extern u8 net_info_flag, net_play_flag, net_side;
extern u32 cfg_work;
extern u8 dbg_flag[60];
extern u8 stage_no, dbg_mode;
extern s32 gd_drv_req;
extern u32 gd_sys_hn;

/* main */
void system_init();
void System_Init();
void VBlankInIrq();
void gd_door_ck();
s32 gd_err_func(void* handle, s32 error);
/* Ends the game on a failure it cannot go on from: the program ends with status 1. */
[[noreturn]] void system_exit_error();
void net_vsync_wait();
[[noreturn]] void system_exit();
void sys_set_init(u32 flags);
void sys_set_load();
void Palette_Init();
void sys_init_com();
/* main_com: a frame's game work between the pads and the wait: the sound service, the
   frame's counters, the system's step, the card's check and the deferred drawing */
void frame_main();
/* main_com: the top of a frame: the wait for the vertical blank, the processor meter and the
   pads' key repeat */
void frame_start();
void Texture_Init();
/* sys_work */
void vblank_func();
void vsync_wait();
void disp_adjust_set();
void disp_adjust_clear();
void dbg_flag_init();
s32 dbg_flag_ck(s32 item, s32 page);
AdxPlayer* adx_handle();

/* sys_task */
void sys_task();
void game_init();
void game_start();
void game_end();
/* sys_task_com */
void task_step(void (*const* tbl)(), u32 n);
void sys_frame_count();
void game_task_move();
void game_move();
void game_work_init();
void game_screen_init();
void game_draw_init(u32 model_work, u32 model_work2);
void game_pl_init();
void game_start_com();
void game_end_com();
void perspective_init();
/* sys_main */
void System_Main();
void task_init();
s32 game_play_ck();
s32 game_staff_ck();
s32 cpu_max_ck();
s32 soft_reset_ck(s32 how);
void soft_reset(s32 clear_texts);
void soft_reset_point(s32 clear_texts);
} /* namespace GAME_NS */
