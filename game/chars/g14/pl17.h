/* Character 0x17: what its move file and its object files share, in the character's own
   namespace: the character local area. The player fields its moves use under the engine's
   names: the thrower's throw kind is throw_attr and the victim's caught kind throw_kind; the
   catch index in use that the trap sets to 255 is the victim's caught_pose (the bind,
   pl_ef_catch_set, sets it), and the catch index itself (the trap's 42) is the holder's
   frame.hold[0], which catch_pos_wk_set reads. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl17 {
/* The character local area: fourteen 32-bit words. The grab beam's success flag sits between
   the time-flip shot flag and the hyper beam's hit index, where the shots read them. */
struct Local {                 /* 128 bytes */
    /*0x00*/ s32 beam_lv;      /* 0-3, the strength of the current beam */
    /*0x04*/ s32 beam_lv_time; /* frames until the beam level falls by one */
    /*0x08*/ s32 taunt_cnt;    /* start presses counted in one taunt loop */
    /*0x0C*/ s32 trap_kick;    /* the kicks that threw the trap, while still held */
    /*0x10*/ s32 trap_free;    /* the kick was released as the trap was set */
    /*0x14*/ s32 trap_on;      /* a trap lives: no new electrap */
    /*0x18*/ s32 hp_press;     /* heavy-punch presses in the heavy standing punch */
    /*0x1C*/ s32 hp_repeat;    /* its repeats made, 0-3 */
    /*0x20*/ s32 flip_lock;    /* nonzero blocks the time flip; falls by 1 a frame */
    /*0x24*/ s32 beam_hit;     /* the beam shots' re-hit timing */
    /*0x28*/ s32 flip_wait;    /* the player holds the time-flip pose */
    /*0x2C*/ s32 flip_shot;    /* a time-flip shot lives: no hyper combo */
    /*0x30*/ s32 grab_ok;      /* the grab beam caught its victim */
    /*0x34*/ s32 hbeam_hit_no; /* the hyper beam's hit kind, 0-4 */
    /*0x38*/ u8 rest[72];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, beam_lv) == 0x00 && offsetof(Local, beam_lv_time) == 0x04 &&
              offsetof(Local, taunt_cnt) == 0x08 && offsetof(Local, trap_kick) == 0x0C &&
              offsetof(Local, trap_free) == 0x10 && offsetof(Local, trap_on) == 0x14 &&
              offsetof(Local, hp_press) == 0x18 && offsetof(Local, hp_repeat) == 0x1C &&
              offsetof(Local, flip_lock) == 0x20 && offsetof(Local, beam_hit) == 0x24 &&
              offsetof(Local, flip_wait) == 0x28 && offsetof(Local, flip_shot) == 0x2C &&
              offsetof(Local, grab_ok) == 0x30 && offsetof(Local, hbeam_hit_no) == 0x34 &&
              offsetof(Local, rest) == 0x38);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
