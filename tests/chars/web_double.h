// The owner doubles of the web tests: a fighter of character 0x0C or 0x0E on its own table
// (its air-move slot the character's air web swing) whose special-move slot does nothing (a
// case's steps write the state bytes the lines watch), on the fixture's web animations. The
// home build's names (namespace home).
#pragma once
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"
#include "tests/fixtures/move_cases.h"

#include <vector>

namespace home {
namespace web {
// The double's table in the fighter.
void install(PlayerWork* p);
// The fixture's web animations of chr.
MoveData data_of(u8 chr);
// The fight of a case on the double (run_move_cases): the web animations laid over chr's file.
FightOpts fight_of(u8 chr);
// A fight with side 0's point the double of chr (0x0C or 0x0E).
bool start(u8 chr);
// Holds the fighter in its special move: action, special-move number, its frame held.
void hold_special(PlayerWork* p, u8 sp, u8 act = ACT_SPECIAL);
// Records taken until n are left to work_get.
void leave_free(s16 n);
// The live objects of the line whose head is the first live object of obj_id on list 3.
std::vector<Work*> line_of(u16 obj_id);
// The live objects of obj_id on a list.
std::vector<Work*> live(u8 list, u16 obj_id);
// A screen offset of a segment's table value, mirrored by the object's facing.
f32 seg_x(const Work* wk, s32 x);
// Where a segment's head and tail attach (screen units).
void seg_head(const Work* wk, f32* at);
void seg_tail(const Work* wk, f32* at);
// The side-1 point held by the fighter of slot 0 through an object of its own (the shot's
// catch), as the web shots leave it before they make a grab line.
PlayerWork* catch_victim(PlayerWork* p);
} // namespace web
} // namespace home
