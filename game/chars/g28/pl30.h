/* Character 0x30: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the work areas its chain
   and limb objects keep over their matrices, and the object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl30_dat.h"

namespace GAME_NS {
namespace pl30 {
/* The character local area. */
struct Local {                  /* 128 bytes */
    /*0x00*/ u16 coil_no;       /* the special's variant, then the slam code chosen by lever */
    /*0x02*/ u16 strike_back;   /* non-zero once the limb has pulled the fighter in */
    /*0x04*/ f32 strike_pos[3]; /* where the limb's special started */
    /*0x10*/ u8 turn_flag;      /* a queued slam turns the fighter about first */
    /*0x11*/ u8 pad;
    /*0x12*/ u16 catch_req;  /* a further slam is queued */
    /*0x14*/ u16 catch_sw;   /* the lever word saved with it */
    /*0x16*/ u16 catch_kind; /* its button: 0 punch, 1 kick */
    /*0x18*/ u8 slam_over;   /* the fighter's slam animation has played out */
    /*0x19*/ u8 rest[103];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, strike_back) == 0x02 &&
              offsetof(Local, strike_pos) == 0x04 && offsetof(Local, turn_flag) == 0x10 &&
              offsetof(Local, catch_req) == 0x12 && offsetof(Local, catch_sw) == 0x14 &&
              offsetof(Local, catch_kind) == 0x16);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_DESTROYER = 0,
    SP_COIL = 2,
    SP_JCOIL = 3,
    SP_STRIKE = 4,
    SP_CHOUHATSU = 6,
    SP_SNAPBACK = 7,
    SP_BURROW = 9,
    SP_JDESTROYER = 10,
    SP_COUNTER_A = 11,
    SP_COUNTER_G = 12,
    SP_COIL2 = 13, /* the move numbers the both-button commands give a CPU */
    SP_JCOIL2 = 14,
    SP_STRIKE2 = 15,
    SP_MOVES = 16,
};
/* Phases of the head specials (routine byte 2) the head moves the fighter to. */
enum {
    COIL_WAIT = 2,
    COIL_MISS = 3,
    COIL_HOLD = 5,
    COIL_ACT = 6,
    COIL_END_SET = 7,
    COIL_DRAIN_HP = 9, /* a drain of vitality */
    COIL_DRAIN_GAUGE = 10,
    COIL_TURN = 11,
};
/* The head's own phases (its routine byte 1). */
enum { HEAD_FLY = 0, HEAD_SLOW = 1, HEAD_WIND = 2, HEAD_HOLD = 3, HEAD_THROW = 4, HEAD_DRAIN = 5 };
/* Phases of the limb special the limb reads. */
enum { STRIKE_RET = 4, STRIKE_PULL = 6 };
/* The button a slam was started with (the fighter's param): the head's slam kind. */
enum { SLAM_PUNCH = 0, SLAM_KICK = 1, SLAM_AIR = 2 };
/* The air hyper's first phase. */
enum { JD_DASH_INIT = 9 };

/* Object ids. */
enum : u16 { OBJ_HYPER = 0x3000, OBJ_HEAD = 0x3001, OBJ_GROUND = 0x3002, OBJ_LIMB = 0x3003 };
/* The kinds of shl30_02. */
enum {
    G_BURROW_KICK = 0,
    G_BURROW = 1,
    G_COLUMN = 2,
    G_PIECE = 3,
    G_MARKER = 4,
    G_DRAIN = 5,
    G_BURROW_6 = 6,
    G_WIN = 7,
    G_WIN_TRAIL = 8,
    G_LOSE = 9,
    G_KINDS = 10,
};
/* The kinds of pls30_00. */
enum { EF_LAYER_0 = 0, EF_LAYER_1 = 1, EF_IMPACT = 2 };

