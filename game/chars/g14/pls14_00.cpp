/* Character 0x14's companion: one object a member, made at its set-up, that waits hidden
   until its owner plays one of the animations it mirrors (a guard, the tag-in, the heavy jump
   punch, the kick throw), draws its own beside the owner while it lasts and waits again. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"

namespace GAME_NS {
namespace pl14 {
/* By the sub-kind: the offset from the owner (forward by its display facing) and the effect
   animation. */
struct PosRow {
    s16 x, y;
    u8 anim, pad;
};
static const PosRow pls14_00_pos_tbl[6] = {
    {21, 0, 0, 0},    /* 0 guard, animation number below 4 */
    {23, 0, 1, 0},    /* 1 guard, 4 and up */
    {25, 0, 2, 0},    /* 2 the other guards */
    {106, 137, 3, 0}, /* 3 the heavy jump punch */
    {23, 0, 0, 0},    /* 4 the tag-in */
    {36, 0, 1, 0},    /* 5 the kick throw */
};
/* By the owner's action flag during the kick throw: the offset and the turn. */
struct OfsRow {
    s16 x, y, rot;
};
static const OfsRow pls14_00_ofs_tbl[6] = {
    {30, 68, 0x6800},   {53, 102, 0x2800}, {-20, 205, 0x2800},
    {-20, 205, 0x2800}, {0, 171, 0x2800},  {6, 154, 0x2800},
};

/* The behaviours (routine byte 1). */
enum { CB_GUARD, CB_CHANGE, CB_MOVE2, CB_JUMP_P, CB_CATCH };

static void pos_set(Work* wk, const PlayerWork* o)
{
    const PosRow& r = CHR_ROW(pls14_00_pos_tbl, wk->param2);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, r.x);
    wk->pos[1] = o->pos[1] + r.y;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
}
/* Back to waiting, hidden, for the next animation it mirrors. */
static void reset(Work* wk)
{
    wk->routine_no[0] = wk->routine_no[1] = wk->routine_no[2] = 0;
    wk->disp_on = 0;
}
static ChrObjWords* words(Work* wk)
{
    return chr_lw<ChrObjWords>(wk);
}
static bool same_anim(Work* wk)
{
    return chr_obj_same_anim(wk) != 0;
}
static bool same_no(Work* wk)
{
    return wk->owner->anim_no == words(wk)->no;
}
static void in_front(Work* wk, const PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
}

static void pls14_00_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    wk->rot[2] = 0;
    const u8 set = o->anim_set, no = o->anim_no;
    u8 rb1, sub;
    if (set == PL14_SET_GUARD) {
        rb1 = CB_GUARD;
        sub = no > 3 ? 1 : 0;
    } else if (set == PL14_SET_GUARD2) {
        rb1 = CB_GUARD;
        sub = 2;
    } else if (set == PL14_SET_JUMP_P && no == PL14_JUMP_HP) {
        rb1 = CB_JUMP_P;
        sub = 3;
    } else if (set == PL14_SET_THROW && no == PL14_TH_K) {
        rb1 = CB_CATCH;
        sub = 5;
    } else if (set == PL14_SET_CHANGE && no == PL14_CHANGE) {
        rb1 = CB_CHANGE;
        sub = 4;
    } else {
        return;
    }
    ChrObjWords* k = words(wk);
    k->set = set;
    k->no = no;
    wk->routine_no[0] = 1;
    wk->routine_no[1] = rb1;
    wk->routine_no[2] = 0;
    wk->param2 = sub;
    wk->disp_on = 0;
    if (rb1 != CB_CHANGE) return;
    wk->disp_on = 1;
    pos_set(wk, o);
    ef_char_set(wk, PL14_SET_EFFECT, PL14_EF_GUARD);
}

