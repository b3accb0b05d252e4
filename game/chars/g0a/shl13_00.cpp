/* Character 0x13's shots: one file of 26 kinds, each an init and a move by the kind. The
   hovering shot and its caster, the rising column, the thrown grab, the power object, the
   grabbing arm with its links and flash, the dash trails and after-image; the guessing game's
   picked sides, falling trap and prop; the summoned rusher with its attacking part, guns,
   blasts and flashes; the waving shots and their caster. They talk to the owner's moves
   through its character local area and a few of its fields. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g0a/pl13.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_gauge.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"
#include "game/system.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {
namespace pl13 {
/* An object's own words. */
struct ShotWords { /* 28 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u32 grab;      /* holding the opponent */
    /*0x08*/ f32 mark;      /* the attacking part's clean-hit mark */
    /*0x0C*/ f32 anchor[2]; /* the trap's place */
    /*0x14*/ ChrLink link;  /* a follower's parent */
    /*0x1C*/ u8 made;       /* a caster's or the column's part was made */
    /*0x1D*/ u8 pad[3];
};
// sw reads the object's word area through this struct, so its size and the places of link and made
// are pinned. A new field has to keep the whole at 32 bytes or change the check knowingly.
static_assert(sizeof(ShotWords) == 32 && offsetof(ShotWords, link) == 0x14 &&
              offsetof(ShotWords, made) == 0x1C);
static ShotWords* sw(Work* wk)
{
    return chr_lw<ShotWords>(wk);
}
// Returns a reference into the object's own words, so the casters can both store and test the mark
// with it.
static u8& part_made(Work* wk)
{
    return sw(wk)->made;
}

enum { PH_INIT, PH_MOVE };

static const s16 shl13_00_fantome_shot_time[2] = {120, 120};
struct Spd4 {
    // Start speed and acceleration for each axis. ax is stored negative and has its sign turned
    // where it is used, so it speeds a shot up along its way, while a negative ay slows the rise.
    f32 sx, ax, sy, ay;
};
// Rows by strength level: the first flies level, the second also climbs. Over its 120 frames the
// forward speed grows by 120 * 0.026041666 = 3.125, from 3.33 to about 6.46.
static const Spd4 shl13_00_fantome_shot_spd[2] = {
    {3.3333333f, -0.026041666f, 0.0f, 0.0f},
    {3.3333333f, -0.026041666f, 4.2857141f, -0.033482142f},
};
static const Spd4 shl13_00_throw_spd = {6.6666665f, -0.052083332f, 8.5714283f, -0.066964284f};
// Distances by link number. From entry 1 on they are 26 apart, so entry n is (n - 1) * 26, as 52
// for entry 3. Entries 0 and 1 are both 0.
static const f32 shl13_00_ofs[12] = {0.0f,   0.0f,   26.0f,  52.0f,  78.0f,  104.0f,
                                     130.0f, 156.0f, 182.0f, 208.0f, 234.0f, 260.0f};
static const u8 shl13_00_tbl[120] = {
    1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, /* 0x00 */
    2, 1, 1, 1, 1, 2, 1, 1, 0, 0, 0, 1, 0, 0, 1, 1, /* 0x10 */
    1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, 1, 1, 1, /* 0x20 */
    1, 1, 2, 1, 2, 1, 2, 1, 1, 1, 0, 0, 1, 1, 1, 1, /* 0x30 */
    1, 1, 1, 1, 1, 1, 1, 0, 1, 2, 2, 1, 2, 0, 1, 1, /* 0x40 */
    1, 2, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, /* 0x50 */
    0, 1, 2, 1, 1, 2, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, /* 0x60 */
    2, 2, 2, 1, 1, 1, 0, 0,                         /* 0x70 */
};
static_assert(sizeof shl13_00_tbl == 120);
static const s16 shl13_00_mille_shot_time[2] = {120, 120};
// Rows by the shot's variant, not by level. The first flies level, the second climbs slowly, and
// the third uses up its rise after 6.4285712 / 0.10044643 = 64 frames and then comes down within
// its 120.
static const Spd4 shl13_00_mille_shot_spd[3] = {
    {2.9166665f, -0.026041666f, 0.0f, 0.0f},
    {3.5416665f, -0.026041666f, 4.2857141f, -0.033482142f},
    {4.583333f, -0.026041666f, 6.4285712f, -0.10044643f},
};
// Offsets for the trap's bursts, row 0 for x and row 1 for y. Each is read with its own draw of 0
// to 15, so x and y pair up freely.
static const f32 shl13_00_pos[2][16] = {
    {50.0f, 33.333332f, 16.666666f, 0.0f, 58.333332f, 41.666664f, 25.0f, 8.333333f, -50.0f,
     -33.333332f, -16.666666f, 0.0f, -58.333332f, -41.666664f, -25.0f, -8.333333f},
    {133.33333f, 116.666664f, 100.0f, 83.33333f, 66.666664f, 50.0f, 33.333332f, 16.666666f, 125.0f,
     108.33333f, 91.666664f, 75.0f, 58.333332f, 41.666664f, 25.0f, 8.333333f},
};

// The table is indexed by a character's number, and its result picks one of the hold animations in
// hold_no.
u8 shl13_00_size(u8 kind)
{
    return CHR_ROW(shl13_00_tbl, kind);
}

// Makes a shot without a parent and sets no link, so kinds that call parent_of for their place
// have to be made by the two part functions.
Work* shl13_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl13_00_main, 0, kind);
}
// The link is stored besides the parent pointer so that parent_of can tell later whether the
// parent is still the same live object.
Work* shl13_00_part_set(Work* parent, u8 kind)
{
    Work* wk = chr_obj_set(parent->owner, parent, 1, 0, shl13_00_main, 0, kind);
    if (wk) chr_link_set(&sw(wk)->link, parent);
    return wk;
}
// The variant goes into param3, where each kind gives it its own meaning: a link's number, which
// gun it is, or a row of speeds.
Work* shl13_00_part_set2(Work* parent, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(parent->owner, parent, 1, 2, shl13_00_main, 0, kind);
    if (!wk) return nullptr;
    wk->param3 = variant;
    chr_link_set(&sw(wk)->link, parent);
    return wk;
}

/* ---- shared steps -------------------------------------------------------------------------- */

static Local* own(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}
// Clears one byte of the owner's local area by its offset, and does nothing when the area is not
// there. The objects use it to tell the owner's moves that a shot is gone.
static void flag_clr(Work* wk, u32 at)
{
    if (u8* b = chr_owner_local(wk, at)) *b = 0;
}
static bool mille_on(Work* wk)
{
    const Local* l = own(wk);
    return l && l->mille;
}
static bool caught_up(const PlayerWork* o)
{
    return o->routine_no[1] != 0;
}
// Tests before it counts: a timer of 2 gives false, false, then true, and goes on giving true. A
// step set to n therefore gets n working calls before the one that ends it.
static bool count_out(s16* t)
{
    if (*t <= 0) return true;
    (*t)--;
    return false;
}
static void at_owner(Work* wk, const PlayerWork* o, f32 x, f32 y)
{
    wk->pos[0] = o->pos[0] + chr_fwd(o, x);
    wk->pos[1] = o->pos[1] + y;
    wk->pos[2] = o->pos[2];
}
static void acc_clr(Work* wk)
{
    wk->acc[0] = wk->acc[1] = 0.0f;
}
static void alpha_down(Work* wk, f32 d)
{
    wk->trnsl = wk->trnsl > d ? wk->trnsl - d : 0.0f;
}
// From 0.4 a shot grows by 0.04 a call, about 15 calls to full size. After that it swings between
// 1.0 and 1.04, since 1.0 itself is still raised once. Scale y is copied from x, which undoes any
// difference between them.
static void growth(Work* wk)
{
    if (wk->scale[0] > 1.0f)
        wk->scale[0] = wk->scale[1] = 1.0f;
    else
        wk->scale[0] = wk->scale[1] = wk->scale[0] + 0.04f;
}
// Turns degrees into a 16-bit angle, rounded: 90 gives 16384, and 360 gives 65536, which the cast
// wraps to 0.
static s32 deg(s32 d)
{
    return static_cast<u16>(static_cast<s32>(d * 65536 / 360.0f + 0.5f));
}
// Adds to the height instead of setting it, so the swing rides on top of the shot's own motion.
// timer2 is the angle in degrees, down by 6 a call, 60 calls for a full turn. It must stay a
// multiple of 6 or it would step over the 0 that wraps it.
static void wave(Work* wk)
{
    wk->pos[1] += 5.0f * nlSin(deg(wk->timer2));
    wk->timer2 = static_cast<s16>(wk->timer2 - 6);
    if (wk->timer2 == 0) wk->timer2 = 360;
}
/* The vanish start: once the owner is caught up the caster fades. 1 when it started. */
static bool vanish_start(Work* wk, const PlayerWork* o)
{
    if (!caught_up(o)) return false;
    wk->routine_no[1] = 2;
    wk->timer = 10;
    return true;
}
// From 10, eleven calls fade and count, and the twelfth ends the caster. The flag is cleared only
// then, so the shot counts as out during the whole fade.
static void vanish(Work* wk, u32 flag)
{
    alpha_down(wk, 0.06f);
    if (wk->timer >= 0) {
        wk->timer--;
        return;
    }
    chr_obj_end(wk);
    flag_clr(wk, flag);
}
// Null without hit work or when what was hit yields no fighter, so each caller tests it before
// use.
static PlayerWork* hit_target(Work* wk)
{
    const HitWork* h = hit_w(wk);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}
