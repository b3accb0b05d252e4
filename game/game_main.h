/* The match sequence: binding the select choices, the CPU's opponent, the presentation, the
   fight and the end of the match, the ranking; the attract's demo fight. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
void game_main();
void game_pl_set();
void game_cpu_select();
void game_st_demo();
void game_fight();
void game_ranking();
void play_init();
void play_start();
void play_move();
void play_end();
void team_no_init(s32 side);
void team_no_set(s32 sides);
void game_reset();
void demo_init();
void demo_pl_set();
void demo_main();
void s_play_ef0_set(s32 index);

/* The four demo teams by attract cycle: the character of each record (member x 2 + side). */
extern const u8 demo_pl_tbl[4][6];

/* The round rules' end: the fight's play step (0 set-up, 1 start, 2 fight, 3 end). */
void play_step_set(s32 step);
/* The fight's frame counter, held at its top. */
void play_frames_inc();

/* The CPU level's clock (game/em_level.cpp). */
void cpu_level_time();
} /* namespace GAME_NS */
