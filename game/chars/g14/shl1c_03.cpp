/* The item tornado of characters 0x1C and 0x1D: thrown forward (the light one straight down
   the slope, the heavy one in an arc), stopping at the screen's edge; where it lands it grows
   a column of four pieces, 4 frames apart, that strikes for 16 frames more. The player's
   tornado flag holds while it lives. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* By variant: sort byte, height over the core, animation of set 23. */
struct TornadoRow { /* 6 bytes */
    /*0x0*/ s8 sort;
    /*0x1*/ u8 pad;
    /*0x2*/ s16 y;
    /*0x4*/ u8 set, no;
};
static_assert(sizeof(TornadoRow) == 6);
static const TornadoRow shl1c_03_data[7] = {
    {0, 0, 0, PL1C_SET_SHOT, PL1C_SH_TORNADO},     /* 0 the core */
    {0, 0, 0, PL1C_SET_SHOT, PL1C_SH_COLUMN_BASE}, /* 1 the column's foot */
    {0, 0, 8, PL1C_SET_SHOT, PL1C_SH_COLUMN},      /* 2-6 the column */
    {-1, 0, 72, PL1C_SET_SHOT, PL1C_SH_COLUMN},    {-2, 0, 136, PL1C_SET_SHOT, PL1C_SH_COLUMN},
    {-3, 0, 200, PL1C_SET_SHOT, PL1C_SH_COLUMN},   {-4, 0, 264, PL1C_SET_SHOT, PL1C_SH_COLUMN},
};
/* By the thrower's strength: {speed x, acceleration x, speed y, acceleration y}, x for a throw
   facing -x. */
static const f32 shl1c_03_spd_tbl[2][4] = {
    {-10.0f, 0.0f, -8.571428f, 0.0f},
    {-16.66667f, 0.0f, 8.571428f, -1.607143f},
};
/* Pieces to make, the first growth's delay, the growth's interval, the column's time. */
enum { PIECES = 4, GROW_FIRST = 1, GROW_EVERY = 4, KEEP_TIME = 16 };
enum { TA_INIT, TA_FLY, TA_GROW, TA_KEEP };

struct TornadoWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s32 left;    /* pieces to make */
    /*0x08*/ s32 next;    /* the next piece's variant */
    /*0x0C*/ s32 stopped; /* it stopped at the screen's edge */
    /*0x10*/ u8 pad[4];
};
static_assert(sizeof(TornadoWords) == 20);
/* A piece's words: its core. */
struct PieceWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink core;
};
static_assert(sizeof(PieceWords) == 12);
static TornadoWords* tw(Work* wk)
{
    return chr_lw<TornadoWords>(wk);
}
static PieceWords* pw(Work* wk)
{
    return chr_lw<PieceWords>(wk);
}

Work* shl1c_03_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1c_03_main, OBJ_SHL1C_03, 0);
    if (wk) local(p)->tornado = 0xFF;
    return wk;
}
static Work* shl1c_03_part_set(Work* core, u8 variant)
{
    Work* wk = chr_obj_set(core->owner, core, 1, 2, shl1c_03_main, OBJ_SHL1C_03, variant);
    if (wk) chr_link_set(&pw(wk)->core, core);
    return wk;
}

static void tornado_end(Work* wk)
{
    if (u8* b = chr_owner_local(wk, LOC_TORNADO)) *b = 0;
    chr_obj_end(wk);
}
static void play_hit(Work* wk)
{
    pl_char_move(wk);
    hit_work_set(wk);
}
/* A frame whose flag is set arms the column again. */
static void play_rehit(Work* wk)
{
    pl_char_move(wk);
    if (chr_sig(wk)) chr_arm(wk, PL1C_ATCK_TORNADO);
    hit_work_set(wk);
}

