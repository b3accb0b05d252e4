/* The animation-script player: the frame records of the characters' data, starting and
   stepping scripts, the fighters' palette effects, and the game's two LZ decoders. */
#pragma once
#include "game/data_block.h"
#include "game/game.h"

namespace GAME_NS {
struct Work;
struct PlayerWork;

/* A character's animation data block (CharAnimData): 16-byte sprite-transform rows from
   row 1, then at the work's anim_base a table of u32 set offsets, each set a table of u32
   animation offsets, each animation a list of frame records. A frame whose end byte has
   bit 7 is followed by a slot whose first u32 is the offset of the frame to go on at. All
   offsets count from the start of the block. */
struct SprTrRow {          /* 16 bytes: one sprite-transform row */
    /*0x00*/ u16 scale[2]; /* x and y, 1000 = 1.0 */
    /*0x04*/ u16 rot;      /* added to the sprite's rotation */
    /*0x06*/ u16 pivot[2]; /* the sprite offsets */
    /*0x0A*/ u16 flip;     /* XORed into the mirror flag */
    /*0x0C*/ u16 unused[2];
};
static_assert(sizeof(SprTrRow) == 16);

struct CharAnimData {            /* the head of the block; its length is the data's */
    /*0x00*/ SprTrRow tr_row[1]; /* row 0 is never used; rows 1.. reach up to anim_base */
};
static_assert(sizeof(CharAnimData) == 16);
struct CharFrame {     /* 20 bytes: one frame of a fighter's animation */
    /*0x00*/ u8 jump;  /* bit 7 a frame jump; bit 6 forward; low nibble the count back */
    /*0x01*/ u8 flag;  /* action flag of the moves */
    /*0x02*/ u8 time;  /* duration in frames; 0 passes through at once */
    /*0x03*/ u8 end;   /* bit 7: the next slot holds a continuation offset */
    /*0x04*/ s32 cell; /* sprite cell reference; -1 none */
    /*0x08*/ u8 prio;
    /*0x09*/ u8 shadow;
    /*0x0A*/ u8 cancel;
    /*0x0B*/ u8 trigger;
    /*0x0C*/ u8 se;    /* sound number requested when the frame starts */
    /*0x0D*/ u8 tr_no; /* sprite-transform row */
    /*0x0E*/ u8 unused;
    /*0x0F*/ u8 obj; /* read by some effects and shots */
    /*0x10*/ s8 hold[2];
    /*0x12*/ u16 hit_no; /* index of the frame's hit data */
};
static_assert(sizeof(CharFrame) == 20);

struct EfCharFrame { /* 8 bytes: one frame of an effect's animation */
    /*0x00*/ u8 jump;
    /*0x01*/ u8 flag;
    /*0x02*/ u8 time;
    /*0x03*/ u8 end;
    /*0x04*/ s32 cell;
};
static_assert(sizeof(EfCharFrame) == 8);

/* The first palette row of each player slot (slots 6 and 7 repeat 0 and 1). */
extern const u8 col_no_tbl[8];

/* Animation scripts of fighters and fighter-like objects (20-byte frames). pl_char_move
   returns 0x80 when the step followed an end marker (the script looped or jumped), else 0.
   A script whose offsets leave its block is cut there: the frame shown stays and the step
   answers 0x80; 256 frames of duration 0 in a row end a step on the last of them. */
void pl_char_set(Work* w, u32 set, u32 no);
void pl_char_set2(Work* w, u32 set, u32 no, u32 frame);
u8 pl_char_move(Work* w);
/* The same for effect scripts (8-byte frames): no hit data, no sound. */
void ef_char_set(Work* w, u32 set, u32 no);
void ef_char_set2(Work* w, u32 set, u32 no, u32 frame);
u8 ef_char_move(Work* w);
/* The frames of an animation up to its end marker (256 at most), 0 when it cannot start;
   and a starting frame taken from data kept within them (else the first). */
u32 anim_frame_cnt(const Work* w, u32 set, u32 no, bool ef);
u32 anim_frame_in(const Work* w, u32 set, u32 no, u32 frame, bool ef);
/* The number of the frame a fighter's animation shows (20-byte frames), -1 when the frame
   shown is not one of its animation's. */
s32 anim_frame_no(const Work* w);
/* Points the work's hit data at record no of its hit table in place of its frame's; an
   index past the hit-data block takes the first record (logged). */
void pl_hit_rec_set(Work* w, u32 no);
/* Applies the current frame's jump marker (during hit stop and freezes). */
void pl_frame_jump(Work* w);

/* Palette effects of a fighter: type 0 full reload, 1 normal, 2 darkened, 3-7 special
   palettes, 8 white, 9 red, 10 restore. */
void pl_color_set(PlayerWork* p, s32 type);
void pl_color_trans(PlayerWork* p, s32 first, s32 src, s32 count);
void ef_color_set(Work* w, s32 first, s32 src, s32 count);

/* Byte LZ (flag bits from 7 down; a copy of 2-17 bytes from 1-16 behind), through the
   graphics library's cache when it is on. Writes exactly length bytes and returns length;
   0 when the data names bytes before the output or ends before avail bytes of it. */
u32 lz_unpack(const void* src, u32 length, void* dst, u32 avail);
u32 lz_unpack_game(const void* src, u32 length, void* dst, u32 avail);
/* Word LZ: returns the bytes written; 0 when the data would write past dst_size bytes,
   names words before the output or runs past avail bytes of packed data. */
u32 lz_unpack16(const void* src, void* dst, u32 dst_size, u32 avail);
} /* namespace GAME_NS */
