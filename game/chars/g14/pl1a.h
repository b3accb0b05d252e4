/* Boss form 0x1A: what its move file, its fight frame and its object files share, in the
   character's own namespace: the character local area, which its shots read, the CPU script
   machine's state, the special-move numbers and the object files' entries. The player fields
   its moves use under the engine's names: the push byte is push_off and the wall byte
   wall_off (both read by the engine's push and wall checks); the caught flag is throw_kind;
   the win-started byte is bit 7 of win_hold; the thrower's throw kind is throw_attr; the
   damage-immunity timer strike_safe and the hit-immunity timer throw_safe; the hyper kind
   marker hyper_show with its timer; the CPU level em.level_row, the CPU move choice and
   request req_move and req_flag, the CPU lever word req_lever. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g14/pl1a_dat.h"
#include "game/em.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1a {
/* The character local area. Its main routine rewrites the flags and the glide every frame
   outside hit stop; the damage code's own hit effect (pls1a_00_set2) counts its sparks here. */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 dm_on;     /* the boss is being hit */
    /*0x01*/ u8 hide;      /* the walk, jump, sink, fade and defeat moves run */
    /*0x02*/ u8 spark_cnt; /* live hit sparks: none made while above 5 */
    /*0x03*/ u8 pad03;
    /*0x04*/ f32 glide; /* the glide fraction, 1.0 by default */
    /*0x08*/ u8 rest[120];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, dm_on) == 0x00 && offsetof(Local, hide) == 0x01 &&
              offsetof(Local, spark_cnt) == 0x02 && offsetof(Local, glide) == 0x04 &&
              offsetof(Local, rest) == 0x08);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* The CPU script machine's state: its own view over the player's CPU area, which the
   engine's machine never runs for this form. Byte 0x1C is the engine's CPU level
   (level_row), 0-3 here. */
struct CpuState {                  /* 128 bytes */
    /*0x00*/ u8 mode;              /* 0 normal, 1 range, 2 event */
    /*0x01*/ u8 state;             /* 0 start, 1 read the next command, 2 run it */
    /*0x02*/ u8 step;              /* the running command's own step */
    /*0x03*/ u8 step2;             /* cleared with it; not read */
    /*0x04*/ u8 kind;              /* 0 wait, 1 walk, 2 special, 3 rest */
    /*0x05*/ u8 kind_old;          /* the kind before the last command read */
    /*0x06*/ s8 spread;            /* the rest command's second operand */
    /*0x07*/ u8 cnt;               /* frames to wait or rest, steady frames to walk */
    /*0x08*/ s32 walk_lim;         /* frames a walk may press the lever */
    /*0x0C*/ Cptr<const u8> norm;  /* the normal script's next byte */
    /*0x10*/ Cptr<const u8> range; /* the running range script's next byte */
    /*0x14*/ Cptr<const u8> event; /* the running event script's next byte */
    /*0x18*/ u8 pick;              /* the range script picked last, 0-3 */
    /*0x19*/ u8 ev_kind;           /* 0 the near event, 1 the edge event */
    /*0x1A*/ u8 lock;              /* the level is kept and no event starts */
    /*0x1B*/ u8 pad1b;
    /*0x1C*/ u8 level; /* the engine's level_row */
    /*0x1D*/ u8 pad1d[3];
    /*0x20*/ u32 ev_done; /* bit 0 the near event tried, bit 1 the edge event fired */
    /*0x24*/ u8 rest[92];
};
static_assert(sizeof(CpuState) == sizeof(EmState));
static_assert(offsetof(CpuState, walk_lim) == 0x08 && offsetof(CpuState, norm) == 0x0C &&
              offsetof(CpuState, event) == 0x14 && offsetof(CpuState, lock) == 0x1A &&
              offsetof(CpuState, level) == offsetof(EmState, level_row) &&
              offsetof(CpuState, ev_done) == 0x20);
inline CpuState& cpu_of(PlayerWork* p)
{
    return *reinterpret_cast<CpuState*>(&p->em);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_STORM = 0,
    SP_STOMP = 1,
    SP_JUMP = 2,
    SP_WAVE = 3,
    SP_SPRAY = 4,
    SP_BLAST = 5,
    SP_WIN = 6,
    SP_WIN_VOICE = 7,
    SP_THROW = 8,
    SP_SINK = 9,
    SP_FADE = 10,
    SP_FLAME = 11,
    SP_MOVES = 12,
};

