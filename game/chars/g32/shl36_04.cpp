/* Character 0x36's spirit hand, the soul hyper's shot, with its arm: the hand flies from
   above and behind the fighter toward the opponent; catching one that may be grabbed it
   drags it up in front of the fighter for 120 frames, draining a step of vitality every
   sixteenth frame (one to the fighter, two from the victim, the hold ending at once when the
   victim has none left), then lets it fall and returns. The arm's root stays at the
   fighter's shoulder and six links hang between it and the hand. The hand lives while the
   fighter's hyper pose plays; while it lives the fighter's glow_time is kept at 4. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl36.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl36 {
/* The hand's own words: word Q its victim; a part's (root, link) link to its hand. */
struct HandWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink held; /* word Q; a part: its hand */
};
static_assert(sizeof(HandWords) == 12);
static HandWords* hw(Work* wk)
{
    return chr_lw<HandWords>(wk);
}
enum { H_FLY, H_CATCH, H_HOLD, H_BACK };
/* The arm's root from the fighter: behind it and up, as speed fields of the root. */
constexpr f32 ROOT_X = 40.0f, ROOT_Y = 342.85712f;

static f32 behind(const PlayerWork* p, f32 x)
{
    return p->facing ? -x : x;
}
static void root_point(const PlayerWork* p, f32* at)
{
    at[0] = p->pos[0] + behind(p, ROOT_X);
    at[1] = p->pos[1] + ROOT_Y;
}
static u8 dir_to(const f32* from, const f32* to)
{
    return static_cast<u8>(((caldir_pos_256(from, to) & 0xFF) + 4) >> 3) & 31;
}
static void ease(Work* wk, const f32* to, f32 k)
{
    wk->pos[0] += (to[0] - wk->pos[0]) * k;
    wk->pos[1] += (to[1] - wk->pos[1]) * k;
}
static Work* hand_of(Work* wk)
{
    Work* h = chr_link_get(&hw(wk)->held);
    return h && !chr_obj_ended(h) && h->routine_no[0] == 1 ? h : nullptr;
}

/* ---- the arm: root, links, flashes ---------------------------------------------------------- */

static Work* arm_set(Work* hand, PlayerWork* p, WorkFn* routine, u8 n)
{
    Work* wk = chr_obj_set(p, hand, 1, 2, routine, OBJ_HAND, n);
    if (wk) chr_link_set(&hw(wk)->held, hand);
    return wk;
}
static void shl36_04_root_set(Work* hand, PlayerWork* p)
{
    arm_set(hand, p, shl36_04_root_main, 0);
}
static void shl36_04_part_set(Work* hand, PlayerWork* p, u8 n)
{
    arm_set(hand, p, shl36_04_part_main, n);
}
static void shl36_04_flash_set(Work* hand, PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl36_04_flash_main, OBJ_HAND, 0);
    if (!wk) return;
    chr_obj_init(wk);
    wk->timer2 = 32;
    wk->prio_bucket = 8;
    wk->pos[0] = hand->pos[0];
    wk->pos[1] = hand->pos[1];
    wk->pos[2] = hand->pos[2];
    wk->routine_no[0] = 1;
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_HAND_FLASH);
    pl_se_req(wk, 9);
}

void shl36_04_root_main(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || !hand_of(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->sort_key = -1;
        wk->spd[0] = ROOT_X;
        wk->spd[1] = ROOT_Y;
        pl_char_set(wk, PL36_SET_OBJ, PL36_OB_HAND_ROOT);
    }
    pl_char_move(wk);
    wk->pos[0] = p->pos[0] + behind(p, wk->spd[0]);
    wk->pos[1] = p->pos[1] + wk->spd[1];
    wk->prio_bucket = p->prio_bucket;
}

void shl36_04_part_main(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    Work* hand = hand_of(wk);
    if (!p || !hand) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->facing = 0;
        wk->prio_bucket = 8;
        ef_char_set(wk, PL36_SET_EF, PL36_EF_LINK);
    }
    ef_char_move(wk);
    f32 root[2];
    root_point(p, root);
    const f32 k = static_cast<f32>(wk->param) / 8.0f;
    wk->pos[0] = hand->pos[0] + (root[0] - hand->pos[0]) * k;
    wk->pos[1] = hand->pos[1] + (root[1] - hand->pos[1]) * k;
    wk->pos[2] = hand->pos[2];
    wk->frame.tr_no = static_cast<u8>((hand->dir >> 1) & 0xF);
}

void shl36_04_flash_main(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    f32 root[2];
    root_point(p, root);
    ease(wk, root, 0.25f);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* ---- the hand ------------------------------------------------------------------------------ */

void shl36_04_set(PlayerWork* p)
{
    chr_obj_set(p, p, 1, 0, shl36_04_main, OBJ_HAND, 0);
}

static PlayerWork* victim(Work* wk)
{
    return chr_fighter(chr_link_get(&hw(wk)->held));
}
static void glow_keep(Work* wk)
{
    if (s32* g = local_word(wk->owner, LOCAL_GLOW_TIME)) *g = 4;
}

static void shl36_04_init(Work* wk)
{
    PlayerWork* p = chr_obj_take(wk);
    if (!p) return;
    wk->sort_key = -1;
    wk->prio_bucket = 8;
    wk->param2 = 0;
    wk->hit_class[0] = 0x46;
    wk->hit_class[1] = 0;
    chr_arm(wk, PL36_ATCK_SOUL);
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x0200;
    glow_keep(wk);
    chr_link_set(&hw(wk)->held, nullptr);
    root_point(p, wk->pos);
    wk->pos[2] = p->pos[2];
    chr_speeds_clr(wk);
    f32 to[2] = {p->pos[0] + (p->facing ? 300.0f : -300.0f), p->pos[1]};
    if (const PlayerWork* o = p->opp) {
        to[0] = o->pos[0];
        to[1] = o->pos[1] + o->box_top * 0.5f * (15.0f / 7.0f);
    }
    wk->dir = dir_to(wk->pos, to);
    dir_spd_move(wk, 2000);
    wk->timer2 = 20;
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_HAND);
    wk->facing = 0;
    wk->frame.tr_no = static_cast<u8>((wk->dir / 2 + 4) & 0xF);
    shl36_04_root_set(wk, p);
    for (u8 n = HAND_LINK_FIRST; n < HAND_LINK_FIRST + HAND_LINKS; n++) shl36_04_part_set(wk, p, n);
}

