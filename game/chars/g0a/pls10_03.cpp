/* Character 0x10's companion group: a group of robots drawn as one object that keeps its place
   behind the character for the whole round, reacts to its moves and, in the two hypers, does
   the hitting (the king rush at double scale) or catches the robots sent (the lunch). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cmath>

namespace GAME_NS {
namespace pl10 {
// Runs one companion object for a member as a table of actions, with the phase in routine_no[0],
// the action in routine_no[2] and its step in routine_no[3]. group_set makes the object and leaves
// a link to it in the owner's Local; pls10_03_main then finds the owner each frame, does the
// set-up once and calls the current action. The actions pace their steps by the owner's act, sp_no
// and frame flag, and most hand over at their end to pls10_03_big, which picks the next one from
// the owner's state. A running action is changed through act_set, which restarts the step at 0.
enum { PH_INIT, PH_MOVE, PH_END, PH_FREE };
// The values index pls10_03_jmp_move, so the order here must match the order of that table.
enum {
    A_APPEAR,
    A_LEAVE,
    A_STAND,
    A_WALK,
    A_RUN,
    A_WAIT,
    A_CHANGE,
    A_ENTER,
    A_WIN,
    A_JUMP,
    A_CHOUHATSU,
    A_TURN,
    A_LOSE,
    A_SCENE,
    A_S14,
    A_LUNCH,
    A_DAMAGE,
    A_KING,
    A_CLAW,
};

/* The group's own words after the kit's: the action and step it left. */
struct GroupWords {     /* 32 bytes over lw */
    /*0x00*/ u8 kit[4]; /* ChrObjWords */
    /*0x04*/ s32 saved_act;
    /*0x08*/ s32 saved_step;
    /*0x0C*/ u8 rest[20];
};
// gw lays this struct over the whole of lw; with unequal sizes the cast could reach past its end.
static_assert(sizeof(GroupWords) == sizeof(Work::lw));
static GroupWords* gw(Work* wk)
{
    return reinterpret_cast<GroupWords*>(wk->lw);
}

// Indexed by 2 for far plus 1 for high. Both near entries stand and both far ones walk, so with
// these values the height does not change the choice.
static const u16 pls10_03_next_tbl[4] = {A_STAND, A_STAND, A_WALK, A_WALK};

static void pls10_03_main(Work* wk);

/* None made while the member's group lives. The link is written at the making, but not in
   phase 128, where the group ends at its set-up: then it leaves none. */
static Work* group_set(PlayerWork* p)
{
    if (group_get(p)) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 4, 0, pls10_03_main, OBJ_PLS10_03, 0);
    if (!wk || Sys->phase == 128) return wk;
    ChrLink k;
    chr_link_set(&k, wk);
    Local* l = local(p);
    l->group_ptr = k.wk;
    l->group_gen = k.gen;
    l->group_on = 1;
    return wk;
}

static f32 x_ofs(const Work* o, f32 d)
{
    // Facing 1 looks toward greater x, so a positive d lands behind o and a negative one in front;
    // d is in design units, scaled by KX.
    return o->facing ? o->pos[0] - d * KX : o->pos[0] + d * KX;
}
static f32 home(const Work* o)
{
    return x_ofs(o, 56.0f);
}
static void stop(Work* wk)
{
    // Only x and y are cleared. Index 2 of both arrays is left alone, since fly_to and close_in
    // keep their target there.
    wk->spd[0] = wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
}
static void face_owner(Work* wk, const Work* o)
{
    wk->facing = wk->pos[0] < o->pos[0];
}
static void anim(Work* wk, u8 no)
{
    pl_char_set(wk, PL10_SET_SHOT, no);
}
static bool ended(Work* wk)
{
    // Asking also steps the animation, so call it once a frame and not beside pl_char_move.
    return (pl_char_move(wk) & 0x80) != 0;
}
static bool owner_in(const PlayerWork* o, u8 act, u8 sp)
{
    return o->act == act && o->sp_no == sp;
}
static u8 owner_flag(const PlayerWork* o)
{
    return o->frame.flag;
}

