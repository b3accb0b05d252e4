/* Command input: the six motion recognisers, the acceptance test shared by every move, and
   the engine's own commands (dash, super jump, recovery, team calls, taunt). A CPU fighter
   passes through the same checks: its move request stands in for the recognised input. */
#include "game/pl_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pause.h"
#include "game/pl_act.h"
#include "game/pl_combo.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR CpuLevelWork cpu_level_work;

/* The window of one lever or sequence step, drawn at random so that a motion never needs
   frame-exact timing: mostly 12 or 13 frames, rarely up to 17. */
const u8 com_time_tbl[32] = {
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, /* twelve of 12 */
    13, 13, 13, 13, 13, 13, 13, 13,                 /* eight of 13 */
    14, 14, 14, 14, 14, 14,                         /* six of 14 */
    15, 15, 15,                                     /* three of 15 */
    16, 16,                                         /* two of 16 */
    17,                                             /* one of 17 */
};

/* The cardinal directions in turning order as lever nibbles (word bits 10-13). */
static const u8 rot_tbl[4] = {8 /* up */, 2 /* forward */, 4 /* down */, 1 /* back */};

/* By action: no special move may start. */
static const u8 sp_ng_act_tbl[36] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* 0-9 */
    0, 0, 0, 0, 0, 1, 0, 1, 0, 0, /* 10-19: air recovery, get up */
    0, 0, 1, 1, 0, 0, 0, 1, 1, 1, /* 20-29: win, down, escape, change, super */
    1, 1, 1, 0, 0, 0,             /* 30-35: throwing, thrown, damage */
};

/* The CPU's mash masks: bit (Rnd & 31) set means a press on that frame. */
const u32 cpu_renda_tbl[32] = {
    0x1,   0x3,   0x3,   0x7,   0x7,   0xF,   0x1F,   0x1F,   0x3F,   0x3F,   0x7F,
    0x7F,  0x7F,  0xFF,  0xFF,  0xFF,  0x1FF, 0x1FF,  0x1FF,  0x3FF,  0x3FF,  0x3FF,
    0x7FF, 0x7FF, 0x7FF, 0xFFF, 0xFFF, 0xFFF, 0x1FFF, 0x1FFF, 0x3FFF, 0x3FFF,
};

/* By CPU level: the chance in 32 that the CPU picks the better partner. */
static const u8 cpu_partner_tbl[32] = {
    16, 16, 16, 16, 18, 18, 20, 20, 20, 20, 22, 22, 22, 24, 24, 24,
    24, 24, 24, 24, 26, 26, 26, 26, 26, 26, 28, 28, 28, 30, 30, 30,
};
static const u8 cpu_snapback_tbl[32] = {
    16, 16, 16, 16, 18, 18, 20, 20, 20, 20, 22, 22, 22, 24, 24, 24,
    24, 24, 24, 24, 26, 26, 26, 26, 26, 26, 28, 28, 28, 30, 30, 30,
};

/* By character: the least height above the floor for an air dash, 1/256 design units. */
static const s16 air_dash_y_tbl[59] = {
    12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, /* 0x00 */
    12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, /* 0x0A */
    12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, /* 0x14 */
    12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, /* 0x1E */
    12288, 12288, 14336, 12288, 14336, 12288, 12288, 12288, 12288, 12288, /* 0x28 */
    12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288,        /* 0x32 */
};

/* The engine's commands: back, down-back, down and any attack button (a ground recovery);
   back, down-back, down and a partner button during guard (a variable counter); down,
   down-forward, forward and a partner button (a snapback). */
const ComDef com_ukemi = {{3, COM_ANY_ST, 0, {}}, {0x0400, 0x1400, 0x1000, 0x0360}};
const ComDef com_vcounter = {{3, COM_GROUND | COM_CUT, REQ_VCOUNTER, {}},
                             {0x0400, 0x1400, 0x1000, 0x0090}};
const ComDef com_snapback = {{3, COM_GROUND, REQ_SNAPBACK, {}}, {0x1000, 0x1800, 0x0800, 0x0090}};

/* Engine command state that the player record has no room for: the snapback's recogniser
   and the two partner-button tap counters, one entry per record of pl_work (the last one
   for a record outside it), cleared with the command block through com_eng_clr. */
struct ComSide {      /* 20 bytes */
    ComState snap_st; /* the snapback's recogniser */
    ComState char_st; /* the character's command state 13 */
    u8 assist_tap[2]; /* frames left to release partner A, B for an assist */
    u8 pad[2];
};
GAME_VAR static ComSide com_side[PL_MAX + 1];

static ComSide* com_side_get(PlayerWork* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(pl_work);
    if (a >= b && a < b + sizeof(pl_work)) return &com_side[(a - b) / sizeof(PlayerWork)];
    return &com_side[PL_MAX];
}

void com_eng_clr(PlayerWork* p)
{
    std::memset(com_side_get(p), 0, sizeof(ComSide));
    std::memset(&p->vc_st, 0, sizeof(ComState));
}

ComState* pl_com_st(PlayerWork* p, s32 n)
{
    GAME_ASSERT(n >= 0 && n < COM_ST_MAX);
    if (n >= 0 && n < COM_ST_REC) return &p->com_st[n];
    return &com_side_get(p)->char_st;
}

void com_char_clr(PlayerWork* p)
{
    std::memset(p->com_st, 0, sizeof p->com_st);
}

u8* pl_ukemi(PlayerWork* p)
{
    return &p->ukemi;
}

/* The network and training rules. */
static s32 net_assist_rule() /* 1 no assists, 2 free assists */
{
    return Sys->no_assist ? 1 : Sys->free_assist ? 2 : 0;
}
/* The training dummy: the side that the dummy side byte (the human side's bit) does not
   name. */
