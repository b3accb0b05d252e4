/* Command input: the recogniser state of one command and the checks the characters and
   the engine call. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct PlayerWork;

/* The logical input word (absolute, or facing-relative with 0x0800 forward). */
enum {
    IN_START = 0x8000,
    IN_UP = 0x2000,
    IN_DOWN = 0x1000,
    IN_FORWARD = 0x0800, /* left in the absolute words */
    IN_BACK = 0x0400,    /* right in the absolute words */
    IN_LP = 0x0200,
    IN_HP = 0x0100,
    IN_PA = 0x0080,
    IN_LK = 0x0040,
    IN_HK = 0x0020,
    IN_PB = 0x0010,
    IN_LEVER = 0x3C00,
    IN_ATCK = 0x0360, /* the four attack buttons */
    IN_PUNCH = 0x0300,
    IN_KICK = 0x0060,
    IN_LIGHT = 0x0240,
    IN_HEAVY = 0x0120,
    IN_PARTNER = 0x0090,
    IN_LEVER_ATCK = 0x3F60,
};

/* Command definition flags. */
enum {
    COM_ALL = 0x8000,    /* every button of the button code together */
    COM_ANY_ST = 0x4000, /* no state test */
    COM_AIR = 0x2000,
    COM_GROUND = 0x1000,
    COM_CUT = 0x0800,   /* the cut-in state test */
    COM_HYPER = 0x0100, /* the super-move state test */
    COM_LEVER = 0x0080, /* motion: fires on the last lever step */
    COM_NOW = 0x0040,   /* the button step accepts at once */
    COM_FRAME = 0x0020, /* refused in frames whose state byte is 0x20 or more */
};

/* A command definition: the header, then its 16-bit codes. Definitions are laid out as
   ComDef so that a recogniser never reads past one, whatever its count says: a count above
   COM_STEP_MAX is taken as COM_STEP_MAX, and the codes past the last one are zero. */
enum { COM_CODE_MAX = 8, COM_STEP_MAX = COM_CODE_MAX - 1 };
struct ComHead {       /* 8 bytes */
    /*0x0*/ u16 count; /* steps, charge or hold frames, presses, cardinals to pass */
    /*0x2*/ u16 flags; /* a mash command: low byte the most frames between presses */
    /*0x4*/ u8 move_no;
    /*0x5*/ u8 zero[3];
};
static_assert(sizeof(ComHead) == 8);
struct ComDef {                      /* 24 bytes */
    /*0x00*/ ComHead head;           /* the CPU requests the move by head.move_no */
    /*0x08*/ u16 code[COM_CODE_MAX]; /* lever and button codes in order */
};
static_assert(sizeof(ComDef) == 24 && offsetof(ComDef, code) == 8);

/* One command's recogniser state; all zero is idle. */
struct ComState {        /* 8 bytes */
    /*0x0*/ u8 phase;    /* index into the recogniser's phase table */
    /*0x1*/ u8 timer;    /* frames left in the present window */
    /*0x2*/ u8 step;     /* next code, presses counted; a charge: the facing at its start */
    /*0x3*/ u8 dir;      /* rotation: index of the last cardinal in rot_tbl */
    /*0x4*/ s8 sense;    /* rotation: +1 or -1 */
    /*0x5*/ u8 result;   /* dash: 1 forward, 2 back requested; super jump: 2 requested */
    /*0x6*/ u16 buttons; /* what completed the command; a tap: the tapped direction */
};
static_assert(sizeof(ComState) == 8);

/* The player record's engine states (eng_com). */
enum { ENG_DASH = 0, ENG_SJUMP = 1 /* shared with the ground recovery */ };

/* The CPU level (0-31) and the difficulty it follows. */
struct CpuLevelWork { /* 12 bytes */
    /*0x0*/ s16 difficulty;
    /*0x2*/ s16 level;
    /*0x4*/ s16 frame_cnt;
    /*0x6*/ s16 seconds;
    /*0x8*/ s16 five_cnt;
    /*0xA*/ u16 step;
};
static_assert(sizeof(CpuLevelWork) == 12);
extern CpuLevelWork cpu_level_work;

/* CPU request numbers of the team commands (move number 0 is also a dash). */
enum {
    REQ_CHANGE = 0x7A,
    REQ_ASSIST = 0x7B,
    REQ_SNAPBACK = 0x7C,
    REQ_VCOUNTER = 0x7D,
    REQ_V_COMBI = 0x7E,
};

extern const u8 com_time_tbl[32];
extern const u32 cpu_renda_tbl[32];
extern const ComDef com_ukemi, com_vcounter, com_snapback;

s32 com_nml_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_tame_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_renda_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_rot_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_seq_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_hold_ck(PlayerWork* p, const u8* com, ComState* st);
void com_sw_set(PlayerWork* p, ComState* st);
s32 com_ok(PlayerWork* p, const u8* com, ComState* st, u16 buttons);
void com_timer_set(PlayerWork* p, ComState* st);
s32 com_window_get(PlayerWork* p); /* 0 NORMAL, 1 LONG */
s32 sw_on_ck(PlayerWork* p, u16 mask, u16* out);
s32 sw_now_ck(PlayerWork* p, u16 mask, u16* out, s32 move_no);
s32 lever_gacha_ck(PlayerWork* p);
s32 sw_renda_ck(PlayerWork* p);
s32 lever_sw_renda_ck(PlayerWork* p);
s32 cpu_renda_ck(PlayerWork* p);
s32 sp_ok_ck(PlayerWork* p);
s32 sp_ok_cut_ck(PlayerWork* p);
s32 sp_ok_hyper_ck(PlayerWork* p);

/* The engine's fixed commands. */
s32 pl_dash_ck(PlayerWork* p);
void pl_dash_set(PlayerWork* p);
s32 dash_cancel_ck(PlayerWork* p);
s32 pl_air_dash_ck(PlayerWork* p, ComState* st);
s32 pl_air_dash_sw_ck(PlayerWork* p);
s32 pl_sjump_ck(PlayerWork* p);
void pl_sjump_set(PlayerWork* p);
s32 sjump_ukemi_ck(PlayerWork* p);
s32 pl_v_combi_ck(PlayerWork* p, s32 move_no);
s32 pl_assist_ck(PlayerWork* p, s32 move_no);
s32 pl_change_ck(PlayerWork* p, s32 move_no);
s32 pl_vcounter_ck(PlayerWork* p, s32 move_no);
s32 vcounter_ck(PlayerWork* p, s32 pos);
s32 pl_snapback_ck(PlayerWork* p, s32 move_no);
s32 pl_chouhatsu_ck(PlayerWork* p, s32 move_no);
/* A human player's taunt buttons are pressed. */
s32 chouhatsu_sw_ck(const PlayerWork* p);
s32 cpu_partner_sel(PlayerWork* p);
s32 cpu_snapback_sel(PlayerWork* p);

/* Clears the engine's command states kept beside the record (with the command block). */
void com_eng_clr(PlayerWork* p);
/* The character's command states: 13 in the record, the 14th beside it with the
   snapback's. */
enum { COM_ST_REC = 13, COM_ST_MAX = 14 };
ComState* pl_com_st(PlayerWork* p, s32 n);
/* Clears states 0-12, the record's (a member leaving by a tag change, the partner of a
   super-move chain); the 14th is cleared with the engine's states at set-up (com_eng_clr). */
void com_char_clr(PlayerWork* p);
/* The ground-recovery window byte of the damage state (positive while open). */
u8* pl_ukemi(PlayerWork* p);
} /* namespace GAME_NS */
