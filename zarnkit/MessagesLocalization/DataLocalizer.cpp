/*
 * Keeps two maps from language code to message file, predefined and customised, and answers
 * look-ups from them, a customised text winning over a predefined one. A full load runs in a fixed
 * order: settings, predefined files, then customised files, which are pruned of keys the
 * predefined set no longer has. The predefined step empties both maps, and the pruning relies on
 * the key list and the completeness flag that step leaves behind. The maps own their files, so a
 * pointer handed out is valid only until its language is replaced, removed or cleared.
 */
#include "DataLocalizer.h"

#include "LocalizerToolWidget.h"
#include "MessagesLocalizerFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// An unknown language, a missing key and an empty translation all give an empty string, so callers
// cannot tell them apart.
QString translationIn(const QMap<QString, MessagesLocalizerFile *> &files, const QString &key,
                      const QString &lang)
{
    const MessagesLocalizerFile *file = files.value(lang, nullptr);
    if (!file)
        return QString();
    const MessagesLocalizerItem *item = file->item(key);
    return item ? item->translation() : QString();
}

// Files without the key count neither for nor against it: with five files, three holding the key
// and two of these finished, the base is 3, not 5.
int finishedPercent(const QMap<QString, MessagesLocalizerFile *> &files, const QString &key)
{
    int holding = 0;
    int finished = 0;
    for (const MessagesLocalizerFile *file : files) {
        const MessagesLocalizerItem *item = file->item(key);
        if (!item)
            continue;
        ++holding;
        if (item->finished())
            ++finished;
    }
    // Avoids dividing by zero when no file holds the key.
    if (holding == 0)
        return 0;
    // Rounded to the nearest integer: 2 finished of 3 is 66.67, which gives 67.
    return int(std::lround(double(finished) / double(holding) * 100.0));
}

// Stores the file under lang, deleting the file it replaces.
void replaceFile(QMap<QString, MessagesLocalizerFile *> &files, const QString &lang,
                 MessagesLocalizerFile *file)
{
    // Storing the same object again must not delete it, hence the comparison. A null previous is
    // harmless to delete. Callers holding a pointer to the replaced file must drop it.
    MessagesLocalizerFile *previous = files.value(lang, nullptr);
    if (previous != file)
        delete previous;
    files.insert(lang, file);
}

} // namespace

DataLocalizer::DataLocalizer() = default;

DataLocalizer::~DataLocalizer()
{
    clearMessages();
}

// The order matters. The predefined step checks the preferred target against the settings just
// read, and it clears the customised files, so those come last. The result is true even when a
// file could not be read; predefinedMessagesLoaded() tells whether the predefined set can be
// relied on.
bool DataLocalizer::load()
{
    loadBasicSettings();
    loadPredefinedMessagesAndSettings(QStringList());
    loadCustomizedMessagesInLocalFiles();
    return true;
}

// Each mode has its own settings file, so the two editors do not overwrite each other's choices. A
// mode outside the enum gives an empty path.
QString DataLocalizer::settingsFilePath() const
{
    QString name;
    if (mMode == TraducManager)
        name = QStringLiteral("admin_traductor_settings.xml");
    else if (mMode == CustomizationMessages)
        name = QStringLiteral("traductor_settings.xml");
    else
        return QString();
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/") + name;
}

void DataLocalizer::loadBasicSettings()
{
    const QString path = settingsFilePath();
    if (!mSettings.read(path))
        SLLOG(LogFailure) << QStringLiteral("cant read ") << path;
}

// Starts from nothing: customised files in memory are dropped too, with any unsaved change, and
// must be loaded again afterwards. The return value is true in each case; the outcome is in
// mPredefinedLoaded.
bool DataLocalizer::loadPredefinedMessagesAndSettings(const QStringList &excludedKeys)
{
    clearMessages();
    const QString folder = mInput.pathPredefinedTranslations();
    const auto files = LocalizerToolWidget::listTranslationFiles(folder, mInput.messagePattern());
    // An empty folder counts as incomplete from the start, which later keeps the customised files
    // from being pruned against nothing.
    bool allRead = !files.isEmpty();
    QSet<QString> keys;
    for (const QFileInfo &info : files) {
        const QString path = folder + info.fileName();
        const QString lang = LocalizerToolWidget::langFromFilename(path);
        if (lang.isEmpty()) {
            SLLOG(LogInfo) << QStringLiteral("cant load ") << info.absoluteFilePath();
            continue;
        }
        auto *file = new MessagesLocalizerFile;
        // A file that fails to load is still stored under its language, but the set then counts as
        // incomplete.
        if (!file->load(path))
            allRead = false;
        replaceFile(mPredefined, lang, file);
        // The largest file sets the total, taken before the excluded keys are removed: files of
        // 120 and 118 keys give 120.
        mTotalKeyCount = qMax(mTotalKeyCount, file->keyCount());
        for (const MessagesLocalizerItem *item : file->items())
            keys.insert(item->key().toLower());
        // The keys were recorded above, before this removal, so an excluded key stays in
        // mPredefinedKeys and customised messages under it are not taken for obsolete.
        for (const QString &excluded : excludedKeys)
            file->removeItem(excluded);
    }
    mPredefinedKeys = QStringList(keys.cbegin(), keys.cend());
    mPredefinedKeys.sort();
    mPredefinedLoaded = allRead && !mPredefinedKeys.isEmpty();

    if (mMode == CustomizationMessages) {
        // The preferred target must be a custom language that is not predefined. With custom langs
        // it and fr, and predefined en and fr, customOnly holds just it: a target of fr is
        // cleared, and preferedTargetLang() falls back to the source language.
        QStringList customOnly = mSettings.mCustomLangs;
        for (const QString &lang : predefinedLangs())
            customOnly.removeAll(lang);
        if (!customOnly.contains(mSettings.mPreferedTargetLang))
            mSettings.mPreferedTargetLang.clear();
    }
    return true;
}

