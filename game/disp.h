/* The frame's two phases: the move order of the fight with the super-move freeze and the
   slow motion, and the display functions and texts drawn after the task has run. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
typedef void DispFn();

enum { TRANS_MAX = 16, STR_MAX = 128, STR_LEN = 60 };

struct StrEntry {  /* 64 bytes: one queued text */
    /*0x00*/ u8 x; /* text column */
    /*0x01*/ u8 y; /* text row */
    /*0x02*/ u8 col;
    /*0x03*/ char text[STR_LEN + 1];
};
static_assert(sizeof(StrEntry) == 64);

extern Cfn<DispFn> trans_tbl[TRANS_MAX];
extern s32 trans_cnt;
extern StrEntry str_buf[STR_MAX];
extern s32 str_cnt;
extern f32 prio_z[PRIO_MAX];

/* sys_trans */
void SysTransReset();
s32 SysTransSet(DispFn* fn);
s32 STrPrint(s32 x, s32 y, s32 col, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
void SysTrans();

/* disp */
void all_work_move();
u8 game_stop_ck();
void obj_calc_list(int list);
void obj_calc(Work* wk, int list);
/* An object's model matrix (obj_calc: each build's choice of the squeezed 2-D layer). */
void obj_matrix_set(Work* wk, int list, bool squeeze);
void obj_disp_list(int list);
void obj_disp(Work* wk, int list);
void obj_fade_set(Work* wk);
void obj_func_set(Work* wk, WorkFn* fn);
void obj_func(Work* wk);
f32 obj_scale_max(f32 x, f32 y, f32 z);
void prio_disp();
void pl_disp(Work* wk);
void ef_disp(Work* wk);
void stage_disp();
void fade_disp();
void game_disp();
void stage_obj_disp();
void stage_obj2_disp();
void far_obj_disp();
void far_obj2_disp();
void front_disp();
void front_ef_disp();
/* The select screen's lists: the 2-D list 11, then, unless the interlude covers the screen,
   lists 5, 7 and 1 (0 when it does). */
s32 disp_sel_lists();
void disp_all();
void disp_front_stage();
void disp_front_stage2();
void disp_front_obj();
void disp_front_obj2();
void disp_front_info();
void disp_stage_obj();
void disp_stage_front();
void disp_menu();
void disp_pause();
void disp_front_spr();
void disp_st_demo_end();
} /* namespace GAME_NS */
