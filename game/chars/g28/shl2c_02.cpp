/* Character 0x2C's pillars. The shock hyper's three controllers stand in front of the fighter
   one behind the other; each, after its delay, raises a column of thirteen segments, keeps it
   for a while, lets it close and moves 320.0 on to raise the next, three columns in all. Only
   one segment of a column strikes on a frame: the one whose index the controller's 12-frame
   cycle names, so that a column hits at most once a frame. The counter stance's grab pillar
   raises a base and a striking top the same way, once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2c {
enum { K_CTL = 0, K_CTL2 = 1, K_SEG = 2, K_FIELD = 3, K_PART = 4 };
enum { CTL_WAIT = 0, CTL_KEEP = 1, CTL_END = 2 };
enum { SEGS = 13, SEG_TOP = 12, CYCLES = 3 };

/* A controller's words (and the grab pillar's). */
struct CtlWords { /* 12 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 cycle; /* 11 down to 0, round again */
    /*0x05*/ u8 pause; /* a hit pauses the column's strikes */
    /*0x06*/ u8 pad[2];
    /*0x08*/ f32 base; /* the column's foot */
};
static_assert(sizeof(CtlWords) == 12);
/* A segment's words (and a part's). */
struct SegWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink ctl; /* the controller that raised it */
    /*0x0C*/ u8 index;
    /*0x0D*/ u8 anim; /* its animation of set 22; + 1 its close */
    /*0x0E*/ u8 closing;
    /*0x0F*/ u8 pad;
};
static_assert(sizeof(SegWords) == 16);

static constexpr f32 X5 = 5.0f / 3.0f;

static Work* part_set(Work* ctl, u8 kind, u8 index);
static void seg_show(Work* wk);

/* The common init: the display state the first time only, the classes, the extents, hidden,
   attack 52. */
static void pillar_init(Work* wk)
{
    if (wk->routine_no[2] == 0)
        chr_obj_init(wk);
    else
        wk->routine_no[0]++;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_top = wk->box_bottom = 22;
    wk->box_front = wk->box_back = 30;
    wk->catch_cnt = 0;
    wk->disp_on = 0;
    chr_arm(wk, PL2C_ATCK_SHOCK);
}

Work* shl2c_02_set(PlayerWork* p, u8 kind)
{
    static const f32 ahead[CYCLES] = {28.0f, 92.0f, 156.0f};
    Work* last = nullptr;
    for (int i = 0; i < CYCLES; i++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2c_02_main, OBJ_PILLAR, kind);
        if (!wk) break;
        wk->pos[0] = p->pos[0] + chr_fwd(p, ahead[i] * X5);
        wk->pos[1] = p->floor_y - 8.571428f;
        wk->pos[2] = p->pos[2];
        wk->facing = p->facing;
        wk->timer = static_cast<s16>(10 * i);
        wk->timer2 = CYCLES;
        last = wk;
    }
    return last;
}

Work* shl2c_02_set2(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2c_02_main, OBJ_PILLAR, K_FIELD);
    if (!wk) return nullptr;
    wk->pos[0] = p->pos[0] + chr_fwd(p, 153.33333f);
    wk->pos[1] = p->floor_y - 8.571428f;
    wk->pos[2] = p->pos[2];
    wk->facing = p->facing;
    wk->timer = 0;
    return wk;
}

static Work* part_set(Work* ctl, u8 kind, u8 index)
{
    Work* wk = chr_obj_set(ctl->owner, ctl, 1, 0, shl2c_02_main, OBJ_BOLT, kind);
    if (!wk) return nullptr;
    SegWords* s = chr_lw<SegWords>(wk);
    chr_link_set(&s->ctl, ctl);
    s->index = index;
    s->closing = 0;
    wk->pos[0] = ctl->pos[0];
    wk->pos[1] = ctl->pos[1];
    wk->pos[2] = ctl->pos[2];
    return wk;
}

