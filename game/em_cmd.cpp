/* The CPU opponent's script commands: the 128 opcodes (their start and move routines and
   lengths), the conditions, and the box and distance tests behind them. */
#include "game/em.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_guard.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cmath>

namespace GAME_NS {

/* Design units to screen units. */
static constexpr f32 UNIT_X = 1.6666666f, UNIT_Y = 2.142857f;
/* The nearest attack distance before any attack is seen. */
static constexpr f32 ATCK_FAR = 54611.664f;

/* ---- tables ------------------------------------------------------------------------------ */

/* Length of each command with its opcode byte, as a skip steps over it. */
const u8 cmd_size_tbl[128] = {
    1, 3, 3, 1, 2, 2, 1, 1,  1, 1, 1, 2, 2, 2, 3, 2, /* 0 */
    2, 6, 3, 3, 3, 3, 1, 1,  1, 2, 2, 2, 3, 1, 5, 1, /* 16 */
    9, 8, 1, 1, 1, 2, 2, 17, 2, 1, 2, 3, 3, 1, 1, 2, /* 32 */
    1, 3, 3, 3, 3, 3, 3, 3,  1, 3, 3, 1, 2, 1, 1, 4, /* 48 */
    4, 4, 5, 1, 1, 1, 2, 2,  1, 1, 2, 2, 1, 1, 1, 1, /* 64 */
    1, 1, 1, 1, 1, 1, 1, 1,  1, 1, 1, 1, 1, 1, 1, 1, /* 80 */
    9, 2, 1, 9, 1, 1, 1, 2,  2, 1, 2, 9, 1, 2, 1, 2, /* 96 */
    2, 4, 1, 2, 2, 2, 2, 3,  3, 3, 3, 3, 3, 1, 2, 1, /* 112 */
};

/* Walk distances in design units by row and Rnd & 31. */
#define EM_D8(v) v, v, v, v, v, v, v, v
// A row spreads 32 entries as 10 of a, 12 of b and 10 of c, so the middle distance is drawn
// slightly more often than the other two.
#define EM_DROW(a, b, c) EM_D8(a), EM_D8(b), EM_D8(c), a, a, b, b, b, b, c, c
// Indexed by the masked random number, so a row must keep exactly 32 entries. The last row has
// four distances at equal odds, 8 entries each. Values are unscaled: cmd_walk_rnd multiplies by
// UNIT_X, so 96 becomes about 160 on the screen.
const s16 dist_tbl[5][32] = {
    {EM_DROW(64, 80, 96)},
    {EM_DROW(80, 96, 112)},
    {EM_DROW(192, 208, 224)},
    {EM_DROW(272, 288, 304)},
    {EM_D8(96), EM_D8(112), EM_D8(224), EM_D8(304)},
};
#undef EM_DROW
#undef EM_D8

/* Condition timer and guard window lengths drawn when a script gives 0. */
const u8 timer_tbl[4] = {120, 90, 60, 30};

/* ---- boxes ------------------------------------------------------------------------------- */

/* A box of a work's box table placed on the screen; its half sizes stay in design units. */
struct EmBox {
    f32 x, y;
    s32 hw, hh;
};

/* The box that word names under mask, or false: number 0, or a number past the work's box
   table (the box block's size in the character data bounds it). */
static bool box_pos_get(Work* wk, u32 word, u32 mask, EmBox* out)
{
    // The mask drops flag bits above the box number. Attack and body words come with 0x3FF, the
    // words tested against a script area with 0xFFF.
    const u32 no = word & mask;
    if (!no) return false;
    const HitBox* b = hit_box_get(wk, no);
    if (!b) return false;
    // Design y grows upward and screen y downward, hence the minus. Facing bit 0 then mirrors x
    // and bit 1 mirrors y around the work's position: a box at design x 30 lands about 50 right of
    // the work, or 50 left of it when bit 0 is set.
    const f32 x = (f32)b->x * UNIT_X, y = -(f32)b->y * UNIT_Y;
    out->x = ((wk->facing & 1) ? -x : x) + wk->pos[0];
    out->y = ((wk->facing & 2) ? -y : y) + wk->pos[1];
    out->hw = b->hw;
    out->hh = b->hh;
    return true;
}

static const HitBoxSet* hit_set(Work* wk)
{
    // The result can be null when a work has no box set, so callers test it before they read a
    // word from it.
    return reinterpret_cast<const HitBoxSet*>(wk->hit_ptr.get());
}

/* quirk: the vertical sum is scaled by the horizontal unit, as the original test does. */
static bool box_hit_ck(const EmBox& a, const EmBox& b)
{
    // The test is not symmetric: a zero half size in b turns that body box off, while a zero in a
    // still counts as a point or line. Edges that just touch are a hit. With half widths 12 and 18
    // the centres may be about 50 screen units apart.
    if (b.hw == 0 || std::fabs(a.x - b.x) > (f32)(a.hw + b.hw) * UNIT_X) return false;
    if (b.hh == 0 || std::fabs(a.y - b.y) > (f32)(a.hh + b.hh) * UNIT_X) return false;
    return true;
}

/* The attacker's box a against the defender's four body boxes. */
static bool atck_box_ck(Work* at, Work* df, u32 a)
{
    EmBox ab, bb;
    const HitBoxSet* s = hit_set(df);
    // A box word of 0 fails here, so an attack record that uses one of its two reach boxes simply
    // gets no hit from the other.
    if (!s || !box_pos_get(at, a, 0x3FF, &ab)) return false;
    for (s32 i = 0; i < 4; i++)
        if (box_pos_get(df, (u16)s->body[i], 0x3FF, &bb) && box_hit_ck(ab, bb)) return true;
    return false;
}

s32 em_atck_hit_ck(Work* at, Work* df, u32 atck_no)
{
    // This asks whether the attack would reach if it came out where the attacker stands now. It
    // reads the reach boxes of the record and not the current frame, so the attack need not have
    // started. Bit 7 of the number is dropped before the lookup, and an unknown number counts as
    // no hit.
    const AttackRecord* r = hit_atck_get(at, atck_no & 0x7F);
    if (!r) return 0;
    return atck_box_ck(at, df, r->reach_box[0]) || atck_box_ck(at, df, r->reach_box[1]);
}

/* x only: the player's body box p against the attacker's box a. */
static bool body_x_ck(const EmBox& pb, const EmBox& ab)
{
    // Strictly greater, so boxes whose edges only touch do not count here, unlike in box_hit_ck.
    return pb.hw != 0 && (f32)(pb.hw + ab.hw) * UNIT_X > std::fabs(ab.x - pb.x);
}

// The height is left out on purpose of the test: any one of the four body boxes overlapping the
// attack box in x is enough. atck_dist_ck uses this once an attack's edge has reached the player's
// position.
static bool body_box_ck(PlayerWork* p, Work* at, u32 a)
{
    EmBox ab, pb;
    const HitBoxSet* s = hit_set(p);
    if (!s || !box_pos_get(at, a, 0x3FF, &ab)) return false;
    for (s32 i = 0; i < 4; i++)
        if (box_pos_get(p, (u16)s->body[i], 0x3FF, &pb) && body_x_ck(pb, ab)) return true;
    return false;
}

/* The objects the opposing side registered for hit detection last frame that attack now:
   fighters, shots and effects (lists 0, 1 and 3) in an attacking frame. */
static u32 opp_hit_cnt(const PlayerWork* p)
{
    // The opposing side is this side's low bit flipped, and its counts start at index 2. The count
    // is capped because callers use it to index that side's row of hit_work_w.
    const u32 o = (u32)(p->side & 1) ^ 1;
    return hit_work_cnt[2 + o] < HIT_SIDE_MAX ? hit_work_cnt[2 + o] : (u32)HIT_SIDE_MAX;
}

static Work* opp_hit_work(const PlayerWork* p, u32 i, bool need_active)
{
    // Returns null for an empty slot, for a work of another list, or, with need_active, for a work
    // whose current frame lacks bit 0x80. Callers skip a null and go on with the next slot.
    Work* wk = hit_work_w[(p->side & 1) ^ 1][i];
    if (!wk) return nullptr;
    if (wk->list_no != 0 && wk->list_no != 1 && wk->list_no != 3) return nullptr;
    if (need_active && !(wk->frame.cancel & 0x80)) return nullptr;
    return wk;
}

/* 0 no threat from box a, 1 it already reaches the player's body, 2 it comes from in front
   and is the nearest so far. */
static s32 atck_dist_ck(PlayerWork* p, Work* wk, u32 a, u32 a2, f32* nearest)
{
    // Box number 0 means the attack does not use this box, so it poses no threat.
    const HitBox* b = (a & 0x3FF) ? hit_box_get(wk, a & 0x3FF) : nullptr;
    if (!b) return 0;
    // Takes the box edge at the smallest design x, which the mirroring below turns into the right
    // edge when facing bit 0 is set. For an attacker at 100 with that bit set, x -40 and half
    // width 10 give an edge near 183.3; a player at 300 with the bit clear then has about 116.7
    // left.
    f32 e = ((f32)b->x - (f32)b->hw) * UNIT_X;
    if (wk->facing & 1) e = -e;
    e += wk->pos[0];
    const f32 d = (p->facing & 1) ? e - p->pos[0] : p->pos[0] - e;
    // The edge is level with the player or beyond, so distance says nothing more and an overlap in
    // x decides. Both boxes of the attack are tried, and nearest is left alone.
    if (d <= 0.0f) return (body_box_ck(p, wk, a) || body_box_ck(p, wk, a2)) ? 1 : 0;
    // nearest is shared by all the boxes and works of one search, so only a box closer than
    // everything before it reports 2.
    if (d < *nearest) {
        *nearest = d;
        return 2;
    }
    return 0;
}

Work* em_atck_near(PlayerWork* p)
{
    // Starting from the far value means an empty search leaves that value in atck_dist, which then
    // reads as no attack close by.
    f32 nearest = ATCK_FAR;
    Work* cand = nullptr;
    const u32 n = opp_hit_cnt(p);
    for (u32 i = 0; i < n; i++) {
        Work* wk = opp_hit_work(p, i, true);
        if (!wk) continue;
        const AttackRecord* r = hit_atck_get(wk, wk->atck_no);
        if (!r) continue;
        const u32 a0 = r->reach_box[0], a1 = r->reach_box[1];
        // Each box is measured once, with the other passed along for the overlap test. The results
        // combine as bits: bit 0 says one box already reaches, and a plain 2 says at least one of
        // them became the nearest.
        const s32 k = atck_dist_ck(p, wk, a0, a1, &nearest) | atck_dist_ck(p, wk, a1, a0, &nearest);
        // An attack that already overlaps beats any distance, so the search stops there with
        // distance 0.
        if (k & 1) {
            nearest = 0.0f;
            cand = wk;
            break;
        }
        if (k == 2) cand = wk;
    }
    // Besides returning the work, every call refreshes atck_dist, also when nothing was found and
    // the result is null.
    em_of(p).atck_dist = nearest;
    return cand;
}

// Collects the guard bits of every active opposing attack into one word. guard_move and cmd_guard
// read bit 1 as a call to stand and bit 2 as a call to crouch.
s32 em_atck_kind(PlayerWork* p)
{
    s32 kind = 0;
    const u32 n = opp_hit_cnt(p);
    for (u32 i = 0; i < n; i++) {
        Work* wk = opp_hit_work(p, i, true);
        if (!wk) continue;
        const AttackRecord* r = hit_atck_get(wk, wk->atck_no);
        // Bit 0 is set for any active attack, even one without a record, so a nonzero result means
        // something is attacking. A record with guard 4 gives 5.
        kind |= ((r ? r->guard : 0) & 0x0F) | 1;
    }
    return kind;
}

/* An area of the script (half-width, half-height, x and y offsets in design units) around
   the player against a box. */
struct EmArea {
    // The centre is already in screen units, with the offsets scaled and mirrored by area_get.
    f32 x, y;
    // Half sizes in design units, scaled only inside the comparison. 0 means that axis is not
    // tested.
    s32 w, h;
};

static EmArea area_get(const PlayerWork* p, u32 w, u32 h, s32 ox, s32 oy)
{
    // The x offset is flipped when facing bit 0 is clear, the opposite case from the box mirroring
    // in box_pos_get. With the bit set an offset of 60 lies about 100 to the right of the player,
    // with it clear 100 to the left. The y offset is not negated, so a positive one goes down the
    // screen.
    if (!(p->facing & 1)) ox = -ox;
    if (p->facing & 2) oy = -oy;
    return {(f32)ox * UNIT_X + p->pos[0], (f32)oy * UNIT_Y + p->pos[1], (s32)w, (s32)h};
}

static bool area_box_ck(const EmArea& ar, const EmBox& b)
{
    // An area of half width 60 against a box of half width 30 matches while the centres are less
    // than about 150 apart. With both sizes 0, any box that exists matches.
    if (ar.w != 0 && !((f32)(b.hw + ar.w) * UNIT_X > std::fabs(ar.x - b.x))) return false;
    if (ar.h != 0 && !((f32)(b.hh + ar.h) * UNIT_Y > std::fabs(ar.y - b.y))) return false;
    return true;
}

static bool area_words_ck(const EmArea& ar, Work* wk, const s16* words, s32 n)
{
    // One matching box is enough. A word of 0, or a number without a box, is passed over and does
    // not end the loop.
    EmBox b;
    for (s32 i = 0; i < n; i++)
        if (box_pos_get(wk, (u16)words[i], 0xFFF, &b) && area_box_ck(ar, b)) return true;
    return false;
}

// Tests the opponent's four body boxes against the area and returns 0 when there is no opponent or
// it has no box set.
s32 em_area_ck(PlayerWork* p, u32 w, u32 h, s32 ox, s32 oy)
{
    PlayerWork* o = p->opp;
    const HitBoxSet* s = o ? hit_set(o) : nullptr;
    if (!s) return 0;
    return area_words_ck(area_get(p, w, h, ox, oy), o, s->body, 4);
}

// Looks at the two attack boxes of each opposing work's present box set. The works need not be in
// an attacking frame, since need_active is off, so a work counts as soon as its box set names an
// attack box that lies in the area.
s32 em_atck_area_ck(PlayerWork* p, u32 w, u32 h, s32 ox, s32 oy)
{
    const EmArea ar = area_get(p, w, h, ox, oy);
    const u32 n = opp_hit_cnt(p);
    for (u32 i = 0; i < n; i++) {
        Work* wk = opp_hit_work(p, i, false);
        const HitBoxSet* s = wk ? hit_set(wk) : nullptr;
        if (!s) continue;
        const s16 words[2] = {s->atck1, s->atck2};
        if (area_words_ck(ar, wk, words, 2)) return 1;
    }
    return 0;
}

/* ---- helpers of the commands ---------------------------------------------------------------- */

static u32 rd(PlayerWork* p, EmCursor* c, s32 kind)
{
    return cmd_read(p, c, kind);
}
// cmd_read leaves the operand in the shared opnd, and the next read overwrites it. The value must
// therefore be taken at once, as an integer here and as a float in rd_f, which serves the EM_K_X
// and EM_K_Y kinds.
static u32 rd_u(PlayerWork* p, EmCursor* c, s32 kind)
{
    cmd_read(p, c, kind);
    return em_of(p).opnd.i;
}
static f32 rd_f(PlayerWork* p, EmCursor* c, s32 kind)
{
    cmd_read(p, c, kind);
    return em_of(p).opnd.f;
}
// Steps over the opcode byte. Commands with a start check do this only after the check passes, so
// that a refused command has not consumed anything and can be tried again.
static void op_take(PlayerWork* p, EmCursor* c)
{
    rd(p, c, EM_K_OP);
}

// The work slots A to D (0 to 3) carry a lasting command from its start to its later frames. They
// are shared by all commands and hold either type, so a move routine must read a slot as the type
// its start wrote. What a command leaves behind stays there: cmd_guard_cont relies on that for
// slot 3.
static EmWord& wa(PlayerWork* p, s32 n)
{
    return em_of(p).work[n];
}

static void pad_set(PlayerWork* p, u16 w)
{
    // Replaces the whole word. A caller that wants to add to what is already pressed has to OR
    // with sw_raw itself.
    p->sw_raw = w;
}

static void on_floor(PlayerWork* p)
{
    p->pos[1] = p->floor_y;
}

/* Starts an action with the facing-relative input word set to rel for the set-up only. */
static void act_with(PlayerWork* p, s32 act, u16 rel)
{
    const u16 keep = p->sw_mnow;
    p->sw_mnow = rel;
    pl_act_set(p, act);
    p->sw_mnow = keep;
}

static bool pushed()
{
    return vs_sys_work.push_byte != 0;
}

/* The wall contact bits: 1 the right limit, 2 the left limit. */
static bool wall_front(const PlayerWork* p)
{
    // face 1 shifts the mask to 1, the right limit, and face 0 leaves 2, the left limit. wall_back
    // picks the other bit in each case.
    return (p->wall_hit & (2 >> (p->face & 1))) != 0;
}
static bool wall_back(const PlayerWork* p)
{
    return (p->wall_hit & (1 << (p->face & 1))) != 0;
}
/* The wall on the side an absolute lever moves to (0x0800 left, 0x0400 right). */
static bool wall_side(const PlayerWork* p, u16 lever)
{
    return (p->wall_hit & ((lever & SW_FORWARD) ? 2 : 1)) != 0;
}

static s32 gauge_level(const PlayerWork* p)
{
    // A work's own gauge pointer takes precedence, and only without one is the side's shared level
    // used.
    if (p->gauge_lv) return *p->gauge_lv;
    return vs_sys_work.gauge_lv[p->side & 1];
}

static s32 cpu_level()
{
    // Clamped to 0-31, so a script that asks for a level above 31 through ck_level fails at every
    // setting.
    const s32 l = cpu_level_work.level;
    return l < 0 ? 0 : l > 31 ? 31 : l;
}

/* The point in front of the opponent at distance d (screen units) from its body's edge. */
static f32 target_x(PlayerWork* p, f32 d)
{
    // Without an opponent the result is the player's own position, which makes the distance to go
    // 0 and ends an approach at once. Otherwise, with box_front 30 and d 20, the point lies about
    // 70 in front: an opponent at 400 gives 470 with face 1 and 330 with face 0.
    PlayerWork* o = em_opp(p);
    if (!o) return p->pos[0];
    const f32 a = (f32)o->box_front * UNIT_X + d;
    return (o->face == 1) ? o->pos[0] + a : o->pos[0] - a;
}

/* The distance still to go to t, toward the opponent. */
static f32 to_target(PlayerWork* p, f32 t)
{
    // The sign comes from where the two stand now, not from the facing, and it is worked out anew
    // on each call. Zero or less means the target is reached or passed: a player at 100, an
    // opponent at 400 and t 330 leave 230.
    PlayerWork* o = em_opp(p);
    const bool right = o ? o->pos[0] > p->pos[0] : p->face == 1;
    return right ? t - p->pos[0] : p->pos[0] - t;
}

/* A lasting command: step 2 and its move routine at once. */
static s32 run_move(PlayerWork* p, EmCursor* c)
{
    // The move routine runs in the same call as the start, so every slot and timer it reads must
    // be set before this. It also means a command whose goal is already met ends without waiting a
    // frame.
    em_of(p).step = 2;
    return cmd_move_jmp[em_of(p).opcode](p, c);
}

static s32 walk_end(PlayerWork* p)
{
    // The lever has to be let go here, since the move routines put it in the pad word on each
    // call.
    pad_set(p, 0);
    return cmd_end(p);
}

/* ---- walks and dashes for a distance ------------------------------------------------------ */

static s32 walk_move(PlayerWork* p, EmCursor*)
{
    // Slots: A is the distance left, B the x of the previous call, C the action started and D the
    // absolute lever. Opcodes 1, 2, 18, 19 and 65 share this routine and differ by the tests on
    // op.
    EmState& e = em_of(p);
    const u8 op = e.opcode;
    // Any change of action, such as being hit, gives up the rest of the distance instead of
    // walking it later.
    if (p->act != (u8)wa(p, 2).i || pushed()) return walk_end(p);
    // Only the backward walk breaks off when an attack is found, which leaves the script free to
    // choose its reaction.
    if (op == 2 && em_atck_near(p)) return walk_end(p);
    const u16 d = (u16)wa(p, 3).i;
    // An air dash can go either way, so whether it moves backward is read from its lever: the
    // horizontal part is compared with the absolute lever for back.
    const bool back = op == 2 || op == 19 || (op == 65 && (d & SW_LEVER_X) == em_lever(p, SW_BACK));
    // The back dash is exempt while it runs; for it the wall is tested only at the start.
    if (op != 19 && (back ? wall_back(p) : wall_front(p))) return walk_end(p);
    // Counts the ground covered in either direction. With 100 left, a move from 200 to 192 leaves
    // 92. On the first call B was just set to the present x, so nothing is subtracted.
    wa(p, 0).f -= std::fabs(p->pos[0] - wa(p, 1).f);
    wa(p, 1).f = p->pos[0];
    if (!(wa(p, 0).f > 0.0f)) return walk_end(p);
    pad_set(p, d);
    if (op == 65) p->atck_lever = d;
    if (op == 1 || op == 2) p->jump_dir = op == 2 ? 1 : 0;
    return 0;
}

static s32 walk_start(PlayerWork* p, EmCursor* c, s32 cls, s32 act, bool back)
{
    // Until this check passes nothing is read from the script and no state changes.
    if (!cmd_act_ck(p, cls)) return 0;
    op_take(p, c);
    const u8 op = em_of(p).opcode;
    u16 lever = 0;
    // The air dash has its direction byte ahead of the distance, so this read must stay before the
    // one below or both operands would be misread.
    if (op == 65) lever = em_dir_pad(p, rd_u(p, c, EM_K_U8));
    wa(p, 0).f = rd_f(p, c, EM_K_X);
    // A backward move with an attack coming or a wall behind is dropped. Its operands have been
    // read by now, so the cursor is already past the command.
    if (back && (em_atck_near(p) || wall_back(p))) return 1;
    wa(p, 1).f = p->pos[0];
    wa(p, 2).i = (u32)act;
    if (act == ACT_WALK) {
        // The pad needs the absolute lever while the action set-up wants the facing-relative one,
        // hence both forms. Dashes keep lever 0 and so run with an empty pad word.
        lever = em_lever(p, back ? SW_BACK : SW_FORWARD);
        on_floor(p);
        p->jump_dir = back ? 1 : 0;
        act_with(p, ACT_WALK, back ? SW_BACK : SW_FORWARD);
    } else if (act == ACT_AIR_DASH) {
        // The direction operand came as an absolute lever. Its horizontal part is turned back to
        // facing-relative for the set-up, and the vertical bits in 0x3000 pass unchanged.
        act_with(p, act, em_lever(p, lever & SW_LEVER_X) | (lever & 0x3000));
        p->atck_lever = lever;
    } else {
        pl_act_set(p, act);
    }
    wa(p, 3).i = lever;
    return run_move(p, c);
}

static s32 cmd_walk_f(PlayerWork* p, EmCursor* c)
{
    return walk_start(p, c, 0, ACT_WALK, false);
}
static s32 cmd_walk_b(PlayerWork* p, EmCursor* c)
{
    return walk_start(p, c, 0, ACT_WALK, true);
}
static s32 cmd_dash_f(PlayerWork* p, EmCursor* c)
{
    return walk_start(p, c, 0, ACT_DASH, false);
}
static s32 cmd_dash_b(PlayerWork* p, EmCursor* c)
{
    return walk_start(p, c, 0, ACT_BACK_DASH, true);
}
static s32 cmd_fly(PlayerWork* p, EmCursor* c)
{
    return walk_start(p, c, 7, ACT_AIR_DASH, false);
}

/* ---- approaches ------------------------------------------------------------------------------
   A = the target point, B = the action kept, D = the lever held. */

static bool walk_timeout(PlayerWork* p)
{
    // Counts down once per call and stays at 0. Started from 180, it allows 179 calls and reports
    // the timeout on the 180th.
    EmState& e = em_of(p);
    if (e.walk_time) e.walk_time--;
    return e.walk_time == 0;
}

static s32 walk_em_move(PlayerWork* p, EmCursor*)
{
    // The timer test comes first so that it counts on every call, whatever the later tests say.
    if (walk_timeout(p) || p->act != (u8)wa(p, 1).i || pushed() || wall_front(p) ||
        !(to_target(p, wa(p, 0).f) > 0.0f))
        return walk_end(p);
    pad_set(p, (u16)wa(p, 3).i);
    return 0;
}

static s32 walk_em_start(PlayerWork* p, EmCursor* c, s32 act)
{
    if (!cmd_act_ck(p, 0)) return 0;
    op_take(p, c);
    // The target is fixed when the command starts. If the opponent then moves, the walk still
    // heads for the old point, although to_target keeps taking its direction from the opponent's
    // present side.
    const f32 t = target_x(p, rd_f(p, c, EM_K_X));
    on_floor(p);
    p->jump_dir = 0;
    em_of(p).walk_time = 180;
    // Nothing is started when the player is already at or past the point, so a walk close to the
    // opponent costs no step.
    if (pushed() || !(to_target(p, t) > 0.0f)) return 1;
    wa(p, 0).f = t;
    wa(p, 1).i = (u32)act;
    wa(p, 3).i = act == ACT_WALK ? em_lever(p, SW_FORWARD) : 0;
    act_with(p, act, SW_FORWARD);
    return run_move(p, c);
}

static s32 cmd_walk_em(PlayerWork* p, EmCursor* c)
{
    return walk_em_start(p, c, ACT_WALK);
}
static s32 cmd_dash_em(PlayerWork* p, EmCursor* c)
{
    return walk_em_start(p, c, ACT_DASH);
}

// Moves on with whatever action is running instead of starting a walk: that action is kept in B,
// and walk_em_move stops when it changes. A nonzero second operand holds up together with forward
// for the whole approach.
static s32 cmd_walk_em2(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 6)) return 0;
    op_take(p, c);
    wa(p, 0).f = target_x(p, rd_f(p, c, EM_K_X));
    const u32 up = rd_u(p, c, EM_K_U8);
    wa(p, 1).i = p->act;
    wa(p, 3).i = em_lever(p, SW_FORWARD) | (up ? IN_UP : 0);
    em_of(p).walk_time = 180;
    return run_move(p, c);
}