static bool trn_dummy_ck(const PlayerWork* p)
{
    const u8 d = training_work.dummy_side;
    return Sys->training && (d == 1 || d == 2) && !(d & (1 << (p->side & 1)));
}
static s32 trn_dummy_sjump_ck(PlayerWork* p) /* the training dummy's action is super jump */
{
    return trn_dummy_ck(p) && training_work.action == 3;
}
static s32 trn_auto_ukemi_ck(PlayerWork*) /* the training rule auto recovery */
{
    return Sys->training && Sys->trn_ukemi;
}
static s32 trn_auto_tag_ck(PlayerWork* p) /* the training rule auto tag: the dummy tags out */
{
    return Sys->trn_tag && trn_dummy_ck(p) && p->vital <= 20;
}

/* Reading a definition. */
static const ComHead* com_head(const u8* com)
{
    return reinterpret_cast<const ComHead*>(com);
}
static u16 com_flags(const u8* com)
{
    return com_head(com)->flags;
}
static s32 com_count(const u8* com)
{
    const s32 n = com_head(com)->count;
    return n > COM_STEP_MAX ? COM_STEP_MAX : n;
}
static u16 com_code(const u8* com, s32 i)
{
    if (i < 0 || i >= COM_CODE_MAX) return 0;
    return reinterpret_cast<const ComDef*>(com)->code[i];
}

static void com_clr(ComState* st)
{
    std::memset(st, 0, sizeof(*st));
}

/* Counts the window down; 1 (and the state idle) when it has run out. */
static s32 com_time_out(ComState* st)
{
    if (st->timer != 0) st->timer--;
    if (st->timer != 0) return 0;
    com_clr(st);
    return 1;
}

/* A lever read from the facing-relative held word. A pad cannot hold both ends of an axis:
   such a word (a faulty pad, or a word with every bit set) reads as centred on that axis,
   whichever way the fighter faces. */
static u16 lever_clean(u16 w)
{
    if ((w & 0x0C00) == 0x0C00) w &= ~0x0C00;
    if ((w & 0x3000) == 0x3000) w &= ~0x3000;
    return w;
}
static u16 com_lever(PlayerWork* p)
{
    return lever_clean(p->sw_mnow) & IN_LEVER;
}

s32 com_window_get(PlayerWork* p)
{
    if (sys_work.game_mode == 5) return 0;
    /* The byte comes from the memory card: anything but 0 is LONG. */
    return option_w.com_window[p->side & 1] != 0 ? 1 : 0;
}

void com_timer_set(PlayerWork* p, ComState* st)
{
    st->timer = (u8)(com_time_tbl[Rnd() & 31] + 10 * com_window_get(p));
}

static s32 cpu_req_ck(PlayerWork* p, s32 move_no)
{
    return p->req_flag != 0 && (u8)p->req_move == (u8)move_no;
}

/* A CPU fighter's motion, charge, mash, rotation and sequence checks: the request for this
   move replaces the input, and the state does not advance. */
static s32 com_cpu_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (!cpu_req_ck(p, com_head(com)->move_no)) return 0;
    return com_ok(p, com, st, 0);
}

/* The state tests. */
static f32 scr_top_limit()
{
    return scr_work.height_limit;
}

static s32 opp_stage_end(PlayerWork* p)
{
    PlayerWork* o = p->opp;
    return o != nullptr && o->stage_end_flag != 0;
}

enum { SP_OK, SP_CUT, SP_HYPER };
static s32 sp_ok_sub(PlayerWork* p, s32 kind)
{
    const u8 cancel = p->frame.cancel;
    if (kind != SP_CUT) {
        if (p->sp_lock || p->input_lock) return 0;
        if ((p->act == ACT_GUARD || p->act == ACT_AIR_GUARD) && p->guard_stun) return 0;
        if (cancel & 0x20) return 0;
    }
    if (p->routine_no[1] != 0) return 0;
    if (p->act == ACT_CHANGE) return 0;
    if (p->act == ACT_SPECIAL) {
        if (kind != SP_HYPER) return 0;
        /* A super from a special: the special's cancel window, or a frame that marks it. */
        const s8 w = (s8)p->sp_window;
        if (w == 0) return 0;
        if (w < 0 && (cancel & 0xE0) != 0x80) return 0;
    }
    if (kind == SP_HYPER && p->act == ACT_HYPER) return 0;
    if (opp_stage_end(p)) return 0;
    if (p->posture == 2) {
        if (!(p->pos[1] > p->floor_y)) return 0;
        if (!(p->pos[1] < scr_top_limit() - 68.57143f)) return 0;
    }
    if (p->act >= sizeof(sp_ng_act_tbl) || sp_ng_act_tbl[p->act]) return 0;
    return 1;
}
s32 sp_ok_ck(PlayerWork* p)
{
    return sp_ok_sub(p, SP_OK);
}
s32 sp_ok_cut_ck(PlayerWork* p)
{
    return sp_ok_sub(p, SP_CUT);
}
s32 sp_ok_hyper_ck(PlayerWork* p)
{
    return sp_ok_sub(p, SP_HYPER);
}

s32 com_ok(PlayerWork* p, const u8* com, ComState* st, u16 buttons)
{
    const u16 f = com_flags(com);
    if (!(f & COM_ANY_ST)) {
        if ((f & COM_FRAME) && p->frame.cancel >= 0x20) return 0;
        s32 ok;
        if (f & COM_CUT)
            ok = sp_ok_cut_ck(p);
        else if (f & COM_HYPER)
            ok = sp_ok_hyper_ck(p);
        else
            ok = sp_ok_ck(p);
        if (!ok) return 0;
    }
    if (f & COM_AIR) {
        if (p->posture != 2 || (f & COM_GROUND)) return 0;
    } else if ((f & COM_GROUND) && p->posture == 2) {
        return 0;
    }
    st->phase = 0;
    st->buttons = buttons;
    return 1;
}

