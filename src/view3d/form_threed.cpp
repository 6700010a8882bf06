/*
 * Shows the live attitude as a 3D scene with numeric read-outs, and compares it with a captured
 * home pose. Incoming samples are only stored under a mutex; a repeating timer copies the latest
 * one out and pushes it to the scene's backend and to the labels, so the sample rate and the
 * redraw rate are independent. Model files go through a loader that may answer at once or later by
 * signal. A change of rotation preset drops the home pose, pushes new body axes and redraws; only
 * the user's own change is also saved and announced.
 */
#include "form_threed.h"
#include "ui_form_threed.h"

#include "app_settings.h"
#include "attitude_backend.h"
#include "model_loader.h"
#include "qt6_model_asset.h"
#include "shared_qml_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QMutexLocker>
#include <QQuickView>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

// Below this magnitude a value prints as 0, so that sensor noise around zero shows no sign flicker.
constexpr float kZeroThreshold = 0.005f;
constexpr int kFallbackBasePointSize = 10;
// Shown where the scene draws nothing (no model yet, or a scene that failed to load).
const QColor kSceneClearColor(30, 30, 30);
const char* const kSceneUrl = "qrc:/qml/ThreeDView.qml";
// Drawn at start-up; a missing or sample-directory copy resolves to the built-in jet scene.
const char* const kDefaultModel = "jet.obj";

// The selectors match the object names in the form, so a widget renamed there loses its styling
// without any error.
const char* const kWindowStyle =
    "#form_threed { background: #efe9dd; color: #1f2328; }"
    "#StageCard, #TelemetryCard, #ReferenceCard, #ControlCard, #InfoCard {"
    " background: #fffaf2; border: 1px solid #d6cec2; border-radius: 14px; }"
    "#StageViewportFrame { background: #10151b; border: 1px solid #2b3641; border-radius: 12px; }"
    "#label, #LabelReferenceStatus, #LabelModelStatus { color: #635c55; }"
    "#label_4 { color: #4f5a63; }"
    "#LabelRotationPreset, #LabelReferenceTitle, #LabelX, #LabelY, #LabelZ, #LabelHomeRow, #LabelDeltaRow,"
    " #LabelAxisHeaderX, #LabelAxisHeaderY, #LabelAxisHeaderZ { color: #4b453f; font-weight: 600; }"
    "#LabelXnumber, #LabelYnumber, #LabelZnumber, #LabelHomeXnumber, #LabelHomeYnumber, #LabelHomeZnumber,"
    " #LabelDeltaXnumber, #LabelDeltaYnumber, #LabelDeltaZnumber {"
    " background: #ffffff; border: 1px solid #ddd3c6; border-radius: 10px; padding: 8px 10px; color: #1f2328; }"
    "#CBRotationPreset { background: #ffffff; border: 1px solid #d8d0c5; border-radius: 10px; padding: 8px 10px;"
    " min-height: 20px; }"
    "#CBRotationPreset::drop-down { border: none; width: 28px; }"
    "#CBRotationPreset::down-arrow { image: url(:/images/down-arrow.png); width: 12px; height: 12px; }"
    // The combo's white background reaches its popup, where the palette's white highlighted text
    // would leave the row under the pointer blank: the list and its rows (painted as the combo's
    // items) get colours of their own.
    "#CBRotationPreset QAbstractItemView { background: #ffffff; color: #1f2328; border: 1px solid #d8d0c5;"
    " selection-background-color: #e4d6bf; selection-color: #1f2328; outline: 0; }"
    "#CBRotationPreset::item { background: #ffffff; color: #1f2328; }"
    "#CBRotationPreset::item:selected { background: #e4d6bf; color: #1f2328; }"
    "#BNTLoad, #BTNPosReset, #BTNSetHome, #BTNClearHome {"
    " background: #f4ede1; border: 1px solid #d2c6b6; border-radius: 10px; padding: 10px 14px; }"
    "#BTNSetHome { background: #dce8dc; border-color: #b3c8b4; }"
    "#BTNSetHome:hover { background: #d1e0d1; }"
    "#BTNSetHome:pressed { background: #c5d6c5; }"
    "#BTNClearHome { background: #f6eee4; }"
    "#BNTLoad:hover, #BTNPosReset:hover, #BTNClearHome:hover { background: #ede3d1; }"
    "#BNTLoad:pressed, #BTNPosReset:pressed, #BTNClearHome:pressed { background: #e4d6bf; }"
    "#BNTLoad:disabled, #BTNPosReset:disabled, #BTNSetHome:disabled, #BTNClearHome:disabled {"
    " color: #91877a; background: #f1ebe2; border-color: #d8d0c5; }";

