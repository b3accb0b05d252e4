// The hit marks, the hit flash, the burst mark, the clash and the puffs as objects of a
// fight: the toolkit's 512 effect models placed as the fight's loader places them, the
// fight moved frame by frame by the harness and every effect object recorded each frame.
// The model lookup's refusals of bad effect model files.
#include "game/am_load.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/obj_uv.h"
#include "game/pl_act.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "platform/env.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/obj_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace home {
namespace {

// The area runs from the first address up to, but not including, the second: 0x30000 bytes. The
// end address is itself the first guard byte that SetUp fills.
constexpr u32 EFKY_AREA = 0x0CED0000, EFKY_AREA_END = 0x0CF00000;
const f32 POS[3] = {10.0f, 120.0f, 5.0f};

// The number is used as a host address unchanged, so the pointer is usable only while the fight's
// memory is mapped at those same addresses. That is why the fixture starts the harness before it
// touches the guard bytes.
u8* ram(u32 a)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(a));
}

// The search goes on one character past the start of each hit, so overlapping hits count
// separately: "aa" is found twice in "aaa". Text that does not occur gives 0.
int count_of(const std::string& log, const std::string& what)
{
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

// The result points into the frame passed in and dies with it, so callers keep the snapshot in a
// named variable. A list with no object gives null, which is asserted against before the pointer
// is used.
const ObjRecord* first_of(const ObjFrame& f, int list)
{
    for (const ObjRecord& o : f.objs)
        if (o.list == list) return &o;
    return nullptr;
}

// Each test gets a started fight with the random seed fixed and a good effect model file in place.
// Tests that need a bad file call place again with other options, and log then holds the output of
// that latest placement.
struct EfHit : ::testing::Test {
    ObjRecorder rec;
    std::string log;

    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        nlRandomSeed(1);
        // The guard is written before the first placement, so a placement that runs past the area
        // shows up in guard_ok, and so does any later write there.
        memset(ram(EFKY_AREA_END), 0xA5, 256); // guard bytes past the effect area
        place({});
    }
    // Only one stderr capture can be open at a time in googletest, so this one is closed before
    // returning. A test that wants the output of later calls opens its own capture after place,
    // not around it.
    void place(const EfkyOpts& s)
    {
        testing::internal::CaptureStderr();
        efky_place(s);
        log = testing::internal::GetCapturedStderr();
    }
    bool guard_ok() const
    {
        for (u32 i = 0; i < 256; ++i)
            if (ram(EFKY_AREA_END)[i] != 0xA5) return false;
        return true;
    }
    // The counters are zeroed after the lists are emptied, so the next case starts from 0 whatever
    // the killed objects left in them. Lists outside 4 to 11 are untouched, which lets an owner
    // object on list 13 outlive the call.
    void clear_effects()
    {
        for (int l = 4; l <= 11; ++l) work_list_kill(l);
        vs_sys_work.hit_mark_cnt = 0;
        vs_sys_work.burst_cnt = 0;
    }
    // The fight moves first and is recorded afterwards, so the recorder's frame 0 shows objects
    // after one move. Tests that need the state at creation take obj_snapshot() before the first
    // call.
    const ObjFrame& frame()
    {
        fh_frame();
        return rec.record();
    }
    // Frames until lists 4-11 are empty (at most limit); the number run.
    int run_out(int limit = 100)
    {
        // A result equal to the limit can mean that objects were still alive when the loop gave
        // up, so a caller that needs proof of an end checks for less than the limit or counts the
        // objects afterwards.
        int n = 0;
        while (n < limit && obj_snapshot().count() > 0) frame(), ++n;
        return n;
    }
};

// ---- motion tables and angles -----------------------------------------------------------------

TEST(EfMotion, KeysInterpolateStepAndHoldTheLast)
{
    // Between the keys at 5 and 9 the value climbs by (7 - 1) / 4 = 1.5 a frame: 2.5 at frame 6, 4
    // at 7, 5.5 at 8. From 9 on the last key's 7 holds.
    const MotionKey scale_z[] = {{0, 1.0f}, {5, 1.0f}, {9, 7.0f}};
    const f32 want[] = {1, 1, 1, 1, 1, 1, 2.5f, 4, 5.5f, 7, 7, 7, 7};
    u8 cur = 0;
    for (s32 f = 0; f < 13; ++f) EXPECT_FLOAT_EQ(get_motion(scale_z, &cur, f), want[f]) << f;
    EXPECT_EQ(cur, 2) << "the cursor rests on the last key";
    // Each value keeps its own cursor, stepped one key a call: a fresh one read late reaches
    // the frame's keys on the next call.
    u8 other = 0;
    // A fresh cursor sees only the first two keys, both 1.0, so frame 7 reads as 1 although it
    // lies past them. That call moves the cursor on, and the next one works between 5 and 9: 1 + 6
    // * 2 / 4 = 4.
    EXPECT_FLOAT_EQ(get_motion(scale_z, &other, 7), 1.0f);
    EXPECT_EQ(other, 1);
    EXPECT_FLOAT_EQ(get_motion(scale_z, &other, 7), 4.0f);
    const MotionKey fade[] = {{0, 100.0f}, {10, 0.2f}};
    cur = 0;
    // Halfway between the keys: 100 + (0.2 - 100) * 5 / 10 = 50.1, so falling values interpolate
    // the same way as rising ones.
    EXPECT_FLOAT_EQ(get_motion(fade, &cur, 5), 50.1f);
}

TEST(EfMotion, DegreesToAngles)
{
    // The angle is degrees * 65536 / 360 + 0.5, cut toward zero and kept to 16 bits. So 359.9
    // gives 65518 and 360 wraps to 0. For -1 the sum is -181.54, cut to -181, which is 65355 and
    // not the 65354 that rounding to nearest would give.
    struct Case {
        f32 deg;
        s32 ang;
    } cases[] = {{0, 0},        {1, 182},        {12.9f, 2348}, {45, 8192},  {89, 16202},
                 {180, 0x8000}, {359.9f, 65518}, {360, 0},      {-1, 65355}, {-12.9f, 63189}};
    for (const Case& c : cases) EXPECT_EQ(ef_deg_ang(c.deg), c.ang) << c.deg;
}

