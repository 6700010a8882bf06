/*
 * Checks how a chosen model name becomes a scene source and how that source reaches the backend.
 * initTestCase fills the working directory with sample copies, user files and deliberately bad
 * ones, and the later tests refer to these by path. The first group of tests asks the resolver
 * directly, without loading anything. The second group drives a ModelLoader, mostly through
 * settle, which hides whether a choice was decided in the call or by a background read. Tests that
 * abandon a read drain the thread pool and the event queue before they check that no report came.
 */
#include "attitude_backend.h"
#include "model_loader.h"
#include "obj_fixtures.h"
#include "obj_mesh_loader.h"
#include "qt6_model_asset.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>

// The model source resolver and the 3D window's model loading, on a small tree of files in the
// test's working directory. The program's own directory is searched first; the build puts the
// sample OBJ files into objModel/ at the top of the build tree, which the search reaches from
// this test's directory as "../../objModel".
class TestModelAsset : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others, and a _data slot just before the test it feeds.
    // The rows can therefore ask for canonical paths of files that are created here.
    void initTestCase();
    void resolvesChoices_data();
    void resolvesChoices();
    void recognisesSampleCopies_data();
    void recognisesSampleCopies();
    void findsTheDefaultModel();
    void aJetInTheWorkingDirectoryIsTheUsersOwn();
    void loadingSetsTheSource();
    void failedLoadKeepsThePreviousModel_data();
    void failedLoadKeepsThePreviousModel();
    void modelsTooLargeToDrawAreRefused();
    void aNewerChoiceDropsTheRead_data();
    void aNewerChoiceDropsTheRead();
    void aLoaderDeletedWhileReadingReportsNothing();

private:
    // Only builds the path, so it also serves for files that are meant to be missing or are
    // written later.
    QString work(const QString& relative) const { return QDir::current().absoluteFilePath(relative); }
    QUrl fileUrl(const QString& relative) const
    {
        // canonicalFilePath follows symlinks and returns an empty string for a missing file, so
        // the file must exist when this is called.
        return QUrl::fromLocalFile(QFileInfo(work(relative)).canonicalFilePath());
    }
};