static void act_set(Work* wk, s32 a)
{
    GroupWords* w = gw(wk);
    // The action left is kept so that stand, walk and run can tell a repeat of themselves and let
    // their animation play on. The new action's step 0 runs on the next frame.
    w->saved_act = wk->routine_no[2];
    w->saved_step = wk->routine_no[3];
    wk->routine_no[2] = static_cast<u8>(a);
    wk->routine_no[3] = 0;
}
/* The hypers call the group from most actions. */
static bool hyper_ck(Work* wk, const PlayerWork* o)
{
    if (owner_in(o, ACT_HYPER, SP_KING)) {
        act_set(wk, A_KING);
        return true;
    }
    if (owner_in(o, ACT_HYPER, SP_LUNCH)) {
        act_set(wk, A_LUNCH);
        return true;
    }
    return false;
}

/* The chooser, whenever an action has run its course. */
static void pls10_03_big(Work* wk, PlayerWork* o)
{
    // Stand, walk and run count this down after their step 0, so the next choice comes five frames
    // later: one of set-up, then 3, 2, 1, 0.
    wk->timer2 = 4;
    const u8 bit = static_cast<u8>(1u << (o->side & 1));
    s32 a;
    // The order is the priority. The hypers come first, so they keep the group even when the team
    // test below would send it away.
    if (owner_in(o, ACT_HYPER, SP_LUNCH)) {
        a = A_LUNCH;
    } else if (owner_in(o, ACT_HYPER, SP_KING)) {
        a = A_KING;
    } else if (!((o->team_pos == 0 || o->team_move != 0) &&
                 (!(vs_sys_work.team_sides & bit) || vs_sys_work.state < 5))) {
        // Reached when the owner is off position 0 with no team_move, or when its side's bit is
        // set in team_sides and state is 5 or more.
        a = A_LEAVE;
    } else if (o->act == ACT_CHANGE && o->change_step == 0) {
        a = A_CHANGE;
    } else if (!scr_in_x_ck(wk)) {
        a = A_RUN;
    } else if (o->dm_hits >= 3) {
        a = A_DAMAGE;
    } else if (owner_in(o, ACT_SPECIAL, SP_CHOUHATSU)) {
        a = A_CHOUHATSU;
    } else if (o->anim_set == 24 && o->anim_no == 3) {
        a = A_S14;
    } else if (local(o)->claw_cnt != 0) {
        a = A_CLAW;
    } else if (o->act == ACT_WIN) {
        static const s8 by_kind[11] = {A_WIN, A_LOSE, A_WIN,   A_LOSE,  A_LOSE, A_WIN,
                                       A_WIN, A_WIN,  A_SCENE, A_SCENE, A_SCENE};
        // A kind past the table keeps the present action and restarts it at step 0, as by_kind has
        // no entry for it.
        if (o->param > 10) {
            wk->routine_no[3] = 0;
            return;
        }
        a = by_kind[o->param];
    } else if (o->vital < 1) {
        a = A_LOSE;
    } else if (o->act == ACT_SJUMP_AIR && o->spd[1] > 17.142857f) {
        a = A_JUMP;
    } else {
        // With both on the floor, a group 70 from home gets entry 2 and walks, while one 50 from
        // home gets entry 0 and stands.
        const bool far = std::fabs(home(o) - wk->pos[0]) >= 66.666664f;
        const bool high = wk->pos[1] + 102.85714f <= o->pos[1];
        a = pls10_03_next_tbl[(far ? 2 : 0) + (high ? 1 : 0)];
    }
    // The same action chosen again also goes back to step 0, which is how walk and run aim anew at
    // the owner's present place.
    act_set(wk, a);
}

static void appear(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        wk->disp_on = 0;
        wk->be_flag = 0;
        anim(wk, 17);
        [[fallthrough]];
    case 1:
        if (o->routine_no[0] == 0 && o->anim_set == PL10_SET_APPEAR && owner_flag(o)) return;
        wk->routine_no[3]++;
        wk->disp_on = 1;
        wk->be_flag = 1;
        wk->prio_bucket = 0;
        // It comes out in front of the owner, turned the other way, and flies toward the owner's
        // back: with facing 1 it starts at +36.67 and moves at -3.33 a frame. The rise lasts 16
        // frames, 12.857142 over 0.8035714.
        wk->facing = !o->facing;
        wk->pos[0] = o->facing ? o->pos[0] + 36.666664f : o->pos[0] - 36.666664f;
        wk->spd[0] = o->facing ? -3.3333333f : 3.3333333f;
        wk->pos[1] = o->pos[1] + 64.28571f;
        wk->spd[1] = 12.857142f;
        wk->acc[1] = -0.8035714f;
        anim(wk, 17);
        return;
    case 2:
        pl_char_move(wk);
        chr_motion(wk);
        if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
        wk->routine_no[3]++;
        wk->prio_bucket = 12;
        stop(wk);
        anim(wk, 22);
        return;
    default:
        if (ended(wk)) act_set(wk, A_TURN);
        return;
    }
}

