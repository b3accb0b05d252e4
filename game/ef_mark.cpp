/* The players' screen objects: the point markers with their direction arrows (shown while a
   side's point fighter is out of view), the markers over partners called in on screen, and
   the cut-in pictures that slide in when a super move or a team super move starts. */
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/select.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
enum {
    MARK_LIST = 7,
    PIC_LIST = 11,
    MARK_DISP = DF_TRANS | DF_ROT_Y | DF_SCALE,  /* 0x15 */
    ARROW_DISP = DF_TRANS | DF_ROT_Z | DF_SCALE, /* 0x19 */
    PIC_DISP = DF_TRANS | DF_ROT_Y | DF_SCALE,   /* 0x15 */
    PIC_ID = 6,
    PIC_HIDDEN_BITS = 0x07000000, /* the boss forms' status bits */
};

static Work* mark_work(WorkFn* fn, u32 flags, s32 model)
{
    Work* wk = ef_work_get(MARK_LIST, fn);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 0;
    wk->disp_flags = flags;
    wk->model = efky_obj(model);
    ef_scale_set(wk, 1.0f, 1.0f, 1.0f);
    return wk;
}

static PlayerWork* team_at(s32 side, s32 pos)
{
    return vs_sys_work.team[(side & 1) * 3 + pos];
}

/* ---- point markers and arrows ----------------------------------------------------------- */

/* The marker's side is its side byte; its arrow keeps the marker in parent. */
static void mark_point_main(Work* wk)
{
    wk->disp_on = 0;
    PlayerWork* p = team_at(wk->side, 0);
    if (!p) return;
    if (vs_sys_work.state > 3 && scr_bottom_ck(p) == 0) wk->disp_on = 1;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = scr_work.eye[1] - 50.0f;
    wk->pos[2] = p->pos[2] + (wk->side ? 5.0f : 4.0f);
}

enum { ARROW_WAIT, ARROW_TURN };

static s16 arrow_rest(s32 face)
{
    return (s16)(face == 1 ? 0 : -180);
}

/* The facing check: the new facing goes to routine bytes 3 and 1; non-zero on a change. */
static s32 mark_dir_ck(Work* wk, const PlayerWork* p)
{
    const u8 f = p->face;
    const s32 changed = f != wk->routine_no[3];
    wk->routine_no[3] = f;
    wk->routine_no[1] = f;
    return changed;
}

/* The arrow's angle in degrees is its timer; it swings 10 degrees a frame through the half
   turn whenever the point fighter turns round. */
static void mark_arrow_main(Work* wk)
{
    wk->disp_on = 0;
    const Work* m = wk->parent;
    PlayerWork* p = team_at(wk->side, 0);
    if (!m || !p) return;
    if (!m->disp_on) {
        wk->timer = arrow_rest(p->face);
    } else {
        wk->disp_on = 1;
        if (wk->routine_no[0] == ARROW_WAIT) {
            if (mark_dir_ck(wk, p))
                wk->routine_no[0] = ARROW_TURN;
            else
                wk->timer = arrow_rest(p->face);
        }
        if (wk->routine_no[0] == ARROW_TURN) {
            mark_dir_ck(wk, p);
            if (wk->routine_no[1] == 1) {
                wk->timer = (s16)(wk->timer + 10);
                if (wk->timer >= 0) {
                    wk->timer = 0;
                    wk->routine_no[0] = ARROW_WAIT;
                }
            } else {
                wk->timer = (s16)(wk->timer - 10);
                if (wk->timer < -179) {
                    wk->timer = -180;
                    wk->routine_no[0] = ARROW_WAIT;
                }
            }
        }
    }
    wk->rot[2] = ef_deg_ang((f32)wk->timer);
}

