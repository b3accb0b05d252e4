// The animation-script player on toolkit character data: scripts stepped frame by frame
// (frames of no duration, duration 1, continuations that loop or jump to another list,
// frame jumps), the sounds of the frames shown, effect frames, hit data, the fighters'
// palette effects, and scripts whose offsets leave their block.
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"
#include "sound/aica.h"
#include "tests/game/char_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {

// One frame of a test script. The action flag byte carries the frame's id; a frame with
// `to` set ends with a continuation to frame to.frame of list to.list.
struct F {
    F(u8 id_, u8 time_, u8 se_ = 0, u8 jump_ = 0, u16 hit_ = 0, int list = -1, int frame = 0)
        : id(id_), time(time_), se(se_), jump(jump_), hit(hit_), to{list, frame}
    {
    }
    u8 id, time, se, jump;
    u16 hit;
    struct {
        int list, frame;
    } to;
};
using List = std::vector<F>;

constexpr u32 SET_TABLE = 0x100;

// An animation block of set 0 with one animation per list (records of rec bytes), the set
// table at 0x100 and the transform rows before it zero. *list_off gets each list's offset.
std::vector<u8> anim_block(const std::vector<List>& lists, u32 rec = 20,
                           std::vector<u32>* list_off = nullptr)
{
    std::vector<u32> off;
    u32 at = SET_TABLE + 4 + 4 * static_cast<u32>(lists.size());
    for (const List& l : lists) {
        off.push_back(at);
        for (const F& f : l) at += rec * (f.to.list >= 0 ? 2 : 1);
    }
    std::vector<u8> b(at, 0);
    put_le32(b, SET_TABLE, SET_TABLE + 4);
    for (size_t i = 0; i < lists.size(); ++i) {
        put_le32(b, SET_TABLE + 4 + 4 * i, off[i]);
        u32 p = off[i];
        for (const F& f : lists[i]) {
            b[p] = f.jump;
            b[p + 1] = f.id;
            b[p + 2] = f.time;
            b[p + 3] = f.to.list >= 0 ? 0x80 : 0;
            put_le32(b, p + 4, 0x100u + f.id); // the cell
            if (rec == 20) {
                b[p + 12] = f.se;
                b[p + 13] = static_cast<u8>(f.id & 7); // the transform row
                put_le16(b, p + 18, f.hit);
            }
            p += rec;
            if (f.to.list >= 0) {
                put_le32(b, p, off[f.to.list] + rec * f.to.frame);
                p += rec;
            }
        }
    }
    if (list_off) *list_off = off;
    return b;
}

// Sound numbers requested through the library's ring since the last look.
struct Ring {
    u32 at = 0;
    std::vector<int> take()
    {
        std::vector<int> v;
        for (const u32 end = snd_ring_pos(); at != end; at = at == 0x4FC ? 0x400 : at + 4) {
            u32 w;
            memcpy(&w, aica_ram + at, 4);
            memset(aica_ram + at, 0, 4);
            if ((w & 0xFF) == 0xA9 || (w & 0xFF) == 0xAA)
                v.push_back(static_cast<int>(w >> 16 & 0xFF));
        }
        return v;
    }
};

struct Anim : ::testing::Test {
    void SetUp() override
    {
        snd_reset();
        aica_reset();
        setenv("ZELT_SOUND", "1", 1);
        drv = read_file(std::string(DRIVER_DIR) + "/driver.bin");
        ASSERT_FALSE(drv.empty());
        ASSERT_EQ(nlsndInit(drv.data(), 0), 0);
        ring.at = snd_ring_pos();
        sprite_fresh();
        Sys->phase = 96;
        nlInitMatrix(nullptr, 16);
        scr_work_init();
        sound_init();
        const u8 map[6] = {0, 1, 2, 1, 4, 5};
        pack_set(map);
    }
    void TearDown() override
    {
        snd_reset();
        aica_reset();
        unsetenv("ZELT_SOUND");
    }
    // Fighter 0 of character 0x05 with the animation block given.
    PlayerWork* fighter(const std::vector<u8>& block, PlDatOpts opts = {})
    {
        opts.chr = 0x05;
        opts.anim_block = block;
        dat = build_pl_dat(opts);
        return bind_pl(0, dat, 0x05);
    }
    PlDat dat;
    std::string drv;
    Ring ring;
};

