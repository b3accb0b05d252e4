/* Character 0x26's nightmare clones: two pieces that repeat the owner's two jump kicks and
   charge, one and four frames after the owner's first kick starts (the owner's local byte
   12). They stand still while a hyper freeze or the owner's team move holds the fight, and
   end when the owner is thrown or struck, or they are. A nightmare that ends before its kicks
   (its freeze made nothing) leaves byte 12 at 0: a clone whose owner has left the move then
   ends too. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl26.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl26 {
Work* shl26_01_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 k = 0; k < 2; k++) {
        Work* wk = chr_obj_set(p, nullptr, 2, 0, shl26_01_main, OBJ_CLONE, k);
        if (!wk) break;
        last = wk;
    }
    return last;
}

static const f32 shl26_01_pos[2][2] = {{53.333332f, 137.14285f}, {53.333332f, 0.0f}};

static bool on_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o && wk->pos[1] <= o->floor_y;
}
static void clone_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const Work* o = wk->owner;
    const u8 k = wk->param & 1;
    wk->pos[0] = o->pos[0] + (o->facing ? shl26_01_pos[k][0] : -shl26_01_pos[k][0]);
    wk->pos[1] = o->pos[1] + shl26_01_pos[k][1];
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    wk->prio_bucket = 0;
    wk->timer = k ? 4 : 1;
    wk->catch_cnt = 0;
    wk->hit_flag = 0;
    pl_char_set(wk, PL26_SET_SPEC, PL26_SP_NM_READY);
}

/* The kicks' schedule: an attack on each action flag, and one more the frame after when it
   connected. */
static void kick_hits(Work* wk)
{
    if (chr_sig(wk)) {
        chr_arm(wk, PL26_ATCK_CLONE);
        wk->timer2 = 1;
        return;
    }
    if (--wk->timer2 == 0 && wk->hit_flag) chr_arm(wk, PL26_ATCK_CLONE);
}
enum { C_START, C_WAIT, C_LAUNCH, C_FLY, C_FALL, C_LAND, C_SLIDE };
static void c_start(Work* wk)
{
    chr_sig(wk);
    if (pl_char_move(wk) & 0x80) wk->routine_no[1]++;
}
static void c_wait(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || !local(const_cast<PlayerWork*>(o))->kick_on) return;
    if (--wk->timer > 0) return;
    wk->routine_no[1]++;
    chr_speeds_clr(wk);
    chr_arm(wk, PL26_ATCK_CLONE);
    pl_char_set(wk, PL26_SET_SPEC, PL26_SP_NM_KICK);
}
/* The take-off on the overlay cue, or the animation's end. */
static void c_launch(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    if (!wk->frame.hold[1] && !(moved & 0x80)) return;
    wk->routine_no[1]++;
    wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
    wk->acc[0] = chr_obj_fwd(wk, -0.3125f);
    wk->spd[1] = 6.428571f;
    wk->acc[1] = -0.8035714f;
}
static void c_fly(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    kick_hits(wk);
    if (!on_floor(wk)) return;
    wk->routine_no[1]++;
    wk->pos[1] = chr_owner(wk)->floor_y;
    chr_arm(wk, PL26_ATCK_CLONE);
    wk->spd[0] = chr_obj_fwd(wk, 21.666666f);
    wk->acc[0] = chr_obj_fwd(wk, -0.3125f);
    wk->spd[1] = 6.428571f;
    wk->acc[1] = -0.8035714f;
    pl_char_set(wk, PL26_SET_SPEC, PL26_SP_NM_KICK2);
}
static void c_fall(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    kick_hits(wk);
    if (!on_floor(wk)) return;
    wk->routine_no[1]++;
    wk->pos[1] = chr_owner(wk)->floor_y;
    chr_speeds_clr(wk);
    pl_char_set(wk, PL26_SET_SPEC, PL26_SP_NM_CRUSH);
}
/* The charge on the overlay cue, or the animation's end. */
static void c_land(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    if (!wk->frame.hold[1] && !(moved & 0x80)) return;
    wk->routine_no[1]++;
    wk->frame.hold[1] = 0;
    chr_arm(wk, PL26_ATCK_CLONE);
    wk->timer2 = 2;
    wk->spd[0] = chr_obj_fwd(wk, 23.333332f);
    wk->acc[0] = chr_obj_fwd(wk, -0.8333333f);
    wk->spd[1] = wk->acc[1] = 0.0f;
    pl_se_req(wk, 41);
}
static void c_slide(Work* wk)
{
    if (wk->frame.hold[1] == 2) {
        wk->frame.hold[1] = 0;
        wk->spd[0] = wk->acc[0] = 0.0f;
    }
    chr_motion(wk);
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (--wk->timer2 == 0 && wk->hit_flag) chr_arm(wk, PL26_ATCK_NM_CRUSH);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl26_01_move_jmp[] = {c_start, c_wait, c_launch, c_fly,
                                           c_fall,  c_land, c_slide};

/* The clone's end: it plays the vanish, registered for hits until it is over. */
static void clone_stop(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->pos[1] += 102.85714f;
    pl_char_set(wk, PL26_SET_OBJ, PL26_OB_FIELD_END);
}
static void clone_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    /* Before the kicks: an owner that left the nightmare takes its clones with it. */
    if (!local(o)->kick_on && (o->act != ACT_HYPER || o->sp_no != SP_NIGHTMARE)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1]) {
        const u8 sides = static_cast<u8>((1u << (o->side & 1)) | (1u << ((o->side ^ 1) & 1)));
        if ((vs_sys_work.freeze & sides) || o->team_move) return;
    }
    wk->prio_bucket = 0;
    if (o->routine_no[1] || wk->struck) {
        clone_stop(wk);
        return;
    }
    if (o->catch_cnt) {
        wk->catch_cnt = static_cast<u8>(o->catch_cnt > 0 ? o->catch_cnt - 1 : 0);
        return;
    }
    CHR_PICK(shl26_01_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
    if (wk->routine_no[0] == 1) hit_work_set(wk);
}
static void clone_end(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
static ObjFn* const shl26_01_jmp[] = {clone_init, clone_move, clone_end, chr_obj_free};

void shl26_01_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl26_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl26 */
} /* namespace GAME_NS */
