/*
 * Runs the resource tree pane: its tool bar actions, its imports, the replacement of a file's
 * content and the removal of unused files. A selection in the tree passes through
 * onSelectionChangedManageFolder to setCurrentFolder, which keeps m_cur_it_folder and emits
 * virtualFolderChanged. An import goes from importFiles to the importer, whose signals come back
 * as new tree items and as mLastKey, the item made current at the end. m_cur_it_folder is a plain
 * pointer into the tree's model, so it is nulled when the tree changes and found again from the
 * selection or the current item.
 */
#include "PanelTreeView.h"

#include "ImageContentReplacement.h"
#include "ResourceImporterProgressWidget.h"
#include "ResourcesImporter.h"
#include "ResourcesTreeView.h"
#include "platform/log/Log.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Core/Settings/ProjectUserSettings.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ToolBarSlrc.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebSettings>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// Past this many, Clean's question lists the first files and the box's details all of them.
const int kCleanNamesShown = 15;

// Used both by imports and by replaceFileContent, so that a replaced image obeys the same bounds
// as an imported one.
const QSize MaxImportedImage(4000, 4000);
const int ImportedJpegQuality = 85;
const int RightOrLeft = 0;

// The icon is rendered here to a pixmap, so it does not follow later changes of the file:
// replaceFileContent has to set a new one.
QIcon fileIcon(const QString &path)
{
    return QIcon(QFileIconProvider().icon(QFileInfo(path)).pixmap(128, 128));
}

} // namespace

PanelTreeView::PanelTreeView(QWidget *parent, const QString &subFolder, int kind)
    : QWidget(parent)
    , mKind(kind)
    , mSubFolder(subFolder)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mTree = new ResourcesTreeView(this, subFolder, kind);
    layout->addWidget(mTree);
    mImporter = new ResourcesImporter(this);

    connect(mImporter, &ResourcesImporter::importStarted, this, &PanelTreeView::onResourceImportStart);
    connect(mImporter, QOverload<const QString &, const QString &>::of(&ResourcesImporter::resourceImported), this,
            &PanelTreeView::onResourceImported);
    connect(mImporter, &ResourcesImporter::resourceAlreadyExists, this, &PanelTreeView::onResourceAlreadyExists);
    connect(mImporter, &ResourcesImporter::resourceRenamed, this, &PanelTreeView::onResourceRenamed);
    connect(mImporter, &ResourcesImporter::importFinished, this, &PanelTreeView::onImportFinished);
    // Slots run in the order they were connected: the current folder is already up to date when
    // selectionChanged is passed on and the buttons are updated.
    connect(mTree, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::selectionChanged), this, &PanelTreeView::onSelectionChangedManageFolder);
    connect(mTree, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::selectionChanged), this, &PanelTreeView::selectionChanged);
    connect(mTree, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::selectionChanged), this, &PanelTreeView::updateButtons);
    connect(mTree, &VirtualTreeView::doubleClicked, this, &PanelTreeView::doubleClicked);
    connect(mTree, &VirtualTreeView::sig_selectionChanged, this, &PanelTreeView::sig_selectionChanged);
    // After either change the kept folder may no longer be the right one, or may no longer exist.
    // The next selection sets it again.
    connect(mTree, &VirtualTreeView::newFolderCreated, this, &PanelTreeView::resetFolderPointer);
    connect(mTree, &VirtualTreeView::itemRemoved, this, &PanelTreeView::resetFolderPointer);
    connect(mTree, &VirtualTreeView::folderContentChanged, this, &PanelTreeView::folderContentChanged);
}

ResourcesTreeView *PanelTreeView::tree() const
{
    return mTree;
}

ResourcesImporter *PanelTreeView::importer() const
{
    return mImporter;
}

