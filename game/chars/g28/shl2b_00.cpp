/* Character 0x2B's companion: it flies in from behind the screen's edge at the owner's back,
   fires (three shots in the direction of the owner's strength, or 32 in directions at random
   for the hyper), dropping pieces on its frames, then turns away and leaves the way it came.
   A blow to it or to its owner, or the owner's tag-out, sends it away at once. While it lives
   the owner's birdie_on is set; every way out clears it (only while the owner is still this
   character). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/shadow.h"

namespace GAME_NS {
namespace pl2b {
/* The hyper's directions, by Rnd & 15. */
static const u8 shl2b_00_anm_tbl[16] = {0, 0, 1, 1, 2, 2, 0, 2, 0, 0, 1, 1, 2, 2, 1, 0};

Work* shl2b_00_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl2b_00_main, OBJ_BIRD, kind);
    /* Set at once, so that a move waiting for it to clear never sees it clear before the
       companion's first frame. */
    if (wk) chr_guard_set(wk, LOCAL_BIRDIE_ON);
    return wk;
}

/* The direction of an animation: the shot tables' range, 0 outside. */
static u8 dir_anim(s16 dir)
{
    return dir >= 0 && dir < 3 ? static_cast<u8>(dir) : 0;
}

static void shl2b_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->be_flag = 1;
    PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 0;
    wk->facing = wk->owner->facing;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_top = 112;
    wk->box_bottom = 0;
    wk->box_front = 64;
    wk->box_back = 48;
    const bool plus = o && o->face;
    wk->pos[0] = plus ? scr_work.left - 106.666664f : scr_work.right + 106.666664f;
    wk->spd[0] = plus ? 10.0f : -10.0f;
    wk->acc[0] = 0.0f;
    wk->pos[1] = o ? o->floor_y : wk->owner->pos[1];
    if (o) o->spd[1] = o->acc[1] = 0.0f;
    pl_shadow_set(wk);
    hit_work_set(wk);
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_BIRD_IN);
}

static void bird_enter(Work* wk, PlayerWork*)
{
    chr_motion_x(wk);
    if (pl_char_move(wk) & 0x80) {
        wk->routine_no[1] = 1;
        if (wk->param == 0) {
            wk->timer = 3;
            wk->timer2 = wk->owner->sw_lv;
            wk->param2 = PL2B_EF_BIRD_FIRE;
        } else {
            wk->timer = 32;
            wk->timer2 = shl2b_00_anm_tbl[Rnd() & 15];
            wk->param2 = PL2B_EF_BIRD_HFIRE;
        }
        pl_char_set(wk, PL2B_SET_EFFECT, wk->param2 + dir_anim(wk->timer2));
    }
    hit_work_set(wk);
}
static void bird_away(Work* wk, u8 no)
{
    wk->routine_no[1] = 2;
    pl_char_set(wk, PL2B_SET_EFFECT, no);
}
static void bird_fire(Work* wk, PlayerWork* o)
{
    if (wk->owner->struck || wk->struck) {
        bird_away(wk, PL2B_EF_BIRD_HIT);
        return;
    }
    if (o && o->act == ACT_CHANGE && o->team_move != 8) {
        bird_away(wk, PL2B_EF_BIRD_LEAVE);
        return;
    }
    if (wk->frame.flag & 1) {
        wk->frame.flag &= static_cast<u8>(~1);
        shl2b_01_set(wk, wk->owner, wk->param, static_cast<u8>(wk->timer2));
    } else if (wk->frame.flag & 2) {
        wk->frame.flag &= static_cast<u8>(~2);
        pls2b_00_set(wk, wk->owner, static_cast<u8>(wk->timer2));
    }
    if (pl_char_move(wk) & 0x80) {
        if (--wk->timer <= 0) {
            bird_away(wk, PL2B_EF_BIRD_LEAVE);
        } else if (wk->param != 0) {
            wk->timer2 = shl2b_00_anm_tbl[Rnd() & 15];
            pl_char_set(wk, PL2B_SET_EFFECT, wk->param2 + dir_anim(wk->timer2));
        }
    }
    hit_work_set(wk);
}
/* It turns on its flag (or its animation's end) and flies back up the way it came. */
static void bird_turn(Work* wk, PlayerWork*)
{
    if (!chr_wait_flag(wk, pl_char_move(wk))) return;
    wk->routine_no[1] = 3;
    wk->spd[0] = wk->facing ? -14.166666f : 14.166666f;
    wk->spd[1] = 9.642857f;
    wk->acc[0] = wk->acc[1] = 0.0f;
}
static void bird_leave(Work* wk, PlayerWork*)
{
    chr_motion(wk);
    if (scr_in_ck(wk)) return;
    wk->routine_no[1] = 0;
    chr_obj_end(wk);
}
typedef void BirdFn(Work* wk, PlayerWork* o);
static BirdFn* const shl2b_00_move_jmp[] = {bird_enter, bird_fire, bird_turn, bird_leave};
static void bird_gone(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
static void shl2b_00_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2b_00_move_jmp, wk->routine_no[1], bird_gone)(wk, chr_owner(wk));
}
static WorkFn* const shl2b_00_jmp[] = {shl2b_00_init, shl2b_00_move};

void shl2b_00_main(Work* wk)
{
    CHR_PICK(shl2b_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
