// The fixture disc read as the game reads it: every model of every model file walked by the
// game's vertex walk to its end.
#include "game/obj_uv.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>

namespace home {
namespace {

u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}

// Every model of every model file of the disc, put where the game runs it,
// walks to its end word through the game's vertex walk: groups marked as
// groups, strips as strips. The screens whose files are copied in a span of
// fixed size find theirs whole inside it.
TEST(ToolkitArt, EveryModelOfTheDiscWalksToItsEnd)
{
    test_map_ram();
    testing::internal::CaptureStderr();
    int files = 0;
    for (const std::string& name : disc_file_names()) {
        PolOpts o;
        if (name.size() < 7 || name.compare(name.size() - 7, 7, "POL.BIN") != 0 ||
            !disc_pol_opts(name, &o))
            continue;
        std::vector<u8> b;
        std::string err;
        ASSERT_TRUE(disc_file(name, {}, &b, &err)) << err;
        if (name == "DM01POL.BIN") {
            EXPECT_LE(b.size(), 0x1F000u) << "the select's copy";
        }
        if (name == "DM02POL.BIN") {
            EXPECT_LE(b.size(), 0xBC00u) << "the presentation's copy";
        }
        memcpy(at(o.build_adrs), b.data(), b.size());
        const u32 models = get_le32(b, 4);
        for (u32 k = 0; k < models; k++) {
            void* m = at(get_le32(b, 16 + 4 * k));
            obj_uv_begin(m, m);
            int vertices = 0;
            while (vertices < 100000 && obj_uv_next() == 0) vertices++;
            EXPECT_GT(vertices, 0) << name << " model " << k;
            EXPECT_LT(vertices, 100000) << name << " model " << k;
        }
        files++;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(no_data_fault(log));
    EXPECT_EQ(files, 1 + 17 + 20) << "the effects', the stages' and the screens' files";
}

} // namespace
} // namespace home
