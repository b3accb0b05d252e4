/* Character 0x1F's three small companions on list 3: made at the round's start, they fly
   round their owner all round long. The owner's frame byte 11, halved, names a mode; each
   companion takes the behaviour its own table gives the mode (wander among the mode's four
   points, follow them, or chase them into the next mode's) and aims at its points by the
   32 directions. Nothing of their own ends them. Display only. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1f.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl1f {
/* By companion and mode, the four points about the owner, design units (x toward its back
   for display facing 0, y up). */
const s16 pls1f_01_tbl[COMPANIONS][COMPANION_MODES][4][2] = {
    {
        /* companion 0 */
        {{-28, 77}, {-68, 70}, {3, 16}, {-60, 16}},     /* 0 */
        {{-75, 73}, {-75, 73}, {-75, 73}, {-75, 73}},   /* 1 */
        {{-15, 119}, {-64, 103}, {-37, 73}, {12, 89}},  /* 2 */
        {{-30, 92}, {-57, 55}, {4, 38}, {31, 75}},      /* 3 */
        {{-46, 100}, {-29, 53}, {46, 64}, {29, 111}},   /* 4 */
        {{-74, 98}, {-40, 82}, {-12, 100}, {-46, 116}}, /* 5 */
        {{-58, 53}, {-5, 52}, {-2, 83}, {-55, 84}},     /* 6 */
        {{-26, 58}, {27, 80}, {-8, 112}, {-61, 90}},    /* 7 */
        {{19, 73}, {43, 116}, {-27, 131}, {-51, 88}},   /* 8 */
        {{-21, 64}, {-34, 84}, {-73, 78}, {-60, 58}},   /* 9 */
        {{1, 91}, {-40, 108}, {-69, 85}, {-28, 68}},    /* 10 */
        {{8, 123}, {-52, 122}, {-50, 87}, {10, 88}},    /* 11 */
        {{-3, 104}, {-58, 77}, {-13, 44}, {42, 71}},    /* 12 */
        {{-65, 121}, {-74, 73}, {-37, 61}, {-28, 109}}, /* 13 */
        {{-70, 115}, {-51, 91}, {-6, 101}, {-25, 125}}, /* 14 */
        {{-65, 71}, {-14, 55}, {15, 83}, {-36, 99}},    /* 15 */
        {{-42, 72}, {26, 77}, {18, 116}, {-50, 111}},   /* 16 */
        {{0, 30}, {56, 62}, {2, 96}, {-54, 64}},        /* 17 */
        {{-23, 67}, {-16, 89}, {-61, 93}, {-68, 71}},   /* 18 */
        {{8, 91}, {-18, 117}, {-66, 103}, {-40, 77}},   /* 19 */
        {{27, 75}, {-32, 90}, {-59, 57}, {0, 42}},      /* 20 */
        {{26, 109}, {-47, 100}, {-32, 57}, {41, 66}},   /* 21 */
        {{-48, 114}, {-76, 99}, {-44, 86}, {-16, 101}}, /* 22 */
        {{-57, 83}, {-61, 57}, {-9, 55}, {-5, 81}},     /* 23 */
        {{-63, 91}, {-29, 63}, {23, 81}, {-11, 109}},   /* 24 */
    },
    {
        /* companion 1 */
        {{-38, 88}, {-50, 64}, {-7, 58}, {4, 82}},      /* 0 */
        {{-45, 99}, {-25, 70}, {25, 81}, {5, 110}},     /* 1 */
        {{-41, 100}, {14, 81}, {47, 114}, {-8, 133}},   /* 2 */
        {{-73, 51}, {0, 56}, {-7, 101}, {-80, 96}},     /* 3 */
        {{-28, 78}, {2, 92}, {-26, 108}, {-56, 94}},    /* 4 */
        {{7, 46}, {15, 73}, {-35, 78}, {-43, 51}},      /* 5 */
        {{40, 71}, {12, 103}, {-42, 87}, {-14, 55}},    /* 6 */
        {{3, 106}, {-60, 124}, {-84, 86}, {-28, 68}},   /* 7 */
        {{-16, 94}, {-53, 85}, {-46, 36}, {-9, 45}},    /* 8 */
        {{-20, 100}, {-52, 81}, {-16, 64}, {16, 83}},   /* 9 */
        {{-31, 117}, {-36, 84}, {21, 81}, {26, 114}},   /* 10 */
        {{-84, 74}, {-59, 41}, {-1, 62}, {-37, 95}},    /* 11 */
        {{-84, 72}, {-13, 55}, {15, 98}, {-57, 115}},   /* 12 */
        {{-38, 88}, {6, 94}, {-6, 116}, {-50, 110}},    /* 13 */
        {{-4, 50}, {30, 74}, {-14, 92}, {-48, 68}},     /* 14 */
        {{-19, 70}, {-19, 106}, {-84, 106}, {-84, 70}}, /* 15 */
        {{13, 101}, {-32, 136}, {-84, 109}, {-46, 74}}, /* 16 */
        {{0, 81}, {-41, 86}, {-52, 67}, {-11, 62}},     /* 17 */
        {{2, 108}, {-47, 99}, {-28, 74}, {21, 83}},     /* 18 */
        {{-10, 131}, {-43, 103}, {10, 85}, {43, 113}},  /* 19 */
        {{-82, 96}, {-76, 55}, {-4, 58}, {-10, 99}},    /* 20 */
        {{-58, 96}, {-31, 60}, {-2, 92}, {-29, 128}},   /* 21 */
        {{-46, 53}, {3, 49}, {12, 73}, {-37, 77}},      /* 22 */
        {{-18, 59}, {36, 73}, {10, 101}, {-44, 87}},    /* 23 */
        {{-32, 71}, {0, 105}, {-62, 123}, {-84, 89}},   /* 24 */
    },
    {
        /* companion 2 */
        {{-17, 78}, {30, 37}, {40, 103}, {7, 115}},     /* 0 */
        {{-32, 76}, {6, 104}, {-42, 126}, {-80, 98}},   /* 1 */
        {{11, 48}, {12, 91}, {-59, 92}, {-60, 49}},     /* 2 */
        {{16, 82}, {-7, 122}, {-38, 92}, {-15, 52}},    /* 3 */
        {{32, 112}, {-14, 120}, {-28, 96}, {18, 88}},   /* 4 */
        {{-24, 94}, {-78, 83}, {-58, 52}, {-4, 63}},    /* 5 */
        {{-38, 117}, {-75, 84}, {-18, 63}, {19, 96}},   /* 6 */
        {{-57, 129}, {-51, 82}, {27, 85}, {21, 132}},   /* 7 */
        {{-34, 77}, {-4, 60}, {30, 75}, {0, 92}},       /* 8 */
        {{-78, 82}, {-24, 75}, {-12, 104}, {-66, 111}}, /* 9 */
        {{-48, 38}, {11, 53}, {-16, 86}, {-75, 71}},    /* 10 */
        {{-4, 49}, {32, 88}, {-34, 109}, {-70, 70}},    /* 11 */
        {{18, 88}, {12, 107}, {-30, 104}, {-24, 85}},   /* 12 */
        {{-12, 65}, {-50, 84}, {-84, 65}, {-48, 46}},   /* 13 */
        {{-1, 97}, {-63, 101}, {-71, 67}, {-9, 63}},    /* 14 */
        {{-10, 127}, {-72, 107}, {-36, 71}, {26, 91}},  /* 15 */
        {{-20, 100}, {-36, 55}, {0, 36}, {16, 81}},     /* 16 */
        {{-27, 94}, {-15, 70}, {33, 76}, {21, 100}},    /* 17 */
        {{-82, 100}, {-36, 80}, {2, 104}, {-44, 124}},  /* 18 */
        {{-63, 53}, {6, 51}, {9, 89}, {-60, 91}},       /* 19 */
        {{-19, 56}, {12, 82}, {-9, 120}, {-40, 94}},    /* 20 */
        {{14, 92}, {28, 112}, {-16, 118}, {-30, 98}},   /* 21 */
        {{-8, 65}, {-26, 92}, {-80, 83}, {-62, 56}},    /* 22 */
        {{15, 96}, {-40, 116}, {-77, 86}, {-22, 66}},   /* 23 */
        {{18, 130}, {-58, 128}, {-54, 86}, {22, 88}},   /* 24 */
    },
};

