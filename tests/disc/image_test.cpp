// Disc images made by xorriso and chdman, unpacked and compared file by file with what went
// into them; hostile images and sheets fail with their reason and write nothing outside.
#include "dc/dc_board.h"
#include "dc/dc_image.h"
#include "tests/disc/disc_fixture.h"
#include "tests/disc/sync_probe.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {
const std::string& sample_iso()
{
    // Both statics are built at the first call and shared by the tests that follow, since xorriso
    // is slow to start for each one. The string is empty when the tool failed, so callers assert
    // on that before they patch or unpack it.
    static TempDir s_work;
    static const std::string s_iso = make_iso(sample_tree(), s_work.path());
    return s_iso;
}

// What the progress callback saw in one unpacking. The callback receives nothing but two counts,
// so its findings have to go through the global s_progress, which unpack() resets before each run.
struct Progress {
    unsigned calls = 0, done = 0, total = 0;
    bool increasing = true;
};
Progress s_progress;
void on_progress(unsigned done, unsigned total)
{
    // Two equal reports in a row are accepted; only a step backwards clears the flag, and it stays
    // cleared until the next unpack().
    if (done < s_progress.done) s_progress.increasing = false;
    s_progress.calls++;
    s_progress.done = done;
    s_progress.total = total;
}

// Runs the unpacking and turns its answer into a string a test can compare: a null reason, which
// is success, becomes "". The log is captured and dropped, so tests that check the log call
// dc_image_unpack themselves.
std::string unpack(const std::string& folder)
{
    s_progress = Progress{};
    testing::internal::CaptureStderr();
    const char* why = dc_image_unpack(folder.c_str(), on_progress);
    testing::internal::GetCapturedStderr();
    return why ? why : "";
}

bool exists(const std::string& path)
{
    // stat follows links, so a link counts as existing when its target does, and a dangling one
    // counts as absent.
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool nothing_but_the_image(const std::string& folder)
{
    // ls -A also lists names that start with a dot, so a leftover ".unpacking" fails the
    // comparison just as an unpacked file would.
    return run_tool("test \"$(ls -A '" + folder + "')\" = disc.iso");
}

// Tracks 1 and 2 of a disc, for the sheets that name them.
void low_tracks(const TempDir& d)
{
    write_file(d.file("track01.bin"), raw_sectors(300));
    write_file(d.file("track02.raw"), std::string(75 * 2352, '\0'));
}
} // namespace

// Checks the fixture itself before other tests lean on it: the records hold sectors counted from
// the start of the disc, so none is below 45000, although the track's bytes start at 0.
TEST(DiscImage, FixtureIsLaidOutAsOnTheDisc)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty()) << "xorriso failed; see /tmp/zelt-disc-tools.log";
    std::vector<DcFileEntry> files;
    ASSERT_EQ(dc_iso_list(reinterpret_cast<const u8*>(iso.data()), iso.size(), &files), nullptr);
    ASSERT_EQ(files.size(), sample_tree().size());
    u32 highest = 0, first_read = 0;
    for (const DcFileEntry& f : files) {
        EXPECT_EQ(f.size, sample_tree().at(f.path).size()) << f.path;
        EXPECT_GE(f.sector, 45000u);
        if (f.path == "1ST_READ.BIN")
            first_read = f.sector;
        else
            highest = std::max(highest, f.sector);
    }
    // The program file lies behind all the others. Writing in sector order would therefore put it
    // last, which is what gives TheProgramFileIsWrittenFirst its meaning.
    EXPECT_GT(first_read, highest);
}

TEST(DiscImage, EveryFormUnpacksToTheSameFiles)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty());
    struct Form {
        const char* what;
        std::function<bool(const TempDir&)> make;
    };
    // Each make() lays one form of the same disc into an empty folder and returns false when an
    // outside tool failed. The captured iso is the 2048-byte form that the others are derived
    // from.
    const Form forms[] = {
        {"iso",
         [&](const TempDir& d) {
             write_file(d.file("Disc.ISO"), iso);
             return true;
         }},
        {"track 3 bin starting with its pregap",
         [&](const TempDir& d) {
             // The 150 sectors in front are a pregap of two seconds (75 sectors a second), so the
             // file system does not begin at the file's first byte and its start has to be found.
             write_file(d.file("Game (Track 3).bin"), to_raw(iso, 150));
             return true;
         }},
        {"track03.bin",
         [&](const TempDir& d) {
             write_file(d.file("disc_track03.bin"), to_raw(iso));
             return true;
         }},
        {"cue, one file, track 3 at 00:04:00",
         [&](const TempDir& d) {
             // Three tracks share one file. Track 3's index 00:04:00 is 4 * 75 = 300 sectors,
             // exactly the raw sectors put in front of it, so the data starts at byte 300 * 2352 =
             // 705600.
             write_file(d.file("disc.bin"), raw_sectors(300) + to_raw(iso));
             write_file(d.file("disc.cue"),
                        "FILE \"disc.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 "
                        "00:00:00\r\n  TRACK 02 AUDIO\r\n    INDEX 01 00:02:00\r\n  TRACK 03 "
                        "MODE1/2352\r\n    INDEX 01 00:04:00\r\n");
             return true;
         }},
        {"cue, a 2048-byte track file",
         [&](const TempDir& d) {
             // The sheet goes from track 1 straight to track 3, so the data track has to be found
             // by its number and not by its place in the list.
             low_tracks(d);
             write_file(d.file("Track 3.iso.img"), iso);
             write_file(d.file("disc.cue"),
                        "FILE track01.bin BINARY\n TRACK 01 MODE1/2352\n  INDEX 01 00:00:00\n"
                        "FILE \"Track 3.iso.img\" BINARY\n TRACK 03 MODE1/2048\n  INDEX 01 "
                        "00:00:00\n");
             return true;
         }},
        {"gdi",
         [&](const TempDir& d) {
             low_tracks(d);
             write_file(d.file("track 03.bin"), iso);
             write_file(d.file("disc.gdi"), "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 "
                                            "track02.raw 0\n3 45000 4 2048 \"track 03.bin\" 0\n");
             return true;
         }},
        {"chd from a gdi (GD-ROM tracks)",
         [&](const TempDir& d) {
             TempDir w;
             // The tracks and the sheet stay in a folder of their own, so that d holds nothing but
             // the CHD and the unpacking cannot succeed by reading the GDI instead.
             low_tracks(w);
             write_file(w.file("track03.iso"), iso);
             write_file(w.file("disc.gdi"), "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 "
                                            "track02.raw 0\n3 45000 4 2048 track03.iso 0\n");
             return run_tool("chdman createcd -i '" + w.file("disc.gdi") + "' -o '" +
                             d.file("disc.chd") + "'");
         }},
        {"chd from a cue (CD tracks)",
         [&](const TempDir& d) {
             TempDir w;
             low_tracks(w);
             write_file(w.file("track03.bin"), to_raw(iso));
             write_file(w.file("disc.cue"),
                        "FILE \"track01.bin\" BINARY\n TRACK 01 MODE1/2352\n  INDEX 01 00:00:00\n"
                        "FILE \"track02.raw\" BINARY\n TRACK 02 AUDIO\n  INDEX 01 00:00:00\n"
                        "FILE \"track03.bin\" BINARY\n TRACK 03 MODE1/2352\n  INDEX 01 "
                        "00:00:00\n");
             return run_tool("chdman createcd -i '" + w.file("disc.cue") + "' -o '" +
                             d.file("disc.chd") + "'");
         }},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        TempDir d;
        ASSERT_TRUE(f.make(d)) << "the tool failed; see /tmp/zelt-disc-tools.log";
        ASSERT_NE(dc_image_find(d.path().c_str()), nullptr);
        EXPECT_EQ(unpack(d.path()), "");
        EXPECT_EQ(compare_tree(d.path(), sample_tree()), "");
        EXPECT_GT(s_progress.calls, 1u);
        EXPECT_TRUE(s_progress.increasing);
        EXPECT_EQ(s_progress.done, s_progress.total);
        // The total is the sum of the file sizes in KB, rounded down once at the end: 326223 /
        // 1024 = 318. Rounding each file down first would give 316.
        EXPECT_EQ(s_progress.total, (9000 + 3000 + 7000 + 6 + 300 * 1024 + 17) / 1024);
    }
}

