/* Character 0x38's entrance pieces: a script object that makes timed children, four pieces
   that fall from above and land at their own heights, each with a rider and trails, the
   impact pieces of their landings, and the last child whose flag moves the owner's entrance
   on. All draw with the owner's animation data. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl38.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl38 {
enum { K_SCRIPT, K_FALL, K_RIDE, K_KEEP, K_LAST, K_TRAIL, K_KINDS };

/* A piece's words. */
struct PieceWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 cursor; /* the script's next request */
    /*0x5*/ u8 pad[3];
    /*0x8*/ ChrLink link; /* a rider's or trail's piece */
};
static_assert(sizeof(PieceWords) == 16);

/* The script: count, first delay, then the requests {child code, delay}; a code is kind << 8
   | variant. */
struct ScriptReq {
    u16 code, delay;
};
static const u16 script_count = 5, script_first = 4;
static const ScriptReq pls38_00_script[5] = {
    {0x0100, 8}, {0x0101, 4}, {0x0102, 16}, {0x0103, 20}, {0x0400, 0}};

/* By fall variant: the x offset from the owner (display facing 0), the landing height, the
   trail's first timer and reload, the animation of set 18. */
struct FallRow {
    f32 x, land_y;
    s8 first, reload;
    u8 anim, pad;
};
static_assert(sizeof(FallRow) == 12);
static const FallRow pls38_00_pos_tbl[4] = {
    {55.0f, 132.85713f, 2, 2, PL38_AP_PIECE0, 0},
    {-73.333336f, 150.0f, 4, 4, PL38_AP_PIECE1, 0},
    {80.0f, 30.0f, 6, 3, PL38_AP_PIECE0, 0},
    {-76.666664f, 27.857143f, 3, 6, PL38_AP_PIECE1, 0},
};
/* By fall variant: the impact pieces its landing makes and the first one's code. */
static const u16 pls38_00_burst_tbl[4][2] = {{1, 0x0300}, {1, 0x0301}, {2, 0x0302}, {1, 0x0304}};

static PieceWords* pw(Work* wk)
{
    return chr_lw<PieceWords>(wk);
}
static u16 anim_word(const Work* w)
{
    return static_cast<u16>(w->anim_no | w->anim_set << 8);
}

Work* pls38_00_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls38_00_main, OBJ_SCRIPT, K_SCRIPT);
    if (wk) wk->param2 = 0;
    return wk;
}

/* A child placed right behind its creator; the creator either way. */
static Work* pls38_00_child_set(Work* c, u16 code)
{
    Work* wk =
        chr_obj_set(c->owner, c, 3, 2, pls38_00_main, OBJ_SCRIPT, static_cast<u8>(code >> 8));
    if (wk) {
        wk->param2 = static_cast<u8>(code);
        chr_link_set(&pw(wk)->link, c);
    }
    return c;
}

/* The owner's look, taken on the first run. */
static void look(Work* wk)
{
    wk->routine_no[0] = 1;
    chr_obj_init(wk);
    wk->routine_no[0] = 1;
}

static void script_main(Work* wk)
{
    PieceWords* w = pw(wk);
    if (wk->routine_no[0] == 0) {
        look(wk);
        wk->disp_on = 0;
        wk->timer2 = static_cast<s16>(script_count);
        if (wk->timer2 == 0) {
            chr_obj_end(wk);
            return;
        }
        wk->timer = static_cast<s16>(script_first);
        w->cursor = 0;
    }
    if (wk->routine_no[1]) {
        chr_obj_end(wk);
        return;
    }
    if (--wk->timer >= 0) return;
    const ScriptReq* r = CHR_ROW_OR_NONE(pls38_00_script, w->cursor);
    if (!r) {
        wk->routine_no[1] = 1;
        return;
    }
    pls38_00_child_set(wk, r->code);
    wk->timer = static_cast<s16>(r->delay);
    w->cursor++;
    if (--wk->timer2 <= 0) wk->routine_no[1]++;
}