/* The guard and the jump punch wait for the owner's flag, then show their animation. */
static bool mirror_wait(Work* wk, const PlayerWork* o)
{
    if (!same_anim(wk)) {
        reset(wk);
        return false;
    }
    if (!o->frame.flag) return false;
    wk->routine_no[2]++;
    wk->disp_on = 1;
    pos_set(wk, o);
    ef_char_set(wk, PL14_SET_EFFECT, CHR_ROW(pls14_00_pos_tbl, wk->param2).anim);
    return true;
}
static void guard(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[2] == 0) {
        mirror_wait(wk, o);
        return;
    }
    if (!same_no(wk) || !o->frame.flag) {
        reset(wk);
        return;
    }
    pos_set(wk, o);
    in_front(wk, o);
    if (!o->catch_cnt) ef_char_move(wk);
    if (!chr_sig(wk)) return;
    pls14_01_set(o, static_cast<u8>(wk->param2 + PL14_EF_GUARD_FLASH), B1_GUARD);
}
static void change(Work* wk, PlayerWork* o)
{
    if (!same_anim(wk)) {
        reset(wk);
        return;
    }
    pos_set(wk, o);
    in_front(wk, o);
    ef_char_move(wk);
}
static void move2(Work* wk, PlayerWork*)
{
    if (!same_anim(wk)) reset(wk);
}
static void jump_p(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[2]) {
    case 0:
        mirror_wait(wk, o);
        return;
    case 1:
        if (!same_anim(wk)) {
            reset(wk);
            return;
        }
        pos_set(wk, o);
        wk->prio_bucket = 0;
        if (o->frame.flag == 1) {
            if (!o->catch_cnt) ef_char_move(wk);
        } else if (o->frame.flag == 0) {
            wk->routine_no[2]++;
            wk->disp_on = 0;
        }
        return;
    default:
        if (!same_no(wk)) reset(wk);
        return;
    }
}
/* The kick throw: the animation and offset of the owner's flag n (past the table, row 0),
   behind the caught opponent for flags 1 and 2, in front of it from 3 on. */
static void catch_place(Work* wk, PlayerWork* o, u8 n)
{
    const OfsRow& r = CHR_ROW(pls14_00_ofs_tbl, n);
    const u8 k = static_cast<u8>(&r - pls14_00_ofs_tbl);
    if (k != wk->timer || wk->routine_no[3] == 0) {
        ef_char_set(wk, PL14_SET_EFFECT, static_cast<u32>(PL14_EF_KICK_THROW + k));
        wk->timer = k;
        wk->routine_no[3] = 1;
    }
    pos_set(wk, o);
    wk->pos[0] += chr_obj_fwd(o, r.x);
    wk->pos[1] += r.y;
    wk->rot[2] = r.rot;
}
static void catch_(Work* wk, PlayerWork* o)
{
    if (o->anim_set != words(wk)->set) {
        reset(wk);
        return;
    }
    const u8 n = o->frame.flag;
    if (wk->routine_no[2] == 0) {
        if (!n) return;
        wk->routine_no[2]++;
        wk->routine_no[3] = 0;
        wk->disp_on = 1;
        catch_place(wk, o, n);
        in_front(wk, o);
        return;
    }
    if (!n) {
        reset(wk);
        wk->rot[2] = 0;
        return;
    }
    catch_place(wk, o, n);
    if (n < 3) {
        wk->sort_key = -1;
    } else {
        wk->prio_bucket = o->prio_bucket;
        wk->sort_key = 1;
    }
}
typedef void CompFn(Work* wk, PlayerWork* o);
static CompFn* const pls14_00_move_jmp[5] = {guard, change, move2, jump_p, catch_};

static void pls14_00_move(Work* wk)
{
    CHR_PICK(pls14_00_move_jmp, wk->routine_no[1], move2)(wk, chr_owner(wk));
}
static void pls14_00_end(Work* wk)
{
    chr_obj_end(wk);
}
static void pls14_00_free(Work* wk)
{
    chr_obj_free(wk);
}
static WorkFn* const pls14_00_jmp[4] = {pls14_00_init, pls14_00_move, pls14_00_end, pls14_00_free};

void pls14_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls14_00_jmp, wk->routine_no[0], pls14_00_end)(wk);
}
} /* namespace pl14 */

/* Made at the member's set-up, which the demo's start runs twice: none while the member's
   lives. */
Work* pls14_00_set(PlayerWork* p, s32)
{
    if (chr_obj_find(3, pl14::pls14_00_main, p)) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pl14::pls14_00_main, pl14::OBJ_PLS14_00, 0);
    if (!wk) return nullptr;
    chr_obj_init(wk);
    wk->routine_no[0] = 0;
    wk->disp_on = 0;
    wk->prio_bucket = 0;
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    return wk;
}
} /* namespace GAME_NS */
