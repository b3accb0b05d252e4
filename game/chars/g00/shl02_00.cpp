/* Character 0x02's charge shot: it flies straight ahead of the thrower's chest until it leaves
   the screen, hits or is struck, then bursts. From its first frame to the end of its burst
   the thrower's local byte shot_on stays set, and the charge shot command is refused. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl02.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl02 {
static void shl02_00_init(Work* wk);
static void shl02_00_move(Work* wk);
static void shl02_00_hit(Work* wk);
static void shl02_00_end(Work* wk);
static void (*const shl02_00_jmp[])(Work*) = {
    shl02_00_init, /* 0 */
    shl02_00_move, /* 1 */
    shl02_00_hit,  /* 2 */
    shl02_00_end,  /* 3 */
    chr_obj_end,   /* 4 free */
};

Work* shl02_00_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl02_00_main, 0x0000, 0);
}

void shl02_00_main(Work* wk)
{
    CHR_PICK(shl02_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl02_00_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    const f32 ahead = wk->facing ? 1.0f : -1.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = o->pos[0] + ahead * 106.666664f;
    wk->pos[1] = o->pos[1] + 137.14285f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = ahead * (chr_sw_lv(wk) ? 8.333333f : 5.0f);
    wk->prio_bucket = 0;
    chr_arm(wk, (u8)(PL02_ATCK_SONIC + chr_sw_lv(wk)));
    chr_guard_set(wk, LOCAL_SHOT_ON);
    pl_char_set(wk, PL02_SET_OBJ, PL02_OBJ_SHOT + chr_sw_lv(wk));
    shl02_00_move(wk);
}

/* A shot out of view runs out its flight animation hidden, its guard byte already released;
   one that touched something bursts with the byte still set. */
static void shl02_00_move(Work* wk)
{
    if (!scr_in_x_ck(wk)) {
        shl02_00_end(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        wk->routine_no[0]++;
        pl_char_set(wk, PL02_SET_OBJ, PL02_OBJ_BURST);
        return;
    }
    wk->pos[0] += wk->spd[0];
    hit_work_set(wk);
    pl_char_move(wk);
}

static void shl02_00_hit(Work* wk)
{
    if (pl_char_move(wk) & 0x80) shl02_00_end(wk);
}

static void shl02_00_end(Work* wk)
{
    chr_guard_release(wk);
    wk->disp_on = 0;
    wk->routine_no[0]++;
}
} /* namespace pl02 */
} /* namespace GAME_NS */
