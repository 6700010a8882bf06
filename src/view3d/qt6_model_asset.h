#pragma once

#include "obj_mesh_loader.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <memory>

// Turns a model choice (a path, a bare sample name or a "qrc:/" URL) into the URL the 3D scene
// loads. The four sample models ("jet.obj", "cube.obj", "plane.obj", "spaceship.obj") are drawn
// from the built-in scenes under ":/modelscenes/" whenever the chosen file is missing or is one of
// the copies in an "objModel" sample directory. Stateless.
class Qt6ModelAsset
{
public:
    // A valid URL, or an invalid one with the reason in *errorText (when not null).
    static QUrl resolveModelSource(const QString& path, QString* errorText);

    // The file is one of the sample files, found in one of the sample-model directories.
    static bool isBundledObjSampleFile(const QFileInfo& file);

    // Where a sample file is (canonical path), or the bare file name when it is nowhere.
    static QString defaultBundledObjFilePath(const QString& fileName);

    // A resolved source the scene reads from a user's OBJ file: reading it takes long enough to
    // be done off the GUI thread.
    static bool isUserObjFile(const QUrl& source);

    // Whether the scene can draw `source` (a resolved URL), so that a file it could not draw is
    // refused with a reason before the scene gets it: a user's OBJ file is read in full (the
    // result is kept in `mesh`, see ObjMeshLoader), a mesh file is looked at for its mesh table.
    // Any thread.
    struct Check
    {
        bool usable = false;
        QString reason;
        std::shared_ptr<const ObjMeshData> mesh;
    };
    static Check checkSource(const QUrl& source, const ObjReadOptions& options);

private:
    // The scene URL of a sample file name (compared trimmed, in lower case); empty for others.
    static QString sampleSceneUrl(const QString& fileName);
    // The 14 sample-directory candidates for one file name, in search order.
    static QStringList sampleCandidates(const QString& fileName);
};
