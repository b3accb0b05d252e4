/* Character 0x3A's companion pieces: one object with 23 modes (running, the lunch line,
   bounding and flying bursts, flying, diving, falling, the grab that rides a carrier,
   knocked back, running out, hopping, waiting, getting up, landing, dropping from above,
   carrying, watching, turning back), switched by the mode set-up; the lunch burst's 40
   pieces; and the hidden maker of the lunch line. While a piece is out the owner's command
   cooldown stays up, which holds the engos and the lunch back. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl3a.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

#include <cstring>

namespace GAME_NS {
namespace pl3a {
/* The burst's rows by kind: height (design units), y speed and acceleration (1/256 design
   units a frame) of the bounding group and of the flying group. */
static const s16 shl3a_01_pos_y_tbl[8] = {0, 32, 0, 0, 16, 16, 48, 48};
// Kind 0 starts on the floor at 2048/256 = 8 units a frame upward and loses 96/256 = 0.375 a
// frame, so it rises for about 21 frames before it turns.
static const s16 shl3a_01_spd_y_tbl[8] = {2048, 1024, 1536, 1536, 2048, 1024, 1024, 2048};
static const s16 shl3a_01_acc_y_tbl[8] = {-96, -64, -80, -80, -96, -64, -64, -96};
static const s16 shl3a_01_pos_y_tbl2[8] = {96, 88, 128, 96, 80, 112, 136, 120};
// The flying group starts downward and is pulled up again: kind 0 sinks at 3 units a frame and
// gains 48/256 = 0.1875, so it levels after 16 frames. Kind 3 has no pull and sinks steadily.
static const s16 shl3a_01_spd_y_tbl2[8] = {-768, -544, -512, -64, -256, -512, -768, -768};
static const s16 shl3a_01_acc_y_tbl2[8] = {48, 32, 48, 0, 64, 48, 96, 16};

static PieceWords* pw(Work* wk)
{
    return chr_lw<PieceWords>(wk);
}
/* a when the piece faces +x, else b. */
static f32 by_face(const Work* wk, f32 a, f32 b)
{
    return wk->facing ? a : b;
}
/* The owner's command cooldown held up while the piece is out. */
static void cooldown(Work* wk)
{
    // Modes still on the attack call this on each frame they get through. The modes for leaving,
    // waiting or being knocked back do not. The local is reached as a byte offset, so the value is
    // copied in by memcpy, and a null pointer skips the write.
    if (u8* b = chr_owner_local(wk, offsetof(Local, com_wait))) {
        const s32 v = 4;
        std::memcpy(b, &v, sizeof v);
    }
}
static bool guarded(const Work* wk)
{
    // Either bit is enough. The running, flying, grabbing and dropping modes test this; the lunch
    // and burst modes do not, so a guard does not stop those pieces.
    return (wk->hit_flag & 0x11) != 0;
}
static bool below_floor(const Work* wk, const PlayerWork* o)
{
    // Strictly below: a piece standing exactly on the floor has not landed yet. Most callers
    // therefore snap the height back to floor_y once this is true.
    return wk->pos[1] < o->floor_y;
}
static void hit_mark(Work* wk)
{
    static const f32 ofs[2] = {0.0f, 17.142857f};
    hit_mark_set(wk, ofs, 0);
}
/* The rider (a carrier's) or the victim (a grab's), or null once its record has gone. */
static Work* partner(Work* wk)
{
    return chr_link_get(&pw(wk)->partner);
}
static bool is_piece(const Work* wk)
{
    // Tells pieces from other objects by their routine, and accepts null, so a stale or foreign
    // link is turned down before its mode is read.
    return wk && wk->routine.get() == shl3a_01_main;
}

/* ---- the mode set-up ---------------------------------------------------------------------- */
/* The lunch's variety: the first, counting on from a random one, whose count is left; that
   count taken. -1 when all fifteen are spent. */
