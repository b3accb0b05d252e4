/* Character 0x30's head on its chain: one head and fourteen segments right behind it on list
   1. The head flies out along one of 32 directions, slows at full length and winds back in a
   curl; when it or the fighter's attack connects and a grab is allowed it holds the opponent
   in front of the fighter, then swings it through a slam whose chain poses the fighter's
   animation names record by record, or drains its vitality or gauge. While it holds, the head
   moves the fighter's phases on and places both fighters.

   Directions are 8-bit (0 up, 64 +x, 128 down, 192 -x); the tables are written for a fighter
   facing -x and mirrored for one facing +x. Each object keeps its work area over its matrix;
   a segment links the object before it, and the head walks its segments through the list,
   taking only the records that still answer as its own. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl30.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl30 {
enum { SEGS = 14 };
constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;

/* The start by variant {direction, x, y}: the ground's and the air's. */
static const s16 shl30_01_ofs_a[4][3] = {
    {0, -53, 125}, {-40, -79, 110}, {-64, -109, 66}, {-88, -103, 36}};
static const s16 shl30_01_ofs_b[5][3] = {
    {0, -37, 148}, {-40, -63, 135}, {-64, -93, 90}, {-88, -88, 61}, {-128, -61, 45}};
static const u8 shl30_01_atck_no[5] = {51, 52, 53, 54, 55};
/* The victim's attack at a slam's release, by slam code / 2. */
static const u8 shl30_01_hold_no[7] = {32, 33, 34, 35, 36, 37, 38};
const s16 shl30_01_circle[32][4] = {
    /* x0, y0, x1, y1 by frame */
    {0, -6, 0, 6},  {2, -6, -1, 6}, {4, -6, -4, 5}, {6, -5, -5, 5}, {6, -4, -5, 4}, {7, -3, -6, 4},
    {8, -2, -7, 3}, {8, -2, -7, 2}, {7, 0, -8, 0},  {7, 2, -8, -2}, {7, 3, -8, -2}, {6, 4, -7, -3},
    {5, 4, -6, -4}, {5, 5, -6, -5}, {4, 5, -4, -6}, {1, 6, -2, -6}, {0, 6, 0, -6},  {-2, 6, 1, -6},
    {-4, 6, 4, -5}, {-6, 5, 5, -5}, {-6, 4, 5, -4}, {-7, 3, 6, -4}, {-8, 2, 7, -3}, {-8, 2, 7, -2},
    {-7, 0, 8, 0},  {-7, -2, 8, 2}, {-7, -3, 8, 2}, {-6, -4, 7, 3}, {-5, -4, 6, 4}, {-5, -5, 6, 5},
    {-4, -5, 4, 6}, {-1, -6, 2, 6},
};
/* The hit-box block of the head and its segments. */
enum { CHAIN_HIT_NO = 0x2E };

/* A slam record: the pose of the chain on one frame of a slam. */
struct SlamRec {        /* 14 bytes */
    /*0x0*/ s8 release; /* 0 the slam goes on, -1 it may end or queue here */
    /*0x1*/ u8 dir;     /* the head's direction */
    /*0x2*/ u8 unused;
    /*0x3*/ u8 ofs_flag; /* the head shifted by its own link point */
    /*0x4*/ s16 x, y;    /* the head from the fighter, design units */
    /*0x8*/ s8 start;    /* the first segment's direction */
    /*0x9*/ u8 bend;     /* the most a segment turns a frame */
    /*0xA*/ s8 step;     /* the direction step between segments */
    /*0xB*/ s8 step_chg; /* its change a segment, never crossing zero */
    /*0xC*/ s8 limit;    /* the last direction */
    /*0xD*/ u8 pad;
};
static_assert(sizeof(SlamRec) == 14);
enum { SLAM_RECS = 104 };
/* The given records 0, 1, 2, 6 and 7; each other one of the eight copies the nearest given
   one (3 and 4 record 2, 5 record 6). The slam animations name the records of one block of
   eight from its first, and a record whose number ends the block's sixth (5, 6 modulo 8)
   closes the slam, so that every slam ends. */
static constexpr SlamRec rec0 = {0, 200, 0, 4, -37, 65, -56, 16, -8, 0, -120, 0};
static constexpr SlamRec rec1 = {0, 208, 0, 4, -25, 81, -48, 4, -12, 0, 88, 0};
static constexpr SlamRec rec2 = {0, 216, 0, 4, -28, 79, -40, 4, -12, 0, 96, 0};
static constexpr SlamRec rec6 = {-1, 0, 0, 4, 0, 53, 125, 0, 16, 0, 0, 0};
static constexpr SlamRec rec7 = {0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0};
struct SlamTbl {
    SlamRec r[SLAM_RECS];
};
static constexpr SlamTbl slam_make()
{
    SlamTbl t{};
    const SlamRec block[8] = {rec0, rec1, rec2, rec2, rec2, rec6, rec6, rec7};
    for (int i = 0; i < SLAM_RECS; i++) t.r[i] = block[i % 8];
    return t;
}
static const SlamTbl shl30_01_dat = slam_make();
static_assert(sizeof(SlamTbl) == 104 * 14);

