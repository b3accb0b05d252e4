/* Boss form 0x1A's attacking objects, nine kinds of one creator family: the storm that clings
   to the body (its owner's frames drive it), the spots the volley drops with the shots they
   throw up, the wave with its column of seven pieces, the sprays around the body that turn into
   horizontal shots, and the blast in front of the boss. Each plays set 23 of the owner's data
   (the spots and the decorative sprays effect set 27); every armed object strikes and can be
   struck as class 0x42. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1a.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl1a {
/* A shot's own words. */
struct ShotWords { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink maker; /* a wave piece's wave */
    /*0x0C*/ f32 grow[2];   /* the horizontal shot's scale growth a frame */
    /*0x14*/ s16 hits;      /* the horizontal shot's hits left */
    /*0x16*/ u8 pad[2];
};
static_assert(sizeof(ShotWords) == 24);

Work* shl1a_00_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1a_00_main, OBJ_SHOT, kind);
    if (wk) wk->param2 = arg;
    return wk;
}

Work* shl1a_00_pos_set(PlayerWork* p, const f32* pos, u8 kind, u8 arg)
{
    Work* wk = shl1a_00_set(p, kind, arg);
    if (wk)
        for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
    return wk;
}

/* Right behind its maker, with the maker's owner and animation copy. */
Work* shl1a_00_set2(Work* maker, u8 kind)
{
    Work* wk = chr_obj_set(maker->owner, maker, 1, 2, shl1a_00_main, OBJ_SHOT, kind);
    if (!wk) return nullptr;
    ChrObjWords& k = chr_lw<ShotWords>(wk)->kit;
    const ChrObjWords& m = chr_lw<ShotWords>(maker)->kit;
    k.set = m.set;
    k.no = m.no;
    chr_link_set(&chr_lw<ShotWords>(wk)->maker, maker);
    return wk;
}

/* The owner still plays the animation the object was made in (by number). */
static bool same_anim(Work* wk, const PlayerWork* o)
{
    return o->anim_no == chr_lw<ShotWords>(wk)->kit.no;
}
static void arm42(Work* wk, u8 atck)
{
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, atck);
}
static void to_end(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}

typedef void ShFn(Work* wk, PlayerWork* o);

/* 0: the storm. The owner's frame byte 11 names the storm's frame plus 1 (0 none, 255 the
   end); a new storm frame naming an attack arms it again. */
static void storm_init(Work* wk, PlayerWork*)
{
    arm42(wk, PL1A_ATCK_STORM);
    wk->prio_bucket = 0;
    wk->param3 = 255;
}
static void storm_move(Work* wk, PlayerWork* o)
{
    wk->disp_on = 0;
    const u8 b = o->frame.trigger;
    if (b == 255 || !same_anim(wk, o)) {
        wk->routine_no[0] = 2;
        return;
    }
    if (b == 0) return;
    wk->disp_on = 1;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    if (b != wk->param3) {
        wk->param3 = b;
        chr_char_set2(wk, PL1A_SET_SHOT, PL1A_SH_STORM, b - 1u);
        if (wk->frame.trigger) {
            wk->frame.trigger = 0;
            chr_arm(wk, PL1A_ATCK_STORM);
        }
    }
    hit_work_set(wk);
}

/* 1, 2: a spot at the point the volley left in the owner's speeds; kind 1 throws up a shot
   on each action flag. A spot in the air is smaller and has its own palette. */
static void spot_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 0;
    wk->rot[2] = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->spd[i];
    f32 s = 0.6f;
    if (wk->pos[1] > o->floor_y) {
        s *= 0.8f;
        wk->pal_ofs = 1;
        wk->pal_no = static_cast<s16>(col_no_tbl[wk->pl_slot & 7] + 2);
    } else {
        s *= 1.2f;
    }
    wk->scale[0] = s * o->scale[0];
    wk->scale[1] = s * o->scale[1];
    ef_char_set(wk, PL1A_SET_EFFECT, PL1A_EF_SPOT);
}
static void spot_move(Work* wk, PlayerWork* o)
{
    wk->disp_on = 0;
    if (!same_anim(wk, o)) {
        wk->routine_no[0] = 2;
        return;
    }
    if (ef_char_move(wk) & 0x80) {
        wk->routine_no[0] = 2;
        return;
    }
    if (wk->param == SH_SPOT && chr_sig(wk)) shl1a_00_set2(wk, SH_UP);
    wk->disp_on = 1;
}