void PanelTreeView::fillToolBar(ToolBarSlrc *toolBar, bool full)
{
    auto add = [this, toolBar](const QString &text, const QString &icon) {
        auto *button = new ButtonSlrc(toolBar, text);
        button->setIconPath(icon);
        button->setToolTip(text);
        toolBar->addButton(button, RightOrLeft);
        return button;
    };
    connect(add(tr("Add files from disk"), QStringLiteral(":/GalleryEdition/add_images_from_disk.png")),
            &QAbstractButton::clicked, this, &PanelTreeView::addResourceFromDisk);
    connect(add(LocalisationTools::trQtMessages(LocalisationTools::MsgCreateNewFolder),
                QStringLiteral(":/toolbar_icons/add_folder.png")),
            &QAbstractButton::clicked, mTree, &VirtualTreeView::addNewFolder);
    // Without full these three buttons are never made and their pointers stay null, which is why
    // the other methods test them before use.
    if (full) {
        mDeleteButton = add(LocalisationTools::trQtMessages(LocalisationTools::MsgDelete),
                            QStringLiteral(":/toolbar_icons/delete.png"));
        connect(mDeleteButton, &QAbstractButton::clicked, mTree, &VirtualTreeView::removeSelectedElement);
        mChangeFileButton = add(tr("Change current file"), QStringLiteral(":/toolbar_icons/update.png"));
        connect(mChangeFileButton, &QAbstractButton::clicked, this, &PanelTreeView::changeFile);
        mCleanButton = add(tr("Clean unused resources"), QStringLiteral(":/toolbar_icons/clean.png"));
        connect(mCleanButton, &QAbstractButton::clicked, this, &PanelTreeView::cleanUnusedFiles);
    }
    updateButtons();
}

void PanelTreeView::importFiles(const QStringList &sources)
{
    // A key left from an earlier import would otherwise be made current at the end of one that
    // brought nothing.
    mLastKey.clear();
    const QString resources = Project::instance()->path(Project::ResourcesFolder);
    if (mKind == ResourcesTreeView::Images) {
        mImporter->setImageOptions(MaxImportedImage, ImportedJpegQuality);
        mImporter->importSources(ResourcesImporter::Images, sources, resources, mSubFolder);
    } else {
        mImporter->importSources(ResourcesImporter::Files, sources, resources, mSubFolder);
    }
    // With no folder kept, onResourceImported takes its parent from the tree's current item.
    m_cur_it_folder = nullptr;
}

void PanelTreeView::setEditable(bool editable)
{
    mTree->setEditable(editable);
    if (mDeleteButton)
        mDeleteButton->setVisible(editable);
    if (mCleanButton)
        mCleanButton->setVisible(editable);
}

void PanelTreeView::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    mTree->setSelectionMode(mode);
}

// True only when an import was running and has been stopped; false means there was nothing to
// stop.
bool PanelTreeView::stopImport()
{
    if (!mImporter->isRunning())
        return false;
    mImporter->stopAndWait();
    return true;
}

bool PanelTreeView::isImporting() const
{
    return mImporter->isRunning();
}

