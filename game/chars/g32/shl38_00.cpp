/* Character 0x38's shots of one creator, by kind: the fire, the corridor's five segments and
   its sides, the marks that follow the fighter's frames, the three strikes with their
   fragment, shot and glow, the sword hyper's dust runner, and the throws' overlay and props.
   The strikes and the props keep the owner's shot gate up while they live. All draw with the
   owner's animation data and hit with its attack records. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl38.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl38 {
/* A shot's words. */
struct ShotWords { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ f32 ofs[2];    /* from the owner (fire, mark) */
    /*0x0C*/ ChrLink link;  /* the parent shot, or the held fighter of a prop */
    /*0x14*/ u8 low;        /* the light strike passed its low point */
    /*0x15*/ u8 was_struck; /* the strike shot was struck */
    /*0x16*/ u8 pad[2];
};
static_assert(sizeof(ShotWords) == 24);

/* The corridor's x offset by strength, or by 2 in the storm. */
static const f32 shl38_00_x_tbl[3] = {-40.0f, -146.66667f, -40.0f};
/* The marks by the owner's frame marker: offset, sort byte, animation of set 25; entry 0 is
   never selected. */
struct MarkRow {
    // The offset is for facing 0; mark_move mirrors x by the owner's facing and uses y as it is.
    f32 x, y;
    s16 sort;
    u8 anim, pad;
};
static_assert(sizeof(MarkRow) == 12);
static const MarkRow shl38_00_mark_tbl[5] = {
    {0.0f, 0.0f, 0, 0, 0},          {48.333332f, 111.42857f, -1, 1, 0},
    {-68.333336f, 0.0f, -1, 2, 0},  {35.0f, 250.71428f, -1, 3, 0},
    {-35.0f, 154.28572f, -1, 7, 0},
};
/* The fire's attack by kind / 2 + strength: ground light, heavy, air light, heavy. */
static const u8 shl38_00_fire_atck[4] = {PL38_ATCK_FIRE_L, PL38_ATCK_FIRE_H, PL38_ATCK_J_FIRE_L,
                                         PL38_ATCK_J_FIRE_H};
/* Each corridor segment's rise above the one before. */
static const f32 shl38_00_corridor_y[5] = {120.0f, 255.0f, 237.85714f, 237.85714f, 237.85714f};

static ShotWords* sw(Work* wk)
{
    return chr_lw<ShotWords>(wk);
}
// Height that the strikes and props measure from. Without a fighter from chr_owner it falls back
// to the raw owner's current y, so wk->owner itself must still be valid.
static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : wk->owner->pos[1];
}
/* x of facing 0, mirrored for facing 1. */
static f32 fx(const Work* w, f32 x)
{
    return w->facing ? -x : x;
}
// Both flags are written again on each frame the shot runs, and nothing here takes them down when
// it ends. Only the strikes pass lock, which adds team_lock to the shot gate.
static void gate_keep(Work* wk, bool lock)
{
    if (u8* b = chr_owner_local(wk, LOCAL_SHOT_LIVE)) *b = 2;
    if (PlayerWork* o = chr_owner(wk); lock && o) o->team_lock = 2;
}
static void motion(Work* wk)
{
    chr_motion(wk);
}
static void end(Work* wk)
{
    chr_obj_end(wk);
}
static u8 lv(Work* wk)
{
    return chr_sw_lv(wk);
}

// The kind goes into both the object id and param, which selects the row of shl38_00_jmp; variant
// lands in param2. The result is null for a kind out of range as well as for a failed creation, so
// callers must test it.
Work* Shl38_set(PlayerWork* p, s32 kind, s32 variant)
{
    if (kind < 0 || kind >= SH_KINDS) {
        chr_index_fault("shl38_00_jmp", static_cast<u32>(kind), SH_KINDS, true);
        return nullptr;
    }
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl38_00_main, static_cast<u16>(OBJ_SHOT | kind),
                           static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

// Makes a child shot and links it to its parent. It returns the parent, not the child, even when
// creation fails, so the result says nothing about success. The object id is built from the
// parent's param, while the child's own kind goes into its param.
Work* Shl38_set2(Work* parent, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(parent->owner, parent, 1, 2, shl38_00_main,
                           static_cast<u16>(OBJ_SHOT | parent->param), static_cast<u8>(kind));
    if (!wk) return parent;
    wk->param2 = static_cast<u8>(variant);
    wk->kind = parent->kind;
    sw(wk)->kit.set = sw(parent)->kit.set;
    sw(wk)->kit.no = sw(parent)->kit.no;
    chr_link_set(&sw(wk)->link, parent);
    return parent;
}

// May give null, so each user either falls back to the owner or ends the shot.
static Work* parent_of(Work* wk)
{
    return chr_link_get(&sw(wk)->link);
}

/* ---- fire ---------------------------------------------------------------------------------- */
static void fire_place(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + sw(wk)->ofs[0];
    wk->pos[1] = o->pos[1] + sw(wk)->ofs[1];
    wk->pos[2] = o->pos[2];
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
}
static void fire_move(Work* wk)
{
    fire_place(wk);
    if (pl_char_move(wk) & 0x80) {
        end(wk);
        return;
    }
    // Once the fire has been struck it plays on to the end of its animation but offers no more
    // hits.
    if (!wk->struck) hit_work_set(wk);
}
static void fire_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = 0x02;
    wk->hit_class[1] = 0;
    const u8 air = wk->param == SH_J_FIRE;
    // Two rows for ground, then two for air: an air fire with lv 1 reads entry 2 + 1 = 3. The
    // index stays inside the table only while lv is 0 or 1.
    chr_arm(wk, shl38_00_fire_atck[air * 2 + lv(wk)]);
    sw(wk)->ofs[0] = air ? fx(wk, -26.666666f) : 0.0f;
    sw(wk)->ofs[1] = air ? 68.571426f : 0.0f;
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_FIRE_SHOT + 2 * lv(wk));
    // Running the move at once places the fire and offers its hit on the frame it is made. This
    // can already end the shot, which the main checks for after init.
    fire_move(wk);
}

