// The arcade ROM set: the image layout, the check of a folder, the assembly of "tavok.bin"
// from the set's zip, and the LRU cache of 64 KiB blocks every cartridge read goes through.
#include "vazir/vazir_rom.h"
#include "platform/file.h"
#include "platform/log.h"
#include "vazir/vazir_zip.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

const VazirRomFile vazir_rom_files[VAZIR_ROM_FILES] = {
    {"epr-41900a.ic11", 0x0000000, 0x400000}, // 0
    {"mpr-41901.ic17s", 0x0800000, 0x800000}, // 1
    {"mpr-41902.ic18", 0x1000000, 0x800000},  // 2
    {"mpr-41903.ic19s", 0x1800000, 0x800000}, // 3
    {"mpr-41904.ic20", 0x2000000, 0x800000},  // 4
    {"mpr-41905.ic21s", 0x2800000, 0x800000}, // 5
    {"mpr-41906.ic22", 0x3000000, 0x800000},  // 6
    {"mpr-41907.ic23s", 0x3800000, 0x800000}, // 7
    {"mpr-41908.ic24", 0x4000000, 0x800000},  // 8
    {"mpr-41909.ic25s", 0x4800000, 0x800000}, // 9
    {"mpr-41910.ic26", 0x5000000, 0x800000},  // 10
    {"mpr-41911.ic27s", 0x5800000, 0x800000}, // 11
    {"mpr-41912.ic28", 0x6000000, 0x800000},  // 12
    {"mpr-41913.ic29", 0x6800000, 0x800000},  // 13
    {"mpr-41914.ic30s", 0x7000000, 0x800000}, // 14
    {"mpr-41915.ic31", 0x7800000, 0x400000},  // 15
    {"mpr-41916.ic32s", 0x8000000, 0x400000}, // 16: interleaved with 15
};

u32 vazir_rom_cache_bytes = VAZIR_ROM_SIZE;

