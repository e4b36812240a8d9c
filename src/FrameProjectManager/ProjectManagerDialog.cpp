#include "ProjectManagerDialog.h"

#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Preferences/PreferenceDialog.h"
#include "src/Shell/GuiSignalHandler.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>

ProjectManagerDialog::ProjectManagerDialog(QWidget *parent)
    : WindowSwitcherDialog(parent)
    , mList(new QListWidget(this))
    , mEmptyHint(new QLabel(this))
    , mOpen(new QPushButton(tr("Open"), this))
{
    setWindowTitle(CoreApplicationUtils::applicationGuiName());
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(tr("Projects"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    heading->setFont(font);
    layout->addWidget(heading);

    mList->setObjectName(QStringLiteral("project_list"));
    layout->addWidget(mList);
    mEmptyHint->setObjectName(QStringLiteral("empty_hint"));
    mEmptyHint->setWordWrap(true);
    layout->addWidget(mEmptyHint);

    auto *buttons = new QHBoxLayout;
    auto *create = new QPushButton(tr("New project..."), this);
    create->setObjectName(QStringLiteral("new_project"));
    auto *settings = new QPushButton(LocalisationTools::trQtMessages(LocalisationTools::MsgPreferences), this);
    settings->setObjectName(QStringLiteral("preferences"));
    mOpen->setObjectName(QStringLiteral("open"));
    mOpen->setDefault(true);
    buttons->addWidget(create);
    buttons->addWidget(settings);
    buttons->addStretch();
    buttons->addWidget(mOpen);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(create, &QPushButton::clicked, this, &ProjectManagerDialog::onCreateNewProject);
    connect(settings, &QPushButton::clicked, this, &ProjectManagerDialog::preferences);
    connect(mOpen, &QPushButton::clicked, this, &ProjectManagerDialog::accept);
    connect(mList, &QListWidget::itemDoubleClicked, this, &ProjectManagerDialog::accept);
    connect(mList, &QListWidget::currentRowChanged, this, &ProjectManagerDialog::updateButtons);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged, this,
            &ProjectManagerDialog::refreshFolderProjects);
    refreshFolderProjects();
}

void ProjectManagerDialog::refreshFolderProjects()
{
    const QString keep = currentProjectName();
    QStringList names;
    Project::listProjectFolders(names, AppSettings::instance()->projectsFolder(), Project::ListActive);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    mList->clear();
    mList->addItems(names);
    if (!selectProject(keep.isEmpty() ? AppSettings::instance()->lastProjectName() : keep) && mList->count() > 0)
        mList->setCurrentRow(0);
    updateButtons();
}

QString ProjectManagerDialog::currentProjectName() const
{
    const QListWidgetItem *item = mList->currentItem();
    return item ? item->text() : QString();
}

bool ProjectManagerDialog::selectProject(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QList<QListWidgetItem *> found = mList->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    mList->setCurrentItem(found.first());
    return true;
}

void ProjectManagerDialog::updateButtons()
{
    mOpen->setEnabled(mList->currentItem() != nullptr);
    mEmptyHint->setVisible(mList->count() == 0);
    mEmptyHint->setText(tr("No project in %1 yet: create one with \"New project...\".")
                            .arg(QDir::toNativeSeparators(AppSettings::instance()->projectsFolder())));
}

bool ProjectManagerDialog::createProject(const QString &name, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString simplified = name.simplified();
    const QRegularExpression allowed(QStringLiteral("\\A(?:") + FileUtils::regExpFilename() + QStringLiteral(")\\z"));
    if (simplified.isEmpty() || simplified.startsWith(QLatin1Char('~')) || !allowed.match(simplified).hasMatch())
        return fail(tr("\"%1\" is not a valid project name").arg(name));
    const QString folder = AppSettings::instance()->projectsFolder() + simplified + QLatin1Char('/');
    // Any folder of that name is taken, project or not: a new project never fills it.
    if (QFileInfo::exists(QDir::cleanPath(folder)))
        return fail(tr("A project named \"%1\" already exists").arg(simplified));
    if (!QDir().mkpath(folder + QStringLiteral("elements/pages")))
        return fail(tr("can't create folder ") + folder);
    Project record;
    record.createHomePage(folder);
    if (!record.saveNewProject(folder + Project::projectFileName())) {
        QDir(folder).removeRecursively();
        return fail(tr("can't create project ") + simplified);
    }
    refreshFolderProjects();
    selectProject(simplified);
    return true;
}

void ProjectManagerDialog::onCreateNewProject()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("New project"), tr("Name of the project:"),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok || name.trimmed().isEmpty())
        return;
    QString error;
    if (!createProject(name, &error)) {
        MessageBoxZarn::warning(this, QString(), error, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    accept();
}

void ProjectManagerDialog::preferences()
{
    PreferenceDialog dialog(this);
    dialog.exec();
}

bool ProjectManagerDialog::openProject(const QString &name)
{
    const QString folder = AppSettings::instance()->projectsFolder() + name + QLatin1Char('/');
    if (!Project::instance()->openProject(folder, true))
        return false;
    AppSettings *settings = AppSettings::instance();
    settings->setLastProjectName(name);
    QString err;
    if (!settings->saveSettings(&err))
        SLLOG(LogFailure) << QStringLiteral("cannot save") << UserApplicationSettings::filePathSettings() << err;
    return true;
}

void ProjectManagerDialog::accept()
{
    const QString name = currentProjectName();
    if (name.isEmpty())
        return;
    // A project that does not open leaves the chooser open: behind it the main window would
    // show no project.
    if (!openProject(name)) {
        MessageBoxZarn::warning(this, QString(), tr("The project %1 cannot be opened.").arg(name),
                                QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    WindowSwitcherDialog::accept();
}

void ProjectManagerDialog::reject()
{
    if (!Project::instance()->isOpened())
        QCoreApplication::quit();
    WindowSwitcherDialog::reject();
}

bool ProjectManagerDialog::event(QEvent *event)
{
    if (event->type() == QEvent::QueryWhatsThis) {
        QTimer::singleShot(0, this, [this] {
            QWhatsThis::leaveWhatsThisMode();
            emit whatsIsThisClicked();
        });
        return true;
    }
    return WindowSwitcherDialog::event(event);
}

DialogBase::TestAnswerer ProjectManagerDialog::scriptedAnswer(const QString &answer)
{
    return [answer](QDialog &dialog) -> int {
        auto *chooser = qobject_cast<ProjectManagerDialog *>(&dialog);
        if (!chooser)
            return 0;
        DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
        if (answer == QLatin1String("close"))
            return 0;
        QString error;
        if (!chooser->selectProject(answer) && !chooser->createProject(answer, &error)) {
            SLLOG(LogFailure) << QStringLiteral("scripted project choice") << error;
            return 0;
        }
        return chooser->openProject(answer) ? 1 : 0;
    };
}
