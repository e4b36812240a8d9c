/*
 * Shows the projects of one folder as a scrolling column of tiles and lets the user select, sort,
 * rename and remove them. The layout itself is the list: items() reads the tiles back in screen
 * order, and counting, searching and keyboard moves build on it. Names come from the disk at once,
 * sizes and dates from the scanner's cache or from a scan that fills them in later and may reorder
 * the tiles when it ends. Renaming and removing act on the project folder first, and only on
 * success on the generated site and the tile.
 */
#include "ProjectExplorerWidget.h"

#include "ProjectInformation.h"
#include "ProjectItemWidget.h"
#include "ProjectRenameDialog.h"
#include "ProjectStatisticsScanner.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Core/Settings/AppSettings.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pixels kept visible around a tile that is scrolled into view.
const int kEnsureVisibleMargin = 50;

// Every entry of the folder, whatever it is: a folder name already used on disk cannot be
// given to a project, project or not.
QStringList takenNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The whole name has to match: without anchoredPattern(), a name would pass because some part of
// it fits. The expression is built once, at the first call. The Unicode option makes classes such
// as \w, where the pattern uses them, accept accented letters too.
bool isPlainFolderName(const QString &name)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(FileUtils::regExpFilename()),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return plain.match(name).hasMatch();
}

} // namespace

ProjectExplorerWidget::ProjectExplorerWidget(QWidget *parent)
    : QScrollArea(parent)
    , mContent(new QWidget)
    , mLayout(new QVBoxLayout(mContent))
    , mScanner(new ProjectStatisticsScanner(this))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    // Keeps the content at least as high as its tiles need, so a long list scrolls instead of
    // being squeezed.
    mLayout->setSizeConstraint(QLayout::SetMinimumSize);
    // The stretch has to stay last. Tiles are inserted in front of it from index 0, and it keeps a
    // short list at the top.
    mLayout->addStretch();
    // Hands the content widget, created without a parent, to the scroll area, which then owns it.
    // Qt wants the layout in place before this call.
    setWidget(mContent);
    connect(mScanner, &ProjectStatisticsScanner::projectScanned, this, &ProjectExplorerWidget::onProjectScanned);
    connect(mScanner, &ProjectStatisticsScanner::finished, this, &ProjectExplorerWidget::onScanFinished);
    if (AppSettings *settings = AppSettings::instance())
        mSortType = settings->typeSortProject();
    updateDrawingListView();
}

// Returns a separate list, so callers can take tiles out of the layout while they go through it.
QList<ProjectItemWidget *> ProjectExplorerWidget::items() const
{
    QList<ProjectItemWidget *> found;
    for (int i = 0; i < mLayout->count(); ++i) {
        // The stretch has no widget: the cast then gets null, gives null and the entry is passed
        // over.
        if (auto *item = qobject_cast<ProjectItemWidget *>(mLayout->itemAt(i)->widget()))
            found << item;
    }
    return found;
}

// Sizes and dates run from the largest or newest down, names from A to Z without regard to case.
// The comparisons are strict, so two tiles with equal values are equivalent, as std::stable_sort
// requires.
bool ProjectExplorerWidget::lessThan(const ProjectItemWidget *a, const ProjectItemWidget *b) const
{
    const ProjectStatistics &left = a->statistics();
    const ProjectStatistics &right = b->statistics();
    switch (mSortType) {
    case SortSize:
        return left.totalSize > right.totalSize;
    case SortCreationDate:
        return left.creationDate > right.creationDate;
    case SortModificationDate:
        return left.modificationDate > right.modificationDate;
    // A stored sort type that matches none of the cases above also ends here and sorts by name.
    default:
        return a->projectName().compare(b->projectName(), Qt::CaseInsensitive) < 0;
    }
}

