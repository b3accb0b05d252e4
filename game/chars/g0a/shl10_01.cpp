/* Character 0x10's thrown robot: it flies up and forward, falls, lands (one robot less aloft
   in its owner's count), looks about, turns to its owner and runs off the screen. It hits only
   while it is in the air. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/shadow.h"

namespace GAME_NS {
namespace pl10 {
// Drives one robot through a chain of steps held in routine_no[2], where a step moves the object,
// tests for its own end and sets up the next animation. The set function raises a count in the
// owner's local area and the landing step lowers it, so the two must stay paired. The first call
// of main both prepares the robot and runs its first flight step. Later steps read the owner's
// floor height and x position, so main does nothing without an owner.
enum { PH_INIT, PH_MOVE };
enum { RB_FLY, RB_STOP, RB_FALL, RB_LAND, RB_LOOK, RB_TURN, RB_RUN_SET, RB_RUN };

static const s16 robot_time[2] = {18, 30}; /* flight frames by kind */

/* The owner's robots aloft: one more for a robot made. */
Work* shl10_01_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl10_01_main, OBJ_SHL10_01, static_cast<u8>(kind));
    if (!wk) return nullptr;
    // Counted only once the object exists, so a refused robot leaves the count alone.
    if (u8* b = chr_owner_local(wk, LOC_MINNIK_CNT)) ++*b;
    return wk;
}

static void robot_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->timer = CHR_ROW(robot_time, wk->param);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 140.0f);
    wk->pos[1] = o->pos[1] + 207.85713f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
    wk->spd[1] = 7.5f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL10_ATCK_MINNIK);
    pl_char_set(wk, PL10_SET_SHOT, PL10_SH_ROBOT);
    pl_shadow_set(wk);
}

/* The run: at its owner's side of the screen and beyond. */
static void run_set(Work* wk)
{
    wk->routine_no[2] = RB_RUN;
    // The direction comes from the robot's facing, which must be settled before this call.
    wk->spd[0] = chr_obj_fwd(wk, 7.9166665f);
    wk->acc[0] = 0.0f;
    pl_char_set(wk, PL10_SET_SHOT, PL10_SH_ROBOT_RUN);
}

static void robot_move(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[2]) {
    case RB_FLY:
        pl_char_move(wk);
        chr_motion(wk);
        // Setup and first step share a frame, so kind 0 gets 18 moves in all, about 120 forward
        // and 135 up.
        if (--wk->timer <= 0) {
            wk->routine_no[2] = RB_STOP;
            wk->spd[0] *= 0.5f;
            wk->spd[1] *= 0.5f;
            wk->acc[1] = PL_GRAVITY;
            pl_char_set(wk, PL10_SET_SHOT, PL10_SH_ROBOT + 1);
        }
        hit_work_set(wk);
        return;
    case RB_STOP:
        pl_char_move(wk);
        chr_motion(wk);
        // The halved rise of 3.75 has to turn into a fall of about 3.2 before the forward speed is
        // cut, so the robot passes its peak and then drops straight down.
        if (wk->spd[1] <= -3.2142856f) {
            wk->routine_no[2] = RB_FALL;
            wk->spd[0] = wk->acc[0] = 0.0f;
        }
        hit_work_set(wk);
        return;
    case RB_FALL:
        pl_char_move(wk);
        chr_motion(wk);
        // Returning here skips hit_work_set, so the hits end about 171 above the floor, before
        // touchdown.
        if (wk->pos[1] <= o->floor_y + 171.42856f) {
            wk->routine_no[2] = RB_LAND;
            wk->acc[1] = PL_GRAVITY;
            pl_char_set(wk, PL10_SET_SHOT, PL10_SH_ROBOT + 2);
            return;
        }
        hit_work_set(wk);
        return;
    case RB_LAND:
        pl_char_move(wk);
        chr_motion(wk);
        if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
        wk->routine_no[2] = RB_LOOK;
        pl_char_set(wk, PL10_SET_SHOT, PL10_SH_ROBOT + 3);
        // Lowered at touchdown, not when the robot leaves the screen; the zero test keeps the byte
        // from wrapping to 255.
        if (u8* b = chr_owner_local(wk, LOC_MINNIK_CNT))
            if (*b) --*b;
        return;
    case RB_LOOK: {
        if (!(pl_char_move(wk) & 0x80)) return;
        // Facing 1 looks toward greater x: a robot at 300 with its owner at 500 wants 1, and skips
        // the turn if it already has it.
        const s16 want = wk->pos[0] < o->pos[0] ? 1 : 0;
        if (wk->facing == want) {
            run_set(wk);
            return;
        }
        wk->routine_no[2] = RB_TURN;
        wk->facing = want;
        pl_char_set(wk, PL10_SET_SHOT, PL10_SH_ROBOT_TURN);
        return;
    }
    case RB_TURN:
        if (pl_char_move(wk) & 0x80) run_set(wk);
        return;
    case RB_RUN_SET:
        run_set(wk);
        [[fallthrough]];
    default:
        pl_char_move(wk);
        // Only x is moved, so speed or gravity left over from the fall cannot pull the runner off
        // the floor.
        chr_motion_x(wk);
        if (!scr_in_x_ck(wk)) chr_obj_end(wk);
        return;
    }
}

void shl10_01_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_FIGHT);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) robot_init(wk, o);
    robot_move(wk, o);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
