/*
 * Keeps the chosen image path, its preview and the hover state for picker buttons. A path from the
 * dialog, a binding or a removal passes through setImagePath, which updates the bound string,
 * signals the change and has the subclass's updatePreview load the image. The loader answers later
 * through onImageLoaded, which stores the pixmap. Changes of hover, size or preview call
 * updateOverlay so that subclasses can adjust their child widgets.
 */
#include "AbstractImagePickerButton.h"

#include "src/Components/Menu/ImageFilesFromMimeData.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QFileDialog>
#include <QSignalBlocker>
#include <QStandardPaths>

AbstractImagePickerButton::AbstractImagePickerButton(QWidget *parent)
    : QToolButton(parent)
    , mBoundPath(&mOwnPath)
    , mPlaceholder(QStringLiteral(":/BasicControls/ImagePicker/photo_camera72x72.png"))
{
    setCursor(Qt::PointingHandCursor);
    // Moves without a pressed button must arrive for mouseMoveEvent to restore the hover state.
    setMouseTracking(true);
    connect(&mLoader, &ImageLoader::imageLoaded, this, &AbstractImagePickerButton::onImageLoaded);
    updateOverlay();
    update();
}

QString AbstractImagePickerButton::rootFolder() const
{
    return QString();
}

void AbstractImagePickerButton::setImagePath(const QString &path)
{
    // An unchanged path stops here: no signals, no reload, and the mixed state stays.
    if (path == mCurrentPath)
        return;
    mCurrentPath = path;
    *mBoundPath = path;
    mPreselectPath = path;
    mPreview = QPixmap();
    mGrayPreview = QPixmap();
    mMixedValues = false;
    emit fileSelected(path);
    emit modified();
    // Loading starts after the signals, so their receivers already see the new path but no preview
    // yet.
    updatePreview();
}

void AbstractImagePickerButton::bindImagePath(QString *path)
{
    mBoundPath = path ? path : &mOwnPath;
    // Only this button's signals are blocked; the loader is a separate object, so its result still
    // arrives.
    const QSignalBlocker blocker(this);
    setImagePath(*mBoundPath);
}

void AbstractImagePickerButton::setMixedValues(bool mixed)
{
    mMixedValues = mixed;
    updateOverlay();
    update();
}

bool AbstractImagePickerButton::getImage()
{
    QFileDialog dialog(this);
    if (!windowTitle().isEmpty())
        dialog.setWindowTitle(windowTitle());
    // With no earlier path, or after a removal, the dialog is pointed at the pictures folder.
    if (mPreselectPath.isEmpty())
        dialog.setDirectory(QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0));
    QStringList patterns;
    for (const QString &extension : ImageUtils::imageExtensionsAccordingImageFormat(imageSuffixesForKind(1)))
        patterns << QStringLiteral("*.") + extension;
    dialog.setNameFilter(tr("Images files") + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                         + QLatin1Char(')'));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.selectFile(mPreselectPath);
    // The signal comes while exec() runs, so a single chosen file is already set as the path when
    // getImage returns true.
    connect(&dialog, &QFileDialog::fileSelected, this, &AbstractImagePickerButton::onFileSelected);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return !dialog.selectedFiles().value(0).isEmpty();
}

void AbstractImagePickerButton::removeImage()
{
    setImagePath(QString());
}

void AbstractImagePickerButton::onFileSelected(const QString &path)
{
    setImagePath(path);
}

void AbstractImagePickerButton::onImageLoaded(const QImage &image)
{
    // A load still running when the image was removed would bring it back.
    if (mCurrentPath.isEmpty())
        return;
    mPreview = QPixmap::fromImage(image);
    // Dropped so that disabledPreview makes its grey copy from the new preview.
    mGrayPreview = QPixmap();
    updateOverlay();
    update();
}

void AbstractImagePickerButton::updateOverlay()
{
}

QRect AbstractImagePickerButton::previewRect() const
{
    return QRect();
}

const QPixmap &AbstractImagePickerButton::disabledPreview()
{
    if (mGrayPreview.isNull() && !mPreview.isNull()) {
        mGrayPreview = ImageUtils::toGray(mPreview);
        ImageUtils::applyOpacity(mGrayPreview, 0.5);
    }
    return mGrayPreview;
}

const QPixmap &AbstractImagePickerButton::disabledPlaceholder()
{
    if (mFadedPlaceholder.isNull() && !mPlaceholder.isNull()) {
        mFadedPlaceholder = mPlaceholder;
        ImageUtils::applyOpacity(mFadedPlaceholder, 0.5);
    }
    return mFadedPlaceholder;
}

void AbstractImagePickerButton::setHovered(bool hovered)
{
    mHovered = hovered;
    updateOverlay();
    update();
}

void AbstractImagePickerButton::enterEvent(QEvent *event)
{
    QToolButton::enterEvent(event);
    setHovered(true);
}

void AbstractImagePickerButton::mouseMoveEvent(QMouseEvent *event)
{
    QToolButton::mouseMoveEvent(event);
    // Covers a pointer already inside the button without an enter event having set the hover
    // state.
    if (!mHovered)
        setHovered(true);
}

void AbstractImagePickerButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    setHovered(false);
}

void AbstractImagePickerButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    updateOverlay();
}
