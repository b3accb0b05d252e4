/* Character 0x3A: what its move file and its object files share, in the character's own
   namespace: the character local area and the effects' and shots' creators. The player
   fields its moves use under the engine's names: counters A and B are timer and timer2; the
   parameter bytes param, param2 and dir; the shown flag disp_on; the display facing facing
   and the facing flag face; the hit stop catch_cnt; the team-move kind team_move; the pending
   hyper sp_no_keep; the caught opponent catch_partner; the throw kind throw_attr; the edge
   bits wall_hit; the no-wall, no-push and throw-immunity counters wall_off, push_off and
   throw_safe; the hyper timers delay_time and hyper_show_time; the hyper-wave bytes
   freeze_move and freeze_move_time; the power-up speed_up; the damage scale atck_rate. The
   engine makes its entrance effect (pls3a_02_set, game/chars/chars.h). */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl3a {
/* The character local area. */
struct Local {                 /* 128 bytes */
    /*0x00*/ s32 com_wait;     /* the command cooldown, counted down to 0; kept at 4 by a
                                  live piece */
    /*0x04*/ u8 lunch_cnt[16]; /* the lunch hyper's piece counts by variety */
    /*0x14*/ s32 king_time;    /* the king mode's timer */
    /*0x18*/ s32 tackle_time;  /* the tackle's window */
    /*0x1C*/ u8 rest[100];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, com_wait) == 0x00 && offsetof(Local, lunch_cnt) == 0x04 &&
              offsetof(Local, king_time) == 0x14 && offsetof(Local, tackle_time) == 0x18 &&
              offsetof(Local, rest) == 0x1C);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* The companion effect (kind 0 the standing entrance, 1 the ground throw), the bull
   charge's body (null when the pool is out: the bull plays its own animation), the king
   hypers' ten start effects (_set2 their end), and a shot made by an object (code: byte 0
   the kind, then code >> 8 and code >> 16; negative: at the list's tail). */
Work* pls3a_00_set(PlayerWork* p, s32 kind);
Work* pls3a_01_set(PlayerWork* p, s32 kind);
Work* pls3a_03_set(PlayerWork* p);
Work* pls3a_03_set2(PlayerWork* p);
Work* shl3a_04_set(Work* wk, s32 code);
} /* namespace pl3a */
} /* namespace GAME_NS */
