/*
 * Binds a list of background records to a form whose three stacked pages match the modes none,
 * colour and image. Binding fills the controls through showSingle when the records are equal and
 * through showMixed otherwise. An edit travels the other way: a slot writes the new value to every
 * bound record and emits modified. For the image page the widget also remembers the pixel size of
 * the shown file and one displayed size per display mode; takeImageSize sets them and
 * forgetImageSize clears them, so they have to follow each change of image.
 */
#include "BackgroundWidget.h"

#include "BackgroundModeWidget.h"
#include "BgModeButton.h"
#include "ImagePositionWidget.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ButtonSlrcStyle.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using InspectorControls::SpinBox;

namespace {

// An unbounded side for scaling to one given side.
const int Unbounded = 999999999;
const int MinimumImageSide = 10;
// After records are shown the stack height is fitted a second time with this delay, to take in
// size hints that have changed by then.
const int RefitDelayMs = 300;

// Compares each record's value with the first one's, so the list must not be empty; a single
// record counts as equal. T is named by the caller because it cannot be deduced from the reader.
template<typename T, typename Read>
bool allEqual(const QList<ComponentBackground *> &list, Read read)
{
    const T first = read(list.first());
    for (const ComponentBackground *background : list) {
        if (!(read(background) == first))
            return false;
    }
    return true;
}

} // namespace

BackgroundWidget::BackgroundWidget(QWidget *parent, bool constantOnly, bool opaqueColours)
    : QWidget(parent)
    , mConstantOnly(constantOnly)
    , mOpaqueColours(opaqueColours)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mModeWidget = new BackgroundModeWidget(this);
    layout->insertWidget(0, mModeWidget, 0, Qt::AlignLeft);

    mStack = new QStackedWidget(this);
    mStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(mStack);
    // Spare height goes below the form, never between its parts.
    layout->addStretch();

    // Page 0 is the empty page of mode 0. The pages must be added in the order none, colour,
    // image, because mode numbers are used directly as stack indices.
    mStack->addWidget(new QWidget(mStack));

    auto *colorPage = new QWidget(mStack);
    auto *colorLayout = new QVBoxLayout(colorPage);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->addWidget(new QLabel(tr("Choose color"), colorPage));
    mColorButton = new ColorPickerButton(colorPage, !opaqueColours);
    mColorButton->setFixedSize(50, 50);
    colorLayout->addWidget(mColorButton, 0, Qt::AlignLeft);
    mStack->addWidget(colorPage);

    auto *imagePage = new QWidget(mStack);
    auto *imageLayout = new QVBoxLayout(imagePage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->addWidget(new QLabel(tr("Choose Image"), imagePage));
    mImagePicker = new ImagePickerButtonSL(imagePage);
    mImagePicker->setFixedSize(100, 100);
    imageLayout->addWidget(mImagePicker, 0, Qt::AlignLeft);
    auto *modeLabel = new QLabel(tr("Display Mode"), imagePage);
    imageLayout->addWidget(modeLabel);
    mDisplayMode = new ComboBox(imagePage);
    // Modes are kept as item data and looked up with findData, since their rows differ between the
    // two variants. With constantOnly the hidden list still holds its one entry, so currentData
    // yields Constant.
    if (!constantOnly) {
        mDisplayMode->addItem(ComponentBackground::displayModeName(ComponentBackground::Cover), ComponentBackground::Cover);
        mDisplayMode->addItem(ComponentBackground::displayModeName(ComponentBackground::Contain), ComponentBackground::Contain);
    }
    mDisplayMode->addItem(ComponentBackground::displayModeName(ComponentBackground::Constant), ComponentBackground::Constant);
    imageLayout->addWidget(mDisplayMode);
    modeLabel->setVisible(!constantOnly);
    mDisplayMode->setVisible(!constantOnly);
    mPosition = new ImagePositionWidget(imagePage);
    imageLayout->addWidget(mPosition, 0, Qt::AlignLeft | Qt::AlignTop);

    mSizePart = new QWidget(imagePage);
    auto *sizeLayout = new QVBoxLayout(mSizePart);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->addWidget(new QLabel(tr("Image Size"), mSizePart));
    auto *fields = new QHBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    mWidth = new SpinBox(mSizePart);
    mWidth->setMinimum(MinimumImageSide);
    mWidth->setAlignment(Qt::AlignRight);
    mWidth->setButtonSymbols(QAbstractSpinBox::NoButtons);
    mTimes = new QLabel(QStringLiteral("x"), mSizePart);
    mHeight = new SpinBox(mSizePart);
    mHeight->setMinimum(MinimumImageSide);
    mHeight->setAlignment(Qt::AlignLeft);
    mHeight->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The restore button is sized from the height of the number fields beside it: a hint of 24
    // gives a button of 21 x 25 with an icon of 17 x 17.
    const int h = mHeight->minimumSizeHint().height();
    mRestore = new ButtonSlrc(mSizePart);
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(h - 3, h + 1);
    style.iconSize = QSize(h - 7, h - 7);
    style.setIconPath(QStringLiteral(":/BasicControls/line_edit_restore.png"));
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(QStringLiteral("#E1E1E1")));
    mRestore->setStyle(style);
    mRestore->setToolTip(tr("Reset image originale size"));
    fields->addWidget(mWidth);
    fields->addWidget(mTimes);
    fields->addWidget(mHeight);
    fields->addWidget(mRestore);
    fields->addStretch();
    sizeLayout->addLayout(fields);
    mSizeLabel = new QLabel(mSizePart);
    QFont italic = mSizeLabel->font();
    italic.setItalic(true);
    mSizeLabel->setFont(italic);
    sizeLayout->addWidget(mSizeLabel);
    imageLayout->addWidget(mSizePart);
    mSizePart->hide();
    mStack->addWidget(imagePage);

    connect(mModeWidget, &BackgroundModeWidget::activated, this, &BackgroundWidget::onModeChanged);
    connect(mStack, &QStackedWidget::currentChanged, this, &BackgroundWidget::refreshStackSize);
    connect(mColorButton, &ColorPickerButton::colorSelected, this, &BackgroundWidget::onColorChanged);
    connect(mImagePicker, QOverload<const EntityRefImage &>::of(&ImagePickerButtonSL::modified), this,
            &BackgroundWidget::onImageChanged);
    // The activated signal comes from a user's choice only, so setting the current row while
    // records are shown does not write back to them.
    connect(mDisplayMode, QOverload<int>::of(&QComboBox::activated), this, &BackgroundWidget::onImageModeChanged);
    connect(mPosition, &ImagePositionWidget::indexChanged, this, &BackgroundWidget::onImagePositionChanged);
    // Unlike activated, valueChanged also fires when the program sets a value. This is why the
    // fields are filled through the muted setters elsewhere.
    connect(mWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &BackgroundWidget::onImageImageWidthChanged);
    connect(mHeight, QOverload<int>::of(&QSpinBox::valueChanged), this, &BackgroundWidget::onImageImageHeightChanged);
    connect(mRestore, &QAbstractButton::clicked, this, &BackgroundWidget::onImageRestore);
    // The first page became current before currentChanged was connected, so the initial height has
    // to be set by hand.
    refreshStackSize();
}