static bool guarded(const Work* wk)
{
    return (wk->hit_flag & 0x01) != 0;
}
// The followers compare both the kind of action and the special's number, to notice that the owner
// was knocked out of the move or went on to another.
static bool in_move(const PlayerWork* o, u8 act, u8 sp)
{
    return o->act == act && o->sp_no == sp;
}
/* The parent a follower follows: null once it was freed, taken again or ended. */
static Work* parent_of(Work* wk)
{
    Work* p = chr_link_get(&sw(wk)->link);
    return (p && !chr_obj_ended(p)) ? p : nullptr;
}
static void shot_arm(Work* wk, u8 atck)
{
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, atck);
}
/* The opponent taken by a grab: both sides' throw kinds, the object as its holder. */
static void grab_set(Work* wk, PlayerWork* o, PlayerWork* v)
{
    if (!sw(wk)->grab) return;
    v->throw_attr = o->throw_attr = 0xC2;
    pl_ef_catch_set(wk, v);
}
// The hold animations stand in a row, one for each size of victim, so the size is simply added to
// the first number.
static u8 hold_no(u8 kind)
{
    return static_cast<u8>(PL13_SH_HOLD + shl13_00_size(kind));
}

/* ---- the hovering shot (0, 1, 24) ---------------------------------------------------------- */

static void ef_fantome_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 96.0f, 20.0f);
    wk->prio_bucket = 11;
    if (Local* l = own(wk)) l->fantome = 1;
    acc_clr(wk);
    shl13_00_part_set(wk, SHL_FANTOME_FRONT);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_FANTOME);
}
static void ef_fantome_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == 2) {
        vanish(wk, LOC_FANTOME);
    } else if (!vanish_start(wk, o)) {
        const u8 moved = pl_char_move(wk);
        if (wk->routine_no[1] == 0) {
            if (chr_sig_or_end(&wk->frame.flag, moved)) {
                wk->routine_no[1] = 1;
                // The result is remembered because a made shot takes over the duty of clearing the
                // flag when the caster comes to its normal end.
                part_made(wk) = shl13_00_part_set2(wk, SHL_FANTOME_SHOT, 0) ? 1 : 0;
            }
        } else if (moved & 0x80) {
            chr_obj_end(wk);
            /* A caster whose shot was never made leaves no flag behind. */
            if (!part_made(wk)) flag_clr(wk, LOC_FANTOME);
            return;
        }
    }
    // The waving shots replace this one: as soon as their byte is up, the caster ends at once from
    // whatever step it is in.
    if (!chr_obj_ended(wk) && mille_on(wk)) {
        chr_obj_end(wk);
        flag_clr(wk, LOC_FANTOME);
    }
}

static void ef_fantome_front_init(Work* wk, PlayerWork*)
{
    // The place is copied once at the start; the front does not follow its caster afterwards.
    if (Work* p = parent_of(wk)) memcpy(wk->pos, p->pos, sizeof wk->pos);
    wk->prio_bucket = 9;
    acc_clr(wk);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_FANTOME_FRONT);
}
static void ef_mille_front_init(Work* wk, PlayerWork*)
{
    if (Work* p = parent_of(wk)) memcpy(wk->pos, p->pos, sizeof wk->pos);
    wk->prio_bucket = 9;
    wk->scale[0] = wk->scale[1] = 1.5f;
    acc_clr(wk);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_MILLE_FRONT);
}
static void ef_fantome_front_move(Work* wk, PlayerWork* o)
{
    // The fade starts with the animation's flag 1 and goes on for as long as the flag stays at
    // that value.
    if (wk->frame.flag == 1) alpha_down(wk, 0.06f);
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (mille_on(wk) || caught_up(o)) {
        chr_obj_end(wk);
        flag_clr(wk, LOC_FANTOME);
    }
}

static void ef_fantome_shot_init(Work* wk, PlayerWork* o)
{
    if (Work* p = parent_of(wk)) {
        memcpy(wk->pos, p->pos, sizeof wk->pos);
        wk->facing = p->facing;
    }
    wk->pos[1] += 34.285713f;
    wk->prio_bucket = 10;
    shot_arm(wk, PL13_ATCK_FANTOME);
    acc_clr(wk);
    const u8 lv = chr_sw_lv(wk);
    wk->timer = CHR_ROW(shl13_00_fantome_shot_time, lv);
    wk->timer2 = 90;
    const Spd4& s = CHR_ROW(shl13_00_fantome_shot_spd, lv);
    wk->scale[0] = wk->scale[1] = 0.4f;
    // The way of flight is taken from the opponent's place and replaces the facing copied from the
    // caster. An opponent to the left gives facing 0 and a negative speed; level with the shot, or
    // with no opponent, it flies to the right.
    const PlayerWork* e = o->opp;
    const bool back = e && wk->pos[0] > e->pos[0];
    wk->facing = back ? 0 : 1;
    wk->spd[0] = back ? -s.sx : s.sx;
    // ax is negative, so the acceleration has the sign of the speed on both sides and the shot
    // gets faster.
    wk->acc[0] = back ? s.ax : -s.ax;
    wk->spd[1] = s.sy;
    wk->acc[1] = s.ay;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_FANTOME_SHOT);
}
enum { FS_FLY, FS_END, FS_VANISH, FS_HOLD = 4 };
// The shot clings to the opponent for up to 300 frames. It lets go early when the owner is struck,
// when the opponent leaves the point, or when either has no vitality left. The place is set anew
// from the opponent each frame, so no motion call is needed.
static void fantome_shot_hold(Work* wk, PlayerWork* o)
{
    wk->disp_on = 1;
    wk->prio_bucket = 9;
    pl_char_move(wk);
    PlayerWork* e = o->opp;
    if (o->struck || count_out(&wk->timer) || !e || e->team_pos != 0 || e->vital <= 0 ||
        o->vital <= 0) {
        wk->routine_no[1] = FS_END;
        wk->timer = 30;
        pl_char_set(wk, PL13_SET_SHOT, PL13_SH_SHOT_END);
        return;
    }
    growth(wk);
    // The countdown has already run, so the drain falls on 290, 280 and so on down to 0: 30 times
    // 2, or 60 over a full hold.
    if (wk->timer % 10 == 0) pl_gauge_add(e, -2);
    wk->facing = e->facing;
    // Facing 0 looks left, so the offset puts the shot behind the opponent's back on both sides.
    wk->pos[0] = e->pos[0] + (e->facing == 0 ? 53.333332f : -53.333332f);
    // Swings 42.85714 up and down around a height of 68.571426, three degrees a frame, so 120
    // frames for one turn.
    wk->pos[1] = e->pos[1] + 68.571426f + 42.85714f * nlSin(deg(wk->timer2));
    wk->pos[2] = e->pos[2];
    wk->timer2 = static_cast<s16>(wk->timer2 - 3);
    if (wk->timer2 == 0) wk->timer2 = 360;
}
static void ef_fantome_shot_move(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case FS_FLY: {
        growth(wk);
        if (wk->hit_flag) {
            PlayerWork* t = hit_target(wk);
            // A guarded hit, a fighter off the point or one with these status bits is not clung
            // to; the shot just plays its end.
            if (!t || guarded(wk) || t->team_pos != 0 || (t->status & 0x7000000)) {
                wk->routine_no[1] = FS_END;
                pl_char_set(wk, PL13_SET_SHOT, PL13_SH_SHOT_END);
                break;
            }
            wk->routine_no[1] = FS_HOLD;
            wk->timer = 300;
            wk->timer2 = 90;
            wk->param3 = t->kind;
            chr_speeds_clr(wk);
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_SHOT_END);
            // The hold runs at once in the frame of the hit, so the shot is already at the
            // opponent's back when the step changes.
            fantome_shot_hold(wk, o);
            break;
        }
        if (count_out(&wk->timer)) {
            // With its time over the shot still moves and hits in this frame. From the next one
            // on, FS_END only plays the animation in place.
            wk->routine_no[1] = FS_END;
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_FANTOME_SHOT);
        }
        pl_char_move(wk);
        chr_motion(wk);
        wave(wk);
        hit_work_set(wk);
        break;
    }
    case FS_END:
        growth(wk);
        if (pl_char_move(wk) & 0x80) {
            wk->routine_no[1] = FS_VANISH;
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_SHOT_VANISH);
        }
        break;
    case FS_VANISH: {
        const u8 moved = pl_char_move(wk);
        wk->scale[0] = wk->scale[0] > 0.05f ? wk->scale[0] - 0.05f : 0.0f;
        if (moved & 0x80) {
            chr_obj_end(wk);
            // The caster is normally gone by now, so the shot clears the owner's flag with its own
            // end.
            flag_clr(wk, LOC_FANTOME);
        }
        break;
    }
    default:
        fantome_shot_hold(wk, o);
        break;
    }
    if (!chr_obj_ended(wk) && mille_on(wk)) {
        chr_obj_end(wk);
        flag_clr(wk, LOC_FANTOME);
    }
}

