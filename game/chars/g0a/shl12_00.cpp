/* Character 0x12's shots, one object of eleven kinds: the field sphere, whose strike on the
   opponent's point starts the owner's free-hyper mode, with its side sparks; the two flame
   layers of the rising slashes; the bursts of the chained strings and of the slash series,
   each with a row of eight parts; the five crescent waves of the engetsu, each with its
   trail. Each runs init, move, end and free by routine byte 0. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl12.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl12 {
// Moves a player's shots, with the behaviour picked by wk->param from one init table and one move
// table, which chr_obj_run reaches through kind_init and kind_move. The three setters make an
// object straight from the player. Further ones come from part_set, which hands down a number in
// param3 and the maker's facing in lw[1] for the new object's init to pick up: the flattened
// sphere makes sparks, a burst its parts, a wave its trail and the next wave. Several kinds keep
// rates for scale or alpha in spd and acc instead of movement.
static const s16 shl12_00_time = 20;
// Forward distance and height from the owner. The first four rows belong to the first burst and
// the last four to the second, by variant: the second burst's variant 1 reads row 5, straight
// above the owner by 137.14285.
static const f32 shl12_00_ofs[8][2] = {
    {186.66666f, 120.0f}, {0.0f, 0.0f},       {0.0f, 0.0f}, {0.0f, 0.0f},
    {160.0f, 102.85714f}, {0.0f, 137.14285f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
/* The parts' offsets by number; the eighth part sits at the centre. */
static const f32 shl12_00_pos[8] = {0.0f, 213.0f, 426.0f, 639.0f, -213.0f, -426.0f, -639.0f, 0.0f};

Work* shl12_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl12_00_main, OBJ_SHL12_00, kind);
}
Work* shl12_00_set2(PlayerWork* p, u8 kind, u8 number, u8 variant)
{
    Work* wk = shl12_00_set(p, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    wk->param3 = number;
    return wk;
}
// The player's param3 becomes the shot's number, from which a wave goes on counting. The facing is
// set here because wave_init takes one from lw[1] only when there is a parent.
Work* shl12_00_set3(PlayerWork* p, u8 kind)
{
    Work* wk = shl12_00_set(p, kind);
    if (!wk) return nullptr;
    wk->param3 = p->param3;
    wk->facing = p->facing;
    wk->pos[0] = p->pos[0] + chr_fwd(p, 176.0f);
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    return wk;
}
/* A shot another shot makes: its owner's, facing its maker's way; the second form at the
   maker's place. */
static Work* part_set(Work* parent, u8 kind, u8 number, bool at_parent)
{
    Work* wk = chr_obj_set(parent->owner, parent, 1, 0, shl12_00_main, OBJ_SHL12_00, kind);
    if (!wk) return nullptr;
    wk->param3 = number;
    // The facing waits in lw[1] until the kind's init copies it. Without at_parent no place is
    // given here, and the init has to read it from the parent.
    wk->lw[1] = parent->facing;
    if (at_parent)
        for (int i = 0; i < 3; i++) wk->pos[i] = parent->pos[i];
    return wk;
}

static void accs_clr(Work* wk)
{
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
}
static void end(Work* wk)
{
    chr_obj_end(wk);
}
static void at_owner(Work* wk, const Work* o, f32 up)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + up;
    wk->pos[2] = o->pos[2];
}
static void anim_end(Work* wk)
{
    pl_char_move(wk);
    if (wk->frame.end & 0x80) end(wk);
}

/* ---- the field sphere and its sparks -------------------------------------------------------- */

