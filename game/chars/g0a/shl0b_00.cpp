/* Character 0x0B's shield: one object for the round on list 2. In hand it follows its owner's
   frames (their frame key picks a shield frame record of the character data), raised for a
   charge or a win pose; away it flies by the throw its owner asked for, rebounds, lies on the
   ground, drops back from above the screen and returns to the hand when it touches its
   owner. The owner talks to it through the request bytes of its local area. */
#include "game/am_load.h"
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0b.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_blk.h"
#include "game/pl_dat.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0b {
/* The shield's own words. */
struct Shield { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s16 ofs_x, ofs_y; /* the record's offsets, design units */
    /*0x08*/ u16 key;          /* the frame key taken, KEY_NONE none */
    /*0x0A*/ u8 blink;         /* 0xFF while it blinks back */
    /*0x0B*/ u8 blink_cnt;
    /*0x0C*/ s8 sort;
    /*0x0D*/ u8 land[2]; /* cleared when it lands */
    /*0x0F*/ u8 pad;
    /*0x10*/ u16 hop_key; /* the owner's key the hop keeps away from */
    /*0x12*/ u16 pad2;
};
static_assert(sizeof(Shield) == 20 && offsetof(Shield, key) == 8 && offsetof(Shield, blink) == 10);
// Outside the keys the frames are expected to use, so storing it in Shield::key makes frame_set
// see a change and read the record again.
enum : u16 { KEY_NONE = 0xFFFF };
enum { ST_HAND = 0, ST_AWAY = 1 };
enum { HAND, CHARGE, WIN };
// These kinds and the away list below share one byte: 0 is HAND while the state is ST_HAND but
// GROUND while it is ST_AWAY, so sub() means nothing without state().
enum {
    GROUND,
    SLASH_FWD,
    SLASH_UP,
    SLASH_LOW,
    JSLASH_FWD,
    JSLASH_UP,
    JSLASH_DOWN,
    REBOUND,
    APPEAR,
    DROP,
    HOP,
    LOST,
    AWAY_SUBS
};
enum { SH_SET = PL0B_SET_SHIELD, SH_REC_SET = PL0B_SET_SHIELD_REC };
// Design units already scaled to world units: 16 * 2.142857, 32 * 1.6666666 and 64 * 2.142857.
constexpr f32 CATCH_Y = 34.2857132f, SIDE_MARGIN = 53.3333321f, BLINK_Y = 137.142853f;

static Shield* sw(Work* wk)
{
    return chr_lw<Shield>(wk);
}
static u8& state(Work* wk)
{
    return wk->wb[0];
}
static u8& sub(Work* wk)
{
    return wk->wb[1];
}

/* ---- the shield frame records -------------------------------------------------------------
   A block of the owner's character file, 16 bytes each, as the load found it. No block, no
   records. */

const ShieldRec* shield_rec(const PlayerWork* o, u32 key)
{
    const u32 slot = o->load_slot;
    if (slot >= PL_MAX || pl_data_size[slot] == 0) return nullptr;
    const u32 at = pl_blk_tbl[slot].adrs[PLDAT_SHIELD];
    if (at == 0) return nullptr;
    // Whole records only: a 40-byte block gives n = 2, so keys 0 and 1 pass and key 2 is reported
    // and answered with a null.
    const u32 n = pl_blk_tbl[slot].len[PLDAT_SHIELD] / sizeof(ShieldRec);
    if (key >= n) {
        chr_index_fault("shield frame records", key, n, false);
        return nullptr;
    }
    return CADDR(const ShieldRec, at + key * sizeof(ShieldRec));
}
u16 owner_key(const Work* o)
{
    // Low byte first: hold bytes 0x12 and 0x01 give key 0x0112. The u8 casts keep a negative hold
    // byte from sign-extending over the other one.
    return static_cast<u16>(static_cast<u8>(o->frame.hold[0]) | static_cast<u8>(o->frame.hold[1])
                                                                    << 8);
}