static s32 lunch_variety(Work* wk)
{
    // With a start of 13 the search goes 13, 14, 0, 1 and so on up to 12, so each variety is tried
    // once and a spent one passes its turn to the next.
    const u32 from = Rnd() % LUNCH_VARIETIES;
    for (u32 k = 0; k < LUNCH_VARIETIES; k++) {
        const u32 i = (from + k) % LUNCH_VARIETIES;
        // The counts are single bytes in the owner's locals. If the locals cannot be reached, the
        // variety is treated as spent.
        u8* c = chr_owner_local(wk, offsetof(Local, lunch_cnt) + i);
        if (c && *c > 0) {
            (*c)--;
            return static_cast<s32>(i);
        }
    }
    return -1;
}
static bool mode_set(Work* wk, PlayerWork* o, u8 mode);
// Writes what differs in the new mode and leaves the rest: speeds not set here carry over from the
// old mode, and several callers change spd[0] just before switching for that reason. During this
// call routine_no[1] is still the old mode. It returns false for an unknown mode or a lunch piece
// with no count.
static bool mode_setup(Work* wk, PlayerWork* o, u8 mode)
{
    PieceWords* w = pw(wk);
    const f32 left = scr_work.left, right = scr_work.right;
    switch (mode) {
    case PM_RUN: {
        // A piece facing +x comes in from beyond the left edge, one facing the other way from
        // beyond the right. At 13.33 a frame the 26.67 margin is covered in two frames.
        wk->pos[0] = by_face(wk, left - 26.666666f, right + 26.666666f);
        wk->spd[0] = by_face(wk, 13.333333f, -13.333333f);
        wk->pos[1] = o->floor_y;
        wk->acc[0] = 0.0f;
        wk->timer = 20;
        // One draw picks the attack row, the variant and the animation together: 5 gives row
        // PL3A_ATCK_RUN + 5, variant 11 and animation 13. Variants are odd here and even for the
        // lunch.
        const u8 v = Rnd() % 14;
        w->variant = static_cast<u8>(2 * v + 1);
        chr_arm(wk, static_cast<u8>(PL3A_ATCK_RUN + v));
        pl_char_set(wk, PL3A_SET_SHOT, 2u * v + 3u);
        return true;
    }
    case PM_LUNCH: {
        // Taken before anything else, so a refusal returns with place, speed and attack untouched.
        const s32 i = lunch_variety(wk);
        if (i < 0) return false;
        wk->spd[0] = by_face(wk, 13.333333f, -13.333333f);
        // 640 behind the owner at 13.33 a frame means 48 frames to reach it. The line's maker
        // overwrites this x when the piece before it still exists.
        wk->pos[0] = o->pos[0] + by_face(wk, -640.0f, 640.0f);
        wk->pos[1] = o->floor_y;
        w->leave = 0;
        wk->timer = 600;
        // Marks every fourth kind (36, 32, down to 0) to speak when it first comes on screen;
        // m_lunch clears the mark.
        wk->timer2 = (w->kind & 3) == 0 ? 1 : 0;
        chr_arm(wk,
                static_cast<u8>(w->kind == 0 ? PL3A_ATCK_LUNCH_LAST : PL3A_ATCK_LUNCH_PIECE + i));
        if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x40;
        // Variety 14 gives variant 28 and animation 30. m_lunch works the animation number back
        // from the variant, so these two formulas must change together.
        w->variant = static_cast<u8>(2 * i);
        pl_char_set(wk, PL3A_SET_SHOT, 2u * i + 2u);
        return true;
    }
    case PM_BURST_BOUND: {
        wk->pos[0] = by_face(wk, left - 26.666666f, right + 26.666666f);
        wk->pos[1] = o->floor_y;
        wk->acc[0] = 0.0f;
        // Thirteen looks give odd variants 1 to 25. Only the look, place and attack are settled
        // here: shl3a_01_burst_set fills in the speeds, start height and delay afterwards.
        const u8 v = Rnd() % 13;
        w->variant = static_cast<u8>(2 * v + 1);
        chr_arm(wk, PL3A_ATCK_BURST);
        pl_char_set(wk, PL3A_SET_SHOT, 2u * v + 3u);
        return true;
    }
    case PM_FLY:
        wk->timer = 20;
        // Allows three hits in all: m_fly counts this down on a hit and arms again while it is
        // above 0, so after hits one and two but not after the third.
        wk->timer2 = 3;
        wk->pos[0] = by_face(wk, left - 106.66667f, right + 106.66667f);
        wk->spd[0] = by_face(wk, 11.666667f, -11.666667f);
        wk->pos[1] = o->floor_y + 342.85715f;
        wk->spd[1] = -8.571428f;
        // The dip levels out after 8.571/0.268 = 32 frames, about 137 lower than it began, and the
        // piece then climbs away.
        wk->acc[1] = 0.26785713f;
        wk->acc[0] = 0.0f;
        chr_arm(wk, PL3A_ATCK_FLY);
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_FLY);
        return true;
    case PM_DIVE:
        wk->timer = 20;
        wk->timer2 = 3;
        wk->pos[0] = o->pos[0] + by_face(wk, -26.666666f, 26.666666f);
        wk->spd[0] = by_face(wk, 5.0f, -5.0f);
        wk->pos[1] = o->floor_y + 480.0f;
        wk->spd[1] = -19.285715f;
        // The downward speed is used up after 19.286/0.536 = 36 frames, roughly 347 lower. When it
        // turns positive, m_fly changes the dive to PM_FALL.
        wk->acc[1] = 0.5357143f;
        wk->acc[0] = 0.0f;
        chr_arm(wk, PL3A_ATCK_DIVE);
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_FLY);
        return true;
    case PM_FALL:
        // spd[0] is left alone, but m_fall moves the piece in y alone until it lands, so it drops
        // straight down.
        wk->spd[1] = 0.0f;
        wk->acc[1] = -0.8035714f;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_FALL);
        return true;
    case PM_BURST_FLY:
        wk->timer = 20;
        wk->pos[0] = by_face(wk, left - 106.66667f, right + 106.66667f);
        wk->spd[0] = by_face(wk, 15.0f, -15.0f);
        wk->pos[1] = o->floor_y;
        wk->acc[0] = 0.0f;
        chr_arm(wk, PL3A_ATCK_BURST_FLY);
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_FLY);
        return true;
    case PM_CATCH: {
        wk->prio_bucket = 9;
        wk->pos[0] = by_face(wk, left - 53.333332f, right + 53.333332f);
        // Cleared before the x speed is set, so no vertical speed is left over to pull the grab
        // off its height.
        chr_speeds_clr(wk);
        wk->spd[0] = by_face(wk, 11.666667f, -11.666667f);
        wk->pos[1] = o->floor_y + 68.57143f;
        chr_arm(wk, PL3A_ATCK_CATCH);
        if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x200;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_CATCH);
        // The grab makes its own carrier. The carrier's set-up gives no x, so it is copied here,
        // and the carrier's link points at this piece. This piece's own link stays free for the
        // victim. With no carrier to be had, the grab flies on alone.
        if (Work* c = shl3a_01_piece_set(o, PM_CARRY)) {
            chr_link_set(&pw(c)->partner, wk);
            c->pos[0] = wk->pos[0];
        }
        return true;
    }
    case PM_HIT_BOUND:
    case PM_HIT_FALL: {
        // mode_set stored the mode being left before calling here, so this is the mode in which
        // the piece was struck. Pieces from the lunch, the burst and the drop make no cry.
        const u8 prev = w->prev_mode;
        if (prev != PM_LUNCH && prev != PM_BURST_BOUND && prev != PM_BURST_FLY && prev != PM_DROP)
            pl_voice_req(wk, 39);
        hit_mark(wk);
        if (!(wk->pos[1] > o->floor_y)) {
            wk->pos[1] = o->floor_y;
            // On the floor the whole x speed is turned round and a random hop of 0 to 7 units is
            // added. In the air only a quarter is kept: 11.67 becomes -2.92, with a push downward.
            wk->spd[0] = -wk->spd[0];
            wk->spd[1] = (Rnd() & 7) * YU;
            wk->acc[1] = -0.5357143f;
            pl_char_set(wk, PL3A_SET_DAMAGE, Rnd() & 7u);
        } else {
            wk->spd[0] *= -0.25f;
            wk->spd[1] = -8.571428f;
            wk->acc[1] = -0.5357143f;
            pl_char_set(wk, PL3A_SET_DAMAGE, 11);
        }
        wk->acc[0] = 0.0f;
        return true;
    }
    case PM_RUN_OUT:
        wk->pos[0] += by_face(wk, 26.666666f, -26.666666f);
        // The speed must be worked out before the facing flips, since by_face reads it. A piece
        // facing +x gets -10 and then turns to face -x, so it runs the way it looks.
        wk->spd[0] = by_face(wk, -10.0f, 10.0f);
        wk->facing ^= 1;
        wk->acc[0] = 0.0f;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_RUN_OUT2);
        return true;
    case PM_RUN_OUT2:
    case PM_RUN_ITEM:
        wk->spd[0] = by_face(wk, -10.0f, 10.0f);
        wk->facing ^= 1;
        wk->acc[0] = 0.0f;
        pl_char_set(wk, PL3A_SET_SHOT, mode == PM_RUN_ITEM ? PL3A_SH_RUN_ITEM : PL3A_SH_RUN_OUT);
        if (mode == PM_RUN_ITEM) shl3a_04_set(wk, 0x10000);
        return true;
    case PM_REBOUND:
        wk->spd[0] *= -0.5f;
        wk->acc[0] = 0.0f;
        wk->acc[1] = -0.8035714f;
        // In the air the piece is sent down; on the floor it hops back instead. The x speed is
        // reversed and halved, so 13.33 becomes -6.67.
        wk->spd[1] = wk->pos[1] > o->floor_y ? -4.285714f : 8.571428f;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_REBOUND);
        return true;
    case PM_HOP:
        // Counts landings, not frames: m_hop leaves on the second.
        wk->timer = 2;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_HOP);
        return true;
    case PM_WAIT:
        wk->timer = 30;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_WAIT);
        return true;
    case PM_GET_UP:
        wk->pos[1] = o->floor_y;
        pl_char_set(wk, PL3A_SET_RISE, 0);
        return true;
    case PM_LAND:
    case PM_LAND_ITEM:
        // The mode to follow the landing, read by mode_next when the landing animation ends. It
        // survives because mode_set clears this slot before the set-up and not after.
        wk->routine_no[3] = mode == PM_LAND ? PM_RUN_OUT2 : PM_RUN_ITEM;
        wk->spd[1] = wk->acc[0] = 0.0f;
        wk->acc[1] = -0.8035714f;
        if (mode == PM_LAND) {
            pl_char_set(wk, PL3A_SET_JUMP, 9);
        } else {
            pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_LAND_ITEM);
            shl3a_04_set(wk, 0);
        }
        return true;
    case PM_DROP:
        // Each dropped piece takes one from the owner's count as it is set up. Starting from 3,
        // the pieces leave 2, 1 and 0, and m_drop makes no more at 0, so three fall. The starting
        // place is left to the creator.
        o->timer2--;
        wk->routine_no[3] = PM_RUN_OUT;
        wk->timer2 = 16;
        wk->spd[0] = wk->acc[0] = 0.0f;
        wk->spd[1] = -12.857142f;
        wk->acc[1] = -0.8035714f;
        chr_arm(wk, PL3A_ATCK_DROP);
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_DROP);
        return true;
    case PM_CARRY:
        wk->pos[1] = o->floor_y;
        wk->spd[0] = by_face(wk, 8.333333f, -8.333333f);
        wk->acc[0] = 0.0f;
        wk->timer = 30;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_CARRY);
        return true;
    case PM_WATCH:
        wk->timer = 120;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_WATCH);
        return true;
    case PM_TURN_BACK:
        wk->facing ^= 1;
        // The animation is kept and only the direction changes; m_run_out then carries the piece
        // off the screen.
        wk->spd[0] = -wk->spd[0];
        pl_voice_req(wk, 39);
        hit_mark(wk);
        return true;
    default:
        return false;
    }
}
/* Switches the piece to a mode; false when the mode could not be set up (a lunch piece with
   every count spent): the mode is left as it was. */
