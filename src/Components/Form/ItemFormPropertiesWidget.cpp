/*
 * Supplies what the field panes share: a title, captions, and the binding of a label edit to the
 * record of the editing language. A pane adds title and captions in its constructor and calls
 * bindLabel() from fillProperties(), using the returned record for further texts of that language.
 */
#include "ItemFormPropertiesWidget.h"

#include "FormCommonObjectItem.h"
#include "LocalizedFormCommonItemData.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/common/BasicControls/LineEditSLRC.h"

#include <QLabel>
#include <QVBoxLayout>

ItemFormPropertiesWidget::ItemFormPropertiesWidget(QWidget *parent)
    : ItemPropertiesWidget(parent)
{
}

// Needs no pane: the label's parent is the widget on which the given layout is installed.
void ItemFormPropertiesWidget::addTitle(const QString &title, QVBoxLayout *layout)
{
    auto *label = new QLabel(title, layout->parentWidget());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(16);
    // 75 is bold on the weight scale of Qt 5.
    font.setWeight(75);
    label->setFont(font);
    layout->addWidget(label);
    layout->addSpacing(10);
}

void ItemFormPropertiesWidget::addCaption(const QString &text)
{
    contentLayout()->addWidget(new QLabel(text, this));
}

LocalizedFormCommonItemData *ItemFormPropertiesWidget::bindLabel(FormCommonObjectItem *field, LineEditSLRC *labelEdit,
                                                                 bool first)
{
    auto *record = qobject_cast<LocalizedFormCommonItemData *>(
        field->getLangData(CurrentPageManager::instance()->lang(), true));
    // Without a record neither the binding nor the focus changes, and the caller has to cope with
    // null.
    if (!record)
        return nullptr;
    labelEdit->bindValue(record->labelValue(), &synchronizer());
    if (first)
        labelEdit->setFocus(Qt::OtherFocusReason);
    return record;
}
