/* Character 0x3A's heal items: carried by a piece (placed by the piece's frames) or
   scattered by the entrance's cloud (thrown out, bouncing, blinking out). A team's point
   player who touches one gets a point of its red vitality back; the item pops up over it
   and fades. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl3a.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl3a {
/* The scattered items' x speeds by index. */
static const f32 shl3a_04_spd_tbl[8] = {-3.33333f, -2.5f,    -1.66667f, -0.833333f,
                                        0.833333f, 1.66667f, 2.5f,      3.33333f};

struct ItemWords { /* 16 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink parent; /* the carrier */
    /*0xC*/ u8 scattered, spd_no, touchable, bounced;
};
static_assert(sizeof(ItemWords) == 16);
static ItemWords* iw(Work* wk)
{
    return chr_lw<ItemWords>(wk);
}

/* code: byte 0 0 a carried item, else scattered; byte 1 the speed index; byte 2 the
   touchable flag; negative at the list's tail with no parent, else right after it. */
Work* shl3a_04_set(Work* parent, s32 code)
{
    Work* owner = parent->owner ? parent->owner.get() : parent;
    const bool tail = code < 0;
    Work* wk =
        chr_obj_set(owner, tail ? nullptr : parent, 1, tail ? 1 : 2, shl3a_04_main, OBJ_ITEM, 0);
    if (!wk) return nullptr;
    ItemWords* w = iw(wk);
    w->scattered = (code & 0xFF) != 0;
    w->spd_no = static_cast<u8>((code >> 8) & 7);
    w->touchable = static_cast<u8>((code >> 16) & 0xFF);
    chr_link_set(&w->parent, parent);
    return wk;
}

/* The rise over the fighter who touched it, and the fade. */
static void item_end(Work* wk)
{
    const HitWork* h = hit_w(wk);
    if (const Work* t = h ? h->hit_wk.get() : nullptr) {
        wk->pos[0] = t->pos[0];
        wk->pos[1] = t->pos[1] + wk->spd[1];
    }
    wk->spd[1] += wk->acc[1];
    wk->acc[1] = wk->acc[1] - 2.142857f > 0.0f ? wk->acc[1] - 2.142857f : 0.0f;
    wk->trnsl -= 0.02f;
    if (wk->trnsl < 0.0f) {
        wk->trnsl = 0.0f;
        chr_obj_end(wk);
    }
}
/* 1 when the item was touched (its end phase then ran). A touch by a fighter off point is
   ignored: the item registers again. */
static bool touch_ck(Work* wk)
{
    if (!iw(wk)->touchable) return false;
    if (!wk->hit_flag) {
        hit_work_set(wk);
        return false;
    }
    const HitWork* h = hit_w(wk);
    PlayerWork* t = h ? chr_fighter(h->hit_wk) : nullptr;
    if (!t || t->team_pos != 0) {
        wk->hit_flag = 0;
        hit_work_set(wk);
        return false;
    }
    wk->routine_no[0] = 2;
    wk->spd[1] = t->box_top;
    wk->acc[1] = 10.714286f;
    if (t->vital_red > t->vital) {
        wk->acc[1] = 15.0f;
        vital_add_dmg(t, 1);
        puff_ef_set(t, 4);
    }
    pl_se_req(wk, 42);
    item_end(wk);
    return true;
}
static void carry_move(Work* wk)
{
    Work* par = chr_link_get(&iw(wk)->parent);
    if (!par || chr_obj_ended(par) || par->anim_set != iw(wk)->k.set ||
        par->anim_no != iw(wk)->k.no) {
        wk->trnsl = 0.0f;
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = par->prio_bucket;
    const f32 dx = static_cast<s8>(par->frame.flag) * XU;
    wk->pos[0] = par->pos[0] + (par->facing ? -dx : dx);
    wk->pos[1] = par->pos[1] + static_cast<s8>(par->frame.jump) * YU;
    pl_char_move(wk);
    touch_ck(wk);
}
static void scatter_move(Work* wk)
{
    ItemWords* w = iw(wk);
    const PlayerWork* o = chr_owner(wk);
    pl_char_move(wk);
    chr_motion(wk);
    if (o && wk->pos[1] < o->floor_y) {
        if (!w->bounced) {
            w->bounced = 1;
            wk->spd[0] *= 0.25f;
            wk->spd[1] *= -0.5f;
        } else {
            chr_speeds_clr(wk);
        }
        wk->pos[1] = o->floor_y;
        w->touchable = 1;
    }
    if (wk->timer > 60) {
        wk->timer--;
    } else {
        wk->disp_on = (w->spd_no + sys_work.frame_cnt) & 1;
        if (--wk->timer <= 0) {
            wk->trnsl = 0.0f;
            chr_obj_end(wk);
            return;
        }
    }
    touch_ck(wk);
}
static void shl3a_04_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (iw(wk)->scattered)
        scatter_move(wk);
    else
        carry_move(wk);
}
static void shl3a_04_init(Work* wk)
{
    ItemWords* w = iw(wk);
    Work* par = chr_link_get(&w->parent);
    chr_obj_init(wk);
    wk->trnsl = 1.0f;
    wk->hit_class[0] = 0x66;
    wk->hit_class[1] = 0x06;
    chr_arm(wk, PL3A_ATCK_RUN);
    if (!w->scattered) {
        /* It remembers its carrier's animation: a new one drops it. */
        if (par) {
            w->k.set = par->anim_set;
            w->k.no = par->anim_no;
        }
        wk->side = wk->side ^ 1;
        wk->sort_key = -1;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_ITEM);
        carry_move(wk);
        return;
    }
    const Work* o = wk->owner;
    wk->prio_bucket = 8;
    w->touchable = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->timer = static_cast<s16>(180 + (Rnd() & 31));
    const f32 v = shl3a_04_spd_tbl[w->spd_no];
    wk->spd[0] = (wk->facing ? -v : v) + ((Rnd() & 255) - 128) * XU / 256.0f;
    wk->spd[1] = 4.285714f + ((Rnd() & 255) - 128) * YU / 256.0f;
    wk->acc[0] = 0.0f;
    wk->acc[1] = -0.26785713f;
    pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_ITEM + (Rnd() & 3u));
    scatter_move(wk);
}
static WorkFn* const shl3a_04_jmp[] = {shl3a_04_init, shl3a_04_move, item_end};

void shl3a_04_main(Work* wk)
{
    CHR_PICK(shl3a_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
