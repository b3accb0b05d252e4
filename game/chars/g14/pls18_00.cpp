/* Boss form 0x18's effects, 22 kinds of one file: the overlays of its moves (the balls' and
   the rush's glow, the sweep's, the pillars', the fist's glow with its part), the idle
   effects of its aura, the change's flash, the entrance pieces' copies and marks, and the win
   pose's two. Each kind plays an effect animation of set 27 at its owner plus the kind's
   offset; a kind made by another object holds its maker as a link and ends once the link
   fails. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl18 {
/* An effect's own words. */
struct EfWords { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink link; /* the maker: the aura, a piece, the fist's glow */
    /*0x0C*/ f32 step;     /* the idle effects' alpha step */
    /*0x10*/ f32 ofs[2];   /* the idle effects' offset, design units */
};
static_assert(sizeof(EfWords) == 24 && offsetof(EfWords, link) == 0x04 &&
              offsetof(EfWords, ofs) == 0x10);
static EfWords* ew(Work* wk)
{
    return chr_lw<EfWords>(wk);
}

/* By kind: x and y offsets (design units), sort byte, effect animation. */
struct EfRow { /* 6 bytes */
    /*0x0*/ s16 x, y;
    /*0x4*/ u8 sort, anim;
};
static_assert(sizeof(EfRow) == 6);
static const EfRow pls18_00_tbl[EF_KINDS] = {
    {0, 0, 0, PL18_EF_BALL},           /*  0 */
    {-40, 48, 0, PL18_EF_IDLE},        /*  1 */
    {0, 0, 0, PL18_EF_SWEEP},          /*  2 */
    {0, 0, 0, PL18_EF_T3},             /*  3 */
    {-99, 93, 0, PL18_EF_RUSH},        /*  4 */
    {0, 0, 0, PL18_EF_RUSH_FRAME},     /*  5 */
    {0, 0, 15, PL18_EF_CHANGE},        /*  6 */
    {-36, 88, 7, PL18_EF_IDLE},        /*  7 */
    {24, 112, 7, PL18_EF_IDLE},        /*  8 */
    {0, 0, 0, PL18_EF_T9},             /*  9 */
    {0, 0, 0, PL18_EF_PILLAR},         /* 10 */
    {-32, 100, 0, PL18_EF_PILLAR + 1}, /* 11 */
    {-32, 100, 0, PL18_EF_PILLAR + 2}, /* 12 */
    {-64, 128, 0, PL18_EF_PILLAR + 3}, /* 13 */
    {0, 0, 7, PL18_EF_PIECE},          /* 14 */
    {0, 0, 0, PL18_EF_MARK},           /* 15 */
    {0, 0, 0, PL18_EF_T16},            /* 16 */
    {85, 212, 10, PL18_EF_PUNCH},      /* 17 */
    {0, 0, 12, PL18_EF_PUNCH_PART},    /* 18 */
    {-136, 0, 10, PL18_EF_PUNCH_PART}, /* 19 */
    {0, 0, 0, PL18_EF_MARK2},          /* 20 */
    {0, 0, 0, PL18_EF_PILLAR_FRAME},   /* 21 */
};
/* The marks' places on the assembled body, design units. */
static const s16 pls18_00_pos_tbl[14][2] = {
    {16, 141}, {19, 107}, {16, 84}, {-19, 31}, {-24, 55},  {37, 25},   {25, 53},
    {-22, 73}, {20, 76},  {0, 154}, {33, 115}, {-43, 112}, {-33, 133}, {5, 142},
};
/* The win pose's effect by the owner's second flag: x, y, rotation. */
static const s16 pls18_00_t3_tbl[4][3] = {
    {-63, 203, 0},
    {-87, 168, 2560},
    {-112, 100, 16384},
    {-112, 102, 16384},
};

Work* pls18_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls18_00_main, OBJ_EFFECT, kind);
}
Work* pls18_00_pillar_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 4, 0, pls18_00_main, OBJ_EFFECT, kind);
}
Work* pls18_00_idle_set(PlayerWork* p, Work* aura, u8 kind, u8 bit)
{
    Work* wk = chr_obj_set(p, aura, 3, 0, pls18_00_main, OBJ_EFFECT, kind);
    if (!wk) return nullptr;
    wk->param3 = bit;
    chr_link_set(&ew(wk)->link, aura);
    return wk;
}
Work* pls18_00_set2(Work* parent, u8 kind, u8 mark)
{
    Work* wk = chr_obj_set(parent->owner, parent, 3, kind == EF_PUNCH_PART ? 2 : 0, pls18_00_main,
                           OBJ_EFFECT, kind);
    if (!wk) return nullptr;
    wk->param2 = mark;
    chr_link_set(&ew(wk)->link, parent);
    return wk;
}

