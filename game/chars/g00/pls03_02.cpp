/* Character 0x03's bats: eight companions on list 4 that fly a formation around their owner,
   chosen each frame by the owner's action or by the formation its move names (the bat
   mode). A bat is hidden on every frame its formation does not show it, and a change of
   formation costs it one frame. The bats never hit anything and live as long as their
   records. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g00/pl03.h"
#include "game/pl_act.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl03 {
static BatWords* bw(Work* wk)
{
    return chr_lw<BatWords>(wk);
}
static u8 idx(const Work* wk)
{
    return wk->param2 & 7;
}

/* ---- tables ---------------------------------------------------------------------------- */

/* The mode by the owner's action: stand, walk, crouching, get-up; the special, win and hyper
   actions take the owner's bat mode (0xFF). */
static const u8 _pls03_02_mode_tbl[36] = {
    BAT_STAND, BAT_WALK, 0,    0, 0, 0, BAT_CROUCH, 0,         0, 0,    /*  0-9 */
    0,         0,        0,    0, 0, 0, 0,          BAT_GETUP, 0, 0,    /* 10-19 */
    0,         0xFF,     0xFF, 0, 0, 0, 0,          0,         0, 0xFF, /* 20-29 */
    0,         0,        0,    0, 0, 0,                                 /* 30-35 */
};

/* Rise speeds (1/256 design units a frame) and rise lengths (frames) of the stand and the
   crouch. */
static const s16 _pls03_02_spd_y[4] = {256, 208, 176, 128};
static const u8 stand_wait[16] = {104, 112, 120, 128, 104, 112, 120, 128,
                                  104, 112, 120, 128, 104, 112, 120, 128};
static const u8 crouch_wait[16] = {40, 48, 56, 64, 40, 48, 56, 64, 40, 48, 56, 64, 40, 48, 56, 64};

/* Path entries: dx, dy (design units), sort key, 0. */
struct PathRow {
    s8 dx, dy, sort, zero;
};
static const PathRow _pls03_02_tbl0[32] = {
    {0, 2, 2, 0},    {3, 2, 2, 0},    {8, 2, 2, 0},    {12, 1, 2, 0},   /*  0 */
    {16, 1, 2, 0},   {19, 1, 2, 0},   {21, 1, 2, 0},   {23, 1, 2, 0},   /*  4 */
    {24, 0, -2, 0},  {24, 1, -2, 0},  {23, 1, -2, 0},  {21, 1, -2, 0},  /*  8 */
    {18, 1, -2, 0},  {15, 1, -2, 0},  {10, 1, -2, 0},  {6, 2, -2, 0},   /* 12 */
    {1, 2, -2, 0},   {-3, 2, -2, 0},  {-7, 2, -2, 0},  {-12, 1, -2, 0}, /* 16 */
    {-16, 1, -2, 0}, {-19, 1, -2, 0}, {-22, 1, -2, 0}, {-23, 1, -2, 0}, /* 20 */
    {-24, 0, 2, 0},  {-24, 1, 2, 0},  {-23, 1, 2, 0},  {-21, 1, 2, 0},  /* 24 */
    {-18, 1, 2, 0},  {-15, 1, 2, 0},  {-11, 1, 2, 0},  {-7, 2, 2, 0},   /* 28 */
};
/* Ours: the data leaves these two paths to a description (a loop of 128 steps whose dx rises
   to +10 (+7) near entry 32, passes 0 near 64 and falls to -10 (-7) near 96, whose dy runs
   from +2 (+1) through 0 to -3 (-2) and back with 26 (38) steps of dy 0, all behind (in front
   of) the owner), which these follow. */
