/* Character 0x28's card objects (object id 0x2800), eleven kinds by the kind byte: the hand
   glow, flash and royal card pair that live as long as the owner's animation; the entrance
   card shower and its cards; the thrown card's invisible maker and its hitting parts, which
   share one hit; the royal hyper's falling cards and its glow card. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl28.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl28 {
// Rows are picked by the object's pose word, which card_set leaves at 0, so the first row applies
// unless the maker sets another before the init runs.
static const u8 shl28_00_pose_tbl[5] = {0, 1, 2, 3, 4};
static const u8 shl28_00_pose2_tbl[2] = {5, 6};
// Distances from scr_work.eye[0], one per shower card in the order they are made. A card with
// facing 1 has 213.33 taken off, so the rows become 0, -26.67, -80 and -186.67.
static const f32 shl28_00_ofs_tbl[4] = {213.33333f, 186.66667f, 133.33333f, 26.666666f};
// Directions out of 32 for the falling cards. For facing 1, fall_card_init mirrors them with -d &
// 31, so 23, 24 and 25 become 9, 8 and 7.
static const u8 shl28_00_dir_tbl[8] = {23, 24, 25, 24, 23, 24, 25, 24};

// Makes one card object and clears the words its init and move rely on. Returns null when no
// object could be had, so callers must test the result. Anything a kind needs besides these
// defaults, such as dir or pose, is written by the caller after this returns and before the init
// reads it.
static Work* card_set(Work* owner, Work* parent, u8 list, u8 mode, WorkFn* main, u8 kind)
{
    Work* wk = chr_obj_set(owner, parent, list, mode, main, OBJ_CARD, kind);
    if (!wk) return nullptr;
    CardWords* c = card_w(wk);
    c->own_char = owner->kind;
    c->pose = 0;
    c->card_mode = 0;
    c->alive = c->bursts = 0;
    c->slow_skip = c->part_cnt = 0;
    c->fix_ofs_x = 0.0f;
    c->step_ptr = 0;
    wk->hit_flag = wk->struck = 0;
    return wk;
}

Work* shl28_00_set(PlayerWork* p, u8 kind)
{
    // With team_move 6 the glow card goes on list 2 and runs through shl28_00_ex_main, which can
    // hold it still during a freeze. In other cases shl28_00_main runs it directly.
    if (kind == K_GLOW_CARD && p->team_move == 6)
        return card_set(p, nullptr, 2, 1, shl28_00_ex_main, kind);
    return card_set(p, nullptr, 1, 1, shl28_00_main, kind);
}

Work* shl28_00_part_set(Work* maker)
{
    // The low two bits of the maker's card_mode choose the part kind. A sum past K_PART_TRICK
    // falls back to K_PART, so the maker cannot start a kind from beyond the part rows.
    const u8 kind = static_cast<u8>(K_PART + (card_w(maker)->card_mode & 3));
    return card_set(maker, maker, 1, 2, shl28_00_main, kind > K_PART_TRICK ? u8{K_PART} : kind);
}

/* The player that made an object, through the makers in between. */
static PlayerWork* player_of(Work* wk)
{
    // Three looks are just enough for the longest chain here: the part or shower card itself, its
    // maker, then the player. A longer chain gives null, and callers have a fallback for that.
    for (u32 i = 0; i < 3 && wk; i++) {
        if (PlayerWork* p = chr_fighter(wk)) return p;
        wk = wk->owner;
    }
    return nullptr;
}
static void burst(Work* wk)
{
    burst_set(wk, wk->pos, 1, 8);
    pl_se_req(wk, 0x49);
}
static void hide(Work* wk)
{
    wk->disp_on = 0;
}
static bool owner_right(const Work* wk)
{
    const Work* o = wk->owner;
    return o->facing != 0;
}

/* ---- owner-bound kinds ------------------------------------------------------------------- */

/* The hand glow: at the owner, on the frame of its own animation whose overlay number is the
   owner's (bit 0 cleared); hidden for 0, ended for a number with bit 7. One pass through its
   animation finds the frame, else the glow ends. */