/* The absolute lever toward t: 0x0800 (left) when the player stands right of it. */
static u16 lever_to(const PlayerWork* p, f32 t)
{
    return p->pos[0] > t ? SW_FORWARD : SW_BACK;
}
static bool passed(const PlayerWork* p, f32 t, u16 lever)
{
    // Reaching the target exactly counts as passed. The direction is the one chosen at the start,
    // so moving left to 200 is done at x 200 or less, wherever the opponent has gone.
    return (lever & SW_FORWARD) ? !(p->pos[0] > t) : !(p->pos[0] < t);
}

static s32 walk_pos_move(PlayerWork* p, EmCursor*)
{
    const f32 t = wa(p, 0).f;
    const u16 d = (u16)wa(p, 3).i;
    if (walk_timeout(p) || pushed() || wall_side(p, d) || passed(p, t, d)) return walk_end(p);
    pad_set(p, d);
    return 0;
}

static s32 cmd_walk_pos(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 6)) return 0;
    op_take(p, c);
    const f32 t = target_x(p, rd_f(p, c, EM_K_X));
    const u32 up = rd_u(p, c, EM_K_U8);
    wa(p, 0).f = t;
    // The direction is chosen from the target, not from the facing, so this command can also back
    // away from an opponent that is too close.
    wa(p, 3).i = lever_to(p, t) | (up ? IN_UP : 0);
    em_of(p).walk_time = 180;
    return run_move(p, c);
}

