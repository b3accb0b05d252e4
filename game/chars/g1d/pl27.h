/* Character 0x27: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object files' entries,
   and the moves another character plays on its own row of constants. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl27_dat.h"

namespace GAME_NS {
namespace pl27 {
/* The character local area. */
struct Local {            /* 128 bytes */
    /*0x00*/ u8 rehit[2]; /* the uppercut's budgets: clean hits, guarded contacts */
    /*0x02*/ u8 shot_on;  /* a ground shot of this fighter is on screen */
    /*0x03*/ u8 rest[125];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, rehit) == 0x00 &&
              offsetof(Local, shot_on) == 0x02);
enum { LOCAL_SHOT_ON = offsetof(Local, shot_on) };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_HADOU = 0,
    SP_SHOURYUU = 1,
    SP_TATSU = 2,
    SP_JTATSU = 3,
    SP_JHADOU = 4,
    SP_ZENPOU = 5,
    SP_REPPA = 6,
    SP_SHINRYUU = 7,
    SP_CHOUHATSU = 9,
    SP_JSHOURYUU = 11,
    SP_SHIPPU = 14,
    SP_SNAPBACK = 16,
    SP_MOVES = 17,
};

/* Object ids. */
enum : u16 { OBJ_OVERLAY = 0x2700, OBJ_COLUMN = 0x2701, OBJ_FLASH = 0x2702, OBJ_SHOT = 0x2700 };

/* The shot's row by strength + 2 x variant, for an owner of display facing 0 (speed x and the
   x offset negated otherwise), 640x480 units. */
struct ShotRow {        /* 10 bytes */
    /*0x0*/ s16 spd[2]; /* speed x, y */
    /*0x4*/ s16 ofs[2]; /* from the owner x, y */
    /*0x8*/ u8 anim;    /* number of the shot's set */
    /*0x9*/ u8 atck;    /* attack number */
};
static_assert(sizeof(ShotRow) == 10);
extern const ShotRow shl27_00_tbl[4];

/* ---- the moves another character plays with its own constants ----------------------------
   The rising uppercut (ground and air), the air spinning kick, the air shot and the hyper's
   rush run on a row: the animation set, numbers and attacks, the speeds and the budgets. The
   uppercut's budgets live in local bytes 0 and 1, the shot's flag in local byte 2. */
struct Rise {
    f32 spd_x, spd_y; /* forward, up */
};
struct RyuRow {
    u8 set; /* the specials' animation set */
    /* the uppercut: animation, attack by strength; speeds; braking; the budgets by
       2 x strength (clean, guarded) */
    u8 shou_no, shou_atck;
    Rise shou[2];
    f32 shou_acc_x;
    u8 shou_hits[4];
    /* the air uppercut */
    u8 jshou_no, jshou_land_no, jshou_fall_no, jshou_atck;
    Rise jshou[2];
    f32 jshou_acc_x;
    /* the air spinning kick: animations, attack by strength, sideways speed added, turns */
    u8 jtatsu_no, jtatsu_fall_no, jtatsu_atck;
    f32 jtatsu_add[2];
    s16 jtatsu_turns[2];
    u8 land_set, land_no;
    /* the air shot's throw: animation and attack by strength */
    u8 jhadou_no, jhadou_atck;
    /* the hyper's rush: the attack, the animation of its set */
    u8 reppa_set, reppa_no, reppa_atck;
    /* the shot: its table, the owner's local byte it keeps, the ground and air ends */
    const ShotRow* shot_tbl;
    u8 shot_end_no, jshot_end_no;
    u16 shot_id;
    WorkFn* shot_main;
};
extern const RyuRow ryu_row;

/* Each takes the move's phase from routine byte 2 and runs it on the row. */
void ryu_sp_shouryuu(PlayerWork* p, const RyuRow* r);
void ryu_sp_jshouryuu(PlayerWork* p, const RyuRow* r);
void ryu_sp_jtatsu(PlayerWork* p, const RyuRow* r);
void ryu_sp_jhadou(PlayerWork* p, const RyuRow* r);
void ryu_sp_reppa(PlayerWork* p, const RyuRow* r);

/* The hadou's shot (variant 0 from the ground, 1 in the air) on a row; null when the pool has
   none. */
Work* shl27_00_set(PlayerWork* p, u8 variant);
Work* ryu_shot_set(PlayerWork* p, u8 variant, const RyuRow* r);
void ryu_shot_main(Work* wk, const RyuRow* r);
void shl27_00_main(Work* wk);

/* The overlay layer (list 4, for the round). */
void pls27_00_main(Work* wk);
/* The shinryuu's column of five pieces; the last made, or null. */
Work* pls27_01_set(PlayerWork* p);
void pls27_01_main(Work* wk);
/* The shippu's pair of flashes of a variant (the move's marker - 1); the second, or null. */
Work* pls27_02_set(PlayerWork* p, u8 variant);
void pls27_02_main(Work* wk);
} /* namespace pl27 */
} /* namespace GAME_NS */
