/*
 * Checks an AttitudeBackend from the outside: the tests push values through its setters, read them
 * back through its getters and count the signals with QSignalSpy. Two announcement policies are
 * pinned down. Attitude and body axes signal on every push, while the Home reference, the relative
 * Euler angles and the model source signal only when the stored value differs. Home reference and
 * relative Euler share homeReferenceChanged, so a count on that signal covers both setters. Every
 * test builds its own backend, so no state passes between tests and their order does not matter.
 */
#include "attitude_backend.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

// The change rule is what keeps the scene's Home and model bindings from re-evaluating every
// 25 ms: each setter is checked for what it announces, not only for what it stores.
class TestAttitudeBackend : public QObject
{
    Q_OBJECT

private slots:
    void freshBackendHoldsTheRestPose();
    void attitudeIsAnnouncedOnEveryPush();
    void homeReferenceAnnouncesOnlyRealChanges_data();
    void homeReferenceAnnouncesOnlyRealChanges();
    void inactiveHomeIsStoredAsIdentity();
    void relativeEulerAnnouncesOnlyRealChanges();
    void modelSourceAnnouncesOnlyRealChanges();
    void bodyAxesAreAnnouncedOnEveryPush();
    void resetCameraOnlyAsksTheScene();
    void propertiesAreReadOnlyForTheScene();
};

namespace {

// Scalar first, then x, y, z. This is both the value a fresh backend starts from and the one an
// inactive Home falls back to.
const QQuaternion kIdentity(1, 0, 0, 0);

} // namespace

void TestAttitudeBackend::freshBackendHoldsTheRestPose()
{
    AttitudeBackend backend;
    QCOMPARE(backend.valid(), false);
    QCOMPARE(backend.quaternion(), kIdentity);
    QCOMPARE(backend.eulerDeg(), QVector3D(0, 0, 0));
    QCOMPARE(backend.homeQuaternion(), kIdentity);
    QCOMPARE(backend.relativeEulerDeg(), QVector3D(0, 0, 0));
    QCOMPARE(backend.homeReferenceActive(), false);
    QVERIFY(backend.objSource().isEmpty());
    QCOMPARE(backend.bodyAxisX(), QVector3D(1, 0, 0));
    QCOMPARE(backend.bodyAxisY(), QVector3D(0, 1, 0));
    QCOMPARE(backend.bodyAxisZ(), QVector3D(0, 0, 1));
}

// Three pushes give three signals although the last two carry the same pose, so a repeat is not
// suppressed here. The Home spy stays at zero, which keeps the two signals independent.
void TestAttitudeBackend::attitudeIsAnnouncedOnEveryPush()
{
    AttitudeBackend backend;
    QSignalSpy orientation(&backend, &AttitudeBackend::orientationChanged);
    QSignalSpy home(&backend, &AttitudeBackend::homeReferenceChanged);

    const QQuaternion q = QQuaternion::fromEulerAngles(10, 20, 30);
    backend.setAttitude(q, {1, 2, 3});
    QCOMPARE(orientation.count(), 1);
    QCOMPARE(backend.quaternion(), q);
    QCOMPARE(backend.eulerDeg(), QVector3D(1, 2, 3));
    QVERIFY(backend.valid());

    // The identity pushed before any live attitude still makes the pose valid.
    backend.setAttitude(kIdentity, {});
    backend.setAttitude(kIdentity, {});
    QCOMPARE(orientation.count(), 3);
    QVERIFY(backend.valid());
    QCOMPARE(home.count(), 0);
}

