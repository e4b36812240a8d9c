/*
 * Shows the screen where a project is chosen, created or imported, and opens the one chosen. The
 * projects folder on disk is the reference: the import and creation slots change it, then refresh
 * the list and select the new entry by name. A double click in the list or a completed creation
 * emits accepted. Opening is separate from the widget's state: openProject lets a worker bring the
 * project's data up to date with a Project of its own, then opens the shared instance, and only
 * then migrates old favourites, settles fonts and styles, and warns about damaged pages.
 */
#include "WidgetProjectManager.h"

#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "platform/log/Log.h"
#include "ProjectExplorerWidget.h"
#include "ProjectInformation.h"
#include "ProjectItemWidget.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Core/Project/ProjectFolderStaging.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/FlatButton.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/Preferences/PreferenceDialog.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/FavoriesPubSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "TemplateExplorerDialog.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorkerDialog.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Said once, as the project opens: the pages that cannot be read, by the title their summary
// knows; the page list shows them as damaged.
void warnUnreadablePages(QWidget *parent)
{
    Project *project = Project::instance();
    const QStringList keys = ProjectFilesCheck::unreadablePageKeys(project);
    if (keys.isEmpty())
        return;
    QStringList pages;
    for (const QString &key : keys) {
        const QString path = QDir::toNativeSeparators(project->keyPath(Project::ElementsFolder, key));
        const QString title = ProjectFilesCheck::pageSummaryTitle(project, key);
        // A page whose summary gives no title is named by its file path alone, so the user can
        // still find it.
        pages << (title.isEmpty() ? path : QStringLiteral("\"%1\" (%2)").arg(title, path));
    }
    SLLOG(LogFailure) << QStringLiteral("WidgetProjectManager::openProject, pages that cannot be read:") << keys;
    // Titles are the user's text: shown as they are, never as markup.
    const QString text = WidgetProjectManager::tr("These pages cannot be read:\n%1\n\nThey are shown as damaged in the "
                                                  "page list. The site cannot be previewed or published until they "
                                                  "are repaired.")
                             .arg(pages.join(QLatin1Char('\n')));
    MessageBoxZarn box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.ask();
}

// Said once, as the project opens, before its fonts and styles are read: a change of the font
// list that a kill cut short is finished (or undone), and default styles that could not be
// written are said.
void settleFontsAndStyles(QWidget *parent)
{
    Project *project = Project::instance();
    QString error;
    QStringList pageKeys;
    QHash<QString, QString> reasons;
    QStringList texts;
    // A failed finish and a list of pages are tested apart, since either can come without the
    // other. Each adds its own paragraph to texts, and a single box shows them all at the end, so
    // one opening never brings up several boxes from here.
    if (!WebFontManager::finishInterruptedChange(project, &error, &pageKeys, &reasons))
        texts << WidgetProjectManager::tr("The last change of the web fonts was cut short.") + QLatin1Char('\n') + error;
    if (!pageKeys.isEmpty()) {
        QStringList pages;
        for (const QString &key : qAsConst(pageKeys)) {
            pages << QStringLiteral("- ") + QDir::toNativeSeparators(project->keyPath(Project::ElementsFolder, key));
            // The reason is looked up by page key and is optional: a page without one is listed by
            // its path only.
            if (!reasons.value(key).isEmpty())
                pages << QStringLiteral("  ") + reasons.value(key);
        }
        texts << WidgetProjectManager::tr("These pages could not be read or written, and may still use the former "
                                          "name of the font:")
                     + QLatin1Char('\n') + pages.join(QLatin1Char('\n'));
    }
    const QString defaults = TextStyleManager::instance()->defaultStylesError();
    if (!defaults.isEmpty())
        texts << WidgetProjectManager::tr("The text styles could not be saved.") + QLatin1Char('\n') + defaults;
    if (texts.isEmpty())
        return;
    SLLOG(LogFailure) << QStringLiteral("WidgetProjectManager::openProject") << texts;
    MessageBoxZarn box(QMessageBox::Warning, QString(), texts.join(QStringLiteral("\n\n")), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.ask();
}

const QSize kScreenSize(1000, 500);
const QColor kAccent(0xbe, 0x39, 0x2a);
const QColor kProjectColor(0x8e, 0x44, 0xad);
// Sets the height of the project list, counted in tiles: updateProjectFrameLayout multiplies it by
// the tile height.
const int kVisibleTiles = 4;

QColor translucentWhite()
{
    QColor color(Qt::white);
    color.setAlphaF(0.2);
    return color;
}

// Builds the look shared by the three buttons of the screen: white text, left aligned and centred
// in height. The rectangles are in the button's own coordinates: for the new project button the
// text takes x 0 to 180 after a 10 px start, and the icon the 52 px square from x 180 to 232. A
// button without an icon passes an empty iconRect.
FlatButtonStyle flatStyle(const QSize &size, const QColor &background, const QRect &textRect, int inset,
                          int textSize, const QRect &iconRect, const QColor &iconBackground)
{
    FlatButtonStyle style;
    style.size = size;
    style.background = background;
    style.iconBackground = iconBackground;
    style.textColor = Qt::white;
    style.textRect = textRect;
    style.textInset = inset;
    style.fontPixelSize = textSize;
    style.iconRect = iconRect;
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return style;
}

// Every entry of the folder, project or not: a new project never fills an existing folder.
QStringList takenNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The pattern is anchored so that the whole name must match; unanchored, a name with one
// acceptable part would pass. The expression is static, so it is built at the first call only. The
// Unicode option makes classes such as \w cover accented and non-Latin letters.
bool isPlainFolderName(const QString &name)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(FileUtils::regExpFilename()),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return plain.match(name).hasMatch();
}

