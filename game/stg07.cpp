/* Stage design 07 (stages 0x07 and 0x10): scenery streaming past the fight. Eight scenery
   models hang from an invisible frame whose matrix is the inverse of a viewpoint moving
   along a closed path; three large waving shapes cycle their vertex colours and drift with
   the path's heading; smaller props bob or flicker. */
#include "game/stage.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
// Three independent setters, one per group of objects, create the work objects, and after that a
// main routine attached to each object does the moving. set07_00_set must build the frame before
// anything else in its group, because the scenery parts keep the address of its matrix and the
// waving shapes read its y angle. In the objects made from tables, param holds the row, so one
// main routine serves a whole group. Timers and the lw words carry the phases, and positions are
// recomputed from the tables instead of being added to, so they do not creep over many laps.
enum {
    SET07_KEY_MAX = 89,
    SET07_KEY_LAST = 86, /* the origin again, a turn later */
};

/* The viewpoint's path (time; x, y, z; x, y, z angles in degrees). It is closed: key 86 is
   key 0 a turn later, and keys 87 and 88 repeat keys 1 and 2 a turn later, so the lap
   restarts at key 1 without a jump. The viewpoint stays level (y and the x angle 0), turns
   once to the left over the lap and banks a little into its curves. */
static const StgKey _set07_00_key_tbl[SET07_KEY_MAX] = {
    {0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},                        /* 0 */
    {200.0f, {-234.028f, 0.0f, -3496.54f}, {0.0f, 6.2069f, 3.0f}},         /* 1 */
    {400.0f, {-661.346f, 0.0f, -6827.01f}, {0.0f, 13.5951f, -2.1f}},       /* 2 */
    {560.0f, {-1915.127f, 0.0f, -11243.855f}, {0.0f, 22.4997f, -2.9f}},    /* 3 */
    {680.0f, {-3268.718f, 0.0f, -14557.501f}, {0.0f, 29.1781f, 3.6f}},     /* 4 */
    {800.0f, {-4994.384f, 0.0f, -17826.83f}, {0.0f, 35.8565f, 4.2f}},      /* 5 */
    {960.0f, {-7751.645f, 0.0f, -21367.02f}, {0.0f, 44.5497f, -4.5f}},     /* 6 */
    {1040.0f, {-9375.812f, 0.0f, -23037.036f}, {0.0f, 48.8546f, 3.2f}},    /* 7 */
    {1120.0f, {-11156.473f, 0.0f, -24618.723f}, {0.0f, 53.1097f, 2.8f}},   /* 8 */
    {1200.0f, {-13084.603f, 0.0f, -26096.727f}, {0.0f, 57.2992f, -3.6f}},  /* 9 */
    {1320.0f, {-16226.921f, 0.0f, -28089.314f}, {0.0f, 63.427f, 1.3f}},    /* 10 */
    {1440.0f, {-19624.579f, 0.0f, -29779.183f}, {0.0f, 69.3236f, 4.1f}},   /* 11 */
    {1600.0f, {-24450.298f, 0.0f, -31519.092f}, {0.0f, 76.7501f, -3.7f}},  /* 12 */
    {1800.0f, {-30745.317f, 0.0f, -32848.198f}, {0.0f, 85.2081f, -2.6f}},  /* 13 */
    {2000.0f, {-37067.013f, 0.0f, -33296.034f}, {0.0f, 92.6259f, 3.7f}},   /* 14 */
    {2120.0f, {-40770.908f, 0.0f, -33198.696f}, {0.0f, 96.5415f, -1.4f}},  /* 15 */
    {2200.0f, {-43177.225f, 0.0f, -33005.394f}, {0.0f, 98.9231f, -3.7f}},  /* 16 */
    {2280.0f, {-45522.253f, 0.0f, -32724.171f}, {0.0f, 101.1212f, 4.1f}},  /* 17 */
    {2400.0f, {-48909.979f, 0.0f, -32165.54f}, {0.0f, 104.0772f, 2.4f}},   /* 18 */
    {2520.0f, {-52128.851f, 0.0f, -31479.815f}, {0.0f, 106.6341f, -3.9f}}, /* 19 */
    {2680.0f, {-56148.266f, 0.0f, -30432.907f}, {0.0f, 109.4545f, 1.4f}},  /* 20 */
    {2800.0f, {-58962.339f, 0.0f, -29589.135f}, {0.0f, 111.1624f, 3.2f}},  /* 21 */
    {2920.0f, {-61615.821f, 0.0f, -28722.094f}, {0.0f, 112.5583f, -4.4f}}, /* 22 */
    {3040.0f, {-64124.654f, 0.0f, -27848.383f}, {0.0f, 113.6822f, -2.0f}}, /* 23 */
    {3200.0f, {-67280.045f, 0.0f, -26688.935f}, {0.0f, 114.8357f, 4.1f}},  /* 24 */
    {3400.0f, {-70999.669f, 0.0f, -25253.613f}, {0.0f, 115.8912f, -1.5f}}, /* 25 */
    {3600.0f, {-74583.813f, 0.0f, -23809.706f}, {0.0f, 116.7517f, -2.8f}}, /* 26 */
    {3760.0f, {-77436.645f, 0.0f, -22612.934f}, {0.0f, 117.4746f, 4.7f}},  /* 27 */
    {3880.0f, {-79606.287f, 0.0f, -21666.908f}, {0.0f, 118.124f, 1.5f}},   /* 28 */
    {4000.0f, {-81824.891f, 0.0f, -20658.973f}, {0.0f, 118.9254f, -4.4f}}, /* 29 */
    {4120.0f, {-84108.354f, 0.0f, -19568.769f}, {0.0f, 119.9298f, 1.5f}},  /* 30 */
    {4240.0f, {-86466.545f, 0.0f, -18374.38f}, {0.0f, 121.1843f, 2.4f}},   /* 31 */
    {4400.0f, {-89730.4f, 0.0f, -16579.761f}, {0.0f, 123.319f, -4.8f}},    /* 32 */
    {4600.0f, {-93973.423f, 0.0f, -13932.899f}, {0.0f, 126.8463f, -0.9f}}, /* 33 */
    {4800.0f, {-98303.102f, 0.0f, -10742.03f}, {0.0f, 131.4392f, 4.6f}},   /* 34 */
    {5000.0f, {-102550.057f, 0.0f, -6929.954f}, {0.0f, 137.1639f, -1.6f}}, /* 35 */
    {5200.0f, {-106485.527f, 0.0f, -2471.015f}, {0.0f, 144.0279f, -2.2f}}, /* 36 */
    {5400.0f, {-109849.257f, 0.0f, 2583.329f}, {0.0f, 151.9794f, 4.7f}},   /* 37 */
    {5600.0f, {-112391.705f, 0.0f, 8089.507f}, {0.0f, 160.9101f, 0.3f}},   /* 38 */
    {5720.0f, {-113440.015f, 0.0f, 11517.273f}, {0.0f, 166.6742f, -4.8f}}, /* 39 */
    {5840.0f, {-114097.567f, 0.0f, 14965.185f}, {0.0f, 172.6923f, 1.8f}},  /* 40 */
    {6000.0f, {-114352.745f, 0.0f, 19482.422f}, {0.0f, 181.0298f, 2.0f}},  /* 41 */
    {6200.0f, {-113711.665f, 0.0f, 24794.54f}, {0.0f, 191.783f, -4.6f}},   /* 42 */
    {6400.0f, {-112135.525f, 0.0f, 29515.509f}, {0.0f, 202.6666f, 0.3f}},  /* 43 */
    {6600.0f, {-109824.667f, 0.0f, 33498.244f}, {0.0f, 213.4198f, 4.9f}},  /* 44 */
    {6800.0f, {-106987.873f, 0.0f, 36698.724f}, {0.0f, 223.7887f, -2.0f}}, /* 45 */
    {7000.0f, {-103792.75f, 0.0f, 39158.015f}, {0.0f, 233.5395f, -1.8f}},  /* 46 */
    {7200.0f, {-100337.775f, 0.0f, 40965.95f}, {0.0f, 242.4702f, 4.4f}},   /* 47 */
    {7400.0f, {-96650.428f, 0.0f, 42223.267f}, {0.0f, 250.4217f, -0.9f}},  /* 48 */
    {7600.0f, {-92705.241f, 0.0f, 43015.794f}, {0.0f, 257.2857f, -4.9f}},  /* 49 */
    {7800.0f, {-88450.556f, 0.0f, 43405.731f}, {0.0f, 263.0104f, 2.4f}},   /* 50 */
    {8000.0f, {-83834.105f, 0.0f, 43436.822f}, {0.0f, 267.6033f, 1.8f}},   /* 51 */
    {8160.0f, {-79856.834f, 0.0f, 43227.949f}, {0.0f, 270.5053f, -4.2f}},  /* 52 */
    {8280.0f, {-76704.641f, 0.0f, 42947.833f}, {0.0f, 272.2687f, 1.4f}},   /* 53 */
    {8400.0f, {-73411.15f, 0.0f, 42572.358f}, {0.0f, 273.714f, 4.7f}},     /* 54 */
    {8520.0f, {-69984.944f, 0.0f, 42111.968f}, {0.0f, 274.8802f, -2.8f}},  /* 55 */
    {8640.0f, {-66439.385f, 0.0f, 41577.673f}, {0.0f, 275.8114f, -1.8f}},  /* 56 */
    {8720.0f, {-64018.041f, 0.0f, 41185.847f}, {0.0f, 276.3256f, 4.0f}},   /* 57 */
    {8800.0f, {-61557.866f, 0.0f, 40769.126f}, {0.0f, 276.7721f, -1.9f}},  /* 58 */
    {8920.0f, {-57810.445f, 0.0f, 40103.4f}, {0.0f, 277.35f, -4.5f}},      /* 59 */
    {9040.0f, {-54018.137f, 0.0f, 39395.703f}, {0.0f, 277.8669f, 3.2f}},   /* 60 */
    {9120.0f, {-51479.11f, 0.0f, 38903.36f}, {0.0f, 278.2053f, 1.7f}},     /* 61 */
    {9200.0f, {-48941.73f, 0.0f, 38395.721f}, {0.0f, 278.5584f, -3.8f}},   /* 62 */
    {9280.0f, {-46414.967f, 0.0f, 37873.121f}, {0.0f, 278.9428f, 2.2f}},   /* 63 */
    {9360.0f, {-43907.747f, 0.0f, 37335.33f}, {0.0f, 279.3749f, 4.1f}},    /* 64 */
    {9440.0f, {-41428.807f, 0.0f, 36781.589f}, {0.0f, 279.8707f, -3.7f}},  /* 65 */
    {9520.0f, {-38986.552f, 0.0f, 36210.674f}, {0.0f, 280.4457f, -1.7f}},  /* 66 */
    {9600.0f, {-36588.924f, 0.0f, 35620.968f}, {0.0f, 281.1145f, 3.7f}},   /* 67 */
    {9640.0f, {-35409.171f, 0.0f, 35318.479f}, {0.0f, 281.4886f, -2.4f}},  /* 68 */
    {9680.0f, {-34243.282f, 0.0f, 35010.555f}, {0.0f, 281.8913f, -3.7f}},  /* 69 */
    {9720.0f, {-33092.068f, 0.0f, 34696.924f}, {0.0f, 282.3243f, 4.2f}},   /* 70 */
    {9800.0f, {-30836.665f, 0.0f, 34051.424f}, {0.0f, 283.2872f, 1.5f}},   /* 71 */
    {9880.0f, {-28648.435f, 0.0f, 33379.713f}, {0.0f, 284.3889f, -3.7f}},  /* 72 */
    {10000.0f, {-25501.837f, 0.0f, 32318.047f}, {0.0f, 286.3241f, 2.6f}},  /* 73 */
    {10080.0f, {-23499.628f, 0.0f, 31571.002f}, {0.0f, 287.8155f, 3.2f}},  /* 74 */
    {10160.0f, {-21576.634f, 0.0f, 30790.09f}, {0.0f, 289.4765f, -4.6f}},  /* 75 */
    {10280.0f, {-18843.43f, 0.0f, 29550.812f}, {0.0f, 292.2979f, -1.3f}},  /* 76 */
    {10400.0f, {-16292.425f, 0.0f, 28224.032f}, {0.0f, 295.5265f, 3.7f}},  /* 77 */
    {10520.0f, {-13921.08f, 0.0f, 26802.58f}, {0.0f, 299.1677f, -2.6f}},   /* 78 */
    {10640.0f, {-11724.307f, 0.0f, 25278.178f}, {0.0f, 303.2193f, -2.6f}}, /* 79 */
    {10800.0f, {-9056.264f, 0.0f, 23067.795f}, {0.0f, 309.2415f, 4.9f}},   /* 80 */
    {11000.0f, {-6125.628f, 0.0f, 19975.558f}, {0.0f, 317.6995f, 1.0f}},   /* 81 */
    {11200.0f, {-3649.188f, 0.0f, 16450.365f}, {0.0f, 327.063f, -3.8f}},   /* 82 */
    {11400.0f, {-1679.402f, 0.0f, 12421.536f}, {0.0f, 337.1504f, 2.6f}},   /* 83 */
    {11600.0f, {-326.741f, 0.0f, 7847.484f}, {0.0f, 347.7422f, 2.1f}},     /* 84 */
    {11800.0f, {253.391f, 0.0f, 2749.124f}, {0.0f, 358.5931f, -2.5f}},     /* 85 */
    {12000.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 360.0f, 0.0f}},                  /* 86 */
    {12200.0f, {-234.028f, 0.0f, -3496.54f}, {0.0f, 366.2069f, 3.0f}},     /* 87 */
    {12400.0f, {-661.346f, 0.0f, -6827.01f}, {0.0f, 373.5951f, -2.1f}},    /* 88 */
};

