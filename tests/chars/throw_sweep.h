// The throws of a character on a victim of every character number: its three throw kinds
// (kind 2 in the air), each set up by the engine's catch and run until both fighters are free.
#pragma once
#include "game/game.h"

namespace home {
// Each throw ends within 600 frames with the victim at a finite place (one failure a case,
// traced with the victim and the kind).
void expect_throws_on_every_victim(u8 chr);
} // namespace home
