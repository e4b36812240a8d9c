#include "ItemFormFileUploadPropertiesWidget.h"

#include "FormFileUploadObjectItem.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "zarncommon/Files/FileUtils.h"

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

void ItemFormFileUploadPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *)
{
    auto *field = qobject_cast<FormFileUploadObjectItem *>(item);
    if (!field)
        return;
    bindLabel(field, mLabelEdit, first);
    ControlSynchronizer *sync = first ? &synchronizer() : nullptr;
    mSize->bindIntValue(field->maxSizeValue(), sync);
    mExtensions->bindValue(field->extListValue(), sync);
}
