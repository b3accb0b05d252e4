/* Character 0x35's armageddon: a body that falls to the fighter's floor and sends out bats
   while the fighter rises, two companions that hover beside the fighter, and the blast that
   closes the super. Everything lives only while the fighter stays in the super; the bats and
   the blast follow the body. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl35 {
// Runs the super as a family of records sharing one entry, shl35_02_main: routine_no[0] picks init
// or move, and param picks the kind's handler from two tables. shl35_02_set makes the body and
// both companions; the landed body then makes the bats, and the blast once the fighter's
// armageddon_over byte is set. Bats and blast reach the body through the link in SuperWords and
// the fighter through parent, so both must be filled in before the record first runs. The handlers
// learn that the super has ended by polling the fighter's state.
static constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
// Stored in param and used to index both jump tables, so the order here must match the rows there.
enum : u8 { K_BODY = 0, K_SIDE = 1, K_BAT = 2, K_BLAST = 3 };

/* A bat's flight pattern and its animation, by one Rnd & 15. */
static const u8 shl35_02_no_tbl[16] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2};
// One draw indexes this table and the one above, so pattern and look go together: draws 0-3 give
// pattern 1 with BAT0-BAT3, 4-9 pattern 0, 10-15 pattern 2.
static const u8 shl35_02_anim_tbl[16] = {PL35_AP_BAT0, PL35_AP_BAT1, PL35_AP_BAT2, PL35_AP_BAT3,
                                         PL35_AP_BAT4, PL35_AP_BAT5, PL35_AP_BAT0, PL35_AP_BAT1,
                                         PL35_AP_BAT2, PL35_AP_BAT3, PL35_AP_BAT4, PL35_AP_BAT5,
                                         PL35_AP_BAT0, PL35_AP_BAT1, PL35_AP_BAT2, PL35_AP_BAT3};
/* The bats' climb and turn: {speed, acceleration}, design units, by Rnd & 7. */
static const f32 climb_x_tbl[8][2] = {{1.0f, 0.0f}, {0.5f, 0.0f},   {0.25f, 0.0f}, {0.0f, 0.0f},
                                      {0.0f, 0.0f}, {-0.25f, 0.0f}, {-0.5f, 0.0f}, {-1.0f, 0.0f}};
// The climb loses 0.125 a step, so the row starting at 8 stops rising after about 64 steps and the
// row starting at 5 after 40.
static const f32 climb_y_tbl[8][2] = {{8.0f, -0.125f}, {7.0f, -0.125f}, {6.5f, -0.125f},
                                      {5.0f, -0.125f}, {8.0f, -0.125f}, {6.0f, -0.125f},
                                      {8.0f, -0.125f}, {10.0f, -0.125f}};
static const f32 turn_x_tbl[8][2] = {{3.0f, 0.0f}, {2.5f, 0.0f},  {2.0f, 0.0f},  {0.0f, 0.0f},
                                     {0.0f, 0.0f}, {-2.0f, 0.0f}, {-2.5f, 0.0f}, {-3.0f, 0.0f}};
static const f32 turn_y_tbl[8][2] = {{-2.0f, 0.25f},  {-2.0f, 0.25f}, {-2.0f, 0.5f},
                                     {-2.0f, 0.625f}, {-4.0f, 0.75f}, {-4.0f, 0.875f},
                                     {-4.0f, 1.0f},   {-4.0f, 1.125f}};

/* The super's words. */
struct SuperWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink body; /* a bat's and the blast's body */
    /*0x0C*/ f32 ofs[2];   /* a companion's hover offset */
};
static_assert(sizeof(SuperWords) == 20);

static PlayerWork* player_of(Work* wk)
{
    return chr_fighter(wk->parent);
}
/* 1 while the fighter plays armageddon. */
static bool in_super(const PlayerWork* p)
{
    // A null fighter reads as out of the super, so callers can pass player_of's result untested.
    return p && p->routine_no[1] == 0 && p->act == ACT_HYPER && p->sp_no == SP_ARMAGEDDON;
}
/* The fighter's local byte 0: set once its rise is over. */
static bool super_over(Work* wk)
{
    PlayerWork* p = player_of(wk);
    // The kind is compared before local(p) is read, because those bytes have this meaning only for
    // this character.
    return p && p->kind == wk->kind && local(p)->armageddon_over != 0;
}
/* 1 while a record is in its move phase and not ended. */
static bool moving(const Work* w)
{
    return w && w->routine_no[0] == 1 && !chr_obj_ended(w);
}

