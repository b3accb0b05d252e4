/* Character 0x3A's crowds: ten figures that come in from beyond the screen's edge to stand
   around the fighter during its king hypers (gather), and ten that scatter from it at the
   end (scatter). Each figure the pool cannot give is missing; the others go on alone. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl3a.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/shadow.h"

namespace GAME_NS {
namespace pl3a {
/* Gather, by figure: the start beyond the edge and the place by the fighter (design
   units). */
static const s16 gather_start_tbl[10] = {0, 32, 64, 96, 128, 16, 48, 80, 112, 144};
static const s16 gather_ofs_tbl[10] = {40, -40, 32, -32, 24, -24, 16, -16, 8, -8};
/* Scatter, by figure: the offset (screen units), the speed (1/256 design units a frame),
   the animation, and by pair the third rotation angle. */
static const f32 scatter_ofs_tbl[10][2] = {{64, 0},   {-64, 0}, {56, 48},  {-56, 48}, {48, 80},
                                           {-48, 80}, {32, 96}, {-32, 96}, {16, 112}, {-16, 112}};
static const s16 scatter_spd_tbl[10][2] = {{2048, 0},   {-2048, 0},   {1792, 256}, {-1792, 256},
                                           {1536, 768}, {-1536, 768}, {896, 1280}, {-896, 1280},
                                           {256, 1536}, {-256, 1536}};
static const u8 scatter_anim_tbl[10] = {17, 17, 18, 18, 18, 18, 17, 17, 17, 17};
static const s32 scatter_rot_tbl[5] = {0, 1024, -1024, 0, -4096};

/* Its words: the place kept by the fighter. */
struct CrowdWords { /* 8 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ f32 ofs;
};
static_assert(sizeof(CrowdWords) == 8);

static Work* crowd_set(PlayerWork* p, u8 kind)
{
    Work* last = nullptr;
    for (u8 i = 0; i < 10; i++) {
        Work* wk = chr_obj_set(p, nullptr, 4, 0, pls3a_03_main, OBJ_CROWD, kind);
        if (!wk) continue;
        wk->param2 = i;
        last = wk;
    }
    return last;
}
Work* pls3a_03_set(PlayerWork* p)
{
    return crowd_set(p, 0);
}
Work* pls3a_03_set2(PlayerWork* p)
{
    return crowd_set(p, 1);
}

static void crowd_end(Work* wk)
{
    wk->be_flag = 0;
    chr_obj_end(wk);
}
/* While the fighter's hyper runs the figure stays; otherwise it turns and runs out. 1 when
   it turned. */
static bool turn_ck(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o && o->act == ACT_HYPER && o->routine_no[1] == 0) return false;
    wk->facing ^= 1;
    wk->routine_no[1] = 2;
    const f32 v = ((Rnd() & 7) + 4) * XU;
    wk->spd[0] = wk->facing ? v : -v;
    pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_RUN_OUT);
    return true;
}
static f32 target_x(Work* wk)
{
    const Work* o = wk->owner;
    const f32 d = chr_lw<CrowdWords>(wk)->ofs;
    return o->pos[0] + (o->facing ? d : -d);
}
static void gather_move(Work* wk)
{
    const Work* o = wk->owner;
    switch (wk->routine_no[1]) {
    case 0: {
        if (wk->timer2 > 0) {
            wk->timer2--;
            wk->disp_on = 0;
            return;
        }
        wk->disp_on = 1;
        if (turn_ck(wk)) return;
        ef_char_move(wk);
        wk->pos[0] += wk->spd[0];
        const f32 t = target_x(wk);
        const bool past = wk->spd[0] > 0.0f ? wk->pos[0] >= t : wk->pos[0] <= t;
        if (past || --wk->timer <= 0) {
            wk->pal_no = static_cast<s16>(wk->pal_no - 6);
            wk->spd[0] = 0.0f;
            ef_char_set(wk, PL3A_SET_EF, PL3A_EF_STAY);
            wk->routine_no[1] = 1;
        }
        return;
    }
    case 1:
        if (turn_ck(wk)) return;
        chr_lw<CrowdWords>(wk)->ofs *= 15.0f / 16.0f;
        wk->pos[0] = target_x(wk);
        ef_char_move(wk);
        if (static_cast<s8>(o->frame.jump) < 0) crowd_end(wk);
        return;
    default:
        pl_char_move(wk);
        wk->pos[0] += wk->spd[0];
        if (!scr_in_x_ck(wk)) crowd_end(wk);
        return;
    }
}
static void scatter_move(Work* wk)
{
    ef_char_move(wk);
    chr_motion(wk);
    if (!scr_in_ck(wk)) crowd_end(wk);
}
static void pls3a_03_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param)
        scatter_move(wk);
    else
        gather_move(wk);
}
static void gather_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    const u8 i = wk->param2 % 10;
    wk->disp_on = 0;
    const f32 far = gather_start_tbl[i] * XU;
    wk->pos[0] =
        o->facing == 0 ? scr_work.right + 53.333332f + far : scr_work.left - 53.333332f - far;
    wk->pos[1] = o->floor_y;
    wk->timer = 20;
    wk->timer2 = static_cast<s16>(Rnd() & 15);
    chr_lw<CrowdWords>(wk)->ofs = gather_ofs_tbl[i] * XU;
    wk->spd[0] = (target_x(wk) - wk->pos[0]) / 20.0f;
    wk->facing = wk->spd[0] > 0.0f ? 1 : 0;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    ef_char_set(wk, PL3A_SET_EF, PL3A_EF_GATHER);
}
static void scatter_init(Work* wk)
{
    const Work* o = wk->owner;
    const u8 i = wk->param2 % 10;
    if ((i & 1) == 0) wk->facing ^= 1;
    const f32 sx = o->facing ? -1.0f : 1.0f;
    wk->pos[0] = o->pos[0] + scatter_ofs_tbl[i][0] * sx;
    wk->pos[1] = chr_owner(wk)->floor_y + scatter_ofs_tbl[i][1];
    wk->spd[0] = scatter_spd_tbl[i][0] * XU / 256.0f * sx;
    wk->spd[1] = scatter_spd_tbl[i][1] * YU / 256.0f;
    wk->rot[0] = wk->rot[1] = 0;
    wk->rot[2] = scatter_rot_tbl[i / 2];
    wk->box_top = wk->box_bottom = 64;
    wk->box_front = wk->box_back = 32;
    ef_char_set(wk, PL3A_SET_EF, scatter_anim_tbl[i]);
}
static void pls3a_03_init(Work* wk)
{
    chr_obj_init(wk);
    chr_speeds_clr(wk);
    wk->prio_bucket = 15;
    wk->pal_no = static_cast<s16>(wk->pal_no + 6);
    if (!chr_owner(wk)) return crowd_end(wk);
    if (wk->param)
        scatter_init(wk);
    else
        gather_init(wk);
    wk->be_flag = 1;
    wk->frame.shadow = 0;
    pl_shadow_set(wk);
}
static WorkFn* const pls3a_03_jmp[] = {pls3a_03_init, pls3a_03_move};

void pls3a_03_main(Work* wk)
{
    CHR_PICK(pls3a_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
