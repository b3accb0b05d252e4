/* Character 0x09's entrance burst: nine ice pieces that wait 32 frames, then burst six times
   over the player, each burst 19 design units lower than the last; pieces 4-7 fly apart, the
   others stay; piece 0 calls out at each burst. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl09.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl09 {
static void pls09_00_init(Work* wk);
static void pls09_00_move(Work* wk);
static void (*const pls09_00_jmp[])(Work*) = {
    pls09_00_init, /* 0 */
    pls09_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

enum { PIECES = 9, REPEATS = 7, FIRST_WAIT = 32, FIRST_Y = 118, STEP_Y = 19, FLY_FIRST = 4 };
/* By piece: x offset. The ninth piece, which the table does not reach, stands at 0. */
static const s16 pls09_00_x_tbl[8] = {-24, -8, 8, 24, -24, -10, -10, 24};
/* Pieces 4-7: x speed and acceleration. */
static const f32 pls09_00_spd_tbl[4][2] = {
    {-1.6666666f, 0.052083332f},
    {-0.8333333f, 0.052083332f},
    {1.6666666f, -0.052083332f},
    {0.8333333f, -0.052083332f},
};

Work* pls09_00_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 i = 0; i < PIECES; i++) {
        Work* wk = chr_obj_set(p, nullptr, 3, 0, pls09_00_main, OBJ_PLS09_00, i);
        if (!wk) break;
        wk->param2 = REPEATS;
        wk->timer = FIRST_WAIT;
        wk->timer2 = FIRST_Y;
        wk->disp_on = 0;
        last = wk;
    }
    return last;
}

void pls09_00_main(Work* wk)
{
    CHR_PICK(pls09_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* Waits out the timer, then one burst; the last repeat ends the piece. */
static void pls09_00_init(Work* wk)
{
    if (--wk->timer > 0) return;
    if (--wk->param2 == 0) {
        chr_obj_end(wk);
        return;
    }
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    const u8 n = wk->param;
    wk->spd[0] = wk->acc[0] = wk->spd[1] = wk->acc[1] = 0.0f;
    if (n >= FLY_FIRST && n < FLY_FIRST + 4) {
        wk->spd[0] = pls09_00_spd_tbl[n - FLY_FIRST][0];
        wk->acc[0] = pls09_00_spd_tbl[n - FLY_FIRST][1];
        wk->spd[1] = 12.857142f;
        wk->acc[1] = -0.26785713f;
        pl_char_set(wk, PL09_SET_OBJ, PL09_OBJ_BURST_FLY);
    } else {
        pl_char_set(wk, PL09_SET_OBJ, PL09_OBJ_BURST);
    }
    if (n < 8) wk->pos[0] += pls09_00_x_tbl[n] * 1.6666666f;
    wk->pos[1] += wk->timer2 * 2.142857f;
    if (n == 0) pl_voice_req(wk, 10);
    pls09_00_move(wk);
}

static void pls09_00_move(Work* wk)
{
    chr_motion(wk);
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[0] = 0;
    wk->disp_on = 0;
    wk->timer2 = (s16)(wk->timer2 - STEP_Y);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