/* ---- the rising column (2, 3) -------------------------------------------------------------- */

static void flicker(Work* wk)
{
    // The width changes on every frame of the global counter, 1.0 on odd frames and 0.8 on even
    // ones.
    wk->scale[0] = (Sys->frame_cnt & 1) ? 1.0f : 0.8f;
}
static void column_rearm(Work* wk)
{
    // Arming again lets the column hit anew. The beat of 14 frames follows the global counter, so
    // the first one comes anywhere from 0 to 13 frames after the column appears.
    if (Sys->frame_cnt % 14 == 0) chr_arm(wk, PL13_ATCK_SUBLIMATION);
}
/* One pulse of scale y: 1 once it reached 2 (and started over). */
static bool column_pulse(Work* wk)
{
    // Ten calls take the height from 0 to 2. The drawing bucket is 11 from height 1 on and goes
    // back to 10 with the restart.
    wk->scale[1] += 0.2f;
    if (wk->scale[1] >= 1.0f) wk->prio_bucket = 11;
    if (wk->scale[1] < 2.0f) return false;
    wk->scale[1] = 0.0f;
    wk->prio_bucket = 10;
    return true;
}
static void ef_sublimation_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, chr_sw_lv(o) == 1 ? 373.33331f : 186.66666f, 0.0f);
    // A column that would stand beyond the screen edge ahead of the owner is put 80 inside that
    // edge. Only the edge on the owner's side of facing is looked at.
    if (o->face && wk->pos[0] > scr_work.right) wk->pos[0] = scr_work.right - 80.0f;
    if (!o->face && wk->pos[0] < scr_work.left) wk->pos[0] = scr_work.left + 80.0f;
    if (Local* l = own(wk)) l->sublimation = 1;
    shot_arm(wk, PL13_ATCK_SUBLIMATION);
    acc_clr(wk);
    wk->prio_bucket = 0;
    wk->scale[1] = 0.0f;
    wk->timer2 = 4;
    pl_se_req(wk, 76);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_COLUMN);
}
static void ef_sublimation_move(Work* wk, PlayerWork*)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[1] == 0) {
        if (wk->frame.flag == 1) {
            /* The rise pauses on its flagged frames (their end lets it go on). */
            if (chr_flag_held(wk, pl_char_move(wk))) return;
        } else {
            column_rearm(wk);
            pl_char_move(wk);
        }
        wk->scale[1] += 0.2f;
        // The first rise reaches 1 after five unpaused calls. There the second part is made, and
        // the column goes on from this height with the pulses instead of starting over.
        if (wk->scale[1] >= 1.0f) {
            wk->routine_no[1] = 1;
            part_made(wk) = shl13_00_part_set2(wk, SHL_SUBLIMATION_PART, 0) ? 1 : 0;
        }
        flicker(wk);
        hit_work_set(wk);
        return;
    }
    column_rearm(wk);
    pl_char_move(wk);
    // timer2 counts finished pulses only, as the decrement is skipped while column_pulse gives
    // false. Four of them, the first already half done, make about 35 calls.
    if (column_pulse(wk) && --wk->timer2 <= 0) {
        chr_obj_end(wk);
        /* Without its second part nothing else would clear the flag. */
        if (!part_made(wk)) flag_clr(wk, LOC_SUBLIMATION);
        return;
    }
    flicker(wk);
    hit_work_set(wk);
}
static void ef_sublimation_part_init(Work* wk, PlayerWork*)
{
    if (Work* p = parent_of(wk)) {
        memcpy(wk->pos, p->pos, sizeof wk->pos);
        wk->facing = p->facing;
    }
    acc_clr(wk);
    wk->prio_bucket = 0;
    wk->scale[1] = 0.0f;
    wk->trnsl = 1.0f;
    wk->timer2 = 3;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_COLUMN_PART);
}
// Three full pulses and a fourth that fades make about 40 calls against the column's 35. The part
// therefore outlasts the column, and that is why it clears the flag.
static void ef_sublimation_part_move(Work* wk, PlayerWork*)
{
    pl_char_move(wk);
    if (wk->routine_no[1] == 0) {
        if (column_pulse(wk) && --wk->timer2 <= 0) wk->routine_no[1] = 1;
    } else {
        alpha_down(wk, 0.06f);
        wk->scale[1] += 0.2f;
        if (wk->scale[1] >= 2.0f) {
            chr_obj_end(wk);
            wk->scale[1] = 0.0f;
            flag_clr(wk, LOC_SUBLIMATION);
            return;
        }
    }
    flicker(wk);
}

/* ---- the thrown grab (4) ------------------------------------------------------------------- */

enum { TW_FLY, TW_FALL, TW_LAND, TW_MISS };
static void ef_throw_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 112.0f, 176.0f);
    shot_arm(wk, PL13_ATCK_THROWN);
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x200; /* no damage to one already held */
    wk->timer = 80;
    wk->prio_bucket = 0;
    const Spd4& s = shl13_00_throw_spd;
    wk->spd[0] = chr_fwd(o, s.sx);
    wk->acc[0] = chr_fwd(o, -s.ax);
    wk->spd[1] = s.sy;
    wk->acc[1] = s.ay;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_THROWN);
}
/* The hold: the victim carried; let go when it no longer points back here, is struck or its
   time is out. The owner keeps the throw alive while it holds. */
