#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QObject>
#include <QStringList>

class ItemComponent;
class ItemGeneric;
class PageLayoutScene;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;

// The editing actions on the layout scene's own selection: select all (the top-level
// containers), unselect all, removal of the selected elements with its confirmations and
// refusals, and reselection by element ids after a rebuild. Items keep the order in which the
// user selected them: the first selected one leads the inspector.
class SITELUNE_EXPORT BSEditorSelection : public QObject
{
    Q_OBJECT
public:
    // The scene is also the parent.
    explicit BSEditorSelection(PageLayoutScene *scene);

    // Nothing while the display filter is on; a shop is refused, more than one element asks.
    // Items that cannot be removed are left alone; when none can, nothing happens at all.
    void removeItems(const QList<ItemGeneric *> &items);
    // A bloc of a row, a row of a box or a box of the page, not shown from a sub page.
    static bool canRemove(ItemGeneric *item);
    // A new list, empty when nothing is selected.
    QList<ItemGeneric *> selectedItems() const;
    bool hasSelection() const { return !selectedItems().isEmpty(); }
    // One entry per selected item: the component, or null for another element.
    QList<ItemComponent *> selectedComponents() const;
    // The element ids of the selected items; items without one are left out.
    QStringList selectedIds() const;
    void selectByIds(const QStringList &ids);

    // An item, or one below it, inherits the class.
    static bool containsItemOfClass(const QList<ItemGeneric *> &items, const QString &className);
    static void setItemSelected(ItemGeneric *item, bool selected);
    static bool isControlPressed(QGraphicsSceneMouseEvent *event);
    static bool isShiftPressed(QGraphicsSceneMouseEvent *event);

public slots:
    void action_SelectAll();
    void action_DeleteSelectedItems();
    void action_UnselectAll();
    void onSelectionChanged();

signals:
    void elementsRemoved();
    void hasSelectionChanged(bool hasSelection);
    void selectionChanged();

private:
    void clearHoverAndEditing();
    void deselectAllQuietly();
    void announceSelection();

    PageLayoutScene *mScene;
    QList<QGraphicsItem *> mOrdered;
};