static Work* super_set(Work* owner, PlayerWork* p, u8 mode, u8 kind, u8 variant, u16 obj_id)
{
    Work* wk = chr_obj_set(owner, p, 1, mode, shl35_02_main, obj_id, kind);
    if (!wk) return nullptr;
    wk->parent = p;
    wk->param2 = variant;
    wk->pos[0] = owner->pos[0];
    wk->pos[1] = owner->pos[1];
    wk->pos[2] = owner->pos[2];
    SuperWords* s = chr_lw<SuperWords>(wk);
    s->body = ChrLink{};
    // The fighter's own records keep the empty link; the blast, whose owner is the body, gets
    // linked to it.
    if (owner != p) chr_link_set(&s->body, owner);
    return wk;
}

Work* shl35_02_set(PlayerWork* p)
{
    // Needs a count of 3 or more, one for each record made below.
    if (work_rest_cnt <= 2) return nullptr;
    super_set(p, p, 1, K_BODY, 0, OBJ_SUPER);
    super_set(p, p, 1, K_SIDE, 0, OBJ_SUPER);
    // The result stands for the second companion alone and tells nothing about the other two.
    return super_set(p, p, 1, K_SIDE, 1, OBJ_SUPER);
}

static Work* shl35_02_blast_set(Work* body)
{
    PlayerWork* p = player_of(body);
    if (!p || work_rest_cnt <= 1) return nullptr;
    return super_set(body, p, 1, K_BLAST, 0, OBJ_SUPER);
}

static void copy_set(Work* wk, s8 bucket)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = bucket;
}

/* ---- the body ---- */
static void drop_init(Work* wk)
{
    PlayerWork* p = player_of(wk);
    copy_set(wk, 11);
    // Hidden until drop_move has moved it once, so the start point above the fighter is not drawn.
    wk->disp_on = 0;
    chr_speeds_clr(wk);
    if (p) {
        wk->pos[0] = p->pos[0];
        wk->pos[1] = p->pos[1] + 128.0f * YU;
        const PlayerWork* v = p->opp.get();
        const f32 tx = v ? v->pos[0] : p->pos[0];
        // Both speeds cover 3/16 of their gap a step, so the sixth step (18/16) crosses the floor.
        // With the opponent 160 away, x moves 30 a step and lands at 180; only y is clamped.
        wk->spd[0] = (tx - wk->pos[0]) * (3.0f / 16.0f);
        wk->spd[1] = (p->floor_y - wk->pos[1]) * (3.0f / 16.0f);
    }
    chr_arm(wk, PL35_ATCK_BODY);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_BODY);
}
// Sets no position, since bat_init takes it from the body. The kind has to be copied because
// super_over compares it with the fighter's.
static void bat_make(Work* body, PlayerWork* p)
{
    Work* b = chr_obj_set(body, p, 1, 1, shl35_02_main, 0, K_BAT);
    if (!b) return;
    b->parent = p;
    b->kind = p->kind;
    b->param2 = 0;
    chr_link_set(&chr_lw<SuperWords>(b)->body, body);
}
static void drop_move(Work* wk)
{
    PlayerWork* p = player_of(wk);
    const f32 floor = p ? p->floor_y : 0.0f;
    switch (wk->routine_no[1]) {
    case 0:
        chr_motion(wk);
        wk->disp_on = 1;
        if (wk->pos[1] > floor) {
            pl_char_move(wk);
            return;
        }
        wk->routine_no[1] = 1;
        wk->prio_bucket = 13;
        wk->pos[1] = floor;
        pl_char_set(wk, PL35_SET_SPEC, PL35_SP_BODY);
        return;
    case 1:
        // Tested before super_over: a fighter who drops out of the super early ends the body
        // without a blast.
        if (!in_super(p)) {
            chr_obj_end(wk);
            return;
        }
        if (super_over(wk)) {
            wk->routine_no[1] = 2;
            // The body outlives its hits by 32 calls because blast_move runs only while the body
            // is moving; this is the blast's length. That stage no longer tests in_super.
            wk->timer = 32;
            pl_char_set(wk, PL35_SET_SPEC, PL35_SP_BODY_END);
            shl35_02_blast_set(wk);
            return;
        }
        pl_char_move(wk);
        // One bat on every eighth frame of the global counter, not counted from the landing.
        if ((sys_work.frame_cnt & 7) == 0) bat_make(wk, p);
        hit_work_set(wk);
        return;
    default:
        pl_char_move(wk);
        if (--wk->timer <= 0) chr_obj_end(wk);
        return;
    }
}

