// The zip reader on archives made by the real zip tool, and on archives broken by hand.
#include "tests/support/test_util.h"
#include "vazir/vazir_zip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Reads four bytes, lowest first. The top byte is widened to u32 before its shift, since a byte of
// 0x80 or more moved up 24 bits would not fit an int. There is no bounds check, and 16-bit fields
// are read through this too and masked, so at + 3 must lie inside the string even for those.
u32 get32(const std::string& s, size_t at)
{
    return static_cast<u8>(s[at]) | static_cast<u8>(s[at + 1]) << 8 |
           static_cast<u8>(s[at + 2]) << 16 | static_cast<u32>(static_cast<u8>(s[at + 3])) << 24;
}

// Writes the low 16 bits of v, lowest byte first, and drops the rest; set32 builds on this with
// two halves.
void set16(std::string& s, size_t at, u32 v)
{
    s[at] = static_cast<char>(v);
    s[at + 1] = static_cast<char>(v >> 8);
}

void set32(std::string& s, size_t at, u32 v)
{
    set16(s, at, v & 0xFFFF);
    set16(s, at + 2, v >> 16);
}

// The i * 7 part repeats every 256 bytes, so i >> 9 is mixed in to make later blocks differ: with
// salt 1, byte 0 is 1 but byte 512 is (3584 + 1) ^ 1 = 3584, whose low byte is 0. A block unpacked
// to the wrong place therefore shows up in a comparison.
std::string pattern(size_t n, int salt)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + salt) ^ (i >> 9));
    return s;
}

// Tests that break an archive go through make, load, an edit of bytes at offsets from end_at,
// central or entry, then save under a new name, which leaves the good archive on disk for another
// load.
struct Zip : ::testing::Test {
    TempDir dir;
    std::string a = pattern(70000, 1), b = pattern(5000, 2);

    void SetUp() override
    {
        ASSERT_EQ(system(("mkdir -p " + dir.file("Set/Sub")).c_str()), 0);
        write_file(dir.file("Set/Sub/ALPHA.Bin"), a);
        write_file(dir.file("Set/beta.bin"), b);
        // Lies outside Set, so archives made with "-r Set" do not hold it.
        write_file(dir.file("zeros.bin"), std::string(20000, '\0'));
    }
    // Runs zip in the folder; extra holds its options and files.
    std::string make(const std::string& name, const std::string& extra)
    {
        // Running inside the folder keeps the stored names relative, such as Set/beta.bin.
        std::string cmd = "cd " + dir.path() + " && zip -q " + name + " " + extra;
        EXPECT_EQ(system(cmd.c_str()), 0) << cmd;
        return dir.file(name);
    }
    // The archive's bytes and the offsets of its end record and directory.
    std::string bytes;
    // Valid only after load, and not updated when an edit changes the length of bytes.
    size_t end_at = 0, dir_at = 0;
    void load(const std::string& path)
    {
        bytes = read_file(path);
        // An end record without a comment is 22 bytes long and closes the file, so this holds only
        // for archives that carry no comment. The directory's offset is at byte 16 of the record.
        end_at = bytes.size() - 22;
        dir_at = get32(bytes, end_at + 16);
    }
    // The central header of the n-th entry.
    size_t central(int n)
    {
        // Headers vary in length, so the n-th is reached by stepping over those before it: 46
        // fixed bytes plus the name, extra field and comment, whose 16-bit lengths are at 28, 30
        // and 32. With n equal to the entry count the result is the directory's end.
        size_t at = dir_at;
        while (n--)
            at += 46 + (get32(bytes, at + 28) & 0xFFFF) + (get32(bytes, at + 30) & 0xFFFF) +
                  (get32(bytes, at + 32) & 0xFFFF);
        return at;
    }
    // The central header of the entry whose name ends in suffix.
    size_t entry(const char* suffix)
    {
        for (int n = 0;; ++n) {
            size_t at = central(n);
            // No whole header fits before the end record, so the entries are used up. The 0 means
            // not found; callers check the size at offset 24 before they rely on the result.
            if (at + 46 > end_at) return 0;
            std::string name = bytes.substr(at + 46, get32(bytes, at + 28) & 0xFFFF);
            if (name.size() >= strlen(suffix) && name.ends_with(suffix)) return at;
        }
    }
    std::string save(const std::string& name)
    {
        write_file(dir.file(name), bytes);
        return dir.file(name);
    }
    static std::string read(VazirZip* z, const char* name, size_t size)
    {
        // The buffer is exactly size bytes, so a reader that writes more would overrun it.
        std::string out(size, '\0');
        return vazir_zip_read(z, name, out.data(), static_cast<u32>(size), nullptr) ? out
                                                                                    : "<fail>";
    }
};
} // namespace

