/* Character 0x38's swords: the companion that draws the sword over the fighter for the round
   (the overlay of set 23 its frames name, held still while the match freezes), and the hyper
   sword that hangs above it during the sword hyper and takes its place, frame by frame, from
   the fighter's action flags through the chain head's pose table. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl38.h"
#include "game/pl_char.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl38 {
/* One frame of the companion: the kit's overlay step, except that an overlay already
   playing holds its frame while the match is frozen. */
static void sword_step(Work* wk)
{
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    const u8 n = o->frame.hold[1];
    if (vs_sys_work.freeze && o->disp_on && n && n == static_cast<u8>(wk->timer)) {
        chr_obj_follow(wk);
        wk->disp_on = 1;
        return;
    }
    chr_overlay(wk, PL38_SET_SWORD);
}

static s32 sword_init(Work* wk, PlayerWork*)
{
    chr_obj_init(wk);
    if (Sys->sub_step == 4) {
        chr_obj_end(wk);
        return 0;
    }
    chr_obj_follow(wk);
    wk->timer = 0;
    wk->sort_key--;
    return 1;
}

static void sword_move(Work* wk, PlayerWork*)
{
    sword_step(wk);
}

void pls38_01_main(Work* wk)
{
    chr_obj_run(wk, sword_init, sword_move, 0);
}

/* The hyper sword's words: the owner's animation it belongs to and the pose it shows. */
struct SwordWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u16 keep_anm;
    /*0x6*/ u8 pad[2];
};
static_assert(sizeof(SwordWords) == 8);

static u16 anim_word(const Work* w)
{
    return static_cast<u16>(w->anim_no | w->anim_set << 8);
}

Work* pls38_01_sword_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 4, 0, pls38_01_sword_main, OBJ_SWORD, 0);
    if (wk) chr_lw<SwordWords>(wk)->keep_anm = anim_word(p);
    return wk;
}

static void sword_place(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
}

void pls38_01_sword_main(Work* wk)
{
    const Work* o = wk->owner;
    if (wk->routine_no[0] > 1 || anim_word(o) != chr_lw<SwordWords>(wk)->keep_anm) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->routine_no[0] = 1;
        wk->spd[1] = 342.85712f;
        wk->spd[0] = wk->facing ? -13.333333f : 13.333333f;
        sword_place(wk);
        wk->sort_key = -8;
        ef_char_set(wk, PL38_SET_EF, 0);
    }
    if (wk->routine_no[1] == 0) {
        sword_place(wk);
        wk->prio_bucket = o->prio_bucket;
        wk->sort_key = -8;
        if (!(ef_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = 1;
        wk->param2 = 0;
        wk->dir = 0;
        chr_ef_char_set2(wk, PL38_SET_EF, 1, 0);
        return;
    }
    const s8 b = static_cast<s8>(o->frame.flag);
    if (b < 0) {
        wk->disp_on = 0;
        wk->routine_no[0] = 2;
        wk->routine_no[1] = 0;
        return;
    }
    if (b != static_cast<s8>(wk->param2)) {
        wk->param2 = static_cast<u8>(b);
        wk->dir = static_cast<u8>(b);
        chr_ef_char_set2(wk, PL38_SET_EF, 1, static_cast<u32>(b));
        shl38_02_spd_set(wk);
    }
    sword_place(wk);
}
} /* namespace pl38 */

/* One a member: a member set up again (the demo's start sets records 0 and 1 up twice)
   keeps the one it has. */
Work* pls38_01_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl38::pls38_01_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl38::pls38_01_main, pl38::OBJ_SWORD, 0);
}
} /* namespace GAME_NS */
