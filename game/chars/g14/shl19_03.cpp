/* Boss form 0x19's flickering beam: a hidden master in front of the owner and up to sixteen
   segments behind it on list 1, revealed one a frame. While the owner holds its beam poses
   the beam flickers in height with the owner's timer, even and odd segments registering on
   alternate frames; a segment that connects keeps every segment from registering until its
   hit stop has run out. Then the beam flattens over 10 frames (or at once when the pose
   ended). Each segment holds its master as a link and ends with it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl19.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl19 {
enum { BEAM_SEGMENTS = 16 };

/* The master's and a segment's own words. */
struct BeamWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 revealed; /* the master's: 1-16 */
    /*0x05*/ u8 mark;     /* the master's: 0xFF while a segment waits to re-arm or it fades */
    /*0x06*/ u8 kind;     /* a segment's: 0 the root, 1 middle, 2 the tip */
    /*0x07*/ u8 hits;     /* a segment's hit count */
    /*0x08*/ ChrLink master;
};
static_assert(sizeof(BeamWords) == 16 && offsetof(BeamWords, master) == 8);
static BeamWords* bw(Work* wk)
{
    return chr_lw<BeamWords>(wk);
}

/* The master's place by the owner's frame marker, design units forward and up. */
static const s16 shl19_03_pos_tbl[6][2] = {{58, 83}, {59, 82}, {58, 83},
                                           {59, 82}, {58, 83}, {59, 82}};

static void shl19_03_child_main(Work* wk);

Work* shl19_03_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl19_03_main, OBJ_BEAM, variant);
}
/* The segments, right behind the master: a refused one leaves a shorter beam. */
static void shl19_03_child_set(Work* m)
{
    u8 n = 0;
    for (int i = 0; i < BEAM_SEGMENTS; i++) {
        Work* wk = chr_obj_set(m, m, 1, 2, shl19_03_child_main, OBJ_BEAM, 0);
        if (!wk) continue;
        wk->param3 = n++;
        chr_link_set(&bw(wk)->master, m);
    }
}
static void shl19_03_pos_set(Work* wk, const PlayerWork* o)
{
    const s16* t = CHR_ROW(shl19_03_pos_tbl, o->frame.jump);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, t[0] * 1.6666666f);
    wk->pos[1] = o->pos[1] + t[1] * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
}
static bool pose_on(const PlayerWork* o)
{
    return o->anim_set == PL19_SET_SPEC && o->anim_no >= PL19_SP_BEAM &&
           o->anim_no <= PL19_SP_BEAM_END + 1;
}

/* ---- the master ---------------------------------------------------------------------------- */

enum { M_WAIT, M_FADE };
static void fade(Work* wk, s16 t)
{
    wk->routine_no[1] = M_FADE;
    wk->timer = t;
}
static void shl19_03_move(Work* wk, PlayerWork* o)
{
    BeamWords* w = bw(wk);
    if (wk->routine_no[1] == M_WAIT) {
        if (!pose_on(o)) {
            fade(wk, 1);
        } else if (!chr_slow_hold()) {
            w->mark = 0;
            wk->scale[1] = (o->timer & 1) ? 1.0f : chr_sw_lv(wk) ? 0.65f : 0.5f;
            if (o->timer <= 0) {
                fade(wk, 10);
                wk->scale[1] = 1.0f;
            }
            if (w->revealed < BEAM_SEGMENTS) w->revealed++;
        }
    } else {
        w->mark = 0xFF;
        wk->scale[1] += (0.0f - wk->scale[1]) / static_cast<f32>(wk->timer);
        if (--wk->timer <= 0) {
            chr_obj_end(wk);
            return;
        }
    }
    shl19_03_pos_set(wk, o);
}

/* ---- a segment ----------------------------------------------------------------------------- */

static s32 shl19_03_scr_ck(const Work* wk)
{
    const f32 ext = wk->box_back * 1.6666666f;
    return wk->facing ? wk->pos[0] <= scr_work.right + ext : wk->pos[0] >= scr_work.left - ext;
}
static void shl19_03_child_main(Work* wk)
{
    BeamWords* w = bw(wk);
    Work* m = chr_link_get(&w->master);
    if (wk->routine_no[0] >= 2) {
        chr_obj_end(wk);
        return;
    }
    if (!m || m->routine_no[0] > 1 || chr_obj_ended(m)) {
        chr_obj_end(wk);
        return;
    }
    BeamWords* mw = bw(m);
    const u8 idx = wk->param3;
    const u8 s = chr_sw_lv(wk);
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->prio_bucket = m->prio_bucket;
        wk->box_top = wk->box_bottom = 16;
        wk->box_front = wk->box_back = 4;
        w->kind = idx ? 2 : 0;
        w->hits = 0;
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, static_cast<u8>(PL19_ATCK_BEAM + s));
        pl_char_set(wk, PL19_SET_BEAM, s + 2u * w->kind);
    }
    if (chr_slow_hold()) return;
    if (idx) {
        if (mw->revealed < idx) {
            wk->disp_on = 0;
            return;
        }
        if (mw->revealed > idx) w->kind = 1;
    }
    const f32 d = idx * 53.333332f;
    wk->pos[0] = m->pos[0] + (m->facing ? d : -d);
    wk->pos[1] = m->pos[1];
    wk->pos[2] = m->pos[2];
    wk->facing = m->facing;
    wk->scale[0] = m->scale[0];
    wk->scale[1] = m->scale[1];
    wk->disp_on = shl19_03_scr_ck(wk) ? 1 : 0;
    if (wk->hit_flag) {
        mw->mark = 0xFF;
        if (wk->catch_cnt) wk->catch_cnt--;
        if (wk->catch_cnt == 0) {
            w->hits++;
            chr_arm(wk, static_cast<u8>((w->hits & 1 ? PL19_ATCK_BEAM_ODD : PL19_ATCK_BEAM) + s));
        }
    }
    if (wk->disp_on) pl_char_set(wk, PL19_SET_BEAM, s + 2u * w->kind);
    if (!mw->mark && (idx & 1) == (Sys->frame_cnt & 1)) hit_work_set(wk);
}

static void shl19_03_init(Work* wk, PlayerWork*)
{
    BeamWords* w = bw(wk);
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->prio_bucket = 11;
    wk->scale[0] = wk->scale[1] = 1.0f;
    w->mark = 0;
    w->revealed = 1;
    wk->timer2 = 1;
    shl19_03_child_set(wk);
}

void shl19_03_main(Work* wk)
{
    chr_obj_run(wk, shl19_03_init, shl19_03_move, OBJ_RUN_FIGHT);
}
} /* namespace pl19 */
} /* namespace GAME_NS */
