/* The date a card file is saved with: the board's clock (the cabinet has no console one). */
#include "game/vms_data.h"

#include "vazir/nl_am.h"

namespace GAME_NS {
void vms_save_date(BuTime* t)
{
    NlaRtc now;
    nlaGetRTC(&now);
    *t = {now.year, now.month, now.day, now.hour, now.minute, now.second, now.weekday};
}
} /* namespace GAME_NS */
