/* Character 0x1C's charged buster shot, standing, crouching or in the air: it takes as many
   contacts as the charge level it was fired with and re-arms after each. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl1c {
constexpr s32 FX = 65536;
static const ShotRow shl1c_01_data[3] = {
    {-6 * FX, 0, -24, 46, PL1C_SH_CHARGED, PL1C_ATCK_BUSTER, {}},     /* 0 standing */
    {-6 * FX, 0, -24, 34, PL1C_SH_CHARGED, PL1C_ATCK_BUSTER, {}},     /* 1 crouching */
    {-6 * FX, 0, -29, 68, PL1C_SH_CHARGED, PL1C_ATCK_BUSTER_AIR, {}}, /* 2 air */
};

/* The shot's own words: the contacts it may still take. */
struct ChargedWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 left;
};
static_assert(sizeof(ChargedWords) == 8);
static ChargedWords* cw(Work* wk)
{
    return chr_lw<ChargedWords>(wk);
}

Work* shl1c_01_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1c_01_main, OBJ_SHL1C_01, kind);
    if (wk) cw(wk)->left = local(p)->charge;
    return wk;
}

/* The charged shot's contacts: a clean or guarded hit takes one, a strike of an opposing
   attack one too, or three for an attack whose record marks it (bit 0x20 of its guard byte).
   At 0 or below it is spent; else it arms again, the attack one higher but on every fourth
   arming. */
static void rearm(Work* wk, const ShotRow* r)
{
    chr_arm(wk, static_cast<u8>(r->atck + ((wk->timer & 3) ? 1 : 0)));
    wk->timer = static_cast<s16>(wk->timer + 1);
}
static bool contact(Work* wk, s32 cost)
{
    ChargedWords* w = cw(wk);
    w->left -= cost;
    return w->left <= 0;
}

void shl1c_01_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    const ShotRow* r = &CHR_ROW(shl1c_01_data, wk->param);
    if (wk->routine_no[0] == 0) {
        shl1c_00_init(wk, r, 38);
        wk->timer = static_cast<s16>(0xFFFF);
    } else if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    if (wk->routine_no[1] != 0) {
        shl1c_00_hit(wk);
        return;
    }
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    bool gone = false;
    if (wk->hit_flag) {
        gone = contact(wk, 1);
        if (!gone) rearm(wk, r);
    } else if (wk->struck) {
        const AttackRecord* a = reinterpret_cast<const AttackRecord*>(wk->atck_rec.get());
        gone = contact(wk, a && (a->guard & 0x20) ? 3 : 1);
        if (!gone) rearm(wk, r);
    }
    if (gone) {
        shl1c_00_spent(wk, PL1C_SH_SPENT);
        return;
    }
    shl1c_00_fly(wk);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
