#pragma once

#include <QFileInfo>
#include <QString>
#include <QUrl>

class AttitudeBackend;

// Turns a model choice (a path, a bare sample name or a "qrc:/" URL) into the URL the 3D scene
// loads. The four sample models ("jet.obj", "cube.obj", "plane.obj", "spaceship.obj") are drawn
// from the built-in scenes under ":/modelscenes/" whenever the chosen file is missing or is one of
// the copies in an "objModel" sample directory. Stateless; GUI thread.
class Qt6ModelAsset
{
public:
    // A valid URL, or an invalid one with the reason in *errorText (when not null).
    static QUrl resolveModelSource(const QString& path, QString* errorText);

    // The file is one of the sample files, found in one of the sample-model directories.
    static bool isBundledObjSampleFile(const QFileInfo& file);

    // Where a sample file is (canonical path), or the bare file name when it is nowhere.
    static QString defaultBundledObjFilePath(const QString& fileName);

    // The 3D window's model loading: resolves `path` and, for a user's OBJ file, reads it, so that
    // a file the scene could not draw is refused here with a reason. On success the backend gets
    // the new source and the result is 0; on failure the result is -1, the reason goes to
    // *errorText (when not null) and the backend keeps the model it shows.
    static int loadModel(AttitudeBackend* backend, const QString& path, QString* errorText);

private:
    // The scene URL of a sample file name (compared trimmed, in lower case); empty for others.
    static QString sampleSceneUrl(const QString& fileName);
    // The 14 sample-directory candidates for one file name, in search order.
    static QStringList sampleCandidates(const QString& fileName);
};
