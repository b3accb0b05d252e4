/* Character 0x14's rush blow: the effect of the giant's rush, which follows its owner's rush
   animation with one of its own and makes the swinging arm. It does not hit. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"

namespace GAME_NS {
namespace pl14 {
/* By the owner's rush animation (38-44): the blow's place from the owner. */
struct BlowRow {
    s16 x, y;
};
static const BlowRow shl14_04_tbl[7] = {
    {33, 259}, {33, 259}, {46, 250}, {46, 250}, {46, 250}, {48, 248}, {48, 248},
};

static void pos_set(Work* wk, const PlayerWork* o)
{
    const BlowRow& r = CHR_ROW(shl14_04_tbl, o->anim_no - PL14_HY_ENOU_RUSH_TOP);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, r.x);
    wk->pos[1] = o->pos[1] + r.y;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
}

Work* shl14_04_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl14_04_main, OBJ_SHL14_04, kind);
    if (!wk) return nullptr;
    chr_obj_init(wk); /* routine byte 0 to the move phase, shown */
    chr_arm(wk, PL14_ATCK_ENOU_RUSH);
    pos_set(wk, p);
    pl_char_set(wk, PL14_SET_HYPER, static_cast<u32>(p->anim_no + 7));
    shl14_05_set(p, wk);
    return wk;
}

static void shl14_04_ride(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    pl_char_move(wk);
    if (!enou_rush_on(o) || o->anim_no < PL14_HY_ENOU_RUSH_TOP) {
        chr_obj_end(wk);
        return;
    }
    pos_set(wk, o);
    ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    if (o->anim_no == k->no) return;
    k->no = o->anim_no;
    pl_char_set(wk, PL14_SET_HYPER, static_cast<u32>(o->anim_no + 7));
}
static void shl14_04_wait(Work*) {}
static WorkFn* const shl14_04_move_jmp[2] = {shl14_04_ride, shl14_04_wait};
static void shl14_04_init(Work*) {}
static void shl14_04_move(Work* wk)
{
    CHR_PICK(shl14_04_move_jmp, wk->routine_no[1], shl14_04_wait)(wk);
}
static void shl14_04_end(Work* wk)
{
    chr_obj_end(wk);
}
static WorkFn* const shl14_04_jmp[4] = {shl14_04_init, shl14_04_move, shl14_04_end, shl14_04_end};

void shl14_04_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl14_04_jmp, wk->routine_no[0], shl14_04_end)(wk);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
