// The ISO 9660 walk of a disc image's data track.
#include "dc/dc_image.h"
#include "tests/disc/disc_fixture.h"
#include "tests/disc/fuzz/fuzz.h"
#include "tests/support/test_util.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// What reaches the disk does not matter to a run, and a sync per unpacked file would take
// most of its time.
extern "C" int fsync(int)
{
    return 0;
}

namespace {
// The names in the scratch folder but the image.
std::vector<std::string> unpacked()
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(fuzz_scratch("iso")))
        if (e.path().filename() != "disc.iso") out.push_back(e.path().filename());
    return out;
}
} // namespace

// The input is the track from its volume descriptor (sector 45016) on; the 16 system
// sectors before it are zero. Every listed path must stay inside the folder it is unpacked
// into; the unpacking, into a scratch folder, leaves either every listed file there, whole,
// or nothing at all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> track(16 * 2048 + size);
    memcpy(track.data() + 16 * 2048, data, size);
    std::vector<DcFileEntry> files;
    const bool listed = dc_iso_list(track.data(), track.size(), &files) == nullptr;
    if (listed)
        for (const DcFileEntry& f : files)
            if (f.path.size() > 254 || path_escapes(f.path, "/")) abort();

    const std::string& folder = fuzz_scratch("iso");
    write_file(folder + "/disc.iso",
               std::string(reinterpret_cast<const char*>(track.data()), track.size()));
    const bool whole = dc_image_unpack(folder.c_str(), nullptr) == nullptr;
    if (whole && !listed) abort();
    if (whole) {
        for (const DcFileEntry& f : files) {
            std::error_code ec;
            if (std::filesystem::file_size(folder + "/" + f.path, ec) != f.size || ec) abort();
        }
    } else if (!unpacked().empty()) {
        abort(); // a refused image leaves the folder as it was
    }
    for (const std::string& name : unpacked()) {
        std::error_code ec;
        std::filesystem::remove_all(folder + "/" + name, ec);
    }
    return 0;
}

namespace {
// The image of tree from its volume descriptor on, cut after sectors sectors (the
// descriptors and folders; the file data after them is left out so that the mutations land
// where the walk reads). Empty when xorriso failed.
std::string track(const DiscTree& tree, const std::string& work, size_t sectors)
{
    std::string iso = make_iso(tree, work);
    return iso.size() > 16 * 2048 ? iso.substr(16 * 2048, sectors * 2048) : std::string();
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::string> seeds;
    {
        TempDir work;
        seeds.push_back(track({{"1ST_READ.BIN", "program"},
                               {"A/B/C.BIN", "c"},
                               {"A/D.BIN", ""},
                               {"E.BIN", std::string(5000, 'e')}},
                              work.path(), 8));
    }
    {
        TempDir work;
        seeds.push_back(track(sample_tree(), work.path(), 16));
    }
    {
        // Names that only start with dots, a file's and a folder's: listed, and harmless.
        TempDir work;
        std::string iso = make_iso(
            {{"1ST_READ.BIN", "p"}, {"XX0ST_RE.BIN", "x"}, {"XXA/B.BIN", "b"}}, work.path());
        if (iso.size() > 16 * 2048) {
            u32 root = iso_root_sector(iso);
            int renamed = 0;
            for (const char* name : {"XX0ST_RE.BIN", "XXA"})
                if (size_t at = iso_record(iso, root, name)) {
                    iso.replace(at + 33, 2, "..");
                    renamed++;
                }
            if (renamed == 2) seeds.push_back(iso.substr(16 * 2048, 12 * 2048));
        }
    }
    std::erase(seeds, std::string());
    return seeds.size() == 3 ? seeds : std::vector<std::string>();
}
