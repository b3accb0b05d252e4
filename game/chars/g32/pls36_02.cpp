/* Character 0x36's sparks: the bubble's trail, its pop and its burst, one, eight or nine
   sparks around it that drift and fade; while any lives the fighter's palette cycle goes on
   (glow_time kept at 4). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl36.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl36 {
/* The sparks' offsets from the shot, design units: kind 0, the others, kind 2. */
static const s16 pls36_02_pos0[1][2] = {{0, 0}};
static const s16 pls36_02_pos1[8][2] = {{0, -16},  {16, -8}, {16, 8}, {0, 16},
                                        {-16, -8}, {-16, 8}, {0, 0},  {0, 0}};
static const s16 pls36_02_pos2[9][2] = {{-21, -21}, {-21, 0},  {-21, 21}, {0, -21}, {0, 0},
                                        {0, 21},    {21, -21}, {21, 0},   {21, 21}};

/* Against the shot's travel. */
static f32 back(const Work* wk, f32 v)
{
    return wk->spd[0] > 0.0f ? -v : v;
}
static u8 rnd_anim()
{
    return (Rnd() & 3) == 0 ? PL36_SH_SPARK2 : PL36_SH_SPARK;
}

/* The set-up, at once from the shot that makes the spark (it may be gone by the next frame):
   its display state and speed, then the kind's own motion and time. Its owner is then the
   fighter. */
static void spark_init(Work* wk, Work* shot, PlayerWork* p)
{
    chr_obj_init(wk);
    wk->prio_bucket = 8;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    wk->spd[0] = shot->spd[0];
    const f32 xu = 5.0f / 3.0f, yu = 15.0f / 7.0f;
    switch (wk->param) {
    case 0:
        wk->spd[0] = back(wk, static_cast<f32>(Rnd() & 0xF0) / 256.0f * xu);
        wk->spd[1] = static_cast<f32>(static_cast<s32>(Rnd()) - 128) / 256.0f * yu;
        wk->timer = static_cast<s16>((Rnd() & 31) + 16);
        pl_char_set(wk, PL36_SET_SHOT, PL36_SH_SPARK2);
        break;
    case 2:
        wk->spd[0] = static_cast<f32>(((Rnd() & 0x3F) - 32) * 16) / 256.0f * xu;
        wk->spd[1] = static_cast<f32>(((Rnd() & 0x3F) - 32) * 16) / 256.0f * yu;
        wk->timer = static_cast<s16>((Rnd() & 31) + 8);
        pl_char_set(wk, PL36_SET_SHOT, rnd_anim());
        break;
    default:
        wk->spd[0] = back(wk, static_cast<f32>(Rnd() & 0x3F) / 256.0f * xu);
        wk->spd[1] = static_cast<f32>(((Rnd() & 0x3F) - 32) * 16) / 256.0f * yu;
        wk->timer = static_cast<s16>((Rnd() & 31) + 8);
        pl_char_set(wk, PL36_SET_SHOT, rnd_anim());
        break;
    }
    wk->owner = p;
    wk->parent = p;
}

Work* pls36_02_set(Work* parent, s32 kind)
{
    PlayerWork* p = parent ? chr_fighter(parent->owner) : nullptr;
    if (!p) return nullptr;
    const s16(*tbl)[2] = pls36_02_pos1;
    u32 n = 8;
    if (kind == 0) {
        tbl = pls36_02_pos0;
        n = 1;
    } else if (kind == 2) {
        tbl = pls36_02_pos2;
        n = 9;
    }
    Work* last = nullptr;
    for (u32 i = 0; i < n; i++) {
        Work* wk = chr_obj_set(parent, p, 3, 0, pls36_02_main, OBJ_SPARK, static_cast<u8>(kind));
        if (!wk) break;
        spark_init(wk, parent, p);
        wk->pos[0] = parent->pos[0] + tbl[i][0] * (5.0f / 3.0f);
        wk->pos[1] = parent->pos[1] + tbl[i][1] * (15.0f / 7.0f);
        wk->pos[2] = parent->pos[2];
        last = wk;
    }
    return last;
}

static void pls36_02_move(Work* wk)
{
    if (s32* g = local_word(wk->owner, LOCAL_GLOW_TIME)) *g = 4;
    pl_char_move(wk);
    move_pos_spd(wk);
    if (--wk->timer <= 0) chr_obj_end(wk);
}

void pls36_02_main(Work* wk)
{
    static WorkFn* const pls36_02_jmp[] = {pls36_02_move, pls36_02_move, chr_obj_end, chr_obj_free};
    CHR_PICK(pls36_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
