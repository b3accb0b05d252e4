// Disc images. The image is found by its suffix; a track reader gives 2048-byte sectors of
// the data track by absolute sector number (the track starts at sector 45000); the ISO 9660
// file system on it is walked and every file written into a folder of its own beside the
// data, whose files are moved into place only when all of them came out whole: a damaged
// image leaves the data folder as it was.
// Images come from the user and are untrusted: every size and offset is checked, a record
// that cannot be parsed is damage, paths stay inside the folder, the walk reads each folder's
// sectors once and caps its records, files may neither share sectors nor run past the image,
// and the total written is bounded by the image's own size.
#include "dc/dc_image.h"
#include "dc/dc_gd.h"
#include "dc/dc_gd_find.h"
#include "platform/file.h"
#include "platform/log.h"

#include <libchdr/chd.h>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {
constexpr u32 TRACK3 = 45000;
constexpr u32 SECTOR = 2048;
constexpr u32 RAW_SECTOR = 2352;
constexpr u32 CHD_FRAME = 2448;
constexpr u32 RUN = 128; // sectors per read
constexpr u32 PREGAP = 150;
constexpr u32 DIR_MAX = 8u << 20;
constexpr int DEPTH_MAX = 9;
constexpr size_t PATH_MAX_LEN = 254;
constexpr size_t RECORDS_MAX = 65536; // files and folders; a disc holds a few thousand

const char* const SUFFIXES[] = {".chd", ".gdi", ".cue", ".iso", "(track 3).bin", "track03.bin"};

const char* const NO_VOLUME = "no ISO 9660 track 3 found in the image (is it the Dreamcast disc?)";
const char* const NO_CHD_TRACK = "no ISO 9660 track 3 in the CHD (is it the Dreamcast disc?)";
const char* const BAD_FS = "the image's file system could not be read";
const char* const PLAIN_ISO =
    "its file system begins at sector 0, as in an ISO image made of the disc's files: the image "
    "wanted is of the disc's data track, whose first sector is 45000 (a .gdi or .cue with its "
    "track files, a .chd of the disc, or track 3 alone as .iso or .bin)";
const char* const OVERLAP = "two of the image's folders share sectors (the image is damaged)";
const char* const TOO_BIG = "the image's folders take more room than the image has";
const char* const TOO_MANY = "the image's file system holds more than 65536 names";
// The folder, beside the disc's files, that an unpacking writes into.
const char* const STAGE = ".unpacking";

struct State {
    char found[1024];
    char reason[301];
};
State s_state;

// ---- track readers ----

class Reader {
  public:
    virtual ~Reader() = default;
    // count (at most RUN) sectors from an absolute sector number, 2048 bytes each.
    virtual bool read(u32 sector, u32 count, u8* out) = 0;
    // Sectors of the track from sector 45000 on, as far as the image holds them.
    virtual u64 sectors() const = 0;
    bool volume_ok()
    {
        u8 s[SECTOR];
        return read(TRACK3 + 16, 1, s) && s[0] == 1 && memcmp(s + 1, "CD001", 5) == 0;
    }
};

