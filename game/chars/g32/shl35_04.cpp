/* Character 0x35's swarm: the creatures its heavy normals send out, which fly, cling to the
   opponent they strike, hold it in its frozen hit and drain it until it mashes free or the
   swarm's hold window runs out; the crouching heavy kick's creature and its eight pieces; the
   medium punches' limb overlays; and the judgement's spray. The owner's local bytes 2-5 tie a
   swarm together: a new swarm's serial ends every creature of the one before. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/pl_dm.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "graphics/nlmath.h"

#include <cmath>

namespace GAME_NS {
namespace pl35 {
// Runs twelve kinds of record through one entry, shl35_04_main, which takes a kind's init and move
// from a table and shares farewell as the end phase. An attacking creature flies until it hits;
// holdable judges the hit and shl35_04_hit_ok turns flight into hold. Punches then ride on the
// victim and drain it while it stands, while kicks keep it in its frozen hit. The creatures of a
// swarm cooperate through the owner's local bytes: a serial, a count that gives each holder its
// order, the order whose turn it is to be shaken off, and the time left.
static constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
// These values index shl35_04_jmp. The first four also choose rows of the flight table and the
// first three the attack in punch_init, so the order cannot change freely.
enum : u8 {
    K_HP = 0,
    K_CHP = 1,
    K_JHP = 2,
    K_HK = 3,
    K_CHK = 4,
    K_JHK = 5,
    K_MP = 6,
    K_CMP = 7,
    K_JMP = 8,
    K_PIECE = 9,
    K_JUDGE = 10,
    K_JJUDGE = 11,
    KINDS = 12,
};
// Values of routine_no[0]; 0 is the init step.
enum { PH_MOVE = 1, PH_END = 2 };

/* ---- tables ---- */

/* Start offsets (design units, x toward the owner's facing) and flight (stored speed x,
   acceleration x, speed y, acceleration y), row kind x 5 + variant. */
