/* Throws: binding a thrower to its victim, the hold that lasts while the thrower keeps
   setting its throwing byte, the two escape windows, the escape action and the 21 thrown
   states that carry a released victim until it lands, recovers or escapes. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
enum {
    CAUGHT_KIND_MAX = 21,
    THROW_ATTR_NO_BREAK = 0x40, /* no escape in the first frames of the hold */
    THROW_ATTR_NO_LAND = 0x80,  /* no escape on landing */
};

/* Binding: an ordinary throw, a special move's grab, an effect object's grab (with the
   owner's throw attribute, or a given one), and handing the hold over to a new holder (a
   fighter or an object, which becomes the thrower's held record). */
void pl_catch_set(PlayerWork* t, PlayerWork* v);
void pl_sp_catch_set(PlayerWork* t, PlayerWork* v);
void pl_ef_catch_set(Work* e, PlayerWork* v);
void pl_sp_catch_no_set(Work* e, PlayerWork* v, u8 attr);
void pl_catch_pass(PlayerWork* v, Work* w);
/* 1 when the work's attack connected with a fighter it may turn into a grab. */
s32 pl_sp_catch_ck(Work* e);

/* The throwing and thrown modes of the fight frame. */
void pl_catch(PlayerWork* p);
void pl_caught(PlayerWork* v);
void caught_move(PlayerWork* v);
/* The air recovery that ends a thrown flight. */
void caught_end(PlayerWork* v);

/* The escape check: 1 when the victim escaped this frame. */
s32 pl_catch_escape(PlayerWork* v);

/* Action 27: the escape from a throw (param 0 in the air, 1 on landing). */
void act_escape_init(PlayerWork* p);
void act_escape(PlayerWork* p);
} /* namespace GAME_NS */
