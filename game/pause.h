/* The pause, the button configuration, the training menus and their rules, the fight's pad
   input with the training dummy's, and the network game's rules and forced pause. */
#pragma once
#include "game/flow.h"

namespace GAME_NS {
struct TrainingWork { /* 20 bytes: the training menus' settings */
    /*0x00*/ u8 page; /* 0-4 */
    /*0x01*/ u8 cursor2;
    /*0x02*/ u8 cursor;
    /*0x03*/ u8 kind_sel; /* the dummy kind as the page opened */
    /*0x04*/ u8 dummy;    /* 0 dummy, 1 CPU, 2 second player */
    /*0x05*/ u8 action;   /* 0 stand, 1 crouch, 2 jump, 3 super jump */
    /*0x06*/ u8 guard;    /* 0 none, 1 guard after a hit, 2 always */
    /*0x07*/ u8 ukemi;    /* auto recovery */
    /*0x08*/ u8 auto_tag;
    /*0x09*/ u8 disp;     /* the training figures */
    /*0x0A*/ u8 cpu_diff; /* 0-7 */
    /*0x0B*/ u8 damage;   /* 0-3 */
    /*0x0C*/ u8 speed;    /* 0-2 */
    /*0x0D*/ u8 auto_gauge;
    /*0x0E*/ u8 menu;       /* the training menu is open */
    /*0x0F*/ u8 dummy_side; /* 1 << human side for a dummy, 0xFF a CPU, 0 two players */
    /*0x10*/ u8 option;     /* the further option */
    /*0x11*/ u8 fade;       /* the page's fade step */
    /*0x12*/ u8 item;       /* the item chosen on the page */
    /*0x13*/ u8 obj_step;   /* the window state: 0 closed, 1 the background alone, 2 main,
                               3 sub, 4 options, 5 yes/no */
};
static_assert(sizeof(TrainingWork) == 20);

struct BtnCfgWork {     /* 16 bytes, one per side */
    /*0x00*/ u8 cursor; /* 0-9 */
    /*0x01*/ u8 side;
    /*0x02*/ u8 vib;       /* 0/1 */
    /*0x03*/ u8 command;   /* 0 NORMAL, 1 LONG */
    /*0x04*/ u8 button[6]; /* function 0-11 of X, Y, A, B, L, R */
    /*0x0A*/ u8 mes_no;    /* the highlighted text */
    /*0x0B*/ u8 pb[5];
};
static_assert(sizeof(BtnCfgWork) == 16);

enum { NET_RULES = 16, NET_SPECIALS = 6 };

struct NetRuleWork {                   /* 96 bytes: the rules of a network game */
    /*0x00*/ u8 rule[NET_RULES];       /* as the other side's console sends them */
    /*0x10*/ u32 mask[4];              /* the character-availability masks */
    /*0x20*/ u32 unlock[4];            /* the network unlock words */
    /*0x30*/ u32 avail[4];             /* the availability words */
    /*0x40*/ u32 sp_bit[NET_SPECIALS]; /* the special characters' unlock bits */
    /*0x58*/ u8 sp_chr[NET_SPECIALS];  /* and their character numbers */
    /*0x5E*/ u8 pb[2];
};
static_assert(sizeof(NetRuleWork) == 96);

struct PauseMes { /* one text of the pause screens; positions in 4-pixel units */
    u8 x, y;
    u8 end; /* the right end of the highlight bar */
    u8 col;
    const char* text;
};

enum { PAUSE_MES_MAX = 38 };
extern const PauseMes pause_mes[PAUSE_MES_MAX];

extern TrainingWork training_work;
extern BtnCfgWork btn_cfg[2];
extern NetRuleWork net_rule_work;

s32 pl_button_ck(const PlayerWork* p);
void adx_pause(s32 flag);
void pause_sw_ck(s32 side);
void pause_start();
void pause_end();
void pause_out_set(PauseWork* pw, s32 on);
void pause_move();
void pause_out_move();
void pause_disp();
void pause_out_disp();
void btn_config_back();
void btn_config_keep();
void btn_config_move();
void btn_config_disp();
void training_menu();
void training_exit();
void training_rule_set(TrainingWork* tw);
void training_restart();
void net_rule_init();
void net_pause_set(s32 message);
void net_pause_move();
} /* namespace GAME_NS */
