/* Character 0x1C's effect family: 57 kinds, each an effect animation of set 27 at an offset
   from its owner (the player, a figure or the item box), by its row of pls1c_00_data: the
   muzzle flashes, the rising punch's trail, the entrance's landing flash, the hyper's call and
   burst pieces, the figures' decorations and the picked item's picture. Each kind follows
   its owner by one of eleven behaviours; character 0x1D makes the same kinds. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* One kind's row. */
struct Pls1c00Data {    /* 10 bytes */
    /*0x0*/ u8 pal_sel; /* non-zero: the palette select, and the row moved by pal_row */
    /*0x1*/ s8 pal_row;
    /*0x2*/ u8 sort[2];    /* its low byte the sort byte */
    /*0x4*/ u8 x[2], y[2]; /* s16 offsets from the owner, design units: x < 0 in front, y < 0
                              above */
    /*0x8*/ u8 set, no;    /* its animation */
};
static_assert(sizeof(Pls1c00Data) == 10 && offsetof(Pls1c00Data, set) == 8);
constexpr Pls1c00Data row(u8 sel, s8 pal, u8 sort, s16 x, s16 y, u8 no)
{
    return {sel,
            pal,
            {sort, 0},
            {static_cast<u8>(x & 0xFF), static_cast<u8>((x >> 8) & 0xFF)},
            {static_cast<u8>(y & 0xFF), static_cast<u8>((y >> 8) & 0xFF)},
            PL1C_SET_EF,
            no};
}
static s16 s16_of(const u8* b)
{
    return static_cast<s16>(b[0] | b[1] << 8);
}

/* By kind: palette select and row change, sort byte, x and y offsets, animation of set 27. */
static const Pls1c00Data pls1c_00_data[PLS1C_00_KINDS] = {
    row(0, 0, 0xFF, -24, -46, 3),   /*  0 heavy punch, standing */
    row(0, 0, 0xFF, -24, -34, 3),   /*  1 ... crouching */
    row(0, 0, 0xFF, -29, -68, 3),   /*  2 ... jumping */
    row(0, 0, 0xFF, -24, -46, 4),   /*  3 buster, standing */
    row(0, 0, 0xFF, -24, -34, 4),   /*  4 ... crouching */
    row(0, 0, 0xFF, -29, -68, 4),   /*  5 ... air */
    row(0, 0, 0xFF, 2, -22, 0),     /*  6 the entrance's landing */
    row(1, 5, 0, 0, 0, 36),         /*  7 a figure's blink */
    row(0, 0, 0xFF, 0, 0, 5),       /*  8 the rising punch */
    row(0, 0, 0xFF, 0, 0, 17),      /*  9 the hyper's fire */
    row(0, 0, 0xFE, -24, -181, 18), /* 10-25 the hyper's burst pieces */
    row(0, 0, 0xFE, -67, -159, 19), row(0, 0, 0xFE, -79, -134, 20), row(0, 0, 0xFE, -70, -104, 21),
    row(0, 0, 0xFE, -85, -24, 22),  row(0, 0, 0xFE, -83, -11, 23),  row(0, 0, 0xFE, -51, -3, 24),
    row(0, 0, 0xFE, 67, 6, 25),     row(0, 0, 0xFE, -51, -5, 26),   row(0, 0, 0xFE, 89, -3, 27),
    row(0, 0, 0xFE, 94, -17, 28),   row(0, 0, 0xFE, 126, -107, 29), row(0, 0, 0xFE, 119, -153, 30),
    row(0, 0, 0xFE, 111, -174, 31), row(0, 0, 0xFE, 75, -165, 32),  row(0, 0, 0xFE, 35, -181, 33),
    row(0, 0, 0xFF, -4, -44, 34),   /* 26 the hyper's call */
    row(1, -2, 0xFF, -35, -39, 4),  /* 27 */
    row(1, -2, 0xFF, -41, -47, 4),  /* 28 */
    row(0, 0, 0xFF, -4, -44, 34),   /* 29 */
    row(0, 0, 0xFF, 0, 0, 17),      /* 30 */
    row(0, 0, 0xFE, -14, -143, 18), /* 31-46 0x1D's burst pieces */
    row(0, 0, 0xFE, -48, -116, 19), row(0, 0, 0xFE, -47, -102, 20), row(0, 0, 0xFE, -43, -87, 21),
    row(0, 0, 0xFE, -33, -51, 22),  row(0, 0, 0xFE, -49, 6, 23),    row(0, 0, 0xFE, -24, 10, 24),
    row(0, 0, 0xFE, 39, 10, 25),    row(0, 0, 0xFE, 51, 11, 26),    row(0, 0, 0xFE, 62, 4, 27),
    row(0, 0, 0xFE, 29, -66, 27),   row(0, 0, 0xFE, 46, -93, 28),   row(0, 0, 0xFE, 35, -118, 29),
    row(0, 0, 0xFE, 33, -130, 30),  row(0, 0, 0xFE, 16, -141, 31),  row(0, 0, 0xFE, 14, -142, 32),
    row(0, 0, 0, 0, 0, 13),    /* 47-49 the picked item's picture */
    row(0, 0, 0, 0, 0, 14),    /* 48 */
    row(0, 0, 0, 0, 0, 15),    /* 49 */
    row(1, 5, 0, 0, 0, 36),    /* 50 */
    row(1, 5, 0, 0, 0, 36),    /* 51 the companion's blink */
    row(0, 0, 0xFF, 0, 0, 42), /* 52 the figure of kind 7's */
    row(0, 0, 1, 0, 0, 38),    /* 53-55 the figure of kind 9's parts */
    row(0, 0, 2, 0, 0, 39),         row(0, 0, 0xFF, 0, 0, 40),      row(0, 0, 3, 0, 0, 41), /* 56 */
};

