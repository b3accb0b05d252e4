// The ISO 9660 walk of a disc image's data track.
#include "dc/dc_image.h"
#include "tests/disc/disc_fixture.h"
#include "tests/disc/fuzz/fuzz.h"
#include "tests/support/test_util.h"

#include <cstdlib>
#include <cstring>

// The input is the track from its volume descriptor (sector 45016) on; the 16 system
// sectors before it are zero. Every listed path must stay inside the folder it is unpacked
// into.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> track(16 * 2048 + size);
    memcpy(track.data() + 16 * 2048, data, size);
    std::vector<DcFileEntry> files;
    if (!dc_iso_list(track.data(), track.size(), &files)) {
        for (const DcFileEntry& f : files)
            if (f.path.size() > 254 || path_escapes(f.path, "/")) abort();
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