static const PathRow _pls03_02_tbl1[128] = {
    {0, 2, -2, 0},    {0, 2, -2, 0},    {0, 2, -2, 0},    {0, 2, -2, 0},
    {0, 2, -2, 0},    {1, 2, -2, 0},    {1, 2, -2, 0},    {2, 2, -2, 0}, /* 0 */
    {2, 2, -2, 0},    {3, 1, -2, 0},    {3, 1, -2, 0},    {4, 1, -2, 0},
    {4, 1, -2, 0},    {5, 1, -2, 0},    {5, 1, -2, 0},    {6, 1, -2, 0}, /* 8 */
    {6, 1, -2, 0},    {6, 1, -2, 0},    {7, 0, -2, 0},    {7, 0, -2, 0},
    {8, 0, -2, 0},    {8, 0, -2, 0},    {8, 0, -2, 0},    {9, 0, -2, 0}, /* 16 */
    {9, 0, -2, 0},    {9, 0, -2, 0},    {9, 0, -2, 0},    {10, 0, -2, 0},
    {10, 0, -2, 0},   {10, 0, -2, 0},   {10, 0, -2, 0},   {10, -1, -2, 0}, /* 24 */
    {10, -1, -2, 0},  {10, -1, -2, 0},  {10, -1, -2, 0},  {10, -1, -2, 0},
    {10, -1, -2, 0},  {10, -1, -2, 0},  {9, -1, -2, 0},   {9, -1, -2, 0}, /* 32 */
    {9, -1, -2, 0},   {9, -2, -2, 0},   {8, -2, -2, 0},   {8, -2, -2, 0},
    {8, -2, -2, 0},   {7, -2, -2, 0},   {7, -2, -2, 0},   {6, -2, -2, 0}, /* 40 */
    {6, -2, -2, 0},   {6, -2, -2, 0},   {5, -2, -2, 0},   {5, -3, -2, 0},
    {4, -3, -2, 0},   {4, -3, -2, 0},   {3, -3, -2, 0},   {3, -3, -2, 0}, /* 48 */
    {2, -3, -2, 0},   {2, -3, -2, 0},   {2, -3, -2, 0},   {1, -3, -2, 0},
    {1, -3, -2, 0},   {1, -3, -2, 0},   {0, -3, -2, 0},   {0, -3, -2, 0}, /* 56 */
    {0, -3, -2, 0},   {0, -3, -2, 0},   {0, -3, -2, 0},   {0, -3, -2, 0},
    {0, -3, -2, 0},   {-1, -3, -2, 0},  {-1, -3, -2, 0},  {-2, -3, -2, 0}, /* 64 */
    {-2, -3, -2, 0},  {-3, -3, -2, 0},  {-3, -3, -2, 0},  {-4, -3, -2, 0},
    {-4, -3, -2, 0},  {-5, -3, -2, 0},  {-5, -2, -2, 0},  {-6, -2, -2, 0}, /* 72 */
    {-6, -2, -2, 0},  {-6, -2, -2, 0},  {-7, -2, -2, 0},  {-7, -2, -2, 0},
    {-8, -2, -2, 0},  {-8, -2, -2, 0},  {-8, -2, -2, 0},  {-9, -2, -2, 0}, /* 80 */
    {-9, -1, -2, 0},  {-9, -1, -2, 0},  {-9, -1, -2, 0},  {-10, -1, -2, 0},
    {-10, -1, -2, 0}, {-10, -1, -2, 0}, {-10, -1, -2, 0}, {-10, -1, -2, 0}, /* 88 */
    {-10, -1, -2, 0}, {-10, -1, -2, 0}, {-10, 0, -2, 0},  {-10, 0, -2, 0},
    {-10, 0, -2, 0},  {-10, 0, -2, 0},  {-9, 0, -2, 0},   {-9, 0, -2, 0}, /* 96 */
    {-9, 0, -2, 0},   {-9, 0, -2, 0},   {-8, 0, -2, 0},   {-8, 0, -2, 0},
    {-8, 0, -2, 0},   {-7, 0, -2, 0},   {-7, 0, -2, 0},   {-6, 1, -2, 0}, /* 104 */
    {-6, 1, -2, 0},   {-6, 1, -2, 0},   {-5, 1, -2, 0},   {-5, 1, -2, 0},
    {-4, 1, -2, 0},   {-4, 1, -2, 0},   {-3, 1, -2, 0},   {-3, 1, -2, 0}, /* 112 */
    {-2, 2, -2, 0},   {-2, 2, -2, 0},   {-2, 2, -2, 0},   {-1, 2, -2, 0},
    {-1, 2, -2, 0},   {-1, 2, -2, 0},   {0, 2, -2, 0},    {0, 2, -2, 0}, /* 120 */
};
static const PathRow _pls03_02_tbl2[128] = {
    {0, 1, 2, 0},   {0, 1, 2, 0},   {0, 1, 2, 0},   {0, 1, 2, 0},
    {0, 1, 2, 0},   {0, 1, 2, 0},   {1, 1, 2, 0},   {1, 1, 2, 0}, /* 0 */
    {2, 1, 2, 0},   {2, 1, 2, 0},   {2, 1, 2, 0},   {3, 1, 2, 0},
    {3, 1, 2, 0},   {3, 0, 2, 0},   {4, 0, 2, 0},   {4, 0, 2, 0}, /* 8 */
    {4, 0, 2, 0},   {4, 0, 2, 0},   {5, 0, 2, 0},   {5, 0, 2, 0},
    {5, 0, 2, 0},   {6, 0, 2, 0},   {6, 0, 2, 0},   {6, 0, 2, 0}, /* 16 */
    {6, 0, 2, 0},   {6, 0, 2, 0},   {7, 0, 2, 0},   {7, 0, 2, 0},
    {7, 0, 2, 0},   {7, 0, 2, 0},   {7, 0, 2, 0},   {7, 0, 2, 0}, /* 24 */
    {7, -1, 2, 0},  {7, -1, 2, 0},  {7, -1, 2, 0},  {7, -1, 2, 0},
    {7, -1, 2, 0},  {7, -1, 2, 0},  {7, -1, 2, 0},  {6, -1, 2, 0}, /* 32 */
    {6, -1, 2, 0},  {6, -1, 2, 0},  {6, -1, 2, 0},  {6, -1, 2, 0},
    {5, -1, 2, 0},  {5, -1, 2, 0},  {5, -1, 2, 0},  {4, -1, 2, 0}, /* 40 */
    {4, -2, 2, 0},  {4, -2, 2, 0},  {4, -2, 2, 0},  {3, -2, 2, 0},
    {3, -2, 2, 0},  {3, -2, 2, 0},  {2, -2, 2, 0},  {2, -2, 2, 0}, /* 48 */
    {2, -2, 2, 0},  {1, -2, 2, 0},  {1, -2, 2, 0},  {1, -2, 2, 0},
    {1, -2, 2, 0},  {0, -2, 2, 0},  {0, -2, 2, 0},  {0, -2, 2, 0}, /* 56 */
    {0, -2, 2, 0},  {0, -2, 2, 0},  {0, -2, 2, 0},  {0, -2, 2, 0},
    {0, -2, 2, 0},  {0, -2, 2, 0},  {-1, -2, 2, 0}, {-1, -2, 2, 0}, /* 64 */
    {-2, -2, 2, 0}, {-2, -2, 2, 0}, {-2, -2, 2, 0}, {-3, -2, 2, 0},
    {-3, -2, 2, 0}, {-3, -2, 2, 0}, {-4, -2, 2, 0}, {-4, -2, 2, 0}, /* 72 */
    {-4, -2, 2, 0}, {-4, -1, 2, 0}, {-5, -1, 2, 0}, {-5, -1, 2, 0},
    {-5, -1, 2, 0}, {-6, -1, 2, 0}, {-6, -1, 2, 0}, {-6, -1, 2, 0}, /* 80 */
    {-6, -1, 2, 0}, {-6, -1, 2, 0}, {-7, -1, 2, 0}, {-7, -1, 2, 0},
    {-7, -1, 2, 0}, {-7, -1, 2, 0}, {-7, -1, 2, 0}, {-7, -1, 2, 0}, /* 88 */
    {-7, -1, 2, 0}, {-7, 0, 2, 0},  {-7, 0, 2, 0},  {-7, 0, 2, 0},
    {-7, 0, 2, 0},  {-7, 0, 2, 0},  {-7, 0, 2, 0},  {-6, 0, 2, 0}, /* 96 */
    {-6, 0, 2, 0},  {-6, 0, 2, 0},  {-6, 0, 2, 0},  {-6, 0, 2, 0},
    {-5, 0, 2, 0},  {-5, 0, 2, 0},  {-5, 0, 2, 0},  {-4, 0, 2, 0}, /* 104 */
    {-4, 0, 2, 0},  {-4, 0, 2, 0},  {-4, 0, 2, 0},  {-3, 0, 2, 0},
    {-3, 1, 2, 0},  {-3, 1, 2, 0},  {-2, 1, 2, 0},  {-2, 1, 2, 0}, /* 112 */
    {-2, 1, 2, 0},  {-1, 1, 2, 0},  {-1, 1, 2, 0},  {-1, 1, 2, 0},
    {-1, 1, 2, 0},  {0, 1, 2, 0},   {0, 1, 2, 0},   {0, 1, 2, 0}, /* 120 */
};
static const PathRow* const path_tbl[3] = {_pls03_02_tbl0, _pls03_02_tbl1, _pls03_02_tbl2};
static const u8 path_len[3] = {32, 128, 128};

