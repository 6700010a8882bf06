#include "attitude_backend.h"
#include "attitude_convention.h"
#include "form_threed.h"
#include "obj_fixtures.h"
#include "test_main_widgets.h"
#include "tst_form_threed_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace form_threed_helpers;

// The 3D window's own behaviour: the numbers, the Home reference and its Delta angles, the
// orientation preset and its setting, the redraw timer against show, hide and close, and the
// model choice. The scene is real (it reads the window's backend); what it draws is the other
// suite's concern.
class TestFormThreed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startsWaitingForLiveData();
    void formatsLiveAndHomeValues_data();
    void formatsLiveAndHomeValues();
    void setHomeAtRestAndClearIt();
    void deltaIsSignedRelativeToHome_data();
    void deltaIsSignedRelativeToHome();
    void invalidAttitudeIsIgnored();

    void loadsStoredPreset_data();
    void loadsStoredPreset();
    void userPresetChangeIsStoredAndAnnounced();
    void programPresetChangeIsQuiet();
    void languageChangeKeepsPresetAndReferenceTexts();

    void redrawsWhileShownUntilTheUserCloses();

    void loadFile_data();
    void loadFile();
    void cancelledDialogChangesNothing();
    void defaultModelFromTheWorkingDirectory_data();
    void defaultModelFromTheWorkingDirectory();
    void resetViewAsksTheSceneToResetItsCamera();
};

