/*
 * Keeps the user's preferences, window layout and project list in one XML file and ties them to
 * the life of the Qt application object. While that object is constructed, a temporary instance
 * reads the file to apply the language; the lasting one is registered through setSettings(). At
 * aboutToQuit the main window's layout goes into the members, and the post routine then writes the
 * file and deletes the registered object. sync() lists the keys for both reading and writing.
 */
#include "UserApplicationSettings.h"

#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/WorkingProjectFolder/UserProjectSettings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

UserApplicationSettings *UserApplicationSettings::mSettings = nullptr;

namespace {

const char *const kSettingsFileName = "user_settings.xml";
// Settings file of the maker's former product, whose users keep their settings.
const char *const kFormerSettingsFileName = "vestara2_settings.xml";

// The former file replaces the current one in a single rename, so that no failure can leave
// the user without either of them; when it fails both stay where they are.
void takeOverFormerFile(const QString &formerPath, const QString &path)
{
    if (std::rename(QFile::encodeName(formerPath).constData(), QFile::encodeName(path).constData()) == 0)
        return;
    // errno is copied at once, because the logging calls below may overwrite it.
    const int error = errno;
    SLLOG(LogFailure) << QStringLiteral("cannot rename") << formerPath << path
                      << QString::fromLocal8Bit(std::strerror(error));
}

void postRoutineUserSettings()
{
    UserApplicationSettings *settings = UserApplicationSettings::settings();
    if (!settings) {
        SLLOG(LogProgrammingError) << QStringLiteral("The application uses no userSettings");
        return;
    }
    QString err;
    if (!settings->saveSettings(&err))
        SLLOG(LogFailure) << QStringLiteral("cannot save") << UserApplicationSettings::filePathSettings() << err;
    // The destructor resets the registered pointer, so settings() returns null from here on.
    delete settings;
}

// Applies the saved interface language before any window exists.
void preRoutineUserSettings()
{
    // This instance is never registered, so its destruction leaves the shared pointer alone. Its
    // load() already carries out the takeover of the former file.
    UserApplicationSettings temporary;
    if (temporary.load()) {
        const QString lang = temporary.preferedLang();
        if (!LocalisationTools::changeApplicationLanguage(lang))
            SLLOG(LogFailure) << QStringLiteral("Language ") + lang + QStringLiteral(" cannot be loaded !");
    } else {
        // Without a readable file the language is requested with an empty name, the same value
        // that a saved system default gives.
        LocalisationTools::changeApplicationLanguage(QString());
    }
    qAddPostRoutine(postRoutineUserSettings);
}

} // namespace

// The macro runs the function from the constructor of the application object and not during static
// initialisation, so QCoreApplication::instance() is there for the temporary object.
Q_COREAPP_STARTUP_FUNCTION(preRoutineUserSettings)

UserApplicationSettings::UserApplicationSettings()
    : QObject(nullptr)
    , Serializable(false)
{
    // An instance built before the application object gets no connection, and the window layout is
    // then not captured into it at quit.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &UserApplicationSettings::onAppAboutToQuit);
}

UserApplicationSettings::~UserApplicationSettings()
{
    // Whoever deletes the settings object (the exit routine or its Qt parent), no one may
    // reach it afterwards.
    if (mSettings == this)
        mSettings = nullptr;
}

UserApplicationSettings *UserApplicationSettings::settings()
{
    return mSettings;
}

void UserApplicationSettings::setSettings(UserApplicationSettings *settings)
{
    // The pointer alone changes: an object registered before is not deleted here.
    mSettings = settings;
}

QString UserApplicationSettings::filePathSettings()
{
    // The name is appended without a separator, so the folder path has to end with one.
    return ApplicationUtils::pathApplicationSettings() + QLatin1String(kSettingsFileName);
}

bool UserApplicationSettings::load()
{
    const QString path = filePathSettings();
    const QString formerPath = ApplicationUtils::pathApplicationSettings() + QLatin1String(kFormerSettingsFileName);
    // This comes before the read, so that after a successful rename the same load() returns the
    // former product's values.
    if (QFileInfo::exists(formerPath))
        takeOverFormerFile(formerPath, path);
    QString err;
    if (!read(path, &err)) {
        SLLOG(LogInfo) << err;
        return false;
    }
    return true;
}

bool UserApplicationSettings::saveSettings(QString *err)
{
    return save(filePathSettings(), err);
}

bool UserApplicationSettings::save(const QString &fileName, QString *err)
{
    return Serializable::save(fileName, err);
}

