/* Every object of the game is a Work record: the pool of 256, its 14 lists and the display
   buckets of the sprite-drawn lists 0-4. */
#pragma once
#include "game/game.h"
#include "game/pl_char.h"

namespace GAME_NS {
struct Work;
typedef void WorkFn(Work*);

enum {
    WORK_MAX = 256,
    WORK_RESERVE = 10, /* taken only through work_get2 */
    WORK_LIST_MAX = 14,
    PRIO_MAX = 16,
    PRIO_DEPTH = 96,
};

/* disp_flags */
enum {
    DF_TRANS = 0x1,
    DF_ROT_X = 0x2,
    DF_ROT_Y = 0x4,
    DF_ROT_Z = 0x8,
    DF_SCALE = 0x10,
    DF_TRNSL = 0x20,
    DF_FACE_X = 0x80,
    DF_FACE_Y = 0x100,
    DF_FADE = 0x400,
    DF_SCR_FADE = 0x800,
    DF_MODVOL = 0x2000,
    DF_PREV_MAT = 0x4000,
    DF_ENVMAP = 0x8000,
    DF_SQUEEZE = 0x10000,
};

struct Work {             /* 464 bytes */
    /*0x000*/ u8 be_flag; /* active byte */
    /*0x001*/ u8 kind;    /* object kind; the owner's character number */
    /*0x002*/ u8 side;
    /*0x003*/ u8 list_no;       /* 0-13 */
    /*0x004*/ u8 routine_no[4]; /* phase indices */
    /*0x008*/ Cptr<Work> prev;  /* while free: the next free record */
    /*0x00C*/ Cptr<Work> next;
    /*0x010*/ Cfn<WorkFn> routine;
    /*0x014*/ Cptr<Work> parent;
    /*0x018*/ Cptr<Work> owner;
    /*0x01C*/ s16 timer;
    /*0x01E*/ s16 timer2;
    /*0x020*/ u8 param;
    /*0x021*/ u8 param2;
    /*0x022*/ u8 dir;         /* 1/32 turns; on players the throw's lever bits */
    /*0x023*/ u8 param3;      /* often the list of the object's children */
    /*0x024*/ s8 prio_bucket; /* display bucket 0-15 of lists 0-4 */
    /*0x025*/ u8 col_no;
    /*0x026*/ u16 obj_id;            /* character number x 256 + file number */
    /*0x028*/ Cfn<WorkFn> disp_func; /* called before the model is drawn */
    /*0x02C*/ u8 wb[4];              /* object-specific */
    /*0x030*/ u8 pal_rows;
    /*0x031*/ s8 sort_key; /* order within the bucket, ascending */
    /*0x032*/ u8 wb2[2];   /* object-specific */
    /*0x034*/ f32 pos[3];
    /*0x040*/ s32 rot[3];     /* 65536 to a turn */
    /*0x04C*/ s16 spr_ofs[2]; /* copied to the sprite pivot each frame */
    /*0x050*/ f32 scale[3];
    /*0x05C*/ f32 spd[3];
    /*0x068*/ f32 acc[3];
    /*0x074*/ f32 trnsl;
    /*0x078*/ f32 fade_col[3];
    /*0x084*/ Cptr<void> model;
    /*0x088*/ NlMatrix matrix; /* rebuilt each frame by obj_calc */
    /*0x0C8*/ Cptr<NlMatrix> parent_matrix;
    /*0x0CC*/ u32 disp_flags;
    /*0x0D0*/ s32 lw[8]; /* object-specific words: delay, growth, ... */
    /* The sprite block: the sprite and animation state, copied whole by attached effects. */
    /*0x0F0*/ NlSpriteRec spr;  /* texture = the object's tile base */
    /*0x130*/ u8 disp_on;       /* drawn while set */
    /*0x131*/ u8 pal_ofs;       /* cell palettes are offset by pal_no */
    /*0x132*/ s16 pal_no;       /* first palette row in col_work */
    /*0x134*/ s16 facing;       /* mirrored when set: the object faces +x */
    /*0x136*/ u16 anim_base;    /* offset of the set table in the animation data */
    /*0x138*/ u16 spr_pivot[2]; /* the two sprite offsets */
    /*0x13C*/ u8 box_top, box_bottom, box_front, box_back; /* design units */
    /*0x140*/ CharFrame frame;    /* the current frame; its time counts down */
    /*0x154*/ Cptr<u8> frame_ptr; /* the current frame record in the data */
    /*0x158*/ u8 anim_no;
    /*0x159*/ u8 anim_set;
    /*0x15A*/ u8 se_byte;
    /*0x15B*/ u8 spr_tr_no;
    /*0x15C*/ Cptr<u8> spr_tr_tbl; /* 16-byte sprite-transform rows */
    /*0x160*/ Cptr<u8> pal_data;
    /*0x164*/ Cptr<u8> anim_data;
    /*0x168*/ Cptr<u8> hit_tbl;
    /*0x16C*/ Cptr<u8> box_tbl;
    /*0x170*/ Cptr<u8> atck_tbl;
    /*0x174*/ Cptr<u8> hit_ptr;
    /*0x178*/ Cptr<u8> frame_tbl; /* sprite frame table */
    /*0x17C*/ Cptr<u8> tile_tbl;  /* sprite tile table */
    /*0x180*/ Cptr<u8> spr_set;   /* sprite-set record */
    /*0x184*/ u8 spr_reload;      /* 0xFF: the sprite layer reloads the textures */
    /*0x185*/ u8 spr_b[3];
    /* End of the sprite block. */
    /*0x188*/ u8 work_no2;
    /*0x189*/ u8 pl_slot;      /* the owner player's slot 0-5 */
    /*0x18A*/ u8 hit_class[2]; /* attack class, body class */
    /*0x18C*/ u8 hit_flag;
    /*0x18D*/ u8 struck;
    /*0x18E*/ u8 catch_cnt; /* hit-stop frames */
    /*0x18F*/ u8 atck_no;
    /*0x190*/ u8 sw_lv;
    /*0x191*/ u8 hb[3];
    /*0x194*/ u32 ext[13];              /* object-specific; players keep attack and throw state */
    /*0x1C8*/ Cptr<Work> catch_partner; /* the other end of a throw */
    /*0x1CC*/ Cptr<const u8> atck_rec;  /* the attack record in effect on this work */
};
static_assert(sizeof(Work) == 464);
static_assert(offsetof(Work, spr) == 0xF0 && offsetof(Work, frame) == 0x140);
static_assert(offsetof(Work, work_no2) == 0x188 && offsetof(Work, ext) == 0x194);

/* The bytes of the sprite block, copied whole from an owner. */
constexpr u32 SPRITE_BLOCK_FIRST = offsetof(Work, spr);
constexpr u32 SPRITE_BLOCK_SIZE = offsetof(Work, work_no2) - offsetof(Work, spr);

extern Work work_buff[WORK_MAX];
/* One generation per record of work_buff, raised each time it is taken or freed: a link to a
   record made by someone else holds the generation it saw and is stale once it differs. */
extern u16 work_gen[WORK_MAX];
extern Cptr<Work> free_top, free_end;
extern s16 free_cnt, work_rest_cnt;
extern Cptr<Work> work_top[WORK_LIST_MAX], work_end[WORK_LIST_MAX];
extern s16 work_cnt[WORK_LIST_MAX];
extern Cptr<Work> disp_prio_w[PRIO_MAX][PRIO_DEPTH];
extern s8 disp_prio_cnt[PRIO_MAX];

void work_init();
void work_buff_init();
Work* work_get(Work* parent, u8 list, u8 mode);
Work* work_get2(Work* parent, u8 list, u8 mode);
Work* work_free(Work* wk);
void work_list_move(int list);
void work_list_kill(int list);
void work_list_disp(int list);
void disp_prio_set(Work* wk);
/* With the pools' trace on (the roster tools'), one log line: when, the free records, those
   the fighters hold (their own objects and those objects' own) apart from those of a
   fighter in its win pose (the win scene's pieces, which end with it), those, and each
   list's count. */
void work_pool_trace(const char* when);
void disp_prio_clr();
} /* namespace GAME_NS */