// Like the accessors below, hands out a child that this widget owns through its parent chain; the
// result is null once that child has been destroyed.
BackgroundModeWidget *BackgroundWidget::modeWidget() const
{
    return mModeWidget;
}

ColorPickerButton *BackgroundWidget::colorButton() const
{
    return mColorButton;
}

ImagePickerButtonSL *BackgroundWidget::imagePicker() const
{
    return mImagePicker;
}

ComboBox *BackgroundWidget::displayModeList() const
{
    return mDisplayMode;
}

ImagePositionWidget *BackgroundWidget::positionPicker() const
{
    return mPosition;
}

SpinBox *BackgroundWidget::widthField() const
{
    return mWidth;
}

SpinBox *BackgroundWidget::heightField() const
{
    return mHeight;
}

ButtonSlrc *BackgroundWidget::restoreButton() const
{
    return mRestore;
}

QWidget *BackgroundWidget::sizePart() const
{
    return mSizePart;
}

QLabel *BackgroundWidget::sizeLabel() const
{
    return mSizeLabel;
}

// Objects of other types and null entries are dropped, so a mixed selection binds only its
// background records.
void BackgroundWidget::setObjects(const QList<QObject *> &objects)
{
    QList<ComponentBackground *> backgrounds;
    for (QObject *object : objects) {
        if (auto *background = qobject_cast<ComponentBackground *>(object))
            backgrounds << background;
    }
    setBackgrounds(backgrounds);
}