/* The late-press test: a button pressed late in the window still counts, a heavy one only
   in its first part. */
static s32 com_sw_ok(PlayerWork* p, const u8* com, ComState* st, u16 m)
{
    const s32 t = st->timer, l10 = 10 * com_window_get(p);
    if ((m & IN_HEAVY) && t - 4 - l10 >= 0) return com_ok(p, com, st, m);
    if (!(com_flags(com) & 0x8600)) m &= ~IN_HEAVY;
    if ((m & 0x02D0) && t - 2 - l10 >= 0) return com_ok(p, com, st, m);
    com_clr(st);
    return 0;
}

/* The button phase of motions, rotations and sequences: b is the button code; a sequence
   takes new presses, the others any change (a release completes the motion too). */
static s32 com_button(PlayerWork* p, const u8* com, ComState* st, u16 b, s32 seq, u8 together)
{
    if (com_time_out(st)) return 0;
    const u16 changed = seq ? p->sw_mnew : (u16)(p->sw_mnow ^ p->sw_mold);
    const u16 m = b & changed;
    if (m == 0) return 0;
    const u16 f = com_flags(com);
    if ((f & COM_ALL) && m != b) {
        st->phase = together;
        return 0;
    }
    if ((f & COM_NOW) && !(f & COM_ALL)) return com_ok(p, com, st, m);
    return com_sw_ok(p, com, st, m);
}

/* One frame to complete a button code that must be pressed together. */
static s32 com_together(PlayerWork* p, const u8* com, ComState* st, u16 b)
{
    if (com_time_out(st)) return 0;
    st->phase = 0;
    u16 out;
    if (sw_on_ck(p, b, &out)) return com_sw_ok(p, com, st, out);
    return 0;
}

static s32 com_nothing(PlayerWork*, const u8*, ComState*)
{
    return 0;
}

static void com_button_window(PlayerWork* p, ComState* st, s32 mash)
{
    st->timer = (u8)((mash ? 14 : 15) + 10 * com_window_get(p));
}

/* Motion: lever codes in order, diagonals between them ignored, then a button. */
static s32 com_nml_button(PlayerWork* p, const u8* com, ComState* st)
{
    return com_button(p, com, st, com_code(com, st->step), 0, 3);
}
static s32 com_nml_done(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_flags(com) & COM_LEVER) return com_ok(p, com, st, p->sw_mnow);
    st->phase = 2;
    com_button_window(p, st, 0);
    return com_nml_button(p, com, st);
}
static s32 com_nml_start(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_lever(p) != com_code(com, 0)) return 0;
    com_timer_set(p, st);
    st->phase = 1;
    st->step = 1;
    if (st->step >= com_count(com)) return com_nml_done(p, com, st);
    return 0;
}
static s32 com_nml_lever(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    if (com_lever(p) != com_code(com, st->step)) return 0;
    com_timer_set(p, st);
    st->step++;
    if (st->step >= com_count(com)) return com_nml_done(p, com, st);
    return 0;
}
static s32 com_nml_together(PlayerWork* p, const u8* com, ComState* st)
{
    return com_together(p, com, st, com_code(com, st->step));
}
typedef s32 ComFn(PlayerWork* p, const u8* com, ComState* st);
static ComFn* const com_nml_jmp[] = {
    com_nml_start,    /* 0 */
    com_nml_lever,    /* 1 */
    com_nml_button,   /* 2 */
    com_nml_together, /* 3 */
    com_nothing,      /* 4 */
};

/* Runs the state's phase; a phase byte outside the table leaves the state idle. */
static s32 com_run(ComFn* const* jmp, u32 n, PlayerWork* p, const u8* com, ComState* st)
{
    if (st->phase >= n) {
        com_clr(st);
        return 0;
    }
    return jmp[st->phase](p, com, st);
}
#define COM_RUN(jmp, p, com, st) com_run(jmp, sizeof(jmp) / sizeof(jmp[0]), p, com, st)

/* Two motions may share one state: a state the other left at a step this definition does not
   hold (its lever phase reads the steps below the count, its button phases the button code
   after them) starts afresh, so that no step reads past the definition. */
static void com_nml_bound(const u8* com, ComState* st)
{
    const s32 n = com_count(com);
    bool past = false;
    if (st->phase == 1)
        past = st->step >= n;
    else if (st->phase == 2 || st->phase == 3)
        past = st->step > n || (com_flags(com) & COM_LEVER);
    if (past) com_clr(st);
}

s32 com_nml_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (p->cpu) return com_cpu_ck(p, com, st);
    com_nml_bound(com, st);
    return COM_RUN(com_nml_jmp, p, com, st);
}