// ---- the model lookup ------------------------------------------------------------------------

TEST_F(EfHit, EveryModelNumberIsItsOwnModel)
{
    ASSERT_EQ(obj_efky.addr(), EFKY_AREA);
    // A good file must load without a word from the lookup. The tests of bad files count lines
    // with this same prefix, so a stray line here would upset those counts too.
    EXPECT_EQ(log.find("models:"), std::string::npos) << log;
    // The same default options build the same layout again, which gives the offsets to compare the
    // placed models with. The numbers tried include 0 and 511, the two ends of the table.
    const PolFile f = build_efky();
    for (u32 n : {0u, 82u, 95u, 167u, 168u, 219u, 511u}) {
        EXPECT_EQ(efky_obj(static_cast<s32>(n)), ram(EFKY_AREA + f.model_off[n])) << n;
        EXPECT_EQ(ef_model_no(EF_TBL_EFKY, efky_obj(static_cast<s32>(n))), static_cast<s32>(n));
    }
    // Each UV copy pair walks in step, vertex for vertex, from its own place.
    for (auto [a, b] : EF_UV_PAIRS) {
        ASSERT_NE(efky_obj(a), efky_obj(b));
        // The walk goes over both models at once and yields 0 for each vertex pair it finds. The
        // cap of 10 keeps a walk that misses its end from hanging the run, and would show as a
        // wrong count.
        obj_uv_begin(efky_obj(a), efky_obj(b));
        int n = 0;
        while (obj_uv_next() == 0 && n < 10) ++n;
        EXPECT_EQ(n, 4) << a << "/" << b;
    }
    // Three refused numbers, just past the end, negative and far past, must share one log line. A
    // lookup made every frame by a living object would otherwise flood the log.
    testing::internal::CaptureStderr();
    EXPECT_EQ(efky_obj(512), nullptr);
    EXPECT_EQ(efky_obj(-1), nullptr);
    EXPECT_EQ(efky_obj(600), nullptr);
    const std::string l = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(l, "models: no model"), 1) << "one line for the table: " << l;
}

TEST_F(EfHit, StageModelsOfTheHaloAreThere)
{
    // Stage models have a table of their own, placed separately from the effect models, so a
    // number such as 88 exists in both. The reverse lookup therefore has to be told which table to
    // search.
    stg_models_place();
    for (s32 n : {88, 89, 90}) {
        EXPECT_NE(stg_obj(n), nullptr) << n;
        EXPECT_EQ(ef_model_no(EF_TBL_STG, stg_obj(n)), n);
    }
    EXPECT_NE(stg_obj(88), stg_obj(89));
    EXPECT_EQ(stg_obj(96), nullptr);
}

TEST_F(EfHit, BadEffectModelFilesLoseModelsAndTheFightGoesOn)
{
    // Two outcomes are covered. A table that is merely short keeps the file and refuses the
    // numbers past its end, while a bad entry or a truncated file makes the loader drop the whole
    // file, so even model 0 is missing.
    struct Case {
        const char* what;
        EfkyOpts opts;
        const char* line; // the one log line
        bool file_kept;   // the loader keeps the file (only entries are refused)
        std::vector<s32> missing, present;
    };
    EfkyOpts c100;
    c100.count = 100, c100.short_file = true;
    EfkyOpts unaligned;
    unaligned.unaligned = {82, 95};
    EfkyOpts outside;
    outside.outside = {84};
    EfkyOpts cut;
    cut.cut = 40000;
    const Case cases[] = {
        {"100 models", c100, "models: no model", true, {100, 108, 167}, {0, 82, 99}},
        {"unaligned entries", unaligned, "a model lies off a word boundary", false, {0, 82}, {}},
        {"an entry outside the file", outside, "a model lies outside the file", false, {0, 84}, {}},
        {"a truncated file", cut, "load: the model file at 0CED0000", false, {0, 511}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The objects of the previous case go first, so none of them is still alive when the file
        // holding their models is replaced.
        clear_effects();
        place(c.opts);
        EXPECT_EQ(obj_efky.get() != nullptr, c.file_kept);
        // The placement output is already in log. What the lookups and the fight print is captured
        // here and appended below, so the line counts cover both stages together.
        testing::internal::CaptureStderr();
        for (s32 n : c.missing) EXPECT_EQ(efky_obj(n), nullptr) << n;
        for (s32 n : c.present) EXPECT_NE(efky_obj(n), nullptr) << n;
        // A fight's worth of marks: objects without models run their course.
        for (s32 t : {0, 1, 4, 7, 9}) hitmark_set(POS, 0, t, 8);
        hit_flash_set(POS);
        clash_ef_set(POS, 1);
        puff_set(&pl_work[0], 2);
        const int frames = run_out(120);
        log += testing::internal::GetCapturedStderr();
        EXPECT_LT(frames, 120) << "every object ends";
        EXPECT_EQ(vs_sys_work.hit_mark_cnt, 0);
        // The expected line must come exactly once although many objects ask for missing models
        // frame after frame. The next check allows one further line beside it, such as the
        // lookup's own refusal after the loader has dropped the file.
        EXPECT_EQ(count_of(log, c.line), 1) << log;
        EXPECT_LE(count_of(log, "models:") + count_of(log, "load:"), 2) << log;
        EXPECT_TRUE(guard_ok());
        EXPECT_EQ(host_exit_code(), 0);
    }
}

TEST_F(EfHit, AFilePutInPlaceWithoutTheLoaderIsCheckedOnFirstUse)
{
    EfkyOpts s;
    // The file is built for the address it is then copied to. Copying it by hand skips the
    // loader's checks, so the first lookup has to make them.
    s.build_adrs = EFKY_AREA;
    s.unaligned = {82};
    s.models = 200;
    const PolFile f = build_efky(s);
    memcpy(ram(EFKY_AREA), f.pol.data(), f.pol.size());
    obj_efky = reinterpret_cast<ModelFile*>(ram(EFKY_AREA));
    testing::internal::CaptureStderr();
    EXPECT_EQ(efky_obj(82), nullptr);
    // Here only the bad entry is lost and its neighbour still works, unlike a file that goes
    // through the loader, where one unaligned entry costs the whole file.
    EXPECT_EQ(efky_obj(83), ram(EFKY_AREA + f.model_off[83]));
    // The table holds 200 models, numbered 0 to 199, so 200 is the first number outside it.
    EXPECT_EQ(efky_obj(200), nullptr);
    const std::string l = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(l, "1 entries of the effect model table at 0CED0000 (the first 82)"), 1)
        << l;
    EXPECT_EQ(count_of(l, "models: no model"), 1) << l;
}

