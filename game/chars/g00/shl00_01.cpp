/* Character 0x00's beam: a master that holds its place before the fighter and up to 12
   segments after it on list 1, each a further 32 design units on, that grow one every two
   frames while the fighter fires, cycle their animation steps, hit again as each hit stop
   runs out, and fade when the firing ends. The master's and a segment's state lie in their
   own words (views over lw); each call points lw (the running segment's words) and head_lw
   (the master's) at them first. A segment holds a link to its master and ends once the
   master has ended or its record is gone. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"
#include "game/hit.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl00 {
enum {
    BEAM_GROW = 2,  /* frames a segment */
    BEAM_STEP = 2,  /* frames an animation step */
    STEP_FADE = 4,  /* the step a fade starts from */
    STEP_CYCLE = 5, /* the steps past the growth cycle 5, 6, 7 */
    STEP_END = 8,
    BEAM_VOICE = 43,
    STEP_RESTART = 0xFF,
};
constexpr f32 PART_GAP = 53.333332f; /* between segments, toward the segment's facing */

GAME_VAR static Cptr<BeamPart> lw;
GAME_VAR static Cptr<BeamHead> head_lw;

static void shl00_01_init(Work* wk);
static void shl00_01_move(Work* wk);
static void shl00_01_end(Work* wk);
static void (*const shl00_01_jmp[])(Work*) = {
    shl00_01_init, /* 0 */
    shl00_01_move, /* 1 */
    shl00_01_end,  /* 2 */
    chr_obj_free,  /* 3 */
};
static void shl00_01_part_init(Work* wk);
static void shl00_01_part_move(Work* wk);
static void (*const shl00_01_part_jmp[])(Work*) = {
    shl00_01_part_init, /* 0 */
    shl00_01_part_move, /* 1 */
    chr_obj_end,        /* 2 */
    chr_obj_free,       /* 3 */
};

Work* shl00_01_set(PlayerWork* p, u8 arg, f32 ofs_x, f32 ofs_y)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl00_01_main, 0x0001, arg);
    if (!wk) return nullptr;
    BeamHead* h = beam_head(wk);
    h->ofs_x = chr_fwd(p, ofs_x);
    h->ofs_y = ofs_y;
    return wk;
}

/* Up to 12 segments right after the master, numbered in the order the pool gave them. */
static void shl00_01_part_set(Work* m)
{
    for (u8 n = 0; n < BEAM_PARTS; n++) {
        Work* s = chr_obj_set(m->owner, m, 1, 2, shl00_01_main, 0x0001, 1);
        if (!s) return;
        BeamPart* b = beam_part(s);
        b->index = n;
        chr_link_set(&b->master, m);
    }
}

/* A segment lies index gaps on from its master, toward its facing. */
static void shl00_01_part_pos(Work* wk, const Work* m)
{
    const f32 d = lw->index * PART_GAP;
    wk->pos[0] = m->pos[0] + (wk->facing ? d : -d);
    wk->pos[1] = m->pos[1];
    wk->pos[2] = m->pos[2];
}

