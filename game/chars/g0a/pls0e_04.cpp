/* Character 0x0E's wrapping web (kind 0): it takes the fighter's victim from the web hyper's
   grab and wraps it, hidden inside once the wrap closes, for 40 frames less 8 a mash; a hit
   on it in its damage opens it at once. Either way the victim comes out with an attack lock
   and the web bursts into eight sparks (kind 2) when the pool has room. Kind 1 is the second
   piece of 0x0E's throw. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_guard.h"
#include "game/sound.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl0e {
enum { WRAP_TIME = 40, SPARKS = 8, SE_WRAP = 0x0D, VOICE_OPEN = 0x23 };

static void wrap_init(Work* wk);
static void wrap_move(Work* wk);
static void piece_init(Work* wk);
static void anim_move(Work* wk);
static void (*const wrap_jmp[])(Work*) = {wrap_init, wrap_move, chr_obj_end};
static void (*const piece_jmp[])(Work*) = {piece_init, anim_move, chr_obj_end};
static void (*const spark_jmp[])(Work*) = {chr_obj_end, anim_move, chr_obj_end};

Work* pls0e_04_set(PlayerWork* p, PlayerWork* victim, s32 kind)
{
    (void)victim; /* the web holds the fighter's throw partner */
    const u8 k = kind == WRAP_PIECE ? WRAP_PIECE : WRAP_WEB;
    return chr_obj_set(p, nullptr, 3, 1, pls0e_04_main, OBJ_PLS0E_04, k);
}

void pls0e_04_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    switch (wk->param) {
    case WRAP_WEB:
        CHR_PICK(wrap_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case WRAP_PIECE:
        CHR_PICK(piece_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    default:
        CHR_PICK(spark_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    }
}

/* The fighter's victim while the fighter holds it. */
static PlayerWork* victim_of(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    PlayerWork* v = o ? chr_victim(o) : nullptr;
    return v && v->catch_partner.get() == o ? v : nullptr;
}

static void follow(Work* wk, PlayerWork* v)
{
    v->throw_safe = 1;
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1];
    wk->prio_bucket = v->prio_bucket;
    wk->sort_key = -8;
}

static void wrap_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* v = victim_of(wk);
    if (!v) {
        chr_obj_end(wk);
        return;
    }
    pl_catch_pass(v, wk);
    wk->timer = WRAP_TIME;
    wk->pos[2] = v->pos[2];
    pl_se_req(wk, SE_WRAP);
    v->throw_kind = 6;
    chr_speeds_clr(v);
    follow(wk, v);
    wk->param3 = web_size_tbl[v->kind & 63];
    pl_char_set(wk, 23, 29 + wk->param3);
}

/* The victim out of the web: the voice and the sparks. */
static void burst(Work* wk, PlayerWork* v)
{
    wk->timer = 0;
    v->disp_on = 1;
    v->atck_lock = 8;
    v->throw_safe = 10;
    pl_voice_req(wk, VOICE_OPEN);
    if (work_rest_cnt > SPARKS)
        for (u32 i = 0; i < SPARKS; i++) {
            Work* s = chr_obj_set(wk->owner, wk, 3, 1, pls0e_04_main, OBJ_PLS0E_04, WRAP_SPARK);
            if (!s) break;
            s->param2 = static_cast<u8>(i << 7 | i >> 1);
            s->param3 = wk->param3;
            chr_obj_init_from(s, wk);
            s->sort_key = static_cast<s8>(wk->sort_key - 4);
            const s16* row = web_scrap_ofs[wk->param3 & 1][i >> 1];
            const bool col1 = i & 1;
            s->pos[0] = wk->pos[0] + row[col1 ? 2 : 0] * 1.6666666f;
            s->pos[1] = wk->pos[1] + row[col1 ? 3 : 1] * 2.142857f;
            s->pos[2] = wk->pos[2];
            pl_char_set(s, 23, col1 ? 35 : 31);
        }
    chr_obj_end(wk);
}

static void wrap_move(Work* wk)
{
    PlayerWork* v = victim_of(wk);
    if (!v) {
        chr_obj_end(wk);
        return;
    }
    follow(wk, v);
    const u8 moved = pl_char_move(wk);
    if (wk->routine_no[1] == 0) {
        /* the wrap closes on the frame's flag, or at the animation's end */
        if (!chr_wait_flag(wk, moved)) return;
        wk->routine_no[1] = 1;
        v->disp_on = 0;
        pl_char_set(v, 0, 0);
        hold_renda_set(v, 10);
        return;
    }
    if (v->struck && v->routine_no[1] == 3) {
        burst(wk, v);
        return;
    }
    v->disp_on = 0;
    if (hold_renda_ck(v)) {
        wk->frame.time = 1;
        wk->timer = static_cast<s16>(wk->timer - 7);
        pl_char_move(wk);
        hold_renda_set(v, 10);
    }
    if (--wk->timer >= 0) return;
    pl_stand_ret(v);
    burst(wk, v);
}

static void piece_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    wk->sort_key = -12;
    wk->pos[0] = o->pos[0] + (o->face ? 73.33333f : -73.33333f);
    wk->pos[1] = o->pos[1] + 195.0f;
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, 23, 75);
}

static void anim_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl0e */
} /* namespace GAME_NS */
