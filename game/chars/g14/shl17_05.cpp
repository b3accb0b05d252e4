/* Character 0x17's grab beam, sent by the time flip's gate: it flies forward from the gate
   for 24 frames; a player it strikes that the grab may take is held standing in front of it
   while its animation plays, its frames arming the punches and sending the portal fists and
   their flashes; a guarded or refused strike, the screen's edge or its owner hit or off point
   close it, and running out of flight pulls it back. While it lives the owner can neither tag
   nor call (its team lock), the time flip's lock stays raised (word 32) and its word 44 is
   set; it clears the time flip's wait (word 40) when it has caught, missed or gone. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl17 {
struct BeamWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink victim;
};
static_assert(sizeof(BeamWords) == 12);
static BeamWords* bw(Work* wk)
{
    return chr_lw<BeamWords>(wk);
}
static Local* own(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}

enum { BM_INIT, BM_MOVE, BM_END, BM_FREE };
enum { BM_FLY, BM_CATCH, BM_MISS };

Work* shl17_05_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl17_05_main, OBJ_SHL17_05, 0);
    if (!wk) return nullptr;
    wk->facing = p->facing;
    wk->kind = p->kind;
    if (Local* l = own(wk)) l->flip_shot = 1;
    return wk;
}

static void wait_clr(Work* wk)
{
    if (Local* l = own(wk)) l->flip_wait = 0;
}
/* The end: hidden, the shot flag cleared; the record goes the next frame. */
static void beam_end(Work* wk)
{
    wk->routine_no[0] = BM_FREE;
    wk->disp_on = 0;
    if (Local* l = own(wk)) l->flip_shot = 0;
}
static void beam_close(Work* wk, PlayerWork* o, u8 kind)
{
    if (o) pls17_04_set2(wk, o, kind);
    beam_end(wk);
}
static void hold_keep(Work* wk, PlayerWork* o)
{
    if (o) o->team_lock = 2;
    if (Local* l = own(wk)) l->flip_lock = 3;
}

static void beam_fly(Work* wk, PlayerWork* o)
{
    if (!o || o->routine_no[1] == 3 || o->team_pos != 0) {
        beam_close(wk, o, PLS17_04_CLOSE_MISS);
        return;
    }
    if (wk->hit_flag) {
        const HitWork* h = hit_w(wk);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (!v) {
            chr_arm(wk, PL17_ATCK_FLIP); /* a shot: on it flies */
        } else {
            wait_clr(wk);
            if ((wk->hit_flag & 0x11) || !pl_sp_catch_ck(wk)) {
                beam_close(wk, o, PLS17_04_CLOSE_MISS);
                return;
            }
            wk->routine_no[1] = BM_CATCH;
            chr_speeds_clr(wk);
            if (Local* l = own(wk)) l->grab_ok = 1;
            pl_char_set(wk, PL17_SET_SHOT, PL17_SH_BEAM_CATCH);
            v->posture = 0;
            v->pos[1] = o->floor_y;
            v->pos[0] = wk->pos[0] + chr_obj_fwd(wk, 106.666664f);
            chr_link_set(&bw(wk)->victim, v);
            wk->dir = 0;
            return;
        }
    }
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += wk->spd[1];
    if (!scr_in_x_ck(wk)) {
        wait_clr(wk);
        beam_close(wk, o, PLS17_04_CLOSE_MISS);
        return;
    }
    if (--wk->timer < 0) {
        wait_clr(wk);
        wk->routine_no[1] = BM_MISS;
        wk->acc[0] = chr_obj_fwd(wk, -0.625f);
        pl_char_set(wk, PL17_SET_DASH, PL17_DASH_STOP);
    }
    hit_work_set(wk);
}

static void beam_catch(Work* wk, PlayerWork* o)
{
    if (!o || o->routine_no[1] == 3) {
        beam_close(wk, o, PLS17_04_CLOSE_MISS);
        return;
    }
    if (pl_char_move(wk) & 0x80) {
        beam_close(wk, o, PLS17_04_CLOSE);
        return;
    }
    if (wk->dir && wk->hit_flag) {
        if (wk->hit_flag & 0x11) {
            wk->catch_cnt = 8;
            if (PlayerWork* v = chr_fighter(chr_link_get(&bw(wk)->victim))) v->catch_cnt = 8;
        }
        wk->dir = 0;
    }
    if (chr_trigger_arm(wk, 0)) wk->dir = 1;
    if (wk->frame.flag == 2) {
        wk->frame.flag = 0;
        shl17_06_set(wk, SHL17_06_BEAM);
        pls17_06_set(wk, PLS17_06_BEAM);
        pl_voice_req(wk, 36);
    }
    if (wk->frame.flag == 15) {
        wk->frame.flag = 0;
        shl17_06_set(wk, SHL17_06_BEAM + 1);
        pls17_06_set(wk, PLS17_06_BEAM);
        pl_voice_req(wk, 36);
    }
    if (wk->frame.flag == 3) {
        wk->frame.flag = 0;
        pls17_06_set(wk, 6);
    }
    hit_work_set(wk);
}

static void beam_miss(Work* wk, PlayerWork* o)
{
    chr_motion(wk);
    if (!(pl_char_move(wk) & 0x80)) return;
    beam_close(wk, o, PLS17_04_CLOSE_MISS);
    wait_clr(wk);
}

void shl17_05_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (o && o->kind != wk->kind) o = nullptr; /* another character now: no more of its own */
    switch (wk->routine_no[0]) {
    case BM_INIT: {
        chr_obj_init(wk);
        wk->prio_bucket = 0;
        wk->trnsl = 0.7f;
        const Work* ow = wk->owner;
        wk->pos[0] = ow->pos[0] - chr_obj_fwd(wk, 60.0f);
        wk->pos[1] = ow->pos[1];
        wk->pos[2] = ow->pos[2];
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, PL17_ATCK_FLIP);
        pl_char_set(wk, PL17_SET_SHOT, PL17_SH_BEAM);
        chr_speeds_clr(wk);
        wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
        hold_keep(wk, o);
        wk->timer = 24;
        return;
    }
    case BM_MOVE:
        hold_keep(wk, o);
        if (wk->routine_no[1] == BM_FLY)
            beam_fly(wk, o);
        else if (wk->routine_no[1] == BM_CATCH)
            beam_catch(wk, o);
        else
            beam_miss(wk, o);
        return;
    case BM_END:
        beam_end(wk);
        return;
    default:
        if (o) o->team_lock = 0;
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
}
} /* namespace pl17 */
} /* namespace GAME_NS */
