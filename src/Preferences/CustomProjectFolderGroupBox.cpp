#include "CustomProjectFolderGroupBox.h"

#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>
#include <sys/stat.h>

namespace {

CustomProjectFolderGroupBox::FolderAsker &folderAsker()
{
    static CustomProjectFolderGroupBox::FolderAsker asker;
    return asker;
}

QString askFolder(QWidget *parent, const QString &title, const QString &start)
{
    if (folderAsker())
        return folderAsker()(parent, title, start);
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

// Makes the folder and the levels above it; false with the system's words for the level that
// could not be made (a read-only or full disk, a file in the way).
bool makeFolder(const QString &folder, QString *reason)
{
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString level;
    for (const QString &part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        level += QLatin1Char('/') + part;
        if (QFileInfo(level).isDir())
            continue;
        if (::mkdir(QFile::encodeName(level).constData(), 0777) == 0)
            continue;
        const int code = errno;
        // Another writer may make the same level at the same time.
        if (code == EEXIST && QFileInfo(level).isDir())
            continue;
        *reason = qt_error_string(code == EEXIST ? ENOTDIR : code);
        return false;
    }
    return true;
}

} // namespace

CustomProjectFolderGroupBox::CustomProjectFolderGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    setTitle(tr("Custom workspace folder"));
    setCheckable(true);
    auto *layout = new QVBoxLayout(this);

    mInfo = new QLabel(tr("Customize the workspace with the folder %1 containing your projects")
                           .arg(QStringLiteral("<b>") + AppSettings::defaultProjectsFolderName()
                                + QStringLiteral("</b>")),
                       this);
    mInfo->setWordWrap(true);
    layout->addWidget(mInfo);

    auto *row = new QHBoxLayout;
    mFolder = new QLineEdit(this);
    mFolder->setObjectName(QStringLiteral("folder"));
    mFolder->setReadOnly(true);
    mChoose = new QToolButton(this);
    mChoose->setObjectName(QStringLiteral("choose"));
    mChoose->setText(QStringLiteral("..."));
    row->addWidget(mFolder);
    row->addWidget(mChoose);
    layout->addLayout(row);

    connect(this, &QGroupBox::toggled, this, &CustomProjectFolderGroupBox::updateCustomFolderGroupbox);
    const AppSettings *settings = AppSettings::instance();
    mChosenFolder = settings->customProjectsFolder();
    setChecked(!mChosenFolder.isEmpty() && settings->hasCustomProjectsFolder());
    updateCustomFolderGroupbox(isChecked());
    mChanged = false;
    connect(mChoose, &QToolButton::clicked, this, &CustomProjectFolderGroupBox::onChangeFolder);
}

void CustomProjectFolderGroupBox::setFolderAsker(FolderAsker asker)
{
    folderAsker() = std::move(asker);
}

void CustomProjectFolderGroupBox::updateCustomFolderGroupbox(bool on)
{
    const QString documents = ApplicationUtils::pathDocuments();
    mFolder->setText(on && !mChosenFolder.isEmpty() ? mChosenFolder : documents);
    mFolder->show();
    mChoose->setVisible(on);
    mChanged = true;
}

void CustomProjectFolderGroupBox::onChangeFolder()
{
    QString start = mChosenFolder;
    if (start.isEmpty())
        start = ApplicationUtils::pathDocuments();
    QString chosen = askFolder(this, title(), start);
    if (chosen.isEmpty())
        return;
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    // Choosing the projects folder itself selects the folder that holds it.
    const QString projectsName = AppSettings::defaultProjectsFolderName();
    if (chosen.endsWith(projectsName))
        chosen.chop(projectsName.size());
    mChosenFolder = chosen;
    updateCustomFolderGroupbox(true);
    mChanged = true;
}

QString CustomProjectFolderGroupBox::folderNotMadeText(const QString &projects, const QString &reason,
                                                      const QString &inUse)
{
    return tr("The projects folder %1 could not be created: %2.\nNothing was changed: the projects stay in %3.")
        .arg(QDir::toNativeSeparators(projects), reason, QDir::toNativeSeparators(inUse));
}

