/* Character 0x37's gunfire super: the wheeled vehicle that carries the pilot in from the
   screen edge behind it and its three parts and muzzle, the explosions and shells that fill
   the screen, the flames on a connected opponent, and the body pieces of the burning finale.
   The vehicle's distance in from its edge is a whole number of stored units. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl37.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"

#include <cstdlib>

namespace GAME_NS {
namespace pl37 {
// One layout serves every kind, so a word's meaning depends on kind: dist is a distance for the
// vehicle but a height for a body piece, and base is a height for a body piece but an x for a
// shell.
struct VulcanWords { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 kind; /* 0-9 */
    /*0x05*/ u8 variant;
    /*0x06*/ u8 firing; /* the vehicle: its guns fire */
    /*0x07*/ u8 pad;
    /*0x08*/ s16 edge_x;  /* the vehicle: its screen edge */
    /*0x0A*/ s16 dist;    /* ... its distance in from it; a body piece's climbed height */
    /*0x0C*/ ChrLink car; /* the parts and the muzzle: their vehicle */
    /*0x14*/ f32 base;    /* a body piece's base height; a shell's target x */
};
static_assert(sizeof(VulcanWords) == 24);

/* The vehicle's three parts: offsets (design units) and delays. */
static const s16 shl37_01_1_spd_tbl[3][2] = {{18, 116}, {21, 105}, {30, 99}};
// Frames a part stays hidden, by variant. part_init already runs part_move once, so with a delay
// of 2 the part appears on its third call.
static const u8 shl37_01_1_time_tbl[3] = {0, 2, 4};

// The fighter goes in as owner even for parts, because shl37_01_main reads the super's state from
// the owner. The vehicle is kept apart in the car link, which is set to null for objects that
// follow nothing. Returns null when no object could be made.
static Work* vulcan_set(Work* owner, Work* parent, s32 kind, s32 index, u8 mode)
{
    Work* wk =
        chr_obj_set(owner, nullptr, 1, mode, shl37_01_main, OBJ_VULCAN, static_cast<u8>(kind));
    if (!wk) return nullptr;
    VulcanWords* v = chr_lw<VulcanWords>(wk);
    v->kind = static_cast<u8>(kind);
    v->variant = static_cast<u8>(index);
    chr_link_set(&v->car, parent);
    return wk;
}
Work* shl37_01_set(PlayerWork* p, s32 kind, s32 index)
{
    return vulcan_set(p, nullptr, kind, index, 0);
}
Work* shl37_01_set2(PlayerWork* p, s32 kind, s32 index)
{
    return vulcan_set(p, nullptr, kind, index, 1);
}
/* A part of the vehicle (kinds 1 and 9), linked to it. */
static Work* shl37_01_part_set(Work* car, s32 kind, s32 index)
{
    return vulcan_set(car->owner, car, kind, index, 1);
}

// Drops the fraction toward zero, so 164.5 gives 164 and -274.29 gives -274.
static f32 trunc_u(f32 v)
{
    return static_cast<f32>(static_cast<s32>(v));
}

