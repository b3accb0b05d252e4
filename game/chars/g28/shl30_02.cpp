/* Character 0x30's ground objects, ten kinds by kind byte: the burrowing attacks of the heavy
   crouching kick and of the burrow special (each clears the fighter's wait at its end), the
   entrance columns and the pieces they shed, the head's hold marker and drain objects, and
   the win and lose effects. Each lives only as long as the move that made it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl30.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_main.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl30 {
// Every object here is a work record that shl30_02_main steps, choosing a handler by the kind in
// param. The setters only make and link the record. A handler does its own setup while
// routine_no[0] is 0, then reads the fighter again on each call and ends the record once the move
// it belongs to is over. param2 picks the variant, while dir, timer2 and routine_no[1] hold
// progress within a kind. Table offsets are in design units, scaled by XU and YU and mirrored by
// facing.
constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
/* The burrow's place ahead, by sub-kind (design units, for a fighter facing -x). */
static const s16 shl30_02_burrow_ofs[4] = {-160, -64, -256, -160};
// The x place of each piece, indexed by the column's running count; neighbouring entries lie far
// apart, so successive pieces do not rise side by side.
static const s16 shl30_02_piece_ofs[8] = {0, 64, -48, 16, -64, 32, -16, 48};
// Indexed by the drain object's timer; gives the place 0 to 3 within a group of four in the table
// below.
static const u8 shl30_02_drain_step[16] = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 1, 2, 2, 1, 1, 1};
static const u8 shl30_02_drain_no[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
/* The win effect's place by sub + stage x 2, and its stages' lengths (0 the end). */
static const s8 shl30_02_win_ofs[6][2] = {{-16, 53}, {31, 53},  {-45, 63},
                                          {60, 63},  {-60, 84}, {75, 84}};
static const u16 shl30_02_win_time[4] = {16, 8, 24, 0};

// The caller chooses whose facing counts: the burrows and pieces pass the fighter, the win effect
// passes itself.
static f32 mir(const Work* o, f32 x)
{
    return o->facing ? -x : x;
}

Work* shl30_02_set(PlayerWork* p, u8 kind, u8 sub)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl30_02_main, OBJ_GROUND, kind);
    if (!wk) return nullptr;
    wk->param2 = sub;
    return wk;
}
Work* shl30_02_hold_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl30_02_main, 0, G_MARKER);
    if (!wk) return nullptr;
    chr_obj_init(wk);
    // 1 is the marker's living state. marker() ends the record on any greater value, so raising
    // this byte retires it.
    wk->routine_no[0] = 1;
    wk->disp_on = 0;
    wk->prio_bucket = p->prio_bucket;
    return wk;
}
// Leaves param2, timer and timer2 unset, though drain() picks its picture from the first two and
// counts down the third.
Work* shl30_02_drain_set(Work* seg, Work* head)
{
    Work* wk = chr_obj_set(seg, head, 1, 1, shl30_02_main, OBJ_GROUND, G_DRAIN);
    if (!wk) return nullptr;
    DrainArea* d = chr_mat<DrainArea>(wk);
    chr_link_set(&d->seg, seg);
    chr_link_set(&d->head, head);
    return wk;
}

