/* Character 0x35's inferno: a streak of four images that lands on its target, a glow and a
   flame there, then two flame pillars with their tops, each pillar throwing up debris. Each
   child follows the record that placed it and ends when that one leaves its move phase. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl35 {
// Plays the move as a tree of records that share shl35_03_main, with param choosing the handlers.
// shl35_03_start makes four streak images; image 0 alone survives to become the base, which makes
// the glow, the flame and then the pillars and tops as its animation gives signals. Children copy
// the fighter into parent and link to their maker through up, and they poll that link, so ending
// the base brings down the pillars, and ending a pillar brings down its debris. Up to the second
// signal the base gives way when the fighter leaves routine 0; after it, a timer decides.
static constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
// Values of param and row numbers of both jump tables. The four streak images all start as K_BASE
// and differ by param2.
enum : u8 { K_BASE = 0, K_GLOW = 1, K_FLAME = 2, K_PILLAR = 3, K_TOP = 4, K_PIECE = 5 };

/* A debris piece's rising speed (stored) and its animation, by Rnd & 3. */
static const f32 shl35_03_spd_tbl[4] = {1.6666666f, 2.0833333f, 2.5f, 2.9166667f};
static const u8 shl35_03_anim_tbl[4] = {PL35_EF_DEBRIS0, PL35_EF_DEBRIS1, PL35_EF_DEBRIS2,
                                        PL35_EF_DEBRIS0};

/* The streak's words. */
struct StreakWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink up;    /* a child's base or pillar */
    /*0x0C*/ f32 target[2]; /* the base's landing place */
};
static_assert(sizeof(StreakWords) == 20);

static PlayerWork* player_of(Work* wk)
{
    return chr_fighter(wk->parent);
}
static bool moving(const Work* w)
{
    return w && w->routine_no[0] == 1 && !chr_obj_ended(w);
}

Work* shl35_03_start(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 i = 0; i < 4; i++) {
        last = chr_obj_set(p, p, 1, 1, shl35_03_main, OBJ_STREAK, K_BASE);
        if (!last) continue;
        last->param2 = i;
        last->pos[0] = p->pos[0];
        last->pos[1] = p->pos[1];
        last->pos[2] = p->pos[2];
        // Images have no maker to follow; shl35_03_move exempts K_BASE from its link test for that
        // reason.
        chr_lw<StreakWords>(last)->up = ChrLink{};
    }
    return last;
}

static Work* shl35_03_set(Work* base, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(base, base, 1, 2, shl35_03_main, OBJ_STREAK, kind);
    if (!wk) return nullptr;
    // Passing the fighter down lets player_of work for debris too, whose maker is a pillar and not
    // the fighter.
    wk->parent = base->parent;
    wk->param2 = variant;
    wk->pos[0] = base->pos[0];
    wk->pos[1] = base->pos[1];
    wk->pos[2] = base->pos[2];
    chr_link_set(&chr_lw<StreakWords>(wk)->up, base);
    return wk;
}

static void shl35_03_set8(Work* pillar, u8 kind)
{
    for (u8 i = 0; i < 8; i++) shl35_03_set(pillar, kind, i);
}

static void copy_set(Work* wk, s8 bucket)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = bucket;
    chr_speeds_clr(wk);
}