namespace {
constexpr int FILE_COPY = 2;  // the copy region comes from this file
constexpr int FILE_LOW = 15;  // the interleaved region's even words
constexpr int FILE_HIGH = 16; // and its odd words
constexpr u32 COPY_AT = 0x400000;
constexpr u32 COPY_FROM = 0x1200000;
constexpr u32 COPY_SIZE = 0x400000;
constexpr u32 GAP_AT = 0x7C00000;
constexpr u32 INTERLEAVE_AT = 0x8000000;
constexpr u32 HALF_BLOCK = VAZIR_ROM_BLOCK / 2;
constexpr int MIN_SLOTS = 4;
constexpr int WARN_MAX = 10;
constexpr u32 BIG_BUFFER = 0x800000;

struct Slot {
    u8* buffer;
    s32 block; // -1: free
    u32 used;  // use clock of the last use
};

struct State {
    Slot slots[VAZIR_ROM_BLOCKS];
    s16 map[VAZIR_ROM_BLOCKS]; // block -> slot, -1 when not cached
    int slot_count;
    u32 clock;
    bool open;
    bool loose; // the loose files are the source, else the image
    int image;
    int files[VAZIR_ROM_FILES];
    int warnings;
    u32 misses;
};
State s_state;

// Why the set's zip (or the image made from it) could not be used; kept across opens and
// closes, set by every check and assembly.
char s_problem[400];

void set_problem(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void set_problem(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(s_problem, sizeof s_problem, fmt, ap);
    va_end(ap);
}

// The zip's own name, as the user sees it in the folder.
std::string base_name(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void zip_problem(const std::string& zip, const char* why)
{
    set_problem("%s cannot be used: %s", base_name(zip).c_str(), why ? why : "it is damaged");
}

std::string join(const char* folder, const char* name)
{
    return std::string(folder) + "/" + name;
}

bool file_has_size(const std::string& path, u64 size)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<u64>(st.st_size) == size;
}

std::string image_path(const char* folder)
{
    return join(folder, "tavok.bin");
}

// "tavok.zip" in the folder, else the folder's own name with ".zip".
std::string zip_path(const char* folder)
{
    std::string p = join(folder, "tavok.zip");
    struct stat st;
    if (stat(p.c_str(), &st) == 0) return p;
    std::string f(folder);
    while (!f.empty() && (f.back() == '/' || f.back() == '\\')) f.pop_back();
    return f + ".zip";
}

// The first loose file that is missing or has another size, or -1.
int first_missing_loose(const char* folder)
{
    for (int i = 0; i < VAZIR_ROM_FILES; ++i)
        if (!file_has_size(join(folder, vazir_rom_files[i].name), vazir_rom_files[i].size))
            return i;
    return -1;
}

// True when the open zip's directory holds the whole set, else the first file it lacks is
// the problem.
bool zip_holds_set(VazirZip* zip, const std::string& path)
{
    for (const VazirRomFile& f : vazir_rom_files) {
        if (vazir_zip_has(zip, f.name, f.size)) continue;
        std::string why = std::string("it has no ") + f.name + " of " + std::to_string(f.size) +
                          " bytes, stored or deflated";
        zip_problem(path, why.c_str());
        return false;
    }
    return true;
}

// True when the zip's directory holds the whole set; otherwise, when there is a zip, the
// reason it cannot be used is the problem.
bool zip_has_set(const char* folder)
{
    std::string p = zip_path(folder);
    struct stat st;
    if (stat(p.c_str(), &st) != 0) return false;
    VazirZip* zip = vazir_zip_open(p.c_str());
    if (!zip) {
        zip_problem(p, vazir_zip_error());
        return false;
    }
    bool all = zip_holds_set(zip, p);
    vazir_zip_close(zip);
    return all;
}

// Reads up to size bytes; the count read.
size_t read_at(int fd, u64 at, u8* dest, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, dest + done, size - done, static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool write_at(int fd, u64 at, const u8* data, size_t size)
{
    while (size) {
        ssize_t put = pwrite(fd, data, size, static_cast<off_t>(at));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        at += static_cast<u64>(put);
        size -= static_cast<size_t>(put);
    }
    return true;
}

bool all_zero(const u8* p, size_t size)
{
    u64 acc = 0;
    for (size_t i = 0; i < size; i += 8) {
        u64 v;
        memcpy(&v, p + i, 8);
        acc |= v;
    }
    return acc == 0;
}

void warn_read(const char* name, u32 at)
{
    if (s_state.warnings++ < WARN_MAX) host_log("could not read %s at %X", name, at);
}

// Reads size bytes of a loose file; what cannot be read is 0xFF.
void read_loose(int file, u32 at, u8* dest, u32 size)
{
    size_t got = read_at(s_state.files[file], at, dest, size);
    if (got < size) {
        memset(dest + got, 0xFF, size - got);
        warn_read(vazir_rom_files[file].name, at);
    }
}

void interleave(u8* dest, const u8* low, const u8* high)
{
    for (u32 k = 0; k < HALF_BLOCK / 2; ++k) {
        memcpy(dest + 4 * k, low + 2 * k, 2);
        memcpy(dest + 4 * k + 2, high + 2 * k, 2);
    }
}

void fill_block(u32 block, u8* dest)
{
    u32 at = block * VAZIR_ROM_BLOCK;
    if (!s_state.loose) {
        size_t got = read_at(s_state.image, at, dest, VAZIR_ROM_BLOCK);
        if (got < VAZIR_ROM_BLOCK) {
            memset(dest + got, 0xFF, VAZIR_ROM_BLOCK - got);
            if (s_state.warnings++ < WARN_MAX) host_log("could not read tavok.bin at %X", at);
        }
        return;
    }
    if (at >= COPY_AT && at < COPY_AT + COPY_SIZE) {
        const VazirRomFile& f = vazir_rom_files[FILE_COPY];
        read_loose(FILE_COPY, at - COPY_AT + COPY_FROM - f.offset, dest, VAZIR_ROM_BLOCK);
        return;
    }
    if (at >= INTERLEAVE_AT) {
        u8 low[HALF_BLOCK], high[HALF_BLOCK];
        u32 from = (block - INTERLEAVE_AT / VAZIR_ROM_BLOCK) * HALF_BLOCK;
        read_loose(FILE_LOW, from, low, HALF_BLOCK);
        read_loose(FILE_HIGH, from, high, HALF_BLOCK);
        interleave(dest, low, high);
        return;
    }
    for (int i = 0; i < FILE_HIGH; ++i) {
        const VazirRomFile& f = vazir_rom_files[i];
        if (at >= f.offset && at < f.offset + f.size) {
            read_loose(i, at - f.offset, dest, VAZIR_ROM_BLOCK);
            return;
        }
    }
    memset(dest, 0xFF, VAZIR_ROM_BLOCK);
}

int choose_slot()
{
    int best = -1;
    for (int i = 0; i < s_state.slot_count; ++i) {
        const Slot& s = s_state.slots[i];
        if (s.block < 0) return i;
        if (best < 0 || s.used < s_state.slots[best].used) best = i;
    }
    return best;
}

// The slot now holding the block, or -1.
int load_block(u32 block)
{
    int slot;
    for (;;) {
        slot = choose_slot();
        if (slot < 0) return -1;
        Slot& s = s_state.slots[slot];
        if (s.buffer) break;
        s.buffer = static_cast<u8*>(host_try_malloc(VAZIR_ROM_BLOCK));
        if (s.buffer) break;
        if (slot < MIN_SLOTS) host_out_of_memory("the ROM cache's block", VAZIR_ROM_BLOCK);
        host_log("ROM cache: no memory for more than %d KB of its %d KB", slot * 64,
                 s_state.slot_count * 64);
        s_state.slot_count = slot;
    }
    Slot& s = s_state.slots[slot];
    if (s.block >= 0) s_state.map[s.block] = -1;
    s.block = static_cast<s32>(block);
    s.used = ++s_state.clock;
    s_state.map[block] = static_cast<s16>(slot);
    s_state.misses++;
    fill_block(block, s.buffer);
    return slot;
}

void empty_cache()
{
    int slots = static_cast<int>(vazir_rom_cache_bytes / VAZIR_ROM_BLOCK);
    if (slots < MIN_SLOTS) slots = MIN_SLOTS;
    if (slots > static_cast<int>(VAZIR_ROM_BLOCKS)) slots = VAZIR_ROM_BLOCKS;
    s_state.slot_count = slots;
    for (Slot& s : s_state.slots) s = {nullptr, -1, 0};
    for (s16& m : s_state.map) m = -1;
    s_state.clock = 0;
    s_state.misses = 0;
    s_state.warnings = 0;
}

struct FdClose {
    int fd;
    ~FdClose()
    {
        if (fd >= 0) close(fd);
    }
};

// Writes the image region by region, in 64 KiB blocks; all-zero blocks are left as holes
// (the file is sized at the end), so the image takes only the disk its data needs.
class ImageWriter {
  public:
    explicit ImageWriter(int fd) : m_fd(fd) {}
    bool put(u32 at, const u8* data, u32 size)
    {
        for (u32 done = 0; done < size; done += VAZIR_ROM_BLOCK) {
            const u8* b = data + done;
            if (!all_zero(b, VAZIR_ROM_BLOCK) && !write_at(m_fd, at + done, b, VAZIR_ROM_BLOCK))
                return false;
            m_blocks++;
        }
        return true;
    }
    u32 blocks() const { return m_blocks; }

  private:
    int m_fd;
    u32 m_blocks = 0;
};

bool unpack_into(VazirZip* zip, const std::string& zip_name, const std::string& image, int fd)
{
    std::unique_ptr<u8, decltype(&free)> big(static_cast<u8*>(host_try_malloc(BIG_BUFFER)), free);
    std::unique_ptr<u8, decltype(&free)> block(static_cast<u8*>(host_try_malloc(VAZIR_ROM_BLOCK)),
                                               free);
    if (!big || !block) {
        host_log("rom: no memory to unpack the set's zip");
        set_problem("there is no memory to unpack %s", base_name(zip_name).c_str());
        return false;
    }
    ImageWriter out(fd);
    u8* buf = big.get();
    auto extract = [&](const VazirRomFile& f, u8* into) {
        if (vazir_zip_read(zip, f.name, into, f.size, nullptr)) return true;
        host_log("rom: could not extract %s from the zip", f.name);
        zip_problem(zip_name, vazir_zip_error());
        return false;
    };
    auto put = [&](u32 at, const u8* data, u32 size) {
        if (out.put(at, data, size)) return true;
        set_problem("%s could not be written: %s", base_name(image).c_str(), strerror(errno));
        return false;
    };
    for (int i = 0; i <= FILE_LOW; ++i) {
        const VazirRomFile& f = vazir_rom_files[i];
        if (!extract(f, buf) || !put(f.offset, buf, f.size)) return false;
        if (i == FILE_COPY && !put(COPY_AT, buf + (COPY_FROM - f.offset), COPY_SIZE)) return false;
    }
    memset(block.get(), 0xFF, VAZIR_ROM_BLOCK);
    for (u32 at = GAP_AT; at < INTERLEAVE_AT; at += VAZIR_ROM_BLOCK)
        if (!put(at, block.get(), VAZIR_ROM_BLOCK)) return false;
    // The lower half still holds the even-word file.
    u8* high = buf + vazir_rom_files[FILE_LOW].size;
    const VazirRomFile& h = vazir_rom_files[FILE_HIGH];
    if (!extract(h, high)) return false;
    for (u32 n = 0; n < h.size / HALF_BLOCK; ++n) {
        interleave(block.get(), buf + n * HALF_BLOCK, high + n * HALF_BLOCK);
        if (!put(INTERLEAVE_AT + n * VAZIR_ROM_BLOCK, block.get(), VAZIR_ROM_BLOCK)) return false;
    }
    return out.blocks() == VAZIR_ROM_BLOCKS;
}

bool open_loose(const char* folder)
{
    for (int i = 0; i < VAZIR_ROM_FILES; ++i) {
        std::string p = join(folder, vazir_rom_files[i].name);
        const char* why = nullptr;
        s_state.files[i] = host_open_read(p.c_str(), &why);
        if (s_state.files[i] < 0) {
            host_log("missing ROM file %s: %s", p.c_str(), why);
            for (int k = 0; k < i; ++k) close(s_state.files[k]);
            return false;
        }
    }
    return true;
}

// "%s.part" made new and empty for an image; -1 when it cannot be (the problem says why).
// A stale part, or a link at its name, is removed first, never written through; an image
// name that is a link or not a file is the user's and is left alone.
int create_part(const std::string& part, const std::string& image)
{
    struct stat st;
    if (lstat(image.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        host_log("rom: %s is not a file and is left as it is", image.c_str());
        set_problem("%s is %s, not a file: it is left as it is (remove it to have it made)",
                    base_name(image).c_str(), S_ISLNK(st.st_mode) ? "a link" : "something else");
        return -1;
    }
    int fd = unlink(part.c_str()) == 0 || errno == ENOENT
                 ? open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
                 : -1;
    if (fd < 0) {
        host_log("rom: cannot create %s: %s", part.c_str(), strerror(errno));
        set_problem("%s cannot be made: %s", base_name(part).c_str(), strerror(errno));
    }
    return fd;
}

// Sizes, syncs and closes the written part and renames it over the image: the image appears
// only when whole, and an old one is replaced in one step, so there is never a moment without
// a file; the folder is synced so that the new name is on the disk before the image counts
// as made. A part that failed is removed.
bool finish_part(int fd, const std::string& part, const std::string& image, bool ok)
{
    if (ok && (ftruncate(fd, VAZIR_ROM_SIZE) != 0 || fsync(fd) != 0)) {
        set_problem("%s could not be written: %s", base_name(image).c_str(), strerror(errno));
        ok = false;
    }
    if (close(fd) != 0 && ok) {
        set_problem("%s could not be written: %s", base_name(image).c_str(), strerror(errno));
        ok = false;
    }
    if (ok && rename(part.c_str(), image.c_str()) == 0) {
        const size_t slash = image.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : image.substr(0, slash + 1);
        int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0 && fsync(dir) == 0) {
            close(dir);
            return true;
        }
        set_problem("the folder of %s could not be synced: %s", base_name(image).c_str(),
                    strerror(errno));
        if (dir >= 0) close(dir);
        return false;
    }
    if (ok) set_problem("%s could not be made: %s", base_name(image).c_str(), strerror(errno));
    unlink(part.c_str());
    return false;
}

// "tavok.bin" from the set's zip.
bool assemble(const char* folder, const std::string& image)
{
    mkdir(folder, 0777);
    std::string zip_name = zip_path(folder);
    VazirZip* zip = vazir_zip_open(zip_name.c_str());
    if (!zip) {
        zip_problem(zip_name, vazir_zip_error());
        return false;
    }
    if (!zip_holds_set(zip, zip_name)) {
        vazir_zip_close(zip);
        return false;
    }
    std::string part = image + ".part";
    int fd = create_part(part, image);
    if (fd < 0) {
        vazir_zip_close(zip);
        return false;
    }
    bool ok = unpack_into(zip, zip_name, image, fd);
    vazir_zip_close(zip);
    return finish_part(fd, part, image, ok);
}

// "tavok.bin" from the loose files, block by block as they are read. A block that could not
// be read whole fails the making: the image would keep its 0xFF bytes for good.
bool assemble_loose(const char* folder, const std::string& image)
{
    vazir_rom_close();
    if (!open_loose(folder)) return false;
    s_state.loose = true;
    std::unique_ptr<u8, decltype(&free)> block(static_cast<u8*>(host_try_malloc(VAZIR_ROM_BLOCK)),
                                               free);
    std::string part = image + ".part";
    int fd = block ? create_part(part, image) : -1;
    if (!block) set_problem("there is no memory to make %s", base_name(image).c_str());
    bool ok = fd >= 0;
    ImageWriter out(fd);
    for (u32 b = 0; ok && b < VAZIR_ROM_BLOCKS; ++b) {
        fill_block(b, block.get());
        if (s_state.warnings) {
            set_problem("the ROM files could not be read whole to make %s",
                        base_name(image).c_str());
            ok = false;
        } else if (!out.put(b * VAZIR_ROM_BLOCK, block.get(), VAZIR_ROM_BLOCK)) {
            set_problem("%s could not be written: %s", base_name(image).c_str(), strerror(errno));
            ok = false;
        }
    }
    for (int f : s_state.files) close(f);
    s_state = {};
    return fd >= 0 && finish_part(fd, part, image, ok);
}

// Assembles the image when the folder holds the set only as a zip; true when the set can be
// opened afterwards.
bool unpack_if_needed(const char* folder)
{
    std::string image = image_path(folder);
    if (file_has_size(image, VAZIR_ROM_SIZE) || first_missing_loose(folder) < 0) return true;
    host_log("unpacking the set's zip into %s", image.c_str());
    if (assemble(folder, image)) return true;
    host_log("could not unpack the set's zip into %s: %s", image.c_str(), s_problem);
    return false;
}
} // namespace

const char* vazir_rom_check(const char* folder)
{
    s_problem[0] = 0;
    const std::string image = image_path(folder);
    if (file_has_size(image, VAZIR_ROM_SIZE)) return nullptr;
    int missing = first_missing_loose(folder);
    if (missing < 0 || zip_has_set(folder)) return nullptr;
    // An image of another size (one cut short by a full disk or an interrupted copy) is told
    // by its size, unless the zip's own reason is there to tell.
    struct stat st;
    if (!s_problem[0] && stat(image.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        set_problem("%s holds %llu bytes where the set's image holds %u", base_name(image).c_str(),
                    static_cast<unsigned long long>(st.st_size), VAZIR_ROM_SIZE);
    return vazir_rom_files[missing].name;
}

int vazir_rom_image_in_use()
{
    return s_state.open && !s_state.loose ? 1 : 0;
}

int vazir_rom_remake(const char* folder)
{
    vazir_rom_close();
    s_problem[0] = 0;
    const std::string image = image_path(folder);
    bool made;
    if (first_missing_loose(folder) < 0) {
        host_log("making %s again from the ROM files", image.c_str());
        made = assemble_loose(folder, image);
    } else if (zip_has_set(folder)) {
        host_log("making %s again from the set's zip", image.c_str());
        made = assemble(folder, image);
    } else {
        s_problem[0] = 0;
        return 0;
    }
    if (made) return 1;
    host_log("could not make %s again: %s", image.c_str(), s_problem);
    return -1;
}

int vazir_rom_prepare(const char* folder)
{
    s_problem[0] = 0;
    return unpack_if_needed(folder) ? 1 : 0;
}

const char* vazir_rom_problem()
{
    return s_problem[0] ? s_problem : nullptr;
}

int vazir_rom_open(const char* folder)
{
    vazir_rom_close();
    empty_cache();
    s_problem[0] = 0;
    // A zip that cannot be unpacked says why; the loose files, all missing, would only
    // name the first of them.
    if (!unpack_if_needed(folder)) return 0;
    std::string image = image_path(folder);
    if (file_has_size(image, VAZIR_ROM_SIZE)) {
        const char* why = nullptr;
        s_state.image = host_open_read(image.c_str(), &why);
        if (s_state.image < 0) {
            host_log("rom: cannot open %s: %s", image.c_str(), why);
            return 0;
        }
        s_state.loose = false;
    } else {
        if (!open_loose(folder)) return 0;
        s_state.loose = true;
    }
    s_state.open = true;
    return 1;
}

int vazir_rom_read(u32 address, void* dest, u32 length)
{
    if (!s_state.open || address > VAZIR_ROM_SIZE - 1 || length > VAZIR_ROM_SIZE - address)
        return 0;
    u8* d = static_cast<u8*>(dest);
    while (length) {
        u32 block = address / VAZIR_ROM_BLOCK;
        u32 off = address % VAZIR_ROM_BLOCK;
        int slot = s_state.map[block];
        if (slot < 0) {
            slot = load_block(block);
            if (slot < 0) return 0;
        } else {
            s_state.slots[slot].used = ++s_state.clock;
        }
        u32 n = VAZIR_ROM_BLOCK - off;
        if (n > length) n = length;
        memcpy(d, s_state.slots[slot].buffer + off, n);
        d += n;
        address += n;
        length -= n;
    }
    return 1;
}

void vazir_rom_close()
{
    if (s_state.open) {
        if (s_state.loose)
            for (int fd : s_state.files) close(fd);
        else
            close(s_state.image);
    }
    for (Slot& s : s_state.slots) free(s.buffer);
    s_state = {};
}

u32 vazir_rom_size()
{
    return VAZIR_ROM_SIZE;
}

void vazir_rom_reset()
{
    vazir_rom_close();
}

u32 vazir_rom_misses()
{
    return s_state.misses;
}
