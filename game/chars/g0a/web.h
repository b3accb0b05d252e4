/* The web lines of characters 0x0C and 0x0E: a chain of up to 12 objects on list 3, each
   drawing one segment, laid end to end from the fighter's hand and bent by a list of keys. A
   grab line's last object holds the fighter's victim; a rope's far end stays where it was shot
   and the fighter hangs from the near end. Only the head runs; it walks the chain by the
   list's links. The two characters' copies differ only in their tables (WebChar) and each
   line in its record (WebLine); the line files hold those and the lifetime checks. */
#pragma once
#include "game/chars/common/chr_com.h"

#include <cstddef>

namespace GAME_NS {
enum { WEB_ANGLES = 32, WEB_CHAIN_MAX = 12 };

/* A bend key: the target bend (256 to a turn), its sense (+1 or -1), the frames it takes. */
struct WebKey { /* 8 bytes */
    /*0x0*/ s16 target;
    /*0x2*/ s16 sense;
    /*0x4*/ s16 frames;
    /*0x6*/ s16 pad;
};
static_assert(sizeof(WebKey) == 8);

/* What the two characters' lines differ in. */
struct WebChar {
    u8 seg_no;                   /* set 23 number of segment sprite 0 */
    u8 holder_no;                /* set 15 number of the holder */
    u8 hand_at;                  /* the hand point's floats in the local area */
    u8 release_at;               /* swing_release in the local area */
    void (*hand)(PlayerWork* p); /* the hand point of the frame shown */
};
extern const WebChar web_0c, web_0e;

/* A line's forms: a grab line; the swing special's rope (it grows from the hand, then
   hangs); the air swing's rope (made whole, it hangs at once). */
enum { WEB_GRAB, WEB_GROW, WEB_ROPE };
/* What a line shows at its first frame. */
enum { WEB_SHOW_COUNT, WEB_SHOW_ALL, WEB_SHOW_NONE };

struct WebLine {
    WorkFn* main;
    u16 obj_id;
    const WebChar* chr;
    u8 form, show;
    s8 bucket;                    /* display bucket of every object, -1 the owner's */
    u8 holder_victim;             /* the holder takes the victim's bucket, sort -2 */
    u8 slow_all;                  /* a slow-motion frame skips the lifetime check too */
    u8 tip_fly, tip_on;           /* set 23 numbers of a rope's tip: flying, attached */
    u8 countdown;                 /* a rope's release countdown */
    f32 tip_dy;                   /* the tip's hanging offset in y */
    const WebKey* const* keys[2]; /* by kind (the first variant byte) */
    /* 1: the line ends before the frame's work; after it (null: none). */
    s32 (*dead)(PlayerWork* o);
    s32 (*done)(PlayerWork* o);
};

/* The head's words (chr_lw); a following object uses bend, step and cum only. */
struct WebWords {            /* 32 bytes */
    /*0x00*/ u8 kit[4];      /* the kit's (ChrObjWords) */
    /*0x04*/ Cptr<Work> tip; /* a rope's head: its last object */
    /*0x08*/ f32 bend;       /* the bend accumulated, 256 to a turn */
    /*0x0C*/ f32 step;       /* the bend's step a frame */
    /*0x10*/ f32 cum;        /* the bend from the head */
    /*0x14*/ f32 total;      /* the head: the current key's bend */
    /*0x18*/ s16 target;     /* the head: the last key's target */
    /*0x1A*/ u16 cursor;     /* the head: the next key of its list */
    /*0x1C*/ u32 pad;
};
static_assert(sizeof(WebWords) == 32 && offsetof(WebWords, tip) == 4 &&
              offsetof(WebWords, cursor) == 0x1A);

/* The tables. */
struct WebSeg { /* 8 bytes: design units, x for facing 0 */
    /*0x0*/ s16 tail_x, tail_y;
    /*0x4*/ s16 head_x, head_y;
};
extern const WebSeg web_seg_ofs[WEB_ANGLES];
extern const s16 web_holder_ofs[8][2];
extern const u8 web_seg_char[16];

/* A direction of caldir_pos_256 as the fighter's web angle (8 bits). */
u8 web_dir(const PlayerWork* p, s32 d);
/* The hand point of the frame shown: 0x0C's 36 rows by the action flag, 0x0E's 30 values by
   half of it; a row outside its table is (0, 0). */
void web_hand_0c(PlayerWork* p, f32* hand);
void web_hand_0e(PlayerWork* p, f32* hand);
/* The glide of the fighter's web angle toward the frame's target (the attack byte's low
   seven bits) on the caller's three floats: target, angle, step a frame. */
void web_glide(PlayerWork* p, f32* glide);

/* A line of count objects (clamped to 12) for the owner, 0 when refused: count not above 0
   or not below the free records. shown: a grab line's segments shown at first. */
s32 web_line_set(const WebLine* l, PlayerWork* p, s32 count, s32 kind, s32 shown);
/* Every object's routine: the head runs the line. */
void web_line_main(Work* wk, const WebLine* l);

/* The webs' shots and objects. */
/* The fighter an object's attack hit, or null. */
PlayerWork* web_hit_player(Work* wk);
/* 0x0C's web ball and 0x0E's wrapping web: the cocoon variant and the size pattern, by the
   caught fighter's character. */
extern const u8 web_size_tbl[64];
/* The eight scraps or sparks round an object: offsets by pattern, row and column. */
extern const s16 web_scrap_ofs[2][4][4];

/* The web-throw line tips of both characters: one code path, the record their difference. */
struct WebTip {
    u16 obj_id;
    u8 atck;       /* the attack of strength 0 */
    u8 web_flag;   /* the attack's flags carry 0x200 */
    u8 anim;       /* set 23 number of strength 0 */
    u8 sort8;      /* sort byte 8, and the owner's bucket every frame of the line */
    u8 sp_no;      /* the owner's special-move number the line needs, 0 none */
    u8 mark_test;  /* no catch of a member a web ball holds */
    u8 throw_attr; /* the owner's throw kind on a catch */
    u8 hide;       /* the catching tip is hidden */
    u8 count;      /* objects of the grab line */
    u8 hand_at;    /* the hand point in the owner's local area */
    u8 result_at;  /* webthrow_state in the owner's local area */
    s32 (*line)(PlayerWork* p, s32 count, s32 kind, s32 shown);
};
void web_tip_main(Work* wk, const WebTip* t);

/* The air swing (slot 21) on its character's table. */
struct WebSwing {
    const WebChar* chr;
    u8 lock;       /* the special lock at the start */
    u8 push_move;  /* the push-free timer while it swings */
    u8 anim_no;    /* set 20 number of the swing */
    u8 fall_frame; /* its frame the fall starts at */
    s32 (*rope)(PlayerWork* p, s32 count, s32 kind);
    void (*hand)(PlayerWork* p);
};
void web_swing(PlayerWork* p, const WebSwing* s);
} /* namespace GAME_NS */
