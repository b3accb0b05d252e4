/* Character 0x14's effects of the second family: the throw's lift, the giant's aura (drawn
   with the owner's frames, pulsing while the giant grows or shrinks), the palette change of
   the normal attacks, the shots' puff, a shake of a held opponent and the gourd's rising
   effect. Each ends as soon as its owner's animation has moved on. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "game/obj_sub.h"
#include "game/sprite.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl14 {
Work* pls14_02_set(PlayerWork* p, u8 kind, u8 behaviour)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls14_02_main, OBJ_PLS14_02, kind);
    if (!wk) return nullptr;
    chr_obj_init(wk); /* routine byte 0 to the move phase */
    wk->disp_on = 0;
    wk->prio_bucket = p->prio_bucket;
    wk->routine_no[1] = behaviour;
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    return wk;
}

/* 1 once the object ended: the owner's animation number moved on. */
static bool no_gone(Work* wk)
{
    return chr_owner_ck(wk, OWNER_NO) != 0;
}
static bool first(Work* wk)
{
    if (wk->routine_no[2]) return false;
    wk->routine_no[2] = 1;
    return true;
}
static void play_end(Work* wk)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* 0: the punch throw's lift. */
static void b_move0(Work* wk, PlayerWork*)
{
    if (no_gone(wk)) return;
    if (first(wk)) {
        wk->disp_on = 1;
        ef_char_set(wk, PL14_SET_EFFECT, wk->param);
        wk->prio_bucket = 0;
        return;
    }
    play_end(wk);
}

/* 1: the aura of the giant, kind 0 as it grows and 1 as it shrinks: 6 frames swelling and
   sinking, 3 shrinking back, until the owner's scale y reaches 1.0. */
struct Aura {        /* over lw */
    ChrObjWords kit; /* 0x00 */
    f32 step[2];     /* 0x04: the scales' steps */
    f32 y_step;      /* 0x0C */
};
static Aura* aura(Work* wk)
{
    return chr_lw<Aura>(wk);
}
static void aura_scale(Work* wk, const PlayerWork* o, f32 step)
{
    wk->scale[0] = o->scale[0] + 0.3f;
    wk->scale[1] = o->scale[1] + 0.2f;
    aura(wk)->step[0] = aura(wk)->step[1] = step;
}
static bool aura_done(Work* wk, const PlayerWork* o)
{
    if (o->scale[1] < 1.0f) return false;
    chr_obj_end(wk);
    return true;
}
static void aura_init(Work* wk, PlayerWork* o)
{
    wk->routine_no[2] = 1;
    wk->disp_on = 1;
    pl_char_set(wk, PL14_SET_HYPER, PL14_HY_AURA);
    wk->prio_bucket = 7;
    ef_color_set(o, 2, 12, 2);
    wk->trnsl = 0.5f;
    aura_scale(wk, o, 0.04f);
    wk->timer = 6;
    aura(wk)->y_step = -5.3571424f;
}
static void aura_swell(Work* wk, PlayerWork* o)
{
    Aura* a = aura(wk);
    wk->pos[1] += a->y_step;
    wk->scale[0] += a->step[0];
    wk->scale[1] += a->step[1];
    if (aura_done(wk, o)) return;
    if (--wk->timer > 0) return;
    wk->timer = 3;
    wk->routine_no[2] = 2;
    aura_scale(wk, o, -0.02f);
}
static void aura_shrink(Work* wk, PlayerWork* o)
{
    Aura* a = aura(wk);
    wk->scale[0] += a->step[0];
    wk->scale[1] += a->step[1];
    if (aura_done(wk, o)) return;
    if (--wk->timer > 0) return;
    wk->timer = 6;
    wk->routine_no[2] = 1;
    aura_scale(wk, o, 0.04f);
}
static void aura_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
typedef void AuraFn(Work* wk, PlayerWork* o);
static AuraFn* const aura_jmp[5] = {aura_init, aura_swell, aura_shrink, aura_none, aura_none};
static void b_aura(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (o->anim_no != aura(wk)->kit.no || o->act != ACT_HYPER) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(aura_jmp, wk->routine_no[2], aura_none)(wk, o);
}

