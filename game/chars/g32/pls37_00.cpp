/* Character 0x37's effect objects, one record type whose kind picks its phases: the entrance
   machine, the specials' bursts and trails, the normals' sparks, the crush throw's trail, the
   gunfire super's start flash, the machine that runs in during the punch throws, and the
   invisible object that carries the shed state (armour and the colour pulse). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl37.h"
#include "game/ef_dust.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/vs_sys.h"

#include <cstdlib>

namespace GAME_NS {
namespace pl37 {
/* The object's words. */
struct EfWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 kind; /* 0-16 */
    /*0x5*/ u8 variant;
    /*0x6*/ s16 run_dist; /* kind 15: the distance run in from the edge */
    /*0x8*/ s16 edge_x;   /* kind 15: the edge it runs from */
    /*0xA*/ u8 set;       /* kind 15: the owner's animation set at its making */
    /*0xB*/ u8 pad;
};
static_assert(sizeof(EfWords) == 12);

/* Sparks of the normals (kind 9): offset in design units (negative x forward, y up) and
   animation of set 23. */
struct Ofs9 {
    s16 dx, dy;
    u8 no;
};
static const Ofs9 pls37_00_ofs9[10] = {
    {-33, 119, 26}, {-27, 111, 26}, {-129, 57, 27}, {-131, 79, 27}, {-137, 75, 27},
    {-33, 119, 26}, {-120, 50, 27}, {-120, 62, 27}, {-158, 98, 28}, {-158, 98, 28},
};
/* The crush throw's trail (kind 8). */
static const s16 pls37_00_ofs8[4][2] = {{59, 23}, {15, -61}, {-55, -29}, {-15, 65}};
/* The running machine's shake (kind 15), by timer & 31. */
static const s8 pls37_00_wobble[32] = {-4, 0, 4, 0, -4, 0, 4, 0, -4, 0, 4, 0, -4, 0, 4, 0,
                                       -8, 0, 8, 0, -8, 0, 8, 0, -8, 0, 8, 0, -8, 0, 8, 0};
/* The shed's colour pulse. */
static const u8 pls37_00_col16[10] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};

static Work* ef_set(PlayerWork* p, s32 kind, s32 variant, u8 list)
{
    Work* wk = chr_obj_set(p, nullptr, list, 0, pls37_00_main, OBJ_EFFECT, static_cast<u8>(kind));
    if (!wk) return nullptr;
    EfWords* e = chr_lw<EfWords>(wk);
    e->kind = static_cast<u8>(kind);
    e->variant = static_cast<u8>(variant);
    e->set = p->anim_set;
    return wk;
}
Work* pls37_00_set(PlayerWork* p, s32 kind, s32 variant)
{
    return ef_set(p, kind, variant, 3);
}
Work* pls37_00_set2(PlayerWork* p, s32 kind, s32 variant)
{
    return ef_set(p, kind, variant, 4);
}

static void place_owner(Work* wk, const Work* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
}
/* The owner's place plus a design-unit offset (x forward by its shown facing, y up). */
static void place_ofs(Work* wk, const Work* o, f32 dx, f32 dy)
{
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, -dx * (5.0f / 3.0f));
    wk->pos[1] = o->pos[1] + dy * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
}

/* The common init: the owner's drawing state, shown, the kind's order. */
static void common_init(Work* wk, const EfWords* e)
{
    chr_obj_init(wk);
    wk->disp_on = 1;
    const u8 k = e->kind;
    wk->sort_key = (k == 0 || k == 3 || k == 5 || k == 15) ? 1 : -1;
}

