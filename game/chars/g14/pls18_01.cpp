/* Boss form 0x18's entrance pieces: 26 parts of the body that appear one by one around the
   hidden form, fly halfway to it each frame, and leave a copy and, for most, a mark where
   they arrive. They end once the entrance has faded the form in. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl18 {
/* By piece: x and y offsets (design units), sort byte, effect animation. */
struct PieceRow { /* 6 bytes */
    /*0x0*/ s16 x, y;
    /*0x4*/ s8 sort;
    /*0x5*/ u8 anim;
};
static_assert(sizeof(PieceRow) == 6);
static const PieceRow pls18_01_tbl[PIECES] = {
    {-64, 16, -1, 16}, {64, 16, 1, 17},    {-64, 0, -3, 18}, {64, 0, 3, 19},   /*  0-3 */
    {64, -16, 2, 20},  {-64, -16, -3, 21}, {-64, 0, -1, 22}, {64, 0, 1, 23},   /*  4-7 */
    {-64, 0, -2, 24},  {64, 0, 2, 25},     {-64, 0, -1, 26}, {64, 0, 1, 27},   /*  8-11 */
    {-64, 0, -2, 28},  {64, 0, 2, 29},     {-64, 0, -1, 30}, {64, 0, 1, 31},   /* 12-15 */
    {-64, 0, -1, 32},  {64, 0, 1, 33},     {-64, 0, 0, 34},  {64, 0, 1, 35},   /* 16-19 */
    {64, -32, -4, 36}, {-64, -32, 4, 37},  {-64, 32, 3, 38}, {64, 32, -3, 39}, /* 20-23 */
    {64, 0, -3, 40},   {64, -16, -3, 41},                                      /* 24-25 */
};
/* Frames before each piece shows. */
static const u8 pls18_01_timer_tbl[PIECES] = {49, 49, 65, 65, 59, 59,  10,  10, 41, 41, 14, 14, 36,
                                              36, 27, 27, 24, 24, 100, 100, 81, 76, 96, 90, 65, 59};
/* The pieces whose arrival the form voices. */
constexpr u32 PIECE_VOICE = 0x3F55555;

/* The mark a piece leaves as it arrives: the effect's kind (0 none) and the mark's place. */
static void mark_of(u8 piece, u8* kind, u8* mark)
{
    *kind = 0;
    *mark = 0;
    if (piece <= 18 && !(piece & 1)) {
        *kind = EF_MARK2;
        *mark = static_cast<u8>(piece / 2);
    } else if (piece >= 20 && piece <= 23) {
        *kind = EF_MARK;
        *mark = static_cast<u8>(10 + piece - 20);
    }
}

Work* pls18_01_set(PlayerWork* p, u8 piece)
{
    return chr_obj_set(p, nullptr, 3, 0, pls18_01_main, OBJ_PIECE, piece);
}

enum { PC_WAIT, PC_MOVE, PC_NOP };

static void piece_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const PieceRow& r = CHR_ROW(pls18_01_tbl, wk->param);
    wk->disp_on = 0;
    wk->spr.alpha = 0.0f;
    wk->timer = CHR_ROW(pls18_01_timer_tbl, wk->param);
    wk->prio_bucket = 7;
    wk->sort_key = r.sort;
    const f32 dx = r.x * 1.6666666f;
    wk->pos[0] = o->facing ? o->pos[0] - dx : o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + r.y * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    chr_ef_char_set2(wk, PL18_SET_EFFECT, r.anim, 1);
}

static void piece_move(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case PC_WAIT:
        if (--wk->timer > 0) return;
        wk->routine_no[1] = PC_MOVE;
        wk->disp_on = 1;
        wk->timer = 10;
        if (wk->param < 32 && (PIECE_VOICE >> wk->param & 1)) pl_voice_req(o, 20);
        return;
    case PC_MOVE: {
        wk->spr.alpha += 0.2f;
        if (wk->spr.alpha > 1.0f) wk->spr.alpha = 1.0f;
        for (int i = 0; i < 2; i++) wk->pos[i] += (o->pos[i] - wk->pos[i]) * 0.5f;
        if (--wk->timer > 0) return;
        wk->routine_no[1] = PC_NOP;
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        pls18_00_set2(wk, EF_COPY, 0);
        u8 kind, mark;
        mark_of(wk->param, &kind, &mark);
        if (kind) pls18_00_set2(wk, kind, mark);
        return;
    }
    default:
        return;
    }
}

static void pls18_01_move(Work* wk, PlayerWork* o)
{
    if (o->routine_no[0] != 0 || o->routine_no[2] > 2) {
        chr_obj_end(wk);
        return;
    }
    piece_move(wk, o);
}

void pls18_01_main(Work* wk)
{
    chr_obj_run(wk, piece_init, pls18_01_move, OBJ_RUN_WAIT);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
