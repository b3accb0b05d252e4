/* Character 0x2A's hail drops: two a frame from the camera's top at random places along it,
   falling forward, each living at most 100 frames; the floor does not stop them. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2a.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl2a {
/* Design x from the camera's left edge, by Rnd & 31. */
static const u16 x_tbl[32] = {0,   16,  32,  48,  64,  80,  96,  112, 128, 144, 160,
                              176, 192, 208, 224, 240, 256, 272, 288, 304, 320, 336,
                              352, 368, 384, 144, 160, 176, 192, 208, 224, 240};

static void shl2a_03_init(Work* wk);
static void shl2a_03_move(Work* wk);
static void (*const shl2a_03_jmp[])(Work*) = {
    shl2a_03_init, /* 0 */
    shl2a_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl2a_03_main(Work* wk)
{
    CHR_PICK(shl2a_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* shl2a_03_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (int i = 0; i < 2; i++)
        if (Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2a_03_main, OBJ_DROP, 0)) last = wk;
    return last;
}

static void shl2a_03_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->hit_class[0] = 0x40;
    wk->hit_class[1] = 0;
    wk->pos[0] = scr_work.left + x_tbl[Rnd() & 31] * UX;
    wk->pos[1] = scr_work.top;
    wk->pos[2] = wk->owner->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, 11.0f);
    wk->spd[1] = -12.857142f - static_cast<f32>(Rnd() & 31) * 2.142857f;
    wk->spd[2] = 0.0f;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    wk->timer = 100;
    pl_char_set(wk, PL2A_SET_OBJ, PL2A_OB_DROP + (Rnd() & 3));
    chr_arm(wk, (Rnd() & 3) == 0 ? PL2A_ATCK_HAIL : PL2A_ATCK_DROP);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 64;
    hit_work_set(wk);
}

static void shl2a_03_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (--wk->timer <= 0 || wk->hit_flag || !scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