static void throw_hold(Work* wk, PlayerWork* o, PlayerWork* v)
{
    if (!sw(wk)->grab) return;
    // catch_cur is the victim's own record of its holder. If something else has taken the victim,
    // this object only turns it round and ends, without touching the other's hold.
    if (!v || v->catch_cur.get() != wk) {
        if (v) pl_dir_set(v);
        chr_obj_end(wk);
        return;
    }
    o->throwing = 1;
    catch_pos_wk_set(wk, v);
    if (v->struck) {
        chr_obj_end(wk);
        v->throw_kind = 0;
        pl_dir_set(v);
        return;
    }
    if (!count_out(&wk->timer2)) return;
    chr_obj_end(wk);
    pl_dir_set(v);
    // A victim whose vitality is gone is not stood up again.
    if (v->vital > 0) pl_stand_ret(v);
}
static void ef_throw_move(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    PlayerWork* v = o->opp;
    switch (wk->routine_no[1]) {
    case TW_FLY: {
        if (!(wk->hit_flag & 0x80)) {
            if (count_out(&wk->timer)) {
                chr_obj_end(wk);
                return;
            }
            chr_motion(wk);
            pl_char_move(wk);
            hit_work_set(wk);
            return;
        }
        PlayerWork* t = hit_target(wk);
        // A contact alone is not a grab: the catch check decides. If it refuses, the object goes
        // to TW_MISS and drifts on for the rest of its 80 frames without hitting.
        if (t && pl_sp_catch_ck(wk)) {
            pl_voice_req(wk, 36);
            sw(wk)->grab = 1;
        }
        if (!sw(wk)->grab) {
            wk->routine_no[1] = TW_MISS;
            return;
        }
        wk->routine_no[1] = TW_FALL;
        grab_set(wk, o, t);
        // t is sure to be set here, since the grab word was raised only together with a valid
        // target.
        t->throw_kind = 6;
        chr_speeds_clr(wk);
        // The flight's speeds were just cleared, so the pair drops straight down from where the
        // catch happened.
        wk->acc[1] = -0.4017857f;
        wk->facing = static_cast<s16>(o->facing ^ 1);
        pl_char_set(wk, PL13_SET_SHOT, hold_no(v ? v->kind : 0));
        // Checks that the catch really made this object the holder before the fall goes on.
        if (!v || v->catch_cur.get() != wk) {
            if (v) pl_dir_set(v);
            chr_obj_end(wk);
        }
        return;
    }
    case TW_FALL:
        chr_motion(wk);
        // Landing is judged by the victim's height, not the object's. The victim is put on the
        // floor and the hold animation is started again for a last 20 frames.
        if (v && v->pos[1] < o->floor_y) {
            wk->routine_no[1] = TW_LAND;
            wk->timer2 = 20;
            v->pos[1] = o->floor_y;
            v->posture = 0;
            wk->facing = static_cast<s16>(o->facing ^ 1);
            pl_char_set(wk, PL13_SET_SHOT, hold_no(v->kind));
            pl_char_move(wk);
            return;
        }
        // Set again on each falling frame, so throw_hold's countdown takes it to 1 at most and the
        // hold cannot run out in the air.
        wk->timer2 = 2;
        throw_hold(wk, o, v);
        return;
    case TW_LAND:
        // Shifts the object by as much as the victim is off the floor: with the floor at 0 and the
        // victim at -3, the object rises by 3. throw_hold then places the victim from the
        // corrected position.
        if (v) wk->pos[1] += o->floor_y - v->pos[1];
        throw_hold(wk, o, v);
        return;
    default:
        if (count_out(&wk->timer)) {
            chr_obj_end(wk);
            return;
        }
        chr_motion(wk);
        return;
    }
}

/* ---- the power object (5) ------------------------------------------------------------------ */

static void power_arm(Work* wk, const PlayerWork* o)
{
    chr_arm(wk, PL13_ATCK_POWER);
    wk->side = static_cast<u8>(o->side ^ 1);
    wk->hit_class[0] = 0x66;
    wk->hit_class[1] = 6;
}
static void ef_power_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 112.0f, 208.0f);
    power_arm(wk, o);
    wk->prio_bucket = 0;
    acc_clr(wk);
    wk->timer = 60;
    wk->trnsl = 0.7f;
    wk->scale[0] /= 1.6666666f;
    wk->scale[1] /= 2.142857f;
    ef_color_set(wk, 2, 5, 1);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_POWER);
}
static void ef_power_move(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    // Only x follows the owner; the height stays the one given at the start, even if the owner
    // moves up or down.
    wk->pos[0] = o->pos[0] + chr_fwd(o, 112.0f);
    if (wk->hit_flag) {
        PlayerWork* t = hit_target(wk);
        // Only a fighter on the point takes the object. It gets the raised attack and a gauge tied
        // to its own atck_up_time, so the gauge does not need this object any more.
        if (t && t->team_pos == 0) {
            atck_plus_set(t, 300, 40);
            puff_ef_set(t, 0);
            pl_se_req(wk, 42);
            chr_obj_end(wk);
            Timer_Gauge_Set(t, &t->atck_up_time, 0);
            return;
        }
        power_arm(wk, o);
    }
    hit_work_set(wk);
    if (count_out(&wk->timer)) chr_obj_end(wk);
}

/* ---- the grabbing arm (6), its links (7) and flash (8) ------------------------------------- */

enum { RA_START, RA_REACH, RA_BACK, RA_LIFT, RA_END };
static s8 owner_flag(const PlayerWork* o)
{
    // Read as signed, so flag values of 0x80 and above turn negative and fail the callers' test
    // for a link number.
    return static_cast<s8>(o->frame.flag);
}
/* The arm's place at link `flag` past base; a link past the table leaves it where it is. */
static bool arm_at(Work* wk, const PlayerWork* o, f32 base, u32 flag)
{
    const f32* ofs = CHR_ROW_OR_NONE(shl13_00_ofs, flag);
    if (!ofs) return false;
    at_owner(wk, o, base + *ofs, 165.0f);
    return true;
}
static void arm_hold(Work* wk, PlayerWork* o)
{
    if (!sw(wk)->grab) return;
    o->throwing = 1;
    PlayerWork* v = o->opp;
    if (!v) return;
    catch_pos_wk_set(wk, v);
    // Flag 15 is the moment of release. The victim is handed its throw kind and attack number, and
    // the grab word is cleared so that further calls do nothing.
    if (o->frame.flag != 15) return;
    v->throw_kind = 1;
    v->atck_no = PL13_ATCK_ARM;
    sw(wk)->grab = 0;
    pl_se_req(v, 2);
}
/* The catch test and set: 1 when the arm took the opponent. */
static bool arm_catch(Work* wk, PlayerWork* o)
{
    PlayerWork* t = hit_target(wk);
    // With these status bits the arm just keeps reaching. The refusals below are different: they
    // call the arm back at once.
    if (t && (t->status & 0x7000000)) return false;
    if (!t || t->routine_no[1] != 3 || t->team_pos != 0 || t->posture == 3 || t->vital <= 0) {
        o->timer = 1;
        // The owner is told how many links are out, one more than the number of the last one, so
        // that it knows from where to draw back.
        o->param3 = static_cast<u8>(wk->param3 + 1);
        o->frame.flag = 0;
        wk->routine_no[1] = RA_BACK;
        return false;
    }
    pl_voice_req(wk, 36);
    sw(wk)->grab = 1;
    grab_set(wk, o, t);
    return true;
}
static void ef_rafale_init(Work* wk, PlayerWork* o)
{
    memcpy(wk->pos, o->pos, sizeof wk->pos);
    shot_arm(wk, PL13_ATCK_ARM);
    wk->prio_bucket = 0;
    acc_clr(wk);
    // A flag left over in the owner would be taken for a link number on the first reaching frame.
    o->frame.flag = 0;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_ARM);
}
static void rafale_back(Work* wk, PlayerWork* o)
{
    // Flag 12 means the arm is fully drawn in. Empty it ends here; with the opponent held it goes
    // on to the lift.
    if (o->frame.flag == 12) {
        if (!sw(wk)->grab) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[1] = RA_LIFT;
    } else if (owner_flag(o) > 0) {
        arm_at(wk, o, 148.0f, o->frame.flag);
    }
    arm_hold(wk, o);
}
static void rafale_reach(Work* wk, PlayerWork* o)
{
    if (o->frame.flag == 11) {
        o->frame.flag = 0;
        wk->routine_no[1] = RA_BACK;
        // The way back begins in the same frame. The flag was cleared just before, so the arm
        // keeps its place for this call.
        rafale_back(wk, o);
        return;
    }
    if (wk->hit_flag & 0x80) {
        if (arm_catch(wk, o)) {
            o->param3 = static_cast<u8>(wk->param3 + 1);
            wk->routine_no[1] = RA_BACK;
            pl_char_set(wk, PL13_SET_SHOT, hold_no(o->opp ? o->opp->kind : 0));
            rafale_back(wk, o);
            return;
        }
        pl_voice_req(wk, 35);
    }
    const s8 f = owner_flag(o);
    // Flag n moves the arm to entry n and leaves link n - 1 behind it: flag 3 puts the arm at 159
    // + 52 = 211 and a link at 146 + 26 = 172. The flag is then cleared so that each link is made
    // once.
    if (f > 0 && arm_at(wk, o, 159.0f, static_cast<u32>(f))) {
        wk->param3 = static_cast<u8>(f - 1);
        shl13_00_part_set2(wk, SHL_RAFALE_LINK, static_cast<u8>(f - 1));
        o->frame.flag = 0;
    }
    hit_work_set(wk);
}
static void ef_rafale_move(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (!in_move(o, ACT_SPECIAL, SP_RAFALE)) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case RA_START:
        wk->routine_no[1] = RA_REACH;
        wk->disp_on = 1;
        wk->prio_bucket = 0;
        at_owner(wk, o, 159.0f, 165.0f);
        pl_voice_req(wk, 35);
        rafale_reach(wk, o);
        return;
    case RA_REACH:
        rafale_reach(wk, o);
        return;
    case RA_BACK:
        rafale_back(wk, o);
        return;
    case RA_LIFT: {
        if (last_frame(o)) {
            wk->routine_no[1] = RA_END;
        } else {
            // Places for the owner's flags 1 to 4, forward distance and height: the arm comes in
            // from 136 to 48 and ends raised at 202.
            static const f32 lift[4][2] = {
                {136.0f, 165.0f}, {106.0f, 146.0f}, {106.0f, 151.0f}, {48.0f, 202.0f}};
            const u8 f = o->frame.flag;
            if (f >= 1 && f <= 4) at_owner(wk, o, lift[f - 1][0], lift[f - 1][1]);
        }
        arm_hold(wk, o);
        return;
    }
    default:
        // The hold is served first because flag 15 makes it release the victim; ending before that
        // would leave the victim without its throw.
        arm_hold(wk, o);
        if (o->frame.flag == 15) chr_obj_end(wk);
        return;
    }
}
static void ef_rafale_link_init(Work* wk, PlayerWork* o)
{
    memcpy(wk->pos, o->pos, sizeof wk->pos);
    wk->prio_bucket = 0;
    acc_clr(wk);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_LINK);
}
static void ef_rafale_link_move(Work* wk, PlayerWork* o)
{
    const f32 ofs = CHR_ROW(shl13_00_ofs, wk->param3);
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        wk->prio_bucket = 0;
        at_owner(wk, o, 146.0f + ofs, 165.0f);
    } else if (o->frame.flag == wk->param3) {
        // On the way back each link waits for its own number in the owner's flag, takes the flag
        // down and goes.
        o->frame.flag = 0;
        chr_obj_end(wk);
        return;
    } else {
        // While drawing back a link sits 11 nearer to the owner, 135 instead of 146. The arm
        // shifts by the same amount, from 159 to 148, so the spacing holds.
        at_owner(wk, o, (o->routine_no[2] == RAFALE_BACK ? 135.0f : 146.0f) + ofs, 165.0f);
    }
    if (o->struck || !in_move(o, ACT_SPECIAL, SP_RAFALE)) chr_obj_end(wk);
}
static void ef_rafale_throw_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, -16.0f, 176.0f);
    acc_clr(wk);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_ARM_FLASH);
}
static void ef_rafale_throw_move(Work* wk, PlayerWork* o)
{
    if ((pl_char_move(wk) & 0x80) || !in_move(o, ACT_SPECIAL, SP_RAFALE)) chr_obj_end(wk);
}