// Lets the callers of the functions below pass null for a result or an error text they do not
// want.
void setText(QString *target, const QString &text)
{
    if (target)
        *target = text;
}

} // namespace

WidgetProjectManager::WidgetProjectManager(QWidget *parent)
    : QWidget(parent)
    , mEmptyLabel(new QLabel(this))
    , mLogo(QStringLiteral(":/welcome/logo_sl.png"))
    , mBackground(QStringLiteral(":/welcome/bg.jpg"))
{
    setFixedSize(kScreenSize);
    DrawUtils::setWidgetColorBackground(this, Qt::black);
    ImageUtils::applyOpacity(mBackground, 0.7);

    mEmptyLabel->setObjectName(QStringLiteral("empty_label"));
    mEmptyLabel->setWordWrap(true);
    // The label lies over the band drawn for an empty list. Letting the mouse through keeps it
    // from swallowing the click that mouseReleaseEvent turns into a new project.
    mEmptyLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont screenFont = font();
    screenFont.setFamily(GuiTheme::defaultFont().family());
    setFont(screenFont);

    const QString last = AppSettings::instance()->lastProjectName();

    mList = new ProjectExplorerWidget(this);
    // Focus given to this screen goes to the list, so the keyboard acts on the projects at once.
    setFocusProxy(mList);
    mList->setObjectName(QStringLiteral("project_explorer"));
    // The selector names the object, so the border and background apply to the list itself and not
    // to the widgets inside it. The background must stay transparent: the band for an empty list
    // is painted by the parent, underneath.
    mList->setStyleSheet(QStringLiteral("QWidget#project_explorer { background-color:")
                         + HTMLUtils::colorToCss(QColor(0, 0, 0, 0))
                         + QStringLiteral(";border:1px solid rgba(255,255,255,0.1);}"));
    mList->contentWidget()->setObjectName(QStringLiteral("project_explorer_content"));
    mList->contentWidget()->setStyleSheet(
        QStringLiteral("QWidget#project_explorer_content { background-color:transparent; }"));
    mList->setProjectsFolder(AppSettings::instance()->projectsFolder());
    // The label was created in the initialiser list, before the project list, so it would be
    // stacked beneath it. It has to be raised once the list exists.
    mEmptyLabel->raise();
    connect(mList, &ProjectExplorerWidget::doubleClicked, this, &WidgetProjectManager::accepted);
    connect(mList, &ProjectExplorerWidget::projectRenamed, this, &WidgetProjectManager::onProjectRenamed);

    mNewProject = new FlatButton(this);
    mNewProject->setObjectName(QStringLiteral("new_project"));
    mNewProject->setStyle(flatStyle(QSize(232, 52), translucentWhite(), QRect(10, 0, 180, 52), 0, 22,
                                    QRect(180, 0, 52, 52), kAccent));
    mNewProject->setScaledFixedSize(QSize(232, 52));
    mNewProject->setPosition(QPoint(600, 50));
    mNewProject->setIconPath(QStringLiteral(":/welcome/start_project.png"));
    mNewProject->setText(tr("Start") + QLatin1Char('\n') + tr("A new project"));
    connect(mNewProject, &FlatButton::clicked, this, &WidgetProjectManager::onCreateNewProject);

    mImport = new FlatButton(this);
    mImport->setObjectName(QStringLiteral("import_project"));
    mImport->setStyle(flatStyle(QSize(176, 52), translucentWhite(), QRect(10, 0, 124, 52), 0, 22, QRect(), kAccent));
    // It ends at x 995, where the project list ends, inside the window.
    mImport->setScaledFixedSize(QSize(153, 52));
    mImport->setPosition(QPoint(842, 50));
    mImport->setText(tr("Import") + QLatin1Char('\n') + tr("A project"));
    connect(mImport, &FlatButton::clicked, this, &WidgetProjectManager::importProject);

    mPreferences = new FlatButton(this);
    mPreferences->setObjectName(QStringLiteral("preferences"));
    mPreferences->setStyle(flatStyle(QSize(176, 52), QColor(0x3A, 0x51, 0x9D), QRect(0, 0, 124, 52), 9, 12,
                                     QRect(126, 0, 52, 52), QColor()));
    mPreferences->setPosition(QPoint(781, 395));
    mPreferences->setIconPath(QStringLiteral(":/welcome/preferences.png"));
    mPreferences->setText(LocalisationTools::trQtMessages(LocalisationTools::MsgPreferences));
    connect(mPreferences, &FlatButton::clicked, this, &WidgetProjectManager::preferences);

    // The last project is selected here and once more by selectCurrentProject when the event loop
    // next runs. That second pass reads the setting again and recomputes the layout, so it also
    // picks up a name changed in between.
    mList->selectProject(last);
    updateProjectFrameLayout();
    QTimer::singleShot(0, this, &WidgetProjectManager::selectCurrentProject);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged, this,
            &WidgetProjectManager::refreshFolderProjects);
    // Queued, so the label is updated after the list has finished the work that sent the signal,
    // from the event loop, and not in the middle of it.
    connect(mList, &ProjectExplorerWidget::projectListChanged, this, &WidgetProjectManager::updateLabel,
            Qt::QueuedConnection);
}

