/* Character 0x33's cannon beam, fired from the shoulder cannon: a head at the barrel's mouth
   that opens, then strikes while the hyper holds and sends out a part a frame, 50 units a
   frame; only every fourth part hits, with attacks 55 to 58 in turn. The owner's proton_stop
   closes head and parts; everything ends once the owner leaves its hyper set (or its routine
   byte 1 is set), a part also once it leaves the screen or its head is gone. Both skip the
   frames the match's slow motion holds. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl33.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl33 {
enum { K_HEAD = 0, K_PART = 1 };
enum { H_OPEN, H_FIRE, H_CLOSE };
enum { P_BEAM, P_END };
enum { PART_VARIANTS = 8 };

/* A part's words after the kit's. */
struct PartWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink head;
};
static_assert(sizeof(PartWords) == 12 && offsetof(PartWords, head) == 0x4);

Work* shl33_04_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl33_04_main, OBJ_CANNON, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

/* A part at the list's end, linked to its head: its variant, its start distance (negative
   in front of the head) and its hit phase (0 hits). */
static Work* shl33_04_part_set(Work* head, u8 variant, s16 dist, u8 phase)
{
    Work* wk = chr_obj_set(head->owner, head, 1, 1, shl33_04_main, OBJ_CANNON, K_PART);
    if (!wk) return nullptr;
    wk->param2 = variant;
    wk->spd[0] = dist;
    wk->timer2 = phase;
    chr_link_set(&chr_lw<PartWords>(wk)->head, head);
    return wk;
}

/* The owner left the hyper the beam belongs to. */
static bool owner_gone(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o->anim_set != PL2E_SET_HYPER || o->routine_no[1] != 0;
}
static bool proton_stop(Work* wk)
{
    return local(chr_owner(wk))->proton_stop != 0;
}

/* The head at the barrel's mouth, from its making: the hyper's freeze holds it there. */
static void head_place(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 178.33333f);
    wk->pos[1] = o->pos[1] + 203.57143f;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
}
static void head_init(Work* wk)
{
    chr_obj_init(wk);
    head_place(wk);
    wk->sort_key = -2;
    chr_arm(wk, PL33_ATCK_CANNON);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->param3 = 0;
    wk->timer = 4;
    pl_char_set(wk, PL2E_SET_OBJ, PL33_OB_CANNON);
}
/* The opening's six parts at once, 50 apart, hit phases 0-3 from 0. */
static void head_open(Work* wk)
{
    pl_char_move(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = H_FIRE;
    wk->param2 = 7;
    wk->timer2 = 0;
    for (s16 d = -170; d >= -420; d = static_cast<s16>(d - 50)) {
        shl33_04_part_set(wk, wk->param2, d, static_cast<u8>(wk->timer2));
        wk->timer2 = static_cast<s16>((wk->timer2 + 1) & 3);
    }
    wk->param2 = 0;
    pl_se_req(wk, 0x48);
}
static void head_fire(Work* wk)
{
    pl_char_move(wk);
    hit_work_set(wk);
    if (chr_sig(wk)) {
        chr_arm(wk, PL33_ATCK_CANNON);
    }
    shl33_04_part_set(wk, wk->param2, -170, static_cast<u8>(wk->timer2));
    wk->param2 = static_cast<u8>((wk->param2 + 1) & 7);
    wk->timer2 = static_cast<s16>((wk->timer2 + 1) & 3);
    if (!proton_stop(wk)) return;
    wk->routine_no[1] = H_CLOSE;
    pl_char_set(wk, PL2E_SET_OBJ, PL33_OB_CANNON_CLOSE);
}
static void head_move(Work* wk)
{
    wk->prio_bucket = chr_owner(wk)->prio_bucket;
    head_place(wk);
    switch (wk->routine_no[1]) {
    case H_OPEN:
        head_open(wk);
        break;
    case H_FIRE:
        head_fire(wk);
        break;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        break;
    }
}

static void part_init(Work* wk)
{
    Work* h = wk->parent.get();
    chr_obj_init(wk);
    wk->sort_key = -2;
    if (wk->timer2 == 0) {
        h->param3 = static_cast<u8>((h->param3 + 1) & 3);
        chr_arm(wk, static_cast<u8>(PL33_ATCK_CANNON_PART + h->param3));
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
    } else {
        wk->hit_class[0] = wk->hit_class[1] = 0;
    }
    wk->box_front = wk->box_back = 26;
    wk->box_top = wk->box_bottom = 26;
    wk->facing = h->facing;
    for (int i = 0; i < 3; i++) wk->pos[i] = h->pos[i];
    wk->pos[0] += chr_obj_fwd(wk, -wk->spd[0]);
    pl_char_set(wk, PL2E_SET_OBJ,
                static_cast<u8>(PL33_OB_CANNON_PART + (wk->param2 % PART_VARIANTS)));
}
static void part_move(Work* wk)
{
    const Work* h = chr_link_get(&chr_lw<PartWords>(wk)->head);
    if (!h || chr_obj_ended(h)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = chr_owner(wk)->prio_bucket;
    if (wk->routine_no[1] == P_END) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    wk->pos[0] = h->pos[0] + chr_obj_fwd(wk, -wk->spd[0]);
    wk->pos[1] = h->pos[1];
    wk->pos[2] = h->pos[2];
    wk->spd[0] -= 50.0f;
    pl_char_move(wk);
    if (wk->timer2 == 0) hit_work_set(wk);
    if (proton_stop(wk)) {
        wk->routine_no[1] = P_END;
        pl_char_set(wk, PL2E_SET_OBJ, PL33_OB_CANNON_PART_END);
    } else if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
    }
}

void shl33_04_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (chr_slow_hold()) return;
    if (owner_gone(wk)) {
        chr_obj_end(wk);
        return;
    }
    const bool head = wk->param == K_HEAD;
    if (wk->routine_no[0] == 0) {
        if (head)
            head_init(wk);
        else
            part_init(wk);
        return;
    }
    if (head)
        head_move(wk);
    else
        part_move(wk);
}
} /* namespace pl33 */
} /* namespace GAME_NS */
