/* Character 0x1B's one shot file: every object its moves make, by kind (variant byte 0). The
   energy shot flies until it connects, is struck or leaves the screen; the held beam re-arms
   on a schedule at its owner's hands, counting its hits in the owner's timer2, with its
   picture and its follower; the ball hits on cue of its own frames; the kick and ball
   pictures are drawn over the body, stepped to the overlay number the owner's frame names;
   and the star scene's leader makes five screen-fixed stars and seven or eight pieces, which
   live while it does. Each object on list 1 carries object id 0x1B00. The main routine
   refreshes the two file pointers, the object's words and its owner's character local area,
   before it dispatches. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1b.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "graphics/nlmath.h"

#include <cmath>

namespace GAME_NS {
namespace pl1b {
/* The object's own words: the kit's (the animation copy among them), then the leader a star
   or a piece belongs to. */
struct ShotWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink leader;
};
static_assert(sizeof(ShotWords) == 12 && offsetof(ShotWords, leader) == 4);

/* Set by the main routine before every dispatch: the running object's words, and its owner's
   character local area (null while the owner is another character). */
GAME_VAR static ShotWords* shl1b_00_lw;
GAME_VAR static Local* shl1b_00_local;

/* ---- tables ------------------------------------------------------------------------------ */

/* The energy shot's speed by attack strength. */
static const f32 shl1b_00_kikou_spd[2] = {6.666667f, 10.0f};
/* The frames before each further hit of the beam, by hit number. */
static const s16 shl1b_00_kikoushou_time[16] = {12, 12, 10, 10, 8, 8, 4, 4, 4, 4, 4, 4, 3, 3, 2, 2};
/* The kick picture's animation by picture number. */
static const u8 shl1b_00_kick_char[4] = {PL1B_PI_KICK, PL1B_PI_KICK + 1, PL1B_PI_KICK + 2,
                                         PL1B_PI_KICK + 3};
/* The five stars: their delays, animations and places (screen units, y down from the top). */
static const s16 shl1b_00_9_time[5] = {36, 46, 74, 84, 98};
static const u8 shl1b_00_9_char[5] = {PL1B_PI_STAR, PL1B_PI_STAR + 1, PL1B_PI_STAR + 2,
                                      PL1B_PI_STAR + 3, PL1B_PI_STAR + 4};
static const f32 shl1b_00_9_pos[5][2] = {
    {640.0f, 171.4286f},    {640.0f, 342.8571f},    {213.3333f, 137.1429f},
    {213.3333f, 274.2857f}, {213.3333f, 411.4286f},
};
/* The eight star pieces: delay, animation; their places. */
static const u8 shl1b_00_10_tbl[8][2] = {
    {17, PL1B_PI_PIECE + 2}, {19, PL1B_PI_PIECE + 2}, {21, PL1B_PI_PIECE + 2},
    {23, PL1B_PI_PIECE + 1}, {22, PL1B_PI_PIECE + 2}, {20, PL1B_PI_PIECE + 2},
    {18, PL1B_PI_PIECE + 1}, {24, PL1B_PI_PIECE},
};
static const f32 shl1b_00_10_pos[8][2] = {
    {640.0f, 68.57143f}, {693.3333f, 197.1429f}, {566.6666f, 308.5714f}, {466.6667f, 222.8571f},
    {340.0f, 312.8571f}, {260.0f, 351.4286f},    {160.0f, 480.0f},       {233.3333f, 338.5714f},
};

/* ---- creators ---------------------------------------------------------------------------- */

Work* shl1b_00_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1b_00_main, OBJ_SHOT, kind);
    if (wk) wk->param2 = arg;
    return wk;
}

Work* shl1b_00_set2(Work* maker, u8 kind, u8 count)
{
    Work* last = nullptr;
    for (u8 i = 0; i < count; i++) {
        Work* wk = chr_obj_set(maker->owner, maker, 1, 0, shl1b_00_main, OBJ_SHOT, kind);
        if (!wk) break;
        wk->param2 = i;
        chr_link_set(&chr_lw<ShotWords>(wk)->leader, maker);
        last = wk;
    }
    return last;
}

