/*
 * Drives the 3D view through an AttitudeBackend and checks the result twice over: in the
 * properties of scene objects looked up by name, and in the pixels of grabbed frames. Every test
 * builds its own ThreeDViewHost, so the tests share nothing but the model files that initTestCase
 * puts on disk. Where a test measures a model, it grabs a frame without the model, sets the
 * source, waits for the loader, and then grabs again with the same pose and camera. Skipping the
 * wait would compare two empty scenes. The helper functions turn such frame pairs into answers: is
 * this point covered, how many pixels changed, does this pixel have an axis colour.
 */
#include "attitude_backend.h"
#include "attitude_convention.h"
#include "floor_grid_geometry.h"
#include "obj_fixtures.h"
#include "test_main_widgets.h"
#include "three_d_view_host.h"

#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <functional>


// The 3D scene under a real OpenGL renderer (Xvfb with llvmpipe). Where the view must draw
// something, the test projects the 3D point through the view's camera and looks at the pixels
// there, against a frame of the same pose without a model.
class TestThreeDView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, before the test functions. A function with a partner named
    // with _data runs once for each row that the partner adds.
    void initTestCase();
    void drawsTheBuiltInModels_data();
    void drawsTheBuiltInModels();
    void holderFollowsTheSource_data();
    void holderFollowsTheSource();
    void changingKindUnloadsThePreviousModel();
    void cylinderRotation_data();
    void cylinderRotation();
    void floorGridCoversTheCellsButNotTheAxes();
    void bodyAxesFollowThePreset_data();
    void bodyAxesFollowThePreset();
    void modelTurnsWithTheAttitude();
    void homeGhostFollowsTheReference();
    void userObjFileIsDrawn();
    void unreadableObjFileDrawsNothing();
    void meshFileIsDrawnInItsOwnColour();
    void cameraResetUndoesOrbitPanAndZoom();
    void withoutBackendNothingMoves();
};

namespace {

// The pixel thresholds and the mouse positions in the tests are chosen for this size: (320, 240)
// is its centre, and the image has 307200 pixels.
constexpr QSize kViewSize(640, 480);
constexpr float kModelScale = 4.0f; // the view draws every model four times as large

// hasHueOf recognises these colours by equality, so a caller must pass one of these constants and
// not a similar shade.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0x1e, 0xa0, 0xfa);

void saveScreenshot(const QImage& image, const QString& name)
{
    // Set TAVIK_3D_SCREENSHOTS to a directory to look at what the tests saw.
    const QString dir = qEnvironmentVariable("TAVIK_3D_SCREENSHOTS");
    // QImage::save does not create directories, so the directory has to exist. The result of the
    // save does not affect the test.
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Sum of the three channel distances, from 0 to 765, with alpha left out. Example: (30, 30, 30)
// against (50, 50, 50) gives 60, which just misses the "> 60" used for a covered pixel.
int difference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// True when some pixel in the (2r+1)-square around p passes the test.
bool anyAround(const QImage& image, QPoint p, int r, const std::function<bool(QRgb, QPoint)>& test)
{
    // Parts of the square outside the image are skipped, so a point far off the frame gives false
    // instead of an invalid read. Tests that need to tell "not drawn" from "not in the frame"
    // check the point against the image first.
    for (int y = p.y() - r; y <= p.y() + r; ++y) {
        for (int x = p.x() - r; x <= p.x() + r; ++x) {
            if (image.rect().contains(x, y) && test(image.pixel(x, y), {x, y}))
                return true;
        }
    }
    return false;
}

// Pixels where a model covers what the empty scene showed.
bool modelAt(const QImage& withModel, const QImage& empty, QPoint p)
{
    // Looks at a 3 x 3 square to allow for rounding in the projection. Both frames must have the
    // same size and the same attitude: body axes that turned between them would count as a model.
    return anyAround(withModel, p, 1, [&](QRgb pixel, QPoint q) { return difference(pixel, empty.pixel(q)) > 60; });
}

int coveredPixels(const QImage& withModel, const QImage& empty)
{
    // Uses the same threshold as modelAt, so a pixel counted here is one that modelAt would
    // accept. The comparison adds 0 or 1.
    int count = 0;
    for (int y = 0; y < withModel.height(); ++y) {
        for (int x = 0; x < withModel.width(); ++x)
            count += difference(withModel.pixel(x, y), empty.pixel(x, y)) > 60;
    }
    return count;
}

// The hue of a lit axis: its dominant channel wins clearly, whatever the light.
bool hasHueOf(QRgb pixel, const QColor& axisColor)
{
    // The gaps between channels keep grey pixels out, so a grid line or a grey model never passes
    // for an axis. The lower limits allow for shading: kGreen at half brightness is (0, 64, 0) and
    // still passes.
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (axisColor == kRed)
        return r > 80 && r > g + 50 && r > b + 50;
    if (axisColor == kGreen)
        return g > 50 && g > r + 30 && g > b + 30;
    // Whatever is neither kRed nor kGreen is judged as kBlue. The gap to green is the small one
    // because kBlue holds much green itself: at half brightness it is (15, 80, 125), 45 above
    // green and 110 above red.
    return b > 100 && b > r + 60 && b > g + 25;
}

// Takes a point in the model's own units to where the view shows it. With the identity attitude
// the jet's nose at (12.5, 0, 0) lands at (50, 0, 0). Body axes and grid are not scaled, so their
// points must not go through here.
QVector3D toScene(const QQuaternion& attitude, const QVector3D& modelPoint)
{
    return attitude.rotatedVector(modelPoint * kModelScale);
}

// An unset URL gives an empty string, which is how the tests recognise a holder that has nothing
// to load. The holder must not be null.
QString sourceText(QObject* holder)
{
    return holder->property("source").toUrl().toString();
}

// Depends on the current directory, which has to stay the one that initTestCase copied
// jet_copy.mesh into.
QUrl fileUrl(const QString& name)
{
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(name));
}

// Points inside the built-in jet, in its own units: nose, both wing tips, top of the fin.
const QVector3D kJetPoints[] = {{12.5f, 0, 0}, {-10.5f, -0.3f, 10.5f}, {-10.5f, -0.3f, -10.5f}, {-13.2f, 6.0f, 0}};

} // namespace

