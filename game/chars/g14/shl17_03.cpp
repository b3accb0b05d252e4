/* Character 0x17's hyper chain: sixteen pieces on the chain beam's curve (shl17_00.cpp) with
   a closer spacing. The head and every third piece strike together in volleys nine frames
   apart, signalled through the owner's word 36; every fifth volley (the owner's word 52
   counting 0-4) strikes with the heavier attack. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/hit.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl17 {
static ChainWords* cw(Work* wk)
{
    return chr_lw<ChainWords>(wk);
}
static Local* own(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}

enum { SHL17_03_NUM = 16 };
static const ChainRow shl17_03_row = {
    35.0f, {0.0f, 50.0f, 100.0f, 150.0f}, {182.0f, 170.0f}, {182.0f, 170.0f}, 160.0f};

Work* shl17_03_set(PlayerWork* p)
{
    return shl17_chain_set(p, SHL17_03_NUM, shl17_03_main, OBJ_SHL17_03);
}

static bool hitting(const Work* wk)
{
    return wk->param3 % 3 == 0;
}
/* A volley's arming: the heavier attack when the owner's count is back at 0. */
static void hit_set(Work* wk)
{
    const Local* l = own(wk);
    chr_arm(wk, (l && l->hbeam_hit_no == 0) ? PL17_ATCK_HCHAIN_5 : PL17_ATCK_HVIPER);
}

static void shl17_03_init(Work* wk)
{
    chr_obj_init(wk);
    const u8 i = wk->param3;
    wk->prio_bucket = 0;
    if (i != 0) wk->sort_key = static_cast<s8>(i);
    wk->acc[0] = wk->acc[1] = 0.0f;
    shl17_chain_place(wk, &shl17_03_row);
    wk->pos[1] = wk->acc[2];
    if (Local* l = own(wk)) l->beam_hit = 0;
    if (hitting(wk)) {
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        hit_set(wk);
        hit_work_set(wk);
    } else {
        wk->hit_class[0] = wk->hit_class[1] = 0;
        chr_arm(wk, 0);
    }
    cw(wk)->rearm = 8;
    if (i == 0) {
        pl_voice_req(wk, 35);
        pl_char_set(wk, PL17_SET_SHOT, PL17_SH_HCHAIN_HEAD);
    } else {
        pl_char_set(wk, PL17_SET_SHOT,
                    i + 1 == SHL17_03_NUM ? PL17_SH_HCHAIN_TAIL : PL17_SH_HCHAIN);
    }
}

/* The head's volley signal: word 36 set for the rest of the frame every ninth frame. */
static void rearm_signal(Work* wk)
{
    Local* l = own(wk);
    if (!l) return;
    if (l->beam_hit) l->beam_hit = 0;
    ChainWords* w = cw(wk);
    if (w->rearm) {
        w->rearm--;
        return;
    }
    w->rearm = 8;
    l->hbeam_hit_no = (l->hbeam_hit_no + 1) % 5;
    l->beam_hit = 1;
}

/* The head re-arms on its signal; a hitting piece strikes, shown or not. */
static void chain_hit(Work* wk, bool)
{
    if (wk->param3 == 0) rearm_signal(wk);
    if (hitting(wk)) {
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        const Local* l = own(wk);
        if (l && l->beam_hit) hit_set(wk);
        hit_work_set(wk);
    }
}

void shl17_03_main(Work* wk)
{
    if (wk->routine_no[0] == 0)
        shl17_03_init(wk);
    else
        shl17_chain_move(wk, &shl17_03_row, nullptr, chain_hit);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
