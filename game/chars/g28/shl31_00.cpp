/* Character 0x31's orbiting swords: each keeps its slot's place on an ellipse round the owner
   while its slot stays set; the owner's light punch sends it straight ahead, a shot command
   fires every following sword in the command's manner (ahead round a drifting centre, in a
   widening curve, or straight out from its place); losing the owner's neutral routine drops
   it. A flying sword sticks in the floor, drops when guarded or struck, and shakes in what
   it hit. The steps of its end and its hit check serve the volley's swords too. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl31.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl31 {
/* Each slot's direction round the owner (mirrored when the owner faces +x). */
static const u8 shl31_00_dir_tbl[SWORDS] = {29, 24, 19, 13, 8, 3};
/* The orbit flight's centre drift a frame by strength 0 and 1 (design units). */
static const s16 shl31_00_ofs_tbl[2][2] = {{-6, 0}, {0, 8}};
/* The shake's x offsets by its counter (7 down to 1). */
static const s8 shl31_00_shake_tbl[10] = {-2, 2, -2, 2, -1, 1, -1, 1, 0, 0};
/* The flight (routine byte 2) by the shot's strength: ahead round a drifting centre for 0
   and 1, the curve for 2, straight out for 3. */
static const u8 shl31_00_manner_tbl[4] = {1, 1, 2, 3};
enum { FLY_FRONT = 0, FLY_ORBIT = 1, FLY_CURVE = 2, FLY_OUT = 3 };
enum { ORBIT_R = 6400, ORBIT_FLY_R = 4000, FLY_SPD = 700, DROP_SPD = 600 };

u8 sword_frame(u8 dir, bool mirrored)
{
    const s32 f = mirrored ? 16 - dir / 2 : dir / 2;
    return static_cast<u8>(f & (PL31_ANGLES - 1));
}
u8 sword_turn_frame(u8 dir, bool mirrored)
{
    const s32 f = mirrored ? 12 - dir / 2 : dir / 2 - 4;
    return static_cast<u8>(f & (PL31_ANGLES - 1));
}

static SwordWords* words(Work* wk)
{
    return chr_lw<SwordWords>(wk);
}
static u8 slot_dir(const Work* owner, u8 slot)
{
    const u8 d = shl31_00_dir_tbl[slot % SWORDS];
    return owner->facing ? static_cast<u8>(-d & 31) : d;
}
/* The owner's byte of this sword's slot, or null once the owner is no longer the character. */
static u8* own(Work* wk, u32 first)
{
    return chr_owner_local(wk, first + wk->param2 % SWORDS);
}
static void recentre(Work* wk)
{
    const Work* o = wk->owner;
    SwordWords* w = words(wk);
    w->cx = static_cast<s16>(o->pos[0]);
    w->cy = static_cast<s16>(o->pos[1] + 137.14285f);
}
/* At the centre, then s out along its direction. */
static void place(Work* wk, s16 s)
{
    const SwordWords* w = words(wk);
    wk->pos[0] = w->cx;
    wk->pos[1] = w->cy;
    wk->spd[0] = wk->spd[1] = 0.0f;
    dir_spd_move(wk, s);
}
static void angle_set(Work* wk, u8 f)
{
    chr_char_set2(wk, PL31_SET_OBJ, PL31_OB_ANGLE, f);
}

static void shl31_00_move(Work* wk);
static void shl31_00_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->facing = o->facing;
    wk->sort_key = -1;
    wk->hit_class[0] = wk->hit_class[1] = 68;
    chr_arm(wk, PL31_ATCK_SWORD);
    wk->dir = slot_dir(o, wk->param2);
    wk->pos[2] = o->pos[2];
    wk->acc[0] = wk->acc[1] = 0.0f;
    recentre(wk);
    place(wk, ORBIT_R);
    pl_char_set(wk, PL31_SET_OBJ, PL31_OB_SWORD);
    shl31_00_move(wk);
}