namespace {

const QString kJetScene = QStringLiteral("qrc:/modelscenes/jet/Jet.qml");
const QString kWaiting = QStringLiteral("Waiting for live attitude data to capture home pose.");
const QString kCapture =
    QStringLiteral("Capture the current live pose as Home to compare mounting bias and installation offsets.");
const QString kCaptured =
    QStringLiteral("Home pose captured. Delta shows the live attitude relative to the stored home reference.");
const QStringList kPlaceholders{QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")};
const QStringList kZeroDelta{QStringLiteral("+0.00"), QStringLiteral("+0.00"), QStringLiteral("+0.00")};

const char* const kPresetKey = "THREED/ROTATION_PRESET";

// The timer's slot, run at once: a test need not wait 25 ms for the window to draw what it holds.
void replot(form_threed& window)
{
    QVERIFY(QMetaObject::invokeMethod(&window, "objectReplot"));
}

QComboBox* presetCombo(const form_threed& window)
{
    return window.findChild<QComboBox*>(QStringLiteral("CBRotationPreset"));
}

QVariant storedPreset()
{
    return QSettings(QStringLiteral("param.ini"), QSettings::IniFormat).value(QLatin1String(kPresetKey));
}

bool sameAxes(const AttitudeBackend& backend, OrientationPreset preset)
{
    const BodyAxesBasis axes = attitude_convention::bodyAxes(preset);
    return backend.bodyAxisX() == axes.axisX && backend.bodyAxisY() == axes.axisY
        && backend.bodyAxisZ() == axes.axisZ;
}

void setHome(form_threed& window, const NormalizedAttitude& pose)
{
    window.setAttitude(pose);
    replot(window);
    QVERIFY(button(window, "BTNSetHome")->isEnabled());
    button(window, "BTNSetHome")->click();
}

// A close from the window system (the title bar), as opposed to the program's close().
void closeAsTheUser(form_threed& window)
{
    QVERIFY(window.windowHandle());
    QCloseEvent event;
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

struct ScriptedPrompts
{
    QStringList answers;      // what the file dialog returns, in turn
    QStringList directories;  // where each dialog opened
    QStringList warnings;     // "title|text" of each box

    form_threed::Prompts prompts()
    {
        form_threed::Prompts result;
        result.openFileName = [this](QWidget*, const QString&, const QString& directory, const QString&) {
            directories << directory;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        result.warning = [this](QWidget*, const QString& title, const QString& text) {
            warnings << title + QLatin1Char('|') + text;
        };
        return result;
    }
};

} // namespace

void TestFormThreed::initTestCase()
{
    QVERIFY(obj_fixtures::write(QStringLiteral("models/box.obj"), obj_fixtures::box()));
    QVERIFY(obj_fixtures::write(QStringLiteral("models/broken.obj"), "v 0 0 0\nf 1 2 3\n"));
    QVERIFY(obj_fixtures::write(QStringLiteral("models/notes.txt"), "not a model\n"));
    QVERIFY(obj_fixtures::write(QStringLiteral("models/garbage.mesh"), "not a mesh either\n"));
    QVERIFY(QFile::copy(QStringLiteral(":/modelscenes/jet/meshes/defaultobject_mesh.mesh"),
                        QStringLiteral("models/jet_copy.mesh")));
}

void TestFormThreed::init()
{
    // Every test starts from a fresh setting; the stored preset belongs to the test that wrote it.
    QFile::remove(QStringLiteral("param.ini"));
}

void TestFormThreed::startsWaitingForLiveData()
{
    form_threed window;
    AttitudeBackend* backend = backendOf(window);
    QVERIFY(backend);

    QCOMPARE(window.windowTitle(), QStringLiteral("3D Viewer"));
    QCOMPARE(liveTexts(window), QStringList(3, QStringLiteral("   0.00")));
    QCOMPARE(homeTexts(window), kPlaceholders);
    QCOMPARE(deltaTexts(window), kPlaceholders);
    QCOMPARE(text(window, "LabelReferenceStatus"), kWaiting);
    QVERIFY(!button(window, "BTNSetHome")->isEnabled());
    QVERIFY(!button(window, "BTNClearHome")->isEnabled());
    QVERIFY(button(window, "BNTLoad")->isEnabled());
    QVERIFY(text(window, "label_4").endsWith(
        QStringLiteral("Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).")));

    // The scene has a pose, its axes and the default model before any data arrives.
    QVERIFY(sceneOf(window));
    QVERIFY(backend->valid());
    QCOMPARE(backend->quaternion(), QQuaternion(1, 0, 0, 0));
    QVERIFY(!backend->homeReferenceActive());
    QVERIFY(sameAxes(*backend, OrientationPreset::RfuEnu312));
    QCOMPARE(backend->objSource().toString(), kJetScene);
    QVERIFY(!replotTimerOf(window)->isActive());
}

void TestFormThreed::formatsLiveAndHomeValues_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("live");
    QTest::addColumn<QString>("home");

    QTest::newRow("zero") << 0.0f << "   0.00" << "0.00";
    QTest::newRow("noise below zero shows no sign") << -0.004f << "   0.00" << "0.00";
    QTest::newRow("noise above zero") << 0.004f << "   0.00" << "0.00";
    // -0.005 in single precision is not below the threshold, which is the same float.
    QTest::newRow("at the threshold") << -0.005f << "  -0.00" << "-0.00";
    QTest::newRow("rounds half up") << 12.345f << "  12.35" << "12.35";
    QTest::newRow("fills the field") << -123.456f << "-123.46" << "-123.46";
    QTest::newRow("half turn") << 180.0f << " 180.00" << "180.00";
}

void TestFormThreed::formatsLiveAndHomeValues()
{
    QFETCH(float, value);
    QFETCH(QString, live);
    QFETCH(QString, home);

    form_threed window;
    setHome(window, attitude(value, value, value));
    QCOMPARE(liveTexts(window), QStringList(3, live));
    QCOMPARE(homeTexts(window), QStringList(3, home));
}

void TestFormThreed::setHomeAtRestAndClearIt()
{
    form_threed window;
    AttitudeBackend* backend = backendOf(window);
    QObject* ghost = sceneObject(window, "homeReferenceNode");
    QVERIFY(ghost);

    const NormalizedAttitude pose = attitude(10, -20, 30);
    window.setAttitude(pose);
    replot(window);
    QVERIFY(button(window, "BTNSetHome")->isEnabled());
    QVERIFY(!button(window, "BTNClearHome")->isEnabled());
    QCOMPARE(text(window, "LabelReferenceStatus"), kCapture);
    QCOMPARE(homeTexts(window), kPlaceholders);

    QSignalSpy homeChanges(backend, &AttitudeBackend::homeReferenceChanged);
    button(window, "BTNSetHome")->click();
    QCOMPARE(homeTexts(window), (QStringList{"10.00", "-20.00", "30.00"}));
    QCOMPARE(deltaTexts(window), kZeroDelta);
    QCOMPARE(text(window, "LabelReferenceStatus"), kCaptured);
    QVERIFY(button(window, "BTNClearHome")->isEnabled());
    QVERIFY(backend->homeReferenceActive());
    QCOMPARE(backend->homeQuaternion(), pose.quaternion.normalized());
    QVERIFY(!homeChanges.isEmpty());
    QVERIFY(ghost->property("visible").toBool());

    button(window, "BTNClearHome")->click();
    QCOMPARE(homeTexts(window), kPlaceholders);
    QCOMPARE(deltaTexts(window), kPlaceholders);
    QCOMPARE(text(window, "LabelReferenceStatus"), kCapture);
    QVERIFY(!button(window, "BTNClearHome")->isEnabled());
    QVERIFY(!backend->homeReferenceActive());
    QCOMPARE(backend->homeQuaternion(), QQuaternion(1, 0, 0, 0));
    QCOMPARE(backend->relativeEulerDeg(), QVector3D(0, 0, 0));
    QVERIFY(!ghost->property("visible").toBool());
    // The live pose is left alone.
    QCOMPARE(liveTexts(window), (QStringList{"  10.00", " -20.00", "  30.00"}));
}

void TestFormThreed::deltaIsSignedRelativeToHome_data()
{
    QTest::addColumn<float>("yawTurn");
    QTest::addColumn<QString>("deltaYaw");

    QTest::newRow("back at home") << 0.0f << "+0.00";
    QTest::newRow("within noise") << 0.004f << "+0.00";
    QTest::newRow("turned left") << 12.34f << "+12.34";
    QTest::newRow("turned right") << -12.34f << "-12.34";
    // Across the +-180 seam the delta is the short way round, not 340 degrees.
    QTest::newRow("across the seam") << -20.0f << "-20.00";
}

void TestFormThreed::deltaIsSignedRelativeToHome()
{
    QFETCH(float, yawTurn);
    QFETCH(QString, deltaYaw);

    // Home at yaw 170 for the seam row, at yaw 10 for the others.
    const float homeYaw = QByteArray(QTest::currentDataTag()) == "across the seam" ? -170.0f : 10.0f;
    form_threed window;
    setHome(window, attitude(0, 0, homeYaw));
    window.setAttitude(attitude(0, 0, homeYaw + yawTurn));
    replot(window);

    QCOMPARE(deltaTexts(window), (QStringList{"+0.00", "+0.00", deltaYaw}));
    // The scene gets the angle itself; only the text rounds it.
    QVERIFY(std::fabs(backendOf(window)->relativeEulerDeg().z() - yawTurn) < 1e-3f);
}

void TestFormThreed::invalidAttitudeIsIgnored()
{
    NormalizedAttitude invalid = attitude(50, 60, 70);
    invalid.valid = false;

    {
        form_threed window;
        window.setAttitude(invalid);
        replot(window);
        QCOMPARE(text(window, "LabelReferenceStatus"), kWaiting);
        QVERIFY(!button(window, "BTNSetHome")->isEnabled());
        QCOMPARE(backendOf(window)->quaternion(), QQuaternion(1, 0, 0, 0));
    }

    form_threed window;
    const NormalizedAttitude pose = attitude(1, 2, 3);
    window.setAttitude(pose);
    window.setAttitude(invalid);
    replot(window);
    QCOMPARE(liveTexts(window), (QStringList{"   1.00", "   2.00", "   3.00"}));
    QCOMPARE(backendOf(window)->quaternion(), pose.quaternion);
    QCOMPARE(backendOf(window)->eulerDeg(), pose.eulerDeg);
}

void TestFormThreed::loadsStoredPreset_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<OrientationPreset>("expected");

    QTest::newRow("missing") << QVariant() << OrientationPreset::RfuEnu312;
    QTest::newRow("0") << QVariant(0) << OrientationPreset::RfuEnu312;
    QTest::newRow("1") << QVariant(1) << OrientationPreset::FluNwuZyx;
    QTest::newRow("2 (no such preset)") << QVariant(2) << OrientationPreset::RfuEnu312;
    QTest::newRow("-1") << QVariant(-1) << OrientationPreset::RfuEnu312;
    QTest::newRow("text") << QVariant(QStringLiteral("FLU")) << OrientationPreset::RfuEnu312;
}

void TestFormThreed::loadsStoredPreset()
{
    QFETCH(QVariant, stored);
    QFETCH(OrientationPreset, expected);

    if (stored.isValid())
        QSettings(QStringLiteral("param.ini"), QSettings::IniFormat).setValue(QLatin1String(kPresetKey), stored);
    form_threed window;
    QCOMPARE(window.orientationPreset(), expected);
    QCOMPARE(presetCombo(window)->count(), 2);
    QCOMPARE(presetCombo(window)->currentIndex(), int(expected));
    QVERIFY(sameAxes(*backendOf(window), expected));
}

void TestFormThreed::userPresetChangeIsStoredAndAnnounced()
{
    form_threed window;
    QSignalSpy announced(&window, &form_threed::orientationPresetChanged);
    setHome(window, attitude(5, 5, 5));

    presetCombo(window)->setCurrentIndex(1);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).value<OrientationPreset>(), OrientationPreset::FluNwuZyx);
    QCOMPARE(storedPreset().toInt(), 1);
    QCOMPARE(window.orientationPreset(), OrientationPreset::FluNwuZyx);
    QVERIFY(sameAxes(*backendOf(window), OrientationPreset::FluNwuZyx));
    QCOMPARE(homeTexts(window), kPlaceholders);
    QVERIFY(!backendOf(window)->homeReferenceActive());
    QVERIFY(text(window, "label_4").endsWith(
        QStringLiteral("Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).")));

    // The main window answers with the same preset: nothing more happens.
    QSignalSpy axesPushed(backendOf(window), &AttitudeBackend::bodyAxesChanged);
    window.setOrientationPreset(OrientationPreset::FluNwuZyx);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(axesPushed.count(), 0);

    presetCombo(window)->setCurrentIndex(0);
    QCOMPARE(announced.count(), 2);
    QCOMPARE(storedPreset().toInt(), 0);

    // The next window starts with the stored choice.
    presetCombo(window)->setCurrentIndex(1);
    form_threed next;
    QCOMPARE(next.orientationPreset(), OrientationPreset::FluNwuZyx);
}

