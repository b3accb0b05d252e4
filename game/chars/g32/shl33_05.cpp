/* Character 0x33's attached blasts and its crouching heavy punch's missile. A blast (kinds 0
   and 1) is 0x2E's on this character's table: it follows the owner at its offset for as long
   as the owner plays the animation it was made in. The missile flies forward, speeding up,
   and bursts on a hit or a strike; it is gone once it leaves the screen. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl33.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl33 {
enum { R_INIT, R_MOVE, R_BURST };

const pl2e::Shl2eShotRow shl33_05_row = {{
    /* forward, up, attack, animation */
    {39, 63, 2, 26},    /* 0 standing heavy punch */
    {76, 6, 10, 27},    /* 1 crouching medium kick */
    {116, 55, 4, 28},   /* 2 standing medium kick */
    {20, 82, 13, 31},   /* 3 jump medium punch */
    {0, 0, 5, 33},      /* 4 standing heavy kick, launcher */
    {0, 0, 11, 34},     /* 5 crouching heavy kick */
    {0, 0, 12, 0},      /* 6 */
    {0, 0, 11, 0},      /* 7 air punch throw */
    {39, 63, 0x47, 26}, /* 8 snapback */
    {82, 70, 0xFF, 28}, /* 9 kick throw, ground punch throw */
}};

Work* shl33_05_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl33_05_main, OBJ_SHOT, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

static void missile_init(Work* wk)
{
    const Work* o = wk->owner.get();
    chr_obj_init(wk);
    wk->sort_key = 1;
    wk->box_front = wk->box_back = 34;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 120.0f);
    wk->pos[1] = o->pos[1] + 120.0f;
    wk->pos[2] = o->pos[2];
    chr_speeds_clr(wk);
    wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
    wk->acc[0] = chr_obj_fwd(wk, 0.41666666f);
    chr_arm(wk, PL33_ATCK_CROUCH_HP);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    pl_char_set(wk, PL2E_SET_OBJ, PL33_OB_MISSILE);
}

void shl33_05_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param != K5_MISSILE) {
        pl2e::shl2e_05_hit(wk, &shl33_05_row);
        return;
    }
    switch (wk->routine_no[0]) {
    case R_INIT:
        missile_init(wk);
        [[fallthrough]];
    case R_MOVE:
        pl2e::shl2e_shell_fly(wk);
        break;
    default:
        pl2e::shl2e_shell_burst(wk);
        break;
    }
}
} /* namespace pl33 */
} /* namespace GAME_NS */
