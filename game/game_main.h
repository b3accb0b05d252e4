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
/* What both builds' play_init sets up once the fighters are bound: the round, the works, the
   screen and, outside the demo, the stage. */
void play_round_set(bool demo);
void play_start();
void play_move();
void play_end();
void team_no_init(s32 side);
void team_no_set(s32 sides);
void game_reset();
void demo_init();
void demo_pl_set();
void demo_main();
/* The demo fight's first frame (each build's draw area), and what both builds set up after it. */
void demo_start();
void demo_fight_set();
/* The six records of a demo team (record i takes team[i]) and the cycle's stage and match. */
void demo_team_set(const u8* team);
void s_play_ef0_set(s32 index);

/* The four demo teams by attract cycle: the character of each record (member x 2 + side). */
extern const u8 demo_pl_tbl[4][6];

/* What both builds' fight frames and match ends share: the loading interlude in place of
   the fight (true while it runs); one fight frame with the game speed's extra step and the
   fight's drawing; the fight's drawing alone; the result of a match (streaks, the beaten
   characters, the human sides, the rankings); the sides' reset of a versus game. */
bool play_heart();
void play_frame();
void play_disp();
void play_end_result();
void game_reset_sides();

/* The round rules' end: the fight's play step (0 set-up, 1 start, 2 fight, 3 end). */
void play_step_set(s32 step);
/* The fight's frame counter, held at its top. */
void play_frames_inc();

/* The CPU level's clock (game/em_level.cpp). */
void cpu_level_time();
} /* namespace GAME_NS */
