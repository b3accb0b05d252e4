/* Character 0x2E's beam, the crouching heavy punch's: a head drawn at the hand that never
   hits, and a segment a frame flying out from it, 30 design units a frame; every fourth
   segment strikes with class 0x42, the others with 0x60. The beam closes on the owner's
   beam_stop: the head plays its close, the segments in flight their tails. A segment whose
   head is gone keeps its place and plays its tail out. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2e.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl2e {
enum { K_HEAD = 0, K_SEGMENT = 1, K_MUZZLE = 2 };
enum { H_OPEN, H_FIRE, H_CLOSE };
enum { S_BEAM, S_TAIL };

/* A segment's words after the kit's. */
struct PartWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink head;
    /*0xC*/ f32 at_x; /* the place it keeps once its head is gone */
};
static_assert(sizeof(PartWords) == 16 && offsetof(PartWords, head) == 0x4);

Work* shl2e_00_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2e_00_main, OBJ_BEAM, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

/* A segment at the list's end, linked to its head. */
static Work* shl2e_00_part_set(Work* head, u8 kind, u8 variant, u8 sub)
{
    Work* wk = chr_obj_set(head->owner, head, 1, 1, head->routine.get(), head->obj_id, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    wk->param3 = sub;
    chr_link_set(&chr_lw<PartWords>(wk)->head, head);
    return wk;
}

static bool beam_stop(Work* wk)
{
    return local(chr_owner(wk))->beam_stop != 0;
}
/* The owner left the move the beam belongs to. */
static bool owner_gone(Work* wk, const Shl2eBeamRow* r)
{
    const PlayerWork* o = chr_owner(wk);
    return o->anim_set != r->life_set || (r->end_on_r_no1 && o->routine_no[1] != 0);
}
static u8 atck_of(Work* wk, const Shl2eBeamRow* r, u8 atck)
{
    return r->by_str ? static_cast<u8>(atck + chr_sw_lv(chr_owner(wk))) : atck;
}

static void head_end(Work* wk, const Shl2eBeamRow* r)
{
    if (r->voice_end) pl_voice_req(wk, r->voice_end);
    chr_obj_end(wk);
}
static void head_init(Work* wk, const Shl2eBeamRow* r)
{
    chr_obj_init(wk);
    wk->sort_key = -2;
    chr_arm(wk, atck_of(wk, r, r->head_atck));
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->timer = 1;
    chr_speeds_clr(wk);
    pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_HEAD);
    if (r->voice_start) pl_voice_req(wk, r->voice_start);
}
static void head_move(Work* wk, const Shl2eBeamRow* r)
{
    PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = o->prio_bucket;
    if (owner_gone(wk, r)) {
        head_end(wk, r);
        return;
    }
    const f32(&h)[2] = CHR_ROW(r->head, wk->param2);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, h[0] * (5.0f / 3.0f));
    wk->pos[1] = o->pos[1] + h[1] * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    switch (wk->routine_no[1]) {
    case H_OPEN:
        shl2e_00_part_set(wk, K_MUZZLE, 0, 0);
        wk->routine_no[1] = H_FIRE;
        break;
    case H_FIRE:
        pl_char_move(wk);
        wk->timer++;
        shl2e_00_part_set(wk, K_SEGMENT, static_cast<u8>(wk->timer & 1),
                          static_cast<u8>(wk->timer & 3));
        if (!beam_stop(wk)) break;
        wk->routine_no[1] = H_CLOSE;
        pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_HEAD_CLOSE);
        break;
    default:
        if (pl_char_move(wk) & 0x80) head_end(wk, r);
        break;
    }
}

static void part_init(Work* wk, const Shl2eBeamRow* r)
{
    chr_obj_init(wk);
    wk->sort_key = -2;
    chr_arm(wk, atck_of(wk, r, r->part_atck));
    wk->hit_class[0] = wk->param3 == 0 ? 0x42 : 0x60;
    wk->hit_class[1] = 0x42;
    wk->box_front = wk->box_back = r->ext;
    const Work* h = wk->parent.get();
    for (int i = 0; i < 3; i++) wk->pos[i] = h->pos[i];
    wk->facing = h->facing;
    chr_speeds_clr(wk);
    wk->acc[0] = 50.0f; /* forward, applied by the facing */
    chr_lw<PartWords>(wk)->at_x = wk->pos[0];
    const u8 no = wk->param == K_MUZZLE ? PL2E_OB_MUZZLE
                  : wk->param2 & 1      ? PL2E_OB_BEAM_1
                                        : PL2E_OB_BEAM_0;
    pl_char_set(wk, PL2E_SET_OBJ, no);
}
/* Its place from its head's, or where it was once the head is gone (1 then). */
static bool part_place(Work* wk)
{
    PartWords* w = chr_lw<PartWords>(wk);
    const Work* h = chr_link_get(&w->head);
    if (!h || chr_obj_ended(h)) {
        wk->pos[0] = w->at_x;
        return true;
    }
    const f32 gap = wk->param == K_MUZZLE ? 26.666666f : 53.333332f;
    wk->pos[0] = h->pos[0] + chr_obj_fwd(wk, gap + wk->spd[0]);
    wk->pos[1] = h->pos[1];
    w->at_x = wk->pos[0];
    return false;
}
static void part_tail(Work* wk)
{
    wk->routine_no[1] = S_TAIL;
    pl_char_set(wk, PL2E_SET_OBJ, wk->param == K_MUZZLE ? PL2E_OB_MUZZLE_TAIL : PL2E_OB_BEAM_TAIL);
}
static void part_move(Work* wk, const Shl2eBeamRow* r)
{
    wk->prio_bucket = chr_owner(wk)->prio_bucket;
    if (owner_gone(wk, r)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == S_BEAM) {
        wk->spd[0] += wk->acc[0];
        const bool lost = part_place(wk);
        pl_char_move(wk);
        hit_work_set(wk);
        if (lost || beam_stop(wk))
            part_tail(wk);
        else if (!scr_in_x_ck(wk))
            chr_obj_end(wk);
        return;
    }
    part_place(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

void shl2e_00_body(Work* wk, const Shl2eBeamRow* r)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const bool head = wk->param == K_HEAD;
    if (wk->routine_no[0] == 0) {
        if (head)
            head_init(wk, r);
        else
            part_init(wk, r);
    }
    if (head)
        head_move(wk, r);
    else
        part_move(wk, r);
}

void shl2e_00_main(Work* wk)
{
    shl2e_00_body(wk, &shl2e_00_row);
}
} /* namespace pl2e */
} /* namespace GAME_NS */
