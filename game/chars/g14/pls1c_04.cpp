/* Character 0x1C's item carrier: it drops from above the screen in front of the player (from
   the other side when that point is off the screen), lands, turns to the player, runs up to
   within 160 if it must, throws the item box and jumps off the screen. The player's carrier
   flag holds while it lives; a hyper combo or a drill sends it away at once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

#include <cmath>

namespace GAME_NS {
namespace pl1c {
// The usual course is drop, turn, run if it must get closer, throw and jump, which is not the
// order of the numbers. The constants index pls1c_04_move_jmp through routine_no[2], so both lists
// have to change together.
enum { CR_DROP, CR_JUMP, CR_TURN, CR_RUN, CR_THROW };
constexpr f32 REACH = 160.0f;

Work* pls1c_04_set(PlayerWork* p, u8 item)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls1c_04_main, OBJ_PLS1C_04, item);
    // Raised only when the object was made, because it is the carrier's own ending that clears it;
    // without a carrier it would stay raised.
    if (wk) local(p)->carrier = 0xFF;
    return wk;
}

/* Every way out clears the carrier flag. */
static void carrier_end(Work* wk)
{
    // The flag is reached through the owner, and the pointer can be null, hence the test before
    // the write.
    if (u8* b = chr_owner_local(wk, LOC_CARRIER)) *b = 0;
    wk->routine_no[1] = wk->routine_no[2] = wk->routine_no[3] = 0;
    chr_obj_end(wk);
}
static bool play(Work* wk)
{
    return (pl_char_move(wk) & 0x80) != 0;
}
/* A move of the owner's that sends the carrier away. */
static bool owner_busy(const PlayerWork* o)
{
    const u8 n = o->sp_no;
    return o->act == ACT_SPECIAL && (n == 4 || n == 5 || n == 7 || n == 13);
}

static void drop(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        wk->routine_no[3]++;
        wk->facing = static_cast<s16>(o->facing ? 0 : 1);
        wk->pos[0] = o->facing ? o->pos[0] + REACH : o->pos[0] - REACH;
        wk->pos[1] = scr_work.top + 68.571426f;
        wk->pos[2] = o->pos[2];
        wk->spd[1] = -17.142857f;
        wk->acc[1] = -0.8035714f;
        // Tested once the position is set. With the player at 300 and facing 1 it starts at 460,
        // or at 140 if 460 is off the screen. The facing of 0 lasts only for the drop, as turn()
        // sets it again from the positions.
        if (!scr_in_x_ck(wk)) {
            wk->facing = 0;
            wk->pos[0] = o->facing ? o->pos[0] - REACH : o->pos[0] + REACH;
        }
        pl_voice_req(wk, 33);
        pl_char_set(wk, PL1C_SET_FIG, PL1C_FG_DROP);
        wk->be_flag = 1;
        pl_shadow_set(wk);
        return;
    case 1:
        chr_motion_y(wk);
        if (!chr_obj_land(wk, o->floor_y)) return;
        wk->routine_no[3]++;
        pl_char_move(wk);
        return;
    default:
        if (!play(wk)) return;
        wk->routine_no[2] = CR_TURN;
        wk->routine_no[3] = 0;
        return;
    }
}
static void turn(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        wk->timer = 30;
        chr_speeds_clr(wk);
        wk->facing = static_cast<s16>(o->pos[0] > wk->pos[0] ? 1 : 0);
        pl_char_set(wk, PL1C_SET_FIG, PL1C_FG_HARLO);
        return;
    }
    if (!play(wk)) return;
    // A carrier that dropped 160 away throws at once if the player has not backed off; at 170 it
    // has to run first.
    wk->routine_no[2] = std::fabs(o->pos[0] - wk->pos[0]) <= REACH ? CR_THROW : CR_RUN;
    wk->routine_no[3] = 0;
}
static void run(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3]++;
        wk->spd[0] = chr_obj_fwd(wk, 3.3333333f);
        wk->acc[0] = 0.0f;
        pl_char_set(wk, PL1C_SET_FIG, PL1C_FG_T5);
    }
    chr_motion_x(wk);
    // The direction stays as turn() set it, so it can run off the screen; it then ends without a
    // throw.
    if (!scr_in_x_ck(wk)) {
        carrier_end(wk);
        return;
    }
    if (std::fabs(o->pos[0] - wk->pos[0]) <= REACH) {
        wk->routine_no[2] = CR_THROW;
        wk->routine_no[3] = 0;
    }
    pl_char_move(wk);
}
static void throw_box(Work* wk, PlayerWork*)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        chr_speeds_clr(wk);
        pl_char_set(wk, PL1C_SET_FIG, PL1C_FG_T13);
    }
    const u8 moved = pl_char_move(wk);
    // Step 2 keeps the box to one: it is thrown at the frame flag, or at the animation's end if no
    // flag came, and the jump waits for that end.
    if (wk->routine_no[3] == 1 && (wk->frame.flag || (moved & 0x80))) {
        wk->routine_no[3] = 2;
        pls1c_05_set(wk, wk->param);
    }
    if (!(moved & 0x80)) return;
    wk->routine_no[2] = CR_JUMP;
    wk->routine_no[3] = 0;
}
static void jump(Work* wk, PlayerWork*)
{
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        pl_char_set(wk, PL1C_SET_FIG, PL1C_FG_JUMP);
    }
    const u8 moved = pl_char_move(wk);
    // The rise starts at the flag or the animation's end; until then chr_motion_y works with the
    // speeds that throw_box() cleared.
    if (wk->routine_no[3] == 1 && (wk->frame.flag || (moved & 0x80))) {
        wk->routine_no[3] = 2;
        wk->spd[1] = 17.142857f;
        wk->acc[1] = 0.0f;
    }
    chr_motion_y(wk);
    if (!scr_in_y_ck(wk)) carrier_end(wk);
}
static void (*const pls1c_04_move_jmp[5])(Work*, PlayerWork*) = {
    drop,      /* 0 */
    jump,      /* 1 */
    turn,      /* 2 */
    run,       /* 3 */
    throw_box, /* 4 */
};

void pls1c_04_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    // Once routine_no[0] has gone past 1 it still leaves through carrier_end(), so the flag is
    // cleared.
    if (wk->routine_no[0] > 1) {
        carrier_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->box_top = wk->box_bottom = 24;
        wk->box_front = wk->box_back = 16;
        wk->prio_bucket = 0;
    }
    // Tested before the state runs, also on the frame of the init, so a busy owner can cancel the
    // carrier before it drops.
    if (owner_busy(o)) {
        carrier_end(wk);
        return;
    }
    wk->disp_on = o->disp_on;
    CHR_PICK(pls1c_04_move_jmp, wk->routine_no[2], jump)(wk, o);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