/* ---- the dash trails (9-11) and after-image (21) ------------------------------------------- */

static void trail_init(Work* wk, PlayerWork* o, s8 bucket, u8 no)
{
    memcpy(wk->pos, o->pos, sizeof wk->pos);
    wk->prio_bucket = bucket;
    // The animation is one of five in a row, picked by the owner's routine_no[3], so trails made
    // one after another can differ.
    pl_char_set(wk, PL13_SET_SHOT, no + o->routine_no[3] % 5u);
}
static void ef_schwarz_front_init(Work* wk, PlayerWork* o)
{
    trail_init(wk, o, 9, PL13_SH_TRAIL_FRONT);
}
static void ef_schwarz_mid_init(Work* wk, PlayerWork* o)
{
    trail_init(wk, o, 11, PL13_SH_TRAIL_MID);
    wk->trnsl = 0.5f;
}
static void ef_schwarz_back_init(Work* wk, PlayerWork* o)
{
    trail_init(wk, o, 12, PL13_SH_TRAIL_BACK);
}
static void ef_schwarz_move(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    // A trail lives only while the owner is in the flying part of its dash, and it moves along
    // with the owner until then.
    if (o->routine_no[2] != DASH_FLY) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
}
static void ef_flammeile_init(Work* wk, PlayerWork* o)
{
    memcpy(wk->pos, o->pos, sizeof wk->pos);
    wk->prio_bucket = 10;
    wk->trnsl = 1.0f;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_AFTER + o->routine_no[3] % 5u);
}
// Unlike the trails, the after-image stays where it was made. From 1.0 it would take 17 calls to
// fade out, but the dash's end, its last frame or a change of move can end it sooner.
static void ef_flammeile_move(Work* wk, PlayerWork* o)
{
    if (o->routine_no[2] != DASH_FLY || last_frame(wk) || !in_move(o, ACT_HYPER, SP_FLAMMEILE)) {
        chr_obj_end(wk);
        return;
    }
    alpha_down(wk, 0.06f);
    pl_char_move(wk);
}

/* ---- the guessing game (12-15) ------------------------------------------------------------- */

static bool in_magie(const PlayerWork* o)
{
    return in_move(o, ACT_HYPER, SP_MAGIE);
}
static void ef_magie_lp_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 0.0f, 240.0f);
    wk->prio_bucket = 10;
    acc_clr(wk);
    // Both picks start with the same animation and differ only in height; the one for its own kind
    // comes with the strike.
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_PICK);
}
static void ef_magie_lk_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 0.0f, 137.14285f);
    wk->prio_bucket = 10;
    acc_clr(wk);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_PICK);
}
static void ef_magie_pick_move(Work* wk, PlayerWork* o)
{
    if (o->routine_no[2] == MG_END_WAIT || !in_magie(o)) {
        chr_obj_end(wk);
        return;
    }
    const bool lk = wk->param == SHL_MAGIE_LK;
    switch (wk->routine_no[1]) {
    case 0:
        if (wk->frame.flag == 2) pl_se_req(wk, 24);
        if (wk->frame.flag == 0) {
            // The pick moves in step with the owner's phase, 26.666666 ahead for each frame of
            // MG_PICK_MOVE. At the strike it jumps to its fixed place 400 ahead.
            if (o->routine_no[2] == MG_PICK_MOVE) {
                wk->pos[0] += chr_fwd(o, 26.666666f);
            } else if (o->routine_no[2] == MG_STRIKE) {
                wk->routine_no[1] = 1;
                pl_voice_req(wk, 38);
                at_owner(wk, o, 400.0f, 171.42856f);
                pl_char_set(wk, PL13_SET_SHOT, lk ? PL13_SH_PICK_LK : PL13_SH_PICK_LP);
                // Runs the new step in the same frame. The step is already 1, so the call goes
                // only one level deep.
                ef_magie_pick_move(wk, o);
                return;
            }
        }
        pl_char_move(wk);
        return;
    case 1:
        if (last_frame(wk)) {
            wk->routine_no[1] = 2;
            pl_char_set(wk, PL13_SET_SHOT, lk ? PL13_SH_KEEP_LK : PL13_SH_KEEP_LP);
            return;
        }
        pl_char_move(wk);
        return;
    default:
        // The kept picture moves only during the owner's MG_KEEP phase and stands still otherwise.
        if (o->routine_no[2] == MG_KEEP) pl_char_move(wk);
        return;
    }
}

enum { MT_FALL, MT_LAND, MT_PLACE, MT_KEEP, MT_BURST, MT_END };
// The trap counts as down when it is no more than 102.85714 above the owner's own height.
static bool trap_down(const Work* wk, const PlayerWork* o)
{
    return o->pos[1] + 102.85714f >= wk->pos[1];
}
static void ef_magie_init(Work* wk, PlayerWork* o)
{
    const PlayerWork* e = o->opp;
    // The trap falls from the top of the screen over the opponent, or over the owner when there is
    // none. It is kept 53.333332 inside the edge the owner faces.
    wk->pos[0] = e ? e->pos[0] : o->pos[0];
    wk->pos[1] = scr_work.top + 171.42856f;
    wk->pos[2] = o->pos[2];
    if (o->face && wk->pos[0] > scr_work.right - 53.333332f)
        wk->pos[0] = scr_work.right - 53.333332f;
    if (!o->face && wk->pos[0] < scr_work.left + 53.333332f)
        wk->pos[0] = scr_work.left + 53.333332f;
    shot_arm(wk, PL13_ATCK_TRAP);
    wk->prio_bucket = 11;
    chr_speeds_clr(wk);
    wk->acc[1] = -1.2053571f;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_TRAP);
}
/* The hold: the owner keeps the throw alive; at the end phase the opponent is let go where
   the trap is, shown again. */