/* ---- the base ---- */
static void base_init(Work* wk)
{
    PlayerWork* p = player_of(wk);
    StreakWords* s = chr_lw<StreakWords>(wk);
    copy_set(wk, 11);
    const f32 sx = wk->facing ? 1.0f : -1.0f;
    const PlayerWork* v = p->opp.get();
    s->target[1] = p->floor_y;
    // Lands on the opponent if chr_sw_lv gives nonzero and there is an opponent, otherwise 160
    // ahead of the fighter.
    s->target[0] = (chr_sw_lv(wk) && v) ? v->pos[0] : p->pos[0] + sx * 96.0f * XU;
    wk->pos[0] = p->pos[0] + sx * 32.0f * XU;
    wk->pos[1] = p->pos[1] + 112.0f * YU;
    // Speed is 1/64 of the way to the target. It must be worked out from the common start, before
    // the images are spread along the path below.
    wk->spd[0] = (s->target[0] - wk->pos[0]) / 64.0f;
    wk->spd[1] = (s->target[1] - wk->pos[1]) / 64.0f;
    const u8 var = wk->param2 & 3;
    // Image n starts 16n steps along, at 0, 1/4, 1/2 or 3/4 of the way. With the start at 53.3 and
    // the target at 160 the speed is 1.67, so image 2 begins at 106.7.
    wk->pos[0] += wk->spd[0] * 16.0f * var;
    wk->pos[1] += wk->spd[1] * 16.0f * var;
    // Staggers the images: image 0 appears on its first move call, image 3 on its fourth.
    wk->timer = static_cast<s16>(var + 1);
    wk->disp_on = 0;
    pl_char_set(wk, PL35_SET_EFFECT, PL35_EF_STREAK + var);
}
static void base_move(Work* wk)
{
    PlayerWork* p = player_of(wk);
    StreakWords* s = chr_lw<StreakWords>(wk);
    switch (wk->routine_no[1]) {
    case 0:
        if (--wk->timer > 0) return;
        wk->routine_no[1] = 1;
        wk->timer = 4;
        wk->disp_on = 1;
        return;
    case 1:
        chr_motion(wk);
        pl_char_move(wk);
        if (--wk->timer > 0) return;
        // After four steps the other images end, while image 0 jumps the rest of the way to the
        // target and becomes the base.
        if (wk->param2 != 0) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[1] = 2;
        wk->disp_on = 1;
        wk->prio_bucket = 13;
        wk->pos[0] = s->target[0];
        wk->pos[1] = s->target[1];
        pl_char_set(wk, PL35_SET_SPEC, PL35_SP_BASE);
        shl35_03_set(wk, K_GLOW, 0);
        return;
    case 2:
    case 3:
        // Leaving routine 0 cancels the move only here. Once the pillars stand, in stage 4, this
        // test is no longer made.
        if (p->routine_no[1] != 0) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        if (!chr_sig(wk)) return;
        // The same signal test serves twice: the first signal brings the flame, the second the
        // pillars and tops.
        if (wk->routine_no[1] == 2) {
            wk->routine_no[1] = 3;
            shl35_03_set(wk, K_FLAME, 0);
            return;
        }
        wk->routine_no[1] = 4;
        // The base stays on as the clock for the pillars and tops, which end when it leaves its
        // move phase after 62 calls.
        wk->timer = 62;
        shl35_03_set(wk, K_PILLAR, 0);
        shl35_03_set(wk, K_TOP, 0);
        shl35_03_set(wk, K_PILLAR, 1);
        shl35_03_set(wk, K_TOP, 1);
        pl_se_req(wk, 76);
        return;
    default:
        if (--wk->timer <= 0) chr_obj_end(wk);
        return;
    }
}

/* ---- the glow and the flame: their first frame while the base lasts ---- */
static void glow_init(Work* wk)
{
    copy_set(wk, 12);
    pl_char_set(wk, PL35_SET_SPEC, PL35_SP_GLOW);
}
static void flame_init(Work* wk)
{
    copy_set(wk, 9);
    pl_char_set(wk, PL35_SET_SPEC, PL35_SP_FLAME);
}
static void still_move(Work* wk)
{
    if (!moving(chr_link_get(&chr_lw<StreakWords>(wk)->up))) chr_obj_end(wk);
}

