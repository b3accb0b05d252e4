/* Character 0x17: the starts of the beams, the rising blade and the dash attack. In the
   cabinet these start without choosing their hit data: the attack armed before stays, and
   the dash attack chooses its own as its dash starts (by the button strength). */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl17 {
void hviper_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    u8 no = PL17_HY_VIPER;
    if (p->posture == 2) {
        no = PL17_HY_VIPER_AIR;
        pl_dir_set(p);
        pl_color_set(p, 0);
        pls17_00_set3(p, 1);
    } else {
        sp_stand_set(p);
        pls17_00_set3(p, 0);
    }
    pl_char_set(p, PL17_SET_HYPER, no);
    chr_delay_freeze(p);
    chr_speeds_clr(p);
    l->hbeam_hit_no = 0;
}

void psimitar_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    sp_gauge_add(p);
    sp_stand_set(p);
    pl_char_set(p, PL17_SET_SPEC, PL17_SP_BLADE);
    pl_voice_req(p, 21);
}

void viper_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    sp_gauge_add(p);
    const u8 sw = chr_sw_lv(p);
    if (p->posture == 2) {
        air_start(p);
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_VIPER_AIR + sw);
        pls17_00_set2(p, 1);
    } else {
        sp_stand_set(p);
        pl_char_set(p, PL17_SET_SPEC, PL17_SP_VIPER + sw);
        pls17_00_set2(p, 0);
    }
}

void crackdown_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    sp_gauge_add(p);
    pl_char_set(p, PL17_SET_SPEC, PL17_SP_CRACK);
    sp_stand_set(p);
    pl_voice_req(p, 3);
}

/* The wind-up: its first layer on flag 3; on flag 4 (or at the animation's end) the dash
   with its hit data. */
void crackdown_move(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    const u8 f = p->frame.flag;
    if (f >= 2 && f <= 4) p->frame.flag = 0;
    if (f == 3) pls17_05_set(p, PLS17_05_START);
    if (f != 4 && !(moved & 0x80)) return;
    p->routine_no[2]++;
    const bool heavy = chr_sw_lv(p) != 0;
    p->timer = heavy ? 12 : 8;
    p->spd[0] = chr_fwd(p, heavy ? 30.0f : 26.666666f);
    chr_arm(p, heavy ? PL17_ATCK_CRACK_H : PL17_ATCK_CRACK_L);
    p->acc[0] = chr_fwd(p, -1.25f);
    pls17_05_set(p, PLS17_05_DASH);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
