/* Character 0x34's drones: a group of three that flies in from behind the screen's edge at
   the owner's back. The light group follows the owner's lever up and down, each drone later
   than the one before; the heavy group hovers and drops three bombs a drone; the hyper's
   group sweeps across at three heights. Each drone counts itself in the owner's force_cnt
   while it lives. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl34.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl34 {
enum { RING = 16 };
enum { DR_FLY, DR_READY, DR_HOLD, DR_FIRE, DR_ATCK, DR_AWAY, DR_END };

/* A drone's words. */
struct DroneWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 type;   /* 0 light, 1 heavy, 2 the hyper's */
    /*0x5*/ u8 index;  /* 0 the leader */
    /*0x6*/ u8 rd, wr; /* the lever ring's read and write places */
    /*0x8*/ u8 bombs;
    /*0x9*/ u8 released; /* a heavy drone fires when its counter allows */
    /*0xA*/ u8 pad[2];
};
static_assert(sizeof(DroneWords) == 12);
/* The lever ring and the leader, over ext. */
struct DroneExt { /* 40 bytes */
    /*0x00*/ u16 ring[RING];
    /*0x20*/ ChrLink leader;
};
static_assert(sizeof(DroneExt) == 40);

/* Beyond the screen's edge by type x 3 + index, design units. */
static const s16 ofs_tbl[9] = {16, 64, 112, 16, 32, 48, 112, 64, 16};
/* Speeds by type (x toward the screen, y), 1/256 design units a frame. */
static const s16 spd_tbl[3][2] = {{1792, -384}, {768, 0}, {4096, 0}};
/* The lever's delay and the loops before the first bomb, by index. */
static const u8 rd_tbl[3] = {0, 4, 8};
static const u8 time_tbl[3] = {1, 2, 3};

static DroneWords* dw(Work* wk)
{
    return chr_lw<DroneWords>(wk);
}

static Work* drone_set(PlayerWork* p, Work* after, u8 type, u8 index)
{
    Work* wk = chr_obj_set(p, after, 1, after ? 2 : 0, shl34_01_main, OBJ_DRONE, index);
    if (!wk) return nullptr;
    DroneWords* d = dw(wk);
    d->type = type;
    d->index = index;
    d->bombs = d->released = 0;
    DroneExt* e = chr_ext<DroneExt>(wk);
    *e = DroneExt{};
    if (after) chr_link_set(&e->leader, after);
    chr_count_set(wk, LOCAL_FORCE_CNT);
    return wk;
}

Work* shl34_01_set(PlayerWork* p, s32 type)
{
    const u8 t = type >= 0 && type <= 2 ? static_cast<u8>(type) : 0;
    Work* lead = drone_set(p, nullptr, t, 0);
    if (!lead) return nullptr;
    drone_set(p, lead, t, 2);
    drone_set(p, lead, t, 1);
    return lead;
}

static void drone_init(Work* wk)
{
    DroneWords* d = dw(wk);
    const PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    /* The width first: the far drones start well beyond the edge and stay in bounds. */
    wk->box_front = 96;
    wk->box_back = 64;
    wk->box_top = wk->box_bottom = 32;
    wk->facing = wk->owner->facing;
    wk->prio_bucket = 0;
    wk->sort_key = static_cast<s8>(d->index);
    const f32 ofs = ofs_tbl[d->type * 3 + d->index] * (5.0f / 3.0f);
    const f32 s = wk->facing ? 1.0f : -1.0f;
    wk->pos[0] = wk->facing ? scr_work.left - ofs : scr_work.right + ofs;
    wk->spd[0] = s * spd_tbl[d->type][0] * (5.0f / 3.0f) / 256.0f;
    const f32 floor = o ? o->floor_y : wk->owner->pos[1];
    if (d->type == 2) {
        wk->pos[1] = floor + (d->index * 48 + 32) * (15.0f / 7.0f);
        chr_arm(wk, PL34_ATCK_HFORCE);
    } else {
        wk->pos[1] = floor + 308.57144f;
        chr_arm(wk, PL34_ATCK_DRONE);
    }
    wk->spd[1] = spd_tbl[d->type][1] * (15.0f / 7.0f) / 256.0f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    d->rd = 0;
    d->wr = rd_tbl[d->index];
    pl_char_set(wk, PL34_SET_SPEC, PL34_SP_DRONE);
    wk->routine_no[1] = d->type == 0 ? DR_FLY : d->type == 1 ? DR_READY : DR_ATCK;
}