// Looks for the name in the current folder only, and adds its row to the selection without
// clearing what is already selected. Does nothing but log while no folder is kept, as after
// resetFolderPointer.
void PanelTreeView::select(const QString &fileName)
{
    if (!m_cur_it_folder) {
        SLLOG(LogInfo) << "PanelTreeView::select m_cur_it_folder" << static_cast<void *>(m_cur_it_folder);
        return;
    }
    QStandardItem *item = VirtualStandardItem::findByKey(m_cur_it_folder, fileName);
    if (!item)
        return;
    // The item's index belongs to the source model, while the selection model works on the view's
    // model: with a sorting proxy between them the index must be mapped first.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(mTree->model());
    const QModelIndex index = proxy ? proxy->mapFromSource(item->index()) : item->index();
    mTree->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QItemSelectionModel *PanelTreeView::selectionModel() const
{
    return mTree->selectionModel();
}

void PanelTreeView::clearSelection()
{
    mTree->clearSelection();
}

void PanelTreeView::blockSelectionSignals(bool blocked)
{
    mTree->setSelectionSignalsBlocked(blocked);
}

VirtualBranch *PanelTreeView::rootBranch() const
{
    return mTree->treeModel()->rootBranch();
}

// Null stands for the root of the branch, when there is one. The signal goes out only when the
// folder really changes, so selecting two files of one folder in turn emits it once at most.
void PanelTreeView::setCurrentFolder(QStandardItem *folder)
{
    if (!folder && rootBranch())
        folder = rootBranch()->rootItem();
    if (folder == m_cur_it_folder)
        return;
    m_cur_it_folder = folder;
    emit virtualFolderChanged(static_cast<VirtualStandardItem *>(folder));
}

void PanelTreeView::reloadVirtualTreeView()
{
    // Nulled before the reload, so that setCurrentFolder finds a difference and emits even when
    // the same folder comes back.
    m_cur_it_folder = nullptr;
    mTree->reloadTreeview();
    QStandardItem *item = mTree->currentStandardItem();
    if (!item)
        item = mTree->treeModel()->invisibleRootItem();
    // A file at the top level has a null parent, which setCurrentFolder turns into the root.
    if (!VirtualStandardItem::isFolder(item))
        item = item->parent();
    setCurrentFolder(item);
    updateButtons();
}

// A selected file counts as its parent folder, and an empty selection as the root.
void PanelTreeView::onSelectionChangedManageFolder(VirtualStandardItem *item)
{
    QStandardItem *folder = item;
    if (folder && !VirtualStandardItem::isFolder(folder))
        folder = folder->parent();
    setCurrentFolder(folder);
}

void PanelTreeView::resetFolderPointer()
{
    m_cur_it_folder = nullptr;
}

void PanelTreeView::removeCurentSelection()
{
    mTree->removeSelectedElement();
}

void PanelTreeView::updateButtons()
{
    if (mDeleteButton)
        mDeleteButton->setEnabled(true);
    if (!mChangeFileButton)
        return;
    // Folders are not counted: one file and two folders give 1 and enable the button, two files
    // give 2 and disable it.
    int files = 0;
    const QList<QStandardItem *> selected = mTree->selectedStandardItems();
    for (const QStandardItem *item : selected) {
        if (!VirtualStandardItem::isFolder(item))
            ++files;
    }
    mChangeFileButton->setEnabled(files == 1);
}

// Images and other files each have their own remembered folder. It is updated from the first
// chosen file, and a cancelled dialog leaves it alone and returns an empty list.
QStringList PanelTreeView::chooseFilesFromDisk()
{
    ProjectUserSettings *settings = AppSettings::instance()->projectUserSettings();
    const bool images = mKind == ResourcesTreeView::Images;
    QString folder = images ? settings->lastFolderPickImages() : settings->lastFolderPickFiles();
    if (folder.isEmpty()) {
        const QStringList standard = QStandardPaths::standardLocations(
            images ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
        // value(0) gives an empty string when the platform names no such location, where first()
        // would fail.
        folder = standard.value(0);
    }
    const QString filter = images ? LocalisationTools::trQtMessages(LocalisationTools::MsgPictures) + QStringLiteral(" (")
                                        + ResourcesTreeView::imageNameFilters().join(QLatin1Char(' ')) + QLatin1Char(')')
                                  : LocalisationTools::trQtMessages(LocalisationTools::MsgAllFiles);
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QString(), folder, filter);
    if (!chosen.isEmpty()) {
        const QString picked = QFileInfo(chosen.first()).absolutePath();
        if (images)
            settings->setLastFolderPickImages(picked);
        else
            settings->setLastFolderPickFiles(picked);
    }
    return chosen;
}

void PanelTreeView::addResourceFromDisk()
{
    const QStringList chosen = chooseFilesFromDisk();
    if (!chosen.isEmpty())
        importFiles(chosen);
}

void PanelTreeView::changeFile()
{
    QStandardItem *item = mTree->currentStandardItem();
    if (!item || VirtualStandardItem::isFolder(item))
        return;
    const QStringList chosen = chooseFilesFromDisk();
    // An item takes one content: a cancelled dialog, or several files chosen, changes nothing.
    if (chosen.size() != 1)
        return;
    // Every failure is said where it happens.
    (void)replaceFileContent(item, chosen.first());
}

// Works in steps that can be abandoned until the rename: copy to a temporary file, compare hashes,
// mark the users, then rename over the old file. Only after that are the item, its hash and its
// side file updated. Content equal to the present one returns true early, with nothing marked or
// emitted.
bool PanelTreeView::replaceFileContent(QStandardItem *item, const QString &chosen)
{
    VirtualBranch *branch = VirtualStandardItem::branch(item);
    if (!branch || VirtualStandardItem::isFolder(item))
        return false;
    Project *project = Project::instance();
    const QString key = VirtualStandardItem::filePath(item);
    const QString destination = project->path(Project::ResourcesFolder) + key;
    const bool images = mKind == ResourcesTreeView::Images;
    // An image whose size cannot be read would be copied as it is, damaged.
    if (images && !QImageReader(chosen).size().isValid()) {
        MessageBoxZarn::warning(this, QString(),
                                ResourcesImporter::copyFailureText(chosen, destination, tr("the image cannot be read")),
                                QMessageBox::Ok);
        return false;
    }
    // The new content is made beside the file first: a disk that refuses it leaves the file and
    // what uses it as they were.
    const QFileInfo target(destination);
    // Made in the destination's own folder because rename() cannot move a file to another file
    // system. For photo.jpg the name is .photo.jpg. followed by six generated characters. Each
    // return before the rename lets the destructor delete it.
    QTemporaryFile staged(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    QString reason;
    bool copied = staged.open();
    if (copied) {
        // Closing keeps the file on disk, and the copy below then writes to it by name.
        staged.close();
        copied = images ? ImageUtils::copyImageFile(chosen, staged.fileName(), true, MaxImportedImage,
                                                    ImageUtils::OptionImageCopy(ImageUtils::OptionRotateFromExif
                                                                                | ImageUtils::OptionQuality85),
                                                    ImportedJpegQuality, &reason)
                        : FileUtils::forceCopy(chosen, staged.fileName(), &reason);
    } else {
        reason = staged.errorString();
    }
    if (!copied) {
        MessageBoxZarn::warning(this, QString(), ResourcesImporter::copyFailureText(chosen, destination, reason),
                                QMessageBox::Ok);
        return false;
    }
    // The same content again changes nothing: no page is written again for it.
    if (FileUtils::sha1(staged.fileName()) == FileUtils::sha1(destination))
        return true;
    // What uses the file is marked to be written again before the content is put in place:
    // content that a run would not publish is not put in place. The pages saved for it take
    // their pictures' sizes from the new content.
    project->stageResourceContent(key, staged.fileName());
    QString error;
    // Declared before the marking so that both failure paths below can call rollBack. Images go
    // through savePages; other files only have their users marked.
    ImageContentReplacement replacement(project, key);
    const bool marked = images ? replacement.savePages(&error) : markUsersOfFile(key, &error);
    // Taken back whether or not the marking succeeded, so the project does not keep a path to a
    // temporary file that will soon be gone.
    project->unstageResourceContent(key);
    // A refused replacement leaves the pages at the shape of the content that stays.
    if (!marked) {
        MessageBoxZarn::warning(this, QString(),
                                tr("The file %1 could not be replaced: the pages that use it could not be marked to be "
                                   "written again.")
                                        .arg(QDir::toNativeSeparators(destination))
                                    + QLatin1Char('\n') + error + putBackText(replacement.rollBack()));
        return false;
    }
    // The rename brings the temporary file's own permissions along, so those of the replaced file
    // are copied to it first.
    if (target.exists())
        QFile::setPermissions(staged.fileName(), target.permissions());
    // On POSIX systems rename() replaces an existing file in one step, so a reader finds either
    // the old content or the new. QFile::rename would refuse a destination that exists.
    if (::rename(QFile::encodeName(staged.fileName()).constData(), QFile::encodeName(destination).constData()) != 0) {
        // Turned into text before anything else in this block, since later calls may overwrite
        // errno.
        const QString reason = qt_error_string(errno);
        MessageBoxZarn::warning(this, QString(),
                                ResourcesImporter::copyFailureText(chosen, destination, reason)
                                    + putBackText(replacement.rollBack()),
                                QMessageBox::Ok);
        return false;
    }
    // Reached only with the new content in place: from here on the saved pages are not rolled
    // back.
    replacement.commit();
    // The temporary name went with the rename, so there is nothing left for the destructor to
    // delete.
    staged.setAutoRemove(false);
    // The path is the same as before, so WebKit could go on showing the old picture from its
    // memory cache.
    if (images)
        QWebSettings::clearMemoryCaches();
    item->setIcon(QIcon());
    item->setIcon(fileIcon(branch->path() + VirtualStandardItem::key(item)));

    // The content changed: duplicate detection must name this file by its new hash only.
    const QString oldHash = item->data(VirtualStandardItem::Sha1Role).toString();
    const QString newHash = FileUtils::sha1(destination);
    VFileData data;
    data.readFile(destination);
    // The old hash was read before the role is overwritten; afterwards nothing here could tell
    // which entry to remove. The item gets its new hash before it is registered again.
    branch->removeHash(oldHash);
    item->setData(newHash, VirtualStandardItem::Sha1Role);
    branch->registerHash(item);
    QString sideError;
    // Name, folder and title are written back as they were read, only the hash differs. The
    // content is already replaced at this point, so a failure here is reported but not undone.
    const bool sideWritten = VFileData(data.fileName, data.folder, data.title, newHash).writeFile(destination, &sideError);
    if (!sideWritten)
        MessageBoxZarn::warning(this, QString(),
                                FileUtils::unwrittenFileText(VFileData::vdataFilePath(destination), sideError),
                                QMessageBox::Ok, QMessageBox::Ok);
    // Emitted directly, because setCurrentFolder would stay silent: the folder is the same, only a
    // file in it has changed.
    emit virtualFolderChanged(static_cast<VirtualStandardItem *>(item->parent()));
    return sideWritten;
}

// A file's units are marked in the logs. False, error naming the first that failed, when one is not.
bool PanelTreeView::markUsersOfFile(const QString &key, QString *error)
{
    SLLOG(LogInfo) << "GlobalWebSiteRefresher::forceRefreshProjectElements" << QStringList(key);
    return GlobalWebSiteRefresher::forceRefreshProjectElements(Project::instance(), RefreshFiles, {key}, error);
}

// Each failure starts with its own line break, so the result can be appended to any message; with
// no failures it is empty and adds nothing.
QString PanelTreeView::putBackText(const QStringList &failures)
{
    QString text;
    for (const QString &reason : failures)
        text += QLatin1Char('\n') + tr("A page saved for the new content could not be put back: %1").arg(reason);
    return text;
}

// Collects the files that canRemove accepts, asks once for all of them, and removes them only on
// an explicit Remove.
void PanelTreeView::cleanUnusedFiles()
{
    QList<QStandardItem *> files;
    mTree->allFileItems(files);
    QList<QStandardItem *> unused;
    for (QStandardItem *item : qAsConst(files)) {
        if (mTree->canRemove(item, false))
            unused << item;
    }
    if (unused.isEmpty()) {
        MessageBoxZarn::warning(this, QString(), tr("No unused elements !"), QMessageBox::Ok, QMessageBox::Ok);
        updateButtons();
        return;
    }
    // Each file is named where the user sees it: its folders in the tree, then its name.
    QStringList lines;
    for (const QStandardItem *item : qAsConst(unused)) {
        QStringList names{item->text()};
        // Climbs to the top level, where parent() is null. A file b.png in folder y inside x is
        // listed as x/y/b.png.
        for (const QStandardItem *folder = item->parent(); folder; folder = folder->parent())
            names.prepend(folder->text());
        lines << QStringLiteral("\u2022 ") + names.join(QLatin1Char('/'));
    }
    std::sort(lines.begin(), lines.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // With 18 unused files, 15 names are listed, then the count of the other 3, and the details
    // hold all 18. With exactly 15 there is neither a count nor details.
    QString list = lines.mid(0, kCleanNamesShown).join(QLatin1Char('\n'));
    if (lines.size() > kCleanNamesShown)
        list += QLatin1Char('\n') + tr("and %n other(s)", nullptr, lines.size() - kCleanNamesShown);
    MessageBoxZarn box(QMessageBox::Question, QString(),
                       tr("Nothing in the project uses these files:") + QLatin1Char('\n') + list
                           + QStringLiteral("\n\n") + tr("Remove them?"),
                       QMessageBox::Yes | QMessageBox::No, this);
    if (lines.size() > kCleanNamesShown)
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    box.button(QMessageBox::Yes)->setText(tr("Remove"));
    box.button(QMessageBox::No)->setText(tr("Keep them"));
    // Pressing Enter keeps the files.
    box.setDefaultButton(QMessageBox::No);
    if (box.ask() != QMessageBox::Yes)
        return;
    QStringList notRemoved;
    for (QStandardItem *item : qAsConst(unused)) {
        QString error;
        // One failure does not end the loop: the remaining files are still tried and the reasons
        // are shown together afterwards.
        if (!mTree->removeResourceFile(item, &error))
            notRemoved << error;
    }
    // unused holds plain item pointers, so the tree is reloaded only once the loop has finished
    // with them.
    reloadVirtualTreeView();
    if (!notRemoved.isEmpty())
        MessageBoxZarn::warning(this, QString(), notRemoved.join(QLatin1Char('\n')), QMessageBox::Ok);
    updateButtons();
}

void PanelTreeView::onResourceImportStart()
{
    // A window left from an earlier import is discarded before its pointer is replaced. The new
    // one shows itself and goes away by itself.
    if (mProgress)
        mProgress->deleteLater();
    mProgress = new ResourceImporterProgressWidget(this, mImporter);
}

// Adds the item to the kept folder, or else to the tree's current folder, or to the folder of its
// current file. With none of these the parent stays null and addFileItem gets it so.
void PanelTreeView::onResourceImported(const QString &key, const QString &hash)
{
    QStandardItem *parent = m_cur_it_folder;
    if (!parent) {
        QStandardItem *current = mTree->currentStandardItem();
        if (current)
            parent = VirtualStandardItem::isFolder(current) ? current : current->parent();
    }
    // Only the part after the last slash is the name: a/b/photo.jpg gives photo.jpg.
    const QString name = key.section(QLatin1Char('/'), -1);
    QStandardItem *item = mTree->addFileItem(parent, name, hash);
    if (!item)
        return;
    if (VirtualBranch *branch = VirtualStandardItem::branch(item))
        item->setIcon(fileIcon(branch->path() + name));
    // Taken from the item and not from key, since the item's place was chosen above.
    mLastKey = VirtualStandardItem::filePath(item);
}

// No item is added for a file that is already there; its key is kept so that the existing one
// becomes current at the end.
void PanelTreeView::onResourceAlreadyExists(const QString &key)
{
    mLastKey = key;
}

// Whichever of the three import signals comes last decides the item made current.
void PanelTreeView::onResourceRenamed(const QString &key, const QString &newName)
{
    Q_UNUSED(newName)
    mLastKey = key;
}

void PanelTreeView::onImportFinished()
{
    mTree->treeModel()->sort(0, Qt::AscendingOrder);
    emit folderContentChanged();
    // Empty when the import reported no file, and then the current item stays.
    if (!mLastKey.isEmpty())
        mTree->setCurrentItem(mLastKey);
    // Fetched now and copied into the lambda, because the importer may have started another run by
    // the time the message is shown.
    const QString failures = mImporter->failuresText();
    if (failures.isEmpty())
        return;
    // Said from the event loop: the import's progress window may be showing, and this run
    // from within its show.
    QTimer::singleShot(0, this, [this, failures] { MessageBoxZarn::warning(this, QString(), failures, QMessageBox::Ok); });
}
