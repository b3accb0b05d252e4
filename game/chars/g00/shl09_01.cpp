/* Character 0x09's hail: two unseen generators that each drop an icicle every third frame
   while the owner's hail keeps falling, and the icicles, which fly down ahead of the owner
   for 35 frames or until a contact or a strike, registering every eighth frame; one in 256
   cannot hit. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl09.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl09 {
enum { GENERATOR = 0, ICICLE = 1 };
enum { GEN_EVERY = 3, ICICLE_LIFE = 35, KEEP_PHASE = 3 };

static void gen_init(Work* wk);
static void gen_move(Work* wk);
static void icicle_init(Work* wk);
static void icicle_move(Work* wk);
static void icicle_end(Work* wk);
static void (*const shl09_01_gen_jmp[])(Work*) = {
    gen_init,     /* 0 */
    gen_move,     /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};
static void (*const shl09_01_icicle_jmp[])(Work*) = {
    icicle_init,  /* 0 */
    icicle_move,  /* 1 */
    icicle_end,   /* 2 */
    chr_obj_free, /* 3 */
};

/* By Rnd & 3: where an icicle starts, x (ahead of the owner) and y, in design units. */
static const s16 shl09_01_ofs[4][2] = {{14, 97}, {6, 84}, {27, 74}, {18, 94}};
/* The icicles' x speed, ahead of the owner. */
static const f32 shl09_01_spd = 16.666666f;
/* By Rnd & 7: the icicles' y speed. */
static const f32 shl09_01_spd_y[8] = {8.571428f,  5.3571424f, 2.142857f,  -1.0714285f,
                                      -4.285714f, -7.5f,      -9.642857f, -10.714285f};

Work* shl09_01_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (int k = 0; k < 2; k++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 0, shl09_01_main, OBJ_SHL09_01, GENERATOR);
        if (!wk) return nullptr;
        last = wk;
    }
    return last;
}

void shl09_01_main(Work* wk)
{
    if (wk->param == GENERATOR)
        CHR_PICK(shl09_01_gen_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else
        CHR_PICK(shl09_01_icicle_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void gen_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->timer2 = GEN_EVERY;
    gen_move(wk);
}

static void gen_move(Work* wk)
{
    const Work* o = wk->owner;
    if (o->routine_no[2] > KEEP_PHASE || !chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (--wk->timer2 > 0) return;
    wk->timer2 = GEN_EVERY;
    chr_obj_set(wk->owner, wk, 1, 0, shl09_01_main, OBJ_SHL09_01, ICICLE);
}

static void icicle_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->timer2 = ICICLE_LIFE;
    if (Rnd()) {
        chr_arm(wk, (Rnd() & 3) == 0 ? PL09_ATCK_ICICLE : PL09_ATCK_ICICLE + 1);
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
    } else {
        wk->hit_class[0] = wk->hit_class[1] = 0;
    }
    const s16* ofs = shl09_01_ofs[Rnd() & 3];
    const f32 x = ofs[0] * 1.6666666f;
    wk->pos[0] = o->pos[0] + (wk->facing ? x : -x);
    wk->pos[1] = o->pos[1] + ofs[1] * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = wk->facing ? shl09_01_spd : -shl09_01_spd;
    wk->spd[1] = shl09_01_spd_y[Rnd() & 7];
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->param2 = Rnd() & 7; /* the registering phase */
    chr_char_set2(wk, PL09_SET_HYPER, PL09_HY_ICICLE, Rnd() % 3);
    icicle_move(wk);
}

static void icicle_move(Work* wk)
{
    if (!wk->hit_flag && !wk->struck && wk->timer2-- >= 2) {
        chr_motion(wk);
        wk->param2 = (wk->param2 + 1) & 7;
        if (wk->param2 == 0) hit_work_set(wk);
        return;
    }
    wk->routine_no[0] = 2;
    pl_char_set(wk, PL09_SET_HYPER, PL09_HY_ICICLE_END);
}

static void icicle_end(Work* wk)
{
    chr_motion(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
