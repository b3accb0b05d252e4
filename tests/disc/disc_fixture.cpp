/*
 * Turns a map of disc paths to contents into images for tests and checks unpacked folders against
 * the same map. The tree is written to disk, packed into an ISO image by xorriso and, where
 * needed, wrapped into raw sectors. The remaining helpers find and patch fields inside the image
 * bytes, with sector numbers counted from 45000.
 */
#include "tests/disc/disc_fixture.h"

#include "tests/support/test_util.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

bool run_tool(const std::string& cmd)
{
    // The parentheses make the redirect cover a compound command as a whole, not just its last
    // part.
    std::string full = "(" + cmd + ") >> /tmp/zelt-disc-tools.log 2>&1";
    return system(full.c_str()) == 0;
}

namespace {
std::string random_bytes(size_t n, u32 seed)
{
    std::string s(n, '\0');
    // Xorshift never leaves zero, so the + 1 keeps seed 0 from giving all zero bytes.
    u32 x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = static_cast<char>(x);
    }
    return s;
}

void make_parents(const std::string& folder, const std::string& path)
{
    // "SUB/DEEP/C.TXT" makes SUB, then SUB/DEEP. A folder that already exists makes mkdir fail
    // harmlessly.
    for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
        mkdir((folder + "/" + path.substr(0, at)).c_str(), 0777);
}
} // namespace

const DiscTree& sample_tree()
{
    static const DiscTree s_tree = {
        {"1ST_READ.BIN", random_bytes(9000, 1)},
        {"A.BIN", random_bytes(3000, 2)},
        {"EMPTY.BIN", ""},
        {"SUB/B.BIN", random_bytes(7000, 3)},
        {"SUB/DEEP/C.TXT", "hello\n"},
        {"SUB/DEEP/D.BIN", random_bytes(300 * 1024 + 17, 4)},
    };
    return s_tree;
}

void write_tree(const std::string& folder, const DiscTree& tree)
{
    for (const auto& [path, data] : tree) {
        make_parents(folder, path);
        write_file(folder + "/" + path, data);
    }
}

std::string make_iso(const DiscTree& tree, const std::string& work)
{
    std::string src = work + "/src";
    mkdir(src.c_str(), 0777);
    write_tree(src, tree);
    // A heavier weight comes first; "1ST_READ.BIN" keeps the lightest and goes last.
    std::string weights;
    for (const auto& [path, data] : tree)
        if (path != "1ST_READ.BIN") weights += " --sort-weight 10 /" + path;
    std::string iso = work + "/made.iso";
    if (!run_tool("xorriso -as mkisofs -quiet -C 0,45000 -V ZELT" + weights +
                  " --sort-weight 0 "
                  "/1ST_READ.BIN -o '" +
                  iso + "' '" + src + "'"))
        return "";
    return read_file(iso);
}

std::string raw_sectors(u32 count)
{
    std::string out(static_cast<size_t>(count) * 2352, '\0');
    for (u32 i = 0; i < count; ++i) {
        char* s = &out[static_cast<size_t>(i) * 2352];
        // Bytes 0 and 11 stay zero around the ten 0xFF bytes, completing the sync pattern.
        memset(s + 1, 0xFF, 10);
        s[15] = 1;
    }
    return out;
}

std::string to_raw(const std::string& iso, u32 pregap)
{
    u32 sectors = static_cast<u32>(iso.size() / 2048);
    std::string out = raw_sectors(pregap + sectors);
    // With a pregap of 150, sector 0's data lands at 150 * 2352 + 16 = 352816.
    for (u32 i = 0; i < sectors; ++i)
        memcpy(&out[static_cast<size_t>(pregap + i) * 2352 + 16], iso.data() + i * 2048, 2048);
    return out;
}

std::string compare_tree(const std::string& folder, const DiscTree& tree)
{
    for (const auto& [path, data] : tree) {
        struct stat st;
        std::string p = folder + "/" + path;
        if (stat(p.c_str(), &st) != 0) return path + " is missing";
        if (read_file(p) != data) return path + " differs";
        // A leftover .part file fails the comparison even when the finished file matches.
        if (stat((p + ".part").c_str(), &st) == 0) return path + ".part is left";
    }
    return "";
}

u32 rd32le(const std::string& s, size_t at)
{
    const u8* p = reinterpret_cast<const u8*>(s.data() + at);
    // The top byte is widened first, since shifting 0x80 or more by 24 would overflow int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<u32>(p[3]) << 24;
}

void wr32both(std::string& s, size_t at, u32 v)
{
    // 0x01020304 becomes 04 03 02 01 01 02 03 04.
    for (int i = 0; i < 4; ++i) {
        s[at + i] = static_cast<char>(v >> (8 * i));
        s[at + 7 - i] = static_cast<char>(v >> (8 * i));
    }
}

u32 iso_root_sector(const std::string& iso)
{
    // Sector 16 holds the primary volume descriptor, with the root record at byte 156 and its
    // extent at byte 2 of that. The result already includes the 45000.
    return rd32le(iso, 16 * 2048 + 156 + 2);
}

size_t iso_record(const std::string& iso, u32 dir_sector, const std::string& name)
{
    // dir_sector must be at least 45000, or the unsigned subtraction wraps. Only this one sector
    // of the directory is searched.
    size_t base = static_cast<size_t>(dir_sector - 45000) * 2048;
    size_t at = base;
    while (at < base + 2048 && at < iso.size()) {
        u8 len = static_cast<u8>(iso[at]);
        if (len == 0) break;
        u8 name_len = static_cast<u8>(iso[at + 32]);
        std::string n = iso.substr(at + 33, name_len);
        // File names carry a version, so "B.BIN;1" is compared as "B.BIN".
        if (size_t semi = n.find(';'); semi != std::string::npos) n.resize(semi);
        if (n == name) return at;
        at += len;
    }
    return 0;
}