/* The behaviours by kind. */
enum { T0, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10 };
static const u8 pls1c_00_move_tbl[PLS1C_00_KINDS] = {
    T1, T1, T1, T1, T1, T1, T2,  T4, T3, T5, /*  0-9 */
    T6, T6, T6, T6, T6, T6, T6,  T6, T6, T6, /* 10-19 */
    T6, T6, T6, T6, T6, T6, T0,  T1, T1, T0, /* 20-29 */
    T5, T6, T6, T6, T6, T6, T6,  T6, T6, T6, /* 30-39 */
    T6, T6, T6, T6, T6, T6, T6,  T7, T7, T7, /* 40-49 */
    T4, T4, T8, T9, T9, T9, T10,             /* 50-56 */
};

/* The effect's own words after the kit's. */
struct EfWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink owner; /* the owner it follows */
    /*0x0C*/ s32 taker;     /* the picture's: the side that took the box */
    /*0x10*/ s16 cnt;       /* the blink's frames */
    /*0x12*/ u8 pad[2];
};
static_assert(sizeof(EfWords) == 20 && offsetof(EfWords, owner) == 4);
static EfWords* ew(Work* wk)
{
    return chr_lw<EfWords>(wk);
}

Work* pls1c_00_set(Work* owner, u8 kind)
{
    Work* wk = chr_obj_set(owner, nullptr, 3, 0, pls1c_00_main, OBJ_PLS1C_00, kind);
    if (wk) chr_link_set(&ew(wk)->owner, owner);
    return wk;
}
Work* pls1c_00_set2(Work* owner, Work* parent, u8 kind)
{
    Work* wk = chr_obj_set(owner, parent, 3, 2, pls1c_00_main, OBJ_PLS1C_00, kind);
    if (wk) chr_link_set(&ew(wk)->owner, owner);
    return wk;
}

/* On the owner by the offset kept in the speeds: x in front against its facing, y up. */
static void place(Work* wk, const Work* o, bool face = true)
{
    wk->pos[0] = o->facing ? o->pos[0] - wk->spd[0] : o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
    wk->pos[2] = o->pos[2];
    if (face) wk->facing = o->facing;
}
static void end(Work* wk)
{
    chr_obj_end(wk);
}
static bool play(Work* wk)
{
    return (ef_char_move(wk) & 0x80) != 0;
}