/* ---- the burrows ------------------------------------------------------------------------ */
static void burrow(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    // Any kind but G_BURROW is tied to the normal attack act.
    const u8 act = wk->param == G_BURROW ? ACT_SPECIAL : ACT_NML_ATCK;
    if (!p || chr_owner_ck(wk, OWNER_SET) || p->act != act) {
        // The ended test avoids ending the same record twice. This way out leaves the fighter's
        // timer alone; only a finished animation clears it.
        if (!chr_obj_ended(wk)) chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->hit_class[0] = 0x45;
        wk->hit_class[1] = 0;
        wk->prio_bucket = 0;
        // Not a speed: spd[0] keeps the fixed x distance from the fighter, added again each frame
        // below. Sub-kind 1 gives -64 * 5/3, about -106.7, or +106.7 when facing is set.
        wk->spd[0] = mir(p, CHR_ROW(shl30_02_burrow_ofs, wk->param2) * XU);
        chr_arm(wk, wk->param == G_BURROW ? PL30_ATCK_BURROW : PL30_ATCK_CROUCH_HK);
        wk->routine_no[1] = 0;
    }
    if (wk->routine_no[1] == 0) {
        // Until the fighter's animation raises its flag, the burrow stays hidden and has no hit.
        if (!p->frame.flag) return;
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL30_SET_CMD, PL30_CMD_BURROW);
        wk->disp_on = 1;
    }
    wk->pos[0] = p->pos[0] + wk->spd[0];
    wk->pos[1] = p->floor_y;
    wk->pos[2] = p->pos[2];
    // During a catch the burrow still follows the fighter, but its animation and hit are held.
    if (p->catch_cnt) return;
    u8 moved = pl_char_move(wk);
    // A sped-up fighter gets a second animation step, unless the first already reported the end,
    // which a further step could overwrite.
    if (p->speed_up && !(moved & 0x80)) moved = pl_char_move(wk);
    if (moved & 0x80) {
        p->timer = 0;
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

/* ---- the entrance's columns and pieces ---------------------------------------------------- */
static Work* piece_set(Work* col)
{
    Work* wk = chr_obj_set(col->owner, nullptr, 1, 0, shl30_02_main, OBJ_GROUND, G_PIECE);
    if (!wk) return nullptr;
    // The piece takes the column's state as it is now; dir selects its x offset, and a column that
    // changes phase later does not alter pieces already shed.
    wk->param2 = col->param2;
    wk->dir = col->dir;
    wk->routine_no[1] = col->routine_no[1];
    return wk;
}
static void column(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || chr_owner_ck(wk, OWNER_SET)) return;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        chr_obj_follow(wk);
        wk->pos[2] = p->pos[2];
        // Zero makes the countdown below go negative at once, so the first piece comes on the
        // setup frame.
        wk->timer2 = 0;
        wk->dir = 0;
        wk->prio_bucket = wk->param2 == 1 ? 7 : 0;
        pl_char_set(wk, PL30_SET_APPEAR, static_cast<u32>(PL30_AP_COLUMN + (wk->param2 & 1)));
        wk->routine_no[1] = 0;
    }
    if (--wk->timer2 < 0) {
        piece_set(wk);
        // The test is for below zero, so 4 means a piece every 5 frames and 7 one every 8.
        wk->timer2 = wk->routine_no[1] ? 7 : 4;
        wk->dir = static_cast<u8>((wk->dir + 1) & 7);
    }
    const u8 moved = pl_char_move(wk);
    if (wk->routine_no[1] == 0) {
        if (!p->frame.trigger) return;
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL30_SET_APPEAR, static_cast<u32>(PL30_AP_RISE + (wk->param2 & 1)));
        // Returns because moved belongs to the animation just replaced; its end bit must not end
        // the column before the rise has played.
        return;
    }
    if (moved & 0x80) chr_obj_end(wk);
}
static void piece(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    const bool rising = wk->routine_no[1] != 0;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->prio_bucket = p->prio_bucket;
        for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
        u8 idx, no;
        f32 base;
        if (wk->param2 == 1) {
            wk->prio_bucket = 7;
            // 16 design units up, or 80 when rising, times 15/7.
            wk->pos[1] += rising ? 171.42856f : 34.285713f;
            no = 4;
            // This variant reads the offsets backwards, so pieces of the two columns shed at the
            // same count stand apart. With dir 0 and facing clear, x is 48 * 5/3 - 13.33, about
            // 66.7 from the fighter.
            idx = static_cast<u8>(7 - (wk->dir & 7));
            wk->spd[1] = 4.285714f;
            wk->acc[1] = 1.0714285f;
            base = -13.333333f;
        } else {
            wk->prio_bucket = 0;
            no = 0;
            idx = static_cast<u8>(wk->dir & 7);
            wk->spd[1] = 2.142857f;
            wk->acc[1] = 0.53571427f;
            base = 0.0f;
        }
        wk->pos[0] += mir(p, shl30_02_piece_ofs[idx] * XU + base);
        wk->spd[0] = wk->acc[0] = 0.0f;
        chr_char_set2(wk, PL30_SET_APPEAR, PL30_AP_PIECE, no);
    }
    chr_motion(wk);
    // Once past the cap, the speed is pinned and the acceleration dropped, so the piece climbs
    // evenly from there.
    const f32 cap = rising ? 17.142857f : 7.5f;
    if (wk->spd[1] > cap) {
        wk->spd[1] = cap;
        wk->acc[1] = 0.0f;
    }
    // The piece ends by height alone, measured from the fighter's present position: 48 design
    // units, plus 16 for variant 1 and 128 when rising, so at most 192 * 15/7, about 411.4.
    f32 top = p->pos[1] + 102.85714f;
    if (wk->param2 == 1) top += 34.285713f;
    if (rising) top += 274.2857f;
    if (wk->pos[1] > top) chr_obj_end(wk);
}