static void fall_main(Work* wk)
{
    const FallRow& row = CHR_ROW(pls38_00_pos_tbl, wk->param2);
    const Work* o = wk->owner;
    if (wk->routine_no[0] == 0) {
        look(wk);
        wk->sort_key = -8;
        wk->spd[0] = wk->acc[0] = 0.0f;
        wk->spd[1] = -34.285713f;
        wk->acc[1] = -1.0714285f;
        pl_char_set(wk, PL38_SET_APPEAR, row.anim);
        pls38_00_child_set(wk, static_cast<u16>(0x0200 | (wk->param2 & 3)));
        wk->timer = row.first;
        wk->timer2 = row.reload;
        wk->pos[0] = o->pos[0] + (wk->facing ? -row.x : row.x);
        wk->pos[1] = o->pos[1] + 617.1428f;
    }
    wk->prio_bucket = o->prio_bucket;
    if (wk->routine_no[1] == 0) {
        if (--wk->timer < 0) {
            wk->timer = wk->timer2;
            if (Rnd() & 1) pls38_00_child_set(wk, 0x0500);
        }
        chr_motion(wk);
        if (wk->pos[1] < row.land_y) {
            wk->pos[1] = row.land_y;
            wk->routine_no[1]++;
            const u16* b = pls38_00_burst_tbl[wk->param2 & 3];
            for (u16 i = 0; i < b[0]; i++) pls38_00_child_set(wk, static_cast<u16>(b[1] + i));
        }
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* The rider follows its piece and leaves on the piece's first flag after landing, or with
   the piece itself. */
static void ride_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        look(wk);
        pl_char_set(wk, PL38_SET_APPEAR, PL38_AP_RIDER);
    }
    Work* f = chr_link_get(&pw(wk)->link);
    if (!f || chr_obj_ended(f)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = f->pos[0];
    wk->pos[1] = f->pos[1];
    wk->prio_bucket = f->prio_bucket;
    if (chr_sig(f)) {
        chr_obj_end(wk);
    }
}

/* An impact piece lies where the owner stands until the owner's animation changes. */
static void keep_main(Work* wk)
{
    Work* o = wk->owner;
    if (wk->routine_no[0] == 0) {
        look(wk);
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        wk->timer = static_cast<s16>(anim_word(o));
        wk->sort_key = -8;
        pl_char_set(wk, PL38_SET_APPEAR, PL38_AP_IMPACT + (wk->param2 < 5 ? wk->param2 : 0));
        pl_voice_req(o, 0x1F);
    }
    wk->prio_bucket = o->prio_bucket;
    if (static_cast<u16>(wk->timer) != anim_word(o)) chr_obj_end(wk);
}

/* The last child: its flag moves the owner's entrance on. */
static void last_main(Work* wk)
{
    Work* o = wk->owner;
    if (wk->routine_no[0] == 0) {
        look(wk);
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        wk->sort_key = -8;
        pl_char_set(wk, PL38_SET_APPEAR, PL38_AP_LAST);
    }
    wk->prio_bucket = o->prio_bucket;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (!chr_sig(wk)) return;
    if (PlayerWork* p = chr_fighter(o); p && p->kind == 0x38) p->routine_no[2] = 3;
}

static void trail_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        look(wk);
        wk->prio_bucket = wk->owner->prio_bucket;
        Work* f = chr_link_get(&pw(wk)->link);
        const Work* at = f ? f : wk->owner.get();
        wk->pos[0] = at->pos[0];
        wk->pos[1] = at->pos[1];
        wk->timer = 32;
        pl_char_set(wk, PL38_SET_APPEAR, PL38_AP_TRAIL);
        wk->spd[0] = wk->acc[0] = 0.0f;
        wk->spd[1] = -2.142857f;
        wk->acc[1] = -0.5357143f;
    }
    pl_char_move(wk);
    if (--wk->timer < 0) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
}

static WorkFn* const pls38_00_jmp[K_KINDS] = {script_main, fall_main, ride_main,
                                              keep_main,   last_main, trail_main};

s32 pls38_00_wait_ck(const PlayerWork* p)
{
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (wk->routine.get() == pls38_00_main && wk->owner.get() == p &&
            (wk->param == K_SCRIPT || wk->param == K_LAST))
            return 1;
    return 0;
}

void pls38_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK_DATA(pls38_00_jmp, wk->param, chr_obj_end)(wk);
}
} /* namespace pl38 */
} /* namespace GAME_NS */
