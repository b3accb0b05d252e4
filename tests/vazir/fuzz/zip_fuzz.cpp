// Fuzz target: whole zip archives, opened and read through an in-memory file.
#include "tests/support/fuzz_seeds.h"
#include "vazir/vazir_zip.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Opens each input as a zip archive and tries to read two known entries, looking for crashes
// rather than checking the bytes. The seeds are archives built here by hand, with and without a
// folder, plus the same sets packed by the zip tool where it is installed. The input goes through
// a memory file because vazir_zip_open takes a path. ENTRY is the size of both entries and of the
// read buffer.
constexpr u32 ENTRY = 3000;
const char* const NAMES[] = {"a.bin", "b.bin"};

void put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v);
    s += static_cast<char>(v >> 8);
}

void put32(std::string& s, u32 v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The contents of either entry.
std::string entry_data()
{
    std::string data(ENTRY, '\0');
    // The five-letter cycle gives Deflate matches to find, and every 700 bytes the letters move up
    // by one, by 4 at the end.
    for (u32 i = 0; i < ENTRY; ++i) data[i] = static_cast<char>("abcab"[i % 5] + i / 700);
    return data;
}

// A zip of two entries of ENTRY bytes: a.bin stored, b.bin deflated.
std::string make_zip(bool folders)
{
    std::string data = entry_data();
    std::string packed(compressBound(ENTRY) + 16, '\0');
    z_stream z{};
    // Negative window bits give raw Deflate with no zlib header, as zip's method 8 stores it.
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(data.data());
    z.avail_in = ENTRY;
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    u32 crc = static_cast<u32>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), ENTRY));
    std::string file, dir;
    for (int i = 0; i < 2; ++i) {
        std::string name = std::string(folders ? "Set/" : "") + NAMES[i];
        const std::string& body = i ? packed : data;
        // Taken before the local header is added, since the central record must point at that
        // header's start.
        u32 at = static_cast<u32>(file.size());
        // The local header and the central record share their middle fields, so one pass writes
        // both. The central one adds its own version, comment, disk, attribute and offset fields.
        for (std::string* s : {&file, &dir}) {
            bool central = s == &dir;
            put32(*s, central ? 0x02014B50 : 0x04034B50);
            if (central) put16(*s, 20);
            put16(*s, 20);
            put16(*s, 0);
            put16(*s, i ? 8 : 0);
            put32(*s, 0);
            put32(*s, crc);
            // Packed size, then unpacked size; for the stored a.bin both are 3000.
            put32(*s, static_cast<u32>(body.size()));
            put32(*s, ENTRY);
            put16(*s, static_cast<unsigned>(name.size()));
            put16(*s, 0);
            if (central) {
                put16(*s, 0);
                put16(*s, 0);
                put16(*s, 0);
                put32(*s, 0);
                put32(*s, at);
            }
            *s += name;
            if (!central) *s += body;
        }
    }
    // Must be read before the directory is appended, as the end record gives where the directory
    // starts.
    u32 dir_at = static_cast<u32>(file.size());
    file += dir;
    put32(file, 0x06054B50);
    put16(file, 0);
    put16(file, 0);
    put16(file, 2);
    put16(file, 2);
    put32(file, static_cast<u32>(dir.size()));
    put32(file, dir_at);
    put16(file, 0);
    return file;
}

// The same two entries packed by Info-ZIP's zip (a.bin stored, b.bin deflated), with the
// folder or without; empty when zip is not installed.
std::string zip_tool(bool folders)
{
    char dir[] = "/tmp/zelt_zip_seed_XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string top = dir, sub = folders ? "Set/" : "";
    std::string data = entry_data();
    if (folders) mkdir((top + "/Set").c_str(), 0700);
    for (const char* name : NAMES)
        if (FILE* f = fopen((top + "/" + sub + name).c_str(), "wb")) {
            fwrite(data.data(), 1, data.size(), f);
            fclose(f);
        }
    // -n takes name endings to store unpacked, so a.bin also matches Set/a.bin while b.bin is
    // still deflated.
    const std::string cmd = "cd '" + top + "' && zip -q -X -n a.bin set.zip " + sub + "a.bin " +
                            sub + "b.bin >/dev/null 2>&1";
    std::string out;
    if (system(cmd.c_str()) == 0) {
        if (FILE* f = fopen((top + "/set.zip").c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
            fclose(f);
        }
    }
    // Runs whether or not zip worked; the files go first because rmdir only removes empty folders.
    for (const char* name : NAMES) unlink((top + "/" + sub + name).c_str());
    unlink((top + "/set.zip").c_str());
    if (folders) rmdir((top + "/Set").c_str());
    rmdir(dir);
    return out;
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::string> seeds = {make_zip(false), make_zip(true)};
    for (bool folders : {false, true})
        if (std::string z = zip_tool(folders); !z.empty()) seeds.push_back(z);
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int s_fd = memfd_create("zip", 0);
    static char s_path[64];
    static std::vector<uint8_t> out(ENTRY);
    if (s_fd < 0) return 0;
    snprintf(s_path, sizeof s_path, "/proc/self/fd/%d", s_fd);
    // Emptying the file first keeps the tail of a longer earlier input from following a shorter
    // one, since the same descriptor serves every run.
    if (ftruncate(s_fd, 0) != 0 || pwrite(s_fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    VazirZip* zip = vazir_zip_open(s_path);
    if (!zip) return 0;
    // Asking for ENTRY bytes matches the size of out, and the read's result is ignored because a
    // damaged entry may rightly fail.
    for (const char* name : NAMES)
        if (vazir_zip_has(zip, name, ENTRY)) vazir_zip_read(zip, name, out.data(), ENTRY, nullptr);
    vazir_zip_close(zip);
    return 0;
}
