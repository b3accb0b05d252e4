// The native sound driver. Until its passes exist it handles nothing, so the sound CPU's
// interpreter runs the whole driver program.
#include "sound/snd_drv.h"

int snd_drv_main(int, int)
{
    return -1;
}

int snd_drv_fiq()
{
    return 0;
}
