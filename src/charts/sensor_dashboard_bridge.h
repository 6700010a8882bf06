#pragma once

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <QVariantList>

#include <array>

class WaveChartBridge;

// The backend of the sensor dashboard: one chart per quantity of the selected node ("acc", "gyr",
// "mag", "eul", "quat", "prs"), the user's choice of which of them are shown (kept in an INI
// file), the grid shape for that choice and the play state of every chart. The six charts live as
// long as the bridge; hiding a quantity only stops its chart from notifying a view, so its history
// goes on and is there when it is shown again. GUI thread only.
class SensorDashboardBridge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY windowTitleChanged)
    Q_PROPERTY(QVariantList paneStates READ paneStates NOTIFY paneStatesChanged)
    Q_PROPERTY(QVariantList visiblePaneStates READ visiblePaneStates NOTIFY paneStatesChanged)
    Q_PROPERTY(QStringList sensorTypes READ sensorTypes CONSTANT)
    Q_PROPERTY(QStringList selectedSensorTypes READ selectedSensorTypes NOTIFY selectionChanged)
    Q_PROPERTY(int sensorCount READ sensorCount CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(int gridRows READ gridRows NOTIFY layoutChanged)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY layoutChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    static constexpr int kSensorCount = 6;
    // Where the selection is kept in the settings file.
    static constexpr const char* kSelectionKey = "SENSOR_DASHBOARD/SELECTED_SENSORS";

    explicit SensorDashboardBridge(QObject* parent = nullptr);
    ~SensorDashboardBridge() override;

    QString windowTitle() const { return windowTitle_; }
    QVariantList paneStates() const;
    QVariantList visiblePaneStates() const;
    QStringList sensorTypes() const { return sensorTypes_; }
    QStringList selectedSensorTypes() const;
    int sensorCount() const { return sensorTypes_.size(); }
    int selectedCount() const;
    int gridRows() const { return layoutForCount(selectedCount()).first; }
    int gridColumns() const { return layoutForCount(selectedCount()).second; }
    bool playing() const { return playing_; }
    bool dashboardActive() const { return dashboardActive_; }

    // Grid shape (rows, columns) for a number of panes: at most 2 x 3.
    static QPair<int, int> layoutForCount(int count);

    Q_INVOKABLE void setSensorSelected(const QString& type, bool selected);
    // Asks the owner to play or pause; the state itself changes only through setPlaying, so that
    // every dashboard follows the same answer.
    Q_INVOKABLE void togglePlaying();
    Q_INVOKABLE bool isSensorSelected(const QString& type) const;
    Q_INVOKABLE QObject* backend(const QString& type) const;
    Q_INVOKABLE QObject* backendAt(int index) const;
    Q_INVOKABLE void resetSelectionsToDefault();

    // From the window. A sample goes to its quantity's chart whether or not the pane is shown;
    // samples are dropped while the dashboard is inactive.
    void pushSample(QAnyStringView type, const float* values, int count, unsigned int timestampMs);
    void setDashboardActive(bool active);
    void setPlaying(bool playing);
    void setFrameRate(unsigned int rate);
    void loadSelectionState(const QString& path);
    void saveSelectionState(const QString& path) const;
    void retranslate();

    WaveChartBridge* bridge(const QString& type) const;

signals:
    void windowTitleChanged();
    void paneStatesChanged();
    void selectionChanged();
    void layoutChanged();
    void playingChanged();
    void playToggleRequested(bool playing);

private:
    int typeIndex(QAnyStringView type) const;
    QVariantMap paneState(int index) const;
    void syncObservedStates();
    void resetBackends();
    void emitSelectionSignals();

    QString windowTitle_;
    // The six keys; this order is the order of the check boxes, the panes and the stored list.
    const QStringList sensorTypes_;
    // Indexed like sensorTypes_: a sample's quantity is found by a few short comparisons, with no
    // hashing and no string built per sample.
    std::array<QString, kSensorCount> typeLabels_;
    std::array<bool, kSensorCount> typeSelected_{};
    std::array<QPointer<WaveChartBridge>, kSensorCount> typeCharts_;
    bool playing_ = true;
    bool dashboardActive_ = true;
};