/* ---- the pillars and their tops ---- */
static u8 pillar_atck(const PlayerWork* p, bool top)
{
    // The +1 and -1 need the three pillar entries to lie side by side in the attack table.
    if (p->team_move == 8) return PL35_ATCK_PILLAR + 1;
    if (p->team_move == 3 && !top) return PL35_ATCK_PILLAR - 1;
    return PL35_ATCK_PILLAR;
}
// Has to come after copy_set, which writes the small default box over these same fields.
static void pillar_box(Work* wk)
{
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_top = 212;
    wk->box_bottom = wk->box_front = wk->box_back = 64;
}
static void pillar_init(Work* wk)
{
    copy_set(wk, 10);
    pillar_box(wk);
    chr_arm(wk, pillar_atck(player_of(wk), false));
    pl_char_set(wk, PL35_SET_SPEC, PL35_SP_PILLAR + (wk->param2 & 1));
}
static void pillar_move(Work* wk)
{
    if (!moving(chr_link_get(&chr_lw<StreakWords>(wk)->up))) {
        pl_se_req(wk, 58);
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
    // Eight pieces per signal, linked to this pillar and not to the base.
    if (chr_sig(wk)) shl35_03_set8(wk, K_PIECE);
}
static void top_place(Work* wk, const Work* base)
{
    wk->pos[0] = base->pos[0];
    // Normally 480 above the base (224 design units). With the screen bottom above 480 it hangs
    // from the screen instead: a top edge at 1000 puts it at 520.
    wk->pos[1] = scr_work.bottom > 480.0f ? scr_work.top - 480.0f : base->pos[1] + 224.0f * YU;
}
static void top_init(Work* wk)
{
    copy_set(wk, 10);
    pillar_box(wk);
    // Kept hidden until top_move has placed it for the current screen.
    wk->disp_on = 0;
    const PlayerWork* p = player_of(wk);
    chr_arm(wk, p->team_move == 8 ? PL35_ATCK_PILLAR + 1 : PL35_ATCK_PILLAR);
    wk->pos[1] += 224.0f * YU;
    pl_char_set(wk, PL35_SET_SPEC, wk->param2 ? PL35_SP_TOP1 : PL35_SP_TOP0);
}
static void top_move(Work* wk)
{
    const Work* base = chr_link_get(&chr_lw<StreakWords>(wk)->up);
    if (!moving(base)) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 1;
    top_place(wk, base);
    pl_char_move(wk);
    hit_work_set(wk);
}

/* ---- the debris ---- */
static void piece_init(Work* wk)
{
    copy_set(wk, 11);
    wk->pos[0] += ((Rnd() & 63) - 32) * XU;
    // The offset runs from 32 to 159 design units, so a piece starts 68.6 to 340.7 above the
    // pillar's origin; x spreads from -53.3 to 51.7.
    wk->pos[1] += (96 + (Rnd() & 127) - 64) * YU;
    // These speeds are already in stored units, so YU is not applied.
    wk->spd[1] = shl35_03_spd_tbl[Rnd() & 3];
    pl_char_set(wk, PL35_SET_EFFECT, shl35_03_anim_tbl[Rnd() & 3]);
}
static void piece_move(Work* wk)
{
    if (!moving(chr_link_get(&chr_lw<StreakWords>(wk)->up))) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[1] += wk->spd[1];
    pl_char_move(wk);
}

static WorkFn* const shl35_03_init_jmp[] = {base_init,   glow_init, flame_init,
                                            pillar_init, top_init,  piece_init};
static WorkFn* const shl35_03_move_jmp[] = {base_move,   still_move, still_move,
                                            pillar_move, top_move,   piece_move};

static void shl35_03_init(Work* wk)
{
    // base_init and the pillar handlers use the fighter without a null test and rely on this one.
    if (!player_of(wk)) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(shl35_03_init_jmp, wk->param, chr_obj_end)(wk);
}
static void shl35_03_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    // A child whose link no longer resolves ends here, before its handler; a pillar that goes this
    // way does not request sound 58.
    if (!player_of(wk) || (wk->param != K_BASE && !chr_link_get(&chr_lw<StreakWords>(wk)->up))) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(shl35_03_move_jmp, wk->param, chr_obj_end)(wk);
}
static WorkFn* const shl35_03_jmp[] = {shl35_03_init, shl35_03_move};

void shl35_03_main(Work* wk)
{
    CHR_PICK(shl35_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl35 */
} /* namespace GAME_NS */
