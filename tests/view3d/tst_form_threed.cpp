/*
 * Drives a real 3D window through its child widgets, its timer slot and its scene backend, then
 * compares label texts, backend properties and emitted signals with expected values. A pose given
 * to the window is only stored; a replot, by timer or by direct call, carries it to the labels and
 * the backend, so tests replot before they look. File dialogs and message boxes are replaced by
 * scripted answers, and OBJ reads finish through the event loop, so tests wait for the status
 * label to hide. Tests share the working directory, with its model fixtures and param.ini, so
 * files written there can affect later tests.
 */
#include "attitude_backend.h"
#include "attitude_convention.h"
#include "form_threed.h"
#include "obj_fixtures.h"
#include "test_main_widgets.h"
#include "tst_form_threed_helpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace form_threed_helpers;

// The 3D window's own behaviour: the numbers, the Home reference and its Delta angles, the
// orientation preset and its setting, the redraw timer against show, hide and close, and the
// model choice. The scene is real (it reads the window's backend); what it draws is the other
// suite's concern.
class TestFormThreed : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before everything else, and init before each test function
    // and again before each data row.
    void initTestCase();
    void init();

    void startsWaitingForLiveData();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it, and runs the
    // latter once per row. Renaming one without the other leaves the test without its data.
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
    void presetListShowsItsHighlightedRow();

    void redrawsWhileShownUntilTheUserCloses();

    void loadFile_data();
    void loadFile();
    void objFileIsReadWhileTheWindowWorksOn();
    void aNewerChoiceDropsTheRead();
    void closingOrDeletingTheWindowDuringAReadIsSafe();
    void refusalsAreInTheInterfaceLanguage_data();
    void refusalsAreInTheInterfaceLanguage();
    void cancelledDialogChangesNothing();
    void defaultModelFromTheWorkingDirectory_data();
    void defaultModelFromTheWorkingDirectory();
    void resetViewAsksTheSceneToResetItsCamera();
};

