// The search for the set's own file table in the cartridge's program ROM: every offset of
// the input is tried as a table's start. No ROM set is open, so the music rows' stream check
// refuses every place that passes the cheaper rules; those rules and the search's bounds are
// what the target reaches.
#include "tests/disc/fuzz/fuzz.h"
#include "vazir/vazir_cart.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (256u << 10)) size = 256u << 10;
    u32 at = ~0u;
    const int found = vazir_cart_file_table_find(data, static_cast<u32>(size), &at);
    const size_t table = CART_FILE_ROWS * sizeof(CartFileRow);
    if (found < 0 || (found > 0 && (size < table || at > size - table))) abort();
    return 0;
}

namespace {
void put32(std::string& s, size_t at, u32 v)
{
    for (int b = 0; b < 4; ++b) s[at + b] = static_cast<char>(v >> (8 * b));
}

// A table whose name pictures and resident files lie where a set's do, after lead bytes.
std::string table_after(size_t lead)
{
    std::string s(lead + CART_FILE_ROWS * 8 + 64, '\0');
    for (int n = 0; n < CART_FILE_ROWS; ++n) {
        u32 rom = 0x100000 + static_cast<u32>(n) * 0x1000, bytes = 0x800;
        if (n >= 141 && n <= 196)
            rom = 0x23AC520 + static_cast<u32>(n - 141) * 0x100, bytes = 0x100;
        put32(s, lead + 8 * n, rom);
        put32(s, lead + 8 * n + 4, bytes);
    }
    return s;
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    return {table_after(0), table_after(13), std::string(CART_FILE_ROWS * 8, '\xFF')};
}