static Work* mark_point_set(s32 side)
{
    Work* m = mark_work(mark_point_main, MARK_DISP, side ? 19 : 17);
    if (!m) return nullptr;
    m->side = (u8)side;
    Work* a = mark_work(mark_arrow_main, ARROW_DISP, side ? 18 : 16);
    if (!a) return m;
    a->side = (u8)side;
    a->parent = m;
    a->parent_matrix = &m->matrix;
    if (PlayerWork* p = team_at(side, 0)) {
        a->routine_no[3] = p->face;
        a->timer = arrow_rest(p->face);
    }
    return a;
}

/* ---- partner markers -------------------------------------------------------------------- */

/* param: the partner's team position (1, 2); lw[0] its z step. */
static void mark_partner_main(Work* wk)
{
    wk->disp_on = 0;
    PlayerWork* q = team_at(wk->side, wk->param);
    if (!q) return;
    if (q->be_flag && q->team_move == 8 && vs_sys_work.state == VS_FIGHT && q->disp_on)
        wk->disp_on = 1;
    wk->pos[0] = q->pos[0];
    const f32 over = q->pos[1] + (f32)q->box_top * q->scale[1] * 2.142857f + 100.0f;
    const f32 low = scr_work.bottom + 100.0f;
    wk->pos[1] = over > low ? over : low;
    wk->pos[2] = q->pos[2] + (f32)wk->lw[0];
}

static Work* mark_partner_set(s32 side, s32 pos, s32 z)
{
    Work* wk = mark_work(mark_partner_main, MARK_DISP, side ? 21 : 20);
    if (!wk) return nullptr;
    wk->side = (u8)side;
    wk->param = (u8)pos;
    wk->lw[0] = z;
    return wk;
}

Work* pl_mark_init()
{
    Work* last = nullptr;
    auto keep = [&](Work* wk) {
        if (wk) last = wk;
    };
    keep(mark_point_set(0));
    keep(mark_point_set(1));
    keep(mark_partner_set(0, 1, 0));
    keep(mark_partner_set(1, 1, 1));
    keep(mark_partner_set(0, 2, 2));
    keep(mark_partner_set(1, 2, 3));
    return last;
}

/* ---- cut-in pictures -------------------------------------------------------------------- */

/* The team super move's pictures: start and end positions by row. */
static const f32 pl_pic_pos_tbl[3][6] = {
    {50.0f, 0.0f, -30.0f, -16.0f, 0.0f, -60.0f},
    {10.0f, -40.0f, -30.0f, -42.0f, 15.0f, -60.0f},
    {10.0f, 40.0f, -30.0f, -42.0f, -15.0f, -60.0f},
};
enum { PIC_INIT, PIC_MOVE, PIC_END, PIC_FREE, PIC_TEAM_TIME = 10, PIC_ONE_TIME = 9 };
/* The picture's words: param all, param2 the order made, dir the member's team position,
   parent the member, spd the slide, acc the team picture's resting place, timer the count. */

/* The row of the n-th picture made. With three members the pictures take rows n - 1, which
   leaves the first without a row: it takes row 2, the one no other picture of that case
   uses. */
static s32 pic_row(s32 n, s32 members)
{
    if (members != 3) return n % 3;
    return n == 0 ? 2 : n - 1;
}

static void pic_team_init(Work* wk, const PlayerWork* p)
{
    const Work* m = wk->parent;
    wk->model = dm00_obj(109 + (m ? m->pl_slot / 2 : 0));
    ef_scale_set(wk, 2.0f, 2.0f, 1.0f);
    const f32* r = pl_pic_pos_tbl[pic_row(wk->param2, p->team_cnt)];
    const f32 sx = wk->facing == 0 ? -1.0f : 1.0f;
    const f32 from[3] = {r[0] * sx, r[1], r[2]};
    const f32 to[3] = {r[3] * sx, r[4], r[5]};
    for (s32 k = 0; k < 3; k++) {
        wk->pos[k] = from[k];
        wk->acc[k] = to[k];
        wk->spd[k] = (to[k] - from[k]) / 10.0f;
    }
    wk->rot[1] = wk->facing == 0 ? 0x8000 : 0;
    wk->timer = PIC_TEAM_TIME;
}

