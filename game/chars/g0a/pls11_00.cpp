/* Character 0x11's effects: twenty kinds by the first variant byte, each an animation of set 27
   from the owner's data. The shells and the entrance's drop bounce and blink; the rush marks
   stay on their fighter while its move lasts; the trails and the tyrant's blows start at the
   shot that made them (the blows follow it while it lives); the charge marker rides on the
   fighter until its charge ends. Kind 16 is never made: it ends at once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl11.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl11 {
/* The effect's own words after the kit's. */
struct EfWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink src; /* the shot that made it */
    /*0xC*/ u8 seen;     /* kind 18: the grab came */
    /*0xD*/ u8 pad[3];
};
// The kit's words fill the first four bytes, so src has to start at 4.
static_assert(sizeof(EfWords) == 16 && offsetof(EfWords, src) == 4);
static EfWords* ew(Work* wk)
{
    return chr_lw<EfWords>(wk);
}

/* The family's two pointers, set each frame before the kind runs. */
GAME_VAR static Cptr<Local> pls11_00_lw;
// All effects of this family share the two pointers, and pls11_00_main writes them anew for each
// object, so they hold only during that call.
GAME_VAR static Cptr<EfWords> pls11_00_ew_w;

static const f32 pls11_00_rocket_flash_tbl[4][2] = {
    {93.33333f, 184.28571f}, {110.0f, 156.42857f}, {110.0f, 180.0f}, {95.0f, 158.57143f}};
// Heights only, the same four as in the rocket flash rows; x is fixed in kind_init.
static const f32 pls11_00_backblast_tbl[4] = {184.28571f, 156.42857f, 180.0f, 158.57143f};
// By the owner's posture: rows 0 to 2 match it, and row 3 serves the others.
static const f32 pls11_00_charge_tbl[4][2] = {
    {0.0f, 137.14285f}, {16.666666f, 83.57143f}, {5.0f, 154.28571f}, {-25.0f, 17.142857f}};

enum { PH_INIT, PH_MOVE };

Work* pls11_00_set(PlayerWork* p, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls11_00_main, OBJ_PLS11_00, kind);
    if (!wk) return nullptr;
    // No source is linked here, so kind_init takes the owner as the base.
    wk->param2 = variant;
    return wk;
}
Work* pls11_00_set2(Work* src, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(src->owner, nullptr, 3, 0, pls11_00_main, OBJ_PLS11_00, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    // A link and not a bare pointer, as the shot may end first; the users of chr_link_get here
    // test for null.
    chr_link_set(&ew(wk)->src, src);
    return wk;
}

static void at(Work* wk, const Work* o, f32 x, f32 y)
{
    // A positive x lies behind and a negative one in front, by the effect's own facing and not by
    // o's.
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, -x);
    wk->pos[1] = o->pos[1] + y;
    wk->pos[2] = o->pos[2];
}
static void anim(Work* wk, u32 no)
{
    ef_char_set(wk, PL11_SET_EF, no);
}
static bool play(Work* wk)
{
    // This steps the animation as well as testing for its end, so call it once a frame.
    return (ef_char_move(wk) & 0x80) != 0;
}
static void speeds(Work* wk, f32 x, f32 y, f32 ay)
{
    // The same sign as in at: a positive x speed drives the effect backward.
    wk->spd[0] = chr_obj_fwd(wk, -x);
    wk->spd[1] = y;
    wk->acc[0] = 0.0f;
    wk->acc[1] = ay;
}
static f32 ground(const PlayerWork* o)
{
    return o->floor_y;
}

/* The shells (0, 1) and the entrance's drop (9): the fall, then bounces at half the speed
   each time while the timer runs, blinking. */