/* ---- the head's objects ------------------------------------------------------------------- */
static void marker(Work* wk)
{
    wk->disp_on = 0;
    PlayerWork* p = chr_owner(wk);
    if (!p || wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    // With no partner the marker keeps the bucket it last had.
    if (const Work* t = p->catch_partner) wk->prio_bucket = t->prio_bucket;
    wk->sort_key = -1;
    wk->disp_on = 1;
}
/* A drain object runs down the chain toward the fighter, one segment a pulse. */
static void drain(Work* wk)
{
    DrainArea* d = chr_mat<DrainArea>(wk);
    Work* head = chr_link_get(&d->head);
    Work* seg = chr_link_get(&d->seg);
    PlayerWork* p = head ? chr_fighter(head->owner) : nullptr;
    wk->disp_on = 0;
    // Both links are fetched anew on each call, and losing either one, or the head leaving state
    // 5, ends the object.
    if (!head || !seg || !p || p->routine_no[1] != 0 || p->act != ACT_SPECIAL ||
        head->routine_no[1] != 5 || chr_obj_ended(head)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->prio_bucket = head->prio_bucket;
        wk->sort_key = 5;
        // For example, param2 1 and timer 5 give 1 * 4 + 2 = 6, which selects picture 7.
        const u8 no = CHR_ROW(shl30_02_drain_no,
                              (wk->param2 & 3) * 4u + CHR_ROW(shl30_02_drain_step, wk->timer & 15));
        pl_char_set(wk, PL30_SET_OBJ, no);
    } else {
        wk->prio_bucket = head->prio_bucket;
        // A pulse is a frame on which the head's count is 2. timer2 allows that many pulses, and
        // the one after them ends the object.
        if (chr_mat<ChainArea>(head)->cnt == 2) {
            if (--wk->timer2 < 0) {
                chr_obj_end(wk);
                return;
            }
            /* The next segment toward the fighter: the one that links this one. */
            Work* nx = seg->next;
            // The neighbour is a plain record pointer, so check that it is still a live chain
            // segment of this same head; otherwise the object stays where it is.
            if (nx && nx->routine.get() == shl30_01_main && nx->owner.get() == head &&
                !chr_obj_ended(nx)) {
                seg = nx;
                chr_link_set(&d->seg, seg);
            }
        }
    }
    for (int i = 0; i < 3; i++) wk->pos[i] = seg->pos[i];
    // Shown and animated on odd frames only, so it flickers and its animation runs at half rate,
    // while its position is updated every frame.
    if (sys_work.frame_cnt & 1) {
        pl_char_move(wk);
        wk->disp_on = 1;
    }
}

/* ---- the win and lose effects ------------------------------------------------------------ */
static void win_place(Work* wk, const PlayerWork* p)
{
    // Sub 1 at stage 1 reads row 3, {60, 63}: 100 across and 135 up. Stage 3 has no row, and win()
    // ends before placing it.
    const s8* o = CHR_ROW(shl30_02_win_ofs, (wk->param2 & 1) + 2u * (wk->dir & 3));
    wk->pos[0] = p->pos[0] + mir(wk, o[0] * XU);
    wk->pos[1] = p->pos[1] + o[1] * YU;
    wk->pos[2] = p->pos[2];
}
static void win(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || p->act != ACT_WIN) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->prio_bucket = 0;
        wk->dir = 0;
        wk->timer2 = static_cast<s16>(shl30_02_win_time[0]);
        pl_char_set(wk, PL30_SET_WIN, wk->param2 == 1 ? 4 : 2);
    }
    // The first stage's count drops on its setup frame too, so it shows for 16 frames; later ones
    // are loaded after the countdown and show for one more than their table value, 9 and 25.
    if (--wk->timer2 < 0) {
        wk->dir++;
        const u16 t = CHR_ROW(shl30_02_win_time, wk->dir & 3);
        if (t == 0 || wk->dir >= 3) {
            // Only sub 0 moves the fighter's routine on, so the two effects do not both do it.
            if (wk->param2 == 0) p->routine_no[3] = 2;
            chr_obj_end(wk);
            return;
        }
        wk->timer2 = static_cast<s16>(t);
        // Runs before win_place, so the trail stays at the place the effect is leaving. If no
        // record is available, only the trail is lost.
        if (Work* tr = chr_obj_set(p, nullptr, 1, 0, shl30_02_main, OBJ_GROUND, G_WIN_TRAIL)) {
            tr->param2 = wk->param2;
            for (int i = 0; i < 3; i++) tr->pos[i] = wk->pos[i];
        }
    }
    win_place(wk, p);
    pl_char_move(wk);
}
static void win_trail(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || p->act != ACT_WIN) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        // Keeps the place win() gave the trail across chr_obj_init.
        const f32 at[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
        chr_obj_init(wk);
        for (int i = 0; i < 3; i++) wk->pos[i] = at[i];
        wk->prio_bucket = 0;
        wk->timer2 = 8;
        pl_char_set(wk, PL30_SET_WIN, wk->param2 == 1 ? 5 : 3);
    }
    pl_char_move(wk);
    // The setup frame counts, so the trail ends on its eighth frame.
    if (--wk->timer2 <= 0) chr_obj_end(wk);
}
static void lose(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || chr_owner_ck(wk, OWNER_SET)) return;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->prio_bucket = wk->param2 == 1 ? 7 : 0;
        pl_char_set(wk, PL30_SET_OBJ, static_cast<u32>(PL30_OB_LOSE + (wk->param2 & 1)));
    }
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    // The result is not read, so the end of the animation does not end this effect.
    pl_char_move(wk);
}

void shl30_02_main(Work* wk)
{
    // Indexed directly by kind, so the order must match the G_ values.
    static WorkFn* const shl30_02_jmp[G_KINDS] = {
        burrow,    /* 0 the heavy crouching kick's */
        burrow,    /* 1 the burrow special's */
        column,    /* 2 */
        piece,     /* 3 */
        marker,    /* 4 */
        drain,     /* 5 */
        burrow,    /* 6 */
        win,       /* 7 */
        win_trail, /* 8 */
        lose,      /* 9 */
    };
    if (chr_obj_ended(wk)) return;
    CHR_PICK_DATA(shl30_02_jmp, wk->param, chr_obj_end)(wk);
}
} /* namespace pl30 */
} /* namespace GAME_NS */