static void leave(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        wk->facing = !o->face;
        wk->spd[0] = wk->facing ? 10.0f : -10.0f;
        wk->acc[0] = 0.0f;
        anim(wk, o->vital < 1 ? 79 : 13);
    } else {
        pl_char_move(wk);
        chr_motion(wk);
        if (!scr_in_x_ck(wk)) {
            act_set(wk, A_WAIT);
            wk->be_flag = 0;
            wk->disp_on = 0;
            return;
        }
    }
    hyper_ck(wk, o);
}

static void stand(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        stop(wk);
        if (wk->facing != (wk->pos[0] < o->pos[0])) {
            act_set(wk, A_TURN);
            return;
        }
        // Drawn only on coming from another action; otherwise a group that goes on standing would
        // start a new animation at every choice.
        if (gw(wk)->saved_act != A_STAND) anim(wk, static_cast<u8>(Rnd() % 3));
        return;
    }
    pl_char_move(wk);
    if (--wk->timer2 <= 0) pls10_03_big(wk, o);
}

static void walk(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        // d is negative when home lies toward greater x. From 93.33 on the walk gives way to a
        // run, so it covers the band from the chooser's 66.67 up to there.
        const f32 d = wk->pos[0] - home(o);
        wk->facing = d < 0.0f;
        if (std::fabs(d) >= 93.33333f) {
            act_set(wk, A_RUN);
            return;
        }
        wk->spd[0] = chr_obj_fwd(wk, wk->facing == o->facing ? 6.6666665f : 5.0f);
        wk->acc[0] = 0.0f;
        if (gw(wk)->saved_act != A_WALK) anim(wk, 12);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    if (--wk->timer2 <= 0) pls10_03_big(wk, o);
}

static void run(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        wk->facing = wk->pos[0] < home(o);
        wk->spd[0] = chr_obj_fwd(wk, 7.9166665f);
        wk->acc[0] = 0.0f;
        if (gw(wk)->saved_act != A_RUN) anim(wk, 13);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    if (--wk->timer2 <= 0) pls10_03_big(wk, o);
}

/* In place beside the owner, in front of it. */
static void place(Work* wk, const PlayerWork* o)
{
    wk->be_flag = 1;
    wk->disp_on = 1;
    // 80 units behind the owner, by the same sign as x_ofs but without KX.
    wk->pos[0] = o->facing ? o->pos[0] - 80.0f : o->pos[0] + 80.0f;
    wk->pos[1] = o->floor_y;
    stop(wk);
    anim(wk, 0);
}

static void wait(Work* wk, PlayerWork* o)
{
    // Nothing happens until the owner itself is active; then position 0 leads to the entrance, and
    // a hyper under team_move 5 goes straight to its own action.
    if (!o->be_flag) return;
    if (o->team_pos == 0) {
        place(wk, o);
        act_set(wk, A_ENTER);
    } else if (o->act == ACT_HYPER && o->team_move == 5) {
        place(wk, o);
        if (o->sp_no == SP_KING) act_set(wk, A_KING);
        if (o->sp_no == SP_LUNCH) act_set(wk, A_LUNCH);
    }
}

static void change(Work* wk, PlayerWork* o)
{
    // The owner still holds position 0 and is past the first step of a change, so the group stays
    // and chooses again.
    if (o->team_pos == 0 && !(o->act == ACT_CHANGE && o->change_step == 0)) {
        pls10_03_big(wk, o);
        return;
    }
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        wk->facing = o->facing;
        anim(wk, 25);
        return;
    }
    if (ended(wk)) act_set(wk, A_LEAVE);
}

