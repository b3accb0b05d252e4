/* The characters' objects: creation, the common phases, the guard byte and the links. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/hit.h"
#include "game/obj_sub.h"

#include <cstring>

namespace GAME_NS {
// Gives effect and shot records a common life around their owner. A record is taken from the pool
// and stamped with its owner's animation; its routine then runs it by routine byte 0: init copies
// the owner's look and moves the byte to 1, the move phases follow, and the end phase swaps the
// routine so that the next call returns the record. While it lives it may hold one byte of the
// owner's local area, which the exits let go. Owner checks come before anything else in a phase,
// since they may free the record, and links pair a pointer with a generation number to notice
// reuse.
PlayerWork* chr_fighter(Work* wk)
{
    for (PlayerWork& p : pl_work)
        if (wk == static_cast<Work*>(&p)) return &p;
    return nullptr;
}

PlayerWork* chr_owner(Work* wk)
{
    return chr_fighter(wk->owner);
}

static ChrObjWords* kit_words(Work* wk)
{
    return chr_lw<ChrObjWords>(wk);
}

Work* chr_obj_set(Work* owner, Work* parent, u8 list, u8 mode, WorkFn* routine, u16 obj_id,
                  u8 param)
{
    Work* wk = work_get(parent, list, mode);
    if (!wk) return nullptr;
    wk->routine = routine;
    wk->owner = owner;
    wk->parent = parent;
    // Kept as the character the object belongs to: chr_owner_ck and chr_owner_local later compare
    // it with the owner's current kind to notice a change of character.
    wk->kind = owner->kind;
    wk->obj_id = obj_id;
    wk->param = param;
    ChrObjWords* k = kit_words(wk);
    // Byte 0 of the local area is a valid guard, so "none" needs its own mark; until guard_take
    // names a byte, a release finds this one and returns.
    k->guard = CHR_NO_GUARD;
    k->set = owner->anim_set;
    k->no = owner->anim_no;
    return wk;
}

void chr_obj_init(Work* wk)
{
    chr_obj_init_from(wk, wk->owner);
}

void chr_obj_init_from(Work* wk, const Work* src)
{
    // An increment, not a set: it must run once, from phase 0, to arrive at 1, the move phase.
    wk->routine_no[0]++;
    memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
           reinterpret_cast<const u8*>(src) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->side = src->side;
    wk->kind = src->kind;
    wk->pl_slot = src->pl_slot;
    for (int i = 0; i < 3; i++) wk->scale[i] = src->scale[i];
    wk->sw_lv = src->sw_lv;
    wk->prio_bucket = src->prio_bucket;
    wk->sort_key = src->sort_key;
    // Callers that must start hidden, such as overlay_init, clear this after the init, not before
    // it.
    wk->disp_on = 1;
}

/* An ended record's routine: the frame after its end it goes back to the pool. */
static void obj_gone(Work* wk)
{
    wk->disp_on = 0;
    work_free(wk);
}

void chr_obj_end(Work* wk)
{
    // The routine pointer is the mark of an ended record. Because it is swapped, chr_obj_find no
    // longer matches the record either, even before it is back in the pool.
    if (wk->routine.get() == obj_gone) return; /* ended already */
    wk->routine_no[0] = 3;
    chr_guard_release(wk);
    wk->disp_on = 0;
    wk->routine = obj_gone;
}

s32 chr_obj_ended(const Work* wk)
{
    return wk->routine.get() == obj_gone;
}

void chr_obj_free(Work* wk)
{
    wk->disp_on = 0;
}

void chr_obj_follow(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->facing = o->facing;
}

s32 chr_obj_same_anim(Work* wk)
{
    const ChrObjWords* k = kit_words(wk);
    const Work* o = wk->owner;
    // Compares numbers alone, so an owner that started the same animation over still counts as
    // playing it.
    return o->anim_set == k->set && o->anim_no == k->no;
}

