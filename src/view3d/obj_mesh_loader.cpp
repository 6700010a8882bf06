#include "obj_mesh_loader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Normals computed for a file without them are smoothed across edges flatter than this, so a
// box keeps its sharp edges while a curved surface looks round.
constexpr float kSmoothingAngleDeg = 80.0f;

// Weak: the entry only bridges the check of a file and its geometry taking the same data, so a
// model (possibly hundreds of megabytes) goes as soon as its last holder drops it.
struct CacheEntry
{
    QString canonicalPath;
    qint64 size = -1;
    QDateTime modified;
    std::weak_ptr<const ObjMeshData> data;
};

CacheEntry& cache()
{
    static CacheEntry entry;
    return entry;
}

QMutex& cacheMutex()
{
    static QMutex mutex;
    return mutex;
}

bool isCancelled(const ObjReadOptions& options)
{
    return options.cancelled && options.cancelled->load();
}

bool fail(QString* errorText, const QString& reason)
{
    if (errorText)
        *errorText = reason;
    return false;
}

QString noFacesText()
{
    return QCoreApplication::translate("form_threed", "The selected OBJ file holds no faces.");
}

QString unreadableText(const QString& reason)
{
    return QCoreApplication::translate("form_threed", "The selected OBJ file could not be read: %1").arg(reason);
}

// A limit of the read, named with the model's count and the limit.
const char* const kTooManyVertices = QT_TRANSLATE_NOOP(
    "form_threed",
    "The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at most %L2 without "
    "slowing down.");
const char* const kTooManyTriangles = QT_TRANSLATE_NOOP(
    "form_threed",
    "The selected OBJ file is too large to show: it has %L1 triangles, and this view draws at most %L2 without "
    "slowing down.");
const char* const kTooManyFaces = QT_TRANSLATE_NOOP(
    "form_threed",
    "The selected OBJ file is too large to show: it has %L1 faces, and this view draws at most %L2 triangles "
    "without slowing down.");

QString tooLargeText(const char* text, quint64 count, quint64 limit)
{
    return QCoreApplication::translate("form_threed", text).arg(count).arg(limit);
}

// The counts of a model as drawn, against the read's limits.
bool withinLimits(quint64 vertices, quint64 triangles, const ObjReadOptions& options, QString* errorText)
{
    if (vertices > options.maxVertices)
        return fail(errorText, tooLargeText(kTooManyVertices, vertices, options.maxVertices));
    if (triangles > options.maxTriangles)
        return fail(errorText, tooLargeText(kTooManyTriangles, triangles, options.maxTriangles));
    return true;
}

QString notFiniteText()
{
    return QCoreApplication::translate("form_threed",
                                       "The selected OBJ file holds coordinates that are not finite numbers.");
}

// The importer's reasons come in its own English: those an OBJ file can give are said in the
// interface language. Any other is shown as the importer wrote it.
struct ImporterReason
{
    const char* importerText; // how the importer's reason starts
    const char* text;
};

constexpr ImporterReason kImporterReasons[] = {
    {"OBJ: vertex index out of range",
     QT_TRANSLATE_NOOP("form_threed", "a face refers to a vertex that the file does not define.")},
    {"OBJ: Invalid face index", QT_TRANSLATE_NOOP("form_threed", "a face has an invalid vertex index.")},
    {"OBJ: bad vertex index", QT_TRANSLATE_NOOP("form_threed", "a face has an invalid vertex index.")},
    {"OBJ-file is too small", QT_TRANSLATE_NOOP("form_threed", "the file is too short to hold a model.")},
    {"OBJ: Invalid component in homogeneous vector",
     QT_TRANSLATE_NOOP("form_threed", "a vertex has a weight of zero.")},
    {"OBJ: Invalid number of components",
     QT_TRANSLATE_NOOP("form_threed", "a line of the file has the wrong number of values.")},
    {"Cannot parse string", QT_TRANSLATE_NOOP("form_threed", "a number in the file cannot be read.")},
};

QString importerReasonText(const QString& importerText)
{
    for (const ImporterReason& known : kImporterReasons) {
        if (importerText.startsWith(QLatin1String(known.importerText), Qt::CaseInsensitive))
            return QCoreApplication::translate("form_threed", known.text);
    }
    return importerText;
}

QString openFailureText(const QFile& file)
{
    if (file.error() == QFileDevice::PermissionsError)
        return QCoreApplication::translate("form_threed", "reading the file is not permitted.");
    return file.errorString();
}

