/*
 * Shows one resources folder through a VirtualTreeViewModel, a sort proxy over it and the view on
 * top. reloadTreeview() rebuilds the source model as a single branch, filtered by the kind.
 * removeItem() deletes only when the view is editable and canRemove() finds the resource unused;
 * removeResourceFile() checks neither, so whoever calls it directly has to.
 */
#include "ResourcesTreeView.h"

#include "ResourceSortFilterProxyModel.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Project/Project.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <memory>

ResourcesTreeView::ResourcesTreeView(QWidget *parent, const QString &subFolder, int kind)
    : VirtualTreeView(parent)
    , mSubFolder(subFolder)
    , mKind(kind)
{
    setMinimumWidth(100);
    header()->hide();
    setIconSize(QSize(16, 16));
    auto *source = new VirtualTreeViewModel(this);
    mProxy = new ResourceSortFilterProxyModel(this);
    mProxy->setSourceModel(source);
    setSortingEnabled(true);
    // The view works on the proxy while setTreeModel() gets the source, so indexes of the view
    // need mapToSource() before they are used on the source model.
    setModel(mProxy);
    setTreeModel(source);
    setEditable(false);
}

QStringList ResourcesTreeView::imageNameFilters()
{
    QStringList filters;
    const QStringList extensions = ImageUtils::imageExtensionsAccordingImageFormat(
        {QStringLiteral("gif"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("svg")});
    for (const QString &extension : extensions)
        filters << QStringLiteral("*.") + extension;
    return filters;
}

void ResourcesTreeView::reloadTreeview()
{
    // Without this a second reload would add the branch again beside the old one.
    treeModel()->clearAll();
    const bool images = mKind == Images;
    const QString title = images ? tr("Images") : tr("Files");
    const QStringList filters = images ? imageNameFilters() : QStringList(QStringLiteral("*.*"));
    treeModel()->addBranch(0, filters, title, Project::instance()->path(Project::ResourcesFolder), mSubFolder);
    reloadBranches();
}

bool ResourcesTreeView::canRemove(QStandardItem *item, bool showMessage)
{
    if (!isEditable() || !item)
        return false;
    std::unique_ptr<EntityRef> reference;
    if (mKind == Images)
        reference = std::make_unique<EntityRefImage>();
    else
        reference = std::make_unique<EntityRefFile>();
    // A temporary reference of the view's kind, made only to ask the finder about this key. The
    // finder returns true when the resource is in use, hence the negation.
    reference->setKey(VirtualStandardItem::filePath(item));
    return !DialogEntityFinder::checkEntityUsageAndGoTo(this, reference.get(), showMessage);
}

bool ResourcesTreeView::removeItem(QStandardItem *item)
{
    // The order matters: && stops at the first false, so the file is not touched while the
    // resource is in use.
    return isEditable() && canRemove(item, true) && removeResourceFile(item);
}

bool ResourcesTreeView::removeResourceFile(QStandardItem *item, QString *error)
{
    VirtualBranch *branch = VirtualStandardItem::branch(item);
    // Without a branch there is no folder to build the path from; error is left as it was.
    if (!branch)
        return false;
    const QString path = branch->path() + VirtualStandardItem::key(item);
    QFile file(path);
    // The file goes first: if it cannot be removed, its hash and side file stay, and the resource
    // is still known to the duplicate check.
    if (!file.remove()) {
        if (error)
            *error = FileUtils::unremovedFileText(path, file.errorString());
        return false;
    }
    branch->removeHash(item->data(VirtualStandardItem::Sha1Role).toString());
    // The result is ignored, since the resource itself is already gone and may have had no side
    // file.
    QFile::remove(VFileData::vdataFilePath(path));
    return true;
}

void ResourcesTreeView::keyPressEvent(QKeyEvent *event)
{
    if (isEditable() && event->matches(QKeySequence::Delete)) {
        removeSelectedElement();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ResourcesTreeView::paintEvent(QPaintEvent *event)
{
    VirtualTreeView::paintEvent(event);
    if (fileItemCount() > 0)
        return;
    // A scroll area paints on its viewport, not on the view itself. The base class has drawn by
    // now, so the message lies on top.
    QPainter painter(viewport());
    const QString message = mKind == Images ? tr("No resources images in project") : tr("No resources files in project");
    DrawUtils::drawInformativeMessage(&painter, viewport(), message, viewport()->rect());
}