/* ---- corridor ------------------------------------------------------------------------------ */
static u32 x_index(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o && o->sp_no == SP_STORM ? 2 : lv(wk);
}
static void corridor_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->sort_key = -1;
    if (pl_char_move(wk) & 0x80) {
        end(wk);
        return;
    }
    // Only the bottom segment makes the two sides, at the moment its own animation signals;
    // without the param2 test five segments could each make a pair.
    if (wk->param2 == 0 && chr_sig(wk)) {
        Shl38_set2(wk, SH_SIDE, 0);
        Shl38_set2(wk, SH_SIDE, 1);
    }
    wk->disp_on = scr_in_ck(wk) ? 1 : 0;
    // A hit_flag on the owner silences all five segments together, since each of them tests the
    // same fighter rather than its own flag.
    if (!o || !o->hit_flag) hit_work_set(wk);
}
static void corridor_init(Work* wk)
{
    // Variants above 4 count as 4, which keeps the index into shl38_00_corridor_y inside its five
    // entries.
    const u32 v = wk->param2 <= 4 ? wk->param2 : 4;
    const PlayerWork* o = chr_owner(wk);
    const u8 s = lv(wk);
    if (v == 0)
        for (s32 k = 4; k >= 1; k--) Shl38_set2(wk, SH_CORRIDOR, k);
    chr_obj_init(wk);
    // The offset is cut to whole units after mirroring: -146.66667 becomes -146 for facing 0 and
    // 146 for facing 1. side_init adds the same table value uncut.
    wk->pos[0] = wk->owner->pos[0] +
                 static_cast<f32>(static_cast<s32>(fx(wk->owner, shl38_00_x_tbl[x_index(wk)])));
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 64;
    wk->hit_class[0] = 0x03;
    wk->hit_class[1] = 0;
    chr_arm(wk, o && o->sp_no == SP_STORM ? PL38_ATCK_STORM_LAST
                : s                       ? PL38_ATCK_CORRIDOR_H
                                          : PL38_ATCK_CORRIDOR_L);
    // Segments 0 to 3 use animations 9 to 12 and the top one uses 11 again, with 8 added for the
    // heavy version. Segment 2 at strength 1 gives 11 + 8 = 19.
    pl_char_set(wk, PL38_SET_HYPER, (v == 4 ? 11 : v + 9) + 8 * s);
    // Heights add up along the chain, so the segment below must already be placed when this one
    // starts. Over the owner's y they come to 120, 375, about 612.9, 850.7 and 1088.6. Segment 0,
    // or one with no neighbour, starts from the owner.
    const Work* below = v == 0 ? wk->owner.get() : wk->prev.get();
    if (!below) below = wk->owner;
    wk->pos[1] = below->pos[1] + shl38_00_corridor_y[v];
    corridor_move(wk);
}

static void side_move(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->sort_key = -1;
    if (pl_char_move(wk) & 0x80) {
        end(wk);
        return;
    }
    // Unlike the corridor, a side goes on offering its hit whatever the owner's hit_flag says.
    hit_work_set(wk);
}
static void side_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, lv(wk) ? PL38_ATCK_SIDE_H : PL38_ATCK_SIDE_L);
    // Variant 1 is turned round, but x below is mirrored by the owner's facing, so both sides
    // stand at the same x and look opposite ways.
    if (wk->param2 == 1) wk->facing ^= 1;
    wk->pos[0] = wk->owner->pos[0] + fx(wk->owner, shl38_00_x_tbl[x_index(wk)]);
    wk->pos[1] = wk->owner->pos[1];
    pl_char_set(wk, PL38_SET_HYPER, PL38_HY_SIDE + 2 * lv(wk));
    side_move(wk);
}