// Qt Test runs this before the test of the same name and then calls that test once per row. Column
// names and types must match its QFETCH lines. The expected count covers both calls, starting from
// a fresh backend that holds the identity, inactive.
void TestAttitudeBackend::homeReferenceAnnouncesOnlyRealChanges_data()
{
    QTest::addColumn<QQuaternion>("first");
    QTest::addColumn<bool>("firstActive");
    QTest::addColumn<QQuaternion>("second");
    QTest::addColumn<bool>("secondActive");
    QTest::addColumn<int>("announcements");

    const QQuaternion q(0.5f, 0.5f, 0.5f, 0.5f);
    const QQuaternion r(0.0f, 1.0f, 0.0f, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One ulp away in a single component is a change: no tolerance.
    const QQuaternion qNudged(q.scalar(), q.x(), q.y(), std::nextafter(q.z(), 1.0f));

    QTest::newRow("same active home twice") << q << true << q << true << 1;
    // Neither call counts: an inactive Home is reduced to the identity before it is compared, so q
    // and r both equal the fresh state.
    QTest::newRow("inactive, then inactive with another home") << q << false << r << false << 0;
    // The quaternion equals the fresh one, so the single announcement comes from the flag going
    // from false to true; the second call changes nothing.
    QTest::newRow("identity made active") << kIdentity << true << kIdentity << true << 1;
    QTest::newRow("active home changed") << q << true << r << true << 2;
    // The step from 0.5 is about 0.00000006, which a fuzzy comparison would swallow, leaving 1
    // instead of 2.
    QTest::newRow("one ulp in z") << q << true << qNudged << true << 2;
    QTest::newRow("active, then cleared") << q << true << q << false << 2;
    // NaN never equals itself, so the repeated push counts again under an exact comparison.
    QTest::newRow("NaN is always a change") << QQuaternion(nan, 0, 0, 0) << true << QQuaternion(nan, 0, 0, 0)
                                            << true << 2;
}

void TestAttitudeBackend::homeReferenceAnnouncesOnlyRealChanges()
{
    QFETCH(QQuaternion, first);
    QFETCH(bool, firstActive);
    QFETCH(QQuaternion, second);
    QFETCH(bool, secondActive);
    QFETCH(int, announcements);

    AttitudeBackend backend;
    QSignalSpy home(&backend, &AttitudeBackend::homeReferenceChanged);
    QSignalSpy orientation(&backend, &AttitudeBackend::orientationChanged);
    backend.setHomeReference(first, firstActive);
    backend.setHomeReference(second, secondActive);
    QCOMPARE(home.count(), announcements);
    QCOMPARE(backend.homeReferenceActive(), secondActive);
    QCOMPARE(orientation.count(), 0);
}

void TestAttitudeBackend::inactiveHomeIsStoredAsIdentity()
{
    AttitudeBackend backend;
    const QQuaternion q = QQuaternion::fromEulerAngles(0, 90, 0);
    backend.setHomeReference(q, true);
    QCOMPARE(backend.homeQuaternion(), q);

    QSignalSpy home(&backend, &AttitudeBackend::homeReferenceChanged);
    // The quaternion passed along with false is dropped, and losing both the rotation and the flag
    // still gives one signal, not two.
    backend.setHomeReference(q, false);
    QCOMPARE(home.count(), 1);
    QCOMPARE(backend.homeQuaternion(), kIdentity);
    QCOMPARE(backend.homeReferenceActive(), false);
}

void TestAttitudeBackend::relativeEulerAnnouncesOnlyRealChanges()
{
    AttitudeBackend backend;
    QSignalSpy home(&backend, &AttitudeBackend::homeReferenceChanged);

    backend.setRelativeEuler({0, 0, 0}); // what a fresh backend already holds
    QCOMPARE(home.count(), 0);
    backend.setRelativeEuler({0, 0, 12.5f});
    backend.setRelativeEuler({0, 0, 12.5f});
    QCOMPARE(home.count(), 1);
    QCOMPARE(backend.relativeEulerDeg(), QVector3D(0, 0, 12.5f));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    backend.setRelativeEuler({nan, 0, 0});
    backend.setRelativeEuler({nan, 0, 0});
    // One signal from 12.5 plus one for each NaN push.
    QCOMPARE(home.count(), 3);
}

void TestAttitudeBackend::modelSourceAnnouncesOnlyRealChanges()
{
    AttitudeBackend backend;
    QSignalSpy source(&backend, &AttitudeBackend::objSourceChanged);

    backend.setObjSource(QUrl()); // already empty
    QCOMPARE(source.count(), 0);
    const QUrl jet(QStringLiteral("qrc:/modelscenes/jet/Jet.qml"));
    backend.setObjSource(jet);
    // Built separately from the first URL, so equality has to be by value.
    backend.setObjSource(QUrl(QStringLiteral("qrc:/modelscenes/jet/Jet.qml")));
    QCOMPARE(source.count(), 1);
    QCOMPARE(backend.objSource(), jet);

    // Dropping the model is a change the scene must see.
    backend.setObjSource(QUrl());
    QCOMPARE(source.count(), 2);
    QVERIFY(backend.objSource().isEmpty());
}

void TestAttitudeBackend::bodyAxesAreAnnouncedOnEveryPush()
{
    AttitudeBackend backend;
    QSignalSpy axes(&backend, &AttitudeBackend::bodyAxesChanged);

    // Each axis differs from its default and from the other two, so a setter that mixed up or
    // skipped an axis would fail the comparisons below.
    BodyAxesBasis rfu;
    rfu.axisX = {0, 0, 1};
    rfu.axisY = {1, 0, 0};
    rfu.axisZ = {0, 1, 0};
    backend.setBodyAxes(rfu);
    backend.setBodyAxes(rfu);
    QCOMPARE(axes.count(), 2);
    QCOMPARE(backend.bodyAxisX(), rfu.axisX);
    QCOMPARE(backend.bodyAxisY(), rfu.axisY);
    QCOMPARE(backend.bodyAxisZ(), rfu.axisZ);
}

void TestAttitudeBackend::resetCameraOnlyAsksTheScene()
{
    AttitudeBackend backend;
    backend.setAttitude(QQuaternion::fromEulerAngles(5, 6, 7), {5, 6, 7});
    backend.setObjSource(QUrl(QStringLiteral("qrc:/modelscenes/cube/Cube.qml")));
    const QQuaternion q = backend.quaternion();

    // The spies are attached after the pose and model are set, so only what resetCamera emits is
    // counted.
    QSignalSpy reset(&backend, &AttitudeBackend::cameraResetRequested);
    QSignalSpy orientation(&backend, &AttitudeBackend::orientationChanged);
    QSignalSpy home(&backend, &AttitudeBackend::homeReferenceChanged);
    QSignalSpy source(&backend, &AttitudeBackend::objSourceChanged);
    QSignalSpy axes(&backend, &AttitudeBackend::bodyAxesChanged);
    // Called by name through the meta-object, as QML does; this returns false if the method is not
    // invokable.
    QVERIFY(QMetaObject::invokeMethod(&backend, "resetCamera"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(orientation.count() + home.count() + source.count() + axes.count(), 0);
    QCOMPARE(backend.quaternion(), q);
}

void TestAttitudeBackend::propertiesAreReadOnlyForTheScene()
{
    AttitudeBackend backend;
    const QMetaObject* meta = backend.metaObject();
    for (const char* name : {"quaternion", "eulerDeg", "valid", "homeQuaternion", "relativeEulerDeg",
                             "homeReferenceActive", "objSource", "bodyAxisX", "bodyAxisY", "bodyAxisZ"}) {
        // An unknown name gives index -1 and an invalid property, so a renamed property fails at
        // the first check, with its name as the message.
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        QVERIFY2(property.isValid(), name);
        QVERIFY2(!property.isWritable(), name);
        QVERIFY2(property.hasNotifySignal(), name);
    }
    // setProperty also returns false for an undeclared name, after adding a dynamic property, so
    // this result means read-only only because the loop has already found "valid" declared.
    QVERIFY(!backend.setProperty("valid", true));
    QCOMPARE(backend.valid(), false);
}

TAVIK_TEST_MAIN_CORE(TestAttitudeBackend)
#include "tst_attitude_backend.moc"
