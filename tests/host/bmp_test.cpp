// Screenshots read back by an image library no one here wrote.
#include "host/bmp.h"

#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

TEST(Bmp, ReadBackByPillow)
{
    TempDir dir;
    std::vector<u32> px(7 * 3, 0xFF000000);
    px[0] = 0xFF112233;         // top left
    px[6] = 0x80445566;         // top right, half transparent
    px[2 * 7 + 0] = 0xFFAABBCC; // bottom left
    std::string name = dir.file("shot.bmp");
    ASSERT_TRUE(save_bmp(name.c_str(), px.data(), 7, 3));
    EXPECT_EQ(read_file(name).size(), 122u + 7 * 3 * 4);
    std::string got =
        python("from PIL import Image; im = Image.open('" + name +
               "'); print(im.size, im.mode, im.getpixel((0, 0)), im.getpixel((6, 0)), "
               "im.getpixel((0, 2)))");
    EXPECT_EQ(got, "(7, 3) RGBA (17, 34, 51, 255) (68, 85, 102, 128) (170, 187, 204, 255)\n");
}

TEST(Bmp, NothingWrittenWhenTheFileCannotBeOpened)
{
    u32 px = 0;
    EXPECT_FALSE(save_bmp("/nonexistent-folder/shot.bmp", &px, 1, 1));
    EXPECT_FALSE(save_bmp("unused.bmp", &px, 0, 1));
    // A link at the name is left alone, and what it names too.
    TempDir d;
    write_file(d.file("outside"), "outside");
    ASSERT_EQ(symlink(d.file("outside").c_str(), d.file("shot_1.bmp").c_str()), 0);
    EXPECT_FALSE(save_bmp(d.file("shot_1.bmp").c_str(), &px, 1, 1));
    EXPECT_EQ(read_file(d.file("outside")), "outside");
}