/* ---- the vehicle --------------------------------------------------------------------------- */
static void car_place(Work* wk, VulcanWords* v)
{
    // The edge is read again on every call, so the vehicle keeps its distance from the screen edge
    // while the screen scrolls.
    v->edge_x = static_cast<s16>(wk->facing ? scr_work.left : scr_work.right);
    if (v->dist > 213) v->dist = 213;
    wk->pos[0] = wk->facing ? v->edge_x + v->dist : v->edge_x - v->dist;
}
// Steps: 0 drives in, 1 stands for 18 frames, 2 waits until the fighter is no longer drawn, 3
// fires until ride_on clears, 4 waits 24 frames, and the last backs out. The speed is measured
// inward from the edge, whatever the facing; car_place turns it into a screen position.
static void car_move(Work* wk, PlayerWork* o, VulcanWords* v)
{
    const Local* l = local(o);
    switch (wk->routine_no[1]) {
    case 0:
        // The sum is cut to a whole number each frame, so a speed of 6.67 really adds 6. Distance
        // 198 is reached after 33 calls; the 34th gives 204, passes 200 and snaps to 213.
        v->dist = static_cast<s16>(v->dist + wk->spd[0]);
        if (v->dist >= 200) {
            v->dist = 213;
            wk->timer = 18;
            wk->routine_no[1] = 1;
        }
        break;
    case 1:
        pl_char_move(wk);
        if (--wk->timer <= 0) {
            wk->routine_no[1] = 2;
            pl_char_set(wk, PL37_SET_HYPER, PL37_HY_VEHICLE_WAIT);
            // The muzzle is made only now, and its own 24 frame delay starts from here.
            shl37_01_part_set(wk, 9, 0);
        }
        break;
    case 2:
        pl_char_move(wk);
        if (!o->disp_on) {
            wk->routine_no[1] = 3;
            pl_char_set(wk, PL37_SET_HYPER, PL37_HY_VEHICLE);
            // The muzzle polls this flag through its car link, so a muzzle still in its delay
            // picks the firing up afterwards.
            v->firing = 1;
        }
        break;
    case 3:
        pl_char_move(wk);
        if (!l->ride_on) {
            wk->routine_no[1] = 4;
            v->firing = 0;
            wk->timer = 24;
        }
        break;
    case 4:
        if (--wk->timer <= 0) {
            wk->routine_no[1] = 5;
            wk->spd[0] = -13.333333f;
            wk->timer = 14;
        }
        break;
    default:
        // The cut works the other way when backing out: 213 - 13.33 becomes 199, so 14 units go
        // each frame. After 13 placed frames the distance is 31, and the 14th call ends the
        // object.
        v->dist = static_cast<s16>(v->dist + wk->spd[0]);
        if (--wk->timer <= 0) {
            chr_obj_end(wk);
            return;
        }
        break;
    }
    car_place(wk, v);
    wk->disp_on = l->burn_on ? 0 : 1;
}
static void car_init(Work* wk, PlayerWork* o, VulcanWords* v)
{
    wk->sort_key = 2;
    v->firing = 0;
    v->dist = 0;
    chr_speeds_clr(o);
    wk->spd[0] = 6.6666665f;
    wk->pos[1] = o->floor_y + 32.0f * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_VEHICLE);
    for (s32 i = 0; i < 3; i++) shl37_01_part_set(wk, 1, i);
    car_place(wk, v);
    // The move runs at once, so the vehicle has taken its first step by the end of this call.
    car_move(wk, o, v);
}

/* ---- the parts and the muzzle -------------------------------------------------------------- */
static void part_follow(Work* wk, const Work* car, const VulcanWords* v)
{
    // The remainder keeps any variant inside the three rows. Offsets are scaled by 5/3 across and
    // 15/7 up, and x is mirrored by facing: row 0 (18, 116) lands 30 across and about 248.6 up
    // from the vehicle.
    const s16* d = shl37_01_1_spd_tbl[v->variant % 3];
    wk->pos[0] = car->pos[0] + (car->facing ? -d[0] : d[0]) * (5.0f / 3.0f);
    wk->pos[1] = car->pos[1] + d[1] * (15.0f / 7.0f);
    wk->pos[2] = car->pos[2];
}
static void part_move(Work* wk, PlayerWork* o, VulcanWords* v)
{
    // The link is tested before anything else because the position is taken from the vehicle; once
    // it gives null the part ends.
    const Work* car = chr_link_get(&v->car);
    if (!car) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        if (wk->timer > 0) {
            wk->timer--;
            return;
        }
        wk->routine_no[1] = 1;
    }
    part_follow(wk, car, v);
    pl_char_move(wk);
    wk->disp_on = local(o)->hit_branch ? 0 : 1;
}
static void part_init(Work* wk, PlayerWork* o, VulcanWords* v)
{
    wk->disp_on = 0;
    wk->sort_key = -1;
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_PART);
    wk->timer = shl37_01_1_time_tbl[v->variant % 3];
    part_move(wk, o, v);
}
static void muzzle_move(Work* wk, PlayerWork* o, VulcanWords* v)
{
    const Work* car = chr_link_get(&v->car);
    if (!car) {
        chr_obj_end(wk);
        return;
    }
    const VulcanWords* c = chr_lw<const VulcanWords>(const_cast<Work*>(car));
    wk->pos[0] = car->pos[0];
    wk->pos[1] = car->pos[1];
    wk->pos[2] = car->pos[2];
    switch (wk->routine_no[1]) {
    case 0:
        // The test comes before the decrement, so a timer of 24 returns 24 times and the muzzle is
        // shown on the 25th call.
        if (wk->timer-- > 0) return;
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        return;
    case 1:
        pl_char_move(wk);
        if (!c->firing) return;
        wk->routine_no[1] = 2;
        pl_char_set(wk, PL37_SET_HYPER, PL37_HY_MUZZLE_FIRE);
        return;
    default:
        pl_char_move(wk);
        wk->disp_on = local(o)->hit_branch ? 0 : 1;
        // The muzzle ends itself when the vehicle stops firing; shl37_01_main may end it sooner,
        // when ride_on clears.
        if (!c->firing) chr_obj_end(wk);
        return;
    }
}
static void muzzle_init(Work* wk, PlayerWork* o, VulcanWords* v)
{
    wk->disp_on = 0;
    wk->sort_key = -3;
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_MUZZLE);
    wk->timer = 24;
    muzzle_move(wk, o, v);
}

