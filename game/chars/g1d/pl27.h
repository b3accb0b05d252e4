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

/* The shot's rows (ChrShotRow) by strength + 2 x variant, 640x480 units. */
extern const ChrShotRow shl27_00_tbl[4];

/* ---- the moves another character plays with its own constants ----------------------------
   The ground and air shots, the rising uppercut (ground and air), the air spinning kick, the
   spinning kick's fall, the hyper's rush and the hop-back throw run on a row: the animation
   set, numbers and attacks, the speeds and the budgets. The uppercut's budgets live in local
   bytes 0 and 1, the shot's flag in local byte 2. */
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
    const ChrShotRow* shot_tbl;
    u8 shot_end_no, jshot_end_no;
    u16 shot_id;
    WorkFn* shot_main;
    /* the ground hadou: animation and attack by strength */
    u8 hadou_no, hadou_atck;
    /* the spinning kick's landing */
    u8 tatsu_land_no;
    /* the shot's frames before it fizzles, from the ground and from the air; 0: it flies
       until it leaves the screen, connects, is cancelled or (in the air) lands */
    s16 shot_life[2];
    /* the rush hyper's flash offset (x toward the back, y up) and its rule */
    f32 reppa_ofs[2];
    u8 reppa_rule; /* RUSH_ */
};
/* The rush hyper's forms. The plain one: hits by the frame marker, the dash slowed once and
   then kept, any flag but 2 ending it. */
enum {
    /* hits by the frame parameter; the fall's hit only on the frames it plays */
    RUSH_TRIGGER = 0x01,
    /* the dash brakes every frame to a stop, and a flag with bit 7 is taken and ignored */
    RUSH_BRAKE = 0x02,
};
extern const RyuRow ryu_row;

/* Each takes the move's phase from routine byte 2 and runs it on the row. */
void ryu_sp_hadou(PlayerWork* p, const RyuRow* r);
void ryu_sp_shouryuu(PlayerWork* p, const RyuRow* r);
void ryu_sp_jshouryuu(PlayerWork* p, const RyuRow* r);
void ryu_sp_jtatsu(PlayerWork* p, const RyuRow* r);
void ryu_sp_jhadou(PlayerWork* p, const RyuRow* r);
void ryu_sp_reppa(PlayerWork* p, const RyuRow* r);
/* Phase n of the rush hyper (0 init, 1 wait, 2 dash, 3 rise, 4 top, 5 fall, 6 land), for a
   move that puts a phase of its own between them; and its hit routine. Each phase moves
   routine byte 2 on by one. */
void ryu_reppa_phase(PlayerWork* p, const RyuRow* r, u8 n);
void ryu_reppa_hit(PlayerWork* p, const RyuRow* r);
/* The spinning kick's fall to the floor (routine byte 2 on by one at the landing, its
   landing animation), and a landing that plays to its end and stands. */
void ryu_tatsu_fall(PlayerWork* p, const RyuRow* r);
void ryu_land(PlayerWork* p, const RyuRow* r);

/* Throws. The frames of a throw by kind, the thrower holding its victim until the frame that
   lets it go (routine byte 3 then notes the release); without a victim it stands. */
typedef void RyuCatchFn(PlayerWork* p, PlayerWork* v);
s32 ryu_catch(PlayerWork* p, RyuCatchFn* const* jmp, u32 n);
/* The victim thrown (reaction 1, posture 2, attack atck) the way the thrower faces. */
void ryu_throw_let(PlayerWork* p, PlayerWork* v, u8 atck);
/* The hop-back throw: a hop back with the ground clamp (held on the frames a marker names),
   the victim thrown with atck on the flag, standing at the end. */
void ryu_catch_hop(PlayerWork* p, PlayerWork* v, u8 atck);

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