static void enter(Work* wk, PlayerWork* o)
{
    if (hyper_ck(wk, o)) return;
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        wk->timer = 30;
        wk->facing = o->facing;
        // An off-screen start is moved 80 units outside the edge it faces away from and given its
        // speed. On screen it keeps the zero speed that place left.
        if (!scr_in_x_ck(wk)) {
            wk->pos[0] = wk->facing ? scr_work.left - 80.0f : scr_work.right + 80.0f;
            wk->spd[0] = chr_obj_fwd(wk, 7.9166665f);
        }
        wk->acc[0] = 0.0f;
        wk->pos[1] = o->floor_y;
        anim(wk, 13);
        return;
    case 1:
        pl_char_move(wk);
        chr_motion(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[3]++;
        wk->timer = 300;
        return;
    case 2: {
        pl_char_move(wk);
        chr_motion(wk);
        const f32 h = home(o);
        // Passing home counts as arrival, since steps of 7.92 would seldom hit it exactly. The
        // timer comes first in the test below, so it counts on every frame.
        const bool past = wk->facing ? wk->pos[0] >= h : wk->pos[0] <= h;
        if (--wk->timer > 0 && !past) return;
        wk->routine_no[3]++;
        stop(wk);
        anim(wk, 26);
        return;
    }
    default:
        if (ended(wk)) pls10_03_big(wk, o);
        return;
    }
}

static void win(Work* wk, PlayerWork* o)
{
    if (o->act != ACT_WIN) {
        pls10_03_big(wk, o);
        return;
    }
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        wk->facing = o->facing;
        anim(wk, 27);
    }
    pl_char_move(wk);
}

/* The jump's animations by the owner's direction: 255, 0 and 1 as 3, 4 and 5. */
static u8 jump_no(const PlayerWork* o, u8 base)
{
    // The sum wraps in a u8, so 255 + 4 gives 3. Base 7 gives 6 to 8 for the fall and base 10
    // gives 9 to 11 for the landing.
    return static_cast<u8>(static_cast<u8>(o->jump_dir) + base);
}

static void jump(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        wk->facing = o->facing;
        anim(wk, jump_no(o, 4));
        return;
    case 1: {
        // A hyper may break in only before the take-off; once in the air the group has to land
        // first.
        if (hyper_ck(wk, o)) return;
        /* The animation's end stands for the flag, so that the group never waits out the
           round here. */
        const bool end = ended(wk);
        if (wk->frame.flag && !end) return;
        wk->routine_no[3]++;
        // Direction 0 is forward, 1 back and others straight up: with facing 1, direction 0 gives
        // -5, which is turned to +5.
        const f32 v = o->jump_dir == 0 ? -5.0f : o->jump_dir == 1 ? 5.0f : 0.0f;
        wk->spd[0] = wk->facing ? -v : v;
        wk->spd[1] = 34.285713f;
        wk->acc[1] = -0.8035714f;
        return;
    }
    case 2:
        chr_motion(wk);
        // The owner's speed, not the group's own, brings on the falling animation, so the change
        // follows the owner's jump.
        if (o->spd[1] <= 2.0f) {
            wk->routine_no[3]++;
            anim(wk, jump_no(o, 7));
        }
        pl_char_move(wk);
        return;
    case 3:
        chr_motion(wk);
        if (wk->spd[1] <= -19.285713f) wk->acc[1] = 0.0f;
        if (chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) {
            wk->routine_no[3]++;
            stop(wk);
            anim(wk, jump_no(o, 10));
        }
        pl_char_move(wk);
        return;
    default:
        if (ended(wk)) pls10_03_big(wk, o);
        return;
    }
}

/* A hop on a flagged frame (or the animation's end), back to the floor. */
static void hop_start(Work* wk)
{
    wk->spd[1] = 6.4285712f;
    wk->acc[1] = -0.8035714f;
}
static bool hop_land(Work* wk, const PlayerWork* o)
{
    chr_motion_y(wk);
    // Until it lands the animation is not stepped, so the pose of the take-off frame is held in
    // the air.
    if (!chr_obj_land(wk, o->floor_y)) return false;
    pl_char_move(wk);
    return true;
}

static void chouhatsu(Work* wk, PlayerWork* o)
{
    // The floor test lets a hop finish: in the air the action goes on even though the owner's move
    // is over.
    if (wk->pos[1] == o->floor_y && !owner_in(o, ACT_SPECIAL, SP_CHOUHATSU)) {
        pls10_03_big(wk, o);
        return;
    }
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        stop(wk);
        face_owner(wk, o);
        pl_voice_req(wk, 26);
        anim(wk, 15);
        return;
    case 1: {
        const bool end = ended(wk);
        if (!wk->frame.flag && !end) return;
        wk->routine_no[3]++;
        hop_start(wk);
        return;
    }
    default:
        // Back to step 1 and not 0, so the next hop makes no new voice request and does not
        // restart the animation.
        if (hop_land(wk, o)) wk->routine_no[3] = 1;
        return;
    }
}

