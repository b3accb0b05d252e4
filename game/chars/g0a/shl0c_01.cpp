/* The web-throw line tip of character 0x0C, and the one code path it shares with 0x0E's
   (shl0e_03): the tip stays on the hand while the throw holds; a hit it may turn into a grab
   makes the grab line from the hand and hands the victim to the throw; a refused hit misses;
   a throw left before the tip connects lets it fly on as a web ball. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"

namespace GAME_NS {
/* By strength 0-2: the ball's box sizes (top, bottom, front, back), its speed (forward, up)
   and the animation bases of the ball and the miss. */
static const u8 tip_size[3][4] = {{16, 16, 16, 12}, {7, 1, 1, 9}, {11, 1, 1, 1}};
static const f32 tip_spd[3][2] = {{13.333333f, 0.0f}, {10.0f, 7.9166665f}, {0.0f, 13.333333f}};
static const u8 tip_char[2][3] = {{45, 55, 55}, {65, 75, 75}};
enum { LINE, BALL, VANISH };

static u32 strength(const Work* wk)
{
    return wk->sw_lv < 3 ? wk->sw_lv : 0;
}
static const f32* hand(Work* o, const WebTip* t)
{
    return reinterpret_cast<const f32*>(static_cast<PlayerWork*>(o)->tlocal + t->hand_at);
}
static void result(Work* wk, const WebTip* t, u8 v)
{
    if (u8* b = chr_owner_local(wk, t->result_at)) *b = v;
}

static void tip_init(Work* wk, const WebTip* t)
{
    chr_obj_init(wk);
    Work* o = wk->owner;
    const u32 s = strength(wk);
    if (t->sort8) wk->sort_key = 8;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = o->pos[0] + hand(o, t)[0];
    wk->pos[1] = o->pos[1] + hand(o, t)[1];
    wk->pos[2] = o->pos[2];
    chr_arm(wk, static_cast<u8>(t->atck + s));
    if (t->web_flag)
        if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x200;
    hit_work_set(wk);
    pl_char_set(wk, 23, t->anim + s);
}

/* The owner left the throw, or the tip's animation ended: it flies on as a ball. */
static void release(Work* wk, const WebTip* t)
{
    const u32 s = strength(wk);
    wk->routine_no[1] = BALL;
    result(wk, t, 0xFF);
    wk->box_top = tip_size[s][0];
    wk->box_bottom = tip_size[s][1];
    wk->box_front = tip_size[s][2];
    wk->box_back = tip_size[s][3];
    wk->spd[0] = wk->facing ? tip_spd[s][0] : -tip_spd[s][0];
    wk->spd[1] = tip_spd[s][1];
    wk->acc[0] = wk->acc[1] = 0.0f;
    pl_char_set(wk, 23, wk->frame.flag + tip_char[0][s]);
}

static void miss(Work* wk, const WebTip* t)
{
    wk->routine_no[1] = VANISH;
    result(wk, t, 0xFF);
    pl_char_set(wk, 23, wk->frame.flag + tip_char[1][strength(wk)]);
}

static void tip_line(Work* wk, const WebTip* t)
{
    PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] != 0 || o->act != ACT_SPECIAL || (t->sp_no && o->sp_no != t->sp_no)) {
        release(wk, t);
        return;
    }
    if (t->sort8) {
        wk->prio_bucket = o->prio_bucket;
        wk->sort_key = 8;
    }
    wk->pos[0] = o->pos[0] + hand(o, t)[0];
    wk->pos[1] = o->pos[1] + hand(o, t)[1];
    if (pl_char_move(wk) & 0x80) {
        release(wk, t);
        return;
    }
    if (!(wk->hit_flag & HIT_RES_HIT)) {
        hit_work_set(wk);
        return;
    }
    PlayerWork* v = web_hit_player(wk);
    const u8* mark =
        v ? chr_owner_local(wk, offsetof(pl0c::Local, web_mark) + (v->slot >> 1) % 3) : nullptr;
    if (!v || !pl_sp_catch_ck(wk) || (t->mark_test && (!mark || (*mark & pl0c::MARK_HELD)))) {
        miss(wk, t);
        return;
    }
    result(wk, t, 1);
    o->strike_safe = 32;
    o->hit_class[1] = 0;
    o->throw_attr = t->throw_attr;
    o->caught_pose = 0xFF;
    pl_ef_catch_set(wk, v);
    t->line(o, t->count, static_cast<s32>(strength(wk)), wk->frame.flag);
    v->wall_off = 2;
    wk->routine_no[0] = 2;
    if (t->hide) wk->disp_on = 0;
}

void web_tip_main(Work* wk, const WebTip* t)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    switch (wk->routine_no[0]) {
    case 0:
        tip_init(wk, t);
        return;
    case 1:
        break;
    default:
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case LINE:
        tip_line(wk, t);
        return;
    case BALL:
        pl_char_move(wk);
        chr_motion(wk);
        if (!scr_in_ck(wk)) {
            chr_obj_end(wk);
            return;
        }
        if (wk->hit_flag & HIT_RES_HIT) {
            miss(wk, t);
            return;
        }
        hit_work_set(wk);
        return;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}

namespace pl0c {
static const WebTip tip = {
    OBJ_SHL0C_01,
    66,
    1,
    36,
    0,
    0,
    1,
    0xC4,
    1,
    12,
    offsetof(Local, hand_x),
    offsetof(Local, webthrow_state),
    pls0c_02_set,
};

Work* shl0c_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl0c_01_main, OBJ_SHL0C_01, 0);
}

void shl0c_01_main(Work* wk)
{
    web_tip_main(wk, &tip);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