void TestThreeDView::initTestCase()
{
    QVERIFY(obj_fixtures::write(QStringLiteral("box.obj"), obj_fixtures::box()));
    // The same box under a capital suffix, for the row that checks that the suffix is matched
    // without regard to case.
    QVERIFY(obj_fixtures::write(QStringLiteral("BOX.OBJ"), obj_fixtures::box()));
    // The file opens and its lines have the right form, but the face names vertices 2 and 3 while
    // there is just one. The load thus has to fail on the content, not on a missing file.
    QVERIFY(obj_fixtures::write(QStringLiteral("broken.obj"), "v 0 0 0\nf 1 2 3\n"));
    QFile mesh(QStringLiteral(":/modelscenes/jet/meshes/defaultobject_mesh.mesh"));
    // QFile::copy does not overwrite, so the current directory must not hold a jet_copy.mesh yet.
    // The copy gives the tests a mesh with a file URL, as a user's own file would have.
    QVERIFY(mesh.copy(QStringLiteral("jet_copy.mesh")));
}

void TestThreeDView::drawsTheBuiltInModels_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("modelName");
    QTest::newRow("jet") << "qrc:/modelscenes/jet/Jet.qml" << "jetModel";
    QTest::newRow("cube") << "qrc:/modelscenes/cube/Cube.qml" << "cubeModel";
    QTest::newRow("plane") << "qrc:/modelscenes/plane/Plane.qml" << "planeModel";
    QTest::newRow("spaceship") << "qrc:/modelscenes/spaceship/Spaceship.qml" << "spaceshipModel";
}