static void t0(Work* wk, Work* o)
{
    place(wk, o);
    wk->prio_bucket = o->prio_bucket;
    if (play(wk)) end(wk);
}
static void t1(Work* wk, Work* o)
{
    place(wk, o);
    wk->prio_bucket = 8;
    if (play(wk)) end(wk);
}
/* Shown from the owner's second signal, ended by its flag's clearing. */
static void t2(Work* wk, Work* o)
{
    ef_char_move(wk);
    place(wk, o);
    wk->prio_bucket = o->prio_bucket;
    wk->disp_on = 0;
    if (o->frame.flag == 0) {
        end(wk);
        return;
    }
    if (o->frame.flag & 0x80) wk->disp_on = 1;
}
/* The rising punch's trail while its frames flag it. */
static void t3(Work* wk, Work* o)
{
    const PlayerWork* p = chr_fighter(o);
    if (!p || !o->frame.flag || p->act != ACT_SPECIAL || p->sp_no != SP_UPPER) {
        end(wk);
        return;
    }
    ef_char_move(wk);
    place(wk, o);
    wk->prio_bucket = o->prio_bucket;
}
/* A blink on three frames of four while the owner's flag holds. */
static void t4(Work* wk, Work* o)
{
    EfWords* w = ew(wk);
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        w->cnt = 0;
        wk->prio_bucket = 15;
    }
    place(wk, o, false);
    ef_char_move(wk);
    if (o->frame.flag == 0) {
        end(wk);
        return;
    }
    w->cnt++;
    wk->disp_on = (w->cnt & 3) != 0;
}
static void t5(Work* wk, Work* o)
{
    ef_char_move(wk);
    place(wk, o);
    wk->prio_bucket = o->prio_bucket;
    wk->disp_on = o->frame.flag != 0;
    if (o->frame.flag == 0) end(wk);
}
/* The burst pieces, shown while the owner's direction byte is 0. */
static void t6(Work* wk, Work* o)
{
    place(wk, o);
    wk->prio_bucket = o->prio_bucket;
    wk->disp_on = 0;
    if (play(wk)) {
        end(wk);
        return;
    }
    wk->disp_on = o->dir == 0;
}
/* The picture flies off toward the side of the taker's: +x after side 1, -x after side 0. It
   read the taker's side from the box when it was made. */
static void t7(Work* wk, Work*)
{
    const EfWords* w = ew(wk);
    if (play(wk)) {
        const f32 v = w->taker ? 3.3333333f : -3.3333333f;
        wk->spd[0] = wk->acc[0] = v;
    }
    chr_motion_x(wk);
    if (!scr_in_x_ck(wk)) end(wk);
}
static void t7_first(Work* wk, Work* o)
{
    wk->routine_no[1] = 1;
    wk->prio_bucket = 8;
    wk->box_top = wk->box_bottom = 48;
    wk->box_front = wk->box_back = 16;
    place(wk, o);
    ew(wk)->taker = pls1c_05_taker(o);
    wk->spd[0] = wk->spd[1] = 0.0f;
}
/* Frame (flag & 15) of its animation while the owner's flag holds, facing the other way. */
static void t8(Work* wk, Work* o)
{
    place(wk, o);
    wk->facing = static_cast<s16>(o->facing ? 0 : 1);
    wk->prio_bucket = o->prio_bucket;
    if (o->frame.flag == 0) {
        end(wk);
        return;
    }
    chr_ef_char_set2(wk, PL1C_SET_EF, PL1C_EF_T8, o->frame.flag & 15);
}
/* The parts of a figure: its owner's owner's palette. */
static void t9_set(Work* wk, Work* o)
{
    if (const Work* p = o->owner) {
        wk->pal_ofs = p->pal_ofs;
        wk->pal_no = p->pal_no;
    }
    place(wk, o);
    wk->prio_bucket = o->prio_bucket;
}
static void t9(Work* wk, Work* o)
{
    t9_set(wk, o);
    ef_char_move(wk);
}
static void t10(Work* wk, Work* o)
{
    t9_set(wk, o);
}
static void (*const pls1c_00_move_jmp[11])(Work*, Work*) = {
    t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10,
};

static void pls1c_00_init(Work* wk, Work* o)
{
    chr_obj_init(wk);
    const Pls1c00Data& d = CHR_ROW(pls1c_00_data, wk->param);
    if (d.pal_sel) {
        wk->pal_ofs = d.pal_sel;
        wk->pal_no = static_cast<s16>(wk->pal_no + d.pal_row);
    }
    wk->sort_key = static_cast<s8>(d.sort[0]);
    wk->spd[0] = s16_of(d.x) * KX;
    wk->spd[1] = -(s16_of(d.y) * KY);
    ef_char_set(wk, d.set, d.no);
    if (CHR_ROW(pls1c_00_move_tbl, wk->param) == T7) t7_first(wk, o);
}

void pls1c_00_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        end(wk);
        return;
    }
    const u8 t = CHR_ROW(pls1c_00_move_tbl, wk->param);
    /* The picture reads its box at its first frame only, and flies on once the box is gone;
       every other kind follows its owner and ends with it. */
    if (t == T7 && wk->routine_no[0] == 1) {
        t7(wk, nullptr);
        return;
    }
    Work* o = chr_obj_link_owner(wk, &ew(wk)->owner);
    if (!o) return;
    if (wk->routine_no[0] == 0) pls1c_00_init(wk, o);
    pls1c_00_move_jmp[t](wk, o);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
