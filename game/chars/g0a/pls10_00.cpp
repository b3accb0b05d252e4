/* Character 0x10's move overlay: the extra pictures of its moves, each an animation of the
   effect set placed at the owner. Some follow the owner, two lock their frame to the owner's,
   and three (the straight and the rising beam of the beacon, the lunch line) build a chain of
   segments toward the screen's edge ahead, each segment made by the one before it and gone in
   the frame that one ends. Every type watches the owner's move and ends once it is over; the
   win scene's figure stays. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };

/* By type: the offset from the owner (design units, a negative x forward), the display bucket
   and the animation of the effect set. */
struct OvRow { /* 6 bytes */
    /*0x0*/ s16 x, y;
    /*0x4*/ u8 bucket;
    /*0x5*/ u8 no;
};
static_assert(sizeof(OvRow) == 6);
static const OvRow pls10_00_tbl[OV_TYPES] = {
    {0, 0, 13, 14},     /*  0 the win scene's figure */
    {0, 0, 11, 15},     /*  1 the heavy crouching punch's flash */
    {-80, 88, 8, 16},   /*  2 the light beacon's shot */
    {-59, 119, 8, 17},  /*  3 the heavy beacon's shot */
    {-88, 88, 11, 18},  /*  4 the straight beam's head */
    {0, 0, 11, 19},     /*  5 ... a segment */
    {0, 0, 11, 20},     /*  6 ... its last */
    {-67, 119, 11, 21}, /* 7 the rising beam's head */
    {0, 0, 11, 22},     /*  8 ... a segment */
    {0, 0, 11, 23},     /*  9 ... its last */
    {-88, 88, 11, 18},  /* 10 the lunch line's head */
    {0, 0, 11, 19},     /* 11 ... a segment */
    {0, 0, 11, 20},     /* 12 ... its last */
    {-50, 64, 8, 34},   /* 13 the medium standing kick's foot */
    {32, 37, 11, 36},   /* 14 the strike's glow */
    {32, 49, 11, 36},   /* 15 the air strike's glow */
    {-50, 64, 8, 34},   /* 16 the assist kick's foot */
    {0, 0, 11, 15},     /* 17 the launcher's flash */
};

/* A segment's words after the kit's: the segment before it, which made it. */
struct OvWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink prev;
};
static_assert(sizeof(OvWords) == 12 && offsetof(OvWords, prev) == 4);
static OvWords* ow(Work* wk)
{
    return chr_lw<OvWords>(wk);
}

static void pls10_00_main(Work* wk);

static Work* ov_make(PlayerWork* p, s32 type, u8 list)
{
    if (type < 0 || type >= OV_TYPES) return nullptr;
    return chr_obj_set(p, nullptr, list, 0, pls10_00_main, OBJ_PLS10_00, static_cast<u8>(type));
}
Work* pls10_00_set(PlayerWork* p, s32 type)
{
    return ov_make(p, type, 3);
}
/* The lunch line lives on list 4, which runs through a freeze. */
Work* pls10_00_lunch_set(PlayerWork* p, s32 type)
{
    return ov_make(p, type, 4);
}

static const OvRow& row(const Work* wk)
{
    return pls10_00_tbl[wk->param < OV_TYPES ? wk->param : 0];
}
/* At the owner by the type's offset, mirrored by the object's facing. */
static void at_owner(Work* wk, const Work* o)
{
    const OvRow& r = row(wk);
    wk->pos[0] = o->pos[0] - chr_obj_fwd(wk, r.x * KX);
    wk->pos[1] = o->pos[1] + r.y * KY;
    wk->pos[2] = o->pos[2];
}
static bool owner_in(const PlayerWork* o, u8 act, u8 sp)
{
    return o->act == act && o->sp_no == sp;
}
/* The distance to the screen's edge ahead. */
static f32 pls10_00_edge_dist(const Work* wk)
{
    return wk->facing ? scr_work.right - wk->pos[0] : wk->pos[0] - scr_work.left;
}

/* ---- the win scene's figure (0): it slides in from beyond the edge ahead and brakes ------- */

