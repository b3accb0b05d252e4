/* Command input: no command fires yet. */
#include "game/pl_com.h"

namespace GAME_NS {
s32 com_nml_ck(PlayerWork*, const u8*, ComState*)
{
    return 0;
}
s32 com_tame_ck(PlayerWork*, const u8*, ComState*)
{
    return 0;
}
s32 com_renda_ck(PlayerWork*, const u8*, ComState*)
{
    return 0;
}
s32 com_rot_ck(PlayerWork*, const u8*, ComState*)
{
    return 0;
}
s32 com_seq_ck(PlayerWork*, const u8*, ComState*)
{
    return 0;
}
s32 com_hold_ck(PlayerWork*, const u8*, ComState*)
{
    return 0;
}
void com_sw_set(PlayerWork*, ComState*) {}
s32 pl_dash_ck(PlayerWork*)
{
    return 0;
}
s32 pl_sjump_ck(PlayerWork*)
{
    return 0;
}
} /* namespace GAME_NS */