/* The frame: timer the frame counter, timer2 the key index. Its angles are the negated
   pose angles, and its position the negated pose position turned by them in the order the
   object's matrix applies its turns, so its matrix undoes the viewpoint's pose. */
static void set07_00_path_main(Work* wk)
{
    // The key index starts at 1 and runs to 86, so k + 1 is at most 87 and stays inside the 89
    // rows.
    const s32 k = wk->timer2;
    // Length of the current segment in counter units: from key 2 to key 3 it is 560 - 400 = 160.
    const f32 d = _set07_00_key_tbl[k + 1].time - _set07_00_key_tbl[k].time;
    f32 p[3], q[3];
    s32 a[3];
    // The timer passed here counts from the start of segment k, not from the start of the lap.
    stg_path_get(_set07_00_key_tbl, SET07_KEY_MAX, k, wk->timer, p, a);
    // The mask brings the negated angle back into one turn of 65536: a quarter turn, 0x4000,
    // becomes 0xC000, and the full turn at key 86 becomes 0.
    for (s32 c = 0; c < 3; c++) wk->rot[c] = -a[c] & 0xFFFF;
    // The matrix stack serves as scratch space here. The push must stay paired with the pop below,
    // or the caller's current matrix would be lost.
    nlPushMatrix(nullptr);
    nlUnitMatrix();
    // The order of the turns matters because the heading and the bank are usually both non-zero.
    // It has to follow the order used for the object's own matrix, or the viewpoint would no
    // longer land on the origin.
    nlRotateAZ(wk->rot[2]);
    nlRotateAY(wk->rot[1]);
    nlRotateAX(wk->rot[0]);
    nlCalcPoint(p, q);
    nlPopMatrix(1);
    // The frame's matrix turns p into q and then adds pos, so the viewpoint itself ends at q - q =
    // 0 and the scenery passes around a fixed origin.
    for (s32 c = 0; c < 3; c++) wk->pos[c] = -q[c];
    /* Twice as fast on the variant: the counter may step past the segment's length. */
    wk->timer += stage_no == 0x07 ? 1 : 2;
    // Any excess over d is dropped, not carried into the next segment. All key times are multiples
    // of 40, so a step of 2 still lands exactly on d. A lap runs from time 200 to 12200, which is
    // 12000 frames at a step of 1 and 6000 at a step of 2.
    if (wk->timer >= d) {
        wk->timer = 0;
        // Segment 86 ends at key 87, the same pose as key 1, since 366.2069 and 6.2069 degrees are
        // equal once masked. Going on from key 0 instead would play the stretch from the origin to
        // key 1 twice.
        wk->timer2 = (s16)(k >= SET07_KEY_LAST ? 1 : k + 1);
    }
}

