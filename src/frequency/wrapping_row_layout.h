#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// A row of items that goes on in further lines when it is given too little width for all of them
// side by side. Each item gets its preferred width, the order stays, and a line is as tall as
// its tallest item; with room enough it is a plain row.
class WrappingRowLayout : public QLayout
{
public:
    WrappingRowLayout() = default;
    ~WrappingRowLayout() override;

    // A group that must stay on one line, such as a label and its control.
    void addLayout(QLayout* layout);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int gap(QStyle::PixelMetric metric) const;
    // Places the items in rect, or only measures when apply is false; returns the height taken.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items;
};
