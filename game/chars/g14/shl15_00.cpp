/* Character 0x15's bite creature, the assist's support: a body that waits in front of the
   assist for its own team's point member to touch it, a part the opponent can strike (which
   sends the creature away), and a head that leaps at the point member and heals it or
   strengthens its defence. The body and the head take the other side's bit after the owner's,
   so that their attacks meet the owner's own team. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl15.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl15 {
/* The body's and the parts' own words: the body keeps its struck part, a part its body. */
struct BiteWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink link; /* the body's dm part; a part's body */
};
static_assert(sizeof(BiteWords) == 12 && offsetof(BiteWords, link) == 4);
static BiteWords* bw(Work* wk)
{
    return chr_lw<BiteWords>(wk);
}

Work* shl15_00_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl15_00_main, SHL15_00, kind);
    if (wk) wk->param3 = p->team_pos;
    return wk;
}
/* A part: after its body on list 1, with the body's owner and team position. */
static Work* shl15_00_part_set(Work* body, u8 kind)
{
    Work* wk = chr_obj_set(body->owner, body, 1, 2, shl15_00_main, SHL15_00, kind);
    if (!wk) return nullptr;
    wk->param3 = body->param3;
    chr_link_set(&bw(wk)->link, body);
    return wk;
}

/* The assist has left the place it called the creature from. */
static bool left_place(Work* wk)
{
    return chr_owner(wk)->team_pos != wk->param3;
}
static Work* link_of(Work* wk)
{
    Work* l = chr_link_get(&bw(wk)->link);
    return (l && !chr_obj_ended(l)) ? l : nullptr;
}
static PlayerWork* target_of(Work* wk)
{
    const HitWork* h = hit_w(wk);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}

/* ---- the body ------------------------------------------------------------------------------ */

enum { BD_WAIT, BD_STAY, BD_BACK, BD_OVER, BD_GONE };
static void body_over(Work* wk)
{
    wk->routine_no[1] = BD_GONE;
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_BITE_OVER);
}
static void body_move(Work* wk)
{
    if (wk->routine_no[1] < BD_OVER && left_place(wk)) body_over(wk);
    switch (wk->routine_no[1]) {
    case BD_WAIT:
        /* Its flag stays: the head rises on it and bites on the flag 9 it holds. */
        pl_char_move(wk);
        wk->prio_bucket = 0;
        if (wk->frame.flag) wk->routine_no[1] = BD_STAY;
        return;
    case BD_STAY: {
        if (wk->timer) wk->timer--;
        if (wk->hit_flag) {
            wk->routine_no[1] = BD_BACK;
            return;
        }
        const Work* dm = link_of(wk);
        if ((dm && dm->struck) || wk->timer == 0) {
            body_over(wk);
            return;
        }
        hit_work_set(wk);
        return;
    }
    case BD_BACK:
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = BD_OVER;
        pl_char_set(wk, PL15_SET_SHOT, PL15_SH_BITE_BACK);
        return;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}
/* Made only with three records free, for its two parts: else it ends unmade, never shown. */
static void body_init(Work* wk)
{
    if (work_rest_cnt <= 2) {
        chr_obj_end(wk);
        return;
    }
    shl15_00_part_set(wk, BITE_HEAD);
    chr_link_set(&bw(wk)->link, shl15_00_part_set(wk, BITE_DM));
    chr_obj_init(wk);
    chr_arm(wk, PL15_ATCK_BITE);
    wk->side ^= 1;
    wk->hit_class[0] = 0x66;
    wk->hit_class[1] = 0x06;
    wk->timer = 120;
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 141.66666f);
    wk->pos[1] = wk->owner->pos[1];
    wk->pos[2] = wk->owner->pos[2];
    wk->prio_bucket = 0;
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_BITE);
    body_move(wk);
}

/* ---- the part the opponent strikes --------------------------------------------------------- */

static void dm_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->hit_class[0] = 0;
        wk->hit_class[1] = 0x44;
    }
    Work* body = link_of(wk);
    if (left_place(wk) || !body) {
        chr_obj_end(wk);
        return;
    }
    for (int i = 0; i < 3; i++) wk->pos[i] = body->pos[i];
    if (body->hit_flag || wk->struck) {
        if (wk->struck) catch_hitmark_wk(wk);
        chr_obj_end(wk);
        return;
    }
    if (body->routine_no[0] > 1 || body->routine_no[1] > 1) {
        chr_obj_end(wk);
        return;
    }
    wk->frame = body->frame;
    wk->frame_ptr = body->frame_ptr;
    wk->hit_ptr = body->hit_ptr;
    if (body->routine_no[1] == BD_STAY) hit_work_set(wk);
}

