/* Character 0x1C's item box, thrown by the carrier: it rises, falls to lie a little above the
   floor, blinks its last 60 frames and is gone after 300. The player (or an opposing 0x1C or
   0x1D) whose body box holds it takes it: the box's item becomes the taker's item kind, and
   the item's picture flies off. A hyper combo or a drill of its owner makes it vanish in 20
   frames. Two decoration parts ride on it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/sound.h"

#include <cmath>
#include <cstddef>

namespace GAME_NS {
namespace pl1c {
struct BoxWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink box; /* a part's box */
    /*0x0C*/ s32 taker;   /* the side of the player that took it */
};
static_assert(sizeof(BoxWords) == 16 && offsetof(BoxWords, taker) == 12);
static BoxWords* bw(Work* wk)
{
    return chr_lw<BoxWords>(wk);
}

/* The box's animation by its item: for an owner of character 0x1C, for any other. */
static const u8 pls1c_05_no[2][ITEMS] = {{11, 12, 10}, {11, 12, 10}};
/* The picked item's picture by the item. */
static const u8 pls1c_05_pic[ITEMS] = {EF_PIC + 0, EF_PIC + 1, EF_PIC + 2};

enum { PART_TOP = 3, PART_BASE = 4 };
enum { B_START, B_UP, B_FALL, B_WAIT, B_BLINK, B_BLINK_FAST };

/* The box starts from where the carrier throws it (kept in its own position until its
   init) and faces as the carrier did (in timer2). */
Work* pls1c_05_set(Work* carrier, u8 item)
{
    Work* wk = chr_obj_set(carrier->owner, carrier, 3, 0, pls1c_05_main, OBJ_PLS1C_05, item);
    if (!wk) return nullptr;
    wk->pos[0] = carrier->pos[0];
    wk->pos[1] = carrier->pos[1];
    wk->pos[2] = carrier->pos[2];
    wk->timer2 = carrier->facing ? 1 : 0;
    return wk;
}
s32 pls1c_05_taker(const Work* box)
{
    return reinterpret_cast<const BoxWords*>(box->lw)->taker;
}
static Work* pls1c_05_part_set(Work* box, u8 part)
{
    Work* wk = chr_obj_set(box, box, 3, 2, pls1c_05_main, OBJ_PLS1C_05, part);
    if (wk) chr_link_set(&bw(wk)->box, box);
    return wk;
}

/* The box lies in the player's body box (its hit data's first body box, design units; a half
   size of 0 never holds it). */
static bool box_ck(const Work* wk, PlayerWork* p)
{
    const HitBoxSet* set = reinterpret_cast<const HitBoxSet*>(p->hit_ptr.get());
    if (!set) return false;
    const HitBox* b = hit_box_get(p, set->body[0]);
    if (!b || b->hw == 0 || b->hh == 0) return false;
    const f32 dx = b->x * KX;
    const f32 cx = p->facing ? p->pos[0] - dx : p->pos[0] + dx;
    const f32 cy = p->pos[1] - b->y * KY;
    return std::fabs(wk->pos[0] - cx) < b->hw * KX && std::fabs(wk->pos[1] - cy) < b->hh * KY;
}
/* A player who may take the box: of 0x1C or 0x1D, without the shield, not in its item move. */
static bool taker_ok(const Work* wk, PlayerWork* p)
{
    if (!p || (p->kind != 0x1C && p->kind != 0x1D)) return false;
    if (local(p)->shield || (p->act == ACT_SPECIAL && p->sp_no == SP_ITEM)) return false;
    return box_ck(wk, p);
}
static void pls1c_05_hit(Work* wk, PlayerWork* p)
{
    local(p)->item = wk->param;
    bw(wk)->taker = p->side & 1;
    pl_se_req(wk, 42);
    pls1c_00_set(wk, pls1c_05_pic[wk->param]);
    chr_obj_end(wk);
}
/* 1 when the box was taken. */
static bool pls1c_05_hit_ck(Work* wk, PlayerWork* o)
{
    if (taker_ok(wk, o)) {
        pls1c_05_hit(wk, o);
        return true;
    }
    PlayerWork* foe = o->opp;
    if (taker_ok(wk, foe)) {
        pls1c_05_hit(wk, foe);
        return true;
    }
    return false;
}

