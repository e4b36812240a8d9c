/*
 * Keeps a list of candidate pictures and an ordered selection of their keys, and paints that
 * selection down the button. A click copies both into a modal selector dialog, and the chosen keys
 * come back only if they differ. Painting looks up each key's source in the candidate map and
 * leaves the drawing to the image delegate, which asks for a repaint through its signal.
 */
#include "ButtonMoveableIconSelector.h"

#include "MoveableIconSelectorDialog.h"
#include "widgetry/Widgets/Controls/DrawGuiElement.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QPainter>

ButtonMoveableIconSelector::ButtonMoveableIconSelector(QWidget *parent)
    : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &ButtonMoveableIconSelector::onChooseFiles);
    connect(&mDelegate, &ImageLoaderDelegate::requestRepaintItem, this,
            [this](const QString &) { update(); });
    setText(QString());
    mPlaceholder = QPixmap(QStringLiteral(":/widgetry/image_picker/photo_camera.png"));
    // The placeholder is faded once here, so painting can draw it as it is.
    ImageUtils::applyOpacity(mPlaceholder, 0.4);
    setCursor(Qt::PointingHandCursor);
}

void ButtonMoveableIconSelector::addItem(const QString &key, const QString &iconSource)
{
    mKeys.append(key);
    // A key added twice keeps its latest source, for both occurrences.
    mIconSources.insert(key, iconSource);
}

void ButtonMoveableIconSelector::clearItems()
{
    mKeys.clear();
    mIconSources.clear();
}

void ButtonMoveableIconSelector::enabledDisplayMarker(const QString &text)
{
    mDisplayMarker = text;
}

void ButtonMoveableIconSelector::setSelection(const QStringList &keys)
{
    mSelection = keys;
    setText(QString());
}

QStringList ButtonMoveableIconSelector::selection() const
{
    return mSelection;
}

void ButtonMoveableIconSelector::onChooseFiles()
{
    MoveableIconSelectorDialog dialog(parentWidget());
    dialog.enabledDisplayMarker(mDisplayMarker);
    dialog.setMessageNoSelection(tr("Drag/drop here items to select"));
    for (const QString &key : qAsConst(mKeys))
        dialog.addItem(key, mIconSources.value(key));
    dialog.setSelection(mSelection);
    dialog.execThen([this, &dialog] {
        // The comparison includes order, so rearranging the same pictures also counts as a change
        // and emits the signal.
        if (dialog.selection() == mSelection)
            return;
        mSelection = dialog.selection();
        emit selectionChanged();
        update();
        setText(QString());
    });
}

void ButtonMoveableIconSelector::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);

    QPainter painter(this);
    QColor penColor(Qt::gray);
    penColor.setAlphaF(0.5);
    painter.setPen(penColor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const int side = width();
    // Cells are squares as wide as the button. At width 100 the placeholder gets 40 by 40 pixels,
    // and thumbnails start at 0, 100 and 200, each 92 by 92 inside its margin.
    QRect cell(0, 0, side, side);
    if (mSelection.isEmpty()) {
        painter.drawPixmap(cell.adjusted(30, 30, -30, -30), mPlaceholder);
    } else {
        int top = 0;
        for (const QString &key : qAsConst(mSelection)) {
            cell.moveTop(top);
            top += cell.height();
            const QRect inner = cell.adjusted(4, 4, -4, -4);
            // A selected key without a candidate, as after clearItems, passes an empty source to
            // the delegate.
            mDelegate.paint(&painter, mIconSources.value(key), inner);
            painter.drawRect(inner);
        }
    }
    DrawGuiElement::drawCountIndicator(&painter, rect(), mSelection.size());
}
