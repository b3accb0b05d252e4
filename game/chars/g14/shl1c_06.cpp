/* Character 0x1C's hyper missiles. Variants 0-2, the rain's shots, run character 0x1D's
   missile routine on rows of their own (two fly straight, one drops and slides). Variants
   3-14 are steered: made at fixed points around the owner (not mirrored by its facing), each
   turns along a sequence of directions and flies on at a fixed speed, its picture turning
   with it, through every contact until it leaves the screen; each trails a flame (variant
   15), which follows its missile every frame and ends with it. Every missile ends when its
   owner's fight is over. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/chars/g1d/pl1d.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
constexpr s32 FX = 65536;
static const pl1d::MslRow shl1c_06_data[3] = {
    /* speed x, speed y, x, y offsets, animation, attack, kind */
    {-10 * FX, 0, -47, 45, PL1C_SH_RAIN_0, PL1C_ATCK_MISSILE, pl1d::MSL_STRAIGHT, 0},   /* 0 */
    {-10 * FX, 0, 3, 92, PL1C_SH_RAIN_1, PL1C_ATCK_MISSILE + 1, pl1d::MSL_STRAIGHT, 0}, /* 1 */
    {-10 * FX, 0, 36, 41, PL1C_SH_RAIN_2, PL1C_ATCK_MISSILE + 2, pl1d::MSL_DROP, 0},    /* 2 */
};

/* The steered missiles' start points from the owner, {x, y} in design units. */
static const s16 shl1c_06_pos[STEERED_N][2] = {
    {-37, 132}, {-21, 132}, {-37, 125}, {-21, 125}, {-37, 118}, {-21, 118},
    {11, 132},  {27, 132},  {11, 125},  {27, 125},  {11, 118},  {27, 118},
};

/* The direction sequences: pairs {half the direction (32 steps, for an owner facing -x),
   frames}; 255 frames holds the direction for good. */
struct Seq {
    u8 e[32][2];
};
static constexpr Seq seq_loop()
{
    Seq s{};
    u32 n = 0;
    for (u8 d : {26, 28, 30}) s.e[n][0] = d / 2, s.e[n++][1] = 4;
    for (u8 d = 0; d <= 22; d += 2) s.e[n][0] = d / 2, s.e[n++][1] = 1;
    s.e[n][0] = 12, s.e[n][1] = 255;
    return s;
}
static constexpr Seq seq_of(std::initializer_list<u8> dirs, std::initializer_list<u8> frames)
{
    Seq s{};
    u32 n = 0;
    for (u8 d : dirs) s.e[n++][0] = static_cast<u8>(d / 2);
    n = 0;
    for (u8 f : frames) s.e[n++][1] = f;
    return s;
}
static constexpr Seq seq_a = seq_loop();
static constexpr Seq seq_b = seq_of({22, 20, 22, 24}, {4, 6, 4, 255});
static constexpr Seq seq_c = seq_of({4, 2, 0, 30, 28, 26, 24}, {2, 1, 1, 1, 1, 1, 255});
static constexpr Seq seq_d =
    seq_of({24, 22, 20, 18, 16, 18, 20, 22, 24, 22, 20, 22, 24, 22, 20, 22},
           {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 255});
static const Seq* const shl1c_06_seq_tbl[STEERED_N] = {
    &seq_a, &seq_b, &seq_a, &seq_b, &seq_a, &seq_b, &seq_c, &seq_d, &seq_c, &seq_d, &seq_c, &seq_d,
};

/* A steered missile's and a flame's own words. */
struct MslWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 right; /* a missile: its owner faced +x when it was made */
    /*0x05*/ u8 step;  /* a missile: the next pair of its sequence */
    /*0x06*/ u8 pad[2];
    /*0x08*/ ChrLink maker; /* a flame: its missile */
};
static_assert(sizeof(MslWords) == 16 && offsetof(MslWords, maker) == 8);
static MslWords* mw(Work* wk)
{
    return chr_lw<MslWords>(wk);
}

Work* shl1c_06_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1c_06_main, OBJ_SHL1C_06, variant);
}
/* The flame right behind its missile in list 1, owned by it. */
static Work* shl1c_06_set2(Work* missile)
{
    Work* wk = chr_obj_set(missile, missile, 1, 2, shl1c_06_main, OBJ_SHL1C_06, FLAME);
    if (wk) chr_link_set(&mw(wk)->maker, missile);
    return wk;
}

/* The next pair of the sequence when the object timer runs out. */
static void seq_step(Work* wk)
{
    if (--wk->timer > 0) return;
    MslWords* w = mw(wk);
    const Seq* s = shl1c_06_seq_tbl[wk->param - STEERED_FIRST];
    const u8* e = s->e[w->step < 32 ? w->step : 31];
    const u8 d = static_cast<u8>(e[0] * 2);
    wk->dir = static_cast<u8>(w->right ? (32 - d) & 31 : d);
    wk->timer = e[1];
    /* quirk: a closing entry is never passed; its 255 frames outlast any flight */
    if (e[1] != 255 && w->step < 31) w->step++;
}

static void steered_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    MslWords* w = mw(wk);
    w->right = o->facing ? 1 : 0;
    w->step = 0;
    wk->facing = 0;
    wk->prio_bucket = 8;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    const s16* at = shl1c_06_pos[wk->param - STEERED_FIRST];
    wk->pos[0] = o->pos[0] + at[0] * KX;
    wk->pos[1] = o->pos[1] + at[1] * KY;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL1C_ATCK_STEERED);
    pl_char_set(wk, PL1C_SET_SHOT, PL1C_SH_STEERED);
    wk->dir = w->right ? 8 : 24;
    wk->timer = 1;
    shl1c_06_set2(wk);
}
static void steered_move(Work* wk)
{
    seq_step(wk);
    dir_spd_move(wk, 700);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    chr_char_set2(wk, PL1C_SET_SHOT, PL1C_SH_STEERED, (wk->dir >> 1) & 15u);
    hit_work_set(wk);
}

/* The flame: at its missile, showing the missile's frame marker; it ends with the missile. */
static void flame_init(Work* wk)
{
    chr_obj_init(wk);
    wk->facing = 0;
    wk->sort_key = 1;
    ef_char_set(wk, PL1C_SET_EF, PL1C_EF_FLAME);
}
static void flame_move(Work* wk)
{
    /* an ended missile's record is read once more; the link fails the frame after */
    const Work* m = chr_link_get(&mw(wk)->maker);
    if (!m) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = m->pos[0];
    wk->pos[1] = m->pos[1];
    wk->pos[2] = m->pos[2];
    wk->prio_bucket = m->prio_bucket;
    ef_char_move(wk);
    if (m->frame.jump != wk->frame.jump)
        chr_ef_char_set2(wk, PL1C_SET_EF, PL1C_EF_FLAME, m->frame.jump);
}

void shl1c_06_main(Work* wk)
{
    const u8 v = wk->param;
    if (v < STEERED_FIRST) {
        pl1d::missile_main(wk, &shl1c_06_data[v]);
        return;
    }
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (v == FLAME) {
        if (wk->routine_no[0] == 0) flame_init(wk);
        flame_move(wk);
        return;
    }
    if (v >= FLAME || wk->owner->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) steered_init(wk);
    steered_move(wk);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