/* The head's and each segment's work area, over the matrix (the records are list 1's). */
struct ChainArea {            /* 64 bytes */
    /*0x00*/ s16 link_ofs[4]; /* x0, y0 (where it joins the one before), x1, y1 (the next) */
    /*0x08*/ u16 cnt;         /* head: the slow and drain count; the wind's count */
    /*0x0A*/ s16 pulse;       /* head at the wind: its direction; each during a drain */
    /*0x0C*/ u8 turn_dir;     /* each during a slam: the direction it turns to */
    /*0x0D*/ u8 bend;         /* head: the most a segment turns a frame in a slam */
    /*0x0E*/ u8 parts_left;   /* head: 14 each frame, counted down by the segments */
    /*0x0F*/ u8 parts_shown;  /* head: segments drawn this frame */
    /*0x10*/ f32 base_pos[2]; /* head: the point it moves from */
    /*0x18*/ f32 start_ofs[2];
    /*0x20*/ s32 rec;          /* head: the slam record read last */
    /*0x24*/ ChrLink hold_obj; /* head: the hold marker, or none */
    /*0x2C*/ f32 hold_x;
    /*0x30*/ u16 drain_kind; /* head: 1 vitality, 2 gauge */
    /*0x32*/ u8 curl;        /* head: the wind's curl (bit 7 a half-turn) */
    /*0x33*/ u8 hit_once;
    /*0x34*/ u8 active;   /* head: it moved this frame */
    /*0x35*/ u8 rec_flag; /* head: the slam record's flag byte */
    /*0x36*/ u8 sp_keep;  /* head: the fighter's sp_no when it was made */
    /*0x37*/ u8 pad;
    /*0x38*/ ChrLink prev; /* a segment: the object before it */
};
static_assert(sizeof(ChainArea) == 64 && offsetof(ChainArea, base_pos) == 0x10 &&
              offsetof(ChainArea, hold_obj) == 0x24 && offsetof(ChainArea, drain_kind) == 0x30 &&
              offsetof(ChainArea, sp_keep) == 0x36 && offsetof(ChainArea, prev) == 0x38);

/* The limb's head area, over its matrix; every object of the limb keeps its next's link. */
struct LimbArea {        /* 64 bytes */
    /*0x00*/ f32 ofs[6]; /* the frame's x1, y1 (first segment), x2, y2, x3, y3 (fighter) */
    /*0x18*/ s16 grow_turn;
    /*0x1A*/ s16 pad;
    /*0x1C*/ ChrLink tip;
    /*0x24*/ u8 seg_cnt; /* segments beyond the first two, even */
    /*0x25*/ u8 seg_left;
    /*0x26*/ u8 pad2[2];
    /*0x28*/ ChrLink next; /* every object: the next one toward the tip */
    /*0x30*/ s16 link_ofs[4];
    /*0x38*/ u8 rest[8];
};
static_assert(sizeof(LimbArea) == 64 && offsetof(LimbArea, tip) == 0x1C &&
              offsetof(LimbArea, seg_cnt) == 0x24 && offsetof(LimbArea, next) == 0x28);

/* A drain object's links, over its matrix. */
struct DrainArea {         /* 16 bytes */
    /*0x00*/ ChrLink seg;  /* the segment it sits on */
    /*0x08*/ ChrLink head; /* the head whose count and phase it follows */
};
static_assert(sizeof(DrainArea) == 16);

/* The chain's 32 rows of link points (design units), by frame. */
extern const s16 shl30_01_circle[32][4];
/* A direction's frame: ((d + 4) >> 3) & 31. */
u8 shl30_frame(u8 dir);
/* An object's link points from a circle row, in screen units, truncated. */
void shl30_link_set(s16* link, u8 frame);

/* The ground hyper's first phase: the home and the cabinet builds differ in it. */
void destroyer_init(PlayerWork* p);

/* The ground hyper's two objects: the second, or null with fewer than 2 free records. */
Work* shl30_00_set(PlayerWork* p);
void shl30_00_main(Work* wk);
/* The head and its 14 segments; null when the pool has no record. */
Work* shl30_01_set(PlayerWork* p);
void shl30_01_main(Work* wk);
/* The ground objects. */
Work* shl30_02_set(PlayerWork* p, u8 kind, u8 sub);
Work* shl30_02_hold_set(PlayerWork* p);
Work* shl30_02_drain_set(Work* seg, Work* head);
void shl30_02_main(Work* wk);
/* The limb. */
Work* shl30_03_set(PlayerWork* p);
void shl30_03_main(Work* wk);
/* The drain layers and the floor impact. */
Work* pls30_00_set(PlayerWork* p, Work* other, u8 kind);
void pls30_00_main(Work* wk);
} /* namespace pl30 */
} /* namespace GAME_NS */
