/* Character 0x15's daichi creature: it hops toward the opponent and, near it (or on its last
   hop), leaps and grabs it for 30 frames (the first command's) or attacks it (the second's);
   it bounces off a guard or an airborne target, and leaves when struck. The owner counts the
   live creatures in its local byte 0 from the creation to the creature's first hiding. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g14/pl15.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/shadow.h"
#include "game/sound.h"

#include <cmath>

namespace GAME_NS {
namespace pl15 {
/* The creature's own words: its place against the opponent it holds. */
struct CreatureWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ f32 ofs[2];
};
static_assert(sizeof(CreatureWords) == 12 && offsetof(CreatureWords, ofs) == 4);
static CreatureWords* cw(Work* wk)
{
    return chr_lw<CreatureWords>(wk);
}

Work* shl15_01_set(PlayerWork* p, u8 kind)
{
    if (local(p)->daichi_cnt > 1) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl15_01_main, SHL15_01, kind);
    if (wk) chr_count_set(wk, LOC_DAICHI);
    return wk;
}

/* Hidden and counted off, once: the owner's count falls by one (never below 0). */
static void gone(Work* wk)
{
    if (!wk->disp_on) return;
    wk->disp_on = 0;
    chr_guard_release(wk);
}

/* The end phase's ways (routine byte 1 there). */
enum { EN_STRUCK, EN_BOUNCE, EN_MISS, EN_LANDED, EN_FREE, EN_HIT };
static void end_set(Work* wk, u8 way)
{
    wk->routine_no[0] = 2;
    wk->routine_no[1] = way;
}
static void bounce(Work* wk, f32 sx, f32 sy)
{
    end_set(wk, EN_BOUNCE);
    wk->spd[0] *= sx;
    wk->spd[1] = sy;
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_BOUNCE);
}

static void creature_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    chr_arm(wk, static_cast<u8>(PL15_ATCK_DAICHI + (o->atck_kick ? 1 : 0)));
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x0200; /* no damage to one already held */
    wk->box_front = wk->box_back = 48;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 140.0f);
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_OPEN);
    pl_shadow_set(wk);
}

/* Struck: it flies back and leaves. 1 when it was. */
static bool struck_ck(Work* wk)
{
    if (!wk->struck) return false;
    end_set(wk, EN_STRUCK);
    wk->spd[0] *= -0.5f;
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_STRUCK);
    static const f32 mark[2] = {26.666666f, 34.285713f};
    hit_mark_set(wk, mark, 0);
    pl_voice_req(wk, 37);
    return true;
}

enum { MV_OPEN, MV_HOP, MV_ATCK, MV_HOLD };
static void open_move(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = MV_HOP;
    wk->timer = chr_sw_lv(wk) ? 9 : 6;
    wk->spd[0] = chr_obj_fwd(wk, wk->param == DAICHI_GRAB ? 3.3333333f : 6.6666665f);
    wk->acc[0] = 0.0f;
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_HOP);
}
/* The hops: in the air while the frame's flag is set; on the ground between them it looks
   for the opponent, near enough and standing, or takes its last hop's chance. */
static void hop_move(Work* wk)
{
    const bool grab = wk->param == DAICHI_GRAB;
    if (pl_char_move(wk) & 0x80) wk->timer--;
    if (struck_ck(wk)) return;
    if (wk->frame.flag) {
        chr_motion(wk);
    } else {
        const PlayerWork* e = chr_owner(wk)->opp;
        const f32 reach = grab ? 106.666664f : 80.0f;
        const bool near = e && std::fabs(wk->pos[0] - e->pos[0]) <= reach && e->posture != 2;
        if (near || wk->timer == 1) {
            wk->routine_no[1] = MV_ATCK;
            if (grab) {
                pl_voice_req(wk, 52);
                wk->spd[0] = (wk->timer == 1 || !e) ? chr_obj_fwd(wk, 6.6666665f)
                                                    : (e->pos[0] - wk->pos[0]) / 20.0f;
                wk->acc[0] = 0.0f;
                wk->timer = 20;
                wk->spd[1] = 10.714285f;
                wk->acc[1] = -1.0714285f;
                pl_char_set(wk, PL15_SET_SHOT, PL15_SH_LEAP);
            } else {
                pl_char_set(wk, PL15_SET_SHOT, PL15_SH_ATCK + chr_sw_lv(wk));
            }
        } else {
            wk->spd[1] = grab ? 6.428571f : 4.8214283f;
            wk->acc[1] = grab ? -1.0714285f : -0.8035714f;
        }
    }
    hit_work_set(wk);
}
static PlayerWork* target_of(Work* wk)
{
    const HitWork* h = hit_w(wk);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}
