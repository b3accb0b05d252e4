/* The operator's settings of the arcade build: the settings record in the board's user
   EEPROM, read and checked at start-up into one byte per setting. */
#pragma once
#include "game/game.h"
#include "vazir/arcade_records.h"

namespace GAME_NS {
enum { SYS_SET_ROWS = 8 };

extern SysSetRecord sys_set;
extern const SysSetRecord sys_set_tbl[SYS_SET_ROWS];
extern u8 conf_country, conf_stereo, conf_demo_sound_half, conf_cont_enable, conf_voice_type,
    conf_difficulty, conf_damage_level, conf_time_speed, conf_vms_mode, conf_vm_write,
    conf_speed_fix, conf_event_flag, conf_no_challenge_flag, conf_open_lv;

/* Reads and checks the record; a missing, foreign or out-of-range one is replaced by the
   defaults of the board region, which are written back. */
void sys_set_load();
/* The region's defaults into the record and the settings. */
void sys_set_init();
/* The defaults, written to the EEPROM. */
void sys_set_save();
} /* namespace GAME_NS */
