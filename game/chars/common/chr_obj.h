/* What the characters' effect and shot objects do alike: the creator over the pool, the
   common init, end and free phases, following the owner, the owner's guard byte that a
   living object keeps set, and links to pool records an object did not make. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* The kit's words at the head of every object's own words (chr_lw): an object file's view
   over lw begins with them. */
struct ChrObjWords {    /* 4 bytes */
    /*0x0*/ u8 guard;   /* the owner's local byte it keeps set while it lives, 0xFF none */
    /*0x1*/ u8 set, no; /* the owner's animation when the object was made */
    /*0x3*/ u8 count;   /* 1: the guard byte is a live count, not a flag */
};
static_assert(sizeof(ChrObjWords) == 4);
enum { CHR_NO_GUARD = 0xFF };

/* Makes an object: a record of list placed by mode (0 head, 1 tail, 2 after and 3 before
   parent), with its routine, owner, parent, character, object id and creation argument; it
   remembers the owner's animation. null when the pool has none left for work_get: then
   nothing is made, and no move waits for it. Nothing runs before the routine's next call. */
Work* chr_obj_set(Work* owner, Work* parent, u8 list, u8 mode, WorkFn* routine, u16 obj_id,
                  u8 param);
/* The common init: routine byte 0 to the move phase; the owner's drawing state (its
   animation data, palette and frame), side, slot, scale, strength and display bytes; shown. */
void chr_obj_init(Work* wk);
/* The same init from another work than the owner (a web's scraps take their creator's look). */
void chr_obj_init_from(Work* wk, const Work* src);
/* The end phase, the one exit of every object: the guard byte released, hidden, routine
   byte 0 moved on to free; the record stays on its list, counted as taken, until its next
   call returns it to the pool (whatever its phase table holds). An ended record is not
   ended twice. */
void chr_obj_end(Work* wk);
/* 1 for a record ended and not yet returned to the pool. */
s32 chr_obj_ended(const Work* wk);
/* The free phase of a record that routine byte 0 alone moved there: hidden. */
void chr_obj_free(Work* wk);
/* Copies the owner's x, y and facing. */
void chr_obj_follow(Work* wk);
/* 1 while the owner plays the animation it played when the object was made. */
s32 chr_obj_same_anim(Work* wk);
/* The fighter a record is, or null for any other record. */
PlayerWork* chr_fighter(Work* wk);
/* The fighter that owns a record, or null when its owner is no fighter. */
PlayerWork* chr_owner(Work* wk);
/* The live object of list with that routine and owner, or null. */
Work* chr_obj_find(u8 list, WorkFn* routine, const Work* owner);

/* The guard byte: byte `local` of the owner's character local area, set while the object
   lives and cleared by its release (once, on whatever path comes first). As a live count
   (chr_count_set) it takes 1 more at the object's creation and 1 less at its release, never
   below 0. Neither writes while the owner is another character than the object's. */
void chr_guard_set(Work* wk, u8 local);
void chr_count_set(Work* wk, u8 local);
void chr_guard_release(Work* wk);
/* Byte `local` of the owner's character local area while the owner is a fighter of the
   object's character (the only way an object writes there), else null. */
u8* chr_owner_local(Work* wk, u32 local);

/* The owner checks of an object that belongs to one move of its owner: an owner that became
   another character frees the record at once (no end phase; the new character's local area
   untouched); one that plays another animation (by number, or by number and set), or one
   that left the fight (its routine byte 0 past 1), sends the object to its end phase. 1 when
   the object is gone or ended: its phase stops there. */
enum { OWNER_CHAR = 0, OWNER_NO = 1, OWNER_SET = 2, OWNER_FIGHT = 3 };
s32 chr_owner_ck(Work* wk, u8 by);

/* A shot's row: its speeds and its place from the owner, for an owner of display facing 0
   (both x mirrored otherwise), the design's whole screen units. */
struct ChrShotRow {     /* 10 bytes */
    /*0x0*/ s16 spd[2]; /* speed x, y */
    /*0x4*/ s16 ofs[2]; /* from the owner x, y */
    /*0x8*/ u8 anim;    /* number of the shot's set */
    /*0x9*/ u8 atck;    /* attack number */
};
static_assert(sizeof(ChrShotRow) == 10);
/* A shot launched by its row: at the owner's place and depth plus the offset, at the row's
   speeds with no acceleration, struck and striking as a shot (class 0x42), its attack armed
   and the row's animation of set started. */
void chr_shot_launch(Work* wk, const ChrShotRow* r, u8 set);

/* The overlay layer's step (a layer on the owner each frame): at the owner's place and
   facing, shown only while the owner is shown and names a non-zero overlay number (frame
   byte 17); a number other than the one playing (kept in timer) starts that animation of set,
   else it plays on. A 0 named while the owner is in play resets the number kept, so that the
   same number named again starts from its first frame. */
void chr_overlay(Work* wk, u8 set);
/* The overlay layer's object, run by a character's routine with its set: routine byte 0
   sets it up at its owner's place (hidden, number 0 kept) and takes the first step, 1 steps
   it by chr_overlay, 2 ends it and 3 frees it. */
