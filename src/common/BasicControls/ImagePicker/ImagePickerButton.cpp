/*
 * Draws the picker's preview, placeholder or mixed state and places the remove button over the
 * preview. previewRect fits the file's size inside the margin, and loading, painting and the
 * button's position all rely on it. updatePreview starts the load; when the image arrives, the
 * base class calls updateOverlay and repaints. A resize must size the remove button before the
 * base handler has it placed.
 */
#include "ImagePickerButton.h"

#include "widgetry/Widgets/Button/Button.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QPainter>

namespace {
const int MaxRemoveSide = 25;
}

ImagePickerButton::ImagePickerButton(QWidget *parent)
    : AbstractImagePickerButton(parent)
    , mCheckerboard(QStringLiteral(":/BasicControls/pattern_transparent_bg16x16.png"))
{
    setToolTip(tr("Clic here to update image"));
    connect(this, &QAbstractButton::clicked, this, &AbstractImagePickerButton::getImage);
    mRemoveButton = new Button(this);
    mRemoveButton->setToolTip(tr("Clic here to remove current image"));
    mRemoveButton->setIcon(QIcon(QStringLiteral(":/BasicControls/ImagePicker/but_delete.png")));
    mRemoveButton->hide();
    // Whoever keeps the image drops it before modified() is told, so that what modified()
    // triggers (the editor's undo state) sees the picture gone.
    connect(mRemoveButton, &QAbstractButton::clicked, this, &ImagePickerButton::removeImageClicked);
    connect(mRemoveButton, &QAbstractButton::clicked, this, &AbstractImagePickerButton::removeImage);
    // The base constructor's call could not reach this override, so the first update happens here.
    updateOverlay();
}

QRect ImagePickerButton::previewRect() const
{
    const QString path = rootFolder() + boundPath();
    if (path != mSizedPath) {
        mSizedPath = path;
        mFileSize = boundPath().isEmpty() ? QSize() : ImageUtils::imageSize(path);
    }
    if (!mFileSize.isValid() || mFileSize.isEmpty())
        return QRect();
    const QRect area = rect().adjusted(mMargin, mMargin, -mMargin, -mMargin);
    // With a margin of 3, a 106x106 button leaves 100x100, and a 400x200 file is shown at 100x50
    // in the middle.
    QRect fitted(QPoint(0, 0), mFileSize.scaled(area.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(area.center());
    return fitted;
}

void ImagePickerButton::updatePreview()
{
    // A started load refreshes the button through onImageLoaded; an empty path starts none, so the
    // refresh happens here and shows the placeholder.
    if (loader()->load(rootFolder() + boundPath(), previewRect().size(), false))
        return;
    updateOverlay();
    update();
}

void ImagePickerButton::updateOverlay()
{
    if (!mRemoveButton)
        return;
    if (hasPreview()) {
        QRect place = mRemoveButton->geometry();
        place.moveBottomRight(previewRect().bottomRight() + QPoint(2, 2));
        mRemoveButton->setGeometry(place);
    }
    mRemoveButton->setVisible(isHovered() && hasPreview() && !isMixedValues());
}

void ImagePickerButton::resizeEvent(QResizeEvent *event)
{
    // A quarter of the shorter side up to the limit: 15 for an 80x60 button, 25 rather than 30 for
    // 200x120.
    const int side = qMin(MaxRemoveSide, qMin(width(), height()) / 4);
    mRemoveButton->setFixedSize(side, side);
    mRemoveButton->setIconSize(QSize(side, side));
    AbstractImagePickerButton::resizeEvent(event);
}

void ImagePickerButton::paintEvent(QPaintEvent *event)
{
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (isMixedValues()) {
        QToolButton::paintEvent(event);
        // Created after the base class has painted, since a widget takes only one active painter
        // at a time.
        QPainter painter(this);
        DrawUtils::drawUndefinedRectOblique(&painter, frame);
        return;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hasPreview()) {
        painter.drawTiledPixmap(frame, mCheckerboard);
        const QRect target = previewRect();
        painter.drawPixmap(target, isEnabled() ? preview() : disabledPreview());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0xb2, 0xb2, 0xb2), 0));
        if (isHovered())
            painter.drawRect(target.adjusted(0, 0, -1, -1));
        painter.drawRect(frame);
        return;
    }

    painter.fillRect(frame, isHovered() ? QColor(0xe9, 0xea, 0xed) : QColor(0xd8, 0xd8, 0xdc));
    const QPixmap &camera = isEnabled() ? placeholder() : disabledPlaceholder();
    if (!camera.isNull()) {
        QSize shown = camera.size();
        if (camera.width() > frame.width() / 1.8) {
            // On a 91x91 button the frame is 90 wide, leaving 50x50 for the placeholder; one of
            // 72x72 is scaled down to that, one of 40x40 keeps its size.
            const QSize room(int(frame.width() / 1.8), int(frame.height() / 1.8));
            shown = shown.scaled(room, Qt::KeepAspectRatio).boundedTo(camera.size());
        }
        QRect target(QPoint(0, 0), shown);
        target.moveCenter(frame.center());
        painter.drawPixmap(target, camera);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(0xd8, 0xd8, 0xdc));
    painter.drawRect(frame);
}