/* The hold pose by facing and sector. */
static const u8 shl30_01_hold_tbl[2][8] = {{16, 15, 14, 13, 12, 11, 10, 9},
                                           {1, 2, 3, 4, 5, 6, 7, 8}};
/* The held character's size class, by character number. */
static const u8 shl30_01_tbl_c[0x3B] = {1, 2, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 3, 2, 1, 3, 1, 1, 1,
                                        0, 3, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 2, 1,
                                        1, 3, 1, 1, 1, 2, 1, 2, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 0};
/* The hold marker's offset by class x 16 + pose - 1. */
static const s16 shl30_01_catch_ofs[64][2] = {
    {-1, -12},  {11, -11},  {15, -3},  {12, 8},   {2, 9},    {-10, 10}, {-14, 3}, {-12, -8},
    {1, -12},   {-11, -10}, {-14, -3}, {-12, 8},  {-1, 10},  {11, 11},  {14, 3},  {11, -8},
    {-1, -16},  {12, -17},  {20, -3},  {19, 8},   {0, 15},   {-13, 17}, {-20, 4}, {-19, -9},
    {2, -16},   {-12, -17}, {-20, -3}, {-18, 8},  {0, 15},   {13, 17},  {20, 4},  {19, -9},
    {-6, -22},  {13, -18},  {29, -3},  {22, 11},  {1, 22},   {-14, 18}, {-28, 3}, {-21, -10},
    {6, -22},   {-13, -18}, {-29, -3}, {-21, 10}, {-1, 22},  {13, 18},  {29, 3},  {21, -10},
    {-12, -34}, {30, -26},  {44, -4},  {33, 14},  {11, 39},  {-28, 26}, {-47, 4}, {-33, -13},
    {12, -33},  {-27, -25}, {-45, -3}, {-33, 14}, {-11, 39}, {29, 26},  {45, 4},  {34, -13},
};
static const u8 shl30_01_tbl_d[4] = {4, 7, 10, 13};
/* By pose - 1: the marker's animation add and its facing code (0, 1 facing; 2, 3 the same
   turned half round). */
static const u8 shl30_01_tbl_e[16][2] = {{2, 1}, {1, 1}, {0, 1}, {1, 0}, {2, 0}, {1, 2},
                                         {0, 2}, {1, 3}, {2, 0}, {1, 0}, {0, 0}, {1, 1},
                                         {2, 1}, {1, 3}, {0, 3}, {1, 2}};
/* The drain's pulse: its frame by the pulse count, the chain's look by that frame. */
static const u8 shl30_01_tbl_a[32] = {1, 1, 1, 1, 1, 1, 0, 2, 3, 3, 2, 0, 1, 1, 1, 1,
                                      1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static const u8 shl30_01_tbl_b[4] = {0, 1, 2, 3};

u8 shl30_frame(u8 dir)
{
    return static_cast<u8>(((dir + 4) >> 3) & 31);
}
void shl30_link_set(s16* link, u8 frame)
{
    const s16* c = shl30_01_circle[frame & 31];
    link[0] = static_cast<s16>(c[0] * XU);
    link[1] = static_cast<s16>(c[1] * YU);
    link[2] = static_cast<s16>(c[2] * XU);
    link[3] = static_cast<s16>(c[3] * YU);
}

static ChainArea* area(Work* wk)
{
    return chr_mat<ChainArea>(wk);
}
/* The segment after cur on the list, while it is one of this head's. */
static Work* seg_next(Work* head, Work* cur)
{
    Work* w = cur->next;
    if (!w || w->routine.get() != shl30_01_main || w->owner.get() != head || w->param != 1 ||
        chr_obj_ended(w))
        return nullptr;
    return w;
}
static bool facing_r(const PlayerWork* p)
{
    return p->facing != 0;
}
static u8 mirror_dir(const PlayerWork* p, s32 d)
{
    return static_cast<u8>(facing_r(p) ? -d : d);
}
/* An object's direction, frame (of a pulse look) and link points. */
static void obj_dir_set(Work* wk, u8 dir)
{
    wk->dir = dir;
    const u8 look = wk->param == 0 ? PL30_EF_HEAD : PL30_EF_CHAIN;
    const u8 k = shl30_frame(dir);
    ef_char_set2(wk, PL30_SET_EF, look, k);
    pl_hit_rec_set(wk, CHAIN_HIT_NO);
    shl30_link_set(area(wk)->link_ofs, k);
}
static Work* hold_marker(Work* head)
{
    return chr_link_get(&area(head)->hold_obj);
}
static void marker_end(Work* head)
{
    if (Work* m = hold_marker(head)) {
        if (!chr_obj_ended(m)) m->routine_no[0] = 2;
    }
    chr_link_set(&area(head)->hold_obj, nullptr);
}

Work* shl30_01_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, p, 1, 0, shl30_01_main, OBJ_HEAD, 0);
    if (!wk) return nullptr;
    area(wk)->sp_keep = p->sp_no;
    return wk;
}

static void head_wind_set(Work* head, PlayerWork* p);

