#include "PageLayoutScene.h"

#include "BSEditorSelection.h"
#include "ContextDisplayLayout.h"
#include "ItemGeneric.h"

int PageLayoutScene::sBScreen = -1;

PageLayoutScene::PageLayoutScene(QObject *parent)
    : QGraphicsScene(parent)
    , mDisplayContext(new ContextDisplayLayout(this))
    , mSelection(new BSEditorSelection(this))
{
    // Items move and resize all the time.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    mDisplayContext->setScreen(sBScreen);
}

int PageLayoutScene::bScreen()
{
    return sBScreen;
}

bool PageLayoutScene::isExplodedView() const
{
    return mDisplayContext->isExplodedView();
}

QList<ItemGeneric *> PageLayoutScene::hiddenItems() const
{
    QList<ItemGeneric *> hidden;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *graphicsItem : all) {
        auto *item = qobject_cast<ItemGeneric *>(graphicsItem->toGraphicsObject());
        if (!item || item->isVisibleOnScreenWithParents(-1))
            continue;
        ItemGeneric *parent = item->parentGeneric();
        if (parent && parent->isVisibleOnScreenWithParents(-1))
            hidden << item;
    }
    return hidden;
}

void PageLayoutScene::setModified(bool modified)
{
    mModified = modified;
}

void PageLayoutScene::pushUndoState()
{
    emit undoStateRequested();
}

void PageLayoutScene::setBScreen(int screen)
{
    mDisplayContext->setScreen(screen);
    if (sBScreen == screen)
        return;
    sBScreen = screen;
    emit bscrenChanged();
}

void PageLayoutScene::setExplodedView(bool exploded)
{
    if (mDisplayContext->isExplodedView() == exploded)
        return;
    mDisplayContext->setExplodedView(exploded);
    emit explodedViewChanged(exploded);
    update();
}
