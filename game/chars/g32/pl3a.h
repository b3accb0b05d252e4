/* Character 0x3A: what its move file and its object files share, in the character's own
   namespace: the character local area and the effects' and shots' creators. The player
   fields its moves use under the engine's names: counters A and B are timer and timer2; the
   parameter bytes param, param2 and dir; the shown flag disp_on; the display facing facing
   and the facing flag face; the hit stop catch_cnt; the team-move kind team_move; the pending
   hyper sp_no_keep; the caught opponent catch_partner; the throw kind throw_attr; the edge
   bits wall_hit; the no-wall, no-push and throw-immunity counters wall_off, push_off and
   throw_safe; the hyper timers delay_time and hyper_show_time; the hyper-wave bytes
   freeze_move and freeze_move_time; the power-up speed_up; the damage scale atck_rate. The
   engine makes its entrance effect (pls3a_02_set, game/chars/chars.h). */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl3a_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl3a {
/* The character local area. */
struct Local {                 /* 128 bytes */
    /*0x00*/ s32 com_wait;     /* the command cooldown, counted down to 0; kept at 4 by a
                                  live piece */
    /*0x04*/ u8 lunch_cnt[16]; /* the lunch hyper's piece counts by variety */
    /*0x14*/ s32 king_time;    /* the king mode's timer */
    /*0x18*/ s32 tackle_time;  /* the tackle's window */
    /*0x1C*/ u8 rest[100];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, com_wait) == 0x00 && offsetof(Local, lunch_cnt) == 0x04 &&
              offsetof(Local, king_time) == 0x14 && offsetof(Local, tackle_time) == 0x18 &&
              offsetof(Local, rest) == 0x1C);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Two words of the player's record the engine leaves to the character (lw, cleared with the
   record at the round's set-up): the armour's timer and the low-vitality effect's flag. */
struct PlWords {            /* 8 bytes */
    /*0x0*/ s32 armor_time; /* counted down while no hit stop holds; the armour off at 0 */
    /*0x4*/ s32 low_vit;    /* 1 while the low-vitality effect lives */
};
static_assert(sizeof(PlWords) == 8);
inline PlWords* pl_words(Work* p)
{
    return reinterpret_cast<PlWords*>(p->lw);
}

/* 1 when pl_char_move's (or ef_char_move's) answer says the animation ended. */
inline bool ended(u8 moved)
{
    return (moved & 0x80) != 0;
}
/* Design units to screen units. */
constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;

/* The special-move numbers. */
enum {
    SP_FIRE = 0,
    SP_ENGO = 1,
    SP_SNAPBACK = 2,
    SP_LUNCH = 3,
    SP_CHOUHATSU = 4,
    SP_KING = 5,
    SP_RKING = 6,
    SP_ENGO_K = 7,
    SP_PLANE = 8,
    SP_BULL = 9,
    SP_TACKLE = 10,
    SP_MOVES = 11,
};
enum { LUNCH_VARIETIES = 15, LUNCH_PIECES = 40, KING_TIME = 600 };

/* The object ids. */
enum : u16 {
    OBJ_FIRE = 0x3A00,  /* the fireball; the running figure and the body copy share it */
    OBJ_PIECE = 0x3A01, /* the pieces, the line's maker and the planes */
    OBJ_EF = 0x3A02,
    OBJ_CROWD = 0x3A03, /* the crowd figures and the particles */
    OBJ_ITEM = 0x3A04,
};

/* The piece modes. */
enum {
    PM_RUN,
    PM_LUNCH,
    PM_BURST_BOUND,
    PM_FLY,
    PM_DIVE,
    PM_FALL,
    PM_BURST_FLY,
    PM_CATCH,
    PM_HIT_BOUND,
    PM_HIT_FALL,
    PM_RUN_OUT,
    PM_RUN_OUT2,
    PM_RUN_ITEM,
    PM_REBOUND,
    PM_HOP,
    PM_WAIT,
    PM_GET_UP,
    PM_LAND,
    PM_DROP,
    PM_LAND_ITEM,
    PM_CARRY,
    PM_WATCH,
    PM_TURN_BACK,
    PM_MODES,
};

/* A piece's own words (lw, after the kit's): its link to its partner (the carrier's rider,
   the grab's victim, the line's previous piece), its kind, variant and leave flag. */
struct PieceWords { /* 16 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink partner;
    /*0xC*/ u8 kind;
    /*0xD*/ u8 variant;
    /*0xE*/ u8 leave;     /* the lunch's leave flag; an item's touchable flag */
    /*0xF*/ u8 prev_mode; /* the mode it left last */
};
static_assert(sizeof(PieceWords) == 16);

/* The companion effect (kind 0 the standing entrance, 1 the ground throw), the bull
   charge's body (null when the pool is out: the bull plays its own animation), the king
   hypers' ten start effects (_set2 their end), and a shot made by an object (code: byte 0
   the kind, then code >> 8 and code >> 16; negative: at the list's tail). */
Work* pls3a_00_set(PlayerWork* p, s32 kind);
Work* pls3a_01_set(PlayerWork* p, s32 kind);
Work* pls3a_03_set(PlayerWork* p);
Work* pls3a_03_set2(PlayerWork* p);
Work* shl3a_04_set(Work* wk, s32 code);
Work* shl3a_00_set(PlayerWork* p, s32 strength, s32 level);
Work* shl3a_01_set(PlayerWork* p, s32 kind);
Work* shl3a_01_piece_set(PlayerWork* p, s32 mode);
Work* shl3a_01_burst_set(PlayerWork* p);
Work* shl3a_01_line_set(PlayerWork* p);
Work* shl3a_02_set(PlayerWork* p, s32 kind);
Work* shl3a_03_set(PlayerWork* p, s32 kind);
/* A smoke puff at a place (the cloud's and the low-vitality smoke's). */
Work* pls3a_02_smoke(PlayerWork* p, f32 x, f32 y);
void shl3a_00_main(Work* wk);
void shl3a_01_main(Work* wk);
void shl3a_01_line_main(Work* wk);
void shl3a_02_main(Work* wk);
void shl3a_03_main(Work* wk);
void shl3a_04_main(Work* wk);
void pls3a_00_main(Work* wk);
void pls3a_01_main(Work* wk);
void pls3a_02_main(Work* wk);
void pls3a_03_main(Work* wk);
/* The common end of the character's moves: the armour off, no motion, standing. */
void pl3a_stand_ret(PlayerWork* p);
} /* namespace pl3a */
} /* namespace GAME_NS */
