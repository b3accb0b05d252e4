/* Boss form 0x18's pillar beam: a hidden anchor held in front of the owner and up to ten
   segments behind it on list 1, revealed one a frame from the owner outward. The anchor's
   stage (0-6, then 4-6 while the owner holds its pose) picks the segments' animations and
   sizes; when the pose ends the stage runs back down and the beam ends. A segment that
   connects keeps every segment that runs after it in that frame from registering until its
   hit stop has run out; it then re-arms, every fourth time with the heavier attack. Each
   segment holds the anchor as a link and ends with it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl18 {
enum { BEAM_SEGMENTS = 10 };

/* The anchor's and a segment's own words. */
struct BeamWords { /* 28 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s8 stage;    /* the anchor's 0-6; a segment's last started, -1 forces a start */
    /*0x05*/ u8 mode;     /* a segment's: 1, or 2 at the tip */
    /*0x06*/ u8 revealed; /* the anchor's: segments below it shown, the one at it the tip */
    /*0x07*/ u8 cycle;    /* a segment's hit cycle 0-3 */
    /*0x08*/ u8 index;    /* a segment's place, 0-9 */
    /*0x09*/ u8 mark;     /* the anchor's: 0xFF while a segment waits to re-arm */
    /*0x0A*/ u8 pad[2];
    /*0x0C*/ f32 ofs[2];     /* the anchor's offset from the owner (x toward +x at facing 1) */
    /*0x14*/ ChrLink anchor; /* a segment's anchor */
};
static_assert(sizeof(BeamWords) == 28 && offsetof(BeamWords, ofs) == 0x0C &&
              offsetof(BeamWords, anchor) == 0x14);
static BeamWords* bw(Work* wk)
{
    return chr_lw<BeamWords>(wk);
}

/* The anchor's extra shift forward by stage, design units. */
static const s16 shl18_03_ofs_tbl[8] = {0, 0, 0, 104, 96, 96, 96, 96};

static void shl18_03_c_main(Work* wk, PlayerWork* o);
static void shl18_03_p_main(Work* wk);

Work* shl18_03_set(PlayerWork* p, u8 variant, f32 ofs_x, f32 ofs_y)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl18_03_main, OBJ_BEAM, variant);
    if (!wk) return nullptr;
    wk->param2 = 0; /* the anchor */
    BeamWords* w = bw(wk);
    w->ofs[0] = p->facing ? ofs_x : -ofs_x;
    w->ofs[1] = ofs_y;
    return wk;
}

/* The segments, each right behind the anchor: a refused one is skipped, the numbers stay
   consecutive. */
static void shl18_03_set_all(Work* anchor)
{
    u8 n = 0;
    for (int i = 0; i < BEAM_SEGMENTS; i++) {
        Work* wk = chr_obj_set(anchor, anchor, 1, 2, shl18_03_main, OBJ_BEAM, anchor->param);
        if (!wk) continue;
        wk->param2 = 1; /* a segment */
        BeamWords* w = bw(wk);
        w->index = n++;
        chr_link_set(&w->anchor, anchor);
    }
}

static void shl18_03_part_pos(Work* wk, const PlayerWork* o)
{
    const BeamWords* w = bw(wk);
    const f32 fwd = CHR_ROW(shl18_03_ofs_tbl, static_cast<u8>(w->stage)) * 1.6666666f;
    wk->pos[0] = o->pos[0] + w->ofs[0] + (o->facing ? fwd : -fwd);
    wk->pos[1] = o->pos[1] + w->ofs[1];
    wk->pos[2] = o->pos[2];
}

/* ---- the anchor ---------------------------------------------------------------------------- */

enum { C_WAIT, C_FADE };

