/* Character 0x07's leaping slashes: two slash bodies facing opposite ways that play their
   animation four times, each with up to four invisible hit parts that strike on the body's
   flagged frames. The first body to end releases its owner's wait (the owner's timer2); the
   parts end with the owner's hyper. Still while the fight is stopped. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl07.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl07 {
/* A part's own words: the body it strikes for. */
struct PartWords {         /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ ChrLink body;
};
static_assert(sizeof(PartWords) == 12 && offsetof(PartWords, body) == 4);

static void body_init(Work* wk);
static void body_move(Work* wk);
static void part_init(Work* wk);
static void part_move(Work* wk);
static void (*const shl07_02_body_jmp[])(Work*) = {
    body_init,    /* 0 */
    body_move,    /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};
static void (*const shl07_02_part_jmp[])(Work*) = {
    part_init,    /* 0 */
    part_move,    /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};

static void shl07_02_body(Work* wk)
{
    CHR_PICK(shl07_02_body_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void shl07_02_part(Work* wk)
{
    CHR_PICK(shl07_02_part_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void (*const shl07_02_jmp[])(Work*) = {shl07_02_body, shl07_02_part};

void shl07_02_main(Work* wk)
{
    CHR_PICK(shl07_02_jmp, wk->param, chr_obj_end)(wk);
}

/* The parts, right after their body, as many as the pool gives up to four. */
static void part_set(Work* body, PlayerWork* o)
{
    for (u8 n = 0; n < 4; n++) {
        Work* wk = chr_obj_set(o, body, 1, 2, shl07_02_main, OBJ_SHL07_02, 1);
        if (!wk) return;
        wk->param2 = body->param2;
        wk->timer = n;
        chr_link_set(&chr_lw<PartWords>(wk)->body, body);
    }
}

static void body_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    const u8 i = wk->param2 & 1;
    wk->timer = 4;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->prio_bucket = i ? 12 : 11;
    wk->facing = i ? 0 : 1;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + 85.71428f;
    chr_arm(wk, PL07_ATCK_FATAL);
    part_set(wk, o);
    pl_char_set(wk, PL07_SET_SHOT, PL07_SH_FATAL);
}

static void body_end(Work* wk, PlayerWork* o)
{
    if (o) {
        o->timer2 = 1;
        pl_color_set(o, 0);
    }
    chr_obj_end(wk);
}

static void body_move(Work* wk)
{
    if (vs_sys_work.freeze) return;
    PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[1] != 0 || o->act != ACT_HYPER) {
        body_end(wk, o);
        return;
    }
    wk->frame.flag = 0;
    if (!(pl_char_move(wk) & 0x80)) {
        chr_trigger_arm(wk, 0);
        hit_work_set(wk);
        return;
    }
    if (--wk->timer <= 0) {
        body_end(wk, o);
        return;
    }
    hit_work_set(wk);
}

static void part_init(Work* wk)
{
    const Work* body = chr_link_get(&chr_lw<PartWords>(wk)->body);
    if (!body || !chr_owner(wk)) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->facing = (wk->param2 & 1) ? 0 : 1;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = body->pos[0];
    wk->pos[1] = body->pos[1];
    pl_char_set(wk, PL07_SET_SHOT, static_cast<u32>((wk->timer & 3) + PL07_SH_FATAL_PART));
}

/* The part's animation never plays on: its first frame's hit data and attack stay. */
static void part_move(Work* wk)
{
    if (vs_sys_work.freeze) return;
    const PlayerWork* o = chr_owner(wk);
    const Work* body = chr_link_get(&chr_lw<PartWords>(wk)->body);
    if (!o || !body || o->routine_no[1] != 0 || o->act != ACT_HYPER || o->timer2 != 0) {
        chr_obj_end(wk);
        return;
    }
    if (!body->frame.flag || !wk->frame.trigger) return;
    chr_arm(wk, wk->frame.trigger);
    hit_work_set(wk);
}
} /* namespace pl07 */

s32 shl07_02_set(PlayerWork* p)
{
    if (work_rest_cnt < 3) return 0;
    for (u8 i = 0; i < 2; i++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 1, pl07::shl07_02_main, pl07::OBJ_SHL07_02, 0);
        if (wk) wk->param2 = i;
    }
    return 1;
}
} /* namespace GAME_NS */