void BackgroundWidget::setBackgrounds(const QList<ComponentBackground *> &backgrounds)
{
    // Undoes what an earlier showMixed may have left: veiled mode buttons and hidden size fields.
    // It runs before the check for an empty list, which therefore ends with no mode button checked
    // and the other controls as they were.
    mModeWidget->setUndefined(false);
    setSizeFieldsVisible(true);
    mBackgrounds = backgrounds;
    if (backgrounds.isEmpty())
        return;
    bool same = true;
    for (const ComponentBackground *background : backgrounds) {
        if (!background->equals(backgrounds.first()))
            same = false;
    }
    if (same)
        showSingle(backgrounds.first());
    else
        showMixed();
}

// Changes the display only: the records keep their type and modified is not emitted.
void BackgroundWidget::setMode(int mode)
{
    mStack->setCurrentIndex(mode);
    mModeWidget->setCurrentIndex(mode);
    // The stack signals only a real change of page, so the height is refreshed here for the case
    // that the page stays the same.
    refreshStackSize();
}

// A stacked widget asks for room for its largest page. Fixing the height to the current page keeps
// the short colour page from taking the height of the image page.
void BackgroundWidget::refreshStackSize()
{
    if (QWidget *page = mStack->currentWidget())
        mStack->setFixedHeight(qMax(0, page->minimumSizeHint().height())); // the empty page has no hint
}

void BackgroundWidget::showSingle(ComponentBackground *background)
{
    setMode(background->type());
    mColorButton->setUndefined(false);
    mColorButton->setColor(background->gradient()->color1());
    mImagePicker->setMixedValues(false);
    mImagePicker->setImageRef(*background->image());
    mDisplayMode->setMixedValues(false);
    // A mode missing from the list gives -1, which becomes row 0. With constantOnly a Cover record
    // is thus shown as Constant, while the record itself stays unchanged until an edit.
    mDisplayMode->setCurrentIndex(qMax(0, mDisplayMode->findData(background->displayMode())));
    mPosition->setIndex(background->position());

    const QSize size = imageFileSize(background->image()->key());
    if (size.isValid()) {
        // The field maxima must be raised before the values are set. Otherwise a width of 1200
        // would be cut to the maximum left by a smaller image shown before.
        takeImageSize(size);
        const QSize fixed = background->image()->transformation().fixedSize();
        // A record without a valid fixed size is shown with the pixel size of its file.
        showSizeFields(fixed.isValid() ? fixed : size);
        mSizePart->show();
    } else {
        forgetImageSize();
        mSizePart->hide();
    }
    refreshStackSize();
    QTimer::singleShot(RefitDelayMs, this, &BackgroundWidget::refreshStackSize);
}

// With the pixel size invalid, applyTypedSize returns at once and showSizeFields leaves the fields
// alone.
void BackgroundWidget::forgetImageSize()
{
    mPixelSize = mCoverSize = mContainSize = mConstantSize = mRestoreSize = QSize();
}

// Each property is compared on its own, so records that differ only in position still show their
// common colour, image and display mode. The list must not be empty.
void BackgroundWidget::showMixed()
{
    const ComponentBackground *first = mBackgrounds.first();
    if (allEqual<int>(mBackgrounds, [](const ComponentBackground *b) { return b->type(); })) {
        setMode(first->type());
    } else {
        mModeWidget->setUndefined(true);
        mStack->setCurrentIndex(0);
        // Has to follow setUndefined, which unchecks all buttons. Checking it from code emits no
        // activated, so the records keep their differing types.
        mModeWidget->buttons().first()->setChecked(true);
    }

    bool sameGradient = true;
    for (const ComponentBackground *background : qAsConst(mBackgrounds)) {
        if (!background->gradient()->equals(first->gradient()))
            sameGradient = false;
    }
    mColorButton->setUndefined(!sameGradient);
    if (sameGradient)
        mColorButton->setColor(first->gradient()->color1());

    if (allEqual<QString>(mBackgrounds, [](const ComponentBackground *b) { return b->image()->key(); })) {
        mImagePicker->setMixedValues(false);
        mImagePicker->setImageRef(*first->image());
        const QSize size = imageFileSize(first->image()->key());
        if (size.isValid()) {
            takeImageSize(size);
            const QSize fixed = first->image()->transformation().fixedSize();
            showSizeFields(fixed.isValid() ? fixed : size);
            // The same image may be displayed in different sizes. Then only the number fields
            // disappear; the restore button and the original size stay, so the user can still give
            // all records one size.
            setSizeFieldsVisible(allEqual<QSize>(
                mBackgrounds, [](const ComponentBackground *b) { return b->image()->transformation().fixedSize(); }));
            mSizePart->show();
        } else {
            forgetImageSize();
            mSizePart->hide();
        }
    } else {
        // Differing images have no common pixel size, so there is no ratio or maximum that typed
        // numbers could follow.
        forgetImageSize();
        mSizePart->hide();
        refreshStackSize();
        mImagePicker->setMixedValues(true);
    }

    if (allEqual<int>(mBackgrounds, [](const ComponentBackground *b) { return b->displayMode(); })) {
        mDisplayMode->setMixedValues(false);
        mDisplayMode->setCurrentIndex(qMax(0, mDisplayMode->findData(first->displayMode())));
    } else {
        mDisplayMode->setMixedValues(true);
    }

    if (allEqual<int>(mBackgrounds, [](const ComponentBackground *b) { return b->position(); })) {
        mPosition->setIndex(first->position());
    } else {
        mPosition->clearHighlight(true);
    }
    refreshStackSize();
    // The timer is bound to this widget, so the call is dropped if the widget is destroyed within
    // the delay.
    QTimer::singleShot(RefitDelayMs, this, &BackgroundWidget::refreshStackSize);
}