/* The placement of an offset (design units) about the owner's rotation pivot. */
void shield_place(Work* wk, const Work* o, s32 ofs_x, s32 ofs_y)
{
    // Each offset is scaled and cut to a whole number before the turn: 10 across becomes 16, 10 up
    // or down becomes 21. The mirroring reads the shield's own facing, so follow_owner has to run
    // first.
    f32 x = static_cast<f32>(static_cast<s32>(ofs_x * 1.6666666f));
    if (wk->facing & 1) x = -x;
    const f32 y = static_cast<f32>(static_cast<s32>(-ofs_y * 2.142857f));
    const s32 r = o->rot[2];
    const f32 px = o->spr_ofs[0], py = o->spr_ofs[1];
    const f32 c = nlCos(r), s = nlSin(r);
    // The pivot sits at (-px, -2 * py) from the owner's position; the offset is turned about it
    // and the pivot taken off again. With no rotation c = 1 and s = 0, and the result is just x
    // and y.
    const f32 dx = static_cast<f32>(static_cast<s32>((x + px) * c + (y + 2 * py) * s - px));
    const f32 dy = static_cast<f32>(static_cast<s32>(-(x + px) * s + (y + 2 * py) * c - 2 * py));
    wk->pos[0] = o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + dy;
}

static void disp_ck(Work* wk)
{
    if (!scr_in_x_ck(wk)) {
        wk->disp_on = 0;
        return;
    }
    Shield* s = sw(wk);
    // Shown on even counts and hidden on odd ones while blinking. Otherwise this turns the display
    // on, so a caller that wants the shield kept hidden must not call it.
    wk->disp_on = s->blink ? !(s->blink_cnt & 1) : 1;
}

static void follow_owner(Work* wk, const Work* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    wk->rot[2] = o->rot[2];
}

/* The in-hand placement by the owner's frame key; a key past the records hides it. */
static void frame_set(Work* wk, const PlayerWork* o)
{
    Shield* s = sw(wk);
    follow_owner(wk, o);
    const u16 key = owner_key(o);
    // Key 0 means the owner's frame shows no shield. Forgetting the stored key makes the next
    // usable key load its record afresh, even if it is the same one as before.
    if (key == 0) {
        wk->disp_on = 0;
        s->key = KEY_NONE;
        return;
    }
    const ShieldRec* r = shield_rec(o, key);
    if (!r) {
        wk->disp_on = 0;
        s->key = KEY_NONE;
        return;
    }
    wk->disp_on = 1;
    // The record is read and the character set only when the key changes; the placement below runs
    // every frame, because the owner moves and turns under an unchanged key.
    if (key != s->key) {
        s->key = key;
        s->ofs_x = r->x;
        s->ofs_y = r->y;
        s->sort = r->sort;
        chr_char_set2(wk, SH_REC_SET, r->no, r->frame);
    }
    wk->sort_key = s->sort;
    shield_place(wk, o, s->ofs_x, s->ofs_y);
    disp_ck(wk);
}

static void restart(Work* wk, Local* l)
{
    // In hand the kind always falls back to HAND. State and kind are then copied to the request
    // bytes, so the next shl0b_00_move finds no difference and does not take the shield's own
    // change for an order from the owner. Clearing routine_no[1] makes the new away kind run its
    // set-up.
    if (state(wk) == ST_HAND) sub(wk) = HAND;
    l->shield_req_state = state(wk);
    l->shield_req_kind = sub(wk);
    wk->routine_no[1] = 0;
}
static void go(Work* wk, Local* l, u8 st, u8 sb)
{
    state(wk) = st;
    sub(wk) = sb;
    restart(wk, l);
}

/* Back in the hand once its box touches the owner's body. */
static void catch_ck(Work* wk, PlayerWork* o, Local* l)
{
    const HitBoxSet* a = reinterpret_cast<const HitBoxSet*>(wk->hit_ptr.get());
    const HitBoxSet* b = reinterpret_cast<const HitBoxSet*>(o->hit_ptr.get());
    // Box numbers of zero or below mean no box. The shield's first attack box is what reaches for
    // the owner's four body boxes, so a shield frame without one cannot be caught.
    if (!a || !b || a->atck1 <= 0) return;
    for (int k = 0; k < 4; k++) {
        if (b->body[k] <= 0) continue;
        if (!box_ck(wk, o, static_cast<u32>(a->atck1), static_cast<u32>(b->body[k]))) continue;
        // Changes state and kind under the caller. Code that goes on after catch_ck must test them
        // again, as the GROUND case does.
        go(wk, l, ST_HAND, HAND);
        pl_voice_req(wk, 31);
        return;
    }
}