/* ---- the start ---------------------------------------------------------------------------- */
static void shl30_01_init(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || wk->param != 0) {
        /* A segment only moves on. */
        wk->routine_no[0] = 1;
        return;
    }
    ChainArea* a = area(wk);
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->sort_key = 100;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    Local* l = local(p);
    p->throwing = 1;
    l->catch_req = 0;
    const s16* o =
        p->sp_no == SP_COIL ? CHR_ROW(shl30_01_ofs_a, p->sw_lv) : CHR_ROW(shl30_01_ofs_b, p->sw_lv);
    const u8 dir = mirror_dir(p, o[0]);
    a->start_ofs[0] = facing_r(p) ? -o[1] * XU : o[1] * XU;
    a->start_ofs[1] = o[2] * YU;
    wk->pos[0] += a->start_ofs[0];
    wk->pos[1] += a->start_ofs[1];
    a->base_pos[0] = wk->pos[0];
    a->base_pos[1] = wk->pos[1];
    wk->spd[0] = wk->spd[1] = 0.0f;
    wk->catch_cnt = 0;
    wk->facing = 0;
    wk->hit_class[0] = 0x45;
    wk->hit_class[1] = 0;
    chr_arm(wk, CHR_ROW(shl30_01_atck_no, p->sw_lv));
    a->hit_once = 0;
    a->curl = 0;
    chr_link_set(&a->hold_obj, nullptr);
    obj_dir_set(wk, dir);
    if (work_rest_cnt <= 13) {
        p->routine_no[2] = COIL_MISS;
        chr_obj_end(wk);
        return;
    }
    for (int i = 0; i < SEGS; i++) {
        Work* s = chr_obj_set(wk, wk, 1, 2, shl30_01_main, OBJ_HEAD, 1);
        if (!s) break;
        chr_obj_init(s);
        s->parent = p;
        s->disp_on = 0;
        for (int j = 0; j < 3; j++) s->pos[j] = wk->pos[j];
        obj_dir_set(s, dir);
        s->routine_no[0] = 1;
    }
    /* Each segment links the one before it. */
    Work* prev = wk;
    for (Work* s = seg_next(wk, wk); s; s = seg_next(wk, s)) {
        chr_link_set(&area(s)->prev, prev);
        prev = s;
    }
    wk->routine_no[0] = 1;
    a->active = 1;
}

/* ---- the fly and the slow ------------------------------------------------------------------ */
static void head_vec(const Work* wk, f32* v)
{
    const s32 k = shl30_frame(wk->dir);
    const s32 ang = ((40 - k) * 2048) & 0xFFFF;
    v[0] = nlCos(ang) * 16.0f * XU;
    v[1] = nlSin(ang) * 12.8f * YU;
}
static void head_hold_set(Work* wk, PlayerWork* p, PlayerWork* v);
static void head_hold(Work* wk);
/* The catch: the fighter's or the head's contact, turned into a grab. */
static bool head_hit(Work* wk, PlayerWork* p)
{
    Work* by = nullptr;
    if (pl_sp_catch_ck(p))
        by = p;
    else if (pl_sp_catch_ck(wk))
        by = wk;
    if (!by) return false;
    HitWork* h = hit_w(by);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    if (!v) return false;
    head_hold_set(wk, p, v);
    return true;
}
static void head_fly(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    ChainArea* a = area(wk);
    if (p->hit_flag || wk->hit_flag) {
        if (head_hit(wk, p)) {
            head_hold(wk);
            return;
        }
        head_wind_set(wk, p);
        return;
    }
    p->buf_new |= p->sw_mnew & 0x360;
    if (a->parts_shown > 7) {
        const u16 keep = p->buf_new;
        p->buf_new = 0;
        const bool ground = a->sp_keep == SP_COIL;
        const u16 mask = !ground ? 0x360 : wk->routine_no[1] == HEAD_SLOW ? 0x320 : 0x300;
        if (keep & mask) {
            head_wind_set(wk, p);
            return;
        }
    }
    if (wk->pos[1] < p->floor_y) {
        pls30_00_set(p, wk, EF_IMPACT);
        head_wind_set(wk, p);
        return;
    }
    f32 v[2];
    head_vec(wk, v);
    const bool slow = wk->routine_no[1] == HEAD_SLOW;
    const f32 div = slow && wk->acc[0] > 0.0f ? wk->acc[0] : slow ? 4.0f : 1.0f;
    wk->spd[0] += v[0] / div;
    wk->spd[1] += v[1] / div;
    wk->pos[0] = a->base_pos[0] + wk->spd[0];
    wk->pos[1] = a->base_pos[1] + wk->spd[1];
    if (slow) {
        s16 c = static_cast<s16>(a->cnt) - 1;
        if (c <= 0) {
            c = 8;
            wk->acc[0] = div * 2.0f;
        }
        a->cnt = static_cast<u16>(c);
        if (wk->acc[0] > 32.0f) {
            /* Spent: straight into the wind, none of its start's steps. */
            p->routine_no[2] = COIL_MISS;
            wk->routine_no[1] = HEAD_WIND;
            a->cnt = 0xE00;
            a->pulse = wk->dir;
            a->curl = 0;
            return;
        }
    }
    wk->disp_on = 1;
    a->parts_shown = 0;
    a->active = 1;
}

