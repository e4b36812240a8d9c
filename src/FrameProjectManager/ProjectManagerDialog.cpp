/*
 * Wraps the project manager widget in a dialog that closes as accepted only once a project has
 * opened. The widget's accepted signal leads to accept(), which opens the chosen project or shows
 * the error and stays. Cancelling with no project open ends the application. Scripted runs bypass
 * accept() and open the project themselves.
 */
#include "ProjectManagerDialog.h"

#include "platform/log/Log.h"
#include "ProjectExplorerWidget.h"
#include "src/Core/Project/Project.h"
#include "WidgetProjectManager.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>

ProjectManagerDialog::ProjectManagerDialog(QWidget *parent)
    : WindowSwitcherDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(CoreApplicationUtils::applicationGuiName());
    mManager = new WidgetProjectManager(this);
    connect(mManager, &WidgetProjectManager::accepted, this, &ProjectManagerDialog::accept);
    layout->addWidget(mManager);
    // The manager widget dictates the size, so it must exist by now; the user cannot resize the
    // dialog.
    setFixedSize(mManager->size());
}

WidgetProjectManager *ProjectManagerDialog::projectManager() const
{
    return mManager;
}

QString ProjectManagerDialog::currentProjectName() const
{
    return mManager ? mManager->currentProjectName() : QString();
}

void ProjectManagerDialog::accept()
{
    const QString name = currentProjectName();
    if (name.isEmpty())
        return;
    // A project that does not open leaves the chooser open: behind it the main window would
    // show no project.
    QString error;
    if (!WidgetProjectManager::openProject(this, name, &error)) {
        MessageBoxZarn::warning(this, QString(), error, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    WindowSwitcherDialog::accept();
}

void ProjectManagerDialog::reject()
{
    // quit() only asks the event loop to end, so the dialog is still closed by the call below.
    if (!Project::instance()->isOpened())
        QCoreApplication::quit();
    WindowSwitcherDialog::reject();
}

bool ProjectManagerDialog::event(QEvent *event)
{
    if (event->type() == QEvent::QueryWhatsThis) {
        // Deferred until this event has been handled, so the help mode is not left in the middle
        // of its own query.
        QTimer::singleShot(0, this, [this] {
            QWhatsThis::leaveWhatsThisMode();
            emit whatsIsThisClicked();
        });
        return true;
    }
    return WindowSwitcherDialog::event(event);
}

// The returned function yields 1 for an opened project and 0 otherwise, and logs failures instead
// of showing a message box.
DialogBase::TestAnswerer ProjectManagerDialog::scriptedAnswer(const QString &answer)
{
    return [answer](QDialog &dialog) -> int {
        auto *chooser = qobject_cast<ProjectManagerDialog *>(&dialog);
        if (!chooser)
            return 0;
        // Uninstalled before the work starts, so dialogs that appear while the project opens are
        // not answered by it.
        DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
        if (answer == QLatin1String("close"))
            return 0;
        ProjectExplorerWidget *list = chooser->projectManager()->projectList();
        QString error;
        if (!list->findItem(answer)) {
            if (!WidgetProjectManager::createEmptyProject(answer, &error)) {
                SLLOG(LogFailure) << QStringLiteral("scripted project choice") << error;
                return 0;
            }
            // A new folder gets its tile only when the list is read from disk again.
            list->refresh();
        }
        list->selectProject(answer);
        const QString name = list->currentName();
        // selectProject() falls back to the first tile: asked for "Shop" without such a tile, it
        // may select "Blog", which must not be opened.
        if (name.compare(answer, Qt::CaseInsensitive) != 0
            || !WidgetProjectManager::openProject(chooser, name, &error)) {
            SLLOG(LogFailure) << QStringLiteral("scripted project choice") << error;
            return 0;
        }
        return 1;
    };
}