static void bounce(Work* wk, const PlayerWork* o, bool halve_x)
{
    if (wk->pos[1] > ground(o)) return;
    // Set on the floor before it is thrown up again, so a deep landing does not lower the next
    // bounce. A landing at -12 goes up at 6.
    wk->pos[1] = ground(o);
    wk->spd[1] = -0.5f * wk->spd[1];
    if (halve_x) wk->spd[0] *= 0.5f;
}
// The two flags matter up to the first landing only; after it the animation runs each frame and x
// is halved at each bounce.
static void shell_move(Work* wk, const PlayerWork* o, bool animate_fall, bool halve_first)
{
    if (wk->routine_no[1] == 0) {
        if (animate_fall) ef_char_move(wk);
        chr_motion(wk);
        if (wk->pos[1] > ground(o)) return;
        bounce(wk, o, halve_first);
        wk->timer = 48;
        wk->routine_no[1] = 1;
        return;
    }
    ef_char_move(wk);
    chr_motion(wk);
    bounce(wk, o, true);
    // Four frames shown, four hidden: timer 48 to 45 gives 47 to 44 with the bit set, then 44 to
    // 41 gives 43 to 40 with it clear.
    wk->disp_on = ((wk->timer - 1) & 4) ? 1 : 0;
    if (--wk->timer <= 0) chr_obj_end(wk);
}
static void appear_move(Work* wk, const PlayerWork* o)
{
    ef_char_move(wk);
    chr_motion(wk);
    if (wk->routine_no[1] == 0) {
        if (wk->pos[1] > ground(o)) return;
        // x keeps its full speed at the bounces, unlike the shells.
        bounce(wk, o, false);
        wk->timer = 32;
        wk->routine_no[1] = 1;
        return;
    }
    bounce(wk, o, false);
    wk->disp_on = Sys->frame_cnt & 1;
    if (--wk->timer <= 0) chr_obj_end(wk);
}