/* Charge: code 0 held for count frames, then code 1, then a button of code 2. */
static s32 com_tame_button(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    const u16 m = lever_clean(p->sw_mnow) & com_code(com, 2);
    if (m == 0) return 0;
    return com_ok(p, com, st, m);
}
static s32 com_tame_lever(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    const u16 w = lever_clean(p->sw_mnow), c1 = com_code(com, 1);
    /* A forward release must be forward alone, so that a jump or a button does not
       pass for it. */
    if (c1 == 0x0800 ? w != 0x0800 : !(w & c1)) return 0;
    st->phase = 4;
    com_button_window(p, st, 0);
    return com_tame_button(p, com, st);
}
static s32 com_tame_start(PlayerWork* p, const u8* com, ComState* st)
{
    if (!(lever_clean(p->sw_mnow) & com_code(com, 0))) return 0;
    st->timer = (u8)com_head(com)->count;
    st->step = p->face;
    st->phase = 1;
    return 0;
}
static s32 com_tame_hold(PlayerWork* p, const u8* com, ComState* st)
{
    if (!(lever_clean(p->sw_mnow) & com_code(com, 0))) {
        com_clr(st);
        return 0;
    }
    if (st->timer != 0) st->timer--;
    if (st->timer == 0) st->phase = 2;
    return 0;
}
static s32 com_tame_charged(PlayerWork* p, const u8* com, ComState* st)
{
    const u16 c0 = com_code(com, 0);
    if (lever_clean(p->sw_mnow) & c0) return 0;
    /* A sideways charge is lost when the fighters cross over before the release. */
    if (c0 != 0x1000 && c0 != 0x2000 && p->face != st->step) {
        com_clr(st);
        return 0;
    }
    st->phase = 3;
    com_button_window(p, st, 0);
    return com_tame_lever(p, com, st);
}
static ComFn* const com_tame_jmp[] = {
    com_tame_start,   /* 0 */
    com_tame_hold,    /* 1 */
    com_tame_charged, /* 2 */
    com_tame_lever,   /* 3 */
    com_tame_button,  /* 4 */
};
s32 com_tame_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (p->cpu) return com_cpu_ck(p, com, st);
    return COM_RUN(com_tame_jmp, p, com, st);
}

/* Mash: the same button count times, each press within the flags' low byte of frames;
   then every further press fires until the end window runs out. */
static s32 com_renda_end(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    const u16 m = p->sw_new & com_code(com, 0);
    return m != 0 && m == st->buttons;
}
static s32 com_renda_ended(PlayerWork* p, const u8* com, ComState* st)
{
    st->phase = 2;
    com_button_window(p, st, 1);
    return com_renda_end(p, com, st);
}
static s32 com_renda_start(PlayerWork* p, const u8* com, ComState* st)
{
    const u16 m = p->sw_new & com_code(com, 0);
    if (m == 0) return 0;
    st->buttons = m;
    st->step = 1;
    st->timer = (u8)com_flags(com);
    st->phase = 1;
    if (com_head(com)->count <= 1) return com_renda_ended(p, com, st);
    return 0;
}
static s32 com_renda_count(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    const u16 m = p->sw_new & com_code(com, 0);
    if (m == 0 || m != st->buttons) return 0;
    if (st->step < 255) st->step++;
    st->timer = (u8)com_flags(com);
    if (st->step >= com_head(com)->count) return com_renda_ended(p, com, st);
    return 0;
}
static ComFn* const com_renda_jmp[] = {
    com_renda_start, /* 0 */
    com_renda_count, /* 1 */
    com_renda_end,   /* 2 */
};
s32 com_renda_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (p->cpu) return com_cpu_ck(p, com, st);
    return COM_RUN(com_renda_jmp, p, com, st);
}

/* Rotation: count cardinals passed in one sense, other positions ignored, then a button. */
static s32 rot_index(u16 lever)
{
    const u8 n = (u8)(lever >> 10);
    for (s32 i = 0; i < 4; i++)
        if (rot_tbl[i] == n) return i;
    return -1;
}
static s32 com_rot_button(PlayerWork* p, const u8* com, ComState* st)
{
    return com_button(p, com, st, com_code(com, 0), 0, 4);
}
/* One more cardinal passed: on to the button once the last one is reached. */
static s32 com_rot_pass(PlayerWork* p, const u8* com, ComState* st)
{
    if (st->step > 1) {
        st->step--;
        com_timer_set(p, st);
        st->phase = 2;
        return 0;
    }
    /* The up of a turn is no super-jump request. */
    p->eng_com[ENG_SJUMP].phase = 0;
    st->phase = 3;
    st->step = 0;
    com_button_window(p, st, 0);
    return com_rot_button(p, com, st);
}
static s32 com_rot_start(PlayerWork* p, const u8* com, ComState* st)
{
    const s32 i = rot_index(com_lever(p));
    if (i < 0) return 0;
    const s32 n = com_head(com)->count;
    st->step = (u8)(n > 1 ? (n > 255 ? 254 : n - 1) : 0);
    st->dir = (u8)i;
    com_timer_set(p, st);
    st->phase = 1;
    if (n <= 1) return com_rot_pass(p, com, st);
    return 0;
}
static s32 com_rot_first(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    const s32 i = rot_index(com_lever(p));
    if (i < 0) return 0;
    if (i == ((st->dir + 1) & 3))
        st->sense = 1;
    else if (i == ((st->dir + 3) & 3))
        st->sense = -1;
    else
        return 0;
    st->dir = (u8)i;
    return com_rot_pass(p, com, st);
}
static s32 com_rot_turn(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    const s32 i = rot_index(com_lever(p));
    if (i < 0 || i != ((st->dir + st->sense) & 3)) return 0;
    st->dir = (u8)i;
    return com_rot_pass(p, com, st);
}
static s32 com_rot_together(PlayerWork* p, const u8* com, ComState* st)
{
    return com_together(p, com, st, com_code(com, 0));
}
static ComFn* const com_rot_jmp[] = {
    com_rot_start,    /* 0 */
    com_rot_first,    /* 1 */
    com_rot_turn,     /* 2 */
    com_rot_button,   /* 3 */
    com_rot_together, /* 4 */
    com_nothing,      /* 5 */
};
s32 com_rot_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (p->cpu) return com_cpu_ck(p, com, st);
    return COM_RUN(com_rot_jmp, p, com, st);
}

