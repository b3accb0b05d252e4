/* Hit detection: the two sides' registries of works that may hit or be hit, the frame's
   overlap check of attack boxes against body boxes, the hand-over of fighter hits to the
   damage code, and the parry check between fighters. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {

/* One record of a work's hit-box-set table: box numbers in the low 13 bits, 0 none. */
struct HitBoxSet {      /* 16 bytes */
    /*0x00*/ s16 atck1; /* attack box 1 */
    /*0x02*/ s16 atck2; /* attack box 2 when positive; bit 15: a grab box; the parry box */
    /*0x04*/ s16 body[4];
    /*0x0C*/ s16 catch1; /* throwable box 1 */
    /*0x0E*/ s16 catch2; /* throwable box 2 when positive; low byte: the rotation pivot */
};
static_assert(sizeof(HitBoxSet) == 16);

/* One box of a box table, in design units. */
struct HitBox { /* 8 bytes */
    /*0x00*/ s16 x;
    /*0x02*/ s16 hw; /* half width */
    /*0x04*/ s16 y;
    /*0x06*/ s16 hh; /* half height */
};
static_assert(sizeof(HitBox) == 8);

/* One record of the attack-record table, indexed by attack number & 0x7F. */
struct AttackRecord { /* 28 bytes */
    /*0x00*/ u8 damage;
    /*0x01*/ u8 kind; /* bits 0-4 reaction kind; 0x20 stage-end knock; 0x40 fixed speeds */
    /*0x02*/ u8 guard;
    /*0x03*/ u8 elem;
    /*0x04*/ u8 stun;
    /*0x05*/ u8 hit_stop;
    /*0x06*/ u8 air_recover;
    /*0x07*/ u8 keep;
    /*0x08*/ u8 angle;
    /*0x09*/ u8 power;
    /*0x0A*/ u8 b10;
    /*0x0B*/ u8 mark;
    /*0x0C*/ u8 b12;
    /*0x0D*/ u8 se;
    /*0x0E*/ u8 gauge;
    /*0x0F*/ u8 armor_dm;
    /*0x10*/ u8 reach_box[2];
    /*0x12*/ u8 flags;
    /*0x13*/ u8 b19;
    /*0x14*/ u8 guard_stun;
    /*0x15*/ u8 b21;
    /*0x16*/ u8 safe_time;
    /*0x17*/ u8 boss_armor_dm;
    /*0x18*/ u8 hits;
    /*0x19*/ u8 cpu_class;
    /*0x1A*/ u8 b26[2];
};
static_assert(sizeof(AttackRecord) == 28);

enum {
    HIT_SIDE_MAX = 94,
    HIT_BOX_NO = 0x1FFF,
    HIT_CLASS_OWNER = 0x01, /* report the hit to the owning fighter too */
    HIT_CLASS_NO_COPY = 0x80,
    HIT_RES_HIT = 0x80,
    HIT_RECV_MARK = 0x40,
    HIT_FLAG2_PARRY = 0x80,
    ATR_LAUNCHER = 0x40, /* AttackRecord flags: a launcher (super-jump cancel, hit flash) */
};

/* The hit fields a work needs beyond those of its record, one per pool work and fighter. */
struct HitWork {                     /* 32 bytes */
    /*0x00*/ Cptr<Work> hit_wk;      /* the work it hit */
    /*0x04*/ Cptr<Work> dm_wk;       /* the work that hit it */
    /*0x08*/ Cptr<PlayerWork> dm_pl; /* that work's owning fighter */
    /*0x0C*/ u16 atck_box;           /* the attack box that hit */
    /*0x0E*/ u16 body_box;           /* the body box that was hit */
    /*0x10*/ u16 flag2;              /* bit 7: a parry is active */
    /*0x12*/ u16 atck_flag;
    /*0x14*/ u8 dm_atck_no; /* the attack number that hit it */
    /*0x15*/ u8 face_own, face_at;
    /*0x17*/ u8 hb;
    /*0x18*/ f32 depth[2]; /* not kept: scratch of the last check */
};
static_assert(sizeof(HitWork) == 32);