namespace {
std::string s_first_folder;
std::vector<std::string> s_seen_first;
// The unpacking writes into a folder of its own, moved into place at the end.
void note_first(unsigned, unsigned)
{
    // Later calls must not add to the snapshot, or files written after the first would be counted
    // too. A call that finds no file yet leaves the list empty, so the next one looks again.
    if (!s_seen_first.empty()) return;
    for (const auto& [path, data] : sample_tree())
        if (exists(s_first_folder + "/.unpacking/" + path)) s_seen_first.push_back(path);
}
} // namespace

TEST(DiscImage, TheProgramFileIsWrittenFirst)
{
    ASSERT_FALSE(sample_iso().empty());
    TempDir d;
    write_file(d.file("disc.iso"), sample_iso());
    s_first_folder = d.path();
    // note_first skips its work while the list holds anything, so a repeated run of the test in
    // one process needs it emptied here.
    s_seen_first.clear();
    testing::internal::CaptureStderr();
    const char* why = dc_image_unpack(d.path().c_str(), note_first);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(why, nullptr);
    // Comparing the whole list, not just its first entry, also fails when a second file was
    // already there at that moment.
    EXPECT_EQ(s_seen_first, std::vector<std::string>{"1ST_READ.BIN"});
    EXPECT_NE(log.find("disc image: unpacking " + d.path() + "/disc.iso"), std::string::npos);
    EXPECT_NE(log.find("disc image: 6 files, 318 KB"), std::string::npos) << log;
}

TEST(DiscImage, SuffixOrder)
{
    TempDir d;
    EXPECT_EQ(dc_image_find(d.path().c_str()), nullptr);
    // Files are added and none is removed, so each new name must outrank everything before it: CHD
    // over GDI, CUE, ISO, and then the two spellings of a track 3 BIN. The names are out of
    // alphabetical order, so picking the first or last by name would fail.
    const char* steps[][2] = {
        {"b.bin", nullptr},                 // a plain BIN is no image
        {"x track03.bin", "x track03.bin"}, //
        {"y (TRACK 3).BIN", "y (TRACK 3).BIN"},
        {"a.iso", "a.iso"},
        {"z.cue", "z.cue"},
        {"q.GDI", "q.GDI"},
        {"w.chd", "w.chd"},
    };
    for (const auto& s : steps) {
        write_file(d.file(s[0]), "");
        const char* found = dc_image_find(d.path().c_str());
        if (!s[1])
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_STREQ(found, s[1]);
    }
}

