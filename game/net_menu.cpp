/* The home menu's network page: its plates, the name of the line the home menu's cursor is
   on, the pulsing cursor, the scrolling and glowing backdrop with its three flows, and the
   window whose parts appear in turn. The variant picks the model bank: 0 the home menu's,
   any other the lobby's. */
#include "game/dm0d.h"

#include "game/home_menu.h"
#include "game/system.h"

namespace GAME_NS {
enum { NK_PLATE, NK_NAME, NK_CURSOR, NK_SCROLL, NK_GLOW, NK_FLOW, NK_WIN, NK_WIN_PART, NK_KINDS };
enum { NAME0 = 301, NAME_NONE = 313, ITEMS = 4, FLOWS = 3, WIN_PARTS = 4 };
enum { COUNT_WORD = 3, FLOW_WORD = 4 };

static const ModelFile* net_bank(const Work* wk)
{
    return wk->param2 ? obj_dm0d.get() : obj_dm0c.get();
}

static void net_model(Work* wk, s32 n)
{
    wk->model = obj_model(net_bank(wk), n);
}

/* the home menu is past its opening */
static bool menu_busy()
{
    return Sys->step > 1 || Sys->sub_step > 1;
}

/* plate sub -> model, position, scale */
static const LobbyPart net_plate_tbl[7] = {
    {297, -6.0f, 6.0f, -14.2f, 1.12f, 1.12f}, {298, 6.0f, 6.0f, -14.2f, 1.12f, 1.12f},
    {299, 0.0f, 0.0f, -14.6f, 14.0f, 12.0f}, /* 2 the backdrop's still plate */
    {300, -8.0f, 1.2f, -14.2f, 3.0f, 6.0f},   {314, 8.0f, 1.2f, -14.2f, 3.0f, 6.0f},
    {315, 0.0f, -6.0f, -14.2f, 9.0f, 1.0f},   {316, 0.0f, 7.6f, -14.2f, 6.0f, 0.8f},
};
static const f32 net_cursor_y[ITEMS] = {5.02f, 2.51f, 0.06f, -2.53f};
/* flow -> model, its speed, its time */
static const s16 net_flow_obj[FLOWS] = {317, 319, 321};
static const f32 net_flow_spd[FLOWS] = {0.002f, 0.004f, 0.001f};
static const s32 net_flow_time[FLOWS] = {500, 250, 1000};
/* window part -> model, position, delay */
static const LobbyPart net_win_parts[WIN_PARTS] = {
    {323, 0.0f, 0.0f, 0.01f, 1.0f, 1.0f},
    {324, 0.0f, 1.6f, 0.02f, 0.8f, 1.0f},
    {325, 0.0f, -1.6f, 0.02f, 0.8f, 1.0f},
    {326, 0.0f, 0.0f, 0.03f, 0.1f, 1.0f},
};
static const s16 net_win_delay[WIN_PARTS] = {4, 8, 12, 16};
/* variant -> where the window stands and where its main part pulses */
static const f32 net_win_pos[2][3] = {{0.0f, -1.0f, -13.8f}, {4.0f, -1.0f, -13.8f}};

static void dm0c_net_move(Work* wk);

static void net_init(Work* wk)
{
    switch (wk->kind) {
    case NK_PLATE: {
        const LobbyPart& p = net_plate_tbl[lobby_index(wk->param, 7)];
        lobby_part_put(wk, &p);
        net_model(wk, p.model);
        break;
    }
    case NK_NAME:
        lobby_pos(wk, 0.0f, 7.6f, -14.0f);
        wk->scale[0] = 5.0f;
        break;
    case NK_CURSOR:
        net_model(wk, 327);
        lobby_pos(wk, 0.0f, net_cursor_y[0], -14.1f);
        wk->scale[0] = 6.0f;
        wk->disp_on = 1;
        break;
    case NK_SCROLL:
        net_model(wk, 328);
        lobby_pos(wk, 0.0f, 0.0f, -14.5f);
        wk->scale[0] = 14.0f;
        wk->scale[1] = 12.0f;
        wk->disp_on = 1;
        break;
    case NK_GLOW:
        net_model(wk, 330);
        lobby_pos(wk, 0.0f, 0.0f, -14.4f);
        wk->scale[0] = 12.0f;
        wk->disp_on = 1;
        break;
    case NK_FLOW:
        net_model(wk, net_flow_obj[lobby_index(wk->param, FLOWS)]);
        lobby_pos(wk, 0.0f, -4.0f + 4.0f * wk->param, -14.3f);
        wk->scale[0] = 14.0f;
        wk->disp_on = 1;
        break;
    default:
        break;
    }
    lobby_next(wk);
}

static void net_name_main(Work* wk)
{
    const s32 c = Sys->wait_cnt;
    net_model(wk, !net_info_flag && c >= 0 && c <= 1 ? NAME_NONE : NAME0 + c);
    wk->disp_on = !menu_busy();
}

static void net_cursor_main(Work* wk)
{
    const s32 c = lobby_index(Sys->wait_cnt, ITEMS);
    wk->pos[1] = net_cursor_y[c];
    wk->trnsl = menu_busy() ? 1.0f : lobby_pulse(wk, c);
}

static void net_scroll_main(Work* wk)
{
    s32& c = wk->lw[COUNT_WORD];
    if (++c > 24) c = 0;
    lobby_uv_move(wk->model, obj_model(net_bank(wk), 329), 0.0f, (f32)c * 0.04f - 1.0f);
}

static void net_glow_main(Work* wk)
{
    wk->trnsl = lobby_pulse(wk, 0);
}

static void net_flow_main(Work* wk)
{
    const s32 f = lobby_index(wk->param, FLOWS);
    s32& c = wk->lw[COUNT_WORD];
    if (++c >= net_flow_time[f]) c = 0;
    lobby_uv_move(wk->model, obj_model(net_bank(wk), net_flow_obj[f] + 1), 0.0f,
                  1.0f - (f32)c * net_flow_spd[f]);
}

static void net_win_init(Work* wk)
{
    const f32* p = net_win_pos[wk->param & 1];
    lobby_pos(wk, p[0], p[1], p[2]);
    wk->scale[0] = 4.0f;
    wk->scale[1] = 2.0f;
    for (s32 i = WIN_PARTS - 1; i >= 0; i--)
        if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0c_net_move, NK_WIN_PART, i, wk->param2)) {
            c->parent_matrix = &wk->matrix;
            lobby_part_put(c, &net_win_parts[i]);
            net_model(c, net_win_parts[i].model);
            c->timer = net_win_delay[i];
            c->disp_on = 0;
            lobby_next(c);
        }
    net_model(wk, 322);
    wk->timer = net_win_delay[WIN_PARTS - 1];
    lobby_next(wk);
}