// The frame that refused to close is the one shown: the text names it as its bar does.
QString CustomProjectFolderGroupBox::putOffText(const FrameDialogBaseCommon *refusing)
{
    const QString name = refusing ? refusing->name() : QString();
    // The page editor is the frame without a title.
    if (name.isEmpty())
        return tr("The projects folder will change at the next start, because the open page editor could not be "
                  "closed.");
    return tr("The projects folder will change at the next start, because the open \"%1\" window could not be "
              "closed.")
        .arg(name);
}

void CustomProjectFolderGroupBox::save()
{
    AppSettings *settings = AppSettings::instance();
    const QString inUse = settings->projectsFolder();
    // Unchecked, the chosen folder stays stored for the next time the box is checked.
    QString folder = mChosenFolder;
    bool custom = false;
    if (isChecked()) {
        // No folder chosen is the Documents folder too: the default place needs no custom
        // folder, and an empty one would put the projects under the working folder.
        if (folder.isEmpty() || folder == ApplicationUtils::pathDocuments()) {
            folder.clear();
        } else {
            // A projects folder that cannot be made is not taken: the open project and the
            // projects listed stay where they are.
            const QString projects = folder + AppSettings::defaultProjectsFolderName();
            QString reason;
            if (!makeFolder(projects, &reason)) {
                SLLOG(LogFailure) << QStringLiteral("cannot create the projects folder") << projects << reason;
                MessageBoxZarn::warning(window(), QString(), folderNotMadeText(projects, reason, inUse));
                return;
            }
            custom = true;
        }
    }
    settings->setCustomProjectsFolder(folder);
    settings->setHasCustomProjectsFolder(custom);
    QString err;
    if (!settings->saveSettings(&err)) {
        const QString file = UserApplicationSettings::filePathSettings();
        SLLOG(LogFailure) << QStringLiteral("cannot save") << file << err;
        MessageBoxZarn::warning(window(), QString(),
                                tr("The program's settings could not be saved.") + QLatin1Char('\n')
                                    + FileUtils::unwrittenFileText(file, err));
    }

    if (!mChanged)
        return;
    // The box ticked on the Documents folder, or the folder in use chosen again: the projects
    // stay where they are, and so does the open project.
    if (QDir::cleanPath(settings->validatedProjectsFolder()) == QDir::cleanPath(inUse))
        return;
    // A run of the dashboard's workers goes on with the open project, and the chooser waits
    // for its end: closed now, the project would leave a dashboard without one.
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    if (Project::instance()->isOpened() && desktop && desktop->isSynchronizerRunning(false)) {
        SLLOG(LogInfo) << QStringLiteral("projects folder changed while a task runs: the project stays open, "
                                         "the new folder takes effect at the next start");
        MessageBoxZarn::information(window(), QString(),
                                    tr("The projects folder will change at the next start, because a task is in "
                                       "progress."),
                                    QMessageBox::Ok);
        return;
    }
    // The frames above the desktop (a page editor with unsaved changes) close first, each
    // asking to save, as when the main window closes: a project closed under them would take
    // their changes with it.
    if (FrameDialogMgr *manager = FrameDialogMgr::instance(); manager && !manager->closeFramesAboveBottom()) {
        SLLOG(LogInfo) << QStringLiteral("projects folder changed while a frame stays open: the project stays open, "
                                         "the new folder takes effect at the next start");
        MessageBoxZarn::information(window(), QString(), putOffText(manager->currentFrame()), QMessageBox::Ok);
        return;
    }
    Project::instance()->closeProject();
    settings->validateCustomProjectsFolder();
    emit GuiSignalHandler::instance()->PreferenceDialog_customFolderChanged();
    SLLOG(LogInfo) << QStringLiteral("refresh list projects") << settings->effectiveCustomProjectsFolder();
}