/* ---- the explosions, shells and flames ----------------------------------------------------- */
static void explode_move(Work* wk, PlayerWork*, VulcanWords*)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
// An explosion is for show: it arms no attack and never enters the hit check. It appears on the
// floor 64 to 319 units in from the left edge, and about one in four shakes the screen.
static void explode_init(Work* wk, PlayerWork* o, VulcanWords* v)
{
    wk->sort_key = -1;
    wk->pos[0] = trunc_u(trunc_u(scr_work.left + 64.0f) + (Rnd() & 255));
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    if ((Rnd() & 3) == 0) {
        scr_quake_set(1);
    }
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_EXPLODE);
    explode_move(wk, o, v);
}
static void shell_move(Work* wk, PlayerWork* o, VulcanWords* v)
{
    if (wk->routine_no[1] == 1) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    wk->disp_on = local(o)->hit_branch ? 0 : 1;
    // The target x is fixed when the shell is made. A shell crosses about 26.7 units a frame, less
    // than the 27 unit margin on either side, so it cannot step over the target. This test comes
    // before the contact test, so a shell that gets there vanishes without a burst.
    if (std::abs(static_cast<s32>(wk->pos[0]) - static_cast<s32>(v->base)) <= 27) {
        chr_obj_end(wk);
        return;
    }
    // Contact is tested before landing, so a shell that does both in one frame plays the contact
    // burst. Step 1 never reaches hit_work_set, so a burst does not hit again.
    if (wk->struck || wk->hit_flag) {
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL37_SET_HYPER, PL37_HY_BURST);
        return;
    }
    if (chr_obj_land(wk, o->floor_y, OBJ_LAND_BELOW)) {
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL37_SET_HYPER, PL37_HY_FLOOR_BURST);
        return;
    }
    hit_work_set(wk);
}
static void shell_init(Work* wk, PlayerWork* o, VulcanWords* v)
{
    wk->disp_on = 0;
    wk->sort_key = -1;
    wk->hit_class[0] = 0x03;
    wk->hit_class[1] = 0x42;
    chr_arm(wk, v->variant ? PL37_ATCK_SHELL2 : PL37_ATCK_VULCAN);
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x40;
    // The random term spreads the starting heights, so shells entering from the same edge fly on
    // different lines.
    wk->pos[1] = scr_work.bottom + 64.0f + Rnd();
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    if (wk->facing) {
        wk->pos[0] = scr_work.left;
        v->base = trunc_u(scr_work.right);
        wk->spd[0] = 16.0f * (5.0f / 3.0f);
    } else {
        wk->pos[0] = scr_work.right;
        v->base = trunc_u(scr_work.left);
        wk->spd[0] = -16.0f * (5.0f / 3.0f);
    }
    wk->spd[1] = -4.0f * (15.0f / 7.0f);
    wk->acc[0] = wk->acc[1] = 0.0f;
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_SHELL);
    shell_move(wk, o, v);
}
/* A flame at the opponent: it waits there, drawn and hitting, and bursts once it
   connected. */
static void flame_move(Work* wk, PlayerWork*, VulcanWords*)
{
    if (wk->routine_no[1] == 1) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    // There is no timer here: a flame that never connects stays until shl37_01_main ends it, when
    // the fighter leaves the super's set.
    if (wk->hit_flag) {
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL37_SET_HYPER, PL37_HY_BURST);
        return;
    }
    wk->disp_on = 1; /* drawn while it waits: the flame is what the opponent burns in */
    hit_work_set(wk);
}
static void flame_init(Work* wk, PlayerWork* o, VulcanWords* v)
{
    wk->disp_on = 0;
    wk->sort_key = -1;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, static_cast<u8>(PL37_ATCK_FLAME + (v->variant & 1)));
    // Without an opponent the flame is placed on the fighter, so t is never null. The position is
    // taken once and not followed afterwards.
    const Work* t = o->opp ? static_cast<const Work*>(o->opp.get()) : o;
    wk->pos[0] = t->pos[0];
    wk->pos[1] = t->pos[1] + 32.0f * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_FLAME);
    flame_move(wk, o, v);
}

