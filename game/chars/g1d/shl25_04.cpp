/* One flame of character 0x25's flamethrowers: from a place by the aim in front of its owner
   it steps along its direction (64 steps to a turn, mirrored by the owner's facing) and strikes
   whatever it passes through until its animation ends; one made as its owner's animation
   changed ends unseen. The first variant of a flamethrower's four has its own attack. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl25.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl25 {
/* By direction index (even, 0-18): the start forward and up; the direction for display
   facing 0, then 1. */
static const f32 shl25_04_pos_tbl[20] = {
    86.666664f,  102.85714f, 93.33333f,  111.42857f,  100.0f,     120.0f,     113.33333f,
    128.57143f,  120.0f,     137.14285f, 106.666664f, 145.71428f, 113.33333f, 154.28572f,
    126.666664f, 162.85713f, 96.666664f, 171.42857f,  100.0f,     180.0f,
};
static const u8 shl25_04_dir_tbl[20] = {40, 24, 42, 22, 44, 20, 46, 18, 48, 16,
                                        50, 14, 53, 12, 55, 10, 58, 8,  60, 6};

static void shl25_04_move(Work* wk)
{
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    const int a = (80 - static_cast<int>(wk->dir)) * 1024;
    wk->spd[0] = nlCos(a) * 8.333333f;
    wk->spd[1] = nlSin(a) * 10.714285f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += wk->spd[1];
}
static void shl25_04_init(Work* wk)
{
    chr_arm(wk, wk->param == 0 ? PL25_ATCK_FLAME : PL25_ATCK_FLAME2);
    if (HitWork* h = hit_w(wk)) h->atck_flag = 0x10;
    wk->hit_class[0] = 0x42;
    wk->hit_class[1] = 0x44;
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->box_front = wk->box_back = 32;
    chr_speeds_clr(wk);
    const u32 i = wk->param3 < 19 ? wk->param3 & ~1u : 0;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, shl25_04_pos_tbl[i]);
    wk->pos[1] = o->pos[1] + shl25_04_pos_tbl[i + 1];
    wk->pos[2] = o->pos[2];
    wk->dir = shl25_04_dir_tbl[i + (o->facing ? 1 : 0)];
    pl_char_set(wk, PL25_SET_CMD, PL25_CMD_FLAME);
    shl25_04_move(wk);
}
static WorkFn* const shl25_04_jmp[] = {
    shl25_04_init, /* 0 */
    shl25_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl25_04_main(Work* wk)
{
    CHR_PICK(shl25_04_jmp, wk->routine_no[0], chr_obj_free)(wk);
}

Work* shl25_04_set(PlayerWork* p, u8 dir, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl25_04_main, OBJ_SHL25_04, variant);
    if (wk) wk->param3 = dir;
    return wk;
}
} /* namespace pl25 */
} /* namespace GAME_NS */
