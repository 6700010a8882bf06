#include "obj_fixtures.h"
#include "obj_mesh_loader.h"
#include "test_main.h"

#include <QtTest>

#include <cmath>

// The OBJ reader behind user models: what reaches the GPU buffers, and a clear refusal for
// files that would draw nothing.
class TestObjMeshLoader : public QObject
{
    Q_OBJECT

private slots:
    void init() { ObjMeshLoader::clearCache(); }
    void quadsAreTriangulatedWithTheFileNormals();
    void missingNormalsAreComputedFacingOutwards();
    void groupsAreMergedIntoOneMesh();
    void polygonsAndRelativeIndices_data();
    void polygonsAndRelativeIndices();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void aChangedFileIsReadAgain();
    void aModelGoesWithItsLastHolder();
};

namespace {

const float* vertexAt(const ObjMeshData& data, int vertex)
{
    return reinterpret_cast<const float*>(data.vertices.constData()) + vertex * ObjMeshData::kFloatsPerVertex;
}

QVector3D position(const ObjMeshData& data, int vertex)
{
    const float* v = vertexAt(data, vertex);
    return {v[0], v[1], v[2]};
}

QVector3D normal(const ObjMeshData& data, int vertex)
{
    const float* v = vertexAt(data, vertex);
    return {v[3], v[4], v[5]};
}

quint32 index(const ObjMeshData& data, int i)
{
    return reinterpret_cast<const quint32*>(data.indices.constData())[i];
}

std::shared_ptr<const ObjMeshData> loadContent(const QByteArray& content, QString* error = nullptr)
{
    const QString path = QDir::current().filePath(QStringLiteral("fixture.obj"));
    if (!obj_fixtures::write(path, content))
        return nullptr;
    ObjMeshLoader::clearCache();
    return ObjMeshLoader::load(path, error);
}

void verifyBuffersConsistent(const ObjMeshData& data)
{
    QCOMPARE(data.vertices.size(), qsizetype(data.vertexCount) * ObjMeshData::kStride);
    QCOMPARE(data.indices.size(), qsizetype(data.triangleCount) * 3 * qsizetype(sizeof(quint32)));
    for (int i = 0; i < data.triangleCount * 3; ++i)
        QVERIFY2(index(data, i) < quint32(data.vertexCount), qPrintable(QString::number(i)));
}

} // namespace

void TestObjMeshLoader::quadsAreTriangulatedWithTheFileNormals()
{
    QString error;
    const auto data = loadContent(obj_fixtures::box(), &error);
    QVERIFY2(data, qPrintable(error));
    verifyBuffersConsistent(*data);
    QCOMPARE(data->triangleCount, 12);
    QCOMPARE(data->vertexCount, 24);
    QCOMPARE(data->boundsMin, QVector3D(0, -1, -0.5f));
    QCOMPARE(data->boundsMax, QVector3D(2, 3, 0.5f));
    QVERIFY(!data->normalsGenerated);
    // Every vertex keeps its face's normal: on the face x = 2 the normal is +X, and so on.
    for (int v = 0; v < data->vertexCount; ++v) {
        const QVector3D p = position(*data, v);
        const QVector3D n = normal(*data, v);
        const QVector3D centre(1, 1, 0);
        QVERIFY2(QVector3D::dotProduct(n, p - centre) > 0, "normal points into the box");
        QCOMPARE(n.lengthSquared(), 1.0f);
    }
}

void TestObjMeshLoader::missingNormalsAreComputedFacingOutwards()
{
    const auto data = loadContent(obj_fixtures::tetrahedronWithoutNormals());
    QVERIFY(data);
    verifyBuffersConsistent(*data);
    QVERIFY(data->normalsGenerated);
    QCOMPARE(data->triangleCount, 4);
    QCOMPARE(data->vertexCount, 12); // flat: no corner is shared between faces
    const QVector3D centre(0.25f, 0.25f, 0.25f);
    for (int t = 0; t < data->triangleCount; ++t) {
        const QVector3D a = position(*data, int(index(*data, 3 * t)));
        const QVector3D b = position(*data, int(index(*data, 3 * t + 1)));
        const QVector3D c = position(*data, int(index(*data, 3 * t + 2)));
        const QVector3D faceNormal = QVector3D::normal(a, b, c);
        for (int k = 0; k < 3; ++k) {
            const QVector3D n = normal(*data, int(index(*data, 3 * t + k)));
            QVERIFY(std::abs(n.length() - 1.0f) < 1e-4f);
            QVERIFY2(QVector3D::dotProduct(n, faceNormal) > 0.999f, "a flat face gets its own normal");
            QVERIFY(QVector3D::dotProduct(n, (a + b + c) / 3 - centre) > 0);
        }
    }
}

