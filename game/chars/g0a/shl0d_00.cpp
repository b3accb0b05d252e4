/* Character 0x0D's dive shots: the attack box riding on the diving fighter (one blow while it
   rises, attack 87 renewed after every hit pause as it falls, its own blow again from the
   impact until the bounce), the debris rocks thrown up at the impact, and the hidden emitter
   of the sparks on the diver. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0d.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0d {
enum { PH_INIT, PH_MOVE };
enum { BOX_RISE, BOX_FALL, BOX_LAND };
enum { ROCK_WAIT, ROCK_FLY };

/* The debris' throws, 1/256 design units: x speed, y speed, y acceleration. */
struct RockSpd {
    // Velocities and acceleration are per frame before scaling: rock_init multiplies x by
    // 1.6666666 and y by 2.142857, then divides by 256. In the first row, 640 against -32 means
    // about 20 frames of climbing, starting near 5.36 upward.
    s16 vx, vy, g;
};
// The count must stay 16, because rock_init picks a row with Rnd() & 15.
static const RockSpd shl0d_00_rock_spd[16] = {
    {-128, 640, -32}, {0, 256, -24},    {0, 256, -24},     {512, 768, -40},
    {768, 512, -32},  {-384, 640, -32}, {-1024, 512, -16}, {1024, 768, -48},
    {160, 640, -64},  {-448, 608, -56}, {128, 448, -40},   {640, 864, -56},
    {-896, 544, -48}, {-448, 704, -56}, {1024, 576, -32},  {0, 256, -16},
};
/* The box's attack by the dive's direction. */
static const u8 box_atck[3] = {PL0D_ATCK_CRUSH + 2, PL0D_ATCK_CRUSH + 3, PL0D_ATCK_CRUSH + 4};

Work* shl0d_00_set(PlayerWork* p, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0d_00_main, OBJ_SHL0D_00, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    return wk;
}

/* The dive's direction the owner chose. */
static u8 dive_d(const PlayerWork* o)
{
    return o->param;
}
/* Byte n of the owner's local area, 1 when the owner is no longer the character. */
static u8 owner_byte(Work* wk, u32 n)
{
    // A lost local area reads as 1, so the box's and emitter's tests of these bytes pass and the
    // objects wind down instead of waiting forever.
    const u8* b = chr_owner_local(wk, n);
    return b ? *b : 1;
}

/* ---- kind 0, the attack box ------------------------------------------------------------- */

static void box_move(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    if (o->anim_set != PL0D_SET_HYPER) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case BOX_RISE:
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        // timer2 latches the single blow: once hit_flag is seen, the pause count goes to the owner
        // and the box is no longer submitted in this phase.
        if (!wk->timer2) {
            hit_work_set(wk);
            if (wk->hit_flag) {
                o->catch_cnt = wk->catch_cnt;
                wk->timer2 = 1;
            }
        }
        // The phase ends on the first frame the owner is no more than 480 above its floor, which
        // can already be the frame box_init runs in.
        if (o->pos[1] > o->floor_y + 480.0f) return;
        chr_arm(wk, PL0D_ATCK_DIVE_BOX);
        wk->routine_no[1] = BOX_FALL;
        return;
    case BOX_FALL:
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        // The position is copied before this test, so the box keeps following the diver while the
        // pause count and the re-arming stand still.
        if (chr_slow_hold()) return;
        // The owner gets the count before it drops: from 3 it receives 3, 2, 1 on successive
        // frames, and the attack is armed again on the fourth.
        if (wk->catch_cnt) {
            o->catch_cnt = wk->catch_cnt;
            wk->catch_cnt--;
        } else {
            chr_arm(wk, PL0D_ATCK_DIVE_BOX);
            if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x40;
            hit_work_set(wk);
        }
        if (!owner_byte(wk, 1)) return;
        wk->routine_no[1] = BOX_LAND;
        chr_arm(wk, CHR_ROW(box_atck, dive_d(o)));
        return;
    default:
        // The position is no longer copied here, so the box stays where the impact left it.
        hit_work_set(wk);
        if (owner_byte(wk, 0)) chr_obj_end(wk);
        return;
    }
}

