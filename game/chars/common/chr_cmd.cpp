/* The kit's commands: the command check of handler slot 1 and its rows, the delayed-hyper
   check, the tail checks (snapback, taunt) and the team slots. */
#include "game/chars/common/chr_cmd.h"
#include "game/pl_act.h"
#include "game/pl_team.h"
#include "game/vs_sys.h"
#include "platform/env.h"
#include "platform/log.h"

namespace GAME_NS {
// A fighter whose gauge_lv pointer is set reads its level through that pointer; otherwise the
// level is the side's shared one, with side masked to index 0 or 1.
s32 chr_gauge_lv(const PlayerWork* p)
{
    if (p->gauge_lv) return *p->gauge_lv;
    return vs_sys_work.gauge_lv[p->side & 1];
}

// Tests run from recogniser to gauge to condition, and the air allowance comes last, so a row
// refused earlier does not use up the jump's one action. The gauge is only compared here, not
// spent.
s32 chr_row_ck(PlayerWork* p, const ChrComRow* r)
{
    ComState* st = pl_com_st(p, r->st);
    if (!r->ck(p, static_cast<const u8*>(r->def), st)) return 0;
    if (r->gauge && chr_gauge_lv(p) < r->gauge) return 0;
    if (r->cond) {
        const s32 c = r->cond(p);
        if (c == CK_SWALLOW) return 1;
        if (c != CK_GO) return 0;
    }
    const bool air = p->posture == 2;
    // In a super jump (sjump set) ROW_ONCE_A_JUMP neither tests nor spends the allowance, while
    // ROW_ONCE_ANY_JUMP does both.
    if (((r->rule & ROW_ONCE_A_JUMP) && air && !p->sjump) ||
        ((r->rule & ROW_ONCE_ANY_JUMP) && air)) {
        if (p->air_act_used) return 0;
        p->air_act_used = 1;
    }
    if (r->rule & ROW_SW_SET) com_sw_set(p, st);
    // This must come before the ROW_AIR_PHASE line, which sets byte 2 to 1 again for an airborne
    // start.
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    if ((r->rule & ROW_AIR_PHASE) && air) p->routine_no[2] = 1;
    p->sp_no = air ? r->air_sp_no : r->sp_no;
    act_st_set(p, r->act);
    return 1;
}

/* The roster tools' trace: a fighter's command rows, one log line a row, the first time each
   list of rows is checked in a run (a character with modes has a list for each). */
static GAME_VAR u32 rows_traced[32];
// Lists are told apart by their narrowed address; the first zero slot ends those already seen.
static void rows_trace(const PlayerWork* p, const ChrComList* l)
{
    const u32 a = Cptr<const ChrComList>::narrow(l);
    u32 i = 0;
    for (; i < 32 && rows_traced[i]; i++)
        if (rows_traced[i] == a) return;
    if (i < 32) rows_traced[i] = a;
    for (u32 n = 0; n < l->rows; n++) {
        const ChrComRow* r = &l->row[n];
        host_log("command row: PL%02X list %08X sp %d air %d %s gauge %d rule %02X", p->kind, a,
                 r->sp_no, r->air_sp_no, r->act == ACT_HYPER ? "hyper" : "special", r->gauge,
                 r->rule);
    }
}

s32 chr_com_ck(PlayerWork* p, const ChrComList* l)
{
    if (host_trace_cpu) rows_trace(p, l);
    const u8 gate = l->gate ? l->gate(p) : static_cast<u8>(GATE_ALL);
    if (gate == GATE_NONE) return 0;
    if (gate == GATE_ALL && pl_v_combi_ck(p, REQ_V_COMBI)) return 1;
    if (pl_assist_ck(p, REQ_ASSIST) || pl_change_ck(p, REQ_CHANGE) ||
        pl_vcounter_ck(p, REQ_VCOUNTER))
        return 1;
    if (gate != GATE_TEAM) {
        // Row order is priority: the first row that answers 1 hides the rows and tail checks after
        // it.
        for (u32 i = 0; i < l->rows; i++)
            if (chr_row_ck(p, &l->row[i])) return 1;
        for (u32 i = 0; i < l->tails; i++)
            if (l->tail[i](p)) return 1;
    }
    pl_dash_ck(p);
    return pl_sjump_ck(p);
}

// Unlike chr_row_ck, this starts nothing: it leaves sp_no, the routine bytes and the action alone.
// CK_SWALLOW merely skips the row here, and air_sp_no is not read.
PlayerWork* chr_delay_ck(PlayerWork* p, const ChrComRow* rows, u32 n)
{
    for (u32 i = 0; i < n; i++) {
        const ChrComRow* r = &rows[i];
        ComState* st = pl_com_st(p, r->st);
        if (!r->ck(p, static_cast<const u8*>(r->def), st)) continue;
        if (r->gauge && chr_gauge_lv(p) < r->gauge) continue;
        if ((r->rule & ROW_GROUND) && p->posture == 2) continue;
        if (r->cond && r->cond(p) != CK_GO) continue;
        if (r->rule & ROW_DELAY_SW) com_sw_set(p, st);
        p->sp_no_keep = r->sp_no;
        return p;
    }
    return nullptr;
}

// The cast relies on a one-code record, which com_sw enforces at compile time.
s32 chr_sw_now_ck(PlayerWork* p, const u8* com, ComState*)
{
    const ComRec<1>* r = reinterpret_cast<const ComRec<1>*>(com);
    return sw_now_ck(p, r->code[0], nullptr, r->head.move_no);
}

static void rb_clr(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
}

s32 chr_snapback_ck(PlayerWork* p, const ChrSnap* s)
{
    if (!pl_snapback_ck(p, REQ_SNAPBACK) || chr_gauge_lv(p) < 1) return 0;
    p->sp_no = s->sp;
    rb_clr(p);
    act_st_set(p, ACT_HYPER);
    return 1;
}

// The check is asked about t->sp even when pick then substitutes another move.
s32 chr_taunt_ck(PlayerWork* p, const ChrTaunt* t)
{
    if (!pl_chouhatsu_ck(p, t->sp)) return 0;
    p->sp_no = t->pick ? t->pick(p) : t->sp;
    p->routine_no[1] = 0;
    act_st_set(p, ACT_SPECIAL);
    // Cleared after act_st_set, so both bytes are 0 whatever that call left in them.
    p->routine_no[2] = p->routine_no[3] = 0;
    return 1;
}

s32 chr_sp_unison(PlayerWork* p, const ChrTeam* t)
{
    rb_clr(p);
    if (p->assist_type < 3 && t->unison[p->assist_type] != 0xFF)
        p->sp_no = t->unison[p->assist_type];
    act_st_set(p, ACT_HYPER);
    return 0;
}

s32 chr_sp_assist(PlayerWork* p, const ChrTeam* t)
{
    rb_clr(p);
    if (p->assist_type < 3 && t->assist[p->assist_type] != 0xFF)
        p->sp_no = t->assist[p->assist_type];
    // An assist_type of 3 or more would index past the three entries, so it counts as heavy.
    const u8 lv = p->assist_type < 3 ? t->lv[p->assist_type] : static_cast<u8>(TEAM_HEAVY);
    // TEAM_STR2 gives 2, TEAM_LIGHT 0 and other values 1; TEAM_KEEP leaves both fields as they
    // were.
    if (lv != TEAM_KEEP) p->strength = p->sw_lv = lv == TEAM_STR2 ? 2 : lv ? 1 : 0;
    act_st_set(p, ACT_SPECIAL);
    return 0;
}
} /* namespace GAME_NS */
