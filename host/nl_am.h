// The arcade board services.
#pragma once

// The board's switch and coin state from the frame's input record (every frame).
void nla_frame_input();
