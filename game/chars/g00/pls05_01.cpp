/* Character 0x05's entrance and lose effect: a burst that stands where the fighter is and,
   on its animation's signal, throws ten pieces out sideways until they leave the view. In
   the lose poses the hidden fighter is seen only as this. Kind 0 (param) is the burst, kinds
   1-3 its pieces; a piece's index is param2, its side dir. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/obj_sub.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl05 {
struct PieceWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink burst; /* the burst that threw the piece */
};
static_assert(sizeof(PieceWords) == 12 && offsetof(PieceWords, burst) == 4);

struct Row3 {
    f32 x, y, spd;
};
static const Row3 pls05_01_tbl3[3] = {{-26.666666f, 102.85714f, -6.6666665f},
                                      {-53.333332f, 51.42857f, -8.333333f},
                                      {-53.333332f, 51.42857f, -8.333333f}};
static constexpr f32 TBL2_X = 133.33333f, TBL2_SPD = 11.666666f;
static constexpr f32 KIND1_X = 133.33333f, KIND1_SPD = 15.0f;

static void pls05_01_init(Work* wk);
static void pls05_01_move(Work* wk);
static void (*const pls05_01_jmp[])(Work*) = {
    pls05_01_init, /* 0 */
    pls05_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

static PieceWords* words(Work* wk)
{
    return chr_lw<PieceWords>(wk);
}

static void piece_set(Work* burst, u8 kind, u8 index, u8 side)
{
    Work* wk = chr_obj_set(burst->owner, burst, 3, 0, pls05_01_main, OBJ_PLS05_01, kind);
    if (!wk) return;
    wk->param2 = index;
    wk->dir = side;
    chr_link_set(&words(wk)->burst, burst);
}
/* Ten pieces; one the pool cannot give is left out. */
static void pls05_01_part_set(Work* burst)
{
    piece_set(burst, 1, 0, 0);
    piece_set(burst, 1, 1, 1);
    piece_set(burst, 2, 0, 0);
    piece_set(burst, 2, 0, 1);
    for (u8 i = 0; i < 3; i++) {
        piece_set(burst, 3, i, 0);
        piece_set(burst, 3, i, 1);
    }
}

static void burst_init(Work* wk)
{
    wk->prio_bucket = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_LOSE);
}
static void piece_init(Work* wk)
{
    const Work* b = chr_link_get(&words(wk)->burst);
    if (!b) b = wk->owner;
    const bool side1 = wk->dir != 0;
    wk->facing = wk->dir;
    wk->prio_bucket = 12;
    wk->pos[1] = b->pos[1];
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->box_top = wk->box_bottom = 16;
    wk->box_front = wk->box_back = 48;
    switch (wk->param) {
    case 1:
        wk->pos[0] = b->pos[0] + (side1 ? -KIND1_X : KIND1_X);
        wk->spd[0] = side1 ? -KIND1_SPD : KIND1_SPD;
        pl_char_set(wk, PL05_SET_OBJ, PL05_OB_PIECE1);
        break;
    case 2:
        wk->pos[0] = b->pos[0] + (side1 ? TBL2_X : -TBL2_X);
        wk->spd[0] = side1 ? TBL2_SPD : -TBL2_SPD;
        pl_char_set(wk, PL05_SET_OBJ, PL05_OB_PIECE2);
        break;
    default: {
        const Row3& r = CHR_ROW(pls05_01_tbl3, wk->param2);
        wk->pos[0] = b->pos[0] + (side1 ? -r.x : r.x);
        wk->spd[0] = side1 ? r.spd : -r.spd;
        wk->pos[1] = b->pos[1] + r.y;
        pl_char_set(wk, PL05_SET_OBJ, PL05_OB_PIECE3);
        break;
    }
    }
}
static void (*const pls05_01_init_jmp[])(Work*) = {burst_init, piece_init, piece_init, piece_init};

static void burst_move(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    if (chr_sig(wk)) {
        pls05_01_part_set(wk);
        pl_voice_req(wk, 32);
    }
    if (moved & 0x80) chr_obj_end(wk);
}
static void piece_move(Work* wk)
{
    chr_motion_x(wk);
    pl_char_move(wk);
    if (!scr_in_x_ck(wk)) chr_obj_end(wk);
}
static void (*const pls05_01_move_jmp[])(Work*) = {burst_move, piece_move, piece_move, piece_move};

void pls05_01_main(Work* wk)
{
    CHR_PICK(pls05_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static void pls05_01_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK(pls05_01_init_jmp, wk->param, chr_obj_end)(wk);
}
static void pls05_01_move(Work* wk)
{
    CHR_PICK(pls05_01_move_jmp, wk->param, chr_obj_end)(wk);
}
} /* namespace pl05 */

Work* pls05_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pl05::pls05_01_main, pl05::OBJ_PLS05_01, 0);
}
} /* namespace GAME_NS */
