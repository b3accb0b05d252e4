/* Character 0x1F's one-shot effects on list 3, by kind: the throw's flash, memory's second
   strike series (its animation by the move's phase marker) and its dash with the debris it
   throws up, the win pose's companion and the forward heavy kick's. Display only. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1f.h"
#include "game/obj_sub.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl1f {
/* The debris's rise by Rnd () & 3. */
static const f32 pls1f_03_spd_tbl[4] = {4.285714f, 3.214286f, 2.678571f, 2.142857f};

static void gone(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}
/* The common first frame: the owner's look and bucket, at its x on its floor. */
static bool first(Work* wk)
{
    if (wk->routine_no[0] != 0) return false;
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    wk->pal_rows = wk->owner->pal_rows;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = o ? o->floor_y : wk->owner->pos[1];
    return true;
}

static void throw_flash(Work* wk)
{
    if (first(wk)) ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_THROW);
    const Work* o = wk->owner;
    wk->prio_bucket = 11;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->facing = o->facing;
    if (ef_char_move(wk) & 0x80) gone(wk);
}
/* Its animation follows memory's phase marker (33-36, the last playing out); it plays out
   once the owner tags out and goes at once when the owner is struck. The marker it plays is
   kept in timer. */
static void memory_series(Work* wk)
{
    if (first(wk)) {
        ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_MEMORY);
        wk->timer = -1;
        wk->sort_key = -1;
        wk->prio_bucket = 11;
    }
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[1] || !o) {
        if (ef_char_move(wk) & 0x80) gone(wk);
        return;
    }
    if (o->team_pos) {
        wk->routine_no[1] = 1;
        ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_MEMORY_END);
        return;
    }
    if (o->routine_no[1] == 3) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    const s32 m = local(o)->memory;
    if (m == wk->timer || m < PL1F_EF_MEMORY || m > PL1F_EF_MEMORY_END) {
        if (chr_sig(wk)) pl_voice_req(o, 35);
        ef_char_move(wk);
        return;
    }
    wk->timer = static_cast<s16>(m);
    ef_char_set(wk, PL1F_SET_EFFECT, static_cast<u32>(m));
    if (m == PL1F_EF_MEMORY_END) wk->routine_no[1] = 1;
}
/* One debris particle every third flagged frame. */
static void memory_dash(Work* wk)
{
    if (first(wk)) {
        ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_MEMORY_DASH);
        wk->timer = 2;
        wk->sort_key = -1;
    }
    if (chr_sig(wk) && --wk->timer < 0) {
        wk->timer = 2;
        if (PlayerWork* o = chr_owner(wk)) pls1f_03_set(o, PLS03_DEBRIS);
    }
    if (ef_char_move(wk) & 0x80) {
        wk->disp_on = 0;
        work_free(wk);
    }
}
static void debris(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (first(wk)) {
        ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_DEBRIS);
        if (o) {
            wk->facing = o->facing;
            wk->pos[0] = o->pos[0] + chr_obj_fwd(o, (96 - (Rnd() & 0x7F)) * 1.6666666f);
            wk->pos[1] = o->floor_y + ((Rnd() & 0x3F) + 80) * 2.142857f;
        }
        wk->spd[0] = wk->acc[0] = 0.0f;
        wk->spd[1] = pls1f_03_spd_tbl[Rnd() & 3];
        wk->acc[1] = -0.13392857f;
        wk->sort_key = -1;
    }
    if (!o || o->routine_no[1] == 3 || (ef_char_move(wk) & 0x80)) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    chr_motion(wk);
}
/* While the owner plays the pose that made it, behind the owner with its shadow. */
static void win_companion(Work* wk)
{
    if (first(wk)) {
        wk->be_flag = 1;
        const Work* o = wk->owner;
        wk->facing = o->facing;
        wk->pos[0] = o->pos[0] - chr_obj_fwd(o, 106.66666f);
        ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_WIN);
        wk->frame.shadow = 224;
        pl_shadow_set(wk);
    }
    if (wk->owner->anim_no != chr_lw<ChrObjWords>(wk)->no) {
        gone(wk);
        wk->be_flag = 0;
        return;
    }
    ef_char_move(wk);
    wk->frame.shadow = 224;
}
static void lunge_flash(Work* wk)
{
    if (first(wk)) {
        wk->facing = wk->owner->facing;
        ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_KICK_LUNGE);
    }
    if (ef_char_move(wk) & 0x80) gone(wk);
}

void pls1f_03_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    switch (wk->param) {
    case PLS03_THROW:
        throw_flash(wk);
        break;
    case PLS03_MEMORY:
        memory_series(wk);
        break;
    case PLS03_MEMORY_DASH:
        memory_dash(wk);
        break;
    case PLS03_DEBRIS:
        debris(wk);
        break;
    case PLS03_WIN:
        win_companion(wk);
        break;
    case PLS03_LUNGE:
        lunge_flash(wk);
        break;
    default:
        gone(wk);
        break;
    }
}

Work* pls1f_03_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls1f_03_main, OBJ_PLS03, kind);
}
} /* namespace pl1f */
} /* namespace GAME_NS */
