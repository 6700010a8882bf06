#version 440

layout(location = 0) in vec4 vertexCoord;
layout(location = 1) in float vertexEdge;

layout(location = 0) out float edge;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float halfWidth;
    vec4 color;
};

void main()
{
    edge = vertexEdge;
    gl_Position = qt_Matrix * vertexCoord;
}