/* The walk of bats 0-3: base offset x, y (design units), the path's start, table, step and
   mask. */
struct LoopRow {
    s8 x, y;
    u8 start, path;
    s8 step;
    u8 mask;
};
static const LoopRow _pls03_02_loop[4] = {
    {-22, 77, 0, 1, 1, 127}, /* 0 */
    {18, 74, 64, 2, 1, 127}, /* 1 */
    {0, 64, 0, 0, 1, 31},    /* 2 */
    {0, 24, 12, 0, -1, 31},  /* 3 */
};

/* The stop behind the owner (1/256 design units x, y) of bats 0-3. */
static const s16 stop_ofs[4][2] = {{4096, 10240}, {5120, 8192}, {6144, 6144}, {7168, 4096}};
/* The entrance's spots (1/256 design units x, y; sort key) of bats 0-7. */
static const s16 appear_ofs[8][3] = {
    {1024, -2048, -2}, {2560, -1024, -2}, {4608, -1280, -2}, {4864, 256, -2},
    {0, 0, 2},         {4096, -2560, 2},  {1024, -2304, 2},  {-2304, -3072, 2},
};

/* Flights (16.16 design units, x for the owner facing +x): x speed, y speed, x acceleration,
   its change, y acceleration, its change. */
typedef s32 FlyRow[6];
static const FlyRow _pls03_02_appear_fly_tbl[8] = {
    {-39321, 135441, -270882, -17476, -71070, -2330}, /* 0 */
    {-50244, 117964, -252823, -16347, -71070, -2330}, /* 1 */
    {-52428, 98304, -216705, -13981, -71070, -2330},  /* 2 */
    {-52428, 76458, -44418, -1456, -71070, -2330},    /* 3 */
    {-13107, 174762, -361176, -23301, 451470, 29127}, /* 4 */
    {10922, 176947, 180588, 11650, 406323, 26214},    /* 5 */
    {-2184, 41506, 45147, 2912, -45147, -2912},       /* 6 */
    {6553, 67720, -45147, -2912, -27088, -1747},      /* 7 */
};
static const FlyRow _pls03_02_win_fly_tbl[8] = {
    {61166, 52428, 44418, 1456, -71070, -2330},  /* 0 */
    {58015, -15291, 44418, 1456, -71070, -2330}, /* 1 */
    {110318, 26214, 44418, 1456, -71070, -2330}, /* 2 */
    {91750, 8738, 44418, 1456, -71070, -2330},   /* 3 */
    {-42598, 69905, 44418, 1456, -71070, -2330}, /* 4 */
    {-93934, 34952, -71070, -2330, 44418, 1456}, /* 5 */
    {-67720, -7645, -71070, -2330, 44418, 1456}, /* 6 */
    {-70821, 52428, -71070, -2330, 44418, 1456}, /* 7 */
};
/* Bats 1-4 of the silhouette: win rows 0, 2, 4 and 6. */
static const FlyRow* const _pls03_02_silhouette_fly_tbl[4] = {
    &_pls03_02_win_fly_tbl[0], &_pls03_02_win_fly_tbl[2], &_pls03_02_win_fly_tbl[4],
    &_pls03_02_win_fly_tbl[6]};

