/* Character 0x35's entrance after-images: one at the floor under the rising fighter, which
   makes two more on its action flags; all go a little after the landing. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl35 {
/* kind0 is param, kind1 param2. */
static Work* after_set(Work* owner, u8 kind0, u8 kind1, const f32* pos)
{
    Work* wk = chr_obj_set(owner, nullptr, 3, 0, pls35_01_main, OBJ_AFTER, kind0);
    if (!wk) return nullptr;
    wk->param2 = kind1;
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
    return wk;
}

Work* pls35_01_set(PlayerWork* p)
{
    return after_set(p, 0, 0, p->pos);
}

// Both images carry param2 1, but only the one with param 0 can clone itself later in
// pls35_01_move.
void pls35_01_set2(PlayerWork* p)
{
    after_set(p, 0, 1, p->pos);
    after_set(p, 1, 1, p->pos);
}

static void pls35_01_clone(Work* wk, u8 variant)
{
    // The clone's owner is the fighter, not the calling image, so it watches the same landing
    // byte; pls35_01_init then takes its height from the fighter's floor.
    after_set(wk->owner, variant, wk->param2, wk->pos);
}

static void pls35_01_init(Work* wk)
{
    static const u8 time_tbl[3] = {16, 4, 4};
    static const s8 prio_tbl[3] = {13, 11, 9};
    static const u8 anim_tbl[3] = {PL35_AP_AFTER0, PL35_AP_AFTER1, PL35_AP_AFTER2};
    const PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    if (o) wk->pos[1] = o->floor_y;
    wk->scale[0] = wk->scale[1] = 1.2f;
    const u32 k = wk->param;
    // Only loaded here: the count stands still until the landing, after which param 0 lasts 16
    // counts and params 1 and 2 last 4.
    wk->timer = CHR_ROW(time_tbl, k);
    wk->prio_bucket = CHR_ROW(prio_tbl, k);
    pl_char_set(wk, PL35_SET_APPEAR, CHR_ROW(anim_tbl, k));
}

static void pls35_01_wait(Work* wk)
{
    pl_char_move(wk);
    if (--wk->timer <= 0) chr_obj_end(wk);
}

static void pls35_01_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    pl_char_move(wk);
    // The copies carry param 1 and 2, so they fail this test and cannot multiply in turn.
    if (wk->param == 0 && chr_sig(wk)) {
        pls35_01_clone(wk, 1);
        pls35_01_clone(wk, 2);
    }
    const u8* landed = chr_owner_local(wk, 7);
    if (landed && *landed) {
        wk->routine_no[0]++;
        // The first count falls on the landing frame itself, so a timer of 4 ends the image on the
        // third frame after it.
        pls35_01_wait(wk);
    }
}
static WorkFn* const pls35_01_jmp[] = {pls35_01_init, pls35_01_move, pls35_01_wait};

void pls35_01_main(Work* wk)
{
    CHR_PICK(pls35_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl35 */
} /* namespace GAME_NS */