/* 3: a shot rising faster and faster from its spot until it leaves the screen's top. */
static void up_move(Work* wk, PlayerWork*)
{
    wk->disp_on = 0;
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_top_ck(wk)) {
        wk->routine_no[0] = 2;
        return;
    }
    wk->disp_on = 1;
    hit_work_set(wk);
}
static void up_init(Work* wk, PlayerWork* o)
{
    Work* spot = wk->parent;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, Rnd() % 3 == 0 ? PL1A_ATCK_JUMP : PL1A_ATCK_UP2);
    if (HitWork* h = hit_w(wk)) h->atck_flag = o->strength == 1 ? 0x10 : 0;
    wk->box_top = wk->box_bottom = 128;
    if (spot) {
        for (int i = 0; i < 3; i++) wk->pos[i] = spot->pos[i];
        wk->pal_ofs = spot->pal_ofs;
        wk->pal_no = spot->pal_no;
    }
    wk->prio_bucket = 7;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 21.42857f;
    wk->acc[1] = 2.142857f;
    pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_UP);
    up_move(wk, o);
    pl_voice_req(wk, 28);
}

/* 4: the wave at the creator's point; each action flag raises its column of seven pieces. A
   wave of argument 1 (the throw's) does not strike. */
static void wave_init(Work* wk, PlayerWork*)
{
    arm42(wk, PL1A_ATCK_WAVE);
    wk->sort_key = -1;
    pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_WAVE);
    if (wk->param2 == 0) hit_work_set(wk);
}
static void wave_move(Work* wk, PlayerWork* o)
{
    if (pl_char_move(wk) & 0x80) {
        to_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    if (chr_sig(wk))
        for (int i = 0; i < 7; i++) shl1a_00_set2(wk, SH_WAVE_PART);
    if (wk->param2 == 0) hit_work_set(wk);
}

/* 5: a piece of the column, stacked on the record in front (the wave, or the piece before);
   it shows frame n - 1 of its animation for the wave's overlay number n (its first frame for
   0) and strikes only while n is 0. A record in front that is neither its wave nor a piece of
   that wave, or a wave gone or ending, ends it. */
static bool part_of(Work* front, const Work* wave)
{
    if (front == wave) return true;
    if (front->routine.get() != shl1a_00_main || front->param != SH_WAVE_PART) return false;
    return chr_link_get(&chr_lw<ShotWords>(front)->maker) == wave;
}
static void part_init(Work* wk, PlayerWork*)
{
    arm42(wk, PL1A_ATCK_WAVE);
    wk->param2 = 255;
    if (Work* f = wk->prev) wk->sort_key = f->sort_key;
}
static void part_move(Work* wk, PlayerWork*)
{
    Work* wave = chr_link_get(&chr_lw<ShotWords>(wk)->maker);
    Work* front = wk->prev;
    if (!wave || wave->routine_no[0] > 1 || !front || !part_of(front, wave)) {
        to_end(wk);
        return;
    }
    const f32 rise = front == wave ? 306.42856f : 66.428566f;
    wk->pos[0] = front->pos[0];
    wk->pos[1] = front->pos[1] + wk->scale[1] * rise;
    wk->pos[2] = front->pos[2];
    const u8 n = static_cast<u8>(wave->frame.hold[1]);
    if (n != wk->param2) {
        wk->param2 = n;
        chr_char_set2(wk, PL1A_SET_SHOT, PL1A_SH_WAVE_PART, n ? n - 1u : 0u);
    }
    wk->disp_on = 1;
    if (wk->param2 == 0) hit_work_set(wk);
}

/* 6: a spray beside the body at one of three heights; a decorative one (argument bit 7)
   never strikes, a hitting one turns into a horizontal shot at its animation's end. */
static void spray_init(Work* wk, PlayerWork* o)
{
    wk->disp_on = 1;
    wk->sw_lv = o->sw_lv;
    wk->scale[0] = 0.5f * o->scale[0];
    wk->scale[1] = 0.5f * o->scale[1];
    wk->scale[2] = o->scale[2];
    wk->prio_bucket = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    const u8 k = Rnd() % 7;
    const f32 x = 8.0f * k * 1.6666666f * o->scale[0];
    wk->spd[0] = o->facing ? x : -x;
    wk->spd[1] = (56.0f + 32.0f * (wk->param2 % 3)) * 2.142857f * o->scale[1];
    if (wk->param2 & 0x80) {
        ef_char_set(wk, PL1A_SET_EFFECT, PL1A_EF_SPRAY);
    } else {
        pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_SPRAY);
        arm42(wk, PL1A_ATCK_SPRAY);
    }
}
static void spray_move(Work* wk, PlayerWork* o)
{
    wk->disp_on = 0;
    const bool same = same_anim(wk, o);
    if (same) {
        wk->pos[0] = o->pos[0] + wk->spd[0];
        wk->pos[1] = o->pos[1] + wk->spd[1];
        wk->pos[2] = o->pos[2];
    }
    if (wk->param2 & 0x80) {
        if (!same || (ef_char_move(wk) & 0x80)) {
            wk->routine_no[0] = 2;
            return;
        }
        wk->disp_on = 1;
        return;
    }
    if (pl_char_move(wk) & 0x80) {
        wk->routine_no[0] = 2;
        shl1a_00_set2(wk, SH_SHOT);
        return;
    }
    wk->disp_on = 1;
    hit_work_set(wk);
}

