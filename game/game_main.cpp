/* The match sequence: the select choices bound to the six fighters, the CPU's opponent, the
   presentation, the fight (loading, set-up, the fight frame, the end of the match with its
   counters, points and rankings) and the ranking. */
#include "game/game_main.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/lib_stub.h"
#include "game/obj_sub.h"
#include "game/pause.h"
#include "game/pl_main.h"
#include "game/ranking.h"
#include "game/scr.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

#include <cstring>

namespace GAME_NS {

// Drives a match through two nested tables: game_main picks the stage of the match by
// Sys->sub_step, and game_fight picks the part of the fight by sub_step2. A step moves on by
// advancing its own index, and the deeper indices are cleared so that the next one starts at its
// beginning. play_frame runs one or two logic passes and a single drawing. play_end_result then
// turns vs_sys_work.winner into new human sides, counters and rankings, which the next game_pl_set
// reads back from the fighter records. Fighter record i is on side i & 1 throughout.
enum { ST_FIGHT = 4, PLAY_FRAMES_MAX = 0xFFFFFFFFu, COUNT_MAX = 99 };

/* The phase bytes are the design's small indices; a value past a table is a fault of the
   caller that set it. */
template <class T, size_t N> static void run_jmp(T (&tbl)[N], int i)
{
    GAME_ASSERT(i >= 0 && (size_t)i < N);
    // GAME_ASSERT is empty under NDEBUG, so this test is what keeps a bad index from being called
    // there; the frame's step is then skipped.
    if (i >= 0 && (size_t)i < N) tbl[i]();
}

static void sub_steps_clr()
{
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}

static void inc99(u8& n)
{
    // Stays at 99 once there, so the byte cannot wrap to 0.
    if (n < COUNT_MAX) n++;
}

void play_frames_inc()
{
    if (Sys->play_frames != PLAY_FRAMES_MAX) Sys->play_frames++;
}

void play_disp()
{
    disp_prio_clr();
    pl_work_disp();
    for (int list : {3, 4, 1, 2}) work_list_disp(list);
    game_disp();
}

/* ---- the game step ---------------------------------------------------------------------- */

static void (*const game_jmp[])() = {game_pl_set, game_cpu_select, game_st_demo, game_fight,
                                     game_ranking};

void game_main()
{
    run_jmp(game_jmp, Sys->sub_step);
}

void game_pl_set()
{
    Sys->sub_step++;
    sub_steps_clr();
    Sys->ending = 0;
    Sys->game_on = 1;
    Sys->ending_ef = 0;
    for (PlayerWork& p : pl_work) p.cpu = 1;

    /* Each position takes the pick the player ordered into it. */
    struct Pick {
        // The picks are copied out first because the records are overwritten in turn. With orders
        // 2, 0, 1 on side 0, record 0 takes record 4's pick, and record 2 then needs the pick
        // record 0 had before.
        u8 char_sel, assist_type, col_sel, load_slot;
    } pick[PL_MAX];
    u8 src[PL_MAX];
    for (int i = 0; i < PL_MAX; i++) {
        const PlayerWork& p = pl_work[i];
        pick[i] = {p.char_sel, p.assist_type, p.col_sel, p.load_slot};
        /* the select and the team renumbering give every record a position 0-2 */
        GAME_ASSERT(p.team_order < 3);
        const u8 order = p.team_order < 3 ? p.team_order : (u8)(i / 2);
        /* record i is member i / 2 of side i & 1 */
        src[i] = (u8)(order * 2 + (i & 1));
    }
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork& p = pl_work[i];
        const Pick& c = pick[src[i]];
        // The order now equals the position, so binding again without a new choice leaves each
        // pick where it is.
        p.team_order = (u8)(i / 2);
        p.char_sel = c.char_sel;
        p.assist_type = c.assist_type;
        p.col_sel = c.col_sel;
        p.load_slot = c.load_slot;
    }

