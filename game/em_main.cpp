/* The CPU opponent's script machine: once a fight frame it picks the script that runs (the
   normal one, its follow-up, an event reaction, an answer to an incoming attack or a jump
   target), runs its commands until one yields the frame, and leaves a pad word and a move
   request in the player record. Scripts come from the character data: every table, offset
   and cursor is bounded by its bank, and a script that would run past its bank is left. */
#include "game/em.h"

#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_dat.h"
#include "game/pl_guard.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "platform/env.h"
#include "platform/log.h"

#include <cmath>
#include <cstring>

namespace GAME_NS {

/* ---- fixed tables ------------------------------------------------------------------------- */

/* Command classes an action allows, by action number; bit 15 allows the event checks.
   Classes: 0 ground movement, 1 guard, 2 buttons and throws, 3 specials and team requests,
   4 waits and conditions, 5 super jumps and air waits, 6 approaches, 7 flight. */
static const u16 act_ck_tbl[36] = {
    0x803F, 0x803F, 0x001A, 0x809E, 0x803F, 0x803F, 0x803F, 0x803F, /* 0-7 */
    0x803F, 0x803F, 0x803F, 0x003D, 0x0000, 0x001A, 0x809E, 0x8012, /* 8-15 */
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, /* 16-23 */
    0x00DE, 0x001E, 0x001E, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, /* 24-31 */
    0x0000, 0x0000, 0x0000, 0x0000,                                 /* 32-35 */
};
/* Level rows by vitality / 8 and by the round timer (2 x (seconds / 10), + 1 past 4). */
static const u8 vital_lv_tbl[19] = {7, 7, 6, 6, 6, 5, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0};
static const u8 time_lv_tbl[20] = {7, 7, 7, 6, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0};
/* Where a mode's rate comes from: 0 the bank, 1 the guard tables, 2 the reaction tables. */
static const u8 rate_kind_tbl[32] = {
    0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* 0-15 */
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, /* 16-31 */
};

struct Ramp {
    u8 at[5]; /* the values at levels (or indexes) 0, 8, 16, 24 and 31 */
};
/* A 32-entry table through five anchor values, straight lines between them. */
struct Tbl32 {
    s8 v[32];
    constexpr Tbl32(const s8 (&a)[5]) : v{}
    {
        const s32 x[5] = {0, 8, 16, 24, 31};
        for (s32 s = 0; s < 4; s++)
            for (s32 i = x[s]; i <= x[s + 1]; i++)
                v[i] = (s8)(a[s] + (a[s + 1] - a[s]) * (i - x[s]) / (x[s + 1] - x[s]));
    }
};

/* Guard chances (modes 3 and 4) and the reactions' chances (modes 29-31), by CPU level. */
static const u8 rate_tbl_0[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3};
static const u8 rate_tbl_1[32] = {16, 16, 17, 17, 18, 19, 20, 21, 22, 23, 24, 25, 25, 25, 25, 25,
                                  25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
static const u8 rate2_tbl_0[32] = {4,  4,  4,  4,  6,  6,  6,  6,  8,  8,  8,  8,  10, 10, 10, 10,
                                   12, 12, 12, 12, 14, 14, 14, 14, 16, 16, 16, 16, 16, 16, 16, 16};
static const u8 rate2_tbl_1[32] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2,
                                   3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
static const u8 rate2_tbl_2[32] = {1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6,
                                   7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8};
static const u8* const em_rate_tbl[2] = {rate_tbl_0, rate_tbl_1};
static const u8* const em_rate_tbl2[3] = {rate2_tbl_0, rate2_tbl_1, rate2_tbl_2};

/* Random waits: pair k/2 = (base by level, step by Rnd & 31). */
static constexpr Tbl32 rnd_base[8] = {
    Tbl32({5, 3, 1, 1, 0}),   Tbl32({7, 4, 2, 1, 0}),    Tbl32({9, 5, 3, 1, 0}),
    Tbl32({11, 7, 4, 2, 0}),  Tbl32({13, 9, 5, 3, 1}),   Tbl32({14, 10, 7, 4, 1}),
    Tbl32({16, 11, 8, 5, 2}), Tbl32({18, 14, 10, 7, 3}),
};
static constexpr Tbl32 rnd_step[8] = {
    Tbl32({2, 1, 0, -1, -2}), Tbl32({2, 1, 0, -1, -2}), Tbl32({2, 1, 0, -1, -2}),
    Tbl32({3, 1, 0, -1, -3}), Tbl32({3, 1, 0, -1, -3}), Tbl32({4, 1, 0, -2, -4}),
    Tbl32({4, 1, 0, -2, -4}), Tbl32({4, 1, 0, -2, -4}),
};

/* The order of the event checks, ended by 255. */
static const u8 em_ev_list[14] = {9, 5, 6, 7, 8, 3, 10, 11, 12, 13, 2, 1, 0, 255};

/* ---- banks and reads ---------------------------------------------------------------------- */

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

EmBank em_bank_get(const PlayerWork* p, s32 bank)
{
    if (bank < 0 || bank >= EM_BANKS) return {nullptr, 0};
    const u8* b = p->em_bank[bank].get();
    if (!b || !p->data_base) return {nullptr, 0};
    /* A bank runs to the end of its block of the fighter's own character data; the file's
       head is no bank. */
    const u32 a = Cptr<const u8>::narrow(b);
    const DataBlock d = data_block(a);
    if (d.slot < 0 || pl_work[d.slot].data_base != p->data_base || d.start == p->data_base.addr())
        return {nullptr, 0};
    return {b, d.end - a};
}

bool em_bank_u8(const EmBank& b, u32 ofs, u8* v)
{
    *v = 0;
    if (ofs >= b.size) return false;
    *v = b.base[ofs];
    return true;
}

bool em_bank_u32(const EmBank& b, u32 ofs, u32* v)
{
    *v = 0;
    if (b.size < 4 || ofs > b.size - 4) return false;
    *v = rd32(b.base + ofs);
    return true;
}

EmState& em_of(PlayerWork* p)
{
    return p->em;
}

EmCursor* em_cur(PlayerWork* p)
{
    return &p->em.cursor[p->em.cur % EM_CURSORS];
}

static s32 cursor_no(const PlayerWork* p, const EmCursor* c)
{
    const s32 n = (s32)(c - p->em.cursor);
    GAME_ASSERT(n >= 0 && n < EM_CURSORS);
    return n >= 0 && n < EM_CURSORS ? n : 0;
}

/* The cursor's script start as an offset in its bank, or -1 when it has none there. */
static s64 script_ofs(const PlayerWork* p, const EmCursor* c, EmBank* bank)
{
    *bank = em_bank_get(p, p->em.cur_bank[cursor_no(p, c)]);
    const u8* s = c->ptr.get();
    if (!bank->base || !s || s < bank->base || s >= bank->base + bank->size) return -1;
    return s - bank->base;
}

s32 cmd_peek(const PlayerWork* p, const EmCursor* c, u32 pos)
{
    EmBank b;
    const s64 s = script_ofs(p, c, &b);
    if (s < 0 || (u64)s + pos >= b.size) return -1;
    return b.base[s + pos];
}

u32 cmd_read(PlayerWork* p, EmCursor* c, s32 kind)
{
    EmState& e = p->em;
    EmBank b;
    const s64 s = script_ofs(p, c, &b);
    const u32 n = kind <= EM_K_U8 ? 1 : 2;
    if (s < 0 || (u64)s + c->pos + n > b.size) {
        e.bad = 1;
        e.opnd.i = 0;
        return 0;
    }
    const u8* at = b.base + s + c->pos;
    c->pos = (u16)(c->pos + n);
    const u32 v = n == 1 ? at[0] : (u32)(at[0] << 8 | at[1]);
    switch (kind) {
    case EM_K_OP:
        e.op_old = e.opcode;
        e.opcode = (u8)v;
        c->cnt++;
        e.opnd.i = v;
        break;
    case EM_K_X:
        e.opnd.f = (f32)(s16)v * EM_X_SCALE;
        break;
    case EM_K_Y:
        e.opnd.f = (f32)(s16)v * EM_Y_SCALE;
        break;
    default:
        e.opnd.i = v;
        break;
    }
    return e.opnd.i;
}

/* Leaves a script that ran past its bank or holds what no script may: one log line for the
   bank, then the normal play picks a new script. */
static s32 script_bad(PlayerWork* p, const char* why)
{
    EmState& e = p->em;
    const EmBank b = em_bank_get(p, e.cur_bank[e.cur % EM_CURSORS]);
    /* A cursor without a script was refused at selection, which said why. */
    if (em_cur(p)->ptr)
        data_fault(why, b.base ? Cptr<const u8>::narrow(b.base) : p->data_base.addr());
    e.bad = 0;
    script_exit(p);
    e.step = 0;
    return 2;
}

/* Logs a bank that does not hold what a read needs: against the bank, or, for a bank with no
   bytes (its header offset is the end of the file), once against the character file. */
static void bank_fault(const PlayerWork* p, const EmBank& b, const char* why)
{
    if (b.base)
        data_fault(why, Cptr<const u8>::narrow(b.base));
    else if (p->data_base)
        data_fault("cpu: a script bank is empty", p->data_base.addr());
}

/* ---- level, rates and permissions --------------------------------------------------------- */

static s32 cpu_level()
{
    return cpu_level_work.level & 31;
}

s32 em_act_ck(PlayerWork* p, s32 cls)
{
    if (p->routine_no[1] != 0 || p->act >= 36 || cls < 0 || cls > 15) return 0;
    return (act_ck_tbl[p->act] >> cls) & 1;
}

s32 cmd_act_ck(PlayerWork* p, s32 cls)
{
    return em_act_ck(p, cls);
}

s32 cmd_start_ck(PlayerWork* p, s32 cls)
{
    EmState& e = p->em;
    if ((cls == 0 || cls == 5) && p->posture == 2) return 0;
    const u8 f = e.cancel;
    if ((f & 0x80) && !(cls == 5 && (f & 0x02))) return 1;
    const s32 ok = em_act_ck(p, cls);
    if (ok && f && (f & 0x02)) e.cancel = (u8)((f ^ 0x02) | 0x80);
    return ok;
}

s32 em_rate_ck(PlayerWork* p, s32 mode, s32 bank)
{
    if (mode < 0 || mode > 31) return 0;
    const u8* tbl = nullptr;
    u8 r = 0;
    switch (rate_kind_tbl[mode]) {
    case 1:
        if (bank != 2) return 0;
        tbl = em_rate_tbl[mode - 3];
        break;
    case 2:
        if (bank != 2) return 0;
        tbl = em_rate_tbl2[mode - 29];
        break;
    default: {
        const EmBank b = em_bank_get(p, bank);
        u32 ofs = 0;
        bool ok;
        /* bank 2's entry of the mode: the events' (2-12) and, after them, the answers'
           (13, 14) */
        if (bank == 2)
            ok = mode >= 2 && mode <= 14 && em_bank_u32(b, 12 * (u32)(mode - 2), &ofs);
        else
            ok = bank >= 0 && bank <= 1 && em_bank_u32(b, 0, &ofs);
        if (!ok || !em_bank_u8(b, ofs + (u32)cpu_level(), &r)) {
            bank_fault(p, b, "cpu: a rate table lies outside its bank");
            return 0;
        }
        return (Rnd() & 31) < r;
    }
    }
    return (Rnd() & 31) < tbl[cpu_level()];
}

s32 em_rnd_get(PlayerWork*, s32 k)
{
    const s32 pair = (k >> 1) & 7;
    const s32 v = rnd_base[pair].v[cpu_level()] + rnd_step[pair].v[Rnd() & 31];
    return v > 0 ? v : 0;
}

PlayerWork* em_opp(const PlayerWork* p)
{
    return vs_sys_work.team[((p->side & 1) ^ 1) * 3];
}

u16 em_lever(const PlayerWork* p, u32 rel)
{
    u16 w = (u16)rel;
    if ((w & SW_LEVER_X) && p->face == 1) w ^= SW_LEVER_X;
    return w;
}

u16 em_dir_pad(const PlayerWork* p, u32 dir)
{
    return em_lever(p, (dir & 0x3C) << 8);
}

void em_req_set(PlayerWork* p, s32 move, s32 kind, s32 strength, u16 lever)
{
    p->req_flag = 1;
    p->req_move = (s8)move;
    p->req_kind = (u8)kind;
    p->req_strength = (u8)strength;
    p->req_lever = lever;
}

/* ---- leaving, clearing and selecting ------------------------------------------------------ */

void em_cmd_clr(PlayerWork* p)
{
    EmState& e = p->em;
    e.cond_timer = 0;
    e.guard_win = 0;
    e.tried = 0;
    e.cancel = 0;
    e.jump_block = 0;
    e.fly_block = 0;
    p->fly = 0;
    e.lock = 0;
    e.jump_mode = 0;
    p->em_req = 0;
    e.vc_cnt = e.pg_cnt = 0;
    e.crouch = e.crouch_old = 0;
    e.next_delay = 0;
    e.op_old = 0;
}

s32 script_exit(PlayerWork* p)
{
    EmState& e = p->em;
    e.mode = 0;
    e.step = 1;
    e.ev_level = 0;
    em_cmd_clr(p);
    e.threat_atck = 255;
    return 2;
}

s32 script_next(PlayerWork* p)
{
    EmState& e = p->em;
    e.mode = 1;
    e.step = 0;
    e.ev_level = 1;
    em_cmd_clr(p);
    return 1;
}

void em_norm_set(PlayerWork* p)
{
    EmState& e = p->em;
    if (e.mode == 0) return;
    e.mode = 0;
    e.step = 1;
    em_cmd_clr(p);
    e.threat_atck = 0; /* quirk: 0, not the 255 of "none"; the next threat is new anyway */
    e.ev_level = 0;
}

/* Puts script no of the script table at tbl into cursor n of bank k; an offset outside
   the bank leaves the cursor without a script (its first read leaves it). */
static void script_put(PlayerWork* p, s32 n, s32 k, const EmBank& b, bool ok, u32 tbl, u32 no)
{
    EmState& e = p->em;
    EmCursor& c = e.cursor[n];
    u32 ofs = 0;
    ok = ok && em_bank_u32(b, tbl + 4 * no, &ofs) && ofs < b.size;
    if (!ok) bank_fault(p, b, "cpu: a script table lies outside its bank");
    c.ptr = ok ? b.base + ofs : nullptr;
    c.pos = 0;
    c.no = (u8)no;
    c.cnt = 0;
    e.cur_bank[n] = (u8)k;
}

void em_cmd_sel(PlayerWork* p, s32 mode, s32 bank)
{
    EmState& e = p->em;
    const EmBank b = em_bank_get(p, bank);
    u32 pick = 0, tbl = 0;
    u8 no = 0;
    bool ok;
    if (bank == 2) {
        const u32 ent = 12 * (u32)(mode - 2);
        ok = mode >= 2 && mode <= 12 && em_bank_u32(b, ent + 4, &pick) &&
             em_bank_u32(b, ent + 8, &tbl);
    } else {
        u32 rows = 0;
        ok = em_bank_u32(b, 4, &rows) &&
             em_bank_u32(b, rows + 4 * (e.level_row % EM_ROWS), &pick) && em_bank_u32(b, 8, &tbl);
    }
    const u32 r = Rnd() & 31;
    ok = ok && em_bank_u8(b, pick + r, &no);
    const s32 n = bank == 2 || bank == 3 ? 2 : bank == 4 ? 3 : bank;
    script_put(p, n, bank, b, ok, tbl, no);
    em_cmd_clr(p);
}

/* The answer script of the incoming attack's class (byte 25 of its attack record). */
static bool em_answer_sel(PlayerWork* p)
{
    EmState& e = p->em;
    Work* t = e.threat.get();
    const AttackRecord* a = t ? hit_atck_get(t, e.threat_atck & 0x7F) : nullptr;
    if (!a) return false;
    const u8* rec = reinterpret_cast<const u8*>(a);
    const u32 cls = rec[25];
    const EmBank b = em_bank_get(p, 3);
    u32 pick = 0, tbl = 0;
    u8 no = 0;
    if (!em_bank_u32(b, 12 * cls + 4, &pick) || !em_bank_u32(b, 12 * cls + 8, &tbl)) {
        bank_fault(p, b, "cpu: an answer class lies past its bank");
        return false;
    }
    const bool ok = em_bank_u8(b, pick + (Rnd() & 31), &no);
    script_put(p, 2, 3, b, ok, tbl, no);
    em_cmd_clr(p);
    return true;
}

void em_jump_set(PlayerWork* p, s32 no)
{
    EmState& e = p->em;
    e.cursor[3].no = (u8)no;
    e.jump_mode = 1;
    e.step = 0;
}

void em_jump_ret(PlayerWork* p)
{
    EmState& e = p->em;
    e.jump_mode = 0;
    e.step = 1;
}

/* ---- mode changes -------------------------------------------------------------------------- */

static s32 em_mode_set(PlayerWork* p, s32 m, s32 lv)
{
    EmState& e = p->em;
    if (m == e.mode || (e.tried >> m) & 1) return 1;
    e.tried |= 1u << m;
    if (e.mode <= 1 && !em_rate_ck(p, m, 2)) return 1;
    e.mode = (u8)m;
    e.step = 0;
    em_cmd_clr(p);
    e.ev_level = (u8)lv;
    return 0;
}

static s32 em_mode_clr(PlayerWork* p, s32 m)
{
    p->em.tried &= ~(1u << m);
    return 1;
}

/* ---- skips and conditions ------------------------------------------------------------------ */

/* Opcodes that leave the script (or jump mode) even when met in a skip. */
static bool leaves(s32 op)
{
    return op == 3 || op == 8 || op == 22 || op == 67;
}

static s32 skip(PlayerWork* p, bool hi)
{
    EmState& e = p->em;
    e.step = 1;
    EmCursor* c = em_cur(p);
    s32 depth = 0;
    for (;;) {
        const s32 op = cmd_peek(p, c, c->pos);
        if (op < 0) return script_bad(p, "cpu: a skipped block runs past its bank");
        if (leaves(op)) {
            const s32 r = cmd_start_jmp[op](p, c);
            return e.bad ? script_bad(p, "cpu: a script runs past its bank") : r;
        }
        const u8 len = op < EM_OPCODES && cmd_size_tbl[op] ? cmd_size_tbl[op] : 1;
        c->pos = (u16)(c->pos + len);
        c->cnt++;
        if (hi) {
            if (op == 73) break;
            continue;
        }
        if (op >= 96) {
            depth++;
        } else if (op == 24 || op == 73 || (op == 23 && depth == 0)) {
            if (--depth < 0) break;
        }
    }
    e.cond_timer = 0;
    return 1;
}

s32 goto_endif(PlayerWork* p)
{
    return skip(p, false);
}

s32 goto_hiendif(PlayerWork* p)
{
    return skip(p, true);
}

s32 if_ck(PlayerWork* p, s32 flag)
{
    EmState& e = p->em;
    e.step = 1;
    if (flag) {
        e.cond_timer = 0;
        return 1;
    }
    if (e.cond_timer == 0) return goto_endif(p);
    if (!p->catch_cnt) e.cond_timer--;
    EmCursor* c = em_cur(p);
    const u8 len = cmd_size_tbl[e.opcode & 127];
    c->pos = c->pos >= len ? (u16)(c->pos - len) : 0;
    c->cnt--;
    return 0;
}

s32 cmd_end(PlayerWork* p)
{
    p->em.step = 1;
    return 1;
}

s32 cmd_flag_ck(PlayerWork* p)
{
    EmState& e = p->em;
    const u8 f = e.cancel;
    if (f == 0) return 1;
    if (!(f & 0x80) || ((f & 0x02) && (f & 0x10))) {
        e.cancel = 0;
        goto_endif(p);
        return 0;
    }
    e.cancel = (u8)(f & ((f & 0x02) ? 0x7F : 0x11));
    return 1;
}

/* ---- running commands ---------------------------------------------------------------------- */

static s32 cmd_start(PlayerWork* p, EmCursor* c)
{
    const s32 op = cmd_peek(p, c, c->pos);
    if (op < 0) return script_bad(p, "cpu: a script runs past its bank");
    if (op >= EM_OPCODES) return script_bad(p, "cpu: a script holds an opcode above 127");
    const s32 r = cmd_start_jmp[op](p, c);
    return p->em.bad ? script_bad(p, "cpu: a script runs past its bank") : r;
}

static s32 em_cmd_end(PlayerWork* p)
{
    const s32 r = cmd_move_jmp[p->em.opcode & 127](p, em_cur(p));
    return p->em.bad ? script_bad(p, "cpu: a script runs past its bank") : r;
}

static s32 em_cmd_run(PlayerWork* p, s32 n)
{
    EmState& e = p->em;
    e.cur = (u8)n;
    if (e.jump_block == 1 || e.jump_block == -128) {
        const bool in = e.jump_block == 1 ? p->act == ACT_JUMP || p->posture == 2
                                          : p->act == ACT_SJUMP || (p->posture == 2 && p->sjump);
        if (!in) {
            e.jump_block = 0;
            e.cancel = 0;
            return goto_endif(p);
        }
    }
    if (e.fly_block && !p->fly) {
        e.fly_block = 0;
        e.cancel = 0;
        return goto_hiendif(p);
    }
    return cmd_start(p, &e.cursor[n]);
}

/* ---- the mode handlers --------------------------------------------------------------------- */

/* The level row from the round timer and the vitality: 1 when it changed. */
static s32 em_lv_ck(PlayerWork* p)
{
    EmState& e = p->em;
    if (e.lock || Sys->demo_flag) return 0;
    const s32 t = vs_sys_work.time_left;
    s32 ti = 2 * (t / 10) + (t % 10 > 4 ? 1 : 0);
    if (ti > 19) ti = 19;
    s32 vi = p->vital / 8;
    vi = vi < 0 ? 0 : vi > 18 ? 18 : vi;
    const u8 row = time_lv_tbl[ti] > vital_lv_tbl[vi] ? time_lv_tbl[ti] : vital_lv_tbl[vi];
    if (row == e.level_row) return 0;
    e.level_row = row;
    return 1;
}

static s32 mode_norm_next(PlayerWork* p, s32 bank)
{
    EmState& e = p->em;
    const bool no_cmd = (vs_sys_work.ctrl & 0x04) != 0;
    switch (e.step) {
    case 0:
        e.step = 1;
        if (bank == 0 && no_cmd) e.level_row = 8;
        em_cmd_sel(p, bank, bank);
        [[fallthrough]];
    case 1:
        if (!(bank == 0 && no_cmd) && em_lv_ck(p)) em_cmd_sel(p, bank, bank);
        return em_cmd_run(p, bank);
    case 2:
        return em_cmd_end(p);
    default:
        return e.step;
    }
}

static s32 em_mode_norm(PlayerWork* p)
{
    return mode_norm_next(p, 0);
}

static s32 em_mode_next(PlayerWork* p)
{
    return mode_norm_next(p, 1);
}

static s32 em_mode_event(PlayerWork* p)
{
    EmState& e = p->em;
    switch (e.step) {
    case 0:
        e.step = 1;
        em_cmd_sel(p, e.mode, 2);
        [[fallthrough]];
    case 1:
        return em_cmd_run(p, 2);
    case 2:
        return em_cmd_end(p);
    default:
        return e.step;
    }
}

static void em_hit_ck(PlayerWork* p);

/* The opponent stands or walks again, or we crouch: the reaction is given up. */
static bool em_abandon(PlayerWork* p)
{
    if (p->em.lock) return false;
    const PlayerWork* o = em_opp(p);
    if (!o || o->routine_no[1] != 0) return false;
    if (o->act >= 2 && !(p->act >= 5 && p->act <= 9)) return false;
    em_norm_set(p);
    em_hit_ck(p);
    return true;
}

static s32 em_mode_em_move(PlayerWork* p)
{
    return em_abandon(p) ? 1 : em_mode_event(p);
}

static s32 em_mode_answer(PlayerWork* p)
{
    EmState& e = p->em;
    if (em_abandon(p)) return 1;
    switch (e.step) {
    case 0:
        e.step = 1;
        if (!em_answer_sel(p)) return script_exit(p);
        [[fallthrough]];
    case 1:
        return em_cmd_run(p, 2);
    case 2:
        return em_cmd_end(p);
    default:
        return e.step;
    }
}

static s32 em_mode_ex(PlayerWork* p)
{
    EmState& e = p->em;
    switch (e.step) {
    case 0: {
        e.step = 1;
        const EmBank b = em_bank_get(p, 4);
        script_put(p, 3, 4, b, true, 0, e.cursor[3].no);
        [[fallthrough]];
    }
    case 1:
        return em_cmd_run(p, 3);
    case 2:
        return em_cmd_end(p);
    default:
        return e.step;
    }
}

typedef s32 EmModeFn(PlayerWork* p);
static EmModeFn* const mode_jmp[EM_MODES] = {
    em_mode_norm,    /* 0 normal play */
    em_mode_next,    /* 1 follow-up script */
    em_mode_event,   /* 2 a throw is possible */
    em_mode_event,   /* 3 ground guard */
    em_mode_event,   /* 4 air guard */
    em_mode_event,   /* 5 a ground guard ended */
    em_mode_event,   /* 6 an air guard ended */
    em_mode_event,   /* 7 damage ended */
    em_mode_event,   /* 8 never raised */
    em_mode_event,   /* 9 a get-up ended */
    em_mode_em_move, /* 10 the opponent dashes */
    em_mode_em_move, /* 11 the opponent flies or super-jumps */
    em_mode_em_move, /* 12 the opponent jumps */
    em_mode_answer,  /* 13 answer an attack */
    em_mode_answer,  /* 14 answer an attack */
};

/* Runs commands until one yields the frame or 32 steps ran: 1 when the events must be
   checked again. */
static s32 em_mode_run(PlayerWork* p)
{
    EmState& e = p->em;
    for (;;) {
        vs_sys_work.act_flag = 0;
        if (e.step_cnt >= EM_STEP_MAX) return 0;
        e.step_cnt++;
        if (e.step_cnt > e.step_max) e.step_max = e.step_cnt;
        if (p->routine_no[1] != 0) return 0;
        if (e.mode >= EM_MODES) e.mode = 0;
        const s32 r = e.jump_mode ? em_mode_ex(p) : mode_jmp[e.mode](p);
        if (r != 1) return r == 2;
    }
}

/* ---- the event checks ---------------------------------------------------------------------- */

static s32 ev_ck_00(PlayerWork* p)
{
    p->em.ev_level = 0;
    return 0;
}

static s32 ev_ck_01(PlayerWork* p)
{
    p->em.ev_level = 1;
    return 0;
}

static s32 ev_ck_catch(PlayerWork* p)
{
    if (p->em.ev_level > 2) return 0;
    if (p->fly || !pl_catch_ck(p)) return em_mode_clr(p, 2);
    return em_mode_set(p, 2, 2);
}

static s32 ev_ck_guard(PlayerWork*)
{
    return 1;
}

static s32 guard_after(PlayerWork* p, s32 mode, u8 was, u8 other)
{
    EmState& e = p->em;
    if (e.ev_level > 3) return 0;
    if (p->fly) return em_mode_clr(p, mode);
    if (p->act == e.act_last) return 1;
    if (p->act == other) return em_mode_clr(p, mode);
    if (e.act_last == was) return em_mode_set(p, mode, 3);
    return em_mode_clr(p, mode);
}

static s32 ev_ck_guard_after(PlayerWork* p)
{
    return guard_after(p, 5, ACT_GUARD, ACT_AIR_GUARD);
}

static s32 ev_ck_air_guard_after(PlayerWork* p)
{
    return guard_after(p, 6, ACT_AIR_GUARD, ACT_GUARD);
}

/* Damage that ended on the ground or in the air: both checks raise and clear mode 7 (mode 8
   is never raised). */
static s32 dm_after(PlayerWork* p, bool air)
{
    EmState& e = p->em;
    if (e.ev_level > 3) return 0;
    if (p->fly) return em_mode_clr(p, 7);
    if (p->routine_no[1] == e.routine_old) return 1;
    if (e.routine_old == 3 && (p->posture == 2) == air) return em_mode_set(p, 7, 3);
    return em_mode_clr(p, 7);
}

static s32 ev_ck_dm_after(PlayerWork* p)
{
    return dm_after(p, false);
}

static s32 ev_ck_air_dm_after(PlayerWork* p)
{
    return dm_after(p, true);
}

static s32 ev_ck_get_up_after(PlayerWork* p)
{
    if (p->em.ev_level > 4) return 0;
    if (!p->fly && p->em.act_last == ACT_GET_UP) return em_mode_set(p, 9, 4);
    return em_mode_clr(p, 9);
}

/* The opponent's move checks: only while we are on the ground and not flying. */
static s32 em_move_ev(PlayerWork* p, s32 mode, bool (*test)(const PlayerWork*))
{
    if (p->em.ev_level > 3) return 0;
    const PlayerWork* o = em_opp(p);
    if (!p->fly && p->posture != 2 && o && test(o)) return em_mode_set(p, mode, 3);
    return em_mode_clr(p, mode);
}

static s32 ev_ck_em_dash(PlayerWork* p)
{
    return em_move_ev(p, 10, [](const PlayerWork* o) { return o->act == ACT_DASH; });
}

static s32 ev_ck_em_fly(PlayerWork* p)
{
    return em_move_ev(p, 11, [](const PlayerWork* o) { return o->fly || o->act == ACT_SJUMP_AIR; });
}

static s32 ev_ck_em_jump(PlayerWork* p)
{
    return em_move_ev(p, 12, [](const PlayerWork* o) { return o->act == ACT_JUMP_AIR; });
}

static s32 ev_ck_em_atck(PlayerWork* p)
{
    EmState& e = p->em;
    if (e.ev_level > 3) return 0;
    Work* t = p->fly || p->posture == 2 ? nullptr : em_atck_near(p);
    if (!t) {
        e.threat = nullptr;
        e.threat_atck = 255;
        return em_mode_clr(p, 13);
    }
    if (t == e.threat.get() && t->atck_no == e.threat_atck) return 1;
    /* A fighter is answered only in a normal attack or a special move; a shot or effect
       (em_atck_near takes those of the kinds that attack) always. */
    PlayerWork* f = nullptr;
    for (PlayerWork& q : pl_work)
        if (t == static_cast<Work*>(&q)) f = &q;
    if (!f || f->act == ACT_NML_ATCK || f->act == ACT_SPECIAL) {
        e.threat = t;
        e.threat_atck = t->atck_no;
        return em_mode_set(p, 13, 3);
    }
    e.threat = nullptr;
    e.threat_atck = 255;
    return em_mode_clr(p, 13);
}

typedef s32 EmEvFn(PlayerWork* p);
static EmEvFn* const ev_ck_jmp[14] = {
    ev_ck_00,              /* 0 */
    ev_ck_01,              /* 1 */
    ev_ck_catch,           /* 2 */
    ev_ck_guard,           /* 3 */
    ev_ck_guard,           /* 4 */
    ev_ck_guard_after,     /* 5 */
    ev_ck_air_guard_after, /* 6 */
    ev_ck_dm_after,        /* 7 */
    ev_ck_air_dm_after,    /* 8 */
    ev_ck_get_up_after,    /* 9 */
    ev_ck_em_dash,         /* 10 */
    ev_ck_em_fly,          /* 11 */
    ev_ck_em_jump,         /* 12 */
    ev_ck_em_atck,         /* 13 */
};

/* 0 nothing changed the mode, 2 back to the normal script, else a check's result. */
static s32 em_ev_ck(PlayerWork* p)
{
    EmState& e = p->em;
    if (vs_sys_work.ctrl & 0x04) return 0;
    if (p->routine_no[1] > 1) return 2;
    if (e.lock || e.mode == 13 || !em_act_ck(p, 15)) return 0;
    for (const u8* n = em_ev_list; *n != 255; n++) {
        const s32 r = ev_ck_jmp[*n](p);
        if (r != 1) return r;
        if (n[1] == 255) break;
    }
    return 0;
}

/* The cancel chain learns of the last attack's contact, and whether it was guarded. */
static void em_hit_ck(PlayerWork* p)
{
    EmState& e = p->em;
    if (!e.cancel || (e.cancel & 0x02) || !p->hit_flag) return;
    e.cancel |= 0x80;
    if (p->hit_flag & 0x01) e.cancel |= 0x02;
}

/* ---- the frame, distances, guard and set-up ----------------------------------------------- */

/* The moves each CPU fighter asked for on its last frame (-1: none), for the roster tools'
   trace: one log line as a request begins, not for each frame it stands. */
static GAME_VAR s16 req_traced[PL_MAX];

void em_req_trace(const PlayerWork* p)
{
    const s32 slot = p->slot < PL_MAX ? p->slot : 0;
    const s16 now = p->req_flag ? (s16)(u8)p->req_move : (s16)-1;
    if (now >= 0 && now != req_traced[slot])
        host_log("cpu request: PL%02X (side %d) move %d", p->kind, p->side & 1, now);
    req_traced[slot] = now;
}

void em_play(PlayerWork* p)
{
    EmState& e = p->em;
    const VsSysWork& vs = vs_sys_work;
    e.step_cnt = 0;
    p->req_flag = 0;
    if (Sys->demo_flag) e.level_row = 7;
    p->sw_raw = 0;
    if (p->team_pos != 0) return;
    if (vs.team_sides & (1u << (p->side & 1))) return;
    if (p->catch_cnt) return;
    if (e.guard_win) e.guard_win--;
    if (vs.state > 4) {
        em_init(p);
        return;
    }
    if (vs.ctrl & 0x02) return;
    if (const PlayerWork* o = em_opp(p); o && o->stage_end_flag) return;
    do {
        if (em_ev_ck(p) == 2) em_norm_set(p);
        em_hit_ck(p);
    } while (em_mode_run(p));
    const u8 a = p->act;
    if (e.crouch && (e.crouch != e.crouch_old || a == ACT_CROUCH || a == ACT_CROUCHING ||
                     a == ACT_CROUCH_TURN || a == ACT_NML_ATCK))
        p->sw_raw |= 0x1000;
    else
        e.crouch = 0;
    e.crouch_old = e.crouch;
    e.routine_old = p->routine_no[1];
    e.act_last = p->act;
    if (host_trace_cpu) em_req_trace(p);
}

void em_near_set(PlayerWork* p)
{
    if (p->kind == 0x1A) return;
    const PlayerWork* t = em_opp(p);
    if (!t) return;
    f32 best = std::fabs(t->pos[0] - p->pos[0]);
    const s32 os = (p->side & 1) ^ 1;
    for (s32 m = 0; m < 3; m++) {
        const PlayerWork* q = &pl_work[m * 2 + os];
        if (!q->be_flag) continue;
        const f32 d = std::fabs(q->pos[0] - p->pos[0]);
        if (d <= best) {
            best = d;
            t = q;
        }
    }
    EmState& e = p->em;
    e.near_x = best;
    e.height_diff = t->pos[1] - p->pos[1];
    e.gap = best - (f32)t->box_front * EM_X_SCALE;
}

s32 em_guard_ck(PlayerWork* p)
{
    EmState& e = p->em;
    if (e.ev_level > 3 || !em_act_ck(p, 1) || !pl_guard_ok(p)) return 0;
    if (!e.guard_win && !em_rate_ck(p, p->posture == 2 ? 4 : 3, 2)) return 0;
    e.mode = 3;
    e.step = 0;
    e.ev_level = 3;
    em_cmd_clr(p);
    return 1;
}

void em_init(PlayerWork* p)
{
    EmState& e = p->em;
    e.mode = 0;
    e.ev_level = 0;
    e.level_row = 0;
    e.routine_old = 0;
    e.threat_atck = 255;
    em_cmd_sel(p, 0, 0);
}

void em_round_init(PlayerWork* p)
{
    if (!Sys->demo_flag && (Sys->human_sides & (1u << (p->side & 1)))) return;
    p->em.step_max = 0;
    p->em.fight_sec = 0;
    em_init(p);
}

} /* namespace GAME_NS */
