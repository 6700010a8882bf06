#pragma once

#include <QAnyStringView>
#include <QWidget>

class QCloseEvent;
class QQuickView;
class QShowEvent;
class QVBoxLayout;
class SensorDashboardBridge;

// The sensor dashboard window: the selected node's quantities as live charts, one pane per
// quantity the user chose. It owns the dashboard's backend, hosts its view on the shared QML
// engine and hands the backend what the main window gives it. Closing it stores the choice,
// empties the charts and drops the view; showing it again builds a new view on the same backend.
class form_wave_dashboard : public QWidget
{
    Q_OBJECT

public:
    // The settings file the chart choice is kept in, in the working directory.
    static constexpr const char* kSettingsFile = "param.ini";
    static constexpr const char* kViewSource = "qrc:/qml/WaveDashboard.qml";

    explicit form_wave_dashboard(QWidget* parent = nullptr);
    ~form_wave_dashboard() override;

    void setFrameRate(unsigned int rate);
    void enablePlay(bool play);
    void updateSensorData(QAnyStringView type, const float* values, int count, unsigned int timestampMs);

    SensorDashboardBridge* dashboardBridge() const { return bridge; }
    // The hosted view; null while the window is closed.
    QQuickView* quickView() const { return view; }

signals:
    void playToggled(bool playing);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initView();
    void releaseResources();

    QVBoxLayout* layout = nullptr;
    QWidget* container = nullptr;
    QQuickView* view = nullptr;
    SensorDashboardBridge* bridge = nullptr;
    bool viewReady = false;
};