static void glow_move(Work* wk)
{
    const PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    chr_obj_follow(wk);
    wk->prio_bucket = o->prio_bucket;
    // Dropping bit 0 makes 4 and 5 name the same frame. A 1 becomes 0 and hides the glow, while
    // 0x81 becomes 0x80 and ends it.
    const u8 n = static_cast<u8>(o->frame.hold[1]) & 0xFE;
    if (n == 0) {
        // Only hidden, not ended: the glow keeps following and shows again when the owner's number
        // returns.
        hide(wk);
        return;
    }
    if (n & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (static_cast<u8>(wk->frame.hold[1]) != n) {
        // The search restarts from the first frame, so a number that lies behind the current frame
        // is found too.
        pl_char_set(wk, PL28_SET_EFFECT, CHR_ROW(shl28_00_pose_tbl, card_w(wk)->pose));
        while (static_cast<u8>(wk->frame.hold[1]) != n) {
            // A time of 1 makes pl_char_move step to the next frame instead of waiting out this
            // one, so the whole search fits in one call.
            wk->frame.time = 1;
            if (pl_char_move(wk) & 0x80) {
                chr_obj_end(wk);
                return;
            }
        }
    }
    wk->disp_on = 1;
}
static void glow_init(Work* wk)
{
    chr_obj_init(wk);
    wk->timer = -1;
    pl_char_set(wk, PL28_SET_EFFECT, CHR_ROW(shl28_00_pose_tbl, card_w(wk)->pose));
    // Moved once at creation so the first picture already fits the owner's frame. This can also
    // end the glow straight away.
    glow_move(wk);
}

static void flash_init(Work* wk)
{
    chr_obj_init(wk);
    // The height is taken once, here. flash_move renews only x, so the flash does not follow the
    // owner up or down.
    wk->pos[1] = wk->owner->pos[1] + 17.142857f;
    pl_char_set(wk, PL28_SET_EFFECT, PL28_EF_FLASH);
}
static void flash_move(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->prio_bucket = 0;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

static void pair_init(Work* wk)
{
    chr_obj_init(wk);
    const u8 pose = card_w(wk)->pose ? 1 : 0;
    // timer is no countdown for this kind. It stores the card's draw bucket, 0 or 7 by pose, which
    // pair_move writes back on each call.
    wk->timer = pose ? 7 : 0;
    wk->prio_bucket = static_cast<s8>(wk->timer);
    pl_char_set(wk, PL28_SET_EFFECT, CHR_ROW(shl28_00_pose2_tbl, pose));
}
static void pair_move(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->prio_bucket = static_cast<s8>(wk->timer);
    // The end of the animation is not tested. The pair goes when shl28_00_main sees the owner play
    // another animation.
    pl_char_move(wk);
}

/* ---- the entrance card shower ------------------------------------------------------------ */

static void shower_init(Work* wk)
{
    chr_obj_init(wk);
    hide(wk);
    CardWords* c = card_w(wk);
    // alive must equal the number of cards in timer2. Each card takes one off when its animation
    // ends, and the maker waits for zero before it lets them burst.
    c->alive = 4;
    c->bursts = 0;
    wk->timer = 0;
    wk->timer2 = 4;
    wk->dir = 0;
}
static void shower_move(Work* wk)
{
    CardWords* c = card_w(wk);
    switch (wk->routine_no[1]) {
    case 0:
        // timer starts at 0, so the first card comes on the first call. After that, 6 counts down
        // through 0 to -1, which puts the cards seven calls apart. If no card could be made, timer
        // stays 0 and the next call tries again with the same dir.
        if (--wk->timer >= 0) return;
        wk->timer = 0;
        if (Work* k = card_set(wk, wk, 1, 1, shl28_00_main, K_SHOWER_CARD)) {
            wk->timer = 6;
            k->dir = wk->dir;
            wk->dir++;
            if (--wk->timer2 <= 0) wk->routine_no[1] = 1;
        }
        return;
    case 1:
        if (c->alive) return;
        // This releases the waiting cards together. The maker then stays until each has taken one
        // off, because they read the count through their owner.
        c->bursts = 4;
        wk->routine_no[1] = 2;
        return;
    default:
        if (c->bursts == 0) chr_obj_end(wk);
        return;
    }
}
static void shower_card_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* p = player_of(wk);
    wk->prio_bucket = 0;
    wk->pos[1] = p ? p->floor_y : wk->owner->pos[1];
    wk->pos[0] = scr_work.eye[0] + CHR_ROW(shl28_00_ofs_tbl, wk->dir);
    if (wk->facing == 1) wk->pos[0] -= 213.33333f;
    pl_char_set(wk, PL28_SET_EFFECT, PL28_EF_SHOWER);
    pl_voice_req(wk, 0x1F);
}
static void shower_card_move(Work* wk)
{
    Work* m = wk->owner;
    CardWords* mc = card_w(m);
    switch (wk->routine_no[1]) {
    case 0:
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = 1;
        if (mc->alive) mc->alive--;
        return;
    case 1:
        // The card holds its last frame here until the maker sets bursts, so early cards wait for
        // the late ones.
        if (!mc->bursts) return;
        wk->routine_no[1] = 2;
        burst(wk);
        return;
    default:
        if (mc->bursts) mc->bursts--;
        chr_obj_end(wk);
        return;
    }
}

/* ---- the thrown card: its maker and the parts ------------------------------------------- */

enum { MK_MAKE, MK_WAIT, MK_FIN };
static void maker_init(Work* wk)
{
    chr_obj_init(wk);
    hide(wk);
    // timer is the number of parts still to make, and timer2 the number alive. The parts lower
    // timer2 themselves as they leave.
    wk->timer = 5;
    wk->timer2 = 0;
    wk->hit_flag = 0;
}
/* One part's hit (or a strike on it) signals them all. */
static void maker_hit_ck(Work* wk)
{
    // The walk counts on the living parts standing right behind the maker in its list. It stops
    // after timer2 entries or at the first work that is not a card object.
    Work* w = wk->next;
    for (s32 i = 0; i < wk->timer2 && w && w->obj_id == OBJ_CARD; i++, w = w->next) {
        if (!w->hit_flag && !w->struck) continue;
        // The parts read this flag through their owner and leave on their next move, so one hit
        // uses up the whole throw.
        wk->hit_flag = 1;
        wk->routine_no[1] = MK_FIN;
        return;
    }
}
static void maker_move(Work* wk)
{
    switch (wk->routine_no[1]) {
    case MK_MAKE:
        // One part is made per call, five in all. If one cannot be made, the maker gives up on the
        // rest and carries on with those already out; with none out, it ends below.
        if (shl28_00_part_set(wk)) {
            wk->timer2++;
            if (--wk->timer <= 0) wk->routine_no[1] = MK_WAIT;
        } else {
            wk->routine_no[1] = MK_WAIT;
        }
        [[fallthrough]];
    case MK_WAIT:
        if (wk->timer2 <= 0) {
            chr_obj_end(wk);
            return;
        }
        if (wk->routine_no[1] == MK_WAIT || wk->routine_no[1] == MK_MAKE) maker_hit_ck(wk);
        return;
    default:
        // The maker has to outlast its parts here, since they still read its hit_flag and lower
        // its timer2.
        if (wk->timer2 <= 0) chr_obj_end(wk);
        return;
    }
}
static void part_gone(Work* wk)
{
    Work* m = wk->owner;
    if (m->timer2 > 0) m->timer2--;
    // Only a part that hit or was struck itself bursts. Those leaving because of another part's
    // hit, or because they left the screen, vanish without effect or sound.
    if (wk->struck || (wk->hit_flag & 1)) burst(wk);
    chr_obj_end(wk);
}
static void part_init(Work* wk)
{
    chr_obj_init(wk);
    hide(wk);
    const PlayerWork* p = player_of(wk);
    // The start comes from the thrower, because the maker never sets a position of its own. The
    // maker serves only when no player is found.
    const Work* src = p ? static_cast<const Work*>(p) : wk->owner.get();
    wk->pos[0] = src->pos[0];
    wk->pos[1] = src->pos[1] + 102.85714f;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    // The trick part starts at 102.86 + 68.57 = 171.43 above the thrower and climbs.
    if (wk->param == K_PART_TRICK) {
        wk->spd[1] = 51.428568f;
        wk->pos[1] += 68.571426f;
    }
    if (wk->param == K_PART_AIR) {
        wk->pos[1] = src->pos[1] + 205.71428f;
        wk->spd[1] = -51.428568f;
        wk->pos[0] = src->pos[0] - 26.666666f;
        wk->spd[0] = chr_obj_fwd(wk, 53.333332f);
    } else {
        wk->spd[0] = chr_obj_fwd(wk, 53.333332f);
        // Parts other than the air one start a full step ahead of the thrower.
        wk->pos[0] += wk->spd[0];
    }
    chr_arm(wk, src->sw_lv == 0 ? PL28_ATCK_CARD : PL28_ATCK_PART_H);
    pl_char_set(wk, PL28_SET_CMD, PL28_CMD_PART);
}
static void part_move(Work* wk)
{
    // The maker's flag is tested before moving, so no further hit is offered once any part has
    // connected. A part's own hit also comes back to it this way, through maker_hit_ck.
    if (!wk->owner->hit_flag) {
        chr_motion(wk);
        if (scr_in_x_ck(wk)) {
            hit_work_set(wk);
            return;
        }
    }
    part_gone(wk);
}
/* The air part: falls to the thrower's floor; the last to land blasts there. */
static void part_air_move(Work* wk)
{
    // The landing blast is handled before the owner is read: timer2 is already 0 by then, so the
    // maker may have ended. For the same reason it ends without part_gone, which would count it a
    // second time.
    if (wk->routine_no[1] == 1) {
        if (pl_char_move(wk) & 0x80) {
            burst(wk);
            chr_obj_end(wk);
            return;
        }
        hit_work_set(wk);
        return;
    }
    Work* m = wk->owner;
    if (m->hit_flag) {
        part_gone(wk);
        return;
    }
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) {
        part_gone(wk);
        return;
    }
    const PlayerWork* p = player_of(wk);
    const f32 floor = p ? p->floor_y : 0.0f;
    if (wk->pos[1] > floor) {
        hit_work_set(wk);
        return;
    }
    wk->pos[1] = floor;
    // Landing parts count themselves off. The one that takes timer2 from 1 to 0 stays as the
    // blast, and the others end without a burst.
    if (m->timer2 > 0) m->timer2--;
    if (m->timer2 == 0) {
        wk->routine_no[1] = 1;
        chr_speeds_clr(wk);
        pl_char_set(wk, PL28_SET_CMD, PL28_CMD_PART_LAND);
        return;
    }
    chr_obj_end(wk);
}