Work* chr_obj_find(u8 list, WorkFn* routine, const Work* owner)
{
    if (list >= WORK_LIST_MAX) return nullptr;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == owner) return wk;
    return nullptr;
}

u8* chr_owner_local(Work* wk, u32 local)
{
    PlayerWork* p = chr_fighter(wk->owner);
    // Refuses a byte past the area as well as a foreign owner; callers must take null as "do not
    // write".
    if (!p || local >= sizeof p->tlocal || p->kind != wk->kind) return nullptr;
    return &p->tlocal[local];
}

/* count 0: the byte is a flag, set; 1: a live count, one more. */
static void guard_take(Work* wk, u8 local, u8 count)
{
    u8* b = chr_owner_local(wk, local);
    // On refusal the object's guard stays as it was, so a later release cannot touch a byte this
    // call never took.
    if (!b) return;
    ChrObjWords* k = kit_words(wk);
    k->guard = local;
    k->count = count;
    // A flag is cleared by the first holder to let go, even if another still lives; objects that
    // share a byte need the count. Two counted shots take it 0, 1, 2, and their releases bring it
    // to 1, then 0. The count stops at 255 instead of wrapping to 0.
    if (!count)
        *b = 1;
    else if (*b < 0xFF)
        (*b)++;
}

void chr_guard_set(Work* wk, u8 local)
{
    guard_take(wk, local, 0);
}

void chr_count_set(Work* wk, u8 local)
{
    guard_take(wk, local, 1);
}

void chr_guard_release(Work* wk)
{
    ChrObjWords* k = kit_words(wk);
    if (k->guard == CHR_NO_GUARD) return;
    if (u8* b = chr_owner_local(wk, k->guard)) {
        if (!k->count)
            *b = 0;
        else if (*b)
            (*b)--;
    }
    // Forgotten even when the owner refused the write, so a second release on another exit path
    // does nothing.
    k->guard = CHR_NO_GUARD;
}

s32 chr_owner_ck(Work* wk, u8 by)
{
    const Work* o = wk->owner;
    // Tested under every rule, and before the others. Here the record goes straight back to the
    // pool, so after a return of 1 the caller must not touch it.
    if (o->kind != wk->kind) {
        kit_words(wk)->guard = CHR_NO_GUARD; /* the new character's bytes are not ours */
        wk->disp_on = 0;
        work_free(wk);
        return 1;
    }
    const ChrObjWords* k = kit_words(wk);
    if ((by == OWNER_NO && o->anim_no != k->no) ||
        (by == OWNER_SET && (o->anim_no != k->no || o->anim_set != k->set)) ||
        (by == OWNER_FIGHT && o->routine_no[0] > 1)) {
        chr_obj_end(wk);
        return 1;
    }
    return 0;
}

void chr_shot_launch(Work* wk, const ChrShotRow* r, u8 set)
{
    const Work* o = wk->owner;
    // Facing 1 with a row offset of 40 and speed of 5, owner at x 100: the shot starts at 60 and
    // moves at -5. The sign is the reverse of chr_obj_fwd's, so the two cannot be exchanged.
    const f32 mx = o->facing ? -1.0f : 1.0f;
    wk->pos[0] = o->pos[0] + mx * r->ofs[0];
    wk->pos[1] = o->pos[1] + r->ofs[1];
    wk->pos[2] = o->pos[2];
    wk->spd[0] = mx * r->spd[0];
    wk->spd[1] = r->spd[1];
    wk->spd[2] = 0.0f;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, r->atck);
    pl_char_set(wk, set, r->anim);
}

void chr_overlay(Work* wk, u8 set)
{
    // Hidden first on each step, so that every early return below leaves the layer unseen.
    wk->disp_on = 0;
    const Work* o = wk->owner;
    if (!o->disp_on) return;
    chr_obj_follow(wk);
    const u8 n = (u8)o->frame.hold[1];
    if (n) {
        wk->disp_on = 1;
        if (n != (u8)wk->timer) {
            pl_char_set(wk, set, n);
            wk->timer = n;
            // A newly started animation shows its first frame this time; stepping begins with the
            // next call.
            return;
        }
        pl_char_move(wk);
    }
    // Matters only when n is 0, as otherwise timer already equals n. Numbers 3, 3, 0, 3 give
    // start, step, hidden, start again.
    if (o->be_flag) wk->timer = n;
}

