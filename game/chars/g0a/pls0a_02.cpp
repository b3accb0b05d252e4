/* Character 0x0A's after-images of the drain and the diving kick: a hidden generator that
   makes an image of the fighter every 4 frames while the fighter's drain_fx stays above 0
   (kind 1, the dive, stops making them once the fighter lands), and the images, each a copy
   of the fighter's look where it stood, that fade over 23 frames. Neither ages during the
   fighter's hit-stop. Each holds a link to its parent (the generator's is the fighter, an
   image's its generator) and ends once the link fails, the fighter's routine byte 1 moves on
   or drain_fx runs out. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0a.h"

namespace GAME_NS {
namespace pl0a {
struct ImageWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink parent;
    /*0xC*/ u16 cnt; /* the generator's phase counter, an image's life */
    /*0xE*/ u16 pad;
};
static_assert(sizeof(ImageWords) == 16 && offsetof(ImageWords, parent) == 4 &&
              offsetof(ImageWords, cnt) == 12);
enum { GEN = 0, IMAGE = 1, IMAGE_LIFE = 23, GEN_STEP = 0x4000 };

static void pls0a_02_init(Work* wk);
static void pls0a_02_move(Work* wk);
static void (*const pls0a_02_jmp[])(Work*) = {
    pls0a_02_init, /* 0 */
    pls0a_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls0a_02_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls0a_02_main, OBJ_PLS0A_02, GEN);
    if (!wk) return nullptr;
    wk->param2 = static_cast<u8>(kind ? IMAGE_DIVE : IMAGE_DRAIN);
    chr_link_set(&chr_lw<ImageWords>(wk)->parent, p);
    return wk;
}

Work* pls0a_02_set2(Work* gen, Work* owner)
{
    Work* wk = chr_obj_set(owner, gen, 3, 2, pls0a_02_main, OBJ_PLS0A_02, IMAGE);
    if (!wk) return nullptr;
    chr_link_set(&chr_lw<ImageWords>(wk)->parent, gen);
    return wk;
}

void pls0a_02_main(Work* wk)
{
    CHR_PICK(pls0a_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls0a_02_init(Work* wk)
{
    ImageWords* w = chr_lw<ImageWords>(wk);
    const Work* o = wk->owner;
    if (wk->param == GEN) {
        wk->routine_no[0]++;
        wk->disp_on = 0;
        w->cnt = 0;
        pls0a_02_move(wk);
        return;
    }
    chr_obj_init(wk);
    wk->sort_key = 1;
    wk->pal_no = static_cast<s16>(wk->pal_no + 4);
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    w->cnt = IMAGE_LIFE;
    const s32 n = o->frame.hold[1];
    if (n > PL0A_EF_OVL_LAST) ef_char_set(wk, PL0A_SET_IMAGE, static_cast<u32>(n & 0x0F));
}

/* Whether the object goes on: its parent there, the fighter still in its move with the
   images kept alive. */
static bool alive(Work* wk)
{
    if (!chr_link_get(&chr_lw<ImageWords>(wk)->parent)) return false;
    PlayerWork* o = chr_owner(wk);
    return o && o->routine_no[1] == 0 && local(o)->drain_fx > 0;
}

static void gen_move(Work* wk, PlayerWork* o)
{
    ImageWords* w = chr_lw<ImageWords>(wk);
    if (o->catch_cnt) return;
    if (wk->param2 == IMAGE_DIVE && o->posture != 2) {
        wk->param2 = IMAGE_DRAIN;
        w->cnt = static_cast<u16>(w->cnt + 1);
    }
    w->cnt = static_cast<u16>(w->cnt + GEN_STEP);
    if (w->cnt == 0) pls0a_02_set2(wk, o);
}

static void image_move(Work* wk, PlayerWork* o)
{
    ImageWords* w = chr_lw<ImageWords>(wk);
    if (o->catch_cnt) return;
    if (--w->cnt == 0) {
        chr_obj_end(wk);
        return;
    }
    if (w->cnt < 16) wk->pal_no = static_cast<s16>(o->pal_no + 5);
    if (w->cnt < 6) wk->disp_on ^= 1;
}

static void pls0a_02_move(Work* wk)
{
    if (!alive(wk)) {
        chr_obj_end(wk);
        return;
    }
    PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = o->prio_bucket;
    if (wk->param == GEN)
        gen_move(wk, o);
    else
        image_move(wk, o);
}
} /* namespace pl0a */
} /* namespace GAME_NS */
