/* The stage of a fight set up by its stage number: the 17 stages are nine designs and
   eight variants of designs 00-07, each with its own light, background colour, fog and
   choice of the design's background objects; and the fog that moves over a long fight on
   stages 0x00 and 0x04. */
#include "game/stage.h"

#include "game/fade.h"
#include "game/system.h"

namespace GAME_NS {
GAME_VAR StageWork stage_work;

/* The creators of each design by creator index; null entries are skipped. */
static StageFn* const _stage00_obj_tbl[] = {
    set00_00_set, /* 0 */
    set00_01_set, /* 1 */
    set00_02_set, /* 2 */
    set00_03_set, /* 3 */
    set00_04_set, /* 4 */
    set08_06_set, /* 5 */
    set08_07_set, /* 6 */
};
static StageFn* const _stage01_obj_tbl[] = {
    set01_00_set, set01_01_set, set01_02_set, set01_03_set, set01_04_set, set01_05_set,
};
static StageFn* const _stage02_obj_tbl[] = {
    set02_00_set, /* 0 */
    nullptr,      /* 1 */
    set02_02_set, /* 2 */
    set02_03_set, /* 3 */
    set02_04_set, /* 4 */
    set02_05_set, /* 5 */
    set02_06_set, /* 6 */
    set02_07_set, /* 7 */
};
static StageFn* const _stage03_obj_tbl[] = {
    set03_00_set, set03_01_set, set03_02_set, set03_03_set, set03_04_set,
    set03_05_set, set03_06_set, set03_07_set, nullptr, /* 8 */
    set03_09_set,                                      /* 9 */
};
static StageFn* const _stage04_obj_tbl[] = {
    set04_00_set, set04_01_set, set04_02_set, set04_03_set, set04_04_set,
    set04_05_set, set04_06_set, set04_07_set, set08_08_set, /* 8 */
};
static StageFn* const _stage05_obj_tbl[] = {
    set05_00_set, /* 0 */
    set05_01_set, /* 1 */
    nullptr,      /* 2 */
    set05_03_set, /* 3 */
    set05_04_set, /* 4 */
    set05_05_set, /* 5 */
    set05_06_set, /* 6 */
    nullptr,      /* 7 */
    set08_0a_set, /* 8 */
};
static StageFn* const _stage06_obj_tbl[] = {
    set06_00_set, /* 0 */
    set06_01_set, /* 1 */
    set06_02_set, /* 2 */
    nullptr,      /* 3 */
    set06_04_set, /* 4 */
    set08_0b_set, /* 5 */
};
static StageFn* const _stage07_obj_tbl[] = {
    set07_00_set, /* 0 */
    nullptr,      /* 1 */
    set07_02_set, /* 2 */
    set07_01_set, /* 3 */
};
static StageFn* const _stage08_obj_tbl[] = {
    set08_00_set, set08_01_set, set08_02_set, set08_03_set, set08_04_set, set08_05_set,
};

struct StageObjTbl {
    StageFn* const* fn;
    s32 n;
};
#define STAGE_TBL(t)                                                                               \
    {                                                                                              \
        t, (s32)(sizeof t / sizeof t[0])                                                           \
    }
static const StageObjTbl _stage_obj_tbl[STAGE_MAX] = {
    STAGE_TBL(_stage00_obj_tbl), STAGE_TBL(_stage01_obj_tbl), STAGE_TBL(_stage02_obj_tbl),
    STAGE_TBL(_stage03_obj_tbl), STAGE_TBL(_stage04_obj_tbl), STAGE_TBL(_stage05_obj_tbl),
    STAGE_TBL(_stage06_obj_tbl), STAGE_TBL(_stage07_obj_tbl), STAGE_TBL(_stage08_obj_tbl),
    STAGE_TBL(_stage00_obj_tbl), STAGE_TBL(_stage01_obj_tbl), STAGE_TBL(_stage02_obj_tbl),
    STAGE_TBL(_stage03_obj_tbl), STAGE_TBL(_stage04_obj_tbl), STAGE_TBL(_stage05_obj_tbl),
    STAGE_TBL(_stage06_obj_tbl), STAGE_TBL(_stage07_obj_tbl),
};
#undef STAGE_TBL

/* The creator indices each stage runs, ended by -1. */
static const s32 _stage00_no_tbl[] = {0, 1, 2, 3, 4, -1};
static const s32 _stage01_no_tbl[] = {0, 1, 2, 3, 4, 5, -1};
static const s32 _stage02_no_tbl[] = {0, 2, 3, 4, 5, 6, 7, -1};
static const s32 _stage03_no_tbl[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, -1};
static const s32 _stage04_no_tbl[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
static const s32 _stage05_no_tbl[] = {0, 1, 1, 1, 3, 4, 5, 6, -1};
static const s32 _stage06_no_tbl[] = {0, 1, 2, 4, -1};
static const s32 _stage07_no_tbl[] = {0, 2, -1};
static const s32 _stage08_no_tbl[] = {0, 1, 2, 3, 4, 5, -1};
static const s32 _stage09_no_tbl[] = {1, 4, 5, 6, -1};
static const s32 _stage10_no_tbl[] = {0, 1, 2, 3, 4, 5, -1};
static const s32 _stage11_no_tbl[] = {-1};
static const s32 _stage12_no_tbl[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, -1};
static const s32 _stage13_no_tbl[] = {1, 4, 6, 7, 8, -1};
static const s32 _stage14_no_tbl[] = {0, 3, 4, 5, 8, -1};
static const s32 _stage15_no_tbl[] = {2, 4, 5, -1};
static const s32 _stage16_no_tbl[] = {0, 3, -1};
static const s32* const _stage_obj_no[STAGE_MAX] = {
    _stage00_no_tbl, _stage01_no_tbl, _stage02_no_tbl, _stage03_no_tbl, _stage04_no_tbl,
    _stage05_no_tbl, _stage06_no_tbl, _stage07_no_tbl, _stage08_no_tbl, _stage09_no_tbl,
    _stage10_no_tbl, _stage11_no_tbl, _stage12_no_tbl, _stage13_no_tbl, _stage14_no_tbl,
    _stage15_no_tbl, _stage16_no_tbl,
};

static const f32 _stage_light_tbl[2][3] = {
    {1.0f, 1.0f, 0.0f}, /* stages 0x00 and 0x09 */
    {1.0f, 1.0f, 1.0f}, /* the others */
};

/* Background colours: the first word, and for the two-colour backgrounds of stages 0x03
   and 0x0C the second. */
static const u32 _stage_back_tbl[STAGE_MAX][3] = {
    {0x7F7F7F, 0, 0}, /* 0x00 */
    {0x6061E3, 0, 0}, /* 0x01 */
    {0, 0, 0},        /* 0x02 */
    {0, 0xB0459A, 0}, /* 0x03 */
    {0x7F7F7F, 0, 0}, /* 0x04 */
    {0, 0, 0},        /* 0x05 */
    {0x7F7F7F, 0, 0}, /* 0x06 */
    {0x7F7F7F, 0, 0}, /* 0x07 */
    {0, 0, 0},        /* 0x08 */
    {0, 0, 0},        /* 0x09 */
    {0x6061E3, 0, 0}, /* 0x0A */
    {0, 0, 0},        /* 0x0B */
    {0, 0xB0459A, 0}, /* 0x0C */
    {0x7F7F7F, 0, 0}, /* 0x0D */
    {0, 0, 0},        /* 0x0E */
    {0x7F7F7F, 0, 0}, /* 0x0F */
    {0x7F7F7F, 0, 0}, /* 0x10 */
};

struct StageFog {  /* 12 bytes */
    /*0x0*/ s32 n; /* ramp length; -1 no fog */
    /*0x4*/ f32 density;
    /*0x8*/ u8 unused, r, g, b;
};
static_assert(sizeof(StageFog) == 12);
static const StageFog _stage_fog_tbl[STAGE_MAX] = {
    /* ramp, density, -, red, green, blue */
    {82, 12000.0f, 0, 128, 148, 166},  /* 0x00 */
    {7, 1300000.0f, 0, 179, 140, 153}, /* 0x01 */
    {-1, 0.0f, 0, 127, 127, 127},      /* 0x02 */
    {-1, 0.0f, 0, 127, 127, 127},      /* 0x03 */
    {128, 30000.0f, 0, 255, 255, 216}, /* 0x04 */
    {64, 40000.0f, 0, 34, 34, 75},     /* 0x05 */
    {45, 38420.0f, 0, 143, 143, 207},  /* 0x06 */
    {110, 1260000.0f, 0, 203, 81, 70}, /* 0x07 */
    {115, 47000.0f, 0, 0, 0, 0},       /* 0x08 */
    {-1, 400000.0f, 0, 128, 148, 166}, /* 0x09 */
    {7, 1300000.0f, 0, 255, 230, 192}, /* 0x0A */
    {-1, 0.0f, 0, 127, 127, 127},      /* 0x0B */
    {-1, 0.0f, 0, 127, 127, 127},      /* 0x0C */
    {-1, 19000.0f, 0, 255, 128, 192},  /* 0x0D */
    {64, 40000.0f, 0, 32, 16, 16},     /* 0x0E */
    {64, 40000.0f, 0, 128, 128, 128},  /* 0x0F */
    {35, 130000.0f, 0, 229, 219, 202}, /* 0x10 */
};

void stage_set()
{
    stage_work.count = 0;
    stage_work.mover = 0;
    stage_work.level = 0;
    stage_work.one = 1.0f;
    const s32 no = stage_no_get();
    light_dir_set(_stage_light_tbl[no == 0x00 || no == 0x09 ? 0 : 1]);
    light_amb_set(1.0f);
    stage_back_set();
    stage_fog_set();
    stage_obj_set();
}

void stage_frame()
{
    stage_back_set();
    stage_move();
}

void stage_obj_set()
{
    const s32 no = stage_no_get();
    for (const s32* i = _stage_obj_no[no]; *i != -1; i++) {
        const StageObjTbl& t = _stage_obj_tbl[no];
        if (*i < t.n && t.fn[*i]) t.fn[*i]();
    }
    stage_work.count++;
}

void stage_back_set()
{
    const s32 no = stage_no_get();
    const u32* c = _stage_back_tbl[no];
    if (no == 0x03 || no == 0x0C)
        back_color_set2(c[0], c[1]);
    else
        back_color_set(c[0]);
}

/* A colour byte of the table times a brightness factor, truncated and kept in a byte. */
static u8 stage_fog_ch(u8 v, f32 f)
{
    const s32 x = (s32)((f32)v * f);
    return (u8)(x < 0 ? 0 : x > 255 ? 255 : x);
}

void stage_fog_set()
{
    const StageFog& t = _stage_fog_tbl[stage_no_get()];
    FogWork& f = fog_work;
    if (t.n == -1) {
        f.on = 0;
        return;
    }
    f.on = 1;
    f.density = t.density;
    f.n = t.n;
    f.r = stage_fog_ch(t.r, bright_work.r);
    f.g = stage_fog_ch(t.g, bright_work.g);
    f.b = stage_fog_ch(t.b, bright_work.b);
}

void stage_move()
{
    switch (stage_no_get()) {
    case 0x00:
        stage00_move();
        break;
    case 0x04:
        stage04_move();
        break;
    default:
        break;
    }
}

/* Stage 0x00: the fog closes in over a long fight, from the table's ramp 82 and density
   12000 to 120 and 400000, without a jump between the two steps. */
void stage00_move()
{
    const u32 t = Sys->play_frames;
    FogWork& fog = fog_work;
    switch (stage_work.mover) {
    case 0:
        if (t > 1999) stage_work.mover = 1;
        break;
    case 1: {
        const f32 f = (f32)(t - 2000) / 500.0f;
        fog.n = (s32)(f * 18.0f + 82.0f);
        fog.density = f * 48000.0f + 12000.0f;
        if (t > 2499) stage_work.mover = 2;
        break;
    }
    case 2:
        if (t > 4499) stage_work.mover = 3;
        break;
    case 3: {
        const f32 f = (f32)(t - 4500) / 1500.0f;
        fog.n = (s32)(f * 20.0f + 100.0f);
        fog.density = f * 340000.0f + 60000.0f;
        if (t > 5999) stage_work.mover = 4;
        break;
    }
    default:
        break;
    }
}

/* Stage 0x04: the fog thickens once, from density 30000 to 1030000. */
void stage04_move()
{
    const u32 t = Sys->play_frames;
    switch (stage_work.mover) {
    case 0:
        if (t > 719) stage_work.mover = 1;
        break;
    case 1:
        fog_work.density = (f32)(t - 720) / 480.0f * 1000000.0f + 30000.0f;
        if (t > 1199) stage_work.mover = 2;
        break;
    default:
        break;
    }
}
} /* namespace GAME_NS */
