/*
 * Holds the parts of a row viewport that do not depend on the row class: modified and read-only
 * state, the delayed layout, messages, the drag itself and the painting of icons and drop line.
 * The derived viewport supplies the rows, the scroll manager and the depth limit, and calls in
 * here for the rest.
 */
#include "ItemViewportCommon.h"

#include "platform/log/Log.h"
#include "src/common/BasicControls/AutoScrollManager.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QPainter>

ItemViewportCommon::ItemViewportCommon(QWidget *parent)
    : QWidget(parent)
    , mRemoveIcon(QStringLiteral(":/CentralizedComponents/remove.png"))
    , mAddIcon(QStringLiteral(":/CentralizedComponents/add.png"))
{
    // Mouse moves are delivered without a pressed button too.
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
    // A single-shot timer restarted while it runs begins its 500 ms anew, so a burst of requests
    // ends in one layout.
    mLayoutTimer.setSingleShot(true);
    mLayoutTimer.setInterval(500);
    connect(&mLayoutTimer, &QTimer::timeout, this, &ItemViewportCommon::updateLayoutItems);
}

void ItemViewportCommon::setReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    // Refusing drops at the widget keeps new and moved rows out while read-only.
    setAcceptDrops(!readOnly);
}

void ItemViewportCommon::setEmptyMessage(const QString &message)
{
    mEmptyMessage = message;
    update();
}

void ItemViewportCommon::setModified(bool modified)
{
    mModified = modified;
    // Clearing the flag is silent: listeners are told of changes, not of a reset.
    if (modified)
        emit this->modified();
}

void ItemViewportCommon::dragFinished()
{
    scrollManager()->stop();
}

void ItemViewportCommon::paintEvent(QPaintEvent *)
{
    // The empty message is for an enabled view without rows.
    if (!isEnabled() || hasRows())
        return;
    QPainter painter(this);
    DrawUtils::drawInformativeMessage(&painter, this, mEmptyMessage, rect());
}

bool ItemViewportCommon::confirmRemoval()
{
    return InputValidatorUtils::confirmDeleteElement(this, QString(), QString());
}

void ItemViewportCommon::warnDepthReached()
{
    MessageBoxZarn::warning(this, QString(),
                            QCoreApplication::translate("ItemViewport", "%1 menu deep maximum !").arg(maxDepth()),
                            QMessageBox::Ok);
}

void ItemViewportCommon::logFailure(const char *className, const char *operation, const QString &text) const
{
    // The three texts are substituted in one call, so a "%1" inside the message is not taken for a
    // placeholder.
    SLLOG(LogProgrammingError) << QStringLiteral("%1::%2: %3")
                                      .arg(QLatin1String(className), QLatin1String(operation), text);
}

Qt::DropAction ItemViewportCommon::execRowDrag(const QPixmap &image, const QPoint &hotSpot)
{
    auto *mime = new QMimeData;
    // Uses the same format name as the add buttons, but with an empty payload in place of XML.
    mime->setData(QStringLiteral("sl5"), QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(image);
    drag->setHotSpot(hotSpot);
    // Blocks until the drag ends and returns the action the target took, Qt::IgnoreAction when
    // there was none.
    return drag->exec(Qt::MoveAction);
}

QPixmap ItemViewportCommon::transparentImage(const QSize &size)
{
    QPixmap image(size);
    // A new pixmap has undefined content, so it is filled before use.
    image.fill(Qt::transparent);
    ImageUtils::applyOpacity(image, 0);
    return image;
}

void ItemViewportCommon::paintRowIcons(QPainter *painter, const QRect &removeRect, bool removable,
                                       const QRect &addRect, bool canAddChild) const
{
    if (removable)
        DrawUtils::drawSmoothPixmap(painter, removeRect, mRemoveIcon);
    if (canAddChild)
        DrawUtils::drawSmoothPixmap(painter, addRect, mAddIcon);
}

void ItemViewportCommon::paintDropLine(QPainter *painter, const QRect &row) const
{
    painter->setPen(QPen(Qt::red, 2));
    // For a row with top 100 and height 30, bottom is 129: the line lies at y 99 above, 130 below,
    // and 119 inside, which is 5 under the centre at 114. The inside line also starts one
    // indentation further right, showing that the dropped row becomes a child.
    switch (mDropPosition) {
    case DropAbove:
        painter->drawLine(row.left(), row.top() - 1, row.right(), row.top() - 1);
        break;
    case DropBelow:
        painter->drawLine(row.left(), row.bottom() + 1, row.right(), row.bottom() + 1);
        break;
    case DropInside:
        painter->drawLine(row.left() + indentation(), row.center().y() + 5, row.right(), row.center().y() + 5);
        break;
    default:
        break;
    }
}