TEST_F(EfHit, AUvPairOfTwoLayoutsIsNotUsed)
{
    for (u32 shorter : {167u, 168u, 79u}) {
        EfkyOpts s;
        s.three_verts = {shorter};
        place(s);
        // The found pair is read at once, so every number in the loop above has to belong to a
        // pair in the table, on either side of it. A new number that is in no pair would read past
        // the end.
        const auto pair = *std::find_if(EF_UV_PAIRS.begin(), EF_UV_PAIRS.end(), [&](auto p) {
            return p.first == shorter || p.second == shorter;
        });
        EXPECT_EQ(count_of(log, "differ in layout"), 1) << log;
        testing::internal::CaptureStderr();
        // Both halves are refused even though only one was changed, since a walk over the two in
        // step needs equal layouts. The model just before the pair stays available, so the refusal
        // does not spread.
        EXPECT_EQ(efky_obj(static_cast<s32>(pair.first)), nullptr) << shorter;
        EXPECT_EQ(efky_obj(static_cast<s32>(pair.second)), nullptr) << shorter;
        EXPECT_NE(efky_obj(static_cast<s32>(pair.first) - 1), nullptr);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(guard_ok());
    }
}

// ---- limits ----------------------------------------------------------------------------------

// Objects a mark makes at once on its list: master, children, sparks.
int made_by(bool second, s32 type)
{
    // Fifteen is one master, four children and ten sparks.
    if (type == 0 || type == 1 || type == 2) return 15;
    // These types make the same master and four children, and only the second family adds the ten
    // sparks: 5 against 15.
    if (type == 3 || type == 8) return second ? 15 : 5;
    // In the first family the master stands alone at first and makes its parts on later frames, so
    // the count right after the call is 1. In the second family these numbers are rings, made of
    // two objects.
    if (type >= 4 && type <= 6) return second ? 2 : 1;
    if (type == 7) return second ? 2 : 1;
    return 2;
}

TEST_F(EfHit, HitMarksByLiveCountTypeAndFamily)
{
    for (bool second : {false, true})
        for (s32 live = 3; live <= 6; ++live)
            for (s32 type = -1; type <= 17; ++type) {
                SCOPED_TRACE(testing::Message() << (second ? "hitmark_set1" : "hitmark_set")
                                                << " live " << live << " type " << type);
                clear_effects();
                // The live count is set by hand, with no marks behind it, so each limit can be
                // tried without building the marks that would lead to it.
                vs_sys_work.hit_mark_cnt = static_cast<u8>(live);
                Work* w = second ? hitmark_set1(POS, 0, type, 0) : hitmark_set(POS, 0, type, 0);
                const bool valid = type >= 0 && type <= 16;
                const bool spark = type >= 4 && type <= 6;
                // The first family refuses a new mark once more than five are live, and types 4 to
                // 6 once more than three are. With four live, type 5 is refused and type 0 is
                // made. The second family is made at every count tried here.
                const bool made = valid && (second || (live <= 5 && (!spark || live <= 3)));
                const int list = second ? 9 : 8;
                EXPECT_EQ(w != nullptr, made);
                if (made) {
                    EXPECT_EQ(w, work_end[list].get()) << "the last object made";
                }
                EXPECT_EQ(work_cnt[list], made ? made_by(second, type) : 0);
                EXPECT_EQ(work_cnt[second ? 8 : 9], 0);
                // A refused call must leave the count alone, because no object would exist to take
                // it down again and the limit would creep toward blocking every later mark.
                EXPECT_EQ(vs_sys_work.hit_mark_cnt, live + (made ? 1 : 0));
            }
}

TEST_F(EfHit, SecondFamilyMarksCountAgainstTheFirst)
{
    // Six marks of the second family are made without a refusal and raise the shared count to 6.
    // That is past the first family's limit of five, so its next mark is refused until they have
    // run out.
    for (int i = 0; i < 6; ++i) ASSERT_NE(hitmark_set1(POS, 0, 0, 0), nullptr);
    EXPECT_EQ(vs_sys_work.hit_mark_cnt, 6);
    EXPECT_EQ(hitmark_set(POS, 0, 0, 0), nullptr);
    EXPECT_NE(hitmark_set1(POS, 0, 0, 0), nullptr);
    run_out();
    EXPECT_EQ(vs_sys_work.hit_mark_cnt, 0);
    EXPECT_NE(hitmark_set(POS, 0, 0, 0), nullptr);
}

TEST_F(EfHit, EveryMarkEndsAndTheCountsReturnToZero)
{
    for (s32 type = 0; type <= 16; ++type) {
        SCOPED_TRACE(type);
        clear_effects();
        hitmark_set(POS, type & 1, type, 3);
        hitmark_set1(POS, type & 1, type, 3);
        const int n = run_out();
        // A spark is still there after 30 frames and goes in the 31st, so run_out, which counts
        // the frame that empties the lists, may give 31.
        EXPECT_LE(n, 31) << "the sparks' 30 frames are the longest life";
        EXPECT_EQ(vs_sys_work.hit_mark_cnt, 0);
        EXPECT_EQ(obj_snapshot().count(), 0u);
    }
}

// ---- shapes ----------------------------------------------------------------------------------