QSize BackgroundWidget::imageFileSize(const QString &key)
{
    if (key.isEmpty())
        return QSize();
    const QSize size = ImageUtils::imageSize(Project::instance()->path(Project::ResourcesFolder) + key);
    // QSize regards 0 x 50 as valid. Turning sizes with a zero side into an invalid one lets the
    // callers test isValid alone.
    return size.isEmpty() ? QSize() : size;
}

// Only the width of the reference counts. With a reference 600 wide, an image of 1200 x 800 gets
// 600 x 400, while one of 300 x 200 keeps its size instead of growing to 600 x 400. Without a
// valid reference the pixel size is returned.
QSize BackgroundWidget::constantSizeFor(const QSize &pixelSize) const
{
    if (!mReferenceSize.isValid())
        return pixelSize;
    const QSize scaled = ImageUtils::scaledKeepingRatio(pixelSize, QSize(mReferenceSize.width(), Unbounded));
    // Never larger than the image itself.
    return pixelSize.width() < scaled.width() ? pixelSize : scaled;
}

void BackgroundWidget::takeImageSize(const QSize &size)
{
    mPixelSize = size;
    mCoverSize = size;
    mContainSize = size;
    mRestoreSize = size;
    // Lowering a maximum can cut the current value. The muted setter keeps that from being taken
    // for a size typed by the user.
    mWidth->mutedSetMaximum(size.width());
    mHeight->mutedSetMaximum(size.height());
    mSizeLabel->setText(tr("Original Size") + QStringLiteral(" : ") + QString::number(size.width())
                        + QStringLiteral(" x ") + QString::number(size.height()));
    // Reads the reference size as it is now, so setReferenceSize has to be called before the
    // records are bound; a later call does not recompute this size.
    mConstantSize = constantSizeFor(size);
}

// Returns a reference so that callers can also store a new size for the mode. With constantOnly
// the argument is ignored and the constant size is used throughout.
QSize &BackgroundWidget::modeSize(int mode)
{
    if (mConstantOnly)
        return mConstantSize;
    switch (mode) {
    case ComponentBackground::Cover:
        return mCoverSize;
    case ComponentBackground::Contain:
        return mContainSize;
    case ComponentBackground::Constant:
        return mConstantSize;
    default:
        // Cleared on each call, so a size stored here earlier is not handed out to a later caller.
        mNoModeSize = QSize();
        return mNoModeSize;
    }
}

QSize BackgroundWidget::chooseSizeForMode(int mode)
{
    const QSize size = modeSize(mode);
    showSizeFields(size);
    return size;
}