static s32 walk_pos_y_move(PlayerWork* p, EmCursor*)
{
    const f32 t = wa(p, 0).f;
    const u16 d = (u16)wa(p, 3).i;
    if (walk_timeout(p) || pushed() || wall_side(p, d) || passed(p, t, d) ||
        p->act != em_of(p).walk_act)
        return walk_end(p);
    u16 w = d;
    if (PlayerWork* o = em_opp(p)) {
        // Slot C lowers the wanted height value below the opponent's y, which is upward on the
        // screen. An opponent at 300 and an operand of 60 give 240; a player at 400 gets dy -160
        // and presses up.
        const f32 dy = o->pos[1] - wa(p, 2).f - p->pos[1];
        // The band of 51.43 each way is 24 design units in y. Inside it neither up nor down is
        // pressed, so the player does not jitter around the wanted height.
        if (dy < -51.42857f) w |= IN_UP;
        if (dy > 51.42857f) w |= IN_DOWN;
    }
    pad_set(p, w);
    return 0;
}

/* C = the height operand. */
static s32 cmd_walk_pos_y(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 6)) return 0;
    op_take(p, c);
    const f32 t = target_x(p, rd_f(p, c, EM_K_X));
    wa(p, 2).f = rd_f(p, c, EM_K_Y);
    wa(p, 0).f = t;
    wa(p, 3).i = lever_to(p, t);
    // The action is kept in walk_act here because slot C holds the height.
    em_of(p).walk_act = p->act;
    em_of(p).walk_time = 180;
    return run_move(p, c);
}