// Each case changes a few bytes of a good image and expects one exact reason. The patches use the
// ISO 9660 directory record: its length at byte 0, first sector at 2, size in bytes at 10, flags
// at 25, name length at 32 and the name from 33.
TEST(DiscImage, HostileImagesFailCleanly)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty());
    u32 root = iso_root_sector(iso);
    // The record offsets are looked up once in the intact image and hold for every patched copy,
    // because the patches overwrite bytes and do not shift any. An offset of 0 means not found,
    // and patching there would damage something else, hence the asserts.
    size_t sub = iso_record(iso, root, "SUB");
    ASSERT_NE(sub, 0u);
    u32 sub_sector = rd32le(iso, sub + 2);
    size_t deep = iso_record(iso, sub_sector, "DEEP");
    size_t a = iso_record(iso, root, "A.BIN");
    ASSERT_NE(deep, 0u);
    ASSERT_NE(a, 0u);
    u32 deep_sector = rd32le(iso, deep + 2);
    size_t d_bin = iso_record(iso, deep_sector, "D.BIN");
    ASSERT_NE(d_bin, 0u);

    // Shared by the cases with a bad name. The reason gives the folder and leaves out the name
    // itself, which may hold control bytes.
    const std::string root_name = "the image is damaged: the root folder holds a name that "
                                  "cannot be a file's";
    struct Case {
        const char* what;
        std::function<void(std::string&)> patch;
        std::string reason;
    };
    const Case cases[] = {
        // A folder record pointing back would hide the record it replaced.
        {"a folder pointing at its parent",
         [&](std::string& s) { wr32both(s, deep + 2, sub_sector); },
         "the image is damaged: the folder SUB/DEEP is SUB again, and the tree would loop"},
        {"a folder pointing at the root", [&](std::string& s) { wr32both(s, sub + 2, root); },
         "the image is damaged: the folder SUB is the root folder again, and the tree would "
         "loop"},
        {"a file turned into a folder pointing at the root",
         [&](std::string& s) {
             // Flag value 2 marks a record as a folder. The name stays A.BIN, so the reason calls
             // it the folder A.BIN.
             s[a + 25] = 2;
             wr32both(s, a + 2, root);
         },
         "the image is damaged: the folder A.BIN is the root folder again, and the tree would "
         "loop"},
        {"a file named ..",
         [&](std::string& s) {
             // The name length shrinks to 2 while the record's own length stays, so the next
             // record is still found and the name is the one thing wrong.
             s[a + 32] = 2;
             s[a + 33] = s[a + 34] = '.';
         },
         root_name},
        {"a folder named ..",
         [&](std::string& s) {
             s[sub + 32] = 2;
             s[sub + 33] = s[sub + 34] = '.';
         },
         root_name},
        {"a name with a separator", [&](std::string& s) { s[a + 34] = '/'; }, root_name},
        {"a name with a control byte",
         [&](std::string& s) {
             // A name that is the single byte 1 stands for the parent folder in ISO 9660. Here the
             // length is left as it was and more bytes follow, so the record is an ordinary one
             // with a bad name.
             s[a + 33] = 1;
             s[a + 34] = 'X';
         },
         root_name},
        {"an empty name before the version", [&](std::string& s) { s[a + 33] = ';'; }, root_name},
        {"a file past the image's end", [&](std::string& s) { wr32both(s, d_bin + 2, 46000); },
         "the image is damaged: SUB/DEEP/D.BIN runs past the image's end"},
        {"a file before the track", [&](std::string& s) { wr32both(s, a + 2, 20); },
         "the image is damaged: A.BIN starts at sector 20, before the data track"},
        {"files larger than the image",
         [&](std::string& s) { wr32both(s, d_bin + 10, 0x7FFFFFFF); },
         "the image is damaged: SUB/DEEP/D.BIN runs past the image's end"},
        {"a folder before the track", [&](std::string& s) { wr32both(s, sub + 2, 100); },
         "the image is damaged: the record of the folder SUB cannot be read (sector 100, 2048 "
         "bytes)"},
        {"a folder of 0 bytes", [&](std::string& s) { wr32both(s, sub + 10, 0); },
         "the image is damaged: the record of the folder SUB cannot be read (sector " +
             std::to_string(sub_sector) + ", 0 bytes)"},
        {"a folder of 9 MiB", [&](std::string& s) { wr32both(s, sub + 10, 9u << 20); },
         "the image is damaged: the record of the folder SUB cannot be read (sector " +
             std::to_string(sub_sector) + ", 9437184 bytes)"},
        {"a root folder of 0 bytes", [&](std::string& s) { wr32both(s, 16 * 2048 + 156 + 10, 0); },
         "the image is damaged: the record of the root folder cannot be read (sector " +
             std::to_string(root) + ", 0 bytes)"},
        {"a folder larger than the image", [&](std::string& s) { wr32both(s, sub + 10, 8u << 20); },
         "the image's folders take more room than the image has"},
        {"a record longer than its name allows",
         [&](std::string& s) { s[sub + 32] = static_cast<char>(255); },
         "the image is damaged: a record of the root folder cannot be read"},
        {"no volume descriptor", [&](std::string& s) { s[16 * 2048 + 1] = 'X'; },
         "no ISO 9660 track 3 found in the image (is it the Dreamcast disc?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        std::string bad = iso;
        c.patch(bad);
        write_file(d.file("disc.iso"), bad);
        EXPECT_EQ(unpack(d.path()), c.reason);
        // A refused image leaves nothing but itself in the folder.
        if (!c.reason.empty()) {
            EXPECT_TRUE(nothing_but_the_image(d.path()));
        }
    }
}

TEST(DiscImage, SheetsNamingFilesOutsideTheFolderAreRefused)
{
    ASSERT_FALSE(sample_iso().empty());
    TempDir outer;
    // The file outside the folder is a good image. A sheet that got through to ../x would unpack
    // it without an error, so the refusal can come only from the check of the name.
    write_file(outer.file("x"), sample_iso());
    ASSERT_EQ(mkdir(outer.file("d").c_str(), 0777), 0);
    // The third sheet climbs with backslashes: from a up to the folder and up once more, to the
    // same x. So backslashes have to count as separators on a system whose own separator is '/'.
    const char* sheets[][2] = {
        {"disc.gdi", "1\n3 45000 4 2048 ../x 0\n"},
        {"disc.gdi", "1\n3 45000 4 2048 /etc/passwd 0\n"},
        {"disc.gdi", "1\n3 45000 4 2048 \"a\\..\\..\\x\" 0\n"},
        {"disc.cue", "FILE \"../x\" BINARY\n TRACK 03 MODE1/2048\n  INDEX 01 00:00:00\n"},
    };
    for (const auto& s : sheets) {
        SCOPED_TRACE(s[1]);
        std::string folder = outer.file("d");
        // Both sheets have to go before the next is written. A GDI outranks a CUE, so a leftover
        // disc.gdi would be read in place of the CUE under test.
        remove((folder + "/disc.gdi").c_str());
        remove((folder + "/disc.cue").c_str());
        write_file(folder + "/" + s[0], s[1]);
        std::string why = unpack(folder);
        EXPECT_NE(why.find("is not in the image's folder"), std::string::npos) << why;
        EXPECT_FALSE(exists(folder + "/1ST_READ.BIN"));
    }
}

