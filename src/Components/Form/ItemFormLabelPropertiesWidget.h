/*
 * Declares a pane with one control, whose only binding is the language-dependent label that
 * bindLabel() of the base class sets up.
 */
#pragma once

#include "src/sitelune_global.h"

#include "ItemFormPropertiesWidget.h"

// The pane of a heading: its text.
class SITELUNE_EXPORT ItemFormLabelPropertiesWidget : public ItemFormPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemFormLabelPropertiesWidget(QWidget *parent = nullptr);

    void fillProperties(ItemData *item, bool first, ItemWidget *widget) override;

    LineEditSLRC *labelEdit() const { return mLabelEdit; }

private:
    LineEditSLRC *mLabelEdit;
};
