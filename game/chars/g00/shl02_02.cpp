/* Character 0x02's after-image: beside the fighter, it shows the frame of its own animation
   that carries the marker (frame byte 17) of the fighter's current frame, and ends on the
   first fighter frame whose marker its animation lacks. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl02.h"

namespace GAME_NS {
namespace pl02 {
static void shl02_02_init(Work* wk);
static void shl02_02_move(Work* wk);
static void shl02_02_end(Work* wk);
static void (*const shl02_02_jmp[])(Work*) = {
    shl02_02_init, /* 0 */
    shl02_02_move, /* 1 */
    shl02_02_end,  /* 2 */
    chr_obj_end,   /* 3 free */
};

Work* shl02_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl02_02_main, 0x0000, 0);
}

void shl02_02_main(Work* wk)
{
    CHR_PICK(shl02_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* Behind the fighter by its facing when the image was made. */
static void place(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + (wk->facing ? 53.333332f : -53.333332f);
    wk->pos[1] = o->pos[1];
}

static void shl02_02_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pos[2] = o->pos[2];
    place(wk);
    wk->scale[0] = o->scale[0] + 0.03f;
    wk->scale[1] = o->scale[1] + 0.03f;
    wk->prio_bucket = 11;
    shl02_02_move(wk);
}

/* The search starts from the animation's first frame every frame; its end (or a frame count
   no animation of the data reaches) means the marker is not there. */
enum { FRAMES_MAX = 256 };
static void shl02_02_move(Work* wk)
{
    place(wk);
    const u8 mark = (u8)wk->owner->frame.hold[1];
    pl_char_set(wk, PL02_SET_OBJ, PL02_OBJ_AFTER);
    for (int k = 0; k < FRAMES_MAX; k++) {
        if ((u8)wk->frame.hold[1] == mark) {
            wk->disp_on = 1;
            return;
        }
        wk->frame.time = 1; /* the next call steps to the next frame record */
        if (pl_char_move(wk) & 0x80) break;
    }
    shl02_02_end(wk);
}

static void shl02_02_end(Work* wk)
{
    wk->routine_no[0]++;
    wk->disp_on = 0;
}
} /* namespace pl02 */
} /* namespace GAME_NS */
