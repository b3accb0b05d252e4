/* Boss form 0x1A's body pieces, 3-D models of the stage's and the effects' model lists drawn
   on and around the body: the two glowing core pieces of the entrance (each shown while its
   core flag is up, the glow with its shell), the turning piece and six growing pieces of the
   flame and the defeat, and the three spreading pieces the first growing piece sets off with a
   white flash when it has faded. A missing model draws nothing. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl1a.h"
#include "game/ef_com.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

#include <cmath>

namespace GAME_NS {
namespace pl1a {
static const f32 shl1a_02_scale0[3] = {0.1f, 0.1f, 0.1f};
static const f32 shl1a_02_scale1[3] = {1.0f, 1.0f, 1.0f};
static const s32 shl1a_02_spd_tbl[6] = {773, 864, 864, 364, 728, 728};
static const f32 shl1a_02_acc_tbl[6][3] = {
    {0.05f, 0.025f, 0.05f}, {0.025f, 0.05f, 0.05f}, {0.05f, 0.025f, 0.05f},
    {0.025f, 0.05f, 0.05f}, {0.05f, 0.025f, 0.05f}, {0.025f, 0.05f, 0.05f},
};
static const f32 shl1a_02_spread_spd_tbl[3][3] = {
    {0.35f, 0.0f, 0.35f}, {0.35f, 0.0f, 0.35f}, {0.35f, 0.0f, 0.35f}};
static const s16 shl1a_02_time_tbl[3][2] = {{0, 30}, {20, 30}, {0, 50}};

/* A piece's own words. */
struct PieceWords {         /* 32 bytes */
    /*0x00*/ ChrLink front; /* the shell's glow piece */
    /*0x08*/ u32 cnt;       /* the turn's counter */
    /*0x0C*/ s32 spin;      /* a growing piece's turn a frame */
    /*0x10*/ f32 grow[3];   /* scale growth a frame */
    /*0x1C*/ s16 life;      /* frames: life, growth's count, delay */
    /*0x1E*/ s16 dur;       /* a spreading piece's frames before it fades */
};
static_assert(sizeof(PieceWords) == 32);
static PieceWords* pw(Work* wk)
{
    return chr_lw<PieceWords>(wk);
}

/* The colour the model is drawn with: the work's alpha and fade colour. */
static f32& col_a(Work* wk)
{
    return wk->trnsl;
}
static f32* col_rgb(Work* wk)
{
    return wk->fade_col;
}

Work* shl1a_02_piece_set(PlayerWork* p, u8 list, u8 type, u8 no)
{
    Work* wk = work_get(nullptr, list, 1);
    if (!wk) return nullptr;
    wk->routine = shl1a_02_main;
    wk->owner = p;
    wk->kind = p->kind;
    wk->param = type;
    wk->param2 = no;
    return wk;
}

void shl1a_02_appear_set(PlayerWork* p)
{
    shl1a_02_piece_set(p, 7, PC_CORE, 0);
    shl1a_02_piece_set(p, 7, PC_GLOW, 0);
    shl1a_02_piece_set(p, 6, PC_CORE, 1);
    shl1a_02_piece_set(p, 6, PC_GLOW, 1);
}

void shl1a_02_set(PlayerWork* p)
{
    shl1a_02_piece_set(p, 5, PC_TURN, 0);
    for (u8 i = 0; i < 6; i++) shl1a_02_piece_set(p, 7, PC_GROW, i);
}

void shl1a_02_set2(PlayerWork* p)
{
    for (u8 i = 0; i < 3; i++) shl1a_02_piece_set(p, 7, PC_SPREAD, i);
}

/* At the body's core. */
static void place(Work* wk, const PlayerWork* o)
{
    wk->pos[0] = o->pos[0] + (o->facing ? 40.0f : -40.0f) * o->scale[0];
    wk->pos[1] = o->pos[1] + 205.71428f * o->scale[1];
    wk->pos[2] = o->pos[2];
}
/* Degrees to a 16-bit angle, rounded; the counter grows all fight, so the sum is kept in
   64 bits and only its low 16 bits are taken. */