static void field_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o, 180.0f);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL12_ATCK_FIELD);
    wk->timer = shl12_00_time;
    wk->timer2 = 1;
    wk->trnsl = 0.3f;
    wk->acc[0] = 0.04f; /* the alpha's rate */
    wk->acc[1] = 0.28f; /* the scale's rate */
    wk->scale[0] = wk->scale[1] = 0.01f;
    pl_char_set(wk, PL12_SET_SHOT, PL12_SH_SPHERE);
}
/* The strike on the point that still has vitality starts the free-hyper mode. */
static void field_strike(Work* wk, PlayerWork* o)
{
    if (!wk->hit_flag || (wk->hit_flag & 1)) return;
    HitWork* h = hit_w(wk);
    const PlayerWork* t = h ? chr_fighter(h->hit_wk.get()) : nullptr;
    if (!t || t->team_pos != 0 || t->vital <= 0) return;
    // The countdown lives in the owner's local data and the gauge is handed its address, so the
    // mode does not depend on this shot staying alive.
    s16* timer = reinterpret_cast<s16*>(chr_owner_local(wk, LOC_FREE_TIME));
    if (!timer) return;
    *timer = FREE_TIME;
    Timer_Gauge_Set(o, timer, FREE_GAUGE_COL);
}
static void field_grow(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    wk->timer2 = 1;
    wk->rot[2] += 0x4000;
    wk->acc[1] += wk->acc[0];
    // Each call keeps 0.6 of the old width and adds a rate that itself grows by 0.04: 0.01 becomes
    // 0.326, then 0.556. The limit of 1.44 is passed on the ninth call, and the size stays at the
    // limit from then on.
    wk->scale[0] = wk->scale[0] / 1.6666666f + wk->acc[1];
    wk->scale[1] = wk->scale[1] / 2.142857f + wk->acc[1];
    if (wk->scale[0] > 1.44f) {
        wk->scale[0] = 1.44f;
        wk->scale[1] = 1.12f;
    }
    wk->trnsl += 0.04f;
    if (wk->trnsl > 1.0f) wk->trnsl = 1.0f;
    // The test comes before the decrement, so a start value of 20 gives 21 calls of growth. The
    // call that changes the step makes no hit check.
    if (wk->timer-- == 0) {
        wk->routine_no[1] = 1;
        wk->timer = 35;
        wk->rot[2] = 0;
        wk->acc[1] = 2.0f;
        wk->acc[0] = 0.01f;
        return;
    }
    if (wk->lw[2]) return; /* guarded: no more hits */
    if (wk->hit_flag & 1) {
        wk->lw[2] = 1;
        return;
    }
    field_strike(wk, o);
    hit_work_set(wk);
}
static void field_flat(Work* wk)
{
    pl_char_move(wk);
    wk->scale[0] = wk->scale[0] / 1.6666666f + 2.0f;
    // The height falls quickly from 1.12: 0.513, 0.229, 0.097, 0.035, 0.006, then the floor on the
    // sixth call. Sparks start only there, when timer is 30, and follow every five frames, each
    // pair with the next number.
    const f32 y = wk->scale[1] / 2.142857f - 0.01f;
    if (y > 0.0046666665f) {
        wk->scale[1] = y;
    } else {
        wk->scale[1] = 0.0046666665f;
        if (wk->timer % 5 == 0) {
            part_set(wk, SHL12_SPARK_R, wk->param3, false);
            part_set(wk, SHL12_SPARK_L, wk->param3, false);
            wk->param3++;
        }
    }
    if (wk->timer-- == 0) end(wk);
}
static void field_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == 0)
        field_grow(wk, o);
    else
        field_flat(wk);
    // The sphere goes when its owner is struck; the first test keeps a sphere that just ended from
    // being ended twice.
    if (!chr_obj_ended(wk) && o->struck) end(wk);
}
static void spark_init(Work* wk, PlayerWork*)
{
    const Work* s = wk->parent;
    wk->facing = static_cast<s16>(wk->lw[1]);
    wk->prio_bucket = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = s->pos[i];
    // Pair 0 starts at the centre and each later pair 80 further out. The side is a fixed screen
    // direction by kind, not turned by the facing.
    const f32 d = 80.0f * wk->param3;
    wk->pos[0] += wk->param == SHL12_SPARK_R ? d : -d;
    accs_clr(wk);
    pl_char_set(wk, PL12_SET_SHOT, PL12_SH_SPARK);
}

/* ---- flames, bursts and their parts --------------------------------------------------------- */