void TestThreeDView::drawsTheBuiltInModels()
{
    QFETCH(QString, scene);
    QFETCH(QString, modelName);

    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    // Has to come before the source is set, because it is the background that both pixel checks
    // below compare with.
    const QImage empty = host.grab();

    backend.setObjSource(QUrl(scene));
    QObject* loader = host.find("objSceneLoader");
    QVERIFY(loader);
    QTRY_VERIFY_WITH_TIMEOUT(loader->property("item").value<QObject*>(), 10000);
    QObject* item = loader->property("item").value<QObject*>();
    // Finding the model by its name shows that the requested document was loaded, not just some
    // item.
    QObject* model = item->findChild<QObject*>(modelName);
    QVERIFY2(model, qPrintable(modelName));
    // Ties kModelScale to the view: if this scale changed alone, toScene would point at the wrong
    // places.
    QCOMPARE(loader->property("scale").value<QVector3D>(), QVector3D(4, 4, 4));

    const QImage image = host.grab();
    saveScreenshot(image, modelName);
    // Every sample model covers the centre of rotation, and a good part of the view.
    QVERIFY(modelAt(image, empty, host.project({0, 0, 0})));
    // 5000 pixels are about 1.6 percent of the view, far more than stray differences at edges
    // would add up to.
    QVERIFY2(coveredPixels(image, empty) > 5000, qPrintable(QString::number(coveredPixels(image, empty))));
}

void TestThreeDView::holderFollowsTheSource_data()
{
    QTest::addColumn<QUrl>("source");
    QTest::addColumn<QString>("holderInUse");

    // One row for each way to show a model. With an empty source objModel counts as the holder in
    // use, although it has nothing to draw, because neither of the loaders takes the source.
    QTest::newRow("scene document") << QUrl("qrc:/modelscenes/cube/Cube.qml") << "objSceneLoader";
    QTest::newRow("OBJ file, capital suffix") << fileUrl("BOX.OBJ") << "objRuntimeLoader";
    QTest::newRow("OBJ file") << fileUrl("box.obj") << "objRuntimeLoader";
    QTest::newRow("mesh file") << fileUrl("jet_copy.mesh") << "objModel";
    QTest::newRow("empty source") << QUrl() << "objModel";
}

void TestThreeDView::holderFollowsTheSource()
{
    QFETCH(QUrl, source);
    QFETCH(QString, holderInUse);

    AttitudeBackend backend;
    // The source is set before the view exists, so this checks the state the view starts with.
    // Changes in a running view are the subject of changingKindUnloadsThePreviousModel.
    backend.setObjSource(source);
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));

    QObject* scene = host.find("objSceneLoader");
    QObject* runtime = host.find("objRuntimeLoader");
    QObject* plain = host.find("objModel");
    QVERIFY(scene && runtime && plain);

    const QString expected = source.toString();
    // The scene loader is switched by "active" and the other two by "visible". The sources are
    // compared too, since a hidden holder that kept its source could still hold a model.
    QCOMPARE(scene->property("active").toBool(), holderInUse == "objSceneLoader");
    QCOMPARE(sourceText(scene), holderInUse == "objSceneLoader" ? expected : QString());
    QCOMPARE(runtime->property("visible").toBool(), holderInUse == "objRuntimeLoader");
    QCOMPARE(sourceText(runtime), holderInUse == "objRuntimeLoader" ? expected : QString());
    QCOMPARE(plain->property("visible").toBool(), holderInUse == "objModel");
    QCOMPARE(sourceText(plain), holderInUse == "objModel" ? expected : QString());
}

void TestThreeDView::changingKindUnloadsThePreviousModel()
{
    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    QObject* scene = host.find("objSceneLoader");
    QObject* runtime = host.find("objRuntimeLoader");

    backend.setObjSource(fileUrl("box.obj"));
    // Without this wait the status 0 expected below could also mean that the box had never been
    // loaded.
    QTRY_COMPARE_WITH_TIMEOUT(runtime->property("status").toInt(), 1, 10000); // Ready
    backend.setObjSource(QUrl("qrc:/modelscenes/plane/Plane.qml"));
    // Compared at once, without a retry: the old model has to be gone as soon as the source
    // changes, before the new one is ready. The check of the scene item further down works the
    // same way.
    QCOMPARE(sourceText(runtime), QString());
    QCOMPARE(runtime->property("status").toInt(), 0); // nothing loaded
    QTRY_VERIFY_WITH_TIMEOUT(scene->property("item").value<QObject*>(), 10000);

    backend.setObjSource(fileUrl("jet_copy.mesh"));
    QVERIFY(!scene->property("item").value<QObject*>());
    QCOMPARE(scene->property("active").toBool(), false);
}

