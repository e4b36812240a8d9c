/*
 * Builds the image form and keeps its fields in step with each other. Callers fill it through the
 * setters, the user edits it, and the getters read the controls, apart from size and margins,
 * which are kept in mCurrentSize and mMargins. Size changes end in showSize(), and ratios are
 * worked out from mNaturalSize, so setNaturalSize() has to run before an edit in a spin box or a
 * reset can give a useful size. Where Qt signals only the user's actions, the setters call the
 * matching update themselves.
 */
#include "ImageAddon.h"

#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/widgetsCommon/CheckBoxAccordingPage.h"
#include "src/FramePageEditor/Inspector/Margin4ValuesCtrl.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageTransformation.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using InspectorControls::SpinBox;

namespace {

const int minimumSide = 10;
const int maximumSide = 99999;
const int defaultMargin = 10;

// The displayed width a reference carries: its fixed size, else the size it is limited to.
int displayedWidth(const EntityRefImage &ref)
{
    const ImageTransformation &transformation = ref.transformation();
    // A default QSize is -1 x -1 and not valid, so a reference without a fixed size falls through
    // to its maximum size. That width can itself be zero or negative, which onImageChanged() takes
    // as no width at all.
    if (transformation.fixedSize().isValid() && transformation.fixedSize().width() > 0)
        return transformation.fixedSize().width();
    return transformation.maxSize().width();
}

} // namespace

