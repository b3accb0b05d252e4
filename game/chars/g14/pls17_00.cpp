/* Character 0x17's beam layers: the chain beam's pose layer (set), the chain beam's charge
   layer that the start's frames step by frame byte 17 (set2), and the hyper chain's layer
   stepped by frame byte 11 (set3). Each follows its owner and ends with the move it belongs
   to. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl17 {
enum { PH_INIT, PH_MOVE };

void pls17_look(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->trnsl = o->trnsl;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
}

static Work* make(PlayerWork* p, u8 list, WorkFn* routine, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, list, 0, routine, OBJ_PLS17, kind);
    if (wk) wk->facing = p->facing;
    return wk;
}

/* ---- the chain beam's pose layer ------------------------------------------------------------- */

Work* pls17_00_set(PlayerWork* p, u8 kind)
{
    return make(p, 3, pls17_00_main, kind);
}

void pls17_00_main(Work* wk)
{
    if (wk->routine_no[0] == PH_INIT) {
        pls17_look(wk);
        wk->prio_bucket = 10;
        wk->trnsl = 0.5f;
        pl_char_set(wk, PL17_SET_SHOT, PL17_SH_VIPER_LAYER + (wk->param & 1));
        return;
    }
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (chr_owner_ck(wk, OWNER_SET)) return;
    pl_char_move(wk);
    wk->trnsl = wk->frame.flag ? 0.5f : 1.0f;
}

/* ---- the chain beam's charge layer ----------------------------------------------------------- */

Work* pls17_00_set2(PlayerWork* p, u8 kind)
{
    return make(p, 3, pls17_00_main2, kind);
}

/* The layer lives while its owner plays the chain beam's start, free of any hit. */
static bool pls17_00_ck(const PlayerWork* o)
{
    return o->sp_no == SP_VIPER && o->anim_set == PL17_SET_SPEC && o->act == ACT_SPECIAL &&
           o->routine_no[1] == 0;
}
static u8 charge_no(const Work* wk)
{
    return (wk->param & 1) ? PL17_EF_CHARGE_AIR : PL17_EF_CHARGE;
}
/* A frame of the owner's that names one (its byte 17) jumps the layer there; 9 ends it. */
static void charge_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    const u8 v = static_cast<u8>(o->frame.hold[1]);
    if (v == 0) return;
    if (v == 9) {
        chr_obj_end(wk);
        return;
    }
    chr_ef_char_set2(wk, PL17_SET_EF, charge_no(wk), v - 1u);
    o->frame.hold[1] = 0;
}

void pls17_00_main2(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || !pls17_00_ck(o)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT) {
        pls17_look(wk);
        wk->sort_key = static_cast<s8>(0xF8);
        ef_char_set(wk, PL17_SET_EF, charge_no(wk));
    }
    charge_move(wk);
}

/* ---- the hyper chain's layer ------------------------------------------------------------------
   It shows the frame the owner's byte 11 names, each time that byte changes; it is hidden
   until the first, and while its owner stands off point on a flagged frame of its own. */

Work* pls17_00_set3(PlayerWork* p, u8 kind)
{
    return make(p, 4, pls17_00_main3, kind);
}

static void hcharge_move(Work* wk)
{
    Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const u8 b = o->frame.trigger;
    if (o->anim_set != PL17_SET_HYPER || (b & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    if (b == wk->dir) return;
    wk->dir = b;
    const PlayerWork* op = chr_fighter(o);
    wk->disp_on = (op && op->team_pos != 0 && wk->frame.flag) ? 0 : 1;
    const u8 no = (wk->param & 1) ? PL17_EF_HCHARGE_AIR : PL17_EF_HCHARGE;
    chr_ef_char_set2(wk, PL17_SET_EF, no, b ? b - 1u : 0u);
}

void pls17_00_main3(Work* wk)
{
    if (wk->routine_no[0] == PH_INIT) {
        wk->routine_no[1] = 0;
        pls17_look(wk);
        wk->sort_key = static_cast<s8>(0xFF);
        wk->dir = 0;
        wk->disp_on = 0;
        ef_char_set(wk, PL17_SET_EF, (wk->param & 1) ? PL17_EF_HCHARGE_AIR : PL17_EF_HCHARGE);
    }
    hcharge_move(wk);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
