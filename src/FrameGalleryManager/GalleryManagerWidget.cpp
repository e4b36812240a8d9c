/*
 * Joins the tree of albums to the editor of the selected one, and adds, renames and removes
 * albums. A selection in the tree first saves the album being left, then points the editor at the
 * new key through one shared reference, mCurrentReference. If that save fails, the tree is put
 * back on mCurrentKey, so that tree and editor keep showing the same album. Removals go the other
 * way round: the folders are deleted, the editor is emptied, the tree is reloaded with its
 * selection signals blocked, and a selection is then made again.
 */
#include "GalleryManagerWidget.h"

#include "GalleriesTreeView.h"
#include "GalleryEditionWidget.h"
#include "GalleryTools.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Entities/Exploration/EntityFinderResult.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItem>

GalleryManagerWidget::GalleryManagerWidget(QWidget *parent, bool manage, const QString &currentKey)
    : QWidget(parent)
    , mManage(manage)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mSplitter = new QSplitter(Qt::Horizontal, this);
    mSplitter->setChildrenCollapsible(false);
    mTree = new GalleriesTreeView(mSplitter);
    mEditor = new GalleryEditionWidget(mSplitter, nullptr, GalleryEditionWidget::ManagerContext);
    // The editor has no reference yet, so it stays disabled until onSelectionChange() gives it an
    // album.
    mEditor->setEnabled(false);
    mSplitter->addWidget(mTree);
    mSplitter->addWidget(mEditor);
    mSplitter->setStretchFactor(1, 1);
    mSplitter->setSizes({220, 780});
    layout->addWidget(mSplitter);
    if (mManage)
        mEditor->setChangeGalleryAllowed(true);
    // The tree is filled before its signals are connected, so selection changes during this first
    // load do not reach onSelectionChange(). The starting key is set after the connections, so
    // that its selection does load the album.
    mTree->reloadTreeview();
    connect(mTree, QOverload<const QString &>::of(&GalleriesTreeView::selectionChanged), this,
            &GalleryManagerWidget::onSelectionChange);
    connect(mTree, QOverload<VirtualStandardItem *>::of(&VirtualTreeView::doubleClicked), this,
            &GalleryManagerWidget::onDoubleClicked);
    connect(mTree, &GalleriesTreeView::requestRemoveSelectedElements, this, &GalleryManagerWidget::removeCurrentGallery);
    connect(mEditor, QOverload<bool>::of(&GalleryEditionWidget::modified), this, &GalleryManagerWidget::onModified);
    if (!currentKey.isEmpty())
        setCurrentKey(currentKey);
}

QString GalleryManagerWidget::shownName(const QString &key)
{
    return GalleryTools::galleryVData(key).displayName();
}

QList<QStandardItem *> GalleryManagerWidget::albumItems() const
{
    QList<QStandardItem *> items;
    mTree->allFileItems(items);
    return items;
}

// Empty for a folder as well as for no selection, so callers can take any other result as an
// album. It follows the tree, whereas mCurrentKey holds the album last handed to the editor, and
// the two differ while a folder is selected.
QString GalleryManagerWidget::currentKey() const
{
    const QStandardItem *item = mTree->currentStandardItem();
    if (!item || VirtualStandardItem::isFolder(item))
        return QString();
    return VirtualStandardItem::key(item);
}

void GalleryManagerWidget::setCurrentKey(const QString &key)
{
    mTree->setCurrentItem(key);
}

void GalleryManagerWidget::setReadOnly(bool readOnly)
{
    mTree->setReadOnly(readOnly);
    mEditor->setReadOnly(readOnly);
}

void GalleryManagerWidget::setShowUseExisting(bool show)
{
    mEditor->setChangeGalleryAllowed(show);
}

void GalleryManagerWidget::restoreSelection()
{
    // Moving the selection back would call onSelectionChange() again, which would retry the save
    // that has just failed and warn a second time. The flag makes that nested call return at once.
    mRestoring = true;
    mTree->setCurrentItem(mCurrentKey);
    mRestoring = false;
}

