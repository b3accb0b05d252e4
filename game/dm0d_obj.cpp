/* The lobby's display objects: how an element is taken from the pool and run through its
   kind's four phases, the animations the screens share (pulse, blink, glow, flowing
   texture coordinates), and bounded text. */
#include "game/dm0d.h"

#include "game/font.h"
#include "game/home_menu.h"
#include "game/obj_uv.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
// Gives the lobby's screens their common element life cycle and animations. lobby_set takes an
// element from the pool and fills in its kind and parameters; the element's move function then
// calls lobby_run, which picks the function for its kind and phase. Phases go from init through
// main and off to free, and a child is pushed to off when its parent has gone. The animations keep
// their counters in the element's ext words, so each element runs at its own pace.
enum { GEN_WORD = 12 }; /* ext[]: the parent's generation when the child was made */
// Each animation has its own words, so one element can use several at once. The flow takes two,
// which makes 9 occupied as well.
enum {
    BLINK_WORD = 11,
    GLOW_WORD = 10,
    FLOW_WORD = 8,
    JITTER_WORD = 7
}; /* ext[]: 8-9 the flow's */

void* lobby_obj(s32 n)
{
    return obj_model(obj_dm0d, n);
}

// Clamps v to 0 .. n - 1; n must be at least 1, or the result is no valid index.
s32 lobby_index(s32 v, s32 n)
{
    return v < 0 ? 0 : v >= n ? n - 1 : v;
}

// A full circle is 65536, so 90 gives 16384. The product overflows from 32768 degrees up, so
// callers wrap their angles first.
s32 lobby_deg(s32 d)
{
    return d * 65536 / 360;
}

s16& lobby_cursor()
{
    return Sys->wait_cnt;
}

// Returns null when the pool gives no element, so callers must check before using it. kind, sub
// and sub2 are cut to 8 bits. A parent must lie in work_buff, because its index there finds its
// generation.
Work* lobby_set(Work* parent, s32 place, WorkFn* move, s32 kind, s32 sub, s32 sub2)
{
    if (place == LOBBY_BEHIND && !parent) place = LOBBY_TAIL;
    Work* wk = work_get(parent, LOBBY_LIST, (u8)place);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = move;
    wk->kind = (u8)kind;
    wk->param = (u8)sub;
    wk->param2 = (u8)sub2;
    wk->disp_flags = LD_ALL;
    wk->trnsl = 1.0f;
    for (int i = 0; i < 3; i++) wk->scale[i] = wk->fade_col[i] = 1.0f;
    if (parent) {
        wk->parent = parent;
        wk->ext[GEN_WORD] = work_gen[parent - work_buff];
    }
    return wk;
}

bool lobby_parent_gone(const Work* wk)
{
    const Work* p = wk->parent;
    if (!p) return false;
    // A changed generation means the slot no longer holds the same parent. A parent in its off or
    // free phase counts as gone too.
    return work_gen[p - work_buff] != (u16)wk->ext[GEN_WORD] || p->routine_no[0] > LP_MAIN;
}

void lobby_next(Work* wk)
{
    wk->routine_no[0]++;
}

// Only moves forward, so an element that is already being freed is not sent back.
void lobby_off(Work* wk)
{
    if (wk->routine_no[0] < LP_OFF) wk->routine_no[0] = LP_OFF;
}

void lobby_end(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[0] = LP_FREE;
}

static void lobby_free(Work* wk)
{
    work_free(wk);
}

// A missing function gets a default: init moves on, main does nothing, off hides the element and
// free releases it. A function given for init or off must change the phase itself, or the element
// stays there.
void lobby_run(Work* wk, const LobbyKind* tbl, s32 kinds)
{
    if (wk->kind >= kinds) {
        work_free(wk);
        return;
    }
    if (lobby_parent_gone(wk)) lobby_off(wk);
    const s32 ph = wk->routine_no[0] & 3;
    LobbyFn* fn = tbl[wk->kind].fn[ph];
    if (fn)
        fn(wk);
    else if (ph == LP_INIT)
        lobby_next(wk);
    else if (ph == LP_OFF)
        lobby_end(wk);
    else if (ph == LP_FREE)
        lobby_free(wk);
}

void lobby_model(Work* wk, s32 n)
{
    wk->model = lobby_obj(n);
}

void lobby_pos(Work* wk, f32 x, f32 y, f32 z)
{
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = z;
}

void lobby_part_put(Work* wk, const LobbyPart* p)
{
    lobby_model(wk, p->model);
    lobby_pos(wk, p->x, p->y, p->z);
    // A scale of 0 in the table stands for 1.
    wk->scale[0] = p->sx ? p->sx : 1.0f;
    wk->scale[1] = p->sy ? p->sy : 1.0f;
    wk->disp_on = 1;
}

void lobby_grey(Work* wk, f32 v)
{
    for (int i = 0; i < 3; i++) wk->fade_col[i] = v;
}

f32 lobby_pulse(Work* wk, s32 follow)
{
    return menu_pulse(wk, follow);
}

f32 lobby_blink(Work* wk)
{
    return (wk->ext[BLINK_WORD] ^= 1) ? 1.0f : 0.8f;
}

// Falls from 1.0 to 0.6 over 80 calls and climbs back over the next 80: t = 40 gives 0.8, t = 80
// gives 0.6.
f32 lobby_glow(Work* wk)
{
    u32& w = wk->ext[GLOW_WORD];
    const u32 t = w % 160;
    w = t + 1;
    return t < 80 ? 1.0f - 0.005f * (f32)t : 0.6f + 0.005f * (f32)(t - 80);
}

void lobby_uv_move(void* shown, void* src, f32 du, f32 dv)
{
    if (shown != src) obj_uv_drift(src, shown, du, dv);
}

void lobby_jitter(Work* wk, void* shown, void* src)
{
    static const s8 jitter_tbl[4][2] = {{3, 2}, {0, 3}, {-2, 0}, {-3, 2}};
    const s32 j = (s32)(wk->ext[JITTER_WORD]++ & 3);
    lobby_uv_move(shown, src, jitter_tbl[j][0] * 0.01f, jitter_tbl[j][1] * 0.01f);
}

// Both counters run 0 to 998, so the offsets go from -1.0 up to -0.002 and start over, one step of
// 0.001 a call.
void lobby_flow(Work* wk, void* shown, void* src)
{
    u32* c = &wk->ext[FLOW_WORD];
    for (int i = 0; i < 2; i++)
        if (++c[i] > 998) c[i] = 0;
    lobby_uv_move(shown, src, (f32)c[0] * 0.001f - 1.0f, (f32)c[1] * 0.001f - 1.0f);
}

// max counts bytes, and a two-byte character is never split: with max 5, three such characters are
// cut to two. Text that fills its field without a closing 0 is fine, as nothing past max is read.
void lobby_str(f32 x, f32 y, f32 z, u32 col, const char* text, s32 max)
{
    if (!text || !text[0] || max <= 0) return;
    char s[160];
    if (max > (s32)sizeof s - 1) max = sizeof s - 1;
    s32 n = 0;
    while (n < max && text[n]) {
        const s32 w = sjis_1byte_ck((u8)text[n]) ? 1 : 2;
        if (n + w > max || (w == 2 && !text[n + 1])) break;
        s[n] = text[n];
        if (w == 2) s[n + 1] = text[n + 1];
        n += w;
    }
    s[n] = 0;
    if (n) str_put(x, y, z, col, s);
}
} /* namespace GAME_NS */