static s32 angle16(u64 deg)
{
    return static_cast<s32>(((deg * 65536u + 180u) / 360u) & 0xFFFFu);
}
static void turn(Work* wk)
{
    PieceWords* w = pw(wk);
    w->cnt++;
    wk->rot[1] = angle16(static_cast<u64>(w->cnt) * 2u);
    wk->rot[2] = angle16(static_cast<u64>(w->cnt) * 3u);
}
static void scale_set(Work* wk, const f32* s)
{
    for (int i = 0; i < 3; i++) wk->scale[i] = s[i];
}
static void rgb_set(Work* wk, f32 r, f32 g, f32 b)
{
    col_rgb(wk)[0] = r;
    col_rgb(wk)[1] = g;
    col_rgb(wk)[2] = b;
}
static u8 core_flag(PlayerWork* o, u8 no)
{
    return no == 0 ? local(o)->dm_on : local(o)->hide;
}
static void to_hide(Work* wk)
{
    wk->routine_no[0] = 2;
}

typedef void PcFn(Work* wk, PlayerWork* o);

static void core_init(Work* wk, PlayerWork*)
{
    wk->disp_flags = wk->list_no == 7 ? 61 : 45;
    wk->model = stg_obj(90);
    col_a(wk) = 1.0f;
    if (wk->list_no == 7) scale_set(wk, shl1a_02_scale0);
}
static void core_step(Work* wk, PlayerWork* o)
{
    wk->disp_on = core_flag(o, wk->param2) ? 1 : 0;
    if (!wk->disp_on) return;
    col_a(wk) = local(o)->glide;
    place(wk, o);
    if (!o->catch_cnt) turn(wk);
    obj_argb_set(wk->model, o->trnsl, o->fade_col[0], o->fade_col[1], o->fade_col[2]);
}

static void glow_init(Work* wk, PlayerWork* o)
{
    wk->disp_flags = wk->list_no == 7 ? 1053 : 1037;
    if (wk->list_no == 7) scale_set(wk, shl1a_02_scale0);
    wk->model = stg_obj(88);
    rgb_set(wk, 1.0f, 0.0f, 0.0f);
    Work* s = work_get(wk, wk->list_no, 2);
    if (!s) return;
    s->routine = shl1a_02_main;
    s->owner = o;
    s->kind = o->kind;
    s->param = PC_SHELL;
    s->param2 = wk->param2;
    chr_link_set(&pw(s)->front, wk);
}
static void glow_step(Work* wk, PlayerWork* o)
{
    wk->disp_on = core_flag(o, wk->param2) ? 1 : 0;
    if (!wk->disp_on) return;
    place(wk, o);
    const f32 g = local(o)->glide;
    if (o->catch_cnt) {
        col_rgb(wk)[0] = g;
        col_rgb(wk)[1] = 0.0f;
        return;
    }
    turn(wk);
    const s32 c = static_cast<s32>(pw(wk)->cnt % 360u);
    const s32 a = angle16(static_cast<u64>(c));
    col_rgb(wk)[0] = (nlSin(a) * 0.5f + 0.5f) * g;
    col_rgb(wk)[1] = (nlCos(a) * 0.5f + 0.5f) * g;
}