static void shl31_00_out(Work* wk)
{
    u8* on = own(wk, LOCAL_SWORD_ON);
    if (!on || !*on) {
        chr_obj_end(wk);
        return;
    }
    if (wk->owner->routine_no[1] != 0) {
        *on = 0;
        chr_obj_end(wk);
        return;
    }
    recentre(wk);
    place(wk, ORBIT_R);
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 1;
    angle_set(wk, sword_frame(wk->dir, wk->facing != 0));
}

static void fly_set(Work* wk, u8 manner)
{
    wk->routine_no[1] = 2;
    wk->routine_no[2] = manner;
    wk->routine_no[3] = 0;
    pl_voice_req(wk->owner, 33);
}
static void shl31_00_follow(Work* wk)
{
    u8* on = own(wk, LOCAL_SWORD_ON);
    if (!on || !*on) {
        chr_obj_end(wk);
        return;
    }
    Work* o = wk->owner;
    if (o->routine_no[1] != 0) {
        *on = 0;
        wk->routine_no[0] = 2;
        wk->routine_no[2] = 1;
        wk->routine_no[3] = 0;
        return;
    }
    pl_char_move(wk);
    if (o->facing != wk->facing) {
        wk->facing = o->facing;
        wk->dir = slot_dir(o, wk->param2);
    }
    recentre(wk);
    place(wk, ORBIT_R);
    u8* go = own(wk, LOCAL_SWORD_GO);
    const u8* cmd = chr_owner_local(wk, LOCAL_SWORD_CMD);
    if (go && *go) {
        *go = 0;
        *on = 0;
        fly_set(wk, FLY_FRONT);
    } else if (cmd && *cmd) {
        *on = 0;
        wk->sw_lv = o->sw_lv;
        fly_set(wk, CHR_ROW(shl31_00_manner_tbl, wk->sw_lv));
    }
}

/* The flights; each one's first frame marks routine byte 3. */
static void fire_front(Work* wk)
{
    if (!wk->routine_no[3]) {
        wk->routine_no[3] = 1;
        wk->dir = wk->facing ? 8 : 24;
        angle_set(wk, 12);
    }
    dir_spd_move(wk, FLY_SPD);
}
static void turn_step(Work* wk)
{
    wk->dir = static_cast<u8>((wk->dir + (wk->facing ? 1 : -1)) & 31);
    angle_set(wk, sword_turn_frame(wk->dir, wk->facing != 0));
}
static void fire_orbit(Work* wk)
{
    SwordWords* w = words(wk);
    if (!wk->routine_no[3]) {
        wk->routine_no[3] = 1;
        const s16* d = CHR_ROW(shl31_00_ofs_tbl, wk->sw_lv);
        const f32 x = static_cast<f32>(d[0]) * (5.0f / 3.0f);
        w->dx = static_cast<s16>(wk->facing ? -x : x);
        w->dy = static_cast<s16>(static_cast<f32>(d[1]) * (5.0f / 3.0f));
    }
    turn_step(wk);
    w->cx = static_cast<s16>(w->cx + w->dx);
    w->cy = static_cast<s16>(w->cy + w->dy);
    place(wk, ORBIT_FLY_R);
}
static void fire_curve(Work* wk)
{
    SwordWords* w = words(wk);
    if (!wk->routine_no[3]) {
        wk->routine_no[3] = 1;
        w->radius = ORBIT_R;
    }
    turn_step(wk);
    place(wk, w->radius);
    if (w->radius < 0x7FFF - 100) w->radius = static_cast<s16>(w->radius + 100);
}
static void fire_out(Work* wk)
{
    if (!wk->routine_no[3]) {
        wk->routine_no[3] = 1;
        angle_set(wk, sword_frame(wk->dir, wk->facing != 0));
    }
    dir_spd_move(wk, FLY_SPD);
}
typedef void ObjFn(Work* wk);
static ObjFn* const fire_jmp[] = {fire_front, fire_orbit, fire_curve, fire_out};

static bool off_screen(Work* wk)
{
    return !scr_in_x_ck(wk) || !ground_ck(wk);
}
static bool below_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o && wk->pos[1] < o->floor_y;
}
static void end_set(Work* wk, u8 how)
{
    wk->routine_no[0] = 2;
    wk->routine_no[2] = how;
    wk->routine_no[3] = 0;
}
enum { END_STICK = 0, END_DROP = 1, END_SHAKE = 2 };