/* ---- the companions ---- */
static void side_init(Work* wk)
{
    SuperWords* s = chr_lw<SuperWords>(wk);
    const bool v1 = wk->param2 == 1;
    copy_set(wk, v1 ? 0 : 7);
    chr_speeds_clr(wk);
    const bool f1 = wk->facing != 0;
    wk->pos[0] = f1 ? scr_work.right + 32.0f * XU : scr_work.left - 32.0f * XU;
    wk->pos[1] = scr_work.top + 64.0f * YU;
    wk->dir = Rnd() & 31;
    const f32 ox = (v1 ? 32.0f : -32.0f) * XU;
    // Variant 1 hovers 53.3 on the side the record faces and variant 0 as far on the other. The
    // offset is fixed here, so a later turn of the fighter does not swap them.
    s->ofs[0] = f1 ? ox : -ox;
    s->ofs[1] = 173.33333f;
    pl_char_set(wk, PL35_SET_APPEAR, v1 ? PL35_AP_BAT2 : PL35_AP_BAT0);
}
static void side_move(Work* wk)
{
    PlayerWork* p = player_of(wk);
    SuperWords* s = chr_lw<SuperWords>(wk);
    // The test for 2 makes the departure a one-time switch; without it the speeds would be reset
    // on each call and the companion would sink for good. It also keeps a null p out of cases 0
    // and 1.
    if (wk->routine_no[1] != 2 && !in_super(p)) {
        wk->routine_no[1] = 2;
        wk->spd[0] = wk->acc[0] = 0.0f;
        // Dips first, then climbs: the acceleration cancels the downward speed after 8 steps, and
        // case 2 ends the record above the screen top.
        wk->spd[1] = -2.0f * YU;
        wk->acc[1] = 0.25f * YU;
    }
    switch (wk->routine_no[1]) {
    case 0: {
        const f32 to[2] = {p->pos[0] + s->ofs[0], p->pos[1] + s->ofs[1]};
        // Rounds a 256-step angle to the nearest of 32: 11 gives 1, 13 gives 2, and 252 wraps
        // round to 0.
        wk->dir = static_cast<u8>(((caldir_pos_256(wk->pos, to) + 4) / 8) & 31);
        dir_spd_move(wk, 400);
        pl_char_move(wk);
        return;
    }
    case 1:
        wk->pos[0] = p->pos[0] + s->ofs[0];
        wk->pos[1] = p->pos[1] + s->ofs[1];
        pl_char_move(wk);
        return;
    default:
        chr_motion(wk);
        if (wk->pos[1] > scr_work.top) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        return;
    }
}