/* Scenery parts have no motion of their own: their matrix is the frame's. */
static void set07_00_part_main(Work*) {}

// Part i shows model 1 + i, so the eight parts take models 1 to 8.
static Work* set07_00_part_make(Work* frame, s32 i)
{
    Work* wk = stg_obj_make(set07_00_part_main, 1 + i, 0x800);
    if (!wk) return nullptr;
    wk->parent = frame;
    // This is the address of the frame's matrix, not a copy: the parts follow the frame without
    // any code of their own, and the frame has to outlive them.
    wk->parent_matrix = &frame->matrix;
    wk->param = (u8)i;
    return wk;
}

/* ---- the waving shapes --------------------------------------------------------------- */

static const f32 _set07_00b_pos_tbl[3][3] = {
    {-9321.09f, 17368.2f, -46053.2f},
    {-10.978f, 17752.1f, -45790.0f},
    {6646.79f, 17524.2f, -49964.5f},
};
// In degrees, converted once when the shape is made.
static const f32 _set07_00b_rot_tbl[3][3] = {
    {-15.0f, -40.0f, -5.0f},
    {-15.0f, 5.0f, -12.0f},
    {-20.0f, 8.0f, -12.0f},
};
// Scales the sway of the vertices, so the third shape moves half as far as the first.
static const f32 _set07_00b_amp_tbl[3] = {1.0f, 0.75f, 0.5f};
static const f32 _set07_00b_scale[3] = {1.0f, 1.0f, 1.0f};

