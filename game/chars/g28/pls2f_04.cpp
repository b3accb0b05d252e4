/* Character 0x2F's element glow: a hidden parent that lives as long as the element it was made
   for and, on the player's frames that give glow points, lays a point on one of them in turn
   (element 1 on two of the six only); each point blinks on the body while its animation
   runs. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl2f {
/* The point's animation by element. */
static const u8 pls2f_04_ef_tbl[4] = {3, 1, 3, 5};
enum { PARENT = 0, POINT = 1 };

/* The glow's own words after the kit's: the element it was made for and, for a point, its
   parent and whether the player's frame was a high one when it was laid. */
struct GlowWords { /* 16 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink parent;
    /*0xC*/ u8 elem;
    /*0xD*/ u8 high;
    /*0xE*/ u8 pad[2];
};
static_assert(sizeof(GlowWords) == 16);

Work* pls2f_04_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 1, pls2f_04_main, OBJ_EF_GLOW, PARENT);
}

static void pls2f_04_mark_set(Work* par, const GlowRow* r)
{
    GlowWords* g = chr_lw<GlowWords>(par);
    const PlayerWork* p = chr_fighter(par->owner);
    if (!p) return;
    Work* wk = chr_obj_set(par->owner, par, 3, 1, pls2f_04_main, OBJ_EF_GLOW, POINT);
    if (!wk) return;
    GlowWords* m = chr_lw<GlowWords>(wk);
    chr_link_set(&m->parent, par);
    m->elem = g->elem;
    m->high = p->frame.cancel >= 32;
    const s8* pt = r->pt[par->param2 % 6];
    const f32 add = g->elem == 3 ? 8.0f : 0.0f;
    const f32 px = (pt[0] + add) * (5.0f / 3.0f);
    wk->pos[0] = p->pos[0] + (p->facing ? px : -px);
    wk->pos[1] = p->pos[1] + (pt[1] + add) * (15.0f / 7.0f);
    wk->pos[2] = p->pos[2];
    wk->param2 = par->param2;
}

static void pls2f_04_init(Work* wk)
{
    GlowWords* g = chr_lw<GlowWords>(wk);
    chr_obj_init(wk);
    if (wk->param == PARENT) {
        wk->disp_on = 0;
        g->elem = static_cast<u8>(owner_elem(wk));
        wk->timer = 0;
        wk->param2 = 5; /* the step: the first point is point 0 */
        return;
    }
    wk->prio_bucket = 8;
    wk->facing ^= 1;
    ef_char_set(wk, PL2F_SET_EF, pls2f_04_ef_tbl[g->elem & 3]);
}

/* The wait to the next point by the player's action: standing, its first and sixth. */
static s16 next_wait(const PlayerWork* p, u8 step)
{
    switch (p->act) {
    case ACT_STAND:
        return step == 5 ? 32 : 8;
    case 1:
        return 8;
    case 6:
        return step == 5 ? 32 : 8;
    default:
        return 0;
    }
}
static void parent_move(Work* wk)
{
    GlowWords* g = chr_lw<GlowWords>(wk);
    PlayerWork* p = chr_owner(wk);
    const Local* l = owner_local(wk);
    if (!p || !l || !l->elem_on || !l->elem_time || owner_elem(wk) != g->elem) {
        chr_obj_end(wk);
        return;
    }
    if (!p->disp_on) return;
    const GlowRow* r = pl2f_glow_row(p);
    if (!r) return;
    wk->facing = p->facing;
    if (--wk->timer >= 0) return;
    wk->param2 = static_cast<u8>(wk->param2 >= 5 ? 0 : wk->param2 + 1);
    if (g->elem != 1 || wk->param2 == 1 || wk->param2 == 5) pls2f_04_mark_set(wk, r);
    wk->timer = next_wait(p, wk->param2);
}
static void point_move(Work* wk)
{
    GlowWords* g = chr_lw<GlowWords>(wk);
    const Work* par = chr_link_get(&g->parent);
    const Work* p = wk->owner;
    if (!par || chr_obj_ended(par) || (ef_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = ((wk->param2 + Sys->frame_cnt) & 1) != 0;
    wk->prio_bucket = g->high ? 8 : p->prio_bucket;
    if (g->elem == 1) wk->facing = Rnd() & 1;
}
static void pls2f_04_move(Work* wk)
{
    if (wk->param == PARENT)
        parent_move(wk);
    else
        point_move(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const pls2f_04_jmp[] = {pls2f_04_init, pls2f_04_move, chr_obj_end, chr_obj_free};

void pls2f_04_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls2f_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