/* ---- shared steps ------------------------------------------------------------------------ */

/* The copy of the owner's animation the object compares with, taken at its first frame. */
static void anim_copy(Work* wk)
{
    shl1b_00_lw->k.set = wk->owner->anim_set;
    shl1b_00_lw->k.no = wk->owner->anim_no;
}
static void at_owner(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
}
static void obj_end(Work* wk)
{
    chr_obj_end(wk);
}
static void obj_free(Work* wk)
{
    chr_obj_free(wk);
}
/* Steps a picture's animation (a frame a step) until its overlay number is want: at most one
   pass through the animation. false when no frame of it carries the number. */
static bool pict_seek(Work* wk, u8 want)
{
    const u32 n = anim_frame_cnt(wk, wk->anim_set, wk->anim_no, false);
    for (u32 i = 0; i < n; i++) {
        if (static_cast<u8>(wk->frame.hold[1]) == want) return true;
        wk->frame.time = 1;
        pl_char_move(wk);
    }
    return static_cast<u8>(wk->frame.hold[1]) == want;
}
/* A place of the star scene: fixed on the screen, from its top left. */
static void screen_place(Work* wk, const f32* at)
{
    wk->pos[0] = scr_work.eye[0] + at[0] - 426.66666f;
    wk->pos[1] = scr_work.center_y + 274.2857f - at[1];
}

typedef void ObjFn(Work* wk);

/* ---- 0 the energy shot ------------------------------------------------------------------- */

static void kikou_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    chr_guard_set(wk, LOC_KIKOU_ON);
    anim_copy(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const PlayerWork* o = chr_owner(wk);
    chr_arm(wk, o && o->team_move == 3 ? PL1B_ATCK_KIKOU_VC : PL1B_ATCK_KIKOU);
    wk->box_front = wk->box_back = 32;
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 133.33333f);
    wk->pos[1] = wk->owner->pos[1] + 137.14285f;
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = chr_obj_fwd(wk, shl1b_00_kikou_spd[chr_sw_lv(wk)]);
    pl_char_set(wk, PL1B_SET_CMD, PL1B_CMD_KIKOU);
}
static void kikou_move(Work* wk)
{
    wk->disp_on = 1;
    if (chr_shot_hit_ck(wk, PL1B_SET_CMD, PL1B_CMD_KIKOU_HIT, SHOT_HIT_STOP)) return;
    wk->prio_bucket = 0;
    pl_char_move(wk);
    chr_motion(wk);
    hit_work_set(wk);
}
static void kikou_hit(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static ObjFn* const shl1b_00_kikou_jmp[] = {kikou_init, kikou_move, kikou_hit, obj_free};

/* ---- 1 the held beam ----------------------------------------------------------------------
   Armed at its start and again each time its timer runs out, the owner's timer2 counting the
   hits left; once they run out it plays its end at the owner while the owner holds the move.
   An owner that plays another animation sends it to that last phase too. */

/* Beyond 80 from the point 106.666664 in front of its owner the opponent is out of the beam's
   reach: the attack's flags 0x10 (not for the hit armed while one is left). */
static void beam_reach(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->timer2 == 1 || !o->opp) return;
    const f32 at = o->pos[0] + chr_fwd(o, 106.666664f);
    if (std::fabs(o->opp->pos[0] - at) > 80.0f)
        if (HitWork* h = hit_w(wk)) h->atck_flag = 0x10;
}
static void beam_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    if (shl1b_00_local) shl1b_00_local->kikoushou_on = 1;
    anim_copy(wk);
    wk->routine_no[3] = 0;
    wk->timer = 8;
    wk->owner->timer2 = 8;
    wk->hit_class[0] = 0x43;
    wk->hit_class[1] = 0x44;
    chr_arm(wk, PL1B_ATCK_BEAM);
    at_owner(wk);
    beam_reach(wk);
    pl_char_set(wk, PL1B_SET_CMD, PL1B_CMD_BEAM);
    hit_work_set(wk);
}
static void beam_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        wk->routine_no[0] = 2;
        return;
    }
    at_owner(wk);
    wk->struck = 0; /* opposing attacks do not stop it */
    if (--wk->timer < 0) {
        Work* o = wk->owner;
        wk->routine_no[3]++;
        wk->timer = CHR_ROW(shl1b_00_kikoushou_time, wk->routine_no[3]);
        chr_arm(wk, o->timer2 == 1 ? PL1B_ATCK_BEAM + 1 : PL1B_ATCK_BEAM);
        beam_reach(wk);
        if (--o->timer2 < 0) {
            wk->routine_no[0] = 2;
            if (shl1b_00_local) shl1b_00_local->kikoushou_on = 0;
            pl_char_set(wk, PL1B_SET_CMD, PL1B_CMD_BEAM_END);
        } else {
            pl_char_move(wk);
        }
    } else {
        pl_char_move(wk);
    }
    hit_work_set(wk);
}
static void beam_hold(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o && o->routine_no[1] == 0 && o->act == ACT_HYPER && o->sp_no == SP_KIKOUSHOU) {
        at_owner(wk);
        wk->prio_bucket = 0;
        if (!(pl_char_move(wk) & 0x80)) return;
    }
    chr_obj_end(wk);
}
static ObjFn* const shl1b_00_kikoushou_jmp[] = {beam_init, beam_move, beam_hold, obj_free};

