/* Character 0x36's orb, the power hyper's shot, and its five parts: it grows at a hold point
   the fighter's frames name, is released on the frames' second signal, flies, homes on the
   opponent a step every fourth frame, then goes on until it leaves the screen. Kept in
   contact it strikes again every eighth frame, six times in all, then fades and shrinks
   away; it fades too when its owner is interrupted. While it lives the fighter's titan_wait
   is kept at 4. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl36.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl36 {
/* The orb's own words: P hits left, Q it has hit, R the contact timer, S fading; a part's
   link to its orb. */
struct OrbWords { /* 28 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s32 hits;  /* word P */
    /*0x08*/ s32 hit;   /* word Q */
    /*0x0C*/ u32 touch; /* word R */
    /*0x10*/ s32 fade;  /* word S */
    /*0x14*/ ChrLink orb;
};
static_assert(sizeof(OrbWords) == 28);
static OrbWords* ow(Work* wk)
{
    return chr_lw<OrbWords>(wk);
}
enum { K_HEAD = 0, K_PART = 1, PARTS = 5 };
enum { O_GROW, O_FLY, O_HOMING, O_GO };

/* The hold point by the owner's action flag, design units. */
static const s16 shl36_00_ofs[5][2] = {{0, 0}, {18, 152}, {64, 120}, {32, 64}, {-96, 64}};
/* By part: x, y from the orb (times its scale), display-facing flip, display bucket. */
static const s16 shl36_00_part_tbl[PARTS][4] = {
    {-96, 48, 0, 15}, {35, -85, 1, 15}, {48, -56, 0, 8}, {-48, -40, 0, 8}, {16, 16, 0, 8}};

static f32 mirror(const Work* o, f32 x)
{
    return o->facing ? x : -x;
}

static void shl36_00_part_set(Work* orb, PlayerWork* p)
{
    for (u8 n = 0; n < PARTS; n++) {
        Work* wk = chr_obj_set(p, orb, 1, 2, shl36_00_main, OBJ_DEBRIS, K_PART);
        if (!wk) continue;
        wk->param2 = n;
        chr_link_set(&ow(wk)->orb, orb);
    }
}
void shl36_00_set(PlayerWork* p)
{
    if (Work* wk = chr_obj_set(p, nullptr, 1, 0, shl36_00_main, OBJ_DEBRIS, K_HEAD))
        wk->be_flag = 1;
}

/* ---- the orb ------------------------------------------------------------------------------- */

static void head_init(Work* wk)
{
    PlayerWork* p = chr_obj_take(wk);
    if (!p) return;
    wk->prio_bucket = 0;
    OrbWords* w = ow(wk);
    w->hits = 6;
    w->hit = 0;
    w->touch = 0;
    w->fade = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL36_ATCK_POWER);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 240;
    wk->scale[0] = wk->scale[1] = 0.25f;
    chr_speeds_clr(wk);
    wk->pos[0] = p->pos[0] + mirror(p, shl36_00_ofs[1][0] * (5.0f / 3.0f));
    wk->pos[1] = p->pos[1] + shl36_00_ofs[1][1] * (15.0f / 7.0f);
    wk->pos[2] = p->pos[2];
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_ORB);
    shl36_00_part_set(wk, p);
    pl_voice_req(wk, 36);
}

static void fade_set(Work* wk)
{
    ow(wk)->fade = 1;
    for (int i = 0; i < 2; i++) wk->spd[i] *= 0.5f;
}
static void head_end(Work* wk)
{
    wk->disp_on = 0;
    chr_obj_end(wk);
}
/* The animation's step: its end and its flagged frames set the bucket and the owner's
   palette row 3. */
static void head_anim(Work* wk, PlayerWork* p)
{
    if (pl_char_move(wk) & 0x80) {
        wk->prio_bucket = 0;
        ef_color_set(p, 3, 8, 1);
    }
    if (wk->frame.flag) {
        wk->prio_bucket = 15;
        ef_color_set(p, 3, 5, 1);
    }
}