static bool mode_set(Work* wk, PlayerWork* o, u8 mode)
{
    const u8 was = wk->routine_no[1], next = wk->routine_no[3];
    // Must come before the set-up, which may store a follow-up mode in slot 3 and expects the new
    // mode to begin at step 0. The old follow-up is saved above and put back on a refusal.
    wk->routine_no[2] = wk->routine_no[3] = 0;
    pw(wk)->prev_mode = was;
    if (!mode_setup(wk, o, mode)) {
        wk->routine_no[3] = next;
        return false;
    }
    wk->routine_no[1] = mode;
    return true;
}
static void mode_next(Work* wk, PlayerWork* o)
{
    // The mode is passed by value, so mode_set may clear the slot it came from.
    mode_set(wk, o, wk->routine_no[3]);
}

/* ---- the creators ------------------------------------------------------------------------- */
/* A piece at the list's tail in its mode, or null (the pool out, or a lunch piece with no
   count left). */
static Work* piece_make(PlayerWork* p, u8 mode, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl3a_01_main, OBJ_PIECE, 0);
    if (!wk) return nullptr;
    chr_obj_init(wk);
    // Back to phase 0, so the first call of shl3a_01_main goes through shl3a_01_init.
    wk->routine_no[0] = 0;
    wk->prio_bucket = 8;
    // Needed before mode_set, because the lunch set-up picks the attack row and the voice mark
    // from the kind.
    pw(wk)->kind = kind;
    if (!mode_set(wk, p, mode)) {
        work_free(wk);
        return nullptr;
    }
    return wk;
}
Work* shl3a_01_set(PlayerWork* p, s32 kind)
{
    return piece_make(p, PM_LUNCH, static_cast<u8>(kind));
}
Work* shl3a_01_piece_set(PlayerWork* p, s32 mode)
{
    // Tested at full width before narrowing: 256 would otherwise wrap to mode 0 and pass as valid.
    if (mode < 0 || mode >= PM_MODES) return nullptr;
    return piece_make(p, static_cast<u8>(mode), 0);
}
/* The burst: twenty bounding pieces and twenty flying ones, 4 frames apart; a piece the
   pool refuses is skipped, the others keep the delays of their places. */