/* ---- mark ---------------------------------------------------------------------------------- */
static u8 owner_marker(const Work* o)
{
    const u8* f = o->frame_ptr;
    return f ? f[0] : 0;
}
// Follows the marker in the owner's frames. Bit 0x80 ends the mark, 0 leaves it where it is
// without stepping its animation, and a changed value picks a new row. Marker 2 with facing 1, for
// example, gives an x offset of +68.33 and animation 2.
static void mark_move(Work* wk)
{
    const Work* o = wk->owner;
    const u8 m = owner_marker(o);
    if (m & 0x80) {
        end(wk);
        return;
    }
    if (m == 0) return;
    // dir remembers the last marker, so an animation starts once per change and not on each frame.
    // The offset is also mirrored only here: if the owner turns under the same marker, facing
    // follows but the offset stays.
    if (m != wk->dir) {
        wk->dir = m;
        if (const MarkRow* r = CHR_ROW_OR_NONE(shl38_00_mark_tbl, m)) {
            sw(wk)->ofs[0] = fx(o, r->x);
            sw(wk)->ofs[1] = r->y;
            wk->sort_key = static_cast<s8>(r->sort);
            pl_char_set(wk, PL38_SET_MARK, r->anim);
            wk->disp_on = 1;
        }
    }
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0] + sw(wk)->ofs[0];
    wk->pos[1] = o->pos[1] + sw(wk)->ofs[1];
    wk->prio_bucket = o->prio_bucket;
    pl_char_move(wk);
}
static void mark_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    // 0xFF can never match a marker that reaches the comparison, because values with bit 0x80 end
    // the mark first. The first marker other than 0 is therefore taken as a change.
    wk->dir = 0xFF;
    sw(wk)->ofs[0] = sw(wk)->ofs[1] = 0.0f;
    mark_move(wk);
}

/* ---- the strikes --------------------------------------------------------------------------- */
static void strike_out_set(Work* wk)
{
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = fx(wk, -6.6666665f);
    wk->spd[1] = 25.714285f;
    if (!wk->struck) hit_work_set(wk);
}
static void strike_out(Work* wk)
{
    // catch_cnt is a freeze: the strike stands still until it has counted down to 0, and only then
    // flies on.
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    motion(wk);
    if (scr_in_ck(wk))
        wk->disp_on = 1;
    else
        end(wk);
}
// Shared reaction to being struck. next must be the phase in which the caller runs strike_out,
// which is 3 for the light strike and 1 for the heavy one.
static void struck_path(Work* wk, u8 next, u8 anim)
{
    wk->routine_no[1] = next;
    pl_voice_req(wk->owner, 1);
    pl_char_set(wk, PL38_SET_CMD, anim);
    catch_hitmark_wk(wk);
    strike_out_set(wk);
}

static void strike_l_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 64;
    wk->sort_key = -8;
    chr_arm(wk, PL38_ATCK_STRIKE);
    wk->pos[1] = owner_floor(wk) + 205.71428f;
    // facing is copied before the fx calls below, which mirror by it; moving this line down would
    // send the strike off by its old facing.
    wk->facing = wk->owner->facing;
    wk->pos[0] = wk->owner->pos[0] + fx(wk, -26.666666f);
    wk->spd[0] = fx(wk, -6.6666665f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = 0.0f;
    wk->acc[1] = -0.8035714f;
    wk->timer = 2;
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_L);
    pl_shadow_set(wk);
}
// Phase 0 waits for the animation's signal, 1 drops, 2 stands on the floor and 3 flies out. Being
// struck in phase 1 or 2 jumps straight to 3.
static void strike_l_move(Work* wk)
{
    const f32 floor = owner_floor(wk);
    switch (wk->routine_no[1]) {
    case 0:
        pl_char_move(wk);
        if (!chr_sig(wk)) return;
        wk->routine_no[2] = 0;
        wk->routine_no[1] = 1;
        motion(wk);
        Shl38_set2(wk, SH_STRIKE_PIECE, 0);
        pl_voice_req(wk->owner, 27);
        return;
    case 1:
        if (wk->struck) {
            struck_path(wk, 3, PL38_CMD_STRUCK_L);
            return;
        }
        if (wk->catch_cnt) {
            wk->catch_cnt--;
            pl_frame_jump(wk);
            return;
        }
        // timer holds the re-arms left. It starts at 2, so with the arming in init the strike is
        // armed three times at most during its drop.
        if (wk->hit_flag && wk->timer > 0) {
            wk->timer--;
            chr_arm(wk, PL38_ATCK_STRIKE);
        }
        pl_char_move(wk);
        motion(wk);
        // routine_no[2] is a latch cleared in phase 0. It makes the change of animation and the
        // sound happen once, although the strike stays under this height for the rest of the drop.
        if (!wk->routine_no[2] && wk->pos[1] < floor + 154.28571f) {
            wk->routine_no[2] = 1;
            pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_L_LOW);
            pl_se_req(wk->owner, 26);
        }
        if (wk->pos[1] < floor) {
            wk->routine_no[1] = 2;
            pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_L_LAND);
        }
        hit_work_set(wk);
        return;
    case 2: {
        if (wk->struck) {
            struck_path(wk, 3, PL38_CMD_STRUCK_L);
            return;
        }
        const u8 moved = pl_char_move(wk);
        if (chr_wait_flag(wk, moved)) {
            wk->routine_no[1] = 3;
            strike_out_set(wk);
            return;
        }
        hit_work_set(wk);
        return;
    }
    default:
        strike_out(wk);
        return;
    }
}

