#include "PageLayoutScene.h"

#include "BSEditorSelection.h"
#include "BScreenDefinition.h"
#include "ContextDisplayLayout.h"
#include "DroppingManager.h"
#include "ItemPageLayout.h"
#include "PageLayoutEditor.h"
#include "platform/log/Log.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "zarncommon/Files/FileUtils.h"

#include <QApplication>
#include <QSaveFile>
#include <QScrollBar>

int PageLayoutScene::sBScreen = -1;

PageLayoutScene::PageLayoutScene(QObject *parent)
    : QGraphicsScene(parent)
    , mDroppingManager(new DroppingManager(this))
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

DroppingManager *PageLayoutScene::droppingManager() const
{
    return mDroppingManager;
}

bool PageLayoutScene::isSubPage() const
{
    const ItemPageLayout *root = rootItem();
    return root && root->page() && root->page()->isSubPage();
}

PageLayoutEditor *PageLayoutScene::layoutEditor() const
{
    const QList<QGraphicsView *> all = views();
    return all.isEmpty() ? nullptr : qobject_cast<PageLayoutEditor *>(all.first());
}

bool PageLayoutScene::computePageRect()
{
    PageLayoutEditor *editor = layoutEditor();
    if (!editor || !editor->isVisible())
        return false;
    const QRectF scene = sceneRect();
    int maxWidth = -1;
    BScreenDefinition::editorWidth(qobject_cast<QApplication *>(QCoreApplication::instance()),
                                   mDisplayContext->screen(), nullptr, &maxWidth);
    const int spare = qMax(0, int((maxWidth - scene.width()) * 0.5));
    int right = int(scene.right() + spare - 10);
    if (!editor->verticalScrollBar()->isVisible())
        right -= editor->verticalScrollBar()->sizeHint().width();
    mPageRect = scene;
    mPageRect.setLeft(scene.left() - spare + 10);
    mPageRect.setRight(right);
    return true;
}

void PageLayoutScene::fitSceneHeightToLayout()
{
    const ItemPageLayout *root = rootItem();
    if (!root)
        return;
    QRectF rect = sceneRect();
    rect.setHeight(root->height() + 10);
    setSceneRect(rect);
    computePageRect();
    update();
}

void PageLayoutScene::computeAllLayoutScene()
{
    ItemPageLayout *root = rootItem();
    if (!root)
        return;
    root->setWidth(int(sceneRect().width()));
    root->layoutChildren();
    root->updateItemHeight();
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

ItemPageLayout *PageLayoutScene::rootItem() const
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *graphicsItem : all) {
        if (graphicsItem->parentItem())
            continue;
        if (auto *root = qobject_cast<ItemPageLayout *>(graphicsItem->toGraphicsObject()))
            return root;
    }
    return nullptr;
}

bool PageLayoutScene::onSave()
{
    CurrentPageManager *manager = CurrentPageManager::instance();
    Page *page = manager->currentPage();
    ItemPageLayout *root = rootItem();
    if (!page || !root || page->fileName().isEmpty())
        return false;

    const QString path = page->fileName();
    const quint64 previousVersion = page->version();
    page->incrementVersion();
    SLLOG(LogTiming) << QStringLiteral("SAVE PAGE") << page->version();

    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        ItemGenericExplorer writer;
        writer.setPretty(true);
        writer.openDevice(&file);
        writer.writePage(root, page->headerXmlText(), true);
        writer.flush();
        written = FileUtils::commitSaveFile(file);
    }
    if (!written) {
        // The file on disk keeps the old version; so does the page.
        page->setVersion(previousVersion);
        SLLOG(LogFailure) << QStringLiteral("Page not saved:") << path << file.errorString();
        return false;
    }

    ItemGenericExplorer collector;
    collector.setMode(ItemGenericExplorer::CollectingMode);
    root->explore(&collector);
    QList<DataGeneric_nr *> parts;
    const QList<MObject *> objects = collector.dataObjects();
    for (MObject *object : objects) {
        if (auto *part = qobject_cast<DataGeneric_nr *>(object))
            parts << part;
    }
    page->updateSnapshotAndDependants(Project::instance(), parts, collector.componentDataObjects());

    emit manager->pageSavedInEditor(page->key());
    setModified(false);
    return true;
}

void PageLayoutScene::refreshPageBackground()
{
    invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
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
