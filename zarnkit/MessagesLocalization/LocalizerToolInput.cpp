/*
 * Finds the available languages by listing the predefined folder at each call, so a file added
 * later is seen without a reload.
 */
#include "LocalizerToolInput.h"

#include "LocalizerToolSettings.h"
#include "LocalizerToolWidget.h"

LocalizerToolInput::LocalizerToolInput(const QString &pathPredefined, const QString &pathCustomized,
                                       const QString &pattern)
    : mPathPredefinedTranslations(pathPredefined)
    , mPathCustomizedTranslations(pathCustomized)
    , mMessagePattern(pattern)
{
}

QStringList LocalizerToolInput::listCodeLangs() const
{
    QStringList langs;
    const auto files = LocalizerToolWidget::listTranslationFiles(mPathPredefinedTranslations, mMessagePattern);
    for (const QFileInfo &info : files)
        langs << LocalizerToolWidget::langFromFilename(info.fileName());
    const QString english = LocalizerToolSettings::defaultLang();
    // English moves to the front only if its file was found; it is not added otherwise. For
    // example de, en, fr becomes en, de, fr.
    if (langs.removeAll(english) > 0)
        langs.prepend(english);
    return langs;
}
