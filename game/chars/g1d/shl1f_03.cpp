/* Character 0x1F's dishes and scraps on list 1. A dish of the apple hyper's volley flies from
   its owner to its place by the victim and reports its arrival (its number, the last -1) in
   the owner's dish word after 32 frames, then breaks; it strikes nothing, the move deals the
   blow. A scrap, thrown when the apple misses, arcs out, bounces once, rests and breaks; it
   strikes what it meets. Both break at once when their owner tags out. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1f.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl1f {
/* A dish's place beside the victim by its number, forward for the owner's display facing 1. */
static const f32 shl1f_03_ofs[5] = {106.6667f, 53.33333f, 0.0f, -53.33333f, -106.6667f};
enum { DISH_LAST = 4 };

/* The object's own words after the kit's: a scrap's attack has connected. */
struct Words { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 hit;
};
static_assert(sizeof(Words) == 8);

static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : wk->owner->pos[1];
}
static void break_ef(Work* wk)
{
    burst_set(wk->owner, wk->pos, 1, 249);
    if (PlayerWork* o = chr_owner(wk)) pl_se_req(o, 7);
}
/* Its owner tagged out: broken and gone at once. */
static bool tagged_out(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || !o->team_pos || wk->routine_no[0] >= 2) return false;
    break_ef(wk);
    wk->disp_on = 0;
    work_free(wk);
    return true;
}

/* ---- the dish -------------------------------------------------------------------------------- */

static void dish_move(Work* wk)
{
    if (tagged_out(wk)) return;
    if (wk->routine_no[1] == 0) {
        chr_motion(wk);
        pl_char_move(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = 1;
        if (s32* r = owner_word(wk, LOC_DISH)) *r = wk->param2 >= DISH_LAST ? -1 : wk->param2 + 1;
        return;
    }
    pl_char_move(wk);
    wk->disp_on = 0;
    break_ef(wk);
    wk->routine_no[1] = 0;
    wk->routine_no[0] = 2;
}
static void dish_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    const PlayerWork* v = o ? static_cast<const PlayerWork*>(o->opp) : nullptr;
    if (!v) v = o;
    wk->pal_rows = wk->owner->pal_rows;
    if (v) wk->prio_bucket = v->prio_bucket;
    wk->sort_key = -1;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    const f32 ofs = CHR_ROW(shl1f_03_ofs, wk->param2);
    const f32 tx = v ? v->pos[0] + (wk->owner->facing ? ofs : -ofs) : wk->pos[0];
    const f32 ty = (v ? v->floor_y : wk->pos[1]) + 51.42857f;
    wk->spd[0] = (tx - wk->pos[0]) * 0.03125f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = (ty - wk->pos[1]) * 0.03125f + 12.857142f;
    wk->acc[1] = -0.8035714f;
    wk->timer = 32;
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_DISH);
    dish_move(wk);
}

/* ---- the scrap ------------------------------------------------------------------------------- */

enum { SCRAP_WAIT, SCRAP_FALL, SCRAP_STAY };
static void scrap_stay_set(Work* wk)
{
    wk->routine_no[1] = SCRAP_STAY;
    wk->timer = static_cast<s16>((Rnd() & 7) | 0x10);
    chr_speeds_clr(wk);
}
static void scrap_wait(Work* wk)
{
    if (wk->timer2 > 0) {
        wk->timer2--;
        return;
    }
    const Work* o = wk->owner;
    wk->routine_no[1] = SCRAP_FALL;
    wk->disp_on = 1;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 93.33333f);
    wk->pos[1] = o->pos[1] + 51.42857f;
    const f32 aim = o->pos[0] + chr_obj_fwd(o, 266.66666f - 5.0f);
    wk->spd[0] = (aim - wk->pos[0]) * 0.0625f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = static_cast<f32>((Rnd() & 7) + 4) * 2.142857f;
    wk->acc[1] = -1.6071428f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL1F_ATCK_SCRAP);
}
/* Bounces once at its height over the owner's floor and rests at the second. */
static void scrap_fall(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (wk->hit_flag) {
        chr_lw<Words>(wk)->hit = 1;
        scrap_stay_set(wk);
        return;
    }
    if (wk->pos[1] >= owner_floor(wk) + 51.42857f) return;
    if (wk->timer) {
        scrap_stay_set(wk);
        return;
    }
    wk->timer = 1;
    wk->spd[1] = (wk->spd[1] < 0.0f ? -wk->spd[1] : wk->spd[1]) * 0.5f;
    wk->acc[1] *= 0.5f;
}
static void scrap_stay(Work* wk)
{
    if (!chr_lw<Words>(wk)->hit) {
        pl_char_move(wk);
        if (--wk->timer >= 0) return;
    }
    break_ef(wk);
    wk->routine_no[1] = SCRAP_WAIT;
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
}
static WorkFn* const scrap_move_jmp[] = {
    scrap_wait, /* 0 */
    scrap_fall, /* 1 */
    scrap_stay, /* 2 */
};
static void scrap_move(Work* wk)
{
    if (chr_slow_hold()) return;
    if (tagged_out(wk)) return;
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(scrap_move_jmp, wk->routine_no[1], scrap_stay)(wk);
    hit_work_set(wk);
}
static void scrap_init(Work* wk)
{
    chr_obj_init(wk);
    wk->pal_rows = wk->owner->pal_rows;
    wk->routine_no[1] = SCRAP_WAIT;
    wk->disp_on = 0;
    wk->sort_key = -8;
    wk->timer = 0;
    wk->timer2 = Rnd() & 3;
    chr_lw<Words>(wk)->hit = 0;
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_DISH);
    scrap_move(wk);
}

/* ---- the phases ------------------------------------------------------------------------------ */

static void shl1f_03_end(Work* wk)
{
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
}
static void shl1f_03_free(Work* wk)
{
    wk->disp_on = 0;
    work_free(wk);
}
static WorkFn* const dish_jmp[] = {dish_init, dish_move, shl1f_03_end, shl1f_03_free};
static WorkFn* const scrap_jmp[] = {scrap_init, scrap_move, shl1f_03_end, shl1f_03_free};

/* By variant byte 0: 1 a scrap, else a dish. */
void shl1f_03_main(Work* wk)
{
    if (wk->param == 1)
        CHR_PICK(scrap_jmp, wk->routine_no[0], shl1f_03_free)(wk);
    else
        CHR_PICK(dish_jmp, wk->routine_no[0], shl1f_03_free)(wk);
}

Work* shl1f_03_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1f_03_main, OBJ_DISH, variant);
}

Work* shl1f_03_set2(PlayerWork* p, u8 variant, u8 k)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1f_03_main, OBJ_DISH, variant);
    if (wk) wk->param2 = k;
    return wk;
}

u32 shl1f_03_flying(const PlayerWork* p)
{
    u32 n = 0;
    for (const Work* wk = work_top[1]; wk; wk = wk->next)
        if (wk->routine.get() == shl1f_03_main && wk->owner.get() == p && wk->param != 1 &&
            wk->routine_no[0] < 2 && wk->routine_no[1] == 0)
            n++;
    return n;
}
} /* namespace pl1f */
} /* namespace GAME_NS */