static void back_set(Work* wk)
{
    wk->routine_no[1] = H_BACK;
    wk->timer2 = 0;
}
/* The victim let go: falling, struck by the fighter with the release's attack. */
static void release(Work* wk, PlayerWork* p, PlayerWork* v)
{
    back_set(wk);
    p->throwing = 0;
    chr_link_set(&hw(wk)->held, nullptr);
    if (v) {
        chr_let_go(p, v, 1, PL36_ATCK_HAND_RELEASE);
        v->face = static_cast<u8>(p->face ^ 1);
    }
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_HAND);
    wk->facing = 0;
    wk->frame.tr_no = static_cast<u8>(((wk->dir >> 1) + 4) & 0xF);
}

static void hand_fly(Work* wk, PlayerWork*)
{
    if (!wk->hit_flag) {
        pos_add(wk);
        hit_work_set(wk);
        if (--wk->timer2 <= 0) back_set(wk);
        return;
    }
    HitWork* h = hit_w(wk);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    if (!v || !pl_sp_catch_ck(wk)) {
        back_set(wk);
        return;
    }
    wk->routine_no[1] = H_CATCH;
    wk->prio_bucket = 8;
    chr_link_set(&hw(wk)->held, v);
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_HAND_CATCH);
}
static void hand_hold(Work* wk, PlayerWork* p)
{
    PlayerWork* v = victim(wk);
    if (!v || v->catch_cur.get() != wk) {
        release(wk, p, nullptr);
        return;
    }
    p->throwing = 1;
    p->strike_safe = 2;
    wk->prio_bucket = v->prio_bucket;
    const f32 to[2] = {p->pos[0] + (p->facing ? 320.0f : -320.0f), p->pos[1] + 360.0f};
    ease(wk, to, 0.125f);
    f32 root[2];
    root_point(p, root);
    wk->dir = dir_to(wk->pos, root);
    wk->facing = static_cast<s16>(wk->dir >> 4);
    pl_char_move(wk);
    catch_pos_wk_set(wk, v);
    wk->facing = 0;
    wk->frame.tr_no = static_cast<u8>(((wk->dir * 8 - 64) & 0xFF) >> 4);
    const u16 b = static_cast<u16>(static_cast<u16>(wk->timer2) + 0x1000);
    wk->timer2 = static_cast<s16>(b);
    if (b == 0) {
        shl36_04_flash_set(wk, p);
        vital_add(p, 1);
        hold_damage(v, -2);
        if (v->vital <= 0) {
            release(wk, p, v);
            return;
        }
    }
    if (--wk->timer < 0) release(wk, p, v);
}
static void hand_catch(Work* wk, PlayerWork* p)
{
    PlayerWork* v = victim(wk);
    if (!v) {
        back_set(wk);
        return;
    }
    wk->routine_no[1] = H_HOLD;
    wk->prio_bucket = v->prio_bucket;
    p->hit_class[1] = 0;
    p->throw_attr = 0xC3;
    pl_ef_catch_set(wk, v);
    wk->timer = 120;
    wk->timer2 = 0;
    hand_hold(wk, p);
}
static void hand_back(Work* wk, PlayerWork* p)
{
    f32 root[2];
    root_point(p, root);
    ease(wk, root, 0.25f);
    pl_char_move(wk);
    const u16 b = static_cast<u16>(static_cast<u16>(wk->timer2) + 0x800);
    wk->timer2 = static_cast<s16>(b);
    if (b == 0) wk->routine_no[0] = 2; /* 32 frames */
}

/* The hand's end: a victim still held is let go, the fighter's counter A set to 50. */
static void shl36_04_free(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (p) {
        if (PlayerWork* v = victim(wk)) {
            if (v->catch_cur.get() == wk) release(wk, p, v);
        }
        p->timer = 50;
    }
    chr_obj_end(wk);
}

static void shl36_04_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    glow_keep(wk);
    if (!chr_obj_same_anim(wk) || p->team_pos != 0 || p->act != ACT_HYPER) {
        wk->disp_on = 0;
        shl36_04_free(wk);
        return;
    }
    ef_color_set(p, 1, (Sys->frame_cnt & 2) ? 12 : 11, 1);
    switch (wk->routine_no[1]) {
    case H_FLY:
        hand_fly(wk, p);
        break;
    case H_CATCH:
        hand_catch(wk, p);
        break;
    case H_HOLD:
        hand_hold(wk, p);
        break;
    default:
        hand_back(wk, p);
        break;
    }
    if (wk->routine_no[0] == 2) shl36_04_free(wk);
}

void shl36_04_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        shl36_04_init(wk);
        return;
    case 1:
        shl36_04_move(wk);
        return;
    default:
        shl36_04_free(wk);
        return;
    }
}
} /* namespace pl36 */
} /* namespace GAME_NS */
