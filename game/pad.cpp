/* The home build's pads: once a frame, in the vertical blank, the two console pads' buttons
   become the game's switch words and the keyboard its menu keys. */
#include "game/pad.h"

#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
enum : u32 { PERI_PAD = 0x1, PERI_KBD = 0x40 }; /* device-type bits */
enum : u16 { SW_LEVER = 0x3C00 };

struct BitMap {
    u32 pad;
    u16 sw;
};

/* pad bit -> switch bit: the directions */
static const BitMap dir_map_tbl[] = {
    {0x0010, 0x2000}, /* up */
    {0x0020, 0x1000}, /* down */
    {0x0040, 0x0800}, /* left */
    {0x0080, 0x0400}, /* right */
};

/* pad bit -> switch bit: start and the buttons */
static const BitMap btn_map_tbl[] = {
    {0x0008, 0x8000},  /* start */
    {0x0400, 0x0200},  /* X */
    {0x0200, 0x0100},  /* Y */
    {0x20000, 0x0080}, /* the left trigger's button */
    {0x0100, 0x0080},  /* Z */
    {0x0004, 0x0040},  /* A */
    {0x0002, 0x0020},  /* B */
    {0x10000, 0x0010}, /* the right trigger's button */
    {0x0001, 0x0010},  /* C */
};

/* stick sector of 45 degrees, from straight down turning toward right -> lever bits */
static const u16 lever_tbl[8] = {0x1000, 0x1400, 0x0400, 0x2400, 0x2000, 0x2800, 0x0800, 0x1800};

static constexpr s32 STICK_DEAD2 = 80 * 80;

static u32 peri_type(const PdPeripheral* peri)
{
    const PdPeripheralInfo* info = peri ? peri->info.get() : nullptr;
    return info ? info->type : 0;
}

static u16 pad_sw_make(const PdPeripheral* peri)
{
    u16 w = 0;
    for (const BitMap& m : dir_map_tbl)
        if (peri->on & m.pad) w |= m.sw;
    if (!(w & SW_LEVER)) {
        const s32 x = peri->x1, y = peri->y1;
        if (x * x + y * y > STICK_DEAD2) {
            /* The angle runs 0-0xFFFF, so the last half sector rounds to 8: it is sector 0. */
            const s32 sector = (nlArcTan2((f32)x, (f32)y) + 4096) / 8192;
            w |= lever_tbl[sector & 7];
        }
    }
    for (const BitMap& m : btn_map_tbl)
        if (peri->on & m.pad) w |= m.sw;
    return w;
}

/* One pad's switch record from its peripheral record; a port without a pad reads as
   nothing held. */
void pad_sw_set(SwWork* sw, const PdPeripheral* peri)
{
    sw->old = sw->now;
    if (peri_type(peri) & PERI_PAD) {
        sw->trigger_r = peri->r;
        sw->trigger_l = peri->l;
        sw->analog_x = peri->x1;
        sw->analog_y = peri->y1;
        sw->now = pad_sw_make(peri);
    } else {
        sw->trigger_r = sw->trigger_l = 0;
        sw->analog_x = sw->analog_y = 0;
        sw->now = 0;
    }
    sw->trigger = sw->now & ~sw->old;
    sw->release = sw->old & ~sw->now;
}

void pad_read()
{
    pdExecPeripheralServer();
    for (u32 i = 0; i < 4; i++) port_peri[i] = pdGetPeripheral(i * 6);
    /* Network play takes its inputs from the network code. */
    if (!net_play_flag)
        for (int pad = 0; pad < 2; pad++) pad_sw_set(&sw_work[pad], port_peri[pad]);
    if (peri_type(port_peri[3]) & PERI_KBD) {
        kbd_data = static_cast<const KbdData*>(pdKbdGetData());
        kbd_read();
    } else {
        kbd_data = nullptr;
        kbd_now = kbd_old = kbd_on = kbd_rep = 0;
    }
}

} /* namespace GAME_NS */