static void strike_h_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->box_top = 128;
    wk->box_bottom = 0;
    wk->box_front = wk->box_back = 64;
    wk->sort_key = -8;
    chr_arm(wk, PL38_ATCK_STRIKE + 1);
    wk->pos[1] = owner_floor(wk) + 274.28571f;
    // It enters from outside the screen: from the left edge when facing is set, from the right
    // otherwise, moving toward the far side.
    if (wk->facing) {
        wk->pos[0] = scr_work.left - 106.666664f;
        wk->spd[0] = 16.666666f;
    } else {
        wk->pos[0] = scr_work.right + 106.666664f;
        wk->spd[0] = -16.666666f;
    }
    wk->acc[0] = 0.0f;
    // A dip and climb: the upward acceleration of 0.5357143 cancels the -15 after 28 steps, and
    // from then on the strike rises.
    wk->spd[1] = -15.0f;
    wk->acc[1] = 0.5357143f;
    wk->timer = 2;
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_H);
    pl_shadow_set(wk);
}
static void strike_h_move(Work* wk)
{
    if (wk->routine_no[1]) {
        strike_out(wk);
        return;
    }
    if (wk->struck) {
        struck_path(wk, 1, PL38_CMD_STRUCK_H);
        return;
    }
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    pl_char_move(wk);
    motion(wk);
    // The frame's trigger value is itself the attack to arm. It is used only after a hit and then
    // cleared, so one trigger gives one re-arm, and timer limits these to two.
    if (wk->timer > 0 && wk->frame.trigger && wk->hit_flag) {
        wk->timer--;
        chr_arm(wk, wk->frame.trigger);
        wk->frame.trigger = 0;
    }
    const f32 m = 106.666664f;
    // Only the far edge in the direction of travel counts. The strike starts 106.67 outside the
    // near edge, so a plain on-screen test would end it before it came in.
    if ((wk->spd[0] < 0.0f && wk->pos[0] < scr_work.left - m) ||
        (wk->spd[0] > 0.0f && wk->pos[0] > scr_work.right + m)) {
        end(wk);
        return;
    }
    hit_work_set(wk);
}

// Phases of the third strike. SX_HIT, SX_SHOT_HIT and SX_SHOT_MISS are not entered by
// strike_x_move itself but written into its routine_no[1] by the strike shot. SX_OUT and SX_OUT2
// have no case of their own and share the default exit flight.
enum {
    SX_IN,
    SX_LAND,
    SX_SHOT,
    SX_WAIT,
    SX_OUT,
    SX_HIT,
    SX_SHOT_HIT,
    SX_SHOT_MISS,
    SX_END,
    SX_OUT2,
};
static void strike_x_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = 0;
    wk->hit_class[1] = 0x44;
    wk->box_top = 128;
    wk->box_bottom = 0;
    wk->box_front = wk->box_back = 64;
    wk->sort_key = -8;
    chr_arm(wk, PL38_ATCK_STRIKE + 2);
    wk->pos[1] = owner_floor(wk) + 548.5714f;
    if (wk->facing) {
        wk->pos[0] = scr_work.left - 53.333332f;
        wk->spd[0] = 10.0f;
    } else {
        wk->pos[0] = scr_work.right + 53.333332f;
        wk->spd[0] = -10.0f;
    }
    wk->acc[0] = wk->acc[1] = 0.0f;
    // The drop of 548.5714 takes 16 steps at this speed, while x moves 160; from 53.33 outside the
    // edge that brings it about 106.67 inside.
    wk->spd[1] = -34.285713f;
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_X);
    pl_shadow_set(wk);
}
// Common exit for a strike that was struck on the way in or on landing, for a wait that ran out,
// and for a shot that left the screen without touching anything.
static void strike_x_hit(Work* wk)
{
    wk->routine_no[1] = SX_OUT;
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_X_OUT);
    strike_out_set(wk);
}
static void strike_x_move(Work* wk)
{
    const f32 floor = owner_floor(wk);
    switch (wk->routine_no[1]) {
    case SX_IN:
        if (wk->struck) {
            strike_x_hit(wk);
            return;
        }
        motion(wk);
        if (wk->pos[1] < floor) {
            wk->routine_no[1] = SX_LAND;
            wk->pos[1] = floor;
            pl_char_move(wk);
            pl_se_req(wk->owner, 52);
        }
        hit_work_set(wk);
        return;
    case SX_LAND:
        if (wk->struck) {
            strike_x_hit(wk);
            return;
        }
        if (pl_char_move(wk) & 0x80) {
            wk->routine_no[1] = SX_SHOT;
            wk->hit_class[1] = 0;
            pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_X_LAND);
        }
        hit_work_set(wk);
        return;
    case SX_SHOT:
        if (!chr_wait_flag(wk, pl_char_move(wk))) return;
        wk->routine_no[1] = SX_WAIT;
        wk->timer = 180;
        pl_se_req(wk->owner, 75);
        Shl38_set2(wk, SH_STRIKE_SHOT, 0);
        return;
    case SX_WAIT:
        pl_char_move(wk);
        // The shot normally ends this wait by changing the phase. If it does not, the strike
        // leaves by itself on the 181st call, since 180 is counted down to -1.
        if (--wk->timer >= 0) return;
        strike_x_hit(wk);
        return;
    case SX_HIT:
        strike_x_hit(wk);
        return;
    case SX_SHOT_HIT:
    case SX_SHOT_MISS: {
        // The result must be read before routine_no[1] is overwritten, as the phase number is the
        // only place the shot left it.
        const bool hit = wk->routine_no[1] == SX_SHOT_HIT;
        wk->routine_no[1] = SX_END;
        pl_char_set(wk, PL38_SET_SPEC, hit ? PL38_SP_STRIKE_X_HIT : PL38_SP_STRIKE_X_MISS);
        return;
    }
    case SX_END:
        if (chr_wait_flag(wk, pl_char_move(wk))) {
            wk->routine_no[1] = SX_OUT2;
            strike_out_set(wk);
            return;
        }
        if (!wk->struck) hit_work_set(wk);
        return;
    default:
        motion(wk);
        if (scr_in_ck(wk))
            wk->disp_on = 1;
        else
            end(wk);
        return;
    }
}