// Reads one file per language, prunes it when the predefined set is complete, and lists the other
// files of that language as unread. Must follow loadPredefinedMessagesAndSettings, whose key list
// decides what is obsolete. Pruning writes to disk: a file that loses keys is saved again, and one
// left with none is removed.
bool DataLocalizer::loadCustomizedMessagesInLocalFiles()
{
    mUnreadCustomized.clear();
    const QString folder = mInput.pathCustomizedTranslations();
    QList<QFileInfo> files = LocalizerToolWidget::listTranslationFiles(folder, mInput.messagePattern());
    // Without the complete predefined set every customised key would look obsolete.
    const bool prune = mPredefinedLoaded;
    if (!prune && !files.isEmpty())
        SLLOG(LogFailure) << QStringLiteral("predefined web messages missing: customised files left as they are");

    // Names of one language may differ in case (a copy or a sync can leave two): the name the
    // editor writes comes first, so that the order of the folder never decides.
    std::stable_partition(files.begin(), files.end(), [this](const QFileInfo &info) {
        const QString lang = LocalizerToolWidget::langFromFilename(info.fileName());
        return info.fileName() == LocalizerToolWidget::formatLangFilename(mInput.messagePattern(), lang);
    });
    // Maps each language to the path its messages came from; an entry here means that later files
    // of the language are not read.
    QHash<QString, QString> readFrom;
    QList<QFileInfo> unread;
    for (const QFileInfo &info : qAsConst(files)) {
        const QString path = folder + info.fileName();
        const QString lang = LocalizerToolWidget::langFromFilename(path);
        if (lang.isEmpty())
            continue;
        // The first file of a language wins. The others are only noted here, because the path they
        // lost to is looked up after the loop.
        if (readFrom.contains(lang)) {
            unread << info;
            continue;
        }
        // A language already in memory is kept and not read again, so calling this a second time
        // does not discard edits.
        MessagesLocalizerFile *file = mCustomized.value(lang, nullptr);
        if (!file) {
            file = new MessagesLocalizerFile;
            if (!file->load(path)) {
                // Neither kept (an editor would save it over the user's file) nor pruned.
                SLLOG(LogFailure) << QStringLiteral("cant load ") << path;
                delete file;
                continue;
            }
            mCustomized.insert(lang, file);
        }
        // A file already in memory may have come from another name than the one listed now, so its
        // own path is preferred.
        readFrom.insert(lang, file->getFilepath().isEmpty() ? path : file->getFilepath());
        // Nothing is written unless the pruning really took a key out.
        if (!prune || !file->removeObsoleteKeys(mPredefinedKeys))
            continue;
        if (file->keyCount() > 0) {
            QString err;
            if (!file->save(QString(), &err))
                SLLOG(LogFailure) << QStringLiteral("cant save ") << file->getFilepath() << err;
        } else {
            // Emptied by the pruning: a file that stays holds no message, and is pruned again
            // at the next reading; the log says why it stayed.
            const QString path = file->getFilepath();
            // The path was copied above because removeCustomLang deletes the file object; file
            // must not be used after that call.
            QString err;
            if (!removeCustomLang(lang, &err))
                SLLOG(LogFailure) << FileUtils::unremovedFileText(path, err);
            // Another file of the language, listed later, is read in its place.
            readFrom.remove(lang);
        }
    }
    for (const QFileInfo &info : qAsConst(unread)) {
        const QString path = folder + info.fileName();
        const QString other = readFrom.value(LocalizerToolWidget::langFromFilename(path));
        // The file in memory may have been read from this very path although another name was
        // listed first; it is then not an unread file.
        if (other == path)
            continue;
        mUnreadCustomized.append({path, other});
        SLLOG(LogFailure) << QStringLiteral("web messages file left unread: ") + path
                                 + QStringLiteral(" (its language is read from ") + other + QStringLiteral(")");
    }
    return true;
}