struct FileClose {
    void operator()(FILE* f) const { fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileClose>;

class FileReader : public Reader {
  public:
    FileReader(FilePtr f, u64 file_size, u32 sector_size)
        : m_file(std::move(f)), m_file_size(file_size), m_size(sector_size),
          m_data(sector_size == RAW_SECTOR ? 16 : 0), m_raw(RUN * RAW_SECTOR)
    {
    }
    void set_base(u64 base) { m_base = base; }
    bool read(u32 sector, u32 count, u8* out) override
    {
        if (sector < TRACK3 || count > RUN) return false;
        u64 at = m_base + static_cast<u64>(sector - TRACK3) * m_size;
        u64 bytes = static_cast<u64>(count) * m_size;
        if (at > m_file_size || bytes > m_file_size - at) return false;
        if (fseeko(m_file.get(), static_cast<off_t>(at), SEEK_SET) != 0) return false;
        if (m_size == SECTOR) return fread(out, 1, bytes, m_file.get()) == bytes;
        if (fread(m_raw.data(), 1, bytes, m_file.get()) != bytes) return false;
        for (u32 i = 0; i < count; ++i)
            memcpy(out + i * SECTOR, m_raw.data() + i * RAW_SECTOR + m_data, SECTOR);
        return true;
    }
    u64 sectors() const override
    {
        return m_base < m_file_size ? (m_file_size - m_base) / m_size : 0;
    }

  private:
    FilePtr m_file;
    u64 m_file_size;
    u64 m_base = 0;
    u32 m_size;
    u32 m_data;
    std::vector<u8> m_raw;
};

class ChdReader : public Reader {
  public:
    explicit ChdReader(chd_file* chd) : m_chd(chd) {}
    ~ChdReader() override { chd_close(m_chd); }
    const char* setup();
    bool read(u32 sector, u32 count, u8* out) override
    {
        if (sector < TRACK3) return false;
        for (u32 i = 0; i < count; ++i) {
            u64 frame = static_cast<u64>(sector - TRACK3) + i + m_track_frame;
            u64 hunk = frame / m_per_hunk;
            if (hunk >= m_hunks) return false;
            if (static_cast<s64>(hunk) != m_cached) {
                if (chd_read(m_chd, static_cast<u32>(hunk), m_hunk.data()) != CHDERR_NONE) {
                    m_cached = -1;
                    return false;
                }
                m_cached = static_cast<s64>(hunk);
            }
            memcpy(out + i * SECTOR, m_hunk.data() + (frame % m_per_hunk) * CHD_FRAME + m_data,
                   SECTOR);
        }
        return true;
    }
    u64 sectors() const override
    {
        u64 frames = m_hunks * m_per_hunk;
        return frames > m_track_frame ? frames - m_track_frame : 0;
    }

  private:
    chd_file* m_chd;
    u64 m_per_hunk = 1;
    u64 m_hunks = 0;
    s64 m_cached = -1;
    u64 m_track_frame = 0;
    u32 m_data = 0;
    std::vector<u8> m_hunk;
};

const char* ChdReader::setup()
{
    const chd_header* h = chd_get_header(m_chd);
    if (!h || h->unitbytes != CHD_FRAME || h->hunkbytes < CHD_FRAME)
        return "the CHD is not of a CD or GD-ROM";
    m_per_hunk = h->hunkbytes / CHD_FRAME;
    m_hunks = h->totalhunks;
    m_hunk.assign(h->hunkbytes, 0);
    u64 frames = 0;
    for (u32 i = 0; i < 99; ++i) {
        char meta[256] = {};
        u32 len = 0;
        int track = 0, count = 0, pad = 0, pregap = 0, postgap = 0, fields;
        char type[32] = {}, sub[32] = {}, pgtype[32] = {}, pgsub[32] = {};
        if (chd_get_metadata(m_chd, GDROM_TRACK_METADATA_TAG, i, meta, sizeof meta - 1, &len,
                             nullptr, nullptr) == CHDERR_NONE) {
            fields = sscanf(meta,
                            "TRACK:%d TYPE:%31s SUBTYPE:%31s FRAMES:%d PAD:%d PREGAP:%d "
                            "PGTYPE:%31s PGSUB:%31s POSTGAP:%d",
                            &track, type, sub, &count, &pad, &pregap, pgtype, pgsub, &postgap);
        } else if (chd_get_metadata(m_chd, CDROM_TRACK_METADATA2_TAG, i, meta, sizeof meta - 1,
                                    &len, nullptr, nullptr) == CHDERR_NONE) {
            fields = sscanf(meta,
                            "TRACK:%d TYPE:%31s SUBTYPE:%31s FRAMES:%d PREGAP:%d PGTYPE:%31s "
                            "PGSUB:%31s POSTGAP:%d",
                            &track, type, sub, &count, &pregap, pgtype, pgsub, &postgap);
        } else {
            break;
        }
        if (fields < 4 || count < 0) break;
        if (track != 3) {
            if (track < 3) frames += (static_cast<u64>(count) + 3) / 4 * 4;
            continue;
        }
        if (strncmp(type, "MODE1", 5) != 0) return "track 3 of the CHD is not a data track";
        m_data = strstr(type, "RAW") ? 16 : 0;
        const u64 tries[] = {frames, frames + PREGAP,
                             frames + static_cast<u64>(pregap > 0 ? pregap : 0)};
        for (u64 t : tries) {
            m_track_frame = t;
            m_cached = -1;
            if (volume_ok()) return nullptr;
        }
        break;
    }
    return NO_CHD_TRACK;
}

// ---- sheets ----

// The whitespace-separated fields of one line; a field may be in double quotes, and only
// its first 1099 characters count.
std::vector<std::string> fields_of(const std::string& line)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string f;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) end = line.size();
            f = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !isspace(static_cast<unsigned char>(line[end]))) ++end;
            f = line.substr(i, end - i);
            i = end;
        }
        if (f.size() > 1099) f.resize(1099);
        out.push_back(f);
    }
    return out;
}

std::vector<std::string> lines_of(const char* text, size_t size)
{
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

bool whole_number(const std::string& s, u64* out)
{
    if (s.empty() || s.size() > 18) return false;
    u64 v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<u64>(c - '0');
    }
    *out = v;
    return true;
}

// The reason, formatted into the module's reason text.
__attribute__((format(printf, 1, 2))) const char* fail(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    vsnprintf(s_state.reason, sizeof s_state.reason, fmt, args);
    va_end(args);
    return s_state.reason;
}