QString importerError(const Assimp::Importer& importer)
{
    return importerReasonText(QString::fromUtf8(importer.GetErrorString()).trimmed());
}

// The importer's only file: the model's bytes under a name ending in ".obj", so the OBJ importer
// reads them whatever the content says. Every other name is missing, so a material library the
// model names is never read: not a file in the working directory, nor (the importer's
// fallback when memory is read through its own wrapper) the model's own text as one, which its
// material reader may crash on.
class ModelOnlyIOSystem : public Assimp::IOSystem
{
public:
    static constexpr const char* kName = "model.obj";

    explicit ModelOnlyIOSystem(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }

    bool Exists(const char* file) const override { return std::strcmp(file, kName) == 0; }
    char getOsSeparator() const override { return '/'; }

    Assimp::IOStream* Open(const char* file, const char* mode) override
    {
        if (!Exists(file) || (mode && mode[0] != 'r'))
            return nullptr;
        return new Assimp::MemoryIOStream(reinterpret_cast<const uint8_t*>(bytes_.constData()),
                                          size_t(bytes_.size()));
    }

    void Close(Assimp::IOStream* stream) override { delete stream; }

private:
    const QByteArray& bytes_;
};

void appendVertex(float* out, const aiVector3D& p, const aiVector3D& n)
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    out[3] = n.x;
    out[4] = n.y;
    out[5] = n.z;
}

bool finite(const aiVector3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Copies every triangle of the (pre-transformed) scene into one buffer pair.
bool flatten(const aiScene& scene, const ObjReadOptions& options, ObjMeshData& data, QString* errorText)
{
    quint64 vertexTotal = 0;
    quint64 triangleTotal = 0;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (!(mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
            continue;
        vertexTotal += mesh->mNumVertices;
        triangleTotal += mesh->mNumFaces;
    }
    if (vertexTotal == 0 || triangleTotal == 0)
        return fail(errorText, noFacesText());
    if (!withinLimits(vertexTotal, triangleTotal, options, errorText))
        return false;

    data.vertices.resize(qsizetype(vertexTotal * ObjMeshData::kStride));
    data.indices.resize(qsizetype(triangleTotal * 3 * sizeof(quint32)));
    auto* vertexOut = reinterpret_cast<float*>(data.vertices.data());
    auto* indexOut = reinterpret_cast<quint32*>(data.indices.data());

    constexpr float inf = std::numeric_limits<float>::infinity();
    QVector3D lo(inf, inf, inf);
    QVector3D hi(-inf, -inf, -inf);
    quint32 base = 0;
    quint64 triangles = 0;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (!(mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
            continue;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const aiVector3D& p = mesh->mVertices[v];
            const aiVector3D n = mesh->mNormals ? mesh->mNormals[v] : aiVector3D(0, 1, 0);
            // A NaN or an infinity reaches the bounds and the camera's framing as well: the model
            // would show as nothing at all.
            if (!finite(p) || !finite(n))
                return fail(errorText, notFiniteText());
            appendVertex(vertexOut, p, n);
            vertexOut += ObjMeshData::kFloatsPerVertex;
            lo = QVector3D(qMin(lo.x(), p.x), qMin(lo.y(), p.y), qMin(lo.z(), p.z));
            hi = QVector3D(qMax(hi.x(), p.x), qMax(hi.y(), p.y), qMax(hi.z(), p.z));
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices != 3)
                continue; // sorted out by type already; a stray point or line is no triangle
            for (int k = 0; k < 3; ++k)
                *indexOut++ = base + face.mIndices[k];
            ++triangles;
        }
        base += mesh->mNumVertices;
    }
    data.indices.resize(qsizetype(triangles * 3 * sizeof(quint32)));
    data.vertexCount = int(vertexTotal);
    data.triangleCount = int(triangles);
    data.boundsMin = lo;
    data.boundsMax = hi;
    return true;
}

// Faces of three or more corners, before triangulation; points and lines do not count.
bool hasPolygons(const aiScene& scene)
{
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            if (mesh->mFaces[f].mNumIndices >= 3)
                return true;
        }
    }
    return false;
}

bool anyMeshWithoutNormals(const aiScene& scene)
{
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        if (!scene.mMeshes[m]->HasNormals())
            return true;
    }
    return false;
}

// The file's vertex positions and faces (lines that start with "v" or "f" and a blank), counted
// far faster than the importer reads them.
struct LineCounts
{
    quint64 positions = 0;
    quint64 faces = 0;
};

