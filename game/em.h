/* The CPU opponent: the driver state in the player record, the script banks of the
   character data, the byte-code machine's calls and the opcode and condition tables. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct PlayerWork;
struct Work;

/* Where a script runs: the script's start in its bank, the bytes read from it and the
   commands started in it. */
struct EmCursor {               /* 8 bytes */
    /*0x0*/ Cptr<const u8> ptr; /* the script's first byte */
    /*0x4*/ u16 pos;            /* bytes from the script start */
    /*0x6*/ u8 no;              /* script number */
    /*0x7*/ u8 cnt;             /* commands started */
};
static_assert(sizeof(EmCursor) == 8);

/* One 32-bit slot read as an integer or a float (operands, per-command scratch). */
union EmWord {
    u32 i;
    s32 s;
    f32 f;
};
static_assert(sizeof(EmWord) == 4);

typedef void EmRendaFn(PlayerWork* p);

/* The CPU driver state: 128 bytes of the player record, cleared with it. The request flag,
   move, strength, kind and lever, the hold word and the air-jump request are the player
   record's own fields (req_flag .. hold_word, em_req), read there by the command checks. */
struct EmState {                   /* 128 bytes */
    /*0x00*/ u8 mode;              /* 0-14 */
    /*0x01*/ u8 step;              /* 0 select a script, 1 start a command, 2 a command runs */
    /*0x02*/ u8 opcode;            /* the opcode being run */
    /*0x03*/ u8 op_old;            /* the opcode before it */
    /*0x04*/ u16 next_delay;       /* frames until the armed follow-up request fires, 0 none */
    /*0x06*/ u16 next_pos;         /* the script position of that follow-up request */
    /*0x08*/ u8 crouch;            /* 1 while down is wanted */
    /*0x09*/ u8 crouch_old;        /* its value at the end of the last frame */
    /*0x0A*/ u8 step_cnt;          /* command steps in this frame */
    /*0x0B*/ u8 step_max;          /* the most steps of a frame since the round began */
    /*0x0C*/ EmWord work[4];       /* A-D: per-command scratch */
    /*0x1C*/ u8 level_row;         /* 0-8 */
    /*0x1D*/ u8 cond_timer;        /* frames a failing condition is tested again */
    /*0x1E*/ u8 vc_cnt;            /* at 1 during a guard: a variable counter is asked for */
    /*0x1F*/ u8 cur;               /* the cursor of the running command (0-3) */
    /*0x20*/ EmCursor cursor[4];   /* 0 normal, 1 next, 2 event and answer, 3 jump */
    /*0x40*/ u8 jump_mode;         /* 1 while a bank-4 script runs in cursor 3 */
    /*0x41*/ u8 lock;              /* events, level rows and abandon checks suspended */
    /*0x42*/ u8 routine_old;       /* routine byte 1 at the end of the last frame */
    /*0x43*/ u8 act_last;          /* the action at the end of the last frame */
    /*0x44*/ f32 gap;              /* nearest x distance less the target's body half-width */
    /*0x48*/ f32 near_x;           /* |x| distance to the nearest opposing fighter */
    /*0x4C*/ f32 height_diff;      /* that fighter's y less ours */
    /*0x50*/ f32 atck_dist;        /* scratch of em_atck_near */
    /*0x54*/ u8 ev_level;          /* 0 normal, 1 next script, 2-4 events */
    /*0x55*/ u8 cancel;            /* the cancel chain: bit 0 armed, 1 guarded, 4 stop, 7 contact */
    /*0x56*/ s8 jump_block;        /* 1 normal jump only, -128 super jump only */
    /*0x57*/ u8 fly_block;         /* 1 the block runs only while flying */
    /*0x58*/ Cfn<EmRendaFn> renda; /* the running special move's mash routine */
    /*0x5C*/ u8 threat_atck;       /* attack number being answered, 255 none */
    /*0x5D*/ u8 walk_time;         /* frame limit of the approaches */
    /*0x5E*/ u8 walk_act;          /* the action walk_pos_y keeps */
    /*0x5F*/ u8 guard_win;         /* frames in which guards need no rate check */
    /*0x60*/ u8 pg_cnt;            /* at 1 during a guard: a push guard is asked for */
    /*0x61*/ s8 fight_sec;         /* seconds fought in this round */
    /*0x62*/ u8 cur_bank[4];       /* the bank each cursor's script lies in */
    /*0x66*/ u8 bad;               /* a read left the bank: the script is left */
    /*0x67*/ u8 pad67;
    /*0x68*/ u32 tried;         /* bit m: mode m was tried since the last script change */
    /*0x6C*/ EmWord opnd;       /* the last operand read */
    /*0x70*/ Cptr<Work> threat; /* the opposing object whose attack is answered */
    /*0x74*/ u8 rest[12];       /* free */
};
static_assert(sizeof(EmState) == 128);
static_assert(offsetof(EmState, cursor) == 0x20 && offsetof(EmState, gap) == 0x44 &&
              offsetof(EmState, renda) == 0x58 && offsetof(EmState, tried) == 0x68 &&
              offsetof(EmState, threat) == 0x70);

