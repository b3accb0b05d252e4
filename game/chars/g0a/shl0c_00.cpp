/* Character 0x0C's web ball: it flies from the hand (level on the ground, falling in the
   air); a hit cocoons the opponent and holds it hidden inside for 18 (light) or 62 (heavy)
   frames, 4 or 8 frames of it a frame once it has mashed free; a hit on the cocoon opens it
   at once and marks the member, whose next cocoon then holds it 0 frames. A member another
   ball holds is not caught again. Every opened cocoon leaves its scraps. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_guard.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl0c {
/* By kind: the start offset and the speed (1/256 design units). */
static const s16 shl0c_00_ofs[2][2] = {{-40, 46}, {-56, 56}};
static const s16 shl0c_00_spd[2][2] = {{-1620, 0}, {-1620, -952}};
enum { FLY, CATCH, HOLD, FREE_EM, VANISH };
enum { VOICE_OPEN = 35, HOLD_LIGHT = 18, HOLD_HEAVY = 62 };

static void shl0c_00_init(Work* wk);
static void shl0c_00_move(Work* wk);
static void shl0c_00_end(Work* wk);
static void (*const shl0c_00_jmp[])(Work*) = {
    shl0c_00_init, /* 0 */
    shl0c_00_move, /* 1 */
    shl0c_00_end,  /* 2 */
    chr_obj_end,   /* 3 */
};

Work* shl0c_00_set(PlayerWork* p, s32 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl0c_00_main, OBJ_SHL0C_00, kind == 1 ? 1 : 0);
}

void shl0c_00_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    CHR_PICK(shl0c_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void out_clear(Work* wk)
{
    if (u8* b = chr_owner_local(wk, offsetof(Local, web_ball_out))) *b = 0;
}
/* The member byte of the member the ball holds (variant byte 3). */
static u8* mark_of(Work* wk, u32 member)
{
    return chr_owner_local(wk, offsetof(Local, web_mark) + (member < 3 ? member : 2));
}

static void shl0c_00_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    const u32 k = wk->param & 1;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_front = wk->box_back = 32;
    if (u8* b = chr_owner_local(wk, offsetof(Local, web_ball_out))) *b = 1;
    const f32 ox = shl0c_00_ofs[k][0] * 1.6666666f, vx = shl0c_00_spd[k][0] / 256.0f * 1.6666666f;
    wk->pos[0] = o->pos[0] + (wk->facing ? -ox : ox);
    wk->pos[1] = o->pos[1] + shl0c_00_ofs[k][1] * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = wk->facing ? -vx : vx;
    wk->spd[1] = shl0c_00_spd[k][1] / 256.0f * 2.142857f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    chr_arm(wk, static_cast<u8>((k ? 57 : 54) + chr_sw_lv(wk)));
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x200;
    hit_work_set(wk);
    pl_char_set(wk, 23, 2 * k + 1);
}

static void vanish(Work* wk, u32 no)
{
    wk->routine_no[1] = VANISH;
    out_clear(wk);
    pl_char_set(wk, 23, no);
}

/* The cocoon opens: the voice and the scraps. */
static void open(Work* wk)
{
    pl_voice_req(wk, VOICE_OPEN);
    pls0c_00_set(wk, wk->param2);
}