struct FlyRow {
    s16 x, y;
    f32 fly[4];
};
// Rows 0-4 serve K_HP, 5-7 K_CHP, 10-12 K_JHP and 15-20 K_HK. The zero rows fill the five-row
// stride; K_HK can have six because it comes last.
static const FlyRow shl35_04_fly_tbl[21] = {
    {-8, 120, {0.8333333f, -0.1106771f, 2.142857f, -0.4017857f}},
    {0, 126, {2.291667f, -0.1367188f, 0.0f, -0.3348214f}},
    {8, 120, {1.875f, -0.1106771f, 0.0f, -0.46875f}},
    {12, 120, {0.8333333f, -0.1367188f, 2.008929f, -0.9375f}},
    {16, 128, {1.25f, -0.05208333f, 2.142857f, -0.8705357f}},
    {72, 32, {-0.1041667f, 0.05208333f, 4.164341f, -0.2008929f}},
    {64, 32, {-0.1041667f, 0.078125f, 2.075893f, -0.2008929f}},
    {56, 32, {0.3125f, 0.0f, 2.084263f, -0.2008929f}},
    {0, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
    {0, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
    {72, 128, {6.666667f, -0.1692708f, -6.428571f, 0.0f}},
    {64, 128, {7.5f, -0.15625f, -8.571428f, 0.0f}},
    {56, 128, {6.666667f, -0.234375f, -10.71428f, 0.0f}},
    {0, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
    {0, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
    {82, 47, {6.25f, 0.0f, 17.14286f, -1.004464f}},
    {82, 47, {6.666667f, 0.0f, 8.571428f, -1.071429f}},
    {82, 47, {7.5f, 0.0f, 17.14286f, -1.272321f}},
    {65, 47, {5.416667f, 0.0f, 17.14286f, -1.205357f}},
    {65, 47, {7.916667f, 0.05208333f, 17.14286f, -1.339286f}},
    {65, 47, {8.333333f, 0.05208333f, 17.14286f, -1.875f}},
};
static const FlyRow shl35_04_jhk_tbl[5] = {
    {48, 84, {6.666667f, 0.0f, -7.5f, -0.2678571f}},
    {48, 84, {7.5f, 0.0f, -6.428571f, -0.2678571f}},
    {56, 88, {6.666667f, 0.0f, -9.642857f, -0.2678571f}},
    {56, 88, {7.5f, 0.0f, -8.571428f, -0.2678571f}},
    {64, 92, {6.666667f, 0.0f, -11.78571f, -0.4017857f}},
};
static const f32 shl35_04_jhk_anim_tbl[5] = {21.0f, 22.0f, 21.0f, 22.0f, 21.0f};
// Floor margins in design units, scaled by YU in kick_move.
static const f32 shl35_04_jhk_len_tbl[5] = {0.0f, 8.0f, 0.0f, 8.0f, 0.0f};
static const u8 shl35_04_hk_anim_tbl[6] = {PL35_SW_HK0, PL35_SW_HK2, PL35_SW_HK1,
                                           PL35_SW_HK2, PL35_SW_HK0, PL35_SW_HK1};
static const f32 shl35_04_hk_len_tbl[6] = {16.0f, 8.0f, 0.0f, 16.0f, 8.0f, 0.0f};

/* By the victim's character: how far a clinging punch creature may stand off it (design x)
   and the least height above it. */
struct PlRow {
    // x_max is in design units and scaled by XU where it is used; y_min is used as it stands.
    f32 x_max, y_min;
};
static constexpr PlRow pl_tbl_make(u32 c)
{
    switch (c) {
    case 0x01:
        return {40.0f, 0.125f};
    case 0x04:
        return {40.0f, 0.0625f};
    case 0x05:
        return {32.0f, 0.09375f};
    case 0x06:
        return {32.0f, 0.125f};
    case 0x15:
        return {48.0f, 0.125f};
    case 0x18:
        return {64.0f, 0.125f};
    case 0x1C:
    case 0x1D:
        return {24.0f, 0.03125f};
    case 0x26:
        return {48.0f, 0.0625f};
    case 0x29:
        return {64.0f, 0.125f};
    case 0x3A:
        return {32.0f, 0.03125f};
    default:
        return {32.0f, 0.0625f};
    }
}
struct PlTbl {
    PlRow r[59];
};
static constexpr PlTbl pl_tbl_all()
{
    PlTbl t{};
    // Filled at compile time for ids 0x00 to 0x3A, so punch_hold can index by the victim's kind.
    for (u32 c = 0; c < 59; c++) t.r[c] = pl_tbl_make(c);
    return t;
}
static constexpr PlTbl shl35_04_pl = pl_tbl_all();
static constexpr const PlRow (&shl35_04_pl_tbl)[59] = shl35_04_pl.r;

/* Where a heavy-kick creature clings: by the victim's character x 8 + variant. Every
   character takes 0x00's rows. */
struct PlaceRow {     /* 8 bytes */
    /*0x0*/ s16 x, y; /* design units; x mirrored by the victim's facing */
    /*0x4*/ u8 turn;  /* the creature faces away from the victim's facing */
    /*0x5*/ u8 prio;
    /*0x6*/ u8 anim; /* of set 25 */
    /*0x7*/ u8 pad;
};
static_assert(sizeof(PlaceRow) == 8);
static constexpr PlaceRow place_00[8] = {
    {14, 64, 1, 10, PL35_SW_CLING1, 0},  {-1, 56, 1, 11, PL35_SW_CLING1, 0},
    {-21, 68, 0, 12, PL35_SW_CLING0, 0}, {4, 30, 1, 11, PL35_SW_CLING2, 0},
    {25, 18, 1, 10, PL35_SW_CLING1, 0},  {-16, 39, 0, 12, PL35_SW_CLING0, 0},
    {-54, 70, 0, 11, PL35_SW_CLING2, 0}, {-1, 59, 1, 10, PL35_SW_CLING1, 0},
};
struct PlaceTbl {
    PlaceRow r[59 * 8];
};
static constexpr PlaceTbl place_all()
{
    PlaceTbl t{};
    // Repeats the eight rows for each character, so entry kind x 8 + variant always lands on the
    // row for that variant.
    for (u32 i = 0; i < 59 * 8; i++) t.r[i] = place_00[i & 7];
    return t;
}
static constexpr PlaceTbl place_rows = place_all();
static constexpr const PlaceRow (&shl35_04_place_tbl)[59 * 8] = place_rows.r;
static_assert(sizeof shl35_04_place_tbl == 3776);

/* The mash a creature must pass before it lets go, by hold order; later orders take the
   last entry. */
static const u8 shl35_04_pl_ck_tbl[32] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                          2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1};

static const s8 shl35_04_chk_piece_prio_tbl[8] = {12, 12, 12, 11, 11, 11, 10, 10};
static const u8 shl35_04_chk_piece_anim_tbl[8] = {PL35_SW_PIECE1, PL35_SW_PIECE1, PL35_SW_PIECE1,
                                                  PL35_SW_PIECE2, PL35_SW_PIECE2, PL35_SW_PIECE2,
                                                  PL35_SW_PIECE0, PL35_SW_PIECE0};
static const s16 shl35_04_chk_piece_pos_tbl[8][2] = {{-2, 23}, {-3, 17}, {38, 18}, {40, 0},
                                                     {-52, 7}, {-2, 2},  {-2, 11}, {-2, 11}};

static const f32 shl35_04_judgement_spd_tbl[8][2] = {
    {11.66667f, 4.285714f}, {15.83333f, 1.071429f},  {15.0f, 3.75f},      {15.83333f, 1.607143f},
    {14.16667f, 3.214286f}, {16.66667f, 0.2678571f}, {16.25f, 4.553571f}, {14.58333f, 2.142857f}};
static const f32 shl35_04_jjudgement_spd_tbl[8][2] = {
    {5.0f, -12.85714f}, {10.83333f, -11.78571f}, {8.333333f, -12.32143f}, {5.833333f, -10.17857f},
    {7.5f, -16.07143f}, {8.541666f, -10.98214f}, {6.25f, -10.98214f},     {7.916667f, -13.39286f}};
static const f32 shl35_04_shake_tbl[8][2] = {{-13.33333f, -0.06696428f},
                                             {-10.0f, -0.05022321f},
                                             {-20.0f, -0.1004464f},
                                             {-6.666667f, -0.03348214f},
                                             {6.666667f, 0.03348214f},
                                             {20.0f, 0.1004464f},
                                             {0.0f, 0.0f},
                                             {3.333333f, 0.01674107f}};

/* ---- a creature's words ---- */
struct SwarmWords { /* 28 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink victim; /* the opponent's point at the making; the fighter it holds */
    /*0x0C*/ ChrLink up;     /* a piece's creature */
    /*0x14*/ u8 set, no;     /* the owner's animation at the making, 0 once it changed */
    /*0x16*/ u8 serial;      /* the swarm it belongs to */
    /*0x17*/ s8 order;       /* its hold order, -1 before it holds */
    /*0x18*/ u8 holding;     /* 0xFF while it holds */
    /*0x19*/ u8 seen;        /* 0xFF once the victim stood during the hold */
    /*0x1A*/ u8 mash;        /* the victim's escape effort */
    /*0x1B*/ u8 face;        /* the victim's facing at the hit */
};
// Pins the layout at 28 bytes; a field added or widened must be matched in the offsets above.
static_assert(sizeof(SwarmWords) == 28);
static SwarmWords* sw(Work* wk)
{
    return chr_lw<SwarmWords>(wk);
}
static PlayerWork* victim_of(Work* wk)
{
    return chr_fighter(chr_link_get(&sw(wk)->victim));
}
static f32 fx(const Work* w, f32 x)
{
    return w->facing ? x : -x;
}
static f32 floor_of(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : 0.0f;
}
static u8 local_byte(Work* wk, u32 i)
{
    const u8* b = chr_owner_local(wk, i);
    // Without an owner's byte this reads 0, which for the hold time means that the hold is over.
    return b ? *b : 0;
}
static void local_put(Work* wk, u32 i, u8 v)
{
    if (u8* b = chr_owner_local(wk, i)) *b = v;
}

Work* shl35_04_set(PlayerWork* p, s32 kind, s32 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl35_04_main, OBJ_SWARM, static_cast<u8>(kind));
    if (!wk) return nullptr;
    wk->param2 = static_cast<u8>(index);
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    SwarmWords* s = sw(wk);
    s->victim = ChrLink{};
    s->up = ChrLink{};
    // Only a first guess at the victim: shl35_04_hit_ok links the fighter that was really struck.
    if (PlayerWork* v = p->opp.get()) chr_link_set(&s->victim, v);
    return wk;
}

static Work* shl35_04_chk_piece_set(Work* c)
{
    Work* last = nullptr;
    for (u8 i = 0; i < 8; i++) {
        // Owned by the fighter, not by the creature, so the owner tests work for a piece too. The
        // creature is reached through up.
        Work* wk = chr_obj_set(c->owner, c, 1, 1, shl35_04_main, OBJ_SWARM, K_PIECE);
        if (!wk) continue;
        wk->param2 = i;
        wk->pos[0] = c->pos[0];
        wk->pos[1] = c->pos[1];
        SwarmWords* s = sw(wk);
        s->victim = sw(c)->victim;
        chr_link_set(&s->up, c);
        last = wk;
    }
    return last;
}

/* ---- the shared steps ---- */
static void copy_set(Work* wk)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = 11;
    chr_speeds_clr(wk);
}
static void shl35_04_link(Work* wk)
{
    SwarmWords* s = sw(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    // Records which animation of the owner launched the creature and which swarm it belongs to,
    // for shl35_04_end_ck to compare later. Needs to run in init, while the owner still plays that
    // animation.
    s->set = wk->owner->anim_set;
    s->no = wk->owner->anim_no;
    s->serial = local_byte(wk, 4);
    // Orders start at 0, so -1 marks a creature that has not joined the hold and shl35_04_pl_ck
    // passes it by.
    s->order = -1;
    s->seen = 0;
    s->holding = 0;
}
/* Start offset and flight from a row. */
static void fly_set(Work* wk, const FlyRow& r)
{
    const Work* o = wk->owner;
    // Offsets are scaled here but speeds are stored ready. For row 0 with an owner of facing 0, x
    // is 13.3 to the right, y 257.1 up and the x speed -0.83.
    wk->pos[0] = o->pos[0] + fx(o, r.x * XU);
    wk->pos[1] = o->pos[1] + r.y * YU;
    wk->spd[0] = fx(o, r.fly[0]);
    wk->acc[0] = fx(o, r.fly[1]);
    wk->spd[1] = r.fly[2];
    wk->acc[1] = r.fly[3];
}

/* The swarm is over for this creature: its owner in a special move, a newer swarm, or, once
   the owner has left the animation that made it, the owner in a medium normal. */
static bool shl35_04_end_ck(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    SwarmWords* s = sw(wk);
    if (!o) return true;
    if (o->routine_no[1] == 0 && o->act == ACT_SPECIAL) return true;
    if (s->serial != local_byte(wk, 4)) return true;
    // While the launching animation still plays the creature is kept, whatever its number. Without
    // this, an owner in animation 2 would end its own new swarm by the last test.
    if (s->set && s->set == o->anim_set && s->no == o->anim_no) return false;
    // Clearing the pair makes the change permanent: playing the same animation again later no
    // longer protects the old creature.
    s->set = s->no = 0;
    // The number tested is 2, the same one punch_fly asks of the owner of a K_HP creature.
    return o->anim_no == 2 && o->anim_set >= PL35_SET_STAND_P && o->anim_set <= PL35_SET_JUMP_K;
}
static bool shl35_04_ng_ck(Work* wk)
{
    // Routine 3 is the damage state, the same one frozen looks for in the victim.
    const PlayerWork* o = chr_owner(wk);
    return o && o->routine_no[1] == 3;
}
/* A hit it may cling to: clean, on a fighter on point, not one of the boss forms. */
static PlayerWork* holdable(Work* wk)
{
    // Callers look at hit_flag first, so null here means a hit that cannot become a hold, and the
    // creature is sent off.
    if (wk->hit_flag != HIT_RES_HIT) return nullptr;
    const HitWork* h = hit_w(wk);
    PlayerWork* v = h ? chr_fighter(h->hit_wk.get()) : nullptr;
    if (!v || v->team_pos != 0) return nullptr;
    if (v->kind >= 0x18 && v->kind <= 0x1A) return nullptr;
    return v;
}
static void shl35_04_hit_ok(Work* wk, PlayerWork* v)
{
    SwarmWords* s = sw(wk);
    wk->routine_no[1] = 1;
    wk->routine_no[2] = 0;
    chr_link_set(&s->victim, v);
    s->holding = 0xFF;
    const u8 n = local_byte(wk, LOCAL_HOLD_CNT);
    // Capped at 127 because order is signed and a negative value means not holding.
    s->order = static_cast<s8>(n > 127 ? 127 : n);
    // The first holder opens the 120 window; later ones join it without extending it. Three
    // creatures get orders 0, 1 and 2 and share one window.
    if (n == 0) local_put(wk, LOCAL_HOLD_TIME, 120);
    local_put(wk, LOCAL_HOLD_CNT, static_cast<u8>(n + 1));
    s->mash = 0;
    // Kept so that follow can tell when the victim has turned round since the hit.
    s->face = static_cast<u8>(v->facing);
}
/* The victim mashes against the creature whose turn it is; 1 when this one lets go. */
static bool shl35_04_pl_ck(Work* wk)
{
    SwarmWords* s = sw(wk);
    const PlayerWork* v = victim_of(wk);
    const u8 next = local_byte(wk, LOCAL_LINK_NO);
    if (s->order < 0) return false;
    // The turn has already gone past this creature: it moves the turn on and lets go without any
    // mashing.
    if (static_cast<u8>(s->order) < next) {
        local_put(wk, LOCAL_LINK_NO, static_cast<u8>(next + 1));
        return true;
    }
    // Mashing counts only for the creature whose turn it is, so holders are shaken off one after
    // another in hold order.
    if (static_cast<u8>(s->order) != next || !v) return false;
    // Lever and button presses add 2 each, so a frame with both adds 4.
    if (v->sw_new & 0x3C00) s->mash = static_cast<u8>(s->mash + 2);
    if (v->sw_new & 0x0360) s->mash = static_cast<u8>(s->mash + 2);
    const u32 i = static_cast<u32>(s->order) < 32 ? static_cast<u32>(s->order) : 31;
    // The effort has to exceed the entry. Order 0 needs more than 8, so five frames of single
    // presses (10) or three of both (12); order 1 needs more than 4, so three single presses.
    if (s->mash <= shl35_04_pl_ck_tbl[i]) return false;
    local_put(wk, LOCAL_LINK_NO, static_cast<u8>(next + 1));
    return true;
}
/* 1 when the victim is down to no vitality, or has stood and then left standing. */
static bool shl35_04_em_ck(Work* wk)
{
    SwarmWords* s = sw(wk);
    const PlayerWork* v = victim_of(wk);
    if (!v || v->vital == 0) return true;
    // The victim is still in its hit reaction when the hold begins. Only after it has been seen in
    // routine 0 does leaving that routine end the hold.
    if (v->routine_no[1] == 0) {
        s->seen = 0xFF;
        return false;
    }
    return s->seen != 0;
}
static bool frozen(const PlayerWork* v)
{
    return v && v->routine_no[1] == 3 && (v->dm_kind == 9 || v->dm_kind == 23);
}
/* Holds the victim in its frozen hit; 1 while it is held so. */
static bool freeze_hold(Work* wk)
{
    PlayerWork* v = victim_of(wk);
    if (!frozen(v)) return false;
    // Both are rewritten on each call, so the freeze needs a creature that keeps renewing it.
    // shl35_04_hit_ck sets the same two to 0 to let the victim go.
    v->dizzy_time = 2;
    v->stun = 2;
    return true;
}
static void shl35_04_color(Work* wk)
{
    // Alternates two colours by frame; farewell puts 1 back when a holder leaves.
    if (PlayerWork* v = victim_of(wk)) pl_color_set(v, (sys_work.frame_cnt & 1) ? 1 : 8);
}
/* The hold is over for all: the window spent or the owner off the point. */
static bool hold_over(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return !o || local_byte(wk, LOCAL_HOLD_TIME) == 0 || o->team_pos != 0;
}
static bool kick_kind(const Work* wk)
{
    return wk->param == K_HK || wk->param == K_JHK || wk->param == K_CHK;
}
/* To the end phase with its farewell (r1 0 or 1). */
static void end_go(Work* wk, u8 how)
{
    wk->routine_no[0] = PH_END;
    wk->routine_no[1] = how;
    wk->routine_no[2] = 0;
    // The crouching kick's creature hides itself while it holds, so it must be shown again for its
    // farewell.
    if (kick_kind(wk)) wk->disp_on = 1;
}
static void floor_clamp(Work* wk)
{
    const f32 f = floor_of(wk);
    chr_obj_land(wk, f, OBJ_LAND_STOP_Y | OBJ_LAND_BELOW);
}

/* ---- the punch creatures ---- */
static void punch_init(Work* wk)
{
    static const u8 atck_tbl[3] = {PL35_ATCK_HP, PL35_ATCK_CHP, PL35_ATCK_JHP};
    copy_set(wk);
    const u32 k = wk->param;
    // Row kind x 5 + variant: a K_JHP creature of variant 2 takes row 12.
    fly_set(wk, CHR_ROW(shl35_04_fly_tbl, k * 5 + wk->param2));
    shl35_04_link(wk);
    // k indexes three attacks, which holds because the kind table sends just kinds 0 to 2 here.
    chr_arm(wk, atck_tbl[k]);
    pl_char_set(wk, PL35_SET_SWARM, k == K_JHP ? PL35_SW_JHP : PL35_SW_HP);
}

static void sway_set(Work* wk)
{
    // Marks the second part of the flight. Zeroing the acceleration drops what the flight row
    // left, so the drift of 6.7 forward and 2.1 down stays constant.
    wk->routine_no[2] = 1;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = fx(wk->owner, 4.0f * XU);
    wk->spd[1] = -1.0f * YU;
}
static void sway(Work* wk)
{
    chr_motion(wk);
    wk->dir = (wk->dir + 1) & 31;
    // dir counts 32 steps of 2048, one full turn of the sine, so the creature bobs once in 32
    // frames: +1.2 at dir 0, nothing at 8, -1.2 at 16.
    wk->pos[1] += 1.2f * nlSin((40 - wk->dir) * 2048);
    if (wk->param == K_HP) {
        const PlayerWork* o = chr_owner(wk);
        const u16 lv = o ? (o->sw_mnow & 0x3C00) : 0;
        // The owner's lever steers a K_HP creature. 0x1000 must be held alone to push it down,
        // while 0x2000 lifts it in combination as well.
        if (lv == 0x1000) wk->pos[1] -= 0.5f;
        if (lv & 0x2000) wk->pos[1] += 1.5f;
    }
    floor_clamp(wk);
    // Bit 0x80 of the result marks the end of the animation, which here sets how long the sway
    // lasts.
    if (pl_char_move(wk) & 0x80) {
        end_go(wk, 0);
        return;
    }
    hit_work_set(wk);
}
static void jhp_back(Work* wk)
{
    const Work* o = wk->owner;
    // First call of the way back: turns the creature round once and starts it towards the owner,
    // speeding up by 0.25 a step.
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        wk->facing ^= 1;
        wk->spd[0] = fx(wk, 4.0f);
        wk->acc[0] = fx(wk, 0.25f);
        wk->spd[1] = wk->acc[1] = 0.0f;
        pl_char_set(wk, PL35_SET_SWARM, PL35_SW_JHP_BACK);
    } else {
        chr_motion_x(wk);
        const f32 to[2] = {o->pos[0], o->pos[1] + 128.0f * YU};
        const s32 a = 0xC000 - 2048 * caldir_pos_256(wk->pos, to);
        wk->pos[1] += 7.2f * nlSin(static_cast<s16>(a));
        // The return is over as soon as the creature is past the owner in its own flying
        // direction.
        const bool passed = wk->facing ? wk->pos[0] > o->pos[0] : wk->pos[0] < o->pos[0];
        if (passed) {
            end_go(wk, 0);
            return;
        }
        pl_char_move(wk);
    }
    hit_work_set(wk);
}
static void punch_fly(Work* wk)
{
    const u8 k = wk->param;
    if (wk->hit_flag) {
        if (PlayerWork* v = holdable(wk)) {
            shl35_04_hit_ok(wk, v);
            return;
        }
        end_go(wk, 0);
        return;
    }
    // K_HP is left out: its first stretch has a stricter test on the owner's animation below, and
    // once swaying it goes on even if the owner is struck.
    if (k != K_HP && shl35_04_ng_ck(wk)) {
        end_go(wk, 0);
        return;
    }
    if (wk->routine_no[2] != 0) {
        if (k == K_JHP)
            jhp_back(wk);
        else
            sway(wk);
        return;
    }
    if (k == K_HP) {
        const Work* o = wk->owner;
        if (o->anim_set != PL35_SET_STAND_P || o->anim_no != 2) {
            end_go(wk, 0);
            return;
        }
        chr_motion(wk);
        pl_char_move(wk);
        floor_clamp(wk);
        // Read after pl_char_move, so the new frame decides: the first one without bit 0x80 starts
        // the sway.
        if (!(wk->frame.jump & 0x80)) sway_set(wk);
        hit_work_set(wk);
        return;
    }
    if (k == K_CHP) {
        chr_motion(wk);
        floor_clamp(wk);
        if (pl_char_move(wk) & 0x80) {
            pl_char_set(wk, PL35_SET_SWARM, PL35_SW_SWAY);
            sway_set(wk);
        }
        hit_work_set(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    // The acceleration works against the flight. Variant 0 starts at 6.67 and loses 0.169 a step,
    // so at about the 40th it no longer moves forward and the way back begins.
    const bool along = wk->facing ? wk->spd[0] > 0.0f : wk->spd[0] < 0.0f;
    if (along) {
        floor_clamp(wk);
        hit_work_set(wk);
        return;
    }
    wk->routine_no[2] = 1;
    wk->routine_no[3] = 0;
    jhp_back(wk);
}
static void follow(Work* wk)
{
    SwarmWords* s = sw(wk);
    const PlayerWork* v = victim_of(wk);
    if (!v) return;
    // During a hold spd no longer means speed: punch_hold stores the offset from the victim in it,
    // so chr_motion must not be called then.
    f32 ox = wk->spd[0];
    wk->facing = ox <= 0.0f ? 1 : 0;
    // If the victim has turned since the hit, the creature changes sides with it: an offset of 40
    // becomes -40 and the facing flips.
    if (static_cast<u8>(v->facing) != s->face) {
        ox = -ox;
        wk->facing ^= 1;
    }
    wk->pos[0] = v->pos[0] + ox;
    wk->pos[1] = v->pos[1] + wk->spd[1];
}
static void punch_hold(Work* wk)
{
    PlayerWork* v = victim_of(wk);
    if (!v) {
        end_go(wk, 1);
        return;
    }
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        const PlRow& r = CHR_ROW(shl35_04_pl_tbl, v->kind);
        const f32 d = wk->pos[0] - v->pos[0];
        // Moves the creature 26.7 further out than where it struck, up to the victim's limit. With
        // x_max 32 the limit is 53.3, so a distance of 20 becomes 46.7 and one of 40 stops at
        // 53.3.
        f32 ox = std::fabs(d) + 16.0f * XU;
        if (ox > r.x_max * XU) ox = r.x_max * XU;
        wk->spd[0] = d >= 0.0f ? ox : -ox;
        f32 oy = wk->pos[1] - v->pos[1] - r.y_min;
        // A creature that struck below the least height is lifted to it.
        if (oy < 0.0f) oy = r.y_min;
        wk->spd[1] = oy;
        wk->acc[0] = wk->acc[1] = 0.0f;
        follow(wk);
        pl_char_set(wk, PL35_SET_SWARM, PL35_SW_SWAY);
        return;
    }
    shl35_04_color(wk);
    if (hold_over(wk)) {
        end_go(wk, 0);
        return;
    }
    // The window is tested first with farewell 0; being shaken off, or the victim falling or being
    // struck again, gives farewell 1.
    if (shl35_04_em_ck(wk) || shl35_04_pl_ck(wk)) {
        end_go(wk, 1);
        return;
    }
    follow(wk);
    // Drains only a victim in routine 0, and only on calls where the animation reports 0x80.
    if (!(pl_char_move(wk) & 0x80) || v->routine_no[1] != 0) return;
    // At most one point every second frame from this creature; several holders each take their
    // own.
    if (sys_work.frame_cnt & 1) hold_damage(v, -1);
    if (v->vital <= 0) {
        // The drain is not a hit, so the knockout has to be started here.
        dm_ko_dir_set(v, 11, 28);
        end_go(wk, 0);
    }
}
static void punch_move(Work* wk)
{
    // Tested ahead of flight and hold alike, so striking a creature also breaks its grip.
    if (wk->struck) {
        end_go(wk, 1);
        return;
    }
    if (shl35_04_end_ck(wk)) {
        end_go(wk, 0);
        return;
    }
    if (wk->routine_no[1] == 0)
        punch_fly(wk);
    else
        punch_hold(wk);
}

/* ---- the kick creatures ---- */
static void shl35_04_place(Work* wk, bool first)
{
    const PlayerWork* v = victim_of(wk);
    if (!v) return;
    // The variant keeps creatures of one swarm on different spots of the victim.
    const PlaceRow& r = CHR_ROW(shl35_04_place_tbl, v->kind * 8u + (wk->param2 & 7));
    wk->pos[0] = v->pos[0] + fx(v, r.x * XU);
    wk->pos[1] = v->pos[1] + r.y * YU;
    wk->facing = static_cast<s16>(r.turn ? v->facing ^ 1 : v->facing);
    wk->prio_bucket = static_cast<s8>(r.prio);
    // The animation is set once; setting it on each call would keep restarting it.
    if (first) pl_char_set(wk, PL35_SET_SWARM, r.anim);
}
/* A struck kick creature lets a frozen victim go when no creature of the swarm holds. */
static void shl35_04_hit_ck(Work* wk)
{
    PlayerWork* v = victim_of(wk);
    if (local_byte(wk, LOCAL_HOLD_CNT) == 0 && sw(wk)->holding && frozen(v)) {
        v->dizzy_time = 0;
        v->stun = 0;
    }
    end_go(wk, 1);
}
static void kick_hold(Work* wk)
{
    // The first call just puts the creature in its place; freezing and mashing start with the
    // next.
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        shl35_04_place(wk, true);
        return;
    }
    shl35_04_place(wk, false);
    shl35_04_color(wk);
    if (hold_over(wk)) {
        end_go(wk, 0);
        return;
    }
    // The mash is counted only while the victim is still frozen. A victim that was never frozen,
    // or has come out of it, ends the hold here.
    if (freeze_hold(wk) && !shl35_04_pl_ck(wk)) {
        pl_char_move(wk);
        return;
    }
    end_go(wk, 1);
}
static void hk_init(Work* wk)
{
    copy_set(wk);
    // 15 is K_HK x 5, the start of the six standing kick rows.
    fly_set(wk, CHR_ROW(shl35_04_fly_tbl, 15 + (wk->param2 % 6)));
    shl35_04_link(wk);
    chr_arm(wk, PL35_ATCK_HK);
    pl_char_set(wk, PL35_SET_SWARM, CHR_ROW(shl35_04_hk_anim_tbl, wk->param2));
}
static void jhk_init(Work* wk)
{
    copy_set(wk);
    fly_set(wk, CHR_ROW(shl35_04_jhk_tbl, wk->param2));
    shl35_04_link(wk);
    chr_arm(wk, PL35_ATCK_JHK);
    // This table holds its animation numbers as floats, hence the cast.
    pl_char_set(wk, PL35_SET_SWARM, static_cast<u32>(CHR_ROW(shl35_04_jhk_anim_tbl, wk->param2)));
}
static void kick_move(Work* wk)
{
    const bool jump = wk->param == K_JHK;
    if (wk->struck) {
        shl35_04_hit_ck(wk);
        return;
    }
    if (shl35_04_end_ck(wk)) {
        end_go(wk, 0);
        return;
    }
    // Comes before the hit_flag test, so a creature that already holds does not register its hit a
    // second time and take another order.
    if (wk->routine_no[1] == 1) {
        kick_hold(wk);
        return;
    }
    if (wk->hit_flag) {
        if (PlayerWork* v = holdable(wk)) {
            shl35_04_hit_ok(wk, v);
            wk->facing = v->facing;
            kick_hold(wk);
            return;
        }
        end_go(wk, 1);
        return;
    }
    // Reached only in flight: an owner being struck stops creatures on their way but not those
    // already holding.
    if (shl35_04_ng_ck(wk)) {
        end_go(wk, 0);
        return;
    }
    chr_motion(wk);
    const f32 margin = (jump ? CHR_ROW(shl35_04_jhk_len_tbl, wk->param2)
                             : CHR_ROW(shl35_04_hk_len_tbl, wk->param2)) *
                       YU;
    const f32 f = floor_of(wk);
    if (jump ? wk->pos[1] < f - margin : wk->pos[1] - margin < f) {
        wk->pos[1] = jump ? f + margin : f - margin;
        end_go(wk, 1);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

static void chk_init(Work* wk)
{
    copy_set(wk);
    // Ends on the 96th call without moving, so it creeps at most 95 steps of 3.3, about 317.
    wk->timer = 96;
    wk->pos[0] = wk->owner->pos[0] + fx(wk->owner, 64.0f * XU);
    wk->spd[0] = fx(wk->owner, 2.0f * XU);
    shl35_04_link(wk);
    chr_arm(wk, PL35_ATCK_CHK);
    pl_char_set(wk, PL35_SET_SWARM, PL35_SW_CHK);
}
static void chk_move(Work* wk)
{
    if (wk->struck || shl35_04_end_ck(wk)) {
        end_go(wk, 0);
        return;
    }
    if (wk->routine_no[1] == 0) {
        if (wk->hit_flag) {
            if (PlayerWork* v = holdable(wk)) {
                shl35_04_hit_ok(wk, v);
                // The creature stays as the unseen keeper of the hold, and its eight pieces, made
                // on the next call, are drawn instead.
                wk->disp_on = 0;
                return;
            }
            end_go(wk, 0);
            return;
        }
        if (shl35_04_ng_ck(wk) || --wk->timer <= 0) {
            end_go(wk, 0);
            return;
        }
        chr_motion(wk);
        pl_char_move(wk);
        hit_work_set(wk);
        return;
    }
    shl35_04_color(wk);
    // routine_no[2] guards the making, so one hold makes its pieces once.
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        shl35_04_chk_piece_set(wk);
    }
    if (hold_over(wk)) {
        end_go(wk, 0);
        return;
    }
    // Keeps the hidden creature at the victim's x, so a farewell is played there.
    if (const PlayerWork* v = victim_of(wk)) wk->pos[0] = v->pos[0];
    if (freeze_hold(wk) && !shl35_04_pl_ck(wk)) {
        pl_char_move(wk);
        return;
    }
    end_go(wk, 1);
}

static void piece_init(Work* wk)
{
    const u32 i = wk->param2 & 7;
    copy_set(wk);
    wk->prio_bucket = shl35_04_chk_piece_prio_tbl[i];
    pl_char_set(wk, PL35_SET_SWARM, shl35_04_chk_piece_anim_tbl[i]);
}
static void piece_move(Work* wk)
{
    const Work* c = chr_link_get(&sw(wk)->up);
    const PlayerWork* v = victim_of(wk);
    // The pieces have no hold test of their own; they vanish once the creature goes to its end
    // phase.
    if (!c || c->routine_no[0] != PH_MOVE || chr_obj_ended(c) || !v) {
        chr_obj_end(wk);
        return;
    }
    const s16* t = shl35_04_chk_piece_pos_tbl[wk->param2 & 7];
    // Must be copied before fx below, which mirrors the offset by the piece's own facing.
    wk->facing = c->facing;
    wk->pos[0] = v->pos[0] + fx(wk, t[0] * XU);
    // Measured from the victim's floor and not its position, so the pieces keep their height when
    // it leaves the ground.
    wk->pos[1] = v->floor_y + t[1] * YU;
    pl_char_move(wk);
}

/* ---- the overlays ---- */
static bool owner_plays(const Work* wk, u8 set, u8 no)
{
    return wk->owner->anim_set == set && wk->owner->anim_no == no;
}
static void mp_init(Work* wk)
{
    copy_set(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0;
    pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_MP);
}
static void mp_move(Work* wk)
{
    // The overlay belongs to one animation of the owner and goes as soon as that is cut short.
    if (!owner_plays(wk, PL35_SET_STAND_P, 1)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void cmp_init(Work* wk)
{
    copy_set(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x41;
    chr_arm(wk, wk->param2 == 1 ? PL35_ATCK_SNAP_CMP : PL35_ATCK_CMP);
    pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_CMP);
}
static void cmp_move(Work* wk)
{
    const bool snap = wk->param2 == 1;
    // Besides the right animation this asks for routine 0, so a blow to the owner removes the limb
    // and its hit. param2 1 ties it to the snapback in place of the crouching punch.
    const bool on =
        wk->owner->routine_no[1] == 0 && (snap ? owner_plays(wk, PL35_SET_SPEC, PL35_SP_SNAPBACK)
                                               : owner_plays(wk, PL35_SET_CROUCH_P, 1));
    if (!on) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
static void jmp_init(Work* wk)
{
    copy_set(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x41;
    wk->disp_on = 0;
    chr_arm(wk, PL35_ATCK_JMP);
}
static void jmp_move(Work* wk)
{
    const Work* o = wk->owner;
    if (!owner_plays(wk, PL35_SET_JUMP_P, 1)) {
        chr_obj_end(wk);
        return;
    }
    // The owner's frame drives this overlay: bit 0x80 shows it and the low seven bits choose its
    // step, so 0x83 shows step 3. Without the bit it is hidden and places no hit.
    if (!(o->frame.flag & 0x80)) {
        wk->disp_on = 0;
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->facing = o->facing;
    wk->disp_on = 1;
    chr_char_set2(wk, PL35_SET_EFFECT, PL35_EF_JMP, o->frame.flag & 0x7F);
    hit_work_set(wk);
}

/* ---- the spray ---- */
static bool owner_frozen(const Work* wk)
{
    const PlayerWork* o = chr_fighter(wk->owner);
    // Looks at stop_bits of the owner's opponent, not of the owner; with no opponent it is false.
    return o && o->opp && o->opp->stop_bits;
}
static void judge_init(Work* wk)
{
    const bool air = wk->param == K_JJUDGE;
    const Work* o = wk->owner;
    copy_set(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    const bool odd = sys_work.frame_cnt & 1;
    // Four neighbouring entries: on odd frames 0 for the ground and 1 for the air, on even frames
    // 2 and 3.
    chr_arm(wk, static_cast<u8>(PL35_ATCK_SPRAY + (odd ? 0 : 2) + (air ? 1 : 0)));
    if (air) {
        wk->pos[0] = o->pos[0] + fx(o, 33.0f * XU);
        wk->pos[1] = o->pos[1] + 96.0f * YU;
        wk->timer = 96;
        pl_char_set(wk, PL35_SET_SWARM, PL35_SW_JSPRAY);
    } else {
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1] + 112.0f * YU;
        wk->timer = 48;
        pl_char_set(wk, PL35_SET_SWARM, PL35_SW_SPRAY);
    }
    const auto& tbl = air ? shl35_04_jjudgement_spd_tbl : shl35_04_judgement_spd_tbl;
    wk->spd[0] = fx(o, tbl[Rnd() & 7][0]);
    // Speed x and y are drawn separately, so the eight rows mix into 64 directions.
    f32 sy = tbl[Rnd() & 7][1];
    // On the ground half of the shots are mirrored, so the spray fans both up and down; in the air
    // the speed stays downward.
    if (!air && (Rnd() & 1)) sy = -sy;
    wk->spd[1] = sy;
    wk->pos[0] += shl35_04_shake_tbl[Rnd() & 7][0];
    wk->pos[1] += shl35_04_shake_tbl[Rnd() & 7][1];
}
static void judge_move(Work* wk)
{
    if (owner_frozen(wk)) {
        chr_obj_end(wk);
        return;
    }
    // Once closing, the shot stands still, places no more hits and waits for its animation to end.
    if (wk->routine_no[2] != 0) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    if (wk->param == K_JJUDGE && wk->pos[1] <= floor_of(wk)) {
        wk->pos[1] = floor_of(wk);
        wk->routine_no[2] = 1;
        pl_char_set(wk, PL35_SET_SWARM, PL35_SW_HIT_END);
        return;
    }
    // One closing animation serves running out, being struck and hitting. The countdown passes
    // zero on call 49 on the ground and 97 in the air.
    if (--wk->timer < 0 || wk->struck || wk->hit_flag) {
        wk->routine_no[2] = 1;
        pl_char_set(wk, PL35_SET_SWARM, PL35_SW_HIT_END);
    }
    hit_work_set(wk);
}

/* ---- the end phase: a farewell once, then gone ---- */
static void farewell(Work* wk)
{
    SwarmWords* s = sw(wk);
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        // The victim may still show the flashing colour from its last held frame, so a holder
        // resets it.
        if (s->holding) {
            if (PlayerWork* v = victim_of(wk)) pl_color_set(v, 1);
        }
        u32 no = 0xFF;
        switch (wk->param) {
        case K_HP:
        case K_CHP:
        case K_JHP:
            no = wk->routine_no[1] ? PL35_SW_HIT_END : PL35_SW_END;
            break;
        case K_HK:
        case K_JHK:
            no = wk->routine_no[1] ? PL35_SW_HK_END1 : PL35_SW_HK_END0;
            break;
        // After how 1 the crouching kick's creature has no animation and ends at once; after 0 it
        // plays one.
        case K_CHK:
            no = wk->routine_no[1] ? 0xFF : PL35_SW_CHK_END;
            break;
        default:
            break;
        }
        if (no == 0xFF) {
            chr_obj_end(wk);
            return;
        }
        pl_char_set(wk, PL35_SET_SWARM, no);
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

struct KindRow {
    WorkFn* init;
    WorkFn* move;
};
// The row number is the kind, so a new kind needs its row at the same place as its enum value.
static const KindRow shl35_04_jmp[KINDS] = {
    {punch_init, punch_move}, /* 0 shl35_04_hp */
    {punch_init, punch_move}, /* 1 shl35_04_chp */
    {punch_init, punch_move}, /* 2 shl35_04_jhp */
    {hk_init, kick_move},     /* 3 shl35_04_hk */
    {chk_init, chk_move},     /* 4 shl35_04_chk */
    {jhk_init, kick_move},    /* 5 shl35_04_jhk */
    {mp_init, mp_move},       /* 6 shl35_04_mp */
    {cmp_init, cmp_move},     /* 7 shl35_04_cmp */
    {jmp_init, jmp_move},     /* 8 shl35_04_jump_mp */
    {piece_init, piece_move}, /* 9 shl35_04_chk_piece */
    {judge_init, judge_move}, /* 10 shl35_04_judgement */
    {judge_init, judge_move}, /* 11 shl35_04_jjudgement */
};

void shl35_04_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    // The kind is checked before it indexes the table, and the owner here because many handlers
    // use wk->owner without a test.
    if (wk->param >= KINDS || !chr_owner(wk)) {
        chr_obj_end(wk);
        return;
    }
    const KindRow& k = shl35_04_jmp[wk->param];
    switch (wk->routine_no[0]) {
    case 0:
        k.init(wk);
        if (wk->param == K_PIECE && owner_frozen(wk)) chr_obj_end(wk);
        return;
    case PH_MOVE:
        if (wk->param == K_PIECE && owner_frozen(wk)) {
            chr_obj_end(wk);
            return;
        }
        k.move(wk);
        return;
    case PH_END:
        farewell(wk);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl35 */
} /* namespace GAME_NS */
