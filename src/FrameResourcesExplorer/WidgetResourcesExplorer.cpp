/*
 * Builds a splitter holding the folder tree and the preview list, and replays a selection made on
 * one side in the other. Whichever side changed rebuilds the shared list of selected keys, each
 * prefixed with the project subfolder, and then selectionChanged goes out. The side being updated
 * has its selection signals blocked meanwhile, so the two handlers don't call each other in a
 * loop. Folder signals from the tree panel refill the preview, and drops are filtered by the kind
 * given at construction before the panel imports them.
 */
#include "WidgetResourcesExplorer.h"

#include "IconView.h"
#include "ListView.h"
#include "PanelTreeView.h"
#include "ResourcesTreeView.h"
#include "TableView.h"
#include "src/Core/Project/Project.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/MimeDataHelpers.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Starting width of the tree in pixels, and also the least width asked for the preview.
const int TreeWidth = 300;

// Folders are dropped, so the preview receives keys of files only; the order of the items is kept.
QStringList fileKeys(const QList<QStandardItem *> &items)
{
    QStringList keys;
    for (const QStandardItem *item : items) {
        if (!VirtualStandardItem::isFolder(item))
            keys << VirtualStandardItem::key(item);
    }
    return keys;
}

// Empty for a null item or one without a branch, so a caller can pass on a cleared folder without
// a test of its own.
QString branchFolder(const QStandardItem *item)
{
    VirtualBranch *branch = item ? VirtualStandardItem::branch(item) : nullptr;
    return branch ? branch->path() : QString();
}

} // namespace

WidgetResourcesExplorer::WidgetResourcesExplorer(QWidget *parent, int kind)
    : QWidget(parent)
    , mKind(kind)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mSplitter = new QSplitter(this);
    mSplitter->setChildrenCollapsible(false);
    layout->addWidget(mSplitter);

    Project *project = Project::instance();
    // Put in front of a key as it stands, with no separator added, so the separator has to be part
    // of the path or of the key.
    mSubFolder = project->path(kind == ResourcesTreeView::Files ? Project::FilesFolderName : Project::ImagesFolderName);
    mPanel = new PanelTreeView(this, mSubFolder, kind);
    mPreview = new ListView(this);
    mSplitter->addWidget(mPanel);
    mSplitter->addWidget(mPreview);
    // Extra width goes to the preview, the widget at index 1, while the tree keeps its own.
    mSplitter->setStretchFactor(1, 1);
    // A width of 1000 asks for 300 and 700; below 600 both sides ask for 300 and the splitter
    // shares out the room it has.
    mSplitter->setSizes({TreeWidth, qMax(TreeWidth, width() - TreeWidth)});

    // doubleClicked is overloaded, so each connection names its variant: the tree passes its item
    // along, the preview relays the signal without one.
    connect(mPanel, &PanelTreeView::doubleClicked, this,
            QOverload<VirtualStandardItem *>::of(&WidgetResourcesExplorer::doubleClicked));
    connect(mPreview, &ListView::doubleClicked, this, QOverload<>::of(&WidgetResourcesExplorer::doubleClicked));
    connect(mPanel, &PanelTreeView::virtualFolderChanged, this, &WidgetResourcesExplorer::onVirtualFolderChanged);
    connect(mPreview, &ListView::sig_selectionChanged, this, &WidgetResourcesExplorer::onPreviewSelectionChanged);
    connect(mPanel, &PanelTreeView::sig_selectionChanged, this, &WidgetResourcesExplorer::onTreeViewSelectionChanged);
    // The panel's buttons listen to this widget's own signal, so they also follow a selection made
    // in the preview, when the panel's signals are blocked.
    connect(this, &WidgetResourcesExplorer::selectionChanged, mPanel, &PanelTreeView::updateButtons);
    connect(mPreview, &ListView::removeElementRequested, mPanel, &PanelTreeView::removeCurentSelection);
    connect(mPanel, &PanelTreeView::folderContentChanged, this, &WidgetResourcesExplorer::onFolderContentChange);

    // Loaded after the connections are made, so that folder signals sent during the load reach the
    // preview.
    mPanel->reloadVirtualTreeView();
    mPanel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mPreview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mPanel->setEditable(false);
    setAcceptDrops(true);
}

PanelTreeView *WidgetResourcesExplorer::panel() const
{
    return mPanel;
}

ListView *WidgetResourcesExplorer::preview() const
{
    return mPreview;
}

QSplitter *WidgetResourcesExplorer::splitter() const
{
    return mSplitter;
}

void WidgetResourcesExplorer::setCurrentItem(const QString &key)
{
    mPanel->tree()->setCurrentItem(key);
}

void WidgetResourcesExplorer::setEditable(bool editable)
{
    mPanel->setEditable(editable);
}

