// The sound log of the move recorder: the link wraps the sound library's request call, so
// that each request the game makes is logged before it goes on.
#include "sound/snd.h"
#include "tests/fixtures/move_recorder.h"

extern "C" s32 __real_nlsndSeqRequest(u32 code);
extern "C" s32 __wrap_nlsndSeqRequest(u32 code)
{
    home::move_sound_log().push_back(code);
    return __real_nlsndSeqRequest(code);
}