/* The third strike's shot: out from its parent until it meets something or leaves the
   screen; a hit flies it back to the parent, and the parent, if it still lives, learns
   whether the point opponent was hit clean. */
static void strike_shot_init(Work* wk)
{
    Work* par = parent_of(wk);
    chr_obj_init(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->box_top = 48;
    wk->box_bottom = 16;
    wk->box_front = 48;
    wk->box_back = 112;
    wk->sort_key = -16;
    chr_arm(wk, PL38_ATCK_STRIKE + 2);
    // With the parent gone the shot starts from the owner instead, so it still gets a valid place
    // and facing.
    const Work* at = par ? par : wk->owner.get();
    wk->facing = at->facing;
    wk->pos[1] = at->pos[1] + 137.14285f;
    wk->pos[0] = at->pos[0] + fx(wk, -40.0f);
    wk->spd[0] = fx(wk, -6.6666665f);
    wk->acc[0] = fx(wk, -0.41666666f);
    wk->spd[1] = wk->acc[1] = 0.0f;
    sw(wk)->was_struck = 0;
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_SHOT);
    // The glow lives only while its parent shows the flying animation, so that animation is set
    // before the glow is made.
    Shl38_set2(wk, SH_GLOW, 0);
    pl_voice_req(wk->owner, 25);
}
// Phase 0 flies out until the shot hits, is struck or leaves the screen sideways; phase 1 flies
// back and reports to the parent at the end.
static void strike_shot_move(Work* wk)
{
    Work* par = parent_of(wk);
    if (wk->routine_no[1] == 0) {
        if (!wk->hit_flag && !wk->struck) {
            pl_char_move(wk);
            motion(wk);
            if (scr_in_x_ck(wk)) {
                hit_work_set(wk);
                return;
            }
            // Frees the parent from its long wait when the shot met nothing. The test for SX_WAIT
            // keeps this from pulling a parent out of some other phase.
            if (par && par->routine_no[1] == SX_WAIT) par->routine_no[1] = SX_HIT;
            end(wk);
            return;
        }
        // Kept now because the verdict falls only at the end of the flight back, when it must
        // still be known what turned the shot round.
        sw(wk)->was_struck = wk->struck ? 1 : 0;
        wk->routine_no[1] = 1;
        wk->timer = 62;
        pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_SHOT_HIT);
        wk->spd[1] = 17.142857f;
        wk->acc[1] = -0.5357143f;
        const f32 home = par ? par->pos[0] + (par->facing ? 13.333333f : -13.333333f) : wk->pos[0];
        // Rising at 17.142857 against 0.5357143, the arc needs 64 steps to come back to its
        // starting height, so the gap to the parent is spread over 64 as well. The flight stops
        // after 62 steps: a gap of 128 gives 2 per step and 124 covered.
        wk->spd[0] = (home - wk->pos[0]) / 64.0f;
        wk->acc[0] = 0.0f;
        const f32 at[3] = {wk->pos[0] + (wk->facing ? 53.333332f : -53.333332f), wk->pos[1],
                           wk->pos[2]};
        burst_set(wk->owner, at, 1, 249);
        pl_se_req(wk->owner, 73);
        return;
    }
    pl_char_move(wk);
    motion(wk);
    if (wk->timer > 1) {
        wk->timer--;
        return;
    }
    if (par) {
        const PlayerWork* o = chr_owner(wk);
        const HitWork* h = hit_w(wk);
        // Clean means that the shot was not struck, that its hit_flag is set without bit 0x01, and
        // that the one hit is the owner's current opponent. Anything else, a missing owner or hit
        // record included, is reported as a miss.
        const bool clean = !sw(wk)->was_struck && wk->hit_flag && !(wk->hit_flag & 0x01) && o &&
                           h && o->opp && h->hit_wk.get() == o->opp.get();
        par->routine_no[1] = clean ? SX_SHOT_HIT : SX_SHOT_MISS;
    }
    end(wk);
}