/* ---- 2 the beam's picture: stepped a frame a game frame to the owner's overlay number --- */

static void beam_pict_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    wk->prio_bucket = 0;
    if (wk->frame.hold[1] == wk->owner->frame.hold[1]) return;
    wk->frame.time = 1;
    pl_char_move(wk);
}
static void beam_pict_init(Work* wk)
{
    chr_obj_init(wk);
    anim_copy(wk);
    pl_char_set(wk, PL1B_SET_PICT, PL1B_PI_BEAM);
    beam_pict_move(wk);
}
static ObjFn* const beam_pict_jmp[] = {beam_pict_init, beam_pict_move, obj_end, obj_free};

/* ---- 11 the beam's follower: at the owner while the beam lives ---------------------------- */

static void follow_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    at_owner(wk);
    anim_copy(wk);
    pl_char_set(wk, PL1B_SET_CMD, PL1B_CMD_FOLLOW);
}
static void follow_move(Work* wk)
{
    if (!chr_obj_same_anim(wk) || !shl1b_00_local || !shl1b_00_local->kikoushou_on) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    pl_char_move(wk);
}
static ObjFn* const follow_jmp[] = {follow_init, follow_move, obj_end, obj_free};

/* ---- 4 the kick picture ----------------------------------------------------------------
   Drawn while the owner's overlay number is 2 or more, on its frame that carries that number
   (bit 0 aside: the moves' own signal); hidden below 2 or when no frame carries it; ended by
   a number with bit 7 or another animation of the owner. */