static void fly(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    const u32 k = wk->param & 1;
    if (!scr_in_x_ck(wk)) {
        out_clear(wk);
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    const bool hit = wk->hit_flag & HIT_RES_HIT;
    if (k == 1 && !hit && wk->pos[1] < o->floor_y + 64.28571f) {
        wk->pos[1] = o->floor_y;
        vanish(wk, 5);
        return;
    }
    if (!hit) {
        if (wk->struck)
            vanish(wk, 2 * k + 2);
        else
            hit_work_set(wk);
        return;
    }
    PlayerWork* v = web_hit_player(wk);
    const u32 member = v ? (v->slot >> 1) : 0;
    u8* mark = mark_of(wk, member);
    if (wk->struck || !v || !pl_sp_catch_ck(wk) || !mark || (*mark & MARK_HELD)) {
        vanish(wk, 2 * k + 2);
        return;
    }
    wk->parent = v;
    wk->param3 = static_cast<u8>(member);
    out_clear(wk);
    *mark |= MARK_HELD;
    pl_char_set(v, 0, 0);
    o->throw_attr = 0xC3;
    o->caught_pose = 0xFF;
    pl_ef_catch_set(wk, v);
    v->throw_kind = 6;
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1];
    if (v->posture == 2) {
        v->spd[0] *= 0.25f;
        v->acc[0] *= 0.25f;
        v->acc[1] = -0.8035714f;
        if (v->spd[1] > 0.0f) v->spd[1] *= 0.25f;
    } else {
        chr_speeds_clr(v);
    }
    wk->timer = chr_sw_lv(wk) ? HOLD_HEAVY : HOLD_LIGHT;
    if (*mark & MARK_BROKEN) {
        *mark &= static_cast<u8>(~MARK_BROKEN);
        wk->timer = 0;
    }
    wk->routine_no[1] = CATCH;
    wk->param2 = web_size_tbl[v->kind & 63];
    pl_char_set(wk, 23, 6 + wk->param2);
}

static void catch_(Work* wk, PlayerWork* v, u8* mark)
{
    v->throw_safe = 2;
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1];
    if (v->catch_cur.get() != wk) { /* let go by the grab */
        wk->routine_no[1] = HOLD;
        wk->timer = 0;
        hold_renda_set(v, 8);
        return;
    }
    if (v->struck) {
        wk->routine_no[1] = FREE_EM;
        wk->timer = 0;
        *mark = static_cast<u8>((*mark | MARK_BROKEN) & ~MARK_HELD);
        v->throw_kind = v->vital < 1 ? 7 : 0;
        open(wk);
        return;
    }
    /* the wrap closes on the frame's flag, or at the animation's end */
    if (!chr_wait_flag(wk, pl_char_move(wk))) return;
    wk->routine_no[1] = HOLD;
    v->disp_on = 0;
    hold_renda_set(v, 8);
}

static void hold(Work* wk, PlayerWork* v, u8* mark)
{
    if (v->catch_cur.get() != wk) {
        wk->timer = 0;
        open(wk);
        wk->routine_no[0] = 2;
        shl0c_00_end(wk);
        return;
    }
    pl_char_move(wk);
    v->throw_safe = 2;
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1];
    if (v->struck) {
        if (v->routine_no[1] == 3) {
            wk->timer = 0;
            *mark |= MARK_BROKEN;
        } else {
            wk->frame.time = 1;
            pl_char_move(wk);
        }
    }
    v->disp_on = 0;
    if (hold_renda_ck(v)) {
        wk->frame.time = 1;
        wk->timer = static_cast<s16>(wk->timer - (3 + 4 * chr_sw_lv(wk)));
    }
    if (--wk->timer >= 0) return;
    wk->routine_no[1] = FREE_EM;
    *mark &= static_cast<u8>(~MARK_HELD);
    if (v->vital <= 0) {
        v->throw_kind = 7;
    } else {
        v->throw_kind = 0;
        if (!(*mark & MARK_BROKEN) && chr_sw_lv(wk)) v->atck_lock = 8;
        if (v->posture == 2)
            pl_sjump_ret(v);
        else
            pl_stand_ret(v);
    }
    open(wk);
}

static void shl0c_00_move(Work* wk)
{
    switch (wk->routine_no[1]) {
    case FLY:
        fly(wk);
        return;
    case VANISH:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    default:
        break;
    }
    PlayerWork* v = chr_fighter(wk->parent);
    u8* mark = mark_of(wk, wk->param3);
    if (!v || !mark) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case CATCH:
        catch_(wk, v, mark);
        return;
    case HOLD:
        hold(wk, v, mark);
        return;
    default: /* free_em */
        v->disp_on = 1;
        if (v->struck) *mark |= MARK_BROKEN;
        wk->routine_no[0] = 2;
        shl0c_00_end(wk);
        return;
    }
}

/* The end: the member no longer held. */
static void shl0c_00_end(Work* wk)
{
    if (wk->routine_no[1] != FLY && wk->routine_no[1] != VANISH)
        if (u8* mark = mark_of(wk, wk->param3)) *mark &= static_cast<u8>(~MARK_HELD);
    chr_obj_end(wk);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