QString WidgetProjectManager::currentProjectName() const
{
    return mList->currentName();
}

void WidgetProjectManager::updateProjectFrameLayout()
{
    // The width is fixed by the window: 1000 - 605 gives 395, so the list runs from x 600 to 995
    // and leaves a 5 px margin. The band is the place of the first tile, and it serves for
    // painting, for the label and for the click test, so the three stay aligned.
    mList->setGeometry(600, 145, width() - 605, kVisibleTiles * ProjectItemWidget::TileHeight);
    mBand = QRect(mList->pos(), QSize(mList->width(), ProjectItemWidget::TileHeight));
    updateLabel();
}

void WidgetProjectManager::updateLabel()
{
    if (mList->projectCount() > 0) {
        mEmptyLabel->hide();
    } else {
        layoutProjectLabel(mBand, tr("No project in progress").toUpper(), tr("It's show time !"), mEmptyLabel);
        mEmptyLabel->show();
    }
    // Needed besides showing or hiding the label: the coloured band depends on the project count
    // too, but it is drawn in paintEvent.
    update();
}

void WidgetProjectManager::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!mBackground.isNull()) {
        // Takes the largest part of the picture that has the window's proportions, centred, so the
        // picture fills the window without being distorted. With a picture of 1600 x 1200, the
        // 1000 x 500 window scales to 1600 x 800, and 200 px are cut off at the top and at the
        // bottom.
        QRect source(QPoint(0, 0), size().scaled(mBackground.size(), Qt::KeepAspectRatio));
        source.moveCenter(mBackground.rect().center());
        painter.drawPixmap(rect(), mBackground, source);
    }
    QFont versionFont = font();
    versionFont.setPixelSize(12);
    painter.setFont(versionFont);
    if (!mLogo.isNull())
        painter.drawPixmap(QRect(0, 0, qRound(mLogo.width() / 2.0), qRound(mLogo.height() / 2.0)), mLogo);
    // Built from two corners, both included: the box is 86 px wide (396 to 481) and 19 px high
    // (263 to 281).
    const QRect version(QPoint(396, 263), QPoint(481, 281));
    painter.fillRect(version, QColor(0x42, 0x43, 0x45));
    painter.setPen(Qt::white);
    painter.drawText(version, Qt::AlignCenter, ApplicationVersionChecker::instance()->currentVersion());
    if (mList->projectCount() == 0)
        drawProjectBand(&painter, mBand, kProjectColor, true);
}

