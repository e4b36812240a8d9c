/*
 * Edits one intensity for the parallax records of the whole selection. loadSelection() fetches the
 * records and hands them to the multi-value base class; a choice in the combo then reaches them
 * through onIntensityChange(), which writes, redoes the preview and emits modified(). The
 * selection is read afresh from the editor whenever it is needed, but writes go to the records
 * last handed over, so loadSelection() has to run after the selection changes.
 */
#include "ParallaxWidget.h"

#include "BoxModelTools.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ParallaxBackground.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

ItemContainer *containerItemOf(QGraphicsItem *item)
{
    // toGraphicsObject() gives null for a plain graphics item, and qobject_cast passes that null
    // on.
    return item ? qobject_cast<ItemContainer *>(item->toGraphicsObject()) : nullptr;
}

} // namespace

ParallaxWidget::ParallaxWidget(QWidget *parent, PageLayoutEditor *editor)
    : CommonMultiValueWidget(parent)
    , mEditor(editor)
    , mCombo(new ComboBox(this))
    , mInfo(new QLabel(this))
    , mPreview(new QLabel(this))
    , mNote(new QLabel(tr("Parallax disable on IOS/Android"), this))
{
    // The item data is the intensity stored in the record. 100 stands for no effect; lower numbers
    // count as active in refreshPreview().
    mCombo->addItem(tr("No effect"), 100);
    mCombo->addItem(tr("Parallax speed slow"), 80);
    mCombo->addItem(tr("Parallax speed medium"), 50);
    mCombo->addItem(tr("Parallax speed fast"), 20);
    mCombo->addItem(tr("Fixed bg parallax"), 0);
    mInfo->setWordWrap(true);
    mNote->setWordWrap(true);
    // Stands in for the image widget: the preview is scaled into 50 x 50.
    mPreview->setFixedSize(50, 50);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    layout->addWidget(mCombo);
    layout->addStretch();
    auto *block = new QVBoxLayout;
    block->setContentsMargins(0, 0, 0, 0);
    block->addSpacing(8);
    block->addWidget(mInfo);
    block->addSpacing(8);
    block->addWidget(mPreview);
    layout->addLayout(block);
    layout->addSpacing(5);
    layout->addWidget(mNote);

    // activated() reports only the user's choices, so setCurrentIndex() in applyValue() does not
    // write back into the records.
    connect(mCombo, QOverload<int>::of(&QComboBox::activated), this, &ParallaxWidget::onIntensityChange);
}

void ParallaxWidget::applyValue(QObject *property)
{
    CommonMultiValueWidget::applyValue(property);
    const auto *parallax = qobject_cast<ParallaxBackground *>(property);
    if (!parallax)
        return;
    // An intensity that is not offered, such as 65, gives -1. It is skipped because
    // setCurrentIndex(-1) would empty the combo.
    const int index = mCombo->findData(parallax->intensity());
    if (index >= 0)
        mCombo->setCurrentIndex(index);
}

void ParallaxWidget::setMixedValues(bool mixed)
{
    CommonMultiValueWidget::setMixedValues(mixed);
    mCombo->setMixedValues(mixed);
}

bool ParallaxWidget::loadSelection()
{
    const QList<QGraphicsItem *> items = selectedItems();
    const QList<QObject *> records = BoxModelTools::propertiesOfItems(items, BoxModelTools::Parallax);
    // Three items with only two records are refused as a whole, and the records loaded before stay
    // in place.
    if (records.size() != items.size())
        return false;
    setProperties(records, -1);
    refreshPreview();
    return true;
}

bool ParallaxWidget::isParallaxPossible() const
{
    const QList<QGraphicsItem *> items = selectedItems();
    if (items.isEmpty())
        return false;
    if (BoxModelTools::propertiesOfItems(items, BoxModelTools::Parallax).size() != items.size())
        return false;
    // From here on the first item stands for the whole selection.
    const ItemContainer *container = containerItemOf(items.first());
    if (!container || container->isInBlocContainer() || !container->containerData())
        return false;
    return container->containerData()->effectiveBackground(false) != nullptr;
}

void ParallaxWidget::refreshPreview()
{
    // Everything is reset first, so that each path without a background leaves the preview hidden
    // and previewPath() empty.
    mPreview->hide();
    mPreview->clear();
    mPreviewPath.clear();
    mInfo->hide();
    mNote->hide();
    mInfo->clear();

    const QList<QGraphicsItem *> items = selectedItems();
    // Several selected containers have no single image to show, so only a selection of exactly one
    // gets a preview.
    const ItemContainer *container = items.size() == 1 ? containerItemOf(items.first()) : nullptr;
    const ComponentBackground *background = container && container->containerData()
        ? container->containerData()->effectiveBackground(container->isInBlocContainer())
        : nullptr;
    if (background) {
        mPreviewPath = Project::instance()->keyPath(Project::ResourcesFolder, background->image()->key());
        // Keeping the aspect ratio turns an image of 200 x 100 into 50 x 25.
        mPreview->setPixmap(QPixmap(mPreviewPath).scaled(mPreview->size(), Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation));
        mPreview->show();
        mInfo->setText(tr("Parallax use the bg image"));
        mInfo->show();
        mNote->show();
    }
    // An intensity of 80 leaves the preview and both texts enabled; 100 greys them out.
    const bool active = mCombo->currentData().toInt() < 100;
    mPreview->setEnabled(active);
    mInfo->setEnabled(active);
    mNote->setEnabled(active);
}

void ParallaxWidget::onIntensityChange(int index)
{
    const int intensity = mCombo->itemData(index).toInt();
    for (QObject *property : properties()) {
        if (auto *parallax = qobject_cast<ParallaxBackground *>(property))
            parallax->setIntensity(intensity);
    }
    // All the records have just received the same intensity, so the combo no longer stands for
    // differing values.
    mCombo->setMixedValues(false);
    refreshPreview();
    emit modified();
}

QList<QGraphicsItem *> ParallaxWidget::selectedItems() const
{
    QList<QGraphicsItem *> items;
    // mEditor is a QPointer: once the editor is destroyed it reads as null and the selection
    // counts as empty.
    if (mEditor) {
        for (ItemGeneric *item : mEditor->selection()->selectedItems())
            items << item;
    }
    return items;
}
