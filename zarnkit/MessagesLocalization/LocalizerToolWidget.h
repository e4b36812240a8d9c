#pragma once

#include "zarnkit_global.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QWidget>

// The web-message editor. The static functions carry the naming rules of message files
// ("web_messages-fr.zarn_ts"); every reader and writer of those files goes through them.
class ZARNKIT_EXPORT LocalizerToolWidget : public QWidget
{
public:
    static QString extensionTsFiles();
    // prefix + "-" + lower-cased lang + ".zarn_ts"
    static QString formatLangFilename(const QString &prefix, const QString &lang);
    // The text after the last "-" of the complete base name; empty without "-".
    static QString langFromFilename(const QString &path);
    // Message files of the folder whose name starts with the prefix (any case), in file
    // system order; empty for a missing folder.
    static QList<QFileInfo> listTranslationFiles(const QString &folder, const QString &prefix);
    // Deletes the file and its folder when that is left empty; true in every case.
    static bool removeLangFile(const QString &path);
};
