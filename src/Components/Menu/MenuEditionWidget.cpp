/*
 * Edits a menu through a private copy. The constructor copies the menu, builds the rows from that
 * copy and wires the add button and search box; from then on the rows hold the items, while the
 * search option goes straight into the copy. Both hasChanges and saveItems first rebuild the
 * copy's items from the rows, then compare it with the menu or copy it back.
 */
#include "MenuEditionWidget.h"

#include "LocalizedMenuItemData.h"
#include "MenuObjectItem.h"
#include "MenuViewport.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/FrameCentralizedComponentExplorer/Common/WidgetPropertyContainer.h"
#include "src/FrameGalleryManager/ItemScrollArea.h"
#include "src/common/BasicControls/CheckBox.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

using BasicControls::CheckBox;

MenuEditionWidget::MenuEditionWidget(QWidget *parent, MenuObject *menu)
    : CommonEditionWidget(parent)
    , mMenu(menu)
{
    const QString lang = CurrentPageManager::instance()->lang();
    mWorkingCopy.copyFrom(menu);

    auto *layout = new QVBoxLayout(this);
    auto *buttonRow = new QHBoxLayout;
    layout->addLayout(buttonRow);
    mSplitter = new QSplitter(this);
    mSplitter->setChildrenCollapsible(false);
    layout->addWidget(mSplitter);

    mItemArea = new ItemScrollArea(this);
    auto *view = new MenuViewport(this);
    mItemArea->setItemWidget(view);

    mAddButton = new ButtonDragItem(this);
    mAddButton->setText(tr("Add new item"));
    mAddButtons.append(mAddButton);
    // The add button carries a ready-made entry as text, labelled in the editing language. If that
    // text cannot be written, the button stays disabled.
    MenuObjectItem prototype;
    qobject_cast<LocalizedMenuItemData *>(prototype.getLangData(lang, true))->setLabel(tr("New menu"));
    bool written = false;
    mAddButton->setXml(prototype.toString(QStringLiteral("dump"), true, true, &written));
    mAddButton->setEnabled(written);
    connect(mAddButton, &QToolButton::clicked, view, &ItemViewport::addNewItem);
    connect(mAddButton, &ButtonDragItem::dragFinished, view, &ItemViewport::dragFinished);
    buttonRow->addWidget(mAddButton);

    mSearchCheck = new CheckBox(this);
    mSearchCheck->setText(tr("Has search engine"));
    // Set before the connection below, so showing the initial state does not call the lambda.
    mSearchCheck->setChecked(mWorkingCopy.hasSearchEngine());
    connect(mSearchCheck, &QCheckBox::toggled, this,
            [this](bool on) { mWorkingCopy.setHasSearchEngine(on); });
    buttonRow->addWidget(mSearchCheck);
    buttonRow->addStretch();

    mSplitter->addWidget(mItemArea);
    view->setEmptyMessage(tr("You can add items to menu"));

    mPropertyContainer = new WidgetPropertyContainer(this);
    mSplitter->addWidget(mPropertyContainer);
    mPropertyContainer->setMinimumWidth(250);

    connect(view, &ItemViewport::selectionChanged, this, &CommonEditionWidget::onSelectionChanged);

    view->clear();
    view->buildItemTree(nullptr, mWorkingCopy.items());
    onSelectionChanged(nullptr);
    setModified(false);
    view->update();
}

// The rows are checked before the copy is cleared: on failure the copy keeps the items it had.
bool MenuEditionWidget::fillWorkingCopy()
{
    if (!viewport()->rowsWritten())
        return false;
    mWorkingCopy.clearItems();
    ItemViewport::fillContainer(viewport()->topLevelItems(), &mWorkingCopy);
    return true;
}

// A row that cannot be written counts as a change, so the edition is not taken for an untouched
// one.
bool MenuEditionWidget::hasChanges()
{
    return !fillWorkingCopy() || !mWorkingCopy.equals(mMenu);
}

bool MenuEditionWidget::saveItems()
{
    if (!fillWorkingCopy())
        return false;
    if (!mMenu->copyFrom(&mWorkingCopy))
        return false;
    // Raised after the copy, which would otherwise overwrite it: with both counters at 4 after
    // copyFrom, both end at 5 and compare equal.
    mMenu->markModified();
    // Its counter too: once kept, the edition holds no change until the next one.
    mWorkingCopy.markModified();
    setModified(false);
    return true;
}

// Nothing to undo: the menu is not written before saveItems.
void MenuEditionWidget::cancelEdition()
{
}

QSplitter *MenuEditionWidget::mainSplitter()
{
    return mSplitter;
}
