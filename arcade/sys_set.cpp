/* The operator's settings: the 20-byte record in the board's user EEPROM, read once at
   start-up into the conf_ bytes that the start-up copies into the system record. The host's
   test menu edits the same record and restarts the build; the game never writes a setting
   but the defaults. */
#include "game/sys_set.h"

#include "game/cart.h"
#include "game/system.h"
#include "platform/log.h"
#include "vazir/nl_am.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR SysSetRecord sys_set;
GAME_VAR u8 conf_country, conf_stereo, conf_demo_sound_half, conf_cont_enable, conf_voice_type,
    conf_difficulty, conf_damage_level, conf_time_speed, conf_vms_mode, conf_vm_write,
    conf_speed_fix, conf_event_flag, conf_no_challenge_flag, conf_open_lv;

#define SYS_SET_ROW(region, difficulty)                                                            \
    {                                                                                              \
        SYS_SET_MAGIC, region, 1, 0, 1, 0, difficulty, 1, 1, 0, 0, 0, 0, 0, 0,                     \
        {                                                                                          \
            0, 0                                                                                   \
        }                                                                                          \
    }
/* board region -> default record: magic, country, sound, demo half, continue, voice,
   difficulty, damage, timer, card mode, card write, speed, event, no challenger, opening */
const SysSetRecord sys_set_tbl[SYS_SET_ROWS] = {
    SYS_SET_ROW(0, 1), /* 0 Japan */
    SYS_SET_ROW(1, 1), /* 1 USA */
    SYS_SET_ROW(2, 1), /* 2 Europe */
    SYS_SET_ROW(3, 3), /* 3 Asia */
    SYS_SET_ROW(4, 1), /* 4 */
    SYS_SET_ROW(5, 1), /* 5 */
    SYS_SET_ROW(6, 1), /* 6 */
    SYS_SET_ROW(7, 1), /* 7 */
};
#undef SYS_SET_ROW

/* A board region past the table takes the first row. */
static u32 board_region()
{
    const u32 r = sys_flag ? sys_flag[0] : 0;
    return r < SYS_SET_ROWS ? r : 0;
}

static void conf_copy(const SysSetRecord& s)
{
    conf_country = s.country;
    conf_stereo = s.sound_mode;
    conf_demo_sound_half = s.demo_sound_half;
    conf_cont_enable = s.continue_on;
    conf_voice_type = s.voice_type;
    conf_difficulty = s.difficulty;
    conf_damage_level = s.damage_level;
    conf_time_speed = s.timer_speed;
    conf_vms_mode = s.vms_mode;
    conf_vm_write = s.vm_write;
    conf_speed_fix = s.game_speed;
    conf_event_flag = s.event;
    conf_no_challenge_flag = s.join_in;
    conf_open_lv = s.open_lv;
}

/* Whether every setting lies in its range. */
static bool sys_set_valid(const SysSetRecord& s)
{
    const u8 flags = s.sound_mode | s.demo_sound_half | s.continue_on | s.voice_type | s.vm_write |
                     s.event | s.join_in;
    return s.difficulty <= 7 && s.country <= 4 && s.vms_mode <= 2 && s.game_speed <= 2 &&
           s.open_lv <= 4 && (s.damage_level | s.timer_speed) <= 3 && flags <= 1;
}

void sys_set_init()
{
    const u8 reserved[2] = {sys_set.reserved[0], sys_set.reserved[1]};
    sys_set = sys_set_tbl[board_region()];
    memcpy(sys_set.reserved, reserved, sizeof reserved);
    conf_copy(sys_set);
}

void sys_set_save()
{
    sys_set_init();
    nlaUpdateUserEEPROM();
}

void sys_set_load()
{
    /* What a short file leaves unread reads as 0. */
    memset(&sys_set, 0, sizeof sys_set);
    const int r = nlaInitUserEEPROM(sizeof sys_set, &sys_set);
    if (r == 3 || sys_set.magic != SYS_SET_MAGIC || (s8)sys_set.country != (s32)board_region()) {
        host_log("arcade: the settings in eeprom.bin are %s; the defaults are written",
                 sys_set.magic != SYS_SET_MAGIC ? "missing or not this game's"
                                                : "for another region");
        sys_set_save();
        return;
    }
    conf_copy(sys_set);
    if (!sys_set_valid(sys_set)) {
        host_log("arcade: the settings in eeprom.bin are out of range; the defaults are written");
        sys_set_save();
        return;
    }
    /* A short record that passes on what it holds is taken, the rest 0, and made whole. */
    if (r != 0) {
        host_log("arcade: the settings in eeprom.bin are short; the rest is taken as 0");
        nlaUpdateUserEEPROM();
    }
}
} /* namespace GAME_NS */