// The signals are connected only once all controls exist. Raising a box's minimum above its value
// changes the value and emits valueChanged, so with an earlier connection onSpinChanged() could
// run before mHeight is created.
ImageAddon::ImageAddon(QWidget *parent)
    : AddonWidget(parent)
{
    setObjectName(QStringLiteral("ImageAddon"));
    resize(302, 371);
    setPositionMode(AboveOwnWidth);
    setWindowTitle(tr("Image Settings - Text Component"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    setMinimumWidth(300);

    mPicker = new ImagePickerButtonSL(this);
    mPicker->setFixedSize(128, 128);
    layout->addWidget(mPicker);

    // Size.
    QLabel *sizeTitle = nullptr;
    mSizeWidget = boldPanel(QStringLiteral("sizeWidget"), tr("Image Size"), sizeTitle);
    sizeTitle->setObjectName(QStringLiteral("label_9"));
    auto *sizeLayout = new QHBoxLayout;
    sizeLayout->setObjectName(QStringLiteral("sizeLayout"));
    mWidth = new SpinBox(mSizeWidget);
    mWidth->setObjectName(QStringLiteral("spWidth"));
    mWidth->setMinimum(minimumSide);
    mWidth->setAlignment(Qt::AlignRight);
    mWidth->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto *times = new QLabel(QStringLiteral("x"), mSizeWidget);
    times->setObjectName(QStringLiteral("xLabel"));
    times->setAlignment(Qt::AlignCenter);
    mHeight = new SpinBox(mSizeWidget);
    mHeight->setObjectName(QStringLiteral("spHeight"));
    mHeight->setMinimum(minimumSide);
    mHeight->setAlignment(Qt::AlignLeft);
    mHeight->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The height of a plain spin box in the current style gives the button its size, so that it
    // fits the row. With h = 22 the button is 19 x 23 and its icon 15 x 15.
    const int h = QSpinBox().sizeHint().height();
    mRestore = new ButtonSlrc(mSizeWidget);
    mRestore->setObjectName(QStringLiteral("pbRestoreSize"));
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(h - 3, h + 1);
    style.iconSize = QSize(h - 7, h - 7);
    style.setIconPath(QStringLiteral(":/BasicControls/line_edit_restore.png"));
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(QStringLiteral("#E1E1E1")));
    mRestore->setStyle(style);
    mRestore->setToolTip(tr("Reset image originale size"));
    sizeLayout->addWidget(mWidth);
    sizeLayout->addWidget(times);
    sizeLayout->addWidget(mHeight);
    sizeLayout->addWidget(mRestore);
    sizeLayout->addStretch();
    // layout() returns a plain QLayout, which has addItem() but no addLayout(). The row's widgets
    // are not reparented this way, which is why each was created with mSizeWidget as its parent.
    mSizeWidget->layout()->addItem(sizeLayout);
    mOriginalSize = new QLabel(mSizeWidget);
    mOriginalSize->setObjectName(QStringLiteral("lbOriginalSize"));
    mSizeWidget->layout()->addWidget(mOriginalSize);
    layout->addWidget(mSizeWidget);

    // Scaling at publication.
    QLabel *scalingTitle = nullptr;
    QWidget *scalingWidget = boldPanel(QStringLiteral("widget_4"), tr("Skip the image scaling"), scalingTitle);
    scalingTitle->setObjectName(QStringLiteral("label_3"));
    mWarningPrefered = new Label(ImageTransformation::labelWarningPreferedScaling(), scalingWidget);
    mWarningPrefered->setObjectName(QStringLiteral("label_warning_prefered"));
    mWarningSkip = new Label(ImageTransformation::labelWarningNoScaling(), scalingWidget);
    mWarningSkip->setObjectName(QStringLiteral("label_warning_skip_scaling"));
    mWarningDouble = new Label(ImageTransformation::labelWarningDoubleScaling(), scalingWidget);
    mWarningDouble->setObjectName(QStringLiteral("label_warning_double_scaling"));
    for (Label *warning : {mWarningPrefered, mWarningSkip, mWarningDouble}) {
        warning->setWordWrap(true);
        scalingWidget->layout()->addWidget(warning);
    }
    mScaling = new QComboBox(scalingWidget);
    mScaling->setObjectName(QStringLiteral("cbImageScalingMode"));
    // The mode is the item's data, not its position: the other methods go through findData() and
    // currentData(). Items can be reordered as long as each keeps its number.
    mScaling->addItem(ImageTransformation::labelPrefered(), 0);
    mScaling->addItem(ImageTransformation::labelDouble(), 1);
    mScaling->addItem(ImageTransformation::labelNone(), 2);
    scalingWidget->layout()->addWidget(mScaling);
    layout->addWidget(scalingWidget);

    // Percent mode.
    QLabel *percentTitle = nullptr;
    QWidget *percentWidget = boldPanel(QStringLiteral("widget"), tr("Image - Percent mode"), percentTitle);
    percentTitle->setObjectName(QStringLiteral("label_2"));
    auto *detail = new Label(tr("Image - percent mode - detailled description qsdqsd  dqsd qsdqsd qs  dsq dqs qsd "),
                             percentWidget);
    detail->setObjectName(QStringLiteral("percentDetail"));
    detail->setWordWrap(true);
    percentWidget->layout()->addWidget(detail);
    mPercentMode = new QCheckBox(tr("Activate"), percentWidget);
    mPercentMode->setObjectName(QStringLiteral("imagePercentMode"));
    percentWidget->layout()->addWidget(mPercentMode);
    layout->addWidget(percentWidget);

    // Margins.
    layout->addSpacing(10);
    mMarginCtrl = new Margin4ValuesCtrl(this);
    mMarginCtrl->setLabel(StringUtils::richTextToBold(tr("Image Margin")));
    mMarginCtrl->setSpacing(2);
    mMarginCtrl->checkBox()->hide();
    mMarginCtrl->setDefaultValue(defaultMargin);
    layout->addWidget(mMarginCtrl);

    // Tooltip.
    QLabel *tooltipTitle = nullptr;
    QWidget *tooltipWidget = boldPanel(QStringLiteral("widget_2"), tr("Tooltip"), tooltipTitle);
    tooltipTitle->setObjectName(QStringLiteral("label"));
    mToolTip = new QLineEdit(tooltipWidget);
    mToolTip->setObjectName(QStringLiteral("imageToolTip"));
    tooltipWidget->layout()->addWidget(mToolTip);
    layout->addWidget(tooltipWidget);

    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mButtons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(mButtons);

    connect(mPicker, QOverload<const EntityRefImage &>::of(&ImagePickerButtonSL::modified), this,
            &ImageAddon::onImageChanged);
    connect(mWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageAddon::onSpinChanged);
    connect(mHeight, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageAddon::onSpinChanged);
    connect(mRestore, &ButtonSlrc::clicked, this, &ImageAddon::onReset);
    connect(mMarginCtrl, &Abstract4ValuesCtrl::valuesPropertiesChanged, this, &ImageAddon::onMarginChanged);
    connect(mScaling, QOverload<int>::of(&QComboBox::activated), this, &ImageAddon::onComboScalingModeActivated);
    connect(mPercentMode, &QCheckBox::clicked, this, &ImageAddon::updateSizePanel);
    connect(mButtons, &QDialogButtonBox::accepted, this, &ImageAddon::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &ImageAddon::reject);
    // The combo box starts on its first item, whose data is 0, so this first call leaves only the
    // preferred scaling warning visible.
    onComboScalingModeActivated();
}

// Returns a panel whose vertical layout already holds the bold title; callers append their
// controls through layout(). The title label comes back in the reference argument so that the
// caller can name it. Adding the panel to the dialog's layout is left to the caller.
QWidget *ImageAddon::boldPanel(const QString &name, const QString &title, QLabel *&label)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    label = new QLabel(StringUtils::richTextToBold(title), panel);
    layout->addWidget(label);
    return panel;
}

void ImageAddon::setTitle(const QString &title)
{
    mToolTip->setText(title);
}

void ImageAddon::setPercentMode(bool on)
{
    mPercentMode->setChecked(on);
    // setChecked() does not emit clicked, the signal that the size panel follows, so the panel is
    // refreshed here.
    updateSizePanel();
}