/* 2: the normal attacks' colour: colours 1-3 of the row two above the owner's first palette
   row half transparent (alpha 9) until the owner's animation changes; opaque again unless
   the next is another normal attack of sets 7, 8 or 11. A row outside the colour work is
   left alone. */
static ColWork* col_row(const PlayerWork* o)
{
    const s32 row = o->pal_no + 2;
    if (row < 0 || row >= COL_WORK_MAX) {
        chr_index_fault("col_work", static_cast<u32>(row), COL_WORK_MAX, false);
        return nullptr;
    }
    return &col_work[row];
}
static void col_alpha(ColWork* c, u16 a)
{
    c->flag = 1;
    for (u32 i = 1; i <= 3; i++) c->col[i] = static_cast<u16>((c->col[i] & 0x0FFF) | a);
}
static void b_col(Work* wk, PlayerWork* o)
{
    if (first(wk)) {
        wk->disp_on = 0;
        if (ColWork* c = col_row(o)) col_alpha(c, 0x9000);
        return;
    }
    if (chr_obj_same_anim(wk)) return;
    chr_obj_end(wk);
    const u8 set = o->anim_set;
    if (set == PL14_SET_STAND_P || set == PL14_SET_STAND_K || set == PL14_SET_JUMP_P) return;
    if (ColWork* c = col_row(o)) col_alpha(c, 0xF000);
}

/* 3: the puff of the spinning shots' throw. */
static void b_puff(Work* wk, PlayerWork* o)
{
    if (no_gone(wk)) return;
    if (first(wk)) {
        wk->disp_on = 1;
        wk->pos[0] += chr_obj_fwd(o, 13.333333f);
        wk->pos[1] += 83.57143f;
        ef_char_set(wk, PL14_SET_EFFECT, PL14_EF_PUFF);
        wk->scale[0] = 0.7f;
        wk->scale[1] = 0.3f;
        wk->prio_bucket = 7;
        return;
    }
    play_end(wk);
}

/* 4: a shake of the owner's caught opponent, hidden (no move makes it). */
static void b_shake(Work* wk, PlayerWork* o)
{
    wk->disp_on = 0;
    if (wk->routine_no[2] == 2) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[2] != 3) return;
    Work* v = o->catch_partner;
    if (!v) return;
    static const s8 sign[4][2] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
    const s8* s = sign[Rnd() & 3];
    v->pos[0] += s[0] * 0.41666666f;
    v->pos[1] += s[1] * 0.53571427f;
}

/* 5: the gourd's rising effect, over the owner. */
static void b_rise(Work* wk, PlayerWork* o)
{
    if (no_gone(wk)) return;
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
    if (first(wk)) {
        wk->disp_on = 1;
        ef_char_set(wk, PL14_SET_EFFECT, wk->param);
        wk->facing = 0;
        wk->pos[1] += 154.2857f;
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] += 0.53571427f;
    play_end(wk);
}

typedef void EfFn(Work* wk, PlayerWork* o);
static EfFn* const pls14_02_move_jmp[B2_COUNT] = {
    b_move0, /* 0 */
    b_aura,  /* 1 */
    b_col,   /* 2 */
    b_puff,  /* 3 */
    b_shake, /* 4 */
    b_rise,  /* 5 */
};
static void b_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

/* Set up by pls14_02_set, which leaves routine byte 0 at the move. */
static void pls14_02_init(Work*, PlayerWork*) {}
static void pls14_02_move(Work* wk, PlayerWork*)
{
    CHR_PICK(pls14_02_move_jmp, wk->routine_no[1], b_none)(wk, chr_owner(wk));
}

void pls14_02_main(Work* wk)
{
    chr_obj_run(wk, pls14_02_init, pls14_02_move, 0);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