/* The window's parts wait their delays (part 3 growing meanwhile); when the last wait ends
   the main part moves the home menu on a sub-step and pulses from then on. */
static void net_win_main(Work* wk)
{
    if (wk->timer > 0) {
        if (--wk->timer == 0) {
            Sys->sub_step++;
            wk->disp_on = 1;
        }
        return;
    }
    wk->trnsl = lobby_pulse(wk, 0);
}

static void net_win_part_main(Work* wk)
{
    if (wk->timer <= 0) return;
    if (wk->param == 3) wk->scale[0] += 0.1f;
    if (--wk->timer == 0) {
        if (wk->param == 3) wk->scale[0] = 1.0f;
        wk->disp_on = 1;
    }
}

static const LobbyKind net_kind_tbl[NK_KINDS] = {
    {{net_init, nullptr, nullptr, nullptr}},
    {{net_init, net_name_main, nullptr, nullptr}},
    {{net_init, net_cursor_main, nullptr, nullptr}},
    {{net_init, net_scroll_main, nullptr, nullptr}},
    {{net_init, net_glow_main, nullptr, nullptr}},
    {{net_init, net_flow_main, nullptr, nullptr}},
    {{net_win_init, net_win_main, nullptr, nullptr}},
    {{nullptr, net_win_part_main, nullptr, nullptr}},
};

static void dm0c_net_move(Work* wk)
{
    lobby_run(wk, net_kind_tbl, NK_KINDS);
}

Work* dm0c_net_set(s32 kind, s32 sub, s32 variant)
{
    return lobby_set(nullptr, LOBBY_TAIL, dm0c_net_move, kind, sub, variant ? 1 : 0);
}

void net_menu_set()
{
    for (s32 m = 293; m <= 296; m++) dm_obj_set(m, obj_dm0c);
    for (s32 sub : {0, 1, 3, 4, 5, 6}) dm0c_net_set(NK_PLATE, sub, 0);
    dm0c_net_set(NK_NAME, 0, 0);
    dm0c_net_set(NK_CURSOR, 0, 0);
}

void net_back_set(s32 variant)
{
    dm0c_net_set(NK_PLATE, 2, variant);
    dm0c_net_set(NK_SCROLL, 0, variant);
    dm0c_net_set(NK_GLOW, 0, variant);
    for (s32 f = 0; f < FLOWS; f++) dm0c_net_set(NK_FLOW, f, variant);
}

void net_win_set(s32 variant)
{
    dm0c_net_set(NK_WIN, variant, 0);
}
} /* namespace GAME_NS */
