/* The pads: each pad's switch record in the game's bit layout, key repeat, the menus'
   decide and cancel checks, the fight's button configuration and the card-slot cursor. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
/* Game switch word: 0x8000 start, 0x2000 up, 0x1000 down, 0x0800 left, 0x0400 right,
   0x0200 X, 0x0100 Y, 0x0080 Z or the first extra button, 0x0040 A, 0x0020 B, 0x0010 C or
   the second extra button. */
struct SwWork {             /* 20 bytes, one per pad */
    /*0x00*/ u16 now;       /* held this frame */
    /*0x02*/ u16 old;       /* held last frame */
    /*0x04*/ u16 trigger;   /* newly pressed */
    /*0x06*/ u16 release;   /* newly released */
    /*0x08*/ u16 trigger_r; /* the analog triggers */
    /*0x0A*/ u16 trigger_l;
    /*0x0C*/ s16 analog_x; /* the stick */
    /*0x0E*/ s16 analog_y;
    /*0x10*/ u16 repeat;     /* the held word on repeat frames, else 0 */
    /*0x12*/ u16 repeat_cnt; /* frames the word has stayed the same */
};
static_assert(sizeof(SwWork) == 20);

enum { SW_WORK_MAX = 4 };

extern SwWork sw_work[SW_WORK_MAX]; /* two used */
extern Cptr<const PdPeripheral> port_peri[4];
extern u16 key_on[6];

void pad_read();
void pad_sw_set(SwWork* sw, const PdPeripheral* peri);
void key_repeat(s32 pad);
s32 decide_sw_get(s32 pad);
/* The decide mask of a pad by its buttons alone, in every mode (0 for no such pad). */
s32 decide_sw_pad(s32 pad);
s32 decide_ck();
s32 decide_ck_nose();
s32 decide_kbd_ck();
s32 cancel_ck();
s32 cancel_ck_nose();
s32 cancel_kbd_ck();
s32 decide_cancel_ck();
void pl_sw_config();
void pl_sw_config_sub(s32 side);
void vms_card_bit_set();
s32 vms_port_first();
void vms_port_move(u16 trg);
} /* namespace GAME_NS */