/* A = the attack number, B = the action kept, D = the lever. */
static s32 walk_atck_move(PlayerWork* p, EmCursor*)
{
    PlayerWork* o = em_opp(p);
    // The reach is tested before the timeout and the wall, so an attack that would connect on the
    // very last call still counts as success.
    if (o && em_atck_hit_ck(p, o, wa(p, 0).i)) {
        pad_set(p, 0);
        // This command is a condition as well as a walk: reaching the range reports true, and
        // every way of giving up below reports false. The pad is cleared before either report.
        return if_ck(p, 1);
    }
    if (walk_timeout(p) || p->act != (u8)wa(p, 1).i || pushed() || wall_front(p)) {
        pad_set(p, 0);
        return if_ck(p, 0);
    }
    pad_set(p, (u16)wa(p, 3).i);
    return 0;
}

static s32 walk_atck_start(PlayerWork* p, EmCursor* c, s32 act)
{
    if (!cmd_act_ck(p, 0)) return 0;
    op_take(p, c);
    // The attack number is kept in A and tested afresh on each call, as both fighters may move
    // during the approach.
    wa(p, 0).i = rd_u(p, c, EM_K_U8);
    wa(p, 1).i = (u32)act;
    wa(p, 3).i = act == ACT_WALK ? em_lever(p, SW_FORWARD) : 0;
    on_floor(p);
    p->jump_dir = 0;
    em_of(p).walk_time = 180;
    act_with(p, act, SW_FORWARD);
    return run_move(p, c);
}

static s32 cmd_walk_atck(PlayerWork* p, EmCursor* c)
{
    return walk_atck_start(p, c, ACT_WALK);
}
static s32 cmd_dash_atck(PlayerWork* p, EmCursor* c)
{
    return walk_atck_start(p, c, ACT_DASH);
}

/* ---- walks to a distance ----------------------------------------------------------------------
 */

static s32 walk_dist_move(PlayerWork* p, EmCursor*)
{
    const f32 t = wa(p, 0).f;
    const u16 d = (u16)wa(p, 3).i;
    // The wall is tested on the side of the lever, not the front, because this walk may go either
    // way.
    if (walk_timeout(p) || p->act != ACT_WALK || pushed() || wall_side(p, d) || passed(p, t, d))
        return walk_end(p);
    pad_set(p, d);
    return 0;
}

static s32 walk_dist_set(PlayerWork* p, EmCursor* c, f32 dist, bool fwd_only)
{
    const f32 t = target_x(p, dist);
    const u16 lever = lever_to(p, t);
    const u8 flag = lever == SW_FORWARD ? 0 : 1;
    // dir comes out as 0 when the target lies ahead and 1 when it lies behind. Left with face 0
    // and right with face 1 both give 0, the other two pairs give 1.
    const s8 dir = (s8)(flag ? (p->face & 1) ^ 1 : (p->face & 1));
    // A random walk only goes forward. When the drawn distance is one the player is already
    // inside, the command ends here before any state is written.
    if (fwd_only && dir == 1) return 1;
    p->jump_dir = dir;
    wa(p, 0).f = t;
    wa(p, 3).i = lever;
    on_floor(p);
    act_with(p, ACT_WALK, em_lever(p, lever));
    em_of(p).walk_time = 180;
    return run_move(p, c);
}

static s32 cmd_walk_dist(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 0)) return 0;
    op_take(p, c);
    return walk_dist_set(p, c, rd_f(p, c, EM_K_X), false);
}

/* A row past the table is refused: the command is taken and nothing walks. */
static s32 cmd_walk_rnd(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 0)) return 0;
    op_take(p, c);
    const u32 row = rd_u(p, c, EM_K_U8);
    if (row >= 5) return 1;
    // Row 2 and a draw of 5 pick 192, which becomes about 320 screen units in front of the
    // opponent's edge.
    return walk_dist_set(p, c, (f32)dist_tbl[row][Rnd() & 31] * UNIT_X, true);
}

/* ---- jumps -------------------------------------------------------------------------------- */

static s32 jump_do(PlayerWork* p, EmCursor* c, s32 act)
{
    op_take(p, c);
    const u32 dir = rd_u(p, c, EM_K_U8);
    p->jump_dir = (s8)dir;
    // 0 jumps forward, 1 back and 255 straight up, which is stored in jump_dir as -1. Any other
    // value gives no lever at all. The word is facing-relative for the set-up and is made absolute
    // for the pad.
    const u16 rel = dir == 0 ? 0x2800 : dir == 1 ? 0x2400 : dir == 255 ? 0x2000 : 0;
    act_with(p, act, rel);
    pad_set(p, em_lever(p, rel));
    return 0;
}

static s32 cmd_jump(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 0)) return 0;
    return jump_do(p, c, ACT_JUMP);
}
static s32 cmd_sjump(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 5)) return 0;
    return jump_do(p, c, ACT_SJUMP);
}
static s32 cmd_sjump2(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 5)) return 0;
    return jump_do(p, c, ACT_SJUMP);
}
static s32 cmd_sjump3(PlayerWork* p, EmCursor* c)
{
    // The flag is raised before the checks, so it is set on every attempt and remains even when
    // the jump is refused this time.
    em_of(p).cancel |= 0x10;
    if (!cmd_start_ck(p, 0)) return 0;
    if (!cmd_flag_ck(p)) return 0;
    return jump_do(p, c, ACT_SJUMP);
}

/* Consumes the opcode and the direction only. */
static s32 cmd_air_jump(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 4)) return 0;
    op_take(p, c);
    p->jump_dir = (s8)rd_u(p, c, EM_K_U8);
    // Only raises a request bit: the action is not started here and the pad is left alone.
    p->em_req |= 2;
    return 0;
}

/* ---- waits -------------------------------------------------------------------------------- */

/* A = the frames left; frames in hit stop do not count. */
static s32 wait_move(PlayerWork* p, EmCursor*)
{
    // The first call comes straight from the start. A wait of 3 counts on three calls and ends on
    // the fourth, and a wait of 0 ends at once.
    if (wa(p, 0).s <= 0) return cmd_end(p);
    if (!p->catch_cnt) wa(p, 0).s--;
    return 0;
}

static s32 wait_set(PlayerWork* p, EmCursor* c, s32 n)
{
    wa(p, 0).s = n;
    return run_move(p, c);
}

static s32 cmd_wait(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 4)) return 0;
    op_take(p, c);
    return wait_set(p, c, (s32)rd_u(p, c, EM_K_U8));
}
static s32 cmd_wait2(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 4)) return 0;
    op_take(p, c);
    // Only bits 1 to 3 of the operand are used, so the argument is even and at most 14; an operand
    // of 7 passes 6.
    return wait_set(p, c, em_rnd_get(p, (s32)(rd_u(p, c, EM_K_U8) & 14)));
}
/* Consumes the opcode and the frames only. */
static s32 cmd_air_wait(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 5)) return 0;
    op_take(p, c);
    return wait_set(p, c, (s32)rd_u(p, c, EM_K_U8));
}

static s32 cmd_crouch(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 0)) return 0;
    op_take(p, c);
    // Only a player not yet crouching or on the way down is put on the floor and marked. cmd_stand
    // mirrors this with the same crouch flag.
    if (p->act != ACT_CROUCH && p->act != ACT_CROUCHING) {
        on_floor(p);
        em_of(p).crouch = 1;
    }
    return 1;
}
static s32 cmd_stand(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 0)) return 0;
    op_take(p, c);
    if (p->act != ACT_STAND && p->act != ACT_STAND_UP) {
        on_floor(p);
        em_of(p).crouch = 0;
    }
    return 1;
}

/* ---- buttons ------------------------------------------------------------------------------ */

/* A button the CPU holds is let go (taken out of the hold word) instead of pressed. */
static s32 button_press(PlayerWork* p, u16 b)
{
    // The hold bits come from btn_hold, so a hold started there is released by a later punch or
    // kick command for the same button.
    if (p->hold_word & b)
        p->hold_word &= (u16)~b;
    else
        pad_set(p, p->sw_raw | b);
    return 0;
}

static s32 cmd_punch(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 2)) return 0;
    if (!cmd_flag_ck(p)) return 0;
    op_take(p, c);
    return button_press(p, rd_u(p, c, EM_K_U8) ? IN_HP : IN_LP);
}
static s32 cmd_kick(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 2)) return 0;
    if (!cmd_flag_ck(p)) return 0;
    op_take(p, c);
    return button_press(p, rd_u(p, c, EM_K_U8) ? IN_HK : IN_LK);
}

/* Throws and button-with-lever presses: a first byte (ignored, or the strength), then a
   direction byte. */
static s32 nag_set(PlayerWork* p, EmCursor* c, u16 strong, u16 weak)
{
    // Both checks come before any byte is taken, so a refused throw leaves the script position as
    // it was.
    if (!cmd_start_ck(p, 2)) return 0;
    if (!cmd_flag_ck(p)) return 0;
    op_take(p, c);
    const u32 s = rd_u(p, c, EM_K_U8);
    const u16 dir = em_dir_pad(p, rd_u(p, c, EM_K_U8));
    // With weak 0 the strength byte is read but has no effect and the strong button is used. With
    // both given, a byte of 0 picks the light one. The word is built fresh, so earlier input of
    // this frame is dropped.
    pad_set(p, dir | (s || !weak ? strong : weak));
    return 0;
}

static s32 cmd_nag_vflip_adj(PlayerWork* p, EmCursor* c)
{
    return nag_set(p, c, IN_HP, 0);
}
static s32 cmd_nag_vflip_adj2(PlayerWork* p, EmCursor* c)
{
    return nag_set(p, c, IN_HK, 0);
}
static s32 cmd_nag_vflip_adj3(PlayerWork* p, EmCursor* c)
{
    return nag_set(p, c, IN_HP, IN_LP);
}
static s32 cmd_nag_vflip_adj4(PlayerWork* p, EmCursor* c)
{
    return nag_set(p, c, IN_HK, IN_LK);
}