/* The camera's edges and the owner's floor: bit 0 x clamped, bit 1 y. */
static u32 scr_ck(Work* wk, const PlayerWork* o)
{
    // The comparisons are strict, so a shield exactly on an edge gives 0. A corner gives 3;
    // throw_move only asks whether the result is non-zero.
    u32 bits = 0;
    if (wk->pos[0] < scr_work.left) wk->pos[0] = scr_work.left, bits |= 1;
    if (wk->pos[0] > scr_work.right) wk->pos[0] = scr_work.right, bits |= 1;
    if (wk->pos[1] < o->floor_y) wk->pos[1] = o->floor_y, bits |= 2;
    if (wk->pos[1] > scr_work.top) wk->pos[1] = scr_work.top, bits |= 2;
    return bits;
}
static void stage_ck(Work* wk)
{
    // Uses the limit_ fields, not the left and right edges that scr_ck clamps to, and stops
    // SIDE_MARGIN inside them.
    const f32 lo = scr_work.limit_left + SIDE_MARGIN, hi = scr_work.limit_right - SIDE_MARGIN;
    if (wk->pos[0] < lo) wk->pos[0] = lo;
    if (wk->pos[0] > hi) wk->pos[0] = hi;
}

/* ---- in hand ----------------------------------------------------------------------------------
 */

struct PoseRow {
    u8 set, no, pose;
};
// Owner animation set and number, then the shield's own character number in SH_SET. Searched only
// while the owner's frame flag has bit 0x80.
static const PoseRow pose_tbl[] = {
    {22, 5, 19}, {7, 4, 12}, {11, 6, 19}, {11, 7, 13}, {9, 4, 14}, {9, 5, 15}, {20, 8, 15},
};
static void pose_set(Work* wk, const PlayerWork* o, u8 n)
{
    // The pose replaces the record's character, so the key is dropped and frame_set loads the
    // record again once the pose is over.
    sw(wk)->key = KEY_NONE;
    follow_owner(wk, o);
    wk->disp_on = 1;
    // The low seven bits of the owner's flag choose the shield's frame: 0x83 gives frame 3. The
    // sort test on the next line reads the shield's own flag instead, so it has to follow this
    // call.
    chr_char_set2(wk, SH_SET, n, o->frame.flag & 0x7F);
    wk->sort_key = (wk->frame.flag & 0x80) ? 2 : -2;
    disp_ck(wk);
}

