/* Character 0x1C's companion: made by the charge glow at the player's set-up, it drops in,
   keeps to a spot behind the player (standing, walking, running, turning), looks hurt when
   the player takes a combo, cheers a charging buster, joins the hyper combos (flying into the
   player or jumping off the screen and coming back) and takes part in the win poses. It
   stands still while the other side freezes the fight and in its owner's snapback freeze. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cmath>
#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* The companion's and the figure's fade-in: (frames, row, set, rows, step). */
const ColRec pls1c_03_col[6] = {
    {4, 1, 19, 1, 1}, {4, 1, 18, 1, 1}, {4, 1, 17, 1, 1},
    {4, 1, 16, 1, 1}, {4, 1, 15, 1, 1}, {16, 1, 14, 1, 0},
};

// Kept in the work's own words through cw(); col holds the progress of the colour run that
// appear() plays on the owner.
struct CompWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 prev; /* the state it was in before the last change */
    /*0x05*/ u8 pad[3];
    /*0x08*/ ColWords col;
};
static_assert(sizeof(CompWords) == 16 && offsetof(CompWords, col) == 8);
static CompWords* cw(Work* wk)
{
    return chr_lw<CompWords>(wk);
}

// Values of routine_no[0]. Main tests for PH_MOVE straight after the init, in the same call, so a
// companion lives on only if the init has left it there; another value ends it.
enum { PH_INIT, PH_MOVE, PH_END };
/* By far x 2 + high: stand when near, walk when far. */
static const u16 pls1c_03_next_tbl[4] = {C_STAND, C_STAND, C_WALK, C_WALK};

constexpr f32 NEAR = 66.666664f, BEHIND = 48.0f * KX, WIN_RUN = 7.0833333f;

