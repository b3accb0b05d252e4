/* The item ball of characters 0x1C and 0x1D: it drops in front of the player and lies there
   until the player kicks it (a standing or crouching kick, or 0x1D's snapback or launcher);
   then it flies off, bouncing off the screen's walls, floor and top and kicked on by jump
   kicks, trailed by ten afterimages, until its third bounce sends it off the screen. A hit
   makes its next bounce its last; an opposing attack or the player's burst request bursts
   it. The player's ball flight flag holds while it flies. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* The animation of set 23 by variant: the ball, then its afterimages 1-10. */
static const u8 shl1c_02_char_tbl[11] = {20, 21, 21, 22, 22, 23, 23, 24, 24, 25, 25};
/* The kick from the ground by the kicker's posture (standing, crouching), and in the air by
   its attack strength: {speed x, speed y}, x for a kick facing -x. */
static const f32 shl1c_02_spd_tbl[2][2] = {{-11.66667f, 8.571428f}, {-14.16667f, 6.428571f}};
static const f32 shl1c_02_hit_tbl[3][2] = {
    {-13.33333f, 0.0f}, {-11.66667f, -8.571428f}, {-11.66667f, 8.571428f}};

enum { AFTERIMAGES = 10 };
enum { BA_INIT, BA_FALL, BA_WAIT, BA_FLY, BA_OUT, BA_END };

/* An afterimage's words: the piece it follows. */
struct BallWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink parent;
};
static_assert(sizeof(BallWords) == 12 && offsetof(BallWords, parent) == 4);
static BallWords* bw(Work* wk)
{
    return chr_lw<BallWords>(wk);
}

Work* shl1c_02_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1c_02_main, OBJ_SHL1C_02, 0);
    if (wk) local(p)->ball_burst = 0;
    return wk;
}
/* The next afterimage, behind the piece, at the head of the list: it runs before the piece
   and shows where the piece was a frame before. */
static Work* shl1c_02_chain(Work* piece, Work* owner)
{
    Work* wk = chr_obj_set(owner, nullptr, 1, 0, shl1c_02_main, OBJ_SHL1C_02,
                           static_cast<u8>(piece->param + 1));
    if (!wk) return nullptr;
    wk->parent = piece;
    chr_link_set(&bw(wk)->parent, piece);
    wk->sort_key = static_cast<s8>(piece->sort_key + 1);
    piece->timer2 = 0;
    return wk;
}

static u8* owner_byte(Work* wk, u32 b)
{
    return chr_owner_local(wk, b);
}
static void fly_flag(Work* wk, u8 v)
{
    if (u8* b = owner_byte(wk, LOC_BALL_FLY)) *b = v;
}
static bool burst_req(Work* wk)
{
    const u8* b = owner_byte(wk, LOC_BALL_BURST);
    return b && *b;
}
static void shl1c_02_burst(Work* wk)
{
    fly_flag(wk, 0);
    burst_set(wk, wk->pos, 1, 8);
    pl_se_req(wk, 73);
    chr_obj_end(wk);
}
static const HitBoxSet* hit_set(const Work* wk)
{
    return reinterpret_cast<const HitBoxSet*>(wk->hit_ptr.get());
}
/* The player's attack box over the ball's first body box. */
static bool kick_ck(Work* wk, PlayerWork* p)
{
    const HitBoxSet* a = hit_set(p);
    const HitBoxSet* b = hit_set(wk);
    if (!a || !b) return false;
    for (s16 box : {a->atck1, a->atck2})
        if (box > 0 && box_ck(p, wk, static_cast<u32>(box), static_cast<u32>(b->body[0])))
            return true;
    return false;
}
static void kick_spd(Work* wk, const PlayerWork* p, const f32* s)
{
    wk->facing = p->facing;
    wk->spd[0] = p->facing ? -s[0] : s[0];
    wk->spd[1] = s[1];
    wk->acc[0] = wk->acc[1] = 0.0f;
}
static void motion(Work* wk)
{
    chr_motion(wk);
}
static void play_hit(Work* wk)
{
    pl_char_move(wk);
    hit_work_set(wk);
}

/* The walls, the floor and the top: each reversal a bounce that arms the ball again. */
static void shl1c_02_bounce(Work* wk, const PlayerWork* p)
{
    bool turn = false;
    if ((wk->spd[0] < 0.0f && wk->pos[0] < scr_work.left + 26.666666f) ||
        (wk->spd[0] > 0.0f && wk->pos[0] > scr_work.right - 26.666666f)) {
        wk->spd[0] = -wk->spd[0];
        turn = true;
    }
    if ((wk->spd[1] < 0.0f && wk->pos[1] < p->floor_y + 17.142857f) ||
        (wk->spd[1] > 0.0f && wk->pos[1] > scr_work.top - 25.714285f)) {
        wk->spd[1] = -wk->spd[1];
        turn = true;
    }
    if (!turn) return;
    wk->param2++;
    chr_arm(wk, PL1C_ATCK_BALL);
    pl_voice_req(wk, 31);
}

static void ball_out_set(Work* wk)
{
    wk->routine_no[1] = BA_OUT;
}

