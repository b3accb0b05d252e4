/* The screen loads' dispatcher: TexLoad (n) runs screen n's read and set-up steps, which
   each build's tex_load gives; the screens whose two steps both builds call alike are
   here. */
#include "game/tex_load.h"

namespace GAME_NS {
void tex_dummy_0() {}

static void tex_load_05()
{
    tex_load_select();
    tex_set_select();
}

static void tex_load_09()
{
    tex_load_staff();
    tex_set_staff();
}

static void tex_load_10()
{
    tex_load_ranking();
    tex_set_ranking();
}

static void tex_load_14()
{
    tex_load_0e();
    tex_set_0e();
}

static void (*const tex_load_jmp[])() = {
    tex_dummy_0, /* 0 */
    tex_load_01, /* 1 fight stage */
    tex_load_02, /* 2 fight effects */
    tex_dummy_0, /* 3 */
    tex_load_04, /* 4 fight HUD */
    tex_load_05, /* 5 select */
    tex_load_06, /* 6 team presentation */
    tex_dummy_0, /* 7 */
    tex_load_08, /* 8 the DM04 screens */
    tex_load_09, /* 9 staff credits */
    tex_load_10, /* 10 ranking */
    tex_load_11, /* 11 DM07 */
    tex_load_12, /* 12 DM08 */
    tex_load_13, /* 13 DM09 */
    tex_load_14, /* 14 the region's screen */
    tex_load_15, /* 15 DM0B */
};

void TexLoad(s32 n)
{
    if (n >= 0 && n < (s32)(sizeof tex_load_jmp / sizeof tex_load_jmp[0]))
        tex_load_jmp[n]();
    else
        tex_load_more(n);
}
} /* namespace GAME_NS */
