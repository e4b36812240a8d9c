#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidgetTemplate.h"

class ItemViewport2;

// One row of the text-node view: it keeps the node's text and shows only its frame.
class SITELUNE_EXPORT ItemWidget2 : public ItemWidgetTemplate<ItemWidget2>
{
    Q_OBJECT
public:
    explicit ItemWidget2(ItemViewport2 *view);

    void syncWithData() override;
    // The row's outline in black; the text is not drawn.
    void paintData(QPainter *painter) override;

    QString text() const { return mText; }
    void setText(const QString &text) { mText = text; }

private:
    QString mText;
};