static void overlay_init(Work* wk, u8 set)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    // Must follow chr_obj_init, which copies the owner's bucket over this one.
    wk->prio_bucket = 0;
    wk->timer = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    chr_overlay(wk, set);
}
static void overlay_end(Work* wk, u8)
{
    chr_obj_end(wk);
}
static void overlay_free(Work* wk, u8)
{
    chr_obj_free(wk);
}
static void (*const overlay_jmp[])(Work*, u8) = {
    overlay_init, /* 0 */
    chr_overlay,  /* 1 */
    overlay_end,  /* 2 */
    overlay_free, /* 3 */
};

void chr_overlay_main(Work* wk, u8 set)
{
    CHR_PICK(overlay_jmp, wk->routine_no[0], overlay_end)(wk, set);
}

Work* chr_overlay_set(PlayerWork* p, WorkFn* routine, u16 obj_id)
{
    if (chr_obj_find(4, routine, p)) return nullptr;
    return chr_obj_set(p, nullptr, 4, 0, routine, obj_id, 0);
}

void chr_link_set(ChrLink* l, Work* wk)
{
    l->wk = wk;
    l->gen = 0;
    l->pad = 0;
    // Only pool records have a generation. A null or a fighter keeps 0, which chr_link_get never
    // compares.
    if (wk >= work_buff && wk < work_buff + WORK_MAX) l->gen = work_gen[wk - work_buff];
}

Work* chr_link_get(const ChrLink* l)
{
    Work* wk = l->wk;
    if (!wk) return nullptr;
    if (wk >= work_buff && wk < work_buff + WORK_MAX)
        return work_gen[wk - work_buff] == l->gen ? wk : nullptr;
    // Fighters are not pooled, so being one of pl_work is enough; a pointer that is neither kind
    // gives null.
    return chr_fighter(wk) ? wk : nullptr;
}

PlayerWork* chr_obj_owner(Work* wk, u8 by, u8 rule)
{
    // First, because it may free the record; nothing below may read wk after that.
    if (chr_owner_ck(wk, by)) return nullptr;
    PlayerWork* o = chr_fighter(wk->owner);
    if (o && ((rule & OBJ_OWNER_ONLY) || wk->routine_no[0] <= 1)) return o;
    if (!o && (rule & OBJ_OWNER_KEEP)) return nullptr;
    chr_obj_end(wk);
    return nullptr;
}

static void obj_run(Work* wk, ChrObjFn* init, ChrObjInitFn* ask, ChrObjFn* move, u8 rule)
{
    // The cast is unchecked: objects run by this main must be owned by a fighter.
    PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (wk->routine_no[0]) {
    case 0:
        if (ask) {
            // The init may have ended the record or moved it to another phase; moving then would
            // run on a finished object.
            if (!ask(wk, o) || wk->routine_no[0] != 1) return;
        } else {
            // In this form the move follows whatever phase the init left, so an init that may end
            // its object belongs in the form that returns a value.
            init(wk, o);
            if (rule & OBJ_RUN_WAIT) return;
        }
        [[fallthrough]];
    case 1:
        // Reached by the fall from phase 0 too, so an object made as its owner leaves the fight
        // ends before its first move.
        if ((rule & OBJ_RUN_FIGHT) && chr_owner_ck(wk, OWNER_FIGHT)) return;
        move(wk, o);
        return;
    case 2:
        chr_obj_end(wk);
        return;
    default:
        chr_obj_free(wk);
        return;
    }
}

void chr_obj_run(Work* wk, ChrObjFn* init, ChrObjFn* move, u8 rule)
{
    obj_run(wk, init, nullptr, move, rule);
}

