#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>
#include <QStringList>

// One translation key found in a folder of sources, with its context and the files using it.
class ZARNKIT_EXPORT ItemLocalizable
{
public:
    QString key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    QString context() const { return mContext; }
    void setContext(const QString &context) { mContext = context; }
    QStringList tags() const { return mTags; }
    void setTags(const QStringList &tags) { mTags = tags; }
    QStringList files() const { return mFiles; }
    void setFiles(const QStringList &files) { mFiles = files; }

private:
    QString mKey;
    QString mContext;
    QStringList mTags;
    QStringList mFiles;
};