/* Drifts sideways as the viewpoint turns. */
static void set07_00b_move(Work* wk)
{
    // The frame's y angle is the negated heading, so a positive sine of the heading moves the
    // shape towards positive x. At a heading of 90 degrees the first shape stands at -9321.09 +
    // 16000 = 6678.91.
    wk->pos[0] = _set07_00b_pos_tbl[wk->param][0] - nlSin(wk->parent->rot[1]) * 16000.0f;
}

/* One colour channel of vertex i: 32-160. */
static u32 set07_00b_channel(s32 phase, s32 i)
{
    // Neighbouring vertices are 2048 apart, 1/32 of a turn, so the colours repeat every 32
    // vertices. With phase 0, vertex 7 is at 16384, a quarter turn, and gets 160. The result fits
    // in eight bits, which lets the caller pack the channels without masking.
    return (u32)(s32)(64.0f * nlSin(phase + 2048 * (i + 1)) + 96.0f);
}

/* timer 0-1439, stepping a + 1; lw[0] the counter 0-359; lw[1..3] the colour phases. */
static void set07_00b_wave(Work* wk)
{
    const s32 a = wk->param;
    // The wave below uses timer / 4 as degrees, so a full cycle takes 1440 frames for the first
    // shape, 720 for the second and 480 for the third.
    wk->timer += a + 1;
    if (wk->timer >= 1440) wk->timer %= 1440;
    if (++wk->lw[0] >= 360) wk->lw[0] = 0;
    // Red, green and blue go round in 256, 512 and 1024 frames, so the combination repeats after
    // 1024.
    wk->lw[1] += 256;
    wk->lw[2] += 128;
    wk->lw[3] += 64;
    // Turns the 32-bit address stored by set07_00b_make back into a pointer to the rest model.
    void* rest = CADDR(void, (u32)wk->lw[4]);
    // The counters have already advanced, so the timing goes on even when there is no model to
    // write.
    if (!rest || !wk->model) return;
    // The bracket runs from 0.5 to 1.5 over 360 frames. For the second shape at lw[0] = 90 the
    // swing is 0.75 * 1.5 = 1.125, a sway of up to 2250 units.
    const f32 swing = _set07_00b_amp_tbl[a] * (0.5f * nlSin(stg_deg_ang((f32)wk->lw[0])) + 1.0f);
    // Vertices are read from the rest model and written to the shown one, so each frame's offset
    // starts from the undisturbed shape and does not add to the last.
    stg_walk_begin(rest, wk->model);
    for (s32 i = 0; stg_walk_next() == 0; i++) {
        f32 p[3], n[3];
        obj_uv_pos_get(p);
        // With 30 degrees between vertices, one wave spans 12 of them.
        p[0] += swing * nlSin(stg_deg_ang((f32)(30 * i + wk->timer / 4))) * 2000.0f;
        obj_uv_pos_put(p);
        /* The normal's second word holds the vertex colour, packed 0x00RRGGBB. */
        const u32 col = set07_00b_channel(wk->lw[1], i) << 16 |
                        set07_00b_channel(wk->lw[2], i) << 8 | set07_00b_channel(wk->lw[3], i);
        // Read first so that the other two words of the normal go back unchanged.
        obj_uv_nrm_get(n);
        // Copies the bits as they are; a plain assignment would convert the colour to a float
        // value and destroy the packing.
        memcpy(&n[1], &col, 4);
        obj_uv_nrm_put(n);
    }
}