void chr_overlay_main(Work* wk, u8 set);
/* A member's overlay on list 4 (at its head) with routine and obj_id; it lives as long as
   its record, so a member set up again (the demo's start sets records 0 and 1 up twice)
   keeps the one it has: null while one of routine lives for p. */
Work* chr_overlay_set(PlayerWork* p, WorkFn* routine, u16 obj_id);

/* Links. */
void chr_link_set(ChrLink* l, Work* wk);
/* The linked record, or null once it was freed or taken again. */
Work* chr_link_get(const ChrLink* l);

/* The owner of an object of two phases (init 0, move 1), for the phase's step: the owner
   checked by chr_owner_ck's rule `by`, then the fighter it is; an owner that is no fighter,
   or a routine byte 0 past the move phase, sends the object to its end phase. null when the
   phase stops there. OBJ_OWNER_ONLY: the owner alone, whatever the object's phase (a main
   whose own phases go past the move); OBJ_OWNER_KEEP: an owner that is no fighter gives null
   and leaves the object as it is. */
enum { OBJ_OWNER_ONLY = 0x01, OBJ_OWNER_KEEP = 0x02 };
PlayerWork* chr_obj_owner(Work* wk, u8 by = OWNER_CHAR, u8 rule = 0);

/* An object's main over its routine byte 0, with its owner: an owner that became another
   character frees it at once (OWNER_CHAR); 0 its init and, in the same frame, its first move
   (OBJ_RUN_WAIT: the move from the next frame); 1 its move (OBJ_RUN_FIGHT: ended instead
   once the owner left the fight, OWNER_FIGHT); 2 its end; past that its free. */
typedef void ChrObjFn(Work* wk, PlayerWork* o);
enum { OBJ_RUN_FIGHT = 0x01, OBJ_RUN_WAIT = 0x02 };
void chr_obj_run(Work* wk, ChrObjFn* init, ChrObjFn* move, u8 rule);
/* The same main over an init that says whether its first move follows in the same frame:
   its return not 0 and routine byte 0 left at 1 (the move phase) move at once, else the
   move waits for the next frame (OBJ_RUN_WAIT is not read). */
typedef s32 ChrObjInitFn(Work* wk, PlayerWork* o);
void chr_obj_run(Work* wk, ChrObjInitFn* init, ChrObjFn* move, u8 rule);

/* An object's landing: at or below floor_y (with OBJ_LAND_BELOW only below it) it stands on it
   and, with OBJ_LAND_STOP_Y, has no vertical speed or acceleration; 1 when it landed, else
   nothing changes. */
enum { OBJ_LAND_BARE = 0, OBJ_LAND_STOP_Y = 0x01, OBJ_LAND_BELOW = 0x02 };
s32 chr_obj_land(Work* wk, f32 floor_y, u8 rule = OBJ_LAND_STOP_Y);

/* A ground (param 0) or air (else) shot's first phase: its box 32 high and 36 wide, drawn in
   bucket 11. An owner that plays another animation than the one that made it ends it unseen
   (routine byte 0 at 2) and gives 0; else it is launched by row sw_lv + 2 x variant of its
   four, tbl, with the animations of set, and gives 1. */
s32 chr_shot_start(Work* wk, const ChrShotRow* tbl, u8 set);

/* A flying shot's checks, before its step: connected or struck (hit result or hit result 2),
   its burst (routine byte 0 at 2, its guard let go, animation no of set; with SHOT_HIT_STOP
   its speeds and accelerations 0); else off the screen in x, ended. 1 when it stopped so. */
enum { SHOT_HIT_STOP = 0x01 };
s32 chr_shot_hit_ck(Work* wk, u8 set, u8 no, u8 rule = 0);
/* An object's init taking on its owner: the fighter that owns it, the record through the
   common init (chr_obj_init); an owner that is no fighter sends the object to its end
   unrun, and there is none. */
PlayerWork* chr_obj_take(Work* wk);
/* A flying shot's step (its move phase's fly): off the screen in x it ends (routine byte 0 at
   2); connected or struck (hit result 2 cleared) it turns to its burst, routine byte 1 at 1
   and animation no of set (with SHOT_FLY_STOP its speeds and accelerations 0 first); with
   SHOT_FLY_LIFE its counter (timer2) run down to 0 halves its speeds and accelerations and
   bursts the same way. Every way out lets its guard go. Else it moves (SHOT_FLY_X: in x only),
   plays and is registered for hits. */
enum { SHOT_FLY_STOP = 0x01, SHOT_FLY_LIFE = 0x02, SHOT_FLY_X = 0x04 };
void chr_shot_fly(Work* wk, u8 set, u8 no, u8 rule = 0);
/* The record an object follows by a link (its maker or its own owner record), then its
   owner: the linked record gone sends the object to its end, an owner become another character
   frees it (OWNER_CHAR). null when the phase stops there. */
Work* chr_obj_link_owner(Work* wk, const ChrLink* l);
} /* namespace GAME_NS */
