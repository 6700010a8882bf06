#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

// One line of a waveform plot (QML type PlotLineSeries): its points in data coordinates, replaced
// in bulk from C++, and how it is drawn.
class WavePlotSeries : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY appearanceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY appearanceChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY appearanceChanged)
    Q_PROPERTY(int count READ count NOTIFY pointsReplaced)

public:
    explicit WavePlotSeries(QObject* parent = nullptr);

    QString name() const { return name_; }
    QColor color() const { return color_; }
    double width() const { return width_; }
    bool isVisible() const { return visible_; }
    int count() const { return int(points_.size()); }
    const QList<QPointF>& points() const { return points_; }

    void setName(const QString& name);
    void setColor(const QColor& color);
    void setWidth(double width);
    void setVisible(bool visible);

    // Takes the new points over (the list is shared, not copied).
    void replace(const QList<QPointF>& points);

signals:
    void appearanceChanged();
    void pointsReplaced();

private:
    QList<QPointF> points_;
    QString name_;
    QColor color_{Qt::black};
    double width_ = 2.0;
    bool visible_ = true;
};
