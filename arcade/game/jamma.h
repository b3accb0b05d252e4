/* The arcade build's players through the JVS I/O board: the board's replies read into the
   switch records once a frame, the test switch, the power-on screens and the I/O board's
   error screens. */
#pragma once
#include "game/disp.h"

namespace GAME_NS {
struct JammaSw {          /* 8 bytes: one switch word with its edges */
    /*0x00*/ u16 now;     /* held this frame */
    /*0x02*/ u16 old;     /* held last frame */
    /*0x04*/ u16 trigger; /* newly pressed */
    /*0x06*/ u16 release; /* newly released */
};
static_assert(sizeof(JammaSw) == 8);

enum {
    JAMMA_OK = 0,
    JAMMA_NONE = 1,  /* no I/O board answered */
    JAMMA_SHORT = 2, /* a board with too few players, switches or coin slots */
    JAMMA_ERR_CNT = 8,
    JAMMA_ERR_TIME = 3600, /* frames until the connection check */
    JAMMA_ERR_RISE = 720,  /* errors beyond which a connection is bad */
    POWER_ON_TIME = 180,   /* frames of the title and of the warning */
    REGION_MAX = 8,
};

/* Switch bits of the JVS words. */
enum : u16 {
    JV_START = 0x8000,
    JV_SERVICE = 0x4000,
    JV_LEVER = 0x3C00,
    JV_BUTTON1 = 0x0200,
    JV_SKIP = 0x0360, /* buttons 1, 2, 4 and 5: leave a power-on screen */
    JV_TEST = 0x0080, /* of the system word */
    BD_TEST = 0x0010, /* of the board word */
    BD_SERVICE = 0x0020,
};

extern s32 jamma_cnt, jamma_err, jamma_err_timer;
extern u32 jamma_err_cnt1[JAMMA_ERR_CNT], jamma_err_cnt2[JAMMA_ERR_CNT];
extern JammaSw sys_sw, board_sw;
extern const StrEntry* const title_tbl[REGION_MAX];
extern const StrEntry* const warning_tbl[REGION_MAX];

/* The probe of the I/O board at start-up: jamma_cnt and jamma_err. */
void jamma_init();
void jamma_read();
/* A console pad on the player's card port merged into the JVS word (card mode 2 only). */
void pad_read(s32 player);
s32 test_sw_ck();
void test_mode_jump();
void warning_disp();
void jamma_err_init();
void jamma_err_ck();
void msg_disp(const StrEntry* list);
/* An error the game cannot go on from, until the operator's test switch: never returns.
   The lines go to the console's text printer. */
[[noreturn]] void err_screen(const char* line1, s32 x1, const char* line2, s32 x2);
} /* namespace GAME_NS */