// Rebuilds the list from the disk and drops the selection; a caller that wants it back selects by
// name afterwards. refresh() and sortProjects() pass mFolder itself, so the assignment below can
// be to itself, which changes nothing.
void ProjectExplorerWidget::setProjectsFolder(const QString &folder)
{
    // Cleared before the tiles are deleted, so that it does not point to one that is gone.
    mCurrent = nullptr;
    mFolder = folder;
    // Paths are made elsewhere by joining folder and name, so the folder must end in a slash:
    // "/sites" becomes "/sites/". An empty folder stays empty, since a slash alone would name the
    // root.
    if (!mFolder.isEmpty() && !mFolder.endsWith(QLatin1Char('/')))
        mFolder += QLatin1Char('/');
    for (ProjectItemWidget *item : items()) {
        // The tile leaves the layout at once, so items() no longer finds it, but is deleted later,
        // because the event that led here may still be running in it.
        mLayout->removeWidget(item);
        item->hide();
        item->deleteLater();
    }

    QStringList names;
    Project::listProjectFolders(names, mFolder, Project::ListActive);
    QList<ProjectItemWidget *> tiles;
    for (const QString &name : qAsConst(names)) {
        auto *tile = new ProjectItemWidget(this, name);
        ProjectStatistics statistics;
        // Cached figures are set before the tiles are sorted. A tile without them is sorted by its
        // default values until the scan ends.
        if (mScanner->cached(mFolder + name, &statistics))
            tile->setStatistics(statistics);
        tiles << tile;
    }
    placeTiles(tiles);
    // Looks for the tiles through items(), so they must be in the layout already.
    scanMissingStatistics();
}

// Expects that the layout holds no tiles, only the stretch: indexes from 0 then put the sorted
// tiles in front of it. The list is passed by value because it is sorted here. Tiles with equal
// values keep the order in which they came.
void ProjectExplorerWidget::placeTiles(QList<ProjectItemWidget *> tiles)
{
    std::stable_sort(tiles.begin(), tiles.end(),
                     [this](const ProjectItemWidget *a, const ProjectItemWidget *b) { return lessThan(a, b); });
    for (int i = 0; i < tiles.size(); ++i)
        mLayout->insertWidget(i, tiles.at(i));
}

void ProjectExplorerWidget::scanMissingStatistics()
{
    QStringList missing;
    for (const ProjectItemWidget *tile : items()) {
        if (!tile->hasStatistics())
            missing << tile->projectName();
    }
    if (missing.isEmpty()) {
        // A scan still running was started for an earlier state of the list, and no tile here
        // waits for it.
        mScanner->cancel();
        return;
    }
    mScanner->start(mFolder, missing);
}

bool ProjectExplorerWidget::isScanning() const
{
    return mScanner->isScanning();
}

// The tile keeps its place for now; onScanFinished() sorts once for the whole scan. A result for a
// name that is no longer in the list is dropped.
void ProjectExplorerWidget::onProjectScanned(const QString &name, const ProjectStatistics &statistics)
{
    for (ProjectItemWidget *tile : items()) {
        if (tile->projectName() == name) {
            tile->setStatistics(statistics);
            return;
        }
    }
}

void ProjectExplorerWidget::onScanFinished()
{
    // Tiles placed by name while their sizes and dates were unknown take their places now.
    if (mSortType != SortName) {
        const QList<ProjectItemWidget *> tiles = items();
        // The tiles only leave the layout and are neither hidden nor deleted: the same widgets go
        // back in, so mCurrent stays valid.
        for (ProjectItemWidget *tile : tiles)
            mLayout->removeWidget(tile);
        placeTiles(tiles);
        // Sorting may have moved the selected tile out of view.
        onEnsureVisible();
    }
    emit statisticsKnown();
}

void ProjectExplorerWidget::refresh()
{
    setProjectsFolder(mFolder);
}

QString ProjectExplorerWidget::currentName() const
{
    return mCurrent ? mCurrent->projectName() : QString();
}

// An unknown or empty name falls back on the first tile, so a list with tiles gets a selection. An
// empty list is left alone.
void ProjectExplorerWidget::selectProject(const QString &name)
{
    ProjectItemWidget *item = findItem(name);
    if (!item)
        item = itemAt(0);
    if (!item)
        return;
    item->setSelected(true);
    // Put off until the event loop runs again, because tiles just created get their final
    // positions from the layout only then.
    QTimer::singleShot(0, this, &ProjectExplorerWidget::onEnsureVisible);
}

// Mode 0 keeps all project names; another mode leaves out the one passed in, so that a project
// being renamed does not clash with itself. With projects Alpha and Beta, the name "alpha" and
// mode 1, the result is Beta. The result is appended to the names, and either pointer may be null.
// An empty name is replaced by one built on "Project" and chosen against the kept names.
void ProjectExplorerWidget::existingProjectNames(QString *name, QStringList *names, int mode) const
{
    QStringList projects;
    Project::listProjectFolders(projects, mFolder, Project::ListActive);
    QStringList kept;
    for (const QString &project : qAsConst(projects)) {
        if (mode == 0 || !name || project.compare(*name, Qt::CaseInsensitive) != 0)
            kept << project;
    }
    if (names)
        *names << kept;
    if (name && name->isEmpty())
        *name = StringUtils::findNoExistantName(kept, tr("Project"), QStringLiteral(" (%1)"), QString());
}