/* Kinds 1-3, 5-9, 13: they follow or stand by the owner and end with its move. */
static void follow_move(Work* wk, PlayerWork* o, EfWords* e)
{
    wk->prio_bucket = o->prio_bucket;
    const u8 k = e->kind;
    bool own_end = false;
    switch (k) {
    case 1:
    case 2:
    case 3:
    case 7:
        place_owner(wk, o);
        break;
    case 5:
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        break;
    case 8: {
        const s16* d = CHR_ROW(pls37_00_ofs8, e->variant & 3);
        wk->pos[0] =
            o->pos[0] + chr_obj_fwd(o, -static_cast<f32>(static_cast<s32>(d[0] * 1.6666666f)));
        wk->pos[1] = o->pos[1] + d[1] * 2.142857f;
        break;
    }
    case 13:
        wk->pos[0] = o->pos[0] + wk->spd[0];
        wk->pos[1] = o->pos[1] + wk->spd[1];
        break;
    default:
        break;
    }
    const u8 moved = pl_char_move(wk);
    if (k <= 3 || k == 6) {
        own_end = o->anim_set != PL37_SET_SPEC || (moved & 0x80);
    } else if (k == 5 || k == 7 || k == 8) {
        own_end = !chr_obj_same_anim(wk);
    } else {
        own_end = !chr_obj_same_anim(wk) || (moved & 0x80);
    }
    if (own_end) chr_obj_end(wk);
}
static void follow_init(Work* wk, PlayerWork* o, EfWords* e)
{
    common_init(wk, e);
    switch (e->kind) {
    case 1:
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_BURST1);
        break;
    case 2:
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_BURST2);
        break;
    case 3:
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_BURST3);
        break;
    case 5:
        wk->pos[2] = o->pos[2];
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_LAND);
        break;
    case 6:
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 16.666666f);
        wk->pos[1] = o->pos[1] + 77.14285f;
        wk->pos[2] = o->pos[2];
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_FLASH);
        break;
    case 7:
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_CORE);
        break;
    case 8:
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_TRAIL + (e->variant & 3));
        break;
    case 13:
        wk->spd[0] = chr_obj_fwd(o, 65.0f);
        wk->spd[1] = 216.42856f;
        pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_VULCAN);
        break;
    default: {
        const Ofs9& s = CHR_ROW(pls37_00_ofs9, e->variant);
        place_ofs(wk, o, s.dx, s.dy);
        pl_char_set(wk, PL37_SET_EFFECT, s.no);
        break;
    }
    }
    follow_move(wk, o, e);
}

/* Kind 0: the entrance machine, hidden at the owner until the pilot jumps off, then flying
   off up and back for 56 frames. It also ends once the owner has left its entrance. */
static void machine_move(Work* wk, PlayerWork* o, EfWords*)
{
    if (!local(o)->appear_on && wk->routine_no[1] == 0) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        if (!local(o)->jump_off) return;
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        wk->timer = 56;
    }
    chr_motion(wk);
    pl_char_move(wk);
    if (--wk->timer <= 0) chr_obj_end(wk);
}
static void machine_init(Work* wk, PlayerWork* o, EfWords* e)
{
    common_init(wk, e);
    wk->sort_key = 1;
    wk->disp_on = 0;
    place_owner(wk, o);
    wk->spd[1] = 5.357142f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = chr_obj_fwd(o, -4.479167f);
    pl_char_set(wk, PL37_SET_APPEAR, PL37_APPEAR_MACHINE);
    machine_move(wk, o, e);
}

/* Kind 15: the machine that runs in from the screen edge in front during the punch throws;
   within 15 of the thrower the throw slams, it shakes, then goes back. */
static void run_edge(Work* wk, EfWords* e)
{
    e->edge_x = static_cast<s16>(wk->facing ? scr_work.left : scr_work.right);
    if (e->run_dist > 586) e->run_dist = 586;
}
static void run_step(Work* wk, EfWords* e)
{
    e->run_dist = static_cast<s16>(e->run_dist + wk->spd[0]);
}
static void run_place(Work* wk, const EfWords* e)
{
    wk->pos[0] = wk->facing ? e->edge_x + e->run_dist : e->edge_x - e->run_dist;
}
static void run_move(Work* wk, PlayerWork* o, EfWords* e)
{
    wk->prio_bucket = o->prio_bucket;
    if (o->anim_set != e->set) chr_obj_end(wk);
    if (chr_obj_ended(wk)) return;
    pl_char_move(wk);
    switch (wk->routine_no[1]) {
    case 0:
        run_edge(wk, e);
        run_step(wk, e);
        run_place(wk, e);
        if (std::abs(static_cast<s32>(wk->pos[0] - o->pos[0])) > 15) return;
        local(o)->throw_slam = 1;
        {
            const f32 at[3] = {wk->facing ? wk->pos[0] - 102.85714f : wk->pos[0] + 102.85714f,
                               wk->pos[1] + 102.85714f, wk->pos[2]};
            wall_dust_pos_set(at, wk->facing);
        }
        wk->timer = 8;
        wk->routine_no[1] = 1;
        return;
    case 1:
        run_edge(wk, e);
        run_place(wk, e);
        if (wk->timer-- > 0) return;
        wk->timer = 32;
        wk->routine_no[1] = 2;
        return;
    case 2: {
        run_edge(wk, e);
        run_place(wk, e);
        const s8 d = pls37_00_wobble[wk->timer & 31];
        wk->pos[0] += wk->facing ? -d : d;
        if (wk->timer-- > 0) return;
        wk->spd[0] = -wk->spd[0];
        wk->timer = 16;
        wk->routine_no[1] = 3;
        return;
    }
    default:
        if (e->run_dist <= 0 || wk->timer-- <= 0) {
            chr_obj_end(wk);
            return;
        }
        run_edge(wk, e);
        run_step(wk, e);
        run_place(wk, e);
        return;
    }
}
static void run_init(Work* wk, PlayerWork* o, EfWords* e)
{
    common_init(wk, e);
    wk->facing ^= 1;
    e->run_dist = 0;
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = 13.333333f;
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_MECH);
    run_edge(wk, e);
    run_place(wk, e);
    run_move(wk, o, e);
}