// Also removes the minus sign of tiny negatives: -0.004 would otherwise print as "-0.00". The
// limit is exclusive, so 0.005 itself passes through unchanged.
float zeroed(float value)
{
    return std::fabs(value) < kZeroThreshold ? 0.0f : value;
}

QString formatAxisValue(float value)
{
    // Padded to seven characters, which "-179.99" fills exactly and 12.5 reaches as "  12.50".
    // With the fixed-width font the digits keep their places as the value changes.
    return QStringLiteral("%1").arg(double(zeroed(value)), 7, 'f', 2, QLatin1Char(' '));
}

QString formatAxisValueOrPlaceholder(float value, bool valid, bool showSign)
{
    if (!valid)
        return QStringLiteral("--");
    const float shown = zeroed(value);
    const QString number = QString::number(double(shown), 'f', 2);
    if (!showSign)
        return number;
    return QStringLiteral("%1%2").arg(shown >= 0.0f ? QStringLiteral("+") : QString(), number);
}

// Every index but 1 means RfuEnu312, including the -1 of an empty combo. Elsewhere the preset is
// cast to int for the combo index and the stored setting, so the enum's numbers and the order of
// the combo's items must agree with this mapping.
OrientationPreset presetOfIndex(int index)
{
    return index == 1 ? OrientationPreset::FluNwuZyx : OrientationPreset::RfuEnu312;
}

} // namespace

form_threed::form_threed(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::form_threed)
{
    ui->setupUi(this);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // the window's own background rule take effect.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kWindowStyle));
    ui->label_4->setWordWrap(true);
    ui->label->setWordWrap(true);

    // pointSize() is -1 for a font sized in pixels, and setPointSize() accepts only positive
    // sizes.
    const int basePoints = font().pointSize() > 0 ? font().pointSize() : kFallbackBasePointSize;
    QFont bold = font();
    bold.setPointSize(basePoints);
    bold.setWeight(QFont::Bold);
    for (QLabel* label : {ui->LabelRotationPreset, ui->LabelReferenceTitle, ui->LabelX, ui->LabelY, ui->LabelZ})
        label->setFont(bold);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(basePoints + 1);
    fixed.setWeight(QFont::Bold);

    const std::pair<QLabel*, const char*> swatches[] = {
        {ui->Labelred, "#ab221d"}, {ui->Labelgreen, "#0d8b4d"}, {ui->Labelblue, "#4153af"}};
    for (const auto& [swatch, colour] : swatches) {
        swatch->clear();
        swatch->setPixmap(QPixmap());
        swatch->setStyleSheet(
            QStringLiteral("background-color: %1;border: none;border-radius: 6px;").arg(QLatin1String(colour)));
    }

    {
        // setupUi has already connected the slots by name. Unblocked, clearing a filled combo
        // would report index -1 to the preset slot as if the user had chosen it.
        const QSignalBlocker quiet(ui->CBRotationPreset);
        ui->CBRotationPreset->clear();
    }
    // The combo is still empty, so the index set in here has no effect yet; what counts is
    // rotationPreset. retranslateDynamicUi then adds the items, finds no remembered index and
    // selects the entry from rotationPreset. The two calls must stay in this order.
    loadRotationPreset();
    retranslateDynamicUi();

    for (QLabel* label : {ui->LabelXnumber, ui->LabelYnumber, ui->LabelZnumber}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(fixed);
    }
    for (QLabel* label : {ui->LabelHomeXnumber, ui->LabelHomeYnumber, ui->LabelHomeZnumber, ui->LabelDeltaXnumber,
                          ui->LabelDeltaYnumber, ui->LabelDeltaZnumber}) {
        label->setAlignment(Qt::AlignCenter);
        label->setFont(fixed);
    }
    ui->BTNSetHome->setEnabled(false);
    ui->BTNClearHome->setEnabled(false);
    ui->LabelModelStatus->setVisible(false);

    // Only set up here: showEvent starts it. The objectReplot call at the end of the constructor
    // fills the scene and the labels once before that.
    replotTimer = new QTimer(this);
    connect(replotTimer, &QTimer::timeout, this, &form_threed::objectReplot);
    replotTimer->setInterval(kReplotIntervalMs);

    // Must be set before initView, which loads this path.
    objPath = Qt6ModelAsset::defaultBundledObjFilePath(QString::fromLatin1(kDefaultModel));
    initView();
    updateHomeReferenceUi(QVector3D(0, 0, 0), false);
    objectReplot();
}