static void core_move(Work* wk, PlayerWork* p)
{
    TornadoWords* w = tw(wk);
    switch (wk->routine_no[1]) {
    case TA_INIT: {
        wk->routine_no[1] = TA_FLY;
        w->stopped = 0;
        const f32* s = CHR_ROW(shl1c_03_spd_tbl, chr_sw_lv(p));
        wk->pos[0] = p->pos[0] + chr_fwd(p, 53.333332f);
        wk->spd[0] = p->facing ? -s[0] : s[0];
        wk->acc[0] = p->facing ? -s[1] : s[1];
        wk->spd[1] = s[2];
        wk->acc[1] = s[3];
        wk->pos[1] = p->pos[1] + (p->kind == 0x1C ? 94.28571f : 81.428566f);
        wk->pos[2] = p->pos[2];
        w->left = PIECES;
        w->next = 1;
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, PL1C_ATCK_TORNADO);
        return;
    }
    case TA_FLY:
        chr_motion(wk);
        if (!w->stopped && ((wk->spd[0] < 0.0f && wk->pos[0] <= scr_work.left + 53.333332f) ||
                            (wk->spd[0] > 0.0f && wk->pos[0] >= scr_work.right - 53.333332f))) {
            wk->spd[0] = wk->acc[0] = 0.0f;
            w->stopped = 1;
        }
        if (chr_obj_land(wk, p->floor_y, OBJ_LAND_BARE)) {
            wk->timer = GROW_FIRST;
            wk->prio_bucket = 15;
            pl_char_set(wk, PL1C_SET_SHOT, PL1C_SH_TORNADO_LAND);
            pl_se_req(wk, 75);
            wk->routine_no[1] = TA_GROW;
        }
        play_hit(wk);
        return;
    case TA_GROW:
        if (wk->timer == 1) {
            wk->timer = GROW_EVERY;
            if (w->left-- == 1) {
                wk->routine_no[1] = TA_KEEP;
                wk->timer = KEEP_TIME;
            }
            shl1c_03_part_set(wk, static_cast<u8>(w->next++));
        } else {
            wk->timer--;
        }
        play_rehit(wk);
        return;
    default:
        if (--wk->timer < 0) {
            tornado_end(wk);
            return;
        }
        play_rehit(wk);
        return;
    }
}

/* The column's pieces: the foot stays where it first stood, the others ride on the core at
   their height and play their end once the core is gone. */
static void piece_move(Work* wk)
{
    const Work* core = chr_link_get(&pw(wk)->core);
    const bool alive = core && core->routine_no[0] < 2 && !chr_obj_ended(core);
    const TornadoRow& r = CHR_ROW(shl1c_03_data, wk->param);
    if (wk->param == 1) {
        if (!alive) {
            chr_obj_end(wk);
            return;
        }
        if (wk->routine_no[1] == 0) {
            wk->routine_no[1] = 1;
            wk->pos[0] = core->pos[0];
            wk->pos[1] = core->pos[1];
        }
        pl_char_move(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case 0:
        wk->routine_no[1] = 1;
        [[fallthrough]];
    case 1:
        if (!alive) {
            wk->routine_no[1] = 2;
            pl_char_set(wk, PL1C_SET_SHOT, PL1C_SH_COLUMN_END);
            return;
        }
        wk->pos[0] = core->pos[0];
        wk->pos[1] = core->pos[1] + r.y;
        pl_char_move(wk);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}

void shl1c_03_main(Work* wk)
{
    PlayerWork* p = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!p) return;
    if (wk->routine_no[0] > 1) {
        wk->param ? chr_obj_end(wk) : tornado_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        const TornadoRow& r = CHR_ROW(shl1c_03_data, wk->param);
        wk->prio_bucket = 11;
        wk->sort_key = r.sort;
        pl_char_set(wk, r.set, r.no);
    }
    if (wk->param) {
        piece_move(wk);
        return;
    }
    /* Out of the fight it ends with its byte kept; thrown or damaged it gives the byte up. */
    if (p->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (p->routine_no[1] > 1) {
        tornado_end(wk);
        return;
    }
    core_move(wk, p);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
