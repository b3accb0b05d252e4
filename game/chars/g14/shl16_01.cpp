/* Character 0x16's burst: a ring of sixteen darts around a point above the fighter, each
   heading outward and turning one step at a time toward where the opponent stood, faster
   every frame until it leaves the screen. A dart that connects strikes four times more on
   the next four frames, then flies on harmless. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl16 {
/* A dart's own words after the kit's. */
struct DartWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s16 speed; /* dir_move's distance a frame */
    /*0x06*/ u8 steps;  /* aiming steps left */
    /*0x07*/ u8 wait;   /* frames to the next aiming step */
    /*0x08*/ f32 target[3];
};
static_assert(sizeof(DartWords) == 20 && offsetof(DartWords, speed) == 4 &&
              offsetof(DartWords, steps) == 6 && offsetof(DartWords, wait) == 7 &&
              offsetof(DartWords, target) == 8);
/* The running dart's words, set by the main routine before its phase. */
GAME_VAR static Cptr<DartWords> shl16_01_lw;

/* By piece: the animation number less 1, the rotation z, the starting direction (32 to a
   turn, 0 up, 8 toward +x). */
struct DartRow {
    u8 anim;
    s16 rot_z;
    u16 dir;
};
static const DartRow shl16_01_tbl[SHL16_01_DARTS] = {
    {0, 16384, 0},   /*  0 */
    {2, 20480, 2},   /*  1 */
    {0, 24576, 4},   /*  2 */
    {1, 28672, 6},   /*  3 */
    {0, -32768, 8},  /*  4 */
    {1, -28672, 10}, /*  5 */
    {0, -24576, 12}, /*  6 */
    {2, -20480, 14}, /*  7 */
    {0, -16384, 16}, /*  8 */
    {2, -12288, 18}, /*  9 */
    {0, -8192, 20},  /* 10 */
    {1, -4096, 22},  /* 11 */
    {0, 0, 24},      /* 12 */
    {1, 4096, 26},   /* 13 */
    {0, 8192, 28},   /* 14 */
    {2, 12288, 30},  /* 15 */
};
/* Frames between aiming steps, by piece. */
static const u8 shl16_01_turn_tbl[SHL16_01_DARTS] = {1, 3, 2, 4, 1, 3, 2, 4,
                                                     1, 3, 2, 4, 1, 3, 2, 4};
enum { DART_STEPS = 16, DART_SPEED = 500, DART_SPEED_ADD = 50, DART_HITS = 4 };

Work* shl16_01_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 i = 0; i < SHL16_01_DARTS; i++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 0, shl16_01_main, OBJ_SHL16_01, 0);
        if (!wk) break;
        wk->param2 = i;
        last = wk;
    }
    return last;
}

static u8 piece(const Work* wk)
{
    return wk->param2 % SHL16_01_DARTS;
}
/* dir_move by the speed, which then grows (held below its top). */
static void fly(Work* wk)
{
    DartWords* w = shl16_01_lw;
    dir_move(wk, w->speed);
    const s32 s = w->speed + DART_SPEED_ADD;
    w->speed = static_cast<s16>(s > 0x7FFF ? 0x7FFF : s);
}
/* One aiming step: the direction toward the target in 32 steps, turned one step the short
   way; on it, aiming stops for good. */
static void shl16_01_aim(Work* wk)
{
    DartWords* w = shl16_01_lw;
    if (!w->steps) return;
    if (--w->wait != 0) return;
    w->wait = shl16_01_turn_tbl[piece(wk)];
    w->steps--;
    const u8 want = static_cast<u8>((caldir_pos_256(wk->pos, w->target) & 0xFF) >> 3);
    if (want == wk->dir) {
        w->steps = 0;
        return;
    }
    const u8 d = (want - wk->dir) & 31;
    wk->dir = static_cast<u8>((wk->dir + (d < 15 ? 1 : -1)) & 31);
    const s32 r = wk->facing ? (wk->dir + 8) * 2048 : (8 - wk->dir) * 2048;
    wk->rot[2] = r & 0xFFFF;
}
static void shl16_01_move(Work* wk)
{
    pl_char_move(wk);
    shl16_01_aim(wk);
    fly(wk);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag) wk->routine_no[0] = 2;
    hit_work_set(wk);
}
/* After the first connection: four more attacks, one a frame; the hit counter is variant
   byte 0. */
static void shl16_01_strike(Work* wk)
{
    pl_char_move(wk);
    fly(wk);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->param < 0xFF) wk->param++;
    if (wk->param > DART_HITS) return;
    chr_arm(wk, static_cast<u8>(PL16_ATCK_BURST + wk->param));
    hit_work_set(wk);
}
static void shl16_01_init(Work* wk)
{
    const u8 i = piece(wk);
    const DartRow& r = shl16_01_tbl[i];
    Work* o = wk->owner;
    DartWords* w = shl16_01_lw;
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_top = wk->box_bottom = 255;
    wk->box_front = wk->box_back = 128;
    wk->prio_bucket = 11;
    pl_char_set(wk, PL16_SET_SHOT, PL16_SH_DART + r.anim);
    wk->rot[2] = r.rot_z;
    wk->dir = static_cast<u8>(wk->facing ? r.dir : (32 - r.dir) % 32);
    w->steps = DART_STEPS;
    w->speed = DART_SPEED;
    w->wait = shl16_01_turn_tbl[i];
    const PlayerWork* op = chr_fighter(o);
    const Work* t = op && op->opp ? static_cast<Work*>(op->opp.get()) : o;
    w->target[0] = t->pos[0];
    w->target[1] = t->pos[1] + 68.571426f;
    w->target[2] = t->pos[2];
    const f32 c = nlCos(r.rot_z) * 60.0f;
    wk->pos[0] = o->pos[0] + (wk->facing ? -c : c);
    wk->pos[1] = o->pos[1] + 205.71428f + nlSin(r.rot_z) * 60.0f;
    wk->pos[2] = o->pos[2];
    wk->param = 0;
    chr_arm(wk, PL16_ATCK_BURST);
    shl16_01_move(wk);
}
static WorkFn* const shl16_01_jmp[] = {
    shl16_01_init,   /* 0 */
    shl16_01_move,   /* 1 */
    shl16_01_strike, /* 2 */
    chr_obj_end,     /* 3 */
    chr_obj_free,    /* 4 */
};

void shl16_01_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    shl16_01_lw = chr_lw<DartWords>(wk);
    CHR_PICK(shl16_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
