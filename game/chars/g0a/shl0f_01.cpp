/* Character 0x0F's flame pillar: it rises while its owner holds the flame's pose; a catch
   slows it and takes a blow every 8 frames for 120, the last one its own; at its end it tells
   the owner's move. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0f {
enum { PH_INIT, PH_MOVE };
enum { FLAME_RISE, FLAME_HIT };

Work* shl0f_01_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0f_01_main, OBJ_SHL0F_B, kind);
    if (!wk) return nullptr;
    wk->param2 = arg;
    return wk;
}

/* The end: the owner's move told, then the record ends. */
static void flame_end(Work* wk)
{
    if (u8* b = chr_owner_local(wk, LOC_FLAME_DONE)) *b = 1;
    chr_obj_end(wk);
}

static void flame_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = 1;
    wk->pos[0] = o->pos[0] + chr_fwd(o, 120.0f);
    wk->pos[1] = o->pos[1] + 377.14285f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[1] = 17.142857f;
    chr_arm(wk, PL0F_ATCK_FLAME_SHOT);
    wk->hit_class[0] = 67;
    wk->hit_class[1] = 66;
    pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_FLAME);
}

static void flame_move(Work* wk, PlayerWork* o)
{
    if (o->anim_set != PL0F_SET_HYPER || wk->pos[1] > o->floor_y + 1097.1428f) {
        flame_end(wk);
        return;
    }
    chr_motion_y(wk);
    pl_char_move(wk);
    hit_work_set(wk);
    if (wk->routine_no[1] == FLAME_RISE) {
        if (!wk->hit_flag) return;
        wk->routine_no[1] = FLAME_HIT;
        wk->spd[1] = 4.285714f;
        wk->timer = 120;
        return;
    }
    if ((wk->timer & 7) == 0)
        chr_arm(wk, wk->timer == 8 ? PL0F_ATCK_FLAME_SHOT + 1 : PL0F_ATCK_FLAME_SHOT);
    if (wk->timer > 0) {
        wk->timer--;
        return;
    }
    flame_end(wk);
}

void shl0f_01_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > PH_MOVE) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT)
        flame_init(wk, o);
    else
        flame_move(wk, o);
}
} /* namespace pl0f */
} /* namespace GAME_NS */