/* The light strike's fragment: it flies off, stops, then blinks out. */
static void piece_init(Work* wk)
{
    Work* par = parent_of(wk);
    chr_obj_init(wk);
    const Work* at = par ? par : wk->owner.get();
    wk->pos[1] = at->pos[1] - 53.57143f;
    wk->pos[0] = at->pos[0] + fx(wk, 76.666664f);
    wk->spd[0] = fx(wk, 6.6666665f);
    wk->acc[0] = fx(wk, -0.41666666f);
    wk->spd[1] = 4.285714f;
    wk->acc[1] = -0.5357143f;
    wk->timer = 40;
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_L_PIECE);
}
// Slows the fragment until its speed turns over, then holds its x while it goes on falling. It
// ends on the 41st call.
static void piece_move(Work* wk)
{
    pl_char_move(wk);
    const s32 before = static_cast<s32>(wk->spd[0]);
    motion(wk);
    const s32 now = static_cast<s32>(wk->spd[0]);
    // The signs are compared on whole numbers, so speeds between -1 and 1 count as 0. Starting at
    // 6.67 the stop comes on step 19, at -1.25; starting at -6.67 it comes on step 14, at -0.83.
    if ((before < 0) != (now < 0)) wk->spd[0] = wk->acc[0] = 0.0f;
    if (--wk->timer < 0) {
        end(wk);
        return;
    }
    // timer drops below 30 on the 11th call, and from then on the piece shows on every other
    // system frame.
    if (wk->timer < 30) wk->disp_on = (Sys->frame_cnt & 1) ? 0 : 1;
}

