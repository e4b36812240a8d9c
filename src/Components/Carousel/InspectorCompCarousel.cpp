/*
 * Builds the panel that edits one carousel's data record and keeps the item in the layout in step
 * with it. The constructor creates the controls once; enterDatas then points them at the record of
 * the current component and can run again for another one. Most controls are given a reference to
 * a field, but the format box is handled by hand, since its one choice stands for both the ratio
 * mode flag and the ratio. Photos are edited in a separate dialog opened by editImages.
 */
#include "InspectorCompCarousel.h"

#include "DataCompCarousel.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryEditionDialog.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/InspectorUi.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Controls/Label.h"

#include <QCoreApplication>
#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

// Looks the text up in the "Image Scaling" context; tr() would search under the class name instead
// and miss these entries.
QString scalingText(const char *text)
{
    return QCoreApplication::translate("Image Scaling", text);
}

// A warning under the scaling choice, shown only when it applies.
Label *warningLabel(QWidget *parent, const QString &text)
{
    // Starts hidden because no scaling is known until enterDatas has bound a record;
    // recomputeImageWarning decides visibility from then on.
    Label *label = InspectorUi::smallLabel(text, parent);
    label->hide();
    return label;
}

} // namespace

InspectorCompCarousel::InspectorCompCarousel(QWidget *parent)
    : InspectorComponent(parent)
{
    connect(propertiesBox(), &GenericPropertiesCompWidget::modified, this, &InspectorCompCarousel::onGenericModified);
    QVBoxLayout *content = contentLayout();

    mEdit = new Button(tr("Edit images of gallery"), this);
    mEdit->setIcon(QIcon(QStringLiteral(":/BasicControls/action_edit.png")));
    mEdit->setIconSize(QSize(24, 24));
    content->addWidget(mEdit, 0, Qt::AlignLeft);
    connect(mEdit, &QPushButton::clicked, this, &InspectorCompCarousel::editImages);
    content->addSpacing(10);

    mScaling = new ComboBox(this);
    InspectorUi::setSmallFont(mScaling);
    // The second argument is the number bound to the gallery's scaling mode. recomputeImageWarning
    // tests for 1 and 2, so these numbers and that method must change together.
    mScaling->addItem(scalingText("Prefered"), 0);
    mScaling->addItem(scalingText("Double"), 1);
    mScaling->addItem(scalingText("None"), 2);
    content->addWidget(mScaling);
    // A combo box emits activated for a user's choice only, not when code sets the index, so
    // enterDatas has to call the slot itself.
    connect(mScaling, qOverload<int>(&ComboBox::activated), this, &InspectorCompCarousel::recomputeImageWarning);
    mNoScalingWarning = warningLabel(this, scalingText("Warning no scaling"));
    mDoubleScalingWarning = warningLabel(this, scalingText("Warning double scaling"));
    content->addWidget(mNoScalingWarning);
    content->addWidget(mDoubleScalingWarning);
    content->addSpacing(10);

    GenericPropertiesCompWidget *box = propertiesBox();
    mFormat = new ComboBox(this);
    // Row 0 carries no ratio and means fixed height, which the handlers detect by its index. The
    // separator takes row 1, so the five ratios fill rows 2 to 6.
    mFormat->addItem(tr("Constant height"));
    mFormat->insertSeparator(1);
    // QT_TR_NOOP only marks the words for translation; tr() in the loop translates them at run
    // time. The entry with QSize(16, 9) becomes "Horizontal (16/9)" when untranslated, and the
    // size itself is kept as the row's data.
    const struct {
        const char *word;
        QSize ratio;
    } ratios[] = {{QT_TR_NOOP("Horizontal"), QSize(16, 9)},
                  {QT_TR_NOOP("Horizontal"), QSize(4, 3)},
                  {QT_TR_NOOP("Square"), QSize(1, 1)},
                  {QT_TR_NOOP("Vertical"), QSize(3, 4)},
                  {QT_TR_NOOP("Vertical"), QSize(9, 16)}};
    for (const auto &entry : ratios)
        mFormat->addItem(tr(entry.word) + QStringLiteral(" (%1/%2)").arg(entry.ratio.width()).arg(entry.ratio.height()),
                         entry.ratio);
    box->addPropertyRow(tr("Format"), mFormat);
    connect(mFormat, qOverload<int>(&ComboBox::activated), this, &InspectorCompCarousel::onRatioComboChanged);

    mFixedHeight = new IntPropAccordingScreenLineEditWidget(this);
    mFixedHeight->setRange(50, 1000);
    mFixedHeight->setDefaultValue(500);
    box->addWidget(mFixedHeight, Qt::AlignRight, true);
    connect(mFixedHeight, &IntPropAccordingScreenLineEditWidget::modified, this,
            &InspectorCompCarousel::onFixedHeightModified);

    mDisplayMode = new ComboBox(this);
    // The stored number is the item data, not the row: row 0 holds 1 and row 1 holds 0. Binding by
    // row index would swap the two modes.
    mDisplayMode->addItem(QStringLiteral("contain"), 1);
    mDisplayMode->addItem(QStringLiteral("cover"), 0);
    box->addPropertyRow(tr("Display mode"), mDisplayMode);

    mColor = new ColorPickerButton(this, true, QColor(), nullptr);
    box->addPropertyRow(tr("Background Color"), mColor);
    mHideThumbs = new CheckBox(this);
    box->addPropertyRow(tr("Hide thumbs"), mHideThumbs);
    mAutostart = new CheckBox(this);
    box->addPropertyRow(tr("Auto start"), mAutostart);
    mOverlay = new CheckBox(this);
    box->addPropertyRow(tr("Start with overlay active"), mOverlay);
    mDelay = new ComboBox(this);
    // The item data is the plain number of seconds, 1 to 15, and the "s" belongs to the label
    // only.
    for (int seconds = 1; seconds <= 15; ++seconds)
        mDelay->addItem(QString::number(seconds) + QLatin1Char('s'), seconds);
    box->addPropertyRow(tr("Delay image- Carouse"), mDelay);
    // The delay can be edited only while auto start is checked.
    connect(mAutostart, &QAbstractButton::toggled, mDelay, &QWidget::setEnabled);

    // The edit button is left out because a click alone changes nothing; editImages emits modified
    // itself.
    connectControls({mScaling, mFormat, mFixedHeight, mDisplayMode, mColor, mHideThumbs, mAutostart, mOverlay,
                     mDelay});
}

