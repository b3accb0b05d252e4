/* Character 0x11's running creatures: the cerberus (kind 0) runs in from behind the player
   across the screen, arcs over it and runs on; the crow (kind 1) dives from above the screen.
   Either, struck, tumbles and fades. Each tells its move when it has passed the player. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl11.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_damage.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

#include <cmath>

namespace GAME_NS {
namespace pl11 {
// Each call advances one creature by one step: routine_no[0] picks setup, movement or the struck
// reaction, and routine_no[1] the step within it. The entry function finds the owner, points
// shl11_00_lw at that owner's data and hands over to the cerberus or crow handler. A moving
// creature first checks whether it has left the screen, then whether it was struck, and only then
// moves and calls hit_work_set. On the way it sets its passed flag in the owner's data, once it is
// close enough to the owner.
GAME_VAR static Cptr<Local> shl11_00_lw;

enum { PH_INIT, PH_MOVE, PH_HIT };
enum { CB_FLY, CB_ARC, CB_LAND, CB_STAND };
// The struck steps reuse routine_no[1], so both hit lists must start with their init step at 0,
// the value struck_react stores.
enum { CB_HIT_INIT, CB_HIT_FALL, CB_HIT_BOUND, CB_HIT_FADE };
enum { CR_FLY, CR_WAIT };
enum { CR_HIT_INIT, CR_HIT_FALL, CR_HIT_FADE };

Work* shl11_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl11_00_main, OBJ_SHL11_00, kind);
}

static f32 scr_x()
{
    return (scr_work.left + scr_work.right) * 0.5f;
}
// Compares x only and includes the limit itself; a difference in height does not matter.
static bool near_x(const Work* a, const Work* b, f32 d)
{
    return std::fabs(a->pos[0] - b->pos[0]) <= d;
}
/* The end of a creature: its out byte (the kit's guard) cleared, freed. */
static void out(Work* wk)
{
    chr_obj_end(wk);
}
// Only switches the phase: both move handlers return right after it, so the tumble starts on the
// next call. The hit handlers do not call hit_work_set.
static void struck_react(Work* wk)
{
    catch_hitmark_wk(wk);
    pl_voice_req(wk, 44);
    wk->routine_no[0] = PH_HIT;
    wk->routine_no[1] = 0;
}

static void cerberus_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    chr_guard_set(wk, LOC_CERBERUS_OUT);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL11_ATCK_CERBERUS);
    wk->box_front = wk->box_back = 64;
    // Measured from the screen's centre, not from the player, so the entry point is the same
    // wherever the player stands.
    wk->pos[0] = o->facing ? scr_x() - 480.0f : scr_x() + 480.0f;
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    // Holds back the off-screen check, since the creature starts far out to the side. The check
    // first runs on the 16th move, after 15 steps of 10 units, or 150 units of travel.
    wk->timer = 16;
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = chr_obj_fwd(wk, 10.0f);
    pl_shadow_set(wk);
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CERBERUS);
}
static void cerberus_move(Work* wk, PlayerWork* o)
{
    if (wk->timer > 0) wk->timer--;
    if (wk->timer == 0 && !scr_in_x_ck(wk)) {
        out(wk);
        return;
    }
    if (wk->struck) {
        struck_react(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case CB_FLY:
        chr_motion(wk);
        pl_char_move(wk);
        // The flag also stops a second leap: after landing the creature returns to CB_FLY, perhaps
        // still in range.
        if (!shl11_00_lw->cerberus_passed && near_x(wk, o, 160.0f)) {
            wk->routine_no[1] = CB_ARC;
            shl11_00_lw->cerberus_passed = 1;
        }
        break;
    case CB_ARC:
        chr_motion(wk);
        pl_char_move(wk);
        // The run stays flat while within 160 units of the owner; the leap starts only beyond
        // that. 8.571428 / 0.5357143 = 16, so it rises for about 16 frames and is down after about
        // 32.
        if (!near_x(wk, o, 160.0f)) {
            wk->routine_no[1] = CB_LAND;
            wk->spd[1] = 8.571428f;
            wk->acc[1] = -0.5357143f;
            pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CERBERUS + 1);
        }
        break;
    case CB_LAND:
        chr_motion(wk);
        pl_char_move(wk);
        if (chr_obj_land(wk, o->floor_y)) {
            wk->routine_no[1] = CB_STAND;
            pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CERBERUS + 2);
        }
        break;
    default:
        /* Runs on at its speed once its landing frame lets go (its end standing for that). */
        if (!chr_flag_held(wk, pl_char_move(wk))) wk->routine_no[1] = CB_FLY;
        break;
    }
    hit_work_set(wk);
}
static void cerberus_hit(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case CB_HIT_INIT:
        wk->routine_no[1] = CB_HIT_FALL;
        wk->spd[0] = chr_obj_fwd(wk, -1.6666666f);
        // 12.85714 / 1.607143 = 8 frames of rise, a shorter and steeper arc than the leap.
        wk->spd[1] = 12.85714f;
        wk->acc[0] = 0.0f;
        wk->acc[1] = -1.607143f;
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CERBERUS + 3);
        [[fallthrough]];
    case CB_HIT_FALL:
        chr_motion(wk);
        pl_char_move(wk);
        if (wk->pos[1] > o->floor_y) return;
        wk->routine_no[1] = CB_HIT_BOUND;
        // The timer now counts the pause before the bounce: three calls return without motion and
        // the fourth moves.
        wk->timer = 3;
        wk->spd[0] = chr_obj_fwd(wk, -1.6666666f);
        wk->spd[1] = 4.285714f;
        wk->acc[1] = -1.071429f;
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CERBERUS + 4);
        return;
    case CB_HIT_BOUND:
        if (wk->timer > 0) {
            wk->timer--;
            return;
        }
        chr_motion(wk);
        if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
        wk->routine_no[1] = CB_HIT_FADE;
        wk->trnsl = 1.0f;
        return;
    default:
        pl_char_move(wk);
        // From 1.0 in steps of 0.05, the fade takes about 20 frames.
        wk->trnsl -= 0.05f;
        if (wk->trnsl <= 0.0f) out(wk);
        return;
    }
}

