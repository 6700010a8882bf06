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
    void limitsAreKept_data();
    void limitsAreKept();
    void cancelledReadGivesNothing();
    void materialLibrariesAreNotRead_data();
    void materialLibrariesAreNotRead();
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
    QTest::newRow("text that is no OBJ") << QByteArray("Hello, this is a letter.\nNothing 3D here.\n") << noFaces;
    // The importer's reasons, said in the interface's own words.
    QTest::newRow("index past the vertices") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n")
                                             << unreadable + "a face refers to a vertex that the file does not define.";
    QTest::newRow("vertex index 0") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n")
                                    << unreadable + "a face has an invalid vertex index.";
    QTest::newRow("vertex of weight 0") << QByteArray("v 0 0 0 0\nv 1 0 0 1\nv 0 1 0 1\nf 1 2 3\n")
                                        << unreadable + "a vertex has a weight of zero.";
    QTest::newRow("one letter") << QByteArray("x") << unreadable + "the file is too short to hold a model.";
    QTest::newRow("five texture values")
        << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0 0 0 0\nf 1/1 2/1 3/1\n")
        << unreadable + "a line of the file has the wrong number of values.";
    QTest::newRow("normal with a value missing") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0\nf 1//1 2//1 3//1\n")
                                                 << unreadable + "a number in the file cannot be read.";
    // Any other reason of the importer follows the general text as it stands.
    QTest::newRow("reason without words of its own") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2\n")
                                                     << unreadable + "Validation failed";
    // Nothing of such a model can be drawn, and its bounds would frame nothing.
    const QString notFinite = QStringLiteral("The selected OBJ file holds coordinates that are not finite numbers.");
    QTest::newRow("NaN coordinate") << QByteArray("v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n") << notFinite;
    QTest::newRow("infinite coordinate") << QByteArray("v 0 -inf 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n") << notFinite;
    QTest::newRow("coordinate beyond single precision") << QByteArray("v 0 0 1e39\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")
                                                         << notFinite;
    QTest::newRow("NaN normal") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn nan 0 1\nf 1//1 2//1 3//1\n")
                                << notFinite;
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

// The geometry needs no material: whatever library a model names, no file but the model is read,
// and the model's own text is never taken for one (the importer's material reader crashed on it).
void TestObjMeshLoader::materialLibrariesAreNotRead_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n";
    QTest::newRow("missing library") << "mtllib model.mtl\n" + triangle;
    QTest::newRow("missing library, a line starting with a") << "mtllib m\na 0\n" + triangle;
    QTest::newRow("missing library, a map_ line") << "mtllib m\nmap_Kd x.png\n" + triangle;
    QTest::newRow("a library in the working directory") << "mtllib unreadable.mtl\n" + triangle;
}

void TestObjMeshLoader::materialLibrariesAreNotRead()
{
    QFETCH(QByteArray, content);
    // The importer's material reader refuses this one, and would fail the whole model.
    QVERIFY(obj_fixtures::write(QDir::current().filePath(QStringLiteral("unreadable.mtl")), "a 1\n"));
    QString error;
    const auto data = loadContent(content, &error);
    QVERIFY2(data, qPrintable(error));
    verifyBuffersConsistent(*data);
    QCOMPARE(data->triangleCount, 1);
}

// The box has 8 positions and 6 faces in its file, and 24 vertices and 12 triangles once each
// face has its own normals and is split in two: a file with too many positions or faces is
// refused before it is parsed, a model with too many vertices or triangles after, and a model
// kept from an earlier read is measured against the limits of the new one.
void TestObjMeshLoader::limitsAreKept_data()
{
    QTest::addColumn<quint64>("maxVertices");
    QTest::addColumn<quint64>("maxTriangles");
    QTest::addColumn<QString>("refusal");     // of a fresh read, empty when accepted
    QTest::addColumn<QString>("keptRefusal"); // of a model kept from an earlier read

    const QString opening = QStringLiteral("The selected OBJ file is too large to show: it has ");
    const QString closing = QStringLiteral(", and this view draws at most %2 without slowing down.");
    const QString vertices = opening + QStringLiteral("%1 vertices") + closing;
    const QString triangles = opening + QStringLiteral("%1 triangles") + closing;
    const QString faces =
        opening + QStringLiteral("%1 faces, and this view draws at most %2 triangles without slowing down.");
    QTest::newRow("fewer vertices than the positions") << quint64(7) << quint64(100) << vertices.arg(8).arg(7)
                                                       << vertices.arg(24).arg(7);
    QTest::newRow("fewer vertices than drawn") << quint64(23) << quint64(100) << vertices.arg(24).arg(23)
                                               << vertices.arg(24).arg(23);
    QTest::newRow("fewer triangles than faces") << quint64(100) << quint64(5) << faces.arg(6).arg(5)
                                                << triangles.arg(12).arg(5);
    QTest::newRow("fewer triangles than drawn") << quint64(100) << quint64(11) << triangles.arg(12).arg(11)
                                                << triangles.arg(12).arg(11);
    QTest::newRow("as many as drawn") << quint64(24) << quint64(12) << QString() << QString();
}

void TestObjMeshLoader::limitsAreKept()
{
    QFETCH(quint64, maxVertices);
    QFETCH(quint64, maxTriangles);
    QFETCH(QString, refusal);
    QFETCH(QString, keptRefusal);

    const QString path = QDir::current().filePath(QStringLiteral("limited.obj"));
    QVERIFY(obj_fixtures::write(path, obj_fixtures::box()));
    ObjReadOptions options;
    options.maxVertices = maxVertices;
    options.maxTriangles = maxTriangles;
    for (const bool kept : {false, true}) {
        ObjMeshLoader::clearCache();
        const auto unlimited = kept ? ObjMeshLoader::load(path, nullptr) : nullptr;
        QString reason;
        const auto data = ObjMeshLoader::load(path, &reason, options);
        const QString expected = kept ? keptRefusal : refusal;
        QCOMPARE(!data, !expected.isEmpty());
        QCOMPARE(reason, expected);
    }
}

void TestObjMeshLoader::cancelledReadGivesNothing()
{
    const QString path = QDir::current().filePath(QStringLiteral("cancelled.obj"));
    QVERIFY(obj_fixtures::write(path, obj_fixtures::box()));
    std::atomic<bool> cancelled{true};
    ObjReadOptions options;
    options.cancelled = &cancelled;
    QString reason = QStringLiteral("untouched");
    QVERIFY(!ObjMeshLoader::load(path, &reason, options));
    QVERIFY(reason.isEmpty());
    // Nothing was kept: the next read parses the file.
    cancelled = false;
    QVERIFY(ObjMeshLoader::load(path, &reason, options));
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