/* ---- holding the opponent ------------------------------------------------------------------ */
/* The held opponent placed by an object, and the marker at the pose's point. */
static void catch_pos(Work* wk, Work* head, PlayerWork* p)
{
    PlayerWork* v = chr_victim(head);
    if (!v) return;
    const u8 sector = static_cast<u8>(((wk->dir + 16) >> 5) & 7);
    const u8 pose = facing_r(p) ? shl30_01_hold_tbl[1][sector]
                                : shl30_01_hold_tbl[0][(((wk->dir + 16) >> 5) - 1) & 7];
    wk->frame.hold[0] = static_cast<s8>(pose);
    catch_pos_wk_set(wk, v);
    Work* m = hold_marker(head);
    if (!m) return;
    const u8 cls = CHR_ROW(shl30_01_tbl_c, v->kind);
    const s16* o = shl30_01_catch_ofs[(cls * 16 + pose - 1) & 63];
    m->pos[0] = wk->pos[0] + o[0] * XU;
    m->pos[1] = wk->pos[1] - o[1] * YU;
    m->pos[2] = wk->pos[2];
    const u8* e = shl30_01_tbl_e[(pose - 1) & 15];
    m->facing = static_cast<s16>(e[1] == 2 ? 1 : e[1] == 3 ? 0 : e[1]);
    m->rot[2] = e[1] >= 2 ? 0x8000 : 0;
    pl_char_set(m, PL30_SET_CMD, static_cast<u32>(shl30_01_tbl_d[cls & 3] + e[0]));
}
static void head_hold_set(Work* wk, PlayerWork* p, PlayerWork* v)
{
    p->hit_class[0] = 0;
    p->routine_no[2] = COIL_HOLD;
    wk->routine_no[1] = HEAD_HOLD;
    wk->timer = 45;
    scr_excep_set(p, 13, 5);
    p->hit_class[1] = 0;
    p->strike_safe = 3;
    p->sp_lock = 3;
    p->throw_attr = 192;
    pl_ef_catch_set(wk, v);
    wk->catch_partner = v;
    chr_link_set(&area(wk)->hold_obj, shl30_02_hold_set(p));
}
/* Where the head holds: at its travel's end, both fighters lifted to keep it 64 units above
   the floor, the opponent and the marker placed. */
static void hold_place(Work* wk, PlayerWork* p)
{
    ChainArea* a = area(wk);
    wk->pos[0] = a->base_pos[0] + wk->spd[0];
    wk->pos[1] = a->base_pos[1] + wk->spd[1];
    a->hold_x = wk->pos[0];
    const f32 low = p->floor_y + 137.14285f;
    if (wk->pos[1] < low) {
        const f32 d = low - wk->pos[1];
        wk->pos[1] += d;
        p->pos[1] += d;
    }
    catch_pos(wk, wk, p);
    p->pos[0] += wk->pos[0] - a->hold_x;
    pl_wall_ck(p);
    wk->disp_on = 1;
    a->active = 1;
    a->parts_shown = 0;
}
static void head_throw_set(Work* wk, PlayerWork* p);
static void head_drain_set(Work* wk, PlayerWork* p);
static void head_throw(Work* wk);
static void head_drain(Work* wk);
static PlayerWork* held(Work* wk)
{
    return chr_victim(wk);
}
static void head_hold(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    p->strike_safe = 3;
    p->sp_lock = 3;
    const u8 ph = p->routine_no[2];
    if (ph == COIL_ACT) {
        head_throw_set(wk, p);
        return;
    }
    if (ph == COIL_DRAIN_HP || ph == COIL_DRAIN_GAUGE) {
        head_drain_set(wk, p);
        return;
    }
    PlayerWork* v = held(wk);
    if (!v || v->routine_no[1] != 2) {
        p->routine_no[2] = COIL_WAIT;
        head_wind_set(wk, p);
        return;
    }
    if (--wk->timer <= 0) {
        v->throw_kind = 7;
        p->routine_no[2] = COIL_WAIT;
        head_wind_set(wk, p);
        return;
    }
    hold_place(wk, p);
}

/* ---- the slams ----------------------------------------------------------------------------- */
/* The slam record the fighter's action flag names: a negative flag, or one past the table,
   keeps the last. */