/* Held buttons: n = 0-2 picks light, heavy or the partner button of its side. */
static s32 btn_hold(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    const bool kick = em_of(p).opcode == 75;
    const u32 n = rd_u(p, c, EM_K_U8);
    p->atck_lever = 0;
    p->req_lever = 0;
    p->req_kind = kick ? 1 : 0;
    // The two set bits of 0x0240 slide right and the mask keeps the one for the chosen side. n 0,
    // 1, 2 give 0x200, 0x100, 0x80 for punches and 0x40, 0x20, 0x10 for kicks. The limit on n
    // keeps the shift within the width of the word.
    const u16 b = n < 16 ? (u16)((0x0240u >> n) & (kick ? 0x0070u : 0x0380u)) : 0;
    // A button already held is not pressed a second time, though the request fields above have
    // been reset by then.
    if (b && (p->hold_word & b)) return 0;
    p->hold_word |= b;
    // The hold is recorded even when the player cannot act yet. Only the press itself and the
    // request that goes with it depend on this check.
    if (em_act_ck(p, 2)) {
        pad_set(p, p->sw_raw | b);
        p->req_kind |= 0x80;
        p->req_strength = (u8)n;
    }
    return 0;
}

/* ---- guard ---------------------------------------------------------------------------------
   A = the frames left, D = the lever held (absolute). */

static s32 guard_move(PlayerWork* p, EmCursor*)
{
    EmState& e = em_of(p);
    // The guard lasts only while the guard action does and the player is the point fighter. The
    // countdown below does not end the command by itself.
    if (p->team_pos != 0 || (p->act != ACT_GUARD && p->act != ACT_AIR_GUARD)) return cmd_end(p);
    if (e.vc_cnt == 1) {
        // vc_cnt was set to operand plus 1 by cmd_unk45f_set, and 1 is the value that fires. The
        // push-back request tied to pg_cnt is looked at only when this one is not due.
        em_req_set(p, REQ_VCOUNTER, 0, 0, 0);
    } else if (e.pg_cnt == 1 && !((p->status & 0x30000000u) &&
                                  (p->kind == 0x1C || p->kind == 0x1D) && p->tlocal[1])) {
        p->guard_back_req = 0xFF;
        // Cleared so that the request goes out once and not on every guarding frame.
        e.pg_cnt = 0;
        p->eng_com[ENG_DASH] = {};
    }
    // left is the count before the decrement. At 1 the lever is let go, and the command then ends
    // through the action test above. A count of 0 skips the value 1, so the lever stays held until
    // the action changes.
    const s32 left = wa(p, 0).s--;
    if (left == 1) {
        pad_set(p, 0);
        return 0;
    }
    u16 d = (u16)wa(p, 3).i;
    // The saved lever is adjusted only while something attacks. The down test runs second and so
    // wins over the stand test: an attack with bit 2 adds down even after the line before removed
    // it.
    if (const s32 kind = em_atck_kind(p)) {
        if (p->posture == 2 || (kind & 2)) d &= (u16)~IN_DOWN;
        if (p->posture == 1 || (kind & 4) || e.opcode == 60) d |= IN_DOWN;
    }
    pad_set(p, d);
    return 0;
}

static s32 cmd_guard(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 1)) return 0;
    op_take(p, c);
    wa(p, 0).s = (s32)rd_u(p, c, EM_K_U8);
    const s32 kind = em_atck_kind(p);
    // The operand is read before these tests, so a guard that is not possible or not needed is
    // skipped as a whole.
    if (p->guard_lock || !pl_guard_ok(p) || kind == 0) return 1;
    u16 rel = SW_BACK;
    // On the ground the stance is set first and the guard action on top of it. Opcode 60 or an
    // attack with bit 2 gives a crouching guard with down-back, anything else a standing one. In
    // the air there is no stance to choose.
    if (p->posture != 2) {
        if (em_of(p).opcode == 60 || (kind & 4)) {
            pl_act_set(p, ACT_CROUCH);
            rel = (u16)IN_DOWN | (u16)SW_BACK;
        } else {
            pl_act_set(p, ACT_STAND_UP);
        }
        pl_act_set(p, ACT_GUARD);
    } else {
        pl_act_set(p, ACT_AIR_GUARD);
    }
    wa(p, 3).i = em_lever(p, rel);
    pad_set(p, (u16)wa(p, 3).i);
    // The step is set by hand instead of through run_move, so the countdown starts with the next
    // call and not in this one.
    em_of(p).step = 2;
    return 0;
}

/* Continues a guard for the point fighter: the lever of the last guard is kept. */
static s32 cmd_guard_cont(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    const s32 n = (s32)rd_u(p, c, EM_K_U8);
    // Tested after the operand is read, so a partner passes over the command. The count is
    // replaced and guard_move runs at once, which ends the command if no guard action is running.
    if (p->team_pos != 0) return 1;
    wa(p, 0).s = n;
    return run_move(p, c);
}

/* ---- special moves and requests ---------------------------------------------------------- */

static void sp_renda_none(PlayerWork*) {}

static void renda_press(PlayerWork* p, u16 rel)
{
    // Pressing on odd frames only makes the button go down and up in turn, which a mash needs; on
    // even frames the pad word keeps just the lever set before.
    if (p->routine_no[2] == 5 && (Sys->frame_cnt & 1))
        pad_set(p, p->sw_raw | IN_HP | em_lever(p, rel));
}
static void sp_renda_back(PlayerWork* p)
{
    renda_press(p, SW_BACK);
}
static void sp_renda_down(PlayerWork* p)
{
    renda_press(p, IN_DOWN);
}
static void sp_renda_up(PlayerWork* p)
{
    renda_press(p, IN_UP);
}
static void sp_renda_up_back(PlayerWork* p)
{
    renda_press(p, (u16)IN_UP | (u16)SW_BACK);
}

// Indexed by the second operand of cmd_sp_cmd, which checks the number against the count before it
// uses the table.
EmRendaFn* const renda_jmp[EM_RENDA_COUNT] = {
    sp_renda_none,    /* 0 */
    sp_renda_back,    /* 1 */
    sp_renda_down,    /* 2 */
    sp_renda_up,      /* 3 */
    sp_renda_up_back, /* 4 */
};

/* The armed follow-up request: five bytes at the saved position of the script. */
static void sp_next_fire(PlayerWork* p, EmCursor* c)
{
    EmState& e = em_of(p);
    s32 b[5];
    // Peeking leaves the script cursor where it is. The record has the layout of the operands of
    // cmd_sp_cmd: move, mash number, kind, strength, lever. Testing the last byte is enough, as it
    // lies furthest into the bank.
    for (s32 i = 0; i < 5; i++) b[i] = cmd_peek(p, c, (u32)e.next_pos + (u32)i);
    if (b[4] < 0) return; /* past the bank: no request */
    p->req_flag = 1;
    p->req_move = (s8)b[0];
    wa(p, 0).i = (u32)b[1];
    p->req_kind = (u8)b[2];
    p->req_strength = (u8)b[3];
    // Only a left or right bit changes the lever of the request. A byte of 8 becomes 0x0800 and is
    // then turned by the facing.
    if (b[4] & 0x0C) p->req_lever = em_lever(p, (u32)b[4] << 8);
}

/* A = the mash routine's number, B = the lever kept in the pad word. */
static s32 sp_cmd_move(PlayerWork* p, EmCursor* c)
{
    EmState& e = em_of(p);
    // The command lives as long as the special or hyper action. Leaving it clears the delay too,
    // so that a follow-up still waiting does not fire in a later move.
    if (p->routine_no[1] != 0 || (p->act != ACT_SPECIAL && p->act != ACT_HYPER)) {
        e.next_delay = 0;
        return cmd_end(p);
    }
    // A delay of 0 means nothing is armed. A delay of 1 fires on the first call, and the counter
    // then rests at 0, so the request is made once.
    if (e.next_delay && --e.next_delay == 0) sp_next_fire(p, c);
    // The lever goes in before the mash routine runs, because that routine ORs its button onto the
    // word. In the reverse order the press would be overwritten.
    pad_set(p, (u16)wa(p, 1).i);
    if (EmRendaFn* f = e.renda.get()) f(p);
    return 0;
}

static s32 cmd_sp_cmd(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 3)) return 0;
    if (!cmd_flag_ck(p)) return 0;
    op_take(p, c);
    u32 v[5];
    for (u32& x : v) x = rd_u(p, c, EM_K_U8);
    EmState& e = em_of(p);
    // The move is only requested below, so sp_cmd_move must not run in this call: it would still
    // see the old action and end the command.
    e.step = 2;
    em_req_set(p, (s32)v[0], (s32)v[2], (s32)v[3], (u16)(v[4] << 8));
    wa(p, 0).i = v[1];
    wa(p, 1).i = em_dir_pad(p, v[4]);
    pad_set(p, (u16)wa(p, 1).i);
    // The mash routines are used for one character kind only. For the rest, and for numbers past
    // the table, the empty routine stands in.
    e.renda = (p->kind == 0x30 && v[1] < EM_RENDA_COUNT) ? renda_jmp[v[1]] : sp_renda_none;
    return 0;
}

static s32 req_cmd(PlayerWork* p, EmCursor* c, s32 move, s32 strength)
{
    op_take(p, c);
    em_req_set(p, move, 0, strength, 0);
    return 0;
}

static s32 cmd_sp_change(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 3)) return 0;
    return req_cmd(p, c, REQ_CHANGE, 0);
}
static s32 cmd_sp_v_combi(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 3)) return 0;
    return req_cmd(p, c, REQ_V_COMBI, 0);
}
static s32 cmd_partner_call(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 3)) return 0;
    return req_cmd(p, c, REQ_ASSIST, 0);
}

/* The snapback carries a count in its strength: the weakened members among three records
   from the first of the opposing side on. quirk: for side 0 these are records 1, 2 and 3,
   so one of its own members is counted too. */