/* ---- the controllers ---- */
static void ctl_init(Work* wk)
{
    pillar_init(wk);
    if (wk->param == K_FIELD) chr_arm(wk, PL2C_ATCK_FIELD_PILLAR);
    CtlWords* c = chr_lw<CtlWords>(wk);
    c->cycle = 11;
    c->pause = 0;
    c->base = wk->pos[1] - 17.142857f;
    wk->routine_no[1] = CTL_WAIT;
    wk->routine_no[2] = 1;
    wk->sort_key = static_cast<s8>(0xF8);
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_set(wk, PL2C_SET_HYPER, PL2C_HY_PILLAR);
}
static void ctl_wait(Work* wk)
{
    if (--wk->timer >= 0) return;
    if (wk->param == K_FIELD) {
        part_set(wk, K_PART, 0);
        if (!part_set(wk, K_PART, 1)) {
            chr_obj_end(wk);
            return;
        }
    } else {
        for (u8 i = 0; i < SEGS; i++)
            if (!part_set(wk, K_SEG, i)) break;
    }
    wk->timer = 10;
    wk->routine_no[1] = CTL_KEEP;
}
static void ctl_keep(Work* wk)
{
    wk->disp_on = 1;
    pl_char_move(wk);
    if (--wk->timer >= 0) return;
    pl_char_set(wk, PL2C_SET_HYPER, PL2C_HY_PILLAR_END);
    wk->routine_no[1] = CTL_END;
}
static void ctl_end(Work* wk)
{
    wk->disp_on = scr_in_ck(wk) ? 1 : 0;
    if (!(pl_char_move(wk) & 0x80)) return;
    if (wk->param == K_FIELD || --wk->timer2 <= 0) {
        chr_obj_end(wk);
        return;
    }
    const PlayerWork* o = chr_owner(wk);
    wk->pos[0] += o ? chr_fwd(o, 320.0f) : 0.0f;
    wk->routine_no[0] = 0;
}
static void (*const ctl_jmp[])(Work*) = {ctl_wait, ctl_keep, ctl_end};
static void ctl_move(Work* wk)
{
    CtlWords* c = chr_lw<CtlWords>(wk);
    c->cycle = c->cycle == 0 ? 11 : static_cast<u8>(c->cycle - 1);
    if (c->pause) c->pause--;
    if (const Work* o = wk->owner) wk->prio_bucket = o->prio_bucket;
    CHR_PICK(ctl_jmp, wk->routine_no[1], chr_obj_end)(wk);
}

/* ---- the segments and parts ---- */
static void seg_init(Work* wk)
{
    pillar_init(wk);
    SegWords* s = chr_lw<SegWords>(wk);
    const Work* ctl = chr_link_get(&s->ctl);
    const CtlWords* c = ctl ? chr_lw<CtlWords>(const_cast<Work*>(ctl)) : nullptr;
    wk->disp_on = 1;
    wk->sort_key = static_cast<s8>(0xFC);
    if (wk->param == K_PART) {
        chr_arm(wk, PL2C_ATCK_FIELD_PILLAR);
        const f32 base = c ? c->base : wk->pos[1];
        wk->pos[1] = base + (s->index ? 342.2857f : 0.0f);
        s->anim = s->index ? PL2C_HY_PART_TOP : PL2C_HY_SEG_BASE;
    } else {
        const f32 base = c ? c->base : wk->pos[1];
        wk->pos[1] = base + (s->index == SEG_TOP ? 342.2857f : (SEG_TOP - s->index) * 55.714283f);
        s->anim = s->index == 0         ? PL2C_HY_SEG_BASE
                  : s->index == SEG_TOP ? PL2C_HY_SEG_TOP
                                        : PL2C_HY_SEG;
    }
    pl_char_set(wk, PL2C_SET_HYPER, s->anim);
    seg_show(wk);
}
/* The drawn pieces: a column's top always and its foot while on screen, a part's base always
   and its top while on screen; the column's other segments never. */
static void seg_show(Work* wk)
{
    const SegWords* s = chr_lw<SegWords>(wk);
    if (wk->param == K_PART)
        wk->disp_on = s->index == 0 ? 1 : (scr_in_ck(wk) ? 1 : 0);
    else
        wk->disp_on = s->index == SEG_TOP ? 1 : s->index == 0 ? (scr_in_ck(wk) ? 1 : 0) : 0;
}
/* Whether the segment strikes this frame: the top never, a part's top always, another only on
   its frame of the cycle while no hit pauses the column. */
static bool seg_strikes(Work* wk, CtlWords* c)
{
    const SegWords* s = chr_lw<SegWords>(wk);
    if (wk->param == K_PART) return s->index == 1;
    if (s->index == SEG_TOP) return false;
    return c && c->cycle == s->index && c->pause == 0;
}
static void seg_move(Work* wk)
{
    SegWords* s = chr_lw<SegWords>(wk);
    Work* ctl = chr_link_get(&s->ctl);
    const bool keep =
        ctl && !chr_obj_ended(ctl) && ctl->routine_no[0] == 1 && ctl->routine_no[1] == CTL_KEEP;
    const u8 moved = pl_char_move(wk);
    seg_show(wk);
    if (!s->closing && !keep) {
        s->closing = 1;
        pl_char_set(wk, PL2C_SET_HYPER, s->anim + 1);
        return;
    }
    if (s->closing) {
        if (moved & 0x80) chr_obj_end(wk);
        return;
    }
    CtlWords* c = chr_lw<CtlWords>(ctl);
    if (wk->hit_flag && c) c->pause = 1;
    if (seg_strikes(wk, c)) hit_work_set(wk);
}

static void pillar_move(Work* wk)
{
    if (wk->param == K_SEG || wk->param == K_PART)
        seg_move(wk);
    else
        ctl_move(wk);
}
static void pillar_start(Work* wk)
{
    if (wk->param == K_SEG || wk->param == K_PART)
        seg_init(wk);
    else
        ctl_init(wk);
}
static void (*const shl2c_02_jmp[])(Work*) = {
    pillar_start, /* 0 */
    pillar_move,  /* 1 */
    chr_obj_end,  /* 2 */
};

void shl2c_02_main(Work* wk)
{
    CHR_PICK(shl2c_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2c */
} /* namespace GAME_NS */
