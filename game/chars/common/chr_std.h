/* The standard move handlers: the entrance, the win and lose poses, the snapback, the throws
   and the local area's set-up as every move file of the later characters has them. Each is a
   record the character fills and phases it may take one by one: a character that does one
   step otherwise writes that step and calls the others. The commands, normal attacks,
   launcher, dashes, tag-in kick, taunt and team slots are the kit's (chr_move.h). */
#pragma once
#include "game/chars/common/chr_move.h"

namespace GAME_NS {
/* ---- the entrance (handler slot 6) --------------------------------------------------------
   One of two animations by nlRand (its number kept in the second timer); the character's
   object on each action flag; routine byte 1 moves on at the end (the engine's entrance
   flow takes over). */
struct ChrStdAppear {
    u8 set;
    void (*obj)(PlayerWork* p); /* on each action flag (consumed); null none */
};
s32 std_appear(PlayerWork* p, const ChrStdAppear* a);
void std_appear_init(PlayerWork* p, const ChrStdAppear* a);
void std_appear_move(PlayerWork* p, const ChrStdAppear* a);

/* ---- the win and lose poses (handler slot 7) ----------------------------------------------
   Once pl_win_end_ck ends the pose the fighter stands; until then the handler of the win kind
   (param) plays. A won knock-out picks its pose by the system frame counter's low two bits:
   from tbl0 while the match allows the long poses (win_flag), else from tbl1; pose 2 once two
   or more members are counted (pl_be_cnt). Pose 0 and 2 only play; pose 1, the shot, holds the
   pose (win_hold 255 every frame) with the palette row of its effect. */
struct ChrStdWin;
typedef void ChrWinFn(PlayerWork* p, const ChrStdWin* w);
enum { WIN_KO_INIT, WIN_KO_MOVE, WIN_KO_SHOT, WIN_KO_MOVE_E, WIN_KO_PHASES };
struct ChrStdWin {
    u8 set;                /* the poses' animation set */
    u8 lose_no;            /* the lose pose */
    u8 tbl0[4];            /* by Sys->frame_cnt & 3: the pose while the long poses are allowed */
    u8 tbl1[4];            /* ... and while they are not */
    ChrWinFn* const* kind; /* by win kind (param): win_jmp */
    u8 kinds;
    /* The knock-out win's phases by routine byte 2 (WIN_KO_PHASES of them); null: the
       standard ones. */
    ChrWinFn* const* ko = nullptr;
    /* Each frame of the shot pose before its step: its objects on the action flags; null
       none. */
    void (*shot)(PlayerWork* p) = nullptr;
};
s32 std_win(PlayerWork* p, const ChrStdWin* w);
/* The kinds: the knock-out win (its phases by routine byte 2), the lose pose, and the pose 0
   a kind past the table plays. */
void std_win_time_ko(PlayerWork* p, const ChrStdWin* w);
void std_lose_time_ko(PlayerWork* p, const ChrStdWin* w);
void std_win_pose0(PlayerWork* p, const ChrStdWin* w);
/* The knock-out win's phases: the pick, the plain poses, the shot. */
void std_win_ko_init(PlayerWork* p, const ChrStdWin* w);
void std_win_ko_move(PlayerWork* p, const ChrStdWin* w);
void std_win_ko_shot(PlayerWork* p, const ChrStdWin* w);
/* Starts pose `pose` of the knock-out win: its phase and its animation; past pose 2, pose 0. */
void std_win_pose_set(PlayerWork* p, const ChrStdWin* w, u8 pose);

/* ---- the snapback (special move) ----------------------------------------------------------
   The kit's start (chr_snapback_init); then the animation, the fighter standing at its end;
   the action flag's bit 0 is the flash (once a snapback: routine byte 3 marks it), bit 1 the
   sound sig_se, each bit cleared as it is taken. */
void std_sp_snapback(PlayerWork* p, const ChrSnap* s);
void std_snapback_move(PlayerWork* p, const ChrSnap* s);

/* ---- throws (handler slots 9 to 12) -------------------------------------------------------
   The checks are the kit's (chr_catch_ck: by posture, a crouch as a stand, the lever's
   direction into dir). A kind's set-up is a row: the camera's modes, the impact, the
   thrower's animation and how the pair is placed; its frames are the character's own, by the
   kind; its hold by the victim's kind. Each table is indexed by the throw kind's low six
   bits, which grabs write as they please: a kind past a table sets nothing up, the throw
   returns to neutral and the hold places nothing. */
enum {
    CS_GAUGE = 0x01,  /* the throw's gauge and a hit pause of 10 */
    CS_BODY_Y = 0x02, /* the victim's height by its body flags (body_y) */
    CS_POS1 = 0x04,   /* the victim at position set 1, the thrower where it was */
    CS_POS = 0x08,    /* the throw position of the thrower's frame, both where they were */
};
struct ChrStdCatchSet {
    u8 cam;        /* the camera's exception mode, both axes */
    u8 set, no;    /* the thrower's animation */
    u8 rule;       /* CS_ */
    f32 ofs[2];    /* the impact (nage_hit_set) */
    f32 body_y[2]; /* above the victim's floor: char_bit bit 0x04, else char_bit2 bit 0x20 */
};
typedef void ChrHoldFn(PlayerWork* p, PlayerWork* v);
struct ChrStdThrow {
    const ChrThrowCk* ck; /* the checks */
    u8 cks;
    const ChrStdCatchSet* set; /* catch_set_jmp by kind */
    u8 sets;
    ChrFn* const* catch_jmp; /* the throw's frames by kind */
    u8 catches;
    ChrHoldFn* const* hold_jmp; /* the hold by the victim's kind */
    u8 holds;
};
/* Handler slots 9 to 12. */
PlayerWork* std_catch_ck(PlayerWork* p, const ChrStdThrow* t);
void std_catch_set(PlayerWork* p, PlayerWork* v, const ChrStdThrow* t);
s32 std_catch(PlayerWork* p, const ChrStdThrow* t);
void std_hold(PlayerWork* p, PlayerWork* v, const ChrStdThrow* t);
/* One kind's set-up. */
void std_catch_set_row(PlayerWork* p, PlayerWork* v, const ChrStdCatchSet* s);
/* The holds: the pair at position set 0 once the thrower's routine byte 2 is past 1, and the
   hold that places nothing. */
void std_hold_nml(PlayerWork* p, PlayerWork* v);
void std_hold_none(PlayerWork* p, PlayerWork* v);
/* The frames of a kind nothing throws with: neutral again. */
void std_catch_none(PlayerWork* p);
/* A throw's frames by the thrower's routine byte 2 on jmp, each with the victim; neutral again
   (std_catch_none) once the victim is gone, or past the table. */
void std_catch_frame_none(PlayerWork* p, PlayerWork* v);
template <size_t N> void std_catch_frames(PlayerWork* p, ChrHoldFn* const (&jmp)[N])
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    chr_pick(jmp, p->routine_no[2], std_catch_frame_none, "jmp")(p, v);
}

/* ---- the local area (handler slot 23) -----------------------------------------------------
   Cleared, the n bytes named in keep (offsets below 128) kept. */
void std_tlocal_clr(PlayerWork* p, const u8* keep, u32 n);
} /* namespace GAME_NS */