form_threed::~form_threed()
{
    // Stopped first because quiesceScene may run the event loop, and a tick delivered there would
    // redraw a window that is being torn down.
    if (replotTimer->isActive())
        replotTimer->stop();
    quiesceScene();
    // The container takes the view and its scene with it; the backend they read outlives them.
    delete sceneContainer;
    sceneContainer = nullptr;
    sceneView = nullptr;
    // Frees only the structure of widget pointers; the widgets themselves are children of the
    // window and go with it.
    delete ui;
}

void form_threed::setPrompts(Prompts newPrompts)
{
    prompts = std::move(newPrompts);
}

// The backend exists before the document loads: the scene requires it as its initial property.
// A document that fails to load leaves the stage in the clear colour; everything else works on.
void form_threed::initView()
{
    backend = new AttitudeBackend(this);
    ObjReadOptions drawable;
    drawable.maxVertices = kMaxDrawnVertices;
    drawable.maxTriangles = kMaxDrawnTriangles;
    modelLoader = new ModelLoader(backend, drawable, this);
    // Connected before the first load below, so that a read started there already reaches the
    // status label and the finish handler.
    connect(modelLoader, &ModelLoader::readingChanged, this, &form_threed::updateModelStatusUi);
    connect(modelLoader, &ModelLoader::finished, this, &form_threed::onModelReadFinished);

    auto view = createSharedQmlView({
        QUrl(QString::fromLatin1(kSceneUrl)),
        kSceneClearColor,
        {{QStringLiteral("backend"), QVariant::fromValue<QObject*>(backend)}},
        "ThreeDView.qml errors:",
    });
    // The plain pointer is taken before the view is moved into the container, which owns it from
    // then on. sceneView is therefore valid only as long as the container lives.
    sceneView = view.get();
    sceneContainer = embedSharedQmlView(std::move(view), this, ui->ThreeDLayout);

    QString reason;
    const int loaded = loadobj(objPath, &reason);
    if (loaded == kModelRefused)
        qWarning() << "Failed to load default 3D asset:" << reason;
    // Set only when the answer is still to come. onModelReadFinished uses it to log a failed
    // start-up model rather than open a message box for something the user did not ask for.
    readingDefaultModel = loaded == kModelReading;
    pushBodyAxes();
}

// Before the view goes away: Qt Quick 3D of this Qt now and then crashes when a view is destroyed
// right after mouse input while it still renders. Hidden, with its graphics resources released
// and the resulting window events handled, it is torn down safely. Only a visible view needs it,
// so a window closed or hidden before its destruction runs no event loop in its destructor.
void form_threed::quiesceScene()
{
    if (!sceneView || !sceneView->isVisible())
        return;
    sceneView->hide();
    sceneView->releaseResources();
    QCoreApplication::processEvents();
}

void form_threed::pushBodyAxes()
{
    // Only the axes of the result are used, so the angles passed are plain zeros. This has to run
    // after each change of rotationPreset, or the scene keeps the axes of the previous one.
    if (backend)
        backend->setBodyAxes(attitude_convention::toDisplayAttitude(0, 0, 0, rotationPreset).axes);
}

// A model still being read is neither loaded nor refused: its result arrives later through
// onModelReadFinished, and the caller must not treat the choice as accepted yet.
int form_threed::loadobj(QString path, QString* errorText)
{
    // A refused file leaves the model on screen: the user keeps a working view and gets the reason.
    switch (modelLoader->load(path, errorText)) {
    case ModelLoader::Outcome::Loaded:
        return kModelLoaded;
    case ModelLoader::Outcome::Reading:
        return kModelReading;
    case ModelLoader::Outcome::Refused:
        break;
    }
    return kModelRefused;
}

