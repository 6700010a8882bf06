#include "obj_mesh_loader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <limits>

namespace {

// Normals computed for a file without them are smoothed across edges flatter than this, so a
// box keeps its sharp edges while a curved surface looks round.
constexpr float kSmoothingAngleDeg = 80.0f;

// Larger than any model a person would look at here, and safely inside the 32-bit indices and
// the byte sizes of one vertex buffer.
constexpr quint64 kMaxVertices = 50'000'000;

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

QString importerError(const Assimp::Importer& importer)
{
    return QString::fromUtf8(importer.GetErrorString()).trimmed();
}

void appendVertex(float* out, const aiVector3D& p, const aiVector3D& n)
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    out[3] = n.x;
    out[4] = n.y;
    out[5] = n.z;
}

// Copies every triangle of the (pre-transformed) scene into one buffer pair.
bool flatten(const aiScene& scene, ObjMeshData& data, QString* errorText)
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
    if (vertexTotal > kMaxVertices || triangleTotal * 3 > std::numeric_limits<quint32>::max())
        return fail(errorText,
                    QCoreApplication::translate("form_threed", "The selected OBJ file is too large to show."));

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
            appendVertex(vertexOut, p, mesh->mNormals ? mesh->mNormals[v] : aiVector3D(0, 1, 0));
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

std::shared_ptr<const ObjMeshData> parse(const QString& path, QString* errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(errorText, unreadableText(file.errorString()));
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        fail(errorText, noFacesText());
        return nullptr;
    }

    Assimp::Importer importer;
    importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, kSmoothingAngleDeg);
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);

    // Read from memory with the OBJ hint, so the content decides nothing about the format and no
    // other importer sees the bytes; material libraries are not needed for the geometry.
    const aiScene* raw = importer.ReadFileFromMemory(bytes.constData(), size_t(bytes.size()), 0, "obj");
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
    if (!scene) {
        fail(errorText, unreadableText(importerError(importer)));
        return nullptr;
    }

    auto data = std::make_shared<ObjMeshData>();
    if (!flatten(*scene, *data, errorText))
        return nullptr;
    data->normalsGenerated = normalsGenerated;
    return data;
}

} // namespace

std::shared_ptr<const ObjMeshData> ObjMeshLoader::load(const QString& filePath, QString* errorText)
{
    const QFileInfo info(filePath);
    if (!info.isFile()) {
        fail(errorText,
             QCoreApplication::translate("form_threed", "The selected OBJ file could not be found."));
        return nullptr;
    }
    CacheEntry& kept = cache();
    const QString canonical = info.canonicalFilePath();
    if (kept.canonicalPath == canonical && kept.size == info.size() && kept.modified == info.lastModified()) {
        if (auto data = kept.data.lock())
            return data;
    }

    auto data = parse(filePath, errorText);
    if (data)
        kept = CacheEntry{canonical, info.size(), info.lastModified(), data};
    return data;
}

void ObjMeshLoader::clearCache()
{
    cache() = CacheEntry{};
}
