/* Character 0x14's peach: an item in its owner's hand that, thrown at the owner's flag, heals
   the member of the owner's team it touches by 20 (it is on the other side so that it can
   touch them), and otherwise plays out with the owner's move. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/pl_damage.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl14 {
Work* shl14_03_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl14_03_main, OBJ_SHL14_03, kind);
}

enum { PC_WAIT, PC_HIT, PC_AFTER };

/* Every end restores the owner's palette. */
static void peach_end(Work* wk)
{
    pl_color_set(chr_owner(wk), 0);
    chr_obj_end(wk);
}
static void at_owner(Work* wk, const Work* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
}

static void shl14_03_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = 11;
    if (!chr_obj_same_anim(wk)) {
        peach_end(wk);
        return;
    }
    at_owner(wk, o);
    wk->facing = o->facing;
    wk->side = static_cast<u8>(o->side ^ 1);
    wk->hit_class[0] = 0x66;
    wk->hit_class[1] = 0;
    chr_arm(wk, PL14_ATCK_PEACH);
    wk->disp_on = 0;
    pl_char_set(wk, PL14_SET_SPEC, PL14_SP_PEACH_SHOT);
    ef_color_set(wk, 2, 2, 2);
}

static void shl14_03_wait(Work* wk, PlayerWork* o)
{
    if (!chr_sig(o)) return;
    wk->routine_no[1]++;
    wk->disp_on = 1;
    at_owner(wk, o);
}
static void shl14_03_hit(Work* wk, PlayerWork* o)
{
    at_owner(wk, o);
    if (wk->hit_flag) {
        peach_end(wk);
        HitWork* h = hit_w(wk);
        if (PlayerWork* t = h ? chr_fighter(h->hit_wk) : nullptr) {
            vital_add_dmg(t, 20);
            puff_ef_set(t, 4);
            pl_voice_req(wk, 31);
        }
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
    if (o->frame.flag) wk->routine_no[1]++;
}
static void shl14_03_after(Work* wk, PlayerWork* o)
{
    if (pl_char_move(wk) & 0x80) {
        peach_end(wk);
        return;
    }
    at_owner(wk, o);
}
typedef void PeachFn(Work* wk, PlayerWork* o);
static PeachFn* const shl14_03_move_jmp[3] = {shl14_03_wait, shl14_03_hit, shl14_03_after};

static void shl14_03_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (o->anim_set != chr_lw<ChrObjWords>(wk)->set) {
        peach_end(wk);
        return;
    }
    CHR_PICK(shl14_03_move_jmp, wk->routine_no[1], shl14_03_after)(wk, o);
}
static void shl14_03_end(Work* wk)
{
    peach_end(wk);
}
static WorkFn* const shl14_03_jmp[4] = {shl14_03_init, shl14_03_move, shl14_03_end, shl14_03_end};

void shl14_03_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl14_03_jmp, wk->routine_no[0], shl14_03_end)(wk);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