static bool touched(const Work* wk)
{
    return wk->hit_flag || wk->struck;
}
/* It climbs away the way it faces. */
static void away_set(Work* wk)
{
    wk->routine_no[1] = DR_END;
    wk->spd[0] = wk->facing ? 1.666667f : -1.666667f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 3.214286f;
    wk->acc[1] = 0.535714f;
}

static void drone_fly(Work* wk, DroneWords* d, const PlayerWork* o)
{
    chr_motion(wk);
    DroneExt* e = chr_ext<DroneExt>(wk);
    e->ring[d->wr] = o ? o->sw_mnow : 0;
    const u16 lever = e->ring[d->rd];
    if (lever & C_U) wk->pos[1] += 4.285714f;
    if (lever & C_D) wk->pos[1] -= 2.142857f;
    d->rd = static_cast<u8>((d->rd + 1) % RING);
    d->wr = static_cast<u8>((d->wr + 1) % RING);
    if (touched(wk)) {
        away_set(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
    if (!scr_in_ck(wk)) chr_obj_end(wk);
}

static void fire_set(Work* wk, DroneWords* d)
{
    wk->routine_no[1] = DR_FIRE;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->timer = time_tbl[d->index];
    d->bombs = 3;
    pl_voice_req(wk->owner, 35);
    pl_char_set(wk, PL34_SET_SPEC, PL34_SP_DRONE_FIRE);
}
static void drone_ready(Work* wk, DroneWords* d, const PlayerWork* o)
{
    wk->timer = 60;
    d->released = !(o && (o->sw_now & C_HK));
    wk->routine_no[1] = DR_HOLD;
}
static void drone_hold(Work* wk, DroneWords* d, const PlayerWork* o)
{
    chr_motion(wk);
    if (touched(wk)) {
        away_set(wk);
        return;
    }
    if (d->released) {
        if (wk->timer <= 60) {
            fire_set(wk, d);
            return;
        }
    } else if (o && (o->sw_new & C_HK)) {
        d->released = 1;
    }
    if (--wk->timer <= 0) {
        fire_set(wk, d);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}
static void drone_fire(Work* wk, DroneWords* d, const PlayerWork*)
{
    if (touched(wk)) {
        away_set(wk);
        return;
    }
    chr_motion(wk);
    if ((pl_char_move(wk) & 0x80) && --wk->timer <= 0) {
        shl34_02_set(wk);
        wk->timer = 1;
        if (--d->bombs == 0) {
            away_set(wk);
            pl_char_set(wk, PL34_SET_SPEC, PL34_SP_DRONE_END);
            return;
        }
    }
    hit_work_set(wk);
}
/* The hyper's drone strikes once, then flies on. */
static void drone_atck(Work* wk, DroneWords*, const PlayerWork*)
{
    if (touched(wk)) {
        wk->routine_no[1] = DR_AWAY;
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
    /* Past the far edge it is gone, struck or not: a sweep that met nothing still ends. */
    const f32 margin = 213.33333f;
    if (wk->facing ? wk->pos[0] > scr_work.right + margin : wk->pos[0] < scr_work.left - margin)
        chr_obj_end(wk);
}
static void drone_away(Work* wk, DroneWords*, const PlayerWork*)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_in_ck(wk)) chr_obj_end(wk);
}
static void drone_end(Work* wk, DroneWords*, const PlayerWork*)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_in_y_ck(wk)) chr_obj_end(wk);
}
typedef void DroneFn(Work* wk, DroneWords* d, const PlayerWork* o);
static DroneFn* const drone_jmp[] = {drone_fly,  drone_ready, drone_hold, drone_fire,
                                     drone_atck, drone_away,  drone_end};
static void drone_gone(Work* wk, DroneWords*, const PlayerWork*)
{
    chr_obj_end(wk);
}

static void drone_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(drone_jmp, wk->routine_no[1], drone_gone)(wk, dw(wk), chr_owner(wk));
}
static WorkFn* const shl34_01_jmp[] = {drone_init, drone_move};

void shl34_01_main(Work* wk)
{
    CHR_PICK(shl34_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl34 */
} /* namespace GAME_NS */
