#pragma once

#include "src/sitelune_global.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class FlatButton;
class ProjectExplorerWidget;
class ProjectInformation;

// The screen of the project chooser: the list of the projects, and the buttons that create a
// project (empty or from a template delivered with the program), import one (from an archive
// or a folder) and open the preferences. accepted() asks the chooser to open the selected
// project.
class SITELUNE_EXPORT WidgetProjectManager : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetProjectManager(QWidget *parent = nullptr);

    // Opens the project of the projects folder in the shared Project: a worker first brings its
    // stored data to Project::CurrentDataVersion, which makes every page regenerate. False,
    // with the reason, when it does not open; the project that was open is closed then.
    static bool openProject(QWidget *parent, const QString &projectName, QString *error = nullptr);
    // The worker of openProject(): "filePath" is the project folder.
    static void projectInitialisationWorker(QVariantMap &params);
    // The favourite publication settings of older versions move into the connection wallet;
    // their file goes only once every favourite is in the wallet. False when one could not be
    // stored.
    static bool migrateFavoriteSettings();
    // A new project with a home page in the projects folder. False, with the reason, for a name
    // that is not a plain folder name or is already used by a folder there.
    [[nodiscard]] static bool createEmptyProject(const QString &name, QString *error);

    QString currentProjectName() const;
    ProjectExplorerWidget *projectList() const { return mList; }
    // Imports the template's archive under the record's name; the new project's folder name,
    // or empty after a warning.
    [[nodiscard]] QString importTemplateProject(ProjectInformation *information);
    // Copies a project folder (one holding "project.xml") as a new project of the projects
    // folder, under its own name made unique among the folders there. False without an error
    // for a folder that holds no project.
    [[nodiscard]] bool importFolder(const QString &folder, QString *newProjectName, QString *error);
    // The band shown over an empty list, on which a click creates a project.
    QRect emptyBand() const { return mBand; }
    QLabel *emptyLabel() const { return mEmptyLabel; }

signals:
    void accepted();

public slots:
    void refreshFolderProjects();
    void importProjectFromArchive();
    void importProjectFromFolder();
    void importProject();
    void onProjectRenamed(const QString &oldName, const QString &newName);
    void selectCurrentProject();
    void preferences();
    void updateProjectFrameLayout();
    void onCreateNewProject();
    void updateLabel();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void warn(const QString &text);

    ProjectExplorerWidget *mList;
    QRect mBand;
    QPointer<QLabel> mEmptyLabel;
    QPixmap mLogo;
    QPixmap mBackground;
    QPointer<FlatButton> mNewProject;
    QPointer<FlatButton> mImport;
    QPointer<FlatButton> mPreferences;
};
