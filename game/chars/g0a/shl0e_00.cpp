/* Character 0x0E's rush-web tip box: it strikes where the rush web's far link is, following
   it every frame through a link that fails once the web's record is gone, while the rush
   runs; its end (struck, off the screen, the rush over or the web gone) sets rush_state 1. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl0e {
struct BoxWords { /* 12 bytes */
    /*0x0*/ u8 kit[4];
    /*0x4*/ ChrLink parent; /* the rush web's link */
};
static_assert(sizeof(BoxWords) == 12);
enum { ATCK_RUSH = 65 };

static void shl0e_00_init(Work* wk);
static void shl0e_00_move(Work* wk);
static void (*const shl0e_00_jmp[])(Work*) = {
    shl0e_00_init, /* 0 */
    shl0e_00_move, /* 1 */
    chr_obj_end,   /* 2 */
};

Work* shl0e_00_set(Work* parent, PlayerWork* p)
{
    Work* wk = chr_obj_set(p, parent, 1, 1, shl0e_00_main, OBJ_SHL0E_00, 0);
    if (!wk) return nullptr;
    chr_link_set(&chr_lw<BoxWords>(wk)->parent, parent);
    return wk;
}

void shl0e_00_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    CHR_PICK(shl0e_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void box_end(Work* wk)
{
    if (u8* b = chr_owner_local(wk, offsetof(Local, rush_state))) *b = 1;
    chr_obj_end(wk);
}

static void shl0e_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = static_cast<s8>(0xF8);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const Work* parent = chr_link_get(&chr_lw<BoxWords>(wk)->parent);
    if (!parent) {
        box_end(wk);
        return;
    }
    for (int i = 0; i < 3; i++) wk->pos[i] = parent->pos[i];
    wk->box_front = wk->box_back = 32;
    if (!scr_in_x_ck(wk)) {
        box_end(wk);
        return;
    }
    chr_arm(wk, ATCK_RUSH);
    hit_work_set(wk);
    pl_char_set(wk, 23, 20);
}

static void shl0e_00_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] != 0 || o->act != ACT_SPECIAL || o->sp_no != SP_RUSH) {
        box_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(0xF8);
    if (vs_sys_work.freeze) return;
    if (wk->struck || (pl_char_move(wk) & 0x80)) {
        box_end(wk);
        return;
    }
    const Work* parent = chr_link_get(&chr_lw<BoxWords>(wk)->parent);
    if (!parent) {
        box_end(wk);
        return;
    }
    wk->pos[0] = parent->pos[0];
    wk->pos[1] = parent->pos[1];
    chr_trigger_arm(wk, 0);
    hit_work_set(wk);
}
} /* namespace pl0e */
} /* namespace GAME_NS */
