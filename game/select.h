/* The character select screen: the select record, the per-side pick machine, the rules of
   choice (grid, masks, colours, the CPU's team, the stage), the movement planner of the
   screen's objects, and the objects themselves with the screen's texture uploads. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct SelWork {               /* 88 bytes */
    /*0x00*/ u8 progress[2];   /* per side: what its screen objects have reached, 0-5 */
    /*0x02*/ u8 picked[2];     /* bit m member m's character, bit 4 + m its assist type */
    /*0x04*/ s8 cur_x[2];      /* cursor column 0-7 */
    /*0x06*/ s8 cur_y[2];      /* cursor row 0-7 */
    /*0x08*/ u8 side_flags[2]; /* bit 7: the third member's assist type is chosen */
    /*0x0A*/ u8 hold_sides;    /* side bits whose machine is held still */
    /*0x0B*/ u8 open_state;    /* 1 the cards are in place, 2 the opening dial is done */
    /*0x0C*/ u8 all_open;      /* every character and colour available */
    /*0x0D*/ u8 sb0[3];
    /*0x10*/ u32 avail[2][2]; /* per side: available characters, bit c of word c / 32 */
    /*0x20*/ u32 free[2][2];  /* per side: still free to pick */
    /*0x30*/ u8 cur_char[2];  /* the character under the cursor + 1, 0 none */
    /*0x32*/ u8 speed_done;   /* the game speed is decided */
    /*0x33*/ u8 sel_mode;     /* 0 the first select, 3 between matches */
    /*0x34*/ u8 member_no[2]; /* the member being picked + 1 */
    /*0x36*/ u8 type_sides;   /* side bits: an assist type choice is in progress */
    /*0x37*/ u8 cpu_side;
    /*0x38*/ u8 joining; /* a join-in interlude runs */
    /*0x39*/ u8 sb1[3];
    /*0x3C*/ u32 extra[2][2];  /* per side: characters whose two extra colours are open */
    /*0x4C*/ s16 timer;        /* select time limit (network play) */
    /*0x4E*/ u8 stage_count;   /* extra stages opened, 0-7 */
    /*0x4F*/ u8 stage_cur;     /* versus stage cursor */
                               /* The cabinet's cards (the arcade build's; 0 at home). */
    /*0x50*/ u8 card_busy[2];  /* per side: its card task runs */
    /*0x52*/ u8 card_req;      /* bit s: side s's read is asked for; bit 2 + s: its task runs */
    /*0x53*/ u8 card_side;     /* card_side_get this frame */
    /*0x54*/ u8 card_side_old; /* and last frame */
    /*0x55*/ u8 sb2[3];
};
static_assert(sizeof(SelWork) == 88);
static_assert(offsetof(SelWork, avail) == 0x10 && offsetof(SelWork, extra) == 0x3C &&
              offsetof(SelWork, timer) == 0x4C);

enum {
    SEL_TIME = 3600,
    SEL_STAGE_COUNT_MAX = 7,
    SEL_MASK0 = (s32)0xF8FFFFFF, /* every character but the three boss forms */
    SEL_MASK1 = 0x07FFFFFF,
    SEL_EMPTY = 0xFF, /* an empty grid cell */
    SEL_BOSS_MATCH = 7,
    SEL_LIST = 5, /* the list of the screen's objects */
};

extern SelWork sel_w;
extern s8 sel_speed_side; /* the side bit that may choose the speed, -1 nobody */
extern u32 sel_end_bit;   /* side bits that have finished */
extern u16 sel_sw_on[2], sel_sw_now[2];
extern u8 sel_char[PL_MAX], sel_col[PL_MAX];
extern Cptr<Work> sel_back_w; /* the backdrop, whose matrix the other objects hang on */

extern const u8 ef05_home_grid_tbl[8][8]; /* the home build's */
extern const u8 ef05_grid_tbl[8][8];
extern const u8 def_team_tbl[2][3];
extern const u8 sel_personal_tbl[CHAR_LAST + 1];
extern const u8 stage_tbl[4][8];
extern const u8 stage_ex_tbl[9];
/* The slot of a character's card on the grid (x, y, z). */
void ef05_pos_get(u8 chr, f32* out);

/* Each build's own (sel_mode): the character shown at a cell of the grid (SEL_EMPTY for none),
   the mask of a side's three open flags, the stage lists' extra count, whether the loads are
   in, a fight load queued, the loads stopped, the screen's music, the play counters, the speed
   the operator or the options fix, each frame's watch of the picks (the time limit, the
   cabinet's cards), a side's card step in place of its own (non-zero when it ran), the cards'
   end, and the ranking's two digit textures. */