Work* shl3a_01_burst_set(PlayerWork* p)
{
    // Holds the latest attempt, so the result is null when the fortieth piece is refused even if
    // others were made.
    Work* last = nullptr;
    for (int g = 0; g < 2; g++)
        for (int i = 0; i < 20; i++) {
            const u8 kind = Rnd() & 7;
            last = piece_make(p, g ? PM_BURST_FLY : PM_BURST_BOUND, kind);
            if (!last) continue;
            // Replaces the set-up's timer with a voice mark for burst_delay. Bounding piece 4, for
            // instance, waits 16 frames and speaks as its wait ends.
            last->timer = g == 0 && (i % 4) == 0 ? 1 : 0;
            last->timer2 = static_cast<s16>(4 * i);
            if (g == 0) {
                // The draw spans 1792 to 2303, which scales to 11.67 to 14.99 and is cut to a
                // whole speed of 11 to 14. Flying pieces keep the fixed 15 from their set-up.
                const f32 vx = static_cast<f32>(
                    static_cast<s32>(((Rnd() & 511) + 1792) * (5.0f / 3.0f) / 256.0f));
                last->spd[0] = by_face(last, vx, -vx);
            }
            const s16* sp = g ? shl3a_01_spd_y_tbl2 : shl3a_01_spd_y_tbl;
            const s16* ac = g ? shl3a_01_acc_y_tbl2 : shl3a_01_acc_y_tbl;
            const s16* ht = g ? shl3a_01_pos_y_tbl2 : shl3a_01_pos_y_tbl;
            last->spd[1] = sp[kind] * YU / 256.0f;
            last->acc[1] = ac[kind] * YU / 256.0f;
            last->pos[1] = p->floor_y + ht[kind] * YU;
            // Only variant 25 passes this test. With speed and pull both zero it stays on the
            // floor and runs where the others bounce.
            if (g == 0 && pw(last)->variant > 23) {
                last->pos[1] = p->floor_y;
                last->spd[1] = last->acc[1] = 0.0f;
            }
        }
    return last;
}

/* The lunch line's maker: one piece a frame, kinds 39 down to 0, each 53.3333 behind the
   last; a kind the pool refuses is tried again on the next frame. */