// Gives -1 when the list has no current entry.
int BackgroundWidget::currentModeData() const
{
    const QVariant data = mDisplayMode->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// An invalid size leaves the old numbers in place. Both fields are set muted, because a signal
// from the width would run applyTypedSize and write to the records before the height is set.
void BackgroundWidget::showSizeFields(const QSize &size)
{
    if (!size.isValid())
        return;
    mWidth->mutedSetValue(size.width());
    mHeight->mutedSetValue(size.height());
}

void BackgroundWidget::setSizeFieldsVisible(bool visible)
{
    mWidth->setVisible(visible);
    mTimes->setVisible(visible);
    mHeight->setVisible(visible);
}

// The mode widget has already moved its check mark before it emits activated, so only the page and
// the records are left to update.
void BackgroundWidget::onModeChanged(int index)
{
    mStack->setCurrentIndex(index);
    for (ComponentBackground *background : qAsConst(mBackgrounds))
        background->setType(index);
    emit modified();
}

void BackgroundWidget::onColorChanged(const QColor &color)
{
    for (ComponentBackground *background : qAsConst(mBackgrounds))
        background->gradient()->setColor1(color);
    emit modified();
}

void BackgroundWidget::onImageChanged(const EntityRefImage &refImage)
{
    // Looks only at the end of the key, in any letter case. Any answer but Yes, closing the dialog
    // included, leaves the records untouched and emits nothing.
    if (refImage.key().endsWith(QStringLiteral("png"), Qt::CaseInsensitive)) {
        const auto answer = MessageBoxZarn::question(
            this, QString(),
            tr("PNG is not recommended for large background images.\nDo you really want to use this image?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            if (!mBackgrounds.isEmpty())
                mImagePicker->setImageRef(*mBackgrounds.first()->image());
            return;
        }
    }
    mImagePicker->setMixedValues(false);
    const QSize size = imageFileSize(refImage.key());
    if (size.isValid()) {
        takeImageSize(size);
        // Needs the sizes just taken. For an image of 1200 x 800 and a reference 600 wide,
        // Constant yields 600 x 400 and Cover the full 1200 x 800.
        const QSize chosen = chooseSizeForMode(currentModeData());
        setSizeFieldsVisible(true);
        mSizePart->show();
        refreshStackSize();
        for (ComponentBackground *background : qAsConst(mBackgrounds)) {
            background->image()->copyDirect(&refImage);
            // Set after the copy, so that the size chosen here stands whatever the copied
            // reference brings along.
            background->image()->transformation().setFixedSize(chosen);
        }
    } else {
        // An empty key and a file without a readable size both end here: the records get an empty
        // image and no fixed size.
        forgetImageSize();
        const EntityRefImage empty;
        for (ComponentBackground *background : qAsConst(mBackgrounds)) {
            background->image()->copyDirect(&empty);
            background->image()->transformation().setFixedSize(QSize());
        }
        mSizePart->hide();
        refreshStackSize();
    }
    emit modified();
}

void BackgroundWidget::applyTypedSize(const QSize &box)
{
    if (mBackgrounds.isEmpty() || !mPixelSize.isValid())
        return;
    // The ratio comes from the file's pixels, not from the size shown before, so rounding does not
    // add up over several edits. For 1200 x 800 a typed width of 300 gives 300 x 200, and so does
    // a typed height of 200.
    const QSize size = ImageUtils::scaledKeepingRatio(mPixelSize, box);
    for (ComponentBackground *background : qAsConst(mBackgrounds))
        background->image()->transformation().setFixedSize(size);
    showSizeFields(size);
    // Remembered for the current display mode, so switching to another mode and back brings the
    // typed size back until new image sizes are taken.
    modeSize(currentModeData()) = size;
    emit modified();
}

void BackgroundWidget::onImageImageWidthChanged(int width)
{
    applyTypedSize(QSize(width, Unbounded));
}

void BackgroundWidget::onImageImageHeightChanged(int height)
{
    applyTypedSize(QSize(Unbounded, height));
}

// Restores the file's full pixel size, even in the constant mode, where a new image would be
// limited to the reference width. The button sits in the size part, which is shown only for a
// readable image.
void BackgroundWidget::onImageRestore()
{
    showSizeFields(mRestoreSize);
    modeSize(currentModeData()) = mRestoreSize;
    for (ComponentBackground *background : qAsConst(mBackgrounds))
        background->image()->transformation().setFixedSize(mRestoreSize);
    emit modified();
    // All records now share one size, so number fields hidden because of differing sizes can
    // return.
    setSizeFieldsVisible(true);
}

void BackgroundWidget::onImageModeChanged(int index)
{
    const int mode = mConstantOnly ? int(ComponentBackground::Constant) : mDisplayMode->itemData(index).toInt();
    // Each mode brings its own remembered size along. When no image size is known this is invalid,
    // and the records get an invalid fixed size together with the new mode.
    const QSize size = chooseSizeForMode(mode);
    for (ComponentBackground *background : qAsConst(mBackgrounds)) {
        background->setDisplayMode(mode);
        background->image()->transformation().setFixedSize(size);
    }
    mDisplayMode->setMixedValues(false);
    refreshStackSize();
    emit modified();
}

// The index is stored as the picker reports it, in the same numbering that showSingle passes back
// to the picker.
void BackgroundWidget::onImagePositionChanged(int index)
{
    for (ComponentBackground *background : qAsConst(mBackgrounds))
        background->setPosition(index);
    emit modified();
}