void TestThreeDView::cylinderRotation_data()
{
    QTest::addColumn<QVector3D>("direction");
    QTest::addColumn<QQuaternion>("expected");

    // Cosine and sine of 45 degrees, the half angle of a quarter turn. Quaternions are written
    // scalar first, so (h, 0, 0, -h) is -90 degrees about Z, which takes +Y to +X.
    const float h = float(std::sqrt(0.5));
    QTest::newRow("up is the cylinder's own axis") << QVector3D(0, 1, 0) << QQuaternion(1, 0, 0, 0);
    // A half turn about any axis square to Y would take +Y to -Y. The row pins the choice to X.
    QTest::newRow("down is a half turn about X") << QVector3D(0, -1, 0) << QQuaternion(0, 1, 0, 0);
    QTest::newRow("+X") << QVector3D(1, 0, 0) << QQuaternion(h, 0, 0, -h);
    QTest::newRow("+Z") << QVector3D(0, 0, 1) << QQuaternion(h, h, 0, 0);
    QTest::newRow("length does not count") << QVector3D(0, 0, 7.5f) << QQuaternion(h, h, 0, 0);
    QTest::newRow("short vector") << QVector3D(-0.01f, 0, 0) << QQuaternion(h, 0, 0, h);
    // Just inside the threshold: the general formula, a turn of about 0.81 degrees about Z.
    const float y = 0.99989f;
    // Completes a vector of length one: x is about 0.0148. The turn about Z is negative because it
    // tips +Y towards +X.
    const float x = std::sqrt(1 - y * y);
    const float half = std::acos(y) / 2;
    QTest::newRow("near up takes the general formula")
        << QVector3D(x, y, 0) << QQuaternion(std::cos(half), 0, 0, -std::sin(half));
}

void TestThreeDView::cylinderRotation()
{
    QFETCH(QVector3D, direction);
    QFETCH(QQuaternion, expected);

    ThreeDViewHost host(nullptr, kViewSize);
    // The view is not shown here: calling a function of the root object needs no rendered frame.
    QVERIFY2(host.root(), qPrintable(host.errors()));
    QVariant result;
    // A QML function without type annotations takes and returns QVariant, so the argument and the
    // result have to be passed as QVariant for the call to find it.
    QVERIFY(QMetaObject::invokeMethod(host.root(), "cylinderRotation", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, QVariant::fromValue(direction))));
    const QQuaternion q = result.value<QQuaternion>();
    // qFuzzyCompare is relative and rejects a tiny value where 0 is expected, hence the second
    // test with an absolute limit. Both tell q from -q, although the two turn alike, so the sign
    // in the data rows matters.
    QVERIFY2(qFuzzyCompare(q.toVector4D(), expected.toVector4D())
                 || (q.toVector4D() - expected.toVector4D()).length() < 1e-5f,
             qPrintable(QStringLiteral("(%1, %2, %3, %4)").arg(q.scalar()).arg(q.x()).arg(q.y()).arg(q.z())));
    // What matters for the drawing: the cylinder's +Y ends up along the direction.
    QVERIFY((q.rotatedVector({0, 1, 0}) - direction.normalized()).length() < 1e-4f);
}