static void turn(Work* wk, PlayerWork*)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        stop(wk);
        wk->facing = !wk->facing;
        anim(wk, 14);
        return;
    }
    if (ended(wk)) act_set(wk, A_STAND);
}

static void lose(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        stop(wk);
        face_owner(wk, o);
        anim(wk, 0);
        return;
    case 1:
        pl_char_move(wk);
        if (owner_flag(o)) return;
        wk->routine_no[3]++;
        anim(wk, 18);
        return;
    default:
        pl_char_move(wk);
        if (--wk->timer2 <= 0) pls10_03_big(wk, o);
        return;
    }
}

static void scene(Work* wk, PlayerWork* o)
{
    // Taken anew each frame, so the goal moves with the owner. No step here calls the chooser or
    // tests for a hyper.
    const f32 h = home(o);
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3] = std::fabs(h - wk->pos[0]) > 13.333333f ? 1 : 3;
        return;
    case 1:
        wk->routine_no[3]++;
        wk->facing = h > wk->pos[0];
        wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
        wk->acc[0] = 0.0f;
        anim(wk, 12);
        return;
    case 2: {
        pl_char_move(wk);
        chr_motion(wk);
        const bool there = wk->facing ? wk->pos[0] >= h : wk->pos[0] <= h;
        if (!there && !owner_flag(o)) return;
        wk->routine_no[3] = 3;
        wk->pos[0] = h;
        return;
    }
    case 3:
        wk->routine_no[3]++;
        stop(wk);
        wk->facing = o->facing;
        anim(wk, 0);
        return;
    case 4:
        pl_char_move(wk);
        if (o->act != ACT_WIN) return;
        if (std::fabs(h - wk->pos[0]) > 13.333333f) {
            wk->routine_no[3] = 1;
        } else if (owner_flag(o)) {
            wk->routine_no[3] = 5;
            anim(wk, 19);
        }
        return;
    case 5:
        if (!ended(wk)) return;
        wk->routine_no[3]++;
        // Written before the facing is flipped, so the old facing gives the sign: from facing 1 it
        // walks toward lesser x and then faces that way.
        wk->spd[0] = wk->facing ? -6.6666665f : 6.6666665f;
        wk->facing = !wk->facing;
        // One frame, so the first voice comes at once; the later ones are 60 to 91 frames apart.
        wk->timer = 1;
        anim(wk, 20);
        return;
    default: {
        pl_char_move(wk);
        if (--wk->timer <= 0) {
            wk->timer = static_cast<s16>((Rnd() & 31) + 60);
            pl_voice_req(wk, 26);
        }
        if (wk->routine_no[3] != 6) return;
        chr_motion(wk);
        const bool out = wk->facing ? wk->pos[0] >= scr_work.right - 46.666664f
                                    : wk->pos[0] <= scr_work.left + 46.666664f;
        if (!out) return;
        wk->routine_no[3]++;
        stop(wk);
        anim(wk, 21);
        return;
    }
    }
}

static void s14(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        wk->facing = o->facing;
        anim(wk, 33);
        return;
    }
    if (ended(wk)) pls10_03_big(wk, o);
}

/* The closing move of a hyper run: x and y by the rest over the frames left. */
static bool close_in(Work* wk)
{
    // Kept at 1 or more, so there is no division by zero. The step is the rest over the frames
    // left: 60 units in 20 frames moves 3, then 57 over 19 moves 3 again, and the last frame adds
    // the whole rest.
    const s32 t = wk->timer > 0 ? wk->timer : 1;
    wk->pos[0] += (wk->spd[2] - wk->pos[0]) / static_cast<f32>(t);
    wk->pos[1] += (wk->acc[2] - wk->pos[1]) / static_cast<f32>(t);
    return --wk->timer <= 0;
}

/* The flight to x on the owner's floor in t frames (close_in steps it), facing the way it
   flies. */
static void fly_to(Work* wk, PlayerWork* o, s16 t, f32 x)
{
    // This also moves the calling action on to its next step, so the caller must not advance it as
    // well.
    wk->routine_no[3]++;
    stop(wk);
    wk->timer = t;
    wk->spd[2] = x;
    wk->acc[2] = o->floor_y;
    wk->facing = wk->pos[0] < wk->spd[2];
    anim(wk, 13);
}