TEST_F(EfHit, RingAnglesByTypeAndFacing)
{
    // Each type turns an eighth of a turn back from the one before: type 10 is 0 - 0x2000 =
    // 0xE000. Facing 1 mirrors that as 0x8000 minus the angle, so type 10 becomes 0xA000, while
    // the upright types 11 and 15 map to themselves.
    struct Case {
        s32 type;
        s32 facing0, facing1;
    } cases[] = {
        {9, 0x0000, 0x8000},  {10, 0xE000, 0xA000}, {11, 0xC000, 0xC000}, {12, 0xA000, 0xE000},
        {13, 0x8000, 0x0000}, {14, 0x6000, 0x2000}, {15, 0x4000, 0x4000}, {16, 0x2000, 0x6000},
    };
    for (const Case& c : cases)
        for (s32 facing : {0, 1}) {
            clear_effects();
            Work* ring = hitmark_set(POS, facing, c.type, 0);
            ASSERT_NE(ring, nullptr);
            // The snapshot is taken before any frame runs, because the spin ring turns with its
            // first move and would no longer show the starting angle.
            const ObjFrame f = obj_snapshot();
            const ObjRecord* spin = f.find(8, 94);
            const ObjRecord* r = f.find(8, 95);
            ASSERT_TRUE(spin && r);
            const s32 want = facing ? c.facing1 : c.facing0;
            EXPECT_EQ(r->rot[2], want) << c.type << " facing " << facing;
            EXPECT_EQ(spin->rot[2], want);
            EXPECT_EQ(r->flags, 0x419u);
            EXPECT_EQ(r->wk, ring) << "the ring is the last object";
        }
    // The second family's types 4-7 are rings at angle 0 either way.
    for (s32 type = 4; type <= 7; ++type) {
        clear_effects();
        hitmark_set1(POS, 1, type, 0);
        ASSERT_NE(obj_snapshot().find(9, 95), nullptr);
        EXPECT_EQ(obj_snapshot().find(9, 95)->rot[2], 0);
    }
}

TEST_F(EfHit, TheRingGrowsWideAndFlatWhileTheSpinRingStaysUnscaled)
{
    hitmark_set(POS, 0, 12, 0);
    // The width gains 0.25 a frame up to 2, then 0.2 up to 3, while the height loses 0.15 a frame
    // down to 0.4, then 0.06 down to 0.1. Both then hold until the mark ends.
    const f32 x[] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f, 3.0f, 3.0f};
    const f32 y[] = {1.0f, 0.85f, 0.7f, 0.55f, 0.4f, 0.34f, 0.28f, 0.22f, 0.16f, 0.1f, 0.1f, 0.1f};
    for (int i = 0; i < 12; ++i) {
        const ObjFrame& f = frame();
        const ObjRecord* r = f.find(8, 95);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_FLOAT_EQ(r->scale[0], x[i]) << i;
        EXPECT_FLOAT_EQ(r->scale[1], y[i]) << i;
        EXPECT_EQ(r->scale[2], 0.0f);
        if (const ObjRecord* s = f.find(8, 94)) {
            EXPECT_LT(i, 6);
            // The spin ring starts at the type's angle, 0xA000, and has already turned once in the
            // first recorded frame, hence i + 1. A step of 910 is about five degrees.
            EXPECT_EQ(s->rot[2], 0xA000 + 910 * (i + 1));
            EXPECT_EQ(s->scale[0], 0.0f);
        } else {
            EXPECT_GE(i, 6);
        }
        EXPECT_EQ(f.hit_marks, 1);
    }
    // Twelve frames show the ring. The thirteenth must remove it and give its place in the live
    // count back in the same frame.
    frame();
    EXPECT_EQ(rec.last().count(8), 0u);
    EXPECT_EQ(rec.last().hit_marks, 0);
}

TEST_F(EfHit, SparkSpreadByStrength)
{
    // The mean of speed z is spread / 4; a blow along arg 8 (a quarter turn) sends the
    // sparks, on average, at speed (spread / 2, 0).
    struct Case {
        bool second;
        s32 type;
        f32 spread;
    } cases[] = {
        {false, 0, 10}, {false, 1, 20}, {false, 2, 30}, {true, 3, 40}, {true, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.second << " type " << c.type);
        f32 sum[3] = {};
        int n = 0;
        // A hundred marks of ten sparks each give the 1000 samples asserted below. The seed set in
        // SetUp makes the random spread repeat from run to run, so the averages do not flicker
        // around the tolerances.
        for (int k = 0; k < 100; ++k) {
            clear_effects();
            c.second ? hitmark_set1(POS, 0, c.type, 8) : hitmark_set(POS, 0, c.type, 8);
            const ObjFrame f = obj_snapshot();
            for (const ObjRecord& o : f.objs) {
                if (o.model < 96 || o.model > 98) continue;
                for (int i = 0; i < 3; ++i) sum[i] += o.wk->spd[i];
                EXPECT_EQ(o.flags, 0x21u);
                EXPECT_EQ(o.trnsl, 1.0f);
                // The slowing is a thirtieth of the starting speed, so a spark comes to rest just
                // as its 30 frames are up.
                EXPECT_FLOAT_EQ(o.wk->acc[0], -o.wk->spd[0] / 30);
                ++n;
            }
        }
        ASSERT_EQ(n, 1000);
        // The tolerances grow with the spread. For spread 10 the mean must be 5 within 0.4 along x
        // and 2.5 within 0.3 along z; for spread 40, 20 within 1.6 and 10 within 1.2.
        EXPECT_NEAR(sum[0] / n, c.spread / 2, c.spread * 0.04);
        EXPECT_NEAR(sum[1] / n, 0.0f, c.spread * 0.04);
        EXPECT_NEAR(sum[2] / n, c.spread / 4, c.spread * 0.03);
    }
    // Types 3 and 8 of the first family have no flying sparks.
    for (s32 type : {3, 8}) {
        clear_effects();
        hitmark_set(POS, 0, type, 8);
        for (s32 m : {96, 97, 98}) EXPECT_EQ(obj_snapshot().count(8, m), 0u);
    }
}

TEST_F(EfHit, SparksFlyThirtyFramesSlowingAndFading)
{
    hitmark_set(POS, 0, 0, 0);
    const ObjFrame at0 = obj_snapshot();
    // The check does not depend on which of the three spark models this mark happened to use, so
    // they are tried in turn.
    const ObjRecord* s = at0.find(8, 96);
    if (!s) s = at0.find(8, 97);
    if (!s) s = at0.find(8, 98);
    ASSERT_NE(s, nullptr);
    // Several sparks can share a model number, so the one followed is known by its work pointer.
    // Each frame asserts that it is still recorded before its speed is read.
    const Work* wk = s->wk;
    const f32 v0 = wk->spd[0];
    for (int i = 1; i <= 30; ++i) {
        const ObjFrame& f = frame();
        ASSERT_NE(f.of(wk), nullptr) << i;
        // The value falls by a sixtieth a frame and so ends at 0.5, not 0, while the speed in the
        // next check reaches 0 at frame 30.
        EXPECT_NEAR(f.of(wk)->trnsl, 1.0f - i / 60.0f, 1e-4);
        EXPECT_NEAR(wk->spd[0], v0 * (1 - i / 30.0f), 1e-3);
    }
    EXPECT_EQ(frame().of(wk), nullptr);
}

