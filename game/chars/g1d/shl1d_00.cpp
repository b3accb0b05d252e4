/* Character 0x1D's thrown flower: it sits at the owner's hand while the owner's flower move
   holds it, leaves on the owner's release flag along its row, drops straight down once its
   forward speed has braked away, and bursts where it connects, is struck or comes down to
   its burst height over the owner's floor. The owner's local byte 29 counts the flowers that
   live (the flower check reads it). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl1d.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl1d {
/* A flower's row: speeds and accelerations in 16.16 design units (x for a shot facing -x,
   mirrored for one facing +x), its animation of the shot set and attack. */
struct FlowerRow { /* 20 bytes */
    /*0x00*/ s32 spd_x, acc_x, spd_y, acc_y;
    /*0x10*/ u8 no, atck;
    /*0x12*/ u8 pad[2];
};
static_assert(sizeof(FlowerRow) == 20);
constexpr s32 FX = 65536;
static const FlowerRow shl1d_00_data[FLOWER_KINDS] = {
    /* speed x, acceleration x, speed y, acceleration y, animation, attack */
    {-4 * FX, FX / 16, 3 * FX, -FX / 8, PL1D_SH_FLOWER, PL1D_ATCK_FLOWER, {}},     /* 0 */
    {-8 * FX, FX / 8, 4 * FX, -FX / 8, PL1D_SH_FLOWER, PL1D_ATCK_FLOWER, {}},      /* 1 */
    {-4 * FX, FX / 16, 3 * FX, -FX / 8, PL1D_SH_FLOWER, PL1D_ATCK_FLOWER_AIR, {}}, /* 2 */
    {-8 * FX, FX / 8, 4 * FX, -FX / 8, PL1D_SH_FLOWER, PL1D_ATCK_FLOWER_AIR, {}},  /* 3 */
};
/* The owner's hand by its frame marker, design units: x behind the owner, y up. */
static const s16 shl1d_00_pos[4][2] = {{11, 41}, {-20, 72}, {22, 48}, {-6, 71}};

/* It bursts this far over the owner's floor. */
constexpr f32 BURST_Y = 17.142857f;
enum { FL_WAIT, FL_FLY };

Work* shl1d_00_set(PlayerWork* p, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1d_00_main, OBJ_SHL1D_00, variant);
    if (wk) chr_count_set(wk, LOC_FLOWER);
    return wk;
}

static f32 fx_x(s32 v)
{
    return static_cast<f32>(v) * KX / 65536.0f;
}
static f32 fx_y(s32 v)
{
    return static_cast<f32>(v) * KY / 65536.0f;
}

/* At the hand the owner's frame marker names; past the table the flower stays where it is. */
static void shl1d_00_hand(Work* wk, const Work* o)
{
    const s16(*h)[2] = CHR_ROW_OR_NONE(shl1d_00_pos, o->frame.jump);
    if (!h) return;
    const f32 dx = (*h)[0] * KX;
    wk->pos[0] = o->facing ? o->pos[0] - dx : o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + (*h)[1] * KY;
}

static void shl1d_00_init(Work* wk, const Work* o)
{
    const FlowerRow& r = CHR_ROW(shl1d_00_data, wk->param);
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->pal_ofs = 1;
    wk->pal_no = static_cast<s16>(wk->pal_no + 6);
    /* At the owner until the hand places it (a marker past the hand's table places nothing). */
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    const f32 m = wk->facing ? -1.0f : 1.0f;
    wk->spd[0] = m * fx_x(r.spd_x);
    wk->acc[0] = m * fx_x(r.acc_x);
    wk->spd[1] = fx_y(r.spd_y);
    wk->acc[1] = fx_y(r.acc_y);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, r.atck);
    pl_char_set(wk, PL1D_SET_SHOT, r.no);
}

static void shl1d_00_wait(Work* wk, PlayerWork* o)
{
    if (o->frame.flag) {
        wk->routine_no[1] = FL_FLY;
        return;
    }
    if (o->act != ACT_SPECIAL || o->sp_no != SP_FLOWER) {
        chr_obj_end(wk);
        return;
    }
    shl1d_00_hand(wk, o);
    pl_char_move(wk);
}

static void shl1d_00_fly(Work* wk, PlayerWork* o)
{
    chr_motion_x(wk);
    if (wk->routine_no[2] == 0 && chr_braked(wk->acc[0], wk->spd[0])) {
        wk->spd[0] = wk->acc[0] = 0.0f;
        wk->routine_no[2] = 1; /* straight down from here */
    }
    wk->pos[1] += wk->spd[1];
    wk->spd[1] += wk->acc[1];
    const f32 low = o->floor_y + BURST_Y;
    if (!wk->hit_flag && !wk->struck && wk->pos[1] > low) {
        pl_char_move(wk);
        hit_work_set(wk);
        return;
    }
    if (wk->pos[1] <= low) wk->pos[1] = low;
    const f32 at[3] = {wk->pos[0], wk->pos[1] - BURST_Y, wk->pos[2]};
    burst_set(wk, at, 1, 8);
    pl_se_req(wk, 73);
    chr_obj_end(wk);
}

void shl1d_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > 1 || o->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) shl1d_00_init(wk, o);
    if (o->act == ACT_HYPER) {
        wk->pal_ofs = o->pal_ofs;
        wk->pal_no = o->pal_no;
    }
    if (wk->routine_no[1] == FL_WAIT)
        shl1d_00_wait(wk, o);
    else
        shl1d_00_fly(wk, o);
}
} /* namespace pl1d */
} /* namespace GAME_NS */
