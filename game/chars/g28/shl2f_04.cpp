/* Character 0x2F's ice shards: two chains from the ice hyper's landing, each shard making the
   next below it down to the floor, then along the floor in its direction until one leaves the
   screen. A shard that strikes a frozen fighter sets its shatter going. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2f.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl2f {
enum { DM_FROZEN = 9 };

static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : wk->pos[1];
}

static Work* shard_set(Work* owner, u8 chain, u8 ground, f32 x, f32 y)
{
    Work* wk = chr_obj_set(owner, nullptr, 1, 1, shl2f_04_main, OBJ_ICE, chain);
    if (!wk) return nullptr;
    wk->param2 = ground;
    wk->pos[0] = x;
    wk->pos[1] = y;
    return wk;
}

s32 shl2f_04_set(PlayerWork* p)
{
    const f32 x = p->pos[0] + chr_obj_fwd(p, 13.333333f);
    const f32 y = p->floor_y + 102.85714f;
    return (shard_set(p, 0, 0, x, y) != nullptr) + (shard_set(p, 2, 0, x, y) != nullptr);
}

/* The next shard below this one, or along the floor once below would pass it. */
static void shl2f_04_next_set(Work* wk)
{
    const f32 floor = owner_floor(wk);
    const f32 y = wk->pos[1] - 34.285713f;
    if (y >= floor && wk->param2 == 0) {
        shard_set(wk->owner, wk->param, 0, wk->pos[0], y);
        return;
    }
    const f32 x = wk->pos[0] + (wk->param ? -33.333332f : 33.333332f);
    shard_set(wk->owner, wk->param, 1, x, floor + static_cast<f32>(Rnd() & 7) * 2.142857f);
}

static void shl2f_04_init(Work* wk)
{
    const f32 at[2] = {wk->pos[0], wk->pos[1]};
    chr_obj_init(wk);
    wk->pos[0] = at[0];
    wk->pos[1] = at[1];
    wk->prio_bucket = 8;
    wk->timer = 32;
    wk->hit_class[0] = 67;
    wk->hit_class[1] = 66;
    chr_arm(wk, PL2F_ATCK_ICE);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    pl_char_set(wk, PL2F_SET_HYPER, static_cast<u32>(PL2F_HY_ICE + (wk->param2 ? 1 : 0)));
    if (scr_in_ck(wk)) shl2f_04_next_set(wk);
}

/* Once a shard: its hit on a frozen fighter starts the shatter (tried again while the hit
   lasts when no record was free). */
static void shatter_ck(Work* wk)
{
    if (wk->routine_no[2] || !wk->hit_flag) return;
    const HitWork* h = hit_w(wk);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    PlayerWork* o = chr_owner(wk);
    if (!v || !o || v->dm_kind != DM_FROZEN) return;
    if (!pls2f_05_set(o, v, 1)) return;
    wk->routine_no[2] = 1;
    pl_se_req(o, 10);
}

static void shl2f_04_live(Work* wk)
{
    shatter_ck(wk);
    if (wk->timer-- < 2) {
        wk->routine_no[1] = 1;
        if (!wk->param2)
            ef_char_set(wk, PL2F_SET_EF, static_cast<u32>(PL2F_EF_BREAK + (Rnd() & 3)));
        return;
    }
    if (!wk->frame.flag) pl_char_move(wk);
    hit_work_set(wk);
}
static void shl2f_04_ending(Work* wk)
{
    shatter_ck(wk);
    if (wk->param2) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    if ((ef_char_move(wk) & 0x80) || (ef_char_move(wk) & 0x80)) chr_obj_end(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl2f_04_move_jmp[] = {shl2f_04_live, shl2f_04_ending};
static void shl2f_04_move(Work* wk)
{
    CHR_PICK(shl2f_04_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static ObjFn* const shl2f_04_jmp[] = {shl2f_04_init, shl2f_04_move, chr_obj_end, chr_obj_free};

void shl2f_04_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2f_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
