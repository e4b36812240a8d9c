#pragma once

#include "src/sitelune_global.h"

#include "ItemNode2.h"

#include <QPointer>
#include <QScrollArea>

class ItemViewport2;

// White scroll area that creates and owns a text-node view; it is that view's auto-scroll area.
class SITELUNE_EXPORT ItemScrollArea2 : public QScrollArea
{
    Q_OBJECT
public:
    explicit ItemScrollArea2(QWidget *parent = nullptr);

    void setItems(const QList<ItemNode2> &nodes);
    ItemViewport2 *viewport2() const;

private:
    QPointer<ItemViewport2> mView;
};