/* ---- the royal hyper's cards ------------------------------------------------------------- */

static void fall_card_move(Work* wk)
{
    dir_spd_move(wk, 2400);
    if (wk->hit_flag) {
        // Bit 0 decides whether a hit shows a burst; with other bits alone, the card just ends.
        if (wk->hit_flag & 1) burst(wk);
        chr_obj_end(wk);
        return;
    }
    if (wk->struck) {
        burst(wk);
        chr_obj_end(wk);
        return;
    }
    if (scr_in_x_ck(wk))
        hit_work_set(wk);
    else
        chr_obj_end(wk);
}
static void fall_card_init(Work* wk)
{
    chr_obj_init(wk);
    hide(wk);
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1] + 102.85714f;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_speeds_clr(wk);
    chr_arm(wk, wk->param2 ? PL28_ATCK_ROYAL : PL28_ATCK_ROYAL_CARD);
    pl_char_set(wk, PL28_SET_CMD, PL28_CMD_PART);
    // dir arrives as a row number and is replaced by the real direction, so this must run only
    // once per card.
    u8 d = CHR_ROW(shl28_00_dir_tbl, wk->dir & 7u);
    if (wk->facing == 1) d = static_cast<u8>(-d & 31);
    wk->dir = d;
    // The first move is made here, after dir and the attack are set, so the card can hit from its
    // first call. It may also end the card at once.
    fall_card_move(wk);
}

