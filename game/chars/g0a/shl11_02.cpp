/* Character 0x11's projectiles: the grenade (kind 0), which waits in the player's hand for the
   throw's frame and explodes on the floor, on contact or by the punch button; the rockets of
   the volley (kind 1), which stop short of the screen's edge ahead and burst; and the tyrant's
   shot (kind 2), which strikes the player's own side to reach the tyrant. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl11.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl11 {
/* The shot's own words after the kit's. */
struct ShotWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ f32 target_x; /* a rocket's stop */
    /*0x8*/ s16 age;      /* the grenade's frames of flight */
    /*0xA*/ s16 trail;    /* frames to the next trail */
    /*0xC*/ u8 released;  /* the grenade's button was let go early (or a CPU threw it) */
    /*0xD*/ u8 pad[3];
};
static_assert(sizeof(ShotWords) == 16 && offsetof(ShotWords, target_x) == 4);
static ShotWords* sw(Work* wk)
{
    return chr_lw<ShotWords>(wk);
}
GAME_VAR static Cptr<Local> shl11_02_lw;

enum { PH_INIT, PH_MOVE };
enum { GR_SHOT, GR_FLY, GR_HIT };
enum { RK_FLY, RK_HIT };

Work* shl11_02_set(PlayerWork* p, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl11_02_main, OBJ_SHL11_02, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    return wk;
}

/* The rotation along the velocity. */
static void rot_set(Work* wk)
{
    s32 a = nlArcTan2(wk->spd[1], wk->spd[0]);
    a = wk->facing ? -a : a + 0x8000;
    wk->rot[2] = a & 0xFFFF;
}
static void trail(Work* wk, s16 reload, u8 kind)
{
    if (--sw(wk)->trail > 0) return;
    sw(wk)->trail = reload;
    pls11_00_set2(wk, kind, 0);
}

/* ---- the grenade ---------------------------------------------------------------------------- */
struct GrenadeRow {
    f32 x, ax, y, ay; /* the throw: forward, up */
    f32 ox, oy;       /* from the player: forward, up */
};
static const GrenadeRow shl11_02_a_tbl[2] = {
    {8.333333f, 0.0f, 6.428571f, -0.2678571f, 93.333328f, 192.85713f},
    {5.0f, 0.0f, 12.857143f, -0.5357143f, 26.666666f, 237.85713f},
};
static void grenade_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    sw(wk)->released = 0;
}
static void grenade_explode(Work* wk, PlayerWork* o)
{
    wk->routine_no[1] = GR_HIT;
    shl11_02_lw->grenade_done = 1;
    pl_se_req(wk, 73);
    chr_arm(wk, o->team_move == 3 ? PL11_ATCK_GRENADE_VC + 1 : PL11_ATCK_GRENADE + 1);
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_GRENADE + 1);
    hit_work_set(wk);
}
/* The grenade's button held by a human player. */
static bool grenade_held(const Work* wk, const PlayerWork* o)
{
    return (o->sw_now & (chr_sw_lv(const_cast<Work*>(wk)) ? 0x0100 : 0x0200)) != 0;
}
static void grenade_move(Work* wk, PlayerWork* o)
{
    ShotWords* s = sw(wk);
    switch (wk->routine_no[1]) {
    case GR_SHOT: {
        /* Leaves the hand at the throw's frame, the throw's end (the move waiting) standing
           for it; an interrupted throw takes it away. */
        if (chr_owner_ck(wk, OWNER_SET)) return;
        if (o->cpu) s->released = 1;
        if (!o->frame.flag && o->routine_no[2] < 2) return;
        wk->routine_no[1] = GR_FLY;
        wk->disp_on = 1;
        wk->prio_bucket = 11;
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
        chr_arm(wk, o->team_move == 3 ? PL11_ATCK_GRENADE_VC : PL11_ATCK_GRENADE);
        const GrenadeRow& r = CHR_ROW(shl11_02_a_tbl, chr_sw_lv(wk));
        wk->spd[0] = chr_obj_fwd(wk, r.x);
        wk->acc[0] = chr_obj_fwd(wk, r.ax);
        wk->spd[1] = r.y;
        wk->acc[1] = r.ay;
        rot_set(wk);
        wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, r.ox);
        wk->pos[1] = o->pos[1] + r.oy;
        wk->pos[2] = o->pos[2];
        s->age = 0;
        s->trail = 2;
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_GRENADE);
        return;
    }
    case GR_FLY: {
        pl_char_move(wk);
        chr_motion(wk);
        rot_set(wk);
        s->age++;
        trail(wk, 3, PLS11_TRAIL);
        bool go = wk->pos[1] <= o->floor_y || (wk->hit_flag & HIT_RES_HIT);
        if (!go) {
            if (s->released) {
                go = s->age > 28;
            } else if (grenade_held(wk, o)) {
                go = s->age > 59;
            } else if (s->age > 9) {
                go = true;
            } else {
                s->released = 1;
            }
        }
        if (go) {
            grenade_explode(wk, o);
            return;
        }
        hit_work_set(wk);
        return;
    }
    default:
        if (pl_char_move(wk) & 0x80) {
            chr_obj_end(wk);
            return;
        }
        hit_work_set(wk);
        return;
    }
}

