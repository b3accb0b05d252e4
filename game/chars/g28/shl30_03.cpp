/* Character 0x30's limb: a head at the fighter's starting point, two segments, the tip at
   the fighter, and two more segments every second frame while the pool has two records free
   (two strands, each segment joining the one two places before it). The limb carries the
   fighter out along it and, on a pull, winds back a pair a frame, drawing the fighter back.
   Every object links the next toward the tip; the head walks those links and touches only
   the records that still answer. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl30.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_main.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl30 {
enum { L_HEAD = 0, L_SEG = 1, L_TIP = 2 };
constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
/* By variant {x1, y1, x2, y2, x3, y3}: the first half for a fighter's flag not negative. */
static const s16 shl30_03_ofs_tbl[2][3][6] = {
    {{-55, 57, -55, 82, 72, 82}, {-66, 44, -46, 64, 61, 72}, {-14, 67, 17, 67, 17, 35}},
    {{-55, 58, -55, 81, 72, 81}, {-65, 45, -47, 63, 60, 71}, {-13, 67, 16, 67, 16, 35}},
};
static const u8 shl30_03_no_b[3] = {9, 8, 7};
static const u8 shl30_03_no_a[3] = {6, 5, 4};

static LimbArea* area(Work* wk)
{
    return chr_mat<LimbArea>(wk);
}
static Work* next_of(Work* wk)
{
    Work* n = chr_link_get(&area(wk)->next);
    if (!n || n->routine.get() != shl30_03_main || chr_obj_ended(n)) return nullptr;
    return n;
}
static Work* limb_obj(Work* head, Work* after, u8 kind)
{
    Work* wk = chr_obj_set(head->owner, after, 1, 2, shl30_03_main, OBJ_LIMB, kind);
    if (!wk) return nullptr;
    chr_obj_init(wk);
    wk->parent = head;
    wk->routine_no[0] = 1;
    wk->sort_key = -1;
    chr_link_set(&area(wk)->next, nullptr);
    return wk;
}
static void seg_look(Work* s, const Work* like)
{
    s->dir = like->dir;
    const u8 k = shl30_frame(like->dir);
    ef_char_set2(s, PL30_SET_EF, PL30_EF_STRAND, k);
    shl30_link_set(area(s)->link_ofs, k);
    s->prio_bucket = 0;
    s->facing = 0;
}

Work* shl30_03_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl30_03_main, OBJ_LIMB, L_HEAD);
    return wk;
}

static void ofs_set(Work* head, PlayerWork* p)
{
    LimbArea* a = area(head);
    const bool neg = static_cast<s8>(p->frame.flag) < 0;
    const s16* o = shl30_03_ofs_tbl[neg][local(p)->coil_no < 3 ? local(p)->coil_no : 0];
    for (int i = 0; i < 3; i++) {
        a->ofs[2 * i] = (p->facing ? -o[2 * i] : o[2 * i]) * XU;
        a->ofs[2 * i + 1] = o[2 * i + 1] * YU;
    }
    ef_char_set2(head, PL30_SET_EF, CHR_ROW(shl30_03_no_b, local(p)->coil_no), neg ? 1 : 0);
}
/* Ends the whole limb: from the head along the links, then the head. */
static void limb_end(Work* head)
{
    for (Work* s = next_of(head); s;) {
        Work* nx = next_of(s);
        chr_obj_end(s);
        s = nx;
    }
    chr_obj_end(head);
}
static void head_init(Work* wk, PlayerWork* p)
{
    LimbArea* a = area(wk);
    chr_obj_init(wk);
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    wk->dir = p->facing ? static_cast<u8>(-p->dir) : p->dir;
    chr_speeds_clr(wk);
    wk->sort_key = -1;
    a->grow_turn = 1;
    a->seg_cnt = 0;
    chr_link_set(&a->next, nullptr);
    chr_link_set(&a->tip, nullptr);
    ofs_set(wk, p);
    if (work_rest_cnt < 3) {
        chr_obj_end(wk);
        return;
    }
    Work* tip = limb_obj(wk, wk, L_TIP);
    Work* s2 = limb_obj(wk, wk, L_SEG);
    Work* s1 = limb_obj(wk, wk, L_SEG);
    if (!tip || !s1 || !s2) {
        if (tip) chr_obj_end(tip);
        if (s1) chr_obj_end(s1);
        if (s2) chr_obj_end(s2);
        chr_obj_end(wk);
        return;
    }
    tip->sort_key = -2;
    seg_look(s1, wk);
    seg_look(s2, wk);
    chr_link_set(&a->next, s1);
    chr_link_set(&area(s1)->next, s2);
    chr_link_set(&area(s2)->next, tip);
    chr_link_set(&a->tip, tip);
    wk->routine_no[0] = 1;
}
static void place_player(PlayerWork* p, const Work* s, const LimbArea* a)
{
    if (p->catch_cnt) return;
    p->pos[0] = s->pos[0] - a->ofs[4];
    p->pos[1] = s->pos[1] - a->ofs[5];
}
/* Two segments after s, copying its look; the chain's count grows by two. */
static void grow(Work* head, Work* s)
{
    if (work_rest_cnt < 2) return;
    Work* after = next_of(s);
    Work* n2 = limb_obj(head, s, L_SEG);
    Work* n1 = n2 ? limb_obj(head, s, L_SEG) : nullptr;
    if (!n1) {
        if (n2) chr_obj_end(n2);
        return;
    }
    seg_look(n1, s);
    seg_look(n2, s);
    chr_link_set(&area(s)->next, n1);
    chr_link_set(&area(n1)->next, n2);
    chr_link_set(&area(n2)->next, after);
    area(head)->seg_cnt = static_cast<u8>(area(head)->seg_cnt + 2);
}
static void shown(Work* s)
{
    s->disp_on = 1;
    s->timer = 1;
}
/* The layout: the first two at the head's offsets, then the pairs on the two strands. wind:
   the pair before the last carries the fighter and the last pair goes. */
