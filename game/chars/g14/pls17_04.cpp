/* Character 0x17's time-flip effects on list 4: the gate that opens behind the player and
   sends the grab beam when it has opened, the sign that grows, spins, stretches and blinks
   out (the time flip's and the second entrance's), and the closing effects the grab beam
   leaves, which hold the time flip's lock while they fade. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl17 {
Work* pls17_04_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 4, 0, pls17_04_main, OBJ_PLS17, 0);
    if (!wk) return nullptr;
    wk->param3 = kind;
    wk->facing = p->facing;
    return wk;
}

/* Made by the grab beam: its place and bucket taken now, the facing and look its owner's at
   its first frame (the beam may be gone by then). */
Work* pls17_04_set2(Work* parent, PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, parent, 4, 0, pls17_04_main, OBJ_PLS17, 0);
    if (!wk) return nullptr;
    wk->param3 = kind;
    wk->kind = p->kind;
    wk->spd[0] = parent->pos[0];
    wk->spd[1] = parent->pos[1];
    wk->spd[2] = parent->pos[2];
    wk->timer2 = parent->prio_bucket;
    return wk;
}

static Local* own(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}

/* ---- the gate ----------------------------------------------------------------------------------
 */

static void gate_move(Work* wk)
{
    if (wk->frame.flag == 3) wk->trnsl += 0.016f;
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (!(ef_char_move(wk) & 0x80)) return;
    if (PlayerWork* o = chr_owner(wk)) shl17_05_set(o);
    chr_obj_end(wk);
}
static void gate_init(Work* wk)
{
    pls17_look(wk);
    wk->prio_bucket = 0;
    wk->pos[0] -= chr_obj_fwd(wk, 60.0f);
    ef_char_set(wk, PL17_SET_EF, PL17_EF_GATE);
    wk->trnsl = 0.2f;
    gate_move(wk);
}

/* ---- the sign
 * ------------------------------------------------------------------------------------ */

enum { SG_INIT, SG_GROW, SG_SPIN, SG_STRETCH, SG_BLINK };
static void sign_step(Work* wk)
{
    switch (wk->routine_no[0]) {
    case SG_GROW:
        ef_char_move(wk);
        wk->rot[2] += 0x2000;
        if (--wk->timer) {
            wk->disp_on = wk->timer & 1;
            wk->scale[0] += 0.1f;
            wk->scale[1] += 0.1f;
            return;
        }
        wk->routine_no[0] = SG_SPIN;
        wk->timer = 24;
        wk->scale[0] = 1.0f;
        return;
    case SG_SPIN:
        ef_char_move(wk);
        wk->rot[2] += 0x2000;
        if (--wk->timer) {
            wk->disp_on = wk->timer & 1;
            return;
        }
        wk->routine_no[0] = SG_STRETCH;
        wk->timer = 9;
        wk->rot[2] = 0;
        return;
    case SG_STRETCH:
        ef_char_move(wk);
        wk->scale[0] -= 0.109000005f;
        wk->scale[1] += 0.43600002f;
        if (--wk->timer) {
            wk->disp_on = wk->timer & 1;
            return;
        }
        wk->routine_no[0] = SG_BLINK;
        wk->timer = 10;
        return;
    default:
        ef_char_move(wk);
        wk->timer--;
        wk->disp_on = wk->timer & 1;
        if (wk->timer <= 0) chr_obj_end(wk);
        return;
    }
}
static void sign_init(Work* wk)
{
    pls17_look(wk);
    wk->routine_no[0] = SG_GROW;
    wk->prio_bucket = 7;
    if (wk->param3 == PLS17_04_SIGN) wk->pos[0] -= chr_obj_fwd(wk, 60.0f);
    wk->pos[1] += 160.0f;
    ef_char_set(wk, PL17_SET_EF, PL17_EF_SIGN);
    wk->timer = 10;
    wk->scale[0] = wk->scale[1] = 0.0f;
    wk->trnsl = 1.0f;
    pl_voice_req(wk->owner, 30);
    sign_step(wk);
}
static void sign_main(Work* wk)
{
    if (wk->routine_no[0] == SG_INIT)
        sign_init(wk);
    else
        sign_step(wk);
    if (!chr_obj_ended(wk)) chr_owner_ck(wk, OWNER_CHAR);
}

/* ---- the closing effects
   ------------------------------------------------------------------------- They make no owner
   check: what they write of the owner goes through its local area only while it is still this
   character. */
static void close_move(Work* wk)
{
    wk->trnsl = wk->trnsl > 0.009523809f ? wk->trnsl - 0.009523809f : 0.0f;
    if (Local* l = own(wk)) l->flip_lock = 2;
    if (ef_char_move(wk) & 0x80) {
        wk->trnsl = 0.0f;
        chr_obj_end(wk);
        return;
    }
    if (wk->param3 == PLS17_04_CLOSE && wk->frame.flag == 2) {
        wk->frame.flag = 0;
        pl_voice_req(wk, 31);
    }
}
static void close_init(Work* wk)
{
    const f32 at[3] = {wk->spd[0], wk->spd[1], wk->spd[2]};
    const s8 bucket = static_cast<s8>(wk->timer2);
    chr_obj_init(wk);
    wk->pos[0] = at[0];
    wk->pos[1] = at[1];
    wk->pos[2] = at[2];
    chr_speeds_clr(wk);
    wk->prio_bucket = bucket;
    wk->sort_key = 1;
    ef_char_set(wk, PL17_SET_EF, wk->param3 == PLS17_04_CLOSE ? PL17_EF_CLOSE : PL17_EF_CLOSE_MISS);
    wk->trnsl = 0.7f;
    if (Local* l = own(wk)) l->flip_lock = 2;
    close_move(wk);
}

void pls17_04_main(Work* wk)
{
    switch (wk->param3) {
    case PLS17_04_GATE:
        if (wk->routine_no[0] == 0)
            gate_init(wk);
        else
            gate_move(wk);
        return;
    case PLS17_04_SIGN:
    case PLS17_04_APPEAR:
        sign_main(wk);
        return;
    case PLS17_04_CLOSE:
    case PLS17_04_CLOSE_MISS:
        if (wk->routine_no[0] == 0)
            close_init(wk);
        else
            close_move(wk);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl17 */
} /* namespace GAME_NS */
