/*
 * One pass, doLayout(), yields both the height and the item positions. Qt asks heightForWidth(),
 * which runs the pass without moving anything, and setGeometry(), which runs it again and places
 * the items, so both break lines alike at the same width. The items sit in mItems and belong to
 * the layout until takeAt() hands them out.
 */
#include "FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int spacing)
    : QLayout(parent)
    , mHorizontalSpacing(spacing)
    , mVerticalSpacing(spacing)
{
    // A negative margin, the default, leaves the choice to QLayout, which takes it from the style.
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int spacing)
    : mHorizontalSpacing(spacing)
    , mVerticalSpacing(spacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // QLayout leaves the items to its subclass, so they are deleted here; takeAt() gives null once
    // the list is empty.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    mItems.append(item);
}

int FlowLayout::count() const
{
    return mItems.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which Qt's own walks over a layout rely on to
    // stop.
    return mItems.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= mItems.size())
        return nullptr;
    QLayoutItem *item = mItems.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // The widest and the tallest item count separately: minimums of 50x20 and 30x40 give 50x40,
    // plus the margins.
    for (const QLayoutItem *item : mItems)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int FlowLayout::horizontalSpacing() const
{
    if (mHorizontalSpacing >= 0)
        return mHorizontalSpacing;
    return smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    if (mVerticalSpacing >= 0)
        return mVerticalSpacing;
    return smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

void FlowLayout::setSpacing(int spacing)
{
    mHorizontalSpacing = spacing;
    mVerticalSpacing = spacing;
    update();
}

int FlowLayout::spacing() const
{
    return mHorizontalSpacing;
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    // A layout's parent is a widget or an enclosing layout; without one, -1 tells doLayout() to
    // ask each widget's style instead.
    QObject *owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout *>(owner)->spacing();
}

void FlowLayout::insertWidget(int index, QWidget *widget)
{
    // addWidget() reparents the widget and appends its item through addItem(), so only the item's
    // place is left to fix: index 1 among three items moves it from 3 to 1, and a negative index
    // puts it first.
    addWidget(widget);
    const int last = mItems.size() - 1;
    const int target = qBound(0, index, last);
    if (target != last)
        mItems.move(last, target);
    invalidate();
}

QList<QWidget *> FlowLayout::allWidgets() const
{
    return allWidgets(this);
}

QList<QWidget *> FlowLayout::allWidgets(const QLayout *layout)
{
    QList<QWidget *> widgets;
    if (!layout)
        return widgets;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widgets.append(widget);
        else if (QLayout *nested = item->layout())
            widgets.append(allWidgets(nested));
    }
    return widgets;
}

void FlowLayout::resetLayout()
{
    while (QLayoutItem *item = takeAt(0)) {
        // A nested layout is its own item; a widget's item goes, the widget stays.
        delete item;
    }
}

void FlowLayout::deleteAllWidgetsFromLayout()
{
    // Collected first, since resetLayout() destroys the items and nested layouts through which the
    // widgets are found.
    const QList<QWidget *> widgets = allWidgets();
    resetLayout();
    for (QWidget *widget : widgets)
        delete widget;
}

// With no margins, spacing 10 and width 100, three 40x20 items land at x 0 and 50, then at x 0, y
// 30 on a second line; the result is 50.
int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect area = rect.adjusted(left, top, -right, -bottom);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;

    for (QLayoutItem *item : mItems) {
        const QWidget *widget = item->widget();
        int spaceX = horizontalSpacing();
        if (spaceX == -1 && widget)
            spaceX = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                    Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1 && widget)
            spaceY = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                    Qt::Vertical);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // The spacing after the item does not count against the edge. A line that is still empty
        // never wraps, so an item wider than the area does not leave a blank line above it.
        if (nextX - spaceX > area.right() && lineHeight > 0) {
            x = area.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // Subtracting rect.y() makes the result a height, whatever the rectangle's position; the top
    // margin is already in y.
    return y + lineHeight + bottom - rect.y();
}
