/* Character 0x2F's stars: the special's star flies straight, the hyper's three circle as they
   go; each hits a number of times by its kind and the owner's element, with a hit mark that
   steps round the star, and bounces off when struck or stops when its life or hits run out.
   While one flies the owner's shot_wait stays up, so that no second star is thrown. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2f.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/pl_com.h"

namespace GAME_NS {
namespace pl2f {
/* The hit marks' offsets (design units), used in turn. */
static const s8 shl2f_00_mark_tbl[8][2] = {{0, -20}, {-22, -14}, {-32, 0}, {-22, 14},
                                           {0, 20},  {22, 14},   {32, 0},  {22, -14}};
/* By element: hits before the star stops, its first attack; the special's (kind 0) then
   the hyper's. */
static const u8 hits_tbl[2][4] = {{6, 1, 3, 6}, {6, 5, 5, 12}};
static const u8 atck_tbl[2][4] = {{PL2F_ATCK_STAR, 48, 49, 50}, {PL2F_ATCK_HSHURIKEN, 66, 67, 68}};
/* The hyper stars' start directions (32 steps, 0 up, 8 forward). */
static const u8 dir_tbl[4] = {0, 6, 16, 26};

/* The star's own words after the kit's. */
struct StarWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ u8 atck_re; /* the attack of its later hits */
    /*0x5*/ u8 human;   /* a human controls the owner: up and down drift it */
    /*0x6*/ u8 pad[2];
    /*0x8*/ f32 floor; /* the owner's floor */
};
static_assert(sizeof(StarWords) == 12);

Work* shl2f_00_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl2f_00_main, OBJ_STAR, kind);
    if (!wk) return nullptr;
    wk->pos[0] = p->pos[0] + (p->facing ? -26.666666f : 26.666666f);
    wk->pos[1] = p->pos[1] + 137.14285f;
    wk->pos[2] = p->pos[2];
    return wk;
}

static void shl2f_00_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    StarWords* s = chr_lw<StarWords>(wk);
    const u32 e = owner_elem(wk);
    const u8 kind = wk->param & 3;
    const bool hyper = kind != 0;
    chr_obj_init(wk);
    wk->prio_bucket = 8;
    wk->routine_no[3] = 3;
    wk->timer2 = 100;
    wk->param3 = 0;
    s16 life = hyper ? 64 : chr_sw_lv(wk) ? 48 : 56;
    if (e == 2) life = static_cast<s16>(life * 4);
    wk->timer = life;
    wk->param2 = hits_tbl[hyper][e];
    const u8 first = atck_tbl[hyper][e];
    s->atck_re = hyper ? first : static_cast<u8>(PL2F_ATCK_STAR_RE);
    s->human = o && !o->cpu;
    s->floor = o ? o->floor_y : wk->pos[1];
    f32 spd;
    if (hyper) {
        spd = e == 1 ? 20.0f : e == 3 ? 13.333333f : 10.0f;
    } else {
        spd = chr_sw_lv(wk) ? 13.333333f : 10.833333f;
        if (e == 1) spd *= 1.5f;
        if (e == 3) spd /= 0.75f;
        wk->scale[0] = wk->scale[1] = 0.75f;
    }
    wk->spd[0] = chr_obj_fwd(wk, spd);
    wk->acc[0] = wk->spd[1] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->dir = dir_tbl[kind];
    chr_arm(wk, first);
    pl_char_set(wk, PL2F_SET_SPEC, PL2F_SP_STAR);
}

/* A hit mark on a hit that was neither guarded nor cancelled, one step round the star. */
static void shl2f_00_hit(Work* wk)
{
    if (!wk->hit_flag || wk->hit_flag == 0x11) return;
    const s8* m = shl2f_00_mark_tbl[wk->param3 & 7];
    const f32 ofs[2] = {m[0] * (5.0f / 3.0f), m[1] * (15.0f / 7.0f)};
    hit_mark_set(wk, ofs, wk->param3 + 9);
    wk->param3 = static_cast<u8>((wk->param3 + 1) & 7);
}
static void stop(Work* wk)
{
    chr_speeds_clr(wk);
    wk->routine_no[1]++;
    pl_char_set(wk, PL2F_SET_SPEC, PL2F_SP_STAR_END);
}
/* One hit spent: stopped at the last. */
static bool spend(Work* wk)
{
    shl2f_00_hit(wk);
    if (--wk->param2 != 0) return false;
    stop(wk);
    return true;
}

static void shl2f_00_fly(Work* wk)
{
    StarWords* s = chr_lw<StarWords>(wk);
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->struck || wk->pos[1] < s->floor) {
        wk->spd[0] = chr_obj_fwd(wk, -3.333333f);
        wk->acc[0] = chr_obj_fwd(wk, 0.0065104f);
        wk->spd[1] = -6.428571f;
        wk->acc[1] = -0.267857f;
        wk->routine_no[2] = 1;
        wk->routine_no[1]++;
        pl_char_set(wk, PL2F_SET_SPEC, PL2F_SP_STAR_END);
        return;
    }
    if (--wk->timer <= 0) {
        shl2f_00_hit(wk);
        stop(wk);
        return;
    }
    if (wk->catch_cnt) {
        wk->catch_cnt = static_cast<u8>(wk->catch_cnt > 2 ? wk->catch_cnt - 2 : 0);
        if (wk->catch_cnt) return;
        if (spend(wk)) return;
        chr_arm(wk, s->atck_re);
        pl_char_move(wk);
        if (wk->param == 0) hit_work_set(wk);
        return;
    }
    if (wk->hit_flag) {
        if (spend(wk)) return;
        wk->hit_flag = 0;
    }
    if (wk->param != 0) {
        wk->dir = static_cast<u8>((wk->dir + (wk->facing ? 1 : -1)) & 31);
        if (--wk->routine_no[3] == 0) {
            wk->routine_no[3] = 3;
            wk->timer2 = static_cast<s16>(wk->timer2 + 100 > 1000 ? 1000 : wk->timer2 + 100);
        }
        dir_move(wk, wk->timer2);
    }
    if (s->human) {
        const PlayerWork* o = chr_owner(wk);
        const u16 held = o ? o->sw_now : 0;
        if (held & IN_DOWN)
            wk->pos[1] -= 3.75f;
        else if (held & IN_UP)
            wk->pos[1] += 3.75f;
    }
    chr_motion_x(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
static void shl2f_00_after(Work* wk)
{
    if (wk->routine_no[2]) wk->disp_on ^= 1;
    chr_motion(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl2f_00_move_jmp[] = {shl2f_00_fly, shl2f_00_after};
static void shl2f_00_move(Work* wk)
{
    CHR_PICK(shl2f_00_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static ObjFn* const shl2f_00_jmp[] = {shl2f_00_init, shl2f_00_move, chr_obj_end, chr_obj_free};

void shl2f_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    if (Local* l = owner_local(wk)) l->shot_wait = 2;
    CHR_PICK(shl2f_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