/* ---- the head ------------------------------------------------------------------------------ */

enum { HD_RISE, HD_FLY, HD_BITE, HD_BITE_END, HD_GONE };
/* The bite connected: a heal of 20 for the first assist, a defence boost for the second; none
   for a member not on point. */
static void head_effect(Work* wk, PlayerWork* t)
{
    if (t->team_pos != 0) {
        wk->routine_no[1] = HD_GONE;
        chr_obj_end(wk);
        return;
    }
    if (chr_owner(wk)->assist_type) {
        def_plus_set(t, 360, 16);
        puff_ef_set(t, 1);
        wk->param2 = 1;
        if (u8* b = chr_owner_local(wk, LOC_BITE_BOOST)) *b ^= 1;
        Timer_Gauge_Set(t, &t->def_up_time, 1);
    } else {
        vital_add_dmg(t, 20);
        puff_ef_set(t, 4);
        wk->param2 = 0;
    }
    pl_se_req(wk, 42);
}
static void head_bite(Work* wk)
{
    PlayerWork* t = target_of(wk);
    if (!t) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        wk->disp_on = 1;
        wk->acc[0] = wk->acc[1] = 0.0f;
        wk->spd[0] = (t->pos[0] - wk->pos[0]) * 0.03125f;
        wk->spd[1] = 25.714285f;
        wk->acc[1] = -1.6071428f;
    }
    chr_motion(wk);
    if (wk->hit_flag) {
        wk->routine_no[1] = HD_BITE_END;
        wk->routine_no[2] = 0;
        head_effect(wk, t);
        return;
    }
    if (wk->pos[1] < t->floor_y) {
        wk->routine_no[1] = HD_BITE_END;
        wk->routine_no[2] = 0;
        return;
    }
    if (wk->spd[1] <= 0.0f) hit_work_set(wk);
}
static void head_move(Work* wk)
{
    if (left_place(wk)) {
        chr_obj_end(wk);
        return;
    }
    Work* body = link_of(wk);
    switch (wk->routine_no[1]) {
    case HD_RISE:
        if (!body || body->routine_no[1] >= BD_GONE) {
            chr_obj_end(wk);
            return;
        }
        if (!body->frame.flag) {
            wk->disp_on = 0;
            return;
        }
        wk->routine_no[1] = HD_FLY;
        wk->disp_on = 1;
        wk->pos[0] = body->pos[0];
        wk->pos[1] = body->pos[1] + 92.14285f;
        return;
    case HD_FLY:
        if (!body || body->routine_no[1] > BD_OVER) {
            chr_obj_end(wk);
            return;
        }
        if (body->hit_flag && body->frame.flag == 9) {
            wk->routine_no[1] = HD_BITE;
            wk->routine_no[2] = 0;
            if (HitWork* h = hit_w(wk))
                if (const HitWork* bh = hit_w(body)) h->hit_wk = bh->hit_wk;
        }
        return;
    case HD_BITE:
        head_bite(wk);
        return;
    case HD_BITE_END:
        if (wk->routine_no[2] == 0) {
            wk->routine_no[2] = 1;
            pl_char_set(wk, PL15_SET_SHOT, PL15_SH_BITE_END);
        }
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}
static void head_init(Work* wk)
{
    chr_obj_init(wk);
    chr_arm(wk, PL15_ATCK_BITE_HEAD);
    wk->side ^= 1;
    wk->hit_class[0] = 0x66;
    wk->hit_class[1] = 0;
    wk->disp_on = 0;
    wk->prio_bucket = 0;
    pl_char_set(wk, PL15_SET_SHOT, PL15_SH_BITE_HEAD);
    ef_color_set(wk, 1, chr_owner(wk)->assist_type ? 2 : 0, 1);
    head_move(wk);
}

void shl15_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (wk->param) {
    case BITE_BODY:
        if (wk->routine_no[0] == 0)
            body_init(wk);
        else
            body_move(wk);
        return;
    case BITE_DM:
        dm_main(wk);
        return;
    case BITE_HEAD:
        if (wk->routine_no[0] == 0)
            head_init(wk);
        else
            head_move(wk);
        return;
    default:
        chr_index_fault("shl15_00_jmp", wk->param, 3, true);
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl15 */
} /* namespace GAME_NS */