u8 sel_grid_char(s32 col, s32 row);
void sel_all_open_ck();
u8 sel_stage_count();
s32 sel_load_ready();
void sel_fight_load(s32 n);
void sel_load_stop();
void sel_music_start();
void sel_pl_cnt_up(u8 chr);
void sel_mode_cnt_up();
u8 sel_speed_fixed();
void sel_pick_watch();
s32 sel_card_move(PlayerWork* p);
void sel_exit_card();
extern const s16 rank_tex_tbl[2];

/* The screen's steps. */
void SelectMainMove_yu();
void sel_main();

/* The rules of choice. */
void sel_mask_set(s32 side);
void sel_pl_mask_set(PlayerWork* p);
void sel_char_take(PlayerWork* p, s32 side);
s32 sel_char_ck(const PlayerWork* p, s32 side);
/* The (column, row) of a character's cell; false for a character not on the grid. */
bool sel_cell_get(u8 chr, s32* col, s32* row);
void sel_cursor_set(PlayerWork* member);
void sel_cursor_wrap(s32 side);
u8 sel_cursor_char(s32 side);
/* Moves side's cursor by (dx, dy) until a free character is under it, at most 8 cells;
   with none it stays where it was. The character under the cursor afterwards. */
u8 sel_cursor_move(s32 side, s32 dx, s32 dy);
void sel_cpu_team_set(s32 side);
void stage_no_set();
void mode_stage_no_set();
void stage_decide();
void team_color_set(s32 side);
void sel_def_char_set(PlayerWork* member);
u8 sel_color_get(PlayerWork* side_rec, PlayerWork* member, u16 pressed);
s32 sel_join_ck(s32 from_main);
void sel_dummy_join(PlayerWork* p);
void sel_pl_clr();
/* The player record of member m of side s. */
inline PlayerWork* sel_member(s32 side, s32 m)
{
    return &pl_work[(side & 1) + 2 * m];
}

/* The movement planner: over n frames to a target, profile 0 steady, 1 faster, 2 slower. */
void move_axis_set(Work* wk, s32 axis, s32 n, f32 target, s32 profile);
void move_x_steady(Work* wk, s32 n, f32 x);
void move_y_steady(Work* wk, s32 n, f32 y);
void move_z_steady(Work* wk, s32 n, f32 z);
void move_x_faster(Work* wk, s32 n, f32 x);
void move_y_faster(Work* wk, s32 n, f32 y);
void move_z_faster(Work* wk, s32 n, f32 z);
void move_x_slower(Work* wk, s32 n, f32 x);
void move_y_slower(Work* wk, s32 n, f32 y);
void move_z_slower(Work* wk, s32 n, f32 z);
void move_y_acc(Work* wk, s32 n, f32 y, f32 a);
void move_set_xy(Work* wk, s32 n, f32 x, f32 y, s32 px, s32 py);
void move_set_x(Work* wk, s32 n, f32 x, s32 profile);
void move_set_z(Work* wk, s32 n, f32 z, s32 profile);
void move_stop_y(Work* wk, s32 n);
void move_z_add(Work* wk);
/* One frame of a planned move on every axis: position += speed, speed += acceleration. */
void move_step(Work* wk);

/* ---- the screen's objects (sel_obj) ---- */
/* A record for an object the machine waits on: from the free records, else from the
   reserve, so that the screen never waits on an object the pool refused. */
Work* sel_work_get_report();
/* A record for a decoration: refused while taking it would leave too few records for the
   objects that report. */
Work* sel_work_get_deco();
void sel_back_set();
void sel_backdrop_make();
void sel_plate_set();
void sel_ring_make();
void sel_join_make();
void sel_globe_set();
void ef05_set_all();
void sel_cell_make_all();
void ef05_cur_make(s32 side, s32 presentation);
void ef05_cur_boss_make(s32 side);
void ef05_card_set(s32 side, s32 member);
void ef05_tag_set(PlayerWork* member);
void sel_name_set(PlayerWork* member, s32 mode);
void sel_door_set(PlayerWork* member);
void sel_door_speed_set(PlayerWork* side_rec);
void sel_turn_set(PlayerWork* member, s32 side);
void sel_open_make();
void sel_obj_pos_add(Work* wk, s32 model, f32 dx, f32 dy);

/* The screen's textures. */
void face_tex_set(s32 slot);
void face2_tex_set(s32 slot);
void face3_tex_set(s32 side);
void face_tex_send();
void face_tex_send_2p();
void pl_pic_send();
void pl_pic_send2();
void name_pic_set(const void* src, u32 avail, void* dst, u32 size);
void score_tex_set(s32 row, u32 score);
void win_tex_set(s32 row, s32 wins);
void rank_tex_set(s32 place, s32 page);
void tex_req_set(s32 no);
void tex_req_send();
/* The face-picture request of a side: 1 side 0, 2 side 1. */
void sel_face_req(s32 side);
} /* namespace GAME_NS */
