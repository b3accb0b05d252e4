// The sound requests the game queues, read from the sound library's request ring as the
// driver reads it: every word queued since the last look, each slot emptied once read. The
// driver image is the stand-in one the sound tests build.
#pragma once

#include "game/sound.h"
#include "sound/aica.h"
#include "sound/snd.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace home {

// The words queued between `at` and the ring's head; `at` moves to the head.
inline std::vector<u32> snd_ring_take(u32& at)
{
    std::vector<u32> v;
    for (const u32 end = snd_ring_pos(); at != end; at = at == 0x4FC ? 0x400 : at + 4) {
        u32 w;
        memcpy(&w, aica_ram + at, 4);
        memset(aica_ram + at, 0, 4);
        v.push_back(w);
    }
    return v;
}

// The menu bank's calls (side 0): the menu sounds and the announcer, by number.
class MenuBankCalls {
  public:
    void start()
    {
        snd_reset();
        aica_reset();
        setenv("ZELT_SOUND", "1", 1);
        m_drv = read_file(std::string(DRIVER_DIR) + "/driver.bin");
        ASSERT_FALSE(m_drv.empty());
        ASSERT_EQ(nlsndInit(m_drv.data(), 0), 0);
        sound_init();
        m_at = snd_ring_pos();
    }
    void stop()
    {
        snd_reset();
        aica_reset();
        unsetenv("ZELT_SOUND");
    }
    // The numbers called since the last look.
    std::vector<u32> take()
    {
        std::vector<u32> v;
        for (u32 w : snd_ring_take(m_at))
            if ((w & 0xFFFF) == 0x3DA9) v.push_back(w >> 16);
        return v;
    }

  private:
    std::string m_drv;
    u32 m_at = 0;
};

} // namespace home
