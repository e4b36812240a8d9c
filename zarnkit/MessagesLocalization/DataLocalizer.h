#pragma once

#include "zarnkit/zarnkit_global.h"

#include "LocalizerToolInput.h"
#include "LocalizerToolSettings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class MessagesLocalizerFile;

// The web messages of every language, predefined and customised, with the editor's settings.
// Owns its files. Language codes are compared exactly, keys lower-cased.
class ZARNKIT_EXPORT DataLocalizer
{
public:
    enum ModeLocalizer { TraducManager = 0, CustomizationMessages = 1 };

    // A customised file left unread because another file of its language, whose name differs
    // in case, was read: readFrom is that file.
    struct UnreadFile
    {
        QString path;
        QString readFrom;
    };

    DataLocalizer();
    virtual ~DataLocalizer();
    DataLocalizer(const DataLocalizer &) = delete;
    DataLocalizer &operator=(const DataLocalizer &) = delete;

    ModeLocalizer mode() const { return mMode; }
    void setMode(ModeLocalizer mode) { mMode = mode; }
    bool isModeTraducManager() const { return mMode == TraducManager; }
    bool isModeCustomizationMessages() const { return mMode == CustomizationMessages; }
    LocalizerToolSettings &settings() { return mSettings; }
    const LocalizerToolSettings &settings() const { return mSettings; }
    const LocalizerToolInput &input() const { return mInput; }
    void setInput(const LocalizerToolInput &input) { mInput = input; }

    bool load();
    void loadBasicSettings();
    bool loadPredefinedMessagesAndSettings(const QStringList &excludedKeys);
    // Customised messages whose keys are no longer predefined are removed from disk, unless the
    // predefined set is incomplete; files that cannot be read are left alone.
    bool loadCustomizedMessagesInLocalFiles();
    void clearMessages();
    // Every predefined file listed was read and gave at least one key.
    bool predefinedMessagesLoaded() const { return mPredefinedLoaded; }
    // The customised files of the last loadCustomizedMessagesInLocalFiles left unread.
    const QList<UnreadFile> &unreadCustomizedFiles() const { return mUnreadCustomized; }

    QString translation(const QString &key, const QString &lang) const;
    QString translationSource(const QString &key) const;
    QString translationTarget(const QString &key) const;
    QString preferedSourceLang() const;
    QString preferedTargetLang() const;

    MessagesLocalizerFile *localizerPredefined(const QString &lang) const;
    MessagesLocalizerFile *localizerCustom(const QString &lang, bool create);
    MessagesLocalizerFile *addMessagesPredefinedLocalizer(const QString &path);
    MessagesLocalizerFile *addMessagesCustomizedLocalizer(const QString &path);
    MessagesLocalizerFile *addMessagesCustomizedDataLangs(const QString &lang, const MessagesLocalizerFile &file);
    // Forgets the language's customised messages and removes the file they were read from;
    // false, with the system's reason in error, when the file stays.
    [[nodiscard]] bool removeCustomLang(const QString &lang, QString *error = nullptr);
    bool isMessageCustomized(const QString &lang, const QString &key) const;

    // Percentage of the files of that kind holding the key that mark it finished; 0 when none
    // holds it.
    int calculFinishedMessagePredefined(const QString &key) const;
    int calculFinishedMessageCustomized(const QString &key) const;

    QStringList predefinedLangs() const { return mPredefined.keys(); }
    QStringList customLangs() const { return mCustomized.keys(); }
    QStringList customizedLangs() const;
    QStringList langs() const;
    QList<MessagesLocalizerFile *> allPredefineLocalizerd() const { return mPredefined.values(); }
    QList<MessagesLocalizerFile *> allCustomizedLocalizerd() const { return mCustomized.values(); }
    const QStringList &predefinedKeys() const { return mPredefinedKeys; }
    int totalKeyCount() const { return mTotalKeyCount; }

private:
    QString settingsFilePath() const;

    ModeLocalizer mMode = TraducManager;
    LocalizerToolSettings mSettings;
    LocalizerToolInput mInput;
    QMap<QString, MessagesLocalizerFile *> mPredefined;
    QMap<QString, MessagesLocalizerFile *> mCustomized;
    int mTotalKeyCount = 0;
    QStringList mPredefinedKeys;
    bool mPredefinedLoaded = false;
    QList<UnreadFile> mUnreadCustomized;
};