/* Sequence: exact new presses of directions and buttons in order, then a button. */
static u16 seq_new(PlayerWork* p)
{
    return lever_clean(p->sw_mnew) & IN_LEVER_ATCK;
}
static s32 com_seq_step_done(PlayerWork* p, const u8* com, ComState* st)
{
    if (st->step < com_count(com)) return 0;
    st->phase = 2;
    com_button_window(p, st, 0);
    return 0;
}
static s32 com_seq_start(PlayerWork* p, const u8* com, ComState* st)
{
    const u16 n = seq_new(p);
    if (n == 0 || n != com_code(com, 0)) return 0;
    com_timer_set(p, st);
    st->phase = 1;
    st->step = 1;
    return com_seq_step_done(p, com, st);
}
static s32 com_seq_next(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    /* Each code exactly: a zero code is a frame without a new press. */
    const u16 n = seq_new(p);
    if (n != com_code(com, st->step)) return 0;
    com_timer_set(p, st);
    st->step++;
    return com_seq_step_done(p, com, st);
}
static s32 com_seq_button(PlayerWork* p, const u8* com, ComState* st)
{
    return com_button(p, com, st, com_code(com, st->step), 1, 3);
}
static s32 com_seq_together(PlayerWork* p, const u8* com, ComState* st)
{
    return com_together(p, com, st, com_code(com, st->step));
}
static ComFn* const com_seq_jmp[] = {
    com_seq_start,    /* 0 */
    com_seq_next,     /* 1 */
    com_seq_button,   /* 2 */
    com_seq_together, /* 3 */
    com_nothing,      /* 4 */
};
s32 com_seq_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (p->cpu) return com_cpu_ck(p, com, st);
    return COM_RUN(com_seq_jmp, p, com, st);
}

/* Hold and release: code 0 held count frames, then let go. A CPU fighter runs the same
   phases on the word it holds. */
static u16 hold_word_get(PlayerWork* p)
{
    return p->cpu ? p->hold_word : lever_clean(p->sw_mnow);
}
static s32 com_hold_start(PlayerWork* p, const u8* com, ComState* st)
{
    if (!(hold_word_get(p) & com_code(com, 0))) return 0;
    st->timer = (u8)com_head(com)->count;
    st->phase = 1;
    return 0;
}
static s32 com_hold_wait(PlayerWork* p, const u8* com, ComState* st)
{
    if (!(hold_word_get(p) & com_code(com, 0))) {
        com_clr(st);
        return 0;
    }
    if (st->timer != 0) st->timer--;
    if (st->timer == 0) st->phase = 2;
    return 0;
}
static s32 com_hold_release(PlayerWork* p, const u8* com, ComState* st)
{
    if (hold_word_get(p) & com_code(com, 0)) return 0;
    if (com_ok(p, com, st, 0)) return 1;
    st->phase = 3;
    st->timer = 10;
    return 0;
}
static s32 com_hold_retry(PlayerWork* p, const u8* com, ComState* st)
{
    if (com_time_out(st)) return 0;
    return com_ok(p, com, st, hold_word_get(p));
}
static ComFn* const com_hold_jmp[] = {
    com_hold_start,   /* 0 */
    com_hold_wait,    /* 1 */
    com_hold_release, /* 2 */
    com_hold_retry,   /* 3 */
};
s32 com_hold_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (p->cpu && cpu_req_ck(p, com_head(com)->move_no))
        p->hold_word = (u16)~com_code(com, 0); /* the requested release */
    return COM_RUN(com_hold_jmp, p, com, st);
}

/* The strength goes to the move's strength byte and to sw_lv, which the characters' moves
   read (0 light, 1 heavy). */
void com_sw_set(PlayerWork* p, ComState* st)
{
    if (p->cpu) {
        p->strength = p->sw_lv = p->req_strength;
        p->atck_kick = p->req_kind & 1;
        p->atck_lever = p->req_lever;
        return;
    }
    const u16 b = st->buttons;
    if (b & IN_HEAVY)
        p->strength = p->sw_lv = 1;
    else if (b & IN_LIGHT)
        p->strength = p->sw_lv = 0;
    if (b & IN_KICK)
        p->atck_kick = 1;
    else if (b & IN_PUNCH)
        p->atck_kick = 0;
}

s32 sw_on_ck(PlayerWork* p, u16 mask, u16* out)
{
    const u16 changed = (u16)((p->sw_now ^ p->sw_old) | (p->sw_old ^ p->sw_old2));
    if (out) *out = changed & mask;
    return mask != 0 && (changed & mask) == mask;
}

s32 sw_now_ck(PlayerWork* p, u16 mask, u16* out, s32 move_no)
{
    if (p->cpu) {
        if (out) *out = 0;
        return cpu_req_ck(p, move_no);
    }
    if (out) *out = p->sw_new & mask;
    return mask != 0 && (p->sw_new & mask) == mask;
}

/* The mash checks of holds and dizziness: any new press, for the point member only. */
static s32 renda_sub(PlayerWork* p, u16 mask)
{
    if (p->team_pos != 0) return 0;
    if (p->cpu) return cpu_renda_ck(p);
    return (p->sw_new & mask) != 0;
}
s32 lever_gacha_ck(PlayerWork* p)
{
    return renda_sub(p, IN_LEVER);
}
s32 sw_renda_ck(PlayerWork* p)
{
    return renda_sub(p, IN_ATCK);
}
s32 lever_sw_renda_ck(PlayerWork* p)
{
    return renda_sub(p, IN_LEVER_ATCK);
}

s32 cpu_renda_ck(PlayerWork* p)
{
    if (vs_sys_work.state != 4 || p->team_pos != 0) return 0;
    /* The game's difficulties 0-7 spread evenly over the table's 32 masks: 0 takes the
       first (a press on 1 frame in 32), 7 the last (14 in 32). */
    const s32 d = sys_work.cpu_level > 7 ? 7 : sys_work.cpu_level;
    const u32 mask = cpu_renda_tbl[d * 31 / 7];
    return (mask >> (Rnd() & 31)) & 1;
}

