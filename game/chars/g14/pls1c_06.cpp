/* The break-up of characters 0x1C and 0x1D: sixteen pieces that fly out from the player in
   sixteen directions at two speeds and last at most 120 frames, with the player's voice and a
   palette row of its. The lost pose and the engine's knocked-out remains start it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl1c.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl1c {
/* The order the pieces are made in. */
static const u8 pls1c_06_order[16] = {3, 7, 11, 15, 1, 5, 9, 13, 2, 6, 10, 14, 0, 4, 8, 12};

/* A piece starts on the player, higher in the lost pose, a step out along its direction. */
static Work* pls1c_06_set(PlayerWork* p, u8 i)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls1c_06_main, OBJ_PLS1C_06, i);
    if (!wk) return nullptr;
    wk->dir = static_cast<u8>((i & 15) * 2);
    const bool lose = p->anim_set == PL1C_SET_WIN && p->anim_no == PL1C_WIN_LOSE;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1] + (lose ? 90.0f : 17.142857f);
    wk->pos[2] = p->pos[2];
    dir_move(wk, 800);
    return wk;
}

static void pls1c_06_init(Work* wk, PlayerWork*)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    wk->timer = 120;
    wk->prio_bucket = 0;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    dir_spd_move(wk, (wk->param & 1) ? 100 : 200);
    ef_char_set(wk, PL1C_SET_EF, PL1C_EF_BURST);
}

static void pls1c_06_move(Work* wk, PlayerWork*)
{
    if (--wk->timer <= 0 || !scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    for (int i = 0; i < 2; i++) {
        wk->pos[i] += wk->spd[i];
        wk->spd[i] += wk->acc[i];
    }
    ef_char_move(wk);
}

void pls1c_06_main(Work* wk)
{
    chr_obj_run(wk, pls1c_06_init, pls1c_06_move, OBJ_RUN_WAIT);
}
} /* namespace pl1c */

void pls1c_06_start(PlayerWork* p)
{
    for (u8 i : pl1c::pls1c_06_order) pl1c::pls1c_06_set(p, i);
    pl_voice_req(p, 32);
    ef_color_set(p, 2, p->col_no * 87 + 1, 1);
}
} /* namespace GAME_NS */
