#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QGraphicsItem;
class QGraphicsScene;

// The selection of the layout scene in the order in which the user selected the items: the
// first selected item leads the inspector.
class SITELUNE_EXPORT BSEditorSelection : public QObject
{
    Q_OBJECT
public:
    explicit BSEditorSelection(QGraphicsScene *scene);

    // A new list, empty when nothing is selected.
    QList<QGraphicsItem *> selectedItems() const;
    // The element ids of the selected designer items in selection order; items without one
    // are left out.
    QStringList selectedIds() const;

private slots:
    void onSelectionChanged();

private:
    QGraphicsScene *mScene;
    QList<QGraphicsItem *> mOrdered;
};
