/* Character 0x01's flame: the mecha form's breath burns in front of the fighter for a time
   by strength, each flagged frame of its animation a new hit, then fades; it tells the
   fighter through its local byte flame_end when it has gone. It ends at once, without
   fading, when the fighter leaves the breath. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl01.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl01 {
/* Its own words: the frames since its burning time ran out (0 while it burns). */
struct FlameWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 out;
    /*0x5*/ u8 pad[3];
};
static_assert(sizeof(FlameWords) == 8);

static const s16 shl01_01_time[2] = {30, 60}; /* frames, by sw_lv */
enum { SORT_FRONT = -2 };

static void shl01_01_init(Work* wk);
static void shl01_01_move(Work* wk);
static void shl01_01_end(Work* wk);
static void (*const shl01_01_jmp[])(Work*) = {
    shl01_01_init, /* 0 */
    shl01_01_move, /* 1 */
    shl01_01_end,  /* 2 */
    chr_obj_free,  /* 3 */
};

Work* shl01_01_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl01_01_main, 0x0101, 0);
    if (wk) wk->param2 = 0;
    return wk;
}

void shl01_01_main(Work* wk)
{
    CHR_PICK(shl01_01_jmp, wk->routine_no[0], shl01_01_end)(wk);
}

static void place(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + (o->facing ? 140.0f : -140.0f);
    wk->pos[1] = o->pos[1] + 177.85713f;
    wk->pos[2] = o->pos[2];
}

static void shl01_01_init(Work* wk)
{
    chr_obj_init(wk);
    place(wk);
    wk->timer = CHR_ROW(shl01_01_time, chr_sw_lv(wk));
    wk->timer2 = wk->owner->anim_no;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_lw<FlameWords>(wk)->out = 0;
    pl_char_set(wk, PL01_SET_CMD, PL01_CMD_FLAME);
    chr_arm(wk, PL01_ATCK_VODKA);
    shl01_01_move(wk);
}

static void fade(Work* wk)
{
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL01_SET_CMD, PL01_CMD_FLAME_FADE);
}

/* Past its time it registers every other frame, and fades at the first flagged frame it
   reaches, or FLAME_LIMIT frames on: a data whose flags fall only on the registering frames
   would otherwise keep it burning for good. */
static void burning(Work* wk)
{
    if (chr_sig(wk)) chr_arm(wk, PL01_ATCK_VODKA);
    if (wk->struck) {
        wk->struck = 0;
        fade(wk);
        return;
    }
    pl_char_move(wk);
    FlameWords* f = chr_lw<FlameWords>(wk);
    if (wk->timer != 0) {
        wk->timer--;
        hit_work_set(wk);
    } else {
        wk->timer = 1;
        if (f->out == 0) f->out = 1;
    }
    if (f->out == 0) return;
    if (wk->frame.flag || f->out > FLAME_LIMIT) {
        fade(wk);
        return;
    }
    f->out++;
}
static void fading(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->disp_on = 0;
    wk->routine_no[0] = 2;
}
static void (*const shl01_01_move_jmp[])(Work*) = {
    burning, /* 0 */
    fading,  /* 1 */
};

static void shl01_01_move(Work* wk)
{
    const PlayerWork* o = static_cast<const PlayerWork*>(wk->owner.get());
    if (!chr_obj_same_anim(wk) || o->act != ACT_SPECIAL) {
        wk->routine_no[0] = 2;
        return;
    }
    wk->sort_key = SORT_FRONT;
    place(wk);
    CHR_PICK(shl01_01_move_jmp, wk->routine_no[1], fading)(wk);
}

/* The one exit: the fighter learns the flame has gone. */
static void shl01_01_end(Work* wk)
{
    PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    local(o)->flame_end = 1;
    chr_obj_end(wk);
}
} /* namespace pl01 */
} /* namespace GAME_NS */