static void kick_pict_move(Work* wk)
{
    const u8 n = static_cast<u8>(wk->owner->frame.hold[1]);
    if (!chr_obj_same_anim(wk) || (n & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    if (n < 2) {
        wk->disp_on = 0;
        return;
    }
    at_owner(wk);
    wk->disp_on = pict_seek(wk, n & 0xFE) ? 1 : 0;
}
static void kick_pict_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    anim_copy(wk);
    at_owner(wk);
    pl_char_set(wk, PL1B_SET_PICT, CHR_ROW(shl1b_00_kick_char, wk->param2));
    kick_pict_move(wk);
}
static ObjFn* const kick_pict_jmp[] = {kick_pict_init, kick_pict_move, obj_end, obj_free};

/* ---- 5 the ball's picture ----------------------------------------------------------------
   Stepped to the owner's overlay number until that number carries bit 7 (routine byte 1 then
   1), from then on playing by itself; hidden on a frame when none of its frames carries the
   number. */

static void ball_pict_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    const u8 n = static_cast<u8>(wk->owner->frame.hold[1]);
    if (wk->routine_no[1] == 0 && !(n & 0x80)) {
        wk->disp_on = pict_seek(wk, n) ? 1 : 0;
        return;
    }
    wk->routine_no[1] = 1;
    wk->disp_on = 1;
    pl_char_move(wk);
}
static void ball_pict_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    anim_copy(wk);
    pl_char_set(wk, PL1B_SET_PICT, PL1B_PI_BALL);
    ball_pict_move(wk);
}
static ObjFn* const ball_pict_jmp[] = {ball_pict_init, ball_pict_move, obj_end, obj_free};

/* ---- 6 the ball --------------------------------------------------------------------------
   At the owner; the heavy one cannot be stopped and, after each clean hit, takes the attack
   its frame names. Its end tells the owner's move (routine byte 3 = 2). */

static void ball_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    anim_copy(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const PlayerWork* o = chr_owner(wk);
    u8 atck = chr_sw_lv(wk) ? PL1B_ATCK_BALL_H : PL1B_ATCK_BALL_PUNCH;
    if (o && o->act == ACT_HYPER && o->sp_no == SP_SNAPBACK) atck = PL1B_ATCK_SNAPBACK;
    chr_arm(wk, atck);
    at_owner(wk);
    pl_char_set(wk, PL1B_SET_CMD, PL1B_CMD_BALL);
}
static void ball_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    if (chr_sw_lv(wk)) {
        wk->struck = 0;
        if (wk->hit_flag && !(wk->hit_flag & 1)) chr_trigger_arm(wk, 0);
    }
    if (pl_char_move(wk) & 0x80) {
        wk->owner->routine_no[3] = 2;
        chr_obj_end(wk);
        return;
    }
    if (!wk->struck) hit_work_set(wk);
}
static ObjFn* const ball_jmp[] = {ball_init, ball_move, obj_end, obj_free};

/* ---- 8 the star scene's leader, 9 its stars, 10 its pieces --------------------------------
   The leader lives while its owner, the team's point, plays special move 11 as a hyper: a
   wait, then the stars and pieces and a count, then a hold while the opponent is held. Its
   timer is the scene's life: the stars and pieces end once it is 0 (or the leader is gone). */

static void leader_move(Work* wk)
{
    if (wk->timer) wk->timer--;
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[1] || o->act != ACT_HYPER || o->sp_no != SP_SHICHISEI || o->team_pos) {
        chr_obj_end(wk);
        return;
    }
    wk->timer = 2;
    switch (wk->routine_no[1]) {
    case 0: /* the wait */
        if (--wk->timer2 >= 0) return;
        wk->routine_no[1] = 1;
        wk->timer = 360;
        wk->timer2 = 138;
        shl1b_00_set2(wk, SHL_PIECE, (nlRand() & 7) ? 7 : 8);
        shl1b_00_set2(wk, SHL_STAR, 5);
        return;
    case 1: /* the count */
        if (--wk->timer2 > 0) return;
        wk->routine_no[1] = 2;
        wk->timer = 64;
        wk->timer2 = 64;
        return;
    default: { /* the hold */
        const PlayerWork* v = o->opp;
        if (v && v->routine_no[1] == 2 && v->throw_kind == 0 && --wk->timer2 >= 0) return;
        wk->timer = 0;
        chr_obj_end(wk);
        return;
    }
    }
}
static void leader_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->timer = 10;
    wk->timer2 = 16;
    leader_move(wk);
}
static ObjFn* const leader_jmp[] = {leader_init, leader_move, obj_end, obj_free};