extern Cptr<Work> hit_work_w[2][HIT_SIDE_MAX];
extern u8 hit_work_cnt[4]; /* this frame per side, then the previous frame per side */
extern const u8 hit_ng_tbl[16];

HitWork* hit_w(Work* wk); /* null for a record outside the pool and the fighters */
PlayerWork* hit_owner(Work* wk);

void hit_work_init();
void hit_work_set(Work* wk);
void hit_work_next();
void hit_ck0();
void pl_hit_ck();
void push_ck_all();

/* The box of a work's box table, or null when the number is 0 or past the table. */
const HitBox* hit_box_get(Work* wk, u32 no);
/* The attack record of an attack number, or null past the table. */
const AttackRecord* hit_atck_get(Work* wk, u32 atck_no);
/* The struck work takes the attack's hit stop (byte 5 of its record r, which may be null). */
void hit_dm_stop_set(Work* t, const AttackRecord* r);
/* 1 when box na of a and nb of b overlap, edges touching included. */
s32 box_ck(Work* a, Work* b, u32 na, u32 nb);
s32 catch_box_ck(Work* a, Work* b, u32 na, u32 nb);

/* One entry of a thrower's throw-position table: 128 a victim character. */
struct CatchPos {      /* 8 bytes */
    /*0x00*/ s16 x, y; /* design units */
    /*0x04*/ u8 pose;  /* animation of set 16 */
    /*0x05*/ u8 flip;  /* bit 0: the victim mirrored against the thrower */
    /*0x06*/ s8 order; /* <= 0 behind the thrower, > 0 in front */
    /*0x07*/ u8 rot;   /* high byte of an angle added to the thrower's rotation */
};
static_assert(sizeof(CatchPos) == 8);

/* The entry of a victim character and a throw-position byte, or null: a byte of 128 or
   more, or an entry past the table. */
const CatchPos* catch_pos_get(PlayerWork* thrower, u32 victim_chr, u32 no);

/* The opponent's point fighter when the fighter's grab box takes it, else null; the second
   without the stance rules. */
PlayerWork* pl_catch_ck(PlayerWork* p);
PlayerWork* pl_catch_ck2(PlayerWork* p);

/* Throw placement by the thrower's throw-position table at its frame's throw-position byte:
   the victim from the thrower (the thrower moved when the victim meets a screen edge); the
   thrower from the victim, without and with the thrower's edge check; the victim from its
   throw partner without edge checks. Then the pose, mirror, rotation, draw order and the
   rotation pivot (pl_rot_ofs_set). A refused entry places nothing. */
void catch_pos_set(PlayerWork* thrower, PlayerWork* victim);
/* The victim placed from an object that holds it: the owning fighter's table, the object's
   place, facing and frame; the victim kept within the screen's edges (its wall_hit set),
   the holder never moved. */
void catch_pos_wk_set(Work* holder, PlayerWork* victim);
/* Its object form of catch_em_pos_set1: the holder placed at its victim by the same table,
   the victim kept within the screen's edges (the holder then placed at it). */
void catch_em_pos_wk_set(Work* holder, PlayerWork* victim);
void catch_em_pos_set0(PlayerWork* thrower, PlayerWork* victim);
void catch_em_pos_set1(PlayerWork* thrower, PlayerWork* victim);
void caught_pos_set(PlayerWork* victim);
void pl_rot_ofs_set(PlayerWork* victim);

/* The impact burst of a throw at the fighter's position plus ofs (x, y; x mirrored with the
   fighter): 15 sparks on list 7 and the throw sound. */
void nage_hit_set(PlayerWork* p, const f32* ofs);
void nage_seikou(const f32* pos);
Work* nage_spark_set(const f32* pos, s32 kind);
void nage_spark_main(Work* wk);

/* Calls of the damage and mark code. */
void pl_damage(PlayerWork* p);
void clash_mark_set(Work* a, Work* b);

} // namespace GAME_NS
