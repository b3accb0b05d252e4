/* Character 0x2E's bombs and their trails. A bomb brakes as it flies and falls; on the floor
   it waits its 12-frame fuse, after a hit or a strike it goes off the next frame; its
   explosion does not hit, and its end lowers the owner's live count (the count is the
   bomb's from its start, so every way out lowers it once). Four trails follow it, each four
   frames behind the one made before it, made only while more than three records are left. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2e.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/sound.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl2e {
enum { K_BOMB = 0, K_TRAIL = 1 };
enum { B_FALL, B_FUSE, B_BLAST };

/* Design speeds, forward speed, forward acceleration and y acceleration, by variant x 3 +
   the owner's strength (0 back, 1 neither, 2 forward). */
static const f32 shl2e_02_spd_tbl[6][3] = {
    {4.5f, -0.0625f, -0.1875f}, {6.5f, -0.09375f, -0.1875f}, {8.5f, -0.125f, -0.1875f},
    {5.0f, -0.0625f, -0.125f},  {7.0f, -0.09375f, -0.125f},  {9.0f, -0.125f, -0.125f},
};

/* A trail's words after the kit's: the one in front of it and the bomb. */
struct TrailWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink front;
    /*0x0C*/ ChrLink bomb;
};
static_assert(sizeof(TrailWords) == 20);
/* Its history of four positions, whole units, oldest first. */
struct TrailPath { /* 16 bytes */
    /*0x0*/ s16 xy[4][2];
};
static_assert(sizeof(TrailPath) == 16);

Work* shl2e_02_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2e_02_main, OBJ_BOMB, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant & 1);
    return wk;
}

/* A trail right behind front in the list (the bomb or the trail made before it), so that
   each reads its front's place of the same frame. */
static Work* shl2e_02_part_set(Work* bomb, Work* front)
{
    Work* wk = chr_obj_set(bomb->owner, front, 1, 2, bomb->routine.get(), bomb->obj_id, K_TRAIL);
    if (!wk) return nullptr;
    TrailWords* w = chr_lw<TrailWords>(wk);
    chr_link_set(&w->front, front);
    chr_link_set(&w->bomb, bomb);
    return wk;
}

static void bomb_init(Work* wk, const Shl2eBombRow* r)
{
    PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    chr_obj_init(wk);
    wk->sort_key = -2;
    chr_count_set(wk, LOCAL_BOMB_CNT);
    chr_arm(wk, PL2E_ATCK_BOMB);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const u8 v = wk->param2 & 1;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, r->pos[v][0] * (5.0f / 3.0f));
    wk->pos[1] = o->pos[1] + r->pos[v][1] * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
    const f32(&s)[3] = CHR_ROW(shl2e_02_spd_tbl, v * 3u + o->sw_lv);
    chr_speeds_clr(wk);
    wk->spd[0] = chr_obj_fwd(o, s[0] * (5.0f / 3.0f));
    wk->acc[0] = chr_obj_fwd(o, s[1] * (5.0f / 3.0f));
    wk->acc[1] = s[2] * (5.0f / 3.0f);
    pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_BOMB);
    if (!r->trails_always && work_rest_cnt <= 3) return;
    Work* front = wk;
    for (int i = 0; i < 4 && front; i++) front = shl2e_02_part_set(wk, front);
}
static void fuse_set(Work* wk, s16 t)
{
    wk->routine_no[1] = B_FUSE;
    wk->timer = t;
}
static void bomb_fall(Work* wk)
{
    const PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    pl_char_move(wk);
    chr_motion(wk);
    if (wk->acc[0] * wk->spd[0] > 0.0f) wk->spd[0] = wk->acc[0] = 0.0f;
    if (chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) {
        fuse_set(wk, 12);
    } else if (wk->struck) {
        fuse_set(wk, 1);
    } else {
        hit_work_set(wk);
        if (wk->hit_flag) fuse_set(wk, 1);
    }
}
static void bomb_fuse(Work* wk, const Shl2eBombRow* r)
{
    pl_char_move(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = B_BLAST;
    pl_se_req(wk, 0x49);
    if (r->burst) {
        burst_set(wk, wk->pos, 1, 8);
        wk->disp_on = 0;
        wk->timer = 11;
        return;
    }
    pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_EXPLOSION);
}
static void bomb_blast(Work* wk, const Shl2eBombRow* r)
{
    if (r->burst) {
        if (--wk->timer <= 0) chr_obj_end(wk);
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

static void trail_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    const Work* b = wk->parent.get();
    for (int i = 0; i < 3; i++) wk->pos[i] = b->pos[i];
    TrailPath* h = chr_ext<TrailPath>(wk);
    for (auto& xy : h->xy) {
        xy[0] = static_cast<s16>(wk->pos[0]);
        xy[1] = static_cast<s16>(wk->pos[1]);
    }
    pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_BOMB);
}
/* To the oldest place of its history, the one in front's place the newest; it ends as the
   bomb goes off (or is gone). */
static void trail_move(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    TrailWords* w = chr_lw<TrailWords>(wk);
    const Work* b = chr_link_get(&w->bomb);
    const Work* f = chr_link_get(&w->front);
    if (!b || chr_obj_ended(b) || b->routine_no[1] == B_BLAST || !f) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    TrailPath* h = chr_ext<TrailPath>(wk);
    wk->pos[0] = h->xy[0][0];
    wk->pos[1] = h->xy[0][1];
    for (int i = 0; i < 3; i++) {
        h->xy[i][0] = h->xy[i + 1][0];
        h->xy[i][1] = h->xy[i + 1][1];
    }
    h->xy[3][0] = static_cast<s16>(f->pos[0]);
    h->xy[3][1] = static_cast<s16>(f->pos[1]);
}

void shl2e_02_body(Work* wk, const Shl2eBombRow* r)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param == K_TRAIL) {
        if (wk->routine_no[0] == 0) {
            trail_init(wk);
            return;
        }
        trail_move(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        bomb_init(wk, r);
        return;
    }
    wk->prio_bucket = wk->owner->prio_bucket;
    switch (wk->routine_no[1]) {
    case B_FALL:
        bomb_fall(wk);
        break;
    case B_FUSE:
        bomb_fuse(wk, r);
        break;
    default:
        bomb_blast(wk, r);
        break;
    }
}

void shl2e_02_main(Work* wk)
{
    shl2e_02_body(wk, &shl2e_02_row);
}
} /* namespace pl2e */
} /* namespace GAME_NS */
