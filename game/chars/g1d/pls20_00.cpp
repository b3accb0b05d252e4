/* Character 0x20's effect objects (list 3): the rolling overlay and the spike overlay on their
   owner while its move's animation plays, the help hyper's cloud of blows on the held
   opponent with the pieces it throws off, and the prop that falls in the win pose. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl20.h"
#include "game/ef_com.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl20 {
/* The objects' own words after the kit's. */
struct EfWords {              /* 8 bytes */
    /*0x00*/ ChrObjWords kit; /* kit.set, kit.no: the owner's animation at the init */
    /*0x04*/ u8 ovl_no;       /* the spike overlay's animation last started */
    /*0x05*/ u8 pad[3];
};
static_assert(sizeof(EfWords) == 8);
static EfWords* ew(Work* wk)
{
    return chr_lw<EfWords>(wk);
}

void pl20_anim_keep(Work* wk)
{
    ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    k->set = wk->owner->anim_set;
    k->no = wk->owner->anim_no;
}
s32 pl20_same_anim(Work* wk)
{
    return wk->owner->anim_no == chr_lw<ChrObjWords>(wk)->no;
}

/* By the opponent's character number: the class of the cloud's x offset and its height above
   the opponent (design units). */
static const u8 pls20_00_ofs_no_tbl[OPP_CHARS] = {
    5, 5, 5, 2, 2, 0, 5, 5, 2, 0, 5, 5, 5, 1, 0, 4, /* 0x00 */
    2, 5, 3, 3, 5, 5, 0, 5, 0, 0, 0, 5, 3, 3, 5, 5, /* 0x10 */
    0, 2, 2, 5, 5, 5, 2, 5, 5, 4, 5, 2, 0, 4, 5, 5, /* 0x20 */
    5, 2, 0, 5, 3, 4, 2, 3, 5, 5, 3,                /* 0x30 */
};
static const f32 pls20_00_ofs_x_tbl[6] = {10.0f, -33.333332f, 33.333332f, 0.0f, 53.333332f, 20.0f};
static const u8 pls20_00_ofs_y_tbl[OPP_CHARS] = {
    56, 65, 63, 49, 72, 47, 59, 50, 52, 47, 54, 62, 43, 70, 64, 75, /* 0x00 */
    54, 55, 54, 63, 48, 59, 46, 69, 48, 48, 48, 50, 39, 34, 56, 48, /* 0x10 */
    47, 57, 52, 56, 55, 60, 57, 56, 59, 75, 67, 73, 70, 57, 56, 60, /* 0x20 */
    54, 53, 64, 56, 83, 68, 73, 51, 56, 50, 14,                     /* 0x30 */
};
/* Frames between the cloud's pieces; -1 starts the cycle over. */
static const s16 pls20_00_time_tbl[6] = {16, 19, 13, 23, 30, -1};
/* Piece n's place from the cloud (not mirrored). */
static const f32 pls20_00_ofs_tbl[5][2] = {
    {-75.0f, -75.0f}, {93.333328f, 49.285713f}, {-70.0f, 68.571426f},
    {40.0f, -60.0f},  {-40.0f, 0.0f},
};

Work* pls20_00_set(PlayerWork* p, u8 variant, u8 sub)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls20_00_main, OBJ_ID, variant);
    if (wk) wk->param2 = sub;
    return wk;
}
/* A piece of the cloud, at its place from the cloud (which stays where it began). */
static Work* pls20_00_help_part_set(Work* cloud, u8 variant, u8 index)
{
    Work* wk = chr_obj_set(cloud->owner, cloud, 3, 0, pls20_00_main, OBJ_ID, variant);
    if (!wk) return nullptr;
    wk->param2 = index;
    const f32* o = CHR_ROW(pls20_00_ofs_tbl, index);
    wk->pos[0] = cloud->pos[0] + o[0];
    wk->pos[1] = cloud->pos[1] + o[1];
    wk->pos[2] = cloud->pos[2];
    return wk;
}

static void ef_init(Work* wk, s8 bucket)
{
    chr_obj_init(wk);
    wk->prio_bucket = bucket;
    pl20_anim_keep(wk);
}
static void ef_at_owner(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
}

