/* Character 0x09's ice beam: an unseen root ahead of the owner that grows the beam by one
   segment a frame up to eleven, a base piece at the root and a tip piece at the beam's end.
   The first segment to make contact, or (the diagonal air beam) to reach the floor, stops
   the beam there; it hits up to six times in all. Everything fades when the owner's beam
   animation turns to its end and goes when the owner plays another. The segments and end
   pieces follow the root while it lives. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl09.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl09 {
/* A segment's or end piece's own words: its root. The root's: its colour step. */
struct BeamWords {         /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ ChrLink root;
};
static_assert(sizeof(BeamWords) == 12 && offsetof(BeamWords, root) == 4);

enum { ROOT = 0, SEGMENT = 1, BASE = 2, TIP = 3 };
enum { SEGMENTS = 11, HITS = 6, VARIANTS = 4 };
/* The owner's beam animations: 6-9 the beams, 10-13 their ends. */
enum { BEAM_FIRST = 6, BEAM_LAST = 9, BEAM_END_LAST = 13 };

/* By variant (0 ground light, 1 ground heavy, 2 air heavy, 3 air light): the root from the
   owner, the step of a segment, design units; the animations of set 21. */
static const s16 shl09_03_pos[VARIANTS][2] = {{-73, 64}, {-43, 104}, {-66, 44}, {-91, 88}};
static const s16 shl09_03_step[VARIANTS][2] = {{31, 0}, {23, 17}, {23, -17}, {31, 0}};
static const u8 shl09_03_beam_char[VARIANTS] = {17, 22, 27, 17};
static const u8 shl09_03_root_char[VARIANTS] = {18, 23, 28, 18};
static const u8 shl09_03_tip_char[VARIANTS] = {14, 19, 24, 14};
/* Then, for the last segment shown, the second row. */
static const u8 shl09_03_part_char[2][VARIANTS] = {{16, 21, 26, 16}, {15, 20, 25, 15}};
static const u8 shl09_03_near_char[2][VARIANTS] = {{29, 30, 31, 29}, {15, 20, 25, 15}};

static void root_init(Work* wk);
static void root_move(Work* wk);
static void seg_init(Work* wk);
static void seg_move(Work* wk);
static void end_init(Work* wk);
static void end_move(Work* wk);
static void beam_end(Work* wk);
static void (*const shl09_03_init_jmp[])(Work*) = {root_init, seg_init, end_init, end_init};
static void (*const shl09_03_move_jmp[])(Work*) = {root_move, seg_move, end_move, end_move};

static void beam_init(Work* wk)
{
    CHR_PICK(shl09_03_init_jmp, wk->param, chr_obj_end)(wk);
}
static void beam_move(Work* wk)
{
    CHR_PICK(shl09_03_move_jmp, wk->param, chr_obj_end)(wk);
}
static void (*const shl09_03_jmp[])(Work*) = {
    beam_init,    /* 0 */
    beam_move,    /* 1 */
    beam_end,     /* 2 */
    chr_obj_free, /* 3 */
};

Work* shl09_03_set(PlayerWork* p, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl09_03_main, OBJ_SHL09_03, ROOT);
    if (wk) wk->param2 = (u8)(variant & 3);
    return wk;
}

