// Helpers for the sound CPU tests: loading the ARM test programs, the run configurations
// and whole-state snapshots.
#pragma once
#include "sound/aica.h"
#include "sound/arm7.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Returns an empty vector when the file cannot be opened, so callers assert on that before they
// run the program.
inline std::vector<u8> arm_program(const std::string& name)
{
    std::string path = std::string(ARM_BIN_DIR) + "/" + name + ".bin";
    std::vector<u8> data;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        u8 buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        fclose(f);
    }
    return data;
}

struct CpuConfig {
    int dec8, small, fast, track;
};

inline void cpu_apply(const CpuConfig& c)
{
    arm7_dec8(c.dec8);
    arm7_small(c.small);
    arm7_fast(c.fast);
    arm7_track(c.track);
}

inline const std::vector<CpuConfig>& cpu_configs()
{
    // Gives 2 * 3 * 2 * 2 = 24 combinations. The first, {0, 0, 0, 1}, is the reference the others
    // are compared with, so the loop order matters.
    static const std::vector<CpuConfig> all = [] {
        std::vector<CpuConfig> v;
        for (int dec8 = 0; dec8 < 2; dec8++)
            for (int small : {0, 2, 1})
                for (int fast = 0; fast < 2; fast++)
                    for (int track = 1; track >= 0; track--)
                        v.push_back({dec8, small, fast, track});
        return v;
    }();
    return all;
}

// A fresh chip and CPU with the program at address 0 (the CPU runs directly, not through
// the chip's reset bit).
inline void cpu_load(const std::vector<u8>& prog, int eight_mb = 1)
{
    aica_init(eight_mb);
    if (!prog.empty()) memcpy(aica_ram, prog.data(), prog.size());
    arm7_reset();
}

inline void put32(u32 a, u32 v)
{
    // The mask wraps the address: with a 2 MB mask 0x200100 lands on 0x100.
    memcpy(aica_ram + (a & aica_ram_mask), &v, 4);
    // Without this report, a tracking configuration could go on running the instruction it had
    // already decoded from this word.
    arm7_code_written(a & aica_ram_mask, 4);
}

inline u32 get32(u32 a)
{
    u32 v;
    memcpy(&v, aica_ram + (a & aica_ram_mask), 4);
    return v;
}

struct CpuSnap {
    Arm7Regs regs;
    u64 ram_hash;
    u64 cycles;
    bool operator==(const CpuSnap& o) const
    {
        // Compares raw bytes, so every field of Arm7Regs counts, banked registers included.
        return memcmp(&regs, &o.regs, sizeof regs) == 0 && ram_hash == o.ram_hash &&
               cycles == o.cycles;
    }
};

inline CpuSnap cpu_snap()
{
    CpuSnap s;
    arm7_get_regs(&s.regs);
    u64 h = 1469598103934665603ull;
    // Only the first 128 KB are hashed; a difference at 0x20000 or above goes unnoticed.
    for (u32 i = 0; i < 0x20000; i++) h = (h ^ aica_ram[i]) * 1099511628211ull;
    s.ram_hash = h;
    // This is the running total; callers subtract their starting count before comparing runs.
    s.cycles = arm7_cycles();
    return s;
}

inline std::string regs_text(const Arm7Regs& r)
{
    char buf[512];
    int n = 0;
    // The registers take at most 198 characters and the status words 27, well within the buffer.
    for (int i = 0; i < 16; i++) n += snprintf(buf + n, sizeof buf - n, "r%d=%08X ", i, r.r[i]);
    snprintf(buf + n, sizeof buf - n, "cpsr=%08X spsr=%08X", r.cpsr, r.spsr);
    return buf;
}
