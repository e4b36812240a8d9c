/*
 * Draws an icon inside a line edit and moves the text right to make room for it. The constructor
 * loads the icon, resizeEvent() derives the text margin from the height, and paintEvent() sizes
 * the icon from that same height.
 */
#include "PrivateLineEditSearch.h"

#include "zarncommon/Images/ImageUtils.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

PrivateLineEditSearch::PrivateLineEditSearch(QWidget *parent)
    : QLineEdit(parent)
    , mInitialMargins(textMargins())
    , mRightMargin(mInitialMargins.right())
{
    const QPixmap pixmap(QStringLiteral(":/search_edit/search_icon.png"));
    if (!pixmap.isNull()) {
        mIcon.addPixmap(pixmap, QIcon::Normal);
        mIcon.addPixmap(ImageUtils::colorized(pixmap, QColor(Qt::lightGray)), QIcon::Disabled);
    }
    setClearButtonEnabled(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void PrivateLineEditSearch::updateIconMargin()
{
    // The room is a square as wide as the field is high; without an icon the text keeps its
    // initial margin.
    const int iconRoom = mIcon.isNull() ? 0 : height();
    setTextMargins(mInitialMargins.left() + iconRoom, mInitialMargins.top(), mRightMargin,
                   mInitialMargins.bottom());
}

void PrivateLineEditSearch::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    updateIconMargin();
}

void PrivateLineEditSearch::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (mIcon.isNull())
        return;
    // At height 30 the border is 6 and the side 18, so the icon stays within the 30 pixels
    // reserved on the left.
    const int border = static_cast<int>(std::floor(0.2 * height()));
    const int side = height() - 2 * border;
    if (side <= 0)
        return;
    QPainter painter(this);
    const QRect iconRect(border, (height() - side) / 2, side, side);
    mIcon.paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
