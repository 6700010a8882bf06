#pragma once

#include <QQuick3DGeometry>
#include <QUrl>

// A user's OBJ file as Qt Quick 3D geometry (QML type ObjGeometry in "TavikScene 1.0"):
//     Model { geometry: ObjGeometry { source: "file:///models/bracket.obj" } }
// The scene's run-time asset loader reads no OBJ files on this Qt, so they are read here. A file
// that cannot be read leaves the geometry empty (nothing is drawn) with the reason in
// errorString.
class ObjGeometry : public QQuick3DGeometry
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY statusChanged)
    Q_PROPERTY(int vertexCount READ vertexCount NOTIFY statusChanged)

public:
    enum class Status { Null, Ready, Error };
    Q_ENUM(Status)

    explicit ObjGeometry(QQuick3DObject* parent = nullptr);

    // Makes the type known to QML; safe to call any number of times.
    static void registerQmlType();

    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    Status status() const { return status_; }
    QString errorString() const { return errorString_; }
    int vertexCount() const { return vertexCount_; }

signals:
    void sourceChanged();
    void statusChanged();

private:
    void reload();
    void setStatus(Status status, const QString& errorString, int vertexCount);

    QUrl source_;
    Status status_ = Status::Null;
    QString errorString_;
    int vertexCount_ = 0;
};