/* The kinds' starts. */
static void kind_init(Work* wk, PlayerWork* o)
{
    const u8 v = wk->param2;
    Work* src = chr_link_get(&ew(wk)->src);
    // The trails, the tyrant's blow, the feather and kind 18 start from here. A shot already gone
    // by this frame leaves the owner as the base.
    const Work* base = src ? src : o;
    switch (wk->param) {
    case PLS11_SHELL:
        wk->prio_bucket = 0;
        at(wk, o, -53.333332f, 171.42856f);
        speeds(wk, 5.0f, 8.571428f, -0.8035714f);
        anim(wk, 0);
        return;
    case PLS11_T1:
        at(wk, o, -53.333332f, 145.71428f);
        speeds(wk, -3.3333333f, -6.4285712f, -0.5357143f);
        anim(wk, 1);
        return;
    case PLS11_FLASH:
        wk->prio_bucket = 0;
        at(wk, o, -85.0f, 165.0f);
        anim(wk, 2);
        return;
    case PLS11_STARS:
        wk->prio_bucket = 0;
        at(wk, o, 0.0f, 0.0f);
        if (v) pl_se_req(wk, 0x4B);
        wk->trnsl = 0.75f;
        anim(wk, 5u + (v & 3));
        return;
    case PLS11_TRAIL:
    case PLS11_ROCKET_TRAIL:
        wk->prio_bucket = wk->param == PLS11_TRAIL ? 11 : 0;
        at(wk, base, 0.0f, 0.0f);
        anim(wk, 9);
        return;
    case PLS11_HSTARS:
        wk->prio_bucket = 0;
        at(wk, o, 0.0f, 0.0f);
        anim(wk, 10u + (v & 1));
        return;
    case PLS11_ROCKET_FLASH: {
        wk->prio_bucket = 0;
        const f32* r = CHR_ROW(pls11_00_rocket_flash_tbl, v & 3u);
        // Only stored: kind_move does not move this kind by its speed.
        wk->spd[0] = r[0];
        wk->spd[1] = r[1];
        at(wk, o, r[0], r[1]);
        anim(wk, 14);
        return;
    }
    case PLS11_HEAL:
        wk->prio_bucket = 11;
        wk->facing = 0;
        // Not done through at, which would go by the effect's own facing, just fixed at 0. The
        // spot is in front of the owner.
        wk->pos[0] = o->pos[0] + (o->facing ? 106.666664f : -106.666664f);
        wk->pos[1] = o->pos[1] + 188.57143f;
        wk->pos[2] = o->pos[2];
        pl_voice_req(wk, 0x20);
        anim(wk, 16u + (v & 1));
        return;
    case PLS11_APPEAR:
        wk->prio_bucket = 11;
        at(wk, o, -20.0f, 254.99998f);
        speeds(wk, 3.3333333f, 0.0f, -0.5357143f);
        anim(wk, 3u + (v & 1));
        return;
    case PLS11_WIN_SHOT:
        wk->prio_bucket = 7;
        wk->box_front = wk->box_back = 48;
        at(wk, o, -103.33333f, 64.28571f);
        speeds(wk, 0.0f, 15.0f, 0.0f);
        wk->timer = 2;
        anim(wk, 18);
        return;
    case PLS11_WIN:
        wk->prio_bucket = 7;
        wk->box_front = wk->box_back = 48;
        at(wk, o, 0.0f, 0.0f);
        anim(wk, 19);
        return;
    case PLS11_TYRANT_ATCK:
        wk->prio_bucket = 11;
        at(wk, base, 0.0f, 0.0f);
        anim(wk, 20u + (v & 1));
        return;
    case PLS11_CHARGE:
        wk->sort_key = -1;
        // Hidden on the set-up frame, since its place is first worked out in kind_move.
        wk->disp_on = 0;
        pl_voice_req(wk, 0x21);
        anim(wk, 22);
        return;
    case PLS11_ROCKET_JUMP:
        wk->prio_bucket = 11;
        at(wk, o, 0.0f, 0.0f);
        anim(wk, 23);
        return;
    case PLS11_BACKBLAST:
        wk->prio_bucket = 12;
        at(wk, o, 141.66666f, CHR_ROW(pls11_00_backblast_tbl, v & 3u));
        anim(wk, 15);
        return;
    case PLS11_FEATHER: {
        wk->prio_bucket = 11;
        wk->disp_on = 0;
        // A delay of 0 to 15 frames, so feathers made together need not appear together.
        wk->timer = static_cast<s16>(Rnd() & 15);
        const u8 a = Rnd(), b = Rnd();
        const f32 dx = ((a & 0x10) ? -15.0f : static_cast<f32>(a & 15)) * KX;
        const f32 dy = ((b & 0x10) ? -15.0f : static_cast<f32>(b & 15)) * KY;
        at(wk, base, dx, 68.57143f + dy);
        speeds(wk, 0.0f, -1.6071428f, 0.0f);
        chr_ef_char_set2(wk, PL11_SET_EF, 25, Rnd() & 7);
        return;
    }
    case PLS11_T18:
        wk->prio_bucket = 12;
        wk->side = o->side;
        // Side 0 gets -4 and side 1 gets -5, so the two sides do not share a key.
        wk->sort_key = static_cast<s8>(-4 - o->side);
        // An odd variant sits 617 units above the base and is stretched 18 times in height; an
        // even one stays at the base.
        at(wk, base, 0.0f, (v & 1) ? 617.1428f : 0.0f);
        if (v & 1) wk->scale[1] = 18.0f;
        anim(wk, (v & 1) ? 27 : 26);
        return;
    case PLS11_ROCKET_FALL:
        wk->prio_bucket = 12;
        at(wk, o, 191.66666f, 36.42857f);
        speeds(wk, 20.0f, 9.642857f, -0.5357143f);
        anim(wk, 30);
        return;
    default: /* 16 and past the table: nothing to play */
        chr_obj_end(wk);
        return;
    }
}

