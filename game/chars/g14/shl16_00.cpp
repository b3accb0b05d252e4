/* Character 0x16's bone: thrown harmless for 16 frames (from the ground in an arc, from the
   air straight or falling), then it hangs where it stopped and strikes up to three times, 8
   frames after each connection; struck, or when its time runs out or its hits are spent, it
   falls to the floor and fades. An air bone that reaches the floor in its flight ends there.
   While it lives the owner's local byte 4 is set (no second bone); every way out clears it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl16 {
/* By variant: the owner on the ground light and heavy, in the air light and heavy; offsets
   and x speed forward, 640x480 units. */
struct BoneRow {
    f32 ofs[2];
    f32 spd[2];
    f32 acc_y;
    s32 rot_z;
};
static const BoneRow shl16_00_tbl[4] = {
    {{51.666664f, 102.85714f}, {16.666666f, -17.142857f}, 2.4107141f, 0}, /* 0 */
    {{96.666664f, 115.71428f}, {15.0f, -12.857142f}, 2.142857f, 0xEE00},  /* 1 */
    {{95.0f, 199.28571f}, {16.666666f, 0.0f}, 0.0f, 0},                   /* 2 */
    {{66.666664f, 180.0f}, {15.0f, -12.857142f}, 0.0f, 0x1000},           /* 3 */
};
enum { BN_AIR = 0x02 }; /* a variant thrown in the air */
enum { MV_FLY, MV_STRIKE, MV_FADE };

Work* shl16_00_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl16_00_main, OBJ_SHL16_00, 0);
}

static f32 floor_of(const Work* wk)
{
    const PlayerWork* o = chr_fighter(wk->owner);
    return o ? o->floor_y : 0.0f;
}
static void arm(Work* wk)
{
    chr_arm(wk, PL16_ATCK_BONE);
    if (HitWork* h = hit_w(wk)) h->atck_flag = 0x1000;
}
static void fall_set(Work* wk)
{
    wk->routine_no[1] = MV_FADE;
    wk->routine_no[2] = 0;
    wk->spd[0] = wk->spd[1] = wk->acc[0] = 0.0f;
    wk->acc[1] = -0.8035714f;
}

static void shl16_00_fly(Work* wk)
{
    chr_motion(wk);
    if ((wk->param & BN_AIR) && wk->pos[1] <= floor_of(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = MV_STRIKE;
    wk->timer = 60;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->scale[0] = wk->scale[1] = 1.25f;
}
/* The hits left are variant byte 1; the frames since a connection the object counter. */
static void shl16_00_strike(Work* wk)
{
    if (--wk->timer <= 0 || wk->struck) {
        fall_set(wk);
        return;
    }
    if (wk->hit_flag && ++wk->timer2 > 7) {
        wk->timer2 = 0;
        if (--wk->param2 == 0) {
            fall_set(wk);
            return;
        }
        arm(wk);
    }
    hit_work_set(wk);
    pl_char_move(wk);
}
static void shl16_00_fade(Work* wk)
{
    if (wk->routine_no[2] == 0) {
        chr_motion(wk);
        if (wk->pos[1] <= floor_of(wk)) wk->routine_no[2] = 1;
        return;
    }
    wk->spr.alpha -= 0.1f;
    if (wk->spr.alpha <= 0.0f) chr_obj_end(wk);
}
static WorkFn* const shl16_00_move_jmp[] = {shl16_00_fly, shl16_00_strike, shl16_00_fade};

static void shl16_00_move(Work* wk)
{
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(shl16_00_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static void shl16_00_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 64;
    wk->hit_class[0] = wk->hit_class[1] = 0; /* harmless in its flight */
    wk->prio_bucket = 11;
    const bool air = chr_owner(wk) && chr_owner(wk)->posture == 2;
    wk->param = static_cast<u8>((air ? BN_AIR : 0) + chr_sw_lv(wk));
    const BoneRow& r = shl16_00_tbl[wk->param & 3];
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, r.ofs[0]);
    wk->pos[1] = o->pos[1] + r.ofs[1];
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, r.spd[0]);
    wk->spd[1] = r.spd[1];
    wk->acc[0] = 0.0f;
    wk->acc[1] = r.acc_y;
    wk->rot[2] = r.rot_z;
    chr_guard_set(wk, LOCAL_BONE_OUT);
    wk->timer = 16;
    pl_char_set(wk, PL16_SET_SHOT, PL16_SH_BONE);
    wk->param2 = 3;
    wk->spr.alpha = 1.0f;
    arm(wk);
    shl16_00_move(wk);
}
static WorkFn* const shl16_00_jmp[] = {
    shl16_00_init, /* 0 */
    shl16_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl16_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl16_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