static void set07_00b_main(Work* wk)
{
    // The move changes only the object's position and the wave only its counters and vertices, so
    // neither depends on the other having run.
    set07_00b_move(wk);
    set07_00b_wave(wk);
}

static Work* set07_00b_make(Work* frame, s32 a)
{
    // Shown and rest models come in pairs: 9 and 10, 11 and 12, 13 and 14.
    Work* wk = stg_obj_make(set07_00b_main, 9 + 2 * a, 0x81F);
    if (!wk) return nullptr;
    // Needed for the heading in set07_00b_move. Unlike the scenery parts, the shapes are not given
    // the frame's matrix here.
    wk->parent = frame;
    wk->lw[4] = (s32)Cptr<void>::narrow(stg_obj(10 + 2 * a));
    // Only x is rewritten later; y and z keep these values.
    memcpy(wk->pos, _set07_00b_pos_tbl[a], 12);
    for (s32 c = 0; c < 3; c++) wk->rot[c] = stg_deg_ang(_set07_00b_rot_tbl[a][c]);
    memcpy(wk->scale, _set07_00b_scale, 12);
    wk->param = (u8)a;
    // The starting values keep the shapes out of step. The third begins at timer 120, swing angle
    // 120 degrees and red phase 8192, an eighth of a turn.
    wk->timer = (s16)(60 * a);
    wk->lw[0] = 60 * a;
    wk->lw[1] = 4096 * a;
    wk->lw[2] = 12288 * a;
    wk->lw[3] = 20480 * a;
    return wk;
}

