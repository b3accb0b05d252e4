// The GDI and CUE sheet parsers and the check of the track file names they give: a name the
// check lets through must stay inside the sheet's folder.
#include "dc/dc_image.h"
#include "tests/disc/fuzz/fuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    DcTrackFile t;
    if (dc_parse_gdi(text, size, &t) && dc_track_name_ok(t.name) && path_escapes(t.name, "/\\"))
        abort();
    if (dc_parse_cue(text, size, &t) && dc_track_name_ok(t.name) && path_escapes(t.name, "/\\"))
        abort();
    return 0;
}

std::vector<std::string> fuzz_seeds()
{
    return {
        "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 track02.raw 0\n3 45000 4 2048 track03.iso 0\n",
        "3\r\n1 0 4 2352 \"Track 01.bin\" 0\r\n3 45000 4 2352 \"Track 03.bin\" 0\r\n",
        "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 track02.raw 0\n3 45000 4 2048 \"track "
        "03.bin\" 0\n",
        // names that only start with dots, and folders below the sheet's
        "1\n3 45000 4 2048 ..0track03.iso 0\n",
        "1\n3 45000 4 2352 \"sub\\tracks\\..3.bin\" 0\n",
        "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n  TRACK 03 "
        "MODE1/2352\n    INDEX 00 00:02:00\n    INDEX 01 00:04:00\n",
        "FILE a.iso BINARY\nTRACK 03 MODE1/2048\nINDEX 01 99:59:74\n",
        "FILE \"Track 1.bin\" BINARY\n TRACK 01 MODE1/2352\n  INDEX 01 00:00:00\nFILE \"Track "
        "3.iso.img\" BINARY\n TRACK 03 MODE1/2048\n  INDEX 01 00:00:00\n",
        "FILE \"..x/t.bin\" BINARY\n TRACK 03 MODE1/2048\n  INDEX 01 00:00:00\n",
    };
}
