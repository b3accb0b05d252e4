// A small zip reader for the ROM set: the central directory, entries looked up by file name,
// stored and Deflate members extracted into a buffer of exactly their size, CRC-32 checked.
// No zip64, no encryption, no archives split over several disks.
#pragma once
#include "platform/types.h"
#include <cstddef>

struct VazirZip;
typedef void (*VazirZipProgress)(u32 produced);

// The archive, or null (with the reason logged) when it cannot be used.
VazirZip* vazir_zip_open(const char* path);
// Why the last vazir_zip_open or vazir_zip_read failed, as a phrase about the archive ("its
// central directory is damaged"), or null when it worked.
const char* vazir_zip_error();
void vazir_zip_close(VazirZip* zip);
// 1 when the entry exists with that uncompressed size and is stored or deflated. Names are
// matched without their folders, A-Z folded to lower case; name is lower case.
int vazir_zip_has(VazirZip* zip, const char* name, u32 size);
// 1 when the entry was extracted whole into buffer and its CRC matched, else 0. progress, when
// given, is called each time another 0x40000 bytes have been produced.
int vazir_zip_read(VazirZip* zip, const char* name, void* buffer, u32 length,
                   VazirZipProgress progress);

// Raw Deflate from memory: the number of bytes produced into out, or -1 for a bad stream or
// one that would produce more than out_size bytes.
long vazir_inflate(const void* in, size_t in_size, void* out, size_t out_size);
// The standard CRC-32 (as zlib's crc32: start with 0).
u32 vazir_crc32(u32 crc, const void* data, size_t size);
