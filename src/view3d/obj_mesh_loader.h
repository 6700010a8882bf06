#pragma once

#include "obj_mesh_data.h"

#include <QString>

#include <memory>

// Reads a user's OBJ file into one triangle mesh. The file is read with the OBJ importer whatever
// its name says; faces with more than three corners are triangulated, points and lines dropped,
// missing normals computed, and every group merged into one mesh in the file's own coordinates.
//
// The last model read is kept: the model loading checks a file before the scene gets its URL,
// and the scene's geometry then takes the same data without parsing the file a second time. An
// entry counts only while the file's size and modification time are unchanged. GUI thread only.
class ObjMeshLoader
{
public:
    // Null on failure, with the reason in *errorText when errorText is not null.
    static std::shared_ptr<const ObjMeshData> load(const QString& filePath, QString* errorText);

    // Forgets the kept model (tests, and hosts that want the memory back).
    static void clearCache();
};
