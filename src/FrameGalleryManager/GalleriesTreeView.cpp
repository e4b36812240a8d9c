/*
 * Shows the albums folder as a tree, with a sort and filter proxy between the source model and the
 * view. reloadTreeview() clears the source model and builds its single branch again from the
 * project's folder, and updateAllItems() chooses each icon by whether the album has images. A
 * selected item goes out as its album key. The Delete key only emits a request, so the removal is
 * left to the receiver.
 */
#include "GalleriesTreeView.h"

#include "GallerySortFilterProxyModel.h"
#include "GalleryTools.h"
#include "src/Core/Project/Project.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

GalleriesTreeView::GalleriesTreeView(QWidget *parent)
    : VirtualTreeView(parent)
{
    setMinimumWidth(100);
    header()->hide();
    auto *source = new VirtualTreeViewModel(this);
    mProxy = new GallerySortFilterProxyModel(this);
    mProxy->setSourceModel(source);
    setSortingEnabled(true);
    // The view displays the proxy, while branches and items are handled on the source model, so
    // each is set separately.
    setModel(mProxy);
    setTreeModel(source);
    connect(this, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::selectionChanged), this,
            &GalleriesTreeView::onSelectionChanged);
}

void GalleriesTreeView::onSelectionChanged(VirtualStandardItem *item)
{
    // No item gives an empty key, which receivers can read as "no album selected".
    emit selectionChanged(item ? item->key() : QString());
}

void GalleriesTreeView::reloadTreeview()
{
    // Cleared before the project is looked up, so that without a project or an albums folder no
    // old branch stays behind.
    treeModel()->clearAll();
    Project *project = Project::instance();
    const QString root = project ? project->path(Project::AlbumsFolder) : QString();
    if (!root.isEmpty()) {
        VirtualBranch *branch = treeModel()->addBranch(0, {QStringLiteral("*")}, tr("Galleries"), root, QString());
        // An album is a folder, so plain files are left out, as are the "." and ".." entries.
        branch->setDirFilters(QDir::Dirs | QDir::NoDotAndDotDot);
        branch->setRenamable(true);
    }
    reloadBranches();
}

void GalleriesTreeView::updateAllItems()
{
    QList<QStandardItem *> items;
    allFileItems(items);
    const Project *project = Project::instance();
    for (QStandardItem *item : qAsConst(items)) {
        const bool empty = GalleryTools::galleryImageFiles(project, VirtualStandardItem::key(item)).isEmpty();
        item->setIcon(QIcon(empty ? QStringLiteral(":/GalleryEdition/item_gallery_empty.png")
                                  : QStringLiteral(":/GalleryEdition/item_gallery.png")));
    }
}

void GalleriesTreeView::keyPressEvent(QKeyEvent *event)
{
    // In a tree that is not editable, Delete gets no special treatment and goes on to QTreeView.
    if (isEditable() && event->matches(QKeySequence::Delete)) {
        emit requestRemoveSelectedElements();
        event->accept();
        return;
    }
    event->ignore();
    QTreeView::keyPressEvent(event);
}

void GalleriesTreeView::paintEvent(QPaintEvent *event)
{
    VirtualTreeView::paintEvent(event);
    if (fileItemCount() > 0)
        return;
    // Created after the base class has finished painting, because a widget takes one active
    // painter at a time. It works on the viewport, where a scroll area shows its content.
    QPainter painter(viewport());
    DrawUtils::drawInformativeMessage(&painter, viewport(), GalleryTools::text(2), viewport()->rect());
}