/* The grab: pressed against the opponent, which it holds at its offset for 30 frames. */
static void grab_set(Work* wk, PlayerWork* t)
{
    wk->routine_no[1] = MV_HOLD;
    wk->routine_no[2] = 0;
    wk->timer = 30;
    pl_voice_req(wk, 48);
    if (std::fabs(wk->pos[0] - t->pos[0]) > 26.666666f)
        wk->pos[0] = t->pos[0] - chr_obj_fwd(wk, 26.666666f);
    pl_char_set(wk, PL15_SET_THROW, PL15_TH_CREATURE);
    chr_owner(wk)->throw_attr = 0xC1;
    pl_ef_catch_set(wk, t);
    const bool none = t->kind == 0x3A;
    cw(wk)->ofs[0] = none ? 0.0f : wk->pos[0] - t->pos[0];
    cw(wk)->ofs[1] = none ? 0.0f : wk->pos[1] - t->pos[1];
}
static void leap_move(Work* wk)
{
    if (struck_ck(wk)) return;
    if (pl_char_move(wk) & 0x80) {
        end_set(wk, EN_MISS);
        chr_speeds_clr(wk);
        pl_char_set(wk, PL15_SET_SHOT, PL15_SH_MISS);
        return;
    }
    if (wk->frame.flag) chr_motion(wk);
    if (!wk->hit_flag) {
        hit_work_set(wk);
        return;
    }
    PlayerWork* t = target_of(wk);
    if (wk->hit_flag & 0x01) {
        bounce(wk, -0.5f, 4.285714f);
    } else if (!pl_sp_catch_ck(wk) || !t) {
        end_set(wk, EN_BOUNCE);
        pl_char_set(wk, PL15_SET_SHOT, PL15_SH_BOUNCE);
    } else if (t->posture == 2) {
        bounce(wk, -0.5f, 4.285714f);
    } else {
        grab_set(wk, t);
    }
}
static void hold_move(Work* wk)
{
    PlayerWork* t = chr_victim(wk);
    if (!t || t->catch_cur.get() != wk) {
        end_set(wk, EN_FREE);
        gone(wk);
        return;
    }
    if (wk->timer-- >= 2) {
        chr_owner(wk)->throwing = 1; /* the opponent stays caught */
        pl_char_move(wk);
        wk->pos[0] = t->pos[0] + cw(wk)->ofs[0];
        wk->pos[1] = t->pos[1] + cw(wk)->ofs[1];
        return;
    }
    t->throw_kind = 1;
    t->atck_no = PL15_ATCK_DAICHI;
    bounce(wk, -0.5f, 4.285714f);
}
/* The attacking creature's blow: it stops on a clean hit, bounces back off a guard. */
static void atck_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        end_set(wk, EN_LANDED);
        chr_speeds_clr(wk);
        pl_char_set(wk, PL15_SET_SHOT, PL15_SH_MISS);
        return;
    }
    if (!wk->hit_flag) {
        hit_work_set(wk);
        return;
    }
    if (wk->hit_flag & 0x01) {
        bounce(wk, -2.0f, 6.428571f);
        wk->acc[1] = -0.8035714f;
        return;
    }
    const PlayerWork* t = target_of(wk);
    if (t && t->list_no == 0 && t->routine_no[1] == 3 && t->vital > 0) {
        end_set(wk, EN_HIT);
        chr_speeds_clr(wk);
        wk->pos[1] = chr_owner(wk)->floor_y;
    }
}

typedef void ObjFn(Work* wk);
static ObjFn* const move_jmp0[4] = {open_move, hop_move, leap_move, hold_move};
static ObjFn* const move_jmp1[3] = {open_move, hop_move, atck_move};
static void creature_move(Work* wk)
{
    if (!scr_in_x_ck(wk)) {
        end_set(wk, EN_FREE);
        gone(wk);
        return;
    }
    if (wk->param == DAICHI_GRAB)
        CHR_PICK(move_jmp0, wk->routine_no[1], gone)(wk);
    else
        CHR_PICK(move_jmp1, wk->routine_no[1], gone)(wk);
}

/* The ways out: a fall to the floor (struck, bouncing, after its blow's pause), the missed
   or finished pose played out, then the record returned. */
static void creature_end(Work* wk)
{
    const f32 floor = chr_owner(wk)->floor_y;
    switch (wk->routine_no[1]) {
    case EN_STRUCK:
    case EN_HIT:
        if (wk->catch_cnt) {
            wk->catch_cnt--;
            if (wk->routine_no[1] == EN_STRUCK) pl_char_move(wk);
            return;
        }
        [[fallthrough]];
    case EN_BOUNCE:
        chr_motion(wk);
        if (wk->pos[1] > floor) return;
        wk->routine_no[1] = EN_LANDED;
        wk->pos[1] = floor;
        pl_char_set(wk, PL15_SET_SHOT, PL15_SH_MISS);
        return;
    case EN_MISS:
    case EN_LANDED:
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = EN_FREE;
        gone(wk);
        return;
    default:
        gone(wk);
        chr_obj_end(wk);
        return;
    }
}

void shl15_01_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (wk->routine_no[0]) {
    case 0:
        creature_init(wk);
        return;
    case 1:
        creature_move(wk);
        return;
    default:
        creature_end(wk);
        return;
    }
}
} /* namespace pl15 */
} /* namespace GAME_NS */