void TestFormThreed::programPresetChangeIsQuiet()
{
    form_threed window;
    QSignalSpy announced(&window, &form_threed::orientationPresetChanged);
    setHome(window, attitude(5, 5, 5));

    window.setOrientationPreset(OrientationPreset::FluNwuZyx);
    QCOMPARE(announced.count(), 0);
    QVERIFY(!storedPreset().isValid());
    QCOMPARE(presetCombo(window)->currentIndex(), 1);
    QVERIFY(sameAxes(*backendOf(window), OrientationPreset::FluNwuZyx));
    QCOMPARE(homeTexts(window), kPlaceholders);
    QVERIFY(!backendOf(window)->homeReferenceActive());

    // The same preset again changes nothing, not even the Home reference.
    setHome(window, attitude(5, 5, 5));
    QSignalSpy axesPushed(backendOf(window), &AttitudeBackend::bodyAxesChanged);
    window.setOrientationPreset(OrientationPreset::FluNwuZyx);
    QCOMPARE(axesPushed.count(), 0);
    QVERIFY(backendOf(window)->homeReferenceActive());
    QCOMPARE(homeTexts(window), (QStringList{"5.00", "5.00", "5.00"}));
    QCOMPARE(announced.count(), 0);
}

void TestFormThreed::languageChangeKeepsPresetAndReferenceTexts()
{
    form_threed window;
    window.setOrientationPreset(OrientationPreset::FluNwuZyx);
    setHome(window, attitude(1, 2, 3));
    QSignalSpy announced(&window, &form_threed::orientationPresetChanged);

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);

    QCOMPARE(window.windowTitle(), QStringLiteral("3D Viewer"));
    QCOMPARE(presetCombo(window)->count(), 2);
    QCOMPARE(presetCombo(window)->currentIndex(), 1);
    QCOMPARE(announced.count(), 0);
    // The form's own texts reset the Home and Delta cells; they come back at once.
    QCOMPARE(homeTexts(window), (QStringList{"1.00", "2.00", "3.00"}));
    QCOMPARE(deltaTexts(window), kZeroDelta);
    QCOMPARE(text(window, "LabelReferenceStatus"), kCaptured);
    QVERIFY(text(window, "label_4").endsWith(
        QStringLiteral("Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).")));
}