/* The get-up: 9 rows by the owner's action flag, bats 0-3: x, y (design units), facing flip,
   sort key. Rows 5-7 hold their x as stored, far outside the screen. */
struct PosRow {
    s16 x, y;
    u8 flip;
    s8 sort;
};
static const PosRow _pls03_02_pos[9][4] = {
    {{-28, 28, 1, -2}, {-13, 35, 1, -2}, {-66, 10, 1, -2}, {-2, 12, 1, -2}},            /* 0 */
    {{-13, 1, 0, -2}, {-58, 35, 0, -2}, {-36, 6, 0, -2}, {2, 33, 0, -2}},               /* 1 */
    {{-15, 24, 0, -2}, {-49, 43, 0, -2}, {-25, 59, 0, -2}, {-26, 35, 0, -2}},           /* 2 */
    {{-11, 26, 0, -2}, {-13, 34, 0, -2}, {-19, 41, 0, -2}, {5, 48, 0, -2}},             /* 3 */
    {{-13, 26, 0, -2}, {-17, 36, 0, -2}, {-17, 46, 0, -2}, {0, 72, 0, -2}},             /* 4 */
    {{-16388, 23, 0, -2}, {-16387, 28, 0, -2}, {-16420, 6, 0, -2}, {-16385, 9, 0, -2}}, /* 5 */
    {{-32748, 18, 0, -2}, {-32761, 21, 0, -2}, {32762, 2, 0, -2}, {-32768, 6, 0, -2}},  /* 6 */
    {{16428, 13, 0, -2}, {16401, 14, 0, -2}, {16408, -2, 0, -2}, {16385, 3, 0, -2}},    /* 7 */
    {{68, 8, 0, -2}, {27, 7, 0, -2}, {54, -6, 0, -2}, {2, 0, 0, -2}},                   /* 8 */
};

/* Spots {x, y (design units), sort key} of the float (bats 0-3). */
static const s8 _pls03_02_float_spot[4][3] = {
    {-25, 23, 2}, {-8, 28, 2}, {-12, 22, 2}, {-33, 22, 2}};

/* The drift of bats 0 and 1: x, y (design units), x and y speeds (16.16), sort key. */
struct DriftRow {
    s16 x, y;
    s32 spd_x, spd_y;
    s8 sort;
};
static const DriftRow _pls03_02_drift_tbl[2] = {{-9, 82, -8192, 6144, -2}, {7, 81, 6144, 8192, 2}};

/* The soul fists' spots by bat and the owner's frame marker: x, y (design units, y
   downward), sort key. */
typedef s8 Spot[3];
static const Spot _pls03_02_soul_spot[4][9] = {
    {{48, -80, -2},
     {48, -80, -2},
     {72, -64, -2},
     {-56, -88, 2},
     {40, -40, -2},
     {40, -40, -2},
     {40, -40, 2},
     {40, -40, 2},
     {0, 0, 0}},
    {{16, -96, -2},
     {32, -96, 2},
     {32, -104, -2},
     {56, 0, -2},
     {16, 0, -2},
     {56, 0, -2},
     {32, 0, -2},
     {32, 0, -2},
     {0, 0, 0}},
    {{0, 0, 0},
     {0, 0, 0},
     {-16, -80, 2},
     {56, -8, 2},
     {-8, -8, 2},
     {56, -8, 2},
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0}},
    {{0, 0, 0},
     {0, 0, 0},
     {-24, -48, -2},
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0}},
};
static const Spot _pls03_02_jsoul_spot[4][5] = {
    {{0, 0, 0}, {23, -84, 2}, {17, -84, -2}, {-47, -52, -2}, {-47, -52, -2}},
    {{0, 0, 0}, {0, 0, 0}, {-31, -92, -1}, {-39, -60, -2}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}, {-47, -68, -1}, {-39, -52, -2}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}, {-87, -84, 2}, {0, 0, 0}, {0, 0, 0}},
};

/* The owner's palette row 2 in the silhouette, by its colour number. */
static const u8 _pls03_02_col[6] = {126, 127, 128, 129, 130, 131};

/* ---- shared steps ---------------------------------------------------------------------- */

static f32 ux(s32 v)
{
    return v * PL_X_UNIT;
}
static f32 uy(s32 v)
{
    return v * PL_Y_UNIT;
}

static void bat_anim(Work* wk, u32 no)
{
    ef_char_set(wk, PL03_SET_EF, no);
}
/* An animation started at a random frame 0-3. */
static void bat_anim_rnd(Work* wk, u32 no)
{
    chr_ef_char_set2(wk, PL03_SET_EF, no, (u32)nlRand() & 3);
}

/* Shown while the owner takes part and is shown; else the bats leave the formation. */
static void follow(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (o->be_flag && o->disp_on) {
        wk->disp_on = 1;
        return;
    }
    local(o)->bat_mode = BAT_NONE;
    bw(wk)->mode = BAT_NONE;
}