void WidgetResourcesExplorer::setReadOnly(bool readOnly)
{
    mPanel->tree()->setReadOnly(readOnly);
}

bool WidgetResourcesExplorer::confirmStopImport()
{
    if (!mPanel->isImporting())
        return true;
    const auto answer = MessageBoxZarn::question(nullptr, QString(), tr("Are you sure you want stop loading images ?"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Anything but an explicit Yes leaves the import running, and No is the default button.
    if (answer != QMessageBox::Yes)
        return false;
    mPanel->stopImport();
    return true;
}

int WidgetResourcesExplorer::previewDisplay() const
{
    return mPreview->currentPreviewDisplay();
}

void WidgetResourcesExplorer::setPreviewDisplay(int display)
{
    mPreview->setCurrentPreviewDisplay(display);
}

int WidgetResourcesExplorer::previewIconSize() const
{
    return mPreview->previewIconSize();
}

void WidgetResourcesExplorer::setPreviewIconSize(int size)
{
    mPreview->setPreviewIconSize(size);
}

// A null item sends the preview an empty folder and an empty list of keys.
void WidgetResourcesExplorer::onVirtualFolderChanged(VirtualStandardItem *item)
{
    QList<QStandardItem *> children;
    if (item)
        VirtualStandardItem::children(item, children);
    mPreview->setFolderFiles(branchFolder(item), fileKeys(children));
}

// Unlike onVirtualFolderChanged, this starts at the root item of the panel's root branch,
// whichever folder is current. Without a branch or a root item the list of files is empty.
void WidgetResourcesExplorer::onFolderContentChange()
{
    VirtualBranch *branch = mPanel->rootBranch();
    QList<QStandardItem *> files;
    if (branch && branch->rootItem())
        VirtualStandardItem::collectFileItems(branch->rootItem(), files, true);
    mPreview->setFolderFiles(branch ? branch->path() : QString(), fileKeys(files));
}

// Both deltas are ignored: the whole selection is read again from the selection model, so the key
// list is rebuilt from scratch and can't drift away from it.
void WidgetResourcesExplorer::onTreeViewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    mPreview->blockSelectionSignals(true);
    mPreview->clearSelection();
    mSelectedKeys.clear();
    const QModelIndexList rows = mPanel->selectionModel()->selectedRows(0);
    for (const QModelIndex &index : rows) {
        const QStandardItem *item = mPanel->tree()->itemFromIndex(index);
        // Folders add no key, so a selection of folders alone leaves the list empty, yet
        // selectionChanged is still emitted.
        if (!item || VirtualStandardItem::isFolder(item))
            continue;
        const QString key = VirtualStandardItem::key(item);
        mPreview->select(key);
        mSelectedKeys << mSubFolder + key;
    }
    mPreview->blockSelectionSignals(false);
    emit selectionChanged();
}

void WidgetResourcesExplorer::onPreviewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    mPanel->blockSelectionSignals(true);
    mPanel->clearSelection();
    mSelectedKeys.clear();
    // With no selection model, the tree selection and the key list both end up empty and the
    // signal still goes out.
    if (QItemSelectionModel *model = mPreview->currentSelectionModel()) {
        // Display 1 is read by whole rows, one index each. The other displays list the selected
        // cells, which the column test below narrows to one per row.
        const QModelIndexList indexes =
            mPreview->currentPreviewDisplay() == 1 ? model->selectedRows(0) : model->selectedIndexes();
        for (const QModelIndex &index : indexes) {
            // Rows selected from the tree carry every column.
            if (index.column() != 0)
                continue;
            // The text shown in column 0 serves as the key, so it has to match the key under which
            // the tree knows the file.
            const QString name = index.data().toString();
            mPanel->select(name);
            mSelectedKeys << mSubFolder + name;
        }
    }
    mPanel->blockSelectionSignals(false);
    emit selectionChanged();
}

// A kind other than Files is treated as images, the same split the constructor makes when it picks
// the subfolder.
bool WidgetResourcesExplorer::acceptsMime(const QMimeData *data) const
{
    if (!data)
        return false;
    return mKind == ResourcesTreeView::Files ? mimeHasFiles(data) : mimeHasImages(data);
}

void WidgetResourcesExplorer::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsMime(event->mimeData()))
        event->acceptProposedAction();
}

void WidgetResourcesExplorer::dropEvent(QDropEvent *event)
{
    if (!acceptsMime(event->mimeData()))
        return;
    const QStringList sources = mimeUrlStrings(event->mimeData(), mKind == ResourcesTreeView::Files ? 0 : 1);
    // Data can pass the test above and still yield no address; the drop is then left unaccepted.
    if (sources.isEmpty())
        return;
    mPanel->importFiles(sources);
    event->acceptProposedAction();
}