struct LineWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink last;
};
static_assert(sizeof(LineWords) == 12);
Work* shl3a_01_line_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl3a_01_line_main, OBJ_PIECE, 0);
    if (!wk) return nullptr;
    wk->disp_on = 0;
    // The timer is the next kind to make, not a delay.
    wk->timer = LUNCH_PIECES - 1;
    return wk;
}
void shl3a_01_line_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    // The line stops as soon as the owner is gone, has become another character, is knocked out of
    // its normal state or leaves the hyper. Pieces already made go on by themselves.
    if (!o || o->kind != wk->kind || o->routine_no[1] != 0 || o->act != ACT_HYPER) {
        work_free(wk);
        return;
    }
    Work* s = shl3a_01_set(o, wk->timer);
    // The timer is not touched, so the same kind comes up again next frame. Spent variety counts
    // also end up here, and then the check above is what ends the maker.
    if (!s) return;
    LineWords* l = chr_lw<LineWords>(wk);
    // Spacing is taken from where the previous piece is now, so the gap holds although that piece
    // has been moving. The first piece, or one whose forerunner has gone, keeps the place from its
    // set-up.
    if (const Work* prev = chr_link_get(&l->last))
        s->pos[0] = prev->pos[0] + by_face(s, -53.333332f, 53.333332f);
    chr_link_set(&l->last, s);
    if (--wk->timer < 0) work_free(wk);
}

/* ---- the modes ----------------------------------------------------------------------------- */
static void end(Work* wk)
{
    chr_obj_end(wk);
}
static void run_voice(Work* wk)
{
    const u8 t = wk->frame.trigger;
    // Triggers up to 45 all give voice 46; above that it is the next number, so 50 gives 51.
    pl_voice_req(wk, t <= 44 ? 46 : t + 1);
}
static void m_run(Work* wk, PlayerWork* o)
{
    // A run that has already touched something is not called off when the owner is hit. It goes on
    // to the checks below.
    if (o->routine_no[1] != 0 && !wk->hit_flag) {
        mode_set(wk, o, PM_WAIT);
        return;
    }
    if (!scr_in_x_ck(wk)) return end(wk);
    cooldown(wk);
    if (guarded(wk)) {
        mode_set(wk, o, PM_REBOUND);
        return;
    }
    if (wk->struck) {
        run_voice(wk);
        mode_set(wk, o, PM_HIT_BOUND);
        return;
    }
    chr_motion_x(wk);
    pl_char_move(wk);
    // Speaks on the twentieth frame of the run, with the trigger of the animation frame just
    // reached.
    if (--wk->timer == 0) pl_voice_req(wk, wk->frame.trigger);
    hit_work_set(wk);
}
static bool passed(const Work* wk, const PlayerWork* o)
{
    return wk->facing ? wk->pos[0] > o->pos[0] : wk->pos[0] < o->pos[0];
}
static void m_lunch(Work* wk, PlayerWork* o)
{
    PieceWords* w = pw(wk);
    // Pieces start far off screen, so being outside cannot end them at first. They stay hidden
    // until leave is set, by 600 frames passing or by running past the owner, and then end once
    // outside.
    if (--wk->timer == 0) w->leave = 1;
    const bool in = scr_in_x_ck(wk);
    if (!in) {
        wk->disp_on = 0;
        if (w->leave) return end(wk);
    } else {
        wk->disp_on = 1;
        if (wk->timer2) {
            wk->timer2 = 0;
            pl_voice_req(wk, 22 + Rnd() % 6);
        }
    }
    cooldown(wk);
    // A strike counts only on screen, matching the hit registration at the end.
    if (in && wk->struck) {
        mode_set(wk, o, w->variant == 28 ? PM_TURN_BACK : PM_HIT_BOUND);
        return;
    }
    chr_motion_x(wk);
    pl_char_move(wk);
    // The animation test makes this happen once: the switch to the next animation number below
    // means it no longer matches. Variant 28 waits in animation 30 and changes to 31.
    if (passed(wk, o) && wk->frame.flag && wk->anim_no == 2u * (w->variant / 2) + 2u) {
        w->leave = 1;
        /* The run's counter is the lunch hyper's own: written only while it runs. */
        if (o->act == ACT_HYPER && o->sp_no == SP_LUNCH && o->routine_no[2] == 2)
            o->timer = w->kind == 0 ? 2 : 20;
        pl_char_set(wk, PL3A_SET_SHOT, wk->anim_no + 1u);
    }
    if (in) hit_work_set(wk);
}
/* A hidden wait before a burst piece shows; 1 while it holds. */
static bool burst_delay(Work* wk, bool voice)
{
    if (!wk->timer2) return false;
    wk->disp_on = 0;
    // The voice comes on the last hidden frame, and true is still returned, so the piece shows and
    // moves one frame later.
    if (--wk->timer2 == 0 && voice && wk->timer) pl_voice_req(wk, 22 + Rnd() % 6);
    return true;
}
static void m_burst_bound(Work* wk, PlayerWork* o)
{
    // Tested before the screen check: a waiting piece does not move, and stays where the screen's
    // edge was when it was made.
    if (burst_delay(wk, true)) return;
    if (!scr_in_x_ck(wk)) return end(wk);
    wk->disp_on = 1;
    cooldown(wk);
    if (wk->struck) {
        mode_set(wk, o, PM_HIT_FALL);
        return;
    }
    chr_motion_x(wk);
    wk->pos[1] += wk->spd[1];
    wk->spd[1] += wk->acc[1];
    // No snap to the floor is needed. The reversed speed already includes this frame's pull, so on
    // a level floor the next step lifts the piece back by at least as much as it sank.
    if (below_floor(wk, o)) wk->spd[1] = -wk->spd[1];
    pl_char_move(wk);
    hit_work_set(wk);
}
/* The hit stop: the piece only registers for hits. 1 while it holds. */
static bool hit_stop(Work* wk)
{
    // Returning before the motion freezes both place and animation, while the hit registration is
    // kept up.
    if (!wk->catch_cnt) return false;
    wk->catch_cnt--;
    hit_work_set(wk);
    return true;
}
static void m_fly(Work* wk, PlayerWork* o)
{
    // One function serves both modes; the mode number tells them apart.
    const bool dive = wk->routine_no[1] == PM_DIVE;
    if (o->routine_no[1] != 0) {
        mode_set(wk, o, PM_FALL);
        return;
    }
    if (!ground_ck(wk) || !scr_in_x_ck(wk)) return end(wk);
    cooldown(wk);
    if (guarded(wk)) {
        mode_set(wk, o, PM_REBOUND);
        return;
    }
    if (wk->struck) {
        pl_voice_req(wk, 52);
        mode_set(wk, o, PM_HIT_FALL);
        return;
    }
    if (--wk->timer == 0) pl_voice_req(wk, wk->frame.trigger);
    if (hit_stop(wk)) return;
    chr_motion(wk);
    pl_char_move(wk);
    if (dive && wk->spd[1] > 0.0f) {
        mode_set(wk, o, PM_FALL);
        return;
    }
    // hit_flag is tested first, so the count goes down on a hit and not with each frame.
    if (wk->hit_flag && --wk->timer2 > 0) chr_arm(wk, PL3A_ATCK_FLY);
    hit_work_set(wk);
}
static void m_fall(Work* wk, PlayerWork* o)
{
    // Step 0 falls and step 1 plays the landing, then the piece runs out. mode_set's reset to step
    // 0 is what starts the fall.
    if (wk->routine_no[2] == 0) {
        chr_motion_y(wk);
        pl_char_move(wk);
        if (!below_floor(wk, o)) return;
        wk->routine_no[2] = 1;
        wk->pos[1] = o->floor_y;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_FALL_LAND);
        return;
    }
    if (ended(pl_char_move(wk))) mode_set(wk, o, PM_RUN_OUT2);
}
static void m_burst_fly(Work* wk, PlayerWork* o)
{
    if (burst_delay(wk, false)) return;
    if (!ground_ck(wk) || !scr_in_x_ck(wk)) return end(wk);
    wk->disp_on = 1;
    cooldown(wk);
    if (wk->struck) {
        mode_set(wk, o, PM_HIT_FALL);
        return;
    }
    if (hit_stop(wk)) return;
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}

