/*
 * Arranges items left to right and starts a new line when the next one does not fit. arrange walks
 * the items both for heightForWidth, which only measures, and for setGeometry, which also places
 * them, so the height announced for a width is the height used at that width. Items that report
 * themselves empty, such as hidden widgets, take neither room nor spacing. The layout owns its
 * items until takeAt hands one back to the caller.
 */
#include "wrapping_row_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

WrappingRowLayout::~WrappingRowLayout()
{
    // QLayout leaves the items to the subclass. takeAt returns null once the list is empty, which
    // ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrappingRowLayout::addLayout(QLayout* layout)
{
    // addItem only records the item; the parent is set here, and both takeAt and a nested layout's
    // gap look at it.
    addChildLayout(layout);
    addItem(layout);
}

void WrappingRowLayout::addItem(QLayoutItem* item)
{
    items.append(item);
    invalidate();
}

int WrappingRowLayout::count() const
{
    return int(items.size());
}

QLayoutItem* WrappingRowLayout::itemAt(int index) const
{
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QLayoutItem* WrappingRowLayout::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    QLayoutItem* item = items.takeAt(index);
    // A nested layout stops being a child here, so the caller can delete it or add it to another
    // layout.
    if (QLayout* layout = item->layout(); layout && layout->parent() == this)
        layout->setParent(nullptr);
    invalidate();
    return item;
}

Qt::Orientations WrappingRowLayout::expandingDirections() const
{
    return {};
}

bool WrappingRowLayout::hasHeightForWidth() const
{
    return true;
}

int WrappingRowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// As narrow as its widest item: every item then has a line to itself.
QSize WrappingRowLayout::minimumSize() const
{
    QSize size;
    // Preferred sizes are compared, not minimum ones, because arrange gives each item its sizeHint
    // width.
    for (const QLayoutItem* item : items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// All items on one line.
QSize WrappingRowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    // The max keeps a row without shown items from subtracting a gap.
    width += std::max(0, shown - 1) * gap(QStyle::PM_LayoutHorizontalSpacing);
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void WrappingRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// The layout's own spacing when set, else what the surrounding layout or the style uses.
int WrappingRowLayout::gap(QStyle::PixelMetric metric) const
{
    if (spacing() >= 0)
        return spacing();
    if (const auto* outer = qobject_cast<const QLayout*>(parent()))
        return std::max(0, outer->spacing());
    if (const QWidget* widget = parentWidget())
        return std::max(0, widget->style()->pixelMetric(metric, nullptr, widget));
    return 0;
}

int WrappingRowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int across = gap(QStyle::PM_LayoutHorizontalSpacing);
    const int down = gap(QStyle::PM_LayoutVerticalSpacing);
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items) {
        if (!item->isEmpty())
            shown.append(item);
    }

    int y = area.y();
    // end starts one past first, so each pass uses up at least one item and the loop ends even
    // when an item is wider than the area.
    for (qsizetype first = 0; first < shown.size();) {
        // One line: its first item whatever its width, then as many as fit beside it.
        qsizetype end = first + 1;
        int width = shown.at(first)->sizeHint().width();
        int height = shown.at(first)->sizeHint().height();
        for (; end < shown.size(); ++end) {
            const QSize next = shown.at(end)->sizeHint();
            // With a width of 100, a gap of 6 and items of 40, 50 and 30, the second fits (96) and
            // the third (132) opens a new line.
            if (width + across + next.width() > area.width())
                break;
            width += across + next.width();
            height = std::max(height, next.height());
        }
        if (apply) {
            int x = area.x();
            for (qsizetype i = first; i < end; ++i) {
                const int itemWidth = shown.at(i)->sizeHint().width();
                shown.at(i)->setGeometry(QRect(x, y, itemWidth, height));
                x += itemWidth + across;
            }
        }
        y += height + down;
        first = end;
    }
    // Each line added a gap below itself, and the last has nothing under it. Lines of 20 and 24
    // with a gap of 6 bring y to 56, less 6 is 50.
    if (!shown.isEmpty())
        y -= down;
    const QMargins margins = contentsMargins();
    return y - area.y() + margins.top() + margins.bottom();
}