/* The mode the owner's state asks for; 1 when it differs from the last frame's. */
static s32 mode_get(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    BatWords* b = bw(wk);
    if (o->routine_no[1]) {
        b->mode = BAT_NONE;
        return 1;
    }
    const u8 m = CHR_ROW(_pls03_02_mode_tbl, o->act);
    b->mode = m == 0xFF ? local(o)->bat_mode : m;
    return b->mode != b->prev;
}
/* The modes that move bats 0-3 alone: the others only follow the mode the owner asks for
   (1). */
static bool bat_idle(Work* wk)
{
    if (idx(wk) <= 3) return false;
    mode_get(wk);
    return true;
}
/* 1 on a bat's first frame of its mode (routine byte 1 moves on). */
static bool mode_first(Work* wk)
{
    if (wk->routine_no[1]) return false;
    wk->routine_no[1] = 1;
    return true;
}

/* A flight: the acceleration changes by the jerk, the position moves by speed and
   acceleration; the speed stays. */
static void fly_step(Work* wk)
{
    BatWords* b = bw(wk);
    for (int i = 0; i < 2; i++) {
        wk->acc[i] -= b->jerk[i];
        wk->pos[i] += wk->spd[i] + wk->acc[i];
    }
}
static void fly_set(Work* wk, const FlyRow& r)
{
    const Work* o = wk->owner;
    const f32 mx = o->facing ? 1.0f : -1.0f;
    BatWords* b = bw(wk);
    wk->spd[0] = mx * ux(r[0]) / 65536.0f;
    wk->spd[1] = uy(r[1]) / 65536.0f;
    wk->acc[0] = mx * ux(r[2]) / 65536.0f;
    b->jerk[0] = mx * ux(r[3]) / 65536.0f;
    wk->acc[1] = uy(r[4]) / 65536.0f;
    b->jerk[1] = uy(r[5]) / 65536.0f;
}

/* ---- the formations -------------------------------------------------------------------- */

/* Stand (1) and crouch (5), bats 0-3: each rises from below the owner for a while, then
   starts over from a random place after a random delay. */
static void rise_set(Work* wk, const u8 (&wait)[16])
{
    wk->disp_on = 0;
    bat_anim(wk, PL03_EF_RISE + ((u32)nlRand() & 3));
    const Work* o = wk->owner;
    wk->spd[0] = ux(((nlRand() & 0x3F00) - 8192) / 256);
    wk->pos[1] = o->pos[1] - 68.57143f;
    wk->sort_key = (nlRand() & 1) ? 2 : -2;
    wk->spd[1] = uy(_pls03_02_spd_y[nlRand() & 3]) / 256.0f;
    bw(wk)->hold = wait[nlRand() & 15];
    wk->timer = (s16)(7 + (nlRand() & 7));
}
static void rise_move(Work* wk, const u8 (&wait)[16])
{
    if (mode_get(wk)) return;
    if (wk->timer) {
        wk->timer--;
        return;
    }
    BatWords* b = bw(wk);
    if (--b->hold <= 1) {
        rise_set(wk, wait);
        return;
    }
    ef_char_move(wk);
    wk->pos[0] = wk->owner->pos[0] + wk->spd[0];
    wk->pos[1] += wk->spd[1];
    follow(wk);
}
static void rise(Work* wk, const u8 (&wait)[16])
{
    if (bat_idle(wk)) return;
    if (mode_first(wk)) {
        rise_set(wk, wait);
        return;
    }
    rise_move(wk, wait);
}
static void pls03_02_stand(Work* wk)
{
    rise(wk, stand_wait);
}
static void pls03_02_crouch(Work* wk)
{
    rise(wk, crouch_wait);
}

/* Stop (3), bats 0-3: they settle behind the owner until its frame marker clears. */
static void stop_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] || o->act != ACT_STAND || !o->frame.hold[1]) {
        bw(wk)->mode = BAT_STAND;
        rise_set(wk, stand_wait);
        return;
    }
    ef_char_move(wk);
    follow(wk);
}
static void pls03_02_stop(Work* wk)
{
    if (bat_idle(wk)) return;
    if (mode_first(wk)) {
        const Work* o = wk->owner;
        wk->facing = o->facing;
        const s16* s = stop_ofs[idx(wk)];
        wk->pos[0] = o->pos[0] - chr_obj_fwd(o, ux(s[0]) / 256.0f);
        wk->pos[1] = o->pos[1] + uy(s[1]) / 256.0f;
        wk->sort_key = 2;
        bat_anim(wk, PL03_EF_BAT);
    }
    stop_move(wk);
}

/* Walk (2), bats 0-3: each loops along its path around the owner; the lower two climb and
   sink step by step. When the owner stops, they settle (stop) at once. */