// Steps a script: each entry is the id shown and the result of the step that led to it.
struct Step {
    u8 id;
    u8 result;
};

TEST_F(Anim, ScriptsStepFrameByFrame)
{
    struct Case {
        const char* what;
        std::vector<List> lists;
        u8 start; // the id shown after pl_char_set
        std::vector<Step> steps;
    } cases[] = {
        {"frames of no duration at the head pass at once",
         {{{1, 0}, {2, 0}, {3, 2}, {4, 1}}},
         3,
         {{3, 0}, {4, 0}}},
        {"duration 1 shows for one step",
         {{{1, 1}, {2, 1}, {3, 1, 0, 0, 0, 0, 0}}},
         1,
         {{2, 0}, {3, 0}, {1, 0x80}, {2, 0}}},
        {"a continuation loops to a frame of the list",
         {{{1, 2}, {2, 1}, {3, 1, 0, 0, 0, 0, 1}}},
         1,
         {{1, 0}, {2, 0}, {3, 0}, {2, 0x80}, {3, 0}, {2, 0x80}}},
        {"a continuation goes on in another list",
         {{{1, 1, 0, 0, 0, 1, 1}}, {{7, 1}, {8, 1}, {9, 1, 0, 0, 0, 1, 0}}},
         1,
         {{8, 0x80}, {9, 0}, {7, 0x80}}},
        {"frames of no duration after an end marker still report it",
         {{{1, 0}, {2, 1}, {3, 1, 0, 0, 0, 0, 0}}},
         2,
         {{3, 0}, {2, 0x80}}},
    };
    for (const Case& c : cases) {
        PlayerWork* p = fighter(anim_block(c.lists));
        pl_char_set(p, 0, 0);
        EXPECT_EQ(p->frame.flag, c.start) << c.what;
        std::string got, want;
        for (const Step& s : c.steps) {
            const u8 r = pl_char_move(p);
            got += std::to_string(p->frame.flag) + "/" + std::to_string(r) + " ";
            want += std::to_string(s.id) + "/" + std::to_string(s.result) + " ";
        }
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST_F(Anim, OnlyTheFrameShownRequestsItsSound)
{
    // Sound bytes 0x80 + n ask for common effect n.
    PlayerWork* p = fighter(anim_block(
        {{{1, 0, 0x81}, {2, 0, 0x82}, {3, 2, 0x83}, {4, 0, 0x84}, {5, 1, 0x85, 0, 0, 0, 0}}}));
    pl_char_set(p, 0, 0);
    EXPECT_EQ(ring.take(), std::vector<int>{3});
    EXPECT_EQ(p->se_byte, 0x83);
    EXPECT_EQ(p->spr_tr_no, 3) << "the frame's transform row goes to the display pass";
    pl_char_move(p);
    EXPECT_TRUE(ring.take().empty()) << "a frame that goes on showing asks for nothing";
    pl_char_move(p);
    EXPECT_EQ(ring.take(), std::vector<int>{5}) << "frame 4 passes at once";
    pl_char_move(p);
    EXPECT_EQ(ring.take(), std::vector<int>{3}) << "the loop passes frames 1 and 2";

    pl_char_set2(p, 0, 0, 4);
    EXPECT_EQ(p->frame.flag, 5);
    EXPECT_TRUE(ring.take().empty()) << "a start at a frame asks for no sound";

    // Effect scripts have no sound.
    Work e{};
    e.anim_data = p->anim_data;
    e.anim_base = p->anim_base;
    ef_char_set(&e, 0, 0);
    ef_char_move(&e);
    EXPECT_TRUE(ring.take().empty());
}

TEST_F(Anim, FrameJumpsReplayOrSkipFrames)
{
    struct Case {
        const char* what;
        List list;
        int moves; // steps before the jump
        u8 id;     // shown after the jump
        int left;  // steps until the next frame shows
    } cases[] = {
        {"count 1 replays the frame for its whole duration",
         {{1, 3, 0, 0x81}, {2, 2}, {3, 2, 0, 0, 0, 0, 0}},
         1,
         1,
         3},
        {"forward by the low six bits times 4 bytes: 0xC5 is one frame",
         {{1, 2, 0, 0xC5}, {2, 2}, {3, 2, 0, 0, 0, 0, 0}},
         0,
         2,
         2},
        {"count 3 goes back two frames",
         {{1, 2}, {2, 2}, {3, 2, 0, 0x83}, {4, 1, 0, 0, 0, 0, 0}},
         4,
         1,
         2},
        {"count 2 goes back one frame",
         {{1, 1}, {2, 3}, {3, 2, 0, 0x82}, {4, 1, 0, 0, 0, 0, 0}},
         4,
         2,
         3},
        {"no count: the jump only steps", {{1, 3, 0, 0x80}, {2, 2, 0, 0, 0, 0, 0}}, 0, 1, 2},
        {"no marker: nothing happens", {{1, 3}, {2, 2, 0, 0, 0, 0, 0}}, 0, 1, 3},
    };
    for (const Case& c : cases) {
        PlayerWork* p = fighter(anim_block({c.list}));
        pl_char_set(p, 0, 0);
        for (int i = 0; i < c.moves; i++) pl_char_move(p);
        pl_frame_jump(p);
        EXPECT_EQ(p->frame.flag, c.id) << c.what;
        int left = 0;
        while (p->frame.flag == c.id && left < 10) {
            pl_char_move(p);
            left++;
        }
        EXPECT_EQ(left, c.left) << c.what;
    }
}

TEST_F(Anim, EffectFramesCarryNoFighterBytes)
{
    std::vector<u8> b = anim_block({{{1, 2}, {2, 1, 0, 0, 0, 0, 0}}}, 8);
    PlayerWork* p = fighter(b);
    Work e{};
    e.anim_data = p->anim_data;
    e.anim_base = p->anim_base;
    memset(&e.frame, 0x77, sizeof e.frame);
    e.hit_ptr = ram(0x0C123456);
    ef_char_set(&e, 0, 0);
    EXPECT_EQ(e.frame.flag, 1);
    EXPECT_EQ(e.frame.time, 2);
    EXPECT_EQ(e.frame.cell, 0x101);
    const u8* rest = reinterpret_cast<const u8*>(&e.frame) + 8;
    EXPECT_EQ(std::vector<u8>(rest, rest + 12), std::vector<u8>(12, 0));
    EXPECT_EQ(e.hit_ptr.addr(), 0x0C123456u) << "an effect frame has no hit data";
    EXPECT_EQ(ef_char_move(&e), 0);
    EXPECT_EQ(ef_char_move(&e), 0);
    EXPECT_EQ(e.frame.flag, 2);
    EXPECT_EQ(ef_char_move(&e), 0x80);
    EXPECT_EQ(e.frame.flag, 1);
    ef_char_set2(&e, 0, 0, 1);
    EXPECT_EQ(e.frame.flag, 2);
}

TEST_F(Anim, TheHitDataFollowTheFrame)
{
    testing::internal::CaptureStderr();
    PlayerWork* p = fighter(anim_block({{{1, 1, 0, 0, 5}, {2, 1, 0, 0, 60000, 0, 0}}}));
    pl_char_set(p, 0, 0);
    EXPECT_EQ(p->hit_ptr.addr(), p->hit_tbl.addr() + 16 * 5);
    pl_char_move(p);
    EXPECT_EQ(p->hit_ptr.addr(), p->hit_tbl.addr()) << "an index past the hit data";
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log_lines(log, "anim: "), 1) << log;
}

// A work between guard bytes.
struct Guarded {
    u8 before[64];
    PlayerWork p;
    u8 after[64];
};

TEST_F(Anim, ScriptsLeavingTheirBlockAreCutWithOneLogLine)
{
    std::vector<u32> off;
    const std::vector<List> good = {{{1, 1}, {2, 1, 0, 0, 0, 0, 0}}};
    const std::vector<u8> base = anim_block(good, 20, &off);
    struct Case {
        const char* what;
        std::vector<u8> block;
        u8 start;          // id shown after the start; 0 none
        u8 after;          // id shown after three steps
        int refused_steps; // steps that answered 0x80 among the three
    } cases[] = {
        {"a set offset outside the file",
         [&] {
             auto b = base;
             put_le32(b, SET_TABLE, 0x00FFFFF0);
             return b;
         }(),
         0, 0, 3},
        {"a list offset outside the file",
         [&] {
             auto b = base;
             put_le32(b, SET_TABLE + 4, 0x7FFFFFFF);
             return b;
         }(),
         0, 0, 3},
        {"a continuation offset outside the file",
         [&] {
             auto b = base;
             put_le32(b, off[0] + 40, 0xFFFFFFF0);
             return b;
         }(),
         1, 2, 2},
        {"a list that runs off the end of its block", anim_block({{{1, 1}, {2, 1}}}), 1, 2, 2},
        {"a continuation of no duration to itself", anim_block({{{1, 1}, {2, 0, 0, 0, 0, 0, 1}}}),
         1, 2, 3},
        {"a frame jump back past the block", anim_block({{{1, 2, 0, 0x8F}, {2, 1, 0, 0, 0, 0, 0}}}),
         1, 2, 0},
        {"a frame jump forward into the middle of a frame",
         anim_block({{{1, 2, 0, 0xC3}, {2, 4}, {3, 1, 0, 0, 0, 0, 0}}}), 1, 2, 0},
    };
    for (const Case& c : cases) {
        PlayerWork* p = fighter(c.block);
        static Guarded g;
        memset(&g, 0xA5, sizeof g);
        memcpy(&g.p, p, sizeof *p);
        data_fault_reset(); // each file as on a new screen
        testing::internal::CaptureStderr();
        pl_char_set(&g.p, 0, 0);
        EXPECT_EQ(g.p.frame.flag, c.start) << c.what;
        if (!c.start) {
            EXPECT_EQ(g.p.frame.cell, -1) << c.what << ": nothing is drawn";
        }
        int refused = 0;
        if (std::string(c.what).find("jump") != std::string::npos) {
            pl_frame_jump(&g.p);
            pl_frame_jump(&g.p);
        } else {
            for (int i = 0; i < 3; i++) refused += pl_char_move(&g.p) == 0x80;
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g.p.frame.flag, c.after) << c.what;
        EXPECT_EQ(refused, c.refused_steps) << c.what;
        EXPECT_EQ(log_lines(log, "anim: "), 1) << c.what << "\n" << log;
        EXPECT_EQ(std::vector<u8>(g.before, g.before + 64), std::vector<u8>(64, 0xA5)) << c.what;
        EXPECT_EQ(std::vector<u8>(g.after, g.after + 64), std::vector<u8>(64, 0xA5)) << c.what;
    }
}

// ---- palettes ------------------------------------------------------------------------------

// The toolkit's colours: choice k row r entry i, and special row r entry i.
u16 own(u32 k, u32 r, u32 i)
{
    return static_cast<u16>(0xF000 | k << 8 | r << 4 | i);
}
u16 special(u32 r, u32 i)
{
    return static_cast<u16>(0x8000 | (r & 0x3FF) << 4 | i);
}

struct Pal : Anim {
    // Fighter slot 1 of character kind, colour 2, palette rows of 2.
    PlayerWork* pal_fighter(u8 kind)
    {
        PlDatOpts opts;
        opts.chr = kind;
        opts.special_rows = 64;
        dat = build_pl_dat(opts);
        PlayerWork* p = bind_pl(1, dat, kind);
        p->col_no = 2;
        p->pal_rows = 2;
        p->pal_no = 0x70; // set back by the full and the normal palette
        for (ColWork& c : col_work) {
            c.flag = 0;
            for (int i = 0; i < 16; i++) c.col[i] = 0x1234;
        }
        return p;
    }
    // Rows 0-7 of the fighter as "flag:first colour,last colour" strings.
    static std::vector<std::string> rows(const PlayerWork* p)
    {
        std::vector<std::string> v;
        for (int k = 0; k < 8; k++) {
            const ColWork& c = col_work[p->pal_no + k];
            char s[40];
            snprintf(s, sizeof s, "%d:%04X,%04X", c.flag, c.col[0], c.col[15]);
            v.push_back(s);
        }
        return v;
    }
    static std::string row(int flag, u16 first, u16 last)
    {
        char s[40];
        snprintf(s, sizeof s, "%d:%04X,%04X", flag, first, last);
        return s;
    }
};

TEST_F(Pal, ColourSetTypes)
{
    const std::string untouched1 = row(1, 0x1234, 0x1234);
    // The rows from special row n on: count of them (pal_rows 2 gives n, n + 1), then rows
    // flagged only.
    auto sp = [&](u32 n, u32 count = 2) {
        std::vector<std::string> v;
        for (u32 r = 0; r < count; r++) v.push_back(row(1, special(n + r, 0), special(n + r, 15)));
        while (v.size() < 8) v.push_back(untouched1);
        return v;
    };
    auto own_rows = [&](int n) {
        std::vector<std::string> v;
        for (int r = 0; r < 8; r++)
            v.push_back(r < n ? row(1, own(2, r, 0), own(2, r, 15)) : untouched1);
        return v;
    };
    // Special row index of byte offset o of the palette data.
    auto at = [](u32 o) { return (o - PLDAT_PAL_SPECIAL) / 32; };
    struct Case {
        const char* what;
        u8 kind;
        s32 type;
        u32 frame;
        u8 armor;
        std::vector<std::string> want;
        u8 pal_no;    // after the call
        u32 disp = 0; // the display flags word
    } cases[] = {
        {"normal", 0x05, 1, 0, 0, own_rows(2), 0x18},
        {"normal, two more rows for 0x14", 0x14, 1, 0, 0, own_rows(4), 0x18},
        {"normal, one more row for 0x2D", 0x2D, 1, 0, 0, own_rows(3), 0x18},
        {"normal, two more rows for 0x1C", 0x1C, 1, 0, 0, own_rows(4), 0x18},
        {"normal, two more rows for 0x1D", 0x1D, 1, 0, 0, own_rows(4), 0x18},
        {"full reload", 0x05, 0, 0, 0, own_rows(8), 0x18},
        {"special 4, even frame", 0x05, 4, 0, 0, sp(2 * 2), 0x70},
        {"special 4, odd frame", 0x05, 4, 1, 0, sp(3 * 2), 0x70},
        {"special 6, odd frame", 0x05, 6, 1, 0, sp(7 * 2), 0x70},
        {"type 3 is special 3", 0x05, 3, 1, 0, sp(1 * 2), 0x70},
        {"type 3 of 0x14 in armour", 0x14, 3, 0, 0x80, sp(at((2 + 6) * 256 + (2 + 14) * 32)), 0x70},
        {"type 7, even frame", 0x05, 7, 0, 0, sp(3 * 2), 0x70},
        {"type 7, odd frame", 0x05, 7, 1, 0, sp(5 * 2), 0x70},
        {"normal of 0x01 in its other form", 0x01, 1, 0, 0x80,
         [&] {
             auto v = sp(at((2 + 6) * 256 + (2 + 8) * 32));
             return v;
         }(),
         0x18},
        {"normal of 0x14 in armour, two more rows", 0x14, 1, 0, 0x80,
         sp(at((2 + 6) * 256 + (2 + 6) * 32), 4), 0x18},
        {"normal of 0x22 while its display flags are set", 0x22, 1, 0, 0,
         sp(at((2 + 6) * 256 + (2 + 20) * 32)), 0x18, 0x40},
        {"normal of 0x22 with no display flags", 0x22, 1, 0, 0, own_rows(2), 0x18},
        {"full reload of 0x01 in its other form: row 0 from the form, the rest its own", 0x01, 0, 0,
         0x80,
         [&] {
             auto v = own_rows(8);
             v[0] = sp(at((2 + 6) * 256 + (2 + 8) * 32))[0];
             return v;
         }(),
         0x18},
    };
    for (const Case& c : cases) {
        PlayerWork* p = pal_fighter(c.kind);
        Sys->frame_cnt = c.frame;
        p->armor = c.armor;
        p->disp_flags = c.disp;
        pl_color_set(p, c.type);
        EXPECT_EQ(p->pal_no, c.pal_no) << c.what;
        EXPECT_EQ(rows(p), c.want) << c.what;
    }
}

TEST_F(Pal, FlashesDarkeningAndRestore)
{
    PlayerWork* p = pal_fighter(0x05);
    p->pal_no = col_no_tbl[1];
    pl_color_set(p, 0);
    col_send();
    const u16 first = own(2, 0, 5);
    ASSERT_EQ(pal_work[p->pal_no * 16 + 5], first);

    // Each of red, green and blue halved, alpha kept.
    auto half = [](u16 k) {
        u16 r = k & 0xF000;
        for (int sh = 0; sh < 12; sh += 4) r |= static_cast<u16>(((k >> sh & 15) / 2) << sh);
        return r;
    };
    struct Case {
        s32 type;
        u16 colour5; // colour 5 of row 0 in the library palette after the upload
        u16 colour0;
        u16 row2; // colour 5 of row 2
    } cases[] = {
        {2, half(first), half(own(2, 0, 0)), half(own(2, 2, 5))},
        {10, first, own(2, 0, 0), own(2, 2, 5)}, // the darkened colours return
        {8, 0xFFFF, own(2, 0, 0), own(2, 2, 5)}, // colour 0 and rows past pal_rows kept
        {9, 0xFF00, own(2, 0, 0), own(2, 2, 5)},
        {1, first, own(2, 0, 0), own(2, 2, 5)},
    };
    for (const Case& c : cases) {
        pl_color_set(p, c.type);
        col_send();
        const u16* pal = pal_work + p->pal_no * 16;
        EXPECT_EQ(pal[5], c.colour5) << c.type;
        EXPECT_EQ(pal[0], c.colour0) << c.type;
        EXPECT_EQ(pal[2 * 16 + 5], c.row2) << c.type;
        EXPECT_EQ(col_work[p->pal_no].flag, 0) << "the upload clears the flags";
    }
}

TEST_F(Pal, RowCopies)
{
    PlayerWork* p = pal_fighter(0x05);
    pl_color_trans(p, 3, 1, 2);
    EXPECT_EQ(rows(p)[3], row(1, own(2, 1, 0), own(2, 1, 15)));
    EXPECT_EQ(rows(p)[4], row(1, own(2, 2, 0), own(2, 2, 15)));
    EXPECT_EQ(rows(p)[5], row(0, 0x1234, 0x1234));
    pl_color_trans(p, 5, 1, 0);
    EXPECT_EQ(rows(p)[5], row(0, 0x1234, 0x1234)) << "a count below 1 copies nothing";
    ef_color_set(p, 6, 16, 1);
    // pal_rows x 256 bytes past the special palettes: special row 16 + 16.
    EXPECT_EQ(rows(p)[6], row(1, special(32, 0), special(32, 15)));

    // A row past the palette data is not read, and says so once.
    testing::internal::CaptureStderr();
    ef_color_set(p, 7, 48, 1);
    ef_color_set(p, 7, 48, 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rows(p)[7], row(1, 0x1234, 0x1234));
    EXPECT_EQ(log_lines(log, "palette: "), 1) << log;
}
} // namespace
} // namespace home