static void anchor_fade(Work* wk)
{
    wk->routine_no[1] = C_FADE;
    bw(wk)->stage = 3;
}
static void shl18_03_tick(Work* wk)
{
    BeamWords* w = bw(wk);
    if (w->revealed <= 9) w->revealed++;
    if (++w->stage > 6) w->stage = 4;
}
static void shl18_03_c_main(Work* wk, PlayerWork* o)
{
    BeamWords* w = bw(wk);
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->prio_bucket = 0;
        w->mark = 0;
        w->stage = 0;
        w->revealed = 1;
        shl18_03_part_pos(wk, o);
        shl18_03_set_all(wk);
        return;
    }
    if (wk->routine_no[1] == C_WAIT) {
        if (o->anim_set != PL18_SET_SPEC || o->anim_no != PL18_SP_PILLAR) {
            anchor_fade(wk);
        } else if (!chr_slow_hold()) {
            w->mark = 0;
            if (o->timer <= 0) anchor_fade(wk);
            shl18_03_tick(wk);
        }
    } else {
        w->mark = 0;
        if (--w->stage < 0) {
            wk->disp_on = 0;
            work_free(wk); /* freed at once: the segments see their link fail */
            return;
        }
    }
    shl18_03_part_pos(wk, o);
}

/* ---- a segment ----------------------------------------------------------------------------- */

/* The segment's animation by the anchor's stage; its size by the stage. */
static void shl18_03_anim(Work* wk, const BeamWords* a)
{
    BeamWords* w = bw(wk);
    if (w->stage == a->stage) return;
    w->stage = a->stage;
    const u32 no = static_cast<u32>(w->stage) * 3 + (w->index ? w->mode : 0);
    pl_char_set(wk, PL18_SET_BEAM, no);
    wk->scale[0] = w->stage < 3 ? 1.0f : 2.0f;
    wk->scale[1] = w->stage > 3 ? 2.0f : 1.0f;
}
/* 1 while the segment is not past the screen's edge it faces by more than its back extent. */
static s32 shl18_03_out_ck(const Work* wk)
{
    const f32 ext = wk->box_back * 1.6666666f;
    return wk->facing ? wk->pos[0] <= scr_work.right + ext : wk->pos[0] >= scr_work.left - ext;
}
static void shl18_03_p_main(Work* wk)
{
    BeamWords* w = bw(wk);
    Work* anchor = chr_link_get(&w->anchor);
    if (!anchor || anchor->routine_no[0] > 1) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    BeamWords* a = bw(anchor);
    const f32 d = w->index * 53.333332f;
    wk->pos[0] = anchor->pos[0] + (anchor->facing ? d : -d);
    wk->pos[1] = anchor->pos[1];
    wk->pos[2] = anchor->pos[2];
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        wk->prio_bucket = 11;
        wk->box_top = wk->box_bottom = wk->box_front = 16;
        wk->box_back = w->index ? 16 : 128;
        w->stage = -1;
        w->cycle = 0;
        w->mode = 1;
        chr_arm(wk, PL18_ATCK_PILLAR);
        shl18_03_anim(wk, a);
        return;
    }
    if (chr_slow_hold()) return;
    w->mode = 1;
    if (a->revealed < w->index) {
        wk->disp_on = 0;
        return;
    }
    if (a->revealed == w->index) {
        w->mode = 2;
        w->stage = -1;
    }
    wk->disp_on = shl18_03_out_ck(wk) ? 1 : 0;
    if (wk->hit_flag) {
        w->mode = 1;
        w->stage = -1;
        a->mark = 0xFF;
        if (wk->catch_cnt) wk->catch_cnt--;
        if (wk->catch_cnt == 0) {
            w->cycle = static_cast<u8>((w->cycle + 1) & 3);
            chr_arm(wk, w->cycle == 0 ? PL18_ATCK_BEAM_4TH : PL18_ATCK_PILLAR);
        }
    }
    if (wk->disp_on) shl18_03_anim(wk, a);
    if (!a->mark) hit_work_set(wk);
}

void shl18_03_main(Work* wk)
{
    if (wk->routine_no[0] >= 2) {
        if (wk->routine_no[0] == 2)
            chr_obj_end(wk);
        else
            chr_obj_free(wk);
        return;
    }
    if (wk->param2) {
        shl18_03_p_main(wk);
        return;
    }
    PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    if (chr_owner_ck(wk, OWNER_CHAR)) return; /* freed at once: the segments follow */
    shl18_03_c_main(wk, o);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
