/* Character 0x15's okite hand: it comes out of the owner's reach, flies forward and grabs the
   opponent it strikes, handing the hyper to its catch; then it follows the owner's pull frame
   by frame (frame (the owner's action flag - 1) of its hold animation), holding the victim at
   its own throw-position byte. It withdraws when the reach turns into the miss and vanishes
   when the owner plays anything else. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g14/pl15.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"

namespace GAME_NS {
namespace pl15 {
Work* shl15_02_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl15_02_main, SHL15_02, kind);
    if (wk) wk->timer2 = static_cast<s16>(p->anim_set * 256 + p->anim_no);
    return wk;
}

/* The owner plays the animation it played when the hand came. */
static bool same_anim(const Work* wk, const PlayerWork* o)
{
    return wk->timer2 == o->anim_set * 256 + o->anim_no;
}

enum { HN_OUT, HN_REACH, HN_BACK, HN_CATCH };
static void hand_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 106.666664f);
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->hit_class[0] = 0x46;
    wk->hit_class[1] = 0;
    chr_arm(wk, PL15_ATCK_OKITE);
    wk->box_front = wk->box_back = 32;
    wk->prio_bucket = 0;
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_HAND);
}
static void out_move(Work* wk, PlayerWork* o)
{
    if (!same_anim(wk, o)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    if (!chr_sig(wk)) return;
    wk->routine_no[1] = HN_REACH;
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = chr_obj_fwd(wk, 4.1666665f);
}
/* The grab: the owner's hyper goes on to its catch, the victim held at the hand. */
static void grab_set(Work* wk, PlayerWork* o, PlayerWork* t)
{
    wk->routine_no[1] = HN_CATCH;
    wk->routine_no[2] = 0;
    pl_char_set(wk, PL15_SET_THROW, PL15_TH_HAND);
    wk->param = 0xFF;
    o->throw_attr = 0xC1;
    o->hit_class[1] = 0;
    o->strike_safe = 3;
    o->throwing = 1;
    o->routine_no[2] = OK_CATCH;
    o->routine_no[3] = 0;
    pl_ef_catch_set(wk, t);
    catch_pos_wk_set(wk, t);
}
static void reach_move(Work* wk, PlayerWork* o)
{
    if (!same_anim(wk, o)) {
        if (o->anim_set == PL15_SET_HYPER)
            wk->routine_no[1] = HN_BACK;
        else
            chr_obj_end(wk);
        return;
    }
    if (!scr_in_x_ck(wk)) o->timer = 0; /* the reach's wait ends at once */
    if (wk->hit_flag) {
        const HitWork* h = hit_w(wk);
        PlayerWork* t = h ? chr_fighter(h->hit_wk) : nullptr;
        if (!t || !pl_sp_catch_ck(wk)) {
            wk->routine_no[1] = HN_BACK;
            o->timer = 0;
            return;
        }
        grab_set(wk, o, t);
        return;
    }
    chr_motion_x(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
static void back_move(Work* wk, PlayerWork*)
{
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        pl_char_set(wk, PL15_SET_SHOT, PL15_SH_HAND_BACK);
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
/* The hold: each new action flag of the owner shows frame (flag - 1) of the hand's hold (a
   flag of 0 frame 0); it lets go of the pull on its own flag or when the hyper is over. */
static void catch_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[2] != 0) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    const u8 flag = o->frame.flag;
    if (flag != wk->param) {
        wk->param = flag;
        chr_char_set2(wk, PL15_SET_THROW, PL15_TH_HAND, flag ? flag - 1u : 0u);
    }
    if (PlayerWork* v = chr_victim(wk)) catch_pos_wk_set(wk, v);
    if (wk->frame.flag || o->act != ACT_HYPER) wk->routine_no[2] = 1;
}

typedef void HandFn(Work* wk, PlayerWork* o);
static void hand_gone(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
static HandFn* const shl15_02_move_jmp[4] = {out_move, reach_move, back_move, catch_move};

void shl15_02_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[0] == 0) {
        hand_init(wk);
        return;
    }
    CHR_PICK(shl15_02_move_jmp, wk->routine_no[1], hand_gone)(wk, chr_owner(wk));
}
} /* namespace pl15 */
} /* namespace GAME_NS */
