/* Character 0x09's small ice shots, seven variants: each takes over its owner's attack (the
   normal's hit becomes the shot's) and rides on the owner while the owner plays the
   animation it was made in, except variant 6, which rides until its own signal and then
   falls until a contact, a strike or the floor. Variant 4 is a picture only. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl09.h"

namespace GAME_NS {
namespace pl09 {
static void shl09_00_init(Work* wk);
static void shl09_00_move(Work* wk);
static void (*const shl09_00_jmp[])(Work*) = {
    shl09_00_init, /* 0 */
    shl09_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

/* By variant: the animation of set 23 and the attack (0: none). */
static const u8 shl09_00_char[SHOT_VARIANTS] = {0, 1, 2, 7, 6, 0, 3};
static const u8 shl09_00_atck[SHOT_VARIANTS] = {61, 62, 63, 64, 0, 60, 65};

/* The falling shot's phases (routine byte 1). */
enum { FALL_RIDE, FALL_DROP, FALL_LAST };

Work* shl09_00_set(PlayerWork* p, s32 variant)
{
    if (variant < 0 || variant >= SHOT_VARIANTS) return nullptr;
    return chr_obj_set(p, nullptr, 1, 0, shl09_00_main, OBJ_SHL09_00, (u8)variant);
}

static bool released(const Work* wk)
{
    return wk->param == SHOT_JUMP_HP && wk->routine_no[1] != FALL_RIDE;
}

void shl09_00_main(Work* wk)
{
    if (wk->routine_no[0] == 1 && !released(wk) && !chr_obj_same_anim(wk)) wk->routine_no[0] = 2;
    CHR_PICK(shl09_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl09_00_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    for (int i = 0; i < 3; i++) {
        wk->pos[i] = o->pos[i];
        wk->spd[i] = wk->acc[i] = 0.0f;
    }
    const u8 v = wk->param;
    switch (v) {
    case SHOT_STAND_HP:
    case SHOT_JUMP_LP:
        wk->sort_key = -1;
        wk->hit_class[0] = 5;
        wk->hit_class[1] = 0x44;
        if (v == SHOT_JUMP_LP && local(o)->fist) wk->hit_class[0] = wk->hit_class[1] = 0;
        break;
    case SHOT_CROUCH_HP + 1:
        wk->prio_bucket = 7;
        wk->hit_class[0] = wk->hit_class[1] = 0;
        break;
    case SHOT_JUMP_HP:
        wk->prio_bucket = 11;
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
        wk->spd[0] = wk->facing ? 5.0f : -5.0f;
        wk->spd[1] = -15.0f;
        break;
    default: /* the heavy standing kick, the crouching heavy punch, the snapback */
        wk->prio_bucket = 0;
        wk->hit_class[0] = 5;
        wk->hit_class[1] = 0x44;
        break;
    }
    if (const u8 a = shl09_00_atck[v]) {
        chr_arm(wk, a);
        chr_arm(o, a);
    }
    pl_char_set(wk, PL09_SET_OBJ, shl09_00_char[v]);
    shl09_00_move(wk);
}

static void fall_move(Work* wk, const PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case FALL_RIDE:
        pl_char_move(wk);
        chr_obj_follow(wk);
        if (!chr_sig(wk)) return;
        wk->routine_no[1] = FALL_DROP;
        return;
    case FALL_DROP:
        if (wk->hit_flag || wk->struck) {
            wk->routine_no[1] = FALL_LAST;
            return;
        }
        chr_motion(wk);
        if (chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) {
            wk->routine_no[1] = FALL_LAST;
            return;
        }
        hit_work_set(wk);
        return;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}

static void shl09_00_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->param == SHOT_JUMP_HP) {
        fall_move(wk, o);
        return;
    }
    chr_obj_follow(wk);
    if (wk->param != SHOT_CROUCH_HP + 1) hit_work_set(wk);
    if (o->catch_cnt) return;
    u8 moved = pl_char_move(wk);
    if (o->speed_up) moved |= pl_char_move(wk);
    if (moved & 0x80) chr_obj_end(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
