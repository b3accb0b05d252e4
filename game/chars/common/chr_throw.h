/* The kit's throws: handler slots 9 to 12 on a character's ChrThrowTbl, and the steps of a
   throw that a character writes itself: the victim held, hit by the thrower and let go. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* The fighter a thrower, or an object of its throw, holds (its throw partner), or null. */
PlayerWork* chr_victim(const Work* w);
/* A throw's set-up with the lever back at the grab (dir bit 0): the thrower turned round, its
   shown facing too; 1 when it turned. */
s32 chr_back_turn(PlayerWork* p);
/* Handler slots 9 to 12: the check by posture and heavy button, the set-up, the throw's
   frames (the release on the action flag), the hold. */
PlayerWork* chr_catch_ck(PlayerWork* p, const ChrThrowTbl* t);
void chr_catch_set(PlayerWork* p, PlayerWork* v, const ChrThrowTbl* t);
/* The check on its rows alone: the direction into dir, none without one or with a light
   button; the first row of the posture (a crouch as a stand) and button decides, its kind
   into throw_attr. */
PlayerWork* chr_catch_ck_rows(PlayerWork* p, const ChrThrowCk* ck, u32 n);
s32 chr_catch(PlayerWork* p, const ChrThrowTbl* t);
void chr_hold(PlayerWork* p, PlayerWork* v);
/* The victim's hit is the thrower's: the work that damaged it and its attacker. */
void chr_hit_by(PlayerWork* v, PlayerWork* p);
/* The victim let go: chr_throw_mark's writes, in the air (posture 2). */
void chr_let_go(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck);
/* The release of a throw: the victim let go with the reaction (throw_kind: 1 blown away) and
   the posture the throw gives, hit by the thrower with the attack record atck, the camera back
   to its resting modes, the victim facing the thrower's way. */
void chr_catch_release(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction = 1, u8 posture = 2);
/* The release that names no attacker and leaves the camera as it is: the reaction, posture,
   attack record and the thrower's facing only. */
void chr_catch_release_bare(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction, u8 posture);
/* A thrown victim's mark, its posture kept: hit by the thrower, with its reaction (throw_kind)
   and the attack record atck. A rule leaves one write out, for the throws whose step sets
   only part of the mark: THROW_MARK_KIND_KEPT the reaction, THROW_MARK_ATCK_KEPT the attack
   record, THROW_MARK_LINK_KEPT the hit-by link (a blow that is not the thrower's hit, or a
   link written earlier in the same step). */
enum {
    THROW_MARK_KIND_KEPT = 0x01,
    THROW_MARK_ATCK_KEPT = 0x02,
    THROW_MARK_LINK_KEPT = 0x04,
};
void chr_throw_mark(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck, u8 rule = 0);
/* A blow on the victim the thrower holds, a hit and not its release (no reaction, no posture):
   hit by the thrower, the attack record atck, and the thrower's throw hit (catch_damage) on its
   partner. CATCH_BLOW_BOTH gives the thrower the attack record too; CATCH_BLOW_LINK_KEPT writes
   no hit-by link (the blows that set the attack number alone). */
enum {
    CATCH_BLOW_BOTH = 0x01,
    CATCH_BLOW_LINK_KEPT = 0x02,
};
void chr_catch_blow(PlayerWork* p, PlayerWork* v, u8 atck, u8 rule = 0);
} /* namespace GAME_NS */