namespace {

// These texts are compared with what the resolver reports, so a change of wording there has to be
// made here too.
const QString kNoAsset = QStringLiteral("No 3D asset was selected.");
const QString kNoMesh = QStringLiteral("The selected mesh file could not be found.");
const QString kNoObj = QStringLiteral("The selected OBJ file could not be found.");
const QString kUnsupported = QStringLiteral(
    "Unsupported 3D asset. Choose a bundled .obj model, an external .obj file, or a preconverted .mesh file.");

// A resource that cannot be opened gives the same empty array as an empty one; the caller has to
// check for it.
QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a load came to: settled at once, or once its background read ended.
struct Settled
{
    // With the defaults, a load that is refused within the call needs nothing set but its reason.
    bool loaded = false;
    QString reason;
    // Tells a refusal made within the call from one that a read came to, which loaded and reason
    // alone do not show.
    bool inBackground = false;
};

// Runs one load to its end. A load that is not Reading is judged by its return value, and reason
// has then been filled by the call itself. Otherwise the finished signal supplies both. The loader
// must have no other read under way, since a second report would count as a failure here.
Settled settle(ModelLoader& loader, const QString& choice)
{
    // Connected before the load starts, so that no report can be missed.
    QSignalSpy finished(&loader, &ModelLoader::finished);
    Settled result;
    const ModelLoader::Outcome outcome = loader.load(choice, &result.reason);
    result.inBackground = outcome == ModelLoader::Outcome::Reading;
    if (!result.inBackground) {
        result.loaded = outcome == ModelLoader::Outcome::Loaded;
        return result;
    }
    // The wait runs the event loop for up to 20 seconds. Anything but exactly one report is turned
    // into a failed result with a reason that matches no real message.
    if (!finished.wait(20000) || finished.count() != 1)
        return {false, QStringLiteral("<the read did not end>"), true};
    // The signal's arguments are the choice, whether it loaded, and the reason.
    result.loaded = finished.at(0).at(1).toBool();
    result.reason = finished.at(0).at(2).toString();
    return result;
}

// Every read under way has ended and whatever it reported has been delivered.
void finishAllReads()
{
    // The order matters: first the workers end, so that nothing new can be posted from them, then
    // the events they left for this thread are delivered. The other way round, a late report could
    // slip past the caller's check.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// Default options: the tests that use them set no limits of their own.
const ObjReadOptions kNoLimit;

// Sets the two limits and leaves the other options at their defaults.
ObjReadOptions limits(quint64 vertices, quint64 triangles)
{
    ObjReadOptions result;
    result.maxVertices = vertices;
    result.maxTriangles = triangles;
    return result;
}

} // namespace

void TestModelAsset::initTestCase()
{
    // A real mesh from the program's resources, because a made-up one would not get past the
    // loader. The check for emptiness keeps a missing resource from showing up later as a puzzling
    // load failure.
    const QByteArray mesh = resource(QStringLiteral(":/modelscenes/cube/meshes/defaultobject_mesh.mesh"));
    QVERIFY(!mesh.isEmpty());
    QVERIFY(obj_fixtures::write(work("objModel/cube.obj"), obj_fixtures::box()));
    // A second file beside cube.obj where file names are case-sensitive; elsewhere it overwrites
    // the first with the same content.
    QVERIFY(obj_fixtures::write(work("objModel/CUBE.OBJ"), obj_fixtures::box()));
    QVERIFY(obj_fixtures::write(work("objModel/custom.obj"), obj_fixtures::box()));
    QVERIFY(obj_fixtures::write(work("elsewhere/jet.obj"), obj_fixtures::box()));
    QVERIFY(obj_fixtures::write(work("bracket.obj"), obj_fixtures::tetrahedronWithoutNormals()));
    QVERIFY(obj_fixtures::write(work("Bracket Upper.OBJ"), obj_fixtures::tetrahedronWithoutNormals()));
    // The face refers to vertices 1, 2 and 3, but only one is defined, so the fault shows only
    // when the file is parsed.
    QVERIFY(obj_fixtures::write(work("broken.obj"), "v 0 0 0\nf 1 2 3\n"));
    QVERIFY(obj_fixtures::write(work("faceless.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\n"));
    QVERIFY(obj_fixtures::write(work("model.mesh"), mesh));
    QVERIFY(obj_fixtures::write(work("notamesh.mesh"), "plain text, no mesh table"));
    QVERIFY(obj_fixtures::write(work("readme.txt"), "text"));
    QVERIFY(obj_fixtures::write(work("noext"), "text"));
    // Directories with a model's suffix: a check of the name or of mere existence would accept
    // them.
    QVERIFY(QDir().mkpath(work("folder.obj")));
    QVERIFY(QDir().mkpath(work("folder.mesh")));
    // Exists but stays empty, so a sample name behind it is a missing file in a real directory.
    QVERIFY(QDir().mkpath(work("nosamples")));
    // QFile::link does not replace an existing entry, so link.obj must not be there yet.
    QVERIFY(QFile::link(work("bracket.obj"), work("link.obj")));
}

// An empty error marks a row that must resolve; the refused rows pair the invalid URL with the
// message expected.
void TestModelAsset::resolvesChoices_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("error");

    const QUrl jet(QStringLiteral("qrc:/modelscenes/jet/Jet.qml"));
    const QUrl cube(QStringLiteral("qrc:/modelscenes/cube/Cube.qml"));
    const QUrl spaceship(QStringLiteral("qrc:/modelscenes/spaceship/Spaceship.qml"));
    const QUrl none;

    QTest::newRow("missing sample, any case, blanks") << QStringLiteral(" JET.OBJ  ") << jet << QString();
    // The file is missing, so its name alone selects the built-in scene, whatever directory stands
    // in front.
    QTest::newRow("missing sample behind a directory") << work("nosamples/spaceship.obj") << spaceship << QString();
    QTest::newRow("sample copy in objModel") << work("objModel/cube.obj") << cube << QString();
    QTest::newRow("sample copy, upper-case name") << work("objModel/CUBE.OBJ") << cube << QString();
    // The counterpart of the row above it: the same kind of name, but the file exists outside
    // objModel, so it must not be replaced by the built-in jet.
    QTest::newRow("sample name elsewhere is the user's file")
        << work("elsewhere/jet.obj") << fileUrl("elsewhere/jet.obj") << QString();
    QTest::newRow("user OBJ") << work("bracket.obj") << fileUrl("bracket.obj") << QString();
    QTest::newRow("user OBJ, relative, capital suffix")
        << QStringLiteral("Bracket Upper.OBJ") << fileUrl("Bracket Upper.OBJ") << QString();
    QTest::newRow("symlink resolves to its target") << work("link.obj") << fileUrl("bracket.obj") << QString();
    QTest::newRow("missing OBJ") << work("gone.obj") << none << kNoObj;
    QTest::newRow("directory named .obj") << work("folder.obj") << none << kNoObj;
    QTest::newRow("mesh file") << QStringLiteral("model.mesh") << fileUrl("model.mesh") << QString();
    QTest::newRow("missing mesh") << work("gone.mesh") << none << kNoMesh;
    QTest::newRow("directory named .mesh") << work("folder.mesh") << none << kNoMesh;
    QTest::newRow("other suffix") << work("readme.txt") << none << kUnsupported;
    QTest::newRow("no suffix") << work("noext") << none << kUnsupported;
    // A sample's name counts only with its suffix; a bare "cube" is refused like any other name
    // without one.
    QTest::newRow("missing file, no suffix") << QStringLiteral("cube") << none << kUnsupported;
    QTest::newRow("empty") << QString() << none << kNoAsset;
    QTest::newRow("blank") << QStringLiteral(" \t ") << none << kNoAsset;
    QTest::newRow("resource URL unchanged") << QStringLiteral("qrc:/modelscenes/cube/Cube.qml") << cube << QString();
    // QUrl writes the scheme in lower case, so the two spellings compare equal.
    QTest::newRow("resource URL, any case, not checked for existence")
        << QStringLiteral("QRC:/nowhere/Model.qml") << QUrl(QStringLiteral("qrc:/nowhere/Model.qml")) << QString();
}

void TestModelAsset::resolvesChoices()
{
    QFETCH(QString, choice);
    QFETCH(QUrl, url);
    QFETCH(QString, error);

    // A marker that shows whether the resolver wrote to the reason: on success it must leave the
    // caller's string alone.
    QString reason = QStringLiteral("untouched");
    const QUrl resolved = Qt6ModelAsset::resolveModelSource(choice, &reason);
    QCOMPARE(resolved, url);
    // Ties the two columns together: a URL is valid exactly when no error is expected.
    QCOMPARE(resolved.isValid(), error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(reason, error);
    else
        QCOMPARE(reason, QStringLiteral("untouched"));
    // Without a place for the reason the answer is the same.
    QCOMPARE(Qt6ModelAsset::resolveModelSource(choice, nullptr), url);
}

void TestModelAsset::recognisesSampleCopies_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("bundled");

    QTest::newRow("objModel in the working directory") << work("objModel/cube.obj") << true;
    // The path differs as text but leads to the same file, so comparing the strings would not be
    // enough.
    QTest::newRow("reached through another spelling") << work("nosamples/../objModel/cube.obj") << true;
    QTest::newRow("a sample name elsewhere") << work("elsewhere/jet.obj") << false;
    // The right directory is not sufficient; the name has to be a sample's as well.
    QTest::newRow("not a sample name") << work("objModel/custom.obj") << false;
    QTest::newRow("missing") << work("objModel/plane.obj") << false;
    QTest::newRow("directory") << work("folder.obj") << false;
}

void TestModelAsset::recognisesSampleCopies()
{
    QFETCH(QString, file);
    QFETCH(bool, bundled);
    QCOMPARE(Qt6ModelAsset::isBundledObjSampleFile(QFileInfo(file)), bundled);
}

void TestModelAsset::findsTheDefaultModel()
{
    // The build's copy beside the program tree is found, and counts as a sample copy.
    const QString jet = Qt6ModelAsset::defaultBundledObjFilePath(QStringLiteral("jet.obj"));
    // Only the end is compared, since the part before it depends on where the build tree lies.
    QVERIFY2(jet.endsWith(QStringLiteral("/objModel/jet.obj")), qPrintable(jet));
    QVERIFY(QFileInfo(jet).isAbsolute());
    QVERIFY(Qt6ModelAsset::isBundledObjSampleFile(QFileInfo(jet)));
    QCOMPARE(Qt6ModelAsset::resolveModelSource(jet, nullptr), QUrl(QStringLiteral("qrc:/modelscenes/jet/Jet.qml")));

    // Any name is searched in the same places; the directory in front of the name plays no role.
    QCOMPARE(Qt6ModelAsset::defaultBundledObjFilePath(QStringLiteral("somewhere/custom.obj")),
             QFileInfo(work("objModel/custom.obj")).canonicalFilePath());
    // When nothing is found, the bare file name comes back without its directory, not an empty
    // string.
    QCOMPARE(Qt6ModelAsset::defaultBundledObjFilePath(QStringLiteral("somewhere/nosuch.obj")),
             QStringLiteral("nosuch.obj"));
    QCOMPARE(Qt6ModelAsset::defaultBundledObjFilePath(QStringLiteral("nosuch.obj")), QStringLiteral("nosuch.obj"));
    // The working directory itself is searched too, not just the objModel directory in it.
    QCOMPARE(Qt6ModelAsset::defaultBundledObjFilePath(QStringLiteral("bracket.obj")),
             QFileInfo(work("bracket.obj")).canonicalFilePath());
}

void TestModelAsset::aJetInTheWorkingDirectoryIsTheUsersOwn()
{
    // Not one of the search places, so the user's own file is drawn, not the built-in jet.
    QVERIFY(obj_fixtures::write(work("jet.obj"), obj_fixtures::box()));
    // The build's objModel also holds a jet.obj, so this shows that the one in the working
    // directory is found first.
    const QString path = Qt6ModelAsset::defaultBundledObjFilePath(QStringLiteral("jet.obj"));
    QCOMPARE(path, QFileInfo(work("jet.obj")).canonicalFilePath());
    AttitudeBackend backend;
    ModelLoader loader(&backend, kNoLimit);
    const Settled settled = settle(loader, path);
    QVERIFY2(settled.loaded, qPrintable(settled.reason));
    QCOMPARE(backend.objSource(), fileUrl("jet.obj"));
    // Later tests choose "jet.obj" by its bare name and expect the built-in scene, so this file
    // must not stay behind.
    QVERIFY(QFile::remove(work("jet.obj")));
}

// Built-in scenes and mesh files are settled at once; a user's OBJ file is read in the
// background, and the backend gets it only when the read is over.
void TestModelAsset::loadingSetsTheSource()
{
    AttitudeBackend backend;
    ModelLoader loader(&backend, kNoLimit);
    QSignalSpy source(&backend, &AttitudeBackend::objSourceChanged);
    QSignalSpy reading(&loader, &ModelLoader::readingChanged);

    QString reason;
    QCOMPARE(loader.load(QStringLiteral("jet.obj"), &reason), ModelLoader::Outcome::Loaded);
    QCOMPARE(backend.objSource(), QUrl(QStringLiteral("qrc:/modelscenes/jet/Jet.qml")));
    QCOMPARE(loader.load(work("model.mesh"), &reason), ModelLoader::Outcome::Loaded);
    QCOMPARE(backend.objSource(), fileUrl("model.mesh"));
    // Neither of the two loads so far may announce a read, not even a short one.
    QVERIFY(reading.isEmpty());

    QCOMPARE(loader.load(work("bracket.obj"), &reason), ModelLoader::Outcome::Reading);
    QVERIFY(loader.isReading());
    QCOMPARE(loader.readingChoice(), work("bracket.obj"));
    QCOMPARE(backend.objSource(), fileUrl("model.mesh"));
    // Connecting after the load relies on the report coming through this thread's event loop,
    // which does not run before the wait.
    QSignalSpy finished(&loader, &ModelLoader::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.at(0), (QVariantList{work("bracket.obj"), true, QString()}));
    QCOMPARE(backend.objSource(), fileUrl("bracket.obj"));
    QVERIFY(!loader.isReading());
    // One change when the read began and one when it ended.
    QCOMPARE(reading.count(), 2);
    // One change each for the jet, the mesh and the bracket; starting the read added none.
    QCOMPARE(source.count(), 3);
    QVERIFY(reason.isEmpty());
}

// The error column holds only the start of the message, because a malformed file's reason
// continues with the details. inBackground separates choices refused within the call from those
// that need the OBJ file read first.
void TestModelAsset::failedLoadKeepsThePreviousModel_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("inBackground");

