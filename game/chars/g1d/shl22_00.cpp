/* Character 0x22's shots, one file of eight variants: the ground and air shots of each mode,
   the win pose's two props (one harmless, one thrown at the opponent), the stationary beam's
   driver on list 2 (it runs through the hyper's freeze) and the sparks it sends. Every record
   runs init, move, end, free by routine byte 0; the move's own phase is routine byte 1. The
   shots cannot be struck (body class 0). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl22.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl22 {
/* A shot's flight by strength: speed x, acceleration x, speed y, acceleration y, forward and
   up positive. */
struct ShotSpd {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const ShotSpd shl22_00_hadou_spd_tbl[2] = {
    {1.6666666f, -0.10416666f, 2.142857f, -0.1339286f},
    {6.6666665f, -0.05208333f, 8.571428f, -0.06696428f},
};
static const ShotSpd shl22_00_jhadou_spd_tbl[2] = {
    {1.6666666f, -0.10416666f, -2.142857f, -0.1339286f},
    {8.333333f, -0.05208333f, -8.571428f, -0.06696428f},
};
static const ShotSpd shl22_00_fire_spd_tbl[4] = {
    {6.6666665f, 0.0f, 0.0f, 0.0f}, /* ground */
    {10.0f, 0.0f, 0.0f, 0.0f},
    {6.6666665f, 0.0f, -4.285714f, 0.0f}, /* air */
    {10.0f, 0.0f, -6.428571f, 0.0f},
};
/* Frames of flight: the normal shots' light and heavy, then the dark ones'. */
static const s16 shl22_00_time_tbl[4] = {10, 30, 30, 50};
/* The shots' animations: ground, air, dark ground, dark air. */
static const u8 shl22_00_char_tbl[4] = {PL22_EF_SHOT, PL22_EF_JSHOT, PL22_EF_FIRE, PL22_EF_JFIRE};
static const u8 shl22_00_end_tbl[4] = {PL22_EF_SHOT_END, PL22_EF_JSHOT_END, PL22_EF_FIRE_END,
                                       PL22_EF_JFIRE_END};
enum { DRIVER_CYCLES = 10 };

typedef void ShFn(Work* wk, PlayerWork* o);

Work* shl22_00_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl22_00_main, OBJ_SHOT, variant);
}

Work* shl22_00_set2(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 2, 0, shl22_00_main, OBJ_SHOT, variant);
}

Work* shl22_00_set_ex(PlayerWork* p, u8 variant, u8 sub)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl22_00_main, OBJ_SHOT, variant);
    if (wk) wk->param2 = sub;
    return wk;
}

/* The index of the shot tables: 0 ground, 1 air, 2 dark ground, 3 dark air. */
static u8 shot_kind(const Work* wk)
{
    switch (wk->param) {
    case SH_JSHOT:
        return 1;
    case SH_FIRE:
        return 2;
    case SH_JFIRE:
        return 3;
    default:
        return 0;
    }
}
static bool below(const Work* wk, const PlayerWork* o, f32 above)
{
    return o && wk->pos[1] < o->floor_y + above;
}

/* ---- the set-ups --------------------------------------------------------------------------- */

static void init_shot(Work* wk, PlayerWork* o)
{
    const u8 lv = chr_sw_lv(wk);
    const u8 k = shot_kind(wk);
    wk->sort_key = static_cast<s8>(255);
    wk->hit_class[0] = 2;
    wk->hit_class[1] = 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    const ShotSpd* s;
    switch (k) {
    case 0:
        s = &shl22_00_hadou_spd_tbl[lv];
        chr_arm(wk, static_cast<u8>(PL22_ATCK_HADOU + 2 * lv));
        break;
    case 1:
        s = &shl22_00_jhadou_spd_tbl[lv];
        chr_arm(wk, static_cast<u8>(PL22_ATCK_JHADOU + 2 * lv));
        break;
    case 2:
        s = &shl22_00_fire_spd_tbl[lv];
        wk->pos[0] += chr_obj_fwd(wk, 130.0f);
        wk->pos[1] += 117.85714f;
        chr_arm(wk, static_cast<u8>(PL22_ATCK_DHADOU + lv));
        break;
    default:
        s = &shl22_00_fire_spd_tbl[2 + lv];
        wk->pos[0] += chr_obj_fwd(wk, 115.0f);
        wk->pos[1] += 83.57143f;
        chr_arm(wk, static_cast<u8>(PL22_ATCK_DJHADOU + lv));
        break;
    }
    wk->spd[0] = chr_obj_fwd(wk, s->spd_x);
    wk->acc[0] = chr_obj_fwd(wk, s->acc_x);
    wk->spd[1] = s->spd_y;
    wk->acc[1] = s->acc_y;
    wk->timer = shl22_00_time_tbl[(k >= 2 ? 2 : 0) + lv];
    pl_char_set(wk, PL22_SET_EFFECT, shl22_00_char_tbl[k]);
}

