/* Character 0x03's kick-throw chain on list 3: a holding bat takes the victim from the
   thrower, then bats are added one after another in front of the thrower, each sliding out
   and shoving the older ones and the holder (with the victim) outward, until the victim
   meets a screen edge or no bat can be made. Then the victim is let go and the chain
   retracts link by link; the holder's end hands the thrower its miss phase. The chain acts
   only while its owner still throws that victim with this throw; otherwise it unwinds
   without touching either. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl03.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl03 {
/* A chain bat's own words. */
struct ChainWords { /* 32 bytes over lw */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink parent; /* a link: the older link or the holder it shoves */
    /*0x0C*/ ChrLink holder; /* a link: the chain's holder */
    /*0x14*/ Cptr<PlayerWork> victim;
    /*0x18*/ f32 dist; /* a link: how far it slid out */
    /*0x1C*/ u8 pad[4];
};
static_assert(sizeof(ChainWords) == 32 && offsetof(ChainWords, victim) == 0x14);
static ChainWords* cw(Work* wk)
{
    return chr_lw<ChainWords>(wk);
}

enum {
    RELEASE = 0x80, /* param2: the chain let go from here on */
    LINK_MAX = 0x7E,
    KIND_K = 3,
};
constexpr f32 STEP = 53.333332f; /* 32 design units */
constexpr f32 OUT_X = 173.33333f, OUT_Y = 143.57143f;

static u8 link_no(const Work* wk)
{
    return wk->param2 & 0x7F;
}

/* The owner still throws this victim with the kick throw. */
static bool throw_runs(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    const PlayerWork* v = cw(wk)->victim;
    return v && o->act == ACT_CATCH && o->routine_no[1] == 1 && (o->throw_attr & 0x3F) == KIND_K &&
           o->catch_partner.get() == static_cast<const Work*>(v);
}
static bool at_edge(Work* wk)
{
    return cw(wk)->victim->wall_hit != 0;
}
static void chain_end(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}

/* The victim let go: a blow that is the owner's, a sound and a burst. */
static void pls03_01_leave(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    PlayerWork* v = cw(wk)->victim;
    local(o)->chain_free = 0xFF;
    pl_se_req(wk, 73);
    chr_let_go(o, v, 1, PL03_ATCK_CHAIN);
    const f32 at[3] = {v->pos[0], wk->pos[1], wk->pos[2]};
    burst_set(wk, at, 1, 0x89);
}
static void release_from(Work* wk, u8 phase)
{
    wk->param2 |= RELEASE;
    wk->routine_no[1] = phase;
    pls03_01_leave(wk);
}

/* A new link in front of the owner, before wk in the list: it shoves wk. */
static Work* pls03_01_next_set(Work* wk)
{
    if (link_no(wk) >= LINK_MAX) return nullptr;
    Work* n = chr_obj_set(wk->owner, wk, 3, 3, pls03_01_main, OBJ_CHAIN, 1);
    if (!n) return nullptr;
    n->param2 = (u8)(link_no(wk) + 1);
    ChainWords* c = cw(n);
    chr_link_set(&c->parent, wk);
    c->holder = wk->param ? cw(wk)->holder : ChrLink{};
    if (!wk->param) chr_link_set(&c->holder, wk);
    c->victim = cw(wk)->victim;
    return n;
}

/* The parent sits a step beyond this link; the holder on its first link. */
static void parent_place(Work* wk)
{
    Work* p = chr_link_get(&cw(wk)->parent);
    if (!p) return;
    p->pos[0] = wk->pos[0] + (link_no(p) ? chr_obj_fwd(p, STEP) : 0.0f);
}

/* ---- the holder ------------------------------------------------------------------------ */