// Deletes the files of both maps, so pointers obtained earlier become invalid. The settings and
// the input stay as they are.
void DataLocalizer::clearMessages()
{
    qDeleteAll(mPredefined);
    mPredefined.clear();
    qDeleteAll(mCustomized);
    mCustomized.clear();
    mPredefinedKeys.clear();
    mTotalKeyCount = 0;
    mPredefinedLoaded = false;
    mUnreadCustomized.clear();
}

// A customised entry that exists but is empty does not hide the predefined text.
QString DataLocalizer::translation(const QString &key, const QString &lang) const
{
    const QString custom = translationIn(mCustomized, key, lang);
    if (!custom.isEmpty())
        return custom;
    return translationIn(mPredefined, key, lang);
}

QString DataLocalizer::translationSource(const QString &key) const
{
    return translationIn(mPredefined, key, preferedSourceLang());
}

QString DataLocalizer::translationTarget(const QString &key) const
{
    return translationIn(mPredefined, key, preferedTargetLang());
}

QString DataLocalizer::preferedSourceLang() const
{
    return mSettings.mPreferedSourceLang;
}

QString DataLocalizer::preferedTargetLang() const
{
    if (mSettings.mPreferedTargetLang.isEmpty())
        return preferedSourceLang();
    return mSettings.mPreferedTargetLang;
}

MessagesLocalizerFile *DataLocalizer::localizerPredefined(const QString &lang) const
{
    return mPredefined.value(lang, nullptr);
}

// Without create, an unknown language gives null. With it, a new entry is added in memory only;
// this method writes no file. The map owns the result.
MessagesLocalizerFile *DataLocalizer::localizerCustom(const QString &lang, bool create)
{
    if (MessagesLocalizerFile *file = mCustomized.value(lang, nullptr))
        return file;
    if (!create)
        return nullptr;
    auto *file = new MessagesLocalizerFile;
    file->setLang(lang);
    file->rebuildMapKeys();
    mCustomized.insert(lang, file);
    return file;
}

// Replaces the language's file in memory, and returns null when the name yields no language. A
// file that fails to load is stored and returned all the same. mPredefinedKeys and the total key
// count are not updated here.
MessagesLocalizerFile *DataLocalizer::addMessagesPredefinedLocalizer(const QString &path)
{
    const QString lang = LocalizerToolWidget::langFromFilename(path);
    if (lang.isEmpty())
        return nullptr;
    auto *file = new MessagesLocalizerFile;
    file->load(path);
    replaceFile(mPredefined, lang, file);
    return file;
}

MessagesLocalizerFile *DataLocalizer::addMessagesCustomizedLocalizer(const QString &path)
{
    const QString lang = LocalizerToolWidget::langFromFilename(path);
    if (lang.isEmpty())
        return nullptr;
    auto *file = new MessagesLocalizerFile;
    file->load(path);
    replaceFile(mCustomized, lang, file);
    return file;
}

MessagesLocalizerFile *DataLocalizer::addMessagesCustomizedDataLangs(const QString &lang,
                                                                     const MessagesLocalizerFile &file)
{
    if (lang.isEmpty())
        return nullptr;
    // Copied before replaceFile deletes the old entry, so file may be the very object stored under
    // lang.
    auto *copy = new MessagesLocalizerFile(file);
    copy->setLang(lang);
    copy->rebuildMapKeys();
    replaceFile(mCustomized, lang, copy);
    return copy;
}

// The messages leave memory first, whatever happens on disk: after a false result the language is
// gone from the map while its file remains. A language not held, or one without a file path,
// counts as success. The file object is freed on return.
bool DataLocalizer::removeCustomLang(const QString &lang, QString *error)
{
    // The file removed is the one the language was read from, whatever the case of its name;
    // a file that was never read is not removed.
    const std::unique_ptr<MessagesLocalizerFile> file(mCustomized.take(lang));
    return !file || file->getFilepath().isEmpty() || LocalizerToolWidget::removeLangFile(file->getFilepath(), error);
}

bool DataLocalizer::isMessageCustomized(const QString &lang, const QString &key) const
{
    const MessagesLocalizerFile *file = mCustomized.value(lang, nullptr);
    return file && file->item(key);
}

int DataLocalizer::calculFinishedMessagePredefined(const QString &key) const
{
    return finishedPercent(mPredefined, key);
}

int DataLocalizer::calculFinishedMessageCustomized(const QString &key) const
{
    return finishedPercent(mCustomized, key);
}

// Leaves out languages whose file holds no key, such as one emptied in the editor; customLangs()
// lists those too.
QStringList DataLocalizer::customizedLangs() const
{
    QStringList langs;
    for (auto it = mCustomized.cbegin(); it != mCustomized.cend(); ++it) {
        if (it.value()->keyCount() > 0)
            langs << it.key();
    }
    return langs;
}

// Predefined languages come first, then the custom ones not among them: en, fr and fr, it give en,
// fr, it.
QStringList DataLocalizer::langs() const
{
    QStringList all = predefinedLangs();
    for (const QString &lang : customLangs()) {
        if (!all.contains(lang))
            all << lang;
    }
    return all;
}