/* ---- shared steps -------------------------------------------------------------------------- */

static const EfRow& row(const Work* wk)
{
    return CHR_ROW(pls18_00_tbl, wk->param);
}
/* At the owner plus an offset in design units, its facing copied. */
static void at_owner(Work* wk, const Work* o, f32 x, f32 y)
{
    const f32 dx = x * 1.6666666f;
    wk->pos[0] = o->facing ? o->pos[0] - dx : o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + y * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
}
static void at_row(Work* wk, const Work* o)
{
    const EfRow& r = row(wk);
    at_owner(wk, o, r.x, r.y);
}
static bool owner_in(const PlayerWork* o, u8 act, u8 sp)
{
    return o->act == act && o->sp_no == sp;
}
static bool owner_anim(const PlayerWork* o, u8 no)
{
    return o->anim_set == PL18_SET_SPEC && o->anim_no == no;
}
/* The maker, while the link holds. */
static Work* maker(Work* wk)
{
    return chr_link_get(&ew(wk)->link);
}

/* ---- the kinds ----------------------------------------------------------------------------- */

typedef void EfFn(Work* wk, PlayerWork* o);

/* 0: the balls' glow on the owner's second flag. */
static void ef_ball(Work* wk, PlayerWork* o)
{
    if (!owner_in(o, ACT_SPECIAL, SP_BALL) || !owner_anim(o, PL18_SP_BALL) || !o->frame.shadow) {
        chr_obj_end(wk);
        return;
    }
    at_row(wk, o);
    chr_ef_char_set2(wk, PL18_SET_EFFECT, PL18_EF_BALL, o->frame.shadow & 15);
}

/* 1, 7, 8: the aura's idle effects, fading in and out while the owner stands. */
enum { IDLE_INIT, IDLE_IN, IDLE_WAIT, IDLE_OUT };
static void idle_init(Work* wk, PlayerWork* o)
{
    EfWords* w = ew(wk);
    wk->routine_no[1] = IDLE_IN;
    wk->sort_key = static_cast<s8>(wk->param == EF_IDLE ? 255 : 1);
    wk->pal_ofs = 0xFF;
    wk->pal_no = col_no_tbl[o->slot & 7];
    wk->timer = static_cast<s16>(60 + (Rnd() & 31));
    wk->spr.alpha = 0.0f;
    w->step = 0.0125f;
    const EfRow& r = row(wk);
    w->ofs[0] = r.x;
    w->ofs[1] = r.y;
    if (wk->param == EF_IDLE) {
        w->ofs[0] += static_cast<f32>(Rnd() & 63);
        w->ofs[1] += static_cast<f32>(Rnd() & 63);
    }
    const u32 no = PL18_EF_IDLE + Rnd() % 3;
    chr_ef_char_set2(wk, PL18_SET_EFFECT, no, Rnd() % 10);
}
/* The idle effect's end: its bits cleared in the aura's flags while the aura that made it
   lives. */
static void idle_out(Work* wk)
{
    chr_obj_end(wk);
    Work* aura = maker(wk);
    if (!aura || aura->routine.get() != pls18_02_main) return;
    u8* f = pls18_02_flags(aura);
    *f = static_cast<u8>(*f & ~wk->param3);
    if (wk->param == EF_IDLE_FIX0) *f = static_cast<u8>(*f & ~1u);
    if (wk->param == EF_IDLE_FIX1) *f = static_cast<u8>(*f & ~2u);
}
static void ef_idle(Work* wk, PlayerWork* o)
{
    EfWords* w = ew(wk);
    if (!maker(wk)) { /* its aura gone */
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == IDLE_INIT) idle_init(wk, o);
    ef_char_move(wk);
    switch (wk->routine_no[1]) {
    case IDLE_IN:
        if (o->act != ACT_STAND) {
            w->step = 0.05f;
            wk->routine_no[1] = IDLE_OUT;
            break;
        }
        wk->spr.alpha += w->step;
        if (wk->spr.alpha >= 0.3f) {
            wk->spr.alpha = 0.3f;
            wk->routine_no[1] = IDLE_WAIT;
        }
        break;
    case IDLE_WAIT:
        if (o->act != ACT_STAND) {
            w->step = 0.05f;
            wk->routine_no[1] = IDLE_OUT;
            break;
        }
        if (--wk->timer > 0) break;
        w->step = 0.0125f;
        wk->routine_no[1] = IDLE_OUT;
        break;
    default:
        wk->spr.alpha -= w->step;
        if (wk->spr.alpha <= 0.0f) {
            idle_out(wk);
            return;
        }
        break;
    }
    at_owner(wk, o, w->ofs[0], w->ofs[1]);
    wk->prio_bucket = o->prio_bucket;
}