namespace {

const QString kJetScene = QStringLiteral("qrc:/modelscenes/jet/Jet.qml");
// These three texts follow the states of the reference: no live data yet, live data without a
// Home, and a Home captured. They are compared word for word with the untranslated interface, so a
// change of wording in the window has to be made here too.
const QString kWaiting = QStringLiteral("Waiting for live attitude data to capture home pose.");
const QString kCapture =
    QStringLiteral("Capture the current live pose as Home to compare mounting bias and installation offsets.");
const QString kCaptured =
    QStringLiteral("Home pose captured. Delta shows the live attitude relative to the stored home reference.");
const QStringList kPlaceholders{QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")};
// A captured Home with no deviation reads "+0.00", sign included, which keeps it distinct from the
// "--" shown when there is no Home at all.
const QStringList kZeroDelta{QStringLiteral("+0.00"), QStringLiteral("+0.00"), QStringLiteral("+0.00")};

const char* const kPresetKey = "THREED/ROTATION_PRESET";

// The timer's slot, run at once: a test need not wait 25 ms for the window to draw what it holds.
void replot(form_threed& window)
{
    // The slot is looked up by name at run time, so renaming it compiles but fails here. Within
    // one thread the call is direct and has finished on return. A failing QVERIFY in a helper
    // leaves only the helper; the calling test carries on to its next line.
    QVERIFY(QMetaObject::invokeMethod(&window, "objectReplot"));
}

QComboBox* presetCombo(const form_threed& window)
{
    // Found by object name, so the name in the form must stay the same; findChild returns null
    // when nothing matches, and callers use the result unchecked.
    return window.findChild<QComboBox*>(QStringLiteral("CBRotationPreset"));
}

QLabel* modelStatus(const form_threed& window)
{
    return window.findChild<QLabel*>(QStringLiteral("LabelModelStatus"));
}

// Until the window has settled the model file it is reading (the model shown or a box).
bool waitForTheRead(const form_threed& window)
{
    // isHidden rather than isVisible, because most tests never show the window: a child of an
    // unshown window is not visible, yet it counts as hidden only when it was hidden explicitly.
    // If no read is under way this returns true at once. Otherwise it runs the event loop for up
    // to 20 seconds, which is also what lets the result arrive.
    return QTest::qWaitFor([&] { return modelStatus(window)->isHidden(); }, 20000);
}

// Every read under way has ended and whatever it reported has been delivered.
void finishAllReads()
{
    // The order matters: first block until the workers of the global pool are done, so that their
    // reports are already queued, then deliver the queue. Handling events first could miss a
    // report posted a moment later. The last call picks up events posted during that delivery.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

QVariant storedPreset()
{
    // Opens the file anew for each call and returns an invalid QVariant when the key is absent.
    // Tests can thereby tell "never stored" from a stored 0, which toInt alone would not show.
    return QSettings(QStringLiteral("param.ini"), QSettings::IniFormat).value(QLatin1String(kPresetKey));
}

bool sameAxes(const AttitudeBackend& backend, OrientationPreset preset)
{
    // The axes are compared exactly, without a tolerance, so the backend has to hold the very
    // values that bodyAxes gives for the preset.
    const BodyAxesBasis axes = attitude_convention::bodyAxes(preset);
    return backend.bodyAxisX() == axes.axisX && backend.bodyAxisY() == axes.axisY
        && backend.bodyAxisZ() == axes.axisZ;
}

// Sets Home the way a user would. The replot is needed because setAttitude alone does not enable
// the button, and click() on a disabled button does nothing.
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
    // The native window exists only once the widget has been shown, so callers show it first.
    // Sending the event to the QWindow instead of the widget makes Qt pass it on as a spontaneous
    // close, which is how the form can tell the user's close from a call to close().
    QVERIFY(window.windowHandle());
    QCloseEvent event;
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

// Stands in for the modal dialogs, which would otherwise block the test. The callbacks capture
// this object's address, so it must neither move nor go away while the window can still call them.
struct ScriptedPrompts
{
    QStringList answers;      // what the file dialog returns, in turn
    QStringList directories;  // where each dialog opened
    QStringList warnings;     // "title|text" of each box

    form_threed::Prompts prompts()
    {
        form_threed::Prompts result;
        result.openFileName = [this](QWidget*, const QString&, const QString& directory, const QString&) {
            // The directory is noted before the answer is given, so a cancelled dialog counts too.
            // With no answers left the result is an empty string, which is the same as the user
            // cancelling; a test that sets no answers therefore cancels every time.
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
    // One vertex and a face that asks for vertices 1, 2 and 3: the file parses as OBJ lines but
    // has no face that can be used.
    QVERIFY(obj_fixtures::write(QStringLiteral("models/broken.obj"), "v 0 0 0\nf 1 2 3\n"));
    QVERIFY(obj_fixtures::write(QStringLiteral("models/notes.txt"), "not a model\n"));
    QVERIFY(obj_fixtures::write(QStringLiteral("models/garbage.mesh"), "not a mesh either\n"));
    QVERIFY(obj_fixtures::write(QStringLiteral("models/nan.obj"), "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    // One position more than the stage draws in a redraw period.
    QByteArray huge;
    // Each vertex line is 8 bytes including its line break, and 16 more bytes leave room for the
    // face line, so the array does not grow during the loop.
    huge.reserve(int(form_threed::kMaxDrawnVertices + 1) * 8 + 16);
    // The bound is inclusive: with a limit of 3 the loop would run for 0, 1, 2 and 3 and write
    // four lines, one over the limit. Using < would produce a file that is still accepted.
    for (quint64 i = 0; i <= form_threed::kMaxDrawnVertices; ++i)
        huge += "v 0 0 0\n";
    QVERIFY(obj_fixtures::write(QStringLiteral("models/huge.obj"), huge + "f 1 2 3\n"));
    // QFile::copy refuses to overwrite, so this fails if the working directory still holds a
    // jet_copy.mesh from an earlier run.
    QVERIFY(QFile::copy(QStringLiteral(":/modelscenes/jet/meshes/defaultobject_mesh.mesh"),
                        QStringLiteral("models/jet_copy.mesh")));
}

void TestFormThreed::init()
{
    // Every test starts from a fresh setting; the stored preset belongs to the test that wrote it.
    QFile::remove(QStringLiteral("param.ini"));
}

// The window is neither shown nor given a pose, so everything checked here is what construction
// alone leaves behind.
void TestFormThreed::startsWaitingForLiveData()
{
    form_threed window;
    AttitudeBackend* backend = backendOf(window);
    QVERIFY(backend);

    QCOMPARE(window.windowTitle(), QStringLiteral("3D Viewer"));
    // The live cells start as padded zeros while Home and Delta start as placeholders; only the
    // reference status tells that no data has arrived.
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
    // Holds only while the working directory has no jet.obj, since such a file would be taken as
    // the default model and the source would still be empty at this point. That is why
    // defaultModelFromTheWorkingDirectory has to delete its file.
    QCOMPARE(backend->objSource().toString(), kJetScene);
    QVERIFY(!replotTimerOf(window)->isActive());
}

// The live texts are padded to seven characters, so the numbers do not shift as they change:
// "-123.46" fills the field and "   0.00" has three leading spaces. The Home texts carry no
// padding.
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
    // The float nearest to 12.345 lies slightly above it, so two decimals give 12.35.
    QTest::newRow("rounds half up") << 12.345f << "  12.35" << "12.35";
    QTest::newRow("fills the field") << -123.456f << "-123.46" << "-123.46";
    QTest::newRow("half turn") << 180.0f << " 180.00" << "180.00";
}

// One value serves for all three angles. The texts have to come from the Euler angles as given:
// recomputed from a quaternion, a set such as three times -123.456 would come back different,
// because the middle angle of such a sequence is confined to 90 degrees either way.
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
    // The ghost is the scene's own node for the Home pose, so its visibility shows that the
    // reference reaches the drawn scene and not just the backend's properties.
    QObject* ghost = sceneObject(window, "homeReferenceNode");
    QVERIFY(ghost);

    const NormalizedAttitude pose = attitude(10, -20, 30);
    window.setAttitude(pose);
    replot(window);
    QVERIFY(button(window, "BTNSetHome")->isEnabled());
    QVERIFY(!button(window, "BTNClearHome")->isEnabled());
    QCOMPARE(text(window, "LabelReferenceStatus"), kCapture);
    QCOMPARE(homeTexts(window), kPlaceholders);

    // Created after the replot, so it records only what the button clicks cause. The check below
    // asks for at least one signal rather than an exact number.
    QSignalSpy homeChanges(backend, &AttitudeBackend::homeReferenceChanged);
    button(window, "BTNSetHome")->click();
    // No replot follows the click: the button itself has to refresh the Home and Delta texts
    // instead of leaving them to the next tick.
    QCOMPARE(homeTexts(window), (QStringList{"10.00", "-20.00", "30.00"}));
    QCOMPARE(deltaTexts(window), kZeroDelta);
    QCOMPARE(text(window, "LabelReferenceStatus"), kCaptured);
    QVERIFY(button(window, "BTNClearHome")->isEnabled());
    QVERIFY(backend->homeReferenceActive());
    // The reference is kept normalized, so the expected value is normalized too before the exact
    // comparison.
    QCOMPARE(backend->homeQuaternion(), pose.quaternion.normalized());
    QVERIFY(!homeChanges.isEmpty());
    QVERIFY(ghost->property("visible").toBool());

    button(window, "BTNClearHome")->click();
    QCOMPARE(homeTexts(window), kPlaceholders);
    QCOMPARE(deltaTexts(window), kPlaceholders);
    QCOMPARE(text(window, "LabelReferenceStatus"), kCapture);
    QVERIFY(!button(window, "BTNClearHome")->isEnabled());
    QVERIFY(!backend->homeReferenceActive());
    // Clearing puts back the neutral values, not just the flag, so the scene is not left with a
    // stale rotation.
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

// Only yaw differs from Home, so the other two deltas must stay zero. The angle is compared within
// 0.001 degree, as single precision arithmetic may leave a small remainder. That is tight enough
// for the noise row: a backend that received the rounded 0 instead of 0.004 would fail.
void TestFormThreed::deltaIsSignedRelativeToHome()
{
    QFETCH(float, yawTurn);
    QFETCH(QString, deltaYaw);

    // Home at yaw 170 for the seam row, at yaw 10 for the others.
    const float homeYaw = QByteArray(QTest::currentDataTag()) == "across the seam" ? -170.0f : 10.0f;
    form_threed window;
    setHome(window, attitude(0, 0, homeYaw));
    // In the seam row this passes -170 - 20 = -190, the same heading as +170. Subtracting the
    // wrapped headings would give 170 - (-170) = 340, while the expected delta is -20.
    window.setAttitude(attitude(0, 0, homeYaw + yawTurn));
    replot(window);

    QCOMPARE(deltaTexts(window), (QStringList{"+0.00", "+0.00", deltaYaw}));
    // The scene gets the angle itself; only the text rounds it.
    QVERIFY(std::fabs(backendOf(window)->relativeEulerDeg().z() - yawTurn) < 1e-3f);
}

void TestFormThreed::invalidAttitudeIsIgnored()
{
    // The values are far from those of the valid pose used below, so any of them leaking into a
    // label or the backend would show.
    NormalizedAttitude invalid = attitude(50, 60, 70);
    invalid.valid = false;

    {
        // A window that has never had a valid pose must go on waiting; the second window below
        // checks that a valid pose already held is not replaced.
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
    // Both poses arrive before a single replot. If the invalid one were stored, the labels would
    // read 50, 60 and 70 instead of 1, 2 and 3.
    window.setAttitude(invalid);
    replot(window);
    QCOMPARE(liveTexts(window), (QStringList{"   1.00", "   2.00", "   3.00"}));
    QCOMPARE(backendOf(window)->quaternion(), pose.quaternion);
    QCOMPARE(backendOf(window)->eulerDeg(), pose.eulerDeg);
}

// Only 0 and 1 name a preset. Whatever else the file holds, a number out of range or a text, has
// to end at preset 0 rather than at an index the combo does not have.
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

    // The "missing" row has an invalid QVariant, so nothing is written and the key stays absent.
    // Otherwise the temporary QSettings is gone by the end of the statement, before the window
    // reads the setting.
    if (stored.isValid())
        QSettings(QStringLiteral("param.ini"), QSettings::IniFormat).setValue(QLatin1String(kPresetKey), stored);
    form_threed window;
    QCOMPARE(window.orientationPreset(), expected);
    QCOMPARE(presetCombo(window)->count(), 2);
    // The combo index is the numeric value of the enum, and that number is also what is stored.
    // Reordering the combo entries or the enum would change the meaning of settings already saved.
    QCOMPARE(presetCombo(window)->currentIndex(), int(expected));
    QVERIFY(sameAxes(*backendOf(window), expected));
}

void TestFormThreed::userPresetChangeIsStoredAndAnnounced()
{
    form_threed window;
    QSignalSpy announced(&window, &form_threed::orientationPresetChanged);
    // A Home is set first so that the change has one to clear: a reference taken under one axis
    // convention is dropped when the convention changes.
    setHome(window, attitude(5, 5, 5));

    // Changing the index in code emits the same index signal as a choice in the list, so this
    // follows the user's path. setOrientationPreset is the program's path and stays silent.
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
    // The first window is still alive, so this also shows that the choice is stored when it is
    // made and not when the window goes away.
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
    // Conclusive because init removed param.ini before the test: any value found here would have
    // been written by the call above.
    QVERIFY(!storedPreset().isValid());
    QCOMPARE(presetCombo(window)->currentIndex(), 1);
    QVERIFY(sameAxes(*backendOf(window), OrientationPreset::FluNwuZyx));
    QCOMPARE(homeTexts(window), kPlaceholders);
    QVERIFY(!backendOf(window)->homeReferenceActive());

    // The same preset again changes nothing, not even the Home reference.
    setHome(window, attitude(5, 5, 5));
    // Installed after setHome, so it sees only what the repeated call does. The Home had to be set
    // again because the real change above cleared the first one.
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
    // sendEvent delivers the change before it returns, so the texts can be checked without running
    // the event loop. The combo is the delicate part: refilling it with its signals active would
    // pass through another index and announce a preset that nobody chose.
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

// The list under the preset combo: the row under the pointer must stay readable, as must the
// others (text that stands out from its row's background).
void TestFormThreed::presetListShowsItsHighlightedRow()
{
    form_threed window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 10000));
    QComboBox* combo = presetCombo(window);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // The popup is a window of its own, so it needs its own wait before pointer events can reach
    // the list.
    QVERIFY(QTest::qWaitForWindowExposed(list->window(), 10000));

    // The pointer goes to the row that is not current, because the current row may be highlighted
    // without any hover.
    const int hovered = combo->currentIndex() == 0 ? 1 : 0;
    const QModelIndex row = list->model()->index(hovered, 0);
    QTest::mouseMove(list->viewport(), list->visualRect(row).center());
    // The highlight follows the pointer only after the move has been handled; an image taken
    // earlier could show the old row highlighted.
    QTRY_COMPARE_WITH_TIMEOUT(list->currentIndex(), row, 5000);
    const QImage shot = list->viewport()->grab().toImage();
    // An optional picture for looking at by eye. It is taken only when the variable names a
    // directory, and the checks below use the image grabbed above either way.
    if (const QString dir = qEnvironmentVariable("TAVIK_3D_SCREENSHOTS"); !dir.isEmpty()) {
        // What the X server shows, once the popup has painted the highlight.
        QTest::qWait(200);
        QScreen* screen = list->window()->screen();
        screen->grabWindow(0).copy(list->window()->frameGeometry()).save(QDir(dir).filePath("preset-list.png"));
    }

    for (int r = 0; r < list->model()->rowCount(); ++r) {
        // Clipped to the image, since reading a pixel outside it is invalid.
        const QRect rect = list->visualRect(list->model()->index(r, 0)) & shot.rect();
        // The row's background is where its text is not: a point at its leading edge.
        const QRgb background = shot.pixel(rect.left() + 1, rect.center().y());
        // Holds the largest grey difference from the background, on a scale of 0 to 255. The
        // maximum is used because most pixels of a row are background and would drown an average.
        // Black on white gives 255 and passes; grey 160 on white gives 95 and fails the limit of
        // 120.
        int strongest = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                strongest = std::max(strongest, std::abs(qGray(p) - qGray(background)));
            }
        }
        QVERIFY2(strongest > 120, qPrintable(QStringLiteral("row %1%2: text differs from its background by %3 only")
                                                 .arg(r)
                                                 .arg(r == hovered ? QStringLiteral(" (highlighted)") : QString())
                                                 .arg(strongest)));
    }
    // The highlighted row is told apart from the others.
    const QRect other = list->visualRect(list->model()->index(1 - hovered, 0));
    // The other row is found as 1 - hovered, which works only while the list has two entries. Both
    // rows are sampled at the leading edge used as background above, so the highlight has to
    // change the background and not only the text.
    const QRect current = list->visualRect(row);
    QVERIFY(shot.pixel(current.left() + 1, current.center().y()) != shot.pixel(other.left() + 1, other.center().y()));
    combo->hidePopup();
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
    // Here the running timer has to do the work, so the test waits for it instead of calling the
    // slot.
    QTRY_COMPARE_WITH_TIMEOUT(liveTexts(window), (QStringList{"   5.00", "   6.00", "   7.00"}), 5000);

    // Hidden (a disconnect), the scene still gets the stored pose on every tick.
    window.setVisible(false);
    QVERIFY(timer->isActive());
    QSignalSpy ticks(backend, &AttitudeBackend::orientationChanged);
    window.setAttitude(attitude(8, 0, 0));
    // One pose but at least three signals: each tick pushes the stored pose again, even when it
    // has not changed. A change that skips equal poses would break this.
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
    // The backend still holds 8 although 9 was handed over: with the timer stopped, a new pose
    // waits in the window.
    QCOMPARE(backend->eulerDeg(), QVector3D(8, 0, 0));

    window.show();
    QVERIFY(timer->isActive());
    // Showing the window restarts the timer, and the pose received while it was stopped is drawn,
    // not lost.
    QTRY_COMPARE_WITH_TIMEOUT(backend->eulerDeg(), QVector3D(9, 0, 0), 5000);
}

void TestFormThreed::loadFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("source");  // the scene's source after a load, empty when refused
    QTest::addColumn<QString>("reason");  // the start of the box's text when refused

    // Absolute paths, as a file dialog returns them; they are built from the working directory
    // where initTestCase wrote the fixtures.
    const auto file = [](const char* name) { return QDir::current().absoluteFilePath(QLatin1String(name)); };
    const auto url = [&](const char* name) { return QUrl::fromLocalFile(file(name)).toString(); };

    QTest::newRow("user OBJ") << file("models/box.obj") << url("models/box.obj") << QString();
    QTest::newRow("user mesh") << file("models/jet_copy.mesh") << url("models/jet_copy.mesh") << QString();
    // No cube.obj exists in the models directory. A name known as a sample falls back to the
    // built-in scene, whereas missing.obj below is refused.
    QTest::newRow("missing sample uses the built-in scene")
        << file("models/cube.obj") << "qrc:/modelscenes/cube/Cube.qml" << QString();
    QTest::newRow("OBJ without a usable face") << file("models/broken.obj") << QString()
                                               << "The selected OBJ file";
    QTest::newRow("OBJ with a coordinate that is no number")
        << file("models/nan.obj") << QString()
        << "The selected OBJ file holds coordinates that are not finite numbers.";
    // %L1 and %L2 format the numbers for the locale, so digit grouping in the expected text
    // matches that of the window. The first number is the size of the generated file, one above
    // the limit.
    QTest::newRow("OBJ larger than the stage draws")
        << file("models/huge.obj") << QString()
        << QStringLiteral("The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at "
                          "most %L2 without slowing down.")
               .arg(form_threed::kMaxDrawnVertices + 1)
               .arg(form_threed::kMaxDrawnVertices);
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
    // The dialog is opened and cancelled once to learn where it starts by default; a refused file
    // must leave that directory unchanged.
    const QString firstDirectory = [&] {
        scripted.answers = QStringList{QString()};
        button(window, "BNTLoad")->click();
        return scripted.directories.value(0);
    }();

    scripted.answers = QStringList{chosen};
    button(window, "BNTLoad")->click();
    QVERIFY(waitForTheRead(window));
    // A third, cancelled dialog reveals which directory the second choice left behind. The three
    // clicks give exactly three entries, and the last one is compared.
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

// A user's OBJ file is read in the background: the window says so and works on meanwhile, with
// the previous model on the stage, until the new one takes its place.
void TestFormThreed::objFileIsReadWhileTheWindowWorksOn()
{
    form_threed window;
    ScriptedPrompts scripted;
    window.setPrompts(scripted.prompts());
    AttitudeBackend* backend = backendOf(window);
    const QString box = QDir::current().absoluteFilePath(QStringLiteral("models/box.obj"));
    QVERIFY(modelStatus(window)->isHidden());

    // From this click to the wait below the test never returns to the event loop, so the result
    // cannot be applied yet, however fast the file is read. This makes the checks on the loading
    // state independent of timing.
    scripted.answers = QStringList{box};
    button(window, "BNTLoad")->click();
    QVERIFY(!modelStatus(window)->isHidden());
    QCOMPARE(modelStatus(window)->text(), QStringLiteral("Loading box.obj..."));
    QCOMPARE(backend->objSource().toString(), kJetScene);
    window.setAttitude(attitude(4, 5, 6));
    replot(window);
    QCOMPARE(liveTexts(window), (QStringList{"   4.00", "   5.00", "   6.00"}));
    // The button stays usable during a read, which is what allows the newer choice tested in
    // aNewerChoiceDropsTheRead.
    QVERIFY(button(window, "BNTLoad")->isEnabled());

    QVERIFY(waitForTheRead(window));
    QCOMPARE(backend->objSource(), QUrl::fromLocalFile(box));
    QCOMPARE(scripted.warnings, QStringList());
}

// Only the newest choice counts: a read it replaces ends unseen, whatever it found.
void TestFormThreed::aNewerChoiceDropsTheRead()
{
    form_threed window;
    ScriptedPrompts scripted;
    window.setPrompts(scripted.prompts());
    const QString broken = QDir::current().absoluteFilePath(QStringLiteral("models/broken.obj"));
    const QString box = QDir::current().absoluteFilePath(QStringLiteral("models/box.obj"));
    const QString mesh = QDir::current().absoluteFilePath(QStringLiteral("models/jet_copy.mesh"));

    // The broken file comes first because its refusal would open a box: if the replaced read were
    // still listened to, a warning would be recorded.
    scripted.answers = QStringList{broken, box};
    button(window, "BNTLoad")->click();
    button(window, "BNTLoad")->click();
    QCOMPARE(modelStatus(window)->text(), QStringLiteral("Loading box.obj..."));
    QVERIFY(waitForTheRead(window));
    // The wait above ends with the box file, while the broken one may still be in progress.
    // Without this line a late report could arrive after the checks and go unnoticed.
    finishAllReads();
    QCOMPARE(scripted.warnings, QStringList());
    QCOMPARE(backendOf(window)->objSource(), QUrl::fromLocalFile(box));

    // A choice settled at once also ends the read, and the status with it.
    scripted.answers = QStringList{broken, mesh};
    button(window, "BNTLoad")->click();
    button(window, "BNTLoad")->click();
    // Checked without waiting: a mesh is settled within the click, so the status must already be
    // gone although the older OBJ read may still be running.
    QVERIFY(modelStatus(window)->isHidden());
    finishAllReads();
    QCOMPARE(scripted.warnings, QStringList());
    QCOMPARE(backendOf(window)->objSource(), QUrl::fromLocalFile(mesh));
}

void TestFormThreed::closingOrDeletingTheWindowDuringAReadIsSafe()
{
    const QString box = QDir::current().absoluteFilePath(QStringLiteral("models/box.obj"));
    {
        // The user's close: the read goes on and the model is there when the window opens again.
        form_threed window;
        ScriptedPrompts scripted;
        window.setPrompts(scripted.prompts());
        // The window has to be shown here because closeAsTheUser needs its native handle.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 10000));
        scripted.answers = QStringList{box};
        button(window, "BNTLoad")->click();
        closeAsTheUser(window);
        QVERIFY(waitForTheRead(window));
        QCOMPARE(backendOf(window)->objSource(), QUrl::fromLocalFile(box));
    }
    // Deleted while reading: nothing reaches the gone window.
    auto window = std::make_unique<form_threed>();
    ScriptedPrompts scripted;
    window->setPrompts(scripted.prompts());
    scripted.answers = QStringList{box};
    button(*window, "BNTLoad")->click();
    window.reset();
    // Lets the worker finish and deliver after the window is gone, the moment at which a report to
    // a deleted object would crash. The script outlives the window, so a stray warning would be
    // recorded.
    finishAllReads();
    QCOMPARE(scripted.warnings, QStringList());
}

// The reader's reasons are said in the interface language, as the rest of the box: each
// catalogue has its own words for them. A reason the reader has no words for follows the
// translated opening as the importer gave it.
void TestFormThreed::refusalsAreInTheInterfaceLanguage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // the English reason, empty where none is translated

    // Three sound vertices, so that in the rows built on it the refusal comes from the lines
    // appended. For example, "f 1 2 9" fails only because there is no ninth vertex.
    const QByteArray triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    QTest::newRow("index past the vertices") << triangle + "f 1 2 9\n"
                                             << "a face refers to a vertex that the file does not define.";
    QTest::newRow("vertex index 0") << triangle + "f 0 1 2\n" << "a face has an invalid vertex index.";
    // The fourth value of a vertex line is its weight; the first vertex has 0 and the other two
    // have 1.
    QTest::newRow("vertex of weight 0") << QByteArray("v 0 0 0 0\nv 1 0 0 1\nv 0 1 0 1\nf 1 2 3\n")
                                        << "a vertex has a weight of zero.";
    QTest::newRow("one letter") << QByteArray("x") << "the file is too short to hold a model.";
    QTest::newRow("five texture values") << triangle + "vt 0 0 0 0 0\nf 1/1 2/1 3/1\n"
                                         << "a line of the file has the wrong number of values.";
    QTest::newRow("normal with a value missing") << triangle + "vn 0 0\nf 1//1 2//1 3//1\n"
                                                 << "a number in the file cannot be read.";
    // The second face names only two vertices. With no translated reason to expect, the test
    // compares just the opening of the message.
    QTest::newRow("reason without words of its own") << triangle + "f 1 2 3\nf 1 2\n" << QString();
}

void TestFormThreed::refusalsAreInTheInterfaceLanguage()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    const QString path = QDir::current().absoluteFilePath(QStringLiteral("models/refused.obj"));
    QVERIFY(obj_fixtures::write(path, content));
    // Translations are looked up by context and exact source text, so this string and the reasons
    // in the table must match the window's own letter for letter, placeholder included.
    const char* const opening = "The selected OBJ file could not be read: %1";
    for (const char* catalogue : {"Pelvora_cn", "Pelvora_tc", "Pelvora_ja_JP", "Pelvora_ko_KR"}) {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(QLatin1String(catalogue))));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Locals are destroyed in reverse order: the window first, then this guard removes the
        // translator, and only then is the translator itself destroyed. The guard also runs when a
        // check returns early, so the language does not leak into later tests.
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

