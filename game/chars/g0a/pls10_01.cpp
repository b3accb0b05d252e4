/* Character 0x10's falling pieces: the parts it falls apart into in its lose pose. Eleven fly
   off on arcs timed so that each lands on its own spot, spinning on the way; one large part
   bounces three times, slides and settles. They stay where they land. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };
enum { PIECES_FLY = 11, PIECE_BOUND = 11 };

/* By flying piece: its start and its landing from the owner (design units; x backward
   positive as the owner faces, a landing height above the floor), the rise it starts with
   (screen units a frame), its whole spin over the flight, its display bucket and its
   animation of the effect set. */
struct PieceRow { /* 16 bytes */
    /*0x0*/ s16 x, y;
    /*0x4*/ s16 land_x, land_y;
    /*0x8*/ f32 spd_y;
    /*0xC*/ s16 spin;
    /*0xE*/ u8 bucket;
    /*0xF*/ u8 no;
};
static_assert(sizeof(PieceRow) == 16);
static const PieceRow pls10_01_tbl[PIECES_FLY] = {
    {-8, 56, -42, 26, 21.42857f, -8, 15, 0},   {16, 40, 99, 20, 20.357141f, 8, 15, 1},
    {0, 48, 10, 34, 17.142857f, 3, 14, 2},     {24, 40, 63, 13, 19.285713f, 5, 13, 3},
    {-24, 40, -61, 15, 19.553572f, -5, 12, 4}, {-16, 40, 104, 2, 20.357141f, 5, 11, 5},
    {-8, 40, 71, -11, 21.5625f, -8, 10, 6},    {0, 40, 54, -9, 24.642857f, 9, 9, 7},
    {8, 40, -34, 5, 19.821428f, -7, 9, 8},     {12, 40, -56, -5, 22.5f, 10, 9, 9},
    {-12, 16, -26, -9, 18.75f, -4, 8, 10},
};

/* A piece's words after the kit's: its spin a frame. */
struct PieceWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 spin;
};
static_assert(sizeof(PieceWords) == 8);
static s32& spin_of(Work* wk)
{
    return chr_lw<PieceWords>(wk)->spin;
}

static void pls10_01_main(Work* wk);

Work* pls10_01_set(PlayerWork* p, s32 variant)
{
    if (variant < 0 || variant > PIECE_BOUND) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pls10_01_main, OBJ_PLS10_01, static_cast<u8>(variant));
}

/* The frames of a flight from the piece's height and rise to the landing height: while it
   still rises or is above that height (at least one). */
s32 pls10_01_frames(const Work* wk, f32 land)
{
    f32 y = wk->pos[1], v = wk->spd[1];
    const f32 a = wk->acc[1];
    s32 n = 0;
    do {
        n++;
        y += v;
        v += a;
    } while (v > 0.0f || y > land);
    return n;
}

enum { FL_SET, FL_MOVE, FL_END };
static void pls10_01_fly(Work* wk, PlayerWork* o)
{
    const PieceRow& r = pls10_01_tbl[wk->param];
    const f32 land = o->floor_y + r.land_y * KY;
    switch (wk->routine_no[1]) {
    case FL_SET: {
        wk->routine_no[1] = FL_MOVE;
        wk->prio_bucket = static_cast<s8>(r.bucket);
        wk->pos[0] = o->pos[0] - chr_obj_fwd(wk, r.x * KX);
        wk->pos[1] = o->pos[1] + r.y * KY;
        wk->pos[2] = o->pos[2];
        const f32 d = (o->facing ? r.x - r.land_x : r.land_x - r.x) * KX;
        wk->spd[1] = r.spd_y;
        wk->acc[1] = PL_GRAVITY;
        const s32 n = pls10_01_frames(wk, land);
        wk->spd[0] = d / static_cast<f32>(n);
        wk->acc[0] = 0.0f;
        spin_of(wk) = r.spin * 65536 / n;
        ef_char_set(wk, PL10_SET_EF, r.no);
        [[fallthrough]];
    }
    case FL_MOVE:
        wk->rot[2] += spin_of(wk);
        chr_motion(wk);
        if (wk->spd[1] > 0.0f || wk->pos[1] > land) return;
        wk->routine_no[1] = FL_END;
        wk->rot[2] = 0;
        wk->pos[1] = land;
        return;
    default:
        return;
    }
}

enum { BD_INIT, BD_FIRST, BD_SECOND, BD_THIRD, BD_SLIDE, BD_WAIT, BD_ANIM };
/* On the floor: the bounce back at a quarter of the fall (1). */
static bool bound_floor(Work* wk, const PlayerWork* o)
{
    if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return false;
    wk->routine_no[1]++;
    return true;
}
static void pls10_01_bound(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case BD_INIT:
        wk->routine_no[1] = BD_FIRST;
        wk->prio_bucket = 11;
        wk->pos[0] = o->pos[0] + (wk->facing ? 53.333332f : -53.333332f);
        wk->spd[0] = wk->facing ? 0.8333333f : -0.8333333f;
        wk->pos[1] = o->pos[1] + 102.85714f;
        wk->pos[2] = o->pos[2];
        wk->acc[0] = 0.0f;
        wk->spd[1] = 19.285713f;
        wk->acc[1] = PL_GRAVITY;
        ef_char_set(wk, PL10_SET_EF, PL10_EF_BOUND);
        return;
    case BD_FIRST:
    case BD_SECOND:
        ef_char_move(wk);
        chr_motion(wk);
        if (bound_floor(wk, o)) wk->spd[1] = -(wk->spd[1] * 0.25f);
        return;
    case BD_THIRD:
        ef_char_move(wk);
        chr_motion(wk);
        if (!bound_floor(wk, o)) return;
        wk->spd[0] = wk->facing ? 1.6666666f : -1.6666666f;
        wk->acc[0] = wk->spd[1] = wk->acc[1] = 0.0f;
        wk->timer = 60;
        spin_of(wk) = 1092;
        chr_ef_char_set2(wk, PL10_SET_EF, PL10_EF_BOUND, 2);
        return;
    case BD_SLIDE:
        wk->rot[2] += spin_of(wk);
        chr_motion(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = BD_WAIT;
        wk->timer = 20;
        wk->rot[2] = 0;
        return;
    case BD_WAIT:
        if (--wk->timer > 0) return;
        wk->routine_no[1] = BD_ANIM;
        ef_char_set(wk, PL10_SET_EF, PL10_EF_BOUND_REST);
        return;
    default:
        ef_char_move(wk);
        return;
    }
}

static void pls10_01_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) chr_obj_init(wk);
    if (wk->param < PIECES_FLY)
        pls10_01_fly(wk, o);
    else
        pls10_01_bound(wk, o);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
