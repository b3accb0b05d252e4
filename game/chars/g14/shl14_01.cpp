/* Character 0x14's rain: the main shot rises out of the screen, comes down again behind its
   owner and falls across the screen trailed by twelve parts in a line above it; it hits at
   most five times, each hit halving its fall and holding every part with it through the hit
   pause, the fifth with its own attack; it lands with a quake and bounces off. The parts hang
   on the main shot through a link and end with it; the owner's area keeps the parts in
   creation order and the main shot their generations beside them, so a part's record taken
   again by another object is passed over. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

#include <cstddef>

namespace GAME_NS {
namespace pl14 {
/* By part: its place from the main shot (x back from it by the owner's facing, y above). */
struct PartRow {
    s16 x, y;
};
static const PartRow shl14_01_tbl[15] = {
    {0, 0},      {65, 308},   {91, 411},   {118, 514},  {145, 617},
    {171, 720},  {198, 822},  {225, 925},  {251, 1028}, {278, 1131},
    {305, 1234}, {331, 1337}, {358, 1440}, {385, 1542}, {411, 1645},
};

/* The main shot's words: the parts' generations, in the order of the owner's pointers, and
   the floor it falls to. */
struct RainMain { /* over lw, 32 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u16 gen[RAIN_PARTS];
    /*0x1C*/ f32 floor_y;
};
static_assert(sizeof(RainMain) == 32);
/* A part's words: its link to the main shot. */
struct RainPart { /* over lw */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink main;
    /*0x0C*/ f32 floor_y;
};
static RainMain* rmain(Work* wk)
{
    return chr_lw<RainMain>(wk);
}
static RainPart* rpart(Work* wk)
{
    return chr_lw<RainPart>(wk);
}
/* The owner's part pointers, while the owner is a fighter of this character. */
static Cptr<Work>* parts_of(Work* wk)
{
    return reinterpret_cast<Cptr<Work>*>(chr_owner_local(wk, offsetof(Local, rain)));
}

enum { RN_WAIT, RN_FALL, RN_LAND, RN_DROP };
enum { RAIN_HITS = 5 };

Work* shl14_01_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl14_01_main, OBJ_SHL14_01, kind);
    if (!wk) return nullptr;
    rmain(wk)->floor_y = p->floor_y;
    wk->timer2 = 0;
    return wk;
}
Work* shl14_01_part_set(PlayerWork* p, Work* main, u8 part)
{
    Work* wk = chr_obj_set(p, main, 1, 2, shl14_01_main, OBJ_SHL14_01, part);
    if (!wk) return nullptr;
    chr_obj_init(wk); /* routine byte 0 to the move phase */
    chr_link_set(&rpart(wk)->main, main);
    rpart(wk)->floor_y = p->floor_y;
    wk->box_top = wk->box_bottom = 48;
    wk->box_front = wk->box_back = 64;
    wk->prio_bucket = 11;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL14_ATCK_TENCHI);
    pl_char_set(wk, PL14_SET_HYPER, PL14_HY_RAIN_PART);
    wk->routine_no[1] = RN_FALL;
    wk->disp_on = 0;
    wk->timer2 = 0;
    return wk;
}

/* The main shot's live parts: each pointer whose record still has the generation it was made
   with. */
template <class F> static void each_part(Work* wk, F f)
{
    Cptr<Work>* parts = parts_of(wk);
    if (!parts) return;
    const RainMain* m = rmain(wk);
    for (u32 i = 0; i < RAIN_PARTS; i++) {
        ChrLink l{};
        l.wk = parts[i];
        l.gen = m->gen[i];
        if (Work* part = chr_link_get(&l)) f(part);
    }
}
static void arm_all(Work* wk, PlayerWork* o, u8 atck)
{
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, atck);
    chr_arm(o, atck);
    each_part(wk, [atck](Work* part) {
        part->hit_class[0] = part->hit_class[1] = 0x42;
        chr_arm(part, atck);
    });
}

static void shl14_01_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->timer = 20;
    wk->box_top = 64;
    wk->box_bottom = 0;
    wk->box_front = wk->box_back = 64;
    wk->prio_bucket = 11;
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + 171.42856f;
    if (o->posture == 2) wk->pos[1] += 171.42856f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 51.42857f; /* out of the top of the screen */
    wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(o, PL14_ATCK_TENCHI);
    pl_char_set(wk, PL14_SET_HYPER, PL14_HY_RAIN);
    if (pl_shadow_set(wk)) wk->be_flag = 1;
}