int ProjectExplorerWidget::projectCount() const
{
    return items().size();
}

// Going from one tile to another sends the signal with false and then with true; null only clears
// the selection. mCurrent is changed before each setSelected() call, so a tile that calls back
// with its new state meets the test above and the calls do not go round in circles.
void ProjectExplorerWidget::setCurrentItem(ProjectItemWidget *item)
{
    if (item == mCurrent)
        return;
    if (mCurrent) {
        ProjectItemWidget *previous = mCurrent;
        mCurrent = nullptr;
        previous->setSelected(false);
        emit sig_HasSelectedItems(false);
    }
    mCurrent = item;
    if (!item)
        return;
    item->setSelected(true);
    emit sig_HasSelectedItems(true);
}

// Null outside the range: selectProject() relies on it for an empty list, keyPressEvent() for a
// step past the last tile.
ProjectItemWidget *ProjectExplorerWidget::itemAt(int index) const
{
    const QList<ProjectItemWidget *> all = items();
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
}

int ProjectExplorerWidget::indexOfItem(ProjectItemWidget *item) const
{
    return items().indexOf(item);
}

ProjectItemWidget *ProjectExplorerWidget::findItem(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (ProjectItemWidget *item : items()) {
        if (item->projectName().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

void ProjectExplorerWidget::onEnsureVisible()
{
    if (mCurrent)
        ensureWidgetVisible(mCurrent, kEnsureVisibleMargin, kEnsureVisibleMargin);
}

void ProjectExplorerWidget::emit_doubleClick()
{
    emit doubleClicked();
}

// Asks first, closes the project if it is the open one, then leaves the work to
// removeCurrentItem(). The project folder is renamed and not deleted; what is deleted is the
// generated site.
void ProjectExplorerWidget::removeCurrentProject()
{
    const QString name = currentName();
    const QString folder = mFolder + name;
    const QString gone = ProjectFilesCheck::projectFolderGone(folder);
    // The generated site goes with the entry, and with it the record of what is on the server:
    // a folder that comes back later would be published whole again.
    const QString synchroRoot = AppSettings::synchroRootFolder();
    // Read before the removal, which deletes this folder, because the closing message depends on
    // it. The test of the name matters: with an empty one, the path would be the root that holds
    // all generated sites.
    const bool hasOutput = !synchroRoot.isEmpty() && !name.isEmpty() && QFileInfo(synchroRoot + name).isDir();
    // With no folder there is nothing to keep under a new name: only the entry goes.
    QString question
        = gone.isEmpty() ? tr("Are you sure you want remove the project '%1' ?\nThe project will be renamed...").arg(name)
                         : gone + QLatin1Char('\n') + tr("Take the project '%1' off the list?").arg(name);
    if (!gone.isEmpty() && hasOutput)
        question += QLatin1Char('\n')
                    + tr("Its generated site and its record of what is on the server are deleted with it: if its "
                         "folder comes back, its next publication sends every file again.");
    if (!InputValidatorUtils::confirmAction(parentWidget(), nullptr, question, QMessageBox::No))
        return;
    Project *project = Project::instance();
    SLLOG(LogInfo) << QStringLiteral("remove project") << name << project->name();
    // Has to come before the folder is renamed under the open project.
    if (project->name() == name)
        project->closeProject();
    // Noted now, since after a successful removal no folder is left under this name in either
    // case.
    const bool hadFolder = FileUtils::entryExists(folder);
    if (!removeCurrentItem()) {
        // An empty name means that no project was selected, so there is no folder to tell about.
        if (!name.isEmpty())
            MessageBoxZarn::warning(parentWidget(), QString(),
                                    tr("The folder %1 could not be given a new name: the project stays in the list.")
                                        .arg(QDir::toNativeSeparators(folder)),
                                    QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // A renamed folder is the ordinary case and needs no more words. The message below is for a
    // project whose folder was already missing.
    if (hadFolder)
        return;
    QString told = ProjectFilesCheck::projectFolderGone(folder) + QLatin1Char('\n')
                   + tr("The project was taken off the list: there was no folder to keep.");
    if (hasOutput)
        told += QLatin1Char('\n') + tr("Its generated site and its record of what is on the server were deleted.");
    MessageBoxZarn::information(parentWidget(), QString(), told, QMessageBox::Ok, QMessageBox::Ok);
}

// Returns false with the tile still in place when nothing is selected, the name is empty or the
// folder cannot be renamed. A missing folder is logged but does not stop the removal.
bool ProjectExplorerWidget::removeCurrentItem()
{
    if (!mCurrent) {
        emit projectListChanged();
        return false;
    }
    const QString name = mCurrent->projectName();
    if (name.isEmpty()) {
        SLLOG(LogInfo) << QStringLiteral("project is empty !");
        return false;
    }
    // A folder moved away from outside leaves nothing to keep: the entry alone goes.
    if (!FileUtils::entryExists(mFolder + name)) {
        SLLOG(LogFailure) << QStringLiteral("the project folder is no longer there") << mFolder + name;
    } else {
        // "Site" becomes "~Site" or, if that name is taken on the disk, the same with a space and
        // a number after it.
        const QString removed = StringUtils::findNoExistantName(takenNames(mFolder), QLatin1Char('~') + name,
                                                                QStringLiteral(" %1"), QString());
        if (!QDir(mFolder).rename(name, removed)) {
            SLLOG(LogFailure) << QStringLiteral("Cannot rename the folder") << mFolder + name;
            return false;
        }
    }
    // Reached only when the folder was renamed or was missing, so a project that stays in the list
    // keeps its site. The empty new name asks for deletion.
    followSynchroFolder(name, QString());
    // Kept in a local variable, because deselecting the tile can change mCurrent while the tile is
    // still needed.
    ProjectItemWidget *item = mCurrent;
    item->setSelected(false);
    mLayout->removeWidget(item);
    item->hide();
    item->deleteLater();
    emit projectListChanged();
    return true;
}

// Moves the generated site along with a renamed project, or deletes it when the new name is empty.
// Failures are only logged: they do not undo what the caller has done to the project folder.
void ProjectExplorerWidget::followSynchroFolder(const QString &oldName, const QString &newName) const
{
    const QString root = AppSettings::synchroRootFolder();
    // With an empty old name, the path below would be the root itself, and the removal at the end
    // would take the sites of all projects.
    if (root.isEmpty() || oldName.isEmpty())
        return;
    const QString from = root + oldName;
    if (!QFileInfo(from).isDir())
        return;
    if (!newName.isEmpty()) {
        const QString to = root + newName;
        // Output left under the new name belongs to no project: the moved one replaces it.
        // Left in place, it makes the rename below fail, which is logged.
        if (QFileInfo::exists(to))
            (void)FileUtils::old::removeDirectory(to, true, nullptr, 8);
        // A move that fails goes on to the removal below, so the old output is not left under the
        // former name.
        if (QDir().rename(from, to))
            return;
        SLLOG(LogFailure) << QStringLiteral("can't move the generated site") << from << to;
    }
    // Generated output is made again when needed; left behind, a later project of the same
    // name would take it for its own.
    QString error;
    if (!FileUtils::old::removeDirectory(from, true, &error, 8))
        SLLOG(LogFailure) << QStringLiteral("can't remove the generated site") << from << error;
}

void ProjectExplorerWidget::renameCurrentProject()
{
    const QString oldName = currentName();
    if (oldName.isEmpty())
        return;
    Project *project = Project::instance();
    const bool wasOpen = project->isOpened() && project->name() == oldName;

    ProjectInformation information;
    information.setNew(false);
    information.setName(oldName);
    QString name = oldName;
    QStringList names;
    // Mode 1 leaves the project's own name out of the taken ones, so a change from "site" to
    // "Site" meets no clash in this list.
    existingProjectNames(&name, &names, 1);
    ProjectRenameDialog dialog(parentWidget(), &information, names);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Closed while its folder moves, so that nothing is written into it meanwhile.
    if (wasOpen)
        project->closeProject();
    // Simplified in the same way as in renameCurrentItem(), because the path opened at the end is
    // built from this text and has to match the folder's real name.
    const QString newName = information.name().simplified();
    const bool renamed = renameCurrentItem(newName);
    if (!renamed) {
        QString text = tr("The project '%1' cannot be renamed '%2'.").arg(oldName, newName);
        const QString gone = ProjectFilesCheck::projectFolderGone(mFolder + oldName);
        if (!gone.isEmpty())
            text += QLatin1Char('\n') + gone;
        MessageBoxZarn::warning(parentWidget(), QString(), text, QMessageBox::Ok, QMessageBox::Ok);
    }
    // Opened again after a failed rename too, then under the old name, so the user gets back the
    // project that was closed above.
    if (wasOpen)
        project->openProject(mFolder + (renamed ? newName : oldName), true);
}

bool ProjectExplorerWidget::renameCurrentItem(const QString &newName)
{
    if (!mCurrent)
        return false;
    const QString oldName = mCurrent->projectName();
    const QString name = newName.simplified();
    // Checked before the rename because QDir::rename() also takes a name with path separators,
    // which would move the folder elsewhere.
    if (!isPlainFolderName(name)) {
        SLLOG(LogFailure) << QStringLiteral("not a project name") << name;
        return false;
    }
    if (!QDir(mFolder).rename(oldName, name)) {
        SLLOG(LogFailure) << QStringLiteral("can't rename the project folder") << mFolder + oldName << name;
        return false;
    }
    // Follows only once the project folder has its new name. A failed rename leaves site, tile and
    // listeners as they were.
    followSynchroFolder(oldName, name);
    mCurrent->setProjectName(name);
    // A scan under way looks for the old folder: the tile is scanned under its new name.
    if (!mCurrent->hasStatistics())
        scanMissingStatistics();
    emit projectRenamed(oldName, name);
    return true;
}

// Works only as a slot of the sorting menu: the sort type is the data of the action that sent the
// signal. Called in another way, it finds no action and does nothing.
void ProjectExplorerWidget::sortProjects()
{
    const auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    mSortType = action->data().toInt();
    if (AppSettings *settings = AppSettings::instance())
        settings->setTypeSortProject(mSortType);
    // Taken before the rebuild, which clears the selection.
    const QString name = currentName();
    setProjectsFolder(mFolder);
    selectProject(name);
}

void ProjectExplorerWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return) {
        emit doubleClicked();
        event->accept();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // This is -1 when nothing is selected: Down then goes to tile 0 and Up finds nothing. With
        // three tiles, Down on index 2 asks for index 3 and gets null.
        const int index = indexOfItem(mCurrent);
        ProjectItemWidget *next = nullptr;
        if (key == Qt::Key_Down)
            next = itemAt(index + 1);
        else if (index > 0)
            next = itemAt(index - 1);
        if (next) {
            next->setSelected(true);
            ensureWidgetVisible(next, kEnsureVisibleMargin, kEnsureVisibleMargin);
            event->accept();
            return;
        }
    }
    // Arrow keys that lead to no tile come here as well, and the base class may still scroll for
    // them.
    event->ignore();
    QAbstractScrollArea::keyPressEvent(event);
}

void ProjectExplorerWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QMenu *sorting = menu.addMenu(tr("Sorting by"));
    const QStringList labels
        = {tr("Project name"), tr("Project size"), tr("Creation date"), tr("Modification date")};
    // The position of a label is the sort type it sets, so the order of the labels must follow the
    // values that lessThan() tests.
    for (int type = 0; type < labels.size(); ++type) {
        QAction *action = sorting->addAction(labels.at(type));
        action->setCheckable(true);
        action->setChecked(type == mSortType);
        action->setData(type);
        connect(action, &QAction::triggered, this, &ProjectExplorerWidget::sortProjects);
    }
    // Blocks until the menu closes, so the menu on the stack and its actions still exist while
    // sortProjects() reads the sender.
    menu.exec(event->globalPos());
}

void ProjectExplorerWidget::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    updateDrawingListView();
}

// Runs on each scroll, so the text is built once and set only when it differs. Setting a style
// sheet makes Qt style the bar anew, which would otherwise be repeated with each movement.
void ProjectExplorerWidget::updateDrawingListView()
{
    static const QString look = QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; border: none; margin: 5px 0px 5px 0px; }"
        "QScrollBar::handle:vertical { border-radius: 4px; background: rgba(255, 255, 255, 0.5); min-height: 20px; }"
        "QScrollBar::add-line:vertical { height: 5px; border: 2px solid transparent; background: transparent;"
        " subcontrol-position: bottom; subcontrol-origin: margin; }"
        "QScrollBar::sub-line:vertical { height: 5px; border: 2px solid transparent; background: transparent;"
        " subcontrol-position: top; subcontrol-origin: margin; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
    QScrollBar *bar = verticalScrollBar();
    if (bar->styleSheet() != look)
        bar->setStyleSheet(look);
}
