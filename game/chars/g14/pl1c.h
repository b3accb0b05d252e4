/* Character 0x1C: what its move file and its object files share, in the character's own
   namespace: the character local area. Character 0x1D keeps the same fields, which the shared
   effect objects and shots read, and includes this header. The player fields its moves use
   under the engine's names: the thrower's throw kind is throw_attr and the victim's caught
   kind throw_kind. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* The character local area. Its set-up clears it but keeps the item kind, so the item picked
   up last stays chosen across tag changes and win poses. */
struct Local {                   /* 128 bytes */
    /*0x00*/ u8 item;            /* the item the item move uses: 0 ball, 1 tornado, 2 shield */
    /*0x01*/ u8 glow;            /* the charge glow shows */
    /*0x02*/ u8 charge;          /* the next charged shot's strength, 2-50 */
    /*0x03*/ u8 carrier;         /* 0xFF while the item carrier lives */
    /*0x04*/ u8 ball_burst;      /* nonzero bursts a resting item ball */
    /*0x05*/ u8 ball_fly;        /* 0xFF while a kicked ball flies */
    /*0x06*/ u8 tornado;         /* 0xFF while the tornado lives */
    /*0x07*/ u8 shield_out;      /* the shield is out */
    /*0x08*/ u8 shield;          /* the shield circles the player */
    /*0x09*/ u8 shield_throw;    /* 1 sends the circling shield off */
    /*0x0A*/ u8 signal;          /* the companions: 0xFF gather or return, 0 hidden, 1 free */
    /*0x0B*/ u8 hyper_mark;      /* the running hyper: 2 drill, 4 beat, 6 hyper_brask */
    /*0x0C*/ u8 fire;            /* beat: bit 0 punch, bit 1 kick newly pressed */
    /*0x0D*/ u8 shake;           /* the player shakes in the hit pause of a shield block */
    /*0x0E*/ u8 col_hold;        /* frames left of the current colour record */
    /*0x0F*/ u8 col_last;        /* the current colour record is its sequence's last */
    /*0x10*/ Cptr<const u8> col; /* the next colour record */
    /*0x14*/ Cptr<const u8> cpu; /* the next entry of the CPU steering table */
    /*0x18*/ u8 steer_step;      /* drill: the steering action's step; beat: turning */
    /*0x19*/ u8 turn;            /* the player turns in drill or beat */
    /*0x1A*/ u8 item_next;       /* the item the next carrier brings */
    /*0x1B*/ u8 cpu_cnt;         /* frames left of the CPU table entry */
    /*0x1C*/ u8 firing;          /* bit 0 a beat shot fires, bit 1 a bomb */
    /*0x1D*/ u8 pad1d;
    /*0x1E*/ u16 steer_time; /* frames left of drill or beat */
    /*0x20*/ u8 rest[96];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, item) == 0x00 && offsetof(Local, glow) == 0x01 &&
              offsetof(Local, charge) == 0x02 && offsetof(Local, carrier) == 0x03 &&
              offsetof(Local, ball_burst) == 0x04 && offsetof(Local, ball_fly) == 0x05 &&
              offsetof(Local, tornado) == 0x06 && offsetof(Local, shield_out) == 0x07 &&
              offsetof(Local, shield) == 0x08 && offsetof(Local, shield_throw) == 0x09 &&
              offsetof(Local, signal) == 0x0A && offsetof(Local, hyper_mark) == 0x0B &&
              offsetof(Local, fire) == 0x0C && offsetof(Local, shake) == 0x0D &&
              offsetof(Local, col_hold) == 0x0E && offsetof(Local, col_last) == 0x0F &&
              offsetof(Local, col) == 0x10 && offsetof(Local, cpu) == 0x14 &&
              offsetof(Local, steer_step) == 0x18 && offsetof(Local, turn) == 0x19 &&
              offsetof(Local, item_next) == 0x1A && offsetof(Local, cpu_cnt) == 0x1B &&
              offsetof(Local, firing) == 0x1C && offsetof(Local, steer_time) == 0x1E &&
              offsetof(Local, rest) == 0x20);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