static s32 snap_count(PlayerWork* p)
{
    PlayerWork* o = em_opp(p);
    const s32 first = (p->side & 1) ? 0 : 1;
    // The limit drops to each counted value, so only a member weaker than the last one counted
    // adds to the result. Vitals 100, 120 and 60 give 2. Members with no vital left, or of the
    // same kind as the present opponent, are passed over.
    s32 limit = 145, n = 0;
    for (s32 i = first; i < first + 3; i++) {
        const PlayerWork& q = pl_work[i];
        if (o && q.kind == o->kind) continue;
        if (q.vital <= limit && q.vital != 0) {
            n++;
            limit = q.vital;
        }
    }
    return n;
}

static s32 cmd_partner_change(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 3)) return 0;
    return req_cmd(p, c, REQ_SNAPBACK, snap_count(p));
}

/* Arms a follow-up request: the record's position, then the gauge level it needs and the
   delay. */
static s32 cmd_sp_cmd_set(PlayerWork* p, EmCursor* c)
{
    EmState& e = em_of(p);
    op_take(p, c);
    // Saved just after the opcode, where the five-byte record begins. The loop below steps the
    // cursor over the record; sp_next_fire reads it later from this position.
    e.next_pos = c->pos;
    for (s32 i = 0; i < 5; i++) rd(p, c, EM_K_U8);
    const s32 g = (s32)rd_u(p, c, EM_K_U8);
    if (gauge_level(p) < g) {
        // The delay is read and dropped so that the cursor still ends up past the command. With 0
        // stored, nothing is armed.
        rd(p, c, EM_K_U16);
        e.next_delay = 0;
    } else {
        e.next_delay = (u16)rd_u(p, c, EM_K_U16);
    }
    return 1;
}

/* ---- flow ----------------------------------------------------------------------------------- */

static s32 cmd_nop(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return 0;
}
static s32 cmd_dummy(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return 1;
}
/* The walks of a kind the machine has no use for: three bytes taken, nothing done. */
static s32 cmd_walk_ng(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    rd(p, c, EM_K_X);
    return 0;
}
static s32 cmd_reset(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    em_cmd_sel(p, 0, 0);
    return 0;
}
static s32 cmd_exit(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return script_exit(p);
}
static s32 cmd_next(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    // The rate check decides between going on to the next script and leaving. cmd_next2 differs
    // only in the arguments of that check, and cmd_next3 goes on without one.
    return em_rate_ck(p, 0, 0) ? script_next(p) : script_exit(p);
}
static s32 cmd_next2(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return em_rate_ck(p, 1, 1) ? script_next(p) : script_exit(p);
}
static s32 cmd_next3(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return script_next(p);
}
static s32 cmd_else(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    // Running into an else means the block before it was the one taken, so the rest up to the
    // endif is skipped.
    return goto_endif(p);
}

static s32 jump_to(PlayerWork* p, s32 no)
{
    em_jump_set(p, no);
    return 1;
}
static s32 cmd_cmd_jump(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return jump_to(p, (s32)rd_u(p, c, EM_K_U8));
}
static s32 cmd_jump_ret(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    em_jump_ret(p);
    return 1;
}
static s32 cmd_jump_rnd(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    u32 s[4];
    // All the numbers are read before one is chosen, so the cursor ends up past the command
    // whichever is picked. Here each of the four has equal odds.
    for (u32& x : s) x = rd_u(p, c, EM_K_U8);
    return jump_to(p, (s32)s[Rnd() & 3]);
}
static s32 cmd_jump_em(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    u32 s[8];
    for (u32& x : s) x = rd_u(p, c, EM_K_U8);
    PlayerWork* o = em_opp(p);
    // The weight is masked to stay inside the eight entries, and without an opponent the first one
    // is used.
    return jump_to(p, (s32)s[(o ? o->weight : 0) & 7]);
}
static s32 cmd_jump_level(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    u32 v[7];
    for (u32& x : v) x = rd_u(p, c, EM_K_U8);
    const u32 l = (u32)cpu_level();
    // The operands alternate script and upper bound, with a last script for every level left over.
    // Bounds of 8, 16 and 24 send level 12 to the second script and level 24 to the last.
    return jump_to(p, (s32)(l < v[1] ? v[0] : l < v[3] ? v[2] : l < v[5] ? v[4] : v[6]));
}
/* Takes the opcode and three (script, distance) entries, then one byte more: eleven bytes,
   where a skip steps over seventeen. */
static s32 cmd_jump_dist(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    u32 s[3];
    f32 d[3];
    for (s32 i = 0; i < 3; i++) {
        s[i] = rd_u(p, c, EM_K_U8);
        d[i] = rd_f(p, c, EM_K_X);
    }
    rd(p, c, EM_K_U8);
    const f32 gap = em_of(p).gap;
    // The first entry whose distance is greater than the gap wins. With 100 and 200, a gap of 150
    // takes the second script and a gap of 200 the third. The third distance is read but takes no
    // part.
    const u32 no = d[0] > gap ? s[0] : d[1] > gap ? s[1] : s[2];
    return jump_to(p, (s32)no);
}

/* ---- settings ------------------------------------------------------------------------------- */

static s32 set_cmd(PlayerWork* p, EmCursor* c, u32* n)
{
    op_take(p, c);
    *n = rd_u(p, c, EM_K_U8);
    return 1;
}

static s32 cmd_timer_set(PlayerWork* p, EmCursor* c)
{
    u32 n;
    set_cmd(p, c, &n);
    // An operand of 0 asks for a random length, 120, 90, 60 or 30 at equal odds.
    em_of(p).cond_timer = (u8)(n ? n : timer_tbl[Rnd() & 3]);
    return 1;
}
static s32 cmd_timer2_set(PlayerWork* p, EmCursor* c)
{
    u32 n;
    set_cmd(p, c, &n);
    em_of(p).guard_win = (u8)(n ? n : timer_tbl[Rnd() & 3]);
    return 1;
}
static s32 cmd_unk45f_set(PlayerWork* p, EmCursor* c)
{
    u32 n;
    set_cmd(p, c, &n);
    wa(p, 0).i = n;
    // Stored one higher so that an operand of 0 gives 1, the value guard_move acts on, while 0 in
    // the counter means nothing is set. The counter for the push-back in cmd_unk4a7_set works the
    // same way.
    em_of(p).vc_cnt = (u8)(n + 1);
    return 1;
}
static s32 cmd_unk4a7_set(PlayerWork* p, EmCursor* c)
{
    u32 n;
    set_cmd(p, c, &n);
    wa(p, 0).i = n;
    em_of(p).pg_cnt = (u8)(n + 1);
    return 1;
}
static s32 cmd_catch_ng_set(PlayerWork* p, EmCursor* c)
{
    u32 n;
    set_cmd(p, c, &n);
    wa(p, 0).i = n;
    p->throw_safe = (u8)n;
    p->catch_ok = 0;
    return 1;
}

static s32 cmd_cancel_clr(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    em_of(p).cancel = 0;
    return 1;
}
static s32 cmd_jump_flag_clr(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    em_of(p).jump_block = 0;
    return 1;
}
static s32 cmd_fly_flag_clr(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    em_of(p).fly_block = 0;
    // Closing a fly block also drops the flight flag of the fighter, not just the script's own
    // mark.
    p->fly = 0;
    return 1;
}
static s32 cmd_lock_set(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    em_of(p).lock = 1;
    return 1;
}
static s32 cmd_lock_clr(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    em_of(p).lock = 0;
    return 1;
}

/* Block openers. */
static s32 cancel_open(PlayerWork* p, EmCursor* c, u8 flags)
{
    if (!cmd_start_ck(p, 2)) return 0;
    op_take(p, c);
    // Overwrites the flags rather than adding to them. The two openers differ in bit 0x10, the
    // same bit cmd_sjump3 raises, and cmd_cancel_clr takes all of them away.
    em_of(p).cancel = flags;
    return 1;
}
static s32 cmd_cancel_set(PlayerWork* p, EmCursor* c)
{
    return cancel_open(p, c, 0x81);
}
static s32 cmd_cancel_set2(PlayerWork* p, EmCursor* c)
{
    return cancel_open(p, c, 0x91);
}
static s32 cmd_jump_flag_set(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 4)) return 0;
    op_take(p, c);
    em_of(p).jump_block = 1;
    return 1;
}
static s32 cmd_sjump_flag_set(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 4)) return 0;
    op_take(p, c);
    // Any nonzero value marks an open block; -128 keeps the one for super jumps distinct from the
    // plain jump's 1. cmd_jump_flag_clr closes either.
    em_of(p).jump_block = -128;
    return 1;
}
static s32 cmd_fly_flag_set(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 4)) return 0;
    op_take(p, c);
    em_of(p).fly_block = 1;
    return 1;
}

/* ---- conditions -------------------------------------------------------------------------------
 */

static s32 ck_dist(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 4)) return 0;
    op_take(p, c);
    // The script gives both ranges first and then both centres, so the order of these reads
    // matters.
    const f32 xr = rd_f(p, c, EM_K_X), yr = rd_f(p, c, EM_K_Y);
    const f32 xc = rd_f(p, c, EM_K_X), yc = rd_f(p, c, EM_K_Y);
    const EmState& e = em_of(p);
    // A range of 0 leaves the axis out. Otherwise the limits are inclusive: centre 200 with range
    // 50 accepts a gap from 150 to 250.
    const bool x = xr == 0.0f || std::fabs(e.gap - xc) <= std::fabs(xr);
    const bool y = yr == 0.0f || std::fabs(e.height_diff - yc) <= std::fabs(yr);
    return if_ck(p, x && y);
}

static s32 ck_em_atck(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 4)) return 0;
    op_take(p, c);
    wa(p, 0).i = rd_u(p, c, EM_K_U8);
    PlayerWork* o = em_opp(p);
    // The player is the attacker here, so this asks whether its own attack of that number would
    // reach the opponent from where both stand.
    return if_ck(p, o && em_atck_hit_ck(p, o, wa(p, 0).i));
}

static void area_read(PlayerWork* p, EmCursor* c, u32 v[4])
{
    op_take(p, c);
    for (s32 i = 0; i < 4; i++) v[i] = rd_u(p, c, EM_K_U16);
}

