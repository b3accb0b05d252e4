/* Character 0x2C's punch-throw shatter: while the thrown opponent is in its thrown phases it
   breaks into pieces, one a frame for 10 frames, each drawn at the opponent with a random
   offset; when the phase ends each piece bursts into two chips that fly for 31 frames. An
   element status on the opponent stops it all. The record's owner is the thrower, whose
   display state it takes; the opponent is linked. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2c.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl2c {
struct ShatterWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink victim;
    /*0x0C*/ s16 dx, dy; /* a piece's offset from the opponent */
};
static_assert(sizeof(ShatterWords) == 16);
static ShatterWords* sw(Work* wk)
{
    return chr_lw<ShatterWords>(wk);
}

static Work* shatter_make(Work* thrower, PlayerWork* v, u8 variant)
{
    Work* wk = chr_obj_set(thrower, nullptr, 3, 0, pls2c_02_main, OBJ_EF2, variant);
    if (wk) chr_link_set(&sw(wk)->victim, v);
    return wk;
}
Work* pls2c_02_set(PlayerWork* v)
{
    Work* t = v->catch_partner;
    return t ? shatter_make(t, v, 0) : nullptr;
}

static PlayerWork* victim(Work* wk)
{
    return chr_fighter(chr_link_get(&sw(wk)->victim));
}
/* The thrown phases hold: no element status, routine byte 1 at 2 or 3. */
static bool phase_holds(const PlayerWork* v)
{
    return v && v->elem_now == 0 && (v->routine_no[1] == 2 || v->routine_no[1] == 3);
}

static void copy_move(Work* wk, PlayerWork* v)
{
    wk->disp_on = 0;
    if (!phase_holds(v) || wk->timer2-- <= 0) {
        chr_obj_end(wk);
        return;
    }
    Work* pc = shatter_make(wk->owner, v, static_cast<u8>(1 + (Sys->frame_cnt & 3)));
    if (!pc) return;
    sw(pc)->dx = static_cast<s16>((Rnd() & 63) - 32);
    sw(pc)->dy = static_cast<s16>(64 - (Rnd() & 63));
}
static void piece_place(Work* wk, const PlayerWork* v)
{
    const f32 dx = sw(wk)->dx * (5.0f / 3.0f);
    wk->pos[0] = v->pos[0] + (v->facing ? -dx : dx);
    wk->pos[1] = v->pos[1] + sw(wk)->dy * (15.0f / 7.0f);
    wk->pos[2] = v->pos[2];
}
static void piece_move(Work* wk, PlayerWork* v)
{
    if (phase_holds(v)) {
        wk->disp_on = 1;
        piece_place(wk, v);
        ef_char_move(wk);
        return;
    }
    for (int i = 0; i < 2; i++) {
        Work* c = shatter_make(wk->owner, v, static_cast<u8>(0x80 | (Rnd() & 7)));
        if (!c) break;
        c->pos[0] = wk->pos[0];
        c->pos[1] = wk->pos[1];
        c->pos[2] = wk->pos[2];
        c->spd[0] = static_cast<f32>((Rnd() & 127) - 64) / 16.0f * (5.0f / 3.0f);
        c->spd[1] = (2.0f - static_cast<f32>(Rnd() & 0x2F) / 16.0f) * (15.0f / 7.0f);
        c->acc[0] = 0.0f;
        c->acc[1] = -0.13392857f;
    }
    chr_obj_end(wk);
}
static void chip_move(Work* wk, PlayerWork* v)
{
    if (!v || v->elem_now != 0 || --wk->timer < 0) {
        chr_obj_end(wk);
        return;
    }
    move_pos_spd(wk);
    ef_char_move(wk);
}

static void shatter_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* v = victim(wk);
    if (wk->param == 0) {
        wk->disp_on = 0;
        wk->pos[0] = wk->owner->pos[0];
        wk->pos[1] = wk->owner->pos[1];
        wk->timer2 = 10;
        return;
    }
    wk->sort_key = static_cast<s8>(0xFF);
    if (wk->param & 0x80) {
        ef_char_set(wk, PL2C_SET_EFFECT, PL2C_EF_CHIP + (wk->param & 7));
        wk->timer = 30;
        return;
    }
    ef_char_set(wk, PL2C_SET_EFFECT, PL2C_EF_PIECE - 1 + wk->param);
    if (v) {
        wk->facing = v->facing;
        piece_place(wk, v);
    }
}
static void shatter_move(Work* wk)
{
    PlayerWork* v = victim(wk);
    const Work* t = v ? v->catch_partner.get() : nullptr;
    if (wk->param != 0 && !(wk->param & 0x80)) {
        piece_move(wk, v);
        return;
    }
    if (wk->param & 0x80) {
        chip_move(wk, v);
        return;
    }
    if (!t || t->kind != 0x2C) {
        chr_obj_end(wk);
        return;
    }
    copy_move(wk, v);
}
static void (*const pls2c_02_jmp[])(Work*) = {
    shatter_init, /* 0 */
    shatter_move, /* 1 */
    chr_obj_end,  /* 2 */
};

void pls2c_02_main(Work* wk)
{
    CHR_PICK(pls2c_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2c */
} /* namespace GAME_NS */