static const SlamRec* slam_rec(Work* wk, const PlayerWork* p, bool* fresh)
{
    ChainArea* a = area(wk);
    const s8 f = static_cast<s8>(p->frame.flag);
    *fresh = false;
    if (f >= 0 && f < SLAM_RECS) {
        a->rec = f;
        *fresh = true;
    } else if (f >= SLAM_RECS) {
        chr_index_fault("shl30_01_dat", static_cast<u32>(f), SLAM_RECS, false);
    }
    return &shl30_01_dat.r[a->rec >= 0 && a->rec < SLAM_RECS ? a->rec : 0];
}
static void rec_place(Work* wk, PlayerWork* p, const SlamRec* r)
{
    ChainArea* a = area(wk);
    a->start_ofs[0] = facing_r(p) ? -r->x * XU : r->x * XU;
    a->start_ofs[1] = r->y * YU;
    a->base_pos[0] = p->pos[0] + a->start_ofs[0];
    a->base_pos[1] = p->pos[1] + a->start_ofs[1];
    a->rec_flag = r->ofs_flag;
    obj_dir_set(wk, mirror_dir(p, r->dir));
    wk->pos[0] = a->base_pos[0];
    wk->pos[1] = a->base_pos[1];
    if (r->ofs_flag) {
        wk->pos[0] -= a->link_ofs[2];
        wk->pos[1] += a->link_ofs[3];
    }
    wk->disp_on = 1;
}
/* Each next object joins the one before it against the flight. */
static void join_back(Work* prev, Work* s)
{
    const ChainArea* pa = area(prev);
    const ChainArea* sa = area(s);
    s->pos[0] = prev->pos[0] + pa->link_ofs[0] - sa->link_ofs[2];
    s->pos[1] = prev->pos[1] - pa->link_ofs[1] + sa->link_ofs[3];
    s->pos[2] = prev->pos[2];
    s->disp_on = 1;
}
static u8 turn_toward(u8 now, u8 to, u8 most)
{
    const s8 d = static_cast<s8>(to - now);
    if (d > most) return static_cast<u8>(now + most);
    if (d < -static_cast<s32>(most)) return static_cast<u8>(now - most);
    return to;
}
/* The punch slam: the record lays the whole chain out. */
static Work* chase_0(Work* wk, PlayerWork* p, bool* closed)
{
    ChainArea* a = area(wk);
    bool fresh;
    const SlamRec* r = slam_rec(wk, p, &fresh);
    if (fresh) {
        a->bend = r->bend;
        if (r->release == 0) scr_excep_x_clr();
        s32 dir = r->start;
        s32 step = r->step;
        const s8 limit = r->limit;
        for (Work* s = seg_next(wk, wk); s; s = seg_next(wk, s)) {
            area(s)->turn_dir = mirror_dir(p, dir);
            const s32 nd = dir + step;
            const s8 past = static_cast<s8>(limit - nd);
            const s8 way = static_cast<s8>(step);
            dir = (way > 0 && past < 0) || (way < 0 && past > 0) ? limit : nd;
            const s32 ns = step + r->step_chg;
            step = (step > 0 && ns <= 0) ? 1 : (step < 0 && ns >= 0) ? -1 : ns;
        }
    }
    rec_place(wk, p, r);
    Work* last = wk;
    a->parts_shown = 0;
    for (Work* s = seg_next(wk, wk); s; s = seg_next(wk, s)) {
        obj_dir_set(s, turn_toward(s->dir, area(s)->turn_dir, a->bend));
        s->sort_key = p->sort_key;
        join_back(last, s);
        last = s;
        a->parts_shown++;
    }
    *closed = r->release < 0;
    return last;
}
/* The kick and air slams: the head by the record, each later object aimed at the
   opponent from its joint, until the layout closes; then each turns to the head's way. */
