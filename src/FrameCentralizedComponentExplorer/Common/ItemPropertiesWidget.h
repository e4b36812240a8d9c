#pragma once

#include "src/sitelune_global.h"

#include "src/Components/Menu/ItemData.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidget.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

class QGroupBox;
class QVBoxLayout;

// Base of the properties panes of the item-tree editors. A pane edits a private copy of the
// selected row's item and writes it back into the row after every change; nothing reaches the
// component before the editor is accepted.
class SITELUNE_EXPORT ItemPropertiesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ItemPropertiesWidget(QWidget *parent = nullptr);
    ~ItemPropertiesWidget() override;

    virtual void setReadOnly(bool readOnly);
    virtual void setItem(ItemWidget *widget);
    // Binds the controls to the item; first only for the call made by setItem.
    virtual void fillProperties(ItemData *item, bool first, ItemWidget *widget);
    virtual void updateVisibility();

    ItemWidget *itemWidget() const { return mItemWidget; }
    ItemData *editedItem() const { return mEditedItem; }
    // The edited copy, or the default instance when there is none.
    ItemData *shownItem() const;
    // Writes a number typed less than 250 ms ago into the edited copy, and so into the item
    // widget: for a pane about to go.
    void applyPendingInput();

signals:
    void modified();

public slots:
    void refreshLocalizedProperties();
    void onItemAboutToRemoved(ItemWidget *widget);
    void onModified();
    void onModifiedLowPriority() { onModified(); }

protected:
    void finishLayout();
    QVBoxLayout *contentLayout() const { return mContentLayout; }
    ControlSynchronizer &synchronizer() { return mSynchronizer; }

private:
    // The number fields forget the copy, and any number typed for it, before it is deleted.
    void releaseEditedItem();

    ControlSynchronizer mSynchronizer;
    bool mReadOnly = false;
    QPointer<ItemWidget> mItemWidget;
    QPointer<ItemData> mEditedItem;
    QPointer<ItemData> mDefaultItem;
    QPointer<QGroupBox> mGroupBox;
    QPointer<QVBoxLayout> mContentLayout;
};
