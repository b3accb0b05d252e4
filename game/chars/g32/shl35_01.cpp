/* Character 0x35's chained bolt: a first segment in front of the fighter, each segment making
   the next on its animation's action frames, all of them sharing one countdown and vanishing
   the frame the fighter plays another animation. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/hit.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl35 {
static constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
enum : u8 { SEG_FIRST = 0, SEG_NEXT = 0xFF };

/* A segment's step from the one before, by the strength (stored units, x toward the facing
   side). */
static const f32 shl35_01_ofs_tbl[2][2] = {{480.0f, -195.0f}, {308.33334f, 293.57144f}};

/* The bolt's words. */
struct BoltWords { /* 12 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink prev; /* the segment before (the first: none) */
};
static_assert(sizeof(BoltWords) == 12);

static u16 anim_word(const Work* w)
{
    return static_cast<u16>(w->anim_no | w->anim_set << 8);
}

Work* shl35_01_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl35_01_main, OBJ_BOLT, SEG_FIRST);
    if (!wk) return nullptr;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    wk->timer = static_cast<s16>(p->timer - 16);
    wk->timer2 = static_cast<s16>(anim_word(p));
    chr_lw<BoltWords>(wk)->prev = ChrLink{};
    return wk;
}

static Work* shl35_01_add(Work* seg)
{
    Work* wk = chr_obj_set(seg->owner, seg, 1, 0, shl35_01_main, OBJ_BOLT, SEG_NEXT);
    if (!wk) return nullptr;
    wk->pos[0] = seg->pos[0];
    wk->pos[1] = seg->pos[1];
    wk->pos[2] = seg->pos[2];
    wk->timer = seg->timer;
    wk->timer2 = seg->timer2;
    chr_link_set(&chr_lw<BoltWords>(wk)->prev, seg);
    return wk;
}

/* On its place: the first before the fighter, a later one a step on from the one before. 0
   when the segment before is gone. */
static s32 shl35_01_pos_set(Work* wk)
{
    const Work* o = wk->owner;
    const f32 sx = o->facing ? 1.0f : -1.0f;
    if (wk->param == SEG_FIRST) {
        wk->pos[0] = o->pos[0] + sx * 49.0f * XU;
        wk->pos[1] = o->pos[1] + 102.0f * YU;
        return 1;
    }
    const Work* prev = chr_link_get(&chr_lw<BoltWords>(wk)->prev);
    if (!prev) return 0;
    const f32* d = shl35_01_ofs_tbl[chr_sw_lv(wk)];
    wk->pos[0] = prev->pos[0] + sx * d[0];
    wk->pos[1] = prev->pos[1] + d[1];
    return 1;
}

static void shl35_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_speeds_clr(wk);
    const PlayerWork* o = chr_owner(wk);
    const bool vc = o && o->team_move == 3;
    const u8 s = chr_sw_lv(wk);
    if (wk->param == SEG_FIRST) {
        chr_arm(wk, vc ? PL35_ATCK_BOLT + 1 : static_cast<u8>(PL35_ATCK_BOLT + 2 * s));
        pl_char_set(wk, PL35_SET_SPEC, PL35_SP_BOLT + 2u * s);
    } else {
        chr_arm(wk, vc ? PL35_ATCK_LINK + 1 : PL35_ATCK_LINK);
        pl_char_set(wk, PL35_SET_SPEC, PL35_SP_LINK);
    }
    if (!shl35_01_pos_set(wk)) chr_obj_end(wk);
}

static void shl35_01_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    chr_motion(wk);
    if (static_cast<u16>(wk->timer2) != anim_word(wk->owner) || !shl35_01_pos_set(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        pl_char_move(wk);
        if (wk->timer-- == 1) {
            wk->routine_no[1] = 1;
            pl_char_set(wk, PL35_SET_SPEC,
                        wk->param == SEG_FIRST ? PL35_SP_BOLT_END + 2u * chr_sw_lv(wk)
                                               : 0u + PL35_SP_LINK_END);
        }
        if (chr_sig(wk)) shl35_01_add(wk);
    } else if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
static WorkFn* const shl35_01_jmp[] = {shl35_01_init, shl35_01_move};

void shl35_01_main(Work* wk)
{
    CHR_PICK(shl35_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl35 */
} /* namespace GAME_NS */