// The floor grid: 20 x 20 cells of 50 units in y = 0, lines on every cell border except the two
// centre lines, where the world X (green) and Z (red) axes show instead.
void TestThreeDView::floorGridCoversTheCellsButNotTheAxes()
{
    // The first half checks the raw vertices without a view, the second half the drawn grid.
    FloorGridGeometry grid;
    const QByteArray data = grid.vertexData();
    QCOMPARE(grid.primitiveType(), QQuick3DGeometry::PrimitiveType::Lines);
    // 20 cells have 21 borders, less the centre line makes 20, in two directions: 40 lines. At
    // three floats a corner that is 960 bytes, which also shows that the buffer holds positions
    // and nothing else.
    QCOMPARE(data.size(), qsizetype(40 * 2 * 3 * sizeof(float))); // 40 lines of two corners
    const auto* v = reinterpret_cast<const float*>(data.constData());
    for (int line = 0; line < 40; ++line, v += 6) {
        const QVector3D a(v[0], v[1], v[2]), b(v[3], v[4], v[5]);
        QCOMPARE(a.y(), 0.0f);
        QCOMPARE(b.y(), 0.0f);
        QCOMPARE((a - b).length(), 1000.0f);
        // The coordinate that both ends share is the line's distance from the centre: equal x
        // means that the line runs along Z. Multiples of 50 up to 500 are exact in a float, so
        // comparing the remainder with 0 is exact too.
        const float across = a.x() == b.x() ? a.x() : a.z();
        QVERIFY2(across != 0.0f && std::fmod(std::fabs(across), 50.0f) == 0.0f && std::fabs(across) <= 500.0f,
                 qPrintable(QString::number(across)));
    }

    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    const QImage image = host.grab();
    saveScreenshot(image, QStringLiteral("floor-grid"));
    const QRgb clear = qRgb(0x1e, 0x1e, 0x1e);
    // Grey means clearly apart from the background but with nearly equal channels. (50, 50, 50) is
    // 60 away from the background and passes; a green axis pixel such as (0, 64, 0) fails on the
    // channels.
    const auto gridGrey = [&](QRgb pixel, QPoint) {
        return difference(pixel, clear) > 12 && std::abs(qRed(pixel) - qGreen(pixel)) < 8
            && std::abs(qGreen(pixel) - qBlue(pixel)) < 8;
    };
    // On cell borders, halfway along a cell; in the middle of a cell there is nothing.
    for (const QVector3D& onLine :
         {QVector3D(-50, 0, -25), QVector3D(-25, 0, -50), QVector3D(50, 0, 75), QVector3D(75, 0, 50)}) {
        const QPoint at = host.project(onLine);
        // Makes sure that a failure below means a missing line and not a point outside the frame.
        QVERIFY(image.rect().contains(at));
        QVERIFY2(anyAround(image, at, 2, gridGrey),
                 qPrintable(QStringLiteral("no line at %1, %2").arg(onLine.x()).arg(onLine.z())));
    }
    // Both points are cell centres, 25 units from the nearest lines: the first lies in the cell
    // from -50 to 0, the second in the one from 100 to 150 in x and 50 to 100 in z.
    for (const QVector3D& inCell : {QVector3D(-25, 0, -25), QVector3D(125, 0, 75)})
        QVERIFY(!anyAround(image, host.project(inCell), 2, gridGrey));
    // Where the centre lines would be, the world axes are seen in their own colours (the body
    // axes cover the first 75 units of +X and +Z).
    const auto hue = [](const QColor& color) { return [color](QRgb p, QPoint) { return hasHueOf(p, color); }; };
    for (const float along : {-25.0f, 100.0f}) {
        QVERIFY(anyAround(image, host.project(QVector3D(0, 0, along)), 2, hue(kRed)));
        QVERIFY(anyAround(image, host.project(QVector3D(along, 0, 0)), 2, hue(kGreen)));
    }
}

void TestThreeDView::bodyAxesFollowThePreset_data()
{
    QTest::addColumn<OrientationPreset>("preset");
    QTest::newRow("RFU / ENU 312") << OrientationPreset::RfuEnu312;
    QTest::newRow("FLU / NWU ZYX") << OrientationPreset::FluNwuZyx;
    QTest::newRow("unknown: identity axes") << OrientationPreset::Unknown;
}

void TestThreeDView::bodyAxesFollowThePreset()
{
    QFETCH(OrientationPreset, preset);

    AttitudeBackend backend;
    // The angles do not matter, since just the axes of the result are used. The attitude is set on
    // its own below.
    const BodyAxesBasis axes = attitude_convention::toDisplayAttitude(0, 0, 0, preset).axes;
    backend.setBodyAxes(axes);
    // Turned off the world axes, so that each body axis is seen on its own.
    const QQuaternion attitude = QQuaternion::fromEulerAngles(25, -40, 15);
    backend.setAttitude(attitude, {});
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    const QImage image = host.grab();
    saveScreenshot(image, QStringLiteral("axes-%1").arg(int(preset)));

    const struct {
        QVector3D axis;
        QColor color;
        const char* name;
    } bodyAxes[] = {{axes.axisX, kRed, "X"}, {axes.axisY, kGreen, "Y"}, {axes.axisZ, kBlue, "Z"}};
    for (const auto& body : bodyAxes) {
        // Two points along the axis, well inside its 75 units.
        for (float along : {30.0f, 60.0f}) {
            // Normalised first, so that "along" is a length in scene units. The axis is given in
            // the body frame and the attitude turns it into the scene.
            const QPoint p = host.project(attitude.rotatedVector(body.axis.normalized() * along));
            QVERIFY2(anyAround(image, p, 2, [&](QRgb pixel, QPoint) { return hasHueOf(pixel, body.color); }),
                     qPrintable(QStringLiteral("body %1 axis not drawn at %2 along it").arg(body.name).arg(along)));
        }
        // Beyond its end the body axis is not drawn.
        const QPoint beyond = host.project(attitude.rotatedVector(body.axis.normalized() * 95));
        QVERIFY2(!anyAround(image, beyond, 2, [&](QRgb pixel, QPoint) { return hasHueOf(pixel, body.color); }),
                 body.name);
    }
}