    QTest::newRow("missing OBJ") << work("gone.obj") << kNoObj << false;
    QTest::newRow("malformed OBJ") << work("broken.obj")
                                   << QStringLiteral("The selected OBJ file could not be read: ") << true;
    QTest::newRow("OBJ without faces") << work("faceless.obj")
                                       << QStringLiteral("The selected OBJ file holds no faces.") << true;
    QTest::newRow("OBJ with a coordinate that is no number")
        << work("notanumber.obj")
        << QStringLiteral("The selected OBJ file holds coordinates that are not finite numbers.") << true;
    QTest::newRow("unsupported suffix") << work("readme.txt") << kUnsupported << false;
    QTest::newRow("file that is no mesh") << work("notamesh.mesh")
                                          << QStringLiteral("The selected mesh file could not be read.") << false;
    QTest::newRow("blank") << QStringLiteral("  ") << kNoAsset << false;
}

void TestModelAsset::failedLoadKeepsThePreviousModel()
{
    QFETCH(QString, choice);
    QFETCH(QString, error);
    QFETCH(bool, inBackground);

    // The row names this file by path only, so it is enough to write it here, before the load.
    QVERIFY(obj_fixtures::write(work("notanumber.obj"), "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    AttitudeBackend backend;
    ModelLoader loader(&backend, kNoLimit);
    // Puts a model in place first, so that a failed load has something it could wrongly replace.
    QVERIFY(settle(loader, work("bracket.obj")).loaded);
    const QUrl previous = backend.objSource();
    // Created after the first load, so it counts only changes caused by the failing one.
    QSignalSpy source(&backend, &AttitudeBackend::objSourceChanged);

    const Settled settled = settle(loader, choice);
    QVERIFY(!settled.loaded);
    QCOMPARE(settled.inBackground, inBackground);
    QVERIFY2(settled.reason.startsWith(error), qPrintable(settled.reason));
    QCOMPARE(backend.objSource(), previous);
    QCOMPARE(source.count(), 0);

    // Without a backend the answer is the same.
    ModelLoader alone(nullptr, kNoLimit);
    QVERIFY(!settle(alone, choice).loaded);
}

void TestModelAsset::modelsTooLargeToDrawAreRefused()
{
    // The tetrahedron has 4 faces, and 12 vertices once each face has its own normals.
    AttitudeBackend backend;
    const QString tooLarge = QStringLiteral("The selected OBJ file is too large to show: it has %1, and this view "
                                            "draws at most %2 without slowing down.");
    // The file's 4 faces just fit, so only the vertices can cause the refusal: 12 against a limit
    // of 11.
    ModelLoader fewVertices(&backend, limits(11, 4));
    Settled settled = settle(fewVertices, work("bracket.obj"));
    QVERIFY(!settled.loaded);
    QCOMPARE(settled.reason, tooLarge.arg(QStringLiteral("12 vertices")).arg(11));
    ModelLoader fewTriangles(&backend, limits(12, 3));
    settled = settle(fewTriangles, work("bracket.obj"));
    QVERIFY(!settled.loaded);
    // The message speaks of faces because the count is taken from the file before parsing. A model
    // still held from an earlier read would be reported in triangles, so nothing may hold
    // bracket.obj at this point.
    QCOMPARE(settled.reason, QStringLiteral("The selected OBJ file is too large to show: it has 4 faces, and this "
                                            "view draws at most 3 triangles without slowing down."));
    QVERIFY(backend.objSource().isEmpty());

    // The limits are inclusive: exactly 12 vertices and 4 triangles are accepted.
    ModelLoader roomy(&backend, limits(12, 4));
    QVERIFY(settle(roomy, work("bracket.obj")).loaded);
}

void TestModelAsset::aNewerChoiceDropsTheRead_data()
{
    QTest::addColumn<QString>("newer");
    QTest::addColumn<QUrl>("shown");

    QTest::newRow("a built-in model") << QStringLiteral("cube.obj")
                                      << QUrl(QStringLiteral("qrc:/modelscenes/cube/Cube.qml"));
    QTest::newRow("another OBJ file") << work("Bracket Upper.OBJ") << fileUrl("Bracket Upper.OBJ");
    // Even a refused choice drops the earlier read, and the source stays empty because nothing was
    // loaded before.
    QTest::newRow("a choice that is refused") << work("readme.txt") << QUrl();
}

void TestModelAsset::aNewerChoiceDropsTheRead()
{
    QFETCH(QString, newer);
    QFETCH(QUrl, shown);

    AttitudeBackend backend;
    ModelLoader loader(&backend, kNoLimit);
    QSignalSpy finished(&loader, &ModelLoader::finished);
    // The first read would fail with a box; it is dropped before it ends, so nobody hears of it.
    QCOMPARE(loader.load(work("broken.obj"), nullptr), ModelLoader::Outcome::Reading);
    // The outcome is not checked here, as it differs from row to row; the source and the reports
    // below tell the rows apart.
    loader.load(newer, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!loader.isReading(), 20000);
    // The loader may have stopped reading while the dropped read is still running, so that one is
    // waited for separately.
    finishAllReads();
    QCOMPARE(backend.objSource(), shown);
    for (const QVariantList& report : finished)
        QCOMPARE(report.at(0).toString(), newer);
    // Only the row with another OBJ file gets a report. The built-in scene and the refused choice
    // are settled by the return value and emit nothing.
    QCOMPARE(finished.count(), Qt6ModelAsset::isUserObjFile(shown) ? 1 : 0);
}

void TestModelAsset::aLoaderDeletedWhileReadingReportsNothing()
{
    // Declared before the loader, which keeps a pointer to it, so the backend outlives the loader.
    AttitudeBackend backend;
    auto loader = std::make_unique<ModelLoader>(&backend, kNoLimit);
    // The spy keeps its records after the loader is gone, so the count can still be read at the
    // end.
    QSignalSpy finished(loader.get(), &ModelLoader::finished);
    QCOMPARE(loader->load(work("bracket.obj"), nullptr), ModelLoader::Outcome::Reading);
    loader.reset();
    finishAllReads();
    QCOMPARE(finished.count(), 0);
    QVERIFY(backend.objSource().isEmpty());
}

// The moc file is included after this because the Q_OBJECT class is defined in a source file, not
// in a header.
TAVIK_TEST_MAIN_CORE(TestModelAsset)
#include "tst_model_asset.moc"
