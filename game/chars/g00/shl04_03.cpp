/* Character 0x04's cobras: a snake's head flies from above the player to near the edge of
   the screen it faces, leaving a body segment behind every 80 units, waits and comes back;
   back at the player it ends and frees its number for the player to send again. Its
   segments follow it at their spacing. Head and segments live only while the player plays
   the cobras. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include <math.h>

namespace GAME_NS {
namespace pl04 {
/* By snake number: the height above the player, the display bucket. */
static const f32 shl04_03_y_tbl[4] = {240.0f, 188.57143f, 137.14285f, 85.71428f};
static const s8 shl04_03_prio_tbl[4] = {7, 12, 7, 13};

enum { SNAKE_HEAD = 0, SNAKE_SEGMENT = 1 };
enum { HEAD_GO = 0, HEAD_WAIT = 1, HEAD_BACK = 2 };
static constexpr f32 SNAKE_STEP = 26.666666f, SNAKE_GAP = 80.0f;

/* The object's own words after the kit's. */
struct SnakeWords {        /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ ChrLink head;  /* a segment's head */
};
static_assert(sizeof(SnakeWords) == 12);
static SnakeWords* words(Work* wk)
{
    return chr_lw<SnakeWords>(wk);
}

static void shl04_03_init(Work* wk);
static void shl04_03_move(Work* wk);
static void (*const shl04_03_jmp[])(Work*) = {
    shl04_03_init, /* 0 */
    shl04_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl04_03_main(Work* wk)
{
    CHR_PICK(shl04_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void snake_arm(Work* wk)
{
    chr_arm(wk, (Sys->frame_cnt & 3) ? (u8)(PL04_ATCK_COBRAS + 1) : (u8)PL04_ATCK_COBRAS);
}

static void shl04_03_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* p = chr_owner(wk);
    wk->prio_bucket = p->prio_bucket;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    pl_se_req(wk, 0x4B);
    if (wk->param == SNAKE_HEAD) {
        const u8 k = wk->dir & 3;
        wk->param2 = k;
        wk->spd[2] = p->facing ? SNAKE_GAP : -SNAKE_GAP;
        wk->pos[0] = p->pos[0] + wk->spd[2];
        wk->pos[1] = p->pos[1] + shl04_03_y_tbl[k];
        wk->prio_bucket = shl04_03_prio_tbl[k];
        wk->spd[0] = p->facing ? SNAKE_STEP : -SNAKE_STEP;
        wk->facing = p->facing;
        wk->acc[0] = SNAKE_GAP;
        wk->dir = 0;
        snake_arm(wk);
        pl_char_set(wk, PL04_SET_HYPER, PL04_HY_SNAKE);
    } else {
        const Work* h = chr_link_get(&words(wk)->head);
        if (h) {
            wk->prio_bucket = h->prio_bucket;
            wk->facing = h->facing;
        }
        snake_arm(wk);
        wk->spd[0] = wk->facing ? -SNAKE_GAP : SNAKE_GAP;
    }
    shl04_03_move(wk);
}

static void snake_off(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}

static Work* segment_set(Work* head, u8 n)
{
    Work* wk = chr_obj_set(head->owner, head, 1, 1, shl04_03_main, OBJ_SHL04_03, SNAKE_SEGMENT);
    if (!wk) return nullptr;
    wk->dir = n;
    chr_link_set(&words(wk)->head, head);
    return wk;
}

static void head_go(Work* wk, PlayerWork* p)
{
    const bool near = wk->facing ? wk->pos[0] >= scr_work.right - 106.666664f
                                 : wk->pos[0] <= scr_work.left + 106.666664f;
    if (near) {
        wk->routine_no[2] = HEAD_WAIT;
        wk->timer = 8;
        pl_char_set(wk, PL04_SET_HYPER, PL04_HY_SNAKE_WAIT);
    }
    wk->spd[2] += wk->spd[0];
    wk->pos[0] = p->pos[0] + wk->spd[2];
    wk->acc[0] += SNAKE_STEP;
    while (wk->acc[0] > SNAKE_GAP) {
        wk->acc[0] -= SNAKE_GAP;
        if (wk->dir == 0xFF) continue;
        wk->dir++;
        segment_set(wk, wk->dir);
    }
    pl_char_move(wk);
    hit_work_set(wk);
}
static void head_wait(Work* wk, PlayerWork* p)
{
    wk->pos[0] = p->pos[0] + wk->spd[2];
    pl_char_move(wk);
    hit_work_set(wk);
    if (--wk->timer <= 0) wk->routine_no[2] = HEAD_BACK;
}
static void head_back(Work* wk, PlayerWork* p)
{
    wk->spd[2] -= wk->spd[0];
    wk->pos[0] = p->pos[0] + wk->spd[2];
    pl_char_move(wk);
    if (fabsf(wk->pos[0] - p->pos[0]) > SNAKE_STEP) return;
    wk->routine_no[0]++;
    wk->disp_on = 0;
    p->timer2 = (s16)(p->timer2 & ~(1 << (wk->param2 & 3)));
}

/* A segment trails its head; it ends at the player once the head comes back, or with the
   head. Its frame is the one its head's frame names. */
static void segment_move(Work* wk, PlayerWork* p)
{
    const Work* h = chr_link_get(&words(wk)->head);
    if (!h || h->routine_no[0] != 1) {
        snake_off(wk);
        return;
    }
    if (h->routine_no[2] == HEAD_BACK && fabsf(wk->pos[0] - p->pos[0]) <= SNAKE_STEP) {
        snake_off(wk);
        return;
    }
    wk->pos[0] = h->pos[0] + wk->dir * wk->spd[0];
    wk->pos[1] = h->pos[1];
    const u32 at = (u32)h->frame.flag - 1u;
    pl_char_set2(wk, PL04_SET_HYPER, PL04_HY_SNAKE_BODY,
                 anim_frame_in(wk, PL04_SET_HYPER, PL04_HY_SNAKE_BODY, at, false));
    hit_work_set(wk);
}

static void shl04_03_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (p->routine_no[1] || p->act != ACT_HYPER || p->sp_no != SP_COBRAS) {
        snake_off(wk);
        return;
    }
    if (wk->param != SNAKE_HEAD) {
        segment_move(wk, p);
        return;
    }
    switch (wk->routine_no[2]) {
    case HEAD_GO:
        head_go(wk, p);
        break;
    case HEAD_WAIT:
        head_wait(wk, p);
        break;
    default:
        head_back(wk, p);
        break;
    }
}

Work* shl04_03_set(PlayerWork* p, s32 kind, s32 k)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl04_03_main, OBJ_SHL04_03, (u8)kind);
    if (wk) wk->dir = (u8)k;
    return wk;
}
} /* namespace pl04 */
} /* namespace GAME_NS */