void TestThreeDView::modelTurnsWithTheAttitude()
{
    AttitudeBackend backend;
    backend.setBodyAxes(attitude_convention::toDisplayAttitude(0, 0, 0, OrientationPreset::FluNwuZyx).axes);
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    QObject* loader = host.find("objSceneLoader");

    // The second pose turns the jet far enough to bring its nose to a part of the view that showed
    // something else in the first.
    const QQuaternion poses[] = {QQuaternion(1, 0, 0, 0), QQuaternion::fromEulerAngles(30, 90, 0)};
    QImage withModel[2];
    QObject* loadedItem = nullptr;
    for (int i = 0; i < 2; ++i) {
        backend.setAttitude(poses[i], {});
        // Clears the jet of the previous round. Otherwise the second "empty" frame would show it,
        // and the comparison would find no model where the two overlap. The attitude is set first
        // because the body axes turn with it and have to match in both frames.
        backend.setObjSource(QUrl());
        const QImage empty = host.grab();
        backend.setObjSource(QUrl("qrc:/modelscenes/jet/Jet.qml"));
        QTRY_VERIFY_WITH_TIMEOUT(loader->property("item").value<QObject*>(), 10000);
        withModel[i] = host.grab();
        saveScreenshot(withModel[i], QStringLiteral("jet-pose-%1").arg(i));
        for (const QVector3D& point : kJetPoints) {
            QVERIFY2(modelAt(withModel[i], empty, host.project(toScene(poses[i], point))),
                     qPrintable(QStringLiteral("pose %1: jet missing at (%2, %3, %4)")
                                    .arg(i).arg(point.x()).arg(point.y()).arg(point.z())));
        }
        loadedItem = loader->property("item").value<QObject*>();
    }

    // Where the nose is now, the jet was not before; and turning reloads nothing.
    const QPoint noseNow = host.project(toScene(poses[1], kJetPoints[0]));
    // Reads the exact pixel in both frames, so the jet's nose has to stand out from what the first
    // pose showed there.
    QVERIFY(difference(withModel[0].pixel(noseNow), withModel[1].pixel(noseNow)) > 60);
    for (int k = 0; k < 10; ++k)
        backend.setAttitude(QQuaternion::fromEulerAngles(0, 9.0f * k, 0), {});
    // The same pointer as before the turns: a reload would have made a new item. The last step has
    // k = 9, which gives the 81 degrees about Y expected below.
    QCOMPARE(loader->property("item").value<QObject*>(), loadedItem);
    QCOMPARE(host.find("objRoot")->property("rotation").value<QQuaternion>(),
             QQuaternion::fromEulerAngles(0, 81, 0));
}

void TestThreeDView::homeGhostFollowsTheReference()
{
    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    QObject* ghost = host.find("homeReferenceNode");
    QVERIFY(ghost);
    // No reference has been set yet, so the ghost starts hidden.
    QCOMPARE(ghost->property("visible").toBool(), false);

    const QQuaternion home = QQuaternion::fromEulerAngles(0, 45, 20);
    backend.setHomeReference(home, true);
    // An attitude unlike the home one, so that the rotation check shows the ghost keeping to the
    // reference and not to the current attitude.
    backend.setAttitude(QQuaternion::fromEulerAngles(0, -60, 0), {});
    QCOMPARE(ghost->property("visible").toBool(), true);
    QCOMPARE(ghost->property("rotation").value<QQuaternion>(), home);
    saveScreenshot(host.grab(), QStringLiteral("home"));

    // The ghost needs both the backend's flag and this property. It is switched back on so that
    // the next check depends on the flag alone.
    host.root()->setProperty("showReferenceGeometry", false);
    QCOMPARE(ghost->property("visible").toBool(), false);
    host.root()->setProperty("showReferenceGeometry", true);

    // The same quaternion is passed with the flag off, and the ghost still has to return to the
    // identity: the flag decides whether the rotation is used.
    backend.setHomeReference(home, false);
    QCOMPARE(ghost->property("visible").toBool(), false);
    QCOMPARE(ghost->property("rotation").value<QQuaternion>(), QQuaternion(1, 0, 0, 0));
}

