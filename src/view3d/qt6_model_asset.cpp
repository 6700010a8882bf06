#include "qt6_model_asset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

struct SampleModel
{
    const char* fileName;
    const char* sceneUrl;
};

constexpr SampleModel kSampleModels[] = {
    {"jet.obj", "qrc:/modelscenes/jet/Jet.qml"},
    {"cube.obj", "qrc:/modelscenes/cube/Cube.qml"},
    {"plane.obj", "qrc:/modelscenes/plane/Plane.qml"},
    {"spaceship.obj", "qrc:/modelscenes/spaceship/Spaceship.qml"},
};

// Where the sample files may lie, relative to the program's directory and then to the working
// directory: beside the program, and in the layouts of a build tree or an unpacked release.
constexpr const char* kSampleDirPatterns[] = {
    "objModel/%1",
    "../objModel/%1",
    "../../objModel/%1",
    "Pelvora/objModel/%1",
    "../Pelvora/objModel/%1",
    "../../Pelvora/objModel/%1",
    "../../../Pelvora/objModel/%1",
};

// A mesh file ends with the table of the meshes it holds, marked with this number; a file
// without it is no mesh file the scene could draw.
constexpr quint32 kMeshTableMagic = 555777497;
constexpr qint64 kMeshTableFooterSize = 16;

bool readableMeshFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kMeshTableFooterSize)
        return false;
    if (!file.seek(file.size() - kMeshTableFooterSize))
        return false;
    const QByteArray footer = file.read(4);
    return footer.size() == 4 && qFromLittleEndian<quint32>(footer.constData()) == kMeshTableMagic;
}

bool endsWith(const QUrl& url, const char* suffix)
{
    return url.path().endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

QUrl fail(QString* errorText, const QString& reason)
{
    if (errorText)
        *errorText = reason;
    return QUrl();
}

} // namespace

QString Qt6ModelAsset::sampleSceneUrl(const QString& fileName)
{
    const QString name = fileName.trimmed().toLower();
    for (const SampleModel& sample : kSampleModels) {
        if (name == QLatin1String(sample.fileName))
            return QString::fromLatin1(sample.sceneUrl);
    }
    return QString();
}

QStringList Qt6ModelAsset::sampleCandidates(const QString& fileName)
{
    const QString roots[] = {QCoreApplication::applicationDirPath(), QDir::currentPath()};
    QStringList candidates;
    for (const QString& root : roots) {
        const QDir dir(root);
        for (const char* pattern : kSampleDirPatterns)
            candidates << dir.absoluteFilePath(QString::fromLatin1(pattern).arg(fileName));
    }
    return candidates;
}

QUrl Qt6ModelAsset::resolveModelSource(const QString& path, QString* errorText)
{
    const QString text = path.trimmed();
    if (text.isEmpty())
        return fail(errorText, QCoreApplication::translate("form_threed", "No 3D asset was selected."));

    if (text.startsWith(QLatin1String("qrc:/"), Qt::CaseInsensitive)) {
        const QUrl url(text, QUrl::TolerantMode);
        if (url.isValid())
            return url;
    }

    const QFileInfo info(text);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("mesh")) {
        if (info.isFile())
            return QUrl::fromLocalFile(info.canonicalFilePath());
        return fail(errorText,
                    QCoreApplication::translate("form_threed", "The selected mesh file could not be found."));
    }

    const QString sceneUrl = sampleSceneUrl(info.fileName());
    if (!sceneUrl.isEmpty() && (!info.exists() || isBundledObjSampleFile(info)))
        return QUrl(sceneUrl, QUrl::TolerantMode);

    if (suffix == QLatin1String("obj")) {
        if (info.isFile())
            return QUrl::fromLocalFile(info.canonicalFilePath());
        return fail(errorText,
                    QCoreApplication::translate("form_threed", "The selected OBJ file could not be found."));
    }
    return fail(errorText, QCoreApplication::translate("form_threed",
                                                       "Unsupported 3D asset. Choose a bundled .obj model, an "
                                                       "external .obj file, or a preconverted .mesh file."));
}

bool Qt6ModelAsset::isBundledObjSampleFile(const QFileInfo& file)
{
    if (!file.isFile() || sampleSceneUrl(file.fileName()).isEmpty())
        return false;
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (const QString& candidate : sampleCandidates(file.fileName())) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.canonicalFilePath() == canonical)
            return true;
    }
    return false;
}

QString Qt6ModelAsset::defaultBundledObjFilePath(const QString& fileName)
{
    const QFileInfo given(fileName);
    if (given.isFile())
        return given.canonicalFilePath();

    const QString name = given.fileName().isEmpty() ? fileName : given.fileName();
    for (const QString& candidate : sampleCandidates(name)) {
        const QFileInfo info(candidate);
        if (info.isFile())
            return info.canonicalFilePath();
    }
    return name;
}

bool Qt6ModelAsset::isUserObjFile(const QUrl& source)
{
    return source.isLocalFile() && endsWith(source, ".obj");
}

Qt6ModelAsset::Check Qt6ModelAsset::checkSource(const QUrl& source, const ObjReadOptions& options)
{
    // The scene draws a user's file silently or not at all: check it here, where the reason can
    // still reach the user. The read is kept until the scene has its URL, so that its geometry
    // takes this read instead of reading the file again.
    Check check;
    if (isUserObjFile(source)) {
        check.mesh = ObjMeshLoader::load(source.toLocalFile(), &check.reason, options);
        check.usable = bool(check.mesh);
    } else if (source.isLocalFile() && !readableMeshFile(source.toLocalFile())) {
        check.reason = QCoreApplication::translate("form_threed", "The selected mesh file could not be read.");
    } else {
        check.usable = source.isValid();
    }
    return check;
}