static void flame_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = wk->param == SHL12_FLAME_A ? 0 : 7;
    at_owner(wk, o, 120.0f);
    accs_clr(wk);
    wk->trnsl = 1.0f;
    pl_char_set(wk, PL12_SET_SHOT, wk->param == SHL12_FLAME_A ? PL12_SH_FLAME : PL12_SH_FLAME + 1);
}
static void flame_move(Work* wk, PlayerWork*)
{
    pl_char_move(wk);
    wk->trnsl -= 0.04f;
    if (wk->frame.end & 0x80) end(wk);
}
static void burst_init(Work* wk, PlayerWork* o)
{
    const bool second = wk->param == SHL12_BURST2;
    const f32* ofs = shl12_00_ofs[((second ? 4u : 0u) + wk->param2) & 7u];
    wk->prio_bucket = 0;
    wk->pos[0] = o->pos[0] + chr_fwd(o, ofs[0]);
    wk->pos[1] = o->pos[1] + ofs[1];
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    for (u8 n = 0; n < 8; n++)
        part_set(wk, second ? SHL12_BURST2_PART : SHL12_BURST_PART, n, false);
    accs_clr(wk);
    pl_char_set(wk, PL12_SET_SHOT, second ? PL12_SH_BURST2 : PL12_SH_BURST);
}
static void part_init(Work* wk, PlayerWork*)
{
    const Work* s = wk->parent;
    const bool second = wk->param == SHL12_BURST2_PART;
    wk->facing = static_cast<s16>(wk->lw[1]);
    wk->prio_bucket = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = s->pos[i];
    const f32 d = shl12_00_pos[wk->param3 & 7u];
    // The first burst's parts lie in a row along x, the second's stand in a column along y. Part 2
    // sits at +426 and part 5 at -426 on that axis.
    wk->pos[second ? 1 : 0] += d;
    accs_clr(wk);
    pl_char_set(wk, PL12_SET_SHOT, second ? PL12_SH_BURST2_PART : PL12_SH_BURST_PART);
}
static void anim_move(Work* wk, PlayerWork*)
{
    anim_end(wk);
}

/* ---- the crescent waves and their trails ---------------------------------------------------- */

