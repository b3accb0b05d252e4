/* Damage, guard and vitality: a hit on a fighter is guarded (chip, guard stun, push-back) or
   taken (scaled damage, red vitality, dizzy meter, hit stop, reaction), and the vitality
   rules that run each fight frame. */
#include "game/pl_damage.h"
#include "game/chars/chars.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_combo.h"
#include "game/pl_dm.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_tbl.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <algorithm>

namespace GAME_NS {
// Turns a recorded contact into its outcome for the fighter that was struck. pl_damage takes the
// attacking work and attack number from the defender's HitWork and stores the matching record in
// d->atck_rec, from which later steps read it back through rec_of(d). It tries the character hooks
// and the guard; otherwise it runs the combo count, dm_data_set, the gauge and the reaction, an
// order the damage scaling relies on. Throws enter through catch_hit_apply and forms 0x18 to 0x1A
// through vaskor_damage, and both share dm_data_set. Vitality loss, chip and hit score are
// confined to vs_sys_work.state 4.
GAME_VAR u8 dm_training_guard;

/* ---- tables ------------------------------------------------------------------------------ */

/* The combo rate by hits taken: row 0 normal hits, rows 1-3 super moves by level. */
static const u8 dm_hit_rate_tbl[4][20] = {
    {32, 32, 32, 32, 30, 28, 26, 24, 16, 14, 12, 10, 8, 6, 4, 2, 1, 1, 1, 1},
    {32, 32, 32, 32, 31, 30, 29, 28, 27, 26, 24, 22, 20, 18, 16, 14, 12, 10, 9, 8},
    {24, 24, 24, 24, 23, 22, 21, 20, 19, 18, 16, 14, 12, 10, 8, 6, 4, 2, 2, 2},
    {24, 24, 24, 24, 23, 22, 21, 20, 19, 18, 16, 14, 12, 10, 8, 6, 4, 2, 2, 2},
};
// Turns the attacking side's chain level into a row of dm_hit_rate_tbl for super moves: levels 0
// and 1 both use row 1, level 2 row 2 and level 3 row 3. Row 0 is kept for normal hits.
static const u8 dm_lv_tbl[4] = {1, 1, 2, 3};
/* {limit, rate}: the first limit at least the defender's vitality gives the rate. */
static const s16 vital_rate_tbl[5][2] = {{19, 20}, {36, 24}, {999, 32}, {999, 32}, {16, 16}};
// Damage taken by character number, in 32nds: 32 leaves it unchanged, 24 takes three quarters and
// 44 takes 1.375 times as much. The array is sized by CHAR_LAST, so a new character needs an
// entry, or it reads 0 and is left with minimum damage.
static const u8 def_rate_tbl[CHAR_LAST + 1] = {
    32, 28, 32, 38, 40, 40, 32, 40, /* 0x00 */
    36, 36, 30, 30, 40, 28, 32, 30, /* 0x08 */
    30, 34, 34, 32, 38, 32, 38, 32, /* 0x10 */
    24, 32, 24, 34, 34, 44, 44, 34, /* 0x18 */
    36, 32, 32, 36, 36, 36, 32, 34, /* 0x20 */
    32, 28, 34, 34, 34, 36, 32, 30, /* 0x28 */
    30, 34, 26, 32, 24, 28, 30, 32, /* 0x30 */
    32, 44, 44,                     /* 0x38 */
};
// A factor in 32nds indexed by sys_work.damage_level & 7, so entry 1 is neutral and entry 3
// doubles the damage.
static const u8 damage_level_tbl[8] = {16, 32, 48, 64, 34, 38, 44, 48};
static const u8 cpu_rate_tbl[32] = {24, 24, 26, 26, 28, 28, 28, 28, 30, 30, 30, 30, 32, 32, 32, 32,
                                    34, 34, 34, 34, 36, 36, 36, 36, 38, 38, 38, 38, 40, 40, 40, 40};
static const u8* const cpu_atck_rate_tbl = cpu_rate_tbl;
static const u8* const cpu_def_rate_tbl = cpu_rate_tbl;
// Random extra added to a hit's stun value: of the 32 entries, 4 give 2, 8 give 1 and 20 give
// nothing. The index is masked with 31, which must match the table length.
static const u8 stun_rnd_tbl[32] = {2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

/* ---- helpers ----------------------------------------------------------------------------- */

static bool is_chr(const PlayerWork* p, u32 n)
{
    // The character is a set bit spread over two words: 0x3A, for instance, is bit 26 of
    // char_bit2. n must stay below 64.
    return n < 32 ? (p->char_bit >> n) & 1 : (p->char_bit2 >> (n - 32)) & 1;
}
static u8 mode_of(const PlayerWork* p)
{
    return p->routine_no[1] & 3;
}
static bool fighting()
{
    return vs_sys_work.state == 4;
}
static const AttackRecord* rec_of(const Work* w)
{
    return reinterpret_cast<const AttackRecord*>(w->atck_rec.get());
}
static u16 atck_flag_of(Work* a)
{
    // A work without a HitWork reads as having no attack flags, so callers need no null test.
    const HitWork* h = hit_w(a);
    return h ? h->atck_flag : 0;
}
static PlayerWork* attacker_of(PlayerWork* d, Work* a)
{
    // The fighter recorded with the hit wins over the owner of a, and the current opponent is the
    // last resort when there is no attacking work. The result can still be null if a and d->opp
    // both are.
    const HitWork* h = hit_w(d);
    if (h && h->dm_pl) return h->dm_pl;
    return a ? hit_owner(a) : d->opp.get();
}
static PlayerWork* member(u32 side, u32 pos)
{
    // pos wraps at 3, so team_pos + 1 and team_pos + 2 name the other two members: from position 2
    // they are 0 and 1. The entry may be null and callers test it.
    return vs_sys_work.team[(side & 1) * 3 + pos % 3];
}
static void face_to(PlayerWork* d, const Work* a)
{
    if (!a) return;
    // With both at the same x the old face is kept, so a hit from exactly overhead does not turn
    // the fighter, but facing is still brought in line with face.
    const f32 dx = a->pos[0] - d->pos[0];
    if (dx > 0) d->face = 1;
    if (dx < 0) d->face = 0;
    d->facing = d->face;
}
static void hit_stop_set(PlayerWork* d, Work* a, u8 n)
{
    d->catch_cnt = n;
    a->catch_cnt = n;
    // The owner freezes too when the attacking work carries this class bit; otherwise just the
    // defender and the work itself stop. The count is overwritten, not added, which lets the
    // knock-out replace a record's hit stop with 10.
    if (a->hit_class[0] & HIT_CLASS_OWNER) hit_owner(a)->catch_cnt = n;
}
static void ko_blow_set(PlayerWork* p)
{
    // A blow that is already kind 2 keeps the angle and power of its record. Other kinds are
    // turned into it with angle 30 and power 12, or 8 once the state has reached 6.
    if (p->dm_kind != 2) {
        p->dm_angle = 30;
        p->dm_power = vs_sys_work.state >= 6 ? 8 : 12;
    }
    p->recover_cnt = 10;
    p->dm_kind = 2;
}
static void ko_first(PlayerWork* d)
{
    // The ko mark makes the flash, sound and voice happen once per knock-out, however many hits
    // follow. dm_ko_req has raised ko_cnt by this point, so the side's third fall, with a count of
    // 3, skips ko_se_req.
    if (d->ko) return;
    d->ko = 0xFF;
    flash_ko_set();
    if (vs_sys_work.ko_cnt[d->side & 1] <= 2) ko_se_req(d);
    voice_req(d, 0);
}
/* The damage mode of a hit, drawn with the plain sprite factor. */
static void dm_state_set(PlayerWork* p)
{
    p->spr.alpha = 1.0f;
    dm_mode_set(p);
}
static void dm_reaction(PlayerWork* d, Work* a)
{
    dm_react_set(d, a, d->dm_kind);
}

/* The character hooks of the handler table: with the attacking work, or with d alone. */
typedef s32 HookPairFn(PlayerWork* p, Work* a);
// Gives 0 when the character has no table or an empty slot, which callers read as "not absorbed".
// The slot is cast to the two-argument form, so it must hold a function of that signature; hooks
// taking the fighter alone go through the overload below.
static s32 hook_call(PlayerWork* d, s32 slot, Work* a)
{
    if (!d->tbl || !pl_tbl_entry(d, slot)) return 0;
    return reinterpret_cast<HookPairFn*>(pl_tbl_entry(d, slot))(d, a);
}
static s32 hook_call(PlayerWork* d, s32 slot)
{
    if (!d->tbl || !pl_tbl_entry(d, slot)) return 0;
    return pl_tbl_call(d, slot);
}

/* ---- the hit -------------------------------------------------------------------------- */

void pl_damage(PlayerWork* d)
{
    HitWork* h = hit_w(d);
    Work* a = h ? h->dm_wk.get() : nullptr;
    if (!a) return;
    /* A CPU defender counts each hit toward the counter and the push guard its script
       asked for after so many guarded hits; a count that has run out stays at 0. */
    if (d->cpu) {
        if (d->em.vc_cnt) d->em.vc_cnt--;
        if (d->em.pg_cnt) d->em.pg_cnt--;
    }
    const u16 aflag = atck_flag_of(a);
    // This exit comes before d->atck_rec is replaced, so a fighter held with throw_kind 6 keeps
    // its present record, and no hit stop, combo count or damage is applied.
    if ((aflag & 0x200) && a->list_no == 1 && mode_of(d) == 2 && d->throw_kind == 6) return;
    const AttackRecord* r = hit_atck_get(a, h->dm_atck_no);
    if (!r) return; /* past the attacker's table: refused (logged once) */
    // Must be set before the guard checks, dm_data_set and the hit marks, since they take no
    // record and look it up on d.
    d->atck_rec = reinterpret_cast<const u8*>(r);
    if (is_chr(d, 0x18) || is_chr(d, 0x19) || is_chr(d, 0x1A)) {
        vaskor_damage(d, a);
        return;
    }
    d->elem_old = d->elem_now;
    d->elem_now = 0;
    // Set ahead of the absorb and guard tests so that an absorbed or guarded hit freezes both
    // sides as well.
    hit_stop_set(d, a, r->hit_stop);
    d->stun = 0;

    s32 absorbed = 0;
    if (is_chr(d, 0x0B)) absorbed = hook_call(d, PLT_HOOK1, a);
    if (is_chr(d, 0x22) || is_chr(d, 0x32)) absorbed = hook_call(d, PLT_HOOK0, a);
    if (is_chr(d, 0x1C) || is_chr(d, 0x1D)) absorbed = hook_call(d, PLT_HOOK0);
    if (absorbed) {
        armor_guard(d, a);
        return;
    }

    // Guard is tried in order: the training setting 2 first, then a real guard if pl_guard_ok
    // allows, then the automatic one. The first success ends the search, which matters because
    // each successful check has already drawn its guard mark.
    if (!d->fly && !(d->armor & 0x80)) {
        s32 g = 0;
        if (dm_training_guard == 2) g = dummy_guard_ck(d, a);
        if (!g) g = pl_guard_ok(d) ? guard_ck(d, a) || auto_guard_ck(d, a) : auto_guard_ck(d, a);
        if (g) {
            guard_set(d, a);
            // A guard whose chip emptied the vitality falls through and is handled as a taken hit,
            // so the knock-out blow below plays. dm_data_set then takes no further vitality
            // because none is left.
            if (d->vital > 0) return;
        }
    }
    if (mode_of(d) == 0 && (is_chr(d, 0x1C) || is_chr(d, 0x1D)) && hook_call(d, PLT_HOOK1)) {
        armor_guard(d, a);
        return;
    }

    PlayerWork* o = attacker_of(d, a);
    pl_color_set(d, 1);
    d->guard_cnt = 0;
    // Must run before dm_data_set. It raises dm_scale_cnt, so a combo's fifth counted hit is
    // scaled with index 5 (28/32 for a normal hit), and on a first hit it resets vital_prev, from
    // which the lost vitality is measured.
    combo_hit2(d, a, r);
    d->combo_mark = 0xFF;
    dm_data_set(d, a);
    d->fly = 0;
    dm_gauge_add(d);
    u8& hits = vs_sys_work.side_hits[a->side & 1];
    if (hits < 0xFF) hits++;

    // An emptied stun_res turns the reaction into kind 3, except for kinds 5 and 12. The
    // snap_partner test comes last so that 12 wins over 3.
    u8 kind = d->dm_kind;
    if (kind != 5 && kind != 12 && d->stun_res == 0) kind = 3;
    if (kind != 12 && d->snap_partner) kind = 12;
    d->dm_kind = kind;

    // A fighter not yet airborne is sorted by height: above floor_y it becomes airborne (posture
    // 2), otherwise it is put on the floor. A floating stance hit while standing is brought down
    // instead, unless the kind is 5, so hovering does not count as being in the air.
    if (d->posture != 2) {
        if (kind != 5 && d->float_stance && mode_of(d) == 0 && d->act == ACT_STAND)
            d->pos[1] = d->floor_y;
        else if (d->pos[1] > d->floor_y)
            d->posture = 2;
        else
            d->pos[1] = d->floor_y;
    }

    // The knock-out is tested before both armour cases, so armour cannot hold back a final blow. A
    // lying fighter is first moved to posture 1 and turned to the attacker.
    if (d->vital <= 0) {
        if (d->posture == 3) {
            d->posture = 1;
            face_to(d, a);
        }
        ko_blow_set(d);
        d->snap_partner = 0;
        if (!d->ko) {
            hit_stop_set(d, a, 10);
            ko_first(d);
        }
    } else if (d->armor) {
        // Armour lets the damage already applied stand but skips the reaction. A fighter in mode 2
        // is first put back into a jump or stand according to its height, so that it does not stay
        // in that mode.
        if (mode_of(d) == 2) {
            if (d->pos[1] > d->floor_y)
                pl_jump_ret(d);
            else
                pl_stand_ret(d);
        }
        armor_back_set(d, o);
        dm_hitmark_set(d, a);
        return;
    } else if (d->armor_on && !armor_ck(d)) {
        armor_back_set(d, o);
        dm_hitmark_set(d, a);
        return;
    }

    if (d->posture != 3) face_to(d, a);
    if (Rnd() & 1) dm_voice_req(d);
    // With training setting 1 the first hit lands and then arms atck_lock, which auto_guard_ck
    // needs before it will block the hits that follow.
    if (dm_training_guard == 1) d->atck_lock = 63;
    if (d->posture == 3 && d->dm_lie) {
        d->posture = 0;
        d->dm_no_recover = 0;
    }
    dm_reaction(d, a);
    dm_state_set(d);
    // Comes before the sound test because it can clear stage_end_flag, and with it the reason for
    // playing sound 40.
    dm_fly_screen_clr(d);
    if (d->stage_end_flag || d->snap_partner) pl_se_req(d, 40);
    dm_hitmark_set(d, a);
}

void dm_data_set(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    if (!r) return;
    HitWork* h = hit_w(d);
    PlayerWork* o = attacker_of(d, a);
    const u16 aflag = atck_flag_of(a);
    d->dm_hit_bits = r->elem;
    d->snap_partner = 0;
    if (o->team_pos != 0 && d->assist_hits < 0xFF) d->assist_hits++;
    vib_req(d->side & 1, r->damage < 14 ? 1 : 3);

    s32 n = r->damage;
    // A record with no damage skips the scaling, because dm_calc returns at least 1 and would turn
    // a harmless hit into a damaging one.
    if (fighting() && n) n = dm_calc(d, o, r, n);
    if (fighting() && d->vital > 0) {
        dm_red_set(d, n);
        d->vital = (s16)(d->vital - n);
        if (d->vital <= 0) {
            // A record with flag 0x20, or training mode, leaves one point of vitality, with the
            // red vitality kept at 1 or more; otherwise dm_ko_req records the knock-out.
            if ((r->flags & 0x20) || sys_work.training) {
                d->vital = 1;
                d->vital_red = std::max<s16>(d->vital_red, 1);
            } else {
                dm_ko_req(d);
            }
        }
        dm_vital_disp(d, n);
        team_ko_set(d);
    }

    d->dm_guard_rule = r->guard;
    d->dm_recover_delay = r->air_recover;
    d->dm_hit_word = r->keep;

    u8 kind;
    // Kind 9 comes from the attack flag or from the record. If d is already reacting with kind 9
    // or 23 it repeats only when the low three bits of elem are 5, and otherwise becomes 1, so the
    // same reaction is not restarted by each hit.
    if ((aflag & 0x08) || (r->kind & 0x1F) == 9) {
        kind = 9;
        if (mode_of(d) == 3 && (d->dm_kind == 9 || d->dm_kind == 23))
            kind = (r->elem & 7) == 5 ? 9 : 1;
    } else {
        kind = r->kind & 0x1F;
        if (kind >= DM_KIND_MAX) {
            /* dm_tbl has 22 set-ups per posture: a larger kind would call past it. */
            data_fault("damage: a reaction kind past the reaction table",
                       data_block(d->atck_rec.addr()).start);
            kind = 0;
        }
        if (kind == 20 && d->dm_kind == 20) kind = 1;
    }
    d->dm_kind = kind;

    // Uses the posture from before the hit; pl_damage later lifts a lying fighter out of posture 3
    // when this is set.
    d->dm_lie = d->posture == 3 && (aflag & 0x40);

    if (r->safe_time) {
        d->strike_safe = r->safe_time & 0x3F;
        d->hit_class[1] = 0;
        // The attacker shares the safe time only when the attacking work is the fighter itself. A
        // separate work leaves its owner's strike_safe alone.
        if (a->list_no == 0 && a == static_cast<Work*>(o)) {
            o->strike_safe = r->safe_time & 0x3F;
            o->hit_class[1] = 0;
        }
    }

    if (r->stun) {
        const s32 v = r->stun + stun_rnd_tbl[Rnd() & 31];
        const bool dizzy = d->act == ACT_DIZZY && mode_of(d) == 0;
        // A hit of up to 19 stops at 1 instead of emptying stun_res, so it takes another hit to
        // cause kind 3. From 10, a value of 12 leaves 1 and a following 3 gives 0, while a single
        // 25 empties it at once. A fighter already dizzy, or with dizzy_guard set, is spared the
        // plain subtraction.
        if (v >= d->stun_res && v <= 19 && d->stun_res != 1)
            d->stun_res = 1;
        else if (!dizzy && !d->dizzy_guard)
            d->stun_res = (u8)std::max(0, d->stun_res - v);
    }

    d->dm_angle = (h && (h->dm_atck_no & 0x80)) ? a->dir : r->angle;
    d->dm_power = r->power;
    // Placed after the kind and angle are chosen because it overrides both.
    if (aflag & 0x400) {
        d->dm_kind = 10;
        d->dm_angle = 0;
    }
    d->stun_res_wait = 60;
    if (fighting()) hit_score_add(o, r);
}

// Multiplies the damage by factors in 32nds, held at 1 or more after the main steps. Example: 20
// damage from a human on a fifth normal hit is 20 * 28/32 = 17.5; a human point defender with 30
// vitality takes 24/32 of that, 13.125, if the other rates are neutral; an opposing team of more
// than one makes it 11.48, returned as 11.
s32 dm_calc_hits(PlayerWork* d, PlayerWork* o, const AttackRecord* r, s32 n, s32 hits)
{
    const u8 lv = vs_sys_work.dm_byte & 31;
    f32 x = (f32)n;
    if (o->cpu) x = x * cpu_atck_rate_tbl[lv] / 32.0f;
    s32 k = 32;
    if (!(r->flags & 0x08)) {
        // Super moves, marked by guard bit 0x20, shrink along their own rows, so they keep more
        // damage late in a combo: at 10 hits row 1 gives 24 where row 0 gives 14. Hits past 19
        // stay on the last column. Record flag 0x08 skips the reduction.
        const u32 row = (r->guard & 0x20) ? dm_lv_tbl[vs_sys_work.chain_lv[o->side & 1] & 3] : 0;
        k = dm_hit_rate_tbl[row][std::clamp(hits, 0, 19)];
    }
    if (d->team_pos != 0) k += 2;
    x = std::max(1.0f, x * (f32)k / 32.0f);

    f32 f = def_rate_tbl[pl_char_no(d)] / 32.0f;
    if (d->cpu) f = f * cpu_def_rate_tbl[lv] / 32.0f;
    s32 vr = 32;
    // The first matching limit ends the search, so row order matters: vitality up to 19 gives
    // 20/32, 20 to 36 gives 24/32, and 37 to 999 the full 32/32.
    for (const auto& e : vital_rate_tbl)
        if (e[0] >= d->vital) {
            vr = e[1];
            break;
        }
    x = std::max(1.0f, (f32)vr / 32.0f * x * f * damage_level_tbl[sys_work.damage_level & 7] /
                           32.0f * dm_handicap_get(o) / 32.0f);
    if (d->opp && d->opp->team_cnt > 1) x = std::max(1.0f, x * 0.875f);
    // A non-zero atck_rate replaces atck_up instead of stacking with it, and def_rate does the
    // same for def_up. Zero means no adjustment.
    if (o->atck_rate)
        x = x * o->atck_rate / 32.0f;
    else if (o->atck_up)
        x = x * o->atck_up / 32.0f;
    if (d->def_rate)
        x = x * d->def_rate / 32.0f;
    else if (d->def_up)
        x = x * d->def_up / 32.0f;
    return std::max(1, (s32)x);
}

s32 dm_calc(PlayerWork* d, PlayerWork* o, const AttackRecord* r, s32 n)
{
    return dm_calc_hits(d, o, r, n, d->dm_scale_cnt);
}

void armor_guard(PlayerWork* d, Work* a)
{
    a->hit_flag |= 0x10;
    hit_owner(a)->hit_flag |= 0x10;
    guard_mark_set(d, a);
}

/* ---- guard ------------------------------------------------------------------------------ */

static s32 guarded(PlayerWork* d, Work* a)
{
    // The mark is made as soon as a check decides for guard, so a guard check is not a mere
    // question: calling one twice for a hit would draw the mark and play its sound twice.
    guard_mark_set(d, a);
    return 1;
}

s32 guard_ck(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    if (!r || (r->guard & 0x08)) return 0;
    if (d->cpu && em_guard_ck(d)) return guarded(d, a);
    // A human must already be in one of the two guard actions when the hit arrives. A CPU defender
    // is decided above by em_guard_ck without this test.
    if (mode_of(d) != 0 || (d->act != ACT_GUARD && d->act != ACT_AIR_GUARD)) return 0;
    const bool crouch = d->posture == 1, down = (d->sw_mnow & 0x1000) != 0;
    bool ok;
    switch (r->guard & 0x0F) {
    case 0:
        ok = true;
        break;
    case 2:
        // A high attack gets through only a crouch with down still held; letting go of down is
        // enough to guard it before the posture changes. The low case is as lenient, accepting
        // either the posture or the lever.
        ok = !(crouch && down);
        break; /* a high attack */
    case 4:
        ok = crouch || down;
        break; /* a low attack */
    default:
        ok = false;
        break;
    }
    return ok ? guarded(d, a) : 0;
}

// Returns 1 when guard is impossible. It does not test the attack's height, so the automatic and
// dummy guards stop high and low attacks alike. It also needs rec_of(d) to hold the current hit.
s32 guard_ng_ck(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    if (!r) return 1;
    d->dm_kind = r->kind & 0x1F;
    if (r->guard & 0x08) return 1;
    if (d->team_pos != 0 || a->frame.cancel < 0x20) return 1;
    if (mode_of(d) == 3 || mode_of(d) == 2 || d->posture == 3) return 1;
    if ((d->act == ACT_SPECIAL && mode_of(d) == 0) || d->act == ACT_WALL_JUMP) return 1;
    if (!pl_guard_ok(d) || d->frame.cancel > 0x1F) return 1;
    return 0;
}

s32 auto_guard_ck(PlayerWork* d, Work* a)
{
    return d->atck_lock && !guard_ng_ck(d, a) ? guarded(d, a) : 0;
}

s32 dummy_guard_ck(PlayerWork* d, Work* a)
{
    return !guard_ng_ck(d, a) ? guarded(d, a) : 0;
}

void guard_set(PlayerWork* d, Work* a)
{
    if (d->guard_cnt < 0xFF) d->guard_cnt++;
    d->struck |= 0x80;
    a->hit_flag |= 1;
    hit_owner(a)->hit_flag |= 1;
    face_to(d, a);
    pl_color_set(d, 1);
    // The guard pose and push-back are set before guard_ef_set takes the chip, so a chip knock-out
    // acts on a fighter already placed in its guard.
    guard_char_set(d, a);
    guard_ef_set(d, a);
    d->hit_flag &= 0x81;
}

/* The ground guard pose of set 5: 7 crouching, 3 standing. */
static u32 guard_pose(PlayerWork* d, Work* a, const AttackRecord* r)
{
    const bool down = (d->sw_mnow & 0x1000) != 0;
    // Against an attacker that is not flying the pose follows the attack's height, so it fits the
    // hit even if the lever does not. In the other cases the lever decides.
    if (!attacker_of(d, a)->fly) {
        if ((r->guard & 0x0F) == 4) return 7;
        if ((r->guard & 0x0F) == 2) return 3;
    }
    return down ? 7 : 3;
}

void guard_char_set(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    if (!r) return;
    d->routine_no[1] = 0;
    d->dm_angle = r->angle;
    d->dm_power = r->power;
    d->dm_guard_rule = r->guard;
    u8 stun = r->guard_stun;
    // Without a stun time in the record, one is chosen from bits 4-6 of elem when guard is below
    // 16: elem 0x25 gives height 2 and so 14 frames, height 1 gives 11, and the rest get 18.
    if (!stun) {
        const u32 h = r->guard < 16 ? (r->elem >> 4) & 7 : 0;
        stun = h == 2 ? 14 : h == 1 ? 11 : 18;
    }
    d->guard_stun = stun;
    const bool ground = d->posture != 2;
    // A fighter already in these guard stages just has its pose restarted on the ground; the
    // action, the push-back and guard_back_req are not set again.
    if ((d->act == ACT_GUARD && d->routine_no[2] == 3) ||
        (d->act == ACT_AIR_GUARD && d->routine_no[2] == 2)) {
        if (ground) pl_char_set(d, 5, guard_pose(d, a, r));
        return;
    }
    d->guard_back_req = 20;
    if (ground && d->act != ACT_AIR_GUARD) {
        guard_back_set(d, a);
        act_st_set(d, ACT_GUARD);
        d->pos[1] = d->floor_y;
        pl_char_set(d, 5, guard_pose(d, a, r));
        d->routine_no[2] = 1;
        return;
    }
    dm_back_set(d, attacker_of(d, a));
    act_st_set(d, ACT_AIR_GUARD);
    d->routine_no[2] = 1;
    // An air guard nearly stops the fighter: horizontal acceleration drops to 1/256, a rise is
    // cancelled and a fall is cut to 1/16. A pull stronger than the limit below is then replaced
    // by PL_GRAVITY.
    d->acc[0] *= 1.0f / 256.0f;
    if (d->spd[1] > 0) d->spd[1] = 0;
    d->spd[1] *= 1.0f / 16.0f;
    if (!d->fly) {
        if (!d->sjump && d->land_cnt < 0xFF) d->land_cnt++;
        if (d->acc[1] < -0.06696428f) d->acc[1] = PL_GRAVITY;
    }
    pl_char_set(d, 6, 2);
}

void guard_back_set(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    if (!r) return;
    const u16 aflag = atck_flag_of(a);
    if (HitWork* h = hit_w(d)) h->flag2 = aflag;
    if (aflag & 0x1000) {
        dm_back_set(d, attacker_of(d, a));
        return;
    }
    dm_back_list_set(d, r->elem, r->power);
}

void guard_ef_set(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    if (!r || !fighting()) return;
    if (is_chr(d, 9) && (a->hit_class[0] & 0x02)) return;
    const u16 aflag = atck_flag_of(a);
    // Chip needs damage in the record plus attack flag 0x100 or one of the guard bits 0xB0, so an
    // ordinary normal attack costs nothing when guarded.
    if (!r->damage || (!(aflag & 0x100) && !(r->guard & 0xB0))) return;
    PlayerWork* o = attacker_of(d, a);
    // An eighth of the scaled damage, cut to a whole number but at least 1: 20 gives 2 and 5 gives
    // 1. rule_k doubles it or removes it.
    s32 chip = (s32)std::max(1.0f, dm_calc(d, o, r, r->damage) * 0.125f);
    if (sys_work.rule_k == 2) chip *= 2;
    if (sys_work.rule_k == 1) chip = 0;
    if (r->flags & 0x02) return;
    /* A normal move does not chip a fighter's last point; a larger chip than the vitality
       left still knocks it out. */
    if (!(r->guard & 0x30) && (aflag & 0x100) && d->vital == 1) return;
    if (!chip || d->vital <= 0) return;
    if (sys_work.rule_j != 1) d->vital_red = (s16)std::max(0, d->vital_red - chip);
    // Moved up to the present vitality so that dm_vital_disp reports this chip alone as lost.
    d->vital_prev = d->vital;
    d->vital = (s16)(d->vital - chip);
    if (d->vital <= 0) guard_chip_ko(d, r);
    dm_vital_disp(d, chip);
    team_ko_set(d);
}

/* ---- vitality ---------------------------------------------------------------------------- */

void vital_add(PlayerWork* p, s32 n)
{
    if (!fighting() || n == 0 || p->vital <= 0) return;
    // Healing stops at the red vitality: with 50 vitality and 70 red, adding 30 gives 70. A
    // fighter at 0 was turned away above, so healing cannot revive it.
    if (n > 0)
        p->vital =
            (s16)std::min<s32>({p->vital + n, VITAL_MAX, std::max<s32>(p->vital, p->vital_red)});
    else
        vital_sub(p, n);
    team_ko_set(p);
}

// n is negative here. Vitality stops at 0 without a knock-out being requested, so a caller that
// can empty it has to deal with that itself, as hold_damage does.
void vital_sub(PlayerWork* p, s32 n)
{
    vib_req(p->side & 1, -n > 13 ? 3 : 1);
    dm_red_set(p, -n);
    p->vital = (s16)std::max(0, p->vital + n);
    if (sys_work.training) {
        p->vital = std::max<s16>(p->vital, 1);
        p->vital_red = std::max<s16>(p->vital_red, 1);
    }
}

void dm_vital_disp(PlayerWork* p, s32 n)
{
    if (!n) return;
    // n only says whether there was a change; the amount shown comes from vital_prev. In training
    // each change also restarts the wait that vital_drain_move counts down before refilling.
    p->vital_lost = (s16)(p->vital_prev - p->vital);
    p->vital_prev = p->vital;
    if (sys_work.training) p->refill_time = 50;
}

void vital_add_dmg(PlayerWork* p, s32 n)
{
    vital_add(p, n);
    if (n < 0) dm_vital_disp(p, n);
}

void vital_add_dmg2(PlayerWork* p, s32 n)
{
    if (!fighting() || p->vital <= 0) return;
    vital_add(p, n);
    if (p->vital < 1) p->vital = p->vital_red = 1;
    dm_vital_disp(p, n);
    team_ko_set(p);
}

void hold_damage(PlayerWork* p, s32 n)
{
    if (!fighting() || p->vital <= 0) return;
    vital_add(p, n);
    if (p->vital <= 0) {
        if (sys_work.training) {
            p->vital = 1;
            p->vital_red = std::max<s16>(p->vital_red, 1);
        } else {
            dm_ko_req(p);
            ko_first(p);
        }
    }
    dm_vital_disp(p, n);
    team_ko_set(p);
}

void dm_ko_req(PlayerWork* p)
{
    VsSysWork& vs = vs_sys_work;
    p->vital = p->vital_red = 0;
    const HitWork* h = hit_w(p);
    vs.ko_atck = p->atck_rec;
    vs.ko_atck_no = h ? h->dm_atck_no : 0;
    vs.ko_by = h ? h->dm_pl.get() : nullptr;
    if (is_chr(p, 0x14) || is_chr(p, 0x3A)) {
        p->armor &= 0x7F;
        pl_color_set(p, 1);
    }
    const u32 s = p->side & 1;
    if (vs.ko_cnt[s] < 0xFF) vs.ko_cnt[s]++;
    // The effect is held back on the fall that ends the match: the third of a side, or under
    // rule_m that of the side's single_slot fighter.
    if (sys_work.rule_m ? p->slot != vs.single_slot[s] : vs.ko_cnt[s] <= 2) hyper_ef_set(p, 3);
    vib_req((s32)s, 6);
}

void team_ko_set(PlayerWork* p)
{
    // Under rule_l the team shares one vitality, so any change to p is copied to the other two.
    // Members in play who reach 0 with it are given a knock-out reaction here, without adding to
    // ko_cnt.
    if (!sys_work.rule_l) return;
    HitWork* hp = hit_w(p);
    for (u32 k = 1; k <= 2; k++) {
        PlayerWork* m = member(p->side, p->team_pos + k);
        if (!m || m == p) continue;
        m->vital = p->vital;
        m->vital_red = p->vital_red;
        if (m->vital > 0 || !m->be_flag || m->ko || mode_of(m) == 2) continue;
        if (mode_of(m) == 0) {
            // A member in mode 0 was not itself hit, so it takes over p's hit sources, record and
            // kind for its reaction to work from.
            HitWork* hm = hit_w(m);
            if (hm && hp) {
                hm->dm_wk = hp->dm_wk;
                hm->dm_pl = hp->dm_pl;
                hm->dm_atck_no = hp->dm_atck_no;
            }
            m->at_pl = p->at_pl;
            m->atck_rec = p->atck_rec;
            m->dm_kind = p->dm_kind;
        }
        if (m->posture == 3) m->posture = 1;
        ko_blow_set(m);
        m->ko = 0xFF;
        voice_req(m, 0);
        Work* a = hp ? hp->dm_wk.get() : nullptr;
        dm_react_set(m, a, 2);
        dm_state_set(m);
    }
}

/* ---- throw hits ------------------------------------------------------------------------- */

/* The hit of a throw on v by thrower t, whose attack record v already holds. */
static void catch_hit_apply(PlayerWork* v, Work* t, bool raise_power)
{
    if (!v->atck_rec || !t) return;
    HitWork* h = hit_w(v);
    PlayerWork* o = hit_owner(t);
    // Throws do not pass through the hit check, so the fields it would leave for dm_data_set are
    // filled in here. combo_hit2 is not called either, so the scaling uses the count as it stands.
    if (h) {
        h->dm_wk = t;
        h->dm_pl = o;
        h->dm_atck_no = v->atck_no;
    }
    v->at_pl = o;
    dm_data_set(v, t);
    if (v->dm_kind == 21) {
        v->dm_kind = 2;
        v->ukemi = 0;
    }
    // catch_hit_set asks for this floor of 11 on the blow's power; catch_hit_set2 keeps the
    // record's own value.
    if (raise_power && v->dm_power <= 10) v->dm_power = 11;
    if (v->vital <= 0) ko_first(v);
    pl_color_set(v, 1);
    dm_gauge_add(v);
}

void catch_hit_set(PlayerWork* v)
{
    catch_hit_apply(v, v->catch_partner, true);
}

void catch_hit_set2(PlayerWork* v)
{
    catch_hit_apply(v, v->catch_partner, false);
}

void catch_damage(PlayerWork* t)
{
    Work* vw = t->catch_partner;
    PlayerWork* v = nullptr;
    // catch_partner is a plain Work, so the fighter is found by comparing addresses with pl_work.
    // A partner that is not a fighter is ignored.
    for (PlayerWork& q : pl_work)
        if (vw == static_cast<Work*>(&q)) v = &q;
    if (!v) return;
    const AttackRecord* r = hit_atck_get(t, v->atck_no);
    if (!r) return;
    v->atck_rec = reinterpret_cast<const u8*>(r);
    catch_hit_set(v);
}

void dm_ko_self(PlayerWork* p)
{
    // No combo start runs for a self-inflicted hit, so the values the vitality display measures
    // from are reset here first.
    p->vital_prev = combo_w(p)->combo_vital = p->vital;
    p->vital_lost = 0;
    const AttackRecord* r = hit_atck_get(p, p->atck_no);
    if (!r) return;
    p->atck_rec = reinterpret_cast<const u8*>(r);
    if (HitWork* h = hit_w(p)) {
        h->face_own = p->face;
        h->face_at = p->face ^ 1; /* the blow points backward from the fighter */
    }
    catch_hit_apply(p, p, true);
    dm_buttobi_ng(p, p);
    p->ukemi = 0;
    dm_state_set(p);
}

void catch_ko_ck(PlayerWork* t)
{
    for (u32 i = 0; i < 3; i++) {
        PlayerWork* m = member(t->side ^ 1, i);
        if (m && mode_of(m) == 2 && m->catch_partner.get() == static_cast<Work*>(t) &&
            (m->throw_kind == 0 || m->throw_kind == 13))
            dm_ko_set3(m);
    }
}

/* ---- the boss forms ----------------------------------------------------------------------- */

void vaskor_damage(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    hit_stop_set(d, a, r->hit_stop);
    d->guard_cnt = 0;
    combo_hit2(d, a, r);
    dm_data_set(d, a);
    dm_gauge_add(d);
    d->armor_reset_time = d->armor_reset;
    // Armour damage adds up to at most 255, with the record's boss_armor_dm used in place of
    // armor_dm when it is not zero.
    d->armor_dmg =
        (u8)std::min(0xFF, d->armor_dmg + (r->boss_armor_dm ? r->boss_armor_dm : r->armor_dm));
    if (d->posture == 2 && d->vital <= 0) d->vital = 1;
    /* The reaction height 1-3, else the power: the slide's animation and form 0x1A's spark. */
    const u32 h = (r->elem >> 4) & 7;
    const u32 size = (h >= 1 && h <= 3) ? h - 1 : r->power < 5 ? 0 : r->power < 12 ? 1 : 2;
    // A living boss in mode 0 or in the air takes the damage without a reaction and carries on.
    // The slide plays in the other cases, a knock-out among them, and clears the armour damage.
    if (!(d->vital > 0 && (mode_of(d) == 0 || d->posture == 2))) {
        d->armor_dmg = 0;
        d->posture = 0;
        d->dm_kind = 0;
        d->dm_no_recover = 0;
        guard_back_set(d, a);
        pl_char_set(d, 13, size);
        dm_state_set(d);
        d->stage_end_flag = 0;
        d->dm_no_recover = 0;
        if (Rnd() & 1) dm_voice_req(d);
        if (d->vital <= 0) {
            d->ko = 0xFF;
            voice_req(d, 0);
            if (is_chr(d, 0x18) || is_chr(d, 0x19)) hook_call(d, PLT_HOOK0);
        }
    }
    if (is_chr(d, 0x18)) {
        dm_hitmark_set(d, a);
        return;
    }
    f32 pos[3];
    hit_pos_get(d, a, pos);
    if (is_chr(d, 0x19)) pls19_00_set2(d, pos, r->mark % 3);
    /* Form 0x1A's spark only where the attack's own target is the boss. */
    const HitWork* ha = hit_w(a);
    if (is_chr(d, 0x1A) && ha && ha->hit_wk.get() == static_cast<Work*>(d))
        pls1a_00_set2(d, pos, (s32)size);
    dm_se_req(d);
}

/* ---- per-frame vitality --------------------------------------------------------------------- */

static bool vital_frame_ok()
{
    return fighting() && !vs_sys_work.freeze;
}

void vital_red_recover()
{
    if (!vital_frame_ok() || sys_work.rule_h || sys_work.rule_l) return;
    for (PlayerWork& p : pl_work) {
        if (p.be_flag || p.vital >= p.vital_red || p.partner_busy) continue;
        // Members out of play regain a point every 51 frames: the wait runs from 50 down to below
        // 0. It stops at the red vitality and pauses while partner_busy is set.
        if (--p.red_wait < 0) {
            p.red_wait = 50;
            p.vital++;
        }
    }
}

void vital_red_timer()
{
    if (!vital_frame_ok()) return;
    for (PlayerWork& p : pl_work)
        if (!p.be_flag && p.partner_busy > 0) p.partner_busy--;
}

void vital_drain_move()
{
    if (!vital_frame_ok()) return;
    for (u32 s = 0; s < 2; s++) {
        PlayerWork* p = member(s, 0);
        if (!p) continue;
        if (sys_work.training && p->refill_time && p->be_flag && mode_of(p) == 0) {
            // Once the wait has run from 50 down to 1 it is held at 1, not 0, because 0 means no
            // refill is due. From then on 2 points return each frame up to VITAL_MAX.
            if (--p->refill_time <= 1) {
                p->refill_time = 1;
                p->vital = (s16)std::min<s32>(VITAL_MAX, p->vital + 2);
                p->vital_red = (s16)std::min<s32>(VITAL_MAX, p->vital_red + 2);
                team_ko_set(p);
            }
        }
        if (sys_work.rule_i) {
            // The drain takes one point every 101 frames, a wait of 100 and the frame that drains,
            // and stops at 1 so that it cannot knock anyone out.
            if (p->drain_wait) {
                p->drain_wait--;
            } else if (p->vital > 0) {
                p->drain_wait = 100;
                p->vital = (s16)std::max(1, p->vital - 1);
                p->vital_red = (s16)std::max(1, p->vital_red - 1);
                team_ko_set(p);
            }
        }
    }
}

/* ---- marks and sounds ------------------------------------------------------------------- */

/* A box of a work in screen units: the left, right, top and bottom edges. */
static bool box_edges(Work* w, u32 no, f32* e)
{
    const HitBox* b = hit_box_get(w, no);
    if (!b) return false;
    const f32 sx = w->scale[0] * PL_X_UNIT, sy = w->scale[1] * PL_Y_UNIT;
    const f32 dx = b->x * sx;
    const f32 x = w->pos[0] + (w->facing ? -dx : dx), y = w->pos[1] - b->y * sy;
    e[0] = x - b->hw * sx;
    e[1] = x + b->hw * sx;
    e[2] = y - b->hh * sy;
    e[3] = y + b->hh * sy;
    return true;
}

/* The midpoint of the two facing edges of spans [a0, a1] and [b0, b1]. */
static f32 near_mid(f32 a0, f32 a1, f32 b0, f32 b1)
{
    // Comparing the sums compares the centres, which tells which span lies first. For [0, 4] and
    // [3, 9] the result is 3.5, the middle of the overlap; for spans that do not touch it is the
    // middle of the gap.
    if (a0 + a1 <= b0 + b1) return (a1 + b0) * 0.5f;
    return (a0 + b1) * 0.5f;
}

void hit_pos_get(Work* v, Work* a, f32* out)
{
    const HitWork* hv = hit_w(v);
    const HitWork* ha = hit_w(a);
    f32 ea[4], ev[4];
    if (hv && ha && box_edges(a, ha->atck_box, ea) && box_edges(v, hv->body_box, ev)) {
        out[0] = near_mid(ea[0], ea[1], ev[0], ev[1]);
        out[1] = near_mid(ea[2], ea[3], ev[2], ev[3]);
    } else {
        // Without both boxes the mark goes halfway between the two positions, so a mark can still
        // be placed for works that have no hit box.
        out[0] = (a->pos[0] + v->pos[0]) * 0.5f;
        out[1] = (a->pos[1] + v->pos[1]) * 0.5f;
    }
    out[2] = v->pos[2];
}

static void hitmark_of(Work* v, Work* a, const AttackRecord* r, u8 face_at)
{
    if (r->mark & 0x80) return;
    f32 pos[3];
    hit_pos_get(v, a, pos);
    // Directions run over 32 steps, so negating and masking mirrors one left to right: 5 becomes
    // 27.
    const s32 dir = face_at == 1 ? (-r->angle) & 31 : r->angle;
    hitmark_set(pos, face_at, r->mark, dir);
    if (r->flags & 0x40) hit_flash_set(pos);
}

void dm_hitmark_set(PlayerWork* d, Work* a)
{
    const AttackRecord* r = rec_of(d);
    const HitWork* h = hit_w(d);
    if (r) hitmark_of(d, a, r, h ? h->face_at : 0);
    dm_se_req(d);
}

static void catch_mark(PlayerWork* v, bool se)
{
    Work* t = v->catch_partner;
    if (!t || t->list_no > 1) return;
    // The record is looked up in the thrower's table by the victim's atck_no, so the mark does not
    // depend on the record stored on the victim.
    const AttackRecord* r = hit_atck_get(t, v->atck_no);
    if (!r) return;
    const HitWork* h = hit_w(v);
    hitmark_of(v, t, r, h ? h->face_at : 0);
    if (se) dm_se_req(v);
}

void catch_hitmark(PlayerWork* v)
{
    catch_mark(v, true);
}

void catch_hitmark_no_se(PlayerWork* v)
{
    catch_mark(v, false);
}

void catch_hitmark_wk(Work* w)
{
    const HitWork* h = hit_w(w);
    Work* a = h ? h->dm_wk.get() : nullptr;
    if (!a || a->list_no > 1) return;
    const AttackRecord* r = hit_atck_get(a, a->atck_no);
    // h needs no test here, since a is non-null only when h exists.
    if (r) hitmark_of(w, a, r, h->face_at);
}

void guard_mark_set(PlayerWork* d, Work* a)
{
    f32 pos[3];
    hit_pos_get(d, a, pos);
    const HitWork* h = hit_w(d);
    guard_mark_ef_set(pos, h ? h->face_at : 0);
    d->contact[0] = pos[0];
    d->contact[1] = pos[1];
    const bool metal =
        is_chr(d, 0x0F) || is_chr(d, 0x10) || is_chr(d, 0x2E) || is_chr(d, 0x33) || is_chr(d, 0x34);
    pl_se_req(d, metal ? 38 : 37);
    vib_req(d->side & 1, 2);
}

void clash_mark_set(Work* a, Work* b)
{
    f32 pos[3];
    hit_pos_get(a, b, pos);
    clash_ef_set(pos, a->facing);
    pl_se_req(a, 63);
}

void ko_se_req(PlayerWork* v)
{
    const HitWork* h = hit_w(v);
    PlayerWork* at = h && h->dm_pl ? h->dm_pl.get() : v->opp.get();
    if (!at) return;
    if (is_chr(at, 30) && h && h->dm_atck_no == 34)
        voice_req(at, 32);
    else
        pl_se_req(at, 67);
}

void dm_ko_shake(PlayerWork* p)
{
    if (mode_of(p) != 3) return;
    // The mask holds pairs of ones and zeros, so the shake goes two counts one way and two the
    // other: counts 7 and 6 add, 5 and 4 subtract. Over four counts the moves cancel out and the
    // fighter ends where it began.
    f32 dx = (0xCCCCCCCCu >> (p->catch_cnt & 31)) & 1 ? PL_X_UNIT : -PL_X_UNIT;
    if (p->facing) dx = -dx;
    p->pos[0] += dx;
}

void dm_fly_screen_clr(PlayerWork* p)
{
    const u32 os = (p->side & 1) ^ 1;
    // The screen-end flags are dropped for p and the whole opposing side if the wall flag is set,
    // an opponent is itself in mode 3, or the hit came from a member not at position 0. Otherwise
    // they are left as they are.
    bool clr = vs_sys_work.wall_flag != 0;
    for (u32 i = 0; i < 3; i++)
        if (PlayerWork* m = member(os, i); m && mode_of(m) == 3) clr = true;
    const HitWork* h = hit_w(p);
    if (h && h->dm_pl && h->dm_pl->team_pos != 0) clr = true;
    if (!clr) return;
    p->stage_end_flag = 0;
    for (u32 i = 0; i < 3; i++)
        if (PlayerWork* m = member(os, i)) m->stage_end_flag = 0;
}
} /* namespace GAME_NS */