void shl00_01_main(Work* wk)
{
    if (wk->param == 0) {
        lw = nullptr;
        head_lw = beam_head(wk);
        CHR_PICK(shl00_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    }
    lw = beam_part(wk);
    Work* m = chr_link_get(&lw->master);
    head_lw = m ? beam_head(m) : nullptr;
    if (m) shl00_01_part_pos(wk, m);
    CHR_PICK(shl00_01_part_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* ---- the master ------------------------------------------------------------------------- */

static void shl00_01_pos_set(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + head_lw->ofs_x;
    wk->pos[1] = o->pos[1] + head_lw->ofs_y;
    wk->pos[2] = o->pos[2];
}

static void shl00_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    shl00_01_pos_set(wk);
    wk->prio_bucket = 0;
    BeamHead* h = head_lw;
    h->touched = 0;
    h->step = 0;
    wk->timer = BEAM_STEP;
    wk->dir = 12;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    h->reached = 0;
    h->grow = BEAM_GROW;
    shl00_01_part_set(wk);
}

static void beam_end(Work* wk)
{
    wk->routine_no[0]++;
    wk->disp_on = 0;
}
static void fade_start(Work* wk)
{
    wk->routine_no[1] = 1;
    head_lw->step = STEP_FADE;
    wk->timer = BEAM_STEP;
}
/* One more segment every second frame up to the twelfth. */
static void shl00_01_part_cnt(Work*)
{
    BeamHead* h = head_lw;
    if (h->reached >= BEAM_PARTS || --h->grow > 0) return;
    h->grow = BEAM_GROW;
    h->reached++;
}
/* Every second frame the next step: 1 to 7, then 5, 6, 7 again. */
static void shl00_01_anm_up(Work* wk)
{
    if (--wk->timer > 0) return;
    wk->timer = BEAM_STEP;
    if (++head_lw->step >= STEP_END) head_lw->step = STEP_CYCLE;
}
static void shl00_01_anm_down(Work* wk)
{
    if (--wk->timer > 0) return;
    wk->timer = BEAM_STEP;
    head_lw->step--;
}

/* While the fighter fires (22/4, 22/6) the beam grows; any other animation of set 22 (its
   end) fades it; another set, or another character in the fighter's place, ends it. */
static void shl00_01_hold(Work* wk)
{
    const Work* o = wk->owner;
    if (o->kind != wk->kind || o->anim_set != PL00_SET_HYPER) {
        beam_end(wk);
        return;
    }
    if (o->anim_no != PL00_HY_SHINKUU && o->anim_no != PL00_HY_SHINKUU_AIR) {
        fade_start(wk);
        return;
    }
    if (chr_slow_hold()) return;
    head_lw->touched = 0;
    if (o->timer <= 0) fade_start(wk);
    shl00_01_part_cnt(wk);
    shl00_01_anm_up(wk);
}
static void shl00_01_fade(Work* wk)
{
    if (wk->owner->anim_set != PL00_SET_HYPER) {
        beam_end(wk);
        return;
    }
    head_lw->touched = 0;
    shl00_01_anm_down(wk);
    if (head_lw->step < 0) beam_end(wk);
}
static void (*const shl00_01_move_jmp[])(Work*) = {
    shl00_01_hold, /* 0 */
    shl00_01_fade, /* 1 */
};
static void shl00_01_move(Work* wk)
{
    shl00_01_pos_set(wk);
    CHR_PICK(shl00_01_move_jmp, wk->routine_no[1], beam_end)(wk);
}

static void shl00_01_end(Work* wk)
{
    pl_voice_req(wk->owner, BEAM_VOICE);
    chr_obj_end(wk);
}

/* ---- the segments ----------------------------------------------------------------------- */

/* A segment whose master moved to another step takes it and starts its animation: body or
   tip by kind, the root (segment 0) its own. */
static void shl00_01_char_set(Work* wk)
{
    BeamPart* s = lw;
    const s8 step = head_lw->step;
    if (step < 0 || step >= PL00_BEAM_STEPS || (u8)step == s->step) return;
    s->step = (u8)step;
    const u8 kind = s->index == 0 ? 0 : s->kind;
    pl_char_set(wk, PL00_SET_BEAM, PL00_BEAM_KINDS * s->step + kind);
}

static void shl00_01_part_init(Work* wk)
{
    if (!head_lw) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->dir = 12;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->prio_bucket = 11;
    BeamPart* s = lw;
    s->step = STEP_RESTART;
    s->rearm = 0;
    s->kind = 1;
    chr_arm(wk, PL00_ATCK_BEAM);
    shl00_01_char_set(wk);
}

/* A segment that touched keeps the body's first frame and holds the segments after it out of
   the frame's checks; when its hit stop has run out it hits again: 86, 86, then 85. */
static void part_touch(Work* wk)
{
    BeamPart* s = lw;
    s->kind = 1;
    s->step = STEP_RESTART;
    head_lw->touched = 1;
    if (wk->catch_cnt) wk->catch_cnt--;
    if (wk->catch_cnt) return;
    if (++s->rearm > 2) {
        s->rearm = 0;
        chr_arm(wk, PL00_ATCK_SHINKUU);
    } else {
        chr_arm(wk, PL00_ATCK_BEAM);
    }
}

static void shl00_01_part_move(Work* wk)
{
    const Work* m = chr_link_get(&lw->master);
    if (!m || m->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (chr_slow_hold()) return;
    BeamPart* s = lw;
    s->kind = 1;
    wk->disp_on = 1;
    if (s->index > head_lw->reached) {
        wk->disp_on = 0;
        return;
    }
    if (s->index == head_lw->reached) {
        s->kind = 2;
        s->step = STEP_RESTART;
    }
    if (wk->hit_flag) part_touch(wk);
    shl00_01_char_set(wk);
    if (!head_lw->touched) hit_work_set(wk);
}
} /* namespace pl00 */
} /* namespace GAME_NS */
