#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/ItemPropertiesWidget.h"

class FormCommonObjectItem;
class LineEditSLRC;
class LocalizedFormCommonItemData;
class QVBoxLayout;

// Base of the form editor's field panes; each pane edits the editing language's record of a
// private copy of the field.
class SITELUNE_EXPORT ItemFormPropertiesWidget : public ItemPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemFormPropertiesWidget(QWidget *parent = nullptr);

    static void addTitle(const QString &title, QVBoxLayout *layout);

protected:
    // The field's record of the editing language, made when missing; its label is bound to the
    // label edit, which takes the focus on the first filling.
    LocalizedFormCommonItemData *bindLabel(FormCommonObjectItem *field, LineEditSLRC *labelEdit, bool first);
    // A caption above the next control, translated in the form editor's context.
    void addCaption(const QString &text);
};
