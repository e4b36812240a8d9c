/*
 * Links the rows of an item tree to the properties pane of the selected row. A selection change
 * replaces the pane, and the pane's modified signal marks the viewport as modified. A language
 * change or refreshText brings the row texts and the pane up to date again. The save, change and
 * cancel methods are defaults for concrete editors to override.
 */
#include "CommonEditionWidget.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidget.h"
#include "ItemPropertiesWidget.h"
#include "WidgetPropertyContainer.h"
#include "src/FrameGalleryManager/ItemScrollArea.h"

#include <QLayout>

CommonEditionWidget::CommonEditionWidget(QWidget *parent)
    : QWidget(parent)
{
}

ItemViewport *CommonEditionWidget::viewport() const
{
    // Null before the scroll area is set or when it holds another kind of widget, so callers test
    // the result.
    return mItemArea ? qobject_cast<ItemViewport *>(mItemArea->itemWidget()) : nullptr;
}

void CommonEditionWidget::setReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    if (ItemViewport *view = viewport())
        view->setReadOnly(readOnly);
    // The add buttons are hidden, not just disabled, and come back when editing is allowed again.
    for (QWidget *button : qAsConst(mAddButtons))
        button->setVisible(!readOnly);
}

bool CommonEditionWidget::saveItems()
{
    return true;
}

bool CommonEditionWidget::hasChanges()
{
    // An editor that does not override this is treated as changed, so OK in the dialog goes on to
    // saveItems.
    return true;
}

void CommonEditionWidget::cancelEdition()
{
}

QSplitter *CommonEditionWidget::mainSplitter()
{
    return nullptr;
}

void CommonEditionWidget::onLangChanged(const QString &)
{
    if (ItemViewport *view = viewport())
        view->syncAllWithData();
    if (mPropertiesWidget)
        mPropertiesWidget->refreshLocalizedProperties();
}

void CommonEditionWidget::setModified(bool modified)
{
    if (ItemViewport *view = viewport())
        view->setModified(modified);
}

void CommonEditionWidget::onSelectionChanged(ItemWidget *item)
{
    // A number typed just before the selection moved belongs to the item left.
    if (mPropertiesWidget)
        mPropertiesWidget->applyPendingInput();
    // The QPointer becomes null with the deletion, so the early returns below leave no dangling
    // pane. The pending input had to be applied while the pane still existed.
    delete mPropertiesWidget;
    // The property container is used without a null test from here on: the concrete editor must
    // have set it before a selection can arrive.
    ItemViewport *view = viewport();
    mPropertyContainer->setMessage(QString());
    const QString hint = tr("Select an item to edit");
    if (!item) {
        // The hint is shown when there are rows to choose from; an empty tree shows no message.
        if (view && !view->topLevelItems().isEmpty())
            mPropertyContainer->setMessage(hint);
        return;
    }
    // A row whose text no longer loads has no pane: the editor shows the hint instead.
    mPropertiesWidget = item->newPropertiesWidget();
    if (!mPropertiesWidget) {
        mPropertyContainer->setMessage(hint);
        return;
    }
    mPropertiesWidget->setParent(this);
    mPropertiesWidget->setReadOnly(mReadOnly);
    connect(mPropertiesWidget, &ItemPropertiesWidget::modified, this,
            qOverload<>(&CommonEditionWidget::setModified));
    // The pane hears of a removal before the row goes, and the connection ends by itself when the
    // pane is deleted.
    if (view)
        connect(view, &ItemViewport::itemAboutToRemoved, mPropertiesWidget,
                &ItemPropertiesWidget::onItemAboutToRemoved);
    if (mPropertyContainer->layout())
        mPropertyContainer->layout()->addWidget(mPropertiesWidget);
    mPropertiesWidget->setItem(item);
    refreshText();
}

void CommonEditionWidget::refreshText()
{
    if (ItemViewport *view = viewport())
        view->syncAllWithData();
    // Refills the pane with the item it already shows, so the selection does not change.
    if (mPropertiesWidget)
        mPropertiesWidget->fillProperties(mPropertiesWidget->shownItem(), false,
                                          mPropertiesWidget->itemWidget());
}
