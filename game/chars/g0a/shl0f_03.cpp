/* Character 0x0F's plasma: the flash that stays at its offset from the owner while the
   owner's animation plays, and the fast hidden shot that strikes while it does. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0f {
// Runs two kinds of record through one main, split by param and then by routine_no[0]. The flash
// is shown but never calls hit_work_set; the shot does the striking with its display off. They
// share no state: each reads its own tables by param2 and ends by its own tests, so either can
// outlast the other.
enum { PH_INIT, PH_MOVE };

/* By argument (0 ground, 1 air): the flash's offset and animation, the shot's offset and
   direction. */
static const s16 shl0f_03_spd[2][2] = {{-31, 85}, {-21, 44}};
static const u8 shl0f_03_char[2] = {PL0F_SH_FLASH, PL0F_SH_FLASH_AIR};
static const s16 shl0f_03_ofs[2][2] = {{-52, 87}, {-25, 48}};
static const u8 shl0f_03_dir[2] = {24, 19};

/* The flash's offset from the owner. */
struct FlashWords {
    // The kit's words come first, so that ofs lies past them in the record's local area.
    ChrObjWords kit;
    f32 ofs[2];
};

Work* shl0f_03_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0f_03_main, OBJ_SHL0F_A, kind);
    if (!wk) return nullptr;
    wk->param2 = arg;
    return wk;
}

static void flash_move(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_NO)) return;
    const FlashWords* w = chr_lw<FlashWords>(wk);
    // The stored offset is added as it is, so the flash follows the owner's x and y but keeps its
    // side if the owner turns round.
    wk->pos[0] = o->pos[0] + w->ofs[0];
    wk->pos[1] = o->pos[1] + w->ofs[1];
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void flash_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const u32 a = wk->param2;
    const s16* s = CHR_ROW(shl0f_03_spd, a);
    FlashWords* w = chr_lw<FlashWords>(wk);
    shot_place(wk, o, s[0], s[1]);
    // Measured back from where shot_place put the flash, not copied from the row, because
    // flash_move adds it straight to the owner's position without another shot_place.
    w->ofs[0] = wk->pos[0] - o->pos[0];
    w->ofs[1] = wk->pos[1] - o->pos[1];
    wk->sort_key = -1;
    pl_char_set(wk, PL0F_SET_SHOT, CHR_ROW(shl0f_03_char, a));
}

static void shot_move(Work* wk, PlayerWork* o)
{
    if (chr_owner_ck(wk, OWNER_NO)) return;
    if (wk->hit_flag || wk->struck || !scr_in_ck(wk) || wk->pos[1] < o->floor_y) {
        chr_obj_end(wk);
        return;
    }
    dir_spd_move(wk, 1600);
    hit_work_set(wk);
}
static void shot_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const u32 a = wk->param2;
    const s16* s = CHR_ROW(shl0f_03_ofs, a);
    wk->disp_on = 0;
    shot_place(wk, o, s[0], s[1]);
    wk->spd[0] = wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->dir = shot_dir(o, CHR_ROW(shl0f_03_dir, a));
    // The level is added to the base, so the attacks that follow each base must be numbered by
    // level: level 1 takes base + 1. Any argument but 0 takes the air base.
    const u8 base = a ? PL0F_ATCK_PLASMA_AIR : PL0F_ATCK_PLASMA;
    chr_arm(wk, static_cast<u8>(base + chr_sw_lv(wk)));
    wk->hit_class[0] = wk->hit_class[1] = 66;
    // shot_move has no pl_char_move, so the shot does not step through this animation as it flies.
    pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_PLASMA);
}

void shl0f_03_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > PH_MOVE || wk->param > SHL0F_03_SHOT) {
        chr_obj_end(wk);
        return;
    }
    const bool init = wk->routine_no[0] == PH_INIT;
    if (wk->param == SHL0F_03_FLASH)
        init ? flash_init(wk, o) : flash_move(wk, o);
    else
        init ? shot_init(wk, o) : shot_move(wk, o);
}
} /* namespace pl0f */
} /* namespace GAME_NS */