    // Kept because play_end_result narrows human_sides to the winner but still needs to know who
    // was playing.
    Sys->human_sides0 = Sys->human_sides;
    if (Sys->human_sides == 3) {
        Sys->vs_play = 1;
        Sys->match_no = 0;
    } else {
        Sys->vs_play = 0;
        // A mask of 2 gives side 1; 1 gives side 0, and so does the demo's 0.
        const int human = Sys->human_sides & 2 ? 1 : 0;
        PlayerWork& h = pl_work[human];
        PlayerWork& c = pl_work[human ^ 1];
        h.score[0] = h.saved_score[0];
        h.score[1] = h.saved_score[1];
        c.score[0] = c.score[1] = 0;
        Sys->match_no = h.match_no_pl;
        if (!Sys->speed_rule) Sys->game_speed = h.speed_sel;
    }
    side_sw_adrs[0] = &pl_work[0].sw_raw;
    side_sw_adrs[1] = &pl_work[1].sw_raw;
    if (Sys->game_mode == 2) {
        /* A dummy left without a side at the game's start stands against the side the
           select made human, as the training menu's dummy choice sets it: its actions are
           read by that side byte. */
        TrainingWork& tw = training_work;
        if (tw.dummy == 0 && tw.dummy_side == 0) tw.dummy_side = Sys->human_sides;
        /* The training dummy is CPU-driven only when the menu chose a CPU opponent. */
        if (training_work.dummy != 1)
            for (PlayerWork& p : pl_work) p.cpu = 0;
        else
            Sys->human_sides = Sys->players;
    }
    // A mask of 1 hands records 0, 2 and 4 to the player; a mask of 0 leaves all cpu bytes as they
    // are.
    for (int i = 0; i < PL_MAX; i++)
        if (Sys->human_sides & (1u << (i & 1))) pl_work[i].cpu = 0;
    pl_work_clear();
    work_init();
    se_vol_up(0, 1);
    se_vol_up(1, 1);
}

void game_cpu_select()
{
    // A versus match has no CPU opponent to choose. The skip flag serves once and is cleared here.
    if (Sys->skip_cpu_sel || Sys->vs_play) {
        Sys->sub_step++;
        sub_steps_clr();
        Sys->skip_cpu_sel = 0;
        Sys->game_on = 1;
        return;
    }
    sel_main();
}

void game_st_demo()
{
    StartDemoMain();
}

// The order must match the numbers passed to play_step_set; play_start moves from 1 to 2 by
// itself.
static void (*const play_jmp[])() = {play_init, play_start, play_move, play_end};

void game_fight()
{
    run_jmp(play_jmp, Sys->sub_step2);
}

void play_step_set(s32 step)
{
    Sys->sub_step2 = (u8)step;
}

void game_ranking()
{
    if (Sys->game_mode != 5) RankingMain();
}

/* ---- the fight -------------------------------------------------------------------------- */

void play_start()
{
    Sys->sub_step2++;
    Sys->game_on = 1;
    Sys->entry_b = 0;
    Sys->play_frames = 0;
    Sys->hyper_bg = 0;
    for (PlayerWork& p : pl_work)
        p.routine_no[0] = p.routine_no[1] = p.routine_no[2] = p.routine_no[3] = 0;
    pl_restart();
    hyper_bg_set();
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    stream_start();
    s3l_fade_in_set(1);
    pause_init();
    if (Sys->game_mode == 5) {
        Sys->game_frame = 0;
        Sys->frame_cnt = 0;
        Sys->wave_cnt = 0;
    }
}

/* One logic frame of the fight. */
static void play_logic()
{
    play_frames_inc();
    // The counter was advanced just before, so the first points come on pass 3600 and not at the
    // start. It counts logic passes, so extra speed steps bring them sooner.
    if (Sys->training && Sys->play_frames % 3600 == 0) d_point_add(10);
    VsSysWork& vs = vs_sys_work;
    side_flag_clr();
    vs.slow_step = (u8)((vs.slow_step + 1) & 15);
    all_work_move();
    // Tests the boxes where the moves left them and empties the hit registry when done, so it runs
    // once in each pass, after the moves.
    hit_ck0();
    vs_sys_move();
    flash_move();
}

bool play_heart()
{
    if (!Sys->entering) return false;
    Sound_Heart();
    if (Sys->interlude_disp > 1)
        disp_front_obj();
    else
        game_disp();
    return true;
}

void play_frame()
{
    VsSysWork& vs = vs_sys_work;
    if (vs.state == ST_FIGHT && !Sys->vs_play)
        for (int side = 0; side < 2; side++)
            if (Sys->human_sides & (1u << side)) pl_work[side].play_clock++;
    cpu_level_time();
    vs.speed_frame = 0;
    if (vs.speed_step) vs.speed_cnt--;
    play_logic();
    // With a speed_step of 4, every fourth frame runs the logic twice, five passes in four frames;
    // 0 gives no extra pass. speed_frame stays 0xFF through the second pass and the drawing.
    if (vs.speed_step && vs.speed_cnt == 0) {
        vs.speed_cnt = vs.speed_step;
        vs.speed_frame = 0xFF;
        play_logic();
    }
    // Counted once a frame however many passes ran, with the state read again after the logic.
    if (vs.state == ST_FIGHT) vs.fight_time++;
    play_disp();
}

