#include "PageLayoutEditor.h"

#include "PageLayoutScene.h"

PageLayoutEditor::PageLayoutEditor(QWidget *parent)
    : QGraphicsView(parent)
    , mScene(new PageLayoutScene(this))
{
    setScene(mScene);
}

BSEditorSelection *PageLayoutEditor::selection() const
{
    return mScene->selection();
}

void PageLayoutEditor::ensureItemVisible(QGraphicsItem *item)
{
    if (item)
        ensureVisible(item, 50, 50);
}

QRectF PageLayoutEditor::viewportRect() const
{
    return QRectF(viewport()->rect());
}

double PageLayoutEditor::viewportWidth() const
{
    return viewport()->width();
}
