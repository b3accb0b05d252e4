/* Messages and fonts: texts drawn character by character from the font texture, picture
   messages put together from rectangles of a message texture, the side mark of the attract
   demo and the versus record panel. The home build shifts every position by the screen
   adjustment of its options. */
#include "game/mes.h"

#include "game/lib_stub.h"
#include "game/pl_main.h"
#include "game/system.h"

namespace GAME_NS {
/* The colours of the fonts' corners. */
const u32 mes_col_tbl[MES_COL_MAX] = {
    0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFFFF9900, 0xFFFFFF00, 0xFF0000FF, /* 0 */
    0xFFFF00FF, 0xFF00FFFF, 0xFF808080, 0xFF000000, 0xFFFFCC00, 0xFFFF6600, /* 6 */
    0xFFFFFF99, 0xFF99CCFF, 0xFF3366FF, 0xFFFF99CC, 0xFFCC0066, 0xFF99FF99, /* 12 */
    0xFF009933, 0xFFCCCCCC, 0xFF666666, 0xFFFFE0A0, 0xFFC08000, 0xFF80C0FF, /* 18 */
    0xFF0040C0, 0xFFFF8080, 0xFFC00000, 0xFFFFFFC0, 0xFFE0A000, 0xFFC0FFC0, /* 24 */
    0xFF00A000, 0xFFE0E0FF, 0xFF6060E0, 0xFFFFB0FF, 0xFFA000A0, 0xFFB0FFFF, /* 30 */
    0xFF00A0A0, 0xFFFFD8B0, 0xFFB06020, 0xFFF0F0F0, 0xFF404040, 0xFFFFF0F0, /* 36 */
    0xFFE00000, 0xFFF0FFF0, 0xFF00C000, 0xFFF0F0FF, 0xFF0000C0, 0xFFFFFFE0, /* 42 */
    0xFFC0C000, 0xFFFFA040, 0xFF804000, 0xFF40C0FF, 0xFF004080,             /* 48 */
};

/* One colour, and a gradient from the top corners' colour to the bottom ones' on the
   4-pixel grid. */
static constexpr MesFont FONT1(u8 c, f32 size, f32 step)
{
    return {{c, c, c, c}, size, step, 1.0f};
}
static constexpr MesFont FONT2(u8 top, u8 bottom, f32 size, f32 width)
{
    return {{top, top, bottom, bottom}, size, 4.0f, width};
}
/* corners, character size, grid step, width factor */
constexpr MesFont mes_font_tbl[MES_FONT_MAX] = {
    FONT1(0, 16.0f, 16.0f),     /* 0 white */
    FONT1(1, 16.0f, 16.0f),     /* 1 */
    FONT1(2, 16.0f, 16.0f),     /* 2 */
    FONT1(3, 16.0f, 16.0f),     /* 3 */
    FONT1(4, 16.0f, 16.0f),     /* 4 */
    FONT1(5, 16.0f, 16.0f),     /* 5 */
    FONT1(6, 16.0f, 16.0f),     /* 6 */
    FONT1(0, 12.0f, 8.0f),      /* 7 the knock-out text */
    FONT1(1, 12.0f, 8.0f),      /* 8 */
    FONT1(4, 12.0f, 8.0f),      /* 9 */
    FONT1(0, 32.0f, 32.0f),     /* 10 */
    FONT2(12, 10, 16.0f, 1.0f), /* 11 the start prompt */
    FONT2(0, 19, 16.0f, 1.0f),  /* 12 */
    FONT2(13, 14, 16.0f, 1.0f), /* 13 */
    FONT2(15, 16, 16.0f, 1.0f), /* 14 */
    FONT2(17, 18, 16.0f, 1.0f), /* 15 */
    FONT2(0, 13, 16.0f, 1.0f),  /* 16 the staff credits' ending */
    FONT2(12, 10, 32.0f, 1.0f), /* 17 */
    FONT2(13, 14, 32.0f, 1.0f), /* 18 */
    FONT2(21, 22, 16.0f, 1.0f), /* 19 the fight's win counts */
    FONT2(25, 26, 16.0f, 1.0f), /* 20 */
    FONT2(0, 19, 16.0f, 1.0f),  /* 21 the fight's scores */
    FONT2(0, 19, 16.0f, 6.0f),  /* 22 the card mark, six cells wide */
    FONT2(23, 24, 16.0f, 1.0f), /* 23 versus record: player 1 */
    FONT2(25, 26, 16.0f, 1.0f), /* 24 player 2 */
    FONT2(27, 28, 16.0f, 1.0f), /* 25 wins */
    FONT2(31, 32, 16.0f, 1.0f), /* 26 losses */
    FONT2(29, 30, 16.0f, 1.0f), /* 27 draws */
    FONT2(0, 20, 16.0f, 1.0f),  /* 28 handicap */
    FONT2(33, 34, 32.0f, 1.0f), /* 29 */
    FONT2(35, 36, 32.0f, 1.0f), /* 30 */
    FONT2(37, 38, 32.0f, 1.0f), /* 31 */
    FONT2(32, 32, 16.0f, 1.0f), /* 32 */
    FONT2(33, 33, 16.0f, 1.0f), /* 33 */
    FONT2(34, 34, 16.0f, 1.0f), /* 34 */
    FONT2(35, 35, 16.0f, 1.0f), /* 35 */
    FONT2(36, 36, 16.0f, 1.0f), /* 36 */
    FONT2(37, 37, 16.0f, 1.0f), /* 37 */
    FONT2(38, 38, 16.0f, 1.0f), /* 38 */
    FONT2(39, 39, 16.0f, 1.0f), /* 39 */
    FONT2(40, 40, 16.0f, 1.0f), /* 40 */
    FONT2(41, 41, 16.0f, 1.0f), /* 41 */
    FONT2(42, 42, 16.0f, 1.0f), /* 42 */
    FONT2(43, 43, 16.0f, 1.0f), /* 43 */
    FONT2(44, 44, 16.0f, 1.0f), /* 44 */
    FONT2(45, 45, 16.0f, 1.0f), /* 45 */
    FONT2(46, 46, 16.0f, 1.0f), /* 46 */
    FONT2(47, 47, 16.0f, 1.0f), /* 47 */
    FONT2(48, 48, 16.0f, 1.0f), /* 48 */
    FONT2(49, 49, 16.0f, 1.0f), /* 49 */
    FONT2(50, 50, 16.0f, 1.0f), /* 50 */
    FONT2(51, 51, 16.0f, 1.0f), /* 51 */
    FONT2(52, 52, 16.0f, 1.0f), /* 52 the training figures */
    FONT2(39, 40, 16.0f, 1.0f), /* 53 */
    FONT2(41, 42, 16.0f, 1.0f), /* 54 */
    FONT2(43, 44, 16.0f, 1.0f), /* 55 */
    FONT2(45, 46, 16.0f, 1.0f), /* 56 */
};

/* The parts of the picture messages. Messages 0-5 are side 0's and show on the left,
   messages 6-11 the same for side 1, mirrored on the right. The rows other than 0, 1, 18,
   19 and 35 lay their pictures out on a 32-texel grid until the message texture's own
   layout is filled in.
   u, v, width, height, x, y, scale %, mirror */
const SprChr spr_chr_tbl[SPR_CHR_MAX] = {
    {144, 16, 112, 24, 16.0f, 8.0f, 100.0f, 0},     /* 0 */
    {144, 16, 112, 24, 512.0f, 8.0f, 100.0f, 1},    /* 1 */
    {32, 0, 32, 32, 16.0f, 40.0f, 100.0f, 0},       /* 2 */
    {32, 0, 32, 32, 592.0f, 40.0f, 100.0f, 1},      /* 3 */
    {64, 0, 32, 32, 56.0f, 58.0f, 100.0f, 0},       /* 4 */
    {64, 0, 32, 32, 552.0f, 58.0f, 100.0f, 1},      /* 5 */
    {96, 0, 32, 32, 96.0f, 76.0f, 100.0f, 0},       /* 6 */
    {96, 0, 32, 32, 512.0f, 76.0f, 100.0f, 1},      /* 7 */
    {128, 0, 32, 32, 136.0f, 94.0f, 100.0f, 0},     /* 8 */
    {128, 0, 32, 32, 472.0f, 94.0f, 100.0f, 1},     /* 9 */
    {160, 0, 32, 32, 16.0f, 112.0f, 100.0f, 0},     /* 10 */
    {160, 0, 32, 32, 592.0f, 112.0f, 100.0f, 1},    /* 11 */
    {192, 0, 32, 32, 56.0f, 130.0f, 100.0f, 0},     /* 12 */
    {192, 0, 32, 32, 552.0f, 130.0f, 100.0f, 1},    /* 13 */
    {224, 0, 32, 32, 96.0f, 148.0f, 100.0f, 0},     /* 14 */
    {224, 0, 32, 32, 512.0f, 148.0f, 100.0f, 1},    /* 15 */
    {0, 32, 32, 32, 136.0f, 166.0f, 100.0f, 0},     /* 16 */
    {0, 32, 32, 32, 472.0f, 166.0f, 100.0f, 1},     /* 17 */
    {72, 128, 184, 128, 16.0f, 328.0f, 100.0f, 0},  /* 18 */
    {72, 128, 184, 128, 440.0f, 328.0f, 100.0f, 1}, /* 19 */
    {64, 32, 32, 32, 56.0f, 202.0f, 100.0f, 0},     /* 20 */
    {64, 32, 32, 32, 552.0f, 202.0f, 100.0f, 1},    /* 21 */
    {96, 32, 32, 32, 96.0f, 220.0f, 100.0f, 0},     /* 22 */
    {96, 32, 32, 32, 512.0f, 220.0f, 100.0f, 1},    /* 23 */
    {128, 32, 32, 32, 136.0f, 238.0f, 100.0f, 0},   /* 24 */
    {128, 32, 32, 32, 472.0f, 238.0f, 100.0f, 1},   /* 25 */
    {160, 32, 32, 32, 16.0f, 256.0f, 100.0f, 0},    /* 26 */
    {160, 32, 32, 32, 592.0f, 256.0f, 100.0f, 1},   /* 27 */
    {192, 32, 32, 32, 56.0f, 274.0f, 100.0f, 0},    /* 28 */
    {192, 32, 32, 32, 552.0f, 274.0f, 100.0f, 1},   /* 29 */
    {224, 32, 32, 32, 96.0f, 292.0f, 100.0f, 0},    /* 30 */
    {224, 32, 32, 32, 512.0f, 292.0f, 100.0f, 1},   /* 31 */
    {0, 128, 32, 32, 272.0f, 224.0f, 100.0f, 0},    /* 32 */
    {32, 128, 32, 32, 304.0f, 224.0f, 100.0f, 0},   /* 33 */
    {64, 128, 32, 32, 336.0f, 224.0f, 100.0f, 0},   /* 34 */
    {0, 0, 128, 32, 236.0f, 192.0f, 150.0f, 0},     /* 35 */
    {128, 128, 32, 32, 304.0f, 192.0f, 100.0f, 0},  /* 36 */
    {160, 128, 32, 32, 256.0f, 224.0f, 100.0f, 0},  /* 37 */
    {192, 128, 32, 32, 288.0f, 224.0f, 100.0f, 0},  /* 38 */
    {224, 128, 32, 32, 320.0f, 224.0f, 100.0f, 0},  /* 39 */
    {0, 160, 32, 32, 352.0f, 224.0f, 100.0f, 0},    /* 40 */
    {32, 160, 32, 32, 304.0f, 256.0f, 100.0f, 0},   /* 41 */
    {64, 160, 32, 32, 160.0f, 200.0f, 100.0f, 0},   /* 42 */
    {96, 160, 32, 32, 192.0f, 200.0f, 100.0f, 0},   /* 43 */
    {128, 160, 32, 32, 224.0f, 200.0f, 100.0f, 0},  /* 44 */
    {160, 160, 32, 32, 256.0f, 200.0f, 100.0f, 0},  /* 45 */
    {192, 160, 32, 32, 288.0f, 200.0f, 100.0f, 0},  /* 46 */
    {224, 160, 32, 32, 320.0f, 200.0f, 100.0f, 0},  /* 47 */
    {0, 192, 32, 32, 352.0f, 200.0f, 100.0f, 0},    /* 48 */
    {32, 192, 32, 32, 384.0f, 200.0f, 100.0f, 0},   /* 49 */
    {64, 192, 32, 32, 416.0f, 200.0f, 100.0f, 0},   /* 50 */
    {96, 192, 32, 32, 448.0f, 200.0f, 100.0f, 0},   /* 51 */
    {128, 192, 32, 32, 160.0f, 232.0f, 100.0f, 0},  /* 52 */
    {160, 192, 32, 32, 192.0f, 232.0f, 100.0f, 0},  /* 53 */
    {192, 192, 32, 32, 224.0f, 232.0f, 100.0f, 0},  /* 54 */
    {224, 192, 32, 32, 256.0f, 232.0f, 100.0f, 0},  /* 55 */
    {0, 224, 32, 32, 288.0f, 232.0f, 100.0f, 0},    /* 56 */
    {32, 224, 32, 32, 320.0f, 232.0f, 100.0f, 0},   /* 57 */
    {64, 224, 32, 32, 352.0f, 232.0f, 100.0f, 0},   /* 58 */
    {96, 224, 32, 32, 384.0f, 232.0f, 100.0f, 0},   /* 59 */
    {128, 224, 32, 32, 416.0f, 232.0f, 100.0f, 0},  /* 60 */
    {160, 224, 32, 32, 448.0f, 232.0f, 100.0f, 0},  /* 61 */
    {192, 224, 32, 32, 160.0f, 264.0f, 100.0f, 0},  /* 62 */
    {224, 224, 32, 32, 192.0f, 264.0f, 100.0f, 0},  /* 63 */
    {0, 0, 32, 32, 224.0f, 264.0f, 100.0f, 0},      /* 64 */
    {32, 0, 32, 32, 256.0f, 264.0f, 100.0f, 0},     /* 65 */
    {64, 0, 32, 32, 288.0f, 264.0f, 100.0f, 0},     /* 66 */
    {96, 0, 32, 32, 320.0f, 264.0f, 100.0f, 0},     /* 67 */
    {128, 0, 32, 32, 352.0f, 264.0f, 100.0f, 0},    /* 68 */
    {160, 0, 32, 32, 384.0f, 264.0f, 100.0f, 0},    /* 69 */
    {192, 0, 32, 32, 416.0f, 264.0f, 100.0f, 0},    /* 70 */
    {224, 0, 32, 32, 448.0f, 264.0f, 100.0f, 0},    /* 71 */
};

struct SprMes {
    u8 cnt; /* parts */
    u8 tex; /* texture offset from the base */
    u8 part[10];
};
static const SprMes spr_mes_tbl[SPR_MES_MAX] = {
    {1, 0, {0}},                                       /* 0 */
    {5, 0, {2, 8, 4, 22, 18}},                         /* 1 */
    {5, 0, {12, 8, 4, 22, 18}},                        /* 2 */
    {7, 0, {14, 9, 5, 26, 28, 22, 18}},                /* 3 */
    {6, 0, {16, 9, 5, 24, 20, 18}},                    /* 4 */
    {7, 0, {30, 9, 5, 26, 28, 22, 18}},                /* 5 */
    {1, 0, {1}},                                       /* 6 */
    {5, 0, {3, 10, 6, 23, 19}},                        /* 7 */
    {5, 0, {13, 10, 6, 23, 19}},                       /* 8 */
    {7, 0, {15, 11, 7, 27, 29, 23, 19}},               /* 9 */
    {6, 0, {17, 11, 7, 25, 21, 19}},                   /* 10 */
    {7, 0, {30, 9, 5, 26, 28, 22, 18}},                /* 11 */
    {3, 0, {32, 33, 34}},                              /* 12 */
    {4, 0, {37, 38, 39, 40}},                          /* 13 */
    {10, 0, {42, 43, 44, 45, 46, 47, 48, 49, 50, 51}}, /* 14 */
    {10, 0, {52, 53, 54, 55, 56, 57, 58, 59, 60, 61}}, /* 15 */
    {10, 0, {62, 63, 64, 65, 66, 67, 68, 69, 70, 71}}, /* 16 */
};

/* The handicap marks' colours. */
static const u32 vs_rec_col_tbl[7] = {
    0xFFFFFFFF, 0xFFE8F906, 0xFFECD629, 0xFFF38B74, 0xFFF84BB4, 0xFFFB2CD3, 0xFFFFFFFF,
};

GAME_VAR NlSpriteRec mes_spr = {
    0, 0.0f, 0.0f, 0.9f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 1.0f, 2, 0x405, 0xFFFFFFFF, 0,
};

/* Texts and the panel's quads lie in front of the screen's objects. */
static constexpr f32 MES_Z = 0.9f, VS_REC_Z = 0.97f;
/* The strip texture of the versus record panel's rules and marks. */
static constexpr s32 VS_REC_TEX = 11;

void mes_font_draw(const StrEntry* e, f32 dx, f32 dy)
{
    if (e->col >= MES_FONT_MAX) return;
    nlDispStripCoordMode(0);
    const MesFont& f = mes_font_tbl[e->col];
    f32 x = e->x * f.step + dx;
    const f32 y = e->y * f.step + dy;
    const f32 w = f.size * f.width;
    u32 c[4];
    for (int i = 0; i < 4; i++) c[i] = mes_col_tbl[f.col[i]];
    const char* end = e->text + sizeof e->text;
    for (const char* p = e->text; p < end && *p; p++) {
        u32 a = (u8)*p;
        if (a == '^') {
            /* The escape's second character gives the code; a '^' that ends the text
               draws nothing. */
            const u8 n = p + 1 < end ? (u8)p[1] : 0;
            if (!n) break;
            p++;
            a = n == 'Z' ? 92 : n + 60u;
        }
        /* 16 characters a row, the rows from code 0x20 down from the top. */
        const f32 u0 = (f32)(a & 15) / 16.0f, u1 = u0 + f.width / 16.0f;
        const f32 v0 = 1.0f - (f32)(((a >> 4) - 2) & 15) * 0.125f, v1 = v0 - 0.125f;
        const NlStripTexVertex v[4] = {
            {x, y, MES_Z, u0, v0, c[0], 0},
            {x + w, y, MES_Z, u1, v0, c[1], 0},
            {x, y + f.size, MES_Z, u0, v1, c[2], 0},
            {x + w, y + f.size, MES_Z, u1, v1, c[3], 0},
        };
        nlDispStripTexTrnsl(4, v, 0);
        x += f.size * 0.75f;
    }
}

void spr_mes_draw(s32 base, s32 n, f32 dx, f32 dy)
{
    if (n < 0 || n >= SPR_MES_MAX) return;
    const SprMes& m = spr_mes_tbl[n];
    mes_spr.texture = base + m.tex;
    f32 z = 0.95f;
    for (int i = 0; i < m.cnt; i++) {
        const SprChr& c = spr_chr_tbl[m.part[i]];
        mes_spr.x = c.x + dx;
        mes_spr.y = c.y + dy;
        mes_spr.z = z;
        f32 ua = (f32)c.u / 256.0f, ub = (f32)(c.u + c.w) / 256.0f;
        if (c.mirror) {
            const f32 t = ua;
            ua = ub;
            ub = t;
        }
        mes_spr.ua = ua;
        mes_spr.ub = ub;
        mes_spr.va = (f32)c.v / 256.0f;
        mes_spr.vb = (f32)(c.v + c.h) / 256.0f;
        mes_spr.scale_x = (f32)c.w / 256.0f * (c.scale / 100.0f);
        mes_spr.scale_y = (f32)c.h / 256.0f * (c.scale / 100.0f);
        nlSprPut(&mes_spr);
        z += 0.001f;
    }
}

/* An untextured quad, its top and bottom colours. */
static void col_quad(f32 x0, f32 y0, f32 x1, f32 y1, f32 z, u32 top, u32 bottom)
{
    const f32 ox = option_w.scr_ofs_x, oy = option_w.scr_ofs_y;
    const NlStripVertex v[4] = {
        {x0 + ox, y0 + oy, z, top},
        {x1 + ox, y0 + oy, z, top},
        {x0 + ox, y1 + oy, z, bottom},
        {x1 + ox, y1 + oy, z, bottom},
    };
    nlDispStripTrnsl(4, v);
}

/* A quad of the panel's texture: (u0, v0) at the top-left corner, (u1, v1) bottom-right. */
static void tex_quad(f32 x0, f32 y0, f32 x1, f32 y1, f32 u0, f32 v0, f32 u1, f32 v1, u32 col)
{
    const f32 ox = option_w.scr_ofs_x, oy = option_w.scr_ofs_y;
    const NlStripTexVertex v[4] = {
        {x0 + ox, y0 + oy, VS_REC_Z, u0, v0, col, 0},
        {x1 + ox, y0 + oy, VS_REC_Z, u1, v0, col, 0},
        {x0 + ox, y1 + oy, VS_REC_Z, u0, v1, col, 0},
        {x1 + ox, y1 + oy, VS_REC_Z, u1, v1, col, 0},
    };
    nlDispStripTexTrnsl(4, v, VS_REC_TEX);
}

/* The rows of the panel's rules: top and bottom. */
static const f32 vs_rec_rule_tbl[5][2] = {
    {90.0f, 96.0f}, {124.0f, 148.0f}, {156.0f, 180.0f}, {188.0f, 212.0f}, {228.0f, 252.0f},
};
/* The panel texture's cells: a 4 x 4 grid of quarters; the rules take the third row, the
   small marks the eighth cell. */
static constexpr f32 RULE_V0 = 0.5f, RULE_V1 = 0.75f, MARK_U = 0.75f, MARK_V = 0.25f;
/* Player 2's half of the panel lies this far right of player 1's. */
static constexpr f32 VS_REC_SIDE = 224.0f;

void vs_record_disp()
{
    if (Sys->game_mode != 1 || Sys->sub_step != 2) return;
    STrPrint(41, 20, 23, "PLAYER");
    STrPrint(97, 20, 24, "PLAYER");
    STrPrint(60, 20, 23, "1");
    STrPrint(116, 20, 24, "2");
    for (int i = 0; i < 2; i++) {
        const PlayerWork* p = &pl_work[i];
        const s32 x = i ? 96 : 40;
        STrPrint(x - 3, 32, 25, "WIN     %02d", p->vs_wins);
        STrPrint(x - 3, 40, 26, "LOSE    %02d", p->vs_losses);
        STrPrint(x - 3, 48, 27, "DRAW    %02d", p->vs_draws);
        STrPrint(x, 58, 28, "HANDICAP");
    }
    nlDispStripCoordMode(0);
    col_quad(108.0f, 60.0f, 532.0f, 420.0f, 0.99f, 0xFFFFFFFF, 0xFFFFFFFF);
    col_quad(112.0f, 64.0f, 528.0f, 416.0f, 0.98f, 0xFF0000EE, 0xFF00B4FF);
    for (int side = 0; side < 2; side++) {
        const f32 dx = side * VS_REC_SIDE;
        for (const auto& r : vs_rec_rule_tbl) {
            tex_quad(118.0f + dx, r[0], 208.0f + dx, r[1], 0.0f, RULE_V0, 1.0f, RULE_V1,
                     0xFFFFFFFF);
            tex_quad(208.0f + dx, r[0], 298.0f + dx, r[1], 1.0f, RULE_V0, 0.0f, RULE_V1,
                     0xFFFFFFFF);
        }
    }
    for (int side = 0; side < 2; side++) {
        const s32 hc = pl_work[side].handicap;
        for (int i = 0; i < 7; i++) {
            const f32 x = 152.0f + side * VS_REC_SIDE + 16.0f * i;
            const f32 u = (f32)(i & 3) * 0.25f, v = (f32)(i >> 2) * 0.25f;
            const u32 col = hc + 1 >= i || i == 6 ? vs_rec_col_tbl[i] : 0xFF777777;
            tex_quad(x, 256.0f, x + 16.0f, 272.0f, u, v, u + 0.25f, v + 0.25f, col);
        }
    }
    tex_quad(312.0f, 266.0f, 328.0f, 282.0f, MARK_U, MARK_V, MARK_U + 0.25f, MARK_V + 0.25f,
             0xFFFFFFFF);
    tex_quad(312.0f, 402.0f, 328.0f, 418.0f, MARK_U, MARK_V + 0.25f, MARK_U + 0.25f, MARK_V,
             0xFFFFFFFF);
    NlSpriteRec& s = mes_spr;
    s.texture = 2324;
    s.x = 240.0f + option_w.scr_ofs_x;
    s.y = 282.0f + option_w.scr_ofs_y;
    s.z = 0.96f;
    s.ua = s.va = 0.0f;
    s.ub = s.vb = 1.0f;
    s.scale_x = 1.25f;
    s.scale_y = 0.9375f;
    s.alpha = 1.0f;
    s.mode = 0;
    s.flags = 5;
    nlSprPut(&s);
    s.mode = -1;
}

/* The console's debug print draws nothing on this system. */
void mes_puts(const StrEntry* e)
{
    if (e->col >= MES_FONT_MAX) return;
    const MesFont& f = mes_font_tbl[e->col];
    nlPrintColor(mes_col_tbl[f.col[0]]);
    nlSetFontSize((s32)f.size, (s32)f.size);
    nlLocate(e->x, e->y);
    nlPuts(e->text);
}

} /* namespace GAME_NS */
