/* The web lines of characters 0x0C and 0x0E: the tables, the hand points, the glide, the
   chain's creation, its bend, its placement from the hand or from a rope's tip, its sprites,
   the ropes' states and the lifetime checks. */
#include "game/chars/g0a/web.h"

#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0e.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/system.h"
#include "game/work.h"

#include <cmath>
#include <cstring>

namespace GAME_NS {
/* By web angle: the tail's and the head's attachment (the head nearer the hand). */
const WebSeg web_seg_ofs[WEB_ANGLES] = {
    {0, 6, 0, -6},  {1, 6, -1, -6}, {3, 6, -3, -6}, {5, 6, -4, -5}, /* 0 */
    {6, 5, -5, -4}, {7, 3, -7, -3}, {8, 2, -7, -2}, {8, 1, -7, -1}, /* 4 */
    {8, 0, -7, 0},  {8, -1, -7, 1}, {8, -2, -7, 2}, {7, -3, -7, 3}, /* 8 */
    {6, -5, -5, 4}, {5, -6, -4, 5}, {3, -6, -3, 6}, {1, -6, -1, 6}, /* 12 */
    {0, -6, 0, 6},  {-1, -6, 1, 6}, {-3, -6, 3, 6}, {-5, -6, 4, 5}, /* 16 */
    {-6, -5, 5, 4}, {-7, -3, 7, 3}, {-8, -2, 7, 2}, {-8, -1, 7, 1}, /* 20 */
    {-8, 0, 7, 0},  {-8, 1, 7, -1}, {-8, 2, 7, -2}, {-7, 3, 7, -3}, /* 24 */
    {-6, 5, 5, -4}, {-5, 6, 4, -5}, {-3, 6, 3, -6}, {-1, 6, 1, -6}, /* 28 */
};
/* The holder's offset by ((angle + 2) >> 2) & 7. */
const s16 web_holder_ofs[8][2] = {{0, -6}, {-6, -5}, {-8, 0}, {-6, 5},
                                  {0, 6},  {6, 5},   {8, 0},  {6, -5}};
/* The sprite of a segment by its index. */
const u8 web_seg_char[16] = {2, 1, 0, 2, 1, 2, 0, 1, 1, 0, 2, 0, 1, 2, 1, 0};

/* 0x0C's hand points by the action flag: (x, y) design units. */
static const s16 sp_ofs_0c[36][2] = {
    {-76, 54},  {-63, 86},  {-20, 109}, {-56, 67}, {-36, 69},  {-21, 75},  {-50, 102}, {-48, 90},
    {-27, 85},  {-26, 85},  {-26, 85},  {-25, 86}, {-65, 128}, {-64, 118}, {-43, 111}, {-44, 112},
    {-42, 112}, {-40, 113}, {5, 50},    {16, 57},  {27, 79},   {7, 94},    {-23, 91},  {-28, 71},
    {-13, 54},  {-51, 45},  {15, 28},   {45, 49},  {58, 85},   {40, 120},  {-50, 94},  {-59, 35},
    {0, 0},     {-36, 110}, {0, 0},     {0, 0},
};
/* 0x0E's: x at element (flag >> 1), y the next. */
static const s16 sp_ofs_0e[30] = {-105, 88,  -88, 132, -16, 165, -105, 88,  -92, 135,
                                  -16,  168, -64, 76,  -9,  121, 89,   16,  68,  64,
                                  45,   120, -76, 38,  0,   0,   -61,  163, -78, 128};

// Screen units for each design unit: 6 units across become 10, 7 units up become 15.
static constexpr f32 UX = 1.6666666f, UY = 2.142857f;

// Face 1 negates x, so row 0 of sp_ofs_0c, x -76, becomes about -126.7 for the other face and
// +126.7 for face 1. The result is an offset from the fighter's position, not a point on the
// screen.
static void hand_of(PlayerWork* p, s32 x, s32 y, f32* hand)
{
    hand[0] = p->face == 1 ? -x * UX : x * UX;
    hand[1] = y * UY;
}

void web_hand_0c(PlayerWork* p, f32* hand)
{
    // Read as signed, so flags from 0x80 up turn negative and take the (0, 0) branch with those
    // past the table.
    const s32 row = static_cast<s8>(p->frame.flag);
    if (row < 0 || row >= 36) return hand_of(p, 0, 0, hand);
    hand_of(p, sp_ofs_0c[row][0], sp_ofs_0c[row][1], hand);
}

void web_hand_0e(PlayerWork* p, f32* hand)
{
    // Flag 4 gives i = 2 and the pair (-88, 132). Pairs start at even i, so the flags that name a
    // pair are multiples of 4. The test on i + 1 keeps the read of y inside the table.
    const s32 i = static_cast<s8>(p->frame.flag) >> 1;
    if (i < 0 || i + 1 >= 30) return hand_of(p, 0, 0, hand);
    hand_of(p, sp_ofs_0e[i], sp_ofs_0e[i + 1], hand);
}

// The two offsets are stored as u8 and used on tlocal by hand_of and release_of, so hand_x and
// swing_release must stay within the first 256 bytes of Local. Segment sprites run from seg_no to
// seg_no + 2.
const WebChar web_0c = {16, 10, offsetof(pl0c::Local, hand_x), offsetof(pl0c::Local, swing_release),
                        pl0c::web_hand_set};
const WebChar web_0e = {85, 5, offsetof(pl0e::Local, hand_x), offsetof(pl0e::Local, swing_release),
                        pl0e::webthrow_ofs_set};

void pl0c::web_hand_set(PlayerWork* p)
{
    // Two floats are written from hand_x on, so the y float has to stay right behind it in Local.
    web_hand_0c(p, &local(p)->hand_x);
}

void pl0e::webthrow_ofs_set(PlayerWork* p)
{
    web_hand_0e(p, &local(p)->hand_x);
}

void pl0c::hwebthrow_dir_set(PlayerWork* p)
{
    // Three floats in a row are used from glide_target on: target, angle and step. Moving one of
    // them in Local breaks the glide.
    web_glide(p, &local(p)->glide_target);
}

void pl0e::webthrow_ang_set(PlayerWork* p)
{
    web_glide(p, &local(p)->glide_target);
}

u8 web_dir(const PlayerWork* p, s32 d)
{
    if (p->face == 1) d = -d;
    // Rounds 256 steps to 32: d = 11 gives 1 and d = 12 gives 2. A negative d wraps in the byte
    // and 252 to 255 give 32, so the callers in hang mask the result with 31.
    return static_cast<u8>((d + 4) >> 3);
}

// Each call moves the angle by one step. A new target in the frame's trigger byte starts a new
// glide, spread over that frame's time; while the target stays the same, the old step goes on
// until the angle stands exactly on it.
void web_glide(PlayerWork* p, f32* g)
{
    f32& target = g[0];
    f32& angle = g[1];
    f32& step = g[2];
    const f32 t = static_cast<f32>(p->frame.trigger & 0x7F);
    if (t == target) {
        if (angle == target) step = 0.0f;
    } else {
        // Takes the short way round: from 30 to 2 is -28, which becomes +4, and over 4 frames the
        // step is 1, giving 31, 0, 1, 2. A half turn ends as +16 from either side, because the
        // second test also catches the -16 left by the first.
        f32 d = t - target;
        if (d >= 16.0f) d -= 32.0f;
        if (d <= -16.0f) d += 32.0f;
        // The angle starts from the old target, not from where the last glide had got to, so this
        // must come before target is overwritten.
        angle = target;
        target = t;
        step = d / static_cast<f32>(p->frame.time ? p->frame.time : 1);
    }
    /* Within one turn, however far a target outside the 32 steps sends it. */
    f32 a = std::fmod(angle + step, 32.0f);
    // fmod keeps the sign of its input, so a negative angle is lifted by one turn. A tiny negative
    // one can round up to exactly 32, which the next test turns into 0, as it does a NaN.
    if (a < 0.0f) a += 32.0f;
    if (!(a >= 0.0f && a < 32.0f)) a = 0.0f;
    angle = a;
    // The fighter gets the whole step; the fraction stays in angle for the next call.
    p->dir = static_cast<u8>(static_cast<s32>(a));
}

/* ---- the chain ------------------------------------------------------------------------- */

namespace {
// A list built on the stack for one call: w[0] is the head, w[n - 1] the tip or the holder. n can
// be less than the count the line was made with when the links are broken.
struct Chain {
    Work* w[WEB_CHAIN_MAX];
    s32 n;
};
WebWords* ww(Work* wk)
{
    return chr_lw<WebWords>(wk);
}
f32 wrap256(f32 v)
{
    v = std::fmod(v, 256.0f);
    return v < 0.0f ? v + 256.0f : v;
}
/* Screen offsets of a table's design values, x mirrored by the line's facing. */
f32 ox(const Work* l, s32 x)
{
    return l->facing ? -x * UX : x * UX;
}
const WebSeg& seg(const Work* wk)
{
    return web_seg_ofs[wk->dir & 31];
}
f32* hand_of(PlayerWork* o, const WebChar* c)
{
    return reinterpret_cast<f32*>(o->tlocal + c->hand_at);
}
// The air swing's flag, shared by fighter and rope: web_swing sets 0 at its start and
// swing_release sets -1, which rope_move takes as the sign to let go.
s8* release_of(PlayerWork* o, const WebChar* c)
{
    return reinterpret_cast<s8*>(o->tlocal + c->release_at);
}
/* The objects of the head's chain, following its links while they are the line's. */
void chain_of(Work* head, Chain* c)
{
    // The clamp keeps the walk inside w, whatever timer2 holds.
    s32 n = head->timer2;
    if (n < 1) n = 1;
    if (n > WEB_CHAIN_MAX) n = WEB_CHAIN_MAX;
    c->w[0] = head;
    c->n = 1;
    Work* wk = head;
    while (c->n < n) {
        wk = wk->next;
        // The index test also parts two lines of the same owner and routine that stand side by
        // side in the list: the second one's head has param3 0, which doesn't match the index
        // expected here.
        if (!wk || wk->routine.get() != head->routine.get() || wk->param3 != c->n ||
            wk->owner.get() != head->owner.get())
            break;
        c->w[c->n++] = wk;
    }
}
void chain_end(Chain* c)
{
    for (s32 i = c->n - 1; i >= 0; i--) chr_obj_end(c->w[i]);
}
/* The owner's victim while it holds one. */
PlayerWork* victim_of(PlayerWork* o)
{
    // The link has to hold in both directions; a victim whose catch_partner is someone else counts
    // as none.
    PlayerWork* v = chr_victim(o);
    return v && v->catch_partner.get() == o ? v : nullptr;
}
} /* namespace */

// Makes the objects one after another and numbers them. Placing, bending and drawing wait for the
// head's first run, in line_init.
s32 web_line_set(const WebLine* l, PlayerWork* p, s32 count, s32 kind, s32 shown)
{
    // The free records are compared with the count as asked, before it is cut to 12.
    if (count <= 0 || count >= work_rest_cnt) return 0;
    if (count > WEB_CHAIN_MAX) count = WEB_CHAIN_MAX;
    Chain c{};
    for (s32 i = 0; i < count; i++) {
        Work* wk = chr_obj_set(p, nullptr, 3, 1, l->main, l->obj_id, static_cast<u8>(kind));
        if (!wk) { /* the test above leaves none short; a pool that is, makes nothing */
            for (s32 k = 0; k < c.n; k++) work_free(c.w[k]);
            return 0;
        }
        wk->param3 = static_cast<u8>(i);
        // Every object carries the cut count; web_line_main compares the head's with the length
        // chain_of finds and ends the line when they differ.
        wk->timer2 = static_cast<s16>(count);
        // With shown = 3 the objects get 3, 2, 1, 0, 0 and so on. line_init uses it as a yes or no
        // for WEB_SHOW_COUNT; a rope's head later reuses the byte as its release countdown.
        wk->param2 = static_cast<u8>(shown - i > 0 ? shown - i : 0);
        WebWords* w = ww(wk);
        w->tip = nullptr;
        w->bend = w->step = w->cum = w->total = 0.0f;
        w->target = 0;
        w->cursor = 0;
        c.w[c.n++] = wk;
    }
    if (l->form != WEB_GRAB) ww(c.w[0])->tip = c.w[count - 1];
    return count;
}

/* ---- the bend ---------------------------------------------------------------------------- */

static void key_next(const WebLine* l, Chain* c)
{
    Work* head = c->w[0];
    WebWords* hw = ww(head);
    const WebKey* const* list = l->keys[head->param == 1 ? 1 : 0];
    // A null ends the list. Past the end the last key is taken again: its target equals the
    // previous one, so the step comes out 0 and the line keeps its bend. An empty list changes
    // nothing.
    const WebKey* k = list[hw->cursor];
    if (!k)
        k = hw->cursor ? list[hw->cursor - 1] : nullptr;
    else
        hw->cursor++;
    if (!k) return;
    const s32 prev = hw->target;
    hw->target = k->target;
    // The distance along the key's sense. From 240 to 16 with sense +1 it is -224 + 256 = 32; from
    // 16 to 240 with sense -1 it is also 32, and total then gets the minus sign back.
    s32 d = k->sense * (k->target - prev);
    if (d < 0) d += 256;
    // This is what each following object adds to its own bend, and spin sums the bends along the
    // chain. A turn from 0 to 96 gives 8 each, so object 3 stands at 24, which is 3 of the 32
    // angles.
    hw->total = static_cast<f32>(k->sense * d) / 12.0f;
    // A key with no frames counts as one, which keeps the division below defined.
    const s32 frames = k->frames > 0 ? k->frames : 1;
    head->timer = static_cast<s16>(frames);
    hw->cum = 0.0f;
    for (s32 i = 1; i < c->n; i++) {
        WebWords* w = ww(c->w[i]);
        w->cum = wrap256(ww(c->w[i - 1])->cum + w->bend);
        c->w[i]->timer = static_cast<s16>(frames);
        w->step = hw->total / static_cast<f32>(frames);
    }
}

// Turns the bends into angles. A key of n frames takes n bending calls, then one more call that
// loads the next key, in which the followers keep their angles while the head still takes the
// owner's.
static void spin(const WebLine* l, Chain* c, PlayerWork* o)
{
    Work* head = c->w[0];
    head->dir = o->dir & 31;
    if (head->timer <= 0) {
        key_next(l, c);
        return;
    }
    head->timer--;
    ww(head)->cum = 0.0f;
    for (s32 i = 1; i < c->n; i++) {
        // Runs outward from the head, since each cum is built on the one before it as just
        // updated.
        WebWords* w = ww(c->w[i]);
        w->bend = wrap256(w->bend + w->step);
        w->cum = wrap256(w->bend + ww(c->w[i - 1])->cum);
        // Rounds to 32 steps: a cum of 252 gives 32, which the mask below brings back to the
        // owner's own angle.
        const s32 a = ((static_cast<s32>(w->cum) & 0xFF) + 4) >> 3;
        c->w[i]->dir = static_cast<u8>((a + o->dir) & 31);
    }
}

/* ---- placement and sprites --------------------------------------------------------------- */

static void place_from_hand(const WebLine* l, Chain* c, PlayerWork* o)
{
    const f32* hand = hand_of(o, l->chr);
    Work* head = c->w[0];
    // Puts the head's near attachment exactly on the hand, by taking its offset away from the hand
    // point.
    head->pos[0] = o->pos[0] + hand[0] - ox(head, seg(head).head_x);
    head->pos[1] = o->pos[1] + hand[1] - seg(head).head_y * UY;
    // A grab line's last object is the holder, which has its own offsets and is placed after the
    // loop.
    const s32 segs = l->form == WEB_GRAB ? c->n - 1 : c->n;
    for (s32 i = 1; i < segs; i++) {
        Work* p = c->w[i - 1];
        Work* s = c->w[i];
        // rope_move shows the objects in order from the hand, so those after the first hidden one
        // have no place yet.
        if (l->form == WEB_GROW && !s->disp_on) return;
        // In a grab line a hidden segment has no length: its own offsets are dropped, so it sits
        // on the joint before it and the holder closes up to the last shown segment.
        const bool pt = l->form != WEB_GRAB || p->disp_on, sh = l->form != WEB_GRAB || s->disp_on;
        s->pos[0] =
            p->pos[0] + (pt ? ox(p, seg(p).tail_x) : 0.0f) - (sh ? ox(s, seg(s).head_x) : 0.0f);
        s->pos[1] = p->pos[1] + (pt ? seg(p).tail_y * UY : 0.0f) - (sh ? seg(s).head_y * UY : 0.0f);
    }
    if (l->form != WEB_GRAB || c->n < 2) return;
    Work* p = c->w[c->n - 2];
    Work* h = c->w[c->n - 1];
    // Eight directions from 32 angles, rounded: 5 gives 1, 6 gives 2, and 30 gives 8, which the
    // mask turns into 0.
    const s16* hofs = web_holder_ofs[((h->dir & 31) + 2) >> 2 & 7];
    h->pos[0] = p->pos[0] + (p->disp_on ? ox(p, seg(p).tail_x) : 0.0f) - ox(h, hofs[0]);
    h->pos[1] = p->pos[1] + (p->disp_on ? seg(p).tail_y * UY : 0.0f) - hofs[1] * UY;
}

/* From the tip back to the head: each object hangs from the one after it; aim: each angle
   turned toward the object after it, as seen from the hand. */
static void hang(const WebLine* l, Chain* c, PlayerWork* o, bool aim)
{
    const f32* hand = hand_of(o, l->chr);
    const f32 org[2] = {o->pos[0] + hand[0], o->pos[1] + hand[1]};
    Work* tip = c->w[c->n - 1];
    if (aim) tip->dir = web_dir(o, caldir_pos_256(org, tip->pos)) & 31;
    // Goes from the fixed tip toward the hand, because each object needs the position of the one
    // after it from this same call.
    for (s32 k = 1; k < c->n; k++) {
        Work* wk = c->w[c->n - 1 - k];
        Work* after = c->w[c->n - k];
        if (aim) wk->dir = web_dir(o, caldir_pos_256(org, after->pos)) & 31;
        // The tip has no segment attachment, so the object next to it hangs straight from its
        // position, shifted by tip_dy.
        const f32 dx = k == 1 ? 0.0f : ox(after, seg(after).head_x);
        const f32 dy = k == 1 ? l->tip_dy : seg(after).head_y * UY;
        wk->pos[0] = after->pos[0] + dx - ox(wk, seg(wk).tail_x);
        wk->pos[1] = after->pos[1] + dy - seg(wk).tail_y * UY;
    }
}

// The fighter's position is set outright from the chain. The speed web_swing adds to it moves the
// hand and so the angles hang works out, but the rope's length stays the same.
static void rope_step(const WebLine* l, Chain* c, PlayerWork* o)
{
    hang(l, c, o, true);
    const f32* hand = hand_of(o, l->chr);
    Work* head = c->w[0];
    o->pos[0] = head->pos[0] + ox(head, seg(head).head_x) - hand[0];
    o->pos[1] = head->pos[1] + seg(head).head_y * UY - hand[1];
    // web_swing reads this angle to decide when to let go.
    o->dir = head->dir;
}

static void back_set(const WebLine* l, Chain* c, PlayerWork* o)
{
    hang(l, c, o, false);
    // Reads swing_hook in pl0c's local area, so WEB_GROW needs an owner that has that layout; the
    // other ropes use the release flag.
    const bool hangs =
        l->form == WEB_GROW ? pl0c::local(o)->swing_hook == 1 : *release_of(o, l->chr) == 0;
    if (!hangs) return;
    const f32* hand = hand_of(o, l->chr);
    o->pos[0] = c->w[0]->pos[0] - hand[0];
    o->pos[1] = c->w[0]->pos[1] - hand[1];
}

static void sprites(const WebLine* l, Chain* c, PlayerWork* o)
{
    const s32 segs = l->form == WEB_GRAB ? c->n - 1 : c->n;
    bool revealed = false;
    for (s32 i = 0; i < segs; i++) {
        Work* s = c->w[i];
        // Lets a grab line grow by one segment a call. Placement has already run, so the new
        // segment takes up its length in the next call.
        if (l->form == WEB_GRAB && !s->disp_on && !revealed) {
            s->disp_on = 1;
            revealed = true;
        }
        if (l->form != WEB_GRAB && i == c->n - 1) {
            const u8 no =
                l->form == WEB_GROW && pl0c::local(o)->swing_hook == 0 ? l->tip_fly : l->tip_on;
            // The animation is set only when it changes, as setting it on every call would keep it
            // at its start.
            if (s->anim_set != 23 || s->anim_no != no)
                pl_char_set(s, 23, no);
            else
                pl_char_move(s);
            continue;
        }
        // The angle picks the frame, and the index picks one of three looks: object 3 of web_0c
        // uses 16 + 2 = 18.
        chr_char_set2(s, 23, l->chr->seg_no + web_seg_char[i & 15], s->dir & 31);
    }
    if (l->form != WEB_GRAB || c->n < 2) return;
    Work* h = c->w[c->n - 1];
    chr_char_set2(h, 15, l->chr->holder_no, ((h->dir & 31) + 2) >> 2 & 7);
    // Comes after the holder has been placed, so the victim is set by this frame's position.
    if (PlayerWork* v = victim_of(o)) catch_pos_wk_set(h, v);
}

/* ---- the line's frame -------------------------------------------------------------------- */

static void line_init(const WebLine* l, Chain* c, PlayerWork* o)
{
    for (s32 i = 0; i < c->n; i++) {
        Work* wk = c->w[i];
        chr_obj_init(wk);
        for (int k = 0; k < 3; k++) wk->pos[k] = o->pos[k];
        wk->sort_key = 8;
        if (l->bucket >= 0) wk->prio_bucket = l->bucket;
        wk->disp_on = l->show == WEB_SHOW_ALL || (l->show == WEB_SHOW_COUNT && wk->param2);
    }
    Work* head = c->w[0];
    // Growing ropes start at state 0 and the air swing's at 1. A grab line doesn't use the byte,
    // as it doesn't go through rope_move.
    head->routine_no[1] = l->form == WEB_GROW ? 0 : 1;
    if (l->form == WEB_GRAB && c->n >= 2) {
        Work* h = c->w[c->n - 1];
        if (PlayerWork* v = victim_of(o)) {
            pl_catch_pass(v, h);
            if (l->holder_victim) {
                h->prio_bucket = v->prio_bucket;
                h->sort_key = -2;
            }
        }
        // The holder is shown even when the line's rule or its param2 would leave it hidden.
        h->disp_on = 1;
    }
    ww(head)->cursor = 0;
    // Loading the first key here lets spin make its first bend in this same frame.
    key_next(l, c);
    spin(l, c, o);
    place_from_hand(l, c, o);
    sprites(l, c, o);
}

static void blink(Chain* c)
{
    for (s32 i = 0; i < c->n; i++) c->w[i]->disp_on = sys_work.frame_cnt & 1;
}

/* The ropes by the head's routine byte 1: growing, hanging, released. */
static void rope_move(const WebLine* l, Chain* c, PlayerWork* o)
{
    Work* head = c->w[0];
    // Read only for WEB_GROW: other ropes skip state 0, and state 1 tests the form first. The
    // pointer means nothing for an owner with another local area.
    pl0c::Local* lc = pl0c::local(o);
    switch (head->routine_no[1]) {
    case 0: { /* growing, one more segment a frame */
        bool hidden = false;
        for (s32 i = 0; i < c->n; i++)
            if (!c->w[i]->disp_on) {
                c->w[i]->disp_on = 1;
                // Tells whether more objects wait after this one. With 8 hidden objects the eighth
                // call finds none left, sets the hook and moves on to hanging.
                hidden = i + 1 < c->n;
                break;
            }
        place_from_hand(l, c, o);
        sprites(l, c, o);
        if (!hidden && lc->swing_hook == 0) lc->swing_hook = 1;
        // A hook set elsewhere also ends the growing. If it isn't 1, state 1 draws one hanging
        // frame and then releases the rope.
        if (lc->swing_hook) head->routine_no[1] = 1;
        return;
    }
    case 1: /* hanging */
        rope_step(l, c, o);
        sprites(l, c, o);
        if (l->form == WEB_GROW ? lc->swing_hook != 1 : *release_of(o, l->chr) == -1) {
            head->param2 = l->countdown;
            head->routine_no[1] = 2;
        }
        return;
    default: /* released: blinking, hanging from the tip */
        // Testing for 0 first keeps the count from wrapping. A countdown of 10 gives nine blinking
        // frames, and the tenth call ends the rope.
        if (head->param2 == 0 || --head->param2 == 0) {
            chain_end(c);
            return;
        }
        blink(c);
        // Must come before back_set, which hangs the chain by the angles it finds.
        spin(l, c, o);
        back_set(l, c, o);
        sprites(l, c, o);
        return;
    }
}

void web_line_main(Work* wk, const WebLine* l)
{
    if (wk->param3 != 0) { /* the head runs the line; an object cut off from it ends */
        // When an object in the middle goes, the one behind it fails this test and ends, and so on
        // down to the last.
        const Work* p = wk->prev;
        if (!p || p->routine.get() != wk->routine.get() || p->param3 + 1 != wk->param3 ||
            p->owner.get() != wk->owner.get())
            chr_obj_end(wk);
        return;
    }
    Chain c;
    chain_of(wk, &c);
    PlayerWork* o = chr_owner(wk);
    // chain_end reaches just the part still linked to the head; objects beyond a break end by
    // their own test above.
    if (!o || o->kind != wk->kind || c.n != wk->timer2) {
        chain_end(&c);
        return;
    }
    // With slow_all a held frame skips everything. Without it the line can still end on a held
    // frame, but does no work, by the second test below.
    if (l->slow_all && chr_slow_hold()) return;
    if (l->dead(o)) {
        chain_end(&c);
        return;
    }
    if (chr_slow_hold()) return;
    if (wk->routine_no[0] == 0) {
        line_init(l, &c, o);
    } else if (l->form == WEB_GRAB) {
        spin(l, &c, o);
        place_from_hand(l, &c, o);
        sprites(l, &c, o);
    } else {
        rope_move(l, &c, o);
        // The chain may just have been ended by the countdown, and done must not end it again.
        if (chr_obj_ended(wk)) return;
    }
    if (l->done && l->done(o)) chain_end(&c);
}

/* ---- the shots' helpers ---------------------------------------------------------------- */

/* 1 for characters 0x01, 0x04, 0x0D-0x10, 0x15, 0x17, 0x29, 0x2B, 0x2C, 0x32, 0x34-0x36. */
const u8 web_size_tbl[64] = {
    0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, /* 0x00 */
    1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, /* 0x10 */
    0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, /* 0x20 */
    0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* 0x30 */
};
/* By pattern, row: (x0, y0) of column 0, (x1, y1) of column 1. */
const s16 web_scrap_ofs[2][4][4] = {
    {{0, 24, 5, 14}, {0, 48, 0, 36}, {0, 74, 0, 61}, {20, 99, -8, 86}},
    {{0, 36, 0, 22}, {-19, 64, 0, 50}, {-19, 92, 5, 78}, {0, 120, 0, 106}},
};

PlayerWork* web_hit_player(Work* wk)
{
    const HitWork* h = hit_w(wk);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}

/* ---- the air swing ------------------------------------------------------------------------ */

static void swing_release(PlayerWork* p, const WebSwing* s)
{
    *release_of(p, s->chr) = -1;
    // Case 0 has already raised this byte to 1 before it calls, so from either state it becomes 2,
    // the fall.
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->frame.time = 1;
    p->spd[0] = chr_fwd(p, 10.0f);
    p->acc[0] = 0.0f;
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.9375f;
    chr_char_set2(p, 20, s->anim_no, s->fall_frame);
}

// Three states in routine_no[2]: start, swing and fall. The fighter and the rope share the
// position, the angle and the release flag: this adds speed to the position, and rope_step puts
// the fighter back on the rope and hands over the angle.
void web_swing(PlayerWork* p, const WebSwing* s)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        p->routine_no[3] = 0;
        p->dir = 28;
        p->sp_lock = s->lock;
        *release_of(p, s->chr) = 0;
        pl_char_set(p, 20, s->anim_no);
        // Sets the hand point before the rope is made, since the rope is laid out from it.
        s->hand(p);
        /* With no rope it lets go at once, and falls. */
        if (!s->rope(p, 8, 0)) swing_release(p, s);
        return;
    case 1: {
        // Lets go before moving when a wall is touched but not on the bit of the current face.
        // With face 1, wall_hit 1 lets go here; wall_hit 3 passes and is caught by the test after
        // the move.
        if (p->wall_hit && !(p->wall_hit & (1 << (p->face & 1)))) {
            swing_release(p, s);
            return;
        }
        p->push_off = s->push_move;
        const u8 moved = pl_char_move(p);
        s->hand(p);
        if (p->routine_no[3] == 0) {
            /* the step byte clear, or the animation's end that stands for it */
            if (p->frame.jump && !(moved & 0x80)) return;
            // Marks the push as given, so the starting speeds are set once and the later frames
            // just build on them.
            p->routine_no[3] = 1;
            p->spd[0] = chr_fwd(p, 5.4166665f);
            p->acc[0] = chr_fwd(p, 1.25f);
            p->spd[1] = -6.4285712f;
        }
        // Forward speed grows by 1.25 a frame, 6.67 on the first and 7.92 on the second, while the
        // fall speed stays the same.
        p->spd[0] += p->acc[0];
        p->pos[0] += p->spd[0];
        p->pos[1] += p->spd[1];
        const u8 a = p->dir & 31;
        // The swing starts at 28 and may run through 31 and 0 up to 3; reaching 4, or dropping
        // back to 23, lets go.
        if ((p->wall_hit & (1 << ((p->face ^ 1) & 1))) || (a > 3 && a < 24)) swing_release(p, s);
        return;
    }
    default: {
        chr_motion(p);
        // The animation's end is tested before the floor, so on that frame the landing below is
        // skipped.
        if (pl_char_move(p) & 0x80) {
            pl_jump_ret(p);
            return;
        }
        if (p->pos[1] < p->floor_y) {
            chr_land(p, 0, LAND_STOP);
            pl_land_set(p);
        }
        return;
    }
    }
}
} /* namespace GAME_NS */
