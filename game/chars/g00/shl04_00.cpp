/* Character 0x04's falling coffins: the coffin (kind 0), the coffins hyper's (1) and the
   magic's last (2). Each falls from the top of the screen onto the floor with a quake, plays
   its landing and rises away. A coffin of kind 0 or 1 that touches someone stops there in
   mid-air; the magic's keeps falling. The move that makes one sets its x. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl04 {
static void shl04_00_init(Work* wk);
static void shl04_00_move(Work* wk);
static void (*const shl04_00_jmp[])(Work*) = {
    shl04_00_init, /* 0 */
    shl04_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* shl04_00_set(PlayerWork* p, s32 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl04_00_main, OBJ_SHL04_00, (u8)kind);
}

void shl04_00_main(Work* wk)
{
    CHR_PICK(shl04_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl04_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->pos[1] = scr_work.top;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = -17.142857f;
    wk->acc[1] = -1.0714285f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const PlayerWork* p = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    switch (wk->param) {
    case COFFIN_HYPER:
        chr_arm(wk, PL04_ATCK_COFFINS);
        pl_char_set(wk, PL04_SET_HYPER, PL04_HY_COFFINS_SHOT);
        break;
    case COFFIN_MAGIC:
        wk->facing ^= 1;
        chr_arm(wk, PL04_ATCK_MAGIC_COFFIN);
        pl_char_set(wk, PL04_SET_HYPER, PL04_HY_MAGIC_COFFIN);
        break;
    default:
        chr_arm(wk, p->team_move == 3 ? PL04_ATCK_COFFIN_AIR : PL04_ATCK_COFFIN);
        pl_char_set(wk, PL04_SET_SPEC, PL04_SP_COFFIN_SHOT);
        break;
    }
    shl04_00_move(wk);
}

static void coffin_fall(Work* wk)
{
    chr_motion(wk);
    const PlayerWork* p = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    if (chr_obj_land(wk, p->floor_y, OBJ_LAND_BELOW)) {
        wk->routine_no[1] = 1;
        scr_quake_set(3);
        pl_char_move(wk);
        pl_se_req(wk, wk->param == COFFIN_MAGIC ? 0x31 : 0x2F);
        return;
    }
    if (wk->param == COFFIN_MAGIC || wk->hit_flag == 0) {
        hit_work_set(wk);
        return;
    }
    wk->routine_no[1] = 1;
    pl_char_move(wk);
}
static void coffin_land(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 2;
    wk->spd[0] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[1] = 17.142857f;
}
static void coffin_leave(Work* wk)
{
    chr_motion(wk);
    if (wk->pos[1] > scr_work.top) wk->routine_no[0]++;
}
static void (*const shl04_00_move_jmp[])(Work*) = {coffin_fall, coffin_land, coffin_leave};

static void shl04_00_move(Work* wk)
{
    CHR_PICK(shl04_00_move_jmp, wk->routine_no[1], coffin_leave)(wk);
}
} /* namespace pl04 */
} /* namespace GAME_NS */