/* ---- the rockets and the tyrant's shot ------------------------------------------------------- */
struct RocketRow {
    f32 x, y, stop, spd_y;
};
static const RocketRow shl11_02_tbl[4] = {
    {153.33333f, 184.28571f, 53.333332f, 1.0714285f},
    {163.33333f, 156.42857f, 66.666664f, -1.0714285f},
    {163.33333f, 180.0f, 66.666664f, 1.0714285f},
    {155.0f, 158.57143f, 53.333332f, -1.0714285f},
};
static bool last(const Work* wk)
{
    return (wk->param2 & SHL11_02_LAST) != 0;
}
static void rocket_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, last(wk) ? PL11_ATCK_ROCKET_LAST : PL11_ATCK_ROCKET);
    const RocketRow& r = CHR_ROW(shl11_02_tbl, wk->param2 & 3u);
    wk->spd[0] = chr_obj_fwd(wk, 15.0f);
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[1] = r.spd_y;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, r.x);
    wk->pos[1] = o->pos[1] + r.y;
    wk->pos[2] = o->pos[2];
    const f32 cx = (scr_work.left + scr_work.right) * 0.5f;
    sw(wk)->target_x = cx + chr_obj_fwd(wk, 320.0f - r.stop);
    rot_set(wk);
    sw(wk)->trail = 4;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_ROCKET);
}
static void rocket_move(Work* wk)
{
    if (wk->routine_no[1] != RK_FLY) {
        if (pl_char_move(wk) & 0x80) {
            chr_obj_end(wk);
            return;
        }
        hit_work_set(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    trail(wk, 4, PLS11_ROCKET_TRAIL);
    const f32 t = sw(wk)->target_x;
    const bool there = wk->facing ? wk->pos[0] >= t : wk->pos[0] <= t;
    if (!(wk->hit_flag & HIT_RES_HIT) && !there) {
        hit_work_set(wk);
        return;
    }
    wk->routine_no[1] = RK_HIT;
    chr_arm(wk, last(wk) ? PL11_ATCK_ROCKET_LAST + 1 : PL11_ATCK_ROCKET + 1);
    wk->disp_on = 0;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_GRENADE + 1);
    burst_set(wk, wk->pos, 1, 0xF9);
    pl_se_req(wk, 73);
}

static void tshot_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->side = static_cast<u8>(o->side ^ 1);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL11_ATCK_ROCKET);
    wk->box_front = wk->box_back = 0x30;
    wk->spd[0] = chr_obj_fwd(wk, 15.0f);
    wk->spd[1] = 1.0714285f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 153.33333f);
    wk->pos[1] = o->pos[1] + 184.28571f;
    wk->pos[2] = o->pos[2];
    rot_set(wk);
    sw(wk)->trail = 16;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_TYRANT_SHOT);
}
static void tshot_move(Work* wk)
{
    if (wk->routine_no[1] != RK_FLY) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    trail(wk, 12, PLS11_ROCKET_TRAIL);
    if (wk->hit_flag & HIT_RES_HIT) {
        wk->routine_no[1] = RK_HIT;
        burst_set(wk, wk->pos, 1, 0x179);
        return;
    }
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

void shl11_02_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    shl11_02_lw = local(o);
    const bool init = wk->routine_no[0] == PH_INIT;
    switch (wk->param) {
    case SHL11_02_GRENADE:
        init ? grenade_init(wk) : grenade_move(wk, o);
        return;
    case SHL11_02_ROCKET:
        init ? rocket_init(wk, o) : rocket_move(wk);
        return;
    case SHL11_02_TYRANT_SHOT:
        init ? tshot_init(wk, o) : tshot_move(wk);
        return;
    default:
        chr_index_fault("shl11_02_jmp", wk->param, 3, true);
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl11 */
} /* namespace GAME_NS */
