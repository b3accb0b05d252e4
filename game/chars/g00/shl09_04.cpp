/* Character 0x09's ice fist: at the hand of each punch while the fist power-up is on,
   striking in the punch's place with an attack of its own on the frames that name it (frame
   byte 15), once a punch. Each hit spends one of the owner's charges; the last one makes it
   fade. It ends when the punch does or the power-up is over. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl09.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl09 {
static void shl09_04_init(Work* wk);
static void shl09_04_move(Work* wk);
static void (*const shl09_04_jmp[])(Work*) = {
    shl09_04_init, /* 0 */
    shl09_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

/* The fist's attack by the punch's: light, medium and heavy standing and crouching punches,
   the medium and heavy jump punches and the light jump punch's shot. */
struct FistAtck {
    u8 from, to;
};
static const FistAtck shl09_04_atck_tbl[] = {
    {0, 67}, {6, 67}, {1, 68}, {7, 68}, {2, 69}, {8, 69}, {14, 72}, {63, 70}, {13, 71},
};

Work* shl09_04_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl09_04_main, OBJ_SHL09_04, 0);
}

void shl09_04_main(Work* wk)
{
    CHR_PICK(shl09_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* hits in param2; armed (for this punch) in param3 */
static void shl09_04_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->hit_class[0] = 0x45;
    wk->hit_class[1] = 0;
    wk->param2 = 0;
    wk->param3 = 0;
    wk->timer2 = 1;
    chr_char_set2(wk, PL09_SET_CMD, PL09_CMD_AURA, Rnd() % 18);
    shl09_04_move(wk);
}

static void fist_arm(Work* wk, PlayerWork* o)
{
    u8 a = wk->atck_no;
    for (const FistAtck& m : shl09_04_atck_tbl)
        if (m.from == o->atck_no) a = m.to;
    if (wk->param3 && a == wk->atck_no) return;
    wk->param3 = 1;
    chr_arm(wk, a);
    chr_arm(o, a);
}

static void shl09_04_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    Local* l = local(o);
    if (wk->hit_flag) {
        wk->param2++;
        wk->hit_flag = 0;
        if (l->charges) l->charges--;
        if (l->charges == 0) {
            wk->routine_no[1] = 1;
            wk->disp_on = 1;
            pl_char_set(wk, PL09_SET_CMD, PL09_CMD_FIST_FADE);
            return;
        }
    }
    if (!l->fist || !chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    const u32 n = hand_no(o->frame.trigger);
    if (n == 0) {
        wk->disp_on = 0;
        return;
    }
    const HandOfs& h = hand_ofs(n);
    const f32 x = h.x * 1.6666666f;
    wk->disp_on = 1;
    wk->pos[0] = o->pos[0] + (o->facing ? -x : x);
    wk->pos[1] = o->pos[1] - h.y * 2.142857f;
    wk->pos[2] = o->pos[2];
    if (wk->param2) return;
    if (wk->timer2 > 0) {
        wk->timer2--;
        return;
    }
    if (!o->frame.obj) return;
    fist_arm(wk, o);
    hit_work_set(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
