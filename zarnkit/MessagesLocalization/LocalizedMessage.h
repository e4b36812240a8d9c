#pragma once

#include "zarnkit/zarnkit_global.h"

#include "LocalizerToolInput.h"

#include <QString>
#include <QStringList>

// The process-wide web-message store, read by the site generator on its own thread while the
// GUI thread may reload it. Each load builds a new store and publishes it whole; lookups use
// the store published when they started, so a reload never shows them a half-built store.
class ZARNKIT_EXPORT LocalizedMessage
{
public:
    LocalizedMessage() = delete;

    // Rebuilds the store from disk; true when the predefined messages could all be read.
    static bool load();
    // The text of the key in the language, else in "en", else empty. Loads the store first
    // when it was never loaded.
    static QString translate(const QString &key, const QString &lang);
    static QStringList keys();
    static QStringList langs();
    static int keyCount();
    static void clear();
    static QString defaultlang();
    static LocalizerToolInput localizerConfig();
    // The stored fingerprint of the language's customised file; empty without one.
    static QString md5CustomTranslationFile(const QString &lang);
};
