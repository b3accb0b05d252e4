/* Character 0x27's hadou shot: from the ground (variant 0) or the air (1), it flies until it
   leaves the screen, connects, is cancelled or runs out of time, then vanishes; the air shot
   also vanishes where it lands. While a ground shot lives the owner's local byte 2 is set and
   the hadou is refused. Every way out clears that byte (the air shot's too). Another
   character's row may give the shot no time to run out. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl27.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl27 {
const ChrShotRow shl27_00_tbl[4] = {
    {{-5, 0}, {-133, 113}, PL27_SP_SHOT, PL27_ATCK_HADOU},         /* 0 ground, light */
    {{-7, 0}, {-133, 113}, PL27_SP_SHOT + 1, PL27_ATCK_HADOU + 1}, /* 1 ground, heavy */
    {{-6, -4}, {-86, 102}, PL27_SP_JSHOT, PL27_ATCK_JHADOU},       /* 2 air, light */
    {{-10, -6}, {-86, 102}, PL27_SP_JSHOT + 1, PL27_ATCK_JHADOU},  /* 3 air, heavy */
};

Work* shl27_00_set(PlayerWork* p, u8 variant)
{
    return ryu_shot_set(p, variant, &ryu_row);
}

void shl27_00_main(Work* wk)
{
    ryu_shot_main(wk, &ryu_row);
}

Work* ryu_shot_set(PlayerWork* p, u8 variant, const RyuRow* r)
{
    return chr_obj_set(p, nullptr, 1, 0, r->shot_main, r->shot_id, variant);
}

/* The owner's shot flag cleared while the owner is still this character. */
static void shot_flag_clr(Work* wk)
{
    if (u8* b = chr_owner_local(wk, LOCAL_SHOT_ON)) *b = 0;
}
static void shot_stop(Work* wk)
{
    wk->spd[0] = wk->spd[1] = wk->spd[2] = 0.0f;
}
static void shot_vanish_set(Work* wk, const RyuRow* r, u8 no)
{
    wk->routine_no[1] = 1;
    pl_char_set(wk, r->set, no);
    shot_flag_clr(wk);
}
static void shot_out(Work* wk)
{
    wk->routine_no[0] = 2;
    shot_flag_clr(wk);
}

/* An owner that plays another animation before the shot's first frame: the shot ends
   unseen, never having set the flag. */
static void shot_init(Work* wk, const RyuRow* r)
{
    if (!chr_shot_start(wk, r->shot_tbl, r->set)) return;
    const u8 variant = wk->param ? 1 : 0;
    if (variant == 0) chr_guard_set(wk, LOCAL_SHOT_ON);
    wk->timer2 = r->shot_life[variant];
}

static void shot_fly(Work* wk, const RyuRow* r)
{
    const u8 life = r->shot_life[0] ? SHOT_FLY_LIFE : 0;
    chr_shot_fly(wk, r->set, r->shot_end_no, SHOT_FLY_STOP | SHOT_FLY_X | life);
}

/* The air shot: its landing vanishes it where it lies, registered for hits that frame unless
   it connected as well; a connection then only stops it again. */
static void shot_air_fly(Work* wk, const RyuRow* r)
{
    if (!scr_in_x_ck(wk)) {
        shot_out(wk);
        return;
    }
    if (r->shot_life[1] && --wk->timer2 <= 0) {
        chr_motion_scale(wk, 0.5f, 0.5f, 0.5f);
        shot_vanish_set(wk, r, r->jshot_end_no);
        return;
    }
    bool landed = false;
    const PlayerWork* o = chr_owner(wk);
    if (o && chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) {
        landed = true;
        shot_stop(wk);
        shot_vanish_set(wk, r, r->jshot_end_no);
    }
    if (wk->hit_flag || wk->struck) {
        wk->struck = 0;
        shot_stop(wk);
        if (!landed) shot_vanish_set(wk, r, r->jshot_end_no);
        return;
    }
    if (landed) {
        hit_work_set(wk);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}

static void shot_vanish(Work* wk, const RyuRow*)
{
    chr_motion(wk);
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}

typedef void ShotFn(Work* wk, const RyuRow* r);
static ShotFn* const shl27_00_move_jmp[] = {shot_fly, shot_vanish};
static ShotFn* const shl27_00_air_move_jmp[] = {shot_air_fly, shot_vanish};
static void shot_gone(Work* wk, const RyuRow*)
{
    chr_obj_end(wk);
}
static void shot_move(Work* wk, const RyuRow* r)
{
    wk->prio_bucket = 11;
    if (wk->param)
        CHR_PICK(shl27_00_air_move_jmp, wk->routine_no[1], shot_gone)(wk, r);
    else
        CHR_PICK(shl27_00_move_jmp, wk->routine_no[1], shot_gone)(wk, r);
}
static void shot_end(Work* wk, const RyuRow*)
{
    chr_obj_end(wk);
}
static void shot_free(Work* wk, const RyuRow*)
{
    chr_obj_free(wk);
}
static ShotFn* const shl27_00_jmp[] = {
    shot_init, /* 0 */
    shot_move, /* 1 */
    shot_end,  /* 2 */
    shot_free, /* 3 */
};

void ryu_shot_main(Work* wk, const RyuRow* r)
{
    CHR_PICK(shl27_00_jmp, wk->routine_no[0], shot_gone)(wk, r);
}
} /* namespace pl27 */
} /* namespace GAME_NS */