static void set07_00b_set(Work* frame)
{
    // The results are not checked, so one shape that cannot be made does not stop the others.
    for (s32 a = 0; a < 3; a++) set07_00b_make(frame, a);
}

Work* set07_00_set()
{
    // Without the frame nothing else in this group is made, and the caller gets null.
    Work* frame = stg_obj_make(set07_00_path_main, -1, 0x80F);
    if (!frame) return nullptr;
    frame->disp_on = 0;
    // Starts at key 1, the same key each lap returns to.
    frame->timer2 = 1;
    for (s32 i = 0; i < 8; i++) set07_00_part_make(frame, i);
    set07_00b_set(frame);
    return frame;
}

/* ---- the flickering props ------------------------------------------------------------ */

static const u8 _set07_01_obj_tbl[8] = {18, 19, 20, 21, 22, 23, 24, 25};
// Indexed by prop, then by spot: the first prop keeps to the positive x side, the second to the
// negative.
static const f32 _set07_01_pos_tbl[2][4][3] = {
    {{1480.82f, 39.08f, -604.619f},
     {1211.96f, 30.0f, -696.109f},
     {603.0f, 28.0f, -889.999f},
     {247.0f, 39.08f, -889.999f}},
    {{-17.6f, 20.0f, -889.999f},
     {-790.0f, -7.28f, -852.513f},
     {-1100.0f, 25.0f, -725.0f},
     {-1341.06f, 39.08f, -581.746f}},
};
// The y angle for the spot at the same indices in the position table, already in units of 65536 to
// a turn, so no conversion from degrees is needed.
static const s32 _set07_01_rot_tbl[2][4] = {{62116, 62116, 0, 0}, {32768, 37482, 37482, 37482}};