static Work* chase_1(Work* wk, PlayerWork* p, bool* closed)
{
    ChainArea* a = area(wk);
    bool fresh;
    const SlamRec* r = slam_rec(wk, p, &fresh);
    const bool ended = r->release < 0 || static_cast<s8>(p->frame.flag) < 0;
    if (ended) {
        if (r->release < 0 && !a->hit_once) scr_excep_x_clr();
        a->hit_once = 1;
        p->frame.flag = 0xFF;
    }
    rec_place(wk, p, r);
    const PlayerWork* v = held(wk);
    const bool right = facing_r(p);
    const u8 hd = wk->dir;
    Work* last = wk;
    for (Work* s = seg_next(wk, wk); s; s = seg_next(wk, s)) {
        u8 d;
        if (ended) {
            const u8 diff = static_cast<u8>(right ? s->dir - hd : hd - s->dir);
            d = diff < 18 ? hd : static_cast<u8>(right ? s->dir - 17 : s->dir + 17);
        } else {
            const u8 q = last->dir;
            const ChainArea* la = area(last);
            const f32 joint[3] = {last->pos[0] + la->link_ofs[0], last->pos[1] - la->link_ofs[1],
                                  last->pos[2]};
            const u8 b = v ? static_cast<u8>(caldir_pos_256(joint, v->pos)) : q;
            u8 t, f, g;
            if (q == b) {
                t = q;
                f = right ? hd : static_cast<u8>(hd - 128);
                g = static_cast<u8>(hd - 128);
            } else if (right) {
                t = static_cast<u8>(q - b) >= 244 ? b : static_cast<u8>(q + 12);
                f = hd;
                g = static_cast<u8>(f - 128);
            } else {
                t = static_cast<u8>(q - b) < 13 ? b : static_cast<u8>(q - 12);
                f = g = static_cast<u8>(hd - 128);
            }
            d = static_cast<s8>(f - t) < 0 ? t : g;
        }
        obj_dir_set(s, d);
        s->sort_key = p->sort_key;
        join_back(last, s);
        last = s;
    }
    if (p->param != SLAM_AIR)
        a->parts_shown = SEGS;
    else if (a->parts_shown < SEGS)
        a->parts_shown++;
    *closed = a->hit_once != 0;
    return last;
}
static void head_throw_set(Work* wk, PlayerWork* p)
{
    wk->routine_no[1] = HEAD_THROW;
    area(wk)->hit_once = 0;
    area(wk)->rec = 0;
    local(p)->slam_over = 0;
    if (PlayerWork* v = held(wk)) {
        const f32 lim = p->param == SLAM_KICK ? 139.2857f : 0.5440848f;
        if (p->param != SLAM_PUNCH && v->pos[1] - p->pos[1] > lim) v->pos[1] = p->pos[1];
    }
    head_throw(wk);
}
/* A queued slam: a new button with a lever while the opponent is not already counted. */
static void catch_set(PlayerWork* p, PlayerWork* v)
{
    if (static_cast<s8>(v->juggle) > 0 || !(p->sw_mnow & 0x3C00)) return;
    Local* l = local(p);
    if (p->sw_mnew & C_P)
        l->catch_kind = 0;
    else if (p->sw_mnew & C_K)
        l->catch_kind = 1;
    else
        return;
    v->juggle = static_cast<u8>(v->juggle + 2);
    l->catch_sw = p->sw_mnow;
    l->catch_req = 1;
}
/* The impact: a queued slam follows on an opponent that still stands the blow. */
static bool catch_hold(Work* wk, PlayerWork* p, PlayerWork* v)
{
    Local* l = local(p);
    if (!l->catch_req) return false;
    l->catch_req = 0;
    if (l->coil_no <= 9) {
        if (l->catch_sw & (C_F | C_B)) l->catch_sw ^= C_F | C_B;
        l->turn_flag = 1;
    } else {
        l->turn_flag = 0;
    }
    chr_catch_blow(p, v, PL30_ATCK_QUEUED);
    if (v->vital <= 0) return false;
    const f32 at[3] = {v->pos[0], v->floor_y, v->pos[2]};
    land_dust_set(at, v->side);
    wk->routine_no[1] = HEAD_HOLD;
    wk->timer = 45;
    p->routine_no[2] = COIL_TURN;
    return true;
}
static void slam_release(Work* wk, PlayerWork* p, PlayerWork* v)
{
    if (v) {
        if (p->param == SLAM_AIR) {
            const f32 at[3] = {v->pos[0], v->floor_y, v->pos[2]};
            burst_set(v, at, 1, 0x179);
        }
        v->at_pl = p;
        v->throw_kind = p->team_pos ? 16 : 1;
        v->face = p->face;
        v->atck_no = p->param == SLAM_AIR ? static_cast<u8>(PL30_ATCK_JSLAM)
                                          : CHR_ROW(shl30_01_hold_no, local(p)->coil_no / 2);
    }
    scr_excep_set(p, 13, 6);
    head_wind_set(wk, p);
}
static void head_throw(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    p->strike_safe = 3;
    p->sp_lock = 3;
    PlayerWork* v = held(wk);
    bool closed = false;
    Work* last = p->param == SLAM_PUNCH ? chase_0(wk, p, &closed) : chase_1(wk, p, &closed);
    if (last != wk) {
        const f32 x0 = last->pos[0];
        catch_pos(last, wk, p);
        const f32 dx = last->pos[0] - x0;
        if (dx != 0.0f) {
            p->pos[0] += dx;
            wk->pos[0] += dx;
            for (Work* s = seg_next(wk, wk); s; s = seg_next(wk, s)) s->pos[0] += dx;
        }
    } else {
        catch_pos(wk, wk, p);
    }
    wk->disp_on = 1;
    /* The fighter's slam animation over stands for a layout that never closed. */
    const bool anim_over = local(p)->slam_over != 0;
    if (!closed && !anim_over) return;
    if (v && p->param != SLAM_AIR) catch_set(p, v);
    Work* m = hold_marker(wk);
    if (!anim_over && last->dir != wk->dir) {
        if (!m) return;
        if (m->pos[1] > p->floor_y) return;
        if (v && p->param != SLAM_AIR) {
            down_se_req(v);
            if (catch_hold(wk, p, v)) {
                pl_voice_req(p, 7);
                return;
            }
        }
    }
    slam_release(wk, p, v);
}

