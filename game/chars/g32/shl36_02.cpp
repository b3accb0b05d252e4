/* Character 0x36's debris shots, fired by the space portals: a block that flies up from the
   floor into the near portal (and drops when the portal closes), a block that falls from the
   far portal, bounces once and breaks at its second landing, and the burst a flying block
   leaves where it starts. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl36.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl36 {
/* The shot's own words: word P the floor it lands on, the parent that made it. */
struct DebrisWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 floor; /* word P */
    /*0x8*/ ChrLink parent;
};
static_assert(sizeof(DebrisWords) == 16);
static DebrisWords* dw(Work* wk)
{
    return chr_lw<DebrisWords>(wk);
}
enum { K_FLY = 0, K_FALL = 1, K_BURST = 2 };
static const u8 shl36_02_atck_no[4] = {62, 63, 64, 65};

static Work* debris_set(Work* parent, s32 code, u8 ofs)
{
    Work* wk =
        chr_obj_set(parent, parent, 1, 0, shl36_02_main, OBJ_SPARK, static_cast<u8>(code >> 8));
    if (!wk) return nullptr;
    wk->param2 = static_cast<u8>(code);
    wk->dir = ofs;
    chr_link_set(&dw(wk)->parent, parent);
    return wk;
}
void shl36_02_set(Work* parent, s32 code)
{
    if (!parent) return;
    debris_set(parent, code, 0);
    debris_set(parent, code, 4);
}
static void shl36_02_set1(Work* parent, s32 code)
{
    debris_set(parent, code, 0);
}

/* The parent is still there and moving. */
static Work* parent_live(Work* wk)
{
    Work* w = chr_link_get(&dw(wk)->parent);
    if (!w || chr_obj_ended(w) || !w->be_flag || w->routine_no[1]) return nullptr;
    return w;
}
static u8 debris_anim(const Work* wk)
{
    return static_cast<u8>(PL36_OB_DEBRIS + wk->dir + (Rnd() & 3));
}
static void fall_set(Work* wk)
{
    wk->param = K_FALL;
    wk->routine_no[3] = 0;
    chr_speeds_clr(wk);
    wk->acc[1] = -0.8035714f;
}

/* The fighter above a record: its owner, or its owner's owner (a burst's parent is a block
   of a portal's). */
static const PlayerWork* fighter_above(Work* wk)
{
    for (int i = 0; wk && i < 3; i++, wk = wk->owner)
        if (const PlayerWork* p = chr_fighter(wk)) return p;
    return nullptr;
}

static void shl36_02_init(Work* wk)
{
    Work* par = chr_link_get(&dw(wk)->parent);
    const PlayerWork* p = par ? fighter_above(par->owner) : nullptr;
    if (!par || !p) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    dw(wk)->floor = static_cast<s32>(p->floor_y);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, CHR_ROW(shl36_02_atck_no, wk->param2));
    chr_speeds_clr(wk);
    wk->pos[2] = par->pos[2];
    switch (wk->param) {
    case K_FLY: {
        wk->prio_bucket = 0;
        const s32 r = ((Rnd() * 3) >> 2) - 96;
        wk->pos[0] = par->pos[0] + static_cast<f32>(r) * (5.0f / 3.0f);
        wk->pos[1] = static_cast<f32>(dw(wk)->floor);
        wk->spd[0] = (par->pos[0] - wk->pos[0]) / 24.0f;
        wk->spd[1] = (par->pos[1] - wk->pos[1]) / 24.0f;
        wk->timer = 24;
        pl_char_set(wk, PL36_SET_OBJ, debris_anim(wk));
        shl36_02_set1(wk, K_BURST << 8);
        return;
    }
    case K_FALL:
        wk->prio_bucket = 0;
        wk->pos[0] = par->pos[0];
        wk->pos[1] = par->pos[1];
        fall_set(wk);
        pl_char_set(wk, PL36_SET_OBJ, debris_anim(wk));
        return;
    default:
        wk->prio_bucket = 7;
        wk->pos[0] = par->pos[0];
        wk->pos[1] = par->pos[1];
        pl_char_set(wk, PL36_SET_OBJ, PL36_OB_DEBRIS_BURST);
        return;
    }
}

static void fly_move(Work* wk)
{
    pl_char_move(wk);
    move_pos_spd(wk);
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    if (!parent_live(wk)) fall_set(wk);
    hit_work_set(wk);
}
static void fall_move(Work* wk)
{
    pl_char_move(wk);
    move_pos_spd(wk);
    wk->disp_on ^= 1;
    const f32 floor = static_cast<f32>(dw(wk)->floor);
    if (wk->pos[1] < floor) {
        if (wk->routine_no[3]) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[3] = 1;
        wk->pos[1] = floor;
        wk->spd[1] = 3.2142856f;
        wk->acc[1] = -static_cast<f32>((Rnd() & 0x30) + 16) * (15.0f / 7.0f) / 256.0f;
    }
    if (!wk->routine_no[3]) hit_work_set(wk);
}
static void burst_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void shl36_02_move(Work* wk)
{
    switch (wk->param) {
    case K_FLY:
        fly_move(wk);
        return;
    case K_FALL:
        fall_move(wk);
        return;
    default:
        burst_move(wk);
        return;
    }
}

void shl36_02_main(Work* wk)
{
    static WorkFn* const shl36_02_jmp[] = {shl36_02_init, shl36_02_move, chr_obj_end, chr_obj_free};
    CHR_PICK(shl36_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