/* The glow card: rises over the owner, falls on the owner's negative trigger (held still on
   the slow motion's frames), stays at the hand and releases the owner's pose. */
static void glow_card_init(Work* wk)
{
    chr_obj_init(wk);
    chr_arm(wk, PL28_ATCK_GLOW_CARD);
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + 222.85713f;
    wk->hit_class[0] = 0x44;
    CardWords* c = card_w(wk);
    if (owner_right(wk)) {
        wk->pos[0] -= 40.0f;
        // fix_ofs_x is kept in units of 5/3: -24 * 5 / 3 = -40, the same offset as set on pos just
        // above. spd[0] is added to fix_ofs_x in the move, not to pos.
        c->fix_ofs_x = -24.0f;
        wk->spd[0] = 0.8333333f;
    } else {
        wk->pos[0] += 40.0f;
        c->fix_ofs_x = 24.0f;
        wk->spd[0] = -0.8333333f;
    }
    wk->spd[1] = 25.714285f;
    wk->acc[1] = -0.535714f;
    pl_char_set(wk, PL28_SET_HYPER, PL28_HY_GLOW_CARD);
}
static void glow_card_move(Work* wk)
{
    Work* o = wk->owner;
    CardWords* c = card_w(wk);
    wk->pos[0] = o->pos[0];
    switch (wk->routine_no[1]) {
    case 0:
        wk->pos[0] += c->fix_ofs_x * 5.0f / 3.0f;
        // Until the trigger turns negative, the card only follows the owner's x at its starting
        // offset.
        if (static_cast<s8>(o->frame.trigger) >= 0) return;
        wk->routine_no[1] = 1;
        [[fallthrough]];
    case 1:
        if (!chr_slow_hold()) {
            pl_char_move(wk);
            wk->pos[1] += wk->spd[1];
            wk->spd[1] += wk->acc[1];
        }
        c->fix_ofs_x += wk->spd[0];
        wk->pos[0] += c->fix_ofs_x * 5.0f / 3.0f;
        // The launch height of 222.86 lies above this line, so with the owner at a steady height
        // the test first passes on the way down. The card then snaps to its resting place,
        // whatever drift it has built up.
        if (wk->pos[1] <= o->pos[1] + 188.57143f) {
            wk->routine_no[1] = 2;
            wk->pos[1] = o->pos[1] + 188.57143f;
            c->fix_ofs_x = owner_right(wk) ? 41.0f : -41.0f;
            wk->pos[0] = o->pos[0] + c->fix_ofs_x * 5.0f / 3.0f;
            chr_speeds_clr(wk);
            pl_char_set(wk, PL28_SET_HYPER, PL28_HY_GLOW_CARD_STAY);
            return;
        }
        // Hits are offered only near the top of the climb, never while falling. With a steady
        // owner and no slow motion, the card passes 702.86 on its 25th step.
        if (wk->spd[1] >= 0.0f && wk->pos[1] > o->pos[1] + 702.8571f) hit_work_set(wk);
        return;
    default:
        wk->pos[0] = o->pos[0] + c->fix_ofs_x * 5.0f / 3.0f;
        // The same negative sign that launched the card ends it here, so the owner's trigger must
        // have changed by the time the card lands.
        if (static_cast<s8>(o->frame.trigger) < 0) {
            chr_obj_end(wk);
            return;
        }
        if (static_cast<s8>(o->frame.trigger) > 0) {
            o->frame.time = 8;
            // Cleared so the owner's frame time is set once per trigger and not on every call.
            o->frame.trigger = 0;
        }
        return;
    }
}

