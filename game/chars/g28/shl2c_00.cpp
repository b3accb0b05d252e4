/* Character 0x2C's shots of file 0: the air blast (kind 0), which flies down and forward until
   it connects, reaches the floor or leaves the screen; the medium standing punch's short shot
   (1), which lives 16 frames; and the disrupt's hit box (2), never drawn, which stays on the
   fighter while its beam plays and strikes until it connects. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2c {
/* The blast's speed by strength: x forward, y, per frame. */
const s32 shl2c_00_spd_tbl[2][2] = {
    {6, -7},   /* light */
    {10, -11}, /* heavy */
};
/* The disrupt box's animation of set 20 by strength. */
const u16 shl2c_00_char_tbl[2] = {PL2C_CMD_BOX_LIGHT, PL2C_CMD_BOX_HEAVY};

Work* shl2c_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl2c_00_main, OBJ_SHOT, kind);
}

static void shot_place(Work* wk, const Work* o, f32 dy)
{
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 106.666664f);
    wk->pos[1] = o->pos[1] + dy;
    wk->pos[2] = o->pos[2];
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    wk->catch_cnt = 0;
    wk->sort_key = static_cast<s8>(0xF8);
}

static void blast_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->hit_class[0] = 0x42;
    wk->hit_class[1] = 0;
    wk->box_top = wk->box_bottom = 48;
    wk->box_front = 48;
    wk->box_back = 96;
    const u8 lv = chr_sw_lv(wk);
    const s32* s = CHR_ROW(shl2c_00_spd_tbl, lv);
    shot_place(wk, o, 180.0f);
    wk->spd[0] = chr_obj_fwd(o, static_cast<f32>(s[0]));
    wk->spd[1] = static_cast<f32>(s[1]);
    wk->spd[2] = 0.0f;
    chr_arm(wk, static_cast<u8>(PL2C_ATCK_JBLAST + 2 * lv));
    pl_char_set(wk, PL2C_SET_CMD, PL2C_CMD_BLAST);
}
static void blast_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o) wk->prio_bucket = o->prio_bucket;
    chr_motion(wk);
    if (wk->hit_flag || (o && wk->pos[1] < o->floor_y) || !scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

static void punch_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->hit_class[0] = 0x42;
    wk->hit_class[1] = 0;
    shot_place(wk, o, 0.0f);
    wk->spd[0] = chr_obj_fwd(o, 8.333333f);
    wk->spd[1] = wk->spd[2] = 0.0f;
    chr_arm(wk, PL2C_ATCK_PUNCH_SHOT);
    if (PlayerWork* p = chr_owner(wk)) ef_color_set(p, 1, 1, 1);
    wk->timer = 16;
    pl_char_set(wk, PL2C_SET_CMD, PL2C_CMD_PUNCH_SHOT);
}
static void punch_move(Work* wk)
{
    if (--wk->timer < 0 || (pl_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    chr_motion_x(wk);
    hit_work_set(wk);
}

static void box_init(Work* wk)
{
    wk->hit_class[0] = 0x43;
    wk->hit_class[1] = 0;
    const u8 lv = chr_sw_lv(wk);
    chr_arm(wk, static_cast<u8>(PL2C_ATCK_DISRUPT + 2 * lv));
    pl_char_set(wk, PL2C_SET_CMD, CHR_ROW(shl2c_00_char_tbl, lv));
    wk->sort_key = static_cast<s8>(0xF8);
    wk->disp_on = 0;
    chr_obj_follow(wk);
}
/* It strikes from where the fighter is while the fighter is in play and plays the animation
   it started with. */
static void box_move(Work* wk)
{
    wk->disp_on = 0;
    const PlayerWork* o = chr_owner(wk);
    if (o && o->routine_no[1] == 0 && chr_obj_same_anim(wk)) chr_obj_follow(wk);
    if (wk->hit_flag || (pl_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

static void (*const shot_init_jmp[])(Work*) = {blast_init, punch_init, box_init};
static void (*const shot_move_jmp[])(Work*) = {blast_move, punch_move, box_move};

static void shot_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK(shot_init_jmp, wk->param, chr_obj_end)(wk);
}
static void shot_move(Work* wk)
{
    CHR_PICK(shot_move_jmp, wk->param, chr_obj_end)(wk);
}
static void (*const shl2c_00_jmp[])(Work*) = {
    shot_init,   /* 0 */
    shot_move,   /* 1 */
    chr_obj_end, /* 2 */
};

void shl2c_00_main(Work* wk)
{
    CHR_PICK(shl2c_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2c */
} /* namespace GAME_NS */
