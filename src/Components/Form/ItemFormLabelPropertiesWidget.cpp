/*
 * Lays out a single text edit under a title and a caption, then binds it to a heading field
 * through bindLabel() of the base class.
 */
#include "ItemFormLabelPropertiesWidget.h"

#include "FormLabelObjectItem.h"
#include "src/common/BasicControls/LineEditSLRC.h"

#include <QCoreApplication>

ItemFormLabelPropertiesWidget::ItemFormLabelPropertiesWidget(QWidget *parent)
    : ItemFormPropertiesWidget(parent)
    , mLabelEdit(new LineEditSLRC(this))
{
    addTitle(QCoreApplication::translate("FormularyEditionWidget", "Label type"), contentLayout());
    addCaption(QCoreApplication::translate("FormularyEditionWidget", "Field label"));
    mLabelEdit->setMaximumWidth(300);
    contentLayout()->addWidget(mLabelEdit);
    finishLayout();
}

void ItemFormLabelPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *)
{
    // A null item or one of another class gives null here and leaves the pane as it was.
    auto *field = qobject_cast<FormLabelObjectItem *>(item);
    if (!field)
        return;
    bindLabel(field, mLabelEdit, first);
}
