/* Character 0x2A's air spheres: thrown forward straight, rising or falling by the variant the
   move's action flag names, each flying 60 frames unless it connects or is struck. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2a.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl2a {
/* By variant: the start from the fighter (design units, x forward) and the speed (x away
   from the facing side, y up). */
static const s16 shl2a_04_pos_tbl[3][2] = {{58, 94}, {37, 118}, {52, 70}};
static const f32 shl2a_04_spd_tbl[3][2] = {
    {-13.333333f, 0.0f}, {-13.333333f, 6.4285712f}, {-13.333333f, -6.4285712f}};

static void shl2a_04_init(Work* wk);
static void shl2a_04_move(Work* wk);
static void (*const shl2a_04_jmp[])(Work*) = {
    shl2a_04_init, /* 0 */
    shl2a_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl2a_04_main(Work* wk)
{
    CHR_PICK(shl2a_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* A variant past the tables makes nothing. */
Work* shl2a_04_set(PlayerWork* p, u32 variant)
{
    if (!CHR_ROW_OR_NONE(shl2a_04_pos_tbl, variant)) return nullptr;
    return chr_obj_set(p, nullptr, 1, 0, shl2a_04_main, OBJ_SPHERE, static_cast<u8>(variant));
}

static void shl2a_04_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    const u32 v = wk->param % 3;
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL2A_ATCK_SPHERE);
    wk->timer = 60;
    wk->pos[0] = o->pos[0] + chr_fwd(o, shl2a_04_pos_tbl[v][0] * UX);
    wk->pos[1] = o->pos[1] + shl2a_04_pos_tbl[v][1] * UY;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, -shl2a_04_spd_tbl[v][0]);
    wk->spd[1] = shl2a_04_spd_tbl[v][1];
    wk->spd[2] = 0.0f;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    pl_char_set(wk, PL2A_SET_JUMP_P, PL2A_JP_SPHERE);
}

static void shl2a_04_move(Work* wk)
{
    if (--wk->timer <= 0 || wk->hit_flag || wk->struck) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
