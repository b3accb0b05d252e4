// Disc images: finding one in a folder and unpacking the files of its high-density data
// track (track 3, from sector 45000) into that folder. CHD, GDI, CUE, ISO and BIN forms.
#pragma once
#include "platform/types.h"
#include <cstddef>
#include <string>
#include <vector>

typedef void (*UnpackProgress)(unsigned done, unsigned total);
// The first file of the supported disc a folder lacks (or holds at another size), or null.
typedef const char* (*DiscIdentity)(const char* folder);

// The image's file name, or null.
const char* dc_image_find(const char* folder);
// Null when every file was written and moved into place, else the reason, naming the file.
// The files are unpacked beside the data and checked there with identity (where given)
// before anything moves: an image that is not the disc sets *missing (where given) to what
// it lacks and leaves the folder as it was. The move is finished by the next start when it
// is stopped part-way.
const char* dc_image_unpack(const char* folder, UnpackProgress progress,
                            DiscIdentity identity = nullptr, const char** missing = nullptr);
// Finishes moving the files of an unpacking that was whole when a kill or a failure stopped
// its move, and throws away one that was not: null when nothing is left, else the reason.
const char* dc_image_finish(const char* folder);
// For the tests: the move stops (as a kill would) before its next rename once that many
// were done; -1, the default, never.
void dc_image_stop_after(int renames);

// What the parts of the unpacking give the tests and fuzz targets.
struct DcTrackFile {
    std::string name; // as the sheet gives it
    u32 sector_size;
    u64 offset; // byte offset of the track's first sector in the file
};
// The data-track file a GDI (track starting at sector 45000) or CUE sheet (track 3) names;
// false when it names none.
bool dc_parse_gdi(const char* text, size_t size, DcTrackFile* out);
bool dc_parse_cue(const char* text, size_t size, DcTrackFile* out);
// True when a sheet's file name stays inside the sheet's folder.
bool dc_track_name_ok(const std::string& name);

struct DcFileEntry {
    std::string path; // inside the disc, '/' between folders
    u32 sector;
    u32 size;
};
// The files of an ISO 9660 volume whose sector 45000 lies at offset 0 of image (2048-byte
// sectors): null on success, else the reason.
const char* dc_iso_list(const u8* image, size_t size, std::vector<DcFileEntry>* files);
