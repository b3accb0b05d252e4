/* Character 0x1D: what its move file and its three shot files share, in the character's own
   namespace. 0x1D keeps character 0x1C's local area (pl1c.h), whose objects it makes with
   the same calls, and adds its flower count in byte 29; its special-move numbers; its shots'
   creators; and the beam and the missiles as one routine each over a row of constants, which
   character 0x1C's beam and missiles take with rows of their own. */
#pragma once
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl1c.h"
#include "game/chars/g1d/pl1d_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1d {
using pl1c::KX;
using pl1c::KY;
using pl1c::Local;
using pl1c::local;

/* The local area's bytes the moves and objects of 0x1D read and write. */
enum {
    LOC_ITEM = 0,         /* the item held: 0 ball, 1 tornado, 2 shield */
    LOC_CARRIER = 3,      /* 0xFF while the item carrier is out */
    LOC_BALL_BURST = 4,   /* 0xFF: a ball waiting on the floor bursts */
    LOC_BALL_FLY = 5,     /* 0xFF while a ball flies */
    LOC_TORNADO = 6,      /* while the tornado lives */
    LOC_SHIELD_OUT = 7,   /* 1 while the shield lives; 0xFF asks it to be thrown */
    LOC_SHIELD = 8,       /* 1 while the shield is held */
    LOC_SHIELD_THROW = 9, /* 1: the thrown shield leaves */
    LOC_SIGNAL = 10,      /* the hyper figures: 0xFF gather or leave, 0 ride */
    LOC_MARK = 11,        /* the hyper running: 2 drill, 4 beat, 6 the beam hyper */
    LOC_SHAKE = 13,       /* a shield block's shake */
    LOC_COLOUR = 14,      /* 14-19 the colour script's run */
    LOC_ITEM_NEXT = 26,   /* the item the next carrier brings */
    LOC_FLOWER = 29,      /* the flowers that live */
    LOC_STEER_TIME = 30,  /* 30-31 the steered hyper's frames left */
};
static_assert(
    offsetof(Local, item) == LOC_ITEM && offsetof(Local, carrier) == LOC_CARRIER &&
    offsetof(Local, ball_burst) == LOC_BALL_BURST && offsetof(Local, ball_fly) == LOC_BALL_FLY &&
    offsetof(Local, tornado) == LOC_TORNADO && offsetof(Local, shield_out) == LOC_SHIELD_OUT &&
    offsetof(Local, shield) == LOC_SHIELD && offsetof(Local, shield_throw) == LOC_SHIELD_THROW &&
    offsetof(Local, signal) == LOC_SIGNAL && offsetof(Local, hyper_mark) == LOC_MARK &&
    offsetof(Local, shake) == LOC_SHAKE && offsetof(Local, col_hold) == LOC_COLOUR &&
    offsetof(Local, item_next) == LOC_ITEM_NEXT && offsetof(Local, flower) == LOC_FLOWER &&
    offsetof(Local, steer_time) == LOC_STEER_TIME && sizeof(Local::steer_time) == 2);

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_BUSTER = 0,
    SP_BUSTER2 = 1,
    SP_FLOWER = 2,
    SP_CHOUHATSU = 3,
    SP_DRILL = 4,
    SP_BEAT = 5,
    SP_ITEM = 6,
    SP_TULLO = 7,
    SP_SNAPBACK = 8,
    SP_TULLO9 = 9, /* 9-11 the beam hyper too */
    SP_ITEM_SEL = 12,
    SP_COUNT = 13,
};

/* The hyper mark the figures and the shield read while the beam hyper runs. */
enum { MARK_TULLO = 6 };

/* The colour scripts col_00 ... col_18 by number (s_pl1d.cpp), on 0x1C's colour routine. */
enum { COL_SCRIPTS = 19 };
extern const pl1c::ColRec* const col_tbl[COL_SCRIPTS];

/* Object ids. */
enum : u16 { OBJ_SHL1D_00 = 0x1D00, OBJ_SHL1D_05 = 0x1D05, OBJ_SHL1D_06 = 0x1D06 };

/* ---- the flower (shl1d_00.cpp) -------------------------------------------------------------
   Variant 0 and 1 the ground's light and heavy, 2 and 3 the air's. Counted in local byte 29
   while it lives. */
enum { FLOWER_KINDS = 4 };
Work* shl1d_00_set(PlayerWork* p, u8 variant);
void shl1d_00_main(Work* wk);

/* ---- the beam (shl1d_05.cpp) ---------------------------------------------------------------
   A head on list 1 held at the owner while the owner plays one of its poses, making one
   segment right behind it in the list every frame; each segment is placed a step in front
   of its list predecessor, so the older ones move out one step a frame. The far end (the
   first segment) and every fifth body segment attack with the owner's attack number. A
   character's beam is a row. */
struct BeamRow {
    u8 box[4];        /* the screen box: top, bottom, front, back */
    f32 scale_x;      /* 0: the owner's */
    u8 lives[4];      /* the owner's poses of the hyper set the head lives in, 0xFF none */
    f32 ofs[2];       /* the head from the owner: x forward, y up */
    u8 first_init;    /* 1: the far end is made in the head's init, 0: on its first clear flag */
    f32 from_head[2]; /* a segment's step from the head: a body segment's, the far end's */
    f32 from_seg;     /* ... from a segment */
    u8 head_no;       /* the head's animation of the hyper set */
    u8 seg_no[2];     /* a body segment's, the far end's */
    /* 0: a segment shows the frame of the head's action flag (the far end its bit 0); 1: the
       head shows frame (Sys frame counter & 1), a segment clock[far][Sys frame counter & 1] */
    u8 by_clock;
    u8 clock[2][2];
    u16 obj_id;
    WorkFn* main;
};
extern const BeamRow shl1d_05_row;
/* The head (variant 0); null when the pool has none. */
Work* shl1d_05_set(PlayerWork* p);
Work* beam_set(PlayerWork* p, const BeamRow* r);
/* A head's or a segment's frame on the row. */
void beam_main(Work* wk, const BeamRow* r);
void shl1d_05_main(Work* wk);

/* ---- the missiles (shl1d_06.cpp) -----------------------------------------------------------
   A missile's row: speeds (16.16 design units) and offsets (design units) for a shot facing
   -x, mirrored for one facing +x; its animation of the shot set and attack; its kind. */
enum { MSL_STRAIGHT = 0, MSL_DROP = 1, MSL_SHORT = 2, MSL_KINDS = 3 };
struct MslRow { /* 16 bytes */
    /*0x00*/ s32 spd_x, spd_y;
    /*0x08*/ s16 x, y;
    /*0x0C*/ u8 no, atck;
    /*0x0E*/ u8 kind; /* MSL_ */
    /*0x0F*/ u8 pad;
};
static_assert(sizeof(MslRow) == 16 && offsetof(MslRow, no) == 12 && offsetof(MslRow, kind) == 14);
enum { MISSILE_KINDS = 5 };
extern const MslRow shl1d_06_data[MISSILE_KINDS];
/* Variants 0 and 1 fly straight on, 2 drops and slides, 3 and 4 are the short ones. */
Work* shl1d_06_set(PlayerWork* p, u8 variant);
/* A missile's frame on its row (the owner's end checked first). */
void missile_main(Work* wk, const MslRow* r);
void shl1d_06_main(Work* wk);
} /* namespace pl1d */
} /* namespace GAME_NS */
