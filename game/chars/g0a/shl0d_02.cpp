/* Character 0x0D's quake: a hidden emitter that drops a rock from the top of the screen every
   third frame while the fighter holds its hyper animation, sixteen in all, numbered 48 down
   to 3; each rock strikes as it falls and breaks on the floor into one shard, the first one
   with a voice. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0d.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl0d {
enum { PH_INIT, PH_MOVE };

static const u8 shl0d_02_rock_char[8] = {21, 22, 23, 24, 25, 26, 23, 25};
static const u8 shl0d_02_shard_char[8] = {28, 28, 29, 30, 28, 29, 30, 30};
/* The shards' throws, 1/256 design units, not mirrored. */
static const s16 shl0d_02_shard_spd[4][2] = {{256, 1536}, {-512, 1280}, {512, 1024}, {-256, 768}};

Work* shl0d_02_set(PlayerWork* p, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0d_02_main, OBJ_SHL0D_02, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    return wk;
}
/* A rock of the emitter or a shard of a rock; it takes its parent's place at its making. */
static Work* shl0d_02_part_set(Work* parent, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(parent->owner, nullptr, 1, 0, shl0d_02_main, OBJ_SHL0D_02, kind);
    if (!wk) return nullptr;
    wk->parent = parent;
    wk->param2 = variant;
    for (int i = 0; i < 3; i++) wk->pos[i] = parent->pos[i];
    return wk;
}

/* ---- kind 0, the emitter -------------------------------------------------------------------- */

static void quake_move(Work* wk, PlayerWork* o)
{
    if (o->anim_set != PL0D_SET_HYPER) {
        chr_obj_end(wk);
        return;
    }
    if (--wk->timer <= 0) {
        wk->timer = 3;
        shl0d_02_part_set(wk, SHL0D_02_ROCK, static_cast<u8>(wk->timer2));
    }
    if (--wk->timer2 <= 0) chr_obj_end(wk);
}
static void quake_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->timer = 1;
    wk->timer2 = 48;
    quake_move(wk, o);
}

/* ---- kind 1, the falling rock ---------------------------------------------------------------- */

static void rock_fall(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    chr_motion_y(wk);
    pl_char_move(wk);
    hit_work_set(wk);
    if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
    if ((wk->param2 & 15) == 0) pl_voice_req(wk, 30);
    shl0d_02_part_set(wk, SHL0D_02_SHARD, 0);
    chr_obj_end(wk);
}
static void rock_init(Work* wk, PlayerWork* o)
{
    const f32 x = wk->pos[0], z = wk->pos[2];
    chr_obj_init(wk);
    wk->sort_key = -1;
    chr_arm(wk, PL0D_ATCK_QUAKE_ROCK);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = x;
    wk->pos[2] = z;
    wk->pos[1] = scr_work.top;
    wk->pos[0] += static_cast<f32>(128 - (Rnd() & 0xFF)) * 1.6666666f;
    wk->pos[1] += static_cast<f32>(64 - (Rnd() & 0x7F)) * 2.142857f;
    wk->pos[0] += wk->facing ? 106.0f : -106.0f;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 12.857142f;
    wk->acc[1] = -1.3392856f;
    pl_char_set(wk, PL0D_SET_LAYER, shl0d_02_rock_char[Rnd() & 7]);
    rock_fall(wk, o);
}

/* ---- kind 2, the shard ----------------------------------------------------------------------- */

static void shard_fly(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    chr_motion(wk);
    pl_char_move(wk);
    if (wk->pos[1] <= o->floor_y) chr_obj_end(wk);
}
static void shard_init(Work* wk, PlayerWork* o)
{
    const f32 at[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
    chr_obj_init(wk);
    wk->sort_key = -2;
    for (int i = 0; i < 3; i++) wk->pos[i] = at[i];
    const s16* s = shl0d_02_shard_spd[Rnd() & 3];
    wk->spd[0] = static_cast<f32>(s[0]) * 1.6666666f / 256.0f;
    wk->spd[1] = static_cast<f32>(s[1]) * 2.142857f / 256.0f;
    wk->acc[0] = 0.0f;
    wk->acc[1] = -0.4017857f;
    pl_char_set(wk, PL0D_SET_LAYER, shl0d_02_shard_char[Rnd() & 7]);
    shard_fly(wk, o);
}

typedef void ShotFn(Work* wk, PlayerWork* o);
static ShotFn* const shl0d_02_init_jmp[3] = {quake_init, rock_init, shard_init};
static ShotFn* const shl0d_02_move_jmp[3] = {quake_move, rock_fall, shard_fly};

static void shot_end(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

void shl0d_02_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT)
        CHR_PICK(shl0d_02_init_jmp, wk->param, shot_end)(wk, o);
    else if (wk->routine_no[0] == PH_MOVE)
        CHR_PICK(shl0d_02_move_jmp, wk->param, shot_end)(wk, o);
    else
        chr_obj_end(wk);
}
} /* namespace pl0d */
} /* namespace GAME_NS */