DataCompCarousel *InspectorCompCarousel::carouselData() const
{
    return dataAs<DataCompCarousel>();
}

// Does nothing without a record, leaving the controls as they were.
void InspectorCompCarousel::enterDatas()
{
    DataCompCarousel *data = carouselData();
    if (!data)
        return;
    if (data->ratioMode()) {
        // findData returns -1 for a ratio outside the five rows. The box then shows row 0, while
        // the record keeps its ratio and the height field stays disabled.
        const int index = mFormat->findData(data->ratio());
        mFormat->setCurrentIndex(index < 0 ? 0 : index);
        mFixedHeight->setEnabled(false);
    } else {
        mFormat->setCurrentIndex(0);
        mFixedHeight->setEnabled(true);
        // The height is held per screen, so the field receives the whole property plus the screen
        // to edit.
        mFixedHeight->setProperty(data->fixedHeight(), PageLayoutScene::currentScreen());
    }
    mDisplayMode->bindIntValue(&data->coverModeRef());
    mHideThumbs->bindValue(&data->hideThumbsRef());
    mDelay->bindIntValue(&data->durationInterslideRef());
    // Set directly because toggled fires only when the check box changes state; a box already in
    // the right state would leave the delay's enabled state stale.
    mDelay->setEnabled(data->autostart());
    mAutostart->bindValue(&data->autostartRef());
    mOverlay->bindValue(&data->startWithOverlayRef());
    mColor->synchronizeProperty(data->backgroundColorRef());
    mScaling->bindIntValue(&data->gallery()->imageScalingModeRef());
    recomputeImageWarning();
}

void InspectorCompCarousel::refreshItem()
{
    if (ItemComponent *component = item())
        component->refreshComponent();
}

// Writes the chosen row into the record before redrawing. Row 2, for example, sets ratio mode with
// QSize(16, 9) and disables the height field. Row 0 only clears the mode, so the last ratio stays
// stored.
void InspectorCompCarousel::onRatioComboChanged()
{
    DataCompCarousel *data = carouselData();
    if (!data)
        return;
    if (mFormat->currentIndex() == 0) {
        data->setRatioMode(false);
        mFixedHeight->setEnabled(true);
        mFixedHeight->setProperty(data->fixedHeight(), PageLayoutScene::currentScreen());
    } else {
        data->setRatioMode(true);
        data->setRatio(mFormat->currentData().toSize());
        mFixedHeight->setEnabled(false);
    }
    refreshItem();
}

void InspectorCompCarousel::onFixedHeightModified()
{
    refreshItem();
}

void InspectorCompCarousel::onChangeSkipScaling(bool)
{
    refreshItem();
}

void InspectorCompCarousel::onGenericModified()
{
    refreshItem();
}

// Value 0, as well as a box with no current row, hides both warnings, because toInt gives 0 for an
// invalid variant.
void InspectorCompCarousel::recomputeImageWarning()
{
    const int scaling = mScaling->currentData().toInt();
    mNoScalingWarning->setVisible(scaling == 2);
    mDoubleScalingWarning->setVisible(scaling == 1);
}

// Also called by the item on a double click. Once the dialog's callback runs, the components using
// the same gallery key are refreshed through the scene, then modified is emitted for this one.
void InspectorCompCarousel::editImages()
{
    DataCompCarousel *data = carouselData();
    if (!data)
        return;
    GalleryEditionDialog dialog(this, data->gallery(), GalleryEditionWidget::CarouselContext);
    dialog.execThen([this, data] {
        if (PageLayoutScene *layoutScene = scene())
            layoutScene->refreshComponentsUsing("EntityRefGallery", data->gallery()->key());
        emit modified();
    });
}
