/* Character 0x06's effects on list 3, by kind: the heavy punches' muzzle flash (0 standing,
   1 crouching), the entrance's rising and falling light (2) and the eye it leaves (3), the
   win pose's bouncing prop (4), the beam's floor splash (5) and a held beam's cut flash (6),
   which follow their beam head, the tag-in's flash (7) and a long-beam piece's hit flash
   (8). Each plays its effect animation of set 27. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl06.h"

namespace GAME_NS {
namespace pl06 {
struct EfWords { /* 16 bytes over lw */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink link; /* the beam head or piece that made it */
    /*0xC*/ u8 eye;       /* the entrance light left its eye */
    /*0xD*/ u8 pad[3];
};
static_assert(sizeof(EfWords) == 16 && offsetof(EfWords, link) == 4);
static EfWords* ew(Work* wk)
{
    return chr_lw<EfWords>(wk);
}

enum {
    KIND_MUZZLE = 0,
    KIND_MUZZLE_CROUCH = 1,
    KIND_APPEAR = 2,
    KIND_EYE = 3,
    KIND_WIN = 4,
    KIND_SPLASH = 5,
    KIND_CUT = 6,
    KIND_T_KICK = 7,
    KIND_HIT = 8,
    KIND_COUNT = 9,
};

/* A cut flash's turn by the beam's direction. */
static const u8 pls06_01_turn_no[16] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 2, 2, 1, 1, 0};
static const u16 pls06_01_turn_tbl[5] = {0x4000, 0x1F00, 0, 0xE100, 0xC000};

static void pls06_01_init(Work* wk);
static void pls06_01_move(Work* wk);
static void (*const pls06_01_jmp[])(Work*) = {
    pls06_01_init, /* 0 */
    pls06_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls06_01_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls06_01_main, 0x0601, kind);
}

static Work* pls06_01_part_set(Work* parent, u8 kind)
{
    return chr_obj_set(parent->owner, parent, 3, 2, pls06_01_main, 0x0601, kind);
}

Work* shl06_01_set2(Work* parent, u8 kind)
{
    Work* wk = chr_obj_set(parent->owner, nullptr, 3, 1, pls06_01_main, 0x0601, kind);
    if (wk) chr_link_set(&ew(wk)->link, parent);
    return wk;
}

void pls06_01_main(Work* wk)
{
    CHR_PICK(pls06_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* A design offset from the fighter, toward the given facing and up. */
static void at_owner(Work* wk, bool facing, f32 fwd, f32 up)
{
    const PlayerWork* p = chr_owner(wk);
    wk->pos[0] = p->pos[0] + (facing ? fwd : -fwd) * PL_X_UNIT;
    wk->pos[1] = p->pos[1] + up * PL_Y_UNIT;
    wk->pos[2] = p->pos[2];
}
/* The beam head that made a splash or a cut flash, while it is a live beam on list 1. */
static Work* beam_of(Work* wk)
{
    Work* h = chr_link_get(&ew(wk)->link);
    if (!h || h->list_no != 1 || h->routine.get() != shl06_01_main || h->routine_no[0] != 1)
        return nullptr;
    return h;
}

static void pls06_01_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* p = chr_owner(wk);
    wk->disp_on = 0;
    wk->sort_key = -1;
    switch (wk->param) {
    case KIND_MUZZLE:
    case KIND_MUZZLE_CROUCH:
        wk->disp_on = 1;
        at_owner(wk, p->facing, 39, wk->param == KIND_MUZZLE ? 89 : 63);
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_MUZZLE);
        break;
    case KIND_APPEAR:
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_APPEAR);
        break;
    case KIND_EYE:
        at_owner(wk, wk->facing, 18, 99);
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_EYE);
        break;
    case KIND_WIN:
        wk->pos[0] = p->pos[0] - chr_fwd(p, 80.0f);
        wk->pos[1] = p->pos[1] + 188.57143f;
        wk->pos[2] = p->pos[2];
        wk->spd[0] = -chr_fwd(p, 3.3333333f);
        wk->spd[1] = 12.857142f;
        wk->acc[0] = 0.0f;
        wk->acc[1] = -0.53571427f;
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_WIN);
        break;
    case KIND_SPLASH:
        wk->sort_key = (s8)240;
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_SPLASH);
        break;
    case KIND_CUT: {
        wk->sort_key = (s8)136;
        wk->facing ^= 1;
        const Work* h = beam_of(wk);
        const u8 d = h ? beam_head(const_cast<Work*>(h))->dir & 15 : 0;
        wk->rot[2] = pls06_01_turn_tbl[pls06_01_turn_no[d]];
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_CUT);
        break;
    }
    case KIND_T_KICK:
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_EYE);
        break;
    case KIND_HIT:
        wk->sort_key = (s8)240;
        if (const Work* piece = chr_link_get(&ew(wk)->link)) {
            wk->pos[0] = piece->pos[0];
            wk->pos[1] = piece->pos[1];
            wk->pos[2] = piece->pos[2];
        }
        ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_HIT);
        break;
    default: /* no such kind: nothing to show */
        chr_obj_end(wk);
        return;
    }
    pls06_01_move(wk);
}