void WidgetProjectManager::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // With no project, the band acts as a button that starts a new one. The count is tested first
    // because the same area holds the first project tile otherwise.
    if (mList->projectCount() == 0 && mBand.contains(event->pos()))
        onCreateNewProject();
}

void WidgetProjectManager::refreshFolderProjects()
{
    // The folder is read from the settings again, since this runs when the user has chosen another
    // one in the preferences.
    mList->setProjectsFolder(AppSettings::instance()->projectsFolder());
    updateLabel();
}

void WidgetProjectManager::selectCurrentProject()
{
    mList->selectProject(AppSettings::instance()->lastProjectName());
    updateProjectFrameLayout();
}

void WidgetProjectManager::preferences()
{
    PreferenceDialog dialog(this);
    dialog.exec();
}

void WidgetProjectManager::onProjectRenamed(const QString &oldName, const QString &newName)
{
    AppSettings *settings = AppSettings::instance();
    // Only the project remembered as the last one matters here. Without the update, the setting
    // would keep a name that is gone, and the next start would find nothing to select. The name is
    // changed in memory first, so it holds for this session even when the file cannot be written.
    if (settings->lastProjectName() != oldName)
        return;
    settings->setLastProjectName(newName);
    QString error;
    if (!settings->saveSettings(&error))
        warn(FileUtils::unwrittenFileText(UserApplicationSettings::filePathSettings(), error));
}