static s32 ck_area(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 4)) return 0;
    u32 v[4];
    area_read(p, c, v);
    return if_ck(p, em_area_ck(p, v[0], v[1], (s32)v[2], (s32)v[3]));
}

static s32 ck_area2(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 4)) return 0;
    u32 v[4];
    area_read(p, c, v);
    return if_ck(p, em_atck_area_ck(p, v[0], v[1], (s32)v[2], (s32)v[3]));
}

/* A throw is possible now: with a heavy punch, else with a heavy kick, lever forward. The
   throw checks see a heavy button by the heavy-button byte, which the check presses too and
   gives back afterwards. */
static s32 ck_catch(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 2)) return 0;
    op_take(p, c);
    // Only this byte is given back at the end. The kick flag, strength and lever are left at 0,
    // whatever they were before.
    const u8 heavy = p->heavy_sw;
    p->atck_kick = 0;
    p->strength = 1;
    p->heavy_sw = 1;
    p->atck_lever = SW_FORWARD;
    bool ok = pl_tbl_catch_ck(p) != nullptr;
    // The kick is tried only when the punch finds no throw, so a hit in the first search leaves
    // the second out.
    if (!ok) {
        p->atck_kick = 1;
        ok = pl_tbl_catch_ck(p) != nullptr;
    }
    p->atck_kick = 0;
    p->strength = 0;
    p->atck_lever = 0;
    p->heavy_sw = heavy;
    return if_ck(p, ok);
}

static s32 ck_level(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    wa(p, 0).i = rd_u(p, c, EM_K_U8);
    return if_ck(p, cpu_level() >= (s32)wa(p, 0).i);
}

static s32 ck_rnd(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    const u32 r = rd_u(p, c, EM_K_U8);
    // The operand passes in (r + 1) of 32 cases: 15 is an even chance, 0 still passes once in 32,
    // and 31 or more passes every time.
    return if_ck(p, r >= (u32)(Rnd() & 31));
}

static s32 ck_atck_come(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 4)) return 0;
    op_take(p, c);
    Work* wk = em_atck_near(p);
    // em_atck_near picks the attack by horizontal distance alone. This second test, with the roles
    // turned round, also requires its reach boxes to meet the player's body in height.
    return if_ck(p, wk && em_atck_hit_ck(wk, p, wk->atck_no));
}

static s32 ck_gauge(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 3)) return 0;
    op_take(p, c);
    return if_ck(p, gauge_level(p) >= (s32)rd_u(p, c, EM_K_U8));
}

static s32 ck_fight_sec(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return if_ck(p, (s32)rd_u(p, c, EM_K_U8) < em_of(p).fight_sec);
}

/* Above (h > dy) rising or at rest with bit 7, at or below falling or at rest without. */
static s32 ck_height(PlayerWork* p, EmCursor* c)
{
    if (!cmd_act_ck(p, 4)) return 0;
    op_take(p, c);
    const u32 flags = rd_u(p, c, EM_K_U8);
    const f32 h = rd_f(p, c, EM_K_Y);
    // Screen y grows downward, so dy is negative above the floor. With dy -100 and h -60 the
    // player is higher than h, and the test passes only with bit 7 set and no downward speed.
    const f32 dy = p->pos[1] - p->floor_y;
    const bool hi = (flags & 0x80) != 0;
    const bool ok = h > dy ? hi && p->spd[1] <= 0.0f : !hi && p->spd[1] >= 0.0f;
    return if_ck(p, ok);
}

static s32 ck_tlocal(PlayerWork* p, EmCursor* c)
{
    if (!cmd_start_ck(p, 4)) return 0;
    op_take(p, c);
    return if_ck(p, p->tlocal[14] == 0);
}

static s32 ck_time(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    // The clock counts down from 99, so this is the time gone by: 80 left means 19 have passed.
    return if_ck(p, 99 - (s32)vs_sys_work.time_left >= (s32)rd_u(p, c, EM_K_U8));
}

static s32 ck_em_stance(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    const u32 v = rd_u(p, c, EM_K_U8);
    PlayerWork* o = em_opp(p);
    return if_ck(p, o && o->posture == v);
}

static u32 rd32le(const u8* b)
{
    return (u32)b[0] | (u32)b[1] << 8 | (u32)b[2] << 16 | (u32)b[3] << 24;
}

/* The one value a few characters show their script. */
static u32 char_value(const PlayerWork* p)
{
    // Kinds not listed yield 0, so for them the condition holds when the script compares with 0.
    switch (p->kind) {
    case 0x22:
        return p->disp_flags;
    case 0x2D:
        return (u32)(s32)(s8)p->tlocal[9];
    case 0x2F:
        return rd32le(&p->tlocal[28]);
    case 0x31:
        return p->tlocal[22];
    default:
        return 0;
    }
}

static s32 ck_char(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return if_ck(p, char_value(p) == rd_u(p, c, EM_K_U8));
}

static s32 ck_tlocal2(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    return if_ck(p, p->tlocal[0] == rd_u(p, c, EM_K_U8));
}

static s32 vital_of(u32 v)
{
    // Scales a script value from a base of 200 to the 144 used by vital, rounding down: 100
    // becomes 72.
    return (u16)(v * 144 / 200);
}

static s32 ck_vital(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    // True at or below the given value, so it asks whether the player is weak enough. ck_em_vital
    // asks the same of the opponent and is false without one.
    return if_ck(p, vital_of(rd_u(p, c, EM_K_U16)) >= p->vital);
}

static s32 ck_em_vital(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    const s32 v = vital_of(rd_u(p, c, EM_K_U16));
    PlayerWork* o = em_opp(p);
    return if_ck(p, o && v >= o->vital);
}

static s32 ck_ng(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    rd(p, c, EM_K_U16);
    // The operand is still consumed to keep the cursor right, and the result is false every time,
    // so the block behind it is not entered.
    return if_ck(p, 0);
}

static s32 team_vital_ck(PlayerWork* p, EmCursor* c, u32 side)
{
    op_take(p, c);
    const u32 v = rd_u(p, c, EM_K_U16);
    s32 sum = 0;
    // The records of the two sides alternate, so side 0 adds records 0, 2 and 4 and side 1 adds 1,
    // 3 and 5.
    for (s32 m = 0; m < 3; m++) sum += pl_work[m * 2 + (s32)(side & 1)].vital;
    // Both sides of the comparison are scaled and rounded down, in 64 bits so the products cannot
    // overflow. The rounding can let a slightly larger sum pass: 301 and 300 both become 216.
    return if_ck(p, (s64)sum * 144 / 200 <= (s64)v * 144 / 200);
}

static s32 ck_team_vital(PlayerWork* p, EmCursor* c)
{
    return team_vital_ck(p, c, p->side);
}
static s32 ck_em_team_vital(PlayerWork* p, EmCursor* c)
{
    return team_vital_ck(p, c, p->side ^ 1u);
}

static s32 ck_em_jump(PlayerWork* p, EmCursor* c)
{
    op_take(p, c);
    const u32 v = rd_u(p, c, EM_K_U8) & 0xFF;
    PlayerWork* o = em_opp(p);
    // The cast turns the -1 of a straight jump into 255, the same number a script uses to order
    // one in jump_do.
    return if_ck(p, o && (u8)o->jump_dir == v);
}

/* ---- the tables ------------------------------------------------------------------------------ */

static s32 one_shot(PlayerWork* p, EmCursor*)
{
    // Fills the slots of commands that finish in their start routine, so that every opcode has
    // something to call here.
    return cmd_end(p);
}

/* Conditions and block openers, opcodes 96-124. */
EmCkFn* const em_ck_jmp[EM_CK_COUNT] = {
    ck_dist,            /* 96 if_dist */
    ck_em_atck,         /* 97 if_em_atck */
    cmd_cancel_set,     /* 98 cancel_set */
    ck_area,            /* 99 if_area */
    cmd_cancel_set2,    /* 100 cancel_set2 */
    cmd_jump_flag_set,  /* 101 jump_flag_set */
    cmd_sjump_flag_set, /* 102 sjump_flag_set */
    cmd_walk_atck,      /* 103 walk_atck */
    cmd_dash_atck,      /* 104 dash_atck */
    ck_catch,           /* 105 if_catch */
    ck_level,           /* 106 if_level */
    ck_area2,           /* 107 if_area2 */
    cmd_fly_flag_set,   /* 108 fly_flag_set */
    ck_rnd,             /* 109 if_rnd */
    ck_atck_come,       /* 110 if_atck_come */
    ck_gauge,           /* 111 if_gauge */
    ck_fight_sec,       /* 112 if_fight_sec */
    ck_height,          /* 113 if_height */
    ck_tlocal,          /* 114 if_tlocal */
    ck_time,            /* 115 if_time */
    ck_em_stance,       /* 116 if_em_stance */
    ck_char,            /* 117 if_char */
    ck_tlocal2,         /* 118 if_tlocal2 */
    ck_vital,           /* 119 if_vital */
    ck_em_vital,        /* 120 if_em_vital */
    ck_ng,              /* 121 if_ng */
    ck_ng,              /* 122 if_ng2 */
    ck_team_vital,      /* 123 if_team_vital */
    ck_em_team_vital,   /* 124 if_em_team_vital */
};

