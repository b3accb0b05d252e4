/* Character 0x35's throw effects: the punch throw's grab, the kick throw's grab and release,
   the air throw's release, each drawn over the thrower while its throw plays. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl35 {
// Places a throw effect at the thrower's position, then steps it through set-up and a per-kind
// move until it ends itself. Kinds 0, 2 and 3 stay where they were set up, while kind 1 is moved
// to the owner each frame. A null return means no object was made.
Work* pls35_00_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls35_00_main, OBJ_THROW, static_cast<u8>(kind));
    if (!wk) return nullptr;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    return wk;
}

static void pls35_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    switch (wk->param) {
    case 0:
        pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_GRAB_P);
        return;
    case 1:
        wk->param3 = 0;
        pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_GRAB_K);
        return;
    case 2:
        // The offset adds to the position copied at creation: 142 design units forward (142 * 5/3
        // = 236.67) and 75 up (75 * 15/7 = 160.71).
        wk->pos[0] += chr_obj_fwd(wk, 236.666656f);
        wk->pos[1] += 160.714279f;
        pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_RELEASE);
        return;
    case 3:
        // 97 design units forward and 98 up, by the same scales.
        wk->pos[0] += chr_obj_fwd(wk, 161.666656f);
        wk->pos[1] += 210.0f;
        pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_RELEASE);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}

static void pls35_00_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = wk->owner;
    switch (wk->param) {
    case 0:
        pl_char_move(wk);
        if (!chr_obj_same_anim(wk)) chr_obj_end(wk);
        return;
    case 1:
        // The animation isn't advanced here; the effect lasts only while the owner's frame has a
        // nonzero flag.
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        if (!o->frame.flag) chr_obj_end(wk);
        return;
    default:
        // Kinds 2 and 3 run in two steps: the release plays while the owner's animation lasts,
        // then the closing animation runs to its own end (bit 0x80), whatever the owner plays by
        // then.
        if (wk->routine_no[1] == 0) {
            if (chr_obj_same_anim(wk)) {
                pl_char_move(wk);
                return;
            }
            wk->routine_no[1] = 1;
            pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_RELEASE_END);
            return;
        }
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}
static WorkFn* const pls35_00_jmp[] = {pls35_00_init, pls35_00_move};

void pls35_00_main(Work* wk)
{
    CHR_PICK(pls35_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl35 */
} /* namespace GAME_NS */
