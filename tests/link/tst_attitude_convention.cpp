// Device attitude to display attitude for both orientation presets, in single precision.

#include "attitude_convention.h"
#include "test_main.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The reference values are given to six decimals and computed in single precision.
constexpr float kQuatTolerance = 2e-5f;
// In degrees, and of about the same size as the quaternion tolerance: a component distance of 2e-5
// between unit quaternions is a rotation of about 4e-5 rad, or 0.0023 degrees.
constexpr float kAngleToleranceDeg = 2e-3f;

// The axis need not be of unit length, since fromAxisAndAngle normalises it.
QQuaternion axisAngle(float x, float y, float z, float deg)
{
    return QQuaternion::fromAxisAndAngle(QVector3D(x, y, z), deg);
}

// Scalar first, the order of the QQuaternion constructor, so a printed failure can be held against
// the expected value in the table.
QString text(const QQuaternion& q)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(q.scalar()).arg(q.x()).arg(q.y()).arg(q.z());
}

QString text(const QVector3D& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

// q and -q are the same rotation.
bool sameRotation(const QQuaternion& a, const QQuaternion& b)
{
    // The arguments are not normalised here, so a result of the wrong length fails as well as one
    // of the wrong direction. A NaN component makes both comparisons false and fails too.
    return (a - b).length() < kQuatTolerance || (a + b).length() < kQuatTolerance;
}

// Angles a hair either side of the +-180 seam are the same angle.
float angleGap(float a, float b)
{
    // For 179.999 and -179.999 the difference is 359.998, and the shorter way round gives 0.002.
    // The fmod removes whole turns first, so 725 and 5 have no gap. NaN passes through and fails
    // the caller's tolerance test.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Compares angle by angle, not as rotations: two triples that describe the same rotation in
// different ways are unequal here.
bool sameAngles(const QVector3D& a, const QVector3D& b, float tolerance = kAngleToleranceDeg)
{
    return angleGap(a.x(), b.x()) < tolerance && angleGap(a.y(), b.y()) < tolerance
        && angleGap(a.z(), b.z()) < tolerance;
}

// Exact comparison is suitable because the expected axes consist of 0, 1 and -1 and involve no
// rounding.
bool sameAxes(const BodyAxesBasis& a, const BodyAxesBasis& b)
{
    return a.axisX == b.axisX && a.axisY == b.axisY && a.axisZ == b.axisZ;
}

BodyAxesBasis basis(QVector3D x, QVector3D y, QVector3D z)
{
    BodyAxesBasis b;
    b.axisX = x;
    b.axisY = y;
    b.axisZ = z;
    return b;
}

// A null pointer leaves the matching fields at the NodeSnapshot defaults. The quaternion flag is a
// separate argument so that a row can announce a useless quaternion or carry a good one
// unannounced; the Euler flag simply follows from eul being given.
NodeSnapshot nodeWith(const QQuaternion* q, const QVector3D* eul, bool hasQuaternion)
{
    NodeSnapshot n;
    if (q) {
        // The node stores the scalar part first, then x, y and z.
        n.quat[0] = q->scalar(), n.quat[1] = q->x(), n.quat[2] = q->y(), n.quat[3] = q->z();
    }
    n.hasQuaternion = hasQuaternion;
    if (eul) {
        n.eul[0] = eul->x(), n.eul[1] = eul->y(), n.eul[2] = eul->z();
        n.hasEuler = true;
    }
    return n;
}

} // namespace

// Builds up from the axis tables and the angle conversion, through reading display angles back
// from a quaternion, to normalizeAttitude, which chooses between a node's quaternion and its
// angles. Qt Test calls each slot ending in _data first and then runs the slot of the same name
// once per row.
class TestAttitudeConvention : public QObject
{
    Q_OBJECT

private slots:
    void presetAxes_data();
    void presetAxes();
    void toDisplayAttitude_data();
    void toDisplayAttitude();
    void displayEulerInvertsTheRfuProduct();
    void halfTurnReadsPlus180();
    void relativeDisplayEuler();
    void normalizeAttitude_data();
    void normalizeAttitude();
};

void TestAttitudeConvention::presetAxes_data()
{
    QTest::addColumn<OrientationPreset>("preset");
    QTest::addColumn<BodyAxesBasis>("expected");
    // The three vectors are the scene directions of the device's X, Y and Z axes. RFU sends X to
    // scene Z, Y to scene X and Z to scene Y; the rotations expected in normalizeAttitude_data
    // follow from this table.
    QTest::newRow("RfuEnu312") << OrientationPreset::RfuEnu312 << basis({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    // Device Y points along negative scene Z, which keeps the basis right-handed: (1, 0, 0) x (0,
    // 0, -1) = (0, 1, 0), the direction of device Z.
    QTest::newRow("FluNwuZyx") << OrientationPreset::FluNwuZyx << basis({1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    QTest::newRow("Unknown") << OrientationPreset::Unknown << basis({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    // A number that matches none of the presets gets the same identity basis as Unknown.
    QTest::newRow("out of range") << OrientationPreset(9) << basis({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

void TestAttitudeConvention::presetAxes()
{
    QFETCH(OrientationPreset, preset);
    QFETCH(BodyAxesBasis, expected);
    QVERIFY(sameAxes(attitude_convention::bodyAxes(preset), expected));
    // The axes depend on the preset alone: the angles passed here must not change them, and the
    // next check wants them filled in even for a default-constructed node.
    QVERIFY(sameAxes(attitude_convention::toDisplayAttitude(10, 20, 30, preset).axes, expected));
    QVERIFY(sameAxes(attitude_convention::normalizeAttitude(NodeSnapshot(), preset).axes, expected));
}

void TestAttitudeConvention::toDisplayAttitude_data()
{
    QTest::addColumn<QVector3D>("rollPitchYaw");
    QTest::addColumn<OrientationPreset>("preset");
    QTest::addColumn<QQuaternion>("expected");
    QTest::addColumn<QVector3D>("displayEuler");

    const auto rfu = OrientationPreset::RfuEnu312;
    const auto flu = OrientationPreset::FluNwuZyx;
    // A half angle of 45 degrees gives 0.707107 for both cosine and sine, and yaw turns about
    // scene Y, the third component.
    QTest::newRow("yaw 90, RFU") << QVector3D(0, 0, 90) << rfu << QQuaternion(0.707107f, 0, 0.707107f, 0)
                                 << QVector3D(0, 0, 90);
    QTest::newRow("yaw 90, FLU") << QVector3D(0, 0, 90) << flu << QQuaternion(0.707107f, 0, -0.707107f, 0)
                                 << QVector3D(0, 0, -90);
    // This is Qy(30) Qz(20) Qx(10). The scalar part, for example, is 0.951251 * 0.996195 -
    // 0.044943 * 0.087156 = 0.943714 within rounding.
    QTest::newRow("10 20 30, RFU") << QVector3D(10, 20, 30) << rfu
                                   << QQuaternion(0.943714f, 0.127679f, 0.268536f, 0.144878f) << QVector3D(10, 20, 30);
    // FLU negates pitch and yaw, giving Qy(-30) Qz(-20) Qx(10): the x component stays and the y
    // and z components change sign against the row above.
    QTest::newRow("10 20 30, FLU") << QVector3D(10, 20, 30) << flu
                                   << QQuaternion(0.943714f, 0.127679f, -0.268536f, -0.144878f)
                                   << QVector3D(10, -20, -30);
    // Without a known convention the angles cannot be placed in the scene, so the expected
    // attitude is identity whatever they are.
    QTest::newRow("Unknown ignores the angles") << QVector3D(10, 20, 30) << OrientationPreset::Unknown
                                                << QQuaternion(1, 0, 0, 0) << QVector3D(0, 0, 0);
    QTest::newRow("out of range ignores the angles") << QVector3D(-45, 5, 170) << OrientationPreset(4)
                                                     << QQuaternion(1, 0, 0, 0) << QVector3D(0, 0, 0);
}

void TestAttitudeConvention::toDisplayAttitude()
{
    QFETCH(QVector3D, rollPitchYaw);
    QFETCH(OrientationPreset, preset);
    QFETCH(QQuaternion, expected);
    QFETCH(QVector3D, displayEuler);

    const DisplayAttitude a = attitude_convention::toDisplayAttitude(rollPitchYaw.x(), rollPitchYaw.y(), rollPitchYaw.z(),
                                                                     preset);
    QVERIFY2(sameRotation(a.quaternion, expected), qPrintable(text(a.quaternion)));
    // The two entry points must agree in sign as well, so this comparison does not go through
    // sameRotation.
    QCOMPARE(attitude_convention::toDisplayQuaternion(rollPitchYaw.x(), rollPitchYaw.y(), rollPitchYaw.z(), preset),
             a.quaternion);
    // Reads the angles back from the computed quaternion, not from the table, so the two
    // conversions are tested as a chain.
    const QVector3D e = attitude_convention::displayEulerFromQuaternion(a.quaternion);
    QVERIFY2(sameAngles(e, displayEuler), qPrintable(text(e)));
}

// For q = Qy(c) Qz(b) Qx(a) with b inside (-90, 90) and a, c in (-180, 180] the display angles
// are (a, b, c): over a grid that includes both ends of the range and angles near the poles.
void TestAttitudeConvention::displayEulerInvertsTheRfuProduct()
{
    // The grid makes 8 * 7 * 8 = 448 combinations. -180 is left out of rolls and yaws because the
    // range is open at that end.
    const float rolls[] = {-179.5f, -120.0f, -30.0f, 0.0f, 0.25f, 45.0f, 135.0f, 180.0f};
    const float pitches[] = {-85.0f, -60.0f, -10.0f, 0.0f, 15.0f, 60.0f, 85.0f};
    const float yaws[] = {-179.0f, -90.0f, -1.0f, 0.0f, 33.3f, 90.0f, 179.5f, 180.0f};
    for (float a : rolls) {
        for (float b : pitches) {
            for (float c : yaws) {
                // The rightmost factor acts first: roll about X, then pitch about Z, then yaw
                // about Y. Another order would give other angles as soon as two of them are
                // non-zero.
                const QQuaternion q = axisAngle(0, 1, 0, c) * axisAngle(0, 0, 1, b) * axisAngle(1, 0, 0, a);
                const QVector3D e = attitude_convention::displayEulerFromQuaternion(q);
                // Near the poles single precision loses a little more on roll and yaw.
                const float tolerance = std::fabs(b) > 80.0f ? 2e-2f : kAngleToleranceDeg;
                QVERIFY2(sameAngles(e, QVector3D(a, b, c), tolerance),
                         qPrintable(QStringLiteral("%1 %2 %3 gave %4").arg(a).arg(b).arg(c).arg(text(e))));
                // sameAngles takes -180 for 180, so the open end of the range needs its own check:
                // a roll of 180 read back as -180 passes the line above and fails here.
                QVERIFY2(e.x() > -180.0f && e.z() > -180.0f, qPrintable(text(e)));
            }
        }
    }
    // Scale does not matter: the quaternion is normalised first.
    const QQuaternion q = axisAngle(0, 1, 0, 30) * axisAngle(0, 0, 1, 20) * axisAngle(1, 0, 0, 10);
    QVERIFY(sameAngles(attitude_convention::displayEulerFromQuaternion(q * 3.0f), QVector3D(10, 20, 30)));
}

void TestAttitudeConvention::halfTurnReadsPlus180()
{
    // Compared without the seam allowance: -180 must not come out.
    for (float deg : {180.0f, -180.0f, 540.0f}) {
        // The three inputs are one rotation, but 180 gives a y component of +1 while -180 and 540
        // give -1, so both signs of the quaternion are tried. An answer of -180 would be 360 away
        // from the wanted value; sameAngles then confirms that the other two angles are zero.
        const QVector3D yaw = attitude_convention::displayEulerFromQuaternion(axisAngle(0, 1, 0, deg));
        QVERIFY2(std::fabs(yaw.z() - 180.0f) < kAngleToleranceDeg && sameAngles(yaw, QVector3D(0, 0, 180)),
                 qPrintable(text(yaw)));
        const QVector3D roll = attitude_convention::displayEulerFromQuaternion(axisAngle(1, 0, 0, deg));
        QVERIFY2(std::fabs(roll.x() - 180.0f) < kAngleToleranceDeg && sameAngles(roll, QVector3D(180, 0, 0)),
                 qPrintable(text(roll)));
    }
}

void TestAttitudeConvention::relativeDisplayEuler()
{
    // The result is the first attitude seen from the second, 30 - 10 = 20; swapped arguments would
    // give -20.
    const QVector3D d = attitude_convention::relativeDisplayEuler(axisAngle(0, 1, 0, 30), axisAngle(0, 1, 0, 10));
    QVERIFY2(sameAngles(d, QVector3D(0, 0, 20)), qPrintable(text(d)));

    // A rotation about a slanted axis, with all components in play, must still cancel against
    // itself.
    const QQuaternion q = axisAngle(0.3f, -0.5f, 0.8f, 123.0f);
    QVERIFY(sameAngles(attitude_convention::relativeDisplayEuler(q, q), QVector3D(0, 0, 0)));
    // Neither argument needs to be of unit length.
    const QVector3D scaled = attitude_convention::relativeDisplayEuler(axisAngle(0, 1, 0, 30) * 4.0f,
                                                                       axisAngle(0, 1, 0, 10) * 0.5f);
    QVERIFY2(sameAngles(scaled, QVector3D(0, 0, 20)), qPrintable(text(scaled)));
}

// The quaternion and euler columns hold the expected display attitude, while usedQuaternion tells
// which source it must have come from. Where valid is false the expected result is identity with
// zero angles.
void TestAttitudeConvention::normalizeAttitude_data()
{
    QTest::addColumn<NodeSnapshot>("node");
    QTest::addColumn<OrientationPreset>("preset");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("usedQuaternion");
    QTest::addColumn<QQuaternion>("quaternion");
    QTest::addColumn<QVector3D>("euler");

    const auto rfu = OrientationPreset::RfuEnu312;
    const auto flu = OrientationPreset::FluNwuZyx;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A default-constructed QQuaternion is (1, 0, 0, 0), which serves both as an input and as the
    // expected value of unusable nodes.
    const QQuaternion identity;

    const QQuaternion aboutZ90 = axisAngle(0, 0, 1, 90);
    const QQuaternion aboutX30 = axisAngle(1, 0, 0, 30);
    const QQuaternion aboutY30 = axisAngle(0, 1, 0, 30);
    // Both presets send device Z to scene Y, so one expected value serves the quarter turn about
    // device Z under either.
    const QQuaternion sceneY90(0.707107f, 0, 0.707107f, 0);

    // --- the quaternion path: device rotations seen in the scene
    QTest::newRow("90 about device Z, RFU") << nodeWith(&aboutZ90, nullptr, true) << rfu << true << true << sceneY90
                                            << QVector3D(0, 0, 90);
    QTest::newRow("90 about device Z, FLU") << nodeWith(&aboutZ90, nullptr, true) << flu << true << true << sceneY90
                                            << QVector3D(0, 0, 90);
    // Under RFU device X lies along scene Z, the pitch axis of the display angles, so a turn about
    // it reads as pitch 30.
    QTest::newRow("30 about device X, RFU") << nodeWith(&aboutX30, nullptr, true) << rfu << true << true
                                            << axisAngle(0, 0, 1, 30) << QVector3D(0, 30, 0);
    QTest::newRow("30 about device X, FLU") << nodeWith(&aboutX30, nullptr, true) << flu << true << true
                                            << axisAngle(1, 0, 0, 30) << QVector3D(30, 0, 0);
    QTest::newRow("30 about device Y, RFU") << nodeWith(&aboutY30, nullptr, true) << rfu << true << true
                                            << axisAngle(1, 0, 0, 30) << QVector3D(30, 0, 0);
    // Under FLU device Y lies along negative scene Z, so +30 about it is -30 about scene Z and
    // reads as pitch -30.
    QTest::newRow("30 about device Y, FLU") << nodeWith(&aboutY30, nullptr, true) << flu << true << true
                                            << axisAngle(0, 0, 1, -30) << QVector3D(0, -30, 0);
    // Unknown does not discard a quaternion: with the identity basis the device rotation goes
    // through as it is.
    QTest::newRow("30 about device X, Unknown: identity basis")
        << nodeWith(&aboutX30, nullptr, true) << OrientationPreset::Unknown << true << true << aboutX30
        << QVector3D(30, 0, 0);
    // No turn remains no turn in every basis. The preset number in the row name keeps the three
    // rows apart.
    for (auto preset : {rfu, flu, OrientationPreset::Unknown}) {
        QTest::addRow("identity, preset %d", int(preset)) << nodeWith(&identity, nullptr, true) << preset << true
                                                          << true << identity << QVector3D(0, 0, 0);
    }
    {
        // nodeWith copies the components into the node, so this local may go out of scope before
        // the rows are used.
        const QQuaternion long4 = aboutZ90 * 4.0f;
        QTest::newRow("a quaternion of length 4") << nodeWith(&long4, nullptr, true) << rfu << true << true << sceneY90
                                                  << QVector3D(0, 0, 90);
        // These angles describe a different attitude from the quaternion, so the expected values
        // show which of the two was taken.
        const QVector3D eul(10, 20, 30);
        QTest::newRow("the quaternion wins over the angles") << nodeWith(&aboutZ90, &eul, true) << flu << true << true
                                                             << sceneY90 << QVector3D(0, 0, 90);
    }

    // --- the Euler path
    {
        const QVector3D eul(10, 20, 30);
        // Zero length gives no direction to normalise. The flag alone must therefore not select
        // the quaternion path, and the result has to equal the FLU row for 10 20 30 in
        // toDisplayAttitude_data.
        const QQuaternion zero(0, 0, 0, 0);
        QTest::newRow("announced quaternion of zeros falls back to the angles")
            << nodeWith(&zero, &eul, true) << flu << true << false
            << QQuaternion(0.943714f, 0.127679f, -0.268536f, -0.144878f) << QVector3D(10, -20, -30);
        QTest::newRow("angles, RFU") << nodeWith(nullptr, &eul, false) << rfu << true << false
                                     << QQuaternion(0.943714f, 0.127679f, 0.268536f, 0.144878f)
                                     << QVector3D(10, 20, 30);
        // The reverse case: the quaternion is good, but without its flag its contents do not
        // count.
        QTest::newRow("a quaternion without its flag is not used") << nodeWith(&aboutZ90, &eul, false) << rfu << true
                                                                   << false
                                                                   << QQuaternion(0.943714f, 0.127679f, 0.268536f,
                                                                                  0.144878f)
                                                                   << QVector3D(10, 20, 30);
        // Here the reported angles do not describe the reported quaternion: the quaternion is
        // identity while 10, 20 and 30 pass through unchanged. Deriving them from the quaternion
        // would give zeros.
        QTest::newRow("angles, Unknown: identity, angles as sent") << nodeWith(nullptr, &eul, false)
                                                                   << OrientationPreset::Unknown << true << false
                                                                   << identity << QVector3D(10, 20, 30);
    }

    // --- nothing usable
    QTest::newRow("neither flag") << nodeWith(&aboutZ90, nullptr, false) << flu << false << false << identity
                                  << QVector3D(0, 0, 0);
    {
        // The length is 0.0005 * sqrt(2), about 0.0007: not zero, yet too short to be accepted,
        // and there are no angles to fall back on.
        const QQuaternion tiny(0.0005f, 0, 0, 0.0005f);
        QTest::newRow("quaternion below the length threshold") << nodeWith(&tiny, nullptr, true) << rfu << false
                                                               << false << identity << QVector3D(0, 0, 0);
    }
    {
        // Non-finite values come through the decoder unchanged; they must not become an attitude.
        const QQuaternion nanQ(1, nan, 0, 0);
        const QQuaternion infQ(inf, 0, 0, 0);
        const QVector3D eul(10, 20, 30);
        const QVector3D nanEul(10, nan, 30);
        // One NaN component rules out the whole quaternion, and the finite angles take over as
        // they do for a zero quaternion.
        QTest::newRow("NaN quaternion falls back to the angles") << nodeWith(&nanQ, &eul, true) << rfu << true << false
                                                                 << QQuaternion(0.943714f, 0.127679f, 0.268536f,
                                                                                0.144878f)
                                                                 << QVector3D(10, 20, 30);
        QTest::newRow("infinite quaternion, no angles") << nodeWith(&infQ, nullptr, true) << rfu << false << false
                                                        << identity << QVector3D(0, 0, 0);
        // A single NaN angle makes the node invalid; the finite 10 and 30 beside it must not show
        // up in the result.
        QTest::newRow("NaN angle") << nodeWith(nullptr, &nanEul, false) << flu << false << false << identity
                                   << QVector3D(0, 0, 0);
    }
}

void TestAttitudeConvention::normalizeAttitude()
{
    QFETCH(NodeSnapshot, node);
    QFETCH(OrientationPreset, preset);
    QFETCH(bool, valid);
    QFETCH(bool, usedQuaternion);
    QFETCH(QQuaternion, quaternion);
    QFETCH(QVector3D, euler);

    const NormalizedAttitude a = attitude_convention::normalizeAttitude(node, preset);
    QCOMPARE(a.valid, valid);
    QCOMPARE(a.usedQuaternion, usedQuaternion);
    // Checked for invalid rows too, so a caller that ignores the valid flag still receives
    // identity and zero angles, not leftovers of the input.
    QVERIFY2(sameRotation(a.quaternion, quaternion), qPrintable(text(a.quaternion)));
    QVERIFY2(sameAngles(a.eulerDeg, euler), qPrintable(text(a.eulerDeg)));
    // The axes describe the preset and not the node, so they must be right even when no attitude
    // could be formed.
    QVERIFY(sameAxes(a.axes, attitude_convention::bodyAxes(preset)));
    // A tighter bound on length than sameRotation gives, 1e-5 against 2e-5; the row with a
    // quaternion of length 4 passes only if the result was normalised.
    if (valid)
        QVERIFY(std::fabs(a.quaternion.length() - 1.0f) < 1e-5f);
}

// The test class is declared in this source file, so the moc output is included below to supply
// the meta-object code that Q_OBJECT needs.
TAVIK_TEST_MAIN_CORE(TestAttitudeConvention)
#include "tst_attitude_convention.moc"