void TestObjMeshLoader::groupsAreMergedIntoOneMesh()
{
    // Two objects: a triangle far out on -X and the tetrahedron; one vertex and index space.
    const QByteArray content = "o far\nv -10 0 0\nv -10 1 0\nv -10 0 1\nf 1 2 3\n"
                               "o tetra\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                               "f 4 6 5\nf 4 5 7\nf 4 7 6\nf 5 6 7\n";
    const auto data = loadContent(content);
    QVERIFY(data);
    verifyBuffersConsistent(*data);
    QCOMPARE(data->triangleCount, 5);
    QCOMPARE(data->vertexCount, 15);
    QCOMPARE(data->boundsMin, QVector3D(-10, 0, 0));
    QCOMPARE(data->boundsMax, QVector3D(1, 1, 1));
    // The far triangle's corners are all there, whichever group came first.
    int farCorners = 0;
    for (int i = 0; i < data->triangleCount * 3; ++i)
        farCorners += position(*data, int(index(*data, i))).x() == -10.0f;
    QCOMPARE(farCorners, 3);
}

void TestObjMeshLoader::polygonsAndRelativeIndices_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("triangles");

    QTest::newRow("pentagon") << QByteArray("v 0 0 0\nv 2 0 0\nv 3 1 0\nv 1 2 0\nv -1 1 0\nf 1 2 3 4 5\n") << 3;
    QTest::newRow("relative indices") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n") << 1;
    QTest::newRow("texture coordinates and CRLF")
        << QByteArray("v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nvt 0 0\r\nvt 1 0\r\nvt 0 1\r\nf 1/1 2/2 3/3\r\n") << 1;
    QTest::newRow("lines beside faces are dropped")
        << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\nf 1 2 3\n") << 1;
}

void TestObjMeshLoader::polygonsAndRelativeIndices()
{
    QFETCH(QByteArray, content);
    QFETCH(int, triangles);
    QString error;
    const auto data = loadContent(content, &error);
    QVERIFY2(data, qPrintable(error));
    verifyBuffersConsistent(*data);
    QCOMPARE(data->triangleCount, triangles);
}

void TestObjMeshLoader::unusableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("errorStart");

    const QString noFaces = QStringLiteral("The selected OBJ file holds no faces.");
    const QString unreadable = QStringLiteral("The selected OBJ file could not be read: ");
    QTest::newRow("empty file") << QByteArray() << noFaces;
    QTest::newRow("vertices only") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\n") << noFaces;
    QTest::newRow("lines only") << QByteArray("v 0 0 0\nv 1 0 0\nl 1 2\n") << noFaces;
    QTest::newRow("index past the vertices") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n") << unreadable;
    QTest::newRow("text that is no OBJ") << QByteArray("Hello, this is a letter.\nNothing 3D here.\n") << noFaces;
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 73 + 11) & 0xff);
    QTest::newRow("binary noise") << binary << QString();
}

void TestObjMeshLoader::unusableFilesAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, errorStart);
    QString error;
    QVERIFY(!loadContent(content, &error));
    QVERIFY(!error.isEmpty());
    if (!errorStart.isEmpty())
        QVERIFY2(error.startsWith(errorStart), qPrintable(error));
}

void TestObjMeshLoader::aChangedFileIsReadAgain()
{
    const QString path = QDir::current().filePath(QStringLiteral("changing.obj"));
    QVERIFY(obj_fixtures::write(path, obj_fixtures::tetrahedronWithoutNormals()));
    const auto first = ObjMeshLoader::load(path, nullptr);
    QVERIFY(first);
    QCOMPARE(ObjMeshLoader::load(path, nullptr), first); // kept, not parsed again

    QVERIFY(obj_fixtures::write(path, obj_fixtures::box()));
    const auto second = ObjMeshLoader::load(path, nullptr);
    QVERIFY(second);
    QCOMPARE(second->triangleCount, 12);

    QVERIFY(QFile::remove(path));
    QString error;
    QVERIFY(!ObjMeshLoader::load(path, &error)); // a kept model never stands in for a missing file
    QCOMPARE(error, QStringLiteral("The selected OBJ file could not be found."));
}

// Models can be very large: the reader finds one again only while someone still holds it.
void TestObjMeshLoader::aModelGoesWithItsLastHolder()
{
    const QString path = QDir::current().filePath(QStringLiteral("dropped.obj"));
    QVERIFY(obj_fixtures::write(path, obj_fixtures::box()));
    auto held = ObjMeshLoader::load(path, nullptr);
    QVERIFY(held);
    QCOMPARE(ObjMeshLoader::load(path, nullptr), held); // the hand-off to the scene's geometry
    const std::weak_ptr<const ObjMeshData> watch = held;

    held.reset();
    QVERIFY(watch.expired());
    const auto again = ObjMeshLoader::load(path, nullptr);
    QVERIFY(again);
    QCOMPARE(again->triangleCount, 12);
}

TAVIK_TEST_MAIN_CORE(TestObjMeshLoader)
#include "tst_obj_mesh_loader.moc"