static void layout(Work* wk, PlayerWork* p, bool wind)
{
    LimbArea* a = area(wk);
    ofs_set(wk, p);
    Work* s1 = next_of(wk);
    Work* s2 = s1 ? next_of(s1) : nullptr;
    if (!s1 || !s2 || s2->param != L_SEG) {
        limb_end(wk);
        return;
    }
    s1->pos[0] = wk->pos[0] + a->ofs[0];
    s1->pos[1] = wk->pos[1] + a->ofs[1];
    s2->pos[0] = wk->pos[0] + a->ofs[2];
    s2->pos[1] = wk->pos[1] + a->ofs[3];
    s1->pos[2] = s2->pos[2] = wk->pos[2];
    shown(s1);
    shown(s2);
    wk->disp_on = 1;
    if (wind && a->seg_cnt <= 2) {
        /* The last pair in (or none grown: then nothing but the limb's own records goes). */
        place_player(p, s2, a);
        local(p)->strike_back = 1;
        limb_end(wk);
        return;
    }
    if (a->seg_cnt == 0) {
        place_player(p, s2, a);
        grow(wk, s2);
        return;
    }
    Work* back2 = s1;
    Work* back1 = s2;
    a->seg_left = a->seg_cnt;
    Work* pair_prev = s2; /* the last pair's second segment before this one */
    while (a->seg_left >= 2) {
        Work* n1 = next_of(back1);
        Work* n2 = n1 ? next_of(n1) : nullptr;
        if (!n1 || !n2 || n1->param != L_SEG || n2->param != L_SEG) break;
        const LimbArea* b2 = area(back2);
        const LimbArea* b1 = area(back1);
        n1->pos[0] = back2->pos[0] + b2->link_ofs[0] - area(n1)->link_ofs[2];
        n1->pos[1] = back2->pos[1] - b2->link_ofs[1] + area(n1)->link_ofs[3];
        n2->pos[0] = back1->pos[0] + b1->link_ofs[0] - area(n2)->link_ofs[2];
        n2->pos[1] = back1->pos[1] - b1->link_ofs[1] + area(n2)->link_ofs[3];
        n1->pos[2] = n2->pos[2] = wk->pos[2];
        shown(n1);
        shown(n2);
        a->seg_left = static_cast<u8>(a->seg_left - 2);
        if (a->seg_left < 2) {
            if (wind) {
                place_player(p, pair_prev, a);
                Work* after = next_of(n2);
                chr_obj_end(n1);
                chr_obj_end(n2);
                chr_link_set(&area(pair_prev)->next, after);
                a->seg_cnt = static_cast<u8>(a->seg_cnt - 2);
                return;
            }
            place_player(p, n2, a);
            a->grow_turn = static_cast<s16>(-a->grow_turn);
            if (a->grow_turn == 1) {
                if (!p->catch_cnt) {
                    p->pos[0] += area(n2)->link_ofs[0];
                    p->pos[1] -= area(n2)->link_ofs[1];
                }
                grow(wk, n2);
            }
            return;
        }
        pair_prev = n2;
        back2 = n1;
        back1 = n2;
    }
}
static void head_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    LimbArea* a = area(wk);
    for (Work* s = next_of(wk); s; s = next_of(s)) {
        s->timer = 0;
        s->disp_on = 0;
    }
    if (!p || p->kind != wk->kind || p->routine_no[1] != 0 || p->act != ACT_SPECIAL) {
        limb_end(wk);
        return;
    }
    a->seg_left = a->seg_cnt;
    if (p->catch_cnt || chr_slow_hold()) {
        wk->disp_on = 1;
        Work* s1 = next_of(wk);
        Work* s2 = s1 ? next_of(s1) : nullptr;
        if (s1) shown(s1);
        if (s2) shown(s2);
        return;
    }
    if (wk->routine_no[1] == 0) {
        if (p->routine_no[2] == STRIKE_RET) {
            limb_end(wk);
            return;
        }
        if (p->routine_no[2] == STRIKE_PULL) {
            wk->routine_no[1] = 1;
            for (Work* s = next_of(wk); s; s = next_of(s)) s->routine_no[1] = 1;
        }
    }
    layout(wk, p, wk->routine_no[1] != 0);
}
static void tip_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) return;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    const bool neg = static_cast<s8>(p->frame.flag) < 0;
    ef_char_set2(wk, PL30_SET_EF, CHR_ROW(shl30_03_no_a, local(p)->coil_no), neg ? 1 : 0);
    wk->disp_on = 1;
}
void shl30_03_main(Work* wk)
{
    if (wk->param != L_HEAD && wk->timer) return;
    wk->disp_on = 0;
    if (wk->param == L_HEAD) {
        PlayerWork* p = chr_owner(wk);
        if (wk->routine_no[0] == 0) {
            if (!p) {
                chr_obj_end(wk);
                return;
            }
            head_init(wk, p);
            if (chr_obj_ended(wk)) return;
        }
        head_move(wk);
        return;
    }
    Work* head = wk->parent;
    if (!head || head->routine.get() != shl30_03_main || chr_obj_ended(head)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->param == L_TIP) tip_move(wk);
}
} /* namespace pl30 */
} /* namespace GAME_NS */
