/* Character 0x38: the moves whose cabinet form differs. A delayed hyper starts heavy,
   whatever buttons its command was given; the kick throw's thrower adds hits by rapid presses
   only in the first 120 frames of its hold. */
#include "game/chars/common/chr_cmd.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl38.h"
#include "game/chars/g32/pl38_hold.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/pl_guard.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl38 {
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_sword, ST_SWORD, SP_SWORD, SP_SWORD, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_storm, ST_STORM, SP_STORM, SP_STORM, ACT_HYPER, 1, 0, nullptr},
};

PlayerWork* pl38_delay_ck(PlayerWork* p)
{
    PlayerWork* r = chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
    if (r) p->sw_lv = 1;
    return r;
}

void nml_k_catch_mash_set(PlayerWork* p)
{
    p->timer = 8;
    p->timer2 = 120;
}

/* The presses of the thrower add hits while the window runs; its close takes the hits that
   are left. */
static void mash_step(PlayerWork* p)
{
    if (p->timer2 > 0 && --p->timer2 == 0) p->timer = 0;
    if (catch_renda_ck(p) && p->timer2) p->timer++;
}

void nml_k_catch_hold(PlayerWork* p, PlayerWork* v)
{
    mash_step(p);
    if (hold_renda_ck(v)) p->timer = 0;
    pl_char_move(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        vital_add_dmg2(v, -1);
        if (--p->timer <= 0) {
            p->routine_no[2]++;
            scr_excep_set(p, 0, 0);
            chr_arm(p, PL38_ATCK_KICK_END);
            pl_char_set(p, PL38_SET_THROW, PL38_TH_KICK_END);
            pl_color_set(p, 0);
            return;
        }
    }
    const u8 f = p->frame.flag;
    if (!f) return;
    p->frame.flag = 0;
    if (f == 4)
        pl_color_set(p, 0);
    else
        ef_color_set(p, 0, 4, 1);
}
} /* namespace pl38 */
} /* namespace GAME_NS */