/* ---- the dispatch ------------------------------------------------------------------------ */

typedef void CardFn(Work* wk);
struct KindFns {
    CardFn* init;
    CardFn* move;
};
// The kind byte is the row number, so the order must match the kind values. The three part kinds
// share part_init, which tells them apart by param.
static const KindFns shl28_00_jmp[K_KINDS] = {
    {pair_init, pair_move},               /*  0 */
    {shower_card_init, shower_card_move}, /*  1 */
    {glow_init, glow_move},               /*  2 */
    {shower_init, shower_move},           /*  3 */
    {maker_init, maker_move},             /*  4 */
    {part_init, part_move},               /*  5 */
    {part_init, part_air_move},           /*  6 */
    {part_init, part_move},               /*  7 */
    {fall_card_init, fall_card_move},     /*  8 */
    {glow_card_init, glow_card_move},     /*  9 */
    {flash_init, flash_move},             /* 10 */
};

/* An owner that became another character frees the record at once; the owner-bound kinds end
   once the owner plays another animation; the glow card once the owner left its hyper. */
void shl28_00_main(Work* wk)
{
    if (wk->routine_no[0] >= 2) {
        chr_obj_end(wk);
        return;
    }
    // A true result means the record is already freed, so nothing may touch wk afterwards.
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const u8 k = wk->param;
    if ((k == K_ROYAL_PAIR || k == K_GLOW || k == K_FLASH) && !chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (k == K_GLOW_CARD) {
        const PlayerWork* o = chr_owner(wk);
        // Tested before both init and move, so the glow card's functions can use their owner
        // without a check.
        if (!o || o->routine_no[1] != 0 || o->act != ACT_HYPER) {
            chr_obj_end(wk);
            return;
        }
    }
    const KindFns& f = CHR_ROW(shl28_00_jmp, k);
    if (k >= K_KINDS) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0)
        f.init(wk);
    else
        f.move(wk);
}

/* The delayed royal's glow card: still while the other side's hyper freezes the fight, and
   while its own side's does before its owner's delayed hyper is under way. */
void shl28_00_ex_main(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o) {
        // Side 0 gives own 1 and other 2; side 1 gives own 2 and other 1.
        const u8 own = static_cast<u8>(1u << (o->side & 1));
        const u8 other = static_cast<u8>(own ^ 3u);
        // Returning here skips shl28_00_main altogether, so its ending tests also wait until the
        // freeze is over.
        if (vs_sys_work.freeze & other) return;
        if ((vs_sys_work.freeze & own) && (!o->freeze_move || !o->freeze_move_time)) return;
    }
    shl28_00_main(wk);
}
} /* namespace pl28 */
} /* namespace GAME_NS */
