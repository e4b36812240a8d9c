/*
 * Lets the user edit one menu entry in place. fillProperties binds the label field to the string
 * inside the entry's language record and points the link editor at the entry's own link, so both
 * write into the item they were given. Changes in the link editor are reported through the base's
 * onModified.
 */
#include "ItemMenuPropertiesWidget.h"

#include "LocalizedMenuItemData.h"
#include "MenuObjectItem.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidget.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/common/BasicControls/LineEditSLRC.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ItemMenuPropertiesWidget::ItemMenuPropertiesWidget(QWidget *parent)
    : ItemPropertiesWidget(parent)
    , mLabelEdit(new LineEditSLRC(this))
    , mLinkWidget(new LinkWidget(this))
{
    contentLayout()->addWidget(new QLabel(tr("Item menu label"), this));
    mLabelEdit->setMaximumWidth(300);
    contentLayout()->addWidget(mLabelEdit);
    mLinkTitle = new QLabel(tr("Item menu link"), this);
    contentLayout()->addWidget(mLinkTitle);
    mLinkWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    contentLayout()->addWidget(mLinkWidget);
    // The link editor writes into the edited copy; its controls' changes then go back to the row.
    connect(mLinkWidget, &LinkWidget::modified, this, &ItemPropertiesWidget::onModified);
    finishLayout();
}

void ItemMenuPropertiesWidget::setReadOnly(bool readOnly)
{
    ItemPropertiesWidget::setReadOnly(readOnly);
    mLabelEdit->setReadOnly(readOnly);
    mLinkWidget->setEnabled(!readOnly);
}

void ItemMenuPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *widget)
{
    auto *entry = qobject_cast<MenuObjectItem *>(item);
    if (!entry)
        return;
    // The true asks for a record even when the entry has no label in this language yet;
    // MenuObjectItem::labelData passes false and can return null.
    auto *record = qobject_cast<LocalizedMenuItemData *>(
        entry->getLangData(CurrentPageManager::instance()->lang(), true));
    if (!record)
        return;
    // The field gets the address of the record's string, so the record must live as long as the
    // binding does.
    mLabelEdit->bindValue(record->labelValue(), &synchronizer());
    if (first)
        mLabelEdit->setFocus(Qt::OtherFocusReason);
    mLinkWidget->setLink(entry->link());
    // A drop-down or header never writes its link into the page.
    mLinkWidget->setEnabled(widget && !widget->hasChildren());
}

void ItemMenuPropertiesWidget::onLinkModified()
{
    SLLOG(LogInfo) << QStringLiteral("onLinkModified()");
}
