/* Character 0x0E's web hyper: four parts of one web over the fighter. The first part grabs a
   player its attack 55 struck and wraps it; the web stays out while the caught player is held
   (web_catch and web_hold set), then the parts draw back, each setting web_catch -1 once
   back. They end with the hyper. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl0e {
enum { PARTS = 4, ATCK_WEB = 55 };

static void shl0e_01_init(Work* wk);
static void shl0e_01_move(Work* wk);
static void shl0e_01_back(Work* wk);
static void (*const shl0e_01_jmp[])(Work*) = {
    shl0e_01_init, /* 0 */
    shl0e_01_move, /* 1 */
    shl0e_01_back, /* 2 */
    chr_obj_end,   /* 3 */
};

s32 shl0e_01_set(PlayerWork* p)
{
    if (work_rest_cnt <= PARTS) return 0;
    for (u8 i = 0; i < PARTS; i++) chr_obj_set(p, nullptr, 1, 1, shl0e_01_main, OBJ_SHL0E_01, i);
    return PARTS;
}

void shl0e_01_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    CHR_PICK(shl0e_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl0e_01_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->hit_class[0] = wk->hit_class[1] = 0x46;
    wk->prio_bucket = 12;
    wk->param2 = 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + 171.42856f;
    wk->pos[2] = o->pos[2];
    if (wk->param == 0) chr_arm(wk, ATCK_WEB);
    hit_work_set(wk);
    pl_char_set(wk, 23, 10 + (wk->param & 3));
}

static void catch_(Work* wk, PlayerWork* o)
{
    wk->param2 = 1;
    PlayerWork* v = web_hit_player(wk);
    const HitWork* hv = v ? hit_w(v) : nullptr;
    if (!pl_sp_catch_ck(wk) || !hv || hv->dm_atck_no != ATCK_WEB) return;
    Local* l = local(o);
    l->web_catch = 1;
    v->posture = 0;
    pl_char_set(v, 13, 2);
    o->throw_attr = 0xC4;
    o->caught_pose = 0xFF;
    pl_ef_catch_set(wk, v);
    v->throw_kind = 12;
    pls0e_04_set(o, v, WRAP_WEB);
    l->caught = v;
}

static void shl0e_01_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] != 0 || o->act != ACT_HYPER || o->sp_no != SP_WEB) {
        chr_obj_end(wk);
        return;
    }
    Local* l = local(o);
    const u8 part = wk->param & 3;
    if (part != 0) {
        pl_char_move(wk);
        if (l->web_hold == 0) {
            wk->routine_no[0]++;
            pl_char_set(wk, 23, 14 + part);
        }
        return;
    }
    if (!wk->param2 && (wk->hit_flag & HIT_RES_HIT)) {
        catch_(wk, o);
        return;
    }
    if (!(pl_char_move(wk) & 0x80)) {
        hit_work_set(wk);
        return;
    }
    if (l->web_catch && l->web_hold) return;
    wk->routine_no[0]++;
    l->web_hold = 0;
    pl_char_set(wk, 23, 14);
    hit_work_set(wk);
}

static void shl0e_01_back(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    chr_obj_end(wk);
    if (u8* b = chr_owner_local(wk, offsetof(Local, web_catch))) *b = 0xFF;
}
} /* namespace pl0e */
} /* namespace GAME_NS */
