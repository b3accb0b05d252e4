/* Character 0x03's soul fist on list 1: from the ground (kind 0) straight ahead, from the air
   (kind 1) down and ahead; it flies until it hits, is struck, leaves the screen or (in the
   air) drops below the floor, then bursts. While a ground fist lives its thrower's local byte
   soul_on is set; any fist's end clears it. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl03.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl03 {
/* x speeds by the thrower's sw_lv (16.16 design units); the air fist's x and downward y. */
static const s32 _shl03_00_spd[2] = {327680, 393216};
static const s32 _shl03_00_jspd[2][2] = {{196608, 196608}, {229376, 229376}};

/* Both fists free the thrower's next one; the ground fist's own guard goes with it. */
static void soul_free(Work* wk)
{
    chr_guard_release(wk);
    local(chr_owner(wk))->soul_on = 0;
}

static void shot_set(Work* wk, u8 atck)
{
    wk->box_top = wk->box_bottom = 36;
    wk->box_front = wk->box_back = 32;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, atck);
    wk->spd[2] = wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
}
static void shl03_00_soul_init(Work* wk)
{
    const Work* o = wk->owner;
    shot_set(wk, PL03_ATCK_SOUL);
    wk->spd[0] = chr_obj_fwd(wk, CHR_ROW(_shl03_00_spd, chr_sw_lv(wk)) * (PL_X_UNIT / 65536.0f));
    wk->spd[1] = 0.0f;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 53.333332f);
    wk->pos[1] = o->pos[1] + 102.85714f;
    pl_char_set(wk, PL03_SET_SPEC, PL03_SP_SOUL_SHOT);
}
static void shl03_00_jsoul_init(Work* wk)
{
    const Work* o = wk->owner;
    shot_set(wk, PL03_ATCK_JSOUL);
    const s32* s = CHR_ROW(_shl03_00_jspd, chr_sw_lv(wk));
    wk->spd[0] = chr_obj_fwd(wk, s[0] * (PL_X_UNIT / 65536.0f));
    wk->spd[1] = -s[1] * (PL_Y_UNIT / 65536.0f);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 53.333332f);
    wk->pos[1] = o->pos[1] + 137.14285f;
    pl_char_set(wk, PL03_SET_SPEC, PL03_SP_JSOUL_SHOT);
}

static void fly(Work* wk)
{
    const bool air = wk->param != 0;
    const bool low = air && wk->pos[1] < chr_owner(wk)->floor_y;
    if (wk->hit_flag || wk->struck || low) {
        wk->struck = 0;
        soul_free(wk);
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL03_SET_SPEC, (air ? PL03_SP_JSOUL_SHOT : PL03_SP_SOUL_SHOT) + 1);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
static void hit(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}
static void (*const shl03_00_move_jmp[])(Work*) = {fly, hit};

static void shl03_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->param ? shl03_00_jsoul_init(wk) : shl03_00_soul_init(wk);
}
static void shl03_00_move(Work* wk)
{
    wk->sort_key = -6;
    if (!scr_in_x_ck(wk)) {
        soul_free(wk);
        wk->routine_no[0] = 2;
        wk->disp_on = 0;
        return;
    }
    CHR_PICK(shl03_00_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static void (*const shl03_00_jmp[])(Work*) = {
    shl03_00_init, /* 0 */
    shl03_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl03_00_main(Work* wk)
{
    CHR_PICK(shl03_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* shl03_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 1, shl03_00_main, OBJ_GATHER, kind ? 1 : 0);
}
} /* namespace pl03 */
} /* namespace GAME_NS */
