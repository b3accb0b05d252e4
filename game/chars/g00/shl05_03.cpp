/* Character 0x05's birds: the bomber of its bird call, which crosses from behind and drops a
   bomb; the bomb; and the birds of its entrance and win scenes. The kind is param. The bird
   byte of the owner's area stays set from the bomber's coming until its bomb bursts or is
   struck (or could not be made), so one bomber is out at a time. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl05 {
static constexpr f32 BEHIND = 426.66666f;

static void shl05_03_init(Work* wk);
static void shl05_03_move(Work* wk);
static void (*const shl05_03_jmp[])(Work*) = {
    shl05_03_init, /* 0 */
    shl05_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

static void boxes(Work* wk, u8 top, u8 bottom, u8 front, u8 back)
{
    wk->box_top = top;
    wk->box_bottom = bottom;
    wk->box_front = front;
    wk->box_back = back;
}
/* In from the screen's edge behind the owner, flying forward. */
static void from_behind(Work* wk)
{
    wk->pos[0] = scr_work.eye[0] + (wk->facing ? -BEHIND : BEHIND);
    wk->spd[0] = wk->facing ? 10.0f : -10.0f;
}
static void burst_at(Work* wk, f32 up, u32 flags)
{
    const f32 pos[3] = {wk->pos[0], wk->pos[1] + up, wk->pos[2]};
    burst_set(wk, pos, 1, flags);
}
static void bird_clear(Work* wk)
{
    local(chr_owner(wk))->bird = 0;
}

Work* shl05_03_set(PlayerWork* p, s32 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl05_03_main, OBJ_SHL05_03, (u8)variant);
}

/* The bomb takes the bird's place and facing now: the bird may be gone by its first frame. */
Work* shl05_03_bomb_set(Work* bird)
{
    Work* wk = chr_obj_set(bird->owner, bird, 1, 0, shl05_03_main, OBJ_SHL05_03, BIRD_BOMB);
    if (!wk) return nullptr;
    for (int i = 0; i < 3; i++) wk->pos[i] = bird->pos[i];
    wk->facing = bird->facing;
    return wk;
}

void shl05_03_main(Work* wk)
{
    CHR_PICK(shl05_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void bomber_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    local(o)->bird = 1;
    wk->prio_bucket = 11;
    from_behind(wk);
    wk->pos[1] = o->floor_y + 411.42856f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[1] = -1.0714285f;
    boxes(wk, 64, 16, 96, 96);
    wk->timer = wk->sw_lv ? 64 : 32;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_BIRD);
}
static void entrance_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->spd[0] = chr_obj_fwd(wk, 10.0f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = -2.142857f;
    wk->acc[1] = 0.13392857f;
    pl_char_set(wk, PL05_SET_APPEAR, 2);
}
static void bomb_init(Work* wk)
{
    wk->prio_bucket = 11;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL05_ATCK_FORM_C);
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = -6.428571f;
    wk->acc[1] = -0.13392857f;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_BOMB);
}
static void scene1_move(Work* wk);
static void scene1_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 0;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 106.666664f);
    wk->pos[1] = o->pos[1];
    boxes(wk, 64, 64, 64, 64);
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_SCENE);
    scene1_move(wk);
}
static void win3_init(Work* wk)
{
    wk->prio_bucket = 0;
    from_behind(wk);
    wk->pos[1] = chr_owner(wk)->floor_y + 651.4285f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[1] = -1.0714285f;
    wk->timer = 48;
    boxes(wk, 64, 16, 96, 96);
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_WIN3);
}
static void win0_init(Work* wk)
{
    wk->prio_bucket = 0;
    from_behind(wk);
    wk->pos[1] = chr_owner(wk)->floor_y + 240.0f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 6.428571f;
    wk->acc[1] = -0.8035714f;
    pl_shadow_set(wk);
    wk->be_flag = 1;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_WIN0);
}
static void (*const shl05_03_init_jmp[BIRD_KINDS])(Work*) = {
    bomber_init, entrance_init, bomb_init, scene1_init, nullptr, win3_init, win0_init};

static void shl05_03_init(Work* wk)
{
    chr_obj_init(wk);
    if (wk->param != BIRD_BOMB) wk->facing = chr_owner(wk)->face;
    void (*init)(Work*) = wk->param < BIRD_KINDS ? shl05_03_init_jmp[wk->param] : nullptr;
    if (!init) {
        chr_obj_end(wk);
        return;
    }
    init(wk);
}

