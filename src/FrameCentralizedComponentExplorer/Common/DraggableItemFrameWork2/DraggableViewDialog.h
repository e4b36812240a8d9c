#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

class ItemScrollArea2;

// Developer test of the text-node view: ten empty rows to reorder by drag and drop. Nothing is
// kept when it closes.
class SITELUNE_EXPORT DraggableViewDialog : public Dialog
{
    Q_OBJECT
public:
    explicit DraggableViewDialog(QWidget *parent = nullptr);

    ItemScrollArea2 *itemArea() const;

private:
    QPointer<ItemScrollArea2> mItemArea;
};