/* ---- the rolling overlay: hidden on the owner's flagged frames ----------------------------- */
static void rolling_move(Work* wk)
{
    if (!pl20_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->owner->frame.flag) {
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 1;
    ef_at_owner(wk);
    ef_char_move(wk);
}
static void rolling_init(Work* wk)
{
    ef_init(wk, 0);
    ef_char_set(wk, PL20_SET_EFFECT, PL20_EF_ROLL);
    rolling_move(wk);
}

/* ---- the spike overlay: the animation the owner's frame marker names ----------------------- */
static void spike_move(Work* wk)
{
    if (!pl20_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    const u8 m = wk->owner->frame.jump;
    if (m == 0 || (m & 0x80)) {
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 1;
    ef_at_owner(wk);
    if (m == ew(wk)->ovl_no) {
        ef_char_move(wk);
        return;
    }
    ew(wk)->ovl_no = m;
    ef_char_set(wk, PL20_SET_EFFECT, m);
}
static void spike_init(Work* wk)
{
    ef_init(wk, 0);
    ew(wk)->ovl_no = 0;
    ef_char_set(wk, PL20_SET_EFFECT, PL20_EF_SPIKE);
    spike_move(wk);
}

/* ---- the help hyper's cloud ----------------------------------------------------------------
   At the held opponent: a spark every 4 frames at a random place within 63 design units, and
   a piece on the cycle of pls20_00_time_tbl, until the blows are over; then its closing
   animation. timer: frames to the next piece; timer2: the next piece; dir: frames to the next
   spark. */
enum { CL_HIT, CL_WAIT, CL_END };
static const Local* owner_local(Work* wk)
{
    return reinterpret_cast<const Local*>(chr_owner_local(wk, 0));
}
static void cloud_piece_step(Work* wk)
{
    if (--wk->timer > 0) return;
    pls20_00_help_part_set(wk, EF_PIECE, static_cast<u8>(wk->timer2));
    wk->timer2++;
    wk->timer = CHR_ROW(pls20_00_time_tbl, static_cast<u32>(wk->timer2));
    if (wk->timer < 0) {
        wk->timer2 = 0;
        wk->timer = pls20_00_time_tbl[0];
    }
}
static void cloud_hit(Work* wk)
{
    ef_char_move(wk);
    if (--wk->dir == 0) {
        wk->dir = 4;
        const f32 x = static_cast<f32>((Rnd() & 127) - 63) * 1.6666666f;
        const f32 y = static_cast<f32>((Rnd() & 127) - 63) * 2.142857f;
        const f32 ofs[2] = {x, y};
        hit_mark_set(wk, ofs, 0);
    }
    cloud_piece_step(wk);
    const PlayerWork* o = chr_owner(wk);
    const Local* l = owner_local(wk);
    if (!o || o->team_pos != 0 || !l || l->help_phase > 1) wk->routine_no[1] = CL_WAIT;
}
static void cloud_wait(Work* wk)
{
    cloud_piece_step(wk);
    if (!(ef_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = CL_END;
    ef_char_set(wk, PL20_SET_EFFECT, PL20_EF_CLOUD_END);
}
static void cloud_end(Work* wk)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void (*const pls20_00_help_move_jmp[])(Work*) = {
    cloud_hit,  /* 0 */
    cloud_wait, /* 1 */
    cloud_end,  /* 2 */
};
static void cloud_move(Work* wk)
{
    CHR_PICK(pls20_00_help_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static void cloud_init(Work* wk)
{
    ef_init(wk, 10);
    wk->sort_key = static_cast<s8>(255);
    const PlayerWork* o = chr_owner(wk);
    const PlayerWork* v = o ? o->opp.get() : nullptr;
    if (!v) {
        chr_obj_end(wk);
        return;
    }
    const u8 c = CHR_ROW(pls20_00_ofs_no_tbl, v->kind);
    wk->pos[0] = v->pos[0] + chr_obj_fwd(wk, CHR_ROW(pls20_00_ofs_x_tbl, c));
    wk->pos[1] = v->pos[1] + CHR_ROW(pls20_00_ofs_y_tbl, v->kind) * 2.142857f;
    wk->pos[2] = v->pos[2];
    wk->timer2 = 0;
    wk->timer = pls20_00_time_tbl[0];
    wk->dir = 8;
    ef_char_set(wk, PL20_SET_EFFECT, PL20_EF_CLOUD);
}

/* ---- the cloud's pieces -------------------------------------------------------------------- */
static void piece_move(Work* wk)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void piece_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 10;
    wk->sort_key = static_cast<s8>(254);
    ef_char_set(wk, PL20_SET_EFFECT, PL20_EF_PIECE);
}

/* ---- the win pose's prop: it falls from above the screen, lands with a thud and stays while
   the owner's win pose lasts. ---------------------------------------------------------------- */
static void prop_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    if (wk->routine_no[1]) {
        if (o->act != ACT_WIN) chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
    wk->routine_no[1] = 1;
    pl_se_req(wk, 52);
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_PROP_LAND + wk->param2);
}
static void prop_init(Work* wk)
{
    ef_init(wk, 11);
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 80.0f);
    wk->pos[1] = scr_work.eye[1] + 548.5714f;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = -4.285714f;
    wk->acc[1] = -0.8035714f;
    pl_shadow_set(wk);
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_PROP + wk->param2);
}

typedef void EfFn(Work* wk);
static EfFn* const pls20_00_rolling_jmp[] = {rolling_init, rolling_move, chr_obj_end, chr_obj_free};
static EfFn* const pls20_00_spike_jmp[] = {spike_init, spike_move, chr_obj_end, chr_obj_free};
static EfFn* const pls20_00_help_jmp[] = {cloud_init, cloud_move, chr_obj_end, chr_obj_free};
static EfFn* const pls20_00_help_part_jmp[] = {piece_init, piece_move, chr_obj_end, chr_obj_free};
static EfFn* const pls20_00_win_jmp[] = {prop_init, prop_move, chr_obj_end, chr_obj_free};

void pls20_00_main(Work* wk)
{
    switch (wk->param) {
    case EF_ROLLING:
        CHR_PICK(pls20_00_rolling_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case EF_SPIKE:
        CHR_PICK(pls20_00_spike_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case EF_CLOUD:
        CHR_PICK(pls20_00_help_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case EF_PIECE:
        CHR_PICK(pls20_00_help_part_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case EF_PROP:
        CHR_PICK(pls20_00_win_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    default:
        chr_index_fault("pls20_00_jmp", wk->param, 5, true);
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl20 */
} /* namespace GAME_NS */
