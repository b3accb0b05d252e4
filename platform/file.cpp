// Atomic file replacement (temporary file, sync, rename, folder sync), files of ours made new
// for writing, and opening the user's files for reading only when they are regular files.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
struct State {
    AtomicWriteHook hook;
    char reason[1400];
};
State s_state;

// Whether the step may go ahead; a refused one fails with EIO.
bool step(const char* name)
{
    if (!s_state.hook || s_state.hook(name)) return true;
    errno = EIO;
    return false;
}

const char* fail(const char* what, const std::string& file)
{
    snprintf(s_state.reason, sizeof s_state.reason, "cannot %s %s: %s", what, file.c_str(),
             strerror(errno));
    return s_state.reason;
}

// The folder a path lies in: what comes before its last '/', or the working folder.
std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
// A file made new at path, whatever was at the name (a stale file, a link: not what it links
// to) removed first: O_EXCL fails on any name that is there again by the open, a link too.
int create_new(const std::string& path)
{
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Why a name of the user's is not ours to replace (null: it is a regular file or not there).
const char* not_replaced(const char* path)
{
    struct stat st;
    if (lstat(path, &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
    snprintf(s_state.reason, sizeof s_state.reason,
             "cannot replace %s: it is %s, and is left as it is", path,
             S_ISLNK(st.st_mode)   ? "a link, not a file"
             : S_ISDIR(st.st_mode) ? "a folder, not a file"
                                   : "not a regular file");
    return s_state.reason;
}
} // namespace

FILE* host_fopen_write(const char* path, const char** why)
{
    const char* refused = not_replaced(path);
    int fd = refused ? -1 : create_new(path);
    FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!f) {
        if (!refused) refused = fail(fd < 0 ? "create" : "write", path);
        if (fd >= 0) close(fd);
    }
    if (why) *why = refused;
    return f;
}

bool host_write_all(int fd, const void* bytes, size_t size)
{
    const char* data = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void host_atomic_write_hook(AtomicWriteHook hook)
{
    s_state.hook = hook;
}

const char* host_write_atomic(const char* path, const void* data, size_t size,
                              const char* tmp_suffix, bool* placed)
{
    if (placed) *placed = false;
    const std::string tmp = std::string(path) + tmp_suffix;
    // A link at the name is the user's: it is neither written through nor replaced. (A
    // folder there makes the rename fail with the system's own reason.)
    struct stat st;
    if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) return not_replaced(path);
    // The temporary file is made new, so that a stale one, or a link left at its name, is
    // never written through.
    int fd = step("create") ? create_new(tmp) : -1;
    if (fd < 0) return fail("create", tmp);
    const char* why = nullptr;
    if (!step("write") || !host_write_all(fd, data, size))
        why = fail("write", tmp);
    else if (!step("sync") || fsync(fd) != 0)
        why = fail("sync", tmp);
    int closed = close(fd);
    if (!why && (!step("close") || closed != 0)) why = fail("close", tmp);
    if (!why && (!step("rename") || rename(tmp.c_str(), path) != 0))
        why = fail("rename the new file to", path);
    if (why) {
        int err = errno;
        unlink(tmp.c_str());
        errno = err;
        return why;
    }
    if (placed) *placed = true;
    // The rename is on the disk only once the folder that holds the name is.
    const std::string folder = folder_of(path);
    int dir = step("sync folder") ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir < 0 || fsync(dir) != 0) why = fail("sync the folder", folder);
    if (dir >= 0) close(dir);
    return why;
}

int host_open_read(const char* path, const char** why)
{
    // A FIFO or a device would block the open or hand out endless bytes: the open does not
    // wait, and only a regular file is kept.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = errno;
        bool seen = fstat(fd, &st) == 0;
        close(fd);
        if (why)
            *why = !seen                 ? strerror(err)
                   : S_ISDIR(st.st_mode) ? "it is a folder, not a file"
                                         : "it is not a regular file";
        errno = seen ? EINVAL : err;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FILE* host_fopen_read(const char* path, const char** why)
{
    int fd = host_open_read(path, why);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        if (why) *why = strerror(errno);
        close(fd);
    }
    return f;
}