void TestFormThreed::redrawsWhileShownUntilTheUserCloses()
{
    form_threed window;
    AttitudeBackend* backend = backendOf(window);
    QTimer* timer = replotTimerOf(window);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 10000));
    QVERIFY(timer->isActive());
    window.setAttitude(attitude(5, 6, 7));
    QTRY_COMPARE_WITH_TIMEOUT(liveTexts(window), (QStringList{"   5.00", "   6.00", "   7.00"}), 5000);

    // Hidden (a disconnect), the scene still gets the stored pose on every tick.
    window.setVisible(false);
    QVERIFY(timer->isActive());
    QSignalSpy ticks(backend, &AttitudeBackend::orientationChanged);
    window.setAttitude(attitude(8, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 5000);
    QCOMPARE(backend->eulerDeg(), QVector3D(8, 0, 0));

    // The program's close leaves the timer running; the user's close stops it.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 10000));
    window.close();
    QVERIFY(!window.isVisible());
    QVERIFY(timer->isActive());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 10000));
    closeAsTheUser(window);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
    QVERIFY(!timer->isActive());
    window.setAttitude(attitude(9, 0, 0));
    QCoreApplication::processEvents();
    QCOMPARE(backend->eulerDeg(), QVector3D(8, 0, 0));

    window.show();
    QVERIFY(timer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(backend->eulerDeg(), QVector3D(9, 0, 0), 5000);
}