/* ---- script banks -------------------------------------------------------------------------
   Blocks 9-13 of the character data are banks 0-4; every offset inside a bank is u32 little
   endian from the bank's start, and every read is bounded by the bank (the block runs to
   the next higher offset of the file's header, or the file's end).
   Bank 0 (normal, mode 0) and 1 (next, mode 1): +0 the rate table, +4 the row table (one
     pick-table offset per level row 0-8), +8 the script table.
   Bank 2 (events, modes 2-12): 12 bytes per mode m at 12 x (m - 2): rate, pick, script.
   Bank 3 (answers, modes 13-14): 12 bytes per answer class c at 12 x c: unused, pick,
     script.
   Bank 4 (jump targets): the script table itself.
   A rate table is 32 bytes by CPU level (succeeds when (Rnd & 31) < entry), a pick table 32
   script numbers (by Rnd & 31), a script table u32 script offsets by script number. */
enum {
    EM_BANKS = 5,
    EM_MODES = 15,
    EM_ROWS = 9,
    EM_OPCODES = 128,
    EM_CURSORS = 4,
    EM_CK_COUNT = 29, /* the script conditions (em_ck_jmp) */
    EM_RENDA_COUNT = 5,
    EM_STEP_MAX = 32, /* command steps in one frame */
};

/* One bank of a fighter: its first byte and its length (0 when the fighter has none or
   the bank lies outside its data). */
struct EmBank {
    const u8* base;
    u32 size;
};
EmBank em_bank_get(const PlayerWork* p, s32 bank);
/* Bounded reads of a bank: false (the value 0) when the bytes lie past its end. */
bool em_bank_u8(const EmBank& b, u32 ofs, u8* v);
bool em_bank_u32(const EmBank& b, u32 ofs, u32* v);

/* ---- operands ------------------------------------------------------------------------------ */
enum {
    EM_K_OP = 0,  /* 1 byte: the opcode; the current becomes the previous, the count + 1 */
    EM_K_U8 = 1,  /* 1 byte, unsigned */
    EM_K_U16 = 2, /* 2 bytes, unsigned big endian */
    EM_K_X = 3,   /* 2 bytes, signed big endian x 1.6666666 (design units to screen x) */
    EM_K_Y = 4,   /* 2 bytes, signed big endian x 2.142857 (design units to screen y) */
};
constexpr f32 EM_X_SCALE = 1.6666666f;
constexpr f32 EM_Y_SCALE = 2.142857f;
/* Reads one operand of the kind at the cursor, advances it and stores the value in the
   operand field (opnd.i for kinds 0-2, opnd.f for 3 and 4), also returned as bits. A read
   past the bank gives 0 and marks the script bad: the machine leaves it after the command. */
u32 cmd_read(PlayerWork* p, EmCursor* c, s32 kind);
/* The byte at a position of the cursor's script, -1 past its bank (nothing is marked). */
s32 cmd_peek(const PlayerWork* p, const EmCursor* c, u32 pos);
/* The cursor of the running command. */
EmCursor* em_cur(PlayerWork* p);
EmState& em_of(PlayerWork* p);

/* ---- the opcodes and conditions ------------------------------------------------------------
   A start routine runs with the cursor on its opcode byte and reads it itself (kind 0);
   one that cannot start yet returns 0 without reading anything and is tried next frame.
   Results: 0 the frame is over, 1 the next command follows in this frame, 2 the mode or
   script changed (the events are checked again). A lasting command sets step 2 and its move
   routine runs on later frames; it sets step 1 and returns 1 when it is done (cmd_end). */
typedef s32 EmCmdFn(PlayerWork* p, EmCursor* c);
typedef s32 EmCkFn(PlayerWork* p, EmCursor* c);
extern EmCmdFn* const cmd_start_jmp[EM_OPCODES];
extern EmCmdFn* const cmd_move_jmp[EM_OPCODES];
extern EmCkFn* const em_ck_jmp[EM_CK_COUNT];
extern const u8 cmd_size_tbl[EM_OPCODES];
extern const s16 dist_tbl[5][32];
extern const u8 timer_tbl[4];
extern EmRendaFn* const renda_jmp[EM_RENDA_COUNT];

