/* Character 0x2F: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f_dat.h"

namespace GAME_NS {
namespace pl2f {
/* The character local area: signed 32-bit words, cleared by pl2f_tlocal_init. */
struct Local {                /* 128 bytes */
    /*0x00*/ s32 flash_mode;  /* the shimmer: 0 restart, 1 idle, 2 or more a flash run */
    /*0x04*/ s32 elem_on;     /* 255 while an element runs */
    /*0x08*/ s32 elem_time;   /* its frames left (the timer gauge shows the low half) */
    /*0x0C*/ s32 elem_act;    /* the element: 0 none, 1-3 */
    /*0x10*/ s32 step_time;   /* the rush moves' repeating sound */
    /*0x14*/ s32 flash_wait;  /* frames to the shimmer's next step */
    /*0x18*/ s32 flash_cnt;   /* the shimmer's step */
    /*0x1C*/ s32 shot_wait;   /* non-zero while a star flies */
    /*0x20*/ s32 dash_ok;     /* the dash strike may cut in while above 0 */
    /*0x24*/ s32 elem_lv;     /* the element's level 0-2 */
    /*0x28*/ s32 nml_move_no; /* the running ground normal's routine */
    /*0x2C*/ u8 rest[84];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, elem_on) == 0x04 &&
              offsetof(Local, elem_time) == 0x08 && offsetof(Local, elem_act) == 0x0C &&
              offsetof(Local, step_time) == 0x10 && offsetof(Local, flash_cnt) == 0x18 &&
              offsetof(Local, shot_wait) == 0x1C && offsetof(Local, dash_ok) == 0x20 &&
              offsetof(Local, elem_lv) == 0x24 && offsetof(Local, nml_move_no) == 0x28);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}
/* The local area of an object's owner while it is a fighter of this character, else null. */
inline Local* owner_local(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}
/* The owner's element (0 with no owner of this character). */
inline u32 owner_elem(Work* wk)
{
    const Local* l = owner_local(wk);
    return l && l->elem_act > 0 && l->elem_act < 4 ? static_cast<u32>(l->elem_act) : 0;
}
enum { ELEM_TIME = 1152, ELEM_RENEW = 576 };

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_SHURIKEN = 0,
    SP_JSHURIKEN = 1,
    SP_RAIMEI = 2,
    SP_RAPID = 3,
    SP_BUSHIN = 4, /* no command gives it */
    SP_HYOUGA = 5,
    SP_DASH = 6,
    SP_HRAPID = 7,
    SP_HSHURIKEN = 8,
    SP_09 = 9, /* no command gives it */
    SP_ELEM_K = 10,
    SP_ELEM_P = 11,
    SP_ELEM_12 = 12, /* the element hyper again; no command gives it */
    SP_CHOUHATSU = 13,
    SP_SNAPBACK = 14,
    SP_CROUCH_HP = 15,
    SP_HOMURA = 16,
    SP_MOVES = 17,
};

/* Object ids. */
enum : u16 {
    OBJ_STAR = 0x2F00,
    OBJ_IMAGE = 0x2F01,
    OBJ_BOLT = 0x2F02,
    OBJ_CLONE = 0x2F03,
    OBJ_ICE = 0x2F04,
    OBJ_FIRE = 0x2F05,
    OBJ_TRAIL = 0x2F04, /* the fire pillar's trail: the id its file gives it */
    OBJ_EF_FLASH = 0x2F00,
    OBJ_EF_FIRE = 0x2F01,
    OBJ_EF_ICE = 0x2F02,
    OBJ_EF_THUNDER = 0x2F03,
    OBJ_EF_GLOW = 0x2F04,
    OBJ_EF_SHATTER = 0x2F05,
};

/* The glow points of the player's animations: six (x, y) design offsets by animation and
   frame; a frame without an entry sets no point. */
struct GlowRow {
    u8 set, no, frame;
    s8 pt[6][2];
};
/* The entry for the frame w shows, or null. */
const GlowRow* pl2f_glow_row(const Work* w);

/* The stars: kind 0 the special's, 1-3 the hyper's. */
Work* shl2f_00_set(PlayerWork* p, u8 kind);
void shl2f_00_main(Work* wk);
/* The rush after-image. */
Work* shl2f_01_set(PlayerWork* p);
void shl2f_01_main(Work* wk);
/* One trigger's 24 bolt pieces: the pieces made. */
s32 shl2f_02_start(PlayerWork* p);
void shl2f_02_main(Work* wk);
/* A clone behind creator (the player, or the clone before it). */
Work* shl2f_03_set(Work* creator, PlayerWork* p);
void shl2f_03_main(Work* wk);
/* The two ice shard chains: the shards made. */
s32 shl2f_04_set(PlayerWork* p);
void shl2f_04_main(Work* wk);
/* The fire pillar's head. */
Work* shl2f_05_set(PlayerWork* p);
void shl2f_05_main(Work* wk);
/* The throw flash (0) or the thunder aura (1). */
Work* pls2f_00_set(PlayerWork* p, u8 kind);
void pls2f_00_main(Work* wk);
/* The element starts: 3 (01), 2 (02), 1 (03). */
Work* pls2f_01_set(PlayerWork* p);
void pls2f_01_main(Work* wk);
Work* pls2f_02_set(PlayerWork* p);
void pls2f_02_main(Work* wk);
Work* pls2f_03_set(PlayerWork* p);
void pls2f_03_main(Work* wk);
/* The element's glow parent. */
Work* pls2f_04_set(PlayerWork* p);
void pls2f_04_main(Work* wk);
/* The freeze shatter: parent (1) or piece (2). */
Work* pls2f_05_set(PlayerWork* p, PlayerWork* frozen, u8 mode);
void pls2f_05_main(Work* wk);
} /* namespace pl2f */
} /* namespace GAME_NS */
