/* Character 0x0E's claw trail and ground flash. The trail is three claws over the fighter's
   claw leap, each showing the sprite and offset its step byte names (a step byte outside the
   tables shows nothing that frame); they leave with the leap. The flash plays once where the
   fighter stands. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/pl0e_dat.h"

namespace GAME_NS {
namespace pl0e {
enum { KIND_CLAW = 0, KIND_FLASH = 1, CLAWS = 3, NO_STEP = 0xFF };

/* By the fighter's step byte (& 15), the claw's sprite of set 23. */
static const u8 pls0e_00_char_tbl[6][4] = {
    {0, 0, 0, 0}, {6, 7, 8, 0}, {6, 7, 8, 0}, {0, 1, 2, 0}, {3, 4, 2, 0}, {3, 4, 5, 0},
};
/* By the step byte less 1, the claw's offset in design units (x for facing 0). */
static const s16 pls0e_00_ofs_tbl[5][4][2] = {
    {{-38, 89}, {-4, 64}, {11, 18}, {0, 0}},   {{-30, 84}, {9, 62}, {26, 32}, {0, 0}},
    {{-18, 93}, {26, 84}, {70, 67}, {0, 0}},   {{-40, 96}, {17, 102}, {73, 94}, {0, 0}},
    {{-36, 103}, {6, 132}, {50, 148}, {0, 0}},
};

static void claw_init(Work* wk);
static void claw_move(Work* wk);
static void flash_init(Work* wk);
static void flash_move(Work* wk);
static void (*const claw_jmp[])(Work*) = {claw_init, claw_move, chr_obj_end};
static void (*const flash_jmp[])(Work*) = {flash_init, flash_move, chr_obj_end};

Work* pls0e_00_set(PlayerWork* p, s32 kind, s32 claw)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls0e_00_main, OBJ_PLS0E_00,
                           kind == KIND_FLASH ? KIND_FLASH : KIND_CLAW);
    if (!wk) return nullptr;
    wk->param2 = static_cast<u8>(claw >= 0 && claw < CLAWS ? claw : 0);
    wk->timer = p->anim_set;
    return wk;
}

void pls0e_00_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    if (wk->param == KIND_FLASH)
        CHR_PICK(flash_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else
        CHR_PICK(claw_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void claw_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* o = chr_owner(wk);
    wk->param3 = NO_STEP;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -8;
    if (wk->param2 == 0)
        for (s32 c = 1; c < CLAWS; c++) pls0e_00_set(o, KIND_CLAW, c);
    claw_move(wk);
}

static void claw_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] != 0 || o->act != ACT_SPECIAL || o->sp_no != 0 ||
        o->anim_set != wk->timer) {
        chr_obj_end(wk);
        return;
    }
    if (chr_slow_hold()) return;
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -8;
    const s8 s = static_cast<s8>(o->frame.jump);
    if (s == 0) {
        wk->disp_on = 0;
        return;
    }
    const auto* row = CHR_ROW_OR_NONE(pls0e_00_char_tbl, static_cast<u32>(s & 15));
    const auto* ofs = CHR_ROW_OR_NONE(pls0e_00_ofs_tbl, static_cast<u32>(s - 1));
    if (!row || !ofs) {
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 1;
    if (static_cast<u8>(s) != wk->param3) {
        wk->param3 = static_cast<u8>(s);
        pl_char_set(wk, PL0E_SET_OBJ, (*row)[wk->param2]);
        const s16* d = (*ofs)[wk->param2];
        wk->spd[0] = (o->face ? -d[0] : d[0]) * 1.6666666f;
        wk->spd[1] = d[1] * 2.142857f;
    }
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
    pl_char_move(wk);
}

static void flash_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    pl_char_set(wk, PL0E_SET_OBJ, PL0E_OB_FLASH);
}

static void flash_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl0e */
} /* namespace GAME_NS */
