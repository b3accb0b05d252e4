/* The keyboard of port D as the menus read it: the arrows, Enter and Escape become menu
   bits with their new presses and each key's own repeat. */
#include "game/vms.h"

namespace GAME_NS {
GAME_VAR Cptr<const KbdData> kbd_data;
GAME_VAR u16 kbd_now, kbd_old, kbd_on, kbd_rep;
GAME_VAR u8 kbd_cnt[6]; /* frames each table key has been held, for its repeat */

/* key code -> menu bit: Right, Left, Down, Up, Enter (A), Escape (B) */
static const struct {
    u16 code;
    u16 bit;
} kbd_key_tbl[6] = {{79, 0x0400}, {80, 0x0800}, {81, 0x1000},
                    {82, 0x2000}, {40, 0x0040}, {41, 0x0020}};

/* A held key repeats on its 37th frame and every 6th after: the counter climbs to 36 and
   falls back to 30. */
void kbd_read()
{
    const KbdData* k = kbd_data;
    if (!k) return;
    kbd_old = kbd_now;
    kbd_now = 0;
    for (const auto& t : kbd_key_tbl)
        for (u8 code : k->key)
            if (code == t.code) kbd_now |= t.bit;
    kbd_on = kbd_rep = 0;
    for (int i = 0; i < 6; i++) {
        const u16 bit = kbd_key_tbl[i].bit;
        if (!(kbd_now & bit)) {
            kbd_cnt[i] = 0;
        } else if (!(kbd_old & bit)) {
            kbd_on |= bit;
        } else if (++kbd_cnt[i] > 35) {
            kbd_cnt[i] = 30;
            kbd_rep |= bit;
        }
    }
}
} /* namespace GAME_NS */
