/* Character 0x17's punch flashes: the heavy punches' flash at the portal (kinds 0-2) and the
   grab beam's (kind 7), which fade in and out and are stepped by their owner's frame byte 17;
   and the pieces that fly off a punch (kinds 3-6). A flash or piece made by the grab beam
   holds the beam by a link: the beam may end before it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"

namespace GAME_NS {
namespace pl17 {
enum { PH_INIT, PH_MOVE };

struct FlashWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink maker; /* the owner when it is no fighter */
};
static_assert(sizeof(FlashWords) == 12);
static FlashWords* fw(Work* wk)
{
    return chr_lw<FlashWords>(wk);
}

Work* pls17_06_set(Work* owner, u8 kind)
{
    Work* wk = chr_obj_set(owner, nullptr, 3, 0, pls17_06_main, OBJ_PLS17_06, 0);
    if (!wk) return nullptr;
    wk->param3 = kind;
    wk->facing = owner->facing;
    chr_link_set(&fw(wk)->maker, owner);
    return wk;
}

/* The owner, or null once a maker that is no fighter was freed or taken again. */
static Work* maker(Work* wk)
{
    return chr_link_get(&fw(wk)->maker);
}

static u8 flash_no(u8 kind)
{
    return kind == 1 ? PL17_EF_FIST_C : kind == 2 ? PL17_EF_FIST_J : PL17_EF_FIST;
}
static void flash_move(Work* wk)
{
    Work* o = maker(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const bool beam = wk->param3 == PLS17_06_BEAM;
    if (beam) {
        const PlayerWork* p = chr_fighter(o->owner);
        if (!p || p->routine_no[1] == 3) {
            chr_obj_end(wk);
            return;
        }
    } else if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->timer++;
    if (wk->timer <= 1)
        wk->trnsl += beam ? 0.25f : 0.35f;
    else if (wk->timer <= 3)
        wk->trnsl = beam ? 0.5f : 0.7f;
    else
        wk->trnsl -= beam ? 0.03125f : 0.04375f;
    const u8 v = static_cast<u8>(o->frame.hold[1]);
    if (v == 0) return;
    if (v == 3) {
        chr_obj_end(wk);
        return;
    }
    chr_ef_char_set2(wk, PL17_SET_EF, flash_no(wk->param3), v - 1u);
    o->frame.hold[1] = 0;
}
static void flash_init(Work* wk)
{
    pls17_look(wk);
    wk->sort_key = static_cast<s8>(0xFF);
    wk->trnsl = 0.0f;
    wk->timer = 0;
    ef_char_set(wk, PL17_SET_EF, flash_no(wk->param3));
}

/* The pieces: each from its place over the owner, thrown back and up and spinning for 30
   frames. */
struct PieceRow {
    f32 x, y;
    bool own_alpha;
};
static const PieceRow pls17_06_piece[4] = {
    {65.0f, 248.0f, true},  /* 3 */
    {13.0f, 258.0f, true},  /* 4 */
    {-13.0f, 275.0f, true}, /* 5 */
    {65.0f, 248.0f, false}, /* 6 */
};
static void piece_init(Work* wk)
{
    pls17_look(wk);
    wk->prio_bucket = 7;
    wk->timer = 30;
    const PieceRow& r = CHR_ROW(pls17_06_piece, wk->param3 - 3u);
    wk->pos[0] += chr_obj_fwd(wk, r.x);
    wk->pos[1] += r.y;
    if (!r.own_alpha) wk->trnsl = 0.4f;
    wk->spd[0] = chr_obj_fwd(wk, -20.0f);
    wk->acc[0] = chr_obj_fwd(wk, 0.2f);
    wk->spd[1] = 10.0f;
    wk->acc[1] = -1.0f;
    ef_char_set(wk, PL17_SET_EF, PL17_EF_PIECE);
}
static void piece_move(Work* wk)
{
    chr_motion(wk);
    wk->rot[2] = static_cast<u16>(wk->rot[2] + 43692);
    /* A piece of a beam that has gone flies on: its owner is no longer there to look at. */
    if (maker(wk) && chr_owner_ck(wk, OWNER_CHAR)) return;
    if (--wk->timer == 0) {
        chr_speeds_clr(wk);
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
}

void pls17_06_main(Work* wk)
{
    const bool piece = wk->param3 >= 3 && wk->param3 <= 6;
    if (wk->routine_no[0] == PH_INIT) {
        if (!maker(wk)) {
            chr_obj_end(wk);
            return;
        }
        if (piece)
            piece_init(wk);
        else
            flash_init(wk);
        return;
    }
    if (piece)
        piece_move(wk);
    else
        flash_move(wk);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
