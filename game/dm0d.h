/* The lobby's screens, windows and dialogs. Every element is a Work on list 11 whose kind
   byte picks its routines and whose phase byte (routine byte 0) runs them: init, main, off,
   free. An element whose parent has passed its main phase (or is gone) goes to its off
   phase, so children close with their parent. Models come from the lobby's bank obj_dm0d
   (the home menu's network page may use obj_dm0c); a model the bank lacks draws nothing. */
#pragma once
#include "game/tex_load.h"
#include "game/work.h"

namespace GAME_NS {
enum { LOBBY_LIST = 11 };
enum { LP_INIT, LP_MAIN, LP_OFF, LP_FREE }; /* the phase byte */
/* placement in the list */
enum { LOBBY_HEAD = 0, LOBBY_TAIL = 1, LOBBY_BEHIND = 2 };

/* display flag words of the elements */
enum : u32 {
    LD_POS = DF_TRANS,                                 /* 1 */
    LD_ROT = DF_TRANS | DF_ROT_X,                      /* 3 */
    LD_SCALE = DF_TRANS | DF_SCALE,                    /* 17 */
    LD_POS_TRNSL = DF_TRANS | DF_TRNSL,                /* 33 */
    LD_FADE = DF_TRANS | DF_FADE,                      /* 1025 */
    LD_SCALE_FADE = DF_TRANS | DF_SCALE | DF_FADE,     /* 1041 */
    LD_TRNSL_FADE = DF_TRANS | DF_TRNSL | DF_FADE,     /* 1057 */
    LD_ALL = DF_TRANS | DF_SCALE | DF_TRNSL | DF_FADE, /* 1073 */
    LD_ALL_ROT = DF_TRANS | DF_SCALE | DF_TRNSL | DF_FADE | DF_ROT_Y | DF_ROT_Z,
};

/* text colours */
enum : u32 {
    LC_WHITE = 0xFFFFFFFF,
    LC_BLACK = 0xFF000000,
    LC_CYAN = 0xFF0AFFFF,
    LC_YELLOW = 0xFFFFFF0A,
    LC_ORANGE = 0xFFFFA00A,
};

typedef void LobbyFn(Work*);
/* one kind's routines: init, main, off, free; a null entry takes the default */
struct LobbyKind {
    LobbyFn* fn[4];
};

/* A still model of a layout: model, position, scale x and y. */
struct LobbyPart {
    s16 model;
    f32 x, y, z, sx, sy;
};

/* dm0d_obj: the elements' conventions */
Work* lobby_set(Work* parent, s32 place, WorkFn* move, s32 kind, s32 sub, s32 sub2);
void lobby_run(Work* wk, const LobbyKind* tbl, s32 kinds);
void lobby_next(Work* wk); /* on to the next phase */
void lobby_off(Work* wk);  /* to the off phase from an earlier one */
void lobby_end(Work* wk);  /* the default off phase: hidden, then freed */
bool lobby_parent_gone(const Work* wk);
void* lobby_obj(s32 n); /* model n of obj_dm0d, or null */
void lobby_model(Work* wk, s32 n);
void lobby_part_put(Work* wk, const LobbyPart* p);
void lobby_pos(Work* wk, f32 x, f32 y, f32 z);
void lobby_grey(Work* wk, f32 v);
f32 lobby_pulse(Work* wk, s32 follow); /* 0.5 + 0.5 cos, 9 degrees a frame */
f32 lobby_blink(Work* wk);             /* 1.0 and 0.8 in turn */
f32 lobby_glow(Work* wk);              /* +-0.005 a frame, turning every 80 frames */
/* The texture coordinates of model src put into model shown, moved by du and dv. */
void lobby_uv_move(void* shown, void* src, f32 du, f32 dv);
/* Two counters that wrap after 998, as the u and v offsets count x 0.001 - 1. */
void lobby_flow(Work* wk, void* shown, void* src);
/* At most max bytes of text (never half a two-byte character), when its first byte is not
   0. */
void lobby_str(f32 x, f32 y, f32 z, u32 col, const char* text, s32 max);
s32 lobby_index(s32 v, s32 n); /* v held to 0 .. n - 1 */
s32 lobby_deg(s32 d);          /* degrees to 65536ths of a turn */
s16& lobby_cursor();           /* the system record's cursor word */
/* The waiting texture's jitter: the next of four offsets (x 0.01) each frame, from src. */
void lobby_jitter(Work* wk, void* shown, void* src);

/* dm0d_menu: the top menu, the entry screen and the title banner */
void dm0d_menu_init();
void dm0d_menu_main();
void dm0d_menu_return();
void menu_lobby();
void menu_entry();
void menu_exit();
void dm0d_entry_init();
void dm0d_entry_main();
void dm0d_title_set(s32 variant);

/* net_menu: the home menu's network page */
void net_menu_set();
void net_back_set(s32 variant);
void net_win_set(s32 variant);
Work* dm0c_net_set(s32 kind, s32 sub, s32 variant);

/* dm0d_room: the room screen, the clock, the lamp, the ID plate, the line panel, the tabs;
   the room screen's state (0 start, 1 select, 2 end, 3 stay) and its sub-step */
extern u8 room_r0, room_r1;
void room_init();
void dm0d_room_main();
Work* room_parts_set(s32 kind, s32 part);
Work* room_list_set(s32 kind, s32 sub);
void room_back_set();
void dm0d_clock_set(s32 position);
void clock_put(s32 position);
void dm0d_lamp_set(s32 variant);
void dm0d_id_set();
void dm0d_line_set();
void dm0d_tab_set(s32 title);

/* dm0d_board: the three-way selection, the match board, the data and record pages */
void dm0d_sel_set();
void dm0d_board_set(s32 layout);
void board_num_put(Work* wk, s32 value, s32 max, s32 digits, const f32 (*pos)[3], f32 col);
void dm0d_data_set();
void dm0d_rec_all_set();
void rec_msg_all_set();

/* dm0d_win: the window set, the frame and header bar, the backdrop and the dialogs */
void dm0d_win_all_set();
Work* dm0d_win_set(s32 kind, s32 sub, s32 variant);
void win_pict_set(s32 picture);
void win_cursor_set();
void dm0d_frame_all_set();
Work* dm0d_frame_set(s32 kind, s32 sub, s32 variant);
void dm0d_bar_set();
void dm0d_back_set(s32 position);
void dm0d_yesno_set();
void dm0d_ask_set();
void dm0d_pass_set();

/* dm0d_vm: the card checks' window and their message of vms_work's message byte */
void dm0d_vm_win_set();
void dm0d_vm_msg_set();
} /* namespace GAME_NS */