LineCounts countLines(const QByteArray& bytes)
{
    LineCounts counts;
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (end - p >= 2 && (p[1] == ' ' || p[1] == '\t')) {
            counts.positions += p[0] == 'v';
            counts.faces += p[0] == 'f';
        }
        const void* newline = std::memchr(p, '\n', size_t(end - p));
        if (!newline)
            break;
        p = static_cast<const char*>(newline) + 1;
    }
    return counts;
}

std::shared_ptr<const ObjMeshData> parse(const QString& path, QString* errorText, const ObjReadOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(errorText, unreadableText(openFailureText(file)));
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        fail(errorText, noFacesText());
        return nullptr;
    }
    // A file with more positions or faces than allowed (every face is a triangle at least) is
    // refused before the importer spends seconds, on some files minutes, and many times the
    // file's size in memory on it; the drawn counts are checked again at the end.
    const LineCounts counts = countLines(bytes);
    if (counts.positions > options.maxVertices) {
        fail(errorText, tooLargeText(kTooManyVertices, counts.positions, options.maxVertices));
        return nullptr;
    }
    if (counts.faces > options.maxTriangles) {
        fail(errorText, tooLargeText(kTooManyFaces, counts.faces, options.maxTriangles));
        return nullptr;
    }
    if (isCancelled(options))
        return nullptr;

    Assimp::Importer importer;
    importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, kSmoothingAngleDeg);
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);

    // Material libraries are not needed for the geometry (see ModelOnlyIOSystem). The importer
    // owns the file system; the bytes it serves were read before the importer was made, so they
    // outlive both.
    importer.SetIOHandler(new ModelOnlyIOSystem(bytes));
    const aiScene* raw = importer.ReadFile(ModelOnlyIOSystem::kName, 0);
    if (isCancelled(options))
        return nullptr;
    if (!raw || !raw->mRootNode || (raw->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        fail(errorText, unreadableText(importerError(importer)));
        return nullptr;
    }
    // Said plainly here: the importer's own checks would reject such a file in its own terms.
    if (!hasPolygons(*raw)) {
        fail(errorText, noFacesText());
        return nullptr;
    }
    const bool normalsGenerated = anyMeshWithoutNormals(*raw);
    const aiScene* scene = importer.ApplyPostProcessing(
        aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_GenSmoothNormals
        | aiProcess_JoinIdenticalVertices | aiProcess_PreTransformVertices);
    if (isCancelled(options))
        return nullptr;
    if (!scene) {
        fail(errorText, unreadableText(importerError(importer)));
        return nullptr;
    }

    auto data = std::make_shared<ObjMeshData>();
    if (!flatten(*scene, options, *data, errorText))
        return nullptr;
    data->normalsGenerated = normalsGenerated;
    return data;
}

} // namespace

std::shared_ptr<const ObjMeshData> ObjMeshLoader::load(const QString& filePath, QString* errorText,
                                                       const ObjReadOptions& requested)
{
    ObjReadOptions options = requested;
    options.maxVertices = std::min(options.maxVertices, ObjReadOptions().maxVertices);
    options.maxTriangles = std::min(options.maxTriangles, ObjReadOptions().maxTriangles);
    const QFileInfo info(filePath);
    if (!info.isFile()) {
        fail(errorText,
             QCoreApplication::translate("form_threed", "The selected OBJ file could not be found."));
        return nullptr;
    }
    const QString canonical = info.canonicalFilePath();
    std::shared_ptr<const ObjMeshData> data;
    {
        const QMutexLocker lock(&cacheMutex());
        const CacheEntry& kept = cache();
        if (kept.canonicalPath == canonical && kept.size == info.size() && kept.modified == info.lastModified())
            data = kept.data.lock();
    }
    if (data) {
        // Kept from a read that may have allowed more.
        if (!withinLimits(quint64(data->vertexCount), quint64(data->triangleCount), options, errorText))
            return nullptr;
        return data;
    }

    data = parse(filePath, errorText, options);
    if (isCancelled(options)) {
        if (errorText)
            errorText->clear();
        return nullptr;
    }
    if (data) {
        const QMutexLocker lock(&cacheMutex());
        cache() = CacheEntry{canonical, info.size(), info.lastModified(), data};
    }
    return data;
}

void ObjMeshLoader::clearCache()
{
    const QMutexLocker lock(&cacheMutex());
    cache() = CacheEntry{};
}