static void box_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->sort_key = 1;
    const u8 d = dive_d(o);
    chr_arm(wk, CHR_ROW(box_atck, d));
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    // A direction above 2 falls back to the first box animation.
    pl_char_set(wk, PL0D_SET_HYPER, PL0D_HY_BOX + (d < 3 ? d : 0));
    wk->timer2 = 0;
    box_move(wk, o);
}

/* ---- kind 1, the debris --------------------------------------------------------------------- */

static void rock_move(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    if (wk->routine_no[1] == ROCK_WAIT) {
        if (wk->timer) {
            wk->timer--;
            return;
        }
        wk->disp_on = 1;
        wk->timer = 60;
        wk->routine_no[1] = ROCK_FLY;
        return;
    }
    // Set to 60 on the frame the rock appears, the timer allows 59 frames of motion; the 60th ends
    // the rock.
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
}

static void rock_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    wk->disp_on = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    // The random term runs from -63 to 64 before scaling, so rocks scatter about 105 either side
    // of the owner.
    wk->pos[0] += static_cast<f32>(64 - (Rnd() & 0x7F)) * 1.6666666f;
    // r is kept because the default direction uses it again: r = 0 puts the rock about 137 up with
    // no shift, r = 127 about 135 down and 127 behind the owner.
    const s32 r = Rnd() & 0x7F;
    wk->pos[1] += static_cast<f32>(64 - r) * 2.142857f;
    switch (dive_d(o)) {
    case 0:
        wk->pos[0] += chr_fwd(o, 106.0f);
        break;
    case 1:
        wk->pos[0] -= chr_fwd(o, 106.0f);
        break;
    default:
        wk->pos[0] -= chr_fwd(o, static_cast<f32>(r));
        break;
    }
    const RockSpd& s = shl0d_00_rock_spd[Rnd() & 15];
    wk->spd[0] = static_cast<f32>(s.vx) * 1.6666666f / 256.0f;
    wk->spd[1] = static_cast<f32>(s.vy) * 2.142857f / 256.0f;
    wk->acc[0] = 0.0f;
    wk->acc[1] = static_cast<f32>(s.g) * 2.142857f / 256.0f;
    // The wait is 1 to 16, and the call below already uses one frame of it; staggered waits keep
    // the rocks from appearing all at once.
    wk->timer = static_cast<s16>((Rnd() & 15) + 1);
    pl_char_set(wk, PL0D_SET_LAYER, PL0D_LY_DEBRIS + (Rnd() & 7));
    rock_move(wk, o);
}

/* ---- kind 2, the spark emitter -------------------------------------------------------------- */

static void spark_move(Work* wk, PlayerWork* o)
{
    if (o->anim_set != PL0D_SET_HYPER || owner_byte(wk, 0)) {
        chr_obj_end(wk);
        return;
    }
    // Sparks come on every 16th call, the first from spark_init itself since it starts the timer
    // at 0.
    if ((wk->timer & 15) == 0) dm_ef2_set(o);
    wk->timer++;
}

static void spark_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->timer = 0;
    spark_move(wk, o);
}

typedef void ShotFn(Work* wk, PlayerWork* o);
// Both tables are indexed by the kind given to shl0d_00_set, so their order must match each other.
static ShotFn* const shl0d_00_init_jmp[3] = {box_init, rock_init, spark_init};
static ShotFn* const shl0d_00_move_jmp[3] = {box_move, rock_move, spark_move};

static void shot_end(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

// The owner is checked before dispatch, which lets the handlers use it without a null test.
void shl0d_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT)
        CHR_PICK(shl0d_00_init_jmp, wk->param, shot_end)(wk, o);
    else if (wk->routine_no[0] == PH_MOVE)
        CHR_PICK(shl0d_00_move_jmp, wk->param, shot_end)(wk, o);
    else
        chr_obj_end(wk);
}
} /* namespace pl0d */
} /* namespace GAME_NS */
