/* Character 0x08's homing shots: each turns a sixteenth of a turn every third frame, its
   frame showing its direction, and speeds up a level each quarter-turn; at the hyper's end
   it flies straight on until it touches something or leaves the screen. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl08.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl08 {
/* The shot's own words. */
struct ShotWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 level;   /* speed level 0-8 */
    /*0x8*/ s32 anim_no; /* its animation of set 21, 22 down to 17 */
};
static_assert(sizeof(ShotWords) == 12);

static void shl08_01_init(Work* wk);
static void shl08_01_move(Work* wk);
static void shl08_01_fly(Work* wk);
static void (*const shl08_01_jmp[])(Work*) = {
    shl08_01_init, /* 0 */
    shl08_01_move, /* 1 */
    shl08_01_fly,  /* 2 */
    chr_obj_free,  /* 3 */
};

static const s16 shl08_01_spd[9] = {400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
enum { LEVEL_MAX = 8 };

Work* shl08_01_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl08_01_main, OBJ_SHL08_01, (u8)kind);
    if (wk) wk->facing = p->facing;
    return wk;
}

void shl08_01_main(Work* wk)
{
    CHR_PICK(shl08_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl08_01_char_set(Work* wk)
{
    const u32 f = ((u32)(wk->dir >> 1) ^ (wk->facing == 1 ? 8u : 0u)) & 0x7F;
    chr_char_set2(wk, PL08_SET_SPEC, (u32)chr_lw<ShotWords>(wk)->anim_no, f);
}

static void shl08_01_spd_set(Work* wk)
{
    dir_spd_move(wk, shl08_01_spd[chr_lw<ShotWords>(wk)->level]);
}

static void shl08_01_init(Work* wk)
{
    ShotWords* s = chr_lw<ShotWords>(wk);
    const s16 facing = wk->facing;
    chr_obj_init(wk);
    wk->facing = facing;
    wk->hit_class[0] = 0x42;
    wk->hit_class[1] = 0x40;
    chr_arm(wk, (wk->param & 1) ? PL08_ATCK_HOMING_ODD : PL08_ATCK_BUTTERFLY);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    s->level = wk->timer2 >= 0 && wk->timer2 <= LEVEL_MAX ? wk->timer2 : 0;
    shl08_01_spd_set(wk);
    wk->timer = 0;
    s->anim_no = PL08_SP_HOMING;
    shl08_01_char_set(wk);
}

static void shl08_01_move(Work* wk)
{
    ShotWords* s = chr_lw<ShotWords>(wk);
    const PlayerWork* p = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    wk->prio_bucket = p->prio_bucket;
    if (--wk->timer > 0) {
        chr_motion(wk);
    } else {
        wk->timer = 3;
        wk->dir = (u8)((wk->dir + (wk->facing == 1 ? 2 : -2)) & 31);
        /* The hyper's end (or its loss): the shot flies out. */
        if ((p->anim_set == PL08_SET_SPEC && p->anim_no == PL08_SP_BUTTERFLY_END) ||
            p->act != ACT_HYPER) {
            s->anim_no = PL08_SP_HOMING_LAST;
            wk->routine_no[0] = 2;
        }
        shl08_01_char_set(wk);
        if (wk->dir & 3) {
            chr_motion(wk);
        } else {
            if (s->anim_no != PL08_SP_HOMING_LAST) s->anim_no--;
            if (s->level < LEVEL_MAX) s->level++;
            shl08_01_spd_set(wk);
        }
    }
    hit_work_set(wk);
}

static void shl08_01_fly(Work* wk)
{
    if (wk->hit_flag || !scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    hit_work_set(wk);
}
} /* namespace pl08 */
} /* namespace GAME_NS */
