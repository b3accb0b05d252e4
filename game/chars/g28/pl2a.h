/* Character 0x2A: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object ids and the
   object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2a_dat.h"

namespace GAME_NS {
namespace pl2a {
/* The character local area: every field a signed 32-bit word, all 0 when the record is
   cleared (nothing else resets them). */
struct Local {                 /* 128 bytes */
    /*0x00*/ s32 ovl_prev;     /* the frame's overlay number, copied each frame; -1 restarts
                                  the body layer's animation */
    /*0x04*/ s32 lat_cnt;      /* dash attacks left in the chain: 2, then 1 */
    /*0x08*/ s32 lat_wait;     /* frames before another dash attack may chain */
    /*0x0C*/ s32 idle_time;    /* frames to the next standing idle effect */
    /*0x10*/ s32 fly_time;     /* frames of flight left */
    /*0x14*/ s32 hyp_col_wait; /* the bolt ring's colour cycle: step counter */
    /*0x18*/ s32 hyp_col_no;   /* ... and its palette */
    /*0x1C*/ s32 col_wait;     /* the standing colour cycle: step counter */
    /*0x20*/ s32 col_a;        /* ... palette counter of row 1 (0-3) */
    /*0x24*/ s32 col_b;        /* ... of row 2 (0-4) */
    /*0x28*/ s32 lat_chain;    /* 1 while the running dash attack is the chained one */
    /*0x2C*/ s32 col_stop;     /* frames the colour cycle and the punch flash are held */
    /*0x30*/ s32 cpu_lat_dir;  /* a CPU's lever nibble for its dash attack, screen terms */
    /*0x34*/ s32 flash_time;   /* the punch flash: frames left */
    /*0x38*/ s32 flash_anm;    /* ... the animation it runs in (set x 256 + number) */
    /*0x3C*/ f32 save_x;       /* the entrance's x, where it comes down */
    /*0x40*/ u8 rest[64];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, ovl_prev) == 0x00 &&
              offsetof(Local, lat_cnt) == 0x04 && offsetof(Local, lat_wait) == 0x08 &&
              offsetof(Local, idle_time) == 0x0C && offsetof(Local, fly_time) == 0x10 &&
              offsetof(Local, hyp_col_wait) == 0x14 && offsetof(Local, hyp_col_no) == 0x18 &&
              offsetof(Local, col_wait) == 0x1C && offsetof(Local, col_a) == 0x20 &&
              offsetof(Local, col_b) == 0x24 && offsetof(Local, lat_chain) == 0x28 &&
              offsetof(Local, col_stop) == 0x2C && offsetof(Local, cpu_lat_dir) == 0x30 &&
              offsetof(Local, flash_time) == 0x34 && offsetof(Local, flash_anm) == 0x38 &&
              offsetof(Local, save_x) == 0x3C);
enum { LOCAL_OVL_PREV = offsetof(Local, ovl_prev) };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_TYPHOON = 0,
    SP_LSTORM = 1,
    SP_LATTACK_ASSIST = 2,
    SP_FLY = 3,
    SP_LATTACK = 4,
    SP_HAIL = 5,
    SP_DTYPHOON = 6,
    SP_07 = 7,
    SP_CHOUHATSU = 8,
    SP_09 = 9,
    SP_10 = 10,
    SP_SNAPBACK = 11,
    SP_JSPHERE = 12,
    SP_MOVES = 13,
};

enum { FLY_TIME = 900, LAT_WAIT = 16 };

/* Object ids: shots (list 1) and effects (lists 3 and 4). */
enum : u16 {
    OBJ_GUST = 0x2A00,
    OBJ_COLUMN = 0x2A01,
    OBJ_BOLT = 0x2A02,
    OBJ_DROP = 0x2A03,
    OBJ_SPHERE = 0x2A04,
    OBJ_THROW_EF = 0x2A00,
    OBJ_DASH_EF = 0x2A01,
    OBJ_BODY = 0x2A02,
    OBJ_LAYER = 0x2A03,
    OBJ_DART = 0x2A04,
};

/* The design units' scale: x by 5/3, y by 15/7. */
constexpr f32 UX = 5.0f / 3.0f, UY = 15.0f / 7.0f;

/* The float hook's and the moves' shared test: the top of the body not above the camera's
   upper limit. */
s32 pl2a_below_top(PlayerWork* p);

/* Shots: the eight gusts, the two column bases, the bolt ring, a frame's two drops, the
   sphere of a variant 0-2. Each answers the last object made, or null. */
Work* shl2a_00_set(PlayerWork* p);
Work* shl2a_01_set(PlayerWork* p);
Work* shl2a_02_set(PlayerWork* p);
Work* shl2a_03_set(PlayerWork* p);
Work* shl2a_04_set(PlayerWork* p, u32 variant);
void shl2a_00_main(Work* wk);
void shl2a_01_main(Work* wk);
void shl2a_02_main(Work* wk);
void shl2a_03_main(Work* wk);
void shl2a_04_main(Work* wk);
/* Effects: the throw effect of kind 1 or 2, the idle (kind 0) and dash (kind 1) effect, the
   dash attack's attachment. The two overlay layers are made at round start (chars.h). */
Work* pls2a_00_set(PlayerWork* p, u32 kind);
Work* pls2a_01_set(PlayerWork* p, u32 kind, u32 sub);
Work* pls2a_04_set(PlayerWork* p);
void pls2a_00_main(Work* wk);
void pls2a_01_main(Work* wk);
void pls2a_02_main(Work* wk);
void pls2a_03_main(Work* wk);
void pls2a_04_main(Work* wk);

/* Tables the tests read. */
extern const s16 shl2a_02_ring_tbl[8][2];
struct BoltStep { /* 8 bytes */
    /*0x0*/ s16 dx, dy;
    /*0x4*/ u16 flip, anim;
};
static_assert(sizeof(BoltStep) == 8);
extern const BoltStep shl2a_02_jump_tbl[32];
extern const u8 pls2a_02_tbl[28];
extern const u8 pls2a_03_tbl0[14];
extern const u8 pls2a_03_tbl1[14];
extern const u8 lattack_dir[16];
} /* namespace pl2a */
} /* namespace GAME_NS */
