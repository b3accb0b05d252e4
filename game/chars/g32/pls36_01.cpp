/* Character 0x36's portals for the space hyper: one that rises over the fighter with its
   overlay and draws up debris from the floor, one that opens over the opponent a second later
   and drops debris on it. Both fire while the hyper lasts and close as soon as the fighter
   leaves it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl36.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl36 {
/* A portal's own words: the fighter, and for the overlay its portal. */
struct PortalWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ Cptr<Work> pl;
    /*0x8*/ ChrLink head;
};
static_assert(sizeof(PortalWords) == 16);
static PortalWords* pw(Work* wk)
{
    return chr_lw<PortalWords>(wk);
}
enum { NEAR = 0, FAR = 1 };

static Work* portal_set(PlayerWork* p, Work* owner, u8 mode, u8 kind, u8 variant, s16 wait)
{
    Work* wk = chr_obj_set(owner, owner, 3, mode, pls36_01_main, OBJ_PORTAL, kind);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->param2 = variant;
    wk->timer = wait;
    pw(wk)->pl = p;
    chr_link_set(&pw(wk)->head, owner);
    return wk;
}

void pls36_01_set(PlayerWork* p)
{
    /* The overlay is placed right behind its portal: without the portal there is none. */
    if (Work* near = portal_set(p, p, 0, NEAR, 0, 0)) portal_set(p, near, 2, NEAR, 1, 0);
    portal_set(p, p, 0, FAR, 0, 60);
}

static PlayerWork* fighter_of(Work* wk)
{
    return chr_fighter(pw(wk)->pl);
}
/* The fighter is in its hyper. */
static bool in_hyper(const PlayerWork* p)
{
    return p->act == ACT_HYPER && p->routine_no[1] == 0;
}
/* Each call a step of 32 of kind2: on four of every eight a debris pair of the next code. */
static void fire_step(Work* wk)
{
    wk->dir = static_cast<u8>(wk->dir + 32);
    if (!(wk->dir & 0x80)) return;
    wk->timer2 ^= 1;
    shl36_02_set(wk, wk->timer2);
}

static void pls36_01_wait(Work* wk)
{
    PlayerWork* p = fighter_of(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 0;
    if (wk->timer) {
        wk->timer--;
        return;
    }
    chr_obj_init(wk);
    wk->dir = 0;
    if (wk->param == NEAR) {
        wk->prio_bucket = 7;
        wk->pos[0] = p->pos[0] + (p->facing ? 64.0f : -64.0f) * (5.0f / 3.0f);
        wk->pos[1] = p->pos[1] + 308.5714f;
        wk->timer = 140;
        wk->timer2 = 0;
        pl_char_set(wk, PL36_SET_OBJ, wk->param2 ? PL36_OB_OVERLAY : PL36_OB_PORTAL);
        return;
    }
    if (wk->param2 == 0) wk->prio_bucket = 7;
    const PlayerWork* o = p->opp;
    wk->pos[0] = o ? o->pos[0] : p->pos[0];
    wk->pos[1] = (o ? o->floor_y : p->floor_y) + 377.14285f;
    wk->timer = 130;
    wk->timer2 = 258;
    wk->disp_on = in_hyper(p) ? 1 : 0;
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_FAR);
}

static void overlay_move(Work* wk)
{
    Work* near = chr_link_get(&pw(wk)->head);
    if (!near || chr_obj_ended(near) || near->routine_no[1]) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = near->pos[0];
    wk->pos[1] = near->pos[1];
    wk->disp_on = near->disp_on;
    pl_char_move(wk);
}
static void near_move(Work* wk, PlayerWork* p)
{
    if (wk->pos[1] < p->floor_y + 377.14285f) wk->pos[1] += 4.285714f;
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    wk->disp_on ^= 1;
    pl_char_move(wk);
    if (wk->timer == 30) pl_char_set(wk, PL36_SET_OBJ, PL36_OB_PORTAL_LATE);
    if (wk->timer > 80 && wk->frame.flag) fire_step(wk);
    const bool on = in_hyper(p);
    if (on && --wk->timer >= 0) return;
    wk->routine_no[1]++;
    wk->disp_on = 1;
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_PORTAL_CLOSE);
}
static void far_move(Work* wk, PlayerWork* p)
{
    if (wk->timer == 0) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    wk->prio_bucket = wk->frame.flag ? 0 : 7;
    const bool on = in_hyper(p);
    if (on) {
        if (wk->timer >= 61 && wk->timer <= 119) fire_step(wk);
        wk->timer--;
    }
    if (on && wk->timer != 0) return;
    wk->timer = 0;
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_FAR_CLOSE);
}
static void pls36_01_move(Work* wk)
{
    PlayerWork* p = fighter_of(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    if (wk->param == NEAR && wk->param2)
        overlay_move(wk);
    else if (wk->param == NEAR)
        near_move(wk, p);
    else
        far_move(wk, p);
}

void pls36_01_main(Work* wk)
{
    static WorkFn* const pls36_01_jmp[] = {pls36_01_wait, pls36_01_move, chr_obj_end, chr_obj_free};
    CHR_PICK(pls36_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