static void trap_hold(Work* wk, PlayerWork* o)
{
    if (!sw(wk)->grab) return;
    o->throwing = 1;
    // Until the end phase the opponent is only kept. Afterwards the grab word is cleared, so the
    // release happens once.
    if (wk->routine_no[1] != MT_END) return;
    if (PlayerWork* v = o->opp) {
        v->pos[0] = wk->pos[0];
        v->pos[1] = wk->pos[1];
        v->disp_on = 1;
        v->throw_kind = 15;
        v->atck_no = PL13_ATCK_TRAP_FREE;
    }
    sw(wk)->grab = 0;
}
static bool trap_catch(Work* wk, PlayerWork* o)
{
    PlayerWork* t = hit_target(wk);
    if (!t || t->routine_no[1] != 3 || t->team_pos != 0 || t->posture > 1 || t->vital <= 0 ||
        (t->status & 0x7000000))
        return false;
    t->pos[0] = wk->pos[0];
    sw(wk)->grab = 1;
    grab_set(wk, o, t);
    // The caught opponent is hidden from here on, so each way out of the trap has to show it
    // again: trap_hold at the end phase, or the early exit in ef_magie_move.
    t->disp_on = 0;
    return true;
}
static void ef_magie_move(Work* wk, PlayerWork* o)
{
    if (!in_magie(o)) {
        /* A trap cut short shows the opponent it hid. */
        if (sw(wk)->grab)
            if (PlayerWork* v = o->opp) v->disp_on = 1;
        sw(wk)->grab = 0;
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case MT_FALL:
        if (trap_down(wk, o)) {
            // The trap writes the owner's phase itself. A miss sends the owner to MG_MISS, while
            // the trap still bursts for 20 frames in place of the usual 60.
            o->routine_no[2] = MG_MISS;
            wk->routine_no[1] = MT_BURST;
            wk->timer = 20;
            return;
        }
        if ((wk->hit_flag & 0x80) && trap_catch(wk, o)) {
            wk->routine_no[1] = MT_LAND;
            wk->timer = 0;
            wk->param3 = 0;
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_TRAP_LAND);
            return;
        }
        chr_motion(wk);
        hit_work_set(wk);
        return;
    case MT_LAND:
        trap_hold(wk, o);
        chr_motion(wk);
        // param3 lets the touchdown happen once. From acc -1.2053571 it makes a speed of -0.60 and
        // an acceleration of +0.15, so the trap sinks for about four more frames and then springs
        // up.
        if (wk->param3 == 0 && trap_down(wk, o)) {
            wk->param3 = 1;
            wk->spd[0] = wk->acc[0] = 0.0f;
            wk->timer = 0;
            wk->spd[1] = wk->acc[1] * 0.5f;
            wk->acc[1] = -(wk->acc[1] * 0.125f);
            return;
        }
        // Ten frames make the trap wider and lower, x by 1.28 and y by 0.12 in all, and ten more
        // bring it back.
        if (wk->timer <= 9) {
            wk->scale[0] += 0.128f;
            wk->scale[1] -= 0.012f;
        } else if (wk->timer <= 19) {
            wk->scale[0] -= 0.128f;
            wk->scale[1] += 0.012f;
        }
        if (++wk->timer <= 19) return;
        wk->routine_no[1] = MT_PLACE;
        o->routine_no[2] = MG_CATCH;
        // The touchdown starts the count over, perhaps in the middle of a squash, so the scale
        // need not be back at 1 by itself.
        wk->scale[0] = wk->scale[1] = 1.0f;
        wk->timer = 0;
        flash_dark_set();
        return;
    case MT_PLACE:
        trap_hold(wk, o);
        wk->routine_no[1] = MT_KEEP;
        at_owner(wk, o, 400.0f, 171.42856f);
        if (PlayerWork* v = o->opp) v->pos[0] = wk->pos[0];
        // The resting place is kept for the shaking in the next step, which works from it anew
        // each frame.
        sw(wk)->anchor[0] = wk->pos[0];
        sw(wk)->anchor[1] = wk->pos[1];
        return;
    case MT_KEEP:
        trap_hold(wk, o);
        wk->pos[1] = sw(wk)->anchor[1];
        // While the owner's param3 is set, the trap drops by 5 on even frames. As the height was
        // just taken from the anchor, the shaking does not add up.
        if (!(Sys->frame_cnt & 1) && o->param3) wk->pos[1] -= 5.0f;
        if (o->routine_no[2] == MG_KEEP) pl_char_move(wk);
        if (o->routine_no[2] == MG_END_WAIT) {
            wk->routine_no[1] = MT_BURST;
            wk->timer = 60;
            chr_speeds_clr(wk);
            wk->acc[1] = -0.8035714f;
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_TRAP_BURST);
        }
        return;
    case MT_BURST:
        trap_hold(wk, o);
        if (count_out(&wk->timer)) {
            wk->routine_no[1] = MT_END;
            wk->timer = 8;
            return;
        }
        // The countdown has already run, so 60 frames give bursts at 54, 48 and so on to 0, ten in
        // all; the miss with its 20 frames gives four.
        if (wk->timer % 6 == 0) {
            const f32 x = shl13_00_pos[0][Rnd() & 15];
            const f32 y = shl13_00_pos[1][Rnd() & 15];
            const f32 at[3] = {wk->pos[0] + x, wk->pos[1] - 102.85714f + y, wk->pos[2]};
            pl_se_req(wk, 73);
            burst_set(wk, at, 1, 0xC9);
        }
        // The fall is stopped before the motion call, so a trap that is down does not sink further
        // while it bursts.
        if (trap_down(wk, o)) {
            chr_speeds_clr(wk);
            wk->acc[1] = 0.0f;
        }
        chr_motion(wk);
        return;
    default:
        trap_hold(wk, o);
        if (count_out(&wk->timer)) chr_obj_end(wk);
        return;
    }
}
static void ef_magie_obj_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 433.33334f + 48.0f, 0.0f);
    wk->prio_bucket = 9;
    acc_clr(wk);
    ef_color_set(wk, 4, 4, 1);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_PROP);
    pl_shadow_set(wk);
}
static void ef_magie_obj_move(Work* wk, PlayerWork* o)
{
    if (!in_magie(o)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        if (o->routine_no[2] == MG_KEEP) pl_char_move(wk);
        if (o->routine_no[2] != MG_END_WAIT) return;
        wk->routine_no[1] = 1;
        // At the end phase the prop flies off ahead of the owner and upwards, faster with each
        // frame. It turns an eighth of a circle a frame and is gone after 30.
        wk->spd[0] = chr_fwd(o, 13.333333f);
        wk->acc[0] = 0.0f;
        wk->spd[1] = 6.4285712f;
        wk->acc[1] = 2.0089285f;
        wk->timer = 30;
        wk->pos[1] = 51.42857f;
        pl_char_set(wk, PL13_SET_SHOT, PL13_SH_PROP_FLY);
        return;
    }
    if (count_out(&wk->timer)) {
        chr_obj_end(wk);
        return;
    }
    wk->rot[2] += 0x2000;
    chr_motion(wk);
    pl_char_move(wk);
}

/* ---- the summoned rusher (16-20) ----------------------------------------------------------- */

