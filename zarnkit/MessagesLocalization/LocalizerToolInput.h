#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>
#include <QStringList>

// Where the web-message files are: the predefined folder, the customised folder (both ending
// with "/") and the file prefix.
class ZARNKIT_EXPORT LocalizerToolInput
{
public:
    LocalizerToolInput() = default;
    LocalizerToolInput(const QString &pathPredefined, const QString &pathCustomized, const QString &pattern);

    const QString &pathPredefinedTranslations() const { return mPathPredefinedTranslations; }
    const QString &pathCustomizedTranslations() const { return mPathCustomizedTranslations; }
    const QString &messagePattern() const { return mMessagePattern; }

    // Languages of the predefined folder, "en" first.
    QStringList listCodeLangs() const;

private:
    QString mPathPredefinedTranslations;
    QString mPathCustomizedTranslations;
    QString mMessagePattern;
};