// ---- the file system ----

u32 le32(const u8* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<u32>(p[3]) << 24;
}

// Walks the folders depth first. A hostile image can make folders overlap, point back at
// each other or hold hundreds of thousands of records: every folder's sectors are read once,
// no two folders may share a sector, all folders together fit in the image, and the records
// are capped, so that a bad image is refused in bounded time and memory.
class Walker {
  public:
    Walker(Reader& r, std::vector<DcFileEntry>& files)
        : m_reader(r), m_files(files), m_room(r.sectors())
    {
    }
    // Null, or the reason the file system is refused.
    const char* walk(u32 first, u32 size, const std::string& path, int depth);

  private:
    struct Record {
        std::string path;
        u32 sector;
        u32 size;
        bool folder;
    };
    const char* claim(u32 first, u32 count);
    const char* records(u32 first, u32 size, const std::string& path, std::vector<Record>* out);

    Reader& m_reader;
    std::vector<DcFileEntry>& m_files;
    std::map<u32, u64> m_folders;       // first sector -> end sector of every folder read
    std::map<u32, std::string> m_names; // first sector -> path of every folder read
    u64 m_room;                         // sectors the image holds
    u64 m_folder_sectors = 0;
    size_t m_records = 0;
};

// A disc file or folder name that can be written inside the folder.
bool name_ok(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// Takes the sectors of a folder about to be read.
const char* Walker::claim(u32 first, u32 count)
{
    u64 end = static_cast<u64>(first) + count;
    auto next = m_folders.lower_bound(first);
    if (next != m_folders.end() && next->first < end) return OVERLAP;
    if (next != m_folders.begin() && std::prev(next)->second > first) return OVERLAP;
    if (m_folder_sectors + count > m_room) return TOO_BIG;
    m_folders.emplace(first, end);
    m_folder_sectors += count;
    return nullptr;
}

// The records of one folder, read whole and let go before its subfolders are read.
const char* Walker::records(u32 first, u32 size, const std::string& path, std::vector<Record>* out)
{
    u32 count = (size + SECTOR - 1) / SECTOR;
    std::vector<u8> dir(static_cast<size_t>(count) * SECTOR);
    for (u32 done = 0; done < count; done += RUN) {
        u32 n = std::min(RUN, count - done);
        if (!m_reader.read(first + done, n, dir.data() + done * SECTOR))
            return fail("the image is damaged: %s cannot be read (sector %u)",
                        path.empty() ? "the root folder" : path.c_str(), first + done);
    }
    u32 at = 0;
    while (at < size) {
        u32 len = dir[at];
        if (len == 0) {
            at = (at / SECTOR + 1) * SECTOR;
            continue;
        }
        const u8* rec = dir.data() + at;
        if (len < 34 || at + len > size || rec[32] == 0 || 33u + rec[32] > len) {
            if (path.empty())
                return fail("the image is damaged: a record of the root folder "
                            "cannot be read");
            return fail("the image is damaged: a record of the folder %s cannot be read",
                        path.c_str());
        }
        u32 name_len = rec[32];
        at += len;
        if (name_len == 1 && (rec[33] == 0 || rec[33] == 1)) continue;
        if (++m_records > RECORDS_MAX) return TOO_MANY;
        std::string name(reinterpret_cast<const char*>(rec + 33), name_len);
        if (size_t semi = name.find(';'); semi != std::string::npos) name.resize(semi);
        const char* here = path.empty() ? "the root folder" : path.c_str();
        if (!name_ok(name))
            return fail("the image is damaged: %s holds a name that cannot be a file's", here);
        if (path.empty() && strcasecmp(name.c_str(), STAGE) == 0)
            return fail("the image is damaged: it holds a name this program keeps for its own "
                        "use (%s)",
                        STAGE);
        std::string child = path.empty() ? name : path + "/" + name;
        if (child.size() > PATH_MAX_LEN)
            return fail("the image is damaged: %s holds a name past %zu characters", here,
                        PATH_MAX_LEN);
        out->push_back({std::move(child), le32(rec + 2), le32(rec + 10), (rec[25] & 2) != 0});
    }
    return nullptr;
}

const char* Walker::walk(u32 first, u32 size, const std::string& path, int depth)
{
    const char* name = path.empty() ? "the root folder" : path.c_str();
    if (depth >= DEPTH_MAX)
        return fail("the image is damaged: %s lies more than %d folders deep", name, DEPTH_MAX);
    if (size < 1 || size > DIR_MAX || first < TRACK3)
        return fail("the image is damaged: the record of %s%s cannot be read (sector %u, %u "
                    "bytes)",
                    path.empty() ? "" : "the folder ", name, first, size);
    // A folder that points back at itself or another folder would make the tree loop, or
    // hide the record it replaced.
    if (auto seen = m_names.find(first); seen != m_names.end())
        return fail("the image is damaged: the folder %s is %s again, and the tree would loop",
                    name, seen->second.empty() ? "the root folder" : seen->second.c_str());
    u32 count = (size + SECTOR - 1) / SECTOR;
    if (first > 0xFFFFFFFFu - count)
        return fail("the image is damaged: %s runs past the image's end", name);
    if (const char* why = claim(first, count)) return why;
    m_names.emplace(first, path);
    std::vector<Record> found;
    if (const char* why = records(first, size, path, &found)) return why;
    for (Record& r : found) {
        if (r.folder) {
            if (const char* why = walk(r.sector, r.size, r.path, depth + 1)) return why;
        } else {
            m_files.push_back({std::move(r.path), r.sector, r.size});
        }
    }
    return nullptr;
}

// Every file's sectors lie inside the image and belong to it alone. Two names of exactly the
// same sectors are one file listed twice, which takes nothing from a neighbour; empty files
// have no sectors.
const char* check_extents(const std::vector<DcFileEntry>& files, u64 sectors)
{
    struct Extent {
        u64 first, end;
        const DcFileEntry* file;
    };
    std::vector<Extent> extents;
    for (const DcFileEntry& f : files) {
        if (f.size == 0) continue;
        u64 end = static_cast<u64>(f.sector) + (static_cast<u64>(f.size) + SECTOR - 1) / SECTOR;
        if (f.sector >= TRACK3 && end > TRACK3 + sectors)
            return fail("the image is damaged: %s runs past the image's end", f.path.c_str());
        extents.push_back({f.sector, end, &f});
    }
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) {
        return a.first != b.first ? a.first < b.first : a.end < b.end;
    });
    const Extent* reach = nullptr; // the extent that reaches furthest so far
    for (const Extent& e : extents) {
        if (reach && e.first < reach->end && (e.first != reach->first || e.end != reach->end))
            return fail("the image is damaged: %s and %s share sectors", reach->file->path.c_str(),
                        e.file->path.c_str());
        if (!reach || e.end > reach->end) reach = &e;
    }
    return nullptr;
}