/* Kind 16: the shed state, never drawn: armour every frame and the colour pulse, paused while
   the opposing side is stopped by a hyper; it ends at the owner's knock-out, or against the
   final boss's first two forms at the fight's end. */
static void shed_end(Work* wk, PlayerWork* o)
{
    Local* l = local(o);
    l->shed = 0;
    l->shed_over = 1;
    pl_color_set(o, 0);
    chr_obj_end(wk);
}
static void shed_move(Work* wk, PlayerWork* o, EfWords*)
{
    Local* l = local(o);
    o->armor_time = 2;
    if (o->vital <= 0) {
        shed_end(wk, o);
        return;
    }
    const PlayerWork* opp = o->opp;
    if (opp && (opp->kind == 0x18 || opp->kind == 0x19) &&
        (vs_sys_work.decided || vs_sys_work.state == 6)) {
        shed_end(wk, o);
        return;
    }
    if (vs_sys_work.freeze & (1u << ((o->side & 1) ^ 1))) return;
    if (!l->shed) return;
    if (l->pulse_wait) {
        l->pulse_wait--;
        return;
    }
    l->pulse_wait = 4;
    l->pulse_step = l->pulse_step == 0 || l->pulse_step > 9 ? 9 : l->pulse_step - 1;
    ef_color_set(o, 0, o->col_no * 6 + pls37_00_col16[l->pulse_step], 1);
}
static void shed_init(Work* wk, PlayerWork* o, EfWords* e)
{
    chr_obj_init(wk);
    wk->prio_bucket = o->prio_bucket;
    wk->disp_on = 0;
    shed_move(wk, o, e);
}

static void nop(Work*, PlayerWork*, EfWords*) {}

typedef void EfFn(Work* wk, PlayerWork* o, EfWords* e);
struct EfKind {
    EfFn* init;
    EfFn* move;
};
static const EfKind pls37_00_jmp[17] = {
    {machine_init, machine_move}, /*  0 */
    {follow_init, follow_move},   /*  1 */
    {follow_init, follow_move},   /*  2 */
    {follow_init, follow_move},   /*  3 */
    {nop, nop},                   /*  4 */
    {follow_init, follow_move},   /*  5 */
    {follow_init, follow_move},   /*  6 */
    {follow_init, follow_move},   /*  7 */
    {follow_init, follow_move},   /*  8 */
    {follow_init, follow_move},   /*  9 */
    {follow_init, follow_move},   /* 10 */
    {follow_init, follow_move},   /* 11 */
    {machine_init, machine_move}, /* 12 */
    {follow_init, follow_move},   /* 13 */
    {machine_init, machine_move}, /* 14 */
    {run_init, run_move},         /* 15 */
    {shed_init, shed_move},       /* 16 */
};

void pls37_00_main(Work* wk)
{
    if (wk->routine_no[0] >= 2) {
        chr_obj_end(wk);
        return;
    }
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    EfWords* e = chr_lw<EfWords>(wk);
    const EfKind& k = CHR_ROW(pls37_00_jmp, e->kind);
    if (wk->routine_no[0] == 0) {
        if (k.init == nop) {
            chr_obj_end(wk);
            return;
        }
        k.init(wk, o, e);
        return;
    }
    k.move(wk, o, e);
}
} /* namespace pl37 */
} /* namespace GAME_NS */
