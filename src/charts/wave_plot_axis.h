#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// One axis of a waveform plot (QML type PlotAxis): the shown range, where the ticks go and how
// their labels read, and the axis' colours. The plot that holds the axis places the ticks; the
// interval set here is the finest one it may use, and a coarser one of the same ladder is taken
// when the labels would not fit beside each other (`shownTickInterval`).
class WavePlotAxis : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double min READ min WRITE setMin NOTIFY changed)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY changed)
    Q_PROPERTY(double tickAnchor READ tickAnchor WRITE setTickAnchor NOTIFY changed)
    Q_PROPERTY(double tickInterval READ tickInterval WRITE setTickInterval NOTIFY changed)
    // Ascending intervals the plot may step up to; empty: 1, 2, 5 times the powers of ten.
    Q_PROPERTY(QList<double> tickSteps READ tickSteps WRITE setTickSteps NOTIFY changed)
    Q_PROPERTY(int minorTickCount READ minorTickCount WRITE setMinorTickCount NOTIFY changed)
    Q_PROPERTY(QString labelFormat READ labelFormat WRITE setLabelFormat NOTIFY changed)
    Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor labelsColor READ labelsColor WRITE setLabelsColor NOTIFY changed)
    Q_PROPERTY(QColor gridLineColor READ gridLineColor WRITE setGridLineColor NOTIFY changed)
    Q_PROPERTY(QColor minorGridLineColor READ minorGridLineColor WRITE setMinorGridLineColor NOTIFY changed)
    Q_PROPERTY(double shownTickInterval READ shownTickInterval NOTIFY shownTickIntervalChanged)

public:
    explicit WavePlotAxis(QObject* parent = nullptr);

    double min() const { return min_; }
    double max() const { return max_; }
    double tickAnchor() const { return tickAnchor_; }
    double tickInterval() const { return tickInterval_; }
    QList<double> tickSteps() const { return tickSteps_; }
    int minorTickCount() const { return minorTickCount_; }
    QString labelFormat() const { return labelFormat_; }
    QString titleText() const { return titleText_; }
    QColor color() const { return color_; }
    QColor labelsColor() const { return labelsColor_; }
    QColor gridLineColor() const { return gridLineColor_; }
    QColor minorGridLineColor() const { return minorGridLineColor_; }
    double shownTickInterval() const { return shownTickInterval_; }

    void setMin(double value);
    void setMax(double value);
    void setTickAnchor(double value);
    void setTickInterval(double value);
    void setTickSteps(const QList<double>& steps);
    void setMinorTickCount(int count);
    void setLabelFormat(const QString& format);
    void setTitleText(const QString& text);
    void setColor(const QColor& color);
    void setLabelsColor(const QColor& color);
    void setGridLineColor(const QColor& color);
    void setMinorGridLineColor(const QColor& color);

    // Set by the plot once it has fitted the labels.
    void setShownTickInterval(double interval);

signals:
    void changed();
    void shownTickIntervalChanged();

private:
    template <typename T> void assign(T& field, const T& value);

    double min_ = 0.0;
    double max_ = 1.0;
    double tickAnchor_ = 0.0;
    double tickInterval_ = 0.1;
    QList<double> tickSteps_;
    int minorTickCount_ = 0;
    QString labelFormat_ = QStringLiteral("%0.2f");
    QString titleText_;
    QColor color_{0x70, 0x70, 0x70};
    QColor labelsColor_{0x20, 0x20, 0x20};
    QColor gridLineColor_{0xd2, 0xd2, 0xd2};
    QColor minorGridLineColor_{0xec, 0xec, 0xec};
    double shownTickInterval_ = 0.0;
};