        form_threed window;
        ScriptedPrompts scripted;
        window.setPrompts(scripted.prompts());
        scripted.answers = QStringList{path};
        button(window, "BNTLoad")->click();
        QVERIFY(waitForTheRead(window));
        QCOMPARE(scripted.warnings.size(), 1);
        // The recorded warning is "title|text"; this takes the part after the bar.
        const QString shown = scripted.warnings.at(0).section(QLatin1Char('|'), 1);
        const QString translatedOpening = QCoreApplication::translate("form_threed", opening);
        // translate() returns the source text when the catalogue has no entry, so an unchanged
        // string means a missing translation. The catalogue's name is the failure message.
        QVERIFY2(translatedOpening != QLatin1String(opening), catalogue);
        if (reason.isEmpty()) {
            // Compares only the part in front of the placeholder, since the rest is the importer's
            // own wording.
            QVERIFY2(shown.startsWith(translatedOpening.section(QStringLiteral("%1"), 0, 0)), qPrintable(shown));
            continue;
        }
        const QString translatedReason = QCoreApplication::translate("form_threed", reason.toUtf8().constData());
        QVERIFY2(translatedReason != reason, catalogue);
        QCOMPARE(shown, translatedOpening.arg(translatedReason));
    }
}

void TestFormThreed::cancelledDialogChangesNothing()
{
    form_threed window;
    ScriptedPrompts scripted;
    window.setPrompts(scripted.prompts());
    QSignalSpy sourceChanges(backendOf(window), &AttitudeBackend::objSourceChanged);

    // No answers were scripted, so the dialog returns an empty string. The directory entry proves
    // that it was opened at all; without it the remaining checks would pass even if the button did
    // nothing.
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
    // Runs on an early return too. A jet.obj left behind would become the default model of each
    // window that later tests create.
    const auto removeFile = qScopeGuard([&] { QFile::remove(path); });
    // Has to be set before the window is built, and works both ways: the warning is accepted, and
    // the test fails if it never comes.
    if (!loads)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load default 3D asset: \".+\"$")));

    // Read in the background like any OBJ file; the stage is empty until then.
    form_threed window;
    QVERIFY(backendOf(window)->objSource().isEmpty());
    QVERIFY(waitForTheRead(window));
    // An unreadable file leaves the source empty: the built-in jet does not step in for a jet.obj
    // that exists but cannot be used.
    QCOMPARE(backendOf(window)->objSource(), loads ? QUrl::fromLocalFile(path) : QUrl());
    // The window works on without a model.
    setHome(window, attitude(1, 1, 1));
    QCOMPARE(text(window, "LabelReferenceStatus"), kCaptured);
}

// Checks only that one click sends exactly one request to the scene; the movement of the camera is
// not looked at.
void TestFormThreed::resetViewAsksTheSceneToResetItsCamera()
{
    form_threed window;
    QSignalSpy resets(backendOf(window), &AttitudeBackend::cameraResetRequested);
    button(window, "BTNPosReset")->click();
    QCOMPARE(resets.count(), 1);
}

TAVIK_TEST_MAIN_WIDGETS(TestFormThreed)
#include "tst_form_threed.moc"