void ImageAddon::updateSizePanel()
{
    mSizeWidget->setEnabled(hasImage() && !mPercentMode->isChecked());
}

// The upper limit of the boxes is set here and not in the constructor. A size shown earlier is
// therefore held to the limit the boxes were built with, so call this before setImageSize().
void ImageAddon::setNaturalSize(const QSize &size)
{
    mNaturalSize = size;
    mWidth->mutedSetMaximum(maximumSide);
    mHeight->mutedSetMaximum(maximumSide);
    mOriginalSize->setText(tr("Original Size") + QStringLiteral(" : ") + QString::number(size.width())
                           + QStringLiteral(" x ") + QString::number(size.height()));
}

void ImageAddon::showSize(const QSize &size)
{
    mWidth->mutedSetValue(size.width());
    mHeight->mutedSetValue(size.height());
    // Taken from the argument and not read back from the boxes, which hold their value within
    // their limits. With a natural size of 400 x 20, a width of 100 gives a height of 5: the
    // height box stays at 10, while imageSize() returns 100 x 5.
    mCurrentSize = size;
}

void ImageAddon::setImageSize(const QSize &size)
{
    showSize(size);
}

void ImageAddon::setMargins(const QVector<int> &margins)
{
    // margins() returns this copy and not the control's values. It stays empty until this setter
    // runs or the control reports a change, whatever default the control shows.
    mMargins = margins;
    mMarginCtrl->setValues(margins);
}

void ImageAddon::setImageRef(EntityRefImage *ref)
{
    // Null leaves the picker with the reference it has; the size panel is refreshed in both cases,
    // because hasImage() reads the picker.
    if (ref)
        mPicker->setImageRef(*ref);
    updateSizePanel();
}

void ImageAddon::setScalingMode(int mode)
{
    // findData() gives -1 for an unknown mode, which clears the selection; scalingMode() then
    // returns 0 and the preferred warning is shown. The direct call is needed because activated is
    // emitted only when the user chooses an item.
    mScaling->setCurrentIndex(mScaling->findData(mode));
    onComboScalingModeActivated();
}

const EntityRefImage &ImageAddon::imageRef() const
{
    return mPicker->imageRef();
}

bool ImageAddon::hasImage() const
{
    return !mPicker->imageRef().key().isEmpty();
}

int ImageAddon::scalingMode() const
{
    return mScaling->currentIndex() < 0 ? 0 : mScaling->currentData().toInt();
}

QString ImageAddon::title() const
{
    return mToolTip->text();
}

bool ImageAddon::isPercentMode() const
{
    return mPercentMode->isChecked();
}

// Runs after the picker reports a change and reads the new reference from the picker itself. On
// removal the sizes keep their last values, so mCurrentSize can still give the width for a picture
// chosen later.
void ImageAddon::onImageChanged()
{
    updateSizePanel();
    // The picker's removal tells of an empty reference: there is no picture to measure.
    if (!hasImage()) {
        mOriginalSize->clear();
        return;
    }
    const EntityRefImage &ref = mPicker->imageRef();
    setNaturalSize(ref.imageSize(Project::instance()));
    // The new image keeps the displayed width and takes its own ratio.
    const int width = displayedWidth(ref) > 0 ? displayedWidth(ref) : mCurrentSize.width();
    // The width passes through the box first, so the height is worked out from a width already
    // held within the limits. A reference fixed at 240 with a natural size of 1200 x 800 gives 240
    // x 160; one fixed at 4 is raised to 10 before its height is computed.
    mWidth->mutedSetValue(width);
    showSize(ImageUtils::resizeImageToWidthKeepingRatio(mWidth->value(), mNaturalSize));
}

void ImageAddon::onSpinChanged()
{
    // The edited box is known only through sender(), so this must be reached by a signal; a direct
    // call counts as a width edit. The other side comes from the natural size and not from the
    // displayed one, so rounding does not build up over several edits. For a natural size of 800 x
    // 600, typing a height of 150 gives 200 x 150.
    const QSize size = sender() == mHeight ? ImageUtils::resizeImageToHeightKeepingRatio(mHeight->value(), mNaturalSize)
                                           : ImageUtils::resizeImageToWidthKeepingRatio(mWidth->value(), mNaturalSize);
    showSize(size);
}

void ImageAddon::onReset()
{
    showSize(mNaturalSize);
}

void ImageAddon::onMarginChanged(const QVector<int> &margins)
{
    mMargins = margins;
}

void ImageAddon::onComboScalingModeActivated()
{
    const int mode = mScaling->currentIndex() < 0 ? 0 : mScaling->currentData().toInt();
    mWarningSkip->setVisible(mode == 2);
    mWarningDouble->setVisible(mode == 1);
    mWarningPrefered->setVisible(mode != 1 && mode != 2);
}