// All steps share one folder, so their order matters: a file that outranks the next step's image
// must be removed first, as bad.chd is before the GDI steps.
TEST(DiscImage, ReasonsOfImagesThatCannotBeRead)
{
    TempDir d;
    EXPECT_EQ(unpack(d.path()), "no disc image in " + d.path());
    write_file(d.file("bad.chd"), "not a chd at all");
    EXPECT_EQ(unpack(d.path()), "the CHD could not be opened");
    remove(d.file("bad.chd").c_str());
    // Track 1's file is missing as well, yet the reason names gone.bin: only the data track's file
    // is needed.
    write_file(d.file("disc.gdi"), "3\n1 0 4 2352 track01.bin 0\n3 45000 4 2048 gone.bin 0\n");
    EXPECT_EQ(unpack(d.path()), "the track file gone.bin could not be opened");
    write_file(d.file("disc.gdi"), "3\n1 0 4 2352 track01.bin 0\n");
    EXPECT_EQ(unpack(d.path()),
              "no ISO 9660 track 3 found in the image (is it the Dreamcast disc?)");
    // The track file exists this time, so what is refused is its sector size of 2336 and not a
    // failed open.
    write_file(d.file("disc.gdi"), "1\n3 45000 4 2336 t.bin 0\n");
    write_file(d.file("t.bin"), std::string(100000, '\0'));
    EXPECT_EQ(unpack(d.path()),
              "no ISO 9660 track 3 found in the image (is it the Dreamcast disc?)");

    // FIFOs in the place of every kind of image are refused by name without waiting for a
    // writer.
    ASSERT_EQ(mkfifo(d.file("fifo.bin").c_str(), 0644), 0);
    write_file(d.file("disc.gdi"), "1\n3 45000 4 2048 fifo.bin 0\n");
    EXPECT_EQ(unpack(d.path()),
              d.file("fifo.bin") + " could not be opened: it is not a regular file");
    remove(d.file("disc.gdi").c_str());
    // Sheets and CHDs are reported by their bare name, while a track file or an ISO is reported
    // with its full path, as the expected strings show.
    ASSERT_EQ(mkfifo(d.file("disc.gdi").c_str(), 0644), 0);
    EXPECT_EQ(unpack(d.path()), "disc.gdi could not be read: it is not a regular file");
    remove(d.file("disc.gdi").c_str());
    ASSERT_EQ(mkfifo(d.file("disc.chd").c_str(), 0644), 0);
    EXPECT_EQ(unpack(d.path()), "disc.chd could not be opened: it is not a regular file");
    remove(d.file("disc.chd").c_str());
    remove(d.file("t.bin").c_str());
    remove(d.file("fifo.bin").c_str());
    ASSERT_EQ(mkfifo(d.file("disc.iso").c_str(), 0644), 0);
    EXPECT_EQ(unpack(d.path()),
              d.file("disc.iso") + " could not be opened: it is not a regular file");
}

// An ISO built straight from the files counts its sectors from 0, not from 45000. That is an easy
// mistake to make, so it gets a reason of its own in place of the general "no track 3" one.
TEST(DiscImage, AnIsoMadeOfTheFilesIsToldWhichImageIsWanted)
{
    TempDir w, d;
    mkdir(w.file("src").c_str(), 0777);
    write_tree(w.file("src"), sample_tree());
    ASSERT_TRUE(run_tool("xorriso -as mkisofs -quiet -V ZELT -o '" + d.file("disc.iso") + "' '" +
                         w.file("src") + "'"));
    const std::string why = unpack(d.path());
    // rfind with a start of 0 can match only at the very beginning, so this tests that the reason
    // starts with the text.
    EXPECT_EQ(why.rfind("its file system begins at sector 0", 0), 0u) << why;
    EXPECT_NE(why.find("the disc's data track, whose first sector is 45000"), std::string::npos);
    EXPECT_TRUE(nothing_but_the_image(d.path()));
}

TEST(DiscImage, AChdOfACdWithoutTrack3)
{
    ASSERT_FALSE(sample_iso().empty());
    TempDir w, d;
    // The data is the same that unpacks as track 3 elsewhere. chdman makes a CD with a single
    // track of it, so the track's number is the one thing that leads to the refusal.
    write_file(w.file("one.iso"), sample_iso());
    ASSERT_TRUE(
        run_tool("chdman createcd -i '" + w.file("one.iso") + "' -o '" + d.file("one.chd") + "'"));
    EXPECT_EQ(unpack(d.path()), "no ISO 9660 track 3 in the CHD (is it the Dreamcast disc?)");
}

