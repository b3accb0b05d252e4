/* Character 0x2B's companion's shot: from the companion's beak in one of three directions,
   straight on until it connects or, once its first frames are over, leaves the screen. Its
   boxes are registered on every frame it did not end by a contact, the frame it is found off
   screen included. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/hit.h"
#include "game/obj_sub.h"

#include <cstring>

namespace GAME_NS {
namespace pl2b {
/* By direction, for a display facing 0 (x negated otherwise): the offset from the companion,
   and the speeds by kind. */
static const f32 shl2b_01_pos_tbl[3][2] = {
    {-76.666664f, 158.57143f}, {-66.666664f, 184.28571f}, {-73.33333f, 130.71428f}};
static const f32 shl2b_01_spd_0[3][2] = {
    {-13.333333f, 0.0f}, {-13.333333f, 3.75f}, {-13.333333f, -3.75f}};
static const f32 shl2b_01_spd_1[3][2] = {
    {-26.666666f, 0.0f}, {-26.666666f, 3.75f}, {-26.666666f, -3.75f}};

Work* shl2b_01_set(Work* parent, Work* owner, u8 kind, u8 dir)
{
    Work* wk = chr_obj_set(owner, parent, 1, 1, shl2b_01_main, OBJ_BIRD_SHOT, kind);
    if (wk) wk->param2 = dir;
    return wk;
}

static void shl2b_01_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* par = wk->parent ? static_cast<Work*>(wk->parent) : static_cast<Work*>(wk->owner);
    memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
           reinterpret_cast<const u8*>(par) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->disp_on = 1;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->prio_bucket = 0;
    wk->facing = par->facing;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    wk->timer = 20;
    const u8 kind = wk->param ? 1 : 0;
    const f32 mx = wk->facing ? -1.0f : 1.0f;
    const f32* ofs = CHR_ROW(shl2b_01_pos_tbl, wk->param2);
    /* shl2b_01_spd_tbl: by kind, then direction */
    const f32* s = kind ? CHR_ROW(shl2b_01_spd_1, wk->param2) : CHR_ROW(shl2b_01_spd_0, wk->param2);
    wk->pos[0] = par->pos[0] + mx * ofs[0];
    wk->pos[1] = par->pos[1] + ofs[1];
    wk->pos[2] = par->pos[2];
    wk->spd[0] = mx * s[0];
    wk->spd[1] = s[1];
    wk->spd[2] = wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    chr_arm(wk, static_cast<u8>(kind ? PL2B_ATCK_HBIRDIE + (Rnd() & 1) : PL2B_ATCK_BIRDIE));
    hit_work_set(wk);
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_SHOT);
}

static void shl2b_01_move(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (wk->hit_flag || wk->struck) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
    if (wk->timer > 0) {
        wk->timer--;
        return;
    }
    if (!scr_in_ck(wk)) chr_obj_end(wk);
}
static WorkFn* const shl2b_01_jmp[] = {shl2b_01_init, shl2b_01_move};

void shl2b_01_main(Work* wk)
{
    CHR_PICK(shl2b_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