TEST_F(EfHit, PlainMarkPartsFollowTheirTables)
{
    Work* last = hitmark_set(POS, 0, 0, 0);
    ASSERT_NE(last, nullptr);
    const ObjFrame at0 = obj_snapshot();
    // The master is made first and so stands first on its list. It has no model and is not shown;
    // it carries the position and the matrix for its children.
    const ObjRecord* m = first_of(at0, 8);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->model, -1);
    EXPECT_EQ(m->shown, 0);
    EXPECT_EQ(m->flags, 0x181u);
    EXPECT_EQ(m->pos[0], POS[0]);
    for (s32 model : {82, 83, 84, 88}) {
        const ObjRecord* c = at0.find(8, model);
        ASSERT_NE(c, nullptr) << model;
        EXPECT_EQ(c->parent, m->wk) << "drawn from the master's matrix";
    }
    EXPECT_EQ(at0.find(8, 84)->flags, 0x412u);
    // The star turns by a whole number of degrees below 90.
    const s32 star = at0.find(8, 88)->rot[2];
    // The star's turn is drawn at random, so any of the 90 whole degrees is accepted, compared
    // after the same conversion the game code uses.
    bool whole = false;
    for (int d = 0; d < 90; ++d) whole |= ef_deg_ang(static_cast<f32>(d)) == star;
    EXPECT_TRUE(whole) << star;
    // Counter by counter: the ring's scale y and z, x angle and fade; the star's model. The
    // angle is the interpolated degrees (45 over 11 counters), fraction and all, x 65536 /
    // 360 + 0.5.
    struct Row {
        // The y scale falls by 0.176 a counter until 5 and z then rises by 1.5 a counter until 9.
        // For the angle, counter 1 is 45 / 11 = 4.09 degrees, which gives 744.7 + 0.5, cut to 745.
        int counter;
        f32 ring_y, ring_z;
        s32 ring_ang;
        s32 star_model; // -1 hidden, -2 not checked
    } rows[] = {
        {0, 1.0f, 1.0f, 0, -1},      {1, 0.824f, 1.0f, 745, -1},  {2, 0.648f, 1.0f, 1489, -1},
        {3, 0.472f, 1.0f, 2234, 88}, {4, 0.296f, 1.0f, 2979, 89}, {5, 0.12f, 1.0f, 3724, 90},
        {6, 0.12f, 2.5f, 4468, 91},  {7, 0.12f, 4.0f, 5213, 92},  {8, 0.12f, 5.5f, 5958, 93},
        {9, 0.12f, 7.0f, 6703, -2},  {10, 0.12f, 7.0f, 7447, -2},
    };
    // Counter 0 is the first recorded frame. The loop below runs just enough frames for the latest
    // record to be the row's counter, so the rows have to stay in rising order.
    int counter = 0;
    for (const Row& r : rows) {
        while (counter <= r.counter) frame(), ++counter;
        const ObjFrame& f = rec.last();
        SCOPED_TRACE(r.counter);
        const ObjRecord* ring = f.find(8, 84);
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->scale[1], r.ring_y, 1e-5);
        EXPECT_NEAR(ring->scale[2], r.ring_z, 1e-5);
        EXPECT_EQ(ring->rot[0], r.ring_ang);
        int shown_star = -1;
        // Each star model is looked for in turn and must be both present and shown. None found
        // leaves -1, the value the table uses for a hidden star.
        for (s32 s = 88; s <= 93; ++s)
            if (const ObjRecord* o = f.find(8, s); o && o->shown) shown_star = s;
        if (r.star_model != -2) {
            EXPECT_EQ(shown_star, r.star_model);
        }
        EXPECT_EQ(f.hit_marks, 1);
    }
    EXPECT_NEAR(rec.frames()[0].find(8, 84)->fade[0], 100.0f, 1e-4);
    EXPECT_NEAR(rec.frames()[0].find(8, 82)->fade[0], 1.0f, 1e-6);
    EXPECT_NEAR(rec.frames()[3].find(8, 82)->fade[0], 1.0f - 0.9f * 3 / 5, 1e-6);
    EXPECT_EQ(rec.frames()[4].find(8, 82), nullptr) << "the flash lives four frames";
    EXPECT_NEAR(rec.frames()[3].find(8, 83)->fade[0], 1.0f, 1e-6);
    ASSERT_NE(rec.frames()[8].find(8, 83), nullptr) << "the second flash lives nine frames";
    EXPECT_NEAR(rec.frames()[8].find(8, 83)->fade[0], 0.2f, 1e-6);
    EXPECT_EQ(rec.frames()[9].find(8, 83), nullptr);
    // This is the twelfth frame, counter 11, where the master ends. The live count falls with it
    // and not with the sparks, so a new mark may be made while old sparks are still flying.
    frame();
    for (s32 model : {-1, 82, 83, 84, 88, 89, 90, 91, 92, 93})
        EXPECT_EQ(rec.last().count(8, model), 0u) << "the master and its parts end together";
    EXPECT_EQ(rec.last().count(8), 10u) << "the sparks fly on";
    EXPECT_EQ(rec.last().hit_marks, 0);
}