void UserApplicationSettings::saveWindowGeometry(QMainWindow *window)
{
    if (!window)
        return;
    mAppGeometry = window->saveGeometry();
    // restoreState() refuses a state saved under another version number, so the 0 here and the one
    // in restoreWindow() must stay equal.
    mAppState = window->saveState(0);
}

bool UserApplicationSettings::restoreWindow(QMainWindow *window)
{
    if (!window)
        return false;
    window->restoreState(mAppState, 0);
    window->restoreGeometry(mAppGeometry);
    // Tells whether something had been saved, not whether Qt accepted it: the results of the two
    // restore calls are not used.
    return !mAppState.isEmpty() && !mAppGeometry.isEmpty();
}

void UserApplicationSettings::openProject(const QString &path)
{
    // Cleaning gives a folder one spelling, so "/a/b" and "/a/b/" both become the entry "/a/b/"
    // and the contains() test below finds the duplicate.
    const QString cleaned = UserProjectSettings::cleanPathProject(path);
    if (cleaned.isEmpty())
        return;
    if (!mListingOpenedProjects.contains(cleaned))
        mListingOpenedProjects.append(cleaned);
    mLastOpenedProject = cleaned;
}

void UserApplicationSettings::removeFromOpenedProjects(const QString &path)
{
    // The comparison is exact, unlike the one in renameProject(): the path has to be spelled as it
    // is stored, with its trailing slash.
    mListingOpenedProjects.removeAll(path);
    if (mLastOpenedProject == path)
        mLastOpenedProject.clear();
}

void UserApplicationSettings::renameProject(const QString &oldPath, QString newPath)
{
    const auto same = [&oldPath](const QString &path) {
        return path.compare(oldPath, Qt::CaseInsensitive) == 0;
    };
    const auto found = std::find_if(mListingOpenedProjects.begin(), mListingOpenedProjects.end(), same);
    if (found == mListingOpenedProjects.end())
        return;
    // The last project is copied from newPath before the next statement moves newPath into the
    // list; the other order would store a moved-from string. The new path is kept as given,
    // without cleaning.
    if (same(mLastOpenedProject))
        mLastOpenedProject = newPath;
    *found = std::move(newPath);
    QString err;
    if (!saveSettings(&err))
        SLLOG(LogFailure) << QStringLiteral("cannot save") << filePathSettings() << err;
}

QString UserApplicationSettings::pathDefaultProjects() const
{
    return ApplicationUtils::pathDocuments() + CoreApplicationUtils::applicationShortName() + QLatin1Char('/');
}

QString UserApplicationSettings::officialZarnoviaWebsiteUrl() const
{
    if (LocalisationTools::currentLanguageMatch(QStringLiteral("fr")))
        return QStringLiteral("https://www.zarnovia.com/fr/");
    return QStringLiteral("https://www.zarnovia.com/");
}

QString UserApplicationSettings::officialProductWebsiteUrl(bool translated) const
{
    Q_UNUSED(translated)
    return QString();
}

void UserApplicationSettings::sync()
{
    SContext *const c = context();
    c->sync(QStringLiteral("lang"), mLang);
    c->sync(QStringLiteral("app_geometry"), mAppGeometry);
    c->sync(QStringLiteral("app_state"), mAppState);
    c->sync(QStringLiteral("check_update_nightlybuilds"), mCheckUpdateNightlyBuilds);
    c->sync(QStringLiteral("auto_download_updates"), mAutoDownloadUpdates);
    c->sync(QStringLiteral("listing_opened_projects"), mListingOpenedProjects);
    // The list is filtered on reading only; a save writes it as it stands in memory.
    if (isReadingMode()) {
        // Folders that can no longer be reached leave the list.
        QStringList reachable;
        for (const QString &path : qAsConst(mListingOpenedProjects)) {
            // An empty result means that the folder does not exist. Of two saved folders, one of
            // them deleted since, one entry remains; entries that stay also take the cleaned
            // spelling.
            const QString cleaned = UserProjectSettings::cleanPathProject(path);
            if (!cleaned.isEmpty())
                reachable.append(cleaned);
        }
        mListingOpenedProjects = reachable;
    }
    c->sync(QStringLiteral("last_opened_project"), mLastOpenedProject);
    c->sync(QStringLiteral("first_launch"), mFirstAppLaunch);
}

void UserApplicationSettings::onAppAboutToQuit()
{
    // Fills the members only; the file is written later by the post routine. Every main window
    // overwrites the same two members, so the last one in the list decides what is kept.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (auto *window = qobject_cast<QMainWindow *>(widget))
            saveWindowGeometry(window);
    }
}