static void shl31_00_fire(Work* wk)
{
    if (off_screen(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (below_floor(wk)) {
        end_set(wk, END_STICK);
        return;
    }
    CHR_PICK(fire_jmp, wk->routine_no[2], fire_front)(wk);
    sword_hit_ck(wk);
}

void sword_hit_ck(Work* wk)
{
    if (wk->struck) {
        end_set(wk, END_DROP);
        return;
    }
    if (!wk->hit_flag) {
        hit_work_set(wk);
        return;
    }
    const HitWork* h = hit_w(wk);
    chr_link_set(&words(wk)->hit, h ? h->hit_wk.get() : nullptr);
    end_set(wk, (wk->hit_flag & 0x11) ? END_DROP : END_SHAKE);
}

static void end_stick(Work* wk, const s8*, u32)
{
    if (!wk->routine_no[3]) {
        wk->routine_no[3] = 1;
        pl_char_set(wk, PL31_SET_OBJ, PL31_OB_STICK);
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void end_drop(Work* wk, const s8*, u32)
{
    if (!wk->routine_no[3]) {
        wk->routine_no[3] = 1;
        wk->spd[0] = wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
        wk->dir = static_cast<u8>(-wk->dir & 31);
        dir_spd_move(wk, DROP_SPD);
        wk->acc[1] = -0.803571f;
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
    if (off_screen(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (below_floor(wk)) end_set(wk, END_STICK);
}
/* At what it struck for 21 frames, shaking for the first 7; once that record is freed or
   taken again the sword stays where it was. */
static void end_shake(Work* wk, const s8* shake, u32 n)
{
    SwordWords* w = words(wk);
    if (!wk->routine_no[3]) {
        wk->routine_no[3] = 1;
        chr_char_set2(wk, PL31_SET_OBJ, PL31_OB_SHAKE, sword_frame(wk->dir, wk->facing != 0));
        wk->timer = 20;
        wk->timer2 = 7;
        w->last_x = wk->pos[0];
        return;
    }
    if (const Work* s = chr_link_get(&w->hit)) w->last_x = s->pos[0];
    wk->pos[0] = w->last_x;
    if (wk->timer2 > 0) {
        wk->pos[0] += chr_row_n(shake, n, static_cast<u32>(wk->timer2), "shake_tbl");
        wk->timer2--;
    }
    pl_char_move(wk);
    if (wk->timer-- <= 0) chr_obj_end(wk);
}
typedef void EndFn(Work* wk, const s8* shake, u32 n);
static EndFn* const end_jmp[] = {end_stick, end_drop, end_shake};
void sword_end(Work* wk, const s8* shake, u32 n)
{
    CHR_PICK(end_jmp, wk->routine_no[2], end_stick)(wk, shake, n);
}

static ObjFn* const shl31_00_move_jmp[] = {shl31_00_out, shl31_00_follow, shl31_00_fire};
static void shl31_00_move(Work* wk)
{
    wk->prio_bucket = 11;
    CHR_PICK(shl31_00_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static void shl31_00_end(Work* wk)
{
    sword_end(wk, shl31_00_shake_tbl, sizeof shl31_00_shake_tbl);
}
static ObjFn* const shl31_00_jmp[] = {shl31_00_init, shl31_00_move, shl31_00_end, chr_obj_end};
static void shl31_00_sword_main(Work* wk)
{
    CHR_PICK(shl31_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static ObjFn* const shl31_00_kind_jmp[] = {shl31_00_sword_main};

void shl31_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK_DATA(shl31_00_kind_jmp, wk->param, chr_obj_end)(wk);
}

Work* shl31_00_set(PlayerWork* p, u8 kind, u8 slot)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl31_00_main, OBJ_SWORD, kind);
    if (wk) wk->param2 = slot;
    return wk;
}
} /* namespace pl31 */
} /* namespace GAME_NS */
