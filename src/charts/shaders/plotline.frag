#version 440

layout(location = 0) in float edge;

layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float halfWidth;
    vec4 color;
};

void main()
{
    // Coverage of a pixel by a line of the given half width: full inside, falling to nothing
    // over the last pixel of either side.
    float coverage = clamp(halfWidth + 0.5 - abs(edge), 0.0, 1.0);
    fragColor = color * (coverage * qt_Opacity);
}