enum { WANDER, FOLLOW, CHASE };
/* By companion and mode: its behaviour. */
static const u8 pls1f_01_kind[COMPANIONS][COMPANION_MODES] = {
    {WANDER, FOLLOW, FOLLOW, FOLLOW, FOLLOW, FOLLOW, FOLLOW, FOLLOW, WANDER,
     FOLLOW, FOLLOW, FOLLOW, CHASE,  CHASE,  FOLLOW, FOLLOW, FOLLOW, WANDER,
     WANDER, FOLLOW, WANDER, FOLLOW, FOLLOW, WANDER, FOLLOW},
    {WANDER, WANDER, WANDER, FOLLOW, FOLLOW, FOLLOW, FOLLOW, WANDER, WANDER,
     FOLLOW, WANDER, FOLLOW, CHASE,  CHASE,  FOLLOW, FOLLOW, FOLLOW, WANDER,
     WANDER, FOLLOW, WANDER, FOLLOW, FOLLOW, WANDER, FOLLOW},
    {WANDER, WANDER, WANDER, WANDER, WANDER, FOLLOW, FOLLOW, WANDER, WANDER,
     FOLLOW, WANDER, FOLLOW, CHASE,  CHASE,  FOLLOW, FOLLOW, FOLLOW, WANDER,
     WANDER, FOLLOW, WANDER, FOLLOW, FOLLOW, WANDER, FOLLOW},
};
/* The flight speed by distance class (16 design units a class). */
static const s16 pls1f_01_dir_spd[16] = {200, 200, 200, 200, 300, 300, 300, 400,
                                         400, 400, 500, 500, 500, 600, 600, 700};