void GalleryManagerWidget::onSelectionChange(const QString &key)
{
    if (mRestoring)
        return;
    // The save comes before anything touches the editor, since clearImages() below would drop the
    // photos it has yet to write.
    if (!saveIfModified()) {
        restoreSelection();
        return;
    }
    const QStandardItem *item = mTree->currentStandardItem();
    // A folder empties and disables the editor but leaves mCurrentKey on the last album. No item
    // at all takes the last branch, which the removal methods also use by passing an empty key.
    if (item) {
        mEditor->clearImages();
        const bool album = !VirtualStandardItem::isFolder(item);
        mEditor->setEnabled(album);
        if (album) {
            // The key is set before the reference is handed over, because the editor loads the
            // album the reference names at that moment and notes the key for a cancel. It keeps
            // the pointer, so the reference must outlive its use there.
            mCurrentReference.setKey(key);
            mEditor->setGalleryRef(&mCurrentReference);
            mCurrentKey = key;
        }
    } else {
        mEditor->clearImages();
        mEditor->setEnabled(false);
        mCurrentKey = key;
    }
    emit selectionChanged();
}

// True when there was nothing to save or the album was written; false means the edits are still
// only in the editor, and callers must not go on to replace or clear it. With failure given, the
// text goes there and no box is shown for the pages.
bool GalleryManagerWidget::saveIfModified(QString *failure)
{
    if (!mEditor->isModified())
        return true;
    Project *project = Project::instance();
    EntityRefGallery probe;
    probe.setKey(mCurrentReference.key());
    EntityFinderResult result;
    DialogEntityFinder::findEntityUsages(&probe, result);
    const QStringList pages = result.pageKeys();
    // The pages that show the album are marked before it is written: an album they could not
    // be marked for is not saved, since the site would keep showing the old one.
    QString error;
    // An album that no page shows has nothing to mark and counts as marked.
    bool marked
        = pages.isEmpty() || GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshPages, pages, &error);
    // The elements that depend on each page are marked too. After the first failure the remaining
    // pages are skipped, so error keeps the reason that stopped the work.
    for (const QString &page : pages) {
        if (marked)
            marked = GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(project, page, &error);
    }
    if (!marked) {
        const QString text = tr("The album could not be saved: the pages that show it could not be marked to be "
                                "written again.")
                             + QLatin1Char('\n') + error;
        if (failure)
            *failure = text;
        else
            MessageBoxZarn::warning(this, QString(), text);
        return false;
    }
    if (!mEditor->save(failure))
        return false;
    // The album is already written at this point, so a version that cannot be raised is logged and
    // does not turn the result into a failure.
    if (!mCurrentReference.incrementGalleryVersion(project))
        SLLOG(LogFailure) << QStringLiteral("album version not written") << mCurrentReference.key();
    mTree->updateAllItems();
    return true;
}

void GalleryManagerWidget::onDoubleClicked(VirtualStandardItem *item)
{
    if (item && !item->isFolder())
        emit doubleClick();
}

void GalleryManagerWidget::onModified(bool modified)
{
    if (modified)
        mTree->updateAllItems();
    // The parameter hides the signal of the same name, hence this-> to reach the signal.
    emit this->modified(modified);
}

void GalleryManagerWidget::addNewGallery()
{
    QStringList names;
    for (const QStandardItem *item : albumItems())
        names << item->text();
    const QString defaultName = StringUtils::findNoExistantName(names, tr("New gallery"), QStringLiteral(" (%1)"), QString());
    bool ok = false;
    const QString name = QInputDialog::getText(this, QString(), tr("Gallery name") + QLatin1Char(':'), QLineEdit::Normal,
                                               defaultName, &ok);
    if (!ok)
        return;
    QString folderPath;
    // The new album goes beside the selected album or inside the selected folder. A top-level item
    // has no parent, so item may become null here, and the folder path then stays empty, as it
    // does for a branch root.
    QStandardItem *item = mTree->currentStandardItem();
    if (item && !VirtualStandardItem::isFolder(item))
        item = item->parent();
    if (item && VirtualStandardItem::isFolder(item) && !VirtualStandardItem::isBranchRoot(item)) {
        // The folder path its children read back from the tree: the titles from the top down.
        QStringList names;
        // Walking up from the item and prepending gives the path from the top: for Spring inside
        // Trips the names grow from [Spring] to [Trips, Spring], and folderPath becomes
        // "Trips/Spring/". The branch root's own title is left out.
        for (const QStandardItem *folder = item; folder && !VirtualStandardItem::isBranchRoot(folder); folder = folder->parent())
            names.prepend(folder->text());
        folderPath = names.join(QLatin1Char('/')) + QLatin1Char('/');
    }
    Project *project = Project::instance();
    QString error;
    const QString key = CentralizedComponentTools::createEntityFolder(project, &error);
    if (key.isEmpty()) {
        MessageBoxZarn::warning(this, QString(), tr("The gallery could not be created.") + QLatin1Char('\n') + error,
                                QMessageBox::Ok);
        return;
    }
    const QString folder = CentralizedComponentTools::entitiesRootPath(project) + key;
    // An album without its name is not kept: its folder goes, and the failure is said.
    if (!VFileData(key, folderPath, name, QString()).writeFile(folder, &error)) {
        EntityRefGallery created;
        created.setKey(key);
        QString left;
        // If the folder cannot be removed either, that reason is added to the first, and both
        // appear in one warning.
        if (!CentralizedComponentTools::removeEntityFolder(project, &created, &left))
            error += QLatin1Char('\n') + left;
        MessageBoxZarn::warning(this, QString(),
                                FileUtils::unwrittenFileText(VFileData::vdataFilePath(folder), error), QMessageBox::Ok);
        return;
    }
    // The new key has no item in the tree until the reload, so the selection has to come second.
    mTree->reloadTreeview();
    mTree->setCurrentItem(key);
}

