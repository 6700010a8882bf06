#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;

// The numeric panel's input: the texts of one node, already formatted by the main window. An empty
// string stands for a value that is not there and shows as "--".
struct SensorDataViewModel
{
    bool showNodeId = false;
    QString id;
    QString timestamp;
    QString temperature;
    QString pressure;
    std::array<QString, 3> acc;
    std::array<QString, 3> gyr;
    std::array<QString, 3> mag;
    std::array<QString, 3> euler;  // roll, pitch, yaw
    std::array<QString, 4> quat;   // w, x, y, z

    bool operator==(const SensorDataViewModel& other) const
    {
        return showNodeId == other.showNodeId && id == other.id && timestamp == other.timestamp
            && temperature == other.temperature && pressure == other.pressure && acc == other.acc
            && gyr == other.gyr && mag == other.mag && euler == other.euler && quat == other.quat;
    }
    bool operator!=(const SensorDataViewModel& other) const { return !(*this == other); }
};

// The selected node's numbers: a summary row (ID, temperature, pressure, timestamp), a grid of the
// three sensor vectors and a grid of Euler angles and quaternion. The panel only places the texts
// it is given; it is redrawn at every view refresh, so an unchanged model touches no label.
class SensorDataPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SensorDataPanel(QWidget* parent = nullptr);
    ~SensorDataPanel() override;

    void setData(const SensorDataViewModel& data);
    void retranslateUi();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QLabel* createSummaryLabel();
    QLabel* createRowLabel();
    QLabel* createAxisLabel();
    QLabel* createValueLabel(int minimumWidth);
    QFrame* createTableFrame();

    QFrame* buildSummaryFrame();
    QFrame* buildVectorFrame();
    QFrame* buildAttitudeFrame();

    static QString displayText(const QString& text);
    static void setVectorValues(const std::array<QLabel*, 3>& labels, const std::array<QString, 3>& texts);
    static void setQuaternionValues(const std::array<QLabel*, 4>& labels, const std::array<QString, 4>& texts);
    void updateSummaryVisibility();
    void updateMinimumPanelHeight();

    SensorDataViewModel model;

    QLabel* idTitle = nullptr;
    QLabel* idValue = nullptr;
    QLabel* temperatureTitle = nullptr;
    QLabel* temperatureValue = nullptr;
    QLabel* pressureTitle = nullptr;
    QLabel* pressureValue = nullptr;
    QLabel* timestampTitle = nullptr;
    QLabel* timestampValue = nullptr;

    std::array<QLabel*, 3> vectorAxisLabels{};
    std::array<QLabel*, 3> vectorRowLabels{};
    std::array<QLabel*, 3> accValues{};
    std::array<QLabel*, 3> gyrValues{};
    std::array<QLabel*, 3> magValues{};

    std::array<QLabel*, 3> eulerAxisLabels{};
    std::array<QLabel*, 4> quatAxisLabels{};
    QLabel* eulerRowLabel = nullptr;
    QLabel* quatRowLabel = nullptr;
    std::array<QLabel*, 3> eulerValues{};
    std::array<QLabel*, 4> quatValues{};
};