// A CHD's metadata list is walked by the library from its first entry by each entry's next
// offset: one that loops back on itself, or leads past the file, is refused at once, not
// walked for every track asked for.
TEST(DiscImage, AChdWhoseMetadataListLoopsIsRefused)
{
    ASSERT_FALSE(sample_iso().empty());
    TempDir w;
    write_file(w.file("one.iso"), sample_iso());
    ASSERT_TRUE(
        run_tool("chdman createcd -i '" + w.file("one.iso") + "' -o '" + w.file("one.chd") + "'"));
    const std::string chd = read_file(w.file("one.chd"));
    // CHD files store numbers with the high byte first, the opposite of the little-endian helpers
    // used on ISO records. The cast to u8 keeps bytes from 0x80 up from being sign-extended over
    // the rest.
    auto be64 = [&](size_t at) {
        u64 v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | static_cast<u8>(chd[at + i]);
        return v;
    };
    auto put64 = [](std::string& s, size_t at, u64 v) {
        for (int i = 7; i >= 0; --i, v >>= 8) s[at + i] = static_cast<char>(v);
    };
    const u64 first = be64(48); // a version 5 header's first metadata entry
    // Each entry keeps the offset of the next at its byte 8, and 0 ends the list. The loop stops
    // on the last entry, whose link is the one the cases overwrite.
    u64 last = first;
    while (be64(last + 8) != 0) last = be64(last + 8);
    struct Case {
        const char* what;
        u64 next; // of the last entry
        const char* reason;
    };
    // An entry's header takes 16 bytes, so one that starts 8 bytes before the end is inside the
    // file but cannot be read whole. When the list has a single entry, first and last are equal
    // and the first two cases are the same.
    const Case cases[] = {
        {"back to the first", first, "the CHD's metadata list loops back on itself"},
        {"to itself", last, "the CHD's metadata list loops back on itself"},
        {"past the file", chd.size() - 8, "the CHD's metadata list leads past the file's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        std::string bad = chd;
        put64(bad, last + 8, c.next);
        write_file(d.file("one.chd"), bad);
        EXPECT_EQ(unpack(d.path()), c.reason);
        EXPECT_TRUE(run_tool("test \"$(ls -A '" + d.path() + "')\" = one.chd"));
    }
}

TEST(SheetParsers, GdiAndCue)
{
    DcTrackFile t;
    const char gdi[] = "3\r\n1 0 4 2352 \"Track 01.bin\" 0\r\n3 45000 4 2352 \"Track 03.bin\" 0";
    // The size is given without the terminating zero, and the last line has no line end, so the
    // parser has to stop at the size it was given.
    ASSERT_TRUE(dc_parse_gdi(gdi, sizeof gdi - 1, &t));
    EXPECT_EQ(t.name, "Track 03.bin");
    EXPECT_EQ(t.sector_size, 2352u);
    EXPECT_EQ(t.offset, 0u);
    // The text is 17 bytes long and well formed, but it has no track 3, and a sheet without one is
    // no use even though its first line promises three tracks.
    EXPECT_FALSE(dc_parse_gdi("3\n1 0 4 2352 a 0\n", 17, &t));

    const char cue[] = "FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n"
                       "FILE b.bin BINARY\nTRACK 03 MODE1/2048\nINDEX 00 00:00:00\n"
                       "INDEX 01 01:02:03\n";
    ASSERT_TRUE(dc_parse_cue(cue, sizeof cue - 1, &t));
    EXPECT_EQ(t.name, "b.bin");
    EXPECT_EQ(t.sector_size, 2048u);
    // Track 3's offset comes from INDEX 01, not from the INDEX 00 before it: 01:02:03 is 62 * 75 +
    // 3 = 4653 sectors of 2048 bytes, or 9529344. It counts within b.bin, so nothing of a.bin is
    // added.
    EXPECT_EQ(t.offset, (4500u + 2 * 75 + 3) * 2048);

    for (const char* name : {"a.bin", "sub/a.bin", "Track 03.bin"})
        EXPECT_TRUE(dc_track_name_ok(name)) << name;
    // Beyond the names that climb out, the list holds absolute paths with either slash, a drive
    // letter, and "./a", which is refused although it would stay inside.
    for (const char* name : {"", "..", "../a", "a/../../b", "/a", "\\a", "c:a", "a\\..\\b", "./a"})
        EXPECT_FALSE(dc_track_name_ok(name)) << name;
}

namespace {
// An ISO 9660 track whose sector 45000 is byte 0: the volume descriptor at 16, the root
// folder at 18 holding the folders that folders() names (first sector, bytes), and from
// sector 19 on, per_sector records of "FILE.BIN" in each sector.
std::string hostile_track(const std::vector<std::pair<u32, u32>>& folders, u32 sectors,
                          u32 per_sector)
{
    // The track starts as zeros, and where a record is expected a length of 0 means the sector
    // holds no more, so unused space needs no filling.
    std::string t(static_cast<size_t>(sectors) * 2048, '\0');
    // Writes one directory record and returns the place of the next. It does not check that the
    // record fits into its sector; the caller picks counts that do.
    auto record = [&](size_t at, u32 sector, u32 bytes, bool folder, const std::string& name) {
        // Records have an even length, so a name of even length gets a padding byte: "FILE.BIN;1"
        // takes 33 + 10 + 1 = 44 bytes, "D00" takes 33 + 3 = 36.
        size_t len = 33 + name.size() + (name.size() % 2 == 0 ? 1 : 0);
        t[at] = static_cast<char>(len);
        wr32both(t, at + 2, sector);
        wr32both(t, at + 10, bytes);
        t[at + 25] = folder ? 2 : 0;
        t[at + 32] = static_cast<char>(name.size());
        memcpy(&t[at + 33], name.data(), name.size());
        return at + len;
    };
    t[16 * 2048] = 1;
    memcpy(&t[16 * 2048 + 1], "CD001", 5);
    // The descriptor's copy of the root record points at sector 45018, which is byte 18 * 2048 of
    // this track.
    record(16 * 2048 + 156, 45018, 2048, true, std::string(1, '\0'));
    size_t at = 18 * 2048;
    // A folder begins with records for itself and its parent, named by the single bytes 0 and 1.
    // The root is its own parent, so both point at 45018.
    at = record(at, 45018, 2048, true, std::string(1, '\0'));
    at = record(at, 45018, 2048, true, std::string(1, '\1'));
    for (size_t i = 0; i < folders.size(); ++i) {
        // Adding 100 and dropping the first digit keeps two digits: folder 7 gives "107" and then
        // "D07". Forty such records and the two before them take 1508 bytes, so they fit in the
        // root's one sector.
        std::string name = "D" + std::to_string(100 + i).substr(1);
        at = record(at, folders[i].first, folders[i].second, true, name);
    }
    for (u32 sector = 19; sector < sectors; ++sector) {
        size_t r = static_cast<size_t>(sector) * 2048;
        // The files are empty, so they occupy no sectors and cannot set off the checks for overlap
        // or for running past the end; what is under test is the folders alone.
        for (u32 k = 0; k < per_sector; ++k) r = record(r, 45018, 0, false, "FILE.BIN;1");
    }
    return t;
}

} // namespace

TEST(DiscImage, WalksOfHostileFileSystemsAreBounded)
{
    // Forty folders of 8 MiB each, each starting one sector after the one before: nearly the
    // same 8 MiB read forty times. Full of records, the first folder alone passes the cap;
    // with one record a sector, the second folder is refused for sharing the first's sectors.
    const u32 sectors = 19 + 39 + 4096;
    std::vector<std::pair<u32, u32>> forty;
    for (u32 i = 0; i < 40; ++i) forty.push_back({45019 + i, 8u << 20});
    struct Case {
        const char* what;
        std::string track;
        std::string reason;
    };
    // 46 records of 44 bytes fill 2024 of a sector's 2048, and 4096 such sectors hold 188416
    // names, far over 65536. The folder at 45017 spans three sectors and so covers the root at
    // 45018. In the last case 4000 sectors are less than the 4096 the folder claims.
    const Case cases[] = {
        {"overlapping folders full of records", hostile_track(forty, sectors, 46),
         "the image's file system holds more than 65536 names"},
        {"overlapping folders", hostile_track(forty, sectors, 1),
         "two of the image's folders share sectors (the image is damaged)"},
        {"a folder overlapping the root", hostile_track({{45017, 3 * 2048}}, 40, 1),
         "two of the image's folders share sectors (the image is damaged)"},
        {"a folder larger than the image", hostile_track({{45019, 8u << 20}}, 4000, 1),
         "the image's folders take more room than the image has"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DcFileEntry> files;
        // Each track is tried twice, in memory through dc_iso_list and as a file through the
        // unpacking, and both must give the same reason.
        const char* why =
            dc_iso_list(reinterpret_cast<const u8*>(c.track.data()), c.track.size(), &files);
        EXPECT_EQ(why ? why : "", c.reason);
        TempDir d;
        write_file(d.file("disc.iso"), c.track);
        EXPECT_EQ(unpack(d.path()), c.reason);
        EXPECT_TRUE(nothing_but_the_image(d.path()));
    }
    // The same folders apart from each other are read, one record a sector.
    std::vector<std::pair<u32, u32>> apart = {{45019, 4 * 2048}, {45023, 2 * 2048}};
    // The first folder takes sectors 45019 to 45022 and the second starts at 45023, so they touch
    // without overlapping. An overlap check that is off by one would refuse them. With one record
    // in each of the 4 + 2 sectors, six files are listed.
    std::string track = hostile_track(apart, 25, 1);
    std::vector<DcFileEntry> files;
    ASSERT_EQ(dc_iso_list(reinterpret_cast<const u8*>(track.data()), track.size(), &files),
              nullptr);
    EXPECT_EQ(files.size(), 6u);
}

TEST(DiscImage, AnImageOfManyFilesInBigFoldersUnpacks)
{
    // Folders of hundreds of names span many sectors; the walk's bounds leave them alone.
    DiscTree tree = {{"1ST_READ.BIN", "boot"}};
    // The first 1000 files go into BIG and the other 500 into BIG/MORE. A thousand records of over
    // 40 bytes need more than 20 sectors, so the walk has to go on across sector ends.
    for (int i = 0; i < 1500; ++i) {
        char name[32];
        snprintf(name, sizeof name, "%s/F%04d.BIN", i < 1000 ? "BIG" : "BIG/MORE", i);
        // Lengths run from 0 to 6, so every seventh file is empty, and the letter changes with the
        // number, so mixed-up contents show in the comparison.
        tree[name] = std::string(static_cast<size_t>(i % 7), static_cast<char>('a' + i % 26));
    }
    TempDir work, d;
    std::string iso = make_iso(tree, work.path());
    ASSERT_FALSE(iso.empty()) << "xorriso failed; see /tmp/zelt-disc-tools.log";
    write_file(d.file("disc.iso"), iso);
    EXPECT_EQ(unpack(d.path()), "");
    EXPECT_EQ(compare_tree(d.path(), tree), "");
}

namespace {
// Every file under folder (its path inside it, '/' between folders) with its contents.
DiscTree listing(const std::string& folder)
{
    DiscTree out;
    // Whatever is not a regular file is entered with a trailing '/' and no contents, so empty
    // folders count in a comparison and a FIFO is not opened. The iterator does not go into linked
    // folders, but a link to a file is read through.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out[e.path().lexically_relative(folder).generic_string()] = read_file(e.path());
        else
            out[e.path().lexically_relative(folder).generic_string() + "/"] = "";
    return out;
}
} // namespace

TEST(DiscImage, ADamagedImageLeavesTheDataFolderAsItWas)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty());
    std::vector<DcFileEntry> files;
    ASSERT_EQ(dc_iso_list(reinterpret_cast<const u8*>(iso.data()), iso.size(), &files), nullptr);
    // Gives an empty entry when the path is not listed, with no failure of its own.
    auto entry = [&](const std::string& path) {
        for (const DcFileEntry& f : files)
            if (f.path == path) return f;
        return DcFileEntry{};
    };
    // A.BIN's neighbour: the file whose data follows its own.
    const DcFileEntry a_file = entry("A.BIN");
    std::string next;
    u32 next_sector = ~0u;
    // Picks the nearest start sector after A.BIN's. Empty files are passed over, as they hold no
    // sectors that A.BIN could run into.
    for (const DcFileEntry& f : files)
        if (f.size > 0 && f.sector > a_file.sector && f.sector < next_sector)
            next = f.path, next_sector = f.sector;
    ASSERT_FALSE(next.empty());
    const DcFileEntry program = entry("1ST_READ.BIN");

    u32 root = iso_root_sector(iso);
    size_t a = iso_record(iso, root, "A.BIN");
    size_t sub = iso_record(iso, root, "SUB");
    size_t deep = iso_record(iso, rd32le(iso, sub + 2), "DEEP");
    size_t c_txt = iso_record(iso, rd32le(iso, deep + 2), "C.TXT");
    ASSERT_NE(a, 0u);
    ASSERT_NE(c_txt, 0u);
    struct Case {
        const char* what;
        std::function<void(std::string&)> patch;
        std::string reason;
    };
    const Case cases[] = {
        {"300 bytes of the root folder overwritten",
         [&](std::string& s) { memset(&s[a], 0xFF, 300); },
         "the image is damaged: a record of the root folder cannot be read"},
        {"a record deep in a folder with no name", [&](std::string& s) { s[c_txt + 32] = 0; },
         "the image is damaged: a record of the folder SUB/DEEP cannot be read"},
        {"a record deep in a folder shorter than a record", [&](std::string& s) { s[c_txt] = 20; },
         "the image is damaged: a record of the folder SUB/DEEP cannot be read"},
        {"a size reaching into the next file",
         [&](std::string& s) { wr32both(s, a + 10, (next_sector - a_file.sector) * 2048 + 1); },
         "the image is damaged: A.BIN and " + next + " share sectors"},
        {"a file starting inside another",
         [&](std::string& s) { wr32both(s, a + 2, program.sector + 1); },
         "the image is damaged: 1ST_READ.BIN and A.BIN share sectors"},
        {"an extent past the image", [&](std::string& s) { wr32both(s, a + 10, 0x40000000); },
         "the image is damaged: A.BIN runs past the image's end"},
        {"a truncated image",
         [&](std::string& s) { s.resize((program.sector - 45000 + 2) * 2048); },
         "the image is damaged: 1ST_READ.BIN runs past the image's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        std::string bad = iso;
        c.patch(bad);
        write_file(d.file("disc.iso"), bad);
        // An earlier start's files, one of the disc's names among them.
        write_file(d.file("1ST_READ.BIN"), "the old program");
        ASSERT_EQ(mkdir(d.file("SUB").c_str(), 0777), 0);
        write_file(d.file("SUB/KEEP.TXT"), "kept");
        // Taken after the old files and the image are in place, so the comparison afterwards
        // covers changed contents, missing files and leftovers alike.
        const DiscTree before = listing(d.path());
        EXPECT_EQ(unpack(d.path()), c.reason);
        EXPECT_EQ(listing(d.path()), before);
    }
    // The intact image replaces the old program, keeps what is not the disc's, and leaves no
    // folder of its own behind.
    TempDir d;
    write_file(d.file("disc.iso"), iso);
    write_file(d.file("1ST_READ.BIN"), "the old program");
    write_file(d.file("KEEP.TXT"), "kept");
    EXPECT_EQ(unpack(d.path()), "");
    DiscTree after = sample_tree();
    after["disc.iso"] = iso;
    after["KEEP.TXT"] = "kept";
    // sample_tree() holds files only, while listing() also enters folders, so the two folders are
    // added by hand. A leftover ".unpacking/" would make the maps differ.
    after["SUB/"] = after["SUB/DEEP/"] = "";
    EXPECT_EQ(listing(d.path()), after);
}

// Puts something unexpected at a path the disc needs and checks both sides: the folder outside
// keeps its one file as it was, and the data folder is either fully unpacked or unchanged.
TEST(DiscImage, LinksAndStrangersInTheDataFolderAreNeverWrittenThrough)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty());
    struct Case {
        const char* what;
        std::function<void(const TempDir& d, const std::string& outside)> make;
        std::string reason;
    };
    // An ASSERT inside a make() leaves that lambda alone, not the test, so after a failed setup
    // the checks below still run.
    const Case cases[] = {
        {"a folder of the disc's linked outside",
         [](const TempDir& d, const std::string& out) {
             ASSERT_EQ(symlink(out.c_str(), d.file("SUB").c_str()), 0);
         },
         "SUB in the data folder is a link where the disc has a folder: nothing was moved"},
        {"a deeper folder linked outside",
         [](const TempDir& d, const std::string& out) {
             ASSERT_EQ(mkdir(d.file("SUB").c_str(), 0777), 0);
             ASSERT_EQ(symlink(out.c_str(), d.file("SUB/DEEP").c_str()), 0);
         },
         "SUB/DEEP in the data folder is a link where the disc has a folder: nothing was moved"},
        {"a file of the disc's linked outside",
         [](const TempDir& d, const std::string& out) {
             // The link's target exists and has known contents, so a write that followed the link
             // would change B.BIN and show in the listing of the outside folder.
             ASSERT_EQ(symlink((out + "/B.BIN").c_str(), d.file("A.BIN").c_str()), 0);
         },
         "A.BIN in the data folder is a link where the disc has a file: nothing was moved"},
        {"a folder where the disc has a file",
         [](const TempDir& d, const std::string&) {
             ASSERT_EQ(mkdir(d.file("A.BIN").c_str(), 0777), 0);
         },
         "A.BIN in the data folder is a folder where the disc has a file: nothing was moved"},
        {"a file where the disc has a folder",
         [](const TempDir& d, const std::string&) { write_file(d.file("SUB"), "mine"); },
         "SUB in the data folder is a file where the disc has a folder: nothing was moved"},
        {"a FIFO where the disc has a file",
         [](const TempDir& d, const std::string&) {
             ASSERT_EQ(mkfifo(d.file("A.BIN").c_str(), 0644), 0);
         },
         "A.BIN in the data folder is neither a file nor a folder where the disc has a file: "
         "nothing was moved"},
        // The unpacking's own name, linked outside: the link goes, not what it names.
        {"the unpacking's folder linked outside",
         [](const TempDir& d, const std::string& out) {
             // The one case that succeeds. Using the link as the work folder would unpack into the
             // outside folder, where the listing would show the files.
             ASSERT_EQ(symlink(out.c_str(), d.file(".unpacking").c_str()), 0);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d, out;
        write_file(out.file("B.BIN"), "outside");
        write_file(d.file("disc.iso"), iso);
        c.make(d, out.path());
        const DiscTree before = listing(d.path());
        EXPECT_EQ(unpack(d.path()), c.reason);
        EXPECT_EQ(listing(out.path()), (DiscTree{{"B.BIN", "outside"}}));
        if (c.reason.empty()) {
            EXPECT_EQ(compare_tree(d.path(), sample_tree()), "");
        } else {
            EXPECT_EQ(listing(d.path()), before);
        }
        // For the linked case this works through stat: the outside folder still exists, so a link
        // left in place would be reported as existing.
        EXPECT_FALSE(exists(d.file(".unpacking")));
    }
}

namespace {
std::string s_checked;   // the folder the identity check was given
bool s_program_in_place; // whether the data folder held the program at the check
std::string s_data;
// Stands in for the identity check and answers that a file is missing. It notes which folder it
// was given and whether the program was already in the data folder, which tells when the check is
// called.
const char* lacks_a_file(const char* folder)
{
    s_checked = folder;
    s_program_in_place = exists(s_data + "/1ST_READ.BIN");
    return "PL00_DAT.BIN";
}
const char* has_all(const char*)
{
    return nullptr;
}
} // namespace

TEST(DiscImage, TheIdentityIsCheckedBeforeAnythingMoves)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty());
    TempDir d;
    s_data = d.path();
    write_file(d.file("disc.iso"), iso);
    write_file(d.file("A.BIN"), "the user's own");
    const char* missing = nullptr;
    testing::internal::CaptureStderr();
    const char* why = dc_image_unpack(d.path().c_str(), nullptr, lacks_a_file, &missing);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(why, nullptr);
    EXPECT_STREQ(why, "the image is not the USA Dreamcast disc: PL00_DAT.BIN is missing from it, "
                      "or the wrong size");
    EXPECT_STREQ(missing, "PL00_DAT.BIN");
    // The check is given the unpacking's folder and not the data folder, so a wrong disc is found
    // while the user's files are still in place.
    EXPECT_EQ(s_checked, d.file(".unpacking"));
    EXPECT_FALSE(s_program_in_place);
    EXPECT_EQ(read_file(d.file("A.BIN")), "the user's own");
    // tr turns the line ends of ls into spaces, which is why the expected text ends with one. The
    // user's file and the image are all that may be left.
    EXPECT_TRUE(
        run_tool("test \"$(ls -A '" + d.path() + "' | tr '\\n' ' ')\" = 'A.BIN disc.iso '"));

    testing::internal::CaptureStderr();
    EXPECT_EQ(dc_image_unpack(d.path().c_str(), nullptr, has_all, &missing), nullptr);
    testing::internal::GetCapturedStderr();
    // missing still held the name from the refused run, so a null here shows that a successful run
    // clears it.
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(compare_tree(d.path(), sample_tree()), "");
}

