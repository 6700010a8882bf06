#pragma once

#include "attitude_convention.h"
#include "product_profile.h"

#include <QMutex>
#include <QQuaternion>
#include <QString>
#include <QVector3D>
#include <QWidget>

#include <functional>

class AttitudeBackend;
class ModelLoader;
class QQuickView;
class QTimer;
QT_BEGIN_NAMESPACE
namespace Ui {
class form_threed;
}
QT_END_NAMESPACE

// The "3D Viewer" window: the selected node's attitude as numbers, a Home reference captured from
// the live pose with the pose's angles relative to it, and the orientation preset that decides how
// the device's body axes are drawn. Attitude intake and drawing are decoupled: setAttitude only
// stores the pose under a lock, a 25 ms timer pushes the newest one to the scene and the numbers.
// Once shown, the timer keeps running while the window is hidden; only the user's close stops it.
//
// The scene is a QML view on the shared engine in the stage frame, fed by an AttitudeBackend. Its
// model is one of the built-in samples or a user's ".obj" / ".mesh" file; a file that cannot be
// drawn is refused with a reason and the model shown stays. A user's OBJ file is read in the
// background while the window works on and says that it is loading; a newer choice drops it.
class form_threed : public QWidget
{
    Q_OBJECT

public:
    // The window's redraw cadence; attitudes arriving faster overwrite each other.
    static constexpr int kReplotIntervalMs = 25;
    // The largest user model the stage still draws within one redraw period under Mesa's
    // software rasterizer, which sets up every triangle on one thread (measured with
    // measure_threed --models, see the README: a closed surface of about 15 000 vertices and
    // twice as many triangles); a larger one is refused with a message.
    static constexpr quint64 kMaxDrawnVertices = 15'000;
    static constexpr quint64 kMaxDrawnTriangles = 30'000;
    // Results of loadobj: the scene has the model, it was refused, or it is being read.
    static constexpr int kModelLoaded = 0;
    static constexpr int kModelRefused = -1;
    static constexpr int kModelReading = 1;
    // Group and key of the preset in "param.ini".
    static constexpr const char* kPresetGroup = "THREED";
    static constexpr const char* kPresetKey = "ROTATION_PRESET";

    // The window's modal questions. Tests replace them with scripted answers so that nothing
    // ever waits in a modal loop; an empty member keeps the standard dialog or box.
    struct Prompts
    {
        std::function<QString(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter)>
            openFileName;
        std::function<void(QWidget* parent, const QString& title, const QString& text)> warning;
    };

    explicit form_threed(QWidget* parent = nullptr);
    ~form_threed() override;

    void setPrompts(Prompts newPrompts);

    // From the main window after an identification: changes the drawn axes, clears Home; neither
    // stores the preset nor emits orientationPresetChanged.
    void setOrientationPreset(OrientationPreset preset);
    OrientationPreset orientationPreset() const { return rotationPreset; }

public slots:
    // Ignored when not valid; otherwise stored for the next redraw.
    void setAttitude(const NormalizedAttitude& attitude);

signals:
    // Only after the user picked another preset in the window (already stored by then).
    void orientationPresetChanged(OrientationPreset preset);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_BTNSetHome_clicked();
    void on_BTNClearHome_clicked();
    void on_CBRotationPreset_currentIndexChanged(int index);
    void on_BTNPosReset_clicked();
    void on_BNTLoad_clicked();
    void objectReplot();
    void onModelReadFinished(const QString& choice, bool loaded, const QString& reason);

private:
    void initView();
    void loadRotationPreset();
    void saveRotationPreset() const;
    void clearHomeReference();
    void pushBodyAxes();
    void updateHomeReferenceUi(const QVector3D& delta, bool deltaValid);
    void updateRotationPresetUi();
    void retranslateDynamicUi();
    void updateModelStatusUi();
    // kModelLoaded when the scene got the model at `path`; kModelRefused with the reason in
    // *errorText; kModelReading while a user's OBJ file is read (onModelReadFinished settles it).
    int loadobj(QString path, QString* errorText);
    void quiesceScene();
    QString askOpenFileName(const QString& caption, const QString& directory, const QString& filter);
    void warn(const QString& title, const QString& text);

    Ui::form_threed* ui = nullptr;
    QTimer* replotTimer = nullptr;
    AttitudeBackend* backend = nullptr;
    ModelLoader* modelLoader = nullptr;
    // The file being read is the start-up default (its failure is logged, not shown in a box).
    bool readingDefaultModel = false;
    QWidget* sceneContainer = nullptr;  // owns sceneView
    QQuickView* sceneView = nullptr;
    Prompts prompts;
    // The model in use (a path or a bare sample name); the file dialog starts in its directory.
    QString objPath;

    // Guards the six attitude fields; held only while copying them.
    mutable QMutex attitudeMutex;
    QVector3D liveEuler{0, 0, 0};
    QQuaternion liveQuat{1, 0, 0, 0};
    QVector3D homeEuler{0, 0, 0};
    QQuaternion homeQuat{1, 0, 0, 0};
    bool hasLiveAttitude = false;
    bool homeActive = false;  // only ever set while hasLiveAttitude

    OrientationPreset rotationPreset = OrientationPreset::RfuEnu312;
};
