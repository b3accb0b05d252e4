/* Character 0x2E's missiles, attached blasts and cannon shells, one file of three kinds. A
   missile rises off the screen and comes down where the opponent stood at its launch,
   scattered by up to 64 units. An attached blast follows the owner at its offset for as long
   as the owner plays the animation it was made in, striking with the normal's own attack
   (no new attack counted, so the normal and its blast share one hit). A shell slows as it
   flies and bursts on a hit or a strike. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2e.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl2e {
enum { M_UP, M_DOWN };
enum { R_INIT, R_MOVE, R_BURST };

/* A shell's start by variant (forward, up): ground, air, crouching. */
static const s16 shl2e_05_pos_tbl[3][2] = {{3, 87}, {-10, 94}, {-23, 56}};
/* A missile's scatter, whole units. */
static const s16 shl2e_05_ofs_tbl[16] = {-64, -48, -32, -16, 16, 32, 48, 64,
                                         -8,  -56, -40, -24, 24, 40, 56, 8};

/* A missile's aim and an attached blast's offset. */
struct Aim { /* 8 bytes */
    /*0x0*/ f32 work_x, work_y;
};
static Aim* aim(Work* wk)
{
    return chr_ext<Aim>(wk);
}

Work* shl2e_05_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2e_05_main, OBJ_SHOT, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

/* The burst: a frame later, the burst effect and its sound, then gone. */
static void burst_go(Work* wk)
{
    wk->routine_no[0] = R_BURST;
}
void shl2e_shell_burst(Work* wk)
{
    burst_set(wk, wk->pos, 1, 8);
    pl_se_req(wk, 0x49);
    chr_obj_end(wk);
}

static void missile_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->sort_key = 1;
    chr_arm(wk, PL2E_ATCK_DESTROYER);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_top = wk->box_bottom = 0x44;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->pos[0] += shl2e_05_ofs_tbl[Rnd() & 15];
    chr_speeds_clr(wk);
    wk->spd[1] = 34.285713f;
    wk->acc[1] = 0.26785713f;
    const PlayerWork* t = o->opp.get();
    aim(wk)->work_x = static_cast<f32>(static_cast<s32>(t ? t->pos[0] : o->pos[0]));
    aim(wk)->work_y = o->floor_y + 960.0f;
    pl_char_set(wk, PL2E_SET_OBJ, static_cast<u8>(PL2E_OB_MISSILE_UP + (wk->param2 & 1)));
}
static void missile_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (o->anim_set != PL2E_SET_HYPER || o->routine_no[1] != 0) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->disp_on = static_cast<u8>(scr_in_y_ck(wk) ? 1 : 0);
    chr_motion_y(wk);
    pl_char_move(wk);
    if (wk->routine_no[1] == M_UP) {
        if (wk->pos[1] > aim(wk)->work_y) {
            wk->routine_no[1] = M_DOWN;
            chr_arm(wk, PL2E_ATCK_MISSILE);
            wk->pos[0] = aim(wk)->work_x + shl2e_05_ofs_tbl[Rnd() & 15];
            wk->spd[1] = -34.285713f;
            wk->acc[1] = -0.26785713f;
            pl_char_set(wk, PL2E_SET_OBJ, static_cast<u8>(PL2E_OB_MISSILE_DOWN + (wk->param2 & 1)));
        } else if (wk->struck) {
            burst_go(wk);
        } else {
            hit_work_set(wk);
        }
        return;
    }
    if (chr_obj_land(wk, o->floor_y, OBJ_LAND_BELOW)) {
        burst_go(wk);
    } else if (wk->struck) {
        burst_go(wk);
    } else {
        hit_work_set(wk);
        if (wk->hit_flag) burst_go(wk);
    }
}

static void hit_init(Work* wk, const Shl2eShotRow* r)
{
    const PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->sort_key = -1;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    const Shl2eHit& h = CHR_ROW(r->hit, wk->param2);
    aim(wk)->work_x = chr_obj_fwd(wk, h.fwd * (5.0f / 3.0f));
    aim(wk)->work_y = h.up * (15.0f / 7.0f);
    wk->atck_no = h.atck;
    if (h.atck != 0xFF) {
        wk->hit_class[0] = 0x43;
        wk->hit_class[1] = 0x42;
    }
    pl_char_set(wk, PL2E_SET_OBJ, h.no);
}
static void hit_move(Work* wk, const Shl2eShotRow* r)
{
    const PlayerWork* o = chr_owner(wk);
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0] + aim(wk)->work_x;
    wk->pos[1] = o->pos[1] + aim(wk)->work_y;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (CHR_ROW(r->hit, wk->param2).atck != 0xFF) hit_work_set(wk);
}

static void shell_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->sort_key = 1;
    wk->box_front = wk->box_back = 0x22;
    const s16(&s)[2] = CHR_ROW(shl2e_05_pos_tbl, wk->param2);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, s[0] * (5.0f / 3.0f));
    wk->pos[1] = o->pos[1] + s[1] * (15.0f / 7.0f) + static_cast<f32>(16 - (Rnd() & 31));
    wk->pos[2] = o->pos[2];
    chr_speeds_clr(wk);
    wk->spd[0] = chr_obj_fwd(wk, chr_sw_lv(wk) ? 26.666666f : 23.333332f);
    wk->acc[0] = chr_obj_fwd(wk, -0.20833333f);
    chr_arm(wk, PL2E_ATCK_CANNON);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_SHELL);
}
void shl2e_shell_fly(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    chr_motion_x(wk);
    pl_char_move(wk);
    if (wk->struck) {
        burst_go(wk);
        return;
    }
    hit_work_set(wk);
    if (wk->hit_flag)
        burst_go(wk);
    else if (!scr_in_x_ck(wk))
        chr_obj_end(wk);
}

void shl2e_05_hit(Work* wk, const Shl2eShotRow* r)
{
    if (wk->routine_no[0] == R_INIT) {
        hit_init(wk, r);
        return;
    }
    hit_move(wk, r);
}

void shl2e_05_body(Work* wk, const Shl2eShotRow* r)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[0] == R_BURST) {
        shl2e_shell_burst(wk);
        return;
    }
    const bool init = wk->routine_no[0] == R_INIT;
    switch (wk->param) {
    case K5_MISSILE:
        if (init) missile_init(wk);
        missile_move(wk);
        break;
    case K5_HIT:
        shl2e_05_hit(wk, r);
        break;
    case K5_SHELL:
        if (init) shell_init(wk);
        shl2e_shell_fly(wk);
        break;
    default:
        chr_index_fault("shl2e_05_jmp", wk->param, 3, false);
        chr_obj_end(wk);
        break;
    }
}

void shl2e_05_main(Work* wk)
{
    shl2e_05_body(wk, &shl2e_05_row);
}
} /* namespace pl2e */
} /* namespace GAME_NS */