TEST(DiscImage, AMoveStoppedPartWayIsFinishedAtTheNextStart)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty());
    const int files = static_cast<int>(sample_tree().size());
    // With six files the move stops after 0, 1, 3 and 5 renames: before the first, just after it,
    // half way, and with one file left.
    for (int renames : {0, 1, files / 2, files - 1}) {
        SCOPED_TRACE(renames);
        TempDir d;
        write_file(d.file("disc.iso"), iso);
        write_file(d.file("A.BIN"), "the old one");
        // The stop count is global and outlives the call, so it is set back to -1 right after the
        // unpacking; otherwise it would still apply to dc_image_finish.
        dc_image_stop_after(renames);
        EXPECT_EQ(unpack(d.path()), "the move was stopped");
        dc_image_stop_after(-1);
        // What a kill at that point leaves: the unpacking marked whole, part of it moved.
        ASSERT_TRUE(exists(d.file(".unpacking/.whole")));
        testing::internal::CaptureStderr();
        // dc_image_finish goes by the marker .whole: the unpacking is known to be complete, so the
        // remaining files are moved without reading the image again.
        EXPECT_EQ(dc_image_finish(d.path().c_str()), nullptr);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(compare_tree(d.path(), sample_tree()), "");
        EXPECT_FALSE(exists(d.file(".unpacking")));
        DiscTree after = sample_tree();
        after["disc.iso"] = iso;
        after["SUB/"] = after["SUB/DEEP/"] = "";
        EXPECT_EQ(listing(d.path()), after);
    }
    // A move stopped by a failure says which file and why, and is finished once the cause
    // is gone.
    TempDir d;
    write_file(d.file("disc.iso"), iso);
    dc_image_stop_after(1);
    EXPECT_EQ(unpack(d.path()), "the move was stopped");
    dc_image_stop_after(-1);
    // This mkdir succeeds only because the one file moved so far was not A.BIN, so the folder now
    // blocks a move that is still to come.
    ASSERT_EQ(mkdir(d.file("A.BIN").c_str(), 0777), 0);
    testing::internal::CaptureStderr();
    const char* why = dc_image_finish(d.path().c_str());
    testing::internal::GetCapturedStderr();
    // The same clash ends in "nothing was moved" when the unpacking finds it beforehand. Here a
    // file has been moved already, so that part is left off.
    EXPECT_STREQ(why ? why : "", "A.BIN in the data folder is a folder where the disc has a file");
    ASSERT_EQ(rmdir(d.file("A.BIN").c_str()), 0);
    testing::internal::CaptureStderr();
    // The failed attempt must have kept .unpacking and its marker, or there would be nothing left
    // for this second call to finish.
    EXPECT_EQ(dc_image_finish(d.path().c_str()), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(compare_tree(d.path(), sample_tree()), "");

    // An unpacking killed before it was whole is thrown away, the folder left as it was.
    TempDir k;
    write_file(k.file("1ST_READ.BIN"), "the old program");
    // There is no .whole marker in this folder, so its contents may be half written. Throwing it
    // away is the normal course and not an error, hence the null reason.
    ASSERT_EQ(mkdir(k.file(".unpacking").c_str(), 0777), 0);
    write_file(k.file(".unpacking/1ST_READ.BIN"), "half of a new one");
    EXPECT_EQ(dc_image_finish(k.path().c_str()), nullptr);
    EXPECT_FALSE(exists(k.file(".unpacking")));
    EXPECT_EQ(read_file(k.file("1ST_READ.BIN")), "the old program");
}

