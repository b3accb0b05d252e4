/* Character 0x0C's hyper web-throw grab box: in front of the fighter, it takes only a player
   its own attack 99 struck last and hands it to the throw (hweb_state 1); any other catch or
   none misses (hweb_state -1). Its closing animation plays out either way. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"
#include "game/hit.h"
#include "game/pl_catch.h"

namespace GAME_NS {
namespace pl0c {
enum { ATCK_GRAB = 99 };

static void shl0c_02_init(Work* wk);
static void shl0c_02_move(Work* wk);
static void (*const shl0c_02_jmp[])(Work*) = {
    shl0c_02_init, /* 0 */
    shl0c_02_move, /* 1 */
    chr_obj_end,   /* 2 */
};

Work* shl0c_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl0c_02_main, OBJ_SHL0C_02, 0);
}

void shl0c_02_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    CHR_PICK(shl0c_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void place(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->pos[0] = o->pos[0] + chr_fwd(o, 83.33333f);
    wk->pos[1] = o->pos[1] + 90.0f;
    wk->pos[2] = o->pos[2];
}

static void result(Work* wk, u8 v)
{
    if (u8* b = chr_owner_local(wk, offsetof(Local, hweb_state))) *b = v;
}

static void shl0c_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = 0x46;
    wk->hit_class[1] = 0x40;
    place(wk);
    chr_arm(wk, ATCK_GRAB);
    hit_work_set(wk);
    pl_char_set(wk, 23, 23);
}

static void close(Work* wk, u8 v)
{
    wk->routine_no[1] = 1;
    result(wk, v);
    pl_char_set(wk, 23, 24);
}

static void shl0c_02_move(Work* wk)
{
    if (wk->routine_no[1] != 0) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    place(wk);
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    if (pl_sp_catch_ck(wk)) {
        PlayerWork* v = web_hit_player(wk);
        const HitWork* hv = v ? hit_w(v) : nullptr;
        if (!hv || hv->dm_atck_no != ATCK_GRAB) {
            close(wk, 0xFF);
            return;
        }
        PlayerWork* o = chr_owner(wk);
        o->throwing = 1;
        o->strike_safe = 32;
        o->hit_class[1] = 0;
        o->throw_attr = 0xC5;
        o->caught_pose = 0xFF;
        v->wall_off = 2;
        pl_ef_catch_set(wk, v);
        close(wk, 1);
        return;
    }
    if (pl_char_move(wk) & 0x80) {
        close(wk, 0xFF);
        return;
    }
    hit_work_set(wk);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
