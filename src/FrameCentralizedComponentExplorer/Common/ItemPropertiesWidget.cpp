/*
 * Loads the selected row's XML into a fresh item, has fillProperties() bind it to the controls,
 * and on each change from the synchronizer serializes the item back into the row. finishLayout()
 * makes those connections, so it has to run before edits can reach the row. Without a row or a
 * readable item the pane is hidden and filled from the default instance. The bound number fields
 * must be released before an item is deleted.
 */
#include "ItemPropertiesWidget.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidget.h"
#include "MObject/MObject.h"
#include "src/Components/Menu/ItemData.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"

#include <QGroupBox>
#include <QVBoxLayout>

ItemPropertiesWidget::ItemPropertiesWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mGroupBox = new QGroupBox(this);
    layout->addWidget(mGroupBox);
    mContentLayout = new QVBoxLayout(mGroupBox);
}

ItemPropertiesWidget::~ItemPropertiesWidget()
{
    // The fields outlive this body: unbound, they write nothing into the freed records.
    releaseEditedItem();
    delete mDefaultItem;
}

void ItemPropertiesWidget::applyPendingInput()
{
    const QList<NumberLineEdit *> fields = findChildren<NumberLineEdit *>();
    for (NumberLineEdit *field : fields)
        field->applyPendingInput();
}

void ItemPropertiesWidget::releaseEditedItem()
{
    const QList<NumberLineEdit *> fields = findChildren<NumberLineEdit *>();
    for (NumberLineEdit *field : fields)
        field->unbindValues();
    delete mEditedItem;
    mEditedItem = nullptr;
}

void ItemPropertiesWidget::finishLayout()
{
    mContentLayout->addStretch();
    connect(&mSynchronizer, &ControlSynchronizer::modified, this, &ItemPropertiesWidget::modified);
    connect(&mSynchronizer, &ControlSynchronizer::modified, this, &ItemPropertiesWidget::onModified);
    // Low-priority changes reach the row as well, but are not passed on through modified().
    connect(&mSynchronizer, &ControlSynchronizer::modifiedLowPriority, this,
            &ItemPropertiesWidget::onModifiedLowPriority);
    updateVisibility();
}

void ItemPropertiesWidget::setReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    setEnabled(!readOnly);
}

ItemData *ItemPropertiesWidget::shownItem() const
{
    return mEditedItem ? mEditedItem.data() : mDefaultItem.data();
}

void ItemPropertiesWidget::setItem(ItemWidget *widget)
{
    // A number typed for the item being left goes to that item.
    applyPendingInput();
    // From here until a new item is loaded, shownItem() gives the default instance; the branch for
    // no row relies on that.
    releaseEditedItem();
    mItemWidget = widget;
    mSynchronizer.setTopWidget(this);
    if (!widget) {
        refreshLocalizedProperties();
        updateVisibility();
        return;
    }
    MObject *loaded = MObject::newInstanceFromXmlData(widget->xml());
    // The cast gives null for an object of another class, which is then deleted because nothing
    // else holds it.
    mEditedItem = qobject_cast<ItemData *>(loaded);
    if (!mEditedItem)
        delete loaded;
    // Made once, from the class of the first item loaded, and reused for the rest of the pane's
    // life.
    if (mEditedItem && !mDefaultItem) {
        mDefaultItem = qobject_cast<ItemData *>(MObject::newInstance(mEditedItem->metaObject()->className()));
    }
    fillProperties(shownItem(), true, widget);
    updateVisibility();
}

// Nothing to bind here. An override must accept a null item and a null row, since finishLayout()
// can lead here before any row is set.
void ItemPropertiesWidget::fillProperties(ItemData *, bool, ItemWidget *)
{
}

void ItemPropertiesWidget::updateVisibility()
{
    const bool shown = mItemWidget && mEditedItem;
    setVisible(shown);
    setEnabled(shown && !mReadOnly);
    if (!shown)
        refreshLocalizedProperties();
}

void ItemPropertiesWidget::refreshLocalizedProperties()
{
    fillProperties(shownItem(), false, mItemWidget);
}

void ItemPropertiesWidget::onItemAboutToRemoved(ItemWidget *widget)
{
    if (!widget || widget != mItemWidget)
        return;
    // Number input still pending is dropped, not applied, as its row is going away.
    releaseEditedItem();
    mItemWidget = nullptr;
    hide();
    setEnabled(false);
    updateVisibility();
}

void ItemPropertiesWidget::onModified()
{
    if (!mItemWidget || !mEditedItem)
        return;
    bool written = false;
    const QString xml = mEditedItem->itemXml(&written);
    // An item that could not be written must not replace the row's XML, so the row is told and
    // keeps out of the sync below.
    if (!written) {
        mItemWidget->setXmlUnwritten();
        return;
    }
    mItemWidget->setXml(xml);
    mItemWidget->syncWithData();
}
