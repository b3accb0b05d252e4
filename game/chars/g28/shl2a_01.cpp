/* Character 0x2A's dtyphoon columns: two base pieces at the opponent's feet, beside it toward
   the fighter; each, on its animation's action flag (or end), steps under the opponent and
   raises two column pieces above itself. Risen pieces strike for 60 frames and fade. An
   interrupted move (the fighter's routine byte 1 set) frees the bases still waiting and fades
   the risen pieces. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2a.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl2a {
static void shl2a_01_init(Work* wk);
static void shl2a_01_move(Work* wk);
static void shl2a_01_stay(Work* wk);
static void (*const shl2a_01_jmp[])(Work*) = {
    shl2a_01_init, /* 0 */
    shl2a_01_move, /* 1 */
    shl2a_01_stay, /* 2 */
    chr_obj_end,   /* 3 */
    chr_obj_free,  /* 4 */
};

void shl2a_01_main(Work* wk)
{
    CHR_PICK(shl2a_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* param: the base's variant (1 the far one, 0 the near one); param2: 1 a column piece. */
Work* shl2a_01_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (s32 v = 1; v >= 0; v--)
        if (Work* wk =
                chr_obj_set(p, nullptr, 1, 0, shl2a_01_main, OBJ_COLUMN, static_cast<u8>(v))) {
            wk->param2 = 0;
            last = wk;
        }
    return last;
}

/* A column piece at height above the piece. */
static Work* shl2a_01_set0(Work* piece, f32 height)
{
    Work* wk = chr_obj_set(piece->owner, nullptr, 1, 0, shl2a_01_main, OBJ_COLUMN, piece->param);
    if (!wk) return nullptr;
    wk->param2 = 1;
    wk->pos[0] = piece->pos[0];
    wk->pos[1] = piece->pos[1] + height;
    wk->pos[2] = piece->pos[2];
    return wk;
}

static void shl2a_01_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    chr_arm(wk, PL2A_ATCK_DTYPHOON);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_obj_init(wk);
    wk->routine_no[1] = 0;
    if (wk->param2 == 1) {
        wk->routine_no[1] = 1;
        wk->timer = 60;
        pl_char_set(wk, PL2A_SET_OBJ, PL2A_OB_COLUMN);
    } else {
        const PlayerWork* v = o->opp ? o->opp.get() : o;
        const f32 side = wk->param ? 146.666656f + 53.333332f : 146.666656f;
        wk->pos[0] = v->pos[0] + (wk->facing ? -side : side);
        wk->pos[1] = v->floor_y;
        wk->pos[2] = v->pos[2];
        wk->prio_bucket = wk->param ? 7 : 0;
        pl_char_set(wk, PL2A_SET_OBJ, PL2A_OB_BASE);
    }
    o->frame.time = static_cast<u8>(1 + (Rnd() & 3));
}

static void fade_set(Work* wk)
{
    wk->routine_no[0] = 2;
    pl_char_set(wk, PL2A_SET_OBJ, PL2A_OB_FADE);
}

static void shl2a_01_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->owner->routine_no[1] != 0) {
        if (wk->routine_no[1])
            fade_set(wk);
        else
            chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        if (!chr_sig_or_end(&wk->frame.flag, pl_char_move(wk))) return;
        wk->routine_no[1] = 1;
        wk->timer = 60;
        wk->pos[0] += wk->facing ? 146.666656f : -146.666656f;
        shl2a_01_set0(wk, 291.42856f);
        shl2a_01_set0(wk, 582.85712f);
        return;
    }
    if (--wk->timer <= 0) {
        fade_set(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

static void shl2a_01_stay(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