/* Plays the animation once: 1 when it ended (the object with it). */
static bool play_once(Work* wk)
{
    if (!(ef_char_move(wk) & 0x80)) return false;
    chr_obj_end(wk);
    return true;
}

/* The entrance light: it waits on the fighter's frames (shown while they signal, held at
   the spots flags 1 and 2 name), rises from flag 3, then falls, leaving the eye on its way
   down, and ends at the floor. A fighter that left its entrance takes it away. */
static void appear_wait(Work* wk, PlayerWork* p)
{
    const u8 flag = p->frame.flag;
    wk->disp_on = flag != 0;
    if (flag == 3) {
        wk->routine_no[1]++;
        wk->spd[0] = chr_fwd(p, 1.6666666f);
        wk->spd[1] = 12.857142f;
        wk->acc[0] = 0.0f;
        wk->acc[1] = -0.53571427f;
    } else if (flag == 1) {
        at_owner(wk, p->facing, 0, 112);
    } else if (flag == 2) {
        at_owner(wk, p->facing, -8, 128);
    }
}
static void appear_up(Work* wk, PlayerWork*)
{
    wk->disp_on = 1;
    chr_motion(wk);
    if (wk->spd[1] > 0.0f) return;
    wk->routine_no[1]++;
    wk->spd[0] = 0.0f;
    wk->spd[1] = -2.142857f;
    wk->acc[0] = 0.0f;
    wk->acc[1] = -0.26785713f;
    ef_char_move(wk);
    wk->timer = 0;
}
static void appear_fall(Work* wk, PlayerWork* p)
{
    wk->disp_on = 1;
    ef_char_move(wk);
    chr_motion(wk);
    if (!ew(wk)->eye && wk->pos[1] < p->floor_y + 205.71428f) {
        ew(wk)->eye = 1;
        pls06_01_part_set(wk, KIND_EYE);
    }
    if (wk->pos[1] <= p->floor_y) chr_obj_end(wk);
}
static void appear_drop(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
typedef void AppearFn(Work* wk, PlayerWork* p);
static AppearFn* const appear_jmp[] = {appear_wait, appear_up, appear_fall};
static void appear_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (wk->routine_no[1] == 0 && p->anim_set != PL06_SET_APPEAR) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(appear_jmp, wk->routine_no[1], appear_drop)(wk, p);
}

/* The win pose's prop: falls, bounces once, lands and stays, while the fighter poses. */
static void win_move(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    if (p->anim_set != PL06_SET_WIN) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 1;
    if (wk->routine_no[1] >= 2) return;
    ef_char_move(wk);
    chr_motion(wk);
    if (!chr_obj_land(wk, p->floor_y, OBJ_LAND_BARE)) return;
    if (wk->routine_no[1]++ == 0) {
        wk->spd[1] = 4.285714f;
        wk->acc[1] = -0.53571427f;
        return;
    }
    wk->spd[0] = wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    ef_char_set(wk, PL06_SET_EFFECT, PL06_EF_WIN);
}

static void splash_move(Work* wk)
{
    Work* h = beam_of(wk);
    if (!h) {
        chr_obj_end(wk);
        return;
    }
    const BeamHead* b = beam_head(h);
    wk->disp_on = 0;
    if (!b->splash) return;
    wk->pos[0] = b->floor[0];
    wk->pos[1] = b->floor[1];
    ef_char_move(wk);
    wk->disp_on = 1;
}

static void cut_move(Work* wk)
{
    Work* h = beam_of(wk);
    if (!h) {
        chr_obj_end(wk);
        return;
    }
    const BeamHead* b = beam_head(h);
    const PlayerWork* p = chr_owner(wk);
    wk->pos[0] = b->cut_pt[0];
    wk->pos[1] = b->cut_pt[1];
    if ((p->throw_attr & 0x3F) == 5) wk->pos[0] -= chr_fwd(p, 53.333332f);
    ef_char_move(wk);
    wk->disp_on = 1;
}

static void t_kick_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    const PlayerWork* p = chr_owner(wk);
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1] + 207.85713f;
    wk->pos[2] = p->pos[2];
    wk->disp_on = 1;
    play_once(wk);
}

static void pls06_01_move(Work* wk)
{
    switch (wk->param) {
    case KIND_APPEAR:
        appear_move(wk);
        return;
    case KIND_WIN:
        win_move(wk);
        return;
    case KIND_SPLASH:
        splash_move(wk);
        return;
    case KIND_CUT:
        cut_move(wk);
        return;
    case KIND_T_KICK:
        t_kick_move(wk);
        return;
    default:
        if (!play_once(wk)) wk->disp_on = 1;
        return;
    }
}
} /* namespace pl06 */
} /* namespace GAME_NS */
