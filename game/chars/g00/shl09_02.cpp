/* Character 0x09's falling ice block: it hangs ahead of and above the owner for 20 frames
   with 17 trail pieces converging on it, then falls with a shadow until it is struck (and
   breaks in the air) or lands (a quake, landing dust and the break); the break scatters
   eight shards and the block blinks out. The pieces and shards carry the hail's object id. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl09.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl09 {
/* A piece's own words: its block. */
struct PieceWords {        /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ ChrLink block;
};
static_assert(sizeof(PieceWords) == 12 && offsetof(PieceWords, block) == 4);

enum { BLOCK = 0, TRAIL = 1, SHARD = 2 };
enum { TRAILS = 17, SHARDS = 8, BLOCK_LIFE = 180, BLOCK_WAIT = 20, BLINK = 10 };
enum { PIECE_TRAIL_LIFE = 16, PIECE_SHARD_LIFE = 30 };
/* The block's phases (routine byte 1). */
enum { BLOCK_HANG, BLOCK_FALL, BLOCK_BLINK };

/* By trail piece: where it starts from the block, design units (x toward the owner's back).
   The seventeenth piece, which the table does not reach, starts where the sixteenth does. */
static const s16 shl09_02_trail_ofs[16][2] = {
    {-64, -48}, {-80, -40}, {-88, 48}, {56, -48}, {-56, 72}, {72, 56}, {64, 64}, {32, -72},
    {-48, 64},  {-40, -80}, {48, -88}, {-48, 56}, {72, -56}, {56, 72}, {48, 48}, {-72, -32},
};
/* By shard: where it starts from the block. */
static const s16 shl09_02_shard_ofs[SHARDS][2] = {
    {-30, -10}, {-20, 10}, {-18, -8}, {0, -10}, {10, -12}, {5, -2}, {30, -10}, {20, -1},
};
/* By shard: x speed and acceleration (toward the owner's back), y speed and acceleration. */
static const f32 shl09_02_shard_spd[SHARDS][4] = {
    {-5.0f, 0.104166664f, 8.571428f, -0.26785713f},
    {-4.1666665f, 0.104166664f, 7.5f, -0.26785713f},
    {1.6666666f, 0.052083332f, 10.714285f, -0.26785713f},
    {0.8333333f, 0.0f, 4.285714f, -0.13392857f},
    {3.3333333f, 0.104166664f, 10.714285f, -0.26785713f},
    {3.3333333f, 0.104166664f, 8.571428f, -0.26785713f},
    {5.0f, 0.104166664f, 8.571428f, -0.26785713f},
    {4.6875f, 0.104166664f, 4.285714f, -0.13392857f},
};

static void block_init(Work* wk);
static void block_move(Work* wk);
static void piece_init(Work* wk);
static void piece_move(Work* wk);
static void (*const shl09_02_block_jmp0[])(Work*) = {
    block_init,   /* 0 */
    block_move,   /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};
static void (*const shl09_02_piece_jmp[])(Work*) = {
    piece_init,   /* 0 */
    piece_move,   /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};

Work* shl09_02_set(PlayerWork* p, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl09_02_main, OBJ_SHL09_02, BLOCK);
    if (wk) wk->param2 = (u8)(variant & 3);
    return wk;
}