static void set07_01_spot(Work* wk)
{
    // One draw picks both position and angle, so they belong together. The same spot may come up
    // twice in a row.
    const s32 r = nlRand() % 4;
    memcpy(wk->pos, _set07_01_pos_tbl[wk->param][r], 12);
    wk->rot[1] = _set07_01_rot_tbl[wk->param][r];
}

/* Acts on every second frame (lw[0] toggles); timer the model step. */
static void set07_01_main(Work* wk)
{
    wk->lw[0] ^= 1;
    if (!wk->lw[0]) return;
    // Eight steps of two frames each keep a prop 16 frames at a spot before it moves.
    if (++wk->timer > 7) {
        wk->timer = 0;
        set07_01_spot(wk);
    }
    // Set after the possible move, so the prop appears at its new spot already showing the first
    // model of the run.
    wk->model = stg_obj(_set07_01_obj_tbl[wk->timer]);
}

static Work* set07_01_make(s32 a)
{
    Work* wk = stg_obj_make(set07_01_main, 18, 0x805);
    if (!wk) return nullptr;
    wk->param = (u8)a;
    // Picks a spot at once, since the main routine does not choose one until its first run of
    // models is over.
    set07_01_spot(wk);
    return wk;
}

Work* set07_01_set()
{
    Work* first = nullptr;
    for (s32 a = 0; a < 2; a++) {
        Work* wk = set07_01_make(a);
        // If the first prop could not be made, the second is returned in its place; the result is
        // null only when both fail.
        if (!first) first = wk;
    }
    return first;
}

/* ---- the bobbing props --------------------------------------------------------------- */

static const f32 _set07_02_pos_tbl[3][3] = {
    {66.334f, -114.4f, -694.63f},
    {-2.444f, -138.4f, -1031.57f},
    {1168.13f, -16.8f, -652.317f},
};
// Height of the bob in units to either side of the table's y.
static const f32 _set07_02_amp_tbl[3] = {25.0f, 20.0f, 35.0f};

static void set07_02_main(Work* wk)
{
    const s32 a = wk->param;
    // Measured from the table's y each time. The first prop at 90 degrees stands at -114.4 + 25 =
    // -89.4.
    wk->pos[1] =
        _set07_02_pos_tbl[a][1] + _set07_02_amp_tbl[a] * nlSin(stg_deg_ang((f32)wk->lw[0]));
    // The counter is in whole degrees, so a bob takes 360 frames.
    if (++wk->lw[0] >= 360) wk->lw[0] = 0;
}

static Work* set07_02_make(s32 a)
{
    Work* wk = stg_obj_make(set07_02_main, 15 + a, 0x801);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set07_02_pos_tbl[a], 12);
    wk->param = (u8)a;
    // Starts the props at 0, 120 and 240 degrees, a third of a cycle apart, so they do not rise
    // and fall together.
    wk->lw[0] = 120 * a;
    return wk;
}

Work* set07_02_set()
{
    Work* first = nullptr;
    for (s32 a = 0; a < 3; a++) {
        Work* wk = set07_02_make(a);
        // Keeps the first object that was really made, so a failure early in the loop does not
        // hide the later props from the caller.
        if (!first) first = wk;
    }
    return first;
}
} /* namespace GAME_NS */