/* The kinds' frames. */
static void kind_move(Work* wk, PlayerWork* o)
{
    const u8 v = wk->param2;
    switch (wk->param) {
    case PLS11_SHELL:
        shell_move(wk, o, true, true);
        return;
    case PLS11_T1:
        shell_move(wk, o, false, false);
        return;
    case PLS11_STARS:
        // The stars last only while this special runs with its flag up; each of the four tests
        // alone ends them.
        if (o->routine_no[1] != 0 || o->act != ACT_SPECIAL || o->sp_no != SP_STARS ||
            !o->frame.flag) {
            chr_obj_end(wk);
            return;
        }
        ef_char_move(wk);
        at(wk, o, 0.0f, 0.0f);
        return;
    case PLS11_HSTARS:
        // Done before the step is looked at, so it stays on the owner in the closing animation
        // too.
        at(wk, o, 0.0f, 0.0f);
        if (wk->routine_no[1] == 0) {
            // The first animation runs while the owner's set and number match the pair in the
            // kit's words; a change starts 12 or 13, which plays once.
            if (o->anim_set == ew(wk)->kit.set && o->anim_no == ew(wk)->kit.no) {
                ef_char_move(wk);
                return;
            }
            wk->routine_no[1] = 1;
            anim(wk, 12u + (v & 1));
            return;
        }
        if (play(wk)) chr_obj_end(wk);
        return;
    case PLS11_APPEAR:
        appear_move(wk, o);
        return;
    case PLS11_WIN_SHOT:
        ef_char_move(wk);
        chr_motion(wk);
        if (--wk->timer <= 0) {
            wk->timer = 2;
            // A trail every second frame, linked to this shot so that it starts from the shot's
            // place.
            pls11_00_set2(wk, PLS11_TRAIL, 0);
        }
        if (!scr_in_y_ck(wk)) chr_obj_end(wk);
        return;
    case PLS11_WIN:
        if (o->act != ACT_WIN) chr_obj_end(wk);
        return;
    case PLS11_TYRANT_ATCK:
        /* Follows its shot while the shot lives, then stays where it was. */
        if (Work* src = chr_link_get(&ew(wk)->src)) at(wk, src, 0.0f, 0.0f);
        if (play(wk)) chr_obj_end(wk);
        return;
    case PLS11_CHARGE: {
        // The stars special ends the marker even with the charge still on.
        if (!pls11_00_lw->charge_on || (o->act == ACT_SPECIAL && o->sp_no == SP_STARS)) {
            pl_voice_req(wk, 0x27);
            chr_obj_end(wk);
            return;
        }
        wk->disp_on = 1;
        wk->prio_bucket = o->prio_bucket;
        const u32 c = o->posture == 1 ? 1 : o->posture == 2 ? 2 : o->posture == 0 ? 0 : 3;
        const f32* r = pls11_00_charge_tbl[c];
        wk->pos[0] = o->pos[0] + (o->facing ? -r[0] : r[0]);
        wk->pos[1] = o->pos[1] + r[1];
        wk->pos[2] = o->pos[2];
        ef_char_move(wk);
        return;
    }
    case PLS11_FEATHER:
        if (wk->routine_no[1] == 0) {
            // A drawn delay of 0 shows the feather on the first frame here, one of 15 on the
            // sixteenth.
            if (--wk->timer >= 0) return;
            wk->routine_no[1] = 1;
            wk->disp_on = 1;
            return;
        }
        ef_char_move(wk);
        if (wk->routine_no[1] == 1) {
            chr_motion(wk);
            if (wk->pos[1] > ground(o)) return;
            wk->pos[1] = ground(o);
            wk->routine_no[1] = 2;
            wk->trnsl = 1.0f;
            return;
        }
        // About 20 frames to nothing, as the landing set trnsl to 1.
        wk->trnsl -= 0.05f;
        if (wk->trnsl <= 0.0f) chr_obj_end(wk);
        return;
    case PLS11_T18:
        // seen limits the switch to one time; without it the animation would restart each frame
        // while tyrant_catch is above 0.
        if (!pls11_00_ew_w->seen && pls11_00_lw->tyrant_catch > 0) {
            pls11_00_ew_w->seen = 1;
            anim(wk, (v & 1) ? 29 : 28);
        }
        wk->disp_on = Sys->frame_cnt & 1;
        if (play(wk)) chr_obj_end(wk);
        return;
    case PLS11_ROCKET_FALL:
        chr_motion(wk);
        ef_char_move(wk);
        if (!scr_in_ck(wk) || wk->pos[1] <= ground(o)) chr_obj_end(wk);
        return;
    default: /* the kinds that play once */
        // These kinds stay where kind_init placed them, even if the owner moves on.
        if (play(wk)) chr_obj_end(wk);
        return;
    }
}

void pls11_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    // A missing owner must be caught here, before local(o) is used below.
    if (!o || chr_obj_ended(wk)) {
        chr_obj_end(wk);
        return;
    }
    pls11_00_lw = local(o);
    pls11_00_ew_w = ew(wk);
    if (wk->routine_no[0] == PH_INIT) {
        chr_obj_init(wk);
        kind_init(wk, o);
        // The set-up takes the whole first frame; the kind's movement and end tests begin on the
        // next.
        return;
    }
    kind_move(wk, o);
}
} /* namespace pl11 */
} /* namespace GAME_NS */
