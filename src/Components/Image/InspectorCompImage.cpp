/*
 * Builds the image panel and ties its controls to the record of the item shown. enterDatas() and
 * enterLangData() fill the controls, the second with the texts of one language. A pick in either
 * picture button goes through onPicked(), which changes the key in the record, then
 * recomputeImage(), which brings the item's drawing, size and surrounding layout up to date. The
 * warnings are worked out from the record's normal picture and the scaling choice, and are
 * refreshed after a fill, a pick or a change of scaling.
 */
#include "InspectorCompImage.h"

#include "BootstrapImageRef.h"
#include "DataCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Languages/LocalizedDataImage.h"
#include "src/Core/Project/Project.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/InspectorUi.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "zarncommon/Files/FileUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

// A warning under the scaling choice, shown only when it applies.
Label *warningLabel(QWidget *parent, const QString &text = QString())
{
    Label *label = InspectorUi::smallLabel(text, parent);
    label->hide();
    return label;
}

// The texts are looked up in a translation context of their own, not the one of this class. When
// no translation is found the key itself is shown, so the keys must match the translation files
// exactly.
QString scalingText(const char *text)
{
    return QCoreApplication::translate("Image Scaling", text);
}

} // namespace

InspectorCompImage::InspectorCompImage(QWidget *parent)
    : InspectorComponent(parent)
{
    QVBoxLayout *content = contentLayout();

    auto *pickers = new QHBoxLayout;
    pickers->setContentsMargins(0, 0, 0, 0);
    pickers->setSpacing(3);
    mNormalPicker = new ImagePickerButtonSL(this);
    mNormalPicker->setFixedSize(100, 100);
    pickers->addWidget(mNormalPicker);
    auto *column = new QVBoxLayout;
    auto *overLabel = new QLabel(tr("Overed image"), this);
    overLabel->setMargin(5);
    InspectorUi::setSmallFont(overLabel);
    overLabel->setWordWrap(true);
    overLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(overLabel);
    mOverPicker = new ImagePickerButtonSL(this);
    mOverPicker->setFixedSize(70, 70);
    column->addWidget(mOverPicker, 0, Qt::AlignHCenter);
    pickers->addLayout(column);
    content->addLayout(pickers);

    mTooltip = new LineEditSLRC(this);
    mTooltip->setPlaceholderText(tr("Type the image tooltip"));
    content->addWidget(mTooltip);

    mScaling = new ComboBox(this);
    InspectorUi::setSmallFont(mScaling);
    // The number given with each entry is the value bound to the record, and
    // recomputeImageWarning() tests for 1 and 2. Entries can be moved or renamed, but their
    // numbers must stay.
    mScaling->addItem(scalingText("Prefered"), 0);
    mScaling->addItem(scalingText("Double"), 1);
    mScaling->addItem(scalingText("None"), 2);
    content->addWidget(mScaling);
    mNoScalingWarning = warningLabel(this, scalingText("Warning no scaling"));
    mDoubleScalingWarning = warningLabel(this, scalingText("Warning double scaling"));
    mSizeWarning = warningLabel(this);
    content->addWidget(mNoScalingWarning);
    content->addWidget(mDoubleScalingWarning);
    content->addWidget(mSizeWarning);

    auto *linkBox = new QVBoxLayout;
    linkBox->setContentsMargins(0, 0, 0, 0);
    linkBox->setSpacing(0);
    auto *linkTitle = new QLabel(tr("Image link"), this);
    GuiTheme::styleInfoLabel(linkTitle);
    linkBox->addWidget(linkTitle);
    mLink = new LinkWidget(this, QList<int>());
    linkBox->addWidget(mLink);
    content->addLayout(linkBox);

    mLazyLoad = new CheckBox(tr("Enable lazy load"), this);
    content->addWidget(mLazyLoad);
    content->addSpacing(5);

    connectControls({mLazyLoad, mNormalPicker, mOverPicker, mTooltip, mScaling, mLink});

    connect(mNormalPicker, qOverload<const EntityRefImage &>(&ImagePickerButtonSL::modified), this,
            [this](const EntityRefImage &chosen) {
                // The record is looked up at the time of the pick rather than captured, because
                // the panel can be filled with another item's record after this connection is
                // made.
                if (DataCompImage *data = imageData())
                    onPicked(data->images()->normal(), chosen);
            });
    connect(mOverPicker, qOverload<const EntityRefImage &>(&ImagePickerButtonSL::modified), this,
            [this](const EntityRefImage &chosen) {
                if (DataCompImage *data = imageData())
                    onPicked(data->images()->over(), chosen);
            });
    // The activated signal comes from a user's choice and not from a value set by code, which is
    // why enterDatas() refreshes the warnings itself.
    connect(mScaling, qOverload<int>(&ComboBox::activated), this, &InspectorCompImage::recomputeImageWarning);
}

