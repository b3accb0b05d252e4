/* Character 0x0E's ground web of the bite hyper: a foot under the fighter and a line of links
   that crawls forward, each link 160 beyond its parent and making the next, eight at most.
   Once the bites are over each link without a child pulls back into its parent; the root (the
   link whose parent is the fighter) stays out while the bites run, and when it leaves the
   screen its own child becomes the root and stays out in turn. The root home sets bite_state -1.
   All leave with the hyper. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/pl0e_dat.h"
#include "game/obj_sub.h"

#include <cmath>
#include <cstddef>

namespace GAME_NS {
namespace pl0e {
struct BiteWords { /* 20 bytes */
    /*0x00*/ u8 kit[4];
    /*0x04*/ ChrLink parent; /* the fighter, or the link before */
    /*0x0C*/ ChrLink child;  /* the link this one made */
};
static_assert(sizeof(BiteWords) == 20 && offsetof(BiteWords, child) == 0x0C);
enum { KIND_FOOT = 0, KIND_LINE = 1 };
enum { LINE_OUT, LINE_HOLD, LINE_BACK };
enum { LINK_LEN = 160, DEPTH_MAX = 6 };
static constexpr f32 GROW = 6.6666665f, BACK = 26.666666f;

static void foot_init(Work* wk);
static void foot_move(Work* wk);
static void line_init(Work* wk);
static void line_move(Work* wk);
static void (*const foot_jmp[])(Work*) = {foot_init, foot_move, chr_obj_end};
static void (*const line_jmp[])(Work*) = {line_init, line_move, chr_obj_end};

static BiteWords* words(Work* wk)
{
    return chr_lw<BiteWords>(wk);
}

Work* pls0e_02_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, p, 3, 0, pls0e_02_main, OBJ_PLS0E_02,
                           kind == KIND_LINE ? KIND_LINE : KIND_FOOT);
    if (!wk) return nullptr;
    wk->param2 = 1;
    chr_link_set(&words(wk)->parent, p);
    return wk;
}

void pls0e_02_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    if (wk->param == KIND_LINE)
        CHR_PICK(line_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else
        CHR_PICK(foot_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static s8* bite_state(Work* wk)
{
    return reinterpret_cast<s8*>(chr_owner_local(wk, offsetof(Local, bite_state)));
}
/* 1 when the web leaves with the hyper. */
static bool over(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    const s8* st = bite_state(wk);
    return o->act == ACT_CHANGE || o->routine_no[1] != 0 || o->sp_no != SP_BITE || !st || *st < 0;
}

static void foot_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 12;
    pl_char_set(wk, PL0E_SET_OBJ, PL0E_OB_WEB);
    foot_move(wk);
}
static void foot_move(Work* wk)
{
    if (over(wk)) {
        chr_obj_end(wk);
        return;
    }
    const PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 12;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->floor_y;
}

/* v toward the fighter's front (-x for facing byte 0). */
static f32 toward(Work* wk, f32 v)
{
    const PlayerWork* o = chr_owner(wk);
    return o && o->face ? v : -v;
}
static void line_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 12;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1];
    wk->acc[0] = toward(wk, GROW);
    wk->spd[0] += wk->acc[0];
    pl_char_set(wk, PL0E_SET_OBJ, PL0E_OB_WEB);
}

/* The link's own child: made by it and still naming it as its parent. */
static Work* child_of(Work* wk)
{
    if (!wk->param3) return nullptr;
    Work* c = chr_link_get(&words(wk)->child);
    if (!c || chr_obj_ended(c) || chr_link_get(&words(c)->parent) != wk) return nullptr;
    return c;
}
static void back_set(Work* wk)
{
    wk->routine_no[1] = LINE_BACK;
    wk->acc[0] = toward(wk, -BACK);
}

static void line_out(Work* wk, const Work* parent, s8 state)
{
    if (chr_slow_hold() || state == 0) {
        wk->pos[0] = parent->pos[0] + wk->spd[0];
        wk->spd[0] += wk->acc[0];
        if (std::fabs(wk->spd[0]) - LINK_LEN < 0.0f) return;
    }
    const f32 e = std::fabs(wk->spd[0]) - LINK_LEN;
    wk->routine_no[1] = LINE_HOLD;
    wk->spd[0] = toward(wk, LINK_LEN);
    wk->pos[0] = parent->pos[0] + wk->spd[0];
    wk->acc[0] = 0.0f;
    if (!(chr_slow_hold() || state == 0)) {
        back_set(wk);
        return;
    }
    if (wk->timer > DEPTH_MAX) return;
    Work* c = chr_obj_set(wk->owner, wk, 3, 2, pls0e_02_main, OBJ_PLS0E_02, KIND_LINE);
    if (!c) {
        back_set(wk);
        return;
    }
    c->param2 = 0;
    c->param3 = 0;
    c->spd[0] = toward(wk, e > 0.0f ? e : 0.0f);
    c->timer = static_cast<s16>(wk->timer + 1);
    chr_link_set(&words(c)->parent, wk);
    chr_link_set(&words(wk)->child, c);
    wk->param3 = 1;
}

static void line_hold(Work* wk, const Work* parent, s8 state)
{
    if (chr_slow_hold()) return;
    wk->pos[0] = parent->pos[0] + wk->spd[0];
    if (state != 0 || !wk->param2) {
        back_set(wk);
        return;
    }
    if (scr_in_x_ck(wk)) return;
    /* Off the screen: the root passes to its own child, if it has one. A child waiting on its
       way back for a child of its own holds out from the fighter in turn. */
    if (Work* c = child_of(wk)) {
        c->param2 = 1;
        chr_link_set(&words(c)->parent, chr_owner(wk));
        if (c->routine_no[1] == LINE_BACK && child_of(c)) {
            c->routine_no[1] = LINE_HOLD;
            c->acc[0] = 0.0f;
        }
    }
    chr_obj_end(wk);
}

static void line_back(Work* wk, Work* parent)
{
    if (chr_slow_hold()) return;
    wk->pos[0] = parent->pos[0] + wk->spd[0];
    if (child_of(wk)) return;
    wk->spd[0] += wk->acc[0];
    if (wk->acc[0] * wk->spd[0] < 0.0f) return;
    chr_obj_end(wk);
    if (chr_fighter(parent)) {
        if (s8* st = bite_state(wk)) *st = -1;
    } else {
        parent->param3 = 0;
    }
}

static void line_move(Work* wk)
{
    if (over(wk)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = 12;
    Work* parent = chr_link_get(&words(wk)->parent);
    if (!parent || (!chr_fighter(parent) && chr_obj_ended(parent))) {
        chr_obj_end(wk);
        return;
    }
    const s8 state = *bite_state(wk);
    switch (wk->routine_no[1]) {
    case LINE_OUT:
        line_out(wk, parent, state);
        return;
    case LINE_HOLD:
        line_hold(wk, parent, state);
        return;
    default:
        line_back(wk, parent);
        return;
    }
}
} /* namespace pl0e */
} /* namespace GAME_NS */