static void walk_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    BatWords* b = bw(wk);
    if (mode_get(wk)) {
        if (o->routine_no[1] == 0 && o->act == ACT_STAND) {
            b->mode = b->prev = BAT_STOP;
            wk->routine_no[1] = 0;
            pls03_02_stop(wk);
        }
        return;
    }
    const u8 t = b->path < 3 ? b->path : 0;
    const PathRow& e = chr_row_n(path_tbl[t], path_len[t], b->cursor, "_pls03_02_tbl");
    if (e.dy == 0) {
        if (wk->pos[1] > o->floor_y + 120.0f)
            b->vflag = 0xFF;
        else if (wk->pos[1] < o->floor_y + 51.42857f)
            b->vflag = 0;
    }
    const f32 dy = uy(b->vflag ? -e.dy : e.dy);
    const f32 dx = ux(e.dx);
    wk->pos[0] = o->pos[0] + b->base[0] + (wk->facing ? dx : -dx);
    wk->pos[1] = (idx(wk) < 2 ? o->pos[1] + b->base[1] : wk->pos[1]) + dy;
    wk->sort_key = e.sort;
    b->cursor = (u8)((b->cursor + b->step) & b->mask);
    ef_char_move(wk);
    follow(wk);
}
static void pls03_02_walk(Work* wk)
{
    if (bat_idle(wk)) return;
    if (mode_first(wk)) {
        const Work* o = wk->owner;
        BatWords* b = bw(wk);
        const LoopRow& r = _pls03_02_loop[idx(wk)];
        wk->facing = o->facing;
        b->base[0] = chr_obj_fwd(o, ux(r.x));
        b->base[1] = uy(r.y);
        b->cursor = r.start;
        b->path = r.path;
        b->step = r.step;
        b->mask = r.mask;
        wk->pos[0] = o->pos[0] + b->base[0];
        wk->pos[1] = o->pos[1] + b->base[1];
        bat_anim(wk, PL03_EF_BAT);
        return;
    }
    walk_move(wk);
}

/* Entrance (4), all eight: each waits on its spot while the owner's entrance holds still,
   flies off on its signal, then shows on the frames the owner flags. */
static void appear_fly(Work* wk)
{
    if (wk->timer)
        wk->timer--;
    else
        wk->routine_no[2] = 2;
    fly_step(wk);
    ef_char_move(wk);
    follow(wk);
}
static void appear_ready(Work* wk)
{
    const Work* o = wk->owner;
    if (!o->frame.flag) {
        ef_char_move(wk);
        follow(wk);
        return;
    }
    wk->routine_no[2] = 1;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    fly_set(wk, _pls03_02_appear_fly_tbl[idx(wk)]);
    wk->timer = 30;
    appear_fly(wk);
}
static void appear_wait(Work* wk)
{
    if (!wk->owner->frame.flag) return;
    ef_char_move(wk);
    follow(wk);
}
static void (*const appear_jmp[])(Work*) = {appear_ready, appear_fly, appear_wait};
static void pls03_02_appear(Work* wk)
{
    const Work* o = wk->owner;
    if (mode_first(wk)) {
        wk->facing = o->facing;
        const s16* s = appear_ofs[idx(wk)];
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, ux(s[0]) / 256.0f);
        wk->pos[1] = o->pos[1] + uy(s[1]) / 256.0f;
        wk->sort_key = (s8)s[2];
        bat_anim_rnd(wk, PL03_EF_BAT);
        return;
    }
    if (o->anim_set != PL03_SET_APPEAR) {
        wk->routine_no[1] = wk->routine_no[2] = wk->routine_no[3] = 0;
        bw(wk)->mode = BAT_STAND;
        bat_anim(wk, PL03_EF_RISE + ((u32)nlRand() & 3));
        return;
    }
    CHR_PICK(appear_jmp, wk->routine_no[2], appear_wait)(wk);
}

/* Get-up (6), bats 0-3: spots by the owner's action flag; past the table a bat keeps its
   place. */
static void pls03_02_getup(Work* wk)
{
    if (bat_idle(wk)) return;
    if (mode_first(wk)) {
        bat_anim_rnd(wk, PL03_EF_BAT);
        return;
    }
    if (mode_get(wk)) return;
    const Work* o = wk->owner;
    if (const auto* row = CHR_ROW_OR_NONE(_pls03_02_pos, o->frame.flag)) {
        const PosRow& e = (*row)[idx(wk)];
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, ux(e.x));
        wk->pos[1] = o->pos[1] + uy(e.y);
        wk->facing = (s16)((e.flip ^ o->facing) & 1);
        wk->sort_key = e.sort;
    }
    ef_char_move(wk);
    follow(wk);
}

/* Float (7), bats 0-3: beside the owner on the frames its byte 11 flags. */
static void pls03_02_float(Work* wk)
{
    if (bat_idle(wk)) return;
    PlayerWork* o = chr_owner(wk);
    BatWords* b = bw(wk);
    if (mode_first(wk)) {
        wk->facing = o->facing;
        const s8* s = _pls03_02_float_spot[idx(wk)];
        wk->spd[0] = chr_obj_fwd(o, ux(s[0]));
        wk->spd[1] = uy(s[1]);
        wk->sort_key = s[2];
        bat_anim_rnd(wk, PL03_EF_BAT);
        return;
    }
    if (o->routine_no[1] || local(o)->bat_mode != b->mode) {
        b->mode = BAT_NONE;
        wk->routine_no[1] = 0;
        return;
    }
    if (!o->frame.trigger) return;
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
    ef_char_move(wk);
    follow(wk);
}

/* Win (8), all eight, and the silhouette's rest: a flight out, then a homing around the
   spot where the flight ended. */
