/* Character 0x2F's clones: a line of at most five, each made 8 frames after the one before it
   and 53.33 further behind, with the player's look and floor; none hits. A clone follows its
   creator's display order through a link: the creator (the clone before it) ends some frames
   sooner, and from then on the clone takes the player's. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2f {
/* The clone's own words after the kit's: its creator. */
struct CloneWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink creator;
};
static_assert(sizeof(CloneWords) == 12);

/* The record's owner is the player; the creator is the player or the clone before. */
Work* shl2f_03_set(Work* creator, PlayerWork* p)
{
    const u8 n = creator == p ? 0 : static_cast<u8>(creator->param + 1);
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl2f_03_main, OBJ_CLONE, n);
    if (!wk) return nullptr;
    chr_link_set(&chr_lw<CloneWords>(wk)->creator, creator);
    wk->pos[0] = creator->pos[0] + (creator->facing ? -53.333332f : 53.333332f);
    return wk;
}

static void shl2f_03_init(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    const f32 x = wk->pos[0];
    chr_obj_init(wk);
    wk->timer = 120;
    wk->timer2 = 8;
    wk->hit_class[0] = wk->hit_class[1] = 0;
    wk->pos[0] = x;
    wk->pos[1] = p ? p->floor_y : wk->owner->pos[1];
    pl_char_set(wk, PL2F_SET_CMD, PL2F_CMD_CLONE);
}
static void shl2f_03_move(Work* wk)
{
    const Work* c = chr_link_get(&chr_lw<CloneWords>(wk)->creator);
    if (c && chr_obj_ended(c)) c = nullptr;
    wk->prio_bucket = (c ? c : wk->owner.get())->prio_bucket;
    if (--wk->timer2 == 0 && wk->param < 4)
        if (PlayerWork* p = chr_owner(wk)) shl2f_03_set(wk, p);
    if (--wk->timer <= 0) {
        wk->routine_no[0]++;
        pl_char_set(wk, PL2F_SET_CMD, PL2F_CMD_CLONE_END);
        return;
    }
    pl_char_move(wk);
}
static void shl2f_03_end(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl2f_03_jmp[] = {shl2f_03_init, shl2f_03_move, shl2f_03_end, chr_obj_free};

void shl2f_03_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2f_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