void chr_obj_run(Work* wk, ChrObjInitFn* init, ChrObjFn* move, u8 rule)
{
    obj_run(wk, nullptr, init, move, rule);
}

s32 chr_obj_land(Work* wk, f32 floor_y, u8 rule)
{
    // With the floor at 0, y 0 lands by default but not under OBJ_LAND_BELOW; y -2 lands under
    // both and is set to 0.
    if (wk->pos[1] > floor_y || ((rule & OBJ_LAND_BELOW) && !(wk->pos[1] < floor_y))) return 0;
    wk->pos[1] = floor_y;
    if (rule & OBJ_LAND_STOP_Y) wk->spd[1] = wk->acc[1] = 0.0f;
    return 1;
}

s32 chr_shot_start(Work* wk, const ChrShotRow* tbl, u8 set)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = 11;
    if (!chr_obj_same_anim(wk)) {
        // chr_obj_init has just set 1; 2 sends the record to its end phase on the next call.
        wk->routine_no[0] = 2;
        wk->disp_on = 0;
        return 0;
    }
    const u8 variant = wk->param ? 1 : 0;
    // Any param but 0 counts as variant 1, so strength 1 with param 5 takes row 1 + 2 = 3.
    // chr_sw_lv keeps the strength at 0 or 1, and so the index within the four rows.
    chr_shot_launch(wk, &tbl[chr_sw_lv(wk) + 2 * variant], set);
    return 1;
}

s32 chr_shot_hit_ck(Work* wk, u8 set, u8 no, u8 rule)
{
    // Tested before the screen edge, so a shot that connects while leaving still bursts. Neither
    // mark is cleared here: call this from the flying phase only, not during the burst.
    if (wk->hit_flag || wk->struck) {
        wk->routine_no[0] = 2;
        if (rule & SHOT_HIT_STOP) chr_speeds_clr(wk);
        chr_guard_release(wk);
        pl_char_set(wk, set, no);
        return 1;
    }
    if (scr_in_x_ck(wk)) return 0;
    chr_obj_end(wk);
    return 1;
}

PlayerWork* chr_obj_take(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        chr_obj_end(wk);
        return nullptr;
    }
    chr_obj_init(wk);
    return p;
}

static void shot_burst_set(Work* wk, u8 set, u8 no)
{
    wk->routine_no[1] = 1;
    pl_char_set(wk, set, no);
    // Let go as the burst starts, so the owner's byte no longer counts this shot while the burst
    // plays.
    chr_guard_release(wk);
}

void chr_shot_fly(Work* wk, u8 set, u8 no, u8 rule)
{
    // The edge comes first here, unlike in chr_shot_hit_ck: a shot that connects on the frame it
    // is found off screen ends with no burst.
    if (!scr_in_x_ck(wk)) {
        wk->routine_no[0] = 2;
        chr_guard_release(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        wk->struck = 0;
        if (rule & SHOT_FLY_STOP) chr_speeds_clr(wk);
        shot_burst_set(wk, set, no);
        return;
    }
    // Counted down before the test: a timer2 of 3 flies on two calls and bursts on the third.
    if ((rule & SHOT_FLY_LIFE) && --wk->timer2 <= 0) {
        chr_motion_scale(wk, 0.5f, 0.5f, 0.5f);
        shot_burst_set(wk, set, no);
        return;
    }
    if (rule & SHOT_FLY_X)
        chr_motion_x(wk);
    else
        chr_motion(wk);
    pl_char_move(wk);
    // Last, so the hit check gets this frame's place and animation; the frames that end or burst
    // return earlier and register nothing.
    hit_work_set(wk);
}

Work* chr_obj_link_owner(Work* wk, const ChrLink* l)
{
    Work* at = chr_link_get(l);
    if (!at) {
        chr_obj_end(wk);
        return nullptr;
    }
    return chr_owner_ck(wk, OWNER_CHAR) ? nullptr : at;
}
} /* namespace GAME_NS */
