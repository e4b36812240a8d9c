/*
 * Shows a line break as a round marker on the screen where it was made and, unless hidden there,
 * on lower-numbered ones. The state lies in mJump, which loadBootstrapFromData fills and explore
 * writes out. Clicks and resetHiddenFlags change it, then have the row lay itself out again.
 */
#include "ItemRowJump.h"

#include "BScreenDefinition.h"
#include "ItemRow.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QCursor>
#include <QPainter>

namespace {

const double JumpSize = 25;

} // namespace

ItemRowJump::ItemRowJump(QGraphicsItem *parent)
    : ItemRowElement(parent)
{
    setWidth(JumpSize);
    setCursor(Qt::PointingHandCursor);
    updateSize();
}

void ItemRowJump::loadBootstrapFromData(DataGeneric *data)
{
    // Data of another type leaves mJump as it was.
    if (auto *jump = qobject_cast<DataRowJump *>(data))
        mJump = jump->screenProperties();
}

void ItemRowJump::explore(ItemGenericExplorer *explorer)
{
    if (explorer)
        explorer->writeRecord(mJump);
}

QString ItemRowJump::usualName(const char *context) const
{
    return context ? QStringLiteral("###") : QStringLiteral("Jump");
}

const char *ItemRowJump::dataClassName() const
{
    return "DataRowJump";
}

// The hidden flags count only below the initial screen, and each stands alone. A jump made on Sm
// is absent from larger screens, shows on Sm whatever isHiddenSm says, and shows on Xs until
// isHiddenXs is set.
bool ItemRowJump::isVisibleOnScreen(int screen)
{
    const int wanted = screenOrCurrent(screen);
    // This test comes first, so even a jump whose initial screen is Lg stays hidden there.
    if (wanted == BScreenDefinition::Lg)
        return false;
    const int init = mJump.initScreen();
    if (wanted == init)
        return true;
    if (wanted > init)
        return false;
    if (wanted == BScreenDefinition::Sm)
        return !mJump.isHiddenSm();
    if (wanted == BScreenDefinition::Xs)
        return !mJump.isHiddenXs();
    return true;
}

QColor ItemRowJump::frameColor() const
{
    return QColor(QStringLiteral("#ffb100"));
}

double ItemRowJump::defaultHeight() const
{
    return JumpSize;
}

bool ItemRowJump::isJump() const
{
    return true;
}

QPainterPath ItemRowJump::shape() const
{
    QPainterPath path;
    const ItemRow *row = parentRow();
    // Stacked blocs leave no line to break: the marker can be neither seen nor clicked.
    if (row && row->isCascadedOnScreen(screenOrCurrent(-1)))
        return path;
    path.addEllipse(QRectF(0, 0, JumpSize, JumpSize));
    return path;
}

void ItemRowJump::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPainterPath path = shape();
    if (path.isEmpty())
        return;
    // A null mJumpOn means the icons are not loaded yet, so all four are set together here.
    if (mJumpOn.isNull()) {
        mJumpOff = QPixmap(QStringLiteral(":/PageEditor/JumpOff.png"));
        mJumpOn = QPixmap(QStringLiteral(":/PageEditor/JumpOn.png"));
        mJumpOffFaded = mJumpOff;
        ImageUtils::applyOpacity(mJumpOffFaded, 0.5);
        mJumpOnFaded = mJumpOn;
        ImageUtils::applyOpacity(mJumpOnFaded, 0.5);
    }
    painter->save();
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::HighQualityAntialiasing);
    QColor fill = isHighlighted() ? QColor(Qt::yellow) : QColor(Qt::white);
    fill.setAlphaF(0.6);
    painter->fillPath(path, fill);
    // At the constructor's width of 25 the inset is int(3.125) = 3, which leaves a 19 px icon
    // inside the circle.
    const int inset = int(width() * 0.125);
    const QRect iconRect = path.boundingRect().toRect().adjusted(inset, inset, -inset, -inset);
    // Faded icons tell a jump inherited from a larger screen from one made on this screen.
    const bool ownScreen = screenOrCurrent(-1) == mJump.initScreen();
    const QPixmap &icon = ownScreen ? (isHighlighted() ? mJumpOff : mJumpOn)
                                    : (isHighlighted() ? mJumpOffFaded : mJumpOnFaded);
    painter->drawPixmap(iconRect, icon);
    painter->restore();
}

// Returns true only when the user confirmed a change. On the initial screen the jump is removed
// altogether; on Sm or Xs below it, it is only hidden for that screen.
bool ItemRowJump::onClicked()
{
    const int screen = screenOrCurrent(-1);
    ItemRow *row = parentRow();
    if (screen == mJump.initScreen()) {
        const auto answer = MessageBoxZarn::question(nullptr, QString(), tr("Are you sure you want remove JUMP ?"),
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
        // removeElement deletes this item, so no member may be used after the call.
        if (row)
            row->removeElement(this);
        return true;
    }
    if (screen != BScreenDefinition::Sm && screen != BScreenDefinition::Xs)
        return false;
    const QString text = tr("Are you sure you want hide JUMP in '%1' ?").arg(BScreenDefinition(screen).name());
    const auto answer = MessageBoxZarn::question(nullptr, QString(), text, QMessageBox::Yes | QMessageBox::No,
                                                 QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    if (screen == BScreenDefinition::Sm)
        mJump.setHiddenSm(true);
    else
        mJump.setHiddenXs(true);
    if (row)
        row->relayout();
    return true;
}

// Clears the flag of the current screen only, and only for a jump made on a larger one; the row is
// laid out again in either case.
void ItemRowJump::resetHiddenFlags()
{
    const int screen = screenOrCurrent(-1);
    if (screen == BScreenDefinition::Sm && mJump.initScreen() > screen)
        mJump.setHiddenSm(false);
    else if (screen == BScreenDefinition::Xs && mJump.initScreen() > screen)
        mJump.setHiddenXs(false);
    if (ItemRow *row = parentRow())
        row->relayout();
}

void ItemRowJump::updateScreenState()
{
    const bool shown = isVisibleOnScreen(-1);
    if (!shown)
        setSelected(false);
    setVisible(shown);
    // The parent is laid out after setVisible, so that it meets the marker in its new state.
    if (ItemGeneric *parent = parentGeneric())
        parent->layoutChildren();
    update();
}