/* The dust runner: unseen, it lays a puff every third frame along the floor. */
static void dust_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->pos[1] = owner_floor(wk);
    wk->pos[0] = wk->owner->pos[0] + fx(wk->owner, -186.66667f);
    wk->spd[0] = fx(wk->owner, -73.333336f);
    wk->acc[0] = wk->spd[1] = wk->acc[1] = 0.0f;
    wk->timer = 0;
    // timer2 is the reload value. With timer at 0 the first move lays a puff at once; each reload
    // of 2 then takes three calls to pass below 0, which puts the puffs 220 units apart.
    wk->timer2 = 2;
    wk->box_top = wk->box_bottom = 0;
    wk->box_front = wk->box_back = 48;
}
static void dust_move(Work* wk)
{
    motion(wk);
    if (!scr_in_x_ck(wk)) {
        end(wk);
        return;
    }
    if (--wk->timer < 0) {
        wk->timer = wk->timer2;
        const f32 at[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
        land_dust_set(at, -1);
    }
}

// Stands in both the init and move columns for kinds 11 to 13, so such a shot ends on its first
// run.
static void gone_init(Work* wk)
{
    end(wk);
}

/* The strike shot's glow, on its parent while the parent flies out. */
static void glow_init(Work* wk)
{
    chr_obj_init(wk);
    pl_char_set(wk, PL38_SET_SPEC, PL38_SP_STRIKE_GLOW);
}
// Copies place and draw order from the strike shot. It ends when the link is empty, when the
// parent is past phase 1, or as soon as the parent changes to its hit animation.
static void glow_move(Work* wk)
{
    const Work* par = parent_of(wk);
    if (!par || par->routine_no[0] > 1 || par->anim_set != PL38_SET_SPEC ||
        par->anim_no != PL38_SP_STRIKE_SHOT) {
        end(wk);
        return;
    }
    wk->pos[0] = par->pos[0];
    wk->pos[1] = par->pos[1];
    wk->prio_bucket = par->prio_bucket;
    wk->sort_key = par->sort_key;
    pl_char_move(wk);
}

/* The throw's overlay, while the thrower's frames hold it. */
static void throw_init(Work* wk)
{
    chr_obj_init(wk);
    pl_char_set(wk, PL38_SET_THROW, PL38_TH_OVERLAY);
}
// Needs three things of the thrower on each frame: phase 1, the same animation and a hold value of
// 1. Losing one ends the overlay. It draws in the held fighter's bucket when there is one,
// otherwise in the thrower's.
static void throw_move(Work* wk)
{
    const Work* o = wk->owner;
    if (o->routine_no[1] != 1 || !chr_obj_same_anim(wk) || o->frame.hold[0] != 1) {
        end(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    const Work* v = o->catch_partner;
    wk->prio_bucket = v ? v->prio_bucket : o->prio_bucket;
    wk->sort_key = 8;
}

/* ---- the throw props ----------------------------------------------------------------------- */
static PlayerWork* held(Work* wk)
{
    return chr_fighter(chr_link_get(&sw(wk)->link));
}
// Shared entry of the two falling props. It starts at a fixed height, not one above the floor:
// with the floor at 0, step 18 at -60 is the first below it, and by then x has drifted from 160 to
// 100 in front of the owner.
static void prop_in_set(Work* wk, u8 box_front, u8 anim)
{
    chr_obj_init(wk);
    if (Work* v = wk->owner->catch_partner) chr_link_set(&sw(wk)->link, v);
    wk->sort_key = 8;
    wk->box_top = 128;
    wk->box_bottom = 0;
    wk->box_front = box_front;
    wk->box_back = 64;
    wk->pos[1] = 1028.5714f;
    wk->pos[0] = wk->owner->pos[0] + fx(wk, 160.0f);
    wk->spd[0] = fx(wk, -3.3333333f);
    wk->spd[1] = -60.0f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    pl_char_set(wk, PL38_SET_CMD, anim);
}
// Reverses the entry speeds and always goes to phase 2, so a prop that uses it must run prop_out
// in that phase.
static void prop_leave(Work* wk, u8 anim)
{
    wk->routine_no[1] = 2;
    pl_char_set(wk, PL38_SET_CMD, anim);
    wk->spd[1] = 60.0f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = fx(wk, 3.3333333f);
}
static void prop_out(Work* wk)
{
    motion(wk);
    if (!scr_in_ck(wk)) end(wk);
}
/* The prop's drop to the owner's floor: 1 once it landed. */
static bool prop_drop(Work* wk, u8 anim, s32 voice)
{
    motion(wk);
    if (!(wk->pos[1] < owner_floor(wk))) return false;
    wk->routine_no[1] = 1;
    wk->pos[1] = wk->owner->pos[1];
    chr_speeds_clr(wk);
    pl_char_set(wk, PL38_SET_CMD, anim);
    pl_voice_req(wk->owner, voice);
    return true;
}

static void catch_h_init(Work* wk)
{
    prop_in_set(wk, 64, PL38_CMD_PROP_H_IN);
}
// Phase 0 drops, 1 waits under the throw, 2 leaves and 3 shoots up at the held fighter.
static void catch_h_move(Work* wk)
{
    PlayerWork* v = held(wk);
    switch (wk->routine_no[1]) {
    case 0:
        prop_drop(wk, PL38_CMD_PROP_H_LAND, 26);
        return;
    case 1:
        // If the held fighter is gone or no longer in phase 2, the throw is off and the prop
        // leaves, making its first move on this same frame.
        if (!v || v->routine_no[1] != 2) {
            prop_leave(wk, PL38_CMD_PROP_H_IN);
            prop_out(wk);
            return;
        }
        // The rise waits until the fighter has a throw_kind and is at least 274.29 high; the prop
        // then takes over the fighter's x to come up right beneath.
        if (!v->throw_kind || v->pos[1] < 274.28571f) return;
        wk->routine_no[1] = 3;
        wk->pos[0] = v->pos[0];
        wk->hit_class[0] = 0x44;
        wk->hit_class[1] = 0;
        chr_arm(wk, PL38_ATCK_PROP_H);
        wk->timer = 2;
        wk->spd[1] = 25.714285f;
        wk->spd[0] = -0.052083332f;
        pl_char_set(wk, PL38_SET_CMD, PL38_CMD_PROP_H_UP);
        return;
    case 2:
        prop_out(wk);
        return;
    default:
        if (wk->catch_cnt) {
            wk->catch_cnt--;
            return;
        }
        motion(wk);
        pl_char_move(wk);
        if (wk->hit_flag && wk->timer > 0) {
            wk->timer--;
            chr_arm(wk, PL38_ATCK_PROP_H);
        }
        // Hits are offered only below the top of the screen; reaching it ends the prop.
        if (wk->pos[1] < scr_work.top)
            hit_work_set(wk);
        else
            end(wk);
        return;
    }
}

static void catch_x_init(Work* wk)
{
    prop_in_set(wk, 96, PL38_CMD_PROP_X_IN);
    pl_shadow_set(wk);
}
// Phases 0 to 2 work as in catch_h_move. Phase 3 waits for the thrower to come down, 4 holds while
// the shot plays, and 5 finishes the animation before going to 2 to leave.
static void catch_x_move(Work* wk)
{
    PlayerWork* v = held(wk);
    const PlayerWork* o = chr_owner(wk);
    switch (wk->routine_no[1]) {
    case 0:
        prop_drop(wk, PL38_CMD_PROP_X_LAND, 25);
        return;
    case 1:
        if (!v || v->routine_no[1] != 2) {
            prop_leave(wk, PL38_CMD_PROP_X_IN);
            prop_out(wk);
            return;
        }
        if (!v->throw_kind || v->pos[1] < 411.42856f) return;
        wk->routine_no[1] = 3;
        pl_char_set(wk, PL38_SET_CMD, PL38_CMD_PROP_X_RISE);
        return;
    case 2:
        prop_out(wk);
        return;
    case 3:
        pl_char_move(wk);
        // Holds the shot back while the thrower is 205.71 or more above the floor. Without an
        // owner the test does not hold it, so the prop cannot get stuck here.
        if (o && o->pos[1] - o->floor_y >= 205.71428f) return;
        wk->routine_no[1] = 4;
        wk->timer = 60;
        pl_se_req(wk->owner, 75);
        Shl38_set2(wk, SH_CATCH_X_SHOT, 0);
        return;
    case 4:
        pl_char_move(wk);
        if (--wk->timer >= 0) return;
        wk->routine_no[1] = 5;
        // Leaving the rise animation also ends the child shot, which checks its parent for exactly
        // that animation.
        pl_char_set(wk, PL38_SET_CMD, PL38_CMD_PROP_X_END);
        return;
    default:
        if (pl_char_move(wk) & 0x80) prop_leave(wk, PL38_CMD_PROP_X_IN);
        return;
    }
}

static void catch_l_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = 8;
    wk->box_top = 80;
    wk->box_bottom = 0;
    wk->box_front = 80;
    wk->box_back = 48;
    wk->pos[1] = owner_floor(wk);
    wk->pos[0] = wk->owner->pos[0] + fx(wk, -133.33333f);
    chr_speeds_clr(wk);
    pl_shadow_set(wk);
    pl_char_set(wk, PL38_SET_CMD, PL38_CMD_PROP_L_IN);
}
// This prop starts on the floor and plays its animation to the end, then turns round and flies up
// and out; the flight itself begins on the next call.
static void catch_l_move(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = 1;
        wk->facing ^= 1;
        wk->spd[0] = 3.3333333f;
        wk->spd[1] = 60.0f;
        pl_char_set(wk, PL38_SET_CMD, PL38_CMD_PROP_L_OUT);
        return;
    }
    prop_out(wk);
}

static void catch_x_shot_init(Work* wk)
{
    chr_obj_init(wk);
    pl_char_set(wk, PL38_SET_CMD, PL38_CMD_PROP_X_SHOT);
}
// Lives only while its parent prop shows the rise animation, and sits on the parent's position; it
// also ends when its own animation is over.
static void catch_x_shot_move(Work* wk)
{
    const Work* par = parent_of(wk);
    if (!par || par->anim_set != PL38_SET_CMD || par->anim_no != PL38_CMD_PROP_X_RISE) {
        end(wk);
        return;
    }
    wk->pos[0] = par->pos[0];
    wk->pos[1] = par->pos[1];
    wk->prio_bucket = 0;
    if (pl_char_move(wk) & 0x80) end(wk);
}

/* ---- the kind table ------------------------------------------------------------------------ */
enum { PRE_NONE, PRE_ANIM, PRE_STRIKE, PRE_GATE, PRE_GATE_BUCKET };
struct ShotKind {
    WorkFn* init;
    WorkFn* move;
    u8 pre; /* what the kind's main does before its phase */
};
// The main indexes this with param, so the rows must stay in the order of the SH_ kinds.
static const ShotKind shl38_00_jmp[SH_KINDS] = {
    {fire_init, fire_move, PRE_ANIM},                 /*  0 */
    {corridor_init, corridor_move, PRE_ANIM},         /*  1 */
    {side_init, side_move, PRE_ANIM},                 /*  2 */
    {mark_init, mark_move, PRE_ANIM},                 /*  3 */
    {fire_init, fire_move, PRE_ANIM},                 /*  4 */
    {strike_l_init, strike_l_move, PRE_STRIKE},       /*  5 */
    {strike_h_init, strike_h_move, PRE_STRIKE},       /*  6 */
    {strike_x_init, strike_x_move, PRE_STRIKE},       /*  7 */
    {piece_init, piece_move, PRE_NONE},               /*  8 */
    {strike_shot_init, strike_shot_move, PRE_NONE},   /*  9 */
    {dust_init, dust_move, PRE_NONE},                 /* 10 */
    {gone_init, gone_init, PRE_NONE},                 /* 11 */
    {gone_init, gone_init, PRE_NONE},                 /* 12 */
    {gone_init, gone_init, PRE_NONE},                 /* 13 */
    {glow_init, glow_move, PRE_NONE},                 /* 14 */
    {throw_init, throw_move, PRE_NONE},               /* 15 */
    {catch_h_init, catch_h_move, PRE_GATE},           /* 16 */
    {catch_x_init, catch_x_move, PRE_GATE_BUCKET},    /* 17 */
    {catch_l_init, catch_l_move, PRE_GATE_BUCKET},    /* 18 */
    {fire_init, fire_move, PRE_ANIM},                 /* 19: made by no one */
    {fire_init, fire_move, PRE_ANIM},                 /* 20: made by no one */
    {catch_x_shot_init, catch_x_shot_move, PRE_NONE}, /* 21 */
    {fire_init, fire_move, PRE_ANIM},                 /* 22: made by no one */
};

void shl38_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    // A param out of range falls back to row 0, the fire, so the table is never read past its end.
    const ShotKind& k = shl38_00_jmp[wk->param < SH_KINDS ? wk->param : 0];
    switch (k.pre) {
    case PRE_ANIM:
        // The kinds marked PRE_ANIM are tied to the owner's animation: once it no longer matches
        // they end here, before init or move can run.
        if (!chr_obj_same_anim(wk)) {
            end(wk);
            return;
        }
        break;
    case PRE_STRIKE:
        gate_keep(wk, true);
        break;
    case PRE_GATE:
        gate_keep(wk, false);
        break;
    case PRE_GATE_BUCKET:
        gate_keep(wk, false);
        wk->prio_bucket = wk->owner->prio_bucket;
        break;
    default:
        break;
    }
    if (wk->routine_no[0] == 0) {
        k.init(wk);
        // Some inits run their move at once and may end the shot. Phase 1 is set only if that did
        // not happen, so the state left by end() is not overwritten.
        if (!chr_obj_ended(wk)) wk->routine_no[0] = 1;
        return;
    }
    k.move(wk);
}
} /* namespace pl38 */
} /* namespace GAME_NS */