static void pic_one_init(Work* wk)
{
    wk->model = dm00_obj(108);
    ef_scale_set(wk, 2.0f, 2.0f, 1.0f);
    const f32 s = wk->facing == 0 ? 1.0f : -1.0f;
    wk->pos[0] = 47.0f * s;
    wk->pos[1] = -70.0f;
    wk->pos[2] = -200.0f;
    wk->acc[0] = 150.0f * s;
    wk->spd[0] = (150.0f * s - 47.0f * s) / 15.0f;
    wk->spd[1] = 4.6666665f;
    wk->rot[1] = wk->facing == 0 ? 0x8000 : 0;
    wk->timer = PIC_ONE_TIME;
}

static void pic_team_move(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        for (s32 k = 0; k < 3; k++) wk->pos[k] += wk->spd[k];
        wk->scale[0] -= 0.1f;
        wk->scale[1] -= 0.1f;
        if (wk->timer-- == 1) {
            wk->routine_no[1] = 1;
            wk->scale[0] = wk->scale[1] = 1.0f;
            for (s32 k = 0; k < 3; k++) wk->pos[k] = wk->acc[k];
        }
    }
    if (wk->routine_no[1] != 0 && vs_sys_work.freeze == 0) {
        wk->disp_on = 0;
        wk->routine_no[0] = PIC_END;
    }
}

static void pic_one_move(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        wk->pos[0] += wk->spd[0];
        wk->pos[1] += wk->spd[1];
        wk->scale[0] -= 0.06666667f;
        wk->scale[1] -= 0.06666667f;
        if (wk->timer-- <= 1) {
            wk->routine_no[1] = 1;
            wk->spd[0] /= 20.0f;
            wk->timer = 4;
        }
        return; /* the freeze does not end the slide */
    }
    if (--wk->timer <= 0) {
        wk->pos[0] += wk->spd[0];
        wk->timer = 4;
    }
    if (vs_sys_work.freeze == 0) {
        wk->disp_on = 0;
        wk->routine_no[0] = PIC_END;
    }
}

static void pl_pic_main(Work* wk)
{
    PlayerWork* p = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    switch (wk->routine_no[0]) {
    case PIC_INIT:
        wk->disp_on = 1;
        wk->disp_flags = PIC_DISP;
        if (wk->param)
            pic_team_init(wk, p);
        else
            pic_one_init(wk);
        wk->routine_no[0] = PIC_MOVE;
        [[fallthrough]];
    case PIC_MOVE:
        if (wk->param)
            pic_team_move(wk);
        else
            pic_one_move(wk);
        return;
    case PIC_END:
        wk->disp_on = 0;
        wk->routine_no[0] = PIC_FREE;
        return;
    default:
        wk->owner = nullptr;
        wk->parent = nullptr;
        work_free(wk);
        return;
    }
}

void pl_pic_set(void*, PlayerWork* p, s32 all)
{
    if (!p || Sys->phase == 64 || (p->status & PIC_HIDDEN_BITS)) return;
    u8 a = (u8)all;
    s32 cnt = 1;
    if (a && p->team_cnt != 1) {
        for (s32 i = 0; i < 3; i++) pl_pic_send2();
        cnt = 3;
    } else {
        pl_pic_send();
        a = 0;
    }
    s32 n = 0;
    for (s32 i = 0; i < cnt; i++) {
        PlayerWork* m = cnt == 1 ? p : team_at(p->side, i);
        if (!m) continue;
        if (cnt != 1 && !(p->gattai_bits & (1u << ((m->slot / 2) & 7)))) continue;
        Work* wk = ef_work_get(PIC_LIST, pl_pic_main);
        if (!wk) continue;
        wk->be_flag = 1;
        wk->owner = p;
        wk->parent = m;
        wk->side = p->side;
        wk->facing = p->facing;
        wk->kind = m->kind;
        wk->param = a;
        wk->param2 = (u8)n++;
        wk->dir = m->team_pos;
        wk->pl_slot = m->slot;
        wk->obj_id = PIC_ID;
    }
}
} /* namespace GAME_NS */