void form_threed::on_BNTLoad_clicked()
{
    // The dialog opens in the folder of objPath, which changes only once a chosen model has
    // loaded. A refused file therefore does not move the starting folder.
    const QString chosen = askOpenFileName(tr("Open 3D asset"), QFileInfo(objPath).absolutePath(),
                                           tr("3D Assets (*.obj *.mesh)"));
    if (chosen.isEmpty())
        return;
    // Whatever was being read is dropped for the newer choice.
    readingDefaultModel = false;
    QString reason;
    switch (loadobj(chosen, &reason)) {
    case kModelLoaded:
        objPath = chosen;
        break;
    case kModelRefused:
        warn(tr("3D Viewer"), reason);
        break;
    // Still reading: onModelReadFinished will store the path or show the reason.
    default:
        break;
    }
}

void form_threed::onModelReadFinished(const QString& choice, bool loaded, const QString& reason)
{
    // Read and cleared in one step, before the warning below can open a modal box. Events handled
    // while that box is open, such as another finished read, then no longer see the old flag.
    const bool defaultModel = std::exchange(readingDefaultModel, false);
    if (loaded) {
        // The start-up model needs no update, as objPath has held its path since the constructor.
        if (!defaultModel)
            objPath = choice;
        return;
    }
    if (defaultModel)
        qWarning() << "Failed to load default 3D asset:" << reason;
    else
        warn(tr("3D Viewer"), reason);
}

void form_threed::updateModelStatusUi()
{
    // The constructor gets here through retranslateDynamicUi before initView has created the
    // loader, hence the null check.
    const bool reading = modelLoader && modelLoader->isReading();
    ui->LabelModelStatus->setVisible(reading);
    ui->LabelModelStatus->setText(
        reading ? tr("Loading %1...").arg(QFileInfo(modelLoader->readingChoice()).fileName()) : QString());
}

QString form_threed::askOpenFileName(const QString& caption, const QString& directory, const QString& filter)
{
    if (prompts.openFileName)
        return prompts.openFileName(this, caption, directory, filter);
    return QFileDialog::getOpenFileName(this, caption, directory, filter);
}

