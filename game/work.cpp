/* The object pool: 256 records on a free list, 14 doubly linked lists, and the 16 display
   buckets of the sprite-drawn lists 0-4. */
#include "game/work.h"

#include "game/effect.h"
#include "game/fade.h"
#include "game/pl_act.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "platform/env.h"
#include "platform/log.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
GAME_VAR Work work_buff[WORK_MAX];
GAME_VAR u16 work_gen[WORK_MAX];
GAME_VAR Cptr<Work> free_top, free_end;
GAME_VAR s16 free_cnt, work_rest_cnt;
GAME_VAR Cptr<Work> work_top[WORK_LIST_MAX], work_end[WORK_LIST_MAX];
GAME_VAR s16 work_cnt[WORK_LIST_MAX];
GAME_VAR Cptr<Work> disp_prio_w[PRIO_MAX][PRIO_DEPTH];
GAME_VAR s8 disp_prio_cnt[PRIO_MAX];

static void work_set_top(Work*wk, Work*parent), work_set_end(Work*wk, Work*parent),
    work_set_behind(Work*wk, Work*parent), work_set_before(Work*wk, Work*parent);
static void (*const work_set_tbl[])(Work*, Work*) = {
    work_set_top,    /* 0 head */
    work_set_end,    /* 1 tail */
    work_set_behind, /* 2 after the parent */
    work_set_before, /* 3 before the parent */
};

void work_init()
{
    work_buff_init();
    memset(&scr_work, 0, sizeof scr_work);
    memset(&stage_work, 0, sizeof stage_work);
    /* The first three words of each: the fog's switch, ramp and colour, the brightness
       record's words (its factors stay), the flash's state, kind and count (its colour
       stays). */
    memset(&fog_work, 0, 12);
    memset(&bright_work, 0, 12);
    memset(&flash_work, 0, 12);
    tex_req_flag = 0;
    tex_req_no = 0;
}

void work_buff_init()
{
    memset(work_buff, 0, sizeof work_buff);
    /* Raised, not cleared: a link kept from before the reset fails. */
    for (u16& g : work_gen) g++;
    for (int i = 0; i < WORK_MAX - 1; i++) work_buff[i].prev = &work_buff[i + 1];
    free_top = &work_buff[0];
    free_end = &work_buff[WORK_MAX - 1];
    for (int i = 0; i < WORK_LIST_MAX; i++) {
        work_top[i] = nullptr;
        work_end[i] = nullptr;
        work_cnt[i] = 0;
    }
    work_rest_cnt = WORK_MAX - WORK_RESERVE;
    free_cnt = WORK_MAX;
}

Work* work_get(Work* parent, u8 list, u8 mode)
{
    if (work_rest_cnt <= 0) return nullptr;
    return work_get2(parent, list, mode);
}

Work* work_get2(Work* parent, u8 list, u8 mode)
{
    GAME_ASSERT(list < WORK_LIST_MAX && mode <= 3);
    GAME_ASSERT(mode < 2 || (parent && parent->list_no == list));
    if (free_cnt == 0) return nullptr;
    Work* wk = free_top;
    free_top = wk->prev;
    work_rest_cnt--;
    if (--free_cnt == 0) free_end = nullptr;
    work_cnt[list]++;
    memset(wk, 0, sizeof *wk);
    work_gen[wk - work_buff]++;
    wk->list_no = list;
    work_set_tbl[mode](wk, parent);
    return wk;
}

static void work_set_top(Work* wk, Work*)
{
    const int l = wk->list_no;
    if (work_top[l] || work_end[l]) {
        wk->prev = nullptr;
        wk->next = work_top[l];
        work_top[l]->prev = wk;
    } else {
        work_end[l] = wk;
    }
    work_top[l] = wk;
}

static void work_set_end(Work* wk, Work*)
{
    const int l = wk->list_no;
    if (work_top[l] || work_end[l]) {
        wk->next = nullptr;
        wk->prev = work_end[l];
        work_end[l]->next = wk;
    } else {
        work_top[l] = wk;
    }
    work_end[l] = wk;
}

static void work_set_behind(Work* wk, Work* parent)
{
    wk->prev = parent;
    wk->next = parent->next;
    if (parent->next)
        parent->next->prev = wk;
    else
        work_end[wk->list_no] = wk;
    parent->next = wk;
}

