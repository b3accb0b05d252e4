/* Character 0x07's claw trail: one effect of eight kinds that plays the owner's effect
   animations while the owner's move lasts. Kinds 1-4 and 6 end on the first frame the owner
   has left the move's animation sets, unless one of their own flagged frames was reached,
   after which they play to the end; the dash trail (5) ends when the owner is struck or meets
   the edge ahead; the charge's (7) plays its glow while the owner holds. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl07.h"

namespace GAME_NS {
namespace pl07 {
static void pls07_00_init(Work* wk);
static void pls07_00_move(Work* wk);
static void (*const pls07_00_jmp[])(Work*) = {
    pls07_00_init, /* 0 */
    pls07_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};
/* The effect animation of each kind. */
static const u8 pls07_00_char_tbl[8] = {0, 1, 2, 3, 4, 5, 7, 5};

void pls07_00_main(Work* wk)
{
    CHR_PICK(pls07_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls07_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    chr_obj_follow(wk);
    ef_char_set(wk, PL07_SET_EFFECT, CHR_ROW(pls07_00_char_tbl, wk->param));
}

static void at_owner(Work* wk, const Work* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
}
/* A set test: a flagged frame of the effect counts; true while the owner plays set s. */
static bool set_test(Work* wk, const Work* o, u8 s)
{
    if (wk->frame.flag) wk->routine_no[1]++;
    return o->anim_set == s;
}
static void end_at(Work* wk, u8 moved)
{
    if (moved & 0x80) chr_obj_end(wk);
}

/* Kinds 1-3: the stand, crouch and launcher punches' trails. */
static void move_punch(Work* wk, const Work* o, const u8* sets, u32 n)
{
    bool on = wk->routine_no[1] != 0;
    for (u32 i = 0; !on && i < n; i++) on = set_test(wk, o, sets[i]);
    if (!on) {
        chr_obj_end(wk);
        return;
    }
    end_at(wk, ef_char_move(wk));
}
static void move0(Work* wk, PlayerWork*)
{
    end_at(wk, ef_char_move(wk));
}
static void move1(Work* wk, PlayerWork* o)
{
    static const u8 sets[] = {PL07_SET_STAND_P, PL07_SET_CMD, PL07_SET_SPEC};
    move_punch(wk, o, sets, 3);
}
static void move2(Work* wk, PlayerWork* o)
{
    static const u8 sets[] = {PL07_SET_CROUCH_P, PL07_SET_SPEC};
    move_punch(wk, o, sets, 2);
}
static void move4(Work* wk, PlayerWork* o)
{
    if (!(wk->routine_no[1] || set_test(wk, o, PL07_SET_JUMP_P))) {
        chr_obj_end(wk);
        return;
    }
    const u8 moved = ef_char_move(wk);
    at_owner(wk, o);
    end_at(wk, moved);
}
/* Kind 5: the dash trail, then the grab hyper's glow once its dash is over. */
static void move5(Work* wk, PlayerWork* o)
{
    const bool behind = o->wall_hit == (1u << (o->face & 1));
    if (o->routine_no[1] == 3 || (o->wall_hit && !behind)) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk, o);
    if (wk->routine_no[1]) {
        end_at(wk, ef_char_move(wk));
        return;
    }
    ef_char_move(wk);
    if (o->anim_set != PL07_SET_HYPER) {
        chr_obj_end(wk);
        return;
    }
    if (o->anim_no == 10 || o->spd[0] == 0.0f) {
        wk->routine_no[1] = 1;
        ef_char_set(wk, PL07_SET_EFFECT, 6);
    }
}
/* Kind 6: the win pose's and the taunt's. */
static void move6(Work* wk, PlayerWork* o)
{
    bool on = wk->routine_no[1] != 0;
    if (!on) {
        const bool a = set_test(wk, o, PL07_SET_SHOT);
        const bool b = set_test(wk, o, PL07_SET_WIN);
        const bool c = set_test(wk, o, PL07_SET_CMD);
        on = a || b || c;
    }
    if (!on) {
        chr_obj_end(wk);
        return;
    }
    if (ef_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk, o);
}
/* Kind 7: the charge's, while the owner's move holds its hand-back byte at 0. */
static void move7(Work* wk, PlayerWork* o)
{
    if (o->routine_no[1]) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk, o);
    const u8 moved = ef_char_move(wk);
    if (!(moved & 0x80)) return;
    if (wk->routine_no[1]) {
        chr_obj_end(wk);
        return;
    }
    wk->routine_no[1] = 1;
    ef_char_set(wk, PL07_SET_EFFECT, 6);
}
static void move_end(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
static void (*const pls07_00_move_jmp[])(Work*, PlayerWork*) = {
    move0, move1, move2, move2, move4, move5, move6, move7,
};

static void pls07_00_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    /* The kind is another character's argument too: one past the table ends the effect. */
    if (wk->param >= sizeof pls07_00_move_jmp / sizeof pls07_00_move_jmp[0]) {
        chr_index_fault("pls07_00 kind", wk->param, 8, false);
        move_end(wk, o);
        return;
    }
    pls07_00_move_jmp[wk->param](wk, o);
}
} /* namespace pl07 */

Work* pls07_00_set(PlayerWork* p, s32 kind)
{
    return chr_obj_set(p, nullptr, 1, 1, pl07::pls07_00_main, pl07::OBJ_PLS07_00,
                       static_cast<u8>(kind));
}
} /* namespace GAME_NS */