/* 7: the horizontal shot: it speeds up and grows, strikes up to five times (pausing for each
   hit's stop) and lives at most 120 frames. */
enum { HS_FLY, HS_HIT, HS_FADE };
static void shot_grow(Work* wk, const PlayerWork* o)
{
    const ShotWords* w = chr_lw<ShotWords>(wk);
    for (int i = 0; i < 2; i++)
        if (wk->scale[i] < 1.2f * o->scale[i]) wk->scale[i] += w->grow[i];
}
static void shot_fade(Work* wk)
{
    wk->routine_no[3] = HS_FADE;
    pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_SHOT_FADE);
}
static void shot_move(Work* wk, PlayerWork* o)
{
    ShotWords* w = chr_lw<ShotWords>(wk);
    chr_motion(wk);
    wk->disp_on = scr_in_x_ck(wk) ? 1 : 0;
    switch (wk->routine_no[3]) {
    case HS_FLY:
        pl_char_move(wk);
        shot_grow(wk, o);
        if (--wk->timer <= 0) {
            shot_fade(wk);
            return;
        }
        if (!wk->hit_flag) {
            hit_work_set(wk);
            return;
        }
        if (--w->hits <= 0) {
            shot_fade(wk);
            return;
        }
        wk->routine_no[3] = HS_HIT;
        hit_work_set(wk);
        return;
    case HS_HIT:
        pl_char_move(wk);
        shot_grow(wk, o);
        if (wk->catch_cnt) wk->catch_cnt--;
        if (wk->catch_cnt) return;
        wk->routine_no[3] = HS_FLY;
        chr_arm(wk, PL1A_ATCK_SPRAY);
        hit_work_set(wk);
        return;
    default:
        if (pl_char_move(wk) & 0x80) to_end(wk);
        return;
    }
}
static void shot_init(Work* wk, PlayerWork* o)
{
    ShotWords* w = chr_lw<ShotWords>(wk);
    Work* spray = wk->parent;
    if (spray) {
        for (int i = 0; i < 3; i++) {
            wk->pos[i] = spray->pos[i];
            wk->scale[i] = spray->scale[i];
        }
        wk->pal_ofs = spray->pal_ofs;
        wk->pal_no = spray->pal_no;
    }
    arm42(wk, PL1A_ATCK_SPRAY);
    wk->box_top = 240;
    wk->box_bottom = 40;
    wk->box_front = 40;
    wk->box_back = 48;
    wk->pos[0] += chr_obj_fwd(wk, 373.3333f * wk->scale[0]);
    wk->prio_bucket = 0;
    wk->spd[0] = chr_obj_fwd(wk, 20.0f);
    wk->acc[0] = chr_obj_fwd(wk, 0.41666666f);
    wk->spd[1] = wk->acc[1] = 0.0f;
    if (o->sp_no == SP_STORM) {
        const u32 f = Sys->frame_cnt & 3;
        if (f == 0) wk->spd[1] = 2.142857f;
        if (f == 1) wk->spd[1] = -2.142857f;
    }
    for (int i = 0; i < 2; i++) w->grow[i] = (1.2f * o->scale[i] - wk->scale[i]) / 30.0f;
    w->hits = 5;
    wk->timer = 120;
    wk->disp_on = 1;
    wk->routine_no[3] = HS_FLY;
    pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_SHOT);
    shot_move(wk, o);
    pl_voice_req(wk, 27);
}