Work* pls1c_03_set(PlayerWork* p)
{
    if (chr_obj_find(4, pls1c_03_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 4, 0, pls1c_03_main, OBJ_PLS1C_03, 0);
}

static f32 behind(const Work* o, f32 d)
{
    // Facing non-zero looks towards greater x, so behind is the lesser x. With the owner at 200
    // and d 80 this gives 120 when facing is 1 and 280 when it is 0.
    return o->facing ? o->pos[0] - d : o->pos[0] + d;
}
static void face_x(Work* wk, f32 x)
{
    wk->facing = static_cast<s16>(x > wk->pos[0] ? 1 : 0);
}
static void stop(Work* wk)
{
    chr_speeds_clr(wk);
}
static bool in_win(const PlayerWork* o)
{
    return o->act == ACT_WIN;
}
static bool in_hyper(const PlayerWork* o)
{
    return o->routine_no[1] == 0 && o->act == ACT_HYPER;
}
static void anim(Work* wk, u8 no)
{
    pl_char_set(wk, PL1C_SET_FIG, no);
}
/* The state's animation, unless the state is entered again from itself. */
static void anim_new(Work* wk, u8 state, u8 no)
{
    // Standing or walking is decided anew every few frames and can end in the same state. go() has
    // put the state just left into prev, so a repeat finds them equal and the animation runs on
    // instead of starting over.
    if (cw(wk)->prev != state) anim(wk, no);
}
static bool play(Work* wk)
{
    return (pl_char_move(wk) & 0x80) != 0;
}
/* A phase that waits for its own frame's flag: the animation's end stands for it. */
static bool play_sig(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    return wk->frame.flag || (moved & 0x80);
}
static void go(Work* wk, u8 state)
{
    // prev must be saved before the state is overwritten. Clearing the step makes the new state's
    // set-up run, on the next frame unless the caller runs that state itself, as walk() does.
    cw(wk)->prev = wk->routine_no[2];
    wk->routine_no[2] = state;
    wk->routine_no[3] = 0;
}
static void hide(Work* wk)
{
    wk->be_flag = 0;
    wk->disp_on = 0;
}
static void show(Work* wk)
{
    wk->be_flag = 1;
    wk->disp_on = 1;
}
// Closes an eighth of the gap each frame: from 80 away it moves 10, then 8.75, and so on. It slows
// without a clear arrival, so join() leaves its glides by the mark or the signal and not by
// position.
static void toward(f32* v, f32 to)
{
    *v += (to - *v) * 0.125f;
}

/* The decision, whenever a state has run its course. */
u8 pls1c_03_next(Work* wk, const PlayerWork* o)
{
    // The tests run in order of priority and the first that fits wins. The side's bit is 1 for
    // side 0 and 2 for side 1.
    const u8 bit = static_cast<u8>(1u << (o->side & 1));
    const Local* l = local(const_cast<PlayerWork*>(o));
    if (o->team_pos != 0 || ((vs_sys_work.team_sides & bit) && vs_sys_work.state > 4))
        return C_LEAVE;
    if (l->hyper_mark)
        return l->hyper_mark == MARK_DRILL ? C_JOIN : l->hyper_mark == MARK_BEAT ? C_AWAY : C_JOIN2;
    if (!scr_in_x_ck(wk)) return C_RUN;
    if (o->dm_hits > 2) return C_DAMAGE;
    if (l->glow) return C_CHARGE;
    if (in_win(o)) {
        if (o->param == 6) return C_WIN_JOIN;
        if (o->param == 9) return C_T16;
        if (o->param == 5 || o->param == 7 || o->param == 8) return C_WIN;
    }
    if (o->vital <= 0) return C_DAMAGE;
    // Distance is taken from the spot behind the owner, not from the owner. At 70 from it far adds
    // 2 and the table gives C_WALK; at 50 the index is 0 or 1 and gives C_STAND.
    const bool far = std::fabs(behind(o, BEHIND) - wk->pos[0]) >= NEAR;
    const bool high = o->pos[1] - wk->pos[1] >= 102.85714f;
    return static_cast<u8>(pls1c_03_next_tbl[(far ? 2 : 0) + (high ? 1 : 0)]);
}
static void next(Work* wk, const PlayerWork* o)
{
    // count() lowers the timer before testing it, so 4 puts the decision on the fourth counted
    // frame. turn() and leave() do not count, so the 4 is still there for the stand that follows.
    wk->timer2 = 4;
    go(wk, pls1c_03_next(wk, o));
}
/* One frame of a state that counts its second timer down to the decision. */
static void count(Work* wk, const PlayerWork* o)
{
    if (--wk->timer2 <= 0) next(wk, o);
}

static void appear(Work* wk, PlayerWork* o)
{
    // The fall holds the animation as it was set, since pl_char_move is not called until the
    // landing. The owner's colour run then has to finish before the rest of the animation plays
    // and leads to standing.
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        wk->be_flag = 1;
        wk->pos[0] = behind(o, BEHIND);
        wk->pos[1] = o->floor_y + 548.5714f;
        stop(wk);
        wk->acc[1] = -0.8035714f;
        anim(wk, PL1C_FG_APPEAR);
        return;
    case 1:
        chr_motion_y(wk);
        if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
        wk->routine_no[3]++;
        wk->facing = o->facing;
        color_start(o, col_run(&cw(wk)->col), pls1c_03_col);
        color_move(o, col_run(&cw(wk)->col));
        pl_char_move(wk);
        return;
    case 2:
        if (!color_move(o, col_run(&cw(wk)->col))) wk->routine_no[3]++;
        return;
    default:
        if (play(wk)) go(wk, C_STAND);
        return;
    }
}

static void leave(Work* wk, PlayerWork*)
{
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        stop(wk);
        // The speed is set now, but nothing moves until the last step calls chr_motion_y, so the
        // leap starts at the animation's flag or end.
        wk->spd[1] = 17.142857f;
        anim(wk, PL1C_FG_LEAVE);
        [[fallthrough]];
    case 1:
        if (play_sig(wk)) wk->routine_no[3]++;
        return;
    default:
        chr_motion_y(wk);
        if (scr_in_y_ck(wk)) return;
        go(wk, C_HIDE);
        hide(wk);
        return;
    }
}

static void turn(Work* wk, PlayerWork*);
static void stand(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        stop(wk);
        // Looking away from the owner, it turns before it stands. The turn's first step runs in
        // this same frame, and the count for the stand is not used up.
        if (wk->facing != (o->pos[0] > wk->pos[0] ? 1 : 0)) {
            cw(wk)->prev = C_STAND;
            wk->routine_no[2] = C_TURN;
            turn(wk, o);
            return;
        }
        wk->routine_no[3] = 1;
        anim_new(wk, C_STAND, PL1C_FG_STAND);
    }
    pl_char_move(wk);
    count(wk, o);
}

