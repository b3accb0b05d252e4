/* Character 0x17's electric trap: a ball lobbed forward that bounces four times and lies
   still, and bursts into an electric field when it touches something, when the kick that
   threw it is let go, or when its time is over (held, 60 frames more). A touch the grab may
   take holds the opponent in the field for 60 frames at catch position 42, sparking. The
   file also makes the field's sparks and its flash. While the trap lives its owner's word 20
   is set (no second trap), cleared on every way it ends. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/scr.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl17 {
/* The trap's own words: its catch record, the extra flight and the flicker. */
struct TrapWords { /* 28 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s32 catching; /* holding the opponent */
    /*0x08*/ f32 height;   /* the victim's height at the catch */
    /*0x0C*/ s32 released; /* another catch took the victim */
    /*0x10*/ ChrLink victim;
    /*0x18*/ s16 extra;   /* frames flown past the flight time */
    /*0x1A*/ s16 flicker; /* the field's two-state flicker */
};
static_assert(sizeof(TrapWords) == 28);
static TrapWords* tw(Work* wk)
{
    return chr_lw<TrapWords>(wk);
}
/* A spark's or the flash's: the trap that made it. */
struct SparkWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink trap;
    /*0xC*/ s32 angle; /* degrees */
};
static_assert(sizeof(SparkWords) == 16);
static SparkWords* sw(Work* wk)
{
    return chr_lw<SparkWords>(wk);
}
static Local* own(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}

enum { TR_INIT, TR_MOVE, TR_BURST, TR_SHOCK, TR_FADE, TR_END, TR_FREE };

/* By variant (0 on the ground, 2 in the air; 1 and 3 as those): the start's offset (x
   forward, y) and the flight time; the speed by variant + strength. */
struct Xy {
    f32 x, y;
};
static const Xy shl17_01_ofs[4] = {
    {90.0f, 255.0f}, {90.0f, 255.0f}, {52.0f, 306.0f}, {52.0f, 306.0f}};
static const s16 shl17_01_time[4] = {30, 30, 20, 20};
static const Xy shl17_01_spd[4] = {{12.0f, 13.0f}, {8.0f, 17.0f}, {8.0f, 5.0f}, {15.0f, 5.0f}};

Work* shl17_01_set(PlayerWork* p, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl17_01_main, OBJ_SHL17_01, variant);
    if (!wk) return nullptr;
    wk->facing = p->facing;
    chr_guard_set(wk, LOC_TRAP_ON);
    return wk;
}

static s32 deg_angle(s32 d)
{
    return static_cast<u16>(static_cast<s32>(d * 65536 / 360.0f + 0.5f));
}

/* ---- the sparks and the flash -----------------------------------------------------------------
 */

static Work* spark_set(Work* trap, u8 catching)
{
    Work* wk = chr_obj_set(trap, nullptr, 3, 0, shl17_01_spark_main, OBJ_SHL17_01, catching);
    if (wk) chr_link_set(&sw(wk)->trap, trap);
    return wk;
}
static Work* flash_set(Work* trap)
{
    Work* wk = chr_obj_set(trap, nullptr, 3, 0, shl17_01_flash_main, OBJ_SHL17_01, 0);
    if (wk) chr_link_set(&sw(wk)->trap, trap);
    return wk;
}
/* The common init from the trap: its look and place. */
static bool from_trap(Work* wk)
{
    const Work* t = chr_link_get(&sw(wk)->trap);
    if (!t) {
        chr_obj_end(wk);
        return false;
    }
    chr_obj_init(wk);
    wk->pos[0] = t->pos[0];
    wk->pos[1] = t->pos[1];
    wk->pos[2] = t->pos[2];
    return true;
}

void shl17_01_spark_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        if (wk->timer) {
            wk->timer--;
            return;
        }
        if (!from_trap(wk)) return;
        wk->prio_bucket = 0;
        wk->timer = 8;
        SparkWords* s = sw(wk);
        s->angle = nlRand() % 360;
        wk->rot[2] = deg_angle(s->angle);
        wk->scale[0] = wk->scale[1] = 1.0f;
        ef_char_set(wk, PL17_SET_EF, (s->angle & 1) ? PL17_EF_SPARK : PL17_EF_SPARK2);
        return;
    }
    wk->disp_on = 1;
    if (wk->timer == 0) {
        chr_obj_end(wk);
        return;
    }
    wk->trnsl -= 0.125f;
    ef_char_move(wk);
    wk->timer--;
    wk->scale[0] -= 0.1125f;
    wk->scale[1] += 0.3125f;
}

