#pragma once

#include "obj_mesh_data.h"

#include <QString>

#include <atomic>
#include <memory>

// How much a read may take on, and a way to abandon it.
struct ObjReadOptions
{
    // More vertices or triangles than these are refused, with the count in the reason. The
    // defaults are the reader's own limits: safely inside the 32-bit indices and the byte sizes
    // of one buffer.
    quint64 maxVertices = 50'000'000;
    quint64 maxTriangles = 0xffffffffu / 3;
    // When set (by any thread), the read stops at its next step and gives null without a reason.
    const std::atomic<bool>* cancelled = nullptr;
};

// Reads a user's OBJ file into one triangle mesh. The file is read with the OBJ importer whatever
// its name says; faces with more than three corners are triangulated, points and lines dropped,
// missing normals computed, and every group merged into one mesh in the file's own coordinates.
// A file whose coordinates are not all finite numbers is refused: nothing of it could be drawn.
// Reasons are in the interface language.
//
// The last model read is found again while someone still holds it: the model loading checks a
// file and keeps the result while it hands the scene the URL, and the scene's geometry then takes
// the same data without parsing the file a second time. Nothing else keeps a model alive. An
// entry counts only while the file's size and modification time are unchanged. Any thread: a
// model is read off the GUI thread and taken up on it.
class ObjMeshLoader
{
public:
    // Null on failure, with the reason in *errorText when errorText is not null.
    static std::shared_ptr<const ObjMeshData> load(const QString& filePath, QString* errorText,
                                                   const ObjReadOptions& options = ObjReadOptions());

    // Forgets the last model read, so the next load parses its file again.
    static void clearCache();
};
