/* Character 0x23's effects, on list 3 by kind (param): the pieces the drop entrance throws up
   where it lands (kind 1: three bounces, then a blink), and two kinds no move of the
   character makes: a still frame under the owner for as long as the owner plays the
   animation it was made in (kind 0), and a copy of the owner's picture for two frames
   (kind 2). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl23.h"

namespace GAME_NS {
namespace pl23 {
Work* pls23_00_set(PlayerWork* p, u8 kind, u8 sub)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls23_00_main, OBJ_ID, kind);
    if (wk) wk->param2 = sub;
    return wk;
}

/* The owner's floor (the owner is the fighter that made the effect). */
static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : wk->owner->pos[1];
}

/* ---- kind 0: a still frame under the owner -------------------------------------------------- */
static void still_init(Work* wk)
{
    chr_obj_init(wk);
    wk->routine_no[1] = 1;
    wk->prio_bucket = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1] - 6.428571f;
    pl_char_set(wk, PL23_SET_EFFECT, PL23_EF_STILL);
}
static void still_move(Work* wk)
{
    chr_owner_ck(wk, OWNER_NO);
}
static WorkFn* const still_jmp[] = {still_init, still_move};

/* ---- kind 1: a piece of the drop entrance, sub 0 high and slow, sub 1 low and faster ------- */
struct PieceSpd {
    f32 fwd, up;
};
static const PieceSpd piece_spd_tbl[2] = {{0.8333333f, 25.714285f}, {1.6666666f, 12.857142f}};
enum { PIECE_BOUNCES = 3, PIECE_BLINK = 60 };
static void piece_init(Work* wk)
{
    chr_obj_init(wk);
    wk->routine_no[1] = 1;
    wk->prio_bucket = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = wk->owner->pos[i];
    const PieceSpd& s = CHR_ROW(piece_spd_tbl, wk->param2);
    wk->spd[0] = chr_obj_fwd(wk, s.fwd);
    wk->spd[1] = s.up;
    wk->acc[0] = 0.0f;
    wk->acc[1] = -0.5357143f;
    pl_char_set(wk, PL23_SET_EFFECT, PL23_EF_PIECE);
}
/* Routine byte 2 counts the bounces; each halves the speed it lands with. */
static void piece_move(Work* wk)
{
    if (wk->routine_no[2] < PIECE_BOUNCES) {
        chr_motion(wk);
        const f32 floor = owner_floor(wk);
        if (wk->pos[1] < floor) {
            wk->routine_no[2]++;
            wk->pos[1] = floor;
            wk->timer = PIECE_BLINK;
            wk->spd[1] = -0.5f * wk->spd[1];
        }
        pl_char_move(wk);
        return;
    }
    /* The blink: shown, then from 29 on only on the frames whose count is even. */
    if (--wk->timer < 0) {
        wk->routine_no[0] = 2;
        return;
    }
    wk->disp_on = wk->timer > 29 || !(wk->timer & 1);
}
static WorkFn* const piece_jmp[] = {piece_init, piece_move};

/* ---- kind 2: a copy of the owner's picture above and ahead of it --------------------------- */
static void copy_init(Work* wk)
{
    chr_obj_init(wk); /* in the owner's display bucket */
    wk->routine_no[1] = 1;
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 23.333332f);
    wk->pos[1] = wk->owner->pos[1] + 169.2857f;
}
static void copy_move(Work* wk)
{
    wk->routine_no[0] = 2;
}
static WorkFn* const copy_jmp[] = {copy_init, copy_move};

/* Routine byte 0: 0 the start (the kind's init runs at once and moves it on), 1 the kind's
   phases by routine byte 1, 2 end, 3 free. */
static void ef_kind(Work* wk)
{
    switch (wk->param) {
    case EF_STILL:
        CHR_PICK(still_jmp, wk->routine_no[1], chr_obj_end)(wk);
        return;
    case EF_PIECE:
        CHR_PICK(piece_jmp, wk->routine_no[1], chr_obj_end)(wk);
        return;
    case EF_COPY:
        CHR_PICK(copy_jmp, wk->routine_no[1], chr_obj_end)(wk);
        return;
    default:
        chr_index_fault("pls23_00_move_jmp", wk->param, 3, true);
        chr_obj_end(wk);
        return;
    }
}
static WorkFn* const pls23_00_jmp[] = {
    ef_kind,      /* 0 start */
    ef_kind,      /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};

void pls23_00_main(Work* wk)
{
    CHR_PICK(pls23_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl23 */
} /* namespace GAME_NS */