/* ---- the drain ----------------------------------------------------------------------------- */
static void head_drain_set(Work* wk, PlayerWork* p)
{
    ChainArea* a = area(wk);
    PlayerWork* v = held(wk);
    if (v) {
        v->juggle = static_cast<u8>(v->juggle + 2);
        hold_renda_set(v, 24);
    }
    wk->routine_no[1] = HEAD_DRAIN;
    a->cnt = 0;
    wk->timer = 60;
    catch_renda_set(p, 6);
    a->drain_kind = p->routine_no[2] == COIL_DRAIN_HP ? 1 : 2;
    s16 i = 0;
    const u8 shown = a->parts_shown;
    for (Work* s = wk; s && i <= shown; s = seg_next(wk, s), i++) {
        area(s)->pulse = static_cast<s16>(-i);
        if (i >= 2 && !(i & 1)) {
            if (Work* d = shl30_02_drain_set(s, wk)) {
                d->timer = 2;
                d->timer2 = static_cast<s16>(shown - i);
                d->param2 = static_cast<u8>(a->drain_kind);
            }
        }
    }
    pls30_00_set(p, nullptr, EF_LAYER_0);
    pls30_00_set(p, nullptr, EF_LAYER_1);
    dm00_06_set(p, hold_marker(wk), 0);
    head_drain(wk);
}
static void drain_step(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[2] == COIL_DRAIN_HP) {
        vital_add(p, 1);
        if (v) hold_damage(v, -2);
    } else {
        pl_gauge_add(p, 1);
        if (v) pl_gauge_add(v, -2);
    }
}
static void drain_free(Work* wk, PlayerWork* p, PlayerWork* v)
{
    wk->timer = -1;
    p->routine_no[2] = COIL_WAIT;
    if (v) v->throw_kind = 7;
    head_wind_set(wk, p);
}
static void head_drain(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    ChainArea* a = area(wk);
    PlayerWork* v = held(wk);
    p->strike_safe = 3;
    p->sp_lock = 3;
    if (p->routine_no[2] == COIL_ACT) {
        head_throw_set(wk, p);
        return;
    }
    if (p->sw_mnew & C_P) {
        a->drain_kind = 1;
        p->routine_no[2] = COIL_DRAIN_HP;
    } else if (p->sw_mnew & C_K) {
        a->drain_kind = 2;
        p->routine_no[2] = COIL_DRAIN_GAUGE;
    }
    --wk->timer;
    if (wk->timer > 0) {
        if ((wk->timer & 7) == 0) {
            pl_voice_req(p, 30);
            drain_step(p, v);
        }
        if (v && hold_renda_ck(v)) {
            drain_free(wk, p, v);
            return;
        }
    } else if (wk->timer < 0) {
        drain_free(wk, p, v);
        return;
    }
    if (catch_renda_ck(p)) drain_step(p, v);
    s16 c = static_cast<s16>(a->cnt) - 1;
    if (c < 0) {
        c = 2;
        if (!(a->pulse & 1)) {
            if (Work* d = shl30_02_drain_set(wk, wk)) {
                d->timer = static_cast<s16>(a->pulse / 2);
                d->timer2 = a->parts_shown;
                d->param2 = static_cast<u8>(a->drain_kind);
            }
        }
        for (Work* s = wk; s; s = seg_next(wk, s)) {
            ChainArea* sa = area(s);
            if (sa->pulse < 0) {
                sa->pulse++;
                continue;
            }
            const u8 look = shl30_01_tbl_b[shl30_01_tbl_a[sa->pulse & 31] & 3];
            ef_char_set2(s, PL30_SET_EF, look, shl30_frame(s->dir));
            sa->pulse = static_cast<s16>((sa->pulse + 1) & 31);
        }
    }
    a->cnt = static_cast<u16>(c);
    hold_place(wk, p);
}

/* ---- the wind back ------------------------------------------------------------------------- */
static void head_wind(Work* wk);
static void head_wind_set(Work* wk, PlayerWork* p)
{
    ChainArea* a = area(wk);
    scr_excep_clr();
    p->buf_new = 0;
    wk->routine_no[1] = HEAD_WIND;
    a->cnt = static_cast<u16>(a->parts_shown << 8);
    a->pulse = wk->dir;
    marker_end(wk);
    head_wind(wk);
}
static u8 curl_dir(u8 curl, u8 start)
{
    const u8 v = (curl & 0x80) ? static_cast<u8>(64 - (curl & 0x7F)) : static_cast<u8>(curl & 0x7F);
    return static_cast<u8>(v + start - 32);
}
static u8 curl_step(u8 curl)
{
    u8 c = static_cast<u8>((curl & 0x7F) + 12);
    u8 flag = curl & 0x80;
    if (c >= 64) {
        c = static_cast<u8>(c - 64);
        flag ^= 0x80;
    }
    return static_cast<u8>(flag | c);
}
static void head_wind(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    ChainArea* a = area(wk);
    const s32 n = static_cast<s8>(a->cnt >> 8);
    const u16 before = a->cnt;
    a->cnt = static_cast<u16>(a->cnt - 320);
    const u8 left = static_cast<u8>(a->cnt >> 8);
    const bool lost = (before >> 8) != left;
    if (n < 0 || a->cnt > before) {
        wk->routine_no[0] = 2;
        p->routine_no[2] = p->routine_no[2] == COIL_ACT ? COIL_END_SET : COIL_MISS;
        return;
    }
    const u8 start = static_cast<u8>(a->pulse);
    u8 curl = a->curl;
    Work* objs[SEGS + 1];
    int cnt = 0;
    for (Work* s = wk; s && cnt <= n; s = seg_next(wk, s)) {
        obj_dir_set(s, curl_dir(curl, start));
        s->sort_key = p->sort_key;
        curl = curl_step(curl);
        if (s == wk) {
            if (lost) curl = curl_step(curl);
            a->curl = curl;
        }
        objs[cnt++] = s;
    }
    Work* last = objs[cnt - 1];
    last->pos[0] = a->base_pos[0];
    last->pos[1] = a->base_pos[1];
    last->disp_on = 1;
    if (left != 0) {
        for (int i = cnt - 1; i > 0; i--) {
            Work* nx = objs[i];
            Work* pv = objs[i - 1];
            pv->pos[0] = nx->pos[0] + area(nx)->link_ofs[0] - area(pv)->link_ofs[2];
            pv->pos[1] = nx->pos[1] - area(nx)->link_ofs[1] + area(pv)->link_ofs[3];
            pv->disp_on = 1;
        }
        return;
    }
    wk->routine_no[0] = 2;
    p->routine_no[2] = p->routine_no[2] == COIL_ACT ? COIL_END_SET : COIL_MISS;
}

