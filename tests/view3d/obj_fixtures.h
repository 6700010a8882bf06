#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Small OBJ files whose counts and bounds are known by construction.
namespace obj_fixtures {

// A box from (0, -1, -0.5) to (2, 3, 0.5): 8 corners, 6 quads with one normal per face, so
// 12 triangles over 24 distinct (corner, normal) vertices.
inline QByteArray box()
{
    return "# box\n"
           "v 0 -1 -0.5\nv 2 -1 -0.5\nv 2 3 -0.5\nv 0 3 -0.5\n"
           "v 0 -1 0.5\nv 2 -1 0.5\nv 2 3 0.5\nv 0 3 0.5\n"
           "vn 0 0 -1\nvn 0 0 1\nvn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\n"
           "f 1//1 4//1 3//1 2//1\n"
           "f 5//2 6//2 7//2 8//2\n"
           "f 1//3 5//3 8//3 4//3\n"
           "f 2//4 3//4 7//4 6//4\n"
           "f 1//5 2//5 6//5 5//5\n"
           "f 4//6 8//6 7//6 3//6\n";
}

// A tetrahedron without normals, faces wound counter-clockwise seen from outside; its faces
// meet at about 70.5 degrees, too sharp to be smoothed together: 4 triangles, 12 vertices.
inline QByteArray tetrahedronWithoutNormals()
{
    return "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
           "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
}

inline bool write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace obj_fixtures
