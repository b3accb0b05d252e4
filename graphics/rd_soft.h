// The software renderer.
#pragma once
#include "platform/types.h"
// Draws the frame record into a 640x480 ARGB buffer of pitch pixels a row.
void rd_end_frame(u32* frame, int pitch);
// Stops and joins the worker threads and frees the renderer's buffers; the next frame
// starts a new pool.
void rd_soft_stop();
// Back to the start state (restart): stops the workers and clears the frame counters.
void rd_soft_reset();
// Workers of the running pool, the calling thread included (0 before the first frame).
int rd_soft_workers();
// The pool's size when ZELT_RDTHREADS does not give one: the CPUs the process may run on, at
// most the machine's logical count.
int rd_soft_default_workers();
// The shading routines: 0 pixel by pixel, 1 eight pixels at a time (AVX2), 2 those built for
// AVX-512VL; asking for more than the processor has gives the widest it has. All draw the
// same bits. rd_soft_path_max is the widest the processor has.
void rd_soft_path(int path);
int rd_soft_path_max();

// Where the software renderer's time goes, for the benchmarks: each stage's time summed over
// the workers, and what the stages handled, over the frames drawn while counting is on. Off
// unless asked for.
enum RdStage {
    RD_ST_SETUP,   // triangle set-up
    RD_ST_BIN,     // triangles sorted into bands
    RD_ST_CLEAR,   // rows cleared to the background
    RD_ST_DEPTH,   // the opaque list's depth pass (coverage included)
    RD_ST_OPAQUE,  // the opaque list's colours
    RD_ST_PUNCH,   // the punch-through list (coverage included)
    RD_ST_TRANS,   // the translucent list drawn (coverage included)
    RD_ST_RESOLVE, // translucent fragments sorted and blended
    RD_ST_OUTPUT,  // rows put out
    RD_STAGES
};
enum RdCount {
    RD_N_TRIS,  // triangles set up
    RD_N_LIVE,  // of them with rows to draw
    RD_N_ITEMS, // triangle and band pairs
    // Per list (opaque, punch-through, translucent, in that order): rows drawn, pixels
    // covered, pixels passing the depth test, pixels shaded, pixels written (opaque: colours;
    // punch-through: past the alpha test; translucent: fragments stored or blended at once).
    RD_N_ROWS,
    RD_N_COVERED = RD_N_ROWS + 3,
    RD_N_DEPTH = RD_N_COVERED + 3,
    RD_N_SHADED = RD_N_DEPTH + 3,
    RD_N_WRITTEN = RD_N_SHADED + 3,
    RD_N_POINT = RD_N_WRITTEN + 3, // texels read by point sampling
    RD_N_BILINEAR,                 // pixels filtered (four texels each)
    RD_N_FOG,                      // pixels fogged by the table
    RD_N_BLEND,                    // blends (punch-through, at-once translucent and resolve)
    RD_N_INORDER_PIX,              // translucent pixels blended in submission order
    RD_N_INORDER_FRAGS,
    RD_N_SORTED_PIX, // translucent pixels sorted
    RD_N_SORTED_FRAGS,
    RD_N_ORDERED_BANDS, // bands whose translucent triangles were drawn in depth order
    RD_COUNTS
};
struct RdSoftStats {
    u64 frames;
    double ms[RD_STAGES];
    u64 n[RD_COUNTS];
};
void rd_soft_count(bool on);
// The figures since the last call, then zeroed.
RdSoftStats rd_soft_counts();
const char* rd_soft_stage_name(int stage);
