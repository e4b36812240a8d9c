#include "ItemFormFileUploadPropertiesWidget.h"

#include "FormFileUploadObjectItem.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "zarncommon/Files/FileUtils.h"

#include <QSignalBlocker>

ItemFormFileUploadPropertiesWidget::ItemFormFileUploadPropertiesWidget(QWidget *parent)
    : ItemFormPropertiesWidget(parent)
    , mLabelEdit(new LineEditSLRC(this))
    , mExtensions(new LineEditSLRC(this))
    , mSize(new ComboBox(this))
{
    // The upload field is a developer feature: its captions stay English.
    addTitle(QStringLiteral("File upload type"), contentLayout());
    mLabelEdit->setMaximumWidth(300);
    contentLayout()->addWidget(mLabelEdit);
    addCaption(QStringLiteral("Maximum file size"));
    for (int megabytes : {5, 10, 15, 20, 50, 100}) {
        const int bytes = megabytes * 1048576;
        mSize->addItem(FileUtils::fileSizeToString(bytes), bytes);
    }
    contentLayout()->addWidget(mSize);
    addCaption(QStringLiteral("Choose extensions"));
    contentLayout()->addWidget(mExtensions);
    finishLayout();
}

// A size the list does not offer (1 MB, the default of a new field) gets an entry of its own
// at its place in the list, so that the list shows what the field holds and any other choice
// moves the list and is stored.
void ItemFormFileUploadPropertiesWidget::showSizeEntry(int bytes)
{
    if (mSize->findData(bytes) >= 0)
        return;
    int row = 0;
    while (row < mSize->count() && mSize->itemData(row).toInt() < bytes)
        ++row;
    const QSignalBlocker blocker(mSize);
    mSize->insertItem(row, FileUtils::fileSizeToString(bytes), bytes);
}

void ItemFormFileUploadPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *)
{
    auto *field = qobject_cast<FormFileUploadObjectItem *>(item);
    if (!field)
        return;
    bindLabel(field, mLabelEdit, first);
    ControlSynchronizer *sync = first ? &synchronizer() : nullptr;
    showSizeEntry(field->maxSize());
    mSize->bindIntValue(field->maxSizeValue(), sync);
    mExtensions->bindValue(field->extListValue(), sync);
}
