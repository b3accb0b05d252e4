// Finding the guard, burst, dust and shock effects among the live objects by what they are
// made of (their list, display flags and start values), for tests of the code that makes
// them. The home build's names.
#pragma once
#include "game/ef_dust.h"
#include "game/vs_sys.h"
#include "game/work.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {

inline int ef_count(int list, const std::function<bool(const Work&)>& pick)
{
    int n = 0;
    for (Work* wk = work_top[list]; wk; wk = wk->next) n += pick(*wk) ? 1 : 0;
    return n;
}
inline int ef_flags(int list, u32 flags)
{
    return ef_count(list, [&](const Work& w) { return w.disp_flags == flags; });
}
// Landing puffs (six a call) of a size: 1 spreads at 30 a frame, 0 and 2 at 15.
inline int ef_land_puffs(int spd)
{
    return ef_count(7, [&](const Work& w) {
        return w.disp_flags == 0x109 && std::lround(std::hypot(w.spd[0], w.spd[2])) == spd;
    });
}
// Landing dust: three of its four objects rotate about z.
inline int ef_land_dusts()
{
    return ef_flags(7, 0x39) / 3;
}
// Wall stars (one a wall dust), by the facing their y angle gives.
inline int ef_wall_stars()
{
    return ef_count(7, [](const Work& w) {
        return w.disp_flags == 0x405 && (w.rot[1] == 0x4000 || w.rot[1] == 0xC001);
    });
}
// Push-back waves c and d (two a call); dir 0 turns them to 38229, dir 1 to 60076.
inline int ef_guard_waves(int dir)
{
    return ef_count(7,
                    [&](const Work& w) {
                        return w.disp_flags == 0x507 && w.rot[1] == (dir ? 60076 : 38229);
                    }) /
           2;
}
// The guard mark's flash (one a mark).
inline int ef_guard_marks()
{
    return ef_flags(7, 0x505);
}
// Special-start rings (one a call), facing dir.
inline int ef_sp_starts(int dir)
{
    return ef_count(7, [&](const Work& w) { return w.disp_flags == 0x415 && w.facing == dir; });
}
// Throw-escape rings (one a call), 137.14285 above y.
inline int ef_nage_nukes()
{
    return ef_count(7, [](const Work& w) {
        return w.disp_flags == 0x21 && w.trnsl == 1.0f && w.spd[1] == 0.0f;
    });
}
// Dash-spark emitters following a fighter.
inline int ef_dash_emitters(const Work* p)
{
    return ef_count(7, [&](const Work& w) {
        return w.disp_flags == 0 && static_cast<const Work*>(w.owner) == p;
    });
}
// Dust sprites of a slide (scale 1, 1, 0).
inline int ef_slide_dusts()
{
    return ef_count(7, [](const Work& w) {
        return w.disp_flags == 0x11 && w.scale[0] == 1.0f && w.scale[2] == 0.0f;
    });
}
} // namespace home

namespace home {
// The creator of a fresh object, named by one object of each call (null for the others):
// the landing dust's second cloud, a wall dust's star, a burst's smoke, the first landing
// puff, the throw escape's ring, a guard mark's flash, the waves' wave c, a special start's
// ring, a dash emitter; the super-move timer, the hidden companion of list 4.
inline const char* ef_name(const Work& w)
{
    if (w.list_no == 3) return w.obj_id == 0x3802 ? "pls38_02_set" : nullptr; // 0x38's sparks
    if (w.list_no == 4) return w.owner && !w.disp_on ? "hyper_ef_set" : nullptr;
    if (w.list_no == 10) {
        // The element statuses, by their object id.
        switch (w.obj_id) {
        case 0x200:
            return "dm00_02_set";
        case 0x300:
            return "dm00_03_set";
        case 0x400:
            return "dm00_04_set";
        case 0x700:
            return "dm00_07_set";
        default:
            return nullptr;
        }
    }
    switch (w.disp_flags) {
    case 0x39:
        return w.param == 1 ? "land_dust_set" : nullptr;
    case 0x405:
        return w.rot[1] == 0x4000 || w.rot[1] == 0xC001 ? "wall_dust_set" : nullptr;
    case 0x31:
        return w.disp_func ? "burst_set" : nullptr;
    case 0x109:
        return w.spd[0] == 0.0f && w.spd[2] > 0.0f ? "land_ef_set" : nullptr;
    case 0x21:
        return w.trnsl == 1.0f && w.spd[1] == 0.0f ? "nage_nuke" : nullptr;
    case 0x505:
        return "guard_mark_ef_set";
    case 0x507:
        return w.param == 2 ? "guard_wave_set" : nullptr;
    case 0x415:
        return "sp_ef_set";
    case 0:
        return w.owner && !w.disp_on ? "dash_ef_set" : nullptr;
    default:
        return nullptr;
    }
}
// Live element statuses of a creator's name (list 10).
inline int ef_statuses(const char* name)
{
    return ef_count(10, [&](const Work& w) {
        const char* n = ef_name(w);
        return n && std::string(n) == name;
    });
}
// The objects alive on the effect lists, to tell the fresh ones after a frame.
struct EfSeen {
    std::vector<const Work*> live;
    void take()
    {
        live.clear();
        for (int l : {3, 4, 5, 7, 8, 10})
            for (Work* wk = work_top[l]; wk; wk = wk->next) live.push_back(wk);
    }
    // The creators of the objects made since take(), in their order.
    std::vector<std::string> fresh() const
    {
        std::vector<std::string> v;
        for (int l : {3, 4, 5, 7, 8, 10})
            for (Work* wk = work_top[l]; wk; wk = wk->next) {
                bool old = false;
                for (const Work* o : live) old = old || o == wk;
                const char* n = old ? nullptr : ef_name(*wk);
                if (n) v.emplace_back(n);
            }
        return v;
    }
};
} // namespace home