/* 2: the sweep's effect, on the owner's frame while its flag lasts, then played out. */
static void ef_sweep(Work* wk, PlayerWork* o)
{
    if (!owner_in(o, ACT_SPECIAL, SP_SWEEP)) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_follow(wk);
    if (wk->routine_no[1] == 0 && o->frame.flag) {
        chr_ef_char_set2(wk, PL18_SET_EFFECT, PL18_EF_SWEEP, o->frame.shadow);
        return;
    }
    wk->routine_no[1] = 1;
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* 3: the win pose's effect, placed and turned by the owner's second flag. */
static void ef_t3(Work* wk, PlayerWork* o)
{
    if (!o->frame.flag || o->act != ACT_WIN) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
    const s16* t = CHR_ROW(pls18_00_t3_tbl, o->frame.shadow);
    at_owner(wk, o, t[0], t[1]);
    wk->rot[2] = t[2];
    if (o->frame.shadow > 1) wk->prio_bucket = 7;
}

/* 4, 5: the rush's glow and its frame, on the owner's second flag. */
static bool rush_on(const PlayerWork* o)
{
    return owner_in(o, ACT_SPECIAL, SP_RUSH) && owner_anim(o, PL18_SP_RUSH) && o->frame.shadow;
}
static void ef_rush(Work* wk, PlayerWork* o)
{
    if (!rush_on(o)) {
        chr_obj_end(wk);
        return;
    }
    wk->scale[1] = 1.35f;
    at_row(wk, o);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(254);
    ef_char_move(wk);
}
static void ef_rush_frame(Work* wk, PlayerWork* o)
{
    if (!rush_on(o)) {
        chr_obj_end(wk);
        return;
    }
    wk->spr.alpha = 0.5f;
    at_owner(wk, o, 0.0f, 0.0f);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(255);
    chr_ef_char_set2(wk, PL18_SET_EFFECT, PL18_EF_RUSH_FRAME, o->frame.shadow & 15);
}

/* 6: the change's flash, once the next round is under way and 300 frames on. */
static void ef_change(Work* wk, PlayerWork*)
{
    wk->disp_on = 1;
    switch (wk->routine_no[1]) {
    case 0:
        if (vs_sys_work.state > 4) return;
        wk->routine_no[1] = 1;
        wk->timer = 300;
        return;
    case 1:
        if (--wk->timer > 0) return;
        wk->routine_no[1] = 2;
        ef_char_set(wk, PL18_SET_EFFECT, PL18_EF_CHANGE);
        return;
    default:
        if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}

/* 9: a fading copy on the owner's frame (no move makes it). */
static void ef_t9(Work* wk, PlayerWork* o)
{
    if (!o->frame.flag || o->routine_no[0] != 0) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->spr.alpha = 1.0f;
    }
    wk->spr.alpha -= 0.1f;
    if (wk->spr.alpha < 0.0f) wk->spr.alpha = 0.0f;
    chr_obj_follow(wk);
    chr_ef_char_set2(wk, PL18_SET_EFFECT, PL18_EF_T9, o->frame.shadow);
}

/* 10-13: the pillars, standing still while the other side's freeze holds. */
static void ef_pillar(Work* wk, PlayerWork* o)
{
    if (!owner_in(o, ACT_HYPER, SP_PILLAR)) {
        chr_obj_end(wk);
        return;
    }
    if (vs_sys_work.freeze & (1u << ((o->side ^ 1) & 1))) return;
    if (ef_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    at_row(wk, o);
}

/* 14: a piece's copy as it arrives, fading after 5 frames. */
static void ef_copy(Work* wk, PlayerWork*)
{
    Work* piece = maker(wk);
    if (wk->routine_no[1] == 0) {
        if (!piece) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        wk->spr.alpha = 1.0f;
        wk->timer = 5;
        wk->sort_key = static_cast<s8>(piece->sort_key - 1);
        wk->pos[0] = piece->pos[0];
        wk->pos[1] = piece->pos[1];
        wk->facing = piece->facing;
        ef_char_set(wk, PL18_SET_EFFECT, piece->anim_no);
        return;
    }
    if (wk->timer > 0) {
        wk->timer--;
        return;
    }
    wk->spr.alpha -= 0.1f;
    if (wk->spr.alpha <= 0.0f) chr_obj_end(wk);
}

/* 15, 20: a mark on the body where a piece arrived. */
static void ef_mark(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == 0) {
        Work* piece = maker(wk);
        if (!piece) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        wk->spr.alpha = 1.0f;
        const s16* m = CHR_ROW(pls18_00_pos_tbl, wk->param2);
        at_owner(wk, piece, m[0], m[1]);
        wk->facing = o->facing;
    }
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* 16: the win pose's second effect while the owner's second flag is 1. */
static void ef_t16(Work* wk, PlayerWork* o)
{
    if (o->frame.shadow != 1 || o->act != ACT_WIN) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_follow(wk);
    ef_char_move(wk);
}

/* 17: the fist's glow at its impact, with its part. */
static void ef_punch(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->rot[2] = 9728;
        at_row(wk, o);
        pls18_00_set2(wk, EF_PUNCH_PART, 0);
    }
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* 18: the glow's part, shown on the glow's flagged frames. */
static void ef_punch_part(Work* wk, PlayerWork*)
{
    Work* g = maker(wk);
    if (!g || g->routine_no[0] > 1 || chr_obj_ended(g)) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = g->frame.flag ? 1 : 0;
    wk->rot[2] = g->rot[2];
    wk->pos[0] = g->pos[0];
    wk->pos[1] = g->pos[1];
    wk->facing = g->facing;
    chr_ef_char_set2(wk, PL18_SET_EFFECT, PL18_EF_PUNCH_PART, g->frame.shadow);
}

/* 19: a flash on the floor (no move makes it). */
static void ef_t19(Work* wk, PlayerWork* o)
{
    const PlayerWork* f = o->owner ? chr_fighter(o->owner) : nullptr;
    wk->pos[1] = f ? f->floor_y : o->floor_y;
    wk->scale[1] = 1.5f;
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* 21: the pillar's frame on the owner's second flag. */
static void ef_pillar_frame(Work* wk, PlayerWork* o)
{
    if (!owner_in(o, ACT_HYPER, SP_PILLAR) || !owner_anim(o, PL18_SP_PILLAR)) {
        chr_obj_end(wk);
        return;
    }
    wk->spr.alpha = 0.5f;
    wk->disp_on = o->frame.shadow ? 1 : 0;
    chr_ef_char_set2(wk, PL18_SET_EFFECT, PL18_EF_PILLAR_FRAME, o->frame.shadow & 15);
    at_row(wk, o);
}

static EfFn* const pls18_00_type_jmp[EF_KINDS] = {
    ef_ball,         /*  0 */
    ef_idle,         /*  1 */
    ef_sweep,        /*  2 */
    ef_t3,           /*  3 */
    ef_rush,         /*  4 */
    ef_rush_frame,   /*  5 */
    ef_change,       /*  6 */
    ef_idle,         /*  7 */
    ef_idle,         /*  8 */
    ef_t9,           /*  9 */
    ef_pillar,       /* 10 */
    ef_pillar,       /* 11 */
    ef_pillar,       /* 12 */
    ef_pillar,       /* 13 */
    ef_copy,         /* 14 */
    ef_mark,         /* 15 */
    ef_t16,          /* 16 */
    ef_punch,        /* 17 */
    ef_punch_part,   /* 18 */
    ef_t19,          /* 19 */
    ef_mark,         /* 20 */
    ef_pillar_frame, /* 21 */
};
static void ef_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

static void pls18_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(row(wk).sort);
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    ef_char_set(wk, PL18_SET_EFFECT, row(wk).anim);
}

static void pls18_00_move(Work* wk, PlayerWork* o)
{
    CHR_PICK(pls18_00_type_jmp, wk->param, ef_none)(wk, o);
}

void pls18_00_main(Work* wk)
{
    chr_obj_run(wk, pls18_00_init, pls18_00_move, 0);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
