/*
 * Keeps one DataLocalizer for the whole process behind a shared pointer. Loading and clearing
 * build a new one under the mutex and swap it in, while readers copy the pointer, whose shared
 * ownership keeps their data alive after a swap. Only translate loads on demand; the other lookups
 * answer from whatever is published at that moment.
 */
#include "LocalizedMessage.h"

#include "DataLocalizer.h"
#include "MessagesLocalizerFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <memory>

namespace {

using Snapshot = std::shared_ptr<const DataLocalizer>;

struct Store
{
    // Serialises loads, clears and the first lazy load; lookups never take it.
    QMutex mLoadMutex;
    // Read without the mutex, hence atomic. It is set after the publish, so a thread that sees
    // true also finds the loaded data.
    std::atomic<bool> mInitialized{false};
    // Replaced whole, through std::atomic_load/atomic_store only.
    Snapshot mDataLocalizer = std::make_shared<const DataLocalizer>();
};

Store &store()
{
    static Store instance;
    return instance;
}

Snapshot current()
{
    return std::atomic_load(&store().mDataLocalizer);
}

void publish(Snapshot snapshot)
{
    std::atomic_store(&store().mDataLocalizer, std::move(snapshot));
}

LocalizerToolInput configuration()
{
    return LocalizerToolInput(ApplicationUtils::pathLanguages() + QStringLiteral("web_messages/"),
                              ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/"),
                              QStringLiteral("web_messages"));
}

// Called with the load mutex held.
bool loadLocked()
{
    auto fresh = std::make_shared<DataLocalizer>();
    fresh->setInput(configuration());
    fresh->loadPredefinedMessagesAndSettings(QStringList());
    fresh->loadCustomizedMessagesInLocalFiles();
    // Read before the move below, which leaves fresh null.
    const bool loaded = fresh->predefinedMessagesLoaded();
    publish(std::move(fresh));
    // Set even when the load failed, so that translate does not read the disk again at each call;
    // load() can still try again.
    store().mInitialized = true;
    return loaded;
}

void cleanupLocalizationMessages()
{
    SLLOG(LogInfo) << QStringLiteral("cleanup_localization_messages");
    LocalizedMessage::clear();
}

} // namespace

bool LocalizedMessage::load()
{
    QMutexLocker locker(&store().mLoadMutex);
    return loadLocked();
}

QString LocalizedMessage::translate(const QString &key, const QString &lang)
{
    if (!store().mInitialized) {
        QMutexLocker locker(&store().mLoadMutex);
        // Another thread may have finished the load while this one waited for the mutex.
        if (!store().mInitialized) {
            // Runs when the application object is destroyed. mInitialized does not go back to
            // false, so this is registered once at most.
            qAddPostRoutine(cleanupLocalizationMessages);
            loadLocked();
        }
    }
    // One snapshot serves both lookups, so the English fallback comes from the same load.
    const Snapshot data = current();
    const QString text = data->translation(key, lang);
    if (!text.isEmpty())
        return text;
    return data->translation(key, defaultlang());
}

QStringList LocalizedMessage::keys()
{
    return current()->predefinedKeys();
}

QStringList LocalizedMessage::langs()
{
    return current()->langs();
}

int LocalizedMessage::keyCount()
{
    return current()->totalKeyCount();
}

void LocalizedMessage::clear()
{
    QMutexLocker locker(&store().mLoadMutex);
    auto empty = std::make_shared<DataLocalizer>();
    // The paths are kept, so localizerConfig still answers after a clear.
    empty->setInput(current()->input());
    publish(std::move(empty));
}

QString LocalizedMessage::defaultlang()
{
    return QStringLiteral("en");
}

LocalizerToolInput LocalizedMessage::localizerConfig()
{
    return current()->input();
}

QString LocalizedMessage::md5CustomTranslationFile(const QString &lang)
{
    // Keys and values of one map come in the same order.
    const Snapshot data = current();
    const int index = data->customLangs().indexOf(lang);
    if (index < 0)
        return QString();
    return data->allCustomizedLocalizerd().at(index)->md5();
}