void shl09_02_main(Work* wk)
{
    if (wk->param == BLOCK)
        CHR_PICK(shl09_02_block_jmp0, wk->routine_no[0], chr_obj_end)(wk);
    else
        CHR_PICK(shl09_02_piece_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* Pieces at the end of the list, so that they move after the block in its own frame. */
static void pieces_set(Work* block, u8 kind, u8 n)
{
    for (u8 i = 0; i < n; i++) {
        Work* wk = chr_obj_set(block->owner, block, 1, 1, shl09_02_main, OBJ_SHL09_01, kind);
        if (!wk) return;
        wk->param2 = i;
        chr_link_set(&chr_lw<PieceWords>(wk)->block, block);
    }
}

static void block_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->pos[0] = o->pos[0] + (wk->facing ? 293.33333f : -293.33333f);
    wk->pos[1] = o->pos[1] + 411.42856f;
    wk->pos[2] = o->pos[2];
    chr_arm(wk, (u8)(PL09_ATCK_AVALANCHE + wk->param2));
    wk->timer = BLOCK_LIFE;
    wk->timer2 = BLOCK_WAIT;
    wk->param3 = 0; /* landed */
    wk->spd[0] = wk->acc[0] = 0.0f;
    if (wk->param2 & 1) {
        wk->spd[0] = wk->facing ? 6.6666665f : -6.6666665f;
        wk->acc[0] = wk->facing ? -0.104166664f : 0.104166664f;
    }
    wk->spd[1] = -10.714285f;
    wk->acc[1] = -0.26785713f;
    pl_char_set(wk, PL09_SET_SPEC, PL09_SP_BLOCK);
    pieces_set(wk, TRAIL, TRAILS);
}

static void block_break(Work* wk)
{
    wk->routine_no[1] = BLOCK_BLINK;
    pl_voice_req(wk, 31);
    pieces_set(wk, SHARD, SHARDS);
    wk->timer2 = BLINK;
}

static void block_fall(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    if (wk->struck) {
        block_break(wk);
        return;
    }
    chr_motion(wk);
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    if (o && chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) {
        const f32 at[3] = {wk->pos[0], o->floor_y, wk->pos[2]};
        land_dust_set(at, -1);
        scr_quake_set(2);
        wk->param3 = 1;
        block_break(wk);
        wk->be_flag = 0;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

static void block_move(Work* wk)
{
    switch (wk->routine_no[1]) {
    case BLOCK_HANG:
        if (--wk->timer2 <= 0) {
            wk->routine_no[1] = BLOCK_FALL;
            wk->be_flag = 1;
            pl_shadow_set(wk);
        }
        pl_char_move(wk);
        return;
    case BLOCK_FALL:
        block_fall(wk);
        return;
    default:
        if (--wk->timer2 <= 0) {
            chr_obj_end(wk);
            return;
        }
        wk->disp_on ^= 1;
        return;
    }
}

static void piece_init(Work* wk)
{
    const Work* b = chr_link_get(&chr_lw<PieceWords>(wk)->block);
    if (!b) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->prio_bucket = 10;
    wk->hit_class[0] = wk->hit_class[1] = 0;
    wk->facing = b->facing;
    const u8 i = wk->param2;
    const s16* ofs;
    if (wk->param == TRAIL)
        ofs = shl09_02_trail_ofs[i < 16 ? i : 15];
    else
        ofs = shl09_02_shard_ofs[i & 7];
    const f32 x = ofs[0] * 1.6666666f;
    wk->pos[0] = b->pos[0] + (wk->facing ? -x : x);
    wk->pos[1] = b->pos[1] + ofs[1] * 2.142857f;
    wk->pos[2] = b->pos[2];
    pl_char_set(wk, PL09_SET_SPEC, PL09_SP_PIECE + Rnd() % 3);
    if (wk->param == TRAIL) {
        wk->spd[0] = (b->pos[0] - wk->pos[0]) * 0.03125f;
        wk->spd[1] = (b->pos[1] - wk->pos[1]) * 0.03125f;
        wk->acc[0] = wk->acc[1] = 0.0f;
        wk->timer = PIECE_TRAIL_LIFE;
        return;
    }
    wk->disp_on = (i & 1) == 0;
    wk->timer = PIECE_SHARD_LIFE;
    const f32* s = shl09_02_shard_spd[i & 7];
    wk->spd[0] = wk->facing ? -s[0] : s[0];
    wk->acc[0] = wk->facing ? -s[1] : s[1];
    wk->spd[1] = s[2];
    wk->acc[1] = s[3];
    if (!b->param3) {
        const PlayerWork* o = chr_owner(wk);
        wk->spd[0] += (o && o->face) ? -6.6666665f : 6.6666665f;
    }
}

static void piece_move(Work* wk)
{
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    if (wk->param != SHARD) return;
    pl_char_move(wk);
    wk->disp_on ^= 1;
}
} /* namespace pl09 */
} /* namespace GAME_NS */