TEST_F(Zip, FindsEntriesByLowerCaseNameWhateverTheirFolder)
{
    // -0 stores the files and -6 deflates them, so both ways of reading give the same answers.
    for (const char* level : {"-0", "-6"}) {
        std::string path = make(std::string("t") + level + ".zip", std::string(level) + " -r Set");
        VazirZip* z = vazir_zip_open(path.c_str());
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(vazir_zip_has(z, "alpha.bin", 70000), 1);
        EXPECT_EQ(vazir_zip_has(z, "beta.bin", 5000), 1);
        EXPECT_EQ(vazir_zip_has(z, "ALPHA.BIN", 70000), 0); // wanted names are lower case
        EXPECT_EQ(vazir_zip_has(z, "sub/alpha.bin", 70000), 0);
        // The whole last part of the path has to match, not just its tail.
        EXPECT_EQ(vazir_zip_has(z, "lpha.bin", 70000), 0);
        EXPECT_TRUE(read(z, "alpha.bin", 70000) == a) << level;
        EXPECT_TRUE(read(z, "beta.bin", 5000) == b) << level;
        vazir_zip_close(z);
    }
    // Closing null must be harmless; the table of broken archives below depends on it.
    vazir_zip_close(nullptr);
}

TEST_F(Zip, ProgressIsCalledEveryQuarterMebibyte)
{
    // 0x90000 is two and a quarter steps of 0x40000, so two calls are expected and none for the
    // last 0x10000 bytes.
    std::string big = pattern(0x90000, 3);
    write_file(dir.file("big.bin"), big);
    std::string path = make("p.zip", "big.bin");
    VazirZip* z = vazir_zip_open(path.c_str());
    ASSERT_NE(z, nullptr);
    // Static, so that the callback can reach it without a capture.
    static std::vector<u32> s_calls;
    s_calls.clear();
    std::string out(big.size(), '\0');
    ASSERT_EQ(vazir_zip_read(z, "big.bin", out.data(), static_cast<u32>(out.size()),
                             [](u32 at) { s_calls.push_back(at); }),
              1);
    EXPECT_TRUE(out == big);
    EXPECT_EQ(s_calls, (std::vector<u32>{0x40000, 0x80000}));
    vazir_zip_close(z);
}

TEST_F(Zip, ALongTrailingCommentIsStillFound)
{
    load(make("c.zip", "-r Set"));
    // 0xFFFF is the longest comment the 16-bit length field can give, which puts the end record 22
    // + 65535 bytes before the end of the file. The filler is the first letter of the record's
    // signature, so a backward search meets a possible start at every byte.
    set16(bytes, end_at + 20, 0xFFFF);
    bytes += std::string(0xFFFF, 'P');
    VazirZip* z = vazir_zip_open(save("c2.zip").c_str());
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(read(z, "beta.bin", 5000) == b);
    vazir_zip_close(z);
}

TEST_F(Zip, EntriesThatCannotBeExtractedAreRefused)
{
    std::string path = make("s.zip", "-0 -r Set");
    VazirZip* z = vazir_zip_open(path.c_str());
    ASSERT_NE(z, nullptr);
    // Right name, other size.
    EXPECT_EQ(vazir_zip_has(z, "beta.bin", 4999), 0);
    EXPECT_EQ(read(z, "beta.bin", 4999), "<fail>");
    EXPECT_STREQ(vazir_zip_error(), "its beta.bin is not 4999 bytes long");
    EXPECT_EQ(read(z, "gamma.bin", 5000), "<fail>");
    EXPECT_STREQ(vazir_zip_error(), "it holds no gamma.bin");
    EXPECT_TRUE(read(z, "beta.bin", 5000) == b);
    // A successful read clears the error left by the failed ones before it.
    EXPECT_EQ(vazir_zip_error(), nullptr);
    vazir_zip_close(z);

    // Method 12.
    z = vazir_zip_open(make("bz.zip", "-Z bzip2 zeros.bin").c_str());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vazir_zip_has(z, "zeros.bin", 20000), 0);
    EXPECT_EQ(read(z, "zeros.bin", 20000), "<fail>");
    EXPECT_STREQ(vazir_zip_error(),
                 "its zeros.bin is packed with method 12, which is not supported");
    vazir_zip_close(z);

    // A stored entry whose compressed size is not its length.
    load(path);
    size_t c = entry("beta.bin");
    ASSERT_EQ(get32(bytes, c + 24), 5000u);
    // Stored data is not packed, so its two sizes must be equal; here they are 4999 and 5000.
    set32(bytes, c + 20, 4999);
    z = vazir_zip_open(save("s2.zip").c_str());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(read(z, "beta.bin", 5000), "<fail>");
    EXPECT_STREQ(vazir_zip_error(), "its beta.bin is stored with another size");
    vazir_zip_close(z);

    // A CRC that does not match.
    load(path);
    // Flipping one bit guarantees a mismatch while the data stays intact. Only the central header
    // is changed, so the check has to use the CRC from there.
    set32(bytes, entry("beta.bin") + 16, get32(bytes, entry("beta.bin") + 16) ^ 1);
    z = vazir_zip_open(save("s3.zip").c_str());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(read(z, "beta.bin", 5000), "<fail>");
    EXPECT_STREQ(vazir_zip_error(), "its beta.bin fails its CRC check (the zip is damaged)");
    vazir_zip_close(z);
}