static void ball_move(Work* wk, PlayerWork* p)
{
    switch (wk->routine_no[1]) {
    case BA_INIT:
        wk->routine_no[1] = BA_FALL;
        wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 8;
        wk->pos[0] = p->pos[0] + chr_fwd(p, 53.333332f);
        wk->spd[0] = chr_fwd(p, 2.5f);
        wk->pos[1] = p->pos[1] + (p->kind == 0x1C ? 94.28571f : 79.28571f);
        wk->pos[2] = p->pos[2];
        wk->spd[1] = 0.0f;
        wk->acc[0] = 0.0f;
        wk->acc[1] = -1.0714285f;
        wk->prio_bucket = 11;
        [[fallthrough]];
    case BA_FALL:
        motion(wk);
        if (wk->pos[1] > p->floor_y + 8.0f) break;
        wk->pos[1] = p->floor_y + 8.0f;
        wk->routine_no[1] = BA_WAIT;
        break;
    case BA_WAIT: {
        if (p->team_pos != 0 || burst_req(wk) || vs_sys_work.state > 4) {
            shl1c_02_burst(wk);
            return;
        }
        const u8 set = p->anim_set, no = p->anim_no;
        const bool kicking = set == PL1C_SET_STAND_K || set == PL1C_SET_CROUCH_K ||
                             (set == PL1C_SET_SPEC && no == PL1C_SP_SNAPBACK) ||
                             (set == PL1C_SET_CMD && no == PL1C_CMD_UPPER);
        if (!kicking || !kick_ck(wk, p)) break;
        wk->routine_no[1] = BA_FLY;
        fly_flag(wk, 0xFF);
        wk->param2 = 0;
        wk->timer = 8;
        kick_spd(wk, p, CHR_ROW(shl1c_02_spd_tbl, p->posture == 1 ? 1 : 0));
        shl1c_02_chain(wk, p);
        static const f32 zero[2] = {0.0f, 0.0f};
        hit_mark_set(wk, zero, 0);
        pl_se_req(wk, 0);
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
        chr_arm(wk, PL1C_ATCK_BALL);
        pl_char_set(wk, PL1C_SET_SHOT, PL1C_SH_BALL_KICKED);
        break;
    }
    case BA_FLY:
        if (burst_req(wk) || wk->struck) {
            shl1c_02_burst(wk);
            return;
        }
        if (wk->hit_flag && wk->param2 <= 2) wk->param2 = 2;
        motion(wk);
        if (wk->timer > 0) {
            wk->timer--;
        } else if (p->anim_set == PL1C_SET_JUMP_K && kick_ck(wk, p)) {
            wk->param2++;
            wk->timer = 8;
            kick_spd(wk, p, CHR_ROW(shl1c_02_hit_tbl, p->strength));
            static const f32 zero[2] = {0.0f, 0.0f};
            hit_mark_set(wk, zero, 0);
            pl_voice_req(wk, 31);
            chr_arm(wk, PL1C_ATCK_BALL);
            if (wk->param2 > 2) ball_out_set(wk);
        }
        if (wk->routine_no[1] == BA_FLY) {
            shl1c_02_bounce(wk, p);
            if (wk->param2 > 2) ball_out_set(wk);
        }
        play_hit(wk);
        return;
    case BA_OUT:
        if (wk->struck) {
            shl1c_02_burst(wk);
            return;
        }
        if (!scr_in_ck(wk)) {
            fly_flag(wk, 0);
            wk->timer = 7;
            wk->routine_no[1] = BA_END;
            return;
        }
        motion(wk);
        play_hit(wk);
        return;
    default:
        pl_char_move(wk);
        if (--wk->timer <= 0) chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
}

/* An afterimage shows where the piece ahead of it was, while that piece and the player
   last; it ends with its piece. */
static void image_move(Work* wk, PlayerWork* p)
{
    const Work* parent = chr_link_get(&bw(wk)->parent);
    if (!parent || p->routine_no[0] >= 2 || parent->routine_no[0] >= 2 || chr_obj_ended(parent)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = parent->pos[0];
    wk->pos[1] = parent->pos[1];
    pl_char_move(wk);
}

void shl1c_02_main(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        const Work* parent = chr_link_get(&bw(wk)->parent);
        chr_obj_init(wk);
        wk->prio_bucket = p->prio_bucket;
        if (wk->param) {
            wk->sort_key = static_cast<s8>(parent ? parent->sort_key + 1 : wk->sort_key);
            if (parent) {
                wk->pos[0] = parent->pos[0];
                wk->pos[1] = parent->pos[1];
                wk->pos[2] = parent->pos[2];
            }
        }
        pl_char_set(wk, PL1C_SET_SHOT, CHR_ROW(shl1c_02_char_tbl, wk->param));
        if (wk->param && wk->param < AFTERIMAGES) shl1c_02_chain(wk, p);
    }
    if (wk->param) {
        image_move(wk, p);
        return;
    }
    /* The ball itself: it ends with the player's fight or character. */
    if (p->routine_no[0] > 1 || p->kind != wk->kind) {
        if (p->kind == wk->kind) fly_flag(wk, 0);
        chr_obj_end(wk);
        return;
    }
    wk->timer2++;
    ball_move(wk, p);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
