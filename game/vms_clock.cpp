/* The date a card file is saved with: the console's clock. */
#include "game/vms_data.h"

namespace GAME_NS {
void vms_save_date(BuTime* t)
{
    SyRtcDate now;
    syRtcGetDate(&now);
    *t = {now.year, now.month, now.day, now.hour, now.minute, now.second, now.weekday};
}
} /* namespace GAME_NS */