static void head_grow(Work* wk, PlayerWork* p)
{
    /* An orb its owner's frames never released ends with the hyper. */
    if (p->routine_no[1] || p->act != ACT_HYPER) {
        head_end(wk);
        return;
    }
    if (p->frame.flag & 0x80) {
        wk->routine_no[1] = O_FLY;
        p->frame.flag = 4;
        wk->scale[0] = wk->scale[1] = 1.0f;
        wk->timer = 16;
        chr_speeds_clr(wk);
        wk->spd[0] = mirror(p, 11.809896f);
        wk->dir = p->facing ? 8 : 24;
    } else {
        for (int i = 0; i < 2; i++) {
            wk->scale[i] += 0.1f;
            if (wk->scale[i] > 1.0f) wk->scale[i] = 1.0f;
        }
    }
    /* A flag past the table's points leaves the orb where it is this frame. */
    if (const auto* o = CHR_ROW_OR_NONE(shl36_00_ofs, p->frame.flag)) {
        const f32 x = p->pos[0] + mirror(p, (*o)[0] * (5.0f / 3.0f));
        const f32 y = p->pos[1] + (*o)[1] * (15.0f / 7.0f);
        wk->pos[0] += (x - wk->pos[0]) * 0.5f;
        wk->pos[1] += (y - wk->pos[1]) * 0.5f;
    }
}
static void head_fly(Work* wk, PlayerWork*)
{
    pos_add(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = O_HOMING;
    wk->timer = 48;
    wk->timer2 = 0;
}
static void head_homing(Work* wk, PlayerWork* p)
{
    pos_add(wk);
    if (--wk->timer <= 0) {
        wk->routine_no[1] = O_GO;
        return;
    }
    if (ow(wk)->hit || (wk->timer2++ & 3) != 0) return;
    const PlayerWork* o = p->opp;
    if (!o) return;
    const f32 to[2] = {o->pos[0], o->pos[1] + 137.14285f};
    const u8 d = static_cast<u8>(caldir_pos_256(wk->pos, to)) >> 3;
    if (d == wk->dir) return;
    const u8 diff = static_cast<u8>((d - wk->dir) & 31);
    wk->dir = static_cast<u8>((((diff - 2) & 0x10) ? wk->dir - 1 : wk->dir + 1) & 31);
    dir_spd_move(wk, 700);
}
static void head_go(Work* wk, PlayerWork*)
{
    pos_add(wk);
    if (!scr_in_x_ck(wk) || !scr_in_y_ck(wk)) head_end(wk);
}

static void head_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        head_end(wk);
        return;
    }
    OrbWords* w = ow(wk);
    if (s32* t = local_word(p, LOCAL_TITAN_WAIT)) *t = 4;
    if (wk->hit_flag && !w->fade) {
        w->hit = 1;
        w->touch += 0x20000000u;
        if (w->touch == 0 && --w->hits > 0)
            chr_arm(wk, PL36_ATCK_POWER);
        else if (w->touch == 0)
            fade_set(wk);
    }
    if (p->routine_no[1]) fade_set(wk);
    if (w->fade) {
        wk->disp_on ^= 1;
        wk->scale[0] -= 0.05f;
        wk->scale[1] -= 0.05f;
        if (wk->scale[0] < 0.01f) {
            head_end(wk);
            return;
        }
    }
    if (wk->catch_cnt) {
        head_anim(wk, p);
        wk->catch_cnt--;
        return;
    }
    switch (wk->routine_no[1]) {
    case O_GROW:
        head_grow(wk, p);
        break;
    case O_FLY:
        head_fly(wk, p);
        break;
    case O_HOMING:
        head_homing(wk, p);
        break;
    default:
        head_go(wk, p);
        break;
    }
    if (chr_obj_ended(wk)) return;
    head_anim(wk, p);
    if (!w->fade) hit_work_set(wk);
}

/* ---- the parts ----------------------------------------------------------------------------- */

static Work* orb_of(Work* wk)
{
    Work* o = chr_link_get(&ow(wk)->orb);
    return o && !chr_obj_ended(o) && o->routine_no[0] == 1 ? o : nullptr;
}
static void part_place(Work* wk, Work* orb)
{
    const s16* t = shl36_00_part_tbl[wk->param2 % PARTS];
    wk->pos[0] = orb->pos[0] + mirror(orb, t[0] * (5.0f / 3.0f)) * orb->scale[0];
    wk->pos[1] = orb->pos[1] + t[1] * (15.0f / 7.0f) * orb->scale[1];
    wk->pos[2] = orb->pos[2];
}
static void part_init(Work* wk)
{
    Work* orb = orb_of(wk);
    if (!orb) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0;
    const s16* t = shl36_00_part_tbl[wk->param2 % PARTS];
    wk->prio_bucket = static_cast<s8>(t[3]);
    wk->facing = orb->facing;
    if (t[2]) wk->facing ^= 1;
    wk->scale[0] = orb->scale[0];
    wk->scale[1] = orb->scale[1];
    part_place(wk, orb);
    ef_char_set(wk, PL36_SET_EF, PL36_EF_ORB_PART + wk->param2 % PARTS);
}
static void part_move(Work* wk)
{
    Work* orb = orb_of(wk);
    if (!orb) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = orb->disp_on;
    wk->scale[0] = orb->scale[0];
    wk->scale[1] = orb->scale[1];
    part_place(wk, orb);
    if (!orb->catch_cnt) ef_char_move(wk);
}

void shl36_00_main(Work* wk)
{
    if (wk->routine_no[0] >= 2) {
        chr_obj_end(wk);
        return;
    }
    const bool head = wk->param == K_HEAD;
    if (wk->routine_no[0] == 0)
        head ? head_init(wk) : part_init(wk);
    else
        head ? head_move(wk) : part_move(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