enum { SC_IN, SC_SLIDE, SC_ANIM };
static void pls10_00_scene(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case SC_IN:
        wk->routine_no[1] = SC_SLIDE;
        if (wk->facing) {
            wk->pos[0] = scr_work.left - 186.66666f;
            wk->spd[0] = 13.333333f;
            wk->acc[0] = -0.41666666f;
        } else {
            wk->pos[0] = scr_work.right + 186.66666f;
            wk->spd[0] = -13.333333f;
            wk->acc[0] = 0.41666666f;
        }
        wk->pos[1] = o->floor_y;
        wk->spd[1] = wk->acc[1] = 0.0f;
        return;
    case SC_SLIDE:
        ef_char_move(wk);
        chr_motion(wk);
        if (wk->acc[0] * wk->spd[0] > 0.0f) wk->routine_no[1] = SC_ANIM;
        return;
    default:
        ef_char_move(wk);
        return;
    }
}

/* ---- the flashes locked to the owner's frame (1, 17) --------------------------------------
   The frame shown is the owner's frame byte 0, read signed: a frame the animation lacks plays
   it from its first. */
static void frame_lock(Work* wk, bool on)
{
    if (!on) {
        chr_obj_end(wk);
        return;
    }
    const s8 f = static_cast<s8>(wk->owner->frame.jump);
    chr_ef_char_set2(wk, PL10_SET_EF, row(wk).no, static_cast<u32>(static_cast<s32>(f)));
}
static void pls10_00_crouch_punch(Work* wk, PlayerWork* o)
{
    frame_lock(wk, o->act == ACT_NML_ATCK && o->strength == 2 && o->frame.flag);
}
static void pls10_00_upper(Work* wk, PlayerWork* o)
{
    frame_lock(wk, o->act == ACT_CMD_ATCK && o->frame.flag);
}

/* ---- the beacon's shot (2, 3): its animation at the owner, once ---------------------------- */

static void pls10_00_follow(Work* wk, PlayerWork* o)
{
    if (ef_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk, o);
}

/* ---- the chains (4-12) --------------------------------------------------------------------
   A head makes its first segment right behind itself on its list, so that it runs after the
   head in the same frame; each segment makes the next the same way, up to ten, while the edge
   ahead is far enough; the last makes none. A segment lives while the one before it does. */
struct Chain {
    u8 head, part, last;
    f32 head_edge;      /* the head's first segment is a part when the edge is this far */
    f32 part_ofs[2][2]; /* a part's place from the head, and from another segment */
    f32 last_ofs[2][2]; /* ... the last's */
};
static const Chain chains[3] = {
    {OV_BEAM,
     OV_BEAM + 1,
     OV_BEAM + 2,
     80.0f,
     {{-53.333332f, 0.0f}, {-80.0f, 0.0f}},
     {{-26.666666f, 0.0f}, {-53.333332f, 0.0f}}},
    {OV_BEAM_RISE,
     OV_BEAM_RISE + 1,
     OV_BEAM_RISE + 2,
     66.666664f,
     {{-40.0f, 68.57143f}, {-80.0f, 102.85714f}},
     {{-3.3333333f, 34.285713f}, {-40.0f, 102.85714f}}},
    {OV_LUNCH,
     OV_LUNCH + 1,
     OV_LUNCH + 2,
     80.0f,
     {{-53.333332f, 0.0f}, {-80.0f, 0.0f}},
     {{-26.666666f, 0.0f}, {-53.333332f, 0.0f}}},
};
enum { CHAIN_PIECES = 10 };
static const Chain& chain_of(const Work* wk)
{
    return chains[wk->param >= OV_LUNCH ? 2 : wk->param >= OV_BEAM_RISE ? 1 : 0];
}

/* The next segment, of type part or last, right behind wk (a refused one ends the chain). */
static void next_set(Work* wk, u8 type)
{
    Work* n = chr_obj_set(wk->owner, wk, wk->list_no, 2, pls10_00_main, OBJ_PLS10_00, type);
    if (!n) return;
    n->timer2 = static_cast<s16>(wk->timer2 - 1);
    chr_link_set(&ow(n)->prev, wk);
}
/* The segment before this one while it has not ended, else null. */
static Work* prev_of(Work* wk)
{
    Work* p = chr_link_get(&ow(wk)->prev);
    return p && p->routine_no[0] < 2 && !chr_obj_ended(p) ? p : nullptr;
}