static void lunch(Work* wk, PlayerWork* o)
{
    const bool in = owner_in(o, ACT_HYPER, SP_LUNCH);
    switch (wk->routine_no[3]) {
    case 0:
        fly_to(wk, o, 20, scr_work.left + 320.0f);
        return;
    case 1:
        // In steps 1 and 2 a hyper that is over leads to damage; from step 3 on the action closes
        // with animation 66 instead.
        if (!in) {
            act_set(wk, A_DAMAGE);
            return;
        }
        if (close_in(wk)) {
            wk->routine_no[3]++;
            wk->facing = !o->facing;
            anim(wk, 64);
        }
        pl_char_move(wk);
        return;
    case 2:
        if (!in) {
            act_set(wk, A_DAMAGE);
            return;
        }
        pl_char_move(wk);
        if (local(o)->lunch_shot_cnt == 0) return;
        wk->routine_no[3]++;
        wk->timer2 = 0;
        anim(wk, 65);
        return;
    case 3:
        pl_char_move(wk);
        // timer2 was set to 0 on the way in, so the catch goes on while the count is above it and
        // the hyper lasts.
        if (in && local(o)->lunch_shot_cnt > wk->timer2) return;
        wk->routine_no[3]++;
        anim(wk, 66);
        return;
    default:
        // hyper_ck would not do here: with the owner still in the lunch it would start this action
        // over.
        if (owner_in(o, ACT_HYPER, SP_KING)) {
            act_set(wk, A_KING);
            return;
        }
        if (ended(wk)) pls10_03_big(wk, o);
        return;
    }
}

static void damage(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        stop(wk);
        wk->scale[0] = wk->scale[1] = 1.0f;
        face_owner(wk, o);
        anim(wk, 16);
        return;
    case 1:
        if (!ended(wk) || o->dm_hits >= 3) return;
        wk->routine_no[3]++;
        anim(wk, 70);
        return;
    default:
        if (ended(wk)) pls10_03_big(wk, o);
        return;
    }
}

static void king_arm(Work* wk, u8 atck)
{
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, atck);
}

static void king(Work* wk, PlayerWork* o)
{
    // Tested in steps 1, 2 and 5 only. Once the growing has begun it is carried through, and the
    // rush then sees whether the hyper is over.
    const bool in = owner_in(o, ACT_HYPER, SP_KING);
    switch (wk->routine_no[3]) {
    case 0:
        fly_to(wk, o, 40, x_ofs(o, -64.0f));
        return;
    case 1:
        if (!in) {
            act_set(wk, A_DAMAGE);
            return;
        }
        if (close_in(wk)) {
            wk->routine_no[3]++;
            anim(wk, 0);
        }
        pl_char_move(wk);
        return;
    case 2:
        if (!in) {
            act_set(wk, A_DAMAGE);
            return;
        }
        pl_char_move(wk);
        if (!owner_flag(o) || vs_sys_work.freeze) return;
        wk->routine_no[3]++;
        wk->facing = o->facing;
        king_arm(wk, 57);
        anim(wk, 67);
        return;
    case 3: {
        const bool end = ended(wk);
        if (wk->frame.flag || end) wk->routine_no[3]++;
        hit_work_set(wk);
        return;
    }
    case 4:
        // A thirty-second each frame, so 1 grows to 2 in 32 frames; the animation's end sets 2
        // whatever was reached.
        wk->scale[0] += 0.03125f;
        wk->scale[1] += 0.03125f;
        if (ended(wk)) {
            wk->routine_no[3]++;
            wk->timer = 0;
            wk->scale[0] = wk->scale[1] = 2.0f;
            wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
            wk->acc[0] = 0.0f;
            anim(wk, 68);
            king_arm(wk, 58);
        }
        hit_work_set(wk);
        return;
    case 5:
        chr_motion(wk);
        // chr_obj_fwd turns the x speed into a forward speed here, so one test serves both
        // facings. It ends the pick-up after a rebound, 22 frames from -2.5 to 6.67 at 0.41667 a
        // frame.
        if (chr_obj_fwd(wk, wk->spd[0]) > 6.6666665f) {
            wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
            wk->acc[0] = 0.0f;
        }
        pl_char_move(wk);
        if (!owner_flag(o) || !in) {
            wk->routine_no[3]++;
            stop(wk);
            anim(wk, 69);
            return;
        }
        // A contact throws it back only with the timer at 0. Contacts in the next ten frames are
        // passed over, and the attack is armed again when they run out; by then it moves forward
        // once more, -2.5 + 10 * 0.41667 = 1.67.
        if ((wk->hit_flag || wk->struck) && wk->timer == 0) {
            wk->timer = 10;
            wk->spd[0] = chr_obj_fwd(wk, -2.5f);
            wk->acc[0] = chr_obj_fwd(wk, 0.41666666f);
        } else if (wk->timer != 0 && --wk->timer == 0) {
            king_arm(wk, 58);
        }
        hit_work_set(wk);
        return;
    default:
        // A twenty-eighth each frame, so 28 frames from 2 back to 1; fmax stops it there if the
        // animation is longer.
        wk->scale[0] = std::fmax(1.0f, wk->scale[0] - 0.035714287f);
        wk->scale[1] = std::fmax(1.0f, wk->scale[1] - 0.035714287f);
        if (!ended(wk)) return;
        wk->scale[0] = wk->scale[1] = 1.0f;
        pls10_03_big(wk, o);
        return;
    }
}

