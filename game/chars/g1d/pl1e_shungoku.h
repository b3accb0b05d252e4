/* Character 0x1E's three-level grab hyper, which character 0x22 plays in its dark mode with
   numbers of its own: a run that catches the first fighter in reach, the catch, 64 frames of
   blows in the dark with a hit flash every 4, the combo counted at once, the victim let go
   thrown and the fighter standing 64 frames later, the opponent kept from being struck for
   48. A run that reaches the edge ahead or runs out has missed. timer: the run's, the
   catch's, the blows' and the end's frames; timer2: frames to the next flash. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
namespace pl1e {
/* The phases, routine byte 2. */
enum { SG_INIT, SG_WAIT, SG_START, SG_RUN, SG_CATCH, SG_HITS, SG_END };
enum : u8 {
    SG_FLASH_FLAG = 0x01, /* the dark held and let go through the flash's shown flag, not its
                             frames left */
    SG_RUN_ANIM = 0x02,   /* the start phase starts the run's own animation */
    SG_COMBO_SET = 0x04,  /* the blows set the combo count instead of adding to it */
    SG_END_PUSH = 0x08,   /* the end keeps the push off */
};
struct Shungoku {
    u8 set_hyper, hy_start, hy_run; /* the hyper's set: the start's and the run's animations */
    u8 set_throw, th_grab, th_hits; /* the throw's set: the catch's and the blows' */
    u8 excep;                       /* the camera's hold at the catch */
    u8 throw_attr;
    u8 combo;                                     /* hits counted at once */
    u8 atck_no;                                   /* the victim's attack number as it is let go */
    u8 flags;                                     /* SG_ */
    f32 flash[2];                                 /* the hyper flash's offset */
    void (*wait_keep)(PlayerWork* p);             /* the wait's timers and freeze */
    void (*caught)(PlayerWork* p, PlayerWork* v); /* after the catch, or null */
    void (*let_go)(PlayerWork* p);                /* after the blows, or null */
};
void shungoku_main(PlayerWork* p, const Shungoku* g);
} /* namespace pl1e */
} /* namespace GAME_NS */