// Checks the order that makes an interrupted move recoverable: the unpacked files and folders
// reach the disk first, then the marker that vouches for them, then the data folder's own entries.
TEST(DiscImage, EveryFileAndFolderIsOnTheDiskBeforeItCounts)
{
    const std::string& iso = sample_iso();
    ASSERT_FALSE(iso.empty());
    TempDir d;
    write_file(d.file("disc.iso"), iso);
    char real[4096];
    // Synced paths are compared as plain strings, so the temporary folder's path is resolved first
    // in case part of it is a link.
    ASSERT_NE(realpath(d.path().c_str(), real), nullptr);
    const std::string data = real, stage = data + "/.unpacking";
    g_synced.clear();
    EXPECT_EQ(unpack(d.path()), "");
    // Gives the position of a path's first sync, or -1 if it had none. As -1 is also less than the
    // marker's position, each "before the marker" check needs the test for 0 or more beside it.
    auto when = [&](const std::string& path) {
        for (size_t i = 0; i < g_synced.size(); ++i)
            if (g_synced[i].path == path) return static_cast<long>(i);
        return -1L;
    };
    const long marker = when(stage + "/.whole");
    ASSERT_GE(marker, 0);
    // Each file whole, and each folder of the unpacking, before the marker.
    for (const auto& [path, bytes] : sample_tree()) {
        SCOPED_TRACE(path);
        const long at = when(stage + "/" + path);
        ASSERT_GE(at, 0);
        EXPECT_LT(at, marker);
        // The size seen at the sync must be the full one; a sync made before the last write would
        // leave part of the file unprotected.
        EXPECT_EQ(g_synced[static_cast<size_t>(at)].size, static_cast<long long>(bytes.size()));
    }
    for (const char* f : {"", "/SUB", "/SUB/DEEP"}) {
        SCOPED_TRACE(f);
        EXPECT_GE(when(stage + f), 0);
        EXPECT_LT(when(stage + f), marker);
        // The folders the files were moved into, after the marker.
        EXPECT_GT(when(data + f), marker);
    }

    // A sync that fails stops the unpacking before anything moves, and names the file.
    TempDir e;
    write_file(e.file("disc.iso"), iso);
    // The flag is global, so it is cleared right after the call. The program is the file named
    // because it is written first and so meets the failing sync first.
    g_fail_sync = true;
    EXPECT_EQ(unpack(e.path()), "1ST_READ.BIN could not be written: Input/output error");
    g_fail_sync = false;
    EXPECT_TRUE(nothing_but_the_image(e.path()));
}

TEST(DiscImage, AnImageNamingTheUnpackingsOwnFolderIsRefused)
{
    TempDir work, d;
    std::string iso = make_iso({{"1ST_READ.BIN", "p"}, {"XUNPACKI.NGX", "x"}}, work.path());
    ASSERT_FALSE(iso.empty()) << "xorriso failed; see /tmp/zelt-disc-tools.log";
    const size_t at = iso_record(iso, iso_root_sector(iso), "XUNPACKI.NGX");
    ASSERT_NE(at, 0u);
    // The new name, version included, is 12 bytes, so it goes over the first 12 of the old one and
    // the name length is set to match. It is in capitals while the program's folder is
    // ".unpacking", so the refusal has to ignore case.
    iso.replace(at + 33, 12, ".UNPACKING;1");
    iso[at + 32] = 12;
    write_file(d.file("disc.iso"), iso);
    EXPECT_EQ(unpack(d.path()), "the image is damaged: it holds a name this program keeps for "
                                "its own use (.unpacking)");
    EXPECT_TRUE(nothing_but_the_image(d.path()));
}