/* The grab: the piece rides its carrier until its hit connects, then clings to the victim
   and holds it until the count runs out or the victim is freed another way. */
static void cling(Work* wk, const PlayerWork* v)
{
    const f32 dx = (v->box_front / 4) * XU;
    wk->pos[0] = v->pos[0] + (v->facing ? dx : -dx);
    // A victim whose box top is 137.14 or more leaves the piece's height as it is; only x follows.
    if (v->box_top < 137.14285f) wk->pos[1] = v->pos[1] + (v->box_top / 4) * YU;
}
static PlayerWork* victim(Work* wk)
{
    return chr_fighter(partner(wk));
}
static void catch_run(Work* wk, PlayerWork* o)
{
    if (o->routine_no[1] != 0) {
        // PM_LAND does not set the x speed, so this halved value carries the piece forward as it
        // falls.
        wk->spd[0] *= 0.5f;
        mode_set(wk, o, PM_LAND);
        return;
    }
    cooldown(wk);
    if (wk->struck) {
        mode_set(wk, o, PM_HIT_FALL);
        return;
    }
    if (wk->hit_flag) {
        const HitWork* h = hit_w(wk);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        // The hit must be on a fighter that can be caught; any other contact, such as with an
        // object, bounces the piece off.
        if (v && pl_sp_catch_ck(wk)) {
            // The step changes but the mode stays PM_CATCH. m_carry places only a rider at step 0,
            // so the carrier lets go from here.
            wk->routine_no[2] = 1;
            wk->prio_bucket = 8;
            chr_link_set(&pw(wk)->partner, v);
            cling(wk, v);
            pl_se_req(wk, 35);
            pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_CLING);
        } else {
            mode_set(wk, o, PM_REBOUND);
        }
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) return end(wk);
    hit_work_set(wk);
}
static void catch_start(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    PlayerWork* v = victim(wk);
    if (!v) {
        mode_set(wk, o, PM_LAND);
        return;
    }
    // Waits for the victim's stop to run out before the hold begins.
    if (v->catch_cnt) return;
    wk->routine_no[2] = 2;
    pl_char_set(v, PL3A_SET_DAMAGE + 1, 0);
    o->throw_attr = v->throw_attr = 0xC2;
    pl_ef_catch_set(wk, v);
    wk->timer = 120;
    // A second clock that button presses do not speed up; catch_hold uses it to tell an early
    // escape from a full hold.
    wk->timer2 = 60;
    hold_renda_set(v, 1);
    v->throw_kind = 6;
    o->throwing = 1;
    if (v->posture == 2) {
        v->spd[0] *= 0.25f;
        v->acc[0] *= 0.25f;
        if (v->spd[1] > 0.0f) v->spd[1] *= 0.25f;
        v->acc[1] = -0.8035714f;
    }
}
static void catch_hold(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    PlayerWork* v = victim(wk);
    // The hold is lost if the victim has gone, is held by something else or has entered state 3.
    // The victim's own catch fields are then left alone, and only the owner's throwing flag is
    // dropped.
    if (!v || v->catch_cur.get() != wk || v->routine_no[1] == 3) {
        if (v) cling(wk, v);
        o->throwing = 0;
        wk->spd[0] = 0.0f;
        mode_set(wk, o, PM_LAND);
        // Must follow mode_set, whose PM_LAND set-up has just stored PM_RUN_OUT2 here.
        wk->routine_no[3] = PM_RUN_OUT;
        return;
    }
    cling(wk, v);
    o->throwing = 1;
    wk->timer2--;
    // A counted press makes the frame cost 4 instead of 1. Without any, the hold lasts 121 frames.
    if (hold_renda_move_ck(v)) wk->timer -= 3;
    if (--wk->timer >= 0) return;
    v->throw_kind = 0;
    o->throwing = 0;
    v->catch_cur = nullptr;
    v->catch_partner = nullptr;
    // A victim with no vitality left is not put back into a normal stance.
    if (v->vital > 0) {
        if (v->posture == 2)
            pl_sjump_ret(v);
        else
            pl_stand_ret(v);
    }
    wk->spd[0] = 0.0f;
    // Above 0 means release came within 59 frames, which takes 21 counted presses, and the piece
    // lands with nothing. Later than that it lands with the item.
    if (wk->timer2 > 0) {
        mode_set(wk, o, PM_LAND);
    } else {
        mode_set(wk, o, PM_LAND_ITEM);
    }
}
static void (*const catch_jmp[])(Work*, PlayerWork*) = {catch_run, catch_start, catch_hold};
static void m_catch(Work* wk, PlayerWork* o)
{
    CHR_PICK(catch_jmp, wk->routine_no[2], m_fall)(wk, o);
}