/* ---- the machine's calls -------------------------------------------------------------------- */
void em_play(PlayerWork* p);
/* The roster tools' trace of a CPU fighter's request (one log line as a request begins), at the
   end of its CPU's frame; a fighter with a script machine of its own calls it too. */
void em_req_trace(const PlayerWork* p);
void em_near_set(PlayerWork* p);
void em_round_init(PlayerWork* p);
void em_init(PlayerWork* p);
s32 em_guard_ck(PlayerWork* p);
/* 1 when the random check of the mode succeeds: modes 3 and 4 (guards) and 29-31 (the
   knock-down and thrown reactions) have fixed tables (bank 2 only), others the bank's. */
s32 em_rate_ck(PlayerWork* p, s32 mode, s32 bank);
/* A random wait of pair k (0, 2, .. 14) at the CPU level, never below 0. */
s32 em_rnd_get(PlayerWork* p, s32 k);
/* Non-zero when routine byte 1 is 0 and the action allows command class n (15: events). */
s32 em_act_ck(PlayerWork* p, s32 cls);
s32 cmd_act_ck(PlayerWork* p, s32 cls);
/* em_act_ck with the air rule of classes 0 and 5 and the cancel window. */
s32 cmd_start_ck(PlayerWork* p, s32 cls);
/* The cancel chain before an attack: 1 run it, 0 the rest of the block was skipped. */
s32 cmd_flag_ck(PlayerWork* p);
/* Ends a condition: true runs the block, false re-tests under the condition timer or skips
   to the else or endif. */
s32 if_ck(PlayerWork* p, s32 flag);
/* Skips to the end of the block (else or endif at depth 0), or to the next opcode 73. */
s32 goto_endif(PlayerWork* p);
s32 goto_hiendif(PlayerWork* p);
/* The move routine of one-shot commands: step 1, result 1. */
s32 cmd_end(PlayerWork* p);
/* Leaving scripts: back to the normal script (result 2), on to a next script (result 1). */
s32 script_exit(PlayerWork* p);
s32 script_next(PlayerWork* p);
void em_norm_set(PlayerWork* p);
void em_cmd_clr(PlayerWork* p);
/* Picks a script of the bank (0, 1: by the level row; 2: mode m's entry) into its cursor. */
void em_cmd_sel(PlayerWork* p, s32 mode, s32 bank);
/* Starts the bank-4 script of that number in jump mode (its first command runs at once). */
void em_jump_set(PlayerWork* p, s32 no);
/* Leaves jump mode: the mode's own script goes on. */
void em_jump_ret(PlayerWork* p);
/* Pad bits of a direction byte (bits 2-5: 0x20 up, 0x10 down, 0x08 forward, 0x04 back),
   absolute; and a facing-relative horizontal lever made absolute. */
u16 em_dir_pad(const PlayerWork* p, u32 dir);
u16 em_lever(const PlayerWork* p, u32 rel);
/* A move request for this frame: flag, move number, kind, strength and lever. */
void em_req_set(PlayerWork* p, s32 move, s32 kind, s32 strength, u16 lever);
/* The CPU level from a side's level points (record 0 or 1), capped by the difficulty and the
   match; 31 in the demo fights. */
s32 level_set(PlayerWork* p);
/* The opcodes' threat search: the opposing object whose attack comes at the player (its
   nearest attack distance in em.atck_dist), or null. */
Work* em_atck_near(PlayerWork* p);
/* The box tests of the conditions. 1 when the attacker's attack of that number (its record's
   two reach boxes) would hit one of the defender's body boxes now. */
s32 em_atck_hit_ck(Work* at, Work* df, u32 atck_no);
/* The guard rules of the opposing attacks that are active: bit 0 any, bit 1 block standing,
   bit 2 block crouching; 0 none. */
s32 em_atck_kind(PlayerWork* p);
/* An area around the player (half-width w, half-height h, offsets ox ahead and oy, design
   units) against the opponent's body boxes, or against the attack boxes of the opposing
   side's registered objects. */
s32 em_area_ck(PlayerWork* p, u32 w, u32 h, s32 ox, s32 oy);
s32 em_atck_area_ck(PlayerWork* p, u32 w, u32 h, s32 ox, s32 oy);
/* The opposing side's point fighter. */
PlayerWork* em_opp(const PlayerWork* p);
} /* namespace GAME_NS */
