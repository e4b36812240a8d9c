#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Dialogs/WindowSwitcherDialog.h"

#include <QPointer>
#include <QString>

class WidgetProjectManager;

// The project chooser: the start screen, and the way back to the list of projects from the
// project desktop. It takes the main window's place while it runs and holds one
// WidgetProjectManager. Closed without a choice while no project is open, it ends the program
// (WindowSwitcherDialog::forceQuitApp at start-up).
class SITELUNE_EXPORT ProjectManagerDialog : public WindowSwitcherDialog
{
    Q_OBJECT
public:
    explicit ProjectManagerDialog(QWidget *parent);

    WidgetProjectManager *projectManager() const;
    // The selected project's name, empty when none is selected.
    QString currentProjectName() const;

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

protected:
    bool event(QEvent *event) override;

private:
    QPointer<WidgetProjectManager> mManager;
};