static void run(Work* wk, PlayerWork* o);
static void walk(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        const f32 spot = behind(o, BEHIND);
        face_x(wk, spot);
        // Walking covers gaps up to 93.33333. At 80 from the spot it walks; at 100 it hands over,
        // and run() does its set-up in this same frame.
        if (std::fabs(spot - wk->pos[0]) >= 93.33333f) {
            go(wk, C_RUN);
            run(wk, o);
            return;
        }
        wk->routine_no[3] = 1;
        wk->spd[0] = chr_obj_fwd(wk, wk->facing == o->facing ? 5.8333333f : 5.0f);
        wk->acc[0] = 0.0f;
        anim_new(wk, C_WALK, PL1C_FG_WALK);
    }
    pl_char_move(wk);
    chr_motion_x(wk);
    count(wk, o);
}

static void run(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        face_x(wk, behind(o, BEHIND));
        wk->spd[0] = chr_obj_fwd(wk, 7.0833333f);
        wk->acc[0] = 0.0f;
        anim_new(wk, C_RUN, PL1C_FG_RUN);
        return;
    }
    pl_char_move(wk);
    chr_motion_x(wk);
    count(wk, o);
}

static void hide_wait(Work* wk, PlayerWork* o)
{
    if (!o->be_flag || o->team_pos != 0) return;
    go(wk, C_STAND);
    show(wk);
    wk->pos[0] = behind(o, BEHIND);
    wk->pos[1] = o->floor_y;
    anim(wk, PL1C_FG_STAND);
}

/* A pose facing someone, until the second timer's decision. */
static void pose(Work* wk, PlayerWork* o, u8 state, u8 no, f32 face_to)
{
    // Stopping and facing are repeated every frame, so the pose keeps turning to a target that
    // moves past; only the animation is tied to the entry.
    stop(wk);
    face_x(wk, face_to);
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        anim_new(wk, state, no);
    }
    pl_char_move(wk);
    count(wk, o);
}
static void t6(Work* wk, PlayerWork* o)
{
    pose(wk, o, C_T6, PL1C_FG_T6, o->pos[0]);
}
static void t7(Work* wk, PlayerWork* o)
{
    pose(wk, o, C_T7, PL1C_FG_T7, o->pos[0]);
}
static void charge(Work* wk, PlayerWork* o)
{
    const Work* foe = o->opp;
    pose(wk, o, C_CHARGE, PL1C_FG_CHARGE, foe ? foe->pos[0] : o->pos[0]);
}
static void damage(Work* wk, PlayerWork* o)
{
    pose(wk, o, C_DAMAGE, PL1C_FG_DAMAGE, o->pos[0]);
}

/* The win join: it runs at the owner, turning it about when it comes from behind, releases
   the owner 80 from it and stops 66.666664 from it. */
