/* Character 0x02's whirlwind: a master that grows ahead of the fighter and hits it again and
   again while the fighter's hyper lasts, and a part drawn right after it that copies its
   place, size and opacity. While the master lives the fighter's local byte whirl_on is set;
   the part ends once it is clear or its master is gone. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g00/pl02.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl02 {
/* The part's own words: the kit's, then its master. */
struct PartWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink master;
};
static_assert(sizeof(PartWords) == 12 && offsetof(PartWords, master) == 4);

enum { WHIRL_MASTER = 0, WHIRL_PART = 1, WHIRL_HITS = 19, WHIRL_TICK = 6, WHIRL_LIFE = 130 };

static void shl02_01_init(Work* wk);
static void shl02_01_move(Work* wk);
static void shl02_01_fade(Work* wk);
static void shl02_01_end(Work* wk);
static void (*const shl02_01_boom_jmp[])(Work*) = {
    shl02_01_init, /* 0 */
    shl02_01_move, /* 1 */
    shl02_01_fade, /* 2 */
    shl02_01_end,  /* 3 */
    chr_obj_end,   /* 4 free */
};
static void shl02_01_part_init(Work* wk);
static void shl02_01_part_move(Work* wk);
static void (*const shl02_01_part_jmp[])(Work*) = {
    shl02_01_part_init, /* 0 */
    shl02_01_part_move, /* 1 */
    shl02_01_end,       /* 2 */
    chr_obj_end,        /* 3 free */
};

static void shl02_01_boom_main(Work* wk)
{
    CHR_PICK(shl02_01_boom_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void shl02_01_part_main(Work* wk)
{
    CHR_PICK(shl02_01_part_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
/* By param: the master, its part. */
static void (*const shl02_01_jmp[])(Work*) = {shl02_01_boom_main, shl02_01_part_main};

void shl02_01_main(Work* wk)
{
    CHR_PICK(shl02_01_jmp, wk->param, chr_obj_end)(wk);
}

Work* shl02_01_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl02_01_main, 0x0201, kind);
}

/* The part lies right after its master in list 1, so that it moves and is drawn after it. */
static Work* shl02_01_part_set(Work* master, u8 kind)
{
    Work* wk = chr_obj_set(master->owner, master, 1, 2, shl02_01_main, 0x0201, kind);
    if (wk) chr_link_set(&chr_lw<PartWords>(wk)->master, master);
    return wk;
}

/* Ahead of the fighter by the facing it had when the whirlwind rose. */
static void place(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + (wk->facing ? 120.0f : -120.0f);
    wk->pos[1] = o->pos[1] + 120.0f;
}

/* The reaction flags of its hits: 0x0010 pushes the opponent back. */
static void react_set(Work* wk, u16 flags)
{
    if (HitWork* h = hit_w(wk)) h->atck_flag = flags;
}

/* The push-back of a re-hit, unless the opponent stands between the fighter and the
   whirlwind. */
static void push_set(Work* wk, const PlayerWork* o)
{
    const PlayerWork* e = o->opp;
    if (!e) return;
    const f32 x = wk->pos[0];
    const bool outside = x < o->pos[0] ? e->pos[0] <= x : e->pos[0] >= x;
    if (outside) react_set(wk, 0x0010);
}

static void shl02_01_init(Work* wk)
{
    chr_guard_set(wk, LOCAL_WHIRL_ON);
    chr_obj_init(wk);
    wk->pos[2] = wk->owner->pos[2];
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL02_ATCK_WHIRL);
    react_set(wk, 0x0010);
    wk->timer2 = 0;
    wk->param2 = WHIRL_HITS;
    place(wk);
    wk->scale[0] = wk->scale[1] = 0.1f;
    wk->timer = WHIRL_LIFE;
    wk->box_front = wk->box_back = 176;
    wk->prio_bucket = 14;
    pl_char_set(wk, PL02_SET_OBJ, PL02_OBJ_WHIRL);
    shl02_01_part_set(wk, WHIRL_PART);
}

/* Every sixth frame it hits again (every fourth time harder), the nineteenth time for its
   last frame. */
static void shl02_01_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->act != ACT_HYPER || !scr_in_x_ck(wk)) {
        wk->routine_no[0] = 3;
        return;
    }
    place(wk);
    if (wk->scale[0] < 1.0f) {
        wk->scale[0] += 0.04f;
        wk->scale[1] += 0.04f;
    } else {
        wk->scale[0] = wk->scale[1] = 1.0f;
    }
    if (++wk->timer2 >= WHIRL_TICK) {
        wk->timer2 = 0;
        if (--wk->param2 == 0) {
            chr_arm(wk, PL02_ATCK_WHIRL_LAST);
            wk->routine_no[0] += 2;
            wk->timer = 2;
        } else {
            chr_arm(wk, (wk->param2 & 3) ? PL02_ATCK_WHIRL_HIT : PL02_ATCK_WHIRL_4TH);
            push_set(wk, o);
        }
    }
    if (--wk->timer <= 0) {
        wk->routine_no[0]++;
        wk->spr.alpha = 1.0f;
        return;
    }
    hit_work_set(wk);
    pl_char_move(wk);
}

/* Fading out it no longer hits. */
static void shl02_01_fade(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->act != ACT_HYPER) {
        wk->routine_no[0] = 3;
        return;
    }
    place(wk);
    wk->spr.alpha -= 0.05f;
    if (wk->spr.alpha <= 0.0f) wk->routine_no[0] = 3;
    pl_char_move(wk);
}

/* The end of the master and of the part. */
static void shl02_01_end(Work* wk)
{
    wk->routine_no[0]++;
    chr_guard_release(wk);
    wk->disp_on = 0;
}

static void shl02_01_part_init(Work* wk)
{
    chr_obj_init(wk);
    wk->pos[2] = wk->owner->pos[2];
    wk->scale[0] = wk->scale[1] = 0.1f;
    wk->box_front = wk->box_back = 176;
    wk->prio_bucket = 10;
    pl_char_set(wk, PL02_SET_OBJ, PL02_OBJ_WHIRL_PART);
    if (const Work* m = chr_link_get(&chr_lw<PartWords>(wk)->master)) {
        wk->pos[0] = m->pos[0];
        wk->pos[1] = m->pos[1];
    }
}

static void shl02_01_part_move(Work* wk)
{
    const Work* m = chr_link_get(&chr_lw<PartWords>(wk)->master);
    if (!m) {
        wk->routine_no[0] = 2;
        return;
    }
    if (wk->spr.alpha <= 0.0f) wk->routine_no[0]++;
    if (!scr_in_x_ck(wk)) {
        wk->routine_no[0]++;
        return;
    }
    PlayerWork* o = chr_owner(wk);
    if (!o || !local(o)->whirl_on) wk->routine_no[0]++;
    wk->pos[0] = m->pos[0];
    wk->pos[1] = m->pos[1];
    wk->scale[0] = m->scale[0];
    wk->scale[1] = m->scale[1];
    wk->spr.alpha = m->spr.alpha;
    pl_char_move(wk);
}
} /* namespace pl02 */
} /* namespace GAME_NS */
