/* The animation-script records of the characters' data and the game's two LZ decoders. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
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

/* Byte LZ (flag bits from 7 down; a copy of 2-17 bytes from 1-16 behind), through the
   graphics library's cache when it is on. Writes exactly length bytes and returns length;
   0 when the data names bytes before the output or ends before avail bytes of it. */
u32 lz_unpack(const void* src, u32 length, void* dst, u32 avail);
u32 lz_unpack_game(const void* src, u32 length, void* dst, u32 avail);
/* Word LZ: returns the bytes written; 0 when the data would write past dst_size bytes,
   names words before the output or runs past avail bytes of packed data. */
u32 lz_unpack16(const void* src, void* dst, u32 dst_size, u32 avail);
} /* namespace GAME_NS */
