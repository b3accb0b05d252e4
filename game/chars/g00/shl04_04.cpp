/* The curse form: while the engine keeps a player in its curse, the player is hidden and this
   object draws it as a figure of the cursing character, from that character's set 23 by the
   curse's phase, and walks it. Dust rises where it starts and where it ends. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/ef_dust.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/shadow.h"
#include "game/sound.h"

#include <string.h>

namespace GAME_NS {
namespace pl04 {
/* The animation of set 23 by the victim's curse phase 0-7. */
static const u8 shl04_04_char_tbl[8] = {4, 0, 1, 2, 5, 4, 7, 0};
enum { CURSE_KIND = 20, CURSE_ATCK = 4, CURSE_WALK = 6, CURSE_ATCK_AIR_NO = 6, NO_PHASE = 255 };

/* The object's own words after the kit's. */
struct CurseWords {        /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ ChrLink link;  /* the cursing player */
};
static_assert(sizeof(CurseWords) == 12);
static CurseWords* words(Work* wk)
{
    return chr_lw<CurseWords>(wk);
}

static void shl04_04_init(Work* wk);
static void shl04_04_move(Work* wk);
static void (*const shl04_04_jmp[])(Work*) = {
    shl04_04_init, /* 0 */
    shl04_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl04_04_main(Work* wk)
{
    CHR_PICK(shl04_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static Work* curse_dust(PlayerWork* v)
{
    dust_set(v, 0, 0, 2.0f, 2.0f);
    dust_set(v, 16, 0, 2.0f, 2.0f);
    return dust_set(v, 240, 0, 2.0f, 2.0f);
}

/* Drawn from the cursing player's data when it is still there, else from the victim's. */
static void shl04_04_init(Work* wk)
{
    chr_obj_init(wk);
    if (const Work* l = chr_link_get(&words(wk)->link))
        memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
               reinterpret_cast<const u8*>(l) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->hit_class[0] = wk->hit_class[1] = 0;
    pl_char_set(wk, PL04_SET_CURSE, shl04_04_char_tbl[0]);
    pl_shadow_set(wk);
    wk->routine_no[2] = NO_PHASE;
    shl04_04_move(wk);
}

static void shl04_04_move(Work* wk)
{
    PlayerWork* v = chr_owner(wk);
    if (v->routine_no[1] != 3 || v->dm_kind != CURSE_KIND) {
        wk->routine_no[0]++;
        wk->disp_on = 0;
        curse_dust(v);
        return;
    }
    v->disp_on = 0;
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1];
    wk->pos[2] = v->pos[2];
    wk->facing = v->facing;
    const u8 phase = v->routine_no[2];
    if (phase != wk->routine_no[2]) {
        wk->routine_no[2] = phase;
        u8 no = shl04_04_char_tbl[phase & 7];
        if (phase == CURSE_ATCK) {
            if (v->posture == 2) no = CURSE_ATCK_AIR_NO;
            /* 0x04's voices sound only through 0x04's own pack */
            Work* l = chr_link_get(&words(wk)->link);
            if (l && l->kind == 4) pl04_voice_req(v, l, 47);
        }
        pl_char_set(wk, PL04_SET_CURSE, no);
    } else {
        pl_char_move(wk);
    }
    if (phase == CURSE_WALK && wk->frame.flag == 0) {
        v->spd[0] = chr_fwd(v, v->jump_dir > 0 ? -2.5f : 2.9166665f);
        v->pos[0] += v->spd[0];
    }
}
} /* namespace pl04 */

/* The curse form on a player the engine has just cursed; the cursing player is the one whose
   hit it took. */
Work* shl04_04_set(PlayerWork* v)
{
    if (!v) return nullptr;
    Work* wk = chr_obj_set(v, nullptr, 1, 0, pl04::shl04_04_main, pl04::OBJ_SHL04_04, 0);
    if (!wk) return nullptr;
    const HitWork* h = hit_w(v);
    Work* link = h && h->dm_pl ? static_cast<Work*>(h->dm_pl.get()) : static_cast<Work*>(v->at_pl);
    chr_link_set(&pl04::words(wk)->link, link);
    if (link && link->kind == 4) {
        pl04_voice_req(v, link, 45);
        pl04_voice_req(v, link, 48);
    }
    return pl04::curse_dust(v);
}
} /* namespace GAME_NS */
