/* Character 0x06's punch shot: a short bolt from the heavy punches (kinds 0 standing and 1
   crouching) and the rush's last strike (3) flying forward, or the rising kicks' shot (2)
   flying up; it ends on contact, struck, out of view, at the floor or when its time runs
   out. While it flies it flashes its owner's palette, which fades back when it ends. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl06.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl06 {
struct ShotWords { /* 8 bytes over lw */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ Flash flash;
    /*0x6*/ u8 pad[2];
};
static_assert(sizeof(ShotWords) == 8 && offsetof(ShotWords, flash) == 4);
static ShotWords* sw(Work* wk)
{
    return reinterpret_cast<ShotWords*>(wk->lw);
}

/* (duration, palette) of the owner's flash, in turn. */
static const u8 shl06_01_flash_tbl[5][2] = {{2, 0x10}, {2, 0x11}, {1, 0x12}, {1, 0x13}, {1, 0x14}};

void shl06_01_flash(Work* owner, Flash* f)
{
    if (--f->cnt > 0) return;
    const u8 step = f->step < 5 ? f->step : 0;
    f->cnt = (s8)shl06_01_flash_tbl[step][0];
    ef_color_set(owner, 2, shl06_01_flash_tbl[step][1], 1);
    f->step = (u8)((step + 1) % 5);
}

static void shl06_00_init(Work* wk);
static void shl06_00_move(Work* wk);
static void (*const shl06_00_jmp[])(Work*) = {
    shl06_00_init, /* 0 */
    shl06_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* shl06_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl06_00_main, 0x0600, kind);
}

void shl06_00_main(Work* wk)
{
    CHR_PICK(shl06_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl06_00_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* p = static_cast<PlayerWork*>(wk->owner.get());
    sw(wk)->flash = {1, 1};
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    for (int i = 0; i < 3; i++) wk->spd[i] = wk->acc[i] = 0.0f;
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    if (wk->param == 2) {
        wk->pos[1] += 80 * PL_Y_UNIT;
        wk->rot[2] = 0x8000;
        wk->spd[1] = 8 * PL_Y_UNIT;
        wk->timer = 120;
        wk->box_top = wk->box_bottom = 48;
        wk->box_front = wk->box_back = 16;
        chr_arm(wk, p->team_move == 3 ? PL06_ATCK_GENE_SHOT_TEAM : PL06_ATCK_GENE_SHOT);
        pl_char_set(wk, PL06_SET_CMD, PL06_CMD_SHOT_UP);
    } else {
        wk->pos[0] -= chr_fwd(p, 16 * PL_X_UNIT);
        wk->spd[0] = chr_fwd(p, 8 * PL_X_UNIT);
        wk->pos[1] += (wk->param == 1 ? 64 : 88) * PL_Y_UNIT;
        wk->timer = 60;
        wk->box_top = wk->box_bottom = 16;
        wk->box_front = wk->box_back = 48;
        chr_arm(wk, wk->param == 3 ? PL06_ATCK_RAPID_SHOT : PL06_ATCK_PUNCH_SHOT);
        pl_char_set(wk, PL06_SET_CMD, PL06_CMD_SHOT);
    }
    shl06_00_move(wk);
}

/* The engine's ground_ck answers against the camera's height limit, which a shot in the fight
   is always under: the floor here is the owner's. */
static s32 at_floor(const Work* wk, const PlayerWork* p)
{
    return wk->pos[1] <= p->floor_y;
}

static void shl06_00_move(Work* wk)
{
    PlayerWork* p = static_cast<PlayerWork*>(wk->owner.get());
    shl06_01_flash(p, &sw(wk)->flash);
    if (--wk->timer < 0 || wk->hit_flag || wk->struck || !scr_in_x_ck(wk) || at_floor(wk, p)) {
        wk->disp_on = 0;
        pl_color_trans(p, 2, 2, 1);
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    hit_work_set(wk);
}
} /* namespace pl06 */
} /* namespace GAME_NS */