void GalleryManagerWidget::addFolder()
{
    mTree->addNewFolder();
}

void GalleryManagerWidget::renameCurrentGallery()
{
    mTree->renameCurrentItem();
}

void GalleryManagerWidget::removeCurrentGallery()
{
    QStandardItem *item = mTree->currentStandardItem();
    if (item && VirtualStandardItem::isFolder(item)) {
        mTree->removeSelectedFolder();
        return;
    }
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    // The position is read now because the item is gone after the reload, and the neighbour to
    // select is found from it.
    const int position = mTree->indexOfCurrentFileItem();
    EntityRefGallery reference;
    reference.setKey(key);
    // A true result ends the removal: an album still in use is not deleted.
    if (DialogEntityFinder::checkEntityUsageAndGoTo(this, &reference, true))
        return;
    // The editor shows the current album, so its count stands for the one to be removed. An empty
    // album goes without a question.
    if (mEditor->photoCount() > 0
        && !InputValidatorUtils::confirmDeleteElement(this, QString(), shownName(key)))
        return;
    if (!CentralizedComponentTools::removeEntityFolder(Project::instance(), &reference))
        return;
    mEditor->clearImages();
    // Blocked signals keep the reload from starting onSelectionChange(), and with it a save, while
    // the tree is being rebuilt. They are released before the next selection, which has to reach
    // the editor.
    mTree->setSelectionSignalsBlocked(true);
    mTree->reloadTreeview();
    mTree->setSelectionSignalsBlocked(false);
    // The album before the removed one is selected: after removing position 3 it is 2, and after
    // removing 0 the max() keeps 0, now the album that followed. With no album left, or none
    // selectable, the empty key clears and disables the editor.
    if (mTree->fileItemCount() == 0 || !mTree->selectFileItemAt(std::max(0, position - 1)))
        onSelectionChange(QString());
}

