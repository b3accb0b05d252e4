/* Direction turns: a vector as length, pitch and yaw, and the current matrix turned along
   it. */
#include "game/vec.h"

#include <cmath>

namespace GAME_NS {
s32 vec_polar(const f32* v, f32* len, s32* pitch, s32* yaw)
{
    const f32 x = v[0], y = v[1], z = v[2];
    const f32 h = sqrtf(x * x + z * z);
    *pitch = h == 0.0f && y == 0.0f ? 0 : nlArcTan2(h, y);
    *len = sqrtf(x * x + y * y + z * z);
    *yaw = x == 0.0f && z == 0.0f ? 0 : nlArcTan2(x, z);
    return *yaw;
}

s32 vec_polar2(const f32* v, f32* len, s32* pitch, s32* yaw)
{
    vec_polar(v, len, pitch, yaw);
    *pitch -= 0x4000;
    return *yaw;
}

void vec_rotate(const f32* v, s32 twist)
{
    f32 len;
    s32 pitch, yaw;
    vec_polar2(v, &len, &pitch, &yaw);
    nlRotateAY(yaw);
    nlRotateAX(pitch);
    nlRotateAZ(twist);
}

void look_rotate(const f32* from, const f32* to, s32 twist)
{
    const f32 d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    vec_rotate(d, twist);
}
} /* namespace GAME_NS */