/* The team records. */
static PlayerWork* team_get(s32 side, s32 pos)
{
    if (side < 0 || side > 1 || pos < 0 || pos > 2) return nullptr;
    return vs_sys_work.team[side * 3 + pos];
}
static s32 gauge_lv_get(PlayerWork* p)
{
    if (p->gauge_lv) return *p->gauge_lv;
    return vs_sys_work.gauge_lv[p->side & 1];
}
static s32 cpu_level_get()
{
    const s32 l = cpu_level_work.level;
    return l < 0 ? 0 : l > 31 ? 31 : l;
}

/* The partner at team position pos, or the other one when it has no vitality. */
static PlayerWork* partner_get(PlayerWork* p, s32 pos)
{
    PlayerWork* r = team_get(p->side, pos);
    if (r == nullptr || r->vital <= 0) r = team_get(p->side, 3 - pos);
    return r;
}

s32 cpu_partner_sel(PlayerWork* p)
{
    PlayerWork* a = team_get(p->side, 1);
    PlayerWork* b = team_get(p->side, 2);
    if (a == nullptr || b == nullptr) return a ? 1 : 2;
    PlayerWork* best = b->vital > a->vital ? b : a;
    PlayerWork* other = best == a ? b : a;
    return (cpu_partner_tbl[cpu_level_get()] >= (Rnd() & 31) ? best : other)->team_pos;
}

s32 cpu_snapback_sel(PlayerWork* p)
{
    PlayerWork* a = team_get(p->side ^ 1, 1);
    PlayerWork* b = team_get(p->side ^ 1, 2);
    if (a == nullptr || b == nullptr) return a ? 1 : 2;
    /* The recoverable (red) vitality. */
    PlayerWork* best = (b->vital_red - b->vital) > (a->vital_red - a->vital) ? b : a;
    PlayerWork* other = best == a ? b : a;
    return (cpu_snapback_tbl[cpu_level_get()] >= (Rnd() & 31) ? best : other)->team_pos;
}

/* Dash: both punches, or a lone horizontal tapped twice within 15 frames. */
s32 dash_cancel_ck(PlayerWork* p)
{
    if ((s8)p->guard_back_req > 0) {
        /* The push-guard window that a guard opens. */
        if ((p->sw_new & IN_PUNCH) == IN_PUNCH) {
            p->guard_back_req = 0xFF;
            return 1;
        }
        return 0;
    }
    com_clr(&p->eng_com[ENG_DASH]);
    return 1;
}

s32 pl_dash_ck(PlayerWork* p)
{
    ComState* st = &p->eng_com[ENG_DASH];
    st->result = 0;
    if ((p->act == ACT_GUARD || p->act == ACT_AIR_GUARD) && dash_cancel_ck(p)) return 0;
    if (opp_stage_end(p)) return 0;
    if (st->phase != 0 && com_time_out(st)) st->phase = 0;
    const s32 punches = p->cpu ? cpu_req_ck(p, 0) : (p->sw_new & IN_PUNCH) == IN_PUNCH;
    if (punches) {
        st->result = (lever_clean(p->sw_mnow) & IN_BACK) ? 2 : 1;
        return 1;
    }
    const u16 n = p->sw_mnew;
    if (n != IN_FORWARD && n != IN_BACK) return 0;
    if (st->phase != 0 && st->buttons == n && p->posture != 1) {
        com_clr(st);
        st->result = n == IN_BACK ? 2 : 1;
        return 1;
    }
    st->phase = 1;
    st->timer = 15;
    st->buttons = n;
    return 0;
}

void pl_dash_set(PlayerWork* p)
{
    ComState* st = &p->eng_com[ENG_DASH];
    if (st->result != 1 && st->result != 2) return;
    const s32 act = st->result == 2 ? ACT_BACK_DASH : ACT_DASH;
    if (p->act == act) return;
    if (p->kind == 0x18 || p->kind == 0x19 || p->kind == 0x1A) return;
    if (act == ACT_BACK_DASH && p->kind == 0x01) return;
    st->result = 0;
    pl_act_set(p, act);
}

/* Air dash. */
static s32 air_dash_high_ck(PlayerWork* p)
{
    const s32 h = p->kind < 59 ? air_dash_y_tbl[p->kind] : 12288;
    return !(p->pos[1] < p->floor_y + h * 2.142857f / 256.0f);
}
static u16 air_dash_tap_dirs(u8 kind)
{
    if (kind == 0x14 || kind == 0x35) return IN_FORWARD | IN_BACK;
    if (kind == 0x2E || kind == 0x33) return IN_LEVER;
    return IN_FORWARD;
}
static void air_dash_start(PlayerWork* p, u16 lever)
{
    if (!p->fly) p->wall_jump_cnt = 1;
    p->dir = (u8)((lever >> 10) & 0xF);
    pl_act_set(p, ACT_AIR_DASH);
}

s32 pl_air_dash_ck(PlayerWork* p, ComState* st)
{
    if (opp_stage_end(p) || !air_dash_high_ck(p)) return 0;
    if (st->phase != 0 && com_time_out(st)) st->phase = 0;
    u16 lever = 0;
    s32 fire = 0;
    const u16 n = p->sw_mnew;
    if ((p->sw_new & IN_PUNCH) == IN_PUNCH) {
        lever = com_lever(p);
        fire = 1;
    } else if ((n == IN_UP || n == IN_DOWN || n == IN_FORWARD || n == IN_BACK) &&
               (n & air_dash_tap_dirs(p->kind))) {
        if (st->phase != 0 && st->buttons == n) {
            com_clr(st);
            lever = n;
            fire = 1;
        } else {
            st->phase = 1;
            st->timer = 15;
            st->buttons = n;
        }
    }
    if (!fire) return 0;
    if (p->posture != 2 || p->routine_no[1] != 0 || p->frame.cancel >= 0x20) return 0;
    if (!p->fly && p->wall_jump_cnt != 0) return 0;
    switch (p->act) {
    case ACT_AIR_GUARD:
    case ACT_SPECIAL:
    case ACT_AIR_DASH:
    case ACT_ESCAPE:
    case ACT_CHANGE:
    case ACT_HYPER:
        return 0;
    }
    air_dash_start(p, lever);
    return 1;
}

