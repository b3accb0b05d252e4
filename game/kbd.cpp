/* The keyboard of port D as the menus read it: the arrows, Enter and Escape become menu
   bits with their new presses and a key repeat. */
#include "game/vms.h"

namespace GAME_NS {
GAME_VAR Cptr<const KbdData> kbd_data;
GAME_VAR u16 kbd_now, kbd_old, kbd_on, kbd_rep;
static GAME_VAR u16 kbd_rep_cnt;

/* key code -> menu bit: Right, Left, Down, Up, Enter, Escape */
static const struct {
    u8 code;
    u16 bit;
} kbd_key_tbl[] = {{79, 0x0400}, {80, 0x0800}, {81, 0x1000},
                   {82, 0x2000}, {40, 0x0040}, {41, 0x0020}};

void kbd_read()
{
    kbd_data = static_cast<const KbdData*>(pdKbdGetData());
    kbd_old = kbd_now;
    kbd_now = 0;
    if (const KbdData* k = kbd_data)
        for (const auto& t : kbd_key_tbl)
            for (u8 code : k->key)
                if (code == t.code) kbd_now |= t.bit;
    kbd_on = kbd_now & ~kbd_old;
    kbd_rep = 0;
    if (kbd_now == 0 || kbd_on) {
        kbd_rep_cnt = 0;
        return;
    }
    if (++kbd_rep_cnt >= 36 && (kbd_rep_cnt - 36) % 6 == 0) kbd_rep = kbd_now;
}
} /* namespace GAME_NS */