void TestThreeDView::userObjFileIsDrawn()
{
    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    const QImage empty = host.grab();

    backend.setObjSource(fileUrl("box.obj"));
    QObject* runtime = host.find("objRuntimeLoader");
    QTRY_COMPARE_WITH_TIMEOUT(runtime->property("status").toInt(), 1, 10000); // Ready
    const QImage image = host.grab();
    saveScreenshot(image, QStringLiteral("user-obj"));
    // The fixture box spans (0, -1, -0.5) to (2, 3, 0.5): its middle and its top are drawn.
    QVERIFY(modelAt(image, empty, host.project(QVector3D(1, 1, 0) * kModelScale)));
    // 2.9 lies just below the top at 3, and 4.5 well above it. In the scene these are 11.6, 12 and
    // 18, so the last check would catch a box drawn much too large.
    QVERIFY(modelAt(image, empty, host.project(QVector3D(1, 2.9f, 0) * kModelScale)));
    QVERIFY(!modelAt(image, empty, host.project(QVector3D(1, 4.5f, 0) * kModelScale)));
}

void TestThreeDView::unreadableObjFileDrawsNothing()
{
    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    const QImage empty = host.grab();

    // Has to be set up before the source, because the warning comes from the load. Qt Test also
    // fails the test if the message never appears, so this checks that the user is told.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("OBJ model .*broken\\.obj.* not shown")));
    backend.setObjSource(fileUrl("broken.obj"));
    QObject* runtime = host.find("objRuntimeLoader");
    // Grabbing before the loader has settled would also show nothing, and prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(runtime->property("status").toInt(), 2, 10000); // Error
    QVERIFY(!runtime->property("errorString").toString().isEmpty());
    const QImage image = host.grab();
    QCOMPARE(coveredPixels(image, empty), 0); // the reference geometry stays as it was
}