TEST_F(EfHit, HeavyMarksAtTwoSizes)
{
    for (s32 type : {1, 2, 3, 8}) {
        clear_effects();
        hitmark_set(POS, 0, type, 0);
        const ObjFrame f = obj_snapshot();
        ASSERT_NE(first_of(f, 8), nullptr);
        const ObjRecord& m = *first_of(f, 8);
        // Of these types only type 1 is scaled: its master carries the extra flag bit 0x10 and a
        // scale of 0.8 on all three axes.
        EXPECT_EQ(m.flags, type == 1 ? 0x191u : 0x181u) << type;
        if (type == 1) {
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(m.scale[i], 0.8f);
        }
        for (s32 model : {82, 83, 108, 114}) ASSERT_NE(f.find(8, model), nullptr) << model;
    }
    clear_effects();
    hitmark_set(POS, 0, 2, 0);
    const s32 c_models[] = {108, 109, 110, 111, 112, 113};
    const s32 d_models[] = {114, 115, 116, 117, 118, 119, 120};
    for (int i = 0; i < 7; ++i) {
        const ObjFrame& f = frame();
        // Both children show a new model each frame, six for the one and seven for the other. In
        // the seventh frame the first is over, and asking for -5, a number none of these parts
        // uses, keeps the expected count at 0.
        EXPECT_EQ(f.count(8, i < 6 ? c_models[i] : -5), i < 6 ? 1u : 0u) << i;
        EXPECT_EQ(f.count(8, d_models[i]), 1u) << i;
        EXPECT_EQ(f.count(8, 82), i < 4 ? 1u : 0u) << "the flash lives four frames, " << i;
        if (i < 5) {
            const ObjRecord* b = f.find(8, 83);
            ASSERT_NE(b, nullptr);
            EXPECT_NEAR(b->scale[0], 1.0f + 0.1f * i, 1e-5);
            EXPECT_EQ(b->scale[2], 0.0f);
        }
    }
}

TEST_F(EfHit, SparkMarkMakesItsPartsAndStarsOnSchedule)
{
    hitmark_set(POS, 0, 5, 4);
    const ObjFrame at0 = obj_snapshot();
    ASSERT_EQ(at0.count(8), 1u);
    ASSERT_NE(first_of(at0, 8), nullptr);
    EXPECT_EQ(first_of(at0, 8)->flags, 0x189u);
    // The direction argument counts in steps of 2048, 32 to a full turn, and the master is set
    // three quarters of a turn further on: 4 * 2048 + 0xC000 = 0xE000. The mask keeps larger
    // arguments within 16 bits.
    EXPECT_EQ(first_of(at0, 8)->rot[2], (4 * 2048 + 0xC000) & 0xFFFF);
    // The counter at which each model first shows.
    struct First {
        s32 model;
        int counter;
    } firsts[] = {{124, 0}, {128, 0}, {125, 3},  {129, 4},  {126, 6}, {135, 6},
                  {146, 7}, {127, 9}, {141, 10}, {158, 12}, {153, 14}};
    // All 19 frames are recorded first and searched afterwards, so the frame index is the counter
    // and a model that never shows leaves -1 and fails by its number.
    for (int c = 0; c < 19; ++c) frame();
    for (const First& w : firsts) {
        int seen = -1;
        for (int c = 0; c < 19 && seen < 0; ++c)
            if (rec.frames()[static_cast<size_t>(c)].count(8, w.model)) seen = c;
        EXPECT_EQ(seen, w.counter) << w.model;
    }
    // Child e moves out along the master's x from 40 to 60 and turns half a turn.
    const ObjRecord* e = rec.frames()[15].find(8, 128);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->pos[0], 60.0f);
    EXPECT_EQ(e->rot[0], 0x8000);
    EXPECT_FLOAT_EQ(e->scale[0], 1.5f);
    EXPECT_FLOAT_EQ(rec.frames()[0].find(8, 125 - 1)->scale[0], 1.0f);
    EXPECT_EQ(rec.last().hit_marks, 1);
    frame();
    EXPECT_EQ(rec.last().count(8), 0u) << "the last stars end with the master";
    EXPECT_EQ(rec.last().hit_marks, 0);
}

TEST_F(EfHit, WrappersPlaceTheMarkBesideTheirObject)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    const f32 ofs[2] = {30.0f, 40.0f};
    for (s16 facing : {0, 1}) {
        clear_effects();
        p->facing = facing;
        // The two players face opposite ways, so the facing found on the throw's mark tells which
        // of them it was taken from.
        v->facing = static_cast<s16>(!facing);
        hit_mark_set(p, ofs, 9);
        hit_mark_set1(p, ofs, 9);
        p->catch_partner = v;
        catch_hit_mark_set(p, ofs);
        const ObjFrame f = obj_snapshot();
        // The sideways offset is mirrored by the facing: 30 is added for facing 0 and subtracted
        // for facing 1. The height offset of 40 is added either way.
        const f32 x = facing ? p->pos[0] - 30 : p->pos[0] + 30;
        for (int list : {8, 9}) {
            const ObjRecord* r = f.find(list, 95);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->pos[0], x);
            EXPECT_EQ(r->pos[1], p->pos[1] + 40);
            EXPECT_EQ(r->pos[2], p->pos[2]);
            EXPECT_EQ(r->rot[2], facing ? 0x8000 : 0);
        }
        // The throw's mark is a type-1 mark turned as the thrown player faces.
        const ObjRecord* m = nullptr;
        // The ring made on the same list carries flags 0x419, so 0x191 picks out the throw's
        // master without knowing its place in the list.
        for (const ObjRecord& o : f.objs)
            if (o.list == 8 && o.flags == 0x191) m = &o;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->wk->facing, v->facing);
    }
}

TEST_F(EfHit, InAHyperFreezeHitMarksPlayOnWhileTheFlashStands)
{
    PlayerWork* p = vs_sys_work.team[0];
    ASSERT_NE(p, nullptr);
    Work* flash = hit_flash_set(POS);
    Work* mark = hitmark_set(POS, 0, 9, 0); // the ring: the last object, a master
    ASSERT_TRUE(flash && mark);
    // These four fields put the player into the state that starts the freeze. The assertion after
    // the three frames confirms that it took hold; without it, the timers below would prove
    // nothing.
    p->stop_bits = 1;
    p->act = ACT_HYPER;
    p->routine_no[1] = 0;
    p->stop_time = 0;
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_NE(vs_sys_work.freeze, 0);
    EXPECT_EQ(flash->timer, 0) << "list 7 stands";
    EXPECT_EQ(mark->timer, 3) << "list 8 moves";
}

// ---- flashes, clash and puffs -------------------------------------------------------------------

