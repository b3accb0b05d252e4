/* The home build's pad vibration: each side's request starts the vibration units of its
   pad's two sockets for the request's frames, within the power and number of units the pads
   allow, as the options enable it. */
#include "game/sound.h"

#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/system.h"

namespace GAME_NS {
/* side x 2 + n -> the pads' expansion sockets: sockets 1 and 2 of ports A and B */
const u8 vib_port[4] = {1, 2, 7, 8};

/* The further device each side counts: socket 2 of its own pad. */
static const u8 vib_extra_port[2] = {2, 8};

static constexpr s32 VIB_POW_MAX = 9999, VIB_UNIT_MAX = 4;

void vib_req(s32 side, s32 n)
{
    GAME_ASSERT(side >= 0 && side < 2 && n >= 0 && n < VIB_REQS);
    if (side < 0 || side >= 2 || n < 0 || n >= VIB_REQS) return;
    if (Sys->game_mode == 2) {
        if (pause_work.state == 0 && !(pause_work.sides & (1 << side))) return;
    } else if (Sys->game_mode == 5 && side != net_side) {
        return;
    }
    VibWork& v = vib_w[side];
    if (v.timer != 0 && v.num < n) return; /* the lower number wins */
    if (!(option_w.vibration & (1 << side))) return;
    v.timer = -1;
    v.num = n;
}

/* The pads and their units may draw so much power, and a side so many units. */
static void vib_power_ck()
{
    vib_pow = 0;
    vib_num = 0;
    for (int side = 0; side < 2; side++) {
        vib_pow += peri_max_pow((u32)side * 6);
        for (int k = 0; k < 2; k++) {
            const u8 port = vib_port[side * 2 + k];
            vib_pow += peri_max_pow(port);
            vib_unit[side * 2 + k] = vib_pow <= VIB_POW_MAX;
            if (vib_peri_type(port) & PERI_VIB) vib_num++;
        }
        if (vib_peri_type(vib_extra_port[side]) & PERI_VIB) vib_num += 2;
        vib_ok[side] = vib_num <= VIB_UNIT_MAX;
    }
}

static bool vib_felt(int side)
{
    if (Sys->task == 2 && !pl_work[side].cpu) return true;
    return Sys->task == 3 || pause_work.state != 0;
}

void vib_move()
{
    vib_power_ck();
    for (int side = 0; side < 2; side++) {
        VibWork& v = vib_w[side];
        const VibReq& r = vib_tbl[v.num];
        if (v.timer < 0) {
            v.timer = r.frames;
            if (!vib_felt(side)) continue;
            for (int k = 0; k < 2; k++) {
                const u8 port = vib_port[side * 2 + k];
                if (!pdVibMxIsReady(port) || !vib_unit[side * 2 + k] || !vib_ok[side]) continue;
                pdVibMxStart(port, r.cond);
                v.timer = r.frames;
            }
        } else if (v.timer > 0 && --v.timer == 0) {
            for (int k = 0; k < 2; k++) {
                const u8 port = vib_port[side * 2 + k];
                if (pdVibMxIsReady(port)) pdVibMxStop(port);
            }
        }
    }
}
} /* namespace GAME_NS */
