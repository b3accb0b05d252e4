/* Character 0x09's throw frost: an unseen tint on the victim of a punch or air throw that
   gives it the frozen palette while it is thrown or damaged and sprinkles ten sparks on it
   in its first ten frames; the sparks sit on the victim and fade once it is free. An element
   status on the victim ends the tint and its sparks at once, its palette left as the status
   sets it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl09.h"
#include "game/obj_sub.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
namespace pl09 {
/* A spark's own words: its place on the victim. */
struct SparkWords {        /* 8 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ s16 x, y;      /* design units from the victim */
};
static_assert(sizeof(SparkWords) == 8 && offsetof(SparkWords, x) == 4);

enum { TINT = 0, SPARKS = 10, FROST_PAL = 7 };

Work* pls09_05_set(PlayerWork* p)
{
    Work* v = p->catch_partner;
    if (!v) return nullptr;
    Work* wk = chr_obj_set(v, nullptr, 3, 0, pls09_05_main, OBJ_PLS09_05, TINT);
    if (!wk) return nullptr;
    wk->kind = p->kind;
    wk->parent = p; /* the thrower, whose drawing state the tint takes */
    return wk;
}

static bool held(const PlayerWork* v)
{
    return v->routine_no[1] == 2 || v->routine_no[1] == 3;
}

static void tint_first(Work* wk)
{
    const Work* t = wk->parent;
    wk->routine_no[0] = 1;
    memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
           reinterpret_cast<const u8*>(t) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->disp_on = 1;
    wk->side = t->side;
    wk->kind = t->kind;
    wk->pl_slot = t->pl_slot;
    for (int i = 0; i < 3; i++) {
        wk->scale[i] = t->scale[i];
        wk->pos[i] = t->pos[i];
    }
    wk->prio_bucket = t->prio_bucket;
    wk->sort_key = -1;
    wk->timer2 = SPARKS;
}

static void spark_set(Work* tint, PlayerWork* v)
{
    Work* wk =
        chr_obj_set(v, tint, 3, 0, pls09_05_main, OBJ_PLS09_05, (u8)((Sys->game_frame & 3) + 1));
    if (!wk) return;
    /* The sparks are the thrower's pictures: they take the tint's drawing state. */
    memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
           reinterpret_cast<const u8*>(tint) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->kind = tint->kind;
    SparkWords* s = chr_lw<SparkWords>(wk);
    s->x = (s16)((s32)(Rnd() & 63) - 32);
    s->y = (s16)(64 - (s32)(Rnd() & 63));
}

static void tint(Work* wk)
{
    PlayerWork* v = chr_owner(wk);
    if (!v) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 0;
    wk->prio_bucket = v->prio_bucket;
    if (wk->routine_no[0] == 0) {
        tint_first(wk);
        return;
    }
    if (v->elem_now) {
        chr_obj_end(wk);
        return;
    }
    if (!held(v)) {
        pl_color_set(v, 1);
        chr_obj_end(wk);
        return;
    }
    pl_color_set(v, FROST_PAL);
    if (wk->timer2) {
        spark_set(wk, v);
        wk->timer2--;
    }
}

static void spark(Work* wk)
{
    const PlayerWork* v = chr_owner(wk);
    if (!v) {
        chr_obj_end(wk);
        return;
    }
    const SparkWords* s = chr_lw<SparkWords>(wk);
    if (wk->routine_no[0] == 0) {
        wk->routine_no[0] = 1;
        wk->sort_key = -1;
        ef_char_set(wk, PL09_SET_EF, PL09_EF_SPARK + (wk->param - 1u));
        wk->disp_on = 0;
        wk->facing = v->facing;
        return;
    }
    wk->prio_bucket = v->prio_bucket;
    if (wk->routine_no[1]) {
        if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    if (v->elem_now) {
        chr_obj_end(wk);
        return;
    }
    if (!held(v)) {
        wk->routine_no[1] = 1;
        ef_char_set(wk, PL09_SET_EF, PL09_EF_FADE);
        return;
    }
    const f32 x = s->x * 1.6666666f;
    wk->disp_on = 1;
    wk->pos[0] = v->pos[0] + (wk->facing ? -x : x);
    wk->pos[1] = v->pos[1] + s->y * 2.142857f;
    wk->pos[2] = v->pos[2];
    ef_char_move(wk);
}

/* Past its end (routine byte 0 above 1) the record is only hidden. */
void pls09_05_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_free(wk);
        return;
    }
    if (wk->param == TINT)
        tint(wk);
    else
        spark(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