TEST_F(EfHit, HitFlashAndBurstMarkRings)
{
    for (bool burst : {false, true}) {
        SCOPED_TRACE(burst);
        clear_effects();
        // The old records are dropped so that index 0 is again the first frame of the new effect,
        // which the counter checks below rely on.
        rec.clear();
        Work* m = burst ? hitmark_set(POS, 0, 7, 0) : hit_flash_set(POS);
        ASSERT_NE(m, nullptr);
        const int list = burst ? 8 : 7;
        EXPECT_EQ(vs_sys_work.hit_mark_cnt, burst ? 1 : 0);
        for (int i = 0; i < 22; ++i) frame();
        for (int c = 0; c < 22; ++c) {
            const ObjFrame& f = rec.frames()[static_cast<size_t>(c)];
            EXPECT_EQ(f.of(m) != nullptr, c < 10) << c;
            // Ring 0 from counter 2 for ten frames; ring 1 from counter 10.
            const ObjRecord* r0 = f.find(list, 23);
            const ObjRecord* r1 = f.find(list, 24);
            EXPECT_EQ(r0 != nullptr, c >= 2 && c < 12) << c;
            EXPECT_EQ(r1 != nullptr, c >= 10 && c < 20) << c;
            if (r0) {
                // The ring has grown once when it first shows: 1.8 at counter 2, then 0.8 more
                // each frame up to 9.0 at counter 11.
                EXPECT_NEAR(r0->scale[0], 1.0f + 0.8f * (c - 1), 1e-4);
                EXPECT_EQ(r0->rot[2], 5461);
                EXPECT_EQ(r0->flags, 0x199u);
            }
            if (r1) {
                EXPECT_EQ(r1->flags, 0x191u);
            }
            // The burst mark holds its place in the live count only while its master lives, ten
            // counters, although its second ring plays on to counter 19. The hit flash looks the
            // same but is not counted at all.
            EXPECT_EQ(f.hit_marks, burst && c < 10 ? 1 : 0) << c;
        }
    }
}

TEST_F(EfHit, ClashPartsAndRing)
{
    for (s32 dir : {0, 1}) {
        clear_effects();
        rec.clear();
        clash_ef_set(POS, dir);
        const ObjFrame at0 = obj_snapshot();
        ASSERT_EQ(at0.count(8), 6u);
        const s32 models[] = {31, 34, 35, 36, 37, 39};
        size_t k = 0;
        // The parts are compared in the order they were made. The count of six asserted above
        // keeps k inside the model table.
        for (const ObjRecord& o : at0.objs) {
            if (o.list != 8) continue;
            EXPECT_EQ(o.model, models[k]);
            EXPECT_EQ(o.fade[0], 0.0f);
            ++k;
        }
        EXPECT_EQ(at0.find(8, 39)->rot[1], dir ? 0xE001 : 0xA000);
        EXPECT_EQ(at0.find(8, 39)->flags, 0x515u);
        for (int i = 0; i < 25; ++i) frame();
        // Clash 1 (delay 2): seven move frames, the last showing fade 0, then hidden, then
        // freed.
        const f32 fades[] = {0, 0.5f, 1, 1, 0.5f, 0, 0};
        // This part waits one recorded frame, so its first move is in frame 1. It then turns by
        // 759 a move, reaching 5313 on the seventh.
        for (int i = 0; i < 7; ++i) {
            const ObjRecord* c = rec.frames()[static_cast<size_t>(1 + i)].find(8, 34);
            ASSERT_NE(c, nullptr) << i;
            EXPECT_EQ(c->fade[0], fades[i]) << i;
            EXPECT_EQ(c->shown, 1);
            EXPECT_EQ(c->rot[2], 759 * (i + 1));
        }
        EXPECT_EQ(rec.frames()[8].find(8, 34)->shown, 0);
        EXPECT_EQ(rec.frames()[9].find(8, 34), nullptr);
        // Clash 0 moves from its first frame: 14 moves, hide, end.
        EXPECT_NEAR(rec.frames()[0].find(8, 31)->scale[0], 1.0f - 0.03846154f, 1e-6);
        EXPECT_EQ(rec.frames()[13].find(8, 31)->shown, 1);
        EXPECT_EQ(rec.frames()[14].find(8, 31)->shown, 0);
        EXPECT_EQ(rec.frames()[15].find(8, 31), nullptr);
        EXPECT_EQ(rec.last().count(8), 0u);
    }
}

// An owner for the puffs needs a routine, and this one leaves its position, scale and flag exactly
// as the test set them.
void stand_still(Work*) {}

// Each clash part by its own row: start angle, the frame of its first move (its delay), the
// turn and the scale change of each move frame, its fade table, its number of move frames; then
// one frame hidden and freed the next.
TEST_F(EfHit, EachClashPartMovesByItsRow)
{
    static const f32 fade0[14] = {0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0, 0, 0};
    static const f32 fade1[7] = {0, 0.5f, 1, 1, 0.5f, 0, 0};
    static const f32 fade5[15] = {0, 0.25f, 0.5f, 0.75f, 1,    1,     1, 1,
                                  1, 1,     1,    0.75f, 0.5f, 0.25f, 0};
    struct Row {
        s32 model, rot0, first, drz;
        f32 s0, ds;
        int moves;
        const f32* fade;
    } rows[] = {
        {31, 0, 0, 840, 1.0f, -0.03846154f, 14, fade0},
        {34, 0, 1, 759, 0, 0, 7, fade1},
        {35, 910, 2, 759, 0, 0, 7, fade1},
        {36, 1820, 3, 759, 0, 0, 7, fade1},
        {37, 1820, 4, 759, 0, 0, 7, fade1},
        {39, 0, 4, 0, 1.0f, 0.35714287f, 15, fade5},
    };
    clear_effects();
    rec.clear();
    clash_ef_set(POS, 0);
    for (int i = 0; i < 25; ++i) frame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        // The loop covers the wait, the moves, the hidden frame and the frame after the part is
        // freed. The longest row needs 4 + 15 + 2 = 21 frames, within the 25 recorded above.
        for (int f = 0; f < r.first + r.moves + 2; ++f) {
            SCOPED_TRACE(f);
            const ObjRecord* c = rec.frames()[static_cast<size_t>(f)].find(8, r.model);
            if (f == r.first + r.moves + 1) {
                EXPECT_EQ(c, nullptr) << "freed the frame after it hides";
                continue;
            }
            ASSERT_NE(c, nullptr);
            if (f == r.first + r.moves) {
                EXPECT_EQ(c->shown, 0);
                continue;
            }
            // The number of moves made by the end of frame f. Model 36 first moves in frame 3, so
            // frame 2 gives 0 and its starting state, and frame 5 gives 3: angle 1820 + 3 * 759 =
            // 4097 and the third fade value.
            const int moved = f < r.first ? 0 : f - r.first + 1;
            EXPECT_EQ(c->shown, 1);
            EXPECT_EQ(c->rot[2], r.rot0 + r.drz * moved);
            if (r.model == 31 || r.model == 39) {
                EXPECT_NEAR(c->scale[0], r.s0 + r.ds * moved, 1e-5f);
                EXPECT_NEAR(c->scale[1], r.s0 + r.ds * moved, 1e-5f);
            }
            EXPECT_EQ(c->fade[0], moved ? r.fade[moved - 1] : 0.0f);
        }
    }
}

