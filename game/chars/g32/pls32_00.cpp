/* Character 0x32's effect (list 3), one routine with six kinds: the idle sparkle, the
   standing heavy punch's flash, the two glows of each slam that pulse faster as its mash level
   rises, and the kick throw's layer that draws the frame its owner's frames name. Each follows
   its owner and ends with the owner's animation (the idle sparkle with the stance, or its own
   animation's end). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl32.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/system.h"

#include <cstddef>

namespace GAME_NS {
namespace pl32 {
/* The idle sparkle's offsets from the owner (design units, facing -x) and its animations. */
static const s8 pls32_00_ofs_tbl[4][2] = {{-15, 111}, {-36, 54}, {25, 89}, {8, 49}};
static const u8 pls32_00_anim_tbl[8] = {1, 2, 3, 4, 5, 6, 1, 2};
/* The slam glows' frames between steps by the owner's mash level. */
static const u8 pls32_00_wait_tbl[8] = {1, 1, 1, 1, 0, 0, 0, 0};
enum { GLOW_FRAMES = 6 };

/* The effect's own words: the kit's, the glow's frame and wait. */
struct EfWords { /* 8 bytes */
    /*0x00*/ ChrObjWords k;
    /*0x04*/ u8 frame;
    /*0x05*/ u8 wait;
    /*0x06*/ u8 pad[2];
};
static_assert(sizeof(EfWords) == 8);
static EfWords* words(Work* wk)
{
    return chr_lw<EfWords>(wk);
}

Work* pls32_00_set(PlayerWork* p, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls32_00_main, OBJ_EFFECT, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    return wk;
}

/* The offset kept in the speeds, added to the owner's place. */
static void follow(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
}
static void end_at(Work* wk, u8 moved)
{
    if (moved & 0x80) chr_obj_end(wk);
}

/* ---- kind 0: the idle sparkle -----------------------------------------------------------------
 */
static void idle_init(Work* wk)
{
    const s8* d = pls32_00_ofs_tbl[Rnd() & 3];
    const f32 x = static_cast<f32>(static_cast<s32>(static_cast<f32>(d[0]) * (5.0f / 3.0f)));
    wk->spd[0] = wk->facing ? -x : x;
    wk->spd[1] = static_cast<f32>(d[1]) * (15.0f / 7.0f);
    wk->sort_key = -1;
    ef_char_set(wk, PL32_SET_EF, pls32_00_anim_tbl[Rnd() & 7]);
    follow(wk);
}
static void idle_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->owner->anim_set != 0) {
        chr_obj_end(wk);
        return;
    }
    follow(wk);
    end_at(wk, ef_char_move(wk));
}

/* ---- kind 1: the heavy punch's flash ------------------------------------------------------------
 */
static void punch_init(Work* wk)
{
    wk->spd[0] = wk->facing ? 256.66666f : -256.66666f;
    wk->spd[1] = 154.28571f;
    wk->sort_key = -1;
    ef_char_set(wk, PL32_SET_EF, PL32_EF_PUNCH);
    follow(wk);
}
static void punch_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    follow(wk);
    end_at(wk, ef_char_move(wk));
}

/* ---- kinds 2 and 3: the slam glows
   --------------------------------------------------------------- Two of them, drawn widened,
   stepping their six frames round at the pace of the owner's mash level; hidden during the grab's
   hit pause. */
static void glow_init(Work* wk)
{
    EfWords* w = words(wk);
    wk->scale[0] = 1.5f;
    wk->scale[1] = 0.5f;
    wk->spd[0] = 0.0f;
    if (wk->param == EF_MASH_AIR) {
        wk->spd[1] = 229.28571f;
        wk->rot[2] = 0xA00;
    } else {
        wk->spd[1] = 188.57143f;
    }
    w->frame = 0;
    w->wait = 3;
    chr_ef_char_set2(wk, PL32_SET_EF, PL32_EF_GLOW + (wk->param2 ? 1 : 0), 0);
    follow(wk);
}
static void glow_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    EfWords* w = words(wk);
    const u8* lv = chr_owner_local(wk, offsetof(Local, mash_lv));
    follow(wk);
    if (w->wait) {
        w->wait--;
    } else {
        w->frame = static_cast<u8>((w->frame + 1) % GLOW_FRAMES);
        chr_ef_char_set2(wk, PL32_SET_EF, PL32_EF_GLOW + (wk->param2 ? 1 : 0), w->frame);
        w->wait = CHR_ROW(pls32_00_wait_tbl, lv ? *lv : 0);
    }
    wk->prio_bucket = wk->param2 ? 7 : 0;
    wk->disp_on = wk->owner->catch_cnt ? 0 : 1;
}

/* ---- kind 4: the kick throw's layer
   ---------------------------------------------------------------- Shown at frame t - 16 of its
   animation while the owner's frame names t in its step byte; a t below 16 names no frame of it and
   draws its first. */
static void nml_k_init(Work* wk)
{
    wk->disp_on = 0;
    wk->sort_key = 1;
    pl_char_set(wk, PL32_SET_THROW, PL32_TH_K_LAYER);
    chr_obj_follow(wk);
}
static void nml_k_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    chr_obj_follow(wk);
    const u8 t = wk->owner->frame.jump;
    if (!t) {
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 1;
    chr_char_set2(wk, PL32_SET_THROW, PL32_TH_K_LAYER, static_cast<u32>(t) - 16u);
}

/* ---- kind 5: no move makes it; one that does sees it end at once
 * ------------------------------------ */
static void quake_init(Work* wk)
{
    wk->disp_on = 0;
}
static void quake_move(Work* wk)
{
    chr_obj_end(wk);
}

typedef void EfFn(Work* wk);
static EfFn* const init_jmp[EF_KINDS] = {idle_init, punch_init, glow_init,
                                         glow_init, nml_k_init, quake_init};
static EfFn* const move_jmp[EF_KINDS] = {idle_move, punch_move, glow_move,
                                         glow_move, nml_k_move, quake_move};

static void pls32_00_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK(init_jmp, wk->param, quake_init)(wk);
}
static void pls32_00_move(Work* wk)
{
    CHR_PICK(move_jmp, wk->param, quake_move)(wk);
}
static void (*const pls32_00_jmp[])(Work*) = {
    pls32_00_init, /* 0 */
    pls32_00_move, /* 1 */
    chr_obj_end,   /* 2 pls32_00_next */
    chr_obj_free,  /* 3 pls32_00_free */
};

void pls32_00_main(Work* wk)
{
    CHR_PICK(pls32_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl32 */
} /* namespace GAME_NS */