/* The shell follows its glow piece, which must stand right in front of it. */
static void shell_init(Work* wk, PlayerWork*)
{
    wk->model = stg_obj(89);
    if (Work* f = chr_link_get(&pw(wk)->front)) {
        wk->disp_flags = f->disp_flags;
        for (int i = 0; i < 3; i++) wk->scale[i] = f->scale[i];
        col_a(wk) = col_a(f);
        for (int i = 0; i < 3; i++) col_rgb(wk)[i] = col_rgb(f)[i];
    }
}
static void shell_step(Work* wk, PlayerWork*)
{
    Work* f = chr_link_get(&pw(wk)->front);
    if (!f || wk->prev.get() != f) {
        to_hide(wk);
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 0;
    if (f->routine_no[0] > 1) {
        wk->routine_no[0] = f->routine_no[0];
        return;
    }
    wk->disp_on = f->disp_on;
    for (int i = 0; i < 3; i++) {
        wk->pos[i] = f->pos[i];
        wk->scale[i] = f->scale[i];
        wk->rot[i] = f->rot[i];
        col_rgb(wk)[i] = col_rgb(f)[i];
    }
    col_a(wk) = col_a(f);
}

static void turn_init(Work* wk, PlayerWork* o)
{
    wk->disp_flags = 61;
    wk->model = stg_obj(90);
    col_a(wk) = 1.0f;
    scale_set(wk, shl1a_02_scale1);
    pw(wk)->life = 210;
    pl19_voice_req(o, 16);
}
static void turn_step(Work* wk, PlayerWork* o)
{
    wk->disp_on = 1;
    place(wk, o);
    turn(wk);
    PieceWords* w = pw(wk);
    if (w->life > 0) {
        w->life--;
        return;
    }
    col_a(wk) -= 1.0f / 30.0f;
    if (col_a(wk) < 0.0f) to_hide(wk);
}

static void grow_init(Work* wk, PlayerWork*)
{
    const u8 n = static_cast<u8>(wk->param2 % 6);
    wk->disp_on = 1;
    wk->disp_flags = 1055;
    wk->model = stg_obj((n & 1) ? 89 : 88);
    rgb_set(wk, 1.0f, 0.0f, 0.0f);
    col_a(wk) = 1.0f;
    scale_set(wk, shl1a_02_scale0);
    wk->rot[0] = wk->rot[1] = wk->rot[2] = 0;
    PieceWords* w = pw(wk);
    w->spin = shl1a_02_spd_tbl[n];
    for (int i = 0; i < 3; i++) w->grow[i] = 0.1f * shl1a_02_acc_tbl[n][i];
    w->life = 0;
}
static void grow_step(Work* wk, PlayerWork* o)
{
    PieceWords* w = pw(wk);
    place(wk, o);
    for (int i = 0; i < 3; i++) wk->rot[i] = (wk->rot[i] + w->spin) & 0xFFFF;
    if (w->life >= 99)
        for (int i = 0; i < 3; i++) wk->scale[i] += w->grow[i];
    if (w->life >= 159) col_rgb(wk)[0] -= 0.05f;
    if (w->life < 0x7FFF) w->life++;
    if (col_rgb(wk)[0] > 0.0f) return;
    to_hide(wk);
    if (wk->param2 != 0) return;
    flash_white_set();
    shl1a_02_set2(o);
    pl19_voice_req(o, 17);
}

static void spread_init(Work* wk, PlayerWork*)
{
    const u8 n = static_cast<u8>(wk->param2 % 3);
    wk->disp_flags = 1043;
    wk->model = efky_obj(183);
    col_a(wk) = 1.0f;
    rgb_set(wk, 1.0f, 1.0f, 1.0f);
    scale_set(wk, shl1a_02_scale1);
    wk->rot[0] = n == 2 ? 21845 : 5461;
    PieceWords* w = pw(wk);
    for (int i = 0; i < 3; i++) w->grow[i] = shl1a_02_spread_spd_tbl[n][i];
    w->life = shl1a_02_time_tbl[n][0];
    w->dur = shl1a_02_time_tbl[n][1];
}
static void spread_step(Work* wk, PlayerWork* o)
{
    PieceWords* w = pw(wk);
    if (w->life > 0) {
        w->life--;
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 1;
    place(wk, o);
    for (int i = 0; i < 3; i++) wk->scale[i] += w->grow[i];
    if (w->dur > 0) {
        w->dur--;
        return;
    }
    for (int i = 0; i < 3; i++) col_rgb(wk)[i] -= 0.1f;
    if (col_rgb(wk)[2] < 0.0f) to_hide(wk);
}

static PcFn* const shl1a_02_init_jmp[PC_TYPES] = {core_init, glow_init, shell_init,
                                                  turn_init, grow_init, spread_init};
static PcFn* const shl1a_02_step_jmp[PC_TYPES] = {core_step, glow_step, shell_step,
                                                  turn_step, grow_step, spread_step};
static void pc_none(Work* wk, PlayerWork*)
{
    to_hide(wk);
}

void shl1a_02_main(Work* wk)
{
    PlayerWork* o = chr_fighter(wk->owner.get());
    if (!o || o->kind != wk->kind) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    switch (wk->routine_no[0]) {
    case 0:
        wk->routine_no[0] = 1;
        CHR_PICK(shl1a_02_init_jmp, wk->param, pc_none)(wk, o);
        if (wk->routine_no[0] != 1) return;
        [[fallthrough]];
    case 1:
        CHR_PICK(shl1a_02_step_jmp, wk->param, pc_none)(wk, o);
        return;
    case 2:
        wk->routine_no[0] = 3;
        wk->disp_on = 0;
        return;
    default:
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
}
} /* namespace pl1a */
} /* namespace GAME_NS */
