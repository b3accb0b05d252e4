/* The arcade build's pad vibration: with the cabinet's console pads (card mode 2) each side's
   request starts the vibration units in its pad's two sockets for the request's frames, within
   the power and the number of units the pads allow. No option turns it off; a pad the library
   reports nothing for does nothing. */
#include "game/sound.h"

#include "game/lib_stub.h"
#include "game/system.h"

namespace GAME_NS {
/* side x 2 + n -> the sockets of the cabinet's pads: ports B and C */
const u8 vib_port[4] = {7, 8, 13, 14};

static constexpr s32 VIB_POW_MAX = 9999, VIB_UNIT_MAX = 4;
enum { CARD_PADS = 2 }; /* the card mode of two sockets a side with console pads */

void vib_req(s32 side, s32 n)
{
    GAME_ASSERT(side >= 0 && side < 2 && n >= 0 && n < VIB_REQS);
    if (side < 0 || side >= 2 || n < 0 || n >= VIB_REQS) return;
    VibWork& v = vib_w[side];
    if (v.timer != 0 && v.num < n) return; /* the lower number wins */
    v.timer = -1;
    v.num = n;
}

/* The units may draw so much power together, and so many of them may report. */
static void vib_power_ck()
{
    vib_pow = 0;
    vib_num = 0;
    for (int k = 0; k < 4; k++) {
        vib_pow += peri_max_pow(vib_port[k]);
        vib_unit[k] = vib_pow <= VIB_POW_MAX;
        if (vib_peri_type(vib_port[k]) & PERI_VIB) vib_num++;
    }
    for (u8& ok : vib_ok) ok = vib_num <= VIB_UNIT_MAX;
}

void vib_move()
{
    if (Sys->vms_mode != CARD_PADS) return;
    vib_power_ck();
    for (int side = 0; side < 2; side++) {
        VibWork& v = vib_w[side];
        const VibReq& r = vib_tbl[v.num < VIB_REQS ? v.num : 0];
        if (v.timer < 0) {
            v.timer = r.frames;
            for (int k = 0; k < 2; k++) {
                const u8 port = vib_port[side * 2 + k];
                if (!pdVibMxIsReady(port) || !vib_unit[side * 2 + k] || !vib_ok[side]) continue;
                pdVibMxStart(port, r.cond);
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
