// The arcade board services: only the registration of the EEPROM and backup buffers so far;
// nothing is read from or written to their files yet.
#include "host/nl_am.h"

namespace {
struct State {
    u8* eeprom;
    u32 eeprom_len;
    u8* backup;
    u32 backup_len;
};
State s_state;
}  // namespace

void nla_frame_input() {}

int nlaInitUserEEPROM(u32 length, void* buffer)
{
    s_state.eeprom = static_cast<u8*>(buffer);
    s_state.eeprom_len = length;
    return -1;
}

int nlaInitUserBackup(u32 length, void* buffer)
{
    s_state.backup = static_cast<u8*>(buffer);
    s_state.backup_len = length;
    return -1;
}

int nlaUpdateUserEEPROM()
{
    return 0;
}

int nlaUpdateUserBackup()
{
    return 0;
}

u8* host_user_eeprom(u32* length)
{
    if (length) *length = s_state.eeprom_len;
    return s_state.eeprom;
}

u8* host_user_backup(u32* length)
{
    if (length) *length = s_state.backup_len;
    return s_state.backup;
}