enum { WJ_INIT, WJ_RUN, WJ_NEAR, WJ_WAIT, WJ_LEAVE };
static bool reached(const Work* wk, const Work* o, f32 d)
{
    // The test goes by direction, so running past the mark counts as reaching it. With the owner
    // at 300 and d 80 it holds from 220 up for facing 1 and from 380 down for facing 0.
    return wk->facing ? wk->pos[0] >= o->pos[0] - d : wk->pos[0] <= o->pos[0] + d;
}
static void win_join(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] != WJ_INIT) wk->prio_bucket = o->prio_bucket;
    switch (wk->routine_no[3]) {
    case WJ_INIT:
        wk->routine_no[3] = WJ_RUN;
        wk->sort_key = static_cast<s8>(0xFF);
        face_x(wk, o->pos[0]);
        stop(wk);
        wk->spd[0] = chr_obj_fwd(wk, WIN_RUN);
        // Equal facing means it comes from the owner's back; this write to the owner's timer2 is
        // what asks for the owner's turn.
        if (wk->facing == o->facing) o->timer2 = 1;
        anim(wk, PL1C_FG_RUN);
        return;
    case WJ_RUN:
    case WJ_NEAR:
        pl_char_move(wk);
        chr_motion_x(wk);
        if (!in_win(o)) {
            wk->routine_no[3] = WJ_LEAVE;
            return;
        }
        if (wk->routine_no[3] == WJ_RUN) {
            if (!reached(wk, o, 80.0f)) return;
            wk->routine_no[3] = WJ_NEAR;
            o->timer = 0;
            return;
        }
        if (!reached(wk, o, NEAR)) return;
        // A step of about 7.08 can overshoot, so the position is set exactly. With the owner at
        // 300 and facing 1, a step from 230 to 237.08 is put back to 233.33.
        wk->pos[0] = wk->facing ? o->pos[0] - NEAR : o->pos[0] + NEAR;
        anim(wk, PL1C_FG_WIN_JOIN);
        wk->routine_no[3] = WJ_WAIT;
        return;
    case WJ_WAIT:
        if (!in_win(o)) {
            // The win was broken off, so it runs on and off the screen. The speed from WJ_INIT is
            // still set, because waiting calls no motion.
            anim(wk, PL1C_FG_RUN);
            wk->routine_no[3] = WJ_LEAVE;
            return;
        }
        if (o->frame.flag) {
            chr_obj_end(wk);
            wk->be_flag = 0;
            return;
        }
        pl_char_move(wk);
        if (wk->frame.flag) {
            wk->facing = o->facing;
            wk->pos[0] = o->pos[0];
        }
        return;
    default:
        pl_char_move(wk);
        chr_motion_x(wk);
        if (!scr_in_x_ck(wk)) chr_obj_end(wk);
        return;
    }
}

static void win(Work* wk, PlayerWork* o)
{
    if (!in_win(o)) {
        next(wk, o);
        return;
    }
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        stop(wk);
        face_x(wk, o->pos[0]);
        anim(wk, PL1C_FG_WIN);
        return;
    case 1:
        if (!play_sig(wk)) return;
        wk->routine_no[3]++;
        pls1c_00_set(wk, EF_BLINK_WIN);
        return;
    default:
        pl_char_move(wk);
        return;
    }
}

static void turn(Work* wk, PlayerWork*)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        stop(wk);
        wk->facing = static_cast<s16>(wk->facing ? 0 : 1);
        anim(wk, PL1C_FG_TURN);
        return;
    }
    if (!play(wk)) return;
    wk->routine_no[2] = C_STAND;
    wk->routine_no[3] = 0;
    cw(wk)->prev = C_TURN;
}

/* A hyper broken off (the owner hit or out of the hyper action) clears the mark. */
static void hyper_lost(PlayerWork* o, bool signal)
{
    // Both hyper states call this before their steps, which then see the cleared mark at once.
    // join() also has the signal raised, which brings a hidden ride out; away() waits on the mark
    // alone.
    if (in_hyper(o)) return;
    Local* l = local(o);
    l->hyper_mark = MARK_NONE;
    if (signal) l->signal = 1;
}

/* Into the hyper: it flies into the player, rides hidden and comes back to its spot. */
enum { J_INIT, J_FLY, J_RIDE, J_BACK };
static void join(Work* wk, PlayerWork* o)
{
    hyper_lost(o, true);
    const Local* l = local(o);
    // The mark says the hyper is still on and the signal steers the companion: set, it glides to
    // the owner; cleared, it hides and rides; set again, it comes out.
    switch (wk->routine_no[3]) {
    case J_INIT:
        wk->routine_no[3] = J_FLY;
        stop(wk);
        face_x(wk, o->pos[0]);
        anim(wk, PL1C_FG_STAND);
        return;
    case J_FLY:
        if (!l->hyper_mark) {
            wk->pos[1] = o->floor_y;
            next(wk, o);
            return;
        }
        if (l->signal) {
            toward(&wk->pos[0], o->pos[0]);
            toward(&wk->pos[1], o->pos[1]);
            return;
        }
        wk->routine_no[3] = J_RIDE;
        hide(wk);
        return;
    case J_RIDE:
        if (l->hyper_mark && !l->signal) return;
        wk->routine_no[3] = J_BACK;
        show(wk);
        wk->facing = o->facing;
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        wk->pos[2] = o->pos[2];
        return;
    default:
        if (!l->hyper_mark) {
            wk->pos[1] = o->floor_y;
            next(wk, o);
            return;
        }
        // The target uses the facing taken on coming out, so an owner that turns does not swing it
        // to the other side. With facing 1 and the owner at 300 it heads for 220.
        toward(&wk->pos[0], wk->facing ? o->pos[0] - 80.0f : o->pos[0] + 80.0f);
        toward(&wk->pos[1], o->floor_y);
        return;
    }
}