/* The bomber: over the field for its time, then the bomb and the climb away. */
static void bird_fly(Work* wk)
{
    chr_motion(wk);
    hit_work_set(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = 1;
    wk->spd[1] = 3.2142856f;
    wk->acc[1] = 0.13392857f;
    if (!shl05_03_bomb_set(wk)) bird_clear(wk);
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_BIRD_GO);
}
/* Flies on, striking, until out of view. */
static void fly_off(Work* wk, bool strikes)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (strikes) hit_work_set(wk);
}
static void bird_go(Work* wk)
{
    fly_off(wk, true);
}
static void quiet_go(Work* wk)
{
    fly_off(wk, false);
}

static void bomb_land(Work* wk)
{
    wk->routine_no[1] = 1;
    chr_arm(wk, PL05_ATCK_BOMB);
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_BOMB_BURST);
    burst_at(wk, 51.42857f, 0x179);
    pl_se_req(wk, 74);
}
static void bomb_fall(Work* wk)
{
    chr_motion_y(wk);
    const f32 floor = chr_owner(wk)->floor_y;
    if (wk->hit_flag) {
        bomb_land(wk);
    } else if (wk->struck) {
        burst_at(wk, 0.0f, 0xC9);
        bird_clear(wk);
        chr_obj_end(wk);
        return;
    } else if (wk->pos[1] < floor) {
        wk->pos[1] = floor;
        bomb_land(wk);
    } else {
        pl_char_move(wk);
        if (chr_sig(wk)) {
            wk->spd[1] = -4.285714f;
            wk->acc[1] = 0.0f;
        }
    }
    hit_work_set(wk);
}
static void bomb_burst(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        bird_clear(wk);
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

/* The entrance's scene-1 bird: it waits for the owner's signal, appears in a burst, stops
   and flies off backward. The end of the owner's entrance stands for a signal its pose never
   gave, so that the bird never waits through the fight. */
static void scene1_wait(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o->frame.flag && o->routine_no[0] == 0 && o->routine_no[1] == 0) return;
    wk->routine_no[1] = 1;
    burst_at(wk, 25.714285f, 0xC9);
    pl_se_req(wk, 73);
}
static void scene1_appear(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 2;
    wk->spd[0] = chr_obj_fwd(wk, -5.0f);
    wk->acc[0] = 0.0f;
    wk->timer = 44;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_SCENE_GO);
}
static void scene1_stop(Work* wk)
{
    if (--wk->timer <= 0) wk->routine_no[1] = 3;
}
static void (*const shl05_03_3_jmp[])(Work*) = {scene1_wait, scene1_appear, scene1_stop, quiet_go};
static void scene1_move(Work* wk)
{
    CHR_PICK(shl05_03_3_jmp, wk->routine_no[1], chr_obj_end)(wk);
}

static void win3_fly(Work* wk)
{
    chr_motion(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = 1;
    wk->spd[1] = 3.2142856f;
    wk->acc[1] = 0.13392857f;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_BIRD_GO);
}
/* The win-pose-0 bird lands by its owner and leaves with the pose. */
static void win0_fall(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    const f32 floor = chr_owner(wk)->floor_y;
    if (wk->pos[1] >= floor) return;
    wk->routine_no[1] = 1;
    wk->pos[1] = floor;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_WIN0_LAND);
}
static void win0_land(Work* wk)
{
    pl_char_move(wk);
    if (chr_owner(wk)->act != ACT_WIN) chr_obj_end(wk);
}

static void (*const shl05_03_bird_jmp[])(Work*) = {bird_fly, bird_go};
static void (*const shl05_03_1_jmp[])(Work*) = {quiet_go};
static void (*const shl05_03_bomb_jmp[])(Work*) = {bomb_fall, bomb_burst};
static void (*const shl05_03_5_jmp[])(Work*) = {win3_fly, quiet_go};
static void (*const shl05_03_6_jmp[])(Work*) = {win0_fall, win0_land};

static void shl05_03_move(Work* wk)
{
    switch (wk->param) {
    case BIRD_BOMBER:
        CHR_PICK(shl05_03_bird_jmp, wk->routine_no[1], chr_obj_end)(wk);
        break;
    case BIRD_ENTRANCE:
        CHR_PICK(shl05_03_1_jmp, wk->routine_no[1], chr_obj_end)(wk);
        break;
    case BIRD_BOMB:
        CHR_PICK(shl05_03_bomb_jmp, wk->routine_no[1], chr_obj_end)(wk);
        break;
    case BIRD_SCENE1:
        scene1_move(wk);
        break;
    case BIRD_WIN3:
        CHR_PICK(shl05_03_5_jmp, wk->routine_no[1], chr_obj_end)(wk);
        break;
    case BIRD_WIN0:
        CHR_PICK(shl05_03_6_jmp, wk->routine_no[1], chr_obj_end)(wk);
        break;
    default:
        chr_obj_end(wk);
        break;
    }
}
} /* namespace pl05 */
} /* namespace GAME_NS */