static void a_place(Work* wk)
{
    catch_pos_wk_set(wk, cw(wk)->victim);
}
static void pls03_01_a_catch(Work* wk)
{
    if (!at_edge(wk) && pls03_01_next_set(wk)) {
        wk->routine_no[1] = 1;
        a_place(wk);
        return;
    }
    release_from(wk, 2);
}
static void pls03_01_a_hold(Work* wk)
{
    if (at_edge(wk) || (wk->param2 & RELEASE)) {
        wk->routine_no[1] = 2;
        return;
    }
    if (!local(chr_owner(wk))->chain_free) a_place(wk);
}
static void pls03_01_a_wait(Work* wk)
{
    if (!(wk->param2 & RELEASE)) return;
    chain_end(wk);
    chr_owner(wk)->routine_no[2] = 2;
}
static void (*const pls03_01_a_move_jmp[])(Work*) = {pls03_01_a_catch, pls03_01_a_hold,
                                                     pls03_01_a_wait};
static void pls03_01_a_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->sort_key = 4;
    pl_char_set(wk, PL03_SET_THROW, PL03_THROW_CHAIN);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, OUT_X);
    wk->pos[1] = o->pos[1] + OUT_Y;
}

/* ---- the links ------------------------------------------------------------------------- */

static void pls03_01_b_out(Work* wk)
{
    ChainWords* c = cw(wk);
    wk->pos[0] += wk->spd[0];
    c->dist += wk->spd[0] < 0.0f ? -wk->spd[0] : wk->spd[0];
    parent_place(wk);
    if (c->dist < STEP) return;
    if (c->dist > STEP) {
        c->dist = STEP;
        wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 226.66666f);
        parent_place(wk);
    }
    wk->routine_no[1] = 1;
}
static void pls03_01_b_hold(Work* wk)
{
    Work* h = chr_link_get(&cw(wk)->holder);
    if (!at_edge(wk) && h && h->routine_no[1] != 2 && pls03_01_next_set(wk)) {
        wk->routine_no[1] = 2;
        return;
    }
    release_from(wk, 3);
}
static void pls03_01_b_follow(Work* wk)
{
    if (wk->param2 & RELEASE) wk->routine_no[1] = 3;
    parent_place(wk);
}
static void pls03_01_b_back(Work* wk)
{
    ChainWords* c = cw(wk);
    wk->pos[0] -= wk->spd[0];
    c->dist -= wk->spd[0] < 0.0f ? -wk->spd[0] : wk->spd[0];
    if (c->dist >= 0.0f) {
        parent_place(wk);
        return;
    }
    chain_end(wk);
    if (Work* p = chr_link_get(&c->parent)) p->param2 |= RELEASE;
}
static void (*const pls03_01_b_move_jmp[])(Work*) = {pls03_01_b_out, pls03_01_b_hold,
                                                     pls03_01_b_follow, pls03_01_b_back};
static void pls03_01_b_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->sort_key = 2;
    pl_char_set(wk, PL03_SET_CMD, PL03_CMD_LINK);
    wk->spd[0] = chr_obj_fwd(wk, STEP);
    cw(wk)->dist = 0.0f;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, OUT_X);
    wk->pos[1] = o->pos[1] + OUT_Y;
}

/* ---- the object ------------------------------------------------------------------------ */

static void pls03_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->param ? pls03_01_b_init(wk) : pls03_01_a_init(wk);
}
static void pls03_01_move(Work* wk)
{
    if (!throw_runs(wk)) {
        chain_end(wk);
        return;
    }
    pl_char_move(wk);
    if (wk->param)
        CHR_PICK(pls03_01_b_move_jmp, wk->routine_no[1], chain_end)(wk);
    else
        CHR_PICK(pls03_01_a_move_jmp, wk->routine_no[1], chain_end)(wk);
}
static void (*const pls03_01_jmp[])(Work*) = {
    pls03_01_init, /* 0 */
    pls03_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls03_01_main(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(pls03_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* The holder of the thrower's victim (its catch partner); null when the pool has none. */
Work* pls03_01_set(PlayerWork* p)
{
    PlayerWork* victim = chr_victim(p);
    if (!victim) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls03_01_main, OBJ_CHAIN, 0);
    if (wk) cw(wk)->victim = victim;
    return wk;
}
} /* namespace pl03 */
} /* namespace GAME_NS */
