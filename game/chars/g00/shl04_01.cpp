/* Character 0x04's judgement shot (kind 0) and the magic's three homing shots (1-3): each
   flies down and forward until it reaches the height above the floor, hits or runs out of
   time, then waits shown and still before it ends. A magic shot that connected cleanly with
   a fighter tells its player (its hit_flag, its parent the fighter hit). */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl04 {
static void shl04_01_init(Work* wk);
static void shl04_01_move(Work* wk);
static void (*const shl04_01_jmp[])(Work*) = {
    shl04_01_init, /* 0 */
    shl04_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

static const PlayerWork* owner_of(const Work* wk)
{
    return static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
}

/* Ahead of and above the player. */
static void shot_place(Work* wk)
{
    const PlayerWork* p = owner_of(wk);
    wk->pos[0] = p->pos[0] + chr_fwd(p, 160.0f);
    wk->pos[1] = p->pos[1] + (wk->param == SHOT_JUDGEMENT ? 154.28571f : 205.71428f);
}

Work* shl04_01_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl04_01_main, OBJ_SHL04_01, (u8)kind);
    if (wk) shot_place(wk);
    return wk;
}

void shl04_01_main(Work* wk)
{
    CHR_PICK(shl04_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl04_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->timer = 96;
    shot_place(wk);
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    const PlayerWork* p = owner_of(wk);
    const u8 kind = wk->param;
    const bool fast = kind == 2 || kind == 3;
    wk->spd[0] = chr_fwd(p, fast ? 8.333333f : 4.1666665f);
    wk->spd[1] = fast ? -4.285714f : -2.6785712f;
    if (kind == SHOT_JUDGEMENT) {
        chr_arm(wk, (u8)(PL04_ATCK_JUDGEMENT + chr_sw_lv(wk)));
        pl_char_set(wk, PL04_SET_SPEC, PL04_SP_JUDGEMENT_SHOT + chr_sw_lv(wk));
    } else {
        const u8 k = kind <= 3 ? kind : 1; /* a kind past the magic's three flies as its first */
        chr_arm(wk, (u8)(PL04_ATCK_MAGIC_SHOT + k));
        pl_char_set(wk, PL04_SET_HYPER, PL04_HY_MAGIC_SHOT + k);
    }
    shl04_01_move(wk);
}

/* A clean contact (no bit but the hit's own) with a work of list 0, a fighter. */
static void shot_report(Work* wk)
{
    if (wk->param == SHOT_JUDGEMENT || !wk->hit_flag || (wk->hit_flag & 0x7F)) return;
    const HitWork* h = hit_w(wk);
    Work* at = h ? static_cast<Work*>(h->hit_wk) : nullptr;
    if (!at || at->list_no != 0) return;
    Work* p = wk->owner;
    p->hit_flag = 0x80;
    p->parent = at;
}

static void shot_fly(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    const f32 low = owner_of(wk)->floor_y + 68.57143f;
    bool stop = false;
    if (wk->pos[1] < low) {
        wk->pos[1] = low;
        wk->timer = 0;
        stop = true;
    } else if (--wk->timer > 0 && wk->hit_flag == 0) {
        hit_work_set(wk);
    } else {
        stop = true;
    }
    if (!stop) return;
    wk->routine_no[1] = 1;
    wk->timer2 = 21;
    shot_report(wk);
}
static void shot_wait(Work* wk)
{
    if (--wk->timer2 <= 0) wk->routine_no[0]++;
}
static void (*const shl04_01_move_jmp[])(Work*) = {shot_fly, shot_wait};

static void shl04_01_move(Work* wk)
{
    CHR_PICK(shl04_01_move_jmp, wk->routine_no[1], shot_wait)(wk);
}
} /* namespace pl04 */
} /* namespace GAME_NS */