static void m_hit_bound(Work* wk, PlayerWork* o)
{
    if (!scr_in_x_ck(wk)) return end(wk);
    chr_motion(wk);
    if (!below_floor(wk, o)) return;
    wk->pos[1] = o->floor_y;
    // Each bounce keeps a quarter of the speed, so landing at 8 gives 2. The mode ends only by
    // leaving the screen.
    wk->spd[1] *= -0.25f;
}
static void m_hit_fall(Work* wk, PlayerWork* o)
{
    if (!scr_in_x_ck(wk)) return end(wk);
    chr_motion(wk);
    if (below_floor(wk, o)) mode_set(wk, o, PM_GET_UP);
}
static void m_run_out(Work* wk, PlayerWork*)
{
    // Shared by the running out modes and the turn back. It registers no hits and ignores strikes,
    // so a leaving piece is out of play.
    if (!scr_in_x_ck(wk)) return end(wk);
    chr_motion_x(wk);
    pl_char_move(wk);
}
static void m_rebound(Work* wk, PlayerWork* o)
{
    chr_motion(wk);
    pl_char_move(wk);
    // There is no screen check here; the piece gets up first and is ended later by m_run_out.
    if (below_floor(wk, o)) mode_set(wk, o, PM_GET_UP);
}
/* The hop: a jump on each frame flag, two landings and the piece runs out. */
static void m_hop(Work* wk, PlayerWork* o)
{
    chr_motion_y(wk);
    // Testing for a speed of 0 or less keeps a piece just taking off from counting as landed.
    if (wk->spd[1] <= 0.0f && chr_obj_land(wk, o->floor_y)) {
        wk->frame.jump = 0;
        if (--wk->timer <= 0) {
            mode_set(wk, o, PM_RUN_OUT);
            return;
        }
    }
    if (!wk->frame.jump) pl_char_move(wk);
    if (chr_sig(wk)) {
        wk->spd[1] = 8.571428f;
        wk->acc[1] = -0.8035714f;
    }
}
static void m_wait(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    if (--wk->timer <= 0) mode_set(wk, o, PM_RUN_OUT2);
}
static void m_get_up(Work* wk, PlayerWork* o)
{
    if (ended(pl_char_move(wk))) mode_set(wk, o, PM_RUN_OUT2);
}
static void m_land(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[2] == 0) {
        chr_motion(wk);
        pl_char_move(wk);
        if (!below_floor(wk, o)) return;
        wk->routine_no[2] = 1;
        wk->pos[1] = o->floor_y;
        if (wk->routine_no[1] == PM_LAND) {
            pl_char_set(wk, PL3A_SET_JUMP, 3);
        } else {
            pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_LAND_ITEM2);
            shl3a_04_set(wk, 0);
        }
        return;
    }
    // Plays the landing out, then goes to the mode stored in slot 3, which catch_hold may have
    // replaced.
    if (ended(pl_char_move(wk))) mode_next(wk, o);
}
static void m_drop(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[2] != 0) {
        if (ended(pl_char_move(wk))) mode_next(wk, o);
        return;
    }
    chr_motion_y(wk);
    pl_char_move(wk);
    const bool in = scr_in_x_ck(wk);
    // Sixteen frames into its fall a piece makes the next one, provided the owner is unhurt, this
    // piece is on screen and the count is above 0.
    if (wk->timer2 && --wk->timer2 == 0 && o->routine_no[1] == 0 && in && o->timer2 > 0) {
        if (Work* n = shl3a_01_piece_set(o, PM_DROP)) {
            // The drop's set-up gives neither facing nor place, so both are filled in here, 65
            // further on in the same direction.
            n->facing = wk->facing;
            n->pos[0] = wk->pos[0] + by_face(wk, 65.0f, -65.0f);
            n->pos[1] = scr_work.top + 137.14285f;
        }
    }
    // Landing is tested before the strike, so on the landing frame a strike does not change the
    // mode.
    if (below_floor(wk, o)) {
        wk->routine_no[2] = 1;
        wk->pos[1] = o->floor_y;
        if (in) scr_quake_set(1);
        pl_char_set(wk, PL3A_SET_JUMP, 3);
        pl_se_req(wk, 53);
        return;
    }
    if (wk->struck) {
        // A falling piece has no x speed, and the set-up only scales what it finds, so one is
        // supplied here. In the air 6.67 becomes -1.67; the guarded case below turns 13.33 into
        // -6.67.
        wk->spd[0] = by_face(wk, 6.6666665f, -6.6666665f);
        mode_set(wk, o, PM_HIT_FALL);
    } else if (guarded(wk)) {
        wk->spd[0] = by_face(wk, 13.333333f, -13.333333f);
        mode_set(wk, o, PM_REBOUND);
    } else {
        hit_work_set(wk);
    }
}
/* A carrier's rider, looked up each time: once its record left the screen and went back to
   the pool, it is no rider. Its answer: 14 a clean grab (hop), 15 a guarded one or a rider
   knocked off (wait), 0 carry on, NO_RIDER none. */