enum { PR_START, PR_RUSH, PR_BACK, PR_WAIT, PR_KEEP, PR_LEAVE };
static bool in_paretonnre(const PlayerWork* o)
{
    return in_move(o, ACT_HYPER, SP_PARETONNRE);
}
static void ef_paretonnre_init(Work* wk, PlayerWork* o)
{
    wk->facing = o->facing;
    wk->pos[1] = o->pos[1] + 240.0f;
    wk->pos[2] = o->pos[2];
    // The rusher starts 400 beyond the screen edge behind the owner and runs in the way the owner
    // faces.
    wk->pos[0] = o->face ? scr_work.left - 400.0f : scr_work.right + 400.0f;
    wk->prio_bucket = 14;
    acc_clr(wk);
    wk->scale[0] = wk->scale[1] = 1.4f;
    // The rusher itself only moves. The hits come from the attacking part and the guns, which
    // follow it through their links.
    shl13_00_part_set(wk, SHL_PARETONNRE_ATCK);
    shl13_00_part_set2(wk, SHL_PARETONNRE_GUN, 1);
    shl13_00_part_set2(wk, SHL_PARETONNRE_GUN, 0);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_SUMMON);
}
static void leave_set(Work* wk, const PlayerWork* o)
{
    wk->routine_no[1] = PR_LEAVE;
    wk->spd[0] = chr_fwd(o, -15.833333f);
    wk->acc[0] = chr_fwd(o, -0.3125f);
    wk->spd[1] = wk->acc[1] = 0.0f;
    wk->timer = 60;
}
/* The owner left the move: the rusher leaves. */
static bool leave_ck(Work* wk, PlayerWork* o)
{
    if (in_paretonnre(o)) return false;
    // param3 is the attacking part's stop signal in the owner, and it must not stay up once the
    // rush is broken off.
    if (wk->routine_no[1] == PR_RUSH) o->param3 = 0;
    leave_set(wk, o);
    flag_clr(wk, LOC_SUMMON);
    return true;
}
static void ef_paretonnre_move(Work* wk, PlayerWork* o)
{
    Local* l = own(wk);
    // A rusher that is already leaving is not tested again, as leave_set would start its 60 frames
    // over.
    if (wk->routine_no[1] < PR_LEAVE && leave_ck(wk, o)) return;
    switch (wk->routine_no[1]) {
    case PR_START:
        wk->routine_no[1] = PR_RUSH;
        wk->spd[0] = chr_fwd(o, 25.0f);
        wk->acc[0] = chr_fwd(o, -0.3125f);
        wk->spd[1] = wk->acc[1] = 0.0f;
        wk->timer = 24;
        if (l) l->summon_wait = 0;
        [[fallthrough]];
    case PR_RUSH:
        if (o->param3) {
            // The rush stands still while a hit stops it, and the lost frames are counted to
            // lengthen the later wait.
            if (l) l->summon_wait++;
            return;
        }
        if (count_out(&wk->timer)) {
            wk->routine_no[1] = PR_BACK;
            wk->spd[0] = chr_fwd(o, -20.0f);
            wk->acc[0] = chr_fwd(o, 0.3125f);
            wk->spd[1] = wk->acc[1] = 0.0f;
            wk->timer = 2;
            return;
        }
        chr_motion(wk);
        return;
    case PR_BACK:
        if (count_out(&wk->timer)) {
            wk->routine_no[1] = PR_WAIT;
            wk->timer = 24;
            return;
        }
        chr_motion(wk);
        return;
    case PR_WAIT:
        // The owner's timer2 holds the attacking part's verdict. Zero means no clean hit on the
        // point, and the rusher leaves before the guns are used.
        if (o->timer2 == 0) {
            leave_set(wk, o);
            return;
        }
        if (count_out(&wk->timer)) {
            wk->routine_no[1] = PR_KEEP;
            // Two frames are added for each one lost in the rush: 12 stopped frames give 120 + 24
            // = 144.
            wk->timer = static_cast<s16>(120 + 2 * (l ? l->summon_wait : 0));
        }
        return;
    case PR_KEEP:
        if (count_out(&wk->timer)) leave_set(wk, o);
        return;
    default:
        // The owner's flag goes down 20 frames into the leaving, before the rusher itself is gone.
        if (wk->timer == 40) flag_clr(wk, LOC_SUMMON);
        if (count_out(&wk->timer)) {
            chr_obj_end(wk);
            return;
        }
        chr_motion(wk);
        return;
    }
}

/* A follower of the rusher: null (and the follower ended) once the rusher is gone. */
static Work* rusher(Work* wk)
{
    Work* p = parent_of(wk);
    if (!p) chr_obj_end(wk);
    return p;
}
static void follow(Work* wk, const Work* p)
{
    wk->facing = p->facing;
    memcpy(wk->pos, p->pos, sizeof wk->pos);
}
static void ef_paretonnre_atck_init(Work* wk, PlayerWork*)
{
    if (Work* p = parent_of(wk)) {
        wk->facing = p->facing;
        wk->pos[1] = p->pos[1];
        wk->pos[2] = p->pos[2];
    }
    wk->timer = wk->timer2 = 0;
    sw(wk)->mark = 0.0f;
    shot_arm(wk, PL13_ATCK_RUSH);
    wk->prio_bucket = 15;
    acc_clr(wk);
    wk->scale[0] = wk->scale[1] = 1.4f;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_RUSHER);
}
static void ef_paretonnre_atck_move(Work* wk, PlayerWork* o)
{
    Work* p = rusher(wk);
    if (!p) return;
    if (wk->routine_no[1] == 0) {
        // Past the rush the part stops hitting and lets go of the owner's param3, but it goes on
        // following the rusher.
        if (!in_paretonnre(o) || p->routine_no[1] == PR_WAIT) {
            wk->routine_no[1] = 1;
            o->param3 = 0;
        } else if (wk->timer2) {
            // Each contact stops the rush for six frames: the owner's param3 is held up, and this
            // early return keeps the part from moving or hitting.
            o->param3 = 1;
            wk->timer2--;
            return;
        } else {
            o->param3 = 0;
            if (p->routine_no[1] == PR_RUSH) pl_char_move(wk);
            // After a stop three more frames pass before the part looks for another contact.
            if (wk->timer) {
                wk->timer--;
            } else {
                if (wk->hit_flag) {
                    wk->timer = 3;
                    wk->timer2 = 6;
                    // The mark is open as long as no clean hit is in. A guarded contact clears it,
                    // one on the opponent's point sets it, and once it reaches the owner's timer2
                    // it is not judged again.
                    if (o->timer2 == 0) {
                        const PlayerWork* t = hit_target(wk);
                        if (guarded(wk))
                            sw(wk)->mark = 0.0f;
                        else if (t && t->team_pos == 0)
                            sw(wk)->mark = 1.0f;
                    }
                    o->timer2 = static_cast<s16>(sw(wk)->mark);
                    // param2 counts contacts from 0. The first five arm the normal attack again;
                    // the sixth, or flag 2 of the animation, arms the last one and shakes the
                    // screen. At 6 nothing more is armed.
                    if (wk->param2 > 5) {
                    } else if (wk->param2 == 5 || wk->frame.flag == 2) {
                        chr_arm(wk, PL13_ATCK_RUSH_LAST);
                        scr_quake_set(2);
                        wk->param2 = 6;
                    } else {
                        chr_arm(wk, PL13_ATCK_RUSH);
                        wk->param2++;
                    }
                }
                hit_work_set(wk);
            }
        }
    }
    follow(wk, p);
}

