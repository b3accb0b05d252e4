// A fight logic frame with six copies of a character in its heaviest move: each character with
// moves of its own on the toolkit's move data, all six fighters active and each starting the
// move again as soon as it ends, with the objects the move makes (character 0x00: the beam
// hyper, its master, twelve segments that hit and the muzzle flash, which measures heavier than
// the fireball; character 0x01: the mecha form's flame breath,
// whose flame burns in front of it; character 0x02: the whirlwind hyper, its master and its
// part re-hitting; character 0x03: the bat shower, its fifteen gathering and
// two gunner bats, the beam and the gunners' small beams, beside its eight bats; the shower,
// which waits for its side's freeze, starts with its own flash; character 0x04: the cobras'
// four snakes with their segments, sent at random as a team's member sends them; character
// 0x05: the soldier waves, six of sixteen soldiers each as long as the pool gives records;
// character 0x06: the mega hyper's long beam, a piece a frame with a flash object each, as
// far as the screen and the pool let it grow; character 0x07: the long flurry, seventeen
// swings each a pair of claw shots, with its dash trail; character 0x09: the hail, two
// generators each dropping an icicle every third frame; character 0x0A: the drain hyper, its
// dash, lift and drain with the drain's particles and the dash's after-images; character 0x0B:
// the hyper charge, eight hits of a dash, each with its flash, beside its shield; character
// 0x0C: the maximum's ricocheting legs, which measure heavier than the hyper web throw with
// its shot, grab line and glide; character 0x0D: the quake, sixteen falling rocks and their
// shards; character 0x0E: the bite hyper, its ground web's links crawling out and its chain
// of bites; character 0x0F: the array, five volleys of ten photons; character 0x10: the lunch as
// a team's member's, which sends its forty runners whatever its opening hits, with its line of
// segments across the screen and its group catching them; character 0x11:
// the rocket volley, eight rockets each with its trails and its burst; character 0x12: the engetsu,
// five crescent waves each with its trail; character 0x13: the summon, six rushers with their
// parts; each later row's name says what its move puts on screen). A hyper is started as a
// variable counter's, which its flash does not freeze the fight for, so that six beams run at
// once. Where a character has more than one busy move, its row is the one that measures
// heaviest (0x04's cobras over its coffin, 0x05's soldier waves over its dash cut, 0x1D's beam
// hyper over its beat).
//
// Prints one table of the 59 characters in number order: the time of a fight logic frame (the
// fight harness's: the object lists and the hit check, no drawing, on one core) and its share
// of the 16.683 ms frame; then the worst fight frame, the six heaviest rows of the table as two
// teams of three, all in their busiest moves at once in one fight, against the 0.5 ms target:
// once as it plays, the hits landing, and once with no fighter struck or thrown, where the team
// that strikes first no longer keeps the other out of its moves.
#include "game/chars/g28/pl30.h"
#include "game/chars/g28/pl31.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace home {
namespace {
// Character 0x31's six orbiting swords (they follow it through its hyper until it is struck).
void pl31_swords(PlayerWork* p)
{
    for (u8 i = 0; i < pl31::SWORDS; i++) {
        pl31::local(p)->sword_on[i] = 1;
        pl31::shl31_00_set(p, 0, i);
    }
}

// Character 0x30's head special started in its drain on the fighter across from it (the head
// made and its chain laid out at once, the flight and the catch passed over), both at full
// vitality each time.
void pl30_drain(PlayerWork* p)
{
    using namespace pl30;
    PlayerWork* v = &pl_work[p->slot ^ 1];
    p->vital = v->vital = 144;
    pl_tbl_call(p, PLT_SP_ATCK); /* the special's first phase */
    Work* h = shl30_01_set(p);
    if (!h) return;
    shl30_01_main(h); /* the head's start: its fourteen segments */
    if (chr_obj_ended(h)) return;
    h->spd[0] = p->face ? 300.0f : -300.0f;
    h->routine_no[1] = HEAD_HOLD;
    h->catch_partner = v;
    chr_mat<ChainArea>(h)->parts_shown = 14;
    p->routine_no[2] = COIL_DRAIN_HP;
}

// The heaviest move of each character, in number order: its number and the gauge it needs.
struct Heaviest {
    u8 chr;
    u8 sp;
    u8 act; /* ACT_SPECIAL or ACT_HYPER */
    const char* name;
    u8 armor = 0;            /* the armour byte of its form */
    bool keep_local = false; /* the local area kept between starts (its bats' state) */
    bool own_flash = false;  /* a hyper with its own flash, paid from a gauge kept full */
    u8 team = 3;             /* the team kind a hyper is started as */
    bool cpu = false;        /* steered by the CPU (a steered hyper's guns fire) */
    bool heavy = false;      /* every copy heavy (else the second side's) */
    /* Each fighter's state before the first frame (objects that stay beside the move). */
    void (*prep)(PlayerWork* p) = nullptr;
    /* Each start's state past the move's own first frame (the phase it is measured in). */
    void (*start)(PlayerWork* p) = nullptr;
} const s_rows[] = {
    {0x00, 5, ACT_HYPER, "beam hyper"},
    {0x01, 19, ACT_SPECIAL, "armoured flame breath", 0x80},
    {0x02, 4, ACT_HYPER, "whirlwind"},
    {0x03, 7, ACT_HYPER, "bat shower", 0, true, true},
    /* as a team's member's, which sends its four snakes at random */
    {0x04, 5, ACT_HYPER, "cobras", 0, false, false, 5},
    {0x05, 10, ACT_HYPER, "soldier waves"},
    {0x06, 2, ACT_HYPER, "mega hyper, six long beams"},
    {0x07, 5, ACT_HYPER, "long flurry", 0, false, true},
    {0x08, 2, ACT_HYPER, "homing shots"},
    {0x09, 2, ACT_HYPER, "hail"},
    {0x0A, 20, ACT_HYPER, "drain hyper"},
    {0x0B, 8, ACT_HYPER, "hyper charge", 0, false, true},
    {0x0C, 4, ACT_HYPER, "maximum", 0, false, true},
    {0x0D, 10, ACT_HYPER, "quake", 0, false, true},
    {0x0E, 4, ACT_HYPER, "bite chain"},
    {0x0F, 3, ACT_HYPER, "array, five volleys of photons", 0, false, true},
    {0x10, 5, ACT_HYPER, "lunch, its line, forty runners and the group", 0, false, false, 5},
    {0x11, 8, ACT_HYPER, "rocket volley, six with their trails", 0, false, true},
    {0x12, 3, ACT_HYPER, "engetsu, five crescent waves", 0, false, true},
    {0x13, 5, ACT_HYPER, "summon, six rushers with their parts", 0, false, true},
    {0x14, 4, ACT_HYPER, "tenchi, six rains of thirteen", 0, false, true},
    {0x15, 2, ACT_SPECIAL, "kaze, each dash with its trail of seven pieces"},
    {0x16, 5, ACT_HYPER, "burst, six bursts of sixteen darts"},
    {0x17, 0, ACT_HYPER, "hviper, six hyper chains"},
    {0x18, 3, ACT_HYPER, "pillar, six beams of ten segments", 0, false, true},
    {0x19, 1, ACT_HYPER, "storm, eighty shards each", 0, false, true},
    {0x1A, 0, ACT_HYPER,
     "storm, its storm and twenty sprays each, the hitting ones turning into shots", 0, false,
     true},
    {0x1B, 3, ACT_HYPER, "kikoushou, six held beams"},
    /* the glow and the companion each fighter keeps for the round */
    {0x1C, 7, ACT_HYPER, "beam hyper, six beams with their rain, steered missiles and figures"},
    {0x1D, 7, ACT_HYPER, "beam hyper, six beams with their missiles, sparkles and figures"},
    {0x1E, 13, ACT_HYPER, "gou_hadou, six hyper beams"},
    {0x1F, 3, ACT_HYPER, "apple, its dishes or its scraps, with the companions", 0, false, true},
    {0x20, 8, ACT_HYPER, "ssand, six sand waves"},
    {0x21, 2, ACT_HYPER, "break, its layers and its three shots a repeat"},
    {0x22, 11, ACT_HYPER, "dshinkuu, six long beams"},
    {0x23, 3, ACT_HYPER, "shinkuu, six shinkuu shots"},
    {0x24, 11, ACT_HYPER, "killerbee, its rebounding dives and grab"},
    {0x25, 5, ACT_HYPER, "inferno, six flamethrowers", 0, false, true},
    {0x26, 15, ACT_HYPER, "explosion, six explosions"},
    {0x27, 7, ACT_HYPER, "shinryuu, its column of five pieces", 0, false, true},
    {0x28, 14, ACT_HYPER, "forward wall hail, its pillars and their chains", 0, false, true},
    {0x29, 0, ACT_SPECIAL, "quake, six heavy quakes with their cracks and pillars", 0, false, false,
     3, false, true},
    {0x2A, 1, ACT_HYPER, "lstorm, six bolt rings with their chains"},
    {0x2B, 5, ACT_HYPER, "dravik, the drags with their screen crosses"},
    {0x2C, 2, ACT_HYPER, "shock, six with their three pillar columns"},
    {0x2D, 0, ACT_SPECIAL, "stare, six orb volleys"},
    {0x2E, 6, ACT_HYPER, "missile barrage, twelve missiles and the exhaust column"},
    {0x2F, 2, ACT_HYPER, "thunder hyper, its bolt pieces and auras"},
    {0x30, 2, ACT_SPECIAL, "drain, six drains with their chains of fourteen", 0, false, false, 3,
     false, false, nullptr, pl30_drain},
    {0x31, 13, ACT_HYPER, "stampede, three volleys of six swords beside six orbiting", 0, true,
     false, 3, false, false, pl31_swords},
    {0x32, 1, ACT_SPECIAL, "swing, its rising slams with their glows"},
    {0x33, 1, ACT_HYPER, "proton cannon, six cannon hypers with their barrels and beams"},
    {0x34, 6, ACT_HYPER, "hforce, six drone hypers of three groups"},
    {0x35, 1, ACT_HYPER, "armageddon, six rising supers with their bats"},
    {0x36, 3, ACT_HYPER, "space, six portal hypers with their debris"},
    {0x37, 2, ACT_HYPER, "vulcan, six gunfire vehicles with their shells, explosions and flames"},
    {0x38, 0, ACT_HYPER, "sword, six sword hypers with their chains and warriors"},
    {0x39, 5, ACT_HYPER, "hyper barrage, six of seventeen swings each a pair of claw shots", 0,
     false, true},
    {0x3A, 3, ACT_HYPER, "lunch, six lines of pieces, as many as the pool gives"},
};

// The row each fighter plays, by slot (slots 0, 2 and 4 side 0; 1, 3 and 5 side 1).
using Fight = std::array<const Heaviest*, PL_MAX>;

Fight six_of(const Heaviest& h)
{
    Fight f;
    f.fill(&h);
    return f;
}

bool setup(const Fight& f)
{
    FightOpts opts;
    opts.draw = false;
    for (int s = 0; s < PL_MAX; s++) opts.chars[s] = f[s]->chr;
    if (!fh_start(opts)) return false;
    for (PlayerWork& p : pl_work) {
        const Heaviest& h = *f[p.slot];
        p.be_flag = 1;
        p.routine_no[0] = 1;
        p.armor |= h.armor;
        if (h.cpu) p.cpu = 1;
        if (h.prep) h.prep(&p);
    }
    team_w_set();
    return true;
}

// shielded: no fighter may be struck or thrown (the fighter's frame counts its strike guard
// down by one before the hit check, so 2 holds it through the frame), so that no hit takes a
// fighter out of its move.
void frame(const Fight& f, bool shielded = false)
{
    for (const Heaviest* h : f)
        if (h->own_flash) vs_sys_work.gauge_lv[0] = vs_sys_work.gauge_lv[1] = 5;
    for (PlayerWork& p : pl_work) {
        const Heaviest& h = *f[p.slot];
        if (p.act == h.act || p.routine_no[1] != 0) continue;
        /* a fireball may follow the last at once */
        if (!h.keep_local) memset(p.tlocal, 0, sizeof p.tlocal);
        p.sp_no = h.sp;
        p.sw_lv = h.heavy ? 1 : p.slot & 1;
        p.routine_no[1] = p.routine_no[2] = p.routine_no[3] = 0;
        act_st_set(&p, h.act);
        if (h.act == ACT_HYPER && !h.own_flash) p.team_move = h.team;
        if (h.start) h.start(&p);
    }
    if (shielded)
        for (PlayerWork& p : pl_work) p.strike_safe = p.throw_safe = 2;
    fh_frame();
}

void BM_CharFrame(benchmark::State& state)
{
    const Fight f = six_of(s_rows[state.range(0)]);
    if (!setup(f)) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    for (auto _ : state) frame(f);
}
BENCHMARK(BM_CharFrame)
    ->DenseRange(0, sizeof s_rows / sizeof s_rows[0] - 1)
    ->Unit(benchmark::kMicrosecond);

constexpr int FRAMES = 20000;

struct Timed {
    double ms = 0;
    int objs = 0;                      /* the most objects on lists 1-4 at once */
    int beam = 0;                      /* the most beam records on list 1 at once */
    std::array<int, PL_MAX> in_move{}; /* frames each slot's fighter spent in its row's move */
};

Timed timed(const Fight& f, bool shielded = false)
{
    Timed t;
    if (!setup(f)) return t;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++) {
        frame(f, shielded);
        for (const PlayerWork& p : pl_work) t.in_move[p.slot] += p.act == f[p.slot]->act;
        if ((i & 15) == 0) {
            int n = 0;
            for (int l = 1; l <= 4; l++) n += work_cnt[l];
            t.objs = std::max(t.objs, n);
            int k = 0;
            for (const Work* wk = work_top[1]; wk; wk = wk->next) k += wk->obj_id == 0x0001;
            t.beam = std::max(t.beam, k);
        }
    }
    t.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        FRAMES;
    return t;
}

