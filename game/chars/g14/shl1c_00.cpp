/* The small buster shot of characters 0x1C and 0x1D (0x1C's heavy punches, 0x1D's buster),
   spent by its first contact, and the steps the charged shot shares with it. A shot of
   0x1D's shows the palette two below its owner's. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
constexpr s32 FX = 65536;
static const ShotRow shl1c_00_data[5] = {
    {-6 * FX, 0, -24, 46, PL1C_SH_SHOT, PL1C_ATCK_SHOT, {}},          /* 0 standing heavy punch */
    {-6 * FX, 0, -24, 34, PL1C_SH_SHOT, PL1C_ATCK_SHOT, {}},          /* 1 crouching */
    {-6 * FX, 0, -29, 68, PL1C_SH_SHOT, PL1C_ATCK_JUMP_SHOT, {}},     /* 2 jumping */
    {-6 * FX, 0, -35, 39, PL1C_SH_CHARGED, PL1C_ATCK_BUSTER, {}},     /* 3 0x1D's ground buster */
    {-6 * FX, 0, -41, 47, PL1C_SH_CHARGED, PL1C_ATCK_BUSTER_AIR, {}}, /* 4 ... its air buster */
};

Work* shl1c_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1c_00_main, OBJ_SHL1C_00, kind);
}
void shl1c_00_init(Work* wk, const ShotRow* r, u8 voice)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 8;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    if (o->kind == 0x1D) {
        wk->pal_ofs = 1;
        wk->pal_no = static_cast<s16>(wk->pal_no - 2);
    }
    const f32 dx = r->x * KX;
    wk->pos[0] = o->pos[0] + (wk->facing ? -dx : dx);
    wk->pos[1] = o->pos[1] + r->y * KY;
    wk->pos[2] = o->pos[2];
    const f32 vx = static_cast<f32>(r->spd_x) * KX / 65536.0f;
    wk->spd[0] = wk->facing ? -vx : vx;
    wk->spd[1] = static_cast<f32>(r->spd_y) * KY / 65536.0f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, r->atck);
    pl_char_set(wk, PL1C_SET_SHOT, r->no);
    pl_voice_req(wk->owner, voice);
}
void shl1c_00_fly(Work* wk)
{
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += wk->spd[1];
    pl_char_move(wk);
    hit_work_set(wk);
}
void shl1c_00_spent(Work* wk, u8 no)
{
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL1C_SET_SHOT, no);
}
void shl1c_00_hit(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

void shl1c_00_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) shl1c_00_init(wk, &CHR_ROW(shl1c_00_data, wk->param), 37);
    if (wk->routine_no[1] != 0) {
        shl1c_00_hit(wk);
        return;
    }
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        shl1c_00_spent(wk, wk->kind == 0x1C ? PL1C_SH_HIT : PL1C_SH_SPENT);
        return;
    }
    shl1c_00_fly(wk);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