void form_threed::warn(const QString& title, const QString& text)
{
    // A replacement, when set, takes the place of the modal box entirely, so nothing blocks
    // waiting for a click.
    if (prompts.warning) {
        prompts.warning(this, title, text);
        return;
    }
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

void form_threed::setAttitude(const NormalizedAttitude& attitude)
{
    // An invalid sample is dropped whole: the last valid pose stays on display and the window
    // still counts as having live data.
    if (!attitude.valid)
        return;
    // Quaternion, Euler angles and flag change together under the lock, so a redraw cannot pair
    // the quaternion of one sample with the angles of another. Nothing is drawn here; of several
    // samples between two ticks only the last is shown.
    QMutexLocker lock(&attitudeMutex);
    liveQuat = attitude.quaternion;
    liveEuler = attitude.eulerDeg;
    hasLiveAttitude = true;
}

// Copies the shared pose, derives the delta to home from the copy, then updates the backend and
// the labels. Besides the timer, the home and preset handlers call it so that their effect shows
// without waiting for the next tick.
void form_threed::objectReplot()
{
    bool live = false;
    bool home = false;
    QQuaternion quat;
    QVector3D euler;
    QQuaternion homeQ;
    {
        // Held only for the copy. updateHomeReferenceUi, called below, locks the same mutex, so
        // with a non-recursive mutex holding it any longer would deadlock.
        QMutexLocker lock(&attitudeMutex);
        live = hasLiveAttitude;
        home = homeActive;
        quat = liveQuat;
        euler = liveEuler;
        homeQ = homeQuat;
    }
    // A delta needs both poses. Otherwise the scene gets zeros and the delta labels show "--",
    // which keeps a missing delta apart from a real one of 0.
    const bool deltaValid = live && home;
    const QVector3D delta =
        deltaValid ? attitude_convention::relativeDisplayEuler(quat, homeQ) : QVector3D(0, 0, 0);

    // Every tick, also before live data and while hidden: the scene always shows the stored pose.
    if (backend) {
        backend->setAttitude(quat, euler);
        backend->setHomeReference(homeQ, home);
        backend->setRelativeEuler(delta);
    }

    ui->LabelXnumber->setText(formatAxisValue(euler.x()));
    ui->LabelYnumber->setText(formatAxisValue(euler.y()));
    ui->LabelZnumber->setText(formatAxisValue(euler.z()));
    updateHomeReferenceUi(delta, deltaValid);
}

// Captures the latest stored sample, which may be newer than the pose last drawn. Both forms are
// kept: the Euler angles for the home labels, the normalized quaternion for computing the delta.
void form_threed::on_BTNSetHome_clicked()
{
    {
        QMutexLocker lock(&attitudeMutex);
        // The button is disabled without live data; the check repeats that rule under the lock, so
        // that a default pose cannot become the home reference.
        if (!hasLiveAttitude)
            return;
        homeEuler = liveEuler;
        homeQuat = liveQuat.normalized();
        homeActive = true;
    }
    // Called after the block has released the mutex, because objectReplot takes it again.
    objectReplot();
}

void form_threed::on_BTNClearHome_clicked()
{
    clearHomeReference();
    objectReplot();
}

// Takes the mutex itself, so callers must not hold it. It changes only the stored state; they
// follow it with objectReplot to bring the scene and the labels up to date.
void form_threed::clearHomeReference()
{
    QMutexLocker lock(&attitudeMutex);
    homeEuler = QVector3D(0, 0, 0);
    homeQuat = QQuaternion(1, 0, 0, 0);
    homeActive = false;
}

void form_threed::on_BTNPosReset_clicked()
{
    if (backend)
        backend->resetCamera();
}

// The path for a choice made in the combo. Code that changes the index blocks the combo's signals
// instead, so that it neither writes the setting nor announces a change.
void form_threed::on_CBRotationPreset_currentIndexChanged(int index)
{
    const OrientationPreset preset = presetOfIndex(index);
    if (preset == rotationPreset) {
        updateRotationPresetUi();
        return;
    }
    rotationPreset = preset;
    saveRotationPreset();
    // The home angles were captured under the previous convention and cannot be compared with
    // angles of the new one.
    clearHomeReference();
    pushBodyAxes();
    updateRotationPresetUi();
    objectReplot();
    // Last, so that listeners find the setting saved and the window already switched over.
    emit orientationPresetChanged(preset);
}

// Applies a preset chosen elsewhere. It does not save or emit, so a listener that answers
// orientationPresetChanged by calling this cannot start a loop.
void form_threed::setOrientationPreset(OrientationPreset preset)
{
    if (preset == rotationPreset)
        return;
    rotationPreset = preset;
    {
        // Without the blocker the index change would run the combo's slot. As rotationPreset is
        // already set, that slot would see no change and only rewrite the text.
        const QSignalBlocker quiet(ui->CBRotationPreset);
        ui->CBRotationPreset->setCurrentIndex(static_cast<int>(preset));
    }
    clearHomeReference();
    pushBodyAxes();
    updateRotationPresetUi();
    objectReplot();
}

void form_threed::loadRotationPreset()
{
    bool ok = false;
    const int stored = appSettings().value(QStringLiteral("%1/%2").arg(QLatin1String(kPresetGroup),
                                                                         QLatin1String(kPresetKey)))
                           .toInt(&ok);
    // A missing entry or one that is not a number leaves ok false; together with every number but
    // 1, such as 7, it falls back to RfuEnu312.
    rotationPreset = ok && stored == 1 ? OrientationPreset::FluNwuZyx : OrientationPreset::RfuEnu312;
    const QSignalBlocker quiet(ui->CBRotationPreset);
    ui->CBRotationPreset->setCurrentIndex(static_cast<int>(rotationPreset));
}

void form_threed::saveRotationPreset() const
{
    QSettings settings = appSettings();
    settings.setValue(QStringLiteral("%1/%2").arg(QLatin1String(kPresetGroup), QLatin1String(kPresetKey)),
                      static_cast<int>(rotationPreset));
    // Writes the choice out at once, so that other settings objects reading the same storage can
    // see it.
    settings.sync();
}

// Reads the flags and the home angles itself but takes the delta from the caller, who has computed
// it from its own copy of the poses. With deltaValid false the delta's values are ignored.
void form_threed::updateHomeReferenceUi(const QVector3D& delta, bool deltaValid)
{
    bool live = false;
    bool home = false;
    QVector3D homeE;
    {
        QMutexLocker lock(&attitudeMutex);
        live = hasLiveAttitude;
        home = homeActive;
        homeE = homeEuler;
    }
    // Capturing needs a live pose and clearing needs a stored one, so the buttons follow these two
    // flags on every redraw.
    ui->BTNSetHome->setEnabled(live);
    ui->BTNClearHome->setEnabled(home);
    ui->LabelHomeXnumber->setText(formatAxisValueOrPlaceholder(homeE.x(), home, false));
    ui->LabelHomeYnumber->setText(formatAxisValueOrPlaceholder(homeE.y(), home, false));
    ui->LabelHomeZnumber->setText(formatAxisValueOrPlaceholder(homeE.z(), home, false));
    ui->LabelDeltaXnumber->setText(formatAxisValueOrPlaceholder(delta.x(), deltaValid, true));
    ui->LabelDeltaYnumber->setText(formatAxisValueOrPlaceholder(delta.y(), deltaValid, true));
    ui->LabelDeltaZnumber->setText(formatAxisValueOrPlaceholder(delta.z(), deltaValid, true));

    if (!live)
        ui->LabelReferenceStatus->setText(tr("Waiting for live attitude data to capture home pose."));
    else if (home)
        ui->LabelReferenceStatus->setText(
            tr("Home pose captured. Delta shows the live attitude relative to the stored home reference."));
    else
        ui->LabelReferenceStatus->setText(
            tr("Capture the current live pose as Home to compare mounting bias and installation offsets."));
}

void form_threed::updateRotationPresetUi()
{
    QString presetText;
    switch (rotationPreset) {
    case OrientationPreset::RfuEnu312:
        presetText = tr("Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).");
        break;
    case OrientationPreset::FluNwuZyx:
        presetText = tr("Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).");
        break;
    default:
        presetText = tr("Current preset: Unknown.");
        break;
    }
    ui->label_4->setText(
        tr("PS : Quaternion is preferred for display. Euler is used only as a fallback when quaternion is "
           "unavailable.\nLocal body axes: X=red, Y=green, Z=blue.\nChanging the rotation preset clears the Home "
           "reference.\n%1")
            .arg(presetText));
}

void form_threed::retranslateDynamicUi()
{
    setWindowTitle(tr("3D Viewer"));
    {
        // Taken before clear(), which resets the index to -1. Adding the first item to an empty
        // combo selects it, so the earlier choice has to be restored explicitly; all of this
        // happens with signals blocked.
        const int remembered = ui->CBRotationPreset->currentIndex();
        const QSignalBlocker quiet(ui->CBRotationPreset);
        ui->CBRotationPreset->clear();
        ui->CBRotationPreset->addItem(tr("RFU / ENU 312 (Z-X-Y)"));
        ui->CBRotationPreset->addItem(tr("FLU / NWU / ZYX Intrinsic (Z-Y-X)"));
        ui->CBRotationPreset->setCurrentIndex(remembered >= 0 && remembered < ui->CBRotationPreset->count()
                                                  ? remembered
                                                  : static_cast<int>(rotationPreset));
    }
    bool live = false;
    bool home = false;
    QQuaternion quat;
    QQuaternion homeQ;
    {
        QMutexLocker lock(&attitudeMutex);
        live = hasLiveAttitude;
        home = homeActive;
        quat = liveQuat;
        homeQ = homeQuat;
    }
    const bool deltaValid = live && home;
    // The delta is computed anew rather than passed as zeros, so that a language change does not
    // blank a valid delta until the next redraw.
    updateHomeReferenceUi(deltaValid ? attitude_convention::relativeDisplayEuler(quat, homeQ) : QVector3D(0, 0, 0),
                          deltaValid);
    updateRotationPresetUi();
    updateModelStatusUi();
}

void form_threed::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding the window does not stop the timer; in this class only the user's close and the
    // destructor do. Starting a timer that already runs merely restarts its interval.
    replotTimer->start();
}

// The user's close (the title bar) stops the redraws; the program's close when the main window
// closes only closes. Either way the view stops rendering first (see quiesceScene).
void form_threed::closeEvent(QCloseEvent* event)
{
    quiesceScene();
    if (event->spontaneous()) {
        if (replotTimer->isActive())
            replotTimer->stop();
        event->accept();
        return;
    }
    QWidget::closeEvent(event);
}

void form_threed::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This resets the form's widgets to their designed texts, so it has to come first; the
        // texts that depend on state are then written over them.
        ui->retranslateUi(this);
        retranslateDynamicUi();
    }
    QWidget::changeEvent(event);
}