/* ---- the bats ---- */
static void pick(Work* wk, const f32 (*x)[2], const f32 (*y)[2])
{
    const f32 sx = wk->facing ? 1.0f : -1.0f;
    // x and y come from separate draws, so 8 rows each give 64 pairings. Only x is mirrored by
    // facing.
    const f32* a = x[Rnd() & 7];
    wk->spd[0] = sx * a[0] * XU;
    wk->acc[0] = sx * a[1] * XU;
    const f32* b = y[Rnd() & 7];
    wk->spd[1] = b[0] * YU;
    wk->acc[1] = b[1] * YU;
}
static void bat_init(Work* wk)
{
    const Work* body = chr_link_get(&chr_lw<SuperWords>(wk)->body);
    if (!body) {
        chr_obj_end(wk);
        return;
    }
    copy_set(wk, 11);
    wk->routine_no[2] = 0;
    wk->pos[0] = body->pos[0] + (Rnd() & 31) * XU;
    // Scatters the bat from 0 to 51.7 right of the body, whichever way it faces, and from 0 to
    // 32.1 above it.
    wk->pos[1] = body->pos[1] + (Rnd() & 15) * YU;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 4.0f * YU;
    wk->acc[1] = 0.125f * YU;
    wk->timer = 10;
    chr_arm(wk, (sys_work.frame_cnt & 3) ? PL35_ATCK_BAT + 1 : PL35_ATCK_BAT);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const u8 r = Rnd() & 15;
    wk->param3 = shl35_02_no_tbl[r];
    pl_char_set(wk, PL35_SET_APPEAR, shl35_02_anim_tbl[r]);
}
// A small sequence in routine_no[2]: pick a climb, fly it until the vertical speed turns negative,
// pick a turn, then fly that until bat_move ends the bat.
static void bat_mv(Work* wk)
{
    switch (wk->routine_no[2]) {
    case 0:
        pick(wk, climb_x_tbl, climb_y_tbl);
        wk->routine_no[2] = 1;
        return;
    case 1:
        chr_motion(wk);
        if (wk->spd[1] < 0.0f) wk->routine_no[2] = 2;
        return;
    case 2:
        pick(wk, turn_x_tbl, turn_y_tbl);
        wk->routine_no[2] = 3;
        return;
    default:
        chr_motion(wk);
        return;
    }
}
static void bat_pattern(Work* wk)
{
    switch (wk->param3) {
    case 0:
        // This extra step comes on top of the one in bat_mv, so pattern 0 runs through its climb
        // and turn at twice the pace of pattern 1.
        chr_motion(wk);
        bat_mv(wk);
        return;
    case 1:
        bat_mv(wk);
        return;
    default:
        if (wk->routine_no[2] == 0) {
            wk->routine_no[2] = 1;
            wk->dir = Rnd() & 31;
        }
        dir_spd_move(wk, 400);
        // One step of 32 a frame closes a circle in 32 frames, from the random heading drawn on
        // the first call.
        wk->dir = (wk->dir + 1) & 31;
        return;
    }
}
static void bat_move(Work* wk)
{
    const Work* body = chr_link_get(&chr_lw<SuperWords>(wk)->body);
    switch (wk->routine_no[1]) {
    case 0:
        // Flickers for nine calls without moving or hitting; the tenth falls through and flies at
        // once.
        if (--wk->timer > 0) {
            wk->disp_on = (sys_work.frame_cnt & 1) ? 0 : 1;
            return;
        }
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        [[fallthrough]];
    case 1: {
        if (moving(body) && !super_over(wk)) {
            bat_pattern(wk);
            if ((sys_work.frame_cnt & 31) == 0)
                chr_arm(wk, (Rnd() & 3) ? PL35_ATCK_BAT + 1 : PL35_ATCK_BAT);
            pl_char_move(wk);
            const PlayerWork* p = player_of(wk);
            const PlayerWork* v = p ? p->opp.get() : nullptr;
            // No hit is placed while the opponent's catch_cnt is nonzero; with no opponent it
            // still is.
            if (!v || !v->catch_cnt) hit_work_set(wk);
            return;
        }
        wk->routine_no[1] = 2;
        // The bat stays hidden for three more calls, then ends.
        wk->timer = 3;
        return;
    }
    default:
        wk->disp_on = 0;
        if (--wk->timer <= 0) chr_obj_end(wk);
        return;
    }
}

/* ---- the blast ---- */
static void blast_init(Work* wk)
{
    const Work* body = chr_link_get(&chr_lw<SuperWords>(wk)->body);
    if (!body) {
        chr_obj_end(wk);
        return;
    }
    copy_set(wk, 11);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = body->pos[0];
    wk->pos[1] = body->pos[1];
    wk->scale[1] = 2.4f;
    pl_se_req(wk, 76);
    chr_arm(wk, PL35_ATCK_BLAST);
    pl_char_set(wk, PL35_SET_SPEC, PL35_SP_BLAST);
}
static void blast_move(Work* wk)
{
    // The blast has no timer of its own: it goes when the body's 32 calls are up.
    if (!moving(chr_link_get(&chr_lw<SuperWords>(wk)->body))) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

static WorkFn* const shl35_02_init_jmp[] = {drop_init, side_init, bat_init, blast_init};
static WorkFn* const shl35_02_move_jmp[] = {drop_move, side_move, bat_move, blast_move};

static void shl35_02_init(Work* wk)
{
    CHR_PICK(shl35_02_init_jmp, wk->param, chr_obj_end)(wk);
}
static void shl35_02_move(Work* wk)
{
    // A true result means this record is done for the frame, so nothing below may touch it.
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (!player_of(wk)) {
        chr_obj_end(wk);
        return;
    }
    /* A follower whose body is gone goes with it. */
    if ((wk->param == K_BAT || wk->param == K_BLAST) &&
        !chr_link_get(&chr_lw<SuperWords>(wk)->body)) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(shl35_02_move_jmp, wk->param, chr_obj_end)(wk);
}
static WorkFn* const shl35_02_jmp[] = {shl35_02_init, shl35_02_move};

void shl35_02_main(Work* wk)
{
    CHR_PICK(shl35_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl35 */
} /* namespace GAME_NS */
