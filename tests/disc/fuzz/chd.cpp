// A CHD image: its header and its track metadata (GD-ROM and CD forms) read by the image
// library, the data track found from them, and the image unpacked into a scratch folder,
// which afterwards holds every file of the image, whole, or nothing.
#include "dc/dc_image.h"
#include "tests/disc/disc_fixture.h"
#include "tests/disc/fuzz/fuzz.h"
#include "tests/support/test_util.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// What reaches the disk does not matter to a run.
extern "C" int fsync(int)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzz_scratch("chd");
    write_file(folder + "/disc.chd", std::string(reinterpret_cast<const char*>(data), size));
    const bool whole = dc_image_unpack(folder.c_str(), nullptr) == nullptr;
    bool others = false;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().filename() == "disc.chd") continue;
        others = true;
        std::error_code ec;
        std::filesystem::remove_all(e.path(), ec);
    }
    if (!whole && others) abort(); // a refused image leaves the folder as it was
    return 0;
}

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::string> seeds;
    const DiscTree tree = {{"1ST_READ.BIN", "program"}, {"A/B.BIN", "b"}, {"C.BIN", "c"}};
    for (int form = 0; form < 4; ++form) {
        TempDir w;
        const std::string iso = make_iso(tree, w.path());
        if (iso.empty()) continue;
        write_file(w.file("track01.bin"), raw_sectors(300));
        write_file(w.file("track02.raw"), std::string(75 * 2352, '\0'));
        std::string sheet;
        if (form == 0) { // GD-ROM tracks
            write_file(w.file("track03.iso"), iso);
            write_file(w.file("disc.gdi"), "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 "
                                           "track02.raw 0\n3 45000 4 2048 track03.iso 0\n");
            sheet = w.file("disc.gdi");
        } else if (form == 3) { // GD-ROM tracks as a disc's dump has them: raw sectors
            write_file(w.file("track03.bin"), to_raw(iso));
            write_file(w.file("disc.gdi"), "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 "
                                           "track02.raw 0\n3 45000 4 2352 track03.bin 0\n");
            sheet = w.file("disc.gdi");
        } else if (form == 1) { // CD tracks
            write_file(w.file("track03.bin"), to_raw(iso));
            write_file(w.file("disc.cue"),
                       "FILE \"track01.bin\" BINARY\n TRACK 01 MODE1/2352\n  INDEX 01 00:00:00\n"
                       "FILE \"track02.raw\" BINARY\n TRACK 02 AUDIO\n  INDEX 01 00:00:00\n"
                       "FILE \"track03.bin\" BINARY\n TRACK 03 MODE1/2352\n  INDEX 01 "
                       "00:00:00\n");
            sheet = w.file("disc.cue");
        } else { // one CD data track: no track 3
            write_file(w.file("one.iso"), iso);
            sheet = w.file("one.iso");
        }
        // Uncompressed, so that a mutation of the data lands in the sectors read.
        if (run_tool("chdman createcd -c none -i '" + sheet + "' -o '" + w.file("d.chd") + "'"))
            seeds.push_back(read_file(w.file("d.chd")));
    }
    return seeds.size() == 4 ? seeds : std::vector<std::string>();
}
