// One triangle that covers the whole target.
#version 450

void main()
{
    int i = gl_VertexIndex;
    float x = float((i << 1) & 2) * 2.0 - 1.0;
    float y = 1.0 - float(i & 2) * 2.0;
    gl_Position = vec4(x, y, 0.0, 1.0);
}
