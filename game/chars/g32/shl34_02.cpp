/* Character 0x34's bomb: dropped by a heavy drone, it arcs forward and down and bursts on a
   hit or on the owner's floor. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl34.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl34 {
/* The bomb's words. */
struct BombWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink drone;
    /*0x0C*/ f32 ofs[2]; /* from the drone */
};
static_assert(sizeof(BombWords) == 20);

// Called by drone_fire for each bomb. The owner is the drone's owner, not the drone, so the drone
// is kept as a link, and its facing is copied now for the init to use.
Work* shl34_02_set(Work* drone)
{
    Work* wk = chr_obj_set(drone->owner, drone, 1, 2, shl34_02_main, OBJ_BOMB, 0);
    if (!wk) return nullptr;
    BombWords* b = chr_lw<BombWords>(wk);
    chr_link_set(&b->drone, drone);
    wk->facing = drone->facing;
    return wk;
}

// Needs ofs filled in first. If the link no longer gives a drone, the bomb stays where it was.
static void bomb_place(Work* wk)
{
    BombWords* b = chr_lw<BombWords>(wk);
    if (const Work* d = chr_link_get(&b->drone)) {
        wk->pos[0] = d->pos[0] + b->ofs[0];
        wk->pos[1] = d->pos[1] + b->ofs[1];
    }
}

static void shl34_02_init(Work* wk)
{
    BombWords* b = chr_lw<BombWords>(wk);
    // Saved across chr_obj_init so that the drone's direction, set at creation, decides the side
    // below.
    const s16 facing = wk->facing;
    chr_obj_init(wk);
    wk->facing = facing;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 8;
    b->ofs[0] = facing ? 25.0f : -25.0f;
    b->ofs[1] = 30.0f;
    bomb_place(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL34_ATCK_BOMB);
    pl_char_set(wk, PL34_SET_SPEC, PL34_SP_BOMB);
}

static void bomb_burst(Work* wk)
{
    const f32 at[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
    burst_set(wk->owner, at, 1, 0x409);
    pl_se_req(wk, 73);
    chr_obj_end(wk);
}

static void shl34_02_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    wk->prio_bucket = wk->owner->prio_bucket;
    // First move frame only: the bomb is put back at the drone's present place, then gets its own
    // speed and no longer follows it. Forward speed is 2 design units x 5/3 = 3.33.
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        bomb_place(wk);
        wk->spd[0] = wk->facing ? 3.333333f : -3.333333f;
        wk->acc[0] = 0.0f;
        wk->spd[1] = -2.142857f;
        wk->acc[1] = -0.267857f;
    }
    const PlayerWork* o = chr_owner(wk);
    const f32 floor = o ? o->floor_y : 0.0f;
    if (wk->hit_flag || wk->struck) {
        bomb_burst(wk);
        return;
    }
    // Tested before this frame's motion, so last frame's step may have ended below the floor. With
    // the floor at 0, a bomb at -3 is lifted to 0 and bursts there, while one that hit something
    // bursts at its present height.
    if (wk->pos[1] <= floor) {
        wk->pos[1] = floor;
        bomb_burst(wk);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
static WorkFn* const shl34_02_jmp[] = {shl34_02_init, shl34_02_move};

void shl34_02_main(Work* wk)
{
    CHR_PICK(shl34_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl34 */
} /* namespace GAME_NS */