void TestFormThreed::loadFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("source");  // the scene's source after a load, empty when refused
    QTest::addColumn<QString>("reason");  // the start of the box's text when refused

    const auto file = [](const char* name) { return QDir::current().absoluteFilePath(QLatin1String(name)); };
    const auto url = [&](const char* name) { return QUrl::fromLocalFile(file(name)).toString(); };

    QTest::newRow("user OBJ") << file("models/box.obj") << url("models/box.obj") << QString();
    QTest::newRow("user mesh") << file("models/jet_copy.mesh") << url("models/jet_copy.mesh") << QString();
    QTest::newRow("missing sample uses the built-in scene")
        << file("models/cube.obj") << "qrc:/modelscenes/cube/Cube.qml" << QString();
    QTest::newRow("OBJ without a usable face") << file("models/broken.obj") << QString()
                                               << "The selected OBJ file";
    QTest::newRow("missing OBJ") << file("models/missing.obj") << QString()
                                 << "The selected OBJ file could not be found.";
    QTest::newRow("mesh that is none") << file("models/garbage.mesh") << QString()
                                       << "The selected mesh file could not be read.";
    QTest::newRow("unsupported suffix") << file("models/notes.txt") << QString() << "Unsupported 3D asset.";
}

void TestFormThreed::loadFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, source);
    QFETCH(QString, reason);

    form_threed window;
    ScriptedPrompts scripted;
    window.setPrompts(scripted.prompts());
    AttitudeBackend* backend = backendOf(window);
    const QString firstDirectory = [&] {
        scripted.answers = QStringList{QString()};
        button(window, "BNTLoad")->click();
        return scripted.directories.value(0);
    }();

    scripted.answers = QStringList{chosen};
    button(window, "BNTLoad")->click();
    scripted.answers = QStringList{QString()};
    button(window, "BNTLoad")->click();
    QCOMPARE(scripted.directories.size(), 3);
    const QString nextDirectory = scripted.directories.at(2);

    if (reason.isEmpty()) {
        QCOMPARE(scripted.warnings, QStringList());
        QCOMPARE(backend->objSource().toString(), source);
        QCOMPARE(nextDirectory, QFileInfo(chosen).absolutePath());
    } else {
        QCOMPARE(scripted.warnings.size(), 1);
        QVERIFY2(scripted.warnings.at(0).startsWith(QStringLiteral("3D Viewer|") + reason),
                 qPrintable(scripted.warnings.at(0)));
        // The jet stays on screen and the dialog opens where it did before.
        QCOMPARE(backend->objSource().toString(), kJetScene);
        QCOMPARE(nextDirectory, firstDirectory);
    }
}

void TestFormThreed::cancelledDialogChangesNothing()
{
    form_threed window;
    ScriptedPrompts scripted;
    window.setPrompts(scripted.prompts());
    QSignalSpy sourceChanges(backendOf(window), &AttitudeBackend::objSourceChanged);

    button(window, "BNTLoad")->click();
    QCOMPARE(scripted.directories.size(), 1);
    QCOMPARE(sourceChanges.count(), 0);
    QCOMPARE(scripted.warnings, QStringList());
    QCOMPARE(backendOf(window)->objSource().toString(), kJetScene);
}

void TestFormThreed::defaultModelFromTheWorkingDirectory_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");

    QTest::newRow("a jet.obj of the user's own") << obj_fixtures::box() << true;
    QTest::newRow("an unreadable one") << QByteArray("v 0 0 0\nf 1 2 3\n") << false;
}

void TestFormThreed::defaultModelFromTheWorkingDirectory()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);

    // Not a sample-directory copy, so it is the user's file rather than the built-in jet.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("jet.obj"));
    QVERIFY(obj_fixtures::write(path, content));
    const auto removeFile = qScopeGuard([&] { QFile::remove(path); });
    if (!loads)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load default 3D asset: \".+\"$")));

    form_threed window;
    QCOMPARE(backendOf(window)->objSource(), loads ? QUrl::fromLocalFile(path) : QUrl());
    // The window works on without a model.
    setHome(window, attitude(1, 1, 1));
    QCOMPARE(text(window, "LabelReferenceStatus"), kCaptured);
}

void TestFormThreed::resetViewAsksTheSceneToResetItsCamera()
{
    form_threed window;
    QSignalSpy resets(backendOf(window), &AttitudeBackend::cameraResetRequested);
    button(window, "BTNPosReset")->click();
    QCOMPARE(resets.count(), 1);
}

TAVIK_TEST_MAIN_WIDGETS(TestFormThreed)
#include "tst_form_threed.moc"
