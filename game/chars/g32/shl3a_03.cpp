/* Character 0x3A's particles: what its normal attacks scatter, by a kind the animation's
   frame names. Some follow the fighter's place and frames, two kinds fly off and bounce. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl3a.h"
#include "game/ef_com.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl3a {
/* By kind 0-6: the effect animation, and the sort byte (non-zero: the fighter's bucket
   followed). */
static const u8 shl3a_03_no_tbl[7] = {2, 3, 4, 5, 6, 7, 8};
static const u8 shl3a_03_order_tbl[7] = {0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};

struct PartWords { /* 8 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ u8 kind, landed, pad[2];
};
static_assert(sizeof(PartWords) == 8);

/* A kind past the tables makes none. */
Work* shl3a_03_set(PlayerWork* p, s32 kind)
{
    if (!CHR_ROW_OR_NONE(shl3a_03_no_tbl, static_cast<u32>(kind))) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl3a_03_main, OBJ_CROWD, 0);
    if (!wk) return nullptr;
    chr_lw<PartWords>(wk)->kind = static_cast<u8>(kind);
    return wk;
}

static void shl3a_03_move(Work* wk)
{
    PartWords* w = chr_lw<PartWords>(wk);
    const PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    if (o->act == ACT_HYPER || o->routine_no[1] != 0) return chr_obj_end(wk);
    if (o->catch_cnt) return;
    if (wk->sort_key) wk->prio_bucket = o->prio_bucket;
    const u8 k = w->kind;
    if (k >= 5) {
        ef_char_move(wk);
        chr_motion(wk);
        if (!(wk->pos[1] < o->floor_y)) return;
        wk->pos[1] = o->floor_y;
        wk->spd[1] *= -0.5f;
        if (w->landed++) chr_obj_end(wk);
        return;
    }
    if (k >= 3) {
        if (!chr_obj_same_anim(wk)) return chr_obj_end(wk);
        wk->pos[0] = o->pos[0];
    }
    if (k >= 1) wk->frame.time = o->frame.time;
    if (ended(ef_char_move(wk))) return chr_obj_end(wk);
    if (wk->frame.flag) {
        wk->trnsl -= 0.125f;
        if (wk->trnsl < 0.0f) wk->trnsl = 0.0f;
    }
}
static void shl3a_03_init(Work* wk)
{
    PartWords* w = chr_lw<PartWords>(wk);
    const Work* o = wk->owner;
    chr_obj_init(wk);
    const u8 k = w->kind;
    wk->sort_key = static_cast<s8>(shl3a_03_order_tbl[k]);
    wk->prio_bucket = 8;
    wk->trnsl = 1.0f;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    chr_speeds_clr(wk);
    if (k >= 5) {
        wk->pos[0] += wk->facing ? 13.333333f : -13.333333f;
        wk->pos[1] += 34.285713f;
        const f32 vx = ((Rnd() * 16) & 0x3F0) * XU / 256.0f;
        wk->spd[0] = wk->facing ? vx : -vx;
        wk->spd[1] = ((Rnd() * 16) & 0x3F0) * YU / 256.0f;
        wk->acc[1] = -0.8035714f;
    }
    ef_char_set(wk, PL3A_SET_EF, shl3a_03_no_tbl[k]);
    shl3a_03_move(wk);
}
static WorkFn* const shl3a_03_jmp[] = {shl3a_03_init, shl3a_03_move};

void shl3a_03_main(Work* wk)
{
    CHR_PICK(shl3a_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