static bool head_on(const Work* wk, const PlayerWork* o)
{
    if (wk->param == OV_LUNCH) return owner_in(o, ACT_HYPER, SP_LUNCH) && o->frame.jump;
    return owner_in(o, ACT_SPECIAL, SP_BEACON) && o->frame.jump;
}
static void chain_head(Work* wk, PlayerWork* o)
{
    const Chain& c = chain_of(wk);
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->timer2 = CHAIN_PIECES;
        next_set(wk, pls10_00_edge_dist(wk) >= c.head_edge ? c.part : c.last);
    }
    if (!head_on(wk, o)) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
}
static void chain_part(Work* wk, PlayerWork*)
{
    const Chain& c = chain_of(wk);
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        Work* p = prev_of(wk);
        if (!p) {
            chr_obj_end(wk);
            return;
        }
        const bool last = wk->param == c.last;
        const f32(&ofs)[2] = (last ? c.last_ofs : c.part_ofs)[p->param == c.head ? 0 : 1];
        wk->pos[0] = p->pos[0] - chr_obj_fwd(wk, ofs[0]);
        wk->pos[1] = p->pos[1] + ofs[1];
        if (!last)
            next_set(wk,
                     wk->timer2 - 1 != 0 && pls10_00_edge_dist(wk) >= 53.333332f ? c.part : c.last);
        return;
    }
    if (!prev_of(wk)) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
}
/* The lunch line stands still through the other side's freeze. */
static bool opp_frozen(const PlayerWork* o)
{
    return (vs_sys_work.freeze & (1u << ((o->side ^ 1) & 1))) != 0;
}
static void pls10_00_lunch_head(Work* wk, PlayerWork* o)
{
    if (!opp_frozen(o)) chain_head(wk, o);
}
static void pls10_00_lunch_part(Work* wk, PlayerWork* o)
{
    if (!opp_frozen(o)) chain_part(wk, o);
}

/* ---- the foot (13, 16): at the owner while its frame is flagged, then its end -------------- */

static void pls10_00_kick(Work* wk, PlayerWork* o, bool on)
{
    if (!on) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case 0:
        wk->routine_no[1] = 1;
        wk->rot[2] = 0xF000;
        [[fallthrough]];
    case 1:
        ef_char_move(wk);
        if (!o->frame.flag) {
            wk->routine_no[1] = 2;
            ef_char_set(wk, PL10_SET_EF, PL10_EF_FOOT_END);
        }
        at_owner(wk, o);
        return;
    default:
        if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}
static void pls10_00_stand_kick(Work* wk, PlayerWork* o)
{
    pls10_00_kick(wk, o, o->act == ACT_NML_ATCK && o->strength == 1);
}
static void pls10_00_assist_kick(Work* wk, PlayerWork* o)
{
    pls10_00_kick(wk, o, owner_in(o, ACT_SPECIAL, SP_KICK));
}

/* ---- the strike's glow (14, 15): at the owner while the rush lasts ------------------------- */

static void pls10_00_strike(Work* wk, PlayerWork* o)
{
    at_owner(wk, o);
    if (!(owner_in(o, ACT_SPECIAL, SP_STRIKE) && o->frame.jump)) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
}

static void (*const pls10_00_jmp_type[OV_TYPES])(Work*, PlayerWork*) = {
    pls10_00_scene,        /*  0 */
    pls10_00_crouch_punch, /*  1 */
    pls10_00_follow,       /*  2 */
    pls10_00_follow,       /*  3 */
    chain_head,            /*  4 pls10_00_beacon_head */
    chain_part,            /*  5 pls10_00_beacon_part */
    chain_part,            /*  6 pls10_00_beacon_last */
    chain_head,            /*  7 pls10_00_beacon_up_head */
    chain_part,            /*  8 pls10_00_beacon_up_part */
    chain_part,            /*  9 pls10_00_beacon_up_last */
    pls10_00_lunch_head,   /* 10 */
    pls10_00_lunch_part,   /* 11 */
    pls10_00_lunch_part,   /* 12 pls10_00_lunch_last */
    pls10_00_stand_kick,   /* 13 */
    pls10_00_strike,       /* 14 */
    pls10_00_strike,       /* 15 */
    pls10_00_assist_kick,  /* 16 */
    pls10_00_upper,        /* 17 */
};

static void ov_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

static void pls10_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = static_cast<s8>(row(wk).bucket);
    at_owner(wk, o);
    ef_char_set(wk, PL10_SET_EF, row(wk).no);
}

static void pls10_00_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) {
        /* the lunch line is made and set up outside the freeze alone */
        if (wk->param >= OV_LUNCH && wk->param <= OV_LUNCH + 2 && opp_frozen(o)) return;
        pls10_00_init(wk, o);
    }
    CHR_PICK(pls10_00_jmp_type, wk->param, ov_none)(wk, o);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