/* The flash stays where the field burst; it goes with the fade, and with its trap however that
   went. */
void shl17_01_flash_main(Work* wk)
{
    const Work* t = chr_link_get(&sw(wk)->trap);
    if (!t || chr_obj_ended(t) || t->kind != t->owner->kind || t->routine_no[0] == TR_FADE) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        if (!from_trap(wk)) return;
        wk->prio_bucket = 7;
        ef_char_set(wk, PL17_SET_EF, PL17_EF_FLASH);
        return;
    }
    wk->timer ^= 1;
    wk->scale[0] = wk->scale[1] = wk->timer ? 0.9f : 1.0f;
    wk->rot[2] += 8010;
}

/* ---- the trap
 * ------------------------------------------------------------------------------------ */

static void burst_start(Work* wk)
{
    wk->routine_no[0] = TR_BURST;
    chr_speeds_clr(wk);
    pl_voice_req(wk, 34);
    pl_char_set(wk, PL17_SET_SHOT, PL17_SH_TRAP_BURST);
    wk->rot[2] = 0;
    tw(wk)->flicker = 15;
}
static PlayerWork* victim(Work* wk)
{
    return chr_fighter(chr_link_get(&tw(wk)->victim));
}
static void fade_start(Work* wk)
{
    wk->routine_no[0] = TR_FADE;
    wk->timer2 = 20;
    wk->trnsl = 1.0f;
    wk->disp_on = 1;
}
/* The end's two steps: hidden, then the free (the owner's word 20 cleared by the guard). */
static void trap_end(Work* wk)
{
    chr_obj_end(wk);
}

/* The catch: the victim held by the trap in place of its owner, at catch position 42 over
   the opponent's place. */
static void catch_start(Work* wk, PlayerWork* o, PlayerWork* v)
{
    TrapWords* t = tw(wk);
    t->catching = 1;
    chr_link_set(&t->victim, v);
    v->throw_attr = o->throw_attr = 0xC1;
    pl_ef_catch_set(wk, v);
    v->throw_kind = 6;
    wk->timer = 60;
    if (const PlayerWork* e = o->opp) {
        wk->pos[0] = e->pos[0];
        wk->pos[1] = e->pos[1] + 102.0f;
    }
    wk->frame.hold[0] = 42;
    catch_pos_wk_set(wk, v);
    t->height = v->pos[1];
    v->elem_now = 3;
    dm00_04_set(v);
}
/* One frame of the hold; 0 when it let go. */
static s32 hold(Work* wk)
{
    TrapWords* t = tw(wk);
    PlayerWork* o = chr_owner(wk);
    PlayerWork* v = victim(wk);
    if (o) o->throwing = 1;
    const auto let_go = [&] {
        t->catching = 0;
        if (o) o->throwing = 0;
        return 0;
    };
    if (!v || v->vital <= 0 || (v->struck && v->routine_no[1] == 3)) return let_go();
    wk->frame.hold[0] = 42; /* the frame's byte, which a new frame reloads */
    catch_pos_wk_set(wk, v);
    v->pos[1] = t->height;
    spark_set(wk, 1);
    if (--wk->timer < 0) {
        v->throw_kind = 7;
        return let_go();
    }
    return 1;
}

static void trap_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    chr_speeds_clr(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL17_ATCK_TRAP);
    if (HitWork* h = hit_w(wk)) h->atck_flag = 0x0200;
    const u8 v = wk->param;
    const Xy& at = CHR_ROW(shl17_01_ofs, v);
    const Xy& spd = CHR_ROW(shl17_01_spd, v + chr_sw_lv(wk));
    const Work* ow = wk->owner;
    wk->pos[0] = ow->pos[0] + chr_obj_fwd(wk, at.x);
    wk->pos[1] = ow->pos[1] + at.y;
    wk->pos[2] = ow->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, spd.x);
    wk->spd[1] = spd.y;
    wk->acc[1] = -1.0f;
    wk->timer = CHR_ROW(shl17_01_time, v);
    pl_char_set(wk, PL17_SET_SHOT, PL17_SH_TRAP);
    hit_work_set(wk);
}