/* ---- every frame ---------------------------------------------------------------------------- */
static void part_move(Work* wk)
{
    Work* head = wk->owner;
    if (!head || head->routine.get() != shl30_01_main || chr_obj_ended(head)) {
        chr_obj_end(wk);
        return;
    }
    ChainArea* ha = area(head);
    if (!ha->active) return;
    PlayerWork* p = chr_owner(head);
    if (!p) return;
    wk->prio_bucket = p->prio_bucket;
    /* The slam's and the wind's layouts are the head's. */
    if (head->routine_no[1] == HEAD_THROW || head->routine_no[1] == HEAD_WIND) return;
    Work* prev = chr_link_get(&area(wk)->prev);
    if (!prev) return;
    const ChainArea* pa = area(prev);
    const ChainArea* sa = area(wk);
    wk->pos[0] = prev->pos[0] + pa->link_ofs[2] - sa->link_ofs[0];
    wk->pos[1] = prev->pos[1] - pa->link_ofs[3] + sa->link_ofs[1];
    const u8 d = head->dir;
    bool beyond;
    if (wk->pos[0] != ha->base_pos[0])
        beyond = d < 128 ? wk->pos[0] > ha->base_pos[0] : wk->pos[0] < ha->base_pos[0];
    else
        beyond =
            (d >= 65 && d <= 191) ? wk->pos[1] < ha->base_pos[1] : wk->pos[1] > ha->base_pos[1];
    if (beyond) {
        wk->disp_on = 1;
        ha->parts_shown++;
        if (head->routine_no[1] == HEAD_FLY && ha->parts_left <= 3) {
            head->routine_no[1] = HEAD_SLOW;
            ha->cnt = 0;
            head->acc[0] = 4.0f;
        }
    }
    if (--ha->parts_left != 0) return;
    head->frame.cancel = 0x80;
    hit_work_set(head);
    if (!ha->hit_once) {
        ha->hit_once = 1;
        p->hit_class[0] = 0x80;
    }
}
static void shl30_01_end(Work* wk)
{
    if (wk->param == 0) {
        marker_end(wk);
        for (Work* s = seg_next(wk, wk); s;) {
            Work* nx = seg_next(wk, s);
            chr_obj_end(s);
            s = nx;
        }
    }
    chr_obj_end(wk);
}
static void head_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    ChainArea* a = area(wk);
    if (!p || p->kind != wk->kind || p->routine_no[1] != 0 ||
        (p->act != ACT_SPECIAL && p->act != ACT_HYPER) || p->sp_no != a->sp_keep) {
        shl30_01_end(wk);
        return;
    }
    p->throwing = 1;
    a->parts_left = SEGS;
    a->base_pos[0] = p->pos[0] + a->start_ofs[0];
    a->base_pos[1] = p->pos[1] + a->start_ofs[1];
    wk->prio_bucket = p->prio_bucket;
    wk->disp_on = 0;
    for (Work* s = seg_next(wk, wk); s; s = seg_next(wk, s)) s->disp_on = 0;
    a->active = 0;
    switch (wk->routine_no[1]) {
    case HEAD_FLY:
    case HEAD_SLOW:
        head_fly(wk);
        break;
    case HEAD_WIND:
        head_wind(wk);
        break;
    case HEAD_HOLD:
        head_hold(wk);
        break;
    case HEAD_THROW:
        head_throw(wk);
        break;
    case HEAD_DRAIN:
        head_drain(wk);
        break;
    default:
        chr_index_fault("shl30_01_head_jmp", wk->routine_no[1], 6, true);
        shl30_01_end(wk);
        break;
    }
}
static void shl30_01_move(Work* wk)
{
    if (wk->param == 0)
        head_move(wk);
    else
        part_move(wk);
}
void shl30_01_main(Work* wk)
{
    static WorkFn* const shl30_01_jmp[] = {shl30_01_init, shl30_01_move, shl30_01_end};
    CHR_PICK(shl30_01_jmp, wk->routine_no[0], shl30_01_end)(wk);
}
} /* namespace pl30 */
} /* namespace GAME_NS */