DataCompImage *InspectorCompImage::imageData() const
{
    return dataAs<DataCompImage>();
}

void InspectorCompImage::enterDatas()
{
    DataCompImage *data = imageData();
    if (!data)
        return;
    mNormalPicker->initImageRef(*data->images()->normal());
    mOverPicker->initImageRef(*data->images()->over());
    // Scaling is edited for the normal picture alone. The reference matters: a copy of the
    // transformation would leave the combo bound to a value outside the record.
    ImageTransformation &transformation = data->images()->normal()->transformation();
    mScaling->bindIntValue(transformation.imageScalingValue());
    mLink->setLink(data->link());
    // The check box gets the address of the record's own flag, not a copy of it.
    mLazyLoad->bindValue(data->lazyLoadValue());
    // This comes last because the warnings read the scaling from the combo, which must already
    // show this record's value.
    recomputeImageWarning();
}

void InspectorCompImage::enterLangData(LocalizedData *data)
{
    auto *image = qobject_cast<LocalizedDataImage *>(data);
    // Language data of another type binds the edit to an empty title of the panel's own, so that
    // it lets go of the title bound before.
    mTooltip->bindValue(image ? image->titleValue() : &mNoTitle);
}

void InspectorCompImage::chooseNormalImage()
{
    mNormalPicker->getImage();
}

// Both pickers end here; the target decides which picture of the pair changes.
void InspectorCompImage::onPicked(EntityRefImage *target, const EntityRefImage &chosen)
{
    // The key alone: the publishing settings of the reference stay.
    target->setKey(chosen.key());
    recomputeImage();
}

void InspectorCompImage::recomputeImage()
{
    // The order matters: refreshContent() makes the image item read the natural size of the new
    // picture, its height is worked out from that size, and the layout above it needs the new
    // height. Without an item the warnings are still refreshed.
    if (ItemComponent *component = item()) {
        component->refreshContent();
        component->updateSize();
        component->updateLayoutUpwards();
    }
    recomputeImageWarning();
}

void InspectorCompImage::recomputeImageWarning()
{
    const DataCompImage *data = imageData();
    const EntityRefImage *normal = data ? data->images()->normal() : nullptr;
    // With no normal picture all three warnings stay hidden, even if an over picture is set.
    const bool hasPicture = normal && !normal->key().isEmpty();
    const int scaling = mScaling->currentData().toInt();
    mNoScalingWarning->setVisible(hasPicture && scaling == 2);
    mDoubleScalingWarning->setVisible(hasPicture && scaling == 1);
    bool big = false;
    // The file is looked at for the unscaled choice alone, which spares the disk access in the
    // other cases.
    if (hasPicture && scaling == 2) {
        const QString path = normal->filePath(Project::instance());
        const qint64 bytes = QFileInfo(path).size();
        // The limit is 1024 x 1024 bytes: a file of exactly 1048576 bytes gives no warning, one
        // byte more does. A missing file counts as 0 bytes and gives none.
        if (bytes > 1048576) {
            const QSize size = QImageReader(path).size();
            mSizeWarning->setTextColor(GuiTheme::colorRed());
            // The second line gives the file's size and then its pixels, for instance "(4000 x
            // 3000)".
            mSizeWarning->setText(tr("Warning image is big !!") + QLatin1Char('\n')
                                  + QStringLiteral("%1 (%2 x %3)")
                                        .arg(FileUtils::fileSizeToString(bytes))
                                        .arg(size.width())
                                        .arg(size.height()));
            big = true;
        }
    }
    // Setting the visibility on every call hides a text left from an earlier picture.
    mSizeWarning->setVisible(big);
}