/* Away from the hyper: it jumps off the screen and falls back once the mark clears. */
enum { A_INIT, A_START, A_UP, A_WAIT, A_FALL, A_LAND };
static void away(Work* wk, PlayerWork* o)
{
    hyper_lost(o, false);
    switch (wk->routine_no[3]) {
    case A_INIT:
        wk->routine_no[3] = A_START;
        stop(wk);
        wk->spd[1] = 17.142857f;
        anim(wk, PL1C_FG_LEAVE);
        [[fallthrough]];
    case A_START:
        if (play_sig(wk)) wk->routine_no[3] = A_UP;
        return;
    case A_UP:
        chr_motion_y(wk);
        if (scr_in_y_ck(wk)) return;
        wk->routine_no[3] = A_WAIT;
        hide(wk);
        return;
    case A_WAIT:
        // The mark is waited on only here, so a hyper that ends early does not cut the jump short:
        // the companion goes up, hides and then falls back.
        if (local(o)->hyper_mark) return;
        wk->routine_no[3] = A_FALL;
        show(wk);
        wk->facing = o->facing;
        wk->pos[0] = behind(o, BEHIND);
        wk->pos[1] = scr_work.top + 34.285713f;
        stop(wk);
        wk->spd[1] = -17.142857f;
        wk->acc[1] = -0.8035714f;
        anim(wk, PL1C_FG_APPEAR);
        return;
    case A_FALL:
        chr_motion_y(wk);
        if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
        wk->routine_no[3] = A_LAND;
        pl_char_move(wk);
        return;
    default:
        if (play(wk)) next(wk, o);
        return;
    }
}

// Indexed by routine_no[2], so the order has to match the C_ state constants. join and win each
// fill two slots and serve two states.
static void (*const pls1c_03_move_jmp[C_STATES])(Work*, PlayerWork*) = {
    appear,    /*  0 */
    leave,     /*  1 */
    stand,     /*  2 */
    walk,      /*  3 */
    run,       /*  4 */
    hide_wait, /*  5 */
    t6,        /*  6 */
    t7,        /*  7 */
    win_join,  /*  8 */
    win,       /*  9 */
    charge,    /* 10 */
    turn,      /* 11 */
    join,      /* 12 */
    away,      /* 13 */
    join,      /* 14 */
    damage,    /* 15 */
    win,       /* 16 */
};

static void pls1c_03_init(Work* wk, PlayerWork* o)
{
    if (Sys->phase == 128) { /* the test mode shows none */
        wk->routine_no[0] = PH_END;
        return;
    }
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 24;
    wk->box_front = wk->box_back = 32;
    wk->prio_bucket = 12;
    anim(wk, PL1C_FG_STAND);
    pl_shadow_set(wk);
    wk->timer2 = 4;
    // With a team_pos other than 0 it skips the drop-in and starts hidden, until hide_wait() finds
    // the owner active with team_pos 0.
    if (o->team_pos != 0) {
        wk->routine_no[2] = C_HIDE;
        hide(wk);
    }
}

void pls1c_03_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) pls1c_03_init(wk, o);
    if (wk->routine_no[0] != PH_MOVE) {
        chr_obj_end(wk);
        return;
    }
    // The other side's bit: 2 for side 0, 1 for side 1. When it is set the state is not run at
    // all, so its timer, motion and animation keep still.
    const u8 opp = static_cast<u8>(1u << ((o->side ^ 1) & 1));
    if (vs_sys_work.freeze & opp) return;
    // A freeze of the owner's own side otherwise leaves the companion moving; the snapback stops
    // it too.
    if (vs_sys_work.freeze && o->act == ACT_HYPER && o->sp_no == SP_SNAPBACK) return;
    CHR_PICK(pls1c_03_move_jmp, wk->routine_no[2], stand)(wk, o);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
