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
#include "platform/log.h"

#include <libchdr/chd.h>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>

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
const char* const BAD_READ = "the image could not be read";
const char* const BAD_WRITE = "a file could not be written (is the disk full?)";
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
    std::map<u32, u64> m_folders; // first sector -> end sector of every folder read
    u64 m_room;                   // sectors the image holds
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
        if (!m_reader.read(first + done, n, dir.data() + done * SECTOR)) return BAD_FS;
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
        if (!name_ok(name)) return BAD_FS;
        std::string child = path.empty() ? name : path + "/" + name;
        if (child.size() > PATH_MAX_LEN) return BAD_FS;
        out->push_back({std::move(child), le32(rec + 2), le32(rec + 10), (rec[25] & 2) != 0});
    }
    return nullptr;
}

const char* Walker::walk(u32 first, u32 size, const std::string& path, int depth)
{
    if (size < 1 || size > DIR_MAX || first < TRACK3 || depth >= DEPTH_MAX) return BAD_FS;
    // A folder that points back at itself or an ancestor is walked once.
    if (m_folders.count(first)) return nullptr;
    u32 count = (size + SECTOR - 1) / SECTOR;
    if (first > 0xFFFFFFFFu - count) return BAD_FS;
    if (const char* why = claim(first, count)) return why;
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
    if (!r.read(TRACK3 + 16, 1, pvd)) return BAD_FS;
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
    FilePtr f(fopen(path.c_str(), "rb"));
    struct stat st;
    if (!f || fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return fail("the track file %s could not be opened", path.c_str());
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
    FilePtr f(fopen(path.c_str(), "rb"));
    if (!f) return fail("%s could not be read", sheet.c_str());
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

const char* open_image(const char* folder, const char* name, std::unique_ptr<Reader>* out)
{
    std::string path = std::string(folder) + "/" + name;
    size_t len = strlen(name);
    auto ends = [&](const char* s) {
        size_t n = strlen(s);
        return len >= n && strcasecmp(name + len - n, s) == 0;
    };
    if (ends(".chd")) {
        chd_file* chd = nullptr;
        if (chd_open(path.c_str(), CHD_OPEN_READ, nullptr, &chd) != CHDERR_NONE || !chd)
            return "the CHD could not be opened";
        auto r = std::make_unique<ChdReader>(chd);
        if (const char* why = r->setup()) return why;
        *out = std::move(r);
        return nullptr;
    }
    if (ends(".gdi")) return open_sheet(folder, name, true, out);
    if (ends(".cue")) return open_sheet(folder, name, false, out);
    return open_track(path, ends(".iso") ? SECTOR : RAW_SECTOR, 0, out);
}

// ---- writing ----

bool make_folders(const std::string& folder, const std::string& path)
{
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string dir = folder + "/" + path.substr(0, slash);
        if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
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

// One file into the unpacking's own folder.
const char* write_file(Reader& r, const std::string& stage, const DcFileEntry& e, u8* buf,
                       Progress& p)
{
    if (e.size > 0 && e.sector < TRACK3) return BAD_READ;
    if (!make_folders(stage, e.path)) return BAD_WRITE;
    std::string path = stage + "/" + e.path;
    FilePtr f(fopen(path.c_str(), "wb"));
    if (!f) return BAD_WRITE;
    const char* why = nullptr;
    u64 left = e.size;
    u64 sector = e.sector;
    while (left > 0 && !why) {
        u64 n = std::min<u64>(RUN, (left + SECTOR - 1) / SECTOR);
        if (sector + n > 0xFFFFFFFFu ||
            !r.read(static_cast<u32>(sector), static_cast<u32>(n), buf)) {
            why = BAD_READ;
            break;
        }
        size_t bytes = static_cast<size_t>(std::min<u64>(left, n * SECTOR));
        if (fwrite(buf, 1, bytes, f.get()) != bytes) why = BAD_WRITE;
        left -= bytes;
        sector += n;
        p.done += bytes;
        p.report();
    }
    if (fclose(f.release()) != 0 && !why) why = BAD_WRITE;
    return why;
}

// Removes the unpacking's folder and all it holds; no error when there is none.
void remove_stage(const std::string& stage)
{
    std::error_code ec;
    std::filesystem::remove_all(stage, ec);
}

// Moves every unpacked file from the unpacking's folder into place, replacing a file of the
// same name.
const char* move_into_place(const std::string& stage, const std::string& folder,
                            const std::vector<DcFileEntry>& files)
{
    for (const DcFileEntry& f : files) {
        if (!make_folders(folder, f.path)) return BAD_WRITE;
        std::string from = stage + "/" + f.path, to = folder + "/" + f.path;
        if (rename(from.c_str(), to.c_str()) != 0) return BAD_WRITE;
    }
    return nullptr;
}

const char* unpack(const char* folder, const char* name, UnpackProgress progress, int* count,
                   u64* total)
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
    // What a killed earlier unpacking left is thrown away first.
    const std::string stage = std::string(folder) + "/" + STAGE;
    remove_stage(stage);
    if (mkdir(stage.c_str(), 0777) != 0) return BAD_WRITE;
    const char* why = nullptr;
    for (const DcFileEntry& f : files)
        if ((why = write_file(*r, stage, f, buf.data(), p))) break;
    if (!why) why = move_into_place(stage, folder, files);
    remove_stage(stage);
    if (why) return why;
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

const char* dc_image_unpack(const char* folder, UnpackProgress progress)
{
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
        why = unpack(folder, image.c_str(), progress, &count, &total);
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
