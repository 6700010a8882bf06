#include "attitude_backend.h"
#include "attitude_convention.h"
#include "form_threed.h"
#include "test_main_widgets.h"
#include "tst_form_threed_helpers.h"

#include <QPainter>
#include <QPushButton>
#include <QQuickView>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace form_threed_helpers;

// The 3D window on a real OpenGL renderer (Xvfb with llvmpipe): the stage draws the model in the
// pose handed to the window, also after the user closed and reopened it, and the window survives
// being torn down right after mouse input on the stage.
class TestFormThreedScene : public QObject
{
    Q_OBJECT

private slots:
    void frameFollowsTheSetAttitude();
    void reopenedAfterTheUserClosedItDrawsAgain();
    void survivesDestructionRightAfterMouseInput();
};

namespace {

constexpr float kModelScale = 4.0f;  // the scene draws every model four times as large
// The built-in jet's nose and fin top, in its own units.
const QVector3D kJetNose(12.5f, 0, 0);
const QVector3D kJetFin(-13.2f, 6.0f, 0);

const QQuaternion kLevel(1, 0, 0, 0);
const QQuaternion kTurned = QQuaternion::fromEulerAngles(30, 90, 0);

int difference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

NormalizedAttitude pose(const QQuaternion& q)
{
    NormalizedAttitude result;
    result.valid = true;
    result.usedQuaternion = true;
    result.quaternion = q;
    result.eulerDeg = attitude_convention::displayEulerFromQuaternion(q);
    return result;
}

// Shows the window at its designed size and waits until its stage draws the default jet.
bool showWithJet(form_threed& window)
{
    window.resize(1093, 848);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000))
        return false;
    QQuickView* view = sceneOf(window);
    QObject* loader = sceneObject(window, "objSceneLoader");
    if (!view || !loader || !QTest::qWaitForWindowExposed(view, 10000))
        return false;
    return QTest::qWaitFor([&] { return loader->property("item").value<QObject*>() != nullptr; }, 10000);
}

// Hands the window a pose and returns a frame drawn once the window's own timer pushed it.
QImage frameAt(form_threed& window, const QQuaternion& q)
{
    window.setAttitude(pose(q));
    AttitudeBackend* backend = backendOf(window);
    if (!QTest::qWaitFor([&] { return backend->quaternion() == q; }, 5000))
        return QImage();
    return sceneOf(window)->grabWindow();
}

// Where the stage draws a point of the scene, through the scene's own camera.
QPoint project(const form_threed& window, const QVector3D& scenePoint)
{
    QVector3D normalized;
    QObject* camera = sceneObject(window, "cameraNode");
    if (!camera
        || !QMetaObject::invokeMethod(camera, "mapToViewport", Q_RETURN_ARG(QVector3D, normalized),
                                      Q_ARG(QVector3D, scenePoint)))
        return QPoint(-1, -1);
    const QQuickView* view = sceneOf(window);
    return QPoint(int(normalized.x() * float(view->width())), int(normalized.y() * float(view->height())));
}

QPoint jetPoint(const form_threed& window, const QQuaternion& q, const QVector3D& modelPoint)
{
    return project(window, q.rotatedVector(modelPoint * kModelScale));
}

// Set TAVIK_3D_SCREENSHOTS to a directory to look at the whole window as a user sees it (a
// widget grab leaves the stage's window container empty: the stage's frame goes in its place).
void saveScreenshot(form_threed& window, const QImage& stage, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVIK_3D_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QPixmap shot = window.grab();
    QQuickView* view = sceneOf(window);
    QWidget* container = window.findChild<QWidget*>(QStringLiteral("StageViewportFrame"));
    if (view && container) {
        QPainter painter(&shot);
        const QPoint at = window.mapFromGlobal(view->mapToGlobal(QPoint(0, 0)));
        painter.drawImage(at, stage);
    }
    shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Turns the orbit camera as a user does: moves one by one with the button held, each given time
// for a frame, since the controller applies motion once per rendered frame.
void dragAcross(QQuickView* view)
{
    QPoint p(view->width() / 2, view->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
    for (int step = 0; step < 15; ++step) {
        p += QPoint(6, 4);
        QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        QTest::qWait(20);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace

void TestFormThreedScene::frameFollowsTheSetAttitude()
{
    form_threed window;
    QVERIFY(showWithJet(window));

    const QImage level = frameAt(window, kLevel);
    const QImage turned = frameAt(window, kTurned);
    QVERIFY(!level.isNull() && !turned.isNull());
    saveScreenshot(window, turned, QStringLiteral("window-turned"));

    // Where the nose and the fin are in each pose, the jet was not in the other one.
    for (const QVector3D& part : {kJetNose, kJetFin}) {
        for (const QQuaternion& q : {kLevel, kTurned}) {
            const QPoint at = jetPoint(window, q, part);
            QVERIFY2(level.rect().contains(at), "the part lies outside the stage");
            QVERIFY2(difference(level.pixel(at), turned.pixel(at)) > 60,
                     qPrintable(QStringLiteral("no change at (%1, %2)").arg(at.x()).arg(at.y())));
        }
    }
    // The numbers show the same pose as the stage.
    QCOMPARE(liveTexts(window), (QStringList{"  30.00", "   0.00", "  90.00"}));
}

void TestFormThreedScene::reopenedAfterTheUserClosedItDrawsAgain()
{
    form_threed window;
    QVERIFY(showWithJet(window));
    const QImage before = frameAt(window, kLevel);

    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);

    QVERIFY(showWithJet(window));
    const QImage after = frameAt(window, kTurned);
    QVERIFY(!after.isNull());
    saveScreenshot(window, after, QStringLiteral("window-reopened"));
    const QPoint nose = jetPoint(window, kTurned, kJetNose);
    QVERIFY(difference(before.pixel(nose), after.pixel(nose)) > 60);
}

void TestFormThreedScene::survivesDestructionRightAfterMouseInput()
{
    for (int round = 0; round < 3; ++round) {
        auto window = std::make_unique<form_threed>();
        QVERIFY(showWithJet(*window));
        QQuickView* view = sceneOf(*window);
        QObject* pivot = sceneObject(*window, "orbitPivot");
        const QVector3D start = pivot->property("eulerRotation").value<QVector3D>();

        dragAcross(view);
        QTRY_VERIFY_WITH_TIMEOUT(pivot->property("eulerRotation").value<QVector3D>() != start, 10000);
        button(*window, "BTNPosReset")->click();
        QCOMPARE(pivot->property("eulerRotation").value<QVector3D>(), start);

        dragAcross(view);
        // Once closed by the program, once while still shown, once after the user's close.
        if (round == 0)
            window->close();
        if (round == 2) {
            QCloseEvent close;
            QCoreApplication::sendEvent(window->windowHandle(), &close);
        }
        window.reset();
    }
}

TAVIK_TEST_MAIN_WIDGETS(TestFormThreedScene)
#include "tst_form_threed_scene.moc"