static void home_set(Work* wk)
{
    const Work* o = wk->owner;
    BatWords* b = bw(wk);
    b->base[0] = wk->pos[0] - o->pos[0];
    b->base[1] = wk->pos[1] - o->pos[1];
    const f32 sx = (idx(wk) & 2) ? -1.0f : 1.0f, sy = (idx(wk) & 1) ? -1.0f : 1.0f;
    wk->spd[0] = sx * 1.6666666f;
    wk->acc[0] = sx * -0.104166664f;
    wk->spd[1] = sy * -1.6071428f;
    wk->acc[1] = sy * 0.0669643f;
}
static void fly_out(Work* wk, u8* phase)
{
    if (wk->timer) {
        wk->timer--;
        fly_step(wk);
    } else {
        (*phase)++;
        home_set(wk);
    }
    ef_char_move(wk);
    follow(wk);
}
/* x turns back toward the target; y by the formation's own rule. */
static void home_x(Work* wk, f32 tx)
{
    if (wk->spd[0] < 0.0f) {
        if ((tx - wk->pos[0]) * wk->acc[0] < 0.0f) wk->acc[0] = -wk->acc[0];
    } else if (wk->acc[0] > 0.0f && tx < wk->pos[0]) {
        wk->acc[0] = -wk->acc[0];
    }
}
static void home_step(Work* wk)
{
    for (int i = 0; i < 2; i++) {
        wk->pos[i] += wk->spd[i];
        wk->spd[i] += wk->acc[i];
    }
    ef_char_move(wk);
    follow(wk);
}
static void win_home(Work* wk)
{
    const Work* o = wk->owner;
    const BatWords* b = bw(wk);
    const f32 ty = o->pos[1] + b->base[1];
    if (wk->spd[1] > 0.0f) {
        if (wk->pos[1] > ty && wk->acc[1] > 0.0f) wk->acc[1] = -wk->acc[1];
    } else if (wk->pos[1] < ty && wk->acc[1] < 0.0f) {
        wk->acc[1] = -wk->acc[1];
    }
    home_x(wk, o->pos[0] + b->base[0]);
    home_step(wk);
}
static void flight_start(Work* wk, const FlyRow& r)
{
    const Work* o = wk->owner;
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + 120.0f;
    fly_set(wk, r);
    wk->timer = 60;
    bat_anim_rnd(wk, PL03_EF_BAT);
}
/* The win and the drift end when the owner leaves its win pose. */
static bool win_left(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (o->act == ACT_WIN) return false;
    local(o)->bat_mode = BAT_NONE;
    bw(wk)->mode = BAT_NONE;
    return true;
}
static void pls03_02_win(Work* wk)
{
    if (win_left(wk)) return;
    switch (wk->routine_no[1]) {
    case 0:
        wk->routine_no[1] = 1;
        flight_start(wk, _pls03_02_win_fly_tbl[idx(wk)]);
        return;
    case 1:
        fly_out(wk, &wk->routine_no[1]);
        return;
    default:
        win_home(wk);
        return;
    }
}

/* Drift (9), bats 0 and 1: away from the owner at a steady speed. */
static void pls03_02_drift(Work* wk)
{
    if (win_left(wk) || idx(wk) > 1) return;
    if (mode_first(wk)) {
        const Work* o = wk->owner;
        const DriftRow& r = _pls03_02_drift_tbl[idx(wk)];
        wk->facing = o->facing;
        wk->pos[0] = o->pos[0] + ux(r.x);
        wk->pos[1] = o->pos[1] + uy(r.y);
        wk->spd[0] = chr_obj_fwd(o, ux(r.spd_x) / 65536.0f);
        wk->spd[1] = uy(r.spd_y) / 65536.0f;
        wk->acc[0] = wk->acc[1] = 0.0f;
        wk->sort_key = r.sort;
        bat_anim_rnd(wk, PL03_EF_BAT);
        return;
    }
    chr_motion(wk);
    ef_char_move(wk);
    follow(wk);
}

/* Soul (10) and air soul (11), bats 0-3: at the owner's throw, on the spots of its frame
   marker; a marker past the table keeps the bat where it is. They leave when the owner's
   animation changes: by set or number, as the light fist's number is the standing one's and
   the bats would stay at the fist's spots once the owner stands. */
template <size_t N> static void soul(Work* wk, u8 first, const Spot (&spots)[N])
{
    PlayerWork* o = chr_owner(wk);
    BatWords* b = bw(wk);
    const u8 lm = local(o)->bat_mode;
    if (o->act == ACT_SPECIAL && lm && lm != b->mode) {
        local(o)->bat_mode = b->mode = BAT_NONE;
        return;
    }
    if (idx(wk) > 3) return;
    if (mode_first(wk)) {
        b->anim = o->anim_no;
        b->anim_set = o->anim_set;
        bat_anim(wk, first + idx(wk));
        return;
    }
    if (o->routine_no[1] || o->anim_no != b->anim || o->anim_set != b->anim_set) {
        b->mode = BAT_NONE;
        local(o)->bat_mode = BAT_NONE;
        wk->routine_no[1] = 0;
        return;
    }
    const u8 f = (u8)o->frame.hold[1];
    chr_ef_char_set2(wk, PL03_SET_EF, first + idx(wk), f);
    if (const Spot* s = chr_row_or_none(spots, f, "_pls03_02_soul_spot")) {
        const f32 x = ux((*s)[0]);
        wk->pos[0] = o->pos[0] + (o->facing ? -x : x);
        wk->facing = o->facing ? 1 : 0;
        wk->pos[1] = o->pos[1] - uy((*s)[1]);
        wk->sort_key = (*s)[2];
    }
    follow(wk);
}
static void pls03_02_soul(Work* wk)
{
    soul(wk, PL03_EF_SOUL, _pls03_02_soul_spot[idx(wk) & 3]);
}
static void pls03_02_jsoul(Work* wk)
{
    soul(wk, PL03_EF_JSOUL, _pls03_02_jsoul_spot[idx(wk) & 3]);
}

