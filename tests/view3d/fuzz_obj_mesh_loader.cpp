// Any file as a user's OBJ model: no crash, either a mesh or a reason, and a mesh whose buffers
// hold exactly its vertices and triangles, every index naming one of its vertices.

#include "fuzz_check.h"
#include "obj_mesh_loader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader reads files, as it does for the user.
    static QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("model.obj"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    ObjMeshLoader::clearCache();
    QString error;
    const std::shared_ptr<const ObjMeshData> mesh = ObjMeshLoader::load(path, &error);
    check(!mesh == !error.isEmpty());
    if (!mesh)
        return 0;

    check(mesh->vertexCount > 0 && mesh->triangleCount > 0);
    check(mesh->vertices.size() == qsizetype(mesh->vertexCount) * ObjMeshData::kStride);
    check(mesh->indices.size() == qsizetype(mesh->triangleCount) * 3 * qsizetype(sizeof(quint32)));
    const auto* indices = reinterpret_cast<const quint32*>(mesh->indices.constData());
    for (qsizetype i = 0; i < qsizetype(mesh->triangleCount) * 3; ++i)
        check(indices[i] < quint32(mesh->vertexCount));
    return 0;
}
