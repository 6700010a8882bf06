#pragma once

#include "obj_mesh_data.h"

#include <QString>

#include <memory>

// Reads a user's OBJ file into one triangle mesh. The file is read with the OBJ importer whatever
// its name says; faces with more than three corners are triangulated, points and lines dropped,
// missing normals computed, and every group merged into one mesh in the file's own coordinates.
//
// The last model read is found again while someone still holds it: the model loading checks a
// file and keeps the result while it hands the scene the URL, and the scene's geometry then takes
// the same data without parsing the file a second time. Nothing else keeps a model alive. An
// entry counts only while the file's size and modification time are unchanged. GUI thread only.
class ObjMeshLoader
{
public:
    // Null on failure, with the reason in *errorText when errorText is not null.
    static std::shared_ptr<const ObjMeshData> load(const QString& filePath, QString* errorText);

    // Forgets the last model read, so the next load parses its file again.
    static void clearCache();
};