s32 pl_air_dash_sw_ck(PlayerWork* p)
{
    if (opp_stage_end(p)) return 0;
    if (p->posture != 2 || p->routine_no[1] != 0 || p->wall_jump_cnt != 0) return 0;
    if (p->act == ACT_AIR_GUARD || p->act == ACT_AIR_DASH || p->act == ACT_ESCAPE) return 0;
    if ((p->sw_new & IN_PUNCH) != IN_PUNCH) return 0;
    if (p->fly) {
        if (p->frame.cancel >= 0x20 || !sp_ok_ck(p)) return 0;
        p->dir = (u8)((com_lever(p) >> 10) & 0xF);
        pl_act_set(p, ACT_AIR_DASH);
        return 1;
    }
    if (!air_dash_high_ck(p) || !sp_ok_ck(p)) return 0;
    air_dash_start(p, com_lever(p));
    return 1;
}

/* The attack in progress may be cancelled into a super jump: its record marks it as a
   launcher, or it has hit a fighter that is in the air. */
static s32 atck_sjump_cancel_ck(PlayerWork* p)
{
    const AttackRecord* r = hit_atck_get(p, p->atck_no);
    if (r && (r->flags & ATR_LAUNCHER)) return 1;
    if (!(p->hit_flag & HIT_RES_HIT)) return 0;
    const HitWork* h = hit_w(p);
    const Work* t = h ? h->hit_wk.get() : nullptr;
    for (const PlayerWork& v : pl_work)
        if (t == &v) return v.posture == 2;
    return 0;
}

/* A member of the side has taken a hit from an assisting partner in the present combo. */
static s32 assist_hits_ck(s32 side)
{
    for (s32 pos = 0; pos <= 2; pos++)
        if (const PlayerWork* m = team_get(side, pos); m && m->assist_hits) return 1;
    return 0;
}

/* Super jump: down, then up within 15 frames. A request made during a hit stop is kept
   until the hit stop ends (the latch); otherwise it lasts one frame. */
s32 pl_sjump_ck(PlayerWork* p)
{
    if (p->routine_no[1] != 0) return sjump_ukemi_ck(p);
    ComState* st = &p->eng_com[ENG_SJUMP];
    if (p->catch_cnt == 0) st->result = 0;
    if (trn_dummy_sjump_ck(p)) {
        st->result = 2;
        return 1;
    }
    if (st->phase != 0) {
        if (st->timer != 0) st->timer--;
        if (st->timer == 0) st->phase = 0;
    }
    if (st->phase != 0 && (p->sw_new & IN_UP)) {
        st->phase = 0;
        st->timer = 0;
        st->result = 2;
        return 1;
    }
    if (p->sw_new & IN_DOWN) {
        st->phase = 1;
        st->timer = 15;
    }
    return 0;
}

void pl_sjump_set(PlayerWork* p)
{
    ComState* st = &p->eng_com[ENG_SJUMP];
    if (st->result != 2) return;
    if (vs_sys_work.state <= 3 || p->posture == 2 || opp_stage_end(p)) return;
    const u8 c = p->frame.cancel;
    if (p->act == ACT_NML_ATCK || p->act == ACT_CMD_ATCK) {
        /* A cancel out of an attack that allows it. */
        if (!atck_sjump_cancel_ck(p)) return;
        if (!(c < 0x20 || ((c & 0xE0) == 0x80 && p->hit_flag))) return;
    } else if (c >= 0x20) {
        return;
    }
    st->result = 0;
    pl_act_set(p, ACT_SJUMP);
}

s32 sjump_ukemi_ck(PlayerWork* p)
{
    ComState* st = &p->eng_com[ENG_SJUMP];
    u8* ukemi = pl_ukemi(p);
    if ((s8)*ukemi > 0) {
        if (trn_auto_ukemi_ck(p)) {
            *ukemi = 0xFF;
            p->strength = 1;
            return 0;
        }
        if (!com_nml_ck(p, reinterpret_cast<const u8*>(&com_ukemi), st)) return 0;
        *ukemi = 0xFF;
        com_sw_set(p, st);
    }
    com_clr(st);
    return 0;
}

/* Team super: both partner buttons; the partners that can join, up to the gauge level. */
s32 pl_v_combi_ck(PlayerWork* p, s32)
{
    u16 out;
    const s32 req = p->cpu ? cpu_req_ck(p, REQ_V_COMBI) : sw_on_ck(p, IN_PARTNER, &out);
    if (!req || !sp_ok_ck(p) || p->posture == 2) return 0;
    if (vs_sys_work.state > 4 || vs_sys_work.members[p->side & 1] > 1) return 0;
    const s32 lv = gauge_lv_get(p);
    if (lv < 1 || p->team_lock) return 0;
    const s32 lim = lv < 3 ? lv : 3;
    s32 cnt = 1;
    u8 bits = (u8)(1 << (p->member & 7));
    for (s32 pos = 1; pos <= 2 && cnt < lim; pos++) {
        PlayerWork* r = team_get(p->side, pos);
        if (r == nullptr || r == p || r->vital <= 0 || r->partner_busy) continue;
        cnt++;
        bits |= (u8)(1 << (r->member & 7));
    }
    p->team_cnt = (u8)cnt;
    p->gattai_bits = bits;
    p->change = 4;
    return 1;
}