/* Silhouette (12): bat 0 the owner's shadow, bats 1-4 a flight and a homing about the owner. */
static bool in_silhouette(const PlayerWork* o)
{
    return o->routine_no[1] == 0 && o->act == ACT_HYPER && o->sp_no == SP_SILHOUETTE;
}
static void sil_shadow(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (mode_first(wk)) {
        wk->sort_key = -2;
        pal_row_set(o, 2, CHR_ROW(_pls03_02_col, col_no(o)));
        bat_anim(wk, PL03_EF_SHADOW);
        return;
    }
    if (!in_silhouette(o)) {
        local(o)->bat_mode = bw(wk)->mode = BAT_NONE;
        return;
    }
    if (!o->frame.hold[1]) return;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->facing = o->facing;
    ef_char_move(wk);
    follow(wk);
}
static void sil_home(Work* wk)
{
    const Work* o = wk->owner;
    const BatWords* b = bw(wk);
    const f32 ty = o->pos[1] + b->base[1];
    if (wk->spd[1] > 0.0f) {
        if ((wk->pos[1] < ty && wk->acc[1] < 0.0f) || (wk->pos[1] > ty && wk->acc[1] > 0.0f))
            wk->acc[1] = -wk->acc[1];
    } else if (wk->pos[1] > ty && wk->acc[1] > 0.0f) {
        wk->acc[1] = -wk->acc[1];
    }
    home_x(wk, o->pos[0] + b->base[0]);
    home_step(wk);
}
static void sil_rest(Work* wk)
{
    const u8 i = idx(wk);
    if (i < 1 || i > 4) return;
    if (mode_first(wk)) {
        flight_start(wk, *_pls03_02_silhouette_fly_tbl[i - 1]);
        wk->sort_key = -2;
        return;
    }
    if (!in_silhouette(chr_owner(wk))) {
        bw(wk)->mode = BAT_NONE;
        return;
    }
    if (wk->routine_no[2] == 0)
        fly_out(wk, &wk->routine_no[2]);
    else
        sil_home(wk);
}
static void pls03_02_silhouette(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    BatWords* b = bw(wk);
    const u8 lm = local(o)->bat_mode;
    if (o->act == ACT_HYPER && lm && lm != b->mode) {
        local(o)->bat_mode = b->mode = BAT_NONE;
        return;
    }
    if (idx(wk) == 0)
        sil_shadow(wk);
    else
        sil_rest(wk);
}

/* None (0) and mode 13: hidden, following only the owner's state. */
static void pls03_02_none(Work* wk)
{
    mode_get(wk);
}

static void (*const _pls03_02_mode_jmp[BAT_MODES])(Work*) = {
    pls03_02_none,       /*  0 */
    pls03_02_stand,      /*  1 */
    pls03_02_walk,       /*  2 */
    pls03_02_stop,       /*  3 */
    pls03_02_appear,     /*  4 */
    pls03_02_crouch,     /*  5 */
    pls03_02_getup,      /*  6 */
    pls03_02_float,      /*  7 */
    pls03_02_win,        /*  8 */
    pls03_02_drift,      /*  9 */
    pls03_02_soul,       /* 10 */
    pls03_02_jsoul,      /* 11 */
    pls03_02_silhouette, /* 12 */
    pls03_02_none,       /* 13 */
};

/* ---- the object ------------------------------------------------------------------------ */

static void pls03_02_move(Work* wk)
{
    if (!wk->owner->disp_on) return;
    BatWords* b = bw(wk);
    if (b->mode != b->prev) {
        wk->routine_no[1] = wk->routine_no[2] = wk->routine_no[3] = 0;
        b->prev = b->mode;
        return;
    }
    CHR_PICK(_pls03_02_mode_jmp, b->mode & 15, pls03_02_none)(wk);
}
static void pls03_02_init(Work* wk)
{
    chr_obj_init(wk);
    bat_anim(wk, PL03_EF_BAT);
    pls03_02_move(wk);
}
static void (*const pls03_02_jmp[])(Work*) = {
    pls03_02_init, /* 0 */
    pls03_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls03_02_main(Work* wk)
{
    wk->disp_on = 0;
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(pls03_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl03 */

/* A member set up again without its objects cleared keeps the bats it has: none are made
   while one lives. */
Work* pls03_02_set(PlayerWork* p)
{
    if (chr_obj_find(4, pl03::pls03_02_main, p)) return nullptr;
    Work* wk = nullptr;
    for (u8 i = 0; i < 8; i++) {
        wk = chr_obj_set(p, nullptr, 4, 0, pl03::pls03_02_main, pl03::OBJ_BAT, 0);
        if (!wk) continue;
        wk->param2 = i;
        pl03::BatWords* b = pl03::bw(wk);
        b->mode = b->prev = pl03::BAT_APPEAR;
    }
    return wk;
}
} /* namespace GAME_NS */