enum { GN_WAIT, GN_SHOT, GN_LEAVE };
static void gun_place(Work* wk, const Work* p, const PlayerWork* o)
{
    follow(wk, p);
    wk->pos[1] -= 95.999992f;
    wk->pos[0] += chr_fwd(o, wk->param3 ? 112.0f : -18.666666f);
}
static void ef_paretonnre_gun_init(Work* wk, PlayerWork* o)
{
    if (Work* p = parent_of(wk)) gun_place(wk, p, o);
    wk->prio_bucket = 13;
    acc_clr(wk);
    wk->scale[0] = wk->scale[1] = 1.4f;
    pl_char_set(wk, PL13_SET_SHOT, wk->param3 ? PL13_SH_GUN_FRONT : PL13_SH_GUN_BACK);
}
static void ef_paretonnre_gun_move(Work* wk, PlayerWork* o)
{
    Work* p = rusher(wk);
    if (!p) return;
    switch (wk->routine_no[1]) {
    case GN_WAIT:
        if (!in_paretonnre(o) || p->routine_no[1] > PR_KEEP) {
            wk->routine_no[1] = GN_LEAVE;
            return;
        }
        // The guns fire only while the rusher is in PR_KEEP. It stands still there, so the firing
        // step does not place the gun again.
        if (p->routine_no[1] == PR_KEEP) wk->routine_no[1] = GN_SHOT;
        gun_place(wk, p, o);
        return;
    case GN_SHOT:
        if (!in_paretonnre(o)) {
            wk->routine_no[1] = GN_LEAVE;
        } else if (p->routine_no[1] > PR_KEEP) {
            wk->routine_no[1] = GN_LEAVE;
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_GUN_FRONT);
        } else if (chr_sig(wk)) {
            pl_voice_req(wk, 32);
            // The variant is the gun's turned round: the front gun makes blast 0 and the back gun
            // blast 1, which decides the attack armed.
            shl13_00_part_set2(wk, SHL_PARETONNRE_BLAST, wk->param3 ? 0 : 1);
            shl13_00_part_set(wk, SHL_PARETONNRE_FIRE);
        }
        pl_char_move(wk);
        return;
    default:
        // The gun goes off the screen with the rusher, and rusher ends it when its parent is gone.
        gun_place(wk, p, o);
        return;
    }
}
static void ef_paretonnre_blast_init(Work* wk, PlayerWork* o)
{
    wk->disp_on = 0;
    const PlayerWork* e = o->opp;
    Work* p = parent_of(wk);
    if (p) wk->facing = p->facing;
    // The blast is not shown and does not travel: it is set at the opponent's place at once, with
    // only its height taken from the gun.
    wk->pos[0] = e ? e->pos[0] : wk->pos[0];
    wk->pos[1] = (p ? p->pos[1] : o->pos[1]) + 34.285713f;
    wk->pos[2] = e ? e->pos[2] : o->pos[2];
    shot_arm(wk, wk->param3 ? PL13_ATCK_BLAST_BACK : PL13_ATCK_BLAST_FRONT);
    acc_clr(wk);
    wk->timer = 28;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_BLAST);
}
// Both a hit and a blast that ran out of time end with a burst, only at a different height. The
// object then stays for two more frames without hitting.
static void blast_burst(Work* wk, f32 up)
{
    wk->routine_no[1] = 1;
    wk->timer = 2;
    pl_se_req(wk, 73);
    wk->pos[1] += up;
    burst_set(wk, wk->pos, 1, 0xC9);
}
static void ef_paretonnre_blast_move(Work* wk, PlayerWork*)
{
    if (wk->routine_no[1] != 0) {
        if (count_out(&wk->timer)) chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag) {
        blast_burst(wk, 102.85714f);
        return;
    }
    if (count_out(&wk->timer)) {
        blast_burst(wk, 68.571426f);
        return;
    }
    hit_work_set(wk);
}
static void ef_paretonnre_fire_init(Work* wk, PlayerWork* o)
{
    if (Work* p = parent_of(wk)) {
        wk->facing = p->facing;
        memcpy(wk->pos, p->pos, sizeof wk->pos);
    }
    wk->pos[0] += chr_fwd(o, 74.666664f);
    wk->pos[1] -= 11.999999f;
    wk->prio_bucket = 12;
    acc_clr(wk);
    wk->scale[0] = wk->scale[1] = 1.4f;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_GUN_FLASH);
}
static void ef_paretonnre_fire_move(Work* wk, PlayerWork*)
{
    if (last_frame(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
}

/* ---- the waving shots (22, 23, 25) --------------------------------------------------------- */

static const u8 mille_var[6] = {0, 2, 1, 0, 2, 1};
static void ef_mille_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 96.0f, 20.0f);
    wk->prio_bucket = 11;
    // Raising this byte also ends a hovering shot that is still out, since its objects look at it
    // in each of their moves.
    if (Local* l = own(wk)) l->mille = 1;
    wk->scale[0] = wk->scale[1] = 1.5f;
    acc_clr(wk);
    shl13_00_part_set(wk, SHL_MILLE_FRONT);
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_MILLE);
}
static void ef_mille_move(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case 0: {
        if (vanish_start(wk, o)) return;
        const u8 f = wk->frame.flag;
        if (f >= 1 && f <= 6) {
            // The flag is taken down so that a flag standing for several frames makes only one
            // shot.
            wk->frame.flag = 0;
            shl13_00_part_set2(wk, SHL_MILLE_SHOT, mille_var[f - 1]);
            if (f == 6) wk->routine_no[1] = 1;
        }
        /* The animation's end stands for the last shot's flag. */
        if ((pl_char_move(wk) & 0x80) && wk->routine_no[1] == 0) wk->routine_no[1] = 1;
        return;
    }
    case 1: {
        const u8 moved = pl_char_move(wk);
        if (vanish_start(wk, o)) return;
        if (!(moved & 0x80)) return;
        chr_obj_end(wk);
        flag_clr(wk, LOC_MILLE);
        return;
    }
    default:
        vanish(wk, LOC_MILLE);
        return;
    }
}
static void ef_mille_shot_init(Work* wk, PlayerWork* o)
{
    if (Work* p = parent_of(wk)) {
        memcpy(wk->pos, p->pos, sizeof wk->pos);
        wk->facing = p->facing;
    }
    wk->pos[1] += 34.285713f;
    wk->prio_bucket = 10;
    shot_arm(wk, PL13_ATCK_MILLE);
    acc_clr(wk);
    // The strength level gives the life and the variant the speeds. The way is the owner's facing,
    // not the opponent's place as with the hovering shot.
    wk->timer = CHR_ROW(shl13_00_mille_shot_time, chr_sw_lv(wk));
    wk->timer2 = 90;
    const Spd4& s = CHR_ROW(shl13_00_mille_shot_spd, wk->param3);
    wk->spd[0] = chr_fwd(o, s.sx);
    wk->acc[0] = chr_fwd(o, -s.ax);
    wk->spd[1] = s.sy;
    wk->acc[1] = s.ay;
    wk->scale[0] = wk->scale[1] = 0.4f;
    pl_char_set(wk, PL13_SET_SHOT, PL13_SH_MILLE_SHOT);
}
static void ef_mille_shot_move(Work* wk, PlayerWork*)
{
    switch (wk->routine_no[1]) {
    case 0:
        if (wk->hit_flag) {
            // The shot does not end on a hit. routine_no[3] counts the frames with a contact, and
            // the attack is armed again on the seventh and on the thirteenth, so it can go on
            // hitting as it passes.
            if (wk->routine_no[3] == 6) chr_arm(wk, PL13_ATCK_MILLE2);
            if (wk->routine_no[3] == 12) chr_arm(wk, PL13_ATCK_MILLE);
            wk->routine_no[3]++;
        }
        if (count_out(&wk->timer)) {
            // Running out of time, not a hit, is what starts the vanish.
            wk->routine_no[1] = 1;
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_FANTOME_SHOT);
        }
        growth(wk);
        pl_char_move(wk);
        chr_motion(wk);
        wave(wk);
        hit_work_set(wk);
        return;
    case 1:
        growth(wk);
        if (pl_char_move(wk) & 0x80) {
            wk->routine_no[1] = 2;
            pl_char_set(wk, PL13_SET_SHOT, PL13_SH_SHOT_VANISH);
        }
        return;
    default: {
        growth(wk);
        const u8 moved = pl_char_move(wk);
        wk->scale[0] = wk->scale[0] > 0.05f ? wk->scale[0] - 0.05f : 0.0f;
        if (moved & 0x80) chr_obj_end(wk);
        return;
    }
    }
}

/* ---- the kinds ----------------------------------------------------------------------------- */

typedef void ShotFn(Work* wk, PlayerWork* o);
// Stands in for a kind without an entry in the tables, so that such an object ends instead of
// lingering.
static void shot_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
// The rows follow the SHL_ numbers and must keep in step with the move table below. A new kind
// needs an entry in both.
static ShotFn* const shl13_00_init_jmp[SHL_KINDS] = {
    ef_fantome_init,          ef_fantome_shot_init,   ef_sublimation_init,
    ef_sublimation_part_init, ef_throw_init,          ef_power_init,
    ef_rafale_init,           ef_rafale_link_init,    ef_rafale_throw_init,
    ef_schwarz_front_init,    ef_schwarz_mid_init,    ef_schwarz_back_init,
    ef_magie_lp_init,         ef_magie_lk_init,       ef_magie_init,
    ef_magie_obj_init,        ef_paretonnre_init,     ef_paretonnre_atck_init,
    ef_paretonnre_blast_init, ef_paretonnre_gun_init, ef_paretonnre_fire_init,
    ef_flammeile_init,        ef_mille_init,          ef_mille_shot_init,
    ef_fantome_front_init,    ef_mille_front_init,
};
// Some moves serve several kinds: the three dash trails, the two picks and the two fronts share
// one each and differ only in their init.
static ShotFn* const shl13_00_move_jmp[SHL_KINDS] = {
    ef_fantome_move,          ef_fantome_shot_move,   ef_sublimation_move,
    ef_sublimation_part_move, ef_throw_move,          ef_power_move,
    ef_rafale_move,           ef_rafale_link_move,    ef_rafale_throw_move,
    ef_schwarz_move,          ef_schwarz_move,        ef_schwarz_move,
    ef_magie_pick_move,       ef_magie_pick_move,     ef_magie_move,
    ef_magie_obj_move,        ef_paretonnre_move,     ef_paretonnre_atck_move,
    ef_paretonnre_blast_move, ef_paretonnre_gun_move, ef_paretonnre_fire_move,
    ef_flammeile_move,        ef_mille_move,          ef_mille_shot_move,
    ef_fantome_front_move,    ef_fantome_front_move,
};

void shl13_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    // The inits and moves use the owner without a test, so an object whose owner is gone ends
    // here.
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT) {
        chr_obj_init(wk);
        CHR_PICK(shl13_00_init_jmp, wk->param, shot_none)(wk, o);
        // A new object goes on to its first move in the same frame, unless its init already ended
        // it.
        if (chr_obj_ended(wk)) return;
    }
    CHR_PICK(shl13_00_move_jmp, wk->param, shot_none)(wk, o);
}
} /* namespace pl13 */
} /* namespace GAME_NS */
