/* The opening scene's engine, shared by both builds' scripts: the scene's 40 objects on key
   tracks, the camera on key scripts, the name plates, and the tracks both scripts use. Each
   build's opening file holds its timetable: its records, cues, camera frames and names. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
enum {
    AT02_OBJ = 40,
    AT02_NAMES = 28,
    AT02_PLATES = 5,
    AT02_PLATE_SLOT = 13,
    AT02_PLATE_KIND = 55,
};

/* Key flags: which values a track's keys carry. */
enum { KEY_POS = 1, KEY_ANG = 2, KEY_SCALE = 4 };
/* Key frames that end a track: -1 the end, -2 the last segment again, -3 a 60-frame hold. */
enum { KEY_END = -1, KEY_REPEAT = -2, KEY_HOLD = -3 };

struct At02Key {
    s16 frame;
    s16 ang;    /* degrees: z, or y with position keys (flags 3) */
    f32 pos[3]; /* tenths of a unit */
    f32 scale[2];
};

/* A key of the two closing objects' own tracks: kind 40 reads the depth (pos z) and the
   scale, kind 39 a step of the position a frame, the z angle and the position. */
struct At02CloseKey {
    s16 frame;
    s16 ang;     /* degrees, z */
    f32 step[3]; /* tenths a frame */
    f32 pos[3];  /* tenths */
    f32 scale[2];
};

struct At02Rec {
    u16 start; /* 0xFFFF ends the list */
    u8 kind;   /* model of the opening's model list */
    u8 flags;  /* key flags */
    f32 bright;
    f32 pos[3]; /* tenths */
    const At02Key* track;
    u8 slot;
    const At02CloseKey* close; /* kinds 39 and 40: their own track */
};

struct At02CamKey {
    s16 frame;
    f32 eye[3], target[3]; /* tenths */
};

struct At02Obj {
    const At02Key* key; /* the current key */
    const At02Key* track;
    const At02CloseKey* close; /* the current key of a closing object */
    f32 pos_step[3], scale_step[2];
    s32 ang_step;
    s16 left; /* frames left in the key */
    s16 life;
    u8 fade_mode; /* 0 none, 1 fading in, 2 fading out */
    u8 uv_cnt;    /* kind 52: the v shift in steps of 0.02, 0 to 50 */
};

struct At02Cam {
    const At02CamKey* key;
    f32 eye[3], target[3];
    f32 eye_step[3], target_step[3];
    s16 left;
    u8 next_track;
    s32 fov;
};

struct At02NamePos {
    f32 pos[3]; /* tenths */
    f32 scale;
};

/* The tracks the scripts give their objects. */
extern const At02Key trk_drift[], trk_cross[], trk_cross2[], trk_float[], trk_near[], trk_spin[],
    trk_rise[], trk_grow[], trk_swell[], trk_swell2[], trk_turn[];
extern const At02CamKey* const at02_cam_keys[];
extern const s32 at02_cam_key_cnt;

extern Cptr<Work> at02_w[AT02_OBJ];
extern Cptr<Work> at02_cam_w;
extern At02Obj at02_obj[AT02_OBJ];
extern At02Cam at02_cam;
extern u32 at02_back[2];
extern s32 at02_rec_no, at02_ang_no, at02_name_no;

/* The scene's frame counter. */
s32 at02_frame();
/* Removing an object clears its active and shown bytes; its fade colour all c. */
void at02_obj_stop(Work* wk);
void at02_fade_all(Work* wk, f32 c);
/* Hides the objects first to last (their shown byte). */
void at02_objs_hide(s32 first, s32 last);
void at02_key_step(Work* wk, At02Obj& o);
void at02_close_step(Work* wk, At02Obj& o);
void at02_w_set(s32 slot, const At02Key* track);
Work* at02_rec_set(const At02Rec* r);
void at02_w_kind_set(Work* wk, s32 n);
void at02_uv_main(Work* wk);
void at02_v_shift(Work* wk, At02Obj& o);
/* Kinds 52 and 54 turn about z, 52 with its texture flowing. */
void at02_spin(Work* wk, At02Obj& o);
/* An object's fade in (mode 1) or out (mode 2) a frame; true when the fade out removed it. */
bool at02_fade_main(Work* wk, At02Obj& o);
/* The camera still at (0, ey, ez) looking at (0, ty, tz), no steps, no key. */
void at02_cam_place(f32 ey, f32 ez, f32 ty, f32 tz);
/* The camera on the key k of a script: its vectors and the steps to the next key. */
void at02_cam_key(const At02CamKey* k);
/* The camera's steps from key k to the next one (not the end) and the frames between. */
void at02_cam_step(const At02CamKey* k);
/* The view of the scene's camera, and the scene's objects drawn. */
void at02_view();
void at02_disp();
/* Character c is open (its bit of the first unlock words). */
s32 at02_char_open(s32 c);
/* The place of character c's name: the first pass's names stand to the right of the
   camera's path and the second's to its left, deeper along it in their order. */
At02NamePos at02_name_place(s32 c, const u8* ord0, const u8* ord1);

/* The scene's objects and camera made, and its models loaded (no load queued). */
void at02_scene_init();
/* One frame of the scene: the back colours, the counter, the camera's and the script's
   steps, the view, the names, the objects, the drawing and the fog. */
void at02_frame_run(void (*start)(), void (*script)(), void (*names)(), void (*w_main)(s32));

/* Each build's scene (opening). */
void at02_init();
void at02_main();
} /* namespace GAME_NS */