static void crow_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    chr_guard_set(wk, LOC_CROW_OUT);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, o->team_move == 3 ? PL11_ATCK_CROW_VC : PL11_ATCK_CROW);
    wk->box_top = 0x80;
    wk->box_bottom = 0x08;
    wk->box_front = wk->box_back = 0x40;
    wk->pos[0] = wk->facing ? scr_x() - 426.666656f : scr_x() + 426.666656f;
    wk->pos[1] = o->pos[1] + 480.0f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, 10.0f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = -17.14286f;
    // The upward pull cancels the dive after 17.14286 / 0.4017857, about 43 frames. By then the
    // crow has dropped some 366 of its 480 units and travelled about 430 sideways, which brings it
    // near the centre of the screen as it was at setup.
    wk->acc[1] = 0.4017857f;
    wk->timer = 16;
    pl_shadow_set(wk);
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CROW);
}
static void crow_move(Work* wk, PlayerWork* o)
{
    if (wk->timer > 0) wk->timer--;
    if (wk->timer == 0 && !scr_in_ck(wk)) {
        out(wk);
        return;
    }
    if (wk->struck) {
        struck_react(wk);
        return;
    }
    // Runs after the struck check, so a crow struck before coming this close leaves the flag
    // unset.
    if (!shl11_00_lw->crow_passed && near_x(wk, o, 106.666664f)) shl11_00_lw->crow_passed = 1;
    if (wk->routine_no[1] == CR_FLY) {
        chr_motion(wk);
        // The dive has bottomed out. The acceleration stays on, so the crow climbs away until the
        // screen check ends it.
        if (wk->spd[1] >= 0.0f) {
            wk->routine_no[1] = CR_WAIT;
            pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CROW + 1);
            pls11_00_set2(wk, PLS11_FEATHER, 0);
            pls11_00_set2(wk, PLS11_FEATHER, 0);
        }
    } else {
        pl_char_move(wk);
        chr_motion(wk);
    }
    hit_work_set(wk);
}
static void crow_hit(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case CR_HIT_INIT:
        wk->routine_no[1] = CR_HIT_FALL;
        wk->spd[0] = chr_obj_fwd(wk, 0.625f);
        wk->spd[1] = 2.142857f;
        wk->acc[0] = 0.0f;
        wk->acc[1] = -0.8035714f;
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CROW + 2);
        pls11_00_set2(wk, PLS11_FEATHER, 1);
        pls11_00_set2(wk, PLS11_FEATHER, 1);
        [[fallthrough]];
    case CR_HIT_FALL:
        pl_char_move(wk);
        chr_motion(wk);
        if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
        wk->routine_no[1] = CR_HIT_FADE;
        wk->trnsl = 1.0f;
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_CROW + 3);
        return;
    default:
        wk->trnsl -= 0.05f;
        if (wk->trnsl <= 0.0f) out(wk);
        return;
    }
}

void shl11_00_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    // Set again on every call, because the one static pointer serves the creatures of whichever
    // owner is being run.
    shl11_00_lw = local(o);
    const bool crow = wk->param == SHL11_00_CROW;
    switch (wk->routine_no[0]) {
    case PH_INIT:
        crow ? crow_init(wk, o) : cerberus_init(wk, o);
        return;
    case PH_MOVE:
        crow ? crow_move(wk, o) : cerberus_move(wk, o);
        return;
    case PH_HIT:
        crow ? crow_hit(wk, o) : cerberus_hit(wk, o);
        return;
    default:
        out(wk);
        return;
    }
}
} /* namespace pl11 */
} /* namespace GAME_NS */
