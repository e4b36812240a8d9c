#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QMainWindow;

// The user's settings of the application, kept in "user_settings.xml" of the application
// settings folder. The program derives its own settings class from it, which appends its keys
// after these, creates the one settings object on first use and stores it with setSettings().
// The library saves and deletes that object when the application object is destroyed.
class ZARNKIT_EXPORT UserApplicationSettings : public QObject, public Serializable
{
    Q_OBJECT
public:
    UserApplicationSettings();
    ~UserApplicationSettings() override;

    // The application's settings object; null until the program has created it.
    static UserApplicationSettings *settings();
    static QString filePathSettings();

    // Takes over the file of the former product (it replaces the current one in one rename;
    // both stay when that fails), then reads the file; false (members left as they were) when
    // it is missing or unreadable. A file that is not XML is kept aside.
    bool load();
    // Writes the whole object, or nothing: the former file stays when anything fails.
    [[nodiscard]] bool saveSettings(QString *err = nullptr);

    QString preferedLang() const { return mLang; }
    void setPreferedLang(const QString &lang) { mLang = lang; }

    QByteArray appGeometry() const { return mAppGeometry; }
    QByteArray appState() const { return mAppState; }
    void saveWindowGeometry(QMainWindow *window);
    // True only when both a geometry and a state were saved.
    bool restoreWindow(QMainWindow *window);

    bool checkUpdateNightlyBuilds() const { return mCheckUpdateNightlyBuilds; }
    void setCheckUpdateNightlyBuilds(bool check) { mCheckUpdateNightlyBuilds = check; }
    bool autoDownloadUpdates() const { return mAutoDownloadUpdates; }
    void setAutoDownloadUpdates(bool autoDownload) { mAutoDownloadUpdates = autoDownload; }
    bool firstAppLaunch() const { return mFirstAppLaunch; }
    void setFirstAppLaunch(bool first) { mFirstAppLaunch = first; }

    QStringList listOpenedProjects() const { return mListingOpenedProjects; }
    QString lastOpenedProject() const { return mLastOpenedProject; }
    // Records an existing project folder (cleaned) as opened last; the file is not written.
    void openProject(const QString &path);
    void removeFromOpenedProjects(const QString &path);
    // Replaces the path (found without regard to case) and writes the file when it was found.
    void renameProject(const QString &oldPath, QString newPath);

    QString pathDefaultProjects() const;
    QString officialZarnoviaWebsiteUrl() const;
    virtual QString officialProductWebsiteUrl(bool translated) const;

    void sync() override;

protected:
    // Makes the object the application's settings object (null forgets it).
    static void setSettings(UserApplicationSettings *settings);

private slots:
    void onAppAboutToQuit();

private:
    [[nodiscard]] bool save(const QString &fileName = QString(), QString *err = nullptr);

    QString mLang;
    QByteArray mAppGeometry;
    QByteArray mAppState;
    bool mCheckUpdateNightlyBuilds = false;
    bool mAutoDownloadUpdates = true;
    bool mFirstAppLaunch = true;
    QStringList mListingOpenedProjects;
    QString mLastOpenedProject;

    // Reached only through settings() and setSettings(): a data member shared across the
    // library boundary could be duplicated into a client executable.
    static UserApplicationSettings *mSettings;
};
