/* The stand-in character: one handler table of the engine's neutral routines, playing the
   bound character's own data, that a character group uses until its own code is in. */
#pragma once
#include "game/pl_tbl.h"

namespace GAME_NS {
s32 standin_main(PlayerWork* p);
s32 standin_com_ck(PlayerWork* p);
s32 standin_atck_set(PlayerWork* p);
s32 standin_atck(PlayerWork* p);
s32 standin_dash(PlayerWork* p);
s32 standin_appear(PlayerWork* p);
s32 standin_win(PlayerWork* p);
s32 standin_sp_atck(PlayerWork* p);
PlayerWork* standin_catch_ck(PlayerWork* p);
void standin_catch_set(PlayerWork* p, PlayerWork* q);
s32 standin_catch(PlayerWork* p);
void standin_hold(PlayerWork* p, PlayerWork* q);
PlayerWork* standin_delay_ck(PlayerWork* p);
/* A handler that did not act. */
s32 standin_none(PlayerWork* p);

/* The animation sets of the stand-in's normal attacks and of its special moves. */
enum { STANDIN_ATCK_SET = 7, STANDIN_SP_SET = 8 };

/* The 13 commands the stand-in recognises, with the recogniser of each. */
enum { STANDIN_COMS = 13 };
extern const u8* const standin_com_tbl[STANDIN_COMS];

/* Slots 0-23 of the stand-in's table, in slot order; STANDIN_SLOTS_0_23 is all of them,
   for a character with a command attack. */
#define STANDIN_SLOTS_0_14                                                                         \
    PLT_FN(standin_main),          /*  0 main */                                                   \
        PLT_FN(standin_com_ck),    /*  1 command check */                                          \
        PLT_FN(standin_atck_set),  /*  2 normal attack set-up */                                   \
        PLT_FN(standin_atck),      /*  3 normal attack */                                          \
        PLT_FN(standin_dash),      /*  4 dash */                                                   \
        PLT_FN(standin_dash),      /*  5 back dash */                                              \
        PLT_FN(standin_appear),    /*  6 entrance */                                               \
        PLT_FN(standin_win),       /*  7 win pose */                                               \
        PLT_FN(standin_sp_atck),   /*  8 special moves */                                          \
        PLT_FN(standin_catch_ck),  /*  9 throw check */                                            \
        PLT_FN(standin_catch_set), /* 10 throw set-up */                                           \
        PLT_FN(standin_catch),     /* 11 throw */                                                  \
        PLT_FN(standin_hold),      /* 12 thrown victim */                                          \
        PLT_FN(standin_delay_ck),  /* 13 delayed super */                                          \
        PLT_FN(standin_none)       /* 14 tag-in kick */
#define STANDIN_SLOTS_16_23                                                                        \
    PLT_FN(standin_none),     /* 16 team super start */                                            \
        PLT_FN(standin_none), /* 17 team super part */                                             \
        PLT_FN(standin_none), /* 18 assist attack */                                               \
        PLT_FN(standin_none), /* 19 variable counter */                                            \
        nullptr,              /* 20 */                                                             \
        PLT_FN(standin_none), /* 21 air move */                                                    \
        PLT_FN(standin_none), /* 22 wall jump */                                                   \
        nullptr               /* 23 local area: zeroed */
#define STANDIN_SLOTS_0_23                                                                         \
    STANDIN_SLOTS_0_14, PLT_FN(standin_atck) /* 15 command attack */, STANDIN_SLOTS_16_23

extern PlTblFn* const standin_tbl[PLT_USED];
} /* namespace GAME_NS */