const char* list_files(Reader& r, std::vector<DcFileEntry>* files)
{
    u8 pvd[SECTOR];
    if (!r.read(TRACK3 + 16, 1, pvd))
        return "the image is damaged: its volume descriptor cannot be read";
    const u8* root = pvd + 156;
    // A file system made for sector 0 (an ISO of the files) has its root below the track.
    if (le32(root + 2) < TRACK3) return PLAIN_ISO;
    Walker w(r, *files);
    if (const char* why = w.walk(le32(root + 2), le32(root + 10), "", 0)) return why;
    if (const char* why = check_extents(*files, r.sectors())) return why;
    // The files cannot hold more than the image does.
    u64 total = 0;
    for (const DcFileEntry& f : *files) total += f.size;
    if (total > r.sectors() * SECTOR) return BAD_FS;
    return nullptr;
}

class MemoryReader : public Reader {
  public:
    MemoryReader(const u8* data, size_t size) : m_data(data), m_size(size) {}
    bool read(u32 sector, u32 count, u8* out) override
    {
        if (sector < TRACK3 || count > RUN) return false;
        u64 at = static_cast<u64>(sector - TRACK3) * SECTOR, bytes = count * SECTOR;
        if (at > m_size || bytes > m_size - at) return false;
        memcpy(out, m_data + at, bytes);
        return true;
    }
    u64 sectors() const override { return m_size / SECTOR; }

  private:
    const u8* m_data;
    size_t m_size;
};

// ---- opening ----

// A track file with its base tried at the offset, 150 sectors later and 150 earlier.
const char* open_track(const std::string& path, u32 sector_size, u64 offset,
                       std::unique_ptr<Reader>* out)
{
    if (sector_size != SECTOR && sector_size != RAW_SECTOR) return NO_VOLUME;
    const char* why = nullptr;
    FilePtr f(host_fopen_read(path.c_str(), &why));
    struct stat st;
    if (!f || fstat(fileno(f.get()), &st) != 0)
        return fail("%s could not be opened: %s", path.c_str(), why ? why : strerror(errno));
    auto r = std::make_unique<FileReader>(std::move(f), static_cast<u64>(st.st_size), sector_size);
    const u64 gap = static_cast<u64>(PREGAP) * sector_size;
    const u64 tries[] = {offset, offset + gap, offset >= gap ? offset - gap : offset};
    for (u64 base : tries) {
        r->set_base(base);
        if (r->volume_ok()) {
            *out = std::move(r);
            return nullptr;
        }
    }
    return NO_VOLUME;
}