/* The props: 118.33333 in front of the owner and 201.42856 up. */
static void prop_place(Work* wk, const PlayerWork* o)
{
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 118.33333f);
    wk->pos[1] = o->pos[1] + 201.42856f;
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL22_SET_WIN, PL22_WIN_PROP);
}
static void init_fall(Work* wk, PlayerWork* o)
{
    prop_place(wk, o);
    wk->spd[0] = chr_obj_fwd(wk, -2.5f);
    wk->spd[1] = 6.428571f;
    wk->acc[1] = -0.26785713f;
}
static void init_bounce(Work* wk, PlayerWork* o)
{
    wk->hit_class[0] = 0x40;
    wk->hit_class[1] = 0;
    chr_arm(wk, PL22_ATCK_WIN_PROP);
    prop_place(wk, o);
    wk->spd[1] = 12.857142f;
    wk->acc[1] = -0.53571427f;
    const PlayerWork* op = o->opp;
    wk->spd[0] = op ? (op->pos[0] - o->pos[0]) / 64.0f : 0.0f;
}

static void init_follow(Work* wk, PlayerWork* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->timer2 = DRIVER_CYCLES;
    wk->timer = 2;
    wk->sort_key = static_cast<s8>(248);
    pl_char_set(wk, PL22_SET_EFFECT, PL22_EF_DRIVER);
}

/* A spark from the owner's hands, scattered back along its way by the game's random numbers
   (x, then y); the last one of a driver hits harder. */
static void init_spark(Work* wk, PlayerWork* o)
{
    wk->sort_key = static_cast<s8>(255);
    wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
    wk->spd[1] = 13.333333f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->pos[0] =
        o->pos[0] + chr_obj_fwd(wk, 153.33333f - static_cast<f32>(Rnd() & 63) * 1.6666666f);
    wk->pos[1] = o->pos[1] + static_cast<f32>(132 - (Rnd() & 63)) * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->hit_class[0] = 2;
    wk->hit_class[1] = 0;
    chr_arm(wk, wk->param2 == 1 ? PL22_ATCK_SPARK_LAST : PL22_ATCK_SHINKUU);
    pl_voice_req(wk, 30);
    pl_char_set(wk, PL22_SET_EFFECT, PL22_EF_SPARK);
}

static ShFn* const shl22_00_init_jmp[SH_VARIANTS] = {
    init_shot,   /* 0 */
    init_shot,   /* 1 */
    init_fall,   /* 2 */
    init_bounce, /* 3 */
    init_follow, /* 4 */
    init_spark,  /* 5 */
    init_shot,   /* 6 */
    init_shot,   /* 7 */
};

/* ---- the shots ----------------------------------------------------------------------------- */

/* A flying shot's frame: spent (slowed to a quarter, its end's animation) when it connected or
   was struck, when its time is out, or (the air shots) below the owner's floor. Registered
   for hits on every flying frame, the last one too. */
static void shot_fly(Work* wk, PlayerWork* o)
{
    chr_motion(wk);
    pl_char_move(wk);
    const u8 k = shot_kind(wk);
    const bool air = k == 1 || k == 3;
    if ((air && below(wk, o, 0.0f)) || wk->hit_flag || wk->struck || --wk->timer <= 0) {
        chr_motion_scale(wk, 0.25f, 0.25f, 0.25f);
        wk->routine_no[1] = 2;
        pl_char_set(wk, PL22_SET_EFFECT, shl22_00_end_tbl[k]);
    }
    hit_work_set(wk);
}
/* The normal shots start held on the owner until their flag (or their animation's end) lets
   them go; the ground one then starts 265.71426 higher and 133.33333 further forward. */
static void shot_start(Work* wk, PlayerWork* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    if (chr_wait_flag(wk, pl_char_move(wk))) {
        wk->routine_no[1] = 1;
        if (wk->param == SH_SHOT) {
            wk->pos[1] += 265.71426f;
            wk->pos[0] += chr_obj_fwd(wk, 133.33333f);
        }
    }
    hit_work_set(wk);
}
static void shot_end(Work* wk, PlayerWork*)
{
    chr_motion(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void move_shot(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case 0:
        shot_start(wk, o);
        return;
    case 1:
        shot_fly(wk, o);
        return;
    default:
        shot_end(wk, o);
        return;
    }
}
/* The dark shots fly from their first frame. */
static void move_fire(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == 0) wk->routine_no[1] = 1;
    if (wk->routine_no[1] == 1)
        shot_fly(wk, o);
    else
        shot_end(wk, o);
}

/* ---- the props ----------------------------------------------------------------------------- */

