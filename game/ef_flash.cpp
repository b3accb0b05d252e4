/* The hit flash and the burst mark (two widening rings over a contact), the clash where two
   attacks meet, and the puffs that rise over a character that gains a power-up or is
   healed. */
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/sound.h"

namespace GAME_NS {
// Runs three kinds of effect as small step machines on pool records. A flash or burst master draws
// nothing of its own: it counts frames and drops two rings at its place, which grow and free
// themselves. A clash is six separate records sharing one routine, told apart by param and started
// by staggered delays, and a puff group is three records following their owner through a jump
// table. In both tables routine_no[0] picks the step, and a step that falls into the next one in
// the same call must advance that byte first. The burst also keeps the match record's hit-mark
// count level, adding one at creation and taking it off at its end.
enum {
    HIT_FLASH_LIST = 7,
    CLASH_LIST = 8,
    PUFF_LIST = 7,
    PUFF_KINDS = 6,
};

static const f32 _hit_ring_scale[3] = {1.0f, 1.0f, 1.0f};
static const f32 _clash0_fade_tbl[14] = {0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0, 0, 0};
static const f32 _clash_fade_tbl[7] = {0, 0.5f, 1, 1, 0.5f, 0, 0};
static const f32 _clash5_fade_tbl[15] = {0, 0.25f, 0.5f, 0.75f, 1,    1,     1, 1,
                                         1, 1,     1,    0.75f, 0.5f, 0.25f, 0};
static const s32 _clash5_rot_tbl[2] = {40960, 57345};
static const u16 _puff_obj_tbl[PUFF_KINDS] = {214, 215, 216, 217, 218, 219};
static const u8 _puff_voice_tbl[PUFF_KINDS] = {29, 28, 27, 30, 26, 29};

static void pos_set(Work* wk, const f32* pos)
{
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
}

/* ---- hit flash and burst mark ---- */
static void flash_ring_move(Work* wk)
{
    // From 1.0 the ring grows 0.8 a call: after ten calls it is at 9.0, and the eleventh frees it.
    for (int i = 0; i < 3; i++) wk->scale[i] += 0.8f;
    if (wk->timer > 9) {
        work_free(wk);
        return;
    }
    wk->timer++;
}

/* Ring 0 or 1 at the master's place, on list. */
static void flash_ring_set(const Work* m, s32 n, u8 list)
{
    // The ring copies the master's place and keeps no link to it, so the master may be freed right
    // after making it.
    Work* wk = ef_work_get(list, flash_ring_move);
    if (!wk) return;
    wk->model = efky_obj(n == 0 ? 23 : 24);
    wk->disp_flags = n == 0 ? 0x199 : 0x191;
    wk->rot[2] = n == 0 ? 5461 : 0;
    wk->disp_on = 1;
    ef_scale_set(wk, _hit_ring_scale[0], _hit_ring_scale[1], _hit_ring_scale[2]);
    pos_set(wk, m->pos);
}

/* 1 when the master's life is over (it frees itself after making its last ring). */
static bool flash_master_step(Work* wk)
{
    // param3 holds the master's list, so rings join the same one. Counting from 0, ring 0 comes on
    // call 3 and ring 1 on call 11, the call that also returns true; the ring test must therefore
    // stay ahead of the end test.
    if (wk->timer == 2) flash_ring_set(wk, 0, wk->param3);
    if (wk->timer == 10) flash_ring_set(wk, 1, wk->param3);
    if (wk->timer > 9) return true;
    wk->timer++;
    return false;
}

static void hit_flash_main(Work* wk)
{
    if (flash_master_step(wk)) work_free(wk);
}

static void hit_burst_main(Work* wk)
{
    if (!flash_master_step(wk)) return;
    // Pairs with the count added in hit_burst_set. Another way of freeing this record would have
    // to take the count off too.
    hit_mark_cnt_add(-1);
    work_free(wk);
}

static Work* flash_master_get(const f32* pos, u8 list, WorkFn* routine)
{
    Work* wk = ef_work_get(list, routine);
    if (!wk) return nullptr;
    wk->param3 = list;
    pos_set(wk, pos);
    return wk;
}

Work* hit_flash_set(const f32* pos)
{
    return flash_master_get(pos, HIT_FLASH_LIST, hit_flash_main);
}

// The second argument is ignored. The count rises only when a record was obtained, since without
// one no routine would lower it again.
Work* hit_burst_set(const f32* pos, s32, u8 list)
{
    Work* wk = flash_master_get(pos, list, hit_burst_main);
    if (wk) hit_mark_cnt_add(1);
    return wk;
}

/* ---- clash ---- */
/* Routine byte 0: start or wait, move, hide, end; byte 1 the move's index. */
static void clash_move(Work* wk);

static void clash_wait(Work* wk)
{
    // Delays 0 and 1 both start the move on the first call, as the count is lowered before it is
    // tested; delay 5 starts it on the fifth.
    if (wk->lw[0] > 0) wk->lw[0]--;
    if (wk->lw[0] > 0) return;
    // Advance first: clash_move raises the same byte at its last step, and the hide step must come
    // after it.
    wk->routine_no[0]++;
    clash_move(wk);
}

static void clash_hide(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[0]++;
}

static void clash_end(Work* wk)
{
    work_free(wk);
}

/* param: the part (0 clash 0, 1-4 clash 1-4, 5 the ring). */
static void clash_move(Work* wk)
{
    // Indexes the part's fade table, and n must equal that table's length. On step n the routine
    // byte moves on, so the index does not pass the end.
    const u8 i = wk->routine_no[1];
    s32 n;
    if (wk->param == 0) {
        wk->scale[0] -= 0.03846154f;
        wk->scale[1] -= 0.03846154f;
        wk->rot[2] += 840;
        ef_fade_set(wk, _clash0_fade_tbl[i]);
        n = 14;
    } else if (wk->param == 5) {
        wk->scale[0] += 0.35714287f;
        wk->scale[1] += 0.35714287f;
        ef_fade_set(wk, _clash5_fade_tbl[i]);
        n = 15;
    } else {
        wk->rot[2] += 759;
        ef_fade_set(wk, _clash_fade_tbl[i]);
        n = 7;
    }
    if (++wk->routine_no[1] >= n) wk->routine_no[0]++;
}

static void (*const _clash_jmp[])(Work*) = {
    clash_wait, /* 0 start or wait */
    clash_move, /* 1 */
    clash_hide, /* 2 */
    clash_end,  /* 3 */
};

static void clash_main(Work* wk)
{
    // The mask keeps the index within the four entries.
    _clash_jmp[wk->routine_no[0] & 3](wk);
}

struct ClashPart {
    u16 model;
    u16 flags;
    s8 delay;
    s32 rot_z;
};
// Delays are in calls. Clash 0 starts on call 1, parts 1 to 3 on calls 2 to 4, and part 4 and the
// ring together on call 5.
static const ClashPart _clash_part_tbl[6] = {
    {31, 0x419, 0, 0},    /* clash 0 */
    {34, 0x409, 2, 0},    /* clash 1 */
    {35, 0x409, 3, 910},  /* clash 2 */
    {36, 0x409, 4, 1820}, /* clash 3 */
    {37, 0x409, 5, 1820}, /* clash 4 */
    {39, 0x515, 5, 0},    /* the ring */
};

// The parts are independent, so a refused one leaves the rest running. Bit 0 of dir alone picks
// the ring's turn.
void clash_ef_set(const f32* pos, s32 dir)
{
    for (s32 k = 0; k < 6; k++) {
        const ClashPart& c = _clash_part_tbl[k];
        Work* wk = ef_work_get(CLASH_LIST, clash_main);
        if (!wk) continue;
        wk->param = (u8)k;
        wk->model = efky_obj(c.model);
        wk->disp_flags = c.flags;
        wk->disp_on = 1;
        wk->lw[0] = c.delay;
        wk->rot[2] = c.rot_z;
        pos_set(wk, pos);
        // Fade 0 keeps the colours at nothing while a part waits, as disp_on is already set.
        ef_fade_set(wk, 0.0f);
        if (k == 0) ef_scale_set(wk, 1.0f, 1.0f, 0.0f);
        if (k == 5) {
            ef_scale_set(wk, 1.0f, 1.0f, 1.0f);
            wk->rot[1] = _clash5_rot_tbl[dir & 1];
        }
    }
}

/* ---- puffs ---- */
static void puff_grow(Work* wk);

static void puff_wait(Work* wk)
{
    if (wk->timer2 > 0) {
        wk->timer2--;
        return;
    }
    // The first puff alone asks for the voice, so a group of three sounds once.
    if (wk->param3 == 0) na_req(_puff_voice_tbl[wk->param]);
    wk->disp_on = 1;
    wk->scale[0] = 1.0f;
    wk->timer2 = 10;
    wk->routine_no[0]++;
    puff_grow(wk);
}

static void puff_grow(Work* wk)
{
    // Nine calls add 0.15 and the tenth sets 1.5 outright, so the end height does not depend on
    // the sum. puff_shrink works the same way down to 1.0.
    if (--wk->timer2 > 0) {
        wk->scale[1] += 0.15f;
        return;
    }
    wk->scale[0] = 1.0f;
    wk->scale[1] = 1.5f;
    wk->timer2 = 10;
    wk->routine_no[0]++;
}

static void puff_shrink(Work* wk)
{
    if (--wk->timer2 > 0) {
        wk->scale[1] -= 0.05f;
        return;
    }
    wk->scale[0] = 1.0f;
    wk->scale[1] = 1.0f;
    wk->timer2 = 40;
    wk->routine_no[0]++;
}

static void puff_stay(Work* wk)
{
    // Puffs 1 and 2 end here; puff 0 waits out its 40 calls and goes on to puff_fade.
    if (wk->param3 != 0) {
        work_free(wk);
        return;
    }
    if (--wk->timer2 > 0) return;
    wk->timer2 = 4;
    wk->routine_no[0]++;
}

static void puff_fade(Work* wk)
{
    if (--wk->timer2 <= 0) {
        work_free(wk);
        return;
    }
    // Three calls widen and flatten the puff from 1.0 by 1.0 to 1.75 by 0.25; the fourth frees it.
    wk->scale[0] += 0.25f;
    wk->scale[1] -= 0.25f;
}

static void (*const _puff_jmp[])(Work*) = {
    puff_wait,   /* 0 */
    puff_grow,   /* 1 */
    puff_shrink, /* 2 */
    puff_stay,   /* 3 */
    puff_fade,   /* 4 */
};

/* The puff's height over its owner's origin, from the owner's box and y scale. */
static f32 puff_height(const Work* o)
{
    // Up to 80 the whole box height counts plus 30: 70 at scale 1 gives 180. Above 80 the height
    // comes from the box's span: 100 over a bottom of 0 gives 20 x 4.285714, about 85.7.
    const s32 h = o->box_top;
    const f32 s = o->scale[1];
    if (h <= 80) return (f32)h * s * 2.142857f + 30.0f;
    return (f32)((h - o->box_bottom) / 5) * s * 4.285714f;
}

static void puff_main(Work* wk)
{
    const Work* o = wk->owner;
    // Tested before the owner is read, so the puff ends with its owner.
    if (!o || !o->be_flag) {
        work_free(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + puff_height(o);
    _puff_jmp[wk->routine_no[0] % 5](wk);
}

Work* puff_set(Work* obj, s32 kind)
{
    if (!obj || kind < 0 || kind >= PUFF_KINDS) return nullptr;
    Work* last = nullptr;
    for (s32 i = 0; i < 3; i++) {
        Work* wk = ef_work_get(PUFF_LIST, puff_main);
        // A refusal stops the group, yet puffs already made stay and the last of them is returned.
        // Null means none was made.
        if (!wk) break;
        wk->disp_flags = 0x11;
        pos_set(wk, obj->pos);
        wk->model = efky_obj(_puff_obj_tbl[kind]);
        wk->owner = obj;
        wk->param = (u8)kind;
        wk->param3 = (u8)i;
        // Waits of 0, 2 and 4 calls stagger the three; disp_on is left for puff_wait to set.
        wk->timer2 = (s16)(2 * i);
        last = wk;
    }
    return last;
}

Work* puff_ef_set(Work* obj, s32 kind)
{
    return puff_set(obj, kind);
}
} /* namespace GAME_NS */