static void claw(Work* wk, PlayerWork* o)
{
    // A reference, so each count is taken from the owner's own counter. A count of 3 gives three
    // hops: 2 are left at the start, then 1 and 0 at the landings, and the next landing finds 0
    // and chooses.
    s32& cnt = local(o)->claw_cnt;
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        if (cnt != 0) cnt--;
        stop(wk);
        face_owner(wk, o);
        anim(wk, 15);
        return;
    case 1: {
        const bool end = ended(wk);
        if (wk->frame.flag || end) {
            wk->routine_no[3]++;
            hop_start(wk);
        }
        // Tested last, so a hyper wins over a hop just started; fly_to clears the hop's speeds in
        // the hyper's step 0.
        hyper_ck(wk, o);
        return;
    }
    default:
        if (!hop_land(wk, o)) return;
        if (cnt == 0) {
            pls10_03_big(wk, o);
            return;
        }
        cnt--;
        wk->routine_no[3] = 1;
        return;
    }
}

static void (*const pls10_03_jmp_move[19])(Work*, PlayerWork*) = {
    appear,    leave, stand, walk,  run, wait,  change, enter, win,  jump,
    chouhatsu, turn,  lose,  scene, s14, lunch, damage, king,  claw,
};

static void group_init(Work* wk, PlayerWork* o)
{
    if (Sys->phase == 128) {
        // pls10_03_main tests the phase again after the set-up, so the object ends in this same
        // frame.
        wk->routine_no[0] = PH_END;
        return;
    }
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 24;
    wk->box_front = wk->box_back = 16;
    wk->prio_bucket = 12;
    wk->pos[0] = home(o);
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    anim(wk, 0);
    pl_shadow_set(wk);
    wk->timer2 = 4;
    // A member not at position 0 begins hidden in wait, which brings the group in later.
    if (o->team_pos != 0) {
        wk->routine_no[2] = A_WAIT;
        wk->be_flag = 0;
        wk->disp_on = 0;
    }
}

static void group_end(Work* wk, PlayerWork* o)
{
    // The link is cleared only if it names this object, so an ending object cannot switch off
    // another group's link.
    if (o && group_get(o) == wk) local(o)->group_on = 0;
    chr_obj_end(wk);
}

static void pls10_03_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) group_init(wk, o);
    if (wk->routine_no[0] != PH_MOVE) {
        group_end(wk, o);
        return;
    }
    // Side 0 gives 2 and side 1 gives 1, the bit of the other side. That freeze holds the group;
    // without it, a freeze does so only during the owner's snapback hyper.
    const u8 opp = static_cast<u8>(1u << ((o->side ^ 1) & 1));
    if (vs_sys_work.freeze & opp) return;
    if (vs_sys_work.freeze && owner_in(o, ACT_HYPER, SP_SNAPBACK)) return;
    CHR_PICK(pls10_03_jmp_move, wk->routine_no[2], wait)(wk, o);
}
} /* namespace pl10 */

Work* pls10_03_set(PlayerWork* p, s32)
{
    return pl10::group_set(p);
}
} /* namespace GAME_NS */
