#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>

class ProjectItemWidget;
class ProjectStatistics;
class ProjectStatisticsScanner;
class QVBoxLayout;

// The scrolling list of the project chooser: one tile per project folder of the projects
// folder, sorted by name, size, creation or modification date. Removing a project renames its
// folder with a leading "~" (never listed again) and deletes its generated output; renaming
// moves the folder and its generated output together. The list is rebuilt from disk only by
// setProjectsFolder() and refresh(). The tiles show at once; their statistics come from a
// scanner thread (or its cache), and a list sorted by size or date sorts again once all are in.
class SITELUNE_EXPORT ProjectExplorerWidget : public QScrollArea
{
    Q_OBJECT
public:
    enum SortType { SortName = 0, SortSize = 1, SortCreationDate = 2, SortModificationDate = 3 };

    explicit ProjectExplorerWidget(QWidget *parent = nullptr);

    void setProjectsFolder(const QString &folder);
    // With its trailing "/".
    QString projectsFolder() const { return mFolder; }
    QWidget *contentWidget() const { return mContent; }
    int sortType() const { return mSortType; }

    // The current tile's project name, empty when none.
    QString currentName() const;
    // The tile of that name (case-insensitive), else the first tile, becomes current.
    void selectProject(const QString &name);
    // Mode 0: every listed project; mode 1: every other project than *name. An empty *name
    // becomes the first free "Project", "Project (1)", ...
    void existingProjectNames(QString *name, QStringList *names, int mode) const;
    int projectCount() const;
    // Some tile still waits for its statistics.
    bool isScanning() const;

    void setCurrentItem(ProjectItemWidget *item);
    ProjectItemWidget *currentItem() const { return mCurrent; }
    ProjectItemWidget *itemAt(int index) const;
    int indexOfItem(ProjectItemWidget *item) const;
    ProjectItemWidget *findItem(const QString &name) const;

    // The current project's folder gets the "~" name; false when it could not.
    [[nodiscard]] bool removeCurrentItem();
    // The current project's folder takes the new name, its generated output follows; false,
    // with nothing renamed, when the folder cannot take the name.
    [[nodiscard]] bool renameCurrentItem(const QString &newName);

signals:
    void sig_HasSelectedItems(bool hasSelection);
    void doubleClicked();
    void projectListChanged();
    void projectRenamed(const QString &oldName, const QString &newName);
    // Every tile of the list has its statistics.
    void statisticsKnown();

public slots:
    void refresh();
    void updateDrawingListView();
    void onEnsureVisible();
    void emit_doubleClick();
    void renameCurrentProject();
    void removeCurrentProject();
    void sortProjects();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QList<ProjectItemWidget *> items() const;
    bool lessThan(const ProjectItemWidget *a, const ProjectItemWidget *b) const;
    void placeTiles(QList<ProjectItemWidget *> tiles);
    // Scans the projects of the tiles that have no statistics yet.
    void scanMissingStatistics();
    void onProjectScanned(const QString &name, const ProjectStatistics &statistics);
    void onScanFinished();
    // Moves or deletes the generated output of a project that changes its name.
    void followSynchroFolder(const QString &oldName, const QString &newName) const;

    QString mFolder;
    int mSortType = SortName;
    ProjectItemWidget *mCurrent = nullptr;
    QWidget *mContent;
    QVBoxLayout *mLayout;
    ProjectStatisticsScanner *mScanner;
};