/* The leader's scene goes on: its timer running and its owner the team's point. */
static bool scene_on(Work* wk)
{
    const Work* l = chr_link_get(&shl1b_00_lw->leader);
    const PlayerWork* o = chr_owner(wk);
    return l && l->timer && o && o->team_pos == 0;
}
/* The delay of a star or a piece: 1 once it has run out. */
static bool delay_out(Work* wk)
{
    if (wk->timer > 0) wk->timer--;
    return wk->timer <= 0;
}

static void star_move(Work* wk)
{
    if (!scene_on(wk)) {
        chr_obj_end(wk);
        return;
    }
    screen_place(wk, CHR_ROW(shl1b_00_9_pos, wk->param2));
    if (delay_out(wk)) wk->disp_on = 1;
}
static void star_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->facing = 0;
    wk->prio_bucket = 11;
    const u32 k = wk->param2;
    wk->timer = CHR_ROW(shl1b_00_9_time, k);
    screen_place(wk, CHR_ROW(shl1b_00_9_pos, k));
    pl_char_set(wk, PL1B_SET_PICT, CHR_ROW(shl1b_00_9_char, k));
}
static ObjFn* const star_jmp[] = {star_init, star_move, obj_end, obj_free};

static void piece_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!scene_on(wk) || o->routine_no[1]) {
        chr_obj_end(wk);
        return;
    }
    screen_place(wk, CHR_ROW(shl1b_00_10_pos, wk->param2));
    if (!delay_out(wk)) return;
    wk->disp_on = 1;
    pl_char_move(wk);
}
static void piece_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->facing = 0;
    wk->prio_bucket = 12;
    const u32 k = wk->param2;
    const u8* row = CHR_ROW(shl1b_00_10_tbl, k);
    wk->timer = row[0];
    screen_place(wk, CHR_ROW(shl1b_00_10_pos, k));
    pl_char_set(wk, PL1B_SET_PICT, row[1]);
}
static ObjFn* const piece_jmp[] = {piece_init, piece_move, obj_end, obj_free};

/* ---- the main routine -------------------------------------------------------------------- */

static void kind_none(Work* wk)
{
    chr_obj_end(wk);
}
#define SHL1B_KIND(name)                                                                           \
    static void name##_main(Work* wk)                                                              \
    {                                                                                              \
        CHR_PICK(name##_jmp, wk->routine_no[0], obj_end)(wk);                                      \
    }
static void kikou_main(Work* wk)
{
    CHR_PICK(shl1b_00_kikou_jmp, wk->routine_no[0], obj_end)(wk);
}
static void beam_main(Work* wk)
{
    CHR_PICK(shl1b_00_kikoushou_jmp, wk->routine_no[0], obj_end)(wk);
}
SHL1B_KIND(beam_pict)
SHL1B_KIND(kick_pict)
SHL1B_KIND(ball_pict)
SHL1B_KIND(ball)
SHL1B_KIND(leader)
SHL1B_KIND(star)
SHL1B_KIND(piece)
SHL1B_KIND(follow)
#undef SHL1B_KIND

/* By kind; kinds 3 and 7 are never made. */
static ObjFn* const shl1b_00_jmp[SHL_KINDS] = {
    kikou_main,     /*  0 */
    beam_main,      /*  1 */
    beam_pict_main, /*  2 */
    kind_none,      /*  3 */
    kick_pict_main, /*  4 */
    ball_pict_main, /*  5 */
    ball_main,      /*  6 */
    kind_none,      /*  7 */
    leader_main,    /*  8 */
    star_main,      /*  9 */
    piece_main,     /* 10 */
    follow_main,    /* 11 */
};

void shl1b_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    shl1b_00_lw = chr_lw<ShotWords>(wk);
    shl1b_00_local = reinterpret_cast<Local*>(chr_owner_local(wk, 0));
    CHR_PICK(shl1b_00_jmp, wk->param, kind_none)(wk);
}
} /* namespace pl1b */
} /* namespace GAME_NS */