static void work_set_before(Work* wk, Work* parent)
{
    wk->next = parent;
    wk->prev = parent->prev;
    if (parent->prev)
        parent->prev->next = wk;
    else
        work_top[wk->list_no] = wk;
    parent->prev = wk;
}

/* The record's next link is left as it is and the record goes to the tail of the free
   list: a routine may free itself (or records behind it) while its list is walked. */
Work* work_free(Work* wk)
{
    GAME_ASSERT(wk >= work_buff && wk < work_buff + WORK_MAX);
    GAME_ASSERT(free_cnt < WORK_MAX);
    const int l = wk->list_no;
    wk->disp_on = 0;
    work_gen[wk - work_buff]++;
    if (wk->prev) {
        wk->prev->next = wk->next;
        if (wk->next)
            wk->next->prev = wk->prev;
        else
            work_end[l] = wk->prev;
    } else if (wk->next) {
        work_top[l] = wk->next;
        wk->next->prev = nullptr;
    } else {
        work_top[l] = nullptr;
        work_end[l] = nullptr;
    }
    work_cnt[l]--;
    if (free_end)
        free_end->prev = wk;
    else
        free_top = wk;
    wk->prev = nullptr;
    free_end = wk;
    work_rest_cnt++;
    free_cnt++;
    return wk;
}

/* The fighter a record belongs to: its owner, or its owner's owner and so on, among the six
   player records; null for the others. */
static const PlayerWork* fighter_of(const Work* wk)
{
    for (int depth = 0; wk && depth < 8; depth++) {
        const Work* o = wk->owner;
        if (o >= pl_work && o < pl_work + PL_MAX)
            return &pl_work[static_cast<const PlayerWork*>(o) - pl_work];
        if (o == wk) return nullptr;
        wk = o;
    }
    return nullptr;
}

void work_pool_trace(const char* when)
{
    if (!host_trace_pools) return;
    char lists[WORK_LIST_MAX * 8 + 1], whose[PL_MAX * 8 + 1];
    int n = 0, held = 0, posing = 0, by[PL_MAX] = {};
    for (int l = 0; l < WORK_LIST_MAX; l++) {
        if (work_cnt[l]) n += snprintf(lists + n, sizeof lists - n, " %d:%d", l, work_cnt[l]);
        for (const Work* wk = work_top[l]; wk; wk = wk->next) {
            const PlayerWork* f = fighter_of(wk);
            if (f && f->act == ACT_WIN)
                posing++;
            else if (f)
                held++, by[f - pl_work]++;
        }
    }
    lists[n] = 0;
    n = 0;
    for (int i = 0; i < PL_MAX; i++)
        n += snprintf(whose + n, sizeof whose - n, " %02X:%d", pl_work[i].kind, by[i]);
    whose[n] = 0;
    host_log("pools: %s: work %d of %d free, %d the fighters' (%s), %d of win poses; lists%s", when,
             free_cnt, WORK_MAX, held, whose + 1, posing, lists);
}

void work_list_move(int list)
{
    for (Work* wk = work_top[list]; wk; wk = wk->next) wk->routine(wk);
}

void work_list_kill(int list)
{
    for (Work* wk = work_top[list]; wk;) wk = work_free(wk)->next;
    work_top[list] = nullptr;
    work_end[list] = nullptr;
    work_cnt[list] = 0;
}

void work_list_disp(int list)
{
    for (Work* wk = work_top[list]; wk; wk = wk->next) {
        if (!wk->disp_on) continue;
        sprite_tex_set(wk);
        disp_prio_set(wk);
    }
}

void disp_prio_set(Work* wk)
{
    if (wk->list_no > 4 || !wk->disp_on) return;
    const int b = wk->prio_bucket & (PRIO_MAX - 1);
    int n = disp_prio_cnt[b];
    if (n > PRIO_DEPTH - 1) return;
    Cptr<Work>* e = disp_prio_w[b];
    e[n] = wk;
    disp_prio_cnt[b] = (s8)(n + 1);
    for (; n > 0 && e[n - 1]->sort_key > wk->sort_key; n--) {
        e[n] = e[n - 1];
        e[n - 1] = wk;
    }
}

void disp_prio_clr()
{
    memset(disp_prio_cnt, 0, sizeof disp_prio_cnt);
}
} /* namespace GAME_NS */
