/* Character 0x0F's effect: the two companions beside the winner, the four props that drop
   from the top of the screen one after another, and the flash that stays at its offset from
   the thrower. Each mode runs init, sync, next and free by routine byte 0. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/obj_sub.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl0f {
// Places and animates three kinds of effect around a fighter. The set call stores mode and
// variant, main picks the handler by mode, and each init ends in its own sync, so the first frame
// already gets a sync step. A sync that finds its scene over calls next, and main ends the object
// on its following call before any mode code runs. The props keep a second step count in routine
// byte 1.
static const s16 pls0f_00_ofs_a[2] = {64, -64};
static const s16 pls0f_00_spd_b[2][2] = {{-77, 143}, {-32, 143}};
static const s16 pls0f_00_ofs_c[4] = {-48, -96, -144, -192};
static const s8 pls0f_00_prio_c[4] = {1, 2, 1, 0};
static const f32 pls0f_00_drop_c[4] = {16.0f, 24.0f, 16.0f, 0.0f};

enum { PH_INIT, PH_SYNC, PH_NEXT, PH_FREE };
enum { PROP_WAIT, PROP_FALL, PROP_MOVE };

Work* pls0f_00_set(PlayerWork* p, u8 mode, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls0f_00_main, OBJ_PLS0F_00, mode);
    if (!wk) return nullptr;
    wk->param2 = variant;
    return wk;
}

/* Next: hidden, then freed on the next frame. */
static void next(Work* wk)
{
    wk->routine_no[0] = PH_NEXT;
    wk->disp_on = 0;
}

static void pair_sync(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    // The pair's life hangs on the winner's animation set alone; its position was fixed at init
    // and isn't refreshed here.
    if (o->anim_set != PL0F_SET_WIN) {
        next(wk);
        return;
    }
    ef_char_move(wk);
}
static void pair_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const u8 v = wk->param2 & 1;
    wk->sort_key = -1;
    wk->pos[0] = o->pos[0] + pls0f_00_ofs_a[v] * KX;
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    // Variant 0 stands on the positive x side with facing 0, variant 1 on the negative side with
    // facing 1, whichever way the winner faces.
    wk->facing = v;
    ef_char_set(wk, PL0F_SET_EFFECT, 0);
    pair_sync(wk, o);
}

static void flash_sync(Work* wk, PlayerWork* o)
{
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
    if (pl_char_move(wk) & 0x80) next(wk);
}
static void flash_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const u8 v = wk->param2 & 1;
    wk->sort_key = -1;
    // The speed words hold a fixed offset here, not a speed: flash_sync adds them to the thrower's
    // position each frame, so running chr_motion on this object would make it drift.
    wk->spd[0] = pls0f_00_spd_b[v][0] * KX;
    if (wk->facing) wk->spd[0] = -wk->spd[0];
    wk->spd[1] = pls0f_00_spd_b[v][1] * KY;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_THROW);
    flash_sync(wk, o);
}

static void prop_sync(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 13;
    if (o->anim_set != PL0F_SET_WIN) {
        next(wk);
        return;
    }
    const u8 v = wk->param2 & 3;
    switch (wk->routine_no[1]) {
    case PROP_WAIT:
        // The init call already counts as one: variant 1 starts at 8, reaches 0 on its eighth
        // call, is shown on the ninth and starts falling on the tenth.
        if (wk->timer > 0) {
            wk->timer--;
            return;
        }
        wk->disp_on = 1;
        wk->routine_no[1] = PROP_FALL;
        return;
    case PROP_FALL: {
        pl_char_move(wk);
        chr_motion_y(wk);
        // Each prop rests at its own height above the floor, 24 units for variant 1 and 0 for
        // variant 3. The snap to that height hides any overshoot, and PROP_MOVE no longer applies
        // motion.
        const f32 stop = o->floor_y + pls0f_00_drop_c[v];
        if (wk->pos[1] >= stop) return;
        wk->pos[1] = stop;
        wk->routine_no[1] = PROP_MOVE;
        pl_char_set(wk, PL0F_SET_WIN, PL0F_WIN_PROP + v);
        return;
    }
    default:
        pl_char_move(wk);
        return;
    }
}
static void prop_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    // The mask keeps the variant inside the four-entry tables; 5 would act as 1.
    const u8 v = wk->param2 & 3;
    wk->disp_on = 0;
    wk->sort_key = pls0f_00_prio_c[v];
    const f32 dx = pls0f_00_ofs_c[v] * KX;
    // The offsets are negative, so a winner with facing set gets the props to the right, otherwise
    // to the left, variant 3 farthest out.
    wk->pos[0] = o->facing ? o->pos[0] - dx : o->pos[0] + dx;
    wk->pos[1] = scr_work.top;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = -6.0f * KY;
    wk->acc[1] = PL_GRAVITY;
    pl_char_set(wk, PL0F_SET_WIN, PL0F_WIN_FALL);
    wk->timer = static_cast<s16>(v * 8);
    prop_sync(wk, o);
}

void pls0f_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    // Checked before the mode switch, as the handlers read the owner without a null test.
    if (!o || wk->routine_no[0] >= PH_NEXT) {
        chr_obj_end(wk);
        return;
    }
    const bool init = wk->routine_no[0] == PH_INIT;
    switch (wk->param) {
    case PLS0F_PAIR:
        init ? pair_init(wk, o) : pair_sync(wk, o);
        return;
    case PLS0F_THROW:
        init ? flash_init(wk, o) : flash_sync(wk, o);
        return;
    case PLS0F_PROP:
        init ? prop_init(wk, o) : prop_sync(wk, o);
        return;
    default:
        chr_index_fault("pls0f_00_jmp", wk->param, 3, true);
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl0f */
} /* namespace GAME_NS */