/* Display frames an animation frame by distance class (classes 8-15 the last). */
static const u8 pls1f_01_cg_ctr[9] = {1, 1, 1, 1, 2, 2, 2, 2, 3};
/* The picture by direction (32 steps). */
static const u8 pls1f_01_anm_tbl[32] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4,
                                        4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 0};
/* The direction's jitter by Rnd () & 3. */
static const s8 pls1f_01_dir_tbl[4] = {0, 0, 1, -1};

/* The object's own words after the kit's: its flight speed and the frames to its next
   animation frame. */
struct Words { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 spd;
    /*0x8*/ u8 cg;
    /*0x9*/ u8 pad[3];
};
static_assert(sizeof(Words) == 12);

/* The fields: param the companion, param2 the mode (255 before the first), dir the
   direction, param3 the point counter; routine byte 1 the behaviour's step, 2 the distance
   class, 3 the picture shown; timer its timer, timer2 the re-aim count; spd[0..1] the
   target's offset from the owner. */
static const Work* owner_of(const Work* wk)
{
    return wk->owner;
}

/* The mode's point after the last, as the target's offset. */
static void next_point(Work* wk, u32 mode)
{
    const Work* o = owner_of(wk);
    wk->param3 = static_cast<u8>((wk->param3 + 1) & 3);
    const s16(*pts)[2] =
        chr_row_n(pls1f_01_tbl[wk->param % COMPANIONS], COMPANION_MODES, mode, "pls1f_01_tbl");
    const f32 x = pts[wk->param3][0] * (5.0f / 3.0f);
    wk->spd[0] = o->facing ? -x : x;
    wk->spd[1] = pts[wk->param3][1] * (15.0f / 7.0f);
}
static void aim(Work* wk)
{
    const Work* o = owner_of(wk);
    const f32 to[2] = {o->pos[0] + wk->spd[0], o->pos[1] + wk->spd[1]};
    const s32 a = caldir_pos_256(wk->pos, to);
    wk->dir = static_cast<u8>(static_cast<u8>(a + 4) >> 3);
    wk->facing = (wk->dir >= 1 && wk->dir <= 15) ? 1 : 0;
    const u8 pic = pls1f_01_anm_tbl[wk->dir & 31];
    if (pic == wk->routine_no[3]) return;
    wk->routine_no[3] = pic;
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_COMPANION + pic);
}
static void jitter(Work* wk)
{
    wk->dir = static_cast<u8>((wk->dir + pls1f_01_dir_tbl[Rnd() & 3]) & 31);
}
static f32 target_dx(const Work* wk)
{
    return owner_of(wk)->pos[0] + wk->spd[0] - wk->pos[0];
}
static void distance_class(Work* wk)
{
    f32 d = target_dx(wk);
    if (d < 0.0f) d = -d;
    if (d > 426.66666f) d = 425.0f;
    wk->routine_no[2] = static_cast<u8>(static_cast<s32>(d / 1.6666666f / 16.0f) & 15);
    chr_lw<Words>(wk)->spd = pls1f_01_dir_spd[wk->routine_no[2]];
}
static void step(Work* wk)
{
    dir_move(wk, static_cast<s16>(chr_lw<Words>(wk)->spd));
}
static void animate(Work* wk)
{
    Words* w = chr_lw<Words>(wk);
    const u8 r = wk->routine_no[2];
    if (++w->cg < pls1f_01_cg_ctr[r < 8 ? r : 8]) return;
    w->cg = 0;
    wk->frame.time = 1;
    ef_char_move(wk);
}
static void ease(Work* wk)
{
    const Work* o = owner_of(wk);
    wk->pos[0] += (o->pos[0] + wk->spd[0] - wk->pos[0]) * 0.125f;
    wk->pos[1] += (o->pos[1] + wk->spd[1] - wk->pos[1]) * 0.125f;
}
static bool arrived(const Work* wk)
{
    const f32 d = target_dx(wk) + 6.6666665f;
    return d > -13.333333f && d < 13.333333f;
}

