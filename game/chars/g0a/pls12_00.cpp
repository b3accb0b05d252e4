/* Character 0x12's effect objects, one family of ten kinds: the throw marks, the lunge's
   afterimage, the entrance's vehicle and wheels, the fades and the three win props that tint
   their owner's palette while they stand. Each runs init, move, end and free by routine
   byte 0. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl12.h"
#include "game/pl_act.h"
#include "game/shadow.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl12 {

Work* pls12_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls12_00_main, OBJ_PLS12_00, kind);
}

static void place(Work* wk, const Work* o, f32 x, f32 y)
{
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, -x);
    wk->pos[1] = o->pos[1] + y;
    wk->pos[2] = o->pos[2];
}
static void end(Work* wk)
{
    chr_obj_end(wk);
}

/* The throw marks: the animation the owner's flag names, shown from its first frame. */
static void catch_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 14;
    place(wk, o, 0.0f, 0.0f);
    ef_char_set(wk, PL12_SET_EFFECT, PL12_EF_CATCH);
}
static void catch_move(Work* wk, PlayerWork* o)
{
    if (o->act != ACT_CATCH) {
        end(wk);
        return;
    }
    static const u8 no[10] = {0, 0, 17, 18, 19, 20, 21, 21, 22, 0};
    const u8 f = o->frame.flag;
    if (f == 9) {
        end(wk);
        return;
    }
    if (f < 10 && no[f]) ef_char_set(wk, PL12_SET_EFFECT, no[f]);
}

static void shiden_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 14;
    place(wk, o, 48.0f, 0.0f);
    ef_char_set(wk, PL12_SET_EFFECT, static_cast<u8>(o->timer));
}
static void anim_move(Work* wk, PlayerWork*)
{
    if (ef_char_move(wk) & 0x80) end(wk);
}

/* The vehicle and its wheels ride 121 frames. */
static void bike_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 14;
    place(wk, o, 0.0f, 0.0f);
    wk->spd[1] = o->pos[1];
    wk->timer = 120;
    pl_voice_req(o, 0x26);
    ef_char_set(wk, PL12_SET_EFFECT, PL12_EF_BIKE);
}
static void wheel_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 15;
    place(wk, o, wk->param == PLS12_WHEEL_F ? -110.0f : 175.0f, -17.142857f);
    wk->timer = 120;
    ef_char_set(wk, PL12_SET_EFFECT, PL12_EF_WHEEL);
}
static void ride_move(Work* wk, PlayerWork*)
{
    ef_char_move(wk);
    wk->pos[0] += wk->facing ? 18.0f : -18.0f;
    if (wk->param == PLS12_BIKE)
        wk->pos[1] = wk->spd[1] + ((Sys->frame_cnt & 1) == 0 ? 3.0f : 0.0f);
    else
        wk->rot[2] += 0x2000;
    if (wk->timer-- == 0) end(wk);
}

static void fade_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 0;
    place(wk, o, wk->param == PLS12_FADE_WIN ? -160.0f : 0.0f, 0.0f);
    wk->trnsl = 1.0f;
    wk->scale[0] = wk->scale[1] = 0.8f;
    ef_char_set(wk, PL12_SET_EFFECT, PL12_EF_FADE);
}
static void fade_move(Work* wk, PlayerWork*)
{
    wk->trnsl -= 0.02f;
    if (wk->trnsl < 0.0f) wk->trnsl = 0.0f;
    if (ef_char_move(wk) & 0x80) end(wk);
}

/* The win props: each tints its owner's palette while the win pose lasts and gives it back
   at the pose's end. */
static void prop_init(Work* wk, PlayerWork* o)
{
    const u8 k = static_cast<u8>(wk->param - PLS12_PROP);
    wk->prio_bucket = 7;
    place(wk, o, -160.0f, 0.0f);
    wk->trnsl = 1.0f;
    wk->scale[1] = 1.0f;
    const s32 set = o->col_no * 28;
    if (k == 0) ef_color_set(o, 4, set + 4, 1);
    if (k == 1) {
        ef_color_set(o, 3, set + 3, 1);
        ef_color_set(o, 5, set + 5, 1);
    }
    if (k == 2) ef_color_set(o, 6, set + 6, 1);
    pl_shadow_set(wk);
    wk->be_flag = 1;
    ef_char_set(wk, PL12_SET_EFFECT, static_cast<u8>(PL12_EF_PROP + k));
}
static void prop_move(Work* wk, PlayerWork* o)
{
    if (o->act != ACT_WIN) {
        end(wk);
        pl_color_set(o, 0);
        return;
    }
    if (wk->param == PLS12_PROP + 2 && wk->routine_no[1] == 0) {
        if (wk->frame.flag != 1) {
            ef_char_move(wk);
            return;
        }
        wk->frame.flag = 0;
        wk->routine_no[1] = 1;
    }
    ef_char_move(wk);
}

typedef void KindFn(Work* wk, PlayerWork* o);
static KindFn* const pls12_00_init_jmp[PLS12_KINDS] = {
    catch_init, shiden_init, bike_init, wheel_init, wheel_init,
    fade_init,  prop_init,   prop_init, prop_init,  fade_init,
};
static KindFn* const pls12_00_move_jmp[PLS12_KINDS] = {
    catch_move, anim_move, ride_move, ride_move, ride_move,
    fade_move,  prop_move, prop_move, prop_move, fade_move,
};
static void kind_none(Work* wk, PlayerWork*)
{
    end(wk);
}

/* The kind's init after the common one; its move waits for the next frame. */
static void kind_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    CHR_PICK(pls12_00_init_jmp, wk->param, kind_none)(wk, o);
}
static void kind_move(Work* wk, PlayerWork* o)
{
    CHR_PICK(pls12_00_move_jmp, wk->param, kind_none)(wk, o);
}

void pls12_00_main(Work* wk)
{
    chr_obj_run(wk, kind_init, kind_move, OBJ_RUN_WAIT);
}
} /* namespace pl12 */
} /* namespace GAME_NS */