TEST_F(Zip, ADeflateStreamLongerThanItsEntryFails)
{
    load(make("d.zip", "-6 -r Set"));
    size_t c = entry("beta.bin");
    ASSERT_EQ(get32(bytes, c + 24), 5000u);
    // The stream still unpacks to 5000 bytes while the directory promises 4999. The lookup
    // compares only the recorded size and succeeds; the read has to fail instead of writing byte
    // 5000 past the buffer.
    set32(bytes, c + 24, 4999);
    VazirZip* z = vazir_zip_open(save("d2.zip").c_str());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vazir_zip_has(z, "beta.bin", 4999), 1);
    EXPECT_EQ(read(z, "beta.bin", 4999), "<fail>");
    EXPECT_STREQ(vazir_zip_error(), "its beta.bin cannot be unpacked (its data is damaged)");
    vazir_zip_close(z);
}

TEST_F(Zip, BadArchivesAreRefusedWithoutReadingOutside)
{
    std::string good = make("g.zip", "-6 -r Set");
    struct Case {
        const char* name;
        // Gets the fixture as an argument because a plain function pointer cannot carry a capture.
        void (*edit)(Zip&);
        bool opens;         // refused only when an entry is read
        const char* reason; // vazir_zip_error() afterwards
    };
    const Case cases[] = {
        {"zip64 entry count",
         [](Zip& t) {
             // Offset 10 holds the total entry count and offset 8 the count on this disk; 0xFFFF
             // there says that the real value is in a zip64 record.
             set16(t.bytes, t.end_at + 10, 0xFFFF);
             set16(t.bytes, t.end_at + 8, 0xFFFF);
         },
         false, "it is a zip64 archive, which is not supported"},
        {"zip64 directory offset", [](Zip& t) { set32(t.bytes, t.end_at + 16, 0xFFFFFFFF); }, false,
         "it is a zip64 archive, which is not supported"},
        {"zip64 entry size", [](Zip& t) { set32(t.bytes, t.central(0) + 20, 0xFFFFFFFF); }, false,
         "it is a zip64 archive, which is not supported"},
        {"several disks", [](Zip& t) { set16(t.bytes, t.end_at + 4, 1); }, false,
         "it is split over several disks, which is not supported"},
        {"count beyond the directory",
         [](Zip& t) {
             // 900 headers need at least 900 * 46 = 41400 bytes, far more than this small
             // directory has.
             set16(t.bytes, t.end_at + 8, 900);
             set16(t.bytes, t.end_at + 10, 900);
         },
         false, "its entry count does not fit its central directory"},
        {"directory outside the file", [](Zip& t) { set32(t.bytes, t.end_at + 12, 0x7FFFFFFF); },
         false, "its central directory lies outside the file"},
        {"directory past its end record",
         [](Zip& t) { set32(t.bytes, t.end_at + 16, static_cast<u32>(t.end_at)); }, false,
         "its central directory lies outside the file"},
        {"name past the directory",
         [](Zip& t) { set16(t.bytes, t.entry("beta.bin") + 28, 0xFFFF); }, false,
         "a name in its central directory runs past its end"},
        {"local header outside the file",
         [](Zip& t) { set32(t.bytes, t.entry("beta.bin") + 42, 0x7FFFFFF0); }, false,
         "an entry's header lies outside the file"},
        {"compressed size larger than the file",
         [](Zip& t) { set32(t.bytes, t.entry("beta.bin") + 20, 0x7FFFFFF0); }, false,
         "an entry's compressed size is larger than the file"},
        {"damaged directory", [](Zip& t) { t.bytes[t.central(0)] = 'X'; }, false,
         "its central directory is damaged"},
        {"no end record", [](Zip& t) { t.bytes[t.end_at] = 'X'; }, false,
         "it is not a zip (no end of central directory)"},
        {"too short", [](Zip& t) { t.bytes = t.bytes.substr(t.end_at + 1); }, false,
         "it is too short to be a zip"},
        {"local header damaged",
         [](Zip& t) { t.bytes[get32(t.bytes, t.entry("beta.bin") + 42)] = 'X'; }, true,
         "its entry beta.bin has no local header"},
        {"data past the end",
         [](Zip& t) {
             // Ten bytes less than the file passes the check for a size larger than the file at
             // opening. The data starts after a local header of 30 bytes and the 12-byte name, so
             // it would end at least 32 bytes past the end, which is noticed only on reading.
             set32(t.bytes, t.entry("beta.bin") + 20, static_cast<u32>(t.bytes.size() - 10));
         },
         true, "the data of beta.bin runs past its end"},
    };
    for (const Case& c : cases) {
        // Each case starts from the intact archive, so edits do not add up.
        load(good);
        ASSERT_EQ(get32(bytes, entry("beta.bin") + 24), 5000u);
        c.edit(*this);
        VazirZip* z = vazir_zip_open(save("bad.zip").c_str());
        EXPECT_EQ(z != nullptr, c.opens) << c.name;
        if (z) {
            EXPECT_EQ(read(z, "beta.bin", 5000), "<fail>") << c.name;
        }
        // The reason comes from the open or, where that succeeded, from the read; z may be null at
        // the close.
        EXPECT_STREQ(vazir_zip_error(), c.reason) << c.name;
        vazir_zip_close(z);
    }
}