/* Assist: a partner button tapped (released within 15 frames of its press). */
static s32 assist_try(PlayerWork* p, s32 pos)
{
    if (p->routine_no[1] != 0 || p->posture == 3) return 0;
    if (p->posture == 2 && p->sjump != 0) return 0;
    if (p->act == ACT_NML_ATCK && p->strength == 2) return 0;
    if (vs_sys_work.state > 4) return 0;
    const s32 rule = net_assist_rule();
    if (rule == 1) return 0;
    if (rule != 2 && (assist_hits_ck(p->side ^ 1) || vs_sys_work.members[p->side & 1] > 1))
        return 0;
    if (p->team_lock) return 0;
    PlayerWork* r = partner_get(p, pos);
    if (r == nullptr || r == p || r->be_flag || r->partner_busy || r->vital <= 0) return 0;
    if (!sp_ok_ck(p)) return 0;
    p->partner_no = r->team_pos;
    p->call_req = 0xFF;
    return 1;
}

s32 pl_assist_ck(PlayerWork* p, s32)
{
    ComSide* cs = com_side_get(p);
    if (p->cpu) {
        if (!cpu_req_ck(p, REQ_ASSIST)) return 0;
        return assist_try(p, cpu_partner_sel(p));
    }
    static const u16 bit[2] = {IN_PA, IN_PB};
    s32 tapped[2];
    for (s32 i = 0; i < 2; i++) {
        tapped[i] = 0;
        if (p->sw_new & bit[i]) {
            cs->assist_tap[i] = 16;
        } else if (cs->assist_tap[i] != 0) {
            cs->assist_tap[i]--;
            tapped[i] = cs->assist_tap[i] != 0 && (p->sw_old & bit[i]) && !(p->sw_now & bit[i]);
        }
    }
    for (s32 i = 0; i < 2; i++) {
        if (tapped[i] && assist_try(p, i + 1)) {
            cs->assist_tap[i] = 0;
            return 1;
        }
    }
    return 0;
}

/* Tag: light punch and light kick bring partner 1, heavy punch and heavy kick partner 2. */
s32 pl_change_ck(PlayerWork* p, s32)
{
    if (p->posture == 2 || p->posture == 3) return 0;
    if (vs_sys_work.state > 4 || vs_sys_work.members[p->side & 1] > 1 || p->team_lock) return 0;
    s32 pos = 0;
    if (p->cpu) {
        if (cpu_req_ck(p, REQ_CHANGE)) pos = cpu_partner_sel(p);
    } else if ((p->sw_new & IN_LIGHT) == IN_LIGHT) {
        pos = 1;
    } else if ((p->sw_new & IN_HEAVY) == IN_HEAVY) {
        pos = 2;
    }
    if (pos == 0 && trn_auto_tag_ck(p)) pos = 1 + (Rnd() & 1);
    if (pos == 0 || !sp_ok_ck(p)) return 0;
    PlayerWork* r = partner_get(p, pos);
    if (r == nullptr || r == p || r->vital <= 0 || r->partner_busy) r = partner_get(p, 3 - pos);
    if (r == nullptr || r == p || r->vital <= 0 || r->partner_busy) return 0;
    p->partner_no = r->team_pos;
    act_st_set(p, ACT_CHANGE);
    p->routine_no[2] = p->routine_no[3] = 0;
    p->change_step = 0;
    return 1;
}

/* Variable counter: back, down-back, down and a partner button while guarding. */
s32 vcounter_ck(PlayerWork* p, s32 pos)
{
    if (p->act != ACT_GUARD || vs_sys_work.state > 4) return 0;
    PlayerWork* r = team_get(p->side, pos);
    if (r == nullptr || r->partner_busy || vs_sys_work.members[p->side & 1] != 1) return 0;
    if (!com_nml_ck(p, reinterpret_cast<const u8*>(&com_vcounter), &p->vc_st)) return 0;
    if (gauge_lv_get(p) < 1 || p->guard_stun == 0) return 0;
    s32 want = p->cpu ? cpu_partner_sel(p) : (p->vc_st.buttons & IN_PA) ? 1 : 2;
    r = partner_get(p, want);
    if (r == nullptr || r == p || r->vital <= 0) return 0;
    p->catch_cnt = 0;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->partner_no = r->team_pos;
    p->change_step = 4;
    act_st_set(p, ACT_CHANGE);
    score_add(p, 0, 0x700000);
    return 1;
}
s32 pl_vcounter_ck(PlayerWork* p, s32)
{
    return vcounter_ck(p, 1);
}

/* Snapback: the opposing partner to force in goes to the strength byte. */
s32 pl_snapback_ck(PlayerWork* p, s32)
{
    ComState* st = &com_side_get(p)->snap_st;
    if (!com_nml_ck(p, reinterpret_cast<const u8*>(&com_snapback), st)) return 0;
    p->strength = (u8)(p->cpu ? cpu_snapback_sel(p) : (st->buttons & IN_PA) ? 1 : 2);
    return 1;
}

/* Taunt: the taunt buttons (chouhatsu_sw_ck), or the CPU's request. */
s32 pl_chouhatsu_ck(PlayerWork* p, s32 move_no)
{
    const s32 req = p->cpu ? cpu_req_ck(p, move_no) : chouhatsu_sw_ck(p);
    if (!req) return 0;
    if (p->posture != 2) {
        if (!sp_ok_ck(p)) return 0;
        p->pos[1] = p->floor_y;
        if (p->kind != 0x3A) p->posture = 0;
        return 1;
    }
    if (p->kind != 0x23 || p->spd[1] < 0.0f) return 0;
    return sp_ok_ck(p);
}
} /* namespace GAME_NS */
