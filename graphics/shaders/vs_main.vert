// Display-list vertices: 640x480 screen units to clip space, attributes passed through.
#version 450

layout(location = 0) in vec2 in_pos;
layout(location = 1) in vec2 in_depth_q;
layout(location = 2) in vec2 in_uvq;
layout(location = 3) in vec4 in_base;
layout(location = 4) in vec4 in_offset;
layout(location = 5) in vec4 in_c01;
layout(location = 6) in vec4 in_c2;
layout(location = 7) in vec4 in_window;

layout(location = 0) noperspective out float v_q;
layout(location = 1) noperspective out vec2 v_uvq;
layout(location = 2) noperspective out vec4 v_base;
layout(location = 3) noperspective out vec3 v_offset;
layout(location = 4) flat out float v_index;
layout(location = 5) flat out vec4 v_c01;
layout(location = 6) flat out vec4 v_c2;
layout(location = 7) flat out vec4 v_window;

void main()
{
    gl_Position = vec4(in_pos.x / 320.0 - 1.0, 1.0 - in_pos.y / 240.0, in_depth_q.x, 1.0);
    v_q = in_depth_q.y;
    v_uvq = in_uvq;
    v_base = in_base;
    v_offset = in_offset.xyz;
    v_index = in_offset.w;
    v_c01 = in_c01;
    v_c2 = in_c2;
    v_window = in_window;
}