/* The way back down: behind the owner, with its twelve parts. */
static void rain_fall_set(Work* wk, PlayerWork* o)
{
    wk->routine_no[1] = RN_FALL;
    wk->pos[0] += chr_obj_fwd(o, -120.0f);
    wk->spd[0] = chr_obj_fwd(wk, 16.666666f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = 0.0f;
    wk->acc[1] = -5.3571424f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL14_ATCK_RAIN);
    chr_arm(o, PL14_ATCK_RAIN);
    pl_char_set(wk, PL14_SET_HYPER, PL14_HY_RAIN_FALL);
    Cptr<Work>* parts = parts_of(wk);
    RainMain* m = rmain(wk);
    for (u32 i = 0; i < RAIN_PARTS; i++) {
        m->gen[i] = 0;
        if (parts) parts[i] = nullptr;
    }
    if (!parts) return;
    for (u32 i = 0; i < RAIN_PARTS; i++) {
        Work* part = shl14_01_part_set(o, wk, static_cast<u8>(i + 1));
        if (!part) break;
        ChrLink l;
        chr_link_set(&l, part);
        parts[i] = part;
        m->gen[i] = l.gen;
    }
}
static void shl14_01_wait(Work* wk, PlayerWork* o)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (count_down(&wk->timer)) rain_fall_set(wk, o);
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}

static void land_set(Work* wk, s16 time)
{
    wk->routine_no[1] = RN_LAND;
    wk->timer = time;
}
static void main_fall(Work* wk, PlayerWork* o)
{
    const f32 floor_y = rmain(wk)->floor_y;
    if (chr_obj_land(wk, floor_y, OBJ_LAND_BARE)) {
        land_set(wk, 10);
        scr_quake_set(3);
        land_dust_set(wk->pos, -1);
        pl_se_req(wk, 49);
        return;
    }
    if (!chr_obj_same_anim(wk)) {
        land_set(wk, 1);
        return;
    }
    if (wk->hit_flag) {
        wk->hit_flag = 0;
        wk->spd[1] *= 0.5f;
        wk->timer2++;
        wk->hit_class[0] = wk->hit_class[1] = 0;
        each_part(wk, [](Work* part) { part->hit_class[0] = part->hit_class[1] = 0; });
    }
    /* The hit pause, shared with the owner; at its end every part is armed again together,
       the fifth hit with its own attack, and none after it. */
    if (wk->catch_cnt && !chr_slow_hold()) {
        o->catch_cnt = wk->catch_cnt;
        if (--wk->catch_cnt == 0 && wk->timer2 != RAIN_HITS)
            arm_all(wk, o, wk->timer2 == RAIN_HITS - 1 ? PL14_ATCK_RAIN_LAST : PL14_ATCK_RAIN);
    }
    chr_motion(wk);
    if (wk->timer2 <= RAIN_HITS - 1) hit_work_set(wk);
}
static void part_fall(Work* wk, PlayerWork* o)
{
    Work* m = chr_link_get(&rpart(wk)->main);
    if (!m || chr_obj_ended(m) || m->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = scr_in_y_ck(wk) ? 1 : 0;
    const PartRow& r = CHR_ROW(shl14_01_tbl, wk->param);
    wk->pos[0] = m->pos[0] + (o->facing ? -r.x : r.x);
    wk->pos[1] = m->pos[1] + r.y;
    if (wk->catch_cnt) {
        o->catch_cnt = m->catch_cnt = wk->catch_cnt;
        wk->catch_cnt = 0;
    }
    if (!m->catch_cnt && m->timer2 <= RAIN_HITS - 1) hit_work_set(wk);
}
static void shl14_01_fall(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    if (wk->param == 0)
        main_fall(wk, o);
    else
        part_fall(wk, o);
}
static void shl14_01_land(Work* wk, PlayerWork* o)
{
    if (!count_down(&wk->timer)) return;
    wk->routine_no[1] = RN_DROP;
    wk->timer = 30;
    wk->spd[0] = chr_obj_fwd(o, 5.0f);
    wk->spd[1] = 34.285713f;
    wk->acc[0] = wk->acc[1] = 0.0f;
}
static void shl14_01_drop(Work* wk, PlayerWork*)
{
    if (count_down(&wk->timer)) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
}
typedef void RainFn(Work* wk, PlayerWork* o);
static RainFn* const shl14_01_move_jmp[4] = {shl14_01_wait, shl14_01_fall, shl14_01_land,
                                             shl14_01_drop};
static void rain_end(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

static void shl14_01_move(Work* wk)
{
    CHR_PICK(shl14_01_move_jmp, wk->routine_no[1], rain_end)(wk, chr_owner(wk));
}
static void shl14_01_end(Work* wk)
{
    chr_obj_end(wk);
}
static WorkFn* const shl14_01_jmp[4] = {shl14_01_init, shl14_01_move, shl14_01_end, shl14_01_end};

void shl14_01_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl14_01_jmp, wk->routine_no[0], shl14_01_end)(wk);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