enum { NO_RIDER = 0xFF };
static u8 rider_ck(Work* wk, Work** out)
{
    Work* r = partner(wk);
    *out = nullptr;
    // The owner must match too, since a link may lead to a piece belonging to the other fighter.
    if (!is_piece(r) || r->owner.get() != wk->owner.get()) return NO_RIDER;
    const u8 m = r->routine_no[1];
    // Tested before hit_flag, so a rider knocked off after touching something still gives the
    // wait.
    if (m == PM_HIT_FALL || m == PM_REBOUND) return PM_WAIT;
    if (r->hit_flag) return guarded(r) ? PM_WAIT : PM_HOP;
    *out = r;
    return 0;
}
static void m_carry(Work* wk, PlayerWork* o)
{
    if (o->routine_no[1] != 0) {
        mode_set(wk, o, PM_WAIT);
        return;
    }
    if (!scr_in_x_ck(wk)) return end(wk);
    cooldown(wk);
    chr_motion_x(wk);
    pl_char_move(wk);
    // After this the carrier stands still and watches, and the rider flies on at its own 11.67 a
    // frame.
    if (--wk->timer < 0) {
        mode_set(wk, o, PM_WATCH);
        return;
    }
    Work* r = nullptr;
    const u8 to = rider_ck(wk, &r);
    // Having no rider does not stop the run; m_watch is where it turns into a wait.
    if (to != 0 && to != NO_RIDER) {
        mode_set(wk, o, to);
        return;
    }
    /* Only a rider still running on it is carried. */
    if (!r || r->routine_no[1] != PM_CATCH || r->routine_no[2] != 0) return;
    // Overwrites the rider's own motion, so while carried it keeps the carrier's slower 8.33 a
    // frame.
    r->pos[0] = wk->pos[0] + by_face(wk, -6.6666665f, 6.6666665f);
    r->pos[1] = wk->pos[1] + 38.571430f;
}
static void m_watch(Work* wk, PlayerWork* o)
{
    if (o->routine_no[1] != 0) {
        mode_set(wk, o, PM_WAIT);
        return;
    }
    if (!scr_in_x_ck(wk)) return end(wk);
    pl_char_move(wk);
    if (--wk->timer < 0) {
        mode_set(wk, o, PM_WAIT);
        return;
    }
    Work* r = nullptr;
    const u8 to = rider_ck(wk, &r);
    if (to) mode_set(wk, o, to == NO_RIDER ? static_cast<u8>(PM_WAIT) : to);
}
typedef void ModeFn(Work* wk, PlayerWork* o);
// Indexed by mode number, so the order must follow the PM_ values. A row left out at the end would
// be a null pointer.
static ModeFn* const shl3a_01_mode_jmp[PM_MODES] = {
    m_run,       m_lunch,    m_burst_bound, m_fly,     m_fly,     m_fall,    m_burst_fly, m_catch,
    m_hit_bound, m_hit_fall, m_run_out,     m_run_out, m_run_out, m_rebound, m_hop,       m_wait,
    m_get_up,    m_land,     m_drop,        m_land,    m_carry,   m_watch,   m_run_out,
};

static void shl3a_01_move(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    // The modes use the owner without checking it, so none may run without one.
    if (!o) return;
    CHR_PICK(shl3a_01_mode_jmp, wk->routine_no[1], m_run_out)(wk, o);
}
static void shl3a_01_init(Work* wk)
{
    // Set first, so this set-up, with its palette step of 6, is done once. The mode then runs in
    // the same frame.
    wk->routine_no[0] = 1;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    wk->pal_no = static_cast<s16>(wk->pal_no + 6);
    wk->be_flag = 1;
    pl_shadow_set(wk);
    shl3a_01_move(wk);
}
static WorkFn* const shl3a_01_jmp[] = {shl3a_01_init, shl3a_01_move};

void shl3a_01_main(Work* wk)
{
    CHR_PICK(shl3a_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
