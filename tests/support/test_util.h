// Helpers shared by the test programs.
#pragma once
#include "host/platform/types.h"

#include <string>

// Frames presented through the stub host.
extern u32 g_test_presented;
// Quit requests made through the stub host.
extern u32 g_test_quit_requests;

// A fresh empty folder under the system's temporary folder, removed with its contents when
// the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void write_file(const std::string& path, const std::string& data);
std::string read_file(const std::string& path);
// A file of that size whose bytes are zero (sparse), with data written at offset 0.
void make_sized_file(const std::string& path, unsigned long long size, const std::string& head = "");
// Main RAM, mapped once for the whole test program.
void test_map_ram();