// The first puff's scale frame by frame: it grows y by 0.15 for nine frames and stands at 1.5 on
// the tenth, shrinks by 0.05 for nine and stands at 1 on the tenth, stays 40 frames, then widens
// by 0.25 and flattens by 0.25 for three frames and is gone in the fourth.
TEST_F(EfHit, ThePuffGrowsShrinksStaysAndFadesByItsSteps)
{
    Work* p = work_get(nullptr, 13, 1);
    ASSERT_NE(p, nullptr);
    p->routine = stand_still;
    // The owner has to be marked alive, since puffs end once this flag of their owner is 0.
    p->be_flag = 1;
    p->scale[1] = 1.0f;
    clear_effects();
    rec.clear();
    puff_set(p, 2);
    for (int fno = 0; fno < 66; ++fno) frame();
    struct Row {
        int fno;
        f32 x, y;
    } rows[] = {{0, 1, 0.15f},      {8, 1, 1.35f},    {9, 1, 1.5f},      {10, 1, 1.45f},
                {18, 1, 1.05f},     {19, 1, 1},       {40, 1, 1},        {59, 1, 1},
                {60, 1.25f, 0.75f}, {61, 1.5f, 0.5f}, {62, 1.75f, 0.25f}};
    for (const Row& r : rows) {
        // The model number is 214 plus the kind, so kind 2 shows 216. All three puffs share it,
        // and the first one is the only one that lasts into the later rows.
        const ObjRecord* o = rec.frames()[static_cast<size_t>(r.fno)].find(7, 216);
        ASSERT_NE(o, nullptr) << r.fno;
        EXPECT_NEAR(o->scale[0], r.x, 1e-5f) << r.fno;
        EXPECT_NEAR(o->scale[1], r.y, 1e-5f) << r.fno;
    }
    EXPECT_EQ(rec.frames()[63].find(7, 216), nullptr) << "gone in the fade's fourth frame";
    work_free(p);
}

TEST_F(EfHit, PuffsRiseOverTheirOwnerByItsHeight)
{
    Work* p = work_get(nullptr, 13, 1); // a list the fight does not move
    ASSERT_NE(p, nullptr);
    p->routine = stand_still;
    p->be_flag = 1;
    p->scale[1] = 1.0f;
    p->pos[1] = 0.0f;
    struct Case {
        // Up to 80 the height alone sets the rise: 80 * 2.142857 + 30 = 201.43. At 81 the second
        // value is taken off and the division drops its fraction: (81 - 20) / 5 = 12, times
        // 4.285714 = 51.43.
        u8 height, second;
        f32 want;
    } cases[] = {
        {80, 20, 80 * 2.142857f + 30},
        {81, 20, (61 / 5) * 4.285714f},
        {81, 0, (81 / 5) * 4.285714f},
    };
    for (const Case& c : cases) {
        clear_effects();
        rec.clear();
        p->box_top = c.height;
        p->box_bottom = c.second;
        ASSERT_NE(puff_ef_set(p, 5), nullptr);
        ASSERT_EQ(work_cnt[7], 3);
        const ObjFrame& f = frame();
        for (const ObjRecord& o : f.objs) {
            if (o.list != 7) continue;
            EXPECT_NEAR(o.pos[1] - p->pos[1], c.want, 1e-3) << int(c.height);
            EXPECT_EQ(o.model, 219);
            EXPECT_EQ(o.flags, 0x11u);
        }
    }
    // Puff i shows after 2i frames; only the first stays for the long stay.
    clear_effects();
    rec.clear();
    puff_set(p, 0);
    // Both arrays are indexed by the puff's own number, kept in param[3]. A puff is recorded while
    // it is still hidden, so its first shown frame is tracked apart from its presence.
    int last_seen[3] = {-1, -1, -1}, first_shown[3] = {-1, -1, -1};
    for (int fno = 0; fno < 80; ++fno) {
        const ObjFrame& f = frame();
        for (const ObjRecord& o : f.objs) {
            if (o.list != 7) continue;
            last_seen[o.param[3]] = fno;
            if (o.shown && first_shown[o.param[3]] < 0) first_shown[o.param[3]] = fno;
        }
    }
    EXPECT_EQ(first_shown[0], 0);
    EXPECT_EQ(first_shown[1], 2);
    EXPECT_EQ(first_shown[2], 4);
    // Puff 1 waits two frames, then grows and shrinks over twenty, frames 2 to 21, and ends
    // without the long stay.
    EXPECT_EQ(last_seen[1], 2 + 19);
    EXPECT_EQ(last_seen[0], 20 + 39 + 3) << "grow, shrink, the 40-frame stay, fade";
    EXPECT_EQ(rec.frames()[9].find(7, 214)->scale[1], 1.5f);
    // Kinds above 5 make nothing; a puff ends with its owner.
    EXPECT_EQ(puff_set(p, 6), nullptr);
    clear_effects();
    puff_set(p, 1);
    frame();
    // Clearing the owner's flag must end all three puffs within a single frame, so that none goes
    // on reading from an owner that is gone.
    p->be_flag = 0;
    frame();
    EXPECT_EQ(work_cnt[7], 0);
    // clear_effects does not reach list 13, so the owner is given back by hand.
    work_free(p);
}

} // namespace
} // namespace home
