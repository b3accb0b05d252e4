// Files that must survive a crash or a power cut: each is replaced whole or not at all.
#pragma once
#include <cstddef>
#include <cstdio>

// Writes size bytes as the file at path so that a crash or a power cut at any moment leaves
// either the old file or the new one whole: the bytes go to a temporary file beside it (path
// with tmp_suffix), which is synced, renamed over path, and then the folder is synced so
// that the new name is on the disk too. Null on success, else the reason (the step and the
// system's error, naming the file), valid until the next call. Only a failed folder sync
// leaves the new file in place; every other failure leaves the old file as it was and
// removes the temporary one. The temporary file is always made new (a stale one, or a link at
// its name, removed first), and a path that names a link is refused and left as it
// is. placed, where given, tells whether the new file took the name.
const char* host_write_atomic(const char* path, const void* data, size_t size,
                              const char* tmp_suffix = ".tmp", bool* placed = nullptr);

// Opens path for writing as a new file, for what need not survive a crash (screenshots,
// dumps, traces, recordings): a regular file at the name is removed first and the file made
// new the way the atomic write makes its temporary file, so that neither a link at the name
// nor a second name of a file is written through; a link, a folder, a FIFO or a device at the
// name is refused and left as it is. A stream ("wb"), or null with why (where given) set to
// the reason, naming the file, valid until the next call.
FILE* host_fopen_write(const char* path, const char** why = nullptr);

// Writes all size bytes to fd, going on after an interrupted or a short write; false with
// errno set (EIO for a write that took nothing) when it cannot.
bool host_write_all(int fd, const void* data, size_t size);

// For the tests: called before each step of every atomic write with its name ("create",
// "write", "sync", "close", "rename", "sync folder"); a false return fails that step as the
// system would, with EIO. Null restores the plain write.
using AtomicWriteHook = bool (*)(const char* step);
void host_atomic_write_hook(AtomicWriteHook hook);

// Opens a file of the user's for reading: a descriptor, or -1 with why (where given) set to
// the reason, "it is not a regular file" for a FIFO, a device or a socket, which are refused
// without waiting for a writer.
int host_open_read(const char* path, const char** why = nullptr);
// The same as a stdio stream ("rb").
FILE* host_fopen_read(const char* path, const char** why = nullptr);
