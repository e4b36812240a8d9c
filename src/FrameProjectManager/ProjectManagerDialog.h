#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Dialogs/WindowSwitcherDialog.h"

#include <QPointer>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

// The project chooser: the projects of the projects folder, from which the user opens one or
// creates one. It takes the main window's place while it runs. Closed without a choice at
// start-up, it ends the program (WindowSwitcherDialog::forceQuitApp).
class SITELUNE_EXPORT ProjectManagerDialog : public WindowSwitcherDialog
{
    Q_OBJECT
public:
    explicit ProjectManagerDialog(QWidget *parent);

    // The selected project's name, empty when none is selected.
    QString currentProjectName() const;
    // False when no project of that name is listed.
    bool selectProject(const QString &name);
    // A new project with a home page in the projects folder, then listed and selected. False,
    // with the reason, for a name that is not a plain folder name or is taken.
    bool createProject(const QString &name, QString *error = nullptr);

    // An answerer for DialogBase::setTestAnswerer that answers the next chooser for a run
    // without a person, then removes itself: "close" closes it without a choice; any other
    // text opens the project of that name, created first when it does not exist. Other
    // dialogs met before are cancelled.
    static DialogBase::TestAnswerer scriptedAnswer(const QString &answer);

signals:
    void whatsIsThisClicked();

public slots:
    // Opens the selected project; the chooser stays open, after a warning, when it cannot.
    void accept() override;
    void reject() override;
    void refreshFolderProjects();
    void onCreateNewProject();
    void preferences();

protected:
    bool event(QEvent *event) override;

private:
    bool openProject(const QString &name);
    void updateButtons();

    QListWidget *mList;
    QLabel *mEmptyHint;
    QPushButton *mOpen;
};