/* 8: the blast in front of the boss, struck again every 16 frames (60, 59, 60, 60, 59 ...);
   it closes once the owner's animation changes and goes when the owner is thrown or hit. */
static void blast_move(Work* wk, PlayerWork* o)
{
    if (o->routine_no[1]) {
        to_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0] + (o->facing ? 176.66666f : -176.66666f) * o->scale[0];
    wk->pos[1] = o->pos[1] + 120.0f * o->scale[1];
    wk->pos[2] = o->pos[2];
    if (wk->routine_no[1] == 0) {
        pl_char_move(wk);
        if (--wk->timer <= 1) {
            wk->timer = 16;
            wk->routine_no[3]++;
            chr_arm(wk, wk->routine_no[3] % 3 == 0 ? PL1A_ATCK_BLAST : PL1A_ATCK_BLAST2);
        }
        if (!same_anim(wk, o)) {
            wk->routine_no[1] = 1;
            wk->atck_no |= 0x80;
            pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_BLAST_END);
        }
        hit_work_set(wk);
        return;
    }
    if (pl_char_move(wk) & 0x80) to_end(wk);
}
static void blast_init(Work* wk, PlayerWork* o)
{
    pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_BLAST);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->prio_bucket = 0;
    wk->rot[2] = 410;
    wk->scale[0] *= 1.5f;
    wk->scale[1] *= 0.6666667f;
    wk->timer = 8;
    chr_arm(wk, PL1A_ATCK_BLAST);
    wk->routine_no[3] = 1;
    blast_move(wk, o);
}

static ShFn* const shl1a_00_init_jmp[SH_KINDS] = {
    storm_init, spot_init,  spot_init, up_init,    wave_init,
    part_init,  spray_init, shot_init, blast_init,
};
static ShFn* const shl1a_00_move_jmp[SH_KINDS] = {
    storm_move, spot_move,  spot_move, up_move,    wave_move,
    part_move,  spray_move, shot_move, blast_move,
};
static void sh_none(Work* wk, PlayerWork*)
{
    wk->routine_no[0] = 2;
}

/* The storm, spots, spray and piece take their move at once; the others did it in their init
   or wait for the next frame. */
static s32 shl1a_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const u8 k = wk->param;
    CHR_PICK(shl1a_00_init_jmp, k, sh_none)(wk, o);
    return k != SH_UP && k != SH_SHOT && k != SH_BLAST && k != SH_WAVE;
}
static void shl1a_00_move(Work* wk, PlayerWork* o)
{
    CHR_PICK(shl1a_00_move_jmp, wk->param, sh_none)(wk, o);
}

void shl1a_00_main(Work* wk)
{
    chr_obj_run(wk, shl1a_00_init, shl1a_00_move, 0);
}
} /* namespace pl1a */
} /* namespace GAME_NS */
