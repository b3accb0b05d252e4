/* Character 0x39: what its move file and its object files share, in the character's own
   namespace: the character local area, laid out as character 0x07's. The player fields its
   moves use under the engine's names: counters A and B are timer and timer2; the parameter
   bytes param, param2 and dir; the shown flag disp_on; the display facing facing and the
   facing flag face; the hit stop catch_cnt; the team-move kind team_move; the pending hyper
   sp_no_keep; the caught opponent catch_partner; the throw kind throw_attr; the edge bits
   wall_hit; the no-wall, no-push and throw-immunity counters wall_off, push_off and
   throw_safe; the hyper timers delay_time and hyper_show_time; the hyper-wave bytes
   freeze_move and freeze_move_time; the power-up speed_up; the damage scale atck_rate. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g00/pl07.h"

#include <cstddef>

namespace GAME_NS {
namespace pl39 {
/* The character local area. */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 drill_air; /* the drill was used in this jump */
    /*0x01*/ u8 redrill;   /* a re-aim of the drill was asked for */
    /*0x02*/ u8 pad02[2];
    /*0x04*/ Cptr<Work> victim; /* the opponent the dash-and-catch hyper caught */
    /*0x08*/ u16 grab_cnt;      /* frames of that catch */
    /*0x0A*/ u8 pad0a[2];
    /*0x0C*/ u8 throw_st; /* the throw's state */
    /*0x0D*/ u8 rest[115];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, drill_air) == offsetof(pl07::Local, drill_air) &&
              offsetof(Local, redrill) == offsetof(pl07::Local, redrill) &&
              offsetof(Local, victim) == offsetof(pl07::Local, victim) &&
              offsetof(Local, grab_cnt) == offsetof(pl07::Local, grab_cnt) &&
              offsetof(Local, throw_st) == offsetof(pl07::Local, throw_st) &&
              offsetof(Local, victim) == 0x04 && offsetof(Local, grab_cnt) == 0x08 &&
              offsetof(Local, throw_st) == 0x0C);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl39 */
} /* namespace GAME_NS */
