// A test-only character on the standard handlers and the kit: a handler table with the worked
// example's values (its check order and moves, attack numbers, dash speeds, win tables, throw
// set-ups, partner numbers), put in side 0's fighter by a case's set-up over the fixture move
// data below. The fight plays character FX_CHR's slot, whose own table the set-up replaces.
// The home build's names (namespace home).
#pragma once
#include "game/chars/common/chr_std.h"
#include "tests/fixtures/move_cases.h"

namespace home {
namespace fx {
constexpr u8 FX_CHR = 0x11;

// Special-move numbers.
enum {
    SP_CERBERUS,
    SP_CROW,
    SP_ZOMBIE,
    SP_RETURN,
    SP_STARS,
    SP_GRENADE,
    SP_HSTARS,
    SP_TYRANT,
    SP_ROCKET,
    SP_HEAL,
    SP_CHOUHATSU,
    SP_SNAPBACK,
    SP_COUNT,
};
// Command states, in the order of the definitions.
enum {
    ST_CERBERUS = 1,
    ST_CROW,
    ST_ZOMBIE,
    ST_RETURN,
    ST_STARS,
    ST_GRENADE,
    ST_HSTARS,
    ST_TYRANT,
    ST_ROCKET
};

// Animation sets and numbers.
enum {
    SET_DASH = 2,
    SET_THROW = 15,
    SET_APPEAR = 18,
    SET_WIN = 19,
    SET_CMD = 20,
    SET_SPEC = 21,
    CMD_T_KICK = 0,
    CMD_T_KICK_LAND = 1,
    CMD_TAUNT = 2,
    CMD_UPPER = 3,
    SPEC_SNAPBACK = 25,
};
// Attack numbers beyond the normal attacks' 0-17.
enum { ATCK_SP = 30, ATCK_T_KICK = 51, ATCK_SNAPBACK = 52, ATCK_UPPER = 53, ATCK_THROW = 60 };
// The local byte the zombie's check refuses while set, the byte the local set-up keeps.
enum { LOCAL_ZOMBIE = 2 };
// Objects the fixture's moves make: the entrance's and the win shot's (list 3).
constexpr u16 OBJ_APPEAR = 0x1109, OBJ_WIN_SHOT = 0x110A, OBJ_WIN = 0x110B;

extern const ChrDash dash, noki;
extern const ChrUpper upper;
extern const ChrTKick t_kick;
extern const ChrTeam team, zero;
extern const ChrStdWin win;
extern const ChrSnap snap;
extern const ChrTaunt taunt;
extern const ChrStdThrow throws;
extern const ChrNmlTbl nml_tbl;
extern const ChainSet chain;
// The launcher the table's slot 15 plays (a test may point it at another record).
extern const ChrUpper* upper_now;

// Puts the fixture's handler table in the fighter.
void install(PlayerWork* p);
// The fixture's move data (over the formula's): the animations its moves play.
void data(MoveData& m);
// A case on the fixture: its data and, before the case's own set-up, the table.
MoveCase with(MoveCase c);
// The fixture's data as a fight lays it (FightOpts::data).
void data_hook(u8 chr, PlDatOpts& o);
} // namespace fx
} // namespace home
