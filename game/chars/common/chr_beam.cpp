/* The segmented beam. The head's and a piece's state lie in their own words; each phase takes
   the character's row. A piece holds a link to its head and learns of the head's end through
   it: a head freed and its record taken again is not followed. */
#include "game/chars/common/chr_beam.h"

#include "game/chars/common/chr_phase.h"
#include "game/hit.h"
#include "game/sound.h"

namespace GAME_NS {
enum { STEP_RESTART = 0xFF, BEAM_DIR = 12, BEAM_CLASS = 0x42, HEAD_BUCKET = 0, PART_BUCKET = 11 };

using BeamFn = void(Work*, const ChrBeam*);

Work* chr_beam_set(const ChrBeam* row, PlayerWork* owner, u8 variant, WorkFn* main, u16 obj_id)
{
    Work* wk = chr_obj_set(owner, nullptr, 1, 0, main, obj_id, 0);
    if (!wk) return nullptr;
    ChrBeamHead* h = chr_beam_head(wk);
    const f32* ofs = row->ofs[variant & 1];
    h->ofs_x = chr_fwd(owner, ofs[0]);
    h->ofs_y = ofs[1];
    return wk;
}

/* The pieces right after the head, numbered by their place; a refused one leaves its place
   empty and the numbers go on. */
static void beam_part_set(Work* m, const ChrBeam* row)
{
    const u8 n_max = row->parts < CHR_BEAM_PARTS ? row->parts : CHR_BEAM_PARTS;
    for (u8 n = 0; n < n_max; n++) {
        Work* s = chr_obj_set(m->owner, m, 1, 2, m->routine.get(), m->obj_id, 1);
        if (!s) continue;
        ChrBeamPart* b = chr_beam_part(s);
        b->index = n;
        chr_link_set(&b->head, m);
    }
}

/* ---- the head ----------------------------------------------------------------------------- */

static void head_pos_set(Work* wk)
{
    const Work* o = wk->owner;
    const ChrBeamHead* h = chr_beam_head(wk);
    wk->pos[0] = o->pos[0] + h->ofs_x;
    wk->pos[1] = o->pos[1] + h->ofs_y;
    wk->pos[2] = o->pos[2];
}

static void head_init(Work* wk, const ChrBeam* row)
{
    chr_obj_init(wk);
    wk->disp_on = row->head_shows;
    head_pos_set(wk);
    wk->prio_bucket = HEAD_BUCKET;
    ChrBeamHead* h = chr_beam_head(wk);
    h->touched = 0;
    h->step = 0;
    wk->timer = row->step_time;
    wk->dir = BEAM_DIR;
    wk->hit_class[0] = wk->hit_class[1] = BEAM_CLASS;
    h->reached = 0;
    h->grow = row->grow;
    beam_part_set(wk, row);
}

static void head_end(Work* wk)
{
    wk->routine_no[0]++;
    wk->disp_on = 0;
}
static void fade_start(Work* wk, const ChrBeam* row)
{
    wk->routine_no[1] = 1;
    chr_beam_head(wk)->step = (s8)row->fade;
    wk->timer = row->step_time;
}
/* One more piece every row->grow frames up to the last. */
static void head_part_cnt(Work* wk, const ChrBeam* row)
{
    ChrBeamHead* h = chr_beam_head(wk);
    if (h->reached >= row->parts || --h->grow > 0) return;
    h->grow = row->grow;
    h->reached++;
}
/* Every row->step_time frames the next step: 1 to steps - 1, then from cycle again. */
static void head_anm_up(Work* wk, const ChrBeam* row)
{
    if (--wk->timer > 0) return;
    wk->timer = row->step_time;
    ChrBeamHead* h = chr_beam_head(wk);
    if (++h->step >= row->steps) h->step = (s8)row->cycle;
}
static void head_anm_down(Work* wk, const ChrBeam* row)
{
    if (--wk->timer > 0) return;
    wk->timer = row->step_time;
    chr_beam_head(wk)->step--;
}

/* While the owner holds a firing pose the beam grows; any other animation of the set fades
   it; another set, or another character in the owner's place, ends it. */
static void head_hold(Work* wk, const ChrBeam* row)
{
    const Work* o = wk->owner;
    if (o->kind != wk->kind || o->anim_set != row->pose_set) {
        head_end(wk);
        return;
    }
    if (o->anim_no != row->pose[0] && o->anim_no != row->pose[1]) {
        fade_start(wk, row);
        return;
    }
    if (chr_slow_hold()) return;
    chr_beam_head(wk)->touched = 0;
    if (o->timer <= 0) fade_start(wk, row);
    head_part_cnt(wk, row);
    head_anm_up(wk, row);
}
static void head_fade(Work* wk, const ChrBeam* row)
{
    if (wk->owner->anim_set != row->pose_set) {
        head_end(wk);
        return;
    }
    ChrBeamHead* h = chr_beam_head(wk);
    h->touched = 0;
    head_anm_down(wk, row);
    if (h->step < 0) head_end(wk);
}
static void head_stop(Work* wk, const ChrBeam*)
{
    head_end(wk);
}
static BeamFn* const head_move_jmp[] = {
    head_hold, /* 0 */
    head_fade, /* 1 */
};
static void head_move(Work* wk, const ChrBeam* row)
{
    head_pos_set(wk);
    CHR_PICK(head_move_jmp, wk->routine_no[1], head_stop)(wk, row);
}

static void head_over(Work* wk, const ChrBeam* row)
{
    if (row->voice != 0xFF) pl_voice_req(wk->owner, row->voice);
    chr_obj_end(wk);
}
static void head_free(Work* wk, const ChrBeam*)
{
    chr_obj_free(wk);
}
static void beam_stop(Work* wk, const ChrBeam*)
{
    chr_obj_end(wk);
}
static BeamFn* const head_jmp[] = {
    head_init, /* 0 */
    head_move, /* 1 */
    head_over, /* 2 */
    head_free, /* 3 */
};

/* ---- the pieces --------------------------------------------------------------------------- */

/* A piece lies index gaps on from its head, toward its facing. */
static void part_pos_set(Work* wk, const Work* m, const ChrBeam* row)
{
    const f32 d = chr_beam_part(wk)->index * row->gap;
    wk->pos[0] = m->pos[0] + (wk->facing ? d : -d);
    wk->pos[1] = m->pos[1];
    wk->pos[2] = m->pos[2];
}

/* A piece whose head moved to another step takes it and starts its animation: body or tip by
   kind, the root (piece 0) its own. */
static void part_char_set(Work* wk, const ChrBeamHead* h, const ChrBeam* row)
{
    ChrBeamPart* s = chr_beam_part(wk);
    const s8 step = h->step;
    if (step < 0 || step >= row->steps || (u8)step == s->step) return;
    s->step = (u8)step;
    const u8 kind = s->index == 0 ? 0 : s->kind;
    pl_char_set(wk, row->set, 3u * s->step + kind);
}

static void part_init(Work* wk, const ChrBeam* row)
{
    const Work* m = chr_link_get(&chr_beam_part(wk)->head);
    if (!m) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->dir = BEAM_DIR;
    wk->hit_class[0] = wk->hit_class[1] = BEAM_CLASS;
    wk->prio_bucket = PART_BUCKET;
    ChrBeamPart* s = chr_beam_part(wk);
    s->step = STEP_RESTART;
    s->rearm = 0;
    s->kind = 1;
    chr_arm(wk, row->atck_first);
    part_char_set(wk, chr_beam_head(const_cast<Work*>(m)), row);
}

/* A piece that connected keeps the body's first frame and holds the pieces after it out of
   the frame's checks; when its hit stop has run out it arms the row's next attack. */
static void part_touch(Work* wk, ChrBeamHead* h, const ChrBeam* row)
{
    ChrBeamPart* s = chr_beam_part(wk);
    s->kind = 1;
    s->step = STEP_RESTART;
    h->touched = 1;
    if (wk->catch_cnt) wk->catch_cnt--;
    if (wk->catch_cnt) return;
    if (s->rearm >= CHR_BEAM_ATCKS) s->rearm = 0;
    chr_arm(wk, row->atck[s->rearm]);
    s->rearm = (u8)((s->rearm + 1) % CHR_BEAM_ATCKS);
}

static void part_move(Work* wk, const ChrBeam* row)
{
    ChrBeamPart* s = chr_beam_part(wk);
    Work* m = chr_link_get(&s->head);
    if (!m || m->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (chr_slow_hold()) return;
    ChrBeamHead* h = chr_beam_head(m);
    s->kind = 1;
    wk->disp_on = 1;
    if (s->index > h->reached) {
        wk->disp_on = 0;
        return;
    }
    if (s->index == h->reached) {
        s->kind = 2;
        s->step = STEP_RESTART;
    }
    if (wk->hit_flag) part_touch(wk, h, row);
    part_char_set(wk, h, row);
    if (!h->touched) hit_work_set(wk);
}
static BeamFn* const part_jmp[] = {
    part_init, /* 0 */
    part_move, /* 1 */
    beam_stop, /* 2 */
    head_free, /* 3 */
};

void chr_beam_main(Work* wk, const ChrBeam* row)
{
    if (wk->param == 0) {
        CHR_PICK(head_jmp, wk->routine_no[0], beam_stop)(wk, row);
        return;
    }
    if (const Work* m = chr_link_get(&chr_beam_part(wk)->head)) part_pos_set(wk, m, row);
    CHR_PICK(part_jmp, wk->routine_no[0], beam_stop)(wk, row);
}
} /* namespace GAME_NS */
