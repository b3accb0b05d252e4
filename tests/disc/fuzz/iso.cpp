// The ISO 9660 walk of a disc image's data track.
#include "dc/dc_image.h"
#include "tests/disc/disc_fixture.h"
#include "tests/disc/fuzz/fuzz.h"
#include "tests/support/test_util.h"

#include <cstdlib>
#include <cstring>

// The input is the track from its volume descriptor (sector 45016) on; the 16 system
// sectors before it are zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> track(16 * 2048 + size);
    memcpy(track.data() + 16 * 2048, data, size);
    std::vector<DcFileEntry> files;
    if (!dc_iso_list(track.data(), track.size(), &files)) {
        for (const DcFileEntry& f : files)
            if (f.path.empty() || f.path.size() > 254 || f.path.find("..") == 0) abort();
    }
    return 0;
}

std::vector<std::string> fuzz_seeds()
{
    TempDir work;
    DiscTree small = {{"1ST_READ.BIN", "program"},
                      {"A/B/C.BIN", "c"},
                      {"A/D.BIN", ""},
                      {"E.BIN", std::string(5000, 'e')}};
    std::string iso = make_iso(small, work.path());
    if (iso.empty()) return {};
    // The descriptors and folders; the file data after them is left out so that the
    // mutations land where the walk reads.
    return {iso.substr(16 * 2048, 8 * 2048)};
}