static void beaten_add(PlayerWork& w, const PlayerWork& lost)
{
    const u8 c = pl_char_no(lost.char_sel);
    // The characters form one bit set over two words: 5 is bit 5 of the first, 40 is bit 8 of the
    // second. The split also keeps the shift below 32, and numbers must stay under 64.
    if (c < 32)
        w.beaten[0] |= 1u << c;
    else
        w.beaten[1] |= 1u << (c - 32);
}

void play_end_result()
{
    const VsSysWork& vs = vs_sys_work;
    Sys->sub_step++;
    sub_steps_clr();
    Sys->game_on = 1;
    if (Sys->ending) {
        Sys->step = 4;
        Sys->sub_step = 0;
    }
    // Any value but 0 or 1 counts as a match without a winner.
    const int winner = vs.winner == 0 || vs.winner == 1 ? vs.winner : -1;
    // Taken before the mask is narrowed, to tell a player's win from the CPU's below.
    const u8 humans = Sys->human_sides;
    if (Sys->vs_play)
        Sys->result_side = winner == 1 ? 1 : 0;
    else
        Sys->result_side = Sys->human_sides0 != 1 ? 1 : 0;

    if (winner >= 0) {
        Sys->human_sides &= (u8)(1u << winner);
        // Renumbers each side that is no longer human. In versus, a win by side 1 leaves 3 & 2 =
        // 2, so mask 1 resets side 0; a lone player who loses leaves 0, and mask 3 resets both.
        team_no_set(3 - Sys->human_sides);
    } else {
        Sys->human_sides = 0;
        team_no_set(3);
    }
    if (Sys->entry_flag) Sys->human_sides = 0;

    if (winner >= 0) {
        PlayerWork& w = pl_work[winner];
        if (Sys->vs_play) {
            inc99(w.win_cnt);
            if (w.best_streak < w.win_cnt) w.best_streak = w.win_cnt;
            // game_pl_set zeroed match_no for versus, so the winner's own match number is brought
            // back.
            Sys->match_no = w.match_no_pl;
        } else if (humans & (1u << winner)) {
            Sys->match_no++;
            w.match_no_pl = Sys->match_no;
            for (int m = 0; m < 3; m++) beaten_add(w, pl_work[m * 2 + (winner ^ 1)]);
        }
    }

    const u8 mode = Sys->game_mode;
    if (mode == 1 || mode == 5) {
        if (winner >= 0) {
            PlayerWork& w = pl_work[winner];
            inc99(w.vs_wins);
            inc99(pl_work[winner ^ 1].vs_losses);
            // Replaces the streak counted above: in these modes win_cnt shows total wins.
            w.win_cnt = w.vs_wins;
        } else {
            inc99(pl_work[0].vs_draws);
            inc99(pl_work[1].vs_draws);
        }
    } else if (Sys->vs_play) {
        vs_rank_entry(0);
        vs_rank_entry(1);
    } else {
        for (int side = 0; side < 2; side++) {
            // Uses the mask from the start of the match, so a player who has just lost still has
            // the score saved and ranked.
            if (!(Sys->human_sides0 & (1u << side))) continue;
            PlayerWork& h = pl_work[side];
            h.saved_score[0] = h.score[0];
            h.saved_score[1] = h.score[1];
            rank_entry(side);
        }
    }
}

void team_no_init(s32 side)
{
    for (int m = 0; m < 3; m++) pl_work[m * 2 + (side & 1)].team_order = (u8)m;
    pl_data_no_init(side & 1);
}

void team_no_set(s32 sides)
{
    // Takes a mask, 1 for side 0 and 2 for side 1, while team_no_init takes a side number.
    if (sides & 1) team_no_init(0);
    if (sides & 2) team_no_init(1);
}

void game_reset_sides()
{
    Sys->step = 0;
    Sys->sub_step = 0;
    sub_steps_clr();
    Sys->human_sides = 0;
    Sys->players = 3;
    Sys->sel_sides = 3;
    Sys->entering = 3;
    team_no_set(3);
}

} /* namespace GAME_NS */