void shl09_03_main(Work* wk)
{
    CHR_PICK(shl09_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* The root's length (routine byte 2), stop segment (byte 3, 0 none), hits left (timer2). */
static u8 reach(const Work* root)
{
    return root->routine_no[3] ? root->routine_no[3] : root->routine_no[2];
}

static void root_pos(Work* wk)
{
    const Work* o = wk->owner;
    const s16* at = shl09_03_pos[wk->param2];
    const f32 x = at[0] * 1.6666666f;
    wk->pos[0] = o->pos[0] + (wk->facing ? -x : x);
    wk->pos[1] = o->pos[1] + at[1] * 2.142857f;
    wk->pos[2] = o->pos[2];
}
/* Segment or end piece n steps from the root. */
static void step_pos(Work* wk, const Work* root, u32 n)
{
    const s16* st = shl09_03_step[wk->param2];
    const f32 x = st[0] * 1.6666666f * (f32)n;
    wk->pos[0] = root->pos[0] + (wk->facing ? x : -x);
    wk->pos[1] = root->pos[1] + st[1] * 2.142857f * (f32)n;
    wk->pos[2] = root->pos[2];
}

static s32 owner_beam(const Work* wk, u8 last)
{
    const Work* o = wk->owner;
    return o->anim_set == PL09_SET_SPEC && o->anim_no >= BEAM_FIRST && o->anim_no <= last;
}

static void child_set(Work* root, u8 kind, u8 index)
{
    Work* wk = chr_obj_set(root->owner, root, 1, 2, shl09_03_main, OBJ_SHL09_03, kind);
    if (!wk) return;
    wk->param2 = root->param2;
    wk->param3 = index;
    chr_link_set(&chr_lw<BeamWords>(wk)->root, root);
}

/* Every second frame the next of four shades in the owner's palette row 2. */
static void colour_step(Work* wk)
{
    wk->wb[1] ^= 1;
    if (wk->wb[1]) return;
    wk->wb[0] = (u8)((wk->wb[0] + 1) & 3);
    ef_color_set(wk, 2, wk->wb[0] + wk->col_no * 4, 1);
}

static void root_init(Work* wk)
{
    chr_obj_init(wk);
    wk->col_no = wk->owner->col_no;
    wk->disp_on = 0;
    wk->timer2 = HITS;
    root_pos(wk);
    wk->prio_bucket = 11;
    wk->hit_class[0] = wk->hit_class[1] = 0;
    wk->timer = 1;
    wk->routine_no[2] = 1;
    wk->routine_no[3] = 0;
    wk->wb[0] = wk->wb[1] = 0;
    pl_char_set(wk, PL09_SET_SPEC, shl09_03_beam_char[wk->param2]);
    /* Each right after the root: the segments in index order, then the end pieces. */
    child_set(wk, TIP, 0);
    child_set(wk, BASE, 0);
    for (u8 n = SEGMENTS; n >= 1; n--) child_set(wk, SEGMENT, n);
    colour_step(wk);
    pl_voice_req(wk, 30);
}

static void root_move(Work* wk)
{
    colour_step(wk);
    if (wk->routine_no[1]) {
        root_pos(wk);
        if (pl_char_move(wk) & 0x80) beam_end(wk);
        return;
    }
    if (!owner_beam(wk, BEAM_END_LAST)) {
        beam_end(wk);
        return;
    }
    if (wk->owner->anim_no > BEAM_LAST) wk->routine_no[1] = 1;
    wk->routine_no[3] = 0;
    root_pos(wk);
    if (wk->routine_no[2] < SEGMENTS) wk->routine_no[2]++;
}

/* Shown within the beam's reach; the last one shown its end picture. */
static void seg_picture(Work* wk, const Work* root)
{
    const u8 n = wk->param3, r = reach(root);
    wk->disp_on = n <= r;
    const u8 row = n == r ? 1 : 0;
    const u8 no =
        n == 1 ? shl09_03_near_char[row][wk->param2] : shl09_03_part_char[row][wk->param2];
    if (wk->anim_set != PL09_SET_SPEC || wk->anim_no != no) pl_char_set(wk, PL09_SET_SPEC, no);
}

static void seg_init(Work* wk)
{
    const Work* root = chr_link_get(&chr_lw<BeamWords>(wk)->root);
    if (!root) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, (u8)(PL09_ATCK_BEAM + wk->param2));
    step_pos(wk, root, wk->param3);
    wk->anim_set = 0xFF;
    seg_picture(wk, root);
}

static void seg_move(Work* wk)
{
    Work* root = chr_link_get(&chr_lw<BeamWords>(wk)->root);
    if (!root) {
        beam_end(wk);
        return;
    }
    const u8 n = wk->param3;
    if (wk->routine_no[1]) {
        step_pos(wk, root, n);
        if (pl_char_move(wk) & 0x80) beam_end(wk);
        return;
    }
    if (!owner_beam(wk, BEAM_END_LAST)) {
        beam_end(wk);
        return;
    }
    if (wk->owner->anim_no > BEAM_LAST) {
        wk->routine_no[1] = 1;
        pl_voice_req(wk, 43);
    }
    if (wk->hit_flag && root->routine_no[3] == 0) {
        root->routine_no[3] = n;
        if (root->timer2 > 1) {
            root->timer2--;
            chr_arm(wk, (u8)(PL09_ATCK_BEAM + wk->param2));
        }
    }
    const PlayerWork* o = chr_owner(wk);
    if (o && wk->pos[1] <= o->floor_y && root->routine_no[3] == 0 && n <= root->routine_no[2])
        root->routine_no[3] = n;
    step_pos(wk, root, n);
    seg_picture(wk, root);
    const u8 stop = root->routine_no[3];
    if ((stop == 0 || stop == n) && n <= root->routine_no[2] && root->timer2 > 0) hit_work_set(wk);
}

static void end_pos(Work* wk, const Work* root)
{
    if (wk->param == BASE)
        step_pos(wk, root, 0);
    else
        step_pos(wk, root, reach(root));
}

static void end_init(Work* wk)
{
    const Work* root = chr_link_get(&chr_lw<BeamWords>(wk)->root);
    if (!root) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->prio_bucket = 10;
    wk->hit_class[0] = wk->hit_class[1] = 0;
    end_pos(wk, root);
    const u8 v = wk->param2;
    pl_char_set(wk, PL09_SET_SPEC,
                wk->param == BASE ? shl09_03_root_char[v] : shl09_03_tip_char[v]);
}

static void end_move(Work* wk)
{
    const Work* root = chr_link_get(&chr_lw<BeamWords>(wk)->root);
    if (!root || !owner_beam(wk, BEAM_LAST)) {
        beam_end(wk);
        return;
    }
    end_pos(wk, root);
    pl_char_move(wk);
}

/* Hidden now, returned to the pool the next frame. */
static void beam_end(Work* wk)
{
    if (wk->routine_no[0] < 2) {
        wk->routine_no[0] = 2;
        wk->disp_on = 0;
        return;
    }
    chr_obj_end(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