enum { EW_WAIT, EW_FLY, EW_THIN, EW_FADE, EW_FADE_END };
static void wave_init(Work* wk, PlayerWork*)
{
    if (wk->parent) wk->facing = static_cast<s16>(wk->lw[1]);
    wk->prio_bucket = 0;
    wk->pos[0] += chr_obj_fwd(wk, 63.333332f);
    wk->spd[0] = chr_obj_fwd(wk, 1.6666666f);
    wk->acc[0] = -chr_obj_fwd(wk, 0.026041666f);
    wk->scale[1] = 0.01f;
    wk->spd[1] = 0.38f;
    wk->acc[1] = -0.02f;
    wk->trnsl = 1.0f;
    wk->timer = 5;
    // The order matters: the trail gets this wave's own number and its place after the step ahead.
    // Only then is param3 raised, to be the number of the next wave.
    part_set(wk, SHL12_TRAIL, wk->param3, true);
    wk->param3++;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL12_ATCK_WAVE);
    pl_char_set(wk, PL12_SET_SHOT, PL12_SH_WAVE);
}
static void wave_x(Work* wk)
{
    // Only x may move here, since spd[1] and acc[1] are the rate of scale y, which wave_y works
    // through.
    chr_motion_x(wk);
}
static void wave_y(Work* wk, bool floor)
{
    wk->scale[1] += wk->spd[1];
    if (floor && wk->scale[1] < 0.01f) wk->scale[1] = 0.01f;
    wk->spd[1] += wk->acc[1];
}
static void wave_move(Work* wk, PlayerWork*)
{
    u8* r = &wk->routine_no[1];
    switch (*r) {
    case EW_WAIT: {
        const u8 f = wk->frame.flag;
        const u8 moved = pl_char_move(wk);
        // The flag is the one read before the animation moved. The animation's end also starts the
        // flight, so a wave without the flag does not wait forever.
        if (f != 1 && !(moved & 0x80)) return;
        *r = EW_FLY;
        wk->frame.flag = 0;
        pl_se_req(wk, 76);
        return;
    }
    case EW_FLY:
        pl_char_move(wk);
        wave_x(wk);
        wave_y(wk, false);
        if (wk->timer-- >= 0) {
            hit_work_set(wk);
            return;
        }
        *r = EW_THIN;
        // The next wave is made when this one stops hitting. Counting from 0, wave 4 has param3 at
        // 5 by now and ends the row of five.
        if (wk->param3 <= 4) part_set(wk, SHL12_WAVE, wk->param3, true);
        return;
    case EW_THIN:
        pl_char_move(wk);
        // timer arrives at -2 from the flight's last test, so the narrowing begins at 0.02 a frame
        // and gains 0.02 with each one.
        wk->scale[0] -= wk->timer * 0.02f + 0.06f;
        if (wk->scale[0] < 0.01f) {
            *r = EW_FADE;
            wk->timer = 8;
            wk->scale[0] = 0.04f;
            wk->acc[1] = -0.1f;
        }
        wk->timer++;
        wave_x(wk);
        wave_y(wk, true);
        return;
    case EW_FADE:
        wk->trnsl -= 0.06f;
        if (wk->trnsl < 0.1f) wk->trnsl = 0.1f;
        wave_x(wk);
        wave_y(wk, true);
        if (wk->timer-- >= 0) return;
        *r = EW_FADE_END;
        wk->spd[1] /= 100.0f;
        wk->acc[1] /= 100.0f;
        return;
    default:
        wk->trnsl -= 0.08f;
        if (wk->trnsl < 0.1f) wk->trnsl = 0.1f;
        wave_x(wk);
        // No floor this time: held at 0.01 the height would never pass the test below, and the
        // wave would never end.
        wave_y(wk, false);
        if (wk->scale[1] >= 0.01f) return;
        wk->scale[1] = 0.01f;
        end(wk);
        return;
    }
}
static void trail_init(Work* wk, PlayerWork*)
{
    wk->facing = static_cast<s16>(wk->lw[1]);
    wk->prio_bucket = 0;
    accs_clr(wk);
    wk->spd[0] = 0.18f;
    wk->acc[0] = -0.03f;
    wk->timer = 6;
    pl_char_set(wk, PL12_SET_SHOT, PL12_SH_TRAIL);
}
static void trail_move(Work* wk, PlayerWork*)
{
    pl_char_move(wk);
    if (wk->routine_no[1] == 0) {
        wk->scale[0] += wk->spd[0];
        wk->spd[0] += wk->acc[0];
        // From 6, four calls only widen the trail and four more fade it as well. The second form
        // then starts over opaque, at full size and with much smaller rates.
        if (wk->timer > 2) {
            wk->timer--;
            return;
        }
        wk->trnsl -= 0.2f;
        if (wk->trnsl < 0.1f) wk->trnsl = 0.1f;
        if (wk->timer-- >= 0) return;
        wk->routine_no[1] = 1;
        wk->timer = 6;
        wk->trnsl = 1.0f;
        wk->scale[0] = wk->scale[1] = 1.0f;
        wk->spd[0] = 0.01f;
        wk->acc[0] = -0.0003f;
        wk->spd[1] = 0.02f;
        wk->acc[1] = -0.0003f;
        pl_char_set(wk, PL12_SET_SHOT, PL12_SH_TRAIL_GROW);
        return;
    }
    for (int i = 0; i < 2; i++) {
        wk->scale[i] += wk->spd[i];
        wk->spd[i] += wk->acc[i];
    }
    if (wk->timer-- == 0) end(wk);
}

typedef void KindFn(Work* wk, PlayerWork* o);
// Both tables are indexed by the kind, so their rows must stay in the order of the SHL12_ numbers
// and in step with each other.
static KindFn* const shl12_00_init_jmp[SHL12_KINDS] = {
    field_init, flame_init, flame_init, burst_init, part_init,  burst_init,
    part_init,  wave_init,  trail_init, spark_init, spark_init,
};
static KindFn* const shl12_00_move_jmp[SHL12_KINDS] = {
    field_move, flame_move, flame_move, anim_move, anim_move, anim_move,
    anim_move,  wave_move,  trail_move, anim_move, anim_move,
};
static void kind_none(Work* wk, PlayerWork*)
{
    end(wk);
}

/* The kind's init after the common one; a kind still alive moves in the same frame. */
static s32 kind_init(Work* wk, PlayerWork* o)
{
    // The common init runs first so that the kind's own values are written over it.
    chr_obj_init(wk);
    CHR_PICK(shl12_00_init_jmp, wk->param, kind_none)(wk, o);
    return !chr_obj_ended(wk);
}
static void kind_move(Work* wk, PlayerWork* o)
{
    CHR_PICK(shl12_00_move_jmp, wk->param, kind_none)(wk, o);
}

void shl12_00_main(Work* wk)
{
    chr_obj_run(wk, kind_init, kind_move, 0);
}
} /* namespace pl12 */
} /* namespace GAME_NS */