/* A step of the wander: a new aim every third frame (a new point once the timer runs out or
   the point is reached), then the flight toward it. */
static void wander_step(Work* wk)
{
    if (--wk->timer2 < 0) {
        wk->timer2 = 2;
        aim(wk);
        jitter(wk);
        if (--wk->timer < 0) wk->routine_no[1] = 0;
    }
    if (arrived(wk)) wk->routine_no[1] = 0;
    distance_class(wk);
    step(wk);
    animate(wk);
}
static void wander(Work* wk, u32 mode)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->timer = Rnd() & 15;
        next_point(wk, mode);
        wk->timer2 = 2;
        aim(wk);
    }
    wander_step(wk);
}
/* Eased onto the next point for 8 frames, then wandering. */
static void follow(Work* wk, u32 mode)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->routine_no[2] = 1;
        next_point(wk, mode);
        aim(wk);
        wk->timer = 7;
    }
    if (wk->routine_no[1] == 2) {
        wander_step(wk);
        return;
    }
    ease(wk);
    if (--wk->timer < 0) wk->routine_no[1] = 2;
    animate(wk);
}
/* Eased onto a point for 61 frames, still for one, then after the next mode's points one by
   one. */
static void chase(Work* wk, u32 mode)
{
    switch (wk->routine_no[1]) {
    case 0:
        wk->routine_no[1] = 1;
        wk->routine_no[2] = 1;
        next_point(wk, mode);
        aim(wk);
        wk->timer = 60;
        [[fallthrough]];
    case 1:
        ease(wk);
        if (--wk->timer < 0) wk->routine_no[1] = 2;
        return;
    case 2:
        if (--wk->timer < 0) wk->routine_no[1] = 3;
        return;
    case 3:
        wk->routine_no[1] = 4;
        wk->routine_no[2] = 1;
        next_point(wk, mode + 1);
        aim(wk);
        wk->timer = 1;
        [[fallthrough]];
    default:
        ease(wk);
        wk->timer2 = 2;
        aim(wk);
        jitter(wk);
        if (--wk->timer < 0) wk->routine_no[1] = 2;
        if (arrived(wk)) wk->routine_no[1] = 2;
        distance_class(wk);
        step(wk);
        animate(wk);
        return;
    }
}

static void pls1f_01_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = owner_of(wk);
    /* A byte past the modes keeps the one it has (mode 0 before the first). */
    u32 mode = static_cast<u8>(o->frame.trigger) >> 1;
    if (mode >= COMPANION_MODES) mode = wk->param2 < COMPANION_MODES ? wk->param2 : 0;
    if (mode != wk->param2) {
        wk->param2 = static_cast<u8>(mode);
        wk->routine_no[1] = 0;
    }
    switch (pls1f_01_kind[wk->param % COMPANIONS][mode]) {
    case WANDER:
        wander(wk, mode);
        break;
    case FOLLOW:
        follow(wk, mode);
        break;
    default:
        chase(wk, mode);
        break;
    }
    wk->disp_on = o->be_flag && o->disp_on;
}
static void pls1f_01_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = owner_of(wk);
    wk->pal_rows = o->pal_rows;
    wk->prio_bucket = 11;
    wk->param2 = 255;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 80.0f);
    wk->pos[1] = o->pos[1] + 205.71428f;
    wk->routine_no[3] = 0;
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_COMPANION);
    pls1f_01_move(wk);
}
static void pls1f_01_end(Work* wk)
{
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
}
static void pls1f_01_free(Work* wk)
{
    wk->disp_on = 0;
    work_free(wk);
}
static WorkFn* const pls1f_01_jmp[] = {
    pls1f_01_init, /* 0 */
    pls1f_01_move, /* 1 */
    pls1f_01_end,  /* 2 */
    pls1f_01_free, /* 3 */
};

void pls1f_01_main(Work* wk)
{
    CHR_PICK(pls1f_01_jmp, wk->routine_no[0], pls1f_01_free)(wk);
}
} /* namespace pl1f */

/* The three at the round's start; a member set up again while its own live makes none. The
   last made, or null. */
Work* pls1f_01_set(PlayerWork* p)
{
    using namespace pl1f;
    if (chr_obj_find(3, pls1f_01_main, p)) return nullptr;
    Work* last = nullptr;
    for (u8 i = 0; i < COMPANIONS; i++)
        if (Work* wk = chr_obj_set(p, nullptr, 3, 0, pls1f_01_main, OBJ_PLS01, i)) last = wk;
    return last;
}
} /* namespace GAME_NS */