static void box_init(Work* wk, PlayerWork* o)
{
    const f32 x = wk->pos[0], y = wk->pos[1], z = wk->pos[2];
    const bool face = wk->timer2 != 0;
    chr_obj_init(wk);
    wk->timer = 300;
    wk->prio_bucket = 9;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 12;
    wk->facing = 0;
    wk->pos[0] = x + (face ? 3.3333333f : -3.3333333f);
    wk->pos[1] = y + 57.857143f;
    wk->pos[2] = z;
    wk->spd[0] = face ? 2.5f : -2.5f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 12.857142f;
    wk->acc[1] = -0.5357143f;
    ef_char_set(wk, PL1C_SET_EF, pls1c_05_no[o->kind == 0x1C ? 0 : 1][wk->param]);
    pls1c_05_part_set(wk, PART_TOP);
    pls1c_05_part_set(wk, PART_BASE);
}
static void box_move(Work* wk, PlayerWork* o)
{
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    if (wk->timer > 60 && (o->kind != wk->kind || o->routine_no[0] > 1)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->timer > 20 && o->act == ACT_SPECIAL &&
        (o->sp_no == 4 || o->sp_no == 5 || o->sp_no == 7 || o->sp_no == 13)) {
        wk->routine_no[1] = B_BLINK_FAST;
        wk->timer = 20;
        return;
    }
    switch (wk->routine_no[1]) {
    case B_START:
        wk->disp_on = 1;
        wk->routine_no[1] = B_UP;
        [[fallthrough]];
    case B_UP:
        chr_motion(wk);
        if (wk->spd[1] <= 0.0f) wk->routine_no[1] = B_FALL;
        break;
    case B_FALL:
        chr_motion(wk);
        if (wk->pos[1] <= o->floor_y + 21.42857f) {
            wk->pos[1] = o->floor_y + 21.42857f;
            chr_speeds_clr(wk);
            wk->routine_no[1] = B_WAIT;
        }
        if (pls1c_05_hit_ck(wk, o)) return;
        break;
    case B_WAIT:
        if (wk->timer <= 60) wk->routine_no[1] = B_BLINK;
        if (pls1c_05_hit_ck(wk, o)) return;
        break;
    case B_BLINK:
        if (wk->timer <= 20) wk->routine_no[1] = B_BLINK_FAST;
        wk->disp_on = (wk->timer & 3) != 0;
        if (pls1c_05_hit_ck(wk, o)) return;
        break;
    default:
        wk->disp_on = wk->timer & 1;
        if (pls1c_05_hit_ck(wk, o)) return;
        break;
    }
    ef_char_move(wk);
}

static void part_move(Work* wk)
{
    const Work* box = chr_link_get(&bw(wk)->box);
    if (!box || box->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->sort_key = static_cast<s8>(wk->param == PART_TOP ? 0xFF : 1);
        ef_char_set(wk, PL1C_SET_EF,
                    wk->param == PART_TOP ? PL1C_EF_BOX_PART : PL1C_EF_BOX_PART + 1);
    }
    wk->pos[0] = box->pos[0];
    wk->pos[1] = box->pos[1];
    wk->pos[2] = box->pos[2];
    wk->disp_on = box->disp_on;
    if (wk->param == PART_TOP) ef_char_move(wk);
}

void pls1c_05_main(Work* wk)
{
    if (wk->param == PART_TOP || wk->param == PART_BASE) {
        part_move(wk);
        return;
    }
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->param >= ITEMS || wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) box_init(wk, o);
    box_move(wk, o);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