static void trap_move(Work* wk)
{
    TrapWords* t = tw(wk);
    const Local* l = own(wk);
    /* An owner that became another character: as if its kick was let go at the throw. */
    const s32 kick = l ? l->trap_kick : 0, let = l ? l->trap_free : 1;
    if (wk->struck) {
        wk->routine_no[0] = TR_END;
        trap_end(wk);
        return;
    }
    if (wk->hit_flag) {
        burst_start(wk);
        PlayerWork* o = chr_owner(wk);
        const HitWork* h = hit_w(wk);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (o && v && pl_sp_catch_ck(wk)) catch_start(wk, o, v);
        return;
    }
    if (kick == 0 && let == 0) {
        burst_start(wk);
        return;
    }
    if (--wk->timer < 0) {
        wk->timer = 0;
        if (kick == 0 || ++t->extra > 60) {
            burst_start(wk);
            return;
        }
    }
    const f32 x = wk->pos[0];
    if (wk->facing ? x > scr_work.limit_right + 53.333332f : x < scr_work.limit_left - 53.333332f) {
        trap_end(wk);
        return;
    }
    chr_motion(wk);
    if (!wk->routine_no[2]) {
        pl_char_move(wk);
        s32 a = wk->timer2 + (wk->facing ? 10 : -10);
        if (a > 359) a = 0;
        if (a <= 0) a = 360;
        wk->timer2 = static_cast<s16>(a);
        wk->rot[2] = deg_angle(a);
    }
    const PlayerWork* o = chr_owner(wk);
    const f32 ground = o ? o->floor_y : 0.0f;
    if (wk->routine_no[1] < 4 && wk->pos[1] <= ground) {
        wk->pos[1] = ground;
        wk->spd[1] *= -0.2f;
        if (++wk->routine_no[1] >= 4) {
            wk->routine_no[1] = 4;
            chr_speeds_clr(wk);
            wk->routine_no[2] = 1;
        }
    }
    hit_work_set(wk);
}

/* The owner turned into another character: the trap goes at once. */
static bool owner_gone(Work* wk)
{
    return chr_owner_ck(wk, OWNER_CHAR) != 0;
}

static void trap_burst(Work* wk)
{
    wk->scale[0] = 0.85f;
    if (owner_gone(wk)) return;
    TrapWords* t = tw(wk);
    if (t->catching && !hold(wk)) {
        fade_start(wk);
        return;
    }
    if (!(pl_char_move(wk) & 0x80)) return;
    if (!t->catching) {
        if (wk->routine_no[1] >= 1) {
            const PlayerWork* o = chr_owner(wk);
            wk->pos[1] = (o ? o->floor_y : 0.0f) + 102.0f;
        }
        wk->timer2 = 48;
        chr_arm(wk, PL17_ATCK_TRAP_SHOCK);
    }
    wk->routine_no[0] = TR_SHOCK;
    pl_char_set(wk, PL17_SET_SHOT, PL17_SH_TRAP_SHOCK);
    hit_work_set(wk);
    wk->scale[0] = 1.0f;
    wk->disp_on = 0;
    flash_set(wk);
}

static void trap_shock(Work* wk)
{
    if (owner_gone(wk)) return;
    TrapWords* t = tw(wk);
    if (t->catching) {
        const PlayerWork* v = victim(wk);
        if (!v || v->catch_cur.get() != wk) {
            t->released = 1;
            t->catching = 0;
            if (PlayerWork* o = chr_owner(wk)) o->throwing = 0;
            wk->routine_no[0] = TR_FADE;
            return;
        }
        pl_char_move(wk);
        if (!hold(wk)) fade_start(wk);
        return;
    }
    if (wk->timer2 == 0) {
        fade_start(wk);
        return;
    }
    pl_char_move(wk);
    wk->timer2--;
    spark_set(wk, 0);
    if (wk->hit_flag) wk->timer2 = 0;
    hit_work_set(wk);
}

static void trap_fade(Work* wk)
{
    if (owner_gone(wk)) return;
    TrapWords* t = tw(wk);
    if (t->released) {
        trap_end(wk);
        return;
    }
    t->flicker++;
    wk->scale[0] = wk->scale[1] = (t->flicker & 1) ? 0.9f : 1.0f;
    wk->rot[2] += 8010;
    if (wk->timer2 == 0) {
        trap_end(wk);
        return;
    }
    pl_char_move(wk);
    wk->timer2--;
    wk->trnsl -= 0.05f;
}

void shl17_01_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case TR_INIT:
        trap_init(wk);
        return;
    case TR_MOVE:
        trap_move(wk);
        return;
    case TR_BURST:
        trap_burst(wk);
        return;
    case TR_SHOCK:
        trap_shock(wk);
        return;
    case TR_FADE:
        trap_fade(wk);
        return;
    default:
        trap_end(wk);
        return;
    }
}
} /* namespace pl17 */
} /* namespace GAME_NS */
