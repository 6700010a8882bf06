#pragma once

#include <QByteArray>
#include <QVector3D>

// One OBJ model flattened into a single triangle list, ready for the GPU: interleaved
// position and normal per vertex (six floats), 32-bit indices, three per triangle.
struct ObjMeshData
{
    static constexpr int kFloatsPerVertex = 6;
    static constexpr int kStride = kFloatsPerVertex * int(sizeof(float));
    static constexpr int kNormalOffset = 3 * int(sizeof(float));

    QByteArray vertices;
    QByteArray indices;
    int vertexCount = 0;
    int triangleCount = 0;
    QVector3D boundsMin;
    QVector3D boundsMax;
    // The file had no normals for some of its meshes, so they were computed here.
    bool normalsGenerated = false;
};