constexpr double FRAME_MS = 16.683;
constexpr double TARGET_MS = 0.5;

// One line of the table: the character, its time, the objects and the move.
void print_row(const Heaviest& h, const Timed& t)
{
    char beams[16] = "";
    if (t.beam) snprintf(beams, sizeof beams, "%d", t.beam);
    const int least = *std::min_element(t.in_move.begin(), t.in_move.end());
    printf("  %02X  %8.4f  %7.3f  %5d  %5s  %5.1f  %s\n", h.chr, t.ms, t.ms / FRAME_MS * 100.0,
           t.objs, beams, least * 100.0 / FRAMES, h.name);
}

void print_head()
{
    printf("  ch  ms/frame  %% frame  objs   beam  %% move  busiest move, six copies at once\n");
}
} // namespace
} // namespace home

int main(int argc, char** argv)
{
    using namespace home;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr size_t ROWS = sizeof s_rows / sizeof s_rows[0];
    std::vector<Timed> times(ROWS);
    printf("\nA fight logic frame (the object lists and the hit check, no drawing) with six "
           "copies of a character in its busiest move, on one core; %% of the %.3f ms frame, "
           "target %.1f ms; objs: the most objects on lists 1-4, beam: the most beam records, %% "
           "move: the "
           "least share of the frames one of the six spent in its move's act\n",
           FRAME_MS, TARGET_MS);
    print_head();
    for (size_t i = 0; i < ROWS; i++) {
        times[i] = timed(six_of(s_rows[i]));
        print_row(s_rows[i], times[i]);
    }

    // The worst fight frame: the six heaviest rows, two teams of three, all in their busiest
    // moves at once (the heaviest, third and fifth on side 0; the second, fourth and sixth on
    // side 1).
    std::vector<size_t> order(ROWS);
    for (size_t i = 0; i < ROWS; i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return times[a].ms > times[b].ms; });
    Fight worst;
    for (int r = 0; r < PL_MAX; r++) worst[(r & 1) + (r >> 1) * 2] = &s_rows[order[r]];
    printf("\nThe worst fight frame: side 0");
    for (int s = 0; s < PL_MAX; s += 2) printf(" %02X", worst[s]->chr);
    printf(", side 1");
    for (int s = 1; s < PL_MAX; s += 2) printf(" %02X", worst[s]->chr);
    printf(", each starting its busiest move again as soon as it ends\n");
    for (const bool shielded : {false, true}) {
        const Timed t = timed(worst, shielded);
        printf("  %s (up to %d objects of lists 1-4): %.4f ms a fight logic frame on one core, "
               "%.3f %% of %.3f ms, target %.1f ms: %s\n",
               shielded ? "no fighter struck or thrown, so that all six stay in their moves"
                        : "as it plays, the hits landing",
               t.objs, t.ms, t.ms / FRAME_MS * 100.0, FRAME_MS, TARGET_MS,
               t.ms <= TARGET_MS ? "met" : "NOT MET");
        printf("    frames each fighter spent in its move, of %d:", FRAMES);
        for (int s = 0; s < PL_MAX; s++) printf(" %02X %d", worst[s]->chr, t.in_move[s]);
        printf("\n");
    }
    return 0;
}
