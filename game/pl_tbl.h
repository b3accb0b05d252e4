/* The handler table: the 28 calls through which the engine reaches a character's code,
   one block of 32 per fighter in pl_tbl_buff. Slots that pass or return something other
   than the fighter are called through the typed helpers below. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
enum PlSlot {
    PLT_MAIN = 0,
    PLT_COM_CK = 1,
    PLT_ATCK_SET = 2,
    PLT_ATCK = 3,
    PLT_DASH = 4,
    PLT_NOKI = 5,
    PLT_APPEAR = 6,
    PLT_WIN = 7,
    PLT_SP_ATCK = 8,
    PLT_CATCH_CK = 9,   /* PlayerWork* (PlayerWork*): the opponent to throw, or null */
    PLT_CATCH_SET = 10, /* void (thrower, victim) */
    PLT_CATCH = 11,
    PLT_HOLD = 12,     /* void (thrower, victim) */
    PLT_DELAY_CK = 13, /* PlayerWork* (PlayerWork*): non-null when a delayed super starts */
    PLT_T_KICK = 14,
    PLT_UPPER = 15,
    PLT_SP_UNISON = 16,
    PLT_SP_GATTAI = 17,
    PLT_SP_ASSIST = 18,
    PLT_SP_ZERO = 19,
    PLT_AIR_MOVE = 21,
    PLT_TJUMP = 22,
    PLT_TLOCAL_INIT = 23,
    PLT_HOOK0 = 24, /* the character hooks: callers test the character number */
    PLT_HOOK1 = 25,
    PLT_HOOK2 = 26,
    PLT_USED = 28,
    PLT_SIZE = 32,
};

typedef s32 PlSlotFn(PlayerWork* p); /* the slot's common shape; the result may be unused */
typedef PlayerWork* PlSlotPlFn(PlayerWork* p);
typedef void PlSlotPairFn(PlayerWork* p, PlayerWork* q);

struct PlTbl {                           /* 128 bytes */
    /*0x00*/ Cfn<void()> slot[PLT_SIZE]; /* entries of the character's own shapes */
};
static_assert(sizeof(PlTbl) == 128);

extern PlTbl pl_tbl_buff[PL_MAX];

/* A character's static table: its 28 entries in slot order, each of the slot's own shape. */
typedef void PlTblFn();
#define PLT_FN(f) reinterpret_cast<PlTblFn*>(f)
typedef void PlTblSetFn(PlayerWork* p);
/* The table-setting function of each character number (CHAR_LAST + 1 of them; pl_set.cpp
   checks the count where it gives them). */
extern PlTblSetFn* const tbl_set_jmp[];
/* Copies a character's 28 entries into the fighter's block; the last four stay empty. */
void pl_tbl_copy(PlayerWork* p, PlTblFn* const tbl[PLT_USED]);

/* The slot's entry, or null when the character has none. */
inline void* pl_tbl_entry(const PlayerWork* p, s32 slot)
{
    return reinterpret_cast<void*>(p->tbl->slot[slot].get());
}
inline s32 pl_tbl_call(PlayerWork* p, s32 slot)
{
    return reinterpret_cast<PlSlotFn*>(pl_tbl_entry(p, slot))(p);
}
inline PlayerWork* pl_tbl_call_pl(PlayerWork* p, s32 slot)
{
    return reinterpret_cast<PlSlotPlFn*>(pl_tbl_entry(p, slot))(p);
}
inline void pl_tbl_call_pair(PlayerWork* p, s32 slot, PlayerWork* q)
{
    reinterpret_cast<PlSlotPairFn*>(pl_tbl_entry(p, slot))(p, q);
}
} /* namespace GAME_NS */
