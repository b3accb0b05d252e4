// Reference programs: one image at 0x1000 that runs on the sound CPU and, unchanged, as a
// user-mode program under qemu-arm. On the sound CPU the SWI vector holds a trap loop and
// the caller answers the program's read, write and exit calls.
#pragma once
#include "sound/aica.h"
#include "sound/arm7.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

constexpr u32 REF_BASE = 0x1000;
constexpr u32 REF_TRAP = 0x08;
constexpr u32 REF_STACK = 0x100000;

inline std::vector<u8> ref_read_file(const std::string& path)
{
    std::vector<u8> data;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        u8 buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        fclose(f);
    }
    return data;
}

// qemu-arm from PATH, or "" when it is not installed.
inline std::string qemu_arm_path()
{
    const char* path = getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string p = all.substr(start, end - start) + "/qemu-arm";
        if (end > start && access(p.c_str(), X_OK) == 0) return p;
        start = end + 1;
    }
    return "";
}

// A fresh chip with the image at REF_BASE and the CPU about to run it in User mode.
inline bool ref_load(const std::vector<u8>& image)
{
    aica_init(1);
    if (image.empty() || REF_BASE + image.size() > REF_STACK - 0x10000) return false;
    memcpy(aica_ram + REF_BASE, image.data(), image.size());
    const u32 trap[2] = {0xEAFFFFFE, 0xE1B0F00E}; // b . ; movs pc, lr
    memcpy(aica_ram + REF_TRAP, trap, sizeof trap);
    arm7_reset();
    Arm7Regs r;
    arm7_get_regs(&r);
    r.cpsr = 0x10;
    r.r[13] = REF_STACK;
    r.r[15] = REF_BASE;
    arm7_set_regs(&r);
    return true;
}

struct RefRun {
    std::string out;
    int status = -1; // exit code, -1 when the run did not end
};

// Answers the call the CPU stopped at; false when the program exited.
inline bool ref_syscall(const std::string& in, size_t& pos, RefRun& run)
{
    Arm7Regs r;
    arm7_get_regs(&r);
    u32 addr = r.r[1], len = r.r[2];
    bool in_ram = addr < aica_ram_mask && len <= aica_ram_mask + 1 - addr;
    switch (r.r[7]) {
    case 1:
        run.status = static_cast<int>(r.r[0] & 0xFF);
        return false;
    case 3: {
        if (!in_ram) return false;
        size_t n = std::min<size_t>(len, in.size() - pos);
        memcpy(aica_ram + addr, in.data() + pos, n);
        arm7_code_written(addr, static_cast<u32>(n));
        pos += n;
        r.r[0] = static_cast<u32>(n);
        break;
    }
    case 4:
        if (!in_ram) return false;
        run.out.append(reinterpret_cast<const char*>(aica_ram + addr), len);
        r.r[0] = len;
        break;
    default:
        r.r[0] = static_cast<u32>(-38);
        break;
    }
    r.r[15] = REF_TRAP + 4;
    arm7_set_regs(&r);
    return true;
}

// Runs the loaded image to its exit (at most `limit` cycles), `in` as its standard input.
inline RefRun ref_run_core(const std::string& in, u64 limit, int budget = 4096)
{
    RefRun run;
    size_t pos = 0;
    u64 start = arm7_cycles();
    while (arm7_cycles() - start < limit) {
        arm7_run(budget);
        if (arm7_pc() == REF_TRAP && !ref_syscall(in, pos, run)) break;
    }
    return run;
}

// Runs the ELF under qemu-arm as an ARMv4T CPU.
inline RefRun ref_run_qemu(const std::string& qemu, const std::string& elf, const std::string& in)
{
    RefRun run;
    char in_path[] = "/tmp/zelt_ref_in_XXXXXX";
    char out_path[] = "/tmp/zelt_ref_out_XXXXXX";
    int fi = mkstemp(in_path);
    int fo = mkstemp(out_path);
    if (fi >= 0 && fo >= 0 && write(fi, in.data(), in.size()) == static_cast<ssize_t>(in.size())) {
        std::string cmd =
            "'" + qemu + "' -cpu ti925t '" + elf + "' < " + in_path + " > " + out_path;
        int rc = system(cmd.c_str());
        if (rc != -1 && WIFEXITED(rc)) run.status = WEXITSTATUS(rc);
        std::vector<u8> o = ref_read_file(out_path);
        run.out.assign(o.begin(), o.end());
    }
    if (fi >= 0) close(fi), unlink(in_path);
    if (fo >= 0) close(fo), unlink(out_path);
    return run;
}