void TestThreeDView::meshFileIsDrawnInItsOwnColour()
{
    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    const QImage empty = host.grab();

    // The same jet mesh, once through its scene document (grey #999999) and once as a user's
    // mesh file (blue-grey #7d858f): blue stands out only in the second.
    auto meanBlueOverRed = [&](const QImage& image) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Counts just pixels that the model covers, and leaves out dark ones, where the
                // channels are too close together to show a tint.
                if (difference(pixel, empty.pixel(x, y)) > 60 && qRed(pixel) > 40) {
                    sum += qBlue(pixel) - qRed(pixel);
                    ++count;
                }
            }
        }
        // With too few pixels the mean says little. -1000 fails both limits below, so a model that
        // was not drawn cannot pass as grey.
        return count > 2000 ? sum / count : -1000.0;
    };
    backend.setObjSource(fileUrl("jet_copy.mesh"));
    const QImage asMesh = host.grab();
    saveScreenshot(asMesh, QStringLiteral("mesh-file"));
    backend.setObjSource(QUrl("qrc:/modelscenes/jet/Jet.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(host.find("objSceneLoader")->property("item").value<QObject*>(), 10000);
    const QImage asScene = host.grab();

    const double meshTint = meanBlueOverRed(asMesh);
    const double sceneTint = meanBlueOverRed(asScene);
    // #7d858f has 143 - 125 = 18 more blue than red at full brightness and about 9 at half, so a
    // mean above 8 shows the tint. #999999 has no difference, and 4 leaves room for rounding and
    // mixed edge pixels.
    QVERIFY2(meshTint > 8 && std::abs(sceneTint) < 4,
             qPrintable(QStringLiteral("mesh %1, scene %2").arg(meshTint).arg(sceneTint)));
}

void TestThreeDView::cameraResetUndoesOrbitPanAndZoom()
{
    AttitudeBackend backend;
    ThreeDViewHost host(&backend, kViewSize);
    QVERIFY2(host.show(), qPrintable(host.errors()));
    QObject* pivot = host.find("orbitPivot");
    QObject* camera = host.find("cameraNode");
    // The view's starting pose, which resetCamera has to restore together with the distance of 200
    // and a pivot at the origin.
    const QVector3D startRotation(-35, 225, 0);
    QCOMPARE(pivot->property("eulerRotation").value<QVector3D>(), startRotation);
    QCOMPARE(camera->property("z").toFloat(), 200.0f);

    QQuickView* window = host.view();
    // Moves sent one by one with the button held, each given time for a frame: the controller
    // applies the motion once per rendered frame.
    auto drag = [&](Qt::KeyboardModifiers modifiers) {
        // Starts at the centre and moves 20 times by (6, 4), ending at (440, 320), still inside
        // the window.
        QPoint p(320, 240);
        QTest::mousePress(window, Qt::LeftButton, modifiers, p);
        for (int step = 0; step < 20; ++step) {
            p += QPoint(6, 4);
            // A move event names no button of its own; the held one goes into the buttons
            // argument. Without it the motion would look like hovering.
            QMouseEvent move(QEvent::MouseMove, p, window->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(window, &move);
            QTest::qWait(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, modifiers, p);
    };
    drag(Qt::NoModifier); // orbit
    // Waiting for a change proves that the reset has something to undo. The pan and the zoom are
    // checked in the same way.
    QTRY_VERIFY_WITH_TIMEOUT(pivot->property("eulerRotation").value<QVector3D>() != startRotation, 10000);
    drag(Qt::ControlModifier); // pan
    QTRY_VERIFY_WITH_TIMEOUT(pivot->property("position").value<QVector3D>() != QVector3D(), 10000);
    // An angle delta of 240 is two notches of a common mouse wheel, at 120 each. The pixel delta
    // stays empty, as with a plain wheel.
    QWheelEvent wheel(QPointF(320, 240), QPointF(320, 240), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel); // zoom in
    QTRY_VERIFY_WITH_TIMEOUT(camera->property("z").toFloat() < 200.0f, 10000);

    backend.resetCamera();
    // Read right after the call, without a retry: the reset takes effect at once and lands on the
    // exact starting values.
    QCOMPARE(pivot->property("eulerRotation").value<QVector3D>(), startRotation);
    QCOMPARE(pivot->property("position").value<QVector3D>(), QVector3D(0, 0, 0));
    QCOMPARE(camera->property("z").toFloat(), 200.0f);
}

void TestThreeDView::withoutBackendNothingMoves()
{
    ThreeDViewHost host(nullptr, kViewSize);
    // With a null backend the view still has to load without errors and fall back to its defaults:
    // identity attitude, no ghost and no model.
    QVERIFY2(host.show(), qPrintable(host.errors()));
    QCOMPARE(host.find("objRoot")->property("rotation").value<QQuaternion>(), QQuaternion(1, 0, 0, 0));
    QCOMPARE(host.find("homeReferenceNode")->property("visible").toBool(), false);
    for (const char* holder : {"objSceneLoader", "objRuntimeLoader", "objModel"})
        QCOMPARE(sourceText(host.find(holder)), QString());
    // A line is placed by its middle, so 37.5 is half of the 75 units. The three positions show
    // that the default body axes are the scene's X, Y and Z.
    QCOMPARE(host.find("bodyAxisXLine")->property("position").value<QVector3D>(), QVector3D(37.5f, 0, 0));
    QCOMPARE(host.find("bodyAxisYLine")->property("position").value<QVector3D>(), QVector3D(0, 37.5f, 0));
    QCOMPARE(host.find("bodyAxisZLine")->property("position").value<QVector3D>(), QVector3D(0, 0, 37.5f));
    QVERIFY(!host.grab().isNull());
}

// The test class is declared in a source file and not in a header, so its moc output has to be
// included here, after the class is complete.
TAVIK_TEST_MAIN_WIDGETS(TestThreeDView)
#include "tst_three_d_view.moc"