static void follow_move(Work* wk, PlayerWork* o, Local* l)
{
    Shield* s = sw(wk);
    l->shield_req_state = 0;
    // Ends a blink however the shield came back, whether caught on the way or returned by the
    // count.
    s->blink = s->blink_cnt = 0;
    // shl0b_00_move compares only the state, so a change of kind within the hand, such as HAND to
    // CHARGE, is picked up here.
    if (l->shield_req_kind != sub(wk)) {
        sub(wk) = l->shield_req_kind;
        wk->routine_no[1] = 0;
    }
    if (o->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (!o->disp_on) {
        wk->disp_on = 0;
        return;
    }
    switch (sub(wk)) {
    case CHARGE:
        // The charge form lasts only while the owner is really in one of the two charge specials;
        // restart then turns the kind back to HAND and the shield is placed by key in the same
        // frame.
        if (o->routine_no[1] != 0 || o->act != ACT_SPECIAL ||
            (o->sp_no != SP_CHARGE && o->sp_no != SP_HCHARGE)) {
            restart(wk, l);
            frame_set(wk, o);
            return;
        }
        if (o->frame.jump == 0) {
            frame_set(wk, o);
            return;
        }
        // The 1 is overwritten with 2 in the owner's frame so that animation 31 starts once; later
        // frames with a non-zero value only advance it.
        if (o->frame.jump == 1) {
            o->frame.jump = 2;
            pl_char_set(wk, SH_SET, 31);
        }
        follow_owner(wk, o);
        pl_char_move(wk);
        hit_work_set(wk);
        disp_ck(wk);
        return;
    case WIN:
        if (o->anim_set != PL0B_SET_WIN || o->anim_no != 4) {
            restart(wk, l);
            frame_set(wk, o);
            return;
        }
        // Overwriting the flag clears bit 0x80, so the call below is not repeated on the next pass
        // over the same frame.
        if (o->frame.flag & 0x80) {
            o->frame.flag = 1;
            pls0b_00_set2(wk, 3, 1);
        }
        frame_set(wk, o);
        return;
    case HAND:
        // An animation with no row in the table falls through to the ordinary placement by key.
        if (o->frame.flag & 0x80)
            for (const PoseRow& r : pose_tbl)
                if (o->anim_set == r.set && o->anim_no == r.no) {
                    pose_set(wk, o, r.pose);
                    return;
                }
        frame_set(wk, o);
        return;
    default: /* a kind the shield has no in-hand form of */
        restart(wk, l);
        frame_set(wk, o);
        return;
    }
}

/* ---- away ---------------------------------------------------------------------------------------
 */

struct ThrowRow {
    // The attack number, the start offset from the owner and the speed per frame, both in design
    // units with x counted forward.
    s16 atck, x, y, vx, vy;
};
static const ThrowRow shl0b_00_hit_tbl[6] = {
    {70, 108, 68, 9, 0}, {70, 30, 58, 9, 3},  {71, 98, 26, 8, -1},
    {70, 116, 86, 9, 0}, {70, 96, 128, 9, 3}, {71, 104, 50, 7, -3},
};
// Same order as the table above: both are indexed by the away kind less one, so SLASH_FWD to
// JSLASH_DOWN must stay 1 to 6.
static const u8 throw_anim[6] = {21, 22, 22, 21, 22, 23};

static void throw_move(Work* wk, PlayerWork* o, Local* l)
{
    // routine_no[2] is the throw's own step. away_move clears it when the kind starts, and without
    // that a second throw would skip this launch.
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        follow_owner(wk, o);
        const ThrowRow& r = CHR_ROW(shl0b_00_hit_tbl, sub(wk) - 1u);
        chr_arm(wk, static_cast<u8>(r.atck));
        const f32 fwd = (wk->facing & 1) ? 1.0f : -1.0f;
        // For SLASH_FWD with facing bit 0 set: 108 * 1.6666666 puts it 180 to the right, 68 *
        // 2.142857 about 146 up, and 9 * 1.6666666 gives 15 a frame.
        wk->pos[0] += fwd * r.x * 1.6666666f;
        wk->pos[1] += r.y * 2.142857f;
        wk->spd[0] = fwd * r.vx * 1.6666666f;
        wk->spd[1] = r.vy * 2.142857f;
        wk->acc[0] = wk->acc[1] = 0.0f;
        pl_char_set(wk, SH_SET, CHR_ROW(throw_anim, sub(wk) - 1u));
        // Cleared so that a strike taken before the throw does not turn it into a rebound at once.
        wk->struck = 0;
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
    }
    if ((wk->hit_flag & 0x80) || wk->struck) {
        pls0b_00_set2(wk, 10, sub(wk));
        hit_work_set(wk);
        disp_ck(wk);
        // go comes before catch_ck: a catch in this same frame must have the last word, and the
        // other order would send a caught shield off on its rebound.
        go(wk, l, ST_AWAY, REBOUND);
        catch_ck(wk, o, l);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    // scr_ck has already moved the shield back to the edge, so the hit work and the rebound start
    // from inside the view.
    if (scr_ck(wk, o)) {
        hit_work_set(wk);
        disp_ck(wk);
        go(wk, l, ST_AWAY, REBOUND);
        catch_ck(wk, o, l);
        return;
    }
    hit_work_set(wk);
    disp_ck(wk);
}

/* Lands at the owner's floor: 1 when it did (and went to the ground). */
static bool land_ck(Work* wk, const PlayerWork* o, Local* l)
{
    // Lands as soon as it is below a line CATCH_Y above the floor; the GROUND set-up puts it on
    // the floor itself in the next frame.
    if (wk->pos[1] >= o->floor_y + CATCH_Y) return false;
    wk->pos[1] = o->floor_y + CATCH_Y;
    go(wk, l, ST_AWAY, GROUND);
    return true;
}

static void away_move(Work* wk, PlayerWork* o, Local* l)
{
    Shield* s = sw(wk);
    // Written before anything below can call go, so a return to the hand later in this frame still
    // leaves 0 in the request.
    l->shield_req_state = 1;
    // Side 0 tests bit 1 and side 1 tests bit 0. The return comes before the blink and the timers,
    // so all of them hold still during the freeze.
    if (vs_sys_work.freeze & (1u << ((o->side ^ 1) & 1))) return;
    // The s->blink test keeps the count from being refilled while the condition lasts.
    if (!s->blink && (!o->be_flag || (o->act == ACT_CHANGE && o->change == 2))) {
        s->blink = 0xFF;
        s->blink_cnt = 19;
    }
    if (s->blink) {
        // Counts down in the frame it was set, so 19 becomes 18 at once and the shield goes to the
        // hand in the nineteenth frame. Until then its away kind keeps running.
        if (s->blink_cnt) s->blink_cnt--;
        if (!s->blink_cnt) {
            wk->pos[0] = o->pos[0];
            wk->pos[1] = o->pos[1] + BLINK_Y;
            go(wk, l, ST_HAND, HAND);
            return;
        }
    }
    // True for one frame after restart cleared routine_no[1]. A go made inside a case therefore
    // has its set-up run in the next frame, not in this one.
    const bool init = wk->routine_no[1] == 0;
    if (init) wk->routine_no[1] = 1;
    switch (sub(wk)) {
    case GROUND:
        if (init) {
            s->land[0] = s->land[1] = 0;
            wk->pos[1] = o->floor_y;
            pl_char_set(wk, SH_SET, 26);
        }
        if (wk->routine_no[1] == 1) {
            const u8 moved = pl_char_move(wk);
            catch_ck(wk, o, l);
            disp_ck(wk);
            // The catch above may have put the shield in the hand; going on would then overwrite
            // the hand's step and character with the ground's.
            if (!(moved & 0x80) || state(wk) != ST_AWAY || sub(wk) != GROUND) return;
            wk->routine_no[1] = 2;
            wk->timer = 480;
            pl_char_set(wk, SH_SET, 24);
            pls0b_00_set2(wk, 5, 0);
            pls0b_00_set2(wk, 1, 0);
        }
        catch_ck(wk, o, l);
        if (state(wk) != ST_AWAY || sub(wk) != GROUND) return;
        // Refilled whenever the shield is within the screen's width, so the drop from above comes
        // only after some 480 frames in a row out of view.
        if (scr_in_x_ck(wk)) wk->timer = 480;
        if (!o->be_flag && o->vital <= 0) {
            chr_obj_end(wk);
            return;
        }
        if (--wk->timer <= 0) {
            go(wk, l, ST_AWAY, DROP);
            catch_ck(wk, o, l);
        }
        return;
    case SLASH_FWD:
    case SLASH_UP:
    case JSLASH_FWD:
    case JSLASH_UP:
    case JSLASH_DOWN:
        if (init) {
            wk->routine_no[2] = 0;
            s->sort = -2;
            wk->sort_key = -2;
        }
        throw_move(wk, o, l);
        return;
    case SLASH_LOW:
        if (init) {
            wk->routine_no[2] = 0;
            wk->sort_key = -2;
        }
        return;
    case REBOUND: {
        if (init) {
            // The flight's height grows with the distance to the owner: 300 away gives q = 150 and
            // an upward speed of about 10.04, while at no distance it simply falls.
            const s32 d = static_cast<s16>(static_cast<s32>(o->pos[0] - wk->pos[0]));
            const s32 ad = d < 0 ? -d : d;
            const s32 q = static_cast<s16>((48 * ad) / 96);
            wk->spd[1] = 8.0f * q * 2.142857f / 256.0f;
            wk->acc[1] = -0.8035714f;
            // Opposite to the throw's direction, which had bit 0 of the facing go right. It
            // follows the shield's facing, not the side the owner is on now.
            wk->spd[0] = (wk->facing & 1) ? -8.333333f : 8.333333f;
            wk->acc[0] = 0.0f;
            pl_char_set(wk, SH_SET, 3);
        }
        pl_char_move(wk);
        chr_motion(wk);
        stage_ck(wk);
        if (land_ck(wk, o, l)) return;
        disp_ck(wk);
        catch_ck(wk, o, l);
        return;
    }
    case APPEAR:
        if (init) {
            wk->pos[0] = o->pos[0] + ((wk->facing & 1) ? 640.0f : -640.0f);
            wk->pos[1] = o->pos[1] + 342.857117f;
            wk->spd[0] = (o->facing & 1) ? -11.666666f : 11.666666f;
            wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
            wk->timer = 32;
            pl_char_set(wk, SH_SET, 9);
        }
        if (wk->routine_no[1] == 1) {
            // The shield is already placed, but its wait of 32 frames does not begin until the
            // versus state reaches 2.
            if (vs_sys_work.state < 2) return;
            wk->routine_no[1] = 2;
        }
        if (wk->timer > 0) {
            wk->timer--;
        } else {
            chr_motion(wk);
            // Flies on until 160 past a camera edge, then is set back on that edge and rebounds
            // from there.
            if (wk->pos[0] < scr_work.left - 160.0f || wk->pos[0] > scr_work.right + 160.0f) {
                wk->pos[0] = wk->pos[0] < scr_work.left ? scr_work.left : scr_work.right;
                go(wk, l, ST_AWAY, REBOUND);
                return;
            }
        }
        catch_ck(wk, o, l);
        pl_char_move(wk);
        disp_ck(wk);
        return;
    case DROP:
        if (init) {
            wk->pos[0] = o->pos[0];
            // Starts 64 design units above the view and falls at a steady 8 a frame, with no
            // acceleration. The set-up frame returns before any movement.
            wk->pos[1] = scr_work.top + 137.142853f;
            wk->spd[1] = -17.14286f;
            wk->spd[0] = wk->acc[0] = wk->acc[1] = 0.0f;
            pl_char_set(wk, SH_SET, 3);
            catch_ck(wk, o, l);
            // disp_on was copied from the owner in this frame. Calling disp_ck while it is 0 would
            // show the shield of a hidden owner.
            if (wk->disp_on) disp_ck(wk);
            return;
        }
        pl_char_move(wk);
        chr_motion(wk);
        stage_ck(wk);
        if (land_ck(wk, o, l)) return;
        catch_ck(wk, o, l);
        if (wk->disp_on) disp_ck(wk);
        return;
    case HOP:
        if (init) {
            wk->routine_no[2] = 0;
            s->hop_key = owner_key(o);
            wk->timer = 8;
            // With this speed and pull the hop rises for about 16 frames.
            wk->spd[1] = 17.14286f;
            wk->acc[1] = -1.071429f;
            wk->spd[0] = wk->acc[0] = 0.0f;
            pl_char_set(wk, SH_SET, 7);
        }
        chr_motion(wk);
        pl_char_move(wk);
        stage_ck(wk);
        if (land_ck(wk, o, l)) {
            disp_ck(wk);
        } else {
            disp_ck(wk);
        }
        // Keeps the owner from catching the shield at the start of the hop: the check waits until
        // the owner's key changes or eight frames have passed. KEY_NONE then makes the comparison
        // fail from there on, so later frames go on to the catch.
        if (owner_key(o) == s->hop_key && --wk->timer >= 0) return;
        s->hop_key = KEY_NONE;
        catch_ck(wk, o, l);
        return;
    case LOST:
        if (init) {
            wk->routine_no[2] = 0;
            // Backwards from the shield's facing; the acceleration has the same sign, so it gains
            // speed as it leaves.
            const f32 back = (wk->facing & 1) ? -1.0f : 1.0f;
            wk->spd[0] = back * 10.0f;
            wk->acc[0] = back * 0.833333313f;
            wk->spd[1] = 25.71428f;
            wk->acc[1] = -0.5357143f;
            pl_char_set(wk, SH_SET, 7);
        }
        if (wk->routine_no[1] == 1) {
            pl_char_move(wk);
            chr_motion(wk);
            if (wk->pos[0] > scr_work.left && wk->pos[0] < scr_work.right) {
                disp_ck(wk);
                return;
            }
            // A position exactly on an edge already counts as out. The shield then waits 600
            // frames at that edge and can be caught only once DROP begins.
            wk->pos[0] = wk->pos[0] <= scr_work.left ? scr_work.left : scr_work.right;
            wk->routine_no[1] = 2;
            wk->timer = 600;
            return;
        }
        if (--wk->timer <= 0) {
            go(wk, l, ST_AWAY, DROP);
            catch_ck(wk, o, l);
        }
        return;
    default: /* a kind past the table: back to the hand */
        chr_index_fault("shield sub-state", sub(wk), AWAY_SUBS, false);
        go(wk, l, ST_HAND, HAND);
        return;
    }
}

/* ---- the object
 * ----------------------------------------------------------------------------------- */

static void shl0b_00_init(Work* wk);
static void shl0b_00_move(Work* wk);
static void (*const shl0b_00_jmp[])(Work*) = {
    shl0b_00_init, /* 0 */
    shl0b_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl0b_00_main(Work* wk)
{
    // Copied on every call, so the shield stays in its owner's bucket when that changes.
    if (const Work* o = wk->owner) wk->prio_bucket = o->prio_bucket;
    CHR_PICK(shl0b_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl0b_00_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    sw(wk)->key = KEY_NONE;
    shl0b_01_set(wk);
    // Runs the first step in the same call, so the shield is placed by its owner's frame right
    // away.
    shl0b_00_move(wk);
}

static void shl0b_00_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    Local* l = local(o);
    // Published before the request is handled, so the owner reads the state the shield had on
    // entering this frame.
    l->shield_now = state(wk);
    // Only a difference in state counts as an order: a new away kind written while the shield is
    // already away is not seen here. Any non-zero request becomes ST_AWAY, and a return to the
    // hand starts as HAND whatever kind came with it.
    if (l->shield_req_state != state(wk)) {
        state(wk) = l->shield_req_state ? ST_AWAY : ST_HAND;
        sub(wk) = l->shield_req_kind;
        restart(wk, l);
    }
    // The default for the frame; the handlers below then hide or show the shield as their case
    // needs.
    wk->disp_on = o->disp_on;
    if (state(wk) == ST_HAND)
        follow_move(wk, o, l);
    else
        away_move(wk, o, l);
}
} /* namespace pl0b */

using namespace pl0b;

/* The shield of a character-0x0B member, made at the round's set-up: none while the member's
   shield lives (a set-up run twice makes one), none when the pool is empty. */
Work* shl0b_00_set(PlayerWork* p)
{
    // A living shield is returned untouched, with its state and the request bytes as they are.
    if (Work* old = chr_obj_find(2, shl0b_00_main, p)) return old;
    Work* wk = chr_obj_set(p, nullptr, 2, 0, shl0b_00_main, OBJ_SHL0B_00, 0);
    if (!wk) return nullptr;
    state(wk) = ST_HAND;
    sub(wk) = HAND;
    Local* l = local(p);
    // Matches the state and kind just set, so the first shl0b_00_move finds no order waiting.
    l->shield_req_state = l->shield_req_kind = 0;
    ChrLink k{};
    chr_link_set(&k, wk);
    l->shield_ptr = k.wk;
    l->shield_gen = k.gen;
    return wk;
}
} /* namespace GAME_NS */
