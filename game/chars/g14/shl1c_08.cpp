/* Character 0x1C's beat form: five pieces at the flying player (two of them guns), read from
   its steering state every frame. They hide during the player's turn; a gun fires while its
   bit of the fire buttons is set (a shot each time its animation flags, every fourth of
   another attack), marking its bit of the firing bits until its firing animation ends. Once
   the steering timer is out they end on the first frame whose action flag is clear. The
   bullets and bombs (shl1c_09) fly on from the guns. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/sound.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* ---- the pieces ---------------------------------------------------------------------------- */
struct Shl1c08Data {
    s8 sort;
    u8 no; /* of the hyper set */
};
static const Shl1c08Data shl1c_08_data[BEAT_PIECES] = {
    {2, 19}, {-2, 21}, {1, 22}, {-1, 23}, {-1, 24},
};
enum { GUN_SHOT = 0, GUN_BOMB = 4 };
enum { GN_WAIT, GN_FIRE, GN_END };

Work* shl1c_08_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1c_08_main, OBJ_SHL1C_08, variant);
}

static void gun(Work* wk, PlayerWork* p)
{
    Local* l = local(p);
    const u8 bit = wk->param == GUN_SHOT ? 1 : 2;
    switch (wk->routine_no[2]) {
    case GN_WAIT:
        if (l->fire & bit) {
            wk->routine_no[2] = GN_FIRE;
            l->firing |= bit;
        }
        break;
    case GN_FIRE:
        pl_char_move(wk);
        if (chr_sig(wk)) {
            wk->routine_no[2] = GN_END;
            wk->timer = static_cast<s16>(wk->timer + 1); /* shots fired */
            const bool fourth = (wk->timer & 3) == 0;
            shl1c_09_set(wk, bit == 1 ? (fourth ? 0 : 2) : (fourth ? 1 : 3));
        }
        break;
    default:
        if (pl_char_move(wk) & 0x80) {
            wk->routine_no[2] = GN_WAIT;
            l->firing = static_cast<u8>(l->firing & ~bit);
        }
        break;
    }
    hit_work_set(wk);
}

void shl1c_08_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    PlayerWork* p = chr_fighter(wk->owner.get());
    if (!p || p->act != ACT_HYPER || wk->param >= BEAT_PIECES) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        const Shl1c08Data& d = shl1c_08_data[wk->param];
        chr_obj_init(wk);
        wk->timer = 0;
        wk->sort_key = d.sort;
        pl_char_set(wk, PL1C_SET_HYPER, d.no);
        if (wk->param == GUN_SHOT || wk->param == GUN_BOMB) {
            wk->hit_class[0] = wk->hit_class[1] = 0x42;
            chr_arm(wk, wk->param == GUN_SHOT ? PL1C_ATCK_BEAT : PL1C_ATCK_BOMB_4);
        }
    }
    wk->prio_bucket = p->prio_bucket;
    wk->facing = p->facing;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    if (wk->routine_no[1] != 0) {
        if (p->frame.flag == 0) chr_obj_end(wk);
        return;
    }
    const Local* l = local(p);
    if (l->steer_time == 0) {
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        return;
    }
    wk->disp_on = l->turn == 0;
    if (wk->param == GUN_SHOT || wk->param == GUN_BOMB)
        gun(wk, p);
    else
        pl_char_move(wk);
}

/* ---- the bullets and bombs ------------------------------------------------------------------
   Rows for a gun facing -x, mirrored for one facing +x: speeds 16.16 design units, offsets in
   design units. */
constexpr s32 FX = 65536;
struct Shl1c09Data { /* 16 bytes */
    /*0x00*/ s32 spd_x, spd_y;
    /*0x08*/ s16 x, y;
    /*0x0C*/ u8 no, atck;
    /*0x0E*/ u8 pad[2];
};
static_assert(sizeof(Shl1c09Data) == 16 && offsetof(Shl1c09Data, no) == 12);
static const Shl1c09Data shl1c_09_data[BULLET_KINDS] = {
    {-13 * FX / 2, 0, -50, 13, PL1C_HY_BULLET, PL1C_ATCK_BULLET_4, {}}, /* 0 every fourth */
    {-9 * FX / 2, 0, -3, 0, PL1C_HY_BOMB, PL1C_ATCK_BOMB_4, {}},        /* 1 every fourth */
    {-13 * FX / 2, 0, -50, 13, PL1C_HY_BULLET, PL1C_ATCK_BULLET, {}},   /* 2 */
    {-9 * FX / 2, 0, -3, 0, PL1C_HY_BOMB, PL1C_ATCK_BOMB, {}},          /* 3 */
};
enum { BL_FLY, BL_HIT };
struct BulletWords { /* 12 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink gun;
};
static_assert(sizeof(BulletWords) == 12 && offsetof(BulletWords, gun) == 4);
static BulletWords* bw(Work* wk)
{
    return chr_lw<BulletWords>(wk);
}

/* Owned by the gun's player, right behind the gun, linked to it. */
Work* shl1c_09_set(Work* gun, u8 variant)
{
    Work* wk = chr_obj_set(gun->owner.get(), gun, 1, 2, shl1c_09_main, OBJ_SHL1C_09, variant);
    if (wk) chr_link_set(&bw(wk)->gun, gun);
    return wk;
}

static bool is_bomb(const Work* wk)
{
    return wk->param & 1;
}

static void bullet_init(Work* wk, const Work* g)
{
    const Shl1c09Data& r = shl1c_09_data[wk->param];
    chr_obj_init(wk);
    wk->prio_bucket = g->prio_bucket;
    wk->facing = g->facing;
    const f32 m = g->facing ? -1.0f : 1.0f;
    wk->pos[0] = g->pos[0] + m * (r.x * KX);
    wk->pos[1] = g->pos[1] + r.y * KY;
    wk->pos[2] = g->pos[2];
    wk->spd[0] = m * (static_cast<f32>(r.spd_x) * KX / 65536.0f);
    wk->spd[1] = static_cast<f32>(r.spd_y) * KY / 65536.0f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, r.atck);
    pl_char_set(wk, PL1C_SET_HYPER, r.no);
    if (is_bomb(wk)) {
        wk->box_top = wk->box_bottom = 24;
        wk->box_front = wk->box_back = 16;
        wk->acc[1] = -1.0714285f;
        return;
    }
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 8;
    pl_se_req(wk, 70);
}

static void bullet_move(Work* wk)
{
    if (wk->routine_no[1] == BL_HIT) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    chr_motion_x(wk);
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        wk->routine_no[1] = BL_HIT;
        pl_char_set(wk, PL1C_SET_HYPER, PL1C_HY_BULLET_HIT);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

/* A bomb bursts on contact or at the ground of the player that made the beat. */
static void bomb_move(Work* wk)
{
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    const PlayerWork* p = chr_fighter(wk->owner.get());
    const f32 ground = p ? p->floor_y : wk->pos[1];
    if (wk->hit_flag || wk->struck || wk->pos[1] <= ground) {
        if (wk->pos[1] < ground) wk->pos[1] = ground;
        burst_set(wk, wk->pos, 1, 8);
        pl_se_req(wk, 73);
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

void shl1c_09_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    const Work* g = chr_link_get(&bw(wk)->gun);
    if (!g || g->routine_no[0] > 1 || wk->param >= BULLET_KINDS) {
        chr_obj_end(wk); /* every bullet goes with the beat's guns */
        return;
    }
    if (wk->routine_no[0] == 0) bullet_init(wk, g);
    if (is_bomb(wk))
        bomb_move(wk);
    else
        bullet_move(wk);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