const char* open_sheet(const char* folder, const std::string& sheet, bool gdi,
                       std::unique_ptr<Reader>* out)
{
    std::string path = std::string(folder) + "/" + sheet;
    const char* why = nullptr;
    FilePtr f(host_fopen_read(path.c_str(), &why));
    if (!f) return fail("%s could not be read: %s", sheet.c_str(), why);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f.get())) > 0 && text.size() < (1u << 20))
        text.append(buf, n);
    DcTrackFile t;
    bool named = gdi ? dc_parse_gdi(text.data(), text.size(), &t)
                     : dc_parse_cue(text.data(), text.size(), &t);
    if (!named) return NO_VOLUME;
    if (!dc_track_name_ok(t.name))
        return fail("the track file %s is not in the image's folder", t.name.c_str());
    std::string track = gd_find(folder, t.name.c_str());
    if (track.empty()) return fail("the track file %s could not be opened", t.name.c_str());
    return open_track(track, t.sector_size, t.offset, out);
}

// Why the CHD's metadata list cannot be walked (null: it can): the library walks it from the
// header's first entry by each entry's next offset (16 bytes: tag, flags, a 24-bit length and
// the next entry's offset, big-endian) for every look-up, so a list that loops back on itself
// would be walked without end, and a long one for each of the 99 tracks asked for.
const char* chd_meta_problem(int fd, u64 first)
{
    constexpr int ENTRIES_MAX = 256;
    struct stat st;
    if (fstat(fd, &st) != 0) return "the CHD could not be read";
    const u64 size = static_cast<u64>(st.st_size);
    std::vector<u64> seen;
    for (u64 at = first; at != 0;) {
        if (std::find(seen.begin(), seen.end(), at) != seen.end())
            return "the CHD's metadata list loops back on itself";
        if (seen.size() == ENTRIES_MAX) return "the CHD holds more than 256 metadata entries";
        seen.push_back(at);
        u8 h[16];
        if (at > size || size - at < sizeof h ||
            pread(fd, h, sizeof h, static_cast<off_t>(at)) != static_cast<ssize_t>(sizeof h))
            return "the CHD's metadata list leads past the file's end";
        at = 0;
        for (int i = 8; i < 16; ++i) at = at << 8 | h[i];
    }
    return nullptr;
}

const char* open_image(const char* folder, const char* name, std::unique_ptr<Reader>* out)
{
    std::string path = std::string(folder) + "/" + name;
    size_t len = strlen(name);
    auto ends = [&](const char* s) {
        size_t n = strlen(s);
        return len >= n && strcasecmp(name + len - n, s) == 0;
    };
    if (ends(".chd")) {
        // The library opens by name: a FIFO or a folder is refused before it can block it.
        const char* why = nullptr;
        int fd = host_open_read(path.c_str(), &why);
        if (fd < 0) return fail("%s could not be opened: %s", name, why);
        chd_file* chd = nullptr;
        if (chd_open(path.c_str(), CHD_OPEN_READ, nullptr, &chd) != CHDERR_NONE || !chd) {
            close(fd);
            return "the CHD could not be opened";
        }
        auto r = std::make_unique<ChdReader>(chd);
        const chd_header* h = chd_get_header(chd);
        why = h ? chd_meta_problem(fd, h->metaoffset) : "the CHD could not be read";
        close(fd);
        if (why) return why;
        if (const char* why = r->setup()) return why;
        *out = std::move(r);
        return nullptr;
    }
    if (ends(".gdi")) return open_sheet(folder, name, true, out);
    if (ends(".cue")) return open_sheet(folder, name, false, out);
    return open_track(path, ends(".iso") ? SECTOR : RAW_SECTOR, 0, out);
}

// ---- writing ----

// Every file is written into the unpacking's own folder, synced, and the image's identity
// checked there; only then is the marker written, the last thing of the unpacking. From the
// marker on, the move into place is finished whatever happens: a failure or a kill part-way
// leaves the rest in the unpacking's folder, and the next start (which looks for the marker
// first) moves it in. Without the marker, the folder is a half-written unpacking and is
// thrown away. Every folder is opened from the data folder down without following a link,
// and a name of the disc's that is a link, a folder or a file in the wrong place in the data
// folder is refused before anything moves: nothing is written through a link or replaces one.
const char* const MARKER = ".whole";

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept
    {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd()
    {
        if (fd >= 0) close(fd);
    }
    explicit operator bool() const { return fd >= 0; }
};

struct Folders {
    int stop_after = -1; // the tests' kill: renames left before the move stops
};
Folders s_move;