/* ---- the body pieces of the finale --------------------------------------------------------- */
struct BodyRow {
    s8 sort;
    u8 no;
    f32 climb;       /* stored units a frame */
    s16 limit, stop; /* above limit the climbed height stops at stop */
    bool down;       /* the height is the base less the climbed height */
};
// Rows for kinds 4, 5 and 6, found by kind - 4, so their order matters.
static const BodyRow body_tbl[3] = {
    {-4, PL37_HY_BODY4, 8.571428f, 257, 257, false},
    {-4, PL37_HY_BODY5, 2.142857f, 51, 51, true},
    {-5, PL37_HY_BODY6, 4.285714f, 137, 154, false},
};
static void body_move(Work* wk, PlayerWork*, VulcanWords* v)
{
    // Kind 8 must leave before the table is read, since 8 - 4 would lie past its three rows. Its
    // bucket is set again on every call because shl37_01_main overwrites it with the fighter's
    // just before.
    if (v->kind == 8) {
        wk->prio_bucket = 11;
        pl_char_move(wk);
        wk->pos[0] = v->variant ? scr_work.left : scr_work.right;
        wk->pos[1] = scr_work.top - 48.0f * (15.0f / 7.0f);
        return;
    }
    const BodyRow& r = body_tbl[v->kind - 4];
    pl_char_move(wk);
    wk->pos[0] = scr_work.left + 320.0f;
    if (v->kind == 6) wk->pos[0] += v->variant ? -128.0f : 128.0f;
    if (wk->routine_no[1] == 0) {
        // The climb loses its fraction first, so the rows move 8, 2 and 4 units a frame. Kind 6
        // reaches 136 after 34 frames; the next gives 140, over its limit of 137, and it jumps to
        // 154.
        v->dist = static_cast<s16>(v->dist + static_cast<s32>(r.climb));
        if (v->dist > r.limit) {
            v->dist = r.stop;
            wk->routine_no[1] = 1;
        }
    }
    const f32 base = trunc_u(v->base);
    wk->pos[1] = r.down ? base - v->dist : base + v->dist;
}
static void body_init(Work* wk, PlayerWork* o, VulcanWords* v)
{
    wk->facing = 0;
    wk->spd[0] = 0.0f;
    v->dist = 0;
    wk->pos[2] = o->pos[2];
    if (v->kind == 8) {
        wk->sort_key = -2;
        wk->prio_bucket = 11;
        pl_char_set(wk, PL37_SET_HYPER, PL37_HY_BODY8 + (v->variant & 1));
        body_move(wk, o, v);
        return;
    }
    const BodyRow& r = body_tbl[v->kind - 4];
    wk->sort_key = r.sort;
    // The base heights are fixed here, while x follows the screen each frame. With the bottom edge
    // at 0, kind 4 starts from -274 and stops at -17, and kind 6 starts from -154 and stops at 0.
    if (v->kind == 4) v->base = scr_work.bottom - 128.0f * (15.0f / 7.0f);
    if (v->kind == 5) v->base = scr_work.top + 32.0f * (15.0f / 7.0f);
    if (v->kind == 6) v->base = scr_work.bottom - 72.0f * (15.0f / 7.0f);
    pl_char_set(wk, PL37_SET_HYPER, static_cast<u8>(r.no + (v->kind == 6 ? (v->variant & 1) : 0)));
    body_move(wk, o, v);
}

typedef void VuFn(Work* wk, PlayerWork* o, VulcanWords* v);
struct VuKind {
    VuFn* init;
    VuFn* move;
};
// Indexed by kind, so the order must match the numbers passed to the set functions. Kinds 4, 5, 6
// and 8 share the body pair, which tells them apart itself.
static const VuKind shl37_01_jmp[10] = {
    {car_init, car_move},       {part_init, part_move},   {explode_init, explode_move},
    {shell_init, shell_move},   {body_init, body_move},   {body_init, body_move},
    {body_init, body_move},     {flame_init, flame_move}, {body_init, body_move},
    {muzzle_init, muzzle_move},
};

void shl37_01_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    VulcanWords* v = chr_lw<VulcanWords>(wk);
    if (o->anim_set != PL37_SET_HYPER || o->routine_no[1] != 0) {
        chr_obj_end(wk);
        return;
    }
    /* All but the vehicle, the explosions and the flames live while the super runs. */
    if (v->kind != 0 && v->kind != 2 && v->kind != 7 && !local(o)->ride_on) {
        chr_obj_end(wk);
        return;
    }
    const VuKind& k = CHR_ROW(shl37_01_jmp, v->kind);
    // Set before the handlers run, so that one needing another bucket can replace it.
    wk->prio_bucket = o->prio_bucket;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->facing = o->facing;
        // Every init ends by calling its own move, so the first step belongs to this call and the
        // move below must not run as well.
        k.init(wk, o, v);
        return;
    }
    k.move(wk, o, v);
}
} /* namespace pl37 */
} /* namespace GAME_NS */
