/* The side super gauge (filled by hits and throws, spent by super moves), the three timed
   power-ups of the characters' moves, and the armour that absorbs hits up to a limit. */
#include "game/pl_gauge.h"
#include "game/pl_char.h"
#include "game/pl_dm.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <array>

namespace GAME_NS {
/* The attacker's gain by its combo count, capped at 10 (1/32 units). */
static const u8 gauge_combo_tbl[11] = {32, 32, 30, 28, 16, 8, 4, 2, 1, 1, 1};
/* The attacker's gain by character (1/32 units). */
static const u8 gauge_rate_tbl[CHAR_LAST + 1] = {
    32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, /* 0x00 */
    32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, /* 0x10 */
    32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, /* 0x20 */
    32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,                     /* 0x30 */
};
/* Armour defaults by character: frames without a hit before the collected damage is
   forgotten, damage absorbed before the armour breaks. */
struct ArmorDef {
    u8 reset, limit;
};
static constexpr auto armor_tbl = [] {
    std::array<ArmorDef, CHAR_LAST + 1> t{};
    for (auto& e : t) e = {50, 60};
    t[0x18] = t[0x19] = {40, 100};
    t[0x1A] = {40, 140};
    return t;
}();
/* The armour shake in design units, alternating frame by frame. */
static const s16 armor_shake[2] = {4, -4};

static u8 chr_of(const PlayerWork* p)
{
    return p->kind <= CHAR_LAST ? p->kind : 0;
}
static s32 mode_of(const PlayerWork* p)
{
    return p->routine_no[1] & 3;
}
static s16& gauge_val(PlayerWork* p)
{
    return p->gauge_val ? *p->gauge_val : vs_sys_work.gauge[p->side & 1];
}
static u8& gauge_lv(PlayerWork* p)
{
    return p->gauge_lv ? *p->gauge_lv : vs_sys_work.gauge_lv[p->side & 1];
}

/* ---- gauge --------------------------------------------------------------------------- */

void gauge_add(PlayerWork* p, s32 n)
{
    /* The variable-counter partner in its normal mode gains only from hits it takes. */
    if (mode_of(p) == 0 && p->team_move == 3 && !p->struck) return;
    if (Sys->rule_g) n *= 2; /* the double-gauge rule: every gain and loss counts twice */
    if (n == 0) return;
    s16& val = gauge_val(p);
    u8& lv = gauge_lv(p);
    s32 v = val + n;
    if (n < 0) {
        if (v < 0) {
            if (lv) {
                lv--;
                v += GAUGE_LV_UNITS;
                if (v < 0) lv = 0, v = 0; /* a loss of more than a level ends at empty */
            } else {
                v = 0;
            }
        }
    } else {
        if (vs_sys_work.state != 4 || p->team_move == 3) return;
        if (lv >= GAUGE_LV_MAX) {
            val = 0;
            return;
        }
        if (v > GAUGE_LV_UNITS) {
            lv++;
            v -= GAUGE_LV_UNITS;
            if (lv >= GAUGE_LV_MAX) v = 0;
            pl_se_req(p, GAUGE_LV_SE);
        }
    }
    val = static_cast<s16>(v);
}

void pl_gauge_add(PlayerWork* p, s32 gain)
{
    /* Characters whose speed-up holds their gauge still. */
    constexpr u32 HOLD_BITS = 1u << 0x07 | 1u << 0x0A;
    constexpr u32 HOLD_BITS2 = 1u << (0x31 - 32) | 1u << (0x39 - 32);
    if (p->speed_up && mode_of(p) <= 1 &&
        ((p->char_bit & HOLD_BITS) || (p->char_bit2 & HOLD_BITS2)))
        return;
    gauge_add(p, gain);
}

void catch_gauge_add(PlayerWork* p)
{
    pl_gauge_add(p, 8);
}

void pl_gauge_sub(PlayerWork* p, s32 lv)
{
    u8& l = gauge_lv(p);
    const s32 left = l - lv;
    l = static_cast<u8>(left < 0 ? 0 : left);
}

s32 gauge_atck_gain(s32 base, s32 combo, s32 chr)
{
    if (combo > 10) combo = 10;
    if (combo < 0) combo = 0;
    if (chr < 0 || chr > CHAR_LAST) chr = 0;
    s32 g = base * gauge_combo_tbl[combo];
    g = (g >= 0 && g < 32) ? 1 : g >> 5;
    g = (g * gauge_rate_tbl[chr]) >> 5;
    return g ? g : 1;
}

void dm_gauge_add(PlayerWork* d)
{
    const u8* r = d->atck_rec;
    if (!r) return;
    PlayerWork* a =
        d->at_pl ? static_cast<PlayerWork*>(d->at_pl) : static_cast<PlayerWork*>(d->opp);
    const bool super = (r[2] & 0x20) != 0;
    const bool special = (r[2] & 0x50) != 0;
    const s32 own = r[14] & 0x3F;
    const s8 a_gain = a ? static_cast<s8>(a->gauge_gain) : 0;
    s32 base;
    if (!super && !own && !special && a_gain < 0) {
        /* A negative gain byte: the defender gains nothing and the attacker loses. */
        if (r[14] & 0x40) return;
        base = a_gain;
    } else {
        gauge_add(d, super ? 1 : own ? own : special ? 8 : a_gain);
        if (super || (r[14] & 0x40) || !a) return;
        base = own ? own : special ? 8 : a_gain ? a_gain : 1;
    }
    if (!a) return;
    pl_gauge_add(a, gauge_atck_gain(base, pl_combo_cnt(a), chr_of(a)));
}

/* ---- power-ups ----------------------------------------------------------------------- */

void atck_plus_set(PlayerWork* p, s16 frames, u8 rate)
{
    p->atck_up_time = frames;
    if (frames) {
        p->atck_up = rate;
        p->def_up_time = 0;
        p->def_up = 0;
        p->speed_time[1] = 0;
        p->speed_up = 0;
    } else {
        p->atck_up = 0;
    }
}

void def_plus_set(PlayerWork* p, s16 frames, u8 rate)
{
    p->def_up_time = frames;
    if (frames) {
        p->def_up = rate;
        p->atck_up_time = 0;
        p->atck_up = 0;
        p->speed_time[1] = 0;
        p->speed_up = 0;
    } else {
        p->def_up = 0;
    }
}

void speed_up_set(PlayerWork* p, s16 frames)
{
    p->speed_time[1] = frames;
    if (frames) {
        p->speed_up = 1;
        p->atck_up_time = p->def_up_time = 0;
        p->atck_up = p->def_up = 0;
    } else {
        p->speed_up = 0;
    }
}

/* ---- armour -------------------------------------------------------------------------- */

void armor_init(PlayerWork* p)
{
    const ArmorDef& e = armor_tbl[chr_of(p)];
    p->armor_reset = e.reset;
    p->armor_limit = e.limit;
}

void armor_set(PlayerWork* p, s16 frames, u8 reset, u8 limit)
{
    p->armor_time = frames;
    p->armor_dmg = 0;
    p->armor_phase = 0;
    if (!reset && !limit) {
        armor_init(p);
    } else {
        p->armor_reset = reset;
        p->armor_limit = limit;
    }
}

s32 armor_ck(PlayerWork* p)
{
    if (mode_of(p) != 0 || p->posture >= 2 || p->act == 12 || p->vital <= 0) return 1;
    p->armor_reset_time = p->armor_reset;
    const u8* r = p->atck_rec;
    const s32 sum = p->armor_dmg + (r ? r[15] : 0);
    if (sum < p->armor_limit) {
        p->armor_dmg = static_cast<u8>(sum);
        return 0;
    }
    p->armor_dmg = 0;
    p->armor_phase = 0;
    p->armor_push[0] = p->armor_push[1] = 0.0f;
    return 1;
}

static void armor_hit_shake(PlayerWork* p)
{
    p->pos[0] += armor_shake[Sys->frame_cnt & 1] * 1.6666666f;
    if (p->catch_cnt & 1) return;
    pl_color_set(p, (p->catch_cnt & 2) ? 3 : 1);
    if (p->catch_cnt == 0) {
        pl_color_set(p, 1);
        p->armor_phase = 0;
    }
}

static void armor_hit_wait(PlayerWork* p)
{
    if (p->struck >= 1 && p->struck <= 63 && mode_of(p) == 0 && p->vital > 0) {
        p->armor_phase = 1;
        p->catch_cnt = static_cast<u8>(p->catch_cnt + 6);
        armor_hit_shake(p);
        return;
    }
    if (p->armor_reset_time && --p->armor_reset_time == 0) p->armor_dmg = 0;
}

static void (*const armor_hit_tbl[2])(PlayerWork*) = {
    armor_hit_wait,  /* 0 waiting */
    armor_hit_shake, /* 1 shaking */
};

void armor_move(PlayerWork* p)
{
    armor_hit_tbl[p->armor_phase & 1](p);
}

void armor_back_set(PlayerWork* p, PlayerWork* at)
{
    const f32 acc = p->acc[0];
    dm_back_set(p, at);
    p->armor_push[0] = p->spd[0];
    p->armor_push[1] = p->acc[0];
    p->acc[0] = acc;
    p->armor_push_time = 5;
}

void armor_back_move(PlayerWork* p)
{
    if (mode_of(p) != 0 || p->catch_cnt || !p->armor_push_time) return;
    p->armor_push_time--;
    if (p->armor_push[0] == 0.0f) return;
    const f32 spd = p->armor_push[0];
    back_push_step(p, spd);
    p->armor_push[0] += p->armor_push[1];
    /* The push slows to a stop; it never turns back. */
    if ((spd > 0.0f) != (p->armor_push[0] > 0.0f)) p->armor_push[0] = p->armor_push[1] = 0.0f;
}
} /* namespace GAME_NS */
