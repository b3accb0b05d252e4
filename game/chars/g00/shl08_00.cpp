/* Character 0x08's blast shot, six kinds: the downward ones (0 and 3) end near the floor,
   the others fly on; each ends on contact with its end animation, or leaves the screen and is
   freed without it, trailing afterimages. While it lives the owner's local byte 10 stays set,
   so that one blast is on screen at a time. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl08.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl08 {
static void shl08_00_init(Work* wk);
static void shl08_00_move(Work* wk);
static void shl08_00_end(Work* wk);
static void (*const shl08_00_jmp[])(Work*) = {
    shl08_00_init, /* 0 */
    shl08_00_move, /* 1 */
    shl08_00_end,  /* 2 */
    chr_obj_end,   /* 3 */
};

/* By kind: x speed for a shot facing -x, y speed. */
static const f32 shl08_00_spd[6][2] = {
    {-9.0625f, -3.6160712f}, {-10.0f, 0.0f}, {-8.333333f, 5.357143f},
    {-7.5f, -6.5625f},       {-10.0f, 0.0f}, {-8.333333f, 5.357143f},
};
static const u8 shl08_00_end_no[6] = {8, 9, 10, 8, 9, 10};

Work* shl08_00_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl08_00_main, OBJ_SHL08_00, (u8)kind);
    if (wk) chr_guard_set(wk, LOCAL_BLAST);
    return wk;
}

void shl08_00_main(Work* wk)
{
    CHR_PICK(shl08_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static u8 kind_of(const Work* wk)
{
    return wk->param < 6 ? wk->param : 0;
}

static void shl08_00_init(Work* wk)
{
    const PlayerWork* p = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 192;
    wk->box_front = wk->box_back = 64;
    wk->timer = 0;
    const u8 k = kind_of(wk);
    if (p->posture != 2) {
        chr_arm(wk, (u8)(PL08_ATCK_BLAST + chr_sw_lv(wk)));
    } else {
        /* Kept as the data has it: the air shot counts the side's attack twice. */
        chr_arm(wk, k == 4 ? PL08_ATCK_BLAST_AIR : PL08_ATCK_BLAST_AIR_H);
        vs_sys_work.atck_cnt[wk->side & 1]++;
    }
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->disp_on = 1;
    wk->pos[2] = p->pos[2] - 1.0f;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    wk->spd[0] = wk->facing ? -shl08_00_spd[k][0] : shl08_00_spd[k][0];
    wk->pos[0] = p->pos[0] + (wk->facing ? 43.333332f : -43.333332f);
    wk->pos[1] = p->pos[1] + 171.42856f;
    wk->spd[1] = shl08_00_spd[k][1];
    pl_char_set(wk, PL08_SET_SPEC, PL08_SP_SHOT + k);
    wk->timer = (s16)((Rnd() & 7) + 1);
    shl08_00_move(wk);
}

static void afterimage(Work* wk)
{
    if (--wk->timer > 0) return;
    wk->timer = (s16)((Rnd() & 3) + 1);
    pls08_01_set(wk, AFTER_SHOT);
}

static void shl08_00_fall(Work* wk)
{
    const PlayerWork* p = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    if (wk->hit_flag || wk->pos[1] < p->floor_y + 51.42857f) {
        wk->routine_no[0] = 2;
        return;
    }
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    afterimage(wk);
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}

static void shl08_00_fly(Work* wk)
{
    pl_char_move(wk);
    if (wk->hit_flag) {
        wk->routine_no[0] = 2;
        return;
    }
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    afterimage(wk);
    chr_motion(wk);
    hit_work_set(wk);
}

static void (*const shl08_00_move_jmp[6])(Work*) = {shl08_00_fall, shl08_00_fly, shl08_00_fly,
                                                    shl08_00_fall, shl08_00_fly, shl08_00_fly};
static void shl08_00_move(Work* wk)
{
    shl08_00_move_jmp[kind_of(wk)](wk);
}

/* The end animation; the owner may throw again from its first frame. */
static void shl08_00_end(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        chr_guard_release(wk);
        pl_char_set(wk, PL08_SET_SPEC, shl08_00_end_no[kind_of(wk)]);
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl08 */
} /* namespace GAME_NS */