Fd open_dir(int at, const char* name)
{
    return Fd(openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// What stands at a name in the data folder, for a message.
const char* kind_at(int at, const char* name)
{
    struct stat st;
    if (fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return "missing";
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISREG(st.st_mode)) return "a file";
    return "neither a file nor a folder";
}

// The folder that holds path (its folders below base, made where make is set and missing),
// opened without following a link; an empty Fd and the reason when a part of the way is not
// a folder of its own.
Fd parent_of(int base, const std::string& path, bool make, const char** why)
{
    Fd dir(fcntl(base, F_DUPFD_CLOEXEC, 0));
    for (size_t from = 0, slash; (slash = path.find('/', from)) != std::string::npos;
         from = slash + 1) {
        const std::string part = path.substr(from, slash - from);
        Fd next = open_dir(dir.fd, part.c_str());
        if (!next && errno == ENOENT && make && mkdirat(dir.fd, part.c_str(), 0777) == 0)
            next = open_dir(dir.fd, part.c_str());
        if (!next) {
            if (errno == ENOENT && !make) return Fd();
            const std::string folder = path.substr(0, slash);
            // In the unpacking's folder, made here, only the image can have put a file there.
            if (errno != ELOOP && errno != ENOTDIR)
                *why = fail("the folder %s could not be made: %s", folder.c_str(), strerror(errno));
            else if (make)
                *why = fail("the image is damaged: %s is both a file and a folder", folder.c_str());
            else
                *why = fail("%s in the data folder is %s where the disc has a folder: nothing "
                            "was moved",
                            folder.c_str(), kind_at(dir.fd, part.c_str()));
            return Fd();
        }
        dir = std::move(next);
    }
    return dir;
}

const char* leaf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

struct Progress {
    UnpackProgress fn;
    u64 done;
    u64 total;
    void report() const
    {
        if (fn) fn(static_cast<unsigned>(done / 1024), static_cast<unsigned>(total / 1024));
    }
};

const char* write_failed(const std::string& path)
{
    return fail("%s could not be written: %s", path.c_str(), strerror(errno));
}

// One file into the unpacking's own folder, made new there and synced.
const char* write_file(Reader& r, int stage, const DcFileEntry& e, u8* buf, Progress& p)
{
    if (e.size > 0 && e.sector < TRACK3)
        return fail("the image is damaged: %s starts at sector %u, before the data track",
                    e.path.c_str(), e.sector);
    const char* why = nullptr;
    Fd dir = parent_of(stage, e.path, true, &why);
    if (!dir) return why;
    Fd f(openat(dir.fd, leaf(e.path), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!f && errno == EEXIST)
        return fail("the image is damaged: %s is named twice", e.path.c_str());
    if (!f) return write_failed(e.path);
    u64 left = e.size;
    u64 sector = e.sector;
    while (left > 0) {
        u64 n = std::min<u64>(RUN, (left + SECTOR - 1) / SECTOR);
        if (sector + n > 0xFFFFFFFFu || !r.read(static_cast<u32>(sector), static_cast<u32>(n), buf))
            return fail("the image could not be read at %s (sector %llu)", e.path.c_str(),
                        static_cast<unsigned long long>(sector));
        size_t bytes = static_cast<size_t>(std::min<u64>(left, n * SECTOR));
        if (!host_write_all(f.fd, buf, bytes)) return write_failed(e.path);
        left -= bytes;
        sector += n;
        p.done += bytes;
        p.report();
    }
    if (fsync(f.fd) != 0) return write_failed(e.path);
    return nullptr;
}

// Removes the unpacking's folder and all it holds (a link at its name, not what it names);
// no error when there is none.
void remove_stage(const std::string& stage)
{
    std::error_code ec;
    std::filesystem::remove_all(stage, ec);
}

// Every folder the files lie in, the top one as "".
std::vector<std::string> folders_of(const std::vector<DcFileEntry>& files)
{
    std::vector<std::string> out = {""};
    for (const DcFileEntry& f : files)
        for (size_t slash = f.path.find('/'); slash != std::string::npos;
             slash = f.path.find('/', slash + 1))
            out.push_back(f.path.substr(0, slash));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Syncs each folder under base, so that the names in them are on the disk.
const char* sync_folders(int base, const std::vector<std::string>& folders)
{
    for (const std::string& f : folders) {
        Fd dir = f.empty() ? Fd(fcntl(base, F_DUPFD_CLOEXEC, 0)) : open_dir(base, f.c_str());
        if (!dir || fsync(dir.fd) != 0)
            return fail("the folder %s could not be synced: %s", f.empty() ? "." : f.c_str(),
                        strerror(errno));
    }
    return nullptr;
}

// Null when every file of the disc can take its place in the data folder: each is missing
// there or a file, and each folder on its way missing or a folder, none of them a link.
const char* check_places(int data, const std::vector<DcFileEntry>& files)
{
    for (const DcFileEntry& f : files) {
        const char* why = nullptr;
        Fd dir = parent_of(data, f.path, false, &why);
        if (why) return why;
        if (!dir) continue;
        const char* kind = kind_at(dir.fd, leaf(f.path));
        if (strcmp(kind, "missing") != 0 && strcmp(kind, "a file") != 0)
            return fail("%s in the data folder is %s where the disc has a file: nothing was moved",
                        f.path.c_str(), kind);
    }
    return nullptr;
}

// Moves what the unpacking's folder (at "prefix" below both) holds into the data folder.
const char* move_folder(int stage, int data, const std::string& prefix)
{
    std::vector<std::pair<std::string, bool>> names; // name, is a folder
    {
        Fd copy(fcntl(stage, F_DUPFD_CLOEXEC, 0));
        DIR* d = copy ? fdopendir(copy.fd) : nullptr;
        if (!d) return fail("the unpacked files could not be listed: %s", strerror(errno));
        copy.fd = -1;
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == ".." || (prefix.empty() && n == MARKER)) continue;
            struct stat st;
            if (fstatat(stage, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))
                names.emplace_back(n, S_ISDIR(st.st_mode));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    for (const auto& [name, folder] : names) {
        const std::string path = prefix + name;
        if (folder) {
            Fd from = open_dir(stage, name.c_str());
            Fd to = open_dir(data, name.c_str());
            if (!to && errno == ENOENT && mkdirat(data, name.c_str(), 0777) == 0)
                to = open_dir(data, name.c_str());
            if (!from || !to)
                return fail("%s in the data folder is %s where the disc has a folder", path.c_str(),
                            kind_at(data, name.c_str()));
            if (const char* why = move_folder(from.fd, to.fd, path + "/")) return why;
            if (fsync(to.fd) != 0)
                return fail("the folder %s could not be synced: %s", path.c_str(), strerror(errno));
            continue;
        }
        const char* kind = kind_at(data, name.c_str());
        if (strcmp(kind, "missing") != 0 && strcmp(kind, "a file") != 0)
            return fail("%s in the data folder is %s where the disc has a file", path.c_str(),
                        kind);
        if (s_move.stop_after == 0) return "the move was stopped";
        if (renameat(stage, name.c_str(), data, name.c_str()) != 0)
            return fail("%s could not be moved into place: %s", path.c_str(), strerror(errno));
        if (s_move.stop_after > 0) s_move.stop_after--;
    }
    return nullptr;
}

// Finishes the move of an unpacking whose marker is written; throws away one without it.
// Null when nothing is left to move.
const char* finish(const char* folder)
{
    const std::string stage_path = std::string(folder) + "/" + STAGE;
    Fd data(open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!data) return nullptr;
    Fd stage = open_dir(data.fd, STAGE);
    struct stat st;
    if (!stage || fstatat(stage.fd, MARKER, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode)) {
        remove_stage(stage_path);
        return nullptr;
    }
    host_log("disc image: moving the unpacked files into %s", folder);
    if (const char* why = move_folder(stage.fd, data.fd, "")) return why;
    if (fsync(data.fd) != 0)
        return fail("the data folder could not be synced: %s", strerror(errno));
    remove_stage(stage_path);
    return nullptr;
}

// The marker, synced with the unpacking's folder: from here on the unpacking is whole.
const char* mark_whole(int stage)
{
    Fd f(openat(stage, MARKER, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!f || fsync(f.fd) != 0 || fsync(stage) != 0)
        return fail("the unpacking could not be marked whole: %s", strerror(errno));
    return nullptr;
}

const char* unpack(const char* folder, const char* name, UnpackProgress progress,
                   DiscIdentity identity, const char** missing, int* count, u64* total)
{
    std::unique_ptr<Reader> r;
    if (const char* why = open_image(folder, name, &r)) return why;
    std::vector<DcFileEntry> files;
    if (const char* why = list_files(*r, &files)) return why;
    std::stable_sort(files.begin(), files.end(), [](const DcFileEntry& a, const DcFileEntry& b) {
        bool fa = a.path == "1ST_READ.BIN", fb = b.path == "1ST_READ.BIN";
        if (fa != fb) return fa;
        return a.sector < b.sector;
    });
    Progress p{progress, 0, 0};
    for (const DcFileEntry& f : files) p.total += f.size;
    std::vector<u8> buf(RUN * SECTOR);
    Fd data(open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!data) return fail("the data folder could not be opened: %s", strerror(errno));
    // What a killed earlier unpacking left is thrown away first.
    const std::string stage_path = std::string(folder) + "/" + STAGE;
    remove_stage(stage_path);
    Fd stage;
    if (mkdirat(data.fd, STAGE, 0777) != 0 || !(stage = open_dir(data.fd, STAGE)))
        return fail("the folder %s could not be made: %s", STAGE, strerror(errno));
    const std::vector<std::string> folders = folders_of(files);
    const char* why = nullptr;
    for (const DcFileEntry& f : files)
        if ((why = write_file(*r, stage.fd, f, buf.data(), p))) break;
    if (!why && identity && (*missing = identity(stage_path.c_str())))
        why = fail("the image is not the USA Dreamcast disc: %s is missing from it, or the wrong "
                   "size",
                   *missing);
    if (!why) why = sync_folders(stage.fd, folders);
    if (!why) why = check_places(data.fd, files);
    if (!why) why = mark_whole(stage.fd);
    if (why) {
        remove_stage(stage_path);
        return why;
    }
    if ((why = finish(folder))) return why;
    *count = static_cast<int>(files.size());
    *total = p.total;
    return nullptr;
}
} // namespace

bool dc_track_name_ok(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false; // a drive letter
    size_t start = 0;
    for (;;) {
        size_t end = name.find_first_of("/\\", start);
        std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (unsigned char c : part)
            if (c < 0x20) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

bool dc_parse_gdi(const char* text, size_t size, DcTrackFile* out)
{
    for (const std::string& line : lines_of(text, size)) {
        std::vector<std::string> f = fields_of(line);
        u64 first, sector_size;
        if (f.size() < 5 || !whole_number(f[1], &first) || first != TRACK3) continue;
        if (!whole_number(f[3], &sector_size) || sector_size > 0xFFFFFFFFu) return false;
        *out = {f[4], static_cast<u32>(sector_size), 0};
        return true;
    }
    return false;
}

bool dc_parse_cue(const char* text, size_t size, DcTrackFile* out)
{
    std::string file;
    u64 track = 0;
    u32 sector_size = RAW_SECTOR;
    for (const std::string& line : lines_of(text, size)) {
        std::vector<std::string> f = fields_of(line);
        if (f.empty()) continue;
        if (strcasecmp(f[0].c_str(), "FILE") == 0 && f.size() >= 2) {
            file = f[1];
        } else if (strcasecmp(f[0].c_str(), "TRACK") == 0 && f.size() >= 3) {
            if (!whole_number(f[1], &track)) track = 0;
            sector_size = f[2].find("2048") != std::string::npos ? SECTOR : RAW_SECTOR;
        } else if (strcasecmp(f[0].c_str(), "INDEX") == 0 && track == 3 && f.size() >= 3) {
            u64 index, mm, ss, ff;
            if (!whole_number(f[1], &index) || index != 1) continue;
            const std::string& t = f[2];
            size_t c1 = t.find(':'), c2 = c1 == std::string::npos ? c1 : t.find(':', c1 + 1);
            if (c2 == std::string::npos || !whole_number(t.substr(0, c1), &mm) ||
                !whole_number(t.substr(c1 + 1, c2 - c1 - 1), &ss) ||
                !whole_number(t.substr(c2 + 1), &ff) || mm > 1000000)
                return false;
            if (file.empty()) return false;
            *out = {file, sector_size, (mm * 4500 + ss * 75 + ff) * sector_size};
            return true;
        }
    }
    return false;
}

const char* dc_iso_list(const u8* image, size_t size, std::vector<DcFileEntry>* files)
{
    MemoryReader r(image, size);
    return list_files(r, files);
}

const char* dc_image_find(const char* folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder)) {
        while (dirent* e = readdir(d)) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    for (const char* suffix : SUFFIXES) {
        size_t n = strlen(suffix);
        for (const std::string& name : names) {
            if (name.size() < n || strcasecmp(name.c_str() + name.size() - n, suffix) != 0)
                continue;
            snprintf(s_state.found, sizeof s_state.found, "%s", name.c_str());
            return s_state.found;
        }
    }
    return nullptr;
}

void dc_image_stop_after(int renames)
{
    s_move.stop_after = renames;
}

const char* dc_image_finish(const char* folder)
{
    const char* why = finish(folder);
    if (why) host_log("disc image: %s", why);
    return why;
}

const char* dc_image_unpack(const char* folder, UnpackProgress progress, DiscIdentity identity,
                            const char** missing)
{
    const char* not_disc = nullptr;
    if (!missing) missing = &not_disc;
    *missing = nullptr;
    // An earlier unpacking that was whole but stopped part-way through its move is finished.
    if (const char* why = dc_image_finish(folder)) return why;
    const char* name = dc_image_find(folder);
    if (!name) {
        fail("no disc image in %s", folder);
        host_log("disc image: %s", s_state.reason);
        return s_state.reason;
    }
    std::string image = name;
    host_log("disc image: unpacking %s/%s", folder, image.c_str());
    int count = 0;
    u64 total = 0;
    const char* why;
    try {
        why = unpack(folder, image.c_str(), progress, identity, missing, &count, &total);
    } catch (const std::bad_alloc&) {
        why = "out of memory";
    }
    if (why) {
        host_log("disc image: %s", why);
        return why;
    }
    host_log("disc image: %d files, %lu KB", count, static_cast<unsigned long>(total / 1024));
    return nullptr;
}
