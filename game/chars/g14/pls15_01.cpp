/* Character 0x15's second effect file: kaze's trail (at the player, five pieces behind it
   re-placed at each loop, the ground dust) and midori's marker light at the arrival mark. They
   end with the move that made them: the trail when the dash stops, the light when the dive
   lands. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl15.h"

namespace GAME_NS {
namespace pl15 {
/* Kinds 3-7: each piece's place behind the player (x, y). */
static const f32 pls15_01_ofs_tbl[5][2] = {
    {176.66666f, 154.28571f}, {63.333332f, 160.71428f}, {73.333336f, 12.857142f},
    {205.0f, 49.285713f},     {168.33333f, 70.71428f},
};

Work* pls15_01_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls15_01_main, PLS15_01, kind);
}
Work* pls15_01_ef_set(Work* obj, u8 kind)
{
    return chr_obj_set(obj, obj->owner, 3, 0, pls15_01_main, PLS15_01, kind);
}

/* The move the piece belongs to has ended: its stop (byte), or the player out of the special
   or hit. */
static bool move_over(const PlayerWork* p, u32 byte)
{
    return p->tlocal[byte] || p->act != ACT_SPECIAL || p->routine_no[1] != 0;
}

/* 1 and 8: one effect animation at the player, to its wrap. */
static void once_main(Work* wk, u8 no, bool bucket)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        if (bucket) wk->prio_bucket = 0;
        ef_char_set(wk, PL15_SET_EFFECT, no);
        wk->pos[0] = wk->owner->pos[0];
        wk->pos[1] = wk->owner->pos[1];
        return;
    }
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* 2: the marker light, drawn where the arrival mark (its owner) stands until the dive lands;
   the dive is its parent's (the player's). */
static void light_main(Work* wk)
{
    PlayerWork* p = chr_fighter(wk->parent);
    if (!p || p->kind != wk->kind) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        ef_char_set(wk, PL15_SET_EFFECT, PL15_EF_LIGHT);
        wk->pos[0] = wk->owner->pos[0];
        wk->pos[1] = wk->owner->pos[1];
        wk->prio_bucket = 0;
        return;
    }
    if (move_over(p, LOC_MIDORI_LAND)) chr_obj_end(wk);
}

/* 3-7: a piece of the trail behind the player, placed again at each loop of its animation. */
static void trail_main(Work* wk)
{
    const PlayerWork* p = static_cast<PlayerWork*>(wk->owner.get());
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->prio_bucket = 0;
        ef_char_set(wk, PL15_SET_EFFECT, static_cast<u32>(wk->param + 2));
        const f32* ofs = pls15_01_ofs_tbl[wk->param - PLS01_TRAIL3];
        wk->pos[0] = p->pos[0] + chr_obj_fwd(wk, -ofs[0]);
        wk->pos[1] = p->pos[1] + ofs[1];
        return;
    }
    if (move_over(p, LOC_KAZE_OVER)) {
        chr_obj_end(wk);
        return;
    }
    if (ef_char_move(wk) & 0x80) wk->routine_no[0] = 0;
}

void pls15_01_main(Work* wk)
{
    switch (wk->param) {
    case PLS01_LIGHT:
        light_main(wk);
        return;
    default:
        break;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (wk->param) {
    case PLS01_TRAIL:
        once_main(wk, PL15_EF_TRAIL, false);
        return;
    case PLS01_DUST:
        once_main(wk, PL15_EF_DUST, true);
        return;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        trail_main(wk);
        return;
    default: /* kind 0 and kinds no move makes: gone at once */
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl15 */
} /* namespace GAME_NS */