/* Object ids. */
enum : u16 {
    OBJ_EFFECT = 0x1A00,
    OBJ_SHOT = 0x1A00,
    OBJ_BODY = 0x1A01,
};

/* The kinds of shl1a_00. */
enum {
    SH_STORM = 0,
    SH_SPOT = 1,
    SH_SPOT_NONE = 2,
    SH_UP = 3,
    SH_WAVE = 4,
    SH_WAVE_PART = 5,
    SH_SPRAY = 6,
    SH_SHOT = 7,
    SH_BLAST = 8,
    SH_KINDS = 9,
};
/* The kinds of pls1a_00. */
enum { EF_AFTER = 0, EF_SPARK = 1, EF_LAND = 2, EF_SINK = 3, EF_RING = 4, EF_KINDS = 5 };
/* The piece types of shl1a_02. */
enum {
    PC_CORE = 0,
    PC_GLOW = 1,
    PC_SHELL = 2,
    PC_TURN = 3,
    PC_GROW = 4,
    PC_SPREAD = 5,
    PC_TYPES = 6,
};

/* ---- the fight frame and the CPU (s_pl1a_cpu.cpp) ------------------------------------------ */

/* The boss's own action change: shown, the action, the phases cleared, upright at the base
   scale; by the action its motion, posture and animation. 1. */
s32 act_set(PlayerWork* p, u8 act);
void stand_ret(PlayerWork* p);
/* A lever bit held (now, or newly pressed when news is set) starts the glide: 1. */
s32 walk_ck(PlayerWork* p, s32 news);
/* One frame of the script machine. */
void cpu_ctrl(PlayerWork* p);
/* The range class 0-5 of the opponent's distance in front or behind. */
u8 em_range(PlayerWork* p);
/* 1 when the level changed (never under the script lock). */
s32 cpu_lv_ck(PlayerWork* p);
/* 0-2 by the dynamic difficulty. */
s32 cpu_time_lv();
/* 1 when (Rnd & 31) is below the table's entry for the dynamic difficulty. */
s32 cpu_rate_ck(const u8* tbl);
/* The start of a range script for the range class and the level. */
const u8* cpu_cmd_get(PlayerWork* p);
/* Reads commands from cur until one takes time or changes the mode; the cursor after them. */
const u8* cpu_cmd_read(PlayerWork* p, const u8* cur);
extern const u8 norm_cmd[];
extern const u8 vital_lv_tbl[42];
extern const u8 time_lv_tbl[10];
extern const u8 wait_time_tbl[3][16];
extern const u8 cpu_rate0[12], cpu_rate1[12], cpu_rate2[12];

/* ---- the move file (s_pl1a.cpp) ------------------------------------------------------------ */

/* Slot 0: the flags reset outside hit stop, the push and wall bytes, the hit shake. */
s32 pl1a_main(PlayerWork* p);
/* Slots 8 and 7: the special by sp_no; the round's end pose by the win kind. */
s32 pl1a_sp_atck(PlayerWork* p);
s32 pl1a_win(PlayerWork* p);

/* ---- the objects ----------------------------------------------------------------------------- */

Work* pls1a_00_set(PlayerWork* p, u8 kind);
void pls1a_00_main(Work* wk);
Work* shl1a_00_set(PlayerWork* p, u8 kind, u8 arg);
Work* shl1a_00_pos_set(PlayerWork* p, const f32* pos, u8 kind, u8 arg);
Work* shl1a_00_set2(Work* maker, u8 kind);
void shl1a_00_main(Work* wk);
Work* shl1a_01_set(PlayerWork* p);
void shl1a_01_main(Work* wk);
Work* shl1a_02_piece_set(PlayerWork* p, u8 list, u8 type, u8 no);
void shl1a_02_appear_set(PlayerWork* p);
void shl1a_02_set(PlayerWork* p);
void shl1a_02_set2(PlayerWork* p);
void shl1a_02_main(Work* wk);
} /* namespace pl1a */
} /* namespace GAME_NS */