namespace {

// Past this many, the question lists the first ones and the box's details all of them.
const int kCleanNamesShown = 15;

// One line per album Clean would remove: where it stands in the tree, its name and what it holds.
QStringList cleanLines(const QStringList &keys, const QHash<QString, int> &photoCounts)
{
    QStringList lines;
    for (const QString &key : keys) {
        const VFileData data = GalleryTools::galleryVData(key);
        const QString name = data.folder + data.displayName();
        // A key absent from the hash counts as 0 and would be listed as empty, so the caller
        // records a count for each key it passes.
        const int photos = photoCounts.value(key);
        // data.folder already ends with a slash, so "Trips/" and Rome give "Trips/Rome (empty)".
        // tr() fills %n before arg() puts in the name, so a name that contains %n is left alone.
        lines << QStringLiteral("\u2022 ")
                     + (photos == 0 ? GalleryManagerWidget::tr("%1 (empty)").arg(name)
                                    : GalleryManagerWidget::tr("%1 (%n photo(s))", nullptr, photos).arg(name));
    }
    // In the order a reader looks for a name, whatever its case.
    std::sort(lines.begin(), lines.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return lines;
}

} // namespace

void GalleryManagerWidget::removeObsoleteGalleries()
{
    Project *project = Project::instance();
    QStringList obsolete;
    QStringList empty;
    QHash<QString, int> photoCounts;
    for (const QStandardItem *item : albumItems()) {
        const QString key = VirtualStandardItem::key(item);
        EntityRefGallery reference;
        reference.setKey(key);
        if (DialogEntityFinder::checkEntityUsage(this, &reference, false, false))
            continue;
        // The photos are counted from the album's files, since the editor knows only the album it
        // shows. The count decides both the wording in the list and whether the album is among the
        // empty ones.
        const int photos = GalleryTools::galleryImageFiles(project, key).size();
        photoCounts.insert(key, photos);
        obsolete << key;
        if (photos == 0)
            empty << key;
    }
    if (obsolete.isEmpty()) {
        MessageBoxZarn::information(this, QString(), tr("No obsolete galleries !"), QMessageBox::Ok);
        return;
    }

    // Nothing goes unnamed, an album just made and still empty included.
    const QStringList lines = cleanLines(obsolete, photoCounts);
    // With 18 unused albums the question shows 15 lines followed by a line for the 3 others; with
    // 15 or fewer it shows them all and gets no details.
    QString list = lines.mid(0, kCleanNamesShown).join(QLatin1Char('\n'));
    if (lines.size() > kCleanNamesShown)
        list += QLatin1Char('\n') + tr("and %n other(s)", nullptr, lines.size() - kCleanNamesShown);
    // Mixed means that some, but not all, of the unused albums are empty. With 5 unused and 2 of
    // them empty, Yes removes 5, No removes 2 and Cancel removes none. When all or none are empty
    // there is no Cancel, and No keeps everything.
    const bool mixed = !empty.isEmpty() && empty.size() < obsolete.size();
    QString question;
    if (empty.size() == obsolete.size())
        question = tr("Remove them?");
    else if (empty.isEmpty())
        question = tr("Remove them with their photos?");
    else
        question = tr("Remove only the empty ones, or all of them with their photos?");
    MessageBoxZarn box(QMessageBox::Question, QString(),
                       tr("Nothing in the project uses these albums:") + QLatin1Char('\n') + list
                           + QStringLiteral("\n\n") + question,
                       mixed ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                             : QMessageBox::Yes | QMessageBox::No);
    if (lines.size() > kCleanNamesShown)
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    box.button(QMessageBox::Yes)->setText(mixed ? tr("Remove all") : tr("Remove"));
    // The default button is in both cases the one that removes nothing, so a hasty Enter deletes
    // no album.
    if (mixed) {
        box.button(QMessageBox::No)->setText(tr("Remove the empty ones"));
        box.setDefaultButton(QMessageBox::Cancel);
    } else {
        box.button(QMessageBox::No)->setText(tr("Keep them"));
        box.setDefaultButton(QMessageBox::No);
    }
    QStringList toRemove;
    switch (box.ask()) {
    case QMessageBox::Yes:
        toRemove = obsolete;
        break;
    // The same button has two meanings: outside the mixed case No leaves toRemove empty, and the
    // method stops just below.
    case QMessageBox::No:
        if (mixed)
            toRemove = empty;
        break;
    default:
        break;
    }
    if (toRemove.isEmpty())
        return;
    // The album being edited may be one of them, and the editor is emptied below: its edits
    // are written first, or nothing goes.
    if (!saveIfModified())
        return;
    // The key is noted before the reload, which rebuilds the items that currentKey() reads.
    const QString current = currentKey();
    QStringList notRemoved;
    for (const QString &key : qAsConst(toRemove)) {
        EntityRefGallery reference;
        reference.setKey(key);
        QString error;
        // One failure does not stop the others; the reasons are gathered and shown in a single
        // warning after the loop.
        if (!CentralizedComponentTools::removeEntityFolder(project, &reference, &error))
            notRemoved << error;
    }
    if (!notRemoved.isEmpty())
        MessageBoxZarn::warning(this, QString(), notRemoved.join(QLatin1Char('\n')), QMessageBox::Ok);
    mEditor->clearImages();
    mTree->setSelectionSignalsBlocked(true);
    mTree->reloadTreeview();
    mTree->setSelectionSignalsBlocked(false);
    // The editor follows the tree: the album edited before is shown again, or nothing is.
    if (current.isEmpty() || !mTree->setCurrentItem(current))
        onSelectionChange(QString());
}

// The splitter, the tree and the editor handed out here belong to this widget through their Qt
// parents and are deleted with it, so a caller must not delete them.
QSplitter *GalleryManagerWidget::splitter() const
{
    return mSplitter;
}

GalleriesTreeView *GalleryManagerWidget::tree() const
{
    return mTree;
}

GalleryEditionWidget *GalleryManagerWidget::editor() const
{
    return mEditor;
}