void WidgetProjectManager::warn(const QString &text)
{
    MessageBoxZarn::warning(this, QString(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetProjectManager::importProject()
{
    QMenu menu(this);
    menu.addAction(tr("Import project from archive (*.%1)").arg(ProjectImportExport::archiveSuffix()), this,
                   &WidgetProjectManager::importProjectFromArchive);
    menu.addAction(tr("Import project from a folder "), this, &WidgetProjectManager::importProjectFromFolder);
    // The menu lives on the stack, which works because exec blocks until it closes and the slot of
    // the chosen action has run by then.
    menu.exec(QCursor::pos());
}

void WidgetProjectManager::importProjectFromArchive()
{
    QString name;
    QString error;
    if (!ProjectImportExport::importProjectFromArchive(this, &name, &error)) {
        // An empty error means that there is nothing to tell the user, so the import ends without
        // a box and the list is left as it was.
        if (!error.isEmpty())
            warn(tr("The project could not be imported:") + QLatin1Char('\n') + error);
        return;
    }
    // The order matters: the list must read the folder again before the new project can be
    // selected, because it does not know that name yet.
    mList->refresh();
    mList->selectProject(name);
    updateLabel();
}

void WidgetProjectManager::importProjectFromFolder()
{
    QString start = AppSettings::instance()->importLastFolder();
    if (start.isEmpty())
        start = ApplicationUtils::pathDocuments();
    const QString folder
        = QFileDialog::getExistingDirectory(this, tr("Import a project"), start, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    QString name;
    QString error;
    if (!importFolder(folder, &name, &error)) {
        if (!error.isEmpty())
            warn(error);
        return;
    }
    mList->refresh();
    mList->selectProject(name);
    updateLabel();
}

bool WidgetProjectManager::importFolder(const QString &folder, QString *newProjectName, QString *error)
{
    // Cleaning removes a trailing slash, on which the name below depends: the file name of
    // "/home/me/Site/" is empty, that of "/home/me/Site" is "Site". A root folder has no name even
    // then, and is refused further down.
    const QString source = QDir::cleanPath(folder);
    const QString record = source + QLatin1Char('/') + Project::projectFileName();
    // A folder counts as a project only if it holds the project record. The refusal leaves error
    // untouched, so importProjectFromFolder shows no box and the reason goes to the log.
    if (!QFileInfo::exists(record)) {
        SLLOG(LogFailure) << record + QStringLiteral(" dont exists !");
        return false;
    }
    const QString name = QFileInfo(source).fileName();
    if (name.isEmpty())
        return false;
    const QString projectsFolder = AppSettings::instance()->projectsFolder();
    // An import never merges into an existing folder: when the name is taken by any entry, hidden
    // ones included, a suffix in brackets is added to it.
    const QString unique
        = StringUtils::findNoExistantName(takenNames(projectsFolder), name, QStringLiteral(" (%1)"), QString());
    // Copied apart and put in place whole: a half copy would list as a damaged project.
    ProjectFolderStaging staging(projectsFolder);
    QString notWritten;
    QString placed;
    // The three steps depend on each other, and the test stops at the first that fails, so
    // notWritten holds the reason of that step. The name handed back is the one place reports in
    // placed, not the one asked for, as callers select the project by it.
    if (!staging.begin(&notWritten) || !FileUtils::copyDir(source + QLatin1Char('/'), staging.path(), true, &notWritten)
        || !staging.place(unique, &placed, &notWritten)) {
        setText(error, tr("The folder %1 could not be copied into the projects folder.")
                               .arg(QDir::toNativeSeparators(source))
                           + QLatin1Char('\n') + staging.shown(notWritten, unique));
        return false;
    }
    setText(newProjectName, placed);
    return true;
}

bool WidgetProjectManager::createEmptyProject(const QString &name, QString *error)
{
    // Trims the ends and reduces inner runs of blanks to one space: "  My   site " becomes "My
    // site". The message for an invalid name quotes what was typed, while everything after works
    // with the simplified form.
    const QString simplified = name.simplified();
    if (!isPlainFolderName(simplified)) {
        setText(error, tr("\"%1\" is not a valid project name").arg(name));
        return false;
    }
    const QString projectsFolder = AppSettings::instance()->projectsFolder();
    // Compared without regard to case because common file systems on Windows and macOS treat
    // "Site" and "site" as the same folder.
    if (takenNames(projectsFolder).contains(simplified, Qt::CaseInsensitive)) {
        setText(error, tr("A folder named \"%1\" already exists in the projects folder").arg(simplified));
        return false;
    }
    // The final slash is needed: the path of the project record is made below by appending the
    // file name directly.
    const QString folder = projectsFolder + simplified + QLatin1Char('/');
    if (!FileUtils::old::forceDirectoryCreationForAFile(folder)) {
        setText(error, tr("can't create folder ") + folder);
        return false;
    }
    Project record;
    QString pageError;
    // The home page is written first and the record last, so a folder gets its record only once it
    // has a page. On failure the whole folder is removed, which loses nothing else since the name
    // was checked as free above, and the name can be used for another try.
    if (!record.createHomePage(folder, &pageError)) {
        QDir(folder).removeRecursively();
        setText(error, tr("The project %1 cannot be created.").arg(simplified) + QLatin1Char('\n') + pageError);
        return false;
    }
    if (!record.saveNewProject(folder + Project::projectFileName())) {
        SLLOG(LogInfo) << QStringLiteral("can't save project");
        QDir(folder).removeRecursively();
        setText(error, tr("The project %1 cannot be created.").arg(simplified));
        return false;
    }
    return true;
}

// Returns the name the imported project really got, or an empty string on failure, in which case
// the user has already been told and the caller only has to stop.
QString WidgetProjectManager::importTemplateProject(ProjectInformation *information)
{
    const QString folder = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::ProjectTemplates)
        + information->templateName() + QLatin1Char('/');
    // The first archive listed is taken and the order is left unsorted, so a template folder
    // should hold just one. With none, the importer gets an empty path, and if it fails without a
    // reason the text about the missing archive is used.
    const QStringList archives = QDir(folder).entryList(
        QStringList{QStringLiteral("*.") + ProjectImportExport::archiveSuffix()}, QDir::Files | QDir::NoDotAndDotDot,
        QDir::Unsorted);
    const QString archive = archives.isEmpty() ? QString() : folder + archives.first();
    QString name;
    QString error;
    if (ProjectImportExport::importProject(nullptr, archive, &name, &error, information->name()))
        return name;
    if (error.isEmpty())
        error = tr("The template %1 holds no project archive.").arg(information->templateName());
    MessageBoxZarn::warning(nullptr, QString(), error, QMessageBox::Ok, QMessageBox::Ok);
    return QString();
}

void WidgetProjectManager::onCreateNewProject()
{
    ProjectInformation information;
    QString proposed;
    QStringList names;
    // Supplies both the name proposed in the dialog and the list of existing names that the dialog
    // receives.
    mList->existingProjectNames(&proposed, &names, 0);
    information.setName(proposed);
    TemplateExplorerDialog dialog(this, &information, names);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Simplified in the same way as in createEmptyProject, so that the name selected in the list
    // afterwards is that of the folder created.
    QString name = information.name().simplified();
    if (information.templateName().isEmpty()) {
        QString error;
        if (!createEmptyProject(name, &error)) {
            warn(error);
            return;
        }
    } else {
        // From here on the name given by the import replaces the typed one, as the folder path and
        // the selection depend on it.
        name = importTemplateProject(&information);
        if (name.isEmpty())
            return;
        // The imported record is dated anew; one that does not open is left as imported, never
        // replaced by a fresh record.
        Project project;
        const QString folder = AppSettings::instance()->projectsFolder() + name + QLatin1Char('/');
        if (!project.openProject(folder, false)) {
            warn(tr("The project %1 cannot be opened.").arg(name));
            mList->refresh();
            mList->selectProject(name);
            updateLabel();
            return;
        }
        // A failure here is only logged: the project has been imported and can be opened, so it
        // stays in the list and the creation goes on.
        if (!project.saveNewProject(folder + Project::projectFileName()))
            SLLOG(LogInfo) << QStringLiteral("can't save project");
    }

    mList->refresh();
    mList->selectProject(name);
    // A project may still be open behind the chooser. It is closed before accepted is emitted, and
    // the signal is held back if it is still open afterwards; the new project then just stays
    // selected in the list.
    Project *shared = Project::instance();
    if (shared->isOpened())
        shared->closeProject();
    if (!shared->isOpened())
        emit accepted();
    updateLabel();
}

// Returns true once the shared instance has the project open; false comes with a text in error, if
// the caller gave one. What the later steps find, such as damaged pages or unsaved styles, is told
// to the user but does not turn the opening into a failure.
bool WidgetProjectManager::openProject(QWidget *parent, const QString &projectName, QString *error)
{
    if (projectName.isEmpty()) {
        setText(error, tr("No project selected"));
        return false;
    }
    const QString path = AppSettings::instance()->projectsFolder() + projectName;
    // Said before anything is closed: the project open behind the chooser stays open.
    const QString gone = ProjectFilesCheck::projectFolderGone(path);
    if (!gone.isEmpty()) {
        SLLOG(LogFailure) << QStringLiteral("WidgetProjectManager::openProject") << gone;
        setText(error, gone);
        return false;
    }
    // Made here, on the GUI thread, before the worker's pages reach it.
    GlobalWebSiteRefresher::instance();
    QVariantMap params;
    params.insert(QStringLiteral("filePath"), path);
    ThreadWorkerDialog worker(parent, tr("Project Initialisation") + QStringLiteral("..."));
    worker.exec(params, &WidgetProjectManager::projectInitialisationWorker);
    // A job left running by the program's end may still be writing the project.
    if (!worker.jobReturned() || !Project::instance()->openProject(path, true)) {
        setText(error, tr("The project %1 cannot be opened.").arg(projectName));
        return false;
    }
    migrateFavoriteSettings();
    settleFontsAndStyles(parent);
    warnUnreadablePages(parent);
    // Remembered only after a successful opening, so a project that fails to open does not become
    // the one selected at the next start.
    AppSettings::instance()->setLastProjectName(projectName);
    if (WebFontManager *fonts = WebFontManager::instance())
        fonts->renderPreviews(QSize(300, 30));
    return true;
}

void WidgetProjectManager::projectInitialisationWorker(QVariantMap &params)
{
    // A Project local to the job, not the shared instance, which openProject opens only after the
    // job has returned. It is closed at the end so that the folder is free for that second
    // opening.
    Project project;
    if (!project.openProject(params.value(QStringLiteral("filePath")).toString(), false))
        return;
    // Any difference counts, not only an older version. The new version number and the saving of
    // all pages are handed over as one change, so that the number is not recorded without the
    // pages that go with it.
    if (project.dataVersion() != Project::CurrentDataVersion) {
        // Unwritten, the version stays older and the pages are saved again at the next opening.
        QString error;
        if (!project.changeProject([&project] { project.setDataVersion(Project::CurrentDataVersion); },
                                   [&project](QString *reason) {
                                       return GlobalWebSiteRefresher::forceRefreshAllPages(&project, false, reason);
                                   },
                                   &error))
            SLLOG(LogProjectFailure) << QStringLiteral("WidgetProjectManager::projectInitialisationWorker") << error;
    }
    project.closeProject();
}

// Moves the favourites of the old file into the connection wallet, then deletes the file. Having
// no favourites to load is a success. openProject ignores the result, so a failure does not stop
// the opening, and the move is tried again at a later one because the file is still there.
bool WidgetProjectManager::migrateFavoriteSettings()
{
    FavoriesPubSettings favorites;
    if (!PublicationSettingsMgr::loadFavorites(&favorites))
        return true;
    SLLOG(LogInfo) << QStringLiteral("load ") + QString::number(favorites.names().size()) + QStringLiteral("favoris");
    ConnexionWalletManager wallet;
    bool stored = true;
    QString error;
    for (const PublicationSettings_MObject *favorite : favorites.settingsList()) {
        ServerSettings server = favorite->toServerSettings();
        // Makes a repeated run harmless. If the second of three favourites cannot be written, the
        // other two are stored and the file stays; the next run skips those two and tries only the
        // second. The comparison is made before the favourite's name is set on the settings.
        if (wallet.identicalSettingsExists(server))
            continue;
        server.setName(favorite->name());
        if (!wallet.writeSettings(server, QString(), &error))
            stored = false;
    }
    // The file is the only copy of a favourite the wallet could not take.
    if (!stored) {
        SLLOG(LogFailure) << QStringLiteral("favourites kept in") << PublicationSettingsMgr::favoritesFilePath()
                          << QStringLiteral("the connection wallet could not be saved:") << error;
        return false;
    }
    QFile::remove(PublicationSettingsMgr::favoritesFilePath());
    return true;
}
