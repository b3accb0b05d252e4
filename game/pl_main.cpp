/* The six fighters' records. The fighters do not move yet. */
#include "game/pl_main.h"
#include "game/pl_tbl.h"

namespace GAME_NS {
GAME_VAR PlayerWork pl_work[PL_MAX];
GAME_VAR Cptr<u16> side_sw_adrs[2];
GAME_VAR PlTbl pl_tbl_buff[PL_MAX];

void pl_work_move() {}
void pl_hit_work_set() {}
void pl_hyper_stop_ck(PlayerWork*) {}
void pl_hyper_stop_clr(PlayerWork*) {}
} /* namespace GAME_NS */