/* The fall to the floor and the rest there. */
static void prop_fall(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] >= 2) {
        pl_char_move(wk);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    if (!below(wk, o, 0.0f)) return;
    wk->routine_no[1] = 2;
    wk->pos[1] = o->floor_y;
    pl_char_set(wk, PL22_SET_WIN, PL22_WIN_PROP_REST);
}
/* Caught high and tossed a little, then the fall. */
static void move_fall(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_NO)) return;
    if (wk->routine_no[1] == 0) {
        chr_motion(wk);
        pl_char_move(wk);
        if (!below(wk, o, 182.14285f)) return;
        wk->routine_no[1] = 1;
        wk->pos[1] = o->floor_y + 182.14285f;
        wk->spd[0] *= 0.5f;
        wk->spd[1] = 2.142857f;
        return;
    }
    prop_fall(wk, o);
}
/* Thrown at the opponent, bouncing once off the floor. */
static void move_bounce(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_NO)) return;
    if (wk->routine_no[1] == 0) {
        chr_motion(wk);
        pl_char_move(wk);
        if (below(wk, o, 0.0f)) {
            wk->routine_no[1] = 1;
            wk->pos[1] = o->floor_y;
            wk->spd[0] *= 0.5f;
            wk->spd[1] = 2.142857f;
        }
    } else {
        prop_fall(wk, o);
    }
    hit_work_set(wk);
}

/* ---- the stationary beam's driver ------------------------------------------------------------
   It waits out its side's freeze, then plays ten cycles of its animation, a spark on each
   frame whose flag's bit 0 is set, blinking on bit 1; after the tenth it moves its owner's
   keep on. It belongs to the owner's beam alone: an owner that plays another animation, that
   left the beam's hyper or whose keep is over when the driver would move it on, gets none of
   its writes, and the driver ends. */
static bool owner_keeps(const PlayerWork* o)
{
    return o->act == ACT_HYPER && o->sp_no == SP_SHINKUU;
}
static void move_follow(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_NO)) return;
    if (!owner_keeps(o)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->prio_bucket = o->prio_bucket;
    switch (wk->routine_no[1]) {
    case 0:
        wk->routine_no[1] = 1;
        return;
    case 1:
        pl_char_move(wk);
        if ((vs_sys_work.freeze >> (wk->side & 1)) & 1) return;
        wk->routine_no[1] = 2;
        pl_char_set(wk, PL22_SET_EFFECT, PL22_EF_DRIVER_RUN);
        return;
    default:
        if ((pl_char_move(wk) & 0x80) && --wk->timer2 <= 0) {
            if (o->routine_no[2] == 2) o->routine_no[2]++; /* the keep, moved on */
            chr_obj_end(wk);
            return;
        }
        if (wk->frame.flag & 1) {
            wk->frame.flag &= static_cast<u8>(~1);
            shl22_00_set_ex(o, SH_SPARK, static_cast<u8>(wk->timer2));
        }
        wk->disp_on = (wk->frame.flag & 2) ? 0 : 1;
        return;
    }
}

/* A spark flies up and ahead until it leaves the screen or connects. */
static void move_spark(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    if (wk->routine_no[1] == 0) {
        pl_char_move(wk);
        chr_motion(wk);
        if (!scr_in_x_ck(wk)) {
            chr_obj_end(wk);
            return;
        }
        if (wk->hit_flag) {
            wk->routine_no[1] = 1;
            pl_char_set(wk, PL22_SET_EFFECT, PL22_EF_SPARK_HIT);
        }
        hit_work_set(wk);
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

static ShFn* const shl22_00_move_jmp[SH_VARIANTS] = {
    move_shot,   /* 0 */
    move_shot,   /* 1 */
    move_fall,   /* 2 */
    move_bounce, /* 3 */
    move_follow, /* 4 */
    move_spark,  /* 5 */
    move_fire,   /* 6 */
    move_fire,   /* 7 */
};

static void shl22_00_gone(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
static void shl22_00_move(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK_DATA(shl22_00_move_jmp, wk->param, shl22_00_gone)(wk, o);
}
/* The skeleton's prologue, the owner's bucket, the variant's set-up, then its move at once. */
static void shl22_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = o->prio_bucket;
    CHR_PICK_DATA(shl22_00_init_jmp, wk->param, shl22_00_gone)(wk, o);
    if (wk->routine_no[0] == 1) shl22_00_move(wk, o);
}
static void shl22_00_free(Work* wk, PlayerWork*)
{
    chr_obj_free(wk);
}
static ShFn* const shl22_00_jmp[] = {
    shl22_00_init, /* 0 */
    shl22_00_move, /* 1 */
    shl22_00_gone, /* 2 */
    shl22_00_free, /* 3 */
};

/* An owner that is no fighter (a record the pool handed out again) ends the shot. */
void shl22_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(shl22_00_jmp, wk->routine_no[0], shl22_00_gone)(wk, o);
}
} /* namespace pl22 */
} /* namespace GAME_NS */
