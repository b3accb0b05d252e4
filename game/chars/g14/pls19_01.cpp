/* Boss form 0x19's floor strip of the flying win pose: a hidden master that slides along the
   floor for ten steps and twelve pieces behind it, each shown once the master has passed it
   and near the stage; the strip flattens out once the form has risen. The pieces hold the
   master as a link and end with it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl19.h"
#include "game/pl_char.h"
#include "game/scr.h"

#include <cstring>

namespace GAME_NS {
namespace pl19 {
enum { STRIP_PIECES = 12 };

struct StripWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 steps; /* the master's: steps taken, 0-11 */
    /*0x05*/ u8 shown; /* a piece's animation started (0xFF none) */
    /*0x06*/ u8 pad[2];
    /*0x08*/ ChrLink master;
};
static_assert(sizeof(StripWords) == 16 && offsetof(StripWords, master) == 8);
static StripWords* sw(Work* wk)
{
    return chr_lw<StripWords>(wk);
}

static void pls19_01_child_main(Work* wk);

Work* pls19_01_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 3, 0, pls19_01_main, OBJ_STRIP, variant);
}

static void pls19_01_child_set(Work* master)
{
    for (u8 i = 0; i < STRIP_PIECES; i++) {
        Work* wk = chr_obj_set(master->owner, master, 3, 2, pls19_01_child_main, OBJ_STRIP, 0);
        if (!wk) continue;
        wk->param3 = i;
        sw(wk)->shown = 0xFF;
        chr_link_set(&sw(wk)->master, master);
    }
}

enum { SM_WAIT, SM_FADE };
static void pls19_01_init(Work* wk, PlayerWork* o)
{
    StripWords* w = sw(wk);
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->facing = 0;
    wk->prio_bucket = 11;
    wk->scale[0] = 1.01f;
    wk->scale[1] = 1.0f;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + 137.14285f;
    wk->pos[2] = o->pos[2];
    w->steps = 0;
    wk->timer2 = 1;
    pls19_01_child_set(wk);
}
static void pls19_01_move(Work* wk, PlayerWork* o)
{
    StripWords* w = sw(wk);
    if (wk->routine_no[1] == SM_WAIT) {
        if (o->timer <= 0) {
            wk->routine_no[1] = SM_FADE;
            wk->timer = 10;
            wk->scale[1] = 1.0f;
        }
    } else {
        wk->scale[1] += (0.0f - wk->scale[1]) / static_cast<f32>(wk->timer);
        if (--wk->timer <= 0) {
            chr_obj_end(wk);
            return;
        }
    }
    if (w->steps <= 10) {
        w->steps++;
        wk->pos[0] += 53.333332f;
    }
}

void pls19_01_main(Work* wk)
{
    chr_obj_run(wk, pls19_01_init, pls19_01_move, OBJ_RUN_FIGHT | OBJ_RUN_WAIT);
}

/* A piece shows near the stage only: within 64 design units past the stage's end it faces. */
static s32 pls19_01_check(const Work* wk)
{
    const f32 ext = 64.0f * 1.6666666f;
    return wk->facing ? wk->pos[0] <= scr_work.limit_right + ext
                      : wk->pos[0] >= scr_work.limit_left - ext;
}
static void pls19_01_child_main(Work* wk)
{
    StripWords* w = sw(wk);
    Work* m = chr_link_get(&w->master);
    if (!m || m->routine_no[0] > 1 || chr_obj_ended(m)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] >= 2) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        std::memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
                    reinterpret_cast<const u8*>(m) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
        wk->prio_bucket = m->prio_bucket;
        wk->box_front = wk->box_back = 64;
    }
    const u8 n = wk->param3;
    const u8 steps = sw(m)->steps;
    u8 no;
    if (n == 0)
        no = PL19_EF_STRIP_ROOT;
    else if (n > steps)
        no = 0xFF;
    else
        no = n == steps ? PL19_EF_STRIP_TIP : PL19_EF_STRIP;
    const f32 d = n * 106.666664f;
    wk->pos[0] = wk->facing ? m->pos[0] + d : m->pos[0] - d;
    wk->pos[1] = m->pos[1];
    wk->pos[2] = m->pos[2];
    wk->scale[0] = m->scale[0];
    wk->scale[1] = m->scale[1];
    if (no == 0xFF) {
        wk->disp_on = 0;
        return;
    }
    if (no != w->shown) {
        w->shown = no;
        ef_char_set(wk, PL19_SET_EFFECT, no);
    } else {
        ef_char_move(wk);
    }
    wk->disp_on = pls19_01_check(wk) ? 1 : 0;
}
} /* namespace pl19 */
} /* namespace GAME_NS */
