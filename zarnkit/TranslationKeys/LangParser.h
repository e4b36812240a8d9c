#pragma once

#include "zarnkit/zarnkit_global.h"

#include "ItemLocalizable.h"

#include <QList>
#include <QObject>

// Lists the translation keys used by the files below a base folder: every TR("key") or
// TR("key", "context") call, one item per distinct key (lower case).
class ZARNKIT_EXPORT LangParser : public QObject
{
    Q_OBJECT

public:
    LangParser(const QString &baseFolder, QObject *parent = nullptr);

    void setBaseFolder(const QString &baseFolder);
    QString baseFolder() const;
    void setFilenameFilter(const QString &filter);
    QString filenameFilter() const;

    // A non-empty filter replaces the stored one; items come sorted by key.
    QList<ItemLocalizable> parse(const QString &filenameFilter = QString());

private:
    QString mFilenameFilter;
    QString mBaseFolder;
};
