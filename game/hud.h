/* The fight HUD on list 11 (vitality gauges, name plates, super gauges, the timer, the
   level indicators, the panel, timer gauges and team marks) and the banners of list 12
   (the hit counter, combo ratings and the single-word event banners). */
#pragma once
#include "game/pl_main.h"
#include "game/vs_sys.h"

namespace GAME_NS {
enum {
    HUD_LIST = 11,
    EF12_LIST = 12,
    HUD_ANGLE_CNT = 4,
    /* Models of the round-message model file. */
    HUD_MDL_PANEL = 60,
    HUD_MDL_GAUGE = 61, /* + 9 for side 1 */
    HUD_MDL_MARK = 63,  /* + 9 for side 1 */
    HUD_MDL_WAIT = 79,
    HUD_MDL_FLASH = 80, /* 80-85 */
    HUD_MDL_DIGIT = 85, /* + digit */
    HUD_MDL_NO_LIMIT = 95,
    HUD_MDL_LV = 96, /* + level 0-4 */
    HUD_MDL_LV_MAX = 105,
    HUD_MDL_RED = 106, /* + side */
    SYS_ATTRACT = 64,
};

/* The animation angles: 0 the level indicator's fade, 1 the super-gauge pulse and the
   team-mark blink, 2 the maximum-level effects. */
extern u16 hud_angle[HUD_ANGLE_CNT];
/* The timer gauge in each player slot. */
extern Cptr<Work> timer_gauge_w[PL_MAX];

void bg_init();
void bg_move();
void bg_obj0_set();
/* Each build's clock (bg_hud): the HUD's clock and level objects, and one clock digit. */
void bg_hud_set();
void bg_clock_set(s32 n);
/* The clock object of digit n (0 tens, 1 units) showing the timer, or the no-limit sign. */
Work* hud_clock_set(s32 n, bool digits);
void bg_lv_set(s32 side);
void gauge_init();
void gauge_set(s32 rec);
void gauge_mark_set(s32 side, s32 kind);
void name_init();
void name_set(s32 rec);
/* Shows how much of a timed state is left: counter counts down from its value now. */
void Timer_Gauge_Set(PlayerWork* p, s16* counter, s32 col);
void team_mark_set(PlayerWork* p);
/* The gauge row of a record by its side and team position (a boss form: the point row). */
s32 gauge_row(const PlayerWork* p);
bool pl_boss_form(const PlayerWork* p);

/* The banners, one object per side on list 12. */
struct Ef12Chr {    /* 8 bytes: one glyph */
    /*0x0*/ s8 col; /* colour index + 1, 0 keep; negative ends the list */
    /*0x1*/ u8 src; /* 0x80 | glyph model, else a digit of the digit buffer */
    /*0x2*/ u8 scale_kind;
    /*0x3*/ u8 model;
    /*0x4*/ f32 dx; /* advance before the glyph */
};
static_assert(sizeof(Ef12Chr) == 8);

enum {
    EF12_TYPE_FIRST = 0,
    EF12_TYPE_IDLE = 1,
    EF12_TYPE_HIT = 2,
    EF12_TYPE_MSG = 3,
    EF12_TYPE_MSG2 = 4,
    EF12_TYPE_OVER = 5,
    EF12_BANNER_CNT = 15,
    EF12_FIRST = 0,
    EF12_TECH = 1,
    EF12_COUNTER = 2,
    EF12_YES = 13,
    EF12_GOOD = 4,
    EF12_GREAT = 5,
    EF12_VERY_GOOD = 6,
    EF12_WONDERFUL = 7,
    EF12_FANTASTIC = 8,
    EF12_ZORVANOUS = 9,
    EF12_AERIAL = 10,
    EF12_AIR_COMBO = 11,
    EF12_DANGER = 12,
    EF12_MONSTER = 14,
};

/* The banner's state, kept in the object's ext words. */
struct Ef12Work { /* 52 bytes */
    /*0x00*/ Cptr<const Ef12Chr> row[2];
    /*0x08*/ f32 row2_x;
    /*0x0C*/ f32 target_x;
    /*0x10*/ s8 digit[8];
    /*0x18*/ s16 hit;     /* the shown hit count */
    /*0x1A*/ s16 hit_old; /* last frame's */
    /*0x1C*/ s16 cnt;     /* frames in the phase */
    /*0x1E*/ u8 type;
    /*0x1F*/ u8 phase;
    /*0x20*/ u8 air;
    /*0x21*/ u8 counter; /* the counter banner's one-shot timer */
    /*0x22*/ u8 vital_mask;
    /*0x23*/ u8 banner;
    /*0x24*/ u8 run_out;
    /*0x25*/ u8 act_old;
    /*0x26*/ u8 rest[14];
};
static_assert(sizeof(Ef12Work) == 52);

extern const Ef12Chr* const ef12_chr_tbl[EF12_BANNER_CNT];
extern const f32 ef12_x_tbl[EF12_BANNER_CNT];
extern const s8 ef12_se_tbl[EF12_BANNER_CNT];
extern const Ef12Chr ef12_hit_chr[];
extern const Ef12Chr ef12_bonus_chr[];

Ef12Work* ef12_w(Work* wk);
void ef12_init();
Work* ef12_set(s32 side);
void ef12_main(Work* wk);
void ef12_disp(Work* wk);
/* The rating banner of a finished combo of n hits (3 or more), ignoring the air rule. */
s32 ef12_rating(s32 n);
} /* namespace GAME_NS */
