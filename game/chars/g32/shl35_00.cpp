/* Character 0x35's heart-beam rain: objects that fall from the top of the screen in front of
   the fighter and burst on its floor. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl35 {
// Design units to stored units, x and y: 32 units of height become 68.57.
static constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;

/* Design units, x toward the facing side. */
static const s16 shl35_00_x_tbl[16] = {-192, -160, -128, -96, -64, -48, -32, -16,
                                       48,   32,   24,   16,  112, 96,  80,  64};
// Each row is x speed, x acceleration, y speed, y acceleration. The y values are negative because
// height grows upward.
static const f32 shl35_00_spd_tbl[8][4] = {
    {9.0f, 0.0f, -12.0f, -0.75f}, {3.0f, 0.0f, -4.5f, -0.25f},  {2.5f, 0.0f, -4.0f, -0.25f},
    {2.5f, 0.0f, -4.5f, -0.25f},  {2.0f, 0.0f, -3.0f, -0.25f},  {2.0f, 0.0f, -2.5f, -0.25f},
    {1.5f, 0.0f, -2.0f, -0.25f},  {6.0f, 0.0f, -9.0f, -0.5625f}};

// The init works out x and y afresh from the owner and the screen top, so this copy matters there
// only for pos[2].
Work* shl35_00_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl35_00_main, OBJ_RAIN, 0);
    if (!wk) return nullptr;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    return wk;
}

static void shl35_00_init(Work* wk)
{
    Work* o = wk->owner;
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = 0;
    o->param2 = 1;
    // One random number picks both place and speed, so places n and n + 8 share speed row n. For r
    // = 27, place 11 gives 16 units ahead (26.67 stored) and row 3 gives a fall of -4.5 (-9.64
    // stored).
    const u8 r = Rnd();
    const f32 sx = o->facing ? 1.0f : -1.0f;
    wk->pos[0] = o->pos[0] + sx * shl35_00_x_tbl[r & 15] * XU;
    wk->pos[1] = scr_work.top + 32.0f * YU;
    const f32* s = shl35_00_spd_tbl[r & 7];
    wk->spd[0] = sx * s[0] * XU;
    wk->acc[0] = sx * s[1] * XU;
    wk->spd[1] = s[2] * YU;
    wk->acc[1] = s[3] * YU;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL35_ATCK_RAIN);
    pl_char_set(wk, PL35_SET_HYPER, PL35_HY_RAIN);
}

static void shl35_00_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const PlayerWork* o = chr_owner(wk);
    const f32 floor = o ? o->floor_y : 0.0f;
    // Motion comes before the floor test, so a drop that passes the floor bursts in the same
    // frame, without reaching hit_work_set. Exactly on the floor it goes on for another frame. The
    // hit flags are not read here, so a touch does not start the burst.
    chr_motion(wk);
    if (wk->pos[1] < floor) {
        // Set before the copy below, so the burst sits on the floor line.
        wk->pos[1] = floor;
        const f32 at[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
        burst_set(wk->owner, at, 1, 8);
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}
static WorkFn* const shl35_00_jmp[] = {shl35_00_init, shl35_00_move};

void shl35_00_main(Work* wk)
{
    CHR_PICK(shl35_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl35 */
} /* namespace GAME_NS */
