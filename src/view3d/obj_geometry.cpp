#include "obj_geometry.h"

#include "obj_mesh_loader.h"

#include <QQmlFile>
#include <QtQml>

ObjGeometry::ObjGeometry(QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    // The renderer divides by the stride even for an empty geometry.
    setStride(ObjMeshData::kStride);
}

void ObjGeometry::registerQmlType()
{
    static const int typeId = qmlRegisterType<ObjGeometry>("TavikScene", 1, 0, "ObjGeometry");
    Q_UNUSED(typeId);
}

// Registered as the application starts, so that a scene can load before (or without) any backend.
// The backend's constructor refers to registerQmlType, which keeps this file in every program
// that hosts the scene.
namespace {
void registerAtStartup()
{
    ObjGeometry::registerQmlType();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(registerAtStartup)

void ObjGeometry::setSource(const QUrl& source)
{
    if (source == source_)
        return;
    source_ = source;
    emit sourceChanged();
    reload();
}

void ObjGeometry::reload()
{
    clear();
    setStride(ObjMeshData::kStride);
    if (source_.isEmpty()) {
        update();
        setStatus(Status::Null, QString(), 0);
        return;
    }
    const QString path = QQmlFile::urlToLocalFileOrQrc(source_);
    QString reason;
    const auto data = path.isEmpty() ? nullptr : ObjMeshLoader::load(path, &reason);
    if (!data) {
        update();
        if (path.isEmpty())
            reason = QStringLiteral("not a local file: %1").arg(source_.toString());
        qWarning().noquote() << "OBJ model" << source_.toString() << "not shown:" << reason;
        setStatus(Status::Error, reason, 0);
        return;
    }
    setVertexData(data->vertices);
    setIndexData(data->indices);
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, ObjMeshData::kNormalOffset, Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    setBounds(data->boundsMin, data->boundsMax);
    update();
    setStatus(Status::Ready, QString(), data->vertexCount);
}

void ObjGeometry::setStatus(Status status, const QString& errorString, int vertexCount)
{
    if (status == status_ && errorString == errorString_ && vertexCount == vertexCount_)
        return;
    status_ = status;
    errorString_ = errorString;
    vertexCount_ = vertexCount;
    emit statusChanged();
}
