#pragma once

#include "src/sitelune_global.h"

#include "MenuObject.h"
#include "src/FrameCentralizedComponentExplorer/Common/CommonEditionWidget.h"

#include <QPointer>

class ButtonDragItem;
namespace BasicControls {
class CheckBox;
}

// The menu editor's body: edits a working copy of the menu's entries and writes it back on OK.
class SITELUNE_EXPORT MenuEditionWidget : public CommonEditionWidget
{
    Q_OBJECT
public:
    MenuEditionWidget(QWidget *parent, MenuObject *menu);

    [[nodiscard]] bool saveItems() override;
    bool hasChanges() override;
    void cancelEdition() override;
    QSplitter *mainSplitter() override;

    ButtonDragItem *addButton() const { return mAddButton; }
    BasicControls::CheckBox *searchCheck() const { return mSearchCheck; }

private:
    // False when a row cannot be written.
    bool fillWorkingCopy();

    QPointer<QSplitter> mSplitter;
    MenuObject mWorkingCopy;
    MenuObject *mMenu;
    ButtonDragItem *mAddButton = nullptr;
    BasicControls::CheckBox *mSearchCheck = nullptr;
};
