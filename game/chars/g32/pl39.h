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
#include "game/chars/g32/pl39_dat.h"

namespace GAME_NS {
namespace pl39 {
/* The character local area: character 0x07's, whose steps the moves play (byte 0 the drill
   used in this jump, 1 its re-aim asked for, 4-7 the dash-and-catch's victim, 8-9 the frames
   of that catch, 12 the throw's state). */
using Local = pl07::Local;
using pl07::local;

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_TORNADO = 0,
    SP_DRILL = 1,
    SP_BERSERKER = 2,
    SP_DRAVIK_X = 4,
    SP_BERSERKER_X = 5,
    SP_SNAPBACK = 8,
    SP_CHOUHATSU = 9,
    SP_STAND_HP = 10,
    SP_STAND_HK = 11,
    SP_SLIDE = 12,
    SP_COUNT = 13,
};

} /* namespace pl39 */
} /* namespace GAME_NS */
