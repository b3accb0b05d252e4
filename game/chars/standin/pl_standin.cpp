/* The stand-in character: the engine's neutral routines in one handler table. It enters
   and poses at once, reads its 13 commands every frame, attacks with the animations of the
   character it plays and returns to neutral when they end; it throws nothing. */
#include "game/chars/standin/pl_standin.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"

namespace GAME_NS {
enum : u16 {
    D = 0x1000, /* down */
    U = 0x2000, /* up */
    F = 0x0800, /* forward, in the mirrored words */
    B = 0x0400, /* back */
    P = 0x0300, /* either punch */
    K = 0x0060, /* either kick */
};

/* Command definitions: u16 step count, u16 flags, the move number in the low byte of the
   third word, a zero word, then the codes. */
static const u16 com_qcf_p[] = {3, 0, 0, 0, D, D | F, F, P};
static const u16 com_qcb_p[] = {3, 0, 1, 0, D, D | B, B, P};
static const u16 com_dp_p[] = {3, 0, 2, 0, F, D, D | F, P};
static const u16 com_qcf_k[] = {3, 0, 3, 0, D, D | F, F, K};
static const u16 com_qcb_k[] = {3, 0, 4, 0, D, D | B, B, K};
static const u16 com_hcb_p[] = {5, 0, 5, 0, F, D | F, D, D | B, B, P};
static const u16 com_tame_p[] = {45, 0, 6, 0, B, F, P};
static const u16 com_tame_k[] = {45, 0, 7, 0, D, U, K};
static const u16 com_renda_p[] = {5, 8, 8, 0, P};
static const u16 com_rot_p[] = {8, 0, 9, 0, P};
static const u16 com_seq_k[] = {3, 0, 10, 0, 0x0200, 0x0040, 0x0100, 0x0020};
static const u16 com_hold_p[] = {30, 0, 11, 0, 0x0200};
static const u16 com_hyper_p[] = {3, 0x8000, 12, 0, D, D | F, F, P};

typedef s32 ComCkFn(PlayerWork* p, const u8* com, ComState* st);
static ComCkFn* const standin_com_ck_tbl[STANDIN_COMS] = {
    com_nml_ck,  com_nml_ck,   com_nml_ck, com_nml_ck, com_nml_ck,  com_nml_ck, com_tame_ck,
    com_tame_ck, com_renda_ck, com_rot_ck, com_seq_ck, com_hold_ck, com_nml_ck,
};
#define COM(c) reinterpret_cast<const u8*>(c)
const u8* const standin_com_tbl[STANDIN_COMS] = {
    COM(com_qcf_p), COM(com_qcb_p),  COM(com_dp_p),    COM(com_qcf_k),   COM(com_qcb_k),
    COM(com_hcb_p), COM(com_tame_p), COM(com_tame_k),  COM(com_renda_p), COM(com_rot_p),
    COM(com_seq_k), COM(com_hold_p), COM(com_hyper_p),
};
#undef COM

static void neutral_ret(PlayerWork* p)
{
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}

s32 standin_main(PlayerWork*)
{
    return 0;
}

/* Every recogniser sees every frame's input; the first command that fired starts its
   move. When none fired, the engine's dash and super-jump inputs end the chain, as in
   every character: the dash's answer is not used, the super jump's is the chain's. */
s32 standin_com_ck(PlayerWork* p)
{
    s32 fired = -1;
    for (s32 i = 0; i < STANDIN_COMS; i++)
        if (standin_com_ck_tbl[i](p, standin_com_tbl[i], &p->com_st[i]) && fired < 0) fired = i;
    if (fired < 0) {
        pl_dash_ck(p);
        return pl_sjump_ck(p);
    }
    if (p->act == ACT_SPECIAL || p->act == ACT_HYPER) return 0;
    p->sp_no = standin_com_tbl[fired][4];
    p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, fired == STANDIN_COMS - 1 ? ACT_HYPER : ACT_SPECIAL);
    return 1;
}

/* Set 7 holds the attacks: light and heavy punch, light and heavy kick, attack records 0-3.
   (The engine's own poses take sets 0-6; crouching is set 3, turning set 4.) */
s32 standin_atck_set(PlayerWork* p)
{
    const u32 no = (u32)(p->atck_kick ? 2 : 0) + (p->strength ? 1 : 0);
    p->atck_no = (u8)no;
    pl_char_set(p, STANDIN_ATCK_SET, no);
    return 0;
}

s32 standin_atck(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) neutral_ret(p);
    return 0;
}

s32 standin_dash(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) pl_stand_ret(p);
    return 0;
}

/* The entrance ends at once. */
s32 standin_appear(PlayerWork* p)
{
    p->routine_no[1] = 1;
    return 0;
}

s32 standin_win(PlayerWork* p)
{
    if (pl_win_end_ck(p)) {
        pl_stand_ret(p);
        return 1;
    }
    pl_char_move(p);
    return 0;
}

/* No special moves: back to neutral. */
/* A special or super move plays set 8 by its move number and ends with it. */
s32 standin_sp_atck(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->atck_no = (u8)(16 + p->sp_no); /* the specials' records follow the normals' */
        pl_char_set(p, STANDIN_SP_SET, p->sp_no);
        return 0;
    }
    if (pl_char_move(p) & 0x80) neutral_ret(p);
    return 0;
}

PlayerWork* standin_catch_ck(PlayerWork*)
{
    return nullptr;
}

void standin_catch_set(PlayerWork*, PlayerWork*) {}

/* A throw the stand-in never starts ends at once. */
s32 standin_catch(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->throwing = 0;
    pl_stand_ret(p);
    return 0;
}

void standin_hold(PlayerWork*, PlayerWork*) {}

PlayerWork* standin_delay_ck(PlayerWork*)
{
    return nullptr;
}

s32 standin_none(PlayerWork*)
{
    return 0;
}

PlTblFn* const standin_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    nullptr, /* 24 */
    nullptr, /* 25 */
    nullptr, /* 26 */
    nullptr, /* 27 */
};
} /* namespace GAME_NS */
