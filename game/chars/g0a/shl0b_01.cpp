/* Character 0x0B's shield layers: two pictures over the shield in hand. While the shield
   plays a record's animation each layer takes its place from the record; otherwise the
   first layer shows the owner's frame and the second hides. They end with their owner, and a
   shield that has ended leaves them hidden until then. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0b.h"
#include "game/obj_sub.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl0b {
/* A layer's own words: the kit's, then the link to its shield. */
struct Layer { /* 12 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink shield;
};
static_assert(sizeof(Layer) == 12);
enum { LAYER_SET = PL0B_SET_LAYER };

static void shl0b_01_main(Work* wk);
static void shl0b_01_init(Work* wk);
static void shl0b_01_move(Work* wk);
static void (*const shl0b_01_jmp[])(Work*) = {
    shl0b_01_init, /* 0 */
    shl0b_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

static void make(Work* s, u8 list, u8 kind)
{
    if (free_cnt <= 1) return;
    for (u8 n = 0; n < 2; n++) {
        Work* wk = chr_obj_set(s->owner, s, list, 1, shl0b_01_main, OBJ_SHL0B_01, kind);
        if (!wk) return;
        wk->param2 = n;
        chr_link_set(&chr_lw<Layer>(wk)->shield, s);
    }
}
void shl0b_01_set(Work* s)
{
    make(s, 2, 0);
}
/* The same on list 1, marked 0x80; nothing makes them. */
void shl0b_01_set2(Work* s)
{
    make(s, 1, 0x80);
}

static void shl0b_01_main(Work* wk)
{
    if (Work* s = chr_link_get(&chr_lw<Layer>(wk)->shield)) wk->prio_bucket = s->prio_bucket;
    CHR_PICK(shl0b_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl0b_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
}

static bool dbg_hide()
{
    return dbg_flag_ck(0, 9) != 0;
}

static void shl0b_01_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    Work* s = chr_link_get(&chr_lw<Layer>(wk)->shield);
    wk->disp_on = 0;
    if (!s || local(o)->shield_req_state || !s->disp_on) return;
    const u16 key = owner_key(o);
    if (s->anim_set == PL0B_SET_SHIELD_REC) {
        const ShieldRec* r = key ? shield_rec(o, key) : nullptr;
        if (!r || !r->layers) return;
        const s8* ly = r->layer[wk->param2 & 1];
        wk->sort_key = ly[2];
        wk->pos[2] = o->pos[2];
        wk->facing = o->facing;
        wk->rot[2] = o->rot[2];
        shield_place(wk, o, r->x + ly[0], r->y + ly[1]);
        if (dbg_hide()) return;
        chr_char_set2(wk, LAYER_SET, 0, key);
        wk->disp_on = scr_in_x_ck(wk) ? 1 : 0;
        return;
    }
    if (wk->param2 & 1) return;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->facing = o->facing;
    if (dbg_hide()) return;
    chr_char_set2(wk, LAYER_SET, 1, key);
    wk->disp_on = scr_in_x_ck(wk) ? 1 : 0;
}
} /* namespace pl0b */
} /* namespace GAME_NS */