// The position in the list is the opcode, so entries cannot be moved or left out. Opcodes 96 to
// 124 repeat em_ck_jmp and both lists must change together; opcode 126 is a condition found only
// here. A new lasting command also needs its move routine at the same index in cmd_move_jmp, and
// its length in cmd_size_tbl.
EmCmdFn* const cmd_start_jmp[EM_OPCODES] = {
    cmd_nop,            /* 0 */
    cmd_walk_f,         /* 1 */
    cmd_walk_b,         /* 2 */
    cmd_reset,          /* 3 */
    cmd_wait,           /* 4 */
    cmd_wait2,          /* 5 */
    cmd_crouch,         /* 6 */
    cmd_stand,          /* 7 */
    cmd_exit,           /* 8 */
    cmd_next,           /* 9 */
    cmd_next3,          /* 10 */
    cmd_punch,          /* 11 */
    cmd_kick,           /* 12 */
    cmd_jump,           /* 13 */
    cmd_walk_em,        /* 14 */
    cmd_cmd_jump,       /* 15 */
    cmd_sjump,          /* 16 */
    cmd_sp_cmd,         /* 17 */
    cmd_dash_f,         /* 18 */
    cmd_dash_b,         /* 19 */
    cmd_dash_em,        /* 20 */
    cmd_air_jump,       /* 21 */
    cmd_jump_ret,       /* 22 */
    cmd_else,           /* 23 */
    cmd_dummy,          /* 24 endif */
    cmd_timer_set,      /* 25 */
    cmd_guard,          /* 26 */
    cmd_sjump2,         /* 27 */
    cmd_air_wait,       /* 28 */
    cmd_dummy,          /* 29 */
    cmd_jump_rnd,       /* 30 */
    cmd_cancel_clr,     /* 31 */
    cmd_jump_em,        /* 32 */
    cmd_jump_level,     /* 33 */
    cmd_jump_flag_clr,  /* 34 */
    cmd_lock_set,       /* 35 */
    cmd_lock_clr,       /* 36 */
    cmd_guard_cont,     /* 37 */
    cmd_walk_rnd,       /* 38 */
    cmd_jump_dist,      /* 39 */
    cmd_timer2_set,     /* 40 */
    cmd_nop,            /* 41 */
    cmd_unk45f_set,     /* 42 */
    cmd_nag_vflip_adj,  /* 43 */
    cmd_nag_vflip_adj2, /* 44 */
    cmd_nop,            /* 45 */
    cmd_nop,            /* 46 */
    cmd_catch_ng_set,   /* 47 */
    cmd_nop,            /* 48 */
    cmd_walk_dist,      /* 49 */
    cmd_walk_ng,        /* 50 walk_f2 */
    cmd_walk_ng,        /* 51 walk_b2 */
    cmd_walk_ng,        /* 52 walk_f3 */
    cmd_walk_ng,        /* 53 walk_b3 */
    cmd_walk_ng,        /* 54 walk_f4 */
    cmd_walk_ng,        /* 55 walk_b4 */
    cmd_nop,            /* 56 */
    cmd_nag_vflip_adj3, /* 57 */
    cmd_nag_vflip_adj4, /* 58 */
    cmd_nop,            /* 59 */
    cmd_guard,          /* 60 crouching guard */
    cmd_nop,            /* 61 */
    cmd_fly_flag_clr,   /* 62 */
    cmd_walk_em2,       /* 63 */
    cmd_walk_pos,       /* 64 */
    cmd_fly,            /* 65 */
    cmd_walk_pos_y,     /* 66 */
    cmd_next2,          /* 67 */
    cmd_sp_change,      /* 68 */
    cmd_sp_v_combi,     /* 69 */
    cmd_sjump3,         /* 70 */
    cmd_unk4a7_set,     /* 71 */
    cmd_partner_call,   /* 72 */
    cmd_dummy,          /* 73 endif of a fly block */
    btn_hold,           /* 74 */
    btn_hold,           /* 75 */
    cmd_nop,            /* 76 cmd_stop */
    cmd_partner_change, /* 77 */
    cmd_sp_cmd_set,     /* 78 */
    cmd_nop,            /* 79 */
    cmd_nop,            /* 80 */
    cmd_nop,            /* 81 */
    cmd_nop,            /* 82 */
    cmd_nop,            /* 83 */
    cmd_nop,            /* 84 */
    cmd_nop,            /* 85 */
    cmd_nop,            /* 86 */
    cmd_nop,            /* 87 */
    cmd_nop,            /* 88 */
    cmd_nop,            /* 89 */
    cmd_nop,            /* 90 */
    cmd_nop,            /* 91 */
    cmd_nop,            /* 92 */
    cmd_nop,            /* 93 */
    cmd_nop,            /* 94 */
    cmd_nop,            /* 95 */
    ck_dist,            /* 96 */
    ck_em_atck,         /* 97 */
    cmd_cancel_set,     /* 98 */
    ck_area,            /* 99 */
    cmd_cancel_set2,    /* 100 */
    cmd_jump_flag_set,  /* 101 */
    cmd_sjump_flag_set, /* 102 */
    cmd_walk_atck,      /* 103 */
    cmd_dash_atck,      /* 104 */
    ck_catch,           /* 105 */
    ck_level,           /* 106 */
    ck_area2,           /* 107 */
    cmd_fly_flag_set,   /* 108 */
    ck_rnd,             /* 109 */
    ck_atck_come,       /* 110 */
    ck_gauge,           /* 111 */
    ck_fight_sec,       /* 112 */
    ck_height,          /* 113 */
    ck_tlocal,          /* 114 */
    ck_time,            /* 115 */
    ck_em_stance,       /* 116 */
    ck_char,            /* 117 */
    ck_tlocal2,         /* 118 */
    ck_vital,           /* 119 */
    ck_em_vital,        /* 120 */
    ck_ng,              /* 121 */
    ck_ng,              /* 122 */
    ck_team_vital,      /* 123 */
    ck_em_team_vital,   /* 124 */
    cmd_nop,            /* 125 */
    ck_em_jump,         /* 126 */
    cmd_nop,            /* 127 */
};

/* The later frames of the lasting commands; one-shot commands only end. */
EmCmdFn* const cmd_move_jmp[EM_OPCODES] = {
    one_shot,        /* 0 */
    walk_move,       /* 1 */
    walk_move,       /* 2 */
    one_shot,        /* 3 */
    wait_move,       /* 4 */
    wait_move,       /* 5 */
    one_shot,        /* 6 */
    one_shot,        /* 7 */
    one_shot,        /* 8 */
    one_shot,        /* 9 */
    one_shot,        /* 10 */
    one_shot,        /* 11 */
    one_shot,        /* 12 */
    one_shot,        /* 13 */
    walk_em_move,    /* 14 */
    one_shot,        /* 15 */
    one_shot,        /* 16 */
    sp_cmd_move,     /* 17 */
    walk_move,       /* 18 */
    walk_move,       /* 19 */
    walk_em_move,    /* 20 */
    one_shot,        /* 21 */
    one_shot,        /* 22 */
    one_shot,        /* 23 */
    one_shot,        /* 24 */
    one_shot,        /* 25 */
    guard_move,      /* 26 */
    one_shot,        /* 27 */
    wait_move,       /* 28 */
    one_shot,        /* 29 */
    one_shot,        /* 30 */
    one_shot,        /* 31 */
    one_shot,        /* 32 */
    one_shot,        /* 33 */
    one_shot,        /* 34 */
    one_shot,        /* 35 */
    one_shot,        /* 36 */
    guard_move,      /* 37 */
    walk_dist_move,  /* 38 */
    one_shot,        /* 39 */
    one_shot,        /* 40 */
    one_shot,        /* 41 */
    one_shot,        /* 42 */
    one_shot,        /* 43 */
    one_shot,        /* 44 */
    one_shot,        /* 45 */
    one_shot,        /* 46 */
    one_shot,        /* 47 */
    one_shot,        /* 48 */
    walk_dist_move,  /* 49 */
    one_shot,        /* 50 */
    one_shot,        /* 51 */
    one_shot,        /* 52 */
    one_shot,        /* 53 */
    one_shot,        /* 54 */
    one_shot,        /* 55 */
    one_shot,        /* 56 */
    one_shot,        /* 57 */
    one_shot,        /* 58 */
    one_shot,        /* 59 */
    guard_move,      /* 60 */
    one_shot,        /* 61 */
    one_shot,        /* 62 */
    walk_em_move,    /* 63 */
    walk_pos_move,   /* 64 */
    walk_move,       /* 65 */
    walk_pos_y_move, /* 66 */
    one_shot,        /* 67 */
    one_shot,        /* 68 */
    one_shot,        /* 69 */
    one_shot,        /* 70 */
    one_shot,        /* 71 */
    one_shot,        /* 72 */
    one_shot,        /* 73 */
    one_shot,        /* 74 */
    one_shot,        /* 75 */
    one_shot,        /* 76 */
    one_shot,        /* 77 */
    one_shot,        /* 78 */
    one_shot,        /* 79 */
    one_shot,        /* 80 */
    one_shot,        /* 81 */
    one_shot,        /* 82 */
    one_shot,        /* 83 */
    one_shot,        /* 84 */
    one_shot,        /* 85 */
    one_shot,        /* 86 */
    one_shot,        /* 87 */
    one_shot,        /* 88 */
    one_shot,        /* 89 */
    one_shot,        /* 90 */
    one_shot,        /* 91 */
    one_shot,        /* 92 */
    one_shot,        /* 93 */
    one_shot,        /* 94 */
    one_shot,        /* 95 */
    one_shot,        /* 96 */
    one_shot,        /* 97 */
    one_shot,        /* 98 */
    one_shot,        /* 99 */
    one_shot,        /* 100 */
    one_shot,        /* 101 */
    one_shot,        /* 102 */
    walk_atck_move,  /* 103 */
    walk_atck_move,  /* 104 */
    one_shot,        /* 105 */
    one_shot,        /* 106 */
    one_shot,        /* 107 */
    one_shot,        /* 108 */
    one_shot,        /* 109 */
    one_shot,        /* 110 */
    one_shot,        /* 111 */
    one_shot,        /* 112 */
    one_shot,        /* 113 */
    one_shot,        /* 114 */
    one_shot,        /* 115 */
    one_shot,        /* 116 */
    one_shot,        /* 117 */
    one_shot,        /* 118 */
    one_shot,        /* 119 */
    one_shot,        /* 120 */
    one_shot,        /* 121 */
    one_shot,        /* 122 */
    one_shot,        /* 123 */
    one_shot,        /* 124 */
    one_shot,        /* 125 */
    one_shot,        /* 126 */
    one_shot,        /* 127 */
};

} /* namespace GAME_NS */
